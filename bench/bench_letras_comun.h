#pragma once
// What the bills benchmarks share: the cashier they run as, and the port's file each side writes.

#include "common/login_state.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

namespace kalmeo::bench {

inline void cajeraDeLaMedicion()
{
    common::LoginState& login = common::loginState();
    login.UsuarioActual = QStringLiteral("CAJA1");
    login.NombreUsuario = QStringLiteral("Cajera de la medición");
    login.IPLocal = QStringLiteral("10.0.0.9");
}

// What the program's print job left on the port's file.
inline QByteArray trabajoImpreso(const QString& archivo)
{
    QFile f(archivo);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The bare side's job: the same bytes in one buffered write.
inline void escribeTrabajoDesnudo(const QString& archivo, const QByteArray& trabajo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(trabajo) != trabajo.size())
        throw std::runtime_error("the bare side's port file could not be written");
}

}  // namespace kalmeo::bench
