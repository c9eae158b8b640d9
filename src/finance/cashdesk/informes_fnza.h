#pragma once
// What the finance reports window (Form_InformesFnza) asks of the finance core at its load: its
// settings, the campus fix-up of the receipts, and the fills of the frames that are not the receipt
// query's (that one is finance/cashdesk/consulta_boletas.h) nor the receipt book's (libro_boletas.h).
//
// Campus settings (`cfg`, agno ''), each with the program's value as default:
//   InformesColegioReasignado   campus code whose receipts take the installation's own (QRM001)
//   ConsultaBoletasMaxFolios    longest folio range the receipt query walks (50000)
//   InformesAgnoDesde           first year of the payments-by-course and credits year lists (2005)
//   ConsultaBoletasAgnoDesde    first year of the receipt query's year picker (2004)

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace kalmeo::finance {

// The window's modes, as the opener sets ModoInformesFnza (compared exactly).
inline constexpr const char* kModoPagosCurso = "ppcursoanual";
inline constexpr const char* kModoCredyAbonos = "credyabonos";
inline constexpr const char* kModoLibroBoletas = "libroboletas";
inline constexpr const char* kModoFoliosNotrat = "foliosnotrat";
inline constexpr const char* kModoConsultaBoletas = "consultaboletas";

struct AjustesInformesFnza {
    QString colegioReasignado = QStringLiteral("QRM001");
    qint64 maxFoliosRecorrido = 50000;
    int agnoDesdeInformes = 2005;
    int agnoDesdeConsulta = 2004;
};
// One statement; a setting that is not a number raises ErrorFinanzas 13.
AjustesInformesFnza ajustesInformesFnza(platform::Connection& cn);

// The receipts of the retired campus take the installation's campus code. Rows changed.
qint64 ArreglaColegioBoletas(const AjustesInformesFnza& ajustes, platform::Connection& cn);

// The year lists of the payments-by-course and credits frames: this year down to the first year,
// newest first; only the first year when the clock is earlier.
QStringList LlenaComboAgnos(int agnoActual, int desde);

// The teaching types' names in their order, for cmb_modalidad.
QStringList ModalidadesInforme(platform::Connection& cn);

// The campuses of six characters (names and codes in the same order), for Cmb_Colegio_Cup.
struct ColegiosCredyAbonos {
    QStringList nombres;
    QStringList codigos;
};
ColegiosCredyAbonos LeeColegiosCredyAbonos(platform::Connection& cn);

}  // namespace kalmeo::finance
