// The scratch report database: recreating staging files, generic tables and grid copies.

#include "common/ui/grilla_temporal.h"
#include "common/conexion.h"
#include "common/ui/informes.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::platform::FlexGrid;
using kalmeo::platform::Rows;
using kalmeo::platform::ScratchDb;
using kalmeo::platform::ScratchError;

namespace {

// Gives each test a temporary program folder with an rpt subfolder and points the shared login
// state at it. The scratch database does not exist yet: a test calls CreaBaseTemporal before it
// creates tables or copies grids.
class ScratchFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("rpt")));
        // RutaApp belongs to the whole process, so it is kept here and put back in TearDown;
        // otherwise later tests would look in a deleted folder.
        savedRuta = loginState().RutaApp;
        loginState().RutaApp = dir.path();  // as the program keeps it: no final separator
        // The path uses backslashes, as the program writes it, while the tests check the file on
        // disk with forward slashes.
        kaltemp = dir.path() + QStringLiteral("\\rpt\\KalTemp.mdb");
    }
    void TearDown() override { loginState().RutaApp = savedRuta; }

    // Column names and declared types of a staging table.
    QStringList columnsOf(const QString& table)
    {
        ScratchDb db(kaltemp);
        QStringList out;
        // In each row of table_info, column 1 is the name and column 2 the declared type. A table
        // that does not exist gives no rows, so an empty list means it is absent.
        for (const auto& row : db.query(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')')).rows)
            out << row.at(1).toString() + QLatin1Char(' ') + row.at(2).toString();
        return out;
    }

    Rows rowsOf(const QString& table)
    {
        ScratchDb db(kaltemp);
        // Ordering by rowid gives the rows in the order they were inserted, which the tests
        // compare by position.
        return db.query(QStringLiteral("select * from ") + table + QStringLiteral(" order by rowid"));
    }

    QTemporaryDir dir;
    QString savedRuta;
    QString kaltemp;
};

TEST_F(ScratchFiles, CreaBaseTemporalReplacesAnyFileWithAnEmptyDatabase)
{
    CreaBaseTemporal(kaltemp);
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("rpt/KalTemp.mdb"))));
    // This table is there only to disappear: its absence later proves that the file was replaced
    // and not just reopened.
    CreaTablaTemporal(kaltemp, QStringLiteral("Detalles"), QStringLiteral("2,10"));
    // Another spelling of the same name reaches the same file, as on the old file system.
    CreaBaseTemporal(dir.path() + QStringLiteral("\\RPT\\kaltemp.mdb"));
    EXPECT_TRUE(columnsOf(QStringLiteral("Detalles")).isEmpty());
    // A single file under its first spelling shows that RPT and kaltemp did not create a second
    // one beside it.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("rpt"))).entryList(QDir::Files), QStringList{QStringLiteral("KalTemp.mdb")});

    // Only the file is created, not its folder.
    EXPECT_THROW(CreaBaseTemporal(dir.path() + QStringLiteral("\\no_existe\\KalTemp.mdb")), ScratchError);
}

