#include "common/ui/informes.h"

namespace kalmeo::common {

using platform::report::ReportControl;

ReportControl& CrystalReport()
{
    static ReportControl control = [] {
        ReportControl c;
        c.setConnectionSource([] { return conexionInformes(); });
        return c;
    }();
    return control;
}

void LimpiaFormulas(ReportControl& control, int n)
{
    for (int i = 0; i <= n; ++i)
        control.setFormula(i, QString());
}

}  // namespace kalmeo::common
