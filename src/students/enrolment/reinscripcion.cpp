/*
 * Checks whether a student may be enrolled for the year after the one in the request (Y + 1), then
 * creates, rewrites or removes that enrolment together with its fee plan. The checks hand back a
 * message when they refuse and nothing when they pass, so a caller runs them before saving. Both
 * saves take the state the window read earlier, and inicioReinscripcion reads it again under a
 * lock, refuses if it changed and carries out a removal by itself. Otherwise the save picks the
 * level, writes the enrolment, rebuilds the plan and commits last, so a refusal on the way returns
 * before the commit. The guardian's link of Y + 1 must exist by then; AseguraVinculoProximo copies
 * it from Y. The campus save adds fee values, discounts, month totals and coupons to the same
 * sequence.
 */
#include "students/enrolment/reinscripcion.h"

#include "common/ajustes_protegidos.h"
#include "common/cursos.h"
#include "common/login_state.h"
#include "data/alumnos_vigentes.h"
#include "data/bitacoras.h"
#include "data/matriculas.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"
#include "students/enrolment/matricula.h"
#include "students/enrolment/matricula_masiva.h"
#include "common/conexion.h"
#include "data/apoderados.h"
#include "data/mensualidades_descuentos.h"
#include "data/reinscripcion_campus.h"
#include "finance/ledger/mensualidades.h"
#include "common/lookups.h"
#include "finance/ledger/deudores.h"

#include <map>
#include <set>
#include <vector>

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using FinReinscripcion = ResultadoReinscripcion::Fin;

namespace {

// With an empty text the result carries the outcome alone, without a message to show.
ResultadoReinscripcion finReinscripcion(FinReinscripcion fin, const QString& texto, Icon icono = Icon::Information,
                                        const QString& titulo = {})
{
    ResultadoReinscripcion r;
    r.fin = fin;
    if (!texto.isEmpty())
        r.mensajes.push_back(MessageRequest{texto, titulo, icono});
    return r;
}

// Notices go to the end of the list. The saves later insert their main message at the front, so
// the outcome is read before the ledger's notices.
void agregaAvisos(ResultadoReinscripcion& r, const finance::Avisos& avisos)
{
    r.mensajes.insert(r.mensajes.end(), avisos.mensajes.begin(), avisos.mensajes.end());
}

// The guardian of Y + 1 has protested cheques, or the student has.
bool conProtestosReinscripcion(const QString& ciAlu, int agnoProximo, Connection& cn)
{
    // The guardian's cheque table keeps the number and its check digit in two columns while the
    // link holds them joined by a hyphen, hence the CONCAT. The second half looks for the student
    // by his own RUN, so a row from either half is enough.
    return !cn.query(QStringLiteral("SELECT 1 FROM apo_x_alu a JOIN fnza_protestados p ON CONCAT(p.rut, '-', p.digito) = a.rut_apo "
                                    "WHERE a.ci_alu = ? AND a.agno = ? UNION ALL "
                                    "SELECT 1 FROM fnza_protestados_alumno WHERE rut = ? LIMIT 1"),
                     {ciAlu, agnoProximo, ciAlu})
                .isEmpty();
}

// Turns the window's option numbers into flags: beca 1 sets beca and 2 sets mbeca, pago 1, 2 and 3
// set cup, cont and cheq. A 0 in either leaves its group unset. The cheque and transfer marks are
// copied whatever the payment form is.
data::TiposPagoMatricula tiposPagoDe(const SolicitudReinscripcion& s)
{
    data::TiposPagoMatricula t;
    t.beca = s.beca == 1;
    t.mbeca = s.beca == 2;
    t.cup = s.pago == 1;
    t.cont = s.pago == 2;
    t.cheq = s.pago == 3;
    t.contCheq = s.contadoCheque;
    t.contTran = s.contadoTransferencia;
    return t;
}

}  // namespace

std::optional<BloqueoReinscripcion> RevisaBloqueosReinscripcion(const SolicitudReinscripcion& s, const QString& rutApo,
                                                                Connection& cn, TramoBloqueos tramo)
{
    auto bloqueo = [](int paso, const QString& texto, Icon icono = Icon::Information) {
        return std::optional<BloqueoReinscripcion>(BloqueoReinscripcion{paso, MessageRequest{texto, {}, icono}});
    };
    auto hay = [&](const char* sql, const platform::Params& valores) {
        return !cn.query(QString::fromLatin1(sql), valores).isEmpty();
    };
    auto en = [&](TramoBloqueos t) { return tramo == TramoBloqueos::Todos || tramo == t; };
    if (en(TramoBloqueos::Alumno)) {
        // Cash needs at least one of its two marks, but just when the enrolment is being
        // confirmed: pago 2 with neither mark stops here, pago 2 with the transfer marked goes on.
        if (s.matricular && s.pago == 2 && !s.contadoCheque && !s.contadoTransferencia)
            return bloqueo(1, QStringLiteral("Si selecciona la forma de pago Contado, debe marcar cheques o transferencia"));
        // Applies whether or not the enrolment is confirmed. Teaching type 310 in grade 4 passes
        // when `repite` is set, because the student then stays in that level instead of needing a
        // next one.
        if (s.codEns == QLatin1String("310") && s.numGra == 4 && !s.repite)
            return bloqueo(2, QStringLiteral("Alumno de 4° Medio NO puede ser matriculado si no es repitente."), Icon::None);
    }
    if (en(TramoBloqueos::Alumno) && s.matricular) {
        const auto cond = cn.query(QStringLiteral("SELECT condicional FROM fnza_bloqueados_condicionales WHERE rut = ? LIMIT 1"),
                                   {s.ciAlu});
        // The row's presence blocks; its text picks the reason. Two characters or more, such as
        // "SI", read as conditional, while an empty or one-character value reads as a cancelled
        // enrolment.
        if (!cond.isEmpty())
            return bloqueo(4, cond.field(0).toString().size() > 1
                                  ? QStringLiteral("El alumno no puede ser matriculado porque se encuentra CONDICIONAL")
                                  : QStringLiteral("El alumno no puede ser matriculado porque tiene CANCELACIÓN de matricula"));
        if (hay("SELECT 1 FROM fnza_repitentes WHERE ci_alu = ? LIMIT 1", {s.ciAlu}))
            return bloqueo(5, QStringLiteral("El alumno no puede ser matriculado porque se encuentra con posible repitencia."));
        // This list is kept by year and is asked for the year being enrolled: a request with agno
        // 2024 looks for rows of 2025. The two lists before it are searched without a year.
        if (hay("SELECT 1 FROM fnza_sae WHERE ci_alu = ? AND agno = ? LIMIT 1", {s.ciAlu, s.agno + 1}))
            return bloqueo(6, QStringLiteral("Alumno bloqueado por SAE, no puede ser matriculado."));
    }
    if (en(TramoBloqueos::ChequesApoderado)) {
        if (hay("SELECT 1 FROM fnza_enmendados WHERE rut = ? LIMIT 1", {rutApo}))
            return bloqueo(11, QStringLiteral("No es posible realizar la matricula, Apoderado con cheques enmendados"));
        if (hay("SELECT 1 FROM fnza_cheques_rescatados WHERE rut_apo = ? LIMIT 1", {rutApo}))
            return bloqueo(12, QStringLiteral("No es posible realizar la matricula, Apoderado con cheques rescatados"));
    }
    if (!en(TramoBloqueos::ListaColegio))
        return std::nullopt;
    // The guardian blocked on this campus while linked to a student: the old student-by-student
    // search always stops at the first such student.
    if (hay("SELECT 1 FROM fnza_lista_negra_apoderados n JOIN apo_x_alu a ON a.rut_apo = n.ci_apo "
            "WHERE n.ci_apo = ? AND n.bloqueado = 1 LIMIT 1",
            {rutApo}))
        return bloqueo(15, QStringLiteral("Apoderado o Alumnos con cheques protestados"));
    return std::nullopt;
}

