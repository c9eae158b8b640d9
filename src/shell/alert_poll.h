#pragma once
// The main window's 15-second poll: the shutdown alert that closes the program on every
// workstation, and the notice of a newer release. The decisions live here, apart from the timer
// and the windows, so that a test can drive them tick by tick.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace kalmeo::shell {

// What one tick asks the main window to do.
enum class PollAction {
    Nothing,
    ShowAlert,      // open the alert window (an open one is left as it is)
    Close,          // close the main window, which ends the program
    VersionNotice,  // tell the user that a newer release is out
};

class AlertPoll {
public:
    struct Sources {
        std::function<bool()> alertaActiva;  // some alerta row has mostrar = 1
        std::function<bool()> versionNueva;  // the server names a newer release than this workstation
    };

    explicit AlertPoll(Sources sources);

    // Ticks that found the alert set count from the start and are never reset, so an alert that
    // was set for a while earlier shortens the next countdown. The ninth closes.
    PollAction tick();

    // The version notice stays up (a modal box, during which the timer goes on) until the main
    // window reports it closed; no second notice is asked for meanwhile.
    void avisoCerrado() { avisoAbierto_ = false; }
    bool avisoAbierto() const { return avisoAbierto_; }

    qint16 ContadorAlerta() const { return contador_; }

    static constexpr qint16 kTickCierre = 9;

private:
    Sources sources_;
    qint16 contador_ = 0;
    bool avisoAbierto_ = false;
};

// The reads of the poll on the main connection. A read that fails counts as no alert and as
// installation number 0: the poll never shows a database error.
bool alertaActiva();
double numeroInstalacionServidor();

// "Instal.pro" in the program folder, whose first line is the release installed here.
QString rutaInstalPro();
// Whether the server's release number is above the workstation's. Creates Instal.pro (one empty
// line) when missing; throws platform::FileError when it can't be created or read.
bool hayVersionNueva();

// The alert the alert window shows: the title and text of the alerta rows set to show. A read that
// fails shows as empty texts: the poll that opens the window never shows a database error.
struct Alerta {
    QString titulo;
    QString descripcion;
};
Alerta LeeAlerta();

}  // namespace kalmeo::shell
