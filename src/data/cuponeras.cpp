/*
 * Stores coupon books and their coupons, moves them between states, deletes them and reconciles
 * them with the fee ledger. The bulk reconciliation passes through a temporary table of the
 * connection: CreaTablaActualizacion makes it, LlenaTablaActualizacion sums the ledger into it and
 * SincronizaCuponesMasivo compares it with the coupons, so the three run in that order on one
 * connection. RecalculaEstadoCuponeras derives a book's state from its coupons and so belongs
 * after the coupon changes it should reflect. Where a function takes a starting state, only rows
 * still in that state are changed and the returned count shows how many were.
 */
#include "data/cuponeras.h"

#include "data/columnas.h"
#include "platform/marcas_sql.h"

#include <QStringList>

namespace kalmeo::data {

using platform::Connection;

namespace {

// An invalid date becomes a null value, so the column receives NULL instead of a date that does
// not exist.
QVariant fechaCuponera(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The optional conditions on a coupon book: its state, its guardian, the user who made it.
void filtraCuponera(QString& sql, platform::Params& p, const QString& estado, const QString& rutApo,
                    const QString& soloDe)
{
    // Each piece begins with AND, so the statement must already have its WHERE. Text and value are
    // added together to keep marks and values in step, and an empty argument adds neither: with
    // only the state given, one condition and one value are appended.
    if (!estado.isEmpty()) {
        sql += QStringLiteral(" AND esta_fin = ?");
        p << estado;
    }
    if (!rutApo.isEmpty()) {
        sql += QStringLiteral(" AND rut_apo = ?");
        p << rutApo;
    }
    if (!soloDe.isEmpty()) {
        sql += QStringLiteral(" AND loginusuario = ?");
        p << soloDe;
    }
}

}  // namespace

// Ask this and TablaCupones with the same value: a coupon finds its book by folio_cuponera within
// one pair of tables.
QString TablaCuponeras(LibrosCupones libros)
{
    return libros == LibrosCupones::Postulantes ? QStringLiteral("fnza_cuponeras_postulantes")
                                                : QStringLiteral("fnza_cuponeras");
}

QString TablaCupones(LibrosCupones libros)
{
    return libros == LibrosCupones::Postulantes ? QStringLiteral("fnza_deta_cupones_postulantes")
                                                : QStringLiteral("fnza_deta_cupones");
}

qint64 InsertaCuponera(const FilaCuponera& f, Connection& cn)
{
    // Campus, guardian, bank and user are cut to the lengths given here; state and concept go in
    // as they come.
    cn.execute(QStringLiteral("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, mes_1, banco, fecha_gen, can_cupon, "
                              "esta_fin, loginusuario, concepto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {cortaAColumna(f.colegio, 15), cortaAColumna(f.rutApo, 15), f.agno, f.mes1, cortaAColumna(f.banco, 10),
                fechaCuponera(f.fechaGen), f.canCupon, f.estado, cortaAColumna(f.login, 50), f.concepto});
    // The coupons need this number as their folio_cuponera. It has to be read on the same
    // connection before another insert replaces it.
    return cn.lastInsertId();
}

qint64 InsertaCuponDeta(const FilaCupon& f, Connection& cn)
{
    // A negative location means there is none. The column is then left out of the insert, so the
    // table's own default applies instead of the negative number.
    if (f.ubicacion < 0)
        cn.execute(QStringLiteral("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera, "
                                  "loginusuario) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {cortaAColumna(f.numero, 30), f.mes, fechaCuponera(f.vcto), f.valor, f.estado, f.folioCuponera,
                    cortaAColumna(f.login, 50)});
    else
        cn.execute(QStringLiteral("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, "
                                  "folio_cuponera, loginusuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {cortaAColumna(f.numero, 30), f.mes, fechaCuponera(f.vcto), f.valor, f.estado, f.ubicacion, f.folioCuponera,
                    cortaAColumna(f.login, 50)});
    return cn.lastInsertId();
}

QList<qint64> InsertaCuponesDeta(const QList<FilaCupon>& filas, Connection& cn)
{
    using platform::BatchInsert;
    // A multi-row insert has one column list for all its rows, so coupons with and without a
    // location need separate batches. RETURNING brings back the folio of each row, which a single
    // last insert id could not do for many.
    BatchInsert conUbicacion(cn,
                             QStringLiteral("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, "
                                            "folio_cuponera, loginusuario)"),
                             QStringLiteral("RETURNING folio_cupon"), BatchInsert::OwnTransaction::ForSeveralStatements);
    BatchInsert sinUbicacion(cn,
                             QStringLiteral("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, "
                                            "folio_cuponera, loginusuario)"),
                             QStringLiteral("RETURNING folio_cupon"), BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const FilaCupon& f : filas) {
        if (f.ubicacion < 0)
            sinUbicacion.add({cortaAColumna(f.numero, 30), f.mes, fechaCuponera(f.vcto), f.valor, f.estado,
                              f.folioCuponera, cortaAColumna(f.login, 50)});
        else
            conUbicacion.add({cortaAColumna(f.numero, 30), f.mes, fechaCuponera(f.vcto), f.valor, f.estado, f.ubicacion,
                              f.folioCuponera, cortaAColumna(f.login, 50)});
    }
    // Both batches are finished before any returned folio is read below.
    conUbicacion.finish();
    sinUbicacion.finish();
    QList<qint64> folios;
    size_t con = 0, sin = 0;
    // Puts the folios back in the order of the input by walking it again with one counter per
    // batch. Locations 3, -1, 5 read the located batch at 0, the other at 0, then the located one
    // at 1. This relies on each batch returning its rows in the order they were added.
    for (const FilaCupon& f : filas)
        folios << (f.ubicacion < 0 ? sinUbicacion.returned().at(sin++) : conUbicacion.returned().at(con++)).at(0).toLongLong();
    return folios;
}

qint64 FijaCanCupon(qint64 folioCuponera, int canCupon, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_cuponeras SET can_cupon = ? WHERE folio_cuponera = ?"),
                      {canCupon, folioCuponera});
}

qint64 RecuentaCanCupon(qint64 folioCuponera, Connection& cn)
{
    // Counts from the stored coupons rather than adjusting the old figure, so running it again
    // does no harm. Five coupons of which one is 'DE' give 4, and a book without coupons gets 0.
    // The folio is bound twice, for the subquery and for the book.
    return cn.execute(QStringLiteral("UPDATE fnza_cuponeras SET can_cupon = (SELECT COUNT(*) FROM fnza_deta_cupones "
                                     "WHERE folio_cuponera = ? AND estado NOT IN ('DE', 'EL')) WHERE folio_cuponera = ?"),
                      {folioCuponera, folioCuponera});
}

qint64 EstadoCupon(qint64 folioCupon, const QString& estado, const QString& login, Connection& cn)
{
    // Without a user the state changes and the coupon keeps the user it already had.
    if (login.isEmpty())
        return cn.execute(QStringLiteral("UPDATE fnza_deta_cupones SET estado = ? WHERE folio_cupon = ?"),
                          {estado, folioCupon});
    return cn.execute(QStringLiteral("UPDATE fnza_deta_cupones SET estado = ?, loginusuario = ? WHERE folio_cupon = ?"),
                      {estado, cortaAColumna(login, 50), folioCupon});
}

qint64 EstadoCupones(const QList<qint64>& folios, const QString& estado, Connection& cn)
{
    // An empty list would produce "IN ()", which is not valid SQL. This overload sets the state
    // whatever the current one is, unlike the one that takes a starting state.
    if (folios.isEmpty())
        return 0;
    platform::Params valores{estado};
    for (qint64 f : folios)
        valores << f;
    return cn.execute(QStringLiteral("UPDATE fnza_deta_cupones SET estado = ? WHERE folio_cupon IN (%1)")
                          .arg(platform::marcasSql(folios.size())),
                      valores);
}

qint64 EstadoYValorCupon(qint64 folioCupon, const QString& estado, qint64 valor, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_deta_cupones SET estado = ?, valor = ? WHERE folio_cupon = ?"),
                      {estado, valor, folioCupon});
}

