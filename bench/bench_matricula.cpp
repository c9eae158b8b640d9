// The enrolment's costly paths against the least work on a seeded campus of 150 and of 1,500
// students (ten guardians for every three students, six earlier years of fee plans, seven accepted
// applicants for every student), each timed in interleaved rounds against the same job written by
// hand in set-based SQL through bare ODBC:
//  - the enrolment press of a new applicant, from the settings to the commit: at most 1.5 times its
//    least work (see below), statements the same at both sizes and at most kSentenciasPrensa, the rows the
//    server reads for it not growing with the campus;
//  - one keystroke of the applicant search: at most 1.3 times, one statement, the rows read for each
//    applicant found no more than by hand;
//  - the enrolment-number run of the year (a rerun gives the same numbers, so it repeats): at most
//    1.35 times (0.95 to 1.03 measured), statements the same at both sizes, rows read per enrolment
//    alike.
// Each path's time grows at most twelve times for the ten times larger campus. The rows read are
// the session's own counters (Handler_read_*) on the connection the path uses, taken before and
// after. The seeded tables are analysed before anything is timed, after the press and the number
// run have been run once as the seeding left the statistics (as right after a bulk load), to show
// their plans do not depend on them. Exits 1 when an aim is missed.
//
// The press's least work builds the fee plan as any change of a plan does: it reads what pricing
// the family needs (each student's course fees, scholarship, payment form, the guardian's agreement,
// the year before, a kindergarten agreement) and locks the guardian's plan by its owners before
// writing it, as the program's rebuild does (its plain read, then the plan locked by key and read
// again by owner). The press sends 23 statements against the 24 of the press by hand: it reads its
// settings with the shift's code, the user's leave and the debtor check's settings, school and day
// in one statement; the applicant's checks (his registration guardian with the phone and e-mail, an
// enrolment of the year, the course's fee values, his links of the year) in one; the network's black
// lists and debtor lists in one; the student's latest guardian with the student's and the family's
// debts in one (summed by the student's index, with no set of distinct rows in between); the
// guardian whose plan it rebuilds with its check, under the applicant's lock, that he is not
// enrolled; and the place he took with his enrolment row. Its plan read (the year's schedule with the family's agreements,
// scholarships and years) is one statement of seven parts, kept prepared, whose tables are each
// named by the index that reaches the family's rows, so that the server plans it in about half the
// time (0.8 ms to about 0.5 ms on this campus). Measured at 1.37 to 1.62 times (medians; 1.44 to
// 1.68 with 25 statements before, in turns with it) on a machine loaded well beyond its cores: under
// its aim, not yet with room. What is left beyond the least work is mostly the fee plan's rebuild
// (its read, its locking read and its two writes: about 4.6 ms against 2.8 ms at 1,500 students)
// and the layer's work around each statement.

#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "students/enrolment/matricula.h"
#include "students/enrolment/numeros_matricula.h"
#include "students/enrolment/panel_matricula.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using platform::Connection;
using test::TestDatabase;

constexpr int kTamanos[] = {150, 1500};  // enrolled students of the campus
const double kCrecimiento = bench::timeAim(12);
// The press's statements, the fee plan's rebuild among them; the number run's.
constexpr double kSentenciasPrensa = 23;
constexpr double kSentenciasNumeros = 13;

QString run(int i)
{
    return QStringLiteral("3%1-5").arg(i, 7, 10, QLatin1Char('0'));
}
QString apo(int i)
{
    return QStringLiteral("4%1-5").arg(i, 7, 10, QLatin1Char('0'));
}

