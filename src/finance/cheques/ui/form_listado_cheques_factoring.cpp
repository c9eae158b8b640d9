/*
 * Searches captured cheques by date or by rendition, shows them in a grid, exports them to a sheet
 * and marks the listed ones for a factoring company. The chosen option shows one of two search
 * frames, whose button runs its query and passes the result to muestraListado. That method fills
 * the grid and stores the rows in listados_, the state shared with the two exports. Command3_Click
 * works on those rows, so a search has to come first; Command2_Click passes on just whether there
 * are some.
 */
#include "finance/cheques/ui/form_listado_cheques_factoring.h"

#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/cheques/ui/controles_cheques.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// The width follows a fixed 24 characters instead of the entries, so a long company or user name
// does not stretch the search frame.
QComboBox* comboListadoFactoring(QWidget* padre, const char* nombre)
{
    auto* c = grillas::nombrado(new QComboBox(padre), nombre);
    c->setMinimumContentsLength(24);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// The lists and the button that both search frames have under their bounds.
struct MarcoListadoFactoring {
    // The pointers are handed over for the window's members; the frame, as Qt parent, owns the
    // controls.
    QComboBox *factoring, *encargado;
    QPushButton* listar;
};
// Uses grid rows 1 to 3 and leaves row 0 to the caller for the two bounds. The object names are
// parameters because both frames live in the same window and need distinct ones.
MarcoListadoFactoring marcoListadoFactoring(QGroupBox* marco, QGridLayout* l, const char* factoring,
                                            const char* encargado, const char* listar)
{
    MarcoListadoFactoring m{comboListadoFactoring(marco, factoring), comboListadoFactoring(marco, encargado),
                            grillas::nombrado(new QPushButton(QStringLiteral("Listar cheques"), marco), listar)};
    l->addWidget(new QLabel(QStringLiteral("Factoring"), marco), 1, 0);
    l->addWidget(m.factoring, 1, 1, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Encargado"), marco), 2, 0);
    l->addWidget(m.encargado, 2, 1, 1, 3);
    l->addWidget(m.listar, 3, 3);
    return m;
}

}  // namespace

Form_listado_cheques_factoring::Form_listado_cheques_factoring(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_listado_cheques_factoring"));
    setWindowTitle(QStringLiteral("Listado de cheques a factoring"));

    Frame3 = grillas::nombrado(new QGroupBox(QStringLiteral("Buscar por"), this), "Frame3");
    // Radio buttons with the same parent exclude each other. Neither is checked at the start, so
    // the window opens with both search frames hidden.
    Option1 = grillas::nombrado(new QRadioButton(QStringLiteral("Fecha"), Frame3), "Option1");
    Option2 = grillas::nombrado(new QRadioButton(QStringLiteral("Rendicion"), Frame3), "Option2");
    auto* lo = new QVBoxLayout(Frame3);
    lo->addWidget(Option1);
    lo->addWidget(Option2);
    lo->addStretch(1);

    Frame_fecha = grillas::nombrado(new QGroupBox(QStringLiteral("Fecha"), this), "Frame_fecha");
    DTP_inicio = grillas::nombrado(new platform::DateBox(QDate::currentDate(), Frame_fecha), "DTP_inicio");
    DTP_hasta = grillas::nombrado(new platform::DateBox(QDate::currentDate(), Frame_fecha), "DTP_hasta");
    for (QDateEdit* d : {DTP_inicio, DTP_hasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* lf = new QGridLayout(Frame_fecha);
    lf->addWidget(new QLabel(QStringLiteral("Desde"), Frame_fecha), 0, 0);
    lf->addWidget(DTP_inicio, 0, 1);
    lf->addWidget(new QLabel(QStringLiteral("Hasta"), Frame_fecha), 0, 2);
    lf->addWidget(DTP_hasta, 0, 3);
    const MarcoListadoFactoring f = marcoListadoFactoring(Frame_fecha, lf, "cb_factoring", "cb_encargado", "Command1");
    cb_factoring = f.factoring;
    cb_encargado = f.encargado;
    Command1 = f.listar;

    Frame_rendicion = grillas::nombrado(new QGroupBox(QStringLiteral("Rendición"), this), "Frame_rendicion");
    Text1 = grillas::nombrado(new QLineEdit(Frame_rendicion), "Text1");
    Text2 = grillas::nombrado(new QLineEdit(Frame_rendicion), "Text2");
    auto* lr = new QGridLayout(Frame_rendicion);
    auto* desde = new QLabel(QStringLiteral("Desde"), Frame_rendicion);
    auto* hasta = new QLabel(QStringLiteral("Hasta"), Frame_rendicion);
    desde->setBuddy(Text1);
    hasta->setBuddy(Text2);
    lr->addWidget(desde, 0, 0);
    lr->addWidget(Text1, 0, 1);
    lr->addWidget(hasta, 0, 2);
    lr->addWidget(Text2, 0, 3);
    const MarcoListadoFactoring r =
        marcoListadoFactoring(Frame_rendicion, lr, "cb_factoring_r", "cb_encargado_r", "Command5");
    cb_factoring_r = r.factoring;
    cb_encargado_r = r.encargado;
    Command5 = r.listar;

    // Frame1 is used after this call and pgbar after cierraMarco; this constructor assigns neither
    // itself, so keep the order.
    abreMarco(this, QStringLiteral("Exportar cheques a Excel"));
    Command3 = conNombre(new QPushButton(QStringLiteral("Listado Cheques a Factoring"), this), "Command3");
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame3);
    arriba->addWidget(Frame_fecha);
    arriba->addWidget(Frame_rendicion);
    arriba->addStretch(1);
    cierraMarco(this, {new QLabel(QStringLiteral("Factoring"), Frame1)}, {.botones = {Command3}, .encima = arriba});
    pgbar->setValue(0);
    Frame_fecha->hide();
    Frame_rendicion->hide();

    // A switch of option emits toggled for both buttons, off for one and on for the other. Acting
    // on the "on" alone makes one change of frames, and hiding the old frame first keeps the two
    // from being visible together.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Frame_rendicion->hide();
            Frame_fecha->show();
        }
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Frame_fecha->hide();
            Frame_rendicion->show();
        }
    });
    // Desde is copied into Hasta as it changes and when it is clicked.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { Text2->setText(t); });
    Text1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command5_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command3_Click(); }); });

    // The database reads come last, when the controls and their connections already exist.
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        common::LimitaCajas(QStringLiteral("fnza_captura_cheques"),
                            {{Text1, "num_rendicion"}, {Text2, "num_rendicion"}}, cn);
        const QStringList empresas = EmpresasListadoFactoring(cn);
        cb_factoring->addItems(empresas);
        cb_factoring_r->addItems(empresas);
        // addItems selected the first company; -1 leaves none chosen, so currentText is empty.
        // Command3_Click tells by that empty text which closing message to show.
        cb_factoring->setCurrentIndex(-1);
        cb_factoring_r->setCurrentIndex(-1);
        // The date frame's list shows the last user, as it always has; the rendition frame's none.
        const QStringList usuarios = EncargadosListadoFactoring(cn);
        // The leading blank entry lets the user search without naming an "Encargado"; the search
        // then receives an empty text.
        for (QComboBox* c : {cb_encargado, cb_encargado_r}) {
            c->addItem(QString());
            c->addItems(usuarios);
        }
        // With three users the list has four entries and index 3 is the last user; with no users,
        // index 0 is the blank.
        cb_encargado->setCurrentIndex(cb_encargado->count() - 1);
        cb_encargado_r->setCurrentIndex(0);
        for (QComboBox* c : {cb_factoring, cb_encargado, cb_factoring_r, cb_encargado_r})
            common::AnchoDeEntradas(*c);
    });
    resize(1100, 620);
}

