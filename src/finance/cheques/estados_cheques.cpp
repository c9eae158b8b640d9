/*
 * Checks and carries out the two kinds of cheque state change, collection and follow-up, and the
 * passes that move many cheques at once. A single change turns the names chosen on screen into
 * codes, then in one transaction locks the rows, compares what is stored with what the user saw,
 * and writes the change with its log and audit rows. A protest or rescue also gives back the
 * cheque's share of the payments. A protest is queued in that transaction and sent to the shared
 * database only after the commit, so an unreachable server does not undo it.
 */
#include "finance/cheques/estados_cheques.h"

#include "common/claves.h"
#include "common/conexion.h"
#include "common/lookups.h"
#include "data/bitacoras.h"
#include "data/cfg.h"
#include "data/estados_cheques.h"
#include "data/venta_factoring.h"
#include "finance/cheques/partes_cheque.h"
#include "finance/cheques/venta_factoring.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/pagos_devueltos.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"

#include <initializer_list>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

bool esUnoDe(const QString& codigo, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

MessageRequest rechazoRegla(const QString& descDestino, const QString& sufijo)
{
    return {QStringLiteral("Para poder cambiar el estado del cheque a ") + descDestino + sufijo, {}, Icon::Information};
}

MessageRequest anomaliaEstados(const platform::DbError& e)
{
    return platform::toldWithKindOf({QStringLiteral("Anomalía: %1\nMotivo : %2").arg(e.nativeCode()).arg(e.message()),
                                     QStringLiteral("ANOMALÍA"), Icon::Critical},
                                    e);
}

QString campoTexto(const platform::RecordSet& rs, int col)
{
    return rs.field(col).toString();
}

// A link of the cheque with what the audit rows and the shared list name.
struct DatosVinculo {
    QString runApo, runAlu, ctaCte, serie, numero, banco, apoderado, runTitular, nomTitular;
};

// One row per link, so a cheque without links gives an empty list even though it exists. Bank and
// guardian are outer joins: a missing one leaves blanks and does not lose the link. The guardian's
// RUN comes from the link, the name from the cheque's own run_apo. The order by movement makes
// front() the same link at each reading.
std::vector<DatosVinculo> leeDatosVinculos(qint64 folioChq, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT v.run_apo, v.run_alu, c.cta_cte, c.chq_serie, c.chq_numero, COALESCE(b.descripcion, ''), "
                       "  CONCAT(COALESCE(a.ape1_apo, ''), ' ', COALESCE(a.ape2_apo, ''), ' ', COALESCE(a.noms_apo, '')), "
                       "  COALESCE(c.run_titular, ''), c.nom_titular "
                       "FROM fnza_cheques_recibidos c JOIN fnza_chq_mvto v ON v.folio_chq = c.folio_chq "
                       "LEFT JOIN fnza_cod_banco b ON b.banco = c.banco LEFT JOIN apoderados a ON a.rut_apo = c.run_apo "
                       "WHERE c.folio_chq = ? ORDER BY v.folio_mvto"),
        {folioChq});
    std::vector<DatosVinculo> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        DatosVinculo d;
        // The pointers stand in the order of the SELECT's nine columns. A column added or moved
        // there has to be added or moved here, and the loop's bound changed with it.
        QString* campos[] = {&d.runApo, &d.runAlu, &d.ctaCte, &d.serie, &d.numero, &d.banco, &d.apoderado,
                             &d.runTitular, &d.nomTitular};
        for (int c = 0; c < 9; ++c)
            *campos[c] = rs.at(i, c).toString();
        v.push_back(d);
    }
    return v;
}

// Finds the state by its caption, as the windows know it. Should two states share a caption, the
// lowest code is taken, so repeated calls agree; an unknown caption gives nullopt.
std::optional<EstadoCobro> estadoPorDescripcion(const QString& descripcion, Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT estado_chq, descripcion, pass FROM fnza_cod_estado_chq "
                                                           "WHERE descripcion = ? ORDER BY estado_chq LIMIT 1"),
                                            {descripcion});
    if (rs.isEmpty())
        return std::nullopt;
    return EstadoCobro{campoTexto(rs, 0), campoTexto(rs, 1), campoTexto(rs, 2)};
}

QString descripcionDe(const QString& codigo, Connection& cn)
{
    return common::TraeDato(QStringLiteral("fnza_cod_estado_chq"), QStringLiteral("descripcion"),
                            QStringLiteral("estado_chq = ?"), {codigo}, cn);
}

// A refusal of a change: nothing written, the frame stays open.
ResultadoCambioEstado rechazoCambio(MessageRequest m)
{
    ResultadoCambioEstado r;
    r.avisos.push_back(std::move(m));
    return r;
}

QString nombreEscuela(Connection& cn)
{
    // The condition holds for any row, so no particular school is asked for.
    return common::TraeDato(QStringLiteral("establecimientos"), QStringLiteral("nom_est"), QStringLiteral("1 = 1"), {}, cn);
}

