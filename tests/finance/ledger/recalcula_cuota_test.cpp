#include "finance/ledger/recalcula_cuota.h"

#include "data/mensualidades.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/mensualidades.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/estadisticas_viejas.h"
#include "testkit/falla_sentencia.h"

#include <QStringList>

#include <functional>
#include <optional>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

// What one rebuild of a guardian's plan sends, the two readings of the server's counters
// included: a fixed part (one plain read of the students, the plan, the campus and family facts and
// the year's schedule; the plan's lock; one write per kind of row the plan changes) and nothing per
// student: every month and sibling check is priced from the year read, and the tidy of the year is
// decided on the plan as locked, sending nothing where there is nothing to tidy. Neither depends on
// the details of the year. The first rebuild creates the plan: its month rows and its details
// inserted already priced, where a rebuild of a plan rewrites its details and month rows.
constexpr int kSentenciasFijas = 6;
constexpr int kSentenciasAlCrear = 6;
constexpr int kSentenciasPorAlumno = 0;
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

    void familiaVariada(const std::function<Resultado<bool>()>& recalcula);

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
        // The first rebuild creates the plan, the second rewrites it: each to its count.
        for (int vez = 0; vez < 2; ++vez) {
            test::CuentaSentencias cuenta(&cn);
            const quint64 antes = test::FilasLeidas(cn);
            ASSERT_TRUE(RecalculaCuota_Apo(c.apoderado, 2026, cn).valor);
            const quint64 leidas = test::FilasLeidas(cn) - antes;
            EXPECT_EQ(cuenta.cuantas(), (vez == 0 ? kSentenciasAlCrear : kSentenciasFijas) + kSentenciasPorAlumno * c.alumnos)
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

// The plan's lock reads the plan plainly, then locks it and reads it again in one statement. What
// another workstation commits between the two is found under the lock: a detail added, moved to
// another month row or deleted, or a month row added, makes the whole change run again from a
// snapshot that shows it; a payment meanwhile is read as the lock finds it.
TEST_F(RecalculoPlanTest, ElBloqueoDelPlanVeLoQueOtraEstacionCambioEntreSuLecturaYSuBloqueo)
{
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    const auto folio = [&](const char* ci, int mes) {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ? AND agno = 2026",
                      {ci, mes});
    };
    const Folio abrilA1 = folio("A1", 4);
    struct Caso {
        const char* nombre;
        const char* sql;  // what the other workstation commits meanwhile
        bool otraVez;     // whether the change must run again
    };
    const Caso casos[] = {
        {"un detalle nuevo",
         "INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno) "
         "SELECT folio_mens, 'A2', colegio, 'tall', mes, agno FROM fnza_mensualidad WHERE run_apo = 'G1' AND mes = 5",
         true},
        {"un detalle movido de mes",
         "UPDATE fnza_detalle_mensualidad SET folio_mens = (SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = 'G1' "
         "AND mes = 5) WHERE run_alu = 'A1' AND mes = 4 AND concepto = 'esco'",
         true},
        {"un detalle borrado", "DELETE FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND mes = 12", true},
        {"un mes nuevo", "INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES ('G1', 'QRB001', 1, 2026)", true},
        {"un abono", "UPDATE fnza_detalle_mensualidad SET monto_abono = 1234 WHERE run_alu = 'A1' AND mes = 4", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto otra = db.openAnother();
        bool actuo = false;
        setEntreLecturaYBloqueoParaPruebas([&] {
            otra->execute(c.sql);
            actuo = true;
        });
        bool otraVez = false;
        std::optional<LibroBloqueado> plan;
        {
            platform::Transaction tx(cn);
            try {
                plan = BloqueaPlanApoderado("G1", {"A1", "A2"}, 2026, cn);
            } catch (const platform::DbError& e) {
                otraVez = platform::lostToAnotherSession(e);
            }
        }
        setEntreLecturaYBloqueoParaPruebas(nullptr);
        EXPECT_TRUE(actuo);
        EXPECT_EQ(otraVez, c.otraVez);
        if (!c.otraVez) {
            ASSERT_TRUE(plan);
            ASSERT_TRUE(plan->existeDetalle(abrilA1));
            EXPECT_EQ(plan->detalles.at(abrilA1).abono, Pesos(1234));
            EXPECT_EQ(plan->detalles.at(abrilA1).runAlu, "A1");
            EXPECT_EQ(plan->detalles.at(abrilA1).mes, 4);
            EXPECT_EQ(plan->meses.size(), 11u);
            EXPECT_EQ(plan->detalles.size(), 22u);
        }
        // The rebuild that meets the same change runs again and leaves the plan whole.
        const auto restaura = [&] {
            cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE concepto = 'tall'");
            cn.execute("DELETE FROM fnza_mensualidad WHERE mes = 1");
            cn.execute("UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.run_apo = 'G1' AND m.mes = d.mes "
                       "AND m.agno = d.agno SET d.folio_mens = m.folio_mens, d.monto_abono = 0");
            ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
        };
        restaura();
        setEntreLecturaYBloqueoParaPruebas([&] { otra->execute(c.sql); });
        EXPECT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
        setEntreLecturaYBloqueoParaPruebas(nullptr);
        restaura();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu IN ('A1', 'A2') AND agno = 2026"), 22);
    }
}

// The tidy of the year is decided on the plan as locked, each of its statements sent where the
// plan gives it rows: after each rebuild the tidy's statements find nothing left to do, whatever
// the plan held that they take, and every month row's amounts are its details' sums.
TEST_F(RecalculoPlanTest, TrasUnRecalculoElOrdenDelAgnoNoTieneNadaQueHacer)
{
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    ASSERT_TRUE(RecalculaCuota_Apo("G2", 2026, cn).valor);
    const auto mes = [&](const char* apo, int m) {
        return numero("SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = ? AND mes = ?", {apo, m});
    };
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        const char* cuenta;  // what the rebuild leaves of it
        qint64 queda;
        // Whether every month row's amounts are its details' sums after it: the enrolment fee
        // deleted by the tidy leaves its month's total as it was taken before, as ever.
        bool sumas = true;
    };
    const Caso casos[] = {
        {"un detalle sin monto y con abono queda erróneo",
         [&] {
             cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                        "monto_abono, estado_dtll) VALUES (?, 'A1', 'QRB001', 'aca1', 5, 2026, 500, 'cred')",
                        {mes("G1", 5)});
         },
         "SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE concepto = 'aca1' AND estado_dtll = 'erro'", 1},
        {"un detalle erróneo de otro alumno bajo su mes se borra",
         [&] {
             cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                        "estado_dtll) VALUES (?, 'Z9', 'QRB001', 'esco', 6, 2026, 'erro')",
                        {mes("G1", 6)});
         },
         "SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'Z9'", 0},
        {"la cuota de incorporación impaga del colegio sin ella se borra",
         [&] { cn.execute("UPDATE fnza_detalle_mensualidad SET colegio = 'QRG001' WHERE run_alu = 'A2' AND concepto = 'ct00'"); },
         "SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND concepto = 'ct00' AND colegio = 'QRG001'", 0,
         false},
        {"un mes sin detalles se borra",
         [&] { cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES ('G1', 'QRB001', 1, 2026)"); },
         "SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = 'G1' AND mes = 1", 0},
        {"el abono de un mes que el plan no toca se toma de sus detalles",
         [&] {
             cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens, monto_mens_d, estado_mens) "
                        "VALUES ('G1', 'QRB001', 1, 2026, 50000, 50000, 'impg')");
             cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                        "monto_total, monto_tot_cuota, monto_tot_cuota_d, monto_abono, estado_dtll) "
                        "VALUES (?, 'A1', 'QRB001', 'inco', 1, 2026, 50000, 50000, 50000, 20000, 'abon')",
                        {mes("G1", 1)});
         },
         "SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = 'G1' AND mes = 1 AND abono_mens = 20000 "
         "AND estado_mens = 'abon'",
         1},
        {"un detalle bajo el mes de otro apoderado cuenta en ese mes",
         [&] {
             cn.execute("UPDATE fnza_detalle_mensualidad SET folio_mens = ? WHERE run_alu = 'A2' AND concepto = 'esco' "
                        "AND mes = 9",
                        {mes("G2", 9)});
         },
         "SELECT monto_mens FROM fnza_mensualidad WHERE run_apo = 'G2' AND mes = 9", 185000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
        EXPECT_EQ(numero(c.cuenta), c.queda);
        if (c.sumas)
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE m.monto_mens <> (SELECT SUM(d.monto_tot_cuota) "
                             "FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens) OR m.monto_mens_d <> "
                             "(SELECT SUM(d.monto_tot_cuota_d) FROM fnza_detalle_mensualidad d "
                             "WHERE d.folio_mens = m.folio_mens)"),
                      0)
                << qPrintable(libro());
        const QString despues = libro();
        {
            platform::Transaction tx(cn);
            data::MarcaDetallesSinMonto(QStringList{"A1", "A2"}, 2026, cn);
            data::RecalculaMensualidadesApoderado("G1", 2026, cn);
            data::EliminaDetallesErroneos("G1", {"A1", "A2"}, 2026, cn, "QRG001");
            data::EliminaMensualidadesVacias("G1", 2026, cn);
            tx.commit();
        }
        EXPECT_EQ(libro(), despues);
    }
}

