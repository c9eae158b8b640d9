#pragma once
// Receipt refunds: the refund row, and the two state changes a refund makes on the receipt and its
// movements, each guarded by the state it leaves so that a second refund of the same receipt
// changes nothing. The refund operation (finance/cashdesk/devoluciones.h) runs them in its one
// transaction, after locking the rows.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kalmeo::data {

using Folio = qint64;

struct FilaDevolucion {
    qint64 monto = 0;  // the receipt's total
    QString runApo;
    int glosa = 0;     // fnza_glosa_devo.cod_glosa
    QString runAlu;
    Folio folioBlta = 0;
    QString colegio;
    QString usuario, usuarioNombre;
    QDate fecha;
};
// The refund row; true when it was inserted. A receipt refunded already refuses it (unique key).
bool InsertaDevolucion(const FilaDevolucion& fila, platform::Connection& cn);

// The approved movements among these, voided ('nula'; date, amount and link stay), in one
// statement. Returns the rows changed.
qint64 DevuelveMovimientos(const std::vector<Folio>& folios, platform::Connection& cn);

// The receipt refunded ('devo') while it is approved. Returns the rows changed.
qint64 MarcaBoletaDevuelta(Folio folioBlta, platform::Connection& cn);

// The fee details a refund took back (and their month rows) dated again by the payments they keep,
// once its movements are void and its credits written: a detail by its latest approved movement, a
// month by its latest detail still credited; a row credited no more has no payment date
// ('0000-00-00'), never the refund's. A detail credited still without an approved movement (a
// scholarship's) keeps its date. Two statements.
void FechaPagoTrasDevolucion(const std::vector<Folio>& detalles, platform::Connection& cn);

}  // namespace kalmeo::data