qint64 BorraCupon(qint64 folioCupon, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_deta_cupones WHERE folio_cupon = ?"), {folioCupon});
}

qint64 EstadoCuponesDeCuponera(qint64 folioCuponera, const QString& desde, const QString& hasta, const QString& soloDe,
                               const QString& login, Connection& cn)
{
    // Values must be added in the order their marks appear, those of SET before those of WHERE.
    // The two users have different roles: login is written to the coupons, while soloDe limits the
    // change to coupons that carried that user before it.
    QString sql = QStringLiteral("UPDATE fnza_deta_cupones SET estado = ?");
    platform::Params p{hasta};
    if (!login.isEmpty()) {
        sql += QStringLiteral(", loginusuario = ?");
        p << cortaAColumna(login, 50);
    }
    sql += QStringLiteral(" WHERE folio_cuponera = ? AND estado = ?");
    p << folioCuponera << desde;
    if (!soloDe.isEmpty()) {
        sql += QStringLiteral(" AND loginusuario = ?");
        p << soloDe;
    }
    return cn.execute(sql, p);
}

qint64 BorraCuponesDeCuponera(qint64 folioCuponera, const QString& estado, const QString& soloDe, Connection& cn)
{
    // Coupons in another state or of another user stay, and BorraCuponeraVacia then leaves their
    // book in place.
    QString sql = QStringLiteral("DELETE FROM fnza_deta_cupones WHERE folio_cuponera = ? AND estado = ?");
    platform::Params p{folioCuponera, estado};
    if (!soloDe.isEmpty()) {
        sql += QStringLiteral(" AND loginusuario = ?");
        p << soloDe;
    }
    return cn.execute(sql, p);
}

