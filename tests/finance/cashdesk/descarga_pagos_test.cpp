/*
 * Runs the bank payment download and the UF conversion of monthly fees against test databases and
 * checks the rows they leave. The download tests put payments in a second, external database, run
 * DescargaPagos on a campus connection of their own, and read back the returned list, the work
 * table and the withdrawals. The conversion tests give a guardian's fee details an amount in UF,
 * store a UF value for one date, and compare the peso amounts of details and month rows after
 * ActualizaCuotasUF. Both fixtures build on MasivasTest and share one guardian number.
 */
#include "finance/cashdesk/descarga_pagos.h"

#include "finance/cashdesk/cuotas_uf.h"
#include "finance/cashdesk/masivas_fixture.h"

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::MasivasTest;

namespace {

// DescargaTest's payments repeat this number as a literal, and the guardian's month row must match
// them, so change both together.
const QString kApoDescarga = QStringLiteral("12345678-5");

class DescargaTest : public MasivasTest {
protected:
    void SetUp() override
    {
        // The base setup goes first: the name of the external database and the account that opens
        // it both come from db.
        MasivasTest::SetUp();
        externa = db.name() + QStringLiteral("_ext");
        cargaEsquema(externa, QStringLiteral("/db/externo/pagos_externos.sql"));
        ext = std::make_shared<platform::Connection>();
        ext->open(test::mariadbConnectionString(db.account(), externa));
        campus = db.openAnother();
        // March has 31 days, so the result holds a value and can be dereferenced; an impossible
        // range would leave nothing to read.
        criterios.fechas = *FechasDeDescarga(2024, 3, 1, 31);
        // The general and VQ agreements share 600 and prekinder has 601, so a payment under 700
        // belongs to none of them.
        criterios.convenioColegio = "600";
        criterios.convenioPrekinder = "601";
        criterios.convenioVQ = "600";
        criterios.colegioTrabajo = "QRB001";
    }
    // Adds one payment to the external table, with the same figure as amount and total; unless
    // told otherwise it falls under agreement 600, the one the default criteria look for.
    void pago(const char* rut, const char* cab, const char* cup, QDate rec, QDate ven, qint64 monto,
              const char* origen = "BCI", int convenio = 600)
    {
        ext->execute("INSERT INTO pagos_bci (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, "
                     "origen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {QString::fromLatin1(rut), QString::fromLatin1(cab), QString::fromLatin1(cup), convenio, rec, ven,
                      monto, monto, QString::fromLatin1(origen)});
    }
    QString externa;
    std::shared_ptr<platform::Connection> ext, campus;
    CriteriosDescarga criterios;
    PerfilMasivo impresa = PerfilMasivo::De(VarianteMasivo::Impresa, AjustesMasivo());
};

TEST(DescargaReglas, DatesThatDoNotExistAndTheWorkTablesCampus)
{
    // April ends on the 30th and 2023 is no leap year, so both ranges are refused whole, not cut
    // to the last real day; 29 February 2024 exists and passes.
    EXPECT_FALSE(FechasDeDescarga(2024, 4, 1, 31));
    EXPECT_FALSE(FechasDeDescarga(2023, 2, 29, 29));
    EXPECT_TRUE(FechasDeDescarga(2024, 2, 29, 29));
    // The electronic variant gives CO whichever campus is at work and the printed one gives VQ,
    // but the prekinder flag outranks the electronic variant and gives PK.
    EXPECT_EQ(ColegioTablaTrabajo(VarianteMasivo::Electronica, false, "QRA001", "Tolvena", "VQ", "PK", "CO"), "CO");
    EXPECT_EQ(ColegioTablaTrabajo(VarianteMasivo::Impresa, false, "QRA001", "Tolvena", "VQ", "PK", "CO"), "VQ");
    EXPECT_EQ(ColegioTablaTrabajo(VarianteMasivo::Electronica, true, "QRA001", "Tolvena", "VQ", "PK", "CO"), "PK");
    EXPECT_EQ(ColegioTablaTrabajo(VarianteMasivo::Electronica, false, "QRB001", "Corporacion VQ", "VQ", "PK", "CO"),
              "CO");
}

