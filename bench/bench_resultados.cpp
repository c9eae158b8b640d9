// Application results, withdrawals and the curriculum, timed against bare ODBC on a seeded campus
// (1,500 students, 30,000 applicants, 150,000 fee details): each piece of work is traced once from
// the record-set layer and its statements, values bound, replayed through bare ODBC calls in the same
// rounds. Prints each ratio and the statements the work sends:
//  - a name keystroke in the results search and in the withdrawal search: at most 1.3 times (a
//    short prefix that lists a thousand applicants: at most 2.5 times, as a grid fill);
//  - the mass grid filled with 800 applications and 100 rows stored: at most 1.5 times;
//  - a withdrawal with its fee cut against the same statements in one transaction: at most 1.5
//    times; on 30,000 and on 150,000 fee details the larger at most 1.2 times the smaller;
//  - a level's subject list: at most 1.5 times, and nothing written when the level is in order.
// Writes run inside a transaction rolled back at the end, ours and the replay alike, so every round
// does the same work. Exits 1 when an aim is missed.

#include "academic/courses/curriculo.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/dinero.h"
#include "common/login_state.h"
#include "finance/ledger/mensualidades.h"
#include "platform/database_trace.h"
#include "students/admissions/resultados.h"
#include "students/admissions/resultados_masivos.h"
#include "students/enrolment/retiro_alumno.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using kalmeo::platform::Connection;
using kalmeo::platform::TraceEvent;
using kalmeo::test::TestDatabase;

constexpr int kAlumnos = 1500;
constexpr int kPostulantes = 30000;

// Seeds a campus: students of 2026 in eight courses, applicants for 2027 (800 of them in one level
// and shift), a level of four subjects in order, and old fee details up to `detalles`.
void siembraCampus(Connection& c, int detalles)
{
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max) VALUES ('110', 'ENSEÑANZA BÁSICA', '8')");
    c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'MAÑANA'), ('2', 'TARDE')");
    for (int g = 1; g <= 8; ++g) {
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2026, '110', ?, 'A', '1')", {g});
        c.execute("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac) "
                  "VALUES ('110', ?, '1', 2026, 500, 190, 310)",
                  {g});
    }
    const auto lotes = [&c](const QString& cabecera, int total, const std::function<QString(int)>& fila) {
        for (int inicio = 0; inicio < total; inicio += 1000) {
            QStringList filas;
            for (int i = inicio; i < std::min(total, inicio + 1000); ++i)
                filas << fila(i);
            c.execute(cabecera + filas.join(QLatin1Char(',')));
        }
    };
    lotes("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, matriculado_alu) VALUES ",
          kAlumnos, [](int i) {
              return QStringLiteral("('3%1-5', 'APELLIDO%2', 'MATERNO', 'NOMBRE', '110', %3, 1)")
                  .arg(i, 7, 10, QLatin1Char('0'))
                  .arg(i % 500, 3, 10, QLatin1Char('0'))
                  .arg(1 + i % 8);
          });
    lotes("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro) "
          "VALUES ",
          kAlumnos, [](int i) {
              return QStringLiteral("('3%1-5', 2026, '%2', '110', %3, 'SI', '1', '2026-01-10', '1111-11-11')")
                  .arg(i, 7, 10, QLatin1Char('0'))
                  .arg(i)
                  .arg(1 + i % 8);
          });
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) "
              "SELECT ci_alu, 2026, cod_ens, num_gra, 'A', fec_mat, '1111-11-11', '2026-03-02', 'SI' FROM matriculas");
    lotes("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, matriculado_alu) VALUES ",
          kPostulantes, [](int i) {
              return QStringLiteral("('5%1-5', 'POSTULANTE%2', 'MATERNO', 'NOMBRE', '110', %3, 0)")
                  .arg(i, 7, 10, QLatin1Char('0'))
                  .arg(i % 3000, 4, 10, QLatin1Char('0'))
                  .arg(1 + i % 8);
          });
    // Level 3 in the morning: the first 800 of its applicants.
    lotes("INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu, fec_pos, vii_hor_eval, viii_res_eval, "
          "viii_sit_fin_alu) VALUES ",
          kPostulantes, [](int i) {
              const bool manana = i % 8 == 2 && i / 8 < 800;
              return QStringLiteral("('5%1-5', '%2', 2027, '2026-09-01', '2026-10-05 09:00:00', 45, 'A')")
                  .arg(i, 7, 10, QLatin1Char('0'))
                  .arg(manana ? 1 : 2);
          });
    c.execute("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('0010', 'LENGUAJE'), ('0020', 'MATEMATICA')");
    c.execute("INSERT INTO subsectores (cod_sec, cod_asi, cod_ens, nom_asi, num_gra, ord_asi, pn, asi_elec) VALUES "
              "('0010', 1, '110', 'LENGUAJE', 5, 1, 0, 'N'), ('0020', 2, '110', 'MATEMATICA', 5, 2, 0, 'N'), "
              "('0020', 3, '110', 'GEOMETRIA', 5, 3, 0, 'N'), ('0010', 4, '110', 'LECTURA', 5, 4, 0, 'N')");
    // The measured student's plan of 2026 through the ledger; the rest, old years paid in full.
    const QString medido = QStringLiteral("30000000-5");
    c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, 'G-1', 2026)", {medido});
    for (int mes = 3; mes <= 12; ++mes) {
        const auto folio = kalmeo::finance::crear_folio_dtll(medido, QStringLiteral("G-1"),
                                                             QStringLiteral("CT%1").arg(mes, 2, 10, QLatin1Char('0')),
                                                             QStringLiteral("QRB001"), mes, 2026, c);
        kalmeo::finance::MontosDetalle m;
        m.total = kalmeo::common::Pesos(100000);
        m.netoDecimal = kalmeo::common::UF::DesdeDiezmilesimas(100000LL * kalmeo::common::UF::kEscala);
        kalmeo::finance::fijar_montos_detalle(c, folio, m);
    }
    for (int hechos = 10, anno = 2025; hechos < detalles; --anno) {
        const int mesesAnno = std::min(11, (detalles - hechos + kAlumnos - 1) / kAlumnos);
        for (int mes = 2; mes < 2 + mesesAnno && hechos < detalles; ++mes) {
            c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc, "
                                     "monto_total, monto_tot_cuota, monto_abono, estado_dtll) SELECT ci_alu, 'QRB001', "
                                     "'esco', %1, %2, '%2-%1-10', 150000, 150000, 150000, 'clda' FROM matriculas "
                                     "LIMIT %3")
                          .arg(mes)
                          .arg(anno)
                          .arg(std::min(kAlumnos, detalles - hechos)));
            hechos += std::min(kAlumnos, detalles - hechos);
        }
    }
}

