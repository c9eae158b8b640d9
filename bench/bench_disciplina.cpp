// Discipline on a seeded campus (five years of students, 40,000 annotations a year at the larger
// size, applicants ten times the students of a year, 300 precautionary measures), at 150 and at
// 1,500 students a year, each case against the least work done by hand through bare ODBC, timed in
// interleaved rounds:
//   the annotation window's course list of a 40-student course with its counts   aim: at most 1.5
//     at 150 students a year (1.4 to 1.5 measured), 1.29 at 1,500 (0.94 to 0.99)
//     vs one SELECT of the course's students joined to their annotations of the year, counted per
//        kind and grouped per student;
//   a keystroke of the measures' student search by name                          aim: at most 1.3
//     vs one SELECT of the enrolled applicants whose first surname begins with what comes before
//        the first blank (the surnames' index) and whose whole name begins with what was typed.
// The seeded tables are analysed before anything is measured, after one run of each side is timed
// as the seeding left the server's statistics. Statements: one each, at both sizes, and the course
// list as many for 40 students as for 5; time: each at the larger campus at most 1.3 times that at
// the smaller (the course list, 0.8 to 0.9 so measured) and 10.8 (the keystroke), the medians of
// five runs of ten of it on each campus taken in turns.
#include "attendance/disciplina.h"
#include "attendance/justificaciones.h"
#include "bench_repeticion.h"
#include "bench_support.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;

constexpr int kAnnosDisciplina = 5;
constexpr int kTamanos[] = {150, 1500};  // students a year
int kAlumnosAnnoDisciplina = kTamanos[0];
// The course list's aim at each size (see the opening comment).
constexpr double kObjetivoLista[2] = {1.5, 1.29};
int kAnotacionesAnno = 0;
int kPostulantesDisciplina = 0;

QString rutDisciplina(int i) { return QStringLiteral("%1-9").arg(20000000 + i); }

void siembraDisciplina(platform::Connection& cn)
{
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', '8', 1)");
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13101', 'SANTIAGO')");
    const char* const apellidos[] = {"ARAYA", "BRAVO", "CASTRO", "DIAZ", "ESPINOZA", "FUENTES", "GONZALEZ", "HERRERA"};
    std::vector<platform::Params> postulantes;
    for (int i = 0; i < kPostulantesDisciplina; ++i)
        postulantes.push_back({rutDisciplina(i), QString::fromLatin1(apellidos[i % 8]),
                               QString::fromLatin1(apellidos[(i / 8) % 8]), QStringLiteral("NOMBRE %1").arg(i)});
    cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", postulantes);
    for (int a = 0; a < kAnnosDisciplina; ++a) {
        const int anno = 2026 - a;
        std::vector<platform::Params> matriculas, clases, anotaciones;
        for (int i = 0; i < kAlumnosAnnoDisciplina; ++i) {
            // 1º A holds 40 students, 8º Z five; the rest share 34 courses.
            const int grado = i < 40 ? 1 : i < 45 ? 8 : 2 + (i % 6);
            const QString letra = i < 40 ? QStringLiteral("A") : i < 45 ? QStringLiteral("Z")
                                                                       : QString(QChar(u'A' + (i / 6) % 6));
            const QString rut = rutDisciplina(i + a * 300);
            matriculas.push_back({rut, anno, i + 1, QStringLiteral("110"), grado, QStringLiteral("SI"),
                                  QDate(anno, 3, 1)});
            clases.push_back({rut, anno, QStringLiteral("110"), grado, letra, QDate(anno, 3, 1), QDate(anno, 3, 1),
                              QStringLiteral("SI")});
        }
        for (int k = 0; k < kAnotacionesAnno; ++k)
            anotaciones.push_back({rutDisciplina((k * 7) % kAlumnosAnnoDisciplina + a * 300), anno, k % 6,
                                   QStringLiteral("Anotación %1").arg(k), QStringLiteral("%1-04-01 10:00:00").arg(anno)});
        cn.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat)",
                      matriculas);
        cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, "
                      "activo_alu)",
                      clases);
        cn.insertRows("INSERT INTO observaciones (ci_alu, agno, cod_tip_obs, observacion, fecha)", anotaciones);
    }
    std::vector<platform::Params> medidas;
    for (int i = 0; i < 300; ++i)
        medidas.push_back({QStringLiteral("%1-K").arg(9000000 + i), QStringLiteral("13101"), rutDisciplina(i * 5)});
    cn.insertRows("INSERT INTO medidas_cautelares (run_mc, comuna_mc, run_alu_mc)", medidas);
}

// --- The least work -------------------------------------------------------------------------------

// The course list by hand: the course's students joined to their annotations of the year.
const char* const kListaDesnuda =
    "SELECT CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu), a.ci_alu, "
    "SUM(o.cod_tip_obs = 0), SUM(o.cod_tip_obs = 1), SUM(o.cod_tip_obs = 2), SUM(o.cod_tip_obs = 3), "
    "SUM(o.cod_tip_obs = 4), SUM(o.cod_tip_obs = 5) FROM alu_x_cur a "
    "JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.fec_mat = a.fec_mat AND m.anno_mat = a.agno "
    "JOIN postulantes p ON p.ci_alu = a.ci_alu "
    "LEFT JOIN observaciones o ON o.ci_alu = a.ci_alu AND o.agno = a.agno "
    "WHERE a.agno = 2026 AND a.activo_alu = 'SI' AND a.cod_ens = '110' AND a.num_gra = 1 "
    "AND a.let_cur = 'A' GROUP BY a.ci_alu "
    "ORDER BY a.fec_ing_curso, m.num_mat, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, a.ci_alu";

