#pragma once
// The two windows of "Configuración de impresora". They only build their controls and hand the
// clicks to impresoras.h.

#include "common/ui/impresoras.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kalmeo::common {

// "Establecer impresora": points the workstation's LPT1 at the campus receipt printer.
class Form_establecer_impresora : public QWidget {
    Q_OBJECT
public:
    // On ConexionBD, for the user logged in.
    explicit Form_establecer_impresora(QWidget* parent = nullptr);
    Form_establecer_impresora(std::shared_ptr<platform::Connection> cn, const QString& usuario, const QString& ipLocal,
                              QWidget* parent = nullptr);

    // Fills List1 with the installed printers, or with the given names.
    void cargaImpresoras(const QStringList& impresoras = PrinterNames());
    static QStringList PrinterNames();

private:
    void construye();
    QString elegida() const;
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

// "Cambiar impresora predeterminada": the user's default printer and a test page.
class Form_cambiar_impresora_predeterminada : public QWidget {
    Q_OBJECT
public:
    explicit Form_cambiar_impresora_predeterminada(QWidget* parent = nullptr);

    void cargaImpresoras(const QStringList& impresoras = Form_establecer_impresora::PrinterNames());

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
