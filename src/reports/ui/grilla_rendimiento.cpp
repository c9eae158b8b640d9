/*
 * Gives the performance windows their common steps: locking a window during a run, drawing a
 * computed table, reading a grid back as text and running a report. The two launchers work on one
 * shared report control, so each empties the formula slots before setting its own values and
 * cleans up again on leaving. One launcher narrows its template by a selection formula, the other
 * points it at a data file that it can delete afterwards.
 */
#include "reports/ui/grilla_rendimiento.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/ui/informes.h"
#include "platform/scratch_db.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QTime>
#include <QWidget>

namespace kalmeo::reports {

// The flag is held by reference and the window by pointer, so both must outlive the guard. The
// destructor releases them on an early return or an exception as well.
GuardaCorridaRend::GuardaCorridaRend(bool& bandera, QWidget* w) : enCurso(bandera), ventana(w)
{
    enCurso = true;
    ventana->setEnabled(false);
}

GuardaCorridaRend::~GuardaCorridaRend()
{
    enCurso = false;
    ventana->setEnabled(true);
}

platform::Connection& ConexionRend()
{
    return *common::ConexionBD;
}

// The anchor row may lie below the other end of the selection: row 7 with rowSel 3 gives {3, 7}.
std::pair<int, int> FilasSeleccionRend(const platform::FlexGrid& g)
{
    return {std::min(g.row(), g.rowSel()), std::max(g.row(), g.rowSel())};
}

void DibujaTablaRend(platform::FlexGrid& g, const TablaRendimiento& t)
{
    g.setRedraw(false);
    g.clear();
    // At least one row and one column beyond the fixed ones are kept, even for an empty table:
    // with one fixed row and no data the grid gets 2 rows.
    g.setRows(std::max(t.filas(), g.fixedRows() + 1));
    g.setCols(std::max(t.columnas(), g.fixedCols() + 1));
    const QColor boton = QApplication::palette().color(QPalette::Button);
    for (int r = 0; r < t.filas(); ++r)
        for (int c = 0; c < t.columnas(); ++c) {
            const CeldaRendimiento& celda = t.en(r, c);
            g.setTextMatrix(r, c, celda.texto);
            if (celda.tinta != Tinta::Ninguna)
                g.setCellForeColor(r, c, celda.tinta == Tinta::Roja ? QColor(255, 0, 0) : QColor(0, 0, 255));
            if (celda.fondoBoton)
                g.setCellBackColor(r, c, boton);
        }
    g.setRedraw(true);
}

std::vector<QStringList> TextosGrillaRend(const platform::FlexGrid& g)
{
    std::vector<QStringList> filas;
    for (int r = 0; r < g.rows(); ++r) {
        QStringList f;
        for (int c = 0; c < g.cols(); ++c)
            f << g.textMatrix(r, c);
        filas.push_back(f);
    }
    return filas;
}

QString HoraInformeRend()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

void LanzaInformeCampusRend(const QString& titulo, const QString& plantilla, const QString& seleccion)
{
    auto& cr = common::CrystalReport();
    const common::LimpiaAlTerminar limpia(cr, 30);
    common::LimpiaFormulas(cr, 30);
    cr.setWindowTitle(titulo);
    cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + plantilla);
    cr.setDataFile(0, QString());
    cr.setSelectionFormula(seleccion);
    cr.setWindowState(2);
    cr.setAction(1);
}

void LanzaInformeRend(const QString& titulo, const QStringList& formulas, const QString& plantilla, const QString& datos,
                      bool borrar)
{
    auto& cr = common::CrystalReport();
    struct Limpia {
        platform::report::ReportControl& cr;
        ~Limpia()
        {
            cr.setSelectionFormula(QString());
            common::LimpiaFormulas(cr, 30);
        }
    } limpia{cr};
    common::LimpiaFormulas(cr, 30);
    cr.setWindowTitle(titulo);
    // A formula's place in the list is its slot, so the third one goes to slot 2 and callers must
    // keep the order their template expects.
    for (int i = 0; i < formulas.size(); ++i)
        cr.setFormula(i, formulas[i]);
    cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + plantilla);
    cr.setDataFile(0, datos);
    cr.setWindowState(2);
    cr.setSelectionFormula(QString());
    // The scratch file can be deleted only after this call, because the report reads it while
    // running. If the call throws, the deletion is not reached and the file stays.
    cr.setAction(1);
    // The report has read its rows by now, preview or not.
    if (borrar)
        QFile::remove(platform::resolveLocalPath(datos));
}

}  // namespace kalmeo::reports
