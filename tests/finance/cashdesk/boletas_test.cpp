#include "finance/cashdesk/boletas.h"

#include "data/bitacoras.h"
#include "finance/finanzas_fixture.h"
#include "finance/shared/bloqueo_libro.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"

#include <QThread>

#include <functional>
#include <optional>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

const QString kApoBoletas = QStringLiteral("12345678-5");
const QDate kDia(2024, 3, 8);

// A family's lines (detail 0: the first student's March, 1: the second student's March, 2: the first
// student's April; amount) and a change to the family's rows (its values given the guardian) that
// the ledger's credits and give-backs must respect alike.
struct CasoLibro {
    const char* nombre;
    std::vector<std::pair<int, qint64>> filas;
    const char* ajuste;
    platform::Params (*valores)(const QString& apo) = nullptr;
};
const std::vector<CasoLibro> kCasosLibro = {
    {"dos alumnos en un mes, uno a medias", {{0, 40000}, {1, 90000}}, ""},
    {"el mismo detalle dos veces", {{0, 50000}, {0, 40000}, {2, 10}}, ""},
    // Paid in full, its price lowered below the payment: a payment above it is refused; given back
    // from above it, the whole payment returns.
    {"un precio rebajado bajo lo pagado", {{0, 90000}},
     "UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
     "SET d.monto_tot_cuota = ? WHERE m.run_apo = ? AND d.mes = ?",
     [](const QString& apo) { return platform::Params{80000, apo, 3}; }},
    {"detalle retirado", {{0, 30000}, {1, 90000}},
     "UPDATE fnza_detalle_mensualidad SET estado_dtll = ? WHERE mes = ? AND folio_mens IN "
     "(SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = ?)",
     [](const QString& apo) { return platform::Params{QStringLiteral("reti"), 3, apo}; }},
    {"mes repactado con anexo", {{0, 90000}},
     "UPDATE fnza_mensualidad SET estado_mens = ?, colegio = ? WHERE run_apo = ?",
     [](const QString& apo) { return platform::Params{QStringLiteral("rpto"), QStringLiteral("QRA001NQX"), apo}; }},
    {"campus con anexo", {{0, 20000}, {2, 90000}},
     "UPDATE fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
     "SET m.colegio = ?, d.colegio = ? WHERE m.run_apo = ?",
     [](const QString& apo) { return platform::Params{QStringLiteral("QRA001NQX"), QStringLiteral("QRA001NQX"), apo}; }},
    {"detalle sin mes", {{0, 20000}},
     "UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
     "SET d.folio_mens = ? WHERE m.run_apo = ? AND d.mes = ?",
     [](const QString& apo) { return platform::Params{0, apo, 3}; }},
    {"mes que ya no existe", {{0, 20000}},
     "UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
     "SET d.folio_mens = ? WHERE m.run_apo = ? AND d.mes = ?",
     [](const QString& apo) { return platform::Params{99999999, apo, 3}; }},
};

class BoletasTest : public FinanzasTest {
protected:
    BoletaRegistrada boleta(qint64 folio, const std::vector<FilaBoleta>& filas, qint64 total,
                            const QString& colegio = "QRA001", const QString& tipo = "ctdo")
    {
        return crear_boleta(folio, colegio, kApoBoletas, "22222222-2", kDia, kDia, Pesos(total), "caja", tipo, filas, {}, {},
                            cn);
    }
    // "monto tipo" of the receipt's movements, in order.
    QStringList movimientos(Folio folioBlta)
    {
        QStringList r;
        const auto rs = cn.query("SELECT CONCAT_WS(?, m.monto_pago, m.tipo_pago, m.estado_pago) FROM fnza_dtll_mvto l "
                                 "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                                 "AND m.folio_dtll = l.folio_dtll WHERE l.folio_blta = ? ORDER BY m.folio_mvto",
                                 {QStringLiteral(" "), folioBlta});
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        return r;
    }
    // A guardian with two students: the first's March and April fees and the second's March, 90,000 each.
    struct Familia {
        QString apo;
        std::vector<Folio> d;
        QStringList alumnos;
    };
    Familia familia()
    {
        ++familias_;
        Familia fa;
        fa.apo = QString("3%1-5").arg(familias_, 7, 10, QLatin1Char('0'));
        const QString alu1 = QString("4%1-1").arg(familias_, 7, 10, QLatin1Char('0'));
        const QString alu2 = QString("5%1-1").arg(familias_, 7, 10, QLatin1Char('0'));
        fa.d = {detalle(alu1, fa.apo, "esco", 3, 90000), detalle(alu2, fa.apo, "esco", 3, 90000),
                detalle(alu1, fa.apo, "esco", 4, 90000)};
        fa.alumnos = {alu1, alu2};
        return fa;
    }
    // "estado abono pago colegio" of the family's details and month rows, in their order.
    QString foto(const Familia& fa)
    {
        return texto("SELECT CONCAT_WS(?, (SELECT GROUP_CONCAT(CONCAT_WS(?, estado_dtll, monto_abono, fech_pago, "
                     "colegio, folio_mens > ?) ORDER BY folio_dtll) FROM fnza_detalle_mensualidad WHERE folio_dtll IN "
                     "(?, ?, ?)), (SELECT GROUP_CONCAT(CONCAT_WS(?, estado_mens, abono_mens, fech_pago, colegio) "
                     "ORDER BY mes) FROM fnza_mensualidad WHERE run_apo = ?))",
                     {QStringLiteral(" | "), QStringLiteral(" "), 0, fa.d[0], fa.d[1], fa.d[2], QStringLiteral(" "), fa.apo});
    }
    // An error's text with the family's folios and students named by their place.
    static QString sinFolios(QString s, const Familia& fa)
    {
        for (size_t i = 0; i < fa.d.size(); ++i)
            for (const char* tras : {" ", ","})
                s.replace(QString::fromUtf8("nº%1%2").arg(fa.d[i]).arg(QLatin1String(tras)),
                          QString::fromUtf8("nº<d%1>%2").arg(i).arg(QLatin1String(tras)));
        for (qsizetype i = 0; i < fa.alumnos.size(); ++i)
            s.replace(fa.alumnos[i], QStringLiteral("<a%1>").arg(i));
        return s;
    }
    static QStringList textos(const Avisos& a)
    {
        QStringList r;
        for (const platform::MessageRequest& m : a.mensajes)
            r << m.text;
        return r + a.lineasLog;
    }
    // Lines paying in full a fee of 40,000 each, every one a new student's, over months 3 to 12.
    std::vector<FilaBoleta> cuotasNuevas(int lineas)
    {
        std::vector<FilaBoleta> filas;
        for (int i = 0; i < lineas; ++i)
            filas.push_back({detalle(QString("3%1-1").arg(++alumnos_, 7, 10, QLatin1Char('0')), kApoBoletas, "esco",
                                     3 + i % 10, 40000),
                             Pesos(40000)});
        return filas;
    }
    qint64 abono(Folio folioDtll)
    {
        return numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {folioDtll});
    }
    // Everything the receipt book and the ledger hold, to compare before and after a failure.
    QString foto()
    {
        return texto("SELECT CONCAT_WS(?, (SELECT COUNT(*) FROM fnza_boletas), "
                     "(SELECT COUNT(*) FROM fnza_movimientos_mensualidad), (SELECT COUNT(*) FROM fnza_dtll_mvto), "
                     "(SELECT GROUP_CONCAT(CONCAT(estado_dtll, monto_abono) ORDER BY folio_dtll) FROM fnza_detalle_mensualidad), "
                     "(SELECT GROUP_CONCAT(CONCAT(estado_mens, abono_mens) ORDER BY folio_mens) FROM fnza_mensualidad), "
                     "(SELECT GROUP_CONCAT(estado_blta ORDER BY folio_blta) FROM fnza_boletas), "
                     "(SELECT GROUP_CONCAT(estado_pago ORDER BY folio_mvto) FROM fnza_movimientos_mensualidad))",
                     {QStringLiteral("/")});
    }

