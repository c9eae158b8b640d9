#include "shell/ui/frm_login.h"

#include "common/login_state.h"
#include "platform/ui/dialogs.h"
#include "common/conexion.h"
#include "common/ui/conectar.h"
#include "shell/login.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <exception>

namespace kalmeo::shell {

namespace {

QLineEdit* selectAllOf(QLineEdit* box)
{
    box->setFocus();
    box->setCursorPosition(0);
    box->selectAll();
    return box;
}

}  // namespace

frmLogin::frmLogin(QString iniServer, std::function<void(const QString&)> onAccepted, QWidget* parent)
    : QDialog(parent), iniServer_(std::move(iniServer)), onAccepted_(std::move(onAccepted))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Inicio de sesión"));
    setModal(true);

    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    cmb_colegio = new QComboBox(frame);
    cmb_colegio->setObjectName(QStringLiteral("cmb_colegio"));
    cmb_colegio->setEditable(true);
    cmb_colegio->setInsertPolicy(QComboBox::NoInsert);
    txtUserName = new QLineEdit(frame);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(frame);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // Every key typed in the window turns to its capital before the box sees it.
    for (QWidget* box : {static_cast<QWidget*>(cmb_colegio), static_cast<QWidget*>(cmb_colegio->lineEdit()),
                         static_cast<QWidget*>(txtUserName), static_cast<QWidget*>(txtPassword)})
        box->installEventFilter(this);
    form->addRow(QStringLiteral("Colegio"), cmb_colegio);
    form->addRow(QStringLiteral("Usuario"), txtUserName);
    form->addRow(QStringLiteral("Password"), txtPassword);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(imgLogo);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString upper = key->text().toUpper();
        if (upper != key->text()) {
            QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                              static_cast<ushort>(key->count()));
            QCoreApplication::sendEvent(watched, &capital);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    cmb_colegio->addItems(campusNames());
    cmb_colegio->setEditText(presetCampus(common::loginState().NombreBDIni));
    // The campus is preset from the workstation's database: the user starts with the name.
    txtUserName->setFocus();
}

void frmLogin::cmdOK_Click()
{
    LoginSucceeded = false;
    // An attempt that fails after the check (the main window cannot load) leaves no trace of its
    // user: the next person to log in must not inherit a role or privileges.
    const common::LoginState before = common::loginState();
    // A failed connection asks whether to try again before the attempt goes on.
    const auto conecta = [](common::ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos) {
        const auto& cuenta = common::connectionSettings().mariadb;
        return common::ConectarBD(conexion, servidor, baseDatos, cuenta.user, cuenta.password, false);
    };
    // Repeated failures wait here, the window painted and taking no other attempt meanwhile.
    const auto espera = [this](int ms) {
        cmdOK->setEnabled(false);
        QEventLoop pausa;
        QTimer::singleShot(ms, &pausa, &QEventLoop::quit);
        pausa.exec(QEventLoop::ExcludeUserInputEvents);
        cmdOK->setEnabled(true);
    };
    const LoginOutcome outcome = IntentaLogin(iniServer_, cmb_colegio->currentText(), txtUserName->text(),
                                              txtPassword->text(), conecta, espera_ ? espera_ : Espera(espera));
    for (const platform::MessageRequest& mensaje : outcome.mensajes)
        platform::dialogs().message(mensaje);
    switch (outcome.result) {
    case LoginOutcome::Result::Stopped:
        if (outcome.focus == LoginOutcome::Focus::Campus) {
            cmb_colegio->setFocus();
            cmb_colegio->lineEdit()->selectAll();
        } else if (outcome.focus == LoginOutcome::Focus::UserName)
            selectAllOf(txtUserName);
        else if (outcome.focus == LoginOutcome::Focus::Password)
            selectAllOf(txtPassword);
        return;
    case LoginOutcome::Result::CloseWindow:
        reject();
        return;
    case LoginOutcome::Result::Accepted:
        try {
            if (onAccepted_)
                onAccepted_(outcome.caption);
        } catch (const std::exception& e) {
            // The main window could not load: the attempt failed, told as every failed attempt is.
            common::loginState() = before;
            for (const platform::MessageRequest& mensaje : MensajesFallaLogin(e))
                platform::dialogs().message(mensaje);
            return;
        }
        LoginSucceeded = true;
        accept();
        return;
    }
}

void frmLogin::cmdCancel_Click()
{
    LoginSucceeded = false;
    reject();
}

}  // namespace kalmeo::shell
