#include "data/alu_x_cur.h"

#include "data/columnas.h"
#include "platform/retry.h"

#include <set>
#include <utility>

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

QVariant fechaDeLista(const QDate& fecha)
{
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

const QString kColumnasFilaCurso = QStringLiteral(
    "id, ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso, fec_alta, fec_cam, num_cam, "
    "num_gra_new, let_cur_new, ind_ben_junaeb, ind_ben_chi_sol, ind_alu_int, ind_gru_dif, ind_rep");

}  // namespace

QString CondicionFilaAbierta(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return a + QStringLiteral("activo_alu = 'SI' AND ") + a + QStringLiteral("fec_cam = '1111-11-11'");
}

bool FilaCurso::abierta() const
{
    return activoAlu.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0 && fecCam == QDate(1111, 11, 11);
}

namespace {

// The row whose columns (kColumnasFilaCurso) start at `c` of the record set's current row.
FilaCurso filaDe(const platform::RecordSet& rs, int c)
{
    FilaCurso f;
    f.id = rs.field(c).toLongLong();
    f.ciAlu = rs.field(c + 1).toString();
    f.agno = rs.field(c + 2).toInt();
    f.codEns = rs.field(c + 3).toString();
    f.numGra = rs.field(c + 4).toInt();
    f.letCur = rs.field(c + 5).toString();
    f.activoAlu = rs.field(c + 6).toString();
    f.fecMat = rs.field(c + 7).toDate();
    f.fecIngCurso = rs.field(c + 8).toDate();
    f.fecAlta = rs.field(c + 9).toDate();
    f.fecCam = rs.field(c + 10).toDate();
    f.numCam = rs.field(c + 11).toString();
    if (!rs.field(c + 12).isNull())
        f.numGraNew = rs.field(c + 12).toInt();
    f.letCurNew = rs.field(c + 13).toString();
    for (int i = 0; i < 5; ++i)
        f.indicadores[i] = rs.field(c + 14 + i).toString();
    return f;
}

}  // namespace

std::vector<FilaCurso> BloqueaFilasAlumno(const QString& ciAlu, int agno, Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT ") + kColumnasFilaCurso +
                                          QStringLiteral(" FROM alu_x_cur WHERE ci_alu = ? AND agno = ? "
                                                         "ORDER BY id FOR UPDATE"),
                                      {ciAlu, agno});
    std::vector<FilaCurso> filas;
    for (; !rs.eof(); rs.moveNext())
        filas.push_back(filaDe(rs, 0));
    return filas;
}

namespace {

// The class-list columns under the alias "a", for a join.
QString columnasFilaCursoUnidas()
{
    QString columnas = kColumnasFilaCurso;
    return columnas.replace(QLatin1String(", "), QLatin1String(", a.")).prepend(QLatin1String("a."));
}

// The class-list rows of an enrolment's join, from column `desde` on: each once (an enrolment's
// row repeats them), in the order read; a NULL key is no row.
std::vector<FilaCurso> filasUnidas(platform::RecordSet rs, int desde)
{
    std::vector<FilaCurso> filas;
    std::set<qint64> vistas;
    for (; !rs.eof(); rs.moveNext()) {
        if (!rs.field(desde).isNull() && vistas.insert(rs.field(desde).toLongLong()).second)
            filas.push_back(filaDe(rs, desde));
    }
    return filas;
}

}  // namespace

MatriculaYFilas BloqueaMatriculaYFilasAlumno(const QString& ciAlu, const QDate& fecMat, int agno, Connection& cn)
{
    // The enrolment is read (and locked) first, as the outer side of the join; its class-list rows
    // after it.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT m.activo_alu, %1 FROM matriculas m LEFT JOIN alu_x_cur a "
                                                           "ON a.ci_alu = m.ci_alu AND a.agno = ? WHERE m.ci_alu = ? "
                                                           "AND m.fec_mat = ? AND m.anno_mat = ? ORDER BY a.id FOR UPDATE")
                                                .arg(columnasFilaCursoUnidas()),
                                            {agno, ciAlu, fecMat, agno});
    MatriculaYFilas r;
    if (!rs.isEmpty())
        r.estado = rs.at(0, 0).toString();
    r.filas = filasUnidas(std::move(rs), 1);
    return r;
}

