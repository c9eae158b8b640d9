#pragma once
// A campus for the money rendition to a workbook: the school, two banks, and helpers that write a
// family, a receipt, a fee detail, a movement paying it and a cheque linked to a movement.

#include "finance/finanzas_fixture.h"

namespace kalmeo::test {

class RendicionExcelTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), "
                   "('016', 'BCI')");
    }

    void familia(const QString& rutApo, const QString& apellido, const QString& ciAlu, const QString& nombre)
    {
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, ?, 'ROJAS', 'ANA')",
                   {rutApo, apellido});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'ROJAS', ?)",
                   {ciAlu, apellido, nombre});
    }
    // A receipt; its internal folio.
    qint64 boleta(qint64 fisico, const QString& fecha, const QString& runApo, const QString& runAlu,
                  const QString& estado = QStringLiteral("aprb"), int tipo = 3)
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, "
                   "estado_blta, tipo_blta) VALUES (?, 'QRB001', ?, ?, ?, ?, ?, ?)",
                   {fisico, runApo, runAlu, fecha, fecha, estado, tipo});
        return cn.lastInsertId();
    }
    // A fee detail of 2026; its folio.
    qint64 detalle(const QString& runAlu, const QString& concepto, int mes)
    {
        cn.execute("INSERT INTO fnza_detalle_mensualidad (agno, mes, run_alu, concepto, monto_total, monto_tot_cuota) "
                   "VALUES (2026, ?, ?, ?, 50000, 50000)",
                   {mes, runAlu, concepto});
        return cn.lastInsertId();
    }
    // A movement of the receipt paying the detail, due on `vence`; its folio.
    qint64 pago(qint64 folioBlta, qint64 folioDtll, qint64 monto, const QString& tipo,
                const QString& vence = QStringLiteral("2026-03-05"))
    {
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago, fech_venc_cptos) "
                   "VALUES (?, ?, ?, ?)",
                   {folioDtll, tipo, monto, vence});
        const qint64 mvto = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)",
                   {folioBlta, folioDtll, mvto});
        return mvto;
    }
    // A cheque of `folio`, linked to the movement for `monto` of it.
    void cheque(qint64 folio, qint64 folioMvto, const QString& numero, qint64 montoChq, qint64 monto = 1,
                const QString& titular = QStringLiteral("ANA ROJAS"))
    {
        cn.execute("INSERT IGNORE INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, "
                   "chq_fecha, monto_chq, nom_titular, run_titular) VALUES (?, '', '016', '0123456', 'A', ?, "
                   "'2026-04-10', ?, ?, ?)",
                   {folio, numero, montoChq, titular, QStringLiteral("9%1-K").arg(folio)});
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) VALUES (?, ?, ?)", {folio, folioMvto, monto});
    }
};

}  // namespace kalmeo::test
