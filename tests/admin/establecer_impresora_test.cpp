// What the buttons of "Establecer impresora" decide and do: the user's right, the campus share name,
// LPT1 mapped to the share on the printer's host, and what the user is told.

#include "admin/establecer_impresora.h"
#include "admin/impresoras_fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kalmeo::common;
using kalmeo::admin::EstablecerImpresora;
using kalmeo::test::Impresoras;
using kalmeo::platform::Icon;
using kalmeo::platform::MessageRequest;
using kalmeo::platform::RawPortError;
using kalmeo::platform::RawTarget;
using kalmeo::test::FakeProgram;

namespace {

// Keeps the texts in their order, so one comparison checks wording, number and sequence of the
// messages.
QStringList textos(const QList<MessageRequest>& mensajes)
{
    QStringList t;
    for (const MessageRequest& m : mensajes)
        t << m.text;
    return t;
}

TEST_F(Impresoras, WithoutTheRightEachButtonShowsItsMessageAndDoesNothingElse)
{
    EstablecerImpresora form(db.shared(), "CAJERO", "10.0.0.7");
    // A recognisable target set beforehand; finding it again at the end shows that the refused
    // buttons did not touch LPT1.
    setLpt1Target(*RawTarget::parse("cups:ANTERIOR"));
    QList<MessageRequest> mensajes = form.configurar("Epson_LX350");
    const EstablecerImpresora::CambioNombre cambio = form.preparaCambioNombre();
    ASSERT_TRUE(cambio.rechazo.has_value());
    mensajes << *cambio.rechazo;
    mensajes << form.quitar("Epson_LX350");
    EXPECT_EQ(textos(mensajes), (QStringList{"Ud. no tiene privilegios para configurar la impresora",
                                             "Ud. no tiene privilegios para cambiar el nombre a la impresora",
                                             "Ud. no tiene privilegios para quitar la impresora"}));
    for (const auto& m : mensajes)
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
        // Each round starts without the settings file, so a target left by the round before cannot
        // make this one pass.
        QFile::remove(system.path("KALMEO.INI"));
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        EXPECT_EQ(textos(form.configurar(c.printer)), QStringList{"Se a agregado la impresora de boletas y letras"});
        EXPECT_EQ(lpstat.arguments(), c.lpstatArguments) << c.printer;
        EXPECT_EQ(lpt1Target().toString(), c.target) << c.printer;
        EXPECT_TRUE(form.resultado().contains("BOLETAS accepting requests")) << form.resultado().toStdString();
    }
}

TEST_F(Impresoras, AMappingThatFailsIsReportedAndKeepsThePreviousTarget)
{
    // This target has to outlast the four failures below; it is checked once, after the last of
    // them.
    setLpt1Target(*RawTarget::parse("cups:ANTERIOR"));
    {
        // Exits with code 1 and writes its complaint to the error output, which has to reach both
        // the message and the form's result text. The program belongs to this block, so the next
        // one sets another path before configuring.
        FakeProgram failing("lpstat", 1, {}, "lpstat: Invalid destination name in list \"BOLETAS\".");
        printTools().lpstat = failing.path();
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        const QList<MessageRequest> mensajes = form.configurar("Epson_USB");
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_TRUE(mensajes[0].text.contains("Invalid destination name"));
        EXPECT_EQ(mensajes[0].icon, Icon::Critical);
        EXPECT_TRUE(mensajes[0].text.startsWith("No se pudo agregar la impresora de boletas y letras."));
        EXPECT_TRUE(form.resultado().contains("Invalid destination name"));
    }
    {
        // No CUPS tools on the workstation.
        QTemporaryDir empty;
        // The directory is empty, so the path names a program that does not exist and starting it
        // fails.
        printTools().lpstat = empty.filePath("lpstat");
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        const QList<MessageRequest> mensajes = form.configurar("Epson_USB");
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_TRUE(mensajes[0].text.contains("No se pudo agregar"));
    }
    {
        // A host that does not resolve: its "Error", then the failure; lpstat never runs.
        printTools().lpstat = lpstat.path();
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        const QList<MessageRequest> mensajes = form.configurar("\\\\no-such-host.invalid\\Epson");
        ASSERT_EQ(mensajes.size(), 2);
        EXPECT_EQ(mensajes[0].text, "Error");
        EXPECT_TRUE(mensajes[1].text.contains("No se pudo agregar"));
        // The fixture's lpstat is back in place, so its not having run shows that the host is
        // resolved first. Names under .invalid are reserved and do not resolve.
        EXPECT_FALSE(lpstat.ran());
    }
    {
        // A campus share name that is no queue name is refused before anything runs.
        db.connection().execute("UPDATE cfg SET valor = 'BOLETAS Y LETRAS' WHERE param = 'imp_usb'");
        // The blanks in the share name are what make it unfit as a queue name.
        EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
        const QList<MessageRequest> mensajes = form.configurar("Epson_USB");
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_TRUE(mensajes[0].text.contains("No se pudo agregar"));
        EXPECT_FALSE(lpstat.ran());
    }
    // None of the failures wrote a new target, so a mapping is stored only after lpstat has
    // accepted the queue.
    EXPECT_EQ(lpt1Target().toString(), "cups:ANTERIOR");
}

TEST_F(Impresoras, NoPrinterChosenOrNoCampusShareStopsConfiguring)
{
    EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
    // With no printer chosen both buttons return an empty list: nothing is done and the user is
    // told nothing.
    EXPECT_TRUE(form.configurar("").isEmpty());
    EXPECT_TRUE(form.quitar("").isEmpty());
    db.connection().execute("DELETE FROM cfg WHERE param = 'imp_usb'");
    // The row was deleted after the form was built, and the form notices: the share name is read
    // when a button acts, not kept from construction. The message names the missing parameter.
    const QList<MessageRequest> mensajes = form.configurar("Epson_USB");
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes[0].text.contains("imp_usb"));
    const EstablecerImpresora::CambioNombre cambio = form.preparaCambioNombre();
    ASSERT_TRUE(cambio.rechazo.has_value());
    EXPECT_TRUE(cambio.rechazo->text.contains("imp_usb"));
    EXPECT_FALSE(lpstat.ran());
}

TEST_F(Impresoras, RemovingLeavesLpt1LeadingNowhere)
{
    setLpt1Target(*RawTarget::parse("cups:BOLETAS@10.0.0.9"));
    EstablecerImpresora form(db.shared(), "SOPORTE", "10.0.0.7");
    // The name given does not match the mapped queue, and the mapping is removed all the same:
    // there is one LPT1 target, whatever printer is selected.
    EXPECT_EQ(textos(form.quitar("Cualquiera")), QStringList{"Se a quitado la impresora de boletas y letras"});
    EXPECT_EQ(lpt1Target().kind, RawTarget::Kind::None);
    // With no target, opening the port throws instead of sending the output somewhere else.
    EXPECT_THROW(openLpt1(), RawPortError);
}

}  // namespace
