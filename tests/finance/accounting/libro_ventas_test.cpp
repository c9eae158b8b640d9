/*
 * Checks the monthly sales book built from the receipts, the list of cheque payments without their
 * cheque, and the comparison of receipts with the accounting system. Tests store receipts, fees
 * and payments with the fixture's helpers, run one of the three functions for a date range, then
 * read its work tables or the workbook it wrote. The book goes from temp_caja, a row per movement,
 * to temp_caja_reporte, a line per day, desk and run of numbers. For temp_caja there is also a
 * slow reference build, against which the set-based one is compared on random data.
 */
#include "finance/accounting/libro_ventas.h"

#include "data/libro_ventas.h"
#include "finance/accounting/libro_ventas_fixture.h"
#include "finance/shared/error_finanzas.h"
#include "testkit/xlsx_lectura.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

using LibroVentasDemoTest = kalmeo::test::FinanzasTest;

// Adds to the campus fixture two ways of reading the book: lineas() for the finished lines and
// filasDe() for the rows beneath them. construyePasoAPaso() spells out the rules for those rows
// one at a time, so a change of rule in the real build has to be made there as well.
class LibroVentasCoreTest : public kalmeo::test::LibroVentasTest {
protected:
    // "dia caja correlativo minimo maximo NObecado becado abono monto bne excencion be" of each line.
    QStringList lineas()
    {
        QStringList r;
        // The work table belongs to the connection, so it must be read through the same cn that
        // built the book. Ordering by folio gives the lines in the order they were written.
        const auto rs = cn.query("SELECT CONCAT_WS(' ', dia, caja, correlativo_caja, minimo, maximo, NObecado, becado, "
                                 "abono, monto, bne, excencion, be) FROM temp_caja_reporte ORDER BY folio");
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        return r;
    }
    // The book's rows as the step-by-step build makes them, one statement per row where it goes row
    // by row, in a table of its own: what the set-based build must equal.
    void construyePasoAPaso(const QDate& inicio, const QDate& fin)
    {
        cn.execute("DROP TABLE IF EXISTS ref_caja");
        // Desk 0 is the default for rows inserted without one. It differs from the 9 used further
        // down: a row left at 9 stops the book, a row left at 0 does not.
        cn.execute("CREATE TABLE ref_caja (id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, fecha_blta DATE NULL, "
                   "folio_dtll INT NULL, folio_blta_fisico INT NOT NULL, dia CHAR(2) NOT NULL, monto_pago BIGINT NULL, "
                   "caja INT NOT NULL DEFAULT 0, correlativo_caja INT NOT NULL DEFAULT 0, estado_blta VARCHAR(4), "
                   "monto_total BIGINT NULL, monto_tot_cuota BIGINT NULL, monto_abono BIGINT NULL, orden BIGINT NULL)");
        // One row per movement, so a receipt with three payments has three. They start at desk 9
        // with correlative 99999 and keep both if no active range covers their number. Both ends
        // of the date range are included.
        cn.execute("INSERT INTO ref_caja (fecha_blta, folio_dtll, folio_blta_fisico, dia, monto_pago, caja, "
                   "correlativo_caja, estado_blta) SELECT b.fecha_blta, n.folio_dtll, b.folio_blta_fisico, "
                   "DATE_FORMAT(b.fecha_blta, '%d'), mm.monto_pago, 9, 99999, b.estado_blta FROM fnza_boletas b "
                   "JOIN fnza_dtll_mvto n ON b.folio_blta = n.folio_blta JOIN fnza_movimientos_mensualidad mm "
                   "ON n.folio_mvto = mm.folio_mvto WHERE b.fecha_blta BETWEEN ? AND ?",
                   {inicio, fin});
        cn.execute("UPDATE ref_caja t JOIN fnza_detalle_mensualidad d ON d.folio_dtll = t.folio_dtll SET "
                   "t.monto_total = d.monto_total, t.monto_tot_cuota = d.monto_tot_cuota, t.monto_abono = d.monto_abono");
        // Receipts that got no row above, compared by printed number and not by internal folio: a
        // number that has movements at one campus hides the same number without movements at
        // another.
        const auto sin = cn.query("SELECT folio_blta_fisico, estado_blta, fecha_blta FROM fnza_boletas WHERE fecha_blta "
                                  "BETWEEN ? AND ? AND folio_blta_fisico NOT IN (SELECT folio_blta_fisico FROM ref_caja)",
                                  {inicio, fin});
        // The list was read before the first insert, so two receipts that share a number and have
        // no movements both get their row. Fee and amounts stay NULL and the desk 0.
        for (qsizetype i = 0; i < sin.recordCount(); ++i)
            cn.execute("INSERT INTO ref_caja (folio_blta_fisico, estado_blta, fecha_blta, dia) VALUES (?, ?, ?, ?)",
                       {sin.at(i, 0).toLongLong(), sin.at(i, 1).toString(), sin.at(i, 2).toDate(),
                        sin.at(i, 2).toDate().toString("dd")});
        // Voids without guardian or student get a second row, with zero amounts and desk 9. The
        // comparisons are strict, so one dated on the first or last day of the range does not get
        // it.
        cn.execute("INSERT INTO ref_caja (folio_blta_fisico, dia, estado_blta, monto_total, monto_tot_cuota, monto_abono, "
                   "monto_pago, caja) SELECT folio_blta_fisico, DATE_FORMAT(fecha_blta, '%d'), estado_blta, 0, 0, 0, 0, 9 "
                   "FROM fnza_boletas WHERE estado_blta = 'nula' AND run_apo = '' AND run_alu = '' AND fecha_blta > ? "
                   "AND fecha_blta < ?",
                   {inicio, fin});
        // Fees paid in part, or otherwise not for their full amount. Rows without a fee drop out
        // here, since a comparison with NULL is not true.
        const auto cuotas = cn.query("SELECT folio_dtll, monto_pago, fecha_blta FROM ref_caja WHERE monto_total <> "
                                     "monto_pago AND estado_blta <> 'nula'");
        for (qsizetype i = 0; i < cuotas.recordCount(); ++i) {
            // Searches the payments of the fee on any date, so a first instalment paid before the
            // range still counts as the first.
            const QDate primera = cn.scalar("SELECT MIN(b.fecha_blta) FROM fnza_boletas b JOIN fnza_dtll_mvto n ON "
                                            "b.folio_blta = n.folio_blta JOIN fnza_movimientos_mensualidad mm ON "
                                            "n.folio_mvto = mm.folio_mvto WHERE n.folio_dtll = ?",
                                            {cuotas.at(i, 0).toLongLong()})
                                      .toDate();
            // One later payment is enough to change all the rows of the fee, the first one
            // included. A fee of 100 paid 50 on the 6th and 50 on the 20th ends with net and paid
            // amounts of 50 in both rows.
            if (primera != cuotas.at(i, 2).toDate())
                cn.execute("UPDATE ref_caja SET monto_tot_cuota = monto_pago, monto_abono = monto_pago WHERE folio_dtll = ?",
                           {cuotas.at(i, 0).toLongLong()});
        }
        // Ranges are applied in the order they were stored, and each update overwrites the one
        // before. With 100 to 199 on desk 1 and then 150 to 160 on desk 3, number 155 ends on desk
        // 3.
        const auto rangos = cn.query("SELECT folio, folio_inicial, folio_final, correlativo_caja FROM fnza_cajas_folios "
                                     "WHERE activo = 'SI' ORDER BY id");
        for (qsizetype i = 0; i < rangos.recordCount(); ++i)
            cn.execute("UPDATE ref_caja SET caja = ?, correlativo_caja = ? WHERE folio_blta_fisico BETWEEN ? AND ?",
                       {rangos.at(i, 0).toLongLong(), rangos.at(i, 3).toLongLong(), rangos.at(i, 1).toLongLong(),
                        rangos.at(i, 2).toLongLong()});
        // The run number goes up when a printed number neither repeats nor follows the one before
        // it. Since rows go by day first, 102 on the 4th and 103 on the 5th stay in one run, 110
        // opens the next, and a fall from 201 to 150 opens another.
        const auto filas = cn.query("SELECT folio_blta_fisico FROM ref_caja ORDER BY dia, folio_blta_fisico");
        qint64 orden = 0;
        for (qsizetype i = 0; i < filas.recordCount(); ++i) {
            const qint64 f = filas.at(i, 0).toLongLong();
            if (i > 0) {
                const qint64 previo = filas.at(i - 1, 0).toLongLong();
                if (f != previo && f != previo + 1)
                    ++orden;
            }
            // Updates by number and not by row, so a number found on two days ends with the run of
            // its last appearance in both rows.
            cn.execute("UPDATE ref_caja SET orden = ? WHERE folio_blta_fisico = ?", {orden, f});
        }
    }
    QStringList filasDe(const char* tabla)
    {
        QStringList r;
        // NULLs are written as "-" because CONCAT_WS leaves them out, which would shift the later
        // fields and could make two different rows look alike.
        const auto rs = cn.query(QStringLiteral("SELECT CONCAT_WS(' ', folio_blta_fisico, dia, IFNULL(folio_dtll, '-'), "
                                                "IFNULL(monto_pago, '-'), caja, correlativo_caja, estado_blta, "
                                                "IFNULL(monto_total, '-'), IFNULL(monto_tot_cuota, '-'), "
                                                "IFNULL(monto_abono, '-'), orden) FROM %1")
                                     .arg(QLatin1String(tabla)));
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        // The query sets no order, so both lists are sorted here. What gets compared is the
        // content of the tables, repeated rows included, and not the order in which they were
        // filled.
        r.sort();
        return r;
    }
};

