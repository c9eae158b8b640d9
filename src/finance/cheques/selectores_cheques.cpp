#include "finance/cheques/selectores_cheques.h"

#include <stdexcept>

namespace kalmeo::finance {

const PerfilSelectoresCheques& PerfilSelectoresFlujo()
{
    static const PerfilSelectoresCheques perfil{};
    return perfil;
}

const PerfilSelectoresCheques& PerfilSelectoresInforme()
{
    static const PerfilSelectoresCheques perfil{
        .apoderado = true,
        .rutTitular = false,
        .titularPorNombre = true,
        .titularClicSimple = false,
        .alumnosPorAgno = true,
        .letraVisible = true,
        .letraInicial = false,
        .bancoEditable = false,
        .bancoSeRellena = true,
        .agnos = true,
        .agnosSiguientes = 1,
    };
    return perfil;
}

common::PerfilSelectorCurso PerfilCursoCheques(const PerfilSelectoresCheques&)
{
    throw std::logic_error("sin construir");
}

bool BuscaEnPar(const QString&, const QString&)
{
    throw std::logic_error("sin construir");
}

QStringList BuscaEntradasCheques(const PerfilSelectoresCheques&, CajaCheques, const QString&, const QString&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

std::optional<QString> BuscaParejaCheques(CajaCheques, const QString&, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

QStringList llena_combo_bancos(platform::Connection&)
{
    throw std::logic_error("sin construir");
}

AgnosInforme carga_agno(int)
{
    throw std::logic_error("sin construir");
}

QString lbl_agno(const QString&, EventoAgno, const QString&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
