/*
 * Lists the cheques of a range of dates in a grid and turns them into workbooks or a printed
 * report. Command1_Click queries with the two dates and the Encargado text and fills the grid,
 * which Command2_Click then copies to a workbook as it stands. Command3_Click prints from the work
 * table the last listing left on the main connection, so it depends on that connection being the
 * same one. Command4_Click goes back to the database with the dates alone and ignores both grid
 * and Encargado. The buttons run their handlers through common::AtrapaEnVentana.
 */
#include "finance/cheques/ui/form_exportar_cheques.h"

#include "common/base_temporal.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "finance/cheques/exportar_cheques.h"
#include "finance/cheques/plantillas_cheques.h"
#include "finance/cheques/ui/controles_cheques.h"
#include "finance/shared/ui/acceso.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/values.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::finance {

namespace {

QDateEdit* fechaExportarCheques(QWidget* padre, const char* nombre)
{
    auto* d = new platform::DateBox(QDate::currentDate(), padre);
    d->setObjectName(QLatin1String(nombre));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// The file name of the factoring workbook and the caption of the button that writes it.
const char* const kPlanillaFactoringIngreso = "Planilla Factoring por Fecha de Ingreso";

}  // namespace

Form_exportar_cheques::Form_exportar_cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_exportar_cheques"));
    setWindowTitle(QStringLiteral("Exportar cheques por fecha de ingreso"));

    // Frame1 is used as a parent from here on, while Label2, the grid, Command2 and cmd_salir are
    // first touched after cierraMarco. Keep the new controls between the two calls.
    abreMarco(this, QStringLiteral("Exportar cheques a Excel"));
    QFont negrita = Frame1->font();
    negrita.setBold(true);
    Frame1->setFont(negrita);
    Label1 = conNombre(new QLabel(QStringLiteral("Desde"), Frame1), "Label1");
    DTP_inicio = fechaExportarCheques(Frame1, "DTP_inicio");
    Label3 = conNombre(new QLabel(QStringLiteral("Hasta"), Frame1), "Label3");
    DTP_hasta = fechaExportarCheques(Frame1, "DTP_hasta");
    Label5 = conNombre(new QLabel(QStringLiteral("Encargado"), Frame1), "Label5");
    cb_encargado = conNombre(new QComboBox(Frame1), "cb_encargado");
    cb_encargado->setEditable(true);
    cb_encargado->setMinimumWidth(220);
    Command1 = conNombre(new QPushButton(QStringLiteral("Listar cheques"), Frame1), "Command1");
    Command3 = conNombre(new QPushButton(QStringLiteral("Reporte de Ingreso de Cheques"), this), "Command3");
    Command4 = conNombre(new QPushButton(QString::fromUtf8(kPlanillaFactoringIngreso), this), "Command4");
    cierraMarco(this, {Label1, DTP_inicio, Label3, DTP_hasta, Label5, cb_encargado, Command1},
                {.tituloProceso = QStringLiteral("Frame2"), .botones = {Command3, Command4}, .procesoSobreGrilla = true});
    Label2->setFont(QFont(QStringLiteral("Arial"), 48));
    // Only the frame's caption is bold.
    QFont normal = negrita;
    // Qt hands a parent's font down to its children, so the bold set on Frame1 has to be switched
    // off explicitly on each control that should stay plain.
    normal.setBold(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DTP_inicio, Label3, DTP_hasta, Label5, cb_encargado,
                                                      Command1, MSFlexGrid1})
        w->setFont(normal);
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmd_salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The factoring workbook is for administrators only.
    Command4->setVisible(AdmiteHerramientas());

    connect(Command1, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command3_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command4_Click(); }); });

    // mainConnection() is called first and its result dropped, so that ConexionBD is read only
    // after that call has run.
    c_r.setConnectionSource([] {
        common::mainConnection();
        return common::ConexionBD;
    });
    common::AtrapaEnVentana(this, [this] { Form_Load(); });
    resize(1100, 620);
}

// Fills the controls with their starting values. The blank first entry lets the user choose no
// Encargado, and it stays selected when there are no names to add.
void Form_exportar_cheques::Form_Load()
{
    DTP_inicio->setDate(QDate::currentDate());
    DTP_hasta->setDate(QDate::currentDate());
    cb_encargado->clear();
    cb_encargado->addItem(QString());
    // The box shows the last name of its list, as each one added is written into it.
    for (const QString& nombre : EncargadosCheques(common::mainConnection())) {
        // The combo is editable, so setCurrentText changes the text and not the selected index.
        // With the names A and B the box ends up showing B, and that text is what Command1_Click
        // passes to the query.
        cb_encargado->addItem(nombre);
        cb_encargado->setCurrentText(nombre);
    }
    common::AnchoDeEntradas(*cb_encargado);
}

