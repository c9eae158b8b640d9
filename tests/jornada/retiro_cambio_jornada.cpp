/*
 * Plays one withdrawal desk from load to answer, with room for another desk's course change
 * between the pre-check and the withdrawal. An active student is checked and withdrawn; one found
 * among the withdrawn is reinstated instead. The result is true only when the operation ends as
 * Hecho.
 */
#include "jornada/retiro_cambio_jornada.h"

#include "jornada/cursos_jornada.h"
#include "platform/ui/dialogs.h"
#include "students/enrolment/retiro_alumno.h"

#include <optional>
#include <vector>

namespace kalmeo::test {

namespace {

// The searches go by surname and may bring several students; this keeps the first row with that
// exact RUN, or nothing, which sends the caller on to the withdrawn list.
std::optional<students::AlumnoRetiro> delAlumno(const QString& run, const std::vector<students::AlumnoRetiro>& filas)
{
    for (const students::AlumnoRetiro& f : filas)
        if (f.ciAlu == run)
            return f;
    return std::nullopt;
}

}  // namespace

bool RetiroCambioJornada(const QString& run, const QString& apellido, int agno, const QString& letraA,
                         const QString& letraB, const QDate& fechaRetiro, const QDate& fechaCambio, bool cambia,
                         platform::Connection& cn)
{
    using namespace students;
    ResultadoRetiro r;
    if (const auto activo = delAlumno(run, BuscaAlumnosDelColegio(apellido, agno, cn))) {
        // Built before the course change and passed again to RetiraAlumno after it: with `cambia`
        // set, the withdrawal is asked for with the course as first loaded.
        const SolicitudRetiro s{*activo, agno, fechaRetiro, QStringLiteral("CAMBIO DE CIUDAD"), QStringLiteral("OTRO COLEGIO")};
        if (const auto rechazo = RevisaRetiro(s, LeeFichaRetiro(*activo, agno, cn), cn)) {
            platform::dialogs().message(rechazo->mensaje);
            return false;
        }
        // The other desk's change, while this one reads its question; what it shows is on its own screen.
        if (cambia)
            if (const auto cambio = PideCambioJornada(run, apellido, agno, letraA, letraB, fechaCambio, cn))
                CambiaCurso(*cambio, cn);
        r = RetiraAlumno(s, cn);
    } else if (const auto retirado = delAlumno(run, BuscaAlumnosRetirados(apellido, agno, cn))) {
        // Uses the withdrawal date of the row found; `fechaRetiro` plays no part here.
        r = AnulaRetiro(*retirado, agno, retirado->fecRetiro, cn);
    } else {
        platform::dialogs().message({QStringLiteral("Alumno no listado"), {}, platform::Icon::Information});
        return false;
    }
    for (const platform::MessageRequest& m : r.mensajes)
        platform::dialogs().message(m);
    return r.fin == ResultadoRetiro::Fin::Hecho;
}

}  // namespace kalmeo::test