// Nothing returned means the code was accepted. A machine without a configured code refuses
// whatever was typed, before the comparison, so a missing setting cannot act as a code that
// matches.
std::optional<MessageRequest> RevisaCodigoRepitencia(const QString& tecleado)
{
    const QString guardado = common::ajustesAccesos().CodRepitencia;
    if (guardado.isEmpty())
        return MessageRequest{QStringLiteral("Este equipo no tiene configurado el código de autorización de repitencia "
                                             "([Accesos] CodRepitencia).\n\nInformación no guardada."),
                              QStringLiteral("No Autorizado."), Icon::Warning};
    if (!common::codigoAccesoCoincide(tecleado, guardado))
        return MessageRequest{QStringLiteral("Código de autorización incorrecto.\n\nInformación no guardada."),
                              QStringLiteral("No Autorizado."), Icon::Warning};
    return std::nullopt;
}

// Makes sure the student has a guardian in Y + 1 before the save, which refuses without one. A
// link already there is left as it is, even if it names a different guardian from the one of Y.
// The result tells the caller which of the three cases it was, and just the copy reaches the
// commit.
VinculoProximo AseguraVinculoProximo(const QString& ciAlu, int agno, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Read with FOR UPDATE so that a link found here cannot be changed by another workstation
        // until this transaction ends.
        if (!cn.query(QStringLiteral("SELECT 1 FROM apo_x_alu WHERE ci_alu = ? AND agno = ? LIMIT 1 FOR UPDATE"),
                      {ciAlu, agno + 1})
                 .isEmpty())
            return VinculoProximo::Existente;
        const auto actual = data::VinculosDelAnno(ciAlu, agno, cn);
        if (actual.empty())
            return VinculoProximo::SinVinculo;
        // With several guardians in Y, the first one VinculosDelAnno lists is the one carried
        // over, with his relationship to the student.
        data::EscritorReinscripcion(cn).vinculaApoderado(ciAlu, actual.front().rutApo, actual.front().parentApo, agno + 1);
        tx.commit();
        return VinculoProximo::Copiado;
    });
}

// Reads the number of active enrolments of the year, the latest of their dates and whether an
// active course placement exists. Aggregates without GROUP BY give one row even for a student with
// nothing, so row 0 can be read without a test; the date is then null. Two active enrolments of 3
// and 10 January give cuenta 2 and fecMat 10 January. The saves compare this whole structure, so a
// field added to it also takes part in detecting changes.
EstadoReinscripcion LeeEstadoReinscripcion(const QString& ciAlu, int agnoProximo, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT COUNT(*), MAX(fec_mat), (SELECT COUNT(*) FROM alu_x_cur WHERE ci_alu = ? "
                                            "AND agno = ? AND activo_alu = 'SI') FROM matriculas WHERE ci_alu = ? "
                                            "AND anno_mat = ? AND activo_alu = 'SI'"),
                             {ciAlu, agnoProximo, ciAlu, agnoProximo});
    EstadoReinscripcion e;
    e.cuenta = rs.at(0, 0).toLongLong();
    e.fecMat = rs.at(0, 1).toDate();
    e.conCurso = rs.at(0, 2).toLongLong() > 0;
    return e;
}

