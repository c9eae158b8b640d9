#pragma once
// What the windows of the applicant file share: the RUT entry pair's rules, the age rule, the
// phone prefixes, the student's data as its panel shows it, and the code lists of their combo boxes.

#include "common/listas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::students {

// --- The RUT entry pair ---------------------------------------------------------------------------

// A stored RUT split before its dash: "1234567-8" gives body "1234567" and digit "8". A text without
// a dash gives no parts.
struct PartesRut {
    QString cuerpo;
    QString digito;
};
std::optional<PartesRut> SeparaRut(const QString& rut);

// Enter in a body box: a body of more than 6 characters that is a number is padded with zeros to 8
// digits (a longer one stays as it is); 1 to 6 characters are refused; empty does nothing.
struct CuerpoRut {
    enum Resultado { SinCambio, Rellenado, Invalido } resultado = SinCambio;
    QString texto;
};
CuerpoRut RellenaCuerpoRut(const QString& cuerpo);

// The check digit of a body as the entry boxes check it: blanks after the digits are ignored, and a
// body with anything but digits (a blank among them, too) has none, so it never matches.
QString DigitoDeCuerpo(const QString& cuerpo);
bool DigitoCorrecto(const QString& cuerpo, const QString& digito);
// The RUT the windows store: the trimmed body, "-" and the trimmed check digit, upper case.
QString ArmaRut(const QString& cuerpo, const QString& digito);

// --- Age ------------------------------------------------------------------------------------------

// Whole years completed by the reference date, as the program counts them: the dates written as
// numbers yyyymmdd, their difference divided by 10000 and rounded down (so an age can be negative).
int EdadAl(const QDate& nacimiento, const QDate& referencia);
// The admission age: completed by 30 June of the year.
int EdadAdmision(const QDate& nacimiento, int anno);

// --- Phones ---------------------------------------------------------------------------------------

// A stored phone whose first four characters are one of the prefixes gives that prefix and the
// next eight characters; otherwise no prefix and the last eight characters of a longer value, or
// the whole value.
struct Telefono {
    std::optional<QString> prefijo;
    QString numero;
};
Telefono SeparaTelefono(const QString& valor, const QStringList& prefijos);
// Mobiles of guardians and parents: "+569" or "0562".
Telefono SeparaCelular(const QString& valor);

// A phone as the windows accept it: digits, blanks around them allowed.
bool EsNumeroTelefono(const QString& texto);
// The mobile as the guardian window stores it: its numeric value without leading zeros or blanks.
QString NormalizaCelular(const QString& texto);

// --- The student's data ---------------------------------------------------------------------------

// A student's personal data as the applicant file's and the student record's student panel show
// it: every value as its box holds it, the choices by their codes.
struct DatosFichaAlumno {
    QString nombres, apellidoPaterno, apellidoMaterno;
    QDate nacimiento;
    QString sexo;        // "1" male, "2" female; empty when none shown
    QString extranjero;  // "1" yes, "2" no
    QString dni, paisExt, ciudadExt;  // the country's and city's codes; empty when none
    QString direccion, codGeo, fono, email, colegio;
    QString enfermedades, tratamiento, alergias, contactoEmergencia, fonoEmergencia;
    QString carneEscolar = QStringLiteral("0");  // "-1" yes, "0" no
    QString religion = QStringLiteral("-1");     // "-1" no form, "0" form
    QString indigena = QStringLiteral("2"), embarazo = QStringLiteral("2");
    QString diferencial, solidario, integrado, junaeb;  // "SI", "NO" or as stored
};

// --- Lists ----------------------------------------------------------------------------------------

using common::ItemCodigo;
std::vector<ItemCodigo> ListaComunas(platform::Connection& cn);          // comuna, cod_geo
std::vector<ItemCodigo> ListaNivelesEducacionales(platform::Connection& cn);  // Nivel, id
std::vector<ItemCodigo> ListaParentescos(platform::Connection& cn);      // parentezco, id
std::vector<ItemCodigo> ListaTiposApoderado(platform::Connection& cn);   // des_tipo_apo, cod_tipo_apo
// des_conv, cod_conv by code; "NINGUNO" (0) first when the table has no entry of code 0.
std::vector<ItemCodigo> ListaConvenios(platform::Connection& cn);
std::vector<ItemCodigo> ListaPaises(platform::Connection& cn);           // pais, codigo by name
std::vector<ItemCodigo> ListaCiudades(const QString& codigoPais, platform::Connection& cn);

// The commune's code by its name, and its name by its code; empty when none.
QString CodigoComuna(const QString& nombre, platform::Connection& cn);
QString NombreComuna(const QString& codigo, platform::Connection& cn);

}  // namespace kalmeo::students
