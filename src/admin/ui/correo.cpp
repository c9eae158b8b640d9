#include "admin/ui/correo.h"

#include "common/login_state.h"
#include "platform/cp1252.h"
#include "platform/ui/dialogs.h"
#include "platform/paths.h"
#include "common/ui/centrado.h"
#include "common/ui/window_opener.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSaveFile>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace kalmeo::shell {

namespace {

int px(int twips) { return twips / 15; }

const QByteArray kVerdadero = QByteArrayLiteral("#TRUE#");
const QByteArray kFalso = QByteArrayLiteral("#FALSE#");

// The file has no escaping: a quote followed by a comma would end the field early and lose every
// setting at the next reading, so that pair loses its quote (a quote anywhere else reads back).
QByteArray texto(const QString& valor)
{
    return '"' + platform::toCp1252(QString(valor).replace(QStringLiteral("\","), QStringLiteral(","))) + '"';
}

// The fields of the line, as the file's reader takes them: a quoted text runs to the quote that is
// followed by a comma or the end of the line, so a text may hold a quote but not quote-comma.
std::optional<QList<QByteArray>> campos(QByteArray linea, QList<bool>* entreComillas)
{
    while (linea.endsWith('\n') || linea.endsWith('\r'))
        linea.chop(1);
    QList<QByteArray> resultado;
    qsizetype i = 0;
    for (;;) {
        if (i < linea.size() && linea.at(i) == '"') {
            qsizetype fin = i + 1;
            for (;; ++fin) {
                fin = linea.indexOf('"', fin);
                if (fin < 0)
                    return std::nullopt;
                if (fin + 1 == linea.size() || linea.at(fin + 1) == ',')
                    break;
            }
            resultado << linea.mid(i + 1, fin - i - 1);
            entreComillas->append(true);
            i = fin + 1;
        } else {
            const qsizetype fin = linea.indexOf(',', i);
            resultado << linea.mid(i, (fin < 0 ? linea.size() : fin) - i).trimmed();
            entreComillas->append(false);
            i = fin < 0 ? linea.size() : fin;
        }
        if (i >= linea.size())
            return resultado;
        ++i;  // the comma
    }
}

}  // namespace

Correo& correo()
{
    static Correo valores;
    return valores;
}

QString archivoCorreo()
{
    const QString carpeta = common::loginState().RutaApp.isEmpty() ? platform::programFolder()
                                                                   : common::loginState().RutaApp;
    return QDir(carpeta).filePath(QStringLiteral("correo.cfg"));
}

QByteArray lineaCorreoCfg(const Correo& c)
{
    const auto logico = [](bool valor) { return valor ? kVerdadero : kFalso; };
    return texto(c.CorreoUnidad) + ',' + texto(c.CorreoCarpeta) + ',' + texto(c.CorreoAnexo) + ',' +
           logico(c.CorreoVerAnexo) + ',' + logico(c.CorreoConAnexo) + ',' + texto(c.CorreoSmtp) + ',' +
           texto(c.CorreoDe) + ',' + texto(c.CorreoPara) + "\r\n";
}

std::optional<Correo> leeLineaCorreoCfg(const QByteArray& linea)
{
    QList<bool> comillas;
    const auto partes = campos(linea, &comillas);
    if (!partes || partes->size() != 8)
        return std::nullopt;
    const auto logico = [&](int i) -> std::optional<bool> {
        if (comillas[i])
            return std::nullopt;
        if (partes->at(i) == kVerdadero)
            return true;
        if (partes->at(i) == kFalso)
            return false;
        return std::nullopt;
    };
    const auto ver = logico(3), con = logico(4);
    if (!ver || !con)
        return std::nullopt;
    for (int i : {0, 1, 2, 5, 6, 7})
        if (!comillas[i])
            return std::nullopt;
    Correo c;
    c.CorreoUnidad = platform::fromCp1252(partes->at(0));
    c.CorreoCarpeta = platform::fromCp1252(partes->at(1));
    c.CorreoAnexo = platform::fromCp1252(partes->at(2));
    c.CorreoVerAnexo = *ver;
    c.CorreoConAnexo = *con;
    c.CorreoSmtp = platform::fromCp1252(partes->at(5));
    c.CorreoDe = platform::fromCp1252(partes->at(6));
    c.CorreoPara = platform::fromCp1252(partes->at(7));
    return c;
}

void escribeCorreoCfg(const QString& ruta, const Correo& c)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(lineaCorreoCfg(c)) < 0 || !archivo.commit())
        throw platform::FileError(ruta, archivo.errorString());
}

std::optional<Correo> leeCorreoCfg(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    return leeLineaCorreoCfg(archivo.readLine());
}

// --- Config ---

