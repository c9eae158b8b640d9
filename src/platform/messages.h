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
// Why a box is shown, as the program knows it when it raises the box: the day's ordinary word to the
// user, a change that lost to another session even after it ran again, the database driver's own
// text that the program has no words for, or a failure the program did not expect (an anomaly, an
// unknown error). Only the first belongs to an ordinary working day.
enum class MessageKind { Ordinary, Conflict, DriverText, Internal };

struct MessageRequest {
    QString text;
    QString title;          // empty: the program's name
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    std::optional<Answer> defaultAnswer;  // empty: the first button
    MessageKind kind = MessageKind::Ordinary;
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
