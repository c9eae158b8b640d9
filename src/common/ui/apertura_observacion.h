#pragma once
// Opening the withdrawal-observation window (`Form_observacion_retiro`) pre-filled with a student,
// as the withdrawal frame does after its question. The caller never includes that window's header:
//
//   common::AbreObservacionRetiro({"SOTO ROJAS ANA", "11111111-1"});
//
// The window opens (or comes forward) with the full name in `txt_NombreCompleto` and the RUN in
// `txt_RutBusqueda`, in that order.

#include <QString>

class QWidget;

namespace kalmeo::common {

struct AperturaObservacion {
    QString nombreCompleto, run;
};

// What an observation window offers its openers.
class RecibeAperturaObservacion {
public:
    virtual ~RecibeAperturaObservacion() = default;
    virtual void prellena(const AperturaObservacion& apertura) = 0;
};

// Opens the observation window and pre-fills it; nullptr when it could not open.
QWidget* AbreObservacionRetiro(const AperturaObservacion& apertura);

}  // namespace kalmeo::common