// A fee whose exemptions exceed it is written at 0 and named in the log by its folio: the one a
// new detail is created with, as the one a detail of the plan has.
TEST_F(RecalculoPlanTest, UnaCuotaConExencionesMayoresQueSuArancelSeNombraPorSuFolio)
{
    cn.execute("UPDATE fnza_descuento SET hermanos = 150 WHERE curso = '1103'");
    for (const char* vez : {"plan nuevo", "plan rehecho"}) {
        SCOPED_TRACE(vez);
        const Resultado<bool> r = RecalculaCuota_Apo("G1", 2026, cn);
        ASSERT_TRUE(r.valor);
        const platform::RecordSet rs = cn.query(
            "SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND monto_exen_hno > monto_total "
            "AND monto_tot_cuota = 0 ORDER BY concepto, mes");
        QStringList esperadas;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            esperadas << QStringLiteral("Saldo Negativo. El folio interno nº%1 tiene excenciones que exceden el total de "
                                        "la cuota.")
                             .arg(rs.at(i, 0).toLongLong());
        EXPECT_EQ(esperadas.size(), 11);
        EXPECT_EQ(r.avisos.lineasLog, esperadas);
    }
}

// A family of three with an agreement, a half and then a full scholarship, cash and then cheque
// payment, a late enrolment with a kindergarten agreement, payments, a discount and a frozen fee:
// every detail (student, concept, month, campus, due date, gross, sibling, scholarship, discount,
// agreement and payment-type exemptions, net, decimal net, credit, state, agreement code, month row)
// and month row (guardian, campus, month, due date, amount, decimal amount, credit, state) as the
// rebuild has always left them, then its messages.
const char kPlanCreado[] = R"(A1 ct00 2 QRB001 2026-02-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/2
A1 esco 3 QRB001 2026-03-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/3
A1 esco 4 QRB001 2026-04-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/4
A1 esco 5 QRB001 2026-05-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/5
A1 esco 6 QRB001 2026-06-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/6
A1 esco 7 QRB001 2026-07-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/7
A1 esco 8 QRB001 2026-08-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/8
A1 esco 9 QRB001 2026-09-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/9
A1 esco 10 QRB001 2026-10-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/10
A1 esco 11 QRB001 2026-11-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/11
A1 esco 12 QRB001 2026-12-10 100000 0 50000 0 0 0 50000 50000.0000 0 impg cara G1/12
A2 ct00 2 QRB001 2026-02-10 100000 15000 0 0 8500 0 76500 71451.0000 0 impg cara G1/2
A2 esco 3 QRB001 2026-03-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/3
A2 esco 4 QRB001 2026-04-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/4
A2 esco 5 QRB001 2026-05-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/5
A2 esco 6 QRB001 2026-06-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/6
A2 esco 7 QRB001 2026-07-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/7
A2 esco 8 QRB001 2026-08-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/8
A2 esco 9 QRB001 2026-09-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/9
A2 esco 10 QRB001 2026-10-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/10
A2 esco 11 QRB001 2026-11-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/11
A2 esco 12 QRB001 2026-12-10 100000 15000 0 0 8500 5049 71451 71451.0000 0 impg cara G1/12
A3 ct00 4 QRB001 2026-04-10 100000 0 0 0 100000 0 0 83700.0000 0 clda jard G1/4
A3 esco 5 QRB001 2026-05-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/5
A3 esco 6 QRB001 2026-06-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/6
A3 esco 7 QRB001 2026-07-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/7
A3 esco 8 QRB001 2026-08-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/8
A3 esco 9 QRB001 2026-09-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/9
A3 esco 10 QRB001 2026-10-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/10
A3 esco 11 QRB001 2026-11-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/11
A3 esco 12 QRB001 2026-12-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/12
--
G1 QRB001 2 2026-02-10 126500 121451.0000 0 impg
G1 QRB001 3 2026-03-10 121451 121451.0000 0 impg
G1 QRB001 4 2026-04-10 121451 205151.0000 0 impg
G1 QRB001 5 2026-05-10 205151 205151.0000 0 impg
G1 QRB001 6 2026-06-10 205151 205151.0000 0 impg
G1 QRB001 7 2026-07-10 205151 205151.0000 0 impg
G1 QRB001 8 2026-08-10 205151 205151.0000 0 impg
G1 QRB001 9 2026-09-10 205151 205151.0000 0 impg
G1 QRB001 10 2026-10-10 205151 205151.0000 0 impg
G1 QRB001 11 2026-11-10 205151 205151.0000 0 impg
G1 QRB001 12 2026-12-10 205151 205151.0000 0 impg
--
)";
const char kPlanRehecho[] = R"(A1 ct00 2 QRB001 2026-02-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/2
A1 esco 3 QRB001 2026-03-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/3
A1 esco 4 QRB001 2026-04-10 100000 0 50000 0 0 0 50000 50000.0000 50000 clda cara G1/4
A1 esco 5 QRB001 2026-05-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/5
A1 esco 6 QRB001 2026-06-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/6
A1 esco 7 QRB001 2026-07-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/7
A1 esco 8 QRB001 2026-08-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/8
A1 esco 9 QRB001 2026-09-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/9
A1 esco 10 QRB001 2026-10-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/10
A1 esco 11 QRB001 2026-11-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/11
A1 esco 12 QRB001 2026-12-10 100000 0 100000 0 0 0 0 0.0000 0 clda cara G1/12
A2 ct00 2 QRB001 2026-02-10 100000 15000 0 0 8500 0 76500 76500.0000 0 impg cara G1/2
A2 esco 3 QRB001 2026-03-10 100000 15000 0 0 8500 0 76500 76500.0000 0 impg cara G1/3
A2 esco 4 QRB001 2026-04-10 100000 15000 0 0 8500 0 76500 76500.0000 0 impg cara G1/4
A2 esco 5 QRB001 2026-05-10 100000 15000 0 5000 8500 0 71500 76500.0000 0 impg cara G1/5
A2 esco 6 QRB001 2026-06-10 100000 15000 0 0 8500 0 76500 76500.0000 60000 abon cara G1/6
A2 esco 7 QRB001 2026-07-10 100000 15000 0 0 8500 0 76500 76500.0000 0 impg cara G1/7
A2 esco 8 QRB001 2026-08-10 100000 15000 0 0 8500 0 76500 76500.0000 0 impg cara G1/8
A2 esco 9 QRB001 2026-09-10 100000 15000 0 0 8500 0 76500 76500.0000 0 impg cara G1/9
A2 esco 10 QRB001 2026-10-10 100000 15000 0 0 8500 0 76500 76500.0000 0 impg cara G1/10
A2 esco 11 QRB001 2026-11-10 100000 15000 0 0 8500 0 76500 76500.0000 0 impg cara G1/11
A2 esco 12 QRB001 2026-12-10 100000 15000 0 0 8500 0 76500 76500.0000 0 impg cara G1/12
A3 ct00 2 QRB001 2026-02-10 100000 0 0 0 100000 0 0 83700.0000 0 clda jard G1/2
A3 ct00 4 QRB001 2026-04-10 100000 0 0 0 100000 0 0 83700.0000 0 clda jard G1/4
A3 esco 3 QRB001 2026-03-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/3
A3 esco 4 QRB001 2026-04-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/4
A3 esco 5 QRB001 2026-05-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/5
A3 esco 6 QRB001 2026-06-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/6
A3 esco 7 QRB001 2026-07-10 100000 7000 0 0 9300 0 83700 83700.0000 0 reti cara G1/7
A3 esco 8 QRB001 2026-08-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/8
A3 esco 9 QRB001 2026-09-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/9
A3 esco 10 QRB001 2026-10-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/10
A3 esco 11 QRB001 2026-11-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/11
A3 esco 12 QRB001 2026-12-10 100000 7000 0 0 9300 0 83700 83700.0000 0 impg cara G1/12
--
G1 QRB001 2 2026-02-10 76500 160200.0000 0 impg
G1 QRB001 3 2026-03-10 160200 160200.0000 0 impg
G1 QRB001 4 2026-04-10 210200 293900.0000 50000 abon
G1 QRB001 5 2026-05-10 155200 160200.0000 0 impg
G1 QRB001 6 2026-06-10 160200 160200.0000 60000 abon
G1 QRB001 7 2026-07-10 160200 160200.0000 0 impg
G1 QRB001 8 2026-08-10 160200 160200.0000 0 impg
G1 QRB001 9 2026-09-10 160200 160200.0000 0 impg
G1 QRB001 10 2026-10-10 160200 160200.0000 0 impg
G1 QRB001 11 2026-11-10 160200 160200.0000 0 impg
G1 QRB001 12 2026-12-10 160200 160200.0000 0 impg
--
La cuota de folio interno nº6 (vencimiento 10/04/2026) tiene abonados $50000; el plan recalculado la dejaría en $0.
Lo ya pagado no se rebaja: esas cuotas quedan con su valor anterior.)";