// `alumnos` enrolled students (each with his guardian, a course place and six earlier years of
// eleven fee details), `alumnos` × 10 / 3 guardians, and `alumnos` × 7 accepted applicants, each with
// a guardian of his own named at registration: the presses enrol them in turn.
void siembra(Connection& c, int alumnos)
{
    const int postulantes = alumnos * 7;
    const int apoderados = alumnos * 10 / 3;
    platform::Transaction tx(c);
    c.execute("INSERT INTO establecimientos (rdb, nom_est, colegio) VALUES ('1111-1', 'Colegio Banco', 'QRB001')");
    c.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'JORNADA COMPLETA')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', 8, 1)");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu) VALUES ('BANCO', 'Banco de pruebas')");
    c.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, cuota_cero, "
              "cuota_cero_d) SELECT 'QRB001', CONCAT('110', seq), 2026, 150000, 150000, 15, 180000, 180000 FROM seq_1_to_8");
    c.execute("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac) "
              "SELECT '110', seq, '1', 2026, 50000, 0, 50000 FROM seq_1_to_8");
    bench::insertaEnLotes(c, "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email, cod_conv) VALUES ",
                          apoderados + postulantes, [](int i) {
                              return QStringLiteral("('%1', 'APELLIDO', 'OTRO', 'NOMBRE', '+56987654321', "
                                                    "'apoderado%2@correo.cl', 'N')")
                                  .arg(apo(i))
                                  .arg(i);
                          });
    bench::insertaEnLotes(c,
                          "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, "
                          "matriculado_alu, v_cer_nac) VALUES ",
                          alumnos + postulantes, [alumnos](int i) {
                              return QStringLiteral("('%1', '%2', 'MATERNO', 'NOMBRE', '110', %3, %4, 1)")
                                  .arg(run(i), QStringLiteral("APELLIDO%1").arg(i % 997), QString::number(1 + i % 8),
                                       QString::number(i < alumnos ? 1 : 0));
                          });
    const QString serie = QStringLiteral(" FROM seq_0_to_%1 s").arg(alumnos - 1);
    const QString alu = QStringLiteral("CONCAT('3', LPAD(s.seq, 7, '0'), '-5')");
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, "
                             "fec_mat, confirmado) SELECT %1, 2026, '00000', '110', 1 + s.seq % 8, 'SI', '1', "
                             "'2026-01-10', 'SI'")
                  .arg(alu) +
              serie);
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) SELECT %1, "
                             "2026, '110', 1 + s.seq % 8, IF(s.seq % 2, 'A', 'B'), 'SI'")
                  .arg(alu) +
              serie);
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, CONCAT('4', LPAD(s.seq, 7, "
                             "'0'), '-5'), 2026")
                  .arg(alu) +
              serie);
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, monto_total, "
                             "monto_tot_cuota, monto_abono, estado_dtll) SELECT %1, 'QRB001', IF(m.seq = 2, 'ct00', "
                             "'esco'), m.seq, y.seq, 150000, 150000, 150000, 'clda'")
                  .arg(alu) +
              serie + QStringLiteral(" JOIN seq_2_to_12 m JOIN seq_2020_to_2025 y"));
    const QString nuevos = QStringLiteral(" FROM seq_%1_to_%2 s").arg(alumnos).arg(alumnos + postulantes - 1);
    c.execute(QStringLiteral("INSERT INTO postulaciones (ci_alu, cod_jor, fec_pos, anno_pos_alu, viii_sit_fin_alu) "
                             "SELECT %1, '1', '2025-10-01', 2026, 'A'")
                  .arg(alu) +
              nuevos);
    c.execute(QStringLiteral("INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) SELECT CONCAT('4', LPAD(s.seq + %1, "
                             "7, '0'), '-5'), %2, 'Madre'")
                  .arg(apoderados - alumnos)
                  .arg(alu) +
              nuevos);
    tx.commit();
}

kalmeo::students::SolicitudMatricula solicitud(const QString& r, int i)
{
    kalmeo::students::SolicitudMatricula s;
    s.jornada = QStringLiteral("JORNADA COMPLETA");
    s.tipoPago = QStringLiteral("Cuponera");
    s.posTipoPago = 0;
    s.anno = QStringLiteral("2026");
    s.rut = r.section('-', 0, 0);
    s.digito = r.section('-', 1);
    s.nombre = QStringLiteral("APELLIDO MATERNO NOMBRE");
    s.fechaPostulacion = QStringLiteral("01/10/2025");
    s.fechaMatricula = QDate(2026, 1, 5);
    s.codEns = QStringLiteral("110");
    s.numGra = QString::number(1 + i % 8);
    return s;
}

// --- The least work, through bare ODBC ----------------------------------------------------------

std::string texto(const QString& s)
{
    return s.toStdString();
}

quint64 filasLeidas(SQLHDBC dbc)
{
    quint64 suma = 0;
    for (const auto& fila : bench::bareRows(dbc, "SHOW SESSION STATUS LIKE 'Handler_read%'"))
        suma += std::stoull(fila.at(1));
    return suma;
}

struct Desnudo {
    Desnudo(const TestDatabase& db, const TestDatabase& baseComunes)
        : campus(texto(common::mariadbConnectionString(db.account().server, db.name(), db.account().user,
                                                        db.account().password))),
          comunes(texto(common::mariadbConnectionString(db.account().server, baseComunes.name(), db.account().user,
                                                         db.account().password)))
    {
    }
    bench::BareOdbc campus;
    std::string comunes;
    int sentencias = 0;