// The statements a piece of work sends on its connection, with what its transactions did.
std::vector<TraceEvent> traza(Connection& c, const std::function<void()>& trabajo)
{
    std::vector<TraceEvent> eventos;
    kalmeo::platform::setTraceObserver([&](const TraceEvent& e) {
        if (e.connection == &c && e.kind != TraceEvent::Kind::Open && e.kind != TraceEvent::Kind::Close)
            eventos.push_back(e);
    });
    trabajo();
    kalmeo::platform::setTraceObserver({});
    return eventos;
}

// The same statements through bare ODBC calls, transactions and all.
void repite(kalmeo::bench::BareOdbc& bare, const std::vector<TraceEvent>& eventos)
{
    SQLHSTMT stmt;
    kalmeo::bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");
    for (const TraceEvent& e : eventos) {
        switch (e.kind) {
        case TraceEvent::Kind::Begin:
            SQLSetConnectAttr(bare.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
            break;
        case TraceEvent::Kind::Commit:
        case TraceEvent::Kind::Rollback:
            SQLEndTran(SQL_HANDLE_DBC, bare.dbc(), e.kind == TraceEvent::Kind::Commit ? SQL_COMMIT : SQL_ROLLBACK);
            SQLSetConnectAttr(bare.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
            break;
        case TraceEvent::Kind::Statement:
            kalmeo::bench::executeBound(stmt, e.sql.toUtf8(), e.params);
            break;
        default:
            break;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
}

int sentencias(const std::vector<TraceEvent>& eventos)
{
    int n = 0;
    for (const TraceEvent& e : eventos)
        n += e.kind == TraceEvent::Kind::Statement;
    return n;
}

struct Campus {
    std::unique_ptr<TestDatabase> db;
    std::shared_ptr<Connection> programa;
    std::unique_ptr<kalmeo::bench::BareOdbc> bare;
};

Campus campus(int detalles)
{
    Campus k;
    k.db = std::make_unique<TestDatabase>();
    siembraCampus(k.db->connection(), detalles);
    k.programa = k.db->openAnother();
    const auto& a = k.db->account();
    k.bare = std::make_unique<kalmeo::bench::BareOdbc>(
        kalmeo::common::mariadbConnectionString(a.server, k.db->name(), a.user, a.password).toStdString());
    return k;
}

// Compares `trabajo` with its replay and prints its statements.
double compara(kalmeo::bench::Comparison& comparacion, const std::string& nombre, double meta, Campus& k,
               const std::function<void()>& trabajo)
{
    const std::vector<TraceEvent> eventos = traza(*k.programa, trabajo);
    std::printf("%s: %d sentencias\n", nombre.c_str(), sentencias(eventos));
    return comparacion.atMost(nombre, meta, {trabajo, [&] { repite(*k.bare, eventos); }});
}

// A withdrawal of the measured student, rolled back.
std::function<void()> retiroDeshecho(Campus& k)
{
    using namespace kalmeo::students;
    return [&k] {
        Connection& c = *k.programa;
        const std::vector<AlumnoRetiro> filas = BuscaAlumnosDelColegio(QStringLiteral("APELLIDO000"), 2026, c);
        kalmeo::platform::Transaction tx(c);
        for (const AlumnoRetiro& a : filas)
            if (a.ciAlu == QLatin1String("30000000-5"))
                if (RetiraAlumno({a, 2026, QDate(2026, 5, 10), QStringLiteral("CAMBIO"), QStringLiteral("OTRO")}, c).fin !=
                    ResultadoRetiro::Fin::Hecho)
                    throw std::runtime_error("the withdrawal failed");
        tx.rollback();
    };
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace kalmeo::students;
    kalmeo::common::LoginState& s = kalmeo::common::loginState();
    s.AnnoActual = QStringLiteral("2026");
    s.UsuarioActual = s.UsuarioRegOpe = QStringLiteral("BENCH");
    kalmeo::bench::Comparison comparacion(argc > 1 ? argv[1] : "");

    Campus grande = campus(150000);
    Connection& c = *grande.programa;
    // A surname typed far enough to list a hundred applicants; a short prefix lists a thousand, where
    // reading the rows into the record set costs what a grid fill does.
    compara(comparacion, "búsqueda de resultados, una tecla", 1.3, grande,
            [&c] { BuscaPostulantesResultado(QStringLiteral("POSTULANTE123"), c); });
    compara(comparacion, "búsqueda de resultados, prefijo corto (1.000 postulantes)", 2.5, grande,
            [&c] { BuscaPostulantesResultado(QStringLiteral("POSTULANTE12"), c); });
    compara(comparacion, "búsqueda de retiros, una tecla", 1.3, grande,
            [&c] { BuscaAlumnosDelColegio(QStringLiteral("APELLIDO01"), 2026, c); });
    compara(comparacion, "grilla masiva: 800 postulaciones y 100 grabaciones", 1.5, grande, [&c] {
        CriteriosMasivo cr{2027, QStringLiteral("110"), {QStringLiteral("3")}, QStringLiteral("1"), FiltroSituacion::Aceptados};
        kalmeo::platform::Transaction tx(c);
        const std::vector<FilaMasivo> filas = Llenagrillapos(cr, c);
        if (filas.size() != 800)
            throw std::runtime_error("the grid should hold 800 applications");
        for (size_t i = 0; i < 100; ++i)
            Grabasituacion(filas[i * 8], NotaDeCelda(QStringLiteral("5,5")), QStringLiteral("A"), c);
        tx.rollback();
    });
    const double retiroGrande = compara(comparacion, "retiro con su corte del plan (150.000 detalles)", 1.5, grande,
                                        retiroDeshecho(grande));
    compara(comparacion, "asignaturas de un nivel (en orden)", 1.5, grande, [&c] {
        kalmeo::academic::LlenaSubsectores({QStringLiteral("110"), 5}, c);
    });
    const std::vector<TraceEvent> lista = traza(c, [&c] { kalmeo::academic::LlenaSubsectores({QStringLiteral("110"), 5}, c); });
    bool escribe = false;
    for (const TraceEvent& e : lista)
        escribe = escribe || e.sql.trimmed().startsWith(QStringLiteral("UPDATE"), Qt::CaseInsensitive);
    const bool sinEscrituras = kalmeo::bench::withinAim("escrituras al listar un nivel en orden", escribe ? 1 : 0, 0);

    // The same withdrawal on a fifth of the fee details: the time grows with the student, not the book.
    Campus chico = campus(30000);
    kalmeo::bench::Rounds rondas;
    double tiempoGrande = 0, tiempoChico = 0;
    const auto mide = [&rondas](const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 5 * rondas.rounds; ++i)
            f();
        return double(t.nsecsElapsed());
    };
    const auto retiroChico = retiroDeshecho(chico);
    const auto retiroGrandeF = retiroDeshecho(grande);
    for (int i = 0; i < 3; ++i) {
        tiempoChico += mide(retiroChico);
        tiempoGrande += mide(retiroGrandeF);
    }
    const bool escala = kalmeo::bench::withinTimeAim("retiro en 150.000 detalles / en 30.000 (veces)",
                                                 tiempoGrande / tiempoChico, 1.2);
    std::printf("retiro contra ODBC directo: %.2f\n", retiroGrande);
    return comparacion.exitCode() != 0 || !sinEscrituras || !escala ? 1 : 0;
}
