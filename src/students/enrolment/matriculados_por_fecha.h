#pragma once
// "Alumnos matriculados por fecha" (`Form_alumnos_patriculados_por_fecha`): the enrolments that
// took effect between two dates, with the payment form chosen, and who recorded each, where and on
// which workstation, from the student audit log.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <array>

namespace kalmeo::students {

// The offices whose workstations' addresses name the place of an enrolment, in the order compared.
inline constexpr std::array<const char*, 10> kSedesMatricula = {"Ostral", "Quenal",  "Brenval", "Tolvena", "Vorena",
                                                                "Brisal", "Ardessa", "Tamiru",  "Marquel", "Celdra"};
// Each office's ten-character address prefix: `cfg` PrefijoRed<Office> ("PrefijoRedOstral"); an
// office without one matches no address.
std::array<QString, 10> PrefijosRedSedes(platform::Connection& cn);

// One row per student (the earliest enrolment of the range), by enrolment date: ci_alu, alumno,
// grado, nivel, Año, nombre_usuario, fecha_matricula (month in English), the payment form (one
// column, or at the campus of the rule the three fees' forms), ubicacion, pc, accion_realizada.
// The audit row is the earliest of the enrolment's month whose action says "matriculado".
platform::RecordSet MatriculadosPorFecha(const QDate& desde, const QDate& hasta, platform::Connection& cn);

}  // namespace kalmeo::students
