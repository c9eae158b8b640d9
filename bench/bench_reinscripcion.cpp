// The re-enrolment's long runs on a seeded campus (1,500 students of 2026 in 750 families, each
// family with its 2026 plan; 100,000-row month, link, receipt, cheque and coupon-book tables), the
// seeded tables analysed, timed in interleaved rounds:
//   a guardian's RUT changed and changed back, with those tables at 10,000 rows and at 100,000 /
//   its least work (below): at most 1.5; its statements a change the same at both, exactly, and
//   its time at 100,000 at most 12 times that at 10,000; its own statements replayed bare printed
//   as the layer's overhead, without an aim;
//   the mass re-enrolment of 16 and of 160 reserved students (enrolment, link, audit line, plan
//   rebuild and accounting copies, one transaction each; the next year's rows taken away after
//   each run on both sides) / its least work (below): at most 1.5 at both sizes; its statements a
//   student the same at both sizes, printed with how many of them are the plan rebuild's, and its
//   time at 160 at most 12 times that at 16;
//   the course fill of a 45-student course / its least work (below): at most 1.5; its statements
//   for 45 students and for 5 the same, at most two, and its time for 45 at most 12 times that for
//   5; its own statements replayed bare printed as the layer's overhead, without an aim.
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "finance/ledger/recalcula_cuota.h"
#include "platform/database.h"
#include "students/enrolment/matricula_masiva.h"
#include "students/enrolment/reinscripcion_busqueda.h"
#include "students/records/cambio_rut_apo.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace kalmeo;
using platform::Connection;

// A fifth of the campus under the coarse guard, which times each run once.
const int kAlumnosReins = bench::coarseGuard() ? 300 : 1500;
const int kFilasGrandes = bench::coarseGuard() ? 20000 : 100000;
constexpr int kAnnoReins = 2026;
constexpr double kObjetivoReins = 1.5;
// Statements of a RUT change, whatever the tables: both guardians locked, both RUTs' month rows
// locked, the months they share, a link both hold dropped, the links moved, the new RUT's guardian
// row dropped, the guardian renamed, five tables moved and the audit row.
constexpr double kSentenciasCambioRut = 13;

// Rows `desde` to `hasta` - 1 of the other years' and families' rows of the tables a RUT change
// rewrites (the seeded campus has kFilasGrandes of each).
void siembraGrandes(int desde, int hasta, Connection& c)
{
    const QString otro = QStringLiteral("CONCAT(50000000 + s.seq DIV 10, '-5')");
    const QString filas = QStringLiteral("seq_%1_to_%2").arg(desde).arg(hasta - 1);
    const struct {
        const char* tabla;
        const char* columnas;
        QString valores;
    } siembras[] = {
        {"fnza_mensualidad", "run_apo, colegio, mes, agno", otro + QStringLiteral(", 'QRB001', 1 + s.seq MOD 10, 2025")},
        {"apo_x_alu", "ci_alu, rut_apo, agno", QStringLiteral("CONCAT(60000000 + s.seq, '-0'), %1, 2025").arg(otro)},
        {"fnza_boletas", "folio_blta_fisico, colegio, run_apo, fecha_blta",
         QStringLiteral("1 + s.seq, 'QRB001', %1, '2025-04-01'").arg(otro)},
        {"fnza_cheques_recibidos", "run_apo, agno, estado_chq", otro + QStringLiteral(", 2025, 'cart'")},
        {"fnza_cuponeras", "rut_apo, colegio, agno", otro + QStringLiteral(", 'QRB001', 2025")},
    };
    for (const auto& t : siembras)
        c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s")
                      .arg(QString::fromLatin1(t.tabla), QString::fromLatin1(t.columnas), t.valores, filas));
}

void analizaReins(Connection& c)
{
    c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, apo_x_alu, fnza_boletas, "
              "fnza_cheques_recibidos, fnza_cuponeras, fnza_folios_electronicos, fnza_historico_log, matriculas, "
              "alu_x_cur, postulantes, apoderados");
}

