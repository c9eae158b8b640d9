#pragma once
// The capture of a cheque rendition: a workbook listing one user's cheques (sheet "Hoja1": the
// label in A2, the date in A4, a cheque a row from row 6, columns A to P) stored in
// `fnza_captura_cheques` under the rendition number the user types and the server's year, with
// one finance audit row.
//
//   LecturaRendicion l = LeeRendicionCheques(ruta);          // the file, read whole; l.error says why not
//   NumeroRendicion n = LeeNumeroRendicion(respuesta);        // what the user typed
//   PreparacionCaptura p = PreparaCapturaCheques(l, *n.numero, cn);   // work table, one-user check
//   if (p.existe) ... ask PreguntaSobrescribir(*n.numero) ...
//   ResultadoCapturaCheques r = GrabaCapturaCheques(l, p, sobrescribe, cn);
//   if (r.preguntar) ... the rendition appeared meanwhile: ask, then again with true ...
//
// The overwrite (the rendition's rows of the year, then the earlier copies of its cheques), the
// copy and the audit row are one transaction under the lock row of the year and number, which
// re-reads there whether the rendition exists: two workstations capturing one number meet at it.

#include "data/captura_cheques.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/workbook_reader.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// A cell as the capture stores it: text as written, a number in plain digits with a decimal comma
// before a fraction ("45000,5"), a date as "dd-mm-yyyy" (and " hh:mm:ss" when it has a time),
// empty as empty. nullopt for an error value.
std::optional<QString> TextoCeldaRendicion(const platform::SheetCell& celda);

// The leading number of an amount's text, exactly: blanks anywhere ignored, a sign, digits, a point
// before the fraction, an exponent ("1E3"); 0 when the text does not begin with one ("$150.000",
// "abc", ""). " 1 500" is 1500, "150.000" is 150. nullopt for one too long to hold.
struct MontoRendicion {
    qint64 numerador = 0;
    qint64 denominador = 1;  // a power of ten
    bool esCero() const { return numerador == 0; }
};
std::optional<MontoRendicion> LeeMontoRendicion(const QString& texto);

// The capture's total after adding one amount, brought to the nearest whole number (a half to the
// even neighbour). nullopt past a 32-bit whole number.
std::optional<qint64> SumaTotalRendicion(qint64 total, const MontoRendicion& monto);

struct LecturaRendicion {
    QString rendicion;         // A2
    QString fechaRendicion;    // A4
    QString runApoderado;      // A6, for the audit row; empty without cheques
    std::vector<data::ChequeCapturado> cheques;
    qint64 total = 0;
    int filaFin = 6;           // the row where reading stopped
    bool filasDebajo = false;  // filled cells in that row or below it, left uncaptured
    std::optional<platform::MessageRequest> error;  // the file is refused: nothing is touched
};
// Reads the sheet by the rendition's rules. A cell that is an error value or too long for its
// column refuses the sheet, naming its row and field.
LecturaRendicion LeeHojaRendicion(const platform::SheetData& hoja);
// The workbook's sheet "Hoja1": a file that is no workbook, cannot be read or has no such sheet is
// refused with the reason.
LecturaRendicion LeeRendicionCheques(const QString& ruta);

// The number typed: whole, from -32768 to 32767. Cancelled or empty, or not one: the message.
struct NumeroRendicion {
    std::optional<int> numero;
    platform::MessageRequest mensaje;
};
NumeroRendicion LeeNumeroRendicion(const std::optional<QString>& respuesta);
platform::InputRequest PideNumeroRendicion();

struct PreparacionCaptura {
    int numero = 0;
    int agno = 0;          // the server's, for every step of this capture
    bool existe = false;   // the year already holds the rendition
    std::optional<platform::MessageRequest> rechazo;  // two users: only the work table was touched
};
// Empties and fills this connection's work table and checks that the rows name one user.
PreparacionCaptura PreparaCapturaCheques(const LecturaRendicion& lectura, int numero, platform::Connection& cn);

platform::MessageRequest PreguntaSobrescribir(int numero);
platform::MessageRequest MensajeNoSobrescribe();

struct ResultadoCapturaCheques {
    bool grabado = false;
    // The rendition was captured elsewhere after the question was (or was not) asked: nothing
    // written; ask, and call again saying so.
    bool preguntar = false;
    qint64 insertados = 0;
    platform::MessageRequest mensaje;
};
// The overwrite when `sobrescribe` (and the rendition exists under the lock), the copy and the
// audit row, in one transaction.
ResultadoCapturaCheques GrabaCapturaCheques(const LecturaRendicion& lectura, const PreparacionCaptura& p,
                                            bool sobrescribe, platform::Connection& cn);

}  // namespace kalmeo::finance
