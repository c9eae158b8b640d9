/*
 * Annuls receipts by their printed folio and frees ranges of folios whose receipts are already
 * annulled. An annulment finds the internal folio first, then either books an empty null receipt,
 * annuls a current one through AnularBoleta, or voids a 2004 receipt in the legacy book together
 * with its mirror in fnza_boletas. Freeing checks the receipts, their movements and their credit
 * notes under lock before it deletes. Both run inside platform::retryTransaction and report by
 * messages in their result; a refusal returns before the commit. The remaining functions serve the
 * window around them: the user's rights, the campus and reason lists, and the reading of a typed
 * folio.
 */
#include "finance/cashdesk/anulacion.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "data/anulacion_boletas.h"
#include "data/bitacoras.h"
#include "data/boletas.h"
#include "data/bloqueos.h"
#include "data/boletas_masivas.h"
#include "data/legado2004.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_2004.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"
#include "platform/values.h"

#include <cmath>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using platform::Transaction;

namespace {

// Error number raised when a list the window needs comes back empty; database errors keep their
// own native code instead.
constexpr int kErrorVentanaAnulacion = 700;

MessageRequest alertaAnulacion(const QString& texto, Icon icono = Icon::Warning)
{
    return MessageRequest{texto, QStringLiteral("ALERTA"), icono};
}

// Builds the text of an unexpected failure: number, origin, the fixed procedure name, a blank line
// and the description. Both handlers at the end of AnulaFolio use it, one with a finance error's
// origin and the other with the SQL state in that place.
MessageRequest anomaliaAnulacion(const QString& numero, const QString& origen, const QString& descripcion)
{
    return MessageRequest{numero + QStringLiteral("\r\n") + origen + QStringLiteral("\r\nForm_Boletas_Anular.AnularBoletas\r\n\r\n") +
                              descripcion,
                          QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Critical};
}

// Runs a list query whose first column must be the code and whose second must be the text, because
// the rows are read by position and stored with the text first. An empty list counts as an error,
// so a caller that gets a result has at least one item.
std::vector<common::ItemCodigo> listaAnulacion(const QString& sql, const QString& vacia, const QString& origen,
                                               Connection& cn)
{
    std::vector<common::ItemCodigo> r;
    try {
        const platform::RecordSet rs = cn.query(sql);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r.push_back({rs.at(i, 1).toString(), rs.at(i, 0).toString()});
    } catch (const platform::DbError& e) {
        throw ErrorFinanzas(e.nativeCode(), e.message(), QStringLiteral("Form_Boletas_Anular.") + origen);
    }
    // The check stands outside the try block, so an empty list keeps its own number and text.
    // arg() replaces both %1 marks with the same origin, which gives the two lines of the source.
    if (r.empty())
        throw ErrorFinanzas(numeroError(kErrorVentanaAnulacion), vacia,
                            QStringLiteral("Form_Boletas_Anular.%1\r\nForm_Boletas_Anular.%1").arg(origen));
    return r;
}

// Year of a receipt's date for the log text; a date that is missing or invalid gives an empty
// string rather than a year of zero.
QString anioBoleta(const platform::Field& fecha)
{
    const QDate d = fecha.toDate();
    return d.isValid() ? QString::number(d.year()) : QString();
}

// Both folio series of 2004 may book the same number, each with its mirror under the campus code.
// The annulment reaches the campus series' legacy receipt, so the mirror to annul is the one of that
// receipt: same guardian, student and amount. 0 when no single mirror is that receipt's.
Folio espejoDeLaSerieCampus(const platform::RecordSet& espejos, qint64 folio, const QString& colegio, Connection& cn)
{
    // The agreement code tells the two legacy series apart, and it is looked up with the whole
    // campus code, not only its first six characters.
    const QString convenio = common::TraeDato(QStringLiteral("hist_cod_colegio"), QStringLiteral("cod_conv_bci"),
                                              QStringLiteral("colegio = ?"), {colegio}, cn);
    const platform::RecordSet legado =
        cn.query(QStringLiteral("SELECT RUT_APO, CI_ALU, MONTO_TOTAL FROM %1 WHERE FOLIO = ? AND COD_CONV_BCI = ?")
                     .arg(TablaLegado2004(BaseDatosLegado2004(cn), QStringLiteral("bol_apo_x_alu"))),
                 {FolioLegado(QString::number(folio)), convenio});
    // The legacy receipt is the yardstick for the mirrors, so it must be unique: with none or
    // several rows under this folio and agreement, nothing can be matched and the answer is 0.
    if (legado.recordCount() != 1)
        return 0;
    Folio elegido = 0;
    for (qsizetype i = 0; i < espejos.recordCount(); ++i) {
        // Columns are read by position: 1 to 3 of the mirrors are guardian, student and amount,
        // and 0 to 2 of the legacy row are the same three. The names are trimmed on both sides so
        // that padding does not hide a match; changing either SELECT means changing these indexes.
        const bool suyo = espejos.at(i, 1).toString().trimmed() == legado.at(0, 0).toString().trimmed() &&
                          espejos.at(i, 2).toString().trimmed() == legado.at(0, 1).toString().trimmed() &&
                          espejos.at(i, 3).toLongLong() == legado.at(0, 2).toLongLong();
        // A second match makes the choice ambiguous. With mirrors 501 and 502 both equal to the
        // legacy receipt, 501 is chosen first and 502 then turns the answer into 0.
        if (suyo && elegido != 0)
            return 0;
        if (suyo)
            elegido = espejos.at(i, 0).toLongLong();
    }
    return elegido;
}

// The refusal for both ambiguous cases of AnulaFolio: several mirrors with no single match, and
// one mirror whose receipt is found in more than one series.
MessageRequest enLasDosSeries2004(const QString& folio)
{
    return MessageRequest{QStringLiteral("El folio %1 está registrado en las dos series de boletas 2004 y no se puede "
                                         "determinar cuál de ellas anular. No se anuló.")
                              .arg(folio),
                          QStringLiteral("ALERTA"), Icon::Information};
}

// The series (agreement code) of a mirror's own legacy receipt: the one of its folio with its
// guardian, student and amount, in whichever series it was booked. Empty when no legacy receipt is
// the mirror's; nullopt when one of each series is, and the two cannot be told apart.
std::optional<QString> serieDelEspejo(const QString& base, const QString& folioLegado, const platform::RecordSet& espejo,
                                      Connection& cn)
{
    // DISTINCT counts series and not rows, so a receipt kept in several lines of one series still
    // gives a single answer. The mirror's fields 1, 2 and 4 depend on the column order of the
    // locking SELECT in AnulaFolio.
    const platform::RecordSet legado = cn.query(
        QStringLiteral("SELECT DISTINCT COD_CONV_BCI FROM %1 WHERE FOLIO = ? AND TRIM(RUT_APO) = TRIM(?) "
                       "AND TRIM(CI_ALU) = TRIM(?) AND MONTO_TOTAL = ? ORDER BY COD_CONV_BCI")
            .arg(TablaLegado2004(base, QStringLiteral("bol_apo_x_alu"))),
        {folioLegado, espejo.field(1).toString(), espejo.field(2).toString(), espejo.field(4).toLongLong()});
    if (legado.recordCount() > 1)
        return std::nullopt;
    return legado.isEmpty() ? QString() : legado.field(0).toString();
}

}  // namespace

