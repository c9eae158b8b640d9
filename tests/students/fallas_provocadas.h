#pragma once
// A failure provoked at one statement of an operation: a trigger on the table that refuses the
// event, in place while `prueba` runs, for each table and event in turn.

#include "platform/database.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace kalmeo::test {

using PasoFallido = std::pair<const char*, const char*>;  // table, "INSERT" / "UPDATE" / "DELETE"

inline void conCadaFalla(platform::Connection& cn, const std::vector<PasoFallido>& pasos,
                         const std::function<void(const QString& disparador)>& prueba)
{
    for (const auto& [tabla, evento] : pasos) {
        const QString disparador = QStringLiteral("falla_%1_%2").arg(QString::fromLatin1(tabla), QString::fromLatin1(evento));
        cn.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla provocada'")
                       .arg(disparador, QString::fromLatin1(evento), QString::fromLatin1(tabla)));
        prueba(disparador);
        cn.execute(QStringLiteral("DROP TRIGGER %1").arg(disparador));
    }
}

}  // namespace kalmeo::test
