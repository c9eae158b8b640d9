/*
 * Fills the books with a small demonstration year: two students of one guardian, their fee plans,
 * receipts, an annulment, a void form, a credit note and the assignment of the third. The steps
 * must keep their order, because receipts look up the plan's details and the credit note looks up
 * a movement of an earlier receipt. Each step commits in its own transaction, so a failure leaves
 * the earlier steps stored. A missing detail or a failed last step ends the load with an
 * exception.
 */
#include "finance/demo.h"

#include "common/login_state.h"
#include "data/bitacoras.h"
#include "finance/boletas.h"
#include "finance/mensualidades.h"
#include "finance/notas_credito.h"
#include "finance/tercio.h"

#include <QDate>

#include <stdexcept>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Transaction;

namespace {

// The receipt dates and audit texts below are written out for this same year; changing the
// constant alone would part them from the plan.
constexpr int kAnno = 2026;
const QString kColegio = QStringLiteral("QRB001");
const QString kApoderado = QStringLiteral("10987654-2");

// A student with one price for every month of the plan, enrolment included, before and after the
// sibling exemption.
struct Alumno {
    QString run;
    Pesos arancel;
    Pesos exencionHermano;
};

const Alumno kTomas{QStringLiteral("22334455-0"), Pesos(185000), Pesos()};
// Her net is 192000 - 19200 = 172800 a month; her brother has no exemption and pays 185000.
const Alumno kSofia{QStringLiteral("22334466-6"), Pesos(192000), Pesos(19200)};

// The plan of a student: the enrolment fee (month 2) and the ten monthly fees, priced.
void creaPlan(const Alumno& a, Connection& cn)
{
    // Eleven details result: month 2 under concept ct00 and months 3 to 12 under esco.
    for (int mes = 2; mes <= 12; ++mes) {
        const Folio folio = crear_folio_dtll(a.run, kApoderado, mes == 2 ? QStringLiteral("ct00") : QStringLiteral("esco"),
                                             kColegio, mes, kAnno, cn);
        MontosDetalle m;
        m.total = a.arancel;
        m.exencionHermano = a.exencionHermano;
        // The decimal net is built from the same peso net, multiplied by the scale, so both forms
        // hold one amount.
        m.netoDecimal = common::UF::DesdeDiezmilesimas((a.arancel - a.exencionHermano).valor() * common::UF::kEscala);
        m.codConvenio = QStringLiteral("none");
        fijar_montos_detalle(cn, folio, m);
    }
}

// Finds the folio of a plan detail from student, concept and month. Folio 0 means there is none,
// and the load stops there rather than write a receipt line that points to no detail.
Folio detalle(const Alumno& a, const char* concepto, int mes, Connection& cn)
{
    const Folio folio = num_folio_dtll(a.run, QLatin1String(concepto), kColegio, mes, kAnno, cn).valor;
    if (folio == 0)
        throw std::runtime_error("demo: falta un detalle del plan");
    return folio;
}

Pesos neto(const Alumno& a)
{
    return a.arancel - a.exencionHermano;
}

}  // namespace

