#pragma once
// KALMEO.INI and the other files of the system folder in a folder of the test's own.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kalmeo::test {

class SystemFolder {
public:
    SystemFolder()
    {
        had_ = qEnvironmentVariableIsSet("KALMEO_SYSTEM_DIR");
        old_ = qgetenv("KALMEO_SYSTEM_DIR");
        qputenv("KALMEO_SYSTEM_DIR", dir_.path().toLocal8Bit());
    }
    ~SystemFolder()
    {
        if (had_)
            qputenv("KALMEO_SYSTEM_DIR", old_);
        else
            qunsetenv("KALMEO_SYSTEM_DIR");
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool had_ = false;
    QByteArray old_;
};

}  // namespace kalmeo::test
