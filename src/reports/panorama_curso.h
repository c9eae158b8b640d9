#pragma once
// The course overview ("Panorama Curso"): the matrix of one course's active students by its subjects
// with each student's stored average of one period and the student's average over the subjects,
// the natural-sciences merge of the first two secondary years (CalcPromCiencias), the save of the
// matrix into the scratch tables PAN_CUR1 and PAN_CUR2 that the templates read, and the report's
// formulas and template. No widget: the window shows the matrix it gets.
//
//   MatrizPanorama m = ConstruyeMatriz({2026, "310", 1, "A", "p1", "QRB001"}, cn);
//   GuardaMatriz(m, rutaAplicacion() + "/KalTemp.mdb");

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace kalmeo::reports {

// --- The natural-sciences merge ----------------------------------------------------------------------

enum class VarianteCiencias { Ninguna, PrimerAnno, SegundoAnno };
// Which merge a "CIENCIAS NATURALES" row of teaching type, grade and campus gets.
VarianteCiencias varianteCiencias(const QString& nomAsi, const QString& codEns, int grado, const QString& codigoCampus);
// Whether "BIOLOGIA", "FISICA" or "QUIMICA" is left out of the matrix of this course and campus.
bool saltaCiencia(const QString& nomAsi, const QString& codEns, int grado, const QString& codigoCampus);

// The `nota` strings of a student's science rows (subjects 3, 7, 8 of sector "0011") by period
// index 0, 1, 2.
using NotasCiencias = std::array<QStringList, 3>;
// The merged value in tenths (0: no value) for the period column "p1", "p2", "p3" or "nf".
int CalcPromCiencias(VarianteCiencias variante, bool tresPeriodos, const QString& columna, const NotasCiencias& notas);
// The science rows of the students of a year and grade of "310" (every letter), by student.
std::map<QString, NotasCiencias> LeeNotasCiencias(const QStringList& ruts, int anno, int grado, bool tresPeriodos,
                                                  platform::Connection& cn);

// --- The matrix --------------------------------------------------------------------------------------

struct PeticionMatriz {
    int anno = 0;
    QString codEns;
    int grado = 0;
    QString letra;
    QString columna;        // "p1", "p2", "p3" or "nf"
    QString codigoCampus;   // cfg CODVQ
};

enum class ColorCelda { Ninguno, Rojo, Azul };
struct CeldaMatriz {
    QString texto;
    ColorCelda color = ColorCelda::Ninguno;
};
struct FilaMatriz {
    QString run;
    QString alumno;                    // column 0: the RUN, two blanks, surnames and names
    std::vector<CeldaMatriz> celdas;   // one per subject, then the average
};
struct MatrizPanorama {
    QStringList asignaturas;  // the subject headers; the grid adds "Prom." after them
    std::vector<FilaMatriz> filas;
};

inline constexpr int kMaxAsignaturasPanorama = 43;

// Builds the matrix; `avance` is told (student, students) after each one. DbError on a failed read.
MatrizPanorama ConstruyeMatriz(const PeticionMatriz& peticion, platform::Connection& cn,
                               const std::function<void(int, int)>& avance = {});

// "Guarda Matriz": the scratch file at `ruta` made anew with PAN_CUR1 (a row per student) and PAN_CUR2
// (the headers), in one transaction. A matrix of more than 43 subjects is refused before anything is
// written (std::length_error).
void GuardaMatriz(const MatrizPanorama& matriz, const QString& ruta);
// The rows the save writes, as the tables hold them (C1 to C45 of each).
std::vector<QVariantList> FilasPanCur1(const MatrizPanorama& matriz);
QVariantList FilaPanCur2(const MatrizPanorama& matriz);

// --- The report --------------------------------------------------------------------------------------

// The template file (under rpt/) for the chosen teaching type's description and grade.
QString PlantillaPanorama(const QString& descripcionEnsenanza, int grado);

struct PeticionInforme {
    int anno = 0;
    QString codEns;
    QString descripcionEnsenanza;
    int grado = 0;
    QString letra;
    QString periodo;  // the period list's text
    QString hora;     // the time of day as the workstation writes it
};
// The formula slots in order: NomCol, DirCol, ComunaCol (when the school has a row), Titulo, Curso,
// TipEns, Hora, ProJef (when the course has a head teacher): name and value.
std::vector<std::pair<QString, QString>> FormulasPanorama(const PeticionInforme& p, platform::Connection& cn);

// The courses "Todos" walks: the teaching types at list positions 1 and 2, every grade and letter.
struct CursoPanorama {
    QString descripcion;
    QString codEns;
    int grado = 0;
    QString letra;
};

}  // namespace kalmeo::reports
