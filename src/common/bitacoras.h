#pragma once
// The six audit logs: who did what, from which workstation and when. Each writer inserts one row
// with the caller's texts and the login state's identity; rows are never changed afterwards.
//
// The writers do not trap errors: a failed insert throws platform::DbError to the calling window,
// and nothing done before the call is undone. Inside the caller's transaction on the same
// connection the row commits or rolls back with the operation it records.
//
// Texts longer than their column are cut here (the server runs in strict mode and would refuse
// the row): DES_OPE at 100 characters, the action details at 1000.

#include "platform/database.h"

#include <QString>

namespace kalmeo::common {

// REG_OPE, on the connection passed: login name (UsuarioRegOpe), the workstation's date and time,
// the operation code ("MAT", "RES_POS", "RET", "AGR", "MOD") and description, IPLocal, NombrePC.
void RegistraOperacion(const QString& codigo, const QString& descripcion, platform::Connection& cn);

// The other five run on ConexionBD and stamp the database server's date and time.
bool BitacoraAlumno(const QString& ciAlu, const QString& accion);
bool BitacoraFinanzas(const QString& ciAlu, const QString& runApo, const QString& accion,
                      const QString& accionDetalle, qint64 folioInicial, qint64 folioFinal);
bool BitacoraProfesor(const QString& rutProf, const QString& accion, const QString& accionDetalle);
bool BitacoraAsistencia(const QString& rutUsu, const QString& accion, const QString& accionDetalle);
bool BitacoraAtrasos(const QString& rutUsu, const QString& accion, const QString& accionDetalle);

// The computer name the system reports now.
QString NombreEquipo();

}  // namespace kalmeo::common
