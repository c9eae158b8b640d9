// "Mantención de Letras" walked on the demo campus from its menu entry, as a cashier walks it at
// the workstation's 1366 by 768 screen: the coupon-book family found by name, its June bill annulled
// before and the live one that replaced it listed, the live one annulled with its audit row, its
// question's panel on the screen and the row then showing it annulled. With KALMEO_CAPTURAS naming a
// folder, the screen is also kept there as a picture at each step.

#include "finance/bills/ui/form_letras_estado.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/a_la_vista.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>

namespace kalmeo::finance {
namespace {

using platform::Answer;

class RecorridoLetrasEstado : public test::RecorridoDemo {
protected:
    RecorridoLetrasEstado()
    {
        main.showMaximized();  // on the workstation's screen
        procesa();
    }
};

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
    pantalla(QStringLiteral("letras_estado"));

    // The window dragged to the bottom of the work area, where the panel opened below the screen's
    // edge: a double click on the live bill's row, as the cashier gives it (the heading row is the
    // view's header, so grid row 2 is the view's second row).
    QWidget* marco = v->parentWidget();
    marco->move(marco->x(), marco->parentWidget()->height() - marco->height());
    procesa();
    QWidget* celdas = v->msh_letras->viewport();
    const QRect celda = v->msh_letras->visualRect(v->msh_letras->model()->index(1, 1));
    QTest::mouseClick(celdas, Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(celdas, Qt::LeftButton, {}, celda.center());
    procesa();
    EXPECT_TRUE(v->frm_estado->isVisible());
    // The question's panel opens where the cashier can reach it.
    const QRect pantallaDisponible = main.screen()->availableGeometry();
    EXPECT_TRUE(pantallaDisponible.contains(QRect(v->frm_estado->mapToGlobal(QPoint(0, 0)), v->frm_estado->size())))
        << "the window moved up as it grew";
    pantalla(QStringLiteral("letras_estado_pregunta"));
    dialogs->expectMessageExact("Esta Seguro que Desea Eliminar la lefra Folio Nº:4501", Answer::Yes);
    dialogs->expectMessageExact("La letra folio Nº:4501 quedó anulada.");
    pulsa(v, "cmb_anula");
    dialogs->verify();
    EXPECT_FALSE(v->frm_estado->isVisible());
    EXPECT_EQ(v->msh_letras->textMatrix(2, 8), "A");
    EXPECT_EQ(v->msh_letras->cellBackColor(2, 0), QColor(255, 192, 192)) << "the row shows the bill annulled";
    EXPECT_EQ(v->msh_letras->textMatrix(2, 5), "1.711.250");
    // Every cell whole: no RUN or name cut; the last columns a short scroll sideways.
    EXPECT_EQ(test::CeldasCortadas(v->msh_letras), QStringList{});
    pantalla(QStringLiteral("letras_estado_anulada"));
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra) ORDER BY folio_interno) FROM fnza_letra_cab "
                  "WHERE run_apo = '13750201-1'"),
              "4500A,4501A");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = '13750201-1' AND accion = 'Anular Boleta' "
                  "AND accion_detalle = 'La letra con folio físico 4501 a sido anulada'"),
              "1");
}

}  // namespace
}  // namespace kalmeo::finance
