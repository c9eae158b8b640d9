// What the main window does on its own: its load, its unload, the 15-second poll and the windows
// that the poll and the load open.

#include "shell/ui/form_main.h"

#include "common/ui/archivo_log.h"
#include "common/base_temporal.h"
#include "common/login_state.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"
#include "platform/database.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_alerta.h"
#include "common/ui/form_progress.h"
#include "common/ui/window_opener.h"
#include "shell/ui/form_sugerencias.h"
#include "shell/ui/idle_close.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QNetworkInterface>
#include <QStatusBar>
#include <QSysInfo>
#include <QTimer>

namespace kalmeo::shell {

namespace {

constexpr int kIntervaloPoll = 15000;

const QString kAlerta = QStringLiteral("Form_Alerta");
const QString kSugerencias = QStringLiteral("Form_sugerencias");
const QString kProgreso = QStringLiteral("Form_Progress");

struct ToolTip {
    const char* boton;
    const char* texto;
};

// The shortcut buttons of the side panel name their functions by these tips.
const ToolTip kToolTips[] = {
    {"btn_acd_panoramacurso", "Panorama Curso"},
    {"btn_acd_verinf", "Consolidado Calificaciones"},
    {"btn_acd_consultanotas", "Consultar Notas de Asignaturas"},
    {"btn_acd_evaluarcur", "Informe de Personalidad por Curso"},
    {"btn_acd_notasasignaturas", "Notas de Asignaturas"},
    {"btn_acd_fichaalu", "Ficha de Alumno"},
    {"btn_acd_resultados", "Resultados de Pruebas de Postulación"},
    {"btn_acd_postulacion", "Postular Alumno"},
    {"btn_acd_notastalleres", "Notas de Talleres"},
};

// The workstation's own IPv4 address, as the audit logs store it.
QString direccionLocal()
{
    for (const QNetworkInterface& interfaz : QNetworkInterface::allInterfaces()) {
        const auto estado = interfaz.flags();
        if (!(estado & QNetworkInterface::IsUp) || !(estado & QNetworkInterface::IsRunning) ||
            (estado & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entrada : interfaz.addressEntries())
            if (entrada.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entrada.ip().toString();
    }
    return QStringLiteral("127.0.0.1");
}

// Every box still open is closed as if cancelled, once no transaction is open: a box runs only
// outside one (the dialogs seam refuses it inside), and whatever holds one open finishes first.
void despejaCuadros()
{
    if (platform::openTransactionCount() > 0)
        return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible() && box->isModal())
            box->done(QDialog::Rejected);
}

QString carpetaEjecutable()
{
    QString carpeta = platform::programFolder();
    if (carpeta.size() > 1 && carpeta.endsWith(QLatin1Char('/')))
        carpeta.chop(1);
    return carpeta;
}

}  // namespace

void Form_main::setUpLifecycle()
{
    registry_->registerWindow(kAlerta, [](const OpenContext&) { return new Form_Alerta; });
    registry_->registerWindow(kSugerencias, [](const OpenContext&) { return new Form_sugerencias; });
    registry_->registerWindow(kProgreso, [](const OpenContext&) { return new common::Form_Progress; });
    common::setProgressHost({
        [this]() -> common::Form_Progress* {
            QMdiSubWindow* ventana = registry_->load(kProgreso);
            return ventana ? qobject_cast<common::Form_Progress*>(ventana->widget()) : nullptr;
        },
        [this](common::Form_Progress*) { registry_->open(kProgreso); },
    });

    alertPoll_ = std::make_unique<AlertPoll>(AlertPoll::Sources{
        [] { return alertaActiva(); },
        [] {
            // An Instal.pro that can't be created or read tells nothing about the release.
            try {
                return hayVersionNueva();
            } catch (const platform::FileError&) {
                return false;
            }
        },
    });
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(kIntervaloPoll);
    connect(Timer1_, &QTimer::timeout, this, &Form_main::Timer1_Timer);

    closer_ = new IdleCloser(
        [this] {
            closing_ = true;
            close();
        },
        this);
    endProgram_ = [] { QCoreApplication::exit(0); };
}

void Form_main::tearDownLifecycle()
{
    Timer1_->stop();
    common::setProgressHost({});
}

void Form_main::cargar()
{
    if (cargado_)
        return;
    auto& estado = common::loginState();

    if (MarcaNotasNuevas(estado.NombreUsuario))
        registry_->open(kSugerencias);

    setShortcutToolTips();

    if (platform::decimalSeparator() != QLatin1Char(','))
        platform::ConfiguraSeparadores();

    estado.IPLocal = direccionLocal();
    estado.NombrePC = QSysInfo::machineHostName();

    QString archivo = QStringLiteral("Kalmeo-Info.log");
    common::Log_SetArchivo(archivo, carpetaEjecutable());

    userLabel()->setText(estado.NombreUsuario + QStringLiteral(" - Año ") + estado.AnnoActual);

    cargado_ = true;
    Timer1_->start();
}

void Form_main::setShortcutToolTips()
{
    for (const ToolTip& tip : kToolTips)
        if (QWidget* boton = findChild<QWidget*>(QString::fromLatin1(tip.boton)))
            boton->setToolTip(QString::fromUtf8(tip.texto));
}

QLabel* Form_main::userLabel()
{
    const QString nombre = QStringLiteral("lbl_nom_com_usu_ses");
    if (auto* label = findChild<QLabel*>(nombre))
        return label;
    auto* label = new QLabel(this);
    label->setObjectName(nombre);
    statusBar()->addWidget(label);
    return label;
}

void Form_main::setUserLabel(const QString& text)
{
    cargar();
    userLabel()->setText(text);
}

void Form_main::Timer1_Timer()
{
    switch (alertPoll_->tick()) {
    case PollAction::Nothing:
        break;
    case PollAction::ShowAlert:
        // A locked session shows the countdown over its lock; an open alert is left as it is, the
        // focus with the user.
        if (Form_bloqueo* bloqueo = bloqueoActivo(*this))
            bloqueo->muestraAlerta();
        else if (!registry_->find(kAlerta))
            registry_->open(kAlerta);
        break;
    case PollAction::Close:
        closeForAlert();
        break;
    case PollAction::VersionNotice:
        showVersionNotice();
        break;
    }
}

void Form_main::closeForAlert()
{
    porAlerta_ = true;
    if (!dismissBoxes_) {
        dismissBoxes_ = new QTimer(this);
        dismissBoxes_->setInterval(200);
        connect(dismissBoxes_, &QTimer::timeout, this, &despejaCuadros);
    }
    dismissBoxes_->start();
    QTimer::singleShot(0, this, &despejaCuadros);
    close();
}

void Form_main::showVersionNotice()
{
    // The box runs its own loop, and the poll goes on meanwhile; it must hear when it is gone.
    struct AlCerrar {
        AlertPoll& poll;
        ~AlCerrar() { poll.avisoCerrado(); }
    } alCerrar{*alertPoll_};
    muestraAvisoVersion();
}

bool Form_main::confirmaSalida()
{
    QStringList abiertas;
    const auto mira = [&](const QWidget* w) {
        if (w && w->property(common::kPreguntaAlSalir).toBool() && !abiertas.contains(w->windowTitle()))
            abiertas << w->windowTitle();
    };
    for (const QMdiSubWindow* sub : mdiArea_->subWindowList())
        mira(sub->widget());
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            mira(w);
    if (abiertas.isEmpty())
        return true;
    const QString cuales = abiertas.size() == 1
                               ? QStringLiteral("La ventana \"%1\" está abierta").arg(abiertas.first())
                               : QStringLiteral("Las ventanas \"%1\" están abiertas").arg(abiertas.join(QStringLiteral("\", \"")));
    return platform::msgBox(cuales + QStringLiteral(": un pago que no se haya emitido se pierde. ¿Desea salir de Kalmeo?"),
                            platform::Icon::Question, QStringLiteral("Salir de Kalmeo"),
                            platform::Buttons::YesNo) == platform::Answer::Yes;
}

void Form_main::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        event->ignore();
        // The user's close (Alt+F4, the window's button, "Salir") asks while a payment is under
        // way; the alert's close does not, and a close already on its way is not asked again.
        if (!porAlerta_ && !closer_->pending() && !confirmaSalida())
            return;
        closer_->request();
        return;
    }
    Timer1_->stop();
    common::CierraBasesDatos();
    event->accept();
    endProgram_();
}

}  // namespace kalmeo::shell
