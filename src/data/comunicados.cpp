#include "data/comunicados.h"

namespace kalmeo::data {

EscrituraComunicado InsertaComunicado(const Comunicado& c, platform::Connection& cn)
{
    try {
        cn.execute(QStringLiteral("INSERT INTO comunicados (codigo, descripcion, titulo, cuerpo, pie, cuotas_mora) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {c.codigo, c.descripcion, c.titulo, c.cuerpo, c.pie, c.cuotasMora});
    } catch (const platform::DbError& e) {
        if (e.isDuplicateKey())
            return EscrituraComunicado::CodigoTomado;
        throw;
    }
    return EscrituraComunicado::Hecha;
}

EscrituraComunicado ActualizaComunicado(const Comunicado& c, platform::Connection& cn)
{
    // The connection counts the rows found, so a save that changes nothing still finds its row.
    const qint64 filas = cn.execute(QStringLiteral("UPDATE comunicados SET descripcion = ?, titulo = ?, cuerpo = ?, "
                                                   "pie = ?, cuotas_mora = ? WHERE codigo = ?"),
                                    {c.descripcion, c.titulo, c.cuerpo, c.pie, c.cuotasMora, c.codigo});
    return filas > 0 ? EscrituraComunicado::Hecha : EscrituraComunicado::NoExiste;
}

EscrituraComunicado EliminaComunicado(const QString& codigo, platform::Connection& cn)
{
    const qint64 filas = cn.execute(QStringLiteral("DELETE FROM comunicados WHERE codigo = ?"), {codigo});
    return filas > 0 ? EscrituraComunicado::Hecha : EscrituraComunicado::NoExiste;
}

}  // namespace kalmeo::data