qint64 EstadoCuponera(qint64 folioCuponera, const QString& desde, const QString& hasta, const QString& rutApo,
                      const QString& soloDe, const QString& login, Connection& cn)
{
    QString sql = QStringLiteral("UPDATE fnza_cuponeras SET esta_fin = ?");
    platform::Params p{hasta};
    if (!login.isEmpty()) {
        sql += QStringLiteral(", loginusuario = ?");
        p << cortaAColumna(login, 50);
    }
    sql += QStringLiteral(" WHERE folio_cuponera = ?");
    p << folioCuponera;
    // An empty starting state means any state here, because the filter is dropped;
    // EstadoCuponesDeCuponera always compares it.
    filtraCuponera(sql, p, desde, rutApo, soloDe);
    return cn.execute(sql, p);
}

qint64 BorraCuponeraVacia(qint64 folioCuponera, const QString& estado, const QString& rutApo, const QString& soloDe,
                          Connection& cn)
{
    // Delete the coupons first: a single one left, in whatever state, makes NOT EXISTS false and
    // the result 0. A result of 0 can also mean that one of the optional filters did not match.
    QString sql = QStringLiteral("DELETE FROM fnza_cuponeras WHERE folio_cuponera = ? AND NOT EXISTS "
                                 "(SELECT 1 FROM fnza_deta_cupones d WHERE d.folio_cuponera = ?)");
    platform::Params p{folioCuponera, folioCuponera};
    filtraCuponera(sql, p, estado, rutApo, soloDe);
    return cn.execute(sql, p);
}

