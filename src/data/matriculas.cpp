/*
 * Writes the enrolment rows of `matriculas` and the records that follow them: class lists,
 * guardian links, places per level, fee details, the accounting copies and the logs. Typically a
 * function is one parameterised statement that answers its row count, so its WHERE doubles as a
 * check and 0 means no row was in the expected state. The two repairs open and retry their own
 * transactions; the other functions begin none, so row locks and multi-step changes rely on the
 * caller's. Two stored values recur: '00000' for an enrolment without a number and '1111-11-11'
 * for a date not set.
 */
#include "data/matriculas.h"

#include "common/login_state.h"
#include "data/columnas.h"
#include "data/mensualidades.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <QStringList>

#include <iterator>
#include <map>
#include <tuple>

namespace kalmeo::data {

using platform::Connection;
using platform::PreparedStatement;

// Contains one ?, the `cod_jor`, which must be bound before the values of the statement it is
// embedded in. DISTINCT folds a student who is active in several courses of one `cod_ens` into a
// single row.
const QString kActivosDeJornada = QStringLiteral(
    "SELECT DISTINCT a.ci_alu, a.cod_ens FROM alu_x_cur a JOIN cursos c ON c.cod_ens = a.cod_ens "
    "AND c.num_gra = a.num_gra AND c.let_cur = a.let_cur WHERE a.activo_alu = 'SI' AND c.cod_jor = ?");

qint64 AsignaJornadaMatriculas(const QString& codJor, Connection& cn)
{
    // The code is bound twice: first for the subquery, which comes earlier in the text, then for
    // the SET.
    return cn.execute(QStringLiteral("UPDATE matriculas m JOIN (") + kActivosDeJornada +
                          QStringLiteral(") x ON x.ci_alu = m.ci_alu SET m.cod_jor = ?, "
                                         "m.cod_ens = x.cod_ens WHERE m.activo_alu = 'SI'"),
                      {codJor, codJor});
}

// '1111-11-11' is the value ReincorporaAlCurso looks for in `fec_cam`; a row left with the zero
// date would not be found there.
qint64 MarcaFechasCambioSinFecha(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE alu_x_cur SET fec_cam = '1111-11-11' WHERE fec_cam = '0000-00-00'"));
}

// A row whose `confirmado` is NULL or already 'NO' is not touched, so the answer counts the
// confirmations actually withdrawn.
qint64 DesconfirmaMatriculasSinFecha(int anno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET confirmado = 'NO' WHERE anno_mat = ? AND confirmado = 'SI' "
                                     "AND fec_mat_r IS NULL"),
                      {anno});
}

// Rows with either flag different from '0' keep their mark and percentage. A NULL flag also fails
// the comparison and leaves the row as it is.
qint64 DesmarcaTercioMatriculas(int anno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET tercio = 'NO', tercio_por = 0 "
                                     "WHERE anno_mat = ? AND ind_beca = '0' AND ind_mbeca = '0'"),
                      {anno});
}

// Belongs after DesmarcaTercioMatriculas for the same year; in the other order, that reset would
// clear the mark again for a student whose two flags are '0'.
qint64 MarcaTercioMatricula(const QString& ciAlu, int anno, const QString& porcentaje, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET tercio = 'SI', tercio_por = ? WHERE ci_alu = ? AND anno_mat = ?"),
                      {porcentaje, ciAlu, anno});
}

}  // namespace kalmeo::data

namespace kalmeo::data {

namespace {

// A RUT body written with seven digits: nine characters, the ninth not the dash.
QString sinCero(const QString& col)
{
    // '7654321-K' has nine characters and ends in its check digit, so it qualifies and padding
    // gives '07654321-K'. '12345678-' is also nine long, but its ninth character is the dash: it
    // is a full body without a digit and must not be padded.
    return QStringLiteral("CHAR_LENGTH(%1) = 9 AND SUBSTRING(%1, 9, 1) <> '-'").arg(col);
}

// The same, through the column's indexed flag (a migration keeps one for each column the repair
// pads): what finds the rows to change reads only them, not the whole table.
QString marcadoSinCero(const QString& col)
{
    // The suffix is glued to whatever is passed, alias included: 't.rut_apo' becomes
    // 't.rut_apo_sin_cero = 1'.
    return QStringLiteral("%1_sin_cero = 1").arg(col);
}

// One column to pad, described so that the search and the repair build their SQL from the same
// data. The texts go into statements as identifiers, and the order of `llave` is both the order
// the keys are read in and the order they are bound in.
struct ColumnaRut {
    const char* tabla;
    const char* columna;
    // The columns that find one row (its primary or unique key).
    const char* llave;
    // The key columns other than the RUT under which the padded value could clash ("": the RUT
    // alone); nullptr: none.
    const char* choque;
    // The clashing row is a twin the repair deletes first, so the row is padded all the same.
    bool gemeloBorrado;
};

// In the order the program pads them; the applicant's tables follow, so a guardian saved with
// nine characters at registration is still found at enrolment.
const ColumnaRut kColumnasRut[] = {
    {"apo_x_alu", "rut_apo", "ci_alu, rut_apo, agno", "ci_alu, agno", true},
    {"apoderados", "rut_apo", "rut_apo", "", false},
    {"fnza_mensualidad", "run_apo", "folio_mens", "colegio6, mes, agno", false},
    {"fnza_cuponeras", "rut_apo", "folio_cuponera", nullptr, false},
    {"fnza_cheques_recibidos", "run_apo", "folio_chq", nullptr, false},
    {"fnza_boletas", "run_apo", "folio_blta", nullptr, false},
    {"apo_x_ins", "rut_apo", "ci_alu", nullptr, false},
    {"postulantes", "rut_mad_alu", "ci_alu", nullptr, false},
    {"postulantes", "rut_pad_alu", "ci_alu", nullptr, false},
};

// Both nullptr and "" give an empty list, so callers that care about the difference must test the
// pointer themselves.
QStringList columnas(const char* lista)
{
    QStringList r;
    for (const QString& c : QString::fromLatin1(lista).split(u',', Qt::SkipEmptyParts))
        r << c.trimmed();
    return r;
}

// "EXISTS (another row holding the padded value under the key)", for the row aliased t.
QString choque(const ColumnaRut& c)
{
    // For `apo_x_alu` this adds the student and the year, so the same guardian padded under
    // another student or year is no clash. With an empty key list the padded RUT alone decides, as
    // in `apoderados`.
    QString igual;
    for (const QString& k : columnas(c.choque))
        igual += QStringLiteral(" AND o.%1 = t.%1").arg(k);
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 o WHERE o.%2 = CONCAT('0', t.%2)%3)")
        .arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna), igual);
}

// "k1 = ? AND k2 = ?" over the row's key, aliased t.
QString porLlave(const ColumnaRut& c)
{
    // Produces one ? per key column, in the order in which buscaRuts selected them, so a row it
    // read can be bound without rearranging.
    QStringList partes;
    for (const QString& k : columnas(c.llave))
        partes << QStringLiteral("t.%1 = ?").arg(k);
    return partes.join(QStringLiteral(" AND "));
}

// Turns each row into a parameter list ready to bind. Integer columns stay integers and the rest
// become text, so a folio or a year is later compared as a number.
std::vector<platform::Params> filasDe(const platform::RecordSet& rs)
{
    std::vector<platform::Params> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        platform::Params fila;
        for (int c = 0; c < rs.columnCount(); ++c) {
            const platform::Field f = rs.at(i, c);
            const bool entero = rs.columnKind(c) == platform::ColumnKind::Integer;
            fila << (entero ? QVariant(f.toLongLong()) : QVariant(f.toString()));
        }
        r.push_back(fila);
    }
    return r;
}

