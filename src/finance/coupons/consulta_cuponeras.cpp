/*
 * Queries guardians, students, coupon books and coupons over the connection the caller passes in,
 * and opens no transaction of its own. The searches and name lookups share two SQL name
 * expressions and one prefix comparison, so a name picked from a search list can be handed to the
 * matching lookup to obtain its RUT. The two book grids share one SELECT and differ in an extra
 * column and their WHERE clause. The erroneous-coupons preparation goes further than reading: it
 * has the data layer fill a work table on that same connection.
 */
#include "finance/coupons/consulta_cuponeras.h"

#include "common/login_state.h"
#include "data/cuponeras.h"
#include "finance/ledger/plan_apoderado.h"

namespace kalmeo::finance {

using platform::Connection;

namespace {

// CONCAT_WS leaves out NULL parts, so a person without a second surname still gets a name instead
// of NULL. The columns carry no alias here, while kNombreAlu needs its table aliased as p.
const char* kNombreApo = "CONCAT_WS(' ', ape1_apo, ape2_apo, noms_apo)";
const char* kNombreAlu = "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)";


QStringList columnaCuponeras(const platform::RecordSet& rs)
{
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

// The %1 before h.nombre takes either nothing or one more column with its trailing comma.
// QString::arg replaces only markers made of % and digits, so the date format passes through
// intact; each caller appends its WHERE after the substitution.
const QString kLibros = QStringLiteral(
    "SELECT c.folio_cuponera AS `Cuponera`, %1h.nombre AS `Colegio`, c.agno AS `Año`, c.mes_1 AS `Cupon Ini`, "
    "b.descripcion AS `banco`, DATE_FORMAT(c.fecha_gen, '%d/%m/%Y') AS `Fecha`, c.can_cupon AS `Nº Cup.`, "
    "e.desc_estado AS `Estado`, c.colegio FROM fnza_cuponeras c JOIN hist_cod_colegio h ON h.colegio = c.colegio "
    "JOIN fnza_cod_estadocupon e ON e.estado = c.esta_fin JOIN fnza_cod_banco b ON b.banco = c.banco ");

}  // namespace

// The prefix is compared with LEFT(..., CHAR_LENGTH(?)) instead of LIKE, so a % or _ in the text
// stands for itself, and the text is bound twice. With "Per" the first three characters are
// compared; an empty text matches every guardian with a fee plan, up to the 200 rows of the LIMIT.
QStringList BuscaApoderadosCuponera(bool porNombre, const QString& texto, Connection& cn)
{
    if (porNombre)
        return columnaCuponeras(cn.query(QStringLiteral("SELECT DISTINCT %1 FROM apoderados a WHERE LEFT(%1, CHAR_LENGTH(?)) = ? "
                                               "AND EXISTS (SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo) "
                                               "ORDER BY ape1_apo, ape2_apo, noms_apo LIMIT 200")
                                    .arg(QLatin1String(kNombreApo)),
                                {texto, texto}));
    return columnaCuponeras(cn.query(QStringLiteral("SELECT DISTINCT run_apo FROM fnza_mensualidad WHERE LEFT(run_apo, CHAR_LENGTH(?)) = ? "
                                           "ORDER BY run_apo LIMIT 200"),
                            {texto, texto}));
}

// The EXISTS on matriculas names no year, so one enrolment in any year is enough, and applicants
// who never enrolled stay out of both lists.
QStringList BuscaAlumnosCuponera(bool porNombre, const QString& texto, Connection& cn)
{
    if (porNombre)
        return columnaCuponeras(cn.query(QStringLiteral("SELECT DISTINCT %1 FROM postulantes p WHERE LEFT(%1, CHAR_LENGTH(?)) = ? "
                                               "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                                               "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu LIMIT 200")
                                    .arg(QLatin1String(kNombreAlu)),
                                {texto, texto}));
    return columnaCuponeras(cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu FROM postulantes p WHERE LEFT(p.ci_alu, CHAR_LENGTH(?)) = ? "
                                           "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                                           "ORDER BY p.ci_alu LIMIT 200"),
                            {texto, texto}));
}

// A full name taken from the search list is its own prefix and so finds its row, but a longer name
// that begins with it qualifies too, and then the sort order decides. No match gives a pair of
// empty strings.
QPair<QString, QString> ApoderadoPorNombre(const QString& nombre, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT rut_apo, %1 FROM apoderados WHERE LEFT(%1, CHAR_LENGTH(?)) = ? "
                       "ORDER BY ape1_apo, ape2_apo, noms_apo LIMIT 1")
            .arg(QLatin1String(kNombreApo)),
        {nombre, nombre});
    return rs.isEmpty() ? QPair<QString, QString>{} : qMakePair(rs.field(0).toString(), rs.field(1).toString());
}

