#pragma once
// The provision and auxiliaries files for the accounting system's import ("Centralización
// Softland", frame "Provision"), of the students whose enrolment of a school year was recorded
// (`fec_mat_r`) in a date range. Fields separated by ";" (none after the last), no header,
// Windows-1252, CR LF, written whole at the chosen name with ".csv" appended, replacing any file
// there; ";", CR and LF are taken out of every value.
//
//   "Auxiliares"  one line per guardian of those students, 63 fields: RUT, name, "S", "01",
//                 "13119", address, "S". From the accounting copy of the guardians
//                 (`apo_x_alu_contabilidad`) from ProvisionAnnoCopiaContable on, else `apo_x_alu`.
//   "Provisión"   one line per fee detail of those students with the amount in field 2, then one
//                 per detail with it in field 3, 35 fields marked "PROVISION APODERADOS"; the
//                 guardians from `apo_x_alu` (a student with two that year: the lowest RUT). An
//                 enrolment recorded twice in the range counts once.
//
// Dispatch by campus (cfg CODVQ): ReglaCampus::ProvisionCuentasActuales keeps the current accounts
// for every year (elsewhere the earlier pair before ProvisionAnnoCambio);
// ReglaCampus::ProvisionEscolaridadUF provisions the monthly fees ("esco") from their UF amount at
// the day's UF value, rounded half away from zero, and needs that value: without it nothing is
// written and the run stops naming the date.
//
// Campus settings (cfg, agno ''):
//   ProvisionAnnoInicial          first year the window offers (2022)
//   ProvisionAnnoCambio           first year of the current accounts at every campus (2024)
//   ProvisionAnnoCopiaContable    first year whose auxiliaries come from the accounting copy (2024)
//   ProvisionCuentaDebe           current first account (1-01-04-24)
//   ProvisionCuentaHaber          current second account (2-10-22-06)
//   ProvisionCuentaDebeAnterior   earlier first account (1-01-04-22)
//   ProvisionCuentaHaberAnterior  earlier second account (2-10-22-05)

#include "common/dinero.h"
#include "finance/accounting/centralizacion.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::finance {

inline const QString kArchivoProvision = QStringLiteral("Provisión");
inline const QString kArchivoAuxiliares = QStringLiteral("Auxiliares");
inline const QString kOrigenProvision = QStringLiteral("Form_Centralizacion_Softland.Command2_Click");
inline const QString kSinRutaProvision = QStringLiteral("Debe Seleccionar una ruta para guardar archivo");

struct AjustesProvision {
    int annoInicial = 2022;
    int annoCambio = 2024;
    int annoCopiaContable = 2024;
    QString cuentaDebe = QStringLiteral("1-01-04-24");
    QString cuentaHaber = QStringLiteral("2-10-22-06");
    QString cuentaDebeAnterior = QStringLiteral("1-01-04-22");
    QString cuentaHaberAnterior = QStringLiteral("2-10-22-05");
};
AjustesProvision ajustesProvision(platform::Connection& cn);

// The years the window offers: from the first up to the year after `annoActual`.
QStringList AnnosProvision(int annoActual, const AjustesProvision& ajustes);

struct CuentasProvision {
    QString primera;
    QString segunda;
};
CuentasProvision CuentasProvisionCampus(const QString& campus, int anno, const AjustesProvision& ajustes);

// The amount of a fee detail: at the campuses of monthly fees in UF an "esco" detail is its UF
// amount at `valorUF` in whole pesos (half away from zero); any other its net amount due.
common::Pesos MontoProvision(const QString& campus, const QString& concepto, common::Pesos montoTotCuota,
                             const common::UF& montoUF, const std::optional<common::UF>& valorUF);

// The file written for the chosen name: the name itself when it ends in ".csv", its ".txt" made
// ".csv", ".csv" added to any other: one extension, the file's own.
QString RutaProvision(const QString& elegido);
// The save dialog's filter: the files the button writes.
inline const QString kFiltroProvision = QStringLiteral("Archivos CSV (*.csv)");

struct PedidoProvision {
    QString archivo;  // "Auxiliares" writes the auxiliaries; any other text the provision
    QString anno;     // the school year as the box shows it
    QDate desde;
    QDate hasta;
    QString elegido;  // the name chosen in the save dialog
};

struct ResultadoProvision {
    QString ruta;
    qsizetype lineas = 0;
    QString mensaje;  // "Archivo CSV generado exitosamente en la siguiente ruta, …"
};

// Reads and writes the chosen file. A refusal (a year that is no number, no UF value for the day)
// or a failure raises ErrorFinanzas naming it; the file is then left as it was.
ResultadoProvision GeneraProvision(const PedidoProvision& pedido, platform::Connection& cn,
                                   const AvanceArchivo& avance = {});

}  // namespace kalmeo::finance