TEST_F(LibroVentasCoreTest, DesksRunsAndAmountsOfTheBook)
{
    // 100 paid in full; 100 net 80 paid 80; a receipt of three movements; 103 follows 102 on the next
    // day; 110 starts a new run; a fee of 100 paid 50 on the 6th and 50 on the 20th; a void receipt
    // without payer inside the range (it has its two rows, both on desk 2).
    const qint64 r100 = boleta(100, "2026-03-03");
    pago(r100, cuota(100, 100, 100), 100);
    const qint64 r101 = boleta(101, "2026-03-03");
    // Total 100, net 80, paid 80: the difference of 20 is the exemption, and the receipt's 80 goes
    // to becado instead of NObecado.
    pago(r101, cuota(100, 80, 80), 80, "chqe");
    const qint64 r102 = boleta(102, "2026-03-04");
    for (int i = 0; i < 3; ++i)
        pago(r102, cuota(10, 10, 10), 10);
    pago(boleta(103, "2026-03-05"), cuota(30, 30, 30), 30);
    pago(boleta(110, "2026-03-05"), cuota(40, 40, 40), 40);
    const qint64 partida = cuota(100, 100, 100);
    pago(boleta(111, "2026-03-06"), partida, 50);
    pago(boleta(150, "2026-03-20"), partida, 50);
    // No payment is stored for it. Its rows carry zero amounts, yet the line for desk 2 still
    // counts the receipt as issued and as void, once each in spite of the two rows.
    boleta(201, "2026-03-07", "nula", "", "");
    // Outside the range.
    pago(boleta(160, "2026-04-01"), cuota(10, 10, 10), 10);

    // No receipt lies outside the desks, so the book runs to the end and the list of stray folios
    // stays empty.
    const auto libro = LibroVentas({QDate(2026, 3, 1), QDate(2026, 3, 31)}, cn);
    EXPECT_TRUE(libro.foliosFueraDeCajas.isEmpty());
    // Folios 100 and 101 share a line: 100 + 80 = 180 with an exemption of 20 and two receipts.
    // The three movements of 102 add up to 30 but count as one receipt. The 5th has two lines,
    // since 110 does not follow 103. The fee in two parts shows 50 paid and 50 exempt on both the
    // 6th and the 20th.
    EXPECT_EQ(lineas(), (QStringList{"03 1 1 100 101 100 80 180 180 0 20 2", "04 1 1 102 102 30 0 30 30 0 0 1",
                                     "05 1 1 103 103 30 0 30 30 0 0 1", "05 1 1 110 110 40 0 40 40 0 0 1",
                                     "06 1 1 111 111 0 50 50 50 0 50 1", "07 2 1 201 201 0 0 0 0 1 0 1",
                                     "20 1 1 150 150 0 50 50 50 0 50 1"}));
    // 102 and 103 share a run across two days.
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT orden) FROM temp_caja WHERE folio_blta_fisico IN (102, 103)"), 1);
    EXPECT_EQ(libro.titulo, "Libro de Ventas de Marzo");
    EXPECT_EQ(libro.establecimiento, "Colegio Brisa");
    // Without notes the figures are 0.
    const auto f = FormulasLibroVentas(libro);
    // The figures are looked up by number and hold ready-quoted text, amounts included, so a
    // missing credit note must give '0' and not an empty string.
    EXPECT_EQ(f.value(3), "titulo = 'Libro de Ventas de Marzo'");
    EXPECT_EQ(f.value(4), "menor_ntcr = '0'");
    EXPECT_EQ(f.value(6), "monto_ntcr = '0'");
    EXPECT_EQ(f.value(9), "excencion = '0'");
    EXPECT_EQ(f.value(10), "establecimiento = 'Colegio Brisa'");
    EXPECT_EQ(f.size(), 8);

    // A start after the end: no lines, no message.
    const auto vacio = LibroVentas({QDate(2026, 3, 31), QDate(2026, 3, 1)}, cn);
    EXPECT_TRUE(vacio.foliosFueraDeCajas.isEmpty());
    EXPECT_EQ(filas("temp_caja_reporte"), 0);
}

