#pragma once
// The month register of a course: loading a course month (its calendar, its roll and its stored
// records, in three statements whatever the number of students), the standing and counts of every
// cell, marking, and saving the month with its audit row in one transaction.
//
// The window keeps a MesRegistro while a course month is on display and paints it; every change of
// a cell goes through MarcaCelda so that the counts stay in step.

#include "attendance/registros.h"
#include "data/asistencia.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::attendance {

// The course month as the lists give it.
struct CursoMes {
    QString codEns;     // first three characters of the teaching-type list
    QString numGra;
    QString letCur;
    QString mesNombre;  // the month list's text, "Marzo"
    int agno = 0;
    QString mes() const { return CodigoMes(mesNombre); }
};

// How a day cell looks, beside its text.
enum class EstadoCelda {
    Ordinaria,
    NoVigente,  // before entry, withdrawn or moved: the system's menu colour
    SinClases,  // no classes that day: light blue
};

struct AlumnoMes {
    QString ciAlu;
    QString numMat;
    QString nombre;  // "01 PATERNAL MATERNAL NAMES", as the grid shows it
    QString sexo;
    QString activo;  // ACTIVO_ALU of the course row
    FechasAlumno fechas;
    std::array<QString, 32> celdas;  // days 1 to 31, then the spacer
    std::array<EstadoCelda, 32> estados{};
    std::array<bool, 32> cambiadas{};  // changed by Space since the load: light red
    Cuentas cuentas;
};

struct MesRegistro {
    ModoRegistro modo = ModoRegistro::Atrasos;
    CursoMes curso;
    QString dias;       // the calendar's DIAS
    int diasDelMes = 0;
    std::vector<AlumnoMes> alumnos;
    // Per day: the counts of "·" and of the mark; nothing on a day without classes.
    std::array<std::optional<Cuentas>, 31> totalesDia;
    // Every student's cells as the load showed them.
    std::vector<std::array<QString, 32>> celdasCargadas;

    // Whether a cell differs from what the load showed (a mark undone by hand is no change).
    bool cambiado() const;

    QChar marca() const { return MarcaAusencia(modo); }
    QChar codigo(int dia) const { return CodigoDia(dias, dia); }
    // Day 1 to the month's last: a calendar may hold codes past it, which mark nothing.
    bool esDia(int dia) const;
    QDate fecha(int dia) const;
};

struct ResultadoCarga {
    std::optional<MesRegistro> mes;                // the month, when it loaded
    std::optional<platform::MessageRequest> aviso; // why it did not
};

// Reads the course month: refused with the list statements' message when a part of the course or
// the month is missing, with "El Curso que selecciono NO tiene alumnos" for an empty roll, and
// when the course has no calendar for the month (the lists offer only courses that have one).
// Stored records are applied in the order read; the standing and the counts follow.
ResultadoCarga CargaMes(ModoRegistro modo, const CursoMes& curso, platform::Connection& cn);

// The day pass: the standing of every student on the day, their counts and the day's counts.
void MarcaColumnaDia(MesRegistro& mes, int dia);
void TotalizaAlumno(MesRegistro& mes, int alumno);
void TotalizaDia(MesRegistro& mes, int dia);

// --- Marking ---------------------------------------------------------------------------------

enum class Tecla { Espacio, Presente, Marca, Otra };
// The key of a typed character: Space, "·", "X" or "x" (the mode's mark, in both modes), other.
Tecla TeclaDe(QChar caracter);

enum class ResultadoMarca {
    Ignorada,   // nothing happens, the key goes on
    Tragada,    // a key that marks nothing: swallowed
    Cambio,     // the cell changed; the counts follow
    NoVigente,  // the student is not in the course that day: ask about the dates
    SinClases,  // no classes that day: tell it
    Cerrada,    // the day is closed for changes: "Dia Cerrado"
};

// Applies a key to the cell of a student (or of the blank row under them, alumno == size) and a day
// (1 to 31; 32 is the spacer). `editable` is false for a register of a year other than the
// working year, which takes no key.
ResultadoMarca MarcaCelda(MesRegistro& mes, int alumno, int dia, Tecla tecla, bool editable);

// The boxes of the refusals.
platform::MessageRequest PreguntaNoVigente(const AlumnoMes& alumno);
platform::MessageRequest DetalleNoVigente(const AlumnoMes& alumno);
platform::MessageRequest AvisoSinClases(const MesRegistro& mes, int dia, int agnoRegistro);
platform::MessageRequest AvisoDiaCerrado();

// --- Saving ----------------------------------------------------------------------------------

// The records the month on display gives, one per student.
std::vector<data::RegistroMes> RegistrosDelMes(const MesRegistro& mes);

// "Se ha modificado los atrasos al curso 3º A EB para el año 2026".
QString DetalleGrabacion(const MesRegistro& mes);

// Writes the month on display, one record per student, and its audit row in one transaction on
// the connection: lateness through BitacoraAtrasos ("Ingreso de Atrasos"), attendance through
// BitacoraAsistencia ("Ingreso de Asistencia"). A month of a year other than the working year is
// never written (false), nor one with a student whose RUN another workstation corrected since the
// load, nor one whose calendar another workstation changed since the load (false, with the message
// naming the student or the days in `rechazo`). A student the month showed in the course whom
// another workstation moved to another course or withdrew since the load keeps his records as the
// change closed them: his record is not written (`fueraDelCurso` names him), the others' are. A
// failure rolls back and throws platform::DbError.
bool GrabaMes(const MesRegistro& mes, platform::Connection& cn, QString* rechazo = nullptr,
              QString* fueraDelCurso = nullptr);

// The refusal of a save whose month's calendar is not the one loaded (`diasAhora` as stored now;
// none: the calendar is gone), naming each day of the month that changed; nothing when the month's
// days are as loaded.
std::optional<QString> CalendarioCambiado(const MesRegistro& mes, const std::optional<QString>& diasAhora);

// `rut_usu` of the logged-in user; empty when the user has no row.
QString RutUsuarioActual(platform::Connection& cn);

// The field of the first row of the table whose key column holds the value; "9999" when none.
// The three names come from code.
QString BuscaCampo(const QString& valor, const QString& campo, const QString& columnaClave, const QString& tabla,
                   platform::Connection& cn);

}  // namespace kalmeo::attendance
