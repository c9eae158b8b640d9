#pragma once
// Single-coupon maintenance: view, delete, modify (replace with a new due day and amount) or
// annul some coupons of one book, as the coupon-book window hands them over, with the bank's
// order records for them.
//
//   ContextoCupon ctx = ...;                         // the book window's selection
//   const auto r = EjecutaAccionCupon(ctx, nuevos, rutaTxt, QDate::currentDate(), cn);
//   if (!r.falla.isEmpty()) ...                      // refused: nothing written, nothing moved
//
// Only the listed coupons (those not removed or annulled; every one in view mode) are acted on.
// The state changes, the replacements and their log rows are one transaction; the order files are
// written whole under temporary names first and put in place after the commit, so a failure leaves
// rows and files as they were.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalmeo::finance {

enum class ModoCupon { Ver, Eliminar, Modificar, Anular };
// "VC", "EC", "MC", "AC"; nullopt for any other code.
std::optional<ModoCupon> ModoCuponDeCodigo(const QString& codigo);

// One row of the book window's coupon grid.
struct FilaCuponGrilla {
    qint64 folioCupon = 0;
    QString numero;
    QString nombreMes;
    QDate vencimiento;
    common::Pesos valor;
    QString estado;      // the state code
    QString descEstado;  // its description, as the grid shows it
    qint64 folioCuponera = 0;
    int ubicacion = 0;
    int mes = 0;
};

// What the book window hands to the maintenance window.
struct ContextoCupon {
    ModoCupon modo = ModoCupon::Ver;
    QList<FilaCuponGrilla> filas;  // the rows of the chosen range, in grid order
    QString convenio;              // the bank agreement code
    QString nombreColegio;
    QString cuentaCorriente;
    QString rutApo;                // with dash and check digit
    QString nombreApo;
    common::Pesos arancelBase;
};

// The context of some coupons of a book, as the book window hands it over: the book's company
// (the school's or the pre-kinder's, by the book's campus code) gives the agreement, the campus
// name, the account and the year's base fee; `folios` are the chosen coupons. Raises ErrorFinanzas
// (641, 642) when the company's settings or fee values are missing.
ContextoCupon LeeContextoCupon(ModoCupon modo, qint64 folioCuponera, const QList<qint64>& folios,
                               platform::Connection& cn);

// The rows the list shows and the actions reach: every row in view mode, else those neither
// removed ('EL') nor annulled ('NU').
QList<FilaCuponGrilla> CuponesTratados(const ContextoCupon& ctx);
// "<number> - <month name>".
QString EntradaListaCupon(const FilaCuponGrilla& fila);
// "CONV BCI <agreement> <CAMPUS NAME>", cut or blank-padded to 37.
QString EncabezadoConvenio(const QString& convenio, const QString& nombreColegio);
// The RUT label: the RUT without its dash.
QString RutSinGuion(const QString& rutApo);

// The new data of a modification as typed.
struct NuevosDatosCupon {
    QString monto;             // "Monto Cupones $"
    int dia = 0;               // 1 to 28; 0 when none was chosen
    QString mesesEntreCuotas;  // "Meses entre cuotas"
};
struct NuevosDatosValidos {
    common::Pesos monto;
    int dia = 0;
    int meses = 0;
};
// nullopt when the amount is not a whole amount above 0 (blanks are dropped first), the months are
// not 1 to 12 or no day was chosen: "Error en los nuevos datos para él o los cupones".
std::optional<NuevosDatosValidos> ValidaNuevosDatosCupon(const NuevosDatosCupon& nuevos);

// The removal record (79 characters) for the listed coupons. A value wider than its field raises
// ErrorFinanzas 643 naming it.
QString TxtElimin(const ContextoCupon& ctx, const QList<FilaCuponGrilla>& tratados);
// The modification header and detail (80 characters each).
QStringList TxtGenerac(const ContextoCupon& ctx, const QList<FilaCuponGrilla>& tratados,
                       const NuevosDatosValidos& nuevos);

// The removal file of the day in `carpeta`: an existing "elimina_cupones_yyyymmdd.bci" in any
// letter case, else that name in lower case.
QString ArchivoEliminacionCupones(const QString& carpeta, const QDate& hoy);
// The file the save dialog proposes, and its filter.
QString NombrePropuestoCupon(ModoCupon modo, const QDate& hoy);
QString FiltroArchivoCupon(ModoCupon modo, const QDate& hoy);

struct ResultadoAccionCupon {
    QString falla;                 // the refusal or failure for the user; empty when done
    int cupones = 0;               // coupons changed
    QStringList archivos;          // the files written
    QList<qint64> nuevosCupones;   // replacements inserted
};

// Delete, modify or annul the listed coupons; `rutaTxt` is the file the user chose (its folder
// takes the removal file; in modify mode the file itself takes the header and the detail). A coupon
// whose stored state is no longer the one the window showed (`estado` of its row) refuses the
// action, naming it. Each order file is read, appended to and put in place under the lock row of
// its name, so two workstations' records of the day both end in it; `trasLeerArchivos`, when set, is
// called once the files are read and their new content written aside, before any coupon changes.
ResultadoAccionCupon EjecutaAccionCupon(const ContextoCupon& ctx, const NuevosDatosCupon& nuevos,
                                        const QString& rutaTxt, const QDate& hoy, platform::Connection& cn,
                                        const std::function<void()>& trasLeerArchivos = {});

}  // namespace kalmeo::finance
