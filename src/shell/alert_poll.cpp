/*
 * Decides on each timer tick whether the main window shows the alert, closes, announces a newer
 * release or does nothing, and holds the database and file reads behind those decisions. An active
 * alert goes first: while it lasts, the version isn't checked.
 */
#include "shell/alert_poll.h"

#include "common/base_temporal.h"
#include "common/ini.h"
#include "common/lookups.h"
#include "platform/values.h"

#include <limits>

namespace kalmeo::shell {

AlertPoll::AlertPoll(Sources sources) : sources_(std::move(sources)) {}

PollAction AlertPoll::tick()
{
    if (sources_.alertaActiva && sources_.alertaActiva()) {
        // Past the ninth tick the count means nothing more; it only must not wrap back to it.
        if (contador_ < std::numeric_limits<qint16>::max())
            ++contador_;
        // Equality asks for the close once: ticks 1 to 8 show the alert, the ninth closes, and a
        // tenth would show it again.
        return contador_ == kTickCierre ? PollAction::Close : PollAction::ShowAlert;
    }
    // Returns before the version source is called, so an open notice costs no further reads of it.
    if (avisoAbierto_)
        return PollAction::Nothing;
    if (sources_.versionNueva && sources_.versionNueva()) {
        avisoAbierto_ = true;
        return PollAction::VersionNotice;
    }
    return PollAction::Nothing;
}

bool alertaActiva()
{
    try {
        const QString mostrar = common::TraeDato(QStringLiteral("alerta"), QStringLiteral("mostrar"),
                                                 QStringLiteral("mostrar = 1"), {}, common::mainConnection());
        return mostrar.trimmed() == QLatin1String("1");
    } catch (const platform::DbError&) {
        return false;
    }
}

double numeroInstalacionServidor()
{
    try {
        return platform::val(common::TraeDato(QStringLiteral("instalacion"), QStringLiteral("num_instal"),
                                              QStringLiteral("num_instal is not null"), {},
                                              common::mainConnection()));
    } catch (const platform::DbError&) {
        return 0;
    }
}

QString rutaInstalPro()
{
    return common::rutaAplicacion() + QStringLiteral("Instal.pro");
}

bool hayVersionNueva()
{
    const double servidor = numeroInstalacionServidor();
    const double local = platform::val(common::PrimeraLineaCrea(rutaInstalPro()));
    // Strictly above, so equal numbers give no notice. A failed server read counts as 0 and gives
    // none either, unless the local number is negative.
    return servidor > local;
}

Alerta LeeAlerta()
{
    const QString condicion = QStringLiteral("mostrar = 1");
    Alerta alerta;
    try {
        // Two separate reads: if the second fails, the title already read is kept.
        alerta.titulo = common::TraeDato(QStringLiteral("alerta"), QStringLiteral("titulo"), condicion, {},
                                         common::mainConnection());
        alerta.descripcion = common::TraeDato(QStringLiteral("alerta"), QStringLiteral("descripcion"), condicion, {},
                                              common::mainConnection());
    } catch (const platform::DbError&) {
    }
    return alerta;
}

}  // namespace kalmeo::shell
