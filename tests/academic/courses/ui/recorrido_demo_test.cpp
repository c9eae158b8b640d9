// The demo campus walked through as its administrator would with the corrections and teacher windows:
// a student's RUN corrected and the student exempted, a subject refused to one teacher, withdrawn from
// its holder and assigned to her, her situation set, the birth-date list and both course-query reports
// printed to PDF, and a teacher looked up. With KALMEO_CAPTURAS naming a folder, each window is also
// saved there as a picture after its use, to be looked at.

#include "academic/courses/correccion_run.h"
#include "academic/courses/ui/form_consultaprofesores.h"
#include "academic/courses/ui/form_correc.h"
#include "academic/courses/ui/form_man_asi_x_prof.h"
#include "academic/courses/ui/form_profesores_por_curso.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/rut.h"
#include "common/ui/archivo_log.h"
#include "common/ui/informes.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// Walks one demo database through a chain of scenes, each with its own window in its own block,
// and checks tables, lists and PDFs after each. The order matters: the corrected RUN identifies
// the student in the exemption, the subject that one teacher gives up is assigned to the other,
// her situation is then changed, and the course report must finally name her. The fixture replaces
// the whole login state, registers the reports' data source and sends the log to a temporary
// folder, and undoes all three at the end. Small helpers make the choices in combos and lists and
// count rows.
class RecorridoDemoTest : public ::testing::Test {
protected:
    RecorridoDemoTest()
    {
        db.loadDemoData();
        auto& s = common::loginState();
        // s is a reference to the global state, so this copy has to be taken before the next line
        // clears it.
        anterior_ = s;
        // Starts from default values, so that nothing set by an earlier test stays in the fields
        // not assigned below.
        s = common::LoginState{};
        s.UsuarioActual = s.UsuarioRegOpe = QStringLiteral("ADMIN");
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.AnnoActual = QStringLiteral("2026");
        s.RutaApp = dir.path() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        // Registered for the test's own database under the name the reports use; the destructor
        // clears it again.
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), s.ServidorBD, db.name(),
                             db.account().user, QString());
        QDir(dir.path()).mkpath(QStringLiteral("rpt"));
        QString archivo = QStringLiteral("Kalmeo-Info.log");
        // The log goes to the temporary folder and disappears with it.
        common::Log_SetArchivo(archivo, dir.path());
    }
    ~RecorridoDemoTest() override
    {
        // The log file is let go here, in the destructor's body, because dir removes its folder
        // only afterwards, when the members are destroyed.
        common::resetLogFile();
        common::ConexionBD.reset();
        common::clearReportDataSources();
        common::loginState() = anterior_;
    }

    // The window as it looks now, when pictures are asked for.
    static void captura(QWidget& ventana, const char* nombre) { test::GuardaCaptura(ventana, nombre, QSize(900, 600)); }
    // A printed report kept beside the pictures, to be looked at page by page.
    static void guardaPdf(const QString& pdf, const char* nombre) { test::GuardaPdfCaptura(pdf, nombre); }
    static void elige(QComboBox* c, const QString& texto)
    {
        ASSERT_NE(c, nullptr);
        const int i = c->findText(texto);
        // The text must match a whole entry, blanks included. A failure ends this helper, not the
        // test.
        ASSERT_GE(i, 0) << c->objectName().toStdString() << ": " << texto.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, so a window that listens for the user's
        // choice would not notice it.
        emit c->activated(i);
    }
    static void eligeItem(QListWidget* l, const QString& contiene)
    {
        ASSERT_NE(l, nullptr);
        // Takes the first item that contains the text, so "RELIGIÓN" finds "(13) RELIGIÓN"; the
        // text given must be distinctive enough for the first match to be the right one.
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().contains(contiene)) {
                l->setCurrentRow(i);
                return;
            }
        // Reached only when no item matched, since a match returns from inside the loop.
        FAIL() << l->objectName().toStdString() << " has no " << contiene.toStdString();
    }
    int cuenta(const QString& sql, const QVariantList& valores = {})
    {
        // The values are bound to the question marks in order; table names cannot be bound and are
        // put into the text by the callers.
        return db.connection().scalar(sql, valores).toInt();
    }

    // In the assignment window: the teacher found by surname and picked, then 1º A of basic of 2026.
    void eligeProfesorYCurso(Form_man_asi_x_prof& v, const char* apellido, const QString& item)
    {
        QTest::keyClicks(v.findChild<QLineEdit*>("txt_nom_asi_prof"), apellido);
        auto* lista = v.findChild<QListWidget*>("lst_nom_asi_prof");
        eligeItem(lista, item);
        // Return picks the current item, so the row has to be selected first.
        QTest::keyClick(lista, Qt::Key_Return);
        // Year, teaching type, grade and letter are chosen from the widest to the narrowest, as
        // the entries of a later list can depend on the earlier choices.
        elige(v.findChild<QComboBox*>("Cmb_Agno"), QStringLiteral("2026"));
        elige(v.findChild<QComboBox*>("cmb_mod_asi_prof"), QStringLiteral("ENSEÑANZA BÁSICA"));
        elige(v.findChild<QComboBox*>("cmb_numgra_asi_prof"), QStringLiteral("1"));
        elige(v.findChild<QComboBox*>("cmb_let_cur_asi_prof"), QStringLiteral("A"));
    }

    QTemporaryDir dir;
    test::TestDatabase db;

