/*
 * Issues credit notes on paper and electronically, and books them. On paper,
 * `PreparaImpresionNota` only checks and lays out the document, and `IngresaNotaLibro` then gives
 * the note its folio in a transaction. Electronically, `EnviaNotaElectronica` claims the folio in
 * `fnza_folios_electronicos` and writes the transfer row in one transaction, then writes the
 * import file and starts the connector; the note stays pending until `IngresaNotaLibro` books it.
 * Both transactions first lock the note through `notaComoSeMostro` and refuse it if it differs
 * from what the window showed. Refusals come back in the result as messages, while other database
 * errors are raised.
 */
#include "finance/cashdesk/ntcr_emision.h"

#include "common/base64.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/num2let.h"
#include "data/bitacoras.h"
#include "data/centralizacion.h"
#include "data/caja_electronica.h"
#include "data/notas_credito.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/paths.h"
#include "platform/retry.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <map>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

const QString kFolioUsadoImpresion = QStringLiteral("Folio de boleta ya se encuentra ingresado a la Base de Datos");
const QString kFolioUsadoLibro = QStringLiteral("Folio de Nota de Crédito ya se encuentra ingresado a la Base de Datos");

MessageRequest avisoNota(const QString& texto, Icon icono = Icon::None, const QString& titulo = {})
{
    return MessageRequest{texto, titulo, icono};
}

const QString kCodColegio = QStringLiteral("CODVQ");
// What CampusNota reads of cfg.
const QStringList kCfgCampusNota{QStringLiteral("NtcrBaseContable"), QStringLiteral("NtcrFolioMinimoEmision"),
                                 QStringLiteral("NtcrFolioMinimoLibro")};

// A value of the import text: nothing that would end a field, a line or a quoted value early.
QString campoNota(const QString& valor)
{
    return LimpiaCampoDocumento(valor).remove(QLatin1Char('"'));
}

// `campoNota` has already removed the quotes inside the value, so the two added here are the only
// ones and the field ends where it should.
QString entreComillas(const QString& valor)
{
    return QLatin1Char('"') + campoNota(valor) + QLatin1Char('"');
}

// Payment form, folio box: the checks both issues and the book entry share, in the Parts' order.
std::optional<MessageRequest> validaFormaYFolio(const EmisionNota& e, qint64& folio)
{
    // `folio` is written only when every check passes. After a nullopt from here the payment form
    // is known to exist, which is why the callers use the pointer of `FormaPagoNotaDe` without
    // testing it again.
    if (!FormaPagoNotaDe(e.formaPago))
        return avisoNota(QStringLiteral("Debe Seleccionar tipo de pago"));
    if (e.textoFolio.trimmed().isEmpty())
        return avisoNota(QStringLiteral("Ingrese el folio de la nota de credito"));
    const std::optional<qint64> f = LeeFolioNota(e.textoFolio);
    if (!f)
        return avisoNota(QStringLiteral("El folio \"%1\" no es un número de folio válido.").arg(e.textoFolio.trimmed().left(20)),
                         Icon::Information);
    folio = *f;
    return std::nullopt;
}

const MessageRequest kNotaCambiada{
    QStringLiteral("La nota de crédito cambió en otra estación desde que se cargó (se agregaron, quitaron o anularon "
                   "líneas, o ya fue emitida). Revísela y emítala de nuevo."),
    {}, Icon::Information};

