#pragma once
// The collection agency's three tab-separated files loaded into the shared database: agreements,
// agreement payments and the coupons of each agreement. The whole file is read and checked first
// (a line with too few fields, or an unreadable number or date, refuses it, naming the line), then
// written in one transaction, so a file is loaded whole or not at all. A file reads as UTF-8 (with
// or without its byte-order mark) or in the workstation's code page, whichever it is written in; a
// debtor's RUT that is none (its form or its check digit, common/rut.h) refuses it, naming the line.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

namespace kalmeo::finance {

enum class CargaConvenio { Convenios, Pagos, Cuotas };

struct ResultadoCargaConvenio {
    bool cargado = false;
    int lineas = 0;
    platform::MessageRequest aviso;
};

// The load on a given connection to the shared database.
ResultadoCargaConvenio CargaArchivoConvenios(CargaConvenio tipo, const QString& ruta, platform::Connection& comunes);
// The load on the shared-database connection of the settings (ConexionCentral), closed afterwards;
// a shared database that can't be reached loads nothing and says so.
ResultadoCargaConvenio CargaArchivoConveniosCentral(CargaConvenio tipo, const QString& ruta);

}  // namespace kalmeo::finance