TEST_F(LibroVentasCoreTest, TheSetBasedBuildEqualsTheStepByStepOne)
{
    // Overlapping active ranges (the one stored later wins), an inactive one, numbers repeated
    // across campuses and days, voids with and without payer on the range's edges, fees paid over
    // several receipts inside and before the range.
    rango(3, 150, 160, 2);
    rango(4, 100, 299, 5, "NO");
    // A fixed seed, so each run builds the same receipts and a difference between the two builds
    // can be reproduced.
    QRandomGenerator azar(20260301);
    std::vector<qint64> detalles;
    for (int i = 0; i < 40; ++i) {
        const qint64 total = 1000 * (1 + azar.bounded(5));
        // The net is the total less 0, 100 or 200, so fees with and without an exemption are both
        // present.
        detalles.push_back(cuota(total, total - 100 * azar.bounded(3), total));
    }
    for (int i = 0; i < 160; ++i) {
        // Numbers run from 100 to 339 while the active desks end at 299, so some rows keep the
        // starting desk 9 or 0.
        const qint64 fisico = 100 + azar.bounded(240);
        // Dates go from 26 February to 6 April, on both sides of the range. Fees can therefore
        // have a first payment before March, the case that changes their amounts.
        const QDate fecha = QDate(2026, 2, 26).addDays(azar.bounded(40));
        const int tipo = azar.bounded(10);
        const QString estado = tipo == 0 ? QStringLiteral("nula") : tipo == 1 ? QStringLiteral("devo") : QStringLiteral("aprb");
        const bool sinPagador = tipo == 0 && azar.bounded(2) == 0;
        const QString colegio = QStringLiteral("QRB00%1").arg(1 + i % 3);
        // A receipt that breaks a unique key of the table is skipped without an error, which
        // random numbers and dates can bring about.
        cn.execute("INSERT IGNORE INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, "
                   "estado_blta) VALUES (?, ?, ?, ?, ?, ?)",
                   {fisico, colegio, sinPagador ? QString() : QStringLiteral("1-9"),
                    sinPagador ? QString() : QStringLiteral("2-7"), fecha, estado});
        // ROW_COUNT() speaks of the statement just run, so it is asked before anything else. At 0
        // no receipt was stored and lastInsertId() would not give its folio. Voids without a payer
        // are left without payments.
        if (cn.scalar("SELECT ROW_COUNT()").toLongLong() == 0 || sinPagador)
            continue;
        const qint64 folio = cn.lastInsertId();
        // From none to three payments, so that some receipts reach the build without movements.
        const int pagos = azar.bounded(4);
        for (int p = 0; p < pagos; ++p) {
            const qint64 d = detalles[size_t(azar.bounded(int(detalles.size())))];
            // Payments go from 100 to 2000 and fees from 1000 to 5000, which gives payments equal
            // to the fee's total as well as different ones.
            pago(folio, d, 100 * (1 + azar.bounded(20)));
        }
    }
    const QDate inicio(2026, 3, 1), fin(2026, 3, 31);
    // Both builds read the same stored receipts and write to different tables, so neither changes
    // what the other works from.
    data::ConstruyeTempCaja(inicio, fin, cn);
    construyePasoAPaso(inicio, fin);
    const QStringList esperadas = filasDe("ref_caja");
    // Two empty or nearly empty tables would be equal as well; the comparison says something only
    // with enough rows.
    ASSERT_GT(esperadas.size(), 100);
    EXPECT_EQ(filasDe("temp_caja"), esperadas);
}

