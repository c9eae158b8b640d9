// The folio-change frame and the reprint call on a receipt query's grid, offscreen, answering the
// boxes through the dialogs seam.

#include "finance/cashdesk/ui/frm_cambfolioblta.h"

#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "common/impresoras.h"
#include "finance/cashdesk/ui/reimprime_boletas.h"
#include "finance/finanzas_fixture.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/env_scope.h"
#include "testkit/scripted_dialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

// A workstation whose LPT1 is a file of its own and whose reprint code is "Codigo-De-Prueba".
struct EstacionReimpresion {
    // The body runs once the members exist, so the directory is there and KALMEO_SYSTEM_DIR
    // already points to it.
    EstacionReimpresion()
    {
        // Nothing creates the file here, so its later existence tells whether something was
        // printed.
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
        // The settings hold the hash; the tests type the plain text, and a difference in case is
        // enough to be refused.
        codigo.CodigoReimpresion = common::hashCodigoAcceso("Codigo-De-Prueba");
        common::setAjustesAccesosParaPruebas(&codigo);
    }
    // The override points at a member, so it is taken away before that member is destroyed.
    ~EstacionReimpresion() { common::setAjustesAccesosParaPruebas(nullptr); }
    QTemporaryDir dir;
    // Declared after dir because its initializer reads dir.path(); the reverse order of
    // destruction also ends it before the directory is removed.
    test::EnvScope sistema{"KALMEO_SYSTEM_DIR", dir.path()};
    common::AjustesAccesos codigo;
};

// Gives the tests a result grid with two kinds of row: row 1 is backed by a receipt in the
// database, while row 2 is a folio of the grid alone, with no internal number in column 11.
class CambFolioVentanaTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // Neither the frame nor the reprint call is handed a connection, so the global one is set
        // to the test database.
        common::ConexionBD = db.shared();
        grilla.setFormatString("Nº|Folio Boleta|Estado|Colegio|Apoderado|Alumno|Procedencia|Fecha Blta.|Monto Bol.|"
                               "Venc. Inic.|Venc. Final|Folio Interno|Tipo Pago|Usuario Ingreso|Fecha Ingreso");
        grilla.setRows(4);  // two result rows and the empty one
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, monto_blta, "
                   "estado_blta) VALUES (150, 'QRA001', '11111111-1', '22222222-2', '2024-04-05', 30000, 'aprb')");
        // lastInsertId() is read straight after the receipt's insert, so column 11 carries that
        // receipt's key. The amount is written as the grid shows it, 30.000, while the table holds
        // 30000.
        const QStringList fila{"1", "150", "Cancelada", "QRA001", "11111111-1", "22222222-2", "Caja", "05/04/2024",
                               "30.000", "2024-04-05", "2024-04-05", QString::number(cn.lastInsertId()), "efec",
                               "CAJA1", "05/04/2024"};
        for (int c = 0; c < fila.size(); ++c)
            grilla.setTextMatrix(1, c, fila[c]);
        for (const auto& [c, t] : std::vector<std::pair<int, QString>>{{0, "2"}, {1, "151"}, {2, "No Emitida"}})
            grilla.setTextMatrix(2, c, t);
    }
    void TearDown() override
    {
        // The shared connection is let go before the base fixture takes its database down.
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
    platform::FlexGrid grilla;
};

// One frame is opened four times, so both signal counts are running totals: cambiado stays at 1
// after the first change, while cerrado reaches 4.
TEST_F(CambFolioVentanaTest, CambiaLaFilaYCierra)
{
    Frm_CambFolioBlta frame;
    QSignalSpy cambiado(&frame, &Frm_CambFolioBlta::folioCambiado);
    QSignalSpy cerrado(&frame, &Frm_CambFolioBlta::cerrado);
    frame.Abre(FilaCambioFolioDeGrilla(grilla, 1));
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.Text_FolioBlta->text(), "150");
    test::GuardaCaptura(frame, "frm_cambfolioblta");
    frame.Text_FolioBlta->setText("152");
    frame.findChild<QPushButton*>("Btn_CamFolioBlta")->click();
    ASSERT_EQ(cambiado.size(), 1);
    EXPECT_EQ(cambiado[0][0].toInt(), 1);
    EXPECT_EQ(cambiado[0][1].toLongLong(), 152);
    EXPECT_EQ(cerrado.size(), 1);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = 152"), 1);

    // A missing folio's row: nothing to change, the frame closes silently.
    test::ScriptedDialogs dialogos;
    frame.Abre(FilaCambioFolioDeGrilla(grilla, 2));
    EXPECT_EQ(frame.Text_FolioBlta->text(), "151");
    frame.Text_FolioBlta->setText("160");
    frame.Btn_CamFolioBlta->click();
    EXPECT_EQ(cambiado.size(), 1);
    EXPECT_EQ(cerrado.size(), 2);

    // A typed text that is no folio is refused, saying so.
    dialogos.expectMessage("no es válido");
    frame.Abre(FilaCambioFolioDeGrilla(grilla, 1));
    frame.Text_FolioBlta->setText("15x");
    frame.Btn_CamFolioBlta->click();
    EXPECT_EQ(cambiado.size(), 1);

    frame.Abre(FilaCambioFolioDeGrilla(grilla, 1));
    frame.Command3->click();
    // Two closings came before the refused text, so reaching 4 means that the refusal closed the
    // frame as well as Command3.
    EXPECT_EQ(cerrado.size(), 4);
}

