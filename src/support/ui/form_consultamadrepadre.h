#pragma once
// "Consulta Madre/Padre": a mother or a father as the applicant files name them, found by name or
// RUT while typing once "Madre" or "Padre" is chosen; "Ver" shows the parent's data (the guardian
// record standing in where the file lacks the address or the work phone) and children. A
// double-click on a child shows the child's summary, and "Ver Alumno" opens "Consulta Alumno" on
// the child. Reads only (support/consultas.h).

#include "support/ui/consulta_persona.h"

class QRadioButton;

namespace kalmeo::support {

class Form_ConsultaMadrePadre : public ConsultaFamiliar {
    Q_OBJECT
public:
    explicit Form_ConsultaMadrePadre(QWidget* parent = nullptr);

protected:
    // "Madre" or "Padre", as chosen.
    std::optional<PerfilBusqueda> PerfilBuscado() const override;
    bool PuedeVer() override;
    void LlenaDatos() override;
    platform::RecordSet LeeAlumnos() override;

private:
    QRadioButton* OptMadre;
    QRadioButton* OptPadre;
};

}  // namespace kalmeo::support
