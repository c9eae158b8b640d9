/*
 * Reads teaching types and school shifts for the set-up windows, translating between the
 * descriptions a user picks and the stored codes. Every call queries the connection it is given
 * and nothing is cached, so edits to the tables show at the next call.
 */
#include "catalogs/estructura.h"

#include "catalogs/mantencion.h"
#include "common/listas.h"
#include "common/lookups.h"

namespace kalmeo::catalogs {

using platform::Connection;

QStringList DescripcionesEnsenanza(Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                                  QStringLiteral("ORDER BY ord_ens"), {}, cn);
}

QString CodigoEnsenanza(const QString& descripcion, Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"), QStringLiteral("des_ens = ?"),
                            {descripcion}, cn);
}

// The lookup yields text, which numeroEntero turns into the number. The description is the key
// here, so it must match des_ens as DescripcionesEnsenanza listed it.
qint64 GradoMaximo(const QString& descripcion, Connection& cn)
{
    return numeroEntero(common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                                         QStringLiteral("des_ens = ?"), {descripcion}, cn));
}

QStringList DescripcionesJornada(Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("jornadas"), QStringLiteral("des_jor"),
                                  QStringLiteral("ORDER BY des_jor"), {}, cn);
}

QString CodigoJornada(const QString& descripcion, Connection& cn)
{
    return common::TraeDato(QStringLiteral("jornadas"), QStringLiteral("cod_jor"), QStringLiteral("des_jor = ?"),
                            {descripcion}, cn);
}

// The inverse of CodigoJornada, as long as no two shifts share a description.
QString DescripcionJornada(const QString& codigo, Connection& cn)
{
    return common::TraeDato(QStringLiteral("jornadas"), QStringLiteral("des_jor"), QStringLiteral("cod_jor = ?"),
                            {codigo}, cn);
}

}  // namespace kalmeo::catalogs
