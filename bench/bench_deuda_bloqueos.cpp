// The debt block lookup's "Mostrar deuda" for one student, on a campus of 1,500 students with six years of
// plans (2010 to 2015, twenty fee details a student and year: 180,000 details, a third of them owing) and a
// shared database whose lists hold about 20,000 rows each, and on a tenth of both: the nine reasons as the
// window asks for them (settings, the student's debt, the 2015 guardian, the guardian's debt, the five shared
// lists on a connection opened for them and closed after, the repeaters and the conditionals), against the
// least work: the same settings, guardian and one hand-written set-based query per reason through bare ODBC,
// the shared connection opened and closed the same way. Aim at most 1.46 (about 1.1 measured at both sizes),
// the tables analysed before anything is timed (after one run of each without). Prints the statements per
// lookup for a student with reasons on every list and for one with none (aims, what each sends whatever
// the rows: 12, and 8 for one with none) and the lookup's time on the large campus against the small (at
// most 1.3 times). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "common/system_folder.h"
#include "finance/collection/deuda_bloqueos.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnos = 1500;  // the large campus; the small one a tenth of it
constexpr double kMetaBusqueda = 1.46;
constexpr double kMetaSentencias = 12;
constexpr double kMetaSentenciasSinMotivos = 8;  // a student on no list

// The RUT of number `numero` (an SQL expression) and check digit `digito`.
QString rutBench(const QString& numero, const char* digito)
{
    return QStringLiteral("CONCAT(LPAD(%1, 8, '0'), '-%2')").arg(numero, QLatin1String(digito));
}

// Spreads seq over the numbers 1 to n.
QString unoABench(int n)
{
    return QStringLiteral("MOD(seq, %1) + 1").arg(n);
}

// Student i (RUT i-5) is a child of guardian (i + 1) DIV 2 (RUT g-7) every year from 2010 to 2015,
// in an active course place; each year twenty details (months 1 to 12 of the monthly fee, 3 to 10
// of a workshop), every third of them owing its 10,000.
void siembraCampus(Connection& c, int alumnos)
{
    const QString alumno = rutBench("seq", "5");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu) SELECT %1 FROM seq_1_to_%2").arg(alumno).arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo) SELECT %1 FROM seq_1_to_%2")
                  .arg(rutBench("seq", "7"))
                  .arg(alumnos / 2));
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, %2, y.seq "
                             "FROM seq_1_to_%3 s JOIN seq_2010_to_2015 y")
                  .arg(rutBench("s.seq", "5"), rutBench("(s.seq + 1) DIV 2", "7"))
                  .arg(alumnos));
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) SELECT ci_alu, agno, 'SI' FROM apo_x_alu");
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, concepto, mes, agno, "
                             "monto_total, monto_tot_cuota, monto_abono) "
                             "SELECT seq, %1, IF(MOD(seq - 1, 20) < 12, 'esco', 'tall'), "
                             "IF(MOD(seq - 1, 20) < 12, MOD(seq - 1, 20) + 1, MOD(seq - 1, 20) - 9), "
                             "2010 + MOD((seq - 1) DIV 20, 6), 10000, 10000, IF(MOD(seq, 3) = 0, 0, 10000) "
                             "FROM seq_1_to_%2")
                  .arg(rutBench("(seq - 1) DIV 120 + 1", "5"))
                  .arg(alumnos * 120));
    c.execute(QStringLiteral("INSERT INTO fnza_repitentes (ci_alu, agno) SELECT %1, 2010 + MOD(seq, 7) "
                             "FROM seq_1_to_%2")
                  .arg(rutBench(unoABench(alumnos), "5"))
                  .arg(alumnos * 2));
    c.execute(QStringLiteral("INSERT INTO fnza_bloqueados_condicionales (rut, agno, condicional, caducidad) "
                             "SELECT %1, 2010 + MOD(seq, 7), IF(MOD(seq, 2) = 0, 'Condicional', ''), 'Caducada' "
                             "FROM seq_1_to_%2")
                  .arg(rutBench(unoABench(alumnos), "5"))
                  .arg(alumnos * 2));
}