TEST_F(DescargaTest, PaymentsOfTheRangeWithTheirCampusCorrectionsAndWithdrawals)
{
    // Guardian's fee month: the printed variant looks the 5 March due date up as 10 February.
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens) "
               "VALUES (?, 'QRB001', 2, 2023, '2023-02-10', 90000)",
               {kApoDescarga});
    pago("12345678-5", "6002023", "1", QDate(2024, 3, 4), QDate(2023, 3, 5), 90000);
    pago("12345678-5", "6002023", "1", QDate(2024, 3, 6), QDate(2023, 3, 5), 91000);  // same key: one work row
    // Received on the last day of the range, so it proves the upper limit is included.
    pago("11111111-1", "600200", "2", QDate(2024, 3, 31), QDate(2024, 3, 10), 50000);  // header corrected
    pago("11111111-1", "6002024", "2", QDate(2024, 4, 1), QDate(2024, 3, 10), 50000);  // outside the range
    pago("11111111-1", "6002024", "2", QDate(2024, 3, 2), QDate(2024, 3, 10), 50000, "BCI", 700);
    // A coupon the collection agency holds, reported paid by the bank.
    const qint64 c = cupon("22222222-2", 3, 80000, "GC", 2024, "QRB001");
    // This number corresponds to header 6002024 and coupon 1 of the payments below, which is how
    // the bank's row finds the held coupon.
    cn.execute("UPDATE fnza_deta_cupones SET numero = '600202401' WHERE folio_cupon = ?", {c});
    pago("22222222-2", "6002024", "1", QDate(2024, 3, 9), QDate(2024, 3, 20), 80000);
    // Same coupon from another source and due a day later: it counts as a payment and has its own
    // work row, but the one withdrawal expected carries the 20 March due date of the row above.
    pago("22222222-2", "6002024", "1", QDate(2024, 3, 9), QDate(2024, 3, 21), 80000, "RECSA");

    std::vector<std::pair<int, int>> avances;
    const ResultadoDescarga r = DescargaPagos(criterios, impresa, *campus, *ext,
                                              [&](int i, int n) { avances.emplace_back(i, n); });
    ASSERT_EQ(r.pagos.size(), 5u);
    // The progress index starts at zero, so the last of five payments reports 4 of 5.
    EXPECT_EQ(avances.back(), std::make_pair(4, 5));
    EXPECT_EQ(r.pagos[0].colegio, "QRB001");
    EXPECT_EQ(r.pagos[0].vencimiento, QDate(2023, 3, 5));
    EXPECT_EQ(r.pagos[1].colegio, "");  // 91000 matches no month total
    // The corrected header belongs to the 31 March payment, last by date of receipt, and the next
    // check finds it written back to the external table too.
    EXPECT_EQ(r.pagos[4].cabBol, "6002007");
    EXPECT_EQ(ext->scalar(QStringLiteral("SELECT COUNT(*) FROM pagos_bci WHERE cab_bol = ?"), {QStringLiteral("6002007")})
                  .toString(),
              "1");
    EXPECT_EQ(r.eliminaciones, 1);
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', rut_apo, cab_bol, num_cup, fech_ven, monto, estado) FROM fnza_elimina_cobranza"),
              "22222222-2 600202401 1 2024-03-20 80000 eliminar");
    // Five payments make four work rows, because the first two share a key and the later amount,
    // 91000, stays. The count goes through campus, the connection the download ran on.
    EXPECT_EQ(campus->scalar("SELECT COUNT(*) FROM fnza_pagos_banco_temp").toInt(), 4);
    EXPECT_EQ(campus->scalar("SELECT monto FROM fnza_pagos_banco_temp WHERE rut_cli = ?", {kApoDescarga}).toString(),
              "91000");
    // Another workstation's download does not replace this one's.
    auto otra = db.openAnother();
    EXPECT_THROW(otra->scalar("SELECT COUNT(*) FROM fnza_pagos_banco_temp"), platform::DbError);

    // The same range again adds no withdrawal.
    EXPECT_EQ(DescargaPagos(criterios, impresa, *campus, *ext).eliminaciones, 0);
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 1);
}

TEST_F(DescargaTest, PrekinderSourcesAndCodesThatAreNotNumbers)
{
    pago("1-9", "6002024", "1", QDate(2024, 3, 4), QDate(2024, 3, 10), 1000, "BCI", 601);
    // Also under agreement 601, yet the prekinder download returns one payment: the agreement
    // alone does not admit a row.
    pago("1-9", "7002024", "1", QDate(2024, 3, 4), QDate(2024, 3, 11), 1000, "BCI", 601);
    pago("2-7", "6002024", "1", QDate(2024, 3, 4), QDate(2024, 3, 10), 1000, "UPAGO", 600);
    criterios.prekinder = true;
    EXPECT_EQ(DescargaPagos(criterios, impresa, *campus, *ext).pagos.size(), 1u);
    criterios.prekinder = false;
    criterios.fuente = FuentePagos::Upago;
    const PerfilMasivo elec = PerfilMasivo::De(VarianteMasivo::Electronica, AjustesMasivo());
    const ResultadoDescarga r = DescargaPagos(criterios, elec, *campus, *ext);
    ASSERT_EQ(r.pagos.size(), 1u);
    EXPECT_EQ(r.pagos[0].rutCli, "2-7");
    // The last character is the letter O, not a zero; the code is refused with an error instead of
    // matching no payments.
    criterios.convenioColegio = "60O";
    EXPECT_THROW(DescargaPagos(criterios, elec, *campus, *ext), ErrorFinanzas);
}

