/*
 * Writes the factoring companies one statement at a time, turning a code already taken into a
 * plain false so that the caller can try another.
 */
#include "data/empresas_factoring.h"

namespace kalmeo::data {

bool InsertaEmpresaFactoring(int codigo, const QString& nombre, platform::Connection& cn)
{
    try {
        cn.execute(QStringLiteral("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (?, ?)"), {codigo, nombre});
    } catch (const platform::DbError& e) {
        // Only the duplicate key becomes an answer; other database errors are rethrown unchanged
        // and reach the caller.
        if (e.isDuplicateKey())
            return false;
        throw;
    }
    return true;
}

qint64 RenombraEmpresaFactoring(int codigo, const QString& nombre, platform::Connection& cn)
{
    // The code is bound last, after the name, following the marks.
    return cn.execute(QStringLiteral("UPDATE fnza_factoring SET factoring = ? WHERE cod_fac = ?"), {nombre, codigo});
}

qint64 BorraEmpresaFactoring(int codigo, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_factoring WHERE cod_fac = ?"), {codigo});
}

}  // namespace kalmeo::data
