/*
 * Prints three things from the applications window: the list as the grid shows it, the
 * communications and the reception book. The handlers gather what the window holds, stage rows in
 * the file at rutaTemporal and then run a report over it through lanzaInforme. Staging has to
 * finish before the report starts, since the prints share that one file. Reading, staging,
 * reporting and recording run inside paso, which tells a failure and lets the handler return
 * before the next step. The communications and the book ask first which share to print, and both
 * record the print in the database.
 */
#include "finance/scholarships/ui/form_listafichabecas.h"

#include "common/base_temporal.h"
#include "common/establecimientos.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/scholarships/impresiones_becas.h"
#include "finance/scholarships/ui/form_msgbox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace kalmeo::finance {

using platform::report::ReportControl;

namespace {

// The grid's five columns: name, RUN, grade score, total score, share.
constexpr int kColumnasGrilla = 5;

QString rutaTemporal()
{
    // The name is appended without a separator, so the folder has to come with its trailing one.
    return common::rutaAplicacion() + QStringLiteral("KalTemp.mdb");
}

// Starts a report from the staged file; the formula slots and the selection are emptied after it,
// whether it ran or failed. Sent to the printer, a word says where, with what it holds (`cuantos`).
void lanzaInforme(const PedidoInformeBecas& pedido, bool pantalla, const QString& cuantos)
{
    ReportControl& cr = common::CrystalReport();
    // Declared before any setting is made, so its destructor clears the control on each way out,
    // an exception from setAction included.
    common::LimpiaAlTerminar limpia(cr, 30);
    cr.setDestination(pantalla ? ReportControl::ToWindow : ReportControl::ToPrinter);
    for (int i = 0; i < pedido.formulas.size(); ++i)
        cr.setFormula(i, pedido.formulas[i]);
    cr.setWindowTitle(pedido.titulo);
    cr.setReportFileName(common::loginState().RutaApp + pedido.plantilla);
    cr.setDataFile(0, rutaTemporal());
    // Every staged row prints, whatever selection a report before may have left.
    cr.setSelectionFormula(QString());
    // This starts the report, so destination, formulas, data file and selection have to be set
    // above it.
    cr.setAction(1);
    if (!pantalla)
        common::AvisaInformeImpreso(cr, cuantos);
}

// "1 ficha", "12 fichas": how many of a thing a print holds.
QString cuenta(size_t n, const QString& una, const QString& varias)
{
    // Zero takes the plural: 0 gives "0 fichas", 1 gives "1 ficha".
    return n == 1 ? QStringLiteral("1 ") + una : QStringLiteral("%1 ").arg(n) + varias;
}

// Runs one step of a print; a failure is told naming the procedure, and ends the print.
bool paso(const QString& origen, const std::function<void()>& accion)
{
    // Only std::exception is turned into a message and false; anything else thrown passes through
    // to the caller.
    try {
        accion();
        return true;
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_listafichabecas.") + origen);
        return false;
    }
}

// Asks which share to print; the label keeps showing the condition of the last answer.
EleccionBeca preguntaBeca(QWidget* ventana, QLabel* Label9)
{
    const EleccionBeca e = Form_msgbox::Pregunta(ventana);
    if (e != EleccionBeca::Cancelada)
        Label9->setText(CondicionBeca(e));
    return e;
}

void muestraTermino(QProgressBar* pgtotal, int filas)
{
    // Both callers skip this for an empty print: a range of 0 to 0 would turn the bar into Qt's
    // busy indicator instead of a full bar.
    pgtotal->setRange(0, filas);
    pgtotal->setValue(filas);
    pgtotal->show();
    platform::msgBox(QStringLiteral("proceso Terminado"));
    pgtotal->hide();
}

}  // namespace