qint64 EstadoCupones(const QList<qint64>& folios, const QString& desde, const QString& hasta, const QString& login,
                     Connection& cn, LibrosCupones libros)
{
    qint64 n = 0;
    // In slices, so a statement stays small whatever the run holds.
    for (qsizetype i = 0; i < folios.size(); i += 500) {
        // The last slice is simply shorter: 1,200 folios run as 500, 500 and 200, and the counts
        // are added up. An empty list runs no statement.
        const QList<qint64> parte = folios.mid(i, 500);
        QString marcas;
        platform::Params p{hasta, desde, login};
        for (qint64 f : parte) {
            marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            p << f;
        }
        // Here login is a condition and is not written: a coupon of another user, or one no longer
        // in the starting state, is passed over even if its folio is in the list.
        n += cn.execute(QStringLiteral("UPDATE %2 SET estado = ? WHERE estado = ? AND loginusuario = ? "
                                       "AND folio_cupon IN (%1)")
                            .arg(marcas, TablaCupones(libros)),
                        p);
    }
    return n;
}

qint64 EstadoCuponesDelAgno(const QString& desde, const QString& hasta, const QString& colegio, int agno,
                            const QString& login, Connection& cn, LibrosCupones libros)
{
    // The campus and year are stored on the book, so the coupons reach them through the join;
    // state and user are the coupon's own.
    return cn.execute(QStringLiteral("UPDATE %1 d JOIN %2 c ON c.folio_cuponera = "
                                     "d.folio_cuponera SET d.estado = ? WHERE d.estado = ? AND d.loginusuario = ? "
                                     "AND c.colegio = ? AND c.agno = ?")
                          .arg(TablaCupones(libros), TablaCuponeras(libros)),
                      {hasta, desde, login, colegio, agno});
}

qint64 EstadoCuponerasDelAgno(const QString& desde, const QString& hasta, const QString& colegio, int agno,
                              const QString& login, Connection& cn, LibrosCupones libros)
{
    // Counterpart of EstadoCuponesDelAgno for the books. Neither statement tests a column that the
    // other changes, so they can run in either order.
    return cn.execute(QStringLiteral("UPDATE %1 SET esta_fin = ? WHERE esta_fin = ? AND colegio = ? "
                                     "AND loginusuario = ? AND agno = ?")
                          .arg(TablaCuponeras(libros)),
                      {hasta, desde, colegio, login, agno});
}

qint64 ConfirmaMatriculasPagadas(Connection& cn)
{
    // Covers every year, since there is no year condition. Enrolments already at 'SI' are left
    // out, so the count is of those newly confirmed, and nothing here takes a confirmation back.
    return cn.execute(QStringLiteral(
        "UPDATE matriculas m JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu AND d.agno = m.anno_mat "
        "SET m.confirmado = 'SI' WHERE d.concepto = 'ct00' AND d.estado_dtll IN ('clda', 'abon', 'cred') "
        "AND m.confirmado <> 'SI'"));
}

qint64 MarcaCuponesVencidos(int agno, const QDate& hoy, int dias, const QString& login, Connection& cn)
{
    // Cut once because the same user is written to both the coupon and its book.
    const QString usuario = cortaAColumna(login, 50);
    // The comparison is strict: a coupon due on 5 May with 10 days of grace is marked from 16 May
    // on, not on the 15th. One without a due date is not matched, since its date sum is NULL. The
    // year is bound twice, for the book and for the guardian's students, and the day comes from
    // the caller rather than the server's clock.
    return cn.execute(
        QStringLiteral(
            "UPDATE fnza_deta_cupones d JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
            "SET d.estado = 'MC', d.loginusuario = ?, c.loginusuario = ? "
            "WHERE c.agno = ? AND c.concepto <> 'ct00' AND d.estado = 'PE' AND DATE_ADD(d.vcto, INTERVAL ? DAY) < ? "
            "AND c.rut_apo IN (SELECT a.rut_apo FROM apo_x_alu a JOIN matriculas m ON m.ci_alu = a.ci_alu "
            "AND m.anno_mat = a.agno JOIN alu_x_cur x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
            "AND x.num_gra = m.num_gra AND x.cod_ens = m.cod_ens AND x.fec_cam = '1111-11-11' WHERE a.agno = ?)"),
        {usuario, usuario, agno, dias, hoy, agno});
}

