/*
 * Finds credit notes and their lines, annuls one line or a whole note, and records a folio as a
 * null note. Both annulments take the same path: the book's rows are locked, each valid line is
 * checked and marked, its amount goes back to the fee detail, and then the note is annulled and
 * the log written. Every change runs in one transaction inside retryTransaction, and a refusal
 * returns before the commit, so a refused command leaves no part of itself in the book.
 */
#include "finance/cashdesk/ntcr_mantencion.h"

#include "common/login_state.h"
#include "data/bitacoras.h"
#include "data/centralizacion.h"
#include "data/notas_credito.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/shared/bloqueo_libro.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// The text names the command, not the row: when annulling the last valid line annuls the note too,
// both log rows carry this one, while kAnularNota goes on the rows of a whole-note annulment, its
// lines included.
const QString kAnularDetalleNota = QStringLiteral("Anular detalle de Nota de Credito");
const QString kAnularNota = QStringLiteral("Anular Nota de Credito");

QString detalleAnulacionLinea(qint64 folioNtcr, const QString& monto)
{
    return QStringLiteral("Se ha anulado el detalle de la nota de credito con folio_ntcr ") + QString::number(folioNtcr) +
           QStringLiteral(" y monto ") + monto;
}

QString detalleAnulacionNota(qint64 folioNtcr, const QString& monto)
{
    return QStringLiteral("Se ha anulado la nota de credito con folio_ntcr ") + QString::number(folioNtcr) +
           QStringLiteral(" y monto ") + monto;
}

// The valid lines of the note (one line when `soloLinea`), with their fee details and receipts
// locked first in the book's order, then the note and the lines under their locks. The note's guardian in `runApo`.
struct LineaAnulable {
    qint64 folioDtllNtcr = 0;
    // The fee detail that gets the amount back.
    qint64 folioDtll = 0;
    Pesos monto;
    // The receipt of the line; one that is not above 0 is not locked.
    qint64 folioBlta = 0;
};
// The callback replaces `lineas` and builds a new FilasLibro on each call, keeping nothing from an
// earlier one, so the lines returned are those of its last reading. An empty result says only that
// no valid line matched; whether the note itself is there comes back in `notaExiste`.
std::vector<LineaAnulable> bloqueaLineasNota(qint64 folioNtcr, std::optional<qint64> soloLinea, QString& runApo,
                                             bool& notaExiste, Connection& cn)
{
    platform::RecordSet lineas;
    const QString filtro = soloLinea ? QStringLiteral(" AND folio_dtll_ntcr = ?") : QString();
    platform::Params valores{folioNtcr};
    // The values follow the order of the placeholders: the note's folio first, then the line's.
    if (soloLinea)
        valores.push_back(*soloLinea);
    BloqueaHastaEstable(cn, [&](Lectura l) {
        lineas = cn.query(QStringLiteral("SELECT folio_dtll_ntcr, folio_dtll_rel, monto_pago, blta_rel FROM fnza_detalle_ntcr "
                                         "WHERE folio_ntcr = ? AND nulo = 'NO'") +
                              filtro + QStringLiteral(" ORDER BY folio_dtll_ntcr") + l.sufijo(),
                          valores);
        FilasLibro f;
        for (qsizetype i = 0; i < lineas.recordCount(); ++i) {
            f.detalles.insert(lineas.at(i, 1).toLongLong());
            // The receipt each line gave back part of, which the line's check reads under its lock.
            if (lineas.at(i, 3).toLongLong() > 0)
                f.boletas.insert(lineas.at(i, 3).toLongLong());
        }
        return f;
    });
    // The lock on the note's row holds until the transaction ends, so another desk cannot annul
    // the note between this point and AnulaNota.
    const auto nota = cn.query(QStringLiteral("SELECT run_apo FROM fnza_ntcr WHERE folio_ntcr = ? FOR UPDATE"), {folioNtcr});
    notaExiste = !nota.isEmpty();
    runApo = notaExiste ? nota.field(0).toString() : QString();
    std::vector<LineaAnulable> r;
    for (qsizetype i = 0; i < lineas.recordCount(); ++i)
        r.push_back({lineas.at(i, 0).toLongLong(), lineas.at(i, 1).toLongLong(), Pesos::deCampo(lineas.at(i, 2)),
                     lineas.at(i, 3).toLongLong()});
    return r;
}

