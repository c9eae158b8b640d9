#pragma once
// The annual report cards, drawn landscape on the program's printer (platform::printer()) in twips:
// one header family, one body engine and one footer, with a profile per layout holding what the
// layouts change (row height, rules, where weighted values print, the average rule, the combined
// subject). They set only font size and bold; the run owns pages, jobs, paper and orientation.

#include "academic/boletin_periodo.h"
#include "academic/ui/boletines_corrida.h"
#include "common/establecimientos.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace kalmeo::academic {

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
// The bodies; each returns where the footer starts.
int ImprimeNotasInformeFinal(const PaginaFinal& pagina);
int ImprimeNotasInformeFinalPonderado(const PaginaFinal& pagina);
// QRC001's page of the evaluation type pagina.tipoEva.
int ImprimeNotasInformeFinal_celdra(const PaginaFinal& pagina);
// Returns whether the footer fits on the printable height.
bool ImprimePieInformeFinal(const PaginaFinal& pagina, int posicion);

// Registers the annual cards in the run's drawings.
void RegistraBoletinesFinal(std::map<FamiliaBoletin, DibujoBoletin>& dibujos);

}  // namespace kalmeo::academic
