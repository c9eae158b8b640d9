/*
 * Checks the helpers that fill grids, combo boxes and lists from queries, and those that search
 * them, warn about a text box or let a line be chosen. FilasGrilla, ValoresColumna and
 * ItemsConCodigo run the query and return plain values, which LlenaGrilla, LlenaCombo, LlenaLista
 * and LlenaComboCodigos then put in the widget. LlenaGrillaRecordset instead takes a whole record
 * set, with options for appending, numbering, thousands and layout. Several tests fill the same
 * grid repeatedly, so the order of the fills matters: each one also checks what the earlier ones
 * left behind.
 */
#include "common/ui/listas.h"
#include "platform/ui/grid.h"
#include "platform/values.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/textos_cortados.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::platform::Connection;
using kalmeo::platform::DbError;
using kalmeo::platform::FlexGrid;
using kalmeo::test::ScriptedDialogs;
using kalmeo::test::TestDatabase;

namespace {

// Three applicants are enough for the edge cases: a surname with a quote, a null birth date, and
// surnames whose order differs from that of the keys.
class ListasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu) VALUES "
                  "('1-9', 'Perez', 'Soto', 'Ana', 'F', '2015-01-02'), "
                  "('2-7', 'O''Brien', 'Lagos', 'Luis', 'M', NULL), "
                  "('3-5', 'Alvarez', 'Rojas', 'Eva', 'F', '2014-07-08')");
    }
    TestDatabase db{{"common", "students", "catalogs"}};
    // Declared after db because it refers to db's connection, and members are initialised in the
    // order of their declaration.
    Connection& c = db.connection();
};

TEST_F(ListasTest, LlenaGrillaShowsTheCaptionedFieldsAndKeepsEveryFieldOfEachRow)
{
    FlexGrid g;
    // Fields are separated by semicolons, so the comma inside IFNULL does not split it and six
    // fields result. The condition comes without its WHERE and may carry an ORDER BY; 9-9 matches
    // nobody, so all three rows return.
    const ArregloGrilla filas = FilasGrilla("postulantes",
                                            " ci_alu; ape_pat_alu; nom_alu; sex_alu; fec_nacalu; IFNULL(fec_nacalu, 0)",
                                            "ci_alu <> ? order by ape_pat_alu", {"9-9"}, c);
    LlenaGrilla(g, "R.U.N      ,Apellido,Nombre", filas);
    // Only the three captioned fields become columns; the other three stay reachable through the
    // row's data. The four rows are the heading and three applicants.
    ASSERT_EQ(g.cols(), 3);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(0, 0), "R.U.N      ");
    EXPECT_EQ(g.textMatrix(0, 2), "Nombre");
    EXPECT_GT(g.colWidth(0), g.colWidth(2)) << "a padded caption widens its column";
    EXPECT_EQ(g.textMatrix(1, 0), "3-5");
    EXPECT_EQ(g.textMatrix(2, 1), "O'Brien");
    EXPECT_EQ(g.textMatrix(3, 2), "Ana");

    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[1].size(), 6);
    // ArrGrilla counts rows and fields from 1: row 2 is O'Brien and field 5 is fec_nacalu, which
    // is null for him.
    EXPECT_EQ(ArrGrilla(g, 2, 5), "") << "NULL as empty text";
    EXPECT_EQ(ArrGrilla(g, 2, 6), "0") << "a field holding a comma";
    EXPECT_EQ(ArrGrilla(g, 3, 5), "02/01/2015") << "a date as the workstation writes it";
    EXPECT_EQ(ArrGrilla(g, 3, 4), "F");
    // The rows returned count from 0 and the grid's from 1, under the heading, so filas[2] is grid
    // row 3.
    EXPECT_EQ(filas[2], g.rowData(3).toStringList());

    // A second fill that finds nothing leaves the heading and one empty row, nothing of the first.
    const ArregloGrilla nada = FilasGrilla("postulantes", "ci_alu;ape_pat_alu", "ci_alu = ?", {"0-0"}, c);
    LlenaGrilla(g, "R.U.N,Apellido", nada);
    EXPECT_TRUE(nada.empty());
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.textMatrix(1, 0), "");
    EXPECT_EQ(ArrGrilla(g, 1, 1), "");
    // The empty row carries no data at all, so nothing of the first fill can be read through it.
    EXPECT_FALSE(g.rowData(1).isValid());
}

