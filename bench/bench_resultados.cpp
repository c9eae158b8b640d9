// Application results, withdrawals and the curriculum on two seeded campuses ten times apart (150
// students, 3,000 applicants and 15,000 fee details; 1,500, 30,000 and 150,000), each against the
// least work written by hand in set-based SQL through bare ODBC, timed in interleaved rounds:
//  - a name keystroke in the results search and in the withdrawal search, the same SELECT by hand,
//    and a short prefix of the results search that lists a thousand applicants. The withdrawal
//    search is held at most 1.28 and 1.3 times. The results search's floor is prepared once with the typed
//    prefix bound and fetches its rows in blocks of bound columns, as the program's record set does
//    (sent as a new text and read a value at a time it made the search run at 0.65 to 0.84 of it):
//    held at 1.3 times its figures (a keystroke 0.98 and 1.05, the prefix 1.07 and 1.11), so that a
//    search twice as slow fails;
//  - the mass grid filled with 80 or 800 applications and a tenth of them stored: its SELECT and one
//    conditional UPDATE a row (the check that nobody changed it meanwhile is the save's guarantee),
//    both prepared once, the fill fetched in blocks on both sides (read a value at a time, with
//    each UPDATE sent as a new text, the floor made the program run at about 0.7 of it): held at
//    1.3 times its figure (1.15 and 1.05 measured);
//  - a withdrawal with its fee cut: the student's row locked, his enrolment and then his course rows
//    locked in one statement (they tell whether someone moved him meanwhile), the enrolment, the
//    course place, the attendance, the applicant and the vacancy updated, the operation's and the
//    student's audit rows, every detail of the plan's month rows and the month rows locked, the cut
//    details zeroed in one UPDATE, the month rows' totals set from all their details in one, the
//    details left without amount marked, the wrong ones and the empty month rows deleted, in one
//    transaction (the floor leaves out deriving each row's state and the window's reads of the
//    student's record): at most 1.5 times;
//    the mass grid with an eighth of its rows saved at most 1.4 on the small campus, 1.37 on the large;
//  - a level's subject list, its SELECT by hand: at most 1.37 times on the small campus and 1.31 on
//    the large (0.99 to 1.06 measured, 1.05 and 1.01 on a quiet machine), and nothing written when the level
//    is in order.
// Writes run inside a transaction rolled back at the end, ours and the floor alike, so every round
// does the same work. Prints each path's statements at both sizes (aim: the same fixed number a
// search, a withdrawal or a list, one a stored row besides the grid's fill) and how its time grows
// for 10x the campus (the medians of five runs of ten of it on each campus, taken in turns; aims
// 12x and below, 1.3 times each path's worse quiet figure); the seeded
// tables are analysed before anything is measured, after
// one run as the seeding left them. The program's own statements replayed bare are printed as the
// layer's overhead, without an aim. Exits 1 when an aim is missed.
#include "academic/courses/curriculo.h"
#include "bench_falla.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/dinero.h"
#include "common/login_state.h"
#include "finance/ledger/mensualidades.h"
#include "platform/database_trace.h"
#include "students/admissions/resultados.h"
#include "students/admissions/resultados_masivos.h"
#include "students/enrolment/retiro_alumno.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using kalmeo::platform::Connection;
using kalmeo::platform::TraceEvent;
using kalmeo::test::TestDatabase;

// The two campuses: students, applicants, fee details.
struct Tamano {
    int alumnos, postulantes, detalles;
};
constexpr Tamano kTamanos[] = {{150, 3000, 15000}, {1500, 30000, 150000}};

