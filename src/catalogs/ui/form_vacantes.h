#pragma once
// "Edicion de Vacantes" (`Form_Vacantes`): the vacancies of each level of a year, one row per
// level (label, box), saved together; over fifteen levels the rows scroll.

#include "catalogs/vacantes.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kalmeo::catalogs {

class Form_Vacantes : public QWidget {
    Q_OBJECT
public:
    explicit Form_Vacantes(QWidget* parent = nullptr);

    void Combo1_Click();
    void btnGuardar_Click();

    QComboBox* Combo1;
    std::vector<QLabel*> lbl_lista;
    std::vector<QLineEdit*> txt_lista;
    QPushButton* btnGuardar;

private:
    int anno() const;

    QWidget* filas_;
    QVBoxLayout* filasLayout_;
    std::vector<NivelVacantes> cargados_;
};

}  // namespace kalmeo::catalogs
