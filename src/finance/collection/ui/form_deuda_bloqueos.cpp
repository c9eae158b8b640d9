/*
 * Looks up the block reasons of one student and lists them in a grid that can be exported. The
 * surrounding frame, grid, progress bar and export button come from the shared listing frame; the
 * constructor adds the RUT box and its button between the calls that open and close that frame.
 * Command1_Click validates the RUT, empties the grid and appends one record set per reason, while
 * Command2_Click exports whatever the grid then holds.
 */
#include "finance/collection/ui/form_deuda_bloqueos.h"

#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/collection/deuda_bloqueos.h"
#include "finance/collection/ui/listas_deuda.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace kalmeo::finance {

namespace {

// The campus and remark columns once any reason is listed, in twips.
constexpr int kAnchoColegioBloqueos = 2500;
// Width of grid column 6, applied after the rows are in.
constexpr int kAnchoObservacionBloqueos = 5000;
// The export frames A1:X1 in red whatever the grid's width.
constexpr int kBordeCabeceraBloqueos = 24;

}  // namespace

Form_deuda_bloqueos::Form_deuda_bloqueos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_deuda_bloqueos"));
    setWindowTitle(QStringLiteral("Deuda bloqueos"));
    // Goes first: Frame1, the parent of the RUT group made next, belongs to the shared frame.
    // cierraMarco then receives that group to place it.
    abreMarco(this, QStringLiteral("Listado de alumnos"));
    Frame3 = conNombre(new QGroupBox(QStringLiteral("Ingrese rut alumno"), Frame1), "Frame3");
    Label3 = conNombre(new QLabel(QStringLiteral("Rut."), Frame3), "Label3");
    txt_ci_alu = conNombre(new QLineEdit(Frame3), "txt_ci_alu");
    Label3->setBuddy(txt_ci_alu);
    common::LimitaCaja(txt_ci_alu, 15, QStringLiteral("Rut"));
    Command1 = conNombre(new QPushButton(QStringLiteral("Mostrar deuda"), Frame3), "Command1");
    auto* rut = new QHBoxLayout(Frame3);
    rut->addWidget(Label3);
    rut->addWidget(txt_ci_alu);
    rut->addWidget(Command1);
    cierraMarco(this, {Frame3});
    MSFlexGrid1->setMinimumSize(640, 260);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form_deuda_bloqueos::Command1_Click()
{
    // An invalid RUT returns before the grid is touched, so the previous listing stays on screen.
    const std::optional<QString> rut = RutDeudaBloqueos(txt_ci_alu->text());
    if (!rut) {
        common::AvisaYSelecciona(*txt_ci_alu, kRutInvalidoBloqueos);
        return;
    }
    Frame2->show();
    // The reasons are appended below, so without this emptying the rows of the previous student
    // would remain above the new ones.
    common::LlenaGrillaRecordset(*MSFlexGrid1, platform::RecordSet());
    // Both outcomes are carried out of the guarded block so that their messages appear after
    // Frame2 is hidden again. If the block is cut short they keep these values and neither message
    // is shown.
    QString falla;
    bool sinMotivos = false;
    common::AtrapaEnVentana(this, [&] {
        const ResultadoDeudaBloqueos r = BuscaDeudaBloqueos(*rut, common::mainConnection());
        // The first reason found lays the grid out; the later ones go under its heading and widths.
        common::OpcionesGrillaRecordset opciones =
            r.motivos.empty() ? common::OpcionesGrillaRecordset{} : OpcionesListaDeuda(r.motivos.front());
        opciones.anexar = true;
        for (const platform::RecordSet& motivo : r.motivos)
            common::LlenaGrillaRecordset(*MSFlexGrid1, motivo, opciones);
        // The widths are set by column position after the fill, and the window grows last, once
        // the columns have their final size.
        if (!r.motivos.empty()) {
            MSFlexGrid1->setColWidth(5, kAnchoColegioBloqueos);
            MSFlexGrid1->setColWidth(6, kAnchoObservacionBloqueos);
            common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
        }
        // A failure can arrive together with reasons already found: those rows stay listed and the
        // failure is reported. The "no reasons" notice needs both an empty failure and an empty
        // list.
        falla = r.falla;
        sinMotivos = r.falla.isEmpty() && r.motivos.empty();
    });
    Frame2->hide();
    if (!falla.isEmpty())
        platform::msgBox(falla, platform::Icon::Critical, QStringLiteral("Error de Conexión"));
    // An empty grid alone looks like a search that did not run.
    if (sinMotivos)
        platform::msgBox(QStringLiteral("No se encontraron motivos de bloqueo para el alumno %1.").arg(*rut),
                         platform::Icon::Information, windowTitle());
}

void Form_deuda_bloqueos::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        common::FormatoExportacion formato;
        // X is the 24th column, hence the 24 cells of the red frame.
        formato.bordeRojoCabecera = kBordeCabeceraBloqueos;
        // The columns with thousands format are derived from the grid as it stands, to match the
        // listing on screen.
        formato.columnasMiles = FormatoListaDeuda(*MSFlexGrid1).columnasMiles;
        common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion, QStringLiteral("Deuda bloqueos"), formato,
                                      windowTitle());
    });
}

}  // namespace kalmeo::finance
