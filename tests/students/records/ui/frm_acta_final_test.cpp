/*
 * Takes the window for final course records through its whole path: choosing a course, building
 * the record tables, printing and locking; then the ministry's text files, the certificates and
 * the separate course validation window. Each build copies grades from the working tables into the
 * acta tables, so the tests change the source and look at whether the copy follows. A presenter on
 * the window's own report control notes previews and print options instead of using a printer.
 * Dialog scripts are local to the step that raises the dialogs.
 */
#include "students/records/ui/frm_acta_final.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_document.h"
#include "students/records/actas_fixture.h"
#include "students/records/impresion_acta.h"
#include "students/records/ui/form_valida_curso.h"
#include "testkit/full_disk.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace kalmeo::students {
namespace {

using platform::Answer;

class ImpresoraActas : public platform::report::ReportControl::Presenter {
public:
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { ++vistas; }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    void printWith(const platform::report::ReportDocument& documento, const QString&,
                   const platform::report::ReportControl::PrintOptions& opciones) override
    {
        impresiones.push_back(opciones);
        // This is the length of the whole document, not of the range printed: both sheets of a
        // two-page record report 2.
        paginas = documento.pageCount();
    }
    int vistas = 0;
    int paginas = 0;
    std::vector<platform::report::ReportControl::PrintOptions> impresiones;
};

class FrmActaFinalTest : public test::ActasTest {
protected:
    void SetUp() override
    {
        ActasTest::SetUp();
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = "2026";
        s.RutaApp = kalmeo::test::sourceDir() + "/";
        // Server and database name point to the test's own database, so whatever reads them from
        // the login state meets the same data as ConexionBD.
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        common::ConexionBD = db.openAnother();
        ventana = std::make_unique<frmActaFinal>();
        // This window prints through a control of its own, so the presenter is set there. It may
        // be set only once the window exists.
        ventana->CrystalReport1.setPresenter(&impresora);
        ventana->show();
    }
    void TearDown() override
    {
        ventana.reset();
        common::ConexionBD.reset();
    }
    // "&Actas", the year, teaching type, grade and letter, as the user picks them.
    void eligeCurso(const QString& tipo, const QString& grado, const QString& letra, int boton = 1)
    {
        // Button 1 leads to the records and button 0 to the certificates. The steps below follow
        // the order of the window, as each choice narrows the lists after it.
        ventana->cmdActaRech[boton]->click();
        ventana->cmbSelAgno->setCurrentText("2026");
        ventana->cmbSelAgno_Click();
        // Entries are matched by their beginning. If several match, the last one wins; if none
        // does, the current row stays.
        const auto elige = [](QListWidget* l, const QString& inicio) {
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->text().startsWith(inicio))
                    l->setCurrentRow(i);
        };
        elige(ventana->lstModalidad, tipo);
        ventana->lstModalidad_Click();
        elige(ventana->lstNivel, grado);
        ventana->lstNivel_Click();
        elige(ventana->lstLetra, letra);
        ventana->lstLetra_Click();
    }
    QString notas()
    {
        // The fixed order makes two builds comparable as plain strings; without it the same rows
        // could come back in another sequence.
        return valor("SELECT GROUP_CONCAT(CONCAT(run_alu, COD_ASI, NOTA) ORDER BY run_alu, COD_ASI) FROM acta_ant_aca");
    }

    // Declared before the window, so it is destroyed after it and the control's pointer stays
    // valid as long as the window lives.
    ImpresoraActas impresora;
    std::unique_ptr<frmActaFinal> ventana;
};

