#pragma once
// Cheques received: `fnza_cheques_recibidos`, and their links to the payment movements they paid,
// `fnza_chq_mvto`; the older register of cheques per receipt, `cheques_x_apo`, with the receipt's
// paid-by-cheque mark. Every insert, update and delete of these tables is here. Texts are cut to
// their columns; callers open the transaction that holds a write together with its audit row.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::data {

// Cheques still held ("cart") whose date has come are taken as cleared ("clda").
qint64 AclaraChequesVencidos(platform::Connection& cn);

// A guardian's cheques of a year, locked in folio order, each with the students whose fees its
// links paid (empty: a cheque linked to no fee).
struct ChequeDeApoderado {
    qint64 folioChq = 0;
    QString serie, numero;
    QStringList alumnos;
};
std::vector<ChequeDeApoderado> BloqueaChequesApoderado(const QString& runApo, int agno, platform::Connection& cn);
// The cheques pass to another guardian; the rows matched. Their links keep the guardian of the
// payments they made.
qint64 TraspasaCheques(const std::vector<qint64>& folios, const QString& runNuevo, platform::Connection& cn);

// The links of annulled movements to their cheques, whatever the cheques' state, in one statement;
// the rows deleted.
qint64 BorraChequesMovimientos(const std::vector<qint64>& folios, platform::Connection& cn);

// A cheque as the intake writes it. The optional texts are left out of the statement when empty
// (the campus variant writes none of them).
struct FilaCheque {
    QString runApo;
    QString banco;
    QString ctaCte, serie, numero;
    QDate fecha;
    std::optional<QDate> fechaInicio;
    QString runTitular, nomTitular, telTitular;
    qint64 monto = 0;
    std::optional<QString> verificacion, bancoPlaza, dicom, usuario;
    std::optional<int> agno;
};

// The new cheque's folio. The cheque's own columns (fec_ingreso is the server's clock when `agno`
// is given, as the intake's full form writes it). A repeated cheque throws DbError (duplicate key).
qint64 InsertaCheque(const FilaCheque& cheque, platform::Connection& cn);
// Rows matched; run_apo, agno, fec_ingreso and the state columns stay as stored.
qint64 ActualizaCheque(qint64 folioChq, const FilaCheque& cheque, platform::Connection& cn);
qint64 EliminaCheque(qint64 folioChq, platform::Connection& cn);

// One link; `monto` absent leaves the column's default (the campus variant's links).
qint64 InsertaVinculo(qint64 folioChq, qint64 folioMvto, const QString& runApo, const QString& runAlu,
                      std::optional<qint64> monto, platform::Connection& cn);
struct VinculoNuevo {
    qint64 folioChq = 0;
    qint64 folioMvto = 0;
    QString runApo, runAlu;
    qint64 monto = 0;
};
// Links of a linking run with their amounts, all in one statement; none, no statement.
void InsertaVinculos(const std::vector<VinculoNuevo>& vinculos, platform::Connection& cn);
// At most one link of that cheque and movement.
qint64 EliminaVinculo(qint64 folioChq, qint64 folioMvto, platform::Connection& cn);

// A cheque of a receipt in the older register.
struct ChequeBoleta {
    QString codBanco, numCuenta, serie, numero;
    qint64 monto = 0;
    QDate fechaCobro;
    bool prestado = false;
    QString rutTitular, nomTitular, fono;
};

// Replaces the receipt's cheques of that agreement code with `cheques` (those of a bank missing from
// `bancos` stay) and marks the receipts of the folio paid by cheque ("PC"). `folio` is the stored
// eight-character folio.
void ReemplazaChequesBoleta(const QString& folio, const QString& codConvBci, const QString& rutApo,
                            const std::vector<ChequeBoleta>& cheques, platform::Connection& cn);

// Rebuilds temp_vinculacion_cheques_2 and temp_vinculacion_cheques (temporary, this connection).
void ArmaTablasChequesVinculados(const QString& runAlumno, int agno, platform::Connection& cn);

// A guardian's RUT changed: the cheques received of the old RUT take the new one. Rows changed.
qint64 CambiaRunApoderadoCheques(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn);

}  // namespace kalmeo::data
