/*
 * Drives the centralisation window through its buttons over a seeded database, then reads back the
 * files it wrote and the messages it showed. The fixture puts the connection, the login state and
 * the export folder in place, and the window is opened through the registry, so the registry's own
 * opening step is exercised too. Command1 writes the journal under a fixed name in the export
 * folder, while Command2 asks for a name and writes a CSV of whatever cb_archivo has selected.
 * Dialogs are scripted before the click that raises them, and files are read only after it.
 */
#include "finance/accounting/ui/form_centralizacion_softland.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/reloj.h"
#include "finance/accounting/centralizacion_fixture.h"
#include "finance/accounting/ui/ventanas_contabilidad.h"
#include "platform/cp1252.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>

using namespace kalmeo;
using kalmeo::test::ScriptedDialogs;

namespace {

// Keeps the order of the entries, so comparing the result with a list checks order and count as
// well as texts.
QStringList itemsCentralizacion(const QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

// The window on a campus of the full journal, opened as the menu opens it on 20 January 2025, with
// the finance export folder in a folder of the test's own.
class FormCentralizacionSoftlandTest : public test::CentralizacionTest {
protected:
    void SetUp() override
    {
        // db, cn and carpeta belong to the base fixture, so its set-up runs before anything below
        // uses them.
        CentralizacionTest::SetUp();
        common::ConexionBD = db.shared();
        campus("QRA001");
        common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", carpeta.path());
        // The login's campus is deliberately not the QRA001 of the data: an export that left
        // CodColegio on the campus it worked on would fail the checks for QRK001 at the end of the
        // tests.
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        common::loginState().CodColegio = QStringLiteral("QRK001");
        finance::registraVentanasContabilidad(registro);
        cn.execute("INSERT INTO meses (num_mes, mes) VALUES (3, 'Marzo')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo) VALUES "
                   "('12345678-5', 'MARÍA', 'NUÑEZ', 'PEÑA', 'Los Leones 123')");
        // The rows are for 2026, the year cb_agno opens on, and the enrolment is dated on the
        // fixed day, the one the date fields open on. The provision can therefore be run without
        // touching the window's fields.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_mat_r, activo_alu) VALUES "
                   "('22222222-2', 2026, '2025-01-20', '2025-01-20', 'SI')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('22222222-2', '12345678-5', 2026)");
        cn.execute("INSERT INTO apo_x_alu_contabilidad (ci_alu, rut_apo, agno) VALUES ('22222222-2', '12345678-5', 2026)");
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, monto_total, "
                   "monto_tot_cuota, monto_tot_cuota_UF) VALUES ('22222222-2', 'QRA001', 'esco', 3, 2026, 90000, "
                   "90000, 2.5)");
        // 2.5 UF x 38000.20 = 95000.50, which the provision must write as 95001. The rate puts the
        // product on a half peso, so the test pins the rounding, and the result cannot be confused
        // with the 90000 pesos stored in the same instalment.
        cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2025-01-20', 38000.20)");
        // One receipt with two payments, 15000 + 5000, on the day the range opens on. The 21st is
        // left without receipts for the empty journal.
        boleta(7001, {2025, 1, 20}, "12345678-5", "22222222-2", {{"ctdo", 15000}, {"tran", 5000}});
    }
    void TearDown() override
    {
        // The window is destroyed while its connection still exists; the shared connection is then
        // let go before the base fixture takes its own parts down.
        ventana.reset();
        common::ConexionBD.reset();
        CentralizacionTest::TearDown();
    }
    // The fixture keeps ownership in ventana, so the pointer holds until the next call or
    // TearDown. It is null when the registry hands back no window, since qobject_cast passes null
    // through.
    finance::Form_Centralizacion_Softland* abre()
    {
        ventana = registro.crea("Form_Centralizacion_Softland");
        return qobject_cast<finance::Form_Centralizacion_Softland*>(ventana.get());
    }

