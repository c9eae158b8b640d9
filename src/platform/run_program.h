#pragma once
// Runs an outside program with an argument list, never through a shell: no value can become part
// of a command line. Waits for it to end and says whether it did what was asked.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kalmeo::platform {

struct ProgramResult {
    bool started = false;   // false: the program is missing or could not be run
    bool finished = false;  // false: it crashed or ran out of time (and was stopped)
    int exitCode = -1;
    QByteArray output;      // standard output
    QByteArray errors;      // standard error
    QString failure;        // why it did not start or finish, in the user's words

    bool succeeded() const { return started && finished && exitCode == 0; }
    // What went wrong, for a message: the failure, else the program's error output, else its exit
    // code. Empty on success.
    QString description() const;
};

// Feeds input to the program's standard input (then closes it) and waits up to timeoutMs.
ProgramResult runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                         int timeoutMs = 30000);

}  // namespace kalmeo::platform
