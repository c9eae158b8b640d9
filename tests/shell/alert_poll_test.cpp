// The main window's 15-second poll tick by tick, the reads behind it, and the release notes' mark.

#include "shell/alert_poll.h"
#include "shell/form_sugerencias.h"
#include "shell/lifecycle_fixture.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using kalmeo::shell::AlertPoll;
using kalmeo::shell::PollAction;

namespace {

// --- The poll's decisions, tick by tick --------------------------------------------------------

// One letter a tick: A the alert is set, '.' it is not. Actions: s show alert, C close, V version
// notice, '-' nothing.
QString runTicks(AlertPoll& poll, const QString& alertas)
{
    QString acciones;
    for (QChar c : alertas) {
        Q_UNUSED(c);
        switch (poll.tick()) {
        case PollAction::Nothing: acciones += '-'; break;
        case PollAction::ShowAlert: acciones += 's'; break;
        case PollAction::Close: acciones += 'C'; break;
        case PollAction::VersionNotice: acciones += 'V'; break;
        }
    }
    return acciones;
}

struct ScriptedSources {
    QString alertas;
    int tick = 0;
    bool nueva = false;
    int versionChecks = 0;

    AlertPoll::Sources sources()
    {
        return {[this] { return alertas.at(tick++) == 'A'; },
                [this] {
                    ++versionChecks;
                    return nueva;
                }};
    }
};

TEST(AlertPoll, ClosesOnTheNinthTickThatFoundTheAlertCountedFromTheStart)
{
    struct Case {
        const char* alertas;
        const char* acciones;
        int contador;
    };
    const Case cases[] = {
        // Without a break: eight alert windows, then the close, 120 seconds after the first.
        {"AAAAAAAAA", "ssssssssC", 9},
        // Set for three ticks and cleared: a later alert ends the program on its sixth tick.
        {"AAA....AAAAAA", "sss----sssssC", 9},
        // The count is never reset, whatever lies between.
        {"A.A.A.A.A.A.A.A.A", "s-s-s-s-s-s-s-s-C", 9},
        // The close is asked for once; an alert that stays set after it only keeps its window open.
        {"AAAAAAAAAAA", "ssssssssCss", 11},
        {"....", "----", 0},
    };
    for (const Case& c : cases) {
        ScriptedSources s{QString::fromLatin1(c.alertas)};
        AlertPoll poll(s.sources());
        EXPECT_EQ(runTicks(poll, s.alertas), QString::fromLatin1(c.acciones)) << c.alertas;
        EXPECT_EQ(poll.ContadorAlerta(), c.contador) << c.alertas;
    }
}

TEST(AlertPoll, VersionCheckOnlyOnTicksWithoutAlertAndOneNoticeAtATime)
{
    ScriptedSources s{QStringLiteral("AA..A....AAAAAA..")};
    s.nueva = true;
    AlertPoll poll(s.sources());

    // The alert ticks never run the check.
    EXPECT_EQ(runTicks(poll, QStringLiteral("AA")), "ss");
    EXPECT_EQ(s.versionChecks, 0);

    // The notice is up from the first tick without alert until the window reports it closed: no
    // second notice meanwhile, and no check at all.
    EXPECT_EQ(runTicks(poll, QStringLiteral("..")), "V-");
    EXPECT_EQ(s.versionChecks, 1);
    EXPECT_TRUE(poll.avisoAbierto());

    // The alert countdown goes on while the notice is up.
    EXPECT_EQ(runTicks(poll, QStringLiteral("A")), "s");
    EXPECT_EQ(poll.ContadorAlerta(), 3);

    // Once closed, the notice comes back at the next tick without alert, for as long as the
    // release numbers differ.
    poll.avisoCerrado();
    EXPECT_EQ(runTicks(poll, QStringLiteral("..")), "V-");
    poll.avisoCerrado();
    s.nueva = false;
    EXPECT_EQ(runTicks(poll, QStringLiteral("..")), "--");

    // With the notice up, the ninth alert tick still asks for the close.
    s.nueva = true;
    EXPECT_EQ(runTicks(poll, QStringLiteral("AAAAAA..")), "sssssCV-");
}

// --- The reads -------------------------------------------------------------------------------

class PollDb : public test::BaseLifecycle {};

TEST_F(PollDb, VersionCheckComparesTheServerReleaseWithInstalPro)
{
    struct Case {
        const char* nombre;
        std::optional<QByteArray> instalPro;  // nullopt: the file is missing
        QStringList servidor;                 // num_instal rows, in order; "NULL" for a null
        bool nueva;
    };
    const Case cases[] = {
        {"missing file counts as 0", std::nullopt, {"57"}, true},
        {"same release", QByteArray("57\r\n"), {"57"}, false},
        {"newer on the server", QByteArray("57\r\n"), {"58"}, true},
        {"older on the server", QByteArray("58\r\n"), {"57"}, false},
        {"leading number of each text", QByteArray("57 beta\r\n"), {"58-rc"}, true},
        {"the first row that is not null", QByteArray("5\r\n"), {"NULL", "6", "1"}, true},
        {"no release on the server", std::nullopt, {}, false},
        {"zero-byte file counts as 0", QByteArray(), {"1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        cn().execute("DELETE FROM instalacion");
        for (const QString& v : c.servidor)
            cn().execute("INSERT INTO instalacion (num_instal) VALUES (?)",
                         {v == "NULL" ? QVariant() : QVariant(v)});
        QFile::remove(instalPro());
        if (c.instalPro)
            escribeInstalPro(*c.instalPro);
        EXPECT_EQ(shell::hayVersionNueva(), c.nueva);
    }
}

TEST_F(PollDb, FailedReadsCountAsNoAlertAndReleaseZero)
{
    cn().execute("INSERT INTO alerta (mostrar, titulo) VALUES (0, 'vieja'), (1, 'Cierre')");
    cn().execute("INSERT INTO instalacion (num_instal) VALUES ('57')");
    EXPECT_TRUE(shell::alertaActiva());
    EXPECT_EQ(shell::numeroInstalacionServidor(), 57);

    cn().execute("UPDATE alerta SET mostrar = 0");
    EXPECT_FALSE(shell::alertaActiva());

    // A lost connection and a table the database lacks are both failed reads.
    cn().execute("UPDATE alerta SET mostrar = 1");
    cn().execute("RENAME TABLE alerta TO alerta_x, instalacion TO instalacion_x");
    EXPECT_FALSE(shell::alertaActiva());
    EXPECT_EQ(shell::numeroInstalacionServidor(), 0);
    common::ConexionBD.reset();
    EXPECT_FALSE(shell::alertaActiva());
    escribeInstalPro("0\r\n");
    EXPECT_FALSE(shell::hayVersionNueva());
}

// --- Release notes ----------------------------------------------------------------------------

TEST_F(PollDb, ReleaseNotesMarkIsRaisedOnceForEveryoneOfThatFullName)
{
    cn().execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, MOSTRAR_ACTUALIZACION) VALUES "
                 "('ANA', 'Ana Pérez', 1), ('ANA2', 'Ana Pérez', 0), ('LUIS', 'Luis Soto', 3)");
    // No notes: nothing to show and nothing changes.
    EXPECT_FALSE(shell::MarcaNotasNuevas("Ana Pérez"));
    EXPECT_EQ(cn().scalar("SELECT SUM(MOSTRAR_ACTUALIZACION) FROM usuarios").toInt(), 4);

    cn().execute("INSERT INTO actualizacion (id, titulo, descripcion) VALUES (1, 'a', 'x'), (2, 'b', 'y'), "
                 "(3, 'c', 'z')");
    EXPECT_TRUE(shell::MarcaNotasNuevas("Ana Pérez"));
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM usuarios WHERE MOSTRAR_ACTUALIZACION = 3").toInt(), 3);
    // Already raised: the same user, here or on any workstation, sees nothing new.
    EXPECT_FALSE(shell::MarcaNotasNuevas("Ana Pérez"));
    EXPECT_FALSE(shell::MarcaNotasNuevas("Luis Soto"));
}

}  // namespace