// The follow-up of a cheque read under its lock (columns 0 to 2: state, company and reason codes), as
// a grid shows it.
SeguimientoVisto seguimientoGuardado(const platform::RecordSet& cheque, Connection& cn)
{
    // A null code gives an empty name without a query, and a code with no row in its table gives
    // an empty name too. A grid shows both as a blank, which is what the comparison with the seen
    // row needs.
    const auto nombre = [&](const char* sql, int col) {
        const platform::Field f = cheque.field(col);
        return f.isNull() ? QString() : cn.scalar(QString::fromLatin1(sql), {f.toInt()}).toString();
    };
    return {nombre("SELECT estado FROM fnza_estados_cheques WHERE cod_est = ?", 0),
            nombre("SELECT factoring FROM fnza_factoring WHERE cod_fac = ?", 1),
            nombre("SELECT estado FROM fnza_codigos_cheque_devuelto WHERE cod_est = ?", 2)};
}

// Tells the user what the row holds now. Company and reason are added only when present: state
// "Factoring" with company "Alfa" reads "Factoring" in quotes, then ", vendido a Alfa".
MessageRequest chequeCambiado(const QString& numero, const QString& cuenta, const SeguimientoVisto& ahora)
{
    QString estado = QStringLiteral("\"%1\"").arg(ahora.estado);
    if (!ahora.factoring.isEmpty())
        estado += QStringLiteral(", vendido a %1").arg(ahora.factoring);
    if (!ahora.devuelto.isEmpty())
        estado += QStringLiteral(", devuelto por %1").arg(ahora.devuelto);
    return {QStringLiteral("El cheque N° %1 de la cuenta %2 cambió en otro puesto desde que se listó: ahora está en %3. "
                           "No se cambió su estado; revise la fila, que muestra cómo quedó.")
                .arg(numero, cuenta, estado),
            {}, Icon::Warning};
}

}  // namespace

// ---- Rules --------------------------------------------------------------------------------------

ClavesCambio ClavesRequeridas(const QString& pasaDestino, const QString& actual)
{
    // The two answers are independent: leaving "clda" for a state whose pass is "SI" asks for the
    // password twice, once with each question.
    return {pasaDestino == QLatin1String("SI"), actual == QLatin1String("clda")};
}

// Answers nullopt when the change is allowed. The rules hang on the destination; one that no
// branch names is accepted from any state. So "prto" to "acla" passes, "prto" to "cart" is
// refused, and "cart" to "prto" passes only with a link.
std::optional<MessageRequest> valida_cambio_estado(const QString& actual, const QString& destino,
                                                   const QString& descDestino, bool vinculado)
{
    if (esUnoDe(destino, {"prto", "resc"})) {
        if (!esUnoDe(actual, {"cart", "clda"}))
            return rechazoRegla(descDestino, QStringLiteral(", el estado anterior debe ser En Cartera"));
        // These two destinations give payments back in CambiaEstadoCheque, so without a linked
        // movement there would be nothing to give back.
        if (!vinculado)
            return rechazoRegla(descDestino, QStringLiteral(", el cheque debe estar vinculado a algun movimiento"));
    } else if (esUnoDe(destino, {"acla", "cjud"})) {
        if (actual != QLatin1String("prto"))
            return rechazoRegla(descDestino, QStringLiteral(", el estado anterior debe ser Protestado"));
    } else if (esUnoDe(destino, {"clda", "cart"})) {
        if (!esUnoDe(actual, {"cart", "dsto", "endo", "fact", "gtia", "cjte"}))
            return rechazoRegla(descDestino,
                                QStringLiteral(", el estado anterior debe ser cualquiera de los siguientes En cartera, En "
                                               "Descuento, Endosado, En Factoring, En Garantía o Cobrado Judicialmente"));
    }
    return std::nullopt;
}

platform::InputRequest PreguntaClaveDestino()
{
    return {QStringLiteral("Para cambiar al estado seleccionado, debe ingresar su clave de autorizacion.\nPassword:"),
            QStringLiteral("Password"), {}, true};
}

platform::InputRequest PreguntaClaveCobrado()
{
    return {QStringLiteral("Esta tratando de modificar el estado a un cheque ya cancelado y debe ingresar el password de "
                           "validacion.\nPassword:"),
            QStringLiteral("Password"), {}, true};
}

MessageRequest ClaveIncorrecta()
{
    return {QStringLiteral("Password Incorrecta"), {}, Icon::Critical};
}

MessageRequest PreguntaCambioEstado(const QString& destino)
{
    return {QStringLiteral("¿Esta seguro de que desea cambiar el estado a ") + destino + QStringLiteral("?"),
            QStringLiteral("Mensaje de confirmación"), Icon::Question, platform::Buttons::YesNo};
}

