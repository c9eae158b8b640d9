/*
 * Tests the list of last year's students who did not come back, the reasons and observations
 * recorded for them, and the workbook made from the list. The fixture writes its rows through one
 * connection and calls the code under test on a second one to the same database. The year argument
 * differs between calls: the list and the observation take the current year, 2026, while a reason
 * is stored against the enrolment of the year left, 2025.
 */
#include "students/enrolment/deserciones.h"

#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::students;

namespace {

// Length is counted before any trimming and blanks are kept: "  a   " has six characters, so it
// passes and is stored upper-cased with its blanks, while "viaje" with five becomes SIN REGISTRAR.
TEST(DesercionesReglas, AReasonOfFewerThanSixCharactersIsNotGiven)
{
    struct Caso {
        const char* tecleado;
        const char* guardado;
    };
    const Caso casos[] = {{"viaje", "SIN REGISTRAR"}, {"viajes", "VIAJES"}, {"", "SIN REGISTRAR"}, {"  a   ", "  A   "}};
    for (const Caso& c : casos)
        EXPECT_EQ(MotivoDesercion(c.tecleado), c.guardado) << c.tecleado;
}

// Last year's 4 A of "110" and 4 A of "310"; this year's enrolments decide who left.
class DesercionesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des, ord_ens) VALUES "
                  "('110', 'Básica', 'EB', 1), ('310', 'Media', 'EM', 2)");
        c.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, email) VALUES "
                  "('5-5', 'ROSA', 'PINO', 'MORA', 'rosa@correo.cl'), ('6-6', 'JUAN', 'LIRA', 'SAEZ', '=1+1')");
    }
    // A student of last year's course `codEns` 4 A, with this year's course row as given.
    void alumno(const char* run, const char* apellido, const char* codEns, const char* esteAnno,
                std::initializer_list<const char*> apoderados = {"5-5"})
    {
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'X', 'Y')",
                  {QString(run), QString(apellido)});
        // This enrolment row holds motivo_desercion, so without it GrabaMotivoDesercion would have
        // no 2025 row to update.
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
                  "VALUES (?, 2025, ?, 4, 'SI', '2025-01-05')",
                  {QString(run), QString(codEns)});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, 2025, ?, 4, 'A', 'SI')",
                  {QString(run), QString(codEns)});
        // A null esteAnno means no course row at all in 2026; otherwise its text becomes
        // activo_alu. The row is always in 1 B of "310", so a student of "110" who stayed is found
        // by his run and year, not by his old course.
        if (esteAnno)
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                      "VALUES (?, 2026, '310', 1, 'B', ?)",
                      {QString(run), QString(esteAnno)});
        for (const char* apo : apoderados)
            c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2025)", {QString(run), QString(apo)});
    }
    QStringList lista(const char* codEns)
    {
        QStringList r;
        platform::RecordSet rs = ListaDesercion({2026, codEns, 4, "A"}, *programa);
        for (; !rs.eof(); rs.moveNext())
            r << rs["CI_ALU"].toString() + " " + rs["RUT_APO"].toString();
        return r;
    }

    // Must stay declared before c and programa, which are initialised from it and destroyed before
    // it.
    test::TestDatabase db;
    platform::Connection& c = db.connection();
    std::shared_ptr<platform::Connection> programa = db.openAnother();
};

TEST_F(DesercionesTest, LeaversAreLastYearsStudentsActiveInNoCourseThisYear)
{
    alumno("1-1", "ARAYA", "110", nullptr, {"5-5", "6-6"});  // left: once per guardian
    alumno("2-2", "BRAVO", "110", "NO");                   // only an inactive row this year: left
    alumno("3-3", "CASTRO", "110", "SI");                  // active this year, in another type: stayed
    alumno("4-4", "DIAZ", "310", nullptr);                 // the last grade of secondary school: never
    EXPECT_EQ(lista("110"), (QStringList{"1-1 5-5", "1-1 6-6", "2-2 5-5"}));
    EXPECT_TRUE(lista("310").isEmpty());

    // One row changes although the list shows 1-1 twice, because the reason belongs to the
    // enrolment and not to the guardian.
    EXPECT_EQ(GrabaMotivoDesercion("1-1", 2025, "cambio de ciudad", *programa).filas, 1);
    // Four characters are too few, so SIN REGISTRAR is what gets stored.
    EXPECT_EQ(GrabaMotivoDesercion("2-2", 2025, "nada", *programa).filas, 1);
    platform::RecordSet rs = ListaDesercion({2026, "110", 4, "A"}, *programa);
    QStringList motivos;
    for (; !rs.eof(); rs.moveNext())
        motivos << rs["MOTIVO_DESERCION"].toString();
    EXPECT_EQ(motivos, (QStringList{"CAMBIO DE CIUDAD", "CAMBIO DE CIUDAD", "SIN REGISTRAR"}));
    EXPECT_EQ(rs.columnName(7), QString::fromUtf8("DIRECCIÓN"));

    EXPECT_EQ(AgregaObservacionDesercion("1-1", 2026, 3, "Condicional", *programa), 1);
    EXPECT_EQ(c.scalar("SELECT CONCAT_WS(' ', ci_alu, agno, cod_tip_obs, observacion) FROM observaciones").toString(),
              "1-1 2026 3 Condicional");
}

TEST_F(DesercionesTest, AReasonLongerThanItsColumnIsRefusedAndNothingIsWritten)
{
    alumno("1-1", "ARAYA", "110", nullptr);
    ASSERT_EQ(GrabaMotivoDesercion("1-1", 2025, "cambio de ciudad", *programa).filas, 1);
    // One character over the limit of 100. The refusal comes back in rechazo with filas at 0, and
    // the reason saved before stays; exactly 100 characters are accepted below.
    const GrabacionMotivo g = GrabaMotivoDesercion("1-1", 2025, QString(101, 'm'), *programa);
    ASSERT_TRUE(g.rechazo);
    EXPECT_TRUE(g.rechazo->text.contains("\"Motivo\" admite hasta 100 caracteres y el texto ingresado tiene 101"))
        << g.rechazo->text.toStdString();
    EXPECT_EQ(g.filas, 0);
    EXPECT_EQ(c.scalar("SELECT motivo_desercion FROM matriculas WHERE ci_alu = '1-1'").toString(), "CAMBIO DE CIUDAD");
    EXPECT_FALSE(GrabaMotivoDesercion("1-1", 2025, QString(100, 'm'), *programa).rechazo);
}

TEST_F(DesercionesTest, TheWorkbookHoldsTheHeadingsAndEveryValueAsText)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("deserciones.xlsx");
    ExportaDesercion({"AGNO", "CI_ALU", "EMAIL"}, {{"2025", "1-1", "=1+1"}, {"2025", "2-2", "Null"}}, ruta);
    // Cells are keyed by row and column from 1, with the headings in row 1, so {2, 3} is the EMAIL
    // of the first data row.
    const auto celdas = test::LeeHojaXlsx(ruta);
    ASSERT_EQ(celdas.count({1, 1}), 1u);
    EXPECT_EQ(celdas.at({1, 1}).valor, "AGNO");
    EXPECT_EQ(celdas.at({2, 3}).valor, "=1+1");
    // A value starting with an equals sign must be stored as text, or a spreadsheet would show 2
    // in place of what was recorded.
    EXPECT_FALSE(celdas.at({2, 3}).formula);
    EXPECT_EQ(celdas.at({3, 3}).valor, "Null");
    EXPECT_EQ(celdas.count({4, 1}), 0u) << "a row per listed row under the headings";
}

}  // namespace
