#include "finance/ledger/ui/form_mover_pago.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "finance/ledger/edicion_mensualidad.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/ledger/ui/cabecera_apoderado.h"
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
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::FlexGrid;
using platform::Icon;
using platform::MessageRequest;
using namespace grillas;

namespace {

const QColor kNaranjo(255, 224, 192);

QString fechaMovimiento(const QDate& d)
{
    return common::FormatoFecha(d, QStringLiteral("D"));
}

int marcada(const std::vector<bool>& marcas)
{
    for (size_t i = 0; i < marcas.size(); ++i)
        if (marcas[i])
            return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

Form_Mover_Pago::Form_Mover_Pago(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Mover_Pago"));
    setWindowTitle(QStringLiteral("Mover Pagos de Mensualidades"));
    auto* raiz = new QVBoxLayout(this);

    static_cast<CabeceraApoderado&>(*this) = armaCabeceraApoderado(raiz, QStringLiteral("Año de Consulta"));

    Frame_Alumnos = nombrado(new QGroupBox(QStringLiteral("Alumno(s)")), "Frame_Alumnos");
    Grilla = nombrado(new FlexGrid, "Grilla");
    (new QVBoxLayout(Frame_Alumnos))->addWidget(Grilla);
    auto* marcoMens = nombrado(new QGroupBox(QStringLiteral("Detalle Mensualidad")), "Frame_Mensualidad");
    GrillaMens = nombrado(new FlexGrid, "GrillaMens");
    (new QVBoxLayout(marcoMens))->addWidget(GrillaMens);
    auto* medio = new QHBoxLayout;
    medio->addWidget(Frame_Alumnos, 3);
    medio->addWidget(marcoMens, 2);
    raiz->addLayout(medio, 2);

    Frame_Detalle = nombrado(new QGroupBox(QStringLiteral("Detalle de la Mensualidad del Alumno")), "Frame_Detalle");
    GrillaDtll = nombrado(new FlexGrid, "GrillaDtll");
    (new QVBoxLayout(Frame_Detalle))->addWidget(GrillaDtll);
    raiz->addWidget(Frame_Detalle, 3);

    auto* marcoBlta = nombrado(new QGroupBox(QStringLiteral("Boleta(s) a Mover")), "Frame_Boletas");
    GrillaBlta = nombrado(new FlexGrid, "GrillaBlta");
    (new QVBoxLayout(marcoBlta))->addWidget(GrillaBlta);
    Btn_MoverBoleta = nombrado(new QPushButton(QStringLiteral("Mover Boleta")), "Btn_MoverBoleta");
    Btn_Cancelar = nombrado(new QPushButton(QStringLiteral("Cancelar")), "Btn_Cancelar");
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(marcoBlta, 1);
    auto* botones = new QVBoxLayout;
    botones->addStretch();
    botones->addWidget(Btn_MoverBoleta);
    botones->addWidget(Btn_Cancelar);
    abajo->addLayout(botones);
    raiz->addLayout(abajo, 1);
    resize(1100, 780);

    buscador_ = new BuscadorApoderado(Text1, Text2, List1, List2, this);
    buscador_->atrapa = [this](const char* origen, const std::function<void()>& f) { atrapa(origen, f); };
    connect(buscador_, &BuscadorApoderado::busquedaIniciada, this, [this] {
        Frame_Detalle->setEnabled(false);
        Frame_Alumnos->setEnabled(false);
        Frame_Colegio->setEnabled(false);
    });
    connect(buscador_, &BuscadorApoderado::apoderadoElegido, this, [this] { eligeApoderado(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(ImageCombo2, &QComboBox::activated, this, [this] { ImageCombo2_Click(); });
    connect(Grilla, &FlexGrid::cellClicked, this, [this](int fila) { Grilla_Click(fila); });
    connect(GrillaDtll, &FlexGrid::cellDoubleClicked, this, [this](int fila) { GrillaDtll_DblClick(fila); });
    connect(Btn_MoverBoleta, &QPushButton::clicked, this, [this] { Btn_MoverBoleta_Click(); });
    connect(Btn_Cancelar, &QPushButton::clicked, this, [this] { close(); });
    Grilla->installEventFilter(this);
    GrillaDtll->installEventFilter(this);
}

void Form_Mover_Pago::atrapa(const char* origen, const std::function<void()>& accion)
{
    atrapaAnomalia(QStringLiteral("Form_Mover_Pago"), origen, accion);
}

void Form_Mover_Pago::abre()
{
    move(0, 0);
    buscador_->escribe({}, {});
    List1->hide();
    List2->hide();
    reinicia(Grilla, QStringLiteral("<RUN|<Nombre|<Curso"), {1200, 4100, 1000});
    reinicia(GrillaMens, QStringLiteral("^Fecha Venc.|^Monto|^Cod Estado|^Estado"), {1000, 850, 0, 1000});
    IniciaGrillaDtll();
    IniciaGrillaBlta();
    Frame_Detalle->setEnabled(false);
    Frame_Alumnos->setEnabled(false);
    cargando_ = true;
    const auto lista = ListaAnnos(QDate::currentDate(), 2005);
    Combo1->clear();
    for (int a : lista.annos)
        Combo1->addItem(QString::number(a));
    Combo1->setCurrentIndex(0);
    cargando_ = false;
    HabilitaMover();
}

int Form_Mover_Pago::anno() const
{
    return Combo1->currentText().trimmed().toInt();
}

QString Form_Mover_Pago::colegio() const
{
    return ImageCombo2->currentIndex() < 0 ? QString() : ImageCombo2->currentData().toString();
}

int Form_Mover_Pago::origen() const
{
    return marcada(DetalleOrigen);
}

int Form_Mover_Pago::destino() const
{
    return marcada(DetalleDestino);
}

void Form_Mover_Pago::CargaColegios()
{
    cargando_ = true;
    llenaColegios(ImageCombo2, Frame_Colegio, Text2->text().trimmed());
    cargando_ = false;
}

void Form_Mover_Pago::CargaMensualidades()
{
    reinicia(GrillaMens, QStringLiteral("^Fecha Venc.|^Monto|^Cod Estado|^Estado"), {1000, 850, 0, 1000});
    if (colegio().isEmpty())
        return;
    for (const auto& m : MensualidadesApoderado(Text2->text().trimmed(), anno(), colegio(), *common::ConexionBD)) {
        const int i = agrega(GrillaMens, {fechaMovimiento(m.vencimiento), m.monto.texto(), m.estado, m.descEstado});
        if (m.estado == QLatin1String("clda") || m.estado == QLatin1String("abon") || m.estado == QLatin1String("cred"))
            pinta(GrillaMens, i, 0, 3, colorEstado(m.estado));
    }
}

void Form_Mover_Pago::CargaAlumnos()
{
    reinicia(Grilla, QStringLiteral("<RUN|<Nombre|<Curso"), {1200, 4100, 1000});
    if (colegio().isEmpty())
        return;
    platform::Connection& cn = *common::ConexionBD;
    const auto alumnos = AlumnosApoderado(Text2->text().trimmed(), anno(), colegio(), cn);
    for (const auto& a : alumnos)
        agrega(Grilla, {a.run, a.nombre, CursoAlumnoMover(a.run, anno(), cn)});
    if (alumnos.empty())
        return;
    Grilla->setRow(1);
    Frame_Alumnos->setEnabled(true);
}

void Form_Mover_Pago::IniciaGrillaDtll()
{
    reinicia(GrillaDtll,
             QStringLiteral("<Folio|<Mes|^Año|>Cuota|>Exen. Hno|> Exen. Beca|>Exen. Dscto.|>Exen. Conv.|>Total Exen.|"
                            ">Abonado|^Convenio|>Total a Pagar|^Cod Estado|^Estado|<Fecha Venc.|^Cod Concepto|<Concepto|"
                            "<Fecha Abono"),
             {0, 1000, 500, 1000, 0, 0, 0, 0, 1000, 1000, 0, 1000, 0, 1000, 0, 0, 1100, 0});
    detalles_.clear();
    DetalleOrigen.assign(1, false);
    DetalleDestino.assign(1, false);
}

void Form_Mover_Pago::IniciaGrillaBlta()
{
    reinicia(GrillaBlta, QStringLiteral("^Folio|^Fecha Blta.|^Monto|^Folio Interno"), {750, 950, 850, 0});
}

void Form_Mover_Pago::CargaDetalles()
{
    IniciaGrillaDtll();
    const int fila = Grilla->row();
    if (fila < 1 || fila >= Grilla->rows() - 1)
        return;
    detalles_ = DetallesMover(Grilla->textMatrix(fila, 0), anno(), colegio(), *common::ConexionBD);
    if (detalles_.empty())
        return;
    GrillaDtll->setRedraw(false);
    for (const auto& d : detalles_)
        agrega(GrillaDtll, {QString::number(d.folio), d.nombreMes, QString::number(d.agno), d.cuota.texto(), {}, {}, {},
                            {}, d.totalExen.texto(), d.abonado.texto(), {}, d.aPagar.texto(), d.estado, d.descEstado,
                            d.vencimiento.toString(Qt::ISODate), d.concepto, d.descConcepto,
                            d.fechaPago ? fechaMovimiento(*d.fechaPago) : QString()});
    DetalleOrigen.assign(detalles_.size(), false);
    DetalleDestino.assign(detalles_.size(), false);
    for (size_t i = 0; i < detalles_.size(); ++i)
        ColorGrillaDtll(static_cast<int>(i) + 1);
    GrillaDtll->setRow(1);
    GrillaDtll->setRedraw(true);
    Frame_Detalle->setEnabled(true);
    GrillaDtll->setFocus();
}

void Form_Mover_Pago::ColorGrillaDtll(int fila)
{
    const size_t i = static_cast<size_t>(fila - 1);
    if (fila < 1 || i >= detalles_.size())
        return;
    for (int c = 0; c <= 16; ++c) {
        if (DetalleOrigen[i]) {
            GrillaDtll->setCellBackColor(fila, c, Qt::black);
            GrillaDtll->setCellForeColor(fila, c, kNaranjo);
        } else {
            GrillaDtll->setCellBackColor(fila, c, DetalleDestino[i] ? kNaranjo : colorEstado(detalles_[i].estado));
            GrillaDtll->setCellForeColor(fila, c, Qt::black);
        }
    }
}

void Form_Mover_Pago::HabilitaMover()
{
    Btn_MoverBoleta->setEnabled(origen() != 0 && destino() != 0);
}

void Form_Mover_Pago::eligeApoderado()
{
    atrapa("List_DblClick", [this] {
        CargaColegios();
        CargaMensualidades();
        CargaAlumnos();
        CargaDetalles();
        HabilitaMover();
    });
}

void Form_Mover_Pago::Combo1_Click()
{
    if (cargando_ || Text2->text().trimmed().isEmpty())
        return;
    atrapa("Combo1_Click", [this] {
        CargaColegios();
        CargaMensualidades();
        CargaAlumnos();
        IniciaGrillaDtll();
        HabilitaMover();
    });
}

void Form_Mover_Pago::ImageCombo2_Click()
{
    if (cargando_)
        return;
    atrapa("ImageCombo2_Click", [this] {
        CargaMensualidades();
        CargaAlumnos();
    });
}

void Form_Mover_Pago::Grilla_Click(int fila)
{
    if (fila >= 1 && fila < Grilla->rows() - 1)
        Grilla->setRow(fila);
    atrapa("Grilla_Click", [this] {
        CargaDetalles();
        HabilitaMover();
    });
}

void Form_Mover_Pago::MarcaOrigenDestino(int fila)
{
    const size_t i = static_cast<size_t>(fila - 1);
    if (fila < 1 || i >= detalles_.size())
        return;
    if (DetalleOrigen[i] || DetalleDestino[i]) {
        DetalleOrigen[i] = DetalleDestino[i] = false;
    } else if (DetallePagadoMover(detalles_[i].estado)) {
        if (origen() != 0)
            return;
        IniciaGrillaBlta();
        for (const auto& b : BoletasOrigen(detalles_[i].folio, *common::ConexionBD))
            agrega(GrillaBlta, {QString::number(b.folioFisico), fechaMovimiento(b.fechaPago), b.monto.texto(),
                                QString::number(b.folioBlta)});
        DetalleOrigen[i] = true;
    } else {
        if (destino() != 0)
            return;
        DetalleDestino[i] = true;
    }
    ColorGrillaDtll(fila);
}

void Form_Mover_Pago::GrillaDtll_DblClick(int fila)
{
    atrapa("GrillaDtll_DblClick", [&] { MarcaOrigenDestino(fila); });
    if (fila >= 1 && fila < GrillaDtll->rows() - 1)
        GrillaDtll->setRow(fila + 1);
    HabilitaMover();
}

void Form_Mover_Pago::Btn_MoverBoleta_Click()
{
    const int d = origen(), c = destino();
    if (d == 0 || c == 0)
        return;
    const FilaMover& o = detalles_[static_cast<size_t>(d - 1)];
    const FilaMover& t = detalles_[static_cast<size_t>(c - 1)];
    MovimientoPago m;
    m.origen = o.folio;
    m.destino = t.folio;
    m.runAlu = Grilla->textMatrix(Grilla->row(), 0);
    m.rutApo = Text2->text().trimmed();
    m.mesOrigen = o.nombreMes;
    m.mesDestino = t.nombreMes;
    m.anno = Combo1->currentText();
    m.abonoDestino = t.abonado;
    ResultadoCorreccion r;
    atrapa("Btn_MoverBoleta_Click", [&] { r = MuevePago(m, *common::ConexionBD); });
    if (r.rechazo)
        platform::dialogs().message(*r.rechazo);
    for (const auto& a : r.avisos.mensajes)
        platform::dialogs().message(a);
    if (!r.hecho)
        return;  // refused or failed, nothing written: the marks stay
    atrapa("Btn_MoverBoleta_Click", [this] {
        CargaMensualidades();
        CargaDetalles();
        IniciaGrillaBlta();
        HabilitaMover();
    });
}

bool Form_Mover_Pago::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objeto == Grilla && enter) {
            Grilla_Click(Grilla->row());
            return true;
        }
        if (objeto == GrillaDtll && enter) {
            GrillaDtll_DblClick(GrillaDtll->row());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace kalmeo::finance
