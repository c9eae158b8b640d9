/*
 * Lists the students of the course chosen in a selector and exports that list. The constructor
 * builds the window and loads the selector; Command1_Click reads the course into MSFlexGrid1 and
 * notes which columns hold text and which hold dates; Command2_Click hands the grid to the export
 * with those two lists. The export takes the grid as it stands and does not read the course again,
 * so "Ver" has to run first for it to have students and column formats.
 */
#include "support/ui/form_consulta_excel.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "support/ui/selector_listas_ui.h"
#include "platform/ui/grid.h"
#include "support/listas_curso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::support {

namespace {

// The header's first seventeen cells, A1 to Q1, framed in red.
constexpr int kConsultaExcelBordeCabecera = 17;

}  // namespace

Form_consulta_excel::Form_consulta_excel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_consulta_excel"));
    setWindowTitle(QStringLiteral("Alumnos por curso"));
    Frame1 = SelectorCursoListas(QStringLiteral("Frame1"), this);
    // These members point at the selector's own controls, so a change through either name reaches
    // the same widget. Frame1 has to exist before they are taken.
    IC_Agno = Frame1->IC_Agno;
    IC_Ensenanza = Frame1->IC_Ensenanza;
    IC_Nivel = Frame1->IC_Nivel;
    IC_Letra = Frame1->IC_Letra;
    Check_Letra = Frame1->Check_Letra;
    Command1 = BotonListas(this, "Command1", QStringLiteral("Ver"));
    Frame2 = new QGroupBox(QStringLiteral("Listado de alumnos"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    MSFlexGrid1 = new platform::FlexGrid(Frame2);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setMinimumSize(900, 360);
    Command2 = BotonListas(this, "Command2", QStringLiteral("Exportar Excel"));
    pgbar = new QProgressBar(this);
    pgbar->setObjectName(QStringLiteral("pgbar"));
    pgbar->setTextVisible(false);
    cmd_salir = BotonListas(this, "cmd_salir", QStringLiteral("Salir"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame1);
    auto* ver = new QVBoxLayout;
    ver->addStretch();
    ver->addWidget(Command1);
    arriba->addLayout(ver);
    arriba->addStretch();
    auto* enMarco = new QVBoxLayout(Frame2);
    enMarco->addWidget(MSFlexGrid1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(pgbar, 1);
    abajo->addWidget(Command2);
    abajo->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(Frame2, 1);
    todo->addLayout(abajo);

    connect(Command1, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command2_Click(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);

    CargaSelectorCursoListas(*Frame1, this);
}

void Form_consulta_excel::Command1_Click()
{
    // An empty result empties the grid too: the previous course's list never stands for this one.
    const platform::RecordSet filas = AlumnosPorCurso(CursoDelSelector(Frame1->curso()), common::mainConnection());
    // Both lists come from the record set that fills the grid just below, so their column numbers
    // match what is shown. Each "Ver" replaces them; filling the grid from another query without
    // renewing them would format the wrong columns in the export.
    columnasTexto_ = ColumnasTextoLista(filas);
    columnasFecha_ = ColumnasFechaLista(filas);
    // Headed in words, the birth date as a date reads, what a family lacks left empty.
    common::LlenaGrillaRecordset(*MSFlexGrid1, filas,
                                 {.titulo = TituloColumnaLista, .formatoFecha = QStringLiteral("dd/MM/yyyy"), .nuloVacio = true});
}

void Form_consulta_excel::Command2_Click()
{
    // Before the first "Ver" both lists are empty, and the export gets the grid with the two rows
    // and two columns the constructor gave it.
    common::FormatoExportacion formato;
    formato.columnasTexto = columnasTexto_;
    formato.columnasFecha = columnasFecha_;
    formato.fechaDiaMesAgno = true;
    formato.bordeRojoCabecera = kConsultaExcelBordeCabecera;
    common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion, windowTitle(), formato);
}

}  // namespace kalmeo::support
