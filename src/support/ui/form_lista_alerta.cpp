/*
 * Builds the follow-up list of one alert kind while the window is constructed, and writes it out
 * as a workbook. The kind is taken from students::TipoAlerta() once, so a later change there does
 * not reach an open window. carga fills the grid and keeps the text columns in columnasTexto_,
 * which Command1_Click hands to the exporter with the date column. Exportar_Excel is a separate
 * path: it takes the grid it is given and uses none of that state.
 */
#include "support/ui/form_lista_alerta.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "platform/ui/grid.h"
#include "students/admissions/crm.h"
#include "students/admissions/ui/exportar_excel.h"
#include "support/lista_alerta.h"
#include "support/listas_curso.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::support {

Form_Lista_Alerta::Form_Lista_Alerta(QWidget* parent) : QWidget(parent), tipo_(students::TipoAlerta())
{
    setObjectName(QStringLiteral("Form_Lista_Alerta"));
    setWindowTitle(QStringLiteral("Lista de Alertas"));
    Frame1 = new QGroupBox(QStringLiteral("Listado de Alumnos"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    MSHFlexGrid1 = new platform::FlexGrid(Frame1);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setCols(2);
    MSHFlexGrid1->setMinimumSize(960, 420);
    Cerrar = new QPushButton(QStringLiteral("Cerrar"), Frame1);
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    Command1 = new QPushButton(QStringLiteral("Exportar a Excel"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Cerrar);
    auto* enMarco = new QVBoxLayout(Frame1);
    enMarco->addWidget(MSHFlexGrid1, 1);
    enMarco->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);

    connect(Cerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });
    // Comes after the grid is made, since carga fills it.
    common::AtrapaEnVentana(this, [this] { carga(); });
}

void Form_Lista_Alerta::carga()
{
    platform::Connection& cn = common::mainConnection();
    // The campus code is read when the list is built, as every rule by campus reads it.
    const QString campus = common::TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"),
                                                  QStringLiteral("param = ?"), {QStringLiteral("CODVQ")}, cn);
    const auto lista = CargaListaAlerta(tipo_, students::LeeCampana(cn), campus.trimmed(), common::Reloj::Hoy(cn), cn);
    // Without a list the grid keeps its two by two shape and columnasTexto_ stays empty.
    if (!lista)
        return;
    // Worked out while the record set is at hand: it is not kept after carga, and the export has
    // only the grid to go by.
    columnasTexto_ = ColumnasTextoLista(*lista);
    common::LlenaGrillaRecordset(*MSHFlexGrid1, *lista);
}

void Form_Lista_Alerta::Command1_Click()
{
    common::FormatoExportacion formato;
    formato.columnasTexto = columnasTexto_;
    // Exportar_Excel passes the same constant without the subtraction, so a change to the date
    // column's position has to suit both calls.
    formato.columnasFecha = {kColumnaFechaListaAlerta - 1};
    formato.patronFecha = QStringLiteral("yyyy-mmm-dd");
    formato.fechaDiaMesAgno = true;
    formato.nuloComoTexto = true;
    const QString ruta = rutaExportacion.isEmpty() ? common::RutaExportacion(windowTitle()) : rutaExportacion;
    common::ExportaGrillaConsulta(*MSHFlexGrid1, ruta, formato);
    // The member is tested and not `ruta`, which is filled in either case by now: a workbook
    // written to a preset path is not opened.
    if (rutaExportacion.isEmpty())
        common::AbreDocumento(ruta);
}

bool Form_Lista_Alerta::Exportar_Excel(const QString& ruta, const platform::FlexGrid& grilla)
{
    return students::ExportarExcelGrilla(ruta, grilla, kColumnaFechaListaAlerta);
}

}  // namespace kalmeo::support
