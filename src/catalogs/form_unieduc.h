#pragma once
// "Datos de las Unidades Educativas": the data of each educational unit (one per school and
// teaching type) that the school reports to the Ministry of Education. The unit's row, the checks
// in the order the window runs them, and saving and deleting a unit.

#include "data/establecimiento.h"
#include "platform/database.h"

#include <QString>
#include <QTime>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::catalogs {

using data::kAlumnosUnidad;
using data::kHorasUnidad;
using data::UnidadEducativa;

// The controls of the eight shift times and of the ten counts, in the order of the row's arrays.
extern const std::array<const char*, kHorasUnidad> kControlesHoras;
extern const std::array<const char*, kAlumnosUnidad> kControlesAlumnos;

// The state code of each entry of the state list, and back (-1 for a code the list does not hold).
QString CodigoEstado(int posicion);
int PosicionEstado(const QString& codigo);

// The schools the window offers, in one read so the n-th name is the n-th RDB's.
struct EstablecimientoUnidad {
    QString rdb;
    QString nombre;
};
std::vector<EstablecimientoUnidad> EstablecimientosUnidad(platform::Connection& cn);

std::optional<UnidadEducativa> LeeUnidad(platform::Connection& cn, const QString& rdb, const QString& codEns);
bool ExisteUnidad(platform::Connection& cn, const QString& rdb, const QString& codEns);

// What the window holds when "Finalizar" is pressed; an empty text or -1 is nothing chosen.
struct FormularioUnidad {
    QString rdb;
    QString tipoEnsenanza;
    int estado = -1;
    QString centroPadres;
    QString personalidadJuridica;
    QString numResAutorizacion;
    QString gruposDiferenciales;
    std::array<QTime, kHorasUnidad> horas;
    std::array<QString, kAlumnosUnidad> alumnos;
};

// The first check that fails: the page to show, the message and the control to put the focus on.
struct FalloUnidad {
    int pagina;
    QString mensaje;
    QString control;
};
std::optional<FalloUnidad> ValidaUnidad(const FormularioUnidad& f);

enum class GrabacionUnidad { Creada, Existe, Modificada };
// A new unit is created unless one of its RDB and teaching type is stored already (the RDB may have
// changed after the unit was looked up): that one is left as it is. A loaded unit is updated.
GrabacionUnidad GrabaUnidad(platform::Connection& cn, const UnidadEducativa& unidad, bool nueva);
void BorraUnidad(platform::Connection& cn, const QString& rdb, const QString& codEns);

}  // namespace kalmeo::catalogs
