/*
 * Follows cheques by date range or by holder, lets their state be changed, and exports them to a
 * workbook. The option chosen decides which search frame shows and which query
 * llena_grilla_con_cheques() runs; a listing locks the selection, and limpiar() opens it again.
 * Holder searches are handed to titular_ and state changes to frame_cheques, which works on the
 * same grid. The export has its own dates and option and does not depend on what the grid shows.
 * The constructor builds the controls first and runs the opening steps on the database last.
 */
#include "finance/cheques/ui/form_seguimiento_cheques.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/centrado.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/cheques/consulta_cheques.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/seguimiento_cheques.h"
#include "finance/cheques/ui/controles_cheques.h"
#include "finance/cheques/ui/marco_cambio_estado.h"
#include "finance/cheques/ui/marco_titular_cheques.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// The four date fields made here start at today's date.
QDateEdit* fechaSeguimiento(QWidget* padre, const char* nombre)
{
    auto* d = grillas::nombrado(new platform::DateBox(QDate::currentDate(), padre), nombre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

}  // namespace

Form_Seguimiento_Cheques::Form_Seguimiento_Cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Seguimiento_Cheques"));
    setWindowTitle(QStringLiteral("Seguimiento de Cheques"));

    frame_opciones = OpcionesCheques(this, true,
                                     {{&opt_fecha, QStringLiteral("Por Fecha")}, {&opt_titular, QStringLiteral("Por Titular")}},
                                     [this](int opcion) {
                                         // Clears before switching, so a listing never stays under
                                         // the other kind of search. Option 0 is the date search;
                                         // "Por Titular" arrives as 1 and shows the holder's
                                         // frame. The callback uses titular_, grid and
                                         // frame_cheques, so it must not run before they are built
                                         // further down.
                                         limpiar();
                                         muestra_seleccion(opcion == 0);
                                     });

    frame_fecha = new QGroupBox(QStringLiteral("Selección por Fecha"), this);
    dtp_inicio = fechaSeguimiento(frame_fecha, "dtp_inicio");
    dtp_fin = fechaSeguimiento(frame_fecha, "dtp_fin");
    Btn_Ver_Lista = grillas::nombrado(new QPushButton(QStringLiteral("Ver"), frame_fecha), "Btn_Ver_Lista");
    auto* lf = new QHBoxLayout(frame_fecha);
    lf->addWidget(new QLabel(QStringLiteral("Desde"), frame_fecha));
    lf->addWidget(dtp_inicio);
    lf->addWidget(new QLabel(QStringLiteral("Hasta"), frame_fecha));
    lf->addWidget(dtp_fin);
    lf->addWidget(Btn_Ver_Lista);

    // The test is evaluated when the holder's frame asks, not here, so it follows CampoBusqueda as
    // the clic signal below updates it.
    PerfilTitularCheques titular = BuscaTitular(NombresApoderado(
        QStringLiteral("Seleccion por Titular"), [this](const QLineEdit* c) { return c == CampoBusqueda; }));
    titular.agno = "cb_agno_apo";
    titular_ = new MarcoTitularCheques(std::move(titular), this);
    connect(titular_, &MarcoTitularCheques::clic, this, [this](QLineEdit* c) { CampoBusqueda = c; });
    // The order must match the tuple of controles(): the name and RUN fields can be swapped
    // without the compiler objecting, and the search by holder would then read the wrong one.
    std::tie(frame_titular, txt_nom_apo, txt_rut_apo, lst_nom_apo, lst_rut_apo, Btn_Ver_Apoderado) = titular_->controles();
    cb_agno_apo = titular_->agno;

    // Sets grid and progreso, so it has to come before the state frame, which receives the grid
    // pointer by value.
    frame_listado = ListadoCheques(this, grid, progreso);

    frame_cheques = new MarcoCambioEstado(PerfilCambioEstado::Seguimiento, grid, this);

    frame_exportar = new QGroupBox(QStringLiteral("Exportar a Excel por:"), this);
    // Despite its name, this option stands for "Fechas" and is passed on as ExportaPor::Fechas.
    // Radio buttons exclude each other among siblings, so their parent frame_exportar keeps this
    // pair apart from the search options.
    opt_folios = grillas::nombrado(new QRadioButton(QStringLiteral("Fechas"), frame_exportar), "opt_folios");
    opt_vencimiento = grillas::nombrado(new QRadioButton(QStringLiteral("Vencimiento"), frame_exportar), "opt_vencimiento");
    opt_folios->setChecked(true);
    dtp_ini = fechaSeguimiento(frame_exportar, "dtp_ini");
    dtp_finn = fechaSeguimiento(frame_exportar, "dtp_finn");
    Command1 = grillas::nombrado(new QPushButton(QStringLiteral("Exportar Excel"), frame_exportar), "Command1");
    pgBar = grillas::nombrado(new QProgressBar(frame_exportar), "pgBar");
    auto* le = new QGridLayout(frame_exportar);
    le->addWidget(opt_folios, 0, 0);
    le->addWidget(opt_vencimiento, 0, 1);
    le->addWidget(new QLabel(QStringLiteral("Fecha inicial"), frame_exportar), 1, 0);
    le->addWidget(dtp_ini, 1, 1);
    le->addWidget(new QLabel(QStringLiteral("Fecha final"), frame_exportar), 2, 0);
    le->addWidget(dtp_finn, 2, 1);
    le->addWidget(Command1, 3, 0);
    le->addWidget(pgBar, 3, 1);

    frame_botones = BotonesCheques(this, cmd_limpiar, Command3);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_opciones);
    arriba->addWidget(frame_fecha);
    arriba->addWidget(frame_titular, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(frame_exportar);
    abajo->addWidget(frame_cheques);
    abajo->addStretch(1);
    abajo->addWidget(frame_botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(frame_listado, 1);
    todo->addLayout(abajo);

    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Lista_Click(); }); });
    connect(Btn_Ver_Apoderado, &QPushButton::clicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Apoderado_Click(); }); });
    EnlazaCambioEstado(this, grid, frame_cheques, {frame_opciones, frame_listado, frame_botones, frame_titular});
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] { limpiar(); });
    connect(Command1, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });

    // The opening: the sixty-day pass first, the state list, the years, the cleared pass.
    common::AtrapaEnVentana(this, [this] {
        // All the opening steps share one function, so one that throws leaves those after it
        // undone.
        cambio_masivo_60_dias(common::mainConnection());
        frame_cheques->llenaEstados();
        cb_agno_apo->addItems(AgnosCheques());
        // The years go in first: in a list that cannot be typed into, setCurrentText() only picks
        // an entry already present, and otherwise leaves the choice as it was.
        cb_agno_apo->setCurrentText(QString::number(QDate::currentDate().year()));
        titular_->vacia();
        opt_fecha->setChecked(true);
        PasoAperturaCheques();
    });
    resize(1100, 680);
}

