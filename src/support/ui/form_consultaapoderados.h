#pragma once
// "Consulta Apoderados": a guardian linked to an enrolled student, found by name or RUT while
// typing; "Ver" shows the guardian's data, the students linked year by year and their enrolments.
// A double-click on a student shows that student's summary for the row's year, and "Ver Alumno"
// opens "Consulta Alumno" on that student. Reads only (support/consultas.h).

#include "support/ui/consulta_persona.h"

namespace kalmeo::support {

class Form_ConsultaApoderados : public ConsultaFamiliar {
    Q_OBJECT
public:
    explicit Form_ConsultaApoderados(QWidget* parent = nullptr);

    // The entry with a guardian already chosen ("Ver Apoderado" of "Consulta Alumno").
    void MuestraApoderadoElegido(const QString& rut, const QString& nombre) { MuestraElegido(rut, nombre); }

protected:
    void LlenaDatos() override;
    platform::RecordSet LeeAlumnos() override;
    void MuestraPersona() override;
    void Limpia() override;

private:
    void llenar_matriculas();

    platform::FlexGrid* msflex_matriculas;
};

}  // namespace kalmeo::support
