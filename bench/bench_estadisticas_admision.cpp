// The admission windows' long fills on seeded campuses, each against the least work: the same
// counts and rows as a person would fetch them by hand through bare ODBC, in set-based SQL.
//  - The basic education statistics (three shifts, every exam day of the year) against one
//    grouped statement of the applications by grade, shift, sex and situation with, after UNION
//    ALL, the enrolled by grade, shift and sex. It leaves out the read of the type's highest grade
//    with the shifts (one statement over two small tables), which lay out the table's rows. Aim 1.5
//    on the small campus, 1.36 on the large (1.04 there on a quiet machine).
//  - The same statistics on ten years of applications against a campus of this year's alone: the
//    work is one year's either way, so its time may grow 1.2 times at most (no pass over every
//    year's rows, nor a visit to each of them).
//  - The basic education projection of a shift with its secondary complement ("Actuales")
//    against, for each of the two paths, one statement: the shift's courses of the path with the
//    active students of each by sex (a LEFT JOIN, so an empty course still shows) and, after
//    UNION ALL, next year's applications by grade and sex. It leaves out the grid's layout. Aim 1.5.
//  - The older-siblings list of every course against one statement: each family's eldest active
//    student of the year picked by a window function and joined to the guardian and the student,
//    in the list's order. It leaves out the work table the program keeps for the printed list's
//    order and count columns. Aim 1.43 and 1.38 (about 1.1 and 1.06 on a quiet machine).
// Each on a campus of 150 applications a year over ten years, 150 students in class lists of eight
// years and 100 families, and on one ten times that; the statistics' ten-years aim on a third,
// of this year's 1,500 applications alone. The seeded tables are analysed before anything is
// timed, after each path and its baseline ran once as the seeding left the statistics. Prints
// each path's statements per unit (a statistics table, a projection, a list) at both sizes with an
// exact aim, and its time on the large campus against the small (the medians of five runs of three
// of it on each campus, taken in turns; at most 7.1 times the statistics, 8.5 the projection, 9.3 the
// siblings list). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "students/admissions/estadisticas.h"
#include "students/admissions/hermanos.h"
#include "students/admissions/proyeccion.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr double kObjetivo = 1.5;
// The large campus's statistics, near 1.3 times their ratio there.
constexpr double kObjetivoEstadGrande = 1.36;
constexpr double kObjetivoHermanos[] = {1.43, 1.38};
constexpr double kObjetivoAnnos = 1.2;
// The large campus; the small one holds a tenth of each.
constexpr int kPostulacionesAnno = 1500;
constexpr int kAlumnosEstad = 1500;
constexpr int kFamilias = 1000;
const int kAnnoEstad = QDate::currentDate().year();

// The types of the path: kinder, basic (eight grades) and secondary (four), three shifts.
void siembraTiposEstad(Connection& c)
{
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES "
              "('010', 'KINDER', '1', 1, 'K'), ('110', 'BASICA', '8', 2, 'EB'), ('310', 'MEDIA', '4', 3, 'EM')");
    c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'MAÑANA'), ('2', 'TARDE'), ('3', 'COMPLETA')");
}

// The applications of the years `desde` to `hasta`: 1,500 a year to basic and secondary grades,
// both sexes, three shifts, every situation, exam days through two months, a tenth enrolled.
void siembraPostulacionesEstad(Connection& c, int desde, int hasta, int porAnno)
{
    std::vector<platform::Params> postulantes, postulaciones, matriculas;
    const char* situaciones[] = {"A", "R", "P", "X", ""};
    for (int a = desde; a <= hasta; ++a)
        for (int i = 0; i < porAnno; ++i) {
            const QString run = QStringLiteral("6%1%2-1").arg(a % 100, 2, 10, QLatin1Char('0')).arg(i, 5, 10, QLatin1Char('0'));
            const bool media = i % 5 == 4;
            const QString codEns = media ? QStringLiteral("310") : QStringLiteral("110");
            const int grado = media ? 1 + i % 4 : 1 + i % 8;
            const QString jornada = QString::number(1 + i % 3);
            postulantes.push_back({run, QStringLiteral("POSTULANTE%1").arg(i % 400), QStringLiteral("MATERNO"),
                                   QStringLiteral("NOMBRE"), QString::number(1 + i % 2), codEns, grado,
                                   i % 10 == 0 ? 1 : 0});
            postulaciones.push_back({run, jornada, QDate(a - 1, 9, 1), a,
                                     QDateTime(QDate(a - 1, 10, 1).addDays(i % 60), QTime(9, 0)),
                                     QString::fromLatin1(situaciones[i % 5])});
            if (i % 10 == 0)
                matriculas.push_back({run, a, codEns, grado, jornada, QStringLiteral("SI")});
        }
    c.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, cod_ens, num_gra, "
                 "matriculado_alu)",
                 postulantes);
    c.insertRows("INSERT INTO postulaciones (ci_alu, cod_jor, fec_pos, anno_pos_alu, vii_hor_eval, viii_sit_fin_alu)",
                 postulaciones);
    c.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu)", matriculas);
}

