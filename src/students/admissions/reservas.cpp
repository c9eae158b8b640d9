/*
 * Decides whether a student's place for next year may be reserved, loads the lists the reservation
 * window shows and saves the chosen state. Opening the panel checks the role, then the deadline,
 * then the family's debts; the first two keep it closed, while a debt only adds a warning. The
 * course load yields rows carrying the enrolment date, and the save needs that same date to find
 * the enrolment again. States travel as letters on screen and as numbers in the enrolment, with
 * one pair of functions converting between them. Dates are compared with the database server's
 * day, passed in as a parameter, so the rules themselves never read a clock.
 */
#include "students/admissions/reservas.h"

#include "data/bitacoras.h"
#include "data/reservas.h"
#include "platform/retry.h"

#include <QStringList>

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

// A code other than 1 or 2 also reads as "N", so the conversion is not fully reversible: a stored
// 7 shows as "N", and saving that letter writes 0.
QString LetraReserva(const QVariant& reserva)
{
    if (reserva.isNull())
        return QStringLiteral("N");
    switch (reserva.toInt()) {
    case 1:
        return QStringLiteral("S");
    case 2:
        return QStringLiteral("R");
    default:
        return QStringLiteral("N");
    }
}

// The match is exact and case-sensitive: "s" or "S " gives 0, which the save treats as withdrawing
// the reservation.
int CodigoReserva(const QString& letra)
{
    return letra == QLatin1String("S") ? 1 : letra == QLatin1String("R") ? 2 : 0;
}

// Moves one grade up inside a teaching type and changes type at its end: ("110", 3) gives ("110",
// 4), ("110", 8) gives ("310", 1), and ("310", 4) stays where it is. The grade is ignored for
// "996" and "010", which each lead to a single place. The grade is not range-checked, so callers
// must pass one that exists.
std::optional<LugarReserva> LugarReservado(const QString& codEns, int numGra)
{
    if (codEns == QLatin1String("996"))
        return LugarReserva{QStringLiteral("010"), 1};
    if (codEns == QLatin1String("010"))
        return LugarReserva{QStringLiteral("110"), 1};
    if (codEns == QLatin1String("110"))
        return numGra == 8 ? LugarReserva{QStringLiteral("310"), 1} : LugarReserva{QStringLiteral("110"), numGra + 1};
    if (codEns == QLatin1String("310"))
        return LugarReserva{QStringLiteral("310"), numGra == 4 ? 4 : numGra + 1};
    return std::nullopt;
}

