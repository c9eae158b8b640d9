/*
 * Saves one fixed agreement through GuardaConvenio on the caller's connection and throws when the
 * result says it was not done.
 */
#include "finance/ledger/demo_convenio_jardin.h"

#include "finance/ledger/convenio_jardin.h"

#include <QDate>

#include <stdexcept>

namespace kalmeo::finance {

void CargaDemoConvenioJardin(platform::Connection& cn)
{
    const ResultadoConvenio r = GuardaConvenio(QStringLiteral("25836914-9"), 2026, QStringLiteral("14725836-4"),
                                               QStringLiteral("Jardín Infantil Los Peumos"), QDate(2026, 1, 20), cn);
    // The function returns nothing, so without this check a save not done would pass unnoticed by
    // the caller.
    if (!r.hecho) {
        QStringList textos;
        for (const auto& m : r.avisos.mensajes)
            textos << m.text;
        throw std::runtime_error(("convenio de jardín: " + textos.join(QStringLiteral("; "))).toStdString());
    }
}

}  // namespace kalmeo::finance
