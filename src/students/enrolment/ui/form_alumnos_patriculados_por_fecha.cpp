/*
 * Lists the students enrolled between two dates in a grid and exports that grid to a spreadsheet.
 * The constructor builds the window and wires the buttons; Command1_Click fills MSFlexGrid1 from
 * MatriculadosPorFecha, and Command2_Click writes out whatever the grid holds at that moment,
 * without querying again. The grid is therefore the state the two share, and a change of dates
 * reaches the export only after a new listing.
 */
#include "students/enrolment/ui/form_alumnos_patriculados_por_fecha.h"

#include "common/lookups.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/matriculados_por_fecha.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_alumnos_patriculados_por_fecha::Form_alumnos_patriculados_por_fecha(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_alumnos_patriculados_por_fecha"));
    setWindowTitle(QStringLiteral("Alumnos matriculados por fecha"));
    auto* rango = new QGroupBox(QStringLiteral("Seleccione rango de fechas"), this);
    // Both ends start at today, so pressing the button with the dates untouched asks for the
    // current day alone.
    dtp_desde = crea<platform::DateBox>(rango, "dtp_desde", QDate::currentDate());
    dtp_hasta = crea<platform::DateBox>(rango, "dtp_hasta", QDate::currentDate());
    for (QDateEdit* d : {dtp_desde, dtp_hasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    Command1 = crea<QPushButton>(rango, "Command1", QStringLiteral("Listar alumnos matriculados"));
    auto* f = new QHBoxLayout(rango);
    f->addWidget(new QLabel(QStringLiteral("Desde"), rango));
    f->addWidget(dtp_desde);
    f->addWidget(new QLabel(QStringLiteral("Hasta"), rango));
    f->addWidget(dtp_hasta);
    f->addWidget(Command1);
    f->addStretch();
    auto* listado = new QGroupBox(QStringLiteral("Listado de alumnos"), this);
    MSFlexGrid1 = crea<platform::FlexGrid>(listado, "MSFlexGrid1");
    (new QVBoxLayout(listado))->addWidget(MSFlexGrid1);
    lbl_proceso = crea<QLabel>(this, "lbl_proceso", QStringLiteral("En proceso"));
    lbl_proceso->hide();
    Command2 = crea<QPushButton>(this, "Command2", QStringLiteral("Exportar Excel"));
    cmd_salir = crea<QPushButton>(this, "cmd_salir", QStringLiteral("Salir"));
    pgbar = crea<QProgressBar>(this, "pgbar");
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(lbl_proceso);
    abajo->addWidget(pgbar, 1);
    abajo->addWidget(Command2);
    abajo->addWidget(cmd_salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(rango);
    v->addWidget(listado);
    v->addLayout(abajo);
    connect(Command1, &QPushButton::clicked, this, [this] {
        lbl_proceso->show();
        Atrapa(this, [this] { Command1_Click(); });
        lbl_proceso->hide();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command2_Click(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    resize(1100, 600);
}

void Form_alumnos_patriculados_por_fecha::Command1_Click()
{
    // The grid goes back to a blank 2 by 2 before the query, so a range without students, or a
    // query that throws, leaves no rows of the earlier listing behind.
    MSFlexGrid1->clear();
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setRows(2);
    const platform::RecordSet filas = MatriculadosPorFecha(dtp_desde->date(), dtp_hasta->date(), common::mainConnection());
    if (!filas.isEmpty())
        common::LlenaGrillaRecordset(*MSFlexGrid1, filas);
}

void Form_alumnos_patriculados_por_fecha::Command2_Click(const QString& ruta)
{
    // The button passes no path, so the file's path is built from the window title. A caller that
    // gives one gets its file without it being opened and without the message below.
    const QString destino = ruta.isEmpty() ? common::RutaExportacion(windowTitle()) : ruta;
    // The maximum is held at 2 or more so that the bar has a span to move through: a grid of 2
    // rows gives 1 to 2, one of 40 rows gives 1 to 40.
    pgbar->setRange(1, std::max(2, MSFlexGrid1->rows()));
    common::ExportaGrillaConsulta(*MSFlexGrid1, destino, {}, [this](int fila, int) { pgbar->setValue(fila); });
    if (ruta.isEmpty() && !common::AbreDocumento(destino))
        platform::msgBox(QStringLiteral("La planilla quedó en ") + destino, platform::Icon::Information, windowTitle());
}

}  // namespace kalmeo::students
