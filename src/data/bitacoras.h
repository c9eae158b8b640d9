#pragma once
// The six audit logs: who did what, from which workstation and when. Each writer inserts one row
// with the caller's texts and the login state's identity; rows are never changed afterwards.
//
// Every writer runs on the caller's connection, so inside the caller's transaction the row commits
// or rolls back with the operation it records. The writers do not trap errors: a failed insert
// throws platform::DbError to the caller.
//
// Texts longer than their column are cut here (the server runs in strict mode and would refuse
// the row): DES_OPE at 100 characters, the action details at 1000.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::data {

// REG_OPE, on the connection passed: login name (UsuarioRegOpe), the workstation's date and time,
// the operation code ("MAT", "RES_POS", "RET", "AGR", "MOD") and description, IPLocal, NombrePC.
void RegistraOperacion(const QString& codigo, const QString& descripcion, platform::Connection& cn);

// A login refused: a REG_OPE row of code "LOGIN_ERR" that names the login name as the shell records
// it (shell/login.h) and why it was refused, under no user (nobody has logged in), with the
// workstation's address and name.
void RegistraLoginFallido(const QString& login, const QString& motivo, platform::Connection& cn);
// A login accepted: a REG_OPE row of code "LOGIN" naming the account and where it logged in, also
// under no user, so that an account that has logged in can still be deleted as before.
void RegistraLoginAceptado(const QString& login, const QString& donde, platform::Connection& cn);

// The other five stamp the database server's date and time.
bool BitacoraAlumno(const QString& ciAlu, const QString& accion, platform::Connection& cn);
// The same for several actions on the student, in one statement.
void BitacorasAlumno(const QString& ciAlu, const QStringList& acciones, platform::Connection& cn);
bool BitacoraFinanzas(const QString& ciAlu, const QString& runApo, const QString& accion,
                      const QString& accionDetalle, qint64 folioInicial, qint64 folioFinal, platform::Connection& cn);
struct FilaBitacoraFinanzas {
    QString ciAlu, runApo, accion, accionDetalle;
    qint64 folioInicial = 0, folioFinal = 0;
};
// The same for the rows of one operation, in their order, in one statement; none, no statement.
void BitacorasFinanzas(const std::vector<FilaBitacoraFinanzas>& filas, platform::Connection& cn);
bool BitacoraProfesor(const QString& rutProf, const QString& accion, const QString& accionDetalle,
                      platform::Connection& cn);
bool BitacoraAsistencia(const QString& rutUsu, const QString& accion, const QString& accionDetalle,
                        platform::Connection& cn);
bool BitacoraAtrasos(const QString& rutUsu, const QString& accion, const QString& accionDetalle,
                     platform::Connection& cn);

// One row of `becas_log`: the login state's user, the year of the applications worked on, the
// student (empty when the action concerns none), the share granted where the action has one, the
// action text and the server's date and time. On the caller's connection, inside its transaction.
void BitacoraBecas(const QString& runAlu, int agno, int asignado, const QString& accion, platform::Connection& cn);

// One row of the change-of-guardian log: the login state's user, the year of the server's date and
// its date and time, the action text whole.
void Log_CambioApoderado(const QString& accion, platform::Connection& cn);

// The computer name the system reports now.
QString NombreEquipo();

}  // namespace kalmeo::data