// The note locked with its lines, both read again in one statement: still pending in the state
// shown, of the guardian and campus shown, with exactly the lines shown. When `reclamo` is given it
// takes, from the same statement, the lowest folio a sending of the note to `base` claimed (null:
// none): a note's claims are made only under this lock, so they need no lock of their own.
bool notaComoSeMostro(const EmisionNota& e, Connection& cn, const QString& base = {}, QVariant* reclamo = nullptr)
{
    // A note number of 0 means there is no stored note to compare, so it is refused without a
    // query.
    if (e.nota.folioNtcr == 0)
        return false;
    platform::Params valores;
    // Parameters bind in the order of the question marks: the one for `base` stands in the select
    // list, ahead of the note's number in the WHERE, so it must go in first and only when that
    // subquery is present.
    if (reclamo)
        valores << base;
    valores << e.nota.folioNtcr;
    // The LEFT JOIN still returns the note when it has no lines, so an empty note can be told from
    // a deleted one. FOR UPDATE holds what was read until the transaction ends, so this must be
    // called inside one; outside it the comparison would protect nothing that follows.
    auto rs = cn.query(QStringLiteral("SELECT n.folio_fisico_ntcr, n.estado_ntcr, n.run_apo, n.colegio, %1, "
                                      "d.folio_dtll_ntcr, d.monto_pago, d.nulo FROM fnza_ntcr n "
                                      "LEFT JOIN fnza_detalle_ntcr d ON d.folio_ntcr = n.folio_ntcr "
                                      "WHERE n.folio_ntcr = ? ORDER BY d.folio_dtll_ntcr FOR UPDATE")
                           .arg(reclamo ? QStringLiteral("(SELECT MIN(f.folio) FROM fnza_folios_electronicos f "
                                                         "WHERE f.tipo_doc = 'N' AND f.base_contable = ? "
                                                         "AND f.folio_ntcr = n.folio_ntcr)")
                                        : QStringLiteral("NULL")),
                       valores);
    if (rs.isEmpty())
        return false;
    if (reclamo)
        *reclamo = rs.field(4).toVariant();
    // A physical folio other than 0 means the note was already issued. The guardian's id is
    // trimmed on the window's side only, as it is stored without the blanks the window may carry.
    if (rs.field(0).toLongLong() != 0 || rs.field(1).toString() != e.estado || rs.field(2).toString() != e.rutApo.trimmed() ||
        rs.field(3).toString() != e.colegio)
        return false;
    // Keyed by the line's own number, so the order in which the window holds the lines does not
    // matter. The null test skips the single row that the LEFT JOIN gives for a note without
    // lines.
    std::map<qint64, std::pair<Pesos, bool>> guardadas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!rs.field(5).isNull())
            guardadas[rs.field(5).toLongLong()] = {Pesos::deCampo(rs.field(6)), rs.field(7).toString() == QLatin1String("SI")};
    // Equal counts plus every shown line found make the two sets the same. Without the count, a
    // line added at another workstation would go unnoticed: three shown lines would all be found
    // among four stored ones.
    if (guardadas.size() != e.nota.lineas.size())
        return false;
    for (const LineaNota& l : e.nota.lineas) {
        // A line must match in amount and in its annulled mark as well, because both change the
        // total and the text that are issued.
        const auto it = guardadas.find(l.folioDtllNtcr);
        if (it == guardadas.end() || it->second.first != l.monto || it->second.second != l.nula)
            return false;
    }
    return true;
}

struct CampusNotaFijo {
    const char* codigo;
    const char* base;
    qint64 primerFolio;
    qint64 pisoEmision;
    qint64 pisoLibro;
    bool vencidos;
};
// In field order: campus code, accounting base, first folio, floor for issuing, floor for booking,
// and whether the floor's message adds that the lower folios are expired. A floor of 0 switches
// that check off. The `cfg` table can override the base and the two floors, but not the first
// folio or the last mark.
const CampusNotaFijo kCampusNota[] = {
    {"QRA001", "TOLVENA", 1001, 3120, 1125, true},
    {"QRK001", "QUENAL", 281, 4864, 0, false},
    {"QRB001", "CORPORACIONVQ", 4564, 4864, 0, false},
    {"QRC001", "CORPORACIONVQ", 4564, 4864, 0, false},
    {"QRD001", "CORPORACIONVQ", 4564, 4864, 0, false},
    {"QRH001", "CORPORACIONVQ", 4564, 4864, 0, false},
    {"QRF001", "PERNAL", 4564, 4864, 0, false},
    {"QRJ001", "TAMIRU", 4564, 4864, 0, false},
};

}  // namespace

// The array is static, so the returned pointer stays valid for the whole run. The bound in the
// return must grow together with the array, or a new form would be answered with nullptr.
const FormaPagoNota* FormaPagoNotaDe(int opcion)
{
    static const FormaPagoNota formas[] = {
        {QStringLiteral("chqu"), QStringLiteral("102")},
        {QStringLiteral("ctdo"), QStringLiteral("101")},
        {QStringLiteral("otro"), QStringLiteral("108")},
    };
    return opcion >= 0 && opcion < 3 ? &formas[opcion] : nullptr;
}

std::optional<qint64> LeeFolioNota(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // `isDigit` also accepts the digits of other scripts, hence the second test that leaves only
    // ASCII ones. Signs, blanks inside the number and separators are refused here too, so "-5" and
    // "1.200" are not folios.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // `ok` is false when the digits overflow 64 bits; the second test keeps the folio within a
    // signed 32-bit integer, so "2147483647" is read and "2147483648" is not.
    if (!ok || v > 2147483647)
        return std::nullopt;
    return v;
}

