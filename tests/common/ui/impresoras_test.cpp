#include "common/ui/impresoras.h"

#include "common/ui/form_impresoras.h"
#include "platform/paths.h"
#include "platform/ui/printing/recording_surface.h"
#include "platform/profile_file.h"
#include "support/fake_program.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::platform::Answer;
using kalmeo::platform::Icon;
using kalmeo::platform::RawPortError;
using kalmeo::platform::RawTarget;
using kalmeo::test::FakeProgram;
using kalmeo::test::ScriptedDialogs;
using kalmeo::test::TestDatabase;

namespace {

// KALMEO.INI in a folder of the test's own.
class SystemFolder {
public:
    SystemFolder()
    {
        had_ = qEnvironmentVariableIsSet("KALMEO_SYSTEM_DIR");
        old_ = qgetenv("KALMEO_SYSTEM_DIR");
        qputenv("KALMEO_SYSTEM_DIR", dir_.path().toLocal8Bit());
    }
    ~SystemFolder()
    {
        if (had_)
            qputenv("KALMEO_SYSTEM_DIR", old_);
        else
            qunsetenv("KALMEO_SYSTEM_DIR");
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool had_ = false;
    QByteArray old_;
};

class Impresoras : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.connection().execute("INSERT INTO usuarios (aut_nombre_usuario, cfg_impresora) VALUES "
                                "('CAJERO', 0), ('SOPORTE', 1)");
        db.connection().execute("INSERT INTO cfg (param, valor) VALUES ('imp_usb', 'BOLETAS')");
        printTools().lpstat = lpstat.path();
    }
    void TearDown() override { printTools() = PrintTools{}; }

    QString shareName()
    {
        return db.connection().scalar("SELECT valor FROM cfg WHERE param = 'imp_usb'").toString();
    }

    SystemFolder system;
    TestDatabase db{{"common"}};
    FakeProgram lpstat{"lpstat", 0, "BOLETAS accepting requests since Wed 16 Dec 2026"};
};

}  // namespace

TEST(ImpresorasServidor, TheServerOfAPrinterNameComesFromItsWindowsOrCupsForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\\\\srvimp\\Epson_LX350", "srvimp"},
        {"\\\\srvimp", "srvimp"},
        {"Epson_LX350", ""},
        {"Epson_LX350@srvimp.colegio.cl", "srvimp.colegio.cl"},
    };
    for (const auto& [name, server] : cases)
        EXPECT_EQ(servidorDeImpresora(name), server) << name;

    EXPECT_EQ(IPDeEquipo(" localhost "), "127.0.0.1");
    ScriptedDialogs dialogs;
    dialogs.expectMessageExact("Error");
    EXPECT_EQ(IPDeEquipo("no-such-host.invalid"), "");
}

TEST(ImpresorasPuerto, TheLpt1SettingOfTheWorkstationLeadsThePort)
{
    SystemFolder system;
    try {
        openLpt1();
        ADD_FAILURE() << "a port without a target opened";
    } catch (const RawPortError& e) {
        EXPECT_EQ(e.kind(), RawPortError::Kind::NotConfigured);
    }

    // Hand-edited to something that is no target: refused, never run.
    kalmeo::platform::writeProfileString("KALMEO.INI", "Impresora", "LPT1", "cups:BOLETAS;reboot");
    EXPECT_EQ(lpt1Target().kind, RawTarget::Kind::None);
    EXPECT_THROW(openLpt1(), RawPortError);

    const QString prn = system.path("lpt1.prn");
    setLpt1Target(*RawTarget::parse("file:" + prn));
    EXPECT_EQ(lpt1Target().path, prn);
    auto port = openLpt1();
    port->writeLine("BOLETA 1234");
    port->close();
    QFile file(prn);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("BOLETA 1234\r\n"));
}

