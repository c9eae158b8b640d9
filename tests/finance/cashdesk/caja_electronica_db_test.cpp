#include "finance/cashdesk/caja_electronica.h"

#include "common/fechas.h"
#include "common/ini.h"
#include "data/caja_electronica.h"
#include "data/mensualidades.h"
#include "finance/cashdesk/arreglos_caja.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/desglose_pagos.h"
#include "finance/cashdesk/pago_caja.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/edicion_mensualidad.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

const QString kApoCaja = QStringLiteral("12345678-5");
const QString kAluCaja = QStringLiteral("22222222-2");

class CajaTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        base = db.name() + QStringLiteral("_sw");
        cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
        QFile f(kalmeo::test::sourceDir() + QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
        f.open(QIODevice::ReadOnly);
        QString sql = QString::fromUtf8(f.readAll());
        sql.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS iw_gsaen"),
                    QStringLiteral("CREATE TABLE IF NOT EXISTS `%1`.iw_gsaen").arg(base));
        sql = sql.mid(sql.indexOf(QStringLiteral("CREATE"))).section(QLatin1Char(';'), 0, 0);
        cn.execute(sql);
        cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
        ajustes.basesContables = {base};
        ajustes.sustitutoMariaDB = true;
        ajustes.correoPorDefecto = "boletas@colegio.cl";
        ajustes.conector.clear();
        cn.execute("INSERT INTO cfg (param, valor) VALUES (?, ?), (?, ?), (?, ?), (?, ?)",
                   {QStringLiteral("mes_trabajo"), QStringLiteral("202403"), QStringLiteral("Bodega_CAJA"),
                    QStringLiteral("01"), QStringLiteral("Bodega_ZUR"), QStringLiteral("3"), QStringLiteral("CODVQ"),
                    QStringLiteral("QRB001")});
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador, certificado_digital) "
                   "VALUES (?, ?, ?, ?)",
                   {QStringLiteral("CAJA1"), dir.filePath("import.txt"), QStringLiteral("3"), QStringLiteral("CERT-1")});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, dir_apo) VALUES "
                   "(?, ?, ?, ?, ?, ?)",
                   {kApoCaja, QStringLiteral("PEREZ"), QStringLiteral("SOTO"), QStringLiteral("JUAN"),
                    QStringLiteral("juan@correo.cl"), QStringLiteral("LOS AROMOS 1, DEPTO 2")});
    }
    void TearDown() override
    {
        cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        FinanzasTest::TearDown();
    }

    void contable(qint64 folio)
    {
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio) VALUES (?, ?)").arg(base),
                   {QStringLiteral("B"), folio});
    }

    std::vector<FilaDetalleCaja> filasDe(const std::vector<Folio>& folios)
    {
        std::vector<FilaDetalleCaja> r;
        for (Folio f : folios) {
            auto rs = cn.query("SELECT mes, monto_tot_cuota, monto_abono, estado_dtll, fech_venc FROM "
                               "fnza_detalle_mensualidad WHERE folio_dtll = ?",
                               {f});
            FilaDetalleCaja d;
            d.folio = f;
            d.mes = rs.field(0).toInt();
            d.nombreMes = common::NombreMes(d.mes);
            d.cuota = Pesos(rs.field(1).toLongLong());
            d.abonado = Pesos(rs.field(2).toLongLong());
            d.aPagar = d.cuota - d.abonado;
            d.estado = rs.field(3).toString();
            d.vencimiento = rs.field(4).toDate();
            r.push_back(d);
        }
        return r;
    }

    EmisionBoleta emision(const QString& folio)
    {
        EmisionBoleta e;
        e.textoFolio = folio;
        e.fecha = QDate(2024, 3, 8);
        e.formaPago1 = 0;
        e.runApo = kApoCaja;
        e.nombreApo = "PEREZ SOTO JUAN";
        e.runAlu = kAluCaja;
        e.nombreAlu = "PEREZ ROJAS ANA";
        e.colegio = "QRB001";
        e.agno = 2024;
        e.totales.cuotas = e.totales.aPagar = Pesos(90000);
        return e;
    }

    LibroBoleta libro(const QString& folio, const std::vector<Folio>& folios, int forma2 = -1)
    {
        LibroBoleta l;
        l.textoFolio = folio;
        l.fecha = QDate(2024, 3, 8);
        l.formaPago1 = 0;
        l.formaPago2 = forma2;
        l.runApo = kApoCaja;
        l.runAlu = kAluCaja;
        l.colegio = "QRB001";
        l.agno = 2024;
        l.filas = filasDe(folios);
        l.seleccion = SeleccionCaja::De(l.filas);
        MarcaDetalles(l.seleccion, static_cast<int>(folios.size()) - 1);
        l.aPagar = CalculaTotales(l.filas, l.seleccion).aPagar;
        l.textoMonto1 = l.aPagar.texto();
        return l;
    }

    QString foto()
    {
        return texto("SELECT CONCAT_WS(?, (SELECT COUNT(*) FROM fnza_boletas), "
                     "(SELECT COUNT(*) FROM fnza_movimientos_mensualidad), (SELECT COUNT(*) FROM fnza_elimina_cobranza), "
                     "(SELECT COUNT(*) FROM fnza_historico_log), (SELECT COUNT(*) FROM fnza_folios_electronicos), "
                     "(SELECT GROUP_CONCAT(CONCAT(estado_dtll, monto_abono) ORDER BY folio_dtll) FROM fnza_detalle_mensualidad))",
                     {QStringLiteral("/")});
    }

    QTemporaryDir dir;
    QString base;
    AjustesCaja ajustes;
};

