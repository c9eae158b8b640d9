#pragma once
// "Creación de Colegio": the school's row of `establecimientos` as the window types it, the search of
// schools by the beginning of their name, the checks before a school is created, and its creation
// and deletion. A school is never updated here: it is changed by deleting it and creating it again.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::catalogs {

// The window's fourteen boxes and its date, as typed.
struct DatosEstablecimiento {
    QString nombre;
    QString rbdNumero;
    QString rbdDigito;
    QString direccion;
    QString celular;
    QString telefono;
    QString correo;
    QString localidad;
    QString nombreDirector;
    QString rutNumero;
    QString rutDigito;
    QString apellidoPaterno;
    QString apellidoMaterno;
    QString numeroResolucion;
    QDate fechaResolucion;
};

// Names of the schools whose name begins with the text ("%" stands for any text), in RBD order.
QStringList BuscaEstablecimientos(platform::Connection& cn, const QString& inicio);

// The first school of that exact name, in RBD order, as the boxes show it: the RBD box holds the
// stored RBD with its dash, and the director's check digit is worked out again from the number.
// The resolution date is not read back.
std::optional<DatosEstablecimiento> LeeEstablecimiento(platform::Connection& cn, const QString& nombre);

enum class RevisionAlta { Aceptada, Incompleta, RbdDuplicado };
// Every box filled (blanks alone do not count) and RBD number, RBD check digit and phone all
// digits; then no school may already hold the composed RBD.
RevisionAlta RevisaAlta(platform::Connection& cn, const DatosEstablecimiento& datos);

// "12345" and "6" give "12345-6".
QString ComponeRut(const QString& numero, const QString& digito);

// Creates the school from the boxes. A duplicate RBD raises the database's duplicate-key error.
void CreaEstablecimiento(platform::Connection& cn, const DatosEstablecimiento& datos);
void BorraEstablecimiento(platform::Connection& cn, const QString& rdb);

// The window's key filter: the character in capitals when the window takes it (letters, accented
// capital vowels, Ñ, digits, blank, "%"), nullopt when it is swallowed.
std::optional<QChar> FiltraTeclaColegio(QChar c);

}  // namespace kalmeo::catalogs
