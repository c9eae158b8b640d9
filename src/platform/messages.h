#pragma once
// What a message box, an input box or a file dialog asks, as plain data. Procedures that decide
// what the user must be told hand one of these back; only a window shows it, through the dialogs
// seam (platform/ui/dialogs.h), once its work is done.

#include <QString>

#include <optional>

namespace kalmeo::platform {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text;
    QString title;          // empty: the program's name
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    std::optional<Answer> defaultAnswer;  // empty: the first button
};

struct InputRequest {
    QString prompt;
    QString title;          // empty: the program's name
    QString preset;
    bool masked = false;    // passwords and access codes: typed text is never shown
};

struct FileRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString directory;
    QString fileName;
    QString filter;         // Qt filter syntax: "Excel (*.xlsx);;Todos (*)"
};

inline QString programTitle()
{
    return QStringLiteral("Kalmeo");
}

}  // namespace kalmeo::platform
