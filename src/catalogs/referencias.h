#pragma once
// The reference tables that come filled with a campus database and that the program only reads:
// countries and cities, education levels, relationships, month names and the network's campuses.
// A look-up that finds no row gives the empty text; a failing statement throws platform::DbError.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::catalogs {

// Countries by name; the cities of one country (by its code) by name.
QStringList Paises(platform::Connection& cn);
QStringList CiudadesDePais(platform::Connection& cn, const QString& codigoPais);
// What a student's record keeps for a chosen country and city, and the names back. The city is
// looked up within its country, so a name shared by two countries gives the right one.
QString CodigoPais(platform::Connection& cn, const QString& pais);
QString IdCiudad(platform::Connection& cn, const QString& ciudad, const QString& codigoPais);
QString NombrePais(platform::Connection& cn, const QString& codigo);
QString NombreCiudad(platform::Connection& cn, const QString& idCiudad);

// Every education level or relationship, in the table's order: its `id` and its label.
struct Referencia {
    int id = 0;
    QString texto;
};
std::vector<Referencia> NivelesEducacionales(platform::Connection& cn);
std::vector<Referencia> Parentescos(platform::Connection& cn);

// The month names by number, in capitals ("MARZO"); the name of one month as stored; the first
// three letters in capitals of the months desde..hasta ("MAR", "ABR").
QStringList MesesEnMayusculas(platform::Connection& cn);
QString NombreMesTabla(platform::Connection& cn, int numMes);
QStringList AbreviaturasMeses(platform::Connection& cn, int desde, int hasta);

struct Colegio {
    QString codigo;
    QString nombre;
};

// The campus this database serves: the campus whose RBD is the school's, by the first six
// characters of its code (an annex sharing the RBD gives the same campus).
QString CodigoColegioPropio(platform::Connection& cn);
// The campus and its annexes: every code that begins with the campus's six characters.
QStringList ColegioYAnexos(platform::Connection& cn, const QString& codigoColegio);
// Every campus of the network (six-character codes) with its name, by code.
std::vector<Colegio> ColegiosDeLaRed(platform::Connection& cn);
// The annexes of one campus: the longer codes that begin with its code.
std::vector<Colegio> AnexosDe(platform::Connection& cn, const QString& codigoColegio);
QString NombreColegio(platform::Connection& cn, const QString& codigo);
// The name of the installation's campus: the campus whose code is the `cfg` parameter CODVQ.
QString NombreColegioInstalacion(platform::Connection& cn);

struct ConveniosColegio {
    QString bci;  // bank collection agreement
    QString pac;  // automatic-debit agreement
};
ConveniosColegio ConveniosDe(platform::Connection& cn, const QString& codigoColegio);
// The campus whose bank collection agreement is the one given.
QString ColegioDeConvenioBci(platform::Connection& cn, const QString& convenioBci);

}  // namespace kalmeo::catalogs
