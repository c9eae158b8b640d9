#pragma once
// Listing the captured cheque renditions and handing them to a factoring company: the cheques of a
// range of intake dates or of rendition numbers (of every year), optionally of one user who entered
// them; this connection's copy of the last listing that found cheques and its workbook; and the
// list for the company, which marks the listed cheques with its name in one transaction with its
// audit rows and writes the company's workbook after the commit.
//
//   ListadoCapturados l = ListaChequesPorRendicion(15, 15, {}, "FACTOR SUR", cn);
//   ... the grid shows l.grilla ...
//   ResultadoListadoFactoring r = ListadoChequesFactoring(l.cheques, {RutaFactoring::Rendicion,
//                                                          "FACTOR SUR", "15", "15"}, ruta, {}, cn);

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// The companies' names (both Factoring lists) and the users who entered received cheques (both
// Encargado lists, after their empty entry).
QStringList EmpresasListadoFactoring(platform::Connection& cn);
QStringList EncargadosListadoFactoring(platform::Connection& cn);

// A picker's bound on the intake-date key, which the listing makes of a stored `fec_ingreso` by its
// characters 7 to 10, 4 to 5 and 1 to 2 whatever the text's layout ("05/03/2024" gives "20240305",
// "2024-03-05" gives "3-054-20"): "yyyymmdd".
QString LimiteFechaIngreso(const QDate& fecha);
// A rendition box read as the listing reads it: the number at the start of the text (blanks
// ignored, a point as the decimal separator), 0 when the text does not begin with one.
double NumeroRendicionListado(const QString& texto);

inline const QString kSinRangoRendiciones = QStringLiteral("Debe seleccionar antes el rango de rendiciones");
inline const QString kSinChequesEnRango = QStringLiteral("No se han ingresado cheques en el rango seleccionado");

// The ten values of a listed cheque, in the grid's order; a NULL of the table is nullopt.
struct ColListado {
    enum : int { RutDeudor, NombreDeudor, Banco, NumeroCheque, Verificacion, BancoPlaza, CuentaCte, Vencimiento,
                 MontoDocto, Factoring };
};
inline constexpr int kColumnasListado = 10;
struct ChequeListado {
    qint64 id = 0;  // the captured row listed
    int agno = 0, numRendicion = 0;
    std::vector<std::optional<QString>> valores;  // kColumnasListado of them
    QString texto(int columna) const;             // as the grid shows it: "Null" for a NULL
};

struct ListadoCapturados {
    // The ten grid columns under their headings, then the row's key, year and rendition (which the
    // grid does not show), in the order of `cheques`. No rows: nothing was found, and the work table
    // is as it was.
    platform::RecordSet grilla;
    std::vector<ChequeListado> cheques;
};
// `factoring` is the FACTORING value of every row (the company chosen in the window). A listing that
// finds cheques makes this connection's `temp_cheques_capturados` hold them whole.
ListadoCapturados ListaChequesPorFecha(const QDate& desde, const QDate& hasta, const QString& encargado,
                                       const QString& factoring, platform::Connection& cn);
ListadoCapturados ListaChequesPorRendicion(double desde, double hasta, const QString& encargado,
                                           const QString& factoring, platform::Connection& cn);

// "Exportar Excel": the workbook `PlanillaChequesCapturados` of this connection's last listing that
// found cheques (its headings alone before any). `avance` is told each row written and the rows in
// all. Answers the rows written. With `listado` (the window shows a listing made on this
// connection), a work table the connection no longer holds (its session was lost and opened again
// since the listing) writes no workbook: nullopt, so the listing is not exported as headings alone.
std::optional<qint64> ExportaChequesCapturados(const QString& ruta, const std::function<void(qint64, qint64)>& avance,
                                               platform::Connection& cn, bool listado = false);
inline const QString kListadoPerdido = QStringLiteral(
    "La conexión con el servidor se reinició después del listado y la copia de los cheques listados se perdió: "
    "liste los cheques de nuevo antes de exportarlos.");

// ---- "Listado Cheques a Factoring" ------------------------------------------------------------------

// The route, by the search option selected when the button is pressed.
enum class RutaFactoring { Ninguna, Fecha, Rendicion };
struct PedidoListadoFactoring {
    RutaFactoring ruta = RutaFactoring::Ninguna;
    QString factoring;            // the route's Factoring list (empty on neither route)
    QString desde, hasta;         // the rendition boxes' texts, for the summary audit row
};
struct ResultadoListadoFactoring {
    bool sinCheques = false;  // nothing listed: nothing marked or logged, no workbook
    int marcados = 0;         // listed cheques whose key was marked
    QStringList omitidos;     // listed cheques recaptured, changed or deleted since the listing
    QStringList sinClave;     // listed cheques with an empty holder, bank, number or account
    QString mensaje() const;  // the closing message; empty when every listed cheque was marked
};
// Marks the listed cheques (every captured row holding the same holder, bank, number and account,
// in any rendition and year) with the company and writes the audit rows of the route, all in one
// transaction; each listed row is read again under its lock and skipped, named, when it is no longer
// as it was listed. Then the workbook `PlanillaListadoFactoring` at `ruta`, without the skipped ones.
ResultadoListadoFactoring ListadoChequesFactoring(const std::vector<ChequeListado>& cheques,
                                                  const PedidoListadoFactoring& pedido, const QString& ruta,
                                                  const std::function<void(qint64, qint64)>& avance,
                                                  platform::Connection& cn);

}  // namespace kalmeo::finance
