#pragma once
// The collection agency's tables of the shared database (`convenios`, `pagos`,
// `pagos_cuotas_cuponeras`), written only by the agreement load; a row of the same key is replaced.

#include "platform/database.h"

#include <QStringList>

#include <vector>

namespace kalmeo::data {

enum class TablaConvenios { Convenios, Pagos, CuotasCuponeras };

QString NombreTablaConvenios(TablaConvenios tabla);
QStringList ColumnasTablaConvenios(TablaConvenios tabla);

// Rows in the order of ColumnasTablaConvenios into the target, in multi-row inserts; a row whose key is there (or repeats in the rows) replaces it. The caller holds the
// transaction, so a file goes in whole or not at all.
qint64 CargaFilasConvenios(TablaConvenios tabla, const std::vector<platform::Params>& filas, platform::Connection& cn);

}  // namespace kalmeo::data
