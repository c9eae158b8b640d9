/*
 * Joins a queue of planned answers to a log of received requests. The expect methods append to the
 * queue and return the object, so a test can chain them. When a dialog is asked for, the override
 * for its kind logs the request, then has next() take the front plan and compare kinds. A mismatch
 * is reported without stopping the test, so the code under test runs on with a cancelled dialog.
 */
#include "testkit/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace kalmeo::test {

using platform::Answer;

namespace {

// Indexed by the value of Kind, so the names must keep that enum's order: Kind::File is 2 and
// gives "file dialog".
const char* nameOf(int kind)
{
    static const char* names[] = {"message box", "input box", "file dialog"};
    return names[kind];
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() : previous_(platform::setDialogs(this)) {}

// Nested responders must end in reverse order of their making, since each puts back the one it
// found.
ScriptedDialogs::~ScriptedDialogs()
{
    verify();
    platform::setDialogs(previous_);
}

ScriptedDialogs& ScriptedDialogs::expectMessage(const QString& textContains, Answer answer)
{
    planned_.push_back({Kind::Message, textContains, false, answer, std::nullopt});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectMessageExact(const QString& text, Answer answer)
{
    planned_.push_back({Kind::Message, text, true, answer, std::nullopt});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(std::optional<QString> answer)
{
    planned_.push_back({Kind::Input, {}, false, Answer::Ok, std::move(answer)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFile(std::optional<QString> path)
{
    planned_.push_back({Kind::File, {}, false, Answer::Ok, std::move(path)});
    return *this;
}

void ScriptedDialogs::verify()
{
    for (const auto& plan : planned_) {
        ADD_FAILURE() << "planned " << nameOf(static_cast<int>(plan.kind)) << " never came"
                      << (plan.text.isEmpty() ? std::string() : ": \"" + plan.text.toStdString() + "\"");
    }
    // Emptied so that the destructor does not report the same plans again after a test's own call.
    planned_.clear();
}

std::vector<platform::MessageRequest> ScriptedDialogs::messages() const
{
    std::vector<platform::MessageRequest> out;
    for (const auto& r : received_)
        if (auto m = std::get_if<platform::MessageRequest>(&r))
            out.push_back(*m);
    return out;
}

std::vector<platform::InputRequest> ScriptedDialogs::inputs() const
{
    std::vector<platform::InputRequest> out;
    for (const auto& r : received_)
        if (auto i = std::get_if<platform::InputRequest>(&r))
            out.push_back(*i);
    return out;
}

std::optional<ScriptedDialogs::Plan> ScriptedDialogs::next(Kind kind, const QString& what)
{
    if (planned_.empty()) {
        ADD_FAILURE() << "unexpected " << nameOf(static_cast<int>(kind)) << ": \"" << what.toStdString() << "\"";
        return std::nullopt;
    }
    Plan plan = planned_.front();
    // Taken off even when the kind proves wrong, so each dialog uses up one plan: with an input
    // box and then a message box planned, a first message box fails against the input plan and a
    // second one meets its own.
    planned_.pop_front();
    if (plan.kind != kind) {
        ADD_FAILURE() << "expected " << nameOf(static_cast<int>(plan.kind)) << ", got "
                      << nameOf(static_cast<int>(kind)) << ": \"" << what.toStdString() << "\"";
        return std::nullopt;
    }
    return plan;
}

Answer ScriptedDialogs::message(const platform::MessageRequest& request)
{
    auto seen = request;
    if (seen.title.isEmpty())
        seen.title = platform::programTitle();
    // Logged before the plan is looked up, so an unplanned dialog is in messages() too.
    received_.push_back(seen);

    auto plan = next(Kind::Message, request.text);
    if (!plan)
        return Answer::Cancel;
    // Planned as "saved", the text "File saved." passes expectMessage but not expectMessageExact.
    const bool matches = plan->exact ? request.text == plan->text : request.text.contains(plan->text);
    if (!matches) {
        ADD_FAILURE() << "message box \"" << request.text.toStdString() << "\" where "
                      << (plan->exact ? "\"" : "one containing \"") << plan->text.toStdString()
                      << "\" was planned";
        return Answer::Cancel;
    }
    return plan->answer;
}

std::optional<QString> ScriptedDialogs::input(const platform::InputRequest& request)
{
    auto seen = request;
    if (seen.title.isEmpty())
        seen.title = platform::programTitle();
    received_.push_back(seen);

    auto plan = next(Kind::Input, request.prompt);
    return plan ? plan->value : std::nullopt;
}

std::optional<QString> ScriptedDialogs::file(const platform::FileRequest& request)
{
    received_.push_back(request);
    auto plan = next(Kind::File, request.title);
    return plan ? plan->value : std::nullopt;
}

}  // namespace kalmeo::test
