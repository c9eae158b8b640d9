#include "finance/ledger/ui/form_edicion_mensualidad.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/ui/anchos.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::FlexGrid;
using namespace grillas;

namespace {

QString fecha(const QDate& d)
{
    return common::FormatoFecha(d, QStringLiteral("D"));
}

}  // namespace

Form_Edicion_Mensualidad::Form_Edicion_Mensualidad(QWidget* parent)
    : VentanaCorreccion({.ventana = "Form_Edicion_Mensualidad",
                         .titulo = QStringLiteral("Edicion de Mensualidades"),
                         .tituloAnno = QStringLiteral("Año de Edición"),
                         .alumnos = QStringLiteral("<RUN|<Nombre"),
                         .anchosAlumnos = {1200, 7000},
                         .mensualidades = QStringLiteral("^Fecha Venc.|^Monto|^Estado"),
                         .anchosMensualidades = {1000, 850, 1000},
                         .focoEnAlumnos = true},
                        parent)
{
    Command5 = nombrado(new QPushButton(QStringLiteral("Ajuste de mensualidades")), "Command5");
    // Outside the detail frame: it stays usable while editing and reopens the frame.
    raiz_->addWidget(Command5, 0, Qt::AlignRight);

    Frame_Edicion = nombrado(new QGroupBox(QStringLiteral("Editar Montos Detalle")), "Frame_Edicion");
    Label4 = nombrado(new QLabel, "Label4");
    Label5 = nombrado(new QLabel, "Label5");
    Label3 = nombrado(new QLabel, "Label3");
    auto monto = [](const char* nombre) {
        auto* t = nombrado(new QLineEdit, nombre);
        t->setAlignment(Qt::AlignRight);
        common::LimitaCaja(t, 20);
        return t;
    };
    Text3 = monto("Text3");
    Text4 = monto("Text4");
    Text5 = monto("Text5");
    Text8 = monto("Text8");
    Text7 = monto("Text7");
    ImageCombo1 = nombrado(new QComboBox, "ImageCombo1");
    Text6 = monto("Text6");
    Text9 = nombrado(new QLineEdit, "Text9");
    common::LimitaCaja(Text9, 255);
    Command2 = nombrado(new QPushButton(QStringLiteral("Guardar")), "Command2");
    Command3 = nombrado(new QPushButton(QStringLiteral("Cancelar")), "Command3");
    {
        auto* l = new QGridLayout(Frame_Edicion);
        l->addWidget(Label4, 0, 0, 1, 4);
        l->addWidget(Label5, 1, 0, 1, 2);
        l->addWidget(Label3, 1, 2, 1, 2);
        const std::pair<const char*, QWidget*> campos[] = {
            {"Valor Mensualidad", Text3}, {"Exención Hermano", Text4},   {"Exención por Beca", Text5},
            {"Exención Tipo Pago", Text8}, {"Exención Convenio", Text7}, {"Tipo de Convenio", ImageCombo1},
            {"Descuento de Ajuste", Text6}, {"Motivo", Text9},
        };
        int fila = 2;
        for (const auto& [etiqueta, campo] : campos) {
            l->addWidget(new QLabel(QString::fromUtf8(etiqueta)), fila, 0);
            l->addWidget(campo, fila, 1, 1, 3);
            ++fila;
        }
        auto* botones = new QHBoxLayout;
        botones->addStretch();
        botones->addWidget(Command2);
        botones->addWidget(Command3);
        l->addLayout(botones, fila, 0, 1, 4);
    }
    raiz_->addWidget(Frame_Edicion);
    resize(1100, 760);

    connect(Command5, &QPushButton::clicked, this, [this] { AbreEdicion(GrillaDtll->row()); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Text3->installEventFilter(this);
}

void Form_Edicion_Mensualidad::abre()
{
    IniciaVentana();
    Frame_Edicion->hide();
    LlenaAnnos();
}

void Form_Edicion_Mensualidad::CargaMensualidades()
{
    for (const auto& m : IniciaMensualidades())
        agrega(GrillaMens, {fecha(m.vencimiento), m.monto.texto(), m.estado});
}

void Form_Edicion_Mensualidad::IniciaGrillaDtll()
{
    Frame_Detalle->setTitle(QStringLiteral("Detalle de la Mensualidad del Alumno"));
    reinicia(GrillaDtll,
             QStringLiteral("<Folio|<Fecha Venc.|<Concepto|>Valor Mens|>Exen Hno|>Exen Beca|>Exen TdP|>Exen Conv|"
                            "^Convenio|>Ajustes|>Total|<Estado"),
             {700, 1000, 1100, 900, 900, 900, 900, 900, 900, 900, 900, 900});
    detalles_.clear();
}

void Form_Edicion_Mensualidad::CargaDetalles()
{
    IniciaGrillaDtll();
    const int fila = filaAlumno();
    if (fila == 0)
        return;
    Frame_Detalle->setTitle(QStringLiteral("Detalle de la Mensualidad del Alumno ") + Grilla->textMatrix(fila, 1));
    detalles_ = DetallesEdicion(Grilla->textMatrix(fila, 0), anno(), colegio(), *common::ConexionBD);
    if (detalles_.empty())
        return;
    GrillaDtll->setRedraw(false);
    for (const auto& d : detalles_) {
        const int i = agrega(GrillaDtll, {QString::number(d.folio), fecha(d.vencimiento), d.descConcepto, d.total.texto(),
                                          d.hermano.texto(), d.beca.texto(), d.tipoPago.texto(), d.convenio.texto(),
                                          d.codConvenio, d.ajuste.texto(), d.aPagar.texto(), d.descEstado});
        pinta(GrillaDtll, i, 3, 3, QColor(192, 255, 255));
        pinta(GrillaDtll, i, 4, 7, QColor(255, 255, 192));
        pinta(GrillaDtll, i, 9, 9, QColor(255, 224, 192));
        pinta(GrillaDtll, i, 10, 10, QColor(192, 255, 192));
    }
    MuestraDetalles();
}

void Form_Edicion_Mensualidad::eligeApoderado()
{
    atrapa("List_DblClick", [this] {
        CargaColegios();
        ImageCombo2->update();
        CargaMensualidades();
        CargaAlumnos();
    });
}

void Form_Edicion_Mensualidad::Combo1_Click()
{
    if (Text1->text().isEmpty() || Text2->text().isEmpty())
        return;
    atrapa("Combo1_Click", [this] {
        CargaMensualidades();
        CargaAlumnos();
        if (!cargando_)
            CargaDetalles();
    });
}

void Form_Edicion_Mensualidad::marcos(bool habilitados)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame_Apoderado, Frame_Alumnos, Frame_Detalle, Frame_Mensualidad,
                                                      Frame_Colegio, Frame_Anno})
        w->setEnabled(habilitados);
}