TEST_F(CajaTest, ArreglosDeApertura)
{
    const Folio a = detalle(kAluCaja, kApoCaja, "esco", 3, 50000, "QRB001", 2021);  // impg, paid in full by hand
    const Folio b = detalle(kAluCaja, kApoCaja, "esco", 4, 50000, "QRB001", 2021);  // nula with amounts paid
    const Folio c = detalle(kAluCaja, kApoCaja, "esco", 3, 50000, "QRB001", 2019);  // before the year: kept
    const Folio d = detalle(kAluCaja, kApoCaja, "esco", 5, 0, "QRB001", 2020);      // net 0, credit 100: kept
    const Folio e = detalle(kAluCaja, kApoCaja, "esco", 6, 40000, "QRB001", 2011);  // exemptions moved
    const Folio f = detalle(kAluCaja, kApoCaja, "esco", 7, 40000, "QRB001", 2010);  // exemptions kept
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = ?, estado_dtll = ? WHERE folio_dtll IN (?, ?, ?)",
               {50000, QStringLiteral("impg"), a, b, c});
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = ? WHERE folio_dtll = ?", {QStringLiteral("nula"), b});
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = ?, estado_dtll = ? WHERE folio_dtll = ?",
               {100, QStringLiteral("abon"), d});
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = ?, monto_exen_tipo_pago = ? "
               "WHERE folio_dtll IN (?, ?)",
               {5000, 2000, e, f});
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_tipo_pago = ? WHERE folio_dtll = ?", {0, e});
    cn.execute("UPDATE fnza_mensualidad m JOIN fnza_detalle_mensualidad x ON x.folio_mens = m.folio_mens "
               "SET m.monto_mens = ?, m.abono_mens = ? WHERE x.folio_dtll = ?",
               {0, 100, d});

    const auto r = ArreglaLibroAlAbrir(VarianteCaja::Electronica, ajustes, cn);
    EXPECT_EQ(r.sentencias, 11);
    auto estado = [&](Folio x) { return texto("SELECT estado_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {x}); };
    EXPECT_EQ(estado(a), "clda");
    EXPECT_EQ(estado(b), "nula");
    EXPECT_EQ(estado(c), "impg");
    EXPECT_EQ(estado(d), "abon");
    EXPECT_EQ(filaMes(d).section(' ', 0, 0), "cred");
    EXPECT_EQ(texto("SELECT CONCAT(monto_exen_tipo_pago, ?, monto_exen_desc) FROM fnza_detalle_mensualidad WHERE "
                    "folio_dtll = ?",
                    {QStringLiteral("/"), e}),
              "5000/0");
    EXPECT_EQ(texto("SELECT CONCAT(monto_exen_tipo_pago, ?, monto_exen_desc) FROM fnza_detalle_mensualidad WHERE "
                    "folio_dtll = ?",
                    {QStringLiteral("/"), f}),
              "2000/5000");

    // A second opening changes nothing.
    const auto otra = ArreglaLibroAlAbrir(VarianteCaja::Electronica, ajustes, cn);
    EXPECT_EQ(otra.filas, 0);
}

TEST_F(CajaTest, MarcasDeCupones)
{
    const Folio marzo = detalle(kAluCaja, kApoCaja, "esco", 3, 85000, "QRB001", 2024);
    const QDate venc = cn.scalar("SELECT fech_venc FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {marzo}).toDate();
    const QString numero = NumeroCupon("", venc);
    auto cupon = [&](const QString& libro, const QString& estado) {
        cn.execute("DELETE FROM fnza_deta_cupones");
        cn.execute("DELETE FROM fnza_cuponeras");
        cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
                   {kApoCaja, QStringLiteral("QRB001"), 2024, libro});
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                   "VALUES (?, ?, ?, ?, ?, LAST_INSERT_ID())",
                   {numero, 3, venc, 85000, estado});
    };
    cupon("PE", "PE");
    EXPECT_FALSE(MarcaEliminacionCobranza(marzo, kApoCaja, "QRB001", cn));
    cupon("PA", "GC");
    EXPECT_FALSE(MarcaEliminacionCobranza(marzo, kApoCaja, "QRB001", cn));
    cupon("PE", "GC");
    EXPECT_TRUE(MarcaEliminacionCobranza(marzo, kApoCaja, "QRB001", cn));
    EXPECT_FALSE(MarcaEliminacionCobranza(marzo, kApoCaja, "QRB001", cn));
    EXPECT_EQ(texto("SELECT CONCAT_WS(?, rut_apo, cab_bol, num_cup, fech_ven, monto, estado) FROM fnza_elimina_cobranza",
                    {QStringLiteral("|")}),
              QStringLiteral("%1|%2|1|%3|85000|eliminar").arg(kApoCaja, numero, venc.toString(Qt::ISODate)));
}

// A receipt's coupons marked at once as one by one: for each due date the first coupon of its
// number in the guardian's pending books decides, and only one in collection is marked, once,
// with its value; a mark already there stays as it was.
TEST_F(CajaTest, MarcasDeCuponesDeUnaBoleta)
{
    std::vector<Folio> folios;
    for (int mes = 3; mes <= 7; ++mes)
        folios.push_back(detalle(kAluCaja, kApoCaja, "esco", mes, 85000, "QRB001", 2024));
    folios.push_back(detalle("33333333-3", kApoCaja, "esco", 3, 85000, "QRB001", 2024));  // March again: its coupon once
    const auto libro = [&](const QString& rut, const QString& estado) {
        cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
                   {rut, QStringLiteral("QRB001"), 2024, estado});
        return numero("SELECT MAX(folio_cuponera) FROM fnza_cuponeras");
    };
    const qint64 pendiente = libro(kApoCaja, "PE"), pagado = libro(kApoCaja, "PA"), ajeno = libro("99999999-9", "PE");
    const auto vencimiento = [&](int mes) {
        return cn.scalar("SELECT fech_venc FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {folios[mes - 3]}).toDate();
    };
    const auto cupon = [&](int mes, qint64 valor, const QString& estado, qint64 cuponera) {
        const QDate venc = vencimiento(mes);
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) VALUES (?, ?, ?, ?, ?, ?)",
                   {NumeroCupon("", venc), mes, venc, valor, estado, cuponera});
    };
    cupon(3, 85000, "GC", pendiente);  // marked
    cupon(4, 85000, "PE", pendiente);  // the first of April's number is not in collection: none
    cupon(4, 85000, "GC", pendiente);
    cupon(5, 85000, "GC", pagado);     // a closed book: none
    cupon(6, 85000, "GC", ajeno);      // another guardian's: none
    cupon(7, 70000, "GC", pendiente);  // already marked: stays
    cn.execute("INSERT INTO fnza_elimina_cobranza (rut_apo, cab_bol, num_cup, fech_ven, monto, estado) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {kApoCaja, NumeroCupon("", vencimiento(7)), QStringLiteral("5"), vencimiento(7), 1, QStringLiteral("eliminar")});
    ASSERT_EQ(cn.scalar("SELECT fech_venc FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {folios.back()}).toDate(),
              vencimiento(3));

    MarcaEliminacionesCobranza(folios, kApoCaja, "QRB001", cn);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(?, rut_apo, cab_bol, num_cup, fech_ven, monto, estado) "
                    "ORDER BY fech_ven SEPARATOR ' ') FROM fnza_elimina_cobranza",
                    {QStringLiteral("|")}),
              QStringLiteral("%1|202401|1|%2|85000|eliminar %1|202405|5|%3|1|eliminar")
                  .arg(kApoCaja, vencimiento(3).toString(Qt::ISODate), vencimiento(7).toString(Qt::ISODate)));
}

