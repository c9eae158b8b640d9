/*
 * Answers the questions of the applicant panel with small queries, partly through common:: helpers
 * that fetch a single value or a column. BuscaPostulantes and CandidatoDeProceso share one column
 * list and one row reader, so a search and a handed-over applicant yield the same structure, whose
 * RUN, codes and year are what other functions here take. Settings in cfg take the place of
 * built-in amounts. RecibeDocumentos is the only function that writes, and nothing is cached
 * between calls.
 */
#include "students/enrolment/panel_matricula.h"

#include "common/listas.h"
#include "common/lookups.h"
#include "common/patron_like.h"
#include "data/matriculas.h"

#include <QStringList>

namespace kalmeo::students {

using platform::Connection;

namespace {

// Columns are read by position, so the indexes 0 to 8 must follow the order of kColumnas; a column
// added in its middle would shift the rest. An invalid application date becomes an empty text.
CandidatoMatricula candidato(const platform::RecordSet& rs, qsizetype i)
{
    CandidatoMatricula c;
    c.apePat = rs.at(i, 0).toString();
    c.apeMat = rs.at(i, 1).toString();
    c.nombres = rs.at(i, 2).toString();
    c.ciAlu = rs.at(i, 3).toString();
    c.codJor = rs.at(i, 4).toString();
    c.codEns = rs.at(i, 5).toString();
    c.numGra = rs.at(i, 6).toString();
    const QDate fecha = rs.at(i, 7).toDate();
    c.fechaPostulacion = fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    c.annoPostulacion = rs.at(i, 8).toString();
    return c;
}

// The text runs on through FROM and JOIN, so callers add only their WHERE. The join is inner: an
// applicant without an application gives no row, and one with two applications can give two.
const QString kColumnas = QStringLiteral(
    "p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu, s.cod_jor, p.cod_ens, p.num_gra, s.fec_pos, s.anno_pos_alu "
    "FROM postulantes p JOIN postulaciones s ON s.ci_alu = p.ci_alu ");

}  // namespace

QString CandidatoMatricula::nombreCompleto() const
{
    return apePat.trimmed() + QLatin1Char(' ') + apeMat.trimmed() + QLatin1Char(' ') + nombres.trimmed();
}

std::vector<CandidatoMatricula> BuscaPostulantes(const QString& texto, Connection& cn)
{
    // The query declares '!' as its escape character, so PatronBusqueda must mark literal
    // wildcards with that same one.
    const QString patron = common::PatronBusqueda(texto);
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ") + kColumnas +
            QStringLiteral("WHERE p.ape_pat_alu LIKE ? ESCAPE '!' AND s.viii_sit_fin_alu = 'A' "
                           "AND p.matriculado_alu <> 1 ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu, s.fec_pos"),
        {patron});
    std::vector<CandidatoMatricula> v;
    v.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back(candidato(rs, i));
    return v;
}

std::optional<CandidatoMatricula> CandidatoDeProceso(const QString& run, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT ") + kColumnas + QStringLiteral("WHERE p.ci_alu = ? LIMIT 1"), {run});
    if (rs.isEmpty())
        return std::nullopt;
    return candidato(rs, 0);
}

QString DescripcionJornada(const QString& codJor, Connection& cn)
{
    return common::TraeDato(QStringLiteral("jornadas"), QStringLiteral("des_jor"), QStringLiteral("cod_jor = ?"),
                            {codJor}, cn);
}

QString DescripcionEnsenanza(const QString& codEns, Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                            QStringLiteral("cod_ens = ?"), {codEns}, cn);
}

QString NumeroPropuesto(const QString& codEns, Connection& cn)
{
    // The cast makes MAX compare numbers and not text, and IFNULL starts a teaching type without
    // enrolments at 0. A highest "00123" gives 124 and so "00124"; no enrolment gives "00001".
    // Nothing is reserved: the same number is proposed again until an enrolment takes it.
    const qint64 mayor =
        cn.scalar(QStringLiteral("SELECT IFNULL(MAX(CAST(num_mat AS UNSIGNED)), 0) FROM matriculas WHERE cod_ens = ?"),
                  {codEns})
            .toLongLong();
    return QString::number(mayor + 1).rightJustified(5, QLatin1Char('0')).right(5);
}

Conducta RevisaConducta(const QString& run, Connection& cn)
{
    // The two tests may be met by different rows. A student with an active enrolment and an older,
    // inactive cancelled one has problema true yet observacion empty, since the note is sought on
    // a row that is both active and cancelled.
    Conducta c;
    c.problema = common::ExisteRegistro(QStringLiteral("matriculas"), QStringLiteral("ci_alu = ? AND activo_alu = 'SI'"),
                                        {run}, cn) &&
                 common::ExisteRegistro(QStringLiteral("matriculas"), QStringLiteral("ci_alu = ? AND cancelado <> 0"),
                                        {run}, cn);
    if (c.problema)
        c.observacion = common::TraeDato(QStringLiteral("matriculas"), QStringLiteral("obs_cancelado"),
                                         QStringLiteral("ci_alu = ? AND activo_alu = 'SI' AND cancelado = 1"), {run}, cn);
    return c;
}