QPair<QString, QString> AlumnoPorNombre(const QString& nombre, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, %1 FROM postulantes p WHERE LEFT(%1, CHAR_LENGTH(?)) = ? "
                       "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu LIMIT 1")
            .arg(QLatin1String(kNombreAlu)),
        {nombre, nombre});
    return rs.isEmpty() ? QPair<QString, QString>{} : qMakePair(rs.field(0).toString(), rs.field(1).toString());
}

QString NombreAlumno(const QString& runAlu, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT %1 FROM postulantes p WHERE p.ci_alu = ?").arg(QLatin1String(kNombreAlu)),
                     {runAlu})
        .toString();
}

QPair<QString, QString> ApoderadoDeAlumno(const QString& runAlu, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT UPPER(a.rut_apo), CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) FROM apo_x_alu x "
                       "JOIN apoderados a ON a.rut_apo = x.rut_apo WHERE x.ci_alu = ? ORDER BY a.rut_apo LIMIT 1"),
        {runAlu});
    return rs.isEmpty() ? QPair<QString, QString>{} : qMakePair(rs.field(0).toString(), rs.field(1).toString());
}

platform::RecordSet LeeCuponerasApoderado(const QString& rutApo, Connection& cn)
{
    return cn.query(QString(kLibros).arg(QString()) + QStringLiteral("WHERE c.rut_apo = ? ORDER BY c.folio_cuponera"),
                    {rutApo});
}

platform::RecordSet LeeCuponerasPendientes(Connection& cn)
{
    // GE, DE and RE are the states that CancelaCuponera knows how to take back, so this list holds
    // the logged-in user's orders that are candidates for cancelling.
    return cn.query(QString(kLibros).arg(QStringLiteral("c.rut_apo AS `Rut Apoderado`, ")) +
                        QStringLiteral("WHERE c.esta_fin IN ('GE', 'DE', 'RE') AND c.loginusuario = ? "
                                       "ORDER BY c.folio_cuponera"),
                    {common::loginState().UsuarioActual});
}

platform::RecordSet LeeCuponesCuponera(qint64 folioCuponera, Connection& cn)
{
    return cn.query(QStringLiteral("SELECT c.colegio, d.folio_cupon, d.numero AS `nº cupon`, d.mes, "
                                   "DATE_FORMAT(d.vcto, '%d/%m/%Y') AS `vencimiento`, d.valor, e.desc_estado AS `estado`, "
                                   "d.ubicacion, d.folio_cuponera FROM fnza_deta_cupones d "
                                   "JOIN fnza_cod_estadocupon e ON e.estado = d.estado "
                                   "JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
                                   "WHERE d.folio_cuponera = ? ORDER BY d.folio_cupon"),
                    {folioCuponera});
}

// The total adds the fees of every month and concept of the year at that campus, so two months of
// 50000 give 100000. The course is looked up with one CursoAlumno call per student after the main
// query.
QList<AlumnoCuponera> LeeAlumnosCuponera(const QString& rutApo, const QString& colegio, int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT d.run_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), SUM(d.monto_tot_cuota) "
                       "FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
                       "AND d.agno = m.agno JOIN postulantes p ON p.ci_alu = d.run_alu WHERE m.run_apo = ? "
                       "AND d.agno = ? AND d.colegio = ? GROUP BY d.run_alu ORDER BY d.run_alu"),
        {rutApo, agno, colegio});
    QList<AlumnoCuponera> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.append({rs.at(i, 0).toString(), rs.at(i, 1).toString(), CursoAlumno(rs.at(i, 0).toString(), agno, cn),
                  rs.at(i, 2).toLongLong()});
    return r;
}

EncabezadoCuponerasErroneas PreparaCuponerasErroneas(Connection& cn)
{
    EncabezadoCuponerasErroneas e;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT nom_est, dir_est FROM establecimientos LIMIT 1"));
    // Without a row in establecimientos the heading stays blank, yet the work table is still
    // filled and its count returned.
    if (!rs.isEmpty()) {
        e.nombre = rs.field(0).toString();
        e.direccion = rs.field(1).toString();
    }
    e.cupones = data::LlenaCuponerasErroneas(cn);
    return e;
}

}  // namespace kalmeo::finance