TEST_F(ListasTest, GridsShowNumbersAndDatesAsTheWorkstationWritesThem)
{
    FlexGrid g;
    LlenaGrilla(g, "RUN,Monto,Nota,Cero,Fecha,Hora,Codigo",
                FilasGrilla("postulantes",
                            "ci_alu;CAST(1.50 AS DECIMAL(5,2));CAST(6.5 AS DECIMAL(3,1));CAST(0 AS DECIMAL(9,2));"
                            "CAST('2024-03-05 10:30:00' AS DATETIME);CAST('2024-03-05' AS DATETIME);'1.50'",
                            "ci_alu = ?", {"1-9"}, c));
    // The stored 1.50 loses its last zero and takes a decimal comma; in the same way 0.00 shows as
    // 0.
    EXPECT_EQ(g.textMatrix(1, 1), "1,5") << "never the server's 1.50, which the program's reader takes for 150";
    EXPECT_EQ(g.textMatrix(1, 2), "6,5");
    EXPECT_EQ(g.textMatrix(1, 3), "0");
    EXPECT_EQ(g.textMatrix(1, 4), "05/03/2024 10:30:00");
    EXPECT_EQ(g.textMatrix(1, 5), "05/03/2024") << "midnight is a date alone";
    EXPECT_EQ(g.textMatrix(1, 6), "1.50") << "a text that looks like a number stays as stored";
    // What the grid shows can be read back as the number that was stored.
    EXPECT_EQ(kalmeo::platform::readNumber(g.textMatrix(1, 1)), 1.5);
}

TEST_F(ListasTest, LlenaGrillaWithoutTablePartOnlySetsTheHeading)
{
    FlexGrid g;
    Connection cerrada;  // any query on it would throw
    // A blank table name gives no rows without touching the connection, which is why a closed one
    // does here.
    EXPECT_TRUE(FilasGrilla("  ", "x;y", "", {}, cerrada).empty());
    LlenaGrilla(g, "A,B,C", {});
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(0, 1), "B");

    EXPECT_THROW(FilasGrilla("no_existe", "x", "", {}, c), DbError);
    // The quote in the surname ends the literal early, and the call answers with
    // std::invalid_argument instead of DbError. Values can be bound to a ? instead, as in the
    // first test.
    EXPECT_THROW(FilasGrilla("postulantes", "ci_alu", "ape_pat_alu = 'O'Brien'", {}, c), std::invalid_argument);
}

// A later set goes under the first one's heading, numbered on, the columns as wide as the first set
// made them; a grid that holds no set yet is filled as without the option.
TEST_F(ListasTest, LlenaGrillaRecordsetAppendsUnderTheFirstSetKeepingItsWidths)
{
    FlexGrid g;
    OpcionesGrillaRecordset anexa;
    anexa.anexar = true;
    // A default record set holds nothing, so the grid still counts as unfilled and the next call
    // writes the heading although anexar is on.
    LlenaGrillaRecordset(g, kalmeo::platform::RecordSet(), anexa);
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu AS run, nom_alu AS nombre FROM postulantes WHERE ci_alu <> '2-7' "
                                    "ORDER BY ci_alu"),
                         anexa);
    ASSERT_EQ(g.rows(), 3);
    // Taken before the longer texts arrive, to compare with at the end.
    const int anchos[3] = {g.colWidth(0), g.colWidth(1), g.colWidth(2)};
    int avances = 0;
    anexa.avance = [&](int, int) { ++avances; };
    // The grid has the number column and two more, so the third field, demas, finds no column and
    // is left out. The longer text must not widen its column.
    LlenaGrillaRecordset(g, c.query("SELECT CONCAT(ci_alu, ' con un texto largo') AS otro, NULL AS vacio, 'x' AS demas "
                                    "FROM postulantes ORDER BY ci_alu"),
                         anexa);
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu FROM postulantes WHERE ci_alu = 'nadie'"), anexa);
    // The heading, two rows of the first set and three of the second; the empty set adds none.
    ASSERT_EQ(g.rows(), 6);
    ASSERT_EQ(g.cols(), 3);
    // One call for each of the three rows appended, none for the empty set.
    EXPECT_EQ(avances, 3);
    EXPECT_EQ(g.textMatrix(0, 1), "RUN");
    EXPECT_EQ(g.textMatrix(2, 0), "2");
    EXPECT_EQ(g.textMatrix(3, 0), "3");
    EXPECT_EQ(g.textMatrix(5, 0), "5");
    EXPECT_EQ(g.textMatrix(4, 1), "2-7 con un texto largo");
    EXPECT_EQ(g.textMatrix(4, 2), "Null");
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(g.colWidth(col), anchos[col]) << col;

    // Without the option the grid starts again.
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu AS run FROM postulantes WHERE ci_alu = '1-9'"));
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.textMatrix(1, 1), "1-9");
}

