/*
 * Sets the default locale first, then loads a qtbase catalogue into a translator that is a child
 * of the application and installs it.
 */
#include "common/ui/traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kalmeo::common {

QString carpetaTraduccionesQt()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* CargaTraduccionesQt(QCoreApplication& app)
{
    // Comes before the load, so the locale holds even when no catalogue is found and nullptr is
    // returned.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Chile));
    auto* traductor = new QTranslator(&app);
    // qtbase_es_CL when there is one, qtbase_es otherwise.
    if (!traductor->load(QLocale(QLocale::Spanish, QLocale::Chile), QStringLiteral("qtbase"), QStringLiteral("_"),
                         carpetaTraduccionesQt())) {
        delete traductor;
        qWarning("Kalmeo: no se encontraron las traducciones de Qt al español en %s",
                 qPrintable(carpetaTraduccionesQt()));
        return nullptr;
    }
    QCoreApplication::installTranslator(traductor);
    return traductor;
}

}  // namespace kalmeo::common
