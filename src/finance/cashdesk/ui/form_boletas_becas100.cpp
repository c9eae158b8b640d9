#include "finance/cashdesk/ui/form_boletas_becas100.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "common/ui/archivo_log.h"
#include "finance/cashdesk/libro_masivo.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/raw_port.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/values.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

void alertaAnomaliaBeca(const QString& numero, const QString& descripcion, const QString& fuente)
{
    platform::dialogs().message({QStringLiteral("%1\n%2\n%3").arg(numero, descripcion, fuente),
                                 QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Critical, Buttons::Ok, {}});
}

// An error of the query, the print or the booking, in the program's words.
void avisaFallaBeca(const std::exception& e, const QString& fuente)
{
    if (const auto* f = dynamic_cast<const ErrorFinanzas*>(&e))
        alertaAnomaliaBeca(QString::number(f->numero()), f->descripcion(), f->origen().isEmpty() ? fuente : f->origen());
    else if (const auto* d = dynamic_cast<const platform::DbError*>(&e))
        alertaAnomaliaBeca(QString::number(d->nativeCode()), d->message(), fuente);
    else
        alertaAnomaliaBeca(QStringLiteral("5"), QString::fromUtf8(e.what()), fuente);
}

// The widths of the typed boxes: a year (SMALLINT, four digits) and a physical folio (INT).
constexpr int kLargoAgno = 4;
constexpr int kLargoFolio = 10;

}  // namespace