// A field the query leaves for the grid to number (named in any case) shows each row's number, as
// "Nº" does, whatever the query gave for it; a set appended goes on numbering.
TEST_F(ListasTest, LlenaGrillaRecordsetNumbersTheFieldsItIsToldTo)
{
    FlexGrid g;
    OpcionesGrillaRecordset o;
    o.numeradas = {QStringLiteral("Correlativo")};
    // The null would show as "Null" in an ordinary field; here each row's number takes its place,
    // while otro keeps its 7.
    LlenaGrillaRecordset(g, c.query("SELECT CAST(NULL AS SIGNED) AS correlativo, ci_alu, 7 AS otro FROM postulantes "
                                    "ORDER BY ci_alu DESC"),
                         o);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(0, 1), "CORRELATIVO");
    EXPECT_EQ(g.textMatrix(1, 2), "3-5");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g.textMatrix(r, 1), QString::number(r)) << r;
        EXPECT_EQ(g.textMatrix(r, 3), "7") << r;
    }
    o.anexar = true;
    // The 99 is replaced by 4, the next number after the three rows already there. The last field
    // has another name than the column it falls in, so fields are placed by position.
    LlenaGrillaRecordset(g, c.query("SELECT 99 AS correlativo, ci_alu, 8 FROM postulantes WHERE ci_alu = '1-9'"), o);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(4, 0), "4");
    EXPECT_EQ(g.textMatrix(4, 1), "4");
    EXPECT_EQ(g.textMatrix(4, 3), "8");
}

TEST_F(ListasTest, CombosAndListsAddToWhatTheyHold)
{
    QComboBox combo;
    combo.addItem("previo");
    // The tail of the query is written with its own ORDER BY or WHERE, unlike the condition given
    // to FilasGrilla. The entry already in the combo stays first: one plus two dates makes three.
    LlenaCombo(combo, ValoresColumna("postulantes", "fec_nacalu", "order by ci_alu", {}, c));
    ASSERT_EQ(combo.count(), 3) << "the NULL row adds nothing";
    EXPECT_EQ(combo.itemText(1), "02/01/2015");
    EXPECT_EQ(combo.itemText(2), "08/07/2014");

    QListWidget lista;
    LlenaLista(lista, ValoresColumna("postulantes", "nom_alu", "where sex_alu = ? order by nom_alu", {"F"}, c));
    ASSERT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.item(0)->text(), "Ana");

    QComboBox codigos;
    // Longer than the result on purpose: the three codes must replace all four old entries, or the
    // indexes of the codes and of the combo's entries would not agree.
    QStringList arreglo{"viejo", "viejo2", "viejo3", "viejo4"};
    LlenaComboCodigos(codigos, ItemsConCodigo("postulantes order by nom_alu", "nom_alu", "ci_alu", {}, c), arreglo);
    ASSERT_EQ(codigos.count(), 3);
    EXPECT_EQ(arreglo, (QStringList{"1-9", "3-5", "2-7"}));
    EXPECT_EQ(codigos.itemText(1), "Eva");
    // Each code is kept twice, in the array and as the entry's own data.
    EXPECT_EQ(codigos.itemData(1).toString(), "3-5");

    EXPECT_THROW(ValoresColumna("no_existe", "x", "", {}, c), DbError);
    EXPECT_EQ(combo.count(), 3);
}

