#include "data/informe_cheques.h"

#include <stdexcept>

namespace kalmeo::data {

void CreaInformeChequesTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 LlenaInformeChequesTemp(int, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 CobraVencidosInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 TipoPagoInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 BorraSinChequeInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 FiltraInformeChequesTemp(const FiltroInforme&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void TotalAlumnoInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void TotalAlumnoChequeInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void TotalCursoInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void TotalTablaInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void TotalApoderadoInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void TotalCursoChequeInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void DescribeEstadosInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

void MarcaContInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

qint64 BorraCupInformeTemp(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::data
