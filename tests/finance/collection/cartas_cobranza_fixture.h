/*
 * Prepares the database state that the collection letter tests start from and wraps the calls they
 * repeat. SetUp writes the campus and a first format, and the helpers then add rows for 2026, the
 * year it also puts in the login state. A student has to be added before the fees, and the date
 * fixed by the test before genera() runs, because the overdue months are counted from the current
 * day. The remaining helpers read back what a run wrote.
 */
#pragma once
// A campus for the collection letters: its school, teaching types, labels and a format of
// condition 2, and helpers that add students, guardians and overdue months.

#include "common/login_state.h"
#include "finance/collection/cartas_cobranza.h"
#include "finance/finanzas_fixture.h"

namespace kalmeo::test {

using namespace kalmeo::finance;

// A campus with its school, the teaching types, the labels and a format of condition 2.
class CartasCobranzaTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // The login state is shared by the whole program, so the year is set here for each test
        // and does not depend on the test that ran before.
        common::loginState().AnnoActual = "2026";
        // Clears the schools first, so that COLEGIO ANDES is the one a letter can name.
        cn.execute("DELETE FROM establecimientos");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('9999', 'COLEGIO ANDES')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRA001', 'Andes', '9999') "
                   "ON DUPLICATE KEY UPDATE cod_rbd = '9999'");
        cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Basica', 2), "
                   "('310', 'Media', 3), ('010', 'Kinder', 1)");
        // The source of a label's value is given by tabla. The two labels of apoderados also name
        // a field; the date and the school need none.
        cn.execute("INSERT INTO cob_labels (label, descripcion, campo, tabla) VALUES ('rut', 'Rut', 'RUT_APO', 'apoderados'), "
                   "('nombre', 'Nombre', 'NOMS_APO', 'apoderados'), ('fecha', 'Fecha', '', 'fechagen'), "
                   "('colegio', 'Colegio', '', 'establecimientos')");
        formato(1, 2, "Segundo aviso");
    }

    void formato(int n, int condicion, const QString& titulo)
    {
        cn.execute("INSERT INTO cob_cartaformato (nformato, titulo, descripcion, cond_cuotas) VALUES (?, ?, 'd', ?)",
                   {n, titulo, condicion});
        // A format has five paragraphs, one row each. The number n is bound once per row, with the
        // body's text between the second and the third.
        cn.execute("INSERT INTO cob_cartacabdeta (nformato, tpar, texto) VALUES (?, 'CAB', 'Sr(a). [nombre] [rut]'), "
                   "(?, 'CUE', ?), (?, 'DET', 'Su deuda:\r\n'), (?, 'POS', 'Atte.'), (?, 'FIN', '[colegio]')",
                   {n, n, QStringLiteral("Formato %1 [fecha]").arg(n), n, n, n});
    }

    // A student of `apo` in course cod_ens/num_gra/let_cur for 2026, enrolled; `cheque` marks a cheque payer.
    void alumno(const QString& run, const QString& apo, const QString& codEns, int grado, const QString& letra,
                bool cheque = false)
    {
        // The surname is AP and the first three characters of the run, so 11111111-1 becomes
        // AP111. INSERT IGNORE here and for the guardian lets brothers share a guardian.
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'ANA', ?, 'SOTO')",
                   {run, QStringLiteral("AP") + run.left(3)});
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo, noms_apo, ape1_apo, dir_apo) VALUES (?, 'LUIS', 'ROJAS', 'O''Higgins 12')",
                   {apo});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {run, apo});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                   "VALUES (?, 2026, ?, ?, ?, '2026-01-10', '1111-11-11', 'SI')",
                   {run, codEns, grado, letra});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, ind_cheq) "
                   "VALUES (?, 2026, ?, ?, 'SI', '2026-01-10', ?)",
                   {run, codEns, grado, cheque ? 1 : 0});
    }
    // The month row of `apo` and the student's detail under it, owing `total - abono`.
    void cuota(const QString& apo, const QString& run, int mes, qint64 total, qint64 abono = 0)
    {
        // Finds the guardian's month row or creates it, so the fees of brothers hang from one
        // folio. Zero is taken as no row yet.
        qint64 folio = numero("SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = ? AND mes = ? AND agno = 2026", {apo, mes});
        if (folio == 0) {
            cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES (?, 'QRA001', ?, 2026)", {apo, mes});
            folio = cn.lastInsertId();
        }
        // The month row accumulates what its details add: brothers with 50000 and 60000 leave
        // 110000. Both levels must agree, since the tests rely on the month for the overdue count
        // and on the details for the amount.
        cn.execute("UPDATE fnza_mensualidad SET monto_mens = monto_mens + ?, abono_mens = abono_mens + ? WHERE folio_mens = ?",
                   {total, abono, folio});
        cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, monto_tot_cuota, "
                   "monto_abono) VALUES (?, ?, 'QRA001', 'esco', ?, 2026, ?, ?)",
                   {folio, run, mes, total, abono});
    }

    // Selects and writes in one go on the same connection. Tests that change data between the two
    // steps call them separately.
    ResultadoCartas genera(int formato, int condicion)
    {
        return GeneraCartas(SeleccionaCartas({formato, condicion}, cn), cn);
    }
    QStringList cartas()
    {
        QStringList l;
        // CONCAT_WS skips a NULL field together with its separator, so a missing value shows as a
        // row with fewer bars.
        for (auto rs = cn.query("SELECT CONCAT_WS('|', fol_aut, rut_apo, nformato, total_deuda, cursoentrega) FROM "
                                "hist_cobcartacab ORDER BY fol_aut");
             !rs.eof(); rs.moveNext())
            l << rs.field(0).toString();
        return l;
    }
    // Adds the rows of the four tables a run writes to. Zero means that nothing was left in them,
    // and an unchanged sum means that a refused run added nothing.
    qint64 escrito()
    {
        return filas("hist_cobcartacab") + filas("hist_cobcarta") + filas("hist_deudaxcur") + filas("hist_cartaimpre");
    }
};

}  // namespace kalmeo::test
