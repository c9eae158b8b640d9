#pragma once
// The receipt book ("Libro de Boletas") of one campus and one month: every receipt, refund, credit
// note and void of the month with its income, its outflow, the exemptions behind it and the desk
// whose folio range holds its folio, built into the connection's own table fnza_libro_de_boletas
// for the annex and the book templates, which read it on that same connection.
//
//   CombosLibroBoletas c = LeeAgnosMesesLibroBoletas(cn);        // the frame's pickers
//   c.colegios = LeeColegiosLibroBoletas(cn);
//   Libro_boletas(3, 2024, "QRA001", cn);                         // March 2024's table
//
// Failures reach the caller as ErrorFinanzas with the program's numbers and the procedures' names
// chained in the source ("…\r\nLibro_boletas"); the window shows them in its "ANOMALIA" box.

#include "finance/shared/error_finanzas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::finance {

// The set-up's two refusals, as offsets from kBaseError.
namespace errores {
inline constexpr int kFechaSistemaErronea = 1000;   // the clock's year before the first book year
inline constexpr int kSinEstablecimiento = 1001;    // no campus of the school's ministry number
}  // namespace errores

struct ColegioLibroBoletas {
    QString codigo;  // the entry's key
    QString nombre;  // its text
};

// What the frame's pickers hold: IC1 the years from the first book year to this year (this year
// selected, the last entry), IC2 the twelve months (this month selected), IC3 the campuses (the
// first selected).
struct CombosLibroBoletas {
    QList<int> agnos;
    int agnoActual = 0;
    int mesActual = 0;  // 1 to 12
    QList<ColegioLibroBoletas> colegios;
};

// IC2's keys and texts, positions 1 to 12.
const QStringList& ClavesMesesLibroBoletas();
const QStringList& NombresMesesLibroBoletas();

// The first year the book offers: cfg LibroBoletasAgnoDesde (2005).
int AgnoDesdeLibroBoletas(platform::Connection& cn);

// The years and months of the pickers (no campus yet). ErrorFinanzas 1000 when the clock's year is
// before the first book year, carrying as its aviso the box the window shows before its load ends.
CombosLibroBoletas LeeAgnosMesesLibroBoletas(platform::Connection& cn);
// The campuses of the school: the codes of hist_cod_colegio that begin with the six characters of
// a code of the school's ministry number (establecimientos.rdb), each once, as the server returns
// them.
QList<ColegioLibroBoletas> LeeColegiosLibroBoletas(platform::Connection& cn);
// ErrorFinanzas 1001 for a school without campus, its box as aviso.
ErrorFinanzas ErrorSinColegiosLibroBoletas();

// Builds the month's book of the campus into the connection's fnza_libro_de_boletas (dropped and
// created again; the two older work tables are dropped too). True when built. The 2004 receipts
// come from the databases of cfg BDBoletas2004 and BDLegado2004 (kalmeo and kalmeo2004 when
// missing): a campus without those settings whose default databases this account cannot read gets
// the book of what there is, and `aviso` names the settings missing; a database a setting names
// that cannot be read is refused (ErrorFinanzas 5), naming the setting.
bool Libro_boletas(int mes, int agno, const QString& colegio, platform::Connection& cn,
                   std::optional<platform::MessageRequest>* aviso = nullptr);

// The title value of both reports: "MARZO de 2024".
QString TituloMesAgnoLibroBoletas(int mes, int agno);

}  // namespace kalmeo::finance
