/*
 * Prints the student list of the course chosen in the picker. Imprimir_Click passes the choice to
 * PreparaListadoAlumnos, which stages the rows and returns the heading texts, and then hands those
 * texts to the report as formulas. The report control is kept between runs, so each run clears its
 * formulas before setting them.
 */
#include "students/enrolment/ui/form_listado_alumnos.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/informes.h"
#include "common/ui/selector_curso_ui.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/listado_alumnos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_Listado_Alumnos::Form_Listado_Alumnos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Listado_Alumnos"));
    setWindowTitle(QStringLiteral("Listado de Alumnos"));
    // The years run from the list's first year to the workstation's, written without a blank.
    int primerAnno = 2005;
    // If the query fails before the assignment, the 2005 given above remains the first year of the
    // picker.
    Atrapa(this, [&] { primerAnno = PrimerAnnoListado(common::mainConnection()); });
    Frame1 = new common::SelectorCursoUi(common::FuenteSelectorCursoBD(common::mainConnection()),
                                         {.textos = {.primerAgno = primerAnno, .prefijoNumero = QString()},
                                          .letraVisible = true},
                                         this);
    // These members are shortcuts to the picker's own lists, not new widgets. They stay valid only
    // as long as Frame1 exists.
    IC_Agno = Frame1->IC_Agno;
    IC_Ensenanza = Frame1->IC_Ensenanza;
    IC_Nivel = Frame1->IC_Nivel;
    IC_Letra = Frame1->IC_Letra;
    Check_Letra = Frame1->Check_Letra;
    cmd_Imprimir = crea<QPushButton>(this, "cmd_Imprimir", QStringLiteral("Imprimir"));
    cmd_Salir = crea<QPushButton>(this, "cmd_Salir", QStringLiteral("Salir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_Imprimir);
    botones->addWidget(cmd_Salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addLayout(botones);
    cr.setConnectionSource([] { return common::conexionInformes(); });

    connect(cmd_Imprimir, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Imprimir_Click(); }); });
    connect(cmd_Salir, &QPushButton::clicked, this, &QWidget::close);
    // The picker is loaded here without a year argument, so the starting year is left to the
    // picker.
    Frame1->Carga();
    resize(480, 260);
}

void Form_Listado_Alumnos::Imprimir_Click()
{
    // The course's rows are staged on the main connection, which the report reads.
    const ListadoPreparado l = PreparaListadoAlumnos(IC_Agno->currentText().toInt(), Frame1->curso().codEns,
                                                     IC_Nivel->currentText(), IC_Letra->currentText(),
                                                     common::mainConnection());
    // Formulas left from an earlier print are removed first; otherwise one that is not set again
    // below could carry over.
    common::LimpiaFormulas(cr, 30);
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\Rpt\\datos_alumnos.rpt"));
    cr.setWindowTitle(windowTitle());
    // Each formula is passed as name = 'text'. For a course text of 3B, the third one becomes
    // curso = '3B'. The names must match those used inside datos_alumnos.rpt.
    cr.setFormula(3, QStringLiteral("nom_est = '") + l.nomEst + QLatin1Char('\''));
    cr.setFormula(4, QStringLiteral("dir_est = '") + l.dirEst + QLatin1Char('\''));
    cr.setFormula(5, QStringLiteral("curso = '") + l.curso + QLatin1Char('\''));
    cr.setDestination(platform::report::ReportControl::ToWindow);
    // This assignment starts the report, so it comes after the staging and all the settings above.
    cr.setAction(1);
}

}  // namespace kalmeo::students
