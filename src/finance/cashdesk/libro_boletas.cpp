#include "finance/cashdesk/libro_boletas.h"

namespace kalmeo::finance {

const QStringList& ClavesMesesLibroBoletas()
{
    static const QStringList claves{QStringLiteral("ene"), QStringLiteral("feb"), QStringLiteral("mar"),
                                    QStringLiteral("abr"), QStringLiteral("may"), QStringLiteral("jun"),
                                    QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("sep"),
                                    QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dic")};
    return claves;
}

const QStringList& NombresMesesLibroBoletas()
{
    static const QStringList nombres{
        QStringLiteral("Enero"),      QStringLiteral("Febrero"), QStringLiteral("Marzo"),
        QStringLiteral("Abril"),      QStringLiteral("Mayo"),    QStringLiteral("Junio"),
        QStringLiteral("Julio"),      QStringLiteral("Agosto"),  QStringLiteral("Septiembre"),
        QStringLiteral("Octubre"),    QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
    return nombres;
}

int AgnoDesdeLibroBoletas(platform::Connection&)
{
    return 2005;
}

CombosLibroBoletas LeeAgnosMesesLibroBoletas(platform::Connection&)
{
    return {};
}

QList<ColegioLibroBoletas> LeeColegiosLibroBoletas(platform::Connection&)
{
    return {};
}

ErrorFinanzas ErrorSinColegiosLibroBoletas()
{
    return ErrorFinanzas(numeroError(errores::kSinEstablecimiento),
                         QStringLiteral("No se encontro la informacion del establecimiento en la Base de Datos."),
                         QStringLiteral("Load_Combos_Libro_boletas"));
}

bool Libro_boletas(int, int, const QString&, platform::Connection&)
{
    return true;
}

QString TituloMesAgnoLibroBoletas(int mes, int agno)
{
    if (mes < 1 || mes > 12)
        return QString::number(agno);
    return NombresMesesLibroBoletas().at(mes - 1).toUpper() + QStringLiteral(" de ") + QString::number(agno);
}

}  // namespace kalmeo::finance
