// The enrolment windows on the demo campus, driven as the office drives them: the applicant search
// and choice of both variants, the blocking frame, the documents received, an enrolment, the
// unenrolment of students without a course, the enrolment change, the payment types of new
// students with their report, and the enrolment numbers.

#include "students/admision_ventanas.h"
#include "testkit/pdf_text.h"
#include "testkit/source_tree.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>

namespace kalmeo::students {
namespace {

using platform::Answer;
using test::AdmisionVentanas;

// Fixture for the windows below. It adds helpers that open the enrolment form, read and pick from
// its result list, and load a second test database when a test needs one. Widgets are looked up by
// object name, so renaming one breaks these tests at run time and not at compile time.
class Matricula : public AdmisionVentanas {
protected:
    // Opens a form through the window registry in mat mode and lets pending events run, so its
    // opening work is done before the first check. The same form in proc_desmat mode shows the
    // unenrolment frame instead.
    QWidget* abreMatricula(const char* nombre = "Form_proc_Cursos")
    {
        QWidget* w = main.registry().openWindow(QString::fromLatin1(nombre), {QStringLiteral("mat"), false});
        procesa();
        return w;
    }
    QListWidget* lista(QWidget* w) { return control<QListWidget>(w, "Lst_nom_alu_mat"); }
    QStringList lineas(QWidget* w)
    {
        QStringList v;
        for (int i = 0; i < lista(w)->count(); ++i)
            v << lista(w)->item(i)->text();
        return v;
    }
    // Picks a result the way the keyboard does: the row is made current, the list gets the focus
    // and Return is sent, so the window's own handler makes the choice. fila counts from 0 and the
    // row must exist, because the current row is what Return takes.
    void eligeLinea(QWidget* w, int fila)
    {
        QListWidget* l = lista(w);
        l->setCurrentRow(fila);
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Return);
        procesa();
    }
    // Fills a second test database from the SQL files in db/comunes and then from its demo folder,
    // so later scripts can use what earlier ones created. Tests call it before they open a window.
    // It must return void because of the ASSERT, which on failure ends this helper and not the
    // calling test.
    void comunesDemo()
    {
        comunes_.emplace(test::TestDatabase::Comunes{});
        for (const QString& carpeta : {kalmeo::test::sourceDir() + QStringLiteral("/db/comunes"),
                                      kalmeo::test::sourceDir() + QStringLiteral("/db/comunes/demo")}) {
            QDir dir(carpeta);
            for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
                QFile f(dir.filePath(nombre));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                for (const QString& s : test::splitStatements(QString::fromUtf8(f.readAll())))
                    comunes_->connection().execute(s);
            }
        }
    }
    // Boxes of the window squeezed below the height they need (a frame shown without room for it).
    static QStringList aplastados(QWidget* w)
    {
        QStringList v;
        // Hidden boxes are skipped, since they need no room, and so are unnamed ones and Qt's own
        // qt_ children. Names are returned rather than a count so that a failed comparison prints
        // which boxes were squeezed.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->isVisible() && !c->objectName().isEmpty() && !c->objectName().startsWith("qt_") &&
                (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QCheckBox*>(c) ||
                 qobject_cast<QAbstractButton*>(c)) &&
                c->height() < c->minimumSizeHint().height())
                v << c->objectName();
        }
        return v;
    }
    std::optional<test::TestDatabase> comunes_;
};

