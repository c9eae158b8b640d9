/*
 * Prints the report of registered and enrolled students for one year. Command1_Click checks the
 * year, has PreparaInscritosMatriculados stage the data, and then configures and launches the
 * form's report control. The staging must come before the launch, because the report reads what
 * was staged.
 */
#include "students/enrolment/ui/form_inscritos_y_matriculados.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/inscritos_matriculados.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QPushButton>
#include <QRegularExpression>

namespace kalmeo::students {

Form_inscritos_y_matriculados::Form_inscritos_y_matriculados(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_inscritos_y_matriculados"));
    setWindowTitle(QStringLiteral("Control de inscritos y matriculados"));
    cb_agno = crea<QComboBox>(this, "cb_agno");
    // The list offers two years, but being editable it also accepts another typed year, so
    // Command1_Click has to validate the text.
    cb_agno->setEditable(true);
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("Generar Reporte"));
    const int actual = QDate::currentDate().year();
    cb_agno->addItems({QString::number(actual), QString::number(actual + 1)});
    cb_agno->setCurrentIndex(0);
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Año"), cb_agno);
    f->addRow(Command1);
    // The control receives a function rather than a connection, so conexionInformes is not called
    // at this point.
    CrystalReport1.setConnectionSource([] { return common::conexionInformes(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    resize(360, 140);
}

void Form_inscritos_y_matriculados::Command1_Click()
{
    static const QRegularExpression cuatro(QStringLiteral("^[0-9]{4}$"));
    const QString anno = cb_agno->currentText().trimmed();
    // Spaces at the ends are trimmed first, so " 2024 " passes, while "24" or "202A" brings up the
    // message and nothing is staged.
    if (!cuatro.match(anno).hasMatch()) {
        platform::msgBox(QStringLiteral("Debe indicar un año de cuatro dígitos."), platform::Icon::Information,
                         QStringLiteral("Datos Faltantes"));
        cb_agno->setFocus();
        return;
    }
    // Staged on the main connection, which the report reads.
    const QString campus = PreparaInscritosMatriculados(anno.toInt(), common::mainConnection());
    // The control lives as long as the form, so formulas from an earlier run are cleared before
    // new ones are set.
    common::LimpiaFormulas(CrystalReport1, 30);
    CrystalReport1.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\inscritos_y_matriculados.rpt"));
    CrystalReport1.setWindowTitle(windowTitle());
    // The report expects a formula text, so the campus name is wrapped in single quotes as a
    // string literal.
    CrystalReport1.setFormula(1, QStringLiteral("establo = '") + campus + QLatin1Char('\''));
    CrystalReport1.setWindowState(platform::report::ReportControl::Maximized);
    CrystalReport1.setDestination(platform::report::ReportControl::ToWindow);
    // Setting the action to 1 launches the report, so file, formula and destination must be set
    // before it.
    CrystalReport1.setAction(1);
}

}  // namespace kalmeo::students
