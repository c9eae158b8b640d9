/*
 * Writes enrolment flags, scholarships, kindergarten agreements and their logs, one statement per
 * call. Scholarships and agreements are upserts, so saving again overwrites the year's row. The
 * data writers do not log by themselves: a caller that wants a trace calls the Registra function
 * too, in the same transaction if both are to stand or fall together. The log functions take the
 * user from the shared login state, which has to be filled in before.
 */
#include "data/tipos_pago.h"

#include "common/login_state.h"
#include "data/columnas.h"

namespace kalmeo::data {

qint64 ActualizaFlagsMatricula(const QString& ciAlu, const QDate& fecMat, int anno, const FlagsMatricula& f,
                               platform::Connection& cn)
{
    // `ind_pac` is reset on each save, whatever it held. The two scholarship flags are bound as
    // text and the rest as numbers.
    return cn.execute(QStringLiteral("UPDATE matriculas SET ind_beca = ?, ind_mbeca = ?, ind_cup = ?, ind_cont = ?, "
                                     "ind_cheq = ?, ind_cont_cheq = ?, ind_cont_tran = ?, ind_pac = 0 "
                                     "WHERE ci_alu = ? AND fec_mat = ? AND anno_mat = ? LIMIT 1"),
                      {QString::number(f.indBeca), QString::number(f.indMbeca), f.indCup, f.indCont, f.indCheq,
                       f.indContCheq, f.indContTran, ciAlu, fecMat, anno});
}

void GuardaBeca(const QString& runAlu, int agno, const QString& tipoBeca, const QString& montoExcencion,
                platform::Connection& cn)
{
    // On an existing row just the type and the amount change; the amount is bound as the text
    // received.
    cn.execute(QStringLiteral("INSERT INTO becas (run_alu, agno, tipo_beca, monto_excencion) VALUES (?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE tipo_beca = VALUES(tipo_beca), "
                              "monto_excencion = VALUES(monto_excencion)"),
               {runAlu, agno, tipoBeca, montoExcencion});
}

qint64 EliminaBecas(const QString& runAlu, int agno, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM becas WHERE run_alu = ? AND agno = ?"), {runAlu, agno});
}

void RegistraLogTiposPago(const QString& runAlu, const QDate& fecMat, int anno, const FlagsMatricula& f,
                          platform::Connection& cn)
{
    const common::LoginState& s = common::loginState();
    // The year is bound twice, for `agno` and for `ANNO_MAT`, with the enrolment date between
    // them. Five flags are logged; `indContCheq` and `indContTran` have no column in this
    // statement.
    cn.execute(QStringLiteral("INSERT INTO fnza_log_edicion_tpagos (fecha_hora, login_usuario, nombre_usuario, run_alu, "
                              "agno, FEC_MAT, ANNO_MAT, IND_BECA, IND_MBECA, IND_CUP, IND_CONT, IND_CHEQ) "
                              "VALUES (NOW(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {cortaAColumna(s.UsuarioActual, 50), cortaAColumna(s.NombreUsuario, 100), cortaAColumna(runAlu, 15), anno,
                fecMat, anno, f.indBeca, f.indMbeca, f.indCup, f.indCont, f.indCheq});
}

qint64 GuardaConvenioJardin(const QString& runAlu, int agno, const QString& runApo, const QString& jardin,
                            const QDate& fecha, const QString& usuario, platform::Connection& cn)
{
    // `fecha_asignacion` is the caller's date, while `fecha` is the server's time of the last
    // save, renewed on an update as well. The user comes as a parameter here, not from the login
    // state.
    return cn.execute(QStringLiteral("INSERT INTO fnza_convenio_jardin (run_alu, agno, run_apo, jardin, "
                                     "fecha_asignacion, fecha, usuario) VALUES (?, ?, ?, ?, ?, NOW(), ?) "
                                     "ON DUPLICATE KEY UPDATE run_apo = VALUES(run_apo), jardin = VALUES(jardin), "
                                     "fecha_asignacion = VALUES(fecha_asignacion), fecha = VALUES(fecha), "
                                     "usuario = VALUES(usuario)"),
                      // The kindergarten's name is typed: as it is, never cut.
                      {cortaAColumna(runAlu, 15), agno, cortaAColumna(runApo, 15), jardin, fecha,
                       cortaAColumna(usuario, 100)});
}

// 0 tells that the student had no agreement that year.
qint64 EliminaConvenioJardin(const QString& runAlu, int agno, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_convenio_jardin WHERE run_alu = ? AND agno = ?"), {runAlu, agno});
}

void RegistraLogConvenio(const QString& runAlu, const QString& accion, int agno, const QString& jardin,
                         platform::Connection& cn)
{
    const common::LoginState& s = common::loginState();
    // The name is limited to 100 characters here but kept whole in the agreement, so the two texts
    // can differ for a long name. It is bound before the student, not in parameter order.
    cn.execute(QStringLiteral("INSERT INTO fnza_log_convenio_jardin (fecha_hora, login_usuario, nombre_usuario, "
                              "NOMBRE_JARDIN, run_alu, agno, accion) VALUES (NOW(), ?, ?, ?, ?, ?, ?)"),
               {cortaAColumna(s.UsuarioActual, 50), cortaAColumna(s.NombreUsuario, 100), cortaAColumna(jardin, 100),
                cortaAColumna(runAlu, 15), agno, cortaAColumna(accion, 255)});
}

}  // namespace kalmeo::data
