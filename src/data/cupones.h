#pragma once
// Bank coupon books: the book state `esta_fin` of `fnza_cuponeras` that the finance core closes,
// and the coupon log `fnza_log_cuponeras`. The coupon-book windows keep the rest of the books and
// coupons (`fnza_deta_cupones`); their writes join this module.

#include "platform/database.h"

#include <QList>
#include <QString>

namespace kalmeo::data {

// The book is paid ('PA'); the rows matched (a book already paid counts).
qint64 CierraCuponera(qint64 folioCuponera, platform::Connection& cn);

struct LogCuponera {
    QString codOperacion;  // "GEN", "ANU", "ELI", "PAG"
    qint64 folioCuponera = 0;
    qint64 folioCupon = 0;
    QString fechaHora;     // "yyyy/mm/dd hh:mm:ss"
    QString usuario;
    QString ip;
};
// The row of an operation done now by the user logged in: his full name, the workstation's address.
LogCuponera LogCuponeraDelUsuario(const QString& codOperacion, qint64 folioCuponera, qint64 folioCupon);
void InsertaLogCuponera(const LogCuponera& log, platform::Connection& cn);
// The log rows in one statement, in the order given.
void InsertaLogsCuponera(const QList<LogCuponera>& logs, platform::Connection& cn);

}  // namespace kalmeo::data
