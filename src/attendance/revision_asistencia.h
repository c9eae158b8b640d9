#pragma once
// The attendance overview (Form_asist_sub): for a month of the working year, a course's students
// with absences ("X" in `asistencia`) and the day's or month's numbers of present, absent and
// enrolled students; and the review marks of a course's day in its calendar: finished ("2"), with
// errors ("4"), or taken back to open ("1").

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::attendance {

// "MAR" gives "Marzo"; the code must match exactly.
QString MesCompleto(const QString& codigo);
// The number of a full month name in any letter case ("MARZO", "marzo" 3); 0 for anything else,
// "Mar" included.
int NumeroMesCompleto(const QString& nombre);

enum class ModoRevision { Mensual = 0, Semana = 1, Diario = 2 };

// "Día 05" for day 5, and back (the value of the last two characters; 0 when none).
QString ItemDia(int dia);
int DiaDeItem(const QString& item);

// "110 - ENSEÑANZA BÁSICA" for every teaching type with a calendar in the month, each once, at the
// place of its first calendar; a code that codigos_ensenanza does not hold adds nothing.
QStringList EnsenanzasDelMes(const QString& mesNombre, int anno, platform::Connection& cn);
// Whether some course has classes on the day of the month.
bool DiaConClases(const QString& mesNombre, int dia, int anno, platform::Connection& cn);
// The grades of the teaching type's courses of the shift: 0 morning ("2"), 1 afternoon ("3"), 2 all.
QStringList GradosDeJornada(const QString& codEns, int jornada, int anno, platform::Connection& cn);
// The letters of the grade's courses of the shift that have a calendar for the month; in the daily
// mode a course whose day is already finished is left out.
QStringList LetrasDeGrado(const QString& codEns, const QString& grado, int jornada, const QString& mesNombre,
                          ModoRevision modo, int dia, int anno, platform::Connection& cn);

struct CursoRevision {
    QString codEns;
    QString numGra;
    QString letCur;
};
// "110 - 1º A", and back.
QString ItemCurso(const CursoRevision& curso);
CursoRevision CursoDeItem(const QString& item);

struct Ausente {
    QString ciAlu;
    QString nombre;  // paternal, maternal surname, names
    QString asis;
};
struct ListaAusentes {
    std::vector<Ausente> alumnos;
    int matricula = 0;
    int ausentes() const { return static_cast<int>(alumnos.size()); }
    int presentes() const { return matricula - ausentes(); }
};
// The students of the course with an "X" in the month (monthly) or on the day (daily); nobody in
// the weekly mode. With the enrolment count of the month or day.
ListaAusentes ListaDeAusentes(const CursoRevision& curso, const QString& mesNombre, ModoRevision modo, int dia,
                              int anno, platform::Connection& cn);

// The students counted as enrolled on day `dia` (0: the month) of month `mes`: a student withdrawn,
// or moved to another course, counts until the day of leaving, when enrolled in or before the month.
// Months and days are compared without their years.
struct FechasMatricula {
    QDate fecMat;
    QDate fecCam;
    QDate fecRetiro;
};
bool CuentaEnMatricula(const FechasMatricula& fechas, int mes, int dia);

struct ListasRevision {
    QStringList terminados;  // "Terminado": a "2" in the month, or on the day
    QStringList conErrores;  // "Con Errores": a "4"
};
// Empty in the weekly mode.
ListasRevision LlenaListasRevision(const QString& codEns, const QString& mesNombre, ModoRevision modo, int dia,
                                   int anno, platform::Connection& cn);

enum class Flecha { Terminar = 0, ConErrores = 1, Reabrir = 2 };
// Writes the review mark of the course's day: "2" or "4" only on a school day of the course, "1"
// only over a "2". Nothing happens without a day (the monthly mode) or without a calendar; a day
// that does not take the mark is refused with the message given back.
std::optional<platform::MessageRequest> MarcaRevision(const CursoRevision& curso, const QString& mesNombre, int dia,
                                                      Flecha flecha, int anno, platform::Connection& cn);

}  // namespace kalmeo::attendance
