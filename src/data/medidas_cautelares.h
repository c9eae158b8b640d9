#pragma once
// `medidas_cautelares`: the precautionary measures, one barred person for one student each. Every
// write of the table is here; a measure is designated by its own id `id_mc`.

#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::data {

// The person's and the order's data as the register writes them; a null date is stored as NULL.
struct FilaMedidaCautelar {
    QString run_mc, ape_pat_mc, ape_mat_mc, nombres_mc, dir_mc, comuna_mc, tribunal_mc, orden_por_mc;
    QDate fecha_inicio_mc, fecha_termino_mc;
    QString dias_hab_mc, observacion_mc, permanente;
};

// A new measure for the student; its id.
qint64 InsertaMedidaCautelar(const FilaMedidaCautelar& fila, const QString& runAlu, platform::Connection& cn);
// The measure's data (never its student); the rows matched (0: it is gone).
qint64 ActualizaMedidaCautelar(qint64 id, const FilaMedidaCautelar& fila, platform::Connection& cn);
// The rows deleted.
qint64 EliminaMedidaCautelar(qint64 id, platform::Connection& cn);

}  // namespace kalmeo::data
