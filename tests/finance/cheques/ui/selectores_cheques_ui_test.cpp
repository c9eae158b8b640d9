// The cheque reports' pickers as widgets, in a small host that places them as the windows do: the
// pairs' searches after the pause and their picks, a no-match keeping the list shown, the course
// cascade with the clock in 2026, "Letra" per window, the bank box, the year boxes and the report
// year, and a paste longer than its box refused naming the field.

#include "finance/cheques/ui/selectores_cheques_ui.h"

#include "common/ui/anchos.h"
#include "common/ui/selector_curso_ui.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "testkit/capturas.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/textos_combo.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Bound as a parameter in the fixture's insert, so its apostrophe needs no escaping in the SQL
// text, and compared again where the holder is picked.
const QString kTitularLargoUi = QStringLiteral("O'HIGGINS RIQUELME BERNAR");  // 25 characters

// The frames of a cheque window, with the pickers placed in them.
class AnfitrionSelectores : public QWidget {
public:
    // Places whatever the profile offers. A widget the profile leaves out is a null pointer, so
    // each optional one is tested before it goes into a row.
    explicit AnfitrionSelectores(const PerfilSelectoresCheques& perfil)
    {
        // Built before any frame, because the rows below place the widgets it has already created.
        s = new SelectoresChequesUi(perfil, this);
        auto* fila = new QHBoxLayout(this);
        // Makes a titled frame in the row and returns its form layout, which belongs to the frame.
        // Top alignment keeps a frame with few rows from stretching to the height of the tallest.
        const auto marco = [&](const QString& titulo) {
            auto* g = new QGroupBox(titulo, this);
            fila->addWidget(g, 0, Qt::AlignTop);
            return new QFormLayout(g);
        };
        QFormLayout* alumno = marco(QStringLiteral("Alumno"));
        if (s->cb_fec_alu)
            alumno->addRow(QStringLiteral("Año"), s->cb_fec_alu);
        alumno->addRow(QStringLiteral("Nombres"), s->txt_Alumno);
        alumno->addRow(QStringLiteral("RUT"), s->txt_Rut);
        // The name box alone decides for the whole guardian frame: its year and RUN boxes are used
        // without a test of their own, so a profile must offer the three together.
        if (s->txt_Apoderados) {
            QFormLayout* apo = marco(QStringLiteral("Apoderado"));
            apo->addRow(QStringLiteral("Año"), s->cb_fec_apo);
            apo->addRow(QStringLiteral("Nombres"), s->txt_Apoderados);
            apo->addRow(QStringLiteral("RUT"), s->txt_RutApo);
        }
        QFormLayout* banco = marco(QStringLiteral("Banco"));
        if (s->cb_fec_ban)
            banco->addRow(QStringLiteral("Año"), s->cb_fec_ban);
        banco->addRow(QStringLiteral("Titular"), s->txt_Titular);
        // Null under the report's profile, which looks a holder up by name alone.
        if (s->txt_RutTitular)
            banco->addRow(QStringLiteral("RUT"), s->txt_RutTitular);
        banco->addRow(QStringLiteral("Banco"), s->cb_banco);
        QFormLayout* curso = marco(QStringLiteral("Selección por Curso"));
        curso->addRow(s->curso);
        if (s->cb_fec_tod)
            marco(QStringLiteral("Todos"))->addRow(QStringLiteral("Año"), s->cb_fec_tod);
        resize(1100, 420);
    }
    // The tests reach the widgets through this plain pointer, so it must not be used once the host
    // window is gone.
    SelectoresChequesUi* s;
};

// What a user's pick of a list entry does.
void eligeEnCombo(QComboBox* c, int indice)
{
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // it is emitted by hand. That also makes a repeated pick of the current entry count, as when
    // grade index 0 is chosen again in the cascade test.
    c->setCurrentIndex(indice);
    emit c->activated(indice);
}

