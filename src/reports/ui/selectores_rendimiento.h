#pragma once
// The choices the performance windows share, built once: the levels of a teaching type with
// "Todos los niveles" (Form_EstadUTP, Form_Estpnivel, Form_EstadUTP2), the course choice of
// Form_EstadUTP's course mode and Form_Estpnivel, and the teacher choice of Form_EstadUTP's teacher
// mode and Form_Comprom_Docu. A window derives from the choice it shows beside QWidget, so the
// controls keep their names on it; what it does with the choice stays its own.

#include "reports/listas_rendimiento.h"
#include "reports/rendimiento.h"

#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::reports {

// How a window's list of levels marks the chosen ones.
enum class MarcaNiveles { Casillas, Seleccion };
// The levels as entries, none marked.
void LlenaNivelesRend(QListWidget& lista, const std::vector<int>& niveles, MarcaNiveles marca);
QStringList NivelesElegidosRend(const QListWidget& lista, MarcaNiveles marca);
// "Todos los niveles": every level marked, or none, the first then the current entry. Ticking sends
// each entry's change; a selection changes at once, without a word.
void MarcaTodosNivelesRend(QListWidget& lista, bool todos, MarcaNiveles marca);

// The course choice: the year (the window's own box), the teaching type, its levels, the period,
// "Destino", "Limpiar", "Generar Informe", "Cancelar" and the courses' grid.
class CursosRend {
public:
    QComboBox* cmb_mod_rendcurso = nullptr;
    QListWidget* lst_niveles_rendcurso = nullptr;
    QCheckBox* chk_todos_niveles_rendcurso = nullptr;
    QComboBox* cmb_per_rendcurso = nullptr;
    QRadioButton* Opt_destino_rendcurso[2]{};  // 0 "Pantalla", 1 "Impresora"
    QPushButton* Btn_limpiar_Rendcurso = nullptr;
    QPushButton* Btn_gen_Rep_Rendcurso = nullptr;
    QPushButton* Btn_can_Rep_Rendcurso = nullptr;
    platform::FlexGrid* grd_rendcurso = nullptr;

    // A teaching type chosen: its levels listed, none marked, the period and the grid emptied.
    void cmb_mod_rendcurso_Click();
    void lst_niveles_rendcurso_Click();
    void chk_todos_niveles_rendcurso_Click();
    void Btn_limpiar_Rendcurso_Click();
    // The window's load on a chosen period, and its report.
    virtual void cmb_per_rendcurso_Click() = 0;
    virtual void Btn_gen_Rep_Rendcurso_Click() = 0;

protected:
    CursosRend(QWidget* ventana, MarcaNiveles marca);
    virtual ~CursosRend() = default;
    // The year, the teaching type and the period down the first column, the levels beside them;
    // the controls are made in `padre`.
    QGridLayout* creaParametros(QWidget* padre, QComboBox* anno);
    // "Destino": "Pantalla" sends the report to the screen, "Impresora" to the printer.
    QGroupBox* creaDestino(QWidget* padre, bool impresoraPrimero);
    QVBoxLayout* creaBotones(QWidget* padre);
    // The choice's events, once every control is made.
    void conectaCursos();
    QStringList nivelesElegidos() const;
    // The courses' grid as it stands before a load.
    virtual void vaciaGrillaCursos() = 0;

private:
    QWidget* ventana_;
    MarcaNiveles marca_;
};

// The teacher choice: the teacher found by surname, the subjects he teaches and the period
// ("Frame_profeasig_0"), where the report goes, the buttons and the teacher's grid, with the state
// the choice leaves for the window's computation and report.
class ProfesorRend {
public:
    QString BuscaProfesor;  // "1" while the name box searches
    QString RutProfesor, NomProfesor, CodSector, NomAsignatura, DesPeriodo;
    int CodAsignatura = 0;
    std::vector<CursoClave> ArrCursos;
    std::vector<QString> ArrProfesores;

    // "Frame_profeasig_0"'s boxes, the grid under them and the report's row.
    QLineEdit* txt_nom_asi_prof = nullptr;
    QListWidget* lst_nom_asi_prof = nullptr;
    QComboBox* cmb_asig_impart = nullptr;
    QComboBox* cmb_Periodo_Prof = nullptr;
    platform::FlexGrid* Grd_rendimiento = nullptr;
    QRadioButton* Opt_destino[2]{};  // 0 "Impresora", 1 "Pantalla"
    QPushButton* btn_can_EstadUtp = nullptr;

    // The teachers whose surname begins as typed, listed while the box searches.
    void txt_nom_asi_prof_Change();
    virtual void lst_nom_asi_prof_DblClick() = 0;
    virtual void cmb_asig_impart_Click() = 0;

protected:
    explicit ProfesorRend(QWidget* ventana);
    virtual ~ProfesorRend() = default;
    QGroupBox* creaSelectorProfesor(QWidget* padre);
    // The radio buttons of where the report goes, "Limpiar" and the report's button (made with the
    // names given) and "Cancelar", in a row.
    struct FilaInformeProfesor {
        bool pantallaPrimero;
        const char* limpiar;
        const char* informe;
        QString rotuloInforme;
    };
    QHBoxLayout* creaFilaInforme(QWidget* padre, const FilaInformeProfesor& fila, QPushButton*& limpiar,
                                 QPushButton*& informe);
    // The teacher's grid in its titled frame (named when `nombre` is given).
    QGroupBox* creaMarcoGrilla(QWidget* padre, const QString& titulo, const char* nombre = nullptr);
    // The teacher picked in the list: his name fixed in the box, which stops searching.
    void fijaProfesor(const QString& rut);
    void grillaProfesorInicial();
    void muestraTablaProfesor(const TablaRendimiento& tabla);
    // The grid staged and printed on `plantilla` with the teacher, subject and period chosen.
    void imprimeProfesor(const QString& titulo, const QString& plantilla);

private:
    QWidget* ventana_;
};

}  // namespace kalmeo::reports
