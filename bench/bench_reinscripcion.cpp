// The re-enrolment's long runs on a seeded campus (1,500 students of 2026 in 750 families, each
// family with its 2026 plan; 100,000-row month, link, receipt, cheque and coupon-book tables), the
// seeded tables analysed, timed in interleaved rounds:
//   a guardian's RUT changed and changed back, with those tables at 10,000 rows and at 100,000 /
//   its least work (below), each statement prepared once and run again, the connection kept out of
//   autocommit so that a change begins with its first statement (sending each text anew and setting
//   autocommit off and on around each change, it made the program run at 0.82 to 0.95 of it): at
//   most 1.73 at 10,000 rows and 1.61 at 100,000, 1.3 times the 1.32 and 1.23 measured, so that a
//   path twice as slow fails;
//   its statements a change the same at both, exactly, and its time at 100,000 at most 1.5 times
//   that at 10,000; its own statements replayed bare printed as the layer's overhead, without an aim;
//   the mass re-enrolment of 16 and of 160 reserved students (enrolment, link, audit line, plan
//   rebuild and accounting copies, one transaction each; the next year's rows taken away after
//   each run on both sides) / its least work, written by hand in bare ODBC (MasivaAMano below):
//   at most 1.36 with 16 students and 1.49 with 160 (1.04 and 1.14 on a quiet machine); both leave the same rows in every table the run writes, compared
//   after one run of each at both sizes; its statements a student at most kSentenciasAlumno at
//   both sizes (the session's one question of the server's packet size left out), the same at
//   both within one, printed with how many of them are the plan rebuild's and with the least
//   work's own; and its time at 160 at most 12 times that at 16.
//   The least work sends 13 statements a student: seven of his own (his choice read again under
//   his locks, his guardian link, his enrolment, his audit line, the three accounting copies) and
//   six for his guardian's plan (its lock, its month rows, its details priced in SQL, the zero
//   details dropped, the month rows' totals, the empty ones dropped), whatever the plan holds. The
//   program sends the same seven and, for the plan, what the plan as locked needs, 11.5 a student
//   on this campus of two-student families: one plain read of the family with its schedule and of
//   the plan (it prices in memory, where the campus's fee rules are kept: scholarships, agreements,
//   payment types, the enrolment-fee month, the sibling ranks; the lock is checked against that
//   read, which tells whether another workstation changed the plan after this transaction's
//   snapshot was taken), the plan's lock, and its writes: the first of a family creates his
//   guardian's month rows and his details already priced (4 for the plan), the second creates his
//   details and rewrites his brother's and the month rows (5). The year's tidy (zero details,
//   empty month rows), which the least work sends on any plan, is decided on the plan as held and
//   has nothing to do here. So the program sends fewer statements than its least work; the aim is
//   the figure it measures, and one statement more a student fails. Its time: the run prepares the
//   rebuild's read and writes once, as the least work prepares its statements, and prices in memory
//   what the least work prices in SQL; measured at 1.0 to 1.2 (1.15 to 1.3 on a busy machine), the
//   aim of 1.5 fails a path twice as slow.
//   the course fill of a 45-student course / its least work (below): at most 1.5; its statements
//   for 45 students and for 5 the same, at most two, and its time for 45 at most 2.6 times that for
//   5; its own statements replayed bare printed as the layer's overhead, without an aim.
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "finance/ledger/recalcula_cuota.h"
#include "platform/database.h"
#include "students/enrolment/matricula_masiva.h"
#include "students/enrolment/reinscripcion_busqueda.h"
#include "students/records/cambio_rut_apo.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace kalmeo;
using platform::Connection;

// A fifth of the campus under the coarse guard, which times each run once.
const int kAlumnosReins = bench::coarseGuard() ? 300 : 1500;
const int kFilasGrandes = bench::coarseGuard() ? 20000 : 100000;
constexpr int kAnnoReins = 2026;
constexpr double kObjetivoReins = 1.5;
// The RUT change and back, with the smaller tables and with the larger (see the opening comment).
constexpr double kObjetivoCambioRut = 1.73;
constexpr double kObjetivoCambioRutGrande = 1.61;  // over the larger tables
// Statements of a RUT change, whatever the tables: both guardians locked, both RUTs' month rows
// locked, the months they share, a link both hold dropped, the links moved, the new RUT's guardian
// row dropped, the guardian renamed, five tables moved and the audit row.
constexpr double kSentenciasCambioRut = 13;

// Rows `desde` to `hasta` - 1 of the other years' and families' rows of the tables a RUT change
// rewrites (the seeded campus has kFilasGrandes of each).
void siembraGrandes(int desde, int hasta, Connection& c)
{
    const QString otro = QStringLiteral("CONCAT(50000000 + s.seq DIV 10, '-5')");
    const QString filas = QStringLiteral("seq_%1_to_%2").arg(desde).arg(hasta - 1);
    const struct {
        const char* tabla;
        const char* columnas;
        QString valores;
    } siembras[] = {
        {"fnza_mensualidad", "run_apo, colegio, mes, agno", otro + QStringLiteral(", 'QRB001', 1 + s.seq MOD 10, 2025")},
        {"apo_x_alu", "ci_alu, rut_apo, agno", QStringLiteral("CONCAT(60000000 + s.seq, '-0'), %1, 2025").arg(otro)},
        {"fnza_boletas", "folio_blta_fisico, colegio, run_apo, fecha_blta",
         QStringLiteral("1 + s.seq, 'QRB001', %1, '2025-04-01'").arg(otro)},
        {"fnza_cheques_recibidos", "run_apo, agno, estado_chq", otro + QStringLiteral(", 2025, 'cart'")},
        {"fnza_cuponeras", "rut_apo, colegio, agno", otro + QStringLiteral(", 'QRB001', 2025")},
    };
    for (const auto& t : siembras)
        c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s")
                      .arg(QString::fromLatin1(t.tabla), QString::fromLatin1(t.columnas), t.valores, filas));
}

void analizaReins(Connection& c)
{
    c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, apo_x_alu, fnza_boletas, "
              "fnza_cheques_recibidos, fnza_cuponeras, fnza_folios_electronicos, fnza_historico_log, matriculas, "
              "alu_x_cur, postulantes, apoderados");
}

