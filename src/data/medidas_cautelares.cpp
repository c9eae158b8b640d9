/*
 * Inserts, updates and deletes rows of `medidas_cautelares`, each with one statement on the
 * caller's connection. Insert and update share one list of thirteen values and append their own
 * last one: the student's run or the row's id. No transaction is opened here, so grouping several
 * writes is up to the caller.
 */
#include "data/medidas_cautelares.h"

namespace kalmeo::data {

namespace {

// An invalid QDate becomes an empty QVariant, which is bound as NULL.
QVariant fechaMedida(const QDate& fecha) { return fecha.isValid() ? QVariant(fecha) : QVariant(); }

// The values are bound by position: a change of order here needs the same change in both the
// INSERT and the UPDATE.
platform::Params valoresMedida(const FilaMedidaCautelar& f)
{
    return {f.run_mc,         f.ape_pat_mc,  f.ape_mat_mc,   f.nombres_mc,
            f.dir_mc,         f.comuna_mc,   f.tribunal_mc,  f.orden_por_mc,
            fechaMedida(f.fecha_inicio_mc),  fechaMedida(f.fecha_termino_mc),
            f.dias_hab_mc,    f.observacion_mc, f.permanente};
}

}  // namespace

qint64 InsertaMedidaCautelar(const FilaMedidaCautelar& fila, const QString& runAlu, platform::Connection& cn)
{
    platform::Params valores = valoresMedida(fila);
    valores.push_back(runAlu);
    cn.execute(QStringLiteral("INSERT INTO medidas_cautelares (run_mc, ape_pat_mc, ape_mat_mc, nombres_mc, dir_mc, "
                              "comuna_mc, tribunal_mc, orden_por_mc, fecha_inicio_mc, fecha_termino_mc, dias_hab_mc, "
                              "observacion_mc, permanente, run_alu_mc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               valores);
    // Read straight after the INSERT, before anything else runs on the connection.
    return cn.lastInsertId();
}

qint64 ActualizaMedidaCautelar(qint64 id, const FilaMedidaCautelar& fila, platform::Connection& cn)
{
    platform::Params valores = valoresMedida(fila);
    // The id goes last because the WHERE mark follows those of the SET list.
    valores.push_back(id);
    return cn.execute(QStringLiteral("UPDATE medidas_cautelares SET run_mc = ?, ape_pat_mc = ?, ape_mat_mc = ?, "
                                     "nombres_mc = ?, dir_mc = ?, comuna_mc = ?, tribunal_mc = ?, orden_por_mc = ?, "
                                     "fecha_inicio_mc = ?, fecha_termino_mc = ?, dias_hab_mc = ?, observacion_mc = ?, "
                                     "permanente = ? WHERE id_mc = ?"),
                      valores);
}

qint64 EliminaMedidaCautelar(qint64 id, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM medidas_cautelares WHERE id_mc = ?"), {id});
}

}  // namespace kalmeo::data
