// "Recalcular Puntaje" on the private server: the year's applications scored again from their
// answers in one transaction; a row that cannot be scored keeps its scores, one deleted or changed
// by another workstation after the read is left alone, both named; a failure anywhere leaves every
// row as it was.

#include "finance/scholarships/recalcula.h"

#include "data/becas_recalculo.h"
#include "finance/scholarships/tablas_puntaje_fixture.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The first three runs also get a name in postulantes. kCuarta does not, so a message about it can
// give only the run.
const QString kEjemplo = QStringLiteral("11111111-1");
const QString kSinIntegrantes = QStringLiteral("22222222-2");
const QString kOtra = QStringLiteral("33333333-3");
const QString kCuarta = QStringLiteral("44444444-4");
// The scores of the worked example, as stored: 24.4, not 24.55.
const QString kPuntajesEjemplo = QStringLiteral("7 10 20 20 8.5000 10.5000 24.4000 4 40");
const QString kPuntajesViejos = QStringLiteral("0 0 0 0 0.0000 0.0000 99.0000 0 0");

class RecalculoBecas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tables are seeded for 2024 as well, so the application of that year could be scored too.
        // Its unchanged scores then prove that the pass keeps to the year asked for, not that it
        // lacked tables.
        test::siembraTablasDelEjemplo(cn, 2025);
        test::siembraTablasDelEjemplo(cn, 2024);
        ficha(kEjemplo, 2025);
        ficha(kSinIntegrantes, 2025, 0);  // with a study expense: cannot be scored
        ficha(kOtra, 2025);
        ficha(kCuarta, 2025);
        ficha(QStringLiteral("55555555-5"), 2024);
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES "
                   "(?, 'Ana', 'Rojas', 'Díaz'), (?, 'Luis', 'Soto', 'Vera'), (?, 'Eva', 'Mora', 'Paz')",
                   {kEjemplo, kSinIntegrantes, kOtra});
    }

    // An application with the worked example's answers (father and mother ill) and old scores.
    void ficha(const QString& run, int agno, int integrantes = 2)
    {
        // Housing gives 0.7 × 10 + 0.3 × 5 = 8.5, and the two illnesses with their expense give
        // 0.5 × (5 + 10) + 0.5 × 6 = 10.5, the decimals in kPuntajesEjemplo.
        cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, jefehogar, situacionlab, vivienda, promediog, "
                   "ingresofamiliar, cantidadfamilia, montoarriendodiv, valorenfcat, valorestuherma, enfcatpad, "
                   "enfcatmad, puntaje, asignada) VALUES (?, ?, 'Madre', 'Cesante', 'Arrendada', '6,5', 1000, ?, 100, "
                   "100, 1, 1, 1, 99, 50)",
                   {run, agno, integrantes});
    }
    QString puntajes(const QString& run)
    {
        // CONCAT_WS skips NULLs, so a score turned NULL would shorten the text and fail the
        // comparison. The year is not filtered: each run has one row here, and it must still be
        // found after its year is changed.
        return cn.scalar("SELECT CONCAT_WS(' ', ptj_promedio, ptj_jefehogar, ptj_situacionlab, ptj_anteco, "
                         "ptj_antvivienda, ptj_enfcat, puntaje, ptj_esthermano, ptj_ingresofam) FROM becas_fichas "
                         "WHERE ci_alumno = ?",
                         {run})
            .toString();
    }
    QStringList todos()
    {
        QStringList out;
        for (const QString& run : {kEjemplo, kSinIntegrantes, kOtra, kCuarta, QStringLiteral("55555555-5")})
            out << puntajes(run);
        return out;
    }

    test::TestDatabase db;
    // cn must stay below db: members are initialised in the order of their declaration, and cn is
    // taken from db.
    platform::Connection& cn = db.connection();
};

TEST_F(RecalculoBecas, ScoresTheYearAndNamesTheRowThatCannotBeScored)
{
    std::vector<std::pair<int, int>> avance;
    OpcionesRecalculo opciones;
    opciones.avance = [&](int hechas, int total) { avance.emplace_back(hechas, total); };
    const ResultadoRecalculo r = RecalculaPuntajes(2025, cn, opciones);

    EXPECT_EQ(r.fichas, 4);
    EXPECT_EQ(r.grabadas, 3);
    EXPECT_EQ(puntajes(kEjemplo), kPuntajesEjemplo);
    EXPECT_EQ(puntajes(kOtra), kPuntajesEjemplo);
    EXPECT_EQ(puntajes(kSinIntegrantes), kPuntajesViejos);
    EXPECT_EQ(puntajes(QStringLiteral("55555555-5")), kPuntajesViejos);  // another year
    // Five applications with 50 each: the pass rewrites scores and leaves the granted share alone.
    EXPECT_EQ(cn.scalar("SELECT SUM(asignada) FROM becas_fichas").toInt(), 250);
    EXPECT_EQ(r.sinPuntaje, QStringList{QStringLiteral("22222222-2 Luis Soto Vera: Gasto Estudios: la familia tiene 0 "
                                                       "integrantes (división por cero)")});
    EXPECT_TRUE(r.omitidas.isEmpty());
    EXPECT_TRUE(r.mensaje().startsWith(QStringLiteral("proceso Terminado\n\n")));
    EXPECT_TRUE(r.mensaje().contains(r.sinPuntaje.front()));
    // Progress is told once before any row is done and ends at 4 of 4, so the row that could not
    // be scored counts as done although grabadas is 3.
    EXPECT_EQ(avance.front(), std::make_pair(0, 4));
    EXPECT_EQ(avance.back(), std::make_pair(4, 4));
}

