#pragma once
// The zero-amount receipts of the fee details a full scholarship covers (Form_BoletasMasivoBecas100):
// the month's qualifying details not yet receipted, numbered with the folios of the blank paper
// forms; their receipts printed on the dot-matrix printer and booked, each row in a transaction of
// its own that re-reads the detail under its lock.
//
//   if (auto m = ValidaConsultaBeca100(anno, mes)) ... tell and stop
//   std::vector<FilaBeca100> filas = ConsultaBecas100(2026, 3, 1500, cn);
//   QByteArray job = ImpresionBecas100(filas, {0, 2}, emision);     // pure: the bytes for LPT1
//   ResultadoLineaLibro r = AgregaBoletaBeca100(filas[0], emision, cn);

#include "common/dinero.h"
#include "data/boletas.h"
#include "finance/cashdesk/boletas_masivas.h"
#include "finance/cashdesk/libro_fila.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace kalmeo::finance {

// One row of the grid: one fee detail under one of its student's guardians of the year.
struct FilaBeca100 {
    QString rutApo, nombreApo, rutAlu, nombreAlu;
    common::Pesos mensualidad, exencion;  // monto_total, monto_exen_bca
    qint64 folio = 0;                     // the paper form's number
    QDate vencimiento;                    // the detail's due date, or the one the user changed it to
    QString curso, colegio;
    int agno = 0;
    data::Folio folioDtll = 0;
};

inline constexpr int kColumnasBeca100 = 12;
// The grid's headers and widths (twips), column by column.
const QStringList& CabeceraBeca100();
const std::vector<int>& AnchosBeca100();
// The twelve cells of a row as the grid shows them.
QStringList CeldasBeca100(const FilaBeca100& fila);
// The course column: grade, letter and " EB" (110), " EM" (310), " K" (10), " PK" (any other code
// whose leading number is 0); any other code, empty.
QString TextoCursoBeca100(const QString& codEns, const QString& numGra, const QString& letCur);

// Refusal of a query without a month (`mes` 0) or whose year is no whole number.
std::optional<platform::MessageRequest> ValidaConsultaBeca100(const QString& anno, int mes);
// The month's fee details whose scholarship exemption is their whole amount and that hold no
// zero-amount payment, with an active course place, an applicant row and a guardian of the year (a
// student with two guardians listed under each), by guardian; numbered from `folioInicial` on.
std::vector<FilaBeca100> ConsultaBecas100(int agno, int mes, qint64 folioInicial, platform::Connection& cn);

struct TotalesBeca100 {
    int boletas = 0;
    common::Pesos mensualidades, exenciones;
};
TotalesBeca100 TotalizaBecas100(const std::vector<FilaBeca100>& filas);

// --- The paper receipt -----------------------------------------------------------------------------
// A field that does not fit its place on the form even wrapped and condensed, or that holds a
// character the printer cannot print.
class BoletaBecaNoCabe : public std::runtime_error {
public:
    explicit BoletaBecaNoCabe(const QString& campo);
    const QString& campo() const { return campo_; }

private:
    QString campo_;
};

// One receipt: 50 lines ending CR LF, the first holding byte 15 (condensed print), in Windows-1252.
// A long name or course wraps by words on the free line below it, and, when that is not room
// enough, prints in the printer's smaller pitch (ESC M ... ESC P) within the same place, and, for
// the longest names the columns hold, in half-height rows of that pitch, two to a line (ESC S 0,
// ESC S 1), the guardian's below his first line across the blank line; the fields after it on the
// line stay in their columns. Throws BoletaBecaNoCabe.
QByteArray BoletaBeca100(const FilaBeca100& fila, const QDate& emision);
// The rows of the range (from 0, both included), then the printer's reset and one line break.
QByteArray ImpresionBecas100(const std::vector<FilaBeca100>& filas, RangoMasivo rango, const QDate& emision);

// --- The booking -----------------------------------------------------------------------------------
// The row's receipt (amount 0, one movement, the issue date as receipt date, the row's due date as
// payment date) with its audit row, in one transaction in which the fee detail is locked and read
// again: one that no longer exists, changed student or year, or is no longer a full scholarship of
// net 0 is YaNoCalifica; one that already holds a zero-amount payment (listed twice, or receipted
// at another workstation since the query) is refused as YaIngresada, like a folio booked already.
ResultadoLineaLibro AgregaBoletaBeca100(const FilaBeca100& fila, const QDate& emision, platform::Connection& cn);

}  // namespace kalmeo::finance