TEST_F(Matricula, LaBusquedaListaLosAceptadosSinMatriculaYLaEleccionPreparaLaMatricula)
{
    QWidget* w = abreMatricula();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Matriculas de Alumnos");
    EXPECT_FALSE(control(w, "Btn_Ace_Mat")->isEnabled());
    EXPECT_FALSE(control(w, "Cmb_Jor_mat")->isEnabled());

    // A prefix; "Ñ" and a quote are discarded; a "%" only leads.
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("gaÑ'"));
    EXPECT_EQ(texto(w, "Txt_nom_alu_mat"), "GA");
    EXPECT_TRUE(lineas(w).isEmpty()) << "Gallardo is enrolled already";
    EXPECT_FALSE(lista(w)->isVisible());
    // The leading % is kept and the trailing one dropped. ON then matches inside a name and
    // regardless of accents: it finds ALARCÓN as well as DONOSO.
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("%ON%"));
    EXPECT_EQ(texto(w, "Txt_nom_alu_mat"), "%ON");
    EXPECT_EQ(lineas(w), QStringList({"ALARCÓN VEGA JULIETA", "DONOSO LAGOS VICENTE"}));
    // In SQL LIKE an underscore stands for any one character, so an unescaped one would list
    // applicants instead of nothing.
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("_"));
    EXPECT_TRUE(lineas(w).isEmpty()) << "an underscore matches only itself";

    // The choice: boxes, proposal, shift; all documents there, no conduct problem.
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("ALAR"));
    ASSERT_EQ(lineas(w).size(), 1);
    eligeLinea(w, 0);
    EXPECT_EQ(texto(w, "Txt_nom_alu_mat"), "ALARCÓN VEGA JULIETA");
    EXPECT_EQ(texto(w, "Txt_rut_alu_mat"), "24300101");
    EXPECT_EQ(texto(w, "Txt_Dig_alu_mat"), "3");
    EXPECT_EQ(texto(w, "txt_fec_pos"), "05/10/2026");
    EXPECT_EQ(control<QComboBox>(w, "cmb_AnhoPos")->currentText(), "2027");
    EXPECT_EQ(control<QComboBox>(w, "Cmb_Jor_mat")->currentText(), "JORNADA COMPLETA");
    // The proposal is the highest number of this teaching type plus one, padded to five digits:
    // after 41 comes 00042. The CAST makes MAX compare numbers, because as text '9' would come
    // after '10'.
    const qint64 mayor = cn().scalar("SELECT MAX(CAST(num_mat AS UNSIGNED)) FROM matriculas WHERE cod_ens = '110'")
                             .toLongLong();
    EXPECT_EQ(texto(w, "Txt_num_Mat"), QString::number(mayor + 1).rightJustified(5, '0'));
    EXPECT_FALSE(control(w, "Txt_nom_alu_mat")->isEnabled());
    EXPECT_TRUE(control(w, "Btn_Ace_Mat")->isEnabled());
    EXPECT_FALSE(control(w, "Frame_Mat_OK")->isVisible());
}

TEST_F(Matricula, SinCertificadoDeNacimientoSeBloqueaHastaRecibirLosDocumentos)
{
    QWidget* w = abreMatricula();
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("CAST"));
    eligeLinea(w, 0);
    EXPECT_TRUE(control(w, "Frame_Mat_OK")->isVisible());
    EXPECT_FALSE(control(w, "Btn_Ace_Mat")->isEnabled());
    pulsa(w, "Btn_show_Doc");
    procesa();
    EXPECT_EQ(aplastados(w), QStringList()) << "the window grows to show the documents";
    EXPECT_FALSE(control(w, "Cmb_Docs_REc")->isEnabled());
    EXPECT_FALSE(control(w, "Chk_Doc_2")->isEnabled()) << "received documents stay ticked and locked";
    // Chk_Doc_2 is left out because it is already ticked and locked. These three clicks complete
    // the set, which is why the query further down expects four ones.
    for (const char* c : {"Chk_Doc_1", "Chk_Doc_3", "Chk_Doc_4"})
        control<QCheckBox>(w, c)->click();
    procesa();
    // The expected box is scripted before the press, since it opens while the press is being
    // handled. verify then makes sure that it was shown. The tests below follow the same order.
    dialogs->expectMessageExact(QStringLiteral("El o los documentos fueron recibidos exitosamente"));
    pulsa(w, "Cmb_Docs_REc");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT CONCAT(v_cer_nac, v_inf_not_par, v_cer_est_ult_cur, v_fotos) FROM postulantes "
                  "WHERE ci_alu = '24300103-K'"),
              "1111");
    EXPECT_FALSE(control(w, "Frame_Mat_OK")->isVisible());
    EXPECT_TRUE(control(w, "Btn_Ace_Mat")->isEnabled());

    // A conduct note opens the frame with "Matricular" still enabled.
    w->close();
    // A new window is needed because choosing an applicant locks the search box in the old one.
    // Pending events run here so that the close is finished before the form is opened again.
    procesa();
    w = abreMatricula();
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("DON"));
    eligeLinea(w, 0);
    EXPECT_TRUE(control(w, "Frame_Mat_OK")->isVisible());
    EXPECT_TRUE(control(w, "Btn_show_Conducta")->isEnabled());
    EXPECT_TRUE(texto(w, "Txt_obs").startsWith("Matrícula cancelada por agresión"));
    EXPECT_TRUE(control(w, "Btn_Ace_Mat")->isEnabled());
}

