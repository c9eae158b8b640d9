#include "finance/ledger/tercio.h"

#include "finance/finanzas_fixture.h"

#include <algorithm>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

class TercioTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRA001', '')");
    }

    struct Cuota {
        const char* concepto;
        int mes;
        qint64 total;
        qint64 hermano = 0;
        qint64 convenio = 0;
        qint64 descuento = 0;
        qint64 tipoPago = 0;
        qint64 beca = 0;
        const char* tercio = "NO";
        const char* colegio = "QRA001";
    };

    // An enrolled student placed in a course (marked as a third holder, so the clearing shows) with
    // the fees given.
    void alumno(const QString& run, int agno, std::initializer_list<Cuota> cuotas, const char* ingreso = "2024-03-15",
                int lugares = 1, const char* beca = "0")
    {
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, ind_beca, ind_mbeca, tercio, tercio_por) "
                   "VALUES (?, ?, ?, '0', 'SI', 9.9)",
                   {run, agno, beca});
        for (int i = 0; i < lugares; ++i)
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu, fec_mat) VALUES (?, ?, 'SI', ?)",
                       {run, agno, QString(ingreso).replace("2024", QString::number(agno))});
        for (const Cuota& c : cuotas) {
            const qint64 neto = std::max<qint64>(0, c.total - c.hermano - c.convenio - c.descuento - c.tipoPago - c.beca);
            cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, colegio, monto_total, "
                       "monto_exen_hno, monto_exen_conv, monto_exen_desc, monto_exen_tipo_pago, monto_exen_bca, "
                       "monto_tot_cuota, tercio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {run, c.concepto, c.mes, agno, c.colegio, c.total, c.hermano, c.convenio, c.descuento, c.tipoPago,
                        c.beca, neto, c.tercio});
        }
    }
    // A year's plan of 1,200,000 whose enrolment fee and December fee are both 100,000 net, with
    // the sibling and agreement exemptions given on March.
    void alumnoAnual(const QString& run, int agno, qint64 hermanoMarzo, qint64 convenioMarzo = 0, qint64 descuento = 0,
                     const char* ingreso = "2024-03-15", int lugares = 1)
    {
        alumno(run, agno,
               {{"ct00", 2, 100000},
                {"esco", 3, 110000, hermanoMarzo, convenioMarzo, descuento},
                {"esco", 4, 110000},
                {"esco", 5, 110000},
                {"esco", 6, 110000},
                {"esco", 7, 110000},
                {"esco", 8, 110000},
                {"esco", 9, 110000},
                {"esco", 10, 110000},
                {"esco", 11, 110000},
                {"esco", 12, 110000, 10000}},
               ingreso, lugares);
    }
    void fondo(int agno, const QString& codLicencia, const QString& cola)
    {
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CodLicencia', ?, '', ?), "
                   "('Cola_Disp', ?, '', ?)",
                   {codLicencia, QString::number(agno), cola, QString::number(agno)});
    }
    QString marcas(int agno)
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(m.ci_alu, ' ', m.tercio, ' ', m.tercio_por, ' ', "
                     "(SELECT GROUP_CONCAT(DISTINCT d.tercio) FROM fnza_detalle_mensualidad d "
                     "WHERE d.run_alu = m.ci_alu AND d.agno = m.anno_mat)) ORDER BY m.ci_alu SEPARATOR ', ') "
                     "FROM matriculas m WHERE m.anno_mat = ?",
                     {agno});
    }
    QString cola(int agno)
    {
        return texto("SELECT CONCAT(valor, '|', descripcion) FROM cfg WHERE param = 'Cola_Disp' AND agno = ?",
                     {QString::number(agno)});
    }
};

TEST_F(TercioTest, ReparteElFondoEnOrdenDeRunHastaAgotarlo)
{
    // Available 15000 and 21000 of 1,200,000: 1.25 and 1.75, halves to even.
    alumnoAnual("11111111-1", 2024, 5000);
    alumnoAnual("22222222-2", 2024, 6000, 5000);
    fondo(2024, "7A120", "1");  // a fund of 500,000
    Resultado<bool> r = AsignaTercio(2024, cn);
    EXPECT_TRUE(r.valor);
    EXPECT_TRUE(r.avisos.vacio());
    EXPECT_EQ(marcas(2024), "11111111-1 SI 1.20 SI, 22222222-2 SI 1.80 SI");
    EXPECT_EQ(cola(2024), "464000|Nº Disponibilidad de Cola");

    // Remaining 100,000: 80,000 and 50,000 are given, the last one takes it below 0, the third waits.
    alumnoAnual("30000001-1", 2025, 70000);
    alumnoAnual("30000002-2", 2025, 40000);
    alumnoAnual("30000003-3", 2025, 20000);
    // Ahead in RUN order, none of these takes anything.
    alumnoAnual("20000004-4", 2025, 90000, 0, 1);               // a discount
    alumnoAnual("20000005-5", 2025, 50000, 0, 0, "2024-03-16");  // joined after 15 March
    alumno("20000006-6", 2025, {{"ct00", 2, 100000}, {"esco", 3, 110000, 90000}, {"esco", 12, 110000}});
    fondo(2025, "186A0", "5");  // 100,000
    r = AsignaTercio(2025, cn);
    EXPECT_TRUE(r.valor);
    EXPECT_EQ(marcas(2025), "20000004-4 NO 0.00 NO, 20000005-5 NO 0.00 NO, 20000006-6 NO 0.00 NO, "
                            "30000001-1 SI 6.70 SI, 30000002-2 SI 4.20 SI, 30000003-3 NO 0.00 NO");
    EXPECT_EQ(cola(2025), "-30000|Nº Disponibilidad de Cola");

    // Spent: later runs change nothing.
    EXPECT_FALSE(AsignaTercio(2025, cn).valor);
    EXPECT_EQ(cola(2025), "-30000|Nº Disponibilidad de Cola");
}

