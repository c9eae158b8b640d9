/*
 * Sends one parameterised statement per function on the connection it is handed, so several calls
 * can share the caller's transaction. Sectors and subjects can be written whole, or changed in a
 * single column by the narrower updates, which answer a row count. None of these writes records
 * itself: the caller adds the log row through RegistraLogSectores, on the same connection if both
 * are to commit or roll back together.
 */
#include "data/curriculo.h"

#include "common/login_state.h"

#include <QDate>

namespace kalmeo::data {

using platform::Connection;

void GuardaSector(const QString& codSec, const QString& nomSec, Connection& cn)
{
    // VALUES(nom_sec) is the name the insert tried to store, so a clash on the key rewrites the
    // name alone and leaves the sector's other columns.
    cn.execute(QStringLiteral("INSERT INTO sectores (cod_sec, nom_sec) VALUES (?, ?) "
                              "ON DUPLICATE KEY UPDATE nom_sec = VALUES(nom_sec)"),
               {codSec, nomSec});
}

void InsertaSector(const QString& codSec, const QString& nomSec, Connection& cn)
{
    // With no ON DUPLICATE KEY clause, an existing code fails here instead of silently renaming
    // that sector.
    cn.execute(QStringLiteral("INSERT INTO sectores (cod_sec, nom_sec) VALUES (?, ?)"), {codSec, nomSec});
}

qint64 RenombraSector(const QString& codSec, const QString& nomSec, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE sectores SET nom_sec = ? WHERE cod_sec = ?"), {nomSec, codSec});
}

void GuardaSubsector(const FilaSubsector& f, Connection& cn)
{
    // The update list leaves out cod_sec, cod_asi, cod_ens and num_gra, the four columns by which
    // PosicionSubsector and EliminaSubsector find a subject. The two marks are stored differently:
    // pn as 1 or 0, asi_elec as 'S' or 'N'.
    cn.execute(QStringLiteral("INSERT INTO subsectores (cod_sec, cod_asi, cod_ens, nom_asi, num_gra, ord_asi, pn, asi_elec) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE nom_asi = VALUES(nom_asi), "
                              "ord_asi = VALUES(ord_asi), pn = VALUES(pn), asi_elec = VALUES(asi_elec)"),
               {f.codSec, f.codAsi, f.codEns, f.nomAsi, f.numGra, f.ordAsi, f.pn ? 1 : 0,
                f.electiva ? QStringLiteral("S") : QStringLiteral("N")});
}

qint64 PosicionSubsector(const QString& codSec, int codAsi, const QString& codEns, int numGra, int ordAsi, Connection& cn)
{
    // All four columns are matched because the same cod_asi can stand in several levels; with one
    // dropped, the position would change in those too.
    return cn.execute(QStringLiteral("UPDATE subsectores SET ord_asi = ? WHERE cod_sec = ? AND cod_asi = ? "
                                     "AND cod_ens = ? AND num_gra = ?"),
                      {ordAsi, codSec, codAsi, codEns, numGra});
}

qint64 EliminaSubsector(const QString& codSec, int codAsi, const QString& codEns, int numGra, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM subsectores WHERE cod_sec = ? AND cod_asi = ? AND cod_ens = ? "
                                     "AND num_gra = ?"),
                      {codSec, codAsi, codEns, numGra});
}

void RegistraLogSectores(const QString& accion, const QString& codSec, const QString& codAsi, Connection& cn)
{
    const common::LoginState& s = common::loginState();
    // Texts are cut before binding, so a long user name or action cannot overflow the log row. The
    // year is taken from this machine's clock, the timestamp from the server's NOW().
    cn.execute(QStringLiteral("INSERT INTO sectores_subsectores_log (LOGIN_USUARIO, NOMBRE_USUARIO, cod_sec, cod_asi, "
                              "agno, ACCION, FECHA_MODIFICACION) VALUES (?, ?, ?, ?, ?, ?, NOW())"),
               {s.UsuarioActual.left(100), s.NombreUsuario.left(100), codSec.left(10), codAsi.left(10),
                QDate::currentDate().year(), accion.left(100)});
}

void GuardaPlanEstudio(const FilaPlanEstudio& f, Connection& cn)
{
    // agno, cod_ens and num_gra are inserted but never updated: they say which plan the row is,
    // and the other four columns are its content.
    cn.execute(QStringLiteral("INSERT INTO plan_estudio (agno, cod_ens, num_gra, decres_plan, agno_decres, plan_est, "
                              "agno_plan) VALUES (?, ?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
                              "decres_plan = VALUES(decres_plan), agno_decres = VALUES(agno_decres), "
                              "plan_est = VALUES(plan_est), agno_plan = VALUES(agno_plan)"),
               {f.agno, f.codEns, f.numGra, f.decresPlan, f.agnoDecres, f.planEst, f.agnoPlan});
}

}  // namespace kalmeo::data
