#pragma once
// "Consulta de Boletas Emitidas": the pickers of the receipt query, its columns, the query over
// the current, refunded, annulled and 2004 receipts, and the folio walk that lists every folio of a
// range.
//
//   CriteriosConsulta c;
//   c.porFolio = true; c.folioDesde = 100; c.folioHasta = 105;
//   const ResultadoConsulta r = ConsultaBoletas(c, cn);             // three statements, any size
//   for (const PasoRecorrido& p : RecorreFolios(100, 105, r.filas))  // 100, 101, 102 "No Emitida"...
//
// The connection is left as it was: the collation the query compares with is written inside it.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// An entry of a picker of the window: the key its choice reads, the text shown.
struct EntradaSelector {
    QString clave;
    QString texto;
    bool operator==(const EntradaSelector&) const = default;
};

// "all" stands for "Todos"/"Todas" (no condition); the 2004 state is keyed "2oo4".
inline constexpr const char* kClaveTodos = "all";
inline constexpr const char* kClaveEstado2004 = "2oo4";

// The establishment's campuses of exactly six characters, each once, in the server's order; with
// none, the single entry "Todos" ("all") or, without `conTodos`, "No se encontraron Colegios".
std::vector<EntradaSelector> Load_Combo_Colegios(bool conTodos, platform::Connection& cn);
// The payment channels, then "Todas" ("all").
std::vector<EntradaSelector> Load_Combo_Procedencia(platform::Connection& cn);
// The receipt states ('2004' keyed "2oo4"), then "Todos" ("all").
std::vector<EntradaSelector> Load_Combo_Estado_Bol(platform::Connection& cn);
// The years from `desde` to `agnoActual`, ascending (the window selects the second and shows the
// current year in it).
QStringList Load_Combo_Agno(int agnoActual, int desde);

// The columns of Grd_Cons beyond "Nº": the field list's entry, the grid's header, the width when
// the entry is checked (twips).
struct CampoGrilla {
    const char* entrada;
    const char* encabezado;
    int ancho;
};
inline constexpr int kColumnasConsulta = 15;
inline constexpr int kColumnaMontoConsulta = 8;  // "Monto Bol.", shown with its thousands
inline constexpr int kAnchoColumnaNumero = 500;
const std::array<CampoGrilla, kColumnasConsulta - 1>& CamposGrilla();
// The grid's format string: "Nº | Folio Boleta |^Estado |..." (UTF-8).
QString FormatoGrillaConsulta();
// The width of grid column `columna` (0 to 14) with the field list's checks.
int AnchoColumnaConsulta(int columna, const std::array<bool, kColumnasConsulta - 1>& marcadas);

// The number a typed folio or amount reads as: its leading digits ("12abc" 12, "abc" 0).
qint64 NumeroTecleado(const QString& texto);

enum class FechaConsulta { Ninguna, Emision, PagoCuota, VencimientoCuota, Anulacion };
enum class RutConsulta { Ninguno, Alumno, Apoderado };

// What "Consultar" reads of the frame.
struct CriteriosConsulta {
    bool porFolio = false;
    qint64 folioDesde = 0;
    qint64 folioHasta = 0;
    bool porMonto = false;
    qint64 montoDesde = 0;
    qint64 montoHasta = 0;
    bool porFecha = false;
    FechaConsulta tipoFecha = FechaConsulta::Ninguna;
    QDate fechaDesde;
    QDate fechaHasta;
    bool porRut = false;
    RutConsulta rutDe = RutConsulta::Ninguno;
    QString rut;
    QString colegio = QString::fromLatin1(kClaveTodos);
    QString estado = QString::fromLatin1(kClaveTodos);
    QString procedencia = QString::fromLatin1(kClaveTodos);

    bool algunCriterio() const { return porFolio || porMonto || porFecha || porRut; }
};

// The statement and its values.
struct SentenciaConsulta {
    QString sql;
    platform::Params valores;
};
// The query over current and refunded (`lib`), annulled (`nul`) and 2004 receipts (`l2004`, whose legacy lines
// are in `tablaLegado`, the 2004 year database's bol_apo_x_alu, quoted; empty: no such table, no
// 2004 receipts), the outer conditions over their union, ordered by physical folio (then campus and
// internal folio, so a folio booked twice comes in a fixed order). Result columns, in order:
// folio_blta, run_apo, run_alu, proc_pago, fecha_blta, folio_blta_fisico, estado_blta, estado_pago,
// colegio, monto, venc_ini, venc_fin, tipo_pago, usuario_ingreso, fecha_ingreso.
SentenciaConsulta ArmaConsultaBoletas(const CriteriosConsulta& c, const QString& tablaLegado = {});

// Whether the criteria ask for the folio walk: folios alone, state and origin "Todos".
bool UsaRecorrido(const CriteriosConsulta& c);

// A receipt row of the grid: its fifteen texts (column 0 left empty: the running number is the
// grid position's; column 2, the state's description, chooses the colour) and its physical folio.
struct FilaConsulta {
    std::array<QString, kColumnasConsulta> celdas;
    qint64 folioFisico = 0;
};
struct ResultadoConsulta {
    std::vector<FilaConsulta> filas;
};
// Runs the query and reads both code tables once: a fixed number of statements whatever the rows.
ResultadoConsulta ConsultaBoletas(const CriteriosConsulta& c, platform::Connection& cn);

// One row of a walk: a receipt of the result (its index) or a folio none carries.
struct PasoRecorrido {
    qint64 folio = 0;
    int fila = -1;  // index into the result; -1: "No Emitida"
    bool operator==(const PasoRecorrido&) const = default;
};
// Every folio of `desde`..`hasta`: each receipt of that folio in the result's order, or one "No
// Emitida" step when none carries it. Empty when `hasta` is below `desde`. Receipts outside the
// range are not listed.
std::vector<PasoRecorrido> RecorreFolios(qint64 desde, qint64 hasta, const std::vector<FilaConsulta>& filas);
// The number of folios of a walk: hasta - desde + 1 (0 when below).
qint64 LargoRecorrido(qint64 desde, qint64 hasta);

inline constexpr const char* kTextoNoEmitida = "No Emitida";
// The colour of a row by the text of its state: "Cancelada", "Anulada", "Pandiente"; none otherwise.
struct ColorFila {
    int rojo, verde, azul;
    bool operator==(const ColorFila&) const = default;
};
std::optional<ColorFila> ColorEstadoBoleta(const QString& estado);

}  // namespace kalmeo::finance