// A month paid at the desk takes its coupon out of collection: one the bank holds ('PE', and the
// never-set 'GC') is marked for removal there, one not yet sent ('GE') is removed; both go on the
// removal list. A month still owed keeps its coupon. March is the family's two children's: the
// first child's receipt leaves it owed, another desk's receipt for the second settles it. When the
// bank then reports March paid, the match at a third workstation names the guardian, the month and
// the amount as money to return, counts none of it as paid, and keeps it once however often the
// payments are downloaded.
TEST_F(CajaTest, UnMesPagadoEnCajaSaleDeLaCobranzaYElPagoDelBancoQuedaPorDevolver)
{
    const QString hermano = QStringLiteral("33333333-3");
    for (const QString& alu : {kAluCaja, hermano}) {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', 'ANA')",
                   {alu});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, 2024, '110', 3, 'A', 'SI', '1111-11-11')",
                   {alu});
    }
    std::vector<Folio> suyos;
    suyos.push_back(detalle(kAluCaja, kApoCaja, "esco", 3, 178900, "QRB001", 2024));
    for (int mes = 4; mes <= 6; ++mes)
        suyos.push_back(detalle(kAluCaja, kApoCaja, "esco", mes, 150000, "QRB001", 2024));
    const Folio marzoHermano = detalle(hermano, kApoCaja, "esco", 3, 178900, "QRB001", 2024);
    cuponeraDePrueba(kApoCaja, "QRB001", 2024,
                     {{3, "PE", 357800}, {4, "GE", 150000}, {5, "GC", 150000}, {6, "PE", 150000}}, "CUPONES");
    const auto estados = [&] {
        return texto("SELECT GROUP_CONCAT(CONCAT(mes, estado) ORDER BY mes) FROM fnza_deta_cupones");
    };
    const auto lista = [&] {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', cab_bol, num_cup, monto, estado) ORDER BY fech_ven SEPARATOR "
                     "' / ') FROM fnza_elimina_cobranza");
    };

    // The first child's March to May: April and May settle, March is still his brother's to pay.
    contable(2001);
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    ASSERT_TRUE(AgregaAlLibro(libro("2001", {suyos[0], suyos[1], suyos[2]}), PerfilReciboElectronica(), *almacen,
                              ajustes, cn)
                    .registrada);
    EXPECT_EQ(estados(), "3PE,4EL,5DE,6PE");
    EXPECT_EQ(lista(), "202402 2 150000 eliminar / 202403 3 150000 eliminar");
    // Each removal with its row in the coupon log; the coupons keep the owner whose order run sends
    // the bank the removal.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(d.mes, l.cod_operacion) ORDER BY d.mes) FROM fnza_log_cuponeras l "
                    "JOIN fnza_deta_cupones d ON d.folio_cupon = l.folio_cupon"),
              "4ELI,5ELI");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT loginusuario) FROM fnza_deta_cupones"), "CUPONES");

    // Another desk takes the brother's March: the month owes nothing now.
    auto otraCaja = db.openAnother();
    contable(2002);
    LibroBoleta b = libro("2002", {marzoHermano});
    b.runAlu = hermano;
    ASSERT_TRUE(AgregaAlLibro(b, PerfilReciboElectronica(), *almacen, ajustes, *otraCaja).registrada);
    EXPECT_EQ(estados(), "3DE,4EL,5DE,6PE");
    EXPECT_TRUE(lista().startsWith("202401 1 357800 eliminar / ")) << lista().toStdString();

    // The bank's report of March, matched at the mass receipts' workstation.
    auto masivo = db.openAnother();
    PagoInformado pago;
    pago.rutCli = kApoCaja;
    pago.cabBol = "2024";
    pago.numCup = "01";
    pago.recaudacion = QDate(2024, 3, 11);
    pago.vencimiento = QDate(2024, 3, 10);
    pago.monto = pago.montoTotal = Pesos(357800);
    pago.convenio = "600";
    pago.origen = "BCI";
    pago.colegio = "QRB001";
    ParametrosDesglose parametros;
    parametros.folioInicial = 5000;
    parametros.banco = "16";
    parametros.tipoEmpresa = "VLM";
    LectorPlanBD lector(*masivo);
    const ResultadoDesglose d = Desglosa({pago}, parametros, lector);
    ASSERT_EQ(d.lineas.size(), 2u);
    for (const LineaMasiva& linea : d.lineas)
        EXPECT_NE(CeldasLinea(linea)[6], "Cancelada");
    EXPECT_EQ(d.boletas, 0);
    EXPECT_EQ(d.totalPagado, Pesos());
    EXPECT_EQ(d.totalGrupos, Pesos());
    const QString anomalias = d.anomalias.join("\n");
    EXPECT_TRUE(anomalias.contains("Rut Apoderado 12345678-5 JUAN PEREZ SOTO: Pago de $357.800 de Marzo 2024"))
        << anomalias.toStdString();
    EXPECT_TRUE(anomalias.contains("dinero a devolver al apoderado")) << anomalias.toStdString();

    GuardaPagosSinDeuda(d.pagosSinDeuda, *masivo);
    GuardaPagosSinDeuda(Desglosa({pago}, parametros, lector).pagosSinDeuda, *masivo);
    EXPECT_EQ(filas("fnza_pagos_por_devolver"), 1);
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', origen, rut_apo, colegio, agno, mes, monto, fech_rec, fech_ven, estado, "
                    "usuario) FROM fnza_pagos_por_devolver"),
              "BCI 12345678-5 QRB001 2024 3 357800 2024-03-11 2024-03-10 pend CAJA1");
}

// The desk's receipt took April to June out of collection; annulled, the months owe again and get
// their coupons back as they were, named in the annulment's word: the one never sent ('GE') is
// generated again, those the bank still holds ('GC', 'PE': their removal not sent yet) take their
// state again, so the bank is sent no coupon twice, and their drop orders are withdrawn.
TEST_F(CajaTest, UnaBoletaAnuladaDevuelveALaCobranzaLosCuponesQueSacoDeElla)
{
    cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', 'ANA')",
               {kAluCaja});
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
               "VALUES (?, 2024, '110', 3, 'A', 'SI', '1111-11-11')",
               {kAluCaja});
    std::vector<Folio> suyos;
    for (int mes = 4; mes <= 6; ++mes)
        suyos.push_back(detalle(kAluCaja, kApoCaja, "esco", mes, 150000, "QRB001", 2024));
    cuponeraDePrueba(kApoCaja, "QRB001", 2024, {{4, "GE", 150000}, {5, "GC", 150000}, {6, "PE", 150000}}, "CUPONES");
    const auto estados = [&] {
        return texto("SELECT GROUP_CONCAT(CONCAT(mes, estado) ORDER BY mes) FROM fnza_deta_cupones");
    };
    contable(2001);
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    ASSERT_TRUE(AgregaAlLibro(libro("2001", suyos), PerfilReciboElectronica(), *almacen, ajustes, cn).registrada);
    ASSERT_EQ(estados(), "4EL,5DE,6DE");

    const Resultado<bool> anulada = AnularBoleta(2001, QDate(2024, 4, 12), *db.openAnother(), "err", "QRB001");
    ASSERT_TRUE(anulada.valor);
    EXPECT_EQ(estados(), "4GE,5GC,6PE");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY fech_ven) FROM fnza_elimina_cobranza"),
              "restituido,restituido,restituido");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_cuponeras WHERE cod_operacion = 'RES'"), 3);
    QStringList textos;
    for (const auto& m : anulada.avisos.mensajes)
        textos << m.text;
    const QString dicho = textos.join("\n");
    EXPECT_EQ(dicho.count("volvió a la cobranza"), 3) << dicho.toStdString();
    EXPECT_TRUE(dicho.contains("de Abril 2024") && dicho.contains("se enviará al banco en el próximo archivo de órdenes"))
        << dicho.toStdString();
    EXPECT_EQ(dicho.count("sigue en el banco"), 2) << dicho.toStdString();
}