TEST_F(Impresoras, TheRightIsTheUsersCfgImpresora)
{
    EXPECT_TRUE(TieneDerechoImpresora(db.connection(), "SOPORTE"));
    EXPECT_FALSE(TieneDerechoImpresora(db.connection(), "CAJERO"));
    EXPECT_FALSE(TieneDerechoImpresora(db.connection(), "NADIE"));
}

TEST_F(Impresoras, WithoutTheRightEachButtonShowsItsMessageAndDoesNothingElse)
{
    EstablecerImpresora form(db.shared(), "CAJERO", "10.0.0.7");
    setLpt1Target(*RawTarget::parse("cups:ANTERIOR"));
    ScriptedDialogs dialogs;
    dialogs.expectMessageExact("Ud. no tiene privilegios para configurar la impresora")
        .expectMessageExact("Ud. no tiene privilegios para cambiar el nombre a la impresora")
        .expectMessageExact("Ud. no tiene privilegios para quitar la impresora");
    form.configurar("Epson_LX350");
    form.cambiarNombre();
    form.quitar("Epson_LX350");
    dialogs.verify();
    for (const auto& m : dialogs.messages())
        EXPECT_EQ(m.icon, Icon::Information);
    EXPECT_FALSE(lpstat.ran());
    EXPECT_EQ(lpt1Target().queue, "ANTERIOR");
    EXPECT_EQ(shareName(), "BOLETAS");
}

TEST_F(Impresoras, ConfiguringMapsLpt1ToTheCampusQueueOnThePrintersHost)
{
    struct Case {
        const char* printer;
        QStringList lpstatArguments;
        const char* target;
    };
    // A network printer's own share name is not used: the campus name is.
    const Case cases[] = {
        {"\\\\localhost\\HP_Oficina", {"-h", "127.0.0.1", "-a", "BOLETAS"}, "cups:BOLETAS@127.0.0.1"},
        {"HP_Oficina@localhost", {"-h", "127.0.0.1", "-a", "BOLETAS"}, "cups:BOLETAS@127.0.0.1"},
        {"Epson_USB", {"-a", "BOLETAS"}, "cups:BOLETAS"},
    };
    for (const auto& c : cases) {
        QFile::remove(system.path("KALMEO.INI"));
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        ScriptedDialogs dialogs;
        dialogs.expectMessageExact("Se a agregado la impresora de boletas y letras");
        form.configurar(c.printer);
        dialogs.verify();
        EXPECT_EQ(lpstat.arguments(), c.lpstatArguments) << c.printer;
        EXPECT_EQ(lpt1Target().toString(), c.target) << c.printer;
        EXPECT_TRUE(form.resultado().contains("BOLETAS accepting requests")) << form.resultado().toStdString();
    }
}

TEST_F(Impresoras, AMappingThatFailsIsReportedAndKeepsThePreviousTarget)
{
    setLpt1Target(*RawTarget::parse("cups:ANTERIOR"));
    {
        FakeProgram failing("lpstat", 1, {}, "lpstat: Invalid destination name in list \"BOLETAS\".");
        printTools().lpstat = failing.path();
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Invalid destination name");
        form.configurar("Epson_USB");
        dialogs.verify();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].icon, Icon::Critical);
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith("No se pudo agregar la impresora de boletas y letras."));
        EXPECT_TRUE(form.resultado().contains("Invalid destination name"));
    }
    {
        // No CUPS tools on the workstation.
        QTemporaryDir empty;
        printTools().lpstat = empty.filePath("lpstat");
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        ScriptedDialogs dialogs;
        dialogs.expectMessage("No se pudo agregar");
        form.configurar("Epson_USB");
    }
    {
        // A host that does not resolve: its "Error", then the failure; lpstat never runs.
        printTools().lpstat = lpstat.path();
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        ScriptedDialogs dialogs;
        dialogs.expectMessageExact("Error").expectMessage("No se pudo agregar");
        form.configurar("\\\\no-such-host.invalid\\Epson");
        dialogs.verify();
        EXPECT_FALSE(lpstat.ran());
    }
    {
        // A campus share name that is no queue name is refused before anything runs.
        db.connection().execute("UPDATE cfg SET valor = 'BOLETAS Y LETRAS' WHERE param = 'imp_usb'");
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        ScriptedDialogs dialogs;
        dialogs.expectMessage("No se pudo agregar");
        form.configurar("Epson_USB");
        dialogs.verify();
        EXPECT_FALSE(lpstat.ran());
    }
    EXPECT_EQ(lpt1Target().toString(), "cups:ANTERIOR");
}

