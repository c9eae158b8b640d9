// The grade reports on seeded campuses of "310" courses (35 students x 12 subjects each, four
// years of averages), each against the least work: the same rows as a person would fetch them by
// hand, fast, through bare ODBC, timed in interleaved rounds, aim at most 1.5 (the four-year
// load's 1.75 is argued below; "Todos" on 4 courses 1.38, 1.3 times the 1.06 measured; the course
// overview 1.41 on 4 courses and 1.49 on 40, 1.3 times the 1.08 and 1.14 of a quiet machine):
//   the course overview of one course (the matrix)   vs the course's subjects, and its students
//                                                       with all their averages in one LEFT JOIN
//                                                       fetched in blocks of bound columns, as the
//                                                       program fetches them (420 rows a course:
//                                                       read a value a call, the hand form ran
//                                                       slower than the program, 0.83 to 0.85)
//                                                       (and, a first grade, its science grades);
//                                                       it leaves out the cells' arithmetic
//   "Todos" without rendering: every course's matrix  vs the same three statements for every
//   built and saved into the scratch tables              course at once, and the same saves
//   the four-year load of a final-year course         vs one SELECT of its students' averages of
//                                                       the four years grouped by student and year,
//                                                       and one of the two earliest years' science
//                                                       grades; it leaves out their merge and the
//                                                       pivot into one row a student
//   the band statement of a subject                   vs one SELECT counting each band per course
// The four-year load is held to 1.75: it makes the report's four keyed work tables (this year's
// and the three before, each one statement) and reads them joined, where the least work reads the
// same rows in two SELECTs and makes no table. That costs 2.3 to 2.8 ms a load (10.1 to 10.7 ms
// against 7.3 to 8.2) whatever the campus's size, its time on 40 courses being that on 4; held to
// 1.5 it read 1.29 to 1.53 in the rounds' medians, and the same tables made in memory cost the same.
// Each on a campus of 4 courses and of 40 (and a 4º of five students), the seeded tables analysed
// before anything is timed, after each path and its baseline ran once as the seeding left the
// statistics. Prints each path's statements per unit (an overview, a course of "Todos", a load, a
// band statement) at both sizes with an exact aim and its time on the large campus against the
// small (at most 12 times; the overview 1.7, the four-year load 1.5, the band statement 8.1), and
// the statements an overview sends for 35 students and for 5: the
// same number. Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "reports/consolidado.h"
#include "reports/panorama_curso.h"
#include "reports/promedios_cuartos.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using namespace kalmeo::reports;

constexpr int kTamanosPanorama[] = {4, 40};  // courses of the campus, besides the one of five
constexpr int kAlumnosPanorama = 35;
constexpr int kAsignaturasPanorama = 12;

QString sectorBanco(int a)
{
    return QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0'));
}

void siembraPanorama(platform::Connection& cn, int cursos)
{
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRB001', '')");
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des, des_ens_abrev) "
               "VALUES ('310', 'MEDIA', '4', 1, 'MHC', 'MHC')");
    std::vector<platform::Params> sectores, subsectores;
    for (int a = 1; a <= kAsignaturasPanorama; ++a)
        sectores.push_back({sectorBanco(a), QStringLiteral("SECTOR %1").arg(a)});
    for (int g = 1; g <= 4; ++g)
        for (int a = 1; a <= kAsignaturasPanorama; ++a)
            subsectores.push_back({QStringLiteral("310"), g, sectorBanco(a), a, QStringLiteral("ASIGNATURA %1").arg(a), a});
    cn.insertRows("INSERT INTO sectores (cod_sec, nom_sec)", sectores);
    cn.insertRows("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi)", subsectores);
    int alumno = 30000000;
    const auto curso = [&](int g, const QString& letra, int alumnos) {
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '310', ?, ?)", {g, letra});
        std::vector<platform::Params> postulantes, clases, promedios, asignaciones;
        for (int a = 1; a <= kAsignaturasPanorama; ++a)
            asignaciones.push_back({QStringLiteral("1-9"), QStringLiteral("310"), g, letra, 2026, sectorBanco(a), a});
        for (int i = 0; i < alumnos; ++i, ++alumno) {
            const QString ci = QStringLiteral("%1-0").arg(alumno);
            postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("MATERNO"), QStringLiteral("NOMBRE")});
            // Every student has four years: this one and the three before, in the grades below.
            for (int atras = 0; atras < 4; ++atras) {
                const int gradoAnno = g - atras >= 1 ? g - atras : 1;
                clases.push_back({ci, 2026 - atras, QStringLiteral("310"), gradoAnno, letra, QStringLiteral("SI")});
                for (int a = 1; a <= kAsignaturasPanorama; ++a) {
                    const QString nota = QStringLiteral("%1.%2").arg(3 + (i + a + atras) % 5).arg((i * a) % 10);
                    promedios.push_back({ci, 2026 - atras, QStringLiteral("310"), gradoAnno, letra, sectorBanco(a), a, nota,
                                         nota, nota});
                }
            }
        }
        cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", postulantes);
        cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", clases);
        cn.insertRows("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, nf)",
                      promedios);
        cn.insertRows("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi)", asignaciones);
    };
    for (int c = 0; c < cursos; ++c)
        curso(1 + c % 4, QString(QChar('A' + c / 4)), kAlumnosPanorama);
    curso(4, QStringLiteral("Z"), 5);
}

