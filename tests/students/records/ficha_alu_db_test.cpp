/*
 * Tests the hub of a student's record: the chain of steps checked by RevisaFichaAlumno, the
 * searches by name and RUN, and the year and template of the print. The chain goes from the
 * student's data to a current enrolment, the parents, the guardian and the documents, and reports
 * the first step that is missing. SetUp stores eight applicants whose rows differ in what they
 * leave out, so that the stops along the chain can be told apart. The searches add their own
 * people on top of these.
 */
#include "students/records/ficha_alu.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::students;
using Paso = RevisionFichaAlumno::Paso;

namespace {

// One student stopping at each step of the hub's chain, and two who reach the end.
class FichaAluTest : public ::testing::Test {
protected:
    // The data are spread over several tables. A row in apo_x_ins keeps BETO an applicant, a row
    // in apoderados makes a parent a registered one, and apo_x_alu links a student to a guardian
    // for one year. FIDEL's father has the second but not the third, so the chain passes the
    // parents and stops at the guardian.
    void SetUp() override
    {
        auto& cn = db.connection();
        // Complete personal data; each row then leaves out what its step needs.
        const char* completo =
            "INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, cod_geo, dire_alu, sex_alu, ind_ext_alu, "
            "fec_nacalu, fon_emergencia_alu, contacto_emergencia_alu, rut_mad_alu, rut_pad_alu, v_cer_nac, v_inf_not_par, "
            "v_cer_est_ult_cur, v_fotos) VALUES "
            "('10000001-1', 'ANA', 'ARAYA', 'SOTO', '13101', 'CALLE 1', '2', 2, '2012-03-04', '+56911112222', '', "
            "NULL, NULL, 1, 1, 1, 1), "
            "('10000002-2', 'BETO', 'BRAVO', 'LUNA', '13101', 'CALLE 2', '1', 2, '2012-03-04', '+56911112222', 'MAMA', "
            "'9000001-1', NULL, 1, 1, 1, 1), "
            "('10000003-3', 'CATA', 'CORTES', 'PAZ', '13101', 'CALLE 3', '2', 2, '2012-03-04', '+56911112222', 'MAMA', "
            "'9000001-1', NULL, 1, 1, 1, 1), "
            "('10000004-4', 'DINO', 'DIAZ', 'MORA', '13101', 'CALLE 4', '1', 2, '2012-03-04', '+56911112222', 'MAMA', "
            "NULL, '', 1, 1, 1, 1), "
            "('10000005-5', 'EVA', 'ESPINOZA', 'RIOS', '13101', 'CALLE 5', '2', 2, '2012-03-04', '+56911112222', 'MAMA', "
            "'9000005-5', '8000005-5', 1, 1, 1, 1), "
            "('10000006-6', 'FIDEL', 'FUENTES', 'GIL', '13101', 'CALLE 6', '1', 2, '2012-03-04', '+56911112222', 'MAMA', "
            "NULL, '8000006-6', 1, 1, 1, 1), "
            "('10000007-7', 'GINA', 'GOMEZ', 'HUERTA', '13101', 'CALLE 7', '2', 2, '2012-03-04', '+56911112222', 'MAMA', "
            "'9000007-7', NULL, 1, 0, 1, 1), "
            "('10000008-K', 'HUGO', 'HERRERA', 'IBAÑEZ', '13101', 'CALLE 8', '1', 2, '2012-03-04', '+56911112222', 'MAMA', "
            "'9000008-8', NULL, 1, 1, 1, 1)";
        cn.execute(QString::fromUtf8(completo));
        // fec_retiro holds '1111-11-11' while the student has not been withdrawn; a real date
        // marks a withdrawal.
        for (const char* sql : {
                 "INSERT INTO apo_x_ins (ci_alu, rut_apo) VALUES ('10000002-2', '9000001-1')",
                 "INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_retiro) VALUES "
                 "('10000001-1', 2026, 'SI', '1111-11-11'), ('10000002-2', 2026, 'SI', '1111-11-11'), "
                 "('10000003-3', 2025, 'SI', '1111-11-11'), ('10000003-3', 2026, 'SI', '2026-04-01'), "
                 "('10000004-4', 2026, 'SI', '1111-11-11'), ('10000005-5', 2026, 'SI', '1111-11-11'), "
                 "('10000006-6', 2026, 'SI', '1111-11-11'), ('10000007-7', 2025, 'SI', '1111-11-11'), "
                 "('10000007-7', 2026, 'SI', '1111-11-11'), ('10000008-K', 2026, 'SI', '1111-11-11')",
                 "INSERT INTO apoderados (rut_apo, noms_apo) VALUES ('8000006-6', 'PAPA'), ('9000007-7', 'MAMA'), "
                 "('9000008-8', 'MAMA')",
                 "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('10000007-7', '9000007-7', 2025), "
                 "('10000007-7', '9000007-7', 2026), ('10000008-K', '9000008-8', 2026)",
             })
            cn.execute(QString::fromUtf8(sql));
        // The withdrawn enrolment of 2026 is not current; the one of 2025 was withdrawn too.
        cn.execute("UPDATE matriculas SET fec_retiro = '2025-06-01' WHERE ci_alu = '10000003-3' AND anno_mat = 2025");
    }