// Students 0-44 make the course 1º X, 45-49 the course 1º Y; the rest are spread over 1º to 7º,
// letters A to D. Brothers share a guardian (student i, guardian i / 2).
void siembraReins(Connection& c)
{
    platform::Transaction tx(c);
    const QString todos = QStringLiteral("seq_0_to_%1").arg(kAlumnosReins - 1);
    const QString ci = QStringLiteral("CONCAT(10000000 + s.seq, '-0')");
    const QString apo = QStringLiteral("CONCAT(40000000 + s.seq DIV 2, '-5')");
    const QString grado = QStringLiteral("IF(s.seq < 50, 1, 1 + s.seq MOD 7)");
    const QString letra = QStringLiteral("IF(s.seq < 45, 'X', IF(s.seq < 50, 'Y', CHAR(65 + (s.seq DIV 7) MOD 4)))");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES ('110', 'ENSEÑANZA BÁSICA', 1, 'EB')");
    c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    c.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    c.execute(QStringLiteral("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, "
                             "convenio1, cuota_cero, cuota_cero_d, arancel_base_UF) SELECT 'QRB001', CONCAT('110', g.seq), "
                             "a.seq, 100000, 100000, 15, 10, 200000, 200000, 3 FROM seq_1_to_8 g, seq_%1_to_%2 a")
                  .arg(kAnnoReins)
                  .arg(kAnnoReins + 1));
    // Each table's columns and the values of seeded row `s.seq`: this year's students and families.
    const QString anno = QString::number(kAnnoReins), antes = QString::number(kAnnoReins - 1);
    const struct {
        const char* tabla;
        const char* columnas;
        QString valores, filas;
    } siembras[] = {
        {"postulantes", "ci_alu, ape_pat_alu, ape_mat_alu, nom_alu",
         ci + QStringLiteral(", CONCAT('APELLIDO', s.seq), 'MATERNO', 'NOMBRE'"), todos},
        {"apoderados", "rut_apo, ape1_apo, ape2_apo, noms_apo, cod_conv",
         QStringLiteral("DISTINCT ") + apo + QStringLiteral(", CONCAT('APODERADO', s.seq DIV 2), 'OTRO', 'NOMBRE', 'N'"), todos},
        {"matriculas", "ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat, fec_retiro, reserva",
         QStringLiteral("%1, %2, '110', %3, '1', 'SI', '%4-12-01', '1111-11-11', 0").arg(ci, anno, grado, antes), todos},
        {"alu_x_cur", "ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu",
         QStringLiteral("%1, %2, '110', %3, %4, '%5-12-01', 'SI'").arg(ci, anno, grado, letra, antes), todos},
        {"apo_x_alu", "ci_alu, rut_apo, parent_apo, agno", QStringLiteral("%1, %2, 'MADRE', %3").arg(ci, apo, anno), todos},
    };
    for (const auto& t : siembras)
        c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s")
                      .arg(QString::fromLatin1(t.tabla), QString::fromLatin1(t.columnas), t.valores, t.filas));
    siembraGrandes(0, kFilasGrandes / 10, c);
    tx.commit();
    // Each family's plan of the year.
    for (int f = 0; f < kAlumnosReins / 2; ++f)
        if (!finance::RecalculaCuota_Apo(QStringLiteral("%1-5").arg(40000000 + f), kAnnoReins, c).valor)
            throw std::runtime_error("a family's plan could not be built");
}

// The least work of a mass run, by hand in bare ODBC with each statement prepared once: the run
// claimed on its row of the locks table and the settings it needs (the campus and the first year
// of the accounting copies) read once; the reserved students selected; then, for each student, in
// one transaction of his own:
//   - his applicant row, his reserved enrolment of the year (what chose him, read again), his
//     scholarship applications of the next year and his rows of the next year (the gap with them,
//     so that no other workstation enrols him meanwhile) read and locked in one statement, with
//     his guardian of each year;
//   - his guardian link copied, his enrolment inserted and his audit line (one statement each);
//   - his guardian's plan of the next year: its details of the family's students, then its month
//     rows, locked in folio order; the month rows made where missing; every student's fees priced
//     in SQL (the level's base, the sibling share by rank and surname) and written in one upsert that
//     keeps each detail's discount and leaves a fee credited above its new price as it was; the
//     zero details dropped, the month rows' totals, credits and states taken from their details,
//     and empty month rows dropped (one statement each);
//   - the accounting side's three copies (one statement each).
// Then the run's log row, the credit check (no enrolment fee of the next year is credited here)
// and the claim let go. It prices what this campus uses: no scholarship, agreement or payment type
// is granted, every family pays in pesos, and no student has rows of the next year before the run.
constexpr int kAnnoProximo = kAnnoReins + 1;
// What a student of the mass run sends: 11.5 on this campus, where the least work (below) sends 13
// (see the opening comment).
constexpr double kSentenciasAlumno = 11.5;

// The snapshot columns of the enrolment and of a fee detail, copied as they stand.
const char* const kColumnasCopiaMatricula =
    "ci_alu, anno_mat, fec_mat, fec_mat_r, usuario_ingreso, activo_alu, num_mat, cod_ens, num_gra, cod_jor, ind_cup, "
    "ind_cheq, ind_pac, ind_cont, ind_cont_cheq, ind_cont_tran, ind_beca, ind_mbeca, fec_retiro, confirmado, "
    "forma_pago, fp_incorporacion, fp_matricula, fp_mensualidad";
const char* const kColumnasCopiaDetalle =
    "folio_dtll, folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total, monto_exen_hno, "
    "monto_exen_bca, monto_exen_desc, monto_exen_conv, monto_exen_tipo_pago, monto_tot_cuota, monto_tot_cuota_d, "
    "monto_abono, fech_pago, estado_dtll, cod_convenio, tercio, monto_total_UF, monto_exen_UF, monto_tot_cuota_UF";

// "a = VALUES(a), b = VALUES(b)…" over `columnas`.
QByteArray reemplazaTodas(const char* columnas)
{
    QStringList partes;
    for (const QString& c : QString::fromLatin1(columnas).split(u',', Qt::SkipEmptyParts))
        partes << QStringLiteral("%1 = VALUES(%1)").arg(c.trimmed());
    return partes.join(QStringLiteral(", ")).toLatin1();
}

