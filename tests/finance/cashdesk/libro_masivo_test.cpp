#include "finance/cashdesk/libro_masivo.h"

#include "data/bloqueos.h"
#include "data/boletas_masivas.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/desglose_pagos.h"
#include "finance/cashdesk/masivas_fixture.h"
#include "finance/coupons/cuponeras.h"
#include "finance/coupons/cupones.h"
#include "finance/coupons/man_cupon.h"
#include "platform/retry.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <future>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::MasivasTest;

namespace {

const QString kApoLibro = QStringLiteral("12345678-5");

class LibroMasivoTest : public MasivasTest {
protected:
    void SetUp() override
    {
        MasivasTest::SetUp();
        contexto.colegioEmpresa = "QRA001";
        contexto.convenioEmpresa = "600";
        contexto.tipoPago = "icup";
        contexto.formaPago = "depo";
        contexto.emision = QDate(2024, 3, 15);
    }
    // One line per detail; the group closes on the last with the coupon.
    std::vector<LineaMasiva> grupo(const std::vector<Folio>& detalles, qint64 folio0, qint64 cuponFolio,
                                   qint64 valorCupon)
    {
        std::vector<LineaMasiva> r;
        Pesos total;
        for (size_t i = 0; i < detalles.size(); ++i) {
            LineaMasiva l;
            l.rutApo = kApoLibro;
            l.rutAlu = QStringLiteral("2222222%1-2").arg(i);
            l.folioDtll = detalles[i];
            l.folio = folio0 + static_cast<qint64>(i);
            l.totalAlumno = l.mensualidad = Pesos(100000);
            l.recaudacion = QDate(2024, 3, 8);
            l.vencimiento = QDate(2024, 3, 10);
            l.anno = 2024;
            total = total + l.totalAlumno;
            r.push_back(l);
        }
        LineaMasiva& u = r.back();
        u.ultimaDelGrupo = true;
        u.totalGrupo = total;
        u.pagado = total;
        u.folioCuponera = numero("SELECT folio_cuponera FROM fnza_deta_cupones WHERE folio_cupon = ?", {cuponFolio});
        u.folioCupon = cuponFolio;
        u.valorCupon = Pesos(valorCupon);
        return r;
    }
    std::vector<EstadoLineaLibro> agrega(const std::vector<LineaMasiva>& lineas, RangoMasivo rango,
                                         platform::Connection& con)
    {
        std::vector<EstadoLineaLibro> r;
        for (int f = rango.desde; f <= rango.hasta; ++f)
            r.push_back(AgregaLineaAlLibro(lineas, f, rango, contexto, con).estado);
        return r;
    }
    ContextoLibroMasivo contexto;
};

TEST_F(LibroMasivoTest, TheGroupsCouponIsPaidOnlyWhenTheRunBooksItsLastLine)
{
    const Folio d1 = detalle("22222220-2", kApoLibro, "esco", 3, 100000);
    const Folio d2 = detalle("22222221-2", kApoLibro, "esco", 3, 100000);
    const qint64 c = cupon(kApoLibro, 3, 200000);
    const std::vector<LineaMasiva> lineas = grupo({d1, d2}, 1500, c, 200000);

    // A range that cuts the group leaves the coupon alone.
    EXPECT_EQ(agrega(lineas, {0, 0}, cn), std::vector<EstadoLineaLibro>{EstadoLineaLibro::Agregada});
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {c}), "PE");
    EXPECT_EQ(filas("fnza_log_cuponeras"), 0);
    EXPECT_EQ(filaDetalle(d1), "clda 100000 100000");

    // The rest of the group: two receipts of 100000 pay the coupon of 200000, logged once.
    EXPECT_EQ(agrega(lineas, {1, 1}, cn), std::vector<EstadoLineaLibro>{EstadoLineaLibro::Agregada});
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {c}), "PA");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', cod_operacion, folio_cupon) FROM fnza_log_cuponeras"),
              QStringLiteral("PAG %1").arg(c));
    EXPECT_EQ(texto("SELECT esta_fin FROM fnza_cuponeras"), "PA");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Boletas masivo'"), 2);
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log ORDER BY id DESC LIMIT 1"),
              "Se a generado la boleta con folio 1501 con monto 200000 para el año 2024");

    // Booked again: each line refused by the finance core, nothing written twice.
    EXPECT_EQ(agrega(lineas, {0, 1}, cn),
              (std::vector<EstadoLineaLibro>{EstadoLineaLibro::YaIngresada, EstadoLineaLibro::YaIngresada}));
    EXPECT_EQ(filas("fnza_boletas"), 2);
    EXPECT_EQ(filas("fnza_log_cuponeras"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Boletas masivo'"), 2);
}

// The group's last line booked first (a range of it alone), then its first line: the first line
// leaves the month with nothing to pay and every other line of the group booked by the same payment,
// so it pays the coupon the bank collected, logged once, as the group booked in order would.
TEST_F(LibroMasivoTest, AGroupBookedFromItsLastLineFirstPaysItsCouponWithItsFirstLine)
{
    const Folio d1 = detalle("22222220-2", kApoLibro, "esco", 3, 100000);
    const Folio d2 = detalle("22222221-2", kApoLibro, "esco", 3, 100000);
    const qint64 c = cupon(kApoLibro, 3, 200000);
    const std::vector<LineaMasiva> lineas = grupo({d1, d2}, 1500, c, 200000);

    EXPECT_EQ(agrega(lineas, {1, 1}, cn), std::vector<EstadoLineaLibro>{EstadoLineaLibro::Agregada});
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {c}), "PE") << "March still owes";
    EXPECT_EQ(agrega(lineas, {0, 0}, cn), std::vector<EstadoLineaLibro>{EstadoLineaLibro::Agregada});
    EXPECT_EQ(filaMes(d1), "clda 200000 200000");
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {c}), "PA");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', cod_operacion, folio_cupon)) FROM fnza_log_cuponeras"),
              QStringLiteral("PAG %1").arg(c));
    EXPECT_EQ(texto("SELECT esta_fin FROM fnza_cuponeras"), "PA");
}

