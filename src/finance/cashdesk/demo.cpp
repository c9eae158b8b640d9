/*
 * Fills a campus database with one family's sample year by calling the ledger's own functions, so
 * the rows come from the code that handles real ones. The fee plans come first, because the
 * receipts look up their detail folios in them; the annulment and the credit note then act on
 * receipts booked earlier by number. Each step has its own transaction and, from the first receipt
 * on, writes its audit row before the commit. The scholarship third runs last, after every commit.
 */
#include "finance/cashdesk/demo.h"

#include "common/login_state.h"
#include "data/bitacoras.h"
#include "finance/cashdesk/boletas.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/plan_demo.h"
#include "finance/ledger/tercio.h"

#include <QDate>

#include <stdexcept>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Transaction;

using namespace demo;

namespace {

const QString kApoderado = QStringLiteral("10987654-2");

// The enrolment receipt splits this child's fee by hand as 100000 + 85000 = 185000, so changing
// the amount here means changing that split too.
const AlumnoDemo kTomas{QStringLiteral("22334455-0"), Pesos(185000), Pesos()};
const AlumnoDemo kSofia{QStringLiteral("22334466-6"), Pesos(192000), Pesos(19200)};

}  // namespace

// A step that throws ends the load, but the steps committed before it stay in the database.
void CargaDemoFinanzas(Connection& cn)
{
    common::LoginState& sesion = common::loginState();
    // Only an empty user name is filled in, so a session already logged in keeps its own; the name
    // set here remains after the return.
    if (sesion.NombreUsuario.isEmpty())
        sesion.NombreUsuario = QStringLiteral("DEMOSTRACIÓN");

    {
        Transaction tx(cn);
        CreaPlan(kTomas, kApoderado, cn);
        CreaPlan(kSofia, kApoderado, cn);
        tx.commit();
    }

    // The enrolment fees, half in cash and half by cheque.
    {
        Transaction tx(cn);
        const Folio ctTomas = FolioDetallePlan(kTomas, QStringLiteral("ct00"), 2, cn);
        const Folio ctSofia = FolioDetallePlan(kSofia, QStringLiteral("ct00"), 2, cn);
        // Two lines share the first child's detail because that fee is paid in two forms. With
        // mixed forms the single form argument stays empty and the last two carry the codes; the
        // receipts with one form below do the reverse.
        crear_boleta(1001, kColegio, kApoderado, kTomas.run, QDate(2026, 1, 12), QDate(2026, 1, 12),
                     kTomas.neto() + kSofia.neto(), QStringLiteral("caja"), QString(),
                     {{ctTomas, Pesos(100000), 1}, {ctTomas, Pesos(85000), 2}, {ctSofia, kSofia.neto(), 2}},
                     QStringLiteral("ctdo"), QStringLiteral("chqe"), cn);
        data::BitacoraFinanzas(kTomas.run, kApoderado, QStringLiteral("Emisión Boleta"),
                               QStringLiteral("Matrículas 2026"), 1001, 1001, cn);
        tx.commit();
    }

    // March for both children, in cash.
    {
        Transaction tx(cn);
        crear_boleta(1002, kColegio, kApoderado, kTomas.run, QDate(2026, 3, 9), QDate(2026, 3, 9),
                     kTomas.neto() + kSofia.neto(), QStringLiteral("caja"), QStringLiteral("ctdo"),
                     {{FolioDetallePlan(kTomas, QStringLiteral("esco"), 3, cn), kTomas.neto()},
                      {FolioDetallePlan(kSofia, QStringLiteral("esco"), 3, cn), kSofia.neto()}},
                     QString(), QString(), cn);
        data::BitacoraFinanzas(kTomas.run, kApoderado, QStringLiteral("Emisión Boleta"), QStringLiteral("Marzo 2026"),
                               1002, 1002, cn);
        tx.commit();
    }

    // April for Tomás, by transfer, then annulled: it had been paid by coupon at the bank.
    {
        Transaction tx(cn);
        crear_boleta(1003, kColegio, kApoderado, kTomas.run, QDate(2026, 4, 8), QDate(2026, 4, 8), kTomas.neto(),
                     QStringLiteral("caja"), QStringLiteral("tran"),
                     {{FolioDetallePlan(kTomas, QStringLiteral("esco"), 4, cn), kTomas.neto()}},
                     QString(), QString(), cn);
        data::BitacoraFinanzas(kTomas.run, kApoderado, QStringLiteral("Emisión Boleta"), QStringLiteral("Abril 2026"),
                               1003, 1003, cn);
        tx.commit();
    }
    {
        Transaction tx(cn);
        // Finds the receipt by the number 1003 and the school, so it has to follow the step that
        // books it.
        AnularBoleta(1003, QDate(2026, 4, 9), cn, QStringLiteral("dupl"), kColegio);
        data::BitacoraFinanzas(kTomas.run, kApoderado, QStringLiteral("Anulación Boleta"),
                               QStringLiteral("Pagada también en el banco"), 1003, 1003, cn);
        tx.commit();
    }

    // A paper form spoiled at the printer.
    {
        Transaction tx(cn);
        CrearBoletaNula(1004, kColegio, QStringLiteral("dete"), cn, QDate(2026, 4, 9));
        // The audit row names no student or guardian, since the spoiled form was never issued to a
        // family.
        data::BitacoraFinanzas(QString(), QString(), QStringLiteral("Folio Nulo"), QStringLiteral("Formulario dañado"),
                               1004, 1004, cn);
        tx.commit();
    }

    // Part of Sofía's March fee returned on a credit note.
    {
        Transaction tx(cn);
        const Folio folioBlta = num_folio_blta(1002, kColegio, cn);
        // Receipt 1002 has one line per child, so the receipt's folio alone would not single out a
        // movement; the detail's folio picks the second child's.
        const Folio folioMvto = cn.scalar(QStringLiteral("SELECT folio_mvto FROM fnza_dtll_mvto WHERE folio_blta = ? "
                                                         "AND folio_dtll = ?"),
                                          {folioBlta, FolioDetallePlan(kSofia, QStringLiteral("esco"), 3, cn)})
                                    .toLongLong();
        CreaNTCR(folioBlta, folioMvto, Pesos(12000), kApoderado, 3, cn);
        data::BitacoraFinanzas(kSofia.run, kApoderado, QStringLiteral("Nota de Crédito"),
                               QStringLiteral("Devolución parcial de marzo"), folioBlta, folioBlta, cn);
        tx.commit();
    }

    // A false result is turned into an exception so that the caller cannot take an incomplete load
    // for a finished one.
    const Resultado<bool> tercio = AsignaTercio(kAnno, cn);
    if (!tercio.valor)
        throw std::runtime_error("demo: la asignación del tercio no corrió");
}

}  // namespace kalmeo::finance
