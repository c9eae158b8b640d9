// The payments-by-course frame of Form_InformesFnza: its course list, "Todos los cursos" and
// "Generar Reporte", which builds the connection's informe_pagos_x_curso and shows its reports.

#include "catalogs/estructura.h"
#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/cashdesk/ui/form_informesfnza.h"
#include "finance/ledger/pagos_por_curso.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace kalmeo::finance {

namespace {

const char* const kOrigenPagosCurso = "Form_InformesFnza.GeneraPagosPorCurso";

// True when the teaching type is blank or no course is selected. The button answers it with a box,
// while GeneraPagosPorCurso tests it again and leaves silently.
bool pagosCursoFaltanOpciones(const QComboBox* modalidad, const QListWidget* cursos)
{
    return modalidad->currentText().isEmpty() || cursos->selectedItems().isEmpty();
}

}  // namespace

// Refills ArrCursos and lst_cursos together, so that row k of the list is ArrCursos[k]. The report
// and the summaries turn selected rows into course keys by that index, so neither may be reordered
// or refilled alone.
void Form_InformesFnza::cmb_modalidad_Click()
{
    // The query fills a local vector first, so a database error leaves the old list and its array
    // still matching.
    std::vector<CursoPagos> cursos;
    try {
        platform::Connection& cn = *common::ConexionBD;
        cursos = CursosModalidad(catalogs::CodigoEnsenanza(cmb_modalidad->currentText(), cn), Combo1->currentText().trimmed().toInt(),
                                 cn);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Form_InformesFnza.cmb_modalidad_Click"));
        return;
    }
    // A teaching type without courses that year leaves the list as it was.
    if (cursos.empty())
        return;
    ArrCursos = std::move(cursos);
    lst_cursos->clear();
    // The new rows start unselected, so a tick kept from the previous list would no longer be
    // true.
    chk_todos_cursos->setChecked(false);
    for (const CursoPagos& c : ArrCursos)
        lst_cursos->addItem(c.texto());
}

void Form_InformesFnza::chk_todos_cursos_Click()
{
    if (chk_todos_cursos->isChecked()) {
        lst_cursos->selectAll();
        return;
    }
    lst_cursos->clearSelection();
    // NoUpdate moves the current row to the top without selecting it, so the list still ends with
    // no selection.
    if (lst_cursos->count() > 0)
        lst_cursos->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void Form_InformesFnza::btn_rep_cursos_Click()
{
    if (pagosCursoFaltanOpciones(cmb_modalidad, lst_cursos)) {
        platform::msgBox(QStringLiteral("Faltan opciones por seleccionar"));
        return;
    }
    GeneraPagosPorCurso();
}

void Form_InformesFnza::GeneraPagosPorCurso()
{
    // Each way out of the method runs this, or the frame would stay disabled after a failure.
    const auto termina = [this] {
        Frame_PCursos_Anual->setEnabled(true);
        Label2->clear();
    };
    if (pagosCursoFaltanOpciones(cmb_modalidad, lst_cursos)) {
        termina();
        return;
    }
    // The work runs inside this click, so without repaint the label would not show a step until
    // the method returned.
    const auto leyenda = [this](const QString& paso) {
        Label2->setText(paso);
        Label2->repaint();
    };
    OpcionesPagosCurso o;
    const QString agnoTexto = Combo1->currentText().trimmed();
    o.agno = agnoTexto.toInt();
    // The position of the checked option is the enum value, so Option1 has to keep the order of
    // TipoPagosCurso: option 2 checked gives the enumerator with value 2. With none checked, tipo
    // keeps its initial value.
    for (int i = 0; i < 4; ++i)
        if (Option1[static_cast<size_t>(i)]->isChecked())
            o.tipo = static_cast<TipoPagosCurso>(i);
    o.anexoCuotaInicial = check_incluir_informe_cuota_inicial->isChecked();
    for (int k = 0; k < lst_cursos->count() && k < static_cast<int>(ArrCursos.size()); ++k)
        if (lst_cursos->item(k)->isSelected())
            o.cursos.push_back(ArrCursos[static_cast<size_t>(k)]);

    Frame_PCursos_Anual->setEnabled(false);
    auto& cr = common::CrystalReport();
    try {
        platform::Connection& cn = *common::ConexionBD;
        o.codEns = catalogs::CodigoEnsenanza(cmb_modalidad->currentText(), cn);
        // The rows must be built before the loop, as the reports filter on informe_pagos_x_curso.
        // The label callback goes along to show progress.
        CreaInformePagosXCurso(o, cn, leyenda);
        leyenda(QStringLiteral("Imprimiendo Reporte."));
        const common::LimpiaAlTerminar limpia(cr, 30);
        common::LimpiaFormulas(cr, 30);
        bool primero = true;
        // Always on screen; the destination options govern the summaries.
        for (const ReportePagosCurso& r : ReportesPagosCurso(o, agnoTexto)) {
            cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + r.plantilla);
            cr.setWindowTitle(r.titulo);
            cr.setFormula(1, r.formula1);
            if (primero)
                cr.setWindowState(platform::report::ReportControl::Maximized);
            primero = false;
            // Filters are added to the selection already there, so it is emptied first. Otherwise
            // the second report would also carry the cod_ens and tercio of the first.
            cr.setSelectionFormula(QString());
            cr.addSelectionFilter(QStringLiteral("{informe_pagos_x_curso.cod_ens}"), r.codEns);
            // A report without a tercio takes in the rows of the teaching type whatever their
            // tercio.
            if (r.tercio)
                cr.addSelectionFilter(QStringLiteral("{informe_pagos_x_curso.tercio}"), *r.tercio);
            cr.setDestination(platform::report::ReportControl::ToWindow);
            cr.setAction(1);
            cr.setSelectionFormula(QString());
            common::LimpiaFormulas(cr, 30);
        }
    } catch (const std::exception& e) {
        // The frame is enabled again before the error box opens.
        termina();
        common::AvisaExcepcion(e, QString::fromLatin1(kOrigenPagosCurso));
        return;
    }
    termina();
}

}  // namespace kalmeo::finance
