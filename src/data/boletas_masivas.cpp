/*
 * Runs the SQL behind the mass receipts, with values bound to the statements and text cut to its
 * column width in most of the inserts. The work table lives on the connection that made it, so
 * CreaTrabajoPagosBanco has to run before InsertaTrabajoPagosBanco on that same connection. No
 * function opens a transaction, so grouping several writes is up to the caller. For a guardian's
 * RUT change, TablasRutApoderado gives the table names and CambiaRutApoderado takes one of them
 * per call.
 */
#include "data/boletas_masivas.h"

#include "data/columnas.h"

#include <stdexcept>

namespace kalmeo::data {

using platform::Connection;

void CreaTrabajoPagosBanco(Connection& cn)
{
    // A temporary table lasts as long as its connection, so a second download would fail on the
    // CREATE without this drop. The TEMPORARY keyword keeps the drop from reaching a permanent
    // table of the same name.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS fnza_pagos_banco_temp"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE fnza_pagos_banco_temp ("
                              "rut_cli VARCHAR(10) NOT NULL DEFAULT '', cab_bol BIGINT NOT NULL DEFAULT 0, "
                              "num_cup VARCHAR(100) NOT NULL DEFAULT '', fech_rec DATE NOT NULL, fech_ven DATE NOT NULL, "
                              "monto VARCHAR(100) NOT NULL DEFAULT '', monto_tot VARCHAR(100) NOT NULL DEFAULT '', "
                              "convenio VARCHAR(100) NOT NULL DEFAULT '', colegio VARCHAR(100) NOT NULL DEFAULT '', "
                              "PRIMARY KEY (rut_cli, cab_bol, num_cup, fech_ven, convenio)) "
                              "ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci"));
}

void InsertaTrabajoPagosBanco(const FilaPagosBanco& f, Connection& cn)
{
    // The key columns are absent from the update list because they already match. Amounts go in as
    // text, as the work table's columns are VARCHAR.
    cn.execute(QStringLiteral("INSERT INTO fnza_pagos_banco_temp (rut_cli, cab_bol, num_cup, fech_rec, fech_ven, monto, "
                              "monto_tot, convenio, colegio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE fech_rec = VALUES(fech_rec), monto = VALUES(monto), "
                              "monto_tot = VALUES(monto_tot), colegio = VALUES(colegio)"),
               {cortaAColumna(f.rutCli, 10), f.cabBol, cortaAColumna(f.numCup, 100), f.fechRec, f.fechVen,
                f.monto.texto(), f.montoTot.texto(), cortaAColumna(f.convenio, 100), cortaAColumna(f.colegio, 100)});
}

void InsertaBoletasNoImpresas(const QString& login, const QString& nombre, qint64 folioInicial, qint64 folioFinal,
                              Connection& cn)
{
    // One row holds the whole range: folios 100 to 149 give a single row with 100 and 149.
    cn.execute(QStringLiteral("INSERT INTO fnza_log_boletas_no_impresas (USUARIO_LOGIN, USUARIO_NOMBRE, FOLIO_INICIAL, "
                              "FOLIO_FINAL, FECHA) VALUES (?, ?, ?, ?, NOW())"),
               {cortaAColumna(login, 100), cortaAColumna(nombre, 100), folioInicial, folioFinal});
}

qint64 CorrigeCabeceraPagos(const QString& de, const QString& a, qint64 convenio, Connection& cn)
{
    // Zero drops the agreement filter, so it cannot be used to pick out only the rows whose
    // agreement is 0.
    if (convenio == 0)
        return cn.execute(QStringLiteral("UPDATE pagos_bci SET cab_bol = ? WHERE cab_bol = ?"), {a, de});
    return cn.execute(QStringLiteral("UPDATE pagos_bci SET cab_bol = ? WHERE cab_bol = ? AND convenio = ?"),
                      {a, de, convenio});
}

void InsertaMandatoPAT(const MandatoPAT& m, const QString& usuario, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_pat (rut_apo, rut_pat, monto, fec_inicio, fec_termino, nro_tarjeta, agno, "
                              "fecha_ingreso, usuario_ingreso) VALUES (?, ?, ?, ?, ?, ?, ?, CURDATE(), ?)"),
               {m.rutApo, m.rutPat, m.monto.valor(), m.inicio, m.termino, m.tarjeta, m.agno,
                cortaAColumna(usuario, 100)});
}

qint64 ActualizaMandatoPAT(const QString& rutApo, int agno, const MandatoPAT& m, Connection& cn)
{
    // The new values come first and the old key last. Moving a mandate from 2023 to 2024 takes
    // agno = 2023 and m.agno = 2024. The entry date and user keep what the insert wrote.
    return cn.execute(QStringLiteral("UPDATE fnza_pat SET rut_apo = ?, rut_pat = ?, monto = ?, fec_inicio = ?, "
                                     "fec_termino = ?, nro_tarjeta = ?, agno = ? WHERE agno = ? AND rut_apo = ?"),
                      {m.rutApo, m.rutPat, m.monto.valor(), m.inicio, m.termino, m.tarjeta, m.agno, agno, rutApo});
}

qint64 EliminaMandatoPAT(const QString& rutApo, int agno, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_pat WHERE agno = ? AND rut_apo = ?"), {agno, rutApo});
}

const QStringList& TablasRutApoderado()
{
    static const QStringList tablas{
        QStringLiteral("apoderados"),   QStringLiteral("apo_x_alu"),         QStringLiteral("cup_x_apo"),
        QStringLiteral("bol_apo_x_alu"), QStringLiteral("anualidad_x_apo"),  QStringLiteral("aux_let_emi"),
        QStringLiteral("aux_men_apo_x_alu"), QStringLiteral("cheques_x_apo"), QStringLiteral("devoluciones"),
        QStringLiteral("pagos"),        QStringLiteral("cuotas_x_alu")};
    return tablas;
}

qint64 CambiaRutApoderado(const QString& tabla, const QString& actual, const QString& nuevo, Connection& cn)
{
    // A table name cannot be a bound value and is spliced into the SQL, so it must match the list
    // exactly, case included, before the statement is built.
    if (!TablasRutApoderado().contains(tabla))
        throw std::invalid_argument("CambiaRutApoderado: a table not on the list");
    return cn.execute(QStringLiteral("UPDATE %1 SET rut_apo = ? WHERE rut_apo = ?").arg(tabla), {nuevo, actual});
}

}  // namespace kalmeo::data
