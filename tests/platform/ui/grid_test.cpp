#include "platform/ui/grid.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QStyle>
#include <QFontMetrics>

#include "testkit/a_la_vista.h"
#include "testkit/celdas_unidas.h"
#include "testkit/qt_printers.h"
#include "testkit/textos_cortados.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using kalmeo::platform::FlexGrid;

namespace {

TEST(FlexGrid, FormatStringSetsColumnsAlignmentsHeadingsAndRowTexts)
{
    FlexGrid g;
    g.setFormatString("<Nombre|^Curso|>Saldo|Obs");
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.rows(), 2) << "no row part: rows unchanged";
    EXPECT_EQ(g.textMatrix(0, 0), "Nombre");
    EXPECT_EQ(g.textMatrix(0, 2), "Saldo");
    EXPECT_EQ(g.colAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(g.colAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(g.colAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(g.colAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // Fixed row 0 is what Qt shows as the column heading.
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), "Curso");
    EXPECT_EQ(g.model()->rowCount(), 1);

    g.setFixedCols(1);
    g.setFormatString("|^Lun|^Mar;|Sem 1|Sem 2");
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(0, 0), "");
    EXPECT_EQ(g.textMatrix(2, 0), "Sem 2");
    EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), "Sem 2");
    EXPECT_EQ(g.model()->columnCount(), 2);
}

// The cell where the fixed rows meet the fixed columns ("Nº" over the row numbers) is drawn in
// the table's corner, and drawn again when its text changes.
TEST(FlexGrid, TheCornerShowsTheTextOfTheCellOverTheRowHeadings)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.resize(300, 200);
    g.show();
    auto* corner = g.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    const auto pinta = [&] {
        QCoreApplication::processEvents();
        return corner->grab().toImage();
    };
    const QImage vacia = pinta();
    g.setTextMatrix(0, 0, QStringLiteral("Nº"));
    const QImage conTexto = pinta();
    EXPECT_NE(conTexto, vacia);
    g.setTextMatrix(0, 0, QString());
    EXPECT_EQ(pinta(), vacia);
}

// Several fixed columns (a number, a RUT, a name that stay while the rest scroll) show as columns
// of the row headings: a RUT is drawn in the same place after "1" and after "10", and each
// column's heading stands over it in the corner.
TEST(FlexGrid, SeveralFixedColumnsLineUpInTheRowHeadings)
{
    FlexGrid g;
    g.setCols(5);
    g.setRows(12);
    g.setFixedRows(1);
    g.setFixedCols(3);
    const QStringList encabezados{"Nº", "RUT", "Nombre", "Monto", "Vence"};
    for (int c = 0; c < 5; ++c)
        g.setTextMatrix(0, c, encabezados[c]);
    for (int r = 1; r < 12; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, QStringLiteral("13750201-1"));
        g.setTextMatrix(r, 2, QStringLiteral("RODRIGO FUENTEALBA"));
    }
    g.resize(500, 400);
    g.show();
    QCoreApplication::processEvents();

    const QRect uno = g.rowHeadingCell(1, 1), diez = g.rowHeadingCell(10, 1);
    EXPECT_EQ(uno.left(), diez.left());
    EXPECT_EQ(uno.left(), g.rowHeadingCell(1, 0).right() + 1) << "the RUT beside the number";
    EXPECT_EQ(g.rowHeadingCell(1, 2).left(), uno.right() + 1) << "the name beside the RUT";
    EXPECT_EQ(g.rowHeadingCell(1, 2).right() + 1, g.verticalHeader()->width()) << "the headings hold the three";
    EXPECT_EQ(g.rowHeadingCell(1, 3), QRect()) << "a scrolling column is no row heading";

    // The same RUT drawn alike in both rows, whatever the number before it.
    const QImage cabeceras = g.verticalHeader()->grab().toImage();
    const auto rut = [&](const QRect& celda) { return cabeceras.copy(celda.adjusted(1, 1, -2, -1)); };
    EXPECT_EQ(rut(uno), rut(diez));

    // Each heading over its column: the corner's part over the RUT shows "RUT" alone.
    auto* corner = g.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    const auto parteRut = [&] {
        QCoreApplication::processEvents();
        return corner->grab().toImage().copy(QRect(uno.left() + 1, 1, uno.width() - 3, corner->height() - 2));
    };
    const QImage conRut = parteRut();
    g.setTextMatrix(0, 2, QStringLiteral("Nombre del apoderado"));
    EXPECT_EQ(parteRut(), conRut) << "a longer heading of the name leaves the RUT's heading as it was";
    g.setTextMatrix(0, 1, QString());
    EXPECT_NE(parteRut(), conRut);
}