std::optional<std::array<bool, 4>> DocumentosRecibidos(const QString& run, Connection& cn)
{
    // The marks are columns of postulantes, so the join serves to demand an accepted application.
    // No row gives no value, which differs from four false marks: those belong to an accepted
    // applicant with nothing marked as received.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT IFNULL(p.v_cer_nac, 0), IFNULL(p.v_inf_not_par, 0), IFNULL(p.v_cer_est_ult_cur, 0), "
                       "IFNULL(p.v_fotos, 0) FROM postulantes p JOIN postulaciones s ON s.ci_alu = p.ci_alu "
                       "WHERE p.ci_alu = ? AND s.viii_sit_fin_alu = 'A' ORDER BY s.fec_pos DESC LIMIT 1"),
        {run});
    if (rs.isEmpty())
        return std::nullopt;
    return std::array<bool, 4>{rs.field(0).toInt() == 1, rs.field(1).toInt() == 1, rs.field(2).toInt() == 1,
                               rs.field(3).toInt() == 1};
}

void RecibeDocumentos(const QString& run, const std::array<bool, 4>& marcas, Connection& cn)
{
    // The data:: prefix is essential: this function has the same name and parameters, and without
    // the prefix it would call itself without end.
    data::RecibeDocumentos(run, marcas, cn);
}

QStringList Jornadas(Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("jornadas"), QStringLiteral("des_jor"), QStringLiteral("ORDER BY des_jor"),
                                  {}, cn);
}

QStringList Ensenanzas(Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                                  QStringLiteral("ORDER BY ord_ens"), {}, cn);
}

QStringList GradosDe(const QString& desEns, Connection& cn)
{
    const QString maximo = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                                            QStringLiteral("des_ens = ?"), {desEns}, cn);
    QStringList v;
    // Text that is empty or not a number converts to 0, so the loop does not run and the list is
    // empty; "8" gives "1" to "8".
    const int n = qRound(maximo.toDouble());
    for (int i = 1; i <= n; ++i)
        v << QString::number(i);
    return v;
}

QString AnnoInicialCampus(Connection& cn)
{
    const QString v = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                       {QStringLiteral("MatAnnoInicial")}, cn);
    return v.isEmpty() ? QStringLiteral("2012") : v;
}

namespace {

// A list setting of `cfg`: its values separated by commas; the default when absent or empty.
QStringList listaCfg(const QString& param, const QStringList& porDefecto, Connection& cn)
{
    const QString v = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                       {param}, cn);
    QStringList lista;
    // Blank items are dropped, so "100, ,200" gives two values and a setting of commas alone
    // counts as absent.
    for (const QString& x : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!x.trimmed().isEmpty())
            lista << x.trimmed();
    return lista.isEmpty() ? porDefecto : lista;
}

}  // namespace

QStringList CuotasIncorporacion(const QString& codigoCampus, Connection& cn)
{
    // The first six characters alone choose the setting and the defaults, so a longer code that
    // starts with "QRA001" shares the amounts of "QRA001".
    const QString campus = codigoCampus.left(6);
    const QStringList porDefecto =
        campus == QStringLiteral("QRA001")
            ? QStringList{"271000", "170000", "250000", "150000", "125000", "75000"}
            : QStringList{"208000", "150000", "120000", "90000", "190000", "130000", "100000", "70000"};
    return QStringList{QStringLiteral("NO")} + listaCfg(QStringLiteral("MatCuotasIncorporacion_") + campus, porDefecto, cn);
}

bool HayValoresDelAnno(const QString& anno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT cuota_incorporacion FROM fnza_descuento WHERE agno = ? LIMIT 1"), {anno.trimmed().toInt()});
    // A stored "0" counts as a value; null and empty text do not.
    return !rs.isEmpty() && !rs.field(0).isNull() && !rs.field(0).toString().isEmpty();
}

QString ValorMatriculaCurso(const QString& ciAlu, const QString& anno, Connection& cn)
{
    // Fee rows are keyed by teaching type and grade run together, without the course letter: type
    // "110" and grade "3" look for curso "1103".
    return common::TraeDato(QStringLiteral("fnza_descuento d JOIN postulantes p ON d.curso = CONCAT(p.cod_ens, p.num_gra)"),
                            QStringLiteral("d.matricula"), QStringLiteral("p.ci_alu = ? AND d.agno = ?"),
                            {ciAlu, anno.trimmed().toInt()}, cn);
}

QStringList ValoresMatriculaProceso(const QString& annoPostulacion, Connection& cn)
{
    const QString anno = annoPostulacion.trimmed();
    const QStringList porDefecto = anno == QStringLiteral("2026") ? QStringList{"307000", "230500"}
                                                                  : QStringList{"343000", "244000"};
    // The empty default passed here lets an empty result mean that the year has no setting of its
    // own.
    const QStringList delAnno = listaCfg(QStringLiteral("MatValoresMatricula_") + anno, {}, cn);
    if (!delAnno.isEmpty())
        return delAnno;
    // 2026 goes straight to its built-in amounts and does not look at the general setting; 2025
    // without its own setting takes MatValoresMatricula, and 343000 and 244000 when that is
    // missing too.
    return anno == QStringLiteral("2026") ? porDefecto : listaCfg(QStringLiteral("MatValoresMatricula"), porDefecto, cn);
}

std::vector<Descuento> Descuentos(Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT id_descuento, descuento, conflicto FROM descuentos"));
    std::vector<Descuento> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toString(), rs.at(i, 2).toString()});
    return v;
}

}  // namespace kalmeo::students
