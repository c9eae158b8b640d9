// "Formato de Avisos…" offscreen: a template loaded, a label appended, the three blocks saved with
// an apostrophe, the other template untouched, and the saved text shown again.

#include "finance/contracts/ui/form_avisos.h"

#include "common/conexion.h"
#include "testkit/test_database.h"

#include <QPushButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace kalmeo::finance {
namespace {

// Exercises the notice template editor against a test database: it loads one of two templates,
// appends labels, saves, and reads the result from the tables and from a fresh window. The form
// works through the process-wide connection, so the fixture swaps in the test one and puts the
// previous one back afterwards.
class FormAvisosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previa_ = common::ConexionBD;
        common::ConexionBD = db.shared();
        // Both tables start with identical blocks, so a save to the wrong one is visible as a
        // difference.
        for (const char* tabla : {"aviso_formato", "avisotros_formato"})
            cn.execute(QStringLiteral("INSERT INTO %1 (orden, tipo, texto) VALUES (0, 'ENCAB', 'Cabeza'), (1, 'TEXTO', "
                                      "'Cuerpo'), (2, 'DETA', 'detalle'), (3, 'PIE', 'Pie')")
                           .arg(QLatin1String(tabla)));
        cn.execute("INSERT INTO aviso_labels (label, descripcion) VALUES ('[NOMAPO]', 'Nombre apoderado'), "
                   "('[RUTAPO]', 'Rut apoderado')");
    }
    void TearDown() override { common::ConexionBD = previa_; }
    // Joins a table's texts by block order, giving for example "Cabeza|Cuerpo|detalle|Pie", so one
    // comparison covers them all.
    QString bloques(const char* tabla)
    {
        return cn.scalar(QStringLiteral("SELECT GROUP_CONCAT(texto ORDER BY orden SEPARATOR '|') FROM %1")
                             .arg(QLatin1String(tabla)))
            .toString();
    }

    test::TestDatabase db;
    platform::Connection& cn = db.connection();

private:
    std::shared_ptr<platform::Connection> previa_;
};

TEST_F(FormAvisosTest, SeGuardanLosTresBloquesDeLaPlantillaElegida)
{
    {
        // The inner scope destroys this window before the second opens, which must then take its
        // text from the database.
        Form_avisos w;
        EXPECT_TRUE(w.Option1->isChecked());
        // Saving stays disabled until a template has been loaded.
        EXPECT_FALSE(w.Command1->isEnabled());
        for (int orden : kOrdenesAviso) {
            ASSERT_EQ(w.IMC[orden]->count(), 2);
            EXPECT_EQ(w.IMC[orden]->itemText(1), "Rut apoderado");
        }
        w.Option2->setChecked(true);
        w.Command3_Click();
        EXPECT_TRUE(w.SSTab1->isEnabled());
        EXPECT_EQ(w.textbox[1]->toPlainText(), "Cuerpo");
        w.IMC[1]->setCurrentIndex(0);
        w.IMC_Click(1);
        // The repeated click appends the label again; it neither replaces nor toggles it.
        w.IMC_Click(1);
        EXPECT_EQ(w.textbox[1]->toPlainText(), "Cuerpo[NOMAPO][NOMAPO]");
        w.textbox[3]->setPlainText("Atte. O'Higgins");
        w.Command1_Click();
    }
    EXPECT_EQ(bloques("avisotros_formato"), "Cabeza|Cuerpo[NOMAPO][NOMAPO]|detalle|Atte. O'Higgins");
    EXPECT_EQ(bloques("aviso_formato"), "Cabeza|Cuerpo|detalle|Pie");

    Form_avisos otra;
    otra.Option2->setChecked(true);
    otra.Command3_Click();
    EXPECT_EQ(otra.textbox[3]->toPlainText(), "Atte. O'Higgins");
}

}  // namespace
}  // namespace kalmeo::finance
