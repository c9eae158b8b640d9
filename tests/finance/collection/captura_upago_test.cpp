#include "finance/collection/captura_upago.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "finance/finanzas_fixture.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/dorado.h"
#include "testkit/falla_sentencia.h"
#include "testkit/pasarela_upago.h"
#include "testkit/source_tree.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using test::PagoPasarelaUpago;

namespace {

TEST(CapturaUpagoMontos, TheGatewaysFormsAndNothingCut)
{
    struct Caso {
        const char* texto;
        std::optional<qint64> valor;
        bool uf = false;
    };
    const Caso casos[] = {
        {"$150.000", 150000},    {"3,00UF", 3, true},      {"12.345", 12345},       {"-5.000", -5000},
        {"$-5.000", -5000},      {"-$5.000", -5000},       {"$150.000,00", 150000}, {"0", 0},
        {"3,50UF", std::nullopt}, {"1.234,5", std::nullopt}, {"", std::nullopt},    {"12,345", std::nullopt},
        {"1.23.4", std::nullopt}, {"12.34", std::nullopt},  {"--5", std::nullopt},  {"-$-5", std::nullopt},
        {"$", std::nullopt},      {"3 UF", 3, true},        {"15O", std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto m = LeeMontoPasarela(QString::fromUtf8(c.texto), FormaMontoPasarela::CuotasUpago);
        ASSERT_EQ(m.has_value(), c.valor.has_value()) << c.texto;
        if (m) {
            EXPECT_EQ(m->valor.valor(), *c.valor) << c.texto;
            EXPECT_EQ(m->uf, c.uf) << c.texto;
        }
    }
    // The academies' form stays as it was: "," groups thousands there, UF is refused.
    EXPECT_EQ(MontoPasarelaAcademia("25,000"), Pesos(25000));
    EXPECT_FALSE(MontoPasarelaAcademia("3,00UF"));
}

TEST(CapturaUpagoFechas, CellsAsDatesAndTextInThreeFormsOnly)
{
    using platform::SheetCell;
    const auto texto = [](const char* t) { return SheetCell{SheetCell::Kind::Text, QString::fromLatin1(t), {}}; };
    struct Caso {
        const char* texto;
        std::optional<QDateTime> momento;
    };
    const Caso casos[] = {
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"05-03-2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"05/03/2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"05/03/2024 10:31", QDateTime(QDate(2024, 3, 5), QTime(10, 31))},
        {"05/13/2024", std::nullopt},  // no month 13, whatever the workstation's settings
        {"2024/03/05", std::nullopt},
        {"5 de marzo", std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MomentoPasarela(texto(c.texto)), c.momento) << c.texto;
    SheetCell fecha{SheetCell::Kind::Date, "2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))};
    EXPECT_EQ(MomentoPasarela(fecha), fecha.moment);
    EXPECT_EQ(MomentoPasarela(SheetCell{}), QDateTime());
}

const QString kApoUpago = QStringLiteral("12345678-5");
const QString kAluUpago = QStringLiteral("22222222-2");
const QString kApoCorto = QStringLiteral("09876543-3");  // the gateway gives it without its "0"
const QString kAluCorto = QStringLiteral("33333333-3");

// A campus QRB001 whose gateway agreement is 777, with March to May 2024 owed by one guardian and
// March by another, and the network's payments database beside it.
class CapturaUpagoTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', ''), "
                   "('CodConvUPAGOVQ', '777', '', '')");
        for (int mes : {3, 4, 5})
            detalle(kAluUpago, kApoUpago, "esco", mes, 150000, "QRB001");
        detalle(kAluCorto, kApoCorto, "esco", 3, 120000, "QRB001");
        pagosRed = db.name() + QStringLiteral("_pagos");
        test::CreaBasePagosRed(cn, pagosRed, db.account().server);
    }
    void TearDown() override
    {
        common::ConexionCentral.reset();
        cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(pagosRed));
        FinanzasTest::TearDown();
    }

    PagoPasarelaUpago pago(const QString& rut, const QString& mes, qint64 monto, const QString& prefijo = "QRB")
    {
        PagoPasarelaUpago p;
        p.id = QString::number(++lineas_);
        p.clienteId = "C1";
        p.cliente = rut == kApoUpago ? "ANA ROJAS" : "LUIS PEÑA";
        p.rut = rut.startsWith('0') ? rut.mid(1) : rut;
        p.email = "apoderado@correo.cl";
        p.consumoId = "77";
        p.concepto = "Colegiatura";
        p.deudaId = "D" + p.id;
        p.deuda = prefijo + " Cuota " + mes + " 2024";
        p.vencimiento = QDate(2024, mes == "Marzo" ? 3 : mes == "Abril" ? 4 : 5, 5);
        p.cobrado = p.monto = test::MontoTextoPasarela(monto);
        p.pagoCliente = QDateTime(QDate(2024, 6, 3), QTime(10, 31));
        p.fechaPago = QDate(2024, 6, 4);
        return p;
    }
    QString libro(const std::vector<PagoPasarelaUpago>& pagos, const QString& nombre = "upago.xlsx")
    {
        const QString ruta = carpeta.filePath(nombre);
        test::EscribePagosPasarela(ruta, pagos);
        return ruta;
    }
    std::shared_ptr<platform::Connection> red()
    {
        auto c = std::make_shared<platform::Connection>();
        c->open(test::mariadbConnectionString(db.account(), pagosRed));
        return c;
    }
    // The network's rows: "rut cab cup convenio rec ven monto tot tipo origen colegio", by id.
    QStringList filasRed()
    {
        const auto rs = red()->query(
            "SELECT CONCAT_WS(' ', rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, tipo_pago, "
            "origen, colegio) FROM pagos_bci ORDER BY id");
        QStringList r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        return r;
    }
    static QString mensajes(const ResultadoCapturaUpago& r)
    {
        QStringList t;
        for (const auto& m : r.mensajes)
            t << m.text;
        return t.join("\n--\n");
    }

    QString pagosRed;
    QTemporaryDir carpeta;
    int lineas_ = 0;
};

