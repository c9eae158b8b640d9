#pragma once
// The captured-cheque listing's work tables and the factoring marks of captured cheques. Every
// write of them is here: `temp_cheques_capturados` (this connection's copy of the last listing that
// found cheques, which "Exportar Excel" reads), the marking's own scratch table and the `factoring`
// column of `fnza_captura_cheques`. Callers hold the transaction of the marking.

#include "platform/database.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::data {

// What a listing takes: intake dates by their "yyyymmdd" bounds (the stored "dd-mm-yyyy" text read
// by its character positions), or a range of rendition numbers of every year; and, when not empty,
// the user who entered the cheques, compared as exact text.
struct FiltroCapturados {
    enum class Por { Fecha, Rendicion };
    Por por = Por::Fecha;
    QString fechaDesde, fechaHasta;
    double rendicionDesde = 0, rendicionHasta = 0;
    QString encargado;
};

// The rows of `fnza_captura_cheques` under the filter, whole and with their own key `id_captura`
// last, into this connection's scratch table `temp_cheques_listados`; answers how many. The
// listing's picture: the grid is read from it, and only when it found cheques does it become the
// work table (TomaListadoCapturados).
qint64 ArmaListadoCapturados(const FiltroCapturados& filtro, platform::Connection& cn);
// The scratch table of the last ArmaListadoCapturados becomes `temp_cheques_capturados`
// (the earlier one dropped); with `descarta`, it is dropped and the work table stays as it was.
void TomaListadoCapturados(platform::Connection& cn, bool descarta = false);
// An empty `temp_cheques_capturados` when this connection has none yet, so that an export before
// any listing writes its headings alone.
void AseguraTempChequesCapturados(platform::Connection& cn);

// ---- Marking -------------------------------------------------------------------------------------

// A captured row as it stands now, read under its lock.
struct CapturaBloqueada {
    qint64 id = 0;
    int agno = 0, numRendicion = 0;
    std::optional<QString> runTit, banco, numero, ctaCte;
};
// Locks the rows of these keys (ascending, as the caller gives them) and reads them; a key with no
// row any more has none in the answer.
std::vector<CapturaBloqueada> BloqueaCapturas(const std::vector<qint64>& ids, platform::Connection& cn);

// The key of a listed cheque to mark: holder, bank, account and number (the number compared as a
// number when both sides read as one, else as the same text), and its place in the listing.
struct ClaveMarca {
    int orden = 0;
    QString runTit, banco, numero, ctaCte;
};
// This connection's table of the keys of one pass (made again at every call).
void PreparaMarcaFactoring(const std::vector<ClaveMarca>& claves, platform::Connection& cn);
// The captured rows, of any rendition and year, holding one of those keys, ascending: what the pass
// will lock. A row whose `numero` is no number is compared as text, never turned into one (the
// server would refuse the statement).
std::vector<qint64> CapturasDeLasClaves(platform::Connection& cn);
// Sets `factoring` to the company (empty text clears it) on every captured row holding one of the
// keys but those of the places `descartadas`; answers the rows matched. The keys' table is dropped.
qint64 MarcaCapturasFactoring(const std::vector<int>& descartadas, const QString& factoring, platform::Connection& cn);

}  // namespace kalmeo::data
