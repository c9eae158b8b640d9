/*
 * Keeps the early end and the register remarks of one student in one year, and gathers the fields
 * of the withdrawal report. Reads are SQL written here, while updates go through data:: functions
 * whose row count decides between success and a message. Nothing is kept between calls, so each
 * function asks the database again on the connection it is given. The date 11/11/1111 stands for
 * no date, in the queries as well as in the cancelling of an early end.
 */
#include "students/enrolment/observaciones_curso.h"

#include "common/lookups.h"
#include "data/alu_x_cur.h"
#include "data/matriculas.h"
#include "platform/retry.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

MessageRequest avisoObservacion(const QString& texto, Icon icono = Icon::Information)
{
    MessageRequest m;
    m.text = texto;
    m.icon = icono;
    return m;
}

MessageRequest sinCursoAbierto(const QString& ciAlu, int agno)
{
    return avisoObservacion(QStringLiteral("El alumno %1 no tiene un curso activo en el año %2: no se registró nada.")
                                .arg(ciAlu)
                                .arg(agno));
}

}  // namespace

// The result starts blank and goes back so when the student has neither an open nor a withdrawn
// row that year; an empty estado is how the caller sees that nothing was found.
DatosTermino CargaDatosTermino(const QString& ciAlu, int agno, Connection& cn)
{
    // The comparison in ORDER BY yields 1 or 0, so DESC puts the open row first and id decides
    // among equals: with a withdrawn row of id 4 and an open one of id 9, row 9 is taken.
    DatosTermino d;
    // The open row first; else a row closed without a change of course (a withdrawal).
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT a.cod_ens, a.num_gra, a.let_cur, a.razon_termino, a.term_anticipado, e.des_ens, "
                       "UPPER(a.activo_alu) = 'SI' FROM alu_x_cur a LEFT JOIN codigos_ensenanza e ON e.cod_ens = a.cod_ens "
                       "WHERE a.ci_alu = ? AND a.agno = ? AND (UPPER(a.activo_alu) = 'SI' OR (UPPER(a.activo_alu) = 'NO' "
                       "AND a.fec_cam = '1111-11-11')) ORDER BY UPPER(a.activo_alu) = 'SI' DESC, a.id LIMIT 1"),
        {ciAlu, agno});
    if (rs.isEmpty())
        return d;
    d.codEns = rs.field(0).toString();
    d.numGra = rs.field(1).toInt();
    d.letCur = rs.field(2).toString();
    d.desEns = rs.field(5).toString();
    d.estado = rs.field(6).toInt() ? QStringLiteral("ACTIVO") : QStringLiteral("RETIRADO");
    // Reason and date are taken from an open row alone; for a withdrawn student razon stays empty
    // and termino stays an invalid QDate, whatever the row holds.
    if (rs.field(6).toInt()) {
        d.razon = rs.field(3).toString();
        d.termino = rs.field(4).toDate();
    }
    // CONCAT_WS leaves out null parts, so a guardian without a second surname still gets a name,
    // where CONCAT would turn the whole of it into null.
    d.apoderado = cn.scalar(QStringLiteral("SELECT CONCAT_WS(' ', p.noms_apo, p.ape1_apo, p.ape2_apo) FROM apo_x_alu x "
                                           "JOIN apoderados p ON p.rut_apo = x.rut_apo WHERE x.ci_alu = ? AND x.agno = ? "
                                           "LIMIT 1"),
                            {ciAlu, agno})
                      .toString();
    return d;
}

// The reason is trimmed before it is measured, so blanks around it neither count towards the 20
// characters nor get stored. A longer one returns before the update, with hecho false.
ResultadoTermino RegistraTermino(const QString& ciAlu, int agno, const QDate& fecha, const QString& razon,
                                 Connection& cn)
{
    ResultadoTermino r;
    const QString motivo = razon.trimmed();
    if (motivo.size() > kLargoRazonTermino) {
        r.mensaje = avisoObservacion(QStringLiteral("El motivo tiene más de %1 caracteres.").arg(kLargoRazonTermino));
        return r;
    }
    r.hecho = data::FijaTerminoAnticipado(ciAlu.trimmed(), agno, fecha, motivo, cn) > 0;
    if (!r.hecho)
        r.mensaje = sinCursoAbierto(ciAlu, agno);
    return r;
}