// A coupon worth more than the group is not marked paid; the month the booking leaves with nothing
// to pay takes it out of collection all the same (marked for removal at the bank, on the removal
// list), so the bank cannot collect it again.
TEST_F(LibroMasivoTest, ACouponWorthMoreThanTheGroupIsNotPaidButLeavesCollectionAndPaidLinesAreSkipped)
{
    const Folio d1 = detalle("22222220-2", kApoLibro, "esco", 3, 100000);
    const qint64 c = cupon(kApoLibro, 3, 150000);
    std::vector<LineaMasiva> lineas = grupo({d1}, 1500, c, 150000);
    LineaMasiva pagada = lineas[0];
    pagada.cancelada = true;
    pagada.ultimaDelGrupo = false;
    lineas.insert(lineas.begin(), pagada);
    EXPECT_EQ(agrega(lineas, {0, 1}, cn),
              (std::vector<EstadoLineaLibro>{EstadoLineaLibro::Omitida, EstadoLineaLibro::Agregada}));
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {c}), "DE");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_cuponeras WHERE cod_operacion = 'PAG'"), 0);
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 1);
    EXPECT_EQ(filas("fnza_boletas"), 1);
}

// The group's last line was paid at a desk before the match ("Cancelada"): a range of the first
// line alone books what closes the month, and the coupon the bank collected is marked paid, as a
// range of the whole group would; it stayed with the bank, the month owing nothing.
TEST_F(LibroMasivoTest, ARangeThatLeavesOutOnlyPaidLinesClosesTheGroup)
{
    const Folio d1 = detalle("22222220-2", kApoLibro, "esco", 3, 100000);
    const Folio d2 = detalle("22222221-2", kApoLibro, "esco", 3, 100000);
    const qint64 c = cupon(kApoLibro, 3, 200000);
    crear_boleta(77, "QRA001", kApoLibro, "22222221-2", QDate(2024, 3, 1), QDate(2024, 3, 1), Pesos(100000), "caja",
                 "ctdo", {{d2, Pesos(100000), 1}}, {}, {}, cn);
    std::vector<LineaMasiva> lineas = grupo({d1, d2}, 1500, c, 200000);
    lineas[1].cancelada = true;
    EXPECT_EQ(agrega(lineas, {0, 0}, cn), std::vector<EstadoLineaLibro>{EstadoLineaLibro::Agregada});
    EXPECT_EQ(filaMes(d1), "clda 200000 200000");
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {c}), "PA");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', cod_operacion, folio_cupon) FROM fnza_log_cuponeras"),
              QStringLiteral("PAG %1").arg(c));
}

TEST_F(LibroMasivoTest, AFailureAfterTheReceiptLeavesNothingOfTheLine)
{
    const Folio d1 = detalle("22222220-2", kApoLibro, "esco", 3, 100000);
    const qint64 c = cupon(kApoLibro, 3, 100000);
    const std::vector<LineaMasiva> lineas = grupo({d1}, 1500, c, 100000);
    // Each statement after the receipt in turn fails: the coupon, its log, the book, the audit row.
    const char* tablas[] = {"fnza_deta_cupones", "fnza_log_cuponeras", "fnza_cuponeras", "fnza_historico_log"};
    for (const char* tabla : tablas) {
        const bool actualiza = QByteArray(tabla) == "fnza_deta_cupones" || QByteArray(tabla) == "fnza_cuponeras";
        cn.execute(QStringLiteral("CREATE TRIGGER falla_masivo BEFORE %1 ON %2 FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'")
                       .arg(actualiza ? "UPDATE" : "INSERT", tabla));
        auto otra = db.openAnother();
        EXPECT_THROW(AgregaLineaAlLibro(lineas, 0, {0, 0}, contexto, *otra), platform::DbError) << tabla;
        cn.execute("DROP TRIGGER falla_masivo");
        EXPECT_EQ(filas("fnza_boletas"), 0) << tabla;
        EXPECT_EQ(filas("fnza_movimientos_mensualidad"), 0) << tabla;
        EXPECT_EQ(filaDetalle(d1), "impg 0 100000") << tabla;
        EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {c}), "PE") << tabla;
        EXPECT_EQ(filas("fnza_log_cuponeras"), 0) << tabla;
    }
}