    std::vector<std::vector<std::string>> filas(const QString& sql)
    {
        ++sentencias;
        return bench::bareRows(campus.dbc(), texto(sql));
    }
};

// The press by hand: the settings and the shift in one read; the guardian-RUT repair's search
// through the padded columns' flags (it finds nothing on this campus, so it pads nothing); the
// checks (registration guardian, his phone and e-mail, an enrolment of the year, the course's fee
// values) in one read; the black lists and debtor lists of the network in one read on a connection
// to the shared database opened for the press, as the program does; the student's and family's
// earlier debts in one read; then one transaction that locks the applicant, checks again that he is
// not enrolled, writes the enrolment, the applicant's mark, the vacancy, the application's year, the
// guardian link (and deletes the registration's), the two logs, the eleven month rows and details
// of the fee plan set-based, and the three accounting snapshots. It leaves out what only another
// variant or a refusal needs (discounts, cheques, the repair's writes, the questions).
void prensaDesnuda(Desnudo& d, const QString& r, int i)
{
    const QString q = QStringLiteral("'%1'").arg(r);
    const QString numGra = QString::number(1 + i % 8);
    d.filas(QStringLiteral("SELECT (SELECT cod_jor FROM jornadas WHERE des_jor = 'JORNADA COMPLETA'), (SELECT "
                           "GROUP_CONCAT(param, '=', valor) FROM cfg WHERE param LIKE 'Mat%')"));
    d.filas(QStringLiteral(
        "SELECT 1 FROM apoderados WHERE rut_apo_sin_cero = 1 UNION ALL SELECT 1 FROM apo_x_alu WHERE rut_apo_sin_cero = 1 "
        "UNION ALL SELECT 1 FROM fnza_mensualidad WHERE run_apo_sin_cero = 1 UNION ALL SELECT 1 FROM fnza_cuponeras WHERE "
        "rut_apo_sin_cero = 1 UNION ALL SELECT 1 FROM fnza_cheques_recibidos WHERE run_apo_sin_cero = 1 UNION ALL SELECT 1 "
        "FROM fnza_boletas WHERE run_apo_sin_cero = 1 UNION ALL SELECT 1 FROM apo_x_ins WHERE rut_apo_sin_cero = 1 UNION "
        "ALL SELECT 1 FROM postulantes WHERE rut_mad_alu_sin_cero = 1 OR rut_pad_alu_sin_cero = 1 LIMIT 1"));
    const auto chequeo = d.filas(
        QStringLiteral("SELECT i.rut_apo, a.cel_apo, a.email, EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = i.ci_alu "
                       "AND m.activo_alu = 'SI' AND m.anno_mat = 2026), EXISTS (SELECT 1 FROM fnza_descuento WHERE agno = "
                       "2026 AND curso = '110%1' AND colegio = 'QRB001') FROM apo_x_ins i JOIN apoderados a ON a.rut_apo = "
                       "i.rut_apo WHERE i.ci_alu = %2")
            .arg(numGra, q));
    if (chequeo.empty() || chequeo[0][3] != "0")
        throw std::runtime_error("the bare press found no applicant to enrol");
    const QString g = QStringLiteral("'%1'").arg(QString::fromStdString(chequeo[0][0]));
    {
        bench::BareOdbc red(d.comunes);
        ++d.sentencias;
        bench::bareRows(red.dbc(),
                        texto(QStringLiteral("SELECT EXISTS (SELECT 1 FROM fnza_lista_negra_apoderados WHERE ci_apo = %1 "
                                             "AND bloqueado = 1), EXISTS (SELECT 1 FROM fnza_lista_negra_alumnos WHERE "
                                             "ci_alu = %2 AND bloqueado = 1), EXISTS (SELECT 1 FROM alumnos_deudores WHERE "
                                             "ci_alu = %2), EXISTS (SELECT 1 FROM apoderados_deudores WHERE ci_apo = %1), "
                                             "EXISTS (SELECT 1 FROM apoderados_cheques_protestados WHERE ci_apo = %1 OR "
                                             "ci_tit = %1)")
                                  .arg(g, q)));
    }
    d.filas(QStringLiteral("SELECT SUM(d.monto_tot_cuota - d.monto_abono) FROM apo_x_alu x JOIN fnza_detalle_mensualidad "
                           "d ON d.run_alu = x.ci_alu AND d.agno = x.agno WHERE x.rut_apo = %1 AND x.agno BETWEEN 2020 AND "
                           "2026 AND d.monto_tot_cuota > d.monto_abono")
                .arg(g));
    d.filas(QStringLiteral("START TRANSACTION"));
    d.filas(QStringLiteral("SELECT ci_alu FROM postulantes WHERE ci_alu = %1 FOR UPDATE").arg(q));
    d.filas(QStringLiteral("SELECT 1 FROM matriculas WHERE ci_alu = %1 AND activo_alu = 'SI' AND anno_mat = 2026").arg(q));
    d.filas(QStringLiteral("INSERT INTO matriculas (usuario_ingreso, forma_pago, ci_alu, activo_alu, num_mat, fec_mat, "
                           "fec_mat_r, cod_ens, cod_jor, anno_mat, ind_cup, ind_cheq, ind_pac, ind_cont, num_gra, ind_beca, "
                           "ind_mbeca, fec_retiro, confirmado, vacante_tomada) VALUES ('Banco de pruebas', 'Cuponera', %1, "
                           "'SI', '00000', '2026-01-05', '2026-01-05', '110', '1', 2026, 1, '0', 0, '0', %2, '0', '0', "
                           "'1111-11-11', 'SI', 1)")
                .arg(q, numGra));
    d.filas(QStringLiteral("UPDATE postulantes SET matriculado_alu = 1 WHERE ci_alu = %1").arg(q));
    d.filas(QStringLiteral("UPDATE vac_x_nivel SET ocu_vac = ocu_vac + 1, dis_vac = total_vac - ocu_vac WHERE cod_ens = "
                           "'110' AND num_gra = %1 AND cod_jor = '1' AND agno = 2026")
                .arg(numGra));
    d.filas(QStringLiteral("UPDATE postulaciones SET anno_pos_alu = 2026 WHERE ci_alu = %1 AND fec_pos = '2025-10-01'").arg(q));
    d.filas(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) SELECT ci_alu, rut_apo, parent_apo, "
                           "2026 FROM apo_x_ins WHERE ci_alu = %1 ON DUPLICATE KEY UPDATE parent_apo = VALUES(parent_apo)")
                .arg(q));
    d.filas(QStringLiteral("DELETE FROM apo_x_ins WHERE ci_alu = %1").arg(q));
    // The guardian's plan of the year, built as any change of it is: what pricing the family needs
    // (each student's course fees, scholarship, payment form, the guardian's agreement and the
    // course's share of it, whether he was in a course the year before, a kindergarten agreement),
    // then the plan locked by its owners, so a row another workstation wrote meanwhile is seen.
    const auto familia = d.filas(
        QStringLiteral("SELECT x.ci_alu, m.ind_beca, m.ind_mbeca, m.ind_cont, m.ind_cheq, a.cod_conv, f.arancel_base, "
                       "f.cuota_cero, f.hermanos, f.convenio1, EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = "
                       "x.ci_alu AND c.agno = 2025 AND c.activo_alu = 'SI'), EXISTS (SELECT 1 FROM fnza_convenio_jardin j "
                       "WHERE j.run_alu = x.ci_alu AND j.agno = 2026) FROM apo_x_alu x JOIN apoderados a ON a.rut_apo = "
                       "x.rut_apo JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno JOIN fnza_descuento f "
                       "ON f.colegio = 'QRB001' AND f.curso = CONCAT(m.cod_ens, m.num_gra) AND f.agno = 2026 WHERE "
                       "x.rut_apo = %1 AND x.agno = 2026")
            .arg(g));
    if (familia.size() != 1)
        throw std::runtime_error("the bare press expects a family of one");
    if (!d.filas(QStringLiteral("(SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = %1 AND agno = 2026 FOR UPDATE) "
                                "UNION ALL (SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE agno = 2026 AND run_alu "
                                "= %2 FOR UPDATE)")
             .arg(g, q))
             .empty())
        throw std::runtime_error("the bare press found a plan already");
    d.filas(QStringLiteral("INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                           "accion_realizada) VALUES ('BANCO', 'Banco de pruebas', '', '', CURDATE(), CURTIME(), %1, "
                           "'El alumno fue matriculado en %2º EB, para el período 2026')")
                .arg(q, numGra));
    d.filas(QStringLiteral("INSERT INTO REG_OPE (aut_nombre_usuario, FEC_OPE, HOR_OPE, COD_OPE, DES_OPE, PC_IP, PC_NOM) "
                           "VALUES ('BANCO', CURDATE(), CURTIME(), 'MAT', CONCAT('MATRICULAS@', %1), '', '')")
                .arg(q));
    d.filas(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, "
                           "monto_mens_d, estado_mens) SELECT %1, 'QRB001', m.seq, 2026, MAKEDATE(2026, 1) + INTERVAL "
                           "(m.seq - 1) MONTH, IF(m.seq = 2, f.cuota_cero, f.arancel_base), IF(m.seq = 2, f.cuota_cero_d, "
                           "f.arancel_base_d), 'impg' FROM seq_2_to_12 m JOIN fnza_descuento f ON f.colegio = 'QRB001' AND "
                           "f.curso = '110%2' AND f.agno = 2026")
                .arg(g, numGra));
    d.filas(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                           "fech_venc, monto_total, monto_tot_cuota, monto_tot_cuota_d, estado_dtll) SELECT m.folio_mens, %1, "
                           "'QRB001', IF(m.mes = 2, 'ct00', 'esco'), m.mes, 2026, m.fech_venc, m.monto_mens, m.monto_mens, "
                           "m.monto_mens_d, 'impg' FROM fnza_mensualidad m WHERE m.run_apo = %2 AND m.agno = 2026")
                .arg(q, g));
    d.filas(QStringLiteral("INSERT INTO apo_x_alu_contabilidad (ci_alu, rut_apo, parent_apo, agno) SELECT ci_alu, rut_apo, "
                           "parent_apo, agno FROM apo_x_alu WHERE ci_alu = %1 AND agno = 2026")
                .arg(q));
    d.filas(QStringLiteral("INSERT INTO matriculas_contabilidad (ci_alu, anno_mat, fec_mat, fec_mat_r, usuario_ingreso, "
                           "activo_alu, num_mat, cod_ens, num_gra, cod_jor, ind_cup, ind_cheq, ind_pac, ind_cont, ind_beca, "
                           "ind_mbeca, fec_retiro, confirmado, forma_pago) SELECT ci_alu, anno_mat, fec_mat, fec_mat_r, "
                           "usuario_ingreso, activo_alu, num_mat, cod_ens, num_gra, cod_jor, ind_cup, ind_cheq, ind_pac, "
                           "ind_cont, ind_beca, ind_mbeca, fec_retiro, confirmado, forma_pago FROM matriculas WHERE ci_alu = "
                           "%1 AND anno_mat = 2026")
                .arg(q));
    d.filas(QStringLiteral("INSERT INTO fnza_detalle_mensualidad_contabilidad (folio_dtll, folio_mens, run_alu, colegio, "
                           "concepto, mes, agno, fech_venc, monto_total, monto_tot_cuota, monto_tot_cuota_d, monto_abono, "
                           "estado_dtll) SELECT folio_dtll, folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
                           "monto_total, monto_tot_cuota, monto_tot_cuota_d, monto_abono, estado_dtll FROM "
                           "fnza_detalle_mensualidad WHERE run_alu = %1 AND agno = 2026")
                .arg(q));
    d.filas(QStringLiteral("COMMIT"));
}

