#pragma once
// A responder for tests in place of the real boxes: the test plans the answer to each dialog it
// expects, in order; any other dialog fails the test and is answered Cancel so that nothing waits
// for a user. Installs itself while it lives and puts the previous responder back afterwards.

#include "platform/ui/dialogs.h"
#include "testkit/qt_printers.h"

#include <QString>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace kalmeo::test {

class ScriptedDialogs final : public platform::Dialogs {
public:
    using Request = std::variant<platform::MessageRequest, platform::InputRequest, platform::FileRequest>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;  // verifies, then uninstalls
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // A message box whose text contains textContains (empty: any text).
    ScriptedDialogs& expectMessage(const QString& textContains, platform::Answer answer = platform::Answer::Ok);
    // A message box whose text is exactly text.
    ScriptedDialogs& expectMessageExact(const QString& text, platform::Answer answer = platform::Answer::Ok);
    // An input box; nullopt cancels it.
    ScriptedDialogs& expectInput(std::optional<QString> answer);
    // A file dialog; nullopt cancels it.
    ScriptedDialogs& expectFile(std::optional<QString> path);

    // Fails the current test if planned answers are left unused, and forgets them.
    void verify();

    // Every request received, in order. An empty message or input title is recorded as the
    // program's name, as the user sees it.
    const std::vector<Request>& requests() const { return received_; }
    std::vector<platform::MessageRequest> messages() const;
    std::vector<platform::InputRequest> inputs() const;

    platform::Answer message(const platform::MessageRequest& request) override;
    std::optional<QString> input(const platform::InputRequest& request) override;
    std::optional<QString> file(const platform::FileRequest& request) override;

private:
    enum class Kind { Message, Input, File };
    struct Plan {
        Kind kind;
        QString text;
        bool exact = false;
        platform::Answer answer = platform::Answer::Ok;
        std::optional<QString> value;
    };

    std::optional<Plan> next(Kind kind, const QString& what);

    std::deque<Plan> planned_;
    std::vector<Request> received_;
    platform::Dialogs* previous_ = nullptr;
};

}  // namespace kalmeo::test
