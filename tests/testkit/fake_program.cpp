/*
 * Writes a shell script that plays the outside program and leaves what it received in two files
 * beside it, which the methods read back. The folder goes with the object, so the path is good
 * only while it lives, and a second run overwrites what the first left.
 */
#include "testkit/fake_program.h"

#include <QFile>

namespace kalmeo::test {

namespace {

// Single quotes keep the planned texts away from the shell.
QString quoted(const QString& text)
{
    // A quote inside closes the quoting, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

}  // namespace

FakeProgram::FakeProgram(const QString& name, int exitCode, const QString& output, const QString& errors)
    : name_(name)
{
    const QString dir = dir_.path();
    QFile script(path());
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("#!/bin/sh\n"
                                "printf '%s\\n' \"$@\" > %1\n"
                                "cat > %2\n"
                                "printf '%s' %3\n"
                                "printf '%s' %4 >&2\n"
                                "exit %5\n")
                     .arg(quoted(dir + "/args"), quoted(dir + "/stdin"), quoted(output), quoted(errors))
                     .arg(exitCode)
                     .toUtf8());
    // Closed before anyone runs it: the text must be on disk, and Linux refuses to execute a file
    // still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString FakeProgram::path() const
{
    return dir_.path() + QLatin1Char('/') + name_;
}

bool FakeProgram::ran() const
{
    return QFile::exists(dir_.path() + "/args");
}

QStringList FakeProgram::arguments() const
{
    QFile file(dir_.path() + "/args");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Without arguments printf still writes one newline, so an empty text here means an empty
    // list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QByteArray FakeProgram::input() const
{
    QFile file(dir_.path() + "/stdin");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace kalmeo::test
