// The throughput run's dealt draws: whatever a desk's seed, every stretch of its turns holds the
// mix the deck holds, so one desk alone and each of eight do the same work.

#include "jornada/reparto_jornada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace kalmeo::test {
namespace {

// Every round of a deck is its cards once each, and the rounds are not the same order again.
TEST(RepartoJornada, CadaVueltaDelMazoEsCadaCartaUnaVezEnOtroOrden)
{
    struct Caso {
        int cartas;
        quint32 semilla;
    };
    for (const Caso c : {Caso{2, 1}, Caso{6, 7}, Caso{36, 42}, Caso{100, 43}, Caso{100, 44}, Caso{93, 45}}) {
        SCOPED_TRACE(testing::Message() << c.cartas << " cards, seed " << c.semilla);
        MazoJornada mazo = MazoJornada::DeNumeros(c.cartas, c.semilla);
        ASSERT_EQ(mazo.cartas(), c.cartas);
        std::set<std::vector<int>> ordenes;
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            std::vector<int> vista;
            for (int i = 0; i < c.cartas; ++i)
                vista.push_back(mazo.saca());
            ordenes.insert(vista);
            std::sort(vista.begin(), vista.end());
            for (int i = 0; i < c.cartas; ++i)
                ASSERT_EQ(vista[static_cast<size_t>(i)], i) << "round " << vuelta;
        }
        if (c.cartas > 6)
            EXPECT_GT(ordenes.size(), 1u) << "the deck was not shuffled again";
    }
    MazoJornada veces = MazoJornada::DeVeces(3, 100, 9);
    int si = 0;
    for (int i = 0; i < 300; ++i)
        si += veces.saca();
    EXPECT_EQ(si, 9);
}

// Desks of different seeds, over the same number of turns, deal the same mix: each die face, each
// kind of receipt, the openings and charges, every family of their own as often.
TEST(RepartoJornada, DosPuestosDeSemillasDistintasRecibenLaMismaMezcla)
{
    struct Mezcla {
        std::map<int, int> dados, meses, familias;
        int efectivo = 0, unCheque = 0, dosCheques = 0, aperturas = 0, cargos = 0, porRut = 0;
        std::map<int, int> alumnos;
        std::vector<int> primerosDados;
    };
    const auto reparte = [](int primera, int familias, quint32 semilla) {
        RepartoCajeroJornada r(primera, familias, semilla);
        EXPECT_TRUE(r.apertura());  // the first turn's
        Mezcla m;
        for (int turno = 0; turno < 3600; ++turno) {
            const int d = r.dado();
            ++m.dados[d];
            if (m.primerosDados.size() < 100)
                m.primerosDados.push_back(d);
            m.aperturas += r.apertura();
            m.cargos += r.cargo();
            m.porRut += r.porRut();
            ++m.alumnos[r.alumno(2)];
            const ReciboRepartido b = r.recibo();
            ++m.meses[b.meses];
            EXPECT_TRUE(b.conCheque || !b.dosCheques);
            (b.dosCheques ? m.dosCheques : b.conCheque ? m.unCheque : m.efectivo)++;
        }
        for (int k = 0; k < familias * 10; ++k)
            ++m.familias[r.familia() - primera];
        return m;
    };
    struct Caso {
        int primera, familias;
        quint32 semilla;
    };
    const Mezcla base = reparte(0, 93, 43);
    for (const Caso c : {Caso{0, 93, 44}, Caso{93, 93, 45}, Caso{651, 93, 7919}, Caso{0, 93, 43 * 7919u + 104729u}}) {
        SCOPED_TRACE(testing::Message() << "families from " << c.primera << ", seed " << c.semilla);
        const Mezcla m = reparte(c.primera, c.familias, c.semilla);
        EXPECT_EQ(m.dados, base.dados);
        EXPECT_EQ(m.meses, base.meses);
        EXPECT_EQ(m.familias, base.familias);
        EXPECT_EQ(m.alumnos, base.alumnos);
        EXPECT_EQ(std::vector<int>({m.efectivo, m.unCheque, m.dosCheques}), std::vector<int>({2700, 600, 300}));
        EXPECT_EQ(std::vector<int>({m.aperturas, m.cargos, m.porRut}), std::vector<int>({108, 108, 1800}));
        // Not in step: a desk of another seed turns its faces in another order.
        EXPECT_NE(m.primerosDados, base.primerosDados);
    }
    EXPECT_EQ(base.dados.size(), 100u);
    EXPECT_EQ(base.dados.at(0), 36);
    EXPECT_EQ(base.meses, (std::map<int, int>{{1, 1200}, {2, 1200}, {3, 1200}}));
    EXPECT_EQ(base.familias.size(), 93u);
    EXPECT_EQ(base.familias.begin()->second, 10);
    EXPECT_EQ(base.alumnos, (std::map<int, int>{{0, 1800}, {1, 1800}}));
}

// The first turn opens the window, as every desk's first turn of the day does; after it, an opening
// three turns in every hundred.
TEST(RepartoJornada, LaPrimeraVueltaAbreLaCajaYLuegoTresDeCien)
{
    for (quint32 semilla : {1u, 42u, 43u, 44u}) {
        SCOPED_TRACE(testing::Message() << "seed " << semilla);
        RepartoCajeroJornada r(0, 10, semilla);
        EXPECT_TRUE(r.apertura());
        std::vector<int> aperturas;
        for (int turno = 0; turno < 1000; ++turno)
            aperturas.push_back(r.apertura());
        for (size_t desde = 0; desde + 100 <= aperturas.size(); desde += 100)
            EXPECT_EQ(std::count(aperturas.begin() + static_cast<std::ptrdiff_t>(desde),
                                 aperturas.begin() + static_cast<std::ptrdiff_t>(desde + 100), 1),
                      3);
    }
}

}  // namespace
}  // namespace kalmeo::test