void CreaTablaActualizacion(bool conVencimiento, Connection& cn)
{
    // A connection that is used again may still hold the table of an earlier run, perhaps with the
    // other set of columns. TEMPORARY in the DROP keeps a permanent table of that name out of
    // reach.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_fnza_actualizacion"));
    // The fee month is part of the key: two fee months of a guardian with equal totals are two rows.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_fnza_actualizacion ("
                              "run_apo VARCHAR(15) NOT NULL DEFAULT '', folio_mens BIGINT UNSIGNED NOT NULL DEFAULT 0, "
                              "cuota BIGINT NOT NULL DEFAULT 0, abono BIGINT NOT NULL DEFAULT 0, "
                              "mes BIGINT UNSIGNED NOT NULL DEFAULT 0, agno BIGINT UNSIGNED NOT NULL DEFAULT 0, "
                              "colegio VARCHAR(15) NOT NULL DEFAULT '', %1"
                              "concepto VARCHAR(10) NOT NULL DEFAULT '', "
                              "PRIMARY KEY (run_apo, folio_mens, cuota, abono, mes, agno, colegio)) ENGINE=InnoDB")
                   .arg(conVencimiento ? QStringLiteral("vcto DATE NULL, ") : QString()));
}

qint64 LlenaTablaActualizacion(int agno, Connection& cn)
{
    // Adds up a month row's details per campus: siblings with 50,000 and 40,000 and one payment of
    // 20,000 give cuota 90,000 and abono 20,000. The enrolment is tested with EXISTS because a
    // join could repeat a detail and inflate the sums. The table must be newly made, as a repeated
    // fill with equal totals would collide on its primary key.
    return cn.execute(QStringLiteral(
                          "INSERT INTO temp_fnza_actualizacion (run_apo, folio_mens, cuota, abono, mes, agno, colegio, "
                          "concepto) SELECT m.run_apo, m.folio_mens, SUM(d.monto_tot_cuota), SUM(d.monto_abono), m.mes, "
                          "m.agno, d.colegio, MIN(d.concepto) FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d "
                          "ON d.folio_mens = m.folio_mens WHERE d.agno = ? AND d.monto_tot_cuota > 0 "
                          "AND d.concepto <> 'ct00' AND EXISTS (SELECT 1 FROM matriculas x WHERE x.ci_alu = d.run_alu "
                          "AND x.anno_mat = d.agno AND x.ind_cup = 1) "
                          "GROUP BY m.run_apo, m.folio_mens, m.mes, m.agno, d.colegio"),
                      {agno});
}

