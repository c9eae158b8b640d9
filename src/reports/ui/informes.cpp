/*
 * Prepares the data of two reports and shows each through the shared report control. Both follow
 * the same order: fill or prepare the tables, declare the cleanup guard, empty the formula slots,
 * set the template and run it. The exempt-students report also asks for a year and stops before
 * touching the control if that year is refused.
 */
#include "reports/ui/informes.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"
#include "reports/alumnos_eximidos.h"
#include "reports/informe_repro.h"

namespace kalmeo::reports {

namespace {

// Empties the report settings once the report has run, also when it failed half-way.
struct LimpiaInforme {
    ~LimpiaInforme()
    {
        auto& cr = common::CrystalReport();
        cr.setSelectionFormula(QString());
        common::LimpiaFormulas(cr, 30);
    }
};

QString rutaInforme(const QString& nombre)
{
    return common::loginState().RutaApp + QStringLiteral("\\rpt\\") + nombre;
}

}  // namespace

void informeReprobacion()
{
    // The table is filled before the control is set up, so the report reads rows computed for the
    // current year.
    LlenaInformeRepro(common::loginState().AnnoActual.toInt(), common::mainConnection());
    auto& cr = common::CrystalReport();
    const LimpiaInforme limpia;
    common::LimpiaFormulas(cr, 30);
    cr.setWindowTitle(QStringLiteral("Informe de Alumnos en Limites de Reprobación"));
    cr.setReportFileName(rutaInforme(QStringLiteral("informe_reprobacion.rpt")));
    // One non-zero column is enough to print a row: rojos 0 with repro_asis 1 appears, while a row
    // with four zeros is left out.
    cr.setSelectionFormula(QStringLiteral("{informe_repro.rojos} <> 0 OR {informe_repro.morados} <> 0 OR "
                                          "{informe_repro.repro_asis} <> 0 OR {informe_repro.danger_asis} <> 0"));
    cr.setWindowState(2);
    cr.setDestination(0);
    cr.setAction(1);
}

void informeAlumnosEximidos()
{
    platform::Connection& cn = common::mainConnection();
    const common::DatosEstablecimiento establecimiento = IniciaAlumnosEximidos(cn);

    const QString anno = platform::inputBox(QStringLiteral("Ingrese año para el informe"), QStringLiteral("Año del informe"));
    if (const auto falla = ValidaAnnoEximidos(anno, common::loginState().AnnoActual.toInt())) {
        platform::dialogs().message(*falla);
        return;
    }
    // toInt needs no check here because ValidaAnnoEximidos has already accepted the text.
    PreparaAlumnosEximidos(anno.toInt(), cn);

    auto& cr = common::CrystalReport();
    const LimpiaInforme limpia;
    common::LimpiaFormulas(cr, 30);
    cr.setReportFileName(rutaInforme(QStringLiteral("alumnos_eximidos.rpt")));
    cr.setFormula(3, QStringLiteral("est = '") + establecimiento.nombre + QLatin1Char('\''));
    cr.setFormula(4, QStringLiteral("dir = '") + establecimiento.direccion + QLatin1Char('\''));
    cr.setDestination(0);
    cr.setAction(1);
}

}  // namespace kalmeo::reports
