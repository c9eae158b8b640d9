#pragma once
// Report launching for every window: the main window's report control `CrystalReport`, the
// connection its templates read the campus database through, and `LimpiaFormulas`.
//
// The sequence each window follows (the at-risk report is the model):
//   LlenaInformeRepro(year, *ConexionBD);                 // or stage a scratch file
//   auto& cr = CrystalReport();
//   LimpiaFormulas(cr, 30);
//   cr.setWindowTitle("Informe de Alumnos en Limites de Reprobación");
//   cr.setFormula(0, "nomcol = '" + nombre + "'");
//   cr.setReportFileName(RutaApp + "\\rpt\\informe_reprobacion.rpt");
//   cr.setSelectionFormula("{informe_repro.rojos} <> 0 OR ...");
//   cr.setWindowState(2); cr.setDestination(0); cr.setAction(1);
//   cr.setSelectionFormula(""); LimpiaFormulas(cr, 30);

#include "common/conexion.h"
#include "platform/ui/report/report_control.h"

namespace kalmeo::common {

// The one report control of the program; it lives until the program ends and reads the campus
// database through conexionInformes().
platform::report::ReportControl& CrystalReport();

// The printer a control's printed report goes to, as a word after printing names it: «its name»,
// the one the control was given or else the workstation's default; "predeterminada del equipo"
// when the system names none. "Se enviaron 3 cartas a la impresora " + ImpresoraDeInforme(cr).
QString ImpresoraDeInforme(const platform::report::ReportControl& control);

// The word after something sent to the printer: `enviado` ("La cartola se envió", "Se enviaron 3
// cartas"), then " a la impresora " and ImpresoraDeInforme, under the caption `titulo`.
void AvisaEnviadoAImpresora(const platform::report::ReportControl& control, const QString& enviado,
                            const QString& titulo = {});

// Empties formula slots 0 to n.
void LimpiaFormulas(platform::report::ReportControl& control, int n);

// The word after a report sent to the printer, for the user: the report's title, where it went
// (ImpresoraDeInforme) and, when `cuantos` is not empty, what it holds ("1 becado"). Without it
// the printed report seemed not to have happened.
void AvisaInformeImpreso(const platform::report::ReportControl& control, const QString& cuantos = {});

// Empties the record-selection formula and formula slots 0 to n as it goes out of scope, so the
// next report starts clean whether this one ran or failed.
class LimpiaAlTerminar {
public:
    LimpiaAlTerminar(platform::report::ReportControl& control, int n) : control_(control), n_(n) {}
    ~LimpiaAlTerminar()
    {
        control_.setSelectionFormula(QString());
        LimpiaFormulas(control_, n_);
    }
    LimpiaAlTerminar(const LimpiaAlTerminar&) = delete;
    LimpiaAlTerminar& operator=(const LimpiaAlTerminar&) = delete;

private:
    platform::report::ReportControl& control_;
    int n_;
};

}  // namespace kalmeo::common
