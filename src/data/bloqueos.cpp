#include "data/bloqueos.h"

#include "common/login_state.h"
#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;
using platform::DbError;

CandadoCorrida::CandadoCorrida(const QString& nombre, Connection& cn, int esperaSegundos)
    : sesion_(cn.another())
{
    // The row is made once per run name. A plain read first: an insert would wait on a holder's lock.
    if (sesion_->scalar(QStringLiteral("SELECT COUNT(*) FROM kalmeo_bloqueos WHERE nombre = ?"), {nombre}).toLongLong() == 0)
        sesion_->execute(QStringLiteral("INSERT IGNORE INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES (?, '', NOW())"),
                         {nombre});
    sesion_->execute(QStringLiteral("START TRANSACTION"));
    try {
        const QString espera = esperaSegundos > 0 ? QStringLiteral("WAIT %1").arg(esperaSegundos) : QStringLiteral("NOWAIT");
        sesion_->query(QStringLiteral("SELECT nombre FROM kalmeo_bloqueos WHERE nombre = ? FOR UPDATE ") + espera, {nombre});
        sesion_->execute(QStringLiteral("UPDATE kalmeo_bloqueos SET dueno = ?, tomado = NOW(), vez = vez + 1 WHERE nombre = ?"),
                         {common::loginState().NombreUsuario.left(120), nombre});
        tomado_ = true;
    } catch (const DbError& e) {
        if (!e.isLockWaitTimeout())
            throw;
        sesion_->execute(QStringLiteral("ROLLBACK"));
    }
}

CandadoCorrida::~CandadoCorrida()
{
    if (!tomado_)
        return;
    try {
        sesion_->execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // A session lost meanwhile has let go already.
    }
}

void TomaBloqueo(const QString& nombre, const QString& dueno, Connection& cn)
{
    // `vez` changes the row even when the same user takes it again within the second: a row left
    // as it was is no write to a cluster, and would not meet another node's take.
    cn.execute(QStringLiteral("INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES (?, ?, NOW()) "
                              "ON DUPLICATE KEY UPDATE dueno = VALUES(dueno), tomado = VALUES(tomado), vez = vez + 1"),
               {cortaAColumna(nombre, 100), cortaAColumna(dueno, 120)});
}

void TomaBloqueoEnTransaccion(const QString& nombre, Connection& cn)
{
    TomaBloqueo(nombre, common::loginState().NombreUsuario, cn);
}

}  // namespace kalmeo::data
