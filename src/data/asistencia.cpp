/*
 * Stores the monthly attendance and late-arrival records, the course calendars and the yearly
 * totals, and works out attendance percentages from the stored months. Values are bound by
 * position from shared helpers, which also cut texts to their column widths, so the order inside a
 * helper is part of each statement that uses it. To correct a month, read it with
 * BloqueaRegistrosMes, change the records and pass them to ReescribeRegistrosMes in the same
 * transaction, so the locks cover the whole change.
 */
#include "data/asistencia.h"

#include "data/columnas.h"
#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"

namespace kalmeo::data {

using platform::Params;

namespace {

// Column widths of the tables.
constexpr int kRut = 15;
constexpr int kActivo = 2;
constexpr int kCodEns = 5;
constexpr int kLetra = 2;
constexpr int kMes = 3;
constexpr int kAsis = 40;
constexpr int kDias = 255;

// Rows per multi-row statement: a course fits in one, and no statement grows past a few thousand
// markers.
constexpr size_t kFilasPorSentencia = 200;

// One parenthesised group of n markers, which is one row of a VALUES list.
QString marcas(int n)
{
    return QLatin1Char('(') + platform::marcasSql(n) + QLatin1Char(')');
}

// An invalid date is bound as NULL.
QVariant fecha(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The order is that of kColumnasRegistro. GuardaAsistencia also picks these values by index, so
// moving one here means changing its indexes too.
Params valoresRegistro(const RegistroMes& r)
{
    return {cortaAColumna(r.ciAlu, kRut), cortaAColumna(r.activoAlu, kActivo), cortaAColumna(r.codEns, kCodEns),
            r.numGra,  cortaAColumna(r.letCur, kLetra), cortaAColumna(r.mesAsis, kMes),
            cortaAColumna(r.asis, kAsis), fecha(r.fecMat), r.asiR, r.asiT, r.agno};
}

// Eleven columns, matching the marcas(11) of both inserts and the eleven values of
// valoresRegistro.
const QString kColumnasRegistro = QStringLiteral(
    "(CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, ASI_R, ASI_T, AGNO)");

// The course and month key, in the order COD_ENS, NUM_GRA, LET_CUR, month, year that the
// statements below expect. The texts are cut as they are when stored, so a long value still finds
// its own row.
Params claveCalendario(const CursoCalendario& c)
{
    return {cortaAColumna(c.codEns, kCodEns), c.numGra, cortaAColumna(c.letCur, kLetra), cortaAColumna(c.mes, kMes),
            c.agno};
}

}  // namespace

// Inserts or updates in one go, leaving the table's key to decide which records exist already. An
// existing record takes the new mark, codes and counts; its course, month and enrolment date stay.
void GuardaAtrasos(const std::vector<RegistroMes>& registros, platform::Connection& cn)
{
    platform::porTandas(registros, kFilasPorSentencia, [&](std::span<const RegistroMes> parte) {
        QStringList filas;
        Params valores;
        for (const RegistroMes& r : parte) {
            // Markers and values grow together, eleven per record, so a full batch of 200 binds
            // 2200 values.
            filas << marcas(11);
            valores += valoresRegistro(r);
        }
        cn.execute(QStringLiteral("INSERT INTO atrasos ") + kColumnasRegistro + QStringLiteral(" VALUES ") +
                       filas.join(QStringLiteral(", ")) +
                       QStringLiteral(" ON DUPLICATE KEY UPDATE ACTIVO_ALU = VALUES(ACTIVO_ALU), ASIS = VALUES(ASIS), "
                                      "ASI_R = VALUES(ASI_R), ASI_T = VALUES(ASI_T)"),
                   valores);
    });
}

// Tries the UPDATE of each record first and inserts it when no row matched, so a record costs one
// or two statements.
void GuardaAsistencia(const std::vector<RegistroMes>& registros, platform::Connection& cn)
{
    for (const RegistroMes& r : registros) {
        const Params v = valoresRegistro(r);
        // Indexes into valoresRegistro: 1, 6, 8 and 9 are the values to set; 0, 2, 3, 4, 7, 5 and
        // 10 are the key, in the order of the WHERE.
        const qint64 coinciden = cn.execute(
            QStringLiteral("UPDATE asistencia SET ACTIVO_ALU = ?, ASIS = ?, ASI_R = ?, ASI_T = ? "
                           "WHERE CI_ALU = ? AND COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? AND FEC_MAT = ? "
                           "AND MES_ASIS = ? AND AGNO = ?"),
            {v[1], v[6], v[8], v[9], v[0], v[2], v[3], v[4], v[7], v[5], v[10]});
        // This relies on the count being of rows matched, not rows changed: otherwise saving a
        // month again unaltered would give 0 and insert it twice.
        if (coinciden == 0)
            cn.execute(QStringLiteral("INSERT INTO asistencia ") + kColumnasRegistro + QStringLiteral(" VALUES ") +
                           marcas(11),
                       v);
    }
}

void InsertaCalendario(const CursoCalendario& curso, const QString& dias, platform::Connection& cn)
{
    Params valores = claveCalendario(curso);
    // DIAS is the last column of the INSERT; ActualizaCalendario binds it first, because SET comes
    // before WHERE.
    valores << cortaAColumna(dias, kDias);
    const qint64 filas = cn.execute(QStringLiteral("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) "
                                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                                    valores);
    // The driver reports some refusals of the server (a grade that is not a number) as a mere
    // warning: a row that did not arrive is a failure all the same.
    if (filas != 1)
        throw platform::DbError(QStringLiteral("HY000"), 0,
                                QStringLiteral("El servidor no grabó el calendario del curso %1 %2")
                                    .arg(curso.numGra, curso.letCur));
}

// Replaces the whole month's string, whereas MarcaDiaCalendario changes one day of it. Returns 0
// when the course has no calendar for the month.
qint64 ActualizaCalendario(const CursoCalendario& curso, const QString& dias, platform::Connection& cn)
{
    Params valores{cortaAColumna(dias, kDias)};
    valores += claveCalendario(curso);
    return cn.execute(QStringLiteral("UPDATE CAL_X_CUR SET DIAS = ? "
                                     "WHERE COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? AND MES = ? AND agno = ?"),
                      valores);
}

namespace {

// Gathers both tables into one list, asistencia first. The first member of each entry tells the
// table apart: asistencia rows carry their kalmeo_fila, while atrasos rows carry 0 and are found
// again by student and enrolment date.
std::vector<RegistroGuardado> registrosMes(const CursoCalendario& curso, bool bloquea, platform::Connection& cn)
{
    const QString bloqueo = bloquea ? QStringLiteral(" FOR UPDATE") : QString();
    const Params clave = claveCalendario(curso);
    std::vector<RegistroGuardado> registros;
    const platform::RecordSet asistencia = cn.query(
        QStringLiteral("SELECT kalmeo_fila, CI_ALU, FEC_MAT, ASIS, ASI_R, ASI_T FROM asistencia WHERE COD_ENS = ? "
                       "AND NUM_GRA = ? AND LET_CUR = ? AND MES_ASIS = ? AND AGNO = ? ORDER BY kalmeo_fila") +
            bloqueo,
        clave);
    for (qsizetype i = 0; i < asistencia.recordCount(); ++i)
        registros.push_back({false, asistencia.at(i, 0).toLongLong(), asistencia.at(i, 1).toString(),
                             asistencia.at(i, 2).toDate(), asistencia.at(i, 3).toString(), asistencia.at(i, 4).toInt(),
                             asistencia.at(i, 5).toInt()});
    // Locked like the rows above when asked. The tables are always read in this order, so two
    // callers locking the same month meet at asistencia first.
    const platform::RecordSet atrasos = cn.query(
        QStringLiteral("SELECT CI_ALU, FEC_MAT, ASIS, ASI_R, ASI_T FROM atrasos WHERE COD_ENS = ? AND NUM_GRA = ? "
                       "AND LET_CUR = ? AND MES_ASIS = ? AND AGNO = ? ORDER BY CI_ALU, FEC_MAT") +
            bloqueo,
        clave);
    for (qsizetype i = 0; i < atrasos.recordCount(); ++i)
        registros.push_back({true, 0, atrasos.at(i, 0).toString(), atrasos.at(i, 1).toDate(), atrasos.at(i, 2).toString(),
                             atrasos.at(i, 3).toInt(), atrasos.at(i, 4).toInt()});
    return registros;
}

}  // namespace

// The row locks last until the transaction ends, so the caller must have one open; under
// autocommit they would be gone on return.
std::vector<RegistroGuardado> BloqueaRegistrosMes(const CursoCalendario& curso, platform::Connection& cn)
{
    return registrosMes(curso, true, cn);
}

// Takes no lock, so the records may have changed by the time they are used. Read with
// BloqueaRegistrosMes when they are to be written back.
std::vector<RegistroGuardado> LeeRegistrosMes(const CursoCalendario& curso, platform::Connection& cn)
{
    return registrosMes(curso, false, cn);
}

// Rewrites the codes and the two counts and leaves the other columns alone. `curso` must be the
// one the records were read for, since it completes the key of the atrasos rows. A record whose
// row has gone is not inserted again: the join just finds nothing.
void ReescribeRegistrosMes(const CursoCalendario& curso, const std::vector<RegistroGuardado>& registros,
                           platform::Connection& cn)
{
    // Pointers into `registros`, which outlives them, so the records are split by table without
    // copying.
    std::vector<const RegistroGuardado*> deAsistencia, deAtrasos;
    for (const RegistroGuardado& r : registros)
        (r.atrasos ? deAtrasos : deAsistencia).push_back(&r);
    // Each table's records in statements of a few hundred, joined to their new values by key.
    platform::porTandas(deAsistencia, kFilasPorSentencia, [&](std::span<const RegistroGuardado* const> parte) {
        Params v;
        // Four values per record, in the order of the column names given to tablaDeValoresSql
        // below.
        for (const RegistroGuardado* r : parte)
            v << r->fila << cortaAColumna(r->asis, kAsis) << r->asiR << r->asiT;
        cn.execute(QStringLiteral("UPDATE asistencia a JOIN (%1) n ON a.kalmeo_fila = n.fila "
                                  "SET a.ASIS = n.asis, a.ASI_R = n.r, a.ASI_T = n.t")
                       .arg(platform::tablaDeValoresSql({"fila", "asis", "r", "t"}, parte.size())),
                   v);
    });
    const Params clave = claveCalendario(curso);
    platform::porTandas(deAtrasos, kFilasPorSentencia, [&](std::span<const RegistroGuardado* const> parte) {
        Params v;
        for (const RegistroGuardado* r : parte)
            v << cortaAColumna(r->ciAlu, kRut) << fecha(r->fecMat) << cortaAColumna(r->asis, kAsis) << r->asiR << r->asiT;
        // The joined table's markers come before the WHERE in the text, so the course key is bound
        // after the batch's values.
        cn.execute(QStringLiteral("UPDATE atrasos a JOIN (%1) n ON a.CI_ALU = n.ci AND a.FEC_MAT = n.fec "
                                  "SET a.ASIS = n.asis, a.ASI_R = n.r, a.ASI_T = n.t "
                                  "WHERE a.COD_ENS = ? AND a.NUM_GRA = ? AND a.LET_CUR = ? AND a.MES_ASIS = ? AND a.AGNO = ?")
                       .arg(platform::tablaDeValoresSql({"ci", "fec", "asis", "r", "t"}, parte.size())),
                   v + clave);
    });
}

// Days count from 1. With DIAS "abcd", day 3 and code x, LEFT keeps "ab" and SUBSTRING from 4
// gives "d", so the result is "abxd". Returns 0 when the calendar is missing, is shorter than the
// day, or holds on that day a code outside `admitidos`.
qint64 MarcaDiaCalendario(const CursoCalendario& curso, int dia, QChar codigo, const QString& admitidos,
                          platform::Connection& cn)
{
    // For day 0 the SQL would put the code in front of the whole string and shift each day by one.
    if (dia < 1)
        return 0;
    Params valores{dia, QString(codigo), dia};
    valores += claveCalendario(curso);
    // The length condition is needed beside LOCATE: past the end SUBSTRING gives an empty string,
    // which LOCATE finds at position 1 of any list.
    valores << dia << dia << admitidos;
    // The guard reads the day's code in the same statement that rewrites it, so two reviewers
    // marking the same course never undo each other's other days.
    return cn.execute(QStringLiteral("UPDATE CAL_X_CUR SET DIAS = CONCAT(LEFT(DIAS, ? - 1), ?, SUBSTRING(DIAS, ? + 1)) "
                                     "WHERE COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? AND MES = ? AND agno = ? "
                                     "AND CHAR_LENGTH(DIAS) >= ? AND LOCATE(SUBSTRING(DIAS, ?, 1), ?) > 0"),
                      valores);
}

// A row whose key exists already gets its three totals replaced and keeps its stored ACTIVO_ALU.
void InsertaTotales(const CursoTotales& curso, const std::vector<TotalAnual>& filas, platform::Connection& cn)
{
    platform::porTandas(filas, kFilasPorSentencia, [&](std::span<const TotalAnual> parte) {
        QStringList marcasFilas;
        Params valores;
        for (const TotalAnual& f : parte) {
            marcasFilas << marcas(9);
            valores << cortaAColumna(f.ciAlu, kRut) << cortaAColumna(f.activoAlu, kActivo)
                    << cortaAColumna(curso.codEns, kCodEns) << curso.numGra << cortaAColumna(curso.letCur, kLetra)
                    << fecha(f.fecMat) << f.asiI << f.asiR << f.asiP;
        }
        cn.execute(QStringLiteral("INSERT INTO asistencia_temp (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, FEC_MAT, "
                                  "ASI_I, ASI_R, ASI_P) VALUES ") +
                       marcasFilas.join(QStringLiteral(", ")) +
                       QStringLiteral(" ON DUPLICATE KEY UPDATE ASI_I = VALUES(ASI_I), ASI_R = VALUES(ASI_R), "
                                      "ASI_P = VALUES(ASI_P)"),
                   valores);
    });
}

// Updates one student per statement and inserts none. FEC_MAT is not part of the condition, so all
// the student's rows in the course take the same totals.
void ActualizaTotales(const CursoTotales& curso, const std::vector<TotalAnual>& filas, platform::Connection& cn)
{
    for (const TotalAnual& f : filas)
        cn.execute(QStringLiteral("UPDATE asistencia_temp SET ASI_P = ?, ASI_I = ?, ASI_R = ? "
                                  "WHERE CI_ALU = ? AND COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ?"),
                   {f.asiP, f.asiI, f.asiR, cortaAColumna(f.ciAlu, kRut), cortaAColumna(curso.codEns, kCodEns),
                    curso.numGra, cortaAColumna(curso.letCur, kLetra)});
}

// Adds up the months before dividing, so longer months weigh more: 18 of 20 and 21 of 22 give 39
// of 42, about 92.86. ASI_R is the divisor and ASI_T the part.
double PorcentajeAsistencia(const QString& ciAlu, const QString& codEns, const QString& numGra,
                            const QString& /*letCur: a change of letter within the grade still counts*/,
                            const QString& anno, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT SUM(ASI_R), SUM(ASI_T) FROM asistencia "
                       "WHERE ci_alu = ? AND cod_ens = ? AND num_gra = ? AND agno = ?"),
        {ciAlu, codEns, numGra, anno.trimmed().toLongLong()});
    // A SUM without GROUP BY returns a row even when nothing matches, with NULL in it: a student
    // without records counts as 100.
    if (rs.isEmpty() || rs.field(0).isNull())
        return 100.0;
    const double dias = rs.field(0).toDouble();
    // Months recorded with no days at all also count as 100, and the division by zero is avoided.
    if (dias == 0)
        return 100.0;
    return 100.0 * rs.field(1).toDouble() / dias;
}

// The same calculation for many students at once. `alumnos` is SQL text placed inside IN (...) as
// it stands, so data belongs in `valoresAlumnos`, one value per marker of that text. Students
// without counted days are absent from the result; look them up with a default of 100 to agree
// with PorcentajeAsistencia.
QHash<QString, double> PorcentajesAsistencia(const QString& codEns, const QStringList& grados, int anno,
                                             const QString& alumnos, const platform::Params& valoresAlumnos,
                                             platform::Connection& cn)
{
    QHash<QString, double> porcentajes;
    // An empty IN () is not valid SQL, so no grades means no query.
    if (grados.isEmpty())
        return porcentajes;
    // Bound in the order of the text: year, teaching type, grades, then the values of `alumnos`.
    platform::Params valores{anno, codEns};
    for (const QString& g : grados)
        valores << g.toInt();
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alu, num_gra, SUM(ASI_R), SUM(ASI_T) FROM asistencia WHERE agno = ? AND cod_ens = ? "
                       "AND num_gra IN (") +
            platform::marcasSql(grados.size()) +
            QStringLiteral(") AND ci_alu IN (") + alumnos + QStringLiteral(") GROUP BY ci_alu, num_gra"),
        valores + valoresAlumnos);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const double dias = rs.at(i, 2).toDouble();
        if (!rs.at(i, 2).isNull() && dias != 0)
            porcentajes.insert(ClaveAsistencia(rs.at(i, 0).toString(), rs.at(i, 1).toString()),
                               100.0 * rs.at(i, 3).toDouble() / dias);
    }
    return porcentajes;
}