Form_BoletasMasivoBecas100::Form_BoletasMasivoBecas100(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_BoletasMasivoBecas100"));
    const QString anno = common::loginState().AnnoActual;
    setWindowTitle(QStringLiteral("IMPRESIÓN DE BOLETAS X BECAS 100% AÑO ESCOLAR ") + anno);

    auto* criterios = grillas::nombrado(new QGroupBox, "Frame_Criterios");
    cb_agno = grillas::nombrado(new QComboBox, "cb_agno");
    cb_agno->setEditable(true);
    for (int a = 2010; a <= anno.toInt(); ++a)
        cb_agno->addItem(QString::number(a));
    cb_agno->setCurrentIndex(-1);
    Cmb_Mes = grillas::nombrado(new QComboBox, "Cmb_Mes");
    for (int m = 1; m <= 12; ++m)
        Cmb_Mes->addItem(QStringList{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                     "Septiembre", "Octubre", "Noviembre", "Diciembre"}[m - 1],
                         m);
    Cmb_Mes->setCurrentIndex(-1);
    Txt_Folio_Disp = grillas::nombrado(new QLineEdit, "Txt_Folio_Disp");
    Btn_Consultar = grillas::nombrado(new QPushButton(QStringLiteral("Mostrar Boletas")), "Btn_Consultar");
    auto* gc = new QGridLayout(criterios);
    gc->addWidget(new QLabel(QStringLiteral("Agno")), 0, 0);
    gc->addWidget(cb_agno, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Mes de Pago")), 0, 2);
    gc->addWidget(Cmb_Mes, 0, 3);
    gc->addWidget(new QLabel(QStringLiteral("Folio Inicial")), 0, 4);
    gc->addWidget(Txt_Folio_Disp, 0, 5);
    gc->addWidget(Btn_Consultar, 0, 6);
    common::LimitaCaja(cb_agno, kLargoAgno, QStringLiteral("Agno"));
    common::LimitaCaja(Txt_Folio_Disp, kLargoFolio, QStringLiteral("Folio Inicial"));

    MSFlexGrid1 = grillas::nombrado(new platform::FlexGrid, "MSFlexGrid1");

    Frame_Totales = grillas::nombrado(new QGroupBox(QStringLiteral("Totales")), "Frame_Totales");
    txt_tot_boletas = grillas::nombrado(new QLineEdit, "txt_tot_boletas");
    Txt_Monto_Detalle = grillas::nombrado(new QLineEdit, "Txt_Monto_Detalle");
    txt_tot_pesos = grillas::nombrado(new QLineEdit, "txt_tot_pesos");
    auto* gt = new QGridLayout(Frame_Totales);
    gt->addWidget(new QLabel(QStringLiteral("Nº Boletas")), 0, 0);
    gt->addWidget(txt_tot_boletas, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Total Mensualidades")), 1, 0);
    gt->addWidget(Txt_Monto_Detalle, 1, 1);
    gt->addWidget(new QLabel(QStringLiteral("Total Exenciones")), 2, 0);
    gt->addWidget(txt_tot_pesos, 2, 1);
    for (QLineEdit* t : {txt_tot_boletas, Txt_Monto_Detalle, txt_tot_pesos})
        t->setReadOnly(true);

    Frame_Tipo_Folio = grillas::nombrado(new QGroupBox(QStringLiteral("Rango de Folios")), "Frame_Tipo_Folio");
    lbl_boleta = grillas::nombrado(new QLabel, "lbl_boleta");
    Btn_Folio_Sel_0 = grillas::nombrado(new QPushButton(QStringLiteral("Folio Inicial")), "Btn_Folio_Sel_0");
    Btn_Folio_Sel_1 = grillas::nombrado(new QPushButton(QStringLiteral("Folio Final")), "Btn_Folio_Sel_1");
    Btn_Cancelar = grillas::nombrado(new QPushButton(QStringLiteral("Cancelar")), "Btn_Cancelar");
    auto* gf = new QHBoxLayout(Frame_Tipo_Folio);
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_boleta, Btn_Folio_Sel_0, Btn_Folio_Sel_1, Btn_Cancelar})
        gf->addWidget(w);
    Frame_Tipo_Folio->hide();

    Frame_Camb_Fecha = grillas::nombrado(new QGroupBox(QStringLiteral("Cambiar Fecha")), "Frame_Camb_Fecha");
    DT_Camb_Fecha = grillas::nombrado(new QDateEdit, "DT_Camb_Fecha");
    DT_Camb_Fecha->setCalendarPopup(true);
    btn_camb_fecha = grillas::nombrado(new QPushButton(QStringLiteral("Cambiar")), "btn_camb_fecha");
    btn_canc_camb_fecha = grillas::nombrado(new QPushButton(QStringLiteral("Cancelar")), "btn_canc_camb_fecha");
    auto* gcf = new QHBoxLayout(Frame_Camb_Fecha);
    gcf->addWidget(DT_Camb_Fecha);
    gcf->addWidget(btn_camb_fecha);
    gcf->addWidget(btn_canc_camb_fecha);
    Frame_Camb_Fecha->hide();

    Frame_Imp_Agrega = grillas::nombrado(new QGroupBox, "Frame_Imp_Agrega");
    Txt_Folio_0 = grillas::nombrado(new QLineEdit, "Txt_Folio_0");
    Txt_Folio_1 = grillas::nombrado(new QLineEdit, "Txt_Folio_1");
    Txt_Folio_0->setReadOnly(true);
    Txt_Folio_1->setReadOnly(true);
    DTP_Fec_Emision = grillas::nombrado(new QDateEdit(QDate::currentDate()), "DTP_Fec_Emision");
    DTP_Fec_Emision->setCalendarPopup(true);
    Btn_Imprimir = grillas::nombrado(new QPushButton(QStringLiteral("Imprimir")), "Btn_Imprimir");
    Btn_Agregar = grillas::nombrado(new QPushButton(QStringLiteral("Agregar al libro")), "Btn_Agregar");
    Lbl_Ult_Fola = grillas::nombrado(new QLabel, "Lbl_Ult_Fola");
    auto* gi = new QGridLayout(Frame_Imp_Agrega);
    gi->addWidget(new QLabel(QStringLiteral("Folio Inicial")), 0, 0);
    gi->addWidget(Txt_Folio_0, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Folio Final")), 1, 0);
    gi->addWidget(Txt_Folio_1, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Fecha de Emisión")), 2, 0);
    gi->addWidget(DTP_Fec_Emision, 2, 1);
    gi->addWidget(Btn_Imprimir, 0, 2);
    gi->addWidget(Btn_Agregar, 1, 2);
    gi->addWidget(new QLabel(QStringLiteral("Último Folio agregado")), 2, 2);
    gi->addWidget(Lbl_Ult_Fola, 2, 3);
    ProgBar_Boletas = grillas::nombrado(new QProgressBar, "ProgBar_Boletas");
    ProgBar_Boletas->setValue(0);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame_Totales);
    abajo->addWidget(Frame_Imp_Agrega);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(criterios);
    todo->addWidget(MSFlexGrid1, 1);
    todo->addWidget(Frame_Tipo_Folio);
    todo->addWidget(Frame_Camb_Fecha);
    todo->addLayout(abajo);
    todo->addWidget(ProgBar_Boletas);

    iniciaGrilla();

    connect(Btn_Consultar, &QPushButton::clicked, this, &Form_BoletasMasivoBecas100::Btn_Consultar_Click);
    connect(MSFlexGrid1, &platform::FlexGrid::cellClicked, this, &Form_BoletasMasivoBecas100::MSFlexGrid1_Click);
    connect(Btn_Folio_Sel_0, &QPushButton::clicked, this, [this] { Btn_Folio_Sel_Click(0); });
    connect(Btn_Folio_Sel_1, &QPushButton::clicked, this, [this] { Btn_Folio_Sel_Click(1); });
    connect(Btn_Cancelar, &QPushButton::clicked, this, [this] {
        Frame_Tipo_Folio->hide();
        MSFlexGrid1->setEnabled(true);
        MSFlexGrid1->setFocus();
    });
    connect(btn_camb_fecha, &QPushButton::clicked, this, &Form_BoletasMasivoBecas100::btn_camb_fecha_Click);
    connect(btn_canc_camb_fecha, &QPushButton::clicked, Frame_Camb_Fecha, &QWidget::hide);
    connect(Btn_Imprimir, &QPushButton::clicked, this, &Form_BoletasMasivoBecas100::Btn_Imprimir_Click);
    connect(Btn_Agregar, &QPushButton::clicked, this, &Form_BoletasMasivoBecas100::Btn_Agregar_Click);
}

void Form_BoletasMasivoBecas100::iniciaGrilla()
{
    MSFlexGrid1->clear();
    MSFlexGrid1->setCols(kColumnasBeca100);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    for (int c = 0; c < kColumnasBeca100; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, CabeceraBeca100().at(c));
        MSFlexGrid1->setColWidth(c, AnchosBeca100().at(static_cast<size_t>(c)));
    }
}

