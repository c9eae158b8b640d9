#pragma once
// Sets an environment variable for one test and puts the old value back.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kalmeo::test {

class EnvScope {
public:
    // A null value unsets the variable.
    EnvScope(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~EnvScope()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace kalmeo::test