// The keystroke by hand: the accepted, not enrolled applicants whose surname starts so, in the
// window's order, with the columns the list shows.
void teclaDesnuda(Desnudo& d)
{
    d.filas(QStringLiteral("SELECT p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu, s.cod_jor, p.cod_ens, p.num_gra, "
                           "s.fec_pos, s.anno_pos_alu FROM postulantes p JOIN postulaciones s ON s.ci_alu = p.ci_alu WHERE "
                           "p.ape_pat_alu LIKE 'APELLIDO12%' AND s.viii_sit_fin_alu = 'A' AND p.matriculado_alu <> 1 ORDER "
                           "BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu, s.fec_pos"));
}

// The number run by hand, in one transaction: the numbering keys of the year's course places and
// enrolments (one statement a table) and the applicants' surname sort columns; the numbered list
// read once (every group, its row numbers taken by the server); the year's numbers reset, the
// unconfirmed enrolments dated today; the numbers and dates written from that ranking in one
// statement for the enrolments and one for the course places; the late enrolments numbered after
// their group's last in one statement; and the count of those left without a number.
void numerosDesnudos(Desnudo& d)
{
    const QString claves = QStringLiteral(
        "ens = CASE cod_ens WHEN '111' THEN '111' WHEN '996' THEN '010' WHEN '010' THEN '010' WHEN '110' THEN '110' "
        "WHEN '310' THEN '310' ELSE ens END, gra = CASE cod_ens WHEN '111' THEN '3' WHEN '996' THEN '4' WHEN '010' "
        "THEN '5' WHEN '110' THEN num_gra WHEN '310' THEN num_gra ELSE gra END, pre = CASE cod_ens WHEN '111' THEN "
        "'PG' WHEN '996' THEN 'PK' WHEN '010' THEN 'K' WHEN '110' THEN num_gra WHEN '310' THEN num_gra ELSE pre END");
    const QString orden = QStringLiteral(
        "SELECT m.ci_alu, a.ens, ROW_NUMBER() OVER (PARTITION BY a.ens ORDER BY CAST(a.gra AS UNSIGNED), a.gra, "
        "a.let_cur, p.ape_pat_alu_ord, p.ape_mat_alu_ord, p.nom_alu, m.ci_alu) AS n FROM matriculas m JOIN alu_x_cur a ON "
        "a.ci_alu = m.ci_alu AND a.agno = 2026 AND a.ens = m.ens JOIN postulantes p ON p.ci_alu = m.ci_alu WHERE "
        "m.anno_mat = 2026 AND m.ens <> '' AND m.fec_mat <= '2026-03-31'");
    d.filas(QStringLiteral("START TRANSACTION"));
    d.filas(QStringLiteral("UPDATE alu_x_cur SET ") + claves + QStringLiteral(" WHERE agno = 2026"));
    d.filas(QStringLiteral("UPDATE matriculas SET ") + claves + QStringLiteral(" WHERE anno_mat = 2026"));
    d.filas(QStringLiteral("UPDATE postulantes SET ape_pat_alu_ord = REPLACE(ape_pat_alu, ' ', ''), ape_mat_alu_ord = "
                           "REPLACE(ape_mat_alu, ' ', '')"));
    d.filas(orden + QStringLiteral(" ORDER BY a.ens, n"));
    d.filas(QStringLiteral("UPDATE matriculas SET num_mat = '00000' WHERE anno_mat = 2026 AND fec_mat <= '2026-03-31'"));
    d.filas(QStringLiteral("UPDATE matriculas SET fec_mat = CURDATE() WHERE anno_mat = 2026 AND confirmado = 'NO'"));
    d.filas(QStringLiteral("UPDATE matriculas m JOIN (") + orden +
            QStringLiteral(") x ON x.ci_alu = m.ci_alu SET m.num_mat = LPAD(x.n, 5, '0'), m.fec_mat = '2026-03-01' "
                           "WHERE m.anno_mat = 2026 AND m.fec_mat <= '2026-03-31'"));
    d.filas(QStringLiteral("UPDATE alu_x_cur a JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = 2026 AND "
                           "m.fec_mat = '2026-03-01' AND m.num_mat <> '00000' SET a.fec_ing_curso = '2026-03-01', a.fec_mat "
                           "= '2026-03-01' WHERE a.agno = 2026 AND (a.fec_mat IS NULL OR a.fec_mat <= '2026-03-31')"));
    d.filas(QStringLiteral(
        "UPDATE matriculas m JOIN (SELECT t.ci_alu, t.fec_mat, t.ens, ROW_NUMBER() OVER (PARTITION BY t.ens ORDER BY "
        "t.fec_mat, t.num_mat) + IFNULL((SELECT MAX(CAST(b.num_mat AS UNSIGNED)) FROM matriculas b WHERE b.ens = t.ens AND "
        "b.anno_mat = 2026 AND b.fec_mat = '2026-03-01'), 0) AS n FROM matriculas t WHERE t.anno_mat = 2026 AND t.fec_mat "
        "> '2026-03-31' AND t.confirmado = 'SI') x ON x.ci_alu = m.ci_alu AND x.fec_mat = m.fec_mat SET m.num_mat = "
        "LPAD(x.n, 5, '0') WHERE m.anno_mat = 2026 AND m.activo_alu = 'SI' AND m.confirmado = 'SI'"));
    d.filas(QStringLiteral("SELECT COUNT(*) FROM matriculas WHERE num_mat = '00000' AND anno_mat = 2026 AND confirmado = "
                           "'SI'"));
    d.filas(QStringLiteral("COMMIT"));
}

