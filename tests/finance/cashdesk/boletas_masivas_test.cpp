/*
 * Pins the rules behind bulk receipts with literal inputs and expected results: which agreement
 * parameters apply, which year, month and period a fee belongs to, what is charged, and how lines
 * form groups and a month's book. The tests open no connection and use no fixture, so they can run
 * in any order. Most walk a table of cases and stream the inputs into the failure message, since
 * an expectation inside a loop does not otherwise tell which row broke.
 */
#include "finance/cashdesk/boletas_masivas.h"

#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

TEST(BoletasMasivasReglas, CompanyChoiceNamesTheAgreementParameters)
{
    // The third row alone gets the separate electronic pair. Setting prekinder (fourth row) or
    // writing the campus in lower case (fifth) brings back the pair the printed variant uses, so
    // the campus comparison is case-sensitive. The last row expects one name for both halves of
    // the pair.
    struct Caso {
        VarianteMasivo variante;
        FuentePagos fuente;
        bool prekinder;
        const char* campus;
        const char* colegio;
        const char* pk;
    } casos[] = {
        {VarianteMasivo::Impresa, FuentePagos::BCI, false, "Corporacion VQ", "CodConvBCIVQ", "CodConvBCIPK"},
        {VarianteMasivo::Impresa, FuentePagos::ZUR, true, "Brisa", "CCVQ", "CCPK"},
        {VarianteMasivo::Electronica, FuentePagos::BCI, false, "Corporacion VQ", "CodConvBCICOR", "CodConvBCIPKC"},
        {VarianteMasivo::Electronica, FuentePagos::BCI, true, "Corporacion VQ", "CodConvBCIVQ", "CodConvBCIPK"},
        {VarianteMasivo::Electronica, FuentePagos::BCI, false, "corporacion vq", "CodConvBCIVQ", "CodConvBCIPK"},
        {VarianteMasivo::Electronica, FuentePagos::ZUR, false, "Brisa", "CCVQ", "CCPK"},
        {VarianteMasivo::Electronica, FuentePagos::Upago, true, "Brisa", "CodConvUPAGOVQ", "CodConvUPAGOVQ"},
    };
    for (const Caso& c : casos) {
        const auto p = ParametrosConvenio(c.variante, c.fuente, c.prekinder, QString::fromUtf8(c.campus));
        EXPECT_EQ(p.first, QString::fromLatin1(c.colegio)) << c.campus;
        EXPECT_EQ(p.second, QString::fromLatin1(c.pk)) << c.campus;
    }
    // Variant, source and code all weigh in: QRA001 gives three different forms here, and with
    // variant and source unchanged, QRB001 instead of QRA001 turns chqe into depo.
    EXPECT_EQ(FormaPagoMasivo(VarianteMasivo::Impresa, FuentePagos::ZUR, "QRA001"), "cobr");
    EXPECT_EQ(FormaPagoMasivo(VarianteMasivo::Electronica, FuentePagos::BCI, "QRA001"), "chqe");
    EXPECT_EQ(FormaPagoMasivo(VarianteMasivo::Electronica, FuentePagos::Upago, "QRA001"), "upag");
    EXPECT_EQ(FormaPagoMasivo(VarianteMasivo::Electronica, FuentePagos::BCI, "QRB001"), "depo");
}

TEST(BoletasMasivasReglas, FeeYearIsTheHeadersLastFourDigits)
{
    // Outer blanks are dropped and shorter numbers are taken whole, so 24 stays 24 and is not
    // completed to 2024. The whole text must be digits: -2024 is refused although its last four
    // characters would make a year.
    const std::pair<const char*, std::optional<int>> casos[] = {
        {"2024", 2024}, {"6002024", 2024}, {"2002004", 2004}, {"200", 200}, {"24", 24},
        {" 2025 ", 2025}, {"", std::nullopt}, {"20A4", std::nullopt}, {"-2024", std::nullopt},
    };
    for (const auto& [cab, anno] : casos)
        EXPECT_EQ(AnnoCuotaDeCabecera(QString::fromLatin1(cab)), anno) << cab;
}

TEST(BoletasMasivasReglas, FeeMonthAndLookUpDatePerVariant)
{
    // Both profiles come from default settings, so changing those defaults can move the months and
    // dates expected below.
    const AjustesMasivo a;
    const PerfilMasivo impresa = PerfilMasivo::De(VarianteMasivo::Impresa, a);
    const PerfilMasivo elec = PerfilMasivo::De(VarianteMasivo::Electronica, a);
    // One due date can mean different months: 5 December 2022 is fee month 2 when printed and 12
    // when electronic, while 5 March 2026 is 3 when printed and 2 when electronic.
    EXPECT_EQ(MesCuota(QDate(2022, 12, 5), impresa), 2);
    EXPECT_EQ(MesCuota(QDate(2022, 12, 5), elec), 12);
    EXPECT_EQ(MesCuota(QDate(2025, 11, 6), elec), 2);
    EXPECT_EQ(MesCuota(QDate(2026, 3, 5), elec), 2);
    EXPECT_EQ(MesCuota(QDate(2026, 3, 5), impresa), 3);
    EXPECT_EQ(VencimientoBusqueda(QDate(2023, 3, 5), impresa), QDate(2023, 2, 10));
    EXPECT_EQ(VencimientoBusqueda(QDate(2023, 3, 5), elec), QDate(2023, 3, 5));
    // December moves forward to February, so the year must advance too, whereas the printed March
    // above moves back within its own year.
    EXPECT_EQ(VencimientoBusqueda(QDate(2025, 12, 5), elec), QDate(2026, 2, 10));
}

