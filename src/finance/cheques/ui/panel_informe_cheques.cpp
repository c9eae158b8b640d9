/*
 * Creates the controls the two report windows share and then drives them: fills the grid, moves
 * the bar, shows the search note and sends the report. The constructor gives layouts to the list,
 * progress and closing frames only; the report frame gets its own from disponeReporte, and the
 * window still has to place the list frame and the row that pie returns. A selection frame goes
 * through seleccion, disponeSeleccion and lugarSeleccion in that order, after which
 * muestraSeleccion swaps the frames. The later calls share state through the control pointers, so
 * the panel must not be used once the window has destroyed them.
 */
#include "finance/cheques/ui/panel_informe_cheques.h"

#include "common/base_temporal.h"
#include "common/ui/centrado.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "finance/cheques/ui/controles_cheques.h"
#include "platform/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_control.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::finance {

PanelInformeCheques::PanelInformeCheques(QWidget* ventana, const NombresPanelInforme& n) : ventana_(ventana)
{
    listado = ControlCheques<QGroupBox>(ventana, n.listado, n.tituloListado);
    grilla = ControlCheques<platform::FlexGrid>(listado, n.grilla);
    (new QVBoxLayout(listado))->addWidget(grilla);

    reporte = ControlCheques<QGroupBox>(ventana, n.reporte, QStringLiteral("Reporte"));
    pantalla = ControlCheques<QRadioButton>(reporte, "opt_Pantalla", QStringLiteral("Por Pantalla"));
    impresora = ControlCheques<QRadioButton>(reporte, "opt_Impresora", QStringLiteral("Por Impresora"));

    marcoProgreso = ControlCheques<QGroupBox>(ventana, n.marcoProgreso, n.tituloProgreso);
    progreso = ControlCheques<QProgressBar>(marcoProgreso, "progreso");
    progreso->setRange(0, 100);
    (new QVBoxLayout(marcoProgreso))->addWidget(progreso);

    marcoCancelar = ControlCheques<QGroupBox>(ventana, n.marcoCancelar, QStringLiteral("Cancelar"));
    limpiar = ControlCheques<QPushButton>(marcoCancelar, "cmd_limpiar", QStringLiteral("Limpiar"));
    cancelar = ControlCheques<QPushButton>(marcoCancelar, "cmd_Cancelar", QStringLiteral("Cancelar"));
    auto* lc = new QVBoxLayout(marcoCancelar);
    lc->addWidget(limpiar);
    lc->addWidget(cancelar);

    // Laid over the grid while a search runs, in no layout.
    busqueda = ControlCheques<QGroupBox>(ventana, n.busqueda, QString());
    etiquetaBusqueda =
        ControlCheques<QLabel>(busqueda, n.etiquetaBusqueda, QStringLiteral("Realizando proceso de busqueda"));
    (new QHBoxLayout(busqueda))->addWidget(etiquetaBusqueda);
    // Hidden explicitly, because a child created before its window is shown would otherwise appear
    // along with it.
    busqueda->hide();
}

QGroupBox* PanelInformeCheques::opciones(QWidget* ventana, const char* nombre, const QString& titulo,
                                         std::initializer_list<OpcionMarco> opciones)
{
    auto* marco = ControlCheques<QGroupBox>(ventana, nombre, titulo);
    auto* l = new QVBoxLayout(marco);
    for (const OpcionMarco& o : opciones) {
        // boton is a reference to the window's own pointer, so this assignment fills the window's
        // member even though the option itself is const.
        o.boton = ControlCheques<QRadioButton>(marco, o.nombre, o.texto);
        l->addWidget(o.boton);
    }
    l->addStretch(1);
    return marco;
}

MarcoSeleccion PanelInformeCheques::seleccion(QWidget* ventana, const NombresSeleccion& n)
{
    auto* marco = ControlCheques<QGroupBox>(ventana, n.marco, n.titulo);
    return {marco, n.todos ? ControlCheques<QCheckBox>(marco, n.todos, n.textoTodos) : nullptr,
            ControlCheques<QPushButton>(marco, n.ver, QStringLiteral("Ver"))};
}

void PanelInformeCheques::disponeSeleccion(QGroupBox* marco, std::initializer_list<std::pair<QString, QWidget*>> filas,
                                           QCheckBox* todos, QPushButton* ver, QWidget* cuerpo)
{
    auto* l = new QGridLayout(marco);
    int fila = 0;
    if (cuerpo)
        l->addWidget(cuerpo, fila++, 0, 1, 3);
    for (const auto& [texto, caja] : filas) {
        if (!caja)
            continue;
        // The row advances only here, after null boxes are skipped, so a missing box leaves no
        // gap: with a box, a null and a box, the two labels take rows 0 and 1 and "Ver" goes to
        // row 2. A cuerpo would push them all down by one.
        l->addWidget(new QLabel(texto, marco), fila, 0);
        l->addWidget(caja, fila++, 1, 1, 2);
    }
    if (todos)
        l->addWidget(todos, fila, 0, 1, 2);
    // Same row as the "all" box, which spans columns 0 and 1 and does not advance fila.
    l->addWidget(ver, fila, 2, Qt::AlignRight);
    l->setColumnStretch(1, 1);
}

