#pragma once
// What the blacklist window reads: the searches of its two consult frames on the shared list, the
// views ("Ver") and the check-digit lookup that fill an entry frame from a person's rows, and its
// campus and bank pickers. Nothing here writes.
//
//   const auto nombres = BuscaNombresListaNegra(ListaBloqueo::Apoderados, "ROJAS P", comunes);
//   // each entry carries its own row's RUT, so picking a namesake takes that namesake's RUT
//   const VistaApoderado v = VerApoderado(nombres[0].rut, cb_agnoss->currentText(), cb_messs->currentText(), comunes);
//   if (!v.carga.mostrada) ...                     // "La busqueda no arrojo resultados para ese mes."
//
// The searches and the views run one statement each on the shared connection.

#include "finance/collection/lista_negra.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// Opens common::ConexionComunes on the shared server of the workstation's settings with its MariaDB
// account; on failure, the message to show (naming the server and the database, never the account).
std::optional<platform::MessageRequest> AbreConexionListaNegra();

enum class ListaBloqueo { Alumnos, Apoderados };

// A name listed by a search, with the RUT of the row it came from.
struct PersonaBloqueada {
    QString rut;
    QString nombre;  // paternal surname, maternal surname, given names, blank-separated
};

// Every row whose full name begins with the text ("%", "_" and "\" match only themselves), one entry
// per row (a person with several rows is listed several times), in the list's order.
std::vector<PersonaBloqueada> BuscaNombresListaNegra(ListaBloqueo lista, const QString& texto,
                                                     platform::Connection& comunes);
// Every RUT that begins with the text, once each.
QStringList BuscaRutsListaNegra(ListaBloqueo lista, const QString& texto, platform::Connection& comunes);
// The full name of the person's first row; empty when the RUT has none.
QString NombreListaNegra(ListaBloqueo lista, const QString& rut, platform::Connection& comunes);

// A stored RUT in the window's two boxes: all but its last two characters (the dash and the check
// digit), and its last character.
struct RutEnCajas {
    QString numero;
    QString digito;
};
RutEnCajas PartesRut(const QString& rut);

// What "Ver" read for a guardian: every row of the person, the one on screen picked by the consult
// frame's year and month (an empty year reads 2030 and an empty month 15, so either finds nothing).
struct VistaApoderado {
    CargaApoderado carga;
    int agno = 0;
    int mes = 0;
};
VistaApoderado VerApoderado(const QString& rut, const QString& textoAgno, const QString& textoMes,
                            platform::Connection& comunes);
// A student's view: the earliest year and, within it, the earliest month.
CargaAlumno VerAlumno(const QString& rut, platform::Connection& comunes);

// The check-digit lookup: the person of that RUT (number box, "-", check digit) as typed. A
// guardian's earliest row (year, then month), a student's first in the list's order; nothing
// loaded when the RUT has no row.
CargaApoderado BuscaApoderadoPorDigito(const QString& numero, const QString& digito, platform::Connection& comunes);
CargaAlumno BuscaAlumnoPorDigito(const QString& numero, const QString& digito, platform::Connection& comunes);

// A row as the entry frame shows it. `conCheque` false leaves the bank, cheque number, amount,
// telephone and cheque date empty (the lookup does not show them); a cheque date of 1111-11-11 is
// none (an invalid date: the picker keeps its own), bank 0 none (an empty key).
CajasApoderado CajasDeFila(const data::FilaApoderadoListaNegra& fila, bool conCheque);
CajasAlumno CajasDeFila(const data::FilaAlumnoListaNegra& fila);

// The pickers' items: campuses from the shared `colegios` (text the name, or for a code that is not
// six characters long the name, " - " and the code's first three characters), banks from the
// campus's `fnza_cod_banco` (key "B" and the code), in the tables' order.
struct ItemSelector {
    QString clave;
    QString texto;
};
std::vector<ItemSelector> ColegiosListaNegra(platform::Connection& comunes);
std::vector<ItemSelector> BancosListaNegra(platform::Connection& campus);
// The bank picker preselects its sixth item (none when there are fewer).
inline constexpr int kBancoPreseleccionado = 5;
// The key a bank code takes in the picker; empty for 0 (no bank).
QString ClaveBanco(int banco);

// The year boxes: 2014 to the working year plus one.
QStringList AgnosListaNegra(int annoActual);

}  // namespace kalmeo::finance
