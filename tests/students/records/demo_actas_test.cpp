#include "students/records/acta_curso.h"
#include "students/records/archivos_ministerio.h"
#include "students/records/criterios_editor.h"
#include "students/records/promocion.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

TEST(DemoActas, TheDemoCampusBuildsItsRecordsAndListsItsGraduates)
{
    test::TestDatabase db;
    db.loadDemoData();
    auto R = db.openAnother();
    auto W = db.openAnother();
    const AjustesActa ajustes = LeeAjustesActa(*R);
    for (const CursoActa& c : {CursoActa{"310", "4", "A", "2026"}, CursoActa{"310", "1", "A", "2026"}}) {
        const ResultadoActa r = GeneraActaCurso({c, "ENCARGADA", " "}, ajustes, *R, *W);
        EXPECT_EQ(r.fin, ResultadoActa::Fin::Construida) << c.codEns.toStdString() << c.numGra.toStdString();
    }
    // One row a pupil of first year: its four pupils' class-list rows are open (those written without
    // a date of change read as never having changed course).
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM acta_ant_aca WHERE COD_ASI = 6 AND AGNO = '2026'").toInt(), 4)
        << "the sciences of first year are one subject at the demo campus";
    EXPECT_EQ(db.connection().scalar("SELECT SIT_FIN FROM acta_sit_pro WHERE run_alu = '20444555-6'").toString(), "Y");
    EXPECT_EQ(db.connection().scalar("SELECT POR_ASI FROM acta_sit_pro WHERE run_alu = '20333444-5'").toString(), "80.0000");
    EXPECT_EQ(NominaLicenciados("2026", *R)->size(), 4u);
    EXPECT_EQ(NominaLicenciados("2025", *R)->size(), 1u);
    // Last year's record is locked: shown, not rebuilt.
    EXPECT_EQ(GeneraActaCurso({{"310", "4", "A", "2025"}, "", ""}, ajustes, *R, *W).fin, ResultadoActa::Fin::Cerrada);
}

TEST(DemoActas, TheDemoCampusRunsThePromotionOfThirdYearAndKeepsItsCriteriaSaveable)
{
    test::TestDatabase db;
    db.loadDemoData();
    platform::Connection& cn = db.connection();
    const Revision r = RevisaPromocion({"310", "EM", {"3"}, "2026"}, cn);
    ASSERT_EQ(r.filas.size(), 6u);
    const char* esperados[][2] = {{"21301001-6", "P002"}, {"21301002-4", "R"}, {"21301003-2", ""},
                                  {"21301004-0", "P002"}, {"21301005-9", "P002"}, {"21301006-7", "P003"}};
    for (size_t i = 0; i < r.filas.size(); ++i) {
        EXPECT_EQ(r.filas[i].run, esperados[i][0]);
        EXPECT_EQ(r.filas[i].situacion + r.filas[i].criterio, esperados[i][1]) << esperados[i][0];
    }
    EXPECT_EQ(r.cursosFuera, QStringList{"3 B EM"});
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM promedios WHERE ci_alu = '21301005-9' AND pg = 0").toInt(), 1)
        << "the exempted subject's 0,0 stays";
    // Every stored criterion passes the editor's check, so the demo's criteria can be saved as they are.
    for (const CriterioGuardado& c : LeeCriterios(cn))
        EXPECT_EQ(RevisaCriterioParaGrabar(c), std::nullopt) << c.codCrit.toStdString();
}

}  // namespace
}  // namespace kalmeo::students
