#include "finance/collection/cuenta_corriente.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

MovimientoCuenta mov(qint64 folioMens, const QDate& venc, qint64 montoMens, const QString& colegio, qint64 pago,
                     const QString& estado = QStringLiteral("apro"))
{
    MovimientoCuenta m;
    m.folioMens = folioMens;
    m.mes = venc.month();
    m.vencimiento = venc;
    m.montoMens = Pesos(montoMens);
    m.colegio = colegio;
    m.montoPago = Pesos(pago);
    m.fechaPago = venc.addDays(-1);
    m.estadoPago = estado;
    m.descEstadoPago = estado == QLatin1String("apro") ? QStringLiteral("Aprobado") : QStringLiteral("Nulo");
    m.formaPago = QStringLiteral("Caja Efectivo");
    m.folioBoleta = QStringLiteral("700");
    return m;
}

// Cuota, Valor Cuota, Estado, Monto Pago, Saldo Cuota and the colour of each row.
struct FilaEsperada {
    QString cuota, valor, estado, monto, saldo;
    ColorMovimiento color;
};

void compara(const ListadoMovimientos& l, const std::vector<FilaEsperada>& esperadas)
{
    ASSERT_EQ(l.filas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QStringList& c = l.filas[i].celdas;
        ASSERT_EQ(c.size(), 11);
        EXPECT_EQ(c[0], QString::number(i + 1));
        EXPECT_EQ(c[1], esperadas[i].cuota);
        EXPECT_EQ(c[4], esperadas[i].valor);
        EXPECT_EQ(c[5], esperadas[i].estado);
        EXPECT_EQ(c[6], esperadas[i].monto);
        EXPECT_EQ(c[10], esperadas[i].saldo);
        EXPECT_EQ(l.filas[i].color, esperadas[i].color);
    }
}

constexpr auto N = ColorMovimiento::Ninguno;
constexpr auto V = ColorMovimiento::Verde;
constexpr auto R = ColorMovimiento::Rojo;
constexpr auto M = ColorMovimiento::Magenta;

// One small family: two payments in March (the second starts from the first's balance), an exact
// April and an excess May, an annulled June payment with its reversal and the payment after it,
// January and February month rows both due in one month (each its own balance, each counted once),
// and two campuses whose July payments interleave.
TEST(ListadoMovimientos, CadaMensualidadLlevaSuSaldo)
{
    const QDate mar(2025, 3, 5), abr(2025, 4, 5), may(2025, 5, 5), jun(2025, 6, 5), ene(2025, 1, 10), jul(2025, 7, 5);
    const std::vector<MovimientoCuenta> movs{
        mov(1, ene, 50000, "QRB001", 50000),  // incorporation fee, due January
        mov(2, ene, 80000, "QRB001", 30000),  // enrolment fee due the same month
        mov(2, ene, 80000, "QRB001", 50000),
        mov(3, mar, 100000, "QRB001", 40000),
        mov(3, mar, 100000, "QRB001", 60000),
        mov(4, abr, 100000, "QRB001", 100000),
        mov(5, may, 100000, "QRB001", 120000),
        mov(6, jun, 100000, "QRB001", 70000, "NuLa"),
        mov(6, jun, 100000, "QRB001", 90000),
        mov(7, jul, 100000, "QRB001", 10000),
        mov(8, jul, 60000, "QRB001A", 20000),
        mov(7, jul, 100000, "QRB001", 15000),
    };
    const ListadoMovimientos l = ArmaListadoMovimientos(movs);
    compara(l, {
                   {"-1", "50000", "Aprobado", "50000", "0", V},
                   {"-1", "80000", "Aprobado", "30000", "50000", N},
                   {"-1", "50000", "Aprobado", "50000", "0", V},
                   {"1", "100000", "Aprobado", "40000", "60000", N},
                   {"1", "60000", "Aprobado", "60000", "0", V},
                   {"2", "100000", "Aprobado", "100000", "0", V},
                   {"3", "100000", "Aprobado", "120000", "-20000", R},
                   {"4", "100000", "Aprobado", "70000", "30000", N},
                   {"4", "30000", "Nulo", "-70000", "100000", M},
                   {"4", "100000", "Aprobado", "90000", "10000", N},
                   {"5", "100000", "Aprobado", "10000", "90000", N},
                   {"5", "60000", "Aprobado", "20000", "40000", N},
                   {"5", "90000", "Aprobado", "15000", "75000", N},
               });
    EXPECT_EQ(l.filas[0].celdas[2], "Enero");
    EXPECT_EQ(l.filas[3].celdas[2], "Marzo");
    EXPECT_EQ(l.filas[3].celdas[3], "05/03/2025");
    EXPECT_EQ(l.filas[3].celdas[7], "04/03/2025");
    EXPECT_EQ(l.filas[3].celdas[8], "Caja Efectivo");
    // Each month row once: 50,000 + 80,000 + five of 100,000 + 60,000.
    EXPECT_EQ(l.totalCuotas, Pesos(690000));
    // The annulled 70,000 is not a payment.
    EXPECT_EQ(l.totalPagos, Pesos(50000 + 30000 + 50000 + 40000 + 60000 + 100000 + 120000 + 90000 + 10000 + 20000 + 15000));
    EXPECT_EQ(l.totalSaldos(), l.totalCuotas - l.totalPagos);

    const ListadoMovimientos vacio = ArmaListadoMovimientos({});
    EXPECT_TRUE(vacio.filas.empty());
    EXPECT_EQ(vacio.totalSaldos(), Pesos());
}

