#include "finance/accounting/ui/form_rendicion.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "finance/accounting/rendicion.h"
#include "platform/ui/dialogs.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_rendicion::Form_rendicion(QWidget* parent) : QWidget(parent), cajas(CreaCajasRangoFolios())
{
    setObjectName(QStringLiteral("Form_rendicion"));
    setWindowTitle(QStringLiteral("Form1"));
    Command1 = new QPushButton(QStringLiteral("Generar informe"));
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cajas.rejilla);
    todo->addWidget(Command1);
    todo->addStretch(1);
    resize(QSize(340, 0).expandedTo(sizeHint()));

    // Both templates read this connection's work tables.
    CrystalReport1.setConnectionSource([] { return common::ConexionBD; });
    connect(Command1, &QPushButton::clicked, this, &Form_rendicion::Command1_Click);
}

void Form_rendicion::Command1_Click()
{
    const auto rango = LeeCajasRangoFolios(cajas);
    if (!rango)
        return;
    QString etapa = QStringLiteral("Rendición: construcción");
    try {
        const Rendicion r = GeneraRendicion(*rango, *common::ConexionBD);
        if (r.establo.isEmpty()) {
            platform::msgBox(AvisoSinCampus(r.campus), platform::Icon::Warning);
            return;
        }
        for (const char* informe : kInformesRendicion) {
            etapa = QStringLiteral("Rendición: informe ") + QString::fromLatin1(informe).section(QLatin1Char('\\'), -1);
            LanzaInformeRendicion(CrystalReport1, informe, r.establo);
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, etapa);
    }
}

}  // namespace kalmeo::finance