// What a plain read finds to change: the keys of the rows, as found.
struct RutsPorReparar {
    std::vector<platform::Params> apoderadosDuplicados;  // rut_apo of the unpadded twin
    std::vector<platform::Params> vinculosGemelos;       // ci_alu, rut_apo, agno of the padded twin
    // Runs parallel to `kColumnasRut`: entry i holds the keys of the rows to pad in column i, and
    // is present even when it has none.
    std::vector<std::vector<platform::Params>> porCompletar;  // per entry of kColumnasRut
    // Rows left alone because another row already holds their padded form.
    qint64 sinCompletar = 0;

    // Leaves `sinCompletar` out on purpose of the test: rows that cannot be padded give the repair
    // nothing to write, so they alone do not open a transaction.
    bool vacio() const
    {
        if (!apoderadosDuplicados.empty() || !vinculosGemelos.empty())
            return false;
        for (const auto& filas : porCompletar)
            if (!filas.empty())
                return false;
        return true;
    }
};

// Whether any padded column holds a value to pad: one read over every flag, so a campus with nothing
// to repair (nearly every press) pays a single statement.
bool hayRutsSinCero(Connection& cn)
{
    // The parentheses give every branch its own LIMIT, and the outer one makes a single row from
    // whichever table enough to answer yes.
    QStringList partes;
    for (const ColumnaRut& c : kColumnasRut)
        partes << QStringLiteral("(SELECT 1 FROM %1 t WHERE ").arg(QString::fromLatin1(c.tabla)) +
                      marcadoSinCero(QStringLiteral("t.") + QString::fromLatin1(c.columna)) + QStringLiteral(" LIMIT 1)");
    return !cn.query(partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1")).isEmpty();
}

// Reads without locking, so what it returns is a list of candidates; the statements in
// ReparaRutsApoderados test the rows again before changing them.
RutsPorReparar buscaRuts(Connection& cn)
{
    RutsPorReparar r;
    // Sized before the early return, so the result has one entry per column even when nothing was
    // found.
    r.porCompletar.resize(std::size(kColumnasRut));
    if (!hayRutsSinCero(cn))
        return r;
    // The loop below appends its entries, so the empty ones have to go first or the indexes would
    // shift.
    r.porCompletar.clear();
    // Picks the unpadded row when the padded guardian exists too. With '7654321-K' and
    // '07654321-K' both stored, the first is listed for deletion and the second stays.
    r.apoderadosDuplicados = filasDe(cn.query(
        QStringLiteral("SELECT a.rut_apo FROM apoderados a JOIN apoderados b ON b.rut_apo = CONCAT('0', a.rut_apo) WHERE ") +
        marcadoSinCero(QStringLiteral("a.rut_apo"))));
    // The opposite choice from the guardians: here the padded link is listed for deletion, and the
    // unpadded one remains to be padded later, keeping its own `parent_apo`.
    r.vinculosGemelos = filasDe(cn.query(
        QStringLiteral("SELECT b.ci_alu, b.rut_apo, b.agno FROM apo_x_alu b JOIN apo_x_alu a ON b.rut_apo = CONCAT('0', "
                       "a.rut_apo) AND b.ci_alu = a.ci_alu AND b.agno = a.agno WHERE ") +
        marcadoSinCero(QStringLiteral("a.rut_apo"))));
    for (const ColumnaRut& c : kColumnasRut) {
        const QString tabla = QString::fromLatin1(c.tabla);
        const QString col = QStringLiteral("t.") + QString::fromLatin1(c.columna);
        // Clashes are filtered out at reading only where nothing will clear them. For `apo_x_alu`
        // the twin is still there now but will be gone before the padding, so its row must be
        // listed. For `apoderados`, whose `choque` is empty, the clashing rows are filtered but
        // not counted below, because they are deleted as duplicates.
        const bool filtra = c.choque && !c.gemeloBorrado;
        QStringList llaves;
        for (const QString& k : columnas(c.llave))
            llaves << QStringLiteral("t.") + k;
        QString sql = QStringLiteral("SELECT %1 FROM %2 t WHERE ").arg(llaves.join(u", "), tabla) + marcadoSinCero(col);
        if (filtra)
            sql += QStringLiteral(" AND NOT ") + choque(c);
        // Appended even when the query finds nothing, which keeps the position equal to the one in
        // `kColumnasRut`.
        r.porCompletar.push_back(filasDe(cn.query(sql)));
        // A padded form another row holds under the key stays unpadded: counted, never merged.
        if (filtra && QString::fromLatin1(c.choque).size() > 0)
            r.sinCompletar += cn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE ").arg(tabla) + marcadoSinCero(col) +
                                        QStringLiteral(" AND ") + choque(c))
                                  .toLongLong();
    }
    return r;
}

}  // namespace

// Searches first and writes afterwards: duplicated guardians go, then the padded twins of links,
// and then the remaining values get their leading zero. The counts are the rows the statements
// really reached, which can be fewer than the search found if someone changed them in between.
ReparacionRuts ReparaRutsApoderados(Connection& cn)
{
    // The result and the search live inside the lambda, so a repeated attempt starts from fresh
    // counts and a fresh reading instead of adding to those of the failed one.
    return platform::retryTransaction(cn, [&] {
        ReparacionRuts r;
        const RutsPorReparar encontrados = buscaRuts(cn);
        r.sinCompletar = encontrados.sinCompletar;
        if (encontrados.vacio())
            return r;
        // Opened after the search, so a call with nothing to write ends without starting one.
        platform::Transaction tx(cn);
        // Each by its key, and only while it still is what the read found.
        PreparedStatement duplicado = cn.prepare(
            QStringLiteral("DELETE a FROM apoderados a JOIN apoderados b ON b.rut_apo = CONCAT('0', a.rut_apo) "
                           "WHERE a.rut_apo = ?"));
        for (const platform::Params& fila : encontrados.apoderadosDuplicados)
            r.apoderadosDuplicados += duplicado.execute(fila);
        // Must run before the padding loop: the update there skips a row whose padded form still
        // exists, so a twin left in place would keep its link unpadded. The join requires the
        // unpadded partner to be there still, otherwise the student's only link would be deleted.
        PreparedStatement gemelo = cn.prepare(
            QStringLiteral("DELETE b FROM apo_x_alu b JOIN apo_x_alu a ON b.rut_apo = CONCAT('0', a.rut_apo) "
                           "AND b.ci_alu = a.ci_alu AND b.agno = a.agno WHERE b.ci_alu = ? AND b.rut_apo = ? "
                           "AND b.agno = ? AND ") +
            sinCero(QStringLiteral("a.rut_apo")));
        for (const platform::Params& fila : encontrados.vinculosGemelos)
            r.vinculosGemelos += gemelo.execute(fila);
        // The index ties each description to its list of keys. Columns with nothing to change do
        // not even prepare a statement.
        for (size_t i = 0; i < std::size(kColumnasRut); ++i) {
            const ColumnaRut& c = kColumnasRut[i];
            if (encontrados.porCompletar[i].empty())
                continue;
            const QString col = QStringLiteral("t.") + QString::fromLatin1(c.columna);
            // Tests the text of the column itself rather than its flag, so a value that already
            // has its zero does not receive a second one.
            PreparedStatement completa = cn.prepare(
                QStringLiteral("UPDATE %1 t SET %2 = CONCAT('0', %2) WHERE ").arg(QString::fromLatin1(c.tabla), col) +
                porLlave(c) + QStringLiteral(" AND ") + sinCero(col) +
                (c.choque ? QStringLiteral(" AND NOT ") + choque(c) : QString()));
            for (const platform::Params& fila : encontrados.porCompletar[i])
                r.completados += completa.execute(fila);
        }
        tx.commit();
        return r;
    });
}