MatriculaActivaYFilas BloqueaMatriculaActivaYFilas(const QString& ciAlu, int agno, Connection& cn)
{
    // As above: the enrolments first, their class-list rows after them.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT m.fec_mat, m.confirmado, %1 FROM matriculas m "
                                                           "LEFT JOIN alu_x_cur a ON a.ci_alu = m.ci_alu AND "
                                                           "a.agno = m.anno_mat WHERE m.ci_alu = ? AND m.anno_mat = ? "
                                                           "AND m.activo_alu = 'SI' ORDER BY m.fec_mat, a.id FOR UPDATE")
                                                .arg(columnasFilaCursoUnidas()),
                                            {ciAlu, agno});
    MatriculaActivaYFilas r;
    if (!rs.isEmpty()) {
        r.matriculada = true;
        r.fecMat = rs.at(0, 0).toDate();
        r.confirmada = rs.at(0, 1).toString() == QLatin1String("SI");
    }
    r.filas = filasUnidas(std::move(rs), 2);
    return r;
}

std::optional<FilaCurso> FilaAbiertaDe(const std::vector<FilaCurso>& filas)
{
    for (const FilaCurso& f : filas)
        if (f.abierta())
            return f;
    return std::nullopt;
}

qint64 CierraFilaPorCambio(qint64 id, const QDate& fecCam, int numGraNew, const QString& letCurNew,
                           const QString& numCam, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE alu_x_cur SET activo_alu = 'NO', fec_cam = ?, num_gra_new = ?, "
                                     "let_cur_new = ?, num_cam = ? WHERE id = ? AND ") +
                          CondicionFilaAbierta(),
                      {fecCam, numGraNew, letCurNew.left(2), numCam.left(2), id});
}

namespace {

// The insert of a new open row, with `indRep` as the value of ind_rep (a marker, or an expression
// with its own markers, whose values `valoresIndRep` gives).
void insertaFila(const FilaCurso& f, bool cambio, const QString& indRep, const platform::Params& valoresIndRep,
                 Connection& cn)
{
    platform::Params valores{f.codEns, f.numGra, f.letCur, f.ciAlu, fechaDeLista(f.fecMat), f.indicadores[0].left(1),
                             f.indicadores[1].left(1), f.indicadores[2].left(1), f.indicadores[3].left(1)};
    valores << valoresIndRep << fechaDeLista(f.fecIngCurso) << f.agno << fechaDeLista(f.fecAlta)
            << (cambio ? QStringLiteral("SI") : QStringLiteral("NO"));
    cn.execute(QStringLiteral("INSERT INTO alu_x_cur (cod_ens, num_gra, let_cur, ci_alu, activo_alu, fec_mat, fec_cam, "
                              "num_gra_new, let_cur_new, ind_ben_junaeb, ind_ben_chi_sol, ind_alu_int, ind_gru_dif, "
                              "ind_rep, fec_ing_curso, agno, fec_alta, cambio) "
                              "VALUES (?, ?, ?, ?, 'SI', ?, '1111-11-11', NULL, '', ?, ?, ?, ?, %1, ?, ?, ?, ?)")
                   .arg(indRep),
               valores);
}

}  // namespace

void InsertaFilaCurso(const FilaCurso& f, bool cambio, Connection& cn)
{
    insertaFila(f, cambio, QStringLiteral("?"), {f.indicadores[4].left(1)}, cn);
}