private:
    int alumnos_ = 0;
    int familias_ = 0;
};

template <typename F>
ErrorFinanzas errorDe(F&& f)
{
    try {
        f();
    } catch (const ErrorFinanzas& e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return ErrorFinanzas(0, {});
}

TEST_F(BoletasTest, SinFilasNoSeEscribeNada)
{
    const ErrorFinanzas e = errorDe([&] { boleta(100, {}, 5000); });
    EXPECT_EQ(e.numero(), -2147220982);
    EXPECT_EQ(e.descripcion(), "La boleta no tiene detalle(s)");
    EXPECT_EQ(e.origen(), "Mod_funcionesFnzas.crear_boleta");
    EXPECT_EQ(filas("fnza_boletas"), 0);
}

TEST_F(BoletasTest, ElTotalSeRepartePorFilasOSeguLaFormaDePagoDeCadaFila)
{
    struct Caso {
        const char* nombre;
        qint64 total;
        std::vector<std::pair<int, qint64>> filas;  // detail index (0 or 1), amount
        std::vector<int> formas;
        const char* tipo1;
        const char* tipo2;
        QStringList esperado;
        std::pair<qint64, qint64> abonos;
    };
    const Caso casos[] = {
        {"el último toma el exceso", 100000, {{0, 60000}, {1, 30000}}, {1, 1}, "", "",
         {"60000 tran aprb", "40000 tran aprb"}, {60000, 40000}},
        {"el total se acaba", 50000, {{0, 60000}, {1, 30000}}, {1, 1}, "", "", {"50000 tran aprb", "0 tran aprb"},
         {50000, 0}},
        {"dos formas de pago", 999, {{0, 30000}, {0, 20000}, {1, 25000}}, {1, 2, 2}, "ctdo", "chqe",
         {"30000 ctdo aprb", "20000 chqe aprb", "25000 chqe aprb"}, {50000, 25000}},
        {"sólo la primera forma", 100000, {{0, 60000}, {1, 30000}}, {1, 2}, "chqe", "",
         {"60000 tran aprb", "40000 tran aprb"}, {60000, 40000}},
    };
    qint64 folio = 200;
    int alumno = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const Folio d[] = {detalle(QString("1000000%1-1").arg(++alumno), kApoBoletas, "esco", 3, 90000),
                           detalle(QString("1000000%1-1").arg(++alumno), kApoBoletas, "esco", 4, 90000)};
        std::vector<FilaBoleta> filasBoleta;
        for (size_t i = 0; i < k.filas.size(); ++i)
            filasBoleta.push_back({d[k.filas[i].first], Pesos(k.filas[i].second), k.formas[i]});
        const BoletaRegistrada r =
            crear_boleta(++folio, "QRA001NQX", kApoBoletas, "22222222-2", kDia, QDate(2024, 3, 1), Pesos(k.total), "icup",
                         "tran", filasBoleta, k.tipo1, k.tipo2, cn);
        EXPECT_EQ(movimientos(r.folioBlta), k.esperado);
        EXPECT_EQ(r.movimientos.size(), k.filas.size());
        EXPECT_EQ(abono(d[0]), k.abonos.first);
        EXPECT_EQ(abono(d[1]), k.abonos.second);
    }
    // The receipt keeps its own dates and the campus by six characters; every movement the receipt date.
    EXPECT_EQ(texto("SELECT CONCAT_WS(?, colegio, usuario_ingreso, fecha_blta, fecha_pago, monto_blta, estado_blta, "
                    "cod_anulacion_blta, tipo_doc, tipo_blta) FROM fnza_boletas WHERE folio_blta_fisico = ?",
                    {QStringLiteral("|"), 201}),
              "QRA001|Cajera Muñoz|2024-03-08|2024-03-01|100000|aprb|none|blta|3");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(?, fech_pago, proc_pago)) FROM fnza_movimientos_mensualidad",
                    {QStringLiteral(" ")}),
              "2024-03-08 icup");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT fech_pago) FROM fnza_detalle_mensualidad"), "2024-03-08");
    EXPECT_EQ(num_folio_blta(201, "QRA001", cn), num_folio_blta(201, "QRA001XYZ", cn));
}

