// The final records on a seeded year (4 and then 40 courses x 37 students x 13 subjects), each case
// against its own statements replayed through bare ODBC calls (the same reads, the same multi-row
// upserts per course in one transaction, every cell fetched as text), timed in interleaved rounds:
//   "Comple&to": every course of the year built               aim: at most 1.5
//   the Ministry files of the year                             aim: at most 1.5 (the replay writes
//                                                              the same bytes through the checked writer)
// The seeded tables are analysed before anything is measured, after "Comple&to" is timed once as the
// seeding left the server's statistics (as right after a bulk load or a new year), to show its plans
// do not depend on them. Also prints the statements a course's build sends, for 37 students and for
// 5: the same number; and the time of "Comple&to" per course at both sizes: at 40 courses at most
// 1.2 times that at 4 (12x the time for 10x the courses).

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "platform/file_writer.h"
#include "students/records/acta_curso.h"
#include "students/records/archivos_ministerio.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace kalmeo;
using namespace kalmeo::students;

constexpr int kTamanos[] = {4, 40};  // courses of the year
int kCursos = kTamanos[0];
constexpr int kAlumnos = 37;
constexpr int kAsignaturas = 13;

void insertaBloques(platform::Connection& cn, const QString& cabecera, const std::vector<platform::Params>& filas)
{
    if (!filas.empty())
        cn.insertRows(cabecera, filas);
}

void siembraAnno(platform::Connection& cn)
{
    for (const char* s : {
             "INSERT INTO establecimientos (rdb, nom_est, localidad_est, nom_dir, ape_pat_dir, ape_mat_dir) VALUES "
             "('24917-3', 'COLEGIO BANCO', 'SANTIAGO', 'ANA', 'ROJAS', 'PAZ')",
             "INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRB001', '')",
             "INSERT INTO codigos__geograficos (cod_geo, region, provincia, comuna) VALUES ('13101', 'RM', 'SANTIAGO', "
             "'SANTIAGO')",
             "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', '8', 1)",
             "INSERT INTO criterios (COD_CRIT, NIVELES_CRIT) VALUES ('001', '1101121314151617181')",
             "INSERT INTO decretos_crit (COD_CRIT, COD_DEC) VALUES ('001', '0511SI')",
             "INSERT INTO sit_prof (COD_SIT_PROF, DES_SIT_PROF) VALUES ('01', 'PROFESOR DE ESTADO')",
             "INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES ('13456789-9', 'JUAN', 'SOTO', "
             "'DIAZ')",
         })
        cn.execute(s);
    std::vector<platform::Params> sectores, subsectores, planes, situaciones;
    for (int a = 1; a <= kAsignaturas; ++a)
        sectores.push_back({QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), QStringLiteral("SECTOR %1").arg(a)});
    for (int g = 1; g <= 8; ++g) {
        planes.push_back({2026, QStringLiteral("110"), g, QStringLiteral("625"), QStringLiteral("2003"),
                          QStringLiteral("10"), QStringLiteral("2002")});
        for (int a = 1; a <= kAsignaturas; ++a) {
            subsectores.push_back({QStringLiteral("110"), g, QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), a,
                                   QStringLiteral("ASIGNATURA %1").arg(a), a});
            situaciones.push_back({2026, QStringLiteral("110"), g, a, QStringLiteral("13456789-9"), QStringLiteral("01")});
        }
    }
    insertaBloques(cn, "INSERT INTO sectores (cod_sec, nom_sec)", sectores);
    insertaBloques(cn, "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi)", subsectores);
    insertaBloques(cn, "INSERT INTO plan_estudio (agno, cod_ens, num_gra, decres_plan, agno_decres, plan_est, agno_plan)",
                   planes);
    insertaBloques(cn, "INSERT INTO sitprof_x_asi (agno, cod_ens, num_gra, cod_asi, rut_prof, COD_SIT_PROF)", situaciones);

    int alumno = 30000000;
    const auto curso = [&](int g, const QString& letra, int alumnos) {
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '110', ?, ?, "
                   "'13456789-9')",
                   {g, letra});
        std::vector<platform::Params> postulantes, matriculas, clases, asistencias, promedios, asignaciones;
        for (int a = 1; a <= kAsignaturas; ++a)
            asignaciones.push_back({QStringLiteral("13456789-9"), QStringLiteral("110"), g, letra, 2026,
                                    QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), a});
        for (int i = 0; i < alumnos; ++i, ++alumno) {
            const QString ci = QStringLiteral("%1-0").arg(alumno);
            postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("MATERNO"),
                                   QStringLiteral("NOMBRE"), QStringLiteral("F"), QStringLiteral("2015-03-03"),
                                   QStringLiteral("13101"), 0});
            matriculas.push_back({ci, 2026, QStringLiteral("110"), g, QStringLiteral("SI"), QStringLiteral("2025-12-01"),
                                  QStringLiteral("1111-11-11"), i % 9 == 0 ? QStringLiteral("R") : QStringLiteral("P")});
            clases.push_back({ci, 2026, QStringLiteral("110"), g, letra, QStringLiteral("2026-03-02"),
                              QStringLiteral("1111-11-11"), QStringLiteral("2026-03-02"), QStringLiteral("SI")});
            asistencias.push_back({ci, QStringLiteral("110"), g, 2026, 180, 150 + i % 30});
            for (int a = 1; a <= kAsignaturas; ++a)
                promedios.push_back({ci, 2026, QStringLiteral("110"), g, letra,
                                     QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), a,
                                     QStringLiteral("%1.%2").arg(3 + (i + a) % 5).arg((i * a) % 10)});
        }
        insertaBloques(cn, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, "
                           "cod_geo, ind_ext_alu)",
                       postulantes);
        insertaBloques(cn, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, "
                           "cod_sit)",
                       matriculas);
        insertaBloques(cn, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_alta, fec_cam, "
                           "fec_ing_curso, activo_alu)",
                       clases);
        insertaBloques(cn, "INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T)", asistencias);
        insertaBloques(cn, "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf)",
                       promedios);
        insertaBloques(cn, "INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi)",
                       asignaciones);
    };
    for (int c = 0; c < kCursos; ++c)
        curso(1 + c % 8, QString(QChar('A' + c / 8)), kAlumnos);
    curso(8, QStringLiteral("F"), 5);
}