TEST_F(LibroVentasCoreTest, ANumberOutsideTheDesksStopsTheBook)
{
    // 500 and 501 are consecutive, so they form one run and are reported once, by its first
    // number. 700 is a run of its own, and 120 belongs to desk 1 and stays in the book.
    pago(boleta(500, "2026-03-03"), cuota(10, 10, 10), 10);
    pago(boleta(501, "2026-03-03"), cuota(10, 10, 10), 10);
    pago(boleta(700, "2026-03-04"), cuota(10, 10, 10), 10);
    pago(boleta(120, "2026-03-04"), cuota(10, 10, 10), 10);
    // On the range's first day a void receipt without payer has only its row without a desk (0):
    // it prints under desk 0 and does not stop the book.
    boleta(900, "2026-03-01", "nula", "", "");
    cn.execute("INSERT INTO fnza_ntcr (fecha_ntcr, folio_fisico_ntcr, monto_ntcr, estado_ntcr) VALUES "
               "('2026-03-05', 40, 100, 'aprb')");
    const auto libro = LibroVentas({QDate(2026, 3, 1), QDate(2026, 3, 31)}, cn);
    EXPECT_EQ(libro.foliosFueraDeCajas, (QList<qint64>{500, 700}));
    EXPECT_EQ(AvisoFolioFueraDeCajas(500), "El folio 500 no se encuentra en el rango de las cajas definidas");
    // Hundreds of lines make one report, its length bounded: the first lines, how many more.
    QList<qint64> muchos;
    for (qint64 f = 1; f <= 250; ++f)
        muchos << f * 10;
    const QString informe = AvisoFoliosFueraDeCajas(muchos);
    // Of the 250 numbers, 10, 20, 30 and so on, the first twenty are written out, which ends at
    // 200, and the other 230 are given as a count.
    EXPECT_TRUE(informe.startsWith("250 grupos de folios están fuera de las cajas")) << informe.toStdString();
    EXPECT_EQ(informe.count("no se encuentra en el rango"), kMostradosFueraDeCajas);
    EXPECT_TRUE(informe.endsWith("El folio 200 no se encuentra en el rango de las cajas definidas\n... y 230 más."))
        << informe.toStdString();
    // A single group has its own singular wording.
    EXPECT_TRUE(AvisoFoliosFueraDeCajas({806}).startsWith("Un grupo de folios está fuera de las cajas"));
    // The runs off the desks are reported but get no line. The remaining lines, desk 0 included,
    // are still written.
    EXPECT_EQ(lineas(), (QStringList{"01 0 0 900 900 0 0 0 0 1 0 1", "04 1 1 120 120 10 0 10 10 0 0 1"}));
    // The credit note of 100 stored above is not carried into the lines when the book stops.
    EXPECT_EQ(numero("SELECT SUM(monto_ntcr) FROM temp_caja_reporte"), 0);
    // Inside the range the same void receipt also has a desk-9 row and stops the book.
    cn.execute("UPDATE fnza_boletas SET fecha_blta = '2026-03-02' WHERE folio_blta_fisico = 900");
    // One day later the receipt lies strictly inside the range and gains its desk 9 row. The list
    // follows the days, the 2nd, 3rd and 4th, so 900 comes before 500.
    EXPECT_EQ(LibroVentas({QDate(2026, 3, 1), QDate(2026, 3, 31)}, cn).foliosFueraDeCajas,
              (QList<qint64>{900, 500, 700}));
}

TEST_F(LibroVentasCoreTest, AVoidCountAboveTenThousandIsShownAsNought)
{
    // One run of 10,001 void receipts on the 1st and one of exactly 10,000 on the 2nd, both on the
    // range's edges (so without the rows of the voids made without a payer).
    rango(3, 1000, 30000, 1);
    // The seq_1_to_10001 table comes from MariaDB's sequence engine and yields the numbers 1 to
    // 10001, so one statement stores all the receipts of the run.
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, fecha_blta, estado_blta) "
               "SELECT 999 + seq, 'QRB001', ?, 'nula' FROM seq_1_to_10001",
               {QDate(2026, 3, 1)});
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, fecha_blta, estado_blta) "
               "SELECT 11999 + seq, 'QRB001', ?, 'nula' FROM seq_1_to_10000",
               {QDate(2026, 3, 2)});
    LibroVentas({QDate(2026, 3, 1), QDate(2026, 3, 2)}, cn);
    // With 10001 voids the void count shows 0 while the count of issued receipts still says 10001;
    // with exactly 10000 both are shown. The limit applies to the void column alone.
    EXPECT_EQ(lineas(), (QStringList{"01 3 1 1000 11000 0 0 0 0 0 0 10001", "02 3 1 12000 21999 0 0 0 0 10000 0 10000"}));
}

