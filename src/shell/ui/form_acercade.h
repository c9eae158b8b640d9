#pragma once
// FORM_acercade, the about box: the product logo with the program's version and a button that
// starts the system-information program.

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace kalmeo::shell {

class Form_main;

// How the system-information program is found and started; tests put their own in place.
struct LanzadorSysInfo {
    // A text value under HKEY_LOCAL_MACHINE; nullopt when the key or the value is missing.
    std::function<std::optional<QString>(const QString& clave, const QString& valor)> leeRegistro;
    std::function<bool(const QString& ruta)> existe;
    // Starts the program in a window of its own with the focus; false when it could not start.
    std::function<bool(const QString& ruta)> inicia;
    // Where the registry does not exist: the programs that show system information, in order.
    QStringList alternativas;
};
LanzadorSysInfo lanzadorDelSistema();

// A value read from the registry may end in its NUL character: it is not part of the path.
QString limpiaValorRegistro(QString valor);

// Starts the system-information program, or says it is not available. True when it started.
bool StartSysInfo(const LanzadorSysInfo& lanzador);

// The product logo, 482 by 321 pixels, with the program's name and its version ("Versión 2.0.57").
// A logo.png supplied in the program folder is the picture; the version is written on it.
QPixmap logoAcercaDe(const QString& version, const QPixmap& suministrado = {});

class FORM_acercade : public QWidget {
    Q_OBJECT
public:
    // version: as versionPrograma gives it; empty, the program's version alone.
    explicit FORM_acercade(std::function<void()> alCerrar = {}, const QString& version = {}, QWidget* parent = nullptr);

    void setLanzador(LanzadorSysInfo lanzador) { lanzador_ = std::move(lanzador); }

protected:
    // Unloading the box enables the main menus (not at the program's end, when nothing is left).
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> alCerrar_;
    LanzadorSysInfo lanzador_;
};

// Registers the about box with the main window's registry; closing it enables the main menus.
void registraAcercaDe(Form_main& main);

}  // namespace kalmeo::shell
