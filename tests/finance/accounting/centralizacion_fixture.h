/*
 * Fills the tables the journal reads by direct inserts and reads the written file back as raw
 * bytes. SetUp lays down the five payment forms that movements name by code. A test then builds
 * receipts and cheques, and hands the folios it gets back to enlace or reverso to tie them
 * together. Everything goes through the inherited connection, so a new row's id is read before the
 * next insert replaces it.
 */
#pragma once
// A campus database with the journal's payment forms and a few rows of receipts, movements and
// cheques made straight in their tables (the journal only reads them), and a folder for its files.

#include "finance/finanzas_fixture.h"
#include "platform/paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace kalmeo::test {

class CentralizacionTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // The descriptions carry a comma, a semicolon, a CR LF and Ñ, which the file's cleaning
        // and encoding act on: "PAGO EN EFECTIVO, CAJA" reads PAGO EN EFECTIVO CAJA in the comma
        // file. The NULLs of ctdo and tdeb cover forms without conciliation data.
        cn.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion, cta_h, cta_d, descripcion_movimiento, "
                   "tipo_conciliacion, nro_conciliacion) VALUES "
                   "('ctdo', 'Efectivo', '1-01-01-01', '1-01-05-02', 'PAGO EN EFECTIVO, CAJA', 'EF', NULL), "
                   "('tran', 'Transferencia', '1-01-02-01', '1-01-05-02', 'TRANSFERENCIA ÑUÑOA', 'TR', '77'), "
                   "('tcre', 'Tarjeta de crédito', '1-01-02-02', '1-01-05-03', 'TARJETA\r\nCREDITO', 'TC', '78'), "
                   "('tdeb', 'Tarjeta de débito', '1-01-02-03', '1-01-05-03', 'TARJETA DEBITO', NULL, NULL), "
                   "('chqe', 'Cheques', '1-01-03-01', '1-01-05-04', 'PAGO CON CHEQUE; AL DIA', 'CH', '79')");
    }

    // Adds a row and updates none, so a test calls it once, before generating.
    void campus(const char* codigo)
    {
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', ?, '', '')",
                   {QString::fromLatin1(codigo)});
    }

    // A receipt with its movements (type and amount each); answers the movements' folios.
    std::vector<qint64> boleta(int fisico, const QDate& fecha, const QString& runApo, const QString& runAlu,
                               std::vector<std::pair<const char*, qint64>> pagos, const char* estado = "aprb",
                               const char* colegio = "QRA001")
    {
        qint64 total = 0;
        for (const auto& p : pagos)
            total += p.second;
        // The physical folio may repeat: 5003 is entered twice, for two schools, and each receipt
        // still gets its own folio_blta.
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, "
                   "monto_blta, estado_blta) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {fisico, QString::fromLatin1(colegio), runApo, runAlu, fecha, fecha, total,
                    QString::fromLatin1(estado)});
        const qint64 folio = cn.lastInsertId();
        std::vector<qint64> movimientos;
        for (const auto& p : pagos) {
            cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, tipo_pago, monto_pago, "
                       "estado_pago) VALUES (0, ?, ?, ?, ?)",
                       {fecha, QString::fromLatin1(p.first), p.second, QString::fromLatin1(estado)});
            movimientos.push_back(cn.lastInsertId());
            cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, 0, ?)",
                       {folio, movimientos.back()});
            // An annulled or refunded receipt took its money back on its own day, as the program posts it.
            if (QLatin1String(estado) != QLatin1String("aprb"))
                reverso(estado, fecha, folio, movimientos.back(), p.second);
        }
        // In the order of `pagos`, so m[1] is the second payment's movement.
        return movimientos;
    }

    // What a document of `fecha` took back of a payment, as the journal reads it.
    void reverso(const char* documento, const QDate& fecha, qint64 folioBlta, qint64 folioMvto, qint64 monto,
                 std::optional<qint64> folioChq = std::nullopt)
    {
        // Receipt and movement stay untouched; the reversal counts by its own date, so a payment
        // of 31 March taken back on 2 April shows in April.
        cn.execute("INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, monto, folio_chq) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {fecha, QString::fromLatin1(documento), folioBlta, folioMvto, monto,
                    folioChq ? QVariant(*folioChq) : QVariant()});
    }

    // `fecha` is the cheque's own date, `ingreso` its entry time. An unlinked cheque is picked by
    // the latter: 23:59:59 on 31 March is in March's journal, 00:00 on 1 April is not.
    qint64 cheque(const QString& numero, qint64 monto, const QDate& fecha, const QDateTime& ingreso,
                  const QString& runApo)
    {
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_numero, chq_fecha, monto_chq, "
                   "fec_ingreso, estado_chq) VALUES (?, '012', '4455001', ?, ?, ?, ?, 'cart')",
                   {runApo, numero, fecha, monto, ingreso});
        return cn.lastInsertId();
    }

    // `monto` is the part of the cheque that pays this movement, so 100,000 can be split 50,000
    // and 50,000. With 0 the journal takes the smaller amount: a cheque of 300,000 on a movement
    // of 80,000 gives 80,000.
    void enlace(qint64 cheque, qint64 movimiento, qint64 monto, const QString& runApo, const QString& runAlu)
    {
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto, run_apo, run_alu) VALUES (?, ?, ?, ?, ?)",
                   {cheque, movimiento, monto, runApo, runAlu});
    }

    static QByteArray lee(const QString& ruta)
    {
        QFile f(ruta);
        // The marker text keeps a missing file apart from an empty one, which is a valid result
        // for a range without rows.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sin archivo)");
    }

    QTemporaryDir carpeta;
};

}  // namespace kalmeo::test