// The line marked annulled and its amount given back, when it was still valid (false otherwise)
// and its detail can take the amount back (the refusal otherwise).
struct Devolucion {
    bool hecha = false;
    std::optional<MessageRequest> rechazo;
};
// There are three outcomes: done, refused, or neither when the line was no longer valid. The
// callers treat the last one differently: AnulaLineaNotaCredito turns it into kLineaYaAnulada,
// AnulaNotaCredito passes on to the next line.
Devolucion anulaYDevuelve(const LineaAnulable& l, Connection& cn)
{
    // The check comes before the mark, so a refused line has not been touched yet.
    if (const auto rechazo = RevisaDevolucionLinea(l.folioBlta, l.folioDtll, l.monto, cn))
        return {false, MessageRequest{*rechazo, {}, Icon::Warning}};
    // The row count guards against giving an amount back twice: the amount moves only when this
    // statement itself changed the line.
    if (data::AnulaLineaNota(l.folioDtllNtcr, cn) != 1)
        return {};
    const QDate hoy = QDate::currentDate();
    data::AnotaLineaNotaAnulada(l.folioDtllNtcr, hoy, cn);
    const Resultado<bool> abono = abonar_detalle(l.folioDtll, l.monto, hoy, cn);
    // The line is already marked by now. The exception skips the caller's commit, so the mark does
    // not stay without its amount.
    if (!abono.valor)
        throw AbonoImposible(l.folioDtll, l.monto, cn);
    return {true, {}};
}

const MessageRequest kLineaYaAnulada{QStringLiteral("La línea ya fue anulada en otra estación."), {}, Icon::Information};

}  // namespace

// Only fixed pieces of SQL go into `where`; what the user typed travels in `valores`, in the order
// of the placeholders. The inner join leaves out a note whose guardian has no row in apoderados.
std::vector<NotaMantencion> BuscaNotas(const FiltroNotas& f, Connection& cn)
{
    QString where;
    platform::Params valores;
    // A physical folio of 0 marks a note not yet issued. This extra condition serves the searches
    // by date and by guardian; the other two set their own folio.
    const QString emitidas = f.soloEmitidas ? QStringLiteral(" AND n.folio_fisico_ntcr <> 0") : QString();
    switch (f.tipo) {
    case BusquedaNotas::Fecha:
        where = QStringLiteral("n.fecha_ntcr BETWEEN ? AND ?") + emitidas;
        // BETWEEN takes in both end dates; with `desde` after `hasta` nothing is found.
        valores = {f.desde, f.hasta};
        break;
    case BusquedaNotas::Apoderado:
        where = QStringLiteral("n.run_apo = ?") + emitidas;
        valores = {f.rut.trimmed()};
        break;
    case BusquedaNotas::Folio:
        where = QStringLiteral("n.folio_fisico_ntcr = ? AND n.colegio = ?");
        valores = {ValorFolio(f.textoFolio), f.colegio};
        break;
    // `valores` stays empty because the condition has no placeholder: notes of every campus come
    // back, whatever dates or guardian the filter holds.
    case BusquedaNotas::NoEmitidas:
        where = QStringLiteral("n.folio_fisico_ntcr = 0");
        break;
    }
    std::vector<NotaMantencion> r;
    auto rs = cn.query(QStringLiteral("SELECT n.folio_fisico_ntcr, n.monto_ntcr, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, "
                                      "a.noms_apo), n.fecha_ntcr, n.folio_ntcr, n.estado_ntcr, n.colegio "
                                      "FROM fnza_ntcr n JOIN apoderados a ON a.rut_apo = n.run_apo WHERE ") +
                           where + QStringLiteral(" ORDER BY n.folio_ntcr"),
                       valores);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toLongLong(), Pesos::deCampo(rs.field(1)), rs.field(2).toString(), rs.field(3).toDate(),
                     rs.field(4).toLongLong(), rs.field(5).toString(), rs.field(6).toString()});
    return r;
}

std::vector<LineaMantencion> LineasNotaMantencion(qint64 folioNtcr, Connection& cn)
{
    std::vector<LineaMantencion> r;
    // `nulo` is returned and not filtered on, so annulled lines stay in the list beside the valid
    // ones.
    auto rs = cn.query(QStringLiteral("SELECT b.folio_blta_fisico, l.monto_pago, g.descripcion, l.folio_dtll_ntcr, "
                                      "l.folio_dtll_rel, l.nulo FROM fnza_detalle_ntcr l "
                                      "JOIN fnza_glosa g ON g.cod_glosa = l.cod_glosa "
                                      "JOIN fnza_boletas b ON b.folio_blta = l.blta_rel "
                                      "WHERE l.folio_ntcr = ? ORDER BY l.folio_dtll_ntcr"),
                       {folioNtcr});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), Pesos::deCampo(rs.field(1)), rs.field(2).toString(), rs.field(3).toLongLong(),
                     rs.field(4).toLongLong(), rs.field(5).toString()});
    return r;
}