// A fee's money has one owner: whichever writer pays it (a receipt, or abonar_detalle as the moves
// and give-backs call it), a payment takes a fee up to what it still owes as the lock reads it and
// not a peso more; the refusal names the fee and the receipt that paid it, and leaves nothing. A
// price lowered after the payment is no payment: it may leave the fee credited above its net, and
// the save names what is left in the family's favour.
TEST_F(BoletasTest, UnPagoNuncaAbonaUnaCuotaSobreLoQueAdeuda)
{
    struct Caso {
        const char* nombre;
        qint64 pagado;     // by receipt 900 before
        qint64 rebajada;   // its net lowered to this after that (0: not)
        qint64 pago;       // the payment's row
        qint64 boleta;     // the receipt's total (0: the row's)
        const char* queda; // the fee after it: "estado abono neto"
        const char* rechazo;  // nullptr: booked
    };
    const Caso casos[] = {
        {"lo adeudado justo", 0, 0, 100000, 0, "clda 100000 100000", nullptr},
        {"un peso de más", 0, 0, 100001, 0, "impg 0 100000",
         "vale $100000 y ya tiene abonados $0: un pago de $100001 la dejaría abonada sobre su valor. No se registró "
         "el pago."},
        {"el resto de una cuota abonada a medias", 40000, 0, 60000, 0, "clda 100000 100000", nullptr},
        {"un peso más que el resto", 40000, 0, 60001, 0, "abon 40000 100000",
         "vale $100000 y ya tiene abonados $40000, pagados con la boleta nº900: un pago de $60001 la dejaría abonada "
         "sobre su valor. No se registró el pago."},
        {"un pago de 0", 100000, 0, 0, 0, "clda 100000 100000", nullptr},
        {"una cuota rebajada tras pagarse", 100000, 80000, 1, 0, "cred 100000 80000",
         "vale $80000 y ya tiene abonados $100000, pagados con la boleta nº900: un pago de $1 la dejaría abonada "
         "sobre su valor. No se registró el pago."},
    };
    int alumno = 0;
    for (const Caso& k : casos) {
        for (const bool conBoleta : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(k.nombre, conBoleta ? "boleta" : "abonar_detalle").toStdString());
            const QString alu = QStringLiteral("6%1-1").arg(++alumno, 7, 10, QLatin1Char('0'));
            const Folio d = detalle(alu, kApoBoletas, "esco", 3, 100000);
            if (k.pagado)
                crear_boleta(900, "QRA001", kApoBoletas, alu, kDia, kDia, Pesos(k.pagado), "caja", "ctdo",
                             {{d, Pesos(k.pagado)}}, {}, {}, cn);
            if (k.rebajada) {
                MontosDetalle m;
                m.total = Pesos(k.rebajada);
                const Resultado<bool> r = fijar_montos_detalle(cn, d, m);
                ASSERT_TRUE(r.valor);
                EXPECT_EQ(textos(r.avisos),
                          QStringList{QStringLiteral("La cuota de folio interno nº%1 (vencimiento 10/03/2024) tiene "
                                                     "abonados $%2 y su nuevo valor es $%3: le quedan $%4 abonados "
                                                     "sobre su valor, a favor del apoderado.")
                                          .arg(d)
                                          .arg(k.pagado)
                                          .arg(k.rebajada)
                                          .arg(k.pagado - k.rebajada)});
            }
            const QString antes = foto();
            std::optional<ErrorFinanzas> error;
            try {
                if (conBoleta)
                    crear_boleta(901, "QRA001", kApoBoletas, alu, kDia, kDia, Pesos(k.boleta ? k.boleta : k.pago), "caja",
                                 "ctdo", {{d, Pesos(k.pago)}}, {}, {}, cn);
                else
                    EXPECT_TRUE(abonar_detalle(d, Pesos(k.pago), kDia, cn).valor);
            } catch (const ErrorFinanzas& e) {
                error = e;
            }
            EXPECT_EQ(filaDetalle(d), k.queda);
            if (!k.rechazo) {
                EXPECT_FALSE(error) << error->descripcion().toStdString();
            } else {
                ASSERT_TRUE(error);
                EXPECT_TRUE(error->es(errores::kAbonoSobreCuota));
                EXPECT_EQ(error->descripcion(),
                          QStringLiteral("La cuota de Marzo 2024 (Mensualidad) del alumno %1, folio interno nº%2, ")
                                  .arg(alu)
                                  .arg(d) +
                              QString::fromUtf8(k.rechazo));
                EXPECT_EQ(foto(), antes) << "nothing of the refused payment";
            }
            cn.execute("DELETE FROM fnza_dtll_mvto");
            cn.execute("DELETE FROM fnza_boletas");
        }
    }

    // The receipt's last row takes what is left of its total, never above its fee: a total above
    // what the rows owe refuses the receipt.
    const Folio abril = detalle("61000001-1", kApoBoletas, "esco", 4, 100000);
    const Folio mayo = detalle("61000001-1", kApoBoletas, "esco", 5, 100000);
    const QString antes = foto();
    const ErrorFinanzas e = errorDe([&] { boleta(902, {{abril, Pesos(100000)}, {mayo, Pesos(50000)}}, 200001); });
    EXPECT_TRUE(e.es(errores::kAbonoSobreCuota));
    EXPECT_TRUE(e.descripcion().contains(QStringLiteral("un pago de $100001"))) << e.descripcion().toStdString();
    EXPECT_EQ(foto(), antes);
    EXPECT_EQ(movimientos(boleta(902, {{abril, Pesos(100000)}, {mayo, Pesos(50000)}}, 200000).folioBlta),
              (QStringList{"100000 ctdo aprb", "100000 ctdo aprb"}));
}