TEST_F(CajaTest, FolioPropuestoSobreContabilidadYReclamados)
{
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    EXPECT_EQ(ProponeFolio(41, PerfilReciboElectronica(), *almacen, ajustes, cn), 42);  // no receipt anywhere: the book's last + 1
    data::InsertaFolioReclamado(base, 60, "CAJA2", "1-9", "QRB001", cn);
    EXPECT_EQ(ProponeFolio(41, PerfilReciboElectronica(), *almacen, ajustes, cn), 61);  // nor above a folio another desk holds
    contable(1500);
    EXPECT_EQ(ProponeFolio(41, PerfilReciboElectronica(), *almacen, ajustes, cn), 1501);
    data::InsertaFolioReclamado(base, 1501, "CAJA2", "1-9", "QRB001", cn);
    EXPECT_EQ(ProponeFolio(41, PerfilReciboElectronica(), *almacen, ajustes, cn), 1502);
    ajustes.basesContables = {"OTRA"};
    EXPECT_THROW(ProponeFolio(41, PerfilReciboElectronica(), *almacen, ajustes, cn), ErrorFinanzas);
}

TEST_F(CajaTest, EmisionEscribeTraspasoArchivoYBitacora)
{
    // Working month refused: nothing written.
    EmisionBoleta e = emision("1501");
    e.fecha = QDate(2024, 4, 2);
    const QString antes = foto();
    auto r = EmiteBoleta(e, PerfilReciboElectronica(), ajustes, cn);
    EXPECT_FALSE(r.emitida);
    EXPECT_EQ(foto(), antes);

    r = EmiteBoleta(emision("1501"), PerfilReciboElectronica(), ajustes, cn);
    ASSERT_TRUE(r.emitida) << (r.rechazo ? r.rechazo->text.toStdString() : "");
    EXPECT_FALSE(r.conectorIniciado);
    EXPECT_EQ(r.avisos.lineasLog.size(), 1);
    EXPECT_TRUE(texto("SELECT boleta FROM fnza_temp_boleta_electronica_3").startsWith("Tipo_de_Documento_de_Venta;"));
    EXPECT_EQ(texto("SELECT certificado_digital FROM fnza_temp_boleta_electronica_3"), "CERT-1");
    EXPECT_EQ(texto("SELECT COALESCE(boleta, ?) FROM fnza_temp_boleta_electronica", {QStringLiteral("")}), "");
    QFile f(dir.filePath("import.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = f.readAll().split('\n');
    EXPECT_EQ(lineas.size(), 4);
    EXPECT_TRUE(lineas[2].startsWith("B;S;V;1;1501;08/03/2024;01;08/03/2024;PEREZ ROJAS ANA          Curso: ;"));
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log"),
              "Se a impreso la boleta con folio 1501, con monto 90000 para los meses de  hasta ");

    // The same desk and guardian may press again; another desk is told.
    EXPECT_TRUE(EmiteBoleta(emision("1501"), PerfilReciboElectronica(), ajustes, cn).emitida);
    common::loginState().UsuarioActual = "CAJA2";
    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador) VALUES (?, ?, ?)",
               {QStringLiteral("CAJA2"), dir.filePath("import2.txt"), QStringLiteral("7")});
    r = EmiteBoleta(emision("1501"), PerfilReciboElectronica(), ajustes, cn);
    EXPECT_FALSE(r.emitida);
    ASSERT_TRUE(r.rechazo);
    EXPECT_TRUE(r.rechazo->text.contains("1501"));
    // Coordinator 7 writes no hand-off table but issues.
    const QString b3 = texto("SELECT boleta FROM fnza_temp_boleta_electronica_3");
    EXPECT_TRUE(EmiteBoleta(emision("1502"), PerfilReciboElectronica(), ajustes, cn).emitida);
    EXPECT_EQ(texto("SELECT boleta FROM fnza_temp_boleta_electronica_3"), b3);

    // Not a whole positive number.
    r = EmiteBoleta(emision("15O3"), PerfilReciboElectronica(), ajustes, cn);
    EXPECT_FALSE(r.emitida);
    EXPECT_EQ(r.foco, "Text7");

    // The coordinator's table lost its prepared row: an error, and the folio's claim and the audit
    // row go back with it.
    common::loginState().UsuarioActual = "CAJA1";
    cn.execute("DELETE FROM fnza_temp_boleta_electronica_3");
    const QString sinFila = foto();
    EXPECT_THROW(EmiteBoleta(emision("1503"), PerfilReciboElectronica(), ajustes, cn), ErrorFinanzas);
    EXPECT_EQ(foto(), sinFila);
}

// The user's import file is written only inside the workstation's export folder: a path of the
// database that leads out of it (another folder, a "..", a link inside the folder to a file or a
// folder outside) is refused, naming it, before anything is written or claimed; one inside issues.
TEST_F(CajaTest, LaRutaDeImportacionSoloSeEscribeDentroDeLaCarpetaDeExportacion)
{
    const QString exportacion = dir.filePath("exportacion");
    const QString fuera = dir.filePath("fuera");
    ASSERT_TRUE(QDir().mkpath(exportacion + "/dentro"));
    ASSERT_TRUE(QDir().mkpath(fuera));
    {
        QFile ajeno(fuera + "/.bashrc");
        ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
        ajeno.write("ajeno\n");
    }
    ASSERT_TRUE(QFile::link(fuera + "/.bashrc", exportacion + "/enlace.txt"));
    ASSERT_TRUE(QFile::link(fuera, exportacion + "/carpeta"));
    common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", exportacion);
    struct Caso {
        QString ruta;
        bool emite;
    };
    const Caso casos[] = {
        {fuera + "/ventas.txt", false},
        {exportacion + "/../fuera/ventas.txt", false},
        {exportacion + "/enlace.txt", false},
        {exportacion + "/carpeta/ventas.txt", false},
        {exportacion + "dos/ventas.txt", false},
        {exportacion + "/dentro/ventas.txt", true},
    };
    QDir().mkpath(exportacion + "dos");
    int folio = 1601;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        cn.execute("UPDATE usuarios SET ruta_softland = ? WHERE aut_nombre_usuario = 'CAJA1'", {c.ruta});
        const QString antes = foto();
        const ResultadoEmision r = EmiteBoleta(emision(QString::number(folio++)), PerfilReciboElectronica(), ajustes, cn);
        EXPECT_EQ(r.emitida, c.emite) << (r.rechazo ? r.rechazo->text.toStdString() : "");
        if (c.emite) {
            EXPECT_GT(QFileInfo(c.ruta).size(), 0);
            continue;
        }
        ASSERT_TRUE(r.rechazo);
        EXPECT_TRUE(r.rechazo->text.contains(c.ruta)) << r.rechazo->text.toStdString();
        EXPECT_TRUE(r.rechazo->text.contains(QString::fromUtf8("no está en la carpeta de exportación")))
            << r.rechazo->text.toStdString();
        EXPECT_EQ(foto(), antes);
    }
    QFile ajeno(fuera + "/.bashrc");
    ASSERT_TRUE(ajeno.open(QIODevice::ReadOnly));
    EXPECT_EQ(ajeno.readAll(), "ajeno\n");
    EXPECT_EQ(QDir(fuera).entryList(QDir::Files | QDir::Hidden), QStringList{".bashrc"});
}

