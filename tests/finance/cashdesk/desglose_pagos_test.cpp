/*
 * Checks how Desglosa turns payments reported by a bank into receipt lines, totals and anomaly
 * texts, with no database behind it. PlanEnMemoria answers the queries Desglosa makes from maps
 * the tests fill, and notes which years were asked for. The fixture seeds a guardian with two
 * children whose fees add up to one coupon, so the unchanged plan gives no anomaly when that
 * coupon is paid in full. The tests then alter the plan, the parameters or the payments before
 * calling Desglosa, and read its result.
 */
#include "finance/cashdesk/desglose_pagos.h"

#include <QMap>

#include <algorithm>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

// A fee plan in memory: students per guardian, details per student, coupons per guardian.
class PlanEnMemoria : public LectorPlanMasivo {
public:
    QMap<QString, std::vector<AlumnoMensualidad>> alumnos;  // guardian -> students
    QMap<QString, std::vector<DetalleMes>> detalles;        // student -> details
    QMap<QString, Cupon> cupones;                            // guardian -> coupon
    QStringList apoderados;
    QMap<QString, std::vector<FilaGrupo2004>> grupos;
    QStringList pagados2004;
    // An AlumnosMensualidad call appends two values, the year of the month and then the year of
    // the course, so two calls leave four entries.
    QList<int> agnosPedidos;

    std::vector<AlumnoMensualidad> AlumnosMensualidad(const QString& rutApo, int agnoMes, int, const QString& colegio,
                                                      int agnoCurso) override
    {
        agnosPedidos << agnoMes << agnoCurso;
        // With no campus there are no students, even for a guardian the map knows, so such a
        // payment is treated as one without month details.
        if (colegio.isEmpty())
            return {};
        return alumnos.value(rutApo);
    }
    bool ExisteApoderado(const QString& rutApo) override { return apoderados.contains(rutApo); }
    std::vector<DetalleMes> Detalles(const QString& rutAlu, const QString&, int, int) override
    {
        return detalles.value(rutAlu);
    }
    QString Curso(const QString&) override { return QStringLiteral("3ºA EB"); }
    // A missing coupon has to come back as nullopt: QMap::value alone would give a default-built
    // Cupon, which reads as a coupon that exists.
    std::optional<Cupon> CuponDe(const QString& rutApo, const QString&, int, int, const QString&) override
    {
        if (!cupones.contains(rutApo))
            return std::nullopt;
        return cupones.value(rutApo);
    }
    std::vector<FilaGrupo2004> Grupo2004(const QString& rutApo, int, const QString&) override
    {
        return grupos.value(rutApo);
    }
    // Unpaid unless listed: a test names the students who have paid and the rest owe.
    bool CuotaImpaga2004(const QString& rutAlu, int, Pesos) override { return !pagados2004.contains(rutAlu); }
    QList<Folio> asentados;  // details a mass receipt of the payment's collection date pays
    // One booked detail is enough to call the payment booked, and an empty list of folios gives
    // false.
    bool PagoAsentado(const std::vector<Folio>& folios, const QDate&) override
    {
        return std::any_of(folios.begin(), folios.end(), [&](Folio f) { return asentados.contains(f); });
    }
};

// The net amount is what is left to pay, and the total is rebuilt from it: neto 100000 with beca
// 20000 gives a total of 120000.
DetalleMes detalleMasivo(Folio folio, qint64 neto, const char* estado = "impg", qint64 beca = 0)
{
    DetalleMes d;
    d.folioDtll = folio;
    d.total = Pesos(neto + beca);
    d.exencionBeca = Pesos(beca);
    d.neto = Pesos(neto);
    d.estado = QString::fromLatin1(estado);
    d.fechaVencimiento = QDate(2024, 3, 10);
    return d;
}

// The header ends in the year of the fee ("6002024" and "2024" both read as 2024) and the month
// comes from the due date, so the defaults make a payment for March.
PagoInformado pagoMasivo(const char* rut, const char* cab, qint64 monto, QDate venc = QDate(2024, 3, 10),
                         const char* colegio = "QRB001")
{
    PagoInformado p;
    p.rutCli = QString::fromLatin1(rut);
    p.cabBol = QString::fromLatin1(cab);
    p.numCup = QStringLiteral("03");
    p.recaudacion = QDate(2024, 3, 8);
    p.vencimiento = venc;
    p.monto = Pesos(monto);
    p.colegio = QString::fromLatin1(colegio);
    return p;
}

class DesglosaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 2-7 and 3-5 exist but have no students, which separates a guardian without month details
        // from one who is unknown, such as 9-9.
        plan.apoderados << "1-9" << "2-7" << "3-5";
        plan.alumnos["1-9"] = {{"10-1", "JUAN PEREZ", "ANA PEREZ"}, {"11-K", "JUAN PEREZ", "LUIS PEREZ"}};
        // Net fees of 100000 and 100000 match the coupon's 200000. The scholarship of 20000 raises
        // the first child's total, not what is owed.
        plan.detalles["10-1"] = {detalleMasivo(501, 100000, "impg", 20000)};
        plan.detalles["11-K"] = {detalleMasivo(502, 100000)};
        Cupon c;
        c.folioCuponera = 7;
        c.folioCupon = 70;
        c.valor = Pesos(200000);
        plan.cupones["1-9"] = c;
        parametros.folioInicial = 1500;
        parametros.banco = "16";
        parametros.tipoEmpresa = "VLM";
    }
    PlanEnMemoria plan;
    ParametrosDesglose parametros;
};

// One payment covers both children. The lines take folios 1500 and 1501, while the group total
// waits for the last line, so code reading the lines must not expect it on the first.
TEST_F(DesglosaTest, TwoChildrenOnOneCouponGetConsecutiveFoliosAndTheGroupClosesOnTheLast)
{
    const ResultadoDesglose r = Desglosa({pagoMasivo("1-9", "6002024", 200000)}, parametros, plan);
    ASSERT_EQ(r.lineas.size(), 2u);
    EXPECT_EQ(r.lineas[0].textoFolio(), "00001500");
    EXPECT_EQ(r.lineas[1].textoFolio(), "00001501");
    EXPECT_FALSE(r.lineas[0].ultimaDelGrupo);
    EXPECT_FALSE(r.lineas[0].totalGrupo);
    EXPECT_TRUE(r.lineas[1].ultimaDelGrupo);
    EXPECT_EQ(r.lineas[1].totalGrupo, Pesos(200000));
    EXPECT_EQ(r.lineas[1].pagado, Pesos(200000));
    EXPECT_EQ(r.lineas[1].folioCupon, 70);
    EXPECT_EQ(r.lineas[0].beca, Pesos(20000));
    EXPECT_EQ(r.lineas[0].exencion, Pesos(20000));
    EXPECT_EQ(r.lineas[0].anno, 2024);
    EXPECT_TRUE(r.anomalias.isEmpty()) << r.anomalias.join("\n").toStdString();
    EXPECT_EQ(r.boletas, 2);
    EXPECT_EQ(r.ultimoFolio, 1501);
    EXPECT_EQ(r.totalPagado, Pesos(200000));
    // Cell 24 follows the same rule as text: filled on the closing line, blank on the one before.
    EXPECT_EQ(CeldasLinea(r.lineas[1])[24], "200000");
    EXPECT_EQ(CeldasLinea(r.lineas[0])[24], "");
}

