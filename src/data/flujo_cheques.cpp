#include "data/flujo_cheques.h"

#include "common/patron_like.h"
#include "platform/retry.h"

#include <QStringList>

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

// The twenty columns of both flow tables, in their order, and their keys.
QString tablaFlujoSql(const QString& tabla)
{
    return QStringLiteral(
               "CREATE OR REPLACE TEMPORARY TABLE %1 ("
               "dia_cobro DATE NOT NULL DEFAULT '0000-00-00', "
               "monto_cheque BIGINT(20) NOT NULL DEFAULT 0, "
               "folio_chq BIGINT(20) NOT NULL DEFAULT 0, "
               "folio_mvto BIGINT(20) NOT NULL DEFAULT 0, "
               "banco VARCHAR(50) NOT NULL DEFAULT '', "
               "numero_cheque VARCHAR(40) NOT NULL DEFAULT '', "
               "rut_titular VARCHAR(10) NOT NULL DEFAULT '', "
               "nombre_titular VARCHAR(20) NOT NULL DEFAULT '', "
               "fono_titular VARCHAR(12) NOT NULL DEFAULT '', "
               "run_alu VARCHAR(50) NOT NULL DEFAULT '', "
               "nom_alu VARCHAR(50) NOT NULL DEFAULT '', "
               "marca BIGINT(20) NOT NULL DEFAULT 0, "
               "cta_cte VARCHAR(50) NOT NULL DEFAULT '', "
               "curso VARCHAR(6) NOT NULL DEFAULT '', "
               "cont_chq_dia BIGINT(20) NOT NULL DEFAULT 0, "
               "acum_chq_dia BIGINT(20) NOT NULL DEFAULT 0, "
               "cont_chq_tot BIGINT(20) NOT NULL DEFAULT 0, "
               "acum_chq_tot BIGINT(20) NOT NULL DEFAULT 0, "
               "cant_banco BIGINT(20) NOT NULL DEFAULT 0, "
               "monto_banco BIGINT(20) NOT NULL DEFAULT 0, "
               "PRIMARY KEY (folio_chq, folio_mvto, dia_cobro), "
               "UNIQUE KEY unique_index_%1 (folio_chq, folio_mvto, dia_cobro)) ENGINE=InnoDB")
        .arg(tabla);
}

void creaTablaFlujo(const QString& tabla, Connection& cn)
{
    cn.execute(tablaFlujoSql(tabla));
}

// One row per account, cheque text and student, the rest of the row from the cheque and link
// of lowest folios. The course is the first enrolment of the end date's year (by its date), empty
// when that enrolment has no course row.
const QString kLlenaFlujoSql = QStringLiteral(
    "INSERT INTO fnza_flujocheques_temp (dia_cobro, monto_cheque, folio_chq, folio_mvto, banco, numero_cheque, "
    "  rut_titular, nombre_titular, fono_titular, run_alu, nom_alu, cta_cte, curso) "
    "SELECT f.chq_fecha, f.monto_chq, f.folio_chq, f.folio_mvto, LEFT(f.descripcion, 50), LEFT(f.numero, 40), "
    "  LEFT(COALESCE(f.run_titular, ?), 10), LEFT(f.nom_titular, 20), LEFT(f.tel_titular, 12), LEFT(f.run_alu, 50), "
    "  LEFT(COALESCE(CONCAT(p.ape_pat_alu, ?, p.ape_mat_alu, ?, p.nom_alu), ?), 50), LEFT(f.cta_cte, 50), "
    "  COALESCE((SELECT IF(x.let_cur IS NULL, ?, LEFT(CONCAT(m.num_gra, ?, x.let_cur, ?, e.cod_des), 6)) "
    "    FROM matriculas m JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
    "    LEFT JOIN alu_x_cur x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat AND x.fec_mat = m.fec_mat "
    "      AND x.activo_alu = m.activo_alu AND x.cod_ens = m.cod_ens AND x.num_gra = m.num_gra "
    "    WHERE m.ci_alu = f.run_alu AND m.anno_mat = ? ORDER BY m.fec_mat, x.id LIMIT 1), ?) "
    "FROM (SELECT c.folio_chq, v.folio_mvto, c.chq_fecha, c.monto_chq, b.descripcion, "
    "    CONCAT(c.chq_serie, ?, c.chq_numero) AS numero, c.run_titular, c.nom_titular, c.tel_titular, v.run_alu, "
    "    c.cta_cte, ROW_NUMBER() OVER (PARTITION BY c.cta_cte, CONCAT(c.chq_serie, ?, c.chq_numero), v.run_alu "
    "      ORDER BY c.folio_chq, v.folio_mvto) AS n "
    "  FROM fnza_cheques_recibidos c JOIN fnza_chq_mvto v ON v.folio_chq = c.folio_chq "
    "  JOIN fnza_cod_banco b ON b.banco = c.banco "
    "  WHERE c.estado_chq = ? AND c.chq_fecha BETWEEN ? AND ?) f "
    "LEFT JOIN postulantes p ON p.ci_alu = f.run_alu "
    "WHERE f.n = 1");

// "%" and "_" typed in a course box match only themselves.
QString sufijoFlujoLike(const QString& texto)
{
    return QLatin1Char('%') + common::PatronLike(texto, common::Coincidencia::Prefijo).chopped(1);
}

}  // namespace

void CreaFlujoChequesTemp(Connection& cn)
{
    creaTablaFlujo(QStringLiteral("fnza_flujocheques_temp"), cn);
}

