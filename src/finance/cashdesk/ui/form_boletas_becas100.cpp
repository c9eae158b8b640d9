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

Form_BoletasMasivoBecas100::Form_BoletasMasivoBecas100(QWidget* parent)
    : VentanaBoletasRango({.folios = {"Txt_Folio_0", "Txt_Folio_1"},
                           .eligeFolio = {"Btn_Folio_Sel_0", "Btn_Folio_Sel_1"},
                           .totalMontos = "Total Mensualidades",
                           .totalPesos = "Total Exenciones",
                           .columnaFecha = 7},
                          parent)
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
    Txt_Folio_0 = folio(0);
    Txt_Folio_1 = folio(1);
    Btn_Folio_Sel_0 = eligeFolio(0);
    Btn_Folio_Sel_1 = eligeFolio(1);
    // The totals and the range are the query's and the clicks' to write.
    for (QLineEdit* t : {txt_tot_boletas, Txt_Monto_Detalle, txt_tot_pesos, Txt_Folio_0, Txt_Folio_1})
        t->setReadOnly(true);
    DT_Camb_Fecha->setCalendarPopup(true);
    ProgBar_Boletas->setValue(0);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(criterios);
    DisponeBajo(todo, MSFlexGrid1);

    iniciaGrilla();

    connect(Btn_Consultar, &QPushButton::clicked, this, &Form_BoletasMasivoBecas100::Btn_Consultar_Click);
    connect(MSFlexGrid1, &platform::FlexGrid::cellClicked, this, &Form_BoletasMasivoBecas100::MSFlexGrid1_Click);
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
    if (AbreCambioFecha(fila, columna, f.vencimiento))
        return;
    FilaSeleccionada = fila;
    FolioSeleccionado = QString::number(f.folio);
    OfreceFolio(FolioSeleccionado);
}

QString Form_BoletasMasivoBecas100::TomaFolio(int indice)
{
    (indice == 0 ? FilaInicial : FilaFinal) = FilaSeleccionada;
    MSFlexGrid1->setCol(6);
    return FolioSeleccionado;
}

bool Form_BoletasMasivoBecas100::FijaVencimiento(int fila, const QDate& fecha)
{
    if (fila < 1 || fila > static_cast<int>(filas_.size()))
        return false;
    filas_[static_cast<size_t>(fila - 1)].vencimiento = fecha;
    return true;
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
    if (!ConfirmaEmision())
        return;
    const QDate emision = DTP_Fec_Emision->date();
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
    const bool seguir = ConfirmaLibro([&] {
        try {
            RegistraBoletasNoImpresas(static_cast<qint64>(platform::val(Txt_Folio_0->text())),
                                      static_cast<qint64>(platform::val(Txt_Folio_1->text())), cn);
            return true;
        } catch (const std::exception& e) {
            avisaFallaBeca(e, fuente);
            return false;
        }
    });
    if (!seguir)
        return;
    const RangoMasivo r = rango();
    const QDate emision = DTP_Fec_Emision->date();
    QStringList omitidas;
    AgregaConProgreso(r.desde, r.hasta, r.hasta - r.desde + 1, [&](int i) {
        try {
            const ResultadoLineaLibro res = AgregaBoletaBeca100(filas_[static_cast<size_t>(i)], emision, cn);
            switch (res.estado) {
            case EstadoLineaLibro::Agregada:
                common::Log_AddAnotacion(res.logTexto, true);
                Lbl_Ult_Fola->setText(QString::number(res.folio));
                break;
            case EstadoLineaLibro::YaIngresada:
                AvisaYaIngresada(res);
                break;
            case EstadoLineaLibro::YaNoCalifica:
                AnotaNoAgregada(res, omitidas);
                break;
            case EstadoLineaLibro::Omitida:
            case EstadoLineaLibro::YaExiste2004:
                break;
            }
            return true;
        } catch (const std::exception& e) {
            avisaFallaBeca(e, fuente);
            return false;
        }
    });
    Informa(InformeNoAgregadas(omitidas, QStringLiteral(", porque su cuota cambió desde la consulta")));
}

}  // namespace kalmeo::finance
