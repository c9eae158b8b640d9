/*
 * Lists the payments of a folio range in a grid and exports that grid to a workbook. Listing
 * checks the range, clears the grid and totals_, then fills both; exporting works from what the
 * last listing left, without querying again. The grid and totals_ must therefore change together,
 * or the totals row would not match the lines above it.
 */
#include "finance/accounting/ui/form_rendicion_excel.h"

#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/workbook.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace kalmeo::finance {

namespace {

// A printed folio: the digits of the receipts' whole-number column.
constexpr int kLargoFolioRendicionExcel = 10;

// The totals line right under the last listed line: the receipts' total beside its caption in C:D,
// then "Totales:" and each payment form under its column, I to P.
void totalesRendicionExcel(platform::Workbook& libro, int fila, const TotalesRendicionExcel& t)
{
    const platform::CellFormat negrita{.bold = true};
    const platform::CellFormat monto{.bold = true, .numbers = QStringLiteral("#,##0")};
    // Columns count from 0: 2 and 3 are C and D, 7 is H, and the eight forms run from 8 (I) to 15
    // (P).
    libro.writeText(fila, 2, QStringLiteral("Total boletas:"), negrita);
    libro.writeNumber(fila, 3, static_cast<double>(t.boletas.valor()), monto);
    libro.writeText(fila, 7, QStringLiteral("Totales:"), negrita);
    // The order is that of the grid's payment columns, since the position alone decides where each
    // amount lands: t.cheque, at index 7, goes to column 15.
    const common::Pesos formas[] = {t.efectivo, t.pat,           t.tarjetaCredito, t.bci,
                                    t.cobranza, t.tarjetaDebito, t.transferencia,  t.cheque};
    for (int k = 0; k < 8; ++k)
        libro.writeNumber(fila, 8 + k, static_cast<double>(formas[k].valor()), monto);
}

}  // namespace

Form_rendicion_excel::Form_rendicion_excel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_rendicion_excel"));
    setWindowTitle(QStringLiteral("Rendición Excel"));
    // Comes first because Frame1, the parent of Frame3, has to exist before the next line.
    abreMarco(this, QStringLiteral("Listado de boletas"));
    Frame3 = conNombre(new QGroupBox(QStringLiteral("Seleccione rango de folios"), Frame1), "Frame3");
    txt_folio_inicial = conNombre(new QLineEdit(Frame3), "txt_folio_inicial");
    txt_folio_final = conNombre(new QLineEdit(Frame3), "txt_folio_final");
    // Wide enough for 14 zeros: the 10 digits allowed plus 4 of slack.
    for (QLineEdit* caja : {txt_folio_inicial, txt_folio_final})
        caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QString(kLargoFolioRendicionExcel + 4, QLatin1Char('0'))));
    common::LimitaCaja(txt_folio_inicial, kLargoFolioRendicionExcel, QStringLiteral("Desde"));
    common::LimitaCaja(txt_folio_final, kLargoFolioRendicionExcel, QStringLiteral("Hasta"));
    Command1 = conNombre(new QPushButton(QStringLiteral("Listar boletas"), Frame3), "Command1");
    auto* folios = new QFormLayout;
    folios->addRow(QStringLiteral("Desde:"), txt_folio_inicial);
    folios->addRow(QStringLiteral("Hasta:"), txt_folio_final);
    auto* rango = new QHBoxLayout(Frame3);
    rango->addLayout(folios);
    rango->addWidget(Command1, 0, Qt::AlignBottom);
    Frame3->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    cierraMarco(this, {Frame3});
    MSFlexGrid1->setMinimumSize(760, 320);
    // A label no code ever sets: kept by name, never shown.
    Label1 = conNombre(new QLabel(QStringLiteral("Label1"), this), "Label1");
    Label1->hide();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Command2 is not declared in this class but inherited from MarcoListado, so it is connected
    // only after the frame has been put together.
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form_rendicion_excel::Command1_Click()
{
    // The result carries either a range or a message with the box at fault; caja 0 is the first
    // box, and anything else selects the second.
    const LecturaRangoFolios r =
        LeeRangoFolios(txt_folio_inicial->text(), txt_folio_final->text(), QStringLiteral("Desde"), QStringLiteral("Hasta"));
    if (!r.rango) {
        common::AvisaYSelecciona(r.caja == 0 ? *txt_folio_inicial : *txt_folio_final, r.mensaje);
        return;
    }
    Frame2->show();
    // Drawn before the listing holds the window: a queued click waits for its end.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The grid and its totals go together: a listing that fails leaves neither of the last one.
    common::LlenaGrillaRecordset(*MSFlexGrid1, platform::RecordSet());
    totales_ = {};
    common::AtrapaEnVentana(this, [&] {
        const ListadoRendicionExcel l = ListaRendicionExcel(*r.rango, common::mainConnection());
        // With no lines the grid stays as cleared above and the window keeps its size.
        if (!l.lineas.isEmpty()) {
            common::LlenaGrillaRecordset(*MSFlexGrid1, l.lineas);
            common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
        }
        // Assigned last: if filling the grid throws, the totals remain at their reset value.
        totales_ = l.totales;
    });
    // Placed after the guarded block, not inside it, so that an exception caught there does not
    // leave Frame2 on screen.
    Frame2->hide();
}

void Form_rendicion_excel::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        common::FormatoExportacion formato;
        formato.columnasMiles = ColumnasMontoRendicionExcel();
        formato.columnasFecha << kColumnaFechaChequeRendicionExcel;
        // The footer callback captures this copy by value, so it writes the totals as they stood
        // at the click and does not depend on the window's member.
        const TotalesRendicionExcel t = totales_;
        // The exporter supplies fila, so the footer follows the listing whatever its length.
        formato.pie = [t](platform::Workbook& libro, int fila) { totalesRendicionExcel(libro, fila, t); };
        common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion, windowTitle(), formato, windowTitle());
    });
}

}  // namespace kalmeo::finance
