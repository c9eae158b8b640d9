#pragma once
// Mass receipts: the rules of the mass-receipt window, pure over values, and its receipt lines.
// The window exists as a printed variant (dot-matrix receipts) and an electronic one (receipt pages
// and the accounting import file); one profile tells them apart. The download, the matching, the
// booking and the runs that use these rules are in descarga_pagos.h, desglose_pagos.h,
// libro_masivo.h and emision_masiva.h.
//
//   const PerfilMasivo perfil = PerfilMasivo::De(VarianteMasivo::Electronica, ajustesMasivo(cn));
//   const auto anno = AnnoCuotaDeCabecera(pago.cabBol);        // "6002024" -> 2024
//   const int mes = MesCuota(pago.vencimiento, perfil);          // 2 for the enrolment-fee dates
//
// Dates and header corrections of the payments databases, the fee-month dates and the first years
// of the year boxes are settings (cfg), each with the program's value as default.

#include "common/dinero.h"
#include "data/boletas.h"
#include "platform/database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::finance {

using data::Folio;

enum class VarianteMasivo { Impresa, Electronica };
enum class FuentePagos { BCI, ZUR, Upago };

// Settings (cfg, agno ''), with the program's values:
//   MasivoVencImpresa     due dates the printed variant gives the campus look-up in place of the
//                         reported one: "2023-03-05>2023-02-10"
//   MasivoVencElectronica the same for the electronic variant:
//                         "2026-03-05>2026-02-10,2025-11-06>2026-02-10,2025-12-05>2026-02-10"
//   MasivoMatriculaImpresa     due dates that pay the enrolment-fee month (2): "2022-12-05"
//   MasivoMatriculaElectronica "2025-11-06,2025-12-05,2026-03-05"
//   MasivoCabecerasRed    header corrections of the network payments database (electronic), as
//                         convenio:from>to: "8005:24>2024,8005:25>2025"
//   MasivoAnnoInicial     first year of the download's year box (2005)
//   CorreoBoletasMasivas  e-mail of guardians without a usable one on the import file (none: the
//                         cash desk's [Caja] CorreoPorDefecto)
struct AjustesMasivo {
    QHash<QString, QDate> vencImpresa{{QStringLiteral("2023-03-05"), QDate(2023, 2, 10)}};
    QHash<QString, QDate> vencElectronica{{QStringLiteral("2026-03-05"), QDate(2026, 2, 10)},
                                          {QStringLiteral("2025-11-06"), QDate(2026, 2, 10)},
                                          {QStringLiteral("2025-12-05"), QDate(2026, 2, 10)}};
    QList<QDate> matriculaImpresa{QDate(2022, 12, 5)};
    QList<QDate> matriculaElectronica{QDate(2025, 11, 6), QDate(2025, 12, 5), QDate(2026, 3, 5)};
    struct CorreccionCabecera {
        qint64 convenio = 0;
        QString de, a;
    };
    QList<CorreccionCabecera> cabecerasRed{{8005, QStringLiteral("24"), QStringLiteral("2024")},
                                           {8005, QStringLiteral("25"), QStringLiteral("2025")}};
    int annoInicial = 2005;
    QString correoPorDefecto;
};
// Read from cfg; a value that cannot be read raises ErrorFinanzas 13 naming the setting.
AjustesMasivo ajustesMasivo(platform::Connection& cn);

struct PerfilMasivo {
    VarianteMasivo variante = VarianteMasivo::Impresa;
    QHash<QString, QDate> correccionVencimiento;  // yyyy-MM-dd -> date given to the campus look-up
    QList<QDate> fechasMatricula;                 // due dates that pay month 2
    bool electronica() const { return variante == VarianteMasivo::Electronica; }
    static PerfilMasivo De(VarianteMasivo variante, const AjustesMasivo& ajustes);
};

// --- The company and its agreement codes -----------------------------------------------------------

// The cfg parameters the two agreement boxes show, by variant, source and company. `campusLista` is
// the campus list's text (exactly "Corporacion VQ" chooses the corporation's codes).
std::pair<QString, QString> ParametrosConvenio(VarianteMasivo variante, FuentePagos fuente, bool prekinder,
                                               const QString& campusLista);
// The payments database's `origen` of a source: 'BCI', 'RECSA', 'UPAGO'.
QString OrigenFuente(FuentePagos fuente);
// The payment type booked: "cobr" for ZUR, else "depo"; electronic: "chqe" at QRA001, "upag" for Upago.
QString FormaPagoMasivo(VarianteMasivo variante, FuentePagos fuente, const QString& codColegioInstalacion);
// Warehouse cfg parameter and payment code of a source on the import file.
std::pair<QString, QString> BodegaYCodigoPago(FuentePagos fuente);

// --- Reported payments -------------------------------------------------------------------------

// The fee year a coupon header carries: its last four digits (the header is an optional agreement
// code followed by the year), the whole value when it has four digits or fewer; nullopt when it is
// not all digits.
std::optional<int> AnnoCuotaDeCabecera(const QString& cabBol);
// The fee month of a due date: 2 for the profile's enrolment-fee dates, else its month.
int MesCuota(const QDate& vencimiento, const PerfilMasivo& perfil);
// The due date the campus look-up receives.
QDate VencimientoBusqueda(const QDate& vencimiento, const PerfilMasivo& perfil);
// The course text of a line: "K"/"PK" -> "Kº" + letter, "EB"/"EM" -> grade "º" letter " " code,
// "PG" -> "PGº" + letter; any other code, empty.
QString TextoCursoMasivo(const QString& codDes, int numGra, const QString& letCur);

