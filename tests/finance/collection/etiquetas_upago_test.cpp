#include "finance/collection/etiquetas_upago.h"

#include <gtest/gtest.h>

using namespace kalmeo::finance;

namespace {

struct CasoEtiquetaUpago {
    EtiquetaUpago etiqueta;
    const char* texto;         // what the load workbook's column H holds
    const char* prefijo;       // read back by the capture
    const char* cabBol;
    int numCup;
    bool repactacion;
};

// Every label the lists build, read back: the marks never leak into the year or the month.
TEST(EtiquetasUpago, CadaEtiquetaDeLasListasSeArmaYSeLeeDeVuelta)
{
    using M = MarcaEtiquetaUpago;
    const CasoEtiquetaUpago casos[] = {
        {{"QRA001", "Marzo", 2022, false, M::Ninguna}, "QRA Cuota Marzo 2022", "QRA", "2022", 1, false},
        {{"QRB001", "Diciembre", 2025, false, M::Ninguna}, "QRB Cuota Diciembre 2025", "QRB", "2025", 10, false},
        {{"QRB001", "Septiembre", 2021, false, M::Ninguna}, "QRB Cuota Septiembre 2021", "QRB", "2021", 7, false},
        {{"QRC001NQX", "Abril", 2020, false, M::Ninguna}, "QRC Cuota Abril 2020", "QRC", "2020", 2, false},
        {{"QRA001", "Marzo", 2020, true, M::Ninguna}, "QRA Cuota 1 de 11 2020", "QRA", "2020", 0, false},
        // A 2024 monthly fee: the trailing mark goes before the year is read.
        {{"QRA001", "Mayo", 2024, false, M::Guion}, "QRA Cuota Mayo 2024_", "QRA", "2024", 3, false},
        {{"QRA001", "Mayo", 2024, true, M::Guion}, "QRA Cuota 1 de 11 2024_", "QRA", "2024", 0, false},
        // Rescheduled instalments keep their year and never credit a monthly fee.
        {{"QRA001", "Junio", 2024, false, M::RepacAlFinal}, "QRA Cuota Junio 2024 REPAC", "QRA", "2024", 11, true},
        {{"QRA001", "Marzo", 2023, false, M::RepacAlInicio}, "REPAC QRA Cuota Marzo 2023", "QRA", "2023", 11, true},
        {{"QRA001", "Febrero", 2023, true, M::RepacAlInicio}, "REPAC QRA Cuota 1 de 11 2023", "QRA", "2023", 11, true},
        // Months that are no monthly fee.
        {{"QRA001", "Enero", 2023, false, M::Ninguna}, "QRA Cuota Enero 2023", "QRA", "2023", 11, false},
        {{"QRA001", "Febrero", 2023, false, M::RepacAlFinal}, "QRA Cuota Febrero 2023 REPAC", "QRA", "2023", 11, true},
        {{"QRD001", "Febrero", 2026, false, M::Ninguna}, "QRD Cuota Febrero 2026", "QRD", "2026", 11, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = EtiquetaUpago::Arma(c.etiqueta);
        EXPECT_EQ(texto, QString::fromUtf8(c.texto));
        const auto l = LeeEtiquetaUpago(texto);
        EXPECT_EQ(l.prefijoCampus, QString::fromLatin1(c.prefijo));
        EXPECT_EQ(l.cabBol, QString::fromLatin1(c.cabBol));
        EXPECT_EQ(l.numCup, c.numCup);
        EXPECT_EQ(l.repactacion, c.repactacion);
    }
}

TEST(EtiquetasUpago, CadaMesDeLasCuotasYLoQueNoLoEs)
{
    const std::pair<const char*, int> casos[] = {
        {"1 de", 0}, {"Marz", 1}, {"Abri", 2}, {"Mayo", 3}, {"Juni", 4}, {"Juli", 5}, {"Agos", 6},
        {"Sept", 7}, {"Octu", 8}, {"Novi", 9}, {"Dici", 10}, {"Ener", 11}, {"Febr", 11}, {"marz", 11},
        {"Cuot", 11}, {"", 11},
    };
    for (const auto& [letras, numero] : casos) EXPECT_EQ(NumCupUpago(QString::fromLatin1(letras)), numero) << letras;
}

// Texts the gateway may hand back that no list built: read as the capture's shape says, never
// crashing on a short text.
TEST(EtiquetasUpago, TextosQueNingunaListaArmaSeLeenSinTropiezo)
{
    const auto vacia = LeeEtiquetaUpago(QString());
    EXPECT_EQ(vacia.cabBol, QString());
    EXPECT_EQ(vacia.numCup, 11);
    const auto corta = LeeEtiquetaUpago(QStringLiteral("QRA"));
    EXPECT_EQ(corta.prefijoCampus, QStringLiteral("QRA"));
    EXPECT_EQ(corta.cabBol, QStringLiteral("QRA"));
    EXPECT_EQ(corta.numCup, 11);
    // Only one trailing mark is taken off; "REPAC" inside the text marks nothing.
    const auto doble = LeeEtiquetaUpago(QStringLiteral("QRA Cuota Marzo 2024__"));
    EXPECT_EQ(doble.cabBol, QStringLiteral("024_"));
    EXPECT_FALSE(LeeEtiquetaUpago(QStringLiteral("QRA Cuota REPAC 2024")).repactacion);
}

TEST(EtiquetasUpago, ElCampusSeReconoceAlInicioODetrasDeRepac)
{
    EXPECT_TRUE(EtiquetaUpagoEsDelCampus(QStringLiteral("QRA Cuota Marzo 2022"), QStringLiteral("QRA")));
    EXPECT_TRUE(EtiquetaUpagoEsDelCampus(QStringLiteral("REPAC QRA Cuota Marzo 2023"), QStringLiteral("QRA")));
    EXPECT_TRUE(EtiquetaUpagoEsDelCampus(QStringLiteral("QRA Cuota Marzo 2024 REPAC"), QStringLiteral("QRA")));
    EXPECT_FALSE(EtiquetaUpagoEsDelCampus(QStringLiteral("QRB Cuota Marzo 2022"), QStringLiteral("QRA")));
    EXPECT_FALSE(EtiquetaUpagoEsDelCampus(QStringLiteral("REPAC QRB Cuota Marzo 2023"), QStringLiteral("QRA")));
    EXPECT_FALSE(EtiquetaUpagoEsDelCampus(QString(), QStringLiteral("QRA")));
}

}  // namespace