// Eight years of courses and class lists up to this one: 1,500 students in basic and secondary
// grades, letters A (shift 1) and B (shift 2); this year's families, a guardian for every student
// and a thousand guardians.
void siembraCursosEstad(Connection& c, int cuantos, int nFamilias)
{
    std::vector<platform::Params> cursos, alumnos, filas, familias, apoderados;
    const auto jornadaCurso = [](const char* letra) { return letra[0] == 'A' ? QStringLiteral("1") : QStringLiteral("2"); };
    for (int a = kAnnoEstad - 7; a <= kAnnoEstad; ++a) {
        for (int g = 1; g <= 8; ++g)
            for (const char* l : {"A", "B"})
                cursos.push_back({a, QStringLiteral("110"), g, QString::fromLatin1(l), jornadaCurso(l), 45});
        for (int g = 1; g <= 4; ++g)
            for (const char* l : {"A", "B"})
                cursos.push_back({a, QStringLiteral("310"), g, QString::fromLatin1(l), jornadaCurso(l), 45});
    }
    for (int i = 0; i < cuantos; ++i) {
        const QString run = QStringLiteral("2%1-7").arg(i, 7, 10, QLatin1Char('0'));
        const bool media = i >= cuantos * 4 / 5;
        alumnos.push_back({run, QStringLiteral("ALUMNO%1").arg(i % 300), QStringLiteral("MATERNO"), QStringLiteral("NOMBRE"),
                           QString::number(1 + i % 2), QDate(2010, 1, 1).addDays(i % 3000)});
        for (int a = kAnnoEstad - 7; a <= kAnnoEstad; ++a)
            filas.push_back({run, a, media ? QStringLiteral("310") : QStringLiteral("110"), media ? 1 + i % 4 : 1 + i % 8,
                             i % 2 ? QStringLiteral("B") : QStringLiteral("A"), QStringLiteral("SI")});
        familias.push_back({run, QStringLiteral("4%1-5").arg(i % nFamilias, 7, 10, QLatin1Char('0')), kAnnoEstad});
    }
    for (int f = 0; f < nFamilias; ++f)
        apoderados.push_back({QStringLiteral("4%1-5").arg(f, 7, 10, QLatin1Char('0')), QStringLiteral("APODERADO%1").arg(f),
                              QStringLiteral("OTRO"), QStringLiteral("NOMBRE")});
    c.insertRows("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor, vacantes_cur)", cursos);
    c.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu)", alumnos);
    c.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", filas);
    c.insertRows("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno)", familias);
    c.insertRows("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo)", apoderados);
}

// A campus: `annos` years of applications (ten end with next year's, the projection's; one is this
// year's alone), `escala` tenths of the large campus's applications a year, students and families.
struct Campus {
    int annos;
    int escala;
    int postulacionesAnno() const { return kPostulacionesAnno * escala / 10; }
    int alumnos() const { return kAlumnosEstad * escala / 10; }
    int familias() const { return kFamilias * escala / 10; }
};

