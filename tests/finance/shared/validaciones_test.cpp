#include "finance/shared/validaciones.h"

#include "finance/finanzas_fixture.h"
#include "finance/shared/codigos.h"
#include "finance/shared/error_finanzas.h"

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

TEST(ValidaRut, CompruebaElDigitoYReescribeElRut)
{
    struct Caso {
        const char* entrada;
        bool valido;
        const char* reescrito;
    };
    const Caso casos[] = {
        {" 12.345.678-5 ", true, "12345678-5"},
        {"1.234.567-4", true, "01234567-4"},      // seven digits get a leading zero
        {"123456789-2", true, "123456789-2"},     // a longer body is written whole
        {"012345678-5", true, "12345678-5"},      // as a number: no zeros beyond eight digits
        {"8.765.432-k", true, "08765432-K"},      // lower-case K, stored upper
        {"8765432-0", false, "08765432-0"},
        {"11222333-9", true, "11222333-9"},
        {"11222333-1", false, "11222333-1"},
        {"-0", true, "-0"},                        // empty body: only 0 passes
        {"-K", false, "-K"},
        {"123456785", false, "01234567-5"},       // no separator: the digit before the check one is lost
        {"12A45678-5", false, "12A45678-5"},      // a letter counts 0 and the body is kept
        {"12345678/5", true, "12345678-5"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada);
        QString rut = QString::fromUtf8(k.entrada);
        EXPECT_EQ(ValidaRut(rut), k.valido);
        EXPECT_EQ(rut, QString::fromUtf8(k.reescrito));
    }
    // With fewer than two characters left the argument is already cleaned when the error comes.
    QString corto = " 5. ";
    try {
        ValidaRut(corto);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), 5);
        EXPECT_EQ(e.origen(), "Mod_Funciones_Fnzas.ValidaRut");
    }
    EXPECT_EQ(corto, "5");
}

TEST_F(FinanzasTest, CompruebaValoresParaMatriculaBuscaElCampusDeEstaBase)
{
    EXPECT_FALSE(CompruebaValoresParaMatricula("110", "1", 2026, cn)) << "no campus for the ministry number";
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('24917-3', 'COLEGIO')");
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRB001ANX', 'B', '24917-3'), "
               "('QRT001', 'T', '25110-0')");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno) VALUES ('QRB001', '1101', 2026), "
               "('QRB001', '1102', 2025), ('QRT001', '1103', 2026)");
    EXPECT_TRUE(CompruebaValoresParaMatricula("110", "1", 2026, cn));
    EXPECT_FALSE(CompruebaValoresParaMatricula("110", "2", 2026, cn));
    EXPECT_FALSE(CompruebaValoresParaMatricula("110", "3", 2026, cn)) << "another campus's values";
}

TEST_F(FinanzasTest, CompruebaValoresParaMatriculaPrefiereElCampusDelPrograma)
{
    // Two companies under one ministry number; only the program's campus has the year's values.
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('24917-3', 'COLEGIO')");
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('PKB001', 'PK', '24917-3'), "
               "('QRB001', 'B', '24917-3')");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno) VALUES ('QRB001', '1101', 2027), "
               "('PKB001', '1102', 2027)");
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    EXPECT_TRUE(CompruebaValoresParaMatricula("110", "1", 2027, cn));
    EXPECT_FALSE(CompruebaValoresParaMatricula("110", "2", 2027, cn)) << "the other company's values";
    // A program campus outside the number: the lowest code, every time.
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    EXPECT_FALSE(CompruebaValoresParaMatricula("110", "1", 2027, cn));
    EXPECT_TRUE(CompruebaValoresParaMatricula("110", "2", 2027, cn));
}

