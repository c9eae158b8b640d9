/*
 * Runs the load and save of the promotion criteria editor against a test database, and its option
 * lists without one. Two builders give criteria that pass the editor's check. The database tests
 * hand the save both the new list and the list loaded earlier, so that it can tell whether the
 * stored criteria have changed since the load. After a refused or failed save the criteria are
 * read again and must equal what was stored before it. A second connection plays another
 * workstation.
 */
#include "students/records/criterios_editor.h"

#include "students/records/actas_fixture.h"
#include "students/records/promocion.h"

namespace kalmeo::students {
namespace {

class CriteriosEditorTest : public test::ActasTest {
protected:
    // The level string is the type 110 followed by pairs of grade and flag: 11 21 31 41 50 60 70
    // 80 applies to grades 1 to 4. The exception flag "0" goes with the single NINGUNO line.
    static CriterioGuardado general(const QString& cod)
    {
        return {cod, "01", "4,0", "4,5", "NO", "85 %", "1101121314150607080", "0",
                {CodificaExcepcion(LineaNinguno())}, {"0083NO", "0511SI"}};
    }
    // The exception flag is "1" here, and an exception line is a label followed directly by its
    // grade. "85%" without the space is accepted as well and must come back unaltered.
    static CriterioGuardado conExcepcion(const QString& cod)
    {
        return {cod, "01", "4,0", "5,0", "NO", "85%", "1100121314150607080", "1",
                {" 3-EB  MATEMATICA4,0", " 3-EB  LENGUAJE4,5"}, {"0112SI"}};
    }
};

TEST_F(CriteriosEditorTest, SavedReopenedAndSavedAgain)
{
    const std::vector<CriterioGuardado> cargados = LeeCriterios(cn());
    // The fixture starts with two stored criteria, so saving three also covers adding one.
    ASSERT_EQ(cargados.size(), 2u);
    const std::vector<CriterioGuardado> nuevos{general("001"), conExcepcion("002"), general("003")};
    const ResultadoCriterios r = GrabaCriterios(nuevos, cargados, cn());
    ASSERT_TRUE(r.grabado) << r.mensaje.toStdString();
    EXPECT_EQ(LeeCriterios(cn()), nuevos);
    // Exceptions take one row each, numbered 01, 02 in list order. The label keeps its leading
    // space, hence "01 3-EB".
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(COD_EXC, NOM_EXC ORDER BY COD_EXC SEPARATOR '|') FROM excepciones_crit "
                    "WHERE COD_CRIT = '002'"),
              "01 3-EB  MATEMATICA4,0|02 3-EB  LENGUAJE4,5");
    EXPECT_EQ(valor("SELECT NOM_EXC FROM excepciones_crit WHERE COD_CRIT = '001'"), " --- NINGUNO --- --");

    // Reopened and saved with one criterion less.
    auto otro = db.openAnother();
    // The baseline has to be read again, because cargados still describes the two criteria from
    // before the first save.
    const std::vector<CriterioGuardado> leidos = LeeCriterios(*otro);
    const ResultadoCriterios r2 = GrabaCriterios({leidos[0], leidos[1]}, leidos, *otro);
    ASSERT_TRUE(r2.grabado) << r2.mensaje.toStdString();
    // A criterion left out of the list is deleted together with its decree rows, which would
    // otherwise stay behind under code 003.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM criterios"), "2");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM decretos_crit WHERE COD_CRIT = '003'"), "0");
}

TEST_F(CriteriosEditorTest, EveryCriterionIsCheckedAndARefusalNamesIt)
{
    const std::vector<CriterioGuardado> cargados = LeeCriterios(cn());
    struct Caso {
        const char* nombre;
        std::function<void(CriterioGuardado&)> estropea;
        const char* mensaje;
    };
    // Each case spoils a valid criterion in one way. It is the second of the list, so a check that
    // stopped after 001 would miss it. A label without a grade gets the same message as an empty
    // line.
    const Caso casos[] = {
        {"a blank exception line", [](CriterioGuardado& c) { c.excepciones.push_back(""); },
         "El criterio 002 tiene una excepción en blanco."},
        {"a line without grade", [](CriterioGuardado& c) { c.excepciones.push_back(" 3-EB  ARTE"); },
         "El criterio 002 tiene una excepción en blanco."},
        {"no code chosen", [](CriterioGuardado& c) { c.decretos = {"0112NO"}; },
         "El criterio 002 no tiene códigos seleccionados."},
        {"a blank cell", [](CriterioGuardado& c) { c.promFin.clear(); }, "El criterio 002 tiene valores en blanco."},
        {"no level", [](CriterioGuardado& c) { c.nivelesCrit = "1101020304050607080"; },
         "El criterio 002 no tiene niveles seleccionados."},
    };
    for (const Caso& caso : casos) {
        CriterioGuardado segundo = conExcepcion("002");
        caso.estropea(segundo);
        const ResultadoCriterios r = GrabaCriterios({general("001"), segundo}, cargados, cn());
        EXPECT_FALSE(r.grabado) << caso.nombre;
        EXPECT_EQ(r.mensaje, caso.mensaje) << caso.nombre;
        // One bad criterion refuses the whole list: 001 is valid and is not written either. This
        // also keeps cargados usable as the baseline of the next case.
        EXPECT_EQ(LeeCriterios(cn()), cargados) << caso.nombre;
    }
}

