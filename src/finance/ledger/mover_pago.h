#pragma once
// Form_Mover_Pago's core: the reads of its grids and the move of a payment booked against the
// wrong fee detail (credit, receipt links and movements together, one transaction, audit row).

#include "common/dinero.h"
#include "finance/ledger/correcciones_plan.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/plan_apoderado.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

struct FilaMover : DetalleAlumno {
    int mes = 0;
    QString nombreMes;
    int agno = 0;
    Pesos cuota, totalExen, abonado, aPagar;
    std::optional<QDate> fechaPago;  // none while never credited
};
std::vector<FilaMover> DetallesMover(const QString& runAlu, int agno, const QString& colegio, platform::Connection& cn);

// A detail paid in full, over-credited or erroneous can only be a source.
bool DetallePagadoMover(const QString& estado);

struct BoletaOrigen {
    qint64 folioFisico = 0;
    QDate fechaPago;
    Pesos monto;
    Folio folioBlta = 0;
};
// The live receipts (not 'nula' nor 'devo') that paid the detail: an academy receipt whose
// movement only hangs on it is not one of them.
std::vector<BoletaOrigen> BoletasOrigen(Folio folioDtll, platform::Connection& cn);

struct MovimientoPago {
    Folio origen = 0;
    Folio destino = 0;
    QString runAlu;
    QString rutApo;
    QString mesOrigen;   // month names for the audit row
    QString mesDestino;
    QString anno;
    // The target's credit as the window loaded it: a target another desk credited since then is
    // refused, never credited twice. Without it, only a target paid meanwhile is refused.
    std::optional<Pesos> abonoDestino = std::nullopt;
};
ResultadoCorreccion MuevePago(const MovimientoPago& m, platform::Connection& cn);

}  // namespace kalmeo::finance
