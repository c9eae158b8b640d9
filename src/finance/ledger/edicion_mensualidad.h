#pragma once
// Form_Edicion_Mensualidad's core: the reads of its lists and grids, the checks of an edited fee detail and its save (amounts through the ledger, the adjustment
// reason and the audit row, in one transaction).

#include "common/dinero.h"
#include "finance/ledger/correcciones_plan.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/plan_apoderado.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// Campuses (code, name) in which the guardian has a month row of any year, by code.
struct ColegioEdicion {
    QString codigo;
    QString nombre;
};
std::vector<ColegioEdicion> ColegiosApoderadoTodos(const QString& rutApo, platform::Connection& cn);

// A row of the detail grid, as the frame opened it.
struct FilaEdicion : DetalleAlumno {
    Pesos total, hermano, beca, tipoPago, convenio, ajuste, aPagar, abono;
    QString codConvenio;  // "none" for a stored 0
};
// The student's details of the campus and year, in any state, by due date.
std::vector<FilaEdicion> DetallesEdicion(const QString& runAlu, int agno, const QString& colegio,
                                         platform::Connection& cn);
QString MotivoAjuste(Folio folioDtll, platform::Connection& cn);

struct ItemConvenio {
    QString clave;
    QString texto;
};
// The agreement items for a campus: its agreements, or "Ninguno"/"Pendiente" where it has none or
// the installation's campus always offers those two.
std::vector<ItemConvenio> ConveniosEdicion(const QString& colegio, platform::Connection& cn);

// What the edit frame holds when "Guardar" is pressed.
struct EdicionDetalle {
    FilaEdicion original;        // the row as the frame opened it
    QString valor;               // Text3
    QString hermano;             // Text4
    QString beca;                // Text5
    QString ajuste;              // Text6
    QString convenio;            // Text7
    QString tipoPago;            // Text8
    QString claveConvenio;       // the chosen item of ImageCombo1 (empty: none chosen)
    QString motivo;              // Text9
    QString runAlu;
    QString rutApo;
    QString captionConcepto;     // Label5
    QString textoVencimiento;    // the due date as the grid shows it
};

struct FallaEdicion {
    platform::MessageRequest mensaje;
    QString foco;  // control to focus
};
// The checks in order: each amount readable (common::LeeMontoTecleado; an empty box is 0),
// exemptions not negative, agreement amount and type
// together, exemptions not above the fee.
std::optional<FallaEdicion> ValidaEdicion(const EdicionDetalle& e, MontosDetalle* montos = nullptr);

// Checks (a reason longer than its column among them), then locks the detail and refuses it when
// it changed since the frame opened, or when its new net would fall below what is already credited
// on it (MensajeNetoBajoAbono); stores the amounts through fijar_montos_detalle, the reason and the
// audit row.
ResultadoCorreccion GuardaEdicion(const EdicionDetalle& e, platform::Connection& cn);
platform::MessageRequest MensajeNetoBajoAbono(const EdicionDetalle& e, Pesos neto, Pesos abonado);

}  // namespace kalmeo::finance
