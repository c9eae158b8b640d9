// Entry point of every test program: a QApplication (offscreen in ctest) so that widget tests,
// fonts and printing work, then GoogleTest. No test may wait on a real box: a dialog that no test
// planned fails the test that raised it and is answered at once.
#include "platform/ui/dialogs.h"
#include "support/estaciones.h"

#include <QApplication>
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

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A copy started as a workstation of a test runs that workstation alone.
    if (const std::optional<int> estacion = kalmeo::test::estacionPedida(app.arguments().mid(1)))
        return *estacion;
    ::testing::InitGoogleTest(&argc, argv);
    UnplannedDialogs unplanned;
    kalmeo::platform::setDialogs(&unplanned);
    const int result = RUN_ALL_TESTS();
    kalmeo::platform::setDialogs(nullptr);
    return result;
}
