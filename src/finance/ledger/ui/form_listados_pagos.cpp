#include "finance/ledger/ui/form_listados_pagos.h"

#include "common/establecimientos.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "finance/ledger/listados_pagos.h"
#include "finance/ledger/ui/listados_alumnos.h"
#include "finance/shared/reglas_campus.h"
#include "finance/shared/ui/atrapa.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/report/report_control.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using grillas::nombrado;
using listados::armaPie;
using listados::exportaListado;
using listados::llenaGrilla;
using listados::marcoEnProceso;

// ---- Form_Convenios ----

Form_Convenios::Form_Convenios(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Convenios"));
    setWindowTitle(QStringLiteral("Imprimir Convenios"));
    auto* anio = new QGroupBox(QStringLiteral("Año"), this);
    cb_agno = nombrado(new QComboBox(anio), QStringLiteral("cb_agno"));
    (new QVBoxLayout(anio))->addWidget(cb_agno);
    auto* conv = new QGroupBox(QStringLiteral("Seleccione Convenio"), this);
    auto* lc = new QVBoxLayout(conv);
    const char* textos[] = {"Convenio Jardin", "Convenio Carabineros", "Convenio Investigaciones",
                            "Convenio Municipalidad"};
    auto* grupo = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = nombrado(new QRadioButton(QString::fromLatin1(textos[i]), conv), QStringLiteral("Option1_%1").arg(i));
        grupo->addButton(Option1[i], i);
        lc->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);
    cmd_Imprimir = nombrado(new QPushButton(QStringLiteral("Imprimir"), this), QStringLiteral("cmd_Imprimir"));
    cmd_Salir = nombrado(new QPushButton(QStringLiteral("Salir"), this), QStringLiteral("cmd_Salir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_Imprimir);
    botones->addWidget(cmd_Salir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(anio);
    todo->addWidget(conv);
    todo->addLayout(botones);
    connect(cmd_Imprimir, &QPushButton::clicked, this, [this] { atrapaEnVentana(this, [this] { cmd_Imprimir_Click(); }); });
    connect(cmd_Salir, &QPushButton::clicked, this, &QWidget::close);
}

void Form_Convenios::carga()
{
    const int actual = common::loginState().AnnoActual.toInt();
    cb_agno->clear();
    for (int a = 2005; a <= actual; ++a)
        cb_agno->addItem(QString::number(a));
    cb_agno->setCurrentText(QString::number(actual));
}

void Form_Convenios::cmd_Imprimir_Click()
{
    preparaInforme();
    common::CrystalReport().setAction(1);
}

void Form_Convenios::preparaInforme()
{
    auto& cn = common::mainConnection();
    const common::DatosEstablecimiento est = common::LeePrimerEstablecimiento(cn);
    int opcion = 0;
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked())
            opcion = i;
    const QString plantilla =
        PreparaConvenios(cb_agno->currentText().trimmed().toInt(), static_cast<OpcionConvenio>(opcion), cn);
    auto& cr = common::CrystalReport();
    common::LimpiaFormulas(cr, 30);
    // The work table holds just this list: a selection left by the report printed before must not
    // filter it (or name a table it lacks).
    cr.setSelectionFormula(QString());
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\") + plantilla);
    cr.setFormula(3, QStringLiteral("est = '") + est.nombre + QLatin1Char('\''));
    cr.setFormula(4, QStringLiteral("dir = '") + est.direccion + QLatin1Char('\''));
    cr.setDestination(0);
}

// ---- Form_pagos_alumnos_con_descuento_hermano ----

Form_pagos_alumnos_con_descuento_hermano::Form_pagos_alumnos_con_descuento_hermano(std::function<QDate()> hoy,
                                                                                   QWidget* parent)
    : QWidget(parent), hoy_(hoy ? std::move(hoy) : [] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("Form_pagos_alumnos_con_descuento_hermano"));
    setWindowTitle(QStringLiteral("Deuda alumnos con descuento de hermano"));
    cb_agno = nombrado(new QComboBox(this), QStringLiteral("cb_agno"));
    listados::armaListado(this, cb_agno);
}

void Form_pagos_alumnos_con_descuento_hermano::carga()
{
    const int actual = common::loginState().AnnoActual.toInt();
    cb_agno->clear();
    for (int a = 2011; a <= actual; ++a)
        cb_agno->addItem(QString::number(a));
    cb_agno->setCurrentText(QString::number(actual));
}

void Form_pagos_alumnos_con_descuento_hermano::Command1_Click()
{
    Frame2->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    MSFlexGrid1->clear();
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setRows(2);
    ListaDeudaHermanos r;
    try {
        r = DeudaAlumnosHermanos(cb_agno->currentText().trimmed().toInt(), hoy_(), common::mainConnection());
    } catch (...) {
        Frame2->hide();
        throw;
    }
    if (!r.filas.isEmpty())
        llenaGrilla(*MSFlexGrid1, r.filas, pgbar);
    Frame2->hide();
    if (r.aviso)
        platform::dialogs().message(*r.aviso);
}