TEST_F(Matricula, ElPostulanteSeMatriculaYDesapareceDeLaBusqueda)
{
    comunesDemo();
    QWidget* w = abreMatricula();
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("ALAR"));
    eligeLinea(w, 0);
    elige(w, "cmb_tipo_pago", QStringLiteral("Cuponera"));
    EXPECT_FALSE(control(w, "cmb_contado_con")->isVisible());
    dialogs->expectMessageExact(QStringLiteral("El proceso de matricula fue realizado exitosamente"));
    pulsa(w, "Btn_Ace_Mat");
    dialogs->verify();
    // Cuponera sets ind_cup. The stored number is 00000 and not the one the window proposes when
    // an applicant is chosen. CONCAT_WS skips nulls, so a missing value would shorten the text and
    // fail the comparison.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', anno_mat, num_mat, ind_cup, activo_alu) FROM matriculas "
                  "WHERE ci_alu = '24300101-3'"),
              "2027|00000|1|SI");
    // The window is back to searching, and the applicant is no longer found.
    EXPECT_TRUE(control(w, "Txt_nom_alu_mat")->isEnabled());
    EXPECT_EQ(texto(w, "Txt_rut_alu_mat"), "");
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("ALAR"));
    EXPECT_TRUE(lineas(w).isEmpty());
}

TEST_F(Matricula, LaVarianteDelCampusOfreceSusMontosYSusDescuentos)
{
    // The campus code is changed before the window opens, so that its lists are filled for that
    // campus.
    cn().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    QWidget* w = abreMatricula("Form_proc_Cursos_tol");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Procesos");
    auto* cuota = control<QComboBox>(w, "cbx_cuota_incorporacion");
    EXPECT_EQ(cuota->count(), 7);
    EXPECT_EQ(cuota->itemText(1), "271000");
    EXPECT_EQ(control<QComboBox>(w, "cmb_AnhoPos")->currentText(), "2012");

    // 2012 has no fee values: the choice is refused and nothing taken.
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("BEN"));
    dialogs->expectMessageExact(QStringLiteral("No hay valores definidos para el año seleccionado"));
    eligeLinea(w, 0);
    dialogs->verify();
    EXPECT_EQ(texto(w, "Txt_rut_alu_mat"), "");

    // After the refusal the result list is still there, so changing the year is enough and row 0
    // can be chosen again without a new search.
    control<QComboBox>(w, "cmb_AnhoPos")->setCurrentText(QStringLiteral("2027"));
    eligeLinea(w, 0);
    EXPECT_EQ(texto(w, "Txt_rut_alu_mat"), "24300102");
    auto* valor = control<QComboBox>(w, "cb_valor_mat");
    ASSERT_EQ(valor->count(), 1);
    EXPECT_EQ(valor->itemText(0), "230500");
    EXPECT_TRUE(control(w, "Frame_Mat_OK")->isVisible()) << "the campus shows the checks for every applicant";

    // Two discounts of one conflict group cannot go together.
    elige(w, "cbx_descuentos", QStringLiteral("SI"));
    pulsa(w, "btn_ver_descuentos");
    procesa();
    EXPECT_EQ(aplastados(w), QStringList()) << "the window grows to show the discounts";
    auto* desc = control<QListWidget>(w, "lst_descuentos_nombre");
    // value(0) gives null when no item has that exact text, so the names used here must stay equal
    // to those in the demo data.
    auto item = [desc](const char* nombre) { return desc->findItems(QString::fromUtf8(nombre), Qt::MatchExactly).value(0); };
    // The first discount is accepted silently. The second belongs to the same group, so the window
    // shows the message and unticks the newcomer, leaving the first as it was.
    item("Pronto pago")->setCheckState(Qt::Checked);
    dialogs->expectMessage(QStringLiteral("Existe descompatibilidad entre los descuentos"));
    item("Pago anual")->setCheckState(Qt::Checked);
    procesa();
    dialogs->verify();
    EXPECT_EQ(item("Pago anual")->checkState(), Qt::Unchecked);
    EXPECT_EQ(item("Pronto pago")->checkState(), Qt::Checked);
}