// An electronic folio collides only with electronic notes (type 3), a paper one with any note of
// the campus. With `bloquea` the read is a locking one: it sees the latest committed rows and
// holds them until the transaction ends, so it has a use only inside a transaction.
bool FolioNotaUsado(qint64 folio, const QString& colegio, ClaseNota clase, Connection& cn, bool bloquea)
{
    const QString tipo = clase == ClaseNota::Electronica ? QStringLiteral(" AND tipo_ntcr = 3") : QString();
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_ntcr WHERE colegio = ? AND folio_fisico_ntcr = ?") + tipo +
                         (bloquea ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                     {colegio, folio})
               .toLongLong() > 0;
}

// --- Paper ----------------------------------------------------------------------------------------

Pesos TotalNotaImpresa(const NotaImpresa& n)
{
    // Annulled lines are still printed, with "(nulo)" and their amount, but do not count here.
    // Lines of 1000, an annulled 500 and 200 give 1200.
    Pesos total;
    for (const LineaImpresaNota& l : n.lineas)
        if (!l.nula)
            total += l.monto;
    return total;
}

QString DocumentoNotaPapel(const NotaImpresa& n)
{
    // A text that starts at `columna` and the blanks that bring the next field to `siguiente`.
    auto campo = [](const QString& texto, int columna, int siguiente) {
        const int ancho = siguiente - columna;
        // Cuts to one character less than the width, so at least one blank always separates the
        // field from the next. The name, from column 16 to 101, has a width of 85 and keeps at
        // most 84 characters.
        const QString t = texto.size() >= ancho ? texto.left(ancho - 1) : texto;
        return t + QString(ancho - t.size(), QLatin1Char(' '));
    };
    const QString margen16(15, QLatin1Char(' '));
    const QString margen107(106, QLatin1Char(' '));
    QString direccion = n.direccion;
    direccion.remove(QLatin1Char(','));
    const Pesos total = TotalNotaImpresa(n);
    common::clsNum2Let palabras;
    palabras.setNumero(total.valor());

    QStringList l;
    // Character 15 is SI, which sets the printer to condensed; the columns used below count on
    // that pitch. It shares the first line with nothing else.
    l << QString(QChar(15));
    for (int i = 2; i <= 13; ++i)
        l << QString();
    l << margen16 + campo(n.nombre, 16, 101) + n.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    l << QString();
    l << margen16 + campo(direccion, 16, 101) + n.rut;
    l << QString();
    l << margen16 + n.comuna;
    l << QString();
    l << margen107 + n.fono;
    for (int i = 21; i <= 24; ++i)
        l << QString();
    for (const LineaImpresaNota& d : n.lineas) {
        const QString texto = (d.nula ? QStringLiteral("(nulo)") : QString()) + d.glosa + QStringLiteral("     Boleta: ") +
                              d.folioBoleta;
        l << QString(13, QLatin1Char(' ')) + campo(texto, 14, 107) + d.monto.texto();
    }
    // Fills the detail area up to 23 lines so that the totals keep their place: 3 details are
    // followed by 20 blank lines. The layout holds for up to 23 details, since each further one
    // moves the totals down a line.
    for (std::size_t i = n.lineas.size(); i < 23; ++i)
        l << QString();
    l << QString(30, QLatin1Char(' ')) + palabras.ALetra();
    for (int i = 49; i <= 52; ++i)
        l << QString();
    l << margen107 + total.texto();
    for (int i = 54; i <= 56; ++i)
        l << QString();
    l << margen107 + total.texto();
    for (int i = 58; i <= 61; ++i)
        l << QString();
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

namespace {

// A guardian's columns for a note, read from `a` (apoderados) and `g` (codigos__geograficos).
const QString kColumnasApoderadoNota = QStringLiteral("CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), a.dir_apo, "
                                                      "g.comuna, a.fon_c_apo, a.email");

// `desde` is the position of the first of the five columns of `kColumnasApoderadoNota`; the order
// here must follow that constant, which both queries share.
ApoderadoNota apoderadoNotaDe(const platform::RecordSet& rs, int desde)
{
    ApoderadoNota a;
    a.nombre = rs.field(desde).toString();
    a.direccion = rs.field(desde + 1).toString();
    a.comuna = rs.field(desde + 2).toString();
    a.fono = rs.field(desde + 3).toString();
    a.correo = rs.field(desde + 4).toString();
    return a;
}

}  // namespace

// The LEFT JOIN keeps a guardian whose commune code has no match, with the commune left blank. An
// unknown guardian gives an empty value and not an error, so the document then goes out with those
// fields blank.
ApoderadoNota LeeApoderadoNota(const QString& rutApo, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT %1 FROM apoderados a "
                                            "LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
                                            "WHERE a.rut_apo = ? LIMIT 1")
                                 .arg(kColumnasApoderadoNota),
                             {rutApo.trimmed()});
    return rs.isEmpty() ? ApoderadoNota{} : apoderadoNotaDe(rs, 0);
}

