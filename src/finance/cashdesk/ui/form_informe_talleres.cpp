#include "finance/cashdesk/ui/form_informe_talleres.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "finance/cashdesk/academias.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_informe_talleres::Form_informe_talleres(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_informe_talleres"));
    setWindowTitle(QStringLiteral("Informe Talleres"));
    dtp_inicio = new platform::DateBox(QDate::currentDate());
    dtp_inicio->setObjectName(QStringLiteral("dtp_inicio"));
    dtp_fin = new platform::DateBox(QDate::currentDate());
    dtp_fin->setObjectName(QStringLiteral("dtp_fin"));
    for (QDateEdit* d : {dtp_inicio, dtp_fin}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    Command1 = new QPushButton(QStringLiteral("Generar reporte"));
    Command1->setObjectName(QStringLiteral("Command1"));
    pgbar = new QProgressBar;
    pgbar->setObjectName(QStringLiteral("pgbar"));
    pgbar->setVisible(false);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Fecha inicial"), dtp_inicio);
    f->addRow(QStringLiteral("Fecha final"), dtp_fin);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(f);
    todo->addWidget(Command1);
    todo->addWidget(pgbar);
    connect(Command1, &QPushButton::clicked, this, &Form_informe_talleres::Command1_Click);
}

void Form_informe_talleres::Command1_Click()
{
    pgbar->setVisible(true);
    pgbar->setRange(0, 0);
    try {
        auto& cn = *common::ConexionBD;
        const AjustesCaja caja = ajustesCaja();
        const auto almacen = AlmacenDeAjustes(caja, cn);
        const ResultadoInformeTalleres r = InformeTalleres(dtp_inicio->date(), dtp_fin->date(),
                                                          common::RutaExportacion(QStringLiteral("Informe Talleres")),
                                                          *almacen, caja, cn);
        pgbar->setVisible(false);
        if (r.mensaje)
            platform::dialogs().message(*r.mensaje);
        if (!r.ruta.isEmpty()) {
            ultimoLibro = r.ruta;
            common::AbreDocumento(r.ruta);
        }
    } catch (const std::exception& e) {
        pgbar->setVisible(false);
        common::AvisaExcepcion(e, QStringLiteral("Form_informe_talleres.Command1_Click"));
    }
}

}  // namespace kalmeo::finance
