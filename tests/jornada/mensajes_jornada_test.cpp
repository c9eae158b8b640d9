// The load run's count of boxes no user should meet: each kind the program gives a box is counted,
// whatever its words, and the day's ordinary words are not.

#include "jornada/mensajes_jornada.h"
#include "platform/database.h"
#include "platform/retry.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace kalmeo;

namespace {

// What the statement fails with on a connection of its own, one whose lock waits last one second.
platform::DbError fallaDe(test::TestDatabase& db, const char* sql, platform::Connection* bloqueo = nullptr)
{
    // The short wait belongs to this connection alone, so a blocked statement fails after about a
    // second and the test's other connections keep their limits.
    platform::SessionLimits limites;
    limites.lockWaitSeconds = 1;
    platform::Connection c;
    c.open(test::mariadbConnectionString(db.account(), db.name()), limites);
    // Declared outside the if so that the transaction, and the row lock it holds, lasts until the
    // function returns; inside, it would end before the statement ran.
    std::optional<platform::Transaction> tx;
    if (bloqueo) {
        tx.emplace(*bloqueo);
        bloqueo->execute("UPDATE t SET n = 1 WHERE id = 1");
    }
    try {
        c.execute(QString::fromUtf8(sql));
    } catch (const platform::DbError& e) {
        return e;
    }
    ADD_FAILURE() << sql << " did not fail";
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value is still
    // needed.
    return platform::DbError({}, 0, {});
}

}  // namespace

TEST(MensajesJornada, CadaClaseDeFallaCuentaComoNuncaYLoOrdinarioNo)
{
    test::TestDatabase db;
    db.connection().execute("CREATE TABLE t (id INT PRIMARY KEY, n INT)");
    db.connection().execute("INSERT INTO t VALUES (1, 0)");
    auto otra = db.openAnother();

    const platform::DbError esperaAgotada = fallaDe(db, "UPDATE t SET n = 2 WHERE id = 1", otra.get());
    // Proves that the row lock caused the failure; with another error the first two cases would
    // say nothing about lock waits.
    ASSERT_TRUE(esperaAgotada.message().startsWith("Otro usuario tiene en uso")) << esperaAgotada.message().toStdString();
    const platform::DbError textoDelDriver = fallaDe(db, "SELECT * FROM no_existe");
    const platform::DbError palabrasPropias("23000", 1062, QStringLiteral("El folio ya existe."));
    // With the server's fall expected, the state's 08 makes this a "Reconexión: " box of the
    // ordinary kind. Its title is empty, so the joined text starts with the space and word that
    // MensajeNuncaJornada lets pass.
    const platform::DbError conexionPerdida("08S01", 2013, QStringLiteral("Se perdió la conexión con el servidor."));
    const platform::DbError interbloqueo = platform::lostTransaction();
    const std::runtime_error inesperada("vector::at");

    const struct {
        const char* caso;
        // A reference keeps the real type, which the dynamic_cast in AvisoDeFallaJornada needs; a
        // copy would be cut down to std::exception. The failures are locals declared above and
        // outlive the table.
        const std::exception& falla;
        bool caidaEsperada;
        bool nunca;
    } casos[] = {
        {"a lock wait that ran out, in the program's words", esperaAgotada, false, true},
        {"the same while the server is killed", esperaAgotada, true, true},
        {"a deadlock after the runs again", interbloqueo, true, true},
        {"the driver's own text", textoDelDriver, false, true},
        {"an unexpected failure", inesperada, false, true},
        {"the program's word about a duplicate", palabrasPropias, false, false},
        {"a lost session while the server is killed", conexionPerdida, true, false},
    };
    for (const auto& c : casos) {
        const platform::MessageRequest m = test::AvisoDeFallaJornada(c.falla, c.caidaEsperada);
        EXPECT_EQ(test::MensajeNuncaJornada(m, c.caidaEsperada), c.nunca) << c.caso << ": " << m.text.toStdString();
    }

    // A box the program raised, counted by its kind and not by its words.
    platform::MessageRequest aviso;
    // The words hold none of the marks the text search looks for, so in the loop below nothing but
    // the kind can change the answer.
    aviso.text = QStringLiteral("El detalle queda con montos inconsistentes.");
    EXPECT_FALSE(test::MensajeNuncaJornada(aviso, false));
    for (platform::MessageKind clase :
         {platform::MessageKind::Conflict, platform::MessageKind::DriverText, platform::MessageKind::Internal}) {
        aviso.kind = clase;
        EXPECT_TRUE(test::MensajeNuncaJornada(aviso, false)) << int(clase);
        // An expected fall excuses ordinary boxes and no others.
        EXPECT_TRUE(test::MensajeNuncaJornada(aviso, true)) << int(clase);
    }
}