// The temporary table must already hold the year's totals. If it were empty, the last two steps
// would find no amount for any month and withdraw every 'GC' and 'PE' coupon of the year's monthly
// books.
void SincronizaCuponesMasivo(int agno, Connection& cn)
{
    // The first mark takes the new state and the second its condition. For a coupon of 50,000,
    // totals of 50,000 charged and 50,000 paid give 'PA', 20,000 paid gives 'PD', nothing paid
    // gives 'PE', and a charge of 45,000 gives 'ME'. The conditions exclude one another because
    // only positive charges are loaded. A coupon in one of the listed states is not touched, so
    // one marked 'ME' stays so in later runs.
    const QString base = QStringLiteral(
        "UPDATE fnza_deta_cupones d JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
        "JOIN temp_fnza_actualizacion t ON t.run_apo = c.rut_apo AND t.mes = d.mes AND t.agno = c.agno "
        "AND t.colegio = c.colegio SET d.estado = '%1' WHERE c.agno = ? AND c.concepto <> 'ct00' "
        "AND d.estado NOT IN ('EL', 'GE', 'DE', 'RE', 'MC', 'ME', 'EC', 'GC', 'CC') AND %2");
    cn.execute(base.arg(QStringLiteral("PA"), QStringLiteral("t.cuota = d.valor AND t.cuota = t.abono")), {agno});
    cn.execute(base.arg(QStringLiteral("PD"), QStringLiteral("t.cuota = d.valor AND t.cuota <> t.abono AND t.abono > 0")),
               {agno});
    cn.execute(base.arg(QStringLiteral("PE"), QStringLiteral("t.cuota = d.valor AND t.abono = 0")), {agno});
    cn.execute(base.arg(QStringLiteral("ME"), QStringLiteral("t.cuota <> d.valor")), {agno});

    // A month with nothing left to collect: monthly books keep the campus's first six characters,
    // so the fee plan's annex or pre-kinder codes are compared the same way.
    const QString sinTotal = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM temp_fnza_actualizacion t WHERE t.run_apo = c.rut_apo AND t.mes = d.mes "
        "AND t.agno = c.agno AND LEFT(t.colegio, 6) = c.colegio)");
    // Must come before the next update, which turns these 'GC' coupons into 'DE' and would leave
    // nothing to select. The coupon number is the month less two, so March gives 1 and December
    // 10. A row whose key is already there gets the new amount and state.
    cn.execute(QStringLiteral("INSERT INTO fnza_elimina_cobranza (rut_apo, cab_bol, num_cup, fech_ven, monto, estado) "
                              "SELECT LEFT(c.rut_apo, 10), d.numero, d.mes - 2, COALESCE(d.vcto, '0000-00-00'), d.valor, "
                              "'eliminar' FROM fnza_deta_cupones d JOIN fnza_cuponeras c ON c.folio_cuponera = "
                              "d.folio_cuponera WHERE c.agno = ? AND c.concepto <> 'ct00' AND d.estado = 'GC' AND ") +
                   sinTotal +
                   QStringLiteral(" ON DUPLICATE KEY UPDATE monto = VALUES(monto), estado = VALUES(estado)"),
               {agno});
    // The inner query first gathers the book and month pairs, then all coupons of each pair become
    // 'DE', including those in a state other than the 'GC' or 'PE' that selected the pair.
    cn.execute(QStringLiteral("UPDATE fnza_deta_cupones d2 JOIN (SELECT DISTINCT d.folio_cuponera, d.mes "
                              "FROM fnza_deta_cupones d JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
                              "WHERE c.agno = ? AND c.concepto <> 'ct00' AND d.estado IN ('GC', 'PE') AND ") +
                   sinTotal +
                   QStringLiteral(") s ON s.folio_cuponera = d2.folio_cuponera AND s.mes = d2.mes SET d2.estado = 'DE'"),
               {agno});
}