void Form_BoletasMasivoBecas100::ocupado(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Consultar, Btn_Imprimir, Btn_Agregar, MSFlexGrid1,
                                                       Frame_Tipo_Folio, Frame_Camb_Fecha, cb_agno, Cmb_Mes,
                                                       Txt_Folio_Disp, DTP_Fec_Emision})
        w->setEnabled(!si);
}

void Form_BoletasMasivoBecas100::Btn_Consultar_Click()
{
    iniciaGrilla();
    filas_.clear();
    // The range, and a frame opened on a row, pointed into the old grid.
    FilaInicial = FilaFinal = 0;
    Txt_Folio_0->clear();
    Txt_Folio_1->clear();
    FilaSeleccionada = filaFecha_ = 0;
    FolioSeleccionado.clear();
    Frame_Tipo_Folio->hide();
    Frame_Camb_Fecha->hide();
    MSFlexGrid1->setEnabled(true);
    const int mes = Cmb_Mes->currentIndex() < 0 ? 0 : Cmb_Mes->currentData().toInt();
    if (auto m = ValidaConsultaBeca100(cb_agno->currentText(), mes)) {
        platform::dialogs().message(*m);
        (mes == 0 ? static_cast<QWidget*>(Cmb_Mes) : cb_agno)->setFocus();
        return;
    }
    try {
        filas_ = ConsultaBecas100(cb_agno->currentText().trimmed().toInt(), mes,
                                  static_cast<qint64>(platform::val(Txt_Folio_Disp->text())), *common::ConexionBD);
    } catch (const std::exception& e) {
        avisaFallaBeca(e, QStringLiteral("Form_BoletasMasivoBecas100.Btn_Consultar_Click"));
    }
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(static_cast<int>(filas_.size()) + 1);
    for (size_t i = 0; i < filas_.size(); ++i) {
        const QStringList celdas = CeldasBeca100(filas_[i]);
        for (int c = 0; c < kColumnasBeca100; ++c)
            MSFlexGrid1->setTextMatrix(static_cast<int>(i) + 1, c, celdas.at(c));
    }
    MSFlexGrid1->setRedraw(true);
    const TotalesBeca100 t = TotalizaBecas100(filas_);
    txt_tot_boletas->setText(QString::number(t.boletas));
    Txt_Monto_Detalle->setText(t.mensualidades.texto());
    txt_tot_pesos->setText(t.exenciones.texto());
}