namespace {

// The start both saves share, inside their transaction and under the applicant's lock: the state
// re-read and compared with the one the window decided from, the link of Y + 1, nothing to do, a
// course assigned, and the removal (committed here). A result ends the save.
std::optional<ResultadoReinscripcion> inicioReinscripcion(const SolicitudReinscripcion& s, const EstadoReinscripcion& visto,
                                                          EstadoReinscripcion& estado, platform::Transaction& tx,
                                                          Connection& cn)
{
    // The steps below run in a fixed order: identity, unchanged state, guardian, nothing to do,
    // course assigned, final situation, removal. Nothing is written before the removal, so the
    // refusals ahead of it have nothing to undo.
    const int proximo = s.agno + 1;
    // A RUN another desk corrected since the panel read it names nobody any more: told as such,
    // not as a student without a guardian.
    if (!data::BloqueaPostulante(s.ciAlu, cn) && !data::RunsSinAlumno({s.ciAlu}, cn).isEmpty())
        return finReinscripcion(FinReinscripcion::CambiadoPorOtro,
                                QStringLiteral("El RUN %1 ya no está en la base de datos: otro puesto lo corrigió "
                                               "mientras usted revisaba al alumno. No se grabó nada; búsquelo de nuevo.")
                                    .arg(s.ciAlu));
    // Read after the applicant's lock is taken. Read before it, another desk could still change
    // the enrolment between this comparison and the writes. The caller gets the fresh state back
    // through `estado` and uses its date to find the row to rewrite.
    estado = LeeEstadoReinscripcion(s.ciAlu, proximo, cn);
    // `visto` is what the user had on screen. Going on with a different state would rewrite or
    // delete an enrolment he has not seen.
    if (!(estado == visto))
        return finReinscripcion(FinReinscripcion::CambiadoPorOtro,
                                QStringLiteral("La matrícula de %1 para %2 cambió en otro equipo mientras usted la "
                                               "revisaba. Seleccione nuevamente al alumno.")
                                    .arg(s.ciAlu)
                                    .arg(proximo));
    if (cn.query(QStringLiteral("SELECT 1 FROM apo_x_alu WHERE ci_alu = ? AND agno = ? LIMIT 1"), {s.ciAlu, proximo})
            .isEmpty())
        return finReinscripcion(FinReinscripcion::SinApoderado,
                                QStringLiteral("El alumno no tiene apoderado en %1 ni en %2: asígnele uno antes de "
                                               "matricularlo.")
                                    .arg(s.agno)
                                    .arg(proximo));
    // With `cargos` off the request is to leave the student without an enrolment in Y + 1. Having
    // none already, there is nothing to remove and no message is given.
    if (estado.cuenta == 0 && !s.cargos)
        return ResultadoReinscripcion{FinReinscripcion::SinCambios, {}};
    // Stops a rewrite as well as a removal, since the course placement hangs on the enrolment and
    // would be left behind with the old level or with no enrolment.
    if (estado.cuenta > 0 && estado.conCurso)
        return finReinscripcion(FinReinscripcion::ConCurso, QStringLiteral("El alumno tiene curso asignado, no se pueden realizar "
                                                              "movimientos mientras este sea el caso"),
                                Icon::None);
    // The level of Y + 1 rests on the situation of Y the window's check read: a promotion saved
    // since that changed it refuses the enrolment (the promotion's save names the enrolments it
    // contradicts in turn).
    if (s.cargos && s.repitenteVisto) {
        // FOR UPDATE holds the enrolment rows read here, so the final situation cannot change
        // between this check and the commit. A request without `repitenteVisto` skips the
        // comparison.
        const bool repite =
            cn.scalar(QStringLiteral("SELECT COUNT(*) FROM matriculas WHERE anno_mat = ? AND cod_sit = 'R' AND ci_alu = ? "
                                     "FOR UPDATE"),
                      {s.agno, s.ciAlu})
                .toLongLong() > 0;
        if (repite != *s.repitenteVisto)
            return finReinscripcion(
                FinReinscripcion::CambiadoPorOtro,
                QStringLiteral("La situación final de %1 en %2 cambió en otro equipo mientras usted preparaba su "
                               "matrícula: ahora %3 registrado como REPITENTE. No se guardó nada; revise \"Repitente\" y "
                               "guarde de nuevo.")
                    .arg(s.ciAlu)
                    .arg(s.agno)
                    .arg(repite ? QStringLiteral("está") : QStringLiteral("no está")),
                Icon::Warning);
    }
    // What goes on past this line is the removal: an enrolment exists and `cargos` is off. With
    // `cargos` on, the empty result tells the save to create or rewrite.
    if (estado.cuenta == 0 || s.cargos)
        return std::nullopt;
    ResultadoReinscripcion r;
    // The places are collected and locked while the enrolment still exists, and handed back
    // further down once the delete has really removed something.
    const std::vector<data::PlazaTomada> plazas = data::BloqueaPlazasTomadas(s.ciAlu, proximo, estado.fecMat, cn);
    // No row deleted means the places and the fees must stay as they are, so this returns before
    // touching either and before the commit.
    if (data::BorraMatriculaProxima(s.ciAlu, proximo, estado.fecMat, cn) == 0)
        return finReinscripcion(FinReinscripcion::EliminacionVacia,
                                QStringLiteral("No se encontró la matrícula del alumno para %1: no se eliminó "
                                               "nada ni se quitaron sus cuotas.")
                                    .arg(proximo));
    // An enrolment the enrolment window made gives back the place it took.
    data::DevuelvePlazas(plazas, proximo, cn);
    // The fees are recalculated after the delete and inside the same transaction, so the enrolment
    // and its instalments go together or not at all.
    agregaAvisos(r, finance::RecalculaCuota_Alu_Retiro(s.ciAlu, estado.fecMat, cn, proximo));
    data::RegistraLogMatriculaProxima(s.ciAlu, estado.fecMat, proximo, QStringLiteral("Matricula Eliminada"), cn);
    data::BitacoraAlumno(s.ciAlu, QStringLiteral("El alumno fue DESMATRICULADO para el período %1").arg(proximo), cn);
    // Committed here because the saves return this result at once and do not reach their own
    // commit. The log lines above are therefore part of the removal.
    tx.commit();
    r.fin = FinReinscripcion::Eliminado;
    // Put at the front, ahead of the notices the fee recalculation may already have added.
    r.mensajes.insert(r.mensajes.begin(),
                      MessageRequest{QStringLiteral("Matricula del alumno eliminada"), QStringLiteral("Kalmeo"), Icon::Information});
    return r;
}

ResultadoReinscripcion nivelInvalido(const QString& ciAlu)
{
    return finReinscripcion(FinReinscripcion::NivelInvalido,
                            QStringLiteral("Tipo de enseñanza no valido o incorrecto para el alumno ") + ciAlu, Icon::Critical);
}

ResultadoReinscripcion conProtestos()
{
    return finReinscripcion(FinReinscripcion::Protestos, QStringLiteral("El alumno tiene cheques protestados."), Icon::Critical,
                            QStringLiteral("Alumno no puede ser matriculado"));
}

// The enrolment of Y + 1 created or rewritten in the level, its edit log and the student's audit
// line; `fila` comes back with the date written. A result ends the save.
std::optional<ResultadoReinscripcion> escribeMatriculaProxima(const SolicitudReinscripcion& s, const EstadoReinscripcion& estado,
                                                              const NivelSiguiente& nivel, data::FilaMatriculaProxima& fila,
                                                              ResultadoReinscripcion& r, Connection& cn)
{
    // Creates the row when the locked state counted no enrolment and updates it otherwise. The
    // caller must go on with `fila.fecMat`, since the later payment writes look for the enrolment
    // by that date.
    const int proximo = s.agno + 1;
    fila.ciAlu = s.ciAlu;
    fila.anno = proximo;
    // Today's date as the database server has it, so a workstation with a wrong clock does not put
    // its own date in the record.
    fila.fecMatR = cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate();
    fila.codEns = nivel.codEns;
    fila.numGra = nivel.numGra;
    // Passing through a number brings the shift code to one form: " 01 " becomes "1". Text that is
    // not a number becomes "0".
    fila.codJor = QString::number(s.codJor.trimmed().toInt());
    fila.confirmado = s.matricular;
    fila.usuario = common::loginState().NombreUsuario;
    fila.fecMat = s.fechaPanel;
    const QString confirmada = s.matricular ? QStringLiteral("SI") : QStringLiteral("NO");
    if (estado.cuenta == 0) {
        const qint64 n = data::InsertaMatriculaProxima(fila, cn);
        data::RegistraLogMatriculaProxima(
            s.ciAlu, fila.fecMat, proximo, QStringLiteral("Matricula Creada - Accion:%1 - Confirmada:%2").arg(n).arg(confirmada),
            cn);
    } else {
        // The row is found by the date it has now, `estado.fecMat`, while `fila.fecMat` carries
        // the date from the panel. Searching by the panel's date would miss the row whenever the
        // user changed it.
        const qint64 n = data::ActualizaMatriculaProxima(fila, estado.fecMat, cn);
        // No row updated ends the save before the plan and the payment forms are touched.
        if (n == 0)
            return finReinscripcion(FinReinscripcion::CambiadoPorOtro, QStringLiteral("No se pudo actualizar la matricula en la B.D."),
                                    Icon::Critical);
        agregaAvisos(r, finance::RecalculaCuota_Alu_Retiro(s.ciAlu, QDate(proximo, 2, 2), cn, 0));
        // Logged under the date the enrolment had before the update, whereas a new enrolment is
        // logged under the date just written.
        data::RegistraLogMatriculaProxima(
            s.ciAlu, estado.fecMat, proximo,
            QStringLiteral("Matricula Actualizada - Accion:%1 - Confirmada:%2").arg(n).arg(confirmada), cn);
    }
    data::BitacoraAlumno(s.ciAlu,
                         QStringLiteral("El alumno fue matriculado en %1º %2, para el período %3")
                             .arg(nivel.numGra)
                             .arg(common::AbreviaturaEnsenanza(nivel.codEns, true))
                             .arg(proximo),
                         cn);
    return std::nullopt;
}

// The fee plan of Y + 1 rebuilt; a plan that cannot be built fails the save.
std::optional<ResultadoReinscripcion> planProximo(const SolicitudReinscripcion& s, ResultadoReinscripcion& r, Connection& cn)
{
    // Both saves call this after writing the enrolment and its payment forms. An empty result
    // means the plan stands and its notices are already in `r`.
    const int proximo = s.agno + 1;
    const finance::Resultado<bool> plan = finance::RecalculaCuota_Alu(s.ciAlu, proximo, cn);
    if (!plan.valor) {
        ResultadoReinscripcion fallo = finReinscripcion(
            FinReinscripcion::PlanFallido,
            QStringLiteral("No se pudo calcular el plan de cuotas de %1; la matrícula no fue guardada.").arg(proximo),
            Icon::Critical);
        // The failure result replaces `r`, so the plan's notices are added to it here; otherwise
        // the user would not see why the plan could not be built.
        agregaAvisos(fallo, plan.avisos);
        return fallo;
    }
    agregaAvisos(r, plan.avisos);
    return std::nullopt;
}

}  // namespace

