/*
 * Builds the workbook and hands its path to a replaceable opener kept in one shared function
 * object, falling back to the desktop's default program while that object is empty.
 */
#include "reports/ui/becados_excel.h"

#include "common/lookups.h"
#include "platform/ui/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace kalmeo::reports {

namespace {

AbreLibro& abreLibro()
{
    static AbreLibro abre;
    return abre;
}

bool abrePorDefecto(const QString& ruta)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

}  // namespace

void setAbreLibro(AbreLibro abre)
{
    abreLibro() = std::move(abre);
}

void listadoBecadosExcel(int anno)
{
    const QString ruta = CreaLibroBecados(anno, common::mainConnection());
    const AbreLibro& abre = abreLibro();
    // The workbook is already written here, so a failed opening only shows where it is.
    if (!(abre ? abre(ruta) : abrePorDefecto(ruta)))
        platform::msgBox(QStringLiteral("No se pudo abrir el libro. Quedó guardado en:\r\n") + QDir::toNativeSeparators(ruta),
                         platform::Icon::Information);
}

}  // namespace kalmeo::reports