TEST(Listas, FindersCompareWithoutLetterCase)
{
    QListWidget lista;
    lista.addItems({"marzo", "Abril", "MAYO"});
    QComboBox combo;
    combo.addItems({"marzo", "Abril", "MAYO"});
    const QStringList arreglo{"marzo", "Abril", "MAYO"};
    struct Case {
        QString texto;
        int indice;
    };
    // An empty text is not found either, so it gives -1 like junio and ExisteEnLista says false.
    for (const Case& k : {Case{"MARZO", 0}, Case{"abril", 1}, Case{"Mayo", 2}, Case{"junio", -1}, Case{"", -1}}) {
        SCOPED_TRACE(k.texto.toStdString());
        EXPECT_EQ(IndiceEnLista(lista, k.texto), k.indice);
        EXPECT_EQ(IndiceEnCombo(combo, k.texto), k.indice);
        EXPECT_EQ(IndiceEnArreglo(arreglo, k.texto), k.indice);
        EXPECT_EQ(ExisteEnLista(lista, k.texto), k.indice >= 0);
    }
}

TEST(Listas, AvisaYSeleccionaEnablesTheBoxAndSelectsItsText)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessageExact("RUT incorrecto");
    QLineEdit caja("12345678-0");
    // The box starts disabled to show that the call itself enables it.
    caja.setEnabled(false);
    AvisaYSelecciona(caja, "RUT incorrecto");
    EXPECT_TRUE(caja.isEnabled());
    EXPECT_EQ(caja.selectedText(), "12345678-0");
    EXPECT_EQ(dialogs.messages().at(0).icon, kalmeo::platform::Icon::None);
}

// A combo box filled once its window shows, beside a list that takes the room left, shows its longest
// entry whole as entries come; once they go, it may be narrower again.
TEST(AnchoDeEntradas, AComboFilledAfterShowingShowsItsLongestEntry)
{
    QWidget ventana;
    auto* fila = new QHBoxLayout(&ventana);
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("combo"));
    fila->addWidget(combo);
    fila->addWidget(new QListWidget, 1);
    // Called while the combo is still empty, so the width has to follow the entries added and
    // removed later.
    AnchoDeEntradas(*combo);
    ventana.resize(250, 100);
    ventana.show();
    QCoreApplication::processEvents();
    const int vacio = combo->width();
    combo->addItems({QStringLiteral("LENGUAJE"), QStringLiteral("HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES")});
    // The new width reaches the layout through posted events, which have to run before anything is
    // measured.
    QCoreApplication::processEvents();
    EXPECT_TRUE(kalmeo::test::TextosCortados(ventana).empty()) << combo->width();
    combo->clear();
    combo->addItem(QStringLiteral("ARTES"));
    QCoreApplication::processEvents();
    EXPECT_EQ(combo->minimumWidth(), combo->sizeHint().width());
    // The width the long entry needed must be gone: at most the empty combo's width plus that of
    // the word ARTES is allowed.
    EXPECT_LE(combo->minimumWidth(), vacio + combo->fontMetrics().horizontalAdvance(QStringLiteral("ARTES")));
}

}  // namespace

