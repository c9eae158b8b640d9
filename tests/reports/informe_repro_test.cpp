// The at-risk report's work table, refilled from grades and attendance.

#include "reports/informe_repro.h"
#include "reports/informe_repro_fixture.h"

#include <gtest/gtest.h>

using kalmeo::reports::LlenaInformeRepro;
using kalmeo::test::InformeRepro;

namespace {

TEST_F(InformeRepro, LlenaInformeReproComputesMarksAndAttendance)
{
    LlenaInformeRepro(2024, db.connection());
    const auto rs = db.connection().query(QStringLiteral(
        "SELECT ci_alu, colegio, cod_ens, num_gra, letra_curso, agno, prom, rojos, morados, dias_clases, dias_asis, "
        "porc_asis, repro_asis, danger_asis FROM informe_repro ORDER BY ci_alu"));
    QStringList rows;
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells << rs.at(r, c).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    // The three absent students lack attendance, lack a subject with a teacher, or are withdrawn;
    // the 2023 row is gone too. prom comes back whole: 13.7 / 3 = 4.57 gives 5. The 3.5 counts in
    // rojos and the 4.2 in morados. Attendance of 0.85 sets danger_asis, while 0.80 sets
    // repro_asis instead.
    EXPECT_EQ(rows, QStringList({
                        "11111111-1|QRD001|310|2|A|2024|5|1|1|200|170|0.8500|0|1",
                        "55555555-5|QRD001|310|2|A|2024|6|0|0|200|160|0.8000|1|0",
                        "66666666-6|QRD001|310|2|A|2024|6|0|0|100|95|0.9500|0|0",
                    }));
}

}  // namespace
