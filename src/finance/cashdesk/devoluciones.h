#pragma once
// Receipt refunds (Form_fnza_devoluciones): an approved receipt, found by its printed number for
// the school or its pre-kinder unit, has every approved payment movement taken back from its fee
// detail and month row, its movements voided, its state set to refunded and one refund row written,
// with the finance audit row, in one transaction. What its credit notes and cheque protests gave
// back before stays given: each movement takes back only what it still holds
// (finance/ledger/pagos_devueltos.h), and the refund row holds what this refund hands back (the
// receipt less what those gave back); a receipt they gave back whole has nothing left to refund.
//
//   const QString colegio = CodigoCampusDevolucion(EmpresaDevolucion::Colegio, cn);
//   const BoletaDevolucion b = BuscaBoletaDevolucion(*NumeroBoletaDevolucion(texto), colegio, cn);
//   if (b.estado == EstadoDevolucion::Devolvible) {
//       const ResultadoDevolucion r = Devolver({b.folioBlta, colegio, glosa, fecha}, cn);
//       ... show r.avisos; r.hecha
//   }
//
// The refund locks in the book's one order (details, month rows, the receipt, its movements) and
// decides on what the locks read: a receipt refunded or annulled meanwhile is refused, a note or
// protest written meanwhile is left given, and two workstations refunding it at once refund it once.

#include "common/dinero.h"
#include "data/devoluciones.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

enum class EmpresaDevolucion { Colegio, PreKinder };

// The campus code of the search: cfg CODVQ for the school, CODPK for the pre-kinder unit.
QString CodigoCampusDevolucion(EmpresaDevolucion empresa, platform::Connection& cn);

// The printed number a search takes from the box: its leading digits, when they read above 0.
std::optional<qint64> NumeroBoletaDevolucion(const QString& texto);

enum class EstadoDevolucion {
    NoEncontrada,
    Devolvible,     // approved, with something left to hand back
    Devuelta,       // refunded: its voucher can be printed
    ConNotaCredito, // approved, its credit notes and protests gave back all it paid
    Otro,           // any other state
};

struct LineaDevolucion {
    QString mes, concepto, monto;
};

struct BoletaDevolucion {
    EstadoDevolucion estado = EstadoDevolucion::NoEncontrada;
    data::Folio folioBlta = 0;
    qint64 folioFisico = 0;
    QString colegio;
    // The receipt frame's boxes, as shown (the amounts with their thousands).
    QString nombreColegio, apoderado, alumno, fecha, monto, estadoTexto;
    std::vector<LineaDevolucion> lineas;
};

// The first receipt of that printed number and campus, with its names, state and every movement.
BoletaDevolucion BuscaBoletaDevolucion(qint64 folioFisico, const QString& colegio, platform::Connection& cn);

struct GlosaDevolucion {
    int codigo = 0;
    QString descripcion;
};
// The reasons offered ('SI' rows), as the server returns them.
std::vector<GlosaDevolucion> GlosasDevolucion(platform::Connection& cn);

struct PedidoDevolucion {
    data::Folio folioBlta = 0;  // the receipt the search found
    QString colegio;            // the campus code of the search
    int glosa = 0;
    QDate fecha;                // no later than today
    QString textoGlosa;         // the reason as offered, which the question names
};

// The question "Devolver" asks before it writes, naming the receipt, its amount, the date and the
// reason; and the word once it is done.
platform::MessageRequest PreguntaDevolucion(const BoletaDevolucion& boleta, const PedidoDevolucion& pedido);
platform::MessageRequest DevolucionHecha(const BoletaDevolucion& boleta);

struct ResultadoDevolucion {
    bool hecha = false;
    // Why nothing was written (the boxes to show after the rollback), or what abonar_detalle said.
    Avisos avisos;
};

// The refund. Refusals come back in `avisos` with nothing written; database failures are raised
// (the transaction rolled back), a deadlock having been retried whole.
ResultadoDevolucion Devolver(const PedidoDevolucion& pedido, platform::Connection& cn);

}  // namespace kalmeo::finance
