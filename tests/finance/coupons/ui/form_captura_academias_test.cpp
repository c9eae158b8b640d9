#include "finance/coupons/ui/form_captura_academias.h"

#include "common/conexion.h"
#include "finance/finanzas_fixture.h"
#include "support/scripted_dialogs.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kalmeo;
using kalmeo::test::ScriptedDialogs;

namespace {

class FormCapturaAcademiasTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
};

TEST_F(FormCapturaAcademiasTest, NoFileChosenAndAFileThatIsNoWorkbook)
{
    finance::Form_captura_academias w;
    {
        ScriptedDialogs d;
        d.expectFile(std::nullopt).expectMessageExact("Debe Seleccionar un Archivo");
        w.Command1->click();
    }
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("pagos.xls");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    ScriptedDialogs d;
    d.expectFile(ruta).expectMessage("no es un libro de Excel");
    w.Command1->click();
    EXPECT_EQ(filas("fnza_historico_log"), 0);
}

}  // namespace
