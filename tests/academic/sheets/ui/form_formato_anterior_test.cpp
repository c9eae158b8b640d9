/*
 * Tests the format editor on the tables of the earlier preschool generations. An editor is made
 * from a window name and a campus code, which settle its tabs and tables, and `nivel` then loads
 * the items of one level and year into a grid per tab. A click in a grid marks an item on or off;
 * Command1_Click writes the format and deletes the values of the items taken out, both or neither.
 * New items come from a separate dialog, which disables the editor while it is open. The tests
 * compare the grids with counts taken straight from the tables.
 */
#include "academic/sheets/ui/form_formato_evaluacion.h"

#include "evaluaciones_ui_fixture.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// Finds the entry by its window name. The result refers to an element of the list
// AmbitosAnteriores() gives, so that list has to outlive the call. An unknown name throws with the
// name as its text, which then shows in the test's failure.
const AmbitoAnterior& ambitoAnterior(const char* ventana)
{
    for (const AmbitoAnterior& a : AmbitosAnteriores())
        if (a.ventana == QLatin1String(ventana))
            return a;
    throw std::runtime_error(ventana);
}

// The earlier generations' demo (kinder 1º A of 2019, pre-kinder 1º A of 2016) on the demo campus.
class FormFormatoAnteriorTest : public EvaluacionesUiTest {
protected:
    FormFormatoAnteriorTest() : EvaluacionesUiTest(QStringLiteral("ADMIN"), QStringLiteral("#ADM#"), {"preescolar_anteriores", "preescolar/cuentas"})
    {
    }
    // Follows the order of a user's choices: the education, found by its code and not by its shown
    // text, then its handler, then grade and year. The last handler runs once both are set, so the
    // grids load for the complete level.
    static void nivel(Form_FormatoEvaluacion& v, const QString& codEns, const QString& grado, const QString& anno)
    {
        v.IC_CodEns[0]->setCurrentIndex(v.IC_CodEns[0]->findData(codEns));
        v.IC_CodEns_Click(0);
        v.IC_CodEns[1]->setCurrentText(grado);
        v.IC_CodEns[2]->setCurrentText(anno);
        v.IC_CodEns_Click(2);
    }
    qint64 cuenta(const QString& sql) { return db.connection().scalar(sql).toLongLong(); }
    test::ScriptedDialogs dialogos;
};

TEST_F(FormFormatoAnteriorTest, TabsFollowTheCampusAndTheLaunchersRouteByGeneration)
{
    struct Caso {
        const char* campus;
        QStringList pestanas;
    };
    // The same window at two campuses. tabText() returns the label with its "&" mnemonic, so the
    // expected texts carry it as well.
    const Caso casos[] = {
        {"QRB001", {"&Lenguaje Verbal, Nivel Compresivo", "Lenguaje Verbal, &Nivel Expresivo", "&Lectoescritura"}},
        {"QRA001", {"&Lenguaje Verbal", "L&enguaje Artístico", "Inglés"}},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<Form_FormatoEvaluacion> v(NuevoFormatoAnterior(ambitoAnterior("Form_pre_eval_comunicacion"), c.campus));
        QStringList pestanas;
        for (int i = 0; i < v->SSTab1->count(); ++i)
            pestanas << v->SSTab1->tabText(i);
        EXPECT_EQ(pestanas, c.pestanas) << c.campus;
    }
    // With true the campus decides between two sets of editors, here the semester ones and the
    // second generation's; with false the names are of the third.
    EXPECT_EQ(EditoresLanzador(true, "QRK001"),
              (QStringList{"Form_pre_eval_formacion_Semestre", "Form_pre_eval_comunicacion_Semestre",
                           "Form_pre_eval_relacion_Semestre"}));
    EXPECT_EQ(EditoresLanzador(true, "QRA001"),
              (QStringList{"Form_pre_eval_2_formacion", "Form_pre_eval_2_comunicacion", "Form_pre_eval_2_relacion"}));
    EXPECT_EQ(EditoresLanzador(false, "QRA001").front(), "Form_pre_3_desarrollo_personal_social");
}

