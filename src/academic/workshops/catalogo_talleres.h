#pragma once
// The workshop catalogue (`talleres`) as its maintenance window keeps it: the lists, the grade's
// workshops, and "Guardar" and "Eliminar", each one transaction over the workshop's row.
//
// A workshop is its four identifying values; the window keeps those of the row "Modificar" loaded,
// so "Guardar" changes that workshop whatever row is selected by then. Its code or type cannot change
// while a teacher, a student or a grade refers to it (they would be left under the old values).

#include "data/talleres.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::academic {

// A teaching type of "Tipo de Enseñanza": its description and code, and how many grades it has.
struct EnsenanzaTaller {
    QString desEns;
    QString codEns;
    int numGraMax = 0;
};
std::vector<EnsenanzaTaller> EnsenanzasTaller(platform::Connection& cn);
// The workshop types' descriptions with their codes, as `tipo_talleres` returns them.
struct TipoTaller {
    int codTipo = 0;
    QString descTipo;
};
std::vector<TipoTaller> TiposTaller(platform::Connection& cn);
// The code of the first type of that description.
std::optional<int> TipoTallerPorDescripcion(const QString& descTipo, platform::Connection& cn);

// The grade's workshops as the grid lists them (COD_TALL, NOM_TALL, DESC_TIPO), and each row's
// identifying values in the same order.
struct ListadoTalleres {
    platform::RecordSet filas;
    std::vector<data::ClaveTaller> claves;
};
ListadoTalleres ListaTalleresGrado(const QString& codEns, int numGra, platform::Connection& cn);

// What the entry panel holds when "Guardar" is pressed.
struct EntradaTaller {
    QString desEns;   // "Tipo de Enseñanza"
    QString nivel;    // "Nivel"
    QString codigo;   // "Código"
    QString nombre;   // "Taller"
    QString descTipo; // "Tipo"
};
// Which box a refusal points at.
enum class CampoTaller { Ninguno, Ensenanza, Nivel, Codigo, Nombre, Tipo };
struct ResultadoTaller {
    bool hecho = false;
    QString mensaje;  // the refusal, or the outcome to tell
    CampoTaller campo = CampoTaller::Ninguno;
};

// A new workshop, or (with `modificando`) the one "Modificar" loaded changed.
ResultadoTaller GuardaTaller(const EntradaTaller& e, const std::optional<data::ClaveTaller>& modificando,
                             platform::Connection& cn);
// Deletes the workshop unless a teacher has it in the working year.
ResultadoTaller EliminaTallerCatalogo(const data::ClaveTaller& t, int agnoActual, platform::Connection& cn);

}  // namespace kalmeo::academic

namespace kalmeo::academic {

// Whether the logged-in user reaches the workshop window's menu item (the grade sheet: also through
// the tool panel's button, every role but "#ENF#", and the command of teacher accounts and
// administrators).
bool AccesoVentanaTalleres(const QString& itemMenu);
bool AccesoNotasTalleres(platform::Connection& cn);

}  // namespace kalmeo::academic
