// The login attempt: where the chosen campus lives, who may work on it, the repairs a login runs and
// what the main window is told.

#include "shell/login.h"
#include "shell/login_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kalmeo;
using kalmeo::shell::IntentaLogin;
using kalmeo::shell::LoginOutcome;
using kalmeo::test::kSchema;
using kalmeo::test::LoginTest;
using kalmeo::test::seedCampus;
using kalmeo::test::TestDatabase;
using Result = LoginOutcome::Result;
using Focus = LoginOutcome::Focus;

namespace {

// The fixture's cfg row in the INI database gives the server in valor, the campus name in
// descripcion and the campus database in agno. A login therefore goes through two databases, and
// nearly every check here tells which of the two a value must come from.
TEST_F(LoginTest, AcceptedLoginWorksOnTheCampusTheIniDatabaseNames)
{
    // Blanks around the campus name are tolerated, while the refusals test below shows that a
    // blank beside the user name is not. The seeded hash was made from the lower-case password, so
    // this upper-case one also shows that letter case does not count.
    LoginOutcome out = IntentaLogin(server, "  Ardessa Tolvena ", "ADMIN", "SECRETO");
    ASSERT_EQ(out.result, Result::Accepted);
    EXPECT_TRUE(out.mensajes.isEmpty());
    auto& s = common::loginState();
    // DATABASE() is answered by the server, so this proves where the shared connection really
    // points and not just what the login state says.
    EXPECT_EQ(common::ConexionBD->scalar("SELECT DATABASE()").toString(), campus.name());
    EXPECT_EQ(s.BaseDatosConectada, campus.name());
    // NombreBD keeps the INI database even after the move to the campus, whose name goes to
    // BaseDatosConectada. Code that needs the connected database must not read NombreBD.
    EXPECT_EQ(s.NombreBD, "brisa_01");
    EXPECT_EQ(s.ServidorBD, server);
    EXPECT_EQ(s.AnnoActual, "2026");
    EXPECT_EQ(s.CodColegio, "QRB001");
    EXPECT_EQ(s.CodPK, "PKB001");
    EXPECT_EQ(s.CodCorporacion, "COR001");
    EXPECT_EQ(s.UsuarioActual, "ADMIN");
    EXPECT_EQ(s.UsuarioRegOpe, "ADMIN");
    EXPECT_EQ(s.NombreUsuario, "Ana Pérez");
    EXPECT_EQ(s.PrivilegiosUsuario, "111");
    EXPECT_TRUE(s.AccesoFinanzas);
    // The account's cargo_usu is 'DIRECTORA-#ADM#'; only the tag after the dash reaches the login
    // state.
    EXPECT_EQ(s.CargoUsuario, "#ADM#");
    EXPECT_EQ(common::checkPassword("SECRETO", s.ClaveVerificada), common::PasswordCheck::Matches);
    // The last part of the version equals the seeded release 57, which stands behind a row with an
    // empty NUM_INSTAL.
    EXPECT_EQ(out.caption, "Kalmeo Versión 2.0.57 - Conectado a BD :" + campus.name() + " en " + server);
    // The fix-ups ran on the campus database: the cheque whose date has passed is now deposited.
    EXPECT_EQ(campus.connection().scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE estado_chq = 'clda'").toInt(), 1);
    // The report data source follows the campus database.
    ASSERT_TRUE(common::reportDataSource().has_value());
    EXPECT_EQ(common::reportDataSource()->database, campus.name());
}

// Nearly all rows spoil one input of an otherwise good login, so the message and the focus can be
// tied to that input. The profile row changes both name and password, but '#P#' is what its
// account stores, so the refusal is due to the account and not to a wrong password.
TEST_F(LoginTest, RefusalsStopTheAttemptWithTheirMessage)
{
    struct Case {
        const char* ini;
        const char* campus;
        const char* user;
        const char* password;
        const char* message;
        Focus focus;
    };
    const Case cases[] = {
        {"Kalmeo", "Ardessa Tolvena", "ADMIN", "SECRETO", "Nombre de base de datos no valida", Focus::None},
        {"brisa_01", "Otro colegio", "ADMIN", "SECRETO", "Base de datos no es valida", Focus::Campus},
        {"brisa_01", "Ardessa Tolvena", "  ", "SECRETO",
         "El Nombre de Usuario no puede estar vacio. Vuelva a intentarlo", Focus::UserName},
        {"brisa_01", "Ardessa Tolvena", "ADMIN", " ",
         "La contraseña no puede ser un campo vacio. Vuelva a intentarlo", Focus::Password},
        {"brisa_01", "Ardessa Tolvena", " ADMIN", "SECRETO",
         "El Nombre de Usuario no es valido para el sistema. Vuelva a intentarlo", Focus::UserName},
        {"brisa_01", "Ardessa Tolvena", "ADMIN ", "SECRETO",
         "El Nombre de Usuario no es valido para el sistema. Vuelva a intentarlo", Focus::UserName},
        {"brisa_01", "Ardessa Tolvena", "0000000001", "#P#",
         "El Nombre de Usuario no es valido para el sistema. Vuelva a intentarlo", Focus::UserName},
        {"brisa_01", "Ardessa Tolvena", "ADMIN", "OTRA", "La contraseña no es válida. Vuelva a intentarlo",
         Focus::Password},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        // The INI name reaches the login through the shared state and not as an argument. It is
        // set again on each round, so the bad name of the first row does not carry over to the
        // others.
        common::loginState().NombreBDIni = k.ini;
        LoginOutcome out = IntentaLogin(server, k.campus, k.user, k.password);
        // Has to be an ASSERT, since the next line indexes the list and an empty one would be read
        // out of range.
        ASSERT_EQ(out.mensajes.size(), 1);
        EXPECT_EQ(out.mensajes[0].text, k.message);
        EXPECT_EQ(out.result, Result::Stopped);
        EXPECT_EQ(out.focus, k.focus);
        // The state is reset once per test and not per row, so a user name left behind by one
        // refusal would show in the rows after it too.
        EXPECT_TRUE(common::loginState().UsuarioActual.isEmpty());
    }
    // No one logged in, so nothing was changed in the campus data.
    EXPECT_EQ(campus.connection().scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE estado_chq = 'clda'").toInt(), 0);
}

TEST_F(LoginTest, PlainTextPasswordIsReplacedByItsHashAndTheRoleTagKept)
{
    // The account's own tag is #PRO#, so a login that overwrote the held tag would be noticed
    // below.
    common::loginState().CargoUsuario = "#UTP#";
    const LoginOutcome out = IntentaLogin(server, "Ardessa Tolvena", "VIEJO", "CLAVE1");
    ASSERT_EQ(out.result, Result::Accepted);
    EXPECT_TRUE(out.mensajes.isEmpty());
    // Read through the fixture's own connection, so it shows what was written to the table and not
    // what the login state holds.
    const QString stored = campus.connection().scalar("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = 'VIEJO'").toString();
    EXPECT_TRUE(common::isPasswordHash(stored));
    EXPECT_EQ(common::checkPassword("CLAVE1", stored), common::PasswordCheck::Matches);
    EXPECT_EQ(common::loginState().ClaveVerificada, stored) << "the lock checks the hash, not the old plain text";
    EXPECT_EQ(common::loginState().CargoUsuario, "#UTP#") << "a role tag already held is kept";
    EXPECT_FALSE(common::loginState().AccesoFinanzas);
    // The hash works at the next login.
    ASSERT_EQ(IntentaLogin(server, "Ardessa Tolvena", "VIEJO", "clave1").result, Result::Accepted);
}

TEST_F(LoginTest, ADatabaseThatCannotBeReachedIsToldAfterTheAttempt)
{
    // The window's connection asks the user whether to try again; here it gives up on one database.
    QStringList intentos;
    // The callback captures this by reference: assigning another name later changes which database
    // it refuses, without building a new callback.
    QString inalcanzable;
    const auto conecta = [&](common::ConnectionPtr& c, const QString& servidor, const QString& base) {
        // Noted before the outcome is known, so refused databases are in the list too.
        intentos << base;
        const auto& cuenta = common::connectionSettings().mariadb;
        // The && stops at the refused name, so no real connection is tried for it. For any other
        // name the connection is opened into c, which is a reference to the caller's pointer.
        return base != inalcanzable && common::ConectarBDSinAviso(c, servidor, base, cuenta.user, cuenta.password);
    };

    // The campus: the program ends, saying so.
    inalcanzable = campus.name();
    LoginOutcome out = IntentaLogin(server, "Ardessa Tolvena", "ADMIN", "SECRETO", conecta);
    EXPECT_EQ(out.result, Result::CloseWindow);
    ASSERT_EQ(out.mensajes.size(), 1);
    EXPECT_EQ(out.mensajes[0].text, "se produjo un error al conectar");
    // The INI database comes first because it names the campus one. Just two entries also mean
    // that the login itself does not try again after the callback returns false.
    EXPECT_EQ(intentos, (QStringList{"brisa_01", campus.name()}));
    EXPECT_TRUE(common::loginState().UsuarioActual.isEmpty());

    // The INI database: a connection failure in the program's format, and another attempt may follow.
    inalcanzable = "brisa_01";
    // Now the first of the two connections fails, before any campus is known, and the result is
    // Stopped instead of CloseWindow.
    out = IntentaLogin(server, "Ardessa Tolvena", "ADMIN", "SECRETO", conecta);
    EXPECT_EQ(out.result, Result::Stopped);
    ASSERT_EQ(out.mensajes.size(), 2);
    EXPECT_EQ(out.mensajes[0].text, "Error de Conexión.");
    EXPECT_TRUE(out.mensajes[1].text.contains("No hay conexión con la base de datos"));
    for (const auto& m : out.mensajes) {
        EXPECT_EQ(m.icon, platform::Icon::Critical);
        EXPECT_EQ(m.title, "ERROR");
    }
}

TEST_F(LoginTest, RepeatedFailuresAreLoggedAndSlowedDownWithTheSameMessages)
{
    QList<int> esperas;
    // Takes the place of the real wait and only notes the milliseconds; the eight failures would
    // otherwise hold the test for 1 + 2 + 4 + 8 + 16 = 31 seconds.
    const auto espera = [&esperas](int ms) { esperas << ms; };
    QList<int> mayorPorIntento;
    for (int i = 0; i < 8; ++i) {
        esperas.clear();
        const LoginOutcome out = IntentaLogin(server, "Ardessa Tolvena", "ADMIN", "OTRA", {}, espera);
        ASSERT_EQ(out.mensajes.size(), 1);
        EXPECT_EQ(out.mensajes[0].text, "La contraseña no es válida. Vuelva a intentarlo");
        // One attempt may ask for several waits or none, so the longest one counts. An empty list
        // must be handled apart, because max_element then returns end(), which cannot be
        // dereferenced.
        mayorPorIntento << (esperas.isEmpty() ? 0 : *std::max_element(esperas.begin(), esperas.end()));
    }
    // None for the first three failures, then a wait that doubles with each one.
    EXPECT_EQ(mayorPorIntento, (QList<int>{0, 0, 0, 1000, 2000, 4000, 8000, 16000}));
    EXPECT_EQ(shell::esperaTrasFallos(3), 0);
    EXPECT_EQ(shell::esperaTrasFallos(4), 1000);
    // Doubling from 1000 at the fourth failure would give 1000 * 2^56 at the sixtieth, more than
    // 64 bits hold, so the limit has to act before the multiplication overflows.
    EXPECT_EQ(shell::esperaTrasFallos(60), 30000) << "never more than thirty seconds";

    auto& c = campus.connection();
    // The count is kept in the campus database under the account's name, not in the memory of the
    // program.
    EXPECT_EQ(c.scalar("SELECT fallidos FROM intentos_login WHERE aut_nombre_usuario = 'ADMIN'").toInt(), 8);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM REG_OPE WHERE COD_OPE = 'LOGIN_ERR' AND aut_nombre_usuario = '' "
                       "AND DES_OPE LIKE '%ADMIN'")
                  .toInt(),
              8)
        << "every failure is in the event log, under no user (the guard of a deletion stays as it was)";
    // A name without an account is logged by its length, here 5, and so does not add to the eight
    // rows counted above.
    IntentaLogin(server, "Ardessa Tolvena", "NADIE", "X", {}, espera);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM REG_OPE WHERE COD_OPE = 'LOGIN_ERR' AND "
                       "DES_OPE LIKE 'Usuario inexistente: 5 caracteres, huella %'")
                  .toInt(),
              1);

    // The right password still gets in after its wait, and starts the count again.
    esperas.clear();
    ASSERT_EQ(IntentaLogin(server, "Ardessa Tolvena", "ADMIN", "SECRETO", {}, espera).result, Result::Accepted);
    // Counts the whole table: the accepted login removes the account's row instead of setting it
    // to zero, and no row for the unknown name is left either.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM intentos_login").toInt(), 0);
}

