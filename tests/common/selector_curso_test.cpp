// The course picker's cascade over a source of rows given by the test.

#include "common/selector_curso.h"

#include <gtest/gtest.h>

#include <map>

namespace kalmeo::common {
namespace {

// Enrolments by year: the teaching types, their grades, and the letters of each grade.
class FuenteCursosFija final : public FuenteSelectorCurso {
public:
    std::vector<EnsenanzaSelector> ensenanzas(int agno) override
    {
        if (agno == 2026)
            return {{"Educación General Básica", "K110"}, {"Educación de Adultos", "K510"}};
        if (agno == 2025)
            return {{"Educación General Básica", "K110"}};
        return {};
    }
    std::vector<int> niveles(const QString& codEns, int agno) override
    {
        if (codEns == "110")
            return agno == 2026 ? std::vector<int>{1, 2} : std::vector<int>{3};
        if (codEns == "510")
            return {1};
        return {};
    }
    QStringList letras(const QString& codEns, int agno, int numGra) override
    {
        pedidos << QStringLiteral("%1/%2/%3").arg(codEns).arg(agno).arg(numGra);
        if (codEns == "110" && numGra != 2)
            return {"A", "B"};
        return {};  // 2º básico and adults' 1st have no class lists yet
    }
    QStringList pedidos;
};

TEST(SelectorCurso, LaCascadaSigueLaClaveYUnNivelSinLetrasApagaElInterruptorHastaOtroClicEnNivel)
{
    FuenteCursosFija fuente;
    {
        SelectorCurso s(fuente, {});
        s.CargaAgnos(2004);  // a clock before the first year
        EXPECT_EQ(s.agnos().textos, QStringList{" 2005"});
        EXPECT_FALSE(s.ensenanzas().habilitada);
    }
    SelectorCurso s(fuente, {});
    s.CargaAgnos(2026);
    EXPECT_EQ(s.agnos().textos.size(), 22);
    EXPECT_EQ(s.agnos().texto(), " 2026");
    EXPECT_EQ(s.niveles().textos, (QStringList{" 1", " 2"}));
    EXPECT_EQ(s.letras().textos, (QStringList{"A", "B"}));
    EXPECT_TRUE(s.checkLetra());
    CursoSelector c = s.curso();
    EXPECT_EQ(c.codEns, "110");
    EXPECT_EQ(c.numGra, 1);
    EXPECT_EQ(c.letra, "A");

    // The code comes from the item's key, whatever the description says.
    s.EligeEnsenanza(1);
    EXPECT_EQ(s.curso().codEns, "510");
    EXPECT_FALSE(s.checkLetra());  // adults' 1st has no letters
    EXPECT_FALSE(s.letras().habilitada);
    EXPECT_TRUE(s.letras().textos.isEmpty());

    // From then on a year or a type leaves the letters alone...
    fuente.pedidos.clear();
    s.EligeAgno(20);  // 2025
    EXPECT_EQ(s.niveles().textos, QStringList{" 3"});
    EXPECT_TRUE(fuente.pedidos.isEmpty());
    EXPECT_FALSE(s.letras().habilitada);
    // ...and a click on a grade refills them.
    s.EligeNivel(0);
    EXPECT_EQ(fuente.pedidos, QStringList{"110/2025/3"});
    EXPECT_TRUE(s.letras().habilitada);
    EXPECT_EQ(s.letras().textos, (QStringList{"A", "B"}));
    EXPECT_FALSE(s.checkLetra());  // the switch itself stays off

    // A year without enrolments empties and disables the lists below it.
    s.EligeAgno(0);
    EXPECT_FALSE(s.ensenanzas().habilitada);
    EXPECT_FALSE(s.niveles().habilitada);
    EXPECT_TRUE(s.ensenanzas().textos.isEmpty());
}

// The grade query's profile: years written bare up to the year after the clock's, the clock's
// chosen; pre-school never offered; and a grade click that loads letters only while the user's
// switch is on.
TEST(SelectorCurso, ElPerfilDeLaConsultaDeNotasListaElAnnoSiguienteExcluyeTiposYAtaElNivelAlInterruptor)
{
    FuenteCursosFija fuente;
    const PerfilSelectorCurso perfil{.prefijoNumero = QString(),
                                     .agnosSiguientes = 1,
                                     .ensenanzasExcluidas = {"510"},
                                     .nivelSoloConLetra = true};
    {
        SelectorCurso s(fuente, perfil);
        s.CargaAgnos(2004);
        EXPECT_EQ(s.agnos().textos, (QStringList{"2005", "2006"}));
        EXPECT_EQ(s.agnos().texto(), "2005");
    }
    SelectorCurso s(fuente, perfil);
    s.CargaAgnos(2026);
    EXPECT_EQ(s.agnos().textos.last(), "2027");
    EXPECT_EQ(s.agnos().texto(), "2026");
    EXPECT_EQ(s.ensenanzas().claves, QStringList{"K110"});
    EXPECT_EQ(s.niveles().textos, (QStringList{"1", "2"}));

    s.EligeNivel(1);  // 2º has no letters: the switch goes off
    EXPECT_FALSE(s.checkLetra());
    fuente.pedidos.clear();
    s.EligeNivel(0);
    EXPECT_TRUE(fuente.pedidos.isEmpty()) << "no letters are read while the switch is off";
    EXPECT_EQ(s.curso().numGra, 1);
    s.FijaCheckLetra(true);
    s.EligeNivel(0);
    EXPECT_EQ(fuente.pedidos, QStringList{"110/2026/1"});
    EXPECT_EQ(s.letras().textos, (QStringList{"A", "B"}));

    // A year whose only type is left out has nothing to offer.
    SelectorCurso soloAdultos(fuente, {.ensenanzasExcluidas = {"110", "510"}});
    soloAdultos.CargaAgnos(2026);
    EXPECT_FALSE(soloAdultos.ensenanzas().habilitada);
    EXPECT_TRUE(soloAdultos.ensenanzas().textos.isEmpty());
    EXPECT_FALSE(soloAdultos.niveles().habilitada);
}

}  // namespace

// The re-enrolment window's profile: the switch starts off and no letters are read; a tick loads them
// at once, an untick disables them, and a tick after a grade without letters turns itself off.
TEST(SelectorCurso, ElInterruptorInmediatoCargaLasLetrasAlMarcarYSeRehusaTrasUnaListaVacia)
{
    FuenteCursosFija fuente;
    SelectorCurso s(fuente, {.prefijoNumero = QString(), .nivelSoloConLetra = true, .letraInicial = false,
                             .letraInmediata = true});
    s.CargaAgnos(2026);
    EXPECT_FALSE(s.checkLetra());
    EXPECT_FALSE(s.letras().habilitada);
    EXPECT_TRUE(fuente.pedidos.isEmpty());

    s.MarcaCheckLetra(true);
    EXPECT_TRUE(s.checkLetra());
    EXPECT_TRUE(s.letras().habilitada);
    EXPECT_EQ(fuente.pedidos, QStringList{"110/2026/1"});
    EXPECT_EQ(s.curso().letra, "A");

    s.MarcaCheckLetra(false);
    EXPECT_FALSE(s.letras().habilitada);
    fuente.pedidos.clear();
    s.EligeNivel(1);
    EXPECT_TRUE(fuente.pedidos.isEmpty()) << "a grade click reads no letters while the switch is off";

    s.MarcaCheckLetra(true);  // 2º básico has no letters: the switch turns itself off
    EXPECT_FALSE(s.checkLetra());
    EXPECT_TRUE(s.sinDatos());
    fuente.pedidos.clear();
    s.MarcaCheckLetra(true);  // refused while the last fill found nothing, without reading
    EXPECT_FALSE(s.checkLetra());
    EXPECT_FALSE(s.letras().habilitada);
    EXPECT_TRUE(fuente.pedidos.isEmpty());

    s.EligeNivel(0);  // a grade click with the switch off reads nothing, so the state stays
    EXPECT_TRUE(s.sinDatos());
    s.EligeEnsenanza(0);  // the grades read again clear it: the tick holds again
    EXPECT_FALSE(s.sinDatos());
    s.MarcaCheckLetra(true);
    EXPECT_TRUE(s.checkLetra());
    EXPECT_EQ(s.letras().textos, (QStringList{"A", "B"}));
}

}  // namespace kalmeo::common