MessageRequest CambioDeEstadoHecho(const QString& cheque, const QString& cuenta, const QString& destino,
                                  const QString& dato)
{
    // The datum, such as a company or a reason, goes in brackets only when there is one: "quedó en
    // estado Factoring (Alfa)."
    QString texto = QStringLiteral("El cheque %1 de la cuenta %2 quedó en estado %3").arg(cheque, cuenta, destino);
    if (!dato.isEmpty())
        texto += QStringLiteral(" (%1)").arg(dato);
    return {texto + QLatin1Char('.'), {}, Icon::Information};
}

MessageRequest SinEstadoElegido()
{
    return {QStringLiteral("Debe seleccionar primero un estado"), {}, Icon::Information};
}

// ---- Password -----------------------------------------------------------------------------------

std::optional<MessageRequest> VerificaClaveCheques(const QString& tecleada, Connection& cn)
{
    // Answers nullopt when the password is right and otherwise the message to show. A failed
    // reading and a missing password are refusals as well, so the caller goes on only after a real
    // match.
    const QString param = QString::fromLatin1(kParamClaveCheques);
    QString guardada;
    try {
        // Of several rows for the parameter, the one with the highest year counts.
        const platform::RecordSet rs =
            cn.query(QStringLiteral("SELECT valor FROM cfg WHERE param = ? ORDER BY agno DESC LIMIT 1"), {param});
        if (!rs.isEmpty())
            guardada = campoTexto(rs, 0);
    } catch (const platform::DbError& e) {
        return MessageRequest{QStringLiteral("No se pudo leer la clave de autorización de cheques (%1): %2")
                                  .arg(param, e.message()),
                              {}, Icon::Critical};
    }
    // Without a stored password an empty entry (Cancel) would pass every protected change.
    if (guardada.isEmpty())
        return MessageRequest{QStringLiteral("No hay clave de autorización de cheques: falta el parámetro %1 en la "
                                             "configuración del colegio. El cambio no se realizó.")
                                  .arg(param),
                              {}, Icon::Critical};
    if (!common::secretMatches(tecleada, guardada))
        return ClaveIncorrecta();
    // The stored value may still be plain text. It can be replaced by its hash only here, after
    // the match has shown that the typed text is the password; later entries find the hash and
    // skip this step.
    if (!common::isPasswordHash(guardada)) {
        try {
            data::ReemplazaValorCfg(param, guardada, common::hashSecret(tecleada), cn);
        } catch (const platform::DbError&) {
            // Kept plain until the next right entry: the change it authorises goes on.
        }
    }
    return std::nullopt;
}

// ---- Log and shared list -------------------------------------------------------------------------

void registra_log_cheque(qint64 folioChq, const QString& anterior, const QString& actual, const QString& proceso,
                         Connection& cn)
{
    // Takes the codes as text because two code tables share this log: the collection change passes
    // codes such as "cart", the follow-up change passes its numeric code written out.
    data::InsertaLogCheque(folioChq, anterior, actual, proceso, cn);
}

bool agrega_apoderado_protestado(qint64 folioChq, Connection& cn)
{
    // Only queues the protest in the local database, so inside the caller's transaction the queue
    // row appears or vanishes together with the state change. A cheque with several links is
    // queued once, under its first link; one without links is not queued and the answer is false.
    const std::vector<DatosVinculo> datos = leeDatosVinculos(folioChq, cn);
    if (datos.empty())
        return false;
    const DatosVinculo& d = datos.front();
    data::EncolaProtestado({folioChq, d.runApo, d.apoderado, d.runTitular, d.nomTitular, nombreEscuela(cn)}, cn);
    return true;
}

