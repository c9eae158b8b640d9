#pragma once
// The captured cheque renditions `fnza_captura_cheques` and the capture's work table of this
// connection `temp_captura_cheques` (its first twenty columns, in their order): every write of the
// capture.

#include "platform/database.h"

#include <QString>

#include <array>
#include <vector>

namespace kalmeo::data {

// Columns A to P of a rendition's cheque row, as text: `run_apo` to `usuario_ingreso`.
inline constexpr int kCeldasChequeCapturado = 16;
using ChequeCapturado = std::array<QString, kCeldasChequeCapturado>;

struct ColumnaCapturaCheques {
    const char* nombre;
    int ancho;  // characters
};
// The text columns the capture writes, cells A to P first, then `fecha_rendicion` and `rendicion`.
extern const std::array<ColumnaCapturaCheques, kCeldasChequeCapturado + 2> kColumnasCapturaCheques;

// What every row of one capture carries besides its cells.
struct RendicionCapturada {
    int numero = 0;          // `num_rendicion`
    int agno = 0;            // the server's year
    QString fecha;           // `fecha_rendicion`, cell A4
    QString rendicion;       // cell A2
};

// This connection's work table, made when missing (before any transaction: a temporary table is no
// part of one) and emptied.
void PreparaTemporalCapturaCheques(platform::Connection& cn);
// The rows into the work table, several hundred to a statement.
void InsertaTemporalCapturaCheques(const std::vector<ChequeCapturado>& cheques, const RendicionCapturada& r,
                                   platform::Connection& cn);

// The overwrite, on the caller's transaction: the rendition's rows of that year, then every row
// holding one of the work table's cheques under its year (`agno`, `run_apo`, `banco`, `cta_cte`,
// `serie`, `numero` and `fecha` compared one by one; a NULL matches nothing), whatever its
// rendition. Rows deleted.
qint64 BorraRendicionCapturada(int agno, int numero, platform::Connection& cn);
qint64 BorraCopiasDeLaCaptura(platform::Connection& cn);
// The work table's rows into the store (`factoring` keeps its default). Rows copied.
qint64 CopiaTemporalCapturaCheques(platform::Connection& cn);

}  // namespace kalmeo::data
