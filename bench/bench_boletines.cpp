// The period report cards of a QRA001 course run (general, not annual) of 45 students: the
// statements the run sends, which must be a fixed number per course plus at most 3 per card
// (measured against the same run on a course of 5), and its time against drawing the same cards
// from rows already read: at most twice, the reading of the rows costing no more than drawing them.

#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletin_tol.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "platform/ui/printing/recording_surface.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <QApplication>

#include <cstdio>

namespace {

using namespace kalmeo;
using academic::PedidoBoletines;
using platform::Connection;
using platform::Params;
using platform::RecordingSurface;

constexpr int kAlumnos = 45;
constexpr int kPocos = 5;
constexpr int kPorTarjeta = 3;

// Course 1º A of 2026 at QRA001 with kAlumnos students, each with a grade and an average in six
// subjects and a workshop; course 2º A the same with kPocos students.
void llenaCampus(Connection& c)
{
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRA001', '')");
    c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES "
              "('12345-6', 'COLEGIO ARDESSA', 'LOS AROMOS 123', 'MAIPU')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'ENSEÑANZA BÁSICA', 1)");
    c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES "
              "('10-1', 'ANA MARÍA', 'ROJAS', 'PÉREZ')");
    for (int grado : {1, 2}) {
        const int alumnos = grado == 1 ? kAlumnos : kPocos;
        const Params g{grado};
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '110', ?, 'A', '10-1')", g);
        c.execute("INSERT INTO principal (nivel, codigo_ensenanza, nombre) VALUES (?, '110', 'LUCÍA TORO')", g);
        c.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) "
                  "SELECT '110', ?, seq, seq, CONCAT('ASIGNATURA ', seq), seq FROM seq_1_to_6",
                  g);
        c.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                  "SELECT '10-1', '110', ?, 'A', 2026, seq, seq FROM seq_1_to_6",
                  g);
        c.execute("INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES ('110', ?, 1, 5, 'AJEDREZ')",
                  g);
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                  "SELECT CONCAT(seq, '-K'), CONCAT('APELLIDO', seq), 'MATERNO', CONCAT('NOMBRE ', seq) "
                  "FROM seq_1_to_9999 WHERE seq BETWEEN ? AND ?",
                  {grado * 1000, grado * 1000 + alumnos - 1});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu) "
                  "SELECT CONCAT(seq, '-K'), 2026, '110', ?, 'A', '1111-11-11', 'SI' FROM seq_1_to_9999 "
                  "WHERE seq BETWEEN ? AND ?",
                  {grado, grado * 1000, grado * 1000 + alumnos - 1});
        c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) "
                  "SELECT CONCAT(a.seq, '-K'), '110', ?, 'A', s.seq, s.seq, 0, 1, 2026, '65  58  70' "
                  "FROM seq_1_to_9999 a, seq_1_to_6 s WHERE a.seq BETWEEN ? AND ?",
                  {grado, grado * 1000, grado * 1000 + alumnos - 1});
        c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1) "
                  "SELECT CONCAT(a.seq, '-K'), 2026, '110', ?, 'A', s.seq, s.seq, '6.4' "
                  "FROM seq_1_to_9999 a, seq_1_to_6 s WHERE a.seq BETWEEN ? AND ?",
                  {grado, grado * 1000, grado * 1000 + alumnos - 1});
        c.execute("INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) "
                  "SELECT CONCAT(seq, '-K'), '110', ?, 'A', 1, 5, 2026, 65, 0 FROM seq_1_to_9999 WHERE seq BETWEEN ? AND ?",
                  {grado, grado * 1000, grado * 1000 + alumnos - 1});
    }
}

PedidoBoletines pedido(const QString& grado)
{
    PedidoBoletines p;
    p.corrida = academic::Corrida::General;
    p.anno = "2026";
    p.periodo = "PRIMER SEMESTRE";
    p.codPeriodo = "0";
    p.impresora = academic::kVistaPrevia;
    p.fuente = "Arial";
    p.ensenanzaGeneral = "ENSEÑANZA BÁSICA";
    p.cursos = {{grado, "A"}};
    return p;
}

// Keeps nothing: the time is the run's, not a file's.
class Descarta : public academic::DestinoBoletines {
public:
    void trabajo(const RecordingSurface& paginas) override { paginasVistas += paginas.pageCount(); }
    int paginasVistas = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        test::TestDatabase db;
        llenaCampus(db.connection());
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        common::ConexionBD = db.shared();
        test::ScriptedDialogs dialogs;

        RecordingSurface superficie;
        Descarta destino;
        auto corrida = [&](const QString& grado) {
            const quint64 antes = platform::statementsExecuted();
            const auto r = academic::GeneraBoletines(pedido(grado), superficie, destino, db.connection());
            return std::pair<int, quint64>(r.tarjetas, platform::statementsExecuted() - antes);
        };
        const auto [tarjetas, sentencias] = corrida("1");
        const auto [tarjetasPocos, sentenciasPocos] = corrida("2");
        if (tarjetas != kAlumnos || tarjetasPocos != kPocos)
            throw std::runtime_error("the run did not print a card per student");
        const double porTarjeta = double(sentencias - sentenciasPocos) / double(kAlumnos - kPocos);
        const bool sentenciasOk = porTarjeta <= kPorTarjeta;
        std::printf("Curso de %d alumnos: %llu sentencias; de %d: %llu; %.2f por tarjeta más (meta: a lo más %d)%s\n",
                    kAlumnos, static_cast<unsigned long long>(sentencias), kPocos,
                    static_cast<unsigned long long>(sentenciasPocos), porTarjeta, kPorTarjeta,
                    sentenciasOk ? "" : "  <-- AIM MISSED");

        // The same cards drawn from the rows the run reads, read once beforehand.
        const academic::CursoBoletin curso{"110", "1", "A", "ENSEÑANZA BÁSICA", 2026, "2026", "0"};
        const QStringList ruts = academic::AlumnosDelCurso(curso, true, db.connection());
        const academic::CursoLeido leido =
                academic::LeeBoletinesCurso(curso, ruts, academic::PromedioCurso::SoloActivos, db.connection());
        const academic::EncabezadoBoletin encabezado{"PRIMER SEMESTRE", "2026", {}};
        RecordingSurface otra;
        auto dibuja = [&] {
            platform::DrawingSurface* anterior = platform::setPrinter(&otra);
            otra.clear();
            otra.setFontName("Arial");
            otra.setPaperSize(platform::PaperSize::Letter);
            otra.setOrientation(platform::Orientation::Portrait);
            for (const academic::AlumnoBoletin& alumno : leido.alumnos) {
                academic::Imprimeencabezadopant_tol(encabezado);
                academic::Imprimenotasalumnopant_tol(alumno, curso);
                academic::imprimepiepant_tol(leido.pie);
                otra.endDoc();
                destino.trabajo(otra);
                otra.clear();
            }
            platform::setPrinter(anterior);
        };
        comparison.atMost("course run of 45 cards / the same cards drawn from rows read", 2.0,
                          {[&] { corrida("1"); }, dibuja}, bench::Rounds{7, 0.3});
        common::ConexionBD.reset();
        return sentenciasOk ? comparison.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_boletines: %s\n", e.what());
        return 2;
    }
}