TEST_F(CajaTest, ElConectorDeDemostracionArchivaLaBoletaTraspasada)
{
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    ASSERT_TRUE(EmiteBoleta(emision("1501"), PerfilReciboElectronica(), ajustes, cn).emitida);
    EXPECT_FALSE(almacen->ExisteBoleta(base, 1501));
    EXPECT_EQ(ArchivaTraspasosEnSustituto(ajustes, cn), QList<qint64>{1501});
    EXPECT_TRUE(almacen->ExisteBoleta(base, 1501));
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS(?, codbode, fecha) FROM `%1`.iw_gsaen").arg(base), {QStringLiteral(" ")}),
              "1 2024-03-08");
    ArchivaTraspasosEnSustituto(ajustes, cn);  // again: the receipt stays filed once
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM `%1`.iw_gsaen").arg(base)), 1);
    EXPECT_EQ(ProponeFolio(41, PerfilReciboElectronica(), *almacen, ajustes, cn), 1502);
}

TEST_F(CajaTest, ConectorConfiguradoQueNoArrancaEsElError53)
{
    ajustes.conector = dir.filePath("no-existe");
    const auto r = EmiteBoleta(emision("1501"), PerfilReciboElectronica(), ajustes, cn);
    EXPECT_TRUE(r.emitida);
    EXPECT_TRUE(r.errorConector);
}

// A receipt of one month and one of ten, every month's coupon in collection, book in the same
// statements: the details' re-read, the coupon marks and the receipt's rows are each one statement
// whatever the months.
TEST_F(CajaTest, AgregarAlLibroEnviaLasMismasSentenciasConUnaODiezCuotas)
{
    cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
               {kApoCaja, QStringLiteral("QRB001"), 2024, QStringLiteral("PE")});
    const qint64 cuponera = numero("SELECT MAX(folio_cuponera) FROM fnza_cuponeras");
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    std::vector<int> sentencias;
    qint64 folio = 1600;
    for (const auto& [alumno, cuotas] : {std::pair{"33333333-3", 1}, std::pair{"44444444-4", 10}}) {
        SCOPED_TRACE(cuotas);
        std::vector<Folio> folios;
        for (int mes = 3; mes < 3 + cuotas; ++mes) {
            folios.push_back(detalle(alumno, kApoCaja, "esco", mes, 30000, "QRB001", 2024));
            cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                       "SELECT ?, ?, fech_venc, ?, ?, ? FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                       {NumeroCupon("", QDate(2024, mes, 10)), mes, 30000, QStringLiteral("GC"), cuponera, folios.back()});
        }
        contable(++folio);
        LibroBoleta l = libro(QString::number(folio), folios);
        l.runAlu = QString::fromLatin1(alumno);
        cn.maxPacketBytes();
        test::CuentaSentencias cuenta(&cn);
        ASSERT_TRUE(AgregaAlLibro(l, PerfilReciboElectronica(), *almacen, ajustes, cn).registrada);
        sentencias.push_back(cuenta.cuantas());
        if (sentencias.size() == 2)
            EXPECT_EQ(sentencias[1], sentencias[0]) << cuenta.textos().join("\n").toStdString();
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_elimina_cobranza"), 10);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_dtll_mvto"), 11);
}

// From the claim of the campus's folio to the commit the desk sends only the receipt's row, the
// links that carry it and the read of the folio's claim: its audit row names the typed folio,
// known before the claim.
TEST_F(CajaTest, AgregarAlLibroTomaElFolioJustoAntesDelCommit)
{
    const std::vector<Folio> folios{detalle(kAluCaja, kApoCaja, "esco", 3, 30000, "QRB001", 2024),
                                    detalle(kAluCaja, kApoCaja, "esco", 4, 30000, "QRB001", 2024)};
    contable(1901);
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    cn.maxPacketBytes();
    test::CuentaSentencias cuenta(&cn);
    ASSERT_TRUE(AgregaAlLibro(libro("1901", folios), PerfilReciboElectronica(), *almacen, ajustes, cn).registrada);
    const QStringList& textos = cuenta.textos();
    const auto claim = std::find_if(textos.begin(), textos.end(),
                                    [](const QString& t) { return t.startsWith("INSERT INTO fnza_boletas "); });
    QStringList trasElFolio;
    std::transform(claim, textos.end(), std::back_inserter(trasElFolio), [](const QString& t) { return t.section(' ', 0, 2); });
    EXPECT_EQ(trasElFolio, QStringList({"INSERT INTO fnza_boletas", "INSERT INTO fnza_dtll_mvto", "SELECT t.sector, f.usuario,"}))
        << textos.join("\n").toStdString();
}