// Covers the click, which changes no text: with Desde at 120 and Hasta edited to 150, pressing the
// mouse in Desde sets Hasta back to 120. The event still goes on to the base class, so the click
// places the cursor as usual.
bool Form_listado_cheques_factoring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::MouseButtonPress)
        Text2->setText(Text1->text());
    return QWidget::eventFilter(watched, event);
}

// Replaces the grid and listados_ together. An empty result returns before touching either, so the
// former list stays on screen and remains the one the exports work with.
void Form_listado_cheques_factoring::muestraListado(ListadoCapturados listado)
{
    if (listado.cheques.empty()) {
        platform::msgBox(kSinChequesEnRango, platform::Icon::Information);
        return;
    }
    // The fill has to precede setCols, which then limits the columns on view; the fields left out
    // are still available in listados_.
    common::LlenaGrillaRecordset(*MSFlexGrid1, listado.grilla);
    // The row's key, year and rendition stay with the window, not on screen.
    MSFlexGrid1->setCols(kColumnasListado + 1);
    // The rows are moved, not copied, so listado.cheques must not be read after this line.
    listados_ = std::move(listado.cheques);
    common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
}

void Form_listado_cheques_factoring::Command1_Click()
{
    Frame2->show();
    // Lets Frame2 be painted before the query blocks the window's thread.
    QApplication::processEvents();
    // Hides Frame2 on a normal return and on an exception alike. The guard needs its name: an
    // unnamed one would be destroyed, and hide the frame, at once.
    const auto oculta = qScopeGuard([this] { Frame2->hide(); });
    muestraListado(ListaChequesPorFecha(DTP_inicio->date(), DTP_hasta->date(), cb_encargado->currentText(),
                                        cb_factoring->currentText(), common::mainConnection()));
}