TEST(BoletasMasivasReglas, PeriodAndCourseTexts)
{
    // In 2024 April spans months 3 and 4, and January spans 12 and 1, each half with its own text.
    // In 2004 month 3 is plain March.
    struct Caso {
        int m, y, n;
        const char* periodo;
    } casos[] = {
        {3, 2024, 3, "Abril 1 de 2."},    {4, 2024, 3, "Abril 2 de 2."},  {5, 2024, 3, "Mayo"},
        {3, 2004, 3, "Marzo"},            {12, 2024, 12, "Enero 1 de 2."}, {2, 2024, 0, "Febrero"},
        {1, 2024, 0, "Enero 2 de 2."},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoPeriodo(c.m, c.y, c.n), QString::fromUtf8(c.periodo)) << c.m << " " << c.n;
    // February loses its year and ends in a blank that belongs to the expected text; trimming it
    // would fail here.
    EXPECT_EQ(CampoPeriodo("Febrero", "2024"), "1 de 11 ");
    EXPECT_EQ(CampoPeriodo("Mayo", "2024"), "Mayo 2024");
    // Level and letter are accepted in lower case. The pk and PG texts drop the course number, and
    // an unknown level yields empty text instead of an error.
    EXPECT_EQ(TextoCursoMasivo("pk", 0, "a"), QString::fromUtf8("KºA"));
    EXPECT_EQ(TextoCursoMasivo("EB", 3, "b"), QString::fromUtf8("3ºB EB"));
    EXPECT_EQ(TextoCursoMasivo("PG", 1, "C"), QString::fromUtf8("PGºC"));
    EXPECT_EQ(TextoCursoMasivo("XX", 1, "C"), QString());
}

TEST(BoletasMasivasReglas, PrintedAmountsTakeTheLedgersNet)
{
    // The exemption field includes the scholarship, so printing must separate them: 35000 - 25000
    // leaves 10000, and 100000 - 25000 - 10000 gives the net of 65000.
    LineaMasiva l;
    l.mensualidad = Pesos(100000);
    l.exencion = Pesos(35000);  // scholarship 25000 and a sibling exemption 10000
    l.beca = Pesos(25000);
    l.totalAlumno = Pesos(65000);
    MontosImpresos m = MontosLinea(l);
    EXPECT_EQ(m.total, Pesos(100000));
    EXPECT_EQ(m.beca, Pesos(25000));
    EXPECT_EQ(m.exencion, Pesos(10000));
    EXPECT_EQ(m.neto, Pesos(65000));
    l.beca.reset();  // a 2004 line has none
    l.exencion = Pesos(5000);
    l.totalAlumno = Pesos(95000);
    m = MontosLinea(l);
    // A missing scholarship counts as zero, so the full 5000 stays as exemption.
    EXPECT_EQ(m.beca, Pesos(0));
    EXPECT_EQ(m.exencion, Pesos(5000));
}

TEST(BoletasMasivasReglas, LegacyMonthsCharged)
{
    // This date is a marker for no withdrawal, which counts through month 12.
    EXPECT_EQ(MesRetiroContable2004(QDate(1111, 11, 11)), 12);
    // A Null or empty date (no valid date) is no withdrawal either.
    EXPECT_EQ(MesRetiroContable2004(QDate()), 12);
    EXPECT_EQ(MesRetiroContable2004(QDate(2004, 2, 20)), 0);
    // Leaving on 10 May counts up to April, on the 20th up to May.
    EXPECT_EQ(MesRetiroContable2004(QDate(2004, 5, 10)), 4);
    EXPECT_EQ(MesRetiroContable2004(QDate(2004, 5, 20)), 5);
    EXPECT_EQ(MesIngresoContable2004(QDate(2004, 1, 20)), 0);
    // The 15th still counts as its own month; 16 December rolls over to 13, past the last month.
    EXPECT_EQ(MesIngresoContable2004(QDate(2004, 3, 15)), 3);
    EXPECT_EQ(MesIngresoContable2004(QDate(2004, 12, 16)), 13);
}

