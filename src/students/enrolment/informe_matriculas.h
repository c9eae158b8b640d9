#pragma once
// "Informes de Matriculas" (`Form_Informes_mat_prox_agno`): a year's applicants and new enrolled
// students, and the previous year's students who enrolled again, who did not, or all of them, with
// their average, debt and the guardian's blocked cheques; the report of each choice and the
// spreadsheet of the continuing students who owe at least an amount. The work tables are the
// connection's own (data/informe_matriculas.h): build and read on the main connection.

#include "common/libro_lista.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::students {

// The years offered: next calendar year down to `cfg` InformeMatriculasPrimerAgno (2011).
int PrimerAgnoInformeMatriculas(platform::Connection& cn);
QStringList AgnosInformeMatriculas(int agnoActual, int primerAgno);
// The states of a group ("Nuevos", "Antiguos"); the first is the preset. The first year has no
// applicants' report.
QStringList EstadosInformeMatriculas(const QString& grupo, const QString& agno, int primerAgno);

// The web form's course names written as the office writes them; a failure is the caller's to show.
void NormalizaCursosWeb(platform::Connection& cn);

struct SeleccionInformeMatriculas {
    int agno = 0;
    QString grupo;   // "Nuevos", "Antiguos"
    QString estado;  // "Matriculados", "Postulados", "No Matriculados", "Todos"
    // The server's month where the campus takes the enrolment fee from the month's detail; read
    // from the server when not given.
    std::optional<int> mesServidor;
};

// Whether the choice names a report ("" when it does, else what to choose).
QString FaltaEnSeleccion(const SeleccionInformeMatriculas& s);

// Rebuilds `tmp_reporte_matriculas` for the choice. A choice that names no report is refused
// (std::invalid_argument).
void CreaTablaInformeMatrProxAgno(const SeleccionInformeMatriculas& s, platform::Connection& cn);

// What "Generar Informe" starts: the template, its window title and formulas.
struct InformeMatriculas {
    QString plantilla;     // "reporte_matriculas.rpt"
    QString tituloVentana;
    QString colegioInfo;   // formula 1 (`colegio_info`); not set when `conColegio` is off
    bool conColegio = true;
    QString titulo;        // formula 2 (`titulo`)
    bool filtroMonto = false;  // the export is offered on this table
};
// Builds the tables of the choice (for the new enrolled students `temp_mat_nuevos`, else the work
// table and what the report adds to it) and answers what to print.
InformeMatriculas PreparaInformeMatriculas(const SeleccionInformeMatriculas& s, platform::Connection& cn);

// The continuing students of the last build who owe at least `monto` (a student without a debt
// value never), in the build's order: 17 columns under "Todos", 15 otherwise.
common::ListaLibro ListaExportacionMatriculas(const QString& estado, qint64 monto, platform::Connection& cn);

}  // namespace kalmeo::students