// Sends the queued protests one by one, each in its own transaction, so a row that fails does not
// hold back the rest. A failed row stays in the queue with a note of the reason, and the user gets
// a message for it. The result carries the number sent and those messages.
EnvioProtestados EnviaProtestadosPendientes(Connection& cn)
{
    EnvioProtestados r;
    // Read without a lock, as a list of work only: each row is read again under its lock before it
    // is sent.
    const platform::RecordSet cola =
        cn.query(QStringLiteral("SELECT id, ci_apo, apoderado, ci_tit, titular FROM fnza_protestados_por_enviar ORDER BY id"));
    // The usual case ends here, before any connection to the shared database is tried.
    if (cola.isEmpty())
        return r;
    auto falla = [&r](const QString& ciApo, const QString& apoderado, const QString& ciTit, const QString& titular,
                      const QString& motivo) {
        r.fallas.push_back({QStringLiteral("No se pudo registrar en la base de datos compartida el cheque protestado del "
                                           "apoderado %1 %2 (titular %3 %4): %5\nSe enviará de nuevo al abrir una ventana "
                                           "de cheques.")
                                .arg(ciApo, apoderado.simplified(), ciTit, titular, motivo),
                            {}, Icon::Warning});
    };

    // Drops the shared connection however the function ends, by return or by exception. It is
    // declared before the connection is opened so that a failed opening is cleaned up too.
    struct Cierre {
        ~Cierre() { common::ConexionCentral.reset(); }
    } cierre;
    const AjustesComunes destino = ajustesComunes();
    const common::ConnectionSettings& cuentas = common::connectionSettings();
    if (!common::ConectarBDSinAviso(common::ConexionCentral, destino.servidor, destino.baseDatos, cuentas.mariadb.user,
                                    cuentas.mariadb.password)) {
        const QString motivo = QStringLiteral("no se pudo conectar con %1 en %2").arg(destino.baseDatos, destino.servidor);
        // One failed connection counts as a failure of every queued row: with three rows waiting
        // the user gets three messages, and the same reason is noted on the three.
        for (qsizetype i = 0; i < cola.recordCount(); ++i) {
            falla(cola.at(i, 1).toString(), cola.at(i, 2).toString(), cola.at(i, 3).toString(), cola.at(i, 4).toString(),
                  motivo);
            data::AnotaFallaEnvioProtestado(cola.at(i, 0).toLongLong(), motivo, cn);
        }
        return r;
    }
    Connection& central = *common::ConexionCentral;
    for (qsizetype i = 0; i < cola.recordCount(); ++i) {
        const qint64 id = cola.at(i, 0).toLongLong();
        data::FilaProtestado fila;
        try {
            // The queued row stays locked while the shared database takes it: a workstation opening
            // at the same moment waits, then finds it gone, so the row is sent once.
            platform::Transaction tx(cn);
            const platform::RecordSet rs =
                cn.query(QStringLiteral("SELECT folio_chq, ci_apo, apoderado, ci_tit, titular, colegio "
                                        "FROM fnza_protestados_por_enviar WHERE id = ? FOR UPDATE"),
                         {id});
            // Another workstation has sent the row since the list was read; it is neither counted
            // nor reported.
            if (rs.isEmpty())
                continue;
            fila = {rs.field(0).toLongLong(), campoTexto(rs, 1), campoTexto(rs, 2), campoTexto(rs, 3),
                    campoTexto(rs, 4), campoTexto(rs, 5)};
            // The insertion comes before the deletion: if the shared database refuses the row, the
            // deletion is not reached and the row remains queued for the next try.
            data::InsertaProtestadoComunes(fila, central);
            data::BorraProtestadoEnviado(id, cn);
            tx.commit();
            ++r.enviados;
        } catch (const platform::DbError& e) {
            // The names come from the first list, since the failure may have come before fila was
            // filled. The transaction has already ended at this point, so the note below is a
            // write of its own and does not vanish with it.
            falla(cola.at(i, 1).toString(), cola.at(i, 2).toString(), cola.at(i, 3).toString(), cola.at(i, 4).toString(),
                  e.message());
            try {
                data::AnotaFallaEnvioProtestado(id, e.message(), cn);
            } catch (const platform::DbError&) {
                // The row is still queued; only the note of this try is lost.
            }
        }
    }
    return r;
}

// ---- Opening passes ------------------------------------------------------------------------------

qint64 cambio_masivo_cobrados(Connection& cn)
{
    // Takes the cheques still in "cart" whose date is before today: on 10 March one dated the 9th
    // is due, one dated the 10th is not. The answer is the number moved, 0 when none was due.
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // The due rows locked first: a second workstation waits, then finds them moved.
        const platform::RecordSet vencidos =
            cn.query(QStringLiteral("SELECT folio_chq FROM fnza_cheques_recibidos WHERE estado_chq = 'cart' "
                                    "AND chq_fecha < CURDATE() ORDER BY folio_chq FOR UPDATE"));
        qint64 movidos = 0;
        // Runs in the transaction that holds the locks just taken, and is skipped when nothing is
        // due.
        if (!vencidos.isEmpty())
            movidos = data::LogChequesVencidos(QString::fromLatin1(kProcesoMasivo), cn);
        tx.commit();
        return movidos;
    });
}

// The optional date is handed on as it came, also when it is absent; the answer is the number of
// cheques moved.
qint64 cambio_masivo_60_dias(Connection& cn, const std::optional<QDate>& hoy)
{
    // Its own transaction, run again whole when it lost to another session: the pass locks the
    // range of cheques it reads, which a desk inserting or changing a cheque in it can meet.
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        const qint64 movidos = data::VenceChequesSesentaDias(hoy, cn);
        tx.commit();
        return movidos;
    });
}

// ---- Code lists ----------------------------------------------------------------------------------

std::vector<EstadoCobro> EstadosCobro(Connection& cn)
{
    // There is no ORDER BY, so callers must not rely on a position in the list. A null description
    // becomes an empty text, which CambiaEstadoCheque would take as no state chosen.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT estado_chq, COALESCE(descripcion, ''), pass FROM fnza_cod_estado_chq"));
    std::vector<EstadoCobro> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString()});
    return v;
}

