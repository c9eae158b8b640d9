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
#include "finance/cheques/ui/marco_cambio_estado.h"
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

template <typename T>
T* conNombreSeg(T* w, const char* nombre)
{
    w->setObjectName(QLatin1String(nombre));
    return w;
}

QDateEdit* fechaSeguimiento(QWidget* padre, const char* nombre)
{
    auto* d = conNombreSeg(new QDateEdit(QDate::currentDate(), padre), nombre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

}  // namespace

Form_Seguimiento_Cheques::Form_Seguimiento_Cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Seguimiento_Cheques"));
    setWindowTitle(QStringLiteral("Seguimiento de Cheques"));

    frame_opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    opt_fecha = conNombreSeg(new QRadioButton(QStringLiteral("Por Fecha"), frame_opciones), "Option1_0");
    opt_titular = conNombreSeg(new QRadioButton(QStringLiteral("Por Titular"), frame_opciones), "Option1_1");
    auto* lo = new QHBoxLayout(frame_opciones);
    lo->addWidget(new QLabel(QStringLiteral("Seleccionar"), frame_opciones));
    lo->addWidget(opt_fecha);
    lo->addWidget(opt_titular);

    frame_fecha = new QGroupBox(QStringLiteral("Selección por Fecha"), this);
    dtp_inicio = fechaSeguimiento(frame_fecha, "dtp_inicio");
    dtp_fin = fechaSeguimiento(frame_fecha, "dtp_fin");
    Btn_Ver_Lista = conNombreSeg(new QPushButton(QStringLiteral("Ver"), frame_fecha), "Btn_Ver_Lista");
    auto* lf = new QHBoxLayout(frame_fecha);
    lf->addWidget(new QLabel(QStringLiteral("Desde"), frame_fecha));
    lf->addWidget(dtp_inicio);
    lf->addWidget(new QLabel(QStringLiteral("Hasta"), frame_fecha));
    lf->addWidget(dtp_fin);
    lf->addWidget(Btn_Ver_Lista);

    frame_titular = new QGroupBox(QStringLiteral("Seleccion por Titular"), this);
    txt_nom_apo = conNombreSeg(new QLineEdit(frame_titular), "txt_nom_apo");
    txt_rut_apo = conNombreSeg(new QLineEdit(frame_titular), "txt_rut_apo");
    cb_agno_apo = conNombreSeg(new QComboBox(frame_titular), "cb_agno_apo");
    cb_agno_apo->setEditable(true);
    Btn_Ver_Apoderado = conNombreSeg(new QPushButton(QStringLiteral("Ver"), frame_titular), "Btn_Ver_Apoderado");
    lst_nom_apo = conNombreSeg(new QListWidget(this), "lst_nom_apo");
    lst_rut_apo = conNombreSeg(new QListWidget(this), "lst_rut_apo");
    for (QListWidget* l : {lst_nom_apo, lst_rut_apo}) {
        l->hide();
        l->setMaximumHeight(140);
    }
    // Room for a holder's name of forty letters and a whole RUT with its dots; the lists under the
    // boxes show the same texts.
    const QFontMetrics letras(txt_nom_apo->font());
    const int anchoNombre = letras.horizontalAdvance(QString(40, QLatin1Char('N'))) + 16;
    const int anchoRun = letras.horizontalAdvance(QStringLiteral("88.888.888-8")) + 16;
    for (QWidget* w : std::initializer_list<QWidget*>{txt_nom_apo, lst_nom_apo})
        w->setMinimumWidth(anchoNombre);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_rut_apo, lst_rut_apo})
        w->setMinimumWidth(anchoRun);
    auto* lt = new QGridLayout(frame_titular);
    lt->addWidget(new QLabel(QStringLiteral("Nombre"), frame_titular), 0, 0);
    lt->addWidget(txt_nom_apo, 0, 1);
    lt->addWidget(new QLabel(QStringLiteral("Run"), frame_titular), 0, 2);
    lt->addWidget(txt_rut_apo, 0, 3);
    lt->addWidget(new QLabel(QStringLiteral("Año"), frame_titular), 0, 4);
    lt->addWidget(cb_agno_apo, 0, 5);
    lt->addWidget(Btn_Ver_Apoderado, 0, 6);
    lt->addWidget(lst_nom_apo, 1, 1);
    lt->addWidget(lst_rut_apo, 1, 3);

    frame_listado = new QGroupBox(QStringLiteral("Listado de Cheques"), this);
    grid = conNombreSeg(new platform::FlexGrid(frame_listado), "grid");
    progreso = conNombreSeg(new QProgressBar(frame_listado), "progreso");
    auto* ll = new QVBoxLayout(frame_listado);
    ll->addWidget(grid);
    ll->addWidget(progreso);

    frame_cheques = new MarcoCambioEstado(PerfilCambioEstado::Seguimiento, grid, this);

    frame_exportar = new QGroupBox(QStringLiteral("Exportar a Excel por:"), this);
    opt_folios = conNombreSeg(new QRadioButton(QStringLiteral("Fechas"), frame_exportar), "opt_folios");
    opt_vencimiento = conNombreSeg(new QRadioButton(QStringLiteral("Vencimiento"), frame_exportar), "opt_vencimiento");
    opt_folios->setChecked(true);
    dtp_ini = fechaSeguimiento(frame_exportar, "dtp_ini");
    dtp_finn = fechaSeguimiento(frame_exportar, "dtp_finn");
    Command1 = conNombreSeg(new QPushButton(QStringLiteral("Exportar Excel"), frame_exportar), "Command1");
    pgBar = conNombreSeg(new QProgressBar(frame_exportar), "pgBar");
    auto* le = new QGridLayout(frame_exportar);
    le->addWidget(opt_folios, 0, 0);
    le->addWidget(opt_vencimiento, 0, 1);
    le->addWidget(new QLabel(QStringLiteral("Fecha inicial"), frame_exportar), 1, 0);
    le->addWidget(dtp_ini, 1, 1);
    le->addWidget(new QLabel(QStringLiteral("Fecha final"), frame_exportar), 2, 0);
    le->addWidget(dtp_finn, 2, 1);
    le->addWidget(Command1, 3, 0);
    le->addWidget(pgBar, 3, 1);

    frame_botones = new QGroupBox(this);
    cmd_limpiar = conNombreSeg(new QPushButton(QStringLiteral("Limpiar"), frame_botones), "cmd_limpiar");
    Command3 = conNombreSeg(new QPushButton(QStringLiteral("Salir"), frame_botones), "Command3");
    auto* lb = new QHBoxLayout(frame_botones);
    lb->addWidget(cmd_limpiar);
    lb->addWidget(Command3);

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

    bNombre_ = new common::CajaBusqueda(txt_nom_apo, {.mayusculas = true});
    bRun_ = new common::CajaBusqueda(txt_rut_apo, {.mayusculas = true});
    for (auto* b : {bNombre_, bRun_}) {
        b->caja()->installEventFilter(this);
        connect(b, &common::CajaBusqueda::buscar, this,
                [this, b](const QString& t) { common::AtrapaEnVentana(this, [&] { busca(b->caja(), t); }); });
    }
    connect(lst_nom_apo, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { common::AtrapaEnVentana(this, [&] { lst_nom_apo_Click(i->text()); }); });
    connect(lst_rut_apo, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { common::AtrapaEnVentana(this, [&] { lst_rut_apo_Click(i->text()); }); });
    connect(opt_fecha, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            limpiar();
            muestra_seleccion(true);
        }
    });
    connect(opt_titular, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            limpiar();
            muestra_seleccion(false);
        }
    });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Lista_Click(); }); });
    connect(Btn_Ver_Apoderado, &QPushButton::clicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Apoderado_Click(); }); });
    connect(grid, &platform::FlexGrid::cellDoubleClicked, this,
            [this](int fila, int) { common::AtrapaEnVentana(this, [&] { frame_cheques->abre(fila); }); });
    connect(frame_cheques, &MarcoCambioEstado::abierto, this, [this](bool abierto) {
        for (QWidget* w : std::initializer_list<QWidget*>{frame_opciones, frame_listado, frame_botones, frame_titular})
            w->setEnabled(!abierto);
    });
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] { limpiar(); });
    connect(Command1, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    // The opening: the sixty-day pass first, the state list, the years, the cleared pass.
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        cambio_masivo_60_dias(cn);
        frame_cheques->llenaEstados();
        const int agno = QDate::currentDate().year();
        for (int a = 2005; a <= agno + 1; ++a)
            cb_agno_apo->addItem(QString::number(a));
        cb_agno_apo->setCurrentText(QString::number(agno));
        bNombre_->escribeSinBuscar(QString());
        bRun_->escribeSinBuscar(QString());
        opt_fecha->setChecked(true);
        cambio_masivo_cobrados(cn);
        for (const platform::MessageRequest& m : EnviaProtestadosPendientes(cn).fallas)
            platform::dialogs().message(m);
    });
    resize(1100, 680);
}