TEST_F(RecalculoBecas, AYearWithoutApplicationsDoesNothing)
{
    const ResultadoRecalculo r = RecalculaPuntajes(2030, cn);
    EXPECT_EQ(r.fichas, 0);
    EXPECT_EQ(r.mensaje(), QStringLiteral("proceso Terminado"));
}

TEST_F(RecalculoBecas, ARowDeletedMovedOrChangedAfterTheReadIsLeftAloneAndNamed)
{
    const std::shared_ptr<platform::Connection> otro = db.openAnother();
    OpcionesRecalculo opciones;
    // Called after the answers are read and before the scores are written. The changes go through
    // a second connection, so to the pass they come from another session.
    opciones.antesDeGrabar = [&] {
        otro->execute("DELETE FROM becas_fichas WHERE ci_alumno = ?", {kOtra});
        otro->execute("UPDATE becas_fichas SET ingresofamiliar = 2000 WHERE ci_alumno = ?", {kCuarta});
        otro->execute("UPDATE becas_fichas SET agno = 2026 WHERE ci_alumno = ?", {kEjemplo});  // saved for 2026
    };
    const ResultadoRecalculo r = RecalculaPuntajes(2025, cn, opciones);

    EXPECT_EQ(r.grabadas, 0);
    // A row moved to 2026 gets the same reason as a deleted one, since neither is found under 2025
    // any more. The third row is still there, but its income went from 1000 to 2000 after the
    // read.
    EXPECT_EQ(r.omitidas, (QStringList{QStringLiteral("11111111-1 Ana Rojas Díaz: la ficha fue eliminada o pasó a otro año"),
                                       QStringLiteral("33333333-3 Eva Mora Paz: la ficha fue eliminada o pasó a otro año"),
                                       QStringLiteral("44444444-4: las respuestas de la ficha cambiaron")}));
    // Five rows less the deleted one; the moved row and the 2024 row count too.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM becas_fichas WHERE puntaje = 99").toInt(), 4);
    EXPECT_TRUE(r.mensaje().contains(QStringLiteral("33333333-3 Eva Mora Paz")));
}

TEST_F(RecalculoBecas, AFailureAnywhereLeavesEveryRowAsItWas)
{
    const QStringList antes = todos();
    const int sentencias = test::enCadaSentencia(
        cn, [&] { RecalculaPuntajes(2025, cn); }, [&](int cual) { EXPECT_EQ(todos(), antes) << "sentencia " << cual; });
    // Guards against a loop that met hardly any statements and so compared next to nothing.
    EXPECT_GE(sentencias, 4);
    // The last run, failing nothing, wrote the scores.
    ASSERT_EQ(puntajes(kEjemplo), kPuntajesEjemplo);
    cn.execute("UPDATE becas_fichas SET ptj_promedio = 0, ptj_jefehogar = 0, ptj_situacionlab = 0, ptj_anteco = 0, "
               "ptj_antvivienda = 0, ptj_enfcat = 0, puntaje = 99, ptj_esthermano = 0, ptj_ingresofam = 0");

    // Written a row a statement, the second statement's failure undoes the first's row.
    std::vector<data::PuntajesRecalculados> filas;
    for (const data::FichaGuardada& f : data::LeeFichasParaRecalcular(2025, cn)) {
        data::PuntajesRecalculados p;
        p.run = f.run;
        // leidas holds the answers as read, which the write needs to notice a row changed since.
        // Here they match the table, so the forced failure is what stops the write.
        p.leidas = f.respuestas;
        p.puntaje = 1;
        filas.push_back(p);
    }
    {
        // The final 1 in the call below puts one row in each UPDATE, so the first has already
        // changed its row when the second fails.
        test::FallaSentencia falla(cn, 2, [](const QString& sql) { return sql.startsWith(QLatin1String("UPDATE")); });
        EXPECT_THROW(data::GrabaPuntajesRecalculados(2025, filas, cn, 1), platform::DbError);
        EXPECT_TRUE(falla.fallo());
    }
    EXPECT_EQ(todos(), antes);
}

// A pass that lost to another session at its write runs again whole and writes the year.
TEST_F(RecalculoBecas, ADeadlockAtTheWriteRunsThePassAgain)
{
    ResultadoRecalculo r;
    {
        // MySQL reports a deadlock as 40001 with 1213 after rolling back the whole transaction, so
        // repeating the failed UPDATE alone would not do. grabadas is 3 in the end, the rows of
        // one complete pass.
        test::FallaSentencia falla(cn, 1, [](const QString& sql) { return sql.startsWith(QLatin1String("UPDATE")); },
                                   platform::DbError(QStringLiteral("40001"), 1213,
                                                     QStringLiteral("Deadlock found when trying to get lock")));
        ASSERT_NO_THROW(r = RecalculaPuntajes(2025, cn));
        EXPECT_TRUE(falla.fallo());
    }
    EXPECT_EQ(r.grabadas, 3);
    EXPECT_EQ(puntajes(kEjemplo), kPuntajesEjemplo);
}

}  // namespace
