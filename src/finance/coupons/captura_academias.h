#pragma once
// "Captura Academias": the payment gateway's workbook of collected academy payments (sheet
// "transactions") read into this connection's work table, and its new paid lines copied into the
// store `fnza_upago_recaudado_academias` with one finance audit row, in one transaction.
//
// A line's amount is whole pesos: "$25.000", "25000" and "$1.234.567" are read; a "." or "," only
// between groups of three digits. A UF amount ("2,00UF"), one with cents ("$25.000,00"), an empty
// paid amount, an unreadable date or a text longer than its column refuses the line: it is stored
// in neither table and named in the closing message. The gateway's nine-character RUT is stored
// padded to ten with a leading "0", as the guardian tables hold it.
//
// Campus settings (`cfg`, agno ''):
//   AcademiasVencimientos   due-date corrections "antes=despues" separated by commas (the 2020 ones)

#include "common/dinero.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::finance {

// A gateway amount as whole pesos; nullopt when it is not one (UF, cents, stray characters, empty).
std::optional<common::Pesos> MontoPasarelaAcademia(const QString& texto);

using CorreccionesVencimiento = std::vector<std::pair<QDate, QDate>>;
CorreccionesVencimiento CorreccionesVencimientoPorDefecto();
// From the setting's text; ErrorFinanzas 13 naming a pair that is not two dates.
CorreccionesVencimiento LeeCorreccionesVencimiento(const QString& texto);
QDate VencimientoCorregido(const QDate& vencimiento, const CorreccionesVencimiento& correcciones);

struct ResultadoCaptura {
    bool capturado = false;       // the copy and its audit row were committed
    int pagados = 0;              // lines read with an amount above 0
    common::Pesos total;          // of every line read
    qint64 nuevos = 0;            // lines copied into the store
    QStringList rechazadas;       // "Fila 7: ..." of the lines refused
    platform::MessageRequest mensaje;
};

// What a capture tells as it goes, for a window to show (a gateway's workbook may hold hundreds of
// thousands of lines): the stage, and how much of it is done of how much. Told now and then, not
// once per line.
using AvanceCaptura = std::function<void(const QString& etapa, qint64 hecho, qint64 total)>;
inline const QString kEtapaLectura = QStringLiteral("Leyendo el archivo ...");
inline const QString kEtapaRevision = QStringLiteral("Revisando los pagos ...");
inline const QString kEtapaGrabacion = QStringLiteral("Guardando los pagos ...");

// Reads the workbook and stores it (the work table is made before the transaction). A workbook
// that cannot be read, without the sheet or without lines writes nothing and says so.
ResultadoCaptura CapturaAcademias(const QString& ruta, platform::Connection& cn, const AvanceCaptura& avance = {});

}  // namespace kalmeo::finance