// The keystroke by hand: the first surname's prefix for the index, the whole name's for the match.
const char* const kTeclaDesnuda =
    "SELECT DISTINCT CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu), p.ci_alu "
    "FROM postulantes p WHERE p.ape_pat_alu LIKE 'BRAVO%' "
    "AND CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) LIKE 'BRAVO CA%' "
    "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
    "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu";



}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;
        // Both campuses stay, so that the growth times each path on them in turns at the end: a course
        // list lasts a few milliseconds at either size, and its time in the comparisons' rounds of one
        // campus and then the other moved its growth from 0.7 to 1.2 between two quiet runs.
        std::unique_ptr<test::TestDatabase> bases[2];
        std::shared_ptr<platform::Connection> conexiones[2];
        const attendance::CursoDisciplina curso40{2026, QStringLiteral("110"), 1, QStringLiteral("A")};
        for (int t = 0; t < 2; ++t) {
            kAlumnosAnnoDisciplina = kTamanos[t];
            kAnotacionesAnno = kAlumnosAnnoDisciplina * 80 / 3;
            kPostulantesDisciplina = kAlumnosAnnoDisciplina * 10;
            std::printf("=== %d students a year, %d annotations a year\n", kAlumnosAnnoDisciplina, kAnotacionesAnno);
            bases[t] = std::make_unique<test::TestDatabase>();
            test::TestDatabase& db = *bases[t];
            siembraDisciplina(db.connection());
            conexiones[t] = db.openAnother();
            const auto& cn = conexiones[t];
            bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
            const attendance::CursoDisciplina curso5{2026, QStringLiteral("110"), 8, QStringLiteral("Z")};
            const auto lista = [&] { attendance::ListaCursoObservaciones(curso40, *cn); };
            const auto tecla = [&] { attendance::BuscaPorNombre(QStringLiteral("BRAVO CA"), *cn); };
            const auto listaBare = [&] { bench::bareRows(bare.dbc(), kListaDesnuda); };
            const auto teclaBare = [&] { bench::bareRows(bare.dbc(), kTeclaDesnuda); };
            std::printf("before the tables are analysed (once): course list %.2f ms against %.2f ms by hand, keystroke "
                        "%.2f ms against %.2f ms\n",
                        bench::secondsOf(lista) * 1e3, bench::secondsOf(listaBare) * 1e3,
                        bench::secondsOf(tecla) * 1e3, bench::secondsOf(teclaBare) * 1e3);
            db.connection().execute("ANALYZE TABLE observaciones, alu_x_cur, matriculas, postulantes");

            const std::string donde = " at " + std::to_string(kAlumnosAnnoDisciplina) + " students a year";
            const int con40 = bench::sentenciasDe(bench::trazaDe(lista, {cn.get()}));
            const int con5 = bench::sentenciasDe(
                bench::trazaDe([&] { attendance::ListaCursoObservaciones(curso5, *cn); }, {cn.get()}));
            ok &= bench::withinAim("Statements a course list sends" + donde, con40, 1) &&
                  bench::withinAim("Statements a course list sends beyond those of a 5-student course", con40 - con5, 0);
            ok &= bench::withinAim("Statements a keystroke sends" + donde,
                                   bench::sentenciasDe(bench::trazaDe(tecla, {cn.get()})), 1);
            const std::string deLista = "Course list of 40 students with their counts" + donde + " / one SELECT by hand";
            const std::string deTecla =
                "A name keystroke of the measures' student search" + donde + " / one SELECT by hand";
            comparacion.atMost(deLista, kObjetivoLista[t], {lista, listaBare});
            comparacion.atMost(deTecla, 1.3, {tecla, teclaBare});
        }
        // Each run ten lists or ten keystrokes, five runs of each campus in turns.
        const auto diez = [&](int t, bool deLista) {
            return bench::Sized{[&, t, deLista] {
                for (int i = 0; i < 10; ++i) {
                    if (deLista)
                        attendance::ListaCursoObservaciones(curso40, *conexiones[t]);
                    else
                        attendance::BuscaPorNombre(QStringLiteral("BRAVO CA"), *conexiones[t]);
                }
            }};
        };
        const bench::Growth lista = bench::growthInTurns(diez(0, true), diez(1, true), 5);
        const bench::Growth tecla = bench::growthInTurns(diez(0, false), diez(1, false), 5);
        std::printf("course list: %.2f ms at 150 students a year, %.2f ms at 1,500; keystroke: %.2f ms and %.2f ms "
                    "(medians of runs in turns)\n",
                    lista.small * 1e2, lista.large * 1e2, tecla.small * 1e2, tecla.large * 1e2);
        ok &= bench::withinTimeAim("course list's time at 1,500 students a year against 150 (x10)", lista.ratio(), 1.3);
        ok &= bench::withinTimeAim("keystroke's time at 1,500 students a year against 150 (x10)", tecla.ratio(), 10.8);
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_disciplina: %s\n", e.what());
        return 2;
    }
}