TEST_F(FormFormatoAnteriorTest, OkNoOkAndThePurgeScopeOfTheLoadedLevel)
{
    platform::Connection& cn = db.connection();
    // Another year and another level of the same item keep their values.
    cn.execute("INSERT INTO pre_eval_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno) VALUES "
               "(50, 2, 'C', '22110101-6', '010', 1, 'B', 2019), (51, 1, 'A', '22110101-6', '010', 1, 'A', 2012), "
               "(52, 1, 'A', '22110102-4', '010', 2, 'A', 2019)");
    // Folio 50 is of the level edited, though of letter B, period 2 and closed, so it must lose NA
    // 2. Folio 51 (year 2012) and folio 52 (grade 2) must keep it. The NA 3 of folio 50 shows that
    // the purge goes by item and not by sheet.
    cn.execute("INSERT INTO pre_eval_item_deta (folio_persoc, t_item, n_item, valor) VALUES "
               "(50, 'NA', 2, 'L'), (51, 'NA', 2, 'L'), (52, 'NA', 2, 'L'), (50, 'NA', 3, 'L')");
    std::unique_ptr<Form_FormatoEvaluacion> v(NuevoFormatoAnterior(ambitoAnterior("Form_pre_eval_formacion"), "QRB001"));
    nivel(*v, "010", "1", "2019");
    platform::FlexGrid* na = v->MSFlexGrid1[0];
    ASSERT_EQ(na->rows(), 4);
    // Column 5 is the state chosen in the grid, which a click changes; column 6 is the state
    // stored, which changes with the save.
    EXPECT_EQ(na->textMatrix(2, 5), "OK");
    v->MSFlexGrid1_Click(0, 2);
    // The lists moved meanwhile: the save is for the level and year the grids show.
    v->IC_CodEns[2]->setCurrentText("2012");
    v->Command1_Click();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_formato_inf_agno WHERE agno = 2019 AND t_item = 'NA' AND n_item = 2"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_formato_inf_agno WHERE agno = 2012 AND cod_ens = '010' AND t_item = 'NA' "
                     "AND n_item = 1"), 1);
    // Every letter, period and state of 2019's level lost the item; 2012 and the other level kept it.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_item_deta WHERE t_item = 'NA' AND n_item = 2"), 2);
    // These are the two rows counted above, so folio 50 lost its NA 2 in spite of its letter,
    // period and state.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_item_deta WHERE folio_persoc IN (51, 52) AND t_item = 'NA'"), 2);
    // Eight rows from the demo and the one added to folio 50: the item next to the purged one is
    // untouched.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_item_deta WHERE t_item = 'NA' AND n_item = 3"), 9);
    EXPECT_EQ(na->textMatrix(2, 6), "NO");
    // Back to OK: the row comes back, shown and stored "OK".
    v->MSFlexGrid1_Click(0, 2);
    v->Command1_Click();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_formato_inf_agno WHERE agno = 2019 AND t_item = 'NA' AND n_item = 2"), 1);
    EXPECT_EQ(na->textMatrix(2, 5), "OK");
    EXPECT_EQ(na->textMatrix(2, 6), "OK");
}

