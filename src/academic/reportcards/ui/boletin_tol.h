#pragma once
// The period report cards of the QRA001 layout (header, body, footer) and the QRK001 body between
// the same header and footer, drawn on the program's printer (platform::printer()) in twips.
// They set only the font size and bold; the run owns pages, jobs, paper and orientation.

#include "academic/reportcards/boletin_periodo.h"
#include "common/establecimientos.h"

#include <QString>

#include <optional>

namespace kalmeo::academic {

struct EncabezadoBoletin {
    QString periodo;  // the text of the chosen period entry
    QString anno;     // the text of the year box
    QString logo;     // path of aguilita.gif; a card prints without it when it cannot be read
    // The school block, read once for a run's cards; none: each card reads it for itself.
    std::optional<common::DatosEstablecimiento> establecimiento;
};

void Imprimeencabezadopant_tol(const EncabezadoBoletin& encabezado);
void imprimepiepant_tol(const PieBoletin& pie);
// Both return 0: the footer draws at fixed heights.
int Imprimenotasalumnopant_tol(const AlumnoBoletin& alumno, const CursoBoletin& curso);
int Imprimenotasalumnopant_qna(const AlumnoBoletin& alumno, const CursoBoletin& curso);

// Where the workshop tables start when a card has no subject table.
inline constexpr double kInicioTalleresSinAsignaturas = 4000;

}  // namespace kalmeo::academic