// A payment for a month whose every line had nothing left to pay (paid at a desk, covered by a
// scholarship) is no payment of it: its lines read "Por devolver", it counts in no total, and an
// anomaly names the guardian, the month and the amount; the same payment downloaded again after its
// own booking, or one beside a line still owed, is matched as before.
TEST_F(DesglosaTest, APaymentForAMonthWithNothingToPayIsMoneyToReturnNotAPayment)
{
    struct Caso {
        const char* nombre;
        const char* estado10;   // the first child's detail
        qint64 neto10;
        bool asentado;          // a mass receipt of this payment pays it already
        bool sinDeuda;
    };
    const Caso casos[] = {
        {"both paid at the desk", "clda", 100000, false, true},
        {"a full scholarship and a payment", "clda", 0, false, true},
        {"booked from this payment, downloaded again", "clda", 100000, true, false},
        {"one still owed", "impg", 100000, false, false},
    };
    for (const Caso& c : casos) {
        // Both details and the booked list are set anew on each turn, so no case inherits from the
        // one before.
        plan.detalles["10-1"] = {detalleMasivo(501, c.neto10, c.estado10)};
        plan.detalles["11-K"] = {detalleMasivo(502, 100000, "clda")};
        plan.asentados.clear();
        // Booking 502 alone is enough, since PagoAsentado accepts a single match among the folios
        // it gets.
        if (c.asentado)
            plan.asentados << 502;
        // The second payment, from a guardian without students, adds no line, so the result has
        // two lines in all four cases.
        const ResultadoDesglose r =
            Desglosa({pagoMasivo("1-9", "2024", 200000), pagoMasivo("2-7", "2024", 90000)}, parametros, plan);
        ASSERT_EQ(r.lineas.size(), 2u) << c.nombre;
        EXPECT_EQ(r.lineas[0].sinDeuda, c.sinDeuda) << c.nombre;
        EXPECT_EQ(r.lineas[1].sinDeuda, c.sinDeuda) << c.nombre;
        const QString anomalias = r.anomalias.join("\n");
        if (c.sinDeuda) {
            EXPECT_EQ(r.lineas[0].textoFolio(), "Por devolver") << c.nombre;
            EXPECT_EQ(r.totalPagado, Pesos()) << c.nombre;
            EXPECT_EQ(r.totalGrupos, Pesos()) << c.nombre;
            EXPECT_EQ(r.totalSinDeuda, Pesos(200000)) << c.nombre;
            ASSERT_EQ(r.pagosSinDeuda.size(), 1u) << c.nombre;
            EXPECT_EQ(r.pagosSinDeuda[0].pago.rutCli, "1-9");
            EXPECT_EQ(r.pagosSinDeuda[0].mes, 3);
            EXPECT_EQ(r.pagosSinDeuda[0].anno, 2024);
            EXPECT_EQ(r.pagosSinDeuda[0].folioCupon, 70);
            EXPECT_TRUE(anomalias.contains("Rut Apoderado 1-9 JUAN PEREZ: Pago de $200.000 de Marzo 2024 (Mes 3), "
                                           "recaudado el 08/03/2024, para una mensualidad que ya no tiene nada que "
                                           "pagar: no se cuenta como pagado y queda como dinero a devolver al apoderado"))
                << c.nombre << "\n" << anomalias.toStdString();
            // In the scholarship case the details add up to 0 + 100000 against 200000 paid, yet a
            // payment to be returned raises no difference anomaly.
            EXPECT_FALSE(anomalias.contains("Diferencias")) << c.nombre;
        } else {
            // A cancelled line beside one still owed does not lower the total paid: the full
            // 200000 counts.
            EXPECT_EQ(r.totalPagado, Pesos(200000)) << c.nombre;
            EXPECT_TRUE(r.pagosSinDeuda.empty()) << c.nombre;
            EXPECT_FALSE(anomalias.contains("devolver")) << c.nombre << "\n" << anomalias.toStdString();
        }
    }
    // The receipt book of the month ("Ver Libro") leaves out what is to be returned.
    plan.detalles["10-1"] = {detalleMasivo(501, 100000, "clda")};
    const ResultadoDesglose r = Desglosa({pagoMasivo("1-9", "2024", 200000)}, parametros, plan);
    EXPECT_EQ(LibroDelMes(r.lineas).back().second, Pesos());
}

