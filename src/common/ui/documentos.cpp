/*
 * Opens files through a replaceable opener, or the desktop when none is set, and tells the user
 * where a written file lies.
 */
#include "common/ui/documentos.h"

#include "platform/ui/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace kalmeo::common {

namespace {

// A function-local static is built at first use, so the opener can be set or read at any point of
// start-up.
AbreDocumentoFn& abridor()
{
    static AbreDocumentoFn abre;
    return abre;
}

}  // namespace

bool AbreDocumento(const QString& ruta)
{
    // Asked before the CI test, so an opener put in place also works there.
    if (const AbreDocumentoFn& abre = abridor())
        return abre(ruta);
    if (qEnvironmentVariableIsSet("CI"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

void EntregaPlanilla(const QString& ruta, const QString& hecho, const QString& titulo)
{
    QString texto = hecho;
    if (!texto.isEmpty())
        texto += QLatin1Char('\n');
    texto += QStringLiteral("La planilla quedó en ") + QDir::toNativeSeparators(ruta);
    if (!AbreDocumento(ruta))
        texto += QStringLiteral("\n(No se pudo abrir; ábrala desde esa carpeta.)");
    platform::msgBox(texto, platform::Icon::Information, titulo);
}

AbreDocumentoFn setAbreDocumento(AbreDocumentoFn abre)
{
    AbreDocumentoFn anterior = std::move(abridor());
    abridor() = std::move(abre);
    return anterior;
}

}  // namespace kalmeo::common