// --- Receipt lines -----------------------------------------------------------------------------

// One line of the receipt grid: one fee detail (or, for 2004, one student) of the group of lines a
// reported payment covers. The group's figures sit on its last line.
struct LineaMasiva {
    int grupo = 0;               // the payment's position in the download
    bool ultimaDelGrupo = false;
    QString rutApo, nombreApo;
    common::Pesos mensualidad, exencion, totalAlumno;
    std::optional<common::Pesos> totalGrupo;  // last line only
    qint64 folio = 0;            // 0 on a paid line
    bool cancelada = false;
    std::optional<common::Pesos> pagado;      // last line only
    QString nombreAlumno, curso;
    QDate vencimiento, recaudacion;
    QString rutAlu;
    int anno = 0;
    QString numCup, convenio, colegio;
    // The reported payment as the bank or gateway gave it: what keeps a refused line's money.
    QString origen, cabBol;
    QDate vencimientoInformado;
    int mes = 0;                 // the fee month it paid
    Folio folioDtll = 0;         // 0 on a 2004 line
    qint64 folioCuponera = 0, folioCupon = 0;  // last line only
    std::optional<common::Pesos> valorCupon;   // last line only, when a coupon was found
    std::optional<common::Pesos> beca;         // the detail's scholarship; none on a 2004 line
    bool legado = false;
    bool diferencia = false;     // the group's total differs from the amount paid (last line)
    // Every line of a payment for a month that had nothing left to pay (paid or covered elsewhere):
    // the money is the guardian's to return, counted in no total.
    bool sinDeuda = false;

    // Column 6 as the grid shows it: the folio in eight digits, "Cancelada", or "Por devolver" on a
    // line of a payment for a month with nothing to pay.
    QString textoFolio() const;
};
inline constexpr int kColumnasGrilla = 26;
// The 26 cells of the line as the grid shows them.
QStringList CeldasLinea(const LineaMasiva& linea);
extern const char* const kCabeceraGrilla;

// The rows (from 0) of the lines from `desde` to `hasta`, both included; empty when reversed or
// out of the lines.
struct RangoMasivo {
    int desde = -1, hasta = -1;
    bool valido(int lineas) const { return desde >= 0 && hasta >= desde && hasta < lineas; }
};
// The guardians of the range's groups whose total differs from the amount paid, each once.
QStringList GruposConDiferencia(const std::vector<LineaMasiva>& lineas, RangoMasivo rango);
// The folios of the range's new receipts, in line order.
std::vector<qint64> FoliosDelRango(const std::vector<LineaMasiva>& lineas, RangoMasivo rango);

// The receipt book of the month ("Ver Libro"): one row per run of consecutive lines collected on the
// same date (as the grid shows it) with the amounts paid on them, then "TOTAL DEL MES"; a line
// without a date is passed over, except a first one, which starts the first run.
std::vector<std::pair<QString, common::Pesos>> LibroDelMes(const std::vector<LineaMasiva>& lineas);

// --- The receipt page and its texts ------------------------------------------------------------

// The period of a line: month m of year y with the student's zero-fee month N. From 2005 on the
// zero-fee month names the month after it (December's, "Enero") with " 1 de 2.", the month after
// it names itself with " 2 de 2."; otherwise the month's name.
QString TextoPeriodo(int m, int y, int mesCuotaCero);
// "1 de 11 " for the period "Febrero", else the period, a blank and the year text.
QString CampoPeriodo(const QString& periodo, const QString& anno);

struct MontosImpresos {
    common::Pesos total;    // column 2
    common::Pesos beca;     // column 25 (0 on a 2004 line)
    common::Pesos exencion; // the other exemptions: column 3 less the scholarship
    common::Pesos neto;     // column 4, what the ledger charges
};
MontosImpresos MontosLinea(const LineaMasiva& linea);

struct PaginaMasiva {
    QString nombreApo, rutApo, nombreAlumno, curso, periodo, anno;
    MontosImpresos montos;
    QString palabras;  // the net in words
    QDate emision;
};
// One receipt page: byte 15 on line 1 and 51 CR LF in all, in Windows-1252.
QByteArray PaginaRecibo(const PaginaMasiva& pagina);
// After the last page: ESC "@" and CR LF.
QByteArray ReinicioImpresora();

// --- The 2004 tariff -------------------------------------------------------------------------------

// The last month charged to a student withdrawn on the date ('1111-11-11', or no valid date for
// a Null or empty one: 12).
int MesRetiroContable2004(const QDate& retiro);
// The first month charged to a student enrolled on the date.
int MesIngresoContable2004(const QDate& ingreso);
// (amount charged, list fee − amount charged) of the 2004 tariff for agreement code `convenio`.
std::pair<common::Pesos, common::Pesos> CalMenM(const QString& convenio, const QString& tipoEns, int T, int S, int P,
                                                bool conConvenio, bool beca, bool mediaBeca, int k);

}  // namespace kalmeo::finance