    test::TestDatabase db;
};

TEST_F(FichaAluTest, TheChainStopsAtTheFirstMissingStep)
{
    // The year is 0 for as long as no current enrolment has been established, and 2026 from the
    // parents' step on. Missing documents do not stop the chain: GINA has v_inf_not_par at 0 and
    // still reaches Completa, with documentos false.
    const struct {
        const char* run;
        Paso paso;
        int anno;
        bool documentos;
    } casos[] = {
        {"10000001-1", Paso::SinDatosAlumno, 0, false},      // no emergency contact
        {"10000002-2", Paso::SinDatosAlumno, 0, false},      // still an applicant
        {"10000003-3", Paso::NoVigente, 0, false},           // withdrawn
        {"10000004-4", Paso::SinPadres, 2026, false},        // a NULL and an empty RUT
        {"10000005-5", Paso::SinPadreRegistrado, 2026, false},
        {"10000006-6", Paso::SinApoderado, 2026, false},     // the father alone is a guardian record
        {"10000007-7", Paso::Completa, 2026, false},         // one document missing
        {" 10000008-K ", Paso::Completa, 2026, true},
        {"10000008-k", Paso::RunDistinto, 0, false},         // the server finds it, the hub does not
        {"99999999-9", Paso::SinDatosAlumno, 0, false},
    };
    for (const auto& c : casos) {
        // Spaces around the RUN are accepted, as " 10000008-K " shows. The case of the check digit
        // is not adjusted, so "k" ends in RunDistinto.
        const RevisionFichaAlumno r = RevisaFichaAlumno(QString::fromLatin1(c.run), db.connection());
        EXPECT_EQ(r.paso, c.paso) << c.run;
        EXPECT_EQ(r.anno, c.anno) << c.run;
        EXPECT_EQ(r.documentosCompletos, c.documentos) << c.run;
    }
    const RevisionFichaAlumno r = RevisaFichaAlumno("10000008-K", db.connection());
    // The hub shows the given name first, while the searches below put the surnames first.
    EXPECT_EQ(r.nombre, QString::fromUtf8("HUGO HERRERA IBAÑEZ"));
    EXPECT_EQ(r.ciAlu, "10000008-K");
    // The editors open step by step: a student without parents can open the parents' editor, but
    // the guardian's stays closed until that step is done.
    EXPECT_TRUE(r.padresAbierto() && r.apoderadoAbierto() && r.documentosAbierto());
    const RevisionFichaAlumno sinPadres = RevisaFichaAlumno("10000004-4", db.connection());
    EXPECT_TRUE(sinPadres.padresAbierto());
    EXPECT_FALSE(sinPadres.apoderadoAbierto());
}

TEST_F(FichaAluTest, SearchesListEnrolledPeopleAndPickTheFirstByName)
{
    auto& cn = db.connection();
    // Someone never enrolled shares a name with an enrolled student and sorts first.
    cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES "
               "('10000000-0', 'GINA', 'GOMEZ', 'HUERTA'), ('10000009-9', 'O''HARA', 'GOMEZ', 'ZAPATA')");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu) VALUES ('10000009-9', 2026, 'SI')");
    // GOMEZ HUERTA GINA is listed once, although two people have that name and one of them is
    // enrolled in two years.
    EXPECT_EQ(BuscaNombresFicha("GOMEZ", cn), QStringList({"GOMEZ HUERTA GINA", "GOMEZ ZAPATA O'HARA"}));
    EXPECT_EQ(BuscaNombresFicha("GOMEZ Z", cn), QStringList({"GOMEZ ZAPATA O'HARA"}));
    // The typed "%" is not a wildcard: it finds nothing, where a pattern would list everyone.
    EXPECT_EQ(BuscaNombresFicha("%", cn), QStringList());
    // Going from a name back to a RUN does not look at enrolment. Two people match, and the one
    // who was never enrolled is returned because her RUN sorts first.
    EXPECT_EQ(RunDeNombreFicha("GOMEZ HUERTA GINA", cn), "10000000-0");
    // Ten people have a RUN with this beginning, the eight of SetUp and the two added here. Nine
    // come back, since 10000000-0 has no enrolment. The withdrawn CATA still counts.
    EXPECT_EQ(BuscaRunsFicha("1000000", cn).size(), 9);
    EXPECT_EQ(BuscaRunsFicha("10000009", cn), QStringList({"10000009-9"}));
    EXPECT_EQ(NombreDeRunFicha("10000009-9", cn), "GOMEZ ZAPATA O'HARA");

    // Stores five people more than the limit, with one surname and RUNs that begin with 2, so that
    // either search would exceed the limit if it did not cut its list. The number is padded to
    // seven digits: 3 gives 20000003-1.
    for (int i = 0; i < kMaximoBusquedaFicha + 5; ++i) {
        const QString run = QStringLiteral("2%1-1").arg(i, 7, 10, QLatin1Char('0'));
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'X', 'ZUÑIGA', ?)",
                   {run, QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'))});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu) VALUES (?, 2026, 'SI')", {run});
    }
    EXPECT_EQ(BuscaNombresFicha(QString::fromUtf8("ZUÑIGA"), cn).size(), kMaximoBusquedaFicha);
    EXPECT_EQ(BuscaRunsFicha("2", cn).size(), kMaximoBusquedaFicha);
}