TEST_F(FrmActaFinalTest, ACourseIsBuiltRebuiltPrintedAndLocked)
{
    eligeCurso("110", "3", "A");
    ventana->txtActaCurso[10]->setText("MARIA");
    ventana->cmdVerActa[0]->click();
    EXPECT_EQ(ventana->txtActaCurso[5]->text(), "4");
    EXPECT_EQ(ventana->txtActaCurso[11]->text(), "12345-6");
    EXPECT_FALSE(ventana->ActaCerrada);
    // The reference for the two disturbed builds that follow.
    const QString primera = notas();

    {
        // Failing midway, "No": the previous build stays as it was.
        cn().execute("UPDATE promedios SET nf = 1.0");
        // The bad value belongs to the second student, so the build has already dealt with one
        // when it stops.
        cn().execute("UPDATE elimina_asistencia_actas SET porcentaje_inasistencias = 'xx' WHERE ci_alu = '22222222-2'");
        test::ScriptedDialogs cajas;
        cajas.expectMessage("no es un número").expectMessage("¿Desea Reintentarlo?", Answer::No);
        ventana->cmdVerActa[0]->click();
        EXPECT_EQ(notas(), primera);
        cn().execute("UPDATE elimina_asistencia_actas SET porcentaje_inasistencias = '78' WHERE ci_alu = '22222222-2'");
    }
    {
        // Without teacher situations: the students are written, then the message.
        cn().execute("CREATE TABLE sitprof_copia AS SELECT * FROM sitprof_x_asi");
        cn().execute("DELETE FROM sitprof_x_asi");
        test::ScriptedDialogs cajas;
        cajas.expectMessage("Planes de Estudio y SubSectores");
        ventana->cmdVerActa[0]->click();
        EXPECT_NE(notas(), primera) << "the grades changed meanwhile are written";
        cn().execute("INSERT INTO sitprof_x_asi (agno, cod_ens, num_gra, cod_asi, rut_prof, COD_SIT_PROF) "
                     "SELECT agno, cod_ens, num_gra, cod_asi, rut_prof, COD_SIT_PROF FROM sitprof_copia");
    }
    ventana->cmdVerActa[0]->click();  // rebuilt whole

    // Printing: the person responsible is required; two sheets, the second after the question.
    ventana->OptDestino[0]->click();
    // Blanks alone must count as no name.
    ventana->txtActaCurso[10]->setText("   ");
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact("Falta ingresar el nombre del Encargado de Confeccion del Acta");
        ventana->cmdActCurs[0]->click();
    }
    ventana->txtActaCurso[10]->clear();
    // Typed as key events, so that the field's handling of typed text runs: "maria jose" becomes
    // capitals.
    QTest::keyClicks(ventana->txtActaCurso[10], "maria jose");
    EXPECT_EQ(ventana->txtActaCurso[10]->text(), "MARIA JOSE");
    {
        test::ScriptedDialogs cajas;
        // The question falls between the two sheets, and Ok sends the second.
        cajas.expectMessage("De vuelta la Hoja", Answer::Ok);
        ventana->cmdActCurs[0]->click();
    }
    // One print call for each side: the first starts at page 1, the second at page 2, with three
    // copies asked for on the first.
    ASSERT_EQ(impresora.impresiones.size(), 2u);
    EXPECT_EQ(impresora.impresiones[0].copies, 3);
    EXPECT_EQ(impresora.impresiones[0].firstPage, 1);
    EXPECT_EQ(impresora.impresiones[1].firstPage, 2);
    EXPECT_EQ(impresora.paginas, 2);
    // The build ran with "MARIA", so the stored header has taken the name typed since.
    EXPECT_EQ(valor("SELECT ENC_ACTA FROM acta_act_cur"), "MARIA JOSE");
    EXPECT_TRUE(QDir(CarpetaTemporalActas()).entryList({"datatemp*"}, QDir::Files).isEmpty()) << "the scratch file is gone";

    ASSERT_TRUE(ventana->cmdActCurs[1]->isEnabled());
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessage("¿Desea dar por terminado", Answer::Yes);
        ventana->cmdActCurs[1]->click();
    }
    EXPECT_EQ(valor("SELECT ACT_OK FROM acta_act_cur"), "1");
    cn().execute("UPDATE promedios SET nf = 7.0");
    // Read after the source grades changed, yet still the old build: the UPDATE touches promedios,
    // not acta_ant_aca.
    const QString cerrada = notas();
    ventana->cmdVerActa[0]->click();
    EXPECT_TRUE(ventana->ActaCerrada);
    // A locked record is shown, not built again, so the 7.0 does not reach it.
    EXPECT_EQ(notas(), cerrada);
    ventana->OptDestino[1]->click();
    // Choosing another destination must not bring the lock button back for a record already
    // locked.
    EXPECT_FALSE(ventana->cmdActCurs[1]->isEnabled());

    // A course without its header: locking says so.
    ventana->txtActaCurso[1]->setText("1º B");
    // The flag is cleared by hand and the handler called directly, because click() does nothing on
    // a disabled button.
    ventana->ActaCerrada = false;
    test::ScriptedDialogs cajas;
    cajas.expectMessage("¿Desea dar por terminado", Answer::Yes).expectMessage("no se puede bloquear");
    ventana->cmdActCurs_Click(1);
}