namespace {

// Reads the first column only. The three lists below give names without codes;
// CambiaSeguimientoCheque looks the chosen name up again to find its code.
QStringList columnaTextos(const QString& sql, Connection& cn)
{
    const platform::RecordSet rs = cn.query(sql);
    QStringList v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v << rs.at(i, 0).toString();
    return v;
}

}  // namespace

QStringList EstadosSeguimiento(Connection& cn)
{
    return columnaTextos(QStringLiteral("SELECT estado FROM fnza_estados_cheques"), cn);
}

QStringList EmpresasFactoring(Connection& cn)
{
    return columnaTextos(QStringLiteral("SELECT factoring FROM fnza_factoring"), cn);
}

QStringList MotivosDevolucion(Connection& cn)
{
    return columnaTextos(QStringLiteral("SELECT estado FROM fnza_codigos_cheque_devuelto"), cn);
}

// ---- The collection state change -------------------------------------------------------------------

ResultadoCambioEstado CambiaEstadoCheque(const SolicitudCambioEstado& s, const PideClave& pideClave, Connection& cn)
{
    // The work has three stages: names, passwords and other questions before any lock; the change
    // itself in one transaction; the sending of a protest after it. In the first stage a refusal
    // returns at once with nothing written.
    if (s.descDestino.isEmpty())
        return rechazoCambio(SinEstadoElegido());
    std::optional<EstadoCobro> destino, actual;
    try {
        destino = estadoPorDescripcion(s.descDestino, cn);
        // This is the state the window showed, not necessarily the stored one; the two are
        // compared later, under the cheque's lock.
        actual = estadoPorDescripcion(s.descActual, cn);
    } catch (const platform::DbError& e) {
        return rechazoCambio(anomaliaEstados(e));
    }
    // The message names the caption that was not found, the destination first when both are
    // missing.
    if (!destino || !actual)
        return rechazoCambio({QStringLiteral("El estado \"%1\" no está en la tabla de estados de cheques.")
                                  .arg(destino ? s.descActual : s.descDestino),
                              {}, Icon::Critical});

    // Both prompts come before the rules: a right password does not exempt the change from them.
    const ClavesCambio claves = ClavesRequeridas(destino->pass, actual->codigo);
    // Asked outside the transaction, so no row stays locked while the user types. A wrong first
    // password ends the change before the second question is put.
    if (claves.porDestino)
        if (auto m = VerificaClaveCheques(pideClave(PreguntaClaveDestino()), cn))
            return rechazoCambio(*m);
    if (claves.porCobrado)
        if (auto m = VerificaClaveCheques(pideClave(PreguntaClaveCobrado()), cn))
            return rechazoCambio(*m);

    const bool conNotas = esUnoDe(destino->codigo, {"prto", "resc"});
    // The value 2 also falls to destinations other than "resc", where it has no effect because
    // only the credit notes use it.
    const int glosa = destino->codigo == QLatin1String("prto") ? 1 : 2;
    ResultadoCambioEstado r;
    try {
        // The body may run more than once, so each run collects its notices in its own result;
        // otherwise an abandoned run would leave its messages beside those of the run that
        // counted.
        r = platform::retryTransaction(cn, [&] {
            ResultadoCambioEstado run;
            platform::Transaction tx(cn);
            // The fee details, month rows, receipts and movements the cheque paid, then the cheque:
            // the book's one order, read again under the lock.
            std::vector<ParteCheque> partes;
            // The reading may be called again, so it replaces partes whole and returns the rows to
            // lock for what it found. Afterwards partes and libro describe the same locked rows,
            // which the lookups by folio below depend on.
            const LibroBloqueado libro = BloqueaHastaEstable(cn, [&](Lectura l) {
                partes = LeePartesCheque(s.folioChq, l, cn);
                return FilasDePartes(s.folioChq, partes);
            });
            // Linked to a payment movement of a receipt: what the change can give back.
            std::erase_if(partes, [](const ParteCheque& p) { return p.folioBlta == 0; });
            const platform::RecordSet cheque =
                cn.query(QStringLiteral("SELECT estado_chq, chq_serie, chq_numero FROM fnza_cheques_recibidos "
                                        "WHERE folio_chq = ? FOR UPDATE"),
                         {s.folioChq});
            if (cheque.isEmpty()) {
                run.avisos.push_back({QStringLiteral("El cheque ya no existe: otro usuario lo eliminó."), {}, Icon::Warning});
                return run;
            }
            const QString guardado = campoTexto(cheque, 0);
            // The rules and passwords were chosen for the state on the screen. If the stored one
            // differs, the change stops here, before anything is written.
            if (guardado != actual->codigo) {
                // A code without a description is shown as the code itself, so the message never
                // has empty quotes.
                const QString desc = descripcionDe(guardado, cn);
                run.avisos.push_back({QStringLiteral("Otro usuario cambió el estado de este cheque a \"%1\" mientras usted "
                                                     "lo tenía en pantalla. Vuelva a buscar los cheques antes de cambiarlo.")
                                          .arg(desc.isEmpty() ? guardado : desc),
                                      {}, Icon::Warning});
                return run;
            }
            // Checked under the locks, with the links just read. Parts with receipt folio 0 were
            // removed above, so a cheque that has only those counts as not linked, and a protest
            // or rescue of it is refused.
            if (auto m = valida_cambio_estado(actual->codigo, destino->codigo, destino->descripcion, !partes.empty())) {
                run.avisos.push_back(*m);
                return run;
            }
            if (conNotas) {
                // Each payment gives back the cheque's own share, by a line naming the cheque; the other
                // cheques of the payment keep theirs. A share already taken back, or more than the
                // payment still holds, refuses the change whole.
                const QString documento =
                    DocumentoProtesto(campoTexto(cheque, 1), campoTexto(cheque, 2), destino->codigo != QLatin1String("prto"));
                for (const ParteCheque& p : partes) {
                    // Thrown rather than returned because notes for earlier parts of the loop may
                    // already be written: the exception leaves the transaction without a commit,
                    // and the handler below turns it into the user's message.
                    if (p.devuelta())
                        throw ErrorFinanzas(numeroError(errores::kParteChequeDevuelta),
                                            QStringLiteral("El cheque %1 %2 ya devolvió su parte de la cuota de folio "
                                                           "interno nº%3: otro protesto o rescate la tomó. No se cambió "
                                                           "su estado.")
                                                .arg(campoTexto(cheque, 1), campoTexto(cheque, 2))
                                                .arg(p.folioDtll));
                    // Only a receipt in state "aprb" counts as live; a receipt not found gives an
                    // empty text and so counts as not live. The lock keeps that state until the
                    // commit.
                    const bool vigente =
                        cn.scalar(QStringLiteral("SELECT estado_blta FROM fnza_boletas WHERE folio_blta = ? FOR UPDATE"),
                                  {p.folioBlta})
                            .toString() == QLatin1String("aprb");
                    const auto d = libro.detalles.find(p.folioDtll);
                    const auto m = libro.movimientos.find(p.folioMvto);
                    // A detail or movement that is not among the locked rows counts as not paying.
                    // The tests on end() must come first, since the last one reads through both
                    // iterators.
                    const bool abona = d != libro.detalles.end() && m != libro.movimientos.end() &&
                                       AbonaSuDetalle(m->second.concepto, d->second.concepto);
                    if (vigente && abona) {
                        const common::Pesos queda = RemanentePagoBloqueado(p.folioBlta, p.folioMvto, p.folioDtll, cn);
                        // Compared before the note is made: a share of 85000 passes while the
                        // payment still holds 85000, but with 50000 left it throws, and the whole
                        // change is dropped.
                        if (p.parte > queda)
                            throw DevolucionSobrePago(p.folioBlta, p.folioDtll, p.parte, queda, documento, cn);
                    }
                    // The receipt is live but its movement does not pay down the detail, so no
                    // credit note is made. The link is still marked, so that a later protest or
                    // rescue finds the share as given back.
                    if (vigente && !abona) {
                        data::MarcaVinculoDevuelto(s.folioChq, p.folioMvto, destino->codigo, common::Pesos(), cn);
                        continue;
                    }
                    // A receipt annulled or refunded gave its money back already: its note refuses, with
                    // its own message, and the change goes on.
                    const Resultado<bool> nota =
                        CreaNTCR(p.folioBlta, p.folioMvto, p.parte, p.runApo, glosa, cn, s.folioChq);
                    // The note's messages are passed on whether or not it was made. The link is
                    // marked only when it was, so a refused note leaves the link as it stood.
                    run.avisos.insert(run.avisos.end(), nota.avisos.mensajes.begin(), nota.avisos.mensajes.end());
                    if (nota.valor)
                        data::MarcaVinculoDevuelto(s.folioChq, p.folioMvto, destino->codigo, common::Pesos(), cn);
                }
            }
            // The old state goes along with the new one; it is known to be the stored one, since
            // it was compared under the lock.
            data::CambiaEstadoChq(s.folioChq, actual->codigo, destino->codigo, cn);
            registra_log_cheque(s.folioChq, actual->codigo, destino->codigo, QString::fromLatin1(kProcesoManual), cn);
            // Queued before the commit, so a protest cannot be saved without its queue row or the
            // reverse. The answer is not needed: the rule above has already asked for a link.
            if (destino->codigo == QLatin1String("prto"))
                agrega_apoderado_protestado(s.folioChq, cn);
            const std::vector<DatosVinculo> datos = leeDatosVinculos(s.folioChq, cn);
            // The text is built once, because cheque and bank are the same in each row, and one
            // audit row is written per link for its student and guardian. A cheque without links
            // has only its log row.
            if (!datos.empty()) {
                const DatosVinculo& d = datos.front();
                const QString detalle = QStringLiteral("El nuevo estado del cheque Cuenta Corriente: ") + d.ctaCte +
                                        QStringLiteral(" Serie: ") + d.serie + QStringLiteral(" Numero: ") + d.numero +
                                        QStringLiteral(" del banco ") + d.banco + QStringLiteral(" es ") +
                                        destino->descripcion;
                for (const DatosVinculo& v : datos)
                    data::BitacoraFinanzas(v.runAlu, v.runApo, QStringLiteral("Cambio de Estado"), detalle, 0, 0, cn);
            }
            tx.commit();
            // Set only after the commit has succeeded, so a true value means the change is stored.
            run.cambiado = true;
            return run;
        });
    } catch (const platform::DbError& e) {
        // Builds a new result with the error alone: the notices gathered before the failure spoke
        // of notes that were not kept.
        return rechazoCambio(anomaliaEstados(e));
    } catch (const ErrorFinanzas& e) {
        return rechazoCambio(e.aviso());
    }
    // Outside the transaction and after it: the protest is already stored, and trouble in sending
    // only adds messages to a change that stays done.
    if (r.cambiado && destino->codigo == QLatin1String("prto")) {
        const std::vector<MessageRequest> envio = EnviaTrasProtesto(cn);
        r.avisos.insert(r.avisos.end(), envio.begin(), envio.end());
    }
    return r;
}