void Form_Edicion_Mensualidad::AbreEdicion(int fila)
{
    if (fila < 1 || fila > static_cast<int>(detalles_.size()))
        return;
    GrillaDtll->setRow(fila);
    const FilaEdicion& d = detalles_[static_cast<size_t>(fila - 1)];
    filaEditada_ = fila;
    atrapa("AbreEdicion", [&] {
        Label4->setText(QStringLiteral("Alumno: ") + Grilla->textMatrix(Grilla->row(), 1));
        Label5->setText(QStringLiteral("Concepto: ") + d.descConcepto);
        Label3->setText(QStringLiteral("Fecha Vencimiento ") + fecha(d.vencimiento));
        Text3->setText(d.total.texto());
        Text4->setText(d.hermano.texto());
        Text5->setText(d.beca.texto());
        Text8->setText(d.tipoPago.texto());
        Text7->setText(d.convenio.texto());
        Text6->setText(d.ajuste.texto());
        Text9->setText(MotivoAjuste(d.folio, *common::ConexionBD));
        ImageCombo1->clear();
        for (const auto& c : ConveniosEdicion(colegio(), *common::ConexionBD))
            ImageCombo1->addItem(c.texto, c.clave);
        // A stored code the list does not offer leaves no item chosen; saving then asks for one.
        ImageCombo1->setCurrentIndex(ImageCombo1->findData(d.codConvenio));
        marcos(false);
        Frame_Edicion->show();
        Text3->setFocus();
    });
}

void Form_Edicion_Mensualidad::Command3_Click()
{
    marcos(true);
    Frame_Edicion->hide();
}

void Form_Edicion_Mensualidad::Command2_Click()
{
    if (filaEditada_ < 1 || filaEditada_ > static_cast<int>(detalles_.size()))
        return;
    EdicionDetalle e;
    e.original = detalles_[static_cast<size_t>(filaEditada_ - 1)];
    e.valor = Text3->text();
    e.hermano = Text4->text();
    e.beca = Text5->text();
    e.ajuste = Text6->text();
    e.convenio = Text7->text();
    e.tipoPago = Text8->text();
    e.claveConvenio = ImageCombo1->currentIndex() < 0 ? QString() : ImageCombo1->currentData().toString();
    e.motivo = Text9->text();
    e.runAlu = Grilla->textMatrix(Grilla->row(), 0);
    e.rutApo = Text2->text().trimmed();
    e.captionConcepto = Label5->text();
    e.textoVencimiento = fecha(e.original.vencimiento);
    if (const auto f = ValidaEdicion(e)) {
        platform::dialogs().message(f->mensaje);
        if (auto* w = Frame_Edicion->findChild<QWidget*>(f->foco))
            w->setFocus();
        return;
    }
    ResultadoCorreccion r;
    atrapa("Command2_Click", [&] { r = GuardaEdicion(e, *common::ConexionBD); });
    if (!AvisaResultado(r))
        return;
    Command3_Click();
    const int fila = filaEditada_;
    atrapa("Command2_Click", [&] {
        CargaMensualidades();
        CargaDetalles();
        if (fila < GrillaDtll->rows() - 1)
            GrillaDtll->setRow(fila);
    });
}

bool Form_Edicion_Mensualidad::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // The fee value takes digits and blanks only.
        if (objeto == Text3 && !k->text().isEmpty() && k->text().at(0).isPrint() && !k->text().at(0).isDigit() &&
            k->text() != QLatin1String(" "))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace kalmeo::finance