TEST_F(DesglosaTest, AnomaliesAndPaymentsThatGiveNoLine)
{
    plan.detalles["11-K"] = {detalleMasivo(502, 100000, "clda")};
    plan.cupones["1-9"].valor = Pesos(150000);
    const std::vector<PagoInformado> pagos{
        pagoMasivo("1-9", "2024", 150000),                      // short: both anomalies of the group
        pagoMasivo("2-7", "2024", 90000),                       // guardian without month rows
        pagoMasivo("9-9", "2024", 90000),                       // unknown guardian
        pagoMasivo("1-9", "2003", 90000),                       // an earlier year: nothing
        pagoMasivo("1-9", "20X4", 90000),                       // a header that is not a year
        pagoMasivo("3-5", "2024", 90000, QDate(2024, 3, 10), ""),  // no campus found
    };
    std::vector<int> avances;
    const ResultadoDesglose r = Desglosa(pagos, parametros, plan, [&](int i) { avances.push_back(i); });
    // Progress is reported once per payment with its zero-based position, including the payments
    // that give no line.
    EXPECT_EQ(avances, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(r.lineas.size(), 2u);
    EXPECT_FALSE(r.lineas[0].cancelada);
    EXPECT_TRUE(r.lineas[1].cancelada);
    EXPECT_EQ(r.lineas[1].textoFolio(), "Cancelada");
    // A cancelled line still counts in the group's sum: 100000 + 100000 against the 150000 paid.
    // It takes no folio, so a single receipt is counted.
    EXPECT_EQ(r.lineas[1].totalGrupo, Pesos(200000));
    EXPECT_TRUE(r.lineas[1].diferencia);
    EXPECT_EQ(r.boletas, 1);
    const QStringList esperadas{
        "Rut Apoderado 1-9 Diferencias en la Mensualidad Suma detalles 200000 Año 2024 Mes 3 Monto Cupón 03 Banco 150000",
        "Rut Apoderado: 1-9 Diferencias en Valor Cupón 2024 Mes 3 Valor Sistema 150000 Valor Banco 150000",
        "Rut Apoderado 2-7 No se encontró Detalle de la Mensualidad para el mes 3 año 2024",
        "Rut Apoderado 9-9 : No se encontró para el mes 3 en año 2024",
        "Rut Apoderado 1-9 : Cabecera de cupón \"20X4\" no válida, no se leyó el año",
        "Rut Apoderado 3-5 No se encontró Detalle de la Mensualidad para el mes 3 año 2024",
    };
    // The coupon's value equals the amount paid, so only the group differs.
    QStringList sinCupon = esperadas;
    // Six payments leave five messages, in payment order; the one for 2003 is passed over in
    // silence.
    sinCupon.removeAt(1);
    EXPECT_EQ(r.anomalias, sinCupon);
}

TEST_F(DesglosaTest, EnrolmentMonthAndTolvenaLookInTheYearBeforeAndKeepQuietOnCoupons)
{
    parametros.perfil = PerfilMasivo::De(VarianteMasivo::Electronica, AjustesMasivo());
    plan.cupones.clear();
    // December 2025's due date pays 2026's enrolment fee month.
    const ResultadoDesglose r =
        Desglosa({pagoMasivo("1-9", "2026", 200000, QDate(2025, 12, 5), "QRA001"),
                  pagoMasivo("1-9", "2026", 200000, QDate(2026, 4, 10), "QRA001"),
                  pagoMasivo("1-9", "2026", 200000, QDate(2026, 4, 10), "QRB001")},
                 parametros, plan);
    // Read in pairs, one per payment: December 2025 asks for 2025 twice although its header says
    // 2026, and the two April payments ask for 2026 twice.
    EXPECT_EQ(plan.agnosPedidos, (QList<int>{2025, 2025, 2026, 2026, 2026, 2026}));
    // The plan has no coupons, yet a single message comes out: December is not reported, and the
    // two April payments, which differ in campus alone, give one between them.
    EXPECT_EQ(r.anomalias, QStringList{"Rut apoderado : 1-9 No se encuentra Cupon en Sistema Año 2026 Mes 4"});
}

TEST_F(DesglosaTest, LegacyYearAndAutomaticDebits)
{
    // The group's sum comes from the second field, 21000 + 15000 = 36000. The last field, 21000 in
    // both rows, is not what is added up.
    FilaGrupo2004 a{"20-1", Pesos(21000), Pesos(0), "110", "1-9", "JUAN PEREZ", "ANA PEREZ", "3 A EB", Pesos(21000)};
    FilaGrupo2004 b{"21-K", Pesos(15000), Pesos(6000), "110", "1-9", "JUAN PEREZ", "LUIS PEREZ", "1 A EB", Pesos(21000)};
    plan.grupos["1-9"] = {a, b};
    // Being paid makes 21-K's line cancelled, but its 15000 stays in the group's sum, so the 30000
    // paid falls short of 36000.
    plan.pagados2004 << "21-K";
    // An automatic debit arrives here with an empty header and its month in a field of its own. It
    // gives an anomaly and no line.
    PagoInformado pac = pagoMasivo("2-7", "", 50000);
    pac.pac = true;
    pac.mesAbonado = "3";
    const ResultadoDesglose r =
        Desglosa({pagoMasivo("1-9", "6002004", 30000, QDate(2004, 5, 10)), pac}, parametros, plan);
    ASSERT_EQ(r.lineas.size(), 2u);
    EXPECT_TRUE(r.lineas[0].legado);
    // Lines of the legacy year take folios from the same starting number as the others.
    EXPECT_EQ(r.lineas[0].folio, 1500);
    EXPECT_TRUE(r.lineas[1].cancelada);
    EXPECT_EQ(r.lineas[1].totalGrupo, Pesos(36000));
    EXPECT_EQ(r.lineas[1].anno, 2004);
    // Cells 21 and 25 are blank on this legacy line, even though it closes its group.
    EXPECT_EQ(CeldasLinea(r.lineas[1])[21], "");
    EXPECT_EQ(CeldasLinea(r.lineas[1])[25], "");
    ASSERT_EQ(r.anomalias.size(), 2);
    EXPECT_EQ(r.anomalias[0], "Rut Apoderado 1-9 Diferencias en la Mensualidad Suma detalles 2004 36000 Año 2004 Mes 5");
    EXPECT_TRUE(r.anomalias[1].startsWith("Rut Apoderado 2-7 : Pago P.A.C."));
}

}  // namespace
