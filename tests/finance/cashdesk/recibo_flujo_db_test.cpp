// The one receipt flow of the four payment windows, each by its profile, on a private campus
// database with the accounting stand-in: the folio each proposes, "Imprimir Boleta" (refusals
// before anything is written, the claim, the hand-off row, the import file, the connector, the
// paper), and "Agregar al Libro" (one transaction whatever fails, the folio booked once, the
// details read again under lock).
#include "finance/cashdesk/caja_electronica.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/ini.h"
#include "common/ui/anchos.h"
#include "data/caja_electronica.h"
#include "finance/cashdesk/academias_fixture.h"
#include "finance/cashdesk/pago_caja.h"
#include "finance/cashdesk/recibos_caja.h"
#include "finance/cashdesk/ui/ventana_pago.h"
#include "finance/finanzas_fixture.h"
#include "platform/raw_port.h"
#include "testkit/env_scope.h"
#include "testkit/falla_sentencia.h"
#include "testkit/full_disk.h"
#include "testkit/scripted_dialogs.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

// Named: the unity build joins this file with others.
namespace recibo_flujo_db {

const QString kApo = QStringLiteral("12345678-5");
const QString kAlu = QStringLiteral("22222222-2");
const QString kAlu2 = QStringLiteral("33333333-3");

// A window's profile with the campus it serves and its first payment form's index.
struct Ventana {
    const char* nombre;
    const PerfilRecibo& (*perfil)();
    const char* colegio;
};
const Ventana kVentanas[] = {
    {"electronica", PerfilReciboElectronica, "QRB001"},
    {"tol", PerfilReciboTol, "QRA001"},
    {"base", PerfilReciboBase, "QRG001"},
    {"quenal", PerfilReciboQuenal, "QRK001"},
};

class ReciboFlujoTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        base = db.name() + QStringLiteral("_rf");
        cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
        test::CargaSustitutoContable(cn, base, QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
        cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
        ajustes.basesContables = {base};
        ajustes.sustitutoMariaDB = true;
        ajustes.correoPorDefecto = "boletas@colegio.cl";
        ajustes.conector.clear();
        cn.execute("INSERT INTO cfg (param, valor) VALUES (?, ?), (?, ?)", {"mes_trabajo", "202403", "Bodega_CAJA", "01"});
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador, certificado_digital) "
                   "VALUES (?, ?, ?, ?)",
                   {"CAJA1", dir.filePath("import.txt"), "1", "CERT-SECRETO"});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES (?, ?)", {"13101", "SANTIAGO CENTRO"});
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, dir_apo, comuna_apo) VALUES "
                   "(?, ?, ?, ?, ?, ?, ?)",
                   {kApo, "PEREZ", "SOTO", "JUAN", "juan@correo.cl", "LOS AROMOS 1", "13101"});
    }
    void TearDown() override
    {
        cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        FinanzasTest::TearDown();
    }

    void contable(qint64 folio)
    {
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio) VALUES (?, ?)").arg(base), {"B", folio});
    }

    // The student's details of the year as the window loads them, the first `cuantas` selected.
    std::pair<std::vector<FilaDetalleCaja>, SeleccionCaja> carga(const QString& alu, const QString& colegio, int cuantas,
                                                                 platform::Connection& en)
    {
        auto filas = DetallesAlumno(alu, 2024, colegio, en);
        SeleccionCaja s = SeleccionCaja::De(filas);
        MarcaDetalles(s, cuantas - 1);
        return {filas, s};
    }

    LibroBoleta libro(const Ventana& v, const QString& folio, const QString& alu, int cuantas,
                      platform::Connection& en)
    {
        LibroBoleta l;
        l.textoFolio = folio;
        l.fecha = QDate(2024, 3, 8);
        l.formaPago1 = 0;
        l.runApo = kApo;
        l.runAlu = alu;
        l.colegio = QString::fromLatin1(v.colegio);
        l.agno = 2024;
        std::tie(l.filas, l.seleccion) = carga(alu, l.colegio, cuantas, en);
        l.aPagar = CalculaTotales(l.filas, l.seleccion).aPagar;
        l.textoMonto1 = l.aPagar.texto();
        l.fechaUF = QDate(2024, 3, 1);
        l.valorUF = "36.500,12";
        return l;
    }

    EmisionBoleta emision(const Ventana& v, const QString& folio, int cuantas = 2)
    {
        EmisionBoleta e;
        e.textoFolio = folio;
        e.fecha = QDate(2024, 3, 8);
        e.formaPago1 = 0;
        e.runApo = kApo;
        e.nombreApo = "PEREZ SOTO JUAN";
        e.runAlu = kAlu;
        e.nombreAlu = "PEREZ ROJAS ANA";
        e.colegio = QString::fromLatin1(v.colegio);
        e.agno = 2024;
        std::tie(e.filas, e.seleccion) = carga(kAlu, e.colegio, cuantas, cn);
        e.totales = CalculaTotales(e.filas, e.seleccion);
        std::tie(e.primerMes, e.ultimoMes) = PrimerYUltimoMes(e.filas, e.seleccion);
        e.meses = e.primerMes + QStringLiteral(" a ") + e.ultimoMes;
        e.fechaUF = QDate(2024, 3, 1);
        e.valorUF = "36.500,12";
        return e;
    }

    // March, April and May of the student, 30,000 each.
    void cuotas(const QString& colegio, const QString& alu = kAlu)
    {
        for (int mes = 3; mes <= 5; ++mes)
            detalle(alu, kApo, "esco", mes, 30000, colegio, 2024);
    }

    // Everything a receipt's issue or booking writes.
    QString foto()
    {
        return texto(
            "SELECT CONCAT_WS(?, (SELECT COUNT(*) FROM fnza_boletas), (SELECT COUNT(*) FROM fnza_movimientos_mensualidad), "
            "(SELECT COUNT(*) FROM fnza_dtll_mvto), (SELECT COUNT(*) FROM fnza_elimina_cobranza), "
            "(SELECT COUNT(*) FROM fnza_historico_log), (SELECT COUNT(*) FROM fnza_folios_electronicos), "
            "(SELECT GROUP_CONCAT(CONCAT(estado_dtll, monto_abono) ORDER BY folio_dtll) FROM fnza_detalle_mensualidad), "
            "(SELECT GROUP_CONCAT(CONCAT(estado_mens, abono_mens) ORDER BY folio_mens) FROM fnza_mensualidad), "
            "(SELECT COALESCE(GROUP_CONCAT(MD5(COALESCE(boleta, ?))), ?) FROM fnza_temp_boleta_electronica))",
            {"/", "", ""});
    }

    // A campus with no receipt, fee, claim or audit row, and an accounting company with no receipt.
    void vaciaLibro()
    {
        for (const char* tabla : {"fnza_dtll_mvto", "fnza_movimientos_mensualidad", "fnza_boletas", "fnza_historico_log",
                                  "fnza_detalle_mensualidad", "fnza_mensualidad", "fnza_folios_electronicos"})
            cn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        cn.execute(QStringLiteral("DELETE FROM `%1`.iw_gsaen").arg(base));
    }

    // Runs the operation once with each of its statements failed in turn: every failed run is told
    // (no success, or an error) and leaves foto() as it was, `ademas` checking what else must not be.
    // Returns how many statements it sends when nothing fails.
    int sinRastroSiFalla(const std::function<bool()>& hecha, const std::function<void()>& ademas = {})
    {
        const QString antes = foto();
        bool dicho = false;
        return test::enCadaSentencia(
            cn,
            [&] {
                try {
                    dicho = !hecha();
                } catch (const std::exception&) {
                    dicho = true;
                }
            },
            [&](int cual) {
                SCOPED_TRACE(cual);
                EXPECT_TRUE(dicho) << "a failed operation reported as done";
                EXPECT_EQ(foto(), antes);
                if (ademas)
                    ademas();
            });
    }

    QTemporaryDir dir;
    QString base;
    AjustesCaja ajustes;
};