TEST(FlexGrid, WidthsAreTwipsAndZeroHidesAColumnAcrossChangesOfShape)
{
    FlexGrid g;
    g.setCols(4);
    const int dpi = g.logicalDpiX();
    g.setColWidth(1, 1440);
    g.setColWidth(2, 0);
    g.setRows(40);
    EXPECT_EQ(g.columnWidth(1), dpi);
    EXPECT_EQ(g.colWidth(1), 1440);
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_EQ(g.colWidth(2), 0);
    // With a fixed column the grid's columns move one place on Qt's side; widths go with them.
    g.setFixedCols(1);
    EXPECT_EQ(g.columnWidth(0), dpi);
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_FALSE(g.isColumnHidden(2));
    EXPECT_EQ(g.colWidth(1), 1440);
    g.setColWidth(2, 720);
    EXPECT_FALSE(g.isColumnHidden(1));
    EXPECT_EQ(g.columnWidth(1), FlexGrid::twipsToPixels(720, dpi));
    // The first columns' widths given at once, the row headings' too.
    const int cuarta = g.columnWidth(2);
    g.setColWidths({720, 0, 2880});
    EXPECT_EQ(g.colWidth(0), 720);
    EXPECT_EQ(g.verticalHeader()->width(), FlexGrid::twipsToPixels(720, dpi));
    EXPECT_TRUE(g.isColumnHidden(0));
    EXPECT_EQ(g.columnWidth(1), 2 * dpi);
    EXPECT_EQ(g.columnWidth(2), cuarta) << "a column not given keeps its width";

    EXPECT_EQ(FlexGrid::twipsToPixels(1440, 96), 96);
    EXPECT_EQ(FlexGrid::twipsToPixels(370, 96), 25);
    EXPECT_EQ(FlexGrid::pixelsToTwips(96, 96), 1440);
}

// A column given a width narrower than its heading's text shows the heading whole (the columns of a
// merged heading together, one that changes growing its column too), while colWidth keeps what was
// given; blanks after a heading's text take no room, and a hidden column stays hidden.
TEST(FlexGrid, AColumnNarrowerThanItsHeadingGrowsToShowIt)
{
    FlexGrid g;
    const int dpi = g.logicalDpiX();
    const int margins = 2 * g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g.horizontalHeader());
    const QFontMetrics fm = g.horizontalHeader()->fontMetrics();
    const QString largo = QStringLiteral("Fecha de Recaudación");
    // Qt's own room for a heading's text, which it cuts past any fraction of a pixel.
    const int necesita = fm.size(0, largo).width() + margins;
    g.setFormatString(QStringLiteral("<Curso|<") + largo + QStringLiteral("|<Profesor") + QString(30, QLatin1Char(' ')) +
                      QStringLiteral("|<Oculta|<A|<B"));
    const int angosto = FlexGrid::pixelsToTwips(30, dpi);
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, angosto);
    g.setColWidth(3, 0);
    EXPECT_EQ(g.columnWidth(1), necesita);
    EXPECT_EQ(g.colWidth(1), angosto);
    EXPECT_EQ(g.columnWidth(2), fm.size(0, QStringLiteral("Profesor")).width() + margins) << "blanks need no room";
    EXPECT_TRUE(g.isColumnHidden(3));
    // A wide column keeps its width.
    g.setColWidth(1, FlexGrid::pixelsToTwips(necesita + 40, dpi));
    EXPECT_EQ(g.columnWidth(1), necesita + 40);

    // A heading written after the widths grows its column.
    g.setTextMatrix(0, 0, largo);
    EXPECT_EQ(g.columnWidth(0), necesita);

    // Two columns under one heading grow together to its text.
    g.setTextMatrix(0, 4, largo);
    g.setTextMatrix(0, 5, largo);
    g.mergeEqualCells(0);
    g.setColWidth(4, FlexGrid::pixelsToTwips(31, dpi));
    EXPECT_EQ(g.columnWidth(4) + g.columnWidth(5), necesita);
}

// A heading's blanks take room where Qt's placing of the line by its alignment pushes the text
// out of the column: after a centred or right-aligned heading, before a centred or left-aligned one.
TEST(FlexGrid, AHeadingsBlanksTakeRoomWhereTheyPushItsTextOut)
{
    struct Caso {
        const char* formato;   // the column's alignment and heading
        const char* mostrado;  // what of the heading must fit
    };
    for (const Caso& c : {Caso{"<Apoderado ", "Apoderado"}, Caso{"<  Apoderado", "  Apoderado"},
                          Caso{"^Apoderado ", "Apoderado "}, Caso{"^ Apoderado ", "Apoderado"},
                          Caso{"^ Apoderado   ", "Apoderado  "}, Caso{">Apoderado ", "Apoderado "},
                          Caso{"> Apoderado", "Apoderado"}}) {
        SCOPED_TRACE(c.formato);
        QWidget ventana;
        auto* g = new FlexGrid(&ventana);
        g->setObjectName(QStringLiteral("g"));
        g->setGeometry(0, 0, 400, 200);
        g->setFormatString(QString::fromUtf8(c.formato));
        g->setColWidth(0, FlexGrid::pixelsToTwips(20, g->logicalDpiX()));
        const int margenes = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
        EXPECT_EQ(g->columnWidth(0), g->horizontalHeader()->fontMetrics().size(0, QString::fromUtf8(c.mostrado)).width() + margenes);
        ventana.show();
        EXPECT_EQ(kalmeo::test::TextosCortados(ventana).size(), 0u);
    }
}

