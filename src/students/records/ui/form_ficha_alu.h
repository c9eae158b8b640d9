#pragma once
// "Ficha de Alumno": the record hub of a current student. Finds the student by surname or RUN,
// shows how far the record is complete as a chain of four steps, opens each step's editor and
// prints the personal record.
//
// The editors reach the hub only through the functions below: the student it stands on when they
// open, the student a save hands back, and the check again when they close.

#include "students/admissions/ui/ficha_ui.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::students {

class PasosFicha;

struct AlumnoFicha {
    QString run;     // ci_aluaca: empty while the hub stands on no current student
    QString nombre;  // the hub's name box
};
// The hub's student; nothing when the hub is not open.
AlumnoFicha AlumnoDelHub();
// The hub's check again, when the hub is open.
void RefrescaHub();
// A saved student handed back: the hub takes the RUN (which runs the check) and the name.
void EntregaAlumnoAlHub(const QString& run, const QString& nombre);
// The hub as the parents' and documents' windows of the applicant file take it, for their
// student record variants: on closing they enable the hub, run its check and bring it forward.
HubFicha HubFichaAlumno(const char* ventana, const char* titulo, const char* grabar);

class Form_Ficha_Alu : public QWidget {
    Q_OBJECT
public:
    explicit Form_Ficha_Alu(QWidget* parent = nullptr);

    QString ci_aluaca;

    void Text1_Change();
    void List1_DblClick();
    void Text2_Change();
    void List2_Click();
    void Command3_Click();  // "Ver"
    void ALU_RUN_Change();
    void Command1_Click();  // the check
    void Command2_Click();  // "&Ver Ficha"

    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command3;
    QListWidget* List1;
    QListWidget* List2;
    QLineEdit* ALU_RUN;
    QLineEdit* cl_Nombre;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label2;
    QLabel* Label5;
    PasosFicha* pasos;

private:
    bool CargandoBusqueda = false;
};

}  // namespace kalmeo::students
