#pragma once
// "Agregar al Libro" of the printed-receipt window, of QRA001's window and of QRK001's in the campus
// day (bench/bench_jornada): now and then a desk books, at one of the three in turn, a receipt of a
// student's first open months as the window loaded them (QRA001's paid two ways when it has more
// than one month), while the other desks book, annul and move receipts on the same families. Some
// families have a pending coupon book whose coupons are at collection ("GC"), so the bookings mark
// them for removal.
//
// Each receipt booked is kept in `jornada_recibos_caja` of the campus database, which the book
// checks read (RevisaRecibosCajaCompletos of revision_libros.h): one receipt per folio and campus,
// its movements adding up to it, its coupon marks, its audit rows.

#include "finance/cashdesk/caja_electronica.h"
#include "finance/shared/contabilidad.h"
#include "platform/database.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::test {

// Makes the receipts' record, empty, and gives every fifth family of the day's guardians ("4…") of
// `agno` a pending coupon book of its monthly fees at collection, numbered as the cash desk finds
// them at the campus `colegio`.
void PreparaRecibosCajaJornada(platform::Connection& cn, const QString& colegio, int agno);

// The three windows whose receipts this books, in turn.
enum class VarianteReciboJornada { Base, Tol, Quenal };
const finance::PerfilRecibo& PerfilDe(VarianteReciboJornada v);
const char* NombreDe(VarianteReciboJornada v);  // "recibo_base", "recibo_tol", "recibo_quenal"

// A desk's receipts through the day, on a random stream of its own (so the desk's other turns keep
// theirs); their physical folios from `primerFolio` on.
class RecibosCajaJornada {
public:
    RecibosCajaJornada(int puesto, quint32 semilla, qint64 primerFolio);
    // The window of this turn, or none.
    std::optional<VarianteReciboJornada> turno();
    // Books at `v` a receipt of the first one to three months the student still owes of `filas` (the
    // grid as loaded), recorded; true when booked. The messages go through the dialogs seam.
    bool registra(VarianteReciboJornada v, const QString& rutApo, const QString& runAlu,
                  const std::vector<finance::FilaDetalleCaja>& filas, const QString& colegio, int agno,
                  const QDate& dia, finance::AlmacenContable& almacen, const finance::AjustesCaja& ajustes,
                  platform::Connection& cn);
    // The last receipt booked: its folio and amount.
    qint64 ultimoFolio() const { return folio_ - 1; }
    qint64 ultimoMonto() const { return monto_; }

private:
    int puesto_ = 0;
    int vueltas_ = 0;
    qint64 folio_ = 0;
    qint64 monto_ = 0;
    QRandomGenerator azar_;
};

}  // namespace kalmeo::test