// The same grid goes through the reprint twice, first with a refused code and then with the right
// one. The order matters: once the port's file exists, its absence can no longer be checked.
TEST_F(CambFolioVentanaTest, ReimpresionDesdeLaGrilla)
{
    EstacionReimpresion estacion;
    const QTemporaryDir& dir = estacion.dir;

    const auto filas = FilasReimpresionDeGrilla(grilla);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].vencIni, "2024-04-05");
    EXPECT_EQ(filas[0].monto, "30000") << "the amount the grid shows with its thousands, printed as the number";
    EXPECT_EQ(filas[1].estado, "No Emitida");

    {
        // A wrong code ends silently: nothing printed, nothing logged.
        test::ScriptedDialogs d;
        // The confirmation comes before the code. The dialogs object lives in its own block so
        // that its script and its record of inputs cover one run.
        d.expectMessage("¿Desea imprimir estas boletas?", Answer::Yes).expectInput(QStringLiteral("codigo-de-prueba"));
        ReimprimeBoletasConsulta(grilla);
        ASSERT_EQ(d.inputs().size(), 1u);
        EXPECT_TRUE(d.inputs()[0].masked);
        EXPECT_FALSE(QFile::exists(dir.filePath("lpt1.prn")));
    }
    {
        test::ScriptedDialogs d;
        d.expectMessage("¿Desea imprimir estas boletas?", Answer::Yes)
            .expectInput(QStringLiteral("Codigo-De-Prueba"))
            .expectMessage("Fin de la impresión.");
        ReimprimeBoletasConsulta(grilla);
        EXPECT_TRUE(QFile::exists(dir.filePath("lpt1.prn")));
    }
    // Two runs over two rows leave one log entry: the refused run wrote none, and the accepted one
    // wrote a single entry although the grid also lists folio 151.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 1);
}

// A grid of many annulled receipts: the run's summary names the first ones and counts the rest,
// so that its box keeps its button on the screen.
TEST_F(CambFolioVentanaTest, ResumenDeMuchasOmitidas)
{
    EstacionReimpresion estacion;
    const QTemporaryDir& dir = estacion.dir;
    grilla.setRows(62);
    for (int i = 0; i < 60; ++i) {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, monto_blta, "
                   "estado_blta) VALUES (?, 'QRA001', '11111111-1', '22222222-2', '2024-04-05', 30000, 'nula')",
                   {500 + i});
        // Row i + 1 holds folio 500 + i, so the folios run from 500 to 559. These twelve values
        // replace columns 0 to 11 of the two rows that SetUp filled.
        const QStringList fila{QString::number(i + 1), QString::number(500 + i), "Anulada", "QRA001", "11111111-1",
                               "22222222-2", "Caja", "05/04/2024", "0", "0001-01-01", "0001-01-01",
                               QString::number(cn.lastInsertId())};
        for (int c = 0; c < fila.size(); ++c)
            grilla.setTextMatrix(i + 1, c, fila[c]);
    }
    test::ScriptedDialogs d;
    d.expectMessage("¿Desea imprimir estas boletas?", Answer::Yes)
        .expectInput(QStringLiteral("Codigo-De-Prueba"))
        .expectMessage("Fin de la impresión.");
    ReimprimeBoletasConsulta(grilla);
    const auto mensajes = d.messages();
    ASSERT_FALSE(mensajes.empty());
    const QString fin = mensajes.back().text;
    EXPECT_TRUE(fin.contains("Folio 500: la boleta está anulada.")) << fin.toStdString();
    // With 60 receipts left out and 45 of them merely counted, 15 are named, folios 500 to 514;
    // the last one, 559, must be absent.
    EXPECT_FALSE(fin.contains("Folio 559")) << fin.toStdString();
    EXPECT_LE(fin.count(u'\n'), 30) << fin.toStdString();
    EXPECT_TRUE(fin.contains("45")) << fin.toStdString();  // the ones not named, counted
}

// A workstation without the receipt printer, or without a reprint code, says so before the code is
// asked; nothing is printed or logged.
TEST_F(CambFolioVentanaTest, SinPuertoOSinCodigoLoDicePrimero)
{
    EstacionReimpresion estacion;
    const QTemporaryDir& dir = estacion.dir;
    // An empty target stands for a workstation without the port and replaces the one the
    // constructor set.
    common::setLpt1Target({});
    {
        test::ScriptedDialogs d;
        d.expectMessage("¿Desea imprimir estas boletas?", Answer::Yes).expectMessage("LPT1");
        ReimprimeBoletasConsulta(grilla);
        EXPECT_TRUE(d.inputs().empty());
    }
    // The port is put back so that the missing code is the one thing left to complain about.
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    estacion.codigo.CodigoReimpresion.clear();
    common::setAjustesAccesosParaPruebas(&estacion.codigo);
    {
        test::ScriptedDialogs d;
        d.expectMessage("¿Desea imprimir estas boletas?", Answer::Yes).expectMessage("CodigoReimpresion");
        ReimprimeBoletasConsulta(grilla);
        EXPECT_TRUE(d.inputs().empty());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("lpt1.prn")));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0);
}

}  // namespace
