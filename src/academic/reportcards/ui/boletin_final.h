#pragma once
// The annual report cards, drawn landscape on the program's printer (platform::printer()) in twips:
// one header family, one body engine and one footer, with a profile per layout holding what the
// layouts change (row height, rules, where weighted values print, the average rule, the combined
// subject). They set only font size and bold; the run owns pages, jobs, paper and orientation.

#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "common/establecimientos.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace kalmeo::academic {

// A period's columns of a row: its average (or mark) and the base of its grade slots.
struct PeriodoFinal {
    double xPromedio = 0;
    double base = 0;
};

struct PerfilBoletinFinal {
    FamiliaBoletin familia = FamiliaBoletin::Final;
    double altoFila = 450;
    std::vector<double> reglas;        // the vertical rules of the title box and of every row
    bool combinada = false;            // secondary grades 1 and 2: subject 6 pooled from 3, 7 and 8
    bool ponderadoCadaLinea = false;   // every line's weighted value of each period (else only the
                                       // second line's second period)
    bool trunca = false;               // the annual average cut where the school's name says so
    double altoTaller = 250;           // a workshop box
    double lineaTaller = 100;          // its first line below the box's top (the second at 330)
    bool situacionEnCuerpo = false;    // the final situation below the annual average
    // Where a workshop's line means print: [type 1, type 2][first line, second line].
    std::array<std::array<bool, 2>, 2> mediasTaller{{{false, true}, {false, false}}};
    bool porTipoEva = false;           // a page per evaluation type, each with its own rows
    std::vector<PeriodoFinal> periodos{{7730, 3110}, {12790, 8170}};
    double xFin = 13950;               // right end of every box
    double xFinal = 13420;             // the final column, filled at a row's second record
    bool conEvaluacion = true;         // evaluation names and weights, and a second line per row
    bool ranura11TrasPrimero = true;   // eleventh slots pooled only once the first period has grades
    bool pnMismoPeriodo = false;       // a flagged eleventh grade pooled again in its own period (else
                                       // in the second)
    bool finalCombinadaAlUltimo = false;  // the combined final after the last period's mean
    // The annual average box.
    double xPromedioAnual = 13420, yPromedioAnual = 150, tamanoPromedio = 8;
    double xEtiquetas = 12200, tamanoEtiquetas = 7, cajaIzquierda = 12060, cajaDivisor = 13320;
    std::vector<double> reglasTaller{3200, 7630, 8260, 12690, 13320};
};
const PerfilBoletinFinal& PerfilFinalDe(FamiliaBoletin familia);

// What one page needs: the student's rows (read once per course) and the run's choices.
struct PaginaFinal {
    const AlumnoBoletin* alumno = nullptr;
    const CursoBoletin* curso = nullptr;
    const PieBoletin* pie = nullptr;
    const common::DatosEstablecimiento* establecimiento = nullptr;
    bool textoEnNombre = false;  // the school's name holds cfg BoletinTextoArdessa
    int tipoEva = 0;             // the two-page card's page: 0 summative, 1 formative
};

void ImprimeDatosEstablecimiento(const common::DatosEstablecimiento& datos, bool negrita);
void ImprimeEncabezadoInformeFinal(const PaginaFinal& pagina);
void ImprimeEncabezadoInformeFinalPonderado(const PaginaFinal& pagina);
void ImprimeEncabezadoInformeFinal_celdra(const PaginaFinal& pagina);
void ImprimeEncabezadoInformeFinal_tri(const PaginaFinal& pagina);
// The bodies; each returns where the footer starts.
int ImprimeNotasInformeFinal(const PaginaFinal& pagina);
int ImprimeNotasInformeFinalPonderado(const PaginaFinal& pagina);
// QRC001's page of the evaluation type pagina.tipoEva.
int ImprimeNotasInformeFinal_celdra(const PaginaFinal& pagina);
int ImprimeNotasInformeFinal_tri(const PaginaFinal& pagina);
// Returns whether the footer fits on the printable height.
bool ImprimePieInformeFinal(const PaginaFinal& pagina, int posicion);
bool ImprimePieInformeFinal_tri(const PaginaFinal& pagina, int posicion);

// Registers the annual cards in the run's drawings.
void RegistraBoletinesFinal(std::map<FamiliaBoletin, DibujoBoletin>& dibujos);

}  // namespace kalmeo::academic