// Students 0-44 make the course 1º X, 45-49 the course 1º Y; the rest are spread over 1º to 7º,
// letters A to D. Brothers share a guardian (student i, guardian i / 2).
void siembraReins(Connection& c)
{
    platform::Transaction tx(c);
    const QString todos = QStringLiteral("seq_0_to_%1").arg(kAlumnosReins - 1);
    const QString ci = QStringLiteral("CONCAT(10000000 + s.seq, '-0')");
    const QString apo = QStringLiteral("CONCAT(40000000 + s.seq DIV 2, '-5')");
    const QString grado = QStringLiteral("IF(s.seq < 50, 1, 1 + s.seq MOD 7)");
    const QString letra = QStringLiteral("IF(s.seq < 45, 'X', IF(s.seq < 50, 'Y', CHAR(65 + (s.seq DIV 7) MOD 4)))");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES ('110', 'ENSEÑANZA BÁSICA', 1, 'EB')");
    c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    c.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    c.execute(QStringLiteral("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, "
                             "convenio1, cuota_cero, cuota_cero_d, arancel_base_UF) SELECT 'QRB001', CONCAT('110', g.seq), "
                             "a.seq, 100000, 100000, 15, 10, 200000, 200000, 3 FROM seq_1_to_8 g, seq_%1_to_%2 a")
                  .arg(kAnnoReins)
                  .arg(kAnnoReins + 1));
    // Each table's columns and the values of seeded row `s.seq`: this year's students and families.
    const QString anno = QString::number(kAnnoReins), antes = QString::number(kAnnoReins - 1);
    const struct {
        const char* tabla;
        const char* columnas;
        QString valores, filas;
    } siembras[] = {
        {"postulantes", "ci_alu, ape_pat_alu, ape_mat_alu, nom_alu",
         ci + QStringLiteral(", CONCAT('APELLIDO', s.seq), 'MATERNO', 'NOMBRE'"), todos},
        {"apoderados", "rut_apo, ape1_apo, ape2_apo, noms_apo, cod_conv",
         QStringLiteral("DISTINCT ") + apo + QStringLiteral(", CONCAT('APODERADO', s.seq DIV 2), 'OTRO', 'NOMBRE', 'N'"), todos},
        {"matriculas", "ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat, fec_retiro, reserva",
         QStringLiteral("%1, %2, '110', %3, '1', 'SI', '%4-12-01', '1111-11-11', 0").arg(ci, anno, grado, antes), todos},
        {"alu_x_cur", "ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu",
         QStringLiteral("%1, %2, '110', %3, %4, '%5-12-01', 'SI'").arg(ci, anno, grado, letra, antes), todos},
        {"apo_x_alu", "ci_alu, rut_apo, parent_apo, agno", QStringLiteral("%1, %2, 'MADRE', %3").arg(ci, apo, anno), todos},
    };
    for (const auto& t : siembras)
        c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s")
                      .arg(QString::fromLatin1(t.tabla), QString::fromLatin1(t.columnas), t.valores, t.filas));
    siembraGrandes(0, kFilasGrandes / 10, c);
    tx.commit();
    // Each family's plan of the year.
    for (int f = 0; f < kAlumnosReins / 2; ++f)
        if (!finance::RecalculaCuota_Apo(QStringLiteral("%1-5").arg(40000000 + f), kAnnoReins, c).valor)
            throw std::runtime_error("a family's plan could not be built");
}