bool Form_Seguimiento_Cheques::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* caja = qobject_cast<QLineEdit*>(watched))
            CampoBusqueda = caja;
    return QWidget::eventFilter(watched, event);
}

void Form_Seguimiento_Cheques::muestra_seleccion(bool porFecha)
{
    // The frame going away first, so that the two are never counted together.
    (porFecha ? frame_titular : frame_fecha)->hide();
    (porFecha ? frame_fecha : frame_titular)->show();
    // The holder's row needs more room than the dates.
    common::CreceDentroDelArea(this);
}

void Form_Seguimiento_Cheques::busca(QLineEdit* caja, const QString& texto)
{
    if (caja != CampoBusqueda || texto.isEmpty())
        return;
    auto& cn = common::mainConnection();
    QListWidget* lista = caja == txt_nom_apo ? lst_nom_apo : lst_rut_apo;
    lista->clear();
    lista->addItems(caja == txt_nom_apo ? BuscaTitularesPorNombre(texto, cn) : BuscaTitularesPorRun(texto, cn));
    lista->show();
    (lista == lst_nom_apo ? lst_rut_apo : lst_nom_apo)->hide();
    Btn_Ver_Apoderado->setEnabled(false);
}

void Form_Seguimiento_Cheques::lst_nom_apo_Click(const QString& nombre)
{
    bNombre_->escribeSinBuscar(nombre);
    bRun_->escribeSinBuscar(RunDeTitular(nombre, common::mainConnection()));
    lst_nom_apo->hide();
    lst_rut_apo->hide();
    Btn_Ver_Apoderado->setEnabled(true);
    if (!txt_nom_apo->text().isEmpty() && !txt_rut_apo->text().isEmpty()) {
        txt_nom_apo->setReadOnly(true);
        txt_rut_apo->setReadOnly(true);
    }
}

