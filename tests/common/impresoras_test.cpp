// The workstation's dot-matrix port and the campus printer settings it is set up from.

#include "common/impresoras.h"

#include "common/system_folder.h"
#include "platform/profile_file.h"
#include "testkit/test_database.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::platform::RawPortError;
using kalmeo::platform::RawTarget;
using kalmeo::test::SystemFolder;
using kalmeo::test::TestDatabase;

TEST(ImpresorasPuerto, TheLpt1SettingOfTheWorkstationLeadsThePort)
{
    // No LPT1 entry has been written yet, so openLpt1 must throw. The try block is there to read
    // the error's kind, which EXPECT_THROW cannot check.
    SystemFolder system;
    try {
        openLpt1();
        ADD_FAILURE() << "a port without a target opened";
    } catch (const RawPortError& e) {
        EXPECT_EQ(e.kind(), RawPortError::Kind::NotConfigured);
    }

    // Hand-edited to something that is no target: refused, never run.
    kalmeo::platform::writeProfileString("KALMEO.INI", "Impresora", "LPT1", "cups:BOLETAS;reboot");
    EXPECT_EQ(lpt1Target().kind, RawTarget::Kind::None);
    EXPECT_THROW(openLpt1(), RawPortError);

    const QString prn = system.path("lpt1.prn");
    // openLpt1 takes no argument: it finds the file through the target stored here. The * needs
    // parse to have accepted the text.
    setLpt1Target(*RawTarget::parse("file:" + prn));
    EXPECT_EQ(lpt1Target().path, prn);
    auto port = openLpt1();
    port->writeLine("BOLETA 1234");
    // Closed before the file is read back, so that the bytes compared below are complete.
    port->close();
    QFile file(prn);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // writeLine adds the CR LF itself; the caller passes bare text.
    EXPECT_EQ(file.readAll(), QByteArray("BOLETA 1234\r\n"));
}

TEST(ImpresorasCampus, TheRightIsTheUsersCfgImpresora)
{
    TestDatabase db{{"common"}};
    db.connection().execute("INSERT INTO usuarios (aut_nombre_usuario, cfg_impresora) VALUES "
                            "('CAJERO', 0), ('SOPORTE', 1)");
    EXPECT_TRUE(TieneDerechoImpresora(db.connection(), "SOPORTE"));
    EXPECT_FALSE(TieneDerechoImpresora(db.connection(), "CAJERO"));
    // A user without a row has no right, the same answer as a 0 in cfg_impresora.
    EXPECT_FALSE(TieneDerechoImpresora(db.connection(), "NADIE"));
}