TEST_F(Matricula, DesmatricularListaLosSinCursoYLosQuitaDesdeAbajo)
{
    QWidget* w = main.registry().openWindow(QStringLiteral("Form_proc_Cursos"), {QStringLiteral("proc_desmat"), false});
    procesa();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(control(w, "fra_des_alu")->isVisible());
    EXPECT_FALSE(control(w, "Frame_Mat")->isVisible());
    // Nothing listed: "Desmatricular" does nothing (an unexpected box would fail the test).
    pulsa(w, "com_des");

    elige(w, "cmb_ano", QStringLiteral("2026"));
    elige(w, "cmb_mod", QStringLiteral("ENSEÑANZA BÁSICA"));
    elige(w, "cmb_niv", QStringLiteral("3"));
    elige(w, "cmb_jor_alu", QStringLiteral("JORNADA COMPLETA"));
    auto* grilla = control<platform::FlexGrid>(w, "grd_alu");
    // Txt_Alu holds the number of students listed. Grid row 0 is the heading, so they sit in rows
    // 1 to listados, with the RUN in column 3. At least two are needed because two are removed
    // below.
    const int listados = texto(w, "Txt_Alu").toInt();
    ASSERT_GE(listados, 2);
    QStringList runs;
    for (int f = 1; f <= listados; ++f)
        runs << grilla->textMatrix(f, 3);
    ASSERT_TRUE(runs.contains("24300107-2"));
    ASSERT_TRUE(runs.contains("24300108-0"));

    // Both selected, top to bottom: the scholarship holder's message comes with the bottom row first.
    const int a = runs.indexOf("24300107-2") + 1;
    const int b = runs.indexOf("24300108-0") + 1;
    grilla->clearSelection();
    // Select without Clear adds to the selection, so the second call keeps the first row. The Rows
    // flag extends the selection from one cell to its full row.
    grilla->selectionModel()->select(grilla->model()->index(a - 1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grilla->selectionModel()->select(grilla->model()->index(b - 1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialogs->expectMessage(QStringLiteral("Desmatricular"), Answer::Yes);
    dialogs->expectMessageExact(QStringLiteral("Alumno Selecionado Tenia Beca Se guardara para ser Reasignada"));
    pulsa(w, "com_des");
    dialogs->verify();
    EXPECT_EQ(texto(w, "Txt_Alu").toInt(), listados - 2);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM matriculas WHERE ci_alu IN ('24300107-2', '24300108-0')"), "0");
    EXPECT_EQ(uno("SELECT run_alu FROM BECAS_REASIGNAR"), "24300108-0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE accion_realizada = "
                  "'La matricula del alumno para el periodo 2026 fue anulada'"),
              "2");
}

TEST_F(Matricula, ModificarMatriculaCambiaLaUltimaActiva)
{
    // This gives the student an older enrolment next to the one of 2026. It serves two checks: the
    // search must not list her twice, and the change must not reach the 2025 row.
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat) "
                 "VALUES ('24300107-2', 2025, '00003', '110', 2, 'SI', '1', '2025-01-10')");
    cn().execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                 "('315', 'Educación Media H/C niños y jóvenes', 4, 9)");
    cn().execute("UPDATE codigos_ensenanza SET des_ens = 'Educación General Básica' WHERE cod_ens = '110'");
    cn().execute("UPDATE jornadas SET des_jor = 'J.E.C.' WHERE cod_jor = '1'");
    QWidget* w = abre("Form_Modificar_Matricula");
    ASSERT_NE(w, nullptr);
    teclea(w, "txt_NombreCompleto", QStringLiteral("gallardo p"));
    auto* nombres = control<QListWidget>(w, "lst_Alumnos");
    ASSERT_EQ(nombres->count(), 1) << "a student with two enrolments is listed once";
    emit nombres->itemDoubleClicked(nombres->item(0));
    procesa();
    EXPECT_EQ(texto(w, "txt_RutBusqueda"), "24300107-2");
    // The latest active enrolment is loaded: the grade shown is 3, from 2026, and not the 2 of the
    // 2025 row.
    pulsa(w, "btn_Ver");
    EXPECT_EQ(control<QComboBox>(w, "Combo1")->currentText(), "J.E.C");
    EXPECT_EQ(control<QComboBox>(w, "Combo2")->currentText(), "Educación General Básica");
    EXPECT_EQ(control<QComboBox>(w, "Combo3")->currentText(), "3");
    elige(w, "Combo3", QStringLiteral("4"));
    dialogs->expectMessageExact(QStringLiteral("La información de matricula ha sido modificada"));
    pulsa(w, "Command1");
    dialogs->verify();
    // The parts read year, grade and shift. 2025:2:1 is as inserted, while 2026 went from grade 3
    // to 4 and kept shift 1.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(anno_mat, ':', num_gra, ':', cod_jor) ORDER BY anno_mat) FROM matriculas "
                  "WHERE ci_alu = '24300107-2'"),
              "2025:2:1,2026:4:1");
    EXPECT_TRUE(control(w, "btn_Ver")->isEnabled());
}

