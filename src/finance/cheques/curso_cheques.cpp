#include "finance/cheques/curso_cheques.h"

#include <stdexcept>

namespace kalmeo::finance {

QString CodigoCortoEnsenanza(const QString&)
{
    throw std::logic_error("sin construir");
}

int GradoDeNivel(const QString&)
{
    throw std::logic_error("sin construir");
}

CondicionCurso CondicionCursoCheques(const QString&, const QString&, const QString&, bool)
{
    throw std::logic_error("sin construir");
}

QString TextoCursoReducido(const QString&, const QString&, const QString&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