TEST_F(FrmActaFinalTest, TheMinistryFilesAndTheGraduates)
{
    QTemporaryDir carpeta;
    {
        test::ScriptedDialogs cajas;
        // The year is trimmed before use. The file names come from the first six characters of the
        // chosen name: a12345-6.TXT gives a12345_1.txt up to a12345_8.txt.
        cajas.expectInput(QStringLiteral(" 2026 ")).expectFile(carpeta.filePath("a12345-6.TXT"));
        ventana->cmdActaRech[2]->click();
    }
    EXPECT_EQ(ventana->AgnoActa, "2026");
    EXPECT_TRUE(QFile::exists(carpeta.filePath("a12345_1.txt")));
    // The labels count from 0 and the files from 1, so label 7 belongs to file 8.
    EXPECT_EQ(ventana->lblNomArch[7]->text(), carpeta.filePath("a12345_8.txt"));
    EXPECT_FALSE(ventana->cmdActaRech[0]->isEnabled());
    // The menu buttons stay off while the list of files is shown; this brings them back.
    ventana->cmdOk->click();
    EXPECT_TRUE(ventana->cmdActaRech[0]->isEnabled());
    {
        test::ScriptedDialogs cajas;
        // "ab" is shorter than the six characters the names are built from, so the export is
        // refused.
        cajas.expectInput(QStringLiteral("2026")).expectFile(carpeta.filePath("ab.TXT")).expectMessage("seis caracteres");
        ventana->cmdActaRech[2]->click();
    }
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact("No posee 4to Medio listo para este proceso");
        ventana->cmdActaRech[3]->click();
    }
    // An empty list: nothing to write, and it says so.
    cn().execute("INSERT INTO acta_act_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR) VALUES ('12345-6', '2026', '310', '4', 'A')");
    ventana->cmdActaRech[3]->click();
    EXPECT_TRUE(ventana->fraNomLic->isVisible());
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessage("vacía");
        ventana->cmdNomLic[0]->click();
    }
}

