#pragma once
// "Cartola de Deuda por Apoderado": the guardian's month instalments of one year in every state,
// each with its due date, amount, paid amount, state and payment date, coloured by state, and the
// debt statement printed from them. The current-account window opens it modally with its guardian
// and year; it changes nothing.

#include "finance/collection/ui/form_cta_cte_dialog.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_Deuda : public QDialog {
    Q_OBJECT
public:
    Form_Deuda(const QString& rutApo, const QString& nombreApo, const QString& agno, QWidget* parent = nullptr);

    // Fills the grid (LlenaGrillaDeuda); the window tells when there is nothing to list.
    void Carga();
    void LlenaGrillaDeuda();
    void SeleccionaFilaDeuda(int fila);
    void Command1_Click();

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QLabel* LAgno;
    platform::FlexGrid* FlexGrid;
    QPushButton* Command1;
    QPushButton* Command2;

    // Asks where to print (the options dialog in its destination-only form); tests answer here.
    std::function<std::optional<EleccionImpresionCartola>()> pideDestino;

private:
    QString rutApo_;
    std::optional<int> agno_;
};

}  // namespace kalmeo::finance
