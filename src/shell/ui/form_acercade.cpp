/*
 * Builds the about box and starts the system-information program from it. The constructor draws
 * the logo once, from a supplied picture or from scratch, and wires one button to close the box
 * and the other to StartSysInfo. StartSysInfo reads the registry and starts programs through the
 * functions of a LanzadorSysInfo, so another one set on the box changes what the button does.
 * Closing runs the callback given at construction, which registraAcercaDe fills with the call that
 * turns the main menus back on.
 */
#include "shell/ui/form_acercade.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "shell/login.h"
#include "shell/ui/icono.h"
#include "platform/ui/dialogs.h"
#include "common/ui/centrado.h"
#include "shell/ui/form_main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace kalmeo::shell {

// On Windows the list of alternatives stays empty and the registry decides; elsewhere the reader
// answers nullopt to each query, which sends StartSysInfo to the list.
LanzadorSysInfo lanzadorDelSistema()
{
    LanzadorSysInfo l;
    l.leeRegistro = [](const QString& clave, const QString& valor) -> std::optional<QString> {
#ifdef Q_OS_WIN
        QSettings registro(QStringLiteral("HKEY_LOCAL_MACHINE\\") + clave, QSettings::NativeFormat);
        const QVariant v = registro.value(valor);
        // Only a text value counts: a number stored under the same name is reported as missing, so
        // no caller gets a path made from its digits.
        if (!v.isValid() || v.typeId() != QMetaType::QString)
            return std::nullopt;
        return v.toString();
#else
        Q_UNUSED(clave);
        Q_UNUSED(valor);
        return std::nullopt;
#endif
    };
    l.existe = [](const QString& ruta) { return QFileInfo(ruta).isFile(); };
    // Detached, the started program keeps running after this one ends. The path goes as the
    // program with an empty argument list, so spaces in it split nothing.
    l.inicia = [](const QString& ruta) { return QProcess::startDetached(ruta, {}); };
#ifndef Q_OS_WIN
    l.alternativas = {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
                      QStringLiteral("gnome-system-monitor")};
#endif
    return l;
}

QString limpiaValorRegistro(QString valor)
{
    // Takes off one NUL at most; an empty value comes back empty.
    if (valor.endsWith(QChar(u'\0')))
        valor.chop(1);
    return valor;
}

// The first source that answers is the one used: when PATH exists but its program does not start,
// the folder value is not tried and the message appears. The list is reached only when both
// registry reads give nothing.
bool StartSysInfo(const LanzadorSysInfo& l)
{
    auto inicia = [&](const QString& ruta) { return !ruta.isEmpty() && l.inicia && l.inicia(ruta); };
    bool iniciado = false;
    if (const auto ruta = l.leeRegistro ? l.leeRegistro(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                                        QStringLiteral("PATH"))
                                        : std::nullopt) {
        iniciado = inicia(limpiaValorRegistro(*ruta));
    } else if (const auto carpeta = l.leeRegistro ? l.leeRegistro(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                                                                  QStringLiteral("MSINFO"))
                                                  : std::nullopt) {
        // This value holds a folder, so the file name is added: "C:\Info" gives
        // "C:\Info\MSINFO32.EXE". Unlike PATH, the result is checked on disk before it is started.
        const QString ruta = limpiaValorRegistro(*carpeta) + QStringLiteral("\\MSINFO32.EXE");
        iniciado = l.existe && l.existe(ruta) && inicia(ruta);
    } else {
        for (const QString& programa : l.alternativas) {
            const QString ruta = QStandardPaths::findExecutable(programa);
            // The first program found ends the search, even when it then fails to start.
            if (!ruta.isEmpty()) {
                iniciado = inicia(ruta);
                break;
            }
        }
    }
    if (!iniciado)
        platform::msgBox(QStringLiteral("La información del sistema no está disponible en este momento"));
    return iniciado;
}

