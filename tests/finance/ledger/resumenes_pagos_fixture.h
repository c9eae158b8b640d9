#pragma once
// A small campus for the payment summaries: teaching types, students in their course rows of a
// year and fee details written straight into the table, each with its gross amount, exemptions,
// credit, state, campus code and due date.

#include "../finanzas_fixture.h"

#include <QDate>
#include <QString>

namespace kalmeo::test {

class ResumenesPagosTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des, ord_ens) VALUES "
                   "('996', 'PRE-KINDER', 'PK', 1), ('110', 'ENSEÑANZA BASICA', 'EB', 2), "
                   "('310', 'ENSEÑANZA MEDIA', 'EM', 3)");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES ('1111-1', 'Colegio Brisa', "
                   "'Av. Alameda 100')");
    }

    // A student in a course of `agno`: the current course row (or an earlier one, `actual` false).
    void alumno(const QString& run, const QString& codEns, int grado, const QString& letra, const QString& nombre = {},
                int agno = 2024, bool actual = true)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT ?, ?, 'PRUEBA', 'ALUMNO' "
                   "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM postulantes WHERE ci_alu = ?)",
                   {run, nombre.isEmpty() ? run : nombre, run});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                   "VALUES (?, ?, ?, ?, ?, '2024-01-10', ?, 'SI')",
                   {run, agno, codEns, grado, letra, actual ? QStringLiteral("1111-11-11") : QStringLiteral("2024-04-01")});
    }

    struct Cuota {
        qint64 total = 100000;
        qint64 bca = 0;
        qint64 hno = 0;
        qint64 conv = 0;
        qint64 desc = 0;
        qint64 tipoPago = 0;
        qint64 abono = 0;
        QString estado = QStringLiteral("impg");
        QString colegio = QStringLiteral("QRA001");
        QString concepto = QStringLiteral("esco");
    };
    // The fee detail of month `mes` (due on day 10 of it) of `agno`; its net amount is the gross
    // less the exemptions.
    void cuota(const QString& run, int mes, const Cuota& c, int agno = 2024)
    {
        const qint64 neto = c.total - c.bca - c.hno - c.conv - c.desc - c.tipoPago;
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc, monto_total, "
                   "monto_exen_hno, monto_exen_bca, monto_exen_desc, monto_exen_conv, monto_exen_tipo_pago, "
                   "monto_tot_cuota, monto_abono, estado_dtll) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {run, c.colegio, c.concepto, mes, agno, QDate(agno, std::max(mes, 1), 10), c.total, c.hno, c.bca, c.desc,
                    c.conv, c.tipoPago, neto, c.abono, c.estado});
    }
};

}  // namespace kalmeo::test