namespace {

// The guardians with a plan and a credit note whose `columna` begins with the typed text.
ApoderadosHallados apoderadosConNotas(const QString& columna, const QString& inicio, Connection& cn)
{
    ApoderadosHallados r;
    // `columna` becomes part of the SQL, so it must be a fixed text such as the two callers below
    // pass, never typed input. The subqueries only test existence: a guardian with ten notes still
    // appears once. The ESCAPE character has to agree with the one patronInicio uses.
    auto rs = cn.query(QStringLiteral("SELECT CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS nombre, a.rut_apo "
                                      "FROM apoderados a WHERE %1 LIKE ? ESCAPE '!' "
                                      "AND (SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo LIMIT 1) IS NOT NULL "
                                      "AND (SELECT 1 FROM fnza_ntcr n WHERE n.run_apo = a.rut_apo LIMIT 1) IS NOT NULL "
                                      "ORDER BY %2")
                           .arg(columna, columna == QLatin1String("a.rut_apo") ? QStringLiteral("a.rut_apo")
                                                                               : QStringLiteral("nombre, a.rut_apo")),
                       {patronInicio(inicio)});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return r;
}

}  // namespace

ApoderadosHallados BuscaApoderadosConNotasPorNombre(const QString& inicio, Connection& cn)
{
    // Surnames come first in the compared text, so "Per" finds "Perez Soto Ana", but "Ana" does
    // not.
    return apoderadosConNotas(QStringLiteral("CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo)"), inicio, cn);
}

ApoderadosHallados BuscaApoderadosConNotasPorRut(const QString& inicio, Connection& cn)
{
    return apoderadosConNotas(QStringLiteral("a.rut_apo"), inicio, cn);
}

// Takes the digits the text begins with and gives 0 when there is no usable number: " 125-A" gives
// 125, "A125" gives 0, and "2147483648" gives 0 for being above the largest signed 32-bit value.
qint64 ValorFolio(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    // isDigit also accepts the digits of other scripts; the limit of 128 leaves only 0 to 9.
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    bool ok = false;
    // Eighteen digits fit in a qint64, so the conversion fails only for an empty text, which ends
    // as 0 too.
    const qint64 v = t.left(std::min<qsizetype>(n, 18)).toLongLong(&ok);
    return ok && v <= 2147483647 ? v : 0;
}

// Annuls one line, and the note with it when no valid line is left. With two valid lines,
// annulling the first counts 1 and the note stands; annulling the second counts 0, so the note
// goes too and `notaAnulada` is set. `montoNota` serves only as text for the note's log row.
ResultadoAnulacion AnulaLineaNotaCredito(qint64 folioNtcr, qint64 folioDtllNtcr, const QString& montoNota, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        ResultadoAnulacion r;
        platform::Transaction tx(cn);
        QString runApo;
        bool existe = false;
        const std::vector<LineaAnulable> lineas = bloqueaLineasNota(folioNtcr, folioDtllNtcr, runApo, existe, cn);
        // No line here means it is already annulled or does not belong to this note; both end in
        // the kLineaYaAnulada message.
        const Devolucion d = lineas.empty() ? Devolucion{} : anulaYDevuelve(lineas.front(), cn);
        if (!d.hecha) {
            r.rechazo = d.rechazo.value_or(kLineaYaAnulada);
            return r;
        }
        // Written through the same connection before the commit, so the log row stays or goes
        // together with the annulment.
        data::BitacoraFinanzas(QString(), runApo, kAnularDetalleNota,
                               detalleAnulacionLinea(folioNtcr, lineas.front().monto.texto()), 0, 0, cn);
        // Counted after the line was marked, so that line is no longer among the valid ones.
        const qint64 validas =
            cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_detalle_ntcr WHERE folio_ntcr = ? AND nulo = 'NO'"), {folioNtcr})
                .toLongLong();
        if (validas == 0 && data::AnulaNota(folioNtcr, cn) == 1) {
            data::BitacoraFinanzas(QString(), runApo, kAnularDetalleNota, detalleAnulacionNota(folioNtcr, montoNota), 0, 0, cn);
            r.notaAnulada = true;
        }
        tx.commit();
        r.hecha = true;
        return r;
    });
}