class MasivaAMano {
public:
    explicit MasivaAMano(SQLHDBC dbc)
        : dbc_(dbc), s_(dbc),
          reclamo_(dbc, "UPDATE kalmeo_bloqueos SET dueno = ?, tomado = NOW(), vence = NOW() + INTERVAL 90 SECOND, "
                        "vez = vez + 1 WHERE nombre = 'matricula_masiva' AND (vence IS NULL OR vence <= NOW())"),
          suelta_(dbc, "UPDATE kalmeo_bloqueos SET vence = NULL, vez = vez + 1 WHERE nombre = 'matricula_masiva'")
    {
    }

    // Statements sent to the server (its commits not counted, as the program's count has none).
    quint64 sentencias() const { return s_.sent() + reclamos_; }

    // Answers the students enrolled.
    int corre()
    {
        const std::string usuario = common::loginState().UsuarioActual.toStdString();
        // The run's claim: taken only where no other workstation holds it.
        ++reclamos_;
        if (reclamo_.run({QString::fromStdString(usuario)}) != 1)
            throw std::runtime_error("the hand-written run found the mass run claimed");
        const auto ajustes = s_.run("SELECT (SELECT LEFT(h.colegio, 6) FROM establecimientos e JOIN hist_cod_colegio h "
                                    "ON h.cod_rbd = e.rdb LIMIT 1), (SELECT valor FROM cfg WHERE "
                                    "param = 'MatAnnoContabilidad' LIMIT 1)");
        const QString campus = QString::fromStdString(ajustes.at(0).at(0));
        const bool conCopia = kAnnoProximo >= (ajustes.at(0).at(1).empty() ? 2023 : std::stoi(ajustes.at(0).at(1)));
        const auto alumnos = s_.run("SELECT m.ci_alu FROM matriculas m WHERE m.anno_mat = ? AND m.activo_alu = 'SI' "
                                    "AND m.reserva = 1 AND NOT EXISTS (SELECT 1 FROM matriculas p WHERE p.ci_alu = m.ci_alu "
                                    "AND p.anno_mat = ? AND p.activo_alu = 'SI') ORDER BY m.cod_ens, m.num_gra, m.ci_alu",
                                    {kAnnoReins, kAnnoProximo});
        int hechos = 0;
        for (const auto& fila : alumnos) {
            s_.autocommit(false);
            const bool hecho = alumno(QString::fromStdString(fila.at(0)), campus, conCopia);
            BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc_, hecho ? SQL_COMMIT : SQL_ROLLBACK), "end");
            s_.autocommit(true);
            hechos += hecho;
        }
        s_.run("INSERT INTO fnza_log_proceso_matricula_masiva (LOGIN_USUARIO, NOMBRE_USUARIO, FEC_PROCESO, "
               "AGNO_PROCESADO, NUM_REG_PROCESADOS) VALUES (?, ?, NOW(), ?, ?)",
               {QString::fromStdString(usuario), common::loginState().NombreUsuario, kAnnoProximo,
                qint64(alumnos.size())});
        if (!s_.run("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE agno = ? AND concepto = 'ct00' "
                    "AND estado_dtll = 'cred' ORDER BY folio_dtll",
                    {kAnnoProximo})
                 .empty())
            throw std::runtime_error("the hand-written run found an enrolment fee credited beyond its due");
        ++reclamos_;
        suelta_.run();
        return hechos;
    }