// Writes nothing to the database. The folio check here takes no lock, so another workstation may
// use the folio while the paper prints; `IngresaNotaLibro` repeats the check under lock when the
// note is booked.
ImpresionNota PreparaImpresionNota(const EmisionNota& e, Connection& cn)
{
    ImpresionNota r;
    if (auto m = validaFormaYFolio(e, r.folio)) {
        r.rechazo = m;
        return r;
    }
    if (FolioNotaUsado(r.folio, e.colegio, ClaseNota::Papel, cn)) {
        r.rechazo = avisoNota(kFolioUsadoImpresion, Icon::Critical);
        return r;
    }
    const ApoderadoNota a = LeeApoderadoNota(e.rutApo, cn);
    NotaImpresa n{a.nombre, a.direccion, a.comuna, a.fono, e.rutApo, e.fecha, {}};
    for (const LineaNota& l : e.nota.lineas)
        n.lineas.push_back({l.glosa, l.nula, l.folioBoleta, l.monto});
    r.documento = DocumentoNotaPapel(n);
    return r;
}

ResultadoNota IngresaNotaLibro(const EmisionNota& e, ClaseNota clase, bool conAuditoria, Connection& cn)
{
    ResultadoNota r;
    if (auto m = validaFormaYFolio(e, r.folio)) {
        r.rechazo = m;
        return r;
    }
    const FormaPagoNota* forma = FormaPagoNotaDe(e.formaPago);
    const MessageRequest usado =
        avisoNota(conAuditoria ? kFolioUsadoLibro : kFolioUsadoImpresion, Icon::Critical);
    const bool electronica = clase == ClaseNota::Electronica;
    // The body can run more than once, so each attempt starts from a fresh `x` and takes only the
    // folio already read; a refusal left over from a failed attempt would otherwise reach the
    // caller.
    return platform::retryTransaction(cn, [&] {
        ResultadoNota x;
        x.folio = r.folio;
        platform::Transaction tx(cn);
        // The folio rule first, as the cashier typed a folio before anything else could change.
        if (FolioNotaUsado(x.folio, e.colegio, clase, cn, true)) {
            x.rechazo = usado;
            return x;
        }
        // From here the note is locked until the transaction ends, so its lines cannot change
        // between this comparison and the issue below.
        if (!notaComoSeMostro(e, cn)) {
            x.rechazo = kNotaCambiada;
            return x;
        }
        // The check above cannot stop two workstations that take the same free folio at once; the
        // table's unique key does, and that error becomes the same refusal as a folio found in
        // use. Any other database error is passed on. A count other than 1 means the note was no
        // longer there to be issued.
        try {
            if (data::EmiteNota(e.nota.folioNtcr, x.folio, forma->codigo, e.fecha, electronica, cn) != 1) {
                x.rechazo = kNotaCambiada;
                return x;
            }
        } catch (const platform::DbError& err) {
            if (!err.isDuplicateKey())
                throw;
            x.rechazo = usado;
            return x;
        }
        // The reversals and the audit row go before the commit, so the note is never booked
        // without them, nor they without the note.
        data::AnotaReversosNota(e.nota.folioNtcr, e.fecha, cn);
        if (conAuditoria)
            data::BitacoraFinanzas(e.runAlu, e.rutApo.trimmed(), QStringLiteral("Notas de Credito"),
                                   QStringLiteral("Se ha generado la nota de credito con folio físico ") + QString::number(x.folio) +
                                       QStringLiteral(" con monto ") + e.textoTotal + QStringLiteral(" y con fecha ") +
                                       e.fecha.toString(QStringLiteral("yyyy-MM-dd")),
                                   0, 0, cn);
        tx.commit();
        x.emitida = true;
        return x;
    });
}