    // As a member it is built before SetUp runs and outlives TearDown, so the whole test sees the
    // same day.
    common::RelojFijo reloj_{QDate(2025, 1, 20)};
    test::RegistroVentanas registro;
    std::unique_ptr<QWidget> ventana;
};

TEST_F(FormCentralizacionSoftlandTest, TheLoadSetsTodayTheYearsUpToTheNextAndTheProvision)
{
    auto* w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Centralización Softland");
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), "Seleccione rango de fechas");
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame2")->title(), "Provision");
    for (const char* nombre : {"dtp_inicio", "dtp_fin", "DTPicker1", "DTPicker2"})
        EXPECT_EQ(w->findChild<QDateEdit*>(nombre)->date(), QDate(2025, 1, 20)) << nombre;
    EXPECT_EQ(itemsCentralizacion(w->cb_archivo), QStringList({"Provisión", "Auxiliares"}));
    EXPECT_EQ(w->cb_archivo->currentText(), "Provisión");
    // With the clock in 2025 the last entry is 2025 + 1 = 2026, and that one is selected, not the
    // current year.
    EXPECT_EQ(itemsCentralizacion(w->cb_agno), QStringList({"2022", "2023", "2024", "2025", "2026"}));
    EXPECT_EQ(w->cb_agno->currentText(), "2026");
    EXPECT_EQ(w->Command1->text(), "Generar CSV");
    EXPECT_EQ(w->Command2->text(), "Generar CSV");
    test::GuardaCaptura(*w, "centralizacion_softland");
}

TEST_F(FormCentralizacionSoftlandTest, TheJournalGoesToTheExportFolderAndTheLoginsCampusStaysAsItWas)
{
    auto* w = abre();
    ASSERT_TRUE(w);
    // Only the folder comes from the ini entry written in SetUp; the file name is the window's
    // own.
    const QString ruta = QDir(carpeta.path()).filePath("Centralizacion.txt");
    {
        ScriptedDialogs d;
        d.expectMessageExact("Archivo generado exitosamente, en la ruta " + QDir::toNativeSeparators(ruta) +
                             "\n\n4 líneas del 20-01-2025 al 20-01-2025.");
        w->Command1->click();
    }
    // Counts CR LF pairs, so lines ended with a bare LF would give 0. Four pairs for four lines
    // also means that the last line is terminated.
    EXPECT_EQ(lee(ruta).count("\r\n"), 4);
    // A range without receipts, over the journal already there: asked first, "No" leaves it as it was.
    w->dtp_inicio->setDate(QDate(2025, 1, 21));
    w->dtp_fin->setDate(QDate(2025, 1, 21));
    const QString pregunta = "El archivo " + QDir::toNativeSeparators(ruta) + " ya existe. ¿Desea reemplazarlo?";
    {
        ScriptedDialogs d;
        d.expectMessageExact(pregunta, platform::Answer::No);
        w->Command1->click();
    }
    EXPECT_EQ(lee(ruta).count("\r\n"), 4);
    // "Sí": the file is written empty, and the message says so.
    {
        ScriptedDialogs d;
        // One click raises both dialogs in this order: the question while the old file is still
        // intact, the result once it has been replaced.
        d.expectMessageExact(pregunta, platform::Answer::Yes)
            .expectMessageExact("Archivo generado exitosamente, en la ruta " + QDir::toNativeSeparators(ruta) +
                                "\n\nNo hubo movimientos del 21-01-2025 al 21-01-2025: el archivo quedó vacío.");
        w->Command1->click();
    }
    EXPECT_EQ(lee(ruta).count("\r\n"), 0);
    EXPECT_EQ(common::loginState().CodColegio, "QRK001");
}

