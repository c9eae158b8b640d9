/*
 * Checks that the relationship combo and the month names are built from their tables, including
 * ids kept as item data, names in capitals, abbreviations and a month that is not stored.
 */
#include "catalogs/referencias.h"
#include "catalogs/ui/referencias.h"
#include "institucion_fixture.h"

using namespace kalmeo;
using namespace kalmeo::catalogs;

class ReferenciasListasTest : public test::InstitucionTest {
protected:
    void SetUp() override
    {
        InstitucionTest::SetUp();
        auto& c = db.connection();
        c.execute("INSERT INTO parentezco (id, parentezco) VALUES (1, 'PADRE'), (2, 'MADRE'), (6, 'OTRO')");
        // Months 6 to 11 are left out, so the last name is that of month 12, and month 13 finds no
        // row.
        c.execute("INSERT INTO meses (num_mes, mes) VALUES (1, 'Enero'), (2, 'Febrero'), (3, 'Marzo'), (4, 'Abril'), "
                  "(5, 'Mayo'), (12, 'Diciembre')");
    }
    platform::Connection& cn() { return db.connection(); }
};

TEST_F(ReferenciasListasTest, RelationshipsKeepTheirIdAndMonthsTheirNames)
{
    QComboBox combo;
    // Must be gone after the filling, or the count would be 4.
    combo.addItem("viejo");
    LlenaParentescos(combo, cn());
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), "OTRO");
    // The data is the stored id, 6, not the position, 2.
    EXPECT_EQ(combo.itemData(2).toInt(), 6);

    EXPECT_EQ(MesesEnMayusculas(cn()).first(), "ENERO");
    EXPECT_EQ(MesesEnMayusculas(cn()).last(), "DICIEMBRE");
    EXPECT_EQ(NombreMesTabla(cn(), 3), "Marzo");
    EXPECT_EQ(NombreMesTabla(cn(), 13), "");
    EXPECT_EQ(AbreviaturasMeses(cn(), 3, 5), (QStringList{"MAR", "ABR", "MAY"}));
}