TEST_F(LibroVentasCoreTest, CreditNotesNumbersOverThoseWithOneAmountOverTheIssued)
{
    pago(boleta(100, "2026-03-03"), cuota(10, 10, 10), 10);
    // Five notes, each for one rule: a pending one with number 0 must not become the lowest, a
    // void one lends its number but not its 900, the two approved ones give the amount, and the
    // April one counts for nothing.
    cn.execute("INSERT INTO fnza_ntcr (fecha_ntcr, run_apo, folio_fisico_ntcr, monto_ntcr, estado_ntcr, colegio) VALUES "
               "('2026-03-05', 'A', 0, 700, 'pend', 'QRB001'), ('2026-03-06', 'B', 41, 2000000000, 'aprb', 'QRB001'), "
               "('2026-03-07', 'C', 45, 2000000000, 'aprb', 'QRB001'), ('2026-03-08', 'D', 39, 900, 'nula', 'QRB001'), "
               "('2026-04-01', 'E', 10, 5, 'aprb', 'QRB001')");
    const auto libro = LibroVentas({QDate(2026, 3, 1), QDate(2026, 3, 31)}, cn);
    // 39 belongs to the void note: the numbers cover it although its amount is left out.
    EXPECT_EQ(libro.menorNtcr, 39);
    EXPECT_EQ(libro.mayorNtcr, 45);
    // Beyond 32 bits.
    EXPECT_EQ(libro.montoNtcr.valor(), 4000000000LL);
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', menor_ntcr, mayor_ntcr, monto_ntcr) FROM temp_caja_reporte"),
              "39 45 4000000000");
    EXPECT_EQ(FormulasLibroVentas(libro).value(6), "monto_ntcr = '4000000000'");
}

TEST_F(LibroVentasCoreTest, ChequePaymentsWithoutTheirCheque)
{
    // Stores a cheque and then its link to a movement. The link takes lastInsertId() from the
    // first insert, so no other statement may come between the two. Guardian, student and date are
    // parameters, so that a case can get one of them wrong.
    const auto cheque = [this](qint64 folioMvto, const QString& apo, const QString& alu, const QString& fecha) {
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, chq_fecha) VALUES (?, ?)", {apo, fecha});
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (?, ?, ?, ?, 10)",
                   {cn.lastInsertId(), folioMvto, apo, alu});
    };
    // Three cheques of one receipt, none linked: listed once.
    const qint64 r10 = boleta(110, "2026-03-03", "aprb", "10-8", "20-5");
    for (int i = 0; i < 3; ++i)
        pago(r10, cuota(10, 10, 10), 10, "chqe");
    // Linked to the movement, guardian and student: not listed.
    const qint64 r11 = boleta(111, "2026-03-04", "aprb", "11-6", "21-3");
    cheque(pago(r11, cuota(10, 10, 10), 10, "chqe"), "11-6", "21-3", "2026-03-04");
    // Linked, but the cheque is of 2017: listed.
    const qint64 r12 = boleta(112, "2026-03-04", "aprb", "12-4", "22-1");
    cheque(pago(r12, cuota(10, 10, 10), 10, "chqe"), "12-4", "22-1", "2017-12-31");
    // Linked under another student: listed.
    const qint64 r13 = boleta(113, "2026-03-05", "aprb", "13-2", "23-K");
    cheque(pago(r13, cuota(10, 10, 10), 10, "chqe"), "13-2", "99-9", "2026-03-05");
    // No student on the receipt: never matches.
    const qint64 r14 = boleta(114, "2026-03-05", "aprb", "14-0", "");
    cheque(pago(r14, cuota(10, 10, 10), 10, "chqe"), "14-0", "", "2026-03-05");
    // Cash, and a cheque outside the range: not listed.
    pago(boleta(115, "2026-03-05"), cuota(10, 10, 10), 10);
    pago(boleta(116, "2026-04-01"), cuota(10, 10, 10), 10, "chqe");

    QTemporaryDir dir;
    QList<int> barra;
    // The maximum is recorded as a negative number, which tells it apart from the steps in the
    // same list.
    const BarraLibroVentas b{[&barra](int maximo) { barra << -maximo; }, [&barra](int v) { barra << v; }};
    const auto r = ListaChequesNoVinculados({QDate(2026, 3, 1), QDate(2026, 3, 31)}, dir.filePath("c.xlsx"), b, cn);
    ASSERT_EQ(r.filas, 4);
    // The maximum is one more than the four rows, and the steps count the rows written, so the bar
    // ends at 4 of 5.
    EXPECT_EQ(barra, (QList<int>{-5, 1, 2, 3, 4}));
    const auto hoja = test::LeeHojaXlsx(r.ruta);
    EXPECT_EQ(hoja.at({1, 1}).valor, "N°");
    EXPECT_TRUE(hoja.at({1, 1}).negrita);
    EXPECT_EQ(hoja.at({1, 1}).tamano, 12);
    EXPECT_EQ(hoja.at({1, 6}).borde, "FF0000");
    EXPECT_EQ(hoja.at({1, 3}).valor, "Cheque No Ingresado");
    QStringList filas;
    // The first column holds the sheet's row number, so the first payment is numbered 2 and not 1.
    for (int fila = 2; fila <= 5; ++fila)
        filas << QStringLiteral("%1 %2 %3 %4").arg(hoja.at({fila, 1}).valor, hoja.at({fila, 2}).valor,
                                                  hoja.at({fila, 4}).formato, hoja.at({fila, 5}).valor);
    EXPECT_EQ(filas, (QStringList{"2 10-8 dd/mm/yyyy 110", "3 12-4 dd/mm/yyyy 112", "4 13-2 dd/mm/yyyy 113",
                                  "5 14-0 dd/mm/yyyy 114"}));
    EXPECT_EQ(hoja.at({2, 3}).valor, "Cheque No Ingresado o No Vinculado");
    EXPECT_EQ(test::LeeColumnasXlsx(r.ruta).at(3).ancho, 40);
    // The cut-off is a setting: with 2016 the 2017 cheque links.
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('ChequesAnnoCorte', '2016', '', '')");
    // Three rows instead of four: receipt 112, whose cheque is dated 31 December 2017, now has its
    // match.
    EXPECT_EQ(ListaChequesNoVinculados({QDate(2026, 3, 1), QDate(2026, 3, 31)}, dir.filePath("d.xlsx"), {}, cn).filas, 3);
    // Nothing to list: no workbook.
    const auto nada = ListaChequesNoVinculados({QDate(2026, 5, 1), QDate(2026, 5, 31)}, dir.filePath("e.xlsx"), {}, cn);
    // An empty path is how the caller learns that there was nothing to list; the file must not
    // exist either.
    EXPECT_TRUE(nada.ruta.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("e.xlsx")));
}

