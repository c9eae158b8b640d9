#pragma once
// The selector block of the three grade-report windows (course overview, four-year averages,
// consolidated grades): the year list, the period list of a campus and year, and the course lists
// by the role rule. What differs between the windows is one row of a table (PerfilSelectores), not
// a copy of the block.
//
//   const PerfilSelectores& p = perfilSelectores(VentanaNotas::Cuartos);
//   RolSelectores rol = leeRolSelectores(login.UsuarioActual, login.CargoUsuario, cn);
//   QStringList tipos = tiposEnsenanza(p, rol, cn);

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::reports {

enum class VentanaNotas { Panorama, Cuartos, Consolidado };

struct PerfilSelectores {
    VentanaNotas ventana;
    QStringList codigosCompletos;  // the teaching types the full roles see; empty: every one
    int gradoDesde = 1;            // the full grade list starts here
    bool tipoVacioLimpiaGrilla = true;  // a teaching type chosen with empty text empties the grid
    bool tipoVaciaLetras = true;        // choosing a teaching type empties the letter list
    bool grillaLimpiada = true;         // the course handlers empty a grid
    bool annoHabilitaPeriodo = false;   // a change of the year text enables the period list
};
const PerfilSelectores& perfilSelectores(VentanaNotas ventana);

// Who is choosing: the role tag and the user's RUT number, without leading zeros ("0" when the user
// has no row).
struct RolSelectores {
    QString cargo;
    QString numeroRut;
    bool veTodos() const;  // "#ADM#", "#UTP#", "#KAL#", "#PJE#"
};
RolSelectores leeRolSelectores(const QString& usuario, const QString& cargo, platform::Connection& cn);

// "2004" up to the current calendar year, ascending (llena_combo_anno).
QStringList llena_combo_anno(int annoActual);
// The year a typed text names, from 1900 to 2999; nullopt for anything else.
std::optional<int> annoDeTexto(const QString& texto);

// A period entry and the `promedios` column it reads (empty for the prompt).
struct Periodo {
    QString texto;
    QString columna;
};
inline const QString kSeleccionePeriodo = QStringLiteral("Seleccione Período");
// "Seleccione Período", then the semesters (the trimesters at QRH001 in 2021) and "ANUAL".
std::vector<Periodo> listaPeriodos(const QString& codigoCampus, int anno);
bool regimenTresPeriodos(const QString& codigoCampus, int anno);

// `cod_ens` of a teaching type by its description; empty when none.
QString codigoEnsenanza(const QString& descripcion, platform::Connection& cn);

QStringList tiposEnsenanza(const PerfilSelectores& perfil, const RolSelectores& rol, platform::Connection& cn);
QStringList grados(const PerfilSelectores& perfil, const RolSelectores& rol, const QString& descripcion,
                   platform::Connection& cn);
QStringList letras(const RolSelectores& rol, const QString& codEns, int grado, int anno, platform::Connection& cn);

// The condition that a column holding a teacher's RUT ("09876543-2") is the user's RUT number,
// compared as numbers; one bound value, the number.
QString condicionRutProfesor(const QString& columna);

}  // namespace kalmeo::reports