// A varied family rebuilt twice with `recalcula`, each time against the plan expected.
void RecalculoPlanTest::familiaVariada(const std::function<Resultado<bool>()>& recalcula)
{
    tercerHijo();
    cn.execute("UPDATE apoderados SET cod_conv = '1' WHERE rut_apo = 'G1'");
    cn.execute("UPDATE matriculas SET ind_mbeca = '1' WHERE ci_alu = 'A1'");
    cn.execute("UPDATE matriculas SET ind_cont = '1' WHERE ci_alu = 'A2'");
    cn.execute("INSERT INTO fnza_convenio_jardin (run_alu, agno) VALUES ('A3', 2026)");
    const Resultado<bool> primero = recalcula();
    ASSERT_TRUE(primero.valor);
    const QString creado = libro() + QStringLiteral("\n--\n") + avisos(primero);

    const auto folio = [&](const char* ci, int mes) {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ? AND concepto = 'esco'",
                      {ci, mes});
    };
    ASSERT_TRUE(abonar_detalle(folio("A1", 4), Pesos(50000), QDate(2026, 4, 5), cn).valor);
    ASSERT_TRUE(abonar_detalle(folio("A2", 6), Pesos(60000), QDate(2026, 6, 5), cn).valor);
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 5000 WHERE folio_dtll = ?", {folio("A2", 5)});
    data::CongelaDetalles({folio("A3", 7)}, QStringLiteral("reti"), cn);
    cn.execute("UPDATE matriculas SET ind_beca = '1' WHERE ci_alu = 'A1'");
    cn.execute("UPDATE matriculas SET ind_cont = '0', ind_cheq = '1' WHERE ci_alu = 'A2'");
    cn.execute("UPDATE matriculas SET fec_mat = '2026-03-10' WHERE ci_alu = 'A3'");
    const Resultado<bool> segundo = recalcula();
    ASSERT_TRUE(segundo.valor);
    const QString rehecho = libro() + QStringLiteral("\n--\n") + avisos(segundo);
    EXPECT_EQ(creado, QString::fromUtf8(kPlanCreado));
    EXPECT_EQ(rehecho, QString::fromUtf8(kPlanRehecho));
}