// --- Measuring ------------------------------------------------------------------------------------

// What one run of a path asked of the server: statements, rows read on its connection, its time.
struct Cifras {
    double sentencias = 0;
    double filas = 0;
    double ms = 0;
};

Cifras mide(Connection& cn, const std::function<void()>& trabajo)
{
    const auto leidas = [&cn] {
        quint64 s = 0;
        const platform::RecordSet rs = cn.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Handler_read%'"));
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            s += static_cast<quint64>(rs.at(i, 1).toLongLong());
        return s;
    };
    const quint64 vacia = leidas();
    const quint64 antes = leidas();
    const quint64 enviadas = platform::statementsExecuted();
    QElapsedTimer t;
    t.start();
    trabajo();
    Cifras c;
    c.ms = double(t.nsecsElapsed()) / 1e6;
    c.sentencias = double(platform::statementsExecuted() - enviadas);
    c.filas = double(leidas() - antes - (antes - vacia));
    return c;
}

Cifras mideDesnudo(Desnudo& d, const std::function<void()>& trabajo)
{
    const quint64 vacia = filasLeidas(d.campus.dbc());
    const quint64 antes = filasLeidas(d.campus.dbc());
    const int enviadas = d.sentencias;
    QElapsedTimer t;
    t.start();
    trabajo();
    Cifras c;
    c.ms = double(t.nsecsElapsed()) / 1e6;
    c.sentencias = d.sentencias - enviadas;
    c.filas = double(filasLeidas(d.campus.dbc()) - antes - (antes - vacia));
    return c;
}

