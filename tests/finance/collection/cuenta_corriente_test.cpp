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
