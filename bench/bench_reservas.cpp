// Reservations and the change of guardian on a seeded campus (1,500 students in 45 courses, five
// years of class lists and enrolments, 150,000 fee details under their guardians' month rows,
// 30,000 applicants), each against bare ODBC doing the same, timed in interleaved rounds:
//   the reservation panel opened for a student with two siblings (deadline, exemption, the
//   family's black list and debts) / its least work (panelDesnudo below), aim at most 1.33 (about
//   1.02 measured); its
//   statements (two, on either campus) held exactly and its time on the large campus against the
//   small; its own statements replayed bare printed as the layer's overhead, without an aim
//   a whole grade's course load and the statistics of the 45 courses / their least work
//   (cargaGradoDesnuda below), aim at most 1.41 (about 1.08 measured); their own statements replayed bare printed as the
//   layer's overhead, without an aim
//   a name keystroke in the change-of-guardian window over the 30,000 applicants (the search and
//   the list filled) / its least work (teclaDesnuda below), aim at most 1.34 (about 1.03
//   measured); its own statement
//   replayed bare printed as the layer's overhead, without an aim
//   "Guardar Cambios" for a child of a two-child family (guardian record and link, cheques, the fee
//   plan moved, both plans rebuilt, bills, log and audit rows): its statements replayed bare in one
//   transaction printed as the layer's overhead, without an aim
//   the same save on the campus of 150,000 details / on one of 15,000 (150 students), aim at
//   most 1.2: its cost follows the family, not the ledger's size
//   the same save / by hand in bare ODBC (guardaAMano below), aim at most 1.5: both read the two
//   plans as they stand, lock them by key in one order and read them again by owner under the lock,
//   read both families with what pricing them needs (fees, scholarships, payment forms, agreements,
//   the year before) and keep a fee already paid above its new price; the program's 20 statements
//   against the 16 and a commit by hand: both plans locked in two (the lock answering only the
//   rows' keys, as the hand-written one's does), the guardianship locked with the former guardian's
//   other students held and the new guardian's codes in one, the link replaced in two; the plan's
//   move in five (ward counts and month rows in one, details, month totals, the former guardian's
//   coupons and agency debts read under lock) where the hand-written one takes two; its two
//   rebuilds reading both guardians' year's schedules with their plans under the lock the save took
//   first in one statement of seven parts (each part reading both families, each table named by the
//   index that reaches their rows), then writing two each. Measured at 1.47 to 1.52 (medians; 1.63
//   to 1.68 with 21 statements, each family read apart and the lock answering all the rows hold,
//   in the same runs) on a machine shared with other builds and test runs
// Each replayed comparison prints its statement count; the save's statements, there and back and on
// the small campus, are held to their exact count. Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/ledger/recalcula_cuota.h"
#include "platform/database.h"
#include "students/admissions/reservas.h"
#include "students/admissions/reservas_informes.h"
#include "students/enrolment/cambio_apoderado.h"
#include "students/enrolment/ui/form_cambio_apo_prox.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QStringListModel>
#include <QLineEdit>
#include <QListWidget>
#include <QString>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr int kAnnoReserva = 2026;
constexpr int kAnnosReserva = 5;
constexpr int kPostulantesReserva = 30000;
// The statements of one "Guardar Cambios" of the two-child family, either way and on either campus:
// the guardianship, record, cheques and month rows moved (both plans locked first), both plans
// rebuilt on that lock (both years' schedules and plans read in one statement, then one write per
// kind of row each), the families' live coupons, bills, log and audit rows.
constexpr double kSentenciasGuardar = 20;
// The panel's: its settings in one statement, the family's black lists and debts in one more.
constexpr double kSentenciasPanel = 2;
// Against the same save by hand: see the opening comment.
constexpr double kMetaGuardar = 1.5;

// The families of a campus of `alumnos` students: the first two fifths in families of three, the
// next two fifths in families of two, the rest alone. Student s belongs to guardian familia(s).
struct CampusReserva {
    int alumnos = 0;
    int tres() const { return alumnos * 2 / 5; }
    int dos() const { return alumnos * 4 / 5; }
    int familia(int s) const
    {
        if (s < tres())
            return s / 3;
        if (s < dos())
            return tres() / 3 + (s - tres()) / 2;
        return tres() / 3 + (dos() - tres()) / 2 + (s - dos());
    }
    // The family changed: the first two-child family's elder child passes to the first single
    // child's guardian and back.
    int hijoCambiado() const { return tres(); }
    int hermano() const { return tres() + 1; }
    int solo() const { return dos(); }
};

QString runAlumnoReserva(int s)
{
    return QStringLiteral("%1-0").arg(10000000 + s);
}
QString rutApoderadoReserva(int g)
{
    return QStringLiteral("%1-5").arg(40000000 + g);
}

// The SQL of a student's guardian RUT, from the seed's row number `s`.
QString familiaSql(const CampusReserva& c, const QString& s)
{
    return QStringLiteral("CONCAT(40000000 + CASE WHEN %1 < %2 THEN %1 DIV 3 WHEN %1 < %3 THEN %4 + (%1 - %2) DIV 2 "
                          "ELSE %5 + (%1 - %3) END, '-5')")
        .arg(s)
        .arg(c.tres())
        .arg(c.dos())
        .arg(c.tres() / 3)
        .arg(c.tres() / 3 + (c.dos() - c.tres()) / 2);
}

