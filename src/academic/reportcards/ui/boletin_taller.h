#pragma once
// The period report cards of the workshop families, drawn on the program's printer
// (platform::printer()) in twips: the default card (`_tall`), QRC001's summative-and-formative card
// (`_celdra`) and its formative card of basic grades 1 to 6 (`_tall_formativa`), with their shared
// footer. One page frame, student block, subject row, attendance band and workshop section serve
// the three; what each layout changes is its profile (PerfilBoletinTaller).
//
// They set only the font size and bold; the run owns pages, jobs, paper and orientation.

#include "academic/reportcards/boletin_periodo.h"
#include "common/establecimientos.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <map>

namespace kalmeo::academic {

struct PerfilBoletinTaller {
    FamiliaBoletin familia = FamiliaBoletin::Taller;
    bool columnasExamen = false;      // QRC001: twelve grade columns, then the exam columns
    int columnasNumeradas = 17;
    int caracteresNota = 24;          // characters of a subject's grade string read (0: all of it)
    bool marcaVisible = true;         // the pending mark printed as stored (QRC001: a blank)
    QString eximido;                  // "Ex." or " Ex."
    QString antesDeConcepto;          // blanks before religion's and orientation's letter
    QString antesDePromedioFinal;     // blanks before the period's final average
    bool combinada = false;           // component rows and the combined mean (the default card)
    bool promedioTallerComoValor = false;  // workshop averages as "6,5" rather than a letter
    int lineasTaller = 17;            // numbered column lines of a workshop section
    double lineaFinalTaller = 10600;  // the closing line of a workshop section
    bool lineasCortas = true;         // the two short lines beside the attendance band
};
const PerfilBoletinTaller& PerfilDe(FamiliaBoletin familia);

// What one page needs besides the course: the student's rows, read once per course.
struct PaginaTaller {
    const AlumnoBoletin* alumno = nullptr;
    const CursoBoletin* curso = nullptr;
    int tipoEva = 0;  // the page of the two-page cards: 0 summative, 1 formative
    const common::DatosEstablecimiento* establecimiento = nullptr;
    const QImage* imagen = nullptr;  // the badge or the crest; null or empty: none
};

void Imprimeencabezadopant_tall(const PaginaTaller& pagina);
void Imprimeencabezadopant_celdra(const PaginaTaller& pagina);
void Imprimeencabezadopant_tall_formativa(const PaginaTaller& pagina);
// Each returns the top of the last band it drew.
int Imprimenotasalumnopant_tall(const PaginaTaller& pagina);
int Imprimenotasalumnopant_celdra(const PaginaTaller& pagina);
int Imprimenotasalumnopant_tall_formativa(const PaginaTaller& pagina);
// The workshop sections below the attendance band from R; returns the last row's top.
int ImprimeTalleresPant_tall(const PaginaTaller& pagina, int r);
// Returns whether the footer fits on the printable height.
bool imprimepiepant_tall(int posicion, const PieBoletin& pie);

// The network's badge beside QRG001's default card: objetos/ in the program folder.
QString RutaInsignia();

}  // namespace kalmeo::academic
