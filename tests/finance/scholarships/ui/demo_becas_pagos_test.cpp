/*
 * Runs two scholarship windows against the demo data: the payment list is read back cell by cell
 * from its grid, and a change of scholarship kind is made by searching a student, picking the one
 * match and saving. The fixture loads the demo sets on top of CambioBecasTest, so the base SetUp
 * has to run first. The list takes its date from a lambda, which keeps its rows independent of the
 * day the test runs.
 */
#include "finance/scholarships/ui/form_ingreso_de_becas.h"
#include "finance/scholarships/ui/form_pagos_alumnos_con_beca.h"

#include "common/ui/caja_busqueda.h"
#include "finance/scholarships/becas_fixture.h"
#include "platform/ui/grid.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// On the demo campus the finance office lists the former holders' payments of May 2025 and
// changes Emilia's half scholarship to free disposal.
class BecasPagosDemo : public test::CambioBecasTest {
protected:
    void SetUp() override
    {
        CambioBecasTest::SetUp();
        db.loadDemoData({"common", "catalogs", "finanzas_becas_pagos"});
    }
};

TEST_F(BecasPagosDemo, ListsTheFormerHoldersOnceAndChangesAKind)
{
    Form_pagos_alumnos_con_beca lista([] { return QDate(2025, 5, 12); });
    lista.carga();
    lista.Command1_Click();
    QStringList filas;
    // Row 0 and column 0 are skipped, so each text holds just the data cells of one payment row.
    for (int f = 1; f < lista.MSFlexGrid1->rows(); ++f) {
        QStringList c;
        for (int col = 1; col < lista.MSFlexGrid1->cols(); ++col)
            c << lista.MSFlexGrid1->textMatrix(f, col);
        filas << c.join('|');
    }
    EXPECT_EQ(filas, (QStringList{
                         "24200222-0|HIDALGO PONCE GASPAR IGNACIO|K|E|12600633-4|VERÓNICA DEL CARMEN HIDALGO PONCE|"
                         "132000|132000|0|0",
                         "24200211-5|ESPINOZA CORNEJO MATILDE ANTONIA|BÁSICO|5º E|12600611-3|MARCELA ISABEL CORNEJO BRAVO|"
                         "148000|148000|148000|148000",
                     }));

    Form_Ingreso_de_becas cambio;
    cambio.show();
    cambio.txt_NombreCompleto->setFocus();
    QTest::keyClicks(cambio.txt_NombreCompleto, "sep");
    cambio.busquedaNombre()->buscaAhora();
    ASSERT_EQ(cambio.lst_Alumnos->count(), 1);  // Tomás has no enrolment of 2026
    cambio.lst_Alumnos_DblClick(cambio.lst_Alumnos->item(0));
    EXPECT_TRUE(cambio.Option1->isChecked());
    cambio.Option2->click();
    // The message must be expected before the click, because the save raises it while the click is
    // still being handled.
    dialogos.expectMessageExact("La Beca fue cambiada satisfactoriamente");
    cambio.cmd_ingresar->click();
    dialogos.verify();
    EXPECT_EQ(marcas("24200244-1", 2026), "SI 50 SI,SI,SI,SI,SI,SI,SI,SI,SI,SI");
}

}  // namespace