// The course of student s among the 45: basic 1 to 8 A-D, secondary 1 to 4 A-C, one kinder.
const char* const kCursoEnsSql = "CASE WHEN s.seq MOD 45 < 32 THEN '110' WHEN s.seq MOD 45 < 44 THEN '310' ELSE '010' END";
const char* const kCursoGraSql =
    "CASE WHEN s.seq MOD 45 < 32 THEN 1 + (s.seq MOD 45) DIV 4 WHEN s.seq MOD 45 < 44 THEN 1 + (s.seq MOD 45 - 32) DIV 3 "
    "ELSE 1 END";
const char* const kCursoLetSql =
    "CASE WHEN s.seq MOD 45 < 32 THEN CHAR(65 + (s.seq MOD 45) MOD 4) WHEN s.seq MOD 45 < 44 THEN "
    "CHAR(65 + (s.seq MOD 45 - 32) MOD 3) ELSE 'A' END";

void siembraCampusReserva(Connection& cn, const CampusReserva& c)
{
    const QString todos = QStringLiteral("seq_0_to_%1 s").arg(c.alumnos - 1);
    const QString ci = QStringLiteral("CONCAT(10000000 + s.seq, '-0')");
    const QString hasta = QString::number(kAnnoReserva);
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES "
               "('010', 'KINDER', '1', 1, 'K'), ('110', 'BASICA', '8', 2, 'B'), ('310', 'MEDIA', '4', 3, 'M')");
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('GEN_RES_MAT_READY', '2099-12-31', ?)",
               {QString::number(kAnnoReserva)});
    cn.execute("INSERT INTO tipo_apo (cod_tipo_apo, des_tipo_apo) VALUES (1, 'TITULAR'), (2, 'SUPLENTE')");
    cn.execute("INSERT INTO convenios (cod_conv, des_conv) VALUES (0, 'NINGUNO'), (3, 'MUNICIPAL')");
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, provincia, comuna) VALUES ('13123', 'SANTIAGO', 'PROVIDENCIA')");
    for (const char* curso : {"0101", "1101", "1102", "1103", "1104", "1105", "1106", "1107", "1108", "3101", "3102",
                              "3103", "3104"})
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d) VALUES ('QRB001', ?, ?, 100000, 100000, 15, 10, 200000, 200000)",
                   {curso, kAnnoReserva});

    // The applicants: the students first, then as many others; twenty surnames of each kind.
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu, fon_alu) "
                              "SELECT IF(s.seq < %1, CONCAT(10000000 + s.seq, '-0'), CONCAT(30000000 + s.seq, '-1')), "
                              "ELT(1 + s.seq MOD 20, 'GONZALEZ', 'MUÑOZ', 'ROJAS', 'DIAZ', 'PEREZ', 'SOTO', 'CONTRERAS', "
                              "'SILVA', 'MARTINEZ', 'SEPULVEDA', 'MORALES', 'RODRIGUEZ', 'LOPEZ', 'FUENTES', 'HERNANDEZ', "
                              "'TORRES', 'ARAYA', 'FLORES', 'ESPINOZA', 'VALENZUELA'), "
                              "ELT(1 + (s.seq DIV 20) MOD 20, 'CASTILLO', 'TAPIA', 'REYES', 'GUTIERREZ', 'CASTRO', "
                              "'PIZARRO', 'ALVAREZ', 'VASQUEZ', 'SANCHEZ', 'FERNANDEZ', 'RAMIREZ', 'CARRASCO', 'GOMEZ', "
                              "'CORTES', 'HERRERA', 'NUÑEZ', 'JARA', 'VERGARA', 'RIVERA', 'FIGUEROA'), "
                              "CONCAT('NOMBRE', s.seq MOD 97), DATE_ADD('2008-01-01', INTERVAL s.seq MOD 4000 DAY), "
                              "'5551234' FROM seq_0_to_%2 s")
                   .arg(c.alumnos)
                   .arg(std::max(kPostulantesReserva, c.alumnos) - 1));
    cn.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cod_conv) "
                              "SELECT DISTINCT %1, 'APODERADO', 'APELLIDO', 'MATERNO', 'N' FROM %2")
                   .arg(familiaSql(c, QStringLiteral("s.seq")), todos));
    for (int anno = kAnnoReserva - kAnnosReserva + 1; anno <= kAnnoReserva; ++anno) {
        const QString a = QString::number(anno);
        cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, "
                                  "confirmado, fec_mat, fec_retiro, reserva) SELECT %1, %2, s.seq + 1, %3, %4, 'SI', 'SI', "
                                  "'%5-01-10', '1111-11-11', s.seq MOD 3 FROM %6")
                       .arg(ci, a, kCursoEnsSql, kCursoGraSql, a, todos));
        cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam, "
                                  "fec_mat) SELECT %1, %2, %3, %4, %5, 'SI', '1111-11-11', '%2-01-10' FROM %6")
                       .arg(ci, a, kCursoEnsSql, kCursoGraSql, kCursoLetSql, todos));
        cn.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) SELECT %1, %2, %3, 'Padre' "
                                  "FROM %4")
                       .arg(ci, familiaSql(c, QStringLiteral("s.seq")), a, todos));
        cn.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, chq_fecha) "
                                  "SELECT %1, %2, 'cart', '%2-04-05' FROM %3 WHERE s.seq MOD 3 = 0")
                       .arg(familiaSql(c, QStringLiteral("s.seq")), a, todos));
        cn.execute(QStringLiteral("INSERT INTO fnza_letra_cab (run_apo, agno, estado_letra) SELECT %1, %2, 'V' FROM %3 "
                                  "WHERE s.seq MOD 7 = 0")
                       .arg(familiaSql(c, QStringLiteral("s.seq")), a, todos));
    }
    // Every guardian's ten month rows a year, each with his students' twenty paid details (an
    // enrolment fee and a school fee a month), but the two families that change guardian this year:
    // the ledger builds their plans below.
    const QString cambiados = QStringLiteral("'%1', '%2'").arg(rutApoderadoReserva(c.familia(c.hijoCambiado())),
                                                                rutApoderadoReserva(c.familia(c.solo())));
    cn.execute(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens) "
                              "SELECT DISTINCT x.rut_apo, 'QRB001', k.seq, x.agno, "
                              "MAKEDATE(x.agno, 1) + INTERVAL (k.seq - 1) MONTH + INTERVAL 9 DAY, 'pgdo' "
                              "FROM apo_x_alu x JOIN seq_1_to_10 k WHERE NOT (x.agno = %1 AND x.rut_apo IN (%2))")
                   .arg(hasta, cambiados));
    cn.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                              "fech_venc, monto_total, monto_tot_cuota, monto_abono, estado_dtll) "
                              "SELECT fm.folio_mens, x.ci_alu, 'QRB001', IF(k.seq, 'esco', 'ct00'), fm.mes, x.agno, "
                              "fm.fech_venc, 50000, 50000, 50000, 'pgdo' FROM fnza_mensualidad fm "
                              "STRAIGHT_JOIN apo_x_alu x ON x.rut_apo = fm.run_apo AND x.agno = fm.agno "
                              "JOIN seq_0_to_1 k"));
    cn.execute("UPDATE fnza_mensualidad m JOIN (SELECT folio_mens, SUM(monto_tot_cuota) n, SUM(monto_abono) a FROM "
               "fnza_detalle_mensualidad GROUP BY folio_mens) s ON s.folio_mens = m.folio_mens "
               "SET m.monto_mens = s.n, m.abono_mens = s.a");
    for (int hijo : {c.hijoCambiado(), c.solo()})
        if (!finance::RecalculaCuota_Apo(rutApoderadoReserva(c.familia(hijo)), kAnnoReserva, cn).valor)
            throw std::runtime_error("the ledger built no plan for a family that changes guardian");
    cn.execute("ANALYZE TABLE postulantes, matriculas, alu_x_cur, apo_x_alu, fnza_mensualidad, fnza_detalle_mensualidad, "
               "fnza_cheques_recibidos, fnza_letra_cab");
}

