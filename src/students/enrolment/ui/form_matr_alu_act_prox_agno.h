#pragma once
// "Matricula de Alumnos Activos para el Próximo Año" (`Form_Matr_Alu_Act_Prox_Agno`): current
// students found by student, guardian or course and listed one row per enrolment and guardian link
// of the year; the panel beside the grid shows the chosen student's next-year enrolment as the
// user's role may change it, and "Guardar" runs the re-enrolment save.
//
// The campus variant (`Form_Matr_Alu_Act_Prox_Agno_tol`, for the campuses QRA001 and QRK001) is the
// same window built with its profile: the scholarship and payment-form frames give way to the
// enrolment fee's value, the two payment types by name and the discounts, and "Guardar" runs the
// campus save with its own checks.

#include "students/enrolment/reinscripcion.h"
#include "students/enrolment/reinscripcion_busqueda.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}
namespace kalmeo::common {
class SelectorCursoUi;
}

namespace kalmeo::students {

class Form_Matr_Alu_Act_Prox_Agno : public QWidget {
    Q_OBJECT
public:
    explicit Form_Matr_Alu_Act_Prox_Agno(QWidget* parent = nullptr,
                                         VarianteReinscripcion variante = VarianteReinscripcion::General);

    // The handlers, as the controls run them.
    void Option1_Click(int indice);
    void List1_DblClick();
    void List2_DblClick();
    void List3_DblClick();
    void List4_DblClick();
    void Btn_Ver_Alumno_Click();
    void Btn_Ver_Apoderado_Click();
    void Btn_Ver_Lista_Click();
    void Command2_Click();
    void Grid1_SelChange();
    void Check_Mat_Click();
    void Check_confirma_Click();
    void Option2_Click(int indice);
    void Option3_Click(int indice);
    void Btn_Guardar_Cambios_Click();
    void lst_descuentos_nombre_ItemCheck(int indice);

    std::array<QRadioButton*, 3> Option1{};  // 0 "Por Curso", 1 "Por Apoderado", 2 "Por Alumno"
    // The course frame: the shared course picker (its year, teaching-type, grade and letter lists and
    // the letter switch, whose items carry the bare teaching code), with the filter and its "Ver".
    common::SelectorCursoUi* Frame1;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QGroupBox* Frame5;
    QWidget* Frame6;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QListWidget* List1;
    QListWidget* List2;
    QListWidget* List3;
    QListWidget* List4;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QPushButton* Btn_Ver_Alumno;
    QPushButton* Btn_Ver_Apoderado;
    QPushButton* Btn_Ver_Lista;
    QComboBox* IC_Agno;
    QComboBox* IC_Ensenanza;
    QComboBox* IC_Nivel;
    QComboBox* IC_Letra;
    QComboBox* IC_Filtro;
    QCheckBox* Check_Letra;
    platform::FlexGrid* Grid1;
    QProgressBar* PBar;
    QPushButton* Command2;
    QPushButton* Command3;

    // The student panel.
    QGroupBox* Frame8;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QGroupBox* Frame11;
    QCheckBox* Check_confirma;
    QCheckBox* Check_Mat;
    QCheckBox* Chk_Repite;
    QDateEdit* DTP_Fec_Mat;
    QGroupBox* Frame9;
    std::array<QRadioButton*, 3> Option2{};  // "Sin Beca", "Beca 50%", "Beca 100%"
    QGroupBox* Frame10;
    std::array<QRadioButton*, 4> Option3{};  // "No Paga", "Cuponera", "Contado", "Cheque"
    QGroupBox* Frame_contado;
    QRadioButton* Option4;  // "Cheque"
    QRadioButton* Option5;  // "Transferencia"
    QPushButton* Btn_Guardar_Cambios;

    // The campus variant's panel (null in the general window).
    QComboBox* cb_valor_matricula = nullptr;
    QComboBox* cbx_forma_pago = nullptr;
    QComboBox* cmb_tp_mensualidad = nullptr;
    QGroupBox* frm_Descuentos = nullptr;
    QListWidget* lst_descuentos_nombre = nullptr;
    QListWidget* lst_descuentos_conflicto = nullptr;

private:
    void creaPanelCampus();
    void refrescaPanelCampus(int agno);
    void guardaCampus();
    // Steps both saves run in the same way: the guardian the checks examine (empty: none), the
    // repeater's confirmation and code, and the removal's question. False: the save stops.
    // What both saves read from the grid's row and the panel's common boxes.
    SolicitudReinscripcion solicitudDeFila(int fila) const;
    QString apoderadoExaminado(const SolicitudReinscripcion& s);
    bool revisaRepitente(SolicitudReinscripcion& s);
    bool confirmaEliminacion(const SolicitudReinscripcion& s, const EstadoReinscripcion& visto);
    void desmarcaMatricular();
    // A debtor (or a guardian on the lists loaded from outside): refused and "Matricular" unticked
    // without the right to enrol debtors, else asked whether he renegotiated. False: the save stops.
    bool aceptaDeudor(const DeudaReinscripcion& deuda);

    void CargaFiltro();
    void CargaAgnosSeleccion();
    void MuestraSeleccion(const QString& modo);
    void preparaGrilla(const char* formato, const std::array<int, 12>& anchos);
    int AgregaFilasAlumno(const std::vector<FilaReinscripcion>& filas, int n);
    void LimpiaPanelAlumno();
    void aplicaPanel(const PanelReinscripcion& p);
    void inicioLlenado();
    void finLlenado();
    QString modoActual() const;
    static void llenaLista(QListWidget* lista, const QStringList& items);
    // A suggestion taken: its box written (and searched), the other box of the frame looked up.
    void tomaSugerencia(QListWidget* lista, QLineEdit* caja, QListWidget* otraLista, QLineEdit* otraCaja, QPushButton* ver,
                        QString (*otroDato)(const QString&, platform::Connection&));

    bool Flag_Carga = false;
    LecturaPanelReins lectura_;
    int agnoFila_ = 0;
    VarianteReinscripcion variante_ = VarianteReinscripcion::General;
};

}  // namespace kalmeo::students