void Form_BoletasMasivoBecas100::MSFlexGrid1_Click(int fila, int columna)
{
    if (fila < 1 || fila > static_cast<int>(filas_.size()))
        return;
    const FilaBeca100& f = filas_[static_cast<size_t>(fila - 1)];
    if (columna == 7) {
        if (!f.vencimiento.isValid())
            return;
        filaFecha_ = fila;
        DT_Camb_Fecha->setDate(f.vencimiento);
        Frame_Camb_Fecha->show();
        return;
    }
    FilaSeleccionada = fila;
    FolioSeleccionado = QString::number(f.folio);
    MSFlexGrid1->setEnabled(false);
    lbl_boleta->setText(FolioSeleccionado);
    Frame_Tipo_Folio->show();
    Btn_Folio_Sel_0->setFocus();
}

void Form_BoletasMasivoBecas100::Btn_Folio_Sel_Click(int indice)
{
    (indice == 0 ? FilaInicial : FilaFinal) = FilaSeleccionada;
    (indice == 0 ? Txt_Folio_0 : Txt_Folio_1)->setText(FolioSeleccionado);
    MSFlexGrid1->setCol(6);
    MSFlexGrid1->setEnabled(true);
    Frame_Tipo_Folio->hide();
    MSFlexGrid1->setFocus();
}

