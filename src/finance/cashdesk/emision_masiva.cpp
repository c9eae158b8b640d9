/*
 * Issues a range of receipts in bulk: builds their printed pages and, for the electronic variant,
 * the lines of an accounting import file. PreparaEmision does the building in memory and writes
 * nothing. The EmisionPreparada it returns is what the later steps share: claiming the folios,
 * writing the files, sending the pages to the printer and recording the run. Claiming belongs
 * before printing, because its refusals tell the user that nothing was printed. A separate
 * function builds the printer bytes of an events listing.
 */
#include "finance/cashdesk/emision_masiva.h"

#include "common/impresoras.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/num2let.h"
#include "data/bitacoras.h"
#include "data/caja_electronica.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/ledger/mes_cuota_cero.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/raw_port.h"
#include "platform/retry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::MessageRequest;

namespace {

const QString kAccionEmision = QStringLiteral("Boletas masivo");

QString cfgEmision(const QString& param, Connection& cn)
{
    return common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"), {param}, cn)
        .trimmed();
}

MessageRequest avisoEmision(const QString& texto)
{
    return MessageRequest{texto, {}, platform::Icon::Information, platform::Buttons::Ok, {}};
}

// The printed run's folios are claimed under a name of their own per campus.
QString baseReclamos(const OrigenEmision& o)
{
    // Electronic runs claim under the accounting company's name. Printed runs use a prefix and at
    // most six characters of the campus code, so "ABCDEFGH" gives "impresas_ABCDEF"; codes that
    // share their first six characters share their claims.
    return o.variante == VarianteMasivo::Electronica ? o.baseContable
                                                     : QStringLiteral("impresas_") + o.colegioEmpresa.left(6);
}

}  // namespace

EmisionPreparada PreparaEmision(const std::vector<LineaMasiva>& lineas, RangoMasivo rango, const OrigenEmision& o,
                                Connection& cn)
{
    EmisionPreparada p;
    const bool elec = o.variante == VarianteMasivo::Electronica;
    int bodega = 0;
    QString codigoPago;
    QString correoPorDefecto;
    QString detalleB2;
    if (elec) {
        // The run's source decides both the name of the warehouse setting and the payment code
        // that goes on its documents.
        const auto [paramBodega, codigo] = BodegaYCodigoPago(o.fuente);
        codigoPago = codigo;
        const QString textoBodega = cfgEmision(paramBodega, cn);
        bool ok = false;
        bodega = textoBodega.toInt(&ok);
        // An empty or non-numeric setting stops the run here, before any page is built.
        if (!ok)
            throw ErrorFinanzas(kErrorArgumento,
                                QStringLiteral("El ajuste %1 no es un número: \"%2\".").arg(paramBodega, textoBodega));
        auto usuario = cn.query(QStringLiteral("SELECT ruta_softland FROM usuarios WHERE aut_nombre_usuario = ? LIMIT 1"),
                                {common::loginState().UsuarioActual});
        p.rutaImportacion = usuario.isEmpty() ? QString() : usuario.field(0).toString().trimmed();
        if (const auto rechazada = RutaImportacionRechazada(p.rutaImportacion))
            throw ErrorFinanzas(kErrorArgumento, *rechazada);
        const AjustesCaja caja = ajustesCaja();
        const AjustesMasivo masivo = ajustesMasivo(cn);
        // The bulk run's own default address comes first; the cash desk's is used only when that
        // one is empty.
        correoPorDefecto = masivo.correoPorDefecto.isEmpty() ? caja.correoPorDefecto : masivo.correoPorDefecto;
        detalleB2 = caja.detalleProductoB2;
    }
    common::clsNum2Let palabras;
    bool cabecera = false;
    // An invalid range returns with no pages and no folios, not even the printer reset. In the
    // electronic variant the import path is already set by then.
    if (!rango.valido(static_cast<int>(lineas.size())))
        return p;
    // Both ends are included and positions count from zero: from 0 to 2 covers three lines.
    for (int i = rango.desde; i <= rango.hasta; ++i) {
        const LineaMasiva& l = lineas[static_cast<size_t>(i)];
        // A cancelled line is only counted: it yields no page, no folio to claim and no document.
        if (l.cancelada) {
            ++p.omitidas;
            continue;
        }
        const QString anno = QString::number(l.anno);
        const QString periodo = TextoPeriodo(l.vencimiento.month(), l.anno, MesCuotaCero(l.rutAlu, l.anno, cn));
        const MontosImpresos montos = MontosLinea(l);
        // The converter holds the number between calls, so it must be set before ALetra() is read
        // for this line.
        palabras.setNumero(montos.neto.valor());
        PaginaMasiva pagina{l.nombreApo, l.rutApo, l.nombreAlumno, l.curso, periodo, anno, montos, palabras.ALetra(),
                            o.emision};
        p.paginas += PaginaRecibo(pagina);
        // This list and the guardians' list grow together. ReclamaFoliosEmision pairs them by
        // position, so a line must add to both or to neither.
        p.folios.push_back(l.folio);
        p.apoderados.push_back(l.rutApo);
        // Each folio is preceded by a hyphen, the first one too: folios 101 and 102 give
        // "-101-102" in the audit text.
        p.listaFolios += QLatin1Char('-') + l.textoFolio();
        // Ends up as the year of the last line not cancelled, which is the one year the audit row
        // names for the whole run.
        p.annoUltimo = anno;
        if (!elec)
            continue;
        DocumentoVenta doc;
        doc.bodega = bodega;
        doc.folio = l.textoFolio();
        doc.fecha = o.emision;
        doc.observacion = l.nombreAlumno + QStringLiteral(" Curso: ") + l.curso;
        doc.rutApo = l.rutApo;
        doc.nombreApo = l.nombreApo;
        doc.meses = CampoPeriodo(periodo, anno);
        doc.agno = anno;
        doc.codigoPago = codigoPago;
        doc.bruto = montos.neto;
        doc.detalleB2 = detalleB2;
        auto apo = cn.query(QStringLiteral("SELECT a.email, a.dir_apo, g.comuna FROM apoderados a "
                                           "LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
                                           "WHERE a.rut_apo = ? LIMIT 1"),
                            {l.rutApo});
        // The default stands unless the guardian's own address has at least 10 characters, an at
        // sign and a dot. One of 9 characters keeps the default even if it is otherwise well
        // formed.
        doc.correo = correoPorDefecto;
        if (!apo.isEmpty()) {
            const QString correo = apo.field(0).toString().trimmed();
            if (correo.size() > 9 && correo.contains(QLatin1Char('@')) && correo.contains(QLatin1Char('.')))
                doc.correo = correo;
            doc.direccion = apo.field(1).toString();
            doc.comuna = apo.field(2).toString();
        }
        const QStringList lineasDoc = LineasDocumento(doc);
        // LineasDocumento returns the header with every document, but the file takes it once.
        // Three receipts make seven lines: one header and two lines each.
        if (!cabecera) {
            p.importacion << lineasDoc[0];
            cabecera = true;
        }
        p.importacion << lineasDoc[1] << lineasDoc[2];
    }
    p.paginas += ReinicioImpresora();
    // When every line in the range was cancelled, an empty document supplies the header, so the
    // import file still has its first line.
    if (elec && !cabecera)
        p.importacion << LineasDocumento(DocumentoVenta{})[0];
    return p;
}

