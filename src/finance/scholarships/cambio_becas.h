#pragma once
// The change of the kind of scholarship a student holds in the working year: socio-economic or
// free disposal. The window finds the student by name or RUT among the year's enrolled students,
// shows the kind held now and rewrites it; it grants or removes no scholarship and recomputes no
// fee. The change is one transaction with its finance audit row, and it acts on the kind the
// window showed: a kind changed elsewhere since is refused, naming the kind it is now.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

enum class ClaseBeca { Socioeconomica, LibreDisponibilidad };
// "Beca Socioeconomica", "Beca Libre Disponibilidad": the options' captions.
QString NombreTipoBeca(ClaseBeca tipo);

// A student the name list offers: the entry's text and the RUT behind it, so that two namesakes stay
// two students.
struct AlumnoBeca {
    QString rut;
    QString nombre;  // paternal surname, blank, maternal surname, blank, names
};
// The students with an enrolment of `agno` whose full name begins with `inicio` (letter case
// ignored), by surnames and names.
std::vector<AlumnoBeca> AlumnosBecaPorNombre(const QString& inicio, int agno, platform::Connection& cn);
// The RUTs of the students with an enrolment of `agno` that begin with `inicio`.
QStringList RutsAlumnosBeca(const QString& inicio, int agno, platform::Connection& cn);
// The full name of a student with an enrolment of any year; empty without one.
QString NombreAlumnoBeca(const QString& rut, platform::Connection& cn);
// Whether the student has a course place of `agno` (what a pick by name asks).
bool TieneCursoBeca(const QString& rut, int agno, platform::Connection& cn);

// The kind the student's enrolment of `agno` holds now (the latest by date); nullopt without one.
std::optional<ClaseBeca> TipoBecaActual(const QString& rut, int agno, platform::Connection& cn);

struct CambioBeca {
    QString rut;    // blanks around it are ignored
    int agno = 0;   // the working year
    ClaseBeca elegido = ClaseBeca::Socioeconomica;
    // The kind the window showed for this RUT; none: the window showed none.
    std::optional<ClaseBeca> mostrado;
};
struct ResultadoCambioBeca {
    bool cambiado = false;
    // What the enrolment holds after the call (none: no enrolment of the year).
    std::optional<ClaseBeca> actual;
    // The kind changed since the window showed it: nothing was written.
    bool otroCambio = false;
    platform::MessageRequest aviso;
};
// Under the locks of the student's enrolments and fee details (a deadlock runs it again): refuses a
// RUT without an enrolment of the year, naming the year; a student without a full or half
// scholarship; a kind other than the one shown. Otherwise marks the enrolments (free disposal with
// the scholarship's percentage, 50 before 100) and the fee details, with a `fnza_historico_log`
// row "Cambio de Becas" naming both kinds.
ResultadoCambioBeca CambiaTipoBeca(const CambioBeca& cambio, platform::Connection& cn);

}  // namespace kalmeo::finance