TEST_F(Matricula, TiposDePagoUnaMarcaPorFilaYElInformeLasMuestra)
{
    QWidget* w = abre("Form_MatriReserv2");
    ASSERT_NE(w, nullptr);
    elige(w, "Cmb_Cod_ens", QStringLiteral("ENSEÑANZA BÁSICA"));
    elige(w, "Cmb_Grado", QStringLiteral("3"));
    elige(w, "cmb_jor_tip_nuevo", QStringLiteral("JORNADA COMPLETA"));
    auto* grilla = control<platform::FlexGrid>(w, "CoolFlex1");
    // Row 0 is the heading, so 0 can mean not found; the ASSERT_GT lines below stop the test
    // before a wrong row is ticked.
    int gallardo = 0, hidalgo = 0;
    for (int f = 1; f < grilla->rows(); ++f) {
        if (grilla->textMatrix(f, 0) == "24300107-2")
            gallardo = f;
        if (grilla->textMatrix(f, 0) == "24300108-0")
            hidalgo = f;
    }
    ASSERT_GT(gallardo, 0);
    ASSERT_GT(hidalgo, 0);
    EXPECT_EQ(grilla->textMatrix(gallardo, 1), "GALLARDO  PINO  RENATA");
    EXPECT_TRUE(grilla->isChecked(gallardo, 3));
    // "Contado" ticked where "Cuponera" was leaves only "Contado".
    grilla->setChecked(gallardo, 6, true);
    // The signal is sent by hand after the tick, so that the window applies its rule of one
    // payment type per row and clears column 3.
    emit grilla->tickToggled(gallardo, 6, true);
    EXPECT_FALSE(grilla->isChecked(gallardo, 3));
    grilla->setChecked(hidalgo, 4, true);
    emit grilla->tickToggled(hidalgo, 4, true);

    EXPECT_FALSE(control(w, "BtnGenRep")->isEnabled()) << "a change asks for a save first";
    dialogs->expectMessageExact(QStringLiteral("Los datos han sido grabados satisfactoriamente"));
    pulsa(w, "Btn_Gra_cap");
    dialogs->verify();
    // The report saves again, says so, and then prints.
    dialogs->expectMessageExact(QStringLiteral("Los datos han sido grabados satisfactoriamente"));
    pulsa(w, "BtnGenRep");
    dialogs->verify();
    // The flags follow the ticks: column 6 ends up in ind_cont, giving 0001, and column 4 in
    // ind_cheq, giving 0100. CONCAT returns null if one flag is null, so the types not chosen must
    // be stored as 0.
    EXPECT_EQ(uno("SELECT CONCAT(ind_cup, ind_cheq, ind_pac, ind_cont) FROM matriculas WHERE ci_alu = '24300107-2'"),
              "0001");
    EXPECT_EQ(uno("SELECT CONCAT(ind_cup, ind_cheq, ind_pac, ind_cont) FROM matriculas WHERE ci_alu = '24300108-0'"),
              "0100");
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_EQ(informes.titulos.value(0), "CONTROL DE MATRÍCULA Y TIPOS DE PAGO ALUMNOS NUEVOS");
    const QString pdf = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(pdf.contains("24300107-2")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("GALLARDO  PINO  RENATA") || pdf.contains("GALLARDO PINO RENATA")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("ENSEÑANZA BÁSICA"));
}

}  // namespace
}  // namespace kalmeo::students

