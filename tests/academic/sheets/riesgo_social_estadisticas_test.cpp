// The social-risk file is loaded in bulk: once it is in, the server's statistics of its table count
// what it holds, whether or not the server has refreshed them on its own yet.

#include "academic/sheets/riesgo_social.h"
#include "testkit/estadisticas_viejas.h"

#include <QFile>
#include <QTemporaryDir>

namespace kalmeo::academic {
namespace {

class RiesgoSocialEstadisticasTest : public test::EstadisticasViejasTest {
protected:
    RiesgoSocialEstadisticasTest() : EstadisticasViejasTest({"riesgo_social"}) {}
};

TEST_F(RiesgoSocialEstadisticasTest, TheLoadedFilesRowsAreCountedInTheTablesStatistics)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("ruts.txt");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 40; ++i)
        f.write(QStringLiteral("%1-0\r\n").arg(20000000 + i).toLatin1());
    f.close();
    ASSERT_FALSE(ImportaRiesgoSocial(ruta, 2026, db.connection()).error);
    // Forty different RUTs (statistics of the empty table take them for a couple).
    EXPECT_GE(db.connection()
                  .scalar("SELECT CARDINALITY FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                          "AND TABLE_NAME = 'riesgo_social' AND INDEX_NAME = 'riesgo_social_rut' AND SEQ_IN_INDEX = 1")
                  .toInt(),
              20);
}

}  // namespace
}  // namespace kalmeo::academic