// Reads the links in the form RestauraVinculos takes, so a caller can keep them before a change
// and put them back later.
std::vector<VinculoApoderado> VinculosDelAnno(const QString& ciAlu, int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alu, rut_apo, parent_apo, agno FROM apo_x_alu WHERE ci_alu = ? AND agno = ?"),
        {ciAlu, agno});
    std::vector<VinculoApoderado> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toInt()});
    return v;
}

// The year comes from the caller because `apo_x_ins` supplies only the student, the guardian and
// the relationship. A link that already exists gets the relationship updated. Must run before
// BorraApoderadosInscripcion, which removes the source rows.
qint64 VinculaApoderadosInscripcion(const QString& ciAlu, int agno, Connection& cn)
{
    return cn.execute(QStringLiteral(
                          "INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) "
                          "SELECT ci_alu, rut_apo, parent_apo, ? FROM apo_x_ins WHERE ci_alu = ? "
                          "ON DUPLICATE KEY UPDATE parent_apo = VALUES(parent_apo)"),
                      {agno, ciAlu});
}

// Replaces rather than merges: links added since the list was read disappear, and an empty list
// leaves the student with none for the year. The delete uses the arguments while the inserts use
// each element's own student and year, so the two must agree.
void RestauraVinculos(const QString& ciAlu, int agno, const std::vector<VinculoApoderado>& vinculos, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM apo_x_alu WHERE ci_alu = ? AND agno = ?"), {ciAlu, agno});
    for (const VinculoApoderado& v : vinculos)
        cn.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES (?, ?, ?, ?)"),
                   {v.ciAlu, v.rutApo, v.parentApo, v.agno});
}

void InsertaMatricula(const FilaMatricula& f, Connection& cn)
{
    // The new row starts active and confirmed, without a number ('00000') and without a withdrawal
    // date ('1111-11-11'). `vacante_tomada` records whether this enrolment took a place, which
    // BloqueaPlazasTomadas reads later to know what to give back. `ind_cheq` and `ind_cont` are
    // bound as text, unlike `ind_cup` and `ind_pac`.
    cn.execute(QStringLiteral(
                   "INSERT INTO matriculas (usuario_ingreso, forma_pago, fp_incorporacion, fp_matricula, fp_mensualidad, "
                   "fec_mat_r, ci_alu, activo_alu, num_mat, fec_mat, cod_ens, cod_jor, anno_mat, ind_cup, ind_cheq, "
                   "ind_pac, ind_cont, num_gra, ind_beca, ind_mbeca, fec_retiro, confirmado, ind_cont_cheq, ind_cont_tran, "
                   "vacante_tomada) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, 'SI', '00000', ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', '0', '1111-11-11', 'SI', ?, ?, "
                   "?)"),
               // The payment types may be typed (campus variant): as they are, never cut.
               {cortaAColumna(f.usuarioIngreso, 100), f.formaPago, f.fpIncorporacion, f.fpMatricula, f.fpMensualidad,
                f.fecMatR, f.ciAlu, f.fecMat, f.codEns, f.codJor, f.anno,
                f.indCup, QString::number(f.indCheq), f.indPac, QString::number(f.indCont), f.numGra, f.indContCheq,
                f.indContTran, f.vacanteTomada ? 1 : 0});
}

// The lock holds until the caller's transaction ends, so other work that starts by locking the
// same applicant waits for it. False means there is no such applicant, and then no row of his is
// held.
bool BloqueaPostulante(const QString& ciAlu, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT ci_alu FROM postulantes WHERE ci_alu = ? FOR UPDATE"), {ciAlu}).isEmpty();
}

qint64 MarcaMatriculado(const QString& ciAlu, bool matriculado, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET matriculado_alu = ? WHERE ci_alu = ?"),
                      {matriculado ? 1 : 0, ciAlu});
}

// Moves the count of occupied places by `delta`, negative to give places back, and derives the
// free ones from it. With 30 places and 29 occupied, +1 leaves 30 occupied and 0 free; with 0
// occupied, -1 leaves 0 and 30. An answer of 0 means the level has no row for that year.
qint64 OcupaVacante(const QString& codEns, int numGra, const QString& codJor, int agno, int delta, Connection& cn)
{
    // The two assignments take effect left to right: dis_vac sees the new ocu_vac.
    return cn.execute(QStringLiteral("UPDATE vac_x_nivel SET ocu_vac = GREATEST(ocu_vac + ?, 0), "
                                     "dis_vac = total_vac - ocu_vac WHERE cod_ens = ? AND num_gra = ? AND cod_jor = ? "
                                     "AND agno = ?"),
                      {delta, codEns, numGra, codJor, agno});
}

// The application is found by student and date together, so his applications of other dates keep
// their year.
qint64 FijaAnnoPostulacion(const QString& ciAlu, const QDate& fechaPostulacion, int agno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulaciones SET anno_pos_alu = ? WHERE ci_alu = ? AND fec_pos = ?"),
                      {agno, ciAlu, fechaPostulacion});
}

qint64 BorraApoderadosInscripcion(const QString& ciAlu, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM apo_x_ins WHERE ci_alu = ?"), {ciAlu});
}

namespace {

// 'a, b' becomes 'a = VALUES(a), b = VALUES(b)'. Key columns are included too: they are assigned
// the value that caused the clash, which leaves them unchanged.
QString actualiza(const QString& columnas)
{
    QStringList partes;
    for (const QString& c : columnas.split(u',', Qt::SkipEmptyParts))
        partes << QStringLiteral("%1 = VALUES(%1)").arg(c.trimmed());
    return partes.join(QStringLiteral(", "));
}

// Serves as the insert list, the select list and the update list of one copy, so a column added
// here must exist under the same name in both `matriculas` and `matriculas_contabilidad`.
const QString kColumnasMatricula = QStringLiteral(
    "ci_alu, anno_mat, fec_mat, fec_mat_r, usuario_ingreso, activo_alu, num_mat, cod_ens, num_gra, cod_jor, ind_cup, "
    "ind_cheq, ind_pac, ind_cont, ind_cont_cheq, ind_cont_tran, ind_beca, ind_mbeca, fec_retiro, confirmado, "
    "forma_pago, fp_incorporacion, fp_matricula, fp_mensualidad");
const QString kColumnasVinculo = QStringLiteral("ci_alu, rut_apo, parent_apo, agno");
// Bound by the same rule as the enrolment columns: it must fit both the fee details and their
// accounting copy.
const QString kColumnasDetalle = QStringLiteral(
    "folio_dtll, folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total, monto_exen_hno, "
    "monto_exen_bca, monto_exen_desc, monto_exen_conv, monto_exen_tipo_pago, monto_tot_cuota, monto_tot_cuota_d, "
    "monto_abono, fech_pago, estado_dtll, cod_convenio, tercio, monto_total_UF, monto_exen_UF, monto_tot_cuota_UF");

// The accounting side's three copies of a student's year: his guardian links, his enrolments and
// his fee details, each statement given the student and the year.
std::array<QString, 3> sqlCopiaContabilidad()
{
    // Each statement inserts or overwrites and none deletes, so a row removed from the source
    // stays in the copy. Enrolments without a `fec_mat` are left out. Both CopiaContabilidad and
    // EscritorReinscripcion take their SQL from here, which keeps the single and the bulk copy
    // alike.
    return {QStringLiteral("INSERT INTO apo_x_alu_contabilidad (%1) SELECT %1 FROM apo_x_alu WHERE ci_alu = ? "
                           "AND agno = ? ON DUPLICATE KEY UPDATE %2")
                .arg(kColumnasVinculo, actualiza(kColumnasVinculo)),
            QStringLiteral("INSERT INTO matriculas_contabilidad (%1) SELECT %1 FROM matriculas WHERE ci_alu = ? "
                           "AND anno_mat = ? AND fec_mat IS NOT NULL ON DUPLICATE KEY UPDATE %2")
                .arg(kColumnasMatricula, actualiza(kColumnasMatricula)),
            QStringLiteral("INSERT INTO fnza_detalle_mensualidad_contabilidad (%1) SELECT %1 FROM "
                           "fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? ON DUPLICATE KEY UPDATE %2")
                .arg(kColumnasDetalle, actualiza(kColumnasDetalle))};
}

}  // namespace