// The booking has read (its snapshot taken) when another workstation replaces the coupon in a new
// book: the month's coupons, read under their locks, include the new book's.
TEST_F(LibroMasivoTest, TheMonthsCouponsIncludeABookCommittedAfterTheBookingFirstRead)
{
    const qint64 elegido = cupon(kApoLibro, 3, 100000);
    auto otra = db.openAnother();
    platform::Transaction tx(cn);
    ASSERT_EQ(numero("SELECT COUNT(*) FROM fnza_cuponeras"), 1);
    otra->execute("UPDATE fnza_deta_cupones SET estado = 'EL' WHERE folio_cupon = ?", {elegido});
    otra->execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, banco, esta_fin) "
                  "VALUES (?, 'QRA001', 2024, '16', 'PE')",
                  {kApoLibro});
    otra->execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                  "VALUES ('202401', 3, '2024-03-10', 120000, 'PE', ?)",
                  {otra->lastInsertId()});
    const qint64 reemplazo = otra->lastInsertId();
    const CuponesDelMes mes = LeeCuponesDelMes(elegido, cn);
    ASSERT_TRUE(mes.elegido);
    EXPECT_EQ(mes.elegido->estado, "EL");
    ASSERT_TRUE(mes.vivo);
    EXPECT_EQ(mes.vivo->folioCupon, reemplazo);
}

// The coupon window beside the booking of the same month, on another workstation: the window's
// picture of the coupon, taken at its load, against the booking's match, taken at the download.
// Each case has a month of its own: its fee detail, its book with one open coupon of 100000, and
// the bank's payment of it matched.
class CuponJuntoAlLibroTest : public LibroMasivoTest {
protected:
    struct Mes {
        int mes = 0;
        Folio detalle = 0;
        qint64 cupon = 0;
        std::vector<LineaMasiva> lineas;
    };
    Mes mes(int numero)
    {
        Mes m;
        m.mes = numero;
        m.detalle = detalle("22222220-2", kApoLibro, "esco", numero, 100000);
        m.cupon = cupon(kApoLibro, numero, 100000);
        m.lineas = grupo({m.detalle}, 1500 + numero, m.cupon, 100000);
        return m;
    }
    // The coupon as the window loaded it: open.
    ResultadoAccionCupon accion(ModoCupon modo, const Mes& m, platform::Connection& con)
    {
        ContextoCupon c;
        c.modo = modo;
        c.convenio = "123";
        c.nombreColegio = "Colegio Brisa";
        c.cuentaCorriente = "12345678";
        c.rutApo = kApoLibro;
        c.nombreApo = "ROJAS PAZ ANA";
        c.arancelBase = Pesos(100000);
        FilaCuponGrilla f;
        f.folioCupon = m.cupon;
        f.numero = QStringLiteral("2024%1").arg(m.mes - 2, 2, 10, QLatin1Char('0'));
        f.nombreMes = "MES";
        f.vencimiento = QDate(2024, m.mes, 10);
        f.valor = Pesos(100000);
        f.estado = "PE";
        f.descEstado = "Pendiente";
        f.folioCuponera = m.lineas.back().folioCuponera;
        f.ubicacion = 1;
        f.mes = m.mes;
        c.filas = {f};
        const QString archivo = modo == ModoCupon::Modificar ? "nuevos.bci" : "elimina_cupones_20240315.bci";
        return EjecutaAccionCupon(c, {"120.000", 10, "1"}, dir.filePath(archivo), QDate(2024, 3, 15), con);
    }
    // "state value" of the month's coupons in folio order, and the values of those the log says were paid.
    QString cupones(const Mes& m)
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(estado, ' ', valor) ORDER BY folio_cupon SEPARATOR ', ') "
                     "FROM fnza_deta_cupones WHERE mes = ?",
                     {m.mes});
    }
    QString pagados(const Mes& m)
    {
        return texto("SELECT GROUP_CONCAT(d.valor ORDER BY l.id) FROM fnza_log_cuponeras l JOIN fnza_deta_cupones d "
                     "ON d.folio_cupon = l.folio_cupon WHERE l.cod_operacion = 'PAG' AND d.mes = ?",
                     {m.mes});
    }
    QTemporaryDir dir;
};

// The window loaded the coupon open; the booking pays it; the window's action, on what it showed,
// is refused naming the coupon, and the bank keeps one coupon of the month, paid.
TEST_F(CuponJuntoAlLibroTest, ACouponPaidAfterTheWindowLoadedItIsRefusedByEveryAction)
{
    ASSERT_TRUE(dir.isValid());
    int numero = 3;
    for (ModoCupon modo : {ModoCupon::Modificar, ModoCupon::Eliminar, ModoCupon::Anular}) {
        const Mes m = mes(numero++);
        SCOPED_TRACE(m.mes);
        auto otra = db.openAnother();
        ASSERT_EQ(agrega(m.lineas, {0, 0}, *otra), std::vector<EstadoLineaLibro>{EstadoLineaLibro::Agregada});
        const ResultadoAccionCupon r = accion(modo, m, cn);
        EXPECT_TRUE(r.falla.contains(QStringLiteral("2024%1").arg(m.mes - 2, 2, 10, QLatin1Char('0'))))
            << r.falla.toStdString();
        EXPECT_TRUE(r.falla.contains("PAGADO")) << r.falla.toStdString();
        EXPECT_EQ(cupones(m), "PA 100000");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{}) << "no order file, no temporary left";
    }
}

