#pragma once
// The name and RUT search of the enquiry windows: two boxes, each with a drop list under it that
// every change of the box refills with one query (typed or set by the window, at once, before the
// next statement: the windows' entries with a chosen person rely on that order). What differs from
// window to window is a profile: whom it looks for, and when a list is shown or hidden.

#include "support/consultas.h"

#include <QObject>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::support {

struct ReglasBusqueda {
    // Whom the lists hold (asked at each search: the parents' window switches kind).
    std::function<std::optional<PerfilBusqueda>()> perfil;
    // No kind chosen: the message shown at each change instead of searching.
    QString sinPerfil;
    QString tituloSinPerfil;
    // An empty RUT box lists every RUT (into a list it does not show).
    bool rutVacioBusca = false;
    // The name list is shown after every search, also empty; otherwise only when something was found.
    bool nombreSiempreVisible = false;
    // A RUT search hides both lists first.
    bool rutOcultaListas = false;
    // Leaving a box hides the other box's list (otherwise: leaving the name list hides it).
    bool salirOcultaOtraLista = false;
};

class ConsultaBusqueda : public QObject {
    Q_OBJECT
public:
    ConsultaBusqueda(QWidget* ventana, QLineEdit* nombre, QLineEdit* rut, QListWidget* listaNombre,
                     QListWidget* listaRut, ReglasBusqueda reglas);

    // The searches of a change of each box.
    void BuscaNombre();
    void BuscaRut();
    // A double-click in a list: that person's name and RUT into the boxes (each change running its
    // search), both lists hidden, both boxes locked when both hold text.
    void EligeNombre();
    void EligeRut();
    void Bloquea(bool bloqueadas);
    void OcultaListas();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void muestraBajo(QListWidget* lista, QLineEdit* caja);
    void bloqueaSiLlenas();

    QWidget* ventana_;
    QLineEdit* nombre_;
    QLineEdit* rut_;
    QListWidget* listaNombre_;
    QListWidget* listaRut_;
    ReglasBusqueda reglas_;
};

// The controls the three windows build alike.
QLineEdit* CajaConsulta(const char* nombre, bool soloLectura = true);
QPushButton* BotonConsulta(const char* nombre, const QString& texto);
platform::FlexGrid* GrillaConsulta(const char* nombre);
// Each box under its label, two pairs a row, from `fila` on.
struct CajaEtiquetada {
    QLineEdit** caja;
    const char* nombre;
    const char* etiqueta;
};
void AgregaCajasConsulta(QGridLayout* rejilla, const std::vector<CajaEtiquetada>& cajas, int fila = 0);
// A grid emptied to `filas` rows.
void VaciaGrillaConsulta(platform::FlexGrid& grilla, int filas);
// The enrolment lists' clean-up: "Null" and the none-date become empty in the columns given.
void LimpiaMatriculasConsulta(platform::FlexGrid& grilla, int desde, int hasta);
// Selects the first data row across to `hasta`.
void SeleccionaFilaConsulta(platform::FlexGrid& grilla, int hasta);

// The search frame: the name box (label "Nombre") and the RUT box (label "R.u.t.") side by side,
// and their two drop lists, laid by ColocaListaConsulta once the frame is in its window.
struct MarcoBusqueda {
    QGroupBox* marco;
    QLineEdit* nombre;
    QLineEdit* rut;
    QListWidget* listaNombre;
    QListWidget* listaRut;
};
MarcoBusqueda CreaMarcoBusqueda(const QString& titulo, const char* listaNombre, const char* listaRut);

// The window's tab control `sst_Busqueda`, never smaller than `minimo`: the work area opens each
// window at its least size, and the pages' grids and boxes need that much to be read.
QTabWidget* PaginasConsulta(QSize minimo);

// A page holding a frame at its top.
QWidget* PaginaMarcoConsulta(QGroupBox* marco);
// A page holding one grid under its frame's caption.
QWidget* PaginaGrillaConsulta(const QString& titulo, platform::FlexGrid* grilla);

// A drop list laid just under its box, over what lies below it in the window.
void ColocaListaConsulta(QWidget* ventana, QListWidget* lista, QLineEdit* caja);

// The eleven student boxes of a summary.
struct CajasAlumno {
    QLineEdit *apePat, *apeMat, *nombres, *rut, *fechaNacimiento, *edad, *direccion, *comuna, *telefono, *curso,
        *jornada;
    // What the summary found: the personal boxes only with a row, course and shift when found.
    void Muestra(const ResumenAlumno& r) const;
    void Vacia() const;
    void Habilita(bool habilitadas) const;
    // First surname, second surname and names joined by single blanks.
    QString NombreCompleto() const;
};
// The group box of the eleven boxes under their labels.
CajasAlumno CreaCajasAlumno(QGridLayout* rejilla);

// The "Alumnos" page of the guardian and parent windows: the students grid `msflex_alumnos` under
// "Listado de Alumnos", and under "Datos del Alumno" the eleven boxes with "Ver Alumno".
struct PaginaAlumnos {
    QWidget* pagina;
    platform::FlexGrid* grilla;
    CajasAlumno alumno;
    QPushButton* verAlumno;
};
PaginaAlumnos CreaPaginaAlumnos();

}  // namespace kalmeo::support