// The general save. It follows the shared start with the level, the protested cheques, the
// enrolment, the payment types, the plan and the accounting copy, and commits at the end. The
// campus save follows the same line with its own rules, so a change in the shared helpers affects
// both.
ResultadoReinscripcion GuardaReinscripcion(const SolicitudReinscripcion& s, const EstadoReinscripcion& visto,
                                           Connection& cn)
{
    // A negative option counts as not chosen. 0 is accepted and leaves the payment or scholarship
    // flags unset.
    if (s.pago < 0 || s.beca < 0)
        return finReinscripcion(FinReinscripcion::FaltanDatos, QStringLiteral("Faltan datos que completar"), Icon::Warning,
                                QStringLiteral("VALIDACION"));
    const int proximo = s.agno + 1;
    // The body may run again from the top, so the state, the row and the messages are declared
    // inside it. Declared outside, a second run would keep the notices of the first.
    return platform::retryTransaction(cn, [&]() -> ResultadoReinscripcion {
        platform::Transaction tx(cn);
        EstadoReinscripcion estado;
        if (auto fin = inicioReinscripcion(s, visto, estado, tx, cn))
            return *fin;
        // A repeating student keeps the level of the request: type 110 and grade 3 stay 110 and 3.
        // Otherwise the next level is looked up, and having none refuses the save.
        const auto siguiente = s.repite ? std::optional<NivelSiguiente>(NivelSiguiente{s.codEns, s.numGra})
                                        : NivelSiguienteGeneral(s.codEns, s.numGra);
        if (!siguiente)
            return nivelInvalido(s.ciAlu);
        const NivelSiguiente nivel = *siguiente;
        // Comes after the shared start, so protested cheques do not prevent a removal. Here they
        // stop the rewriting of an existing enrolment as well as a new one.
        if (conProtestosReinscripcion(s.ciAlu, proximo, cn))
            return conProtestos();
        ResultadoReinscripcion r;
        data::FilaMatriculaProxima fila;
        if (auto fin = escribeMatriculaProxima(s, estado, nivel, fila, r, cn))
            return *fin;
        const data::TiposPagoMatricula tipos = tiposPagoDe(s);
        // Needs the row written just before, which it finds by its new date. The log line is added
        // when the call reports rows changed.
        if (data::FijaTiposPagoMatricula(s.ciAlu, proximo, fila.fecMat, tipos, cn) > 0)
            data::RegistraLogTiposPagoProxima(s.ciAlu, fila.fecMat, proximo, tipos, cn);
        if (auto fin = planProximo(s, r, cn))
            return *fin;
        // Judged by the year being enrolled: a request with agno 2022 copies, one with 2021 does
        // not.
        if (proximo >= 2023)
            data::CopiaContabilidad(s.ciAlu, proximo, cn);
        tx.commit();
        r.fin = FinReinscripcion::Guardado;
        r.mensajes.insert(r.mensajes.begin(), MessageRequest{QStringLiteral("Informacion del alumno guardada"),
                                                             QStringLiteral("LISTO"), Icon::Information});
        return r;
    });
}

// The column is read as text and converted, so an empty or non-numeric value counts as 0, no
// permission, instead of failing. " 1 " gives 1.
qint64 PermisoMatricularConDeuda(Connection& cn)
{
    bool numerico = false;
    const qint64 permiso = cn.scalar(QStringLiteral("SELECT matricular_con_deuda FROM usuarios WHERE aut_nombre_usuario = ? "
                                                    "LIMIT 1"),
                                     {common::loginState().UsuarioActual})
                               .toString()
                               .trimmed()
                               .toLongLong(&numerico);
    return numerico ? permiso : 0;
}

// `campus` picks which debtor check is used. A student without debt comes back at once with the
// other fields at their defaults; for a debtor the result adds the refusal text, the user's
// permission and the machine he may use. Nothing is refused here: the caller weighs the permission
// against the refusal.
DeudaReinscripcion LeeDeudaReinscripcion(const QString& ciAlu, Connection& cn, bool campus)
{
    DeudaReinscripcion d;
    const finance::ResultadoDeudor deuda = campus ? finance::ValidaDeudor_tol(ciAlu, cn) : finance::ValidaDeudor(ciAlu, cn);
    d.deudor = deuda.deudor;
    if (!d.deudor)
        return d;
    const QString usuario = common::loginState().UsuarioActual;
    d.permiso = PermisoMatricularConDeuda(cn);
    d.equipo = cn.scalar(QStringLiteral("SELECT equipo FROM usuario_desbloqueo_matricula WHERE usuario = ? LIMIT 1"), {usuario})
                   .toString();
    const finance::DeudorTitular& t = deuda.titular;
    QString texto;
    // Debts other than protested cheques build the sentence from who owes and where. Protested
    // cheques have a fixed sentence for the holder and another for the guardian.
    if (t.motivo != QLatin1String("cheques protestados"))
        texto = QStringLiteral("Alumno No puede ser matriculado porque el ") + t.quien + QStringLiteral(" tiene deuda, en ") +
                t.lugar;
    else if (t.quien == QLatin1String("titular"))
        texto = QStringLiteral("Alumno No puede ser matriculado porque el Titular tiene cheques protestados, en ") + t.lugar;
    else
        texto = QStringLiteral("Alumno No puede ser matriculado porque el apoderado tiene cheques protestados, en ") + t.lugar;
    d.rechazo = MessageRequest{texto, {}, Icon::Critical};
    return d;
}

