// The report-card frame of FormFechas driven as a user would: search, pick, the period lock, the
// courses of a teaching type and "Generar Informes" to the PDF printer.

#include "academic/courses/demo.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/system_folder.h"
#include "platform/ui/report/report_viewer.h"
#include "reports/ui/form_fechas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::reports {
namespace {

// Each test builds a form over a newly seeded database, drives its widgets and handlers, and
// compares the result with what the widgets, the scripted dialogs and the text of the saved PDF
// show. The form gets its data through two process-wide values, common::loginState() and
// common::ConexionBD, so both are set before a form exists and the connection is released once it
// is gone. Expected dialogs are queued before the action that opens them, and verify() closes each
// test. The demo test at the end stands outside this fixture, so it repeats the set-up by hand
// over the demo data and runs once for each of two campus codes.
class FormFechasTest : public ::testing::Test {
protected:
    FormFechasTest()
    {
        // The login state outlives a single test, so it is put back to its defaults first;
        // otherwise values left by an earlier test in the same process would reach this form.
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        common::ConexionBD = db.shared();
        auto& c = db.connection();
        // semestre counts from 1 while num_per and the list rows count from 0, so '2' here makes
        // the form open on row 1, SEGUNDO SEMESTRE.
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRA001', ''), ('semestre', '2', '')");
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES "
                  "('110', 'ENSEÑANZA BÁSICA', 1), ('310', 'ENSEÑANZA MEDIA', 2)");
        c.execute("INSERT INTO periodos (num_per, des_per) VALUES (0, 'PRIMER SEMESTRE'), (1, 'SEGUNDO SEMESTRE')");
        // Type 310 has a course in 2025 only. With 2026 selected it is therefore the teaching type
        // without courses that the course list test needs.
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES "
                  "(2026, '110', 1, 'A'), (2026, '110', 1, 'B'), (2025, '310', 2, 'A')");
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra) VALUES "
                  "('11111111-1', 2025, '110', 1), ('11111111-1', 2026, '110', 1)");
        // ARBOLEDA gets no row in alu_x_cur, so a search for "AR" must leave him out. The surname
        // that starts with a percent sign is there for the wildcard test.
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('11111111-1', 'ARAYA', 'MUÑOZ', 'SOFÍA'), ('22222222-2', 'ARANDA', 'DÍAZ', 'TOMÁS'), "
                  "('33333333-3', '%ARCE', 'LUNA', 'EVA'), ('44444444-4', 'ARBOLEDA', 'SOTO', 'SIN CURSO')");
        // TOMÁS has two inactive rows in 2026, B from March and A from May. A pick has to show the
        // later one, so changing these dates changes the expected letter.
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, fec_ing_curso, activo_alu) "
                  "VALUES ('11111111-1', 2026, '110', 1, 'A', '1111-11-11', '2026-03-01', 'SI'), "
                  "('11111111-1', 2025, '110', 1, 'A', '1111-11-11', '2025-03-01', 'SI'), "
                  "('22222222-2', 2026, '110', 1, 'B', '1111-11-11', '2026-03-01', 'NO'), "
                  "('22222222-2', 2026, '110', 1, 'A', '1111-11-11', '2026-05-01', 'NO'), "
                  "('33333333-3', 2026, '110', 1, 'B', '1111-11-11', '2026-03-01', 'SI')");
        c.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ('9-9', 'JUAN', 'ARAYA', 'PAZ')");
        // The guardian is linked for 2026 alone; the same student picked in 2025 must come up
        // without one.
        c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('11111111-1', '9-9', 2026)");
        c.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                  "('110', 1, '1', 1, 'LENGUAJE', 1)");
        c.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                  "('', '110', 1, 'A', 2026, '1', 1)");
        // The only grade lies in period 0, whereas the form opens on row 1, so the preview test
        // selects row 0 before it generates.
        c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, "
                  "nota) VALUES ('11111111-1', '110', 1, 'A', '1', 1, 0, 1, 2026, '6558')");
    }
    // This body runs before the members are destroyed, so the global connection is let go while db
    // still exists.
    ~FormFechasTest() override { common::ConexionBD.reset(); }

    // Returns a form that is loaded but not shown; tests that check isVisible() must call show()
    // themselves. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    std::unique_ptr<FormFechas> abre()
    {
        auto w = std::make_unique<FormFechas>();
        EXPECT_TRUE(w->CargaNotas());
        return w;
    }
    // Sends one key event per character, so the text changes step by step as it does for a user.
    // The keys add to what the box already holds: clear it first when a new search is meant.
    static void escribe(FormFechas& w, const QString& texto)
    {
        QTest::keyClicks(w.txt_nom_alu, texto);
    }
    // Gives the texts in row order, so comparing the result checks the sorting as well as the
    // content.
    static QStringList entradas(const QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
};

