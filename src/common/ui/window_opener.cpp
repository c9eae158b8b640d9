/*
 * Keeps one process-wide opener pointer, not owned, and forwards the free functions to it.
 * guardedFactory stands apart and turns a factory's exceptions into a message and nullptr.
 */
#include "common/ui/window_opener.h"

#include "common/ui/avisos.h"
#include "platform/database.h"

#include <exception>
#include <utility>

namespace kalmeo::common {

namespace {

WindowOpener* installed = nullptr;

}  // namespace

WindowOpener* windowOpener()
{
    return installed;
}

WindowOpener* setWindowOpener(WindowOpener* opener)
{
    // Handing back the former opener lets a caller restore it later; nullptr uninstalls.
    return std::exchange(installed, opener);
}

QWidget* openWindow(const QString& name, const OpenOptions& options)
{
    return installed ? installed->openWindow(name, options) : nullptr;
}

QWidget* findWindow(const QString& name)
{
    return installed ? installed->findWindow(name) : nullptr;
}

WindowFactory guardedFactory(std::function<QWidget*(const OpenContext&)> make)
{
    return [make = std::move(make)](const OpenContext& context) -> QWidget* {
        const QString origen = context.caption.isEmpty() ? context.name : context.caption;
        // DbError is tried first, so a database failure gets its own report; an exception not
        // derived from either type passes through.
        try {
            return make(context);
        } catch (const platform::DbError& e) {
            AvisaErrorBD(e, origen);
        } catch (const std::exception& e) {
            AvisaError(QString::fromUtf8(e.what()), origen, QStringLiteral("Error"));
        }
        return nullptr;
    };
}

}  // namespace kalmeo::common
