/*
 * Drives the academy payment capture window with scripted file choices and messages. One test
 * gives it no file and then a file that is no workbook; the other builds a one-row workbook and
 * checks that its capture runs under a progress window and stores one payment. The fixture puts
 * the test database behind the program's global connection, so the window writes where filas()
 * counts.
 */
#include "finance/coupons/ui/form_captura_academias.h"

#include "common/conexion.h"
#include "common/ui/form_progress.h"
#include "finance/coupons/captura_academias.h"
#include "finance/finanzas_fixture.h"
#include "platform/workbook.h"
#include "testkit/scripted_dialogs.h"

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
        // The global is released before the base fixture is torn down, the reverse of the order in
        // SetUp.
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
    // The file exists and opens, but HTML under a workbook's name has to be refused before
    // anything is logged.
    f.write("<html></html>");
    f.close();
    ScriptedDialogs d;
    d.expectFile(ruta).expectMessage("no es un libro de Excel");
    w.Command1->click();
    EXPECT_EQ(filas("fnza_historico_log"), 0);
}

// The capture runs under the program's progress window, closed again when it ends.
TEST_F(FormCapturaAcademiasTest, TheCaptureRunsUnderTheProgressWindow)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("pagos.xlsx");
    {
        platform::Workbook libro(ruta, "transactions");
        const char* linea[] = {"1001", "C1", "JUAN PEÑA", "12345678-5", "juan@correo.cl", "77", "ACADEMIAS 2026",
                               "D1", "22333444 - BÁSQUETBOL"};
        // Columns count from 0: the loop fills 0 to 8, the calls below fill 9, 10, 15, 16 and 19,
        // and the rest stay empty.
        for (int c = 0; c < 9; ++c)
            libro.writeText(1, c, linea[c]);
        libro.writeDate(1, 9, QDate(2026, 4, 30));
        libro.writeText(1, 10, "$25.000");
        libro.writeText(1, 15, "$25.000");
        libro.writeDateTime(1, 16, QDateTime(QDate(2026, 4, 2), QTime(10, 31)));
        libro.writeDate(1, 19, QDate(2026, 4, 2));
        libro.close();
    }
    int mostrada = 0;
    common::setProgressHost({{}, [&](common::Form_Progress* p) {
                                 ++mostrada;
                                 EXPECT_EQ(p->label(), finance::kEtapaLectura);
                             }});
    finance::Form_captura_academias w;
    {
        ScriptedDialogs d;
        d.expectFile(ruta).expectMessage("Carga fue realizada con exito. Se han insertado 1 pagos");
        w.Command1->click();
        EXPECT_EQ(common::openProgress(), nullptr);
    }
    // The host's lambda refers to the local mostrada, so it is replaced before the test returns.
    common::setProgressHost({});
    EXPECT_EQ(mostrada, 1);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(filas("fnza_upago_recaudado_academias"), 1);
}

}  // namespace
