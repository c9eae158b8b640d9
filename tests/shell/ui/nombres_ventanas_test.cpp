// Every window the main window opens, in every mode: the box of a failure it catches names it by a
// caption the user sees on it, its own or, where the window has none, its frame's or the menu's.

#include "common/ui/avisos.h"
#include "platform/database.h"
#include "shell/ui/recorre_ventanas.h"
#include "testkit/scripted_dialogs.h"

#include <QGroupBox>

#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

class NombresVentanas : public RecorreVentanas {
protected:
    NombresVentanas() { concedeTodasLasEntradas(); }
};

TEST_F(NombresVentanas, EveryWindowNamesItselfUnderADatabaseFailure)
{
    QStringList sinNombre;
    recorreTodas([&](const Abierta& a) {
        const QString nombre = common::NombreVentana(a.contenido);
        // Its caption, a frame's it shows, or the one the main window opened it by: never its
        // name in the program.
        bool visto = !nombre.isEmpty() && nombre != a.contenido->objectName() &&
                     (a.contenido->windowTitle().trimmed() == nombre || a.contenido->accessibleName() == nombre);
        for (const QGroupBox* marco : a.contenido->findChildren<QGroupBox*>())
            visto = visto || (!marco->isHidden() && marco->title().trimmed() == nombre);
        if (!visto)
            sinNombre << a.donde + QStringLiteral(" (\"") + nombre + QStringLiteral("\")");
        // What a failure of the window's own shows, under the database's words.
        test::ScriptedDialogs dialogos;
        dialogos.expectMessage(QStringLiteral("\r\n") + nombre);
        common::AtrapaEnVentana(a.contenido, [] {
            throw platform::DbError(QStringLiteral("HY000"), 2013, QStringLiteral("Se perdió la conexión"));
        });
        dialogos.verify();
        ASSERT_FALSE(dialogos.messages().empty());
        EXPECT_FALSE(dialogos.messages().back().text.endsWith(QStringLiteral("\r\n"))) << a.donde.toStdString();
    });
    EXPECT_TRUE(sinNombre.isEmpty()) << "windows a failure names by no caption of theirs:\n"
                                     << sinNombre.join(QLatin1Char('\n')).toStdString();
    revisaElRecorrido();
}

}  // namespace
}  // namespace kalmeo::shell