TEST_F(LibroVentasCoreTest, ReceiptsHeldAgainstTheAccountingSystem)
{
    // In both with equal amounts; in both with 30000 against 25000 (two movements, one of a payment
    // type the table lacks); only in the program (dated on the last day, the document the next day);
    // only in the accounting system (a void receipt without movements); a folio twice there.
    const qint64 a = boleta(100, "2026-03-03");
    pago(a, cuota(100, 100, 100), 10000);
    const qint64 b = boleta(101, "2026-03-04");
    pago(b, cuota(100, 100, 100), 20000);
    pago(b, cuota(100, 100, 100), 10000, "tcre");
    // "zzzz" is not among the payment forms, so its 99 is left out and the receipt stands at 20000
    // + 10000 = 30000.
    pago(b, cuota(100, 100, 100), 99, "zzzz");
    // The accounting document has the same folio and amount but is dated 1 April. The range
    // applies to both sides, so the receipt counts as missing there.
    pago(boleta(102, "2026-03-31"), cuota(100, 100, 100), 5000);
    boleta(103, "2026-03-10", "nula", "", "");
    const qint64 e = boleta(104, "2026-03-11");
    pago(e, cuota(100, 100, 100), 7000);
    // Its one payment has an unknown form, so the receipt does not reach the comparison at all and
    // is not reported as missing in the accounting system.
    pago(boleta(105, "2026-03-12"), cuota(100, 100, 100), 1, "zzzz");
    // The table's key does not allow a folio twice. Adding the warehouse to it lets folio 104 be
    // stored under warehouses 1 and 3.
    cn.execute(QStringLiteral("ALTER TABLE `%1`.iw_gsaen DROP PRIMARY KEY, ADD PRIMARY KEY (tipo, folio, codbode)")
                   .arg(baseCorporacion));
    contable(baseCorporacion, 100, "2026-03-03", "10000.0000");
    // Decimals are cut and not rounded: 25000.9999 is compared and printed as 25000.
    contable(baseCorporacion, 101, "2026-03-04", "25000.9999", 2);
    contable(baseCorporacion, 102, "2026-04-01", "5000");
    // A client code that begins with "=" must reach the sheet as text; the check on cell {3, 4}
    // makes sure it does not become a formula.
    contable(baseCorporacion, 103, "2026-03-10", "0", 4, "=SUMA(1)");
    // The fraction is dropped from each document before adding, 4000 + 3000 = 7000, which equals
    // the receipt.
    contable(baseCorporacion, 104, "2026-03-11", "4000.5", 1);
    contable(baseCorporacion, 104, "2026-03-11", "3000", 3);
    contable(baseCorporacion, 106, "2026-03-12", "100", 9);     // another warehouse
    contable(baseCorporacion, 107, "2026-03-12", "100", 1, "x", "N");  // a credit note
    // Stored in the other company. At QRB001 it must not show up, and once the campus is QRA001 it
    // is the one document found.
    contable(baseTolvena, 999, "2026-03-12", "100");

    QTemporaryDir dir;
    const RangoLibroVentas marzo{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const auto r = ComparaBoletasSoftland(marzo, dir.filePath("k.xlsx"), *almacen, caja, {}, cn);
    EXPECT_EQ(r.base, baseCorporacion);
    EXPECT_EQ(r.soloKalmeo, 1);
    EXPECT_EQ(r.soloSoftland, 1);
    EXPECT_EQ(r.montoDistinto, 1);
    const auto hoja = test::LeeHojaXlsx(r.ruta);
    EXPECT_EQ(hoja.at({1, 6}).valor, "Descripción");
    EXPECT_EQ(hoja.at({1, 6}).borde, "FF0000");
    QStringList filas;
    // Three lists share one sheet and one numbering: receipts the accounting system lacks,
    // documents the program lacks, then different amounts.
    for (int fila = 2; fila <= 4; ++fila)
        filas << QStringLiteral("%1|%2|%3|%4|%5").arg(hoja.at({fila, 1}).valor, hoja.at({fila, 2}).valor,
                                                     hoja.at({fila, 4}).valor, hoja.at({fila, 5}).valor,
                                                     hoja.at({fila, 6}).valor);
    EXPECT_EQ(filas, (QStringList{"2|102|11111111-1|5000|Boleta esta en Kalmeo y NO esta en Softland",
                                  "3|103|=SUMA(1)|0|Boleta esta en Softland y No esta en Kalmeo",
                                  "4|101|11111111-1|30000|No coincide monto Kalmeo con Softland,Kalmeo: 30000 Softland: 25000"}));
    EXPECT_FALSE(hoja.at({3, 4}).formula);
    EXPECT_EQ(hoja.count({5, 1}), 0u);
    // The repeated folio is one row with its amounts summed, and matches.
    EXPECT_EQ(numero("SELECT montoexento FROM temp_boletas_softland WHERE folio = 104"), 7000);

    // At QRA001 the other company is read.
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    const auto t = ComparaBoletasSoftland(marzo, dir.filePath("t.xlsx"), *almacen, caja, {}, cn);
    EXPECT_EQ(t.base, baseTolvena);
    EXPECT_EQ(t.soloSoftland, 1);
    // The four are 100, 101, 102 and 104. Receipt 105 has no known payment form and 103 no
    // movement, so neither counts.
    EXPECT_EQ(t.soloKalmeo, 4);
}

TEST_F(LibroVentasCoreTest, AFolioTheAccountingSystemHoldsTwiceKeepsItsEarliestDocumentRunAfterRun)
{
    // Folio 120 filed twice, under two warehouses, on two dates and for two clients: the later one
    // under the first warehouse. Listed in list B with the earliest document's date and client.
    cn.execute(QStringLiteral("ALTER TABLE `%1`.iw_gsaen DROP PRIMARY KEY, ADD PRIMARY KEY (tipo, folio, codbode)")
                   .arg(baseCorporacion));
    // The later date goes in first and under the lower warehouse, so taking the first row stored
    // or the lowest warehouse would give the wrong date and client.
    contable(baseCorporacion, 120, "2026-03-20", "50", 1, "22222222-2");
    contable(baseCorporacion, 120, "2026-03-05", "60", 3, "11111111-1");
    QTemporaryDir dir;
    const auto r = ComparaBoletasSoftland({QDate(2026, 3, 1), QDate(2026, 3, 31)}, dir.filePath("b.xlsx"), *almacen,
                                          caja, {}, cn);
    ASSERT_EQ(r.soloSoftland, 1);
    // Date and client come from the document of the 5th, while the amount is the sum of both, 50 +
    // 60 = 110.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', fecha, codaux, montoexento) FROM temp_boletas_softland"),
              "2026-03-05 11111111-1 110");
    EXPECT_EQ(test::LeeHojaXlsx(r.ruta).at({2, 4}).valor, "11111111-1");
}