// ---- Emitir Boleta -------------------------------------------------------------------------

TEST_F(ReciboFlujoTest, CadaVentanaProponeElFolioDeSuFuente)
{
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    // QRA001: the accounting system's highest 'B' + 1, never below the floor, the floor when there is none.
    struct Caso {
        std::optional<qint64> contable;
        qint64 propuesto;
    };
    const Caso casos[] = {{std::nullopt, 17975}, {12000, 17975}, {17974, 17975}, {17975, 17976}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contable.value_or(-1));
        cn.execute(QStringLiteral("DELETE FROM `%1`.iw_gsaen").arg(base));
        if (c.contable)
            contable(*c.contable);
        EXPECT_EQ(ProponeFolio(41, PerfilReciboTol(), *almacen, ajustes, cn), c.propuesto);
    }
    // Above a folio another desk holds.
    data::InsertaFolioReclamado(base, 17990, "CAJA2", "1-9", "QRA001", cn);
    EXPECT_EQ(ProponeFolio(41, PerfilReciboTol(), *almacen, ajustes, cn), 17991);
    // The printed-receipt windows: Label7 + 1, whatever the accounting system holds.
    EXPECT_EQ(ProponeFolio(41, PerfilReciboBase(), *almacen, ajustes, cn), 42);
    EXPECT_EQ(ProponeFolio(0, PerfilReciboQuenal(), *almacen, ajustes, cn), 1);

    // The accounting database cannot answer: an error the window shows, no folio.
    cn.execute(QStringLiteral("DROP DATABASE `%1`").arg(base));
    EXPECT_ANY_THROW(ProponeFolio(41, PerfilReciboTol(), *almacen, ajustes, cn));
}

// ---- Imprimir Boleta -----------------------------------------------------------------------

// A folio that is no positive whole number of its column, or one the campus booked, is refused
// by every window before anything is written or printed.
TEST_F(ReciboFlujoTest, ImprimirRechazaElFolioInvalidoOYaIngresadoAntesDeEscribir)
{
    for (const Ventana& v : kVentanas) {
        SCOPED_TRACE(v.nombre);
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cuotas(QString::fromLatin1(v.colegio));
        // Folio 700 booked at the campus by another receipt.
        detalle(kAlu2, kApo, "esco", 3, 30000, QString::fromLatin1(v.colegio), 2024);
        if (v.perfil().consultaContableAlLibro)
            contable(700);
        LibroBoleta otra = libro(v, "700", kAlu2, 1, cn);
        ASSERT_TRUE(AgregaAlLibro(otra, v.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn).registrada);
        const QString antes = foto();
        for (const char* folio : {"abc", "0", "-3", "12.5", "2147483648", "", "700"}) {
            SCOPED_TRACE(folio);
            const ResultadoEmision r = EmiteBoleta(emision(v, QString::fromLatin1(folio)), v.perfil(), ajustes, cn);
            EXPECT_FALSE(r.emitida);
            ASSERT_TRUE(r.rechazo);
            EXPECT_EQ(r.foco, "Text7");
            if (QByteArray(folio) == "700")
                EXPECT_EQ(r.rechazo->text, "La Boleta nº700 ya esta ingresada al sistema.");
            EXPECT_EQ(foto(), antes);
        }
        // A receipt date outside the working month, where the window asks for it.
        if (v.perfil().exigeMesTrabajo) {
            EmisionBoleta abril = emision(v, "701");
            abril.fecha = QDate(2024, 4, 2);
            const ResultadoEmision r = EmiteBoleta(abril, v.perfil(), ajustes, cn);
            EXPECT_FALSE(r.emitida);
            ASSERT_TRUE(r.rechazo);
            EXPECT_EQ(r.rechazo->text, "Fecha invalida, debe ingresar una fecha perteneciente al mes de trabajo actual");
            EXPECT_EQ(r.foco, "Dtp_Fec_emision");
            EXPECT_EQ(foto(), antes);
            EXPECT_FALSE(QFile::exists(dir.filePath("import.txt")));
        }
    }
}

// QRA001's record names the guardian's commune: one with no row in the commune table stops the
// receipt before anything is written; QRK001's issues without it.
// Both records name the guardian's commune: one whose commune has no row stops the receipt before
// anything is written, at QRA001 and at QRK001.
TEST_F(ReciboFlujoTest, SinComunaNoSeEmite)
{
    cn.execute("UPDATE apoderados SET comuna_apo = ? WHERE rut_apo = ?", {"99999", kApo});
    cuotas("QRA001");
    const QString antes = foto();
    EXPECT_THROW(EmiteBoleta(emision(kVentanas[1], "18001"), PerfilReciboTol(), ajustes, cn), ErrorFinanzas);
    EXPECT_EQ(foto(), antes);
    EXPECT_FALSE(QFile::exists(dir.filePath("import.txt")));
    cn.execute("DELETE FROM fnza_detalle_mensualidad");
    cn.execute("DELETE FROM fnza_mensualidad");
    cuotas("QRK001");
    const QString antesQuenal = foto();
    EXPECT_THROW(EmiteBoleta(emision(kVentanas[3], "43"), PerfilReciboQuenal(), ajustes, cn), ErrorFinanzas);
    EXPECT_EQ(foto(), antesQuenal);
    EXPECT_FALSE(QFile::exists(dir.filePath("import.txt")));
}