// Returns void because ASSERT_NE needs it. A missing row ends this helper but not the test that
// called it, which goes on to its own checks.
void dobleClic(QListWidget* l, int fila)
{
    QListWidgetItem* item = l->item(fila);
    ASSERT_NE(item, nullptr);
    // The item's rectangle is relative to the viewport, so a row outside the visible part must be
    // scrolled in first or the click would miss it.
    l->scrollToItem(item);
    const QPoint centro = l->visualItemRect(item).center();
    // The mouse events go to the viewport, the child widget that receives them in an item view. A
    // plain click comes first, so the list also sees the selection that precedes a double click.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centro);
}

// Unlike the double click it does not scroll, so the row must already be in view.
void clic(QListWidget* l, int fila)
{
    QListWidgetItem* item = l->item(fila);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
}

// Keeps order and repeated texts, so a comparison with it also checks that two namesakes are
// listed as two entries.
QStringList textosLista(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Types into the box and lets the pause run out.
void teclea(QLineEdit* caja, const QString& texto)
{
    // The keys add to what the box already holds: "Z" typed after "PEREZ" searches for "PEREZZ".
    // Clear the box first when a fresh text is meant.
    QTest::keyClicks(caja, texto);
    // The wait runs the event loop, so the search and any message it raises happen inside this
    // call. Statement counters, forced failures and expected messages must be set up before it.
    QTest::qWait(400);
}

// The flow's students (two namesakes with cheques, one without), holders (two of one name, the long
// one with an apostrophe), three banks, and the courses of 2026: pre-school 1º with course A and a
// 2º without placements, basic 1º with A and B. The report's ledger: Anita paid March 2026 by
// cheque, Ana March 2025.
class SelectoresChequesUiTest : public ::testing::Test {
protected:
    // The members declared below are built before this body runs, so the database is ready here.
    // The rows go in before any window opens and fills its boxes from them.
    SelectoresChequesUiTest()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('016', 'BCI'), "
                   "('037', 'SANTANDER')");
        // The first two share their whole name, so only the RUN tells which one a pick took. JUANA
        // also answers to "PEREZ" but has no cheque, so a search that returned her would show
        // three entries instead of two.
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('11111111-1', 'PEREZ', 'SOTO', 'JUAN'), ('22222222-2', 'PEREZ', 'SOTO', 'JUAN'), "
                   "('33333333-3', 'PEREZ', 'SOTO', 'JUANA'), ('55555555-5', 'ROJAS', 'DIAZ', 'ANITA'), "
                   "('44444444-4', 'ROJAS', 'DIAZ', 'ANA')");
        // Cheques 1 and 2 have holders of the same name with different RUTs: two entries where the
        // RUT counts, one where only the name does.
        cn.execute(QStringLiteral(
                       "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, "
                       "chq_fecha, monto_chq, run_titular, nom_titular, estado_chq) VALUES "
                       "(1, '10000000-1', '016', '1', 'A', '1', '2026-03-05', 1000, '8000001-1', 'MARIA SOTO', 'cart'), "
                       "(2, '10000000-1', '016', '1', 'A', '2', '2026-04-05', 1000, '8000002-2', 'MARIA SOTO', 'cart'), "
                       "(3, '10000000-1', '016', '1', 'A', '3', '2026-05-05', 1000, '9000005-5', ?, 'cart')"),
                   {kTitularLargoUi});
        // Ties a cheque to a student. Student 33333333-3 has no row here, which is why typing "3"
        // in the RUN box must offer nothing.
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu) VALUES "
                   "(1, 1, '10000000-1', '11111111-1'), (2, 2, '10000000-1', '22222222-2')");
        // This and the next three inserts form two chains. Charge 1, detail 1 and movement 1 lead
        // to ANITA in 2026; charge 2, detail 2 and movement 2 lead to ANA in 2025. "ROJAS"
        // therefore finds a different student in each year.
        cn.execute("INSERT INTO fnza_mensualidad (folio_mens, run_apo, mes, agno) VALUES (1, '10000000-1', 3, 2026), "
                   "(2, '10000000-1', 3, 2025)");
        cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, concepto, mes, agno) VALUES "
                   "(1, 1, '55555555-5', 'ct01', 3, 2026), (2, 2, '44444444-4', 'ct01', 3, 2025)");
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, monto_pago, tipo_pago) VALUES "
                   "(1, 1, 1000, 'chqe'), (2, 2, 1000, 'chqe')");
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (1, 1, 1), (2, 2, 2)");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES "
                   "('010', 'Educación Parvularia', 1, 'K'), ('110', 'Enseñanza Básica', 2, 'EB')");
        // Grade 2 of '010' has an enrolment but no row in alu_x_cur below, so the cascade offers
        // the grade and finds no letter for it.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra) VALUES "
                   "('11111111-1', 2026, '010', 1), ('22222222-2', 2026, '010', 2), ('33333333-3', 2026, '110', 1), "
                   "('55555555-5', 2026, '110', 1)");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur) VALUES "
                   "('11111111-1', 2026, '010', 1, 'A'), ('33333333-3', 2026, '110', 1, 'B'), "
                   "('55555555-5', 2026, '110', 1, 'A')");
    }

    // A window of the profile, opened with the clock in 2026 and its fields cleared.
    std::unique_ptr<AnfitrionSelectores> abre(const PerfilSelectoresCheques& perfil)
    {
        // The caller owns the window. It is shown at once because isVisible() on a list is false
        // while its window is hidden, whatever the list's own state.
        auto v = std::make_unique<AnfitrionSelectores>(perfil);
        v->show();
        // The year is passed in, so the year lists and the default year do not depend on the day
        // the test runs.
        v->s->Carga(2026);
        // Comes after the load, so each test starts from cleared fields and the defaults it checks
        // are those that outlive the clearing.
        v->s->Limpia();
        QCoreApplication::processEvents();
        return v;
    }

    // Declared first because the session is built from it; members are destroyed in reverse order,
    // so the database also outlives the session.
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogos;
};