TEST_F(BoletasTest, UnFolioQueElCampusYaTieneSeRechazaEnCualquierEstado)
{
    const Folio d = detalle("22222222-2", kApoBoletas, "esco", 3, 500000);
    boleta(500, {{d, Pesos(1000)}}, 1000);
    boleta(501, {{d, Pesos(1000)}}, 1000);
    AnularBoleta(500, kDia, cn, "dete", "QRA001");
    cn.execute("UPDATE fnza_boletas SET estado_blta = ? WHERE folio_blta_fisico = ?", {QStringLiteral("devo"), 501});

    for (qint64 folio : {500, 501}) {
        SCOPED_TRACE(folio);
        const QString antes = foto();
        const ErrorFinanzas e = errorDe([&] { boleta(folio, {{d, Pesos(1000)}}, 1000, "QRA001NQX"); });
        EXPECT_EQ(e.numero(), -2147220983);
        EXPECT_EQ(e.descripcion(), QString("La Boleta nº%1 ya esta ingresada al sistema.").arg(folio));
        EXPECT_EQ(foto(), antes);
    }
    // Another campus may hold the same folio; the annulment names the campus it annuls in.
    boleta(500, {{d, Pesos(1000)}}, 1000, "QRB001");
    boleta(600, {{d, Pesos(2000)}}, 2000, "QRA001");
    boleta(600, {{d, Pesos(3000)}}, 3000, "QRB001");
    EXPECT_TRUE(AnularBoleta(600, kDia, cn, "dete", "QRB001").valor);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(colegio, estado_blta) ORDER BY colegio) FROM fnza_boletas "
                    "WHERE folio_blta_fisico = ?",
                    {600}),
              "QRA001aprb,QRB001nula");
    EXPECT_EQ(abono(d), 1000 + 1000 + 2000) << "what 501, QRB001's 500 and QRA001's 600 paid";
}

TEST_F(BoletasTest, UnDetallePagadoDosVecesElMismoDiaEnlazaCadaBoletaConSuMovimiento)
{
    const Folio d = detalle("22222222-2", kApoBoletas, "esco", 3, 50000);
    const BoletaRegistrada primera = boleta(10, {{d, Pesos(20000)}}, 20000);
    const BoletaRegistrada segunda = boleta(11, {{d, Pesos(20000)}}, 20000);
    ASSERT_NE(primera.movimientos.at(0), segunda.movimientos.at(0));
    EXPECT_EQ(numero("SELECT folio_mvto FROM fnza_dtll_mvto WHERE folio_blta = ?", {segunda.folioBlta}),
              segunda.movimientos.at(0));

    AnularBoleta(11, kDia, cn, "dete", "QRA001");
    EXPECT_EQ(movimientos(primera.folioBlta), QStringList{"20000 ctdo aprb"});
    EXPECT_EQ(movimientos(segunda.folioBlta), QStringList{"20000 ctdo nula"});
    EXPECT_EQ(abono(d), 20000);
}

// The receipt credits its details on the rows it locked; what it leaves in the ledger is what
// abonar_detalle leaves for the same credits, state by state, campus code and pay date included.
TEST_F(BoletasTest, LaBoletaAbonaCadaDetalleYSuMesComoAbonarDetalle)
{
    // The shared cases with the adjustment applied before the credits, and these.
    std::vector<CasoLibro> casos = kCasosLibro;
    casos.insert(casos.end(),
                 {{"dos alumnos pagan el mes entero", {{0, 90000}, {1, 90000}}, ""},
                  {"detalle sin condición", {{0, 0}},
                   "UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                   "SET d.monto_tot_cuota = ? WHERE m.run_apo = ? AND d.mes = ?",
                   [](const QString& apo) { return platform::Params{-5000, apo, 3}; }},
                  {"mes sin condición", {{2, 0}},
                   "UPDATE fnza_mensualidad SET monto_mens = ? WHERE run_apo = ? AND mes = ?",
                   [](const QString& apo) { return platform::Params{-5000, apo, 4}; }}});
    qint64 folio = 700;
    for (const CasoLibro& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Two families alike: one credited by abonar_detalle, the other by a receipt.
        Familia f[2] = {familia(), familia()};
        for (const Familia& fa : f)
            if (*k.ajuste)
                cn.execute(QString::fromUtf8(k.ajuste), k.valores(fa.apo));
        QStringList avisosRef, avisos;
        QString errorRef, error;
        try {
            // The credits as a receipt gave them through abonar_detalle, refusing an underivable one.
            platform::Transaction tx(cn);
            for (const auto& [i, monto] : k.filas) {
                const Folio d = f[0].d[static_cast<size_t>(i)];
                const Resultado<bool> r = abonar_detalle(d, Pesos(monto), kDia, cn);
                if (!r.valor)
                    throw AbonoImposible(d, Pesos(monto), cn);
                avisosRef << textos(r.avisos);
            }
            tx.commit();
        } catch (const ErrorFinanzas& e) {
            errorRef = QString::number(e.numero()) + " " + sinFolios(e.descripcion(), f[0]);
        }
        std::vector<FilaBoleta> filasBoleta;
        for (const auto& [i, monto] : k.filas)
            filasBoleta.push_back({f[1].d[static_cast<size_t>(i)], Pesos(monto), 1});
        try {
            const BoletaRegistrada r = crear_boleta(++folio, "QRA001", f[1].apo, "22222222-2", kDia, kDia, Pesos(0), "caja",
                                                    "", filasBoleta, "ctdo", "chqe", cn);
            avisos = textos(r.avisos);
        } catch (const ErrorFinanzas& e) {
            error = QString::number(e.numero()) + " " + sinFolios(e.descripcion(), f[1]);
        }
        EXPECT_EQ(foto(f[1]), foto(f[0]));
        EXPECT_EQ(avisos, avisosRef);
        EXPECT_EQ(error, errorRef);
    }
}

