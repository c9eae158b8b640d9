// The returning students' search of the bills window's mass panel against the least work, on two
// campuses ten times apart (150 students, 110 guardians and 3,000 fee details a year; 1,500, 1,100
// and 30,000): the students placed in a course of 2025 and enrolled for 2026 (130 and 1,300 of
// them, a few with a renounced reservation or a full scholarship, four hundred families in ten with
// two children), each not renounced tested as the eldest of the guardian's children in a course;
// against one set-based query written by hand in bare ODBC giving the same rows and marks, its rows
// fetched in blocks as the program's record set fetches them (read a value at a time, they made the
// program run at 0.78 of it on a quiet machine). Prints the ratio (aim: at most 1.24 with 1,300
// students, 1.3 times the 0.90 to 1.01, median 0.95, of three runs on a busy machine), the
// statements per search at both sizes (the 2 it sends whatever the students) and how the time grows
// from 130 to 1,300 students (the medians of five runs of ten searches on each campus, both kept
// open, taken in turns); exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "finance/bills/busqueda_masiva.h"
#include "platform/database.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

using namespace kalmeo;

namespace {

constexpr int kAlumnos[] = {150, 1500};
constexpr double kObjetivo = 1.24;
constexpr double kSentenciasPorBusqueda = 2;

// A student and a guardian by number, as RUT texts.
QString alumnoDe(const char* seq)
{
    return QStringLiteral("CONCAT('2', LPAD(%1, 7, '0'), '-1')").arg(QLatin1String(seq));
}

// The campus: every student placed in 2025; thirteen in fifteen enrolled again for 2026 under the
// same guardian; the first guardians have one child, the rest of the children are second children.
void siembra(platform::Connection& c, int alumnos)
{
    const int apoderados = alumnos * 11 / 15;
    const int siguen = alumnos * 13 / 15;
    c.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max) VALUES "
              "('110', 'Básica', 2, '8'), ('310', 'Media', 3, '4'), ('010', 'Kinder', 1, '1')");
    c.execute("INSERT IGNORE INTO codigos__geograficos (cod_geo, provincia, comuna) "
              "SELECT CONCAT('13', LPAD(seq, 3, '0')), 'SANTIAGO', CONCAT('COMUNA ', seq) FROM seq_1_to_10");
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, cod_conv) "
                             "SELECT CONCAT(LPAD(seq, 8, '0'), '-K'), CONCAT('NOMBRE ', seq), CONCAT('APELLIDO ', seq MOD 97), "
                             "CONCAT('SEGUNDO ', seq MOD 13), CONCAT('CALLE ', seq), CONCAT('13', LPAD(1 + seq MOD 10, 3, '0')), "
                             "'N' FROM seq_1_to_%1")
                  .arg(apoderados));
    const QString alumno = alumnoDe("seq");
    const QString apoderado =
        QStringLiteral("CONCAT(LPAD(IF(seq <= %1, seq, seq - %1), 8, '0'), '-K')").arg(apoderados);
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, cod_ens, num_gra) "
                             "SELECT %1, CONCAT('ALUMNO ', seq), CONCAT('PATERNO ', seq MOD 89), 'MATERNO', "
                             "'2010-01-01' + INTERVAL seq MOD 2000 DAY, IF(seq MOD 3 = 0, '310', '110'), 1 + seq MOD 4 "
                             "FROM seq_1_to_%2")
                  .arg(alumno)
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                             "SELECT %1, 2025, IF(seq MOD 3 = 0, '310', '110'), 1 + seq MOD 4, IF(seq MOD 2 = 0, 'A', 'B'), "
                             "'SI', '1111-11-11' FROM seq_1_to_%2")
                  .arg(alumno)
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, "
                             "ind_cup, reserva, ind_beca) "
                             "SELECT %1, a.anno, IF(seq MOD 3 = 0, '310', '110'), 1 + seq MOD 4 + a.anno - 2025, 'SI', "
                             "CONCAT(a.anno, '-01-10'), '1111-11-11', 1, IF(a.anno = 2026 AND seq MOD 50 = 0, 2, 0), "
                             "IF(a.anno = 2026 AND seq MOD 40 = 0, '1', '0') "
                             "FROM seq_1_to_%2 JOIN (SELECT 2025 AS anno UNION ALL SELECT 2026) a "
                             "WHERE a.anno = 2025 OR seq <= %3")
                  .arg(alumno)
                  .arg(alumnos)
                  .arg(siguen));
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, %2, a.anno "
                             "FROM seq_1_to_%3 JOIN (SELECT 2025 AS anno UNION ALL SELECT 2026) a "
                             "WHERE a.anno = 2025 OR seq <= %4")
                  .arg(alumno, apoderado)
                  .arg(alumnos)
                  .arg(siguen));
    // Twenty fee details a student and year, which the search reads none of.
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                             "monto_total, monto_tot_cuota, estado_dtll) "
                             "SELECT seq DIV 20, %1, 'QRA001', CONCAT('k', seq MOD 20), 3, a.anno, 100000, 100000, 'impg' "
                             "FROM seq_0_to_%2 JOIN (SELECT 2025 AS anno UNION ALL SELECT 2026) a")
                  .arg(alumnoDe("(1 + seq DIV 20)"))
                  .arg(alumnos * 20 - 1));
    c.execute("ANALYZE TABLE postulantes, alu_x_cur, matriculas, apo_x_alu, apoderados, codigos__geograficos, "
              "codigos_ensenanza, fnza_detalle_mensualidad");
}

