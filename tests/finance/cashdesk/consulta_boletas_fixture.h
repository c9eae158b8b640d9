/*
 * Seeds the campus, receipt-state and payment-process catalogues, then gives tests builders that
 * insert receipts with fixed, predictable values. The builders share one insert for the receipt
 * row and return its internal folio, while tests choose the physical one. Child rows follow the
 * receipt: movements are linked through the internal folio, whereas legacy lines carry only the
 * physical folio as padded text. Everything runs on the fixture's single connection, which the
 * LAST_INSERT_ID() lookups depend on.
 */
#pragma once
// Receipts for the receipt query, written straight into the tables: a receipt with its payment
// movements and links, an annulled one, a legacy 2004 one with its lines in the 2004 year database.

#include "masivas_fixture.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kalmeo::test {

class ConsultaBoletasTest : public MasivasTest {
protected:
    void SetUp() override
    {
        MasivasTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        // Three campuses share the rdb of the establishment above; QRZ001 carries a different one,
        // so a test can tell campuses of the same school from a foreign one.
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRA001', 'Sede Alameda', '1111-1'), "
                   "('QRA001PK', 'Anexo Prekinder', '1111-1'), ('QRB001', 'Sede Bosque', '1111-1'), "
                   "('QRZ001', 'Otra Red', '9999-9')");
        // Cleared first so that the descriptions tests compare against are exactly the ones
        // inserted here, whatever the table held before.
        cn.execute("DELETE FROM fnza_cod_estado_blta");
        cn.execute("INSERT INTO fnza_cod_estado_blta (estado_blta, descripcion) VALUES ('aprb', 'Cancelada'), "
                   "('nula', 'Anulada'), ('2004', 'Boleta 2004')");
        cn.execute("DELETE FROM fnza_cod_proc_pago");
        cn.execute("INSERT INTO fnza_cod_proc_pago (proc_pago, descripcion) VALUES ('caja', 'Caja'), ('icup', 'Cupón')");
    }

    struct Movimiento {
        qint64 monto;
        QDate venc;
        QString proc = QStringLiteral("caja");
        QString tipo = QStringLiteral("ctdo");
    };

    // A receipt in state 'aprb' with its movements; its internal folio.
    qint64 emitida(qint64 fisico, const QDate& fecha, const std::vector<Movimiento>& movs,
                   const QString& colegio = QStringLiteral("QRA001"), const QString& apo = QStringLiteral("11111111-1"),
                   const QString& alu = QStringLiteral("22222222-2"))
    {
        // The receipt's amount is derived from its movements: 30000 and 12000 give 42000, and an
        // empty list gives a receipt of 0 with no movements.
        qint64 total = 0;
        for (const Movimiento& m : movs)
            total += m.monto;
        const qint64 folio = inserta(fisico, fecha, fecha, total, QStringLiteral("aprb"), colegio, apo, alu);
        for (const Movimiento& m : movs) {
            cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, "
                       "fech_venc_cptos, estado_pago) VALUES (0, ?, ?, ?, ?, ?, 'aprb')",
                       {fecha, m.proc, m.tipo, m.monto, m.venc});
            // LAST_INSERT_ID() is the movement inserted just above, so no other auto-increment
            // insert may come between the two statements.
            cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, 0, LAST_INSERT_ID())",
                       {folio});
        }
        return folio;
    }
    // An annulled receipt: issued `fecha`, annulled `anulada`.
    qint64 anulada(qint64 fisico, const QDate& fecha, const QDate& anulada, const QString& colegio = QStringLiteral("QRA001"))
    {
        // The annulment date goes into fecha_pago, and fecha_blta keeps the issue date.
        return inserta(fisico, fecha, anulada, 5000, QStringLiteral("nula"), colegio, QStringLiteral("11111111-1"),
                       QStringLiteral("22222222-2"));
    }
    // A legacy receipt and its legacy lines (amount, due date, origin, void flag).
    struct LineaLegado {
        qint64 monto;
        QDate venc;
        QString procedencia = QStringLiteral("1");
        QString nula = QStringLiteral("0");
    };
    qint64 boleta2004(qint64 fisico, const QDate& fecha, const std::vector<LineaLegado>& lineas)
    {
        // The receipt row itself holds amount 0; the amounts exist only in the legacy lines.
        const qint64 folio = inserta(fisico, fecha, fecha, 0, QStringLiteral("2004"), QStringLiteral("QRA001"),
                                     QStringLiteral("33333333-3"), QStringLiteral("44444444-4"));
        // The folio is padded to six digits, so 150 is stored as "000150". The counter gives each
        // line its own COD_CONV_BCI.
        for (const LineaLegado& l : lineas)
            cn.execute(QStringLiteral("INSERT INTO `%1`.bol_apo_x_alu (RUT_APO, CI_ALU, FOLIO, FEC_EMISION, FEC_VEN_CUOTA, "
                                      "MONTO_TOTAL, NULA, PROCEDENCIA, COD_CONV_BCI) VALUES ('33333333-3', '44444444-4', ?, "
                                      "?, ?, ?, ?, ?, ?)")
                           .arg(legado),
                       {QStringLiteral("%1").arg(fisico, 6, 10, QLatin1Char('0')), fecha, l.venc, l.monto, l.nula,
                        l.procedencia, QStringLiteral("%1").arg(++lineas_)});
        return folio;
    }

    // Keeps counting across receipts within a test; GoogleTest builds a new fixture object per
    // test, so it restarts at 0.
    int lineas_ = 0;

    qint64 inserta(qint64 fisico, const QDate& fecha, const QDate& pago, qint64 monto, const QString& estado,
                   const QString& colegio, const QString& apo, const QString& alu)
    {
        cn.execute("INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, "
                   "fecha_blta, fecha_pago, monto_blta, estado_blta, tipo_doc) "
                   "VALUES ('2024-03-01 10:00:00', 'CAJA1', ?, ?, ?, ?, ?, ?, ?, ?, 'blta')",
                   {fisico, colegio, apo, alu, fecha, pago, monto, estado});
        // Read at once, because a later insert on this connection, such as a movement, would
        // replace the value.
        return cn.scalar("SELECT LAST_INSERT_ID()").toLongLong();
    }
};

}  // namespace kalmeo::test