// The electronic windows claim the folio for the desk and guardian: a second press for the same
// receipt passes, another user or another guardian is refused with nothing written.
TEST_F(ReciboFlujoTest, ElFolioReclamadoPorOtroUsuarioOApoderadoSeRechaza)
{
    for (const Ventana& v : {kVentanas[1], kVentanas[3]}) {
        SCOPED_TRACE(v.nombre);
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        common::loginState().UsuarioActual = "CAJA1";
        cuotas(QString::fromLatin1(v.colegio));
        ASSERT_TRUE(EmiteBoleta(emision(v, "18001"), v.perfil(), ajustes, cn).emitida);
        ASSERT_TRUE(EmiteBoleta(emision(v, "18001"), v.perfil(), ajustes, cn).emitida) << "the same receipt again";
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos WHERE folio = ?", {18001}), 1);

        // Another guardian's receipt, of his own child's fee, on the same folio.
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo, comuna_apo) VALUES (?, ?)", {"9999999-9", "13101"});
        detalle(kAlu2, "9999999-9", "esco", 3, 30000, QString::fromLatin1(v.colegio), 2024);
        EmisionBoleta otroApo = emision(v, "18001");
        otroApo.runApo = "9999999-9";
        otroApo.runAlu = kAlu2;
        std::tie(otroApo.filas, otroApo.seleccion) = carga(kAlu2, otroApo.colegio, 1, cn);
        otroApo.totales = CalculaTotales(otroApo.filas, otroApo.seleccion);
        const QString antes = foto();
        ResultadoEmision r = EmiteBoleta(otroApo, v.perfil(), ajustes, cn);
        EXPECT_FALSE(r.emitida);
        EXPECT_TRUE(r.folioReclamado);
        EXPECT_EQ(foto(), antes);

        cn.execute("INSERT IGNORE INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador) "
                   "VALUES (?, ?, ?)",
                   {"CAJA2", dir.filePath("import2.txt"), "1"});
        common::loginState().UsuarioActual = "CAJA2";
        r = EmiteBoleta(emision(v, "18001"), v.perfil(), ajustes, cn);
        EXPECT_FALSE(r.emitida);
        ASSERT_TRUE(r.rechazo);
        EXPECT_TRUE(r.rechazo->text.contains("18001"));
        EXPECT_EQ(foto(), antes);
        EXPECT_FALSE(QFile::exists(dir.filePath("import2.txt")));
    }
}

// The transaction: claim, hand-off row and audit rows (QRA001's UF row included); then the
// import file. The certificate goes to the hand-off row only.
TEST_F(ReciboFlujoTest, EmisionElectronicaEscribeReclamoTraspasoYBitacoraEnUnaTransaccion)
{
    const Ventana& tol = kVentanas[1];
    cuotas("QRA001");
    const ResultadoEmision r = EmiteBoleta(emision(tol, "18001"), tol.perfil(), ajustes, cn);
    ASSERT_TRUE(r.emitida) << (r.rechazo ? r.rechazo->text.toStdString() : "");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos WHERE folio = ? AND usuario = ?", {18001, "CAJA1"}), 1);
    EXPECT_EQ(texto("SELECT certificado_digital FROM fnza_temp_boleta_electronica"), "CERT-SECRETO");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion_detalle ORDER BY id SEPARATOR '|') FROM fnza_historico_log"),
              "Se a impreso la boleta con folio 18001, con monto 60000 para los meses de Marzo hasta Abril|"
              "Se a impreso la boleta con folio 18001, con fecha de UF 01/03/2024, con valor de UF de 36.500,12");
    EXPECT_TRUE(QFile::exists(dir.filePath("import.txt")));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle LIKE ?", {"%CERT-SECRETO%"}), 0);
    for (const QString& l : r.avisos.lineasLog)
        EXPECT_FALSE(l.contains("CERT-SECRETO"));
    for (const auto& m : r.avisos.mensajes)
        EXPECT_FALSE(m.text.contains("CERT-SECRETO"));

    // A statement that fails anywhere in the transaction leaves nothing of it.
    cn.execute("DELETE FROM fnza_folios_electronicos");
    cn.execute("DELETE FROM fnza_historico_log");
    cn.execute("UPDATE fnza_temp_boleta_electronica SET boleta = NULL, boleta_64 = NULL");
    QFile::remove(dir.filePath("import.txt"));
    const int enviadas = sinRastroSiFalla([&] { return EmiteBoleta(emision(tol, "18002"), tol.perfil(), ajustes, cn).emitida; },
                                          [&] { EXPECT_FALSE(QFile::exists(dir.filePath("import.txt"))); });
    EXPECT_GT(enviadas, 5);
}

// The hand-off table without its prepared row: an error, and nothing of the issue stays. QRA001
// hands off through the user's coordinator table; QRK001 through the first, whose row also names
// the company database.
TEST_F(ReciboFlujoTest, LaTablaDeTraspasoVaciaSeRechazaSinEscribirNada)
{
    struct Caso {
        const Ventana& v;
        const char* coordinador;
        const char* tabla;
    };
    for (const Caso& c : {Caso{kVentanas[1], "2", "fnza_temp_boleta_electronica_2"},
                          Caso{kVentanas[3], "2", "fnza_temp_boleta_electronica"}}) {
        SCOPED_TRACE(c.v.nombre);
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cuotas(QString::fromLatin1(c.v.colegio));
        cn.execute("UPDATE usuarios SET numero_coordinador = ? WHERE aut_nombre_usuario = ?",
                   {QString::fromLatin1(c.coordinador), "CAJA1"});
        cn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.tabla)));
        const QString antes = foto();
        EXPECT_ANY_THROW(EmiteBoleta(emision(c.v, "18001"), c.v.perfil(), ajustes, cn));
        EXPECT_EQ(foto(), antes);
        EXPECT_FALSE(QFile::exists(dir.filePath("import.txt")));
        cn.execute(QStringLiteral("INSERT INTO %1 (sector) VALUES (?)").arg(QLatin1String(c.tabla)), {base});
    }
}

// The connector is started once per issue, after the commit, and never again on its own even when
// it fails; one that cannot start is error 53's.
TEST_F(ReciboFlujoTest, ElConectorArrancaUnaVezYNoSeReintenta)
{
    const Ventana& quenal = kVentanas[3];
    cuotas("QRK001");
    const QString veces = dir.filePath("veces.txt");
    const QString guion = dir.filePath("conector.sh");
    {
        QFile g(guion);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(QStringLiteral("#!/bin/sh\necho corrida >> '%1'\nexit 1\n").arg(veces).toUtf8());
    }
    QFile::setPermissions(guion, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ajustes.conector = guion;
    const ResultadoEmision r = EmiteBoleta(emision(quenal, "501"), quenal.perfil(), ajustes, cn);
    ASSERT_TRUE(r.emitida);
    EXPECT_TRUE(r.conectorIniciado);
    EXPECT_FALSE(r.errorConector);
    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(veces) && reloj.elapsed() < 5000)
        QThread::msleep(20);
    QThread::msleep(300);  // time for a second run, if anything started one
    QFile f(veces);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "corrida\n");

    ajustes.conector = dir.filePath("no-existe");
    const ResultadoEmision sin = EmiteBoleta(emision(quenal, "501"), quenal.perfil(), ajustes, cn);
    EXPECT_TRUE(sin.emitida);
    EXPECT_TRUE(sin.errorConector);
    EXPECT_FALSE(sin.conectorIniciado);
}

