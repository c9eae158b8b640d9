#pragma once
// Form_asist_sub ("Form1"), the attendance overview: a course's absent students in a month or on a
// day of the working year, with its numbers of present, absent and enrolled students, and the
// review marks of the course's days ("Terminado", "Con Errores"). The reads and the marks are
// attendance/revision_asistencia.h.

#include "attendance/revision_asistencia.h"

#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::attendance {

class Form_asist_sub : public QWidget {
    Q_OBJECT
public:
    explicit Form_asist_sub(QWidget* parent = nullptr);

    // The month list for the working year, and the daily set-up ("Diario" selected). A list that
    // cannot be read throws platform::DbError: the window does not open.
    void abre();

    QGroupBox* fraModo;
    std::array<QLabel*, 2> Label7;  // (0) "Mes", (6) the day list's label
    QComboBox* cmbListaMeses;
    std::array<QRadioButton*, 3> optModoVer;
    QComboBox* cmbSelVision;
    QLabel* lblModal;
    QComboBox* cmbListaModal;
    std::array<QRadioButton*, 3> Option1;
    QListWidget* lstGrado;
    QListWidget* lstLetra;
    platform::FlexGrid* GrillaAlumnos;
    QListWidget* List3;
    QListWidget* List4;
    std::array<QPushButton*, 3> cmdTermina;
    QPushButton* Command1;
    QPushButton* Command7;

    int anno() const { return anno_; }
    ModoRevision modo() const;
    int dia() const;

    // The handlers, callable from tests.
    void optModoVer_Click(int indice);
    void cmbListaMeses_Click();
    void cmbSelVision_Click();
    void cmbListaModal_Click();
    void Option1_Click(int indice);
    void lstGrado_Click();
    void lstLetra_Click();
    void cmdTermina_Click(int indice);

private:
    void LlenaListasRevision();
    void MuestraColumnaDia();
    void rehaceGrilla();
    void grillaVacia();
    void desmarcaJornadas();
    int jornada() const;
    template <typename F>
    void atrapa(const char* origen, F&& accion);

    int anno_ = 0;
};

}  // namespace kalmeo::attendance
