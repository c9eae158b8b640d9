/*
 * Builds the lower part of a receipt window and runs the dialogue between its grid and its frames.
 * A derived window constructs the panel with its profile and then calls DisponeBajo, which must
 * come before any click, since the handlers use the grid it stores. Clicks on the grid reach
 * AbreCambioFecha or OfreceFolio, which open a frame; the frame's buttons then call back into the
 * derived window through its virtual methods and close the frame. Booking goes row by row through
 * a callback that can stop the run.
 */
#include "finance/cashdesk/ui/ventana_boletas_rango.h"

#include "common/ui/archivo_log.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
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

using grillas::nombrado;

namespace {

// The controls side by side in the frame, which stays hidden until a click opens it.
void enFilaOculta(QGroupBox* marco, std::initializer_list<QWidget*> controles)
{
    // Giving the layout its frame at once makes the added controls children of that frame, so
    // hiding the frame hides them as well.
    auto* fila = new QHBoxLayout(marco);
    for (QWidget* w : controles)
        fila->addWidget(w);
    marco->hide();
}

// Each control under column `columna` of the grid, its caption beside it on the left, one a row.
void filasEtiquetadas(QGridLayout* rejilla, int columna, std::initializer_list<std::pair<QString, QWidget*>> filas)
{
    int fila = 0;
    for (const auto& [etiqueta, control] : filas) {
        // The caption takes the column before the control's, so `columna` must be at least 1. The
        // row number advances after the control is placed, which keeps both on the same row.
        rejilla->addWidget(new QLabel(etiqueta), fila, columna - 1);
        rejilla->addWidget(control, fila++, columna);
    }
}

}  // namespace

// Copies the date column and uses the profile's names and captions while building; the profile
// itself is not kept, so it need not outlive the call. The grid pointer is still null when this
// ends.
VentanaBoletasRango::VentanaBoletasRango(const PerfilBoletasRango& perfil, QWidget* parent)
    : QWidget(parent), columnaFecha_(perfil.columnaFecha)
{
    Frame_Totales = nombrado(new QGroupBox(QStringLiteral("Totales")), "Frame_Totales");
    txt_tot_boletas = nombrado(new QLineEdit, "txt_tot_boletas");
    Txt_Monto_Detalle = nombrado(new QLineEdit, "Txt_Monto_Detalle");
    txt_tot_pesos = nombrado(new QLineEdit, "txt_tot_pesos");
    filasEtiquetadas(new QGridLayout(Frame_Totales), 1,
                     {{QStringLiteral("Nº Boletas"), txt_tot_boletas},
                      {QString::fromUtf8(perfil.totalMontos), Txt_Monto_Detalle},
                      {QString::fromUtf8(perfil.totalPesos), txt_tot_pesos}});

    Frame_Imp_Agrega = nombrado(new QGroupBox, "Frame_Imp_Agrega");
    for (int i : {0, 1})
        folios_[i] = nombrado(new QLineEdit, perfil.folios[i]);
    DTP_Fec_Emision = nombrado(new QDateEdit(QDate::currentDate()), "DTP_Fec_Emision");
    DTP_Fec_Emision->setCalendarPopup(true);
    Btn_Imprimir = nombrado(new QPushButton(QStringLiteral("Imprimir")), "Btn_Imprimir");
    Btn_Agregar = nombrado(new QPushButton(QStringLiteral("Agregar al libro")), "Btn_Agregar");
    Lbl_Ult_Fola = nombrado(new QLabel, "Lbl_Ult_Fola");
    // The range and its date on the left; the buttons beside them, the last folio under the buttons.
    rejillaImpAgrega_ = new QGridLayout(Frame_Imp_Agrega);
    filasEtiquetadas(rejillaImpAgrega_, 1,
                     {{QStringLiteral("Folio Inicial"), folios_[0]},
                      {QStringLiteral("Folio Final"), folios_[1]},
                      {QStringLiteral("Fecha de Emisión"), DTP_Fec_Emision}});
    rejillaImpAgrega_->addWidget(Btn_Imprimir, 0, 2);
    rejillaImpAgrega_->addWidget(Btn_Agregar, 1, 2);
    rejillaImpAgrega_->addWidget(new QLabel(QStringLiteral("Último Folio agregado")), 2, 2);
    rejillaImpAgrega_->addWidget(Lbl_Ult_Fola, 2, 3);
    ProgBar_Boletas = nombrado(new QProgressBar, "ProgBar_Boletas");

    Frame_Tipo_Folio = nombrado(new QGroupBox(QStringLiteral("Rango de Folios")), "Frame_Tipo_Folio");
    lbl_boleta = nombrado(new QLabel, "lbl_boleta");
    eligeFolio_[0] = nombrado(new QPushButton(QStringLiteral("Folio Inicial")), perfil.eligeFolio[0]);
    eligeFolio_[1] = nombrado(new QPushButton(QStringLiteral("Folio Final")), perfil.eligeFolio[1]);
    Btn_Cancelar = nombrado(new QPushButton(QStringLiteral("Cancelar")), "Btn_Cancelar");
    enFilaOculta(Frame_Tipo_Folio, {lbl_boleta, eligeFolio_[0], eligeFolio_[1], Btn_Cancelar});

    Frame_Camb_Fecha = nombrado(new QGroupBox(QStringLiteral("Cambiar Fecha")), "Frame_Camb_Fecha");
    DT_Camb_Fecha = nombrado(new QDateEdit, "DT_Camb_Fecha");
    btn_camb_fecha = nombrado(new QPushButton(QStringLiteral("Cambiar")), "btn_camb_fecha");
    btn_canc_camb_fecha = nombrado(new QPushButton(QStringLiteral("Cancelar")), "btn_canc_camb_fecha");
    enFilaOculta(Frame_Camb_Fecha, {DT_Camb_Fecha, btn_camb_fecha, btn_canc_camb_fecha});

    // The lambdas call the virtual handlers at click time, when the derived window is complete, so
    // its own versions run.
    connect(Btn_Imprimir, &QPushButton::clicked, this, [this] { Btn_Imprimir_Click(); });
    connect(Btn_Agregar, &QPushButton::clicked, this, [this] { Btn_Agregar_Click(); });
    for (int i : {0, 1})
        connect(eligeFolio_[i], &QPushButton::clicked, this, [this, i] { Btn_Folio_Sel_Click(i); });
    // Undoes what OfreceFolio did, without calling TomaFolio: the range keeps its folios, and the
    // grid must be enabled again before it can take the focus.
    connect(Btn_Cancelar, &QPushButton::clicked, this, [this] {
        Frame_Tipo_Folio->hide();
        grilla_->setEnabled(true);
        grilla_->setFocus();
    });
    connect(btn_camb_fecha, &QPushButton::clicked, this, [this] { btn_camb_fecha_Click(); });
    // Hiding is enough here, since opening the date frame does not disable the grid.
    connect(btn_canc_camb_fecha, &QPushButton::clicked, Frame_Camb_Fecha, &QWidget::hide);
}

