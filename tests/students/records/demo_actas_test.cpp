#include "students/records/acta_curso.h"
#include "students/records/archivos_ministerio.h"

#include "support/test_database.h"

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
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM acta_ant_aca WHERE COD_ASI = 6 AND AGNO = '2026'").toInt(), 2)
        << "the sciences of first year are one subject at the demo campus";
    EXPECT_EQ(db.connection().scalar("SELECT SIT_FIN FROM acta_sit_pro WHERE run_alu = '20444555-6'").toString(), "Y");
    EXPECT_EQ(db.connection().scalar("SELECT POR_ASI FROM acta_sit_pro WHERE run_alu = '20333444-5'").toString(), "80.0000");
    EXPECT_EQ(NominaLicenciados("2026", *R)->size(), 4u);
    EXPECT_EQ(NominaLicenciados("2025", *R)->size(), 1u);
    // Last year's record is locked: shown, not rebuilt.
    EXPECT_EQ(GeneraActaCurso({{"310", "4", "A", "2025"}, "", ""}, ajustes, *R, *W).fin, ResultadoActa::Fin::Cerrada);
}

}  // namespace
}  // namespace kalmeo::students
