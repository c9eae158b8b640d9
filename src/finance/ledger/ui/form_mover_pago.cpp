/*
 * Moves a payment from one fee detail of a student to another. Choosing a guardian or a year
 * reloads the students and month rows, and choosing a student loads detalles_, whose entry i
 * stands on grid row i + 1. Two mark vectors run parallel to detalles_, and a double click toggles
 * at most one source and one target in them. The marks decide the row colours, whether the move
 * button is enabled and which two details go to MuevePago. After a successful move the rows are
 * read again, which also drops the marks.
 */
#include "finance/ledger/ui/form_mover_pago.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::FlexGrid;
using namespace grillas;

namespace {

// Serves both marks: it is the text colour of the source row, on black, and the background of the
// target row.
const QColor kNaranjo(255, 224, 192);

QString fechaMovimiento(const QDate& d)
{
    return common::FormatoFecha(d, QStringLiteral("D"));
}

// Returns the first marked position counted from 1, so that 0 can mean none: {false, false, true}
// gives 3, which is also the grid row of that detail.
int marcada(const std::vector<bool>& marcas)
{
    for (size_t i = 0; i < marcas.size(); ++i)
        if (marcas[i])
            return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

Form_Mover_Pago::Form_Mover_Pago(QWidget* parent)
    : VentanaCorreccion({.ventana = "Form_Mover_Pago",
                         .titulo = QStringLiteral("Mover Pagos de Mensualidades"),
                         .tituloAnno = QStringLiteral("Año de Consulta"),
                         .alumnos = QStringLiteral("<RUN|<Nombre|<Curso"),
                         .anchosAlumnos = {1200, 4100, 1000},
                         .mensualidades = QStringLiteral("^Fecha Venc.|^Monto|^Cod Estado|^Estado"),
                         .anchosMensualidades = {1000, 850, 0, 1000},
                         .cursoAlumno = true,
                         .primerAnno = true},
                        parent)
{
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
    raiz_->addLayout(abajo, 1);
    resize(1100, 780);

    connect(Btn_MoverBoleta, &QPushButton::clicked, this, [this] { Btn_MoverBoleta_Click(); });
    connect(Btn_Cancelar, &QPushButton::clicked, this, [this] { close(); });
}

void Form_Mover_Pago::abre()
{
    move(0, 0);
    IniciaVentana();
    IniciaGrillaBlta();
    LlenaAnnos();
    HabilitaMover();
}

int Form_Mover_Pago::origen() const
{
    return marcada(DetalleOrigen);
}

int Form_Mover_Pago::destino() const
{
    return marcada(DetalleDestino);
}

void Form_Mover_Pago::CargaMensualidades()
{
    for (const auto& m : IniciaMensualidades()) {
        const int i = agrega(GrillaMens, {fechaMovimiento(m.vencimiento), m.monto.texto(), m.estado, m.descEstado});
        // Only these three states are coloured here; a month in another state keeps the grid's own
        // background.
        if (m.estado == QLatin1String("clda") || m.estado == QLatin1String("abon") || m.estado == QLatin1String("cred"))
            pinta(GrillaMens, i, 0, 3, colorEstado(m.estado));
    }
}

void Form_Mover_Pago::IniciaGrillaDtll()
{
    // The 18 names and 18 widths pair up by position. A width of 0 keeps a column's data in the
    // grid without showing it, as with the folio and the state code.
    reinicia(GrillaDtll,
             QStringLiteral("<Folio|<Mes|^Año|>Cuota|>Exen. Hno|> Exen. Beca|>Exen. Dscto.|>Exen. Conv.|>Total Exen.|"
                            ">Abonado|^Convenio|>Total a Pagar|^Cod Estado|^Estado|<Fecha Venc.|^Cod Concepto|<Concepto|"
                            "<Fecha Abono"),
             {0, 1000, 500, 1000, 0, 0, 0, 0, 1000, 1000, 0, 1000, 0, 1000, 0, 0, 1100, 0});
    detalles_.clear();
    // A single false entry stands for no marks, so origen() and destino() return 0 until
    // CargaDetalles resizes both vectors.
    DetalleOrigen.assign(1, false);
    DetalleDestino.assign(1, false);
}

void Form_Mover_Pago::IniciaGrillaBlta()
{
    reinicia(GrillaBlta, QStringLiteral("^Folio|^Fecha Blta.|^Monto|^Folio Interno"), {750, 950, 850, 0});
}

void Form_Mover_Pago::CargaDetalles()
{
    // Resetting first means that with no student chosen, or one without details, the grid and the
    // marks are left empty and not those of the previous student.
    IniciaGrillaDtll();
    const int fila = filaAlumno();
    if (fila == 0)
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
    // Both vectors need the size of detalles_ before the colouring loop, because ColorGrillaDtll
    // indexes all three with the same position.
    DetalleOrigen.assign(detalles_.size(), false);
    DetalleDestino.assign(detalles_.size(), false);
    for (size_t i = 0; i < detalles_.size(); ++i)
        ColorGrillaDtll(static_cast<int>(i) + 1);
    MuestraDetalles();
}

void Form_Mover_Pago::ColorGrillaDtll(int fila)
{
    const size_t i = static_cast<size_t>(fila - 1);
    if (fila < 1 || i >= detalles_.size())
        return;
    // Column 16, the concept, is the last visible one; column 17 has no width. A source mark wins
    // over the state colour, and clearing the mark brings that colour back.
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
    // Text2 holds the guardian's rut, so with it blank there is nobody to load for the new year.
    if (cargando_ || Text2->text().trimmed().isEmpty())
        return;
    atrapa("Combo1_Click", [this] {
        CargaColegios();
        CargaMensualidades();
        CargaAlumnos();
        // Unlike eligeApoderado, a change of year only empties the details; they are loaded once a
        // student is chosen.
        IniciaGrillaDtll();
        HabilitaMover();
    });
}

void Form_Mover_Pago::MuestraAlumno()
{
    CargaDetalles();
    HabilitaMover();
}

void Form_Mover_Pago::MarcaOrigenDestino(int fila)
{
    const size_t i = static_cast<size_t>(fila - 1);
    if (fila < 1 || i >= detalles_.size())
        return;
    // A marked row is always released, whatever its state, before the limit of one source and one
    // target is checked. To change the source, the user must first double click the old one.
    if (DetalleOrigen[i] || DetalleDestino[i]) {
        DetalleOrigen[i] = DetalleDestino[i] = false;
    } else if (DetallePagadoMover(detalles_[i].estado)) {
        if (origen() != 0)
            return;
        // The receipts shown are those of the detail being marked as source, so the previous ones
        // are cleared first.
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
    // Steps on to the next row, except from the last one: with rows() at 5, row 3 moves to 4 and
    // row 4 stays.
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
    // m takes its values while o and t are valid; they refer into detalles_, which CargaDetalles
    // replaces after the move.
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
    if (!AvisaResultado(r))
        return;  // refused or failed, nothing written: the marks stay
    atrapa("Btn_MoverBoleta_Click", [this] {
        CargaMensualidades();
        CargaDetalles();
        IniciaGrillaBlta();
        HabilitaMover();
    });
}

}  // namespace kalmeo::finance
