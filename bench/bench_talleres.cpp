// The workshop windows' work against the same work done bare: the very statements they send (traced
// from the record-set layer, values bound) replayed through bare ODBC calls, in one run, ratio
// printed. Aim: at most 1.5 times.
//   a grade sheet of 45 students with six grades a period, built and saved (the same reads; one
//   prepared upsert per row in one transaction)
//   a tick grid of 45 students and 29 free-choice workshops, built and saved; its statements do not
//   grow with the students or the workshops, which a smaller course shows.

#include "academic/workshops/asignacion_talleres.h"
#include "academic/workshops/hoja_talleres.h"
#include "bench_repeticion.h"
#include "bench_support.h"
#include "support/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {

using namespace kalmeo;
using namespace kalmeo::academic;

constexpr int kAlumnos = 45;
constexpr int kTalleres = 29;
constexpr double kMeta = 1.5;
const QString kEnsenanza = QStringLiteral("ENSEÑANZA BÁSICA");

void llenaCursoTalleres(platform::Connection& c)
{
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max) VALUES ('110', 'ENSEÑANZA BÁSICA', 1, 8)");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT CONCAT(seq, '-', MOD(seq, 10)), "
                             "CONCAT('APELLIDO', seq), 'MATERNO', 'NOMBRE' FROM seq_1_to_%1")
                      .arg(kAlumnos + 10));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, orden_libro, cod_ens, num_gra, activo_alu, fec_mat) "
                             "SELECT CONCAT(seq, '-', MOD(seq, 10)), 2026, seq, seq, '110', 3, 'SI', '2026-03-01' FROM seq_1_to_%1")
                      .arg(kAlumnos + 10));
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) SELECT CONCAT(seq, '-', "
                             "MOD(seq, 10)), 2026, '110', 3, IF(seq <= 10, 'B', 'A'), 'SI' FROM seq_1_to_%1")
                      .arg(kAlumnos + 10));
    c.execute(QStringLiteral("INSERT INTO talleres (cod_tall, cod_ens, num_gra, tipo_tall, nom_tall) SELECT seq, '110', 3, "
                             "IF(seq = 0, 1, 2), CONCAT('TALLER ', seq) FROM seq_0_to_%1")
                      .arg(kTalleres));
    c.execute("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva) VALUES (1, 'PRUEBA', 100, 6)");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, cargo_usu, rut_usu) VALUES ('OFICINA', 'JEFA-#ADM#', '9-9')");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        test::TestDatabase campus;
        llenaCursoTalleres(campus.connection());
        const std::shared_ptr<platform::Connection> cn = campus.openAnother();
        const std::string cadena = test::mariadbConnectionString(campus.account(), campus.name()).toStdString();
        const data::CursoTaller curso{2026, "110", 3, "A"};
        const UsuarioTaller oficina = LeeUsuarioTaller("OFICINA", "#ADM#", curso, *cn);
        int vuelta = 0;

        const auto hoja = [&] {
            FallaHojaTaller falla;
            std::optional<HojaTaller> h = ConstruyeHojaTaller(oficina, curso, kTipoCurricular, {0, 1, "TALLER 0"}, *cn, falla);
            if (!h || int(h->filas.size()) != kAlumnos)
                throw std::runtime_error("the sheet did not open with its students");
            ++vuelta;
            for (FilaHojaTaller& f : h->filas)
                for (int per = 0; per < 2; ++per)
                    for (int k = 0; k < h->n; ++k)
                        f.notas[per][k] = QStringLiteral("%1.%2").arg(1 + (k + vuelta) % 7).arg(vuelta % 10);
            if (GuardaHojaTaller(oficina, kTipoCurricular, *h, *cn))
                throw std::runtime_error("the sheet was not saved");
        };
        const auto vaciaHoja = [&] { campus.connection().execute("DELETE FROM notas_talleres"),
                                     campus.connection().execute("DELETE FROM promedios_talleres"); };
        vaciaHoja();
        const std::vector<platform::TraceEvent> trazaHoja = bench::trazaDe(hoja, {cn.get()});
        std::printf("Hoja de %d alumnos, 6 notas por período: %d sentencias\n", kAlumnos, bench::sentenciasDe(trazaHoja));
        bench::Repeticion repiteHoja(trazaHoja, {}, {{cn.get(), cadena}});
        comparison.atMost("hoja de notas de taller construida y guardada / sus sentencias en ODBC desnudo", kMeta,
                          {hoja, [&] { repiteHoja.ejecuta(); }, vaciaHoja});

        const auto grilla = [&](const data::CursoTaller& c) {
            GrillaAsignacion g = ConstruyeAsignacion(PoliticaAsignacion::Talleres, c, kEnsenanza, *cn);
            for (size_t i = 0; i < g.alumnos.size(); ++i)
                for (size_t j = 0; j < 2 && j < g.columnas.size(); ++j)
                    AlternaMarca(g, int(i), int((i + j) % g.columnas.size()));
            if (!GuardaAsignacion(g, *cn).hecho)
                throw std::runtime_error("the ticks were not saved");
        };
        const auto vaciaMarcas = [&] { campus.connection().execute("DELETE FROM alumnos_talleres"); };
        // A first save asks the session's packet size once; the traces are of saves after it.
        vaciaMarcas();
        grilla(curso);
        vaciaMarcas();
        const std::vector<platform::TraceEvent> trazaGrilla = bench::trazaDe([&] { grilla(curso); }, {cn.get()});
        vaciaMarcas();
        const int chica = bench::sentenciasDe(bench::trazaDe([&] { grilla({2026, "110", 3, "B"}); }, {cn.get()}));
        const int grande = bench::sentenciasDe(trazaGrilla);
        std::printf("Grilla de %d alumnos y %d talleres: %d sentencias; de 10 alumnos: %d\n", kAlumnos, kTalleres, grande, chica);
        bench::Repeticion repiteGrilla(trazaGrilla, {}, {{cn.get(), cadena}});
        comparison.atMost("grilla de talleres construida y guardada / sus sentencias en ODBC desnudo", kMeta,
                          {[&] { grilla(curso); }, [&] { repiteGrilla.ejecuta(); }, vaciaMarcas});
        const bool constantes = bench::withinAim("sentencias de la grilla de 45 alumnos menos las de 10", grande - chica, 0);
        return comparison.exitCode() != 0 || !constantes ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_talleres: %s\n", e.what());
        return 2;
    }
}