TEST_F(TercioTest, SinColaONoQuedaFondoNoSeReparte)
{
    alumnoAnual("11111111-1", 2024, 5000);
    // A detail with a scholarship exemption keeps its mark: it spends the fund already.
    alumno("55555555-5", 2024, {{"esco", 3, 500000, 0, 0, 0, 0, 450000, "SI"}}, "2024-03-01", 1, "1");
    for (const char* valor : {"", "0", "-5"}) {
        SCOPED_TRACE(valor);
        cn.execute("DELETE FROM cfg WHERE param = 'Cola_Disp'");
        if (*valor)
            cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('Cola_Disp', ?, '2024')", {valor});
        const Resultado<bool> r = AsignaTercio(2024, cn);
        EXPECT_FALSE(r.valor);
        EXPECT_TRUE(r.avisos.vacio());
        EXPECT_EQ(marcas(2024), "11111111-1 SI 9.90 NO, 55555555-5 SI 9.90 SI");
    }
    // A fund of 450,000 is all assigned already: the marks are cleared, the remainder kept.
    cn.execute("UPDATE cfg SET valor = '70000' WHERE param = 'Cola_Disp'");
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CodLicencia', '6DDD0', '2024')");
    EXPECT_TRUE(AsignaTercio(2024, cn).valor);
    EXPECT_EQ(marcas(2024), "11111111-1 NO 0.00 NO, 55555555-5 SI 9.90 SI");
    EXPECT_EQ(cola(2024), "70000|Nº Disponibilidad de Cola");
}

TEST_F(TercioTest, UnDetalleCuentaUnaVezAunqueElAlumnoTengaVariosCursos)
{
    alumnoAnual("11111111-1", 2024, 5000, 0, 0, "2024-03-01", 3);
    fondo(2024, "7A120", "1");
    EXPECT_TRUE(AsignaTercio(2024, cn).valor);
    EXPECT_EQ(marcas(2024), "11111111-1 SI 1.20 SI");
    EXPECT_EQ(cola(2024), "485000|Nº Disponibilidad de Cola");
}

TEST_F(TercioTest, EnQRG001SeComparaMarzoConDiciembre)
{
    cn.execute("UPDATE cfg SET valor = 'QRG001' WHERE param = 'CODVQ'");
    // March matches December; the enrolment fee does not.
    alumno("40000001-1", 2025,
           {{"ct00", 2, 150000, 0, 0, 0, 0, 0, "NO", "QRG001"},
            {"esco", 3, 110000, 10000, 0, 0, 0, 0, "NO", "QRG001"},
            {"esco", 12, 110000, 10000, 0, 0, 0, 0, "NO", "QRG001"}});
    // The enrolment fee matches December; March does not.
    alumno("40000002-2", 2025,
           {{"ct00", 2, 100000, 0, 0, 0, 0, 0, "NO", "QRG001"},
            {"esco", 3, 110000, 0, 0, 0, 0, 0, "NO", "QRG001"},
            {"esco", 12, 110000, 10000, 0, 0, 0, 0, "NO", "QRG001"}});
    fondo(2025, "7A120", "1");
    EXPECT_TRUE(AsignaTercio(2025, cn).valor);
    EXPECT_EQ(marcas(2025), "40000001-1 SI 5.40 SI, 40000002-2 NO 0.00 NO");
}

TEST_F(TercioTest, UnaFallaAMitadNoDejaNadaYVuelveComoAviso)
{
    alumnoAnual("11111111-1", 2024, 5000);
    // Available exemptions over a year of no fees.
    alumno("99999999-9", 2024, {{"ct00", 2, 0}, {"esco", 12, 0, 5000}});
    fondo(2024, "7A120", "1");
    const QString antes = marcas(2024);
    const Resultado<bool> r = AsignaTercio(2024, cn);
    EXPECT_FALSE(r.valor);
    ASSERT_EQ(r.avisos.mensajes.size(), 1u);
    EXPECT_EQ(r.avisos.mensajes[0].text, "División por cero\r\n\r\nMod_Funciones_Fnzas.AsignaTercio");
    EXPECT_EQ(r.avisos.mensajes[0].title, "11");
    EXPECT_EQ(r.avisos.mensajes[0].icon, platform::Icon::Critical);
    EXPECT_EQ(marcas(2024), antes);
    EXPECT_EQ(cola(2024), "1|");

    cn.execute("UPDATE cfg SET valor = 'XYZ' WHERE param = 'CodLicencia'");
    EXPECT_EQ(AsignaTercio(2024, cn).avisos.mensajes.at(0).title, "13");
    cn.execute("UPDATE cfg SET valor = '123456789' WHERE param = 'CodLicencia'");
    EXPECT_EQ(AsignaTercio(2024, cn).avisos.mensajes.at(0).title, "6");
    EXPECT_EQ(marcas(2024), antes);
}

}  // namespace