QPixmap logoAcercaDe(const QString& version, const QPixmap& suministrado)
{
    const QSize tamano(482, 321);
    const QString textoVersion = QStringLiteral("Versión ") + version;
    QPixmap logo(tamano);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont letra = p.font();
    if (!suministrado.isNull()) {
        // The picture keeps its proportions and is centred: one of 100 by 100 grows to 321 by 321
        // and starts at x = (482 - 321) / 2 = 80, with white left on both sides.
        const QPixmap imagen = suministrado.scaled(tamano, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap((tamano.width() - imagen.width()) / 2, (tamano.height() - imagen.height()) / 2, imagen);
        // The supplied picture knows no version: it goes on a band at its foot.
        const QRect banda(0, tamano.height() - 30, tamano.width(), 30);
        p.fillRect(banda, QColor(255, 255, 255, 220));
        letra.setPixelSize(15);
        p.setFont(letra);
        p.setPen(QColor(0x17, 0x4a, 0x8c));
        p.drawText(banda.adjusted(0, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter, textoVersion);
        return logo;
    }
    QLinearGradient fondo(0, 0, 0, tamano.height());
    fondo.setColorAt(0, QColor(0xf4, 0xf8, 0xfd));
    fondo.setColorAt(1, QColor(0xd8, 0xe6, 0xf6));
    p.fillRect(logo.rect(), fondo);
    p.drawPixmap(QRect(40, 96, 128, 128), iconoPrograma().pixmap(256, 256));
    p.setPen(QColor(0x17, 0x4a, 0x8c));
    letra.setBold(true);
    letra.setPixelSize(56);
    p.setFont(letra);
    p.drawText(QRect(192, 92, 270, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kalmeo"));
    letra.setBold(false);
    letra.setPixelSize(17);
    p.setFont(letra);
    p.setPen(QColor(0x33, 0x3d, 0x4a));
    p.drawText(QRect(196, 162, 270, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Gestión de colegios"));
    p.drawText(QRect(196, 190, 270, 26), Qt::AlignLeft | Qt::AlignVCenter, textoVersion);
    return logo;
}

FORM_acercade::FORM_acercade(std::function<void()> alCerrar, const QString& version, QWidget* parent)
    : QWidget(parent), alCerrar_(std::move(alCerrar)), lanzador_(lanzadorDelSistema())
{
    setObjectName(QStringLiteral("FORM_acercade"));
    setWindowTitle(QStringLiteral("Acerca de Kalmeo"));

    const QString laVersion = version.isEmpty() ? versionPrograma() : version;
    auto* imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(482, 321);
    imgLogo->setAlignment(Qt::AlignCenter);
    // RutaApp is joined with no separator, so it must already end in one. A file that is absent or
    // unreadable gives a null pixmap, and logoAcercaDe then draws its own picture.
    imgLogo->setPixmap(logoAcercaDe(laVersion, QPixmap(common::loginState().RutaApp + QStringLiteral("logo.png"))));
    // What the picture says, for whoever cannot see it.
    imgLogo->setAccessibleName(QStringLiteral("Kalmeo Versión ") + laVersion);

    auto linea = [this](const char* nombre) {
        auto* l = new QFrame(this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    auto* cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdSysInfo = new QPushButton(QStringLiteral("&Info. del sistema..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdOK);
    botones->addWidget(cmdSysInfo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(imgLogo);
    layout->addWidget(linea("Line5"));
    layout->addWidget(linea("Line6"));
    layout->addLayout(botones);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    // The launcher is read at the click, not here, so one set later with setLanzador is the one
    // used.
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(lanzador_); });
}

void FORM_acercade::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The callback waits until the event is known to be accepted, so a refused close leaves the
    // menus as they are. An empty callback is skipped, as calling it would throw.
    if (event->isAccepted() && alCerrar_)
        alCerrar_();
}

void registraAcercaDe(Form_main& main)
{
    // The factory and the close callback hold main by reference, so it must outlive both. The
    // version is worked out afresh each time a box is built.
    main.registry().registerWindow(QStringLiteral("FORM_acercade"), [&main](const OpenContext&) -> QWidget* {
        // The campus's installation completes the version, as in the main window's caption; a
        // database that does not answer leaves the program's version alone.
        QString instalacion;
        try {
            instalacion = LeeNumeroInstalacion(common::mainConnection());
        } catch (const platform::DbError&) {
        }
        return new FORM_acercade([&main] { main.HabilitaMenus(true); }, versionPrograma(instalacion));
    });
    // Centred in the work area as it first shows.
    QObject::connect(&main.registry(), &WindowRegistry::windowCreated, &main,
                     [](const QString& name, QMdiSubWindow* window) {
                         if (name == QLatin1String("FORM_acercade"))
                             common::centraAlAbrir(window->widget());
                     });
}

}  // namespace kalmeo::shell