TEST_F(FormFechasTest, SetUpOffersYearsPeriodsAndThePdfPrinter)
{
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), "Informe de notas");
    EXPECT_EQ(w->cmb_agno->currentText(), "2026");
    EXPECT_EQ(w->cmb_agno->itemText(0), "2026");  // newest first
    // ANUAL has no row in periodos; the form adds it after the stored periods.
    EXPECT_EQ(entradas(w->lst_periodos), (QStringList{"PRIMER SEMESTRE", "SEGUNDO SEMESTRE", "ANUAL"}));
    EXPECT_EQ(w->lst_periodos->currentRow(), 1);  // cfg semestre 2
    EXPECT_GT(w->cmb_printers->count(), 0);
    EXPECT_EQ(w->cmb_fuentes->currentText(), "Arial");  // the alias of the installed metric twin
    EXPECT_TRUE(w->opt_indiv_gral[0]->isChecked());
    EXPECT_FALSE(w->chk_todos_notas->isEnabled());
    // The form is not shown in this test, so isVisible() would be false for every widget.
    // isHidden() tells the explicitly hidden ones apart.
    EXPECT_TRUE(w->Opt_destino[1]->isHidden());
    EXPECT_TRUE(w->opt_final_parcial[1]->isHidden());
    dialogs.verify();
}

TEST_F(FormFechasTest, EmptyTablesStopTheSetUp)
{
    db.connection().execute("DELETE FROM periodos");
    db.connection().execute("DELETE FROM cursos");
    dialogs.expectMessageExact(QString::fromUtf8("No es posible continuar, las siguientes tablas\nse encuentran vacías : "
                                                 "\n\n- PERÍODOS\n- CURSOS\n\n\nIngrese la información correspondiente."));
    // Built directly rather than through abre(), which expects the load to succeed.
    FormFechas w;
    EXPECT_FALSE(w.CargaNotas());
    dialogs.verify();
}

TEST_F(FormFechasTest, AnnualPeriodLocksPaperAndFont)
{
    auto w = abre();
    // The other paper is chosen first; without this the later check that ANUAL goes back to paper
    // 0 would pass even if nothing had been reset.
    w->opt_tipopapel[1]->setChecked(true);
    w->lst_periodos->setCurrentRow(2);  // ANUAL
    EXPECT_TRUE(w->opt_tipopapel[0]->isChecked());
    EXPECT_FALSE(w->opt_tipopapel[1]->isEnabled());
    EXPECT_FALSE(w->cmb_fuentes->isEnabled());
    EXPECT_EQ(w->cmb_fuentes->currentText(), "Arial");
    w->lst_periodos->setCurrentRow(0);
    EXPECT_TRUE(w->opt_tipopapel[1]->isEnabled());
    EXPECT_TRUE(w->cmb_fuentes->isEnabled());
    EXPECT_TRUE(w->opt_tipopapel[0]->isChecked());  // freed, not changed
    dialogs.verify();
}