// Evens out spaces, case and leading zeros, so " 1-k" with "07" gives "1-K|7". Lookups in the
// result of PorcentajesAsistencia must build their key here; a grade that is not a number becomes
// 0.
QString ClaveAsistencia(const QString& ciAlu, const QString& numGra)
{
    return ciAlu.trimmed().toUpper() + QLatin1Char('|') + QString::number(numGra.trimmed().toInt());
}

// Marks the records of one enrolment as inactive in both tables and returns the sum. Rows already
// at 'NO' are not matched, so a second call returns 0. It sends two statements, so run it in a
// transaction to have both or neither.
qint64 CierraAsistenciaCurso(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letCur,
                             const QDate& fecMat, platform::Connection& cn)
{
    qint64 cerradas = 0;
    // A table name cannot be bound as a value, so it is written into the text from this fixed
    // list. The <=> in the statement lets an enrolment without a date match rows whose FEC_MAT is
    // NULL, which = would not.
    for (const char* registros : {"asistencia", "atrasos"})
        cerradas += cn.execute(QStringLiteral("UPDATE %1 SET ACTIVO_ALU = 'NO' WHERE ci_alu = ? AND cod_ens = ? "
                                              "AND num_gra = ? AND let_cur = ? AND FEC_MAT <=> ? AND agno = ? "
                                              "AND ACTIVO_ALU = 'SI'")
                                   .arg(QLatin1String(registros)),
                               {ciAlu, codEns, numGra, letCur, fecMat.isValid() ? QVariant(fecMat) : QVariant(), agno});
    return cerradas;
}

}  // namespace kalmeo::data
