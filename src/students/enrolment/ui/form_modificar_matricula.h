/*
 * Exposes the search, load, save and reset steps of the enrolment editor, with the loaded
 * enrolment as the state they share.
 */
#pragma once
// "Modificar Matrícula" (`Form_Modificar_Matricula`).

#include "students/enrolment/modificar_matricula.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::students {

class Form_Modificar_Matricula : public QWidget {
    Q_OBJECT
public:
    explicit Form_Modificar_Matricula(QWidget* parent = nullptr);
    void btn_Ver_Click();
    void Command1_Click();
    void btnOtroAlumno_Click();
    void eligeNombre(const QString& nombre);
    void eligeRut(const QString& run);

    QLineEdit* txt_NombreCompleto;
    QLineEdit* txt_RutBusqueda;
    QListWidget* lst_Alumnos;
    QListWidget* lst_Rut;
    QPushButton* btn_Ver;
    QPushButton* btnOtroAlumno;
    QPushButton* btn_Cancelar;
    // The constructor creates a platform::DateBox here, but users of this pointer see just the
    // QDateEdit interface.
    QDateEdit* DTPicker1;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QPushButton* Command1;

private:
    void llenaGrados();
    void bloqueaSiCompleto();
    // Filled by btn_Ver_Click and emptied by btnOtroAlumno_Click; while it is empty,
    // Command1_Click returns without saving.
    std::optional<MatriculaEditable> cargada_;
};

}  // namespace kalmeo::students