std::optional<MessageRequest> RevisaEquipoDeudaReins(const DeudaReinscripcion& d, const QString& equipo)
{
    if (d.equipo == QLatin1String("TODOS") || d.equipo == equipo)
        return std::nullopt;
    return MessageRequest{QStringLiteral("No puede matricular con deuda de otro equipo que no sea el suyo"), {},
                          Icon::Information};
}

// The length is measured on the converted number, the same form GuardaCelularReinscripcion writes,
// so what was checked is what reaches the column.
bool CelularValidoReins(const QString& texto)
{
    // The column holds 16 characters: a longer number is refused, never cut.
    const qsizetype largo = telefonoComoNumero(texto).size();
    return largo >= 8 && largo <= 16;
}

bool EmailValidoReins(const QString& texto)
{
    return texto.size() >= 8 && texto.size() <= 150 && texto.contains(QLatin1Char('@')) && texto.contains(QLatin1Char('.'));
}

// A guardian without a row gives two empty texts, the same as one whose contact fields are empty.
ContactoReinscripcion LeeContactoReinscripcion(const QString& rutApo, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT cel_apo, email FROM apoderados WHERE rut_apo = ?"), {rutApo});
    if (rs.isEmpty())
        return {};
    return {rs.field(0).toString(), rs.field(1).toString()};
}

void GuardaCelularReinscripcion(const QString& rutApo, const QString& tecleado, Connection& cn)
{
    data::ActualizaCelularApoderado(rutApo, telefonoComoNumero(tecleado), cn);
}

void GuardaEmailReinscripcion(const QString& rutApo, const QString& tecleado, Connection& cn)
{
    data::ActualizaCorreoApoderado(rutApo, tecleado, cn);
}

// Looks for the guardian and then the student in the lists shared between campuses, and returns
// the first block as a message. Being unable to open the shared connection is also a refusal, so
// an unreachable list does not let the enrolment through.
std::optional<MessageRequest> RevisaListasComunesReinscripcion(const QString& rutApo, const QString& ciAlu, Connection& cn,
                                                                bool campus)
{
    // Closes the shared connection on the way out of each return below, and also when a query
    // throws. Declared before the opening so that it covers that step too.
    struct CierraComunes {
        ~CierraComunes() { common::ConexionComunes.reset(); }
    } cierre;
    if (auto sinComunes = AbreConexionComunes())
        return sinComunes;
    Connection& comunes = *common::ConexionComunes;
    // The name and telephone for authorisations come from this campus's own database, not from the
    // shared one.
    const AjustesMatricula ajustes = ajustesMatricula(cn);
    const QString cola = QStringLiteral(", si desea matricular necesita autorizacion de ") + ajustes.autorizaApoderados +
                         QStringLiteral(", comunicarse al fono ") + ajustes.fonoAutoriza;
    // The column name goes into the SQL text because a name cannot be a bound value; it comes from
    // the two literals below, not from the user. The join means a block is found when its campus
    // exists in `colegios`.
    auto apoderadoBloqueado = [&](const char* columna) {
        return comunes.query(QStringLiteral("SELECT l.motivo, c.nombre FROM fnza_lista_negra_apoderados l JOIN colegios c "
                                            "ON c.colegio = l.colegio WHERE l.%1 = ? AND l.bloqueado = 1 LIMIT 1")
                                 .arg(QLatin1String(columna)),
                             {rutApo});
    };
    // The campus variant also searches the guardian as the account holder, but just when he is not
    // blocked as guardian.
    auto apo = apoderadoBloqueado("ci_apo");
    if (campus && apo.isEmpty())
        apo = apoderadoBloqueado("ci_tit");
    // This variant names the blocking campus for whatever reason is stored. The general one below
    // is more selective.
    if (campus && !apo.isEmpty())
        return MessageRequest{QStringLiteral("El apoderado no puede matricular por ") + apo.field(0).toString() +
                                  QStringLiteral(" en ") + apo.field(1).toString() + cola,
                              {}, Icon::Information};
    if (!apo.isEmpty()) {
        const QString motivo = apo.field(0).toString();
        // Only the cheque reasons name the campus that blocked.
        const bool deCheques = motivo == QLatin1String("Apoderado con cheque(s) protestado(s) sin regularizar") ||
                               motivo == QLatin1String("Apoderado con cheque(s) en cartera vencido(s) y sin regularizar");
        return MessageRequest{QStringLiteral("El apoderado no puede matricular por ") + motivo +
                                  (deCheques ? QStringLiteral(" en ") + apo.field(1).toString() : QString()) + cola,
                              {}, Icon::Information};
    }
    // Reached when the guardian is clear of blocks, so with both blocked the user reads about the
    // guardian.
    const auto alu = comunes.query(QStringLiteral("SELECT l.motivo, c.nombre FROM fnza_lista_negra_alumnos l JOIN colegios c "
                                                  "ON c.colegio = l.colegio WHERE l.ci_alu = ? AND l.bloqueado = 1 LIMIT 1"),
                                   {ciAlu});
    if (!alu.isEmpty())
        return MessageRequest{QStringLiteral("El alumno no puede ser matriculado porque el ") + alu.field(0).toString() +
                                  QStringLiteral(" en ") + alu.field(1).toString() + cola,
                              {}, Icon::Information};
    return std::nullopt;
}

// Same condition as the locked check in inicioReinscripcion. Keep the two alike: if one changed, a
// save could be refused as altered by another desk when nothing had moved.
bool RepitenteRegistradoReins(const QString& ciAlu, int agno, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM matriculas WHERE anno_mat = ? AND cod_sit = 'R' AND ci_alu = ? LIMIT 1"),
                     {agno, ciAlu})
                .isEmpty();
}

// --- The campus variant ---------------------------------------------------------------------------

std::optional<qint64> ValorMatriculaCampus(const SolicitudReinscripcion& s)
{
    // Unreadable text, an empty amount, zero and negative amounts all give no value, so a value
    // returned here is at least 1 peso.
    const common::MontoTecleado<common::Pesos> m = common::LeeMontoTecleado(s.valorMatricula);
    if (!m.monto || m.monto->valor() <= 0)
        return std::nullopt;
    return m.monto->valor();
}

