// The grade reports on a seeded campus (43 courses x 35 students x 12 subjects of "310", four years
// of averages), each case against its own statements replayed through bare ODBC calls, timed in
// interleaved rounds, aim at most 1.5:
//   the course overview of one course (the matrix)
//   "Todos" without rendering: every course's matrix built and saved into the scratch tables (the
//   replay saves the same matrices)
//   the four-year load of a final-year course
//   the band statement of a subject
// Also prints the statements an overview build sends for 35 students and for 5: the same number.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "reports/consolidado.h"
#include "reports/panorama_curso.h"
#include "reports/promedios_cuartos.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace kalmeo;
using namespace kalmeo::reports;

constexpr int kCursosPanorama = 43;
constexpr int kAlumnosPanorama = 35;
constexpr int kAsignaturasPanorama = 12;

QString sectorBanco(int a)
{
    return QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0'));
}

void siembraPanorama(platform::Connection& cn)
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
    for (int c = 0; c < kCursosPanorama; ++c)
        curso(1 + c % 4, QString(QChar('A' + c / 4)), kAlumnosPanorama);
    curso(4, QStringLiteral("Z"), 5);
}

std::vector<PeticionMatriz> cursosPanorama()
{
    std::vector<PeticionMatriz> cursos;
    for (int c = 0; c < kCursosPanorama; ++c)
        cursos.push_back({2026, QStringLiteral("310"), 1 + c % 4, QString(QChar('A' + c / 4)), QStringLiteral("p1"),
                          QStringLiteral("QRB001")});
    return cursos;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        test::TestDatabase db;
        siembraPanorama(db.connection());
        auto cn = db.openAnother();
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/panorama-bench-XXXXXX"));
        const QString scratch = carpeta.filePath(QStringLiteral("KalTemp.mdb"));
        const std::vector<PeticionMatriz> cursos = cursosPanorama();

        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;
        const auto uno = [&] { ConstruyeMatriz(cursos.front(), *cn); };
        // A 4º of 35 against the 4º of 5: the first grades also read the science grades, once.
        const int con35 = bench::sentenciasDe(bench::trazaDe([&] { ConstruyeMatriz(cursos[3], *cn); }, {cn.get()}));
        const int con5 = bench::sentenciasDe(bench::trazaDe(
            [&] { ConstruyeMatriz({2026, "310", 4, "Z", "p1", "QRB001"}, *cn); }, {cn.get()}));
        std::printf("Statements of a course overview: %d with 35 students, %d with 5\n", con35, con5);
        ok &= bench::withinAim("Statements an overview sends beyond those of a 5-student course", con35 - con5, 0);

        bench::Repeticion unoDesnudo(bench::trazaDe(uno, {cn.get()}), {}, {{cn.get(), cadena}});
        comparacion.atMost("Course overview of 35 students x 12 subjects / its statements in bare ODBC", 1.5,
                           {uno, [&] { unoDesnudo.ejecuta(); }});

        std::vector<MatrizPanorama> matrices;
        const auto todos = [&] {
            for (const PeticionMatriz& p : cursos)
                GuardaMatriz(ConstruyeMatriz(p, *cn), scratch);
        };
        for (const PeticionMatriz& p : cursos)
            matrices.push_back(ConstruyeMatriz(p, *cn));
        bench::Repeticion todosDesnudo(bench::trazaDe(todos, {cn.get()}), {}, {{cn.get(), cadena}});
        comparacion.atMost("\"Todos\" over 43 courses, without rendering / its statements in bare ODBC and the same saves",
                           1.5, {todos, [&] {
                                     todosDesnudo.ejecuta();
                                     for (const MatrizPanorama& m : matrices)
                                         GuardaMatriz(m, scratch);
                                 }});

        const auto cuartos = [&] { CargaPromediosCuartos({2026, "310", 4, "A"}, QStringLiteral("ANUAL"), *cn); };
        bench::Repeticion cuartosDesnudo(bench::trazaDe(cuartos, {cn.get()}), {}, {{cn.get(), cadena}});
        comparacion.atMost("Four-year load of a final-year course / its statements in bare ODBC", 1.5,
                           {cuartos, [&] { cuartosDesnudo.ejecuta(); }});

        const SentenciaBandas s = *ArmaSentenciaBandas(QStringLiteral("ANUAL"), 2026, "310", 1, sectorBanco(3), "3");
        const auto bandas = [&] { LeeFilasConsolidado(s, *cn); };
        bench::Repeticion bandasDesnudo(bench::trazaDe(bandas, {cn.get()}), {}, {{cn.get(), cadena}});
        comparacion.atMost("Band statement of a subject over 11 courses / the statement in bare ODBC", 1.5,
                           {bandas, [&] { bandasDesnudo.ejecuta(); }});
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_panorama: %s\n", e.what());
        return 2;
    }
}
