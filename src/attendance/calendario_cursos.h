#pragma once
// The course calendar editor and the writing of course calendars: the course lists of the editor,
// the layout of a month in day boxes, the stored calendar of a course, and GrabaCalendario, which
// stores a month's school days for one course, for every course of a grade or for every course of
// a teaching type of the working year, with one audit row per calendar written.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::attendance {

inline const QString kTodos = QStringLiteral("<Todos>");

// The teaching types' descriptions, in their list order.
QStringList DescripcionesEnsenanza(platform::Connection& cn);
// "1", "2", ... up to the teaching type's number of grades, then "<Todos>".
QStringList NivelesDeEnsenanza(const QString& desEns, platform::Connection& cn);
// The letters of the grade's courses in the year, then "<Todos>"; "<Todos>" alone for the level
// "<Todos>".
QStringList LetrasDeNivel(const QString& desEns, const QString& nivel, const QString& anno, platform::Connection& cn);

// A month laid out in six weeks of seven day boxes, Monday first: day d is box desplazamiento + d - 1.
struct DisposicionMes {
    int desplazamiento = 0;  // box of the 1st (0 when it is a Monday, 6 a Sunday)
    int dias = 0;
};
DisposicionMes Disposicion(int mes, int anno);
// The ticks of a new calendar: Monday to Friday, one per day of the month.
std::vector<bool> MarcasPorDefecto(int mes, int anno);

struct CalendarioLeido {
    std::vector<bool> marcas;  // one per day of the month
    bool existe = false;       // CalendarioExiste
    std::optional<platform::MessageRequest> aviso;  // a missing level or letter: nothing was read
};
// The month of the course as the editor shows it: the stored day codes (a code above 0 ticks its
// day), or Monday to Friday when the course has no calendar for the month; days past the end of a
// short DIAS keep Monday to Friday. A level or letter "<Todos>" matches no calendar.
CalendarioLeido LeeCalendario(const QString& desEns, const QString& nivel, const QString& letra,
                              const QString& nombreMes, int anno, platform::Connection& cn);

// "1" for a ticked day, "0" for the others, day 1 first.
QString CadenaDias(const std::vector<bool>& marcas);

// What the editor hands over when "&Aceptar" is pressed.
struct PeticionCalendario {
    QString ensenanza;   // cmbModalidad's text, a description
    QString nivel;       // cmbNivel's text
    QString letra;       // cmbLetra's text
    QString mes;         // MesCalendario's caption, "Marzo"
    std::vector<bool> marcas;
    bool calendarioExiste = false;
};

// Asks the user and gives the answer (the window answers through the dialogs seam; never called
// while a transaction is open).
using Interlocutor = std::function<platform::Answer(const platform::MessageRequest&)>;

// "Falla de Grabacion": the error's number and description, Retry and Cancel.
platform::MessageRequest FallaGrabacion(const platform::DbError& error);

enum class Corrida { UnCurso, Grado, Ensenanza };
// The run the texts choose: level "<Todos>" in any letter case, then letter "<Todos>", else one
// course. The texts are not trimmed for it.
Corrida CorridaDe(const QString& nivel, const QString& letra);

// Stores the month's calendar in the working year, and recounts the month's records of attendance
// and lateness against it in the same transaction: a day that stops being a school day loses its
// marks, and the counts follow (a day given back is marked when the register saves the month).
// One course: when the change takes marks out of records already saved it asks first ("Calendario
// con registros", naming the days and how many students), then its row, the records and its audit
// row in one transaction. Several courses: the questions come first (for each course that already
// has a calendar, "Calendario duplicado" and its second question, which warns of the recount;
// Cancel stops asking and the courses answered so far are written), then every row, its records
// and its audit row in one transaction. A duplicate row leaves the other workstation's calendar,
// which the records then follow; any other failure is told with "Falla de Grabacion" after the
// rollback: Retry writes again, Cancel writes nothing.
void GrabaCalendario(const PeticionCalendario& peticion, platform::Connection& cn, const Interlocutor& pregunta);

}  // namespace kalmeo::attendance
