#pragma once
// The course lists: the course picker as the students-per-course list and the class-book order
// hold it, and the students-per-course list (`Form_consulta_excel`) with the format of its
// workbook.

#include "common/selector_curso.h"
#include "platform/database.h"

#include <QList>
#include <QString>

namespace kalmeo::support {

// The picker of both windows: years from the shared first year (common::PrimerAgnoConsultas,
// 2005 without its setting) to the clock's,
// written as bare numbers; types and grades from the year's enrolments, letters from the course
// places; "Letra" unticked at first and the user's to tick, which counts at once while the types
// and grades are enabled.
common::PerfilSelectorCurso PerfilSelectorCursoListas(int primerAgno);

// The course as the windows read it from the picker.
struct CursoLista {
    int agno = 0;
    QString codEns;  // three digits, from the type's key
    int numGra = 0;
    QString letra;   // the letter box's text, whether or not "Letra" is ticked
};
CursoLista CursoDelSelector(const common::CursoSelector& c);

// The name of the teaching type in the list's course column ("3 A Basico").
QString NombreEnsenanzaLista(const QString& codEns);

// "Ver": one row per active course place of the course and guardian of the student that year,
// with the student's and the guardian's contact data, by the student's full name. A place without
// its student's file or a guardian of the year is not listed; a commune code without its row
// leaves the commune empty and the student listed.
platform::RecordSet AlumnosPorCurso(const CursoLista& curso, platform::Connection& cn);

// Sheet columns (from 0) of the list that are text in the database: written as text cells, so a
// phone keeps its leading zero and a RUT never turns into a number.
QList<int> ColumnasTextoLista(const platform::RecordSet& filas);
// Those that are dates (the birth date): date cells of the sheet, as the grid shows them (dd/mm/yyyy).
QList<int> ColumnasFechaLista(const platform::RecordSet& filas);
// A column's heading in words ("FECHA NACIMIENTO" for `fecha_nacimiento`), the guardian's commune
// told from the student's; a field it does not know, in capitals.
QString TituloColumnaLista(const QString& campo);

}  // namespace kalmeo::support