ResultadoAnulacion AnulaNotaCredito(qint64 folioNtcr, const QString& montoNota, Connection& cn)
{
    // Folio 0 stands for no note chosen and is refused before any transaction opens.
    if (folioNtcr == 0) {
        ResultadoAnulacion r;
        r.rechazo = MessageRequest{QStringLiteral("No hay Notas de crédito seleccionadas"), QStringLiteral("Falta Información."),
                                   Icon::Warning};
        return r;
    }
    // The result and the transaction are created inside the lambda, so a repeated run starts clean
    // and carries nothing over from the failed one.
    return platform::retryTransaction(cn, [&] {
        ResultadoAnulacion r;
        platform::Transaction tx(cn);
        QString runApo;
        bool existe = false;
        const std::vector<LineaAnulable> lineas = bloqueaLineasNota(folioNtcr, std::nullopt, runApo, existe, cn);
        for (const LineaAnulable& l : lineas) {
            const Devolucion d = anulaYDevuelve(l, cn);
            // One line that cannot go back refuses the whole note: nothing of this run stays.
            if (d.rechazo) {
                r.rechazo = d.rechazo;
                return r;
            }
            // A line that was no longer valid gets no log row, as nothing was given back for it.
            if (d.hecha)
                data::BitacoraFinanzas(QString(), runApo, kAnularNota, detalleAnulacionLinea(folioNtcr, l.monto.texto()), 0, 0,
                                       cn);
        }
        // A note without valid lines skips the loop and is still annulled here. The test comes
        // after the lines, so returning without a commit also undoes the amounts given back above.
        if (!existe || data::AnulaNota(folioNtcr, cn) != 1) {
            // Annulled meanwhile at another desk: nothing of this run stays.
            r.rechazo = MessageRequest{QStringLiteral("La Nota de Crédito ya fue anulada en otra estación."), {},
                                       Icon::Information};
            return r;
        }
        // The note's own row follows those of its lines: a note with two valid lines leaves three
        // rows in the log.
        data::BitacoraFinanzas(QString(), runApo, kAnularNota, detalleAnulacionNota(folioNtcr, montoNota), 0, 0, cn);
        tx.commit();
        r.hecha = true;
        r.notaAnulada = true;
        return r;
    });
}

// Refuses a text that ValorFolio reads as 0, the value that marks a note not yet issued.
// RegistraNotaNula does not repeat this test, so it has to come first.
std::optional<MessageRequest> ValidaNotaNula(const NotaNula& n)
{
    if (ValorFolio(n.textoFolio) == 0)
        return MessageRequest{QStringLiteral("Folio Invalido."), QStringLiteral("Faltan datos."), Icon::Warning};
    return std::nullopt;
}

// A taken folio is caught twice, by the count and by the unique key, and both give the same
// message without a commit.
ResultadoNotaNula RegistraNotaNula(const NotaNula& n, Connection& cn)
{
    const qint64 folio = ValorFolio(n.textoFolio);
    const MessageRequest existe{QStringLiteral("La Nota de Crédito ya existe en el sistema."),
                                QStringLiteral("ALERTA DE VALIDACIÓN"), Icon::Warning};
    return platform::retryTransaction(cn, [&] {
        ResultadoNotaNula r;
        platform::Transaction tx(cn);
        // The campus is trimmed here and in the insert alike, so the value checked is the value
        // stored.
        if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_ntcr WHERE folio_fisico_ntcr = ? AND colegio = ? "
                                     "LOCK IN SHARE MODE"),
                      {folio, n.colegio.trimmed()})
                .toLongLong() > 0) {
            r.mensaje = existe;
            return r;
        }
        // Shared locks do not exclude one another, so two desks can both count 0 for the same
        // folio. The key then lets one insert through, and the other desk learns that the note
        // exists.
        try {
            data::InsertaNotaNula(folio, n.fecha, n.colegio.trimmed(), common::loginState().NombreUsuario, cn);
        } catch (const platform::DbError& e) {
            // Other database errors must leave the lambda, so that retryTransaction gets to see
            // them.
            if (!e.isDuplicateKey())
                throw;
            r.mensaje = existe;
            return r;
        }
        // A null note comes with no guardian, so the log row carries this fixed RUT in place of
        // one.
        data::BitacoraFinanzas(QString(), QStringLiteral("00000000-0"), QStringLiteral("Ingresar Nota de Credito nula"),
                               QStringLiteral("La boleta con folio fisico ") + n.textoFolio.trimmed() +
                                   QStringLiteral(" y monto 0 fue anulada exitosamente"),
                               0, 0, cn);
        tx.commit();
        r.registrada = true;
        r.mensaje = MessageRequest{QStringLiteral("La Nota de Crédito fue anulada exitosamente."),
                                   QStringLiteral("OPERACIÓN ÉXITOSA"), Icon::Information};
        return r;
    });
}

}  // namespace kalmeo::finance
