#pragma once
// One-question helpers over a connection: the value of one field, a count, whether rows exist,
// the next code of a numbered column, grade extremes, the eldest-sibling tests and the protested
// documents check.
//
// Statements are joined from pieces given by code (see sql_partes.h): a table part (tables with
// aliases and joins), a field part (a column or expression), a condition (the body of a where
// clause). Values go in `valores`, bound to the "?" markers in the order the markers appear in the
// statement (field part, table part, condition).
//
// Every helper throws platform::DbError when the statement fails, so a lost connection or a
// misspelt column is never taken for "no row"; std::invalid_argument when a piece is not fit for a
// statement. Values come back as the workstation writes them (textoCampo): "4,5" for a decimal,
// "05/03/2024" for a date, "12" for a whole number, text as stored; so the program's reader of typed
// numbers reads them right. Exact amounts are read from the field itself (common/dinero.h).

#include "platform/database.h"
#include "platform/retry.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kalmeo::common {

using platform::Params;

// ConexionBD when it is open, or lost and able to connect again at its next use; otherwise DbError
// with SQLSTATE 08003. For helpers that always work on the main connection.
platform::Connection& mainConnection();

// The text of a field as the helpers hand it on, by the column's type: a decimal with the
// workstation's decimal separator and no trailing zeros ("4.50" gives "4,5"), a date in the short
// date form ("05/03/2024"; the zero date stays "0000-00-00"), a date and time with the long time
// unless it is midnight, anything else as the server sends it; empty for NULL. The one place where a
// value of the database becomes text for lists, grids and lookups.
QString textoCampo(const platform::Field& campo);

// "select <campo> from <tabla> where <condicion>": the first column of the first row, empty text
// when no row matches or the value is NULL. An empty condition reads the whole table.
QString TraeDato(const QString& tabla, const QString& campo, const QString& condicion, const Params& valores,
                 platform::Connection& cn);
// A whole number of `cfg` (by `param`), or the program's value when the campus has none or it is out
// of [minimo, maximo].
int AjusteEnteroCfg(const char* param, int porDefecto, int minimo, int maximo, platform::Connection& cn);
// TraeDato with "LIMIT 1" added, as the finance windows ask.
QString TraeValorCampo(const QString& tabla, const QString& campo, const QString& condicion,
                       const Params& valores, platform::Connection& cn);

// Rows of the table part under the condition (none: every row).
int CuentaRegistros(const QString& tabla, const QString& condicion, const Params& valores,
                    platform::Connection& cn);
// True when at least one row matches; reads one row at most.
bool ExisteRegistro(const QString& tabla, const QString& condicion, const Params& valores,
                    platform::Connection& cn);
bool TablaVacia(const QString& tabla, platform::Connection& cn);

// The highest numeric code of the column (among the rows under the condition) plus one, padded
// with zeros to `largo`: a maximum "07" gives "08" with largo 2; no code gives "01". Codes are
// compared as numbers, so "10" beats "9"; texts that are not all digits do not count. A next code
// wider than `largo` comes back whole ("100"), never cut to a code that already exists. A code
// beyond 64 bits is a DbError, never a wrapped number.
//
// On a column of whole numbers the highest code is read through the column's index (the key's,
// with the condition's columns before it). A column of text is read through its index too when its
// highest code fills the column (zeros on the left, as codes kept as text are written), since the
// index's order is then the numbers'; otherwise it is read whole under the condition.
QString SiguienteCodigo(const QString& tabla, const QString& columna, const QString& condicion,
                        const Params& valores, int largo, platform::Connection& cn);
// The lowest positive whole number that no row of the column holds: codes 1, 2, 4 give 3; none
// gives 1; codes starting at 2 give 1. Values that are not all digits (login names) are passed over.
// On a column of whole numbers the gap is found through the column's index, reading it only up to
// the first gap (counted, which costs far less a code than searching); a column of text is read
// whole.
qint64 CodigoLibre(const QString& tabla, const QString& columna, platform::Connection& cn);

// Both code draws read the latest committed rows (on a cluster, those their node has applied), also
// inside a transaction, so a retry after a duplicate key sees the code the other workstation took; inside a transaction they lock only the
// rows they read to decide (the highest code, or the free code's key), never the table, so
// workstations writing other rows never wait for them.

// How code draws are tried again: as every transaction that lost to another session (see
// platform/retry.h), and after a duplicate key too, with more runs since several workstations
// drawing at once take turns.
inline constexpr platform::RetryLimits kReintentosCodigo{8, 4000, 20};