private:
    common::LoginState anterior_;
};

TEST_F(RecorridoDemoTest, ElAdministradorCorrigeEximeAsignaImprimeYConsulta)
{
    const QString viejo = QStringLiteral("23456782-9");
    const QString cuerpo = QStringLiteral("23456799");
    // The check digit is computed, not typed in. By the modulus 11 rule the body 23456799 gives
    // the sum 173, remainder 8 and digit 11 - 8 = 3, so the new RUN is 23456799-3.
    const QString nuevo = cuerpo + u'-' + common::DigitoVerificador(cuerpo);
    // Counts tables, not rows: COUNT(*) > 0 gives 1 for a table that holds the old RUN, however
    // often, and 0 for the others. Taken before the correction, while the old RUN is still in use.
    const int tablasConAlumno = [&] {
        int n = 0;
        for (const TablaRun& t : TablasPresentes(db.connection()).presentes)
            n += cuenta(QStringLiteral("SELECT COUNT(*) > 0 FROM `%1` WHERE `%2` = ?").arg(t.tabla, t.campo), {viejo});
        return n;
    }();
    EXPECT_GE(tablasConAlumno, 5);  // the demo student is in several of the listed tables

    // The RUN of TOMÁS IGNACIO BRAVO CÁCERES, 1º A of basic.
    {
        // The word given to the constructor selects the task of this window; the later scenes open
        // the same class with "exim", "sitprof" and "edades".
        Form_correc f(QStringLiteral("crun"));
        QTest::keyClicks(f.findChild<QLineEdit*>("txt_nom_alu"), "BRAVO");
        auto* lista = f.findChild<QListWidget*>("lst_nom_alu");
        eligeItem(lista, QStringLiteral("TOMÁS IGNACIO"));
        QTest::keyClick(lista, Qt::Key_Return);
        // Makes sure that the right student was picked before anything is changed.
        ASSERT_EQ(f.findChild<QLineEdit*>("txt_rut_alu")->text(), viejo);
        QTest::keyClicks(f.findChild<QLineEdit*>("txt_new_rut"), cuerpo);
        // The check digit has its own field and is the last character of the new RUN.
        QTest::keyClicks(f.findChild<QLineEdit*>("txT_new_dig"), QString(nuevo.back()));
        test::ScriptedDialogs d;
        d.expectMessageExact("¿Está seguro(a)?", platform::Answer::Yes);
        // One notice for each listed table that the database lacks. The number is read from the
        // same function, so the script follows the schema instead of a fixed count.
        for (qsizetype i = 0; i < TablasPresentes(db.connection()).faltantes.size(); ++i)
            d.expectMessageExact("Tabla no existe en base de datos, presione aceptar para continuar.");
        d.expectMessageExact("Proceso Ok");
        f.findChild<QPushButton*>("Btn_Ini_Correc")->click();
        d.verify();
        captura(f, "1-correccion-run");
        EXPECT_EQ(f.findChild<QLineEdit*>("txt_rut_alu")->text(), nuevo);
        const TablasRun tablas = TablasPresentes(db.connection());
        // Looks for the old RUN through all the listed tables that are present, which would reveal
        // one that the correction skipped.
        EXPECT_FALSE(ExisteRutenBD(viejo, tablas.presentes, db.connection()));
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM matriculas WHERE ci_alu = ?", {nuevo}), 1);
        EXPECT_GT(cuenta("SELECT COUNT(*) FROM notas WHERE ci_alu = ?", {nuevo}), 0);
        // The history is searched under both numbers, and two rows are expected in all.
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu IN (?, ?)", {viejo, nuevo}), 2);
    }

    // The same student exempted from religion.
    {
        Form_correc f(QStringLiteral("exim"));
        QTest::keyClicks(f.findChild<QLineEdit*>("txt_nom_exi"), "BRAVO");
        auto* lista = f.findChild<QListWidget*>("lst_nom_exi");
        eligeItem(lista, QStringLiteral("TOMÁS IGNACIO"));
        // Here the student is picked by a double click, where the correction used Return.
        emit lista->itemDoubleClicked(lista->currentItem());
        elige(f.findChild<QComboBox*>("cmb_asi_exi"), QStringLiteral("RELIGIÓN"));
        QTest::keyClicks(f.findChild<QLineEdit*>("txt_motivo_exi"), "certificado");
        test::ScriptedDialogs d;
        d.expectMessageExact("Proceso realizado");
        f.findChild<QPushButton*>("btn_ace_exi")->click();
        d.verify();
        captura(f, "2-exencion");
        // Searched by the new RUN, so the exemption was saved under the corrected number. The
        // reason, typed in small letters, is stored in capitals; 13 is the code of religion.
        EXPECT_EQ(db.connection()
                      .scalar("SELECT CONCAT(cod_asi, ' ', razon_exim) FROM acta_alumexi WHERE run_alu = ? AND agno = 2026",
                              {nuevo})
                      .toString(),
                  "13 CERTIFICADO");
    }

    // Mathematics of 1º A is JUAN PABLO SOTO's: refused to PAULINA ARAYA naming him. He gives up
    // religion, which she then takes.
    {
        Form_man_asi_x_prof v;
        eligeProfesorYCurso(v, "ARAYA", QStringLiteral("ARAYA CASTILLO PAULINA"));
        eligeItem(v.findChild<QListWidget*>("lst_asi_existentes"), QStringLiteral("MATEMÁTICA"));
        test::ScriptedDialogs d;
        // The holder is named with first names first, unlike the list, where the surnames lead.
        d.expectMessageExact("La asignatura ya es impartida por JUAN PABLO SOTO CONTRERAS\r\nen este curso");
        v.findChild<QPushButton*>("Btn_asigna_asi")->click();
        d.verify();
    }
    {
        // A new window for the other teacher, so no choice is carried over from the refused
        // attempt.
        Form_man_asi_x_prof v;
        eligeProfesorYCurso(v, "SOTO", QStringLiteral("SOTO CONTRERAS JUAN PABLO"));
        eligeItem(v.findChild<QListWidget*>("lst_asi_asignadas"), QStringLiteral("RELIGIÓN"));
        v.findChild<QPushButton*>("btn_quita_asi")->click();
        captura(v, "3-retiro-asignatura");
        // His last letter of the subject in 1º of basic: his situation there goes too. Religion in 4º
        // of secondary stays his, with its situation.
        const QString suyas = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rut_prof = '13456789-9' AND cod_asi = 13 AND "
                                             "agno = 2026 AND cod_ens = ? AND num_gra = ?");
        // Both tables are checked with the same query: the assignment and the situation must be
        // gone for grade 1 of 110 and remain for grade 4 of 310.
        for (const char* tabla : {"asi_x_cur_prof", "sitprof_x_asi"}) {
            EXPECT_EQ(cuenta(suyas.arg(QLatin1String(tabla)), {QStringLiteral("110"), 1}), 0) << tabla;
            EXPECT_EQ(cuenta(suyas.arg(QLatin1String(tabla)), {QStringLiteral("310"), 4}), 1) << tabla;
        }
    }
    {
        Form_man_asi_x_prof v;
        eligeProfesorYCurso(v, "ARAYA", QStringLiteral("ARAYA CASTILLO PAULINA"));
        eligeItem(v.findChild<QListWidget*>("lst_asi_existentes"), QStringLiteral("RELIGIÓN"));
        v.findChild<QPushButton*>("Btn_asigna_asi")->click();
        captura(v, "4-asignacion");
        auto* asignadas = v.findChild<QListWidget*>("lst_asi_asignadas");
        // She had no other subject in this course, so religion is the single entry.
        ASSERT_EQ(asignadas->count(), 1);
        EXPECT_EQ(asignadas->item(0)->text(), "(13) RELIGIÓN");
        // The assignment also creates her situation row, with TIT as its first value; the next
        // scene changes it.
        EXPECT_EQ(db.connection()
                      .scalar("SELECT COD_SIT_PROF FROM sitprof_x_asi WHERE rut_prof = '16789012-1' AND cod_asi = 13 AND "
                              "agno = 2026 AND cod_ens = '110' AND num_gra = 1")
                      .toString(),
                  "TIT");
    }

    // Her situation in it set from "Herramientas".
    {
        Form_correc f(QStringLiteral("sitprof"));
        QTest::keyClicks(f.findChild<QLineEdit*>("txt_nom_sit_prof"), "ARAYA");
        auto* lista = f.findChild<QListWidget*>("lst_nom_sit_prof");
        eligeItem(lista, QStringLiteral("PAULINA"));
        QTest::keyClick(lista, Qt::Key_Return);
        elige(f.findChild<QComboBox*>("cmb_mod_asi_prof"), QStringLiteral("ENSEÑANZA BÁSICA"));
        elige(f.findChild<QComboBox*>("cmb_numgra_sit_prof"), QStringLiteral("1"));
        auto* grilla = f.findChild<QTableWidget*>("grd_asig_impart");
        // A single row is required, so that row 0 in the click below is certainly religion.
        ASSERT_EQ(grilla->rowCount(), 1);
        // The signal is sent directly, as if the cell had been clicked, to choose the subject
        // whose situation is to change.
        emit grilla->cellClicked(0, 3);
        elige(f.findChild<QComboBox*>("cmb_estado_asi"), QStringLiteral("PROFESOR DE ESTADO"));
        {
            test::ScriptedDialogs d;
            f.findChild<QPushButton*>("btn_grabar_sit_prof")->click();
        }
        captura(f, "5-situacion");
        // The chosen description is stored as its code: TIT has become 01.
        EXPECT_EQ(db.connection()
                      .scalar("SELECT COD_SIT_PROF FROM sitprof_x_asi WHERE rut_prof = '16789012-1' AND cod_asi = 13 AND agno = 2026")
                      .toString(),
                  "01");
    }

    // The birth-date list of every basic course, born over two years.
    {
        Form_correc f(QStringLiteral("edades"));
        // This window prints through the shared report object, whereas the course query has one of
        // its own.
        test::InformeEnPdf pdf(common::CrystalReport(), dir.path(), QStringLiteral("edades"));
        elige(f.findChild<QComboBox*>("cmb_mod_reg"), QStringLiteral("ENSEÑANZA BÁSICA"));
        // click() emits clicked as a user's press does; setChecked would emit only toggled.
        f.findChild<QCheckBox*>("chk_todos_cursos")->click();
        f.findChild<QDateEdit*>("dtp_fecha_nac0")->setDate(QDate(2018, 1, 1));
        f.findChild<QDateEdit*>("dtp_fecha_nac1")->setDate(QDate(2019, 12, 31));
        f.findChild<QPushButton*>("btn_gen_reg")->click();
        captura(f, "6-edades");
        // The test must stop here if nothing was printed, because front() needs an entry.
        ASSERT_EQ(pdf.archivos.size(), 1);
        guardaPdf(pdf.archivos.front(), "6-edades");
        const QString texto = test::pdfText(pdf.archivos.front());
        EXPECT_TRUE(texto.contains("NÓMINA DE ALUMNOS POR RANGO DE EDADES")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("TOMÁS IGNACIO"));
    }

    // The course query of 1º A of basic: its teachers and its students, both reports.
    {
        Form_Profesores_Por_Curso f(2026);
        test::InformeEnPdf pdf(f.cr_prof_x_curso, dir.path(), QStringLiteral("curso"));
        auto* selector = f.findChild<common::SelectorCursoUi*>("Frame1");
        // The blank before the year is part of the entry and is needed for the match.
        elige(selector->IC_Agno, QStringLiteral(" 2026"));
        elige(selector->IC_Ensenanza, QStringLiteral("ENSEÑANZA BÁSICA"));
        elige(selector->IC_Nivel, QStringLiteral(" 1"));  // grades read as years do, after a blank
        elige(selector->IC_Letra, QStringLiteral("A"));
        f.findChild<QPushButton*>("Btn_Ver_Curso")->click();
        captura(f, "7-consulta-curso");
        auto* grid = f.findChild<platform::FlexGrid*>("grid");
        // The heading and at least three subjects.
        ASSERT_GE(grid->rows(), 4);
        {
            test::ScriptedDialogs d;
            // Teachers first and students second: the two PDFs are read by index in this order.
            f.findChild<QPushButton*>("cmd_reporte")->click();
            f.findChild<QPushButton*>("Command1")->click();
        }
        ASSERT_EQ(pdf.archivos.size(), 2);
        guardaPdf(pdf.archivos[0], "7-profesores-por-curso");
        guardaPdf(pdf.archivos[1], "7-lista-curso");
        const QString profesores = test::pdfText(pdf.archivos[0]);
        EXPECT_TRUE(profesores.contains("MATEMÁTICA")) << profesores.toStdString();
        // Religion is her one subject in this course, so her name here shows that the report reads
        // the assignment made above.
        EXPECT_TRUE(profesores.contains("PAULINA ARAYA CASTILLO"));
        const QString lista = test::pdfText(pdf.archivos[1]);
        EXPECT_TRUE(lista.contains("BRAVO CÁCERES TOMÁS IGNACIO")) << lista.toStdString();
        // Its rows numbered in their order: 1, 2, … 10, 11, never 1, 10, 11, 2.
        QList<int> numeros, seguidos;
        for (const QString& linea : lista.split(u'\n')) {
            bool esNumero = false;
            // Takes the first word of the line as a number; esNumero stays false for headings and
            // for other lines that do not begin with one.
            const int n = linea.trimmed().section(u' ', 0, 0).toInt(&esNumero);
            if (esNumero) {
                numeros << n;
                // The size after the append is the number this row should carry, so seguidos is 1,
                // 2, 3 and so on. A list sorted as text, 1, 10, 11, 2, would be compared with 1,
                // 2, 3, 4 and fail.
                seguidos << static_cast<int>(numeros.size());
            }
        }
        // With fewer than ten rows, sorting as text and as numbers gives the same order, and the
        // comparison below would show nothing.
        EXPECT_GE(numeros.size(), 10);
        EXPECT_EQ(numeros, seguidos);
    }

    // JUAN PABLO SOTO looked up: his course, as its head teacher.
    {
        Form_ConsultaProfesores f(2026);
        auto* nombre = f.findChild<QLineEdit*>("txt_NombreCompleto");
        QTest::mouseClick(nombre, Qt::LeftButton);
        QTest::keyClicks(nombre, "SOTO");
        auto* nombres = f.findChild<QListWidget*>("lst_Profesores");
        eligeItem(nombres, QStringLiteral("SOTO CONTRERAS JUAN PABLO"));
        emit nombres->itemDoubleClicked(nombres->currentItem());
        // This window shows the RUT whole, with its check digit, in one field.
        EXPECT_EQ(f.findChild<QLineEdit*>("txt_RutBusqueda")->text(), "13456789-9");
        f.findChild<QPushButton*>("btn_Ver")->click();
        f.findChild<QTabWidget*>("sst_Busqueda")->setCurrentIndex(1);  // "Cursos"
        f.findChild<QPushButton*>("cmd_ver_cursos")->click();
        captura(f, "8-consulta-profesor");
        auto* cursos = f.findChild<platform::FlexGrid*>("grid_cursos");
        QStringList cargos;
        // Row 0 is the heading. Column 6 holds the post, and one row as head teacher is enough.
        for (int fila = 1; fila < cursos->rows(); ++fila)
            cargos << cursos->textMatrix(fila, 6);
        EXPECT_TRUE(cargos.contains("PROFESOR JEFE")) << cargos.join(',').toStdString();
    }
}

}  // namespace
}  // namespace kalmeo::academic