// What took part of a payment back is a row of its own: a credit note's line, a cheque protested
// from the list; a payment annulled or protested whole gives back what it still held. Every
// "Saldo Cuota" is what the month row then owes, and "Total Pagos" what it holds.
TEST(ListadoMovimientos, LoDevueltoEsUnaFilaYElSaldoElDelLibro)
{
    const QDate abr(2026, 4, 5), may(2026, 5, 5), ago(2026, 8, 5), sep(2026, 9, 5);
    MovimientoCuenta nota = mov(4, abr, 100000, "QRB001", 100000);
    nota.devoluciones.push_back({"Nota de Crédito", "Nota de Crédito nº 812", QDate(2026, 4, 20), Pesos(40000)});
    MovimientoCuenta anulada = mov(5, may, 100000, "QRB001", 100000, "nula");
    anulada.devoluciones.push_back({"Nota de Crédito", "Nota de Crédito", QDate(), Pesos(30000)});
    MovimientoCuenta protestada = mov(8, ago, 100000, "QRB001", 100000, "prto");
    protestada.descEstadoPago = "Protestado";
    protestada.devoluciones.push_back({"Protestado", "Cheque A 101", QDate(), Pesos(100000)});
    MovimientoCuenta mitad = mov(9, sep, 100000, "QRB001", 100000);
    mitad.devoluciones.push_back({"Protestado", "Cheque A 102", QDate(), Pesos(50000)});
    const ListadoMovimientos l = ArmaListadoMovimientos({nota, anulada, protestada, mitad});
    compara(l, {
                   {"2", "100000", "Aprobado", "100000", "0", V},
                   {"2", "0", "Nota de Crédito", "-40000", "40000", M},
                   {"3", "100000", "Aprobado", "100000", "0", V},
                   {"3", "0", "Nota de Crédito", "-30000", "30000", M},
                   {"3", "30000", "Nulo", "-70000", "100000", M},
                   {"6", "100000", "Aprobado", "100000", "0", V},
                   {"6", "0", "Protestado", "-100000", "100000", M},
                   {"7", "100000", "Aprobado", "100000", "0", V},
                   {"7", "0", "Protestado", "-50000", "50000", M},
               });
    EXPECT_EQ(l.filas[1].celdas[7], "20/04/2026") << "the note's date";
    EXPECT_EQ(l.filas[1].celdas[8], "Nota de Crédito nº 812");
    EXPECT_EQ(l.filas[1].celdas[9], "700") << "the receipt it gave back part of";
    EXPECT_EQ(l.filas[6].celdas[7], l.filas[5].celdas[7]) << "a protest: the payment's date";
    EXPECT_EQ(l.filas[6].celdas[8], "Cheque A 101");
    EXPECT_EQ(l.filas[6].folioMens, 8);
    EXPECT_EQ(l.totalCuotas, Pesos(400000));
    EXPECT_EQ(l.totalPagos, Pesos(60000 + 50000));
    EXPECT_EQ(l.totalSaldos(), Pesos(40000 + 100000 + 100000 + 50000));
}

