#pragma once
// What a benchmark prints of the failure that stopped it: the program's words and, for a database
// error told in them, the driver's too, which name the server that failed.
#include "platform/database.h"

#include <exception>
#include <string>

namespace kalmeo::bench {

inline std::string textoDeFalla(const std::exception& e)
{
    std::string texto = e.what();
    if (const auto* db = dynamic_cast<const platform::DbError*>(&e)) {
        texto = db->message().toStdString();
        if (db->driverMessage() != db->message())
            texto += " (" + db->driverMessage().toStdString() + ")";
    }
    return texto;
}

}  // namespace kalmeo::bench
