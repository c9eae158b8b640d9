/*
 * Writes the contract data and the letters that go with it. Stored texts are replaced by delete
 * and insert or by an upsert, while the session's temporary tables are made anew for each use.
 * Folios and new line numbers are the highest of the year plus one, and a retry settles collisions
 * between workstations. Functions that need several statements to hold together open a
 * transaction; the rest run single statements.
 */
#include "data/contratos.h"

#include "common/lookups.h"
#include "data/columnas.h"
#include "platform/retry.h"

#include <QVariant>

#include <optional>

namespace kalmeo::data {

namespace {

// Both a missing and an invalid date are stored as NULL.
QVariant fechaONulo(const std::optional<QDate>& f)
{
    return f && f->isValid() ? QVariant(*f) : QVariant();
}

}  // namespace

void ReemplazaContratoApoderado(const ContratoApoderado& c, bool todosLosAnnos, platform::Connection& cn)
{
    // Its own transaction only when called alone: inside the caller's, a failure rolls the whole
    // of that back.
    std::optional<platform::Transaction> tx;
    if (cn.transactionDepth() == 0)
        tx.emplace(cn);
    if (todosLosAnnos) {
        cn.execute(QStringLiteral("DELETE FROM tmp_contratocab WHERE CI_APO = ?"), {c.ciApo});
        cn.execute(QStringLiteral("DELETE FROM tmp_contrato WHERE CI_APO = ?"), {c.ciApo});
    } else {
        cn.execute(QStringLiteral("DELETE FROM tmp_contratocab WHERE CI_APO = ? AND AGNO = ?"), {c.ciApo, c.agno});
        cn.execute(QStringLiteral("DELETE FROM tmp_contrato WHERE CI_APO = ? AND AGNO = ?"), {c.ciApo, c.agno});
    }
    // With no clauses the old ones stay deleted and nothing takes their place; the same holds for
    // the header when conCabecera is false.
    if (!c.clausulas.empty()) {
        // Inside the transaction above: clauses that fit one statement need no savepoint of their
        // own, the server undoes a statement that fails.
        platform::BatchInsert filas(cn, QStringLiteral("INSERT INTO tmp_contrato (CI_APO, ORDEN, TXT, AGNO)"), {},
                                    platform::BatchInsert::OwnTransaction::ForSeveralStatements);
        for (const ClausulaContrato& l : c.clausulas)
            filas.add({c.ciApo, l.orden, l.txt, c.agno});
        filas.finish();
    }
    if (c.conCabecera) {
        // The name is cut to 100 characters because strict mode refuses a longer one; a missing
        // codnumlet goes in as NULL.
        cn.execute(QStringLiteral("INSERT INTO tmp_contratocab (CI_APO, TXT, ENCARGADO, CODNUMLET, AGNO) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {c.ciApo, c.cabecera, cortaAColumna(c.encargado, 100), c.codnumlet ? QVariant(*c.codnumlet) : QVariant(),
                    c.agno});
    }
    // Inside a caller's transaction `tx` is empty and the commit is left to the caller.
    if (tx)
        tx->commit();
}

void GuardaContDatos(const FilaContDatos& f, platform::Connection& cn)
{
    // A row whose key is already there has every column but ci_apo overwritten, NULL date
    // included, so the caller must pass the full set of values and not just the changed ones.
    cn.execute(QStringLiteral("INSERT INTO cont_datos (ci_apo, opcion_pago, fecha_contrato, valor_cuota, total_cuotas, "
                              "num_cuotas, encargado) VALUES (?, ?, ?, ?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE opcion_pago = VALUES(opcion_pago), "
                              "fecha_contrato = VALUES(fecha_contrato), valor_cuota = VALUES(valor_cuota), "
                              "total_cuotas = VALUES(total_cuotas), num_cuotas = VALUES(num_cuotas), "
                              "encargado = VALUES(encargado)"),
               {f.ciApo, f.opcionPago, fechaONulo(f.fechaContrato), f.valorCuota, f.totalCuotas,
                f.numCuotas, cortaAColumna(f.encargado, 100)});
}

void RehaceTempConvenios(const QString& rutApo, int agno, platform::Connection& cn)
{
    // Made anew in one statement, the session's earlier one gone (a table of the database of its
    // name is left as it is).
    cn.execute(QStringLiteral(
                   "CREATE OR REPLACE TEMPORARY TABLE temp_convenios ENGINE=InnoDB "
                   "SELECT fdm.mes, MIN(fdm.fech_venc) AS fech_venc, SUM(fdm.monto_tot_cuota) AS totalagno, "
                   "SUM(fdm.monto_tot_cuota_UF) AS totalagno_uf "
                   "FROM apo_x_alu axa "
                   "JOIN fnza_detalle_mensualidad fdm ON fdm.run_alu = axa.ci_alu AND fdm.agno = axa.agno "
                   "WHERE axa.rut_apo = ? AND axa.agno = ? AND fdm.concepto <> 'ct00' "
                   // Each fee once, whatever enrolments of the year its student has.
                   "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                   "AND m.fec_mat_r IS NOT NULL AND m.confirmado = 'SI') GROUP BY fdm.mes ORDER BY fdm.mes"),
               {rutApo, agno});
}

void RehaceTempPagareUF(const QString& rutApo, int agno, const QString& ciudad, platform::Connection& cn)
{
    // Made anew and filled by one statement, the session's earlier one gone: the columns as
    // defined, the values by their names.
    cn.execute(QStringLiteral(
                   "CREATE OR REPLACE TEMPORARY TABLE temp_pagare_UF (rut VARCHAR(15) NOT NULL DEFAULT '', apoderado VARCHAR(250) "
                   "NOT NULL DEFAULT '', alumnos TEXT NULL, fecha DATETIME NULL, dia INT NULL, mes INT NULL, mes_palabra "
                   "VARCHAR(15) NOT NULL DEFAULT '', agno INT NULL, direccion VARCHAR(250) NOT NULL DEFAULT '', comuna "
                   "VARCHAR(50) NOT NULL DEFAULT '', ciudad VARCHAR(50) NOT NULL DEFAULT '', celular VARCHAR(50) NOT NULL "
                   "DEFAULT '') ENGINE=InnoDB "
                   "SELECT IFNULL(a.rut_apo, '') AS rut, IFNULL(CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), '') "
                   "AS apoderado, (SELECT GROUP_CONCAT(CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) ORDER BY "
                   "axa.ci_alu SEPARATOR ', ') FROM apo_x_alu axa JOIN postulantes p ON p.ci_alu = axa.ci_alu "
                   "WHERE axa.rut_apo = ? AND axa.agno = ? AND EXISTS (SELECT 1 FROM matriculas m "
                   "WHERE m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno)) AS "
                   "alumnos, NOW() AS fecha, DAY(CURDATE()) AS dia, MONTH(CURDATE()) AS mes, IFNULL((SELECT mes FROM "
                   "meses WHERE num_mes = MONTH(CURDATE())), '') AS mes_palabra, YEAR(CURDATE()) AS agno, "
                   "IFNULL(a.dir_apo, '') AS direccion, IFNULL(g.comuna, '') AS comuna, ? AS ciudad, "
                   "IFNULL(a.cel_apo, '') AS celular "
                   "FROM (SELECT 1) uno LEFT JOIN apoderados a ON a.rut_apo = ? "
                   "LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo"),
               {rutApo, agno, ciudad, rutApo});
}

void GuardaCabeceraContrato(int agno, const QString& txt, platform::Connection& cn)
{
    // Saves the year's header text, new or already there, so the caller need not know which.
    cn.execute(QStringLiteral("INSERT INTO cont_formato_cab (agno, txt) VALUES (?, ?) "
                              "ON DUPLICATE KEY UPDATE txt = VALUES(txt)"),
               {agno, txt});
}

void GuardaLineaContrato(int agno, int orden, const QString& txt, platform::Connection& cn)
{
    // Here the caller chooses `orden`, and a line already at that place is overwritten;
    // InsertaLineaNuevaContrato is the one that adds without replacing.
    cn.execute(QStringLiteral("INSERT INTO cont_formato_linea (agno, orden, txt) VALUES (?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE txt = VALUES(txt)"),
               {agno, orden, txt});
}

// Returns the number the new line got, or 0 when `admite` refuses it and nothing is written. Real
// numbers start at 1, so 0 cannot be mistaken for one.
int InsertaLineaNuevaContrato(int agno, const QString& txt, const std::function<bool(int)>& admite,
                              platform::Connection& cn)
{
    return common::reintentaCodigo(
        [&] {
            const int orden =
                cn.scalar(QStringLiteral("SELECT COALESCE(MAX(orden), 0) + 1 FROM cont_formato_linea WHERE agno = ?"), {agno})
                    .toInt();
            if (admite && !admite(orden))
                return 0;
            platform::Transaction tx(cn);
            // A plain insert on purpose of the retry: a number taken meanwhile must fail as a
            // duplicate, where an upsert would replace the other workstation's line.
            cn.execute(QStringLiteral("INSERT INTO cont_formato_linea (agno, orden, txt) VALUES (?, ?, ?)"),
                       {agno, orden, txt});
            tx.commit();
            return orden;
        },
        cn.transactionDepth() == 0);
}

// Gives a guardian one folio per contract year. Calling it again returns the same number: if 41 is
// the year's highest, the first call stores and returns 42, and so does the second.
qint64 AsignaFolioContrato(const QString& rutApo, int agnoContrato, platform::Connection& cn)
{
    // Its own short transaction: a collision (the same folio, or a deadlock between the two
    // workstations' reads of the highest one) is retried from the start.
    return common::reintentaCodigo(
        [&] {
            platform::Transaction tx(cn);
            // Looked up first, under lock, so that a guardian who already has a folio never takes
            // another.
            const QVariant propio = cn.scalar(
                QStringLiteral("SELECT folio FROM fnza_contrato WHERE agno = ? AND rut_apo = ? FOR UPDATE"),
                {agnoContrato, rutApo});
            if (!propio.isNull()) {
                tx.commit();
                return propio.toLongLong();
            }
            // The count is per year, so the same folio number can appear in different years; the
            // first of a year is 1.
            const qint64 folio =
                cn.scalar(QStringLiteral("SELECT COALESCE(MAX(folio), 0) + 1 FROM fnza_contrato WHERE agno = ? FOR UPDATE"),
                          {agnoContrato})
                    .toLongLong();
            cn.execute(QStringLiteral("INSERT INTO fnza_contrato (folio, rut_apo, agno) VALUES (?, ?, ?)"),
                       {folio, rutApo, agnoContrato});
            tx.commit();
            return folio;
        },
        cn.transactionDepth() == 0);
}

void LlenaContratosMasivos(const std::vector<platform::Params>& filas, platform::Connection& cn)
{
    // The table is rebuilt even when there are no rows, so a reader finds it empty and not with
    // the previous run's contracts.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_contratos_masivos"));
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_contratos_masivos (CI_APO VARCHAR(15) NOT NULL DEFAULT '', TXT MEDIUMTEXT NULL, "
        "ENCARGADO VARCHAR(100) NOT NULL DEFAULT '', CI_APO_DOS VARCHAR(15) NOT NULL DEFAULT '', TXT_DETALLE MEDIUMTEXT NOT NULL, "
        "CARDINAL VARCHAR(20) NOT NULL DEFAULT '', sostenedor VARCHAR(200) NOT NULL DEFAULT '', "
        "folio VARCHAR(40) NOT NULL DEFAULT '5000', cuota_incorporacion VARCHAR(80) NOT NULL DEFAULT '', "
        "matricula TEXT NOT NULL, linea_1 TEXT NOT NULL, linea_2 TEXT NOT NULL, nombre_apoderado VARCHAR(200) NOT NULL DEFAULT '', "
        "direccion VARCHAR(200) NOT NULL DEFAULT '', comuna VARCHAR(100) NOT NULL DEFAULT '', celular VARCHAR(30) NOT NULL DEFAULT '', "
        "alumnos TEXT NOT NULL, ens2 TEXT NOT NULL, Fecha_cont VARCHAR(40) NOT NULL DEFAULT '', "
        "alumno1 VARCHAR(200) NOT NULL DEFAULT '', alumno2 VARCHAR(200) NOT NULL DEFAULT '', alumno3 VARCHAR(200) NOT NULL DEFAULT '', "
        "alumno4 VARCHAR(200) NOT NULL DEFAULT '', curso1 VARCHAR(60) NOT NULL DEFAULT '', curso2 VARCHAR(60) NOT NULL DEFAULT '', "
        "curso3 VARCHAR(60) NOT NULL DEFAULT '', curso4 VARCHAR(60) NOT NULL DEFAULT '', valor_cuota TEXT NOT NULL, "
        "valor VARCHAR(100) NOT NULL DEFAULT '', fila INT NOT NULL AUTO_INCREMENT, PRIMARY KEY (fila)) ENGINE=InnoDB"));
    if (filas.empty())
        return;
    // Each entry of `filas` must hold 29 values in exactly this column order. `fila` is not among
    // them: the server numbers it. The TEXT columns declared NOT NULL have no default, so their
    // values may be empty but not NULL.
    cn.insertRows(QStringLiteral("INSERT INTO temp_contratos_masivos (CI_APO, TXT, ENCARGADO, CI_APO_DOS, TXT_DETALLE, CARDINAL, "
                                 "sostenedor, folio, cuota_incorporacion, matricula, linea_1, linea_2, nombre_apoderado, direccion, "
                                 "comuna, celular, alumnos, ens2, Fecha_cont, alumno1, alumno2, alumno3, alumno4, curso1, curso2, "
                                 "curso3, curso4, valor_cuota, valor)"),
                  filas);
}