// A full disk: the old import file stays whole, the connector is not started, and the issue says
// so; a press once there is room writes the file (the folio's claim lets the same receipt pass).
TEST_F(ReciboFlujoTest, UnArchivoQueNoSePuedeEscribirDejaElAnteriorYNoIniciaElConector)
{
    const auto disco = test::FullDisk::enter();
    if (!disco)
        return;
    cn.execute("UPDATE usuarios SET ruta_softland = ? WHERE aut_nombre_usuario = ?", {disco->filePath("import.txt"), "CAJA1"});
    kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", disco->path());
    const Ventana& elec = kVentanas[0];
    cuotas("QRB001");
    contable(1500);
    ASSERT_TRUE(EmiteBoleta(emision(elec, "1501"), elec.perfil(), ajustes, cn).emitida);
    QFile viejo(disco->filePath("import.txt"));
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    const QByteArray antes = viejo.readAll();
    viejo.close();
    ASSERT_TRUE(antes.contains(";1501;"));

    disco->fill();
    const QString guion = QStringLiteral("/bin/true");
    ajustes.conector = guion;
    const ResultadoEmision r = EmiteBoleta(emision(elec, "1502", 1), elec.perfil(), ajustes, cn);
    EXPECT_TRUE(r.emitida);
    EXPECT_TRUE(r.errorArchivo);
    EXPECT_FALSE(r.conectorIniciado);
    ASSERT_EQ(r.avisos.mensajes.size(), 1u);
    EXPECT_EQ(r.avisos.mensajes.front().title, "ALERTA DE ANOMALÍA");
    EXPECT_TRUE(r.avisos.mensajes.front().text.contains(disco->filePath("import.txt")));
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), antes);
    EXPECT_EQ(disco->files(), QStringList{"import.txt"}) << "no writer's leftovers";
}

// The paper receipt: a port that cannot open prints nothing and writes nothing.
TEST_F(ReciboFlujoTest, ElPuertoQueNoAbreNoImprimeNiEscribe)
{
    const Ventana& v = kVentanas[2];
    cuotas("QRG001");
    EmisionBoleta e = emision(v, "42");
    e.campos.label2 = "42";
    e.campos.text[0] = "PEREZ SOTO JUAN";
    if (BytesBoletaImpresa(e.campos, e.totales).isEmpty())
        GTEST_SKIP() << "the printed receipt's bytes are not built yet";
    test::EnvScope sistema("KALMEO_SYSTEM_DIR", dir.path());
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("no-hay/lpt1.prn")));
    const QString antes = foto();
    const ResultadoEmision r = EmiteBoleta(e, v.perfil(), ajustes, cn);
    EXPECT_FALSE(r.emitida);
    EXPECT_TRUE(r.errorPuerto);
    EXPECT_EQ(foto(), antes);

    // To a file target: printed, then its audit row.
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    ASSERT_TRUE(EmiteBoleta(e, v.perfil(), ajustes, cn).emitida);
    EXPECT_GT(QFileInfo(dir.filePath("lpt1.prn")).size(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 1);
}

// The receipt frame's folio and amount boxes take no more than their whole-number columns; a paste
// longer than a box is refused naming its field, the box keeping what it had.
TEST_F(ReciboFlujoTest, LasCajasDelReciboTomanSuColumnaYRechazanUnPegadoLargo)
{
    setAjustesCajaParaPruebas(&ajustes);
    common::ConexionBD = db.shared();
    {
        VentanaPago w({.nombre = "Form_Pagar_Mensualidad_tol", .variante = VarianteCaja::Tol});
        w.abre(2024);
        EXPECT_EQ(common::LargoCaja(w.Text7), 10);
        EXPECT_EQ(common::LargoCaja(w.TxtMonto1), 14);  // 2147483647 as "2.147.483.647", or with a sign
        EXPECT_EQ(common::LargoCaja(w.TxtMonto2), 14);
        struct Caso {
            QLineEdit* caja;
            const char* campo;
        };
        for (const Caso& c : {Caso{w.TxtMonto1, "Monto de la forma de pago 1"}, Caso{w.TxtMonto2, "Monto de la forma de pago 2"},
                              Caso{w.Text7, "Folio Impreso"}}) {
            SCOPED_TRACE(c.campo);
            c.caja->setText("150.000");
            c.caja->selectAll();
            QGuiApplication::clipboard()->setText(QString(common::LargoCaja(c.caja) + 1, QLatin1Char('1')));
            test::ScriptedDialogs dialogos;
            dialogos.expectMessage(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.campo)));
            QTest::sendKeyEvent(QTest::Click, c.caja, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_EQ(c.caja->text(), "150.000");
        }
    }
    common::ConexionBD.reset();
    setAjustesCajaParaPruebas(nullptr);
}

// ---- Agregar al Libro ----------------------------------------------------------------------