// Follows one pair of boxes through search, pick, failure, no match and search by RUN. The same
// window serves throughout, so each stage calls Limpia() or clears a box to get rid of the text
// before it.
TEST_F(SelectoresChequesUiTest, AStudentPairSearchesOnceAfterThePauseAndAPickFillsBothBoxes)
{
    auto v = abre(PerfilSelectoresFlujo());
    SelectoresChequesUi& s = *v->s;
    QSignalSpy cambios(&s, &SelectoresChequesUi::seleccionCambiada);

    int busquedas = 0;
    {
        // The counter lives only in this block, so the count is copied out before the block ends
        // and the later steps do not add to it.
        test::CuentaSentencias cuenta;
        teclea(s.txt_Alumno, QStringLiteral("PEREZ"));
        busquedas = cuenta.cuantas();
    }
    EXPECT_EQ(busquedas, 1) << "five keystrokes, one query";
    ASSERT_TRUE(s.lst_Alumnos->isVisible());
    // Namesakes are listed apart; picking the second fills its own RUN.
    EXPECT_EQ(textosLista(s.lst_Alumnos), (QStringList{"PEREZ SOTO JUAN", "PEREZ SOTO JUAN"}));
    test::GuardaCaptura(*v, "selectores_flujo_lista");
    dobleClic(s.lst_Alumnos, 1);
    EXPECT_EQ(s.txt_Alumno->text(), QStringLiteral("PEREZ SOTO JUAN"));
    EXPECT_EQ(s.txt_Rut->text(), QStringLiteral("22222222-2"));
    EXPECT_FALSE(s.lst_Alumnos->isVisible());
    // The spy was set before the typing, so one signal in all means that the search emits none and
    // that filling two boxes still counts as one change.
    EXPECT_EQ(cambios.count(), 1);

    // Picked: typing in either box searches nothing.
    {
        test::CuentaSentencias cuenta;
        teclea(s.txt_Alumno, QStringLiteral("X"));
        teclea(s.txt_Rut, QStringLiteral("9"));
        EXPECT_EQ(cuenta.cuantas(), 0);
    }
    EXPECT_FALSE(s.lst_Alumnos->isVisible());
    EXPECT_FALSE(s.lst_RutAlumno->isVisible());

    // A keystroke that leaves no match empties the list and leaves it on screen.
    s.Limpia();
    teclea(s.txt_Alumno, QStringLiteral("PEREZ"));
    ASSERT_EQ(s.lst_Alumnos->count(), 2);
    {
        // A failing search is told as the program tells an error, and the list stays as it was.
        test::FallaSentencia falla(db.connection(), 1, [](const QString& sql) { return sql.contains("postulantes"); });
        // Expected before the key is typed, since the search fails within teclea. The refused text
        // stays in the box, so the "Q" below searches for "PEREZZQ".
        dialogos.expectMessage(QStringLiteral("Disk full"));
        teclea(s.txt_Alumno, QStringLiteral("Z"));
        dialogos.verify();
    }
    EXPECT_TRUE(s.lst_Alumnos->isVisible());
    EXPECT_EQ(s.lst_Alumnos->count(), 2);
    teclea(s.txt_Alumno, QStringLiteral("Q"));
    EXPECT_TRUE(s.lst_Alumnos->isVisible());
    // Zero entries in a visible list mark a search that ran and found nothing; after the failed
    // one the two old entries were still there.
    EXPECT_EQ(s.lst_Alumnos->count(), 0);

    // By RUN: the pick writes the name; a RUN without cheques is not offered.
    s.Limpia();
    EXPECT_FALSE(s.lst_Alumnos->isVisible());
    EXPECT_TRUE(s.txt_Alumno->text().isEmpty());
    teclea(s.txt_Rut, QStringLiteral("3"));
    EXPECT_FALSE(s.lst_RutAlumno->isVisible());
    // Without this the next keys would follow the "3" and search for "31111".
    s.txt_Rut->clear();
    teclea(s.txt_Rut, QStringLiteral("1111"));
    ASSERT_EQ(textosLista(s.lst_RutAlumno), QStringList{"11111111-1"});
    dobleClic(s.lst_RutAlumno, 0);
    EXPECT_EQ(s.txt_Alumno->text(), QStringLiteral("PEREZ SOTO JUAN"));
    EXPECT_FALSE(s.lst_RutAlumno->isVisible());
}

