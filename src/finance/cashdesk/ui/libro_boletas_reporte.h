#pragma once
// The receipt book's frame work for Form_InformesFnza: the fill of its pickers IC1 (years), IC2
// (months) and IC3 (campuses), and the launch that builds the month's book and shows its annex
// (refunds, credit notes and voids) and the book itself.
//
//   Load_Combos_Libro_boletas(*IC1, *IC2, *IC3, *common::ConexionBD);     // at the window's load
//   try {
//       Libro_boletas_reporte(IC2->currentIndex() + 1, IC1->currentText().toInt(),
//                             IC3->currentData().toString(), *common::ConexionBD,
//                             common::CrystalReport(), destino);
//   } catch (const ErrorFinanzas& e) {
//       platform::dialogs().message(AnomaliaLibroBoletas(e));
//   }

#include "finance/shared/error_finanzas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

class QComboBox;

namespace kalmeo::platform::report {
class ReportControl;
}

namespace kalmeo::finance {

// Opt_Destino_LibroBol's options.
enum class DestinoLibroBoletas { Pantalla = 0, Impresora = 1 };

// Fills IC1, IC2 and IC3 (entries' keys in their data), selecting this year, this month and the
// first campus. A refusal shows its box through the dialogs seam and is raised again (ErrorFinanzas
// 1000 or 1001, source "Load_Combos_Libro_boletas"); the window's load ends there. With no campus
// IC1 and IC2 stay filled.
void Load_Combos_Libro_boletas(QComboBox& IC1, QComboBox& IC2, QComboBox& IC3, platform::Connection& cn);

// Builds the book of the month on `cn` and launches the annex and the book on `control` (which
// must read on `cn`: the work table is that connection's own), to the screen or the printer;
// "Impresion OK" after both when printed. True when launched. Any failure is raised as
// ErrorFinanzas with "\r\nLibro_boletas_reporte" added to its source (database and report errors
// take their number and text into it).
bool Libro_boletas_reporte(int mes, int agno, const QString& colegio, platform::Connection& cn,
                           platform::report::ReportControl& control, DestinoLibroBoletas destino);

// The "ANOMALIA" box of an error that came back from the launch: its description, its source and
// its number on three lines, exclamation icon.
platform::MessageRequest AnomaliaLibroBoletas(const ErrorFinanzas& e);

}  // namespace kalmeo::finance