// A right is held when its column in the user's row is not zero. The column name is one of two
// fixed texts placed in the SQL, since a column cannot be a bound parameter; the user name is
// bound.
bool TieneDerechoBoletas(DerechoBoletas derecho, Connection& cn)
{
    const QString columna = derecho == DerechoBoletas::EdicionBoletas ? QStringLiteral("edicion_boletas")
                                                                     : QStringLiteral("liberacion_folios");
    // A read that fails (a lost server) reaches the caller as it is: told as "no right" it would send
    // the user to ask for a right he has.
    const QString valor = cn.scalar(QStringLiteral("SELECT %1 FROM usuarios WHERE aut_nombre_usuario = ? LIMIT 1")
                                        .arg(columna),
                                    {common::loginState().UsuarioActual})
                              .toString();
    return platform::val(valor) != 0;
}

MessageRequest SinDerechoBoletas()
{
    return MessageRequest{QStringLiteral("Ud. no tiene privilegios para realizar cambios en este modulo"), QString(),
                          Icon::Information};
}

// The inner query finds the campuses whose cod_rbd is in establecimientos, and the outer one lists
// each code whose first six characters equal one of those. A longer code therefore appears beside
// the six-character code it begins with.
std::vector<common::ItemCodigo> LlenarColegio(Connection& cn)
{
    return listaAnulacion(QStringLiteral("SELECT h.colegio, h.nombre FROM hist_cod_colegio h WHERE LEFT(h.colegio, 6) IN "
                                         "(SELECT s.colegio FROM hist_cod_colegio s JOIN establecimientos e "
                                         "ON s.cod_rbd = e.rdb) ORDER BY h.colegio"),
                          QStringLiteral("No se encontraron establecimientos."), QStringLiteral("LlenarColegio"), cn);
}