// Both bounds are converted before Frame2 appears. A 0 in either one, such as 120 and 0, ends with
// a message and no query.
void Form_listado_cheques_factoring::Command5_Click()
{
    const double desde = NumeroRendicionListado(Text1->text());
    const double hasta = NumeroRendicionListado(Text2->text());
    if (desde == 0 || hasta == 0) {
        platform::msgBox(kSinRangoRendiciones, platform::Icon::Information);
        return;
    }
    Frame2->show();
    QApplication::processEvents();
    const auto oculta = qScopeGuard([this] { Frame2->hide(); });
    muestraListado(ListaChequesPorRendicion(desde, hasta, cb_encargado_r->currentText(), cb_factoring_r->currentText(),
                                            common::mainConnection()));
}

// Hands the finished sheet to the user when the window chose the path itself. A caller that passed
// its own path gets the file there without this step.
void Form_listado_cheques_factoring::abre(const QString& pedida, const QString& ruta, const QString& hecho)
{
    if (pedida.isEmpty())
        common::EntregaPlanilla(ruta, hecho, windowTitle());
}

// An empty pedida, as the button sends, means a path from RutaExportacion.
void Form_listado_cheques_factoring::Command2_Click(const QString& pedida)
{
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(QStringLiteral("PlanillaChequesCapturados")) : pedida;
    pgbar->setValue(0);
    // The listed rows are not passed, just whether the window has some. A result without a value
    // means nothing to deliver and shows kListadoPerdido; otherwise it holds the count for the
    // closing message.
    const auto filas = ExportaChequesCapturados(ruta,
                                                [this](qint64 hechas, qint64 total) {
                                                    // The total is known once the export reports it, so
                                                    // the range is set with each step. QProgressBar
                                                    // takes int, hence the casts.
                                                    pgbar->setRange(0, static_cast<int>(total));
                                                    pgbar->setValue(static_cast<int>(hechas));
                                                },
                                                common::mainConnection(), !listados_.empty());
    if (!filas) {
        platform::msgBox(kListadoPerdido, platform::Icon::Information);
        return;
    }
    abre(pedida, ruta, ChequesExportados(*filas));
}

// Sends the rows of the last successful search, while the company and the rendition bounds are
// read from the controls at the moment of the click.
void Form_listado_cheques_factoring::Command3_Click(const QString& pedida)
{
    if (listados_.empty()) {
        platform::msgBox(QStringLiteral("No hay cheques listados para enviar a factoring"), platform::Icon::Information);
        return;
    }
    // With neither option checked, pedido keeps its default values.
    PedidoListadoFactoring pedido;
    if (Option1->isChecked()) {
        pedido.ruta = RutaFactoring::Fecha;
        pedido.factoring = cb_factoring->currentText();
    } else if (Option2->isChecked()) {
        pedido.ruta = RutaFactoring::Rendicion;
        pedido.factoring = cb_factoring_r->currentText();
        // The bounds go as typed text here, unlike in Command5_Click, which converts them to
        // numbers for its query.
        pedido.desde = Text1->text();
        pedido.hasta = Text2->text();
    }
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(QStringLiteral("PlanillaListadoFactoring")) : pedida;
    pgbar->setValue(0);
    const ResultadoListadoFactoring r = ListadoChequesFactoring(listados_, pedido, ruta,
                                                                [this](qint64 hechas, qint64 total) {
                                                                    pgbar->setRange(0, static_cast<int>(total));
                                                                    pgbar->setValue(static_cast<int>(hechas));
                                                                },
                                                                common::mainConnection());
    // A message can accompany either outcome, so it is shown before sinCheques decides whether
    // there is a sheet to deliver.
    if (!r.mensaje().isEmpty())
        platform::msgBox(r.mensaje(), platform::Icon::Information, windowTitle());
    if (r.sinCheques)
        return;
    // Without a company the text speaks of exported cheques; with one, 1 takes the singular and 5
    // gives "Se marcaron 5 cheques para" and the name. The count is put in before the name, so a
    // percent sign in the name is not taken for a placeholder.
    abre(pedida, ruta,
         pedido.factoring.isEmpty() ? ChequesExportados(r.marcados)
         : r.marcados == 1          ? QStringLiteral("Se marcó 1 cheque para %1.").arg(pedido.factoring)
                                    : QStringLiteral("Se marcaron %1 cheques para %2.").arg(r.marcados).arg(pedido.factoring));
}

}  // namespace kalmeo::finance