// A row is a line of the grid's font high (a tick box fits), as the windows' twips were laid out
// for, and a grid in a window that gives it what it asks shows ten whole rows under its headings,
// with a sideways scroll bar. A height a window gives its rows itself stays through a change of font;
// the grid's own follows the font.
TEST(FlexGrid, ARowIsALineHighAndTheGridAsksForTenOfThem)
{
    QWidget ventana;
    auto* g = new FlexGrid;
    (new QVBoxLayout(&ventana))->addWidget(g);
    g->setFormatString(QStringLiteral("<Nombre|>Saldo"));
    g->setRows(40);
    ventana.adjustSize();
    ventana.show();
    QCoreApplication::processEvents();
    const int fila = g->verticalHeader()->defaultSectionSize();
    EXPECT_EQ(fila, g->fontMetrics().height() + 6);
    EXPECT_GE(fila, g->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, g) + 4);
    EXPECT_GE(kalmeo::test::FilasQueCaben(g), FlexGrid::kRowsAsked);
    g->setColWidth(1, 30000);  // the sideways scroll bar shows
    QCoreApplication::processEvents();
    EXPECT_GE(kalmeo::test::FilasQueCaben(g), FlexGrid::kRowsAsked);

    QFont grande = g->font();
    grande.setPointSize(grande.pointSize() * 2);
    g->setFont(grande);
    EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), g->fontMetrics().height() + 6);
    g->verticalHeader()->setDefaultSectionSize(40);  // a window's own rows
    g->setFont(QFont());
    EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 40);
}

