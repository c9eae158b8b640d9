/*
 * Writes and removes admission test dates and office withdrawals, each function sending a single
 * statement on the caller's connection; no transaction is opened and no error caught here, so both
 * are left to the caller.
 */
#include "data/admision.h"

#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;

void InsertaFechaEvaluacion(const QDateTime& fechaHora, int anno, int cupos, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fechasevaluacion (eval_fechora, agno_postulacion, cupos) VALUES (?, ?, ?)"),
               {fechaHora, anno, cupos});
}

// A result of 0 has two causes: an application of that year holds the date, or no such date
// exists. Markers are positional, so the date and year are bound twice, for the row and for the
// subquery.
qint64 BorraFechaEvaluacionLibre(const QDateTime& fechaHora, int anno, Connection& cn)
{
    // One statement: an application saved meanwhile on another workstation still keeps its date.
    return cn.execute(QStringLiteral("DELETE FROM fechasevaluacion WHERE eval_fechora = ? AND agno_postulacion = ? "
                                     "AND NOT EXISTS (SELECT 1 FROM postulaciones p WHERE p.vii_hor_eval = ? "
                                     "AND p.anno_pos_alu = ?)"),
                      {fechaHora, anno, fechaHora, anno});
}

void InsertaRenuncia(const QString& ciAlumno, const QString& proceso, const QString& comentario, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO form_renuncias (ci_alumno, proceso, comentario, fecha) VALUES (?, ?, ?, NOW())"),
               {cortaAColumna(ciAlumno, 15), cortaAColumna(proceso, 30), comentario});
}

qint64 BorraRenuncias(const QString& ciAlumno, Connection& cn)
{
    // Matches on the applicant alone, so withdrawals from every `proceso` go together.
    return cn.execute(QStringLiteral("DELETE FROM form_renuncias WHERE ci_alumno = ?"), {ciAlumno});
}

}  // namespace kalmeo::data
