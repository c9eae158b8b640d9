#pragma once
// Form_importar_cheques: the accounting system's rendition workbook (`PlanillaRendicionContable`,
// an .xlsx whose first sheet holds the folio in G1, the header "Vencimiento" in V4 and one payment
// line per row from row 5) imported into the cheque register.
//
//   auto lectura = LeeRendicionContable(ruta, cn);     // reads and checks; stores nothing
//   if (lectura.rechazo) show it;
//   else if Yes to lectura.pregunta() and Yes to PreguntaConfirmacion():
//       show GuardaRendicionContable(lectura, cn).mensaje;
//   else show NoGuardada();
//
// Only cheque lines are kept (an amount in column O above 0 and a due date in V longer than 8
// characters). A file whose cheque lines hold a due date that is no date, an amount that is not
// whole pesos, a bank that `fnza_cod_banco` lacks, a state code that `fnza_estados_cheques` lacks, a
// holder's RUT that is none (common/rut.h), a text longer than its column or another number beyond
// its column (16 whole digits, 2 decimals) is refused whole, naming the rows, before anything is
// stored; so is a row whose due date stands beside an amount that is negative or no number, and a
// row the register cannot take: its holder, account and number already a cheque of another amount.
// A line that repeats a cheque of the register or an earlier line on its account, number and amount
// is stored and makes no cheque; the question counts only the cheques the save makes. The store is
// one transaction under the folio's lock row: the folio and the repeats tested again, the lines,
// the new portfolio cheques and one finance audit row. A No, a refusal or a failure stores nothing
// and leaves the folio free.

#include "common/dinero.h"
#include "data/rendicion_contable.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/workbook_reader.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// A number cell of the workbook by column O's rule: empty is nothing; a number cell by its number;
// a text cell by its leading digits once every "$" and "." is removed ("$45.000" is 45000).
struct NumeroRendicionContable {
    bool vacio = true;
    bool positivo = false;  // above 0: what makes a line a cheque line
    bool entero = false;    // whole: a whole number cell, or a cleaned text of digits alone
    qint64 pesos = 0;       // the whole part (0 when empty or without leading digits)
    QString exacto;         // as stored: "45000", "45000.5"; empty when empty
    bool cabe = true;       // fits 16 whole digits
};
NumeroRendicionContable LeeNumeroRendicionContable(const platform::SheetCell& celda);

// The due date of column V by its positions (day 1-2, month 4-5, year 7-10); nullopt when those
// characters are no real date ("31/02/2024").
std::optional<QDate> VencimientoRendicion(const QString& texto);

// A line is a cheque line when its amount is above 0 and its due date longer than 8 characters
// ("5/3/2024" is not).
bool EsLineaChequeRendicion(const NumeroRendicionContable& monto, const QString& vencimiento);

// The last data row: from row 6 on, the first row whose column V is empty there, in the five rows
// after it and 10, 15 and 20 rows below ends the data at the row before it. Row 5 always counts.
int UltimaFilaRendicion(const std::function<bool(int fila)>& vencimientoVacio);

struct LecturaRendicionContable {
    std::optional<platform::MessageRequest> rechazo;  // the file is not imported: say this
    qint64 folio = 0;
    std::vector<data::LineaRendicionContable> lineas;
    std::vector<int> filas;        // the workbook row of each line
    std::vector<bool> creaCheque;  // false: the line repeats a cheque (account, number and amount)
    common::Pesos suma;        // of the cheque amounts
    int ultimaFila = 0;        // the last row read
    std::optional<int> filaConDatosDebajo;  // the first filled row below it, left unread

    // The first question: the count and sum of the cheques the save makes, the rows that repeat one
    // (stored as lines only), and where reading stopped when filled rows were left.
    platform::MessageRequest pregunta() const;
};

// Reads and checks the workbook (its first sheet) and the folio, storing nothing.
LecturaRendicionContable LeeRendicionContable(const QString& ruta, platform::Connection& cn);

platform::MessageRequest PreguntaConfirmacion();
platform::MessageRequest NoGuardada();

struct ResultadoImportacionRendicion {
    bool guardado = false;
    qint64 creados = 0;    // new portfolio cheques
    qint64 omitidos = 0;   // stored lines that repeat a cheque, and created none
    platform::MessageRequest mensaje;
};

// Stores what LeeRendicionContable read, in one transaction (run again when it loses to another
// session). A folio that another workstation imported meanwhile is refused, storing nothing.
ResultadoImportacionRendicion GuardaRendicionContable(const LecturaRendicionContable& lectura, platform::Connection& cn);

}  // namespace kalmeo::finance