// Each summary tells what that capture stored: "0 pagos, con un monto de -5000" said nothing was
// stored. Lines not stored are named: refused at reading, paid nothing or less.
TEST_F(CapturaUpagoTest, AWorkbookCapturedTwiceIsWrittenOnceAndEachSummaryTellsWhatItStored)
{
    PagoPasarelaUpago cero = pago(kApoUpago, "Mayo", 0);
    PagoPasarelaUpago negativo = pago(kApoUpago, "Mayo", -5000);
    PagoPasarelaUpago fraccion = pago(kApoUpago, "Mayo", 0);
    fraccion.monto = "3,50UF";
    PagoPasarelaUpago enero = pago(kApoUpago, "Enero", 80000);  // names no fee: goes as num_cup 11
    PagoPasarelaUpago pasaporte = pago(kApoUpago, "Marzo", 150000);
    pasaporte.rut = "P-123456789";  // no room for it in the network's table
    const QString ruta = libro({pago(kApoUpago, "Marzo", 150000), pago(kApoUpago, "Abril", 150000), cero, negativo,
                                fraccion, pago(kApoCorto, "Marzo", 120000), enero, pasaporte});

    const ResultadoCapturaUpago r = CapturaUpago(ruta, cn);
    ASSERT_TRUE(r.capturado) << mensajes(r).toStdString();
    ASSERT_EQ(r.mensajes.size(), 1u) << mensajes(r).toStdString();
    EXPECT_TRUE(r.mensajes[0].text.startsWith(
        "Carga fue realizada con exito. Se han insertado 4 pagos, con un monto de 500000\n\nNo se cargaron"))
        << mensajes(r).toStdString();
    EXPECT_TRUE(r.mensajes[0].text.contains("Fila 4 (ANA ROJAS): el monto pagado \"$0\" no es mayor que cero"))
        << mensajes(r).toStdString();
    EXPECT_TRUE(r.mensajes[0].text.contains("Fila 5 (ANA ROJAS): el monto pagado \"-$5.000\" no es mayor que cero"))
        << mensajes(r).toStdString();
    EXPECT_EQ(r.pagados, 4);
    EXPECT_EQ(r.total, Pesos(500000));
    EXPECT_TRUE(r.mensajes[0].text.contains("Fila 6")) << mensajes(r).toStdString();  // 3,50UF, named
    EXPECT_TRUE(r.mensajes[0].text.contains("Fila 9 (ANA ROJAS): rut tiene más de 10 caracteres"))
        << mensajes(r).toStdString();
    EXPECT_EQ(r.nuevos, 4);
    EXPECT_EQ(filasRed(), QStringList({"12345678-5 2024 1 777 2024-06-04 2024-03-05 150000 150000 E UPAGO 0",
                                       "12345678-5 2024 2 777 2024-06-04 2024-04-05 150000 150000 E UPAGO 0",
                                       "09876543-3 2024 1 777 2024-06-04 2024-03-05 120000 120000 E UPAGO 0",
                                       "12345678-5 2024 11 777 2024-06-04 2024-05-05 80000 80000 E UPAGO 0"}));
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 0);
    // The store keeps the RUT as read; the network's row has it padded.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_upago_recaudado WHERE rut = '9876543-3' AND monto = 120000 "
                     "AND cobrado = 120000 AND cuenta = concepto AND pago_cliente = '2024-06-03 10:31:00'"),
              1);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle) FROM fnza_historico_log"),
              "11111111-1|3|Captura de Upago0|Se ha cargado archivo de pagos de Upago desde el 04-06-2024 hasta el "
              "04-06-2024");

    const ResultadoCapturaUpago otra = CapturaUpago(ruta, cn);
    ASSERT_TRUE(otra.capturado);
    EXPECT_TRUE(mensajes(otra).startsWith("Carga fue realizada con exito. Se han insertado 0 pagos, con un monto de 0"
                                          "\n\n4 líneas del archivo ya estaban cargadas"))
        << mensajes(otra).toStdString();
    EXPECT_EQ(mensajes(otra).section("No se cargaron", 1), mensajes(r).section("No se cargaron", 1));
    EXPECT_EQ(otra.total, Pesos());
    EXPECT_EQ(otra.nuevos, 0);
    EXPECT_EQ(filasRed().size(), 4);
    EXPECT_EQ(filas("fnza_upago_recaudado"), 4);
    EXPECT_EQ(filas("fnza_historico_log"), 2);
}