namespace kalmeo::students {
namespace {

TEST_F(Matricula, LosNumerosDeMatriculaSeDanDesdeLaVentana)
{
    // The keys are emptied beforehand, so the last check can pass only if the run writes them
    // again.
    cn().execute("UPDATE alu_x_cur SET ens = '', gra = '', pre = ''");
    QWidget* w = abre("FormNumMAt");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Numeros de matrículas");
    auto* seleccion = control<QDateEdit>(w, "DTPFecCre");
    auto* inicial = control<QDateEdit>(w, "DTPFecMatIni");
    const int anno = QDate::currentDate().year();
    EXPECT_EQ(seleccion->minimumDate(), QDate(anno, 2, 1));
    EXPECT_EQ(seleccion->maximumDate(), QDate(anno, 3, 31));
    seleccion->setDate(QDate(anno, 3, 31));
    inicial->setDate(QDate(anno, 3, 1));
    // The notice about students without a course does not stop the run: the success message still
    // follows it.
    dialogs->expectMessage(QStringLiteral("alumnos matriculados sin curso,"));
    dialogs->expectMessageExact(QStringLiteral("Los números de matrículas han sido actualizados satisfactoriamente"));
    pulsa(w, "btnComenzar");
    dialogs->verify();
    EXPECT_TRUE(control(w, "btnComenzar")->isEnabled());
    EXPECT_TRUE(seleccion->isEnabled());
    // The working year's keys are set whatever the selection year.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM alu_x_cur WHERE agno = 2026 AND ens = ''"), "0");
}

}  // namespace
}  // namespace kalmeo::students

namespace kalmeo::students {
namespace {

TEST_F(Matricula, SinLosChequesLaVarianteAbreElIngresoDeChequesDelApoderado)
{
    comunesDemo();
    cn().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    QWidget* w = abreMatricula("Form_proc_Cursos_tol");
    // The year comes first, because this form starts on 2012, and a choice made in a year without
    // fee values is refused.
    control<QComboBox>(w, "cmb_AnhoPos")->setCurrentText(QStringLiteral("2027"));
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("ALAR"));
    eligeLinea(w, 0);
    elige(w, "cmb_tipo_pago", QStringLiteral("Cheques"));
    elige(w, "cmb_tp_mensualidad", QStringLiteral("Transferencia"));
    control<QComboBox>(w, "cb_valor_mat")->setCurrentText(QStringLiteral("230500"));
    dialogs->expectMessageExact(
        QStringLiteral("La matricula NO se puede realizar, los cheques deben ser ingresados al sistema"));
    pulsa(w, "Btn_Ace_Mat");
    dialogs->verify();
    // The same press that refuses the enrolment opens the cheque window with the student already
    // filled in, so the test has to look that window up by name.
    QWidget* cheques = ventana("Form_Ingreso_Cheques");
    ASSERT_NE(cheques, nullptr);
    EXPECT_EQ(texto(cheques, "Text1"), "ALARCÓN VEGA JULIETA");
    EXPECT_EQ(texto(cheques, "Text2"), "24300101-3");
    EXPECT_EQ(texto(cheques, "Text12"), "16200201-5");
    EXPECT_FALSE(control<QLineEdit>(cheques, "Text2")->isEnabled() && !control<QLineEdit>(cheques, "Text2")->isReadOnly())
        << "the student's boxes are locked";
    EXPECT_EQ(uno("SELECT COUNT(*) FROM matriculas WHERE ci_alu = '24300101-3'"), "0");
}

}  // namespace
}  // namespace kalmeo::students

