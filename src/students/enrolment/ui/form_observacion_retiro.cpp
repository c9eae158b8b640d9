/*
 * Builds a small window that finds a withdrawn student through the shared search panel and prints
 * his withdrawal report. The panel's RUN box links the two halves: a pick or prellena fills it,
 * and Command1_Click hands its text to FormulasRetiro, which returns either a notice or the
 * report's formulas. The report control is a member, so its settings last from one print to the
 * next.
 */
#include "students/enrolment/ui/form_observacion_retiro.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/observaciones_curso.h"
#include "students/enrolment/ui/busqueda_alumno_ui.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_observacion_retiro::Form_observacion_retiro(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_observacion_retiro"));
    setWindowTitle(QStringLiteral("Observación retiro"));
    busqueda = new BusquedaAlumnoUi(VarianteBusqueda::Retiro, this);
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("Imprimir"));
    btnOtroProfesor = crea<QPushButton>(this, "btnOtroProfesor", QStringLiteral("Otro Alumno"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(btnOtroProfesor);
    auto* v = new QVBoxLayout(this);
    v->addWidget(busqueda);
    v->addLayout(botones);
    cr_obs.setConnectionSource([] { return common::conexionInformes(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(btnOtroProfesor, &QPushButton::clicked, this, [this] { busqueda->limpia(); });
    resize(460, 320);
}

void Form_observacion_retiro::prellena(const common::AperturaObservacion& a)
{
    busqueda->txt_NombreCompleto->setText(a.nombreCompleto);
    // The RUN goes in last, so a search started by the name cannot replace it.
    busqueda->txt_RutBusqueda->setText(a.run);
}

void Form_observacion_retiro::Command1_Click()
{
    Atrapa(this, [&] {
        // The RUN box as it stands: opened from the withdrawal step it holds the RUN before any pick.
        const InformeRetiro r = FormulasRetiro(busqueda->txt_RutBusqueda->text(), common::loginState().AnnoActual.toInt(),
                                               QTime::currentTime(), common::mainConnection());
        // A notice ends the print here, before the report control is touched.
        if (r.aviso) {
            platform::dialogs().message(*r.aviso);
            return;
        }
        // The slots are emptied first, or a shorter set of formulas would leave the previous
        // student's behind.
        common::LimpiaFormulas(cr_obs, 30);
        cr_obs.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\Rpt\\alumno_baja.rpt"));
        for (int i = 0; i < r.formulas.size(); ++i)
            cr_obs.setFormula(i, r.formulas[i]);
        cr_obs.setDestination(platform::report::ReportControl::ToWindow);
        // This starts the report, so file, formulas and destination must be set by now.
        cr_obs.setAction(1);
    });
}

}  // namespace kalmeo::students