// A child passed between two guardians and back, one save a run: the state both sides share.
class VaivenApoderado {
public:
    explicit VaivenApoderado(const CampusReserva& c) : campus_(c) {}

    students::CambioApoderado cambio() const
    {
        students::CambioApoderado c;
        c.ciAlu = runAlumnoReserva(campus_.hijoCambiado());
        c.nombreAlumno = c.ciAlu;
        c.agno = kAnnoReserva;
        const QString a = rutApoderadoReserva(campus_.familia(campus_.hijoCambiado()));
        const QString b = rutApoderadoReserva(campus_.familia(campus_.solo()));
        c.rutAnterior = ida_ ? a : b;
        const QString hacia = ida_ ? b : a;
        c.nombreAnterior = QStringLiteral("APODERADO");
        students::FormularioCambio& f = c.formulario;
        f.digitos = hacia.section(u'-', 0, 0);
        f.digito = hacia.section(u'-', 1);
        f.nombres = QStringLiteral("APODERADO");
        f.apellidoPaterno = QStringLiteral("APELLIDO");
        f.apellidoMaterno = QStringLiteral("MATERNO");
        f.direccion = QStringLiteral("CALLE 1");
        f.comuna = QStringLiteral("PROVIDENCIA");
        f.region = QStringLiteral("SANTIAGO");
        f.fono = QStringLiteral("5551234");
        f.celular = QStringLiteral("  ");
        f.nivelEducacional = QStringLiteral("Media Completa");
        f.parentesco = QStringLiteral("Padre");
        f.ocupacion = QStringLiteral("CONTADOR");
        f.empresa = QStringLiteral("ACME");
        f.fonoEmpresa = QStringLiteral("5554321");
        f.convenio = QStringLiteral("MUNICIPAL");
        f.tipoApoderado = QStringLiteral("TITULAR");
        return c;
    }
    bool ida() const { return ida_; }
    void guarda(Connection& cn)
    {
        const students::ResultadoCambio r = students::GuardaCambioApoderado(cambio(), cn);
        if (!r.hecho || r.traspaso.caso != finance::CasoTraspaso::MueveDetalles)
            throw std::runtime_error("the change of guardian was not saved as a move of details");
        ida_ = !ida_;
    }
    void cambia() { ida_ = !ida_; }

    // The two guardians of the save due: the child's present one and the one he goes to.
    std::pair<std::string, std::string> apoderados() const
    {
        const std::string a = rutApoderadoReserva(campus_.familia(campus_.hijoCambiado())).toStdString();
        const std::string b = rutApoderadoReserva(campus_.familia(campus_.solo())).toStdString();
        return ida_ ? std::pair{a, b} : std::pair{b, a};
    }
    std::string alumno() const { return runAlumnoReserva(campus_.hijoCambiado()).toStdString(); }

private:
    CampusReserva campus_;
    bool ida_ = true;
};

