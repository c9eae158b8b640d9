/*
 * Lists the enrolled students of a chosen year in a grid and exports that grid to a spreadsheet.
 * Listar_Click runs the query and fills the grid; Exportar_Click reads the grid and not the
 * database, so it writes whatever was listed last, even if the year box has changed since. Both
 * drive the same progress bar and set its range anew before use.
 */
#include "students/enrolment/ui/form_nomina_matriculados.h"

#include "common/lookups.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/nomina_matriculados.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_nomina_matriculados::Form_nomina_matriculados(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_nomina_matriculados"));
    setWindowTitle(QStringLiteral("Nomina Alumnos Matriculados"));
    auto* marco = new QGroupBox(QStringLiteral("Exportar Alumnos Matriculados"), this);
    cb_agno = crea<QComboBox>(marco, "cb_agno");
    cb_agno->setEditable(true);
    cmd_listar = crea<QPushButton>(marco, "cmd_listar", QStringLiteral("Listar Alumnos"));
    MSFlexGrid1 = crea<platform::FlexGrid>(marco, "MSFlexGrid1");
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Año:"), marco));
    arriba->addWidget(cb_agno);
    arriba->addWidget(cmd_listar);
    arriba->addStretch();
    auto* m = new QVBoxLayout(marco);
    m->addLayout(arriba);
    m->addWidget(MSFlexGrid1);
    cmd_exportar = crea<QPushButton>(this, "cmd_exportar", QStringLiteral("Exportar Excel"));
    cmd_salir = crea<QPushButton>(this, "cmd_salir", QStringLiteral("Salir"));
    pgbar = crea<QProgressBar>(this, "pgbar");
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(pgbar, 1);
    abajo->addWidget(cmd_exportar);
    abajo->addWidget(cmd_salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(marco);
    v->addLayout(abajo);

    // The years run on the workstation's calendar, not the working year.
    const int actual = QDate::currentDate().year();
    // The first year is read once, when the loop starts, and next year is included: with a first
    // year of 2015 and a current year of 2024, the list runs from 2015 to 2025.
    for (int a = PrimerAnnoNomina(common::mainConnection()); a <= actual + 1; ++a)
        cb_agno->addItem(QString::number(a));
    // The box is editable, so this text is shown even if the list does not contain it.
    cb_agno->setCurrentText(QString::number(actual));

    connect(cmd_listar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Listar_Click(); }); });
    connect(cmd_exportar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Exportar_Click(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 600);
}

void Form_nomina_matriculados::Listar_Click()
{
    // The year can be typed freely. Surrounding blanks are dropped, and text that is not a number
    // becomes year 0.
    const platform::RecordSet filas = NominaMatriculados(cb_agno->currentText().trimmed().toInt(), common::mainConnection());
    if (filas.isEmpty()) {
        // Removes the previous listing, so that an empty result does not leave another year's
        // students on screen.
        MSFlexGrid1->clear();
        MSFlexGrid1->setRows(2);
        platform::msgBox(QStringLiteral("No hay alumnos matriculados en el filtro seleccionado"),
                         platform::Icon::Information, windowTitle());
        return;
    }
    // Keeps the maximum above the minimum: 30 records give a range of 1 to 30, and a single record
    // gives 1 to 2.
    pgbar->setRange(1, filas.recordCount() == 1 ? 2 : static_cast<int>(filas.recordCount()));
    common::LlenaGrillaRecordset(*MSFlexGrid1, filas);
    pgbar->setValue(static_cast<int>(filas.recordCount()));
}

void Form_nomina_matriculados::Exportar_Click(const QString& ruta)
{
    common::FormatoExportacion formato;
    formato.columnas = {{6, 20, true}};  // the month, as text
    formato.columnasTexto = {6};
    formato.columnasFecha = {7};  // the enrolment date
    // Stored before the export starts, so it holds the target path even when the export throws.
    ultimaPlanilla = ruta.isEmpty() ? common::RutaExportacion(windowTitle()) : ruta;
    // A grid with just one row would give a range of 1 to 1, so the upper end is at least 2.
    pgbar->setRange(1, std::max(2, MSFlexGrid1->rows()));
    common::ExportaGrillaConsulta(*MSFlexGrid1, ultimaPlanilla, formato, [this](int fila, int) { pgbar->setValue(fila); });
    // A caller that passes its own path gets the file with no document opened and no message.
    // Otherwise the message tells the user where the file is when it could not be opened.
    if (ruta.isEmpty() && !common::AbreDocumento(ultimaPlanilla))
        platform::msgBox(QStringLiteral("La planilla quedó en ") + ultimaPlanilla, platform::Icon::Information,
                         windowTitle());
}

}  // namespace kalmeo::students