// Another desk claims a folio while this one books a folio nobody claimed. Its claim of its own next
// folio goes through at once, by issue or by a mass run, however far the booking has gone (the
// booking held the claims' range above its folio from its start to its commit, and every desk's next
// claim falls there); a claim of the booking's own folio made before the receipt row is written wins,
// and the booking is refused with nothing written; one made after waits for the booking.
TEST_F(CajaTest, AgregarAlLibroNoDetieneLosReclamosDeFoliosDeOtrasCajas)
{
    common::loginState().UsuarioActual = "CAJA1";
    auto otra = db.openAnother();
    otra->execute("SET SESSION innodb_lock_wait_timeout = 1");
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    const struct {
        const char* que;
        const char* antesDe;  // the booking's statement the claim is made before
        qint64 folioOtra;     // 0: the booking's own folio
        bool masiva;          // claimed as a mass run claims it, else as an issue does
        bool pasa, registra;
    } casos[] = {
        {"emisión del folio siguiente, con la boleta escrita", "INSERT INTO fnza_dtll_mvto", 1, false, true, true},
        {"emisión del folio siguiente, antes de la boleta", "INSERT INTO fnza_boletas", 1, false, true, true},
        {"emisión masiva del folio siguiente", "INSERT INTO fnza_dtll_mvto", 2, true, true, true},
        {"emisión del mismo folio antes de la boleta", "INSERT INTO fnza_boletas", 0, false, true, false},
        {"emisión del mismo folio con la boleta escrita", "INSERT INTO fnza_dtll_mvto", 0, false, false, true},
    };
    qint64 folio = 1950;
    int mes = 3;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        folio += 10;
        const std::vector<Folio> folios{detalle(kAluCaja, kApoCaja, "esco", mes++, 30000, "QRB001", 2024)};
        contable(folio);
        const qint64 reclamado = folio + c.folioOtra;
        std::optional<bool> pasa;
        platform::setStatementFault([&](const platform::Connection& en, const QString& sql) -> std::optional<platform::DbError> {
            if (&en != &cn || pasa || !sql.startsWith(QLatin1String(c.antesDe)))
                return std::nullopt;
            try {
                if (c.masiva) {
                    platform::Transaction tx(*otra);
                    data::InsertaFolioReclamado(base, reclamado, "CAJA2", "9999999-9", "QRB001", *otra);
                    tx.commit();
                } else {
                    EXPECT_FALSE(data::ReclamaFolio(base, reclamado, "CAJA2", "9999999-9", "QRB001", *otra));
                }
                pasa = true;
            } catch (const platform::DbError& e) {
                EXPECT_TRUE(e.isLockWaitTimeout()) << e.what();
                pasa = false;
            }
            return std::nullopt;
        });
        const QString antes = foto();
        const ResultadoLibro r = AgregaAlLibro(libro(QString::number(folio), folios), PerfilReciboElectronica(), *almacen,
                                               ajustes, cn);
        platform::setStatementFault({});
        ASSERT_TRUE(pasa.has_value());
        EXPECT_EQ(*pasa, c.pasa);
        EXPECT_EQ(r.registrada, c.registra) << (r.rechazo ? r.rechazo->text.toStdString() : "");
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {folio}), c.registra ? 1 : 0);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos WHERE folio = ? AND usuario = 'CAJA2'", {reclamado}),
                  c.pasa ? 1 : 0);
        if (!c.registra) {
            ASSERT_TRUE(r.rechazo);
            EXPECT_TRUE(r.rechazo->text.contains("fue enviada a contabilidad por otra caja")) << r.rechazo->text.toStdString();
            // Nothing of the booking stayed: only the other desk's claim is new.
            cn.execute("DELETE FROM fnza_folios_electronicos WHERE folio = ?", {reclamado});
            EXPECT_EQ(foto(), antes);
        }
    }
}

// Whichever statement of "Agregar al Libro" fails, nothing of it stays (receipt, movements, links,
// credits, coupon marks, audit row) and the cashier is told.
TEST_F(CajaTest, AgregarAlLibroFallidoEnCualquierSentenciaNoDejaNadaYLoDice)
{
    cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
               {kApoCaja, QStringLiteral("QRB001"), 2024, QStringLiteral("PE")});
    const qint64 cuponera = numero("SELECT MAX(folio_cuponera) FROM fnza_cuponeras");
    std::vector<Folio> folios;
    for (int mes = 3; mes <= 5; ++mes) {
        folios.push_back(detalle(kAluCaja, kApoCaja, "esco", mes, 30000, "QRB001", 2024));
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                   "SELECT ?, ?, fech_venc, ?, ?, ? FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                   {NumeroCupon("", QDate(2024, mes, 10)), mes, 30000, QStringLiteral("GC"), cuponera, folios.back()});
    }
    contable(1701);
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    const LibroBoleta l = libro("1701", folios);
    cn.maxPacketBytes();
    const QString antes = foto() + texto("SELECT CONCAT_WS(?, (SELECT COUNT(*) FROM fnza_dtll_mvto), "
                                         "(SELECT GROUP_CONCAT(CONCAT(estado_mens, abono_mens)) FROM fnza_mensualidad))",
                                         {QStringLiteral("/")});
    bool dicho = false;
    test::enCadaSentencia(
        cn,
        [&] {
            dicho = true;
            dicho = !AgregaAlLibro(l, PerfilReciboElectronica(), *almacen, ajustes, cn).registrada;
        },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_TRUE(dicho) << "a failed booking reported as done";
            EXPECT_EQ(foto() + texto("SELECT CONCAT_WS(?, (SELECT COUNT(*) FROM fnza_dtll_mvto), "
                                     "(SELECT GROUP_CONCAT(CONCAT(estado_mens, abono_mens)) FROM fnza_mensualidad))",
                                     {QStringLiteral("/")}),
                      antes);
        });
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_elimina_cobranza"), 3) << "booked once nothing fails";
    EXPECT_EQ(filaDetalle(folios.back()), "clda 30000 30000");
}

// A commit that fails comes after the folio was claimed: refused, it leaves the folio free and the
// cashier told; lost to another node's commit, the booking runs again and books the folio once.
TEST_F(CajaTest, AgregarAlLibroConElCommitFallidoDejaElFolioLibreOLoGrabaUnaVez)
{
    struct Caso {
        const char* nombre;
        platform::DbError error;
        bool grabada;
    };
    const Caso casos[] = {
        {"disco lleno", platform::DbError(QStringLiteral("HY000"), 1021, QStringLiteral("Disk full")), false},
        {"otro nodo primero", platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("WSREP detected deadlock/conflict")),
         true},
    };
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    qint64 folio = 1800;
    int mes = 3;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Folio d = detalle(kAluCaja, kApoCaja, "esco", mes++, 30000, "QRB001", 2024);
        contable(++folio);
        const LibroBoleta l = libro(QString::number(folio), {d});
        const QString antes = foto();
        int commits = 0;
        platform::setCommitFault([&](const platform::Connection& en) -> std::optional<platform::DbError> {
            if (&en != &cn || commits++ > 0)
                return std::nullopt;
            return c.error;
        });
        bool registrada = false, dicha = false;
        try {
            registrada = AgregaAlLibro(l, PerfilReciboElectronica(), *almacen, ajustes, cn).registrada;
        } catch (const platform::DbError&) {
            dicha = true;
        }
        platform::setCommitFault({});
        EXPECT_EQ(registrada, c.grabada);
        EXPECT_EQ(dicha, !c.grabada) << "a failed booking reported as done";
        EXPECT_EQ(num_folio_blta(folio, "QRB001", cn) != 0, c.grabada);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {folio}), c.grabada ? 1 : 0);
        if (!c.grabada)
            EXPECT_EQ(foto(), antes);
        else
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE folio_inicial = ?", {folio}), 1);
    }
}

