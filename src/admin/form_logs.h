#pragma once
// The searches of Form_logs, "Historico de eventos", and the settings of the report it prints.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace kalmeo::admin::eventos {

// Enrolled students (a postulantes row and a matriculas row of any year) whose RUT begins with the
// text, in the order the server gives them.
QStringList buscaRuts(platform::Connection& cn, const QString& prefijo);
// The full names ("paternal maternal names") of enrolled students that begin with the text, by
// surnames and names.
QStringList buscaNombres(platform::Connection& cn, const QString& prefijo);
// The full name of the first enrolled postulantes row of the RUT; empty when none.
QString nombreDeRut(platform::Connection& cn, const QString& rut);
// The RUT of the student of that full name who has a course row in the year; empty when none.
QString rutDeNombre(platform::Connection& cn, const QString& nombre, const QString& anno);
// Whether the student's latest enrolment of the year is of the scholarship third ("tercio" SI).
bool esDelTercio(platform::Connection& cn, const QString& rut, const QString& anno);
// The campus name the templates print: hist_cod_colegio's name of cfg CODVQ, "Tolvena" for the
// Tolvena campus, the campus code itself when the network table does not know it.
QString nombreCampus(platform::Connection& cn);

struct Impresion {
    QString plantilla;
    QString formulaEstablecimiento;  // slot 0
    QString formulaAlumno;           // slot 1
    QString campoFiltro;  // the student's field of the history, "{table.field}"
    QString valorFiltro;  // the RUT as typed: a bound value, never formula text
};
// academicos false prints the finance history (as with neither option chosen).
Impresion preparaImpresion(bool academicos, const QString& campus, const QString& nombre, const QString& rut,
                           const QString& rutaApp);

}  // namespace kalmeo::admin::eventos
