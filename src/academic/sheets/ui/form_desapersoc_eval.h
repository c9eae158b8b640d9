#pragma once
// "Evaluacion del Alumno": a course of the working year, one of its students, the student's sheets
// with the course teacher, and one sheet evaluated item by item on four tabs, saved, given its
// remark, approved and printed (academic/evaluacion_alumno.h).

#include "academic/sheets/evaluacion_alumno.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

class Form_DesaPerSoc_Eval : public QWidget {
    Q_OBJECT
public:
    // nullptr, once the user has been told, for a user the evaluation modules refuse.
    static Form_DesaPerSoc_Eval* Abre();
    explicit Form_DesaPerSoc_Eval(QWidget* parent = nullptr);

    void MSFlexGrid1_Click(int fila);  // a course
    void Command2_Click();             // "&Ir alumno" on the current student row
    void Command3_Click(int indice);   // "&Informe", "&Modificar", "&Imprimir", "&Volver", "A&probar"
    void msflexpre_DblClick(int tab, int fila);
    void Command4_Click();  // the answer's "Aceptar"
    void Command6_Click();  // save
    void Command9_Click();  // the remark's "&Aceptar"
    void Command7_Click();  // a tab's "&Cancelar Todo": leaves without listing the sheets again
    void Command8_Click();  // a tab's "Volver"
    void comimpre2_Click();
    void Command11_Click();  // "Vista Preliminar"

    platform::FlexGrid* MSFlexGrid1;
    platform::FlexGrid* MSFlexGrid2;
    platform::FlexGrid* MSFlexGrid3;
    std::array<platform::FlexGrid*, 4> msflexpre{};
    std::array<QLineEdit*, 9> Text1{};
    QLabel* Label_NFolio;
    std::array<QPushButton*, 5> Command3{};
    QPushButton* comimpre2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QGroupBox* Frame_pregunta;
    QGroupBox* Frame_Obs;
    QGroupBox* frmpregunta;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QTabWidget* SSTab1;
    QComboBox* ICRes;
    QComboBox* Combo1;
    QPlainTextEdit* text_Obs;

    const std::optional<HojaAlumno>& hoja() const { return hoja_; }
    std::optional<int> periodoSiguiente() const { return siguiente_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construye();
    void cargaInformes();
    void llenaTabs();
    int anno() const;
    std::vector<CursoAlumno> cursos_;
    std::vector<AlumnoCurso> alumnos_;
    std::vector<HojaListada> hojas_;
    std::optional<CursoAlumno> curso_;
    std::optional<HojaAlumno> hoja_;
    std::optional<int> siguiente_;
    QString obsHoja_;
    int tabPregunta_ = 0;
    int filaPregunta_ = 0;
};

}  // namespace kalmeo::academic
