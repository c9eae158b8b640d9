// Entry point of every test program: a QApplication (offscreen in ctest, on a screen the size of
// the workstation's, with Qt's own texts in Spanish as the program has them) so that widget tests,
// fonts and printing work, then GoogleTest. No test may wait on a real box: a dialog that no test
// planned fails the test that raised it and is answered at once.
#include "common/ui/traducciones.h"
#include "platform/ui/dialogs.h"
#include "testkit/estaciones.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class UnplannedDialogs final : public kalmeo::platform::Dialogs {
public:
    kalmeo::platform::Answer message(const kalmeo::platform::MessageRequest& request) override
    {
        ADD_FAILURE() << "unplanned message box: " << request.text.toStdString();
        return kalmeo::platform::Answer::Cancel;
    }
    std::optional<QString> input(const kalmeo::platform::InputRequest& request) override
    {
        ADD_FAILURE() << "unplanned input box: " << request.prompt.toStdString();
        return std::nullopt;
    }
    std::optional<QString> file(const kalmeo::platform::FileRequest& request) override
    {
        ADD_FAILURE() << "unplanned file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
};

// The offscreen screen is the workstation the windows are made for: 1366 by 768 at 96 dpi.
QByteArray pantallaDePrueba(const QTemporaryDir& carpeta)
{
    const QString ruta = carpeta.filePath(QStringLiteral("pantalla.json"));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return "offscreen";
    archivo.write(R"({"screens": [{"name": "kalmeo", "x": 0, "y": 0, "width": 1366, "height": 768,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    archivo.close();
    return "offscreen:configfile=" + QFile::encodeName(ruta);
}

}  // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir carpeta;
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        qputenv("QT_QPA_PLATFORM", pantallaDePrueba(carpeta));
    QApplication app(argc, argv);
    // A copy started as a workstation of a test runs that workstation alone.
    if (const std::optional<int> estacion = kalmeo::test::estacionPedida(app.arguments().mid(1)))
        return *estacion;
    // The workstation's files (KALMEO.INI) and the user's cache folder, where the windows keep their
    // scratch files, in a folder of the program's own, which its workstation copies share: test
    // programs run side by side, and each writes its own.
    QTemporaryDir propia;
    qputenv("KALMEO_SYSTEM_DIR", QFile::encodeName(propia.filePath(QStringLiteral("sistema"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(propia.filePath(QStringLiteral("cache"))));
    kalmeo::test::chooseTestServer();
    kalmeo::common::CargaTraduccionesQt(app);
    ::testing::InitGoogleTest(&argc, argv);
    UnplannedDialogs unplanned;
    kalmeo::platform::setDialogs(&unplanned);
    const int result = RUN_ALL_TESTS();
    kalmeo::platform::setDialogs(nullptr);
    return result;
}
