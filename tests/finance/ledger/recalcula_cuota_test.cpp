#include "finance/ledger/recalcula_cuota.h"

#include "data/mensualidades.h"
#include "finance/finanzas_fixture.h"
#include "support/cuenta_sentencias.h"
#include "support/estadisticas_viejas.h"
#include "support/falla_sentencia.h"

#include <QStringList>

#include <functional>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

// What one rebuild of a guardian's plan may send: a fixed part (the students, the plan's lock, the
// schedule of each month, one write per kind of row and the tidying) and a part per student (his
// sibling check in each month's schedule). Neither depends on the details of the year.
constexpr int kSentenciasFijas = 33;
constexpr int kSentenciasPorAlumno = 9;
// What the server may read for it, whatever the rest of the ledger holds: every row of the
// family's plan and schedule a few times over.
constexpr quint64 kFilasLeidasPorAlumno = 800;

class RecalculoPlanTest : public test::PlanFamiliaTest {
protected:
    // G1's third child, enrolled late: his enrolment fee falls in April and he is the third sibling.
    void tercerHijo() { alumno("A3", "Pérez", "1103", "2018-03-01", "G1", "2026-04-20"); }

    // Every detail and month row of the ledger by its natural key, with all it holds.
    QString libro()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', run_alu, concepto, mes, colegio, fech_venc, monto_total, "
                     "monto_exen_hno, monto_exen_bca, monto_exen_desc, monto_exen_conv, monto_exen_tipo_pago, "
                     "monto_tot_cuota, monto_tot_cuota_d, monto_abono, estado_dtll, cod_convenio, "
                     "(SELECT CONCAT_WS('/', m.run_apo, m.mes) FROM fnza_mensualidad m WHERE m.folio_mens = d.folio_mens)) "
                     "ORDER BY run_alu, concepto, mes SEPARATOR '\\n') FROM fnza_detalle_mensualidad d") +
               QStringLiteral("\n--\n") +
               texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', run_apo, colegio, mes, fech_venc, monto_mens, monto_mens_d, "
                     "abono_mens, estado_mens) ORDER BY run_apo, colegio, mes SEPARATOR '\\n') FROM fnza_mensualidad");
    }

    static QString avisos(const Resultado<bool>& r)
    {
        QStringList t;
        for (const auto& m : r.avisos.mensajes)
            t << m.text;
        t += r.avisos.lineasLog;
        return t.join(QStringLiteral("\n"));
    }

    int sentenciasDelRecalculo(const QString& apo)
    {
        test::CuentaSentencias cuenta(&cn);
        EXPECT_TRUE(RecalculaCuota_Apo(apo, 2026, cn).valor);
        const int n = cuenta.cuantas();
        return n;
    }
};

TEST_F(RecalculoPlanTest, UnRecalculoEnviaLasSentenciasDeSusAlumnosYNoDeLosDetallesDelAgno)
{
    test::CongelaEstadisticasVacias(cn, {"fnza_detalle_mensualidad", "fnza_mensualidad"});
    tercerHijo();
    // Other guardians' ledger of the year, as their rebuilds left it.
    cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('G3', 'N')");
    for (int i = 0; i < 60; ++i)
        alumno(QStringLiteral("C%1").arg(i), QStringLiteral("Díaz"), QStringLiteral("1103"), QStringLiteral("2016-01-01"),
               QStringLiteral("G3"));
    ASSERT_TRUE(RecalculaCuota_Apo("G3", 2026, cn).valor);
    struct Caso {
        const char* apoderado;
        int alumnos;
    };
    for (const Caso& c : {Caso{"G2", 1}, Caso{"G1", 3}}) {
        SCOPED_TRACE(c.apoderado);
        // The first rebuild creates the plan, the second rewrites it: each within the bound.
        for (int vez = 0; vez < 2; ++vez) {
            test::CuentaSentencias cuenta(&cn);
            const quint64 antes = test::FilasLeidas(cn);
            ASSERT_TRUE(RecalculaCuota_Apo(c.apoderado, 2026, cn).valor);
            const quint64 leidas = test::FilasLeidas(cn) - antes;
            EXPECT_LE(cuenta.cuantas(), kSentenciasFijas + kSentenciasPorAlumno * c.alumnos)
                << cuenta.textos().join(QStringLiteral("\n")).toStdString();
            EXPECT_LE(leidas, kFilasLeidasPorAlumno * c.alumnos);
        }
    }
    // Nor do they grow with the other guardians' details.
    const int solo = sentenciasDelRecalculo("G2");
    ASSERT_TRUE(RecalculaCuota_Apo("G3", 2026, cn).valor);
    cn.execute("UPDATE matriculas SET ind_beca = '1' WHERE ci_alu = 'C3'");
    ASSERT_TRUE(RecalculaCuota_Apo("G3", 2026, cn).valor);
    EXPECT_EQ(sentenciasDelRecalculo("G2"), solo);
}

TEST_F(RecalculoPlanTest, UnRecalculoCaidoEnCualquierSentenciaDejaElPlanComoEstaba)
{
    tercerHijo();
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
    };
    const Caso casos[] = {
        // Nothing yet: the rebuild creates the whole plan.
        {"plan nuevo", [] {}},
        // A plan with a payment and a discount that a scholarship rewrites, and a month row that
        // the rebuild creates for a late enrolment.
        {"plan rehecho",
         [this] {
             ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
             const Folio abril = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND mes = 4 "
                                        "AND concepto = 'esco'");
             ASSERT_TRUE(abonar_detalle(abril, Pesos(100000), QDate(2026, 4, 5), cn).valor);
             cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 5000 WHERE run_alu = 'A2' AND mes = 5");
             cn.execute("UPDATE matriculas SET ind_beca = '1' WHERE ci_alu = 'A1'");
             cn.execute("UPDATE matriculas SET fec_mat = '2026-02-20' WHERE ci_alu = 'A3'");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        const QString antes = libro();
        bool avisado = false;
        const int enviadas = test::enCadaSentencia(
            cn,
            [&] {
                avisado = true;
                avisado = !RecalculaCuota_Apo("G1", 2026, cn).valor;
            },
            [&](int cual) {
                SCOPED_TRACE(cual);
                EXPECT_TRUE(avisado);
                EXPECT_EQ(libro(), antes);
            });
        EXPECT_GT(enviadas, 0);
        ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
        EXPECT_NE(libro(), antes);
    }
}

}  // namespace
