#include "finance/cashdesk/montos_caja.h"

#include "common/fechas.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

// A fee detail of `concepto` due on `mes` (1 to 12, day 5 of 2025): gross `cuota`, exempt `exen`,
// credited `abono`, so "A Pagar" is cuota - exen - abono.
FilaDetalleCaja detalleMontos(Folio folio, const QString& concepto, int mes, qint64 cuota, qint64 exen = 0,
                              qint64 abono = 0, const QString& estado = QStringLiteral("impg"))
{
    FilaDetalleCaja f;
    f.folio = folio;
    f.concepto = concepto;
    f.mes = mes;
    f.nombreMes = common::NombreMes(mes);
    f.agno = 2025;
    f.vencimiento = QDate(2025, mes, 5);
    f.cuota = Pesos(cuota);
    f.totalExen = Pesos(exen);
    f.abonado = Pesos(abono);
    f.aPagar = Pesos(cuota - exen - abono);
    f.estado = estado;
    return f;
}

QString folios(const std::vector<FilaDetalleCaja>& filas)
{
    QStringList r;
    for (const auto& f : filas)
        r << QString::number(f.folio);
    return r.join(' ');
}

QString marcas(const SeleccionCaja& s)
{
    QString r;
    for (size_t i = 0; i < s.seleccionado.size(); ++i)
        r += s.seleccionado[i] ? QLatin1Char('x') : s.seleccionable[i] ? QLatin1Char('.') : QLatin1Char('-');
    return r;
}

// The selection of the first `marcadas` rows, as a click on the last of them makes it.
SeleccionCaja hasta(const std::vector<FilaDetalleCaja>& filas, int marcadas)
{
    SeleccionCaja s = SeleccionCaja::De(filas);
    if (marcadas > 0)
        MarcaDetalles(s, marcadas - 1);
    return s;
}

}  // namespace

