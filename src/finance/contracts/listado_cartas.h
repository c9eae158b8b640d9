#pragma once
// The notices to guardians whose children are enrolled for next year, have not withdrawn and whose
// enrolment fee for next year is unpaid (`Form_Listado_cartas`): one letter per family, through
// the child who heads the guardian's children of the chosen year.
//
// Only current course places of the chosen year make candidates, and the print covers exactly the
// guardians this search listed: the shared letter table may hold other runs' letters for the same
// course. A family is a guardian with his links of next year (the year whose enrolment fee the
// letter asks for) and those of apo_x_alu_temp: a guardian replaced for next year is no longer
// listed for, nor counted as the family of, the student he had.

#include "finance/contracts/form_contratocrea.h"
#include "platform/database.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::finance {

// The server's current year and the year before, in that order.
QStringList AgnosListadoCartas(platform::Connection& cn);

struct ItemListado {
    QString texto, clave;  // clave: the teaching type's code, empty for grades and letters
};
std::vector<ItemListado> TiposListadoCartas(platform::Connection& cn);
QStringList GradosListadoCartas(const QString& codEns, platform::Connection& cn);
QStringList LetrasListadoCartas(const QString& codEns, const QString& numGra, platform::Connection& cn);

// A child of a guardian as the eldest is chosen: the teaching type's order, the grade, the birth
// date and, last, the RUN (twins: the lower RUN).
struct HijoAviso {
    QString ciAlu;
    int ordEns = 0;
    int numGra = 0;
    QDate nacimiento;
};
// The child who heads the order: higher teaching-type order, then higher grade, then the earlier
// birth date (an unknown one last), then the lower RUN; empty for no children.
QString HermanoMayor(std::vector<HijoAviso> hijos);
// The students of the list who head the children enrolled in `agno` of their guardian (the lowest
// RUT among their apo_x_alu links in force of `agno` + 1 or apo_x_alu_temp ones); none without such a
// guardian.
// Two statements, whatever the list's length.
QSet<QString> HermanosMayoresAviso(const QStringList& alumnos, const QString& agno, platform::Connection& cn);

struct CursoAviso {
    QString agno;  // Y: the letters concern Y + 1
    QString codEns, numGra, letra;
    QString codnumlet() const { return (codEns + numGra + letra).trimmed(); }
};
struct FilaAviso {
    QString rutApo, nombreAlumno, nombreApoderado, ciAlu, estado;
};
// The students of the course (current places of year Y) enrolled for Y + 1 and not withdrawn whose
// guardian's enrolment-fee month of Y + 1 is unpaid, and who head their family; by RUN.
std::vector<FilaAviso> BuscaAvisos(const CursoAviso& curso, platform::Connection& cn);

// Composes the letter of each guardian listed, then the course's letters of exactly those guardians
// (nothing for an empty list).
ResultadoContrato ImprimeAvisos(const CursoAviso& curso, const QStringList& apoderados, platform::Connection& cn);

}  // namespace kalmeo::finance