// A column given a width narrower than a cell's text grows to show it whole however the cell got
// its text or its looks (a row heading and the corner over them as well), while colWidth keeps what
// was given; a hidden column stays hidden, and once the grid is cleared the given widths are back.
TEST(FlexGrid, AColumnNarrowerThanItsCellsGrowsToShowThem)
{
    const QString largo = QStringLiteral("CAROLINA ANDREA VALDÉS SOTOMAYOR");
    struct Caso {
        const char* como;
        std::function<void(FlexGrid&)> llena;
    };
    const Caso casos[] = {
        {"a cell set", [&](FlexGrid& g) { g.setTextMatrix(2, 2, largo); }},
        {"rows filled at once",
         [&](FlexGrid& g) { g.fillRows(1, 3, [&](int i, int c) { return i == 1 && c == 2 ? largo : QString(); }); }},
        {"row headings filled at once",
         [&](FlexGrid& g) {
             g.fillRows(1, 3, [&](int i, int c) { return c != 0 ? QString() : i == 1 ? largo : QString::number(i); });
         }},
        {"a row added", [&](FlexGrid& g) { g.addItem(QStringLiteral("a\tb\t") + largo); }},
        {"a cell made bold after its text",
         [&](FlexGrid& g) {
             g.setTextMatrix(2, 2, QStringLiteral("VALDÉS SOTOMAYOR"));
             g.setCellFontBold(2, 2, true);
         }},
        {"a tick column", [&](FlexGrid& g) {
             g.setTextMatrix(2, 2, QStringLiteral("Pagado"));
             g.setTickColumn(2, true);
         }},
        {"a row heading", [&](FlexGrid& g) { g.setTextMatrix(2, 0, largo); }},
        {"the corner over the row headings", [&](FlexGrid& g) { g.setTextMatrix(0, 0, largo); }},
        {"rows whose texts came with the format",
         [&](FlexGrid& g) { g.setFormatString(QStringLiteral("|<A|<B|<C;|Uno|") + largo); }},
        {"a hidden column", [&](FlexGrid& g) {
             g.setTextMatrix(2, 3, largo);
             g.setColWidth(3, 0);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        QWidget ventana;
        ventana.resize(900, 400);
        auto* g = new FlexGrid(&ventana);
        g->resize(880, 380);
        g->setCols(4);
        g->setRows(3);
        g->setFixedCols(1);
        const int angosto = FlexGrid::pixelsToTwips(30, g->logicalDpiX());
        for (int col = 0; col < 4; ++col)
            g->setColWidth(col, angosto);
        ventana.show();
        c.llena(*g);
        for (int col = 0; col < g->cols(); ++col)
            if (g->colWidth(col) != 0)
                g->setColWidth(col, angosto);  // widths given again after the texts
        QCoreApplication::processEvents();
        QStringList cortadas;
        for (const kalmeo::test::Recorte& r : kalmeo::test::ColumnasCortadas(ventana))
            cortadas << r.detalle;
        EXPECT_TRUE(cortadas.isEmpty()) << cortadas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(g->colWidth(2), angosto);
        EXPECT_TRUE(g->colWidth(3) == 0 ? g->isColumnHidden(2) : !g->isColumnHidden(2));
        g->clear();
        for (int col = 1; col < g->cols(); ++col)
            if (g->colWidth(col) != 0)
                EXPECT_EQ(g->columnWidth(col - 1), 30) << col;
        EXPECT_EQ(g->verticalHeader()->width(), 30);
    }

    // A text longer than a line of sixty characters wraps in its column, which grows no further.
    FlexGrid g;
    g.setCols(2);
    g.setColWidth(1, FlexGrid::pixelsToTwips(200, g.logicalDpiX()));
    g.setTextMatrix(1, 1, (largo + QLatin1Char(' ')).repeated(8));
    const int linea = FlexGrid::kWidestGrowth * g.fontMetrics().averageCharWidth();
    EXPECT_GT(g.columnWidth(1), 200);
    EXPECT_LE(g.columnWidth(1), linea + 20);
    g.setColWidth(1, FlexGrid::pixelsToTwips(linea + 100, g.logicalDpiX()));
    EXPECT_EQ(g.columnWidth(1), linea + 100);
}

// Texts replaced by shorter ones (a code by its name) keep their column's width until it is fitted
// to them; it then keeps what its heading and its widest text need, and its given width.
TEST(FlexGrid, AColumnWhoseTextsGotShorterIsFittedToThemWhenAsked)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    g.setTextMatrix(0, 1, QStringLiteral("SOPORTE"));
    const int angosto = FlexGrid::pixelsToTwips(20, g.logicalDpiX());
    g.setColWidth(1, angosto);
    g.setTextMatrix(1, 1, QStringLiteral("hEl computador de convivencia escolar no enciende"));
    g.setTextMatrix(2, 1, QStringLiteral("Hardware"));
    const int largo = g.columnWidth(1);
    g.setTextMatrix(1, 1, QStringLiteral("Software"));
    EXPECT_EQ(g.columnWidth(1), largo);
    g.fitColumnToTexts(1);
    const QFontMetrics letra(g.font());
    EXPECT_LT(g.columnWidth(1), largo);
    EXPECT_GE(g.columnWidth(1), letra.horizontalAdvance(QStringLiteral("Software")));
    EXPECT_GE(g.columnWidth(1), QFontMetrics(g.horizontalHeader()->font()).horizontalAdvance(QStringLiteral("SOPORTE")));
    EXPECT_EQ(g.colWidth(1), angosto);
    g.setColWidth(1, FlexGrid::pixelsToTwips(400, g.logicalDpiX()));
    g.fitColumnToTexts(1);
    EXPECT_EQ(g.columnWidth(1), 400);
}

TEST(FlexGrid, CellsRowDataColoursAndTicks)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    g.setTextMatrix(1, 0, "12345678-9");
    g.setRowData(1, QStringList{"12345678-9", "oculto"});
    g.setCellBackColor(2, 1, Qt::yellow);
    g.setCellForeColor(2, 1, Qt::red);
    g.setTickColumn(2, true);

    const QModelIndex celda = g.model()->index(1, 1);  // grid row 2: row 0 is the heading
    EXPECT_EQ(g.model()->data(celda, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(g.model()->data(celda, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(g.model()->data(celda, Qt::CheckStateRole).isValid()) << "not a tick column";

    struct Tick { int row, col; bool checked; };
    std::vector<Tick> ticks;
    QObject::connect(&g, &FlexGrid::tickToggled, [&](int r, int c, bool on) { ticks.push_back({r, c, on}); });
    const QModelIndex tick = g.model()->index(0, 2);
    EXPECT_TRUE(g.model()->flags(tick) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(g.model()->flags(tick) & Qt::ItemIsEditable);
    ASSERT_TRUE(g.model()->setData(tick, Qt::Checked, Qt::CheckStateRole));  // what a click does
    EXPECT_TRUE(g.isChecked(1, 2));
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].row, 1);
    EXPECT_EQ(ticks[0].col, 2);
    EXPECT_TRUE(ticks[0].checked);

    g.clear();
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 0), "");
    EXPECT_FALSE(g.rowData(1).isValid());
    EXPECT_FALSE(g.cellBackColor(2, 1).isValid());
    EXPECT_FALSE(g.isChecked(1, 2));
    EXPECT_TRUE(g.isTickColumn(2)) << "the shape stays";

    EXPECT_THROW(g.textMatrix(3, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(0, 3, "x"), std::out_of_range);
    EXPECT_THROW(g.setFixedRows(4), std::out_of_range);
}

TEST(FlexGrid, AddAndRemoveRows)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    g.addItem("a\tb\tc\textra");
    g.addItem("x\ty");
    g.addItem("medio", 2);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(1, 2), "c");
    EXPECT_EQ(g.textMatrix(2, 0), "medio");
    EXPECT_EQ(g.textMatrix(3, 1), "y");
    EXPECT_EQ(g.textMatrix(3, 2), "");
    g.setRowData(3, 7);
    g.removeItem(2);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(2, 0), "x");
    EXPECT_EQ(g.rowData(2).toInt(), 7) << "row data moves with its row";
}