// "Guardar Cambios" of the save due as a person would write it by hand to be fast, with the same
// guarantees, in one transaction: both guardians' plans read as they stand, locked by key in one
// order and read again by owner under the lock, and the guardianship read under lock; the
// guardian's record, the link and the cheques written; the child's details moved to the new
// guardian's month rows of the same months (created where missing) in one UPDATE; both families
// read with what pricing them needs (fees, scholarships, payment forms, agreements, the year
// before, kindergarten agreements), their fees (the elder at the base, a younger one less the
// sibling share, a scholar none, the agreement's share off the rest; one already paid above its
// new price keeps it) in one UPDATE, their month rows taken again from their details in one and the
// empty ones deleted in one; the old guardian's bills annulled; the log and the two audit rows.
void guardaAMano(SQLHDBC dbc, const VaivenApoderado& vaiven)
{
    const auto [viejo, nuevo] = vaiven.apoderados();
    const std::string alumno = vaiven.alumno();
    const std::string ambos = "'" + viejo + "', '" + nuevo + "'";
    const std::string anno = std::to_string(kAnnoReserva);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    // Both plans as they stand (the month rows and their details, and the families' students'
    // details), then locked by key in that order (one order for every workstation) and read again by
    // owner under the lock: a row another workstation moved, added or deleted in between is caught.
    const auto porDueno = [&](const char* bloqueo) {
        return "(SELECT 'm' AS k, m.folio_mens AS f FROM fnza_mensualidad m WHERE m.run_apo IN (" + ambos +
               ") AND m.agno = " + anno + bloqueo + ") UNION ALL (SELECT 'd', d.folio_dtll FROM fnza_mensualidad m JOIN "
               "fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens WHERE m.run_apo IN (" + ambos +
               ") AND m.agno = " + anno + bloqueo + ") UNION ALL (SELECT 'd', d.folio_dtll FROM apo_x_alu x JOIN "
               "fnza_detalle_mensualidad d ON d.run_alu = x.ci_alu AND d.agno = x.agno WHERE x.rut_apo IN (" + ambos +
               ") AND x.agno = " + anno + bloqueo + ")";
    };
    std::set<std::string> foliosMes, foliosDtll;
    for (const auto& f : bench::bareRows(dbc, porDueno("")))
        (f[0] == "m" ? foliosMes : foliosDtll).insert(f[1]);
    const auto lista = [](const std::set<std::string>& folios) {
        std::string l;
        for (const std::string& f : folios)
            l += (l.empty() ? "" : ", ") + f;
        return l.empty() ? std::string("NULL") : l;
    };
    const auto bloqueado = bench::bareRows(
        dbc, "(SELECT 'd', folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll IN (" + lista(foliosDtll) +
                 ") ORDER BY folio_dtll FOR UPDATE) UNION ALL (SELECT 'm', folio_mens FROM fnza_mensualidad WHERE "
                 "folio_mens IN (" + lista(foliosMes) + ") ORDER BY folio_mens FOR UPDATE) UNION ALL " +
                 porDueno(" FOR UPDATE"));
    std::set<std::string> otraVez;
    for (std::size_t i = foliosDtll.size() + foliosMes.size(); i < bloqueado.size(); ++i)
        otraVez.insert(bloqueado[i][0] + bloqueado[i][1]);
    if (otraVez.size() != foliosDtll.size() + foliosMes.size())
        throw std::runtime_error("the hand-written save found the plans moved under their lock");
    if (bench::bareRows(dbc, "SELECT rut_apo FROM apo_x_alu WHERE ci_alu = '" + alumno + "' AND agno = " + anno +
                                 " AND rut_apo = '" + viejo + "' FOR UPDATE")
            .empty())
        throw std::runtime_error("the hand-written save found another guardian");
    bench::bareRows(dbc, "UPDATE apoderados SET noms_apo = 'APODERADO', ape1_apo = 'APELLIDO', ape2_apo = 'MATERNO', "
                         "cod_conv = 'N' WHERE rut_apo = '" + nuevo + "'");
    bench::bareRows(dbc, "UPDATE apo_x_alu SET rut_apo = '" + nuevo + "' WHERE ci_alu = '" + alumno + "' AND agno = " + anno);
    // Only the moved student's cheques and bills: those paying his fees alone, or none when he was the
    // old guardian's only student.
    const std::string soloEl = "NOT EXISTS (SELECT 1 FROM apo_x_alu o WHERE o.rut_apo = '" + viejo + "' AND o.agno = " +
                               anno + " AND o.ci_alu <> '" + alumno + "')";
    bench::bareRows(dbc, "UPDATE fnza_cheques_recibidos c SET c.run_apo = '" + nuevo + "' WHERE c.agno = " + anno +
                             " AND c.run_apo = '" + viejo + "' AND IF(EXISTS (SELECT 1 FROM fnza_chq_mvto v WHERE "
                             "v.folio_chq = c.folio_chq), NOT EXISTS (SELECT 1 FROM fnza_chq_mvto v WHERE v.folio_chq = "
                             "c.folio_chq AND v.run_alu <> '" + alumno + "'), " + soloEl + ")");
    bench::bareRows(dbc, "INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc) SELECT '" + nuevo +
                             "', m.colegio, m.mes, m.agno, m.fech_venc FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d "
                             "ON d.folio_mens = m.folio_mens WHERE d.run_alu = '" + alumno + "' AND d.agno = " + anno +
                             " ON DUPLICATE KEY UPDATE folio_mens = fnza_mensualidad.folio_mens");
    bench::bareRows(dbc, "UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad v ON v.folio_mens = d.folio_mens "
                         "JOIN fnza_mensualidad n ON n.run_apo = '" + nuevo + "' AND n.colegio6 = v.colegio6 AND n.mes = "
                         "v.mes AND n.agno = v.agno SET d.folio_mens = n.folio_mens WHERE d.run_alu = '" + alumno +
                             "' AND d.agno = " + anno);
    const auto familias = bench::bareRows(
        dbc, "SELECT x.rut_apo, x.ci_alu, d.arancel_base, d.hermanos, m.ind_beca, m.ind_mbeca, a.cod_conv, d.convenio1, "
             "m.ind_cont, m.ind_cheq, EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = x.ci_alu AND c.agno = x.agno - 1 "
             "AND c.activo_alu = 'SI'), EXISTS (SELECT 1 FROM fnza_convenio_jardin j WHERE j.run_alu = x.ci_alu AND "
             "j.agno = x.agno) FROM apo_x_alu x JOIN apoderados a ON a.rut_apo = x.rut_apo JOIN matriculas m ON "
             "m.ci_alu = x.ci_alu AND m.anno_mat = x.agno JOIN postulantes p ON p.ci_alu = x.ci_alu JOIN "
             "fnza_descuento d ON d.colegio = (SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1) AND d.curso = "
             "CONCAT(m.cod_ens, m.num_gra) AND d.agno = m.anno_mat WHERE x.rut_apo IN (" + ambos + ") AND x.agno = " +
             anno + " ORDER BY x.rut_apo, m.cod_ens DESC, m.num_gra DESC, p.fec_nacalu");
    std::string valores, alumnos;
    for (std::size_t i = 0; i < familias.size(); ++i) {
        const auto& f = familias[i];
        const bool mayor = i == 0 || f[0] != familias[i - 1][0];
        const long base = std::stol(f[2]);
        const bool beca = f[4] == "1", media = f[5] == "1";
        const long bca = beca ? base : media ? base / 2 : 0;
        const long hermano = mayor || beca || media ? 0 : (base * std::stol(f[3]) + 50) / 100;
        const long conv = f[6] != "N" && !beca && !media ? (base - hermano) * std::stol(f[7]) / 100 : 0;
        valores += (i ? " UNION ALL SELECT '" : "SELECT '") + f[1] + "' AS ci, " + std::to_string(base) +
                   " AS total, " + std::to_string(hermano) + " AS hno, " + std::to_string(bca) + " AS bca, " +
                   std::to_string(conv) + " AS conv";
        alumnos += (i ? ", '" : "'") + f[1] + "'";
    }
    // A fee already paid above its new price keeps its price, as the lock reads it.
    const std::string neto = "GREATEST(0, v.total - v.hno - v.bca - v.conv - d.monto_exen_desc)";
    if (!familias.empty())
        bench::bareRows(dbc, "UPDATE fnza_detalle_mensualidad d JOIN (" + valores +
                                 ") v ON v.ci = d.run_alu SET d.monto_total = v.total, d.monto_exen_hno = v.hno, "
                                 "d.monto_exen_bca = v.bca, d.monto_exen_conv = v.conv, d.monto_tot_cuota = " + neto +
                                 ", d.monto_tot_cuota_d = " + neto + ", d.estado_dtll = CASE WHEN d.monto_abono = " +
                                 neto + " THEN 'clda' WHEN d.monto_abono = 0 THEN 'impg' ELSE 'abon' END WHERE d.agno = " +
                                 anno + " AND d.concepto IN ('ct00', 'esco') AND d.run_alu IN (" + alumnos +
                                 ") AND d.monto_abono <= " + neto);
    bench::bareRows(dbc, "UPDATE fnza_mensualidad m LEFT JOIN (SELECT d.folio_mens, SUM(d.monto_tot_cuota) AS s, "
                         "SUM(d.monto_tot_cuota_d) AS sd, SUM(d.monto_abono) AS a FROM fnza_detalle_mensualidad d JOIN "
                         "fnza_mensualidad x ON x.folio_mens = d.folio_mens WHERE x.run_apo IN (" + ambos + ") AND x.agno = " +
                             anno + " GROUP BY d.folio_mens) t ON t.folio_mens = m.folio_mens SET m.monto_mens = "
                             "COALESCE(t.s, 0), m.monto_mens_d = COALESCE(t.sd, 0), m.abono_mens = COALESCE(t.a, 0), "
                             "m.estado_mens = CASE WHEN COALESCE(t.a, 0) = COALESCE(t.s, 0) THEN 'clda' WHEN "
                             "COALESCE(t.a, 0) = 0 THEN 'impg' WHEN t.a < t.s THEN 'abon' ELSE 'cred' END "
                             "WHERE m.run_apo IN (" + ambos + ") AND m.agno = " + anno);
    // The families' live coupons, locked: a month row left owing nothing takes its coupon out of collection.
    bench::bareRows(dbc, "SELECT k.folio_cupon, k.mes, k.estado, m.monto_mens, m.abono_mens FROM fnza_cuponeras c JOIN "
                         "fnza_deta_cupones k ON k.folio_cuponera = c.folio_cuponera JOIN fnza_mensualidad m ON m.run_apo = "
                         "c.rut_apo AND m.agno = c.agno AND m.mes = k.mes AND m.colegio6 = LEFT(c.colegio, 6) WHERE "
                         "c.rut_apo IN (" + ambos + ") AND c.agno = " + anno + " AND k.estado IN ('GE', 'PE', 'GC', 'RE', "
                         "'ME') ORDER BY k.folio_cupon FOR UPDATE");
    bench::bareRows(dbc, "DELETE m FROM fnza_mensualidad m WHERE m.run_apo IN (" + ambos + ") AND m.agno = " + anno +
                             " AND NOT EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)");
    bench::bareRows(dbc, "UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE run_apo = '" + viejo + "' AND agno = " + anno +
                             " AND estado_letra <> 'A' AND (run_alu = '" + alumno + "' OR (COALESCE(run_alu, '') = '' AND " +
                             soloEl + "))");
    bench::bareRows(dbc, "INSERT INTO cambioapoderado_log (LOGIN_USUARIO, NOMBRE_USUARIO, agno, ACCION, FECHA_MODIFICACION) "
                         "VALUES ('SECRE', 'SECRE', YEAR(CURRENT_DATE), 'Cambio apoderado alumno rut : " + alumno + "', NOW())");
    bench::bareRows(dbc, "INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                         "accion_realizada) VALUES ('SECRE', 'SECRE', '', '', CURDATE(), CURTIME(), '" + alumno +
                             "', 'deja apoderado'), ('SECRE', 'SECRE', '', '', CURDATE(), CURTIME(), '" + alumno +
                             "', 'nuevo apoderado')");
    bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
}

