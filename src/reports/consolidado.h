#pragma once
// "Consolidado Calificaciones": for one subject of a grade and one period, how many active students
// of each course fall into each achievement band (the band statement), and the workbook of those
// counts (exporta_excel_consolidado) as a sheet model. Its sector and subject lists follow three
// role groups.
//
//   auto s = SentenciaBandas({"ANUAL", 2026, "310", 1, "0011", 3});
//   auto filas = LeeFilasConsolidado(*s, cn);
//   platform::SheetModel hoja = HojaConsolidado(filas, "BIOLOGIA", "ANUAL");

#include "platform/database.h"
#include "platform/sheet_model.h"
#include "reports/selectores_notas.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::reports {

// --- The lists --------------------------------------------------------------------------------------

enum class GrupoRol { Administrativo, JefeCurso, Profesor };
GrupoRol grupoRol(const QString& cargo);

struct EntradaSector {
    QString codigo;  // four characters; the entry's key is "S" + the code
    QString nombre;
};
// Every sector taught in the grade that year, one entry per code.
std::vector<EntradaSector> SectoresGrado(const QString& codEns, int grado, int anno, platform::Connection& cn);
// The sectors of one course by the role group.
std::vector<EntradaSector> SectoresCurso(const RolSelectores& rol, const QString& codEns, int grado, const QString& letra,
                                         int anno, platform::Connection& cn);
// The subject names of a sector in the grade by the role group, in name order.
QStringList AsignaturasSector(const RolSelectores& rol, const QString& codEns, int grado, const QString& codSec, int anno,
                              platform::Connection& cn);

// --- The export -------------------------------------------------------------------------------------

struct EleccionConsolidado {
    QString periodo;
    QString anno;
    QString descripcionEnsenanza;
    QString grado;
    QString codSec;        // empty when no sector entry is selected
    QString asignatura;    // the subject's name
};
// "Faltan opciones por seleccionar" when one of the seven choices is missing; the message for a
// trimester; nullopt when the export may go on.
std::optional<QString> ValidaConsolidado(const EleccionConsolidado& e);

struct SentenciaBandas {
    QString sql;
    platform::Params valores;
};
// The band statement of the period ("PRIMER SEMESTRE" p1, "SEGUNDO SEMESTRE" p2, "ANUAL" nf);
// nullopt for any other period.
std::optional<SentenciaBandas> ArmaSentenciaBandas(const QString& periodo, int anno, const QString& codEns, int grado,
                                                   const QString& codSec, const QString& codAsi);

// One course of the statement's result, its decimals as the server wrote them ("6.2500").
struct FilaConsolidado {
    QString curso;
    qint64 adecuado = 0, elemental = 0, insuficiente = 0, aprobado = 0, reprobado = 0, matricula = 0, sinNota = 0;
    QString adecuadoPct, elementalPct, insuficientePct, aprobadoPct, reprobadoPct, sinNotaPct;
    QString promedio;  // empty: no average
};
std::vector<FilaConsolidado> LeeFilasConsolidado(const SentenciaBandas& s, platform::Connection& cn);

// A decimal text ("6.2500") in tenths, halves to the even tenth; nullopt for the empty text.
std::optional<int> DecimasParDeTexto(const QString& decimal);

// The workbook of the courses, built by exporta_excel_consolidado's steps.
platform::SheetModel HojaConsolidado(const std::vector<FilaConsolidado>& filas, const QString& asignatura,
                                     const QString& periodo);

}  // namespace kalmeo::reports
