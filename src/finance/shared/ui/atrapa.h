#pragma once
// The finance windows' catch at an event handler: the finance core's own errors are shown as the
// core says (ErrorFinanzas::aviso); anything else is told through common::AvisaExcepcion, with where
// it happened.

#include "common/ui/avisos.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/dialogs.h"

#include <QWidget>

#include <exception>

namespace kalmeo::finance {

inline void avisaFalla(const std::exception& e, const QString& origen)
{
    if (const auto* f = dynamic_cast<const ErrorFinanzas*>(&e))
        platform::dialogs().message(f->aviso());
    else
        common::AvisaExcepcion(e, origen);
}

template <typename F>
void atrapaEnVentana(QWidget* ventana, F&& accion)
{
    try {
        accion();
    } catch (const std::exception& e) {
        avisaFalla(e, ventana->objectName());
    }
}

}  // namespace kalmeo::finance
