#pragma once
// What the login and the main window's load learn about the user, the campus and the workstation,
// read by every window until the program ends (or the next login). The shell fills it; the audit
// logs and the windows only read it.

#include <QString>

namespace kalmeo::common {

struct LoginState {
    QString RutaApp;             // program folder
    QString ServidorBD;          // campus database server
    QString NombreBD;            // database named by the INI file
    QString NombreBDIni;
    QString BaseDatosConectada;  // the database the main connection really works on
    QString AnnoCfg;             // cfg "ANNO"
    QString AnnoActual;          // working school year; the database-year switch changes it
    QString CodColegio;          // cfg "CODVQ"
    QString CodPK;               // cfg "CODPK"
    QString CodCorporacion;      // cfg "CODCO"
    QString UsuarioActual;       // login name as typed
    QString UsuarioRegOpe;       // the REG_OPE log's copy of the login name
    QString NombreUsuario;       // full name
    QString PrivilegiosUsuario;  // menu privilege string
    bool AccesoFinanzas = false;
    QString CargoUsuario;        // role tag, such as "#ADM#"
    QString ClaveVerificada;     // the stored password the login verified (a hash), for the lock
    QString IPLocal;             // set by the main window's load
    QString NombrePC;
};

LoginState& loginState();

}  // namespace kalmeo::common