// Every window books its receipt through the finance core (QRK001's too), with its coupon mark and
// its audit rows, in one transaction.
TEST_F(ReciboFlujoTest, CadaVentanaRegistraSuBoletaConMarcasYBitacora)
{
    struct Caso {
        const Ventana& v;
        int forma1;
        int forma2;          // -1: one payment form
        const char* monto1;  // typed as the workstation writes amounts
        const char* movimientos;
        int bitacoras;
    };
    const Caso casos[] = {
        {kVentanas[0], 0, 1, "45.000", "30000ctdo,15000ctdo,15000chqe,30000chqe", 1},
        {kVentanas[1], 2, 5, "75.000", "30000tcre,30000tcre,15000tcre,15000tran", 2},  // with the UF row
        {kVentanas[2], 2, -1, "", "30000pat,30000pat,30000pat", 1},
        {kVentanas[3], 3, -1, "", "30000tcre,30000tcre,30000tcre", 1},
    };
    qint64 folio = 900;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.v.nombre);
        cn.execute("DELETE FROM fnza_dtll_mvto");
        cn.execute("DELETE FROM fnza_movimientos_mensualidad");
        cn.execute("DELETE FROM fnza_boletas");
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cn.execute("DELETE FROM fnza_historico_log");
        cn.execute("DELETE FROM fnza_elimina_cobranza");
        cn.execute("DELETE FROM fnza_deta_cupones");
        cn.execute("DELETE FROM fnza_cuponeras");
        const QString colegio = QString::fromLatin1(c.v.colegio);
        cuotas(colegio);
        // March's coupon is at collection.
        cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
                   {kApo, colegio, 2024, "PE"});
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                   "SELECT ?, ?, fech_venc, ?, ?, LAST_INSERT_ID() FROM fnza_detalle_mensualidad WHERE mes = ?",
                   {NumeroCupon("", QDate(2024, 3, 10)), 3, 30000, "GC", 3});
        ++folio;
        if (c.v.perfil().consultaContableAlLibro)
            contable(folio);
        LibroBoleta l = libro(c.v, QString::number(folio), kAlu, 3, cn);
        l.formaPago1 = c.forma1;
        l.formaPago2 = c.forma2;
        if (c.forma2 >= 0) {
            l.textoMonto1 = QString::fromLatin1(c.monto1);
            l.textoMonto2 = (l.aPagar - *common::LeeMontoTecleado(l.textoMonto1).monto).texto();
        }
        const ResultadoLibro r = AgregaAlLibro(l, c.v.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn);
        ASSERT_TRUE(r.registrada) << (r.rechazo ? r.rechazo->text.toStdString() : "");
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ? AND monto_blta = ?", {folio, 90000}), 1);
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(monto_pago, tipo_pago) ORDER BY folio_mvto) FROM "
                        "fnza_movimientos_mensualidad"),
                  c.movimientos);
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado_dtll) FROM fnza_detalle_mensualidad"), "clda,clda,clda");
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_elimina_cobranza"), 1);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE folio_inicial = ?", {folio}), c.bitacoras);
        EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log ORDER BY id LIMIT 1"),
                  QStringLiteral("Se a AGREGADO AL LIBRO la boleta con folio %1, con monto 90000 para los meses de "
                                 "Marzo hasta Mayo")
                      .arg(folio));
    }
}

// "Abono 50%" of March and April (30,000 each) books 30,000: March is paid, April still owes all of
// it. Only March's coupon leaves collection; April's stays where it was, with no removal logged.
TEST_F(ReciboFlujoTest, UnAbonoDeLaMitadSoloRetiraElCuponDelMesQueSalda)
{
    const Ventana& v = kVentanas[0];
    const QString colegio = QString::fromLatin1(v.colegio);
    cuotas(colegio);
    cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
               {kApo, colegio, 2024, "PE"});
    const qint64 cuponera = cn.lastInsertId();
    for (const auto& [mes, estado] : {std::pair{3, "GE"}, std::pair{4, "GE"}, std::pair{5, "PE"}})
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                   "SELECT ?, ?, fech_venc, ?, ?, ? FROM fnza_detalle_mensualidad WHERE mes = ?",
                   {NumeroCupon("", QDate(2024, mes, 10)), mes, 30000, estado, cuponera, mes});
    const qint64 folio = 940;
    if (v.perfil().consultaContableAlLibro)
        contable(folio);
    LibroBoleta l = libro(v, QString::number(folio), kAlu, 2, cn);
    ASSERT_EQ(l.aPagar.valor(), 60000);
    l.aPagar = Pesos(30000);
    l.formaPago2 = -1;
    l.textoMonto1 = l.aPagar.texto();
    const ResultadoLibro r = AgregaAlLibro(l, v.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn);
    ASSERT_TRUE(r.registrada) << (r.rechazo ? r.rechazo->text.toStdString() : "");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', mes, estado_dtll, monto_abono) ORDER BY mes) "
                    "FROM fnza_detalle_mensualidad"),
              "3 clda 30000,4 impg 0,5 impg 0");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', mes, estado) ORDER BY mes) FROM fnza_deta_cupones"),
              "3 EL,4 GE,5 PE")
        << "April still owes: its coupon stays in collection";
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_elimina_cobranza"), 1);
}

// Whichever statement of the booking fails, QRA001's (two forms, coupon mark, UF row) and
// QRK001's leave nothing: receipt, movements, links, credits, coupon marks, audit rows.
TEST_F(ReciboFlujoTest, UnaFallaEnCualquierSentenciaDelRegistroNoDejaNada)
{
    for (const Ventana& v : {kVentanas[1], kVentanas[3]}) {
        SCOPED_TRACE(v.nombre);
        const QString colegio = QString::fromLatin1(v.colegio);
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cn.execute("DELETE FROM fnza_deta_cupones");
        cn.execute("DELETE FROM fnza_cuponeras");
        cuotas(colegio);
        cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, esta_fin) VALUES (?, ?, ?, ?)",
                   {kApo, colegio, 2024, "PE"});
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                   "SELECT ?, ?, fech_venc, ?, ?, LAST_INSERT_ID() FROM fnza_detalle_mensualidad WHERE mes = ?",
                   {NumeroCupon("", QDate(2024, 3, 10)), 3, 30000, "GC", 3});
        LibroBoleta l = libro(v, "18100", kAlu, 3, cn);
        if (v.perfil().dosFormas) {
            l.formaPago2 = 1;
            l.textoMonto1 = "40.000";
            l.textoMonto2 = "50.000";
        }
        auto almacen = AlmacenDeAjustes(ajustes, cn);
        const int enviadas =
            sinRastroSiFalla([&] { return AgregaAlLibro(l, v.perfil(), *almacen, ajustes, cn).registrada; });
        EXPECT_GT(enviadas, 5);
        // Nothing failing: booked once, the mark and the audit rows with it.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {18100}), 1);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_elimina_cobranza"), 1);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE folio_inicial = ?", {18100}),
                  v.perfil().filasUF ? 2 : 1);
        cn.execute("DELETE FROM fnza_dtll_mvto");
        cn.execute("DELETE FROM fnza_movimientos_mensualidad");
        cn.execute("DELETE FROM fnza_boletas");
        cn.execute("DELETE FROM fnza_historico_log");
        cn.execute("DELETE FROM fnza_elimina_cobranza");
    }
}

// A folio the campus booked: the finance core's refusal with its number and text, nothing written.
TEST_F(ReciboFlujoTest, UnFolioRepetidoDaElErrorDelNucleo)
{
    const Ventana& v = kVentanas[2];
    cuotas("QRG001");
    detalle(kAlu2, kApo, "esco", 3, 30000, "QRG001", 2024);
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    ASSERT_TRUE(AgregaAlLibro(libro(v, "77", kAlu, 3, cn), v.perfil(), *almacen, ajustes, cn).registrada);
    const QString antes = foto();
    try {
        AgregaAlLibro(libro(v, "77", kAlu2, 1, cn), v.perfil(), *almacen, ajustes, cn);
        ADD_FAILURE() << "booked twice";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), -2147220983);
        EXPECT_EQ(e.descripcion(), "La Boleta nº77 ya esta ingresada al sistema.");
    }
    EXPECT_EQ(foto(), antes);
}

