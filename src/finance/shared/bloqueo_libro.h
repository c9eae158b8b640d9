#pragma once
// The one order in which money operations lock the rows of the book: fee details by `folio_dtll`,
// then month rows by `folio_mens`, receipts by `folio_blta`, movements by `folio_mvto`, cheques by
// `folio_chq`; each kind in one locking read in the order of its key. An operation that follows it
// never holds a row of a later kind, or a later key of the same kind, while it waits for an earlier
// one, so two cash desks meeting on the same family wait for each other instead of deadlocking.
//
// An operation first reads what it will change without locking (the links of a receipt, the
// receipts of a detail), locks all of it in that order, then reads it again under the lock and
// decides on what it finds there:
//
//   platform::Transaction tx(cn);
//   const LibroBloqueado libro = BloqueaHastaEstable(cn, [&](Lectura l) {
//       FilasLibro f;
//       ... l.bloqueada ? read with a locking read : read plainly ...
//       return f;
//   });
//   if (!libro.existeDetalle(folio)) ... refuse: another workstation deleted it
//
// A detail locked brings its month row along (read under the detail's lock). Rows that do not
// exist are left out of what comes back, so the caller can tell the user they no longer exist.

#include "common/dinero.h"
#include "platform/database.h"
#include "platform/retry.h"

#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace kalmeo::data {
using Folio = qint64;
}  // namespace kalmeo::data

namespace kalmeo::finance {

using data::Folio;

struct FilasLibro {
    std::set<Folio> detalles, mensualidades, boletas, movimientos, cheques;

    static FilasLibro DeDetalles(std::set<Folio> folios);

    void agrega(const FilasLibro& otras);
    // Whether every row named here is in `otras`.
    bool dentroDe(const FilasLibro& otras) const;
};

// A fee detail as its lock found it (the latest committed values).
struct DetalleBloqueado {
    Folio folioMens = 0;
    QString concepto;
    QDate vencimiento;
    common::Pesos neto;   // monto_tot_cuota
    common::Pesos abono;  // monto_abono
    common::Pesos descuento;  // monto_exen_desc
    QString estado;
    QDate fechaPago;      // invalid while never credited
    common::Pesos total;         // monto_total, the gross fee
    common::Pesos exencionBeca;  // monto_exen_bca
    QString runAlu;       // the student, month and year it is the fee of
    int mes = 0;
    int agno = 0;
    common::Pesos exencionHermano;   // monto_exen_hno
    common::Pesos exencionTipoPago;  // monto_exen_tipo_pago
    common::Pesos exencionConvenio;  // monto_exen_conv
    QString colegio;                 // its campus code as stored
    common::UF netoDecimal;          // monto_tot_cuota_d
    common::UF totalUF, netoUF;      // monto_total_UF, monto_tot_cuota_UF: 0 and 0 for a fee not priced in UF
    common::UF valorUF;              // valor_uf_cuota: the UF value its pesos stand at, 0 when not known
};

// A month row as its lock found it.
struct MesBloqueado {
    QString estado;      // estado_mens
    common::Pesos monto;  // monto_mens
    common::Pesos abono;  // abono_mens
    QString runApo;       // run_apo, the guardian it is the month of
    QString colegio;      // its campus code as stored
    int mes = 0;          // the month and year it is of
    int agno = 0;
};

// A payment movement as its lock found it.
struct MovimientoBloqueado {
    common::Pesos monto;  // monto_pago
    QString estado;       // estado_pago
    QString concepto;     // cod_concepto
};

// Whether the movement credited its detail when it was booked. A booked academy receipt hangs its
// movement (concept "aca…") on the student's monthly fee and credits nothing there; a receipt of an
// academy fee detail itself is a payment of it. Taken back, a movement gives back only what it gave.
bool AbonaSuDetalle(const QString& conceptoMovimiento, const QString& conceptoDetalle);
// The same as a condition of a statement on the movement and detail of these aliases.
QString CondicionAbonaSuDetalle(const QString& movimiento, const QString& detalle);

struct LibroBloqueado {
    std::map<Folio, DetalleBloqueado> detalles;
    std::map<Folio, MesBloqueado> meses;
    std::map<Folio, MovimientoBloqueado> movimientos;
    FilasLibro filas;  // what was locked and exists, month rows of the details included