class CuotasUFTest : public MasivasTest {
protected:
    // A QRA001 family of the year: one student with the monthly fees from March in UF.
    void familia(const char* ufNeto, int meses = 3)
    {
        // Inside this method meses is the parameter, hiding the method of that name; the default
        // of 3 gives March, April and May.
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('22222222-2', ?, 2024)", {kApoDescarga});
        for (int mes = 3; mes < 3 + meses; ++mes) {
            const Folio f = detalle("22222222-2", kApoDescarga, "esco", mes, 100000, "QRA001");
            // The UF amount travels as text, so a figure such as 10.0001 reaches the database
            // without binary rounding. The 100000 pesos set above match no expected result, so a
            // fee left unconverted would show.
            cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total_UF = ?, monto_tot_cuota_UF = ? WHERE folio_dtll = ?",
                       {QString::fromLatin1(ufNeto), QString::fromLatin1(ufNeto), f});
        }
    }
    QString meses()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(mes, ':', monto_mens) ORDER BY mes SEPARATOR ' ') FROM fnza_mensualidad");
    }
    // Sorted by month alone, so the order is only certain while each month has a single detail.
    QString netos()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(monto_tot_cuota, '/', monto_exen_desc) ORDER BY mes SEPARATOR ' ') "
                     "FROM fnza_detalle_mensualidad");
    }
};

TEST_F(CuotasUFTest, BelowTenUFTheFeesAreConvertedWithoutAdjustment)
{
    familia("9.99");
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-08', 37123.45)");
    const ResultadoCuotasUF r = ActualizaCuotasUF(kApoDescarga, QDate(2024, 3, 8), 2024, cn);
    EXPECT_FALSE(r.sinValorUF);
    EXPECT_FALSE(r.ajuste);
    // 9.99 × 37123.45 = 370863.2655: the peso amount of the exact product.
    EXPECT_EQ(netos(), "370863/0 370863/0 370863/0");
    EXPECT_EQ(meses(), "3:370863 4:370863 5:370863");
    // The ninth has no UF value stored, and the one from the day before is not used in its place.
    EXPECT_TRUE(ActualizaCuotasUF(kApoDescarga, QDate(2024, 3, 9), 2024, cn).sinValorUF);
}

TEST_F(CuotasUFTest, AtTenUFThePartlyPaidFirstMonthEvensOutFromItsTotalNotItsRest)
{
    familia("10.0001");
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-08', 37000.50)");
    // March is partly paid: its rest is not what the month charges.
    cn.execute("UPDATE fnza_mensualidad SET abono_mens = 50000, estado_mens = 'abon' WHERE mes = 3");
    // Measured from the rest, March would be 370009 - 50000 = 320009 and seem 50000 short;
    // measured from its total, the difference is zero and no adjustment is returned.
    const ResultadoCuotasUF r = ActualizaCuotasUF(kApoDescarga, QDate(2024, 3, 8), 2024, cn);
    // Each detail: ROUND(10.0001 × 37000.50) = 370008.70005 -> 370009; R = 370008.70005 -> 370009.
    ASSERT_FALSE(r.ajuste);
    EXPECT_EQ(meses(), "3:370009 4:370009 5:370009");
}

TEST_F(CuotasUFTest, TwoStudentsRoundApartAndTheLastOneTakesTheDifference)
{
    // Each student stays below ten UF, but March adds up to 10.0002, so the limit is reached by
    // the guardian's month and not by a single fee.
    familia("5.0001");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('33333333-3', ?, 2024)", {kApoDescarga});
    const Folio f = detalle("33333333-3", kApoDescarga, "esco", 3, 100000, "QRA001");
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total_UF = 5.0001, monto_tot_cuota_UF = 5.0001 "
               "WHERE folio_dtll = ?",
               {f});
    // Each student 5.0001 × 10000.50 = 50003.50005 -> 50004, March 100008; S × V = 100007.0001 -> 100007.
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-08', 10000.50)");
    const ResultadoCuotasUF r = ActualizaCuotasUF(kApoDescarga, QDate(2024, 3, 8), 2024, cn);
    ASSERT_TRUE(r.ajuste);
    // The exact product less the sum of the rounded fees: 100007 - 100008 = -1.
    EXPECT_EQ(*r.ajuste, Pesos(-1));
    // April and May hold the first student's fees only: each month row keeps the sum of its own details.
    EXPECT_EQ(meses(), "3:100007 4:50004 5:50004");
    // The whole peso comes off the second student's detail, 50004 to 50003, which leaves the first
    // at 50004 and the two adding up to the month's 100007.
    EXPECT_EQ(texto("SELECT monto_tot_cuota FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {f}), "50003");
    // No open month after February: nothing to even out.
    cn.execute("UPDATE fnza_mensualidad SET estado_mens = 'clda'");
    EXPECT_FALSE(ActualizaCuotasUF(kApoDescarga, QDate(2024, 3, 8), 2024, cn).ajuste);
}

}  // namespace