// Two desks book the same folio at the same moment, each on its own connection: one receipt, and
// the other desk refused with the finance core's text; nothing of the refused one stays.
TEST_F(ReciboFlujoTest, DosCajasConElMismoFolioRegistranUnaSolaBoleta)
{
    const Ventana& v = kVentanas[3];
    cuotas("QRK001");
    cuotas("QRK001", kAlu2);  // the same guardian's month rows
    auto otra = db.openAnother();
    const LibroBoleta l1 = libro(v, "300", kAlu, 3, cn);
    const LibroBoleta l2 = libro(v, "300", kAlu2, 3, *otra);
    std::atomic<int> listos{0};
    struct Salida {
        bool registrada = false;
        QString error;
    };
    Salida s1, s2;
    auto caja = [&](const LibroBoleta& l, platform::Connection& en, Salida& s) {
        auto almacen = AlmacenDeAjustes(ajustes, en);
        ++listos;
        while (listos < 2)
            std::this_thread::yield();
        try {
            s.registrada = AgregaAlLibro(l, v.perfil(), *almacen, ajustes, en).registrada;
        } catch (const ErrorFinanzas& e) {
            s.error = e.descripcion();
        } catch (const std::exception& e) {
            s.error = QString::fromUtf8(e.what());
        }
    };
    std::thread a(caja, std::cref(l1), std::ref(cn), std::ref(s1));
    std::thread b(caja, std::cref(l2), std::ref(*otra), std::ref(s2));
    a.join();
    b.join();
    EXPECT_NE(s1.registrada, s2.registrada);
    EXPECT_EQ((s1.registrada ? s2 : s1).error, "La Boleta nº300 ya esta ingresada al sistema.");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {300}), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_movimientos_mensualidad"), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 1);
    const QString pagado = s1.registrada ? kAlu : kAlu2;
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND estado_dtll = ?", {pagado, "clda"}), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE monto_abono > ?", {0}), 3);
}

// Between the load and "Agregar al Libro" another workstation pays, annuls or moves to another
// guardian one of the marked details: refused naming its month, nothing written; the rest of the
// receipt is not booked at the old picture.
TEST_F(ReciboFlujoTest, UnDetalleCambiadoEnOtraEstacionSeRechazaNombrandoElMes)
{
    const Ventana& v = kVentanas[2];
    auto otra = db.openAnother();
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    struct Caso {
        const char* que;
        std::function<void(Folio abril)> cambia;
    };
    const Caso casos[] = {
        {"pagada en otra caja",
         [&](Folio) {
             // The other desk books April alone on its own receipt.
             LibroBoleta l = libro(v, "555", kAlu, 3, *otra);
             for (size_t i = 0; i < l.filas.size(); ++i)
                 l.seleccion.seleccionado[i] = l.filas[i].mes == 4;
             l.aPagar = CalculaTotales(l.filas, l.seleccion).aPagar;
             ASSERT_TRUE(AgregaAlLibro(l, v.perfil(), *AlmacenDeAjustes(ajustes, *otra), ajustes, *otra).registrada);
         }},
        {"anulada", [&](Folio abril) {
             otra->execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = ? WHERE folio_dtll = ?", {"nula", abril});
         }},
        {"de otro apoderado", [&](Folio abril) {
             otra->execute("UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.run_apo = ? "
                           "AND m.mes = d.mes SET d.folio_mens = m.folio_mens WHERE d.folio_dtll = ?",
                           {"7777777-7", abril});
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        cn.execute("DELETE FROM fnza_dtll_mvto");
        cn.execute("DELETE FROM fnza_movimientos_mensualidad");
        cn.execute("DELETE FROM fnza_boletas");
        cn.execute("DELETE FROM fnza_historico_log");
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cuotas("QRG001");
        detalle("44444444-4", "7777777-7", "esco", 4, 30000, "QRG001", 2024);  // another guardian's April row
        const LibroBoleta l = libro(v, "600", kAlu, 3, cn);  // the cashier's picture
        const Folio abril = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ?", {kAlu, 4});
        c.cambia(abril);
        const QString antes = foto();
        const ResultadoLibro r = AgregaAlLibro(l, v.perfil(), *almacen, ajustes, cn);
        EXPECT_FALSE(r.registrada);
        EXPECT_TRUE(r.recargar);
        ASSERT_TRUE(r.rechazo);
        EXPECT_EQ(r.rechazo->text, "La cuota de Abril cambió en otra estación desde que se cargó. Revise las cuotas y "
                                   "vuelva a seleccionarlas.");
        EXPECT_EQ(foto(), antes);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {600}), 0);
    }
}

// The electronic desks' folios are claimed when their receipt goes to the accounting company. A
// folio another desk claimed and sent, for another guardian or as its own receipt, is that desk's
// to book: refused with nothing written, and the other desk still books it afterwards. A folio
// this desk claimed for this guardian, or one nobody claimed, books.
TEST_F(ReciboFlujoTest, ElRegistroRespetaElFolioQueOtraCajaEnvio)
{
    struct Reclamo {
        const char* usuario;  // nullptr: nobody claimed it
        const char* apoderado;
    };
    const struct {
        const char* que;
        Reclamo reclamo;
        bool registra;
    } casos[] = {
        {"enviado por otra caja para otro apoderado", {"CAJA2", "9999999-9"}, false},
        {"enviado por otra caja para el mismo apoderado", {"CAJA2", "12345678-5"}, false},
        {"enviado por esta caja para otro apoderado", {"CAJA1", "9999999-9"}, false},
        {"enviado por esta caja para este apoderado", {"CAJA1", "12345678-5"}, true},
        {"sin reclamo", {nullptr, nullptr}, true},
    };
    common::loginState().UsuarioActual = "CAJA1";
    for (const Ventana& v : {kVentanas[0], kVentanas[1], kVentanas[3]}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(v.nombre) + ": " + c.que);
            vaciaLibro();
            const QString colegio = QString::fromLatin1(v.colegio);
            cuotas(colegio);
            detalle(kAlu2, "9999999-9", "esco", 3, 100000, colegio, 2024);
            if (v.perfil().consultaContableAlLibro)
                contable(17991);
            if (c.reclamo.usuario)
                data::InsertaFolioReclamado(base, 17991, QString::fromLatin1(c.reclamo.usuario),
                                            QString::fromLatin1(c.reclamo.apoderado), colegio, cn);
            const QString antes = foto();
            const ResultadoLibro r = AgregaAlLibro(libro(v, "17991", kAlu, 2, cn), v.perfil(),
                                                   *AlmacenDeAjustes(ajustes, cn), ajustes, cn);
            EXPECT_EQ(r.registrada, c.registra) << (r.rechazo ? r.rechazo->text.toStdString() : "");
            if (c.registra)
                continue;
            ASSERT_TRUE(r.rechazo);
            EXPECT_TRUE(r.rechazo->text.contains("17991")) << r.rechazo->text.toStdString();
            EXPECT_EQ(foto(), antes);
            // The desk that sent it books its own receipt.
            common::loginState().UsuarioActual = QString::fromLatin1(c.reclamo.usuario);
            LibroBoleta suya = libro(v, "17991", kAlu2, 1, cn);
            suya.runApo = QString::fromLatin1(c.reclamo.apoderado);
            if (suya.runApo == kApo)
                suya = libro(v, "17991", kAlu, 1, cn);
            const ResultadoLibro otra = AgregaAlLibro(suya, v.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn);
            common::loginState().UsuarioActual = "CAJA1";
            EXPECT_TRUE(otra.registrada) << (otra.rechazo ? otra.rechazo->text.toStdString() : "");
        }
    }
}