private:
    using BareOdbc = bench::BareOdbc;

    bool alumno(const QString& ci, const QString& campus, bool conCopia)
    {
        // What chose him, under his locks, with his guardian of this year and of the next.
        const auto eleccion = s_.run(
            "SELECT m.cod_ens, m.num_gra, m.cod_jor, b.asignada, n.activo_alu, (SELECT MIN(g.rut_apo) FROM apo_x_alu g "
            "WHERE g.ci_alu = p.ci_alu AND g.agno IN (?, ?)), (SELECT MIN(g.rut_apo) FROM apo_x_alu g "
            "WHERE g.ci_alu = p.ci_alu AND g.agno = ?) FROM postulantes p JOIN matriculas m ON m.ci_alu = p.ci_alu "
            "AND m.anno_mat = ? AND m.activo_alu = 'SI' AND m.reserva = 1 LEFT JOIN becas_fichas b ON "
            "b.ci_alumno = p.ci_alu AND b.agno = ? LEFT JOIN matriculas n ON n.ci_alu = p.ci_alu AND n.anno_mat = ? "
            "WHERE p.ci_alu = ? FOR UPDATE",
            {kAnnoReins, kAnnoProximo, kAnnoReins, kAnnoReins, kAnnoProximo, kAnnoProximo, ci});
        if (eleccion.empty())
            return false;  // no longer reserved: left out
        int asignada = 0;
        bool proximas = false;
        for (const auto& f : eleccion) {
            asignada = std::max(asignada, f[3].empty() ? 0 : std::stoi(f[3]));
            proximas = proximas || !f[4].empty();
        }
        if (proximas)
            throw std::runtime_error("the hand-written run met a student with rows of the next year");
        const auto& e = eleccion.front();
        const std::string& apoderado = e[5];
        if (e[6].empty())
            return false;  // no guardian this year
        const QString codEns = QString::fromStdString(e[0]);
        const int numGra = std::stoi(e[1]);
        // The next level: pre-kinder and kinder to the first grade of the next type, 8th basic to 1st
        // secondary, 4th secondary stays, any other one grade up.
        QString ensSiguiente = codEns;
        int graSiguiente = numGra + 1;
        if (codEns == QLatin1String("996") || codEns == QLatin1String("010")) {
            ensSiguiente = codEns == QLatin1String("996") ? QStringLiteral("010") : QStringLiteral("110");
            graSiguiente = 1;
        } else if (codEns == QLatin1String("110") && numGra == 8) {
            ensSiguiente = QStringLiteral("310");
            graSiguiente = 1;
        } else if (codEns == QLatin1String("310") && numGra == 4) {
            graSiguiente = 4;
        }
        s_.run("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) SELECT ci_alu, rut_apo, parent_apo, ? "
               "FROM apo_x_alu WHERE ci_alu = ? AND agno = ? ORDER BY rut_apo LIMIT 1 "
               "ON DUPLICATE KEY UPDATE parent_apo = VALUES(parent_apo)",
               {kAnnoProximo, ci, kAnnoReins});
        s_.run("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, cod_ens, num_gra, cod_jor, ind_cup, ind_beca, "
               "ind_mbeca, activo_alu, num_mat, fec_retiro, reserva, ind_cheq, ind_pac, ind_cont) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'SI', '00000', '1111-11-11', 0, '0', 0, '0')",
               {ci, kAnnoProximo, QDate(kAnnoReins, 12, 31), ensSiguiente, graSiguiente, QString::fromStdString(e[2]),
                asignada == 100 ? 0 : 1, QString::number(asignada == 100 ? 1 : 0),
                QString::number(asignada == 50 ? 1 : 0)});
        const char* abreviatura = ensSiguiente == QLatin1String("110")   ? "EB"
                                  : ensSiguiente == QLatin1String("310") ? "EM"
                                  : ensSiguiente == QLatin1String("010") ? "K"
                                                                          : "PK";
        const common::LoginState& quien = common::loginState();
        s_.run("INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
               "accion_realizada) VALUES (?, ?, ?, ?, CURDATE(), CURTIME(), ?, ?)",
               {quien.UsuarioActual, quien.NombreUsuario, quien.IPLocal, QSysInfo::machineHostName(), ci,
                QStringLiteral("El alumno fue procesado en %1º %2, para el período %3")
                    .arg(graSiguiente)
                    .arg(QLatin1String(abreviatura))
                    .arg(kAnnoProximo)});
        plan(QString::fromStdString(apoderado), campus);
        if (conCopia) {
            s_.run("INSERT INTO apo_x_alu_contabilidad (ci_alu, rut_apo, parent_apo, agno) SELECT ci_alu, rut_apo, "
                   "parent_apo, agno FROM apo_x_alu WHERE ci_alu = ? AND agno = ? "
                   "ON DUPLICATE KEY UPDATE parent_apo = VALUES(parent_apo)",
                   {ci, kAnnoProximo});
            static const QByteArray copiaMatricula =
                QByteArray("INSERT INTO matriculas_contabilidad (") + kColumnasCopiaMatricula + ") SELECT " +
                kColumnasCopiaMatricula + " FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND fec_mat IS NOT NULL "
                "ON DUPLICATE KEY UPDATE " + reemplazaTodas(kColumnasCopiaMatricula);
            static const QByteArray copiaDetalles =
                QByteArray("INSERT INTO fnza_detalle_mensualidad_contabilidad (") + kColumnasCopiaDetalle + ") SELECT " +
                kColumnasCopiaDetalle + " FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                "ON DUPLICATE KEY UPDATE " + reemplazaTodas(kColumnasCopiaDetalle);
            s_.run(copiaMatricula, {ci, kAnnoProximo});
            s_.run(copiaDetalles, {ci, kAnnoProximo});
        }
        return true;
    }

    // The guardian's plan of the next year rebuilt for all his students of that year.
    void plan(const QString& apoderado, const QString& campus)
    {
        const QVariant anno = kAnnoProximo;
        s_.run("(SELECT d.folio_dtll FROM fnza_detalle_mensualidad d FORCE INDEX (fnza_detalle_alumno) WHERE "
               "d.agno = ? AND d.run_alu IN (SELECT x.ci_alu FROM apo_x_alu x WHERE x.rut_apo = ? AND x.agno = ?) "
               "ORDER BY d.folio_dtll FOR UPDATE) "
               "UNION ALL (SELECT m.folio_mens FROM fnza_mensualidad m WHERE m.run_apo = ? AND m.agno = ? "
               "ORDER BY m.folio_mens FOR UPDATE)",
               {anno, apoderado, anno, apoderado, anno});
        // The enrolment fee in February (each student enrolled before the year), the monthly fees from
        // March to December, due on the 10th.
        s_.run("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc) SELECT ?, ?, s.seq, ?, "
               "MAKEDATE(?, 1) + INTERVAL (s.seq - 1) MONTH + INTERVAL 9 DAY FROM seq_2_to_12 s "
               "ON DUPLICATE KEY UPDATE folio_mens = folio_mens",
               {apoderado, campus, anno, anno});
        // Each student's fee: the level's base, less the sibling share from the second in rank on (the
        // higher level, then the higher grade, the elder, the higher RUN first) for one who shares a
        // surname with a brother under the guardian; 7% from the third.
        const QByteArray t = "fnza_detalle_mensualidad.";  // a column of the detail as it stands
        const QByteArray neto = "GREATEST(0, VALUES(monto_total) - VALUES(monto_exen_hno) - " + t + "monto_exen_desc)";
        const QByteArray queda = "(" + t + "monto_abono > 0 AND " + neto + " < " + t + "monto_abono)";
        QByteArray renueva;
        const auto fija = [&](const char* columna, const QByteArray& nuevo) {
            renueva += t + columna + " = IF(" + queda + ", " + t + columna + ", " + nuevo + "), ";
        };
        fija("colegio", "VALUES(colegio)");
        fija("monto_total", "VALUES(monto_total)");
        fija("monto_exen_hno", "VALUES(monto_exen_hno)");
        fija("monto_exen_bca", "0");
        fija("monto_exen_conv", "0");
        fija("monto_exen_tipo_pago", "0");
        fija("cod_convenio", "VALUES(cod_convenio)");
        fija("monto_tot_cuota_d", "GREATEST(0, VALUES(monto_tot_cuota_d) - " + t + "monto_exen_desc)");
        fija("monto_tot_cuota", neto);
        // The state from the net just written.
        renueva += t + "estado_dtll = CASE WHEN " + t + "monto_abono = 0 AND " + t + "monto_tot_cuota > 0 THEN 'impg' "
                   "WHEN " + t + "monto_abono = " + t + "monto_tot_cuota THEN 'clda' WHEN " + t + "monto_abono < " + t +
                   "monto_tot_cuota THEN 'abon' ELSE 'cred' END";
        s_.run("INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, mes, agno, "
               "monto_total, monto_exen_hno, monto_exen_bca, monto_exen_conv, monto_exen_tipo_pago, monto_tot_cuota, "
               "monto_tot_cuota_d, estado_dtll, cod_convenio) "
               "SELECT f.ci_alu, m.folio_mens, m.colegio, IF(m.mes = 2, 'ct00', 'esco'), m.fech_venc, m.mes, m.agno, "
               "f.base, f.hno, 0, 0, 0, f.base - f.hno, f.base_d - f.hno_d, IF(f.base > f.hno, 'impg', 'clda'), 'none' "
               "FROM (SELECT r.ci_alu, r.base, r.base_d, IF(r.rango = 1 OR NOT r.hermano, 0, "
               "ROUND(r.base * IF(r.rango >= 3, 7, r.hermanos) / 100)) AS hno, IF(r.rango = 1 OR NOT r.hermano, 0, "
               "ROUND(r.base_d * IF(r.rango >= 3, 7, r.hermanos) / 100)) AS hno_d FROM (SELECT x.ci_alu, "
               "d.arancel_base AS base, d.arancel_base_d AS base_d, d.hermanos, ROW_NUMBER() OVER (ORDER BY CASE "
               "e.cod_ens WHEN '996' THEN 1 WHEN '010' THEN 2 WHEN '110' THEN 3 ELSE 4 END DESC, e.num_gra DESC, "
               "p.fec_nacalu, x.ci_alu DESC) AS rango, EXISTS (SELECT 1 FROM apo_x_alu y JOIN postulantes q ON "
               "q.ci_alu = y.ci_alu WHERE y.rut_apo = x.rut_apo AND y.agno = x.agno AND y.ci_alu <> x.ci_alu AND "
               "((TRIM(p.ape_pat_alu) <> '' AND q.ape_pat_alu = p.ape_pat_alu) OR (TRIM(p.ape_mat_alu) <> '' AND "
               "q.ape_mat_alu = p.ape_mat_alu))) AS hermano FROM apo_x_alu x JOIN matriculas e ON e.ci_alu = x.ci_alu "
               "AND e.anno_mat = x.agno AND e.activo_alu = 'SI' JOIN postulantes p ON p.ci_alu = x.ci_alu "
               "JOIN fnza_descuento d ON d.colegio = ? AND d.curso = CONCAT(e.cod_ens, e.num_gra) AND d.agno = x.agno "
               "WHERE x.rut_apo = ? AND x.agno = ?) r) f JOIN fnza_mensualidad m ON m.run_apo = ? AND m.agno = ? "
               "AND m.colegio6 = ? ON DUPLICATE KEY UPDATE " + renueva,
               {campus, apoderado, anno, apoderado, anno, campus});
        s_.run("DELETE d FROM fnza_detalle_mensualidad d FORCE INDEX (fnza_detalle_alumno) WHERE d.agno = ? AND "
               "d.run_alu IN (SELECT x.ci_alu FROM apo_x_alu x WHERE x.rut_apo = ? AND x.agno = ?) AND d.monto_total = 0 "
               "AND d.monto_abono = 0 AND NOT EXISTS (SELECT 1 FROM fnza_movimientos_mensualidad v "
               "WHERE v.folio_dtll = d.folio_dtll)",
               {anno, apoderado, anno});
        s_.run("UPDATE fnza_mensualidad m JOIN (SELECT d.folio_mens, SUM(d.monto_tot_cuota) AS s, "
               "SUM(d.monto_tot_cuota_d) AS sd, SUM(d.monto_abono) AS a FROM fnza_detalle_mensualidad d JOIN "
               "fnza_mensualidad z ON z.folio_mens = d.folio_mens WHERE z.run_apo = ? AND z.agno = ? "
               "GROUP BY d.folio_mens) t ON t.folio_mens = m.folio_mens SET m.monto_mens = t.s, m.monto_mens_d = t.sd, "
               "m.abono_mens = t.a, m.estado_mens = CASE WHEN m.estado_mens IN ('nula', 'reti', 'rpto') THEN "
               "m.estado_mens WHEN t.a = 0 AND t.s > 0 THEN 'impg' WHEN t.a = t.s THEN 'clda' WHEN t.a < t.s THEN "
               "'abon' ELSE 'cred' END",
               {apoderado, anno});
        s_.run("DELETE m FROM fnza_mensualidad m LEFT JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
               "WHERE m.run_apo = ? AND m.agno = ? AND d.folio_dtll IS NULL",
               {apoderado, anno});
    }

    SQLHDBC dbc_;
    bench::PreparedStatements s_;
    bench::PreparedBare reclamo_, suelta_;
    quint64 reclamos_ = 0;
};

