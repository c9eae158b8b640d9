// The annual report cards of a 1,500-student campus in one General run, to the
// recording surface: at the QRC001 switch (a summative and a formative page a
// student, 3,000 pages) and in the general layout (its summative grades alone,
// as a campus outside QRC001 keeps them; 1,500 pages). Each against a baseline
// that sends the run's statements through bare ODBC (one statement per table
// and course, read to their last cell) and draws the same operations with a
// bare QPainter on a QPicture, in one run: the ratio at most 1.5, and the
// statements of a course the same for a course of 60 students as for one of 5.

#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "bench_repeticion.h"
#include "bench_support.h"
#include "bench_tarjetas.h"
#include "platform/database.h"
#include "platform/ui/printing/recording_surface.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr int kGrados = 4;
constexpr int kPorCurso = 60;  // 25 courses: 1,500 students
constexpr int kPocos = 5;      // 1º Z, to count a course's statements against
constexpr int kAsignaturas = 8;

// The courses of the run: first grade A to G, the others A to F.
std::vector<academic::CursoPedido> cursosDelCampus()
{
    std::vector<academic::CursoPedido> cursos;
    for (int g = 1; g <= kGrados; ++g)
        for (const char letra : QByteArray(g == 1 ? "ABCDEFG" : "ABCDEF"))
            cursos.push_back({QString::number(g), QString(QLatin1Char(letra))});
    return cursos;
}

