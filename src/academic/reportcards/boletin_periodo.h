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

#include <array>
#include <map>
#include <set>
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
    int annoTrimestral = 2021;  // QRH001's trimester year (cfg BoletinAnnoTrimestral)
};

struct FormatoBoletin {
    int fila = 0;  // the row of the layout table that chose it, from 1
    FamiliaBoletin familia = FamiliaBoletin::Taller;
    OrientacionBoletin orientacion = OrientacionBoletin::Vertical;
};

// The first row of the layout table that matches.
FormatoBoletin EligeFormatoBoletin(const CasoBoletin& caso);
bool DosPaginas(FamiliaBoletin familia);
bool FamiliaFinal(FamiliaBoletin familia);  // the annual cards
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

// --- The workshop-family cards (default, QRC001, formative) -----------------------------------------

// What a campus changes on these cards and on the annual card's footer, in one table looked up by
// the campus code.
struct ReglasCampusBoletin {
    bool insignia = false;           // the network's badge beside the default card's title (QRG001)
    bool sumaCincoCentesimas = false;  // the period final average lifted by 0,05 (QRG001, QRH001)
    bool soloConteo = false;         // that average takes no combined mean (QRG001)
    bool tituloTrimestre = false;    // the trimester title of its trimester year (QRH001)
    bool combinadaSegundo = false;   // secondary grade 2 has the combined subject too
    // The annual card's footer.
    bool pieSinAsistencia = false;   // no attendance line (QRC001)
    bool pieSinSegundaBanda = false; // the cells end at the first band: no final situation band (QRE001)
};
ReglasCampusBoletin ReglasCampus(const QString& campus);

// The title of the default card: "INFORME DE NOTAS", the period and the year; QRH001 writes its
// trimesters ("PRIMER TRIMESTRE") in its trimester year and semesters in any other.
QString TituloBoletinTaller(const QString& campus, const QString& periodo, const QString& anno, int annoTrimestral);

// A cell of these cards: blanks give one blank, the pending mark itself where the row admits it,
// digits their tenths ("65" -> "6,5", " 7" -> "0,7"); anything else is not a grade and prints
// nothing (nullopt).
std::optional<QString> CeldaTaller(QStringView ranura, bool admiteMarca);

// The combined subject (sector 11, subject 6) pools its components' grades: secondary grade 1, and
// grade 2 where the campus says so.
bool ConCombinada(const QString& codEnsenanza, const QString& grado, const ReglasCampusBoletin& reglas);
// A component row (indented, pooled): subject 7, 8, or 3 of sector 11.
bool EsComponente(const QString& codSec, int codAsi);
// A component by the average test: subject 3, 7 or 8 of any sector.
bool ComponentePorPromedio(int codAsi);

// The combined mean of the pooled grades (tenths): the mean plus 0,04, cut to the tenth.
// 170 over 3 (6,0 5,0 6,0) -> 57. Nothing when nothing was pooled.
std::optional<int> MediaCombinada(int sumaDecimas, int cuenta);

// The period final average (tenths) of the counted subject averages, with the combined mean as one
// more subject where it applies, the campus's 0,05 added and then cut to the tenth. Nothing when
// the count or the sum is 0 (the card prints nothing).
std::optional<int> PromedioFinalPeriodo(int sumaDecimas, int cuenta, std::optional<int> combinada, bool conCombinada,
                                        const ReglasCampusBoletin& reglas);

// The average column of `promedios` a period code reads: 0 p1, 1 p2, any other p3 (the QRC001
// cards know two periods: p2 for any other code).
QString ColumnaPromedio(const QString& codPeriodo, bool tresPeriodos);

// The exam columns of the QRC001 card: the weighted value in hundredths with two decimals.
// (60, 20) -> "1,20"; (55, 80) -> "4,40".
QString TextoPonderado(int decimas, int porciento);

// The attendance band's text from the summed days attended and recorded (nothing: no rows).
struct SumaAsistencia {
    qint64 registrados = 0;  // asi_r
    qint64 asistidos = 0;    // asi_t
};
QString TextoAsistencia(const std::optional<SumaAsistencia>& suma);

// --- One course's cards ----------------------------------------------------------------------------

struct CursoBoletin {
    QString codEnsenanza;
    QString grado;          // num_gra as text
    QString letra;
    QString nombreEnsenanza;  // printed on the course line
    int anno = 0;             // the year chosen
    QString annoActual;       // the working year: the subject list reads it
    QString codPeriodo;       // num_per as text, never "666" here
    // Which family's cards are read: the subject list, the average column, the workshops and the
    // evaluation types depend on it.
    FamiliaBoletin familia = FamiliaBoletin::Tol;
    // What the workshop-family pages print besides the course.
    QString campus;           // cfg CODVQ
    QString periodo;          // the text of the chosen period entry
    bool informeFinal = true; // "Informe Final de notas" (false: "Informe Parcial de notas")
    int annoTrimestral = 2021;
    QString logo;             // the crest's file: empty or unreadable, the card prints without it
    bool sinLineasVerticales = false;  // "No dibujar líneas verticales para acelerar impresión"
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
    // The two-page cards: grades and average of each evaluation type (0 summative, 1 formative).
    std::array<std::optional<QString>, 2> notaEva;
    std::array<std::optional<QString>, 2> promedioEva;
};

struct TallerBoletin {
    int tipo = 1;
    int codigo = 0;
    QString nombre;
    std::optional<QString> nota;
    std::optional<int> promedioDecimas;  // promedios_talleres of the period, whole tenths
};

