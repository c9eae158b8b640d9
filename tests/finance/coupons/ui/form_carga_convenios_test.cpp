/*
 * Presses the window's three load buttons in turn with no file chosen, queuing the same file
 * answer and exact message before each click, and verifies the whole script at the end.
 */
#include "finance/coupons/ui/form_carga_convenios.h"

#include "testkit/scripted_dialogs.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace kalmeo;

namespace {

TEST(VentanaCargaConvenios, SinArchivoElegidoNoSeCargaNada)
{
    test::ScriptedDialogs dialogs;
    finance::Form_Carga_Convenios v;
    EXPECT_EQ(v.windowTitle(), "Carga convenios");
    for (const char* boton : {"Command1", "Command2", "Command3"}) {
        dialogs.expectFile(std::nullopt);
        dialogs.expectMessageExact("Debe Seleccionar un Archivo");
        v.findChild<QPushButton*>(boton)->click();
    }
    dialogs.verify();
}

}  // namespace
