#pragma once
// Form_msgbox: which applications a print of the applications list covers, by the share granted
// ("100%", "50%" or "Todos"). It answers the share, all of them, or that it was closed without
// "Aceptar"; the list window binds the share in its statement.

#include "finance/scholarships/impresiones_becas.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace kalmeo::finance {

class Form_msgbox : public QDialog {
    Q_OBJECT
public:
    explicit Form_msgbox(QWidget* parent = nullptr);

    QLabel* Label1;
    QRadioButton *Option1, *Option2, *Option3;
    QPushButton* Command1;

    void Command1_Click();  // "Aceptar"
    // The answer once the dialog has closed: Cancelada unless "Aceptar" closed it.
    EleccionBeca respuesta() const { return respuesta_; }

    // Shows a new dialog modally and returns its answer.
    static EleccionBeca Pregunta(QWidget* parent);
    // Tests answer in the user's place: the hook gets each dialog Pregunta sets up, instead of its
    // being shown, and may choose and press "Aceptar" (or not). Returns the previous hook; an empty
    // one shows the dialog again.
    using Responde = std::function<void(Form_msgbox&)>;
    static Responde setResponde(Responde responde);

private:
    EleccionBeca respuesta_ = EleccionBeca::Cancelada;
};

}  // namespace kalmeo::finance
