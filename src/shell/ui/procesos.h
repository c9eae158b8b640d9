#pragma once
// Start-up: the workstation's server and database from KALMEO.INI, the login, then the main
// window with the user's privileges. A log-off comes back here within the same process.

#include <QString>

#include <memory>

namespace kalmeo::shell {

class Form_main;

class Procesos {
public:
    Procesos();
    ~Procesos();

    // One pass of the start-up: false when no one logged in (the program then ends).
    bool Main();
    // Log-off: clears the role tag, hides the main window, closes the main connection and runs
    // Main again. False when the new login did not succeed.
    bool CierraSesion();

    Form_main* mainWindow() const { return main_.get(); }

private:
    std::unique_ptr<Form_main> main_;
};

// Writes the server address typed at the first start (and "Kalmeo" as the database) to KALMEO.INI;
// a file that can't be written is told to the user, and the address still serves this session.
void guardaServidor(const QString& servidor);

// The program: Main, then the event loop until the main window closes.
int runProgram(int argc, char* argv[]);

}  // namespace kalmeo::shell