namespace {

const QString kTituloReserva = QStringLiteral("Reserva de matriculas");

// Tries each format against the whole trimmed text and takes the first valid date. With slashes or
// dashes and the year last, the day comes first: "03/04/2024" is 3 April. A value with a time
// after the date matches none of them and comes back as an invalid date.
QDate fechaDePlazo(const QString& valor)
{
    const QString v = valor.trimmed();
    for (const char* formato : {"yyyy-MM-dd", "yyyy/MM/dd", "dd/MM/yyyy", "dd-MM-yyyy", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(v, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

}  // namespace

// A missing setting and an unreadable one end in the same message, because both leave `fin`
// invalid. The caller may read `mensaje` whenever `abierto` is false, as both closed results fill
// it.
Plazo RevisaPlazo(const std::optional<QString>& valor, const QDate& hoy, int agno)
{
    const QDate fin = valor ? fechaDePlazo(*valor) : QDate();
    if (!fin.isValid())
        return {false, MessageRequest{QStringLiteral("No está definido el plazo de las reservas del año %1 (parámetro "
                                                     "GEN_RES_MAT_READY de la configuración, una fecha): avise al "
                                                     "administrador.")
                                          .arg(agno),
                                      kTituloReserva, Icon::Information}};
    // The last day itself is still open: with a deadline of 2024-10-31, the panel closes on
    // 2024-11-01. `valor` holds a text here, since a valid `fin` can only come from one; the
    // message shows that text as it was stored.
    if (hoy > fin)
        return {false, MessageRequest{QStringLiteral("No se pueden realizar reservas, el plazo termino el ") + *valor,
                                      kTituloReserva, Icon::Information}};
    return {true, std::nullopt};
}

// Only the month and year of the due date count. A fee due on 2024-03-05 is not overdue on
// 2024-03-28, since the comparison is strict, and is overdue on 2024-03-29. The SQL in
// `bloqueoAlumnos` must change together with this.
bool CuotaVencida(const QDate& vencimiento, const QDate& hoy)
{
    return QDate(vencimiento.year(), vencimiento.month(), 28) < hoy;
}

// "0" is a valid setting and means no tolerance, unlike an empty text, which gives 5000. A
// thousands separator makes the text unreadable as a number, so "7.500" also falls back to 5000.
qint64 ToleranciaDeuda(const QString& valor)
{
    bool ok = false;
    const qint64 v = valor.trimmed().toLongLong(&ok);
    return ok ? v : 5000;
}

namespace {

// Whether any of the students `alumnos` (an IN list's contents, markers or a subquery) is
// black-listed or owes beyond the tolerance; its values go after those of `alumnos`, given twice.
QString bloqueoAlumnos(const QString& alumnos)
{
    // The same rule as CuotaVencida, in the statement: due on the 28th of its month at the latest.
    return QStringLiteral("EXISTS (SELECT 1 FROM fnza_lista_negra_alumnos WHERE ci_alu IN (%1)) OR "
                          "EXISTS (SELECT 1 FROM fnza_detalle_mensualidad WHERE run_alu IN (%1) AND "
                          "monto_tot_cuota > monto_abono + ? AND (agno < ? OR (agno = ? AND "
                          "DATE_FORMAT(fech_venc, '%Y-%m-28') < ?)))")
        .arg(alumnos);
}

// The order must match the markers in `bloqueoAlumnos`: the students' values for the black list,
// the same again for the fees, then tolerance, year, year and date. The year appears twice because
// fees of earlier years count whatever their month, while those of the current year also need the
// date test.
platform::Params valoresBloqueo(const platform::Params& alumnos, qint64 tolerancia, int agno, const QDate& hoy)
{
    return alumnos + alumnos + platform::Params{tolerancia, agno, agno, hoy};
}

}  // namespace

// The tolerance applies to each fee by itself, not to the sum. With 5000, a fee of 60000 with
// 55000 paid does not block, and one with 54000 paid does; several fees each short by 5000 or less
// still pass.
bool AlumnoSinDeuda(const QString& ciAlu, int agno, qint64 tolerancia, const QDate& hoy, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT ") + bloqueoAlumnos(QStringLiteral("?")),
                     valoresBloqueo({ciAlu}, tolerancia, agno, hoy))
               .toInt() == 0;
}

bool FamiliaSinBloqueo(const QString& ciAlu, int agno, qint64 tolerancia, const QDate& hoy, Connection& cn)
{
    // The family: every student of any year linked to one of the student's guardians of the year;
    // the guardian checked is the first of them by RUT.
    const platform::Params alumno{ciAlu, agno};
    // The markers take ten values: student and year for the guardian, the same pair twice for the
    // subquery used in both student checks, then the four closing values. The self-join on
    // `apo_x_alu` limits only the first side to the year, which is how siblings linked in other
    // years come in. Without a guardian, MIN gives NULL and the subquery is empty, so nothing
    // blocks.
    return cn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM fnza_lista_negra_apoderados WHERE ci_apo = "
                                    "(SELECT MIN(rut_apo) FROM apo_x_alu WHERE ci_alu = ? AND agno = ?)) OR ") +
                         bloqueoAlumnos(QStringLiteral("SELECT b.ci_alu FROM apo_x_alu a JOIN apo_x_alu b ON "
                                                       "b.rut_apo = a.rut_apo WHERE a.ci_alu = ? AND a.agno = ?")),
                     alumno + valoresBloqueo(alumno, tolerancia, agno, hoy))
               .toInt() == 0;
}

// Built on `RolCambiaEstado`, so a role that may change states can always open the panel too;
// "#BCA#" is the one that may open it without that right.
bool RolAbrePanel(const QString& rol)
{
    return RolCambiaEstado(rol) || rol == QLatin1String("#BCA#");
}

bool RolCambiaEstado(const QString& rol)
{
    return rol == QLatin1String("#SBD#") || rol == QLatin1String("#BEC#") || rol == QLatin1String("#ADM#");
}

PanelReserva AbrePanelReserva(const QString& ciAlu, const QString& letra, const QString& rol, int agno, Connection& cn)
{
    PanelReserva p;
    // Returns closed and with no message, so a caller that shows only `mensajes` stays silent for
    // a role without access or a blank student.
    if (!RolAbrePanel(rol) || ciAlu.trimmed().isEmpty())
        return p;
    // The deadline, the server's date, the exempt school, this school and the debt tolerance at once.
    const platform::RecordSet ajustes = cn.query(
        QStringLiteral("SELECT (SELECT valor FROM cfg WHERE param = 'GEN_RES_MAT_READY' AND agno = ? LIMIT 1), "
                       "CURRENT_DATE, (SELECT valor FROM cfg WHERE param = 'RES_RBD_SIN_AVISO' LIMIT 1), "
                       "(SELECT rdb FROM establecimientos ORDER BY rdb LIMIT 1), "
                       "(SELECT valor FROM cfg WHERE param = 'RES_TOLERANCIA_DEUDA' LIMIT 1)"),
        {QString::number(agno)});
    // Each setting is a scalar subquery, so the row exists even when a setting does not; a missing
    // one arrives as NULL. The server's date keeps a wrong clock on the workstation from extending
    // the deadline.
    const QDate hoy = ajustes.field(1).toDate();
    const Plazo plazo = RevisaPlazo(ajustes.field(0).isNull() ? std::nullopt : std::optional(ajustes.field(0).toString()),
                                    hoy, agno);
    if (!plazo.abierto) {
        p.mensajes.push_back(*plazo.mensaje);
        return p;
    }
    const QString exento = ajustes.field(2).toString().trimmed();
    // The family check is skipped only when the exempt school is set and equals this one. The test
    // for empty matters: without it, an unset value and a blank school code would compare equal
    // and drop the warning. A debt adds its message but does not return, so the panel still opens.
    if ((exento.isEmpty() || exento != ajustes.field(3).toString().trimmed()) &&
        !FamiliaSinBloqueo(ciAlu.trimmed(), agno, ToleranciaDeuda(ajustes.field(4).toString()), hoy, cn))
        p.mensajes.push_back(
            MessageRequest{QStringLiteral("Alumno con deuda en el sistema."), QStringLiteral("Alumno con deuda"), Icon::Warning});
    p.abre = true;
    // A role that can open the panel but not change states may still fill in a student who is at
    // "N"; once "S" or "R" is given, it can only look.
    p.editable = RolCambiaEstado(rol) || letra == QLatin1String("N");
    return p;
}

// A highest grade that is not a number becomes 0. The short name is trimmed because callers may
// compare it exactly, as the history listing does with "K" and "PK".
std::vector<TipoEnsenanzaReserva> TiposEnsenanzaReserva(Connection& cn)
{
    std::vector<TipoEnsenanzaReserva> v;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_ens, des_ens, num_gra_max, cod_des FROM codigos_ensenanza ORDER BY ord_ens, cod_ens"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString().trimmed().toInt(),
                     rs.at(i, 3).toString().trimmed()});
    return v;
}

