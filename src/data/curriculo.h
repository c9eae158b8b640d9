#pragma once
// The curriculum: sectors (`sectores`), the subjects of each level (`subsectores`), their change
// log (`sectores_subsectores_log`) and the study plans (`plan_estudio`). Every insert, update and
// delete of these tables is here; the callers hold the transaction.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// A subject of a level, as the curriculum editor writes it.
struct FilaSubsector {
    QString codSec;
    int codAsi = 0;
    QString codEns;
    int numGra = 0;
    QString nomAsi;
    int ordAsi = 0;
    bool pn = false;
    bool electiva = false;
};

// The sector of that code with that name, added or renamed (its subjects in every level show it).
void GuardaSector(const QString& codSec, const QString& nomSec, platform::Connection& cn);
// The sector added (a code that exists is a duplicate-key error).
void InsertaSector(const QString& codSec, const QString& nomSec, platform::Connection& cn);
// The sector of that code renamed; rows matched.
qint64 RenombraSector(const QString& codSec, const QString& nomSec, platform::Connection& cn);

// The subject added, or its name, position and marks rewritten (other columns stay).
void GuardaSubsector(const FilaSubsector& fila, platform::Connection& cn);
// The subject's position in its level; rows matched.
qint64 PosicionSubsector(const QString& codSec, int codAsi, const QString& codEns, int numGra, int ordAsi,
                         platform::Connection& cn);
// The subject of that level deleted (the same code in other levels stays); rows deleted.
qint64 EliminaSubsector(const QString& codSec, int codAsi, const QString& codEns, int numGra, platform::Connection& cn);

// One row per curriculum action: the user, the calendar year, the server's time, the action.
void RegistraLogSectores(const QString& accion, const QString& codSec, const QString& codAsi, platform::Connection& cn);

// The level's study plan of the year, added or its four texts rewritten.
struct FilaPlanEstudio {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString decresPlan, agnoDecres, planEst, agnoPlan;
};
void GuardaPlanEstudio(const FilaPlanEstudio& fila, platform::Connection& cn);

}  // namespace kalmeo::data
