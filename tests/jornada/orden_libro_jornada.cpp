/*
 * Moves one random student up or down in the class-book order of a random course. The list is read
 * first and then handed to the move together with the chosen place, so both speak of the same
 * reading of the course.
 */
#include "jornada/orden_libro_jornada.h"

#include "platform/ui/dialogs.h"
#include "support/orden_libro.h"

namespace kalmeo::test {

OrdenLibroJornada::OrdenLibroJornada(quint32 semilla) : azar_(semilla) {}

bool OrdenLibroJornada::toca()
{
    return azar_.bounded(100) < 3;
}

bool OrdenLibroJornada::opera(int agno, const QString& letraA, const QString& letraB, platform::Connection& cn)
{
    const int numGra = 1 + static_cast<int>(azar_.bounded(8));
    const support::CursoLista curso{agno, QStringLiteral("110"), numGra, azar_.bounded(2) == 0 ? letraA : letraB};
    const std::vector<support::FilaOrdenLibro> lista = support::FilasOrdenLibro(support::ListaOrdenLibro(curso, cn));
    if (lista.empty()) {
        // The window's list shows nobody: nothing to move.
        platform::msgBox(QStringLiteral("Curso sin alumnos"), platform::Icon::Information);
        return false;
    }
    // Places count from 1: a list of 30 gives 1 to 30. The return above keeps bounded from being
    // called with 0.
    const int fila = 1 + static_cast<int>(azar_.bounded(static_cast<quint32>(lista.size())));
    const support::MovimientoOrdenLibro m = support::MueveOrdenLibro(curso, lista, fila, azar_.bounded(2) == 0, cn);
    if (!m.aviso.isEmpty())
        platform::msgBox(m.aviso, platform::Icon::Warning);
    return m.hecho;
}

}  // namespace kalmeo::test