// The booking matched the coupon at the download; a coupon window removes, replaces or annuls it
// before the booking: the booking pays the month's live coupon (the replacement), never a removed
// one, nor one only marked for removal at the bank ("DE", the coupon-book window's way), whose
// replacement would otherwise go to the bank with the month already paid.
TEST_F(CuponJuntoAlLibroTest, ACouponRemovedAfterTheMatchLeavesTheBookingItsReplacementOrNothing)
{
    ASSERT_TRUE(dir.isValid());
    const auto enMantencion = [&](ModoCupon modo) {
        return [this, modo](const Mes& m, platform::Connection& con) {
            const ResultadoAccionCupon r = accion(modo, m, con);
            ASSERT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
        };
    };
    const struct {
        std::function<void(const Mes&, platform::Connection&)> cambia;
        const char* cupones;
        const char* pagados;
    } casos[] = {
        {enMantencion(ModoCupon::Modificar), "EL 100000, PA 120000", "120000"},
        {enMantencion(ModoCupon::Eliminar), "EL 100000", ""},
        {enMantencion(ModoCupon::Anular), "NU 100000", ""},
        // "Gestion Cuponeras": "Procesar" with a new value, and "Eliminar".
        {[](const Mes& m, platform::Connection& con) { ASSERT_TRUE(CambiaValorCupon(m.cupon, Pesos(120000), con).ok); },
         "DE 100000, PA 120000", "120000"},
        {[](const Mes& m, platform::Connection& con) { ASSERT_TRUE(EliminaCupon(m.cupon, con).ok); }, "DE 100000", ""},
    };
    int numero = 3;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cupones);
        const Mes m = mes(numero++);
        auto otra = db.openAnother();
        c.cambia(m, *otra);
        ASSERT_EQ(agrega(m.lineas, {0, 0}, cn), std::vector<EstadoLineaLibro>{EstadoLineaLibro::Agregada});
        EXPECT_EQ(cupones(m), c.cupones);
        EXPECT_EQ(pagados(m), c.pagados);
        EXPECT_EQ(filaDetalle(m.detalle), "clda 100000 100000");
    }
}

// The bank's file as the window matches it against the fee plan, and its booking: each guardian of
// the file with his students' March fees of 100,000 and his coupon of the month.
class CotejoYLibroTest : public LibroMasivoTest {
protected:
    struct Familia {
        QString apo;
        std::vector<Folio> detalles;
    };
    Familia familia(int numero, int alumnos)
    {
        Familia f;
        f.apo = QStringLiteral("1%1-5").arg(numero, 7, 10, QLatin1Char('0'));
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'ANA', 'ROJAS', 'PAZ')",
                   {f.apo});
        for (int i = 0; i < alumnos; ++i) {
            const QString alu = QStringLiteral("2%1%2-2").arg(numero, 6, 10, QLatin1Char('0')).arg(i);
            cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'LUIS', 'ROJAS', "
                       "'PAZ')",
                       {alu});
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                       "VALUES (?, 2024, 110, 3, 'A', 'SI', '1111-11-11')",
                       {alu});
            f.detalles.push_back(detalle(alu, f.apo, "esco", 3, 100000));
        }
        cupon(f.apo, 3, 100000 * alumnos);
        return f;
    }
    // The file's payments: each family's whole month.
    static std::vector<PagoInformado> pagosDe(const std::vector<Familia>& archivo)
    {
        std::vector<PagoInformado> pagos;
        for (const Familia& f : archivo) {
            PagoInformado p;
            p.rutCli = f.apo;
            p.cabBol = "2024";
            p.numCup = "01";
            p.recaudacion = QDate(2024, 3, 8);
            p.vencimiento = QDate(2024, 3, 10);
            p.monto = p.montoTotal = Pesos(100000 * static_cast<qint64>(f.detalles.size()));
            p.convenio = "600";
            p.colegio = "QRA001";
            p.origen = "BCI";
            pagos.push_back(p);
        }
        return pagos;
    }
    // The file's payments matched on `con`, folios from `folio`.
    ResultadoDesglose desglose(const std::vector<PagoInformado>& pagos, qint64 folio, platform::Connection& con)
    {
        ParametrosDesglose parametros;
        parametros.folioInicial = folio;
        parametros.banco = "16";
        parametros.tipoEmpresa = "VLM";
        LectorPlanBD lector(con);
        return Desglosa(pagos, parametros, lector);
    }
    ResultadoDesglose desglose(const std::vector<Familia>& archivo, qint64 folio, platform::Connection& con)
    {
        return desglose(pagosDe(archivo), folio, con);
    }
    std::vector<LineaMasiva> cotejo(const std::vector<Familia>& archivo, qint64 folio, platform::Connection& con)
    {
        const ResultadoDesglose r = desglose(archivo, folio, con);
        EXPECT_TRUE(r.anomalias.isEmpty()) << r.anomalias.join("\n").toStdString();
        return r.lineas;
    }
    // A run over every line, as the window books it: what each line came to, and the run's report.
    struct Corrida {
        std::vector<EstadoLineaLibro> estados;
        QStringList noAgregadas;
        std::optional<platform::MessageRequest> informe;
    };
    Corrida libro(const std::vector<LineaMasiva>& lineas, platform::Connection& con)
    {
        Corrida c;
        const RangoMasivo rango{0, static_cast<int>(lineas.size()) - 1};
        for (int f = rango.desde; f <= rango.hasta; ++f) {
            const ResultadoLineaLibro r = AgregaLineaAlLibro(lineas, f, rango, contexto, con);
            c.estados.push_back(r.estado);
            if (r.estado == EstadoLineaLibro::YaNoCalifica)
                c.noAgregadas << r.descripcion;
        }
        c.informe = InformeLineasNoAgregadas(c.noAgregadas);
        return c;
    }
    // "estado abono" of the fees, in order.
    QString cuotas(const std::vector<Familia>& archivo)
    {
        QStringList r;
        for (const Familia& f : archivo)
            for (Folio d : f.detalles)
                r << texto("SELECT CONCAT_WS(' ', estado_dtll, monto_abono) FROM fnza_detalle_mensualidad "
                           "WHERE folio_dtll = ?",
                           {d});
        return r.join(", ");
    }
};

