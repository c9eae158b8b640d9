#pragma once
// What the collection sheet and the renditions share: the folio range a user types (read and
// checked before anything is built), the labels they print for codes, the spreading of an amount
// over the payment-form columns, and the campus name of their reports' `establo`.
//
// A label table is both a pure rule (`etiqueta`) and the SQL that applies it to a column, with its
// values bound, so a set-based build and its tests read the same table:
//
//   platform::Params binds;
//   const QString nivel = CasoSql(QStringLiteral("m.cod_ens"), kNivelPlanilla, binds);
//   // ... "SELECT " + nivel + " AS nivel ..." executed with `binds` (then the statement's own values)
//
//   const LecturaRangoFolios r = LeeRangoFolios(txt_inicial->text(), txt_final->text(),
//                                               QStringLiteral("Folio inicial"), QStringLiteral("Folio final"));
//   if (!r.rango) { msgBox(r.mensaje); focus r.caja == 0 ? inicial : final; return; }
//
// A window with both boxes reads and tells them through ui/rango_folios_ui.h.

#include "platform/database.h"

#include <QList>
#include <QString>

#include <optional>

namespace kalmeo::finance {

// Both bounds included, the first never above the second.
struct RangoFolios {
    qint64 inicial = 0;
    qint64 final = 0;
};

struct LecturaRangoFolios {
    std::optional<RangoFolios> rango;  // empty when refused
    QString mensaje;                   // the refusal, naming the box
    int caja = 0;                      // the box to focus: 0 the first, 1 the second
};

// Whole numbers (blanks around them ignored), the first not above the second; otherwise a message
// naming the box by the caption given.
LecturaRangoFolios LeeRangoFolios(const QString& inicial, const QString& final, const QString& nombreInicial,
                                  const QString& nombreFinal);

// A code and its label; codes not in the table get `otro`.
struct EtiquetaCodigo {
    const char* codigo;
    const char* etiqueta;  // UTF-8
};
struct TablaEtiquetas {
    QList<EtiquetaCodigo> casos;
    const char* otro;
    QString etiqueta(const QString& codigo) const;
};

// "CASE <expresion> WHEN ? THEN ? ... ELSE ? END", its values appended to `binds` in order.
QString CasoSql(const QString& expresion, const TablaEtiquetas& tabla, platform::Params& binds);

// Collection sheet: the level of a teaching type ("996" PreKinder ... every other PlayGroup).
extern const TablaEtiquetas kNivelPlanilla;
// Collection sheet: the payment form of a movement ("chqe" Cheques ... every other empty).
extern const TablaEtiquetas kFormaPagoPlanilla;
// The collection sheet's payment-form label of cheques: its amount counts under `monto_cheques`.
inline constexpr char kEtiquetaCheques[] = "Cheques";

// Rendition: the concept ("ct00" 1/11, "esco" anualidad, every other "cuota incorporacion").
extern const TablaEtiquetas kConceptoRendicion;
// Rendition: the letter of a teaching type in a course label ("996" PK ... every other M).
extern const TablaEtiquetas kLetraEnsenanzaRendicion;
// Rendition: the course label, grade and letter ("1 PK"); empty without an enrolment.
QString CursoRendicion(const QString& numGra, const QString& codEns);

// The instalment of a movement as the rendition workbook names it: "ct00" "1 de 11", "esco" the
// month less one ("6 de 11" for month 7), every other concept "incorporacion".
QString CuotaRendicion(const QString& concepto, int mes);
// The same over a concept and a month column, its values appended to `binds` in order.
QString CuotaRendicionSql(const QString& concepto, const QString& mes, platform::Params& binds);

// The payment-form columns of a rendition, each with the movement type whose amount it holds.
struct ColumnaFormaPago {
    const char* tipoPago;
    const char* columna;
};
// The rendition report's six, in the order its amounts are spread.
extern const QList<ColumnaFormaPago> kFormasPagoRendicion;

// The amount of each column for a line of that payment type: the line's amount in its own column,
// 0 in every other (a type without a column, "tdeb" or "tran", gives 0 in all).
QList<qint64> RepartePorFormaPago(const QList<ColumnaFormaPago>& columnas, const QString& tipoPago, qint64 monto);

// "<columna> = CASE WHEN <tipo> = ? THEN <monto> ELSE ? END" (0 bound) for every column, joined by ", ",
// its values appended to `binds`: the spreading as one SET or SELECT list.
QString ReparteSql(const QList<ColumnaFormaPago>& columnas, const QString& tipo, const QString& monto,
                   platform::Params& binds, bool comoSelect = false);

// The campus name the reports print as `establo`: NombreCampus of cfg CODVQ
// (finance/shared/reglas_campus.h), its long name "Velmor College Tolvena" printed "Tolvena".
QString NombreCampusRendicion(platform::Connection& cn);

// The campus of a run: its code (cfg CODVQ) and the name printed; without a name nothing is built.
struct CampusRendicion {
    QString campus;
    QString establo;
};
CampusRendicion CampusDeRendicion(platform::Connection& cn);
// The message when the campus code has no name in `hist_cod_colegio`: nothing is built.
QString AvisoSinCampus(const QString& campus);
// "establo = '<name>'", formula 1 of their templates.
QString FormulaEstablo(const QString& nombre);

}  // namespace kalmeo::finance
