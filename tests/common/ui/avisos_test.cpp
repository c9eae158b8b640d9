/*
 * Checks which message boxes the warning helpers show, and with what kind, title and text.
 * RecordedDialogs takes the place of the program's dialogs while it lives, keeps each message
 * request and answers Ok, so no test waits for a user. A test therefore creates the recorder
 * first, triggers the warning and then looks at what was recorded.
 */
#include "common/ui/avisos.h"

#include "platform/retry.h"
#include "platform/ui/dialogs.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace kalmeo::common;
namespace platform = kalmeo::platform;

namespace {

// Records every message box; any other kind of box is unexpected here.
class RecordedDialogs : public platform::Dialogs {
public:
    // setDialogs hands back the dialogs it replaces; the destructor reinstates them, so recorders
    // must end in the reverse order of their creation.
    RecordedDialogs() : previous_(platform::setDialogs(this)) {}
    ~RecordedDialogs() override { platform::setDialogs(previous_); }

    platform::Answer message(const platform::MessageRequest& request) override
    {
        messages.push_back(request);
        return platform::Answer::Ok;
    }
    std::optional<QString> input(const platform::InputRequest&) override
    {
        // ADD_FAILURE marks the test as failed but lets the call return, and the empty answer is
        // what a caller has to handle anyway.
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

    // The second argument only decides whether an empty body brings up the message; the result is
    // the same empty text.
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


// The failure reports say what kind of failure they tell, whatever its words: a change that lost to
// another session after its runs again, the driver's own text, a failure the program did not expect,
// or the program's ordinary word.
TEST(AvisaExcepcion, DiceLaClaseDeFallaQueCuenta)
{
    const struct {
        const char* caso;
        // Each failure is wrapped in a function so that it is raised inside the loop, when that
        // case's recorder is already in place.
        std::function<void()> avisa;
        platform::MessageKind clase;
    } casos[] = {
        {"a deadlock after the runs again", [] { AvisaErrorBD(platform::lostTransaction(), "Origen"); },
         platform::MessageKind::Conflict},
        {"a lock wait that ran out",
         [] { AvisaExcepcion(platform::DbError("HY000", 1205, "Otro usuario tiene en uso los datos"), "Origen"); },
         platform::MessageKind::Conflict},
        {"the driver's text", [] { AvisaErrorBD(platform::DbError::fromDriver("42S02", 1146, "[ma-3.3] Table"), "O"); },
         platform::MessageKind::DriverText},
        {"the driver's failure retold",
         [] { AvisaErrorBD(platform::DbError::fromDriver("42S02", 1146, "[ma-3.3] Table").toldAs("Falta la tabla"), "O"); },
         platform::MessageKind::Ordinary},
        {"the program's own words", [] { AvisaErrorBD(platform::DbError("23000", 1062, "Ya existe"), "O"); },
         platform::MessageKind::Ordinary},
        {"an unexpected failure", [] { AvisaExcepcion(std::runtime_error("vector::at"), "O"); },
         platform::MessageKind::Internal},
        {"a window's deadlock",
         [] {
             QWidget ventana;
             // AtrapaEnVentana runs the function and turns what it throws into a box, so the
             // exception must not reach the test.
             AtrapaEnVentana(&ventana, [] { throw platform::lostTransaction(); });
         },
         platform::MessageKind::Conflict},
        {"a window's unexpected failure",
         [] {
             QWidget ventana;
             AtrapaEnVentana(&ventana, [] { throw std::logic_error("nulo"); });
         },
         platform::MessageKind::Internal},
    };
    for (const auto& c : casos) {
        // A fresh recorder for each case makes the count of one refer to that case alone.
        RecordedDialogs dialogs;
        c.avisa();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.caso;
        EXPECT_EQ(dialogs.messages[0].kind, c.clase) << c.caso;
    }
}
