#pragma once
// Form_exportar_cheques's work: the cheques taken in between two days, for every user or for the
// one who took them in ("Encargado"), listed for the grid and kept in this connection's
// temp_cheques_reporte for the intake report `rendicion_cheques`; the grid's workbook; and the
// factoring workbook of the same days, with its totals row.
//
//   const platform::RecordSet rs = ListarChequesIngreso({desde, hasta, encargado}, cn);
//   if (rs.isEmpty()) ... // "No se han ingresado cheques ...": grid and work table as they were
//   ExportaChequesIngreso(TextosDeListado(rs), ruta);
//   const ResumenPlanillaFactoring r = PlanillaFactoringIngreso(desde, hasta, ruta2, {}, cn);

#include "data/exportar_cheques.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kalmeo::finance {

using data::FiltroIngresoCheques;

// The workbook of factoring by intake date takes the cheques dated strictly before this day
// ([Cheques] FechaCorteFactoring of the workstation's settings, yyyy-mm-dd; 2018-12-31 by default).
struct AjustesExportarCheques {
    QDate corteFactoring{2018, 12, 31};
};
AjustesExportarCheques ajustesExportarCheques();
void setAjustesExportarChequesParaPruebas(const AjustesExportarCheques* ajustes);  // nullptr: the file again

// The Encargado list: each distinct non-empty `usuario_ingreso`, in the order the server gives them.
QStringList EncargadosCheques(platform::Connection& cn);

// The listing: run_apo, apoderado, run_titular, nom_titular, tel_titular, descripcion,
// Cuenta_Corriente, chq_serie, chq_numero, monto_chq, verificacion, banco_plaza, Fec_Venc and
// Fec_Ing (day, the month's name, year), usuario_ingreso, in intake order.
platform::RecordSet ChequesIngresados(const FiltroIngresoCheques& filtro, platform::Connection& cn);
// "Listar cheques": the listing and, when it has rows, this connection's work table made again
// from the same filter. No rows: the work table stays as the last listing left it.
platform::RecordSet ListarChequesIngreso(const FiltroIngresoCheques& filtro, platform::Connection& cn);

// Before the intake report: the work table of this connection's last listing, or an empty one
// when there was none, so that the report prints no row rather than failing.
void PreparaReporteIngreso(platform::Connection& cn);

// What the grid shows: its headings (without the numbering column) and its rows' texts.
struct TextosGrilla {
    QStringList titulos;
    std::vector<QStringList> filas;
};
// The texts the grid filler shows for a listing: the names in capitals, "Null" for a null.
TextosGrilla TextosDeListado(const platform::RecordSet& rs);

// "Exportar Excel": the headings in row 1 (bold, 12 points), each grid row below. Column G (the
// account) is a text column 20 wide, so leading zeros stay; the amount (MONTO_CHQ) is a number
// cell; "Null" is an empty cell; every other value is text, as the grid shows it. `avance` is told
// each grid row written and their number.
void ExportaChequesIngreso(const TextosGrilla& grilla, const QString& ruta,
                           const std::function<void(int, int)>& avance = {});

// The factoring workbook by intake date, from the first day at 00:00:00 to the last at 23:59:59,
// every user, the cheques dated before `corte`: N° (the sheet's row number), Rut Deudor, Nombre
// Deudor, Banco, # Cheque, Verificación, Banco y Plaza, Cuenta Cte., Vencimiento (a date cell shown
// yyyy/mm/dd with the workstation's separator), Monto Docto and an empty FACTORING column; then the
// totals row with the number of cheques and their amount. `avance` is told the cheques written and
// their number.
struct ResumenPlanillaFactoring {
    qint64 cheques = 0;
    qint64 total = 0;
};
ResumenPlanillaFactoring PlanillaFactoringIngreso(const QDate& desde, const QDate& hasta, const QString& ruta,
                                                  const std::function<void(qint64, qint64)>& avance,
                                                  platform::Connection& cn,
                                                  const QDate& corte = ajustesExportarCheques().corteFactoring);

}  // namespace kalmeo::finance