// Copies what the tables hold at this moment, so it belongs after the links, the enrolment and the
// fee details have been written. The three statements share one parameter order, student then
// year.
void CopiaContabilidad(const QString& ciAlu, int agno, Connection& cn)
{
    for (const QString& sql : sqlCopiaContabilidad())
        cn.execute(sql, {ciAlu, agno});
}

// When the insert meets an existing key, the new amount and user replace the old ones; the earlier
// amount is not kept.
void GuardaValorMatricula(const QString& ciAlu, int agno, qint64 valor, const QString& usuario, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_valor_matricula (ci_alu, agno, valor, usuario) VALUES (?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE valor = VALUES(valor), usuario = VALUES(usuario)"),
               {ciAlu, agno, valor, cortaAColumna(usuario, 100)});
}

// Clears only these two payment flags on the active enrolment; `ind_cup` and `ind_pac` keep their
// values.
qint64 LimpiaFlagsChequeContado(const QString& ciAlu, int agno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET ind_cheq = '0', ind_cont = '0' WHERE ci_alu = ? "
                                     "AND anno_mat = ? AND activo_alu = 'SI'"),
                      {ciAlu, agno});
}

// Only fee rows with nothing paid on them change, so an instalment with a partial payment keeps
// its amounts. Total and instalment receive the same figure, and LOWER lets the concept match
// however its case was stored.
qint64 FijaMontosUF(const QString& ciAlu, int agno, const QString& montoUF, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_total_UF = ?, monto_tot_cuota_UF = ?, "
                                     "valor_uf_cuota = 0 WHERE run_alu = ? AND agno = ? AND LOWER(concepto) = 'esco' "
                                     "AND monto_abono = 0"),
                      {montoUF, montoUF, ciAlu, agno});
}

qint64 QuitaEscoImpagaDelMes(const QString& ciAlu, int agno, int mes, Connection& cn)
{
    // The condition from sqlSinMovimientos() is appended after the last ? and takes no values of
    // its own, so the parameters here are just the three written in this statement.
    return cn.execute(QStringLiteral("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND mes = ? "
                                     "AND LOWER(concepto) = 'esco' AND estado_dtll = 'impg' AND monto_abono = 0 AND ") +
                          sqlSinMovimientos(),
                      {ciAlu, agno, mes});
}

void QuitaMatriculaPK(const QString& ciAlu, const QString& rutApo, int agno, Connection& cn)
{
    // The details go first because the second statement removes a header only once no detail
    // refers to it.
    cn.execute(QStringLiteral("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND mes = 2 "
                              "AND monto_abono = 0 AND ") +
                   sqlSinMovimientos(),
               {ciAlu, agno});
    // The header belongs to the guardian, not to the student, so it survives while another detail,
    // for instance a sibling's, still carries its `folio_mens`.
    cn.execute(QStringLiteral("DELETE m FROM fnza_mensualidad m WHERE m.run_apo = ? AND m.agno = ? AND m.mes = 2 "
                              "AND NOT EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)"),
               {rutApo, agno});
}

// The positions of `m` follow the columns of the SET: 0 `v_cer_nac`, 1 `v_inf_not_par`, 2
// `v_cer_est_ult_cur`, 3 `v_fotos`. All four are written, so a false clears a document marked
// earlier.
qint64 RecibeDocumentos(const QString& ciAlu, const std::array<bool, 4>& m, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET v_cer_nac = ?, v_inf_not_par = ?, v_cer_est_ult_cur = ?, "
                                     "v_fotos = ? WHERE ci_alu = ?"),
                      {m[0] ? 1 : 0, m[1] ? 1 : 0, m[2] ? 1 : 0, m[3] ? 1 : 0, ciAlu});
}

// Deletes the row without touching the level's counter. If the enrolment held a place,
// BloqueaPlazasTomadas has to read it before this call, because afterwards nothing says which
// level it was.
qint64 BorraMatriculaActiva(const QString& ciAlu, int agno, const QDate& fecMat, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND activo_alu = 'SI' "
                                     "AND fec_mat = ?"),
                      {ciAlu, agno, fecMat});
}

// Sets the mark on the enrolment alone; the counter in `vac_x_nivel` moves through OcupaVacante,
// and the two must change together for a later return to give back the right number.
qint64 MarcaPlazaTomada(const QString& ciAlu, int agno, const QDate& fecMat, bool tomada, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET vacante_tomada = ? WHERE ci_alu = ? AND anno_mat = ? "
                                     "AND activo_alu = 'SI' AND fec_mat = ?"),
                      {tomada ? 1 : 0, ciAlu, agno, fecMat});
}

// Has to run before RetiraMatricula or BorraMatriculaActiva, since it looks only at active rows.
// The matching rows are locked whether or not they hold a place, so a second withdrawal waits here
// and then no longer finds them active.
std::vector<PlazaTomada> BloqueaPlazasTomadas(const QString& ciAlu, int agno, const QDate& fecMat, Connection& cn)
{
    // An invalid date is bound as NULL, and <=> then finds the enrolments without a date, which a
    // plain = would never match.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_ens, num_gra, cod_jor, vacante_tomada FROM matriculas WHERE ci_alu = ? "
                                "AND anno_mat = ? AND activo_alu = 'SI' AND fec_mat <=> ? FOR UPDATE"),
                 {ciAlu, agno, fecMat.isValid() ? QVariant(fecMat) : QVariant()});
    std::vector<PlazaTomada> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (rs.at(i, 3).toInt() != 0)
            v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toInt(), rs.at(i, 2).toString()});
    return v;
}

void DevuelvePlazas(const std::vector<PlazaTomada>& plazas, int agno, Connection& cn)
{
    // One update per level, in the levels' order: the counter stops at 0 either way.
    std::map<std::tuple<QString, int, QString>, int> porNivel;
    // Three places, two of them in the same level, become two entries with counts 2 and 1.
    for (const PlazaTomada& p : plazas)
        ++porNivel[{p.codEns, p.numGra, p.codJor}];
    // The map iterates in key order, so two callers returning places of the same levels lock them
    // in the same sequence instead of each waiting for the other.
    for (const auto& [nivel, cuantas] : porNivel)
        OcupaVacante(std::get<0>(nivel), std::get<1>(nivel), std::get<2>(nivel), agno, -cuantas, cn);
}

QString BloqueaEstadoMatricula(const QString& ciAlu, const QDate& fecMat, int agno, Connection& cn)
{
    // The row stays locked after the reading, so within one transaction the state seen here is
    // still the one RetiraMatricula or ReincorporaMatricula finds.
    return cn.scalar(QStringLiteral("SELECT activo_alu FROM matriculas WHERE ci_alu = ? AND fec_mat = ? AND anno_mat = ? "
                                    "FOR UPDATE"),
                     {ciAlu, fecMat, agno})
        .toString();
}

