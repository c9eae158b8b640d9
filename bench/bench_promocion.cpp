// The promotion run on a seeded year (basic education, 8 grades of 15 and then of 150 students, 13
// subjects each, three criteria for every grade: automatic, with exceptions and general): the review
// of every grade and the save of every row, against the least work done by hand through bare ODBC,
// timed in interleaved rounds:
//   review and save of every student                          aim: at most 1.43 with 120 students,
//                                                             1.5 with 1,200 (1.09 and 1.17)
//     vs the review's reads as a person writes them, one statement each for the whole run, every
//        long one fetched in blocks of bound columns: the criteria and their exceptions; the rest
//        the decisions and the window rest on in one (the situations' codes, whether the school
//        cuts its averages, its RBD, the year's excused students, the courses left out); the
//        students with their stored final values; their averages with the subject's name, the
//        grade's short code and the exemption, each joined by its key; their attendance summed per
//        student, and the year's; the repeat-by-grades mark in one UPDATE, then one transaction: the
//        students' averages, enrolments of the year and the next and attendance read again under lock
//        (the save's check that nothing changed since the review), one UPDATE of the enrolments for
//        each set of values written and one of the final records for each situation, and what the
//        situations rest on (their averages and attendance as just read) in one INSERT. The decisions themselves are the program's review's,
//        taken once before timing: the rules are a few comparisons over rows already read, no
//        statement.
// The program's own statements replayed bare are printed too, as the layer's overhead, without an
// aim. The seeded tables are analysed before anything is measured, after one run of each side is
// timed as the seeding left the server's statistics. Statements: a review and save sends exactly
// 19 and two for each thousand students begun (none per student); time: at 1,200 students at most
// 9.8 times that at 120.
#include "bench_repeticion.h"
#include "bench_support.h"
#include "data/promocion.h"
#include "students/records/promocion.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using namespace kalmeo;
using namespace kalmeo::students;

constexpr int kGrados = 8;
constexpr int kTamanos[] = {15, 150};  // students a grade
int kAlumnosPorGrado = kTamanos[0];
// What a review and save of every grade sends: a fixed number, and one more for each thousand
// students a save's UPDATE names.
int sentenciasPara(int alumnos)
{
    return 19 + 2 * ((alumnos + 999) / 1000);
}
constexpr int kAsignaturasPromocion = 13;

void insertaPromocion(platform::Connection& cn, const QString& cabecera, const std::vector<platform::Params>& filas)
{
    if (!filas.empty())
        cn.insertRows(cabecera, filas);
}