// The least work of the reservation panel, by hand: one SELECT of the deadline, today, the
// exemption, the campus's RBD and the debt tolerance; then one of whether the family (every student
// linked to one of the student's guardians of the year) is blocked: the first guardian black-listed,
// a student black-listed, or a fee of one of them overdue beyond the tolerance. Leaves out nothing
// the panel decides.
void panelDesnudo(SQLHDBC dbc, const std::string& ci)
{
    const std::string agno = std::to_string(kAnnoReserva);
    const auto ajustes = bench::bareRows(
        dbc, "SELECT (SELECT valor FROM cfg WHERE param = 'GEN_RES_MAT_READY' AND agno = '" + agno + "'), "
             "CURRENT_DATE, (SELECT valor FROM cfg WHERE param = 'RES_RBD_SIN_AVISO' LIMIT 1), "
             "(SELECT rdb FROM establecimientos ORDER BY rdb LIMIT 1), "
             "(SELECT valor FROM cfg WHERE param = 'RES_TOLERANCIA_DEUDA' LIMIT 1)");
    const QDate fin = QDate::fromString(QString::fromStdString(ajustes.at(0)[0]).trimmed(), Qt::ISODate);
    if (fin.isValid() && fin < QDate::fromString(QString::fromStdString(ajustes[0][1]), Qt::ISODate))
        throw std::runtime_error("the least work found the deadline passed");
    bool ok = false;
    qint64 tolerancia = QString::fromStdString(ajustes[0][4]).trimmed().toLongLong(&ok);
    if (!ok)
        tolerancia = 5000;
    const std::string familia = "SELECT b.ci_alu FROM apo_x_alu a JOIN apo_x_alu b ON b.rut_apo = a.rut_apo "
                                "WHERE a.ci_alu = '" + ci + "' AND a.agno = " + agno;
    const auto bloqueo = bench::bareRows(
        dbc, "SELECT EXISTS (SELECT 1 FROM fnza_lista_negra_apoderados WHERE ci_apo = (SELECT MIN(rut_apo) FROM "
             "apo_x_alu WHERE ci_alu = '" + ci + "' AND agno = " + agno + ")) OR EXISTS (SELECT 1 FROM "
             "fnza_lista_negra_alumnos WHERE ci_alu IN (" + familia + ")) OR EXISTS (SELECT 1 FROM "
             "fnza_detalle_mensualidad WHERE run_alu IN (" + familia + ") AND monto_tot_cuota > monto_abono + " +
             std::to_string(tolerancia) + " AND (agno < " + agno + " OR (agno = " + agno +
             " AND DATE_FORMAT(fech_venc, '%Y-%m-28') < CURRENT_DATE)))");
    if (bloqueo.at(0)[0] != "0")
        throw std::runtime_error("the least work found the family blocked");
}