ResultadoTermino AnulaTermino(const QString& ciAlu, int agno, Connection& cn)
{
    ResultadoTermino r;
    // Cancelling is the same update as recording, with the no-date mark and a null reason in place
    // of real values, and a count of zero gives the same message.
    r.hecho = data::FijaTerminoAnticipado(ciAlu.trimmed(), agno, QDate(1111, 11, 11), QString(), cn) > 0;
    if (!r.hecho)
        r.mensaje = sinCursoAbierto(ciAlu, agno);
    return r;
}

bool MuestraSitio(Connection& cn)
{
    const QString codigo = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1")).toString().trimmed();
    return codigo == QLatin1String("QRF001") || codigo == QLatin1String("QRG001");
}

ObservacionAlumno CargaObservacion(const QString& ciAlu, int agno, Connection& cn)
{
    ObservacionAlumno o;
    o.localEscolar = cn.scalar(QStringLiteral("SELECT local_escolar FROM matriculas WHERE ci_alu = ? AND anno_mat = ? LIMIT 1"),
                               {ciAlu, agno})
                         .toString();
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT observaciones FROM alu_x_cur WHERE ci_alu = ? AND agno = ? ORDER BY id LIMIT 1"), {ciAlu, agno});
    // A row with a blank remark still sets the optional, so the caller can tell it from a student
    // with no class-list row. Reading the lowest id is enough after an assignment, because
    // AsignaObservacion gives the rows of the year one text.
    if (!rs.isEmpty())
        o.observacion = rs.field(0).toString();
    return o;
}

MessageRequest AsignaObservacion(const QString& ciAlu, int agno, const std::optional<QString>& sitio,
                                 const QString& observacion, Connection& cn)
{
    if (ciAlu.trimmed().isEmpty())
        return avisoObservacion(QStringLiteral("Debe elegir un alumno antes de asignar la observación."));
    // Lengths are checked before the transaction opens and on the text as typed: blanks at the
    // ends count, so 49 letters and two blanks are refused.
    if (observacion.size() > kLargoObservacion)
        return avisoObservacion(QStringLiteral("La observación tiene más de %1 caracteres.").arg(kLargoObservacion));
    if (sitio && sitio->size() > 20)
        return avisoObservacion(QStringLiteral("La ubicación tiene más de 20 caracteres."));
    // The count starts inside the lambda so that a repeated attempt begins again at zero and does
    // not add the rows of the failed one.
    const qint64 filas = platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        qint64 n = 0;
        if (sitio)
            n += data::FijaLocalEscolar(ciAlu, agno, *sitio, cn);
        n += data::FijaObservaciones(ciAlu, agno, observacion, cn);
        tx.commit();
        return n;
    });
    if (filas == 0)
        return avisoObservacion(QStringLiteral("El alumno %1 no tiene matrícula ni curso en el año %2: no se registró nada.")
                                    .arg(ciAlu)
                                    .arg(agno));
    return avisoObservacion(QStringLiteral("La observación fue agregada satisfactoriamente."));
}

QString EnsenanzaRetiro(const QString& codEns)
{
    if (codEns == QLatin1String("996"))
        return QStringLiteral("Otros Tipos (Pre Kinder)");
    if (codEns == QLatin1String("010"))
        return QStringLiteral("Educación Parvularia");
    if (codEns == QLatin1String("110"))
        return QStringLiteral("Educación General Básica");
    if (codEns == QLatin1String("310"))
        return QStringLiteral("Educación Media H/C niños y jóvenes");
    return QStringLiteral("Play Group");
}

