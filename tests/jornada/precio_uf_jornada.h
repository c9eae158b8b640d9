#pragma once
// QRA001's fees in UF and its academies in the campus day (bench/bench_jornada). Some of the day's
// families have their monthly fees priced in UF at the day's value; now and then a desk
//  - loads one of them, saves a fee of it in "Mantención de Mensualidades" (an agreed rebate or a
//    scholarship of half) and loads it again, as the next desk would;
//  - loads one, the UF window corrects the value of the desk's UF date meanwhile, and the desk's
//    receipt is refused naming the value, loaded again at the corrected value and booked;
//  - adds an academy fee ("Agregar Taller") for a student whose inscription the gateway also
//    collected, and books it, so the academy run that follows meets a payment for a paid
//    inscription.
// The book checks then find every UF fee never paid at its UF amounts' value (RevisaCuotasUFAlValor),
// every inscription with one receipt (RevisaInscripcionesUnaBoleta) and no month settled over a fee
// still owed (RevisaMesesCerradosSinCuotasImpagas).

#include "finance/shared/contabilidad.h"
#include "platform/database.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

#include <optional>

namespace kalmeo::test {

// The monthly fees of `agno` of every seventh family of the day's guardians ("4…") at `colegio`
// priced in UF at `valor` (their pesos' UF at it), and `valor` the UF value of `dia` and of the
// correction's own day `diaCorreccion`.
void SiembraCuotasUFJornada(int agno, const QString& colegio, const QDate& dia, const QDate& diaCorreccion,
                            const QString& valor, platform::Connection& cn);

class PrecioUFJornada {
public:
    // On a random stream of its own; its receipts' physical folios from `primerFolio` on.
    PrecioUFJornada(int puesto, quint32 semilla, qint64 primerFolio);
    // Which of the two crossings this turn makes, or none: "edicion_uf" or "correccion_uf".
    const char* turno();
    // Whether this turn pays an academy at the desk; the stream, for the academy run that follows.
    bool tocaAcademia();
    QRandomGenerator& azar() { return azar_; }
    // A family priced in UF loaded at `dia`, an unpaid fee of it saved with a rebate or a scholarship,
    // the family loaded again; true when the fee was saved.
    bool edicion(int agno, const QString& colegio, const QDate& dia, platform::Connection& cn);
    // A family priced in UF loaded at `diaCorreccion`, that day's value corrected at the UF window
    // (`ventanaUF`), its first open month booked at QRA001's window on the value loaded (refused), the
    // family loaded again and the month booked; true when booked after the refusal.
    bool correccion(int agno, const QString& colegio, const QDate& diaCorreccion, const QDate& dia,
                    finance::AlmacenContable& almacen, const finance::AjustesCaja& ajustes, platform::Connection& cn,
                    platform::Connection& ventanaUF);
    // An academy fee added for a student with an unpaid inscription of the season `agno` whose
    // payment the gateway collected, and booked at QRA001's window; the day of that payment, for the
    // academy run that follows, when booked.
    std::optional<QDate> academiaEnCaja(int agno, const QString& colegio, const QDate& dia,
                                        finance::AlmacenContable& almacen, const finance::AjustesCaja& ajustes,
                                        platform::Connection& cn);

private:
    QRandomGenerator azar_;
    qint64 folio_ = 0;
};

}  // namespace kalmeo::test
