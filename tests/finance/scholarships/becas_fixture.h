#pragma once
// A campus whose working year is 2026, with the students the scholarship change works on: each
// enrolled in 2026 (and in 2025, whose marks no change of 2026 may touch), with a course place,
// a guardian and fee details of both years.

#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/finanzas_fixture.h"
#include "testkit/scripted_dialogs.h"

#include <QDate>
#include <QString>

namespace kalmeo::test {

// A window test on a fresh database: the windows reach it as the campus connection, and the
// login the test sets up is put back afterwards.
class VentanaBecasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        common::ConexionBD = db.shared();
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }

    TestDatabase db;
    platform::Connection& cn = db.connection();

private:
    common::LoginState previo_;
};

class CambioBecasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
        common::loginState().AnnoActual = QStringLiteral("2026");
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }

    // A student of both years with the flags and kind given for 2026 (2025: a full scholarship,
    // free disposal at 100 %), three fee details a year marked with the kind.
    void alumno(const QString& rut, const QString& paterno, const QString& nombre, const char* indBeca,
                const char* indMbeca, const char* tercio, bool conCurso = true)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'ROJAS', ?)",
                   {rut, paterno, nombre});
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'ANA', ?, 'ROJAS')",
                   {QStringLiteral("A") + rut, paterno});
        for (int agno : {2025, 2026}) {
            const bool actual = agno == 2026;
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, ind_beca, "
                       "ind_mbeca, tercio, tercio_por) VALUES (?, ?, '110', 3, 'SI', ?, ?, ?, ?, ?)",
                       {rut, agno, QDate(agno, 1, 10), actual ? indBeca : "1", actual ? indMbeca : "0",
                        actual ? tercio : "SI", actual ? 0 : 100});
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {rut, QStringLiteral("A") + rut, agno});
            if (conCurso || !actual)
                cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                           "VALUES (?, ?, '110', 3, 'A', 'SI')",
                           {rut, agno});
            for (int mes : {3, 4, 5})
                cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, agno, mes, concepto, colegio, monto_total, "
                           "monto_exen_bca, monto_tot_cuota, monto_abono, tercio) "
                           "VALUES (?, ?, ?, 'esco', 'QRB001', 100000, 100000, 0, ?, ?)",
                           {rut, agno, mes, mes == 3 ? 100000 : 0,
                            actual ? (QString::fromLatin1(tercio) == "SI" ? "SI" : "NO") : "SI"});
        }
    }
    // "tercio tercio_por" of the student's enrolment of the year, then the marks of its fee details.
    QString marcas(const QString& rut, int agno)
    {
        return texto("SELECT CONCAT(m.tercio, ' ', CAST(m.tercio_por AS SIGNED), ' ', "
                     "(SELECT GROUP_CONCAT(d.tercio ORDER BY d.folio_dtll) FROM fnza_detalle_mensualidad d "
                     "WHERE d.run_alu = m.ci_alu AND d.agno = m.anno_mat)) FROM matriculas m "
                     "WHERE m.ci_alu = ? AND m.anno_mat = ?",
                     {rut, agno});
    }
    qint64 auditorias() { return numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Cambio de Becas'"); }

    ScriptedDialogs dialogos;
};

}  // namespace kalmeo::test
