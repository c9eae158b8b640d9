#pragma once
// The templates of the two notice letters (`Form_avisos`): "Apoderados Para Reserva"
// (`aviso_formato`, the "Carta Aviso" letters) and "Apoderados No Matriculados Proximo Año"
// (`avisotros_formato`, the "Carta Aviso SMC00" letters), each a header, a body and a footer with
// field labels in them.

#include "platform/database.h"

#include <QString>

#include <array>
#include <vector>

namespace kalmeo::finance {

enum class PlantillaAviso { Reserva, NoMatriculados };

// The blocks by their `orden`: 0 header, 1 body, 3 footer (2 is the letters' student detail).
inline constexpr std::array<int, 3> kOrdenesAviso = {0, 1, 3};
struct BloquesAviso {
    QString encabezado, texto, pie;
    QString& deOrden(int orden);
};

struct EtiquetaAviso {
    QString label, descripcion;
};
std::vector<EtiquetaAviso> LeeEtiquetasAviso(platform::Connection& cn);
// A block without its row is empty; rows of another `orden` are not the window's.
BloquesAviso LeeFormatoAviso(PlantillaAviso plantilla, platform::Connection& cn);
// The three blocks in one transaction; a block without its row is not added.
void GuardaFormatoAviso(PlantillaAviso plantilla, const BloquesAviso& bloques, platform::Connection& cn);

}  // namespace kalmeo::finance