// The same seeded holders under both profiles: the flow lists one entry per RUT and fills the RUT
// box, the report lists names once and has no RUT box to fill.
TEST_F(SelectoresChequesUiTest, BothPickAHolderByDoubleClickTheFlowWithItsRutAndTheReportNameOnly)
{
    {
        auto v = abre(PerfilSelectoresFlujo());
        SelectoresChequesUi& s = *v->s;
        teclea(s.txt_Titular, QStringLiteral("MARIA"));
        ASSERT_EQ(textosLista(s.lst_Titular), (QStringList{"MARIA SOTO", "MARIA SOTO"}));
        clic(s.lst_Titular, 1);  // a click only selects, as in every name look-up
        EXPECT_EQ(s.txt_Titular->text(), QStringLiteral("MARIA"));
        EXPECT_TRUE(s.lst_Titular->isVisible());
        dobleClic(s.lst_Titular, 1);
        EXPECT_EQ(s.txt_Titular->text(), QStringLiteral("MARIA SOTO"));
        EXPECT_EQ(s.txt_RutTitular->text(), QStringLiteral("8000002-2"));
        EXPECT_FALSE(s.lst_Titular->isVisible());

        // The long holder, apostrophe and all, by its RUT.
        s.Limpia();
        teclea(s.txt_RutTitular, QStringLiteral("9000005"));
        ASSERT_EQ(textosLista(s.lst_RutTitular), QStringList{"9000005-5"});
        dobleClic(s.lst_RutTitular, 0);
        EXPECT_EQ(s.txt_Titular->text(), kTitularLargoUi);
        EXPECT_FALSE(s.lst_RutTitular->isVisible());
    }
    auto v = abre(PerfilSelectoresInforme());
    SelectoresChequesUi& s = *v->s;
    EXPECT_EQ(s.txt_RutTitular, nullptr);
    EXPECT_EQ(s.lst_RutTitular, nullptr);
    teclea(s.txt_Titular, QStringLiteral("MARIA"));
    // Two holders are called MARIA SOTO, yet one entry is expected, because without a RUT two
    // equal names could not be told apart.
    ASSERT_EQ(textosLista(s.lst_Titular), QStringList{"MARIA SOTO"});
    clic(s.lst_Titular, 0);  // a single click picks nothing here
    EXPECT_TRUE(s.lst_Titular->isVisible());
    EXPECT_EQ(s.txt_Titular->text(), QStringLiteral("MARIA"));
    dobleClic(s.lst_Titular, 0);
    EXPECT_EQ(s.txt_Titular->text(), QStringLiteral("MARIA SOTO"));
    // Writing the picked name changes the box, which could start a search of its own; the wait
    // gives a late one time to show the list again.
    QTest::qWait(400);
    EXPECT_FALSE(s.lst_Titular->isVisible()) << "the copy of the pick does not bring the list back";
    // No partner: the name box searches on every change.
    teclea(s.txt_Titular, QStringLiteral("X"));
    // The list was already hidden by the pick, so here a search for "MARIA SOTOX" must leave it
    // hidden, whereas a list on screen stays on screen.
    EXPECT_TRUE(s.lst_Titular->isHidden()) << "no match keeps the list as it was";
    s.txt_Titular->clear();
    teclea(s.txt_Titular, QStringLiteral("O'H"));
    EXPECT_EQ(textosLista(s.lst_Titular), QStringList{kTitularLargoUi});
}

