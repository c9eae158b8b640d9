#pragma once
// "Opciones": the print options of the current account's statements. In full mode it asks for the
// kind ("Detalle" or "Resumen") and the destination; for the debt statement only the destination.
// The choice comes back to the caller; nothing is kept between two prints.

#include <QDialog>

#include <optional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kalmeo::finance {

enum class ModoDialogoCartola { Completo, SoloDestino };

struct EleccionImpresionCartola {
    bool pantalla = true;
    bool detalle = true;
};

class Form_cta_cte_dialog : public QDialog {
    Q_OBJECT
public:
    explicit Form_cta_cte_dialog(ModoDialogoCartola modo, QWidget* parent = nullptr);

    // Shows the dialog modally; nullopt for "Cancelar" or a dialog closed any other way.
    static std::optional<EleccionImpresionCartola> Elige(ModoDialogoCartola modo, QWidget* parent);
    EleccionImpresionCartola eleccion() const;

    QGroupBox* FrameTipo;
    QRadioButton* Opt_tipo_cartola[2];
    QGroupBox* FrameDestino;
    QRadioButton* pantalla;
    QRadioButton* impresora;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};

}  // namespace kalmeo::finance
