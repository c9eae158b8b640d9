#include "finance/scholarships/ui/form_pagos_alumnos_con_beca.h"

#include "finance/scholarships/becas_fixture.h"
#include "finance/scholarships/pagos_becados.h"
#include "platform/ui/grid.h"
#include "testkit/xlsx_lectura.h"

#include <QFrame>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Former holders of 2024 paying in 2025: P1 (3º A of basic, under two guardians) and P5 (kinder,
// a course place without a letter); and those left out: P2 (a full scholarship again in 2025), P3
// (the 2024 scholarship never confirmed), P4 (inactive in 2025).
class PagosBecados : public test::CambioBecasTest {
protected:
    void SetUp() override
    {
        CambioBecasTest::SetUp();
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, des_ens_abrev) VALUES "
                   "('010', 'Parvularia', 1, 'PARV'), ('110', 'Basica', 2, 'EB')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES "
                   "('G1', 'ANA', 'PEREZ', 'LOPEZ'), ('G2', 'LUIS', 'SOTO', 'DIAZ'), ('G5', 'EVA', '=MORA', 'PAZ')");
        estudiante("P1", "110", "A", "1", true, "SI", "0", {"G2", "G1"});
        estudiante("P5", "010", nullptr, "1", true, "SI", "0", {"G5"});
        estudiante("P2", "110", "B", "1", true, "SI", "1", {"G1"});
        estudiante("P3", "110", "A", "1", false, "SI", "0", {"G1"});
        estudiante("P4", "110", "A", "1", true, "NO", "0", {"G1"});
        for (const char* p : {"P1", "P5", "P2", "P3", "P4"})
            for (int mes = 3; mes <= 12; ++mes)
                cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, agno, mes, concepto, colegio, monto_total, "
                           "monto_tot_cuota, monto_abono) VALUES (?, 2025, ?, 'esco', 'QRB001', 90000, 90000, ?)",
                           {p, mes, mes <= 4 ? 90000 : mes == 5 ? 45000 : 0});
        // A detail of the year before never counts.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, agno, mes, concepto, colegio, monto_tot_cuota, "
                   "monto_abono) VALUES ('P1', 2024, 3, 'esco', 'QRB001', 70000, 70000)");
    }
    void estudiante(const char* rut, const char* ens, const char* letra, const char* beca2024, bool confirmada,
                    const char* activo2025, const char* beca2025, std::initializer_list<const char*> apoderados)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'ROJAS', 'VERA', ?)",
                   {rut, rut});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_mat_r, ind_beca, "
                   "num_mat) VALUES (?, 2024, ?, 2, 'SI', '2024-01-10', ?, ?, 1), "
                   "(?, 2025, ?, 3, ?, '2025-01-10', '2025-01-10', ?, ?)",
                   {rut, ens, confirmada ? QVariant(QDate(2024, 1, 10)) : QVariant(), beca2024, rut, ens, activo2025,
                    beca2025, QString::fromLatin1(rut).mid(1).toInt()});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, 2025, ?, 3, ?, ?)",
                   {rut, ens, letra ? QVariant(QString::fromLatin1(letra)) : QVariant(), activo2025});
        for (const char* apo : apoderados)
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2025)", {rut, apo});
    }
    static QString fila(const platform::FlexGrid& g, int f)
    {
        QStringList c;
        for (int col = 0; col < g.cols(); ++col)
            c << g.textMatrix(f, col);
        return c.join(QLatin1Char('|'));
    }
};

