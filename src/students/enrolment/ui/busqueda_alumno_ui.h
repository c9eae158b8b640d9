#pragma once
// The name and RUN search of the remarks windows, one component in three variants (see
// students/enrolment/busqueda_alumno.h): the frame "Datos del Alumno" with the boxes
// `txt_NombreCompleto` and `txt_RutBusqueda` and, under each, its pick list (`lst_Alumnos`,
// `lst_Rut`), hidden until a search finds students. A pick fills both boxes and locks them until
// limpia(). The boxes can be written from outside (an opener filling name and RUN): each write
// searches as typing does.

#include "students/enrolment/busqueda_alumno.h"

#include <QGroupBox>

#include <optional>

class QLineEdit;
class QListWidget;
class QLabel;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::students {

// The controls' names and captions of a window's search, and whether one click picks (the early
// end) or a double click does (the remarks).
struct PerfilBusquedaUi {
    const char* marco = "Frame_Apo_Caja";
    const char* titulo = "Datos del Alumno";
    const char* nombre = "txt_NombreCompleto";
    const char* etiquetaNombre = "Nombre";
    const char* rut = "txt_RutBusqueda";
    const char* etiquetaRut = "R.u.t.";
    const char* listaNombres = "lst_Alumnos";
    const char* listaRuts = "lst_Rut";
};

class BusquedaAlumnoUi : public QGroupBox {
    Q_OBJECT
public:
    BusquedaAlumnoUi(VarianteBusqueda variante, QWidget* parent = nullptr, const PerfilBusquedaUi& perfil = {});

    // The student picked; none while searching.
    const std::optional<EncontradoAlumno>& elegido() const { return elegido_; }
    // "Otro Alumno": unlocked, emptied, lists hidden.
    void limpia();

    void eligeNombre(const QString& nombre);
    void eligeRut(const QString& rut);

    QLineEdit* txt_NombreCompleto;
    QLineEdit* txt_RutBusqueda;
    QListWidget* lst_Alumnos;
    QListWidget* lst_Rut;

signals:
    void elegidoCambio();

private:
    void buscaNombres(const QString& texto);
    void buscaRuts(const QString& texto);
    void fija(const EncontradoAlumno& a);

    VarianteBusqueda variante_;
    common::CajaBusqueda* cajaNombre_;
    common::CajaBusqueda* cajaRut_;
    std::optional<EncontradoAlumno> elegido_;
};

}  // namespace kalmeo::students
