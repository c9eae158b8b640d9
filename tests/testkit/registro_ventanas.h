#pragma once
// Keeps the windows an area registers and makes them as the main window would, without a main
// window: for the tests of what a window's factory decides as it opens (its access checks).

#include "common/ui/window_opener.h"

#include <QHash>
#include <QWidget>

#include <memory>

namespace kalmeo::test {

class RegistroVentanas : public common::WindowOpener {
public:
    void registerWindow(const QString& name, common::WindowFactory factory) override { fabricas.insert(name, factory); }
    QWidget* openWindow(const QString&, const common::OpenOptions&) override { return nullptr; }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void registerToolWindow(const common::ToolWindow&) override {}
    // nullptr when the factory refused to open it.
    std::unique_ptr<QWidget> crea(const QString& nombre)
    {
        return std::unique_ptr<QWidget>(fabricas.value(nombre)(common::OpenContext{nombre, {}, nombre}));
    }
    QHash<QString, common::WindowFactory> fabricas;
};

}  // namespace kalmeo::test