// --- Electronic -----------------------------------------------------------------------------------

namespace {

// The campus of `codColegio` with the overrides of `cfg` (read with kCfgCampusNota).
CampusNotaElectronica campusNotaDe(const QString& codColegio, const QHash<QString, QString>& cfg)
{
    // A campus missing from the table keeps the default values of the struct, on which the
    // overrides still apply.
    CampusNotaElectronica c;
    for (const CampusNotaFijo& f : kCampusNota)
        if (codColegio == QLatin1String(f.codigo))
            c = {QString::fromLatin1(f.base), f.primerFolio, f.pisoEmision, f.pisoLibro, f.vencidos};
    if (const QString base = cfg.value(kCfgCampusNota[0]); !base.isEmpty())
        c.base = base;
    // A missing or non-numeric setting leaves `ok` false and the fixed floor stands. A "0" does
    // convert, and so turns the floor off: with it, QRA001 loses its issuing floor of 3120.
    bool ok = false;
    if (const qint64 v = cfg.value(kCfgCampusNota[1]).toLongLong(&ok); ok)
        c.pisoEmision = v;
    if (const qint64 v = cfg.value(kCfgCampusNota[2]).toLongLong(&ok); ok)
        c.pisoLibro = v;
    return c;
}

}  // namespace

CampusNotaElectronica CampusNota(const QString& codColegio, Connection& cn)
{
    return campusNotaDe(codColegio, ValoresCfg(kCfgCampusNota, cn));
}

// With a first folio of 1001, no previous note proposes 1001, a last one of 900 also proposes
// 1001, and a last one of 5000 proposes 5001.
qint64 PropuestaDesde(std::optional<qint64> ultimo, qint64 primerFolio)
{
    return ultimo ? std::max(*ultimo + 1, primerFolio) : primerFolio;
}

qint64 PrimerFolioNotaLibre(qint64 desde, const QString& colegio, const QString& base, Connection& cn)
{
    // The accounting system may not yet hold what the campus booked or sent: its folios are taken
    // too, or the first issue under the proposal would be refused.
    auto r = cn.query(QStringLiteral("SELECT folio_fisico_ntcr FROM fnza_ntcr WHERE colegio = ? AND tipo_ntcr = 3 "
                                     "AND folio_fisico_ntcr >= ? "
                                     "UNION SELECT folio FROM fnza_folios_electronicos WHERE tipo_doc = 'N' "
                                     "AND base_contable = ? AND folio >= ? ORDER BY 1"),
                      {colegio, desde, base, desde});
    // Relies on the ascending order of the query: each taken folio equal to the candidate pushes
    // it up by one, and the first gap ends the loop. From 10 with 10, 11 and 13 taken, the
    // candidate goes to 11, then 12, and stops at 13.
    qint64 folio = desde;
    for (r.moveFirst(); !r.eof() && r.field(0).toLongLong() <= folio; r.moveNext())
        if (r.field(0).toLongLong() == folio)
            ++folio;
    return folio;
}

PropuestaFolioNota ProponeFolioNota(AlmacenContable& almacen, const AjustesCaja& ajustes, Connection& cn)
{
    PropuestaFolioNota p;
    const QHash<QString, QString> cfg = ValoresCfg(kCfgCampusNota + QStringList{kCodColegio}, cn);
    const QString codColegio = cfg.value(kCodColegio);
    const CampusNotaElectronica c = campusNotaDe(codColegio, cfg);
    // A failure to validate the base or to reach either database is returned as text in
    // `problema`, leaving the folio without a proposal, so that the cashier can still type one.
    // The settings are read before the try, and an error there is raised.
    try {
        const QString base = BaseContableValidada(c.base, ajustes.basesContables);
        p.folio = PrimerFolioNotaLibre(PropuestaDesde(almacen.UltimoFolioNotaCredito(base), c.primerFolio), codColegio,
                                       base, cn);
    } catch (const ErrorFinanzas& e) {
        p.problema = e.descripcion();
    } catch (const platform::DbError& e) {
        p.problema = e.message();
    }
    return p;
}