// A path's figures at a size: ours and the least work's, and the median time of ours.
struct Camino {
    const char* nombre;
    double metaTiempo;
    Cifras nuestro[2], desnudo[2];
    double tiempo[2] = {};
    double unidades[2] = {1, 1};  // units of work a run (rows for the rows' aim)
};

bool informaTamanos(const Camino& c, double cotaSentencias, double filasPorUnidad)
{
    bool bien = true;
    for (int t = 0; t < 2; ++t)
        std::printf("%s, %d alumnos: %.0f sentencias (a mano %.0f), %.0f filas leídas (a mano %.0f), %.1f por unidad\n",
                    c.nombre, kTamanos[t], c.nuestro[t].sentencias, c.desnudo[t].sentencias, c.nuestro[t].filas,
                    c.desnudo[t].filas, c.nuestro[t].filas / c.unidades[t]);
    bien &= bench::withinAim(std::string(c.nombre) + ": sentencias con 1.500 alumnos",
                             c.nuestro[1].sentencias, std::min(c.nuestro[0].sentencias, cotaSentencias));
    bien &= bench::withinAim(std::string(c.nombre) + ": filas leídas por unidad con 1.500 alumnos",
                             c.nuestro[1].filas / c.unidades[1], filasPorUnidad);
    bien &= bench::withinAim(std::string(c.nombre) + ": tiempo con 1.500 alumnos / con 150", c.tiempo[1] / c.tiempo[0],
                             kCrecimiento);
    return bien;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        // The network's shared database under a name of the program's own, which its KALMEO.INI gives.
        TestDatabase comunes{TestDatabase::Comunes{}};
        QFile f(test::sourceDir() + QStringLiteral("/db/comunes/comunes_kalmeo.sql"));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("comunes_kalmeo.sql");
        for (const QString& s : test::splitStatements(QString::fromUtf8(f.readAll())))
            comunes.connection().execute(s);
        auto& login = common::loginState();
        login.UsuarioActual = QStringLiteral("BANCO");
        login.NombreUsuario = QStringLiteral("Banco de pruebas");
        login.AnnoActual = QStringLiteral("2026");

        const auto sinPreguntas = [](const platform::MessageRequest&) { return platform::Answer::No; };
        students::EntornoMatricula entorno;
        entorno.hoy = QDate(2026, 1, 5);
        Camino prensa{"matrícula", 1.5, {}, {}};
        Camino tecla{"una tecla de la búsqueda", 1.3, {}, {}};
        Camino numeros{"números de matrícula", 1.35, {}, {}};
        bench::Comparison comparacion;
        for (int t = 0; t < 2; ++t) {
            const int alumnos = kTamanos[t];
            std::printf("=== %d alumnos\n", alumnos);
            TestDatabase campus;
            siembra(campus.connection(), alumnos);
            login.ServidorBD = campus.account().server;
            auto programa = campus.openAnother();
            Connection& cn = *programa;
            Desnudo desnudo(campus, comunes);

            // Each press enrols the next applicant, ours and the least work's taking turns.
            int siguiente = alumnos;
            const int ultimo = alumnos * 8;
            const auto nuevo = [&] {
                if (siguiente >= ultimo)
                    throw std::runtime_error("no applicants left to enrol");
                return siguiente++;
            };
            int actual = 0;
            const auto matricula = [&] {
                const auto r = students::Matricular(solicitud(run(actual), actual), cn, sinPreguntas, entorno);
                if (r.fin != students::ResultadoMatricula::Fin::Matriculado)
                    throw std::runtime_error("the press did not enrol: " +
                                             (r.mensajes.empty() ? std::string("?") : r.mensajes.back().text.toStdString()));
            };
            const auto matriculaDesnuda = [&] { prensaDesnuda(desnudo, run(actual), actual); };
            const auto busca = [&] { students::BuscaPostulantes(QStringLiteral("APELLIDO12"), cn); };
            const auto numera = [&] { students::NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn); };
            const auto numeraDesnudo = [&] { numerosDesnudos(desnudo); };

            // Once as the seeding left the statistics, then analysed.
            actual = nuevo();
            const Cifras sinEstadisticas = mide(cn, matricula);
            const Cifras numeracionSinEstadisticas = mide(cn, numera);
            std::printf("sin ANALYZE: una matrícula %.1f ms, %.0f filas leídas; la numeración %.1f ms, %.0f filas\n",
                        sinEstadisticas.ms, sinEstadisticas.filas, numeracionSinEstadisticas.ms,
                        numeracionSinEstadisticas.filas);
            campus.connection().execute("ANALYZE TABLE apoderados, postulantes, postulaciones, matriculas, alu_x_cur, "
                                        "apo_x_alu, apo_x_ins, fnza_detalle_mensualidad, fnza_mensualidad");

            actual = nuevo();
            prensa.nuestro[t] = mide(cn, matricula);
            actual = nuevo();
            prensa.desnudo[t] = mideDesnudo(desnudo, matriculaDesnuda);
            tecla.nuestro[t] = mide(cn, busca);
            tecla.desnudo[t] = mideDesnudo(desnudo, [&] { teclaDesnuda(desnudo); });
            tecla.unidades[t] = double(students::BuscaPostulantes(QStringLiteral("APELLIDO12"), cn).size());
            numeros.nuestro[t] = mide(cn, numera);
            numeros.desnudo[t] = mideDesnudo(desnudo, numeraDesnudo);
            numeros.unidades[t] = alumnos;

            const bench::Rounds rondas{7, 0.3};
            comparacion.atMost(prensa.nombre + std::string(" / a mano"), prensa.metaTiempo,
                               {matricula, matriculaDesnuda, [&] { actual = nuevo(); }}, rondas);
            comparacion.atMost(tecla.nombre + std::string(" / a mano"), tecla.metaTiempo,
                               {busca, [&] { teclaDesnuda(desnudo); }}, rondas);
            comparacion.atMost(numeros.nombre + std::string(" / a mano"), numeros.metaTiempo, {numera, numeraDesnudo},
                               rondas);
            // The median of a few more runs of ours, for the growth.
            for (Camino* c : {&prensa, &tecla, &numeros}) {
                std::vector<double> v;
                for (int k = 0; k < (bench::coarseGuard() ? 1 : 5); ++k) {
                    if (c == &prensa)
                        actual = nuevo();
                    v.push_back(mide(cn, c == &prensa ? std::function<void()>(matricula)
                                                      : c == &tecla ? std::function<void()>(busca) : numera)
                                    .ms);
                }
                std::sort(v.begin(), v.end());
                c->tiempo[t] = v[v.size() / 2];
            }
        }
        bool bien = comparacion.exitCode() == 0;
        // The rows read for one unit of work at 1,500 students no more than at 150 (a twentieth for
        // the sampled statistics): what grows with the campus fails whatever the machine does.
        bien &= informaTamanos(prensa, kSentenciasPrensa, 1.05 * prensa.nuestro[0].filas);
        bien &= bench::withinAim("una tecla: sentencias", tecla.nuestro[1].sentencias, 1);
        // A keystroke reads what the search by hand reads for each applicant it finds.
        bien &= informaTamanos(tecla, 1, 1.1 * tecla.desnudo[1].filas / tecla.unidades[1]);
        bien &= informaTamanos(numeros, kSentenciasNumeros, 1.05 * numeros.nuestro[0].filas / numeros.unidades[0]);
        return bien ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_matricula: %s\n", e.what());
        return 2;
    }
}
