// The window "Establecer impresora": its buttons ask, act and tell through the dialogs.

#include "admin/impresoras_fixture.h"
#include "admin/ui/form_establecer_impresora.h"
#include "testkit/scripted_dialogs.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace kalmeo::common;
using kalmeo::admin::Form_establecer_impresora;
using kalmeo::test::Impresoras;
using kalmeo::platform::Answer;
using kalmeo::platform::Icon;
using kalmeo::test::ScriptedDialogs;

namespace {

// Clicks the button with the given object name. The click runs its handler before returning, so
// the answers to its dialogs must be scripted beforehand. The name has to exist in the window,
// since findChild gives null otherwise.
void pulsa(Form_establecer_impresora& window, const char* boton)
{
    window.findChild<QPushButton*>(boton)->click();
}

TEST_F(Impresoras, RenamingTheCampusShareAsksAndWritesTheTypedName)
{
    // SOPORTE is the user whom the fixture stores with cfg_impresora 1.
    Form_establecer_impresora window(db.shared(), "SOPORTE", "10.0.0.7");
    {
        // Each round has its own scripted dialogs, so index 0 below is the first input or message
        // of that round alone.
        ScriptedDialogs dialogs;
        dialogs.expectInput(QString("MATRIZ_CAJA"))
            .expectMessageExact("¿Esta seguro de que desea cambiar el nombre de la impresora predeterminada de "
                                "BOLETAS a MATRIZ_CAJA ?",
                                Answer::No);
        pulsa(window, "Command2");
        dialogs.verify();
        EXPECT_EQ(dialogs.inputs().at(0).title, "Ingrese nombre de la boleta ");
        EXPECT_EQ(dialogs.inputs().at(0).prompt, "");
        EXPECT_EQ(dialogs.messages().at(0).icon, Icon::Critical);
        // Answering No leaves the stored name as it was, although a valid new one had been typed.
        EXPECT_EQ(shareName(), "BOLETAS");
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expectInput(QString("MATRIZ_CAJA"))
            .expectMessage("¿Esta seguro", Answer::Yes)
            .expectMessageExact("El valor de la impresora fue cambiado satisfactoriamente");
        pulsa(window, "Command2");
        dialogs.verify();
        EXPECT_EQ(shareName(), "MATRIZ_CAJA");
    }
    // A cancelled box or a name that cannot be a queue never reaches the question.
    for (const std::optional<QString>& typed : {std::optional<QString>{}, std::optional<QString>{"BOL ETAS"},
                                                std::optional<QString>{"x'; DROP TABLE cfg; --"}}) {
        // The values stand for a cancelled box, a name with a space and a name with quotes and
        // semicolons. The three get the same message, and the name stored in the previous round
        // stays.
        ScriptedDialogs dialogs;
        dialogs.expectInput(typed).expectMessage("solo puede tener");
        pulsa(window, "Command2");
        dialogs.verify();
        EXPECT_EQ(shareName(), "MATRIZ_CAJA");
    }
}

TEST_F(Impresoras, TheWindowHandsItsButtonsToTheLogic)
{
    Form_establecer_impresora window(db.shared(), "SOPORTE", "10.0.0.7");
    window.cargaImpresoras({"Epson_USB", "\\\\localhost\\HP"});
    auto* command1 = window.findChild<QPushButton*>("Command1");
    auto* list = window.findChild<QListWidget*>("List1");
    auto* result = window.findChild<QPlainTextEdit*>("txt_resultado");
    // Stops the test here if a control is missing, before the pointers are used.
    ASSERT_TRUE(command1 && list && result);
    EXPECT_EQ(command1->text(), " Seleccionar la impresora de Boletas y Letras");

    ScriptedDialogs dialogs;
    command1->click();  // nothing chosen: nothing happens
    // No dialog was scripted for this click, and none may be asked for while the list has no
    // current row.
    EXPECT_TRUE(dialogs.requests().empty());
    list->setCurrentRow(0);
    dialogs.expectMessageExact("Se a agregado la impresora de boletas y letras");
    command1->click();
    dialogs.verify();
    // The chosen row is Epson_USB, yet the target names BOLETAS, the share that the fixture stored
    // under imp_usb.
    EXPECT_EQ(lpt1Target().toString(), "cups:BOLETAS");
    EXPECT_TRUE(result->toPlainText().contains("LPT1:"));
}

}  // namespace