// A fee with nothing left to pay takes no second payment, whether it was paid when the file was read
// (the guardian paid at the desk and on the gateway) or between the read and the write: the line is
// stored as captured, not queued, its money kept as the guardian's to return and named. Two equal
// lines of one workbook are both new, and a "1 de 11" label (no month to find) goes as collected.
TEST_F(CapturaUpagoTest, ALineForAFeeWithNothingToPayIsKeptToReturnNotQueued)
{
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota WHERE mes = 4");
    cn.execute("UPDATE fnza_mensualidad SET abono_mens = monto_mens WHERE mes = 4");
    PagoPasarelaUpago marzo = pago(kApoUpago, "Marzo", 75000);
    PagoPasarelaUpago primera = pago(kApoCorto, "Marzo", 120000);
    primera.deuda = "QRB Cuota 1 de 11 2024";
    const QString ruta = libro({marzo, marzo, pago(kApoUpago, "Abril", 150000), primera, pago(kApoUpago, "Mayo", 150000)});
    auto caja = db.openAnother();
    const ResultadoCapturaUpago r = CapturaUpago(ruta, cn, [&](const QString& etapa, qint64 hecho, qint64) {
        if (etapa == kEtapaGrabacion && hecho == 0)
            caja->execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota WHERE mes = 5");
    });
    ASSERT_TRUE(r.capturado) << mensajes(r).toStdString();
    EXPECT_EQ(filasRed(), QStringList({"12345678-5 2024 1 777 2024-06-04 2024-03-05 75000 75000 E UPAGO 0",
                                       "12345678-5 2024 1 777 2024-06-04 2024-03-05 75000 75000 E UPAGO 0",
                                       "09876543-3 2024 0 777 2024-06-04 2024-03-05 120000 120000 E UPAGO 0"}));
    EXPECT_TRUE(r.omitidas.isEmpty()) << r.omitidas.join("\n").toStdString();
    EXPECT_EQ(r.pagados, 3);
    EXPECT_EQ(r.total, Pesos(270000));
    EXPECT_EQ(filas("fnza_upago_recaudado"), 5);
    ASSERT_EQ(r.porDevolver.size(), 2);
    EXPECT_TRUE(r.porDevolver[0].startsWith("Fila 4 (ANA ROJAS, 12345678-5, QRB Cuota Abril 2024): $150000 de Abril 2024"))
        << r.porDevolver[0].toStdString();
    EXPECT_TRUE(r.porDevolver[1].startsWith("Fila 6 (ANA ROJAS, 12345678-5, QRB Cuota Mayo 2024)"))
        << r.porDevolver[1].toStdString();
    EXPECT_TRUE(mensajes(r).startsWith("Carga fue realizada con exito. Se han insertado 3 pagos, con un monto de 270000"))
        << mensajes(r).toStdString();
    EXPECT_TRUE(mensajes(r).contains("dinero a devolver al apoderado ($300000)")) << mensajes(r).toStdString();
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', origen, rut_apo, colegio, agno, mes, monto, fech_rec, fech_ven, "
                    "cab_bol, num_cup, estado) ORDER BY mes SEPARATOR ' / ') FROM fnza_pagos_por_devolver"),
              "UPAGO 12345678-5 QRB001 2024 4 150000 2024-06-04 2024-04-05 2024 2 pend / "
              "UPAGO 12345678-5 QRB001 2024 5 150000 2024-06-04 2024-05-05 2024 3 pend");

    // The same workbook again stores, queues and keeps nothing more.
    const ResultadoCapturaUpago otra = CapturaUpago(ruta, cn);
    ASSERT_TRUE(otra.capturado);
    EXPECT_EQ(filasRed().size(), 3);
    EXPECT_EQ(filas("fnza_upago_recaudado"), 5);
    EXPECT_EQ(filas("fnza_pagos_por_devolver"), 2);
}