TEST_F(ScratchFiles, CreaTablaTemporalReadsTheColumnList)
{
    CreaBaseTemporal(kaltemp);
    CreaTablaTemporal(kaltemp, QStringLiteral("Detalles"), QStringLiteral("5,10"));
    EXPECT_EQ(columnsOf(QStringLiteral("Detalles")),
              QStringList({"C1 TEXT", "C2 TEXT", "C3 TEXT", "C4 TEXT", "C5 TEXT"}));
    // The list holds groups of "count,type" joined by hyphens, where 10 gives TEXT, 3 gives
    // INTEGER and 6 gives REAL. Numbering runs on across groups: "1,10-4,3" is one text column,
    // C1, and four integer ones, C2 to C5.
    CreaTablaTemporal(kaltemp, QStringLiteral("Totales"), QStringLiteral("1,10-4,3"));
    EXPECT_EQ(columnsOf(QStringLiteral("Totales")),
              QStringList({"C1 TEXT", "C2 INTEGER", "C3 INTEGER", "C4 INTEGER", "C5 INTEGER"}));
    CreaTablaTemporal(kaltemp, QStringLiteral("Contenido"), QStringLiteral(" 8,10"));
    EXPECT_EQ(columnsOf(QStringLiteral("Contenido")).size(), 8);
    CreaTablaTemporal(kaltemp, QStringLiteral("Pan_cur1"), QStringLiteral("1,10-2,6"));
    EXPECT_EQ(columnsOf(QStringLiteral("Pan_cur1")), QStringList({"C1 TEXT", "C2 REAL", "C3 REAL"}));

    // In turn: a group without a type, a count that is not a number, an unknown type, a count of
    // zero, and an empty group after the last hyphen.
    for (const char* bad : {"5", "x,10", "5,99", "0,10", "5,10-"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(CreaTablaTemporal(kaltemp, QStringLiteral("Otra"), QString::fromLatin1(bad)), ScratchError);
    }
    // The name becomes part of the SQL text, so one that is not a plain identifier is refused.
    EXPECT_THROW(CreaTablaTemporal(kaltemp, QStringLiteral("x; drop table Detalles"), QStringLiteral("1,10")),
                 ScratchError);
    // An existing table is an error and is not replaced; to start over, the whole database is
    // created again.
    EXPECT_THROW(CreaTablaTemporal(kaltemp, QStringLiteral("Detalles"), QStringLiteral("1,10")), ScratchError);
}

TEST_F(ScratchFiles, CopiaGrillaTemporalCopiesCellsAsTheyAre)
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(4);  // heading, two students, a totals row
    const QStringList cells[] = {{"RUN", "Nombre", "Curso"},
                                 {"1-9", "Bernardo O'Higgins", ""},
                                 {"2-7", "Arturo Prat", "1A"},
                                 {"", "Total", "2"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(r, c, cells[r][c]);
    CreaBaseTemporal(kaltemp);
    CreaTablaTemporal(kaltemp, QStringLiteral("Detalles"), QStringLiteral("3,10"));

    // The second argument is the last row to copy, counted from the heading at 0. With four rows
    // it is 2, so rows 1 and 2 are copied and the totals row stays out. The path is given relative
    // to RutaApp.
    CopiaGrillaTemporal(grid, grid.rows() - 2, QStringLiteral("\\rpt\\KalTemp.mdb"), QStringLiteral("Detalles"));
    // The copy opens the shared scratch connection itself and must leave it closed, also when it
    // fails.
    EXPECT_EQ(BDTemporal, nullptr);
    const Rows rows = rowsOf(QStringLiteral("Detalles"));
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0].at(1).toString(), QStringLiteral("Bernardo O'Higgins"));
    // An empty cell is stored as null and not as an empty text.
    EXPECT_TRUE(rows.rows[0].at(2).isNull());
    EXPECT_EQ(rows.rows[1], QVariantList({"2-7", "Arturo Prat", "1A"}));

    CopiaGrillaTemporal2(grid, 0, QStringLiteral("\\rpt\\KalTemp.mdb"), QStringLiteral("Detalles"));
    // The count is still two: this call with 0 added no row.
    EXPECT_EQ(rowsOf(QStringLiteral("Detalles")).rows.size(), 2u);
}

TEST_F(ScratchFiles, CopiaGrillaTemporalLeavesNothingWhenItFails)
{
    FlexGrid grid;
    grid.setCols(2);
    // The rows are 0 to 2, so asking for row 3 goes past the end.
    grid.setRows(3);
    CreaBaseTemporal(kaltemp);
    CreaTablaTemporal(kaltemp, QStringLiteral("Detalles"), QStringLiteral("2,10"));
    // Two rows copy before the third, which the grid does not have, fails.
    EXPECT_THROW(CopiaGrillaTemporal(grid, 3, QStringLiteral("\\rpt\\KalTemp.mdb"), QStringLiteral("Detalles")),
                 std::out_of_range);
    EXPECT_EQ(BDTemporal, nullptr);
    // The rows already copied are undone with the failed one, so a report cannot be fed half a
    // grid.
    EXPECT_TRUE(rowsOf(QStringLiteral("Detalles")).rows.empty());
    // A grid wider than the table is refused before any row.
    CreaTablaTemporal(kaltemp, QStringLiteral("Angosta"), QStringLiteral("1,10"));
    EXPECT_THROW(CopiaGrillaTemporal(grid, 2, QStringLiteral("\\rpt\\KalTemp.mdb"), QStringLiteral("Angosta")),
                 ScratchError);
}

TEST_F(ScratchFiles, CierraBasesDatosClosesWhatIsOpen)
{
    CreaBaseTemporal(kaltemp);
    BDTemporal = std::make_unique<ScratchDb>(kaltemp);
    ConexionBD = std::make_shared<kalmeo::platform::Connection>();  // never opened: closing it is no failure
    // Closing also releases both global pointers, which is why the second call finds nothing to
    // do.
    CierraBasesDatos();
    EXPECT_EQ(BDTemporal, nullptr);
    EXPECT_EQ(ConexionBD, nullptr);
    CierraBasesDatos();  // twice is harmless
}

TEST(LimpiaFormulas, EmptiesSlotsZeroToN)
{
    kalmeo::platform::report::ReportControl control;
    // Fills slots 0 to 31, one more than the call below clears, so that the limit itself is
    // tested.
    for (int i = 0; i < 32; ++i)
        control.setFormula(i, QStringLiteral("f%1 = 'x'").arg(i));
    // The limit is inclusive: 30 empties 31 slots, and slot 31 keeps its formula.
    LimpiaFormulas(control, 30);
    for (int i = 0; i <= 30; ++i)
        EXPECT_TRUE(control.formula(i).isEmpty()) << i;
    EXPECT_EQ(control.formula(31), QStringLiteral("f31 = 'x'"));
}

}  // namespace
