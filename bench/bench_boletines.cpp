// The period report cards of a QRA001 course run (general, not annual), on a course of 5 and of 50
// students, against the least work: the course's rows read in set-based SELECTs through bare ODBC (the
// school's block, the students, their grades, their subject averages and their workshop averages, one
// statement each) and the same cards drawn. The floor leaves out turning the bare rows into the cards'
// values (it draws from the rows the program read once beforehand) and the heading's reads of the campus,
// the teaching and the course (its head teacher, coordinator, roll, subjects, exemptions, guardians,
// workshops), a fixed number a run. Prints ours / floor at both sizes (aim: at most 2 on a course of 5,
// 1.55 on one of 50, about 1.3 times their figures: on a course of 5 the nine fixed reads the floor leaves
// out, the campus, teaching and trimester settings, the roll, the footer's row, guardians, exemptions, the
// subject list and the course's averages, weigh nearly as much as the cards), the run's statements at both
// sizes, held exactly to a fixed number a course and none a card, and how its time grows for 10x the
// students (aim 6.8x); the seeded tables are analysed before anything is measured, after one run as the
// seeding left them.

#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletin_tol.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "platform/ui/printing/recording_surface.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QApplication>

#include <cstdio>

namespace {

using namespace kalmeo;
using academic::PedidoBoletines;
using platform::Connection;
using platform::Params;
using platform::RecordingSurface;

constexpr int kAlumnos = 50;
constexpr int kPocos = 5;
// What a run sends: a fixed number a course (the campus, teaching and trimester year, the roll, the
// cards' rows a table at a time, the school's block once) and none a card.
constexpr int kFijasPorCurso = 14;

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

int benchmarkMain(int argc, char** argv)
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
        std::printf("Curso de %d alumnos: %llu sentencias; de %d: %llu; %.2f por tarjeta más\n", kAlumnos,
                    static_cast<unsigned long long>(sentencias), kPocos, static_cast<unsigned long long>(sentenciasPocos),
                    porTarjeta);
        bool sentenciasOk = true;
        for (const quint64 n : {sentencias, sentenciasPocos})
            sentenciasOk &= bench::withinAim("course run, statements fewer than its " + std::to_string(kFijasPorCurso) +
                                                     " (the aim is exact)",
                                             double(kFijasPorCurso) - double(n), 0);

        bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
        RecordingSurface otra;
        struct Tamano {
            QString grado;
            int alumnos;
            academic::CursoLeido leido;
        };
        std::vector<Tamano> tamanos;
        for (const auto& [grado, alumnos] : {std::pair<QString, int>{"2", kPocos}, {"1", kAlumnos}}) {
            const academic::CursoBoletin curso{"110", grado, "A", "ENSEÑANZA BÁSICA", 2026, "2026", "0"};
            const QStringList ruts = academic::AlumnosDelCurso(curso, true, db.connection());
            tamanos.push_back({grado, alumnos,
                               academic::LeeBoletinesCurso(curso, ruts, academic::PromedioCurso::SoloActivos, db.connection())});
        }
        const academic::EncabezadoBoletin encabezado{"PRIMER SEMESTRE", "2026", {},
                                                     common::LeeDatosEstablecimiento(db.connection())};
        // The course's rows in one SELECT a table, then its cards drawn.
        const auto desnuda = [&](const Tamano& t) {
            const std::string g = t.grado.toStdString();
            const auto curso = [&](const std::string& t) {
                return " " + t + "cod_ens = '110' AND " + t + "num_gra = " + g + " AND " + t + "agno = 2026";
            };
            bench::bareRows(bare.dbc(), "SELECT nom_est, dir_est, localidad_est FROM establecimientos WHERE rdb <> '' LIMIT 1");
            bench::bareRows(bare.dbc(), "SELECT a.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM alu_x_cur a JOIN postulantes p "
                                        "ON p.ci_alu = a.ci_alu WHERE a.activo_alu = 'SI' AND a.let_cur = 'A' AND" +
                                                curso("a.") + " ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu");
            bench::bareRows(bare.dbc(), "SELECT n.ci_alu, n.cod_sec, n.cod_asi, n.nota, s.nom_asi FROM notas n JOIN subsectores s "
                                        "ON s.cod_ens = n.cod_ens AND s.num_gra = n.num_gra AND s.cod_sec = n.cod_sec AND "
                                        "s.cod_asi = n.cod_asi WHERE n.letra_curso = 'A' AND n.num_per = 0 AND" +
                                                curso("n.") + " ORDER BY n.ci_alu, s.ord_asi");
            bench::bareRows(bare.dbc(), "SELECT ci_alu, cod_sec, cod_asi, p1 FROM promedios WHERE letra_curso = 'A' AND" + curso(""));
            bench::bareRows(bare.dbc(), "SELECT ci_alu, cod_tall, p1, p2 FROM promedios_talleres WHERE let_cur = 'A' AND" + curso(""));
            const academic::CursoBoletin c{"110", t.grado, "A", "ENSEÑANZA BÁSICA", 2026, "2026", "0"};
            platform::DrawingSurface* anterior = platform::setPrinter(&otra);
            otra.clear();
            otra.setFontName("Arial");
            otra.setPaperSize(platform::PaperSize::Letter);
            otra.setOrientation(platform::Orientation::Portrait);
            for (const academic::AlumnoBoletin& alumno : t.leido.alumnos) {
                academic::Imprimeencabezadopant_tol(encabezado);
                academic::Imprimenotasalumnopant_tol(alumno, c);
                academic::imprimepiepant_tol(t.leido.pie);
                otra.endDoc();
                destino.trabajo(otra);
                otra.clear();
            }
            platform::setPrinter(anterior);
        };
        bench::onceWithoutAnalyze("course run of 50 cards", [&] { corrida("1"); }, [&] { desnuda(tamanos[1]); });
        db.connection().execute("ANALYZE TABLE alu_x_cur, postulantes, notas, promedios, promedios_talleres, subsectores, cursos, "
                                "talleres, asi_x_cur_prof");
        bench::AtSize figuras[2];
        for (size_t i = 0; i < tamanos.size(); ++i) {
            const Tamano& t = tamanos[i];
            figuras[i].statementsPerUnit = double(int(corrida(t.grado).second) - kFijasPorCurso) / t.alumnos;
            figuras[i].seconds = bench::medianSeconds([&] { corrida(t.grado); });
            comparison.atMost("course run of " + std::to_string(t.alumnos) + " cards / its rows read bare and the cards drawn",
                              i == 0 ? 2.0 : 1.55, {[&] { corrida(t.grado); }, [&] { desnuda(t); }},
                              bench::Rounds{7, 0.3});
        }
        // Statements per card: a course's fixed ones spread over its cards, and one a card.
        const std::string nombres[2] = {"5 alumnos", "50 alumnos"};
        sentenciasOk &= bench::holdsAtBothSizes("course run, besides its " + std::to_string(kFijasPorCurso) + " a course",
                                                "card", nombres, figuras, 0, 6.8);
        common::ConexionBD.reset();
        return sentenciasOk ? comparison.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_boletines: %s\n", e.what());
        return 2;
    }
}