std::vector<CursoActa> cursosDelBanco()
{
    std::vector<CursoActa> cursos;
    for (int c = 0; c < kCursos; ++c)
        cursos.push_back({QStringLiteral("110"), QString::number(1 + c % 8), QString(QChar('A' + c / 8)),
                          QStringLiteral("2026")});
    return cursos;
}

// The median of five runs, in seconds.
double mediana(const std::function<void()>& trabajo)
{
    std::vector<double> tiempos;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        trabajo();
        tiempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;
        double porCurso[2] = {};
        for (int t = 0; t < 2; ++t) {
            kCursos = kTamanos[t];
            std::printf("=== %d courses\n", kCursos);
            test::TestDatabase db;
            siembraAnno(db.connection());
            auto R = db.openAnother();
            auto W = db.openAnother();
            const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
            const AjustesActa ajustes = LeeAjustesActa(*R);
            const std::vector<CursoActa> cursos = cursosDelBanco();
            const auto completo = [&] {
                for (const CursoActa& c : cursos)
                    if (GeneraActaCurso({c, QStringLiteral("ENCARGADO"), QStringLiteral(" ")}, ajustes, *R, *W).fin !=
                        ResultadoActa::Fin::Construida)
                        throw std::runtime_error("a course was not built");
            };
            {
                QElapsedTimer sinAnalizar;
                sinAnalizar.start();
                completo();
                std::printf("Comple&to before the tables are analysed (once): %.3f s, %.2f ms a course\n",
                            static_cast<double>(sinAnalizar.nsecsElapsed()) / 1e9,
                            static_cast<double>(sinAnalizar.nsecsElapsed()) / 1e6 / kCursos);
            }
            db.connection().execute(
                "ANALYZE TABLE postulantes, matriculas, alu_x_cur, asistencia, promedios, asi_x_cur_prof, cursos, "
                "sectores, subsectores, plan_estudio, sitprof_x_asi, acta_nomina, acta_sit_pro, acta_ant_aca, "
                "acta_act_cur");

            const auto unCurso = [&](const CursoActa& c) {
                return bench::sentenciasDe(
                    bench::trazaDe([&] { GeneraActaCurso({c, "E", " "}, ajustes, *R, *W); }, {R.get(), W.get()}));
            };
            const int con37 = unCurso(cursos.front());
            const int con5 =
                unCurso({QStringLiteral("110"), QStringLiteral("8"), QStringLiteral("F"), QStringLiteral("2026")});
            std::printf("Statements of a course's build: %d with 37 students, %d with 5\n", con37, con5);
            ok &= bench::withinAim("Statements a course's build sends beyond those of a 5-student course",
                                   con37 - con5, 0);

            const auto eventos = bench::trazaDe(completo, {R.get(), W.get()});
            bench::Repeticion repeticion(eventos, {}, {{R.get(), cadena}, {W.get(), cadena}});
            comparacion.atMost("Comple&to, " + std::to_string(kCursos) +
                                   " courses x 37 students x 13 subjects / its statements in bare ODBC",
                               1.5, {completo, [&] { repeticion.ejecuta(); }});
            porCurso[t] = mediana(completo) / kCursos;
            std::printf("Comple&to: %.2f ms a course\n", porCurso[t] * 1e3);

            QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/actas-bench-XXXXXX"));
            const QStringList rutas = *RutasArchivosActas(carpeta.filePath(QStringLiteral("a24917-3.TXT")));
            auto E = db.openAnother();
            const auto exporta = [&] {
                for (const ArchivoActa& a : GeneraTxtActas(QStringLiteral("2026"), rutas, *E))
                    if (!a.error.isEmpty())
                        throw std::runtime_error(a.error.toStdString());
            };
            const auto lecturas = bench::trazaDe(exporta, {E.get()});
            std::vector<QByteArray> bytes;
            for (const QString& r : rutas) {
                QFile f(r);
                f.open(QIODevice::ReadOnly);
                bytes.push_back(f.readAll());
            }
            bench::Repeticion lecturasDesnudas(lecturas, {}, {{E.get(), cadena}});
            comparacion.atMost("Ministry files of the year / their reads in bare ODBC and the same bytes written", 1.5,
                               {exporta, [&] {
                                    lecturasDesnudas.ejecuta();
                                    for (size_t i = 0; i < bytes.size(); ++i)
                                        platform::writeFileAtomically(rutas[static_cast<int>(i)], bytes[i]);
                                }});
        }
        ok &= bench::withinTimeAim("Comple&to's time a course at 40 courses against 4 (x10)", porCurso[1] / porCurso[0],
                               1.2);
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_actas: %s\n", e.what());
        return 2;
    }
}