void InsertaColocacion(const FilaCurso& f, Connection& cn)
{
    // The repeaters' table holds one row per student and year.
    insertaFila(f, false,
                QStringLiteral("IF(EXISTS (SELECT 1 FROM repitentes WHERE ci_alu = ? AND anno_rep = ? AND cod_ens = ? "
                               "AND TRIM(num_gra) = ?), '1', '2')"),
                {f.ciAlu, f.agno - 1, f.codEns, QString::number(f.numGra)}, cn);
}

qint64 BorraFilasCurso(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letCur,
                       Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM alu_x_cur WHERE ci_alu = ? AND agno = ? AND cod_ens = ? "
                                     "AND num_gra = ? AND let_cur = ?"),
                      {ciAlu, agno, codEns, numGra, letCur});
}

qint64 CopiaFechasMatricula(int agno, Connection& cn)
{
    // A plain read first: at each load on every workstation, nothing is locked when nothing differs.
    // From the year's class-list rows to their enrolments, never the other way: the enrolments of
    // every year would be read. Both sides are read in their indexes' part of the year alone (the
    // enrolments' by year, student, state and date), so the earlier years cost nothing.
    const QString unidas = QStringLiteral(
        "alu_x_cur a STRAIGHT_JOIN matriculas m FORCE INDEX (matriculas_anno_alumno) ON m.anno_mat = a.agno "
        "AND m.ci_alu = a.ci_alu AND m.activo_alu = 'SI'");
    const QString condicion = QStringLiteral(" WHERE a.agno = ? AND a.activo_alu = 'SI' AND NOT (a.fec_mat <=> m.fec_mat)");
    const QString difieren = QStringLiteral("FROM ") + unidas + condicion;
    if (cn.query(QStringLiteral("SELECT a.id ") + difieren + QStringLiteral(" LIMIT 1"), {agno}).isEmpty())
        return 0;
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        cn.query(QStringLiteral("SELECT a.id ") + difieren + QStringLiteral(" ORDER BY a.id FOR UPDATE"), {agno});
        const qint64 n =
            cn.execute(QStringLiteral("UPDATE ") + unidas + QStringLiteral(" SET a.fec_mat = m.fec_mat") + condicion, {agno});
        tx.commit();
        return n;
    });
}

qint64 CopiaFechasMatriculaTodas(Connection& cn)
{
    // From each class-list row to its enrolments by their key: on statistics left behind by a bulk
    // load the server otherwise reads every enrolment for each row (half a minute on ten years).
    const QString unidas = QStringLiteral(
        "alu_x_cur ac STRAIGHT_JOIN matriculas m FORCE INDEX (matriculas_alumno) ON ac.ci_alu = m.ci_alu "
        "AND ac.agno = m.anno_mat AND ac.activo_alu = m.activo_alu");
    const QString difieren = QStringLiteral("FROM ") + unidas +
                             QStringLiteral(" WHERE m.activo_alu = 'SI' AND NOT (ac.fec_mat <=> m.fec_mat)");
    // Whether anything differs, from the indexes alone (the check of every launch, which mostly
    // finds nothing): each open class-list row's student, year and date from its index of dates,
    // and the enrolments' dates compared within the enrolments' key, so that only an enrolment
    // whose date differs is read whole, for its state.
    if (cn.query(QStringLiteral(
                     "SELECT ac.id FROM alu_x_cur ac FORCE INDEX (alu_x_cur_fechas) STRAIGHT_JOIN matriculas m "
                     "FORCE INDEX (matriculas_clave) ON m.ci_alu = ac.ci_alu AND m.anno_mat = ac.agno "
                     "WHERE ac.activo_alu = 'SI' AND m.activo_alu = 'SI' AND NOT (ac.fec_mat <=> m.fec_mat) LIMIT 1"))
            .isEmpty())
        return 0;
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        cn.query(QStringLiteral("SELECT ac.id ") + difieren + QStringLiteral(" ORDER BY ac.id FOR UPDATE"));
        const qint64 n = cn.execute(QStringLiteral("UPDATE ") + unidas +
                                    QStringLiteral(" SET ac.fec_mat = m.fec_mat WHERE m.activo_alu = 'SI' "
                                                   "AND NOT (ac.fec_mat <=> m.fec_mat)"));
        tx.commit();
        return n;
    });
}

