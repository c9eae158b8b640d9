// An exception that escapes the handler of an event is told through the failure report, and the
// program goes on.
#include "shell/ui/aplicacion.h"

#include "platform/database.h"
#include "testkit/scripted_dialogs.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kalmeo::shell {
namespace {

TEST(Aplicacion, AFailureThatEscapesAnEventIsReportedAndTheEventCountsAsNotHandled)
{
    QWidget ventana;
    ventana.setObjectName("Form_Unieduc");
    auto* boton = new QPushButton(&ventana);
    test::ScriptedDialogs dialogs;
    dialogs.expectMessageExact("Table 'kt.establecimientos' doesn't exist\r\nForm_Unieduc");
    const bool manejado = entregaProtegida(boton, [] () -> bool {
        throw platform::DbError("42S02", 1146, "Table 'kt.establecimientos' doesn't exist");
    });
    dialogs.verify();
    EXPECT_FALSE(manejado);
    EXPECT_EQ(dialogs.messages().back().title, "1146");
    EXPECT_EQ(dialogs.messages().back().icon, platform::Icon::Critical);

    dialogs.expectMessage("no es un número");
    EXPECT_FALSE(entregaProtegida(&ventana, [] () -> bool { throw std::runtime_error("no es un número"); }));
    dialogs.verify();

    // Deliveries that do not fail are untouched.
    EXPECT_TRUE(entregaProtegida(&ventana, [] { return true; }));
}

}  // namespace
}  // namespace kalmeo::shell
