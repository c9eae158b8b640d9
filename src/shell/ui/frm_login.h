#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;

namespace kalmeo::shell {

// "Inicio de sesión": the campus, the user and the password. Every attempt runs IntentaLogin.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    // onAccepted runs with the main window's caption once a user is accepted (it loads and labels
    // the main window); an exception from it makes the attempt fail.
    frmLogin(QString iniServer, std::function<void(const QString& caption)> onAccepted, QWidget* parent = nullptr);

    bool LoginSucceeded = false;
    // How the window waits out a slowed-down attempt; tests put a recorder in its place.
    void setEspera(std::function<void(int milisegundos)> espera) { espera_ = std::move(espera); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    QString iniServer_;
    std::function<void(const QString&)> onAccepted_;
    bool activated_ = false;
    std::function<void(int)> espera_;
    QComboBox* cmb_colegio;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* imgLogo;
};

}  // namespace kalmeo::shell
