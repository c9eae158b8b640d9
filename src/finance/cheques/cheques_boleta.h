#pragma once
// The older register of cheques per receipt (Form_Cheques): a receipt of boletas_auxiliar found by
// its folio, the cheques with which it was paid kept in cheques_x_apo, and the checks a cheque
// passes before it joins the receipt's list. Recording the list is one transaction: the receipt's
// stored cheques are never lost to a failure half-way.

#include "common/listas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// The banks of `bancos`, each once, in the order the database returns them.
std::vector<common::ItemCodigo> BancosBoleta(platform::Connection& cn);

// A receipt as the window shows it; texts ready for their boxes.
struct BoletaCheques {
    qint64 folio = 0;
    QString colegio, curso, fecha, codConvBci;
    QString rutAlumno, nombreAlumno, rutApoderado, nombreApoderado, fonoApoderado;
    QString montoExcencion, montoTotal;
    bool pagoCheque = false;  // estado_bol "PC", in any case
};

// The receipt with that folio and the rows it needs (campus, teaching type, applicant, a guardian
// of the student); nullopt when any is missing.
std::optional<BoletaCheques> BuscaBoleta(qint64 folio, platform::Connection& cn);

// The folio as stored: trimmed, "0"-filled on the left to eight characters (a longer folio keeps its
// last eight).
QString FolioGuardado(const QString& folio);

// One cheque of the grid, as its cells hold it (the amount as typed, the date as dd/mm/yyyy).
struct ChequeGrilla {
    QString banco, codBanco, cuenta, serie, numero, monto, fechaCobro, prestado, rut, nombre, fono;
};

// The receipt's stored cheques (folio read as a number, any agreement code) whose bank is known.
std::vector<ChequeGrilla> ChequesDeBoleta(qint64 folio, platform::Connection& cn);

// The leading whole number of a text as the window reads folios and the shown total: blanks are
// skipped, reading stops at the first other character that is not a digit; 0 when none.
qint64 ValorEntero(const QString& texto);
// A cheque's amount as typed into the grid (common::LeeMontoTecleado); 0 when it is none.
qint64 MontoChequeGrilla(const QString& texto);

struct FallaChequeBoleta {
    QString mensaje;
    QString control;  // objectName of the box to select; empty: none
};

// The checks of "Agregar"/"Modificar" in their order: bank, the six required boxes, the amount (as the
// workstation writes amounts), the
// receipt's ceiling (the modified row counts with its new amount) and a cheque repeated in the grid
// (same bank and account with the same series or number; the row being modified is not compared).
// `modificada` is the index in `grilla` of the row being modified.
std::optional<FallaChequeBoleta> ValidaChequeBoleta(const ChequeGrilla& cheque, const std::vector<ChequeGrilla>& grilla,
                                                    std::optional<int> modificada, qint64 montoTotal);

struct ResultadoChequesBoleta {
    bool grabado = false;
    std::optional<platform::MessageRequest> aviso;  // only on failure
};

// Replaces the receipt's cheques of its agreement code with `cheques` and marks it paid by cheque,
// in one transaction. Nothing is written when `cheques` is empty or a typed value of one is longer
// than its column (refused, naming it).
ResultadoChequesBoleta GrabaChequesBoleta(const BoletaCheques& boleta, const std::vector<ChequeGrilla>& cheques,
                                          platform::Connection& cn);

}  // namespace kalmeo::finance