void Form_BoletasMasivoBecas100::btn_camb_fecha_Click()
{
    // The row whose cell opened the frame: what is printed and booked for it.
    if (filaFecha_ >= 1 && filaFecha_ <= static_cast<int>(filas_.size())) {
        filas_[static_cast<size_t>(filaFecha_ - 1)].vencimiento = DT_Camb_Fecha->date();
        MSFlexGrid1->setTextMatrix(filaFecha_, 7, DT_Camb_Fecha->date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    Frame_Camb_Fecha->hide();
}

RangoMasivo Form_BoletasMasivoBecas100::rango() const
{
    return {FilaInicial - 1, FilaFinal - 1};
}

bool Form_BoletasMasivoBecas100::rangoValido()
{
    if (auto m = ValidaFoliosRango(Txt_Folio_0->text(), Txt_Folio_1->text(), rango(), static_cast<int>(filas_.size()))) {
        platform::dialogs().message(*m);
        return false;
    }
    return true;
}

void Form_BoletasMasivoBecas100::Btn_Imprimir_Click()
{
    if (!rangoValido())
        return;
    const QDate emision = DTP_Fec_Emision->date();
    if (platform::msgBox(QStringLiteral("¿Fecha de emisión es correcta ? ") + emision.toString(QStringLiteral("dd/MM/yyyy")),
                         Icon::Question, {}, Buttons::YesNo) != Answer::Yes) {
        DTP_Fec_Emision->setFocus();
        return;
    }
    const QString fuente = QStringLiteral("Form_BoletasMasivoBecas100.Btn_Imprimir_Click");
    QByteArray trabajo;
    try {
        trabajo = ImpresionBecas100(filas_, rango(), emision);
    } catch (const BoletaBecaNoCabe& e) {
        platform::msgBox(QString::fromStdString(e.what()) + QStringLiteral(".\nNo se imprimió ninguna boleta."),
                         Icon::Warning, QStringLiteral("Imprimir"));
        return;
    }
    try {
        auto puerto = common::openLpt1();
        puerto->write(trabajo);
        puerto->close();
    } catch (const platform::RawPortError& e) {
        if (e.kind() == platform::RawPortError::Kind::NotConfigured)
            platform::msgBox(QStringLiteral("Usted no puede imprimir boletas ya que su impresora matriz de puntos no está "
                                            "configurada. Comuníquese con soporte."),
                             Icon::Critical);
        else
            alertaAnomaliaBeca(QStringLiteral("75"), e.description(), fuente);
        return;
    }
    if (platform::msgBox(QStringLiteral("¿Desea Agregar al libro ? "), Icon::Question, {}, Buttons::YesNo) == Answer::Yes)
        agregaAlLibro();
}

void Form_BoletasMasivoBecas100::Btn_Agregar_Click()
{
    agregaAlLibro();
}

void Form_BoletasMasivoBecas100::agregaAlLibro()
{
    if (!rangoValido())
        return;
    platform::Connection& cn = *common::ConexionBD;
    const QString fuente = QStringLiteral("Form_BoletasMasivoBecas100.Btn_Agregar_Click");
    if (platform::msgBox(QStringLiteral("Las Boletas que agregará al Libro\n\n¿Se encuentran impresas?"), Icon::None,
                         QStringLiteral("Verificación"), Buttons::YesNo) != Answer::Yes) {
        if (platform::msgBox(QStringLiteral("¿Desea agregar estas boletas al libro de todas formas?"), Icon::Warning,
                             QStringLiteral("Verificación"), Buttons::YesNo) != Answer::Yes)
            return;
        try {
            RegistraBoletasNoImpresas(static_cast<qint64>(platform::val(Txt_Folio_0->text())),
                                      static_cast<qint64>(platform::val(Txt_Folio_1->text())), cn);
        } catch (const std::exception& e) {
            avisaFallaBeca(e, fuente);
            return;
        }
    }
    const RangoMasivo r = rango();
    const QDate emision = DTP_Fec_Emision->date();
    ocupado(true);
    ProgBar_Boletas->setValue(0);
    ProgBar_Boletas->setMaximum(r.hasta - r.desde + 1);
    ProgBar_Boletas->setFormat(QStringLiteral("%p% Agregado"));
    QStringList omitidas;
    int contador = 0;
    bool detenido = false;
    for (int i = r.desde; i <= r.hasta; ++i) {
        try {
            const ResultadoLineaLibro res = AgregaBoletaBeca100(filas_[static_cast<size_t>(i)], emision, cn);
            switch (res.estado) {
            case EstadoLineaLibro::Agregada:
                common::Log_AddAnotacion(res.logTexto, true);
                Lbl_Ult_Fola->setText(QString::number(res.folio));
                break;
            case EstadoLineaLibro::YaIngresada:
                platform::msgBox(res.descripcion + QLatin1Char('\n') + res.origen, Icon::Warning,
                                 QStringLiteral("ALERTA DE VALIDACIÓN"));
                common::Log_AddAnotacion(res.logTexto, true);
                break;
            case EstadoLineaLibro::YaNoCalifica:
                omitidas << res.descripcion;
                common::Log_AddAnotacion(res.logTexto, true);
                break;
            case EstadoLineaLibro::Omitida:
            case EstadoLineaLibro::YaExiste2004:
                break;
            }
        } catch (const std::exception& e) {
            avisaFallaBeca(e, fuente);
            detenido = true;
            break;
        }
        ++contador;
        ProgBar_Boletas->setValue(contador);
        QApplication::processEvents();
    }
    if (!detenido)
        ProgBar_Boletas->setValue(0);
    ocupado(false);
    if (!omitidas.isEmpty())
        platform::msgBox(QStringLiteral("Estas boletas no se agregaron, porque su cuota cambió desde la consulta:\n") +
                             omitidas.join(QLatin1Char('\n')),
                         Icon::Information, QStringLiteral("Agregar al libro"));
}

}  // namespace kalmeo::finance
