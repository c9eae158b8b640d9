#pragma once
// The mode strings that a command sets before it opens a shared window, and that the window reads
// when it loads to choose its frame. Each keeps its last value until a command sets it again.

#include <QString>

namespace kalmeo::menu {

struct Modos {
    QString ModoFormulario;
    QString ModoTablas2;
    QString InformeFechas;
    QString ModoEstadPost;
    QString ModoRendimiento;
    QString ModoComparativo;
    QString ModoCorrec;
    QString ModoBecados;
    QString ModoResPos2;
    QString ModoInformesFnza;
    QString ModoInformes2Fnza;
    QString ModoMantencionFnza;
    QString ModoLetras;
    int BusquedaActiva = 0;  // 1: typing in a window's name box re-runs its search

    // The global of that name; nullptr for a name that is not a mode global.
    QString* slot(const QString& global);
};

Modos& modos();

// The mode global a shared window reads when it loads; empty for windows that read none.
QString modeGlobalOf(const QString& window);

}  // namespace kalmeo::menu