void Form_pagos_alumnos_con_descuento_hermano::Command2_Click(const QString& ruta)
{
    exportaListado(this, *MSFlexGrid1, pgbar, QStringLiteral("Deuda alumnos con descuento de hermano"), {}, ruta);
}

// ---- Form_Alumnos_Matriculados_Forma_Pago ----

Form_Alumnos_Matriculados_Forma_Pago::Form_Alumnos_Matriculados_Forma_Pago(std::function<QDate()> hoy, QWidget* parent)
    : QWidget(parent), hoy_(hoy ? std::move(hoy) : [] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("Form_Alumnos_Matriculados_Forma_Pago"));
    setWindowTitle(QStringLiteral("Alumnos Matriculados por Forma de Pago"));
    auto* Frame1 = nombrado(new QGroupBox(QStringLiteral("Exportar Alumnos Matriculados"), this), QStringLiteral("Frame1"));
    fp_mensualidad = nombrado(new QComboBox(Frame1), QStringLiteral("fp_mensualidad"));
    fp_mensualidad->setEditable(true);
    cb_encargado = nombrado(new QComboBox(Frame1), QStringLiteral("cb_encargado"));
    cb_encargado->setEditable(true);
    DTP_inicio = nombrado(new platform::DateBox(Frame1), QStringLiteral("DTP_inicio"));
    DTP_hasta = nombrado(new platform::DateBox(Frame1), QStringLiteral("DTP_hasta"));
    for (QDateEdit* d : {DTP_inicio, DTP_hasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    Command1 = nombrado(new QPushButton(QStringLiteral("Listar apoderados"), Frame1), QStringLiteral("Command1"));
    Frame2 = marcoEnProceso(Frame1);
    MSFlexGrid1 = nombrado(new platform::FlexGrid(Frame1), QStringLiteral("MSFlexGrid1"));
    auto* l = new QGridLayout(Frame1);
    l->addWidget(new QLabel(QStringLiteral("Forma de Pago"), Frame1), 0, 0);
    l->addWidget(fp_mensualidad, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Usuario Ingreso"), Frame1), 0, 2);
    l->addWidget(cb_encargado, 0, 3);
    l->addWidget(new QLabel(QStringLiteral("Desde"), Frame1), 1, 0);
    l->addWidget(DTP_inicio, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Hasta"), Frame1), 1, 2);
    l->addWidget(DTP_hasta, 1, 3);
    l->addWidget(Command1, 1, 4);
    l->addWidget(Frame2, 1, 5);
    l->addWidget(MSFlexGrid1, 2, 0, 1, 6);
    l->setRowStretch(2, 1);
    armaPie(this, Frame1);
    resize(1100, 640);
}

void Form_Alumnos_Matriculados_Forma_Pago::carga()
{
    auto& cn = common::mainConnection();
    DTP_inicio->setDate(hoy_());
    DTP_hasta->setDate(hoy_());
    cb_encargado->clear();
    cb_encargado->addItem(QStringLiteral("Todos"));
    cb_encargado->addItems(UsuariosMatricula(ajustesFormaPago(cn).agnoUsuarios, cn));
    cb_encargado->setCurrentText(QStringLiteral("Todos"));
    fp_mensualidad->clear();
    fp_mensualidad->addItems(FormasPagoCampus(CodigoCampus(cn)));
    fp_mensualidad->setCurrentText(QStringLiteral("Efectivo"));
}

void Form_Alumnos_Matriculados_Forma_Pago::Command1_Click()
{
    Frame2->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FiltroFormaPago f;
    f.formaPago = fp_mensualidad->currentText();
    f.usuario = cb_encargado->currentText();
    f.desde = DTP_inicio->date();
    f.hasta = DTP_hasta->date();
    ListaFormaPago r;
    try {
        r = AlumnosPorFormaPago(f, common::mainConnection());
    } catch (...) {
        Frame2->hide();
        throw;
    }
    if (r.tipo != TipoListaFormaPago::Ninguna) {
        if (r.filas.isEmpty()) {
            MSFlexGrid1->clear();
            MSFlexGrid1->setRows(2);
        } else {
            llenaGrilla(*MSFlexGrid1, r.filas, pgbar);
        }
    }
    Frame2->hide();
    if (r.aviso)
        platform::dialogs().message(*r.aviso);
}

void Form_Alumnos_Matriculados_Forma_Pago::Command2_Click(const QString& ruta)
{
    // The date columns follow the payment form chosen when exporting, as the list they belong to.
    common::FormatoExportacion formato;
    formato.columnasFecha = ColumnasFecha(fp_mensualidad->currentText());
    formato.columnasTexto << 6;  // column G keeps its digits as typed
    exportaListado(this, *MSFlexGrid1, pgbar, QStringLiteral("Alumnos Matriculados por Forma de Pago"), formato, ruta);
}

}  // namespace kalmeo::finance