// The annulment gives back on the rows it locked; what it leaves in the ledger, and what it says, is
// what abonar_detalle leaves giving back each movement in turn (a protested one skipped), state by
// state, campus code and pay date included.
TEST_F(BoletasTest, LaAnulacionDevuelveCadaDetalleYSuMesComoAbonarDetalle)
{
    // The shared cases with the adjustment applied after the booking, and these.
    std::vector<CasoLibro> casos = kCasosLibro;
    casos.insert(casos.end(),
                 {{"un movimiento protestado", {{0, 20000}, {2, 30000}},
                   "UPDATE fnza_movimientos_mensualidad v JOIN fnza_detalle_mensualidad d ON d.folio_dtll = v.folio_dtll "
                   "JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens SET v.estado_pago = ? "
                   "WHERE m.run_apo = ? AND d.mes = ?",
                   [](const QString& apo) { return platform::Params{QStringLiteral("prto"), apo, 4}; }},
                  {"un detalle con menos abonado que lo pagado", {{0, 20000}, {2, 5000}},
                   "UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                   "SET d.monto_abono = ? WHERE m.run_apo = ? AND d.mes = ?",
                   [](const QString& apo) { return platform::Params{1000, apo, 4}; }},
                  {"mes sin condición", {{2, 10000}},
                   "UPDATE fnza_mensualidad SET monto_mens = ? WHERE run_apo = ? AND mes = ?",
                   [](const QString& apo) { return platform::Params{-5000, apo, 4}; }}});
    qint64 folio = 1500;
    for (const CasoLibro& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Two families alike, each paid by the same receipt: one given back by abonar_detalle, the
        // other annulled.
        Familia f[2] = {familia(), familia()};
        for (const Familia& fa : f) {
            std::vector<FilaBoleta> filasBoleta;
            for (const auto& [i, monto] : k.filas)
                filasBoleta.push_back({fa.d[static_cast<size_t>(i)], Pesos(monto), 1});
            crear_boleta(++folio, "QRA001", fa.apo, "22222222-2", kDia, kDia, Pesos(0), "caja", "", filasBoleta, "ctdo",
                         "chqe", cn);
            if (*k.ajuste)
                cn.execute(QString::fromUtf8(k.ajuste), k.valores(fa.apo));
        }
        QStringList avisosRef, avisos;
        qint64 errorRef = 0, error = 0;
        try {
            platform::Transaction tx(cn);
            const platform::RecordSet movs =
                cn.query("SELECT l.folio_dtll, v.monto_pago, v.estado_pago FROM fnza_dtll_mvto l JOIN "
                         "fnza_movimientos_mensualidad v ON v.folio_mvto = l.folio_mvto JOIN fnza_boletas b "
                         "ON b.folio_blta = l.folio_blta WHERE b.folio_blta_fisico = ? ORDER BY l.folio_mvto",
                         {folio - 1});
            for (qsizetype i = 0; i < movs.recordCount(); ++i) {
                if (movs.at(i, 2).toString() == "prto")
                    continue;
                const Resultado<bool> r =
                    abonar_detalle(movs.at(i, 0).toLongLong(), -Pesos::deCampo(movs.at(i, 1)), QDate::currentDate(), cn);
                if (!r.valor)
                    throw ErrorFinanzas(numeroError(errores::kMontoNoActualizado), {});
                avisosRef << textos(r.avisos);
            }
            tx.commit();
        } catch (const ErrorFinanzas& e) {
            errorRef = e.numero();
        }
        try {
            avisos = textos(AnularBoleta(folio, kDia, cn, "dete", "QRA001").avisos);
        } catch (const ErrorFinanzas& e) {
            error = e.numero();
        }
        EXPECT_EQ(foto(f[1]), foto(f[0]));
        EXPECT_EQ(avisos, avisosRef);
        EXPECT_EQ(error, errorRef);
    }
}