std::optional<MessageRequest> ReclamaFoliosEmision(const EmisionPreparada& prep, const OrigenEmision& o,
                                                   AlmacenContable* almacen, Connection& cn)
{
    const QString usuario = common::loginState().UsuarioActual;
    // This first pass only reads, outside the transaction. It refuses the run at the first folio
    // already in the school's book or, when an accounting store is given, in accounting.
    for (size_t i = 0; i < prep.folios.size(); ++i) {
        const qint64 folio = prep.folios[i];
        if (num_folio_blta(folio, o.colegioEmpresa, cn) != 0)
            return avisoEmision(QStringLiteral("La Boleta nº%1 ya está en el libro de boletas del colegio. No se "
                                               "imprimió nada.")
                                    .arg(folio));
        if (almacen && almacen->ExisteBoleta(o.baseContable, folio))
            return avisoEmision(QStringLiteral("La Boleta nº%1 ya está en la contabilidad. No se imprimió nada.").arg(folio));
    }
    const QString base = baseReclamos(o);
    // An empty result means every folio is claimed. The return type is spelled out because the
    // lambda returns both a message and nullopt.
    return platform::retryTransaction(cn, [&]() -> std::optional<MessageRequest> {
        platform::Transaction tx(cn);
        for (size_t i = 0; i < prep.folios.size(); ++i) {
            const qint64 folio = prep.folios[i];
            const auto dueno = data::LeeFolioReclamado(base, folio, cn);
            // A claim already held by the same user for the same guardian is accepted, so a run
            // can be repeated after it was claimed. A different user or guardian refuses it.
            if (dueno && (dueno->usuario != usuario || dueno->runApo != prep.apoderados[i])) {
                // Drops the claims this attempt has inserted: if the third folio is refused, the
                // first two are not left claimed.
                tx.rollback();
                return avisoEmision(QStringLiteral("La Boleta nº%1 ya fue emitida por otro usuario o para otro apoderado. "
                                                   "No se imprimió nada.")
                                        .arg(folio));
            }
            if (!dueno)
                data::InsertaFolioReclamado(base, folio, usuario, prep.apoderados[i], o.colegioEmpresa, cn);
        }
        tx.commit();
        return std::nullopt;
    });
}

