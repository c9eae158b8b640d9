#pragma once
// What the two windows that take a rendition workbook in ("Captura de Rendición" and "Captura de
// chueques") share: their one frame ("Frame1") with its controls, and the pick of the workbook. No
// file chosen is told ("Debe Seleccionar un Archivo"); the window is disabled while the work runs
// (the work may enable it around a question) and enabled again however the work ends, a failure
// told with the window's procedure as its origin.

#include <QString>

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QGroupBox;
class QWidget;

namespace kalmeo::platform {
struct FileRequest;
}

namespace kalmeo::finance {

// `controles` go in a row, or one above the other with `enColumna`.
QGroupBox* MarcoArchivoCheques(QWidget* ventana, const QString& titulo, std::initializer_list<QWidget*> controles,
                               bool enColumna);
void ConArchivoCheques(QWidget* ventana, const platform::FileRequest& pedido, const QString& origen,
                       const std::function<void(const QString& ruta)>& trabajo);

}  // namespace kalmeo::finance