qint64 LlenaFlujoChequesTemp(const QDate& desde, const QDate& hasta, Connection& cn)
{
    // The copy reads the cheques and their links under shared locks, so it can lose a deadlock to
    // a desk linking a cheque at that moment: the statement is undone whole and sent again.
    const QString vacio = QStringLiteral(""), blanco = QStringLiteral(" ");
    const Params valores{vacio,  blanco, blanco, vacio,  vacio,  blanco, blanco, hasta.year(), vacio,
                         blanco, blanco, QStringLiteral("cart"), desde, hasta};
    return platform::retryTransaction(cn, [&] { return cn.execute(kLlenaFlujoSql, valores); });
}

qint64 FiltraFlujoChequesTemp(const FiltroFlujo& filtro, Connection& cn)
{
    QStringList condiciones;
    Params valores;
    if (filtro.runAlu) {
        condiciones << QStringLiteral("run_alu = ?");
        valores << filtro.runAlu->left(50);
    }
    if (filtro.nombreTitular) {
        condiciones << QStringLiteral("nombre_titular = ?");
        valores << filtro.nombreTitular->left(20);
    }
    if (filtro.banco) {
        condiciones << QStringLiteral("banco = ?");
        valores << filtro.banco->left(50);
    }
    condiciones << QStringLiteral("dia_cobro BETWEEN ? AND ?");
    valores << filtro.desde << filtro.hasta;
    if (filtro.curso) {
        if (filtro.curso->igual) {
            condiciones << QStringLiteral("curso = ?");
            valores << *filtro.curso->igual;
        } else {
            condiciones << QStringLiteral("curso LIKE ? ESCAPE '!'") << QStringLiteral("curso LIKE ? ESCAPE '!'");
            valores << common::PatronLike(filtro.curso->prefijo, common::Coincidencia::Prefijo)
                    << sufijoFlujoLike(filtro.curso->sufijo);
        }
    }
    return cn.execute(QStringLiteral("DELETE FROM fnza_flujocheques_temp WHERE NOT (%1)")
                          .arg(condiciones.join(QStringLiteral(" AND "))),
                      valores);
}

GruposFlujo TotalizaFlujoChequesTemp(Connection& cn)
{
    // The three passes in one statement: per day, the whole table (only when both its count and
    // its sum are above 0) and per day and bank.
    cn.execute(QStringLiteral(
        "UPDATE fnza_flujocheques_temp t "
        "JOIN (SELECT dia_cobro, COUNT(*) AS n, SUM(monto_cheque) AS s FROM fnza_flujocheques_temp GROUP BY dia_cobro) d "
        "  ON d.dia_cobro = t.dia_cobro "
        "JOIN (SELECT dia_cobro, banco, COUNT(*) AS n, SUM(monto_cheque) AS s FROM fnza_flujocheques_temp "
        "  GROUP BY dia_cobro, banco) b ON b.dia_cobro = t.dia_cobro AND b.banco = t.banco "
        "JOIN (SELECT COUNT(*) AS n, SUM(monto_cheque) AS s FROM fnza_flujocheques_temp) w "
        "SET t.cont_chq_dia = d.n, t.acum_chq_dia = d.s, "
        "  t.cont_chq_tot = IF(w.n > 0 AND w.s > 0, w.n, 0), t.acum_chq_tot = IF(w.n > 0 AND w.s > 0, w.s, 0), "
        "  t.cant_banco = b.n, t.monto_banco = b.s"));
    const platform::RecordSet g = cn.query(QStringLiteral(
        "SELECT COUNT(DISTINCT dia_cobro), COUNT(DISTINCT dia_cobro, banco) FROM fnza_flujocheques_temp"));
    return {g.field(0).toLongLong(), g.field(1).toLongLong()};
}

void MarcaFlujoChequesTemp(Connection& cn)
{
    // The row of lowest key of each account and cheque text.
    cn.execute(QStringLiteral(
        "UPDATE fnza_flujocheques_temp t "
        "JOIN (SELECT folio_chq, folio_mvto, dia_cobro, ROW_NUMBER() OVER (PARTITION BY cta_cte, numero_cheque "
        "  ORDER BY folio_chq, folio_mvto, dia_cobro) AS n FROM fnza_flujocheques_temp) f "
        "  ON f.folio_chq = t.folio_chq AND f.folio_mvto = t.folio_mvto AND f.dia_cobro = t.dia_cobro "
        "SET t.marca = ? WHERE f.n = 1"),
               {1});
}

qint64 ArmaFlujoChequesTemp(const FiltroFlujo& filtro, Connection& cn)
{
    CreaFlujoChequesTemp(cn);
    const qint64 llenas = LlenaFlujoChequesTemp(filtro.desde, filtro.hasta, cn);
    const qint64 fuera = filtro.soloFechas() ? 0 : FiltraFlujoChequesTemp(filtro, cn);
    TotalizaFlujoChequesTemp(cn);
    // The flow's reports read this same table after the protest window closes: without the marks
    // they would count no cheque and no money.
    MarcaFlujoChequesTemp(cn);
    return llenas - fuera;
}

void CreaReducidoTemp(Connection& cn)
{
    creaTablaFlujo(QStringLiteral("fnza_reducido_temp"), cn);
}

qint64 CopiaFlujoAReducidoTemp(Connection& cn)
{
    return cn.execute(QStringLiteral("INSERT INTO fnza_reducido_temp SELECT * FROM fnza_flujocheques_temp"));
}

}  // namespace kalmeo::data