TEST_F(CriteriosEditorTest, ACriterionSavedElsewhereSinceTheLoadIsRefused)
{
    // These rows go in before either workstation loads, so both baselines contain them.
    cn().execute("INSERT INTO excepciones_crit (COD_CRIT, COD_EXC, NOM_EXC) VALUES ('001', '01', ' --- NINGUNO --- --'), "
                 "('002', '01', ' --- NINGUNO --- --')");
    const std::vector<CriterioGuardado> cargados = LeeCriterios(cn());
    auto otro = db.openAnother();
    const std::vector<CriterioGuardado> leidosOtro = LeeCriterios(*otro);
    std::vector<CriterioGuardado> suyos = leidosOtro;
    suyos[1].promFin = "5,0";
    ASSERT_TRUE(GrabaCriterios(suyos, leidosOtro, *otro).grabado);

    // The baseline is out of date for 002 alone, yet 001 must not be written either: the final
    // read equals the other workstation's list in full.
    const ResultadoCriterios r = GrabaCriterios({general("001"), general("002")}, cargados, cn());
    EXPECT_FALSE(r.grabado);
    EXPECT_NE(r.mensaje.indexOf("El criterio 002 fue modificado en otro puesto"), -1) << r.mensaje.toStdString();
    EXPECT_EQ(LeeCriterios(cn()), suyos);
}

TEST_F(CriteriosEditorTest, AFailedWriteLeavesTheCriteriaAsTheyWere)
{
    std::vector<CriterioGuardado> cargados = LeeCriterios(cn());
    CriterioGuardado largo = general("002");
    // Nineteen characters plus sixty zeros make 79.
    largo.nivelesCrit += QString(60, '0');  // does not fit its column: the server refuses it
    // The failure may arrive as a result or as a DbError, and both end here as a result with
    // grabado false. What counts is the state afterwards: the valid 001 must not remain half of a
    // broken save.
    const ResultadoCriterios r = [&] {
        try {
            return GrabaCriterios({general("001"), largo}, cargados, cn());
        } catch (const platform::DbError&) {
            return ResultadoCriterios{false, "fallo"};
        }
    }();
    EXPECT_FALSE(r.grabado);
    EXPECT_EQ(LeeCriterios(cn()), cargados);
}

TEST(CriteriosEditorOpciones, ThePickerOffersTheFixedLists)
{
    // The argument picks the list, and one without a list, such as 0, gives an empty one. Averages
    // go in tenths from 1,0 to 7,0, which makes 70 - 10 + 1 = 61 entries.
    const QStringList notas = OpcionesCriterio(1);
    EXPECT_EQ(notas.size(), 11);
    EXPECT_EQ(notas.first(), "00");
    EXPECT_EQ(notas.last(), "10");
    const QStringList grados = OpcionesCriterio(3);
    EXPECT_EQ(grados.size(), 61);
    EXPECT_EQ(grados.first(), "1,0");
    EXPECT_EQ(grados.last(), "7,0");
    EXPECT_EQ(OpcionesCriterio(4), (QStringList{"SI", "NO"}));
    const QStringList asistencia = OpcionesCriterio(5);
    EXPECT_EQ(asistencia.size(), 51);
    EXPECT_EQ(asistencia.first(), "50 %");
    EXPECT_EQ(asistencia.last(), "100 %");
    EXPECT_TRUE(OpcionesCriterio(0).isEmpty());
}

}  // namespace
}  // namespace kalmeo::students
