#pragma once
// The payments of the students who held a full scholarship one year (2024 by default) and hold none
// the next (2025), active that next year: guardian, the March fee and what was paid month by month
// from March up to the current month. Both years are campus settings (`cfg`, agno ''):
//   PagosBecadosAgnoBeca   the year of the scholarship (2024)
//   PagosBecadosAgno       the year of the payments (2025)
// and the window's title and the columns' names follow them.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::finance {

struct AgnosPagosBecados {
    int agnoBeca = 2024;
    int agno = 2025;
};
AgnosPagosBecados agnosPagosBecados(platform::Connection& cn);

// "Pagos 2025 alumnos con beca 2024".
QString TituloPagosBecados(const AgnosPagosBecados& agnos);

struct ListaPagosBecados {
    platform::RecordSet filas;
    std::optional<platform::MessageRequest> aviso;  // why there is no list (January and February)
};
// One row per student, by teaching type, course and enrolment number: Rut, Alumno, Nivel, Curso,
// rut_apo, apoderado (a student under two guardians shows the first by RUT), A_pagar_<agno> (the
// March fees) and Pagado_<month>_<agno> for March up to the month of `hoy`. Each fee detail counts
// once, however many guardian or course rows the student has.
ListaPagosBecados PagosAlumnosConBeca(const AgnosPagosBecados& agnos, const QDate& hoy, platform::Connection& cn);

}  // namespace kalmeo::finance