void siembraEstad(Connection& c, const Campus& campus)
{
    platform::Transaction tx(c);
    siembraTiposEstad(c);
    if (campus.annos > 1)
        siembraPostulacionesEstad(c, kAnnoEstad + 2 - campus.annos, kAnnoEstad + 1, campus.postulacionesAnno());
    else
        siembraPostulacionesEstad(c, kAnnoEstad, kAnnoEstad, campus.postulacionesAnno());
    siembraCursosEstad(c, campus.alumnos(), campus.familias());
    tx.commit();
}

void analiza(Connection& c)
{
    c.execute("ANALYZE TABLE postulantes, postulaciones, matriculas, cursos, alu_x_cur, apo_x_alu, apoderados");
}

const QString kAnno = QString::number(kAnnoEstad);
// This year's exam days, all of them.
const students::RangoExamen kRango{QStringLiteral("%1-01-01").arg(kAnnoEstad - 1),
                                   QStringLiteral("%1-12-31").arg(kAnnoEstad)};

void estadisticas(Connection& c)
{
    const students::TablaEstadistica t = students::CuentaEstadisticas(c, QStringLiteral("BASICA"), kAnno, kRango);
    if (t.jornadas.size() != 3 || t.totales[0] + t.totales[1] == 0)
        throw std::runtime_error("the statistics counted no application of three shifts");
}

// The least work of the statistics: both counts grouped, in one statement.
std::string estadisticasDesnudas()
{
    const QString rango = QStringLiteral(" AND date_format(pc.vii_hor_eval, '%Y-%m-%d') >= '%1'"
                                         " AND date_format(pc.vii_hor_eval, '%Y-%m-%d') <= '%2'")
                              .arg(kRango.inicio, kRango.fin);
    return (QStringLiteral("SELECT p.num_gra, pc.cod_jor, p.sex_alu, UPPER(pc.viii_sit_fin_alu) AS sit, COUNT(p.nom_alu) "
                           "FROM postulaciones pc STRAIGHT_JOIN postulantes p ON p.ci_alu = pc.ci_alu "
                           "WHERE p.cod_ens = '110' AND pc.anno_pos_alu = %1 AND p.sex_alu IN ('1', '2')")
                .arg(kAnno) +
            rango +
            QStringLiteral(" GROUP BY p.num_gra, pc.cod_jor, p.sex_alu, sit UNION ALL "
                           "SELECT m.num_gra, m.cod_jor, p.sex_alu, 'MAT', COUNT(p.nom_alu) "
                           "FROM matriculas m STRAIGHT_JOIN postulantes p ON p.ci_alu = m.ci_alu "
                           "STRAIGHT_JOIN postulaciones pc ON pc.ci_alu = m.ci_alu "
                           "WHERE m.cod_ens = '110' AND m.anno_mat = %1 AND p.sex_alu IN ('1', '2')")
                .arg(kAnno) +
            rango + QStringLiteral(" GROUP BY m.num_gra, m.cod_jor, p.sex_alu"))
        .toStdString();
}

// The least work of one path of the projection (shift 1, this year's class lists, next year's
// applications): one statement.
std::string caminoDesnudo(const students::CambioNivel& camino)
{
    return QStringLiteral(
               "SELECT c.cod_ens, c.num_gra, c.let_cur, SUM(p.sex_alu = '1'), SUM(p.sex_alu = '2') "
               "FROM cursos c LEFT JOIN alu_x_cur a ON a.agno = c.agno AND a.cod_ens = c.cod_ens "
               "AND a.num_gra = c.num_gra AND a.let_cur = c.let_cur AND UPPER(a.activo_alu) = 'SI' "
               "LEFT JOIN postulantes p ON p.ci_alu = a.ci_alu AND p.sex_alu IN ('1', '2') "
               "WHERE c.agno = %1 AND c.cod_jor = '1' AND c.cod_ens IN ('%2', '%3') "
               "GROUP BY c.cod_ens, c.num_gra, c.let_cur UNION ALL "
               "SELECT p.cod_ens, p.num_gra, '', SUM(p.sex_alu = '1'), SUM(p.sex_alu = '2') "
               "FROM postulaciones pc JOIN postulantes p ON p.ci_alu = pc.ci_alu "
               "WHERE p.cod_ens = '%2' AND pc.cod_jor = '1' AND pc.anno_pos_alu = %1 + 1 AND p.sex_alu IN ('1', '2') "
               "GROUP BY p.cod_ens, p.num_gra")
        .arg(kAnno, camino.codEns, camino.pasos.front().codEnsOrigen)
        .toStdString();
}

