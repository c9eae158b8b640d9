#pragma once
// The rules of the attendance records, kept once: month codes, the day codes of a course calendar,
// the standing of a student on a day, the marks of a month record (ASIS) and their counts.
//
// ASIS and DIAS are handled as characters, never as bytes: the present mark "·" is U+00B7, one
// character in ASIS however the database stores it.

#include <QChar>
#include <QDate>
#include <QString>

#include <array>

namespace kalmeo::attendance {

// The register's two modes: lateness (Form_asistencia2, records in `atrasos`, mark "A") and
// attendance (Form_asistencia, records in `asistencia`, mark "X").
enum class ModoRegistro { Atrasos, Asistencia };

inline constexpr QChar kPresente{0x00B7};  // "·"

// The mode's absence mark: "A" late, "X" absent.
QChar MarcaAusencia(ModoRegistro modo);

// "MAR" for "Marzo" (the first three letters, upper-cased).
QString CodigoMes(const QString& nombreMes);

// Day d (from 1) of a calendar's DIAS; a blank past its end.
QChar CodigoDia(const QString& dias, int dia);
// A school day: a code whose value is not 0 ("1" open, "2" finished, "4" with errors, any digit
// from 3 to 9 like 2 and 4). "0", a blank or any other character is a day without classes.
bool EsDiaHabil(QChar codigo);
// Marks may be set or changed only on an open school day ("1").
bool EsDiaAbierto(QChar codigo);

// The none-date 1111-11-11 (never withdrawn, never moved); a null date counts as none.
QDate FechaNinguna();
bool EsFechaNinguna(const QDate& fecha);
// A date of the database as the register keeps it: a null or unreadable one becomes the none-date.
QDate FechaORegistro(const QDate& fecha);

// A student's dates in a course.
struct FechasAlumno {
    QDate matricula;     // FEC_MAT
    QDate ingresoCurso;  // FEC_ING_CURSO
    QDate retiro;        // FEC_RETIRO, none-date when not withdrawn
    QDate cambio;        // FEC_CAM, none-date when never moved
};

enum class Situacion {
    SinClases,    // the course has no classes that day
    NoIngresado,  // before the enrolment or the entry into the course
    Retirado,     // on or after the withdrawal from the school
    Cambiado,     // on or after the move to another course (only when not withdrawn)
    Vigente,      // belongs to the course that day
};

// The standing of a student on a day. The withdrawal is tested before the move: a student with a
// withdrawal date counts in the course until the day before it, whatever the date of a move.
Situacion SituacionDia(QChar codigo, const QDate& dia, const FechasAlumno& fechas);

// The text a day cell takes after its standing: empty without classes, one blank before entry,
// "R", "Cc", and for a day of the course the stored mark, or "·" when the cell held none.
QString TextoSegunSituacion(Situacion situacion, const QString& celda);

struct Cuentas {
    int presentes = 0;  // "·"
    int ausencias = 0;  // the mode's mark
    int ideal() const { return presentes + ausencias; }
};

// Counts "·" and the mark over the cells; any other text counts in neither.
template <typename Celdas>
Cuentas CuentaMarcas(const Celdas& celdas, QChar marca)
{
    Cuentas c;
    for (const QString& celda : celdas) {
        if (celda.size() != 1)
            continue;
        if (celda.front() == kPresente)
            ++c.presentes;
        else if (celda.front() == marca)
            ++c.ausencias;
    }
    return c;
}

// ASIS as the register stores it: 32 characters, one per cell (days 1 to 31, then the always
// empty spacer). An empty or blank cell gives " ", a longer text its first character ("Cc" "C").
QString ConstruyeAsis(const std::array<QString, 32>& celdas);
// The day cells of a stored ASIS: character d for day d, nothing past its end; "C" and "c" read
// back as "Cc".
std::array<QString, 31> LeeAsis(const QString& asis);

// A stored record recounted against its month's calendar (`dias`, `diasDelMes` days): every mark
// on a day that is no school day, or past the month's end, is taken out (the others stay, and the
// text keeps its length); the counts are those of the marks left. What a change of the calendar
// does to the month's records: a day taken out loses its marks, a day given back gets its mark
// when the register saves the month.
struct RegistroRecontado {
    QString asis;
    Cuentas cuentas;
};
RegistroRecontado RecuentaRegistro(const QString& asis, const QString& dias, int diasDelMes, QChar marca);

}  // namespace kalmeo::attendance