InformeRetiro FormulasRetiro(const QString& rut, int agno, const QTime& hora, Connection& cn)
{
    InformeRetiro r;
    const QString run = rut.trimmed();
    if (run.isEmpty()) {
        r.aviso = avisoObservacion(QStringLiteral("Debe elegir un alumno retirado antes de imprimir."));
        return r;
    }
    // Enrolment and course row must carry the same inactive state, and fec_cam at the no-date mark
    // leaves out rows closed by a change of course: a student moved from 3 A to 3 B and then
    // withdrawn is reported in 3 B.
    platform::RecordSet retiro = cn.query(
        QStringLiteral("SELECT m.fec_retiro, a.num_gra, a.let_cur, a.cod_ens FROM matriculas m JOIN alu_x_cur a "
                       "ON a.ci_alu = m.ci_alu AND a.agno = m.anno_mat AND a.activo_alu = m.activo_alu "
                       "WHERE m.ci_alu = ? AND m.anno_mat = ? AND m.activo_alu = 'NO' AND a.fec_cam = '1111-11-11' "
                       "ORDER BY a.id LIMIT 1"),
        {run, agno});
    QString fecha, curso, codEns;
    if (!retiro.isEmpty()) {
        fecha = common::textoCampo(retiro.field(0));
        curso = retiro.field(1).toString() + QLatin1Char(' ') + retiro.field(2).toString();
        codEns = retiro.field(3).toString();
    } else {
        // The two fallback reads are independent: the date may come from another year than agno
        // while the course stays within it, and either can be missing, which leaves its field
        // blank.
        platform::RecordSet f = cn.query(QStringLiteral("SELECT fec_retiro FROM matriculas WHERE ci_alu = ? "
                                                        "AND fec_retiro <> '1111-11-11' LIMIT 1"),
                                         {run});
        if (!f.isEmpty())
            fecha = common::textoCampo(f.field(0));
        platform::RecordSet c = cn.query(QStringLiteral("SELECT num_gra, let_cur, cod_ens FROM alu_x_cur WHERE ci_alu = ? "
                                                        "AND agno = ? ORDER BY id LIMIT 1"),
                                         {run, agno});
        if (!c.isEmpty()) {
            curso = c.field(0).toString() + QLatin1Char(' ') + c.field(1).toString();
            codEns = c.field(2).toString();
        }
    }
    const QString alumno = cn.scalar(QStringLiteral("SELECT CONCAT(nom_alu, ' ', ape_pat_alu, ' ', ape_mat_alu) "
                                                    "FROM postulantes WHERE ci_alu = ?"),
                                     {run})
                               .toString();
    platform::RecordSet est =
        cn.query(QStringLiteral("SELECT nom_est, dir_est, localidad_est FROM establecimientos LIMIT 1"));
    const QString nombre = est.isEmpty() ? QString() : est.field(0).toString();
    const QString direccion = est.isEmpty() ? QString() : est.field(1).toString();
    const QString comuna = est.isEmpty() ? QString() : est.field(2).toString();
    const auto formula = [](const char* nombre, const QString& valor) {
        return QString::fromLatin1(nombre) + QStringLiteral(" = '") + valor + QLatin1Char('\'');
    };
    // With neither code nor course found, the teaching type is left blank; EnsenanzaRetiro would
    // otherwise turn the empty code into "Play Group" for a student without a class-list row.
    r.formulas = {formula("ci_alu", run),
                  formula("establecimiento", nombre),
                  formula("Fech_Retiro", fecha),
                  formula("anno", QString::number(agno)),
                  formula("alumno", alumno),
                  formula("curso", curso),
                  formula("ensenanza", codEns.isEmpty() && curso.isEmpty() ? QString() : EnsenanzaRetiro(codEns)),
                  formula("nombrecolegio", nombre),
                  formula("direccioncolegio", direccion),
                  formula("comunacolegio", comuna),
                  formula("hora", hora.toString(QStringLiteral("HH:mm:ss")))};
    return r;
}

}  // namespace kalmeo::students