// The rows a mass run leaves in every table it writes, as one text per table (its row count and a
// digest of its rows in order): the next year's enrolments, links, month rows and details (a
// detail's month row named by its guardian and month, not its folio), the accounting copies, the
// audit lines and the run's log, with the columns that hold the time of day or a key the server
// numbers left out. The same for the program's run and the hand-written one.
std::vector<std::string> filasMasiva(Connection& c)
{
    struct Tabla {
        const char* nombre;
        const char* donde;
    };
    const Tabla tablas[] = {
        {"matriculas", "anno_mat = 2027"},
        {"apo_x_alu", "agno = 2027"},
        {"fnza_mensualidad", "agno = 2027"},
        {"fnza_detalle_mensualidad", "agno = 2027"},
        {"apo_x_alu_contabilidad", "agno = 2027"},
        {"matriculas_contabilidad", "anno_mat = 2027"},
        {"fnza_detalle_mensualidad_contabilidad", "agno = 2027"},
        {"hist_vitacora_alumno", "1"},
        {"fnza_log_proceso_matricula_masiva", "1"},
    };
    c.execute("SET SESSION group_concat_max_len = 1073741824");
    std::vector<std::string> filas;
    for (const Tabla& t : tablas) {
        const platform::RecordSet columnas = c.query(
            "SELECT column_name FROM information_schema.columns WHERE table_schema = DATABASE() AND table_name = ? "
            "AND extra NOT LIKE '%auto_increment%' AND data_type NOT IN ('time', 'datetime', 'timestamp') "
            "AND column_name NOT IN ('folio_dtll', 'folio_mens') ORDER BY ordinal_position",
            {QString::fromLatin1(t.nombre)});
        QStringList partes;
        for (qsizetype i = 0; i < columnas.recordCount(); ++i)
            partes << QStringLiteral("IFNULL(t.`%1`, '~')").arg(columnas.at(i, 0).toString());
        if (QLatin1String(t.nombre) == QLatin1String("fnza_detalle_mensualidad"))
            partes << QStringLiteral("IFNULL((SELECT CONCAT(z.run_apo, '/', z.mes) FROM fnza_mensualidad z "
                                     "WHERE z.folio_mens = t.folio_mens), '~')");
        const QString fila = QStringLiteral("CONCAT_WS('|', %1)").arg(partes.join(QStringLiteral(", ")));
        const platform::RecordSet rs = c.query(QStringLiteral("SELECT COUNT(*), MD5(GROUP_CONCAT(%1 ORDER BY %1 "
                                                              "SEPARATOR '\\n')) FROM %2 t WHERE %3")
                                                   .arg(fila, QString::fromLatin1(t.nombre), QString::fromLatin1(t.donde)));
        filas.push_back(std::string(t.nombre) + ": " + rs.at(0, 0).toString().toStdString() + " rows, " +
                        rs.at(0, 1).toString().toStdString());
    }
    return filas;
}

