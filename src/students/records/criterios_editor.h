#pragma once
// What the criteria editor (`FormDecProm`) reads and saves. The save replaces the three criteria
// tables in one transaction, after every criterion has been checked (a refusal names the first that
// fails), and refuses, naming it, a criterion another workstation saved since the window loaded them.
//
//   ResultadoCriterios r = GrabaCriterios(nuevos, cargados, cn);   // r.mensaje when not saved

#include "platform/database.h"
#include "students/records/criterios_promocion.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// The picker's choices of a criteria-grid column (1 to 5): failing counts "00" to "10", grades "1,0" to
// "7,0" by tenths, "SI"/"NO", attendance "50 %" to "100 %"; none for another column.
QStringList OpcionesCriterio(int columna);
// The grades of an exception line's least grade: "1,0" to "7,0".
QStringList NotasExcepcion();

// The decree codes of `decretos_eva`, as the database returns them.
QStringList DecretosEvaluacion(platform::Connection& cn);
// The subjects a criterion can list: those of its teaching type in its chosen levels, each as its
// label, in the curriculum's order.
QStringList SubsectoresExcepcion(const QString& codEns, const QString& codDes, const QStringList& niveles,
                                 platform::Connection& cn);

// Why a criterion cannot be saved, naming it; nullopt when it can.
std::optional<QString> RevisaCriterioParaGrabar(const CriterioGuardado& c);

struct ResultadoCriterios {
    bool grabado = false;
    QString mensaje;
    std::vector<CriterioGuardado> guardados;  // as stored by the save, what the next one compares with
};
// `cargados` are the criteria as the window read them (or last saved them).
ResultadoCriterios GrabaCriterios(const std::vector<CriterioGuardado>& nuevos,
                                  const std::vector<CriterioGuardado>& cargados, platform::Connection& cn);

}  // namespace kalmeo::students
