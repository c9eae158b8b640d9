// "Resumenes" of the payments-by-course frame: "Generar Resumen" runs the summary of the checked
// option over the frame's pickers. The frame stays enabled while it runs; the report goes where the
// report control's destination stands (the last "Pantalla"/"Impresora" click, or the screen after a
// payments-by-course report).

#include "finance/cashdesk/ui/form_informesfnza.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/ledger/pagos_por_curso.h"
#include "finance/ledger/resumenes_pagos_curso.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace kalmeo::finance {

namespace {

// What the frame shows: the checked option, the teaching type, the selected courses' keys from
// ArrCursos (never the list's text) and the year.
SeleccionResumen resumenesSeleccion(const Form_InformesFnza& v)
{
    SeleccionResumen s;
    for (int i = 0; i < static_cast<int>(v.Option2.size()); ++i)
        if (v.Option2[static_cast<size_t>(i)]->isChecked())
            s.opcion = i;
    s.modalidad = v.cmb_modalidad->currentText();
    for (int k = 0; k < v.lst_cursos->count() && k < static_cast<int>(v.ArrCursos.size()); ++k)
        if (v.lst_cursos->item(k)->isSelected())
            s.cursos.push_back(v.ArrCursos[static_cast<size_t>(k)]);
    s.agno = v.Combo1->currentText().trimmed().toInt();
    return s;
}

}  // namespace

void Form_InformesFnza::Command1_Click()
{
    const SeleccionResumen s = resumenesSeleccion(*this);
    const std::optional<ResumenPagos> resumen = EligeResumen(s);
    if (!resumen) {
        Label2->clear();
        return;
    }
    const auto paso = [this](const QString& texto) {
        Label2->setText(texto);
        Label2->repaint();
    };
    try {
        const InformeResumen informe = PreparaResumen(*resumen, s, *common::ConexionBD, paso);
        auto& cr = common::CrystalReport();
        // The next report starts clean whether this one ran or failed.
        const common::LimpiaAlTerminar limpia(cr, 30);
        cr.setWindowTitle(informe.titulo);
        cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + informe.plantilla +
                             QStringLiteral(".rpt"));
        cr.setSelectionFormula(QString());
        for (const platform::report::SelectionFilter& f : informe.filtros)
            cr.addSelectionFilter(f);
        cr.setAction(1);
    } catch (const platform::DbError& e) {
        Label2->clear();
        common::AvisaErrorBD(e, QStringLiteral("Generar Resumen"));
        return;
    } catch (const std::exception& e) {
        Label2->clear();
        common::AvisaExcepcion(e, QStringLiteral("Generar Resumen"));
        return;
    }
    Label2->clear();
}

}  // namespace kalmeo::finance