void Form_exportar_cheques::Command1_Click()
{
    // Over the middle of the grid while the listing runs.
    Frame2->adjustSize();
    // Centres the frame in the grid's own coordinates: a grid 800 wide and a frame 300 wide give x
    // = 250. adjustSize comes first because the sum needs the final size.
    Frame2->move((MSFlexGrid1->width() - Frame2->width()) / 2, (MSFlexGrid1->height() - Frame2->height()) / 2);
    Frame2->show();
    Frame2->raise();
    // Lets the frame paint before the query blocks the thread. User input is held back so that a
    // second click cannot start another listing inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Hides the progress frame on every way out of the method, including an exception thrown by
    // the query or by filling the grid.
    struct OcultaAlTerminar {
        QWidget* w;
        ~OcultaAlTerminar() { w->hide(); }
    } oculta{Frame2};
    const platform::RecordSet rs = ListarChequesIngreso(
        {DTP_inicio->date(), DTP_hasta->date(), cb_encargado->currentText()}, common::mainConnection());
    if (rs.isEmpty()) {
        // Hidden by hand here because the guard runs only when the method returns, which is after
        // the message box has been closed. The grid is not refilled on this path.
        Frame2->hide();
        platform::msgBox(QStringLiteral("No se han ingresado cheques en el rango seleccionado"), platform::Icon::Information);
        return;
    }
    common::LlenaGrillaRecordset(*MSFlexGrid1, rs);
    common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
}

// Copies the grid's texts without column 0, so text i of a row comes from grid column i + 1. The
// file is handed to the user with a message only when no path was given; a caller that passes one
// gets just the file.
void Form_exportar_cheques::Command2_Click(const QString& pedida)
{
    TextosGrilla textos;
    const int columnas = MSFlexGrid1->cols(), filas = MSFlexGrid1->rows();
    for (int c = 1; c < columnas; ++c)
        textos.titulos << MSFlexGrid1->textMatrix(0, c);
    for (int r = 1; r < filas; ++r) {
        QStringList fila;
        for (int c = 1; c < columnas; ++c)
            fila << MSFlexGrid1->textMatrix(r, c);
        textos.filas.push_back(std::move(fila));
    }
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(QStringLiteral("Cheques por Fecha de Ingreso")) : pedida;
    // The row count includes the heading, so a grid of 11 rows gives a range of 1 to 11. The max
    // keeps the range valid when the grid has no rows.
    pgbar->setRange(1, std::max(1, filas));
    pgbar->setValue(1);
    ExportaChequesIngreso(textos, ruta, [this](int hechas, int) { pgbar->setValue(hechas); });
    if (pedida.isEmpty()) {
        // Rows whose first text is empty are left out of the count, so the blank row of an
        // unfilled grid is not reported as a cheque. value(0) also copes with a row that has no
        // texts.
        const qint64 cheques = std::count_if(textos.filas.cbegin(), textos.filas.cend(),
                                             [](const QStringList& f) { return !f.value(0).isEmpty(); });
        common::EntregaPlanilla(ruta, ChequesExportados(cheques), windowTitle());
    }
}

void Form_exportar_cheques::Command3_Click()
{
    const DatosEstablecimientoCheques est = LeeEstablecimientoCheques(common::mainConnection());
    PreparaReporteIngreso(common::mainConnection());
    // Has to come before the two setFormula calls, since clearing afterwards would wipe the
    // school's name and address.
    common::LimpiaFormulas(c_r, 30);
    // The school's header; the rows are the work table of this connection's last listing.
    c_r.setFormula(0, FormulaPlantilla(QStringLiteral("nom_est"), est.nomEst));
    c_r.setFormula(1, FormulaPlantilla(QStringLiteral("dir_est"), est.dirEst));
    c_r.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\Rpt\\rendicion_cheques.rpt"));
    c_r.setDestination(platform::report::ReportControl::ToWindow);
    c_r.setAction(1);
}

void Form_exportar_cheques::Command4_Click(const QString& pedida)
{
    // Checked again although the button is hidden from other users: hiding it does not stop code
    // from calling this public method.
    if (!AdministradorHerramientas())
        return;
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(QString::fromUtf8(kPlanillaFactoringIngreso)) : pedida;
    // The total is not known yet, so the bar starts at 0 of 1; a range of 0 to 0 would make Qt
    // show a busy bar instead.
    pgbar->setRange(0, 1);
    pgbar->setValue(0);
    const ResumenPlanillaFactoring r = PlanillaFactoringIngreso(DTP_inicio->date(), DTP_hasta->date(), ruta,
                             [this](qint64 hechas, qint64 total) {
                                 // One step more than the total, so the bar is not full while work
                                 // remains: with 40 cheques it stands at 40 of 41 after the last
                                 // one.
                                 pgbar->setRange(0, static_cast<int>(total + 1));
                                 pgbar->setValue(static_cast<int>(hechas));
                             },
                             common::mainConnection());
    if (pedida.isEmpty())
        common::EntregaPlanilla(ruta,
                                ChequesExportados(r.cheques) +
                                    (r.cheques > 0 ? QStringLiteral(" Total: $%1.")
                                                         .arg(platform::formatNumber(double(r.total), QStringLiteral("#,##0")))
                                                   : QString()),
                                windowTitle());
}

}  // namespace kalmeo::finance