TEST_F(LibroVentasCoreTest, WithNothingMissingInTheAccountingSystemItsExtraDocumentsStartOnRowTwo)
{
    pago(boleta(100, "2026-03-03"), cuota(100, 100, 100), 100);
    contable(baseCorporacion, 100, "2026-03-03", "100");
    contable(baseCorporacion, 120, "2026-03-05", "50");
    contable(baseCorporacion, 121, "2026-03-06", "60");
    QTemporaryDir dir;
    QList<int> barra;
    const BarraLibroVentas b{[&barra](int maximo) { barra << -maximo; }, [&barra](int v) { barra << v; }};
    const auto r = ComparaBoletasSoftland({QDate(2026, 3, 1), QDate(2026, 3, 31)}, dir.filePath("b.xlsx"), *almacen,
                                          caja, b, cn);
    ASSERT_EQ(r.soloSoftland, 2);
    const auto hoja = test::LeeHojaXlsx(r.ruta);
    // The first list is empty and must leave no gap: number and sheet row both start at 2,
    // directly under the header.
    EXPECT_EQ(hoja.at({2, 1}).valor, "2");
    EXPECT_EQ(hoja.at({2, 2}).valor, "120");
    EXPECT_EQ(hoja.at({3, 1}).valor, "3");
    EXPECT_EQ(hoja.at({3, 2}).valor, "121");
    EXPECT_EQ(hoja.at({3, 3}).formato, "dd/mm/yyyy");
    // The bar is set for list B and not moved by its rows.
    EXPECT_EQ(barra, QList<int>{-3});
    // No difference at all: no workbook.
    cn.execute(QStringLiteral("DELETE FROM `%1`.iw_gsaen WHERE folio <> 100").arg(baseCorporacion));
    EXPECT_TRUE(ComparaBoletasSoftland({QDate(2026, 3, 1), QDate(2026, 3, 31)}, dir.filePath("n.xlsx"), *almacen, caja,
                                       {}, cn)
                    .ruta.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("n.xlsx")));
}

