#pragma once
// The social-risk list: a text file of student RUTs, one a line, loaded for a school year in one
// transaction.

#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::academic {

// The year the list is loaded for unless the setting says otherwise.
inline constexpr int kAgnoRiesgoSocial = 2007;

struct ResultadoRiesgo {
    int filas = 0;
    std::optional<QString> error;  // the file could not be read: nothing was loaded
};
ResultadoRiesgo ImportaRiesgoSocial(const QString& ruta, int agno, platform::Connection& cn);

}  // namespace kalmeo::academic
