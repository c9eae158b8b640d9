#pragma once
// The finance codes in words: the eight translators, one family over the code tables (see
// data/codigos_finanzas.h), each giving the description of a code or the code itself when its
// table has no row for it; and TraduceConcepto, which despite its name reads a fee detail's
// discount exemption. Nothing is cached: each call is one query.
//
// The one-row look-up of the finance windows is common::TraeValorCampo (common/lookups.h): it
// raises on failure, so a failed look-up is never taken for "no row"; the window that catches
// the error shows it and may try once more, outside any transaction.

#include "common/dinero.h"
#include "data/codigos_finanzas.h"
#include "platform/database.h"

#include <QString>

namespace kalmeo::finance {

// The description of the code in its family's table, or the code. A NULL description raises
// ErrorFinanzas 94 with the translator's name as source.
QString TraduceCodigo(data::FamiliaCodigo familia, const QString& codigo, platform::Connection& cn);

QString TraduceConceptoDtll(const QString& codigo, platform::Connection& cn);
QString TraduceEstadoDtll(const QString& codigo, platform::Connection& cn);
QString TraduceEstadoMens(const QString& codigo, platform::Connection& cn);
QString TraduceEstadoBlta(const QString& codigo, platform::Connection& cn);
// "La boleta Nº 123 ya no está emitida (Anulada): no se hizo " + what was refused + ".": a receipt
// that left the state "aprb" after it was chosen.
QString BoletaYaNoEmitida(qint64 folioFisico, const QString& estado, const QString& queNoSeHizo, platform::Connection& cn);
QString TraduceEstadoPago(const QString& codigo, platform::Connection& cn);
QString TraduceProcPago(const QString& codigo, platform::Connection& cn);
QString TraduceTipoPago(const QString& codigo, platform::Connection& cn);
QString TraduceEstadoChq(const QString& codigo, platform::Connection& cn);

// A code's description joined in the statement that reads the code, for a list that shows many:
// UneCodigo is the LEFT JOIN of the family's table as `alias` on the statement's `columna`, and
// ColumnasCodigo the two columns it adds, which DescripcionLeida turns into what the translator
// gives (the code without a row, error 94 for a NULL description).
QString UneCodigo(data::FamiliaCodigo familia, const QString& alias, const QString& columna);
QString ColumnasCodigo(data::FamiliaCodigo familia, const QString& alias);
QString DescripcionLeida(data::FamiliaCodigo familia, const QString& codigo, const platform::Field& hallada,
                         const platform::Field& descripcion);

// `monto_exen_desc` of the fee detail; 0 when there is no such detail.
common::Pesos TraduceConcepto(qint64 folioDtll, platform::Connection& cn);

}  // namespace kalmeo::finance
