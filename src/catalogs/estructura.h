#pragma once
// The reads several windows of the school structure share: the teaching types and the shifts as their
// lists show them, and the codes behind a chosen description.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace kalmeo::catalogs {

// Descriptions of the teaching types in the school's order (ord_ens).
QStringList DescripcionesEnsenanza(platform::Connection& cn);
// `cod_ens` of the first teaching type with that description; empty when there is none.
QString CodigoEnsenanza(const QString& descripcion, platform::Connection& cn);
// The highest grade of the teaching type of that description; 0 when it has none.
qint64 GradoMaximo(const QString& descripcion, platform::Connection& cn);

// Descriptions of the shifts by name.
QStringList DescripcionesJornada(platform::Connection& cn);
QString CodigoJornada(const QString& descripcion, platform::Connection& cn);
QString DescripcionJornada(const QString& codigo, platform::Connection& cn);

}  // namespace kalmeo::catalogs