TEST_F(CajaTest, AgregarAlLibroEsUnaTransaccion)
{
    const Folio d1 = detalle(kAluCaja, kApoCaja, "esco", 3, 30000, "QRB001", 2024);
    const Folio d2 = detalle(kAluCaja, kApoCaja, "esco", 4, 30000, "QRB001", 2024);
    const Folio d3 = detalle(kAluCaja, kApoCaja, "esco", 5, 30000, "QRB001", 2024);
    cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
               {kApoCaja, QStringLiteral("QRB001"), 2024, QStringLiteral("PE")});
    cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
               "SELECT ?, ?, fech_venc, ?, ?, LAST_INSERT_ID() FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
               {NumeroCupon("", cn.scalar("SELECT fech_venc FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {d1}).toDate()), 3,
                30000, QStringLiteral("GC"), d1});
    auto almacen = AlmacenDeAjustes(ajustes, cn);

    // Not in the accounting system: nothing, coupon marks included.
    const QString antes = foto();
    auto r = AgregaAlLibro(libro("1501", {d1, d2, d3}), PerfilReciboElectronica(), *almacen, ajustes, cn);
    EXPECT_FALSE(r.registrada);
    EXPECT_EQ(foto(), antes);

    contable(1501);
    // Details changed since loading are refused, naming the month.
    LibroBoleta l = libro("1501", {d1, d2, d3}, 1);
    l.textoMonto1 = "45000";
    l.textoMonto2 = "45000";
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = ?, estado_dtll = ? WHERE folio_dtll = ?",
               {10, QStringLiteral("abon"), d2});
    r = AgregaAlLibro(l, PerfilReciboElectronica(), *almacen, ajustes, cn);
    EXPECT_TRUE(r.recargar);
    ASSERT_TRUE(r.rechazo);
    EXPECT_TRUE(r.rechazo->text.contains("Abril"));
    EXPECT_EQ(foto().section('/', 0, 4), antes.section('/', 0, 4));
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = ?, estado_dtll = ? WHERE folio_dtll = ?",
               {0, QStringLiteral("impg"), d2});

    r = AgregaAlLibro(l, PerfilReciboElectronica(), *almacen, ajustes, cn);
    ASSERT_TRUE(r.registrada);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(m.monto_pago, m.tipo_pago) ORDER BY m.folio_mvto) FROM "
                    "fnza_movimientos_mensualidad m"),
              "30000ctdo,15000ctdo,15000chqe,30000chqe");
    EXPECT_EQ(filaDetalle(d2), "clda 30000 30000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_elimina_cobranza"), 1);
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log"),
              "Se a AGREGADO AL LIBRO la boleta con folio 1501, con monto 90000 para los meses de Marzo hasta Mayo");

    // Twice: the finance core's refusal, nothing more written.
    const QString despues = foto();
    try {
        AgregaAlLibro(libro("1501", {detalle(kAluCaja, kApoCaja, "esco", 6, 30000, "QRB001", 2024)}), PerfilReciboElectronica(), *almacen, ajustes, cn);
        ADD_FAILURE();
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.es(errores::kFolioIngresado));
        EXPECT_EQ(e.descripcion(), "La Boleta nº1501 ya esta ingresada al sistema.");
    }
    EXPECT_EQ(foto().section('/', 0, 4), despues.section('/', 0, 4));
}

// A fee lowered on another workstation after the cashier loaded the grid: neither the receipt nor
// its booking goes ahead at the old price, and nothing is written; loaded again, both go ahead.
TEST_F(CajaTest, UnaCuotaRebajadaEnOtraEstacionNoSeCobraAlPrecioViejo)
{
    auto otra = db.openAnother();  // the second workstation
    struct Caso {
        const char* que;
        std::function<void(Folio)> rebaja;
    };
    const Caso casos[] = {
        {"una exención que cambia de nombre",  // the same net, but the receipt's scholarship line moves
         [&](Folio folio) {
             otra->execute("UPDATE fnza_detalle_mensualidad SET monto_exen_hno = ?, monto_exen_bca = ? "
                           "WHERE folio_dtll = ?",
                           {0, 10000, folio});
         }},
        {"un descuento",
         [&](Folio folio) {
             otra->execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = ?, monto_tot_cuota = ? "
                           "WHERE folio_dtll = ?",
                           {20000, 30000, folio});
         }},
        {"un descuento por la forma de pago",
         [&](Folio folio) {
             otra->execute("UPDATE fnza_detalle_mensualidad SET monto_exen_tipo_pago = ?, monto_tot_cuota = ? "
                           "WHERE folio_dtll = ?",
                           {5000, 45000, folio});
         }},
        {"una exención de convenio",
         [&](Folio folio) {
             otra->execute("UPDATE fnza_detalle_mensualidad SET monto_exen_conv = ?, monto_tot_cuota = ? "
                           "WHERE folio_dtll = ?",
                           {5000, 45000, folio});
         }},
        {"la edición de la cuota",
         [&](Folio folio) {
             // Form_Edicion_Mensualidad on the other workstation: 50.000 typed down to 30.000.
             EdicionDetalle e;
             for (const FilaEdicion& f : DetallesEdicion(kAluCaja, 2024, "QRB001", *otra))
                 if (f.folio == folio)
                     e.original = f;
             e.valor = "30.000";
             e.claveConvenio = "none";
             e.motivo = "Rebaja acordada";
             e.runAlu = kAluCaja;
             e.rutApo = kApoCaja;
             const auto r = GuardaEdicion(e, *otra);
             ASSERT_TRUE(r.hecho) << (r.rechazo ? r.rechazo->text.toStdString() : "");
         }},
    };
    contable(1501);
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        const Folio marzo = detalle(kAluCaja, kApoCaja, "esco", 3, 50000, "QRB001", 2024);
        if (&c == &casos[0])
            cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_hno = ?, monto_tot_cuota = ? "
                       "WHERE folio_dtll = ?",
                       {10000, 40000, marzo});

        // The cashier loads the grid and selects March.
        const std::vector<FilaDetalleCaja> filas = DetallesAlumno(kAluCaja, 2024, "QRB001", cn);
        ASSERT_EQ(filas.size(), 1u);
        SeleccionCaja seleccion = SeleccionCaja::De(filas);
        MarcaDetalles(seleccion, 0);
        const Pesos aPagar = CalculaTotales(filas, seleccion).aPagar;

        c.rebaja(marzo);
        const QString antes = foto();
        const QString traspaso = texto("SELECT COALESCE(boleta, ?) FROM fnza_temp_boleta_electronica_3", {QStringLiteral("")});

        // "Imprimir Boleta": no receipt for a price that no longer stands.
        EmisionBoleta e = emision("1501");
        e.filas = filas;
        e.seleccion = seleccion;
        e.totales = CalculaTotales(filas, seleccion);
        const ResultadoEmision em = EmiteBoleta(e, PerfilReciboElectronica(), ajustes, cn);
        EXPECT_FALSE(em.emitida);
        EXPECT_TRUE(em.recargar);
        ASSERT_TRUE(em.rechazo);
        EXPECT_EQ(em.rechazo->text, "La cuota de Marzo cambió en otra estación desde que se cargó. Revise las cuotas y "
                                    "vuelva a seleccionarlas.");
        EXPECT_FALSE(QFile::exists(dir.filePath("import.txt")));

        // "Agregar al Libro": not booked at the old amount.
        LibroBoleta l;
        l.textoFolio = "1501";
        l.fecha = QDate(2024, 3, 8);
        l.formaPago1 = 0;
        l.runApo = kApoCaja;
        l.runAlu = kAluCaja;
        l.colegio = "QRB001";
        l.agno = 2024;
        l.filas = filas;
        l.seleccion = seleccion;
        l.aPagar = aPagar;
        l.textoMonto1 = aPagar.texto();
        const ResultadoLibro r = AgregaAlLibro(l, PerfilReciboElectronica(), *almacen, ajustes, cn);
        EXPECT_FALSE(r.registrada);
        EXPECT_TRUE(r.recargar);
        ASSERT_TRUE(r.rechazo);
        EXPECT_TRUE(r.rechazo->text.startsWith("La cuota de Marzo cambió en otra estación")) << r.rechazo->text.toStdString();

        EXPECT_EQ(foto(), antes);
        EXPECT_EQ(texto("SELECT COALESCE(boleta, ?) FROM fnza_temp_boleta_electronica_3", {QStringLiteral("")}), traspaso);
    }

    // Loaded again, the lowered fee is what the receipt charges and books.
    const std::vector<FilaDetalleCaja> filas = DetallesAlumno(kAluCaja, 2024, "QRB001", cn);
    SeleccionCaja seleccion = SeleccionCaja::De(filas);
    MarcaDetalles(seleccion, 0);
    EmisionBoleta e = emision("1501");
    e.filas = filas;
    e.seleccion = seleccion;
    e.totales = CalculaTotales(filas, seleccion);
    ASSERT_TRUE(EmiteBoleta(e, PerfilReciboElectronica(), ajustes, cn).emitida);
    LibroBoleta l = libro("1501", {filas[0].folio});
    l.filas = filas;
    l.seleccion = seleccion;
    l.aPagar = CalculaTotales(filas, seleccion).aPagar;
    l.textoMonto1 = l.aPagar.texto();
    const ResultadoLibro r = AgregaAlLibro(l, PerfilReciboElectronica(), *almacen, ajustes, cn);
    ASSERT_TRUE(r.registrada) << (r.rechazo ? r.rechazo->text.toStdString() : "");
    EXPECT_EQ(filaDetalle(filas[0].folio), "clda 30000 30000");
}

