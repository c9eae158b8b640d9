#include "common/ui/avisos.h"

#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kalmeo::common;
namespace platform = kalmeo::platform;

namespace {

// Records every message box; any other kind of box is unexpected here.
class RecordedDialogs : public platform::Dialogs {
public:
    RecordedDialogs() : previous_(platform::setDialogs(this)) {}
    ~RecordedDialogs() override { platform::setDialogs(previous_); }

    platform::Answer message(const platform::MessageRequest& request) override
    {
        messages.push_back(request);
        return platform::Answer::Ok;
    }
    std::optional<QString> input(const platform::InputRequest&) override
    {
        ADD_FAILURE() << "unexpected input box";
        return std::nullopt;
    }
    std::optional<QString> file(const platform::FileRequest&) override
    {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }

    std::vector<platform::MessageRequest> messages;

private:
    platform::Dialogs* previous_;
};

}  // namespace

TEST(DigitoVerificador, EmptyBodyHasNoDigitAndWarnsWhenAsked)
{
    RecordedDialogs dialogs;

    EXPECT_EQ(DigitoVerificador(QString(), false), QString());
    EXPECT_TRUE(dialogs.messages.empty());

    EXPECT_EQ(DigitoVerificador(QString(), true), QString());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("El RUT ingresado no es válido."));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Atención"));
    EXPECT_EQ(dialogs.messages[0].buttons, platform::Buttons::Ok);

    // Blanks alone: no digit either, and no message.
    EXPECT_EQ(DigitoVerificador(QStringLiteral("   "), true), QString());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