namespace kalmeo::students {
namespace {

TEST_F(Matricula, DesdeElProcesoElPostulanteLlegaElegidoYLaVentanaSeCierraAlMatricular)
{
    comunesDemo();
    // The context must be set before the window opens, because the applicant is taken from it on
    // opening: the name is there and the search box is locked without any typing.
    contextoProceso().run_actual = QStringLiteral("24300101-3");
    contextoProceso().proceso = 1;
    QWidget* w = abreMatricula();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texto(w, "Txt_nom_alu_mat"), "ALARCÓN VEGA JULIETA");
    EXPECT_FALSE(control(w, "Txt_nom_alu_mat")->isEnabled());
    elige(w, "cmb_tipo_pago", QStringLiteral("Contado"));
    EXPECT_TRUE(control(w, "cmb_contado_con")->isVisible());
    elige(w, "cmb_contado_con", QStringLiteral("Cheques"));
    dialogs->expectMessageExact(QStringLiteral("El proceso de matricula fue realizado exitosamente"));
    pulsa(w, "Btn_Ace_Mat");
    dialogs->verify();
    // In this mode the window closes itself after enrolling instead of going back to the search,
    // so w must not be used from here on.
    EXPECT_EQ(ventana("Form_proc_Cursos"), nullptr);
    // Contado paid with Cheques sets ind_cont and ind_cont_cheq and leaves ind_cont_tran at 0,
    // hence 110.
    EXPECT_EQ(uno("SELECT CONCAT(ind_cont, ind_cont_cheq, ind_cont_tran) FROM matriculas WHERE ci_alu = '24300101-3'"),
              "110");
}

}  // namespace
}  // namespace kalmeo::students

namespace kalmeo::students {
namespace {

// "150.000" typed in the campus window is a hundred and fifty thousand pesos on a workstation with
// Chilean separators, never a hundred and fifty.
TEST_F(Matricula, LaVarianteLeeLosMontosTecleadosConLosSeparadoresDeLaEstacion)
{
    comunesDemo();
    QWidget* w = abreMatricula("Form_proc_Cursos_tol");  // on the demo campus, whose fee values are there
    control<QComboBox>(w, "cmb_AnhoPos")->setCurrentText(QStringLiteral("2027"));
    teclea(w, "Txt_nom_alu_mat", QStringLiteral("ALAR"));
    eligeLinea(w, 0);
    elige(w, "cmb_tipo_pago", QStringLiteral("Debito"));
    elige(w, "cmb_tp_mensualidad", QStringLiteral("Transferencia"));
    elige(w, "cmb_tp_incorporacion", QStringLiteral("Transferencia"));
    // Types into the edit line of an editable list with key events. setCurrentText would set the
    // text without them, and this test is about what the window makes of typed input. Old text is
    // selected and deleted first so that the new one does not join it.
    const auto tecleaEnLista = [&](const char* lista, const QString& texto) {
        QLineEdit* caja = control<QComboBox>(w, lista)->lineEdit();
        caja->setFocus(Qt::TabFocusReason);
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, texto);
        procesa();
    };

    // A fraction of a peso is refused, naming the box, and nothing is written.
    tecleaEnLista("cbx_cuota_incorporacion", QStringLiteral("150.000"));
    // The dot groups thousands and the comma starts the decimals, so this reads as 100000.5, which
    // is not a whole number of pesos.
    tecleaEnLista("cb_valor_mat", QStringLiteral("100.000,5"));
    dialogs->expectMessageExact(QStringLiteral("El monto de «Valor mat.» no es válido: \"100.000,5\" tiene una "
                                               "fracción de peso; los montos en pesos son enteros, sin decimales."));
    pulsa(w, "Btn_Ace_Mat");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM matriculas WHERE ci_alu = '24300101-3'"), "0");

    // Just the refused box is typed again. The 150.000 entered before the refusal has to survive
    // it, because the rows below expect 150000.
    tecleaEnLista("cb_valor_mat", QStringLiteral("100.000"));
    dialogs->expectMessageExact(QStringLiteral("El proceso de matricula fue realizado exitosamente"));
    pulsa(w, "Btn_Ace_Mat");
    dialogs->verify();
    // DISTINCT folds equal rows into one, so a single pair means that no other amounts were
    // written for this concept. Had the dot been read as a decimal point, the pair would be
    // 150/150.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT CONCAT(monto_total, '/', monto_tot_cuota)) FROM fnza_detalle_mensualidad "
                  "WHERE run_alu = '24300101-3' AND agno = 2027 AND concepto = 'inco'"),
              "150000/150000");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT monto_total) FROM fnza_detalle_mensualidad "
                  "WHERE run_alu = '24300101-3' AND agno = 2027 AND concepto = 'ct00'"),
              "100000");
    EXPECT_EQ(uno("SELECT valor FROM fnza_valor_matricula WHERE ci_alu = '24300101-3' AND agno = 2027"), "100000");
}

}  // namespace
}  // namespace kalmeo::students