// About thirteen rows per student on each list, spread over the students and guardians; twenty
// campuses.
void siembraComunes(Connection& c, int alumnos)
{
    kalmeo::test::runSqlFile(c, kalmeo::test::sourceDir() + QStringLiteral("/db/comunes/comunes_kalmeo.sql"));
    const int filas = alumnos * 13;
    const QString alumno = rutBench(unoABench(alumnos), "5");
    const QString apoderado = rutBench(unoABench(alumnos / 2), "7");
    c.execute("INSERT INTO colegios (colegio, nombre) SELECT CONCAT('QRA', LPAD(seq, 3, '0')), CONCAT('SEDE ', seq) "
              "FROM seq_1_to_20");
    const QString sede = QStringLiteral("CONCAT('QRA', LPAD(MOD(seq, 21) + 1, 3, '0'))");
    c.execute(QStringLiteral("INSERT INTO alumnos_deudores (ci_alu, colegio) SELECT %1, CONCAT('SEDE ', MOD(seq, 20)) "
                             "FROM seq_1_to_%2")
                  .arg(alumno)
                  .arg(filas));
    c.execute(QStringLiteral("INSERT INTO apoderados_deudores (ci_apo, colegio) SELECT %1, CONCAT('SEDE ', MOD(seq, 20)) "
                             "FROM seq_1_to_%2")
                  .arg(apoderado)
                  .arg(filas));
    c.execute(QStringLiteral("INSERT INTO apoderados_cheques_protestados (ci_apo, colegio) SELECT %1, 'SEDE 3' "
                             "FROM seq_1_to_%2")
                  .arg(apoderado)
                  .arg(filas));
    c.execute(QStringLiteral("INSERT INTO fnza_lista_negra_alumnos (ci_alu, colegio, motivo, bloqueado) "
                             "SELECT %1, %2, CONCAT('Motivo ', seq), 1 FROM seq_1_to_%3")
                  .arg(alumno, sede)
                  .arg(filas));
    c.execute(QStringLiteral("INSERT INTO fnza_lista_negra_apoderados (ci_apo, colegio, motivo, bloqueado) "
                             "SELECT %1, %2, CONCAT('Motivo ', seq), 1 FROM seq_1_to_%3")
                  .arg(apoderado, sede)
                  .arg(filas));
}

// By hand: each reason one set-based statement, the years and threshold from the settings.
const char* const kCfgAMano =
    "SELECT param, valor FROM cfg WHERE agno = '' AND param IN ('BloqueoDeudaAnnoDesde', 'BloqueoDeudaAnnoHasta', "
    "'BloqueoDeudaAnnoApoderado', 'BloqueoDeudaAnnoMatricula', 'BloqueoDeudaUmbral')";
const char* const kDeudaAMano =
    "SELECT d.agno, MIN(d.run_alu), aa.rut_apo, SUM(d.monto_tot_cuota - d.monto_abono) AS deuda, '', ? "
    "FROM fnza_detalle_mensualidad d JOIN apo_x_alu aa ON aa.ci_alu = d.run_alu AND aa.agno = d.agno "
    "WHERE %1 = ? AND d.agno BETWEEN 2010 AND 2015 AND d.mes BETWEEN 3 AND 12 "
    "AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu AND c.agno = d.agno AND c.activo_alu = 'SI') "
    "AND EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = d.run_alu) "
    "AND EXISTS (SELECT 1 FROM apoderados ap WHERE ap.rut_apo = aa.rut_apo) "
    "GROUP BY aa.rut_apo, d.agno HAVING deuda >= 13500 ORDER BY d.agno";
const char* const kApoderadoAMano =
    "SELECT rut_apo FROM apo_x_alu WHERE agno = 2015 AND ci_alu = ? AND rut_apo <> '' ORDER BY rut_apo LIMIT 1";

