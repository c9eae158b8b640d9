#pragma once
// The correction of a receipt's physical folio from the receipt query's grid. One transaction with
// its audit row: the receipt locked by its internal folio and re-read (still under the listed
// physical folio), the new folio tested free inside it (the key of `fnza_boletas` backs the test),
// for a legacy '2004' receipt the legacy year's `pagos` and `bol_apo_x_alu` rows of the receipt's
// guardian changed as well, then the receipt. A failure leaves nothing behind.
//
//   const ResultadoCambioFolio r = CambiaFolioBoleta({interno, viejo, tecleado, runAlu, runApo}, cn);
//   if (r.mensaje) platform::dialogs().message(*r.mensaje);   // after the transaction
//   if (r.cambiado) grilla.setTextMatrix(fila, 1, QString::number(r.nuevo));

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

#include <optional>

namespace kalmeo::finance {

struct PedidoCambioFolio {
    QString folioInterno;   // the grid's "Folio Interno" (empty on a missing folio)
    QString folioFisico;    // the grid's "Folio Boleta"
    QString tecleado;       // Text_FolioBlta
    QString runAlu, runApo; // the grid's "Alumno" and "Apoderado", for the audit row
};

struct ResultadoCambioFolio {
    bool cambiado = false;
    qint64 nuevo = 0;
    std::optional<platform::MessageRequest> mensaje;  // to show after the transaction
};

// A typed folio as a whole number from 1 to 2,147,483,647; nullopt for anything else.
std::optional<qint64> LeeFolioTecleado(const QString& texto);

ResultadoCambioFolio CambiaFolioBoleta(const PedidoCambioFolio& pedido, platform::Connection& cn);

}  // namespace kalmeo::finance
