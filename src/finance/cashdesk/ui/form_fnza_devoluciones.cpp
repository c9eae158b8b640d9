#include "finance/cashdesk/ui/form_fnza_devoluciones.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/reloj.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/cashdesk/devoluciones.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/ui/acceso.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_control.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

template <typename W>
W* conNombreDevolucion(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

void muestraAvisosDevolucion(const Avisos& avisos)
{
    for (const platform::MessageRequest& m : avisos.mensajes)
        platform::dialogs().message(m);
}

}  // namespace

Form_fnza_devoluciones::Form_fnza_devoluciones(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_fnza_devoluciones"));
    setWindowTitle(QStringLiteral("Devoluciones"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = conNombreDevolucion(new QGroupBox(QStringLiteral("Boleta")), "Frame1");
    Text_Boleta = conNombreDevolucion(new QLineEdit, "Text_Boleta");
    Option1 = conNombreDevolucion(new QRadioButton(QStringLiteral("Colegio")), "Option1");
    Option2 = conNombreDevolucion(new QRadioButton(QStringLiteral("Pre-Kinder")), "Option2");
    Option1->setChecked(true);
    Btn_Buscar = conNombreDevolucion(new QPushButton(QStringLiteral("Buscar")), "Btn_Buscar");
    auto* busca = new QHBoxLayout(Frame1);
    auto* numero = new QFormLayout;
    numero->addRow(QStringLiteral("Boleta Nº"), Text_Boleta);
    busca->addLayout(numero);
    busca->addWidget(Option1);
    busca->addWidget(Option2);
    busca->addWidget(Btn_Buscar);
    // A printed number has ten digits at most: a longer paste is refused whole, never cut to a number
    // nobody typed.
    common::LimitaCaja(Text_Boleta, 11);

    Frame2 = conNombreDevolucion(new QGroupBox(QStringLiteral("Boleta Nº")), "Frame2");
    auto* datos = new QFormLayout;
    const auto caja = [&](const char* nombre, const char* etiqueta) {
        auto* t = conNombreDevolucion(new QLineEdit, nombre);
        t->setReadOnly(true);
        datos->addRow(QString::fromUtf8(etiqueta), t);
        return t;
    };
    Text1 = caja("Text1", "Colegio");
    Text2 = caja("Text2", "Apoderado");
    Text3 = caja("Text3", "Alumno");
    Text4 = caja("Text4", "Fecha");
    Text5 = caja("Text5", "Monto");
    Text6 = caja("Text6", "Estado");
    Text2->setMinimumWidth(320);
    grilla_dtll_blta = conNombreDevolucion(new platform::FlexGrid, "grilla_dtll_blta");
    grilla_dtll_blta->setMinimumHeight(140);
    datos->addRow(QStringLiteral("Detalle"), grilla_dtll_blta);
    (new QVBoxLayout(Frame2))->addLayout(datos);

    Frame3 = conNombreDevolucion(new QGroupBox, "Frame3");
    Combo1 = conNombreDevolucion(new QComboBox, "Combo1");
    DTPicker1 = conNombreDevolucion(new platform::DateBox, "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Command4 = conNombreDevolucion(new QPushButton(QStringLiteral("Devolver")), "Command4");
    Command5 = conNombreDevolucion(new QPushButton(QStringLiteral("Cancelar")), "Command5");
    auto* devo = new QFormLayout(Frame3);
    devo->addRow(QStringLiteral("Glosa"), Combo1);
    devo->addRow(QStringLiteral("Fecha"), DTPicker1);
    auto* botonesDevo = new QHBoxLayout;
    botonesDevo->addWidget(Command4);
    botonesDevo->addWidget(Command5);
    devo->addRow(botonesDevo);

    Command1 = conNombreDevolucion(new QPushButton(QStringLiteral("Otra Boleta")), "Command1");
    Command2 = conNombreDevolucion(new QPushButton(QStringLiteral("Realizar Devolución")), "Command2");
    Command6 = conNombreDevolucion(new QPushButton(QStringLiteral("Imprimir Comprobante")), "Command6");
    Command3 = conNombreDevolucion(new QPushButton(QStringLiteral("Salir")), "Command3");
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command6, Command3})
        botones->addWidget(b);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(Frame1);
    principal->addWidget(Frame2);
    principal->addWidget(Frame3);
    principal->addLayout(botones);

    connect(Btn_Buscar, &QPushButton::clicked, this, &Form_fnza_devoluciones::Btn_Buscar_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_fnza_devoluciones::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_fnza_devoluciones::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Form_fnza_devoluciones::Command4_Click);
    connect(Command5, &QPushButton::clicked, Frame3, &QWidget::hide);
    connect(Command6, &QPushButton::clicked, this, &Form_fnza_devoluciones::Command6_Click);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    Frame3->hide();
    Command6->setEnabled(false);
    LimpiaPantalla();
}

Form_fnza_devoluciones* Form_fnza_devoluciones::Abre()
{
    if (!AdministradorHerramientas())
        return nullptr;
    auto* f = new Form_fnza_devoluciones;
    if (!f->carga()) {
        delete f;
        return nullptr;
    }
    return f;
}

bool Form_fnza_devoluciones::carga()
{
    try {
        const QDate hoy = common::Reloj::Hoy(*common::ConexionBD);
        DTPicker1->setMaximumDate(hoy);
        DTPicker1->setDate(hoy);
        Combo1->clear();
        // The reason's code travels with its entry, so two reasons of one text stay apart.
        for (const GlosaDevolucion& g : GlosasDevolucion(*common::ConexionBD))
            Combo1->addItem(g.descripcion, g.codigo);
        Combo1->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_fnza_devoluciones.Form_Load"));
        return false;
    }
    return true;
}

QString Form_fnza_devoluciones::campus()
{
    return CodigoCampusDevolucion(Option1->isChecked() ? EmpresaDevolucion::Colegio : EmpresaDevolucion::PreKinder,
                                  *common::ConexionBD);
}

void Form_fnza_devoluciones::LimpiaPantalla()
{
    Text_Boleta->clear();
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6})
        t->clear();
    grilla_dtll_blta->clear();
    grilla_dtll_blta->setRows(2);
    grilla_dtll_blta->setCols(3);
    grilla_dtll_blta->setFixedRows(1);
    grilla_dtll_blta->setFixedCols(0);
    grilla_dtll_blta->setFormatString(QStringLiteral("<Mes|<Concepto|>Monto"));
    grilla_dtll_blta->setColWidth(0, 1000);
    grilla_dtll_blta->setColWidth(1, 1200);
    grilla_dtll_blta->setColWidth(2, 1000);
    Frame1->setEnabled(true);
    Frame2->setEnabled(false);
    Command2->setEnabled(false);
    folioBlta_ = 0;
    folioFisico_ = 0;
    colegio_.clear();
    boleta_ = {};
}