TEST(CuentaCorriente, TextosDeCursoFormaPagoYDeuda)
{
    EXPECT_EQ(TextoCursoCartola("310", 2, "A"), "2º A Medio");
    EXPECT_EQ(TextoCursoCartola("110", 8, "B"), "8º B Básico");
    EXPECT_EQ(TextoCursoCartola("010", 2, "A"), "2º A Kinder");
    EXPECT_EQ(TextoCursoCartola("996", 1, "C"), "1º C PreKinder");
    EXPECT_EQ(TextoCursoCartola("999", 1, ""), "1º  PreKinder");

    // The first flag set wins, in the order coupon book, cheque, automatic debit, cash, scholarship.
    struct Caso {
        MarcasFormaPago marcas;
        const char* texto;
    };
    for (const Caso& k : {Caso{{1, 1, 1, 1, 1}, "cuponera"}, Caso{{0, 1, 1, 0, 1}, "cheque"}, Caso{{0, 0, 1, 1, 0}, "p.a.c."},
                          Caso{{0, 0, 0, 1, 1}, "contado"}, Caso{{0, 0, 0, 0, 1}, "beca"},
                          Caso{{0, 0, 0, 0, 0}, "sin información"}, Caso{{2, 0, 0, 0, 0}, "sin información"}}) {
        SCOPED_TRACE(k.texto);
        EXPECT_EQ(TextoFormaPago(k.marcas), QString::fromUtf8(k.texto));
    }

    EXPECT_EQ(CuotaDeuda(3), "01");
    EXPECT_EQ(CuotaDeuda(12), "10");
    EXPECT_EQ(CuotaDeuda(2), "00");
    EXPECT_EQ(CuotaDeuda(1), "-01");
    EXPECT_EQ(FechaPagoDeuda(QDate()), "");
    EXPECT_EQ(FechaPagoDeuda(QDate(2025, 3, 9)), "09/03/2025");
    EXPECT_EQ(FechaConsultaDeuda(QDate(2026, 12, 21)), "lunes, 21 diciembre 2026");
    EXPECT_EQ(MensajeSinMensualidades(2025), "El apoderado no tiene mensualidades creadas para el periodo 2025.");

    for (const auto& [texto, agno] : std::vector<std::pair<QString, std::optional<int>>>{
             {"2025", 2025}, {" 2024 ", 2024}, {"", std::nullopt}, {"202", std::nullopt}, {"20255", std::nullopt},
             {"2025a", std::nullopt}, {"2O25", std::nullopt}, {"-202", std::nullopt}}) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(LeeAgnoCartola(texto), agno);
    }
}

}  // namespace

#include "common/reloj.h"
#include "data/bitacoras.h"
#include "finance/cashdesk/anulacion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/devoluciones.h"
#include "finance/cheques/protesta_listado.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/recalcula_cuota.h"
#include "platform/values.h"

#include <map>

