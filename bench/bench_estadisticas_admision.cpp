// The admission statistics' long fills on a seeded campus (ten years of 1,500 applications, eight
// years of class lists of 1,500 students, 1,000 families), each timed in interleaved rounds:
//  - the basic education statistics with three shifts against one grouped query of the same
//    counts (applications by situation and the enrolled) through bare ODBC: at most 1.5 times;
//  - the same statistics on the ten years against a campus of one year: at most 1.2 times, so no
//    pass over every year's applications;
//  - the basic education projection with its secondary complement against its statements replayed
//    through bare ODBC: at most 1.5 times;
//  - the older-siblings list of every course against its statements replayed through bare ODBC:
//    at most 1.5 times.
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "students/admissions/estadisticas.h"
#include "students/admissions/hermanos.h"
#include "students/admissions/proyeccion.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr double kObjetivoEstadisticas = 1.5;
constexpr double kObjetivoAnnos = 1.2;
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
void siembraPostulacionesEstad(Connection& c, int desde, int hasta)
{
    std::vector<platform::Params> postulantes, postulaciones, matriculas;
    const char* situaciones[] = {"A", "R", "P", "X", ""};
    for (int a = desde; a <= hasta; ++a)
        for (int i = 0; i < kPostulacionesAnno; ++i) {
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
void siembraCursosEstad(Connection& c)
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
    for (int i = 0; i < kAlumnosEstad; ++i) {
        const QString run = QStringLiteral("2%1-7").arg(i, 7, 10, QLatin1Char('0'));
        const bool media = i >= 1200;
        alumnos.push_back({run, QStringLiteral("ALUMNO%1").arg(i % 300), QStringLiteral("MATERNO"), QStringLiteral("NOMBRE"),
                           QString::number(1 + i % 2), QDate(2010, 1, 1).addDays(i % 3000)});
        for (int a = kAnnoEstad - 7; a <= kAnnoEstad; ++a)
            filas.push_back({run, a, media ? QStringLiteral("310") : QStringLiteral("110"), media ? 1 + i % 4 : 1 + i % 8,
                             i % 2 ? QStringLiteral("B") : QStringLiteral("A"), QStringLiteral("SI")});
        familias.push_back({run, QStringLiteral("4%1-5").arg(i % kFamilias, 7, 10, QLatin1Char('0')), kAnnoEstad});
    }
    for (int f = 0; f < kFamilias; ++f)
        apoderados.push_back({QStringLiteral("4%1-5").arg(f, 7, 10, QLatin1Char('0')), QStringLiteral("APODERADO%1").arg(f),
                              QStringLiteral("OTRO"), QStringLiteral("NOMBRE")});
    c.insertRows("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor, vacantes_cur)", cursos);
    c.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu)", alumnos);
    c.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", filas);
    c.insertRows("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno)", familias);
    c.insertRows("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo)", apoderados);
}