TEST_F(BoletasTest, UnaFallaEnCualquierSentenciaNoDejaNadaDeLaBoleta)
{
    const Folio d1 = detalle("22222222-2", kApoBoletas, "esco", 3, 50000);
    const Folio d2 = detalle("22222222-2", kApoBoletas, "esco", 4, 50000);
    boleta(1, {{d1, Pesos(100)}}, 100);
    const QString antes = foto();

    // Each statement of the second row fails in turn, after the first row was written.
    const QString disparadores[] = {
        "BEFORE INSERT ON fnza_boletas FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'",
        QString("BEFORE INSERT ON fnza_movimientos_mensualidad FOR EACH ROW BEGIN IF NEW.folio_dtll = %1 THEN "
                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END").arg(d2),
        QString("BEFORE INSERT ON fnza_dtll_mvto FOR EACH ROW BEGIN IF NEW.folio_dtll = %1 THEN "
                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END").arg(d2),
        QString("BEFORE UPDATE ON fnza_detalle_mensualidad FOR EACH ROW BEGIN IF NEW.folio_dtll = %1 THEN "
                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END").arg(d2),
        "BEFORE UPDATE ON fnza_mensualidad FOR EACH ROW BEGIN IF NEW.mes = 4 THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END",
    };
    for (const QString& disparador : disparadores) {
        SCOPED_TRACE(disparador.toStdString());
        cn.execute("CREATE TRIGGER falla " + disparador);
        // The caller's own audit row stays when it carries on after the failure.
        platform::Transaction tx(cn);
        data::BitacoraFinanzas("22222222-2", kApoBoletas, "Intento", "", 2, 2, cn);
        EXPECT_THROW(boleta(2, {{d1, Pesos(700)}, {d2, Pesos(800)}}, 1500), platform::DbError);
        tx.commit();
        cn.execute("DROP TRIGGER falla");
        EXPECT_EQ(foto(), antes);
    }
    EXPECT_EQ(filas("fnza_historico_log"), 5);

    // A detail that does not exist, after the first row.
    const ErrorFinanzas e = errorDe([&] { boleta(2, {{d1, Pesos(700)}, {9999, Pesos(800)}}, 1500); });
    EXPECT_EQ(e.numero(), -2147220979);
    EXPECT_EQ(foto(), antes);
    // A credit that leaves the detail underivable.
    const ErrorFinanzas f = errorDe([&] {
        crear_boleta(2, "QRA001", kApoBoletas, "22222222-2", kDia, kDia, Pesos(0), "caja", "", {{d1, Pesos(700), 1}, {d2, Pesos(-800), 2}},
                     "ctdo", "chqe", cn);
    });
    EXPECT_TRUE(f.es(errores::kComparacionDetalle));
    EXPECT_EQ(foto(), antes);
}

// A receipt's booking as the cash desks make it: the receipt and the caller's audit row, one
// transaction.
BoletaRegistrada registraConBitacora(qint64 folio, const std::vector<FilaBoleta>& filas, qint64 total,
                                     platform::Connection& cn)
{
    platform::Transaction tx(cn);
    BoletaRegistrada b = crear_boleta(folio, "QRA001", kApoBoletas, "22222222-2", kDia, kDia, Pesos(total), "caja",
                                      "ctdo", filas, {}, {}, cn);
    data::BitacoraFinanzas("22222222-2", kApoBoletas, "Crear Boleta", "", folio, folio, cn);
    tx.commit();
    return b;
}

// The statements of a booking do not grow with its lines: the lock of the details and of their
// month rows, the receipt (its unique key refuses a booked folio), the movements, their links, the
// month rows' and the details' credits.
constexpr int kSentenciasPorBoleta = 7;

TEST_F(BoletasTest, UnaBoletaDeUnaODeDiezFilasEnviaLasMismasSentencias)
{
    qint64 folio = 3000;
    cn.maxPacketBytes();  // read once a session, by the first multi-row insert
    for (int lineas : {1, 10}) {
        SCOPED_TRACE(lineas);
        const std::vector<FilaBoleta> filas = cuotasNuevas(lineas);
        test::CuentaSentencias cuenta(&cn);
        const BoletaRegistrada b = boleta(++folio, filas, 40000 * lineas);
        EXPECT_EQ(cuenta.cuantas(), kSentenciasPorBoleta) << cuenta.textos().join("\n").toStdString();
        EXPECT_EQ(b.movimientos.size(), static_cast<size_t>(lineas));
    }
}

// The campus's folio is held from the receipt's row to the commit, so a desk taking the same folio
// waits that long: every other row of the booking is written before it, and after it only the rows
// that carry it (the links, the caller's audit row).
TEST_F(BoletasTest, ElFolioSeTomaJustoAntesDeLasFilasQueLoLlevan)
{
    const std::vector<FilaBoleta> filas{{detalle("22222222-2", kApoBoletas, "esco", 3, 50000), Pesos(50000)},
                                        {detalle("22222222-2", kApoBoletas, "esco", 4, 50000), Pesos(50000)}};
    cn.maxPacketBytes();
    test::CuentaSentencias cuenta(&cn);
    registraConBitacora(5000, filas, 100000, cn);
    QStringList trasElFolio;
    bool tomado = false;
    for (const QString& t : cuenta.textos()) {
        tomado = tomado || t.startsWith("INSERT INTO fnza_boletas ");
        if (tomado)
            trasElFolio << t.section(' ', 0, 2);
    }
    EXPECT_EQ(trasElFolio, QStringList({"INSERT INTO fnza_boletas", "INSERT INTO fnza_dtll_mvto", "RELEASE SAVEPOINT kalmeo_sp1",
                                        "INSERT INTO fnza_historico_log"}))
        << cuenta.textos().join("\n").toStdString();
}

TEST_F(BoletasTest, UnaFallaEnCadaSentenciaDeLaBoletaNoDejaNadaYSeInforma)
{
    // Ten lines over two students and five months, two of them on the same detail.
    std::vector<FilaBoleta> lineas;
    for (int i = 0; i < 9; ++i)
        lineas.push_back({detalle(QString("2222222%1-2").arg(i % 2), kApoBoletas, "esco", 3 + i / 2, 50000), Pesos(30000)});
    lineas.push_back({lineas.front().folioDtll, Pesos(20000)});
    const QString antes = foto();
    const qint64 bitacora = filas("fnza_historico_log");
    cn.maxPacketBytes();

    bool informada = false;
    const int enviadas = test::enCadaSentencia(
        cn,
        [&] {
            informada = false;
            try {
                registraConBitacora(4000, lineas, 290000, cn);
            } catch (...) {
                informada = true;
                throw;
            }
        },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_TRUE(informada) << "a failed booking reported as done";
            EXPECT_EQ(foto(), antes);
            EXPECT_EQ(num_folio_blta(4000, "QRA001", cn), 0);
            EXPECT_EQ(filas("fnza_historico_log"), bitacora);
        });
    EXPECT_EQ(enviadas, kSentenciasPorBoleta + 3) << "the receipt's statements, its savepoint's two and the audit row's";
    // Once nothing fails it books, the folio still free.
    EXPECT_EQ(abono(lineas.front().folioDtll), 50000);
    EXPECT_EQ(filas("fnza_dtll_mvto"), 10);
    EXPECT_EQ(filas("fnza_historico_log"), bitacora + 1);
}

// An annulment's statements do not grow with its lines either: the receipt found with its links
// and their cheques, the locks of the details, month rows, receipt and movements (their amounts),
// the receipt and its links read again under them, what notes and cheque protests gave back of its
// payments, then the movements annulled, their cheque links deleted, the month rows' and the
// details' give-backs, the coupons of the months it leaves owing again, what the journal posts of it,
// the receipt annulled and the academy inscriptions it paid owed again.
constexpr int kSentenciasPorAnulacion = 15;

TEST_F(BoletasTest, UnaAnulacionDeUnaODeDiezFilasEnviaLasMismasSentencias)
{
    qint64 folio = 3500;
    cn.maxPacketBytes();
    for (int lineas : {1, 10}) {
        SCOPED_TRACE(lineas);
        boleta(++folio, cuotasNuevas(lineas), 40000 * lineas);
        test::CuentaSentencias cuenta(&cn);
        EXPECT_TRUE(AnularBoleta(folio, kDia, cn, "dete", "QRA001").valor);
        EXPECT_EQ(cuenta.cuantas(), kSentenciasPorAnulacion) << cuenta.textos().join("\n").toStdString();
        EXPECT_EQ(numero("SELECT SUM(monto_abono) FROM fnza_detalle_mensualidad"), 0);
    }
}

TEST_F(BoletasTest, UnFolioTomadoDesdeDosEstacionesQuedaUnaVezYLaOtraRecibe521)
{
    const Folio d = detalle("22222222-2", kApoBoletas, "esco", 3, 50000);
    auto otra = db.openAnother();
    std::optional<ErrorFinanzas> error;
    {
        platform::Transaction tx(cn);
        boleta(700, {{d, Pesos(1000)}}, 1000);
        std::thread estacion([&] {
            try {
                crear_boleta(700, "QRA001", kApoBoletas, "22222222-2", kDia, kDia, Pesos(2000), "caja", "ctdo",
                             {{d, Pesos(2000)}}, {}, {}, *otra);
            } catch (const ErrorFinanzas& e) {
                error = e;
            }
        });
        QThread::msleep(300);
        tx.commit();
        estacion.join();
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->numero(), -2147220983);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {700}), 1);
    EXPECT_EQ(abono(d), 1000);
}

