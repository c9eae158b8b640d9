/*
 * Tells a save which students it may no longer write rows for, and words the refusals shown to the
 * user. The checks are locking reads on the caller's connection; no transaction is begun or
 * committed here, so the locks protect the save only while the caller's own transaction stays
 * open. RUNs are compared trimmed and upper-cased, but results carry the caller's own strings.
 * Rows are first gathered into hash sets or maps and the request is then walked, so results follow
 * the order asked and not the database's.
 */
#include "data/alumnos_vigentes.h"

#include "common/cursos.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace kalmeo::data {

namespace {

// The RUNs of the list that a table holds, read under the lock in RUN order (one order for every
// save, so two saves meet without a deadlock).
QSet<QString> conFila(const QString& sql, const QStringList& runs, platform::Connection& cn)
{
    QSet<QString> hallados;
    // An empty list would give `IN ()`, which is a syntax error in MySQL.
    if (runs.isEmpty())
        return hallados;
    platform::Params valores;
    for (const QString& r : runs)
        valores << r;
    // Three RUNs give `?,?,?`: only markers enter the SQL text, and the RUNs themselves are bound.
    const QString enRuns = QStringList(runs.size(), QStringLiteral("?")).join(u',');
    // The query's first column must be the RUN. It is normalised like the requested keys because
    // the sets compare exactly, while the stored text may differ in case or padding.
    for (platform::RecordSet rs = cn.query(sql.arg(enRuns), valores); !rs.eof(); rs.moveNext())
        hallados.insert(rs.field(0).toString().trimmed().toUpper());
    return hallados;
}

// The RUNs a save asked about: the caller's own strings once each (blanks and repeats aside), which
// it gets back so it finds them in its rows by exact match, and their trimmed, upper-cased forms in
// order, which the queries and the comparisons use.
struct RunsPedidos {
    QStringList pedidos;
    QStringList ordenados;
};
// For " 1-k", "1-K" and "", `pedidos` is {" 1-k"}, the first spelling met, and `ordenados` is
// {"1-K"}. Both lists have the same length, but their positions do not correspond.
RunsPedidos pedidosDe(const QStringList& runs)
{
    RunsPedidos p;
    QSet<QString> vistos;
    for (const QString& r : runs) {
        const QString clave = r.trimmed().toUpper();
        if (!clave.isEmpty() && !vistos.contains(clave)) {
            vistos.insert(clave);
            p.pedidos << r;
        }
    }
    // A hash set has no stable order, so the sort is what gives the queries the same list for the
    // same RUNs.
    p.ordenados = QStringList(vistos.begin(), vistos.end());
    p.ordenados.sort();
    return p;
}

}  // namespace

QStringList RunsSinAlumno(const QStringList& runs, platform::Connection& cn, BloqueoAlumno bloqueo)
{
    const QString cierre =
        bloqueo == BloqueoAlumno::ParaEscribir ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" LOCK IN SHARE MODE");
    const auto [pedidos, ordenados] = pedidosDe(runs);
    const QSet<QString> maestros = conFila(
        QStringLiteral("SELECT ci_alu FROM postulantes WHERE ci_alu IN (%1) ORDER BY ci_alu") + cierre, ordenados,
        cn);
    // A student without a master row (a class list filled by hand) is still one while a class list
    // holds him.
    QStringList sinMaestro;
    // Only the RUNs without a master row go on to the second query, so no class-list row is locked
    // here for the others. When every RUN has its master row the list is empty and `conFila`
    // returns without a query.
    for (const QString& r : ordenados)
        if (!maestros.contains(r))
            sinMaestro << r;
    const QSet<QString> enCursos = conFila(
        QStringLiteral("SELECT ci_alu FROM alu_x_cur WHERE ci_alu IN (%1) ORDER BY ci_alu") + cierre, sinMaestro,
        cn);
    QStringList idos;
    // Walks `pedidos` rather than `ordenados` to keep the caller's order and spelling; the key is
    // worked out again for the lookups.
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