TEST_F(FormFechasTest, SearchPickActiveAndWithdrawn)
{
    auto w = abre();
    // isVisible() is true only when the parents are shown too, so the checks on the list need the
    // window on screen.
    w->show();
    escribe(*w, "ar");  // typed lower case, searched upper case
    EXPECT_EQ(w->txt_nom_alu->text(), "AR");
    // Only students with a course row, each once; "%ARCE" does not start with AR.
    EXPECT_EQ(entradas(w->lst_nom_alu), (QStringList{QString::fromUtf8("ARANDA DÍAZ TOMÁS"),
                                                     QString::fromUtf8("ARAYA MUÑOZ SOFÍA")}));
    EXPECT_TRUE(w->lst_nom_alu->isVisible());

    // Row 1 is ARAYA, after ARANDA in the sorted list. The handler is called directly and works on
    // the current row, so the row has to be set first.
    w->lst_nom_alu->setCurrentRow(1);
    w->lst_nom_alu_DblClick();
    // The list shows surnames first, the box given names first. Filling the box must not reopen
    // the list, which is checked below.
    EXPECT_EQ(w->txt_nom_alu->text(), QString::fromUtf8("SOFÍA ARAYA MUÑOZ"));
    EXPECT_EQ(w->txt_rut_alu->text(), "11111111-1");
    EXPECT_EQ(w->txt_nivel_alu->text() + w->txt_letra_alu->text(), "1A");
    EXPECT_EQ(w->txt_mod_alu->text(), QString::fromUtf8("ENSEÑANZA BÁSICA"));
    EXPECT_EQ(w->txt_apo_alu->text(), "JUAN ARAYA PAZ");
    EXPECT_EQ(w->txt_estado_alu->text(), "ACTIVO");
    EXPECT_FALSE(w->txt_nom_alu->isEnabled());
    EXPECT_TRUE(w->btn_otro_alu->isEnabled());
    EXPECT_FALSE(w->lst_nom_alu->isVisible());

    // "Otro Alumno" keeps the list; a new year picks the same student again.
    QTest::mouseClick(w->btn_otro_alu, Qt::LeftButton);
    EXPECT_EQ(w->txt_rut_alu->text(), "");
    EXPECT_EQ(w->lst_nom_alu->count(), 2);
    w->cmb_agno->setCurrentIndex(w->cmb_agno->findText("2025"));
    w->cmb_agno_Click();
    EXPECT_EQ(w->txt_rut_alu->text(), "11111111-1");
    // The three parts of the name are joined by two spaces, and those two remain when all the
    // parts are empty.
    EXPECT_EQ(w->txt_apo_alu->text(), "  ");  // no guardian in 2025

    // The withdrawn one: the newest row of a student who never changed course.
    QTest::mouseClick(w->btn_otro_alu, Qt::LeftButton);
    // Only the index is set here, without calling cmb_agno_Click(), because this step goes on with
    // a new search instead of picking the previous student again.
    w->cmb_agno->setCurrentIndex(w->cmb_agno->findText("2026"));
    escribe(*w, "ARAN");
    ASSERT_EQ(w->lst_nom_alu->count(), 1);
    w->lst_nom_alu->setCurrentRow(0);
    w->lst_nom_alu_DblClick();
    EXPECT_EQ(w->txt_estado_alu->text(), "RETIRADO");
    // The May row (A) wins over the March row (B).
    EXPECT_EQ(w->txt_letra_alu->text(), "A");

    // Without a year nothing is picked.
    QTest::mouseClick(w->btn_otro_alu, Qt::LeftButton);
    escribe(*w, "ARAN");
    // Empties the text of the year box but leaves its entries. The search above still ran with a
    // year, so it is the pick that has to stop and ask for one.
    w->cmb_agno->setEditText("");
    w->lst_nom_alu->setCurrentRow(0);
    dialogs.expectMessageExact("Ingrese el año a consultar");
    w->lst_nom_alu_DblClick();
    EXPECT_TRUE(w->txt_nom_alu->isEnabled());
    dialogs.verify();
}