// The least work of a grade's course load and the campus's statistics, by hand: one SELECT of the
// grade's students in their open placement of the year with an active enrolment, in name order,
// and one GROUP BY of every course of the year counting its students, reservations and
// withdrawals. Leaves out nothing the window shows.
void cargaGradoDesnuda(SQLHDBC dbc)
{
    const std::string agno = std::to_string(kAnnoReserva);
    const auto filas = bench::bareRows(
        dbc, "SELECT p.ci_alu, CONCAT(p.ape_pat_alu, '  ', p.ape_mat_alu, '  ', p.nom_alu), COALESCE(p.fon_alu, ''), "
             "m.reserva, COALESCE(m.obs_res, ''), ac.fec_mat, m.fec_mat, m.num_mat FROM alu_x_cur ac "
             "JOIN postulantes p ON p.ci_alu = ac.ci_alu JOIN matriculas m ON m.ci_alu = ac.ci_alu "
             "AND m.anno_mat = ac.agno AND m.activo_alu = 'SI' WHERE ac.agno = " + agno + " AND ac.cod_ens = '110' "
             "AND ac.num_gra = 3 AND ac.activo_alu = 'SI' AND ac.fec_cam = '1111-11-11' "
             "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu");
    const auto estadistica = bench::bareRows(
        dbc, "SELECT ce.cod_des, t.num_gra, t.let_cur, t.n, t.reservas, t.renuncias FROM (SELECT ac.cod_ens, "
             "ac.num_gra, ac.let_cur, COUNT(*) AS n, SUM(m.reserva = 1) AS reservas, SUM(m.reserva = 2) AS renuncias "
             "FROM alu_x_cur ac JOIN postulantes p ON p.ci_alu = ac.ci_alu JOIN matriculas m ON m.ci_alu = ac.ci_alu "
             "AND m.anno_mat = ac.agno AND m.activo_alu = 'SI' WHERE ac.agno = " + agno + " AND ac.activo_alu = 'SI' "
             "AND ac.fec_cam = '1111-11-11' GROUP BY ac.cod_ens, ac.num_gra, ac.let_cur) t "
             "LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = t.cod_ens ORDER BY t.cod_ens, t.num_gra, t.let_cur");
    if (filas.size() < 100 || estadistica.size() != 45)
        throw std::runtime_error("the least work's grade or statistics came short");
}