// The first `n` students reserved for the next year, the others not.
void reserva(int n, Connection& c)
{
    c.execute(QStringLiteral("UPDATE matriculas SET reserva = IF(CAST(LEFT(ci_alu, 8) AS UNSIGNED) < %1, 1, 0) "
                             "WHERE anno_mat = %2")
                  .arg(10000000 + n)
                  .arg(kAnnoReins));
}

// What a mass run left of the next year taken away, so that the next run finds the same campus.
void deshaceMasiva(Connection& c)
{
    const QVariant proximo = kAnnoReins + 1;
    c.execute("DELETE FROM fnza_detalle_mensualidad WHERE agno = ?", {proximo});
    c.execute("DELETE FROM fnza_mensualidad WHERE agno = ?", {proximo});
    c.execute("DELETE FROM apo_x_alu WHERE agno = ?", {proximo});
    c.execute("DELETE FROM matriculas WHERE anno_mat = ?", {proximo});
    c.execute("DELETE FROM hist_vitacora_alumno");
    c.execute("DELETE FROM apo_x_alu_contabilidad WHERE agno = ?", {proximo});
    c.execute("DELETE FROM matriculas_contabilidad WHERE anno_mat = ?", {proximo});
    c.execute("DELETE FROM fnza_detalle_mensualidad_contabilidad WHERE agno = ?", {proximo});
    c.execute("DELETE FROM fnza_log_proceso_matricula_masiva");
}

void corre(Connection& cn, qint64 esperados)
{
    const students::ResultadoMasivo r =
        students::CorreMatriculaMasiva(students::SeleccionMasiva::ConReservas, kAnnoReins, {}, cn);
    if (r.procesados != esperados || !r.fallidos.empty())
        throw std::runtime_error("the mass run did not enrol every reserved student: " +
                                 (r.fallidos.empty() ? std::string() : r.fallidos.front().motivo.toStdString()));
}

// What the course fill may send: its rows and the count of the students selected.
constexpr int kSentenciasLlenado = 2;

// The least work of the course fill, by hand: one SELECT of the course's students of the year in
// name order, each with his active enrolments of the year, their guardians and their current
// letter, and the count of the students selected as a column of its own; on a connection kept open,
// as the program keeps its own. Leaves out nothing the window shows.
void llenadoDesnudo(SQLHDBC dbc, const QString& letra, size_t esperadas)
{
    const auto filas = bench::bareRows(dbc, QStringLiteral(
        "SELECT CONCAT(IFNULL(p.ape_pat_alu, ''), ' ', IFNULL(p.ape_mat_alu, ''), ' ', IFNULL(p.nom_alu, '')), "
        "c.ci_alu, m.fec_mat, CASE m.reserva WHEN 1 THEN 'S' WHEN 2 THEN 'R' ELSE 'N' END, m.cod_ens, m.num_gra, "
        "m.anno_mat, m.cod_jor, CONCAT(IFNULL(a.ape1_apo, ''), ' ', IFNULL(a.ape2_apo, ''), ' ', "
        "IFNULL(a.noms_apo, '')), x.rut_apo, IFNULL(ce.cod_des, ''), IFNULL((SELECT k.let_cur FROM alu_x_cur k "
        "WHERE k.ci_alu = m.ci_alu AND k.fec_mat = m.fec_mat AND k.activo_alu = 'SI' AND k.cod_ens = m.cod_ens "
        "LIMIT 1), ''), (SELECT COUNT(DISTINCT d.ci_alu) FROM alu_x_cur d JOIN postulantes e ON e.ci_alu = d.ci_alu "
        "WHERE d.agno = %1 AND d.cod_ens = '110' AND d.num_gra = 1 AND d.activo_alu = 'SI' AND d.let_cur = '%2') "
        "FROM alu_x_cur c JOIN postulantes p ON p.ci_alu = c.ci_alu JOIN matriculas m ON m.ci_alu = c.ci_alu "
        "AND m.anno_mat = c.agno AND m.activo_alu = 'SI' JOIN apo_x_alu x ON x.ci_alu = m.ci_alu "
        "AND x.agno = m.anno_mat JOIN apoderados a ON a.rut_apo = x.rut_apo "
        "LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = m.cod_ens "
        "WHERE c.agno = %1 AND c.cod_ens = '110' AND c.num_gra = 1 AND c.let_cur = '%2' AND c.activo_alu = 'SI' "
        "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, c.ci_alu, m.fec_mat, x.rut_apo")
        .arg(kAnnoReins).arg(letra).toStdString());
    if (filas.size() != esperadas)
        throw std::runtime_error("the course fill's least work listed another number of rows");
}