// ---- The follow-up state change ----------------------------------------------------------------------

std::optional<MessageRequest> FaltaDatoSeguimiento(const QString& destino, const QString& dato)
{
    // Only "Factoring" and "Devuelto" need a second datum; for any other state an empty one is in
    // order and the answer is nullopt.
    if (!dato.isEmpty())
        return std::nullopt;
    if (destino == QLatin1String("Factoring"))
        return MessageRequest{QStringLiteral("Antes debe seleccionar factoring"), {}, Icon::Information};
    if (destino == QLatin1String("Devuelto"))
        return MessageRequest{QStringLiteral("Antes debe seleccionar el motivo de la devolución"), {}, Icon::Information};
    return std::nullopt;
}

// Resolves the names to codes first, then locks company and cheque, compares and writes. The frame
// closes after a change, when no state was chosen, or when the cheque differs from the row seen;
// in the other refusals it stays open, so the user can correct the choice.
ResultadoSeguimiento CambiaSeguimientoCheque(const SolicitudSeguimiento& s, Connection& cn)
{
    ResultadoSeguimiento r;
    if (s.nombreDestino.isEmpty()) {
        r.aviso = SinEstadoElegido();
        r.cierraMarco = true;
        return r;
    }
    // Compared with the text held in fnza_estados_cheques: a row renamed there would still be
    // found below, but would be handled as a plain state, without company or reason.
    const bool aFactoring = s.nombreDestino == QLatin1String("Factoring");
    const bool aDevuelto = s.nombreDestino == QLatin1String("Devuelto");
    try {
        const QVariant destino = cn.scalar(
            QStringLiteral("SELECT cod_est FROM fnza_estados_cheques WHERE estado = ? ORDER BY cod_est LIMIT 1"),
            {s.nombreDestino});
        if (destino.isNull()) {
            r.aviso = MessageRequest{QStringLiteral("El estado \"%1\" no está en la tabla de estados de seguimiento.")
                                         .arg(s.nombreDestino),
                                     {}, Icon::Critical};
            return r;
        }
        std::optional<int> codFactoring, codDevuelto;
        if (aFactoring) {
            // An empty datum and a name that is not in the table both end as a null code, and the
            // user gets the same request to choose a company.
            const QVariant cod = s.dato.isEmpty() ? QVariant()
                                                  : cn.scalar(QStringLiteral("SELECT cod_fac FROM fnza_factoring WHERE "
                                                                             "factoring = ? ORDER BY cod_fac LIMIT 1"),
                                                              {s.dato});
            if (cod.isNull()) {
                r.aviso = FaltaDatoSeguimiento(s.nombreDestino, QString());
                return r;
            }
            codFactoring = cod.toInt();
        }
        if (aDevuelto) {
            // Handled as the company above: nothing chosen and an unknown reason are answered
            // alike.
            const QVariant cod = s.dato.isEmpty() ? QVariant()
                                                  : cn.scalar(QStringLiteral("SELECT cod_est FROM fnza_codigos_cheque_devuelto "
                                                                             "WHERE estado = ? ORDER BY cod_est LIMIT 1"),
                                                              {s.dato});
            if (cod.isNull()) {
                r.aviso = FaltaDatoSeguimiento(s.nombreDestino, QString());
                return r;
            }
            codDevuelto = cod.toInt();
        }
        const int codDestino = destino.toInt();
        r = platform::retryTransaction(cn, [&] {
            ResultadoSeguimiento run;
            platform::Transaction tx(cn);
            // The company first, held as a sale holds it: its deletion waits for this change and then
            // counts the cheque.
            if (codFactoring && cn.query(QStringLiteral("SELECT cod_fac FROM fnza_factoring WHERE cod_fac = ? "
                                                        "LOCK IN SHARE MODE"),
                                         {*codFactoring})
                                    .isEmpty()) {
                run.aviso = MessageRequest{QStringLiteral("La empresa de factoring \"%1\" ya no existe: otro usuario la "
                                                          "eliminó. Elija otra empresa.")
                                               .arg(s.dato),
                                           {}, Icon::Warning};
                return run;
            }
            // The positions matter: seguimientoGuardado reads columns 0 to 2, the messages and the
            // audit text use 3 to 7, and 8 tells whether a sale date is set. A new column belongs
            // at the end.
            const platform::RecordSet cheque = cn.query(
                QStringLiteral("SELECT cod_estado, cod_factoring, cod_devuelto, chq_numero, cta_cte, run_titular, "
                               "DATE_FORMAT(chq_fecha, '%d-%M-%Y'), monto_chq, fecha_factoring IS NOT NULL "
                               "FROM fnza_cheques_recibidos WHERE folio_chq = ? FOR UPDATE"),
                {s.folioChq});
            if (cheque.isEmpty()) {
                run.aviso = MessageRequest{QStringLiteral("El cheque ya no existe: otro usuario lo eliminó."), {},
                                           Icon::Warning};
                return run;
            }
            const SeguimientoVisto guardado = seguimientoGuardado(cheque, cn);
            // State, company and reason are compared together as names, so a cheque sold elsewhere
            // to another company is refused even if its state reads the same. The stored values go
            // back in ahora, for the window to refresh its row.
            if (guardado != s.visto) {
                run.aviso = chequeCambiado(campoTexto(cheque, 3), campoTexto(cheque, 4), guardado);
                run.ahora = guardado;
                run.cierraMarco = true;
                return run;
            }
            // The log names the state the cheque had, as read under the lock.
            const QString anterior = campoTexto(cheque, 0);
            // A cheque already sold to this company keeps its sale and its date; sold now (or to
            // another company), the sale is the day's, with its audit row as the export writes it.
            const bool vendidoAEsta = codFactoring && cheque.field(8).toInt() != 0 && !cheque.field(1).isNull() &&
                                      cheque.field(1).toInt() == *codFactoring;
            if (vendidoAEsta) {
                data::ConfirmaVentaFactoring(s.folioChq, codDestino, cn);
            } else if (codFactoring) {
                data::VendeChequesAFactoring({s.folioChq}, *codFactoring, cn, codDestino);
                // A sale is recorded under the holder, whose RUN fills both person fields, with
                // the cheque's folio in both number fields. The company appears as code and name,
                // for instance "3 - Alfa".
                const QString titular = campoTexto(cheque, 5);
                data::BitacoraFinanzas(titular, titular, QStringLiteral("Cambio de Estado"),
                                       DetalleVentaFactoring(QStringLiteral("%1 - %2").arg(*codFactoring).arg(s.dato),
                                                             titular, campoTexto(cheque, 4), campoTexto(cheque, 3),
                                                             campoTexto(cheque, 6), campoTexto(cheque, 7)),
                                       s.folioChq, s.folioChq, cn);
            } else {
                // Reached when no company was chosen, so for "Devuelto" and the plain states; the
                // reason is nullopt for the latter.
                data::CambiaSeguimientoChq(s.folioChq, codDestino, codDevuelto, cn);
            }
            registra_log_cheque(s.folioChq, anterior, QString::number(codDestino), QString::fromLatin1(kProcesoManual), cn);
            // These rows, one per link and without a text, are written in all three cases, so a
            // new sale of a linked cheque leaves them besides its own row.
            for (const DatosVinculo& v : leeDatosVinculos(s.folioChq, cn))
                data::BitacoraFinanzas(v.runAlu, v.runApo, QStringLiteral("Cambio de Estado"), QString(), 0, 0, cn);
            tx.commit();
            run.cambiado = true;
            run.cierraMarco = true;
            // Only the datum that belongs to the new state is returned; the other stays empty, as
            // the row should now show it.
            if (aFactoring)
                run.factoring = s.dato;
            if (aDevuelto)
                run.devuelto = s.dato;
            return run;
        });
    } catch (const platform::DbError& e) {
        // Starts from an empty result, so that the error is the only thing reported and the frame
        // is not told to close.
        r = {};
        r.aviso = anomaliaEstados(e);
    }
    return r;
}

}  // namespace kalmeo::finance
