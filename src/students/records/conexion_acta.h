#pragma once
// The final records' own connections and the statements of their student lists.
//
// CreaConexionActa gives the connection text of the window's own connections (record build, Ministry
// files, graduates, printing, "Profes y sub sec"): the server and database of the login state and
// the account of the owner-only settings (common/conexion.h); the driver and its options are our
// layer's defaults. The text holds the password: it is never logged or shown.

#include "platform/database.h"

#include <QString>

#include <memory>

namespace kalmeo::students {

QString CreaConexionActa(const QString& servidor, const QString& baseDatos, const QString& clave, const QString& usuario);
// A new connection opened on that text, with the account of the settings.
std::shared_ptr<platform::Connection> AbreConexionActa(const QString& servidor, const QString& baseDatos);
// Opens `cn` on `cadena`; a server that cannot be reached is "No se pudo conectar con el servidor de
// base de datos." (the driver's text in the error's driverMessage()), any other failure as it came.
void AbreConexionActa(platform::Connection& cn, const QString& cadena);

// A statement and its bound values.
struct SentenciaActa {
    QString sql;
    platform::Params valores;
    bool vacia() const { return sql.isEmpty(); }
};

// Kind 2: the students of the record of the course and year, with commune and dates. Kind 7: one
// student's attendance percentage, final situation and final observation (an empty RUN gives every
// student of the course, one row each, as the build reads them). Any other kind: an empty statement.
SentenciaActa ConsultaListaAlumnos(int tipo, const QString& codEns, const QString& numGra, const QString& letra,
                                   const QString& runAlu, const QString& agno);

}  // namespace kalmeo::students
