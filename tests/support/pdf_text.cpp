/*
 * Runs pdftotext as a child process with "-" as its output file, so the text comes back through
 * standard output and no temporary file is written.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace kalmeo::test {

QString pdfText(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    // The wait also returns false when the program never started, so a missing pdftotext ends up
    // here too.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdfPath.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace kalmeo::test
