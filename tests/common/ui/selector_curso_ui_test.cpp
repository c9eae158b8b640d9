// The course picker's frame: the lists it shows follow the cascade, the hidden switch follows the
// letters, and the course comes from the chosen item's key, on fixed rows and on a campus database.

#include "common/ui/selector_curso_ui.h"

#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/textos_combo.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace kalmeo::common {
namespace {

// What a user's choice of an item does.
void eligeItemSelector(QComboBox* c, int indice)
{
    c->setCurrentIndex(indice);
    emit c->activated(indice);
}

// 2026: basic (1º with letters, 2º without) and a type whose description no table knows; 2025: basic 3º.
class FuenteSelectorUiFija final : public FuenteSelectorCurso {
public:
    std::vector<EnsenanzaSelector> ensenanzas(int agno) override
    {
        if (agno == 2026)
            return {{"Educación General Básica", "K110"}, {"Enseñanza Básica Especial", "K213"}};
        if (agno == 2025)
            return {{"Educación General Básica", "K110"}};
        return {};
    }
    std::vector<int> niveles(const QString& codEns, int agno) override
    {
        if (codEns == "110")
            return agno == 2026 ? std::vector<int>{1, 2} : std::vector<int>{3};
        return codEns == "213" ? std::vector<int>{4} : std::vector<int>{};
    }
    QStringList letras(const QString& codEns, int, int numGra) override
    {
        if (codEns == "110" && numGra != 2)
            return {"A", "B"};
        return codEns == "213" ? QStringList{"C"} : QStringList{};
    }
};

TEST(SelectorCursoUi, TheListsFollowTheCascadeAndAGradeWithoutLettersHoldsThemOffUntilAGradeClick)
{
    {
        SelectorCursoUi s(std::make_unique<FuenteSelectorUiFija>());
        s.Carga(2004);
        EXPECT_EQ(test::TextosCombo(s.IC_Agno), QStringList{" 2005"});
        EXPECT_FALSE(s.IC_Ensenanza->isEnabled());
        EXPECT_FALSE(s.IC_Nivel->isEnabled());
        EXPECT_FALSE(s.IC_Letra->isEnabled());
    }
    SelectorCursoUi s(std::make_unique<FuenteSelectorUiFija>(), {.titulo = "Curso", .textos = {.primerAgno = 2024}});
    int avisos = 0;
    QObject::connect(&s, &SelectorCursoUi::cursoCambiado, [&] { ++avisos; });
    s.Carga(2026);
    EXPECT_EQ(s.objectName(), "Frame1");
    EXPECT_EQ(s.title(), "Curso");
    EXPECT_EQ(test::TextosCombo(s.IC_Agno), (QStringList{" 2024", " 2025", " 2026"}));
    EXPECT_EQ(s.IC_Agno->currentText(), " 2026");
    EXPECT_EQ(s.IC_Ensenanza->itemData(1).toString(), "K213");
    EXPECT_EQ(test::TextosCombo(s.IC_Nivel), (QStringList{" 1", " 2"}));
    EXPECT_EQ(test::TextosCombo(s.IC_Letra), (QStringList{"A", "B"}));
    EXPECT_TRUE(s.IC_Letra->isEnabled());
    EXPECT_TRUE(s.Check_Letra->isChecked());
    EXPECT_TRUE(s.Check_Letra->isHidden());
    EXPECT_EQ(avisos, 1);

    // The type's code is its key's, whatever its description.
    eligeItemSelector(s.IC_Ensenanza, 1);
    CursoSelector c = s.curso();
    EXPECT_EQ(c.codEns, "213");
    EXPECT_EQ(c.numGra, 4);
    EXPECT_EQ(c.letra, "C");
    EXPECT_EQ(c.agnoTexto, " 2026");

    // 2º has no class lists: the switch goes off and the letters empty and disable...
    eligeItemSelector(s.IC_Ensenanza, 0);
    eligeItemSelector(s.IC_Nivel, 1);
    EXPECT_FALSE(s.Check_Letra->isChecked());
    EXPECT_FALSE(s.IC_Letra->isEnabled());
    EXPECT_EQ(s.IC_Letra->count(), 0);
    EXPECT_EQ(s.curso().letra, "");
    // ...another year or type leaves them so...
    eligeItemSelector(s.IC_Agno, 1);
    EXPECT_EQ(test::TextosCombo(s.IC_Nivel), QStringList{" 3"});
    EXPECT_FALSE(s.IC_Letra->isEnabled());
    EXPECT_EQ(s.IC_Letra->count(), 0);
    // ...and a click on a grade refills them, the switch staying off.
    eligeItemSelector(s.IC_Nivel, 0);
    EXPECT_TRUE(s.IC_Letra->isEnabled());
    EXPECT_EQ(test::TextosCombo(s.IC_Letra), (QStringList{"A", "B"}));
    eligeItemSelector(s.IC_Letra, 1);
    EXPECT_EQ(s.curso().letra, "B");
    EXPECT_FALSE(s.Check_Letra->isChecked());

    // A year without enrolments empties and disables what hangs from it.
    eligeItemSelector(s.IC_Agno, 0);
    EXPECT_EQ(s.IC_Ensenanza->count(), 0);
    EXPECT_FALSE(s.IC_Ensenanza->isEnabled());
    EXPECT_FALSE(s.IC_Nivel->isEnabled());
    EXPECT_EQ(avisos, 8);
}

TEST(SelectorCursoUi, OnACampusDatabaseTheKeyCarriesTheCodeAndAFailedReadIsToldOnce)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    // Descriptions of this campus's own wording, in an order of its own.
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('010', 'PARVULARIA', 2), "
               "('110', 'BASICA', 1)");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu) VALUES "
               "('1-9', 2026, 1, '010', 2, 'SI'), ('2-7', 2026, 2, '110', 3, 'SI'), ('3-5', 2026, 3, '110', 1, 'SI'), "
               "('4-3', 2025, 4, '110', 8, 'SI')");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
               "('2-7', 2026, '110', 3, 'B', 'SI'), ('3-5', 2026, '110', 1, 'A', 'SI'), "
               "('9-9', 2026, '110', 1, 'C', 'NO'), ('1-9', 2026, '010', 2, 'A', 'SI')");

    SelectorCursoUi s(FuenteSelectorCursoBD(cn));
    s.Carga(2026);
    EXPECT_EQ(test::TextosCombo(s.IC_Ensenanza), (QStringList{"BASICA", "PARVULARIA"}));
    EXPECT_EQ(s.IC_Ensenanza->itemData(1).toString(), "K010");
    EXPECT_EQ(test::TextosCombo(s.IC_Nivel), (QStringList{" 1", " 3"}));
    EXPECT_EQ(test::TextosCombo(s.IC_Letra), (QStringList{"A", "C"}));
    eligeItemSelector(s.IC_Ensenanza, 1);
    CursoSelector c = s.curso();
    EXPECT_EQ(c.codEns, "010");
    EXPECT_EQ(c.desEns, "PARVULARIA");
    EXPECT_EQ(c.numGra, 2);
    EXPECT_EQ(c.letra, "A");

    cn.execute("RENAME TABLE alu_x_cur TO alu_x_cur_fuera");
    test::ScriptedDialogs dialogos;
    dialogos.expectMessage("alu_x_cur");
    eligeItemSelector(s.IC_Nivel, 0);
    dialogos.verify();
    EXPECT_EQ(s.IC_Letra->count(), 0);
    cn.execute("RENAME TABLE alu_x_cur_fuera TO alu_x_cur");
}

}  // namespace
}  // namespace kalmeo::common