// The query's names in capitals with their Spanish letters, "Null" for a null value, the number
// column as wide as its widest number; an empty set leaves two rows and columns; with `estructura`
// an earlier listing's alignments, merges and widths go too, and without it they stay.
TEST_F(ListasTest, LlenaGrillaRecordsetCabecerasNulosYEstructura)
{
    FlexGrid g;
    int avances = 0;
    OpcionesGrillaRecordset o;
    o.avance = [&](int registro, int registros) {
        ++avances;
        // Checked inside the callback: the first argument runs from 1 to 12 and the second is the
        // total from the first call on.
        EXPECT_EQ(registros, 12);
        EXPECT_EQ(registro, avances);
    };
    // Joining three applicants, three applicants and four numbers gives 36 rows, cut to 12 so that
    // the row numbers reach two digits.
    LlenaGrillaRecordset(g, c.query("SELECT 2025 AS `Año`, NULL AS `Señal`, 'x' AS `niño` FROM postulantes a, "
                                    "postulantes b, (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) d "
                                    "LIMIT 12"),
                         o);
    EXPECT_EQ(avances, 12);
    ASSERT_EQ(g.rows(), 13);
    EXPECT_EQ(g.textMatrix(0, 0), "Nº");
    EXPECT_EQ(g.textMatrix(0, 1), "AÑO");
    EXPECT_EQ(g.textMatrix(0, 2), "SEÑAL");
    EXPECT_EQ(g.textMatrix(0, 3), "NIÑO");
    EXPECT_EQ(g.textMatrix(12, 0), "12");
    EXPECT_EQ(g.textMatrix(3, 2), "Null");
    const QFontMetrics m(g.font());
    // Column widths are in twips, so they are converted at the grid's own resolution before being
    // compared with pixels.
    EXPECT_GE(FlexGrid::twipsToPixels(g.colWidth(0), g.logicalDpiX()), m.horizontalAdvance("12"));

    g.setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    g.setMergeCol(1, true);
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu FROM postulantes WHERE ci_alu = 'nadie'"));
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    // An empty set writes no heading, not even the field's name.
    EXPECT_EQ(g.textMatrix(0, 1), "");
    EXPECT_TRUE(g.mergeCol(1)) << "a plain grid keeps its layout";
    EXPECT_EQ(g.colAlignment(1), Qt::AlignRight | Qt::AlignVCenter);

    OpcionesGrillaRecordset estructura;
    estructura.estructura = true;
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu FROM postulantes WHERE ci_alu = 'nadie'"), estructura);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    // The merge and the alignment set above survived the plain fill, so it is estructura that
    // clears them here.
    EXPECT_FALSE(g.mergeCol(1));
    EXPECT_EQ(g.colAlignment(1), Qt::AlignLeft | Qt::AlignVCenter);
}

// Amounts with thousands stand right-aligned as in the desk grids, whichever column they fall in; a
// column that held amounts in the last listing and holds text in this one reads from the left again,
// while a column the window aligned itself keeps its alignment; a set appended keeps them.
TEST_F(ListasTest, LlenaGrillaRecordsetAlineaLosMontosALaDerecha)
{
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    FlexGrid g;
    OpcionesGrillaRecordset o;
    // The option names the field, in any case; the query below calls it monto.
    o.miles = {QStringLiteral("Monto")};
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu, 1234567 AS monto, nom_alu FROM postulantes ORDER BY ci_alu"), o);
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.textMatrix(1, 2), "1.234.567");
    // Column 2, because the row numbers take column 0 and ci_alu column 1.
    EXPECT_EQ(g.colAlignment(2), derecha);
    EXPECT_EQ(g.colAlignment(1), izquierda);
    EXPECT_EQ(g.colAlignment(3), izquierda);

    o.anexar = true;
    // This query gives the amount no name, yet it is written with thousands, as its column in the
    // first set was.
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu, 98000, nom_alu FROM postulantes WHERE ci_alu = '1-9'"), o);
    EXPECT_EQ(g.textMatrix(4, 2), "98.000");
    EXPECT_EQ(g.colAlignment(2), derecha);

    o.anexar = false;
    // A new fill looks for the amount by name again, so the right alignment moves with it and
    // column 2 goes back to the left.
    LlenaGrillaRecordset(g, c.query("SELECT 5000 AS monto, nom_alu AS nombre FROM postulantes"), o);
    EXPECT_EQ(g.colAlignment(1), derecha) << "the amount moved to the first column";
    EXPECT_EQ(g.colAlignment(2), izquierda) << "the names where the amounts were";
    LlenaGrillaRecordset(g, c.query("SELECT nom_alu AS nombre, 5000 AS monto FROM postulantes"), o);
    EXPECT_EQ(g.colAlignment(1), izquierda) << "names where an amount was";
    EXPECT_EQ(g.colAlignment(2), derecha);
    LlenaGrillaRecordset(g, c.query("SELECT 5000 AS monto FROM postulantes WHERE ci_alu = 'nadie'"), o);
    EXPECT_EQ(g.colAlignment(1), izquierda) << "an empty set shows no amount";

    // The empty set left this column aligned left, so the right alignment the next fill finds is
    // not one that a listing gave it.
    g.setColAlignment(1, derecha);  // the window's own choice
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu FROM postulantes"), o);
    EXPECT_EQ(g.colAlignment(1), derecha);
}