    bool existeDetalle(Folio folio) const { return detalles.count(folio) > 0; }
    // The detail's month row; 0 when the detail does not exist.
    Folio mesDe(Folio folioDtll) const;
};

// Locks the rows named, in the book's order; rows named that no longer exist are left out.
LibroBloqueado BloqueaLibro(const FilasLibro& filas, platform::Connection& cn);

// Whether a read is the first one, before any lock (plain), or one under the lock (a locking read,
// which sees what other workstations committed meanwhile, whatever this transaction read before).
struct Lectura {
    bool bloqueada = false;
    // " FOR UPDATE" for a read under the lock, nothing for the first.
    QString sufijo() const;
};

namespace pruebas {
// Runs what a test set to act between an operation's first read and its lock.
void entreLecturaYBloqueo();
}  // namespace pruebas
// For tests that make another workstation act between an operation's first (plain) read and its
// lock; it runs once, at the next such point, and is then forgotten. Empty: none.
void setEntreLecturaYBloqueoParaPruebas(std::function<void()> accion);

// Reads with `lee` what the operation will change, locks it in order, and reads it again under the
// lock until what it names is locked: rows linked meanwhile by another workstation are locked in a
// second round (out of the order, so should they meet a third workstation, the whole transaction
// runs again; see platform/retry.h). Answers what the last round locked.
template <typename Lee>
LibroBloqueado BloqueaHastaEstable(platform::Connection& cn, Lee&& lee)
{
    FilasLibro filas = lee(Lectura{false});
    pruebas::entreLecturaYBloqueo();
    LibroBloqueado libro = BloqueaLibro(filas, cn);
    for (;;) {
        const FilasLibro ahora = lee(Lectura{true});
        if (ahora.dentroDe(filas))
            return libro;
        filas.agrega(ahora);
        libro = BloqueaLibro(filas, cn);
    }
}

// One read that names rows of the book: the details or the month rows of `alias` (the table's name
// or its alias) that `desde` ("fnza_mensualidad WHERE run_apo = ? AND agno = ?") gives.
struct ParteDelLibro {
    bool detalles = false;
    QString alias;
    QString desde;
    platform::Params valores;
};

// Locks the details and month rows these reads name, for an operation that goes on to read them
// plainly (look-ups by other keys, a family's rows by guardian), in two statements: one plain read
// of them all (each detail with its month row), then, after the same point for tests as
// BloqueaHastaEstable's, one locking read that locks them in the book's order (the details, then
// the month rows, each by key from the lowest up), answers what they hold, and reads the parts
// again under the lock. When another workstation moved, deleted or added one of them after this
// transaction's snapshot was taken, the plain reads would decide on a picture older than the rows
// it holds, so the whole transaction runs again (platform/retry.h) from a snapshot taken after that
// change.
LibroBloqueado BloqueaVigente(const std::vector<ParteDelLibro>& partes, platform::Connection& cn);
// The same locks and checks for an operation that reads the rows afterwards by other means (a
// change of guardian, whose rebuilds read both plans under these locks after the move): its
// locking read answers only the rows' keys. The rows locked.
FilasLibro BloqueaVigenteSinLeer(const std::vector<ParteDelLibro>& partes, platform::Connection& cn);

// BloqueaVigente in two steps, for an operation that reads other things of the same moment in the
// statement of the plain read (a plan rebuild reads its family's facts and schedule with it):
// LecturaPlanaDelLibro gives that read as a UNION ALL of parenthesised SELECTs of `columnas`
// columns (at least 3), a detail tagged 'ld' with its month row, a month row 'lm', and the values
// they bind; BloqueaLeido takes the rows of the caller's statement (those of other tags left
// aside) and locks and checks them as BloqueaVigente does. The plain read's parts may name the
// rows otherwise than the lock's (by a subquery where the lock has the list the statement read),
// as long as both name the same rows.
struct LecturaDelLibro {
    QString sql;
    platform::Params valores;
};
LecturaDelLibro LecturaPlanaDelLibro(const std::vector<ParteDelLibro>& partes, int columnas);
LibroBloqueado BloqueaLeido(const std::vector<ParteDelLibro>& partes, const platform::RecordSet& plano,
                            platform::Connection& cn);

// The rows these parts name, with what they hold, for an operation whose transaction already holds
// them: locked earlier in it by BloqueaVigente, in the book's order, through parts that name at
// least these rows, or written by it since. One locking read by the parts, in the statement of the
// operation's other reads of the moment (a rebuild whose caller holds the plan reads its family's
// facts and schedule with it), which so waits on none of them and sees them as they stand:
// LecturaBloqueadaDelLibro gives it as a UNION ALL of parenthesised SELECTs of `columnas` columns (at
// least 23), a detail tagged 'bd', a month row 'bm', and the values they bind; TomaBloqueado takes
// the rows of the caller's statement (those of other tags left aside), and locks by key after it a
// detail's month row that no part names.
LecturaDelLibro LecturaBloqueadaDelLibro(const std::vector<ParteDelLibro>& partes, int columnas);
// `suyas`, when given, picks the rows of this operation out of a statement that read for several.
LibroBloqueado TomaBloqueado(const platform::RecordSet& leido, platform::Connection& cn,
                             const std::function<bool(qsizetype)>& suyas = {});

}  // namespace kalmeo::finance