void VentanaBoletasRango::DisponeBajo(QVBoxLayout* todo, platform::FlexGrid* grilla, QWidget* entreMarcos,
                                      QWidget* junto)
{
    grilla_ = grilla;
    // The grid alone has a stretch factor, so extra height goes to it rather than to the frames
    // below.
    todo->addWidget(grilla, 1);
    todo->addWidget(Frame_Tipo_Folio);
    if (entreMarcos)
        todo->addWidget(entreMarcos);
    todo->addWidget(Frame_Camb_Fecha);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame_Totales);
    abajo->addWidget(Frame_Imp_Agrega);
    if (junto)
        abajo->addWidget(junto);
    todo->addLayout(abajo);
    todo->addWidget(ProgBar_Boletas);
}

bool VentanaBoletasRango::AbreCambioFecha(int fila, int columna, const QDate& vencimiento)
{
    if (columna != columnaFecha_)
        return false;
    // A row without a valid date opens nothing, yet the click still counts as handled, so the
    // caller does not go on to offer the row as a folio.
    if (vencimiento.isValid()) {
        filaFecha_ = fila;
        DT_Camb_Fecha->setDate(vencimiento);
        Frame_Camb_Fecha->show();
    }
    return true;
}

// Disabling the grid keeps the offered row from being changed by another click before one of the
// three buttons answers. Btn_Folio_Sel_Click and the cancel button both enable it again.
void VentanaBoletasRango::OfreceFolio(const QString& texto)
{
    grilla_->setEnabled(false);
    lbl_boleta->setText(texto);
    Frame_Tipo_Folio->show();
    eligeFolio_[0]->setFocus();
}