// Returns the first missing or wrong choice. GuardaReinscripcionCampus calls it again before
// opening its transaction, so the rules hold even if a window skipped them.
std::optional<MessageRequest> RevisaEleccionesCampus(const SolicitudReinscripcion& s)
{
    if (s.formaPago.isEmpty())
        return MessageRequest{QStringLiteral("Debe ingresar forma de pago para la Matricula"), {}, Icon::Information};
    if (s.tpMensualidad.isEmpty())
        return MessageRequest{QStringLiteral("Debe ingresar forma de pago para las Mensualidades"), {}, Icon::Information};
    // The column keeps 30 characters: a longer type is refused, never cut.
    if (s.formaPago.size() > 30 || s.tpMensualidad.size() > 30)
        return MessageRequest{QStringLiteral("La forma de pago no puede tener más de 30 caracteres"), {}, Icon::Information};
    if (s.codEns == QLatin1String("310") && s.numGra == 4 && !s.repite)
        return MessageRequest{QStringLiteral("Alumno de 4° Medio NO puede ser matriculado si no es repitente."), {}, Icon::None};
    // The year tested is the current one of the request: with agno 2022 a blank value is refused,
    // with 2021 it passes and the save later leaves the enrolment fee's value alone.
    if (s.agno >= 2022 && s.valorMatricula.trimmed().isEmpty())
        return MessageRequest{QStringLiteral("Debe seleccionar el valor de la matricula"), {}, Icon::Information};
    // Blank text was dealt with above, so this catches something typed that does not give a
    // positive amount.
    if (!s.valorMatricula.trimmed().isEmpty() && !ValorMatriculaCampus(s)) {
        // Read a second time to get the reader's own explanation. If it rejected the text, that
        // explanation goes on a first line, above the general rule.
        const common::MontoTecleado<common::Pesos> m = common::LeeMontoTecleado(s.valorMatricula);
        return MessageRequest{(m.rechazado() ? m.mensaje(QStringLiteral("Valor matricula")) + QLatin1Char('\n') : QString()) +
                                  QStringLiteral("El valor de la matricula debe ser un monto en pesos mayor que 0"),
                              {}, Icon::Information};
    }
    return std::nullopt;
}

// Looks at the year being enrolled, unlike the general check of the same table, which has no year.
// A row found blocks in each case and its columns pick the words: `condicional` with two
// characters or more wins, then `caducidad`, and with neither filled the reason given is
// repetition.
std::optional<MessageRequest> RevisaCondicionalCampus(const QString& ciAlu, int agnoProximo, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT condicional, caducidad FROM fnza_bloqueados_condicionales "
                                            "WHERE rut = ? AND agno = ? LIMIT 1"),
                             {ciAlu, agnoProximo});
    if (rs.isEmpty())
        return std::nullopt;
    const QString texto = rs.field(0).toString().size() > 1 ? QStringLiteral("se encuentra CONDICIONAL")
                          : rs.field(1).toString().size() > 1 ? QStringLiteral("tiene CADUCIDAD de matricula")
                                                              : QStringLiteral("esta en estado de Repitencia");
    return MessageRequest{QStringLiteral("El alumno no puede ser matriculado porque ") + texto, {}, Icon::Information};
}

std::optional<MessageRequest> RevisaDicomCampus(const QString& rutApo, Connection& cn)
{
    // The year searched comes from a setting and is independent of the year being enrolled.
    const int anno = common::AjusteEnteroCfg("ReinsAnnoChequesDicom", 2020, 1990, 2999, cn);
    const auto rs = cn.query(QStringLiteral("SELECT dicom FROM fnza_cheques_recibidos WHERE run_apo = ? AND agno = ? LIMIT 1"),
                             {rutApo, anno});
    if (rs.isEmpty())
        return std::nullopt;
    const QString dicom = rs.field(0).toString();
    // A cheque row refuses the guardian when `dicom` is empty or has exactly three characters:
    // "ABC" is refused, "AB" and "ABCD" pass. A guardian without a row of that year has already
    // passed above.
    if (!dicom.isEmpty() && dicom.size() != 3)
        return std::nullopt;
    return MessageRequest{QStringLiteral("No es posible matricular apoderado con DICOM, o no fue ingresado codigo de verificación"),
                          {}, Icon::Information};
}

// The protested list is asked first, so a guardian present in both is reported as Protestados.
ListaTemporalCampus ListaTemporalApoderado(const QString& rutApo, Connection& cn)
{
    if (!cn.query(QStringLiteral("SELECT 1 FROM temp_protestados WHERE rut = ? LIMIT 1"), {rutApo}).isEmpty())
        return ListaTemporalCampus::Protestados;
    if (!cn.query(QStringLiteral("SELECT 1 FROM temp_pat WHERE rut = ? LIMIT 1"), {rutApo}).isEmpty())
        return ListaTemporalCampus::Pat;
    return ListaTemporalCampus::Ninguna;
}

// Call it with Protestados or Pat. Whatever is not Protestados gets the PAT wording, Ninguna
// included.
MessageRequest RechazoListaTemporal(ListaTemporalCampus lista, Connection& cn)
{
    const AjustesMatricula ajustes = ajustesMatricula(cn);
    return MessageRequest{QStringLiteral("Alumno No puede ser matriculado porque el ") +
                              (lista == ListaTemporalCampus::Protestados ? QStringLiteral("Titular tiene cheques protestados")
                                                                         : QStringLiteral("Apoderado tiene PAT")) +
                              QStringLiteral(", si desea matricular necesita autorizacion de ") + ajustes.autorizaApoderados +
                              QStringLiteral(", comunicarse al fono ") + ajustes.fonoAutoriza,
                          {}, Icon::Critical};
}

// Asked when at least one of the two payments is by cheque. The guardian's cheques of Y + 1 are
// added up once, and that whole sum is compared with each minimum separately: with minimums of 100
// and 300, a sum of 300 meets both and a sum of 200 fails the monthly one.
bool FaltanChequesCampus(const SolicitudReinscripcion& s, Connection& cn)
{
    const bool matricula = s.formaPago == QLatin1String("Cheques");
    const bool mensualidad = s.tpMensualidad == QLatin1String("Cheques");
    if (!matricula && !mensualidad)
        return false;
    const AjustesMatricula ajustes = ajustesMatricula(cn);
    // SUM gives null when the guardian has handed in no cheques; it is taken as 0, which falls
    // short of a positive minimum.
    const common::Pesos suma = common::Pesos::deCampoONulo(
                                   cn.query(QStringLiteral("SELECT SUM(monto_chq) FROM fnza_cheques_recibidos "
                                                           "WHERE run_apo = ? AND agno = ?"),
                                            {s.rutApo, s.agno + 1})
                                       .field(0))
                                   .value_or(common::Pesos());
    return (matricula && suma.valor() < ajustes.chequesMatricula) || (mensualidad && suma.valor() < ajustes.chequesMensualidad);
}

// Type 111 goes to 996 grade 1 whatever its grade was. The test comes first so that the general
// table does not answer for it.
std::optional<NivelSiguiente> NivelSiguienteCampus(const QString& codEns, int numGra)
{
    if (codEns == QLatin1String("111"))
        return NivelSiguiente{QStringLiteral("996"), 1};
    return NivelSiguienteGeneral(codEns, numGra);
}

