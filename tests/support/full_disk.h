#pragma once
// A disk that fills up after a few bytes, for the length of a scope: the process may not grow any
// file past `bytes` (RLIMIT_FSIZE), and a write beyond that fails with EFBIG instead of ending the
// process. Writes of files already larger fail too, as on a full disk.

#include <csignal>
#include <sys/resource.h>

namespace kalmeo::test {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 8)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace kalmeo::test
