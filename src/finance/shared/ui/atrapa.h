#pragma once
// The finance windows' catch at an event handler: whatever the work throws is told through
// common::AvisaExcepcion, the window's objectName as where it happened.

#include "common/ui/avisos.h"

#include <QWidget>

#include <exception>

namespace kalmeo::finance {

template <typename F>
void atrapaEnVentana(QWidget* ventana, F&& accion)
{
    try {
        accion();
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, ventana->objectName());
    }
}

}  // namespace kalmeo::finance
