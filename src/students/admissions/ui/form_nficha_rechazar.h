#pragma once
// "Comentarios de Renuncia": records the withdrawal of the applicant its opener handed over.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class Form_NFicha_Rechazar : public QWidget {
    Q_OBJECT
public:
    explicit Form_NFicha_Rechazar(QWidget* parent = nullptr);
    void btnRenunciar_Click();

    QLineEdit* txtComentario;
    QPushButton* btnCancelar;
    QPushButton* btnRenunciar;
};

}  // namespace kalmeo::students
