// "Mantención de Letras" walked on the demo campus from its menu entry, as a cashier walks it: the
// coupon-book family found by name, its June bill annulled before and the live one that replaced it
// listed, the live one annulled with its audit row. With KALMEO_CAPTURAS naming a folder, the window
// is also kept there as a picture.

#include "finance/bills/ui/form_letras_estado.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace kalmeo::finance {
namespace {

using platform::Answer;

class RecorridoLetrasEstado : public test::RecorridoDemo {};

TEST_F(RecorridoLetrasEstado, TheCashierFindsTheFamilysBillsByNameAndAnnulsTheLiveOne)
{
    auto* v = qobject_cast<Form_letras_estado*>(desdeMenu("fnza_mant_let", "Form_letras_estado"));
    ASSERT_NE(v, nullptr);
    escribe(v->txt_nom_apo, QStringLiteral("fuentealba"));
    QTRY_VERIFY(v->lst_nom_apo->isVisible());
    ASSERT_EQ(v->lst_nom_apo->count(), 1);
    EXPECT_EQ(v->lst_nom_apo->item(0)->text(), "FUENTEALBA SEPÚLVEDA RODRIGO ANDRÉS");
    QTest::keyClick(v->txt_nom_apo, Qt::Key_Return);
    procesa();
    EXPECT_EQ(v->txt_rut_apo->text(), "13750201-1");
    ASSERT_EQ(v->msh_letras->rows(), 3);
    // The annulled June bill first, in light red; the live one that replaced it after.
    EXPECT_EQ(v->msh_letras->textMatrix(1, 0), "4500");
    EXPECT_EQ(v->msh_letras->textMatrix(1, 8), "A");
    EXPECT_EQ(v->msh_letras->cellBackColor(1, 0), QColor(255, 192, 192));
    EXPECT_EQ(v->msh_letras->textMatrix(2, 0), "4501");
    EXPECT_EQ(v->msh_letras->textMatrix(2, 7), "MATÍAS FUENTEALBA ORTIZ");
    EXPECT_EQ(v->msh_letras->textMatrix(2, 8), "V");
    captura(v, QStringLiteral("letras_estado"));

    // A double click on the live bill's row, as the cashier gives it (the heading row is the view's
    // header, so grid row 2 is the view's second row).
    QWidget* celdas = v->msh_letras->viewport();
    const QRect celda = v->msh_letras->visualRect(v->msh_letras->model()->index(1, 1));
    QTest::mouseClick(celdas, Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(celdas, Qt::LeftButton, {}, celda.center());
    procesa();
    EXPECT_TRUE(v->frm_estado->isVisible());
    dialogs->expectMessageExact("Esta Seguro que Desea Eliminar la lefra Folio Nº:4501", Answer::Yes);
    pulsa(v, "cmb_anula");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra) ORDER BY folio_interno) FROM fnza_letra_cab "
                  "WHERE run_apo = '13750201-1'"),
              "4500A,4501A");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = '13750201-1' AND accion = 'Anular Boleta' "
                  "AND accion_detalle = 'La letra con folio físico 4501 a sido anulada'"),
              "1");
}

}  // namespace
}  // namespace kalmeo::finance
