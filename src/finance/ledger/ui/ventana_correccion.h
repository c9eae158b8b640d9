#pragma once
// The frame the fee-detail editor and the payment move share: the guardian, campus and year
// heading (CabeceraApoderado), the guardian's students beside his month rows, the chosen student's
// fee details under them, and the guardian search that fills them. A change of campus loads the
// month rows and the students again, a click on a student (or Enter) loads his details, and a
// double-click on a detail (or Enter) is the window's own. Each window gives its names and
// headings as a profile and adds what lies below the details.

#include "finance/ledger/correcciones_plan.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/ledger/ui/cabecera_apoderado.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QGroupBox;
class QVBoxLayout;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class BuscadorApoderado;

struct PerfilCorreccion {
    const char* ventana;  // the window's objectName, and where its alerts say they come from
    QString titulo;
    QString tituloAnno;
    QString alumnos;  // the students grid's format string and widths
    std::vector<int> anchosAlumnos;
    QString mensualidades;  // the month rows grid's
    std::vector<int> anchosMensualidades;
    bool cursoAlumno = false;    // the students grid shows each one's course of the year
    bool focoEnAlumnos = false;  // the students loaded, the keyboard goes to them
    bool primerAnno = false;     // the year list opens on its first year, not on the calendar's
};

class VentanaCorreccion : public QWidget, public CabeceraApoderado {
    Q_OBJECT
public:
    QGroupBox* Frame_Alumnos;
    platform::FlexGrid* Grilla;
    QGroupBox* Frame_Mensualidad;
    platform::FlexGrid* GrillaMens;
    QGroupBox* Frame_Detalle;
    platform::FlexGrid* GrillaDtll;

    BuscadorApoderado* buscador() const { return buscador_; }

    // Handlers, callable from tests.
    virtual void eligeApoderado() = 0;
    virtual void Combo1_Click() = 0;
    void ImageCombo2_Click();
    void Grilla_Click(int fila);

protected:
    VentanaCorreccion(const PerfilCorreccion& perfil, QWidget* parent);

    // The opening: both boxes emptied, the lists hidden, the grids at their headings, the students
    // and details frames disabled.
    void IniciaVentana();
    // Next year down to 2005 (Combo1), without the year's own handler running.
    void LlenaAnnos();
    void atrapa(const char* origen, const std::function<void()>& accion);
    int anno() const;
    QString colegio() const;
    void CargaColegios();
    // The month rows grid at its heading, and the rows it then shows (none without a campus).
    std::vector<FilaMensualidadCaja> IniciaMensualidades();
    // The guardian's students of the campus and year; the first one current and the frame enabled
    // when there is any.
    void CargaAlumnos();
    // The current student's row, 0 when the grid shows none.
    int filaAlumno() const;
    // The details loaded: the first one current, the frame enabled and the keyboard on it.
    void MuestraDetalles();
    // A correction's outcome told: its refusal, then its messages; whether it was written.
    static bool AvisaResultado(const ResultadoCorreccion& r);

    virtual void CargaMensualidades() = 0;
    virtual void IniciaGrillaDtll() = 0;
    virtual void CargaDetalles() = 0;
    // What a click on a student loads, under the click's alert.
    virtual void MuestraAlumno() { CargaDetalles(); }
    // A double-click on a detail, or Enter on it.
    virtual void EligeDetalle(int fila) = 0;

    QVBoxLayout* raiz_;
    BuscadorApoderado* buscador_;
    bool cargando_ = false;

private:
    PerfilCorreccion perfil_;
};

}  // namespace kalmeo::finance