// A guardian's RUT changed by hand with the same guarantees, in one transaction: both RUTs'
// guardian rows locked and read (is the new one taken: a merge), both RUTs' month rows locked and
// read with their school, month and year (a month both hold refuses the change, found in memory),
// the links moved (a link both RUTs hold dropped first), the guardian renamed, his month rows,
// coupon books, cheques, receipts and claimed receipt folios moved, and the audit row. Leaves out
// the guardian row under the new RUT deleted, which only a merge needs.
// Each statement prepared once and run again with the next change's values, the connection kept
// out of autocommit (its caller sets it so): a change begins with its first statement and ends with
// its commit, as a hand-written program changing one RUT after another sends it.
void cambioRutDesnudo(bench::PreparedStatements& s, const QString& de, const QString& a)
{
    s.run("SELECT rut_apo FROM apoderados WHERE rut_apo IN (?, ?) ORDER BY rut_apo FOR UPDATE", {de, a});
    s.run("SELECT run_apo, colegio6, mes, agno FROM fnza_mensualidad WHERE run_apo IN (?, ?) ORDER BY folio_mens FOR UPDATE",
          {de, a});
    s.run("DELETE v FROM apo_x_alu v JOIN apo_x_alu n ON n.ci_alu = v.ci_alu AND n.agno = v.agno AND n.rut_apo = ? "
          "WHERE v.rut_apo = ?",
          {a, de});
    for (const char* sql : {"UPDATE apo_x_alu SET rut_apo = ? WHERE rut_apo = ?",
                            "UPDATE apoderados SET rut_apo = ? WHERE rut_apo = ?",
                            "UPDATE fnza_mensualidad SET run_apo = ? WHERE run_apo = ?",
                            "UPDATE fnza_cuponeras SET rut_apo = ? WHERE rut_apo = ?",
                            "UPDATE fnza_cheques_recibidos SET run_apo = ? WHERE run_apo = ?",
                            "UPDATE fnza_boletas SET run_apo = ? WHERE run_apo = ?",
                            "UPDATE fnza_folios_electronicos SET run_apo = ? WHERE run_apo = ? AND tipo_doc = 'B'"})
        s.run(sql, {a, de});
    s.run("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, accion, "
          "accion_detalle) VALUES ('SECRE', '', '', '', CURDATE(), CURTIME(), '', ?, 'CAMBIO RUT APODERADO', "
          "CONCAT('RUT anterior ', ?, ', RUT nuevo ', ?))",
          {a, de, a});
    s.commit();
}

