#pragma once
// A cluster node refusing commits: another node committed the same rows first, and this one's
// COMMIT fails certification (1213). While one of these lives, the first commit of every outermost
// transaction on one connection is refused that way and the next one let through, so every
// transaction that runs again from its start commits at its second run; cleared when it goes.

#include "platform/database.h"
#include "platform/database_trace.h"

#include <atomic>
#include <memory>
#include <optional>

namespace kalmeo::test {

class FirstCommitsLost {
public:
    explicit FirstCommitsLost(const platform::Connection& cn) : commits_(std::make_shared<std::atomic<int>>(0))
    {
        platform::setCommitFault([on = &cn, commits = commits_](const platform::Connection& c) -> std::optional<platform::DbError> {
            if (&c != on || (*commits)++ % 2 == 1)
                return std::nullopt;
            return platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("WSREP detected deadlock/conflict"));
        });
    }
    ~FirstCommitsLost() { platform::setCommitFault({}); }
    FirstCommitsLost(const FirstCommitsLost&) = delete;
    FirstCommitsLost& operator=(const FirstCommitsLost&) = delete;

    // Commits asked for so far, the refused ones included.
    int commits() const { return *commits_; }

private:
    std::shared_ptr<std::atomic<int>> commits_;
};

}  // namespace kalmeo::test