// The least work of a name keystroke, by hand: one SELECT of the enrolled applicants whose full
// name begins with the text, found through the surnames' index (a full name beginning with the text
// has a paternal surname beginning with the text's first word, as the surname is never NULL), their
// distinct names put in a bare Qt list model. Leaves out the list's show and hide.
void teclaDesnuda(SQLHDBC dbc, const std::string& texto, QStringListModel& lista)
{
    const std::string palabra = texto.substr(0, texto.find(' '));
    const auto filas = bench::bareRows(
        dbc, "SELECT p.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) FROM postulantes p "
             "WHERE p.ape_pat_alu LIKE '" + palabra + "%' AND LEFT(CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, "
             "p.nom_alu), " + std::to_string(texto.size()) + ") = '" + texto + "' AND EXISTS (SELECT 1 FROM "
             "matriculas m WHERE m.ci_alu = p.ci_alu) ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu");
    QStringList nombres;
    for (const auto& f : filas)
        if (nombres.isEmpty() || nombres.back() != QString::fromStdString(f[1]))
            nombres << QString::fromStdString(f[1]);
    lista.setStringList(nombres);
    if (nombres.isEmpty())
        throw std::runtime_error("the least work's name search listed nobody");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        auto& login = common::loginState();
        login.AnnoActual = QString::number(kAnnoReserva);
        login.UsuarioActual = QStringLiteral("SECRE");
        login.CargoUsuario = QStringLiteral("#ADM#");

        const CampusReserva grande{1500}, chico{150};
        test::TestDatabase campus;
        test::TestDatabase pequeno;
        std::printf("Seeding a campus of %d students and one of %d...\n", grande.alumnos, chico.alumnos);
        std::fflush(stdout);
        siembraCampusReserva(campus.connection(), grande);
        siembraCampusReserva(pequeno.connection(), chico);
        auto programa = campus.openAnother();
        auto programaChico = pequeno.openAnother();
        Connection& cn = *programa;
        const std::string cadena = test::mariadbConnectionString(campus.account(), campus.name()).toStdString();
        std::printf("Campus: %s fee details, %s applicants; small campus: %s fee details\n",
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM postulantes").toString()),
                    qPrintable(programaChico->scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toString()));

        // The eldest of a family of three.
        const QString conHermanos = runAlumnoReserva(0);
        const auto panelEn = [&](Connection& c) {
            return [&c, &conHermanos] {
                const students::PanelReserva p = students::AbrePanelReserva(conHermanos, QStringLiteral("N"),
                                                                            QStringLiteral("#ADM#"), kAnnoReserva, c);
                if (!p.abre || !p.mensajes.empty())
                    throw std::runtime_error("the panel did not open cleanly");
            };
        };
        const std::function<void()> abrePanel = panelEn(cn);
        {
            bench::BareOdbc desnuda(cadena);
            comparacion.atMost("Reservation panel of a student with two siblings / its least work in bare ODBC", 1.33,
                               {abrePanel, [&] { panelDesnudo(desnuda.dbc(), conHermanos.toStdString()); }});
        }
        bool conteos = true;
        {
            const std::function<void()> abrePanelChico = panelEn(*programaChico);
            const bench::AtSize panel[2] = {
                {double(bench::statementsOf(abrePanelChico)), bench::medianSeconds(abrePanelChico)},
                {double(bench::statementsOf(abrePanel)), bench::medianSeconds(abrePanel)}};
            const std::string campus[2] = {"15,000 details", "150,000 details"};
            conteos = bench::holdsAtBothSizes("reservation panel", "panel", campus, panel, kSentenciasPanel);
        }
        if (comparacion.wanted("Reservation panel, its own statements replayed bare")) {
            const auto eventos = bench::trazaDe(abrePanel, {&cn});
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.shown("Reservation panel, its own statements replayed bare (the layer's overhead)",
                              {abrePanel, [&] { repeticion.ejecuta(); }});
        }

        const auto cargaGrado = [&] {
            students::FiltroCursoReserva f;
            f.codEns = QStringLiteral("110");
            f.numGra = 3;
            f.agno = kAnnoReserva;
            const auto filas = students::CargaCursoReserva(f, cn);
            const auto estadistica = students::LlenaEstadistica(kAnnoReserva, cn);
            if (filas.size() < 100 || estadistica.size() != 45)
                throw std::runtime_error("the grade or the statistics came short");
        };
        {
            bench::BareOdbc desnuda(cadena);
            comparacion.atMost("A whole grade's course load and the statistics of 45 courses / their least work in "
                               "bare ODBC",
                               1.41, {cargaGrado, [&] { cargaGradoDesnuda(desnuda.dbc()); }});
        }
        bench::muestraSusSentencias(comparacion,
                                    "A whole grade's course load and the statistics, their own statements replayed "
                                    "bare (the layer's overhead)",
                                    cn, cadena, cargaGrado);

        // The change-of-guardian window on the campus: a letter typed after "GONZALEZ CASTILLO".
        {
            common::ConexionBD = programa;
            students::Form_cambio_apo_prox ventana;
            ventana.show();
            bool larga = false;
            const auto tecla = [&] {
                ventana.txt_nombre->setText(larga ? QStringLiteral("GONZALEZ CASTILLO") : QStringLiteral("GONZALEZ CASTILLO N"));
                larga = !larga;
                if (ventana.list_nombre->count() == 0)
                    throw std::runtime_error("the name search listed nobody");
            };
            tecla();
            bench::BareOdbc desnuda(cadena);
            QStringListModel lista;
            bool largaDesnuda = false;
            comparacion.atMost("A name keystroke in the guardian window over 30,000 applicants / its least work in "
                               "bare ODBC",
                               1.34,
                               {[&] {
                                    tecla();
                                    tecla();
                                },
                                [&] {
                                    for (int i = 0; i < 2; ++i) {
                                        teclaDesnuda(desnuda.dbc(), largaDesnuda ? "GONZALEZ CASTILLO" : "GONZALEZ CASTILLO N",
                                                     lista);
                                        largaDesnuda = !largaDesnuda;
                                    }
                                }});
            bench::muestraSusSentencias(comparacion,
                                        "A name keystroke, its own statement replayed bare (the layer's overhead)", cn,
                                        cadena, [&] {
                                            tecla();
                                            tecla();
                                        });
            common::ConexionBD.reset();
        }

        // "Guardar Cambios": the elder child of a two-child family to a single child's guardian and
        // back; the bare side replays the statements of the direction due.
        VaivenApoderado vaiven(grande);
        const auto ida = bench::trazaDe([&] { vaiven.guarda(cn); }, {&cn});
        const auto vuelta = bench::trazaDe([&] { vaiven.guarda(cn); }, {&cn});
        // The same save on the small campus sends as many statements: they follow the family.
        VaivenApoderado vaivenChico(chico);
        const auto idaChica = bench::trazaDe([&] { vaivenChico.guarda(*programaChico); }, {programaChico.get()});
        for (const auto& [eventos, nombre] : {std::pair{&ida, "there"}, std::pair{&vuelta, "back"},
                                              std::pair{&idaChica, "there, on 15,000 details"}})
            conteos = bench::withinAim(std::string("statements of \"Guardar Cambios\" for a two-child family, ") + nombre,
                                       bench::sentenciasDe(*eventos), kSentenciasGuardar) && conteos;
        bench::Repeticion idaDesnuda(ida, {}, {{&cn, cadena}});
        bench::Repeticion vueltaDesnuda(vuelta, {}, {{&cn, cadena}});
        comparacion.shown("\"Guardar Cambios\" for a two-child family / its statements replayed bare in one "
                          "transaction (the layer's overhead)",
                          {[&] { vaiven.guarda(cn); }, [&] {
                                (vaiven.ida() ? idaDesnuda : vueltaDesnuda).ejecuta();
                                vaiven.cambia();
                            }});
        {
            bench::BareOdbc desnuda(cadena);
            comparacion.atMost("\"Guardar Cambios\" for a two-child family / by hand in bare ODBC", kMetaGuardar,
                               {[&] { vaiven.guarda(cn); }, [&] {
                                    guardaAMano(desnuda.dbc(), vaiven);
                                    vaiven.cambia();
                                }});
        }
        comparacion.atMost("\"Guardar Cambios\" on 150,000 fee details / on 15,000", 1.2,
                           {[&] { vaiven.guarda(cn); }, [&] { vaivenChico.guarda(*programaChico); }});
        // The replays must have left the books as the program does: every month row of both
        // guardians equal to its details, the child's details under one guardian.
        const QString ambos = QStringLiteral("'%1', '%2'").arg(rutApoderadoReserva(grande.familia(grande.hijoCambiado())),
                                                                rutApoderadoReserva(grande.familia(grande.solo())));
        const qint64 descuadres =
            cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_mensualidad m LEFT JOIN (SELECT folio_mens, "
                                     "SUM(monto_tot_cuota) n FROM fnza_detalle_mensualidad GROUP BY folio_mens) s "
                                     "ON s.folio_mens = m.folio_mens WHERE m.agno = %1 AND m.run_apo IN (%2) "
                                     "AND m.monto_mens <> COALESCE(s.n, 0)")
                          .arg(kAnnoReserva)
                          .arg(ambos))
                .toLongLong();
        const qint64 guardianes =
            cn.scalar(QStringLiteral("SELECT COUNT(DISTINCT m.run_apo) FROM fnza_detalle_mensualidad d JOIN "
                                     "fnza_mensualidad m ON m.folio_mens = d.folio_mens WHERE d.run_alu = ? AND d.agno = ?"),
                      {runAlumnoReserva(grande.hijoCambiado()), kAnnoReserva})
                .toLongLong();
        if (descuadres != 0 || guardianes != 1)
            throw std::runtime_error("the saves left the books out of balance");
        return comparacion.exitCode() != 0 || !conteos ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_reservas: %s\n", e.what());
        return 2;
    }
}
