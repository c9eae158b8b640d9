#pragma once
// What the program's connections send, for a benchmark that replays the same work through bare
// ODBC calls: sessions opened and closed, statements with their values as bound, transactions begun
// and ended. Nothing is traced unless an observer is set; measurements only.

#include <QString>
#include <QVariant>

#include <functional>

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

}  // namespace kalmeo::platform