// Walks year, teaching type, grade and letter, each pick reloading or disabling the boxes after
// it. The flow hides "Letra" and starts it ticked; the report shows it and starts it unticked.
TEST_F(SelectoresChequesUiTest, TheCourseCascadeWithTheClockIn2026AndLetraPerWindow)
{
    {
        auto v = abre(PerfilSelectoresFlujo());
        common::SelectorCursoUi& c = *v->s->curso;
        const QStringList agnos = test::TextosCombo(c.IC_Agno);
        // From 2005 to the year after the clock's: 2027 - 2005 + 1 = 23.
        ASSERT_EQ(agnos.size(), 23);
        EXPECT_EQ(agnos.first(), QStringLiteral("2005"));
        EXPECT_EQ(agnos.last(), QStringLiteral("2027"));
        EXPECT_EQ(c.IC_Agno->currentText(), QStringLiteral("2026"));
        EXPECT_EQ(c.IC_Ensenanza->currentText(), QStringLiteral("Educación Parvularia"));
        EXPECT_EQ(c.IC_Nivel->currentText(), QStringLiteral("1"));
        // "Letra" hidden and ticked: a letter from the opening on.
        EXPECT_TRUE(c.Check_Letra->isHidden());
        EXPECT_TRUE(c.Check_Letra->isChecked());
        EXPECT_TRUE(c.IC_Letra->isEnabled());
        EXPECT_EQ(c.IC_Letra->currentText(), QStringLiteral("A"));

        eligeEnCombo(c.IC_Nivel, 1);  // 2º without placements: off for good
        EXPECT_FALSE(c.Check_Letra->isChecked());
        EXPECT_FALSE(c.IC_Letra->isEnabled());
        eligeEnCombo(c.IC_Ensenanza, 1);
        EXPECT_EQ(c.IC_Nivel->currentText(), QStringLiteral("1"));
        // Index 0 is already current, so only the activated signal reports this pick. Basic grade
        // 1 does have letters A and B, yet the tick lost at the empty grade must not come back.
        eligeEnCombo(c.IC_Nivel, 0);
        EXPECT_FALSE(c.Check_Letra->isChecked());
        EXPECT_FALSE(c.IC_Letra->isEnabled());

        // The list starts at 2005, so index 22 is 2005 + 22 = 2027.
        eligeEnCombo(c.IC_Agno, 22);  // 2027: no enrolments
        EXPECT_FALSE(c.IC_Ensenanza->isEnabled());
        EXPECT_FALSE(c.IC_Nivel->isEnabled());
        EXPECT_FALSE(c.IC_Letra->isEnabled());
    }
    auto v = abre(PerfilSelectoresInforme());
    common::SelectorCursoUi& c = *v->s->curso;
    EXPECT_EQ(test::TextosCombo(c.IC_Agno).size(), 23);
    EXPECT_FALSE(c.Check_Letra->isHidden());
    EXPECT_FALSE(c.Check_Letra->isChecked());
    EXPECT_FALSE(c.IC_Letra->isEnabled());
    // The letters are loaded by the tick and not by the opening, so the box is still empty here.
    EXPECT_EQ(c.IC_Letra->count(), 0);

    eligeEnCombo(c.IC_Ensenanza, 1);
    QTest::mouseClick(c.Check_Letra, Qt::LeftButton);
    EXPECT_TRUE(c.Check_Letra->isChecked());
    EXPECT_TRUE(c.IC_Letra->isEnabled());
    EXPECT_EQ(test::TextosCombo(c.IC_Letra), (QStringList{"A", "B"}));

    // Ticking while the grades are disabled leaves it unticked.
    QTest::mouseClick(c.Check_Letra, Qt::LeftButton);
    // The click above took the tick off, so the click after this one is an attempt to tick. 2027
    // has no enrolments, which disables the grades in between.
    eligeEnCombo(c.IC_Agno, 22);
    QTest::mouseClick(c.Check_Letra, Qt::LeftButton);
    EXPECT_FALSE(c.Check_Letra->isChecked());
    EXPECT_FALSE(c.IC_Letra->isEnabled());
    // A year picked in the course box is the report year.
    EXPECT_EQ(v->s->agnoInforme(), QStringLiteral("2027"));
}