TEST_F(FormFechasTest, TypedWildcardsMatchThemselves)
{
    auto w = abre();
    w->show();
    escribe(*w, "%");
    EXPECT_EQ(entradas(w->lst_nom_alu), QStringList{"%ARCE LUNA EVA"});
    w->txt_nom_alu->clear();  // back to empty: hidden and cleared without a query
    EXPECT_EQ(w->lst_nom_alu->count(), 0);
    EXPECT_FALSE(w->lst_nom_alu->isVisible());
    // In a LIKE pattern an unescaped underscore stands for one character, so "_R" would find ARAYA
    // and ARANDA. Taken literally it finds nobody.
    escribe(*w, "_R");
    EXPECT_EQ(w->lst_nom_alu->count(), 0);
    dialogs.verify();
}

TEST_F(FormFechasTest, TeachingTypeFillsTheCoursesOfTheYear)
{
    auto w = abre();
    w->opt_indiv_gral[1]->click();
    // The window is never shown here, so isVisibleTo() asks whether the frame would be visible if
    // its form were.
    EXPECT_TRUE(w->Frame_general->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Frame_individual->isVisibleTo(w.get()));
    w->cmb_mod_notas->setCurrentIndex(0);
    w->cmb_mod_notas_Click();
    EXPECT_EQ(entradas(w->lst_cursosinf), (QStringList{"1 A", "1 B"}));
    EXPECT_TRUE(w->chk_todos_notas->isEnabled());
    w->chk_todos_notas->click();
    EXPECT_EQ(w->lst_cursosinf->selectedItems().size(), 2);
    // A type without courses in the year keeps the list.
    w->cmb_mod_notas->setCurrentIndex(1);
    // Index 1 is type 310, whose only course belongs to 2025; the two courses of type 110 stay
    // listed.
    w->cmb_mod_notas_Click();
    EXPECT_EQ(w->lst_cursosinf->count(), 2);
    // No year: told, and the type box emptied.
    w->cmb_agno->setEditText("");
    dialogs.expectMessageExact("No se ha indicado el año a seleccionar.");
    w->cmb_mod_notas->setCurrentIndex(0);
    w->cmb_mod_notas_Click();
    EXPECT_EQ(w->cmb_mod_notas->currentIndex(), -1);
    dialogs.verify();
}