// The least work of a mass run, made from the statements one traced run of the program sent: for
// each student, in his own transaction, his applicant row and his reserved enrolment of the year
// read and locked in one statement (what chose him), his next year's rows locked and counted, his
// guardian link copied, his enrolment inserted, his audit line, his plan rebuilt and the accounting
// side's three copies; the selection before the students and the log and credit check after them.
// The plan rebuild's statements are the program's, sent again as they were: their own least work is
// bench_cuotas's figure. Leaves out the run's claim on the locks table (its own session).
std::vector<platform::TraceEvent> menorTrabajoMasiva(const std::vector<platform::TraceEvent>& corrida)
{
    std::vector<platform::TraceEvent> menor;
    bool reemplaza = false;
    for (const platform::TraceEvent& e : corrida) {
        if (e.kind == platform::TraceEvent::Kind::Statement &&
            e.sql.startsWith(QLatin1String("SELECT ci_alu FROM postulantes WHERE ci_alu = ? FOR UPDATE"))) {
            platform::TraceEvent eleccion = e;
            eleccion.sql = QStringLiteral(
                "SELECT m.cod_ens, m.num_gra, m.cod_jor, b.asignada FROM postulantes p JOIN matriculas m ON m.ci_alu = "
                "p.ci_alu AND m.anno_mat = ? AND m.activo_alu = 'SI' AND m.reserva = 1 LEFT JOIN becas_fichas b ON "
                "b.ci_alumno = p.ci_alu AND b.agno = ? WHERE p.ci_alu = ? FOR UPDATE");
            eleccion.params = {kAnnoReins, kAnnoReins + 1, e.params.value(0)};
            menor.push_back(eleccion);
            reemplaza = true;  // the program's choice again, which this reading made
            continue;
        }
        if (reemplaza && e.kind == platform::TraceEvent::Kind::Statement) {
            reemplaza = false;
            continue;
        }
        menor.push_back(e);
    }
    return menor;
}

// The first `n` students reserved for the next year, the others not.
void reserva(int n, Connection& c)
{
    c.execute(QStringLiteral("UPDATE matriculas SET reserva = IF(CAST(LEFT(ci_alu, 8) AS UNSIGNED) < %1, 1, 0) "
                             "WHERE anno_mat = %2")
                  .arg(10000000 + n)
                  .arg(kAnnoReins));
}

// What a mass run left of the next year taken away, so that the next run finds the same campus.
void deshaceMasiva(Connection& c)
{
    const QVariant proximo = kAnnoReins + 1;
    c.execute("DELETE FROM fnza_detalle_mensualidad WHERE agno = ?", {proximo});
    c.execute("DELETE FROM fnza_mensualidad WHERE agno = ?", {proximo});
    c.execute("DELETE FROM apo_x_alu WHERE agno = ?", {proximo});
    c.execute("DELETE FROM matriculas WHERE anno_mat = ?", {proximo});
    c.execute("DELETE FROM hist_vitacora_alumno");
}

void corre(Connection& cn, qint64 esperados)
{
    const students::ResultadoMasivo r =
        students::CorreMatriculaMasiva(students::SeleccionMasiva::ConReservas, kAnnoReins, {}, cn);
    if (r.procesados != esperados || !r.fallidos.empty())
        throw std::runtime_error("the mass run did not enrol every reserved student: " +
                                 (r.fallidos.empty() ? std::string() : r.fallidos.front().motivo.toStdString()));
}

// What the course fill may send: its rows and the count of the students selected.
constexpr int kSentenciasLlenado = 2;