TEST_F(FichaAluTest, ThePrintTakesTheLastLinkYearAndTheCampusTemplate)
{
    // GINA has guardian links for 2025 and 2026, and the later one is taken. ANA has no link, so
    // there is no year to print.
    EXPECT_EQ(AgnoUltimaFicha("10000007-7", db.connection()), 2026);
    EXPECT_EQ(AgnoUltimaFicha("10000001-1", db.connection()), std::nullopt);
    // QRK001 has to match whole, since QRK0011 gets another template, whereas QRG001 and QRG0012
    // share one. An empty campus falls back to fichaper_sub.rpt.
    const struct {
        const char* campus;
        const char* plantilla;
    } casos[] = {{"QRA001", "fichaper.rpt"},         {"QRK001", "fichaper.rpt"},  {"QRK0011", "fichaper_sub.rpt"},
                 {"QRG001", "fichaper_subard.rpt"}, {"QRG0012", "fichaper_subard.rpt"},
                 {"QRB001", "fichaper_sub.rpt"},    {"", "fichaper_sub.rpt"}};
    for (const auto& c : casos)
        EXPECT_EQ(PlantillaFichaPersonal(QString::fromLatin1(c.campus)), QString::fromLatin1(c.plantilla)) << c.campus;
}

}  // namespace