void CargaDemoFinanzas(Connection& cn)
{
    common::LoginState& sesion = common::loginState();
    // A name already in the session is kept; the demonstration name is set only over an empty one,
    // and it stays in the session after the load.
    if (sesion.NombreUsuario.isEmpty())
        sesion.NombreUsuario = QStringLiteral("DEMOSTRACIÓN");

    {
        Transaction tx(cn);
        creaPlan(kTomas, cn);
        creaPlan(kSofia, cn);
        tx.commit();
    }

    // The enrolment fees, half in cash and half by cheque.
    {
        Transaction tx(cn);
        const Folio ctTomas = detalle(kTomas, "ct00", 2, cn);
        const Folio ctSofia = detalle(kSofia, "ct00", 2, cn);
        // The lines add up to the receipt: 100000 + 85000 for Tomás and 172800 for Sofía make
        // 357800, the same as the two nets. Tomás's fee is split into two lines on one detail
        // because it is paid in two ways.
        crear_boleta(1001, kColegio, kApoderado, kTomas.run, QDate(2026, 1, 12), QDate(2026, 1, 12),
                     neto(kTomas) + neto(kSofia), QStringLiteral("caja"), QString(),
                     {{ctTomas, Pesos(100000), 1}, {ctTomas, Pesos(85000), 2}, {ctSofia, neto(kSofia), 2}},
                     QStringLiteral("ctdo"), QStringLiteral("chqe"), cn);
        data::BitacoraFinanzas(kTomas.run, kApoderado, QStringLiteral("Emisión Boleta"),
                               QStringLiteral("Matrículas 2026"), 1001, 1001, cn);
        tx.commit();
    }

    // March for both children, in cash.
    {
        Transaction tx(cn);
        // One form of payment covers the whole receipt, so the lines carry no payment number and
        // the two last forms are empty.
        crear_boleta(1002, kColegio, kApoderado, kTomas.run, QDate(2026, 3, 9), QDate(2026, 3, 9),
                     neto(kTomas) + neto(kSofia), QStringLiteral("caja"), QStringLiteral("ctdo"),
                     {{detalle(kTomas, "esco", 3, cn), neto(kTomas)}, {detalle(kSofia, "esco", 3, cn), neto(kSofia)}},
                     QString(), QString(), cn);
        data::BitacoraFinanzas(kTomas.run, kApoderado, QStringLiteral("Emisión Boleta"), QStringLiteral("Marzo 2026"),
                               1002, 1002, cn);
        tx.commit();
    }

    // April for Tomás, by transfer, then annulled: it had been paid by coupon at the bank.
    {
        Transaction tx(cn);
        crear_boleta(1003, kColegio, kApoderado, kTomas.run, QDate(2026, 4, 8), QDate(2026, 4, 8), neto(kTomas),
                     QStringLiteral("caja"), QStringLiteral("tran"), {{detalle(kTomas, "esco", 4, cn), neto(kTomas)}},
                     QString(), QString(), cn);
        data::BitacoraFinanzas(kTomas.run, kApoderado, QStringLiteral("Emisión Boleta"), QStringLiteral("Abril 2026"),
                               1003, 1003, cn);
        tx.commit();
    }
    {
        Transaction tx(cn);
        // The annulment comes after the receipt has been committed and finds it by number and
        // campus.
        AnularBoleta(1003, QDate(2026, 4, 9), cn, QStringLiteral("dupl"), kColegio);
        data::BitacoraFinanzas(kTomas.run, kApoderado, QStringLiteral("Anulación Boleta"),
                               QStringLiteral("Pagada también en el banco"), 1003, 1003, cn);
        tx.commit();
    }

    // A paper form spoiled at the printer.
    {
        Transaction tx(cn);
        // A void form uses up number 1004 without guardian, student or lines, so its audit entry
        // has both identifiers empty.
        CrearBoletaNula(1004, kColegio, QStringLiteral("dete"), cn, QDate(2026, 4, 9));
        data::BitacoraFinanzas(QString(), QString(), QStringLiteral("Folio Nulo"), QStringLiteral("Formulario dañado"),
                               1004, 1004, cn);
        tx.commit();
    }

    // Part of Sofía's March fee returned on a credit note.
    {
        Transaction tx(cn);
        // The receipt's folio is not its printed number: 1002 is translated first, and the folio
        // is what the movement lines and the credit note use.
        const Folio folioBlta = num_folio_blta(1002, kColegio, cn);
        // Receipt 1002 has a line for each child, so the detail is needed as well to reach Sofía's
        // movement.
        const Folio folioMvto = cn.scalar(QStringLiteral("SELECT folio_mvto FROM fnza_dtll_mvto WHERE folio_blta = ? "
                                                         "AND folio_dtll = ?"),
                                          {folioBlta, detalle(kSofia, "esco", 3, cn)})
                                    .toLongLong();
        // The 12000 returned is part of the 172800 paid on that line.
        CreaNTCR(folioBlta, folioMvto, Pesos(12000), kApoderado, 3, cn);
        data::BitacoraFinanzas(kSofia.run, kApoderado, QStringLiteral("Nota de Crédito"),
                               QStringLiteral("Devolución parcial de marzo"), folioBlta, folioBlta, cn);
        tx.commit();
    }

    // Runs last, when the plans and receipts above are committed, and outside any transaction
    // opened here.
    const Resultado<bool> tercio = AsignaTercio(kAnno, cn);
    if (!tercio.valor)
        throw std::runtime_error("demo: la asignación del tercio no corrió");
}

}  // namespace kalmeo::finance
