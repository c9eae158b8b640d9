// A General run of the period report cards of a 1,512-student campus at the QRC001 switch: 24
// courses of secondary education, two pages a student (3,024 pages), to the recording surface.
// Against a baseline that sends the run's statements through bare ODBC (one statement per table and
// course, read to their last cell) and draws the same operations with a bare QPainter on a
// QPicture, in one run: the ratio at most 1.5, and the statements of a course the same for a
// course of 63 students as for one of 5.

#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "bench_support.h"
#include "bench_tarjetas.h"
#include "platform/database.h"
#include "platform/database_trace.h"
#include "platform/ui/printing/recording_surface.h"

#include <QApplication>

#include <cstdio>

namespace {

using namespace kalmeo;
using platform::Connection;
using platform::DrawOp;
using platform::RecordingSurface;

constexpr int kGrados = 4;
constexpr int kLetras = 6;
constexpr int kPorCurso = 63;  // 24 courses: 1,512 students
constexpr int kPocos = 5;      // 1º G, to count a course's statements against

void llenaCampusTaller(Connection& c)
{
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRC001', '')");
    c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est, nom_dir, ape_pat_dir, ape_mat_dir) "
              "VALUES ('12345-6', 'COLEGIO CELDRA', 'LOS AROMOS 123', 'MAIPU', 'MARTA', 'SOTO', 'LARA')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('310', 'ENSEÑANZA MEDIA', 1)");
    c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES ('10-1', 'ANA', 'ROJAS', 'PÉREZ')");
    const char* letras = "ABCDEFG";
    int siguiente = 100000;
    for (int g = 1; g <= kGrados; ++g) {
        c.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) "
                  "SELECT '310', ?, seq, seq + 10, CONCAT('ASIGNATURA ', seq), seq FROM seq_1_to_8",
                  {g});
        c.execute("INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES ('310', ?, 1, 5, 'DEBATE')",
                  {g});
        for (int l = 0; l < kLetras + (g == 1 ? 1 : 0); ++l) {
            const QString letra(QLatin1Char(letras[l]));
            const int n = l < kLetras ? kPorCurso : kPocos;
            const int desde = siguiente, hasta = siguiente + n - 1;
            siguiente += n;
            c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '310', ?, ?, '10-1')",
                      {g, letra});
            c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT CONCAT(seq, '-K'), "
                      "CONCAT('APELLIDO', seq), 'MATERNO', CONCAT('NOMBRE ', seq) FROM seq_100000_to_102000 "
                      "WHERE seq BETWEEN ? AND ?",
                      {desde, hasta});
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu) "
                      "SELECT CONCAT(seq, '-K'), 2026, '310', ?, ?, '1111-11-11', 'SI' FROM seq_100000_to_102000 "
                      "WHERE seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, "
                      "agno, nota, tipo_eva) SELECT CONCAT(a.seq, '-K'), '310', ?, ?, s.seq, s.seq + 10, 0, 1, 2026, "
                      "CONCAT('65  58  70', REPEAT(' ', 14), '6055'), t.seq FROM seq_100000_to_102000 a, seq_1_to_8 s, "
                      "seq_0_to_1 t WHERE a.seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, tipo_eva) "
                      "SELECT CONCAT(a.seq, '-K'), 2026, '310', ?, ?, s.seq, s.seq + 10, '6.4', t.seq "
                      "FROM seq_100000_to_102000 a, seq_1_to_8 s, seq_0_to_1 t WHERE a.seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, "
                      "nota) SELECT CONCAT(seq, '-K'), '310', ?, ?, 1, 5, 1, 2026, '6570' FROM seq_100000_to_102000 "
                      "WHERE seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) "
                      "SELECT CONCAT(seq, '-K'), '310', ?, ?, 1, 5, 2026, 65, 0 FROM seq_100000_to_102000 "
                      "WHERE seq BETWEEN ? AND ?",
                      {g, letra, desde, hasta});
            c.execute("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, mes_asis, agno, asi_r, asi_t) "
                      "SELECT CONCAT(a.seq, '-K'), '310', ?, ?, m.abv_mes, 2026, 20, 19 FROM seq_100000_to_102000 a, "
                      "fnza_conversion_meses m WHERE a.seq BETWEEN ? AND ? AND m.num_mes BETWEEN 3 AND 6",
                      {g, letra, desde, hasta});
        }
    }
}

academic::PedidoBoletines pedidoTaller(std::vector<academic::CursoPedido> cursos)
{
    return bench::pedidoGeneral("PRIMER SEMESTRE", "0", std::move(cursos));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        bench::CampusBoletines campus(&llenaCampusTaller);
        test::TestDatabase& db = campus.db;
        test::ScriptedDialogs& dialogs = campus.dialogs;

        std::vector<academic::CursoPedido> cursos;
        for (int g = 1; g <= kGrados; ++g)
            for (int l = 0; l < kLetras; ++l)
                cursos.push_back({QString::number(g), QString(QLatin1Char("ABCDEF"[l]))});
        RecordingSurface superficie;
        bench::GuardaOperaciones destino;

        // The statements of one course, with many students and with few.
        auto sentenciasDe = [&](const QString& letra) {
            dialogs.expectMessageExact("Proceso OK");
            const quint64 antes = platform::statementsExecuted();
            academic::GeneraBoletines(pedidoTaller({{"1", letra}}), superficie, destino, db.connection());
            return platform::statementsExecuted() - antes;
        };
        const quint64 muchos = sentenciasDe("A");
        const quint64 pocos = sentenciasDe("G");
        std::printf("Sentencias de un curso: %llu con %d alumnos, %llu con %d (meta: las mismas)%s\n",
                    static_cast<unsigned long long>(muchos), kPorCurso, static_cast<unsigned long long>(pocos), kPocos,
                    muchos == pocos ? "" : "  <-- AIM MISSED");

        // The whole run once, traced, so the baseline sends its statements and draws its pages.
        std::vector<std::pair<QByteArray, QVariantList>> sentencias;
        platform::setTraceObserver([&](const platform::TraceEvent& e) {
            if (e.kind == platform::TraceEvent::Kind::Statement)
                sentencias.emplace_back(e.sql.toUtf8(), e.params);
        });
        dialogs.expectMessageExact("Proceso OK");
        const auto r = academic::GeneraBoletines(pedidoTaller(cursos), superficie, destino, db.connection());
        platform::setTraceObserver({});
        std::printf("Corrida General: %d tarjetas, %d páginas, %zu sentencias\n", r.tarjetas, destino.paginasVistas,
                    sentencias.size());
        if (destino.paginasVistas != 2 * kGrados * kLetras * kPorCurso)
            throw std::runtime_error("the run did not print two pages per student");
        const std::vector<DrawOp> operaciones = destino.ops;

        bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");
        comparison.atMost(
                "General run of 1,512 QRC001 cards (3,024 pages) / the same statements bare and pages on QPicture", 1.5,
                {[&] {
                     dialogs.expectMessageExact("Proceso OK");
                     academic::GeneraBoletines(pedidoTaller(cursos), superficie, destino, db.connection());
                 },
                 [&] {
                     for (const auto& [sql, valores] : sentencias)
                         bench::executeBound(stmt, sql, valores);
                     bench::dibujaBare(operaciones);
                 }},
                bench::Rounds{3, 0.1});
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        dialogs.verify();
        return muchos == pocos ? comparison.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_boletines_taller: %s\n", e.what());
        return 2;
    }
}
