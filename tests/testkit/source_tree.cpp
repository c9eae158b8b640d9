/*
 * Both folders are read from the environment at each call, through one helper that throws on an
 * unset or empty variable.
 */
#include "testkit/source_tree.h"

#include <QDir>

#include <stdexcept>
#include <string>

namespace kalmeo::test {

namespace {

QString folderFromEnvironment(const char* variable)
{
    const QString folder = qEnvironmentVariable(variable);
    if (folder.isEmpty())
        throw std::runtime_error(std::string(variable) + " is not set: run the tests through ctest or scripts/test "
                                                         "(the benchmarks through scripts/bench)");
    // Drops a trailing slash, so callers can append "/db/demo": "/src/" becomes "/src".
    return QDir::cleanPath(folder);
}

}  // namespace

QString sourceDir()
{
    return folderFromEnvironment("KALMEO_SOURCE_DIR");
}

QString buildDir()
{
    return folderFromEnvironment("KALMEO_BUILD_DIR");
}

}  // namespace kalmeo::test
