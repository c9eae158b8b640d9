#pragma once
// The demo's workbook of the payment gateway's academy payments (sheet "transactions"), for
// "Captura Academias": the season's two paid inscriptions, a guardian's RUT in nine characters, a
// payment under the previous season's rule, a UF line and a line of 0.

#include <QString>

namespace kalmeo::finance {

void EscribeLibroDemoAcademias(const QString& ruta);

}  // namespace kalmeo::finance