// One field gives the numbers and that field; without the number column it has no width after
// every row, the numbers still written; a column is never narrower than its heading; a shorter
// second set leaves nothing of the first beyond its size.
TEST_F(ListasTest, LlenaGrillaRecordsetUnCampoSinNumerosYUnSegundoConjuntoMasCorto)
{
    FlexGrid g;
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu, ape_pat_alu, nom_alu FROM postulantes ORDER BY ci_alu"));
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 4);
    OpcionesGrillaRecordset sinNumeros;
    // The numbers are still written in column 0, which only loses its width, so the other columns
    // keep their positions.
    sinNumeros.numerar = false;
    LlenaGrillaRecordset(g, c.query("SELECT ci_alu AS `Identificación del alumno` FROM postulantes WHERE ci_alu = '1-9'"),
                         sinNumeros);
    ASSERT_EQ(g.rows(), 2);
    ASSERT_EQ(g.cols(), 2);
    EXPECT_EQ(g.textMatrix(1, 0), "1");
    EXPECT_EQ(g.colWidth(0), 0);
    EXPECT_EQ(g.textMatrix(0, 1), "IDENTIFICACIÓN DEL ALUMNO");
    const QFontMetrics m(g.font());
    // The key 1-9 is far shorter than its heading, so the heading decides the width here.
    EXPECT_GE(FlexGrid::twipsToPixels(g.colWidth(1), g.logicalDpiX()),
              m.horizontalAdvance(QStringLiteral("IDENTIFICACIÓN DEL ALUMNO")));
    // Rows added by hand must go as well: one record leaves the heading and one row.
    g.setRows(5);
    LlenaGrillaRecordset(g, c.query("SELECT nom_alu FROM postulantes WHERE ci_alu = '3-5'"));
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 1), "Eva");
}

// Every look-up's list chooses one way: a click selects a line, a double click or Enter chooses it.
TEST(Listas, ALookUpsListChoosesWithADoubleClickOrEnterAndAClickOnlySelects)
{
    QWidget ventana;
    auto* lista = new QListWidget(&ventana);
    lista->addItems({QStringLiteral("ARAYA ROJAS ANA"), QStringLiteral("BRAVO PAZ LUIS")});
    lista->resize(300, 120);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    // The Enter key needs an active window, so the test waits for it before sending anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QStringList elegidos;
    EligeConDobleClic(*lista, [&](QListWidgetItem* i) { elegidos << i->text(); });
    // In the coordinates of the viewport, which is why the mouse events are sent there and the key
    // to the list itself.
    const QPoint segunda = lista->visualItemRect(lista->item(1)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, segunda);
    EXPECT_EQ(lista->currentRow(), 1);
    EXPECT_EQ(elegidos, QStringList()) << "a click chooses nobody";
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, segunda);
    // A double click begins with an ordinary press and release, yet the line is chosen once.
    EXPECT_EQ(elegidos, QStringList({"BRAVO PAZ LUIS"}));
    // Moving the selection from code chooses nothing: the list below gains a single name, the one
    // from Enter.
    lista->setCurrentRow(0);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(elegidos, QStringList({"BRAVO PAZ LUIS", "ARAYA ROJAS ANA"}));
}