void EscribeArchivosEmision(const EmisionPreparada& prep, const QString& carpetaDatos)
{
    QDir().mkpath(carpetaDatos);
    // The pages are saved for both variants; an empty import path, as in a printed run, ends the
    // work after this.
    platform::writeFileAtomically(QDir(carpetaDatos).filePath(QStringLiteral("text1.txt")), prep.paginas);
    if (prep.rutaImportacion.isEmpty())
        return;
    // A run not yet imported into accounting is kept beside the new one.
    QFile anterior(prep.rutaImportacion);
    // Only a file with content is copied, under its own name plus a date and time suffix. An empty
    // one is simply replaced.
    if (anterior.exists() && anterior.size() > 0) {
        // Throwing here keeps the old file in place, since the new one is written only after the
        // old content has been read and copied.
        if (!anterior.open(QIODevice::ReadOnly))
            throw platform::FileError(prep.rutaImportacion,
                                      QStringLiteral("No se pudo leer el archivo de importación anterior."));
        const QByteArray previo = anterior.readAll();
        anterior.close();
        platform::writeFileAtomically(
            prep.rutaImportacion + QLatin1Char('.') +
                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")),
            previo);
    }
    QByteArray bytes;
    // Each line is encoded as Windows-1252 and ends in CR LF, the last one included.
    for (const QString& l : prep.importacion)
        bytes += platform::toCp1252(l) + "\r\n";
    platform::writeFileAtomically(prep.rutaImportacion, bytes);
}

void ImprimeEmision(const EmisionPreparada& prep)
{
    // Sends the prepared bytes as they are, the same ones saved in text1.txt, so the printer's
    // control codes go through unchanged.
    std::unique_ptr<platform::RawPort> puerto = common::openLpt1();
    puerto->write(prep.paginas);
    puerto->close();
}

void RegistraEmision(const EmisionPreparada& prep, Connection& cn)
{
    // One row stands for the whole run, so a fixed word takes the place of the guardian and
    // student, and both folio numbers are 0; the real folios are in the text.
    data::BitacoraFinanzas(QStringLiteral("MASIVOS"), QStringLiteral("MASIVOS"), kAccionEmision,
                           QStringLiteral("Se han impreso las boletas con folios: %1 para el año %2")
                               .arg(prep.listaFolios, prep.annoUltimo),
                           0, 0, cn);
}

// The counterpart of RegistraEmision for a run whose receipts the user did not add to the book.
// The text differs, while the action name is the same, so both kinds appear under one action in
// the audit.
void RegistraEmisionNoAgregada(const EmisionPreparada& prep, Connection& cn)
{
    data::BitacoraFinanzas(QStringLiteral("MASIVOS"), QStringLiteral("MASIVOS"), kAccionEmision,
                           QStringLiteral("El usuario NOOOOO AGREGO las boletas al libro con folios: %1 para el año %2")
                               .arg(prep.listaFolios, prep.annoUltimo),
                           0, 0, cn);
}

QByteArray ImpresionSucesos(const QString& empresa, const QString& mes, const QDateTime& ahora, const QString& texto)
{
    // The literal is split after the escape character because a hex escape takes every hex digit
    // that follows: joined, C3 would be read as part of it. J is not a hex digit, so the second
    // one needs no split.
    QByteArray r("\x1b" "C3\r\x1bJx\r\n");
    // The date and time come from one value passed in, so they cannot fall on either side of
    // midnight. The text is converted to Windows-1252, while the control bytes are added raw.
    r += '\x0f' + platform::toCp1252(QStringLiteral("Colegio : ") + empresa + QStringLiteral("Mes de Recaudado :") + mes +
                                     QStringLiteral(" Fecha: ") + ahora.date().toString(QStringLiteral("dd/MM/yyyy")) +
                                     QStringLiteral(" Hora: ") + ahora.time().toString(QStringLiteral("HH:mm:ss")));
    r += "\r\n" + platform::toCp1252(texto) + "\r\n";
    // Ends with a form feed, so the page is ejected before the final control sequence is sent.
    r += "\x0c\r\n\x1b@\r\n";
    return r;
}

}  // namespace kalmeo::finance