// A grade row of the final cards, in the grid's order (subject order, subject, evaluation, period).
struct FilaNotaFinal {
    int codAsi = 0;
    QString codSec;
    std::optional<QString> nombre;       // nom_asi
    int numPer = 0;
    std::optional<QString> evaluacion;   // des_eva
    std::optional<int> porcentaje;       // porcentaje_eva
    QString nota;
    std::optional<QString> promedio;     // p1 of period 0, p2 otherwise, as stored ("5.6")
    std::optional<QString> promedioFinal;  // nf
    int pn = 0;                          // the subject's eleventh-slot flag
    int tipoEva = 0;
};

// A workshop period record of the final cards, ordered by type, workshop and period.
struct FilaTallerFinal {
    int tipo = 1;
    std::optional<QString> nombre;  // nom_tall
    QString nota;
    std::optional<int> promedio;       // the period's average, whole tenths
    std::optional<int> promedioFinal;  // the mean of both periods, whole tenths
};

struct AlumnoBoletin {
    QString rut;        // the RUT asked for
    QString rutFicha;   // ci_alu of postulantes: empty without a row
    QString nombres, apellidoPaterno, apellidoMaterno;
    QString rutApoderado;
    QString apoderado;  // given names and surnames joined by blanks
    bool eximidoReligion = false;
    std::set<int> eximidas;  // subjects of `acta_alumexi` in the year
    std::optional<SumaAsistencia> asistencia;  // the workshop-family cards: none without rows
    std::vector<AsignaturaBoletin> asignaturas;
    std::vector<TallerBoletin> talleresCurriculares;
    std::vector<TallerBoletin> talleresLibres;
    // The final cards.
    QString cursoAlumno;  // teaching type and grade of the student's placement ("3101")
    std::vector<FilaNotaFinal> notasFinal;
    std::vector<FilaTallerFinal> talleresFinal;
    QString situacion;    // cod_sit of the year's enrolment
};

struct PieBoletin {
    QString profesorJefe;   // given names and surnames joined by blanks (two blanks when none)
    QString coordinadora;   // `principal`.`nombre`, empty when none
    QString director;       // the workshop-family cards: the director, or the sub-director where the
                            // school's RDB is the setting's
    QString directorTitular;  // the trimester card: always the director
};

struct CursoLeido {
    std::vector<AlumnoBoletin> alumnos;  // in the order asked
    PieBoletin pie;
    int sentencias = 0;  // statements run
};

// The cards of the students (RUTs) of one course, in statements that do not depend on the number of
// students. With `previos` (LeeAlumnosBoletin's reading, holding each of them) what does not depend
// on the course is taken from it instead of read again.
CursoLeido LeeBoletinesCurso(const CursoBoletin& curso, const QStringList& ruts, PromedioCurso promedioCurso,
                             platform::Connection& cn, const std::map<QString, AlumnoBoletin>* previos = nullptr);
// What the cards of the course's layout read of each student whatever the course (names, guardian,
// exemptions; the final cards' rows, the workshop-family cards' attendance), a statement a table for
// any number of students: a general run reads it once for the students of all its courses of one
// layout.
std::map<QString, AlumnoBoletin> LeeAlumnosBoletin(const CursoBoletin& curso, const QStringList& ruts,
                                                   platform::Connection& cn);
// A run's readings of its students, by layout.
using AlumnosDeCorrida = std::map<FamiliaBoletin, std::map<QString, AlumnoBoletin>>;
// The run's reading of the course's layout when it holds every one of `ruts`, for LeeBoletinesCurso;
// none otherwise.
const std::map<QString, AlumnoBoletin>* LecturaDeCorrida(const AlumnosDeCorrida& corrida, const CursoBoletin& curso,
                                                         const QStringList& ruts);

// The students a general run prints, in the order the database returns them: the course's active
// ones; with conFicha, only those who have a `postulantes` row.
QStringList AlumnosDelCurso(const CursoBoletin& curso, bool conFicha, platform::Connection& cn);
// Subjects assigned to the course in the year that appear on report cards (the individual check).
int AsignaturasAsignadas(const CursoBoletin& curso, platform::Connection& cn);
// A general run's course check of branch C in one statement: the course's active students (all of
// them, as AlumnosDelCurso without conFicha) and the grade's subjects that appear on report cards
// (0 as well when the course has no student, where the count is not asked).
struct AlumnosYAsignaturas {
    QStringList ruts;
    int asignaturas = 0;
};
AlumnosYAsignaturas AlumnosYAsignaturasDelCurso(const CursoBoletin& curso, platform::Connection& cn);
// The same of several courses of one year in one statement, one entry a course in their order.
std::vector<AlumnosYAsignaturas> AlumnosYAsignaturasDeCursos(const std::vector<CursoBoletin>& cursos,
                                                             platform::Connection& cn);

// Refreshes the crest `aguilita.gif` in `carpeta` (the system folder: an installed program's own is
// not writable) from the logo share, through the checked writer. A share that is not set or cannot
// be read, or a failed write, keeps the old copy. Returns the local copy's path, empty when there
// is none.
QString CopiaLogoLocal(const QString& recurso, const QString& carpeta);

// The establishment block of the header.
struct EstablecimientoBoletin {
    QString nombre, direccion, localidad;
};
EstablecimientoBoletin LeeEstablecimiento(platform::Connection& cn);

}  // namespace kalmeo::academic