// Seeds a campus: students of 2026 in eight courses, applicants for 2027 (one in 37.5 of them in one
// level and shift), a level of four subjects in order, and old fee details up to `detalles`.
void siembraCampus(Connection& c, const Tamano& t)
{
    const int alumnos = t.alumnos, postulantes = t.postulantes, detalles = t.detalles;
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
          alumnos, [](int i) {
              return QStringLiteral("('3%1-5', 'APELLIDO%2', 'MATERNO', 'NOMBRE', '110', %3, 1)")
                  .arg(i, 7, 10, QLatin1Char('0'))
                  .arg(i % 500, 3, 10, QLatin1Char('0'))
                  .arg(1 + i % 8);
          });
    lotes("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro) "
          "VALUES ",
          alumnos, [](int i) {
              return QStringLiteral("('3%1-5', 2026, '%2', '110', %3, 'SI', '1', '2026-01-10', '1111-11-11')")
                  .arg(i, 7, 10, QLatin1Char('0'))
                  .arg(i)
                  .arg(1 + i % 8);
          });
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) "
              "SELECT ci_alu, 2026, cod_ens, num_gra, 'A', fec_mat, '1111-11-11', '2026-03-02', 'SI' FROM matriculas");
    lotes("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, matriculado_alu) VALUES ",
          postulantes, [](int i) {
              return QStringLiteral("('5%1-5', 'POSTULANTE%2', 'MATERNO', 'NOMBRE', '110', %3, 0)")
                  .arg(i, 7, 10, QLatin1Char('0'))
                  .arg(i % 3000, 4, 10, QLatin1Char('0'))
                  .arg(1 + i % 8);
          });
    // Level 3 in the morning: the first 800 of its applicants.
    lotes("INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu, fec_pos, vii_hor_eval, viii_res_eval, "
          "viii_sit_fin_alu) VALUES ",
          postulantes, [postulantes](int i) {
              const bool manana = i % 8 == 2 && i / 8 < postulantes * 8 / 300;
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
        const int mesesAnno = std::min(11, (detalles - hechos + alumnos - 1) / alumnos);
        for (int mes = 2; mes < 2 + mesesAnno && hechos < detalles; ++mes) {
            c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc, "
                                     "monto_total, monto_tot_cuota, monto_abono, estado_dtll) SELECT ci_alu, 'QRB001', "
                                     "'esco', %1, %2, '%2-%1-10', 150000, 150000, 150000, 'clda' FROM matriculas "
                                     "LIMIT %3")
                          .arg(mes)
                          .arg(anno)
                          .arg(std::min(alumnos, detalles - hechos)));
            hechos += std::min(alumnos, detalles - hechos);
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

struct Campus {
    std::unique_ptr<TestDatabase> db;
    std::shared_ptr<Connection> programa;
    std::unique_ptr<kalmeo::bench::BareOdbc> bare;
    // The floors' statements that a hand-written program sends again and again, each prepared once
    // on the bare connection (and freed before it).
    std::map<std::string, std::unique_ptr<kalmeo::bench::PreparedBare>> preparadas;
    kalmeo::bench::PreparedBare& preparada(const std::string& sql)
    {
        auto& p = preparadas[sql];
        if (!p)
            p = std::make_unique<kalmeo::bench::PreparedBare>(bare->dbc(), sql);
        return *p;
    }
};

Campus campus(const Tamano& t)
{
    Campus k;
    k.db = std::make_unique<TestDatabase>();
    siembraCampus(k.db->connection(), t);
    k.programa = k.db->openAnother();
    const auto& a = k.db->account();
    k.bare = std::make_unique<kalmeo::bench::BareOdbc>(
        kalmeo::common::mariadbConnectionString(a.server, k.db->name(), a.user, a.password).toStdString());
    return k;
}

const QString kMedido = QStringLiteral("30000000-5");

// A withdrawal of the measured student, rolled back.
void retiroDeshecho(Connection& c)
{
    using namespace kalmeo::students;
    const std::vector<AlumnoRetiro> filas = BuscaAlumnosDelColegio(QStringLiteral("APELLIDO000"), 2026, c);
    kalmeo::platform::Transaction tx(c);
    for (const AlumnoRetiro& a : filas)
        if (a.ciAlu == kMedido)
            if (RetiraAlumno({a, 2026, QDate(2026, 5, 10), QStringLiteral("CAMBIO"), QStringLiteral("OTRO")}, c).fin !=
                ResultadoRetiro::Fin::Hecho)
                throw std::runtime_error("the withdrawal failed");
    tx.rollback();
}

// The grid of level 3 in the morning filled, and every eighth of its rows stored, rolled back.
int grillaDeshecha(Connection& c)
{
    using namespace kalmeo::students;
    CriteriosMasivo cr{2027, QStringLiteral("110"), {QStringLiteral("3")}, QStringLiteral("1"), FiltroSituacion::Aceptados};
    kalmeo::platform::Transaction tx(c);
    const std::vector<FilaMasivo> filas = Llenagrillapos(cr, c);
    int guardadas = 0;
    for (size_t i = 0; i < filas.size(); i += 8, ++guardadas)
        Grabasituacion(filas[i], NotaDeCelda(QStringLiteral("5,5")), QStringLiteral("A"), c);
    tx.rollback();
    return guardadas;
}

// --- The floors ---------------------------------------------------------------------------------------

using kalmeo::bench::bareRows;

struct TransaccionDeshecha {
    explicit TransaccionDeshecha(SQLHDBC d) : dbc(d)
    {
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    }
    ~TransaccionDeshecha()
    {
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
    SQLHDBC dbc;
};

// The search as a program that runs it at every keystroke sends it: prepared once, the typed
// prefix bound.
void busquedaResultadosDesnuda(Campus& k, const std::string& prefijo)
{
    k.preparada("SELECT ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, num_gra, cod_ens FROM postulantes WHERE ape_pat_alu "
                "LIKE ? AND matriculado_alu <> 1 ORDER BY ape_pat_alu, ape_mat_alu, nom_alu")
        .blockRows({QString::fromStdString(prefijo + "%")});
}

void busquedaRetirosDesnuda(SQLHDBC bare, const std::string& prefijo)
{
    bareRows(bare, "SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, c.num_gra, c.let_cur, c.cod_ens, m.num_mat, "
                   "m.fec_mat, c.cod_jor, m.fec_retiro, m.obs_retiro, m.destino_retiro FROM postulantes p JOIN matriculas m "
                   "ON m.ci_alu = p.ci_alu JOIN alu_x_cur ac ON ac.ci_alu = p.ci_alu AND ac.activo_alu = m.activo_alu JOIN "
                   "cursos c ON c.cod_ens = ac.cod_ens AND c.num_gra = ac.num_gra AND c.let_cur = ac.let_cur AND c.agno = "
                   "ac.agno WHERE m.activo_alu = 'SI' AND ac.agno = 2026 AND m.anno_mat = 2026 AND p.ape_pat_alu LIKE '" +
                       prefijo + "%' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu");
}

// The grid's SELECT, then every eighth row's result stored by one UPDATE that checks it unchanged,
// both prepared once and run again, the grid's rows fetched in blocks, as the program's are.
void grillaDesnuda(Campus& k)
{
    const auto filas = k.preparada("SELECT q.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.num_gra, "
                                   "DATE(q.vii_hor_eval), q.fec_pos, q.viii_res_eval, q.viii_sit_fin_alu FROM "
                                   "postulaciones q JOIN postulantes p ON p.ci_alu = q.ci_alu WHERE p.cod_ens = '110' "
                                   "AND p.num_gra IN (3) AND q.cod_jor = '1' AND q.anno_pos_alu = 2027 AND "
                                   "q.viii_sit_fin_alu = 'A' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, "
                                   "q.vii_hor_eval")
                           .blockRows();
    kalmeo::bench::PreparedBare& guarda =
        k.preparada("UPDATE postulaciones SET viii_res_eval = ?, viii_sit_fin_alu = ? WHERE ci_alu = ? AND fec_pos = ? "
                    "AND viii_res_eval <=> ? AND COALESCE(viii_sit_fin_alu, '') = ?");
    TransaccionDeshecha tx(k.bare->dbc());
    for (size_t i = 0; i < filas.size(); i += 8)
        guarda.run({55, QStringLiteral("A"), QString::fromStdString(filas[i][0]), QString::fromStdString(filas[i][6]),
                    std::stoi(filas[i][7]), QString::fromStdString(filas[i][8])});
}

// The withdrawal by hand: the student found as the window finds him, then the rest in one transaction
// rolled back.
void retiroDesnudo(SQLHDBC bare)
{
    busquedaRetirosDesnuda(bare, "APELLIDO000");
    TransaccionDeshecha tx(bare);
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, bare, &st);
    const QString ci = kMedido;
    const auto corre = [&](const char* sql, const QVariantList& v) { kalmeo::bench::executeBound(st, sql, v); };
    corre("SELECT ci_alu FROM postulantes WHERE ci_alu = ? FOR UPDATE", {ci});
    // The enrolment locked, and after it his course rows of the year, which tell whether someone
    // moved him out of the course meanwhile.
    corre("SELECT m.activo_alu, a.num_gra, a.let_cur, a.activo_alu FROM matriculas m LEFT JOIN alu_x_cur a ON a.ci_alu = "
          "m.ci_alu AND a.agno = 2026 WHERE m.ci_alu = ? AND m.fec_mat = '2026-01-10' AND m.anno_mat = 2026 ORDER BY a.id "
          "FOR UPDATE",
          {ci});
    corre("UPDATE matriculas SET activo_alu = 'NO', fec_retiro = '2026-05-10', destino_retiro = 'OTRO', obs_retiro = "
          "'CAMBIO' WHERE ci_alu = ? AND fec_mat = '2026-01-10' AND anno_mat = 2026 AND activo_alu = 'SI'",
          {ci});
    corre("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = ? AND cod_ens = '110' AND num_gra = 1 AND let_cur = 'A' "
          "AND agno = 2026",
          {ci});
    corre("UPDATE asistencia SET ACTIVO_ALU = 'NO' WHERE ci_alu = ? AND cod_ens = '110' AND num_gra = 1 AND let_cur = 'A' "
          "AND FEC_MAT <=> '2026-01-10' AND agno = 2026 AND ACTIVO_ALU = 'SI'",
          {ci});
    corre("UPDATE atrasos SET ACTIVO_ALU = 'NO' WHERE ci_alu = ? AND cod_ens = '110' AND num_gra = 1 AND let_cur = 'A' "
          "AND FEC_MAT <=> '2026-01-10' AND agno = 2026 AND ACTIVO_ALU = 'SI'",
          {ci});
    corre("UPDATE postulantes SET matriculado_alu = 0 WHERE ci_alu = ?", {ci});
    corre("UPDATE vac_x_nivel SET ocu_vac = GREATEST(ocu_vac - 1, 0), dis_vac = total_vac - ocu_vac WHERE cod_ens = '110' "
          "AND num_gra = 1 AND cod_jor = '1' AND agno = 2026",
          {});
    corre("INSERT INTO REG_OPE (aut_nombre_usuario, FEC_OPE, HOR_OPE, COD_OPE, DES_OPE, PC_IP, PC_NOM) VALUES ('BENCH', "
          "CURDATE(), CURTIME(), 'RET', ?, '', '')",
          {ci});
    corre("INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, accion_realizada) "
          "VALUES ('BENCH', '', '', '', CURDATE(), CURTIME(), ?, 'RETIRO')",
          {ci});
    // The fee cut: every detail of the plan's month rows (a sibling's too) and the month rows locked,
    // the months from the cut on zeroed, the month rows' totals set from all their details, the
    // details without amount marked, the wrong ones and the empty month rows deleted.
    corre("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_mens IN (SELECT folio_mens FROM "
          "fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026) ORDER BY folio_dtll FOR UPDATE",
          {ci});
    QVariantList meses;
    for (const auto& fila : bareRows(bare, "SELECT m.folio_mens FROM fnza_mensualidad m WHERE m.folio_mens IN (SELECT "
                                           "folio_mens FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026) "
                                           "FOR UPDATE",
                                     {ci}))
        meses << QString::fromStdString(fila[0]).toLongLong();
    const QString marcas = QStringList(meses.size(), QStringLiteral("?")).join(u',');
    corre("UPDATE fnza_detalle_mensualidad SET monto_total = 0, monto_tot_cuota = 0, monto_tot_cuota_d = 0 WHERE run_alu = ? "
          "AND agno = 2026 AND mes >= 5",
          {ci});
    kalmeo::bench::executeBound(st, QStringLiteral("UPDATE fnza_mensualidad m JOIN (SELECT folio_mens, "
                                                   "SUM(monto_tot_cuota) AS c, SUM(monto_tot_cuota_d) AS d FROM "
                                                   "fnza_detalle_mensualidad WHERE folio_mens IN (%1) GROUP BY folio_mens) s "
                                                   "ON s.folio_mens = m.folio_mens SET m.monto_mens = s.c, m.monto_mens_d = s.d")
                                        .arg(marcas)
                                        .toUtf8(),
                                meses);
    // The live coupons of the month rows cut, locked: a month left owing nothing leaves collection.
    kalmeo::bench::executeBound(st, QStringLiteral("SELECT k.folio_cupon, k.mes, k.estado, m.monto_mens, m.abono_mens FROM "
                                                   "fnza_cuponeras c JOIN fnza_deta_cupones k ON k.folio_cuponera = "
                                                   "c.folio_cuponera JOIN fnza_mensualidad m ON m.run_apo = c.rut_apo AND "
                                                   "m.agno = c.agno AND m.mes = k.mes AND m.colegio6 = LEFT(c.colegio, 6) "
                                                   "WHERE m.folio_mens IN (%1) AND k.estado IN ('GE', 'PE', 'GC', 'RE', 'ME') "
                                                   "ORDER BY k.folio_cupon FOR UPDATE")
                                        .arg(marcas)
                                        .toUtf8(),
                                meses);
    corre("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'erro' WHERE run_alu = ? AND agno = 2026 AND monto_total = 0",
          {ci});
    corre("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026 AND estado_dtll = 'erro' AND monto_abono = 0 "
          "AND monto_total = 0",
          {ci});
    kalmeo::bench::executeBound(st, QStringLiteral("DELETE m FROM fnza_mensualidad m WHERE m.folio_mens IN (%1) AND NOT "
                                                   "EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.folio_mens = "
                                                   "m.folio_mens)")
                                        .arg(marcas)
                                        .toUtf8(),
                                meses);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

void subsectoresDesnudo(SQLHDBC bare)
{
    bareRows(bare, "SELECT su.ord_asi, s.cod_sec, s.nom_sec, su.cod_asi, su.nom_asi, su.pn, su.asi_elec FROM sectores s JOIN "
                   "subsectores su ON su.cod_sec = s.cod_sec WHERE su.cod_ens = '110' AND su.num_gra = 5 ORDER BY su.ord_asi, "
                   "s.cod_sec, su.cod_asi");
}

struct Camino {
    std::string nombre;
    std::array<double, 2> metas;  // of its ratio, on each campus (kTamanos)
    double sentencias;  // a unit's, today
    std::string unidad;
    std::function<double(Connection&)> nuestro;  // returns its units
    std::function<void(Campus&)> piso;
    std::array<kalmeo::bench::AtSize, 2> figuras{};
};

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace kalmeo::students;
    kalmeo::common::LoginState& s = kalmeo::common::loginState();
    s.AnnoActual = QStringLiteral("2026");
    s.UsuarioActual = s.UsuarioRegOpe = QStringLiteral("BENCH");
    kalmeo::bench::Comparison comparacion(argc > 1 ? argv[1] : "");
    try {
        const auto una = [](const std::function<void(Connection&)>& f) {
            return [f](Connection& c) {
                f(c);
                return 1.0;
            };
        };
        std::vector<Camino> caminos = {
            {"búsqueda de resultados, una tecla", {1.23, 1.37}, 1, "búsqueda",
             una([](Connection& c) { BuscaPostulantesResultado(QStringLiteral("POSTULANTE123"), c); }),
             [](Campus& k) { busquedaResultadosDesnuda(k, "POSTULANTE123"); }},
            {"búsqueda de resultados, prefijo corto", {1.38, 1.45}, 1, "búsqueda",
             una([](Connection& c) { BuscaPostulantesResultado(QStringLiteral("POSTULANTE12"), c); }),
             [](Campus& k) { busquedaResultadosDesnuda(k, "POSTULANTE12"); }},
            {"búsqueda de retiros, una tecla", {1.28, 1.3}, 1, "búsqueda",
             una([](Connection& c) { BuscaAlumnosDelColegio(QStringLiteral("APELLIDO01"), 2026, c); }),
             [](Campus& k) { busquedaRetirosDesnuda(k.bare->dbc(), "APELLIDO01"); }},
            {"grilla masiva y un octavo de sus filas grabadas, además de su llenado", {1.40, 1.37}, 1, "fila grabada",
             [](Connection& c) { return double(grillaDeshecha(c)); }, [](Campus& k) { grillaDesnuda(k); }},
            {"retiro con su corte del plan", {1.5, 1.5}, 26, "retiro", una([](Connection& c) { retiroDeshecho(c); }),
             [](Campus& k) { retiroDesnudo(k.bare->dbc()); }},
            {"asignaturas de un nivel (en orden)", {1.37, 1.31}, 1, "lista",
             una([](Connection& c) { kalmeo::academic::LlenaSubsectores({QStringLiteral("110"), 5}, c); }),
             [](Campus& k) { subsectoresDesnudo(k.bare->dbc()); }},
        };
        bool bien = true;
        // Both campuses stay, so that each path's growth times its runs on them in turns at the end: a
        // keystroke or a level's subjects lasts well under a millisecond, and five runs of one campus
        // and then five of the other moved the level's growth from 0.6 to 1.3 between two quiet runs.
        Campus campuses[2];
        for (int t = 0; t < 2; ++t) {
            const Tamano& tamano = kTamanos[t];
            std::printf("=== %d alumnos, %d postulantes, %d detalles\n", tamano.alumnos, tamano.postulantes, tamano.detalles);
            campuses[t] = campus(tamano);
            Campus& k = campuses[t];
            Connection& c = *k.programa;
            for (Camino& camino : caminos)
                kalmeo::bench::onceWithoutAnalyze(camino.nombre, [&] { camino.nuestro(c); }, [&] { camino.piso(k); });
            c.execute("ANALYZE TABLE postulantes, postulaciones, matriculas, alu_x_cur, cursos, asistencia, vac_x_nivel, "
                      "fnza_detalle_mensualidad, fnza_mensualidad, subsectores, sectores");
            const std::string sufijo = " (" + std::to_string(tamano.postulantes) + " postulantes, " +
                                       std::to_string(tamano.detalles) + " detalles)";
            for (Camino& camino : caminos) {
                double unidades = 1;
                const quint64 enviadas = kalmeo::bench::statementsOf([&] { unidades = camino.nuestro(c); });
                // The grid's fill is its one statement besides those of its rows.
                camino.figuras[t].statementsPerUnit =
                    (double(enviadas) - (camino.unidad == "fila grabada" ? 1 : 0)) / std::max(unidades, 1.0);
                comparacion.atMost(camino.nombre + sufijo + " / lo mismo a mano en ODBC directo", camino.metas[t],
                                   {[&] { camino.nuestro(c); }, [&] { camino.piso(k); }});
                const std::vector<TraceEvent> eventos = traza(c, [&] { camino.nuestro(c); });
                comparacion.shown(camino.nombre + sufijo + ", sobrecarga de la capa: / sus sentencias repetidas en ODBC directo",
                                  {[&] { camino.nuestro(c); }, [&] { repite(*k.bare, eventos); }});
            }
            bool escribe = false;
            for (const TraceEvent& e : traza(c, [&c] { kalmeo::academic::LlenaSubsectores({QStringLiteral("110"), 5}, c); }))
                escribe = escribe || e.sql.trimmed().startsWith(QStringLiteral("UPDATE"), Qt::CaseInsensitive);
            bien &= kalmeo::bench::withinAim("escrituras al listar un nivel en orden", escribe ? 1 : 0, 0);
        }
        const std::string tamanos[2] = {"3.000 postulantes y 15.000 detalles", "30.000 postulantes y 150.000 detalles"};
        // Each run ten of the path, five runs of each campus in turns.
        for (Camino& camino : caminos) {
            const auto diez = [&](int t) {
                return kalmeo::bench::Sized{[&, t] {
                    for (int i = 0; i < 10; ++i)
                        camino.nuestro(*campuses[t].programa);
                }};
            };
            const kalmeo::bench::Growth g = kalmeo::bench::growthInTurns(diez(0), diez(1), 5);
            camino.figuras[0].seconds = g.small / 10;
            camino.figuras[1].seconds = g.large / 10;
        }
        // Each path's growth aim, in the order of `caminos`: 1.3 times the worse of two quiet runs.
        const double crecimientos[] = {2.5, 8.5, 3.4, 12, 1.6, 1.7};
        for (size_t i = 0; i < caminos.size(); ++i)
            bien &= kalmeo::bench::holdsAtBothSizes(caminos[i].nombre, caminos[i].unidad, tamanos,
                                                    caminos[i].figuras.data(), caminos[i].sentencias, crecimientos[i]);
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_resultados: %s\n", kalmeo::bench::textoDeFalla(e).c_str());
    }
    return 2;
}
