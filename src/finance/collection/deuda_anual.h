#pragma once
// The annual debt report ("Deuda anual"): for one fee year, every enrolled student with what was due
// for the enrolment fee, the monthly fees and, at the UF campus, the incorporation fee; what was paid
// up to a cut-off date ("Acumulado") or within a range of months of one calendar year ("Rango de
// meses"); the receipts of each concept; and the balance, written to a new workbook.
//
//   const PedidoDeudaAnual pedido = ...;                      // what the window's boxes hold
//   if (auto falla = ValidaDeudaAnual(pedido)) ...             // told, nothing done
//   const ResultadoDeudaAnual r = GeneraDeudaAnual(pedido, ruta, avance, avancePlanilla, cn);
//
// A run, in order: the fee year must have an enrolment with a date ("Sin Información", nothing
// written); at the UF campus today's UF value must exist (refused before any write); the stored
// payment dates of the fee year are made to agree with their receipts (one transaction with its
// audit row, data/mensualidades.h); the receipt lists of the period are rebuilt (no student with
// receipts: "Sin Información", the dates stay corrected); the amounts per student are rebuilt; and
// only then is the workbook written, whole, to `ruta`. The work tables are the connection's own
// (data/trabajo_deuda_anual.h).
//
// The UF campus is the one whose RBD (`establecimientos`.`rdb`) is the campus setting RBDCampusUF
// (cfg, agno ''; empty by default: every campus gets the plain layout).

#include "data/mensualidades.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalmeo::finance {

enum class ModoDeudaAnual { Ninguno, Acumulado, Rango };

struct PedidoDeudaAnual {
    ModoDeudaAnual modo = ModoDeudaAnual::Ninguno;
    QString agno;       // cb_agno: the fee year
    QDate corte;        // dtp_fecha: the cut-off date (Acumulado)
    QString agnoRango;  // cb_agno_rango, cb_desde, cb_hasta (Rango de meses): month names as listed
    QString desde;
    QString hasta;
};

// What stops a run before it starts: the message and the control to go back to.
struct FallaDeudaAnual {
    QString mensaje;
    QString control;
};

inline const QString kSinInformacionDeudaAnual = QStringLiteral("Sin Información");
inline const QString kInformeGeneradoDeudaAnual = QStringLiteral("Informe generado");

// "ENERO" … "DICIEMBRE" (any letter case) to 1 … 12; 0 for any other text.
int MesDeudaAnual(const QString& nombre);
// The month's last day: 28 or 29 February as the year has it.
QDate FinDeMesDeudaAnual(int mes, int agno);

// What the window lists on opening: today (the server's), and the month names of `meses` in upper
// case by month number.
struct CargaDeudaAnual {
    QDate hoy;
    QStringList meses;
};
CargaDeudaAnual CargaFormDeudaAnual(platform::Connection& cn);

std::optional<FallaDeudaAnual> ValidaDeudaAnual(const PedidoDeudaAnual& pedido);

struct ResultadoDeudaAnual {
    enum class Fin { Rechazado, SinInformacion, Generado };
    Fin fin = Fin::Rechazado;
    QString mensaje;         // what the window tells
    bool uf = false;         // the UF layout
    qint64 alumnos = 0;      // students with receipts in the period
    qint64 filas = 0;        // workbook rows under the headings
    data::FechasPagoCorregidas corregidas;
};

using AvanceDeudaAnual = std::function<void(qint64 hechas, qint64 total)>;

// The run (see above), the request validated or not: a failed validation ends it as Rechazado.
// `avance` is told the students with receipts once their lists are built, `avancePlanilla` the workbook rows.
ResultadoDeudaAnual GeneraDeudaAnual(const PedidoDeudaAnual& pedido, const QString& ruta,
                                     const AvanceDeudaAnual& avance, const AvanceDeudaAnual& avancePlanilla,
                                     platform::Connection& cn);

}  // namespace kalmeo::finance