// With no printer the run shows its cards in the preview, from which they are printed or saved;
// nothing is written anywhere unasked.
TEST_F(FormFechasTest, GenerateFromThePickShowsTheCardsInThePreview)
{
    auto w = abre();
    w->show();
    // The printers offered depend on the machine, so the preview entry is added when it is not
    // there, giving the next call something to select.
    if (w->cmb_printers->findText(academic::kVistaPrevia) < 0)
        w->cmb_printers->addItem(academic::kVistaPrevia);
    w->cmb_printers->setCurrentText(academic::kVistaPrevia);
    w->lst_periodos->setCurrentRow(0);
    escribe(*w, "ARAY");
    w->lst_nom_alu->setCurrentRow(0);
    w->lst_nom_alu_DblClick();
    QTest::mouseClick(w->btn_impri_notas, Qt::LeftButton);
    platform::report::ReportViewer* vista = w->vistaPrevia();
    ASSERT_NE(vista, nullptr);
    EXPECT_TRUE(vista->isVisible());
    EXPECT_EQ(vista->windowTitle(), "Informe de notas");
    EXPECT_EQ(vista->pageCount(), 1);
    // Generating must leave the folder empty; the file appears only after the explicit save
    // further down.
    EXPECT_TRUE(QDir(carpeta.path()).isEmpty());
    // Optional screenshot: set KALMEO_CAPTURAS to an existing folder to get one. The result of
    // save() is ignored, so a wrong path does not fail the test.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        vista->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/boletin_vista_previa.png");

    // "Guardar PDF" of the preview asks where and writes the cards there.
    const QString guardado = carpeta.filePath("Informe de notas.pdf");
    const kalmeo::test::SystemFolder sistema;
    // The order matters: saving first asks for a file, answered with this path, and then shows a
    // message that contains it.
    dialogs.expectFile(guardado);
    dialogs.expectMessage(guardado);
    EXPECT_TRUE(vista->saveAsPdf());
    // The message is the last request recorded, so the file request is the one before it. get_if
    // gives null if another kind of request stands there.
    const auto* pedido = std::get_if<platform::FileRequest>(&dialogs.requests().at(dialogs.requests().size() - 2));
    ASSERT_NE(pedido, nullptr);
    EXPECT_TRUE(pedido->fileName.contains(QStringLiteral("ARAYA"))) << pedido->fileName.toStdString();
    // The suggested name carries the student, "Informe de notas - SOFÍA ARAYA MUÑOZ.pdf", while
    // the file is written under the path the dialog answered.
    EXPECT_EQ(pedido->fileName, QStringLiteral("Informe de notas - ") + w->txt_nom_alu->text().trimmed() + ".pdf");
    QProcess pdftotext;
    // Needs the pdftotext program on the PATH; if it cannot start, the wait below returns false
    // and the test stops. "-layout" keeps the columns of the page and "-" sends the text to
    // standard output.
    pdftotext.start("pdftotext", {"-layout", guardado, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QString::fromUtf8("SOFÍA ARAYA MUÑOZ"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("INFORME FINAL DE NOTAS PRIMER SEMESTRE 2026"));
    // A second run replaces the preview on screen.
    QTest::mouseClick(w->btn_impri_notas, Qt::LeftButton);
    // Objects released with deleteLater() wait for the event loop, which is not running here.
    // Flushing them lets the old viewer go before the children are counted; vista must not be used
    // from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(w->vistaPrevia(), nullptr);
    EXPECT_EQ(w->findChildren<platform::report::ReportViewer*>().size(), 1);
    dialogs.verify();
}

// The demo campus's 1º A, as kalmeo-demo leaves it (its rows, then its averages computed from its
// grades by the program's own procedure), through the frame once its campus code names a layout
// that prints: singly at QRA001 and QRK001, and by course at QRA001 (a card per student). The first
// semester's card prints that semester's grades, the guardian and the averages.
TEST(FormFechasDemo, TheDemoCourseCardsShowInThePreview)
{
    test::TestDatabase db;
    db.loadDemoData();
    // Runs after the demo rows are loaded, since the averages are computed from them.
    academic::CargaDemoAcademica(db.connection());
    test::ScriptedDialogs dialogs;
    auto& s = common::loginState();
    s = common::LoginState{};
    s.AnnoActual = QStringLiteral("2026");
    common::ConexionBD = db.shared();
    // On a failed wait this reports the failure and still returns whatever was read, possibly
    // nothing, so the text checks that follow may fail as well.
    const auto texto = [](const QString& archivo) {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", archivo, "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    };
    for (const char* campus : {"QRA001", "QRK001"}) {
        SCOPED_TRACE(campus);
        // Changed before the form is created, so that its load and its printing both see this
        // campus. It updates an existing row and adds none.
        db.connection().execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {QString::fromLatin1(campus)});
        QTemporaryDir carpeta;
        FormFechas w;
        ASSERT_TRUE(w.CargaNotas());
        w.show();
        if (w.cmb_printers->findText(academic::kVistaPrevia) < 0)
            w.cmb_printers->addItem(academic::kVistaPrevia);
        w.cmb_printers->setCurrentText(academic::kVistaPrevia);
        // What the preview shows, as its "Guardar PDF" writes it.
        const auto vista = [&](const char* nombre) {
            // writePdf() takes the path directly and so needs no scripted dialog, unlike
            // saveAsPdf(). The null check is repeated because EXPECT does not leave the function.
            const QString ruta = carpeta.filePath(QString::fromLatin1(nombre));
            EXPECT_NE(w.vistaPrevia(), nullptr);
            if (w.vistaPrevia())
                w.vistaPrevia()->writePdf(ruta);
            return texto(ruta);
        };
        w.lst_periodos->setCurrentRow(0);
        QTest::keyClicks(w.txt_nom_alu, "ARAY");
        // Other areas' demo rows hold namesakes: the one of 1º A.
        const auto sofia = w.lst_nom_alu->findItems(QString::fromUtf8("SOFÍA BELÉN"), Qt::MatchContains);
        // Must stop the test when it fails: front() on an empty list is undefined, and with two
        // matches the wrong student could be picked.
        ASSERT_EQ(sofia.size(), 1);
        w.lst_nom_alu->setCurrentItem(sofia.front());
        w.lst_nom_alu_DblClick();
        QTest::mouseClick(w.btn_impri_notas, Qt::LeftButton);
        ASSERT_NE(w.vistaPrevia(), nullptr);
        EXPECT_EQ(w.vistaPrevia()->pageCount(), 1);
        const QString uno = vista("uno.pdf");
        EXPECT_TRUE(uno.contains(QString::fromUtf8("ARAYA MUÑOZ"))) << uno.toStdString();
        EXPECT_TRUE(uno.contains(QString::fromUtf8("MATEMÁTICA"))) << uno.toStdString();
        // The exact figures and the run by course are checked for QRA001 alone. QByteArray
        // compares the characters, where two plain char pointers would compare addresses.
        if (QByteArray(campus) != "QRA001")
            continue;
        // Mathematics, first semester: 6,5 6,8 7,0 6,2 6,9 6,7 (the second has 6,4 6,9); her average
        // (40,1 / 6 cut to 6,6 at 60 % and 6,8 at 40 %: 6,68) cut to 6,6, beside the course's.
        static const QRegularExpression matematica(
            QString::fromUtf8(R"(MATEMÁTICA\s+6,5\s+6,8\s+7,0\s+6,2\s+6,9\s+6,7\s+6,6\s+5,3\s*$)"),
            QRegularExpression::MultilineOption);
        // Only white space may stand between the figures and after the last one, so a second
        // semester grade such as 6,4 slipping into the row would break the match.
        EXPECT_TRUE(matematica.match(uno).hasMatch()) << uno.toStdString();
        EXPECT_TRUE(uno.contains(QString::fromUtf8("APODERADO : CLAUDIA ANDREA MUÑOZ TAPIA"))) << uno.toStdString();
        static const QRegularExpression promedioFinal(QStringLiteral(R"(PROMEDIO FINAL DEL PERIODO\s+6,6\s*$)"),
                                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(promedioFinal.match(uno).hasMatch()) << uno.toStdString();
        w.opt_indiv_gral[1]->click();
        w.cmb_mod_notas->setCurrentText(QString::fromUtf8("ENSEÑANZA BÁSICA"));
        w.cmb_mod_notas_Click();
        // An exact match keeps out longer names that merely contain "1 A", such as "11 A".
        const auto cursos = w.lst_cursosinf->findItems("1 A", Qt::MatchExactly);
        ASSERT_EQ(cursos.size(), 1);
        cursos.front()->setSelected(true);
        QTest::mouseClick(w.btn_impri_notas, Qt::LeftButton);
        // A card per active student of the course with a record (other areas' demo adds some).
        const int alumnos = db.connection()
                                    .scalar("SELECT COUNT(DISTINCT a.ci_alu) FROM alu_x_cur a JOIN postulantes p "
                                            "ON p.ci_alu = a.ci_alu WHERE a.agno = 2026 AND a.cod_ens = '110' "
                                            "AND a.num_gra = 1 AND a.let_cur = 'A' AND a.activo_alu = 'SI'")
                                    .toInt();
        // The count is read from the database because the demo data can grow; DISTINCT counts a
        // student with several rows in the course once. The lower bound keeps the comparison below
        // from passing on an almost empty course.
        EXPECT_GE(alumnos, 10);
        ASSERT_NE(w.vistaPrevia(), nullptr);
        EXPECT_EQ(w.vistaPrevia()->pageCount(), alumnos);
        const QString curso = vista("curso.pdf");
        // The heading appears once per card, so together with the page count this shows one card
        // on each page.
        EXPECT_EQ(curso.count("PROFESOR(A) JEFE"), alumnos);
    }
    dialogs.verify();
    // The forms were destroyed at the end of each pass, so nothing uses the connection any more,
    // and db itself goes when the test returns.
    common::ConexionBD.reset();
}

}  // namespace
}  // namespace kalmeo::reports
