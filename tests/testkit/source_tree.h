#pragma once
// Where the tests and benchmarks find the source tree (golden files, templates, demo rows, the
// shared databases' scripts) and the built programs. ctest (and scripts/bench) give both in the
// environment, not the compiler: a compile line that named the folder would keep a second clone of
// the repository from reusing the first one's ccache results.

#include <QString>

namespace kalmeo::test {

// The root of the source tree (KALMEO_SOURCE_DIR), without a trailing slash. Throws, failing the
// test that asked, when the variable is unset: the tests are run by ctest or scripts/test.
QString sourceDir();
// The root of the build folder (KALMEO_BUILD_DIR), where the program and its tools are built.
QString buildDir();

}  // namespace kalmeo::test