TEST_F(PagosBecados, ListsFromMarchUpToTheMonthEachFeeDetailOnceWhateverTheGuardianRows)
{
    struct Caso {
        QDate hoy;
        int campos;
        const char* ultima;  // heading of the last column
        const char* p1;      // P1's row
    };
    const Caso casos[] = {
        {QDate(2025, 3, 31), 8, "PAGADO_MARZO_2025", "2|P1|ROJAS VERA P1|EB|3º A|G1|ANA PEREZ LOPEZ|90000|90000"},
        {QDate(2025, 4, 2), 9, "PAGADO_ABRIL_2025", "2|P1|ROJAS VERA P1|EB|3º A|G1|ANA PEREZ LOPEZ|90000|90000|90000"},
        {QDate(2025, 5, 20), 10, "PAGADO_MAYO_2025",
         "2|P1|ROJAS VERA P1|EB|3º A|G1|ANA PEREZ LOPEZ|90000|90000|90000|45000"},
        {QDate(2025, 12, 1), 17, "PAGADO_DICIEMBRE_2025",
         "2|P1|ROJAS VERA P1|EB|3º A|G1|ANA PEREZ LOPEZ|90000|90000|90000|45000|0|0|0|0|0|0|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hoy.toString(Qt::ISODate).toStdString());
        Form_pagos_alumnos_con_beca v([&] { return c.hoy; });
        v.carga();
        EXPECT_EQ(v.windowTitle(), "Pagos 2025 alumnos con beca 2024");
        v.Command1_Click();
        EXPECT_TRUE(v.Frame2->isHidden());
        const platform::FlexGrid& g = *v.MSFlexGrid1;
        ASSERT_EQ(g.cols(), c.campos + 1);
        ASSERT_EQ(g.rows(), 3);  // P5 (kinder first), P1
        EXPECT_EQ(g.textMatrix(0, 0), "Nº");
        EXPECT_EQ(fila(g, 0).section('|', 1, 8), "RUT|ALUMNO|NIVEL|CURSO|RUT_APO|APODERADO|A_PAGAR_2025|PAGADO_MARZO_2025");
        EXPECT_EQ(g.textMatrix(0, c.campos), c.ultima);
        EXPECT_EQ(fila(g, 1).section('|', 0, 6), "1|P5|ROJAS VERA P5|PARV|Null|G5|EVA =MORA PAZ");
        EXPECT_EQ(fila(g, 2), c.p1);
    }
}

TEST_F(PagosBecados, JanuaryAndFebruaryHaveNothingYetAndAnEmptyListKeepsTheGrid)
{
    Form_pagos_alumnos_con_beca v([] { return QDate(2025, 6, 1); });
    v.carga();
    v.Command1_Click();
    ASSERT_EQ(v.MSFlexGrid1->rows(), 3);

    for (int mes : {1, 2}) {
        Form_pagos_alumnos_con_beca enero([mes] { return QDate(2025, mes, 20); });
        enero.carga();
        dialogos.expectMessage("aún no hay meses");
        enero.Command1_Click();
        dialogos.verify();
        EXPECT_EQ(enero.MSFlexGrid1->rows(), 2);
    }

    cn.execute("UPDATE matriculas SET ind_beca = '1' WHERE anno_mat = 2025");
    v.Command1_Click();
    EXPECT_EQ(v.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(2, 1), "P1");
}

TEST_F(PagosBecados, TheYearsAreTheCampusSettingsAndNameTheTitleAndColumns)
{
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PagosBecadosAgnoBeca', '2025', ''), "
               "('PagosBecadosAgno', '2026', '')");
    // Holders of 2025 (P2) paying in 2026 without a scholarship.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, ind_beca, num_mat) "
               "VALUES ('P2', 2026, '110', 4, 'SI', '2026-01-10', '0', 1)");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
               "VALUES ('P2', 2026, '110', 4, 'B', 'SI')");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('P2', 'G2', 2026)");
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, agno, mes, concepto, colegio, monto_tot_cuota, monto_abono) "
               "VALUES ('P2', 2026, 3, 'esco', 'QRB001', 95000, 10000)");
    Form_pagos_alumnos_con_beca v([] { return QDate(2026, 3, 9); });
    v.carga();
    EXPECT_EQ(v.windowTitle(), "Pagos 2026 alumnos con beca 2025");
    v.Command1_Click();
    ASSERT_EQ(v.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(fila(*v.MSFlexGrid1, 0), "Nº|RUT|ALUMNO|NIVEL|CURSO|RUT_APO|APODERADO|A_PAGAR_2026|PAGADO_MARZO_2026");
    EXPECT_EQ(fila(*v.MSFlexGrid1, 1), "1|P2|ROJAS VERA P2|EB|4º B|G2|LUIS SOTO DIAZ|95000|10000");
}

TEST_F(PagosBecados, TheWorkbookHoldsTheGridWithoutItsNumbersNullsEmptyAndFormulaTextAsText)
{
    Form_pagos_alumnos_con_beca v([] { return QDate(2025, 5, 20); });
    v.carga();
    v.Command1_Click();
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("becados.xlsx");
    v.Command2_Click(ruta);
    const auto hoja = test::LeeHojaXlsx(ruta);
    ASSERT_FALSE(hoja.empty());
    const auto celda = [&](int f, int c) {
        const auto it = hoja.find({f, c});
        return it == hoja.end() ? test::CeldaXlsx{} : it->second;
    };
    EXPECT_EQ(celda(1, 1).valor, "RUT");
    EXPECT_TRUE(celda(1, 1).negrita);
    EXPECT_EQ(celda(1, 1).tamano, 12);
    EXPECT_EQ(celda(1, 10).valor, "PAGADO_MAYO_2025");
    EXPECT_TRUE(hoja.find({1, 11}) == hoja.end());
    EXPECT_EQ(celda(2, 1).valor, "P5");
    EXPECT_TRUE(celda(2, 4).valor.isEmpty());  // the course without a letter: Null in the grid
    EXPECT_EQ(celda(2, 6).valor, "EVA =MORA PAZ");
    EXPECT_FALSE(celda(2, 6).formula);
    EXPECT_EQ(celda(3, 1).valor, "P1");
    EXPECT_EQ(celda(3, 7).valor, "90000");
    EXPECT_EQ(celda(3, 7).tipo, "n");
    EXPECT_EQ(celda(3, 10).valor, "45000");
    EXPECT_TRUE(hoja.find({4, 1}) == hoja.end());
    EXPECT_EQ(v.pgbar->value(), 2);
}

}  // namespace
