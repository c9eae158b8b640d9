/*
 * Checks how printer servers are read from printer names, how the default printer is changed
 * through lpoptions, and how the test page is printed. A fake program stands in for lpoptions,
 * scripted dialogs expect the messages, and a recording surface takes the place of the current
 * printer. The tools and the current printer are shared by the whole process, so each test that
 * replaces them puts them back.
 */
#include "common/ui/impresoras.h"

#include "common/ui/form_impresoras.h"
#include "platform/ui/printing/recording_surface.h"
#include "testkit/fake_program.h"
#include "testkit/scripted_dialogs.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::test::FakeProgram;
using kalmeo::test::ScriptedDialogs;

TEST(ImpresorasServidor, TheServerOfAPrinterNameComesFromItsWindowsOrCupsForm)
{
    // The Windows form gives what stands between the two leading backslashes and the next one, or
    // the end; the CUPS form gives what follows the @. A plain name belongs to no server and gives
    // an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"\\\\srvimp\\Epson_LX350", "srvimp"},
        {"\\\\srvimp", "srvimp"},
        {"Epson_LX350", ""},
        {"Epson_LX350@srvimp.colegio.cl", "srvimp.colegio.cl"},
    };
    for (const auto& [name, server] : cases)
        EXPECT_EQ(servidorDeImpresora(name), server) << name;

    // The spaces around the name are dropped before it is resolved.
    EXPECT_EQ(IPDeEquipo(" localhost "), "127.0.0.1");
    ScriptedDialogs dialogs;
    dialogs.expectMessageExact("Error");
    // The top-level name invalid is reserved and never resolves, so the lookup fails: one message,
    // then an empty address.
    EXPECT_EQ(IPDeEquipo("no-such-host.invalid"), "");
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
        // The fake exits with 1 and writes an error, and both the code and the text must reach the
        // message.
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
        // A name with a space and a semicolon is turned down before the program is started.
        EXPECT_FALSE(lpoptions.ran());
    }
    // The refused name did not replace the one set by the first change.
    EXPECT_EQ(printer.deviceName(), "HP_Oficina");
    kalmeo::platform::setPrinter(previous);
    // Back to the default tools, so no later test runs the path of a fake that is gone.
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
    // Each line goes below the one before and starts again at the left edge.
    EXPECT_GT(ops[1].y, ops[0].y);
    EXPECT_EQ(ops[1].x, 0);
}

TEST(ImpresoraPredeterminada, TheWindowPrintsItsTestTextLineByLine)
{
    Form_cambiar_impresora_predeterminada window;
    window.cargaImpresoras({"HP_Oficina"});
    auto* command1 = window.findChild<QPushButton*>("Command1");
    auto* command2 = window.findChild<QPushButton*>("Command2");
    // Stops here if a button is missing, since both pointers are used below.
    ASSERT_TRUE(command1 && command2);
    EXPECT_EQ(command1->text(), " Seleccionar la impresora  y establecer como predeterminada ");

    kalmeo::platform::RecordingSurface printer;
    auto* previous = kalmeo::platform::setPrinter(&printer);
    command2->click();
    kalmeo::platform::setPrinter(previous);
    EXPECT_EQ(printer.endedDocuments(), 1);
    // Trimming drops the line breaks at the ends of the text, which would otherwise leave a stray
    // bar; the breaks inside it become the bars that join the printed lines.
    EXPECT_EQ(printer.texts().join("|"), textoPaginaPrueba().trimmed().replace("\r\n", "|"));
}