TEST(FlexGrid, CurrentCellFollowsTheUser)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(4);
    g.setFixedCols(1);
    int moved = 0;
    QObject::connect(&g, &FlexGrid::currentCellChanged, [&] { ++moved; });
    g.setCurrentIndex(g.model()->index(1, 0));  // as a click on the second data row, first free column
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(moved, 1);
    g.setRow(3);
    g.setCol(2);
    EXPECT_EQ(g.currentIndex(), g.model()->index(2, 1));
    EXPECT_EQ(g.text(), "");
    g.setText("hola");
    EXPECT_EQ(g.textMatrix(3, 2), "hola");
}

// The selection runs along the current row from the current column to colSel, on either side; only
// data cells show selected, and moving the current cell shrinks it back to that cell.
TEST(FlexGrid, ColSelExtendsTheSelectionAlongTheCurrentRow)
{
    FlexGrid g;
    g.setCols(6);
    g.setRows(4);
    g.setFixedCols(1);
    auto seleccion = [&g] {
        std::vector<std::pair<int, int>> celdas;  // grid coordinates, in order
        for (const QModelIndex& i : g.selectionModel()->selectedIndexes())
            celdas.emplace_back(i.row() + g.fixedRows(), i.column() + g.fixedCols());
        std::sort(celdas.begin(), celdas.end());
        return celdas;
    };
    using Celdas = std::vector<std::pair<int, int>>;

    g.setRow(2);
    g.setCol(2);
    EXPECT_EQ(g.colSel(), 2);
    g.setColSel(4);
    EXPECT_EQ(g.colSel(), 4);
    EXPECT_EQ(seleccion(), (Celdas{{2, 2}, {2, 3}, {2, 4}}));
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 2) << "the current cell stays where it was";

    g.setColSel(0);  // to the left, into the fixed column: only the data cells show
    EXPECT_EQ(g.colSel(), 0);
    EXPECT_EQ(seleccion(), (Celdas{{2, 1}, {2, 2}}));

    g.setColSel(99);  // beyond the grid: its last column
    EXPECT_EQ(g.colSel(), 5);
    EXPECT_EQ(seleccion(), (Celdas{{2, 2}, {2, 3}, {2, 4}, {2, 5}}));

    g.setCol(3);
    EXPECT_EQ(g.colSel(), 3);
    EXPECT_EQ(seleccion(), (Celdas{{2, 3}}));
    g.setColSel(5);
    g.setCurrentIndex(g.model()->index(0, 0));  // as a click on the first data cell
    EXPECT_EQ(g.colSel(), 1);
    EXPECT_EQ(seleccion(), (Celdas{{1, 1}}));

    g.setCols(3);
    EXPECT_EQ(g.colSel(), 1);
    g.setColSel(8);
    EXPECT_EQ(g.colSel(), 2) << "clamped to the grid as it is now";

    g.setRow(0);  // the heading row: nothing of it shows selected
    g.setColSel(2);
    EXPECT_TRUE(seleccion().empty());
}

// Filled as Form_IngresoUF fills its grid: one more row for every row read. The view is told of
// each row added, never started over, so the cost stays that of sizing the grid once.
TEST(FlexGrid, GrowingRowByRowAddsRowsWithoutStartingTheViewOver)
{
    FlexGrid g;
    g.setFormatString(">Fecha|>Valor|Oculta");
    g.setColWidth(1, 2000);
    g.setColWidth(2, 0);
    g.setRows(2);
    int resets = 0, inserted = 0, removed = 0;
    QObject::connect(g.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(g.model(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        inserted += last - first + 1;
    });
    QObject::connect(g.model(), &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        removed += last - first + 1;
    });
    for (int fila = 1; fila <= 300; ++fila) {
        g.setTextMatrix(fila, 0, QString::number(fila));
        g.setColWidth(1, 2000);
        g.setRows(fila + 2);
    }
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserted, 300);
    ASSERT_EQ(g.rows(), 302);
    EXPECT_EQ(g.model()->rowCount(), 301);
    EXPECT_EQ(g.textMatrix(1, 0), "1");
    EXPECT_EQ(g.textMatrix(300, 0), "300");
    EXPECT_EQ(g.model()->data(g.model()->index(299, 0)).toString(), "300");
    EXPECT_EQ(g.colWidth(1), 2000);
    EXPECT_TRUE(g.isColumnHidden(2));

    g.setRows(101);
    g.removeItem(50);
    g.addItem("nueva\t1", 10);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(removed, 202);
    EXPECT_EQ(g.rows(), 101);
    EXPECT_EQ(g.textMatrix(10, 0), "nueva");
    EXPECT_EQ(g.textMatrix(100, 0), "100");
    EXPECT_EQ(g.model()->rowCount(), 100);

    // Fewer rows than the headings: the headings go too.
    g.setRows(0);
    EXPECT_EQ(g.fixedRows(), 0);
    EXPECT_EQ(g.model()->rowCount(), 0);
}