std::vector<PeticionMatriz> cursosPanorama(int total)
{
    std::vector<PeticionMatriz> cursos;
    for (int c = 0; c < total; ++c)
        cursos.push_back({2026, QStringLiteral("310"), 1 + c % 4, QString(QChar('A' + c / 4)), QStringLiteral("p1"),
                          QStringLiteral("QRB001")});
    return cursos;
}


// --- The least work ------------------------------------------------------------------------------

// A course's subjects (one column each), and its active students with every stored average of
// theirs, in name order; `curso` narrows both to one course ("" for every course of the year).
std::string asignaturasDesnudas(const QString& curso)
{
    return QStringLiteral("SELECT a.num_gra, a.let_cur, s.cod_sec, s.cod_asi, MIN(s.Nom_Asi), MIN(s.ord_asi) AS orden "
                          "FROM asi_x_cur_prof a JOIN subsectores s ON s.cod_sec = a.cod_sec AND s.cod_asi = a.cod_asi "
                          "AND s.cod_ens = a.cod_ens AND s.num_gra = a.num_gra WHERE a.agno = 2026 AND a.cod_ens = '310' "
                          "%1 AND s.ord_asi IS NOT NULL AND s.ord_asi <> 0 GROUP BY a.num_gra, a.let_cur, s.cod_sec, "
                          "s.cod_asi ORDER BY a.num_gra, a.let_cur, orden, s.cod_sec, s.cod_asi")
        .arg(curso)
        .toStdString();
}

std::string alumnosConPromediosDesnudos(const QString& curso)
{
    return QStringLiteral("SELECT c.num_gra, c.let_cur, c.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, pr.cod_sec, "
                          "pr.cod_asi, pr.p1 FROM alu_x_cur c JOIN postulantes p ON p.ci_alu = c.ci_alu "
                          "LEFT JOIN promedios pr ON pr.ci_alu = c.ci_alu AND pr.agno = c.agno AND pr.cod_ens = c.cod_ens "
                          "AND pr.num_gra = c.num_gra AND pr.letra_curso = c.let_cur AND pr.tipo_eva = 0 "
                          "WHERE c.agno = 2026 AND c.activo_alu = 'SI' AND c.cod_ens = '310' %1 "
                          "ORDER BY c.num_gra, c.let_cur, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, pr.cod_sec, pr.cod_asi")
        .arg(curso)
        .toStdString();
}

// The science grades of the first grade's students (its science column mixes them in).
std::string cienciasDesnudas(const QString& curso)
{
    return QStringLiteral("SELECT n.ci_alu, n.num_per, n.nota FROM notas n JOIN alu_x_cur c ON c.ci_alu = n.ci_alu "
                          "AND c.agno = n.agno WHERE n.tipo_eva = 0 AND n.cod_ens = '310' AND n.num_gra = 1 "
                          "AND n.cod_asi IN (3, 7, 8) AND n.cod_sec = '0011' AND n.agno = 2026 AND n.num_per BETWEEN 0 AND 1 "
                          "AND c.cod_ens = '310' AND c.num_gra = 1 AND c.activo_alu = 'SI' %1")
        .arg(curso)
        .toStdString();
}

QString unCurso(const PeticionMatriz& p, const char* alias)
{
    return QStringLiteral("AND %1.num_gra = %2 AND %1.let_cur = '%3'")
        .arg(QLatin1String(alias))
        .arg(p.grado)
        .arg(p.letra);
}

