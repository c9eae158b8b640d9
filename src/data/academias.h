#pragma once
// The sports academies' money: the gateway's captured payments (`fnza_upago_recaudado_academias`
// and the capture's per-connection work table `temp_upago_recaudado_academias`), the receipts of
// the last academy run (`temp_boletas_academia`), the paid mark of `inscripciones_academias`, and
// the per-connection copy of one day of the accounting system's receipts (`temp_boletas_softland`).

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <functional>
#include <vector>

namespace kalmeo::data {

// One payment line of the gateway's workbook, as stored.
struct PagoUpagoAcademia {
    QString id, clienteId, cliente, rut, email, consumoId, concepto, deudaId, deuda;
    QDate vencimiento;
    std::optional<common::Pesos> cobrado;  // NULL when the cell was empty
    common::Pesos monto;
    QDateTime pagoCliente;
    QString pasarelaPago, estado;
    QDate fechaPago;
};

// The capture's work table of this connection, made when missing (before any transaction: a
// temporary table is no part of one) and emptied.
void PreparaTemporalUpagoAcademias(platform::Connection& cn);
// The lines into the work table, a few thousand per call to the server; `avance` hears how many
// are in after each call.
void InsertaTemporalUpagoAcademias(const std::vector<PagoUpagoAcademia>& pagos, platform::Connection& cn,
                                   const std::function<void(qsizetype insertadas)>& avance = {});
// Copies into the store the work table's lines with an amount above 0 whose identity no stored row
// has, comparing column by column (two equal lines of one workbook are both new): the rows copied
// and their amounts' sum, read under the locks the copy then writes on. Inside the caller's
// transaction, which holds the capture's lock row so that no other capture stores lines between.
struct PagosAcademiasCopiados {
    qint64 filas = 0;
    common::Pesos monto;
};
PagosAcademiasCopiados CopiaPagosAcademiasNuevos(platform::Connection& cn);

// The run's padding of the stored nine-character RUTs (a leading "0"). Rows changed.
qint64 RellenaRutPagosAcademias(platform::Connection& cn);

struct BoletaAcademia {
    qint64 folio = 0;
    QDate fechaPago;
    QDate vencimiento;
    QString rutApo;
    common::Pesos monto;
    QString apoderado, ciAlu, email, alumno, curso, deuda, dirApo;
    int idAcademia = 0;
    QString comuna;
    qint64 filaPago = 0;  // the gateway's payment line it receipts
};
// The run's receipts replace the table's rows, on the caller's transaction.
void ReemplazaBoletasAcademia(const std::vector<BoletaAcademia>& boletas, const QString& usuario,
                              platform::Connection& cn);

// The paid mark of an inscription. Rows matched.
qint64 MarcaInscripcionPagada(int idInscripcion, common::Pesos pagado, platform::Connection& cn);
// The same mark on several, a thousand to a statement. Rows matched.
qint64 MarcaInscripcionesPagadas(const std::vector<int>& idsInscripcion, common::Pesos pagado,
                                 platform::Connection& cn);

// --- An inscription paid once ---
// (`fnza_academias_boletas`, db/migrations/7201; the payments to return are data/pagos_por_devolver.h's)

// A receipt of an inscription: the cash desk's ("caja") or the gateway run's ("pasarela", with the
// payment line it receipts).
struct BoletaInscripcion {
    int idInscripcion = 0;
    qint64 folioBlta = 0;
    QString origen;
    std::optional<qint64> filaPago;
};
// All of them in one statement; none, no statement.
void RegistraBoletasInscripcion(const std::vector<BoletaInscripcion>& boletas, platform::Connection& cn);

// An inscription as its lock reads it: its paid mark and whether a receipt in force holds it.
struct InscripcionBloqueada {
    int id = 0;
    common::Pesos pagado;
    bool conBoleta = false;
};
// These inscriptions under lock, by number, in one statement.
std::vector<InscripcionBloqueada> BloqueaInscripciones(const std::vector<int>& ids, platform::Connection& cn);
// The student's inscriptions of the season in the academy of that name (the server compares names as
// it does: letter case and accents aside), locked: the unpaid ones first, each group by number.
std::vector<InscripcionBloqueada> BloqueaInscripcionesDeAcademia(const QString& ciAlu, int agno,
                                                                 const QString& academia, platform::Connection& cn);

// The inscriptions an annulled desk receipt paid, by it alone, no longer paid: the desk and the
// gateway may take their payment again. Inside the annulment's transaction. Rows changed.
qint64 DesmarcaInscripcionesDeBoletaAnulada(qint64 folioBlta, platform::Connection& cn);

// This connection's copy of the accounting system's receipts of one day, made anew (before any
// transaction) and filled.
struct BoletaContableDia {
    qint64 folio = 0;
    QDate fecha;
    QString codaux;
    qint64 montoExento = 0;
};
void CargaBoletasSoftland(const std::vector<BoletaContableDia>& boletas, platform::Connection& cn);

}  // namespace kalmeo::data