// A line whose RUT has a wrong check digit, none, or is no RUT matches no guardian: refused at
// reading like the other bad lines, named by its row, neither stored nor queued.
TEST_F(CapturaUpagoTest, ALineWhoseRutCheckDigitIsWrongOrMissingIsRefusedNamingItsRow)
{
    struct Caso {
        const char* rut;
        const char* motivo;
    };
    const Caso casos[] = {
        {"12345678-4", "el rut \"12345678-4\" no es válido: el dígito verificador de 12345678 es 5"},
        {"12345678", "el rut \"12345678\" no tiene dígito verificador"},
        {"K2345678-5", "el rut \"K2345678-5\" no es un RUT"},
        {"12345678-", "el rut \"12345678-\" no es un RUT"},
    };
    std::vector<PagoPasarelaUpago> pagos{pago(kApoUpago, "Marzo", 150000)};
    for (const Caso& c : casos) {
        PagoPasarelaUpago p = pago(kApoUpago, "Abril", 150000);
        p.rut = QString::fromLatin1(c.rut);
        pagos.push_back(p);
    }
    pagos.push_back(pago(kApoCorto, "Marzo", 120000));  // nine characters and its right digit
    const ResultadoCapturaUpago r = CapturaUpago(libro(pagos), cn);
    ASSERT_TRUE(r.capturado) << mensajes(r).toStdString();
    ASSERT_EQ(r.rechazadas.size(), 4) << mensajes(r).toStdString();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(r.rechazadas[i].startsWith(QStringLiteral("Fila %1 (ANA ROJAS): ").arg(i + 3) +
                                               QString::fromUtf8(casos[i].motivo)))
            << r.rechazadas[i].toStdString();
        EXPECT_TRUE(mensajes(r).contains(r.rechazadas[i]));
    }
    EXPECT_EQ(filasRed(), QStringList({"12345678-5 2024 1 777 2024-06-04 2024-03-05 150000 150000 E UPAGO 0",
                                       "09876543-3 2024 1 777 2024-06-04 2024-03-05 120000 120000 E UPAGO 0"}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_upago_recaudado WHERE rut NOT IN ('12345678-5', '9876543-3')"), 0);
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 0);
    EXPECT_EQ(r.pagados, 2);
}

