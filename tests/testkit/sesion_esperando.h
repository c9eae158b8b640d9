#pragma once
// For tests where one workstation must wait on another's lock before the other lets it go: waits
// until another session of the account (an account sees its own sessions' statements) runs a
// statement whose text is LIKE `patron`, as a statement waiting for a lock stays listed.
//
//   auto espera = std::async(std::launch::async, [&] { return Opera(*esta); });
//   ASSERT_TRUE(test::OtraSesionEjecuta(*mirador, "%FROM fnza_detalle_mensualidad%FOR UPDATE%"));
//   otra->execute("COMMIT");

#include "platform/database.h"

#include <QString>

#include <chrono>
#include <thread>

namespace kalmeo::test {

// True once seen, within five seconds; `mirador` is a connection of its own.
inline bool OtraSesionEjecuta(platform::Connection& mirador, const QString& patron)
{
    const auto visto = [&] {
        return mirador
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() "
                                          "AND INFO LIKE ?"),
                           {patron})
                   .toInt() == 1;
    };
    for (int i = 0; i < 500; ++i) {
        if (visto())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return visto();
}

}  // namespace kalmeo::test