void Form_fnza_devoluciones::Btn_Buscar_Click()
{
    if (!NumeroBoletaDevolucion(Text_Boleta->text()))
        return;
    BuscaBoleta();
}

void Form_fnza_devoluciones::BuscaBoleta()
{
    const std::optional<qint64> numero = NumeroBoletaDevolucion(Text_Boleta->text());
    if (!numero)
        return;
    Frame1->setEnabled(false);
    try {
        const QString colegio = campus();
        const BoletaDevolucion b = BuscaBoletaDevolucion(*numero, colegio, *common::ConexionBD);
        if (b.estado == EstadoDevolucion::NoEncontrada) {
            platform::msgBox(QStringLiteral("Boleta no encontrada en el sistema"), Icon::Warning,
                             QStringLiteral("BOLETA NO INGRESADA"));
        } else {
            boleta_ = b;
            folioBlta_ = b.folioBlta;
            folioFisico_ = b.folioFisico;
            colegio_ = colegio;
            Text1->setText(b.nombreColegio);
            Text2->setText(b.apoderado);
            Text3->setText(b.alumno);
            Text4->setText(b.fecha);
            Text5->setText(b.monto);
            Text6->setText(b.estadoTexto);
            Command6->setEnabled(b.estado == EstadoDevolucion::Devuelta);
            grilla_dtll_blta->setRows(static_cast<int>(b.lineas.size()) + 2);
            for (int i = 0; i < static_cast<int>(b.lineas.size()); ++i) {
                grilla_dtll_blta->setTextMatrix(i + 1, 0, b.lineas[i].mes);
                grilla_dtll_blta->setTextMatrix(i + 1, 1, b.lineas[i].concepto);
                grilla_dtll_blta->setTextMatrix(i + 1, 2, b.lineas[i].monto);
            }
            Command2->setEnabled(b.estado == EstadoDevolucion::Devolvible);
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_fnza_devoluciones.BuscaBoleta"));
    }
    Frame2->setEnabled(true);
}

void Form_fnza_devoluciones::Command1_Click()
{
    Frame1->setEnabled(true);
    Frame2->setEnabled(false);
    Command2->setEnabled(false);
    Command6->setEnabled(false);
    Frame3->hide();
    LimpiaPantalla();
}

void Form_fnza_devoluciones::Command2_Click()
{
    if (platform::msgBox(QStringLiteral("¿Posee en su poder la copia de boleta a hacer devolución?"), Icon::Question,
                         QStringLiteral("REQUISITO"), Buttons::YesNo) != Answer::Yes)
        return;
    const QString crlf = QStringLiteral("\r\n");
    platform::msgBox(QStringLiteral("Debe asegurar el registro de los siguientes datos al reverso de la boleta:") + crlf +
                         crlf + QStringLiteral(" - NONMBRE APODERADO.") + crlf + QStringLiteral(" - RUT.") + crlf +
                         QStringLiteral(" - FONO.") + crlf + QStringLiteral(" - FECHA DE RECEPCIÓN DEL DINERO.") + crlf +
                         QStringLiteral(" - MONTO RECIBIDO.") + crlf + QStringLiteral(" - FIRMA DE RECEPCIÓN CONFORME."),
                     Icon::Information, QStringLiteral("REQUISITOS"));
    Frame3->show();
}

void Form_fnza_devoluciones::Command4_Click()
{
    if (folioBlta_ == 0)
        return;
    if (Combo1->currentIndex() < 0 || Combo1->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Elija en \"Glosa\" el motivo de la devolución."), Icon::Warning,
                         QStringLiteral("Devoluciones"));
        Combo1->setFocus();
        return;
    }
    PedidoDevolucion p;
    p.folioBlta = folioBlta_;
    p.colegio = colegio_;
    p.glosa = Combo1->currentData().toInt();
    p.fecha = DTPicker1->date();
    p.textoGlosa = Combo1->currentText();
    if (platform::dialogs().message(PreguntaDevolucion(boleta_, p)) != Answer::Yes)
        return;
    ResultadoDevolucion r;
    try {
        r = Devolver(p, *common::ConexionBD);
    } catch (const ErrorFinanzas& e) {
        common::AvisaError(e.descripcion(), e.origen(), QString::number(e.numero()));
        return;
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_fnza_devoluciones.Devolver"));
        return;
    }
    // The transaction has ended: what it had to say is shown now.
    muestraAvisosDevolucion(r.avisos);
    if (!r.hecha)
        return;
    Command6->setEnabled(true);
    Command2->setEnabled(false);
    Text6->setText(QStringLiteral("DEVOLUCIÓN"));
    Frame3->hide();
    platform::dialogs().message(DevolucionHecha(boleta_));
}

void Form_fnza_devoluciones::Command6_Click()
{
    if (folioBlta_ == 0)
        return;
    platform::report::ReportControl& cr = informe_ ? *informe_ : common::CrystalReport();
    try {
        common::LimpiaAlTerminar limpia(cr, 99);
        common::LimpiaFormulas(cr, 99);
        cr.setDestination(platform::report::ReportControl::ToWindow);
        cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\devoluciones.rpt"));
        cr.setWindowState(platform::report::ReportControl::Maximized);
        cr.setWindowTitle(QStringLiteral("Comprobante de Devolución"));
        // The receipt the search found, by its number and campus as bound values.
        cr.setSelectionFormula(QString());
        cr.addSelectionFilter(QStringLiteral("{fnza_boletas.FOLIO_BLTA_FISICO}"), folioFisico_);
        cr.addSelectionFilter(QStringLiteral("{fnza_boletas.COLEGIO}"), colegio_);
        cr.setAction(1);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_fnza_devoluciones.Imprimir"));
        return;
    }
    platform::msgBox(QStringLiteral("Adjunte el comprobante a la boleta (original y copia)"), Icon::Information,
                     QStringLiteral("Impresión"));
}

}  // namespace kalmeo::finance
