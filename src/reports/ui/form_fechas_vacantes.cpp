/*
 * Builds a chooser of three radio buttons and an accept button, and turns the position of the
 * checked one into the scenario number that the projection opener receives. The widgets are
 * created in code and owned through their Qt parents, so nothing is deleted by hand. The accept
 * handler is the single way out that opens the projection.
 */
#include "reports/ui/form_fechas_vacantes.h"

#include "common/ui/apertura_vacantes.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::reports {

FormFechasVacantes::FormFechasVacantes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormFechas"));
    setWindowTitle(QStringLiteral("Proyección de Vacantes"));
    auto* raiz = new QVBoxLayout(this);
    Frame_Vacantes = new QGroupBox(QStringLiteral("Seleccione tipo de informe"), this);
    Frame_Vacantes->setObjectName(QStringLiteral("Frame_Vacantes"));
    raiz->addWidget(Frame_Vacantes);
    auto* v = new QVBoxLayout(Frame_Vacantes);
    const char* opciones[] = {"Vacantes Proyectadas", "Vacantes Reales", "Vacantes Finales"};
    for (int i = 0; i < 3; ++i) {
        Opt_vacantes[i] = new QRadioButton(QString::fromLatin1(opciones[i]), Frame_Vacantes);
        Opt_vacantes[i]->setObjectName(QStringLiteral("Opt_vacantes_%1").arg(i));
        v->addWidget(Opt_vacantes[i]);
    }
    btn_acep_vacantes = new QPushButton(QStringLiteral("Aceptar"), Frame_Vacantes);
    btn_acep_vacantes->setObjectName(QStringLiteral("btn_acep_vacantes"));
    v->addWidget(btn_acep_vacantes);
    connect(btn_acep_vacantes, &QPushButton::clicked, this, [this] { btn_acep_vacantes_Click(); });
}

void FormFechasVacantes::btn_acep_vacantes_Click()
{
    // The radio index starts at 0 and the scenario at 1: with the second button checked, i is 1
    // and escenario_ becomes 2.
    for (int i = 0; i < 3; ++i)
        if (Opt_vacantes[i]->isChecked())
            escenario_ = i + 1;
    common::AbreProyeccionVacantes({escenario_});
    close();
}

}  // namespace kalmeo::reports