QStringList LetrasCursoReserva(const QString& codEns, int numGra, int agno, Connection& cn)
{
    QStringList letras;
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT let_cur FROM cursos WHERE cod_ens = ? AND num_gra = ? AND agno = ? ORDER BY let_cur"),
        {codEns, numGra, agno});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        letras << rs.at(i, 0).toString();
    return letras;
}

// The base conditions take year, type and grade, and each optional filter adds its marker and its
// value together, so the two stay in the same order. The student's id closes the sort, which keeps
// students with identical names in a fixed order.
std::vector<FilaReserva> CargaCursoReserva(const FiltroCursoReserva& f, Connection& cn)
{
    QString sql = QStringLiteral(
        "SELECT p.ci_alu, CONCAT(p.ape_pat_alu, '  ', p.ape_mat_alu, '  ', p.nom_alu), COALESCE(p.fon_alu, ''), "
        "m.reserva, COALESCE(m.obs_res, ''), ac.fec_mat, m.fec_mat, m.num_mat FROM postulantes p "
        "JOIN alu_x_cur ac ON ac.ci_alu = p.ci_alu JOIN matriculas m ON m.ci_alu = p.ci_alu AND m.anno_mat = ac.agno "
        "WHERE m.activo_alu = 'SI' AND ac.agno = ? AND ac.cod_ens = ? AND ac.num_gra = ? AND ac.activo_alu = 'SI' "
        "AND ac.fec_cam = '1111-11-11'");
    platform::Params p{f.agno, f.codEns, f.numGra};
    if (!f.letra.isEmpty()) {
        sql += QStringLiteral(" AND ac.let_cur = ?");
        p << f.letra;
    }
    if (f.estado) {
        // State 0 has no marker because it must also find NULL, which "= ?" would never match; its
        // value is therefore not added to the parameters either.
        sql += *f.estado == 0 ? QStringLiteral(" AND (m.reserva = 0 OR m.reserva IS NULL)") : QStringLiteral(" AND m.reserva = ?");
        if (*f.estado != 0)
            p << *f.estado;
    }
    sql += QStringLiteral(" ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu");
    std::vector<FilaReserva> filas;
    const platform::RecordSet rs = cn.query(sql, p);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaReserva r;
        r.ciAlu = rs.at(i, 0).toString();
        r.nombre = rs.at(i, 1).toString();
        r.fono = rs.at(i, 2).toString();
        r.reserva = rs.at(i, 3).toVariant();
        r.letra = LetraReserva(r.reserva);
        r.observacion = rs.at(i, 4).toString();
        r.fecMatCurso = rs.at(i, 5).toDate();
        // The save looks the enrolment up by this date, not by `fecMatCurso`, so the row must
        // reach it unchanged.
        r.fecMat = rs.at(i, 6).toDate();
        r.numMat = rs.at(i, 7).toString();
        filas.push_back(r);
    }
    return filas;
}

