#pragma once
// The reserved list of scholarship holders: the year's `becas` rebuilt from the enrolments (with the
// scholarship third handed out first when it is due), then the report of the chosen courses.
//
//   const ResultadoInformeBecas r = GeneraReporteBecas(seleccion, annoActual, cn);
//   muestra(r.avisos);                  // the third's failure, "Faltan opciones por seleccionar"
//   if (r.informe) lanza(*r.informe);   // template, slots 0 to 5, selection formula
//
// Nothing here shows a box: the messages come back once the rebuild has committed.

#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

namespace kalmeo::finance {

// "Tipo de Listado".
enum class TipoListadoBecas { Vulnerables, Todas, LibreDisponibilidad, SocioEconomica };

// A course of the list: its grade `num_gra` and letter `let_cur`.
struct CursoBecado {
    int grado = 0;
    QString letra;
    bool operator==(const CursoBecado&) const = default;
};

// What the window holds when "Generar Reporte" is pressed.
struct SeleccionBecados {
    int agno = 0;                  // "Año"
    QString tipoEnsenanza;         // the description chosen; empty: none
    QList<CursoBecado> cursos;     // the selected courses, in list order
    TipoListadoBecas tipo = TipoListadoBecas::SocioEconomica;
};

// The report as the main window's report control is to be driven.
struct InformeBecados {
    QString archivo;       // "\rpt\becados.rpt" after the program folder
    QString titulo;        // window title and formula "titulo"
    QStringList formulas;  // slots 0 to 5
    QString seleccion;     // the record-selection formula
};

struct ResultadoInformeBecas {
    qint64 becados = 0;         // rows the rebuild wrote
    bool tercio = false;        // AsignaTercio was called
    Avisos avisos;              // in order: the third's failure box, the missing choices
    std::optional<InformeBecados> informe;  // none: stop after the messages
};

// The teaching types' descriptions in `ord_ens` order (the code of one is CodigoEnsenanzaFichas's).
QStringList TiposEnsenanzaBecados(platform::Connection& cn);
// The courses of a teaching type in a year, by grade then letter.
QList<CursoBecado> CursosBecados(const QString& codEns, int agno, platform::Connection& cn);

// The third is handed out for the working year or a later one, and only for "Libre Disponibilidad".
bool TocaAsignarTercio(int agno, int annoActual, TipoListadoBecas tipo);

// The year's rebuild: under the year's lock row, AsignaTercio when `conTercio` (inside the same
// transaction, as a savepoint: its own failure undoes only its own part and comes back as its box),
// then the deletion and the insertion. A failure of the rebuild leaves the year's old rows and
// throws. `trasBloqueo` runs once the lock row is held (tests step in there).
ResultadoInformeBecas ReconstruyeBecados(int agno, bool conTercio, platform::Connection& cn,
                                         const std::function<void()>& trasBloqueo = {});

// A text between apostrophes as the formula language reads it: an apostrophe inside is doubled.
QString TextoFormula(const QString& texto);

// The record-selection formula: one clause per course joined by " or ", the year, the placement no
// course change closed, and the list type's condition.
QString FormulaBecados(const QList<CursoBecado>& cursos, const QString& codEns, int agno, TipoListadoBecas tipo);

// Slots 0 to 5 and the title for the year, the school's name, address and locality given.
InformeBecados PreparaInformeBecados(int agno, const QString& nombre, const QString& direccion,
                                     const QString& localidad, const QString& hora);

// "Generar Reporte": the rebuild, then the choices checked, then the report's settings.
ResultadoInformeBecas GeneraReporteBecas(const SeleccionBecados& s, int annoActual, platform::Connection& cn,
                                         const QString& hora, const std::function<void()>& trasBloqueo = {});

}  // namespace kalmeo::finance