std::vector<common::ItemCodigo> LlenarMotivoAnulacion(Connection& cn)
{
    return listaAnulacion(QStringLiteral("SELECT cod_anul, txt_anul FROM fnza_cod_anulacion"),
                          QStringLiteral("No se encontraron Codigos de Anulación."),
                          QStringLiteral("LlenarMotivoAnulacion"), cn);
}

// Highest printed folio among the annulled receipts of type 3 of exactly this campus code. With no
// such receipt the scalar is null and the result is 0.
qint64 UltimoFolioNuloImpreso(const QString& colegio, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT folio_blta_fisico FROM fnza_boletas WHERE tipo_blta = 3 AND colegio = ? "
                                    "AND estado_blta = 'nula' AND tipo_doc = 'blta' ORDER BY folio_blta_fisico DESC LIMIT 1"),
                     {colegio})
        .toLongLong();
}

// Reads a folio from the start of the text and returns nullopt for empty text or text that does
// not begin with a number. "+15" and ".5" pass the first check, while "A15" and "- 15" do not.
std::optional<qint64> FolioTecleado(const QString& texto)
{
    const QString t = texto.trimmed();
    // A leading number needs a digit before anything else but its sign and point.
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('.'))
        ++i;
    if (i >= t.size() || !t[i].isDigit())
        return std::nullopt;
    const double v = platform::val(t);
    // Keeps the folio within a signed 32-bit integer. The check comes before the rounding, so even
    // 2147483647.4 is refused.
    if (std::fabs(v) > 2147483647.0)
        return std::nullopt;
    return platform::roundHalfEven(v);
}