QString sectorPromocion(int a) { return QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')); }

void siembraPromocion(platform::Connection& cn)
{
    for (const char* s : {
             "INSERT INTO establecimientos (rdb, nom_est) VALUES ('24917-3', 'COLEGIO BANCO')",
             "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES "
             "('110', 'BASICA', '8', 1, 'EB')",
             "INSERT INTO criterios (COD_CRIT, NUM_NOTAS_DEF, NOTA_RAMO_DEF, PROM_FIN, PROM_AUTO, ASIS_CRIT, NIVELES_CRIT, "
             "EXC_CRIT) VALUES ('001', '00', '1,0', '1,0', 'SI', '70 %', '1101121314151617181', '0'), "
             "('002', '01', '4,0', '5,0', 'NO', '85 %', '1101121314151617181', '1'), "
             "('003', '02', '4,0', '4,5', 'NO', '85 %', '1101121314151617181', '0')",
         })
        cn.execute(s);
    std::vector<platform::Params> sectores, subsectores, excepciones;
    for (int a = 1; a <= kAsignaturasPromocion; ++a)
        sectores.push_back({sectorPromocion(a), QStringLiteral("SECTOR %1").arg(a)});
    for (int g = 1; g <= kGrados; ++g)
        for (int a = 1; a <= kAsignaturasPromocion; ++a)
            subsectores.push_back({QStringLiteral("110"), g, sectorPromocion(a), a, QStringLiteral("ASIGNATURA %1").arg(a), a});
    for (int g = 1; g <= kGrados; ++g)
        excepciones.push_back({QStringLiteral("002"), QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0')),
                               QStringLiteral(" %1-EB  ASIGNATURA 24,0").arg(g)});
    insertaPromocion(cn, "INSERT INTO sectores (cod_sec, nom_sec)", sectores);
    insertaPromocion(cn, "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi)", subsectores);
    insertaPromocion(cn, "INSERT INTO excepciones_crit (COD_CRIT, COD_EXC, NOM_EXC)", excepciones);

    int alumno = 31000000;
    for (int g = 1; g <= kGrados; ++g) {
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, valida) VALUES (2026, '110', ?, 'A', 'SI')", {g});
        std::vector<platform::Params> postulantes, matriculas, clases, asistencias, promedios;
        for (int i = 0; i < kAlumnosPorGrado; ++i, ++alumno) {
            const QString ci = QStringLiteral("%1-0").arg(alumno);
            postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("MATERNO"), QStringLiteral("NOMBRE")});
            matriculas.push_back({ci, 2026, QStringLiteral("110"), g, QStringLiteral("SI"), QStringLiteral("2025-12-01")});
            clases.push_back({ci, 2026, QStringLiteral("110"), g, QStringLiteral("A"), QStringLiteral("SI")});
            asistencias.push_back({ci, QStringLiteral("110"), g, QStringLiteral("A"), 2026, 180, 140 + i % 40});
            for (int a = 1; a <= kAsignaturasPromocion; ++a) {
                const QString nota = QStringLiteral("%1.%2").arg(3 + (i + a) % 5).arg((i * a) % 10);
                promedios.push_back({ci, 2026, QStringLiteral("110"), g, QStringLiteral("A"), sectorPromocion(a), a, nota, nota});
            }
        }
        insertaPromocion(cn, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", postulantes);
        insertaPromocion(cn, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat)", matriculas);
        insertaPromocion(cn, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", clases);
        insertaPromocion(cn, "INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, agno, ASI_R, ASI_T)", asistencias);
        insertaPromocion(cn, "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, pg, nf)",
                         promedios);
    }
}

// The review of the grades and the save of every row, each row's observation turned to `obs`, so
// that every run writes every student.
void revisaYGraba(const QStringList& grados, const QString& obs, platform::Connection& cn)
{
    const Revision r = RevisaPromocion({QStringLiteral("110"), QStringLiteral("EB"), grados, QStringLiteral("2026")}, cn);
    std::vector<FilaGrabar> filas;
    for (const FilaRevision& f : r.filas)
        filas.push_back({f.run, f.nombre, f.curso, f.situacion.isEmpty() ? f.guardado.codSit : f.situacion, obs,
                         f.criterio.isEmpty() ? f.guardado.codCrit : f.criterio, f.guardado, f.promedios, f.asistencia});
    const ResultadoGrabacion g = GrabaPromocion(filas, 2026, cn);
    if (!g.grabado)
        throw std::runtime_error(g.mensaje.toStdString());
}

// The least work: the same review's reads and the same save, by hand.
class PromocionDesnuda {
public:
    explicit PromocionDesnuda(const std::string& cadena) : bare_(cadena) {}

    // What the review decided, by student: situation, observation, criterion.
    std::map<std::string, std::array<std::string, 3>> decisiones;

