#pragma once
// The curriculum editor ("Mantención de Sub Sectores"): the subjects of a level with their sectors
// in their order, moved, added, edited and deleted, the sectors renamed, and the level's study plan
// of the working year. Every change is one transaction with its two log rows (the teacher log and
// `sectores_subsectores_log`).

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::academic {

// A level: the teaching type (the first three characters of its list entry) and the grade.
struct Nivel {
    QString codEns;
    int numGra = 0;
};

// One subject row of the list.
struct Subsector {
    int ordAsi = 0;
    QString codSec, nomSec;
    int codAsi = 0;
    QString nomAsi;
    bool pn = false;
    bool electiva = false;
};

// The positions a level's subjects take, in their order (position, then sector and subject code):
// consecutive from the first one. Empty when they already are.
std::vector<int> RenumeraPosiciones(const std::vector<int>& posiciones);

// `LlenaSubsectores`: renumbers the level when its positions are not consecutive from the first,
// then lists it. `RefrescaSubsectores`: the list alone. Subjects whose sector has no row are left
// out (and keep their position).
std::vector<Subsector> LlenaSubsectores(const Nivel& nivel, platform::Connection& cn);
std::vector<Subsector> RefrescaSubsectores(const Nivel& nivel, platform::Connection& cn);

// What an operation leaves for the window: done, or a message to show (after the rollback).
struct ResultadoCurriculo {
    bool hecho = false;
    std::optional<platform::MessageRequest> mensaje;
};

// "Bajar" (`haciaAbajo`) or "Subir": the subject exchanges its position with the neighbour's.
ResultadoCurriculo MueveSubsector(const Nivel& nivel, const Subsector& fila, const Subsector& vecino, bool haciaAbajo,
                                  platform::Connection& cn);

// The panel's "Ace&ptar": the sector added or renamed, the subject added (`agregando`: at the end
// of its level) or rewritten at its position.
struct PanelSubsector {
    QString codSec, nomSec;
    QString codAsi, nomAsi;  // as typed
    bool pn = false;
    bool electiva = false;
    bool agregando = false;
    int posicion = 0;  // the current row's, when editing
};
// "Faltan campos esenciales" (and the box to focus) when a code or the subject name is empty, or a
// subject code that is not a number, or a text longer than its column.
struct FaltaPanel {
    platform::MessageRequest mensaje;
    QString control;
};
std::optional<FaltaPanel> RevisaPanel(const PanelSubsector& p, platform::Connection& cn);
platform::MessageRequest PreguntaPanel(const PanelSubsector& p);
ResultadoCurriculo GuardaPanel(const Nivel& nivel, const PanelSubsector& p, platform::Connection& cn);

// "Eliminar": the subject of this level only.
platform::MessageRequest PreguntaEliminar();
ResultadoCurriculo EliminaSubsector(const Nivel& nivel, const Subsector& fila, platform::Connection& cn);

// `btn_ace_sec_Click`: a new code is added ("Registro Agregado"), an existing one renamed
// ("Registro Modificado"); empty texts refused ("No deben haber campos vacíos").
platform::MessageRequest AceptaSector(const QString& codSec, const QString& nomSec, platform::Connection& cn);

// The name searches of the panel: sectors by name, the subjects of the sector in the level.
QStringList BuscaNombresSector(const QString& texto, platform::Connection& cn);
QStringList BuscaNombresSubsector(const QString& texto, const QString& codSec, const Nivel& nivel,
                                  platform::Connection& cn);
// The sector of that name, and the code of the first subject of that name anywhere.
std::optional<QString> CodigoSectorDeNombre(const QString& nombre, platform::Connection& cn);
std::optional<int> CodigoSubsectorDeNombre(const QString& nombre, platform::Connection& cn);
std::optional<QString> NombreSector(const QString& codSec, platform::Connection& cn);
std::optional<Subsector> LeeSubsector(const Nivel& nivel, const QString& codSec, int codAsi, platform::Connection& cn);

// The teaching types ("110 - Educación General Básica") and a type's grades ("1" to its maximum).
QStringList TiposEnsenanzaCurriculo(platform::Connection& cn);
QStringList GradosDeEnsenanza(const QString& codEns, platform::Connection& cn);

// The study plan of the level in the year: decree, its year, plan, its year.
struct PlanEstudio {
    QString decresPlan, agnoDecres, planEst, agnoPlan;
};
PlanEstudio LeePlanEstudio(int agno, const Nivel& nivel, platform::Connection& cn);
// "&Aceptar": refused, naming what is missing, without a teaching type or a grade; too long a text
// is refused naming its field.
ResultadoCurriculo GuardaPlanEstudio(int agno, const Nivel& nivel, const PlanEstudio& plan, platform::Connection& cn);

}  // namespace kalmeo::academic
