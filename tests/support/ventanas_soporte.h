#pragma once
// The support area's windows as the main window keeps them, without a main window: one of each,
// made by the area's own factories (with their access checks) and reused while open, and the
// "Herramientas" entries the area offers.

#include "common/ui/window_opener.h"
#include "support/ui/ventanas.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace kalmeo::test {

class VentanasSoporte : public common::WindowOpener {
public:
    VentanasSoporte() : anterior_(common::setWindowOpener(this)) { support::registraVentanas(*this); }
    ~VentanasSoporte() override
    {
        for (const QPointer<QWidget>& w : abiertas_)
            delete w.data();
        common::setWindowOpener(anterior_);
    }
    VentanasSoporte(const VentanasSoporte&) = delete;
    VentanasSoporte& operator=(const VentanasSoporte&) = delete;

    void registerWindow(const QString& nombre, common::WindowFactory fabrica) override { fabricas_[nombre] = fabrica; }
    // nullptr for a name the area does not register or a window its factory refused.
    QWidget* openWindow(const QString& nombre, const common::OpenOptions& = {}) override
    {
        if (QWidget* w = findWindow(nombre))
            return w;
        if (!fabricas_.contains(nombre))
            return nullptr;
        QWidget* w = fabricas_.value(nombre)(common::OpenContext{nombre, {}, nombre});
        abiertas_[nombre] = w;
        return w;
    }
    QWidget* findWindow(const QString& nombre) const override { return abiertas_.value(nombre).data(); }
    void registerToolWindow(const common::ToolWindow& t) override { herramientas.push_back(t); }

    std::vector<common::ToolWindow> herramientas;

private:
    common::WindowOpener* anterior_;
    QHash<QString, common::WindowFactory> fabricas_;
    QHash<QString, QPointer<QWidget>> abiertas_;
};

}  // namespace kalmeo::test