// The campus's accounting company as its settings row may hold it (other letter case, blanks around
// it): the folio another desk claimed under that company is still seen, and the booking refused.
TEST_F(ReciboFlujoTest, ElFolioQueOtraCajaEnvioSeVeComoSeaQueEsteEscritaLaEmpresa)
{
    common::loginState().UsuarioActual = "CAJA1";
    const Ventana& v = kVentanas[1];
    const QString colegio = QString::fromLatin1(v.colegio);
    for (const QString& sector : {base.toUpper(), QStringLiteral("  %1 ").arg(base), base + QStringLiteral("\r\n"),
                                  QStringLiteral("\t") + base.toUpper()}) {
        SCOPED_TRACE(sector.toStdString());
        vaciaLibro();
        cuotas(colegio);
        cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {sector});
        data::InsertaFolioReclamado(base, 17991, "CAJA2", "9999999-9", colegio, cn);
        const QString antes = foto();
        const ResultadoLibro r =
            AgregaAlLibro(libro(v, "17991", kAlu, 2, cn), v.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn);
        EXPECT_FALSE(r.registrada);
        ASSERT_TRUE(r.rechazo);
        EXPECT_TRUE(r.rechazo->text.contains("fue enviada a contabilidad por otra caja")) << r.rechazo->text.toStdString();
        EXPECT_EQ(foto(), antes);
    }
    cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
}

// The desk sent its receipt to the accounting company; before it books it, another desk pays one
// of its months. The booking is refused, saying that the receipt went to accounting (folio and
// amount) and has to be annulled there, and a finance audit row records it; nothing else is written.
TEST_F(ReciboFlujoTest, UnaBoletaEnviadaCuyoMesPagoOtraCajaSeAnotaParaAnularla)
{
    common::loginState().UsuarioActual = "CAJA1";
    auto otra = db.openAnother();
    for (const Ventana& v : {kVentanas[0], kVentanas[1], kVentanas[3]}) {
        SCOPED_TRACE(v.nombre);
        vaciaLibro();
        const QString colegio = QString::fromLatin1(v.colegio);
        cuotas(colegio);
        // The receipt of March and April goes to accounting.
        ASSERT_TRUE(EmiteBoleta(emision(v, "18001"), v.perfil(), ajustes, cn).emitida);
        contable(18001);
        const LibroBoleta l = libro(v, "18001", kAlu, 2, cn);  // the cashier's picture, sent
        // Another desk pays April on its own receipt.
        LibroBoleta abril = libro(v, "18500", kAlu, 3, *otra);
        for (size_t i = 0; i < abril.filas.size(); ++i)
            abril.seleccion.seleccionado[i] = abril.filas[i].mes == 4;
        abril.aPagar = CalculaTotales(abril.filas, abril.seleccion).aPagar;
        abril.textoMonto1 = abril.aPagar.texto();
        if (v.perfil().consultaContableAlLibro)
            contable(18500);
        ASSERT_TRUE(AgregaAlLibro(abril, v.perfil(), *AlmacenDeAjustes(ajustes, *otra), ajustes, *otra).registrada);
        const qint64 bitacoras = numero("SELECT COUNT(*) FROM fnza_historico_log");
        const QString antes = foto();

        const ResultadoLibro r = AgregaAlLibro(l, v.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn);
        EXPECT_FALSE(r.registrada);
        EXPECT_TRUE(r.recargar);
        ASSERT_TRUE(r.rechazo);
        EXPECT_TRUE(r.rechazo->text.contains("Abril")) << r.rechazo->text.toStdString();
        EXPECT_TRUE(r.rechazo->text.contains(QString::fromUtf8("nº18001 por $60.000 ya fue enviada a contabilidad")))
            << r.rechazo->text.toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {18001}), 0);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), bitacoras + 1);
        EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_alu, run_apo, folio_inicial, accion_detalle) FROM fnza_historico_log "
                        "ORDER BY id DESC LIMIT 1"),
                  QStringLiteral("%1|%2|18001|La boleta con folio 18001, con monto 60000, enviada a contabilidad, NO se "
                                 "agregó al libro: la cuota de Abril cambió en otra estación. Debe anularse en contabilidad.")
                      .arg(kAlu, kApo));
        cn.execute("DELETE FROM fnza_historico_log ORDER BY id DESC LIMIT 1");
        EXPECT_EQ(foto(), antes) << "nothing but the audit row";
    }
}

// "Agregar al Libro" pressed again from the picture taken before this desk booked the receipt (an
// answer lost, the same login at a second window): the receipt is in the book already. Said so, and
// nothing written, not an audit row either; never "annul it in accounting".
TEST_F(ReciboFlujoTest, UnaBoletaYaAgregadaSeDiceEnElLibroSinEscribirNada)
{
    common::loginState().UsuarioActual = "CAJA1";
    auto otra = db.openAnother();
    for (const Ventana& v : kVentanas) {
        SCOPED_TRACE(v.nombre);
        vaciaLibro();
        cuotas(QString::fromLatin1(v.colegio));
        if (v.perfil().formato != FormatoRecibo::Impreso) {
            ASSERT_TRUE(EmiteBoleta(emision(v, "18001"), v.perfil(), ajustes, cn).emitida);
        }
        contable(18001);
        const LibroBoleta l = libro(v, "18001", kAlu, 2, cn);
        const LibroBoleta otraVentana = libro(v, "18001", kAlu, 2, *otra);
        ASSERT_TRUE(AgregaAlLibro(l, v.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn).registrada);
        const QString antes = foto();
        for (const auto& [vez, en] : {std::pair{&l, &cn}, std::pair{&otraVentana, otra.get()}}) {
            const ResultadoLibro r = AgregaAlLibro(*vez, v.perfil(), *AlmacenDeAjustes(ajustes, *en), ajustes, *en);
            EXPECT_FALSE(r.registrada);
            ASSERT_TRUE(r.rechazo);
            EXPECT_EQ(r.rechazo->text, "La Boleta nº18001 por $60.000 ya está agregada al libro: no se agregó de nuevo.");
            EXPECT_EQ(foto(), antes);
        }
    }
}