// The least work of the course fill, by hand: one SELECT of the course's students of the year in
// name order, each with his active enrolments of the year, their guardians and their current
// letter, and the count of the students selected as a column of its own; on a connection kept open,
// as the program keeps its own. Leaves out nothing the window shows.
void llenadoDesnudo(SQLHDBC dbc, const QString& letra, size_t esperadas)
{
    const auto filas = bench::bareRows(dbc, QStringLiteral(
        "SELECT CONCAT(IFNULL(p.ape_pat_alu, ''), ' ', IFNULL(p.ape_mat_alu, ''), ' ', IFNULL(p.nom_alu, '')), "
        "c.ci_alu, m.fec_mat, CASE m.reserva WHEN 1 THEN 'S' WHEN 2 THEN 'R' ELSE 'N' END, m.cod_ens, m.num_gra, "
        "m.anno_mat, m.cod_jor, CONCAT(IFNULL(a.ape1_apo, ''), ' ', IFNULL(a.ape2_apo, ''), ' ', "
        "IFNULL(a.noms_apo, '')), x.rut_apo, IFNULL(ce.cod_des, ''), IFNULL((SELECT k.let_cur FROM alu_x_cur k "
        "WHERE k.ci_alu = m.ci_alu AND k.fec_mat = m.fec_mat AND k.activo_alu = 'SI' AND k.cod_ens = m.cod_ens "
        "LIMIT 1), ''), (SELECT COUNT(DISTINCT d.ci_alu) FROM alu_x_cur d JOIN postulantes e ON e.ci_alu = d.ci_alu "
        "WHERE d.agno = %1 AND d.cod_ens = '110' AND d.num_gra = 1 AND d.activo_alu = 'SI' AND d.let_cur = '%2') "
        "FROM alu_x_cur c JOIN postulantes p ON p.ci_alu = c.ci_alu JOIN matriculas m ON m.ci_alu = c.ci_alu "
        "AND m.anno_mat = c.agno AND m.activo_alu = 'SI' JOIN apo_x_alu x ON x.ci_alu = m.ci_alu "
        "AND x.agno = m.anno_mat JOIN apoderados a ON a.rut_apo = x.rut_apo "
        "LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = m.cod_ens "
        "WHERE c.agno = %1 AND c.cod_ens = '110' AND c.num_gra = 1 AND c.let_cur = '%2' AND c.activo_alu = 'SI' "
        "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, c.ci_alu, m.fec_mat, x.rut_apo")
        .arg(kAnnoReins).arg(letra).toStdString());
    if (filas.size() != esperadas)
        throw std::runtime_error("the course fill's least work listed another number of rows");
}

