// The cheque management and follow-up windows walked on the demo campus as the finance office walks
// them, on the cashier's screen (1366 by 768): a guardian's cheques listed and a cheque's collection
// state changed and shown in the list. With KALMEO_CAPTURAS naming a folder, the screen is kept
// there at each step.

#include "finance/cheques/ui/form_gestion_cheques.h"
#include "finance/cheques/ui/form_seguimiento_cheques.h"
#include "finance/cheques/ui/marco_cambio_estado.h"

#include "common/claves.h"
#include "finance/recorrido_en_pantalla.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QDate>
#include <QTest>

namespace kalmeo::finance {
namespace {

// The campus's password of the protected state changes kept as a hash, as set-up keeps it.
class RecorridoGestionCheques : public test::RecorridoEnPantalla {
protected:
    RecorridoGestionCheques()
    {
        cn().execute(QStringLiteral("DELETE FROM cfg WHERE param = 'password_cheques'"));
        cn().execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('password_cheques', ?)"),
                     {common::hashSecret(QString::fromLatin1(kClave))});
    }
    static constexpr const char* kClave = "Cheques-7";
};

// Carolina Muñoz's cheques of the year found by her RUN, the guardian's row and every column of the
// cheques in sight; the cheque 000809, already cleared, put "En Garantía" under the campus's
// password: the list shows its new state, and so does the cheque's row.
TEST_F(RecorridoGestionCheques, UnChequeDeUnaApoderadaCambiaDeEstadoYLaListaLoMuestra)
{
    auto* v = qobject_cast<Form_Gestion_Cheques*>(desdeMenu("Herramienta_Form_Gestion_Cheques", "Form_Gestion_Cheques"));
    ASSERT_NE(v, nullptr);
    pantalla("gestion_abierta");
    EXPECT_EQ(cortados(v), QStringList());
    v->opt_apoderado->click();
    procesa();
    QTest::mouseClick(v->txt_rut_apo, Qt::LeftButton);
    QTest::keyClicks(v->txt_rut_apo, QStringLiteral("15111111"));
    QTest::qWait(300);  // the search waits for a pause in the typing
    procesa();
    ASSERT_GE(v->lst_rut_apo->count(), 1);
    emit v->lst_rut_apo->itemClicked(v->lst_rut_apo->item(0));
    procesa();
    EXPECT_EQ(v->txt_nom_apo->text(), QString::fromUtf8("MUÑOZ SOTO CAROLINA ANDREA"));
    pantalla("gestion_apoderado");
    // The guardian's row shows whole: name, RUN, year and button side by side.
    EXPECT_EQ(cortados(v), QStringList());
    v->cb_agno_apo->setCurrentText(QString::number(QDate::currentDate().year()));
    v->Btn_Ver_Apoderado->click();
    procesa();
    platform::FlexGrid* g = v->grid;
    int fila = 0;
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, 3) == QStringLiteral("FA 000809"))
            fila = r;
    ASSERT_GT(fila, 0) << "her cheque 000809 listed";
    EXPECT_EQ(g->textMatrix(fila, 8), QStringLiteral("Cobrado"));
    pantalla("gestion_listado");
    EXPECT_EQ(test::ColumnasFuera(g), 0) << "every column of her cheques in sight";
    EXPECT_EQ(columnasCortadas(v), QStringList());
    EXPECT_EQ(cortados(v), QStringList());

    emit g->cellDoubleClicked(fila, 2);
    procesa();
    MarcoCambioEstado* marco = v->frame_cheques;
    ASSERT_TRUE(marco->isVisible());
    marco->cb_estado->setCurrentIndex(marco->cb_estado->findText(QString::fromUtf8("En Garantía")));
    marco->cb_estado_Click();
    pantalla("gestion_cambio_estado");
    EXPECT_EQ(cortados(v), QStringList());
    dialogs->expectMessage(QString::fromUtf8("En Garantía"), platform::Answer::Yes);
    dialogs->expectInput(QString::fromLatin1(kClave));
    marco->cmd_CambiarEstado->click();
    procesa();
    dialogs->verify();
    EXPECT_FALSE(marco->isVisible());
    EXPECT_EQ(g->textMatrix(fila, 8), QString::fromUtf8("En Garantía"));
    pantalla("gestion_en_garantia");
    EXPECT_EQ(uno(QStringLiteral("SELECT estado_chq FROM fnza_cheques_recibidos WHERE chq_numero = '000809'")),
              QStringLiteral("gtia"));
}

}  // namespace
}  // namespace kalmeo::finance