qint64 RetiraMatricula(const QString& ciAlu, const QDate& fecMat, int agno, const QDate& fecha, const QString& destino,
                       const QString& causa, Connection& cn)
{
    // Asking for 'SI' in the WHERE makes a repeated withdrawal answer 0 and leaves the first date,
    // destination and cause in place. The course row and the place taken are separate steps:
    // RetiraDelCurso and DevuelvePlazas.
    return cn.execute(QStringLiteral("UPDATE matriculas SET activo_alu = 'NO', fec_retiro = ?, destino_retiro = ?, "
                                     "obs_retiro = ? WHERE ci_alu = ? AND fec_mat = ? AND anno_mat = ? AND activo_alu = 'SI'"),
                      {fecha, destino, causa, ciAlu, fecMat, agno});
}

// Identifies the row by the full course and the year, so the student's rows in other courses stay
// active.
qint64 RetiraDelCurso(const QString& ciAlu, const CursoAlumno& curso, int agno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = ? AND cod_ens = ? "
                                     "AND num_gra = ? AND let_cur = ? AND agno = ?"),
                      {ciAlu, curso.codEns, curso.numGra, curso.letCur, agno});
}

qint64 ReincorporaMatricula(const QString& ciAlu, const QDate& fecMat, int agno, Connection& cn)
{
    // Puts back the values of a row that was never withdrawn: the date to '1111-11-11' and both
    // texts to empty. It does not take a place again, so `vacante_tomada` and the level's counter
    // are left to the caller.
    return cn.execute(QStringLiteral("UPDATE matriculas SET activo_alu = 'SI', fec_retiro = '1111-11-11', "
                                     "destino_retiro = '', obs_retiro = '' WHERE ci_alu = ? AND fec_mat = ? "
                                     "AND anno_mat = ? AND activo_alu = 'NO'"),
                      {ciAlu, fecMat, agno});
}

qint64 ReincorporaAlCurso(const QString& ciAlu, const CursoAlumno& curso, int agno, Connection& cn)
{
    // The condition on `fec_cam` keeps out rows that carry a real change date, so a course the
    // student had already left is not reopened.
    return cn.execute(QStringLiteral("UPDATE alu_x_cur SET activo_alu = 'SI' WHERE ci_alu = ? AND cod_ens = ? "
                                     "AND num_gra = ? AND let_cur = ? AND fec_cam = '1111-11-11' AND agno = ?"),
                      {ciAlu, curso.codEns, curso.numGra, curso.letCur, agno});
}

// Moves a scholarship of the year to the table of those to be reassigned. The insert reads from
// `becas`, so it must precede the delete, and both need one transaction so that a failure between
// them does not leave the scholarship in both tables.
bool ApartaBeca(const QString& ciAlu, int agno, const QDate& hoy, Connection& cn)
{
    const qint64 n = cn.execute(QStringLiteral("INSERT INTO BECAS_REASIGNAR (tipo_beca, agno_escolar, monto_excencion, "
                                               "fecha, run_alu) SELECT tipo_beca, agno, monto_excencion, ?, run_alu "
                                               "FROM becas WHERE run_alu = ? AND agno = ? LIMIT 1"),
                                {hoy, ciAlu, agno});
    // Nothing was copied, so nothing is deleted either, and the caller learns that there was no
    // scholarship.
    if (n <= 0)
        return false;
    cn.execute(QStringLiteral("DELETE FROM becas WHERE run_alu = ? AND agno = ?"), {ciAlu, agno});
    return true;
}

// Derives the keys `ens`, `gra` and `pre` from `cod_ens` and `num_gra`, and the surnames used for
// ordering. The source columns are not modified, so running it again gives the same result.
void NormalizaClavesNumeracion(int anno, Connection& cn)
{
    // Play group is its own group of level 3; pre-kinder and kinder share '010' as levels 4 and 5;
    // basic and secondary take their grade; other types keep their keys.
    const QString claves = QStringLiteral(
        "ens = CASE cod_ens WHEN '111' THEN '111' WHEN '996' THEN '010' ELSE cod_ens END, "
        "gra = CASE cod_ens WHEN '111' THEN '3' WHEN '996' THEN '4' WHEN '010' THEN '5' ELSE num_gra END, "
        "pre = CASE cod_ens WHEN '111' THEN 'PG' WHEN '996' THEN 'PK' WHEN '010' THEN 'K' ELSE num_gra END "
        "WHERE cod_ens IN ('111', '996', '010', '110', '310') AND ");
    // The shared text ends in AND, which lets each table add its own year column: `agno` here,
    // `anno_mat` in the next statement.
    cn.execute(QStringLiteral("UPDATE alu_x_cur SET ") + claves + QStringLiteral("agno = ?"), {anno});
    cn.execute(QStringLiteral("UPDATE matriculas SET ") + claves + QStringLiteral("anno_mat = ?"), {anno});
    // Removes the blanks so that 'DE LA ROSA' is kept as 'DELAROSA'. It has no year condition and
    // goes over the whole applicants' table.
    cn.execute(QStringLiteral("UPDATE postulantes SET ape_pat_alu_ord = REPLACE(ape_pat_alu, ' ', ''), "
                              "ape_mat_alu_ord = REPLACE(ape_mat_alu, ' ', '')"));
}

// Enrolments dated after the selection date keep their number. The same limit appears in
// NumeraMatriculas, so with the same year and date both address the same enrolments.
qint64 ReiniciaNumeros(int agno, const QDate& fechaSeleccion, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET num_mat = '00000' WHERE anno_mat = ? AND fec_mat <= ?"),
                      {agno, fechaSeleccion});
}

// Changes the date that other functions use to find an enrolment, so a `fecMat` read before this
// call no longer locates an unconfirmed row.
qint64 FechaHoyNoConfirmadas(int agno, const QDate& hoy, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET fec_mat = ? WHERE anno_mat = ? AND confirmado = 'NO'"),
                      {hoy, agno});
}

// Assigns the numbers in bulk, one statement for `matriculas` and one for `alu_x_cur`, after
// reducing the list to one number per student.
void NumeraMatriculas(const std::vector<NumeroMatricula>& numeros, int agno, const QDate& fechaSeleccion,
                      const QDate& fechaInicial, Connection& cn)
{
    // Numbered one by one, the list's last number of a student stayed, unless his first already took
    // the enrolment past the selection date (an initial date after it).
    const bool quedaElUltimo = fechaInicial <= fechaSeleccion;
    // Maps each student to his position in `filas`. For the list A 1, B 2, A 3, the result is A 3
    // and B 2 when the initial date is not after the selection date, and A 1 and B 2 when it is.
    std::map<QString, size_t> cual;
    std::vector<QStringList> filas;
    for (const NumeroMatricula& n : numeros) {
        const auto [it, nuevo] = cual.emplace(n.ciAlu, filas.size());
        if (nuevo)
            filas.push_back({n.ciAlu, n.numMat});
        else if (quedaElUltimo)
            filas[it->second] = {n.ciAlu, n.numMat};
    }
    // The whole list travels as one JSON parameter that the server reads as table `x`, so the
    // statement has the same few placeholders for ten students or a thousand.
    const QString json = platform::filasJson(filas);
    const QString x = platform::filasJsonSql({QStringLiteral("ci_alu VARCHAR(15)"), QStringLiteral("num_mat VARCHAR(10)")});
    cn.execute(QStringLiteral("UPDATE matriculas m JOIN ") + x +
                   QStringLiteral(" x ON m.ci_alu = x.ci_alu SET m.num_mat = x.num_mat, m.fec_mat = ? "
                                  "WHERE m.anno_mat = ? AND m.fec_mat <= ?"),
               {json, fechaInicial, agno, fechaSeleccion});
    // Uses the same list to date the class-list rows. Unlike the enrolments, rows that have no
    // `fec_mat` yet are taken too, because a comparison with NULL alone would leave them out.
    cn.execute(QStringLiteral("UPDATE alu_x_cur a JOIN ") + x +
                   QStringLiteral(" x ON a.ci_alu = x.ci_alu SET a.fec_ing_curso = ?, a.fec_mat = ? "
                                  "WHERE a.agno = ? AND (a.fec_mat IS NULL OR a.fec_mat <= ?)"),
               {json, fechaInicial, fechaInicial, agno, fechaSeleccion});
}

