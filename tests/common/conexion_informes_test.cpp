// Where report templates read: the main connection when the report data source names its server and
// database.

#include "common/conexion.h"
#include "platform/report/report_error.h"

#include <gtest/gtest.h>

using namespace kalmeo::common;

namespace {

// Each row holds the data source's server and database, then the main connection's, then whether
// they count as the same place.
TEST(ConexionInformes, MainConnectionWhenTheDataSourceNamesIt)
{
    // Both names must agree, ignoring letter case. Two empty pairs are equal as text but still
    // don't match, so an unconfigured source is not taken for the main connection.
    const std::tuple<const char*, const char*, const char*, const char*, bool> cases[] = {
        {"10.0.0.5", "colegio_2024", "10.0.0.5", "colegio_2024", true},
        {"SERVIDOR", "Colegio_2024", "servidor", "colegio_2024", true},
        {"10.0.0.5", "colegio_2023", "10.0.0.5", "colegio_2024", false},
        {"10.0.0.6", "colegio_2024", "10.0.0.5", "colegio_2024", false},
        {"", "", "", "", false},
    };
    for (const auto& [server, database, mainServer, mainDatabase, expected] : cases) {
        SCOPED_TRACE(std::string(server) + "/" + database);
        EXPECT_EQ(apuntaAConexionPrincipal(ReportDataSource{QString::fromLatin1(server), QString::fromLatin1(database), {}},
                                           QString::fromLatin1(mainServer), QString::fromLatin1(mainDatabase)),
                  expected);
    }
    // Registered sources outlive a single test, so they are cleared first; with none left, asking
    // for the report connection must throw.
    clearReportDataSources();
    EXPECT_THROW(conexionInformes(), kalmeo::platform::report::ReportError);
}

}  // namespace