TEST(BoletasMasivasReglas, Tariff2004)
{
    struct Caso {
        const char* conv;
        const char* tipo;
        // T equals S plus P in every row and k runs from 0 to T. With k at 0 nothing is charged or
        // waived, though the same row with k at 2 splits 11500 in halves.
        int T, S, P;
        // Discounts replace each other rather than add up: of 28000, convenio charges 19600,
        // adding media makes it 14000, and beca alone makes it 0.
        bool convenio, beca, media;
        int k;
        // Together these make the full fee, so diferencia is the part not charged: 6000 and 15000
        // make 21000.
        qint64 cobro, diferencia;
    } casos[] = {
        {"602", "110", 1, 1, 0, true, false, false, 1, 19600, 8400},
        {"602", "110", 1, 1, 0, true, false, true, 1, 14000, 14000},
        {"602", "110", 1, 1, 0, false, true, false, 1, 0, 28000},
        {"604", "996", 2, 1, 1, false, false, false, 2, 15000, 0},
        {"604", "010", 2, 2, 0, false, false, false, 2, 5750, 5750},
        {"604", "010", 2, 2, 0, false, false, false, 0, 0, 0},
        {"600", "110", 5, 5, 0, false, false, false, 1, 0, 21000},
        {"605", "110", 1, 1, 0, false, false, false, 1, 0, 0},
        {"601", "996", 1, 0, 1, false, false, false, 1, 25000, 0},
        {"601", "999", 1, 1, 0, false, false, false, 1, 21000, 0},
        {"603", "110", 2, 2, 0, true, false, false, 2, 10500, 10500},
        {"600", "110", 3, 2, 1, false, false, true, 2, 10500, 10500},
        {"600", "996", 3, 1, 2, false, false, true, 3, 12500, 12500},
        {"600", "110", 4, 1, 3, false, false, false, 4, 6000, 15000},
        {"602", "110", 4, 3, 1, false, false, false, 3, 20000, 8000},
        {"602", "110", 4, 4, 0, false, false, false, 4, 20000, 8000},
        {"600", "996", 4, 0, 4, false, false, false, 1, 0, 21000},
    };
    for (const Caso& c : casos) {
        const auto [cobro, dif] = CalMenM(c.conv, c.tipo, c.T, c.S, c.P, c.convenio, c.beca, c.media, c.k);
        EXPECT_EQ(cobro, Pesos(c.cobro)) << c.conv << " " << c.tipo << " k" << c.k;
        EXPECT_EQ(dif, Pesos(c.diferencia)) << c.conv << " " << c.tipo << " k" << c.k;
    }
}

TEST(BoletasMasivasReglas, RangeGroupsWithDifferencesAndFolios)
{
    std::vector<LineaMasiva> lineas(4);
    lineas[0].rutApo = lineas[1].rutApo = "1-9";
    lineas[0].folio = 10;
    lineas[1].folio = 11;
    lineas[1].ultimaDelGrupo = true;
    lineas[1].diferencia = true;
    lineas[2].rutApo = lineas[3].rutApo = "2-7";
    lineas[2].cancelada = true;
    lineas[3].folio = 12;
    lineas[3].ultimaDelGrupo = true;
    EXPECT_EQ(GruposConDiferencia(lineas, {0, 0}), QStringList{"1-9"});
    EXPECT_EQ(GruposConDiferencia(lineas, {2, 3}), QStringList());
    // Both ends are included, and the cancelled line contributes no folio. A reversed range below
    // gives an empty list.
    EXPECT_EQ(FoliosDelRango(lineas, {0, 3}), (std::vector<qint64>{10, 11, 12}));
    EXPECT_TRUE(FoliosDelRango(lineas, {3, 1}).empty());
    EXPECT_EQ(lineas[0].textoFolio(), "00000010");
    EXPECT_EQ(lineas[2].textoFolio(), "Cancelada");
}

TEST(BoletasMasivasReglas, TheMonthsBookByRunsOfCollectionDates)
{
    // Even without lines the book has a zero row ahead of the total.
    EXPECT_EQ(LibroDelMes({}), (std::vector<std::pair<QString, Pesos>>{{"", Pesos(0)}, {"TOTAL DEL MES", Pesos(0)}}));
    std::vector<LineaMasiva> l(5);
    const QDate fechas[] = {QDate(2024, 3, 8), QDate(2024, 3, 8), QDate(2024, 3, 9), QDate(), QDate(2024, 3, 8)};
    const qint64 pagos[] = {0, 200000, 90000, 5000, 70000};
    for (int i = 0; i < 5; ++i) {
        l[i].recaudacion = fechas[i];
        // The first payment stays unset, to check that a missing amount adds nothing to its run.
        // The total is 200000 + 90000 + 70000 = 360000, without the undated 5000.
        if (pagos[i])
            l[i].pagado = Pesos(pagos[i]);
    }
    // The line without a date is not counted; a date that comes back starts a run of its own.
    EXPECT_EQ(LibroDelMes(l), (std::vector<std::pair<QString, Pesos>>{{"08/03/2024", Pesos(200000)},
                                                                     {"09/03/2024", Pesos(90000)},
                                                                     {"08/03/2024", Pesos(70000)},
                                                                     {"TOTAL DEL MES", Pesos(360000)}}));
}

}  // namespace