TEST_F(CapturaUpagoTest, ALineOfAnotherCampusRefusesTheWholeFileNamingIt)
{
    const QString ruta = libro({pago(kApoUpago, "Marzo", 150000), pago(kApoUpago, "Abril", 150000),
                                pago(kApoUpago, "Mayo", 150000, "QRX")});
    const ResultadoCapturaUpago r = CapturaUpago(ruta, cn);
    EXPECT_FALSE(r.capturado);
    ASSERT_EQ(r.mensajes.size(), 1u);
    EXPECT_TRUE(r.mensajes[0].text.startsWith("Archivo no corresponde al colegio que esta cargando: Fila 4"))
        << r.mensajes[0].text.toStdString();
    EXPECT_EQ(filasRed().size(), 0);
    EXPECT_EQ(filas("fnza_upago_recaudado"), 0);
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 0);
    EXPECT_EQ(filas("fnza_historico_log"), 0);
    // Behind "REPAC " the campus is read at characters 7 to 9.
    PagoPasarelaUpago repac = pago(kApoUpago, "Mayo", 150000);
    repac.deuda = "REPAC QRB Cuota Mayo 2023";
    EXPECT_TRUE(CapturaUpago(libro({repac}, "repac.xlsx"), cn).capturado);
    EXPECT_EQ(filasRed(), QStringList({"12345678-5 2023 11 777 2024-06-04 2024-05-05 150000 150000 E UPAGO 0"}));
}

TEST_F(CapturaUpagoTest, ALineAnotherWorkstationCapturedMeanwhileIsSkippedAndNamed)
{
    const PagoPasarelaUpago abril = pago(kApoUpago, "Abril", 150000);
    const QString ruta = libro({pago(kApoUpago, "Marzo", 150000), abril});
    const QString suya = libro({abril}, "otra.xlsx");
    auto otra = db.openAnother();
    bool capturoLaOtra = false;
    const ResultadoCapturaUpago r = CapturaUpago(ruta, cn, [&](const QString& etapa, qint64 hecho, qint64) {
        if (etapa == kEtapaGrabacion && hecho == 0 && !capturoLaOtra) {
            capturoLaOtra = true;
            EXPECT_TRUE(CapturaUpago(suya, *otra).capturado);
        }
    });
    ASSERT_TRUE(capturoLaOtra);
    ASSERT_TRUE(r.capturado) << mensajes(r).toStdString();
    ASSERT_EQ(r.omitidas.size(), 1);
    EXPECT_TRUE(r.omitidas[0].startsWith("Fila 3 (ANA ROJAS, 12345678-5, QRB Cuota Abril 2024): otra captura ya la guardó"))
        << r.omitidas[0].toStdString();
    EXPECT_EQ(filasRed().size(), 2);  // one row per key
    EXPECT_EQ(filas("fnza_upago_recaudado"), 2);
}