// Given in due-date order, each detail gets its position plus 4, the enrolment fee 3 less; the grid
// shows them by that number, equal numbers in due-date order.
TEST(MontosCaja, OrdenDeLosDetallesAdelantaLaMatricula)
{
    struct Caso {
        const char* que;
        std::vector<const char*> conceptos;  // folios 1, 2, ... in due-date order
        std::vector<int> numeros;
        const char* orden;
    } casos[] = {
        {"incorporación, marzo, abril, matrícula", {"inco", "esco", "esco", "ct00"}, {5, 6, 7, 5}, "1 4 2 3"},
        {"matrícula segunda", {"esco", "ct00", "esco"}, {5, 3, 7}, "2 1 3"},
        {"matrícula primera", {"ct00", "esco"}, {2, 6}, "1 2"},
        {"empate más abajo: la de vencimiento anterior primero", {"esco", "esco", "esco", "esco", "ct00", "esco"},
         {5, 6, 7, 8, 6, 10}, "1 2 5 3 4 6"},
        {"sin matrícula", {"esco", "aca0", "gco0"}, {5, 6, 7}, "1 2 3"},
        {"sin detalles", {}, {}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<FilaDetalleCaja> filas;
        for (size_t i = 0; i < c.conceptos.size(); ++i)
            filas.push_back(detalleMontos(static_cast<Folio>(i + 1), QString::fromLatin1(c.conceptos[i]),
                                          static_cast<int>(i) + 1, 10000));
        EXPECT_EQ(NumerosOrdenTol(filas), c.numeros);
        OrdenaDetallesTol(filas);
        EXPECT_EQ(folios(filas), QString::fromLatin1(c.orden));
    }
}

TEST(MontosCaja, TextosDeTotalesYValoresOcultos)
{
    struct Caso {
        qint64 valor;
        const char* total;
        const char* oculto;
    } casos[] = {{0, " 0", "0"}, {1500, " 1500", "1500"}, {-200, "-200", "-200"}};
    for (const auto& c : casos) {
        EXPECT_EQ(TextoTotalCaja(Pesos(c.valor)), QString::fromLatin1(c.total));
        EXPECT_EQ(TextoOculto(Pesos(c.valor)), QString::fromLatin1(c.oculto));
    }
}

// The hidden values of the QRA001 window, for the rows selected from the top.
TEST(MontosCaja, ValoresOcultosDeLaSeleccion)
{
    FilaDetalleCaja futbol = detalleMontos(7, "aca0", 6, 15000, 0, 5000);
    futbol.textoTaller = "ACADEMIA - FUTBOL";
    FilaDetalleCaja coro = detalleMontos(8, "aca1", 6, 12000);
    coro.textoTaller = "SELECCION - CORO";
    const std::vector<FilaDetalleCaja> filas{
        detalleMontos(1, "inco", 1, 50000, 10000, 0),   // A Pagar 40000
        detalleMontos(2, "ct00", 2, 90000, 20000, 30000),  // Cuota 90000, A Pagar 40000
        detalleMontos(3, "inco", 2, 30000, 0, 5000),    // A Pagar 25000
        detalleMontos(4, "esco", 3, 100000, 10000, 0),
        detalleMontos(5, "esco", 4, 100000, 0, 40000),
        detalleMontos(6, "gco0", 5, 8000, 0, 3000),     // A Pagar 5000
        futbol,
        coro,
        detalleMontos(9, "gco1", 7, 6000),
    };
    // incor|matric|c_co|t_cu|taller|nombre_taller|txt_gastos_cobranza, as the hidden boxes write them.
    const auto textos = [&](int marcadas) {
        const MontosOcultosTol m = CalculaMontosTol(filas, hasta(filas, marcadas));
        return QStringList{TextoOculto(m.incor), TextoOculto(m.matric), TextoOculto(m.cCo), TextoOculto(m.tCu),
                           TextoOculto(m.taller), m.nombreTaller, TextoOculto(m.gastosCobranza)}
            .join('|');
    };
    struct Caso {
        const char* que;
        int marcadas;
        const char* ocultos;
    } casos[] = {
        {"nada marcado", 0, "0|0|0|0|0||0"},
        {"una incorporación", 1, "40000|0|0|0|0||0"},
        {"la matrícula por su cuota", 2, "40000|90000|0|0|0||0"},
        {"dos incorporaciones: la de más abajo", 3, "25000|90000|0|0|0||0"},
        {"colegiaturas: su cuota y cuántas", 5, "25000|90000|200000|2|0||0"},
        {"gastos de cobranza por lo que falta pagar", 6, "25000|90000|200000|2|0||5000"},
        {"academias: suma de cuotas y el texto de la última", 8, "25000|90000|200000|2|27000|SELECCION - CORO|5000"},
        {"el último gasto de cobranza", 9, "25000|90000|200000|2|27000|SELECCION - CORO|6000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(textos(c.marcadas), QString::fromUtf8(c.ocultos)) << c.que;
    // Nothing marked: the totals read " 0".
    const TotalesCaja t = CalculaTotales(filas, hasta(filas, 0));
    for (Pesos p : {t.aPagar, t.exencion, t.cuotas, t.abonos, t.becas, t.otras})
        EXPECT_EQ(TextoTotalCaja(p), " 0");
}

// The QRK001 window's five boxes.
TEST(MontosCaja, CajasOcultasQuenal)
{
    const std::vector<FilaDetalleCaja> filas{
        detalleMontos(1, "inco", 2, 50000, 0, 10000),    // A Pagar 40000
        detalleMontos(2, "esco", 3, 100000, 20000, 0),   // A Pagar 80000
        detalleMontos(3, "esco", 4, 100000, 0, 30000),   // A Pagar 70000
        detalleMontos(4, "ct00", 4, 90000, 10000, 0),
        detalleMontos(5, "aca0", 6, 15000),
    };
    // incor|matric|escol|c_co|t_cu
    const auto textos = [&](int marcadas) {
        const MontosQuenal m = CalculaMontosQuenal(filas, hasta(filas, marcadas));
        return QStringList{TextoOculto(m.incor), TextoOculto(m.matric), TextoOculto(m.escol), TextoOculto(m.cCo),
                           TextoOculto(m.tCu)}
            .join('|');
    };
    EXPECT_EQ(textos(0), "0|0|0|0|0");
    EXPECT_EQ(textos(3), "40000|0|150000|200000|2");        // incorporation, March and April: no enrolment fee
    EXPECT_EQ(textos(5), "40000|90000|150000|200000|2");    // the enrolment fee by its gross; the academy counts nowhere
}

// Annulled, withdrawn and renegotiated details, and rows with nothing left to pay, are never
// marked and the cascade passes over them; a protested fee still owed is charged like any other.
TEST(MontosCaja, CascadaPasaSobreLoQueNoSeCobra)
{
    struct Caso {
        const char* estado;
        qint64 cuota, abono;
        bool seleccionable;
    } casos[] = {
        {"impg", 30000, 0, true},      {"abon", 30000, 10000, true}, {"prot", 30000, 0, true},
        {"prot", 30000, 30000, false},  // a protested fee paid since
        {"impg", 0, 1000, false},       // net 0 with a credit: the credit would be reversed
        {"impg", 0, 0, false},          {"nula", 30000, 0, false},    {"reti", 30000, 0, false},
        {"rpto", 30000, 0, false},      {"clda", 30000, 30000, false}, {"cred", 30000, 40000, false},
    };
    for (const auto& c : casos) {
        const FilaDetalleCaja f = detalleMontos(1, "esco", 3, c.cuota, 0, c.abono, QString::fromLatin1(c.estado));
        EXPECT_EQ(DetalleSeleccionable(f), c.seleccionable) << c.estado << " " << c.cuota << "/" << c.abono;
        EXPECT_EQ(SeleccionCaja::De({f}).seleccionable, std::vector<bool>{c.seleccionable}) << c.estado;
    }

    const std::vector<FilaDetalleCaja> filas{
        detalleMontos(1, "esco", 3, 30000),
        detalleMontos(2, "esco", 4, 30000, 0, 0, "nula"),
        detalleMontos(3, "esco", 5, 30000, 0, 0, "prot"),
        detalleMontos(4, "esco", 6, 30000, 0, 30000, "prot"),  // paid
        detalleMontos(5, "esco", 7, 0, 0, 1000),                // net 0 with a credit
        detalleMontos(6, "esco", 8, 30000),
    };
    SeleccionCaja s = SeleccionCaja::De(filas);
    EXPECT_EQ(marcas(s), ".-.--.");
    MarcaDetalles(s, 5);  // August: everything chargeable above it
    EXPECT_EQ(marcas(s), "x-x--x");
    EXPECT_EQ(CalculaTotales(filas, s).aPagar, Pesos(90000));
    MarcaDetalles(s, 2);  // May again: May and August go, March stays
    EXPECT_EQ(marcas(s), "x-.--.");
    MarcaDetalles(s, 4);  // the net-0 row itself stays unmarked; May above it is marked
    EXPECT_EQ(marcas(s), "x-x--.");
    MarcaDetalles(s, 1);  // the annulled April, never marked, marks the rows above it: March already is
    EXPECT_EQ(marcas(s), "x-x--.");
    MarcaDetalles(s, 0);  // unmarking March unmarks everything below it
    EXPECT_EQ(marcas(s), ".-.--.");
}