// The student's RUN corrected at another workstation after the cashier loaded his fees (before or
// after "Imprimir Boleta" sent the receipt to accounting): "Agregar al Libro" books the receipt under
// the RUN its fees carry now, never the old one beside fees under the new, its audit rows too, and
// says so; pressed again from the same picture it finds the receipt booked. A fee that went to
// another student, whose RUN is still his, is a change: refused, nothing written.
TEST_F(CajaTest, UnRunCorregidoEnOtraEstacionEsElDeLaBoletaComoElDeSusCuotas)
{
    auto otra = db.openAnother();  // the secretary's workstation
    const auto alumno = [&](const QString& run) {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', 'ANA')",
                   {run});
    };
    // The correction renames the student wherever his RUN is, in one transaction.
    const auto corrige = [&](const QString& viejo, const QString& nuevo) {
        platform::Transaction tx(*otra);
        for (const char* tabla : {"postulantes SET ci_alu = ? WHERE ci_alu", "fnza_detalle_mensualidad SET run_alu = ? "
                                  "WHERE run_alu", "fnza_boletas SET run_alu = ? WHERE run_alu"})
            otra->execute(QStringLiteral("UPDATE %1 = ?").arg(QLatin1String(tabla)), {nuevo, viejo});
        tx.commit();
    };
    struct Caso {
        const char* que;
        const char* viejo;
        const char* nuevo;
        bool enviada;      // "Imprimir Boleta" sent it before the correction
        bool otroAlumno;   // the RUN the fee took belongs to a student who keeps his own
    };
    const Caso casos[] = {
        {"corregido antes de imprimir", "30000001-5", "30000011-2", false, false},
        {"corregido tras enviarla a contabilidad", "30000002-3", "30000012-0", true, false},
        {"la cuota pasó a otro alumno", "30000003-1", "30000013-9", false, true},
    };
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    qint64 folio = 2100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QString viejo = QString::fromLatin1(c.viejo), nuevo = QString::fromLatin1(c.nuevo);
        alumno(viejo);
        if (c.otroAlumno)
            alumno(nuevo);
        const Folio marzo = detalle(viejo, kApoCaja, "esco", 3, 40000, "QRB001", 2024);
        contable(++folio);
        // The cashier's grid, loaded before the correction.
        LibroBoleta l = libro(QString::number(folio), {marzo});
        l.runAlu = viejo;
        if (c.enviada) {
            EmisionBoleta e = emision(QString::number(folio));
            e.runAlu = viejo;
            e.filas = l.filas;
            e.seleccion = l.seleccion;
            e.totales = CalculaTotales(l.filas, l.seleccion);
            ASSERT_TRUE(EmiteBoleta(e, PerfilReciboElectronica(), ajustes, cn).emitida);
        }
        if (c.otroAlumno)
            otra->execute("UPDATE fnza_detalle_mensualidad SET run_alu = ? WHERE folio_dtll = ?", {nuevo, marzo});
        else
            corrige(viejo, nuevo);
        const QString antes = foto();

        const ResultadoLibro r = AgregaAlLibro(l, PerfilReciboElectronica(), *almacen, ajustes, cn);
        if (c.otroAlumno) {
            EXPECT_FALSE(r.registrada);
            ASSERT_TRUE(r.rechazo);
            EXPECT_TRUE(r.rechazo->text.startsWith("La cuota de Marzo cambió en otra estación")) << r.rechazo->text.toStdString();
            EXPECT_EQ(foto(), antes);
            EXPECT_EQ(filaDetalle(marzo), "impg 0 40000");
            continue;
        }
        ASSERT_TRUE(r.registrada) << (r.rechazo ? r.rechazo->text.toStdString() : "");
        EXPECT_EQ(texto("SELECT run_alu FROM fnza_boletas WHERE folio_blta = ?", {r.folioBlta}), nuevo);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE run_alu = ?", {viejo}), 0);
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT ci_alu) FROM fnza_historico_log WHERE accion = 'Crear Boleta' "
                        "AND folio_inicial = ? AND accion_detalle LIKE 'Se a AGREGADO AL LIBRO%'",
                        {folio}),
                  nuevo);
        EXPECT_EQ(filaDetalle(marzo), "clda 40000 40000");
        const bool dicho = std::any_of(r.avisos.mensajes.begin(), r.avisos.mensajes.end(), [&](const auto& m) {
            return m.text.contains(QStringLiteral("quedó con el RUN %1 del alumno").arg(nuevo)) && m.text.contains(viejo);
        });
        EXPECT_TRUE(dicho);

        // The same press again, from the picture loaded before the correction.
        const QString booked = foto();
        const ResultadoLibro otraVez = AgregaAlLibro(l, PerfilReciboElectronica(), *almacen, ajustes, cn);
        EXPECT_FALSE(otraVez.registrada);
        ASSERT_TRUE(otraVez.rechazo);
        EXPECT_TRUE(otraVez.rechazo->text.contains("ya está agregada al libro")) << otraVez.rechazo->text.toStdString();
        EXPECT_EQ(foto(), booked);
    }
}

}  // namespace
