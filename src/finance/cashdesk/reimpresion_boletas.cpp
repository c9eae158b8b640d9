#include "finance/cashdesk/reimpresion_boletas.h"

namespace kalmeo::finance {

CodigoReimpresion RevisaCodigoReimpresion(const QString&)
{
    return CodigoReimpresion::SinConfigurar;
}

QString CursoBoleta(const QString&, int, platform::Connection&)
{
    return {};
}

QString TextoCursoBoleta(const QString&, const QString&, const QString&)
{
    return {};
}

QString BoletaDH(const QString&, const QDate&, const QDate&, platform::Connection&)
{
    return {};
}

QString TextoBoletaDH(int, const QDate&, const QDate&)
{
    return {};
}

QByteArray TextoReimpresion(const DatosReimpresion&)
{
    return {};
}

QByteArray FinReimpresion()
{
    return QByteArray("\x1b@\r\n");
}

CorridaReimpresion ReimprimeBoletas(const std::vector<FilaReimpresion>&, platform::Connection&)
{
    return {};
}

}  // namespace kalmeo::finance
