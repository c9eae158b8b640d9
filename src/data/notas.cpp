/*
 * Stores, locks, closes, deletes and moves the rows of `notas` for a course's subject. The three
 * saving functions share one batched insert and differ only in what happens when a row's key
 * already exists. BloqueaNotas reads current grades under lock, so a caller can compare them
 * before saving in the same transaction. CuentaCierre and CierraPrimerPeriodo share one filter and
 * its values, so the check and the closing look at the same rows.
 */
#include "data/notas.h"

#include "data/columnas.h"
#include "data/filas_de_curso.h"
#include "platform/por_tandas.h"

namespace kalmeo::data {

using platform::Params;

namespace {

constexpr int kRutNota = 15;
constexpr int kCodEnsNota = 5;
constexpr int kLetraNota = 2;
constexpr int kCodSec = 5;
constexpr int kNota = 255;

// The order here must match the values pushed in insertaPorPartes, and the count its eleven
// placeholders and its reserve. cerrado is not listed, so saving a grade leaves an existing row's
// closed mark as it was.
const QString kColumnas =
    QStringLiteral("(ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, tipo_eva, nota)");

// One multi-row insert per slice of rows, ending with `cola` (its ON DUPLICATE KEY clause).
void insertaPorPartes(const CursoAsignatura& curso, const std::vector<FilaNota>& filas, const QString& cola,
                      platform::Connection& cn)
{
    const QString codEns = cortaAColumna(curso.codEns, kCodEnsNota);
    const QString letra = cortaAColumna(curso.letra, kLetraNota);
    const QString codSec = cortaAColumna(curso.codSec, kCodSec);
    // MySQL allows at most 65535 placeholders in a prepared statement; at 11 per row, a slice has
    // to stay within 5957 rows. Each slice is its own statement, so if a later one fails, only the
    // caller's transaction can undo the earlier ones.
    platform::porTandas(filas, kFilasPorSentencia, [&](std::span<const FilaNota> parte) {
        Params valores;
        valores.reserve(static_cast<qsizetype>(parte.size() * 11));
        for (const FilaNota& f : parte)
            valores << cortaAColumna(f.ciAlu, kRutNota) << codEns << curso.numGra << letra << codSec << curso.codAsi
                    << f.numPer << f.codEva << curso.agno << curso.tipoEva << cortaAColumna(f.nota, kNota);
        cn.execute(QStringLiteral("INSERT INTO notas ") + kColumnas + QStringLiteral(" VALUES ") +
                       QStringList(parte.size(), QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?)")).join(QLatin1Char(',')) +
                       cola,
                   valores);
    });
}

// The rows concerned by the closing of the first period, for a statement on `notas n`.
const QString kFilasDelCierre = QStringLiteral(
    "n.cod_ens = ? AND n.num_gra = ? AND n.letra_curso = ? AND n.cod_sec = ? AND n.cod_asi = ? AND n.agno = ? "
    "AND n.tipo_eva = ? AND n.num_per = 0 "
    "AND EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = n.ci_alu AND a.agno = n.agno "
    "AND a.let_cur = n.letra_curso AND UPPER(a.activo_alu) = 'SI')");

// Seven values in the order of the filter's seven placeholders; the period is a literal there. The
// filter tests enrolment with EXISTS, not a join, so a student with two matching enrolment rows is
// still counted once.
Params valoresDelCierre(const CursoAsignatura& c)
{
    return {c.codEns, c.numGra, c.letra, c.codSec, c.codAsi, c.agno, c.tipoEva};
}

}  // namespace

// An existing row has its grade overwritten, and if `filas` repeats a key the last one wins.
void GuardaNotas(const CursoAsignatura& curso, const std::vector<FilaNota>& filas, platform::Connection& cn)
{
    insertaPorPartes(curso, filas, QStringLiteral(" ON DUPLICATE KEY UPDATE nota = VALUES(nota)"), cn);
}

// With no duplicate clause, a key that already exists makes the statement fail, so this suits rows
// known to be new.
void InsertaNotas(const CursoAsignatura& curso, const std::vector<FilaNota>& filas, platform::Connection& cn)
{
    insertaPorPartes(curso, filas, QString(), cn);
}

// Assigning the stored grade to itself turns a duplicate into a no-op, so existing grades survive.
// INSERT IGNORE would also hide other errors.
void InsertaNotasFaltantes(const CursoAsignatura& curso, const std::vector<FilaNota>& filas, platform::Connection& cn)
{
    insertaPorPartes(curso, filas, QStringLiteral(" ON DUPLICATE KEY UPDATE nota = notas.nota"), cn);
}

std::vector<FilaNota> BloqueaNotas(const CursoAsignatura& curso, QStringList alumnos, platform::Connection& cn)
{
    // Sorting makes callers ask for locks in a similar order, which lowers the risk of deadlocks.
    // Removing duplicates matters across slices: a student present in two of them would come back
    // twice. The list is a copy, so the caller's order is untouched.
    alumnos.sort();
    alumnos.removeDuplicates();
    std::vector<FilaNota> filas;
    platform::porTandas(alumnos, kFilasPorSentencia, [&](std::span<const QString> parte) {
        // The year comes before the section here, unlike in valoresDelCierre, so the two value
        // lists are not interchangeable.
        Params valores{curso.codEns, curso.numGra, curso.letra, curso.agno, curso.codSec, curso.codAsi, curso.tipoEva};
        for (const QString& a : parte)
            valores << a;
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT ci_alu, num_per, cod_eva, nota FROM notas WHERE cod_ens = ? AND num_gra = ? "
                           "AND letra_curso = ? AND agno = ? AND cod_sec = ? AND cod_asi = ? AND tipo_eva = ? "
                           "AND ci_alu IN (%1) ORDER BY ci_alu, num_per, cod_eva FOR UPDATE")
                .arg(QStringList(parte.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            filas.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toInt(), rs.at(i, 2).toInt(), rs.at(i, 3).toString()});
    });
    return filas;
}

