#pragma once
// A stand-in for an outside program (lp, lpstat, lpoptions): a shell script in a temporary folder
// that keeps the arguments it got, one a line, and its standard input, prints the output planned
// for it and ends with the planned exit code.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kalmeo::test {

class FakeProgram {
public:
    explicit FakeProgram(const QString& name, int exitCode = 0, const QString& output = {},
                         const QString& errors = {});

    QString path() const;
    bool ran() const;
    QStringList arguments() const;
    QByteArray input() const;

private:
    QTemporaryDir dir_;
    QString name_;
};

}  // namespace kalmeo::test