// A guardian's RUT changed by hand with the same guarantees, in one transaction: both RUTs'
// guardian rows locked and read (is the new one taken: a merge), both RUTs' month rows locked and
// read with their school, month and year (a month both hold refuses the change, found in memory),
// the links moved (a link both RUTs hold dropped first), the guardian renamed, his month rows,
// coupon books, cheques, receipts and claimed receipt folios moved, and the audit row. Leaves out
// the guardian row under the new RUT deleted, which only a merge needs.
void cambioRutDesnudo(SQLHDBC dbc, const QString& de, const QString& a)
{
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    bench::executeBound(st, "SELECT rut_apo FROM apoderados WHERE rut_apo IN (?, ?) ORDER BY rut_apo FOR UPDATE", {de, a});
    bench::executeBound(st,
                        "SELECT run_apo, colegio6, mes, agno FROM fnza_mensualidad WHERE run_apo IN (?, ?) "
                        "ORDER BY folio_mens FOR UPDATE",
                        {de, a});
    bench::executeBound(st,
                        "DELETE v FROM apo_x_alu v JOIN apo_x_alu n ON n.ci_alu = v.ci_alu AND n.agno = v.agno "
                        "AND n.rut_apo = ? WHERE v.rut_apo = ?",
                        {a, de});
    for (const char* sql : {"UPDATE apo_x_alu SET rut_apo = ? WHERE rut_apo = ?",
                            "UPDATE apoderados SET rut_apo = ? WHERE rut_apo = ?",
                            "UPDATE fnza_mensualidad SET run_apo = ? WHERE run_apo = ?",
                            "UPDATE fnza_cuponeras SET rut_apo = ? WHERE rut_apo = ?",
                            "UPDATE fnza_cheques_recibidos SET run_apo = ? WHERE run_apo = ?",
                            "UPDATE fnza_boletas SET run_apo = ? WHERE run_apo = ?",
                            "UPDATE fnza_folios_electronicos SET run_apo = ? WHERE run_apo = ? AND tipo_doc = 'B'"})
        bench::executeBound(st, sql, {a, de});
    bench::executeBound(st,
                        "INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                        "run_apo, accion, accion_detalle) VALUES ('SECRE', '', '', '', CURDATE(), CURTIME(), '', ?, "
                        "'CAMBIO RUT APODERADO', CONCAT('RUT anterior ', ?, ', RUT nuevo ', ?))",
                        {a, de, a});
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

// What the RUT change and back measured on the campus as it stands (run once before its tables are
// analysed, printed): its statements a change and
// its time, against its least work and (shown, without an aim) its own statements replayed bare.
bench::AtSize mideCambioRut(bench::Comparison& comparacion, const std::string& filas, Connection& cn,
                            const std::string& cadena, SQLHDBC desnuda)
{
    // A family of the seeded campus (two students, their plan, neither ever reserved) changed to a
    // new RUT and back.
    const QString viejo = QStringLiteral("%1-5").arg(40000000 + (bench::coarseGuard() ? 140 : 300));
    const QString nuevo = QStringLiteral("79999999-5");
    const auto vaiven = [&] {
        for (const auto& [de, a] : {std::pair{viejo, nuevo}, std::pair{nuevo, viejo}})
            if (students::CambiaRutApoderado(de, a, false, cn).fin != students::ResultadoCambioRut::Fin::Hecho)
                throw std::runtime_error("a RUT change was refused");
    };
    const auto vaivenDesnudo = [&] {
        cambioRutDesnudo(desnuda, viejo, nuevo);
        cambioRutDesnudo(desnuda, nuevo, viejo);
    };
    const std::string nombre = "A guardian's RUT changed and back over " + filas + "-row tables";
    bench::onceWithoutAnalyze(nombre, vaiven, vaivenDesnudo);
    analizaReins(cn);
    const auto eventos = bench::trazaDe(vaiven, {&cn});
    const std::string comparacionMenor = nombre + " / its least work in bare ODBC";
    comparacion.atMost(comparacionMenor, kObjetivoReins, {vaiven, vaivenDesnudo});
    bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
    comparacion.shown(nombre + " / its own statements replayed bare (the layer's overhead)",
                      {vaiven, [&] { repeticion.ejecuta(); }});
    return {bench::sentenciasDe(eventos) / 2.0, bench::oursSeconds(comparacion, comparacionMenor, vaiven)};
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        common::LoginState& login = common::loginState();
        login.AnnoActual = QString::number(kAnnoReins);
        login.UsuarioActual = QStringLiteral("SECRE");
        test::TestDatabase db;
        std::printf("Seeding a campus of %d students...\n", kAlumnosReins);
        std::fflush(stdout);
        siembraReins(db.connection());
        auto programa = db.openAnother();
        Connection& cn = *programa;
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        bench::BareOdbc desnuda(cadena);
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;

        // The RUT change with a tenth of the other families' rows, then with all of them.
        const std::string filasRut[2] = {std::to_string(kFilasGrandes / 10), std::to_string(kFilasGrandes)};
        bench::AtSize cambioRut[2];
        cambioRut[0] = mideCambioRut(comparacion, filasRut[0], cn, cadena, desnuda.dbc());
        siembraGrandes(kFilasGrandes / 10, kFilasGrandes, cn);
        cambioRut[1] = mideCambioRut(comparacion, filasRut[1], cn, cadena, desnuda.dbc());
        const std::string tablas[2] = {filasRut[0] + "-row tables", filasRut[1] + "-row tables"};
        ok &= bench::holdsAtBothSizes("A guardian's RUT change", "change", tablas, cambioRut, kSentenciasCambioRut);

        // The mass run of 16 and of 160 students (2 and 20 under the coarse guard), whole families each.
        const int lotes[2] = {bench::coarseGuard() ? 2 : 16, bench::coarseGuard() ? 20 : 160};
        reserva(0, cn);
        const int sinAlumnos = bench::sentenciasDe(bench::trazaDe([&] { corre(cn, 0); }, {&cn}));
        double porAlumno[2] = {}, tiempos[2] = {};
        for (int k = 0; k < 2; ++k) {
            const int n = lotes[k];
            reserva(n, cn);
            const auto eventos = bench::trazaDe([&] { corre(cn, n); }, {&cn});
            deshaceMasiva(cn);
            const int sentencias = bench::sentenciasDe(eventos);
            porAlumno[k] = double(sentencias - sinAlumnos) / n;
            // The rebuild's: those after a student's audit line and before his first accounting copy.
            int reconstruccion = 0;
            bool dentro = false;
            for (const auto& e : eventos) {
                if (e.kind != platform::TraceEvent::Kind::Statement)
                    continue;
                if (e.sql.contains(QLatin1String("_contabilidad")))
                    dentro = false;
                reconstruccion += dentro;
                if (e.sql.startsWith(QLatin1String("INSERT INTO hist_vitacora_alumno")))
                    dentro = true;
            }
            std::printf("The mass run of %d students: %d statements, %.1f a student (%.1f of them the plan rebuild's), "
                        "%d for the run\n",
                        n, sentencias, porAlumno[k], double(reconstruccion) / n, sinAlumnos);
            bench::Repeticion menor(menorTrabajoMasiva(eventos), {}, {{&cn, cadena}});
            const std::string comparacionMasiva =
                "The mass re-enrolment of " + std::to_string(n) + " reserved students / its least work";
            comparacion.atMost(comparacionMasiva, kObjetivoReins,
                               {[&] { corre(cn, n); }, [&] { menor.ejecuta(); }, [&] { deshaceMasiva(cn); }},
                               bench::Rounds{k == 0 ? 7 : 3});  // a run of the larger size takes seconds
            tiempos[k] = bench::oursSeconds(comparacion, comparacionMasiva, [&] { corre(cn, n); },
                                            [&] { deshaceMasiva(cn); });
            deshaceMasiva(cn);
        }
        // A student's plan rebuild sends a few statements more or fewer with his family (how many
        // brothers, which months they pay), not with the run: the runs differ by less than one a
        // student, where a statement per row of the campus would add many.
        ok &= bench::withinAim("Mass run statements a student at the larger size beyond those at the smaller",
                               std::abs(porAlumno[1] - porAlumno[0]), 1);
        ok &= bench::withinTimeAim("Mass run time for ten times the students", tiempos[1] / tiempos[0], 12);

        // The course fill of 1º X (45 students) and of 1º Y (5).
        const auto llena = [&](const QString& letra, size_t esperadas) {
            const auto r = students::FilasPorCursoReins({kAnnoReins, QStringLiteral("110"), 1, letra},
                                                        students::FiltroReinscripcion::Todos, cn);
            if (r.filas.size() != esperadas)
                throw std::runtime_error("the course fill listed another number of rows");
        };
        const int con45 = bench::sentenciasDe(bench::trazaDe([&] { llena(QStringLiteral("X"), 45); }, {&cn}));
        const int con5 = bench::sentenciasDe(bench::trazaDe([&] { llena(QStringLiteral("Y"), 5); }, {&cn}));
        std::printf("Statements of the course fill: %d with 45 students, %d with 5\n", con45, con5);
        ok &= bench::withinAim("Course fill statements beyond those of a 5-student course", con45 - con5, 0);
        ok &= bench::withinAim("Course fill statements", con45, kSentenciasLlenado);
        ok &= comparacion.atMost("The course fill of a 45-student course / its least work in bare ODBC", kObjetivoReins,
                                 {[&] { llena(QStringLiteral("X"), 45); },
                                  [&] { llenadoDesnudo(desnuda.dbc(), QStringLiteral("X"), 45); }}) <=
              bench::timeAim(kObjetivoReins);
        {
            const auto eventos = bench::trazaDe([&] { llena(QStringLiteral("X"), 45); }, {&cn});
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.shown("The course fill / its own statements replayed bare (the layer's overhead)",
                              {[&] { llena(QStringLiteral("X"), 45); }, [&] { repeticion.ejecuta(); }});
        }
        ok &= bench::withinTimeAim("Course fill time with 45 students / with 5",
                                   bench::medianSeconds([&] { llena(QStringLiteral("X"), 45); }) /
                                       bench::medianSeconds([&] { llena(QStringLiteral("Y"), 5); }),
                                   12);

        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_reinscripcion: %s\n", e.what());
        return 2;
    }
}