qint64 BorraCartasAvisoCursos(const QStringList& codnumlets, const QString& agno, platform::Connection& cn)
{
    // An empty list would produce "IN ()", which the server rejects as a syntax error.
    if (codnumlets.isEmpty())
        return 0;
    // The year goes first because its placeholder comes before the list: two codes give IN (?,?)
    // and three values, the year and then the codes in order.
    platform::Params valores{agno};
    QStringList marcas;
    for (const QString& c : codnumlets) {
        valores << c;
        marcas << QStringLiteral("?");
    }
    return cn.execute(
        QStringLiteral("DELETE FROM tmp_aviso WHERE agno = ? AND codnumlet IN (%1)").arg(marcas.join(QLatin1Char(','))),
        valores);
}

// Replaces a guardian's letter in the table of first or second notices. Both steps share a
// transaction, so a failed insert does not leave him without the earlier letter.
void ReemplazaCartaAviso(bool segunda, const QString& ciApo, const QString& codnumlet, const QString& agno,
                         const std::vector<FilaCarta>& filas, platform::Connection& cn)
{
    const QString tabla = segunda ? QStringLiteral("tmp_aviso2") : QStringLiteral("tmp_aviso");
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Deletes by guardian alone, whatever the year or codnumlet of the old rows, so each table
        // keeps just his latest letter. With `filas` empty this deletion is the whole effect.
        cn.execute(QStringLiteral("DELETE FROM %1 WHERE ci_apo = ?").arg(tabla), {ciApo});
        if (!filas.empty()) {
            std::vector<platform::Params> valores;
            for (const FilaCarta& f : filas)
                valores.push_back({f.texto, ciApo, f.tipo, f.orden, codnumlet, agno});
            cn.insertRows(QStringLiteral("INSERT INTO %1 (texto, ci_apo, tipo, orden, codnumlet, agno)").arg(tabla),
                          valores);
        }
        tx.commit();
    });
}

// Changes the text of every row of that `tipo` in the chosen format table and returns how many
// matched; 0 means there was no such block, and none is created.
qint64 ActualizaBloqueAviso(bool otros, const QString& tipo, const QString& texto, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE %1 SET texto = ? WHERE tipo = ?")
                          .arg(otros ? QStringLiteral("avisotros_formato") : QStringLiteral("aviso_formato")),
                      {texto, tipo});
}

}  // namespace kalmeo::data
