#include "shell/ui/aplicacion.h"

#include "common/ui/avisos.h"

#include <QWidget>

#include <cstdio>
#include <stdexcept>

namespace kalmeo::shell {

namespace {

// The window an event went to, for the failure's origin.
QString origenDe(QObject* receptor)
{
    for (QObject* o = receptor; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && !w->objectName().isEmpty())
            return w->objectName();
    return receptor && !receptor->objectName().isEmpty() ? receptor->objectName() : QStringLiteral("Kalmeo");
}

void reporta(const std::exception& error, QObject* receptor)
{
    try {
        common::AvisaExcepcion(error, origenDe(receptor));
    } catch (const std::exception& otra) {
        // The report itself failed (a box asked for inside a transaction): the console keeps it.
        std::fprintf(stderr, "Kalmeo: %s (%s)\n", error.what(), otra.what());
    }
}

}  // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacion::notify(QObject* receptor, QEvent* evento)
{
    return entregaProtegida(receptor, [&] { return QApplication::notify(receptor, evento); });
}

bool entregaProtegida(QObject* receptor, const std::function<bool()>& entrega)
{
    try {
        return entrega();
    } catch (const std::exception& e) {
        reporta(e, receptor);
    } catch (...) {
        reporta(std::runtime_error("Error desconocido"), receptor);
    }
    return false;
}

}  // namespace kalmeo::shell
