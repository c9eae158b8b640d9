#include "finance/cashdesk/cargos_caja.h"

#include "finance/finanzas_fixture.h"
#include "testkit/falla_sentencia.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::common::Pesos;

namespace {

const QString kApoCargos = QStringLiteral("12345678-5");
const QString kAluCargos1 = QStringLiteral("22222222-2");
const QString kAluCargos2 = QStringLiteral("33333333-3");
constexpr int kAgnoCargos = 2024;

class CargosCajaTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor) VALUES (?, ?)", {"CODVQ", "QRA001"});
    }

    ResultadoCargoCaja agrega(ClaseCargoCaja clase, const QString& alumno, const QString& monto,
                              const QString& taller = QStringLiteral("FUTBOL"), platform::Connection* en = nullptr)
    {
        PedidoCargoCaja p;
        p.clase = clase;
        p.runApo = kApoCargos;
        p.runAlu = alumno;
        p.agno = kAgnoCargos;
        p.monto = monto;
        p.taller = taller;
        p.tipoTaller = QStringLiteral("ACADEMIA");
        p.tipoCliente = QStringLiteral("ALUMNO");
        return AgregaCargoCaja(p, en ? *en : cn);
    }
    ResultadoCargoCaja academia(const QString& alumno, const QString& monto) { return agrega(ClaseCargoCaja::Academia, alumno, monto); }

    // "folio estado abono monto" of every month-1 row of the guardian.
    QString mesesUno()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(?, colegio, estado_mens, abono_mens, monto_mens, monto_mens_d) "
                     "ORDER BY folio_mens SEPARATOR ' | ') FROM fnza_mensualidad WHERE run_apo = ? AND mes = ? AND agno = ?",
                     {" ", kApoCargos, 1, kAgnoCargos});
    }
    // "alumno concepto monto estado" of the month-1 details, in folio order.
    QString cargos()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(?, run_alu, concepto, monto_tot_cuota, estado_dtll) ORDER BY "
                     "folio_dtll SEPARATOR ' | ') FROM fnza_detalle_mensualidad WHERE mes = ? AND agno = ?",
                     {" ", 1, kAgnoCargos});
    }
    QString bitacora()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(?, accion, ci_alu, folio_inicial = folio_final) ORDER BY id "
                     "SEPARATOR ' | ') FROM fnza_historico_log",
                     {" "});
    }
};

}  // namespace

