#pragma once
// The main window's own commands that no menu item of the tree runs: log-off, lock and exit, the
// database-year switches, the commitment reports on the previous year's database, and the
// window-opening commands. They are offered in the "Herramientas" menu, which only an
// administrator ("#ADM#") sees.

#include "menu/comandos_sueltos.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::shell {

class Form_main;
class Procesos;

// --- Database of each school year ---

enum class CambioAnno { Anterior, Actual };
// CambiaBDAnnoAnterior / CambiaBDAnnoActual. A switch that cannot connect says so and leaves the
// program on the database and year it was on. True when the switch took place.
bool CambiaBDAnno(Form_main& main, CambioAnno cambio);

// --- Lock ---

// What only the logged-in user's password lifts. Lives over the whole main window; while it is up
// an event filter swallows every input meant for the main window outside it, and the menus, the
// toolbars, the side panel and the child windows are disabled.
class Form_bloqueo : public QWidget {
    Q_OBJECT
public:
    explicit Form_bloqueo(Form_main& main);
    ~Form_bloqueo() override;

    // Checks the password against the one the login verified; a wrong one is told and the lock stays.
    bool desbloquear(const QString& clave);
    // The shutdown alert, over the lock: the countdown is never hidden behind it. A second call
    // leaves the alert shown as it is.
    void muestraAlerta();
    QWidget* alerta() const { return alerta_; }

    QLabel* lbl_usuario;
    QLineEdit* txt_clave;
    QPushButton* btn_desbloquear;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cubreVentana();
    void libera();

    Form_main& main_;
    QPointer<QWidget> alerta_;
    std::vector<QPointer<QWidget>> desactivados_;
    std::vector<QPointer<QWidget>> ocultas_;
    bool liberado_ = false;
};

// BloqueaSesion: turns the menus off and puts the lock up (once; a second call finds it up).
Form_bloqueo* BloqueaSesion(Form_main& main);
// The lock that is up, or nullptr.
Form_bloqueo* bloqueoActivo(const Form_main& main);

// --- Commands ---

// One window-opening command: the window, the mode global set first, and what else it does.
struct ComandoVentana {
    QString comando;   // the command's name on the main window
    QString titulo;    // its entry in "Herramientas": the caption of the window (in its mode)
    QString grupo;     // the submenu of "Herramientas" > "Ventanas" that holds the entry
    QString ventana;
    QString modo;      // global, empty when none
    QString valor;
    bool menusOff = false;
    bool atrapaFallas = false;  // a failure while opening is told with its number and source
};
const std::vector<ComandoVentana>& comandosVentana();

// AbreNotasTalleres: opens the workshop grades for "DOCENTE" and for administrators, except on the
// campuses that do not use them. True when the window opened.
bool AbreNotasTalleres(Form_main& main);
// AbreRegistroEstudiantes: the folder "C:\Rech<year>" (under the folder that stands for C:), then
// Form_Rech. The folder's path; empty when it could not be created (nothing opens then).
QString AbreRegistroEstudiantes(Form_main& main);
// Where "C:\" lives on this workstation: $KALMEO_UNIDAD_C when set, the program folder otherwise.
QString carpetaUnidadC();
// ConsultasPorTecla: "mensajes", "Mail", "Web" and "Calc" run the Consultas items Hrm_1 to Hrm_4.
void ConsultasPorTecla(Form_main& main, const QString& tecla);

// Installs every command above on the main window, under its name, and the "Herramientas" menu.
// procesos runs the log-off; without it "CierraSesion" is left as the start-up installed it.
void instalaComandosSueltos(Form_main& main, Procesos* procesos);
// Shows "Herramientas" only to an administrator; the install calls it whenever the window shows.
void actualizaHerramientas(Form_main& main);

}  // namespace kalmeo::shell