// Annuls one printed folio. Paths that write set `escrito` after their commit; refusals return
// messages with nothing committed; unexpected errors become a message with `detener` set, so the
// caller can stop.
ResultadoFolio AnulaFolio(const PedidoAnulacion& p, Connection& cn)
{
    const QString n = QString::number(p.folio);
    try {
        return platform::retryTransaction(cn, [&] {
            // The result is built inside the lambda so that, if the attempt is repeated, no
            // message of the earlier one remains in it.
            ResultadoFolio r;
            Transaction tx(cn);
            Folio folioBlta = num_folio_blta(p.folio, p.colegio, cn);
            if (folioBlta == 0) {
                // No receipt was found under this campus, so the 2004 mirrors are tried by the
                // first six characters of the code. A single mirror is taken as it is, several are
                // settled against the legacy receipt, and none leaves the folio at 0.
                const platform::RecordSet espejos =
                    cn.query(QStringLiteral("SELECT folio_blta, run_apo, run_alu, monto_blta FROM fnza_boletas "
                                            "WHERE folio_blta_fisico = ? AND colegio6 = ? AND tipo_doc = 'blta' "
                                            "AND tipo_blta = 3 AND espejo_2004 = 1 ORDER BY folio_blta"),
                             {p.folio, p.colegio.left(6)});
                if (espejos.recordCount() == 1)
                    folioBlta = espejos.at(0, 0).toLongLong();
                else if (espejos.recordCount() > 1) {
                    folioBlta = espejoDeLaSerieCampus(espejos, p.folio, p.colegio, cn);
                    if (folioBlta == 0) {
                        r.mensajes.push_back(enLasDosSeries2004(n));
                        return r;
                    }
                }
            }
            // The folio belongs to no receipt or mirror, so it is booked directly as null. This
            // path commits and returns ahead of the log writes at the end of the function.
            if (folioBlta == 0) {
                CrearBoletaNula(p.folio, p.colegio, p.motivo, cn, p.fecha);
                tx.commit();
                r.escrito = true;
                return r;
            }
            // FOR UPDATE holds the receipt until the transaction ends, so its state cannot change
            // between the checks below and the annulment. The column order matters: later code and
            // serieDelEspejo read these fields by number.
            const platform::RecordSet b =
                cn.query(QStringLiteral("SELECT fecha_blta, run_apo, run_alu, TRIM(estado_blta), monto_blta FROM fnza_boletas "
                                        "WHERE folio_blta = ? AND tipo_blta = 3 FOR UPDATE"),
                         {folioBlta});
            const QString estado = b.isEmpty() ? QString() : b.field(3).toString();
            if (estado == QLatin1String("devo")) {
                r.mensajes.push_back(MessageRequest{QStringLiteral("La Boleta Folio %1 tiene una devolución asociada. "
                                                                   "Por lo tanto, no puede ser anulada.")
                                                        .arg(n),
                                                    QStringLiteral("ALERTA"), Icon::Information});
                return r;
            }
            if (estado == QLatin1String("nula")) {
                r.mensajes.push_back(alertaAnulacion(QStringLiteral("La boleta ya está NULA.")));
                return r;
            }
            const QString runApo = b.field(1).toString(), runAlu = b.field(2).toString();
            QString texto;
            // State "2004" marks a mirror of a legacy receipt, which has to be annulled in two
            // books; other states that get this far go through AnularBoleta.
            if (estado != QLatin1String("2004")) {
                try {
                    const Resultado<bool> anulada = AnularBoleta(p.folio, p.fecha, cn, p.motivo, p.colegio);
                    for (const MessageRequest& m : anulada.avisos.mensajes)
                        r.mensajes.push_back(m);
                } catch (const ErrorFinanzas& e) {
                    // Only this error has a plain explanation for the user. Any other is thrown
                    // again and reaches the outer handler, which reports it as an anomaly.
                    if (!e.es(errores::kSinFolioInterno))
                        throw;
                    // Annulled by another workstation a moment ago: said as the program said it.
                    r.mensajes.push_back(alertaAnulacion(QStringLiteral("La boleta ya está NULA.")));
                    r.mensajes.push_back(MessageRequest{QStringLiteral("No se pudo anular la boleta nº%1.").arg(n),
                                                        QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning});
                    return r;
                }
                texto = QStringLiteral("La boleta con folio %1 ha sido anulada, en el año %2").arg(n, anioBoleta(b.field(0)));
            } else {
                const QString base = BaseDatosLegado2004(cn);
                const QString folioLegado = FolioLegado(n);
                // Both series number their receipts alike: the mirror's receipt is voided, with its
                // payments, in the series it was booked in, and nothing is written into the other.
                const std::optional<QString> convenio = serieDelEspejo(base, folioLegado, b, cn);
                if (!convenio) {
                    r.mensajes.push_back(enLasDosSeries2004(n));
                    return r;
                }
                // An empty series is not a refusal: the user is told, the legacy writes are
                // skipped and the mirror is still annulled below.
                if (convenio->isEmpty()) {
                    r.mensajes.push_back(MessageRequest{
                        QStringLiteral("La boleta 2004 folio %1 no está en el libro 2004 (ninguna boleta de ese folio es "
                                       "de su apoderado, alumno y monto): se anula solo en el libro actual.")
                            .arg(n),
                        QStringLiteral("ALERTA"), Icon::Information});
                } else {
                    // Guard of the legacy folio check, as the legacy booking takes it (data/bloqueos.h).
                    data::TomaBloqueo(QStringLiteral("legado2004:") + *convenio, common::loginState().UsuarioActual, cn);
                    // The receipt and its payments are changed under the lock just taken and with
                    // the same folio and series, so the other series' receipt of the same number
                    // stays untouched.
                    data::AnulaBoletaLegado(base, folioLegado, *convenio, p.fecha, p.motivo, cn);
                    data::BorraPagosLegado(base, folioLegado, *convenio, cn);
                }
                // Exactly one mirror must change. Otherwise the exception leaves before the
                // commit, so the legacy book is not committed as annulled while the mirror still
                // stands.
                if (data::AnulaBoletaEspejo(folioBlta, p.motivo, cn) != 1)
                    throw ErrorFinanzas(numeroError(errores::kEstadoNoActualizado),
                                        QStringLiteral("Fallo al actualizar estado de 'fnza_boleta', en folio nº") + n);
                texto = QStringLiteral("La boleta con folio %1 a sido anulada, en el año %2").arg(n, anioBoleta(b.field(0)));
            }
            // Both log entries are written before the commit, on the same connection, so they
            // belong to the same transaction as the annulment they describe.
            data::BitacoraFinanzas(runAlu, runApo, QStringLiteral("Anulación de Boleta"), texto, 0, 0, cn);
            const common::LoginState& s = common::loginState();
            data::InsertaLogAnulacion(s.UsuarioActual, s.NombreUsuario, p.folio, p.tieneCopia, cn);
            tx.commit();
            r.escrito = true;
            return r;
        });
    } catch (const ErrorFinanzas& e) {
        // A new result replaces whatever the failed attempt had gathered, so the user sees the
        // anomaly alone.
        ResultadoFolio r;
        r.mensajes.push_back(anomaliaAnulacion(QString::number(e.numero()), e.origen(), e.descripcion()));
        r.detener = true;
        return r;
    } catch (const platform::DbError& e) {
        ResultadoFolio r;
        r.mensajes.push_back(
            platform::toldWithKindOf(anomaliaAnulacion(QString::number(e.nativeCode()), e.sqlState(), e.message()), e));
        r.detener = true;
        return r;
    }
}

