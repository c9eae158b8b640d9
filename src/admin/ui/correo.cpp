/*
 * Builds the mail settings window and the window that shows a received message. The settings
 * window opens from the shared settings; clicks on the panel button, drives, folders and files
 * write to them at once, while the three address boxes and the attachment name are taken over on
 * leaving. The current folder lives in the "carpeta" property of the folder list, and both lists
 * are refilled from it after each change. The message window is opened through the window registry
 * first and filled afterwards.
 */
#include "admin/ui/correo.h"

#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "common/ui/centrado.h"
#include "common/ui/window_opener.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kalmeo::admin {

namespace {

// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel: 3000 twips give 200 pixels.
// The division drops any remainder.
int px(int twips) { return twips / 15; }

}  // namespace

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
    // On Windows this lists the drive letters; on Unix it gives the root folder alone.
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
    // Must come after the layouts are built: opening the panel asks the window's layout for its
    // minimum height.
    muestraPanel(c.CorreoVerAnexo);
    if (c.CorreoConAnexo) {
        // The stored drive may be gone, such as a removed disk. It is added because setCurrentText
        // on a list that can't be edited selects only entries it has.
        if (Drive1->findText(c.CorreoUnidad) < 0)
            Drive1->addItem(c.CorreoUnidad);
        Drive1->setCurrentText(c.CorreoUnidad);
        Dir1->setProperty("carpeta", c.CorreoCarpeta);
        Text1->setText(c.CorreoAnexo);
    } else {
        // With no attachment chosen yet, browsing starts in the program's working folder, and that
        // start is noted in the shared settings right away.
        const QString actual = QDir::currentPath();
        const QString unidad = QDir(actual).rootPath();
        if (Drive1->findText(unidad) >= 0)
            Drive1->setCurrentText(unidad);
        Dir1->setProperty("carpeta", actual);
        c.CorreoUnidad = Drive1->currentText();
        c.CorreoCarpeta = actual;
        c.CorreoAnexo = File1->currentItem() ? File1->currentItem()->text() : QString();
    }
    // Both lists read the folder property, so they are filled only now that either branch has set
    // it.
    llenaCarpetas();
    llenaArchivos();

    connect(Anexo, &QPushButton::clicked, this, &Config::Anexo_Click);
    connect(Salir, &QPushButton::clicked, this, [this] {
        // A failed save leaves the window open with its boxes as typed.
        if (Salir_Click())
            close();
    });
    // textActivated answers the user's choice, not setCurrentText; a signal for any change of text
    // could replace a stored folder by the root of its drive.
    connect(Drive1, &QComboBox::textActivated, this, &Config::Drive1_Change);
    connect(Dir1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // cleanPath resolves the ".." entry: from /datos/cartas it gives /datos. Without it the
        // path would grow by "/.." at each step up.
        Dir1_Change(QDir::cleanPath(QDir(Dir1->property("carpeta").toString()).filePath(item->text())));
    });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File1_Click(item->text()); });
}

void Config::muestraPanel(bool abierto)
{
    panel->setVisible(abierto);
    Anexo->setText(abierto ? QStringLiteral("Anexo <<") : QStringLiteral("Anexo >>"));
    if (abierto) {
        // Open, the window grows to show the folders and files, which take whatever height it is given.
        // The frame grows first, from the closed height it shows: held first, the open height
        // already counted as shown and the folders and files got what was left of it.
        setMinimumHeight(0);
        // Closing fixed both the minimum and the maximum height; both have to be lifted before the
        // window can grow.
        setMaximumHeight(QWIDGETSIZE_MAX);
        // The design height is a lower bound: if larger fonts make the layout need more, the
        // layout's minimum wins.
        const int alto = std::max(px(kAltoAbierto), layout()->totalMinimumSize().height());
        common::CreceDentroDelArea(this, sizeHint().expandedTo(QSize(0, alto)));
        setMinimumHeight(alto);
        return;
    }
    // Sets minimum and maximum together, so the closed window can't be stretched over an empty
    // area. The frame is resized separately, and only inside an MDI area and when not maximized.
    setFixedHeight(px(kAltoCerrado));
    // Closed, the frame around the window goes back to the three boxes' height.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()); marco && !marco->isMaximized())
        marco->resize(marco->width(), marco->sizeHint().height());
}

void Config::llenaCarpetas()
{
    Dir1->clear();
    QDir carpeta(Dir1->property("carpeta").toString());
    // A root folder has no parent to go up to, so it gets no ".." entry.
    if (!carpeta.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void Config::llenaArchivos()
{
    File1->clear();
    // Names only, without hidden files; the folder is kept apart in the settings.
    File1->addItems(QDir(Dir1->property("carpeta").toString()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void Config::Anexo_Click()
{
    // isVisibleTo asks whether the panel would show once the window does, so the switch also works
    // from the right state while the window itself is hidden.
    correo().CorreoVerAnexo = !panel->isVisibleTo(this);
    muestraPanel(correo().CorreoVerAnexo);
}

void Config::Drive1_Change(const QString& unidad)
{
    // A drive entry is the path of its root folder, so it can be passed on as the folder to show.
    Dir1_Change(unidad);
    correo().CorreoUnidad = unidad;
    Text1->clear();
}

void Config::Dir1_Change(const QString& carpeta)
{
    // Set before the lists are refilled, since both read it. The attachment name is emptied at the
    // end because it belonged to the folder just left.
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
    // From now on, opening the window restores the stored drive, folder and file instead of
    // starting in the working folder.
    correo().CorreoConAnexo = true;
}

bool Config::Salir_Click()
{
    // Only a file error is turned into a message here; false tells the caller not to close. The
    // shared settings already hold the boxes by then, so a second try just writes them again.
    try {
        GuardaCorreo({Smtp->text(), De->text(), Para->text(), Text1->text()});
    } catch (const platform::FileError& e) {
        platform::msgBox(e.description() + QStringLiteral("\r\n") + e.path(), platform::Icon::Critical);
        return false;
    }
    return true;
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
    // Padded to 37 characters so the colon is the 38th in both captions: "El día" has 6 and gets
    // 31 spaces, "A las" has 5 and gets 32.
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
    // Spans both columns, so the message text gets the full width below the captions.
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
    // The cast gives null both when no window came back and when it is of another type; the labels
    // must not be touched then, and the caller has to expect nullptr.
    if (!aviso)
        return nullptr;
    aviso->lbl_mensajerecibido->setText(remitente);
    aviso->lbl_fecha->setText(fecha);
    aviso->lbl_hora->setText(hora);
    // Plain text, so a message with tags or angle brackets appears as it was written instead of
    // being read as rich text.
    aviso->Txt_Contenido->setPlainText(mensaje);
    return aviso;
}

}  // namespace kalmeo::admin
