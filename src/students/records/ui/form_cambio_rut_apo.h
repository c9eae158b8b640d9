#pragma once
// "Cambio de Rut Apoderado" (`Form_cambio_rut_apo`): finds a guardian by RUT or by name and changes
// the guardian's RUT through CambiaRutApoderado, asking first when another guardian holds the new
// RUT.

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::students {

class Form_cambio_rut_apo : public QWidget {
    Q_OBJECT
public:
    explicit Form_cambio_rut_apo(QWidget* parent = nullptr);

    void txt_RutBusqueda_Change();
    void txt_NombreCompleto_Change();
    void lst_Rut_Click();
    void lst_Alumnos_Click();
    void Command3_Click();
    void Command5_Click();

    QLineEdit* txt_RutBusqueda;
    QLineEdit* txt_NombreCompleto;
    QListWidget* lst_Rut;
    QListWidget* lst_Alumnos;
    QLineEdit* txt_rut_cambio;
    QLineEdit* txt_digito_cambio;
    QPushButton* Command3;
    QPushButton* Command5;
    QPushButton* Command6;

private:
    void muestraElegido(const QString& rut);
    void bloqueaBusqueda();
};

}  // namespace kalmeo::students