// Deletes the annulled receipts of a range of printed folios. It is all or nothing: one receipt or
// movement that is not null, or one credit note, refuses the whole range.
ResultadoLiberacionFolios LiberaFolios(const QString& inicial, const QString& final_, Connection& cn)
{
    ResultadoLiberacionFolios r;
    if (!TieneDerechoBoletas(DerechoBoletas::LiberacionFolios, cn)) {
        r.mensaje = SinDerechoBoletas();
        r.vaciaCajas = false;
        return r;
    }
    // Stricter than FolioTecleado: the entire trimmed text must be a whole number within 32 bits,
    // so "12a" and "12.5" are refused. toLongLong accepts a leading plus sign, which is why that
    // is tested separately.
    const auto entero = [](const QString& t) -> std::optional<qint64> {
        bool ok = false;
        const QString s = t.trimmed();
        const qint64 v = s.toLongLong(&ok);
        if (!ok || s.startsWith(QLatin1Char('+')) || std::llabs(v) > 2147483647)
            return std::nullopt;
        return v;
    };
    const auto ini = entero(inicial), fin = entero(final_);
    if (!ini || !fin) {
        r.mensaje = MessageRequest{QStringLiteral("Los folios deben ser números enteros."), QString(), Icon::Information};
        return r;
    }
    // A reversed range passes this test, since 120 to 100 gives -20; BETWEEN then matches no row
    // and the answer is that the range does not exist.
    if (*fin - *ini > 20) {
        r.mensaje = MessageRequest{QStringLiteral("Ud. no puede eliminar un rango de mas de 20 folios"), QString(), Icon::None};
        return r;
    }
    return platform::retryTransaction(cn, [&] {
        ResultadoLiberacionFolios res;
        const MessageRequest noNulas{QStringLiteral("Los folios NO se pueden liberar si las boletas no se encuentran nulas"),
                                     QString(), Icon::Information};
        Transaction tx(cn);
        // The range is read under lock: a receipt booked into it meanwhile waits, and is then seen.
        const platform::RecordSet boletas =
            cn.query(QStringLiteral("SELECT folio_blta, folio_blta_fisico, estado_blta FROM fnza_boletas "
                                    "WHERE folio_blta_fisico BETWEEN ? AND ? ORDER BY folio_blta FOR UPDATE"),
                     {*ini, *fin});
        if (boletas.isEmpty()) {
            res.mensaje = MessageRequest{QStringLiteral("No existe ese rango de folios"), QString(), Icon::Information};
            return res;
        }
        // These become the lowest and highest folios really found, for the log. Asking for 100 to
        // 110 when receipts exist from 102 to 107 records 102 and 107.
        qint64 menor = boletas.at(0, 1).toLongLong(), mayor = menor;
        for (qsizetype i = 0; i < boletas.recordCount(); ++i) {
            menor = std::min(menor, boletas.at(i, 1).toLongLong());
            mayor = std::max(mayor, boletas.at(i, 1).toLongLong());
            if (boletas.at(i, 2).toString() != QLatin1String("nula")) {
                res.mensaje = noNulas;
                return res;
            }
        }
        // A null receipt may still be tied to a movement that is not null, and deleting it would
        // leave that movement without its receipt. The movements are reached through the detail
        // lines and locked as well; a receipt without movements passes.
        const platform::RecordSet movimientos =
            cn.query(QStringLiteral("SELECT m.folio_mvto, m.estado_pago FROM fnza_movimientos_mensualidad m "
                                    "JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto JOIN fnza_boletas b "
                                    "ON b.folio_blta = l.folio_blta WHERE b.folio_blta_fisico BETWEEN ? AND ? "
                                    "ORDER BY m.folio_mvto FOR UPDATE"),
                     {*ini, *fin});
        for (qsizetype i = 0; i < movimientos.recordCount(); ++i)
            if (movimientos.at(i, 1).toString() != QLatin1String("nula")) {
                res.mensaje = noNulas;
                return res;
            }
        // A credit note names its receipt: an annulled receipt a note gave part of back stays booked.
        const QVariant conNota = cn.scalar(
            QStringLiteral("SELECT MIN(b.folio_blta_fisico) FROM fnza_boletas b JOIN fnza_detalle_ntcr l "
                           "ON l.blta_rel = b.folio_blta WHERE b.folio_blta_fisico BETWEEN ? AND ? LOCK IN SHARE MODE"),
            {*ini, *fin});
        // MIN gives one row even when nothing matches, holding null, so null means no credit note.
        // Otherwise the value is the lowest folio that has one, and the message names it. The
        // shared lock makes the query read current rows rather than an older snapshot.
        if (!conNota.isNull()) {
            res.mensaje = MessageRequest{QStringLiteral("Los folios NO se pueden liberar: la boleta nº%1 tiene notas de "
                                                        "crédito, que la nombran.")
                                             .arg(conNota.toLongLong()),
                                         QString(), Icon::Information};
            return res;
        }
        // Deletion comes after the three checks, with their locks still held, and uses the same
        // limits they were run with.
        data::EliminaBoletasNulas(*ini, *fin, cn);
        // Logged in the same transaction as the deletion, so the two are committed together; the
        // found limits go both into the text and as the entry's two numbers.
        data::BitacoraFinanzas(QString(), QString(), QStringLiteral("Liberación de folios"),
                               QStringLiteral("Se han liberado los folios desde el %1 hasta el %2").arg(menor).arg(mayor),
                               menor, mayor, cn);
        tx.commit();
        res.liberados = true;
        res.mensaje = MessageRequest{QStringLiteral("Los folios fueron liberados satisfactoriamente"), QString(),
                                     Icon::Information};
        return res;
    });
}

}  // namespace kalmeo::finance