void Form_Seguimiento_Cheques::lst_rut_apo_Click(const QString& run)
{
    bRun_->escribeSinBuscar(run);
    bNombre_->escribeSinBuscar(TitularDeRun(run, common::mainConnection()));
    lst_nom_apo->hide();
    lst_rut_apo->hide();
    Btn_Ver_Apoderado->setEnabled(true);
    if (!txt_nom_apo->text().isEmpty() && !txt_rut_apo->text().isEmpty()) {
        txt_nom_apo->setReadOnly(true);
        txt_rut_apo->setReadOnly(true);
    }
}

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
    frame_fecha->setEnabled(false);
}

void Form_Seguimiento_Cheques::Btn_Ver_Apoderado_Click()
{
    if (txt_rut_apo->text().isEmpty() || txt_nom_apo->text().isEmpty()) {
        platform::msgBox(QStringLiteral("Para realizar la busqueda primero debe seleccionar un apoderado"),
                         platform::Icon::Information);
        return;
    }
    bloquea_seleccion();
    llena_grilla_con_cheques();
}

void Form_Seguimiento_Cheques::llena_grilla_con_cheques()
{
    auto& cn = common::mainConnection();
    const platform::RecordSet rs = opt_fecha->isChecked()
        ? ChequesSeguimientoPorFecha(dtp_inicio->date(), dtp_fin->date(), cn)
        : ChequesSeguimientoPorTitular(txt_rut_apo->text(), cb_agno_apo->currentText(), cn);
    if (rs.isEmpty()) {
        platform::msgBox(QStringLiteral("La busqueda no devolvio resultados"), platform::Icon::Information);
        return;
    }
    progreso->setRange(0, static_cast<int>(rs.recordCount()));
    common::LlenaGrillaRecordset(*grid, rs);
    progreso->setValue(static_cast<int>(rs.recordCount()));
    grid->setColWidth(1, 0);
    grid->setColSel(8);
}

void Form_Seguimiento_Cheques::limpiar()
{
    opt_fecha->setEnabled(true);
    opt_titular->setEnabled(true);
    frame_cheques->lbl_datos->hide();
    frame_cheques->cb_datos->hide();
    lst_nom_apo->hide();
    lst_rut_apo->hide();
    bRun_->escribeSinBuscar(QString());
    bNombre_->escribeSinBuscar(QString());
    grid->clear();
    grid->setRows(2);
    frame_fecha->setEnabled(true);
    Btn_Ver_Apoderado->setEnabled(true);
    cb_agno_apo->setEnabled(true);
    txt_nom_apo->setReadOnly(false);
    txt_rut_apo->setReadOnly(false);
}

void Form_Seguimiento_Cheques::Command1_Click(const QString& pedida)
{
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(QStringLiteral("Seguimiento de Cheques")) : pedida;
    pgBar->setValue(0);
    exporta_planilla_cheques(opt_folios->isChecked() ? ExportaPor::Fechas : ExportaPor::Vencimiento, dtp_ini->date(),
                             dtp_finn->date(), ruta,
                             [this](qint64 hechas, qint64 total) {
                                 pgBar->setRange(0, static_cast<int>(total + 1));
                                 pgBar->setValue(static_cast<int>(hechas));
                             },
                             common::mainConnection());
    if (pedida.isEmpty() && !common::AbreDocumento(ruta))
        platform::msgBox(QStringLiteral("La planilla quedó en ") + ruta, platform::Icon::Information, windowTitle());
}

}  // namespace kalmeo::finance