void NumeraMatriculasTardias(const std::vector<NumeroTardio>& numeros, int agno, Connection& cn)
{
    // One by one, the last number given to a student and date stayed.
    std::map<std::pair<QString, QDate>, size_t> cual;
    std::vector<QStringList> filas;
    for (const NumeroTardio& n : numeros) {
        // The date goes as yyyy-mm-dd text, the form the server reads into the DATE column of the
        // joined table.
        const QStringList fila{n.ciAlu, n.fecMat.toString(Qt::ISODate), n.numMat};
        // The date is part of the key, so a student with two enrolments in the year can receive a
        // number for each; only a repeated pair of student and date replaces the earlier one.
        const auto [it, nuevo] = cual.emplace(std::make_pair(n.ciAlu, n.fecMat), filas.size());
        if (nuevo)
            filas.push_back(fila);
        else
            filas[it->second] = fila;
    }
    // Sets the number and leaves `fec_mat` as it was. Enrolments that are withdrawn or not
    // confirmed are passed over even when the list names them.
    cn.execute(QStringLiteral("UPDATE matriculas m JOIN ") +
                   platform::filasJsonSql({QStringLiteral("ci_alu VARCHAR(15)"), QStringLiteral("fec_mat DATE"),
                                           QStringLiteral("num_mat VARCHAR(10)")}) +
                   QStringLiteral(" x ON m.ci_alu = x.ci_alu AND m.fec_mat = x.fec_mat SET m.num_mat = x.num_mat "
                                  "WHERE m.anno_mat = ? AND m.activo_alu = 'SI' AND m.confirmado = 'SI'"),
               {platform::filasJson(filas), agno});
}

// The positions of `f` are 0 `ind_cup`, 1 `ind_cheq`, 2 `ind_pac` and 3 `ind_cont`; the second and
// the fourth are bound as text. All four are written at once, so the caller must pass the complete
// state and not just the flag that changed.
qint64 GuardaTiposPago(const QString& ciAlu, const QDate& fecMat, const std::array<bool, 4>& f, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET ind_cup = ?, ind_cheq = ?, ind_pac = ?, ind_cont = ? "
                                     "WHERE ci_alu = ? AND fec_mat = ? AND activo_alu = 'SI'"),
                      {f[0] ? 1 : 0, f[1] ? "1" : "0", f[2] ? 1 : 0, f[3] ? "1" : "0", ciAlu, fecMat});
}

// Must be called before AgregaDetalleInforme on the same connection, and again for each new
// report, because it is what empties the table.
void CreaDetallesInforme(Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS Detalles"));
    QStringList campos;
    // Gives C1 to C11, nullable so that a line may fill only some of them.
    for (int i = 1; i <= 11; ++i)
        campos << QStringLiteral("C%1 VARCHAR(255) NULL").arg(i);
    // The automatic `id` records the order in which the lines were added, which a reader can sort
    // by.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE Detalles (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, %1)")
                   .arg(campos.join(QStringLiteral(", "))));
}

// Expects exactly seven values, for C1 to C7; C8 to C11 stay NULL.
void AgregaDetalleInforme(const QVariantList& c, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO Detalles (C1, C2, C3, C4, C5, C6, C7) VALUES (?, ?, ?, ?, ?, ?, ?)"), c);
}

qint64 ModificaMatricula(const QString& ciAlu, const QString& numMat, int agno, const QDate& fecMat,
                         const QString& codEns, const QString& numGra, const QString& codJor, Connection& cn)
{
    // A null `numMat` finds an enrolment whose number is NULL, while an empty one finds only an
    // empty text. The grade arrives as text, and toInt() makes 0 of one that is not a number.
    return cn.execute(QStringLiteral("UPDATE matriculas SET fec_mat = ?, cod_ens = ?, num_gra = ?, cod_jor = ? "
                                     "WHERE ci_alu = ? AND num_mat <=> ? AND anno_mat = ? AND activo_alu = 'SI'"),
                      {fecMat, codEns, numGra.toInt(), codJor, ciAlu, numMat.isNull() ? QVariant() : QVariant(numMat),
                       agno});
}

// The statements prepared once and reused for each student of a run. They belong to the connection
// given to the constructor, which is held by pointer, not owned, and must outlive the writer.
struct EscritorReinscripcion::Sentencias {
    platform::PreparedStatement existe, actualiza, inserta, vincula, copiaVinculo;
    std::vector<platform::PreparedStatement> copiaContabilidad;  // at their first use
    Connection* cn = nullptr;
};

// Prepares the statements that a run repeats, leaving out the accounting copies, which wait for
// their first use. Nothing is read or written yet.
EscritorReinscripcion::EscritorReinscripcion(Connection& cn) : s_(std::make_unique<Sentencias>())
{
    // The flag columns hold text in older tables and numbers in newer ones: bound as text, they fit both.
    s_->existe = cn.prepare(QStringLiteral("SELECT COUNT(*) FROM matriculas WHERE ci_alu = ? AND anno_mat = ? FOR UPDATE"));
    // A withdrawn row's place went back at its withdrawal, and the run's enrolment takes none: its mark
    // goes (first, while the row still says whether it is active); an active row keeps the place it holds.
    s_->actualiza = cn.prepare(QStringLiteral(
        "UPDATE matriculas SET vacante_tomada = IF(activo_alu = 'SI', vacante_tomada, 0), activo_alu = 'SI', "
        "num_mat = IF(num_mat IS NULL OR num_mat = '' OR num_mat = '00000', '00000', num_mat), fec_mat = ?, "
        "fec_retiro = '1111-11-11', reserva = 0, cod_ens = ?, num_gra = ?, cod_jor = ?, ind_cup = ?, ind_beca = ?, "
        "ind_mbeca = ?, ind_cheq = '0', ind_pac = 0, ind_cont = '0' WHERE ci_alu = ? AND anno_mat = ?"));
    // Its nine placeholders follow the same order as those of the update, so guardaMatricula can
    // send one list of values to either statement. A change in one has to be made in the other.
    s_->inserta = cn.prepare(QStringLiteral(
        "INSERT INTO matriculas (fec_mat, cod_ens, num_gra, cod_jor, ind_cup, ind_beca, ind_mbeca, ci_alu, anno_mat, "
        "activo_alu, num_mat, fec_retiro, reserva, ind_cheq, ind_pac, ind_cont) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'SI', '00000', '1111-11-11', 0, '0', 0, '0')"));
    // Saving the same link twice is not an error: the second time only the relationship is
    // updated.
    s_->vincula = cn.prepare(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES (?, ?, ?, ?) "
                                            "ON DUPLICATE KEY UPDATE parent_apo = VALUES(parent_apo)"));
    // The connection counts matched rows: an existing identical link of `hasta` counts 1, so 0 means
    // there was nothing to copy.
    s_->copiaVinculo = cn.prepare(QStringLiteral(
        "INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) SELECT ci_alu, rut_apo, parent_apo, ? FROM apo_x_alu "
        "WHERE ci_alu = ? AND agno = ? ORDER BY rut_apo LIMIT 1 ON DUPLICATE KEY UPDATE parent_apo = VALUES(parent_apo)"));
    s_->cn = &cn;
}

