/*
 * Builds the period window and runs two independent paths from its pair of dates: one queries
 * totals and copies them into the grid, the other prepares the report's data and opens the report
 * in a window. Each path reads the pickers anew at its button's click, so a report may cover
 * another period than the grid still shows. Both use the shared connection, and a standard
 * exception from either ends in a notice with the window still open.
 */
#include "finance/cashdesk/ui/form_ingresos_consulta.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/cashdesk/ingresos_consulta.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::finance {

namespace {

// Names a new control and hands back the same pointer with its own type, so creation, naming and
// assignment fit in one expression.
template <typename W>
W* ingresosControl(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

// Both pickers get the caller's date instead of reading the clock here, so an untouched window
// covers the single day `hoy`.
Form_Ingresos_Consulta::Form_Ingresos_Consulta(const QDate& hoy, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Ingresos_Consulta"));
    setWindowTitle(QStringLiteral("Ingresos"));

    Frame1 = ingresosControl(new QGroupBox(QStringLiteral("Seleción de periodo"), this), "Frame1");
    Label1 = ingresosControl(new QLabel(QStringLiteral("Fecha Inicio"), Frame1), "Label1");
    Label2 = ingresosControl(new QLabel(QStringLiteral("Fecha Termino"), Frame1), "Label2");
    dtp_inicio = ingresosControl(new platform::DateBox(hoy, Frame1), "dtp_inicio");
    dtp_termino = ingresosControl(new platform::DateBox(hoy, Frame1), "dtp_termino");
    for (QDateEdit* d : {dtp_inicio, dtp_termino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    Label1->setBuddy(dtp_inicio);
    Label2->setBuddy(dtp_termino);
    auto* periodo = new QGridLayout(Frame1);
    periodo->addWidget(Label1, 0, 0);
    periodo->addWidget(dtp_inicio, 0, 1);
    periodo->addWidget(Label2, 0, 2);
    periodo->addWidget(dtp_termino, 0, 3);

    Frame2 = ingresosControl(new QGroupBox(this), "Frame2");
    grid = ingresosControl(new platform::FlexGrid(Frame2), "grid");
    grid->setRows(2);
    grid->setCols(2);
    auto* marcoGrilla = new QVBoxLayout(Frame2);
    marcoGrilla->addWidget(grid);

    cmd_consultar = ingresosControl(new QPushButton(QStringLiteral("Consultar"), this), "cmd_consultar");
    cmd_imprimir = ingresosControl(new QPushButton(QStringLiteral("Imprimir"), this), "cmd_imprimir");
    cmd_salir = ingresosControl(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmd_consultar);
    botones->addWidget(cmd_imprimir);
    botones->addWidget(cmd_salir);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(Frame2, 1);
    todo->addLayout(botones);
    resize(QSize(460, 360).expandedTo(sizeHint()));

    // The connection source set below is a lambda, so the connection is looked up when the control
    // asks for it, not fixed while the window is being built.
    cr_ingresos.setWindowTitle(windowTitle());
    // The template reads the work table this window's connection just built.
    cr_ingresos.setConnectionSource([] { return common::ConexionBD; });

    connect(cmd_consultar, &QPushButton::clicked, this, &Form_Ingresos_Consulta::cmd_consultar_Click);
    connect(cmd_imprimir, &QPushButton::clicked, this, &Form_Ingresos_Consulta::cmd_imprimir_Click);
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
}

void Form_Ingresos_Consulta::cmd_consultar_Click()
{
    try {
        const platform::RecordSet totales = ConsultaIngresos(dtp_inicio->date(), dtp_termino->date(), *common::ConexionBD);
        // A period without approved receipts leaves the grid as it was.
        if (totales.recordCount() > 0)
            CargaGrilla(totales, *grid);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_Ingresos_Consulta.cmd_consultar"));
    }
}

void Form_Ingresos_Consulta::cmd_imprimir_Click()
{
    try {
        // Preparation comes first: if it throws, the report control has not been touched and no
        // report opens.
        const common::DatosEstablecimiento est =
            PreparaInformeIngresos(dtp_inicio->date(), dtp_termino->date(), *common::ConexionBD);
        common::LimpiaFormulas(cr_ingresos, 30);
        cr_ingresos.setReportFileName(common::rutaAplicacion() + QString::fromLatin1(kInformeIngresos));
        // The values are data for the engine, never formula text: a quote in a name cannot end it.
        cr_ingresos.setFormula(3, QStringLiteral("col = '") + est.nombre + QLatin1Char('\''));
        cr_ingresos.setFormula(4, QStringLiteral("dir = '") + est.direccion + QLatin1Char('\''));
        cr_ingresos.setDestination(platform::report::ReportControl::ToWindow);
        cr_ingresos.setAction(1);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_Ingresos_Consulta.cmd_imprimir"));
    }
}

void Form_Ingresos_Consulta::CargaGrilla(const platform::RecordSet& rs, platform::FlexGrid& grilla)
{
    grilla.clear();
    // One column more for the row number and one row more for the header: 12 records of 3 columns
    // make 13 rows by 4 columns.
    const int columnas = rs.columnCount() + 1;
    const int filas = static_cast<int>(rs.recordCount()) + 1;
    grilla.setCols(columnas);
    grilla.setRows(filas);
    // At least one record means at least two rows, so a scrolling row is left below the fixed
    // header.
    grilla.setFixedCols(1);
    grilla.setFixedRows(1);
    grilla.setTextMatrix(0, 0, QStringLiteral("Nº"));
    for (int c = 0; c < rs.columnCount(); ++c)
        grilla.setTextMatrix(0, c + 1, rs.columnName(c).toUpper());
    for (int r = 1; r < filas; ++r) {
        grilla.setTextMatrix(r, 0, QString::number(r));
        for (int c = 0; c < rs.columnCount(); ++c) {
            // Grid row r holds record r - 1, because row 0 is the header.
            const platform::Field v = rs.at(r - 1, c);
            grilla.setTextMatrix(r, c + 1, v.isNull() ? QStringLiteral("Null") : v.toString());
        }
    }
    // Each column as wide as its widest text in the window's font, and 100 twips more; never less
    // than what the grid's cells need to draw that text whole.
    const QFontMetrics medida(font());
    const QFontMetrics celda(grilla.font());
    // Qt's item views keep the focus margin plus one pixel free on both sides of a text, and one
    // more pixel is added here. A style margin of 2 gives 2 * 3 + 1 = 7 pixels.
    const int margen = 2 * (grilla.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grilla) + 1) + 1;
    const int dpi = logicalDpiX();
    for (int c = 0; c < columnas; ++c) {
        int ancho = 0, dibujo = 0;
        for (int r = 0; r < filas; ++r) {
            ancho = std::max(ancho, medida.horizontalAdvance(grilla.textMatrix(r, c)));
            dibujo = std::max(dibujo, celda.horizontalAdvance(grilla.textMatrix(r, c)) + margen);
        }
        // A twip is 1/1440 inch, so a pixel is 15 twips at 96 dpi. A text 60 pixels wide in both
        // fonts gives 900 + 100 = 1000 here; with a 7 pixel margin, drawing it takes 67 pixels,
        // 1005 + 15 = 1020, and the column gets 1020.
        const int twips = platform::FlexGrid::pixelsToTwips(ancho, dpi) + 100;
        grilla.setColWidth(c, std::max(twips, platform::FlexGrid::pixelsToTwips(dibujo, dpi) + 15));
    }
}

}  // namespace kalmeo::finance
