#pragma once
// The two states of a received cheque and their rules, shared by the cheque windows and the
// factoring window:
//
//   estado_chq  the four-letter collection state (fnza_cod_estado_chq): changed by hand under the
//               transition rules and the authorisation password, a protest or rescue issuing
//               credit-note lines that reopen the instalments the cheque paid;
//   cod_estado  the numeric follow-up state (fnza_estados_cheques), with a return reason and a
//               factoring company: any state to any other, no password.
//
// Every change is logged in fnza_chq_log. The opening passes (cambio_masivo_cobrados,
// cambio_masivo_60_dias) are each one set-based transaction over the due rows, so two workstations
// opening at once move and log a cheque once.
//
// A change of estado_chq asks its questions first (the window's confirmation, then the password
// prompts through `pideClave`), then runs as one transaction: the cheque's linked fee details,
// month rows, receipts and movements, then the cheque, locked in the book's order; refused when the
// cheque's stored state is no longer the one the user saw; the rules, the credit-note lines, the
// update, its log row, the row queued for the shared list and the audit rows. A protest or rescue
// gives back of each payment the cheque's own share (the link's amount, not the movement's), by a
// line naming the cheque, and marks only that cheque's link (finance/cheques/partes_cheque.h); a
// share already taken back (532) or more than the payment still holds (531) refuses the change
// whole. The queued row is sent to the shared database after the commit (and again at the next
// opening of a cheque window when that fails). Boxes come back to the window, in order, for after
// the commit.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

inline constexpr const char* kProcesoManual = "cambio manual";
inline constexpr const char* kProcesoMasivo = "cambio masivo";
inline constexpr const char* kParamClaveCheques = "password_cheques";

// ---- Rules (pure) ----------------------------------------------------------------------------------

// Which password prompts a hand change of estado_chq asks, in this order.
struct ClavesCambio {
    bool porDestino = false;  // the target row's `pass` is "SI"
    bool porCobrado = false;  // the cheque is `clda`
    int cuantas() const { return (porDestino ? 1 : 0) + (porCobrado ? 1 : 0); }
};
ClavesCambio ClavesRequeridas(const QString& pasaDestino, const QString& actual);

// Rules 3 to 5 of a hand change from `actual` to `destino` (codes); `descDestino` names the target
// in the refusal. nullopt: the change may be made.
std::optional<platform::MessageRequest> valida_cambio_estado(const QString& actual, const QString& destino,
                                                             const QString& descDestino, bool vinculado);

// The two prompts (masked).
platform::InputRequest PreguntaClaveDestino();
platform::InputRequest PreguntaClaveCobrado();
platform::MessageRequest ClaveIncorrecta();

// ---- Password -----------------------------------------------------------------------------------

// Compares a typed entry with cfg `password_cheques`. A missing, empty or unreadable setting
// refuses (naming it) whatever was typed; a plain stored value that matches is replaced by its hash.
// nullopt: the entry is right.
std::optional<platform::MessageRequest> VerificaClaveCheques(const QString& tecleada, platform::Connection& cn);

// ---- Log and shared list -------------------------------------------------------------------------

void registra_log_cheque(qint64 folioChq, const QString& anterior, const QString& actual, const QString& proceso,
                         platform::Connection& cn);

// Queues the cheque's row for the shared list (guardian and holder of its first link, the school's
// name) on the caller's connection and transaction; false when the cheque has no link.
bool agrega_apoderado_protestado(qint64 folioChq, platform::Connection& cn);

struct EnvioProtestados {
    int enviados = 0;
    std::vector<platform::MessageRequest> fallas;  // one per row not sent, naming guardian and holder
};
// Sends the queued rows to the shared database (ConexionCentral, opened and closed here), each row
// deleted from the queue as the shared database takes it.
EnvioProtestados EnviaProtestadosPendientes(platform::Connection& cn);

// ---- Opening passes ------------------------------------------------------------------------------

qint64 cambio_masivo_cobrados(platform::Connection& cn);
// `hoy` stands for the server's date in tests.
qint64 cambio_masivo_60_dias(platform::Connection& cn, const std::optional<QDate>& hoy = std::nullopt);

// ---- Code lists ----------------------------------------------------------------------------------

struct EstadoCobro {
    QString codigo, descripcion, pass;
};
// Every row of fnza_cod_estado_chq, in the database's order.
std::vector<EstadoCobro> EstadosCobro(platform::Connection& cn);
QStringList EstadosSeguimiento(platform::Connection& cn);
QStringList EmpresasFactoring(platform::Connection& cn);
QStringList MotivosDevolucion(platform::Connection& cn);

// ---- The collection state change -------------------------------------------------------------------

struct SolicitudCambioEstado {
    qint64 folioChq = 0;
    QString descActual;   // the state the user saw
    QString descDestino;  // the state chosen
};

using PideClave = std::function<QString(const platform::InputRequest&)>;

struct ResultadoCambioEstado {
    bool cambiado = false;
    std::vector<platform::MessageRequest> avisos;  // to show, in order, once it has ended
};

// The change after the user confirmed it; `pideClave` asks a prompt (Cancel answers empty text).
ResultadoCambioEstado CambiaEstadoCheque(const SolicitudCambioEstado& solicitud, const PideClave& pideClave,
                                         platform::Connection& cn);

// ---- The follow-up state change ----------------------------------------------------------------------

// A cheque's follow-up as a grid shows it: the state's name, the company's and the return reason's
// (empty when none).
struct SeguimientoVisto {
    QString estado, factoring, devuelto;
    bool operator==(const SeguimientoVisto&) const = default;
};

struct SolicitudSeguimiento {
    qint64 folioChq = 0;
    QString nombreDestino;  // a name of fnza_estados_cheques
    QString dato;           // the company ("Factoring") or the return reason ("Devuelto")
    SeguimientoVisto visto;  // the picked row as the grid showed it
};

struct ResultadoSeguimiento {
    bool cambiado = false;
    QString factoring, devuelto;  // what the grid's columns 9 and 10 show afterwards
    std::optional<platform::MessageRequest> aviso;
    bool cierraMarco = false;  // the refusal also closes the change frame
    // Refused because the cheque is no longer as the grid showed it: what it is now, for its row.
    std::optional<SeguimientoVisto> ahora;
};

// The change, in one transaction: the company chosen ("Factoring") held first, as a sale holds it,
// so that its deletion waits and then finds the cheque; then the cheque locked and read again. A
// cheque whose state, company or return reason is no longer what the grid showed (sold, returned or
// changed at another workstation since it was listed) is refused, naming what it is now, and so is a
// company deleted since the list was filled. A change to "Factoring" is a sale: state, company and
// the sale's date, as the export writes them; any other state clears company and date.
ResultadoSeguimiento CambiaSeguimientoCheque(const SolicitudSeguimiento& solicitud, platform::Connection& cn);

// What a follow-up change still lacks: the company a change to "Factoring" needs, or the reason a
// change to "Devuelto" needs, when `dato` is empty; nothing for any other state or a datum given.
// The frame says it before its question; the change says it too for a datum no longer known.
std::optional<platform::MessageRequest> FaltaDatoSeguimiento(const QString& destino, const QString& dato);

// The confirmation both change frames ask, and the word once the change is stored: the cheque and
// what it is now, with the company or the reason it was given (`dato`, empty when none).
platform::MessageRequest PreguntaCambioEstado(const QString& destino);
platform::MessageRequest CambioDeEstadoHecho(const QString& cheque, const QString& cuenta, const QString& destino,
                                             const QString& dato);
platform::MessageRequest SinEstadoElegido();

}  // namespace kalmeo::finance