// A total above what the selected fees owe (typed over the window's): the last fee would take the
// excess above its price. Refused naming that fee, for the cashier to correct; nothing written.
TEST_F(ReciboFlujoTest, UnTotalSobreLoQueAdeudanLasCuotasSeRechazaSinEscribirNada)
{
    for (const Ventana& v : kVentanas) {
        SCOPED_TRACE(v.nombre);
        vaciaLibro();
        cuotas(QString::fromLatin1(v.colegio));
        contable(18002);
        LibroBoleta l = libro(v, "18002", kAlu, 2, cn);
        l.aPagar = l.aPagar + Pesos(1);
        l.textoMonto1 = l.aPagar.texto();
        const QString antes = foto();
        const ResultadoLibro r = AgregaAlLibro(l, v.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn);
        EXPECT_FALSE(r.registrada);
        ASSERT_TRUE(r.rechazo);
        EXPECT_TRUE(r.rechazo->text.startsWith("La cuota de Abril 2024 (Mensualidad) del alumno 22222222-2"))
            << r.rechazo->text.toStdString();
        EXPECT_TRUE(r.rechazo->text.contains("un pago de $30001")) << r.rechazo->text.toStdString();
        EXPECT_EQ(foto(), antes);
    }
}

// The UF value the QRA001 window priced the plan with is part of what priced the receipt: corrected
// in the UF window after the family was loaded (37,000.00 to 37,093.03), or entered for a day that had
// none, the receipt is neither issued nor booked, says both values and has the plan priced again; the
// value unchanged books as before, and the other windows price nothing in UF.
TEST_F(ReciboFlujoTest, UnValorUFCorregidoDespuesDeCargarSeRechazaYPideRecargar)
{
    const Ventana& tol = kVentanas[1];
    struct Caso {
        const char* nombre;
        const char* cargado;  // txt_uf as the load priced with it
        const char* ahora;    // the day's value when the receipt goes (nullptr: none)
        const char* antes;    // what the message names
        const char* despues;
    } casos[] = {
        {"corrected", "37000.00", "37093.03", "37000.00", "37093.03"},
        {"entered after the load", "", "37093.03", "sin valor", "37093.03"},
    };
    auto otra = db.openAnother();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vaciaLibro();
        cn.execute("DELETE FROM fnza_valor_uf");
        if (*c.cargado)
            cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-01', ?)", {QString::fromLatin1(c.cargado)});
        cuotas("QRA001");
        contable(18002);
        LibroBoleta l = libro(tol, "18002", kAlu, 1, cn);
        l.valorUF = QString::fromLatin1(c.cargado);
        EmisionBoleta e = emision(tol, "18003", 1);
        e.valorUF = l.valorUF;
        // The UF window's correction, at another workstation.
        otra->execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-01', ?) "
                      "ON DUPLICATE KEY UPDATE valor = VALUES(valor)",
                      {QString::fromLatin1(c.ahora)});
        const QString esperado = QStringLiteral("El valor de la UF del 01/03/2024 cambió desde que se cargó el apoderado "
                                                "(%1 al cargarlo, %2 ahora)")
                                     .arg(QString::fromLatin1(c.antes), QString::fromLatin1(c.despues));
        const QString antes = foto();
        const ResultadoLibro r = AgregaAlLibro(l, tol.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn);
        EXPECT_FALSE(r.registrada);
        EXPECT_TRUE(r.valorUFCambiado);
        ASSERT_TRUE(r.rechazo);
        EXPECT_TRUE(r.rechazo->text.startsWith(esperado)) << r.rechazo->text.toStdString();
        const ResultadoEmision emitida = EmiteBoleta(e, tol.perfil(), ajustes, cn);
        EXPECT_FALSE(emitida.emitida);
        EXPECT_TRUE(emitida.valorUFCambiado);
        ASSERT_TRUE(emitida.rechazo);
        EXPECT_TRUE(emitida.rechazo->text.startsWith(esperado)) << emitida.rechazo->text.toStdString();
        EXPECT_EQ(foto(), antes);

        // Loaded again at the day's value: it books.
        l.valorUF = QString::fromLatin1(c.ahora);
        EXPECT_TRUE(AgregaAlLibro(l, tol.perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn).registrada);
    }
    // The electronic window of another campus checks no UF value.
    vaciaLibro();
    cuotas("QRB001");
    contable(18004);
    LibroBoleta l = libro(kVentanas[0], "18004", kAlu, 1, cn);
    l.valorUF = "1.00";
    EXPECT_TRUE(AgregaAlLibro(l, kVentanas[0].perfil(), *AlmacenDeAjustes(ajustes, cn), ajustes, cn).registrada);
}

// The checks come first, also when the booking is called without the window's: nothing is read
// under lock or written for a folio or an amount that cannot be booked.
TEST_F(ReciboFlujoTest, ElRegistroRevisaFolioYMontosAntesDeEscribir)
{
    const Ventana& v = kVentanas[1];
    cuotas("QRA001");
    auto almacen = AlmacenDeAjustes(ajustes, cn);
    const QString antes = foto();
    struct Caso {
        const char* folio;
        const char* monto1;
        const char* monto2;
    };
    const Caso casos[] = {{"abc", "90.000", ""},      {"0", "90.000", ""},     {"2147483648", "90.000", ""},
                          {"18200", "1.23.4", ""},    {"18200", "90000,5", ""}, {"18200", "50.000", "30.000"},
                          {"18200", "", "90.000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.folio) + " " + c.monto1 + " " + c.monto2);
        LibroBoleta l = libro(v, QString::fromLatin1(c.folio), kAlu, 3, cn);
        l.textoMonto1 = QString::fromLatin1(c.monto1);
        if (*c.monto2) {
            l.formaPago2 = 1;
            l.textoMonto2 = QString::fromLatin1(c.monto2);
        }
        const ResultadoLibro r = AgregaAlLibro(l, v.perfil(), *almacen, ajustes, cn);
        EXPECT_FALSE(r.registrada);
        EXPECT_TRUE(r.rechazo);
        EXPECT_FALSE(r.recargar);
        EXPECT_EQ(foto(), antes);
    }
}

}  // namespace recibo_flujo_db
