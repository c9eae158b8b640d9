#pragma once
// "Cambiar impresora predeterminada", of "Configuración de impresora": it only builds its controls and
// hands the clicks to impresoras.h. The campus's receipt printer is set up in admin.

#include "common/ui/impresoras.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kalmeo::common {

// The printers installed on this workstation.
QStringList ImpresorasInstaladas();

// "Cambiar impresora predeterminada": the user's default printer and a test page.
class Form_cambiar_impresora_predeterminada : public QWidget {
    Q_OBJECT
public:
    explicit Form_cambiar_impresora_predeterminada(QWidget* parent = nullptr);

    void cargaImpresoras(const QStringList& impresoras = ImpresorasInstaladas());

private:
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace kalmeo::common