// Defined here, where Sentencias is a complete type, because the unique_ptr needs its full
// definition to delete it.
EscritorReinscripcion::~EscritorReinscripcion() = default;

// Looks up the enrolments itself and locks them, so that within a transaction the choice between
// updating and inserting still holds when it is carried out. The 0 only fills the second member,
// which the other overload does not read.
void EscritorReinscripcion::guardaMatricula(const FilaReinscripcion& f)
{
    guardaMatricula(f, {s_->existe.scalar({f.ciAlu, f.anno}).toLongLong(), 0});
}

// For callers that already know how many enrolments the student has that year. The count must
// still be true: a stale 0 would insert where an update was due.
void EscritorReinscripcion::guardaMatricula(const FilaReinscripcion& f, const Existentes& existentes)
{
    // In placeholder order for both statements, with student and year last: the update uses them
    // in its WHERE, the insert as column values.
    const platform::Params valores = {f.fecMat, cortaAColumna(f.codEns, 5), f.numGra, cortaAColumna(f.codJor, 1), f.indCup,
                            QString::number(f.indBeca), QString::number(f.indMbeca), cortaAColumna(f.ciAlu, 15), f.anno};
    if (existentes.filas > 0)
        s_->actualiza.execute(valores);
    else
        s_->inserta.execute(valores);
}

bool EscritorReinscripcion::copiaVinculo(const QString& ciAlu, int desde, int hasta)
{
    // The target year is bound first, since it stands in the select list ahead of the WHERE. If
    // the source year has several guardians, the one with the lowest `rut_apo` is copied.
    return s_->copiaVinculo.execute({hasta, ciAlu, desde}) > 0;
}

void EscritorReinscripcion::copiaContabilidad(const QString& ciAlu, int agno)
{
    // Prepared on the first call and kept, so a run that copies nothing to accounting does not pay
    // for them, and one with hundreds of students prepares them once.
    if (s_->copiaContabilidad.empty()) {
        for (const QString& sql : sqlCopiaContabilidad())
            s_->copiaContabilidad.push_back(s_->cn->prepare(sql));
    }
    for (platform::PreparedStatement& copia : s_->copiaContabilidad)
        copia.execute({ciAlu, agno});
}

void EscritorReinscripcion::vinculaApoderado(const QString& ciAlu, const QString& rutApo, const QString& parentesco,
                                             int agno)
{
    // The limits are the widths given for each column: 15 for student and guardian, 40 for the
    // relationship.
    s_->vincula.execute({cortaAColumna(ciAlu, 15), cortaAColumna(rutApo, 15), cortaAColumna(parentesco, 40), agno});
}

// Leaves one log row per run with the user of the current login state. The time is the server's,
// so rows from several workstations can be compared.
void RegistraProcesoMatriculaMasiva(int agnoProcesado, qint64 registros, Connection& cn)
{
    const common::LoginState& s = common::loginState();
    cn.execute(QStringLiteral("INSERT INTO fnza_log_proceso_matricula_masiva (LOGIN_USUARIO, NOMBRE_USUARIO, FEC_PROCESO, "
                              "AGNO_PROCESADO, NUM_REG_PROCESADOS) VALUES (?, ?, NOW(), ?, ?)"),
               {cortaAColumna(s.UsuarioActual, 100), cortaAColumna(s.NombreUsuario, 100), agnoProcesado, registros});
}

// Writes '1' for true and '2' for false, so a reader must not expect '0'. The column name is
// placed in the text because a ? cannot stand for one; callers must pass a name fixed in the code.
// The year is not part of the WHERE, only the course and the active state.
qint64 FijaIndicadorCurso(const QString& columna, const QString& ciAlu, const QString& codEns, int numGra,
                          const QString& letCur, bool valor, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE alu_x_cur SET %1 = ? WHERE ci_alu = ? AND cod_ens = ? AND num_gra = ? "
                                     "AND let_cur = ? AND activo_alu = 'SI'")
                          .arg(columna),
                      {valor ? QStringLiteral("1") : QStringLiteral("2"), ciAlu, codEns, numGra, letCur});
}

// Creates the row active, without number or withdrawal date, and sets no payment types;
// FijaTiposPagoMatricula writes those once the row exists.
qint64 InsertaMatriculaProxima(const FilaMatriculaProxima& f, Connection& cn)
{
    return cn.execute(QStringLiteral("INSERT INTO matriculas (usuario_ingreso, fec_mat_r, ci_alu, activo_alu, fec_mat, anno_mat, "
                                     "num_mat, fec_retiro, reserva, cod_ens, num_gra, cod_jor, confirmado) "
                                     "VALUES (?, ?, ?, 'SI', ?, ?, '00000', '1111-11-11', 0, ?, ?, ?, ?)"),
                      {cortaAColumna(f.usuario, 100), f.fecMatR, cortaAColumna(f.ciAlu, 15), f.fecMat, f.anno,
                       cortaAColumna(f.codEns, 5), f.numGra, cortaAColumna(f.codJor, 1),
                       f.confirmado ? QStringLiteral("SI") : QStringLiteral("NO")});
}

// `fecMatGuardada` is the date the row has now and `f.fecMat` the one it will have. Moving an
// enrolment from 1 to 5 December must search with the 1st, as the 5th is not stored yet. The
// number is kept.
qint64 ActualizaMatriculaProxima(const FilaMatriculaProxima& f, const QDate& fecMatGuardada, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET usuario_ingreso = ?, fec_mat_r = ?, fec_mat = ?, fec_retiro = '1111-11-11', "
                                     "reserva = 0, cod_ens = ?, num_gra = ?, cod_jor = ?, confirmado = ? "
                                     "WHERE ci_alu = ? AND anno_mat = ? AND activo_alu = 'SI' AND fec_mat <=> ?"),
                      {cortaAColumna(f.usuario, 100), f.fecMatR, f.fecMat, cortaAColumna(f.codEns, 5), f.numGra,
                       cortaAColumna(f.codJor, 1), f.confirmado ? QStringLiteral("SI") : QStringLiteral("NO"), f.ciAlu,
                       f.anno, fecMatGuardada});
}

qint64 BorraMatriculaProxima(const QString& ciAlu, int anno, const QDate& fecMat, Connection& cn)
{
    // Using <=> lets a NULL parameter find a row without a date. An answer of 0 means the
    // enrolment is no longer active or its date has changed since it was read.
    return cn.execute(QStringLiteral("DELETE FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND activo_alu = 'SI' "
                                     "AND fec_mat <=> ?"),
                      {ciAlu, anno, fecMat});
}

// Must receive the date the row holds after any update by ActualizaMatriculaProxima. LIMIT 1 keeps
// the change to one row if several share student, date and year, and `ind_pac` is reset to 0
// whatever the caller passes.
qint64 FijaTiposPagoMatricula(const QString& ciAlu, int anno, const QDate& fecMat, const TiposPagoMatricula& t,
                              Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET ind_beca = ?, ind_mbeca = ?, ind_cup = ?, ind_cont = ?, "
                                     "ind_cont_cheq = ?, ind_cont_tran = ?, ind_cheq = ?, ind_pac = 0 "
                                     "WHERE ci_alu = ? AND fec_mat <=> ? AND anno_mat = ? LIMIT 1"),
                      {QString::number(t.beca), QString::number(t.mbeca), t.cup, QString::number(t.cont), t.contCheq,
                       t.contTran, QString::number(t.cheq), ciAlu, fecMat, anno});
}

