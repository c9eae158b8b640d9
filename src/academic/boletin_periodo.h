#pragma once
// The period report card: which layout a run prints (one table looked up by the campus code, `cfg`
// CODVQ, read where it is used), the texts the cards print, and the readers that take one course's
// cards from the database in a fixed number of statements, whatever the number of students.
//
//   EligeFormatoBoletin({Corrida::Individual, false, "QRA001", "110", "1", 2026}) -> {Tol, Vertical}
//   CeldaBoletin(u"65") -> "6,5";  CeldaBoletin(u" P") -> " P";  CeldaBoletin(u"  ") -> " "
//   TextoPromedioBoletin("5.6") -> "5,6";  ConceptoAsignatura(35) -> "I"

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace kalmeo::academic {

// --- Layout choice -----------------------------------------------------------------------------------

inline const QString kCodigoAnual = QStringLiteral("666");

enum class Corrida { Individual, General };

// The layout families of the period and final cards. Only Tol and Qna print yet; the others are the
// workshop, final and trimester cards, entry points that draw nothing until they are built.
enum class FamiliaBoletin {
    Tol,            // QRA001 period card
    Qna,            // QRK001 period card (QRA001 header and footer)
    Taller,         // default period card
    Celdra,         // QRC001 period card, two pages
    Formativa,      // QRC001 formative period card, two pages
    Final,          // final card
    FinalCeldra,    // QRC001 final card, two pages
    FinalPonderado, // QRE001 final card with weighted average
    FinalTrimestre, // QRH001 final card by trimesters (2021)
};

// Period cards print portrait, final cards landscape. A general period run sets it as well: left
// unset it would print landscape after an annual run.
enum class OrientacionBoletin { Vertical, Horizontal };

struct CasoBoletin {
    Corrida corrida = Corrida::Individual;
    bool anual = false;
    QString campus;       // ColegioActual
    QString codEnsenanza; // CodEnsenanza
    QString grado;        // the grade as text
    int anno = 0;         // the year chosen
};

struct FormatoBoletin {
    int fila = 0;  // the row of the layout table that chose it, from 1
    FamiliaBoletin familia = FamiliaBoletin::Taller;
    OrientacionBoletin orientacion = OrientacionBoletin::Vertical;
};

// The first row of the layout table that matches.
FormatoBoletin EligeFormatoBoletin(const CasoBoletin& caso);
bool DosPaginas(FamiliaBoletin familia);
bool FamiliaImprime(FamiliaBoletin familia);  // false: the family's cards are not built yet

// --- Texts the cards print -------------------------------------------------------------------------

// The leading number of a text: blanks skipped, the point the only decimal separator, reading stops
// at the first other character; no digits give 0.
double ValorNumero(QStringView texto);
// A slot of a stored grade string as a card prints it: blanks give one blank, the pending mark
// (" P", " p") itself, anything else its two digits as tenths ("6,5", "07" gives "0,7").
QString CeldaBoletin(QStringView ranura);
// Whether the cell holds a grade below 4,0 (blank cells and marks never do).
bool CeldaReprobada(const QString& celda);
// The slots of a grade string two characters at a time, of its first characters (0: all of it).
QStringList RanurasBoletin(const QString& nota, int caracteres = 24);
// Whether a grade string reads as a number other than 0 (a string of blanks or one that starts with
// the pending mark reads 0).
bool NotaConValor(const QString& nota);

// A stored average (`promedios` p1/p2, as the server writes a DECIMAL(3,1)) as the card prints it:
// its first character, a comma and its third character ("5.6" -> "5,6", "6" -> "6,0").
QString TextoPromedioBoletin(const QString& guardado);
// The tenths an average text of the card stands for ("5,6" -> 56; "" -> 0).
int DecimasDeTexto(const QString& texto);

// The concept scales (tenths); nullopt above 7,0 or below 0, where the card keeps the previous one.
std::optional<QString> ConceptoAsignatura(int decimas);
std::optional<QString> ConceptoTaller(int decimas);

// --- One course's cards ----------------------------------------------------------------------------

struct CursoBoletin {
    QString codEnsenanza;
    QString grado;          // num_gra as text
    QString letra;
    QString nombreEnsenanza;  // printed on the course line
    int anno = 0;             // the year chosen
    QString annoActual;       // the working year: the subject list reads it
    QString codPeriodo;       // num_per as text, never "666" here
};

// Which students count in a subject's course average.
enum class PromedioCurso { SoloActivos /* QRA001 */, Todos /* QRK001 */ };

struct AsignaturaBoletin {
    QString codSec;
    int codAsi = 0;
    QString nombre;
    std::optional<QString> nota;      // the grade string of the period
    std::optional<QString> promedio;  // the student's average as stored ("5.6")
    QString promedioCurso;            // "5,6", or empty when no row counts
};

struct TallerBoletin {
    int tipo = 1;
    int codigo = 0;
    QString nombre;
    std::optional<QString> nota;
    std::optional<int> promedioDecimas;  // promedios_talleres of the period, whole tenths
};

struct AlumnoBoletin {
    QString rut;        // the RUT asked for
    QString rutFicha;   // ci_alu of postulantes: empty without a row
    QString nombres, apellidoPaterno, apellidoMaterno;
    QString rutApoderado;
    QString apoderado;  // given names and surnames joined by blanks
    bool eximidoReligion = false;
    std::vector<AsignaturaBoletin> asignaturas;
    std::vector<TallerBoletin> talleresCurriculares;
    std::vector<TallerBoletin> talleresLibres;
};

struct PieBoletin {
    QString profesorJefe;   // given names and surnames joined by blanks (two blanks when none)
    QString coordinadora;   // `principal`.`nombre`, empty when none
};

struct CursoLeido {
    std::vector<AlumnoBoletin> alumnos;  // in the order asked
    PieBoletin pie;
    int sentencias = 0;  // statements run
};

// The cards of the students (RUTs) of one course, in statements that do not depend on the number of
// students.
CursoLeido LeeBoletinesCurso(const CursoBoletin& curso, const QStringList& ruts, PromedioCurso promedioCurso,
                             platform::Connection& cn);

// The students a general run prints, in the order the database returns them: the course's active
// ones; with conFicha, only those who have a `postulantes` row.
QStringList AlumnosDelCurso(const CursoBoletin& curso, bool conFicha, platform::Connection& cn);
// Subjects assigned to the course in the year that appear on report cards (the individual check).
int AsignaturasAsignadas(const CursoBoletin& curso, platform::Connection& cn);
// Subjects of the grade that appear on report cards (the course check of a general run).
int AsignaturasDelGrado(const CursoBoletin& curso, platform::Connection& cn);

// The establishment block of the header.
struct EstablecimientoBoletin {
    QString nombre, direccion, localidad;
};
EstablecimientoBoletin LeeEstablecimiento(platform::Connection& cn);

}  // namespace kalmeo::academic
