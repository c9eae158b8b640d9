#pragma once
// CorrijeRut: a guardian's RUT replaced by another in the tables that keep it in `rut_apo` (the
// guardian, his students' links, his legacy receipts, payments, instalments and fee rows, his
// cheques and the older coupon, letter, month and refund tables), in one transaction with its audit
// row. Both RUTs must be valid; a RUT already in use is refused, and so is a guardian with fee
// months, receipts or coupon books, which only the guardian RUT change of the records moves along.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

#include <optional>

namespace kalmeo::finance {

struct ResultadoCorrijeRut {
    std::optional<platform::MessageRequest> rechazo;  // nothing written
    qint64 filas = 0;
};

// A table missing from the database fails the whole correction (ErrorFinanzas 5 naming it).
ResultadoCorrijeRut CorrijeRut(const QString& rutActual, const QString& rutNuevo, platform::Connection& cn);

}  // namespace kalmeo::finance