// Records the edit but does not perform it, so it belongs in the same transaction as the change;
// otherwise one could be stored without the other. The student's identifier is fitted to 10
// characters here, not to the 15 used for `matriculas`.
void RegistraLogMatriculaProxima(const QString& runAlu, const QDate& fecMat, int anno, const QString& accion,
                                 Connection& cn)
{
    const common::LoginState& s = common::loginState();
    cn.execute(QStringLiteral("INSERT INTO fnza_log_edicion_maaa_matricula (LOGIN_USUARIO, NOMBRE_USUARIO, RUN_ALU, FEC_MAT, "
                              "ANNO_MAT, FECHA_MODIFICACION, ACCION) VALUES (?, ?, ?, ?, ?, NOW(), ?)"),
               {cortaAColumna(s.UsuarioActual, 100), cortaAColumna(s.NombreUsuario, 100), cortaAColumna(runAlu, 10),
                fecMat, anno, cortaAColumna(accion, 50)});
}

// Keeps the payment types as they were chosen in this edit. `contCheq` and `contTran` are not
// among the logged columns.
void RegistraLogTiposPagoProxima(const QString& runAlu, const QDate& fecMat, int anno, const TiposPagoMatricula& t,
                                 Connection& cn)
{
    const common::LoginState& s = common::loginState();
    cn.execute(QStringLiteral("INSERT INTO fnza_log_edicion_maaa_tpagos (LOGIN_USUARIO, NOMBRE_USUARIO, RUN_ALU, FEC_MAT, "
                              "ANNO_MAT, IND_BECA, IND_MBECA, IND_CUP, IND_CONT, IND_CHEQ, FECHA_MODIFICACION) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NOW())"),
               {cortaAColumna(s.UsuarioActual, 100), cortaAColumna(s.NombreUsuario, 100), cortaAColumna(runAlu, 10),
                fecMat, anno, t.beca, t.mbeca, t.cup, t.cont, t.cheq});
}

// Gives the number and the date in one statement, so the row is never seen with one and not the
// other. The search uses the old date, NULL if `fecMat` is invalid; afterwards the enrolment is
// found under `fechaAlta`.
qint64 NumeraAlta(const QString& ciAlu, int agno, const QDate& fecMat, const QString& numMat, const QDate& fechaAlta,
                  Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET num_mat = ?, fec_mat = ? WHERE ci_alu = ? AND anno_mat = ? "
                                     "AND activo_alu = 'SI' AND fec_mat <=> ?"),
                      {numMat, fechaAlta, ciAlu, agno, fecMat.isValid() ? QVariant(fecMat) : QVariant()});
}

qint64 FijaJornadaMatricula(const QString& ciAlu, int agno, const QString& codJor, Connection& cn)
{
    // Keeps just the first character, and an empty text stays empty. There is no condition on the
    // state, so withdrawn enrolments of that year change as well.
    return cn.execute(QStringLiteral("UPDATE matriculas SET cod_jor = ? WHERE ci_alu = ? AND anno_mat = ?"),
                      {codJor.left(1), ciAlu, agno});
}

// Applies to the student's enrolments of the year whether active or withdrawn; 0 means he has
// none.
qint64 FijaLocalEscolar(const QString& ciAlu, int agno, const QString& local, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET local_escolar = ? WHERE ci_alu = ? AND anno_mat = ?"),
                      {local, ciAlu, agno});
}

// Also reaches withdrawn rows, as it asks for nothing but student and year, so it works before or
// after RetiraMatricula.
qint64 FijaMotivoDesercion(const QString& ciAlu, int anno, const QString& motivo, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET motivo_desercion = ? WHERE ci_alu = ? AND anno_mat = ?"),
                      {motivo, ciAlu, anno});
}

ReparacionNumgra CorrigeNumgraMatriculas(Connection& cn)
{
    // The counts are created inside the lambda, so a retried attempt does not add to those of the
    // one that failed.
    return platform::retryTransaction(cn, [&] {
        ReparacionNumgra r;
        platform::Transaction tx(cn);
        // Through the class lists' key of student and year; with several open rows the join takes one.
        // The order and the index are named: on statistics left behind by a bulk load the server
        // otherwise reads a whole year of class lists for every enrolment (a minute on a campus of
        // eight years instead of a blink).
        r.desdeCursos = cn.execute(QStringLiteral(
            "UPDATE alu_x_cur a STRAIGHT_JOIN matriculas m FORCE INDEX (matriculas_alumno) ON m.ci_alu = a.ci_alu "
            "AND m.anno_mat = a.agno SET m.num_gra = a.num_gra, m.cod_ens = a.cod_ens WHERE UPPER(a.activo_alu) = 'SI'"));
        // Runs after the class lists have given their grade, so the applicant's own grade only
        // fills the enrolments that still have none.
        r.desdePostulantes = cn.execute(QStringLiteral(
            "UPDATE matriculas m JOIN postulantes p ON p.ci_alu = m.ci_alu SET m.num_gra = p.num_gra "
            "WHERE m.num_gra IS NULL"));
        // The two replacements cannot chain: '0' becomes '2' and '1' becomes '3', and neither
        // result is an input of the other. Running the repair again finds nothing left to convert.
        r.jornadas = cn.execute(QStringLiteral("UPDATE matriculas SET cod_jor = '2' WHERE cod_jor = '0'"));
        r.jornadas += cn.execute(QStringLiteral("UPDATE matriculas SET cod_jor = '3' WHERE cod_jor = '1'"));
        tx.commit();
        return r;
    });
}

namespace {

// One statement for each table with the values the register's twelve steps end with, so no reader
// ever sees a kinder row between its grade and its 'K'.
qint64 normalizaNivelesTabla(const char* tabla, const char* columnaAnno, int anno, Connection& cn)
{
    // The three expressions read only `cod_ens` and `num_gra`, which the update does not modify. A
    // '996' row ends as '010', '4', 'PK'; a '110' row of grade 7 as '110', '7', '7'. The grade is
    // cast so that all branches of the CASE are text.
    const QString ens = QStringLiteral("CASE cod_ens WHEN '996' THEN '010' ELSE cod_ens END");
    const QString gra = QStringLiteral("CASE cod_ens WHEN '111' THEN '3' WHEN '996' THEN '4' WHEN '010' THEN '5' "
                                       "ELSE CAST(num_gra AS CHAR) END");
    const QString pre = QStringLiteral("CASE cod_ens WHEN '111' THEN 'PG' WHEN '996' THEN 'PK' WHEN '010' THEN 'K' "
                                       "ELSE CAST(num_gra AS CHAR) END");
    // Rows that already hold the three values are skipped, so the answer counts real changes and a
    // second run gives 0. The <=> comparisons never yield NULL, which lets a row with empty keys
    // count as different and be filled.
    return cn.execute(QStringLiteral("UPDATE %1 SET ens = %3, gra = %4, pre = %5 WHERE %2 = ? "
                                     "AND cod_ens IN ('010', '110', '310', '996', '111') "
                                     "AND NOT (ens <=> %3 AND gra <=> %4 AND pre <=> %5)")
                          .arg(QString::fromLatin1(tabla), QString::fromLatin1(columnaAnno), ens, gra, pre),
                      {anno});
}

}  // namespace

// Fills the first count and leaves the one for enrolments at 0, so the results of the two
// functions can be added together.
NivelesNormalizados NormalizaNivelesCursos(int anno, Connection& cn)
{
    return {normalizaNivelesTabla("alu_x_cur", "agno", anno, cn), 0};
}

// The counterpart for enrolments, whose year column is `anno_mat`; the count goes in the second
// place.
NivelesNormalizados NormalizaNivelesMatriculas(int anno, Connection& cn)
{
    return {0, normalizaNivelesTabla("matriculas", "anno_mat", anno, cn)};
}

}  // namespace kalmeo::data