// An unreadable folio passes, because `validaFormaYFolio` has the message for it. The floor itself
// is allowed: with 3120, folio 3119 is refused with "Folio debe ser mayor a 3119" and 3120 goes
// on.
std::optional<MessageRequest> PisoEmisionNota(const QString& textoFolio, const CampusNotaElectronica& c)
{
    const std::optional<qint64> folio = LeeFolioNota(textoFolio);
    if (!folio || c.pisoEmision <= 0 || *folio >= c.pisoEmision)
        return std::nullopt;
    return avisoNota(QStringLiteral("Folio debe ser mayor a %1").arg(c.pisoEmision - 1) +
                         (c.vencidos ? QStringLiteral(", porque estos estan vencidos") : QString()),
                     Icon::Information);
}

// Booking has its own floor, which `IngresaNotaLibro` does not apply: the caller asks for it
// before booking.
std::optional<MessageRequest> PisoLibroNota(const QString& textoFolio, const CampusNotaElectronica& c)
{
    const std::optional<qint64> folio = LeeFolioNota(textoFolio);
    if (!folio || c.pisoLibro <= 0 || *folio >= c.pisoLibro)
        return std::nullopt;
    return avisoNota(QStringLiteral("Folio debe ser mayor a %1").arg(c.pisoLibro - 1), Icon::Information);
}

// A light test, not a validation of the address: at least 10 characters after trimming, with an at
// sign and a dot somewhere. Anything else, blank included, takes the default.
QString CorreoNota(const QString& correo, const QString& porDefecto)
{
    const QString c = correo.trimmed();
    return c.size() > 9 && c.contains(QLatin1Char('@')) && c.contains(QLatin1Char('.')) ? c : porDefecto;
}

QStringList LineasNotaElectronica(const NotaElectronica& n)
{
    QStringList r{CabeceraDocumentoVenta()};
    QString direccion = n.direccion;
    direccion.remove(QLatin1Char(','));
    // One record serves all the lines: the note's data is set once and repeated on each, and the
    // loop changes only the receipt referred to, the detail and the price. A field set for one
    // line therefore stays for the following ones unless it is assigned again. A note without
    // lines gives the heading alone.
    CamposDocumentoVenta c;
    c.tipo = QStringLiteral("N");
    c.bodega = campoNota(n.bodega);
    c.folio = campoNota(n.folio);
    c.fecha = n.fecha;
    c.tipoDocumento = QStringLiteral("02");
    c.observacion = entreComillas(n.observacion);
    c.referencias[0] = QStringLiteral("1");
    c.referencias[2] = QStringLiteral("2");
    c.referencias[4] = QStringLiteral("B");
    c.rut = campoNota(n.rutApo);
    c.nombre = entreComillas(n.nombreApo);
    c.giro = QString::number(n.fecha.year());
    c.correo = entreComillas(n.correo);
    c.direccion = entreComillas(direccion);
    c.agno = campoNota(n.agnoBoletas);
    c.comuna = campoNota(n.comuna);
    c.ciudad = QStringLiteral("Santiago");
    c.condicionPago = campoNota(n.condicionPago);
    c.total = n.total.texto();
    c.producto = QStringLiteral("B99");
    for (const LineaElectronicaNota& l : n.lineas) {
        c.referencias[3] = campoNota(l.folioBoleta);
        c.detalle = entreComillas((l.nula ? QStringLiteral("(nulo)") : QString()) + l.glosa +
                                  QStringLiteral("          Boleta: ") + l.folioBoleta);
        c.precio = l.monto.texto();
        r << LineaDocumentoVenta(c);
    }
    return r;
}