TEST(LeeMontoCargoCaja, ElNumeroDelComienzoConLosSeparadoresDeLaEstacion)
{
    const common::Separadores chile{u',', u'.'};
    struct Caso {
        const char* texto;
        qint64 monto;           // 0: refused
        const char* mensaje;    // the refusal's beginning
    };
    const Caso casos[] = {
        {"15.000", 15000, ""},
        {"  15.000  ", 15000, ""},
        {"1500 pesos", 1500, ""},
        {"1 500", 1500, ""},
        {"-5.000", -5000, ""},
        {"abc", 0, "Debe ingresar un monto numerico"},
        {"", 0, "Debe ingresar un monto numerico"},
        {"0", 0, "Debe ingresar un monto numerico"},
        {"0.000 pesos", 0, "Debe ingresar un monto numerico"},
        {"12,5", 0, "El monto de «Monto» no es válido"},
        {"1.23.4", 0, "El monto de «Monto» no es válido"},
        // Beyond what the ledger's columns hold: a typing slip, told as one, not as an anomaly.
        {"3.000.000.000", 0, "El monto de «Monto» no es válido: \"3.000.000.000\" es demasiado grande"},
        {"-2.147.483.649 pesos", 0, "El monto de «Monto» no es válido"},
        {"2.147.483.647", 2147483647, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const MontoCargoCaja m = LeeMontoCargoCaja(QString::fromUtf8(c.texto), QStringLiteral("Monto"), chile);
        if (c.monto != 0) {
            ASSERT_TRUE(m.monto);
            EXPECT_EQ(m.monto->valor(), c.monto);
            EXPECT_FALSE(m.rechazo);
        } else {
            EXPECT_FALSE(m.monto);
            ASSERT_TRUE(m.rechazo);
            EXPECT_TRUE(m.rechazo->text.startsWith(QString::fromUtf8(c.mensaje))) << m.rechazo->text.toStdString();
            EXPECT_EQ(m.rechazo->icon, platform::Icon::Information);
        }
    }
    EXPECT_EQ(ConceptoCargoCaja(ClaseCargoCaja::Academia, 10), "aca10");
    EXPECT_EQ(ConceptoCargoCaja(ClaseCargoCaja::Cobranza, 0), "gco0");
}

TEST_F(CargosCajaTest, LaPrimeraAcademiaCreaElMesUnoConLasColumnasDelCargo)
{
    const ResultadoCargoCaja r = academia(kAluCargos1, "15000");
    ASSERT_TRUE(r.agregado);
    EXPECT_EQ(r.concepto, "aca0");
    EXPECT_EQ(r.mensaje.text, "Academia ha sido creada satisfactoriamente");
    EXPECT_EQ(mesesUno(), "QRA001 impg 0 15000 15000.0000");
    EXPECT_EQ(texto("SELECT fech_venc FROM fnza_mensualidad WHERE folio_mens = ?", {r.folioMens}), "2024-01-10");
    EXPECT_EQ(texto("SELECT CONCAT_WS(?, folio_mens, run_alu, colegio, concepto, fech_venc, monto_total, "
                    "monto_exen_hno + monto_exen_bca + monto_exen_desc + monto_exen_conv + monto_exen_tipo_pago, "
                    "monto_tot_cuota, monto_abono, fech_pago, estado_dtll, cod_convenio, mes, agno, tercio, motivo_ajuste, "
                    "monto_tot_cuota_d, monto_total_UF + monto_exen_UF + monto_tot_cuota_UF, taller, tipo_taller, "
                    "monto_taller, tipo_cliente) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                    {"|", r.folioDtll}),
              QStringLiteral("%1|22222222-2|QRA001|aca0|2024-01-10|15000|0|15000|0|0000-00-00|impg|none|1|2024|NO||"
                             "15000.0000|0.0000|FUTBOL|ACADEMIA|15000|ALUMNO")
                  .arg(r.folioMens));
    EXPECT_EQ(bitacora(), "Agregar Taller 22222222-2 1");
    EXPECT_TRUE(texto("SELECT accion_detalle FROM fnza_historico_log").contains("aca0"));
}

// Every charge raises the month row to the sum of its details: a second student's first academy,
// the same student's second one, a collection charge beside them (counted on its own), a negative one.
TEST_F(CargosCajaTest, CadaCargoSubeElMesAlaSumaDeSusDetalles)
{
    // January of the first student paid in full: the row is 'clda'.
    const Folio inco = detalle(kAluCargos1, kApoCargos, "inco", 1, 40000, "QRA001", kAgnoCargos);
    ASSERT_TRUE(abonar_detalle(inco, Pesos(40000), QDate(kAgnoCargos, 1, 5), cn).valor);
    ASSERT_EQ(mesesUno(), "QRA001 clda 40000 40000 40000.0000");

    EXPECT_EQ(academia(kAluCargos2, "15.000").concepto, "aca0");
    EXPECT_EQ(mesesUno(), "QRA001 abon 40000 55000 55000.0000");
    EXPECT_EQ(academia(kAluCargos2, "10000").concepto, "aca1");
    EXPECT_EQ(mesesUno(), "QRA001 abon 40000 65000 65000.0000");
    const ResultadoCargoCaja multa = agrega(ClaseCargoCaja::Cobranza, kAluCargos2, "3000");
    EXPECT_EQ(multa.concepto, "gco0");
    EXPECT_EQ(multa.mensaje.text, "Gastos de cobranza han sido creado satisfactoriamente");
    EXPECT_EQ(texto("SELECT CONCAT_WS(?, taller, tipo_taller, tipo_cliente, monto_taller) FROM "
                    "fnza_detalle_mensualidad WHERE folio_dtll = ?",
                    {"|", multa.folioDtll}),
              "|||3000");
    EXPECT_EQ(academia(kAluCargos2, "-5.000").concepto, "aca2");
    EXPECT_EQ(mesesUno(), "QRA001 abon 40000 63000 63000.0000");
    EXPECT_EQ(cargos(), "22222222-2 inco 40000 clda | 33333333-3 aca0 15000 impg | 33333333-3 aca1 10000 impg | "
                        "33333333-3 gco0 3000 impg | 33333333-3 aca2 -5000 impg");
    EXPECT_EQ(bitacora(), "Agregar Taller 33333333-3 1 | Agregar Taller 33333333-3 1 | Multas 33333333-3 1 | "
                          "Agregar Taller 33333333-3 1");
    EXPECT_TRUE(texto("SELECT accion_detalle FROM fnza_historico_log ORDER BY id DESC LIMIT 1").contains("-5000"));
}

// A month-1 row of amount 0 is the guardian's row: found, never doubled. A concept left by a
// deleted earlier charge moves the next one on.
TEST_F(CargosCajaTest, UnMesUnoEnCeroSeEncuentraYUnConceptoTomadoPasaAlSiguiente)
{
    const Folio mes = crear_folio_mens(kApoCargos, "QRA001", 1, kAgnoCargos, cn);
    EXPECT_EQ(academia(kAluCargos1, "15000").folioMens, mes);
    EXPECT_EQ(academia(kAluCargos1, "15000").concepto, "aca1");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad"), 1);
    cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE concepto = ?", {"aca0"});
    EXPECT_EQ(academia(kAluCargos1, "7000").concepto, "aca2");
    EXPECT_EQ(mesesUno(), "QRA001 impg 0 22000 22000.0000");
}

// A negative charge alone leaves January owing less than nothing: the ledger's rule has no state
// for it (it would refuse the charge); the row stays unpaid, as the charge is.
TEST_F(CargosCajaTest, UnCargoNegativoSoloDejaEneroImpago)
{
    const ResultadoCargoCaja r = agrega(ClaseCargoCaja::Cobranza, kAluCargos1, "-5.000");
    ASSERT_TRUE(r.agregado);
    EXPECT_EQ(mesesUno(), "QRA001 impg 0 -5000 -5000.0000");
    EXPECT_EQ(cargos(), "22222222-2 gco0 -5000 impg");
    EXPECT_EQ(bitacora(), "Multas 22222222-2 1");
}

TEST_F(CargosCajaTest, LosRechazosNoEscribenNada)
{
    EXPECT_EQ(academia(kAluCargos1, "abc").mensaje.text, "Debe ingresar un monto numerico");
    EXPECT_EQ(agrega(ClaseCargoCaja::Academia, kAluCargos1, "15000", QString()).mensaje.text, "Debe ingresar todos los datos");
    EXPECT_EQ(agrega(ClaseCargoCaja::Cobranza, kAluCargos1, "0").mensaje.text, "Debe ingresar un monto numerico");
    EXPECT_TRUE(agrega(ClaseCargoCaja::Cobranza, kAluCargos1, "30.000.000.000").mensaje.text.contains("demasiado grande"));
    // A charge for no student (the grid's empty row chosen while the frame was open) would raise
    // the guardian's January with a fee no student's plan shows.
    EXPECT_EQ(academia(QString(), "15000").mensaje.text, "Debe seleccionar un alumno antes de ingresar el taller");
    EXPECT_EQ(agrega(ClaseCargoCaja::Cobranza, QStringLiteral("  "), "1000").mensaje.text,
              "Debe seleccionar un alumno antes de ingresar gastos de cobranza");
    EXPECT_EQ(filas("fnza_mensualidad"), 0);
    // A collection charge asks for no academy data.
    EXPECT_TRUE(agrega(ClaseCargoCaja::Cobranza, kAluCargos1, "1000", QString()).agregado);
    EXPECT_EQ(filas("fnza_detalle_mensualidad"), 1);
    EXPECT_EQ(filas("fnza_historico_log"), 1);
}

// Two desks add an academy for the same student at once: the second, which read the month row
// before the first committed, counts under the lock and takes the next number, and the row
// ends with both.
TEST_F(CargosCajaTest, DosCajasAlaVezDanAca0YAca1)
{
    detalle(kAluCargos1, kApoCargos, "inco", 1, 40000, "QRA001", kAgnoCargos);
    auto otra = db.openAnother();
    ResultadoCargoCaja primera;
    setEntreLecturaYBloqueoParaPruebas([&] { primera = agrega(ClaseCargoCaja::Academia, kAluCargos1, "15000", "FUTBOL", otra.get()); });
    const ResultadoCargoCaja segunda = agrega(ClaseCargoCaja::Academia, kAluCargos1, "20000", "TENIS");
    setEntreLecturaYBloqueoParaPruebas({});
    EXPECT_EQ(primera.concepto, "aca0");
    EXPECT_EQ(segunda.concepto, "aca1");
    EXPECT_EQ(mesesUno(), "QRA001 impg 0 75000 75000.0000");
}

TEST_F(CargosCajaTest, UnaFallaEnCualquierSentenciaNoDejaNada)
{
    for (const bool conMes : {false, true}) {
        SCOPED_TRACE(conMes ? "con mes uno" : "sin mes uno");
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cn.execute("DELETE FROM fnza_historico_log");
        if (conMes)
            detalle(kAluCargos1, kApoCargos, "inco", 1, 40000, "QRA001", kAgnoCargos);
        const QString meses = mesesUno();
        const QString detalles = cargos();
        const int sentencias = test::enCadaSentencia(
            cn, [&] { academia(kAluCargos2, "15000"); },
            [&](int cual) {
                SCOPED_TRACE(cual);
                EXPECT_EQ(mesesUno(), meses);
                EXPECT_EQ(cargos(), detalles);
                EXPECT_EQ(filas("fnza_historico_log"), 0);
            });
        EXPECT_GE(sentencias, 4);
    }
}