// Both SELECTs give the same nine columns in the same order, which the UNION ALL and the reading
// by position depend on. Renunciations are saved with the type "none", so they are not joined to
// the teaching types and carry constants for the short name and the sort order instead.
std::vector<FilaHistorial> ListaReservasAnno(FiltroHistorial filtro, int agno, Connection& cn)
{
    const QString nombre = QStringLiteral("CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)");
    const QString renuncias = QStringLiteral(
        "SELECT h.run_alu, %1 AS nombre, h.estado, h.num_gra_reserva, '' AS cod_des, h.fecha_estado, h.observacion, "
        "h.cod_ens_reserva, 0 AS ord_ens FROM hist_reservas h JOIN postulantes p ON p.ci_alu = h.run_alu "
        "WHERE h.agno = ? AND h.estado = 'R'").arg(nombre);
    const QString reservas = QStringLiteral(
        "SELECT h.run_alu, %1 AS nombre, h.estado, h.num_gra_reserva, c.cod_des, h.fecha_estado, h.observacion, "
        "h.cod_ens_reserva, c.ord_ens FROM hist_reservas h JOIN postulantes p ON p.ci_alu = h.run_alu "
        "JOIN codigos_ensenanza c ON c.cod_ens = h.cod_ens_reserva WHERE h.agno = ? AND h.estado = 'S'").arg(nombre);
    QString sql;
    platform::Params p{agno};
    switch (filtro) {
    case FiltroHistorial::Renuncia:
        sql = renuncias + QStringLiteral(" ORDER BY nombre");
        break;
    case FiltroHistorial::Reserva:
        sql = reservas + QStringLiteral(" ORDER BY ord_ens, num_gra_reserva, nombre");
        break;
    case FiltroHistorial::Todos:
        // "none" sorts after the teaching-type codes, digits all of them.
        sql = QStringLiteral("SELECT * FROM (") + reservas + QStringLiteral(" UNION ALL ") + renuncias +
              QStringLiteral(") x ORDER BY cod_ens_reserva, num_gra_reserva, nombre");
        // The joined statement has one year marker in each half, so the year goes in a second
        // time.
        p << agno;
        break;
    }
    std::vector<FilaHistorial> filas;
    const platform::RecordSet rs = cn.query(sql, p);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaHistorial f;
        f.run = rs.at(i, 0).toString();
        f.nombre = rs.at(i, 1).toString();
        f.estado = rs.at(i, 2).toString();
        const QString codDes = rs.at(i, 4).toString();
        // Kinder and pre-kinder show no grade number. Grade 2 with "B" gives " 2º B"; a
        // renunciation, with grade 0 and no short name, gives " 0º ".
        f.curso = codDes == QLatin1String("K") || codDes == QLatin1String("PK")
                      ? QLatin1Char(' ') + codDes
                      : QLatin1Char(' ') + rs.at(i, 3).toString() + QStringLiteral("º ") + codDes;
        f.fecha = rs.at(i, 5).toDate();
        f.observacion = rs.at(i, 6).toString();
        filas.push_back(f);
    }
    return filas;
}

