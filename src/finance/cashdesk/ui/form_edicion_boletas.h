#pragma once
// Form_edicion_boletas ("Edición de boletas"): finds a booked receipt by its physical folio and
// changes its payment form or its date (also in the accounting system), for users with the right.

#include "finance/cashdesk/edicion_boletas.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kalmeo::finance {

class Form_edicion_boletas : public QWidget {
    Q_OBJECT
public:
    explicit Form_edicion_boletas(QWidget* parent = nullptr);

    QLineEdit* txt_folio_buscar;
    QComboBox* cb_fp;
    QDateEdit* dtp_fecha;
    QPushButton *Command1, *Command2, *Command4, *Command5, *Command6;

    void Command1_Click();  // Buscar
    void Command2_Click();  // Guardar the payment form
    void Command4_Click();  // Guardar the date
    void Command5_Click();  // Limpiar

private:
    std::optional<BoletaEditada> encontrada_;  // the date picker's tag
};

}  // namespace kalmeo::finance