// The bank's payment of March is matched; at a desk another workstation takes March (all of it, or
// half); then the booking: the line is refused for what the fee no longer owes, named in the run's
// one report with the desk's receipt, and the fee keeps the desk's payment alone.
TEST_F(CotejoYLibroTest, UnMesPagadoEnCajaTrasElCotejoNoSeAbonaDeNuevo)
{
    auto caja = db.openAnother();
    int n = 0;
    for (const qint64 enCaja : {100000, 50000}) {
        SCOPED_TRACE(enCaja);
        const Familia f = familia(++n, 1);
        const std::vector<LineaMasiva> lineas = cotejo({f}, 1500 + 10 * n, cn);
        ASSERT_EQ(lineas.size(), 1u);
        ASSERT_FALSE(lineas[0].cancelada);
        crear_boleta(800 + n, "QRA001", f.apo, lineas[0].rutAlu, QDate(2024, 3, 9), QDate(2024, 3, 9),
                     Pesos(enCaja), "caja", "ctdo", {{f.detalles[0], Pesos(enCaja)}}, {}, {}, *caja);

        const Corrida c = libro(lineas, cn);
        EXPECT_EQ(c.estados, std::vector<EstadoLineaLibro>{EstadoLineaLibro::YaNoCalifica});
        EXPECT_EQ(cuotas({f}), QStringLiteral("%1 %2").arg(enCaja == 100000 ? "clda" : "abon").arg(enCaja));
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {lineas[0].folio}), 0);
        EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones d JOIN fnza_cuponeras c USING (folio_cuponera) "
                        "WHERE c.rut_apo = ?",
                        {f.apo}),
                  "PE");
        ASSERT_TRUE(c.informe);
        EXPECT_TRUE(c.informe->text.startsWith(
            QStringLiteral("Estas boletas no se agregaron al libro, porque su cuota ya no adeuda lo que se pagó:\n"
                           "Boleta nº%1: La cuota de Marzo 2024 (Mensualidad) del alumno %2, folio interno nº%3, vale "
                           "$100000 y ya tiene abonados $%4, pagados con la boleta nº%5: un pago de $100000")
                .arg(lineas[0].folio)
                .arg(lineas[0].rutAlu)
                .arg(f.detalles[0])
                .arg(enCaja)
                .arg(800 + n)))
            << c.informe->text.toStdString();
        EXPECT_EQ(numero("SELECT monto FROM fnza_pagos_por_devolver WHERE rut_apo = ?", {f.apo}), 100000)
            << "the bank's 100000 are the guardian's to return";
        // Matched again, the payment whose line was kept is not kept a second time whole.
        GuardaPagosSinDeuda(desglose({f}, 1600 + 10 * n, cn).pagosSinDeuda, cn);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_pagos_por_devolver WHERE rut_apo = ?", {f.apo}), 1);
    }
}