TEST_F(Impresoras, NoPrinterChosenOrNoCampusShareStopsConfiguring)
{
    EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
    {
        ScriptedDialogs dialogs;
        form.configurar("");
        form.quitar("");
        EXPECT_TRUE(dialogs.requests().empty());
    }
    db.connection().execute("DELETE FROM cfg WHERE param = 'imp_usb'");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("imp_usb").expectMessage("imp_usb");
    form.configurar("Epson_USB");
    form.cambiarNombre();
    dialogs.verify();
    EXPECT_FALSE(lpstat.ran());
}

TEST_F(Impresoras, RenamingTheCampusShareAsksAndWritesTheTypedName)
{
    EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
    {
        ScriptedDialogs dialogs;
        dialogs.expectInput(QString("MATRIZ_CAJA"))
            .expectMessageExact("¿Esta seguro de que desea cambiar el nombre de la impresora predeterminada de "
                                "BOLETAS a MATRIZ_CAJA ?",
                                Answer::No);
        form.cambiarNombre();
        dialogs.verify();
        EXPECT_EQ(dialogs.inputs().at(0).title, "Ingrese nombre de la boleta ");
        EXPECT_EQ(dialogs.inputs().at(0).prompt, "");
        EXPECT_EQ(dialogs.messages().at(0).icon, Icon::Critical);
        EXPECT_EQ(shareName(), "BOLETAS");
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expectInput(QString("MATRIZ_CAJA"))
            .expectMessage("¿Esta seguro", Answer::Yes)
            .expectMessageExact("El valor de la impresora fue cambiado satisfactoriamente");
        form.cambiarNombre();
        dialogs.verify();
        EXPECT_EQ(shareName(), "MATRIZ_CAJA");
    }
    // A cancelled box or a name that cannot be a queue never reaches the question.
    for (const std::optional<QString>& typed : {std::optional<QString>{}, std::optional<QString>{"BOL ETAS"},
                                                std::optional<QString>{"x'; DROP TABLE cfg; --"}}) {
        ScriptedDialogs dialogs;
        dialogs.expectInput(typed).expectMessage("solo puede tener");
        form.cambiarNombre();
        dialogs.verify();
        EXPECT_EQ(shareName(), "MATRIZ_CAJA");
    }
}

TEST_F(Impresoras, RemovingLeavesLpt1LeadingNowhere)
{
    setLpt1Target(*RawTarget::parse("cups:BOLETAS@10.0.0.9"));
    EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
    ScriptedDialogs dialogs;
    dialogs.expectMessageExact("Se a quitado la impresora de boletas y letras");
    form.quitar("Cualquiera");
    dialogs.verify();
    EXPECT_EQ(lpt1Target().kind, RawTarget::Kind::None);
    EXPECT_THROW(openLpt1(), RawPortError);
}

TEST_F(Impresoras, TheWindowHandsItsButtonsToTheLogic)
{
    Form_establecer_impresora window(db.shared(), "SOPORTE", "10.0.0.7");
    window.cargaImpresoras({"Epson_USB", "\\\\localhost\\HP"});
    auto* command1 = window.findChild<QPushButton*>("Command1");
    auto* list = window.findChild<QListWidget*>("List1");
    auto* result = window.findChild<QPlainTextEdit*>("txt_resultado");
    ASSERT_TRUE(command1 && list && result);
    EXPECT_EQ(command1->text(), " Seleccionar la impresora de Boletas y Letras");

    ScriptedDialogs dialogs;
    command1->click();  // nothing chosen: nothing happens
    EXPECT_TRUE(dialogs.requests().empty());
    list->setCurrentRow(0);
    dialogs.expectMessageExact("Se a agregado la impresora de boletas y letras");
    command1->click();
    dialogs.verify();
    EXPECT_EQ(lpt1Target().toString(), "cups:BOLETAS");
    EXPECT_TRUE(result->toPlainText().contains("LPT1:"));
}