ConteoCierre CuentaCierre(const CursoAsignatura& curso, platform::Connection& cn)
{
    // Blank and NULL grades both count as missing: '5.5', ' ' and NULL give 2. SUM over no rows is
    // NULL, which COALESCE turns into 0. FOR UPDATE keeps the rows from changing between this
    // count and the closing, provided both run in one transaction.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT COUNT(n.cerrado), "
                                "COALESCE(SUM(n.nota IS NULL OR TRIM(n.nota) = ''), 0) FROM notas n WHERE ") +
                     kFilasDelCierre + QStringLiteral(" FOR UPDATE"),
                 valoresDelCierre(curso));
    ConteoCierre c;
    if (!rs.isEmpty()) {
        c.filas = rs.at(0, 0).toLongLong();
        c.sinNotas = rs.at(0, 1).toLongLong();
    }
    return c;
}

qint64 CierraPrimerPeriodo(const CursoAsignatura& curso, platform::Connection& cn)
{
    // The filter does not look at the grade, so rows without one are closed too; a caller that
    // minds must check `sinNotas` first.
    return cn.execute(QStringLiteral("UPDATE notas n SET n.cerrado = 1 WHERE ") + kFilasDelCierre,
                      valoresDelCierre(curso));
}

qint64 EliminaNotasAsignatura(const QString& codEns, int numGra, const QString& letra, const QString& codSec, int codAsi,
                              int agno, platform::Connection& cn, QString* texto)
{
    // Neither period nor evaluation type is in the condition, so the subject loses its grades for
    // the whole year, closed rows included.
    return EjecutaRegistrando(QStringLiteral("DELETE FROM notas WHERE cod_ens = ? AND num_gra = ? AND letra_curso = ? "
                                             "AND cod_sec = ? AND cod_asi = ? AND agno = ?"),
                              {codEns, numGra, letra, codSec, codAsi, agno}, cn, texto);
}

qint64 MueveNotasAlumno(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                        int numGraNuevo, const QString& letraNueva, platform::Connection& cn)
{
    // The longer list includes cerrado, which kColumnas lacks. The grade and education-code
    // columns are in neither list; their values are passed separately below.
    static const TablaDeCurso notas{"notas", "letra_curso", "cod_sec, cod_asi, num_per, cod_eva, tipo_eva",
                                    "cod_sec, cod_asi, ci_alu, num_per, cod_eva, nota, agno, cerrado, tipo_eva"};
    return MueveFilasDeCurso(notas, ciAlu, agno, codEns, numGra, letra, numGraNuevo, letraNueva, cn);
}

}  // namespace kalmeo::data