// The bank collected a family's March (two children, one coupon) and the match saw it owed; a desk
// then took one child's March (all of it, or half), the group's first child's or its last's. The
// booking refuses that child's line and keeps its 100000 as the guardian's money to return, named in
// the run's report; the other child's line is booked, and the coupon is not marked paid for a group
// one of whose lines was refused. A second booking of the same file keeps nothing twice.
TEST_F(CotejoYLibroTest, UnaLineaRechazadaQuedaComoDineroADevolverYSuGrupoNoPagaElCupon)
{
    auto caja = db.openAnother();
    auto otra = db.openAnother();
    int n = 0;
    for (const size_t enCajaLinea : {0u, 1u}) {
        for (const qint64 enCaja : {100000, 50000}) {
            SCOPED_TRACE(QStringLiteral("línea %1 pagada en caja con %2").arg(enCajaLinea).arg(enCaja).toStdString());
            const Familia f = familia(++n, 2);
            const std::vector<LineaMasiva> lineas = cotejo({f}, 1500 + 10 * n, cn);
            const std::vector<LineaMasiva> alla = cotejo({f}, 1700 + 10 * n, *otra);
            ASSERT_EQ(lineas.size(), 2u);
            ASSERT_TRUE(lineas[1].ultimaDelGrupo);
            const LineaMasiva& pagada = lineas[enCajaLinea];
            crear_boleta(800 + n, "QRA001", f.apo, pagada.rutAlu, QDate(2024, 3, 9), QDate(2024, 3, 9), Pesos(enCaja),
                         "caja", "ctdo", {{pagada.folioDtll, Pesos(enCaja)}}, {}, {}, *caja);

            const Corrida c = libro(lineas, cn);
            std::vector<EstadoLineaLibro> estados(2, EstadoLineaLibro::Agregada);
            estados[enCajaLinea] = EstadoLineaLibro::YaNoCalifica;
            EXPECT_EQ(c.estados, estados);
            EXPECT_EQ(texto("SELECT CONCAT_WS('/', abono_mens, monto_mens) FROM fnza_mensualidad WHERE run_apo = ?",
                            {f.apo}),
                      QStringLiteral("%1/200000").arg(100000 + enCaja));
            // Not paid by half the group; with the desk's whole payment the month owes nothing, and the
            // coupon leaves collection as any coupon of a month that stops being owed, also when the
            // line that leaves it so is not the group's last.
            EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones d JOIN fnza_cuponeras c USING (folio_cuponera) "
                            "WHERE c.rut_apo = ?",
                            {f.apo}),
                      enCaja == 100000 ? "DE" : "PE");
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_cuponeras l JOIN fnza_cuponeras c USING (folio_cuponera) "
                             "WHERE c.rut_apo = ? AND l.cod_operacion = 'PAG'",
                             {f.apo}),
                      0);
            EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', origen, agno, mes, monto, fech_rec, cab_bol, num_cup, "
                            "folio_dtll, estado)) FROM fnza_pagos_por_devolver WHERE rut_apo = ?",
                            {f.apo}),
                      QStringLiteral("BCI 2024 3 100000 2024-03-08 2024 01 %1 pend").arg(pagada.folioDtll));
            ASSERT_TRUE(c.informe);
            EXPECT_TRUE(c.informe->text.contains(
                QStringLiteral("Los $100000 que pagó quedan como dinero a devolver al apoderado %1.").arg(f.apo)))
                << c.informe->text.toStdString();

            // The same file booked again from another workstation: the refused line is kept once, the
            // booked one is that booking's.
            const Corrida segunda = libro(alla, *otra);
            EXPECT_EQ(segunda.estados, std::vector<EstadoLineaLibro>(2, EstadoLineaLibro::YaNoCalifica));
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_pagos_por_devolver WHERE rut_apo = ?", {f.apo}), 1);
        }
    }
}

// Two workstations book the same bank file, each from its own match and with first folios of its
// own (the folio box lets each cashier type one): the second's lines are all refused, one report
// names them, and each fee is credited once, each coupon paid once. The same for a file of one
// matched line booked from two desks.
TEST_F(CotejoYLibroTest, DosEstacionesQueAgreganElMismoArchivoAbonanCadaCuotaUnaVez)
{
    auto otra = db.openAnother();
    struct Caso {
        const char* nombre;
        std::vector<int> alumnos;  // per family of the file
    };
    const Caso casos[] = {{"seis cuotas en cuatro grupos", {1, 2, 1, 2}}, {"una línea", {1}}};
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::vector<Familia> archivo;
        for (int alumnos : k.alumnos)
            archivo.push_back(familia(++n, alumnos));
        const std::vector<LineaMasiva> aqui = cotejo(archivo, 3000 + 100 * n, cn);
        const std::vector<LineaMasiva> alla = cotejo(archivo, 5000 + 100 * n, *otra);
        ASSERT_EQ(aqui.size(), alla.size());
        const qint64 boletas = numero("SELECT COUNT(*) FROM fnza_boletas");

        const Corrida primera = libro(alla, *otra);
        EXPECT_EQ(primera.estados, std::vector<EstadoLineaLibro>(alla.size(), EstadoLineaLibro::Agregada));
        EXPECT_FALSE(primera.informe);
        const Corrida segunda = libro(aqui, cn);
        EXPECT_EQ(segunda.estados, std::vector<EstadoLineaLibro>(aqui.size(), EstadoLineaLibro::YaNoCalifica));
        ASSERT_TRUE(segunda.informe);
        EXPECT_EQ(segunda.informe->text.count(QStringLiteral("\nBoleta nº")), static_cast<qsizetype>(aqui.size()));

        QStringList pagadas;
        for (size_t i = 0; i < aqui.size(); ++i)
            pagadas << "clda 100000";
        EXPECT_EQ(cuotas(archivo), pagadas.join(", "));
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas"), boletas + static_cast<qint64>(alla.size()));
        EXPECT_EQ(filas("fnza_pagos_por_devolver"), 0) << "the bank's money is booked once, nothing to return";
        for (const Familia& f : archivo) {
            EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones d JOIN fnza_cuponeras c USING (folio_cuponera) "
                            "WHERE c.rut_apo = ?",
                            {f.apo}),
                      "PA");
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_cuponeras l JOIN fnza_cuponeras c USING (folio_cuponera) "
                             "WHERE c.rut_apo = ?",
                             {f.apo}),
                      1);
        }
    }
}