qint64 FijaTerminoAnticipado(const QString& ciAlu, int agno, const QDate& fecha, const QString& razon, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE alu_x_cur SET term_anticipado = ?, razon_termino = ? "
                                     "WHERE ci_alu = ? AND agno = ? AND ") +
                          CondicionFilaAbierta(),
                      {fecha, razon, ciAlu, agno});
}

qint64 FijaObservaciones(const QString& ciAlu, int agno, const QString& observaciones, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE alu_x_cur SET observaciones = ? WHERE ci_alu = ? AND agno = ?"),
                      {observaciones, ciAlu, agno});
}

namespace {

const char* columnaIndicadorCurso(IndicadorCurso i)
{
    switch (i) {
    case IndicadorCurso::Junaeb: return "ind_ben_junaeb";
    case IndicadorCurso::ChileSolidario: return "ind_ben_chi_sol";
    case IndicadorCurso::Integrado: return "ind_alu_int";
    case IndicadorCurso::GrupoDiferencial: return "ind_gru_dif";
    case IndicadorCurso::Repitencia: break;
    }
    return "ind_rep";
}

// The rows a repair changes, locked by key (decision of every multi-row write) and then written, in
// one short transaction that runs again when it meets another workstation's.
qint64 reparaFilasCurso(const QString& tablas, const QString& condicion, const QString& asignacion, const Params& params,
                        Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        cn.query(QStringLiteral("SELECT a.id FROM ") + tablas + QStringLiteral(" WHERE ") + condicion +
                     QStringLiteral(" ORDER BY a.id FOR UPDATE"),
                 params);
        const qint64 n = cn.execute(
            QStringLiteral("UPDATE ") + tablas + QStringLiteral(" SET ") + asignacion + QStringLiteral(" WHERE ") + condicion,
            params);
        tx.commit();
        return n;
    });
}

}  // namespace

qint64 MarcaRepitentesFaltantes(Connection& cn)
{
    return reparaFilasCurso(
        QStringLiteral("alu_x_cur a"), QStringLiteral("NOT (a.ind_rep <=> '1') AND EXISTS (SELECT 1 FROM matriculas m "
                       "WHERE m.ci_alu = a.ci_alu AND m.anno_mat = a.agno - 1 AND m.cod_ens = a.cod_ens "
                       "AND m.num_gra = a.num_gra AND m.cod_sit = 'R')"),
        QStringLiteral("a.ind_rep = '1'"), {}, cn);
}

qint64 ReparaIndicadorCurso(IndicadorCurso indicador, Connection& cn)
{
    const QString columna = QStringLiteral("a.") + QLatin1String(columnaIndicadorCurso(indicador));
    return reparaFilasCurso(QStringLiteral("alu_x_cur a"), CondicionTextoCero(columna),
                            columna + QStringLiteral(" = '2'"), {}, cn);
}

qint64 CopiaMarcaPostulante(IndicadorCurso indicador, int agno, Connection& cn)
{
    static const char* const marcas[] = {"junaeb", "solidario", "integrado", "diferencial"};
    if (indicador == IndicadorCurso::Repitencia)
        return 0;
    const QString columna = QStringLiteral("a.") + QLatin1String(columnaIndicadorCurso(indicador));
    const QString marca = QStringLiteral("p.") + QLatin1String(marcas[static_cast<int>(indicador)]);
    return reparaFilasCurso(
        QStringLiteral("alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu"), QStringLiteral("a.agno = ? AND ") + columna +
            QStringLiteral(" = '2' AND ") + marca +
            QStringLiteral(" = 'SI' AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = a.ci_alu "
                           "AND m.anno_mat = a.agno)"),
        columna + QStringLiteral(" = '1'"), {agno}, cn);
}

}  // namespace kalmeo::data