std::vector<AlumnoFueraDelCurso> AlumnosFueraDelCurso(const QStringList& runs, const CursoAlumno& curso, int agno,
                                                      platform::Connection& cn)
{
    const auto [pedidos, ordenados] = pedidosDe(runs);
    std::vector<AlumnoFueraDelCurso> fuera;
    if (pedidos.isEmpty())
        return fuera;
    // The year goes first because its marker stands before the IN list: two RUNs bind as year,
    // RUN, RUN.
    platform::Params valores{agno};
    for (const QString& r : ordenados)
        valores << r;
    // Takes the year's rows in whatever course and state, since the same read must show both
    // whether he is still in the course and where else he is.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alu, cod_ens, num_gra, let_cur, activo_alu, fec_cam FROM alu_x_cur WHERE agno = ? "
                       "AND ci_alu IN (%1) ORDER BY ci_alu, id LOCK IN SHARE MODE")
            .arg(QStringList(ordenados.size(), QStringLiteral("?")).join(u',')),
        valores);
    QSet<QString> enElCurso;
    // One course per RUN: a later insert replaces the earlier, so with several open rows the one
    // with the highest id stays.
    QHash<QString, CursoAlumno> abierto;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString ci = rs.at(i, 0).toString().trimmed().toUpper();
        const CursoAlumno c{rs.at(i, 1).toString(), rs.at(i, 2).toInt(), rs.at(i, 3).toString().trimmed()};
        if (rs.at(i, 4).toString().trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0)
            continue;
        // An active row of the course is enough, whatever its `fec_cam`. Only rows of other
        // courses need the 1111-11-11 date to count as his open place; an active one with another
        // date is passed over.
        if (c.codEns == curso.codEns && c.numGra == curso.numGra && c.letCur == curso.letCur.trimmed())
            enElCurso.insert(ci);
        else if (rs.at(i, 5).toDate() == QDate(1111, 11, 11))
            abierto.insert(ci, c);
    }
    // A place in the course outweighs an open one elsewhere. A RUN with no row in the year, or
    // only inactive ones, is reported with `ahora` empty.
    for (const QString& r : pedidos) {
        const QString clave = r.trimmed().toUpper();
        if (enElCurso.contains(clave))
            continue;
        AlumnoFueraDelCurso f{r, std::nullopt};
        if (const auto it = abierto.constFind(clave); it != abierto.constEnd())
            f.ahora = *it;
        fuera.push_back(std::move(f));
    }
    return fuera;
}

std::vector<FilaListaCurso> BloqueaListaCurso(const CursoAlumno& curso, int agno, platform::Connection& cn)
{
    // Ordering by id lets two results be compared with `==`, since vector equality depends on
    // position. `ciAlu` stays as stored here, neither trimmed nor upper-cased.
    std::vector<FilaListaCurso> filas;
    for (platform::RecordSet rs = cn.query(
             QStringLiteral("SELECT id, ci_alu, fec_mat FROM alu_x_cur WHERE agno = ? AND cod_ens = ? AND num_gra = ? "
                            "AND let_cur = ? AND activo_alu = 'SI' ORDER BY id LOCK IN SHARE MODE"),
             {agno, curso.codEns, curso.numGra, curso.letCur});
         !rs.eof(); rs.moveNext())
        filas.push_back({rs.field(0).toLongLong(), rs.field(1).toString(), rs.field(2).toDate()});
    return filas;
}

QString MensajeFueraDelCurso(const QStringList& nombres, const std::vector<AlumnoFueraDelCurso>& fuera,
                             const CursoAlumno& curso, const QString& loDemas)
{
    const auto texto = [](const CursoAlumno& c) {
        return common::TextoCurso(QString::number(c.numGra), c.letCur, c.codEns).trimmed();
    };
    const auto donde = [&](const AlumnoFueraDelCurso& f) {
        return f.ahora ? QStringLiteral("ahora está en el ") + texto(*f.ahora)
                       : QStringLiteral("fue retirado o sacado del curso");
    };
    QString m;
    if (fuera.size() == 1) {
        // The three texts go in through a single `arg` call, which substitutes in one pass, so a
        // `%2` inside a name is not taken for a marker. If `nombres` is short, the RUN stands in
        // for the name.
        m = QStringLiteral("%1 ya no está en el %2: otro usuario lo cambió de curso o lo retiró después de que usted "
                           "cargó el curso (%3). No se grabó nada suyo.")
                .arg(nombres.value(0, fuera.front().ciAlu), texto(curso), donde(fuera.front()));
    } else {
        QStringList lineas;
        // Names and students are paired by position, so `nombres` must follow the order of
        // `fuera`.
        for (size_t i = 0; i < fuera.size(); ++i)
            lineas << QStringLiteral("- %1: %2")
                          .arg(nombres.value(static_cast<qsizetype>(i), fuera[i].ciAlu), donde(fuera[i]));
        m = QStringLiteral("Estos alumnos ya no están en el %1: otro usuario los cambió de curso o los retiró después de "
                           "que usted cargó el curso. No se grabó nada de ellos.\n\n%2")
                .arg(texto(curso), lineas.join(u'\n'));
    }
    return loDemas.isEmpty() ? m : m + QStringLiteral("\n\n") + loDemas;
}

}  // namespace kalmeo::data
