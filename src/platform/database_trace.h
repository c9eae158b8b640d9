#pragma once
// What the program's connections send, for a benchmark that replays the same work through bare
// ODBC calls: sessions opened and closed, statements with their values as bound, transactions begun
// and ended. Nothing is traced unless an observer is set; measurements only.

#include "platform/database.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace kalmeo::platform {

class Connection;

struct TraceEvent {
    enum class Kind { Open, Close, Statement, Begin, Commit, Rollback };
    Kind kind;
    const Connection* connection;
    QString sql;          // a statement's text, savepoints' included
    QVariantList params;  // a statement's values
};

// An empty observer ends the trace.
void setTraceObserver(std::function<void(const TraceEvent&)> observer);

// Fails commits as a cluster of servers does when another node committed the same rows first (a
// certification failure, 1213 at COMMIT), which one server never does: asked before each outermost
// commit, an error the answerer returns is raised as the server's, the transaction rolled back.
// For tests of what runs a transaction again; an empty answerer ends it.
void setCommitFault(std::function<std::optional<DbError>(const Connection&)> answerer);

// Fails statements as a full disk, a lost server or a refused write would: asked before each
// statement is sent, an error the answerer returns is raised as the server's in its place, so a test
// can fail any statement of an operation and see that nothing it wrote before stays half done. For
// tests only; an empty answerer ends it.
void setStatementFault(std::function<std::optional<DbError>(const Connection&, const QString& sql)> answerer);

}  // namespace kalmeo::platform
