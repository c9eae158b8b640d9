/*
 * Drives the cheque capture window through its buttons, with scripted answers to the dialogs and
 * spreadsheets from the golden folder, and then counts rows in the test database. One test makes
 * the window through the factory it is registered under and checks its captions and its exit
 * button. The other keeps a single window through refused, declined, repeated and partial
 * captures, so the row counts at its end depend on the order of the clicks before them.
 */
#include "finance/cheques/ui/form_captura_cheques.h"

#include "common/ui/window_opener.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/cheques/ui/ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kalmeo;
using kalmeo::test::ScriptedDialogs;

namespace {

QString formCapturaChequesGolden(const char* archivo)
{
    return test::sourceDir() + QStringLiteral("/tests/golden/captura_cheques/") + QLatin1String(archivo);
}

// Keeps the registered factories by name so that a test can make a window itself; opening and
// finding give null, and tool windows are dropped.
class RegistroCapturaCheques : public common::WindowOpener {
public:
    void registerWindow(const QString& name, common::WindowFactory factory) override { fabricas.insert(name, factory); }
    QWidget* openWindow(const QString&, const common::OpenOptions&) override { return nullptr; }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void registerToolWindow(const common::ToolWindow&) override {}
    QHash<QString, common::WindowFactory> fabricas;
};

class FormCapturaChequesTest : public ::testing::Test {
protected:
    // A result that is null or not a number would come back as 0, so use it with queries such as
    // COUNT(*) that yield a number.
    qint64 numero(const char* sql) { return db.connection().scalar(QString::fromLatin1(sql)).toLongLong(); }
    // Must stay declared before sesion, which takes its connection from it; members are destroyed
    // in reverse, so the login state is restored while the database still exists.
    test::TestDatabase db;
    test::SesionCheques sesion{db};
};

TEST_F(FormCapturaChequesTest, TheWindowAndItsRegistration)
{
    RegistroCapturaCheques registro;
    finance::registraVentanasCheques(registro);
    // Stops the test here if the name is missing, because value() would then return an empty
    // factory to the call below.
    ASSERT_TRUE(registro.fabricas.contains("Form_captura_cheques"));
    std::unique_ptr<QWidget> w(registro.fabricas.value("Form_captura_cheques")(
        common::OpenContext{QStringLiteral("Form_captura_cheques"), {}, {}}));
    auto* v = qobject_cast<finance::Form_captura_cheques*>(w.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Captura de Rendición"));
    EXPECT_EQ(v->Frame1->title(), QStringLiteral("Capturar Cheques"));
    EXPECT_EQ(v->Command1->text(), QStringLiteral("Captura de Cheques"));
    EXPECT_EQ(v->Command2->text(), QStringLiteral("Salir"));
    v->show();
    QApplication::processEvents();
    // Saves a picture of the window only when the variable names a folder; the checks do not
    // depend on it.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS")) {
        QDir().mkpath(qEnvironmentVariable("KALMEO_CAPTURAS"));
        v->grab().save(QDir(qEnvironmentVariable("KALMEO_CAPTURAS")).filePath(QStringLiteral("captura_cheques.png")));
    }
    v->Command2->click();
    EXPECT_FALSE(v->isVisible());
}

// Every refusal says why and touches nothing; a capture, its overwrite question both ways, and the
// closing message that names where the reading stopped.
TEST_F(FormCapturaChequesTest, TheCaptureAsTheUserRunsIt)
{
    finance::Form_captura_cheques w;
    const QString normal = formCapturaChequesGolden("normal.xls");
    const QString exito =
        QStringLiteral("Carga fue realizada con exito. Se han insertado 3 cheques, con un monto de 151650");
    {
        ScriptedDialogs d;
        d.expectFile(std::nullopt).expectMessageExact("Debe Seleccionar un Archivo");
        w.Command1->click();
        d.verify();
        const auto& pedido = std::get<platform::FileRequest>(d.requests().front());
        EXPECT_EQ(pedido.title, QStringLiteral("Seleccione el archivo excel"));
        EXPECT_EQ(pedido.filter, QStringLiteral("Archivos de texto (*.xls)"));
    }
    {
        ScriptedDialogs d;
        // No number is scripted here: this file is refused before the window asks for one, whereas
        // dos_usuarios.xls is refused only after 15 is entered.
        d.expectFile(formCapturaChequesGolden("pagina_web.xls")).expectMessage("no es un libro de Excel");
        w.Command1->click();
        d.expectFile(normal).expectInput(std::nullopt).expectMessage("No se ingresó el número de rendición");
        w.Command1->click();
        // 40000 lies above 32767, the top of the signed 16-bit range the message quotes.
        d.expectFile(normal).expectInput(QStringLiteral("40000")).expectMessage("entre -32768 y 32767");
        w.Command1->click();
        d.expectFile(formCapturaChequesGolden("dos_usuarios.xls"))
            .expectInput(QStringLiteral("15"))
            .expectMessageExact("Formato no corresponde, el archivo no ha sido capturado");
        w.Command1->click();
    }
    // Both tables are still empty after the cancelled dialogs and refused files, so the totals at
    // the end count only the captures of the next block.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_captura_cheques"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0);
    {
        ScriptedDialogs d;
        d.expectFile(normal).expectInput(QStringLiteral("15")).expectMessageExact(exito);
        w.Command1->click();
        d.expectFile(normal)
            .expectInput(QStringLiteral("15"))
            .expectMessageExact(QStringLiteral("¿Esta seguro que desea sobreescribir la rendición N° 15?"),
                                platform::Answer::No)
            .expectMessageExact("Ud. selecciono NO cargar nuevamente los cheques");
        w.Command1->click();
        d.expectFile(normal)
            .expectInput(QStringLiteral("15"))
            .expectMessageExact(QStringLiteral("¿Esta seguro que desea sobreescribir la rendición N° 15?"),
                                platform::Answer::Yes)
            .expectMessageExact(exito);
        w.Command1->click();
        // A reading that stops early still stores the cheques before the stop, and -3 is accepted
        // because negative numbers are within the range.
        d.expectFile(formCapturaChequesGolden("hueco.xls"))
            .expectInput(QStringLiteral("-3"))
            .expectMessage("Se han insertado 2 cheques, con un monto de 50000\n\nLa lectura se detuvo en la fila 8");
        w.Command1->click();
    }
    // Three rows and not six: answering Yes replaced the first capture's cheques instead of adding
    // to them.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_captura_cheques WHERE num_rendicion = 15"), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_captura_cheques WHERE num_rendicion = -3"), 2);
    // One log row for each capture that stored cheques: the first, the overwrite and hueco.xls.
    // The overwrite answered No leaves none.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 3);
    EXPECT_TRUE(w.isEnabled());
}

}  // namespace
