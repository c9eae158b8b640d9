#pragma once
// Form_mant_glosa ("Glosas Notas de Credito"): the glosses of the credit notes, added and their
// texts corrected. The credit-note window that opens it hands over how to rebuild its gloss list,
// which "Salir" runs before the window closes.

#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_mant_glosa : public QWidget {
    Q_OBJECT
public:
    explicit Form_mant_glosa(QWidget* parent = nullptr);

    // What "Salir" runs: the opener's CargaGlosas. The last opener's wins.
    void setAlSalir(std::function<void()> alSalir) { alSalir_ = std::move(alSalir); }

    QGroupBox *Frame_Agregar, *Frame_Grilla, *Frame_Editar, *Frame_Salir;
    QLineEdit* Text1;
    QPushButton *Command1, *Command2;
    platform::FlexGrid* grilla;
    QLabel *Label3, *Label4;
    QLineEdit* Text2;
    QPushButton *Command4, *Command6, *Command3;

    void Command1_Click();
    void Command2_Click();
    void grilla_DblClick(int fila);
    void Command4_Click();
    void Command6_Click();
    void Command3_Click();

private:
    void FormateaGrilla();
    void CargaGrilla();
    void atrapa(const char* origen, const std::function<void()>& accion);

    std::function<void()> alSalir_;
};

// Opens the glosses window through the window registry (a window already open comes to the front)
// and hands it `cargaGlosas`; without a registry (tests) it opens on its own.
Form_mant_glosa* AbreMantGlosa(std::function<void()> cargaGlosas);

}  // namespace kalmeo::finance