namespace {

// What a sending reads before its transaction, in one statement: the cashier's import-file path,
// coordinator and certificate; the campus settings (each as ValoresCfg takes it: the one of no
// year first); whether an issued electronic note holds the folio; the guardian.
struct LecturaEnvio {
    bool conUsuario = false;
    QString ruta, coordinador, certificado;
    QHash<QString, QString> cfg;
    bool folioUsado = false;
    ApoderadoNota apoderado;
};

LecturaEnvio leeEnvio(const QStringList& claves, qint64 folio, const QString& colegio, const QString& rutApo,
                      Connection& cn)
{
    QStringList cfg;
    platform::Params valores;
    for (const QString& clave : claves) {
        cfg << QStringLiteral("(SELECT valor FROM cfg WHERE param = ? ORDER BY agno <> '', agno LIMIT 1)");
        valores << clave;
    }
    // The values must follow the question marks of the text: the settings first, then campus and
    // folio of the count, then the user and the guardian of the joins.
    valores << colegio << folio << common::loginState().UsuarioActual << rutApo.trimmed();
    // Selecting from a one-row subquery guarantees a row even when the user or the guardian does
    // not exist; the two IS NOT NULL columns tell those cases apart from blank data.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT u.aut_nombre_usuario IS NOT NULL, u.ruta_softland, u.numero_coordinador, "
                       "u.certificado_digital, %1, (SELECT COUNT(*) FROM fnza_ntcr WHERE colegio = ? AND "
                       "folio_fisico_ntcr = ? AND tipo_ntcr = 3), a.rut_apo IS NOT NULL, %2 FROM (SELECT 1) uno "
                       "LEFT JOIN usuarios u ON u.aut_nombre_usuario = ? "
                       "LEFT JOIN apoderados a ON a.rut_apo = ? "
                       "LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo")
            .arg(cfg.join(QStringLiteral(", ")), kColumnasApoderadoNota),
        valores);
    LecturaEnvio l;
    l.conUsuario = rs.field(0).toInt() == 1;
    l.ruta = rs.field(1).toString().trimmed();
    l.coordinador = rs.field(2).toString().trimmed();
    l.certificado = rs.field(3).toString();
    // The settings start at column 4 and take one column per key, so what follows them shifts with
    // their number: with five keys they are 4 to 8, the folio count is 9, the guardian's mark 10
    // and the guardian's data starts at 11.
    int c = 4;
    for (const QString& clave : claves) {
        // A null setting is left out of the hash and not stored as blank, the same as a key that
        // was never set.
        if (!rs.field(c).isNull())
            l.cfg.insert(clave, rs.field(c).toString().trimmed());
        ++c;
    }
    l.folioUsado = rs.field(c).toLongLong() > 0;
    if (rs.field(c + 1).toInt() == 1)
        l.apoderado = apoderadoNotaDe(rs, c + 2);
    return l;
}

}  // namespace