TEST_F(RecalculoPlanTest, UnaFamiliaVariadaQuedaConLosMismosMontosEstadosYAvisos)
{
    familiaVariada([&] { return RecalculaCuota_Apo("G1", 2026, cn); });
}

// A caller that holds the plan (locked in the book's order before it changed anything) has it
// rebuilt on that lock: the same plan as the rebuild that locks it itself.
TEST_F(RecalculoPlanTest, ConElPlanBloqueadoPorElLlamadorUnaFamiliaVariadaQuedaIgual)
{
    familiaVariada([&] {
        platform::Transaction tx(cn);
        BloqueaPlanApoderado("G1", {"A1", "A2", "A3"}, 2026, cn);
        Resultado<bool> r =
            RecalculaCuota_Apo("G1", 2026, cn, DeshaceRecalculo::ConElLlamador, nullptr, BloqueoPlan::PorElLlamador);
        tx.commit();
        return r;
    });
}

// On the caller's lock the rebuild decides on the plan as it stands, not on the picture its
// transaction took before the lock: a fee another workstation was paid meanwhile keeps its price
// when a scholarship lowers the rest, and a student's fee under another guardian's month row has
// that row's total taken again.
TEST_F(RecalculoPlanTest, ConElPlanBloqueadoPorElLlamadorDecideSobreLoQueElBloqueoLee)
{
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    ASSERT_TRUE(RecalculaCuota_Apo("G2", 2026, cn).valor);
    cn.execute("UPDATE matriculas SET ind_beca = '1' WHERE ci_alu = 'A1'");
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 1, folio_mens = (SELECT folio_mens FROM "
               "fnza_mensualidad WHERE run_apo = 'G2' AND mes = 5 AND agno = 2026) "
               "WHERE run_alu = 'A2' AND mes = 5 AND concepto = 'esco'");
    auto otra = db.openAnother();
    Resultado<bool> r;
    {
        platform::Transaction tx(cn);
        numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad");
        otra->execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota, estado_dtll = 'clda' "
                      "WHERE run_alu = 'A1' AND mes = 4 AND concepto = 'esco'");
        BloqueaPlanApoderado("G1", {"A1", "A2"}, 2026, cn);
        r = RecalculaCuota_Apo("G1", 2026, cn, DeshaceRecalculo::ConElLlamador, nullptr, BloqueoPlan::PorElLlamador);
        tx.commit();
    }
    ASSERT_TRUE(r.valor);
    EXPECT_TRUE(avisos(r).contains("Lo ya pagado no se rebaja")) << avisos(r).toStdString();
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_tot_cuota, monto_abono) FROM fnza_detalle_mensualidad "
                    "WHERE run_alu = 'A1' AND mes = 4 AND concepto = 'esco'"),
              "100000 100000");
    EXPECT_EQ(numero("SELECT monto_tot_cuota FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND mes = 5 "
                     "AND concepto = 'esco'"),
              0);
    EXPECT_EQ(numero("SELECT m.monto_mens - (SELECT SUM(d.monto_tot_cuota) FROM fnza_detalle_mensualidad d "
                     "WHERE d.folio_mens = m.folio_mens) FROM fnza_mensualidad m WHERE m.run_apo = 'G2' AND m.mes = 5"),
              0);
    EXPECT_GT(numero("SELECT monto_total FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND mes = 5 "
                     "AND concepto = 'esco'"),
              1);
}

}  // namespace
