/*
 * Builds the window that asks for two dates and turns the attendance between them into two
 * workbooks, one per student and one per course. The constructor creates the widgets and proposes
 * a range; the button then hands the dates, the settings, the paths and a progress callback to
 * InformeEntreFechas. The public member rutas decides both where each workbook goes and whether it
 * is opened afterwards.
 */
#include "attendance/ui/form_informe_asis_entre.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::attendance {

Form_informe_asis_entre::Form_informe_asis_entre(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_informe_asis_entre"));
    setWindowTitle(QStringLiteral("Informe Asistencia"));
    const QDate hoy = QDate::currentDate();
    // Without a first day of the period for this calendar year, the range starts on its January 1.
    QDate inicio = InicioPeriodo(hoy.year(), common::mainConnection());
    // With no valid first day, the proposed range in 2025 would run from 2025-01-01 to today.
    if (!inicio.isValid())
        inicio = QDate(hoy.year(), 1, 1);
    DTPicker1 = new platform::DateBox(inicio, this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new platform::DateBox(hoy, this);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    // The loop goes through QDateEdit pointers because the members are declared with that base
    // type, although the objects are DateBox.
    for (QDateEdit* d : {DTPicker1, DTPicker2})
        d->setCalendarPopup(true);
    cmd_generar = new QPushButton(QStringLiteral("Generar"), this);
    cmd_generar->setObjectName(QStringLiteral("cmd_generar"));
    cmd_salir = new QPushButton(QStringLiteral("Salir"), this);
    cmd_salir->setObjectName(QStringLiteral("cmd_salir"));
    pgbar = new QProgressBar(this);
    pgbar->setObjectName(QStringLiteral("pgbar"));
    pgbar2 = new QProgressBar(this);
    pgbar2->setObjectName(QStringLiteral("pgbar2"));
    auto* fechas = new QFormLayout;
    fechas->addRow(QStringLiteral("Desde"), DTPicker1);
    fechas->addRow(QStringLiteral("Hasta"), DTPicker2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_generar);
    botones->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(fechas);
    todo->addWidget(pgbar2);
    todo->addWidget(pgbar);
    todo->addLayout(botones);
    connect(cmd_generar, &QPushButton::clicked, this, [this] { cmd_generar_Click(); });
    connect(cmd_salir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

void Form_informe_asis_entre::cmd_generar_Click()
{
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        // Works on a copy so that the generated paths never reach the member. Storing them in
        // rutas would make the next run take them for paths chosen by the caller: it would reuse
        // the same files and leave them unopened.
        RutasEntre r = rutas;
        if (r.alumnos.isEmpty())
            r.alumnos = common::RutaExportacion(QStringLiteral("Asistencia por alumno"));
        if (r.cursos.isEmpty())
            r.cursos = common::RutaExportacion(QStringLiteral("Asistencia por curso"));
        pgbar->setValue(0);
        const ResultadoEntre resultado =
            InformeEntreFechas(DTPicker1->date(), DTPicker2->date(), LeeAjustesInformes(cn), r, cn,
                               [this](qint64 hechas, qint64 total) {
                                   // The maximum is set before the value on each call, since
                                   // QProgressBar ignores a value outside its range. With a total
                                   // of 50 the range ends at 60, and 50 done shows as 52.
                                   pgbar->setMaximum(int(total) + 10);
                                   pgbar->setValue(int(hechas) + 2);
                               });
        // Both early results end here with a message, so no document is opened for a report that
        // was not produced.
        if (resultado == ResultadoEntre::FechasInvertidas) {
            platform::msgBox(kFechasInvertidas, platform::Icon::Information);
            return;
        }
        if (resultado == ResultadoEntre::SinAsistencia) {
            platform::msgBox(kSinAsistenciaMes, platform::Icon::Information);
            return;
        }
        // Tests the member and not r, whose paths are filled in by now. The two workbooks are
        // decided apart: with a path given just for the students, the course workbook alone is
        // opened.
        if (rutas.alumnos.isEmpty())
            common::AbreDocumento(r.alumnos);
        if (rutas.cursos.isEmpty())
            common::AbreDocumento(r.cursos);
    });
}

}  // namespace kalmeo::attendance
