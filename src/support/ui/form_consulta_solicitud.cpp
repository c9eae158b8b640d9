#include "support/ui/form_consulta_solicitud.h"

#include "platform/ui/grid.h"
#include "platform/ui/report/report_control.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kalmeo::support {

Form_Consulta_Solicitud::Form_Consulta_Solicitud(QWidget* parent)
    : QWidget(parent), reporte_(std::make_unique<platform::report::ReportControl>())
{
    setObjectName(QStringLiteral("Form_Consulta_Solicitud"));
    txt_colegio = new QLineEdit(this);
    txt_folio = new QLineEdit(this);
    txt_fecha = new QLineEdit(this);
    txt_usuario = new QLineEdit(this);
    txt_tipo = new QLineEdit(this);
    txt_ticket = new QLineEdit(this);
    txt_estado = new QLineEdit(this);
    txt_solicitud = new QPlainTextEdit(this);
    grid_respuestas = new platform::FlexGrid(this);
    cmd_imprimir = new QPushButton(this);
    cmd_salir = new QPushButton(this);
}

Form_Consulta_Solicitud::~Form_Consulta_Solicitud() = default;

bool Form_Consulta_Solicitud::generar_consulta(const QString&, const QString&) { return false; }
void Form_Consulta_Solicitud::imprimir_consulta() {}
platform::report::ReportControl& Form_Consulta_Solicitud::reporte() { return *reporte_; }
void Form_Consulta_Solicitud::muestra() {}

}  // namespace kalmeo::support
