// The next-year fee projection as a pure rule: the school ladder, the campus rework with its
// three-decimal comparisons, the sibling percentages, and what a missing piece does.

#include "finance/ledger/proyeccion_cuotas.h"

#include <gtest/gtest.h>

namespace kalmeo::finance {
namespace {

TEST(ProyeccionCuotas, LaEscaleraDeCursos)
{
    struct Caso {
        const char* ens;
        int gra;
        const char* curso;
        const char* nombre;
    };
    const Caso casos[] = {{"110", 8, "3101", "Enseñanza Media"}, {"110", 5, "1106", "Enseñanza Básica"},
                          {"010", 2, "1101", "Enseñanza Básica"}, {"996", 1, "0101", "Kinder"},
                          {"111", 3, "9961", "Pre-Kinder"},       {"222", 1, "9961", "Pre-Kinder"},
                          {"310", 3, "3104", "Enseñanza Media"},  {"110", 9, "31010", "Enseñanza Media"},
                          {"555", 2, "3103", "Enseñanza Media"}};
    for (const Caso& c : casos) {
        const CursoSiguiente s = SiguienteCurso(QString::fromLatin1(c.ens), c.gra);
        EXPECT_EQ(s.curso, QString::fromLatin1(c.curso)) << c.ens << " " << c.gra;
        EXPECT_EQ(NombreEnsenanzaProyeccion(s.ens), QString::fromUtf8(c.nombre)) << c.ens;
    }
}

EntradaProyeccion entrada(const char* campus, int n, qint64 cargadoMes, qint64 totalMes, qint64 cargadoMat = 0,
                          qint64 totalMat = 100)
{
    EntradaProyeccion e;
    e.ciAlu = QStringLiteral("1-9");
    e.codEns = QStringLiteral("110");
    e.numGra = 3;
    e.campus = QString::fromLatin1(campus);
    e.posicion = n;
    e.detalleMatricula = std::make_pair(cargadoMat, totalMat);
    e.detalleMes = std::make_pair(cargadoMes, totalMes);
    e.tarifaAnnoActual = true;
    e.matriculaSiguiente = 200000;
    e.arancelSiguiente = 190000;
    e.arancelUFSiguiente = Fraccion::deTexto(QStringLiteral("4.6560"));
    return e;
}

// des as charged × 100 / full: with a full amount of 100000, charged = des × 1000.
QString des(const char* campus, int n, qint64 cargado)
{
    const auto p = ProyectaCuotas(entrada(campus, n, cargado, 100000));
    return p ? p->des.texto(4) : QStringLiteral("-");
}

TEST(ProyeccionCuotas, RetrabajoDeCampusYHermanos)
{
    struct Caso {
        const char* campus;
        int n;
        qint64 cargado;  // of 100000
        const char* des;
    };
    const Caso casos[] = {
        // Three decimals decide: 91.2004 counts as 91.2, 91.21 does not.
        {"QRA001", 1, 91200, "100"},  {"QRA001", 2, 91200, "96"},   {"QRA001", 2, 100000, "96"},
        {"QRA001", 2, 50000, "96"},   {"QRA001", 2, 90000, "90"},   {"QRA001", 1, 94500, "100"},
        {"QRA001", 1, 96000, "100"},  {"QRA001", 1, 50000, "50"},   {"QRA001", 1, 90000, "90"},
        {"QRA001", 1, 95000, "100"},  {"QRA001", 3, 88000, "92"},   {"QRA001", 1, 91210, "91.21"},
        {"QRK001", 1, 50000, "100"},  {"QRK001", 2, 100000, "95"},  {"QRK001", 3, 100000, "90"},
        {"QRK001", 4, 30000, "85"},
        // Elsewhere this year's percentage is applied as it is.
        {"QRB001", 2, 91200, "91.2"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(des(c.campus, c.n, c.cargado), QString::fromLatin1(c.des)) << c.campus << " n=" << c.n << " " << c.cargado;

    // 91.2004 is read from an amount: 912004 of 1000000.
    EXPECT_EQ(ProyectaCuotas(entrada("QRA001", 2, 912004, 1000000))->des.texto(4), QStringLiteral("96"));
    EXPECT_EQ(ProyectaCuotas(entrada("QRA001", 2, 912100, 1000000))->des.texto(4), QStringLiteral("91.21"));
    // With an enrolment percentage of 50, the deeper reductions come back too.
    EXPECT_EQ(ProyectaCuotas(entrada("QRA001", 1, 84480, 100000, 50, 100))->des.texto(4), QStringLiteral("100"));
    EXPECT_EQ(ProyectaCuotas(entrada("QRB001", 1, 84480, 100000, 50, 100))->des.texto(4), QStringLiteral("84.48"));
}

TEST(ProyeccionCuotas, MontosYFaltantes)
{
    // QRK001: the enrolment fee is always the full one.
    auto p = ProyectaCuotas(entrada("QRK001", 2, 100000, 100000, 0, 100));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->matricula.texto(4), QStringLiteral("200000"));
    EXPECT_EQ(p->mensualidad.texto(4), QStringLiteral("1805000"));  // 190000 × 95% × 10
    EXPECT_EQ(p->cheques.texto(6), QStringLiteral("4.4232"));
    // Elsewhere: a 0 enrolment percentage gives the full fee; 50% gives half.
    EXPECT_EQ(ProyectaCuotas(entrada("QRB001", 1, 100000, 100000, 0, 100))->matricula.texto(4), QStringLiteral("200000"));
    EXPECT_EQ(ProyectaCuotas(entrada("QRB001", 1, 100000, 100000, 50, 100))->matricula.texto(4), QStringLiteral("100000"));
    // A full amount of 0 counts as charged in full.
    EXPECT_EQ(ProyectaCuotas(entrada("QRB001", 1, 0, 0))->des.texto(4), QStringLiteral("100"));

    EntradaProyeccion sinTarifa = entrada("QRB001", 1, 1, 1);
    sinTarifa.matriculaSiguiente.reset();
    EXPECT_FALSE(ProyectaCuotas(sinTarifa));
    EntradaProyeccion sinMes = entrada("QRB001", 1, 1, 1);
    sinMes.detalleMes.reset();
    EXPECT_FALSE(ProyectaCuotas(sinMes));
    EntradaProyeccion sinTarifaActual = entrada("QRB001", 1, 1, 1);
    sinTarifaActual.tarifaAnnoActual = false;
    EXPECT_FALSE(ProyectaCuotas(sinTarifaActual));
}

}  // namespace
}  // namespace kalmeo::finance