TEST_F(FrmActaFinalTest, AMinistryFileOnAFullDiskKeepsTheOldOneAndIsToldOnce)
{
    const auto disco = test::FullDisk::enter();
    // Where no such disk can be had, the test ends here without checking anything.
    if (!disco)
        return;
    // Gives the export a row to write, as a file without contents would hardly meet the lack of
    // space.
    cn().execute("INSERT INTO acta_ant_aca (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI, NOTA) VALUES "
                 "('12345-6', '2026', '110', '3', 'A', '11111111-1', 1, 6.5)");
    QFile viejo(disco->filePath("a12345_4.txt"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior\r\n");
    viejo.close();
    // Filled only after the old file is closed, so its contents are complete on the disk before
    // the space runs out.
    disco->fill();
    test::ScriptedDialogs cajas;
    // A single message is scripted although the export covers several files.
    cajas.expectInput(QStringLiteral("2026"))
        .expectFile(disco->filePath("a12345-6.TXT"))
        .expectMessage("Problemas para generar archivos TXT");
    ventana->cmdActaRech[2]->click();
    QFile leido(disco->filePath("a12345_4.txt"));
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    // The old text must be intact to the byte, so the new one may not replace it until it has been
    // written whole.
    EXPECT_EQ(leido.readAll(), "anterior\r\n");
    EXPECT_TRUE(ventana->lblNomArch[3]->text().startsWith("No se escribió: "));
}

TEST_F(FrmActaFinalTest, CertificatesOfAWholeCourseGoOnPastAStudentWithoutSituation)
{
    eligeCurso("110", "3", "A", 0);
    ventana->cmdVerActa[0]->click();
    ASSERT_TRUE(ventana->fraCert->isVisible());
    // The whole course: all five students are listed and selected at once.
    ventana->optAls[1]->click();
    ASSERT_EQ(ventana->lstNomAls->count(), 5);
    EXPECT_EQ(ventana->lstNomAls->selectedItems().size(), 5);
    EXPECT_EQ(ventana->lstNomAls->item(1)->text(), "22222222-2 - BRAVO D'AMICO BENJAMIN");
    ventana->optDesCert[1]->click();
    // Removed after the build and from the middle of the list, so there are students left to
    // process after the failing one.
    cn().execute("DELETE FROM acta_sit_pro WHERE run_alu = '33333333-3'");
    test::ScriptedDialogs cajas;
    cajas.expectMessage("CORTES LUNA CARLA (33333333-3)");
    ventana->cmdEmiCert[0]->click();
    // Five selected less the one reported; the two after her are among the four.
    EXPECT_EQ(impresora.vistas, 4);
    EXPECT_TRUE(QDir(CarpetaTemporalActas()).entryList({"KalTemp*"}, QDir::Files).isEmpty());
}

TEST_F(FrmActaFinalTest, TheCourseValidationWindow)
{
    // Every course starts out not validated, so the change to "SI" at the end comes from the
    // window.
    cn().execute("UPDATE cursos SET valida = 'NO'");
    // One grade puts one subject in the grid, which then has two rows with its heading.
    cn().execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, num_per, cod_eva, nota) "
                 "VALUES ('11111111-1', '110', 3, 'A', '0001', 1, 2026, 0, 0, '62')");
    Form_valida_curso v;
    v.show();
    {
        test::ScriptedDialogs cajas;
        // Pressed before anything is chosen, the button asks for a choice instead of loading.
        cajas.expectMessage("Debe elegir");
        v.Btn_Limpiar[1]->click();
    }
    // Year, teaching type, grade and letter go in this order, and the handlers are called by hand
    // since the texts are set from code.
    v.cmb_anho_letras->setCurrentText("2026");
    v.Cmb_CodEns_Letras->setCurrentText("Enseñanza Básica");
    v.Cmb_CodEns_Letras_Click();
    v.Cmb_NumGra_LEtras->setCurrentText("3");
    v.Cmb_NumGra_LEtras_Click();
    v.Cmb_LetCur_Ant->setCurrentText("A");
    v.Btn_Limpiar[1]->click();
    ASSERT_EQ(v.grd_asignaturas->rows(), 2);
    EXPECT_EQ(v.grd_asignaturas->textMatrix(1, 2), "NO");
    v.grd_asignaturas->setRow(1);
    // Each double click flips the mark of the current row, so two of them bring back "NO".
    v.grd_asignaturas_DblClick();
    v.grd_asignaturas_DblClick();
    EXPECT_EQ(v.grd_asignaturas->textMatrix(1, 2), "NO") << "toggled twice";
    test::ScriptedDialogs cajas;
    // With its cell at "NO" the subject counts among those to delete, hence the total of 1. The
    // dialogs are listed in the order they appear.
    cajas.expectMessage("cursos que no se encuentran validados", Answer::Yes)
        .expectMessage("eliminar las asignaturas seleccionadas", Answer::Yes)
        .expectMessageExact("Un total de 1 Asignaturas fueron eliminadas del curso 3 A");
    v.Btn_Limpiar[2]->click();
    EXPECT_EQ(v.lb_validado->text(), "SI");
    // Only the heading is left once the subject is deleted.
    EXPECT_EQ(v.grd_asignaturas->rows(), 1);
}

}  // namespace
}  // namespace kalmeo::students