// Three families' March collected (by the bank, or by the gateway) and seen owed at the match;
// another workstation then changes the middle family's fee: deletes it, or takes the month at a
// desk. The run refuses that line alone, books the ones before and after it, and its one report
// names the refused line, whose money is kept as the guardian's to return under its origin.
TEST_F(CotejoYLibroTest, UnaLineaQueOtraEstacionCambioTrasElCotejoSeRechazaSolaYLaCorridaSigue)
{
    auto otra = db.openAnother();
    struct Caso {
        const char* nombre;
        const char* origen;
        bool elimina;  // else paid at a desk
        const char* porque;
    };
    const Caso casos[] = {
        {"cuota eliminada, pago del banco", "BCI", true, "La cuota de folio interno nº%1 ya no existe"},
        {"mes pagado en caja, pago de la pasarela", "UPAGO", false, "ya tiene abonados $100000, pagados con la boleta nº"},
    };
    int n = 40;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::vector<Familia> archivo{familia(++n, 1), familia(++n, 1), familia(++n, 1)};
        std::vector<PagoInformado> pagos = pagosDe(archivo);
        for (PagoInformado& p : pagos) {
            p.origen = k.origen;
            p.numCup = "1";
        }
        const ResultadoDesglose d = desglose(pagos, 100 * n, cn);
        ASSERT_TRUE(d.anomalias.isEmpty()) << d.anomalias.join("\n").toStdString();
        const std::vector<LineaMasiva>& lineas = d.lineas;
        ASSERT_EQ(lineas.size(), 3u);
        const Folio cambiada = archivo[1].detalles[0];
        if (k.elimina)
            otra->execute("DELETE FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {cambiada});
        else
            crear_boleta(900 + n, "QRA001", archivo[1].apo, lineas[1].rutAlu, QDate(2024, 3, 9), QDate(2024, 3, 9),
                         Pesos(100000), "caja", "ctdo", {{cambiada, Pesos(100000)}}, {}, {}, *otra);

        const Corrida c = libro(lineas, cn);
        EXPECT_EQ(c.estados, (std::vector<EstadoLineaLibro>{EstadoLineaLibro::Agregada, EstadoLineaLibro::YaNoCalifica,
                                                             EstadoLineaLibro::Agregada}));
        for (const Familia& f : {archivo[0], archivo[2]})
            EXPECT_EQ(texto("SELECT CONCAT_WS(' ', estado_dtll, monto_abono) FROM fnza_detalle_mensualidad "
                            "WHERE folio_dtll = ?",
                            {f.detalles[0]}),
                      "clda 100000");
        if (!k.elimina)
            EXPECT_EQ(numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {cambiada}), 100000)
                << "credited once, by the desk";
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {lineas[1].folio}), 0);
        ASSERT_TRUE(c.informe);
        EXPECT_EQ(c.noAgregadas.size(), 1);
        EXPECT_TRUE(c.noAgregadas.value(0).startsWith(QStringLiteral("Boleta nº%1: ").arg(lineas[1].folio)));
        EXPECT_TRUE(c.informe->text.contains(QString::fromUtf8(k.porque).arg(cambiada))) << c.informe->text.toStdString();
        EXPECT_TRUE(c.informe->text.contains(
            QStringLiteral("Los $100000 que pagó quedan como dinero a devolver al apoderado %1.").arg(archivo[1].apo)))
            << c.informe->text.toStdString();
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', origen, monto, folio_dtll, estado)) FROM fnza_pagos_por_devolver "
                        "WHERE rut_apo IN (?, ?, ?)",
                        {archivo[0].apo, archivo[1].apo, archivo[2].apo}),
                  QStringLiteral("%1 100000 %2 pend").arg(k.origen).arg(cambiada));
    }
}