namespace {

using finance::Folio;

// One family's year with every kind of document on A2's fees, each made by its own operation: March
// paid, April paid and 40,000 given back on a credit note, May paid and refunded, June paid and
// annulled, July covered whole by its scholarship with its receipt of 0, August paid by a cheque
// protested from the list, September paid in part.
class CuentaCorrienteLibroTest : public test::PlanFamiliaTest {
protected:
    void SetUp() override
    {
        PlanFamiliaTest::SetUp();
        ASSERT_TRUE(finance::RecalculaCuota_Apo("G1", 2026, cn).valor);
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) SELECT ci_alu, "
                   "anno_mat, cod_ens, num_gra, 'A', 'SI', '1111-11-11' FROM matriculas WHERE anno_mat = 2026");
        cn.execute("INSERT IGNORE INTO fnza_glosa_devo (cod_glosa, descripcion, valido) VALUES (1, 'DEVOLUCION', 'SI')");
        paga(500, 3, neto(3));
        const finance::BoletaRegistrada abril = paga(501, 4, neto(4));
        ASSERT_TRUE(finance::CreaNTCR(abril.folioBlta, abril.movimientos.at(0), Pesos(40000), "G1", 1, cn).valor);
        const finance::BoletaRegistrada mayo = paga(502, 5, neto(5));
        ASSERT_TRUE(finance::Devolver({mayo.folioBlta, campus, 1, kDia}, cn).hecha);
        paga(503, 6, neto(6));
        ASSERT_TRUE(finance::AnulaFolio({503, campus, "dete", kDia, "SI"}, cn).escrito);
        finance::MontosDetalle beca;
        beca.total = Pesos(neto(7));
        beca.exencionBeca = beca.total;
        ASSERT_TRUE(finance::fijar_montos_detalle(cn, cuota(7), beca).valor);
        paga(504, 7, 0);
        const finance::BoletaRegistrada agosto = paga(505, 8, neto(8));
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, monto_chq, run_titular, cta_cte, "
                   "chq_serie, chq_numero, chq_fecha) VALUES ('G1', 2026, 'cart', ?, 'G1', '1', 'A', '101', '2026-08-05')",
                   {neto(8)});
        const qint64 cheque = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (?, ?, 'G1', 'A2', ?)",
                   {cheque, agosto.movimientos.at(0), neto(8)});
        ASSERT_TRUE(finance::ProtestaChequeListado(cheque, cn).protestado);
        paga(506, 9, neto(9) / 2);
    }
    Folio cuota(int mes, const QString& ci = "A2")
    {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ? AND agno = 2026",
                      {ci, mes});
    }
    qint64 neto(int mes) { return numero("SELECT monto_tot_cuota FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {cuota(mes)}); }
    finance::BoletaRegistrada paga(qint64 folio, int mes, qint64 monto)
    {
        platform::Transaction tx(cn);
        auto b = finance::crear_boleta(folio, campus, "G1", "A2", kDia, kDia, Pesos(monto), "caja", "ctdo",
                                       {{cuota(mes), Pesos(monto)}}, {}, {}, cn);
        data::BitacoraFinanzas("A2", "G1", "Crear Boleta", "boleta", folio, folio, cn);
        tx.commit();
        return b;
    }
    // What the ledger says each month row of the family's year (of one student) still owes and
    // holds, by its due date as the listing shows it (one campus: one month row a date).
    std::map<QString, std::pair<qint64, qint64>> libro(const QString& ci = {})
    {
        std::map<QString, std::pair<qint64, qint64>> r;
        const platform::RecordSet rs = cn.query(
            "SELECT m.fech_venc, SUM(IF(d.estado_dtll IN ('nula', 'reti', 'rpto'), 0, d.monto_tot_cuota) - d.monto_abono), "
            "SUM(d.monto_abono) FROM fnza_detalle_mensualidad d "
            "JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens WHERE m.run_apo = 'G1' AND m.agno = 2026 "
            "AND (? = '' OR d.run_alu = ?) GROUP BY m.folio_mens, m.fech_venc",
            {ci, ci});
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r[platform::dateToText(rs.at(i, 0).toDate())] = {rs.at(i, 1).toLongLong(), rs.at(i, 2).toLongLong()};
        return r;
    }
    // Each month row's last "Saldo Cuota" and the two totals are the ledger's.
    void comoElLibro(const ListadoMovimientos& l, const QString& ci = {})
    {
        ASSERT_FALSE(l.filas.empty());
        const auto libroDe = libro(ci);
        std::map<QString, qint64> ultimo;
        for (const FilaCuentaCorriente& f : l.filas)
            ultimo[f.celdas[3]] = f.celdas[10].toLongLong();
        qint64 debe = 0, tiene = 0;
        for (const auto& [vence, saldo] : ultimo) {
            SCOPED_TRACE(vence.toStdString());
            ASSERT_TRUE(libroDe.count(vence));
            EXPECT_EQ(saldo, libroDe.at(vence).first);
            debe += libroDe.at(vence).first;
            tiene += libroDe.at(vence).second;
        }
        EXPECT_EQ(l.totalSaldos(), Pesos(debe));
        EXPECT_EQ(l.totalPagos, Pesos(tiene));
    }
    const QDate kDia{2026, 9, 20};
    common::RelojFijo reloj_{kDia};
};

TEST_F(CuentaCorrienteLibroTest, CadaSaldoDeLaCartolaEsElDelLibro)
{
    const CuentaApoderado c = LeeCuentaApoderado("G1", 2026, cn);
    ASSERT_EQ(c.alumnos.size(), 2u);
    const ListadoMovimientos l = ArmaListadoMovimientos(c.movimientos);
    ASSERT_EQ(l.filas.size(), 7u + 4u) << "seven payments; a note, a refund's and an annulment's reversals, a protest";
    comoElLibro(l);
    // One student's listing: his own details' worth and balance, not the family's month amounts
    // (A1's unpaid fees are in the family's).
    const ListadoMovimientos solo = ArmaListadoMovimientos(MovimientosCartola("G1", 2026, QStringLiteral("A2"), cn));
    comoElLibro(solo, QStringLiteral("A2"));
    ASSERT_EQ(solo.filas.size(), 11u);
    EXPECT_EQ(solo.filas[0].celdas[4], QString::number(neto(3)));
    // April: the note's row leaves 40,000 owed, in no paid colour; August: the protest takes its
    // payment back out of "Total Pagos"; July, covered whole, is paid.
    const auto filaDe = [&](const QString& mes, const QString& estado) -> const FilaCuentaCorriente* {
        for (const FilaCuentaCorriente& f : solo.filas)
            if (f.celdas[2] == mes && f.celdas[5] == estado)
                return &f;
        return nullptr;
    };
    const FilaCuentaCorriente* nota = filaDe("Abril", "Nota de Crédito");
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->celdas[6], "-40000");
    EXPECT_EQ(nota->celdas[10], "40000");
    EXPECT_EQ(nota->color, ColorMovimiento::Magenta);
    const FilaCuentaCorriente* protesto = filaDe("Agosto", "Protestado");
    ASSERT_NE(protesto, nullptr);
    EXPECT_EQ(protesto->celdas[6], QString::number(-neto(8)));
    EXPECT_EQ(protesto->celdas[10], QString::number(neto(8)));
    EXPECT_EQ(protesto->celdas[8], "Cheque A 101");
    const FilaCuentaCorriente* julio = filaDe("Julio", "Aprobado");
    ASSERT_NE(julio, nullptr);
    EXPECT_EQ(julio->celdas[4] + " " + julio->celdas[10], "0 0");
    EXPECT_EQ(julio->color, ColorMovimiento::Verde);
    // What the ledger holds of A2's year: March, April less its note, July's 0, half of September.
    EXPECT_EQ(solo.totalPagos, Pesos(neto(3) + neto(4) - 40000 + neto(9) / 2));
}

}  // namespace
