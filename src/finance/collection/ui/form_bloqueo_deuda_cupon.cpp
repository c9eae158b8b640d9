/*
 * Runs one query into a grid on request and exports what the grid then holds. Listing reads the
 * settings and the rows on the main connection; exporting is handed the grid itself and not the
 * query, so it writes the last listing. Both actions run inside AtrapaEnVentana, and the export
 * button, the bar and the path come from the PieListado base.
 */
#include "finance/collection/ui/form_bloqueo_deuda_cupon.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/collection/bloqueo_deuda_cupon.h"
#include "platform/ui/grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::finance {

namespace {

// The export frames the fifteen headings in red.
constexpr int kBordeCabeceraBloqueoCupon = 15;

}  // namespace

Form_bloqueo_deuda_cupon::Form_bloqueo_deuda_cupon(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_bloqueo_deuda_cupon"));
    setWindowTitle(QStringLiteral("Motivos de Bloqueo por Deuda"));
    Command1 = conNombre(new QPushButton(QStringLiteral("Listar"), this), "Command1");
    MSFlexGrid1 = conNombre(new platform::FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setMinimumSize(760, 320);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Command1);
    arriba->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(MSFlexGrid1);
    // This class never creates Command2, which belongs to the footer, so the footer is added
    // before its click is connected.
    agregaPie(this, todo);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form_bloqueo_deuda_cupon::Command1_Click()
{
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        common::LlenaGrillaRecordset(*MSFlexGrid1, bloqueo_deuda_cupon(ajustesBloqueoDeudaCupon(cn), cn));
    });
}

void Form_bloqueo_deuda_cupon::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        common::FormatoExportacion formato;
        formato.bordeRojoCabecera = kBordeCabeceraBloqueoCupon;
        // RUTs, telephones and dates as the grid shows them.
        formato.columnasTexto = {0, 6, 8, 9, 10, 11, 12};
        // Columns count from 0 here, so the date is the sixth column of the grid. It is left out
        // of the text columns above, and no column is in both lists.
        formato.columnasFecha = {5};
        common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion,
                                      QStringLiteral("Motivos de Bloqueo por Deuda"), formato, windowTitle());
    });
}

}  // namespace kalmeo::finance