void LlenaTablasVencidas(int agno, Connection& cn)
{
    // This discards whatever LlenaTablaActualizacion had loaded on the connection.
    // SincronizaCuponesMasivo needs those full totals, so it has to run before this function or
    // after a new fill.
    CreaTablaActualizacion(true, cn);
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cuponeras"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cuponeras (run_apo VARCHAR(15) NOT NULL DEFAULT '', "
                              "valor BIGINT NOT NULL DEFAULT 0, mes INT NOT NULL DEFAULT 0, agno INT NOT NULL DEFAULT 0, "
                              "colegio VARCHAR(20) NOT NULL DEFAULT '', concepto VARCHAR(10) NOT NULL DEFAULT '', "
                              "estado CHAR(2) NOT NULL DEFAULT '', "
                              "PRIMARY KEY (run_apo, mes, agno, colegio, estado, valor, concepto)) ENGINE=InnoDB"));
    // Keeps only months with no payment at all: 90,000 charged and 0 paid goes in, 90,000 with
    // 20,000 paid does not. The student must be active and have a course row that agrees with the
    // enrolment, a stricter test than in LlenaTablaActualizacion. The month takes the earliest due
    // date of its details.
    cn.execute(QStringLiteral(
                   "INSERT INTO temp_fnza_actualizacion (run_apo, folio_mens, cuota, abono, mes, agno, colegio, vcto, "
                   "concepto) SELECT m.run_apo, m.folio_mens, SUM(d.monto_tot_cuota), SUM(d.monto_abono), m.mes, m.agno, "
                   "d.colegio, MIN(d.fech_venc), MIN(d.concepto) FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d "
                   "ON d.folio_mens = m.folio_mens WHERE d.agno = ? AND d.monto_tot_cuota > 0 AND d.concepto <> 'ct00' "
                   "AND EXISTS (SELECT 1 FROM matriculas x JOIN alu_x_cur k ON k.ci_alu = x.ci_alu "
                   "AND k.cod_ens = x.cod_ens AND k.num_gra = x.num_gra AND k.agno = x.anno_mat "
                   "AND k.activo_alu = x.activo_alu WHERE x.ci_alu = d.run_alu AND x.anno_mat = d.agno "
                   "AND x.ind_cup = 1 AND x.activo_alu = 'SI') "
                   "GROUP BY m.run_apo, m.folio_mens, m.mes, m.agno, d.colegio "
                   "HAVING SUM(d.monto_tot_cuota) > SUM(d.monto_abono) AND SUM(d.monto_abono) = 0"),
               {agno});
    // No folio is carried over, so coupons that agree in guardian, amount, month, year, campus,
    // concept and state become one row.
    cn.execute(QStringLiteral("INSERT IGNORE INTO temp_cuponeras (run_apo, valor, mes, agno, colegio, concepto, estado) "
                              "SELECT DISTINCT c.rut_apo, d.valor, d.mes, c.agno, c.colegio, c.concepto, d.estado "
                              "FROM fnza_deta_cupones d JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
                              "WHERE c.agno = ? AND c.concepto <> 'ct00' "
                              "AND d.estado NOT IN ('EL', 'GE', 'DE', 'RE', 'MC', 'CC') AND c.esta_fin NOT IN ('EL', 'PA')"),
               {agno});
}

qint64 RecalculaEstadoCuponeras(const QString& rutApo, bool cuota00, Connection& cn)
{
    // A comparison counts as 1 or 0 in the sum, so the two sums are numbers of coupons. The inner
    // join leaves out books without coupons, which keep their state.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.folio_cuponera, c.esta_fin, SUM(d.estado = 'PE'), SUM(d.estado = 'PA') "
                       "FROM fnza_cuponeras c JOIN fnza_deta_cupones d ON d.folio_cuponera = c.folio_cuponera "
                       "WHERE c.rut_apo = ? AND %1 GROUP BY c.folio_cuponera, c.esta_fin")
            .arg(cuota00 ? QStringLiteral("c.concepto = 'ct00'") : QStringLiteral("c.concepto <> 'ct00'")),
        {rutApo});
    qint64 n = 0;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString actual = rs.at(i, 1).toString();
        const qint64 pe = rs.at(i, 2).toLongLong();
        const qint64 pa = rs.at(i, 3).toLongLong();
        // A book the bank has not received yet, or one being reprinted, is no removed book.
        if (pe == 0 && pa == 0 && (actual == QLatin1String("GE") || actual == QLatin1String("RE")))
            continue;
        // One pending coupon decides: two 'PE' and five 'PA' give 'PE', five 'PA' alone give 'PA',
        // and neither gives 'EL'. Coupons in other states count for neither.
        const QString nuevo = pe > 0 ? QStringLiteral("PE") : pa > 0 ? QStringLiteral("PA") : QStringLiteral("EL");
        // Writing only on a difference makes the result the number of books whose state really
        // moved.
        if (nuevo != actual)
            n += cn.execute(QStringLiteral("UPDATE fnza_cuponeras SET esta_fin = ? WHERE folio_cuponera = ?"),
                            {nuevo, rs.at(i, 0).toLongLong()});
    }
    return n;
}

