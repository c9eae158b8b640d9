#pragma once
// Receipt annulment by physical folio, one folio or a range, and the folio release that frees the
// folios whose receipts are all null; the per-user rights of the receipt corrections.
//
// Each folio of an annulment run is one transaction: the finance core's AnularBoleta (a savepoint
// of it) or the legacy receipt's annulment, with the audit and log rows; a failure rolls that folio
// back whole. The window shows what each folio returns before it goes on to the next.
//
//   for (qint64 n = primero; n <= ultimo; ++n) {
//       const ResultadoFolio r = AnulaFolio({n, colegio, motivo, fecha, "SI"}, cn);
//       for (const auto& m : r.mensajes) platform::dialogs().message(m);
//       if (r.detener) break;
//   }

#include "common/listas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// --- Rights -------------------------------------------------------------------------------------------

enum class DerechoBoletas { EdicionBoletas, LiberacionFolios };
// The logged-in user's right, read now from `usuarios`: granted when the value's leading number is
// not 0. A missing row and an empty value deny; a read that fails throws DbError (a lost server is
// told as such, never as a missing right).
bool TieneDerechoBoletas(DerechoBoletas derecho, platform::Connection& cn);
platform::MessageRequest SinDerechoBoletas();

// --- Annulment ----------------------------------------------------------------------------------------

// The campus and its annexes (key: campus code). Error 700 "No se encontraron establecimientos."
// when none.
std::vector<common::ItemCodigo> LlenarColegio(platform::Connection& cn);
// The reasons (key: cod_anul). Error 700 "No se encontraron Codigos de Anulación." when none.
std::vector<common::ItemCodigo> LlenarMotivoAnulacion(platform::Connection& cn);
// The campus's highest null physical folio (kind 3, document 'blta'); 0 when none.
qint64 UltimoFolioNuloImpreso(const QString& colegio, platform::Connection& cn);

// A typed folio: its leading number, rounded to whole ("12.6" is 13); nullopt for a text with no
// leading number, which the window asks for again.
std::optional<qint64> FolioTecleado(const QString& texto);

struct PedidoAnulacion {
    qint64 folio = 0;
    QString colegio;
    QString motivo;
    QDate fecha;
    QString tieneCopia;  // "SI" / "NO"
};
struct ResultadoFolio {
    std::vector<platform::MessageRequest> mensajes;
    bool detener = false;  // an error: the run ends at this folio
    bool escrito = false;  // the folio was annulled or registered null
};
// Annuls one physical folio of the campus: the booked receipt through AnularBoleta, a 2004 mirror
// through the legacy year's database, a folio never booked as a spoiled null receipt; a refunded
// or already null receipt is left alone with its message.
ResultadoFolio AnulaFolio(const PedidoAnulacion& pedido, platform::Connection& cn);

// --- Folio release ------------------------------------------------------------------------------------

struct ResultadoLiberacionFolios {
    platform::MessageRequest mensaje;
    bool liberados = false;
    bool vaciaCajas = true;  // the window empties both boxes after the message
};
// Deletes the null receipts of a range of at most 21 physical folios with their movements and
// links, when every receipt and linked movement is null and no credit note names them, in one
// transaction with its audit row.
ResultadoLiberacionFolios LiberaFolios(const QString& inicial, const QString& final_, platform::Connection& cn);

}  // namespace kalmeo::finance