// Every login is in the event log: one accepted names its account and where it logged in; one
// refused for its password names the account, cleaned; a name that is no account's (a password typed
// in the user box, a name with a NUL, a name of megabytes) is never kept as typed, only its length
// and a fingerprint that is the same for the same name. All under no user, as before.
TEST_F(LoginTest, EveryLoginIsLoggedAndARefusedNameIsNeverKeptAsTyped)
{
    auto& c = campus.connection();
    // Returns the descriptions in id order, so an index in the result is the order of the
    // attempts. It also checks on each row that the user column is empty, which covers both codes
    // asked for below.
    const auto filas = [&c](const char* codigo) {
        QStringList r;
        const platform::RecordSet rs = c.query(
            "SELECT DES_OPE, aut_nombre_usuario FROM REG_OPE WHERE COD_OPE = ? ORDER BY id", {QString::fromLatin1(codigo)});
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            EXPECT_EQ(rs.at(i, 1).toString(), "");
            r << rs.at(i, 0).toString();
        }
        return r;
    };
    ASSERT_EQ(IntentaLogin(server, "Ardessa Tolvena", "ADMIN", "SECRETO").result, Result::Accepted);
    EXPECT_EQ(filas("LOGIN"), QStringList({"Inicio de sesión: ADMIN en " + campus.name() + " de " + server}));

    IntentaLogin(server, "Ardessa Tolvena", "ADMIN", "OTRA");
    // The NUL is a character of the string like the others, so this name is six characters long
    // and does not end at "ADM".
    const QString nul = QStringLiteral("ADM") + QChar(0) + QStringLiteral("IN");
    const QString largo(2'000'000, QLatin1Char('A'));
    // The order fixes the indexes used below: row 0 is the wrong password, 1 and 4 the repeated
    // name, 2 the one with the NUL, 3 the long one and 5 the one with a line break.
    for (const QString& tecleado : {QStringLiteral("SECRETO"), nul, largo, QStringLiteral("SECRETO"),
                                    QStringLiteral("NADIE\r\nLOGIN_OK")})
        EXPECT_EQ(IntentaLogin(server, "Ardessa Tolvena", tecleado, "X").result, Result::Stopped);
    const QStringList rechazos = filas("LOGIN_ERR");
    ASSERT_EQ(rechazos.size(), 6);
    EXPECT_EQ(rechazos[0], QString::fromUtf8("Contraseña errónea: ADMIN"));
    // Starts at 1 because row 0 belongs to a real account and may name it; "ADM" would be found
    // there.
    for (qsizetype i = 1; i < rechazos.size(); ++i) {
        const QString& r = rechazos[i];
        EXPECT_TRUE(r.startsWith("Usuario inexistente: ")) << r.toStdString();
        // Short pieces, so that a name cut at its NUL or shortened to its first letters is caught
        // as well as a whole one.
        for (const char* visto : {"SECRETO", "ADM", "AAAA", "NADIE"})
            EXPECT_FALSE(r.contains(QLatin1String(visto))) << r.toStdString();
        // Covers NUL, CR and LF. A line break kept in the text could make one event read as two.
        for (const QChar ch : r)
            EXPECT_FALSE(ch.category() == QChar::Other_Control) << r.toStdString();
        EXPECT_LE(r.size(), 100);
    }
    EXPECT_TRUE(rechazos[1].contains("7 caracteres, huella ")) << rechazos[1].toStdString();
    EXPECT_TRUE(rechazos[3].contains("2000000 caracteres")) << rechazos[3].toStdString();
    // The same name twice leaves the same fingerprint; another name another.
    EXPECT_EQ(rechazos[1], rechazos[4]);
    // The two names differ in length, 7 and 6, so their whole rows would differ anyway. Only the
    // last eight characters, the fingerprint, are compared.
    EXPECT_NE(rechazos[1].right(8), rechazos[2].right(8));
}