void aMano(SQLHDBC campus, const std::string& comunes, const QString& rut)
{
    using kalmeo::bench::bareRows;
    bareRows(campus, kCfgAMano);
    bareRows(campus, QString::fromLatin1(kDeudaAMano).arg("d.run_alu").toStdString(), {QStringLiteral("Deuda del alumno"), rut});
    const auto apo = bareRows(campus, kApoderadoAMano, {rut});
    const QString rutApo = apo.empty() ? QString() : QString::fromStdString(apo[0][0]);
    if (!rutApo.isEmpty())
        bareRows(campus, QString::fromLatin1(kDeudaAMano).arg("aa.rut_apo").toStdString(),
                 {QStringLiteral("Deuda del apoderado"), rutApo});
    {
        BareOdbc compartida(comunes);
        bareRows(compartida.dbc(), "SELECT '', ci_alu, '', '', colegio, 'Colegio de la deuda por alumno' "
                                   "FROM alumnos_deudores WHERE ci_alu = ?",
                 {rut});
        if (!rutApo.isEmpty()) {
            bareRows(compartida.dbc(), "SELECT '', '', ci_apo, '', colegio, 'Colegio de la deuda por apoderado' "
                                       "FROM apoderados_deudores WHERE ci_apo = ?",
                     {rutApo});
            bareRows(compartida.dbc(), "SELECT '', '', ci_apo, '', colegio, 'cheques protestados' "
                                       "FROM apoderados_cheques_protestados WHERE ci_apo = ?",
                     {rutApo});
        }
        bareRows(compartida.dbc(), "SELECT '', n.ci_alu, '', '', COALESCE(c.nombre, ''), n.motivo "
                                   "FROM fnza_lista_negra_alumnos n LEFT JOIN colegios c ON c.colegio = n.colegio "
                                   "WHERE n.ci_alu = ?",
                 {rut});
        if (!rutApo.isEmpty())
            bareRows(compartida.dbc(), "SELECT '', '', n.ci_apo, '', COALESCE(c.nombre, ''), n.motivo "
                                       "FROM fnza_lista_negra_apoderados n LEFT JOIN colegios c ON c.colegio = n.colegio "
                                       "WHERE n.ci_apo = ?",
                     {rutApo});
    }
    bareRows(campus, "SELECT agno, ci_alu, '', '', '', 'Repitente' FROM fnza_repitentes WHERE ci_alu = ? AND agno = 2016",
             {rut});
    bareRows(campus, "SELECT agno, rut, '', '', '', IF(condicional = '', caducidad, condicional) "
                     "FROM fnza_bloqueados_condicionales WHERE rut = ? AND agno = 2016",
             {rut});
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"150 students", "1,500 students"};
    kalmeo::bench::AtSize busquedaEn[2];
    kalmeo::test::SystemFolder sistema;
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int alumnos = t == 0 ? kAlumnos / 10 : kAlumnos;
        kalmeo::test::TestDatabase campus{QStringList{}};
        kalmeo::test::TestDatabase comunes{kalmeo::test::TestDatabase::Comunes{}};
        Connection& c = campus.connection();
        siembraCampus(c, alumnos);
        siembraComunes(comunes.connection(), alumnos);
        kalmeo::common::LoginState& sesion = kalmeo::common::loginState();
        sesion.ServidorBD = campus.account().server;
        sesion.NombreBD = sesion.BaseDatosConectada = campus.name();

        // Student 1: the student's and the guardian's debt every year, on every list, repeater and
        // conditional of 2016.
        const QString rut = QStringLiteral("00000001-5");
        c.execute("INSERT INTO fnza_repitentes (ci_alu, agno) VALUES (?, 2016)", {rut});
        c.execute("INSERT INTO fnza_bloqueados_condicionales (rut, agno, condicional, caducidad) VALUES "
                  "(?, 2016, '', 'Caducada')",
                  {rut});
        qint64 filas = 0;
        const auto nuestro = [&] {
            const kalmeo::finance::ResultadoDeudaBloqueos r = kalmeo::finance::BuscaDeudaBloqueos(rut, c);
            if (!r.falla.isEmpty())
                throw std::runtime_error(r.falla.toStdString());
            filas = 0;
            for (const auto& rs : r.motivos)
                filas += rs.recordCount();
        };
        BareOdbc bare(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        const std::string aComunes =
            kalmeo::test::mariadbConnectionString(comunes.account(), comunes.name()).toStdString();
        const auto desnudo = [&] { aMano(bare.dbc(), aComunes, rut); };

        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("Mostrar deuda" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_detalle_mensualidad, apo_x_alu, alu_x_cur, postulantes, apoderados, "
                  "fnza_repitentes, fnza_bloqueados_condicionales");
        comunes.connection().execute("ANALYZE TABLE alumnos_deudores, apoderados_deudores, "
                                     "apoderados_cheques_protestados, fnza_lista_negra_alumnos, "
                                     "fnza_lista_negra_apoderados, colegios");
        const std::string comparacion = "Mostrar deuda / one hand-written set-based statement per reason bare" + en;
        compare.atMost(comparacion, kMetaBusqueda, {nuestro, desnudo}, {5, 0.3});
        const double sentencias = double(kalmeo::bench::statementsOf(nuestro));
        std::printf("Mostrar deuda%s: %lld reason rows listed\n", en.c_str(), static_cast<long long>(filas));
        const double sinMotivos = double(kalmeo::bench::statementsOf(
            [&] { kalmeo::finance::BuscaDeudaBloqueos(QStringLiteral("99999999-9"), c); }));
        ok &= kalmeo::bench::withinAim("Mostrar deuda, statements for a student with no reason" + en, sinMotivos,
                                       kMetaSentenciasSinMotivos);
        busquedaEn[t] = {sentencias, kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
        if (filas < 20) {
            std::printf("FAIL: the student's reasons are missing (%lld rows)\n", static_cast<long long>(filas));
            ok = false;
        }
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Mostrar deuda", "lookup", tamanos, busquedaEn, kMetaSentencias, 1.3);
    return compare.exitCode() | (ok ? 0 : 1);
}
