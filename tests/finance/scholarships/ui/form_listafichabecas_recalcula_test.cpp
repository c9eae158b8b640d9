// "Recalcular Puntaje" through the applications list window, offscreen: the progress bar while it
// runs, the list filled again with the new scores, one closing box naming the row not scored.

#include "finance/scholarships/ui/form_listafichabecas.h"

#include "common/login_state.h"
#include "finance/scholarships/becas_fixture.h"
#include "finance/scholarships/tablas_puntaje_fixture.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Both applications start at 99, a score the recalculation has to replace, so a row still at 99
// afterwards was not written. The family size decides which one can be scored: 2 members for the
// first, 0 for the second.
class FormListaRecalcula : public test::VentanaBecasTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the statements below already use the connection.
        VentanaBecasTest::SetUp();
        common::loginState().AnnoActual = QStringLiteral("2024");
        test::siembraTablasDelEjemplo(cn, 2025);
        for (const auto& [run, integrantes] : {std::pair{"11111111-1", 2}, std::pair{"22222222-2", 0}})
            cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, becapostula, jefehogar, situacionlab, vivienda, "
                       "promediog, ingresofamiliar, cantidadfamilia, montoarriendodiv, valorenfcat, valorestuherma, "
                       "enfcatpad, enfcatmad, puntaje) VALUES (?, 2025, 'Socioeconómica', 'Madre', 'Cesante', "
                       "'Arrendada', '6,5', 1000, ?, 100, 100, 1, 1, 1, 99)",
                       {QString::fromLatin1(run), integrantes});
        // The second student alone has a name on record; the first is still listed and scored
        // without one.
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES "
                   "('22222222-2', 'Luis', 'Soto', 'Vera')");
    }
};

TEST_F(FormListaRecalcula, RecalculatesTheYearRefillsTheListAndNamesTheRowNotScored)
{
    Form_listafichabecas v;
    v.show();
    v.Cmb_Agno->setCurrentText(QStringLiteral("2025"));
    v.Cmb_Agno_Click();
    ASSERT_EQ(v.lista().filas.size(), 2u);

    test::ScriptedDialogs dialogos;
    // The expected text is a part of the closing box; its opening words are checked further down.
    dialogos.expectMessage(QStringLiteral("22222222-2 Luis Soto Vera: Gasto Estudios: la familia tiene 0 integrantes"));
    v.BtnRecalcula->click();
    dialogos.verify();

    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_TRUE(dialogos.messages().front().text.startsWith(QStringLiteral("proceso Terminado\n\n")));
    EXPECT_TRUE(v.pgtotal->isHidden());
    EXPECT_EQ(v.pgtotal->maximum(), 2);
    QStringList listados;
    // QString::number writes a decimal point whatever the locale, and the sort below frees the
    // check from the list's order.
    for (const FichaListada& f : v.lista().filas)
        listados << f.run + QLatin1Char(' ') + QString::number(f.puntaje);
    listados.sort();
    EXPECT_EQ(listados, (QStringList{QStringLiteral("11111111-1 24.4"), QStringLiteral("22222222-2 99")}));
}

TEST_F(FormListaRecalcula, AFailureIsToldAndTheProgressBarGoesAway)
{
    Form_listafichabecas v;
    v.show();
    v.Cmb_Agno->setCurrentText(QStringLiteral("2025"));
    v.Cmb_Agno_Click();
    // The table goes after the list is filled, so the failure falls in the recalculation and not
    // in the listing.
    cn.execute("DROP TABLE becas_promedio");

    test::ScriptedDialogs dialogos;
    dialogos.expectMessage(QStringLiteral("becas_promedio"));
    v.BtnRecalcula->click();
    dialogos.verify();
    EXPECT_TRUE(v.pgtotal->isHidden());
    // Both scores are still 99: the failed run left neither application changed.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM becas_fichas WHERE puntaje = 99").toInt(), 2);
}

}  // namespace
