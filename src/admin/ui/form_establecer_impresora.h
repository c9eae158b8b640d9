#pragma once
// "Establecer impresora", of "Configuración de impresora": it builds its controls, hands the clicks
// to admin/establecer_impresora.h and shows what comes back.

#include "admin/establecer_impresora.h"
#include "common/ui/form_impresoras.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kalmeo::admin {

// "Establecer impresora": points the workstation's LPT1 at the campus receipt printer.
class Form_establecer_impresora : public QWidget {
    Q_OBJECT
public:
    // On ConexionBD, for the user logged in.
    explicit Form_establecer_impresora(QWidget* parent = nullptr);
    Form_establecer_impresora(std::shared_ptr<platform::Connection> cn, const QString& usuario, const QString& ipLocal,
                              QWidget* parent = nullptr);

    // Fills List1 with the installed printers, or with the given names.
    void cargaImpresoras(const QStringList& impresoras = common::ImpresorasInstaladas());

private:
    void construye();
    QString elegida() const;
    void cambiaNombre();
    template <typename F>
    void ejecuta(const QString& origen, F&& accion);

    EstablecerImpresora logica_;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPlainTextEdit* txt_resultado = nullptr;
};

}  // namespace kalmeo::admin
