/*
 * Checks how typed text turns into a search, in two halves: the LIKE pattern PatronLike builds,
 * run against a real table, and the moment at which CajaBusqueda emits buscar for a QLineEdit. The
 * timing tests gather the emitted texts in a list and compare it with the keys sent, so the order
 * of typing, waiting and counting matters. Counts carry over from one step to the next inside a
 * test.
 */
#include "common/ui/caja_busqueda.h"

#include "common/patron_like.h"
#include "testkit/test_database.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::common {
namespace {

// What each typed text finds among names that hold the pattern characters themselves.
TEST(PatronLike, TypedWildcardsAndTheEscapeMatchOnlyThemselves)
{
    test::TestDatabase db;
    auto& cn = db.connection();
    cn.execute("CREATE TEMPORARY TABLE nombres (nombre VARCHAR(20)) ENGINE=InnoDB");
    // Four backslashes in C++ send two to the server, whose string syntax stores one: the name is
    // A\B.
    cn.execute("INSERT INTO nombres VALUES ('A%B'), ('AXB'), ('A_B'), ('A\\\\B'), ('A!B'), ('ZA%B'), ('AB')");
    auto busca = [&](const QString& texto, Coincidencia c) {
        QStringList v;
        // The escape here has to agree with the one PatronLike writes. The text A% as a prefix
        // must become A!%%: a literal percent sign, then the wildcard. ZA%B stays out because the
        // pattern is anchored at the start.
        const auto rs = cn.query("SELECT nombre FROM nombres WHERE nombre LIKE ? ESCAPE '!' ORDER BY nombre",
                                 {PatronLike(texto, c)});
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            v << rs.at(i, 0).toString();
        return v;
    };
    struct Caso {
        QString texto;
        Coincidencia c;
        QStringList esperado;
    } casos[] = {
        {"A%", Coincidencia::Prefijo, {"A%B"}},
        {"A_", Coincidencia::Prefijo, {"A_B"}},
        {"A\\", Coincidencia::Prefijo, {"A\\B"}},
        {"A!", Coincidencia::Prefijo, {"A!B"}},
        {"A", Coincidencia::Prefijo, {"A!B", "A%B", "A\\B", "A_B", "AB", "AXB"}},
        {"%B", Coincidencia::Contiene, {"A%B", "ZA%B"}},
        {"", Coincidencia::Contiene, {"A!B", "A%B", "A\\B", "A_B", "AB", "AXB", "ZA%B"}},
    };
    for (const Caso& c : casos) {
        QStringList esperado = c.esperado;
        // Both lists are sorted the same way, because the server's collation may order punctuation
        // differently from QString.
        esperado.sort();
        QStringList hallado = busca(c.texto, c.c);
        hallado.sort();
        EXPECT_EQ(hallado, esperado) << c.texto.toStdString();
    }
}

struct Pedidos {
    QStringList textos;
};

TEST(CajaBusqueda, TypingSearchesOnceAfterThePauseInUpperCaseAndMutedWritesSearchNothing)
{
    QLineEdit caja;
    CajaBusqueda busqueda(&caja, {.mayusculas = true, .buscaVacio = false, .pausaMs = 40});
    Pedidos p;
    QObject::connect(&busqueda, &CajaBusqueda::buscar, [&p](const QString& t) { p.textos << t; });

    QTest::keyClicks(&caja, "soto r");
    EXPECT_EQ(caja.text(), "SOTO R");
    EXPECT_TRUE(p.textos.isEmpty());  // nothing while the user is still typing
    // Runs the event loop until the list matches, so the exact moment the 40 ms pause ends does
    // not matter.
    QTRY_COMPARE(p.textos, QStringList{"SOTO R"});

    // Muted (an opening window writing the box), or written through the box: no search.
    busqueda.setSilencio(true);
    caja.setText("PEREZ");
    busqueda.setSilencio(false);
    busqueda.escribeSinBuscar("ROJAS");
    // Well over the 40 ms pause: a search started by either write would have arrived by now and
    // raised the count above 1.
    QTest::qWait(100);
    EXPECT_EQ(p.textos.size(), 1);

    // Emptied: no search for this box; a pending search can be run at once.
    caja.clear();
    QTest::qWait(100);
    EXPECT_EQ(p.textos.size(), 1);
    QTest::keyClicks(&caja, "a");
    // The list is read next without running the event loop, so buscaAhora must emit before it
    // returns.
    busqueda.buscaAhora();
    EXPECT_EQ(p.textos.last(), "A");
    QTest::qWait(100);
    EXPECT_EQ(p.textos.size(), 2);  // the pause that was running asks nothing more
}

TEST(CajaBusqueda, ABoxThatSearchesWhenEmptyKeepsWhatIsTyped)
{
    QLineEdit caja;
    CajaBusqueda busqueda(&caja, {.buscaVacio = true, .pausaMs = 0});
    QStringList textos;
    QObject::connect(&busqueda, &CajaBusqueda::buscar, [&textos](const QString& t) { textos << t; });
    QTest::keyClicks(&caja, "6a");
    // With a pause of 0 the search for the empty text must be emitted inside the change itself, as
    // no events are processed before the check.
    caja.clear();
    EXPECT_EQ(textos, (QStringList{"6", "6a", ""}));
}

}  // namespace
}  // namespace kalmeo::common
