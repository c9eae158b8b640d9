#include "common/ui/documentos.h"

#include <QDesktopServices>
#include <QUrl>

namespace kalmeo::common {

namespace {

AbreDocumentoFn& abridor()
{
    static AbreDocumentoFn abre;
    return abre;
}

}  // namespace

bool AbreDocumento(const QString& ruta)
{
    if (const AbreDocumentoFn& abre = abridor())
        return abre(ruta);
    if (qEnvironmentVariableIsSet("CI"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

AbreDocumentoFn setAbreDocumento(AbreDocumentoFn abre)
{
    AbreDocumentoFn anterior = std::move(abridor());
    abridor() = std::move(abre);
    return anterior;
}

}  // namespace kalmeo::common