// The least work of the siblings list: each family's eldest picked and listed in one statement.
std::string hermanosDesnudos()
{
    return QStringLiteral(
               "SELECT x.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, x.num_gra, x.let_cur, x.cod_des, "
               "g.ape1_apo, g.ape2_apo, g.noms_apo, x.rut_apo FROM ("
               " SELECT ap.rut_apo, a.ci_alu, a.cod_ens, a.num_gra, a.let_cur, ce.cod_des,"
               "  ROW_NUMBER() OVER (PARTITION BY ap.rut_apo ORDER BY ce.ord_ens DESC, a.num_gra DESC,"
               "   p.fec_nacalu IS NULL, p.fec_nacalu, a.ci_alu) AS n"
               " FROM alu_x_cur a JOIN apo_x_alu ap ON ap.ci_alu = a.ci_alu AND ap.agno = a.agno"
               " JOIN codigos_ensenanza ce ON ce.cod_ens = a.cod_ens JOIN postulantes p ON p.ci_alu = a.ci_alu"
               " WHERE a.agno = %1 AND a.activo_alu = 'SI') x"
               " JOIN apoderados g ON g.rut_apo = x.rut_apo JOIN postulantes p ON p.ci_alu = x.ci_alu "
               "WHERE x.n = 1 ORDER BY x.cod_ens, x.num_gra, x.let_cur, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu")
        .arg(kAnno)
        .toStdString();
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        common::loginState().AnnoActual = kAnno;
        bool ok = true;
        const std::string tamanos[2] = {"the small campus", "the large campus"};
        bench::AtSize estad[2], proy[2], herm[2];
        std::unique_ptr<test::TestDatabase> grande, chica;
        // Both campuses stay, so that each path's growth times its runs on them in turns at the end:
        // timed in the rounds of one campus and then the other, the projection's grew 3.2 times in one
        // quiet run and 6.5 in another. Each path of each campus, on its own connection.
        std::shared_ptr<Connection> programas[2];
        std::function<void()> caminos[3][2];
        for (int t = 0; t < 2; ++t) {
            const Campus campus{10, t == 0 ? 1 : 10};
            auto db = std::make_unique<test::TestDatabase>();
            siembraEstad(db->connection(), campus);
            auto programa = db->openAnother();
            Connection& cn = *programa;
            bench::BareOdbc bare(test::mariadbConnectionString(db->account(), db->name()).toStdString());
            std::printf("== %s: %s applications, %s class-list rows, %s families\n", tamanos[t].c_str(),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM postulaciones").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM alu_x_cur").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(DISTINCT rut_apo) FROM apo_x_alu").toString()));

            const std::vector<students::TipoEnsenanzaNivel> tipos = students::LeeTiposEnsenanzaNivel(cn);
            const auto basica = students::ArmaCambioNivel(tipos, QStringLiteral("EB"));
            const auto media = students::ArmaCambioNivel(tipos, QStringLiteral("EM"));
            if (!basica || !media)
                throw std::runtime_error("no path for basic or secondary education");
            const students::CriteriosProyeccion criterios{1, QStringLiteral("1"), kAnno, 30};
            const auto proyecta = [&] {
                const students::GrillaProyeccion g = students::CargaEscenario(cn, tipos, *basica, criterios);
                const auto [h, m] = students::TraeValores(cn, *media, criterios);
                if (g.actualesH + g.actualesM + h + m == 0)
                    throw std::runtime_error("the projection counted nobody");
            };
            const std::string basicaDesnuda = caminoDesnudo(*basica), mediaDesnuda = caminoDesnudo(*media);
            const auto proyectaDesnuda = [&] {
                bench::bareRows(bare.dbc(), basicaDesnuda);
                bench::bareRows(bare.dbc(), mediaDesnuda);
            };
            const auto hermanos = [&] {
                if (students::ListaHermanosMayores(cn, kAnno, {}, {}).size() != static_cast<size_t>(campus.familias()))
                    throw std::runtime_error("the siblings list does not hold every family");
            };
            const std::string sqlEstad = estadisticasDesnudas(), sqlHermanos = hermanosDesnudos();
            const auto estadDesnuda = [&] { bench::bareRows(bare.dbc(), sqlEstad); };
            const auto hermanosDesnuda = [&] {
                if (bench::bareRows(bare.dbc(), sqlHermanos).size() != static_cast<size_t>(campus.familias()))
                    throw std::runtime_error("the bare siblings list does not hold every family");
            };

            bench::onceWithoutAnalyze("The basic statistics", [&] { estadisticas(cn); }, estadDesnuda);
            bench::onceWithoutAnalyze("The basic projection with its complement", proyecta, proyectaDesnuda);
            bench::onceWithoutAnalyze("The siblings list", hermanos, hermanosDesnuda);
            analiza(db->connection());

            const std::string en = ", " + tamanos[t];
            const std::string deEstad = "The basic statistics with three shifts / one grouped bare statement" + en;
            const std::string deProy =
                "The basic projection with its secondary complement / one bare statement a path" + en;
            const std::string deHerm = "The siblings list of every course / one bare statement" + en;
            comparacion.atMost(deEstad, t == 0 ? kObjetivo : kObjetivoEstadGrande, {[&] { estadisticas(cn); }, estadDesnuda});
            comparacion.atMost(deProy, kObjetivo, {proyecta, proyectaDesnuda});
            comparacion.atMost(deHerm, kObjetivoHermanos[t], {hermanos, hermanosDesnuda});

            estad[t].statementsPerUnit = double(bench::statementsOf([&] { estadisticas(cn); }));
            proy[t].statementsPerUnit = double(bench::statementsOf(proyecta));
            herm[t].statementsPerUnit = double(bench::statementsOf(hermanos));
            Connection* const c = programa.get();
            caminos[0][t] = [c] { estadisticas(*c); };
            caminos[1][t] = [c, tipos, basica = *basica, media = *media, criterios] {
                const students::GrillaProyeccion g = students::CargaEscenario(*c, tipos, basica, criterios);
                const auto [h, m] = students::TraeValores(*c, media, criterios);
                if (g.actualesH + g.actualesM + h + m == 0)
                    throw std::runtime_error("the projection counted nobody");
            };
            caminos[2][t] = [c, familias = campus.familias()] {
                if (students::ListaHermanosMayores(*c, kAnno, {}, {}).size() != static_cast<size_t>(familias))
                    throw std::runtime_error("the siblings list does not hold every family");
            };
            programas[t] = programa;
            (t == 1 ? grande : chica) = std::move(db);
        }
        // Five runs of each campus in turns, each run three of the path.
        bench::AtSize* const figuras[3] = {estad, proy, herm};
        for (int k = 0; k < 3; ++k) {
            const auto tres = [&](int t) {
                return bench::Sized{[&, k, t] {
                    for (int i = 0; i < 3; ++i)
                        caminos[k][t]();
                }};
            };
            const bench::Growth g = bench::growthInTurns(tres(0), tres(1), 5);
            figuras[k][0].seconds = g.small / 3;
            figuras[k][1].seconds = g.large / 3;
        }
        // The type with the shifts, and both counts; two grouped statements a path; the work table
        // dropped, built, and read.
        ok &= bench::holdsAtBothSizes("The basic statistics", "statistics table", tamanos, estad, 2, 7.1);
        ok &= bench::holdsAtBothSizes("The projection", "projection of two paths", tamanos, proy, 4, 8.5);
        ok &= bench::holdsAtBothSizes("The siblings list", "list", tamanos, herm, 3, 9.3);

        // The same year's applications, alone or among ten years of them.
        test::TestDatabase unAnno;
        siembraEstad(unAnno.connection(), Campus{1, 10});
        analiza(unAnno.connection());
        auto programa = grande->openAnother();
        auto programaUnAnno = unAnno.openAnother();
        comparacion.atMost("The basic statistics with ten years / with this year alone", kObjetivoAnnos,
                           {[&] { estadisticas(*programa); }, [&] { estadisticas(*programaUnAnno); }});
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_estadisticas_admision: %s\n", e.what());
        return 2;
    }
}