// An amount the network's payments table cannot hold is refused at reading, named: queued, it would
// fail every send and keep the payments behind it from the network.
TEST_F(CapturaUpagoTest, AnAmountTooLargeForTheNetworksTableIsRefusedNotQueued)
{
    PagoPasarelaUpago grande = pago(kApoUpago, "Abril", 0);
    grande.monto = "$3.000.000.000";
    const ResultadoCapturaUpago r = CapturaUpago(libro({grande, pago(kApoUpago, "Marzo", 150000)}), cn);
    ASSERT_TRUE(r.capturado) << mensajes(r).toStdString();
    EXPECT_FALSE(r.envio.falla) << mensajes(r).toStdString();
    ASSERT_EQ(r.rechazadas.size(), 1);
    EXPECT_TRUE(r.rechazadas[0].startsWith("Fila 2 (ANA ROJAS): el monto pagado \"$3.000.000.000\" pasa de"))
        << r.rechazadas[0].toStdString();
    EXPECT_EQ(filasRed(), QStringList({"12345678-5 2024 1 777 2024-06-04 2024-03-05 150000 150000 E UPAGO 0"}));
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 0);
    EXPECT_EQ(filas("fnza_upago_recaudado"), 1);
}

TEST_F(CapturaUpagoTest, APaymentsDatabaseDownKeepsTheQueueUntilTheNextTry)
{
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Pagos", "pagos_que_no_existe");
    const ResultadoCapturaUpago r = CapturaUpago(libro({pago(kApoUpago, "Marzo", 150000)}), cn);
    ASSERT_TRUE(r.capturado);
    ASSERT_EQ(r.mensajes.size(), 2u);
    EXPECT_TRUE(r.mensajes[1].text.contains("pagos_que_no_existe")) << r.mensajes[1].text.toStdString();
    EXPECT_TRUE(r.mensajes[1].text.contains("próxima captura")) << r.mensajes[1].text.toStdString();
    EXPECT_FALSE(r.mensajes[1].text.contains(common::connectionSettings().mariadb.password));
    EXPECT_EQ(r.envio.pendientes, 1);
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 1);
    EXPECT_EQ(filas("fnza_upago_recaudado"), 1);

    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Pagos", pagosRed);
    const EnvioPagosUpago e = EnviaPagosUpagoPendientes(cn);
    EXPECT_FALSE(e.falla);
    EXPECT_EQ(e.enviados, 1);
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 0);
    EXPECT_EQ(filasRed().size(), 1);
    EXPECT_EQ(EnviaPagosUpagoPendientes(cn).enviados, 0);
    EXPECT_EQ(filasRed().size(), 1);
}

// A send whose commit here failed after the payments database committed leaves its rows queued, marked
// with their try: its first row and how many rows with that row's values the network's table held
// before it. The next send takes the try's rows as sent when the table holds more such rows than
// then, and sends them when it does not.
TEST_F(CapturaUpagoTest, RowsTheNetworkTookBeforeTheCommitHereFailedAreNotSentTwice)
{
    const ResultadoCapturaUpago r = CapturaUpago(libro({pago(kApoUpago, "Marzo", 150000), pago(kApoUpago, "Abril", 150000)}), cn);
    ASSERT_TRUE(r.capturado && !r.envio.falla) << mensajes(r).toStdString();
    ASSERT_EQ(filasRed().size(), 2);
    // The queue as such a try leaves it: the network's rows, the try of the first.
    const auto comoQuedo = [&](qint64 antes) {
        cn.execute(QStringLiteral("INSERT INTO fnza_upago_por_enviar (rut_cli, cab_bol, num_cup, convenio, fech_rec, "
                                  "fech_ven, monto, monto_tot, tipo_pago, origen, colegio) SELECT rut_cli, cab_bol, "
                                  "num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, tipo_pago, origen, colegio "
                                  "FROM `%1`.pagos_bci ORDER BY id LIMIT 2")
                       .arg(pagosRed));
        cn.execute("UPDATE fnza_upago_por_enviar SET envio_intento = (SELECT MIN(id) FROM fnza_upago_por_enviar), "
                   "envio_en_red_antes = ?",
                   {antes});
    };
    comoQuedo(0);
    EnvioPagosUpago e = EnviaPagosUpagoPendientes(cn);
    EXPECT_FALSE(e.falla);
    EXPECT_EQ(e.enviados, 2);
    EXPECT_EQ(filasRed().size(), 2);
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 0);

    // Tried when the table held such a row already, which it still holds alone: the try never got
    // there, and both go now, once.
    comoQuedo(1);
    e = EnviaPagosUpagoPendientes(cn);
    EXPECT_FALSE(e.falla);
    EXPECT_EQ(e.enviados, 2);
    EXPECT_EQ(filasRed().size(), 4);
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 0);
    EXPECT_EQ(EnviaPagosUpagoPendientes(cn).enviados, 0);
    EXPECT_EQ(filasRed().size(), 4);
}

