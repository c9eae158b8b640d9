// Discipline on a seeded campus (1,500 students a year over five years, 40,000 annotations a year,
// 15,000 applicants, 300 precautionary measures), each case against its own statements replayed
// through bare ODBC calls, timed in interleaved rounds:
//   the annotation window's course list of a 40-student course with its counts (aim at most 1.5)
//   a keystroke of the measures' student search by name (aim at most 1.3)
// Also prints the statements the course list sends for 40 students and for 5: the same number.

#include "attendance/disciplina.h"
#include "attendance/justificaciones.h"
#include "bench_repeticion.h"
#include "bench_support.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <vector>

namespace {

using namespace kalmeo;

constexpr int kAnnosDisciplina = 5;
constexpr int kAlumnosAnnoDisciplina = 1500;
constexpr int kAnotacionesAnno = 40000;
constexpr int kPostulantesDisciplina = 15000;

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
    cn.execute("ANALYZE TABLE observaciones, alu_x_cur, matriculas, postulantes");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        test::TestDatabase db;
        siembraDisciplina(db.connection());
        auto cn = db.openAnother();
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;

        const attendance::CursoDisciplina curso40{2026, QStringLiteral("110"), 1, QStringLiteral("A")};
        const attendance::CursoDisciplina curso5{2026, QStringLiteral("110"), 8, QStringLiteral("Z")};
        const int con40 = bench::sentenciasDe(
            bench::trazaDe([&] { attendance::ListaCursoObservaciones(curso40, *cn); }, {cn.get()}));
        const int con5 = bench::sentenciasDe(
            bench::trazaDe([&] { attendance::ListaCursoObservaciones(curso5, *cn); }, {cn.get()}));
        std::printf("Statements of a course list with counts: %d with 40 students, %d with 5\n", con40, con5);
        ok &= bench::withinAim("Statements a course list sends beyond those of a 5-student course", con40 - con5, 0);

        const auto lista = [&] { attendance::ListaCursoObservaciones(curso40, *cn); };
        bench::Repeticion listaDesnuda(bench::trazaDe(lista, {cn.get()}), {}, {{cn.get(), cadena}});
        comparacion.atMost("Course list of 40 students with their counts (200,000 annotations) / its statements in "
                           "bare ODBC",
                           1.5, {lista, [&] { listaDesnuda.ejecuta(); }});

        const auto tecla = [&] { attendance::BuscaPorNombre(QStringLiteral("BRAVO CA"), *cn); };
        bench::Repeticion teclaDesnuda(bench::trazaDe(tecla, {cn.get()}), {}, {{cn.get(), cadena}});
        comparacion.atMost("A name keystroke of the measures' student search / its statement in bare ODBC", 1.3,
                           {tecla, [&] { teclaDesnuda.ejecuta(); }});
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_disciplina: %s\n", e.what());
        return 2;
    }
}