void VentanaBoletasRango::Btn_Folio_Sel_Click(int indice)
{
    // The derived window records the offered row and hands back its folio text, so the box shows
    // what was really taken for that end of the range.
    folios_[indice]->setText(TomaFolio(indice));
    Frame_Tipo_Folio->hide();
    grilla_->setEnabled(true);
    grilla_->setFocus();
}

void VentanaBoletasRango::btn_camb_fecha_Click()
{
    // The row whose cell opened the frame, whatever cell is current now.
    const QDate fecha = DT_Camb_Fecha->date();
    // The cell changes once the derived window has accepted the date for that row; on a refusal
    // the old text stays, and the frame closes either way.
    if (FijaVencimiento(filaFecha_, fecha))
        grilla_->setTextMatrix(filaFecha_, columnaFecha_, fecha.toString(QStringLiteral("dd/MM/yyyy")));
    Frame_Camb_Fecha->hide();
}

namespace {

// A yes-or-no question of the panel, answered yes.
bool pregunta(const QString& texto, platform::Icon icono, const QString& titulo = {})
{
    return platform::msgBox(texto, icono, titulo, platform::Buttons::YesNo) == platform::Answer::Yes;
}

}  // namespace

bool VentanaBoletasRango::ConfirmaEmision()
{
    const QString fecha = DTP_Fec_Emision->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (pregunta(QStringLiteral("¿Fecha de emisión es correcta ? ") + fecha, platform::Icon::Question))
        return true;
    DTP_Fec_Emision->setFocus();
    return false;
}

bool VentanaBoletasRango::ConfirmaLibro(const std::function<bool()>& registraNoImpresas)
{
    const QString titulo = QStringLiteral("Verificación");
    if (pregunta(QStringLiteral("Las Boletas que agregará al Libro\n\n¿Se encuentran impresas?"), platform::Icon::None,
                 titulo))
        return true;
    if (!pregunta(QStringLiteral("¿Desea agregar estas boletas al libro de todas formas?"), platform::Icon::Warning,
                  titulo))
        return false;
    // Reached when the receipts are not printed but the user wants them booked anyway; the
    // callback's result then decides whether booking goes on.
    return registraNoImpresas();
}

// Rows run from `desde` to `hasta`, both included. For rows 1 to 3 with a stop on row 2, the bar
// stays at 1 and the result is false. When `desde` is greater than `hasta`, nothing is booked and
// the result is true.
bool VentanaBoletasRango::AgregaConProgreso(int desde, int hasta, int maximo,
                                            const std::function<bool(int fila)>& agrega)
{
    ocupado(true);
    // The value returns to 0 before the maximum changes, because Qt resets a bar whose value falls
    // outside its new range.
    ProgBar_Boletas->setValue(0);
    ProgBar_Boletas->setMaximum(maximo);
    ProgBar_Boletas->setFormat(QStringLiteral("%p% Agregado"));
    int contador = 0;
    bool detenido = false;
    for (int fila = desde; fila <= hasta; ++fila) {
        if (!agrega(fila)) {
            detenido = true;
            break;
        }
        ++contador;
        ProgBar_Boletas->setValue(contador);
        // The loop holds the interface thread, so pending events are handled between two rows.
        // Input is among them, so a handler can run before the next row is booked.
        QApplication::processEvents();
    }
    // A finished run empties the bar; a stopped one leaves it at the number of rows booked.
    if (!detenido)
        ProgBar_Boletas->setValue(0);
    ocupado(false);
    return !detenido;
}

void VentanaBoletasRango::AvisaYaIngresada(const ResultadoLineaLibro& r)
{
    platform::msgBox(r.descripcion + QLatin1Char('\n') + r.origen, platform::Icon::Warning,
                     QStringLiteral("ALERTA DE VALIDACIÓN"));
    common::Log_AddAnotacion(r.logTexto, true);
}

void VentanaBoletasRango::AnotaNoAgregada(const ResultadoLineaLibro& r, QStringList& noAgregadas)
{
    // No box is opened here, so a long run is not halted at each skipped row; the descriptions
    // gather in the caller's list.
    noAgregadas << r.descripcion;
    common::Log_AddAnotacion(r.logTexto, true);
}

void VentanaBoletasRango::Informa(const std::optional<platform::MessageRequest>& informe)
{
    if (informe)
        platform::dialogs().message(*informe);
}

}  // namespace kalmeo::finance