TEST_F(BoletasTest, DosAnulacionesALaVezRevierteUnaSolaVez)
{
    const Folio d = detalle("22222222-2", kApoBoletas, "esco", 3, 50000);
    boleta(800, {{d, Pesos(30000)}}, 30000);
    auto otra = db.openAnother();
    std::optional<ErrorFinanzas> error;
    {
        platform::Transaction tx(cn);
        EXPECT_TRUE(AnularBoleta(800, kDia, cn, "dete", "QRA001").valor);
        std::thread estacion([&] {
            try {
                AnularBoleta(800, kDia, *otra, "dete", "QRA001");
            } catch (const ErrorFinanzas& e) {
                error = e;
            }
        });
        QThread::msleep(300);
        tx.commit();
        estacion.join();
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->es(errores::kSinFolioInterno));
    EXPECT_EQ(abono(d), 0);
    EXPECT_EQ(filaMes(d), "impg 0 50000");
}

// Another desk acts on the same month between the annulment's first reads and its locks, and
// commits: the annulment decides on what its locks find, so a payment made meanwhile stays whole
// and a receipt annulled meanwhile is given back once.
TEST_F(BoletasTest, LoQueOtraCajaHaceEnElMesMientrasSeAnulaQuedaComoUnaTrasOtra)
{
    struct Caso {
        const char* nombre;
        std::function<void(platform::Connection&, qint64 folio, Folio detalle)> otraCaja;
        bool anulada;  // false: the annulment finds it annulled already (601)
        const char* fila;  // the detail's and its month row's "estado abono monto" after both
    };
    const Caso casos[] = {
        {"otra caja paga el resto del mes",
         [](platform::Connection& c, qint64 folio, Folio d) {
             crear_boleta(folio + 1, "QRA001", kApoBoletas, "22222222-2", kDia, kDia, Pesos(20000), "caja", "ctdo",
                          {{d, Pesos(20000)}}, {}, {}, c);
         },
         true, "abon 20000 50000"},
        {"otra caja anula la misma boleta",
         [](platform::Connection& c, qint64 folio, Folio) { AnularBoleta(folio, kDia, c, "dete", "QRA001"); }, false,
         "impg 0 50000"},
    };
    auto otra = db.openAnother();
    qint64 folio = 1200;
    int mes = 2;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        folio += 10;
        const Folio d = detalle("22222222-2", kApoBoletas, "esco", ++mes, 50000);
        boleta(folio, {{d, Pesos(30000)}}, 30000);
        setEntreLecturaYBloqueoParaPruebas([&] { k.otraCaja(*otra, folio, d); });
        std::optional<ErrorFinanzas> error;
        try {
            EXPECT_TRUE(AnularBoleta(folio, kDia, cn, "dete", "QRA001").valor);
        } catch (const ErrorFinanzas& e) {
            error = e;
        }
        setEntreLecturaYBloqueoParaPruebas({});
        EXPECT_EQ(error.has_value(), !k.anulada);
        if (error) {
            EXPECT_TRUE(error->es(errores::kSinFolioInterno)) << error->descripcion().toStdString();
        }
        EXPECT_EQ(filaDetalle(d) + " | " + filaMes(d), QString("%1 | %1").arg(k.fila));
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado_pago ORDER BY folio_mvto) FROM fnza_movimientos_mensualidad "
                        "WHERE folio_dtll = ?",
                        {d}),
                  k.anulada ? "nula,aprb" : "nula");
    }
}

TEST_F(BoletasTest, AnularBoletaDevuelveLosMontosYBorraLosCheques)
{
    const Folio d1 = detalle("22222222-2", kApoBoletas, "esco", 3, 30000);
    const Folio d2 = detalle("22222222-2", kApoBoletas, "esco", 4, 50000);
    const BoletaRegistrada b = boleta(900, {{d1, Pesos(30000)}, {d2, Pesos(20000)}}, 50000);
    for (Folio m : b.movimientos)
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) VALUES (?, ?, ?)", {1, m, 100});
    cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) VALUES (?, ?, ?)", {1, 99999, 100});

    const Resultado<bool> r = AnularBoleta(900, QDate(2024, 3, 20), cn, "cacl", "QRA001");
    EXPECT_TRUE(r.valor);
    EXPECT_EQ(texto("SELECT CONCAT_WS(?, estado_blta, cod_anulacion_blta, fecha_pago, fecha_blta, monto_blta) "
                    "FROM fnza_boletas WHERE folio_blta = ?",
                    {QStringLiteral("|"), b.folioBlta}),
              "nula|cacl|2024-03-20|2024-03-08|50000");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(?, estado_pago, fech_pago, monto_pago) ORDER BY folio_mvto) "
                    "FROM fnza_movimientos_mensualidad",
                    {QStringLiteral(" ")}),
              "nula 2024-03-20 30000,nula 2024-03-20 20000");
    EXPECT_EQ(filaDetalle(d1), "impg 0 30000");
    EXPECT_EQ(filaDetalle(d2), "impg 0 50000");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT fech_pago) FROM fnza_detalle_mensualidad"),
              QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio_mvto) FROM fnza_chq_mvto"), "99999");
    EXPECT_EQ(filas("fnza_dtll_mvto"), 2) << "the links stay";
}

