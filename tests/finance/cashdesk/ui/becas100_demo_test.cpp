/*
 * Drives the full-scholarship receipt window from listing to booking against the demo rows,
 * calling its handlers directly. The window reads the shared connection, the login year, the log
 * file and the printer target from program-wide state, so that state is set before the window is
 * built and undone at the end. The printer target points to a file in a temporary folder, which
 * lets the output be read back and counted.
 */
#include "finance/cashdesk/demo_becas100.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/ui/archivo_log.h"
#include "finance/cashdesk/ui/form_boletas_becas100.h"
#include "finance/finanzas_fixture.h"
#include "platform/raw_port.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

// On the demo campus an administrator lists April's full scholarships, prints them to the file
// port and books them.
using BecasDemoTest = test::FinanzasTest;

TEST_F(BecasDemoTest, LaDemostracionListaImprimeYAgregaLasBecasCompletasDeAbril)
{
    db.loadDemoData({"common", "catalogs", "finanzas_becas100"});
    CargaDemoBecas100(cn);
    common::ConexionBD = db.shared();
    common::loginState().AnnoActual = "2026";
    QTemporaryDir dir;
    QString log = QStringLiteral("Kalmeo-Info.log");
    common::Log_SetArchivo(log, dir.path());
    // The printer target is shared by the whole program, so the earlier one is kept here and put
    // back before the output is read.
    const platform::RawTarget anterior = common::lpt1Target();
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));

    Form_BoletasMasivoBecas100 v;
    v.cb_agno->setCurrentText("2026");
    // The index counts from zero, so 3 is the fourth entry, April.
    v.Cmb_Mes->setCurrentIndex(3);
    v.Txt_Folio_Disp->setText("4002");
    v.Btn_Consultar_Click();
    QStringList listadas;
    for (int f = 1; f < v.MSFlexGrid1->rows(); ++f)
        listadas << v.MSFlexGrid1->textMatrix(f, 0) + " " + v.MSFlexGrid1->textMatrix(f, 2) + " " +
                        v.MSFlexGrid1->textMatrix(f, 6) + " " + v.MSFlexGrid1->textMatrix(f, 8);
    // Benjamín's was booked, Josefa's is half a scholarship; Isidora has two guardians.
    EXPECT_EQ(listadas, (QStringList{"12400511-6 24100111-3 4002 4 A  EB", "12400511-6 24100133-4 4003 1 A  K",
                                     "12400522-1 24100111-3 4004 4 A  EB"}));
    v.MSFlexGrid1_Click(1, 0);
    v.Btn_Folio_Sel_Click(0);
    v.MSFlexGrid1_Click(3, 0);
    v.Btn_Folio_Sel_Click(1);
    {
        test::ScriptedDialogs d;
        d.expectMessage("Fecha de emisión es correcta", Answer::Yes)
            .expectMessage("Desea Agregar al libro", Answer::Yes)
            .expectMessage("Se encuentran impresas", Answer::Yes)
            .expectMessage("ya tiene su boleta de beca");
        v.Btn_Imprimir_Click();
    }
    common::setLpt1Target(anterior);
    common::resetLogFile();
    QFile impreso(dir.filePath("lpt1.prn"));
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    // All three listed receipts reach the printer file, giving 3 * 50 + 1 = 151 line ends, even
    // though one of them is then refused at booking.
    EXPECT_EQ(impreso.readAll().count("\r\n"), 3 * 50 + 1);
    // Rows 1 and 3 are one student under two guardians. Once 4002 is booked, 4004 is turned away
    // with the last message, so only 4002 and 4003 are new; with the one booked earlier that makes
    // three.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE monto_blta = 0"), 3);
    EXPECT_EQ(v.Lbl_Ult_Fola->text(), "4003");
    common::ConexionBD.reset();
}

}  // namespace
