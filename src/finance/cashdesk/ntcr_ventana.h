#pragma once
// What the credit-note windows read and do before a note is issued: the guardian's years, campuses,
// students, receipts and the receipt's movements; the gloss list; the pending note shown; a new
// line's checks (CreaNTCR then adds it) and taking a line out again.
//
// One pending note is shown and issued at a time: the open one ('pend'), or the oldest of the
// guardian's closed pending notes of the campus ('penf'), so what the cashier sees is what goes out.

#include "common/dinero.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::finance {

using common::Pesos;

// The gloss list's entries: "A" + code with the description, in the table's order, valid only.
struct GlosaNota {
    int codigo = 0;
    QString descripcion;
    QString valido;
};
std::vector<GlosaNota> GlosasValidas(platform::Connection& cn);
inline constexpr char kClaveOtraGlosa[] = "OTRO";
inline constexpr char kTextoOtraGlosa[] = "Agregar Nueva Glosa...";

// Years of the guardian's receipts that are neither annulled nor returned, newest first.
std::vector<int> AnnosBoletasNota(const QString& rutApo, platform::Connection& cn);
// Campuses of the guardian's month rows, by code: (code, name).
std::vector<std::pair<QString, QString>> ColegiosNota(const QString& rutApo, platform::Connection& cn);

struct BoletaNota {
    QString folioFisico;
    QDate fecha;
    Pesos monto;
    qint64 folioBlta = 0;
};
// The student's receipts of the guardian dated in the year, neither annulled nor returned.
std::vector<BoletaNota> BoletasNota(const QString& rutApo, const QString& runAlu, int agno, platform::Connection& cn);

struct MovimientoNota {
    Pesos monto;
    QDate vencimiento;
    qint64 folioMvto = 0;
    qint64 folioDtll = 0;
    bool abonoCuota = true;  // false for an academy receipt's movement, which credited no fee
};
std::vector<MovimientoNota> MovimientosNota(qint64 folioBlta, platform::Connection& cn);

// What the movement may still give back, as the window proposes it (CreaNTCR decides again).
Pesos RemanenteMovimiento(qint64 folioBlta, const MovimientoNota& m, platform::Connection& cn);
// The same for every movement listed of the receipt, in their order, read in one statement
// whatever their number.
std::vector<Pesos> RemanentesMovimientos(qint64 folioBlta, const std::vector<MovimientoNota>& movimientos,
                                         platform::Connection& cn);

struct LineaNota {
    QString folioBoleta;  // the receipt's printed folio
    Pesos monto;
    QString glosa;
    qint64 folioDtllNtcr = 0;
    qint64 folioDtllRel = 0;
    qint64 bltaRel = 0;
    bool nula = false;
    QString mes;  // "03 / 2024"
};
struct NotaPendienteVista {
    qint64 folioNtcr = 0;  // 0: the guardian has no such note in the campus
    std::vector<LineaNota> lineas;
    Pesos total;  // valid lines only
};
// "pend" or "penf".
NotaPendienteVista LeeNotaPendiente(const QString& rutApo, const QString& colegio, const QString& estado,
                                    platform::Connection& cn);

// The checks of "Aceptar" of "Asociar Boleta" up to CreaNTCR, in the window's order. The amount is
// a positive whole number of pesos read by the typed-amount reader, at most the remaining amount.
struct EntradaLineaNota {
    QString folioBoleta;  // lb_folio_boleta
    QString textoGlosa;   // the list's text
    QString claveGlosa;   // its key
    QString textoMonto;   // txt_credito
    Pesos remanente;      // lb_credito
};
struct LineaValidada {
    std::optional<platform::MessageRequest> rechazo;
    qint64 folioBlta = 0;
    int codGlosa = 0;
    Pesos monto;
};
LineaValidada ValidaLineaNota(const EntradaLineaNota& e);

// Takes a line out of its pending note in one transaction: deletes it, lowers the note's total and
// credits the amount back to the fee detail. Refused, with nothing written, for a line annulled,
// gone, or whose note was issued or annulled meanwhile.
Resultado<bool> QuitaLineaNota(qint64 folioDtllNtcr, platform::Connection& cn);

}  // namespace kalmeo::finance