Config::Config(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(QStringLiteral("Configuración"));

    Label1 = new QLabel(QStringLiteral("SMTP"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Smtp = new QLineEdit(this);
    Smtp->setObjectName(QStringLiteral("Smtp"));
    Label2 = new QLabel(QStringLiteral("De"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    De = new QLineEdit(this);
    De->setObjectName(QStringLiteral("De"));
    Label3 = new QLabel(QStringLiteral("Para"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Para = new QLineEdit(this);
    Para->setObjectName(QStringLiteral("Para"));
    Anexo = new QPushButton(QStringLiteral("Anexo >>"), this);
    Anexo->setObjectName(QStringLiteral("Anexo"));
    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));

    panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("fra_anexo"));
    Drive1 = new QComboBox(panel);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    for (const QFileInfo& unidad : QDir::drives())
        Drive1->addItem(unidad.absolutePath());
    Dir1 = new QListWidget(panel);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new QListWidget(panel);
    File1->setObjectName(QStringLiteral("File1"));
    Text1 = new QLineEdit(panel);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto* listas = new QGridLayout(panel);
    listas->addWidget(Drive1, 0, 0);
    listas->addWidget(Dir1, 1, 0);
    listas->addWidget(Text1, 0, 1);
    listas->addWidget(File1, 1, 1);

    auto* datos = new QGridLayout;
    datos->addWidget(Label1, 0, 0);
    datos->addWidget(Smtp, 0, 1);
    datos->addWidget(Label2, 1, 0);
    datos->addWidget(De, 1, 1);
    datos->addWidget(Label3, 2, 0);
    datos->addWidget(Para, 2, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(Anexo);
    botones->addWidget(Salir);
    botones->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(datos, 1);
    arriba->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(panel, 1);

    // Opening: the boxes and the panel from the settings in force.
    Correo& c = correo();
    Smtp->setText(c.CorreoSmtp);
    De->setText(c.CorreoDe);
    Para->setText(c.CorreoPara);
    muestraPanel(c.CorreoVerAnexo);
    if (c.CorreoConAnexo) {
        if (Drive1->findText(c.CorreoUnidad) < 0)
            Drive1->addItem(c.CorreoUnidad);
        Drive1->setCurrentText(c.CorreoUnidad);
        Dir1->setProperty("carpeta", c.CorreoCarpeta);
        Text1->setText(c.CorreoAnexo);
    } else {
        const QString actual = QDir::currentPath();
        const QString unidad = QDir(actual).rootPath();
        if (Drive1->findText(unidad) >= 0)
            Drive1->setCurrentText(unidad);
        Dir1->setProperty("carpeta", actual);
        c.CorreoUnidad = Drive1->currentText();
        c.CorreoCarpeta = actual;
        c.CorreoAnexo = File1->currentItem() ? File1->currentItem()->text() : QString();
    }
    llenaCarpetas();
    llenaArchivos();

    connect(Anexo, &QPushButton::clicked, this, &Config::Anexo_Click);
    connect(Salir, &QPushButton::clicked, this, [this] {
        if (Salir_Click())
            close();
    });
    connect(Drive1, &QComboBox::textActivated, this, &Config::Drive1_Change);
    connect(Dir1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Dir1_Change(QDir::cleanPath(QDir(Dir1->property("carpeta").toString()).filePath(item->text())));
    });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File1_Click(item->text()); });
}

void Config::muestraPanel(bool abierto)
{
    panel->setVisible(abierto);
    setFixedHeight(px(abierto ? kAltoAbierto : kAltoCerrado));
    Anexo->setText(abierto ? QStringLiteral("Anexo <<") : QStringLiteral("Anexo >>"));
}

void Config::llenaCarpetas()
{
    Dir1->clear();
    QDir carpeta(Dir1->property("carpeta").toString());
    if (!carpeta.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void Config::llenaArchivos()
{
    File1->clear();
    File1->addItems(QDir(Dir1->property("carpeta").toString()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void Config::Anexo_Click()
{
    correo().CorreoVerAnexo = !panel->isVisibleTo(this);
    muestraPanel(correo().CorreoVerAnexo);
}

void Config::Drive1_Change(const QString& unidad)
{
    Dir1_Change(unidad);
    correo().CorreoUnidad = unidad;
    Text1->clear();
}

void Config::Dir1_Change(const QString& carpeta)
{
    Dir1->setProperty("carpeta", carpeta);
    llenaCarpetas();
    llenaArchivos();
    correo().CorreoCarpeta = carpeta;
    Text1->clear();
}

void Config::File1_Click(const QString& archivo)
{
    Text1->setText(archivo);
    correo().CorreoAnexo = archivo;
    correo().CorreoConAnexo = true;
}

bool Config::Salir_Click()
{
    Correo& c = correo();
    c.CorreoSmtp = Smtp->text();
    c.CorreoDe = De->text();
    c.CorreoPara = Para->text();
    c.CorreoAnexo = Text1->text();
    try {
        escribeCorreoCfg(archivoCorreo(), c);
    } catch (const platform::FileError& e) {
        platform::msgBox(e.description() + QStringLiteral("\r\n") + e.path(), platform::Icon::Critical);
        return false;
    }
    return true;
}

// --- SimulaSockets ---

SimulaSockets::SimulaSockets(QObject* parent) : QObject(parent)
{
    const auto reloj = [this](const char* nombre, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setInterval(ms);
        t->setSingleShot(true);
        return t;
    };
    Timer1 = reloj("Timer1", 400);
    Timer2 = reloj("Timer2", 300);
    Timer3 = reloj("Timer3", 200);
    // The reply is counted with its "200 " but without the closing CR LF.
    connect(Timer1, &QTimer::timeout, this, [this] { emit dataArrival(static_cast<int>(respuesta_.size()) + 4); });
    connect(Timer2, &QTimer::timeout, this, &SimulaSockets::sendComplete);
    connect(Timer3, &QTimer::timeout, this, &SimulaSockets::connected);
}

void SimulaSockets::Connect()
{
    respuesta_ = QStringLiteral("Conectado");
    Timer1->start();
    Timer3->start();
}

void SimulaSockets::SendData(const QString& texto)
{
    static const std::pair<const char*, const char*> respuestas[] = {
        {".", "mensaje aceptado y enviado"},
        {"RCPT", "Destinatario aceptado"},
        {"HELO", "Bienvenido"},
        {"MAIL", "Emisor aceptado"},
        {"DATA", "Para finalizar pon un punto"},
    };
    for (const auto& [inicio, respuesta] : respuestas) {
        if (texto.startsWith(QLatin1String(inicio), Qt::CaseSensitive)) {
            respuesta_ = QString::fromLatin1(respuesta);
            Timer1->start();
            break;
        }
    }
    Timer2->start();
}

void SimulaSockets::GetData(QString& datos) const
{
    datos = QStringLiteral("200 ") + respuesta_ + QStringLiteral("\r\n");
}

// --- Form_recibemensajes ---

Form_recibemensajes::Form_recibemensajes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_recibemensajes"));
    setWindowTitle(QStringLiteral("Mensajería Instantánea"));
    const auto etiqueta = [this](const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    Label1 = etiqueta("Label1", QStringLiteral("Ha recibido un mensaje de  : "));
    lbl_mensajerecibido = etiqueta("lbl_mensajerecibido", {});
    Label3 = etiqueta("Label3", QStringLiteral("El día").leftJustified(37) + QLatin1Char(':'));
    lbl_fecha = etiqueta("lbl_fecha", {});
    Label2 = etiqueta("Label2", QStringLiteral("A las").leftJustified(37) + QLatin1Char(':'));
    lbl_hora = etiqueta("lbl_hora", {});
    frame_contenido = new QGroupBox(QStringLiteral("Contenido"), this);
    frame_contenido->setObjectName(QStringLiteral("frame_contenido"));
    Txt_Contenido = new QTextEdit(frame_contenido);
    Txt_Contenido->setObjectName(QStringLiteral("Txt_Contenido"));
    Txt_Contenido->setReadOnly(true);
    auto* contenido = new QVBoxLayout(frame_contenido);
    contenido->addWidget(Txt_Contenido);
    btn_cerrar = new QPushButton(QStringLiteral("Ok"), this);
    btn_cerrar->setObjectName(QStringLiteral("btn_cerrar"));

    auto* filas = new QGridLayout(this);
    filas->addWidget(Label1, 0, 0);
    filas->addWidget(lbl_mensajerecibido, 0, 1);
    filas->addWidget(Label3, 1, 0);
    filas->addWidget(lbl_fecha, 1, 1);
    filas->addWidget(Label2, 2, 0);
    filas->addWidget(lbl_hora, 2, 1);
    filas->addWidget(frame_contenido, 3, 0, 1, 2);
    filas->addWidget(btn_cerrar, 4, 1, Qt::AlignRight);
    connect(btn_cerrar, &QPushButton::clicked, this, &QWidget::close);
    common::centraAlAbrir(this, QSize(6750, 3915));
}

Form_recibemensajes* muestraMensajeRecibido(const QString& remitente, const QString& fecha, const QString& hora,
                                            const QString& mensaje)
{
    // The registry holds the menus off for the window and gives them back when it closes.
    auto* aviso = qobject_cast<Form_recibemensajes*>(
        common::openWindow(QStringLiteral("Form_recibemensajes"), common::OpenOptions{std::nullopt, true}));
    if (!aviso)
        return nullptr;
    aviso->lbl_mensajerecibido->setText(remitente);
    aviso->lbl_fecha->setText(fecha);
    aviso->lbl_hora->setText(hora);
    aviso->Txt_Contenido->setPlainText(mensaje);
    return aviso;
}

}  // namespace kalmeo::shell
