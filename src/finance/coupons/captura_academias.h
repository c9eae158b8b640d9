#pragma once
// "Captura Academias": the payment gateway's workbook of collected academy payments (sheet
// "transactions") read into this connection's work table, and its new paid lines copied into the
// store `fnza_upago_recaudado_academias` with one finance audit row, in one transaction.
//
// A line's amount is whole pesos: "$25.000", "25000" and "$1.234.567" are read; a "." or "," only
// between groups of three digits. A UF amount ("2,00UF"), one with cents ("$25.000,00"), an empty
// paid amount, an unreadable date or a text longer than its column refuses the line: it is stored
// in neither table and named in the closing message. A line paid nothing or less goes to the work
// table but not to the store, and is named too. The closing message counts and totals what this
// capture stored, and tells how many lines an earlier capture had stored already. The gateway's
// nine-character RUT is stored padded to ten with a leading "0", as the guardian tables hold it.
//
// Campus settings (`cfg`, agno ''):
//   AcademiasVencimientos   due-date corrections "antes=despues" separated by commas (the 2020 ones)

#include "common/dinero.h"
#include "data/academias.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/workbook_reader.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::finance {

// How a gateway workbook's amounts read. The academies' are whole pesos, grouped by thousands with
// "." or "," (one kind) or not at all. The fee payments' take an optional "-" and "$", "." only
// between groups of three digits, "," before decimals, which must be zeros ("$150.000,00" is
// 150,000), and an optional trailing "UF" ("3,00UF" is 3 UF; "3,50UF" is refused).
enum class FormaMontoPasarela { PesosAcademia, CuotasUpago };
struct MontoPasarela {
    common::Pesos valor;  // whole units: pesos, or UF when `uf`
    bool uf = false;
};
std::optional<MontoPasarela> LeeMontoPasarela(const QString& texto, FormaMontoPasarela forma);

// A gateway amount as whole pesos; nullopt when it is not one (UF, cents, stray characters, empty).
std::optional<common::Pesos> MontoPasarelaAcademia(const QString& texto);

// Why a gateway line's RUT is refused (its form, or the check digit its digits give, by
// common/rut.h); nullopt for a RUT whose check digit is right.
std::optional<QString> FallaRutPasarela(const QString& rut);

// A date cell, or a text as yyyy-mm-dd, dd-mm-yyyy or dd/mm/yyyy (with an optional time hh:mm or
// hh:mm:ss): never by the workstation's settings, so "05/13/2024" is no date. An empty cell gives an
// invalid moment; nullopt when the cell is not one.
std::optional<QDateTime> MomentoPasarela(const platform::SheetCell& celda);

using CorreccionesVencimiento = std::vector<std::pair<QDate, QDate>>;
CorreccionesVencimiento CorreccionesVencimientoPorDefecto();
// From the setting's text; ErrorFinanzas 13 naming a pair that is not two dates.
CorreccionesVencimiento LeeCorreccionesVencimiento(const QString& texto);
QDate VencimientoCorregido(const QDate& vencimiento, const CorreccionesVencimiento& correcciones);

// What a capture tells as it goes, for a window to show (a gateway's workbook may hold hundreds of
// thousands of lines): the stage, and how much of it is done of how much. Told now and then, not
// once per line.
using AvanceCaptura = std::function<void(const QString& etapa, qint64 hecho, qint64 total)>;
inline const QString kEtapaLectura = QStringLiteral("Leyendo el archivo ...");
inline const QString kEtapaRevision = QStringLiteral("Revisando los pagos ...");
inline const QString kEtapaGrabacion = QStringLiteral("Guardando los pagos ...");

// The sheet "transactions" of a gateway workbook, read line by line from row 2 until column C or D
// is empty. A line that does not read (an amount, a date, a text too long for its column) is left
// out and named in `rechazadas`; a line paid nothing or less is kept but named there too, since no
// capture stores it. The count and total are over the lines kept.
struct OpcionesPlanillaPasarela {
    FormaMontoPasarela montos = FormaMontoPasarela::PesosAcademia;
    bool exigeCobradoYFechas = false;  // an empty charged amount or date refuses the line
    bool rellenaRut = true;            // a nine-character RUT kept with a leading "0"
    int anchoRut = 12;                 // a longer RUT refuses the line
    // A RUT that is not digits, a dash and the check digit those digits give ("12345678-5") refuses
    // the line: one with another digit or none matches no guardian.
    bool exigeRutValido = false;
    std::optional<qint64> montoMaximo; // a paid amount beyond it (either sign) refuses the line
    CorreccionesVencimiento correcciones;
};
struct PlanillaPasarela {
    std::optional<platform::MessageRequest> falla;  // no workbook, no sheet: nothing read
    QString celdaA6;
    std::vector<data::PagoUpagoAcademia> pagos;  // vencimiento already corrected
    std::vector<int> filas;                      // the sheet row of each kept line
    QStringList rechazadas;                      // "Fila 7 (cliente): ...", each line not to be stored
    int pagados = 0;                             // kept lines with an amount above 0
    common::Pesos total;                         // of every kept line
    QDate desde, hasta;                          // earliest and latest payment date
};
PlanillaPasarela LeePlanillaPasarela(const QString& ruta, const OpcionesPlanillaPasarela& opciones,
                                     const AvanceCaptura& avance = {});
// The capture's audit row: the workbook's A6 and the period of its payment dates.
void BitacoraCapturaPasarela(const PlanillaPasarela& planilla, platform::Connection& cn);
// "\n\nNo se cargaron estas líneas:\n..." or nothing.
QString TextoLineasRechazadas(const QStringList& rechazadas);
// "Carga fue realizada con exito. Se han insertado N pagos, con un monto de T", N and T of the lines
// stored, then how many lines of the file an earlier capture had stored (when any).
QString TextoCargaRealizada(qint64 guardados, common::Pesos total, qint64 yaCargadas = 0);

struct ResultadoCaptura {
    bool capturado = false;       // the copy and its audit row were committed
    int pagados = 0;              // lines stored
    common::Pesos total;          // of the lines stored
    qint64 nuevos = 0;            // lines copied into the store
    QStringList rechazadas;       // "Fila 7: ..." of the lines refused
    platform::MessageRequest mensaje;
};

// Reads the workbook and stores it (the work table is made before the transaction). A workbook
// that cannot be read, without the sheet or without lines writes nothing and says so.
ResultadoCaptura CapturaAcademias(const QString& ruta, platform::Connection& cn, const AvanceCaptura& avance = {});

}  // namespace kalmeo::finance
