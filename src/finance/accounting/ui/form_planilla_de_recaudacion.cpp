#include "finance/accounting/ui/form_planilla_de_recaudacion.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "finance/accounting/planilla_recaudacion.h"
#include "platform/ui/dialogs.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_planilla_de_recaudacion::Form_planilla_de_recaudacion(QWidget* parent)
    : QWidget(parent), cajas(CreaCajasRangoFolios())
{
    setObjectName(QStringLiteral("Form_planilla_de_recaudacion"));
    setWindowTitle(QStringLiteral("Planilla de recaudación"));
    Command1 = new QPushButton(QStringLiteral("Generar reporte"));
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cajas.rejilla);
    todo->addWidget(Command1);
    todo->addStretch(1);
    resize(QSize(340, 0).expandedTo(sizeHint()));

    // The template reads this connection's work tables.
    CrystalReport1.setConnectionSource([] { return common::ConexionBD; });
    connect(Command1, &QPushButton::clicked, this, &Form_planilla_de_recaudacion::Command1_Click);
}

void Form_planilla_de_recaudacion::Command1_Click()
{
    const auto rango = LeeCajasRangoFolios(cajas);
    if (!rango)
        return;
    QString etapa = QStringLiteral("Planilla de recaudación: construcción");
    try {
        const PlanillaRecaudacion p = GeneraPlanillaRecaudacion(*rango, *common::ConexionBD);
        if (p.establo.isEmpty()) {
            platform::msgBox(AvisoSinCampus(p.campus), platform::Icon::Warning);
            return;
        }
        etapa = QStringLiteral("Planilla de recaudación: informe");
        LanzaInformeRendicion(CrystalReport1, kInformePlanilla, p.establo);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, etapa);
    }
}

}  // namespace kalmeo::finance