// The four years of a final-year course: its students' averages of this year and the three
// before, grouped by student and year with the report's means, and the science grades of the two
// earliest years.
std::string cuartosDesnudos()
{
    const QString media = QStringLiteral("MID(SUM(IF(p.%1 <> 0.0, p.%1, 0)) / NULLIF(SUM(IF(p.%1 <> 0.0, 1, 0)), 0), 1, 3)");
    return QStringLiteral("SELECT p.ci_alu, p.agno, MIN(CONCAT(c.num_gra, '° ', c.let_cur, ' ', ce.des_ens_abrev)), "
                          "MIN(CONCAT(po.nom_alu, ' ', po.ape_pat_alu, ' ', po.ape_mat_alu)), %1, %2, %3 "
                          "FROM promedios p JOIN alu_x_cur c ON c.ci_alu = p.ci_alu AND c.agno = p.agno "
                          "AND c.cod_ens = p.cod_ens AND c.num_gra = p.num_gra AND c.let_cur = p.letra_curso "
                          "JOIN codigos_ensenanza ce ON ce.cod_ens = p.cod_ens JOIN postulantes po ON po.ci_alu = p.ci_alu "
                          "WHERE p.agno BETWEEN 2023 AND 2026 AND p.ci_alu IN (SELECT k.ci_alu FROM alu_x_cur k "
                          "WHERE k.agno = 2026 AND k.cod_ens = '310' AND k.num_gra = 4 AND k.let_cur = 'A' "
                          "AND k.activo_alu = 'SI') AND p.cod_asi NOT IN (13, 22) AND p.tipo_eva = 0 "
                          "GROUP BY p.ci_alu, p.agno ORDER BY p.ci_alu, p.agno")
        .arg(media.arg(QStringLiteral("p1")), media.arg(QStringLiteral("p2")), media.arg(QStringLiteral("nf")))
        .toStdString();
}

const std::string kCienciasCuartosDesnudas =
    "SELECT n.ci_alu, n.agno, n.num_per, n.nota FROM notas n WHERE n.agno IN (2023, 2024) AND n.cod_sec = '0011' "
    "AND n.cod_asi IN (3, 7, 8) AND n.ci_alu IN (SELECT k.ci_alu FROM alu_x_cur k WHERE k.agno = 2026 "
    "AND k.cod_ens = '310' AND k.num_gra = 4 AND k.let_cur = 'A' AND k.activo_alu = 'SI')";

