/*
 * Shows the withdrawals of the current campaign in a grid and exports that grid to a workbook. The
 * list is read once, while the window is built, and the export takes its rows from the grid
 * without a new query, so the workbook matches what is on screen.
 */
#include "students/admissions/ui/form_nficha_renuncias.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/renuncias.h"
#include "students/admissions/ui/exportar_excel.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_NFicha_Renuncias::Form_NFicha_Renuncias(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_NFicha_Renuncias"));
    setWindowTitle(QStringLiteral("CRM Renuncias "));
    MSHFlexGrid1 = crea<platform::FlexGrid>(this, "MSHFlexGrid1");
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("Exportar a Excel"));
    Cerrar = crea<QPushButton>(this, "Cerrar", QStringLiteral("Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Cerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(MSHFlexGrid1);
    todo->addLayout(botones);
    connect(Cerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    // The campaign is read first because it delimits the list. Withdrawals recorded while the
    // window is open appear after opening it again.
    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        common::LlenaGrillaRecordset(*MSHFlexGrid1, ListaRenuncias(LeeCampana(cn), cn));
    });
    MSHFlexGrid1->setMinimumSize(960, 380);
}

// Asks for the destination, completes the extension and confirms only if Exportar_Excel returns
// true, since on failure the reason has already been told.
void Form_NFicha_Renuncias::Command1_Click()
{
    platform::FileRequest pedido;
    pedido.kind = platform::FileRequest::Kind::Save;
    pedido.title = QStringLiteral("Escriba el nombre del archivo de texto");
    pedido.directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    pedido.filter = QStringLiteral("Archivos de texto Excel (*.xlsx)");
    const auto archivo = platform::dialogs().file(pedido);
    // A cancelled dialog gives no value and a blank name counts the same: nothing is written.
    if (!archivo || archivo->trimmed().isEmpty())
        return;
    QString ruta = *archivo;
    // Case is ignored, so LISTA.XLSX is kept, while lista becomes lista.xlsx.
    if (!ruta.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".xlsx");
    if (Exportar_Excel(ruta))
        platform::msgBox(QStringLiteral(" Datos exportados en ") + ruta);
}

bool Form_NFicha_Renuncias::Exportar_Excel(const QString& archivo)
{
    return ExportarExcelGrilla(archivo, *MSHFlexGrid1);
}

}  // namespace kalmeo::students