TEST(ImpresoraPredeterminada, TheDefaultPrinterIsSetThroughLpoptionsAndFailuresAreShown)
{
    kalmeo::platform::RecordingSurface printer;
    auto* previous = kalmeo::platform::setPrinter(&printer);
    {
        FakeProgram lpoptions("lpoptions");
        printTools().lpoptions = lpoptions.path();
        ScriptedDialogs dialogs;
        dialogs.expectMessageExact("La impresora se cambió correctamente");
        EXPECT_TRUE(EstablecePredeterminada("HP_Oficina"));
        EXPECT_EQ(lpoptions.arguments(), QStringList({"-d", "HP_Oficina"}));
        EXPECT_EQ(printer.deviceName(), "HP_Oficina");  // and the program prints there from now on
    }
    {
        FakeProgram lpoptions("lpoptions", 1, {}, "lpoptions: Unknown printer or class.");
        printTools().lpoptions = lpoptions.path();
        ScriptedDialogs dialogs;
        dialogs.expectMessageExact("error: 1\rDescription: lpoptions: Unknown printer or class.");
        EXPECT_FALSE(EstablecePredeterminada("HP_Oficina"));
    }
    {
        FakeProgram lpoptions("lpoptions");
        printTools().lpoptions = lpoptions.path();
        ScriptedDialogs dialogs;
        dialogs.expectMessage("error: ");
        EXPECT_FALSE(EstablecePredeterminada("HP Oficina; reboot"));
        EXPECT_FALSE(lpoptions.ran());
    }
    EXPECT_EQ(printer.deviceName(), "HP_Oficina");
    kalmeo::platform::setPrinter(previous);
    printTools() = PrintTools{};
}

TEST(ImpresoraPredeterminada, TheTestPageComesOutAtOnce)
{
    kalmeo::platform::RecordingSurface printer;
    auto* previous = kalmeo::platform::setPrinter(&printer);
    EXPECT_TRUE(imprimePaginaPrueba(textoPaginaPrueba()));
    kalmeo::platform::setPrinter(previous);

    EXPECT_EQ(printer.endedDocuments(), 1);
    const QStringList lines = printer.texts();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Esta es una prueba de la impresora, para cambiar ");
    EXPECT_EQ(lines[3], "doble click en el boton 'seleccionar la impresora  y establecer como predeterminada'");
    const auto& ops = printer.operations();
    EXPECT_EQ(ops[0].y, 0);
    EXPECT_GT(ops[1].y, ops[0].y);
    EXPECT_EQ(ops[1].x, 0);
}

TEST(ImpresoraPredeterminada, TheWindowPrintsItsTestTextLineByLine)
{
    Form_cambiar_impresora_predeterminada window;
    window.cargaImpresoras({"HP_Oficina"});
    auto* command1 = window.findChild<QPushButton*>("Command1");
    auto* command2 = window.findChild<QPushButton*>("Command2");
    ASSERT_TRUE(command1 && command2);
    EXPECT_EQ(command1->text(), " Seleccionar la impresora  y establecer como predeterminada ");

    kalmeo::platform::RecordingSurface printer;
    auto* previous = kalmeo::platform::setPrinter(&printer);
    command2->click();
    kalmeo::platform::setPrinter(previous);
    EXPECT_EQ(printer.endedDocuments(), 1);
    EXPECT_EQ(printer.texts().join("|"), textoPaginaPrueba().trimmed().replace("\r\n", "|"));
}
