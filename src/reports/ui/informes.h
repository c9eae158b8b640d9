#pragma once
// The items of the Informes menu that run their own report on the main window's report control:
// "Informe de Reprobación" and "Listado de Alumnos Eximidos". Failures reach the caller (the
// installed command reports them).

namespace kalmeo::reports {

void informeReprobacion();
// Asks for the year first.
void informeAlumnosEximidos();

}  // namespace kalmeo::reports
