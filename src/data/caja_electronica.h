#pragma once
// Tables of the cash desk with electronic receipts: the removal list of coupons paid at the desk
// (`fnza_elimina_cobranza`), the five hand-off tables the receipt connector reads and the record of
// claimed electronic folios (`fnza_folios_electronicos`). Every write of these tables is here.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::data {

// A coupon to drop from collection, state "eliminar"; an existing row of the same key stays as it
// was. True when a row was added.
bool MarcaCuponEliminacion(const QString& rutApo, const QString& cabBol, const QString& numCup, const QDate& fechVen,
                           common::Pesos monto, platform::Connection& cn);
// Several, as MarcaCuponEliminacion writes each, in multi-row inserts.
struct CuponAEliminar {
    QString cabBol, numCup;
    QDate fechVen;
    common::Pesos monto;
};
void MarcaCuponesEliminacion(const QString& rutApo, const std::vector<CuponAEliminar>& cupones, platform::Connection& cn);

// The hand-off table of a coordinator number (1 to 5); empty text for any other number.
QString TablaTraspaso(int coordinador);
// Every row of the coordinator's table receives the document, its Base64 form and the certificate.
// Returns the rows matched (0: the table lost its prepared row).
qint64 EscribeTraspaso(int coordinador, const QString& boleta, const QString& boleta64, const QString& certificado,
                       platform::Connection& cn);

struct FolioReclamado {
    QString usuario;
    QString runApo;
};
// Who claimed the folio in that company database, locking the row for the caller's transaction.
std::optional<FolioReclamado> LeeFolioReclamado(const QString& base, qint64 folio, platform::Connection& cn);
// The highest claimed folio of the company database; 0 when none.
qint64 UltimoFolioReclamado(const QString& base, platform::Connection& cn);
// Claims a folio; the server's duplicate-key DbError when another desk claimed it a moment earlier.
void InsertaFolioReclamado(const QString& base, qint64 folio, const QString& usuario, const QString& runApo,
                           const QString& colegio, platform::Connection& cn);
// Several folios claimed at once for their guardians, at `momento` (the server's time, read by the
// caller), in multi-row inserts; the duplicate-key DbError, and none claimed, when another desk
// claimed one of them meanwhile.
struct FolioAReclamar {
    qint64 folio = 0;
    QString runApo;
};
void InsertaFoliosReclamados(const QString& base, const std::vector<FolioAReclamar>& folios, const QString& usuario,
                             const QString& colegio, const QDateTime& momento, platform::Connection& cn);
// A guardian's RUT changed: the receipt folios claimed for him follow his receipts to the new RUT,
// so that a folio he was given can be sent again for him. Credit notes' claims stay with their
// notes, which keep the old RUT. Returns the claims moved.
qint64 CambiaRunApoderadoFoliosReclamados(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn);

}  // namespace kalmeo::data