qint64 LlenaCuponerasErroneas(Connection& cn)
{
    // RehaceTempConvenios uses the same table name for the contract totals, so on one connection
    // whichever runs later replaces the other's rows.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_convenios"));
    // The month is held between 2 and 12 and lowered by one to index the list: 3 becomes 2,
    // 'Marzo', 12 becomes 11, 'Diciembre', and 2 or less becomes 1, also 'Diciembre'. A
    // six-character campus code is shown as 'Colegio', any other length as 'Pre Kinder'. Books
    // whose guardian has no row in apoderados drop out of the list and of the count.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_convenios ENGINE=InnoDB "
        "SELECT c.rut_apo, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS nombre, "
        "IF(CHAR_LENGTH(c.colegio) = 6, 'Colegio', 'Pre Kinder') AS colegio, d.numero, "
        "ELT(GREATEST(LEAST(d.mes, 12), 2) - 1, 'Diciembre', 'Marzo', 'Abril', 'Mayo', 'Junio', 'Julio', 'Agosto', "
        "'Septiembre', 'Octubre', 'Noviembre', 'Diciembre') AS mes, d.valor, d.vcto "
        "FROM fnza_deta_cupones d JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
        "JOIN apoderados a ON a.rut_apo = c.rut_apo WHERE d.estado = 'ME' AND c.concepto <> 'ct00' "
        "ORDER BY c.agno, c.rut_apo, d.numero"));
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM temp_convenios")).toLongLong();
}

qint64 CambiaRutApoderadoCuponeras(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn)
{
    // Moves the books of every year and state, as the old number is the only condition.
    return cn.execute(QStringLiteral("UPDATE fnza_cuponeras SET rut_apo = ? WHERE rut_apo = ?"), {rutNuevo, rutViejo});
}

void AnotaCuponesRetirados(const QList<CuponRetiradoAnotado>& cupones, Connection& cn)
{
    if (cupones.isEmpty())
        return;
    QStringList filas;
    platform::Params valores;
    for (const CuponRetiradoAnotado& c : cupones) {
        filas << QStringLiteral("(?, ?)");
        valores << c.folioCupon << cortaAColumna(c.estadoAnterior, 2);
    }
    // Three coupons give three "(?, ?)" groups and six values. A coupon already noted keeps one
    // row, with the latest earlier state and a new withdrawal time.
    cn.execute(QStringLiteral("INSERT INTO fnza_cupones_retirados (folio_cupon, estado_anterior) VALUES %1 "
                              "ON DUPLICATE KEY UPDATE estado_anterior = VALUES(estado_anterior), fecha_retiro = NOW()")
                   .arg(filas.join(QStringLiteral(", "))),
               valores);
}

void OlvidaCuponesRetirados(const QList<qint64>& folios, Connection& cn)
{
    if (folios.isEmpty())
        return;
    platform::Params valores;
    for (qint64 f : folios)
        valores << f;
    cn.execute(QStringLiteral("DELETE FROM fnza_cupones_retirados WHERE folio_cupon IN (%1)")
                   .arg(platform::marcasSql(folios.size())),
               valores);
}

void OlvidaCuponesRetiradosDeCuponera(qint64 folioCuponera, Connection& cn)
{
    // Run this before the book's coupons are deleted: the notes hold only the coupon's folio, and
    // the join through the coupons is what ties them to the book.
    cn.execute(QStringLiteral("DELETE r FROM fnza_cupones_retirados r JOIN fnza_deta_cupones k ON k.folio_cupon = "
                              "r.folio_cupon WHERE k.folio_cuponera = ?"),
               {folioCuponera});
}

}  // namespace kalmeo::data
