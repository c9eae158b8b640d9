#pragma once
// "Notas de los Talleres": a workshop's grades of one course, two periods, typed in place. The
// sheet, its rights, averages and storage are academic/hoja_talleres.h; the box over the cell is
// academic/notas_talleres.h's EditorNotaTaller.

#include "academic/workshops/hoja_talleres.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

class SelectorTalleres;

class Form_Notas_Talleres : public QWidget {
    Q_OBJECT
public:
    // nullptr (after telling the user) when the user reaches neither its menu item nor its button.
    static Form_Notas_Talleres* Abre();
    Form_Notas_Talleres();

    void cb_tipo_Click();
    void cb_taller_Click();
    void cmd_limpiar_Click();
    void Btn_Ace_Not_Click();
    // The grid: a click opens the box on a grade cell; a key typed there starts it with that key.
    void MSFlexGrid1_Click();
    void MSFlexGrid1_KeyPress(QChar tecla);
    // The box: each change passes the filter; Enter commits, Escape drops.
    void Text1_Change(const QString& texto);
    void Text1_Commit();
    void Text1_Escape();

    SelectorTalleres* selector() const { return selector_; }
    const std::optional<HojaTaller>& hoja() const { return hoja_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::optional<std::pair<int, int>> celdaNota(int fila, int col) const;  // (period, slot)
    void abreEditor(QChar tecla);
    void muestraHoja();
    void muestraMensajesEditor();
    void recalcula();
    data::CursoTaller cursoElegido() const;
    UsuarioTaller usuario() const;

    SelectorTalleres* selector_;
    QGroupBox* Frame_Taller;
    QComboBox* cb_tipo;
    QComboBox* cb_taller;
    platform::FlexGrid* MSFlexGrid1;
    QLineEdit* Text1;
    QPushButton* Btn_Ace_Not;
    QPushButton* Btn_Can_Not;
    QPushButton* cmd_limpiar;
    QComboBox* Cmd_Per;
    QLabel* LbPromH;
    QLabel* LbPromL;
    QLabel* LbPromG;
    std::vector<TallerItem> talleres_;
    std::optional<HojaTaller> hoja_;
    QString tipoHoja_;
    EditorNotaTaller editor_;
    int filaEditor_ = -1, colEditor_ = -1;
};

}  // namespace kalmeo::academic