TEST_F(LibroVentasCoreTest, TheComparisonStopsNamingWhatIsWrong)
{
    QTemporaryDir dir;
    const RangoLibroVentas marzo{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    // Returns the text of whatever stopped the comparison, or an empty string if it ran, so that
    // the cases below can look for the name of the culprit. ErrorFinanzas has a clause of its own
    // because its text comes from descripcion().
    const auto falla = [&]() -> QString {
        try {
            ComparaBoletasSoftland(marzo, dir.filePath("x.xlsx"), *almacen, caja, {}, cn);
        } catch (const ErrorFinanzas& e) {
            return e.descripcion();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // An exempt net the accounting system leaves empty is no amount (text that is no number is
    // refused the same way; the stand-in's column cannot hold one).
    contable(baseCorporacion, 100, "2026-03-03", "12");
    // The document is stored with an amount and then emptied. A missing amount must stop the run
    // and name its folio; read as 0 it would pass for a real figure.
    cn.execute(QStringLiteral("UPDATE `%1`.iw_gsaen SET netoexento = NULL").arg(baseCorporacion));
    EXPECT_TRUE(falla().contains("documento 100")) << falla().toStdString();
    cn.execute("UPDATE cfg SET valor = 'dos' WHERE param = 'Bodega_BCI'");
    // The empty amount is still there, yet the message names the warehouse: settings are checked
    // before the documents are read.
    EXPECT_TRUE(falla().contains("Bodega_BCI"));
    // Put right again before the next setting is removed, so that the following refusal can come
    // only from Bodega_ZUR.
    cn.execute("UPDATE cfg SET valor = '2' WHERE param = 'Bodega_BCI'");
    cn.execute("DELETE FROM cfg WHERE param = 'Bodega_ZUR'");
    EXPECT_TRUE(falla().contains("Bodega_ZUR"));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.xlsx")));
    // A warehouse number of any size.
    cn.execute("UPDATE cfg SET valor = '3000000000' WHERE param = 'Bodega_BCI'");
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('Bodega_ZUR', '3', '', '')");
    // 3000000000 does not fit in a signed 32-bit integer. The document is found only if the
    // setting is neither cut nor refused on its way into the query.
    cn.execute(QStringLiteral("UPDATE `%1`.iw_gsaen SET netoexento = 5, codbode = '3000000000'").arg(baseCorporacion));
    EXPECT_EQ(ComparaBoletasSoftland(marzo, dir.filePath("y.xlsx"), *almacen, caja, {}, cn).soloSoftland, 1);
}

TEST_F(LibroVentasCoreTest, TwoConnectionsBuildTheirOwnBooks)
{
    pago(boleta(100, "2026-03-03"), cuota(10, 10, 10), 10);
    pago(boleta(101, "2026-04-03"), cuota(10, 10, 10), 10);
    // A second connection to the same database: the receipts are common to both, the work tables
    // are not.
    const auto otra = cn.another();
    LibroVentas({QDate(2026, 3, 1), QDate(2026, 3, 31)}, cn);
    LibroVentas({QDate(2026, 4, 1), QDate(2026, 4, 30)}, *otra);
    // Read after both books are built. With a shared table the April run would have replaced the
    // March lines, and this would say 101.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(minimo) FROM temp_caja_reporte"), "100");
    EXPECT_EQ(otra->scalar("SELECT GROUP_CONCAT(minimo) FROM temp_caja_reporte").toString(), "101");
}

TEST_F(LibroVentasDemoTest, OnTheDemoCampusAugustHasBothChecksAndItsBook)
{
    db.loadDemoData();
    const QString base = db.name() + QStringLiteral("_lv");
    cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
    // The table's definition goes first, since the two demo files after it fill that table.
    for (const char* archivo : {"/db/contabilidad/softland_iw_gsaen.sql", "/db/contabilidad/demo/iw_gsaen.sql",
                                "/db/contabilidad/demo/libro_ventas.sql"})
        test::CargaSustitutoContable(cn, base, QString::fromLatin1(archivo));
    AjustesCaja caja;
    caja.basesContables = {base};
    caja.sustitutoMariaDB = true;
    // Both company settings point to the same database, so the result does not depend on the
    // campus code in the demo.
    caja.baseContableTolvena = base;
    caja.baseContableCorporacion = base;
    const auto almacen = AlmacenSustituto(cn);
    QTemporaryDir dir;
    const RangoLibroVentas agosto{QDate(2026, 8, 1), QDate(2026, 8, 31)};

    const auto cheques = ListaChequesNoVinculados(agosto, dir.filePath("c.xlsx"), {}, cn);
    ASSERT_EQ(cheques.filas, 1);
    EXPECT_EQ(test::LeeHojaXlsx(cheques.ruta).at({2, 5}).valor, "603");
    const auto compara = ComparaBoletasSoftland(agosto, dir.filePath("k.xlsx"), *almacen, caja, {}, cn);
    EXPECT_EQ(compara.soloKalmeo, 1);
    EXPECT_EQ(compara.soloSoftland, 1);
    EXPECT_EQ(compara.montoDistinto, 1);
    const auto hoja = test::LeeHojaXlsx(compara.ruta);
    EXPECT_EQ(hoja.at({2, 2}).valor, "605");
    EXPECT_EQ(hoja.at({3, 2}).valor, "699");
    EXPECT_EQ(hoja.at({4, 6}).valor, "No coincide monto Kalmeo con Softland,Kalmeo: 45000 Softland: 40000");

    const auto libro = LibroVentas(agosto, cn);
    EXPECT_TRUE(libro.foliosFueraDeCajas.isEmpty());
    EXPECT_EQ(libro.menorNtcr, 501);
    EXPECT_EQ(libro.mayorNtcr, 502);
    EXPECT_EQ(libro.montoNtcr.valor(), 20000);
    // The amount of the month written as its seven parts, 1040500 in all, so a change in the demo
    // data can be traced to one of them.
    EXPECT_EQ(numero("SELECT SUM(monto) FROM temp_caja_reporte"), 185000 + 148000 + 185000 + 45000 + 185000 + 200000 + 92500);
    EXPECT_EQ(numero("SELECT SUM(bne) FROM temp_caja_reporte"), 1);
    // Created inside this test, so it is dropped here too.
    cn.execute(QStringLiteral("DROP DATABASE `%1`").arg(base));
}

TEST(ParteEnteraNetoExento, ReadsTheWholePartExactly)
{
    const struct {
        const char* texto;
        // Decimals are cut towards zero, so -12.5 gives -12 and ".5" gives 0. A decimal comma, an
        // exponent, a second point, a lone minus sign and empty text are no number, and they
        // return no value instead of the part that could be read.
        std::optional<qint64> esperado;
    } casos[] = {{"1500.0000", 1500}, {"-12.5", -12}, {"25000.9999", 25000}, {"0", 0}, {".5", 0},
                 {"9000000000000.0000", 9000000000000LL}, {"12,5", std::nullopt}, {"1E3", std::nullopt},
                 {"", std::nullopt}, {"abc", std::nullopt}, {"1.2.3", std::nullopt}, {"-", std::nullopt}};
    for (const auto& c : casos) {
        // The field is built from a pointer and a length, so the bytes are held in a variable that
        // lives until the call has ended.
        const QByteArray b(c.texto);
        EXPECT_EQ(ParteEnteraNetoExento(platform::Field(b.constData(), int(b.size()))), c.esperado) << c.texto;
    }
    // A field without a value, as an empty database column gives, is kept apart from "0": it
    // returns no value, which is what lets the comparison refuse such a document.
    EXPECT_EQ(ParteEnteraNetoExento(platform::Field()), std::nullopt);
}

}  // namespace