TEST_F(FormCentralizacionSoftlandTest, AFailureIsToldAndNothingOfferedAsDone)
{
    auto* w = abre();
    ASSERT_TRUE(w);
    // The entry changes after the window is open, so the failure also shows that the folder is
    // read at the click and not kept from the load.
    common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", carpeta.filePath("no-existe"));
    ScriptedDialogs d;
    d.expectMessage("CrearArchBCI->Form_Centralizacion_Softland.Command1_Click");
    w->Command1->click();
    d.verify();
    // Goes through all the messages, so a success notice following the failure would be caught as
    // well.
    for (const auto& m : d.messages())
        EXPECT_FALSE(m.text.contains("exitosamente")) << m.text.toStdString();
}

TEST_F(FormCentralizacionSoftlandTest, TheProvisionAsksForACsvNameAndKeepsItsOneExtension)
{
    auto* w = abre();
    ASSERT_TRUE(w);
    {
        ScriptedDialogs d;
        // nullopt plays a dialog closed without choosing a name.
        d.expectFile(std::nullopt).expectMessageExact("Debe Seleccionar una ruta para guardar archivo");
        w->Command2->click();
        const auto archivos = d.requests();
        ASSERT_FALSE(archivos.empty());
        // std::get throws on any other kind of request, so this also requires the file dialog to
        // come before the notice.
        const auto& pedido = std::get<platform::FileRequest>(archivos.front());
        EXPECT_EQ(pedido.title, "Seleccione el archivo de texto");
        EXPECT_EQ(pedido.filter, "Archivos CSV (*.csv)");
        EXPECT_EQ(pedido.kind, platform::FileRequest::Kind::Save);
    }
    const QString elegido = carpeta.filePath("provision.csv");
    {
        ScriptedDialogs d;
        d.expectFile(elegido).expectMessageExact("Archivo CSV generado exitosamente en la siguiente ruta, " +
                                                  QDir::toNativeSeparators(elegido));
        w->Command2->click();
    }
    // 2.5 UF at 38,000.20.
    EXPECT_TRUE(lee(elegido).startsWith("1-01-04-24;95001;;PROVISION APODERADOS;")) << lee(elegido).toStdString();
    // The chosen name already ended in .csv; appending blindly would have produced
    // provision.csv.csv.
    EXPECT_FALSE(QFileInfo::exists(elegido + ".csv"));
    // A name the dialog gave as text is the CSV file beside it; one there already is asked about.
    {
        ScriptedDialogs d;
        // provision.txt becomes provision.csv, which the previous run created. The file dialog was
        // answered with the .txt name, so the question about the .csv has to come from the window.
        d.expectFile(carpeta.filePath("provision.txt"))
            .expectMessageExact("El archivo " + QDir::toNativeSeparators(elegido) + " ya existe. ¿Desea reemplazarlo?",
                                platform::Answer::No);
        w->Command2->click();
    }
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath("provision.txt")));
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath("provision.txt.csv")));
    w->cb_archivo->setCurrentIndex(1);
    {
        ScriptedDialogs d;
        // A name with no extension gains one: auxiliares is written as auxiliares.csv.
        d.expectFile(carpeta.filePath("auxiliares")).expectMessage("exitosamente");
        w->Command2->click();
    }
    // The file is in code page 1252, where Í and Ñ are single bytes, so it is decoded before being
    // compared with the accented text.
    EXPECT_TRUE(platform::fromCp1252(lee(carpeta.filePath("auxiliares.csv"))).startsWith("12345678-5;MARÍA NUÑEZ PEÑA;"));
    EXPECT_EQ(common::loginState().CodColegio, "QRK001");
}

TEST_F(FormCentralizacionSoftlandTest, AUserWhoDoesNotReachTheMenuItemIsToldAsItOpens)
{
    // The role and privileges are changed before abre because the check is made while the registry
    // creates the window; a refusal gives a message and a null pointer.
    common::loginState().CargoUsuario = QStringLiteral("#CAJ#");
    common::loginState().PrivilegiosUsuario.clear();
    ScriptedDialogs d;
    d.expectMessage("no tiene privilegios");
    EXPECT_FALSE(abre());
}

}  // namespace