TEST_F(FormFormatoAnteriorTest, AFailedGuardarLeavesThePurgeUndone)
{
    platform::Connection& cn = db.connection();
    // Makes the deletion of the format row fail, while deleting the values would work. Folio 30's
    // value can be relied on to survive only if both deletions share one transaction.
    cn.execute("CREATE TRIGGER falla_formato BEFORE DELETE ON pre_sem_eval_formato_inf_agno FOR EACH ROW "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
    cn.execute("INSERT INTO pre_sem_eval_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno) "
               "VALUES (30, 1, 'A', '22110103-2', '010', 1, 'A', 2019)");
    // Gives the purge something to delete; without this row the count at the end could not tell an
    // undone purge from one that found nothing.
    cn.execute("INSERT INTO pre_sem_eval_item_deta (folio_persoc, t_item, n_item, valor) VALUES (30, 'NI', 1, 'L')");
    std::unique_ptr<Form_FormatoEvaluacion> v(
        NuevoFormatoAnterior(ambitoAnterior("Form_pre_eval_formacion_Semestre"), "QRK001"));
    nivel(*v, "010", "1", "2019");
    v->MSFlexGrid1_Click(1, 1);  // NI 1 off
    // The database's own message reaches the user; the expected text is the one the trigger
    // signals.
    dialogos.expectMessage("disco lleno");
    v->Command1_Click();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_sem_eval_item_deta WHERE folio_persoc = 30"), 1);
    // The stored state still reads "OK" after the failure, in step with the table.
    EXPECT_EQ(v->MSFlexGrid1[1]->textMatrix(1, 6), "OK");
}

TEST_F(FormFormatoAnteriorTest, TheItemDialogOfTheSecondGenerationNumbersPastAnItemAddedMeanwhile)
{
    std::unique_ptr<Form_FormatoEvaluacion> v(NuevoFormatoAnterior(ambitoAnterior("Form_pre_eval_2_relacion"), "QRA001"));
    nivel(*v, "996", "1", "2016");
    // The tab in front when the dialog opens decides the type of the items added. This one has no
    // items yet, so the dialog offers number 1.
    v->SSTab1->setCurrentIndex(3);  // EC
    Form_AgregaItemEvaluacion* d = v->Command2_Click();
    EXPECT_EQ(d->objectName(), "Form_pre_2_eval_Add_Item");
    EXPECT_EQ(d->windowTitle(), "Form1");
    EXPECT_EQ(d->nuevoitem0->text(), "EJE CUANTIFICACION");
    EXPECT_EQ(d->nuevoitem1->text(), "1");
    // Another workstation takes number 1 first; the editor's tab changing does not move the dialog.
    db.connection().execute("INSERT INTO pre_eval_2_item_des (cod_ens, t_item, n_item, descripcion) "
                            "VALUES ('996', 'EC', 1, 'Cuenta hasta diez')");
    v->SSTab1->setCurrentIndex(0);
    d->nuevoitem2->setPlainText("  Compara cantidades  ");
    dialogos.expectMessageExact("Registro a sido agregado a la base de datos");
    d->Command1_Click();
    // The number is settled when saving, not when the dialog opened: 1 is taken by then, so the
    // item goes in as 2. It stays in type EC although the editor is on tab 0, and the blanks
    // around the text are cut.
    EXPECT_EQ(db.connection()
                  .scalar("SELECT descripcion FROM pre_eval_2_item_des WHERE cod_ens = '996' AND t_item = 'EC' "
                          "AND n_item = 2")
                  .toString(),
              "Compara cantidades");
    EXPECT_EQ(d->nuevoitem1->text(), "3");
    d->nuevoitem2->clear();
    // One character over the limit of 150. The paste is refused whole, not cut to fit, so the box
    // stays empty.
    QGuiApplication::clipboard()->setText(QString(151, 'x'));
    dialogos.expectMessage("\"Item\" admite hasta 150 caracteres");
    QTest::keyClick(d->nuevoitem2, Qt::Key_V, Qt::ControlModifier);
    dialogos.verify();
    EXPECT_EQ(d->nuevoitem2->toPlainText(), QString());
    d->close();
    EXPECT_TRUE(v->isEnabled());
    // The heading, the item the other workstation added and the dialog's own: the editor's grid
    // has been read again.
    EXPECT_EQ(v->MSFlexGrid1[3]->rows(), 3);
}

}  // namespace
}  // namespace kalmeo::academic