// Another workstation holds uncommitted edits of students while someone logs in. With every lock
// wait cut to one second, a repair that waited on a row it does not change would run out and say
// so; one that meets a row it does change leaves that row alone, tells why, and the login goes on.
TEST_F(LoginTest, ALoginRepairsAroundStudentsBeingEditedElsewhere)
{
    platform::Connection& c = campus.connection();
    // Of the three students the first has every field filled, the second lacks only the city and
    // the third lacks them all. The first is thus a row the repairs have no reason to change.
    c.execute("INSERT INTO postulantes (ci_alu, nom_alu, est_pad, grupo_viv_en, sit_cas, ciudad_ext, pais_ext) VALUES "
              "('1-9', 'COMPLETO', 'Casados', 'Casa', 'Propia', '13101', 'CL'), "
              "('2-7', 'SIN CIUDAD', 'Casados', 'Casa', 'Propia', '', 'CL'), "
              "('3-5', 'SIN NADA', '', '', '', '', '')");
    // All three are confirmed without a fec_mat_r; the rows of 2017 and 2018 are expected to turn
    // to 'NO' and the one of 2026 to stay.
    c.execute("INSERT INTO matriculas (ci_alu, anno_mat, confirmado, fec_mat_r) VALUES ('1-9', 2026, 'SI', NULL), "
              "('3-5', 2017, 'SI', NULL), ('2-7', 2018, 'SI', NULL)");
    const platform::SessionLimits before = platform::defaultSessionLimits();
    platform::SessionLimits limits = before;
    limits.lockWaitSeconds = 1;
    platform::setDefaultSessionLimits(limits);
    // A failed ASSERT returns from the test at once, so the old limits are put back by a
    // destructor; otherwise the one-second wait would stay for the tests that follow.
    struct Restore {
        platform::SessionLimits limits;
        ~Restore() { platform::setDefaultSessionLimits(limits); }
    } restore{before};

    auto otra = campus.openAnother();
    {
        // Stays open during the login, so the row locks of both updates are still held while the
        // repairs run.
        platform::Transaction edit(*otra);
        otra->execute("UPDATE postulantes SET nom_alu = 'EN EDICION' WHERE ci_alu = '1-9'");
        otra->execute("UPDATE matriculas SET num_gra = 3 WHERE ci_alu = '1-9' AND anno_mat = 2026");
        LoginOutcome out = IntentaLogin(server, "Ardessa Tolvena", "ADMIN", "SECRETO");
        ASSERT_EQ(out.result, Result::Accepted);
        EXPECT_TRUE(out.mensajes.isEmpty());
        // This is the session the program goes on working with, so whatever the repairs do about
        // isolation, it must end at this level.
        EXPECT_EQ(common::ConexionBD->scalar("SELECT @@SESSION.tx_isolation").toString(), "REPEATABLE-READ");
    }
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(ci_alu ORDER BY ci_alu) FROM postulantes WHERE ciudad_ext = '269413'")
                  .toString(), "2-7,3-5");
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(ci_alu ORDER BY ci_alu) FROM matriculas WHERE confirmado = 'NO'")
                  .toString(), "2-7,3-5");

    // A student whose record the repairs change, held by the other workstation.
    c.execute("UPDATE postulantes SET ciudad_ext = '', pais_ext = '' WHERE ci_alu = '2-7'");
    // This student is not held by anyone and lacks only the country, as the held one also does. It
    // tells whether a repair that meets a locked row still changes the free ones.
    c.execute("UPDATE postulantes SET pais_ext = '' WHERE ci_alu = '3-5'");
    {
        platform::Transaction edit(*otra);
        otra->execute("UPDATE postulantes SET nom_alu = 'EN EDICION' WHERE ci_alu = '2-7'");
        LoginOutcome out = IntentaLogin(server, "Ardessa Tolvena", "ADMIN", "SECRETO");
        ASSERT_EQ(out.result, Result::Accepted);
        // One message only, though the held student lacks both city and country.
        ASSERT_EQ(out.mensajes.size(), 1);
        EXPECT_EQ(out.mensajes[0].text, "Otro usuario tenía en uso datos que el inicio de sesión corrige; la "
                                        "corrección se hará en un próximo inicio de sesión.");
        EXPECT_EQ(common::ConexionBD->scalar("SELECT @@SESSION.tx_isolation").toString(), "REPEATABLE-READ");
        // Keeps the other workstation's edit and frees the row, which the checks and the last
        // login below depend on.
        edit.commit();
    }
    EXPECT_EQ(c.scalar("SELECT CONCAT(nom_alu, '|', ciudad_ext, '|', pais_ext) FROM postulantes WHERE ci_alu = '2-7'")
                  .toString(), "EN EDICION||");
    EXPECT_EQ(c.scalar("SELECT pais_ext FROM postulantes WHERE ci_alu = '3-5'").toString(), "")
        << "a repair that met a held row changed none of its rows";
    // With the lock gone the same login finishes the postponed repairs and has nothing to tell.
    ASSERT_EQ(IntentaLogin(server, "Ardessa Tolvena", "ADMIN", "SECRETO").mensajes.size(), 0);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM postulantes WHERE ciudad_ext = '' OR pais_ext = ''").toInt(), 0);
}