// A draw that kept failing, as the user is told it: a duplicate key in the program's words (the
// driver's stay in driverMessage()), anything else as it came.
[[noreturn]] void codigoNoInsertado(const platform::DbError& error);

// Runs `intento` (a draw and its insert, with whatever goes with them) until it succeeds or the
// budget is spent: again after a duplicate key, a deadlock or a lock held too long. A deadlock that
// ended a transaction not the attempt's own (the caller's) is thrown at once: only the caller can
// run it again. `transaccionPropia`: the attempt opens the outermost transaction itself.
template <typename Intento>
auto reintentaCodigo(Intento&& intento, bool transaccionPropia, platform::RetryLimits limites = kReintentosCodigo)
    -> decltype(intento())
{
    platform::RetryBudget intentos(limites);
    for (;;) {
        try {
            return intento();
        } catch (const platform::DbError& e) {
            if ((e.endedTransaction() && !transaccionPropia) || !intentos.again(e, true))
                codigoNoInsertado(e);
        }
    }
}

// Draws a code with `siguiente` and inserts with it through `inserta`; when the insert hits the
// table's unique key because another workstation took the same code first, when a lock was held too
// long (once) or the two met in a deadlock (unless it ended a transaction the caller had open),
// draws again after a jittered pause, a few times within a few seconds. Returns the code inserted;
// any other error, or the last one, is thrown.
template <typename Codigo>
Codigo insertaConCodigo(const std::function<Codigo()>& siguiente,
                        const std::function<void(const Codigo&)>& inserta,
                        platform::RetryLimits limites = kReintentosCodigo)
{
    return reintentaCodigo(
        [&] {
            Codigo codigo = siguiente();
            inserta(codigo);
            return codigo;
        },
        false, limites);
}

// The same, each attempt in one transaction of its own (a savepoint inside the caller's), so the
// code drawn stays locked until its row is in and a failed attempt leaves nothing behind. A deadlock
// is tried again only when the transaction was this call's own: inside the caller's it is thrown at
// once, since the server rolled the caller's transaction back and only the caller can run it again.
template <typename Codigo>
Codigo insertaConCodigo(platform::Connection& cn, const std::function<Codigo()>& siguiente,
                        const std::function<void(const Codigo&)>& inserta,
                        platform::RetryLimits limites = kReintentosCodigo)
{
    return reintentaCodigo(
        [&] {
            platform::Transaction tx(cn);
            Codigo codigo = siguiente();
            inserta(codigo);
            tx.commit();
            return codigo;
        },
        cn.transactionDepth() == 0, limites);
}

// Lowest, highest and average of a grade column, each as three characters "d,d" joined ("4,06,95,4").
// With a condition, zero grades (empty slots) are left out and the average is cut to one decimal;
// without one, every row counts and the average is rounded. A part with no value reads "0,0". The
// column "PS" under a condition has no extremes: "0,0" without a query.
QString MinMaxPromedio(const QString& tabla, const QString& columna, const QString& condicion,
                       const Params& valores, platform::Connection& cn);

// Whether the student heads the guardian's children enrolled and active in the year: highest
// teaching type first, then highest grade, then the LATEST birth date (as the documents that use it
// have always ranked siblings of one grade). On ConexionBD.
bool EsHermanoMayor(const QString& ciAlu, const QString& anno);
// The same among the children placed in a course (any year), but the EARLIEST birth date first in
// one grade (the RUN after it, so twins rank alike), the guardian being the student's first link of
// the year. False when the guardian has no such child or the student has no guardian in the year; `aviso` then gets "No encontro datos para el rut del alumno <RUN>" for the caller to show.
// On ConexionBD.
bool EsHermanoMayorEnCurso(const QString& ciAlu, const QString& anno, QString* aviso = nullptr);
// EsHermanoMayorEnCurso for every student of the list at once, in one read on `cn`: the answers in
// the list's order. Each student without data adds its "No encontro datos para el rut del alumno
// <RUN>" to `avisos`, in the list's order, for the caller to show once.
std::vector<bool> HermanosMayoresEnCurso(const QStringList& ciAlus, const QString& anno, platform::Connection& cn,
                                         QStringList* avisos = nullptr);

// Whether the RUT is on the list of students with protested documents. On ConexionBD.
bool TieneProtestos(const QString& rut);

}  // namespace kalmeo::common