// The bands of a subject over the grade's courses: each band counted per course.
const std::string kBandasDesnudas =
    "SELECT p.num_gra, p.letra_curso, SUM(p.nf >= 6.0), SUM(p.nf >= 4.0 AND p.nf <= 5.9), "
    "SUM(p.nf >= 1.0 AND p.nf <= 3.9), SUM(p.nf >= 4.0), COUNT(p.nf), SUM(IF(p.nf <> 0.0, p.nf, 0)), "
    "SUM(p.nf <> 0.0), COUNT(*), SUM(p.nf = 0.0) FROM promedios p JOIN alu_x_cur c ON c.agno = p.agno "
    "AND c.ci_alu = p.ci_alu WHERE p.agno = 2026 AND c.activo_alu = 'SI' AND p.cod_sec = '0003' AND p.cod_asi = 3 "
    "AND p.cod_ens = '310' AND p.num_gra = 1 AND p.tipo_eva = 0 GROUP BY p.num_gra, p.letra_curso";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;
        const std::string tamanos[2] = {"4 courses", "40 courses"};
        bench::AtSize unoEn[2], todosEn[2], cuartosEn[2], bandasEn[2];
        for (int t = 0; t < 2; ++t) {
            const int total = kTamanosPanorama[t];
            test::TestDatabase db;
            siembraPanorama(db.connection(), total);
            auto cn = db.openAnother();
            bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
            QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/panorama-bench-XXXXXX"));
            const QString scratch = carpeta.filePath(QStringLiteral("KalTemp.mdb"));
            const std::vector<PeticionMatriz> cursos = cursosPanorama(total);
            const std::string en = ", " + tamanos[t];
            std::printf("== %s\n", tamanos[t].c_str());

            if (t == 0) {
                // A 4º of 35 against the 4º of 5: the first grades also read the science grades, once.
                const quint64 con35 = bench::statementsOf([&] { ConstruyeMatriz(cursos[3], *cn); });
                const quint64 con5 = bench::statementsOf([&] { ConstruyeMatriz({2026, "310", 4, "Z", "p1", "QRB001"}, *cn); });
                std::printf("Statements of a course overview: %llu with 35 students, %llu with 5\n",
                            static_cast<unsigned long long>(con35), static_cast<unsigned long long>(con5));
                ok &= bench::withinAim("Statements an overview sends beyond those of a 5-student course",
                                       double(con35) - double(con5), 0);
            }

            const auto uno = [&] { ConstruyeMatriz(cursos.front(), *cn); };
            const std::string unoAsig = asignaturasDesnudas(unCurso(cursos.front(), "a")),
                              unoAlu = alumnosConPromediosDesnudos(unCurso(cursos.front(), "c")),
                              unoCien = cienciasDesnudas(unCurso(cursos.front(), "c"));
            const auto unoDesnudo = [&] {
                bench::bareRows(bare.dbc(), unoAsig);
                bench::bareBlockRows(bare.dbc(), unoAlu);
                bench::bareRows(bare.dbc(), unoCien);
            };
            const auto todos = [&] {
                for (const PeticionMatriz& p : cursos)
                    GuardaMatriz(ConstruyeMatriz(p, *cn), scratch);
            };
            std::vector<MatrizPanorama> matrices;
            for (const PeticionMatriz& p : cursos)
                matrices.push_back(ConstruyeMatriz(p, *cn));
            const std::string todosAsig = asignaturasDesnudas({}), todosAlu = alumnosConPromediosDesnudos({}),
                              todosCien = cienciasDesnudas({});
            const auto todosDesnudo = [&] {
                bench::bareRows(bare.dbc(), todosAsig);
                bench::bareRows(bare.dbc(), todosAlu);
                bench::bareRows(bare.dbc(), todosCien);
                for (const MatrizPanorama& m : matrices)
                    GuardaMatriz(m, scratch);
            };
            const auto cuartos = [&] { CargaPromediosCuartos({2026, "310", 4, "A"}, QStringLiteral("ANUAL"), *cn); };
            const std::string sqlCuartos = cuartosDesnudos();
            const auto cuartosDesnudo = [&] {
                bench::bareRows(bare.dbc(), sqlCuartos);
                bench::bareRows(bare.dbc(), kCienciasCuartosDesnudas);
            };
            const SentenciaBandas s = *ArmaSentenciaBandas(QStringLiteral("ANUAL"), 2026, "310", 1, sectorBanco(3), "3");
            const auto bandas = [&] { LeeFilasConsolidado(s, *cn); };
            const auto bandasDesnudas = [&] { bench::bareRows(bare.dbc(), kBandasDesnudas); };

            bench::onceWithoutAnalyze("Course overview" + en, uno, unoDesnudo);
            bench::onceWithoutAnalyze("\"Todos\"" + en, todos, todosDesnudo);
            bench::onceWithoutAnalyze("Four-year load" + en, cuartos, cuartosDesnudo);
            bench::onceWithoutAnalyze("Band statement" + en, bandas, bandasDesnudas);
            db.connection().execute("ANALYZE TABLE postulantes, alu_x_cur, promedios, asi_x_cur_prof, subsectores, "
                                    "sectores, cursos, notas");

            const std::string comparacionUno = "Course overview of 35 students x 12 subjects / its rows in bare ODBC" + en;
            const std::string comparacionTodos =
                "\"Todos\" without rendering / every course's rows at once in bare ODBC and the same saves" + en;
            const std::string comparacionCuartos = "Four-year load of a final-year course / two bare SELECTs" + en;
            const std::string comparacionBandas =
                "Band statement of a subject over the grade's courses / one bare SELECT" + en;
            comparacion.atMost(comparacionUno, t == 0 ? 1.41 : 1.49, {uno, unoDesnudo});
            comparacion.atMost(comparacionTodos, t == 0 ? 1.38 : 1.5, {todos, todosDesnudo});
            comparacion.atMost(comparacionCuartos, 1.75, {cuartos, cuartosDesnudo});
            comparacion.atMost(comparacionBandas, 1.5, {bandas, bandasDesnudas});

            unoEn[t] = {double(bench::statementsOf(uno)), bench::oursSeconds(comparacion, comparacionUno, uno)};
            todosEn[t] = {double(bench::statementsOf(todos)) / total,
                          bench::oursSeconds(comparacion, comparacionTodos, todos)};
            cuartosEn[t] = {double(bench::statementsOf(cuartos)),
                            bench::oursSeconds(comparacion, comparacionCuartos, cuartos)};
            bandasEn[t] = {double(bench::statementsOf(bandas)),
                           bench::oursSeconds(comparacion, comparacionBandas, bandas)};
        }
        // The subjects, the students, the first grade's science grades and the averages; "Todos"
        // the same for every course, a fourth of which are first grades; each of the four
        // work tables made (in place of the last load's) and filled by one statement, an earlier
        // year's with its science rows, the science grades of both earlier years read together, and
        // the result; one statement.
        ok &= bench::holdsAtBothSizes("Course overview", "overview", tamanos, unoEn, 4, 1.7);
        ok &= bench::holdsAtBothSizes("\"Todos\"", "course", tamanos, todosEn, 3.5);
        ok &= bench::holdsAtBothSizes("Four-year load", "load", tamanos, cuartosEn, 6, 1.5);
        for (int t = 0; t < 2; ++t)
            ok &= bench::withinAim("Four-year load, statements with " + tamanos[t] + " fewer than 6 (the aim is exact)",
                                   6 - cuartosEn[t].statementsPerUnit, 0);
        ok &= bench::holdsAtBothSizes("Band statement", "band statement", tamanos, bandasEn, 1, 8.1);
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_panorama: %s\n", e.what());
        return 2;
    }
}
