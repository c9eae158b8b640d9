#pragma once
// The cash desks and the physical folio ranges handed to them, in both models: the desks of a
// campus code with their cashiers (fnza_caja, fnza_caja_folios), whose ranges the receipt book
// reads, and the older numbered desks (fnza_cajas, fnza_cajas_folios), whose active ranges the
// sales book reads. Nothing draws folios from them.
//
//   if (auto rechazo = GuardaRango({folioCaja, std::nullopt, "150", "250"}, cn))
//       platform::dialogs().message(*rechazo);            // after the transaction has ended
//
// A range save tests and writes in one transaction under the lock row of the ranges, so two
// workstations never both assign one folio: the receipt book needs the ranges never to overlap.
// The same holds for the older desks' active ranges, which the sales book needs one per folio.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

using Rechazo = std::optional<platform::MessageRequest>;

// The campus code of the desks: `cfg` CODVQ, or CODPK for the pre-kinder unit.
QString CampusDeCajas(bool preKinder, platform::Connection& cn);
// The desk names of the campus code, as the database returns them.
QStringList ListaCajas(const QString& colegio, platform::Connection& cn);
// The campus's name in hist_cod_colegio; empty when none.
QString NombreCampusCaja(const QString& colegio, platform::Connection& cn);

struct DatosCaja {
    qint64 folioCaja = 0;  // 0: no desk of that name
    QString cajero, ubicacion;
};
DatosCaja LeeCaja(const QString& nombre, const QString& colegio, platform::Connection& cn);

// A new desk (`nombreActual` empty) or the changes of the desk of that name. Blank texts write
// nothing and say nothing (nullopt and `escrita` false); a rename onto a name the campus code
// uses is refused.
struct ResultadoCaja {
    bool escrita = false;
    Rechazo rechazo;
};
ResultadoCaja GuardaCaja(const QString& colegio, const QString& nombreActual, const QString& nombre,
                         const QString& cajero, const QString& ubicacion, platform::Connection& cn);

struct RangoCaja {
    qint64 folioAsig = 0;
    QDateTime fechaAsig, fechaMod;
    qint64 folioIni = 0, folioFin = 0;
    qint64 disponibles = 0;  // the range's folios less the campus code's receipts in it, any state
};
// The desk's ranges, the highest first, with their free folios; `cerrado` of each rewritten ('SI'
// when none is free), in one transaction.
std::vector<RangoCaja> CargaFoliosCaja(qint64 folioCaja, const QString& colegio, platform::Connection& cn);

struct RangoPedido {
    qint64 folioCaja = 0;
    std::optional<RangoCaja> editado;  // the range being changed; none: a new one
    QString inicial, final_;           // as typed: their leading numbers
};
// Refuses values that are not 0 < first <= last, and any range that would share a folio with
// another range of any desk ("Folios finales…" when only the last folio moved, "Folios
// Iniciales…" otherwise); an edit with unchanged bounds only renews its date.
Rechazo GuardaRango(const RangoPedido& pedido, platform::Connection& cn);

// --- The older desks ----------------------------------------------------------------------------------

// The desk numbers of fnza_cajas, ascending.
std::vector<qint64> CajasAntiguas(platform::Connection& cn);
// The desk number of the combo's text ("Caja 3" gives 3); 0 for a text that names no number.
qint64 NumeroCajaAntigua(const QString& textoCombo);
// The desk's ranges for the grid: CAJA ("Caja " and the number), FOLIO_INICIAL, FOLIO_FINAL, ACTIVO,
// FOLIO (the desk), by first folio.
platform::RecordSet RangosCajaAntigua(qint64 caja, platform::Connection& cn);

struct LimitesRango {
    qint64 inicial = 0, final_ = 0;
};
// A new inactive range of the desk, its sequence the desk's highest plus one. Whole numbers with
// 0 < first <= last; a desk fnza_cajas does not know and bounds the desk has already are refused;
// an active range changed onto folios of another active range too.
Rechazo InsertaRangoAntiguo(qint64 caja, const QString& inicial, const QString& final_, platform::Connection& cn);
Rechazo ModificaRangoAntiguo(qint64 caja, LimitesRango actual, const QString& inicial, const QString& final_,
                             platform::Connection& cn);
Rechazo EliminaRangoAntiguo(qint64 caja, LimitesRango rango, platform::Connection& cn);
// Switches the range: active to inactive, inactive to active. Activating it onto a folio another
// active range holds is refused. `activado` tells which way it went.
Rechazo CambiaActivoRangoAntiguo(qint64 caja, LimitesRango rango, bool& activado, platform::Connection& cn);

// "El folio <n> no se encuentra en el rango de las cajas definidas": how the sales book names a
// receipt that no active range of the older desks holds.
QString AvisoFolioFueraDeCajas(qint64 folio);
// Before a desk prints (or sends) the receipt of `folio`: when no active range of the older desks
// holds it while the campus keeps active ranges, the question whether to go on (Yes prints it as
// before; the sales book then stops on it until a range holds it). None when a range holds it, or
// when the campus keeps no active range at all (its sales book does not go by desks).
Rechazo PreguntaFolioFueraDeCajas(qint64 folio, platform::Connection& cn);

}  // namespace kalmeo::finance
