/*
 * Frames the controls of a workbook window and runs a piece of work on the file the user picks,
 * with the window disabled meanwhile.
 */
#include "finance/cheques/ui/marco_archivo_cheques.h"

#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kalmeo::finance {

// The window must not have a layout yet, because one is installed on it here. The frame becomes
// the parent, and so the owner, of the controls.
QGroupBox* MarcoArchivoCheques(QWidget* ventana, const QString& titulo, std::initializer_list<QWidget*> controles,
                               bool enColumna)
{
    auto* marco = new QGroupBox(titulo, ventana);
    marco->setObjectName(QStringLiteral("Frame1"));
    QBoxLayout* l = enColumna ? static_cast<QBoxLayout*>(new QVBoxLayout(marco)) : new QHBoxLayout(marco);
    for (QWidget* c : controles) {
        c->setParent(marco);
        l->addWidget(c);
    }
    (new QVBoxLayout(ventana))->addWidget(marco);
    return marco;
}

void ConArchivoCheques(QWidget* ventana, const platform::FileRequest& pedido, const QString& origen,
                       const std::function<void(const QString& ruta)>& trabajo)
{
    const auto ruta = platform::dialogs().file(pedido);
    // A cancelled dialog and an empty path count alike, and both leave before the window is
    // disabled.
    if (!ruta || ruta->isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar un Archivo"));
        return;
    }
    ventana->setEnabled(false);
    try {
        // Left when the work ends or throws: the window is usable again before the failure is said.
        const auto habilita = qScopeGuard([ventana] { ventana->setEnabled(true); });
        // Runs synchronously, so the scope guard cannot enable the window before the work has
        // finished.
        trabajo(*ruta);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, origen);
    }
}

}  // namespace kalmeo::finance