    void revisaYGraba(const std::string& obs)
    {
        const std::string grados = "axc.agno = 2026 AND axc.activo_alu = 'SI' AND axc.cod_ens = '110' "
                                   "AND axc.num_gra IN (1, 2, 3, 4, 5, 6, 7, 8)";
        bench::bareBlockRows(bare_.dbc(), "SELECT c.COD_CRIT, c.NUM_NOTAS_DEF, c.NOTA_RAMO_DEF, c.PROM_FIN, c.PROM_AUTO, "
                                          "c.ASIS_CRIT, c.NIVELES_CRIT, c.EXC_CRIT, e.NOM_EXC FROM criterios c "
                                          "LEFT JOIN excepciones_crit e ON e.COD_CRIT = c.COD_CRIT ORDER BY c.COD_CRIT, e.COD_EXC");
        // The rest of what the decisions and the window rest on: the situations' codes to write,
        // whether the school cuts its averages, the year's excused students and the courses left
        // out (not validated).
        bench::bareBlockRows(bare_.dbc(),
                             "SELECT 'sit', cod_int_sit, cod_sit FROM situaciones_fin WHERE cod_int_sit IN ('PA', 'RE') "
                             "UNION ALL SELECT 'cfg', agno, valor FROM cfg WHERE param = 'RbdsPromedioTruncado' "
                             "UNION ALL (SELECT 'rbd', '', rdb FROM establecimientos WHERE TRIM(COALESCE(rdb, '')) <> '' LIMIT 1) "
                             "UNION ALL SELECT DISTINCT 'exc', ci_alu, '' FROM elimina_asistencia_actas WHERE agno = 2026 "
                             "UNION ALL SELECT 'fuera', num_gra, let_cur FROM cursos WHERE agno = 2026 AND cod_ens = '110' "
                             "AND num_gra IN (1, 2, 3, 4, 5, 6, 7, 8) AND valida = 'NO'");
        const auto alumnos = bench::bareBlockRows(
            bare_.dbc(), "SELECT axc.ci_alu, axc.num_gra, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, m.cod_sit, "
                         "m.cod_obs_fin, m.cod_crit FROM alu_x_cur axc JOIN cursos c ON c.cod_ens = axc.cod_ens "
                         "AND c.num_gra = axc.num_gra AND c.let_cur = axc.let_cur AND c.agno = axc.agno "
                         "AND c.valida = 'SI' JOIN postulantes p ON p.ci_alu = axc.ci_alu "
                         "JOIN matriculas m ON m.ci_alu = axc.ci_alu AND m.anno_mat = axc.agno AND m.activo_alu = 'SI' "
                         "WHERE " + grados + " ORDER BY axc.num_gra, axc.let_cur, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu");
        // Each average with its subject's name and its grade's short code (the exceptions' labels)
        // and whether the student is exempted from it (a row by key).
        bench::bareBlockRows(bare_.dbc(), "SELECT pr.id, pr.ci_alu, pr.cod_sec, pr.cod_asi, pr.nf, pr.pg, pr.num_gra, "
                                          "s.Nom_Asi, ce.cod_des, ex.run_alu IS NOT NULL "
                                          "FROM alu_x_cur axc JOIN promedios pr ON pr.ci_alu = axc.ci_alu AND pr.agno = axc.agno "
                                          "AND pr.tipo_eva = 0 LEFT JOIN subsectores s ON s.cod_ens = pr.cod_ens "
                                          "AND s.num_gra = pr.num_gra AND s.cod_sec = pr.cod_sec AND s.cod_asi = pr.cod_asi "
                                          "LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = pr.cod_ens "
                                          "LEFT JOIN acta_alumexi ex ON ex.run_alu = pr.ci_alu AND ex.agno = pr.agno "
                                          "AND ex.cod_asi = pr.cod_asi "
                                          "WHERE " + grados + " ORDER BY pr.ci_alu, s.ord_asi, pr.id");
        bench::bareBlockRows(bare_.dbc(), "SELECT a.ci_alu, SUM(a.ASI_R), SUM(a.ASI_T) FROM alu_x_cur axc JOIN asistencia a "
                                          "ON a.ci_alu = axc.ci_alu AND a.agno = axc.agno AND a.cod_ens = axc.cod_ens "
                                          "AND a.num_gra = axc.num_gra WHERE " + grados + " GROUP BY a.ci_alu");
        // The year's attendance, which the save holds the review's against.
        bench::bareBlockRows(bare_.dbc(), "SELECT a.ci_alu, a.ASI_R, a.ASI_T FROM alu_x_cur axc JOIN asistencia a "
                                          "ON a.ci_alu = axc.ci_alu AND a.agno = axc.agno WHERE " + grados);
        std::string enLista, repruebanNota;
        for (const auto& a : alumnos) {
            enLista += (enLista.empty() ? "'" : ", '") + a[0] + "'";
            if (decisiones[a[0]][0] == "R")
                repruebanNota += (repruebanNota.empty() ? "'" : ", '") + a[0] + "'";
        }
        if (!repruebanNota.empty())
            bench::bareRows(bare_.dbc(), "UPDATE matriculas SET reprueva_nota = 'SI' WHERE anno_mat = 2026 AND ci_alu IN (" +
                                             repruebanNota + ")");

        SQLSetConnectAttr(bare_.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        // The students still under the RUNs the review read (a RUN correction takes these rows first).
        bench::bareBlockRows(bare_.dbc(), "SELECT ci_alu FROM postulantes WHERE ci_alu IN (" + enLista +
                                              ") ORDER BY ci_alu LOCK IN SHARE MODE");
        const auto bloqueados = bench::bareBlockRows(
            bare_.dbc(), "SELECT ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf, pg FROM promedios "
                         "WHERE agno = 2026 AND tipo_eva = 0 AND ci_alu IN (" + enLista + ") ORDER BY id FOR UPDATE");
        bench::bareBlockRows(bare_.dbc(), "SELECT ci_alu, anno_mat, cod_sit, cod_obs_fin, cod_crit, cod_ens, num_gra "
                                     "FROM matriculas WHERE anno_mat IN (2026, 2027) AND activo_alu = 'SI' AND ci_alu IN (" +
                                     enLista + ") ORDER BY ci_alu, anno_mat FOR UPDATE");
        const auto dias = bench::bareBlockRows(bare_.dbc(), "SELECT ci_alu, ASI_R, ASI_T FROM asistencia WHERE agno = 2026 "
                                                           "AND ci_alu IN (" + enLista + ") LOCK IN SHARE MODE");
        // One UPDATE for each set of values, one for each situation.
        std::map<std::string, std::string> porValores, porSituacion;
        for (const auto& a : alumnos) {
            const auto& d = decisiones[a[0]];
            const std::string sit = d[0].empty() ? a[5] : d[0];
            const std::string crit = d[0].empty() ? a[7] : d[2];
            std::string set;
            if (sit != a[5])
                set += "cod_sit = '" + sit + "'";
            if (obs != a[6])
                set += (set.empty() ? "" : ", ") + std::string("cod_obs_fin = '") + obs + "'";
            if (crit != a[7])
                set += (set.empty() ? "" : ", ") + std::string("cod_crit = '") + crit + "'";
            if (!set.empty())
                porValores[set] += (porValores[set].empty() ? "'" : ", '") + a[0] + "'";
            porSituacion[sit] += (porSituacion[sit].empty() ? "'" : ", '") + a[0] + "'";
        }
        for (const auto& [set, ruts] : porValores)
            bench::bareRows(bare_.dbc(), "UPDATE matriculas SET " + set +
                                             " WHERE activo_alu = 'SI' AND anno_mat = 2026 AND ci_alu IN (" + ruts + ")");
        for (const auto& [sit, ruts] : porSituacion)
            bench::bareRows(bare_.dbc(), "UPDATE acta_sit_pro SET SIT_FIN = '" + sit +
                                             "' WHERE AGNO = '2026' AND run_alu IN (" + ruts + ")");
        // What each situation rests on, from the rows just read under lock, written beside it.
        std::map<std::string, std::vector<data::PromedioBase>> promedios;
        for (const auto& f : bloqueados)
            promedios[f[0]].push_back({QString::fromStdString(f[1]), std::stoi(f[2]), QString::fromStdString(f[4]),
                                       std::stoi(f[5]), QString::fromStdString(f[6]), QString::fromStdString(f[7]),
                                       f[6].empty(), f[7].empty()});
        std::map<std::string, std::pair<long long, long long>> sumas;
        for (const auto& f : dias) {
            sumas[f[0]].first += std::stoll(f[1]);
            sumas[f[0]].second += std::stoll(f[2]);
        }
        std::string valores;
        for (const auto& a : alumnos) {
            const auto& d = decisiones[a[0]];
            const auto& suma = sumas[a[0]];
            valores += (valores.empty() ? "('" : ", ('") + a[0] + "', 2026, '" + (d[0].empty() ? a[5] : d[0]) + "', '" +
                       data::HuellaNotasPromocion(promedios[a[0]]).toStdString() + "', " + std::to_string(suma.first) +
                       ", " + std::to_string(suma.second) + ", NOW())";
        }
        bench::bareRows(bare_.dbc(), "INSERT INTO promocion_grabada (ci_alu, agno, cod_sit, huella_notas, asi_r, asi_t, "
                                     "grabada_en) VALUES " + valores +
                                     " ON DUPLICATE KEY UPDATE cod_sit = VALUES(cod_sit), huella_notas = VALUES(huella_notas), "
                                     "asi_r = VALUES(asi_r), asi_t = VALUES(asi_t), grabada_en = VALUES(grabada_en), "
                                     "contradicha = 'NO', contradicha_en = NULL, motivo = ''");
        SQLEndTran(SQL_HANDLE_DBC, bare_.dbc(), SQL_COMMIT);
        SQLSetConnectAttr(bare_.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }

private:
    bench::BareOdbc bare_;
};

double segundos(const std::function<void()>& trabajo)
{
    QElapsedTimer t;
    t.start();
    trabajo();
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;
        double tiempos[2] = {};
        for (int t = 0; t < 2; ++t) {
            kAlumnosPorGrado = kTamanos[t];
            const int alumnos = kGrados * kAlumnosPorGrado;
            std::printf("=== %d students\n", alumnos);
            test::TestDatabase db;
            siembraPromocion(db.connection());
            auto cn = db.openAnother();
            const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
            QStringList todos;
            for (int g = 1; g <= kGrados; ++g)
                todos << QString::number(g);
            int vuelta = 0;
            const auto completo = [&] {
                revisaYGraba(todos, ++vuelta % 2 ? QStringLiteral("01") : QStringLiteral("02"), *cn);
            };
            PromocionDesnuda desnuda(cadena);
            for (const FilaRevision& f :
                 RevisaPromocion({QStringLiteral("110"), QStringLiteral("EB"), todos, QStringLiteral("2026")}, *cn).filas)
                desnuda.decisiones[f.run.toStdString()] = {f.situacion.toStdString(), {}, f.criterio.toStdString()};
            int vueltaDesnuda = 0;
            const auto completoDesnudo = [&] { desnuda.revisaYGraba(++vueltaDesnuda % 2 ? "01" : "02"); };
            const double sinAnalizar = segundos(completo), sinAnalizarDesnudo = segundos(completoDesnudo);
            std::printf("Before the tables are analysed (once): %.2f ms against %.2f ms by hand, ratio %.2f\n",
                        sinAnalizar * 1e3, sinAnalizarDesnudo * 1e3, sinAnalizar / sinAnalizarDesnudo);
            db.connection().execute("ANALYZE TABLE postulantes, matriculas, alu_x_cur, asistencia, promedios, cursos, "
                                    "subsectores, criterios, excepciones_crit");
            completo();

            const std::string donde = " at " + std::to_string(alumnos) + " students";
            const int sentencias = bench::sentenciasDe(bench::trazaDe(completo, {cn.get()}));
            ok &= bench::withinAim("Statements of a review and save" + donde, sentencias, sentenciasPara(alumnos)) &&
                  bench::withinAim("the same, fewer than that (the aim is exact)", sentenciasPara(alumnos) - sentencias, 0);

            comparacion.atMost("Review and save of " + std::to_string(alumnos) +
                                   " students x 13 subjects / the least work by hand in bare ODBC",
                               t == 0 ? 1.43 : 1.5, {completo, completoDesnudo});
            std::vector<double> v;
            for (int i = 0; i < bench::roundsToTime(5); ++i)
                v.push_back(segundos(completo));
            std::sort(v.begin(), v.end());
            tiempos[t] = v[v.size() / 2];
            {
                bench::Repeticion repeticion(bench::trazaDe(completo, {cn.get()}), {}, {{cn.get(), cadena}});
                const double replay = segundos([&] { repeticion.ejecuta(); });
                std::printf("Layer's overhead (no aim): %.2f ms, its statements replayed bare %.2f ms, ratio %.2f\n",
                            tiempos[t] * 1e3, replay * 1e3, tiempos[t] / replay);
            }
        }
        ok &= bench::withinTimeAim("Review and save's time at 1,200 students against 120 (x10)", tiempos[1] / tiempos[0],
                                   9.8);
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_promocion: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_promocion: %s\n", e.what());
    }
    return 2;
}
