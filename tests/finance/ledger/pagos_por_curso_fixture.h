#pragma once
// A small campus of 2026 for the payments-by-course build: the school, its campus QRA001 and the
// pre-kinder annex QRA001NQX, basic education ("110") with its courses, and helpers that enrol a
// student, give it fee details and pay them with receipts.

#include "testkit/test_database.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kalmeo::test {

class PagosCursoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRA001', 'Brisa', '1111-1'), "
                   "('QRA001NQX', 'Brisa Prekinder', '1111-1')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Enseñanza Básica', 2), "
                   "('996', 'Prekinder', 1)");
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 1, 'A'), "
                   "(2026, '110', 1, 'B'), (2026, '110', 2, 'A'), (2025, '110', 3, 'A')");
    }

    struct Matricula {
        const char* fecMat = "2026-01-10";
        int numGra = 1;
        const char* letCur = "A";
        const char* beca = "0";   // ind_beca
        const char* mbeca = "0";  // ind_mbeca
        const char* tercio = "NO";
        double tercioPor = 0;
        const char* retiro = "1111-11-11";
    };
    // The student's record, enrolment and current course row.
    void alumno(const QString& run, const QString& apellido) { alumno(run, apellido, Matricula{}); }
    void alumno(const QString& run, const QString& apellido, const Matricula& m)
    {
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'Rojas', 'Ana')",
                   {run, apellido});
        curso(run, m);
    }
    // A further enrolment and course row of the same student.
    void curso(const QString& run, const Matricula& m)
    {
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, ind_beca, ind_mbeca, tercio, tercio_por, "
                   "fec_retiro) VALUES (?, 2026, ?, ?, ?, ?, ?, ?)",
                   {run, m.fecMat, m.beca, m.mbeca, m.tercio, m.tercioPor, m.retiro});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                   "VALUES (?, 2026, '110', ?, ?, ?, '1111-11-11', 'SI')",
                   {run, m.numGra, m.letCur, m.fecMat});
    }

    struct Cuota {
        const char* concepto = "esco";
        int mes = 3;
        qint64 total = 100000;
        qint64 beca = 0;       // monto_exen_bca
        qint64 hermano = 0;    // monto_exen_hno
        qint64 abono = 0;
        const char* colegio = "QRA001";
        const char* pago = "0000-00-00";
    };
    // A fee detail due on the 10th of its month; its net amount is the gross less the exemptions.
    int detalle(const QString& run, const Cuota& c)
    {
        const qint64 neto = c.total - c.beca - c.hermano;
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, colegio, fech_venc, monto_total, "
                   "monto_exen_bca, monto_exen_hno, monto_tot_cuota, monto_abono, fech_pago) "
                   "VALUES (?, ?, ?, 2026, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {run, c.concepto, c.mes, c.colegio, QDate(2026, c.mes < 3 ? 3 : c.mes, 10), c.total, c.beca,
                    c.hermano, neto, c.abono, c.pago});
        return cn.scalar("SELECT LAST_INSERT_ID()").toInt();
    }
    // A receipt of physical folio `fisico` paying each detail the amount beside it.
    void boleta(int fisico, const std::vector<std::pair<int, qint64>>& pagos, const char* estado = "aprb",
                const char* tipoDoc = "blta")
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, fecha_blta, estado_blta, tipo_doc) "
                   "VALUES (?, 'QRA001', '2026-03-05', ?, ?)",
                   {fisico, estado, tipoDoc});
        const int folio = cn.scalar("SELECT LAST_INSERT_ID()").toInt();
        for (const auto& [dtll, monto] : pagos) {
            cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, monto_pago) VALUES (?, ?)", {dtll, monto});
            const int mvto = cn.scalar("SELECT LAST_INSERT_ID()").toInt();
            cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)",
                       {folio, dtll, mvto});
        }
    }

    TestDatabase db;
    platform::Connection& cn = db.connection();
};

}  // namespace kalmeo::test