// Whatever statement fails, a line is either stored and on its way (queued or sent) or nowhere,
// with the audit row exactly when it is stored; and a capture run again afterwards finishes the job.
TEST_F(CapturaUpagoTest, AFailureAfterAnyStatementLeavesEachLineStoredAndOnItsWayOrNowhere)
{
    const QString ruta = libro({pago(kApoUpago, "Marzo", 150000), pago(kApoCorto, "Marzo", 120000)});
    auto limpia = [&] {
        cn.execute("DELETE FROM fnza_upago_recaudado");
        cn.execute("DELETE FROM fnza_upago_por_enviar");
        cn.execute("DELETE FROM fnza_historico_log");
        red()->execute("DELETE FROM pagos_bci");
    };
    const int sentencias = test::enCadaSentencia(
        cn, [&] {
            try {
                CapturaUpago(ruta, cn);
            } catch (const std::exception&) {
            }
        },
        [&](int cual) {
            const qint64 guardadas = filas("fnza_upago_recaudado");
            EXPECT_TRUE(guardadas == 0 || guardadas == 2) << "statement " << cual;
            EXPECT_EQ(filas("fnza_historico_log"), guardadas / 2) << "statement " << cual;
            EXPECT_EQ(filas("fnza_upago_por_enviar") + filasRed().size(), guardadas) << "statement " << cual;
            const ResultadoCapturaUpago otra = CapturaUpago(ruta, cn);
            EXPECT_TRUE(otra.capturado) << "statement " << cual;
            EXPECT_EQ(filasRed().size(), 2) << "statement " << cual;
            EXPECT_EQ(filas("fnza_upago_por_enviar"), 0) << "statement " << cual;
        },
        limpia);
    EXPECT_GT(sentencias, 8);
}

TEST_F(CapturaUpagoTest, ItsStatementsDoNotGrowWithTheLines)
{
    const auto cuenta = [&](int n) {
        std::vector<PagoPasarelaUpago> pagos;
        for (int i = 0; i < n; ++i)
            pagos.push_back(pago(kApoUpago, i % 2 ? "Abril" : "Marzo", 1000 * n + i));
        const QString ruta = libro(pagos, QStringLiteral("n%1.xlsx").arg(n));
        test::CuentaSentencias s(&cn);
        EXPECT_TRUE(CapturaUpago(ruta, cn).capturado);
        return s.cuantas();
    };
    // A connection asks the server once for its packet size, at its first multi-row insert.
    cuenta(2);
    const int pocas = cuenta(3);
    EXPECT_EQ(pocas, cuenta(60));
}

TEST_F(CapturaUpagoTest, NoSheetOrNoLinesWritesNothing)
{
    const QString otraHoja = carpeta.filePath("otra.xlsx");
    test::EscribePagosPasarela(otraHoja, {pago(kApoUpago, "Marzo", 150000)}, "pagos");
    PagoPasarelaUpago sinRut = pago(kApoUpago, "Marzo", 150000);
    sinRut.rut.clear();
    for (const QString& ruta : {otraHoja, libro({sinRut, pago(kApoUpago, "Marzo", 150000)}, "vacio.xlsx")}) {
        const ResultadoCapturaUpago r = CapturaUpago(ruta, cn);
        EXPECT_FALSE(r.capturado);
        ASSERT_EQ(r.mensajes.size(), 1u);
        EXPECT_TRUE(r.mensajes[0].text.contains("no se cargó nada")) << r.mensajes[0].text.toStdString();
    }
    EXPECT_EQ(filas("fnza_historico_log"), 0);
    EXPECT_EQ(filasRed().size(), 0);
}

}  // namespace