TEST(FlexGrid, FillRowsSetsManyRowsInOneChange)
{
    FlexGrid g;
    g.setFormatString("<RUT|<Nombre|>Saldo");
    g.setRows(3);
    g.setTextMatrix(1, 0, "queda");
    g.setTextMatrix(2, 0, "se reemplaza");
    g.setCellBackColor(2, 1, Qt::yellow);
    g.setRowData(2, 5);
    int resets = 0;
    QObject::connect(g.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    const QStringList nombres = {"Ana", "Luis", "Pía"};
    g.fillRows(2, 1000, [&](int fila, int col) {
        return col == 0 ? QString::number(fila) : col == 1 ? nombres[fila % 3] : QString();
    });
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(g.rows(), 1002);
    EXPECT_EQ(g.textMatrix(0, 2), "Saldo");
    EXPECT_EQ(g.textMatrix(1, 0), "queda");
    EXPECT_EQ(g.textMatrix(2, 0), "0");
    EXPECT_FALSE(g.cellBackColor(2, 1).isValid()) << "a filled row is new";
    EXPECT_FALSE(g.rowData(2).isValid());
    EXPECT_EQ(g.textMatrix(1001, 1), "Ana");
    EXPECT_EQ(g.model()->data(g.model()->index(1000, 1)).toString(), "Ana");

    g.fillRows(1, 0, [](int, int) { return QString(); });
    EXPECT_EQ(g.rows(), 1) << "the grid ends after the rows filled";
    EXPECT_THROW(g.fillRows(3, 1, [](int, int) { return QString(); }), std::out_of_range);
}

// A window that moves a progress bar row by row while its grid fills repaints itself, the grid
// included, in the middle of the fill: the grid must show what it held until the fill is done.
TEST(FlexGrid, AFillWhoseCallerRepaintsTheWindowOnEveryRowKeepsTheGridWhole)
{
    QWidget ventana;
    auto* barra = new QProgressBar;
    auto* g = new FlexGrid;
    auto* lugar = new QVBoxLayout(&ventana);
    lugar->addWidget(barra);
    lugar->addWidget(g);
    g->setFormatString("A|B|C|D|E|F|G|H|I|J|K");
    ventana.resize(800, 600);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    const int n = 3000;
    barra->setRange(0, n);
    // A first fill, then the grid set up anew and filled again, as a second search does.
    for (int vez = 0; vez < 2; ++vez) {
        g->setRows(2);
        g->clear();
        barra->setValue(0);
        QStringList vistas;
        g->fillRows(1, n, [&](int fila, int col) {
            if (col == 10) {
                barra->setValue(fila + 1);
                vistas << g->textMatrix(1, 0);
            }
            return QStringLiteral("%1:%2").arg(fila).arg(col);
        });
        ASSERT_EQ(g->rows(), n + 1);
        EXPECT_EQ(g->textMatrix(n, 10), QStringLiteral("%1:10").arg(n - 1));
        EXPECT_EQ(barra->value(), n);
        // While the texts were asked for, the grid still held its one empty row.
        EXPECT_EQ(vistas.size(), n);
        EXPECT_EQ(vistas.filter(QRegularExpression(".")).size(), 0);
    }
}

}  // namespace

