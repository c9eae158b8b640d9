// Entry point of every benchmark program: the test server it takes, then the program's own
// benchmarkMain(). A failure the program does not catch (a database error on a machine so busy that
// the server stopped answering, say) ends it with its message and a failed status, its databases
// dropped on the way out, instead of in std::terminate.
#include "bench_falla.h"
#include "testkit/test_database.h"

#include <cstdio>
#include <cstring>
#include <exception>

int benchmarkMain(int argc, char** argv);

int main(int argc, char** argv)
{
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    const char* program = slash ? slash + 1 : argc > 0 ? argv[0] : "bench";
    try {
        kalmeo::test::chooseTestServer();
        return benchmarkMain(argc, argv);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", program, kalmeo::bench::textoDeFalla(e).c_str());
    } catch (...) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: stopped by a failure of unknown kind\n", program);
    }
    return 2;
}