QWidget* PanelInformeCheques::lugarSeleccion(const std::vector<QGroupBox*>& marcos)
{
    auto* lugar = new QWidget(ventana_);
    auto* seleccion = new QVBoxLayout(lugar);
    seleccion->setContentsMargins(0, 0, 0, 0);
    int alto = 0;
    for (QGroupBox* f : marcos) {
        seleccion->addWidget(f);
        // The height hint comes from each frame's layout, so the frames must already be laid out
        // when they get here.
        alto = std::max(alto, f->sizeHint().height());
    }
    lugar->setMinimumHeight(alto);
    return lugar;
}

void PanelInformeCheques::muestraSeleccion(const std::vector<QGroupBox*>& marcos, QGroupBox* elegido)
{
    // Hiding before showing keeps two frames from being visible in the same place; a null elegido
    // leaves them all hidden.
    for (QGroupBox* f : marcos)
        if (f != elegido)
            f->hide();
    if (elegido)
        elegido->show();
}

QBoxLayout* PanelInformeCheques::pie()
{
    // Made without a parent: the caller has to add it to the window's layout, which then takes
    // ownership of it.
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(reporte);
    abajo->addWidget(marcoProgreso, 1);
    abajo->addWidget(marcoCancelar);
    return abajo;
}

void PanelInformeCheques::disponeReporte(std::initializer_list<QPushButton*> botones)
{
    auto* l = new QGridLayout(reporte);
    l->addWidget(pantalla, 0, 0);
    l->addWidget(impresora, 1, 0);
    int i = 0;
    for (QPushButton* b : botones) {
        // Fills downwards, then across: buttons 0, 1, 2 and 3 land at (0,1), (1,1), (0,2) and
        // (1,2), beside the destinations in column 0.
        l->addWidget(b, i % 2, 1 + i / 2);
        ++i;
    }
}

void PanelInformeCheques::vaciaGrilla()
{
    grilla->clear();
    grilla->setRows(2);
}

common::Avance PanelInformeCheques::avance() const
{
    // The functions hold the bar itself and not the panel, so they stay valid for as long as the
    // bar exists.
    QProgressBar* barra = progreso;
    return {[barra] { return barra->value(); }, [barra](int v) { barra->setValue(v); }};
}

bool PanelInformeCheques::llenaGrilla(const platform::RecordSet& filas, const platform::MessageRequest& sinFilas,
                                      qint64 paso, const QStringList& montos)
{
    if (filas.recordCount() < 1) {
        platform::dialogs().message(sinFilas);
        return false;
    }
    const common::Avance barra = avance();
    // The grid only shows them (the reports read the work table): "185.000", not "185000".
    common::LlenaGrillaRecordset(*grilla, filas,
                                 {.numerar = true,
                                  .avance = [paso, &barra](int registro, int) {
                                      // The test for paso above zero comes first because it guards
                                      // the modulo against a division by zero; zero or less leaves
                                      // the bar still. With paso 5, records 5, 10 and 15 each add
                                      // one.
                                      if (paso > 0 && registro % paso == 0)
                                          barra.suma(1);
                                  },
                                  .miles = montos});
    grilla->setColSel(grilla->cols() - 1);
    // The window opens small; a listing takes the room the work area has, up to all its rows.
    common::CreceHastaVerLaGrilla(ventana_, grilla);
    return true;
}

void PanelInformeCheques::muestraBusqueda(bool mostrar)
{
    if (!mostrar) {
        busqueda->hide();
        return;
    }
    // The size has to be settled before the move, which subtracts half of it from the centre of
    // the list frame: a note 200 wide starts 100 to the left. The place is worked out again at
    // each showing, since no layout keeps it.
    busqueda->adjustSize();
    const QRect sobre = listado->geometry();
    busqueda->move(sobre.center() - QPoint(busqueda->width() / 2, busqueda->height() / 2));
    busqueda->raise();
    busqueda->show();
    // Paints at once; a search running on this same thread would hold back the event loop, and the
    // note with it.
    busqueda->repaint();
}

void PanelInformeCheques::imprime(platform::report::ReportControl& control, const EleccionPlantilla& eleccion) const
{
    control.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\Rpt\\") + eleccion.archivo);
    for (auto f = eleccion.formulas.cbegin(); f != eleccion.formulas.cend(); ++f)
        control.setFormula(f.key(), f.value());
    // Only pantalla is consulted, so with neither option checked the report goes to the printer.
    control.setDestination(pantalla->isChecked() ? platform::report::ReportControl::ToWindow
                                                 : platform::report::ReportControl::ToPrinter);
    // Starts the report, so the file, the formulas and the destination must all be set before it.
    control.setAction(1);
    if (pantalla->isChecked())
        return;
    // Paper leaves no trace on the screen: say where it went.
    common::AvisaEnviadoAImpresora(control, QStringLiteral("El informe se envió"), ventana_->windowTitle());
}

void PanelInformeCheques::ordenTab(QWidget* ventana, const std::vector<QWidget*>& controles)
{
    QWidget* anterior = nullptr;
    for (QWidget* control : controles) {
        if (!control)
            continue;
        if (anterior)
            ventana->setTabOrder(anterior, control);
        // Moves on only past a real control, so the chain closes over gaps: A, null, C links A
        // directly to C.
        anterior = control;
    }
}

}  // namespace kalmeo::finance