namespace {

TEST(FlexGrid, HiddenRowsAndNarrowColumnsLeaveTheHeadingsAndLooksAndRedrawAreKept)
{
    FlexGrid g;
    g.setCols(4);
    g.setRows(5);
    g.setFixedRows(2);
    g.setFixedCols(2);
    g.setTextMatrix(0, 2, "1");
    g.setTextMatrix(1, 2, "01");
    g.setTextMatrix(3, 0, "12345678-9");
    g.setTextMatrix(3, 1, "ROJAS");
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "1\n01");
    EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), "12345678-9 ROJAS");
    g.setRowHeight(0, 0);
    g.setColWidth(0, 1);  // less than a pixel
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "01");
    EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), "ROJAS");
    EXPECT_EQ(g.rowHeight(0), 0);
    g.setRowHeight(4, 0);
    EXPECT_TRUE(g.isRowHidden(2));
    g.setRows(6);
    EXPECT_TRUE(g.isRowHidden(2)) << "a change of shape keeps it hidden";
    EXPECT_FALSE(g.isRowHidden(3));
    // A data row given a height shows with it, in twips as given.
    g.setRowHeight(3, 720);
    EXPECT_EQ(g.rowHeight(3), 720);
    EXPECT_EQ(static_cast<const QTableView&>(g).rowHeight(1), FlexGrid::twipsToPixels(720, g.logicalDpiX()));

    g.setCellFontBold(2, 2, true);
    g.setCellFontItalic(2, 3, true);
    EXPECT_TRUE(g.cellFontBold(2, 2));
    EXPECT_TRUE(g.model()->data(g.model()->index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(g.model()->data(g.model()->index(0, 1), Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(g.model()->data(g.model()->index(1, 0), Qt::FontRole).isValid());

    int cambios = 0, reinicios = 0;
    QObject::connect(g.model(), &QAbstractItemModel::dataChanged, [&] { ++cambios; });
    QObject::connect(g.model(), &QAbstractItemModel::modelReset, [&] { ++reinicios; });
    g.setRedraw(false);
    for (int c = 2; c < 4; ++c)
        g.setTextMatrix(3, c, "x");
    EXPECT_EQ(cambios, 0);
    EXPECT_EQ(g.textMatrix(3, 3), "x");
    g.setRedraw(true);
    EXPECT_EQ(reinicios, 1) << "shown at once";
    EXPECT_TRUE(g.isRowHidden(2));
}

}  // namespace

namespace {

// The months of a merge column, as the grid shows them: for each data row the rows its cell
// covers, 0 under a merged cell above.
QString mergedColumn(const FlexGrid& g, int col)
{
    QStringList out;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        out << QString::number(g.mergedRows(r, col));
    return out.join(QLatin1Char(' '));
}

// A merge column shows each run of equal texts as one cell, in grid rows and columns past the
// fixed ones, and keeps doing so as cells change (splitting or joining their neighbours' runs), as
// rows come and go and while the grid is not redrawn. Empty cells and other columns never merge.
TEST(FlexGrid, AMergeColumnShowsEqualNeighboursAsOneCellAsItsTextsChange)
{
    FlexGrid g;
    g.setFormatString("^Item|^Cuota Mes|Pagado");
    g.setFixedCols(1);
    g.setRows(8);
    g.setMergeCol(1, true);
    const QStringList meses = {"MARZO", "MARZO", "MARZO", "ABRIL", "", "", ""};
    for (int r = 1; r < 8; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, meses[r - 1]);
        g.setTextMatrix(r, 2, QStringLiteral("1000"));
    }
    EXPECT_EQ(mergedColumn(g, 1), "3 0 0 1 1 1 1");
    EXPECT_EQ(g.rowSpan(0, 0), 3) << "on the view, past the heading row and the fixed column";
    EXPECT_EQ(mergedColumn(g, 2), "1 1 1 1 1 1 1") << "a column left off";
    EXPECT_TRUE(g.mergeCol(1));
    EXPECT_FALSE(g.mergeCol(2));

    struct Caso {
        int row;
        const char* text;
        const char* merged;
    };
    const Caso casos[] = {
        {2, "ABRIL", "1 1 1 1 1 1 1"},  // splits March in three
        {3, "ABRIL", "1 3 0 0 1 1 1"},  // joins April above and below
        {5, "ABRIL", "1 4 0 0 0 1 1"},  // an empty cell taking the run's text joins it
        {2, "MARZO", "2 0 3 0 0 1 1"},  // the run's first cell leaves it for the one above
        {1, "", "1 1 3 0 0 1 1"},       // an emptied cell merges with nothing
    };
    for (const Caso& c : casos) {
        g.setTextMatrix(c.row, 1, QString::fromUtf8(c.text));
        EXPECT_EQ(mergedColumn(g, 1), c.merged) << "row " << c.row << " to " << c.text;
    }

    g.setRows(4);
    EXPECT_EQ(mergedColumn(g, 1), "1 1 1") << "a run cut by the grid's end";
    g.setRows(6);
    EXPECT_EQ(mergedColumn(g, 1), "1 1 1 1 1");
    g.addItem("9\tABRIL", 4);
    EXPECT_EQ(mergedColumn(g, 1), "1 1 2 0 1 1");
    g.removeItem(3);
    EXPECT_EQ(mergedColumn(g, 1), "1 1 1 1 1");

    g.setRedraw(false);
    g.setTextMatrix(4, 1, QStringLiteral("ABRIL"));
    g.setTextMatrix(5, 1, QStringLiteral("ABRIL"));
    g.setRedraw(true);
    EXPECT_EQ(mergedColumn(g, 1), "1 1 3 0 0");
    // A second heading row moves the data up one row on the view; the merges stay on their cells.
    g.setFixedRows(2);
    EXPECT_EQ(mergedColumn(g, 1), "1 3 0 0");
    EXPECT_EQ(g.rowSpan(1, 0), 3);
    g.fillRows(2, 3, [](int, int col) { return col == 1 ? QStringLiteral("MAYO") : QString(); });
    EXPECT_EQ(mergedColumn(g, 1), "3 0 0");

    g.clear();
    EXPECT_EQ(mergedColumn(g, 1), "1 1 1");
    g.setTextMatrix(2, 1, QStringLiteral("MAYO"));
    g.setTextMatrix(3, 1, QStringLiteral("MAYO"));
    EXPECT_EQ(mergedColumn(g, 1), "2 0 1");
    g.setMergeCol(1, false);
    EXPECT_EQ(mergedColumn(g, 1), "1 1 1");
    EXPECT_EQ(g.rowSpan(0, 0), 1);
}

// A merged heading row groups equal neighbouring texts past the fixed columns, follows its texts
// as they change, and leaves every data cell on the view; a data row merges on the view's own
// coordinates, which leave the fixed rows and columns out.
TEST(FlexGrid, EqualTextsOfAHeadingRowShowAsOneHeadingAndNoDataCellIsHidden)
{
    FlexGrid g;
    g.setCols(9);
    g.setRows(4);
    g.setFixedRows(2);
    g.setFixedCols(2);
    const QStringList heading = {"A", "A", "A", "A", "A", "B", "B", "", ""};
    for (int c = 0; c < g.cols(); ++c) {
        g.setTextMatrix(0, c, heading[c]);
        g.setTextMatrix(1, c, QStringLiteral("H"));
        g.setTextMatrix(2, c, QString::number(c));
        g.setTextMatrix(3, c, c == 3 || c == 4 ? QStringLiteral("7") : QString::number(c));
    }
    g.mergeEqualCells(0);
    // The fixed columns, shown as row headings, join no group even with the same text.
    EXPECT_EQ(kalmeo::test::CeldasUnidas(g, 0), "1 1 3 0 0 2 0 1 1");
    EXPECT_EQ(kalmeo::test::CeldasUnidas(g, 1), "1 1 1 1 1 1 1 1 1") << "a heading row not merged";
    for (int r : {2, 3})
        EXPECT_EQ(kalmeo::test::CeldasUnidas(g, r), "1 1 1 1 1 1 1 1 1") << "data row " << r;
    for (int c = 0; c < g.model()->columnCount(); ++c)
        EXPECT_EQ(g.columnSpan(0, c), 1) << "view column " << c;

    struct Caso {
        int col;
        const char* text;
        const char* merged;
    };
    const Caso casos[] = {
        {3, "C", "1 1 1 1 1 2 0 1 1"},  // splits the group of A
        {4, "B", "1 1 1 1 3 0 0 1 1"},  // joins the group on its right
        {7, "B", "1 1 1 1 4 0 0 0 1"},  // an empty heading taking the group's text joins it
    };
    for (const Caso& c : casos) {
        g.setTextMatrix(0, c.col, QString::fromUtf8(c.text));
        EXPECT_EQ(kalmeo::test::CeldasUnidas(g, 0), c.merged) << "column " << c.col << " to " << c.text;
    }
    g.clear();
    EXPECT_EQ(kalmeo::test::CeldasUnidas(g, 0), "1 1 1 1 1 1 1 1 1");
    g.setTextMatrix(0, 7, QStringLiteral("Z"));
    g.setTextMatrix(0, 8, QStringLiteral("Z"));
    EXPECT_EQ(kalmeo::test::CeldasUnidas(g, 0), "1 1 1 1 1 1 1 2 0") << "the row stays merging after a clear";

    for (int c = 0; c < g.cols(); ++c)
        g.setTextMatrix(3, c, c == 3 || c == 4 ? QStringLiteral("7") : QString::number(c));
    g.mergeEqualCells(3);
    EXPECT_EQ(kalmeo::test::CeldasUnidas(g, 3), "1 1 1 2 0 1 1 1 1");
    EXPECT_EQ(g.columnSpan(1, 1), 2) << "grid row 3, column 3 on the view";
    EXPECT_EQ(kalmeo::test::CeldasUnidas(g, 2), "1 1 1 1 1 1 1 1 1");
}

// Whether text pixels lie around x in the band of rows [top, bottom) of the picture.
bool inkAround(const QImage& image, int x, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int dx = -6; dx <= 6; ++dx)
            if (x + dx >= 0 && x + dx < image.width() && qGray(image.pixel(x + dx, y)) < 100)
                return true;
    return false;
}

// A merged heading is drawn once, centred over its whole group: its text stands across the line
// between the group's columns, while the heading row below keeps a cell per column.
TEST(FlexGrid, AMergedHeadingIsDrawnOnceOverItsColumns)
{
    FlexGrid g;
    g.setCols(2);
    g.setRows(3);
    g.setFixedRows(2);
    for (int c = 0; c < 2; ++c) {
        g.setColAlignment(c, Qt::AlignCenter);
        g.setColWidth(c, 2400);
        g.setTextMatrix(0, c, QStringLiteral("AB"));
        g.setTextMatrix(1, c, c == 0 ? QStringLiteral("H") : QStringLiteral("M"));
    }
    g.resize(400, 200);
    g.show();
    QHeaderView* header = g.horizontalHeader();
    const int border = header->sectionViewportPosition(1);
    ASSERT_GT(border, 20);

    const QImage before = header->grab().toImage();
    const int half = before.height() / 2;
    EXPECT_FALSE(inkAround(before, border, 0, before.height())) << "each column its own heading";

    g.mergeEqualCells(0);
    const QImage after = header->grab().toImage();
    ASSERT_EQ(after.height(), before.height()) << "the headings keep their height";
    EXPECT_TRUE(inkAround(after, border, 0, half)) << "one heading across both columns";
    EXPECT_FALSE(inkAround(after, border, half, after.height())) << "H and M stay in their columns";
    EXPECT_TRUE(inkAround(after, border / 2, half, after.height())) << "H centred in the first column";
}

}  // namespace
