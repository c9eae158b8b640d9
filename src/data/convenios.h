#pragma once
// The collection agency's tables of the shared database (`convenios`, `pagos`,
// `pagos_cuotas_cuponeras`), written only by the agreement load: the file's rows are staged in a
// per-connection work table and copied in one statement, a row of the same key replaced.

#include "platform/database.h"

#include <QStringList>

#include <vector>

namespace kalmeo::data {

enum class TablaConvenios { Convenios, Pagos, CuotasCuponeras };

QString NombreTablaConvenios(TablaConvenios tabla);
QStringList ColumnasTablaConvenios(TablaConvenios tabla);

// Empties (creates) the per-connection work table of the target.
void PreparaCargaConvenios(TablaConvenios tabla, platform::Connection& cn);
// Rows in the order of ColumnasTablaConvenios, in multi-row inserts of up to 500 rows.
qint64 AgregaCargaConvenios(TablaConvenios tabla, const std::vector<platform::Params>& filas, platform::Connection& cn);
// The work table into the target (the caller holds the transaction).
qint64 CopiaCargaConvenios(TablaConvenios tabla, platform::Connection& cn);

}  // namespace kalmeo::data