class Libro2004Test : public LibroMasivoTest {
protected:
    void SetUp() override
    {
        LibroMasivoTest::SetUp();
        cn.execute(QStringLiteral("INSERT INTO `%1`.anualidad_x_apo (rut_apo, id_cuota, fecha_venc, pagado) "
                                  "VALUES (?, 3, '2004-05-10', 0)")
                       .arg(legado),
                   {kApoLibro});
        LineaMasiva l;
        l.legado = true;
        l.rutApo = kApoLibro;
        l.rutAlu = "22222220-2";
        l.folio = 77;
        l.mensualidad = Pesos(21000);
        l.exencion = Pesos(6000);
        l.totalAlumno = Pesos(15000);
        l.vencimiento = QDate(2004, 5, 10);
        l.recaudacion = QDate(2004, 5, 8);
        l.anno = 2004;
        l.ultimaDelGrupo = true;
        lineas = {l};
    }
    std::vector<LineaMasiva> lineas;
};

TEST_F(Libro2004Test, ALegacyLineBooksTheLegacyTablesAndAMirrorThatLeavesTheFolioToTheBook)
{
    // A receipt of the book with the same number is another series: the mirror does not clash with it.
    const Folio d1 = detalle("22222221-2", kApoLibro, "esco", 3, 100000);
    crear_boleta(77, "QRA001", kApoLibro, "22222221-2", QDate(2024, 3, 1), QDate(2024, 3, 1), Pesos(100000), "caja",
                 "ctdo", {{d1, Pesos(100000), 1}}, {}, {}, cn);
    EXPECT_EQ(AgregaLineaAlLibro(lineas, 0, {0, 0}, contexto, cn).estado, EstadoLineaLibro::Agregada);
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS(' ', FOLIO, MONTO_ARANCEL, MONTO_EXENCION, MONTO_TOTAL, PROCEDENCIA, "
                                   "COD_CONV_BCI, FEC_VEN_CUOTA) FROM `%1`.bol_apo_x_alu")
                        .arg(legado)),
              "00000077 21000 6000 15000 2 600 2004-05-10");
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS(' ', ID_CUOTA, FOLIO, MONTO) FROM `%1`.pagos").arg(legado)),
              "3 00000077 15000");
    EXPECT_EQ(numero(QStringLiteral("SELECT pagado FROM `%1`.anualidad_x_apo").arg(legado)), 15000);
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', estado_blta, monto_blta, espejo_2004) FROM fnza_boletas "
                    "WHERE estado_blta = '2004'"),
              "2004 15000 1");
    // The mirror does not make the book's folio look taken, and the cash desk still finds its own.
    EXPECT_EQ(num_folio_blta(77, "QRA001", cn),
              numero("SELECT folio_blta FROM fnza_boletas WHERE estado_blta = 'aprb'"));

    // Again: the legacy book holds the folio; the window asks.
    EXPECT_EQ(AgregaLineaAlLibro(lineas, 0, {0, 0}, contexto, cn).estado, EstadoLineaLibro::YaExiste2004);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM `%1`.bol_apo_x_alu").arg(legado)), 1);
}

TEST_F(Libro2004Test, TwoWorkstationsOnOneLegacyFolioBookItOnce)
{
    // A second workstation is half way through booking the same folio: it holds the agreement's
    // lock and has written its receipt, not yet committed.
    auto otra = db.openAnother();
    platform::Transaction tx(*otra);
    data::TomaBloqueo("legado2004:600", "OTRA", *otra);
    otra->execute(QStringLiteral("INSERT INTO `%1`.bol_apo_x_alu (RUT_APO, CI_ALU, FOLIO, COD_CONV_BCI) "
                                 "VALUES (?, '22222220-2', '00000077', '600')")
                      .arg(legado),
                  {kApoLibro});
    auto esta = db.openAnother();
    auto resultado = std::async(std::launch::async, [&] {
        return AgregaLineaAlLibro(lineas, 0, {0, 0}, contexto, *esta).estado;
    });
    EXPECT_EQ(resultado.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    tx.commit();
    EXPECT_EQ(resultado.get(), EstadoLineaLibro::YaExiste2004);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM `%1`.bol_apo_x_alu").arg(legado)), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM `%1`.pagos").arg(legado)), 0);
}

TEST(LibroMasivoReglas, RangeRefusalsAndTheQuestionOnDifferingGroups)
{
    std::vector<LineaMasiva> lineas(3);
    lineas[1].ultimaDelGrupo = true;
    lineas[1].rutApo = "1-9";
    lineas[1].diferencia = true;
    lineas[2].ultimaDelGrupo = true;
    for (auto [a, b, rango] : {std::tuple{"1500", "", RangoMasivo{0, 1}}, std::tuple{"1502", "1500", RangoMasivo{0, 1}},
                               std::tuple{"1500", "1501", RangoMasivo{-1, 1}}, std::tuple{"1500", "1501", RangoMasivo{2, 1}}})
        EXPECT_EQ(ValidaFoliosRango(a, b, rango, 3)->text, "Error en los Folios Seleccionados") << a << b;
    EXPECT_FALSE(ValidaFoliosRango(" 1500", "1501 ", {0, 1}, 3));
    EXPECT_FALSE(PreguntaGruposConDiferencia(lineas, {2, 2}, "agregarlas al libro"));
    const auto p = PreguntaGruposConDiferencia(lineas, {0, 2}, "agregarlas al libro");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->text.contains("1-9"));
    EXPECT_EQ(p->defaultAnswer, platform::Answer::No);
}

}  // namespace