TEST_F(BoletasTest, AnularBoletaRechazaLoQueNoPuedeAnularSinTocarNada)
{
    const Folio d1 = detalle("22222222-2", kApoBoletas, "esco", 3, 30000);
    const Folio d2 = detalle("22222222-2", kApoBoletas, "esco", 4, 50000);
    const Folio d3 = detalle("22222222-2", kApoBoletas, "esco", 5, 50000);
    boleta(1, {{d1, Pesos(100)}}, 100);
    AnularBoleta(1, kDia, cn, "dete", "QRA001");
    boleta(2, {{d1, Pesos(100)}}, 100);
    cn.execute("UPDATE fnza_boletas SET estado_blta = ? WHERE folio_blta_fisico = ?", {QStringLiteral("devo"), 2});
    boleta(3, {{d1, Pesos(100)}}, 100);
    cn.execute("UPDATE fnza_boletas SET estado_blta = ? WHERE folio_blta_fisico = ?", {QStringLiteral("2004"), 3});
    boleta(4, {{d1, Pesos(100)}}, 100);
    cn.execute("DELETE l FROM fnza_dtll_mvto l JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
               "WHERE b.folio_blta_fisico = ?",
               {4});
    // Taking back the second of three movements fails: its detail was credited less than it paid.
    boleta(5, {{d1, Pesos(1000)}, {d2, Pesos(2000)}, {d3, Pesos(3000)}}, 6000);
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = ? WHERE folio_dtll = ?", {1500, d2});

    struct Caso {
        qint64 folio;
        qint64 numero;
        const char* descripcion;
    };
    const Caso casos[] = {
        {1, -2147220903, "No se encontro folio interno no nulo para la Boleta nº1"},
        {2, -2147220903, "No se encontro folio interno no nulo para la Boleta nº2"},
        {77, -2147220903, "No se encontro folio interno no nulo para la Boleta nº77"},
        {3, -2147220902, "No se existen movimientos para la Boletas 2004, Bol nº3"},
        {4, -2147220902, "No se encontraron movimientos asociados para la boleta nº4"},
        {5, -2147220899, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.folio);
        const QString antes = foto();
        const ErrorFinanzas e = errorDe([&] { AnularBoleta(k.folio, kDia, cn, "dete", "QRA001"); });
        EXPECT_EQ(e.numero(), k.numero);
        EXPECT_EQ(e.origen(), "");
        if (*k.descripcion) {
            EXPECT_EQ(e.descripcion(), QString(k.descripcion) + "\r\n\r\nMod_Funciones_Fnzas.AnularBoleta");
        }
        EXPECT_EQ(foto(), antes);
    }
    EXPECT_EQ(texto("SELECT estado_blta FROM fnza_boletas WHERE folio_blta_fisico = ?", {5}), "aprb");
}

TEST_F(BoletasTest, FoliosNulosUltimoFolioYBoletas2004)
{
    EXPECT_EQ(Ult_Folio_Fisico("QRA001", cn), 0);
    EXPECT_TRUE(CrearBoletaNula(40, "QRA001NQX", "dete", cn, QDate(2024, 3, 15)));
    EXPECT_EQ(texto("SELECT CONCAT_WS(?, colegio, estado_blta, cod_anulacion_blta, fecha_blta, fecha_pago, monto_blta, "
                    "run_apo, usuario_ingreso, tipo_blta, fecha_ingreso IS NULL) FROM fnza_boletas",
                    {QStringLiteral("|")}),
              "QRA001|nula|dete|2024-03-15|2024-03-15|0|||3|1");
    EXPECT_NE(num_folio_blta(40, "QRA001", cn), 0) << "the annulment window finds the spoiled folio";
    const ErrorFinanzas e = errorDe([&] { CrearBoletaNula(40, "QRA001", "dete", cn, QDate(2024, 3, 16)); });
    EXPECT_EQ(e.numero(), -2147220884);
    EXPECT_EQ(e.descripcion(), "La boleta de folio fisico nº40 no pudo ser insertada.\r\n"
                               "Posiblemente el folio fisico ya esta registrado, revise.");
    EXPECT_EQ(e.origen(), "Mod_Funciones_Fnzas.CrearBoletaNula");

    CrearBoletaNula(55, "QRB001", "dete", cn, QDate(2024, 3, 15));
    EXPECT_EQ(Ult_Folio_Fisico("QRA001", cn), 55) << "over every campus";

    // 2004 receipts go only to the database the campus setting names.
    const ErrorFinanzas otraBase = errorDe([&] {
        CrearBoleta2004(70, "QRA001", db.name(), QDate(2004, 5, 10), QDate(2004, 5, 12), Pesos(45000), kApoBoletas,
                        "22222222-2", cn);
    });
    EXPECT_EQ(otraBase.numero(), 5);
    EXPECT_EQ(otraBase.origen(), "Mod_Funciones_Fnzas.CrearBoleta2004");
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES (?, ?, ?, ?)",
               {QStringLiteral("BDBoletas2004"), db.name(), QStringLiteral(""), QStringLiteral("")});
    EXPECT_TRUE(CrearBoleta2004(70, "QRA001NQX", db.name().toUpper(), QDate(2004, 5, 10), QDate(2004, 5, 12),
                                Pesos(45000), kApoBoletas, "22222222-2", cn));
    EXPECT_EQ(texto("SELECT CONCAT_WS(?, colegio, estado_blta, fecha_pago, fecha_blta, monto_blta, run_apo, run_alu, "
                    "tipo_doc, tipo_blta) FROM fnza_boletas WHERE folio_blta_fisico = ?",
                    {QStringLiteral("|"), 70}),
              "QRA001|2004|2004-05-10|2004-05-12|45000|12345678-5|22222222-2|blta|3");
    // The school's other folio series may book the same number in the 2004 book (which keys each
    // series apart): its mirror goes in beside the first.
    EXPECT_TRUE(CrearBoleta2004(70, "QRA001", db.name(), QDate(2004, 5, 10), QDate(2004, 5, 12), Pesos(45000),
                                kApoBoletas, "22222222-3", cn));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ? AND espejo_2004 = ?", {70, 1}), 2);
}

}  // namespace
