#pragma once
// A campus for the sales book and its checks: the payment forms, two desks with their folio ranges,
// the four accounting warehouses, and two accounting stand-in company databases (one standing for
// TOLVENA, the other for CORPORACIONVQ) so a test tells which one a run read.

#include "finance/cashdesk/academias_fixture.h"
#include "finance/shared/contabilidad.h"

namespace kalmeo::test {

class LibroVentasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        baseTolvena = db.name() + QStringLiteral("_tol");
        baseCorporacion = db.name() + QStringLiteral("_corp");
        for (const QString& b : {baseTolvena, baseCorporacion}) {
            cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(b));
            CargaSustitutoContable(cn, b, QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
        }
        caja.basesContables = {baseTolvena, baseCorporacion};
        caja.sustitutoMariaDB = true;
        caja.baseContableTolvena = baseTolvena;
        caja.baseContableCorporacion = baseCorporacion;
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', ''), "
                   "('Bodega_CAJA', '1', '', ''), ('Bodega_BCI', '2', '', ''), ('Bodega_ZUR', '3', '', ''), "
                   "('Bodega_UPAGO', '4', '', '')");
        cn.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Contado'), "
                   "('chqe', 'Cheque'), ('tcre', 'Tarjeta de crédito'), ('tran', 'Transferencia')");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        // Desk 1 holds 100 to 199, desk 2 holds 200 to 299.
        rango(1, 100, 199, 1);
        rango(2, 200, 299, 1);
        almacen = finance::AlmacenSustituto(cn);
    }
    void TearDown() override
    {
        for (const QString& b : {baseTolvena, baseCorporacion})
            cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
        FinanzasTest::TearDown();
    }

    void rango(int caja, qint64 desde, qint64 hasta, int correlativo, const char* activo = "SI")
    {
        cn.execute("INSERT INTO fnza_cajas_folios (folio, folio_inicial, folio_final, activo, correlativo_caja) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {caja, desde, hasta, QString::fromLatin1(activo), correlativo});
    }
    // A receipt; its internal folio.
    qint64 boleta(qint64 fisico, const QString& fecha, const QString& estado = QStringLiteral("aprb"),
                  const QString& runApo = QStringLiteral("11111111-1"), const QString& runAlu = QStringLiteral("22222222-2"),
                  const QString& colegio = QStringLiteral("QRB001"))
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, "
                   "estado_blta) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {fisico, colegio, runApo, runAlu, fecha, fecha, estado});
        return cn.lastInsertId();
    }
    // A fee detail with its gross, net and paid amounts; its folio.
    qint64 cuota(qint64 total, qint64 neto, qint64 abono)
    {
        // Each detail its own student, so none clashes with another's month.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (agno, mes, run_alu, concepto, monto_total, monto_tot_cuota, "
                   "monto_abono) VALUES (2026, 3, ?, 'esco', ?, ?, ?)",
                   {QStringLiteral("A%1").arg(++cuotas_), total, neto, abono});
        return cn.lastInsertId();
    }
    // A movement of the receipt paying the detail; its folio.
    qint64 pago(qint64 folioBlta, qint64 folioDtll, qint64 monto, const QString& tipo = QStringLiteral("ctdo"))
    {
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago) VALUES (?, ?, ?)",
                   {folioDtll, tipo, monto});
        const qint64 mvto = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)",
                   {folioBlta, folioDtll, mvto});
        return mvto;
    }
    // A document of a stand-in company.
    void contable(const QString& base, qint64 folio, const QString& fecha, const QString& neto, int bodega = 1,
                  const QString& codaux = QStringLiteral("11111111-1"), const QString& tipo = QStringLiteral("B"))
    {
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, codaux, netoexento) "
                                  "VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(base),
                   {tipo, folio, QString::number(bodega), fecha, codaux, neto});
    }

    int cuotas_ = 0;
    QString baseTolvena, baseCorporacion;
    finance::AjustesCaja caja;
    std::unique_ptr<finance::AlmacenContable> almacen;
};

}  // namespace kalmeo::test
