#pragma once
// Correcting a booked receipt found by its physical folio: the payment form of its movements, or
// its date, in the campus and in the accounting system. Each save needs the user's right
// (usuarios.edicion_boletas, read at the save) and is one transaction with its audit row; the
// date's two accounting updates commit in a transaction of their own first, and the campus's
// only after them.

#include "finance/cashdesk/cajas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::finance {

class AlmacenContable;
struct AjustesCaja;

struct BoletaEditada {
    qint64 folioBlta = 0;
    qint64 folioFisico = 0;
    QString runApo, runAlu;
    QDate fecha;
    QString tipoPago;
    QString formaPago;  // the payment form's description; empty when the code has none
};

// The descriptions of `fnza_cod_forma_pago`, as the database returns them.
QStringList FormasPagoEdicion(platform::Connection& cn);

struct BusquedaBoleta {
    std::optional<BoletaEditada> boleta;
    Rechazo rechazo;
};
// The receipt of that physical folio with a movement, as its movement of the latest due date shows
// it; "El folio ingresado en la base de datos no existe" when none, a message for a text that is
// not a folio.
BusquedaBoleta BuscaBoletaEdicion(const QString& textoFolio, platform::Connection& cn);

struct ResultadoEdicion {
    platform::MessageRequest mensaje;  // success or refusal
    bool guardado = false;
};

// Every movement of the receipts (kind 3) of that physical folio takes the payment form of that
// description; an unknown description is refused.
ResultadoEdicion CambiaFormaPago(const QString& textoFolio, const QString& descripcion,
                                 platform::Connection& cn);

// The found receipt's date (receipt and payment date) in the campus and, by its physical folio, in
// the accounting company of the campus (which must be on the settings' list). A failure throws,
// leaving the campus as it was.
ResultadoEdicion CambiaFechaBoletaEditada(const std::optional<BoletaEditada>& boleta, const QDate& fecha,
                                          AlmacenContable& almacen, const AjustesCaja& ajustes,
                                          platform::Connection& cn);

// The company of the campus whose rule says so (TOLVENA), the corporation's for every other
// (CORPORACIONVQ); both names are settings.
QString BaseContableEdicion(const AjustesCaja& ajustes, platform::Connection& cn);

}  // namespace kalmeo::finance