ResultadoReserva GuardaReserva(const SolicitudReserva& s, Connection& cn)
{
    const QString run = s.fila.ciAlu.trimmed();
    const int codigo = CodigoReserva(s.letra);
    const MessageRequest noGrabados{QStringLiteral("Los datos no fueron grabados."), QStringLiteral("Mensaje de Kalmeo"),
                                    Icon::Critical};
    ResultadoReserva r;
    // A blank student returns with `grabado` false and no message.
    if (run.isEmpty())
        return r;
    // The place first: an unknown teaching type writes nothing at all.
    std::optional<LugarReserva> lugar = LugarReserva{QStringLiteral("none"), 0};
    // Only a reservation needs a real place. A renunciation keeps "none" and grade 0, the values
    // its history row is saved with, and state "N" does not use the place at all.
    if (codigo == 1)
        lugar = LugarReservado(s.codEns, s.numGra);
    if (!lugar) {
        r.mensajes = {MessageRequest{QStringLiteral("Tipo de enseñanza no valido o incorrecto\n\nForm_Reserva.Btn_Gra_cap_Click"),
                                     QStringLiteral("Error número : -2147220404"), Icon::Critical},
                      noGrabados};
        return r;
    }
    // The history is keyed by the working year, while the audit texts name the year being
    // reserved: working in 2024 logs "para el año 2025".
    const int anno = s.agno + 1;
    // The block may run more than once, so each attempt builds its own result and opens its own
    // transaction. Anything added inside it must bear repeating; messages are returned, not shown,
    // for the same reason.
    return platform::retryTransaction(cn, [&] {
        ResultadoReserva rr;
        platform::Transaction tx(cn);
        // Goes first because its row count tells whether the listed enrolment still exists. Zero
        // ends the save before the history or the audit log is touched, and the user is told to
        // reload the course.
        if (data::FijaReservaMatricula(run, s.agno, s.fila.fecMat, codigo, s.observacion, cn) == 0) {
            tx.rollback();
            rr.mensajes = {MessageRequest{QStringLiteral("El alumno %1 no tiene la matrícula del año %2 que se listó: "
                                                         "vuelva a cargar el curso.")
                                              .arg(run)
                                              .arg(s.agno),
                                          QStringLiteral("Mensaje de Kalmeo"), Icon::Warning},
                           noGrabados};
            return rr;
        }
        if (codigo == 0) {
            // Checked before the history is deleted, since the answer decides whether a change is
            // logged. A student without history rows goes to "N" with no audit entry.
            if (cn.scalar(QStringLiteral("SELECT 1 FROM hist_reservas WHERE run_alu = ? LIMIT 1"), {run}).isValid())
                data::BitacoraAlumno(run,
                                     QStringLiteral("La reserva para el alumno ") + s.fila.nombre +
                                         QStringLiteral(", a sido cambiada al estado NO CONFIRMADO, para el año ") +
                                         QString::number(anno),
                                     cn);
            data::BorraHistReserva(run, s.agno, cn);
        } else {
            // Reached by "S" and "R" alike; `lugar` holds a value here because an unknown type has
            // already returned above.
            data::GuardaHistReserva({run, s.agno, s.letra, lugar->codEns, lugar->numGra, s.observacion.trimmed()}, cn);
            data::BitacoraAlumno(run,
                                 codigo == 1 ? QStringLiteral("Se ha realizado una reserva para el alumno ") + s.fila.nombre +
                                                   QStringLiteral(", para el año ") + QString::number(anno)
                                             : QStringLiteral("El alumno ") + s.fila.nombre +
                                                   QStringLiteral(", a renunciado a la reserva de matricula, para el año ") +
                                                   QString::number(anno),
                                 cn);
        }
        tx.commit();
        // Set only after the commit, so `grabado` is not true for an attempt whose commit threw.
        rr.grabado = true;
        rr.mensajes = {MessageRequest{QStringLiteral("Los datos han sido grabados satisfactoriamente"),
                                      QStringLiteral("Mensaje de Kalmeo"), Icon::Information}};
        return rr;
    });
}

}  // namespace kalmeo::students