// What the RUT change and back measured on the campus as it stands (run once before its tables are
// analysed, printed): its statements a change and
// its time, against its least work and (shown, without an aim) its own statements replayed bare.
bench::AtSize mideCambioRut(bench::Comparison& comparacion, const std::string& filas, double objetivo, Connection& cn,
                            const std::string& cadena)
{
    // A family of the seeded campus (two students, their plan, neither ever reserved) changed to a
    // new RUT and back.
    const QString viejo = QStringLiteral("%1-5").arg(40000000 + (bench::coarseGuard() ? 140 : 300));
    const QString nuevo = QStringLiteral("79999999-5");
    const auto vaiven = [&] {
        for (const auto& [de, a] : {std::pair{viejo, nuevo}, std::pair{nuevo, viejo}})
            if (students::CambiaRutApoderado(de, a, false, cn).fin != students::ResultadoCambioRut::Fin::Hecho)
                throw std::runtime_error("a RUT change was refused");
    };
    bench::BareOdbc propia(cadena);
    bench::PreparedStatements sentencias(propia.dbc());
    sentencias.autocommit(false);
    const auto vaivenDesnudo = [&] {
        cambioRutDesnudo(sentencias, viejo, nuevo);
        cambioRutDesnudo(sentencias, nuevo, viejo);
    };
    const std::string nombre = "A guardian's RUT changed and back over " + filas + "-row tables";
    bench::onceWithoutAnalyze(nombre, vaiven, vaivenDesnudo);
    analizaReins(cn);
    const auto eventos = bench::trazaDe(vaiven, {&cn});
    const std::string comparacionMenor = nombre + " / its least work in bare ODBC";
    comparacion.atMost(comparacionMenor, objetivo, {vaiven, vaivenDesnudo});
    bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
    comparacion.shown(nombre + " / its own statements replayed bare (the layer's overhead)",
                      {vaiven, [&] { repeticion.ejecuta(); }});
    return {bench::sentenciasDe(eventos) / 2.0, bench::oursSeconds(comparacion, comparacionMenor, vaiven)};
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        common::LoginState& login = common::loginState();
        login.AnnoActual = QString::number(kAnnoReins);
        login.UsuarioActual = QStringLiteral("SECRE");
        test::TestDatabase db;
        std::printf("Seeding a campus of %d students...\n", kAlumnosReins);
        std::fflush(stdout);
        siembraReins(db.connection());
        auto programa = db.openAnother();
        Connection& cn = *programa;
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        bench::BareOdbc desnuda(cadena);
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;

        // The RUT change with a tenth of the other families' rows, then with all of them.
        const std::string filasRut[2] = {std::to_string(kFilasGrandes / 10), std::to_string(kFilasGrandes)};
        bench::AtSize cambioRut[2];
        cambioRut[0] = mideCambioRut(comparacion, filasRut[0], kObjetivoCambioRut, cn, cadena);
        siembraGrandes(kFilasGrandes / 10, kFilasGrandes, cn);
        cambioRut[1] = mideCambioRut(comparacion, filasRut[1], kObjetivoCambioRutGrande, cn, cadena);
        const std::string tablas[2] = {filasRut[0] + "-row tables", filasRut[1] + "-row tables"};
        ok &= bench::holdsAtBothSizes("A guardian's RUT change", "change", tablas, cambioRut, kSentenciasCambioRut, 1.5);

        // The mass run of 16 and of 160 students (2 and 20 under the coarse guard), whole families each.
        const int lotes[2] = {bench::coarseGuard() ? 2 : 16, bench::coarseGuard() ? 20 : 160};
        reserva(0, cn);
        const int sinAlumnos = bench::sentenciasDe(bench::trazaDe([&] { corre(cn, 0); }, {&cn}));
        bench::BareOdbc conexionMano(cadena);
        MasivaAMano mano(conexionMano.dbc());
        const auto correMano = [&](int n) {
            if (mano.corre() != n)
                throw std::runtime_error("the hand-written mass run did not enrol every reserved student");
        };
        const quint64 manoSinAlumnos = [&] {
            const quint64 antes = mano.sentencias();
            correMano(0);
            return mano.sentencias() - antes;
        }();
        double porAlumno[2] = {}, tiempos[2] = {};
        for (int k = 0; k < 2; ++k) {
            const int n = lotes[k];
            reserva(n, cn);
            deshaceMasiva(cn);  // the log rows of the runs without students
            const auto eventos = bench::trazaDe([&] { corre(cn, n); }, {&cn});
            const std::vector<std::string> delPrograma = filasMasiva(cn);
            deshaceMasiva(cn);
            const int sentencias = bench::sentenciasDe(eventos);
            // The session asks the server's packet size once, at its first multi-row insert.
            const auto paquete = std::count_if(eventos.begin(), eventos.end(), [](const platform::TraceEvent& e) {
                return e.kind == platform::TraceEvent::Kind::Statement && e.sql == QLatin1String("SELECT @@max_allowed_packet");
            });
            porAlumno[k] = double(sentencias - paquete - sinAlumnos) / n;
            // The rebuild's: those after a student's audit line and before his first accounting copy.
            int reconstruccion = 0;
            bool dentro = false;
            for (const auto& e : eventos) {
                if (e.kind != platform::TraceEvent::Kind::Statement)
                    continue;
                if (e.sql.contains(QLatin1String("_contabilidad")))
                    dentro = false;
                reconstruccion += dentro;
                if (e.sql.startsWith(QLatin1String("INSERT INTO hist_vitacora_alumno")))
                    dentro = true;
            }
            std::printf("The mass run of %d students: %d statements, %.1f a student (%.1f of them the plan rebuild's), "
                        "%d for the run\n",
                        n, sentencias, porAlumno[k], double(reconstruccion) / n, sinAlumnos);
            // Both leave the same rows.
            const quint64 antes = mano.sentencias();
            correMano(n);
            const double manoPorAlumno = double(mano.sentencias() - antes - manoSinAlumnos) / n;
            std::printf("Its least work: %.1f statements a student, %llu for the run\n", manoPorAlumno,
                        static_cast<unsigned long long>(manoSinAlumnos));
            const std::vector<std::string> aMano = filasMasiva(cn);
            deshaceMasiva(cn);
            for (std::size_t t = 0; t < delPrograma.size(); ++t)
                if (delPrograma[t] != aMano[t]) {
                    std::printf("The mass run of %d students and its least work leave other rows: %s, against %s  "
                                "<-- AIM MISSED\n",
                                n, delPrograma[t].c_str(), aMano[t].c_str());
                    ok = false;
                }
            ok &= bench::withinAim("Mass run statements a student with " + std::to_string(n) + " students", porAlumno[k],
                                   kSentenciasAlumno);
            const std::string comparacionMasiva =
                "The mass re-enrolment of " + std::to_string(n) + " reserved students / its least work by hand in bare ODBC";
            comparacion.atMost(comparacionMasiva, k == 0 ? 1.36 : 1.49,
                               {[&] { corre(cn, n); }, [&] { correMano(n); }, [&] { deshaceMasiva(cn); }},
                               bench::Rounds{k == 0 ? 7 : 3});  // a run of the larger size takes seconds
            tiempos[k] = bench::oursSeconds(comparacion, comparacionMasiva, [&] { corre(cn, n); },
                                            [&] { deshaceMasiva(cn); });
            deshaceMasiva(cn);
        }
        // A student's plan rebuild sends a few statements more or fewer with his family (how many
        // brothers, which months they pay), not with the run: the runs differ by less than one a
        // student, where a statement per row of the campus would add many.
        ok &= bench::withinAim("Mass run statements a student at the larger size beyond those at the smaller",
                               std::abs(porAlumno[1] - porAlumno[0]), 1);
        ok &= bench::withinTimeAim("Mass run time for ten times the students", tiempos[1] / tiempos[0], 12);

        // The course fill of 1º X (45 students) and of 1º Y (5).
        const auto llena = [&](const QString& letra, size_t esperadas) {
            const auto r = students::FilasPorCursoReins({kAnnoReins, QStringLiteral("110"), 1, letra},
                                                        students::FiltroReinscripcion::Todos, cn);
            if (r.filas.size() != esperadas)
                throw std::runtime_error("the course fill listed another number of rows");
        };
        const int con45 = bench::sentenciasDe(bench::trazaDe([&] { llena(QStringLiteral("X"), 45); }, {&cn}));
        const int con5 = bench::sentenciasDe(bench::trazaDe([&] { llena(QStringLiteral("Y"), 5); }, {&cn}));
        std::printf("Statements of the course fill: %d with 45 students, %d with 5\n", con45, con5);
        ok &= bench::withinAim("Course fill statements beyond those of a 5-student course", con45 - con5, 0);
        ok &= bench::withinAim("Course fill statements", con45, kSentenciasLlenado);
        ok &= comparacion.atMost("The course fill of a 45-student course / its least work in bare ODBC", kObjetivoReins,
                                 {[&] { llena(QStringLiteral("X"), 45); },
                                  [&] { llenadoDesnudo(desnuda.dbc(), QStringLiteral("X"), 45); }}) <=
              bench::timeAim(kObjetivoReins);
        {
            const auto eventos = bench::trazaDe([&] { llena(QStringLiteral("X"), 45); }, {&cn});
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.shown("The course fill / its own statements replayed bare (the layer's overhead)",
                              {[&] { llena(QStringLiteral("X"), 45); }, [&] { repeticion.ejecuta(); }});
        }
        ok &= bench::withinTimeAim("Course fill time with 45 students / with 5",
                                   bench::medianSeconds([&] { llena(QStringLiteral("X"), 45); }) /
                                       bench::medianSeconds([&] { llena(QStringLiteral("Y"), 5); }),
                                   2.6);

        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_reinscripcion: %s\n", e.what());
        return 2;
    }
}