// The campus: every course's students with eight subjects graded in both
// semesters by summative (tipo_eva 0) and formative (1) grades, their averages
// and finals, a workshop of each type, a semester of attendance and the year's
// situation.
void llenaCampusFinal(Connection& c)
{
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRC001', '')");
    c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, "
              "localidad_est, nom_dir, ape_pat_dir, ape_mat_dir) "
              "VALUES ('12345-6', 'COLEGIO CELDRA', 'LOS AROMOS 123', 'MAIPU', "
              "'MARTA', 'SOTO', 'LARA')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES "
              "('310', 'ENSEÑANZA MEDIA', 1)");
    c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, "
              "ape2_prof) VALUES ('10-1', 'ANA', 'ROJAS', 'PÉREZ')");
    c.execute("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva) "
              "VALUES (1, 'PRUEBAS', 60), (2, 'TAREAS', 40)");
    c.execute("INSERT INTO periodos (num_per, des_per) VALUES (0, 'PRIMER "
              "SEMESTRE'), (1, 'SEGUNDO SEMESTRE')");
    std::vector<academic::CursoPedido> cursos = cursosDelCampus();
    cursos.push_back({"1", "Z"});
    int siguiente = 100000;
    for (int g = 1; g <= kGrados; ++g) {
        c.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, "
                  "nom_asi, ord_asi) "
                  "SELECT '310', ?, seq, seq + 10, CONCAT('ASIGNATURA ', seq), seq "
                  "FROM seq_1_to_8",
                  {g});
        c.execute("INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, "
                  "nom_tall) VALUES "
                  "('310', ?, 1, 5, 'DEBATE'), ('310', ?, 2, 6, 'TEATRO')",
                  {g, g});
    }
    for (const academic::CursoPedido& curso : cursos) {
        const int n = curso.letra == QStringLiteral("Z") ? kPocos : kPorCurso;
        const int desde = siguiente, hasta = siguiente + n - 1;
        siguiente += n;
        const QVariantList enCurso{curso.grado.toInt(), curso.letra, desde, hasta};
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) "
                  "VALUES (2026, '310', ?, ?, '10-1')",
                  {curso.grado.toInt(), curso.letra});
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, "
                  "nom_alu) SELECT CONCAT(seq, '-K'), "
                  "CONCAT('APELLIDO', seq), 'MATERNO', CONCAT('NOMBRE ', seq) FROM "
                  "seq_100000_to_102000 "
                  "WHERE seq BETWEEN ? AND ?",
                  {desde, hasta});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, "
                  "fec_cam, activo_alu) "
                  "SELECT CONCAT(seq, '-K'), 2026, '310', ?, ?, '1111-11-11', 'SI' "
                  "FROM seq_100000_to_102000 "
                  "WHERE seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, "
                  "cod_sec, cod_asi, num_per, cod_eva, "
                  "agno, nota, tipo_eva) SELECT CONCAT(a.seq, '-K'), '310', ?, ?, "
                  "s.seq, s.seq + 10, p.seq, 1, 2026, "
                  "'65  58  70', t.seq FROM seq_100000_to_102000 a, seq_1_to_8 s, "
                  "seq_0_to_1 p, seq_0_to_1 t "
                  "WHERE a.seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, "
                  "letra_curso, cod_sec, cod_asi, p1, p2, nf, "
                  "tipo_eva) SELECT CONCAT(a.seq, '-K'), 2026, '310', ?, ?, s.seq, "
                  "s.seq + 10, 6.4, 5.9, 6.2, t.seq "
                  "FROM seq_100000_to_102000 a, seq_1_to_8 s, seq_0_to_1 t WHERE "
                  "a.seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, "
                  "tipo_tall, cod_tall, num_per, agno, "
                  "nota) SELECT CONCAT(a.seq, '-K'), '310', ?, ?, t.seq, t.seq + "
                  "4, p.seq, 2026, '6570' "
                  "FROM seq_100000_to_102000 a, seq_1_to_2 t, seq_1_to_2 p WHERE "
                  "a.seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, "
                  "tipo_tall, cod_tall, agno, p1, p2) "
                  "SELECT CONCAT(a.seq, '-K'), '310', ?, ?, t.seq, t.seq + 4, 2026, 65, "
                  "58 "
                  "FROM seq_100000_to_102000 a, seq_1_to_2 t WHERE a.seq BETWEEN ? AND ?",
                  enCurso);
        c.execute("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, "
                  "mes_asis, agno, asi_r, asi_t) "
                  "SELECT CONCAT(a.seq, '-K'), '310', ?, ?, m.abv_mes, 2026, 20, "
                  "19 FROM seq_100000_to_102000 a, "
                  "fnza_conversion_meses m WHERE a.seq BETWEEN ? AND ? AND "
                  "m.num_mes BETWEEN 3 AND 6",
                  enCurso);
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, cod_sit) SELECT "
                  "CONCAT(seq, '-K'), 2026, "
                  "'2025-12-01', 'P' FROM seq_100000_to_102000 WHERE seq BETWEEN ? AND ?",
                  {desde, hasta});
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        bench::CampusBoletines campus(&llenaCampusFinal);
        platform::Connection& cn = campus.db.connection();
        const std::vector<academic::CursoPedido> cursos = cursosDelCampus();
        platform::RecordingSurface superficie;
        bench::GuardaOperaciones destino;
        auto corrida = [&](const std::vector<academic::CursoPedido>& deCursos) {
            campus.dialogs.expectMessageExact("Proceso OK");
            academic::GeneraBoletines(bench::pedidoGeneral("ANUAL", academic::kCodigoAnual, deCursos), superficie,
                                      destino, cn);
        };
        bench::BareOdbc bare(test::mariadbConnectionString(campus.db.account(), campus.db.name()).toStdString());
        bool mismas = true;

        // One layout: a course's statements with many students and with few, the
        // whole run traced once for the baseline, then both timed.
        auto mide = [&](const char* nombre, int paginasAlumno) {
            const int muchos = bench::sentenciasDe(bench::trazaDe([&] { corrida({{"1", "A"}}); }, {&cn}));
            const int pocos = bench::sentenciasDe(bench::trazaDe([&] { corrida({{"1", "Z"}}); }, {&cn}));
            mismas = mismas && muchos == pocos;
            std::printf("%s: sentencias de un curso: %d con %d alumnos, %d con %d "
                        "(meta: las mismas)%s\n",
                        nombre, muchos, kPorCurso, pocos, kPocos, muchos == pocos ? "" : "  <-- AIM MISSED");
            const auto eventos = bench::trazaDe([&] { corrida(cursos); }, {&cn});
            const int alumnos = static_cast<int>(cursos.size()) * kPorCurso;
            std::printf("%s: %d alumnos, %d páginas, %d sentencias\n", nombre, alumnos, destino.paginasVistas,
                        bench::sentenciasDe(eventos));
            if (destino.paginasVistas != paginasAlumno * alumnos)
                throw std::runtime_error("the run did not print the pages of every student");
            const std::vector<platform::DrawOp> operaciones = destino.ops;
            comparison.atMost(std::string(nombre) + " / the same statements bare and pages on QPicture", 1.5,
                              {[&] { corrida(cursos); },
                               [&] {
                                   bench::repiteSentencias(bare, eventos);
                                   bench::dibujaBare(operaciones);
                               }},
                              bench::Rounds{3, 0.1});
        };
        mide("Corrida anual QRC001 de 1.500 alumnos (3.000 páginas)", 2);

        // The same campus in the general layout, with its summative grades alone.
        cn.execute("UPDATE cfg SET valor = 'QRX001' WHERE param = 'CODVQ'");
        cn.execute("DELETE FROM notas WHERE tipo_eva = 1");
        cn.execute("DELETE FROM promedios WHERE tipo_eva = 1");
        mide("Corrida anual general de 1.500 alumnos (1.500 páginas)", 1);

        campus.dialogs.verify();
        return mismas ? comparison.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_boletines_finales: %s\n", e.what());
        return 2;
    }
}
