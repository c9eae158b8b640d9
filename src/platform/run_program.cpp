/*
 * Starts a program, feeds it, waits for its end and sorts the outcome into not started, out of
 * time, crashed or ended with a code. The result is filled in step by step, so an early return
 * leaves the later flags false and exitCode at -1.
 */
#include "platform/run_program.h"

#include <QProcess>

namespace kalmeo::platform {

QString ProgramResult::description() const
{
    if (succeeded())
        return {};
    if (!failure.isEmpty())
        return failure;
    const QString text = QString::fromLocal8Bit(errors).trimmed();
    if (!text.isEmpty())
        return text;
    return QStringLiteral("El programa terminó con el código %1").arg(exitCode);
}

// The limit applies to the start and to the finish separately: the default 30000 can hold the
// caller for about 60 s, plus 2 s after a kill.
ProgramResult runProgram(const QString& program, const QStringList& arguments, const QByteArray& input,
                         int timeoutMs)
{
    ProgramResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(timeoutMs)) {
        result.failure = QStringLiteral("No se pudo ejecutar %1: %2").arg(program, process.errorString());
        return result;
    }
    result.started = true;
    if (!input.isEmpty())
        process.write(input);
    // A program that reads its input to the end would otherwise wait for more until the time ran
    // out.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        result.output = process.readAllStandardOutput();
        result.errors = process.readAllStandardError();
        result.failure = QStringLiteral("%1 no terminó a tiempo").arg(program);
        return result;
    }
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit) {
        result.failure = QStringLiteral("%1 terminó de forma anormal").arg(program);
        return result;
    }
    result.finished = true;
    result.exitCode = process.exitCode();
    return result;
}

}  // namespace kalmeo::platform