void Form_Seguimiento_Cheques::muestra_seleccion(bool porFecha)
{
    // The frame going away first, so that the two are never counted together.
    (porFecha ? frame_titular : frame_fecha)->hide();
    (porFecha ? frame_fecha : frame_titular)->show();
    // The holder's row needs more room than the dates.
    common::CreceDentroDelArea(this);
}

// The window only forwards this and the two list choices below; the holder's texts and lists are
// kept by titular_.
void Form_Seguimiento_Cheques::busca(QLineEdit* caja, const QString& texto)
{
    titular_->busca(caja, texto);
}

void Form_Seguimiento_Cheques::lst_nom_apo_Click(const QString& nombre)
{
    titular_->eligeNombre(nombre);
}

void Form_Seguimiento_Cheques::lst_rut_apo_Click(const QString& run)
{
    titular_->eligeRun(run);
}

// Keeps the criteria on screen equal to those that produced the listing. The date frame is not
// included, as Btn_Ver_Lista_Click() disables it separately.
void Form_Seguimiento_Cheques::bloquea_seleccion()
{
    cb_agno_apo->setEnabled(false);
    txt_rut_apo->setReadOnly(true);
    txt_nom_apo->setReadOnly(true);
    Btn_Ver_Apoderado->setEnabled(false);
    opt_fecha->setEnabled(false);
    opt_titular->setEnabled(false);
}

void Form_Seguimiento_Cheques::Btn_Ver_Lista_Click()
{
    bloquea_seleccion();
    llena_grilla_con_cheques();
    // Comes after the listing, so if the query throws, the dates and their "Ver" button remain
    // usable.
    frame_fecha->setEnabled(false);
}

void Form_Seguimiento_Cheques::Btn_Ver_Apoderado_Click()
{
    // With no complete holder nothing is locked and the grid keeps its contents.
    if (titular_->completo(QStringLiteral("Para realizar la busqueda primero debe seleccionar un apoderado"))) {
        bloquea_seleccion();
        llena_grilla_con_cheques();
    }
}

void Form_Seguimiento_Cheques::llena_grilla_con_cheques()
{
    auto& cn = common::mainConnection();
    // The query follows the option, not the button pressed; the options are already disabled at
    // this point, so the two agree.
    const platform::RecordSet rs = opt_fecha->isChecked()
        ? ChequesSeguimientoPorFecha(dtp_inicio->date(), dtp_fin->date(), cn)
        : ChequesSeguimientoPorTitular(txt_rut_apo->text(), cb_agno_apo->currentText(), cn);
    // The window grows only when MuestraCheques() answers true.
    if (MuestraCheques(*grid, *progreso, rs))
        common::CreceHastaVerLaGrilla(this, grid);
}

// Serves both the clear button and a change of search option. It leaves the chosen option, the
// search dates and the export frame alone.
void Form_Seguimiento_Cheques::limpiar()
{
    opt_fecha->setEnabled(true);
    opt_titular->setEnabled(true);
    frame_cheques->lbl_datos->hide();
    frame_cheques->cb_datos->hide();
    titular_->ocultaListas();
    titular_->vacia();
    grid->clear();
    // Leaves the heading row and one blank row, the same size the grid has with nothing listed.
    grid->setRows(2);
    frame_fecha->setEnabled(true);
    Btn_Ver_Apoderado->setEnabled(true);
    cb_agno_apo->setEnabled(true);
}

void Form_Seguimiento_Cheques::Command1_Click(const QString& pedida)
{
    // A path given by the caller is used as it stands, and then the file is only written; with
    // none, the path is made here and the finished workbook is handed to the user at the end.
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(QStringLiteral("Seguimiento de Cheques")) : pedida;
    pgBar->setValue(0);
    const qint64 escritas = exporta_planilla_cheques(opt_folios->isChecked() ? ExportaPor::Fechas : ExportaPor::Vencimiento, dtp_ini->date(),
                             dtp_finn->date(), ruta,
                             [this](qint64 hechas, qint64 total) {
                                 // The total is known only once the export reports it, so the
                                 // range is set on every call. The extra step keeps the bar short
                                 // of full while rows are written: 3 of 3 rows stand at 3 of 4, or
                                 // 75%. It also avoids a range of 0 to 0 for an empty export,
                                 // which Qt draws as a busy bar.
                                 pgBar->setRange(0, static_cast<int>(total + 1));
                                 pgBar->setValue(static_cast<int>(hechas));
                             },
                             common::mainConnection());
    if (pedida.isEmpty())
        common::EntregaPlanilla(ruta, ChequesExportados(escritas), windowTitle());
}

}  // namespace kalmeo::finance
