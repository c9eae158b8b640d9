#pragma once
// A campus with one guardian of three students (confirmed, not yet confirmed, confirmed but
// withdrawn), each with ten fee months, a contract template for 2026 and 2025 and the label
// catalogue, one of whose query fragments would do harm if anything ran it.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/contracts/form_contratocrea.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include "finance/finanzas_fixture.h"

namespace kalmeo::test {

using namespace kalmeo::finance;

inline const QString kApo = QStringLiteral("12345678-5");

// The contract windows' session on a test database: the program folder of the source tree, an
// administrator, the campus connection and the reports' data source, the reports going to
// `presentador`. CierraSesionVentanasContrato undoes it.
inline void AbreSesionVentanasContrato(TestDatabase& db, platform::report::ReportControl::Presenter* presentador)
{
    auto& s = common::loginState();
    s.RutaApp = sourceDir() + QLatin1Char('/');
    s.CargoUsuario = QStringLiteral("#ADM#");
    s.ServidorBD = db.account().server;
    s.BaseDatosConectada = db.name();
    common::ConexionBD = db.shared();
    common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(), db.name(),
                         db.account().user, QString());
    common::CrystalReport().setPresenter(presentador);
}

inline void CierraSesionVentanasContrato()
{
    common::CrystalReport().setPresenter(nullptr);
    common::CrystalReport().setSelectionFormula(QString());  // the shared control keeps the last filters
    common::clearReportDataSources();
    common::ConexionBD.reset();
}

class ContratoTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('LETRAS', 'NO', ''), ('CODVQ', 'QRB001', '') "
                   "ON DUPLICATE KEY UPDATE valor = VALUES(valor)");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, nom_sostenedor) "
                   "VALUES ('1234-5', 'Colegio Brisa', 'Av. Central 1', 'Fundación Brisa')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo) "
                   "VALUES (?, 'ANA MARÍA', 'PÉREZ', 'SOTO', 'LOS AROMOS 123')",
                   {kApo});
        // Confirmed, not yet confirmed, and confirmed but withdrawn.
        alumno("1-9", "LUCÍA", "110", 3, "SI", true, "1111-11-11", 40000);
        alumno("2-7", "PEDRO", "310", 1, "NO", false, "1111-11-11", 30000);
        alumno("3-5", "TOMÁS", "110", 5, "SI", true, "2026-05-02", 10000);

        cn.execute("INSERT INTO cont_formato_cab (agno, txt) VALUES (2026, ?), (2025, 'Viejo')",
                   {QStringLiteral("Entre [NOM_APODERADO] RUT [CI_APO] y [NOM_COL], [FEC_ACTUAL]. [NOM_APODERADO] [SIN_VALOR]")});
        cn.execute("INSERT INTO cont_formato_linea (agno, orden, txt) VALUES "
                   "(2026, 1, 'Domicilio [DIRCOM_APO]; colegio en [DIRCOM_COL]'), "
                   "(2026, 2, 'Opción [OPCIONPAGO], [nom_apoderado]'), "
                   "(2026, 3, 'Anual UF [TOTALAGNO]'), (2025, 1, 'Cláusula de otro año')");
        // The catalogue's query fragments are never run: a harmful one changes nothing.
        cn.execute("INSERT INTO cont_camposlabel (tabla, label, descripcion, campo, `Where`) VALUES "
                   "('apoderados', '[CI_APO]', 'Rut', 'rut_apo as ci_apo', 'rut_apo = {RUT_APO}'), "
                   "('apoderados', '[NOM_APODERADO]', 'Nombre', 'x', ''), ('buscado', '[DIRCOM_APO]', 'Dir', 'x', ''), "
                   "('buscado', '[NOM_COL]', 'Colegio', 'x', ''), ('establecimientos', '[DIRCOM_COL]', 'Dir col', 'x', ''), "
                   "('fnza_mensualidad', '[TOTALAGNO]', 'Total', 'x', ''), "
                   "('fnza_mensualidad', '[TOTALCUOTAS]', 'Cuotas', 'x', ''), "
                   "('generado', '[FEC_ACTUAL]', 'Fecha', 'now() as fec_actual', ''), "
                   "('generado', '[VALORCUOTA]', 'Cuota', 'x', ''), ('traspasadoprg', '[OPCIONPAGO]', 'Opcion', '', ''), "
                   "('buscado', '[SIN_VALOR]', 'Dañina', 'DELETE FROM apoderados', '1=1; DROP TABLE cfg')");
    }

    void alumno(const char* rut, const char* nombre, const char* codEns, int grado, const char* confirmado, bool fecha,
                const char* retiro, int cuota)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, ?, 'PÉREZ', 'SOTO')",
                   {rut, nombre});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {rut, kApo});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat_r, "
                   "fec_retiro) VALUES (?, 2026, ?, ?, 'SI', ?, ?, ?)",
                   {rut, codEns, grado, confirmado, fecha ? QVariant(QDate(2025, 12, 1)) : QVariant(), retiro});
        for (int mes = 3; mes <= 12; ++mes)
            cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_total, "
                       "monto_tot_cuota) VALUES (?, 'esco', ?, 2026, ?, ?, ?)",
                       {rut, mes, QDate(2026, mes, 10), cuota, cuota});
        // The enrolment fee counts in the amounts and stays out of the monthly totals.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota) "
                   "VALUES (?, 'ct00', 2, 2026, 0, 0)",
                   {rut});
    }

    // The student's earlier enrolment of 2026, withdrawn before the one he has now: two rows of the year.
    void matriculaAnteriorRetirada(const char* rut)
    {
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, "
                   "fec_mat_r, fec_retiro) SELECT ci_alu, anno_mat, cod_ens, num_gra, 'NO', 'SI', '2025-10-01', "
                   "'2025-10-01', '2025-11-15' FROM matriculas WHERE ci_alu = ? AND anno_mat = 2026",
                   {rut});
    }

    Form_ContratoCrea worker(const QString& opm, const QString& tpago = QStringLiteral("A"))
    {
        Form_ContratoCrea f(cn);
        f.cajas = {kApo, QStringLiteral("2026"), tpago, QStringLiteral("1103A"), opm};
        return f;
    }

    QString cabecera(const QString& agno = QStringLiteral("2026"))
    {
        return texto("SELECT TXT FROM tmp_contratocab WHERE CI_APO = ? AND AGNO = ?", {kApo, agno});
    }
    QString clausula(int orden) { return texto("SELECT TXT FROM tmp_contrato WHERE CI_APO = ? AND ORDEN = ? AND AGNO = '2026'", {kApo, orden}); }
    QString contDatos()
    {
        return texto("SELECT CONCAT_WS('|', opcion_pago, fecha_contrato = CURDATE(), valor_cuota, total_cuotas, num_cuotas, "
                     "encargado) FROM cont_datos WHERE ci_apo = ?",
                     {kApo});
    }
    qint64 bitacoras(const QString& detalle)
    {
        return numero("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = ? AND accion = 'Contrato Apoderado' "
                      "AND accion_detalle = ?",
                      {kApo, detalle});
    }
};

}  // namespace kalmeo::test