namespace {

// The student's 'ct00' details of the year get the enrolment fee's value as their gross, through
// the ledger (net, state and month total derived).
void fijaValorMatriculaCampus(const QString& ciAlu, int agno, common::Pesos valor, ResultadoReinscripcion& r, Connection& cn)
{
    // Ordered by folio so that the details are rewritten in a fixed order. With no 'ct00' detail
    // the loop does nothing and the save goes on.
    const auto rs = cn.query(QStringLiteral("SELECT folio_dtll, monto_exen_hno, monto_exen_bca, monto_exen_desc, monto_exen_conv, "
                                            "monto_exen_tipo_pago, cod_convenio FROM fnza_detalle_mensualidad "
                                            "WHERE run_alu = ? AND agno = ? AND concepto = 'ct00' ORDER BY folio_dtll"),
                             {ciAlu, agno});
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        data::MontosDetalle m;
        // The gross changes while the five exemptions and the agreement code are passed back as
        // stored, so setting the value does not wipe a discount kept from before.
        m.total = valor;
        m.exencionHermano = common::Pesos::deCampo(rs.at(i, 1));
        m.exencionBeca = common::Pesos::deCampo(rs.at(i, 2));
        m.exencionDescuento = common::Pesos::deCampo(rs.at(i, 3));
        m.exencionConvenio = common::Pesos::deCampo(rs.at(i, 4));
        m.exencionTipoPago = common::Pesos::deCampo(rs.at(i, 5));
        m.codConvenio = rs.at(i, 6).toString();
        // The net is the gross less the five exemptions: 100000 with 20000 for a sibling and 5000
        // for a scholarship leaves 75000.
        const common::Pesos neto =
            valor - m.exencionHermano - m.exencionBeca - m.exencionDescuento - m.exencionConvenio - m.exencionTipoPago;
        // Exemptions larger than the new gross would give a negative net, so it stops at 0. The
        // net in pesos is multiplied by the scale because the decimal type is built from its
        // smallest units.
        m.netoDecimal = common::UF::DesdeDiezmilesimas(std::max<qint64>(neto.valor(), 0) * common::UF::kEscala);
        const finance::Resultado<bool> hecho = finance::fijar_montos_detalle(cn, rs.at(i, 0).toLongLong(), m);
        agregaAvisos(r, hecho.avisos);
        // Throws instead of returning, because earlier folios of the loop may already hold the new
        // value. The exception leaves the save before its commit.
        if (!hecho.valor)
            throw finance::ErrorFinanzas(finance::numeroError(finance::errores::kComparacionDetalle),
                                         QStringLiteral("No se pudo fijar el valor de la matricula, folio ") +
                                             rs.at(i, 0).toString(),
                                         QStringLiteral("Form_Matr_Alu_Act_Prox_Agno.Btn_Guardar_Cambios"));
    }
}

}  // namespace

