#pragma once
// Issuing a pending credit note under a folio: on paper (the document for the dot-matrix form,
// then the book entry on the cashier's "Yes") or as an electronic document of the accounting
// system (import file, hand-off row, connector, then the book entry).
//
// One folio rule for every issue: a whole number above 0, not yet issued in the campus (paper:
// by any note of the campus; electronic: by an electronic note), checked and written in one
// transaction behind the unique key of `fnza_ntcr.folio_emitido`. The note issued is the one the
// window showed, and only with the lines it showed: a line added or taken out meanwhile refuses
// the issue, so what was printed or sent is what enters the book.
//
// The operations show nothing: refusals come back for the window, which shows them.

#include "common/dinero.h"
#include "finance/cashdesk/ntcr_ventana.h"
#include "finance/shared/contabilidad.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

enum class ClaseNota { Papel, Electronica };

// The payment forms of the frame "Forma de Pago", in option order ("Cheque(s)", "Contado", "Otro").
struct FormaPagoNota {
    QString codigo;     // tipo_pago
    QString condicion;  // payment-condition code of the import text
};
const FormaPagoNota* FormaPagoNotaDe(int opcion);  // nullptr for none

// The folio box as a folio: a whole number (0 included); nullopt for text that is none.
std::optional<qint64> LeeFolioNota(const QString& texto);
// Whether the folio stands on a note of the campus: any note for paper, electronic ones otherwise.
// `bloquea` reads with a locking read (inside the issuing transaction).
bool FolioNotaUsado(qint64 folio, const QString& colegio, ClaseNota clase, platform::Connection& cn,
                    bool bloquea = false);

// --- The paper document ---------------------------------------------------------------------------

struct LineaImpresaNota {
    QString glosa;
    bool nula = false;
    QString folioBoleta;
    Pesos monto;
};
struct NotaImpresa {
    QString nombre;     // given names, first and second surname
    QString direccion;  // as stored: the commas go at printing
    QString comuna;
    QString fono;
    QString rut;
    QDate fecha;
    std::vector<LineaImpresaNota> lineas;
};
Pesos TotalNotaImpresa(const NotaImpresa& n);
// The text sent to "LPT1:" for the preprinted form, lines ended by CR LF. A name, address or
// detail text too long for its room is cut so the column after it keeps its place.
QString DocumentoNotaPapel(const NotaImpresa& n);

struct ApoderadoNota {
    QString nombre;
    QString direccion;
    QString comuna;
    QString fono;
    QString correo;
};
ApoderadoNota LeeApoderadoNota(const QString& rutApo, platform::Connection& cn);

// --- Issue ----------------------------------------------------------------------------------------

// What the issue commands take from the window.
struct EmisionNota {
    QString rutApo;      // Text2
    QString colegio;     // key of ImageCombo2
    QString estado;      // "pend" or "penf"
    QString textoFolio;  // Text8
    QDate fecha;         // DTP_Fec_NTCR
    int formaPago = -1;  // 0 "Cheque(s)", 1 "Contado", 2 "Otro"
    QString runAlu;      // current row of Grilla
    QString nombreAlu;
    QString cursoAlu;
    QString agnoBoletas;  // Combo1
    QString textoTotal;   // Text_tot_ntcr
    NotaPendienteVista nota;  // the note as the window shows it
};

struct ResultadoNota {
    bool emitida = false;
    std::optional<platform::MessageRequest> rechazo;  // nothing written
    qint64 folio = 0;
};

// "Imprimir N. de C." up to the port: payment form, folio, folio rule; then the document of the
// note shown.
struct ImpresionNota {
    std::optional<platform::MessageRequest> rechazo;
    QString documento;
    qint64 folio = 0;
};
ImpresionNota PreparaImpresionNota(const EmisionNota& e, platform::Connection& cn);

// The book entry, in one transaction: the note still pending with the lines shown, the folio rule
// under its key, the issue and, when `conAuditoria` (the command "Ingresar N. de C. al Libro"),
// its audit row.
ResultadoNota IngresaNotaLibro(const EmisionNota& e, ClaseNota clase, bool conAuditoria, platform::Connection& cn);

// --- Electronic issue -----------------------------------------------------------------------------

// Per campus: the accounting database of its notes and the first folio proposed (a dispatch by
// cfg CODVQ), the floors of the issue and the booking (cfg NtcrFolioMinimoEmision and
// NtcrFolioMinimoLibro override them; 0: none). cfg NtcrBaseContable names another database (the
// demo's stand-in); it must be on the settings' list.
struct CampusNotaElectronica {
    QString base;
    qint64 primerFolio = 0;
    qint64 pisoEmision = 0;
    qint64 pisoLibro = 0;
    bool vencidos = false;  // the issue floor's message says why
};
CampusNotaElectronica CampusNota(const QString& codColegio, platform::Connection& cn);

// The proposal at opening: above the accounting system's highest credit note, at least the first
// folio, and not one the installation's campus already holds for an electronic note (issued, or
// claimed by a sending to that accounting database). nullopt when the accounting server cannot be
// read (the folio is typed by hand).
struct PropuestaFolioNota {
    std::optional<qint64> folio;
    QString problema;
};
PropuestaFolioNota ProponeFolioNota(AlmacenContable& almacen, const AjustesCaja& ajustes, platform::Connection& cn);
qint64 PropuestaDesde(std::optional<qint64> ultimo, qint64 primerFolio);
// `desde`, or the first folio above it that no electronic note of the campus nor claim holds.
qint64 PrimerFolioNotaLibre(qint64 desde, const QString& colegio, const QString& base, platform::Connection& cn);

// The floors' refusals; nullopt when the folio box holds no number.
std::optional<platform::MessageRequest> PisoEmisionNota(const QString& textoFolio, const CampusNotaElectronica& c);
std::optional<platform::MessageRequest> PisoLibroNota(const QString& textoFolio, const CampusNotaElectronica& c);

// Field 21: the guardian's e-mail when usable, the default otherwise.
QString CorreoNota(const QString& correo, const QString& porDefecto);

struct LineaElectronicaNota {
    QString folioBoleta;
    bool nula = false;
    QString glosa;
    Pesos monto;
};
struct NotaElectronica {
    QString bodega;
    QString folio;
    QDate fecha;
    QString observacion;
    QString rutApo;
    QString nombreApo;
    QString correo;
    QString direccion;
    QString agnoBoletas;
    QString comuna;
    QString condicionPago;
    Pesos total;
    std::vector<LineaElectronicaNota> lineas;
};
// The column line and one line per note line; ";", '"' and control characters are taken out of
// every value before the quotes go around it.
QStringList LineasNotaElectronica(const NotaElectronica& n);

struct EnvioNota {
    std::optional<platform::MessageRequest> rechazo;  // nothing written
    qint64 folio = 0;
    QString rutaArchivo;
    bool conectorIniciado = false;
    Avisos avisos;  // after the commit: the file or the connector that failed
};
// "Imprimir N. de C." of the electronic window: the coordinator, the floor, payment form, folio and
// folio rule; then in one transaction the folio's claim for this note (a note goes out again only
// under the folio it first went out with) and the hand-off row; after the commit the import file
// and the connector.
EnvioNota EnviaNotaElectronica(const EmisionNota& e, const AjustesCaja& ajustes, platform::Connection& cn);

// What the opening of the electronic window does to the book: receipts of campus QRM001 (cfg
// NtcrColegioTraslado) become the installation's. The rows moved.
qint64 TrasladaBoletasAlAbrir(platform::Connection& cn);

}  // namespace kalmeo::finance
