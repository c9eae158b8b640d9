#include "data/alumnos_vigentes.h"

#include <QSet>

namespace kalmeo::data {

namespace {

// The RUNs of the list that a table holds, read under the lock in RUN order (one order for every
// save, so two saves meet without a deadlock).
QSet<QString> conFila(const QString& sql, const QStringList& runs, platform::Connection& cn)
{
    QSet<QString> hallados;
    if (runs.isEmpty())
        return hallados;
    platform::Params valores;
    for (const QString& r : runs)
        valores << r;
    const QString enRuns = QStringList(runs.size(), QStringLiteral("?")).join(u',');
    for (platform::RecordSet rs = cn.query(sql.arg(enRuns), valores); !rs.eof(); rs.moveNext())
        hallados.insert(rs.field(0).toString().trimmed().toUpper());
    return hallados;
}

}  // namespace

QStringList RunsSinAlumno(const QStringList& runs, platform::Connection& cn, BloqueoAlumno bloqueo)
{
    const QString cierre =
        bloqueo == BloqueoAlumno::ParaEscribir ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" LOCK IN SHARE MODE");
    // The caller's own strings are what it gets back, so it finds them in its rows by exact match;
    // the query and the comparisons use the trimmed, upper-cased RUN.
    QStringList pedidos;
    QSet<QString> vistos;
    for (const QString& r : runs) {
        const QString clave = r.trimmed().toUpper();
        if (!clave.isEmpty() && !vistos.contains(clave)) {
            vistos.insert(clave);
            pedidos << r;
        }
    }
    QStringList ordenados(vistos.begin(), vistos.end());
    ordenados.sort();
    const QSet<QString> maestros = conFila(
        QStringLiteral("SELECT ci_alu FROM postulantes WHERE ci_alu IN (%1) ORDER BY ci_alu") + cierre, ordenados,
        cn);
    // A student without a master row (a class list filled by hand) is still one while a class list
    // holds him.
    QStringList sinMaestro;
    for (const QString& r : ordenados)
        if (!maestros.contains(r))
            sinMaestro << r;
    const QSet<QString> enCursos = conFila(
        QStringLiteral("SELECT ci_alu FROM alu_x_cur WHERE ci_alu IN (%1) ORDER BY ci_alu") + cierre, sinMaestro,
        cn);
    QStringList idos;
    for (const QString& r : pedidos) {
        const QString clave = r.trimmed().toUpper();
        if (!maestros.contains(clave) && !enCursos.contains(clave))
            idos << r;
    }
    return idos;
}

QString MensajeRunCorregido(const QString& alumno)
{
    return QStringLiteral("El RUN de %1 ya no está en la base de datos: otro puesto lo corrigió después de que usted "
                          "cargó el curso. No se grabó nada; vuelva a cargar el curso.")
        .arg(alumno);
}

}  // namespace kalmeo::data
