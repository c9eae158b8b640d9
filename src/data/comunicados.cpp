/*
 * Inserts, updates and deletes letter texts, turning the expected conflicts into result values
 * while other database errors go on as exceptions. The update locks the row and compares it with
 * the loaded text before writing, so one workstation does not silently overwrite another's change.
 */
#include "data/comunicados.h"

#include "platform/retry.h"

namespace kalmeo::data {

EscrituraComunicado InsertaComunicado(const Comunicado& c, platform::Connection& cn)
{
    try {
        cn.execute(QStringLiteral("INSERT INTO comunicados (codigo, descripcion, titulo, cuerpo, pie, cuotas_mora) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {c.codigo, c.descripcion, c.titulo, c.cuerpo, c.pie, c.cuotasMora});
    } catch (const platform::DbError& e) {
        // The table's key decides, not an earlier read, so two workstations adding the same code
        // cannot both succeed.
        if (e.isDuplicateKey())
            return EscrituraComunicado::CodigoTomado;
        throw;
    }
    return EscrituraComunicado::Hecha;
}

ActualizacionComunicado ActualizaComunicado(const Comunicado& c, const Comunicado& cargado, platform::Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        // Declared inside the retried block so that a new attempt starts with an empty list of
        // changed columns.
        ActualizacionComunicado r;
        platform::Transaction tx(cn);
        // FOR UPDATE holds the row from this comparison to the commit; without it another save
        // could slip in between.
        const platform::RecordSet rs =
            cn.query(QStringLiteral("SELECT descripcion, titulo, cuerpo, pie, cuotas_mora FROM comunicados "
                                    "WHERE codigo = ? FOR UPDATE"),
                     {c.codigo});
        if (rs.isEmpty()) {
            r.resultado = EscrituraComunicado::NoExiste;
            return r;
        }
        // All are compared as text, the number too: 3 is "3". A NULL column equals an empty loaded
        // text.
        const struct {
            const char* columna;
            QString guardado, visto;
        } campos[] = {{"descripcion", rs.field(0).toString(), cargado.descripcion},
                      {"titulo", rs.field(1).toString(), cargado.titulo},
                      {"cuerpo", rs.field(2).toString(), cargado.cuerpo},
                      {"pie", rs.field(3).toString(), cargado.pie},
                      {"cuotas_mora", rs.field(4).toString(), QString::number(cargado.cuotasMora)}};
        for (const auto& campo : campos)
            if (campo.guardado != campo.visto)
                r.cambiados << QLatin1String(campo.columna);
        if (!r.cambiados.isEmpty()) {
            r.resultado = EscrituraComunicado::CambiadoEntreTanto;
            return r;
        }
        cn.execute(QStringLiteral("UPDATE comunicados SET descripcion = ?, titulo = ?, cuerpo = ?, pie = ?, "
                                  "cuotas_mora = ? WHERE codigo = ?"),
                   {c.descripcion, c.titulo, c.cuerpo, c.pie, c.cuotasMora, c.codigo});
        tx.commit();
        return r;
    });
}

EscrituraComunicado EliminaComunicado(const QString& codigo, platform::Connection& cn)
{
    const qint64 filas = cn.execute(QStringLiteral("DELETE FROM comunicados WHERE codigo = ?"), {codigo});
    return filas > 0 ? EscrituraComunicado::Hecha : EscrituraComunicado::NoExiste;
}

}  // namespace kalmeo::data
