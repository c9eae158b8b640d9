#pragma once
// A campus for the debt lists: students in courses, their guardians of each year with address and
// phones, and fee details owing what a case needs, written straight into the tables.

#include "finance/finanzas_fixture.h"

#include <QDate>
#include <QString>

namespace kalmeo::test {

class DeudaAlumnosTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO establecimientos (nom_est) VALUES ('COLEGIO ARDESSA')");
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13101', 'SANTIAGO')");
    }

    // The guardian's record (its commune known unless `comuna` says otherwise).
    void apoderado(const QString& rut, const QString& nombre, const QString& comuna = QStringLiteral("13101"))
    {
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo, "
                   "fon_c_apo, empresa_fon, cel_apo, email) VALUES (?, ?, 'PEREZ', 'ANA', 'LOS ROBLES 12', ?, "
                   "'221234567', '=1+1', '987654321', 'ana@correo.cl')",
                   {rut, nombre, comuna});
    }
    // The student's applicant record, course place and guardian link of the year.
    void alumno(const QString& run, const QString& rutApo, int agno, const QString& codEns = QStringLiteral("110"),
                int numGra = 3, const QString& letra = QStringLiteral("A"), const QString& activo = QStringLiteral("SI"))
    {
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'SOTO', "
                   "'JUAN')",
                   {run, QStringLiteral("ALUMNO ") + run.left(8)});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) VALUES "
                   "(?, ?, ?, ?, ?, ?, '1111-11-11')",
                   {run, agno, codEns, numGra, letra, activo});
        vinculo(run, rutApo, agno);
    }
    void vinculo(const QString& run, const QString& rutApo, int agno)
    {
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {run, rutApo, agno});
    }
    // A fee detail of the month owing `saldo` (credited `abono`, paid on `pago` when given).
    void cuota(const QString& run, int agno, int mes, qint64 saldo, const QDate& vence, qint64 abono = 0,
               const QDate& pago = {}, const QString& uf = QStringLiteral("0"), const QString& concepto = {})
    {
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_total, "
                   "monto_tot_cuota, monto_abono, fech_pago, monto_tot_cuota_UF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {run, concepto.isEmpty() ? conceptoDelMes(mes) : concepto, mes, agno, vence,
                    saldo + abono, saldo + abono, abono,
                    pago.isValid() ? pago.toString(Qt::ISODate) : QStringLiteral("0000-00-00"), uf});
    }
    static QString conceptoDelMes(int mes)
    {
        return mes == 1 ? QStringLiteral("inco") : mes == 2 ? QStringLiteral("ct00") : QStringLiteral("esco");
    }
    void ajuste(const QString& param, const QString& valor)
    {
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES (?, ?, '') ON DUPLICATE KEY UPDATE valor = VALUES(valor)",
                   {param, valor});
    }

    // The record set's rows, each field as its text ("Null" for a null), joined by "|".
    static QStringList filasTexto(const platform::RecordSet& rs)
    {
        QStringList r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            QStringList f;
            for (int c = 0; c < rs.columnCount(); ++c)
                f << (rs.at(i, c).isNull() ? QStringLiteral("Null") : rs.at(i, c).toString());
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    static QStringList columnas(const platform::RecordSet& rs)
    {
        QStringList r;
        for (int c = 0; c < rs.columnCount(); ++c)
            r << rs.columnName(c);
        return r;
    }
};

}  // namespace kalmeo::test
