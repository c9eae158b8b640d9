/*
 * Checks how a month is laid out in a week grid and how the selectors above it are filled.
 * LlenaCalendario needs a grid that already has its rows and columns, which the first test sizes
 * by hand and PreparaCalendario otherwise sets up while it resets the selectors. The tests that
 * look up calendars use the fixture and pass its c to each call.
 */
#include "attendance/ui/asistencia_calendario.h"
#include "attendance/calendario_fixture.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QRadioButton>

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::test::CalendarioTest;
using kalmeo::platform::FlexGrid;

namespace {

// Keeps the combo's order, so a comparison checks order as well as content unless the caller
// sorts.
QStringList items(const QComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

TEST(Calendario, LlenaCalendarioPlacesTheDaysUnderTheirWeekdays)
{
    FlexGrid g;
    // One heading row plus six weeks: with the 1st on a Sunday, row 1 holds one day and the 30th
    // and 31st reach row 6.
    g.setRows(7);
    g.setCols(8);
    g.setFixedCols(1);

    LlenaCalendario(g, "Marzo", 2026);  // 31 days, the 1st a Sunday
    EXPECT_EQ(g.textMatrix(1, 7), "1");
    EXPECT_EQ(g.cellBackColor(1, 7), QColor(255, 80, 32));
    EXPECT_EQ(g.textMatrix(1, 6), "");
    EXPECT_EQ(g.textMatrix(2, 1), "2");
    EXPECT_EQ(g.textMatrix(6, 1), "30");
    EXPECT_EQ(g.textMatrix(6, 2), "31");
    EXPECT_EQ(g.textMatrix(6, 3), "");
    EXPECT_EQ(g.cellBackColor(6, 1), QColor()) << "weekdays keep their colour";
    EXPECT_EQ(g.row(), 6);
    EXPECT_EQ(g.col(), 2) << "the last day written stays current";

    // Reuses the grid on purpose: March left days in rows 5 and 6, and these 28 days fill only
    // rows 1 to 4, so the old numbers must be erased.
    LlenaCalendario(g, "FEB", 2027);  // 28 days, the 1st a Monday
    EXPECT_EQ(g.textMatrix(1, 1), "1");
    EXPECT_EQ(g.textMatrix(4, 7), "28");
    for (int r = 5; r <= 6; ++r)
        for (int col = 1; col <= 7; ++col)
            EXPECT_EQ(g.textMatrix(r, col), "") << r << "," << col;
    EXPECT_EQ(g.textMatrix(1, 7), "7");
}

TEST_F(CalendarioTest, PreparaCalendarioResetsTheSelectorsAndLaysOutTheMonthGrid)
{
    QComboBox meses, modalidad, niveles, letras;
    // setEditText works only on an editable combo.
    modalidad.setEditable(true);
    modalidad.setEditText("110 Basica");
    niveles.addItems({"1", "2"});
    niveles.setCurrentIndex(1);
    QRadioButton opt0, opt1;
    opt1.setChecked(true);
    FlexGrid grid;
    // Starts too small and with old text, so both the resize and the clearing show.
    grid.setRows(3);
    grid.setTextMatrix(1, 1, "viejo");

    PreparaCalendario({&meses, &modalidad, &niveles, &letras, &opt0, &grid}, "2025", c);

    EXPECT_EQ(items(meses), (QStringList{"Marzo", "Diciembre"})) << "calendar order; XYZ passed over";
    EXPECT_EQ(modalidad.currentText(), "");
    EXPECT_EQ(niveles.currentIndex(), -1);
    EXPECT_TRUE(opt0.isChecked());
    EXPECT_EQ(grid.rows(), 7);
    EXPECT_EQ(grid.cols(), 8);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);
    EXPECT_EQ(grid.textMatrix(0, 0), "");
    EXPECT_EQ(grid.textMatrix(0, 1), "Lun");
    EXPECT_EQ(grid.textMatrix(0, 7), "Dom");
    // The mask drops the vertical alignment bits.
    EXPECT_EQ(grid.colAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(grid.colWidth(0), 100);
    // The day columns share one width, at least 370 twips and as wide as their headings need.
    EXPECT_GE(grid.colWidth(4), 370);
    EXPECT_EQ(grid.colWidth(7), grid.colWidth(4));
    EXPECT_EQ(grid.textMatrix(1, 1), "");

    // A year without calendars must also remove the two months listed before.
    LlenaComboMeses(meses, "2023", c);
    EXPECT_EQ(meses.count(), 0);
}

TEST_F(CalendarioTest, SelectorsListWhatHasCalendars)
{
    QComboBox ensenanzas, grados;
    // A leftover entry shows that filling replaces the list.
    ensenanzas.addItem("viejo");
    LlenaComboEnsenanzas(ensenanzas, "marzo", "2025", c);
    QStringList e = items(ensenanzas);
    // Sorted because the order of these entries is not part of the check.
    e.sort();
    EXPECT_EQ(e, (QStringList{"110 Basica", "310 Media"}));
    LlenaComboGrados(grados, "110", "Marzo", "2025", c);
    QStringList g = items(grados);
    g.sort();
    EXPECT_EQ(g, (QStringList{"1", "2"}));
}

}  // namespace