// The campus save. The order after the plan matters: the discounts are cleared, the UF base set,
// the kept discounts restored, the enrolment fee's value fixed and the new discounts applied; then
// come the month totals, the states and the coupons, which rest on those amounts.
ResultadoReinscripcion GuardaReinscripcionCampus(const SolicitudReinscripcion& s, const EstadoReinscripcion& visto,
                                                 Connection& cn)
{
    if (auto falta = RevisaEleccionesCampus(s)) {
        ResultadoReinscripcion r = finReinscripcion(FinReinscripcion::FaltanDatos, falta->text, falta->icon);
        return r;
    }
    const int proximo = s.agno + 1;
    // The settings and the typed value are read once, outside the retried body, so a second run
    // works with the same limits and amount as the first.
    const AjustesMatricula ajustes = ajustesMatricula(cn);
    const std::optional<qint64> valor = ValorMatriculaCampus(s);
    return platform::retryTransaction(cn, [&]() -> ResultadoReinscripcion {
        platform::Transaction tx(cn);
        EstadoReinscripcion estado;
        if (auto fin = inicioReinscripcion(s, visto, estado, tx, cn))
            return *fin;
        // The rewrite finds its row by the latest date, which would leave a second active
        // enrolment with its old level. It is refused until one remains.
        if (estado.cuenta > 1)
            return finReinscripcion(FinReinscripcion::MatriculaDoble,
                                    QStringLiteral("El alumno %1 tiene %2 matrículas activas para %3: corríjalas antes de "
                                                   "guardar.")
                                        .arg(s.ciAlu)
                                        .arg(estado.cuenta)
                                        .arg(proximo),
                                    Icon::Critical);
        const auto siguiente = s.repite ? std::optional<NivelSiguiente>(NivelSiguiente{s.codEns, s.numGra})
                                        : NivelSiguienteCampus(s.codEns, s.numGra);
        if (!siguiente)
            return nivelInvalido(s.ciAlu);
        const NivelSiguiente nivel = *siguiente;
        QString arancelUF;
        // Strictly after the setting: with annoUF 2024, the year 2025 needs a base fee in UF and
        // 2024 does not. The course key joins type and grade, so 110 and 3 give "1103". Left
        // empty, `arancelUF` tells the later steps that no UF base applies.
        if (proximo > ajustes.annoUF) {
            arancelUF = cn.scalar(QStringLiteral("SELECT arancel_base_UF FROM fnza_descuento WHERE agno = ? AND curso = ? "
                                                 "AND arancel_base_UF > 0 LIMIT 1"),
                                  {proximo, nivel.codEns + QString::number(nivel.numGra)})
                            .toString();
            // Checked before the first write, so a course without its base fee costs nothing but
            // the message.
            if (arancelUF.isEmpty())
                return finReinscripcion(FinReinscripcion::SinArancelUF,
                                        QStringLiteral("No hay arancel base en UF para %1º %2 el año %3: la matrícula no "
                                                       "fue guardada.")
                                            .arg(nivel.numGra)
                                            .arg(common::AbreviaturaEnsenanza(nivel.codEns, true))
                                            .arg(proximo),
                                        Icon::Critical);
        }
        // Protested cheques stop a new enrolment here, but not changes to one that already exists,
        // unlike in the general save.
        if (estado.cuenta == 0 && conProtestosReinscripcion(s.ciAlu, proximo, cn))
            return conProtestos();
        // With no discount ticked the stored ones stay, across the plan's rebuild.
        const std::vector<data::DescuentoDetalle> guardados =
            s.descuentos.empty() ? data::LeeDescuentosDetalles(s.ciAlu, proximo, cn) : std::vector<data::DescuentoDetalle>{};
        // The kept discounts were read just above because the plan is about to be rebuilt; reading
        // them after planProximo would be too late to save them.
        ResultadoReinscripcion r;
        data::FilaMatriculaProxima fila;
        if (auto fin = escribeMatriculaProxima(s, estado, nivel, fila, r, cn))
            return *fin;
        const QString annoTexto = QString::number(proximo);
        // The payment choice goes to the finance log when the enrolment is created, not at later
        // rewrites.
        if (estado.cuenta == 0)
            data::BitacoraFinanzas(s.ciAlu, s.rutApo, QStringLiteral("Forma de Pago"),
                                   QStringLiteral("El usuario selecciono para el año ") + annoTexto +
                                       QStringLiteral(" para matricula: ") + s.formaPago + QStringLiteral(", mensualidad: ") +
                                       s.tpMensualidad,
                                   0, 0, cn);
        if (data::FijaFormasPagoCampus(s.ciAlu, proximo, fila.fecMat, s.formaPago, s.tpMensualidad,
                                       common::loginState().NombreUsuario, cn) > 0)
            data::RegistraLogTiposPagoProxima(s.ciAlu, fila.fecMat, proximo, {}, cn);
        if (auto fin = planProximo(s, r, cn))
            return *fin;

        // The monthly fee that falls in the enrolment-fee month goes while unpaid.
        const QVariant mesCt00 = cn.scalar(QStringLiteral("SELECT mes FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                                                          "AND concepto = 'ct00' ORDER BY folio_dtll LIMIT 1"),
                                           {s.ciAlu, proximo});
        // Null when the rebuilt plan has no 'ct00' detail; there is then no month in which the two
        // fees would meet.
        if (!mesCt00.isNull())
            data::QuitaEscoImpagaDelMes(s.ciAlu, proximo, mesCt00.toInt(), cn);
        // The guardian of Y + 1, whose plan holds the details.
        const QString rutPlan =
            cn.scalar(QStringLiteral("SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? AND agno = ? ORDER BY rut_apo LIMIT 1"),
                      {s.ciAlu, proximo})
                .toString();

        // Ticked discounts replace the stored ones: every net back to its amount before discounts.
        const bool conDescuentos = !s.descuentos.empty();
        // Without this the new percentages would come on top of exemptions already taken off the
        // same details.
        if (conDescuentos)
            data::QuitaDescuentosAlumno(s.ciAlu, proximo, cn);
        // When discounts are ticked the exemptions have just been removed, so the plain base is
        // set. Otherwise the variant that keeps the exemptions is used.
        if (!arancelUF.isEmpty()) {
            if (conDescuentos)
                data::FijaBaseUFMensualidades(s.ciAlu, proximo, arancelUF, cn);
            else
                data::FijaBaseUFConservandoExencion(s.ciAlu, proximo, arancelUF, cn);
        }
        // With discounts ticked, `guardados` is empty and there is nothing to put back, so the old
        // ones do not return beside the new.
        data::RestauraDescuentosDetalles(s.ciAlu, proximo, guardados, cn);
        // Here the setting's own year is included, unlike the UF limit above. It runs before the
        // discounts below so that their 'ct00' percentages meet details already holding the new
        // value.
        if (valor && proximo >= ajustes.annoContabilidad) {
            fijaValorMatriculaCampus(s.ciAlu, proximo, common::Pesos(*valor), r, cn);
            data::GuardaValorMatricula(s.ciAlu, proximo, *valor, common::loginState().NombreUsuario, cn);
        }
        QStringList nombres;
        for (int id : s.descuentos) {
            const auto rs = cn.query(QStringLiteral("SELECT descuento, porciento_matricula, porciento_mensualidad "
                                                    "FROM descuentos WHERE id_descuento = ?"),
                                     {id});
            // An id that no longer has a row is passed over: it applies nothing and its name is
            // missing from the log line.
            if (rs.isEmpty())
                continue;
            nombres << rs.at(0, 0).toString();
            const auto porcentaje = [&](int c) { return rs.at(0, c).isNull() ? QString() : rs.at(0, c).toString(); };
            // Null, unreadable text, zero and negative percentages count as no discount for that
            // concept.
            const auto positivo = [](const QString& p) {
                return !p.isEmpty() && common::UF::deTexto(p).value_or(common::UF()) > common::UF();
            };
            // One discount can act on the enrolment fee, the monthly fees, both or neither. With 0
            // for the enrolment and 50 for the months, just the 'esco' details change. The last
            // argument tells the monthly call whether the year works in UF.
            if (positivo(porcentaje(1)))
                data::AplicaDescuento(s.ciAlu, proximo, QStringLiteral("ct00"), porcentaje(1), false, cn);
            if (positivo(porcentaje(2)))
                data::AplicaDescuento(s.ciAlu, proximo, QStringLiteral("esco"), porcentaje(2), proximo > ajustes.annoUF, cn);
        }
        // Summed after the last discount, so the guardian's month totals take in the final
        // details.
        if (!rutPlan.isEmpty())
            data::SumaMensualidadesApoderado(rutPlan, proximo, cn);
        // The month rows holding his fees (the plan's lock holds them, and his details), whatever
        // guardian they are of, take the new totals.
        const auto suyos = cn.query(QStringLiteral("SELECT d.folio_mens, m.run_apo FROM fnza_detalle_mensualidad d "
                                                   "JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                                                   "WHERE d.run_alu = ? AND d.agno = ? ORDER BY d.folio_dtll FOR UPDATE"),
                                    {s.ciAlu, proximo});
        // Several details can sit in the same month; keyed by folio, the month appears once.
        // Details 10 and 11 in month 7 leave a single entry for 7 with its guardian.
        std::map<finance::Folio, QString> meses;
        for (qsizetype i = 0; i < suyos.recordCount(); ++i)
            meses[suyos.at(i, 0).toLongLong()] = suyos.at(i, 1).toString();
        // The months under other guardians are rebuilt apart from those summed above for
        // `rutPlan`. Their folios come back because the coupon step needs them.
        const QList<finance::Folio> ajenos = finance::RehaceMesesDeOtrosApoderados(meses, rutPlan, cn);
        data::DerivaEstadosAlumnoApoderado(s.ciAlu, rutPlan, proximo, cn);
        // Written even when no discount was ticked, with an empty list, so the log shows that the
        // save was made without one.
        data::BitacoraFinanzas(s.ciAlu, s.rutApo, QStringLiteral("Descuentos"),
                               QStringLiteral("El usuario selecciono para el año ") + annoTexto +
                                   QStringLiteral(" los siguientes descuentos: ") + nombres.join(QStringLiteral(", ")),
                               0, 0, cn);
        // A month the save leaves owing nothing (the guardian's, one gone, another's holding his
        // fees) takes its coupons out of collection, and one owed again gets back those a removal
        // took out, as the ledger's writers judge a repriced month: the rewrite's cut and the
        // discounts above wrote these rows past them.
        std::set<finance::Folio> juzgados;
        // Just the folios go on to the coupon step; the guardian of each month was needed for the
        // rebuild above.
        for (const auto& [folioMens, apo] : meses)
            juzgados.insert(folioMens);
        finance::Avisos cupones;
        // Runs after the totals and states are final, since it decides from what a month still
        // owes. Judged earlier, a month a discount brings to zero could keep its coupons in
        // collection.
        finance::JuzgaCuponesDeCuotasReescritas(rutPlan, proximo, ajenos, juzgados, cupones, cn);
        // The limit is the campus setting, where the general save has a fixed year.
        if (proximo >= ajustes.annoContabilidad)
            data::CopiaContabilidad(s.ciAlu, proximo, cn);
        tx.commit();
        // The coupon notices follow those of the plan and the fee value, and the success message
        // then goes in front of them.
        agregaAvisos(r, cupones);
        r.fin = FinReinscripcion::Guardado;
        r.mensajes.insert(r.mensajes.begin(), MessageRequest{QStringLiteral("El alumno ha sido matriculado exitosamente"),
                                                             QStringLiteral("LISTO"), Icon::Information});
        return r;
    });
}

}  // namespace kalmeo::students
