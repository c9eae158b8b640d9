#pragma once
// The accounting system's receipt dates (Softland, or its MariaDB stand-in): the one write the
// program makes there, the date of a receipt corrected at the editing window. The tables come
// already named for the store's dialect (finance/shared/contabilidad.h).

#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::data {

// `fecha` and `fechavenc` of the sales document, `fchemis` and `FchVenc` of the electronic
// document, both of tipo 'B' and that folio, on the caller's connection and transaction.
void ActualizaFechasDocumentoContable(const QString& tablaDocumentos, const QString& tablaElectronicos, qint64 folio,
                                      const QDate& fecha, platform::Connection& cn);

}  // namespace kalmeo::data
