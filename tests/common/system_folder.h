#pragma once
// KALMEO.INI and the other files of the system folder in a folder of the test's own.

#include "testkit/env_scope.h"

#include <QString>
#include <QTemporaryDir>

namespace kalmeo::test {

class SystemFolder {
public:
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    EnvScope env_{"KALMEO_SYSTEM_DIR", dir_.path()};
};

}  // namespace kalmeo::test
