#pragma once
// The statements a piece of work sends, counted while one of these lives (one at a time: it is the
// trace's only observer): on every connection, or on the one given. For the tests that hold a path
// to its statements per unit of work, which no machine changes, so a path that starts sending a
// statement per row fails the suite.

#include "platform/database.h"
#include "platform/database_trace.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace kalmeo::test {

class CuentaSentencias {
public:
    explicit CuentaSentencias(const platform::Connection* solo = nullptr) : textos_(std::make_shared<QStringList>())
    {
        platform::setTraceObserver([solo, textos = textos_](const platform::TraceEvent& e) {
            if (e.kind == platform::TraceEvent::Kind::Statement && (!solo || e.connection == solo))
                textos->append(e.sql);
        });
    }
    ~CuentaSentencias() { platform::setTraceObserver({}); }
    CuentaSentencias(const CuentaSentencias&) = delete;
    CuentaSentencias& operator=(const CuentaSentencias&) = delete;

    int cuantas() const { return static_cast<int>(textos_->size()); }
    // Their texts, in the order sent: what a failing bound prints to show which statement repeats.
    const QStringList& textos() const { return *textos_; }

private:
    std::shared_ptr<QStringList> textos_;
};

// The statements `trabajo` sends (on `solo`, if given).
inline int sentenciasDe(const std::function<void()>& trabajo, const platform::Connection* solo = nullptr)
{
    CuentaSentencias cuenta(solo);
    trabajo();
    return cuenta.cuantas();
}

}  // namespace kalmeo::test