EnvioNota EnviaNotaElectronica(const EmisionNota& e, const AjustesCaja& ajustes, Connection& cn)
{
    EnvioNota r;
    const common::LoginState& login = common::loginState();
    const QString kBodega = QStringLiteral("Bodega_CAJA");
    // An unreadable folio is looked up as 0 only to complete the query; `validaFormaYFolio`
    // refuses it before `folioUsado` is consulted.
    const LecturaEnvio leido = leeEnvio(kCfgCampusNota + QStringList{kCodColegio, kBodega},
                                        LeeFolioNota(e.textoFolio).value_or(0), e.colegio, e.rutApo, cn);
    const QString& ruta = leido.ruta;
    // Stays false when the user has no row or the number is not numeric, so both cases end in the
    // same refusal as a coordinator without a transfer table.
    bool okCoord = false;
    const int coordinador = leido.conUsuario ? leido.coordinador.toInt(&okCoord) : 0;
    const QString& certificado = leido.certificado;
    if (!okCoord || data::TablaTraspaso(coordinador).isEmpty()) {
        r.rechazo = avisoNota(QStringLiteral("Su usuario no tiene un número de coordinador entre 1 y 5: no puede enviar "
                                             "notas de crédito electrónicas."),
                              Icon::Information);
        return r;
    }
    const QHash<QString, QString>& cfg = leido.cfg;
    const CampusNotaElectronica campus = campusNotaDe(cfg.value(kCodColegio), cfg);
    if (auto m = PisoEmisionNota(e.textoFolio, campus)) {
        r.rechazo = m;
        return r;
    }
    if (auto m = validaFormaYFolio(e, r.folio)) {
        r.rechazo = m;
        return r;
    }
    // This answer was read before the transaction and only spares the work; the claim's unique key
    // further down decides between two notes sent at the same time.
    if (leido.folioUsado) {
        r.rechazo = avisoNota(kFolioUsadoImpresion, Icon::Critical);
        return r;
    }
    if (const auto rechazada = RutaImportacionRechazada(ruta)) {
        r.rechazo = avisoNota(*rechazada, Icon::Information);
        return r;
    }
    const QString base = BaseContableValidada(campus.base, ajustes.basesContables);

    const ApoderadoNota& a = leido.apoderado;
    NotaElectronica n;
    n.bodega = cfg.value(kBodega);
    n.folio = QString::number(r.folio);
    n.fecha = e.fecha;
    n.observacion = e.nombreAlu + QStringLiteral("     Curso: ") + e.cursoAlu;
    n.rutApo = e.rutApo.trimmed();
    n.nombreApo = a.nombre;
    n.correo = CorreoNota(a.correo, ajustes.correoPorDefecto);
    n.direccion = a.direccion;
    n.agnoBoletas = e.agnoBoletas.trimmed();
    n.comuna = a.comuna;
    n.condicionPago = FormaPagoNotaDe(e.formaPago)->condicion;
    n.total = e.nota.total;
    for (const LineaNota& l : e.nota.lineas)
        n.lineas.push_back({l.folioBoleta, l.nula, l.glosa, l.monto});
    // The texts are built before the transaction, so the note's lock is not held while they are
    // put together.
    const QStringList lineas = LineasNotaElectronica(n);
    const QString traspaso = TextoTraspaso(lineas);

    const bool rechazada = platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // A note goes out under one folio only: the one its first sending claimed.
        QVariant propio;
        if (!notaComoSeMostro(e, cn, base, &propio)) {
            r.rechazo = kNotaCambiada;
            return true;
        }
        // If the first sending claimed 4900, a second one with 4901 is refused and one with 4900
        // goes through, using the existing claim. This lets a sending be repeated when the file or
        // the connector failed, without the note going out under two folios.
        if (!propio.isNull() && propio.toLongLong() != r.folio) {
            r.rechazo = avisoNota(QStringLiteral("Esta Nota de Crédito ya fue enviada con el folio %1: vuelva a enviarla "
                                                 "con ese mismo folio.")
                                      .arg(propio.toLongLong()),
                                  Icon::Information);
            return true;
        }
        if (propio.isNull()) {
            try {
                data::InsertaFolioNota(base, r.folio, e.nota.folioNtcr, login.UsuarioActual, e.rutApo.trimmed(), e.colegio, cn);
            } catch (const platform::DbError& err) {
                if (!err.isDuplicateKey())
                    throw;
                r.rechazo = avisoNota(kFolioUsadoImpresion, Icon::Critical);
                return true;
            }
        }
        // Zero rows written means the coordinator's table has no row to update. Throwing before
        // the commit also drops the claim made just above, so the folio is not left taken by a
        // note that was never handed over.
        if (data::EscribeTraspaso(coordinador, traspaso, common::CodificaBase64(traspaso), certificado, cn) == 0)
            throw ErrorFinanzas(kErrorArgumento,
                                QStringLiteral("La tabla %1 no tiene su fila preparada.").arg(data::TablaTraspaso(coordinador)),
                                QStringLiteral("Form_NTCR_elec.Command8_Click"));
        tx.commit();
        return false;
    });
    if (rechazada)
        return r;
    // From here the claim and the transfer row are committed, so a failure of the file or of the
    // connector only adds a warning and does not undo the sending.
    r.rutaArchivo = ruta;
    try {
        platform::writeTextFile(ruta, lineas);
    } catch (const platform::FileError& err) {
        r.avisos.agrega(QStringLiteral("No se pudo escribir el archivo de importación %1:\n%2").arg(ruta, QString::fromUtf8(err.what())),
                        Icon::Warning, QStringLiteral("ALERTA DE ANOMALÍA"));
    }
    if (ajustes.conector.isEmpty()) {
        r.avisos.lineasLog << QStringLiteral("Nota de crédito %1 entregada al conector por la tabla de traspaso; no hay "
                                             "programa conector configurado en esta estación.")
                                  .arg(r.folio);
    } else if (QProcess::startDetached(ajustes.conector, ajustes.argumentosConector)) {
        // Means only that the program started; it runs detached, and its outcome is not known
        // here.
        r.conectorIniciado = true;
    } else {
        r.avisos.agrega(QStringLiteral("No se pudo iniciar el programa conector (%1).").arg(ajustes.conector), Icon::Warning);
    }
    return r;
}

qint64 TrasladaBoletasAlAbrir(Connection& cn)
{
    const QString kTraslado = QStringLiteral("NtcrColegioTraslado");
    const QHash<QString, QString> cfg = ValoresCfg({kCodColegio, kTraslado}, cn);
    const QString codColegio = cfg.value(kCodColegio);
    QString desde = cfg.value(kTraslado);
    if (desde.isEmpty())
        desde = QStringLiteral("QRM001");
    // Without a campus code there is no destination, and a campus equal to the source has nothing
    // to move; both return 0 without touching the receipts.
    if (codColegio.isEmpty() || codColegio == desde)
        return 0;
    return data::TrasladaBoletasColegio(desde, codColegio, cn);
}

}  // namespace kalmeo::finance
