/*
 * Prepares one campus and offers small writers for the rows behind a receipt. The returned folios
 * chain the calls: boleta and detalle come first, pago needs both, and enlaza joins the folio from
 * cheque to the one from pago. The helpers check nothing, so amounts that should agree are up to
 * the test. While a test runs, its connection is also published in the global common::ConexionBD.
 */
#pragma once
// A campus for the collection sheet and the renditions: its name, two banks, and helpers for
// students, guardians, receipts with their movements and fee details, and cheques linked to
// movements. Everything is 2026.

#include "common/conexion.h"
#include "finance/finanzas_fixture.h"

namespace kalmeo::test {

class RendicionesTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the inserts below need the database it prepares.
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', '')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'Colegio Brisa')");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('1', 'Banco de Chile'), ('16', 'BCI')");
        common::ConexionBD = db.shared();
    }
    void TearDown() override
    {
        // The global lets go of the connection before the base tears down, so it does not carry
        // over into the next test.
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }

    // Writes the student and a 2026 enrolment, but no course row. Without a call to curso the
    // collection sheet has no class letter to show, as in "2 Media" against "1 A Basica".
    void alumno(const QString& ci, const QString& paterno, const QString& nombre, const QString& codEns = "110",
                int grado = 1, const QString& activo = "SI")
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'Rojas', ?)",
                   {ci, paterno, nombre});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                   "VALUES (?, 2026, ?, ?, ?, '2026-01-10', '1111-11-11')",
                   {ci, codEns, grado, activo});
    }
    // The defaults match those of alumno; for another level the tests pass the same codEns and
    // grado to both.
    void curso(const QString& ci, const QString& letra, const QString& codEns = "110", int grado = 1)
    {
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                   "VALUES (?, 2026, ?, ?, ?, 'SI')",
                   {ci, codEns, grado, letra});
    }
    void apoderado(const QString& rut, const QString& ape1, const QString& noms)
    {
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, ?, 'Vera', ?)",
                   {rut, ape1, noms});
    }
    // A receipt; its internal folio.
    qint64 boleta(qint64 fisico, const QString& apo, const QString& alu, const QString& fecha = "2026-03-05",
                  const QString& estado = "aprb")
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, "
                   "estado_blta) VALUES (?, 'QRB001', ?, ?, ?, ?, ?)",
                   {fisico, apo, alu, fecha, fecha, estado});
        return cn.lastInsertId();
    }
    // A fee detail of the student; its folio.
    qint64 detalle(const QString& alu, qint64 cuota, const QString& concepto = "esco", int mes = 3)
    {
        // The amount goes into both total columns, and monto_abono stays at 0 because pago does
        // not update it.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (agno, mes, run_alu, concepto, monto_total, monto_tot_cuota, "
                   "monto_abono) VALUES (2026, ?, ?, ?, ?, ?, 0)",
                   {mes, alu, concepto, cuota, cuota});
        return cn.lastInsertId();
    }
    // A movement of the receipt paying the detail; its folio.
    qint64 pago(qint64 folioBlta, qint64 folioDtll, qint64 monto, const QString& tipo = "ctdo")
    {
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago) VALUES (?, ?, ?)",
                   {folioDtll, tipo, monto});
        // Read before the next insert, as the id belongs to the connection's latest one.
        const qint64 mvto = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)",
                   {folioBlta, folioDtll, mvto});
        return mvto;
    }
    // A cheque of the guardian; its folio.
    qint64 cheque(const QString& apo, const QString& numero, qint64 monto, const QString& titular = "Titular Uno",
                  const QString& banco = "1")
    {
        // Account, series and date are fixed, so cheque 500 shows up in the rendition as "00123 -
        // A - 500" with 10-04-2026.
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "run_titular, nom_titular, monto_chq, estado_chq) VALUES (?, ?, '00123', 'A', ?, '2026-04-10', ?, ?, "
                   "?, 'cart')",
                   {apo, banco, numero, apo, titular, monto});
        return cn.lastInsertId();
    }
    // monto is the part of the cheque used for this movement; a cheque of 10000 can be split as
    // 5000 and 5000 over two links.
    void enlaza(qint64 folioChq, qint64 folioMvto, qint64 monto)
    {
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) VALUES (?, ?, ?)", {folioChq, folioMvto, monto});
    }
};

}  // namespace kalmeo::test