// Ten years of applications end with next year's (the projection's); a campus of one year holds
// this year's alone.
void siembraEstad(Connection& c, int annos)
{
    platform::Transaction tx(c);
    siembraTiposEstad(c);
    if (annos > 1)
        siembraPostulacionesEstad(c, kAnnoEstad + 2 - annos, kAnnoEstad + 1);
    else
        siembraPostulacionesEstad(c, kAnnoEstad, kAnnoEstad);
    siembraCursosEstad(c);
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        test::TestDatabase db;
        test::TestDatabase unAnno;
        siembraEstad(db.connection(), 10);
        siembraEstad(unAnno.connection(), 1);
        common::LoginState& login = common::loginState();
        login.AnnoActual = QString::number(kAnnoEstad);
        auto programa = db.openAnother();
        auto programaUnAnno = unAnno.openAnother();
        Connection& cn = *programa;
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        std::printf("Campus: %s postulaciones, %s filas de cursos, %s familias\n",
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM postulaciones").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM alu_x_cur").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(DISTINCT rut_apo) FROM apo_x_alu").toString()));

        // This year's basic education statistics over every exam day of the year.
        const QString anno = QString::number(kAnnoEstad);
        const students::RangoExamen rango{QStringLiteral("%1-01-01").arg(kAnnoEstad - 1),
                                          QStringLiteral("%1-12-31").arg(kAnnoEstad)};
        auto estadisticas = [&](Connection& c) {
            const students::TablaEstadistica t = students::CuentaEstadisticas(c, QStringLiteral("BASICA"), anno, rango);
            if (t.jornadas.size() != 3 || t.totales[0] + t.totales[1] == 0)
                throw std::runtime_error("the statistics counted no application of three shifts");
        };
        {
            bench::BareOdbc bare(cadena);
            // The applications by situation and the enrolled, both grouped, in one statement.
            const std::string agrupada =
                QStringLiteral("SELECT p.num_gra, pc.cod_jor, p.sex_alu, UPPER(pc.viii_sit_fin_alu) AS sit, COUNT(p.nom_alu) "
                               "FROM postulaciones pc STRAIGHT_JOIN postulantes p ON p.ci_alu = pc.ci_alu WHERE p.cod_ens = '110' "
                               "AND pc.anno_pos_alu = %1 AND p.sex_alu IN ('1', '2') "
                               "AND date_format(pc.vii_hor_eval, '%Y-%m-%d') >= '%2' "
                               "AND date_format(pc.vii_hor_eval, '%Y-%m-%d') <= '%3' "
                               "GROUP BY p.num_gra, pc.cod_jor, p.sex_alu, sit UNION ALL "
                               "SELECT m.num_gra, m.cod_jor, p.sex_alu, 'MAT', COUNT(p.nom_alu) "
                               "FROM matriculas m STRAIGHT_JOIN postulantes p ON p.ci_alu = m.ci_alu "
                               "STRAIGHT_JOIN postulaciones pc ON pc.ci_alu = m.ci_alu WHERE m.cod_ens = '110' AND m.anno_mat = %1 "
                               "AND p.sex_alu IN ('1', '2') AND date_format(pc.vii_hor_eval, '%Y-%m-%d') >= '%2' "
                               "AND date_format(pc.vii_hor_eval, '%Y-%m-%d') <= '%3' "
                               "GROUP BY m.num_gra, m.cod_jor, p.sex_alu")
                    .arg(anno, rango.inicio, rango.fin)
                    .toStdString();
            comparacion.atMost("The basic statistics with three shifts / one grouped bare query", kObjetivoEstadisticas,
                               {[&] { estadisticas(cn); }, [&] { bench::bareRows(bare.dbc(), agrupada); }});
        }
        comparacion.atMost("The basic statistics with ten years / with one year", kObjetivoAnnos,
                           {[&] { estadisticas(cn); }, [&] { estadisticas(*programaUnAnno); }});

        // The basic education projection of shift 1 with the secondary complement of "Actuales".
        const std::vector<students::TipoEnsenanzaNivel> tipos = students::LeeTiposEnsenanzaNivel(cn);
        const auto basica = students::ArmaCambioNivel(tipos, QStringLiteral("EB"));
        const auto media = students::ArmaCambioNivel(tipos, QStringLiteral("EM"));
        if (!basica || !media)
            throw std::runtime_error("no path for basic or secondary education");
        const students::CriteriosProyeccion criterios{1, QStringLiteral("1"), anno, 30};
        auto proyecta = [&] {
            const students::GrillaProyeccion g = students::CargaEscenario(cn, tipos, *basica, criterios);
            const auto [h, m] = students::TraeValores(cn, *media, criterios);
            if (g.actualesH + g.actualesM + h + m == 0)
                throw std::runtime_error("the projection counted nobody");
        };
        bench::comparaConSusSentencias(comparacion,
                                       "The basic projection with its secondary complement / its statements in bare ODBC",
                                       kObjetivoEstadisticas, cn, cadena, proyecta);

        // The older siblings of every course of the year.
        auto hermanos = [&] {
            if (students::ListaHermanosMayores(cn, anno, {}, {}).size() != static_cast<size_t>(kFamilias))
                throw std::runtime_error("the siblings list does not hold every family");
        };
        bench::comparaConSusSentencias(comparacion, "The siblings list of every course / its statements in bare ODBC",
                                       kObjetivoEstadisticas, cn, cadena, hermanos);
        return comparacion.exitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_estadisticas_admision: %s\n", e.what());
        return 2;
    }
}