// The same job by hand: one query giving the grid's rows, ordered as the grid, with each student's
// mark as the eldest of the guardian's children in a course (the guardian the student's first link
// of 2026; a renounced reservation never marked).
const char* const kDesnuda =
    "WITH alumnos AS ("
    " SELECT CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, p.ci_alu, "
    " CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, a.rut_apo, a.dir_apo, g.comuna, m.ind_cup, "
    " m.ind_beca, g.provincia, CONCAT(c.cod_ens, c.num_gra, COALESCE(c.let_cur, '')) AS curso, m.reserva "
    " FROM postulantes p "
    " JOIN alu_x_cur c ON c.ci_alu = p.ci_alu AND c.agno = 2025 AND c.activo_alu = 'SI' AND c.fec_cam = '1111-11-11' "
    " JOIN matriculas m ON m.ci_alu = p.ci_alu AND m.anno_mat = 2026 AND m.activo_alu = c.activo_alu "
    " JOIN apo_x_alu x ON x.ci_alu = p.ci_alu AND x.agno = 2026 "
    " JOIN apoderados a ON a.rut_apo = x.rut_apo "
    " JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo), "
    "tutores AS (SELECT x.ci_alu, MIN(x.rut_apo) AS rut_apo FROM apo_x_alu x "
    " WHERE x.agno = 2026 AND x.ci_alu IN (SELECT ci_alu FROM alumnos) GROUP BY x.ci_alu), "
    "mayores AS (SELECT aa.rut_apo, p.ci_alu, ROW_NUMBER() OVER (PARTITION BY aa.rut_apo "
    " ORDER BY e.ord_ens DESC, m.num_gra DESC, p.fec_nacalu, p.ci_alu) AS puesto "
    " FROM postulantes p JOIN apo_x_alu aa ON aa.ci_alu = p.ci_alu "
    " JOIN matriculas m ON m.ci_alu = p.ci_alu AND m.anno_mat = aa.agno "
    " JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
    " WHERE m.anno_mat = 2026 AND UPPER(m.activo_alu) = 'SI' AND aa.rut_apo IN (SELECT rut_apo FROM tutores) "
    " AND EXISTS (SELECT 1 FROM alu_x_cur axc WHERE axc.ci_alu = p.ci_alu AND axc.let_cur IS NOT NULL)) "
    "SELECT al.*, al.reserva <> 2 AND r.ci_alu IS NOT NULL AS esmayor FROM alumnos al "
    "LEFT JOIN tutores t ON t.ci_alu = al.ci_alu "
    "LEFT JOIN mayores r ON r.rut_apo = t.rut_apo AND r.puesto = 1 AND r.ci_alu = al.ci_alu "
    "ORDER BY al.apoderado, al.alumno, al.rut_apo, al.ci_alu";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bench::AtSize at[2];
        const finance::FiltroBusquedaAntiguos filtro{2025, std::nullopt, std::nullopt, std::nullopt};
        // Both campuses kept open, so that the growth times their searches in turns at the end: timed
        // campus after campus, it read 10.8 in one quiet run and 15.1 in another.
        std::unique_ptr<test::TestDatabase> campus[2];
        const auto busca = [&](int t) {
            const int encontrados = kAlumnos[t] * 13 / 15;
            const finance::ResultadoAntiguos r = finance::BuscaAntiguosMasiva(filtro, campus[t]->connection());
            if (static_cast<int>(r.filas.size()) != encontrados)
                throw std::runtime_error("the search found " + std::to_string(r.filas.size()) + " students");
            return r;
        };
        for (int t = 0; t < 2; ++t) {
            const int n = kAlumnos[t];
            const int encontrados = n * 13 / 15;
            std::printf("=== %d students on the campus, %d found\n", n, encontrados);
            campus[t] = std::make_unique<test::TestDatabase>();
            test::TestDatabase& db = *campus[t];
            platform::Connection& cn = db.connection();
            siembra(cn, n);
            bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());

            int marcados = 0;
            const auto nuestra = [&] { marcados = busca(t).ApoderadosAProcesar; };
            int marcadosDesnuda = 0;
            const auto desnuda = [&] {
                // Fetched in blocks, as the program's record set fetches its rows.
                const auto filas = bench::bareBlockRows(bare.dbc(), kDesnuda);
                if (static_cast<int>(filas.size()) != encontrados)
                    throw std::runtime_error("the bare query found " + std::to_string(filas.size()) + " students");
                marcadosDesnuda = 0;
                for (const auto& f : filas)
                    marcadosDesnuda += f.back() == "1";
            };
            nuestra();
            desnuda();
            if (marcados != marcadosDesnuda || marcados == 0)
                throw std::runtime_error("the two sides mark " + std::to_string(marcados) + " and " +
                                         std::to_string(marcadosDesnuda) + " students as the eldest");
            std::printf("eldest marked: %d of %d\n", marcados, encontrados);
            at[t].statementsPerUnit = double(bench::statementsOf(nuestra));
            std::printf("statements per student with %d students: %.4f\n", encontrados,
                        at[t].statementsPerUnit / encontrados);
            if (t == 1)
                comparacion.atMost("Returning students' search with the eldest test, 1,300 students / one set-based "
                                   "query by hand in bare ODBC",
                                   kObjetivo, {nuestra, desnuda});
            const double base = bench::medianSeconds(desnuda);
            std::printf("bare query: %.2f ms with %d students\n", base * 1e3, encontrados);
        }
        const auto diez = [&](int t) {
            return bench::Sized{[&, t] {
                for (int vez = 0; vez < 10; ++vez)
                    busca(t);
            }};
        };
        const bench::Growth crecimiento = bench::growthInTurns(diez(0), diez(1), 5);
        at[0].seconds = crecimiento.small / 10;
        at[1].seconds = crecimiento.large / 10;
        const std::string tamanos[2] = {"130 students", "1,300 students"};
        // The growth held at 1.3 times its worse quiet figure.
        const bool bien =
            bench::holdsAtBothSizes("returning students' search", "search", tamanos, at, kSentenciasPorBusqueda, 10.8);
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_letras_busqueda: %s\n", e.what());
        return 2;
    }
}