TEST_F(FinanzasTest, ValidaHermanosMiraElMesDeMatriculaYLosApellidos)
{
    const QString apo = "10987654-2";
    cn.execute("INSERT INTO apoderados (rut_apo) VALUES (?), ('7777777-7')", {apo});
    struct Alumno {
        const char* run;
        const char* paterno;
        const char* materno;
        const char* matricula;
        const char* retiro;
        const char* hermano;
    };
    const Alumno alumnos[] = {
        {"1-1", "ROJAS", "MUÑOZ", "2024-03-15", "1111-11-11", "NO"},
        {"2-2", "ROJAS", "PÉREZ", "2024-02-01", "1111-11-11", "NO"},  // a brother
        {"3-3", "SOTO", "MUÑOZ", "2024-03-16", "1111-11-11", "NO"},   // half-sister, enrolled on the 16th
        {"4-4", "DÍAZ", "LARA", "2024-01-01", "2024-03-01", "SI"},    // withdrawn on the 1st
        {"5-5", "DÍAZ", "", "2024-01-01", "2024-03-02", "SI"},       // withdrawn on the 2nd
        {"6-6", "VERA", "", "2024-01-01", "1111-11-11", "NO"},
    };
    for (const Alumno& a : alumnos) {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, ind_hermano) VALUES (?, ?, ?, ?)",
                   {a.run, a.paterno, a.materno, a.hermano});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_retiro) VALUES (?, 2024, ?, ?)",
                   {a.run, a.matricula, a.retiro});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2024)", {a.run, apo});
    }
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('1-1', '7777777-7', 2024)");

    struct Caso {
        const char* run;
        int mes;
        bool hermano;
    };
    const Caso casos[] = {
        {"1-1", 3, true},    // enrolled on the 15th; 2-2 shares the paternal surname
        {"3-3", 3, false},   // enrolled on the 16th: not in March
        {"3-3", 4, true},    // in April, shares the maternal surname with 1-1
        {"4-4", 3, false},   // withdrawn on the 1st
        {"5-5", 3, true},    // withdrawn on the 2nd, sibling mark (surnames differ; empty matches nobody)
        {"6-6", 3, false},   // empty maternal surname matches nobody's, no mark
        {"9-9", 3, false},   // not enrolled
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(QString("%1 mes %2").arg(k.run).arg(k.mes).toStdString());
        EXPECT_EQ(ValidaHermanos(apo, k.run, 2024, k.mes, cn), k.hermano);
    }
    // A guardian with no other student in the month: never a sibling, whatever the mark says.
    EXPECT_FALSE(ValidaHermanos("7777777-7", "1-1", 2024, 3, cn));
}

TEST_F(FinanzasTest, LosCodigosSeTraducenPorSuTabla)
{
    EXPECT_EQ(TraduceEstadoDtll("impg", cn), "Impaga");
    EXPECT_EQ(TraduceConceptoDtll("esco", cn), "Mensualidad");
    EXPECT_EQ(TraduceEstadoBlta("2004", cn), "Boleta 2004");
    EXPECT_EQ(TraduceProcPago("icup", cn), "Cobranza Externa");
    EXPECT_EQ(TraduceTipoPago("zzzz", cn), "zzzz");
    EXPECT_EQ(TraduceEstadoMens("", cn), "");
    EXPECT_EQ(TraduceEstadoPago("prto", cn), "Protestado");
    cn.execute("DELETE FROM fnza_cod_estado_chq");
    EXPECT_EQ(TraduceEstadoChq("cart", cn), "cart");
    cn.execute("INSERT INTO fnza_cod_estado_chq (estado_chq, descripcion) VALUES ('cart', NULL)");
    try {
        TraduceEstadoChq("cart", cn);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), 94);
        EXPECT_EQ(e.origen(), "Mod_Funciones_Fnzas.TraduceEstadoChq");
    }

    const Folio folio = detalle("22222222-2", "12345678-5", "esco", 3, 1000);
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 2500");
    EXPECT_EQ(TraduceConcepto(folio, cn), common::Pesos(2500));
    EXPECT_EQ(TraduceConcepto(9999, cn), common::Pesos(0));
}

}  // namespace
