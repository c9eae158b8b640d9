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
// was, unless withdrawn (kDropRestituido), which is pending again. True when a row was added or
// made pending again.
bool MarcaCuponEliminacion(const QString& rutApo, const QString& cabBol, const QString& numCup, const QDate& fechVen,
                           common::Pesos monto, platform::Connection& cn);
// Several, as MarcaCuponEliminacion writes each, in multi-row inserts.
struct CuponAEliminar {
    QString cabBol, numCup;
    QDate fechVen;
    common::Pesos monto;
};
void MarcaCuponesEliminacion(const QString& rutApo, const std::vector<CuponAEliminar>& cupones, platform::Connection& cn);
// The state of a drop order withdrawn because its coupon went back into collection (its month owed
// again): no longer pending. A later removal of the coupon makes it pending ('eliminar') again.
inline constexpr const char* kDropRestituido = "restituido";
// The guardian's pending drop orders of these coupons withdrawn so, one statement a coupon.
void RestituyeCuponesEliminacion(const QString& rutApo, const std::vector<CuponAEliminar>& cupones,
                                 platform::Connection& cn);
// The coupons sought (each once), marked as MarcaCuponesEliminacion marks them, in one statement
// that finds them: for each, the first coupon of that due date and number (by folio) in a pending
// book ('PE') of the guardian, marked only when it is in collection ("GC"), with its value.
struct CuponBuscado {
    QDate vencimiento;
    QString numero;  // cab_bol
    QString numCup;
};
void MarcaCuponesEnCobranza(const QString& rutApo, const std::vector<CuponBuscado>& cupones, platform::Connection& cn);

// The hand-off table of a coordinator number (1 to 5); empty text for any other number.
QString TablaTraspaso(int coordinador);
// Every row of the coordinator's table receives the document, its Base64 form and the certificate.
// Returns the rows matched (0: the table lost its prepared row).
qint64 EscribeTraspaso(int coordinador, const QString& boleta, const QString& boleta64, const QString& certificado,
                       platform::Connection& cn);

struct FolioReclamado {
    QString usuario;
    QString runApo;
    bool enLibro = false;  // ReclamaFolio: not claimed, the campus has booked it
};
// Who claimed the folio in that company database, locking the row for the caller's transaction.
std::optional<FolioReclamado> LeeFolioReclamado(const QString& base, qint64 folio, platform::Connection& cn);
// The same under the campus's own company (`sector` of fnza_temp_boleta_electronica's first row,
// read in the same statement, unlocked: the issue writes that row), for a caller that validates the
// company itself: the sector as stored, and the claim made under it, if any.
struct ReclamoDelCampus {
    QString sector;
    std::optional<FolioReclamado> reclamo;
};
ReclamoDelCampus LeeFolioReclamadoDelCampus(qint64 folio, platform::Connection& cn);
// Claims a folio for the user and guardian; when it was claimed already (a moment earlier by
// another desk or before by this one), who holds it, read under the lock the refused claim leaves
// on its row for the caller's transaction; `enLibro` when the campus has booked it meanwhile.
// Nothing: this call claimed it.
std::optional<FolioReclamado> ReclamaFolio(const QString& base, qint64 folio, const QString& usuario,
                                           const QString& runApo, const QString& colegio, platform::Connection& cn);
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
// What issuing a receipt reads before its transaction, in one read: the settings `paramMes` and
// `paramBodega` (empty text for a setting without a row), whether the campus booked the physical
// folio (a receipt of kind 3, any state, mirror rows of the 2004 book apart), the accounting company
// of the hand-off table (its first row), the user's import path, coordinator number and certificate
// (empty without a row), the guardian's e-mail, address and commune name (no commune for a guardian
// or a commune without a row), and the student's latest enrolment of the year with the letter of
// the student's active course row of the year (as finance::CursoAlumno reads them).
struct CursoLeido {
    qint64 codEns = 0;
    QString codDes, numGra;
    std::optional<QString> letra;  // none without an active course row; empty for one without a letter
};
struct DatosEmision {
    QString mesTrabajo, bodega;
    bool folioEnLibro = false;
    QString sector;
    QString ruta, coordinador, certificado;
    QString correo, direccion;
    std::optional<QString> comuna;
    std::optional<CursoLeido> curso;  // none without an enrolment of the year
};
DatosEmision LeeDatosEmision(const QString& paramMes, const QString& paramBodega, qint64 folioFisico,
                             const QString& colegio, const QString& usuario, const QString& rutApo,
                             const QString& runAlu, int agno, platform::Connection& cn);

// A guardian's RUT changed: the receipt folios claimed for him follow his receipts to the new RUT,
// so that a folio he was given can be sent again for him. Credit notes' claims stay with their
// notes, which keep the old RUT. Returns the claims moved.
qint64 CambiaRunApoderadoFoliosReclamados(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn);

}  // namespace kalmeo::data
