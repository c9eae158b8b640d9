// The registered and enrolled control on a fresh campus database: one row per physical folio with
// the amount of all its movements, the course label, what is left of the concept's yearly total,
// the receipts left out, and two workstations building at once.

#include "students/enrolment/inscritos_matriculados.h"

#include "testkit/estaciones.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

class InscritosMatriculadosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ejecuta("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        ejecuta("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'Colegio Brisa'), "
                "('QRA001', 'Red Vorena Tolvena')");
        alumno("11111111-1", "996", 1, "SI", 2026);
        alumno("22222222-2", "110", 2, "SI", 2026);
        alumno("33333333-3", "110", 2, "NO", 2026);  // withdrawn
        ejecuta("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                "('11111111-1', 2026, '996', 1, 'A', 'SI'), ('22222222-2', 2025, '110', 1, 'B', 'SI')");
        // Fee details: folio, student, concept, month, year, yearly amount.
        ejecuta("INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, concepto, mes, agno, monto_tot_cuota) VALUES "
                "(1, '11111111-1', 'ct00', 2, 2026, 200000), (2, '11111111-1', 'esco', 3, 2026, 100000), "
                "(3, '22222222-2', 'esco', 3, 2026, 100000), (4, '33333333-3', 'esco', 3, 2026, 100000), "
                "(5, '22222222-2', 'esco', 3, 2025, 90000), (6, '22222222-2', 'ct00', 2, 2026, 150000)");
        // Receipts: folio, physical folio, kind, student, state; then their movements on details.
        recibo(1, 100, 3, "11111111-1", "aprb", {{1, 200000}, {2, 100000}});  // two concepts, one row
        recibo(2, 101, 3, "22222222-2", "aprb", {{3, 40000}});
        recibo(3, 101, 4, "22222222-2", "aprb", {{3, 10000}});  // the same physical folio
        recibo(4, 102, 3, "22222222-2", "nula", {{6, 150000}});  // annulled
        recibo(5, 103, 3, "33333333-3", "aprb", {{4, 100000}});  // inactive enrolment
        recibo(6, 104, 3, "22222222-2", "aprb", {{5, 90000}});   // a detail of another year
    }
    void ejecuta(const QString& sql, const platform::Params& p = {}) { db.connection().execute(sql, p); }
    void alumno(const char* run, const char* codEns, int grado, const char* activo, int anno)
    {
        ejecuta("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'SOTO', 'PAZ', ?)",
                {QString::fromLatin1(run), QString::fromLatin1(run).left(2)});
        ejecuta("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
                "VALUES (?, ?, ?, ?, ?, '2025-12-01')",
                {QString::fromLatin1(run), anno, QString::fromLatin1(codEns), grado, QString::fromLatin1(activo)});
    }
    void recibo(int folio, int fisico, int tipo, const char* run, const char* estado,
                std::initializer_list<std::pair<int, int>> pagos)
    {
        ejecuta("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, tipo_blta, run_alu, run_apo, estado_blta, "
                "fecha_pago) VALUES (?, ?, ?, ?, 'A-1', ?, '2026-03-05')",
                {folio, fisico, tipo, QString::fromLatin1(run), QString::fromLatin1(estado)});
        for (const auto& [dtll, monto] : pagos) {
            ejecuta("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, monto_pago) VALUES (?, ?)", {dtll, monto});
            ejecuta("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, LAST_INSERT_ID())",
                    {folio, dtll});
        }
    }
    static QStringList filas(platform::Connection& cn)
    {
        const platform::RecordSet rs = cn.query(
            "SELECT correlativo, folio, run_alu, monto_pago, concepto, cuota, curso, saldo, agno, nivel "
            "FROM temp_inscritos ORDER BY correlativo");
        QStringList v;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            QStringList f;
            for (int c = 0; c < rs.columnCount(); ++c)
                f << rs.at(i, c).toString();
            v << f.join('|');
        }
        return v;
    }

    test::TestDatabase db;
};

TEST_F(InscritosMatriculadosTest, UnaFilaPorFolioFisicoConLoQueQuedaDelConcepto)
{
    auto puesto = db.openAnother();
    EXPECT_EQ(PreparaInscritosMatriculados(2026, *puesto), "Colegio Brisa");
    EXPECT_EQ(filas(*puesto),
              (QStringList{// the enrolment fee and a monthly fee: the yearly enrolment fee less the whole receipt
                           "1|100|11111111-1|300000|ct00|-100000|1 A PreKinder|0|2026|PreKinder",
                           // two receipts of one physical folio, no course row of the year: no letter
                           "2|101|22222222-2|50000|esco|50000|2 Basica|0|2026|Basica"}));
    // The next year, before any receipt: nothing.
    EXPECT_TRUE((PreparaInscritosMatriculados(2027, *puesto), filas(*puesto)).isEmpty());
}

TEST_F(InscritosMatriculadosTest, LaSedeTolvenaSeNombraSolaYCadaPuestoLeeLoSuyo)
{
    ejecuta("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    auto a = db.openAnother();
    auto b = db.openAnother();
    std::vector<std::function<void()>> tareas{[&] { PreparaInscritosMatriculados(2026, *a); },
                                              [&] { EXPECT_EQ(PreparaInscritosMatriculados(2025, *b), "Tolvena"); }};
    EXPECT_TRUE(test::aLaVez(tareas).isEmpty());
    EXPECT_EQ(filas(*a).size(), 2);
    EXPECT_EQ(filas(*b).size(), 0) << "2025 has no enrolment of these students";
}

}  // namespace
}  // namespace kalmeo::students