// seedCampus writes no IP_ row, so the INI database names no other place for the campus and the
// login stays where it is. Without the fixture, the test prepares the shared login state and lets
// go of the connection itself.
TEST(LoginTestDatabase, ATestCopyWithoutItsCampusRowIsUsedOnTheIniServer)
{
    TestDatabase copy{kSchema, "brisa_02"};
    seedCampus(copy.connection(), "secreto");
    auto& s = common::loginState();
    // The login state is shared by the whole process, so what an earlier test left in it is
    // cleared before the database names are set.
    s = common::LoginState{};
    s.NombreBDIni = s.NombreBD = "brisa_02";
    LoginOutcome out = IntentaLogin(copy.account().server, "Prueba de BD", "ADMIN", "secreto");
    ASSERT_EQ(out.result, Result::Accepted);
    EXPECT_TRUE(out.mensajes.isEmpty());
    EXPECT_EQ(common::ConexionBD->scalar("SELECT DATABASE()").toString(), "brisa_02");
    common::ConexionBD.reset();
}

TEST(LoginNames, CampusPresetsAndAcceptedDatabases)
{
    EXPECT_EQ(shell::presetCampus("brisa_01"), "Ardessa Brisal");
    EXPECT_EQ(shell::presetCampus("tolve_01"), "Ardessa Tolvena");
    EXPECT_EQ(shell::presetCampus("brisa_02"), "Prueba de BD");
    // The order is part of the check, and the test campus "Prueba de BD" is not in the list
    // although presetCampus returns it.
    EXPECT_EQ(shell::campusNames(), (QStringList{"Ardessa Brisal", "Ardessa Tolvena", "Ardessa Marquel",
                                                 "Ardessa Vorena", "Ardessa Celdra"}));
    for (const char* name : {"brisa_01", "marqe_02", "voren_03", "celdra_01", "tolve_02"})
        EXPECT_TRUE(shell::isAcceptedDatabase(name)) << name;
    // The match is exact: number 04, upper case and a trailing blank are each enough for a
    // refusal.
    for (const char* name : {"Kalmeo", "brisa_04", "BRISA_01", "brisa_01 "})
        EXPECT_FALSE(shell::isAcceptedDatabase(name)) << name;
    EXPECT_TRUE(shell::isTestDatabase("celdra_03"));
    EXPECT_FALSE(shell::isTestDatabase("celdra_01"));
}


}  // namespace