// Two values are kept apart here: the text of a frame's year box, which its searches use, and the
// report year, which changes on a pick alone.
TEST_F(SelectoresChequesUiTest, TheReportsYearBoxesNarrowTheirSearchesAndOnlyAPickSetsTheReportYear)
{
    auto v = abre(PerfilSelectoresInforme());
    SelectoresChequesUi& s = *v->s;
    for (QComboBox* c : {s.cb_fec_alu, s.cb_fec_apo, s.cb_fec_ban, s.cb_fec_tod}) {
        const QStringList agnos = test::TextosCombo(c);
        // These boxes stop at the clock's year, 2005 to 2026, one entry fewer than the course box,
        // which goes on to 2027.
        ASSERT_EQ(agnos.size(), 22) << c->objectName().toStdString();
        EXPECT_EQ(agnos.last(), QStringLiteral("2026"));
        EXPECT_EQ(c->currentText(), QStringLiteral("2026"));
    }
    EXPECT_EQ(s.agnoInforme(), QStringLiteral("2026"));
    EXPECT_TRUE(s.lbl_agno->isHidden());

    teclea(s.txt_Alumno, QStringLiteral("ROJAS"));
    EXPECT_EQ(textosLista(s.lst_Alumnos), QStringList{"ROJAS DIAZ ANITA"});
    s.Limpia();
    // The helper emits activated, so this counts as a user's pick and moves the report year as
    // well as the search.
    eligeEnCombo(s.cb_fec_alu, s.cb_fec_alu->findText(QStringLiteral("2025")));
    EXPECT_EQ(s.agnoInforme(), QStringLiteral("2025"));
    teclea(s.txt_Alumno, QStringLiteral("ROJAS"));
    EXPECT_EQ(textosLista(s.lst_Alumnos), QStringList{"ROJAS DIAZ ANA"});

    // A typed year narrows the frame's searches but leaves the report year; the clearing keeps both.
    s.Limpia();
    // Emptied first so that the keys below make "2026" and are not added to "2025". No entry is
    // picked, so the report year must not move.
    s.cb_fec_alu->setEditText(QString());
    QTest::keyClicks(s.cb_fec_alu, QStringLiteral("2026"));
    EXPECT_EQ(s.agnoInforme(), QStringLiteral("2025"));
    teclea(s.txt_Alumno, QStringLiteral("ROJAS"));
    EXPECT_EQ(textosLista(s.lst_Alumnos), QStringList{"ROJAS DIAZ ANITA"});
    s.Limpia();
    EXPECT_EQ(s.cb_fec_alu->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(s.agnoInforme(), QStringLiteral("2025"));
}

TEST_F(SelectoresChequesUiTest, TheBankBoxPerWindow)
{
    {
        auto v = abre(PerfilSelectoresFlujo());
        QComboBox* b = v->s->cb_banco;
        EXPECT_TRUE(b->isEditable());
        EXPECT_EQ(test::TextosCombo(b), (QStringList{"BANCO DE CHILE", "BCI", "SANTANDER", "TODOS"}));
        EXPECT_TRUE(b->currentText().isEmpty());
        QTest::keyClicks(b, QStringLiteral("todos"));
        v->s->Limpia();
        EXPECT_TRUE(b->currentText().isEmpty());
        EXPECT_EQ(b->count(), 4);
    }
    auto v = abre(PerfilSelectoresInforme());
    QComboBox* b = v->s->cb_banco;
    EXPECT_FALSE(b->isEditable());
    // Qt makes the first entry current when an empty, non-editable combo box is filled, so the
    // choice has to be taken off again for the box to open blank.
    EXPECT_TRUE(b->currentText().isEmpty()) << "filling the list chooses no bank";
    v->s->Limpia();
    EXPECT_EQ(test::TextosCombo(b), (QStringList{"BANCO DE CHILE", "BCI", "SANTANDER", "TODOS"}));
    eligeEnCombo(b, 1);
    // The new bank comes first and moves BCI from index 1 to index 2. A refresh that kept the
    // index would show BANCO DE CHILE, so the choice has to be kept by its text.
    db.connection().execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('000', 'ANTES')");
    v->s->RefrescaBancos();
    EXPECT_EQ(test::TextosCombo(b), (QStringList{"ANTES", "BANCO DE CHILE", "BCI", "SANTANDER", "TODOS"}));
    EXPECT_EQ(b->currentText(), QStringLiteral("BCI"));
}

TEST_F(SelectoresChequesUiTest, APasteLongerThanItsBoxIsRefusedNamingTheFieldAndTheBoxKeepsItsText)
{
    auto v = abre(PerfilSelectoresFlujo());
    SelectoresChequesUi& s = *v->s;
    // The limit is asked of caja and the keys go to texto. They are the same widget except for the
    // bank, where the text belongs to the combo box's inner line edit.
    struct Caso {
        QWidget* caja;
        QLineEdit* texto;
        const char* campo;
        int largo;
    };
    const Caso casos[] = {
        {s.txt_Titular, s.txt_Titular, "Titular", 100},
        {s.txt_RutTitular, s.txt_RutTitular, "RUT del titular", 15},
        {s.txt_Alumno, s.txt_Alumno, "Nombres del alumno", 202},
        {s.txt_Rut, s.txt_Rut, "RUT del alumno", 15},
        {s.cb_banco, s.cb_banco->lineEdit(), "Banco", 60},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(common::LargoCaja(c.caja), c.largo);
        // A text the box holds already, without a search (its pair's other box filled).
        c.texto->setText(QStringLiteral("ab"));
        // The pasted text would fit by itself; it is the sum that goes over, by one character. For
        // "Titular", 2 + 99 = 101 against a limit of 100, so the check has to count what the box
        // already holds.
        QGuiApplication::clipboard()->setText(QString(c.largo - 1, QLatin1Char('Z')));
        dialogos.expectMessage(QStringLiteral("\"%1\" admite hasta %2 caracteres").arg(QString::fromUtf8(c.campo)).arg(c.largo));
        c.texto->setFocus();
        // Puts the cursor at the end with nothing selected. Had "ab" been selected, the paste
        // would replace it and fit.
        c.texto->end(false);
        // Sent as the key combination, so the paste takes the same path as a user's and not that
        // of a text set from code.
        QTest::keyClick(c.texto, Qt::Key_V, Qt::ControlModifier);
        dialogos.verify();
        EXPECT_EQ(c.texto->text(), QStringLiteral("ab"));
        c.texto->clear();
    }
    QTest::qWait(400);  // whatever the clearing searched for finds nothing
}

}  // namespace