// Takes the cells as displayed, so the print follows the grid's order and formatting rather than
// reading the applications again.
void Form_listafichabecas::BtnImprimit_Click()
{
    HojaListado hoja;
    const int columnas = std::min(grd_tabla_pagos->cols(), kColumnasGrilla);
    for (int c = 0; c < columnas; ++c)
        hoja.cabecera << grd_tabla_pagos->textMatrix(0, c);
    // The grid's data rows are the listed rows; an empty row the grid may keep after them is none.
    const int filas = std::min(grd_tabla_pagos->rows() - 1, static_cast<int>(lista().filas.size()));
    // Row 0 is the heading. With 12 applications and one empty row kept after them the grid has 14
    // rows, so min(13, 12) = 12 and rows 1 to 12 are copied.
    for (int r = 1; r <= filas; ++r) {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c)
            celdas << grd_tabla_pagos->textMatrix(r, c);
        hoja.filas.push_back(celdas);
    }
    OpcionesListado o;
    o.agno = agnoElegido();
    o.media = lb50->text();
    o.niuna = lb0->text();
    o.completa = lb100->text();
    o.porCurso = chkcurso->isChecked();
    o.grado = Cmb_Grado->currentText();
    o.letra = Cmb_Let_Cur->currentText();
    o.nivel = Cmb_Cod_ens->currentText();
    o.socioeconomica = rbtnsocio->isChecked();
    o.filtro = rbtncon->isChecked() ? OpcionesListado::ConBeca
               : rbtnsin->isChecked() ? OpcionesListado::SinBeca
                                      : OpcionesListado::Todos;
    // The screen is the default: only a checked printer button sends the print to paper, here and
    // in the two handlers below.
    const bool pantalla = !OptDesImp->isChecked();
    PedidoInformeBecas pedido;
    if (!paso(QStringLiteral("BtnImprimit_Click"), [&] {
            pedido = PreparaListado(rutaTemporal(), hoja, o, common::LeePrimerEstablecimiento(common::mainConnection()));
        }))
        return;
    // An empty list is printed too, told as "0 fichas" when it goes to the printer.
    paso(QStringLiteral("GenRep"), [&] { lanzaInforme(pedido, pantalla, cuenta(hoja.filas.size(), QStringLiteral("ficha"), QStringLiteral("fichas"))); });
}

void Form_listafichabecas::Command2_Click()
{
    const bool pantalla = !optimp->isChecked();
    const EleccionBeca eleccion = preguntaBeca(this, Label9);
    if (eleccion == EleccionBeca::Cancelada)
        return;
    const int agno = agnoElegido();
    const QDate presentacion = dtcomunicado->date();
    std::vector<BecaAsignada> becas;
    if (!paso(QStringLiteral("Command2_Click"), [&] {
            becas = LeeBecasAsignadas(agno, common::loginState().AnnoActual.toInt(), eleccion, common::mainConnection());
            EtapaDetalles(rutaTemporal(), FilasComunicado(becas, presentacion));
        }))
        return;
    // With no scholarship found, the refill and the closing message are skipped, but the print is
    // still recorded and the report still runs.
    if (!becas.empty()) {
        LlenaGrillaFichas();
        muestraTermino(pgtotal, static_cast<int>(becas.size()));
    }
    // The record comes before the report here, so a failure to record stops the print; the
    // reception book does these two steps the other way round.
    if (!paso(QStringLiteral("Command2_Click"), [&] { RegistraImpresion(agno, kAccionComunicado, common::mainConnection()); }))
        return;
    paso(QStringLiteral("GenRep2"), [&] {
        lanzaInforme(InformeComunicados(agno, common::LeePrimerEstablecimiento(common::mainConnection())), pantalla,
                     cuenta(becas.size(), QStringLiteral("comunicado"), QStringLiteral("comunicados")));
    });
}

void Form_listafichabecas::Command3_Click()
{
    const bool pantalla = !opt2->isChecked();
    const EleccionBeca eleccion = preguntaBeca(this, Label9);
    if (eleccion == EleccionBeca::Cancelada)
        return;
    const int agno = agnoElegido();
    std::vector<QVariantList> lineas;
    // Holders are counted apart from the book's lines: the progress bar takes the number of lines,
    // the printer message the number of holders.
    size_t becados = 0;
    if (!paso(QStringLiteral("Command3_Click"), [&] {
            const std::vector<BecaAsignada> becas =
                LeeBecasAsignadas(agno, common::loginState().AnnoActual.toInt(), eleccion, common::mainConnection());
            becados = becas.size();
            lineas = FilasLibroRecepcion(becas);
            EtapaDetalles(rutaTemporal(), lineas);
        }))
        return;
    if (!lineas.empty())
        muestraTermino(pgtotal, static_cast<int>(lineas.size()));
    if (!paso(QStringLiteral("Command3_Click"), [&] {
            lanzaInforme(InformeLibro(agno, common::LeePrimerEstablecimiento(common::mainConnection())), pantalla,
                         cuenta(becados, QStringLiteral("becado"), QStringLiteral("becados")));
        }))
        return;
    // Reached only when the report step threw nothing, so a book that failed to start is not
    // recorded.
    paso(QStringLiteral("Command3_Click"), [&] { RegistraImpresion(agno, kAccionLibro, common::mainConnection()); });
}

}  // namespace kalmeo::finance
