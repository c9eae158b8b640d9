#pragma once
// What the benchmarks share: a comparison of two ways of doing the same work timed interleaved in
// one process, round by round, with an aim that can be missed; what a piece of work asks of the
// server (statements, rows read), with aims; bare ODBC calls for baselines; and (for the programs
// still on Google Benchmark) a reporter of ratios between registered benchmarks.

#include "common/conexion.h"
#include "platform/database.h"
#include "testkit/private_server.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Each benchmark program's own main: bench_main.cpp holds main(), which takes the program's test
// server and ends it with the message of a failure it does not catch.
int benchmarkMain(int argc, char** argv);

namespace kalmeo::bench {

// The coarse guard the test suite runs (KALMEO_BENCH_GUARDIA set): each comparison timed once,
// and a time aim missed only at ten times its figure, since a machine busy with other tests can
// slow one side several times over; counted figures (statements, rows read) keep their aims, as
// no machine changes them. scripts/bench, without it, holds the full aims.
inline bool coarseGuard()
{
    static const bool on = !qEnvironmentVariableIsEmpty("KALMEO_BENCH_GUARDIA");
    return on;
}
constexpr double kCoarseGuardSlack = 10;

// A time aim (a ratio of times, or how a time grows with the data) as this run holds it.
inline double timeAim(double aim)
{
    return coarseGuard() ? aim * kCoarseGuardSlack : aim;
}

// How many rounds a comparison times: one under the coarse guard.
inline int roundsToTime(int rounds)
{
    return coarseGuard() ? 1 : rounds;
}

// How many runs time a path for its growth from one size to the next: at most three under the
// coarse guard. On a machine busy with the rest of the suite one run of either size can stall ten
// times over; the median of three passes over one.
inline int runsForGrowth(int runs)
{
    return coarseGuard() ? std::min(runs, 3) : runs;
}

// A benchmark seeds its campus in single statements over hundreds of thousands of rows, and the
// test suite runs benchmarks side by side with its other tests: on a busy machine such a statement
// can outlast the minute a workstation waits for the server's answer. A benchmark's connections
// wait ten minutes; the work they time is the same. Given as the connection settings' variables
// (common/conexion.h): a default set here directly was put back to the settings' own when the
// first connection string read them.
inline bool waitForSeeds()
{
    for (const char* variable : {"KALMEO_DB_READ_TIMEOUT", "KALMEO_DB_WRITE_TIMEOUT"}) {
        if (!qEnvironmentVariableIsSet(variable))
            qputenv(variable, "600");
    }
    return true;
}
namespace {
[[maybe_unused]] const bool seedsWaitedFor = waitForSeeds();
}

// The workstation's files (KALMEO.INI, where a test's shared database writes its name) in a folder
// of the benchmark's own, as every test program has: the suite runs benchmarks side by side, and one
// that read another's shared database lost it when that one ended. The folder goes with the process.
inline bool ownSystemFolder()
{
    static QTemporaryDir folder;
    if (folder.isValid())
        qputenv("KALMEO_SYSTEM_DIR", QFile::encodeName(folder.filePath(QStringLiteral("sistema"))));
    return true;
}
namespace {
[[maybe_unused]] const bool systemFolderOwn = ownSystemFolder();
}


// "?, ?, ?": one marker for each of `n` values bound to an IN list.
inline std::string marcasIn(qsizetype n)
{
    std::string texto;
    for (qsizetype i = 0; i < n; ++i)
        texto += i ? ", ?" : "?";
    return texto;
}

// Seeding: `total` rows made by `fila`, sent as multi-row INSERTs of a thousand rows each.
inline void insertaEnLotes(platform::Connection& c, const QString& cabecera, int total,
                           const std::function<QString(int)>& fila)
{
    for (int inicio = 0; inicio < total; inicio += 1000) {
        QStringList filas;
        for (int i = inicio; i < std::min(total, inicio + 1000); ++i)
            filas << fila(i);
        c.execute(cabecera + filas.join(QLatin1Char(',')));
    }
}

// The median of `values` (the mean of the two middle ones for an even count).
inline double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Times `ours` and `baseline` taking turns, round by round, each run as many times per round as
// fill about `seconds` (an even number, each side first in half of the pairs); `prepare` (untimed)
// runs before every run of either. The ratio of a round is ours / baseline; the median of the
// rounds is held against the aim, min and max show the spread. A measure whose median misses the
// aim (above `atMost`, or, for `fasterAtLeast`, baseline / ours below it) is taken again, all its
// rounds afresh, and what holds is the median of every round of both measures (measureHeld).
struct Work {
    std::function<void()> ours;
    std::function<void()> baseline;
    std::function<void()> prepare = {};
};
struct Rounds {
    int rounds = 7;
    double seconds = 0.15;
};

class Comparison {
public:
    // Only the comparisons whose name holds `filter` run (all, when empty). `coarse`: timed as the
    // coarse guard times (the suite's run) or with the full rounds and aims (scripts/bench).
    explicit Comparison(std::string filter = {}, bool coarse = coarseGuard())
        : filter_(std::move(filter)), coarse_(coarse)
    {
    }

    bool wanted(const std::string& name) const { return filter_.empty() || name.find(filter_) != std::string::npos; }

    // Prints the line and returns the median ratio ours / baseline.
    double atMost(const std::string& name, double aim, const Work& work, Rounds rounds = Rounds())
    {
        if (!wanted(name))
            return 0;
        const double held = coarse_ ? aim * kCoarseGuardSlack : aim;
        const Measured m = measureHeld(work, rounds, [&](double median) { return median <= held; });
        const double median = medianOf(m.ratios);
        const bool ok = median <= held;
        report(name, m, ok, "at most " + format(held));
        return median;
    }

    // baseline / ours must reach `times`: ours is that many times faster.
    double fasterAtLeast(const std::string& name, double times, const Work& work, Rounds rounds = Rounds())
    {
        if (!wanted(name))
            return 0;
        const double held = coarse_ ? times / kCoarseGuardSlack : times;
        const auto holds = [&](double median) { return median > 0 && 1.0 / median >= held; };
        const Measured m = measureHeld(work, rounds, holds);
        const double median = medianOf(m.ratios);
        const bool ok = holds(median);
        report(name, m, ok, format(held) + " times faster at least, ratio at most " + format(1.0 / held));
        return median;
    }

    // Prints the ratio without an aim: a figure that shows, such as the layer's overhead over its
    // own statements replayed bare.
    double shown(const std::string& name, const Work& work, Rounds rounds = Rounds())
    {
        if (!wanted(name))
            return 0;
        const Measured m = measure(work, rounds);
        report(name, m, true, "none, shown only");
        return medianOf(m.ratios);
    }

    int exitCode() const { return missed_ > 0 ? 1 : 0; }

    // Ours' time a run (seconds, median of the rounds) in the last comparison that ran: measured
    // taking turns with the baseline, whatever else the server was doing falls on both. Of every
    // round of every measure taken (under the coarse guard, of its five single runs when the first
    // missed its aim).
    double lastOursSeconds() const { return lastOurs_; }
    // The baseline's, the same way.
    double lastBaselineSeconds() const { return lastBaseline_; }
    // Ours' time a run in the comparison named `name`, if it ran.
    std::optional<double> oursSecondsOf(const std::string& name) const
    {
        const auto found = oursByName_.find(name);
        return found == oursByName_.end() ? std::nullopt : std::optional<double>(found->second);
    }

private:
    using Clock = std::chrono::steady_clock;

    static double once(const std::function<void()>& work, const std::function<void()>& prepare)
    {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Within a round the two sides take turns run by run (each going first every other time), so
    // whatever else the machine does falls on both alike. A round each: its ratio and each side's
    // seconds a run; the rounds of every measure taken, in the order taken.
    struct Measured {
        std::vector<double> ratios;
        std::vector<double> ours;
        std::vector<double> baseline;
        std::vector<size_t> measureEnds;  // where each measure's rounds end in them

        void add(const Measured& other)
        {
            ratios.insert(ratios.end(), other.ratios.begin(), other.ratios.end());
            ours.insert(ours.end(), other.ours.begin(), other.ours.end());
            baseline.insert(baseline.end(), other.baseline.begin(), other.baseline.end());
            measureEnds.push_back(ratios.size());
        }
    };

    // A measure whose median misses the aim is taken again and the median of all the rounds holds,
    // for the ratio and for each side's time: never the second measure alone, which let a path
    // regressed just above its aim pass one time in two. In a full run it is taken once more, all its
    // rounds afresh: four programs measure at once, each on a server of its own, and a few seconds of
    // another's heaviest work moved a whole comparison by half again (1.0 in two runs, 1.86 in the
    // third, each round alike, and 1.04 in the comparison right after it on the same window); both
    // measures are printed. The coarse guard times one run of each side, which a machine busy with
    // the rest of the suite can stall ten or twenty times over (seen on a machine loaded three times
    // over): four single runs more, and the median of the five.
    Measured measureHeld(const Work& work, Rounds rounds, const std::function<bool(double)>& holds) const
    {
        Measured m = measure(work, rounds);
        if (!holds(medianOf(m.ratios))) {
            for (int again = 0; again < (coarse_ ? 4 : 1); ++again)
                m.add(measure(work, rounds));
        }
        return m;
    }

    Measured measure(const Work& work, Rounds rounds) const
    {
        if (coarse_)
            rounds = {1, 0};
        // A first run of each warms caches, the server's buffer pool and the allocator, and tells
        // how many runs a round needs: an even number, each side going first in half of the pairs,
        // so that what a run leaves to the next weighs on both sides alike (with one pair a round,
        // a long run's rounds went ours first in four of seven).
        const double one = std::max(once(work.ours, work.prepare), once(work.baseline, work.prepare));
        int times = std::max(1, static_cast<int>(std::ceil(rounds.seconds / std::max(one, 1e-9))));
        if (!coarse_)
            times += times % 2;
        Measured m;
        for (int r = 0; r < rounds.rounds; ++r) {
            double a = 0, b = 0;
            for (int i = 0; i < times; ++i) {
                if ((r + i) % 2 == 0) {
                    a += once(work.ours, work.prepare);
                    b += once(work.baseline, work.prepare);
                } else {
                    b += once(work.baseline, work.prepare);
                    a += once(work.ours, work.prepare);
                }
            }
            m.ratios.push_back(a / b);
            m.ours.push_back(a / times);
            m.baseline.push_back(b / times);
        }
        m.measureEnds.push_back(m.ratios.size());
        return m;
    }

    static std::string format(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }

    static std::string duration(double seconds)
    {
        char text[32];
        if (seconds >= 1)
            std::snprintf(text, sizeof text, "%.2f s", seconds);
        else if (seconds >= 1e-3)
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
        return text;
    }

    void report(const std::string& name, const Measured& m, bool ok, const std::string& aim)
    {
        std::printf("%s\n", name.c_str());
        // A full run's measures each with its rounds; the coarse guard's single runs in one line.
        if (m.measureEnds.size() > 1 && !coarse_) {
            size_t begin = 0;
            for (size_t k = 0; k < m.measureEnds.size(); ++k) {
                const std::vector<double> rounds(m.ratios.begin() + static_cast<std::ptrdiff_t>(begin),
                                                 m.ratios.begin() + static_cast<std::ptrdiff_t>(m.measureEnds[k]));
                const auto [low, high] = std::minmax_element(rounds.begin(), rounds.end());
                std::printf("    %s measure: median %.3f (rounds %.3f to %.3f)%s\n", k == 0 ? "first" : "second",
                            medianOf(rounds), *low, *high, k == 0 ? ", missed: measured again" : "");
                begin = m.measureEnds[k];
            }
            std::printf("    held: the median of all %zu rounds\n", m.ratios.size());
        } else if (m.measureEnds.size() > 1) {
            std::printf("    the first run missed: %zu runs, their median held\n", m.ratios.size());
        }
        const auto [low, high] = std::minmax_element(m.ratios.begin(), m.ratios.end());
        const double ours = medianOf(m.ours), baseline = medianOf(m.baseline);
        std::printf("    ratio min %.3f  median %.3f  max %.3f  (aim: %s)%s\n    a run: %s against %s\n", *low,
                    medianOf(m.ratios), *high, aim.c_str(), ok ? "" : "  <-- AIM MISSED", duration(ours).c_str(),
                    duration(baseline).c_str());
        std::fflush(stdout);
        missed_ += !ok;
        lastOurs_ = ours;
        lastBaseline_ = baseline;
        oursByName_[name] = ours;
    }

    std::string filter_;
    bool coarse_;
    int missed_ = 0;
    double lastOurs_ = 0;
    double lastBaseline_ = 0;
    std::map<std::string, double> oursByName_;
};

// Waits until the server has purged the old row versions that the writes before left (its history
// list empty), at most `seconds`. In the prepare of a comparison whose runs delete many rows: left
// to the server's background, which takes it up about once a second, the purge of one run's rows
// fell on whichever run came next (two sides sending the same DELETE read 0.54 to 1.75 a round).
// Returns false when the list is not empty in time (a transaction left open holds it). Not under
// the coarse guard: its one run is held to ten times the aim, on a server the suite's other tests
// share, whose list is seldom empty.
inline bool waitForPurge(platform::Connection& c, double seconds = 10)
{
    if (coarseGuard())
        return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const platform::RecordSet rs = c.query(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Innodb_history_list_length'"));
        const qint64 left = rs.recordCount() ? rs.at(0, 1).toLongLong() : 0;
        if (left == 0 || std::chrono::steady_clock::now() >= until)
            return left == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The median time in seconds of `rounds` runs of `work`, `prepare` (untimed) before each: for how a
// path's time grows from one size to the next.
inline double medianTimeOf(int rounds, const std::function<void()>& work, const std::function<void()>& prepare = {})
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        if (prepare)
            prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One size of a path whose growth is timed: the run, and what (untimed) comes before each.
struct Sized {
    std::function<void()> work;
    std::function<void()> prepare = {};
};

// A path's time a run at a small and a large size, in seconds: the medians of `runs` runs of each
// (runsForGrowth: three at most under the coarse guard), taken in turns (small, large, small, large
// ...), each after its preparation, so that whatever else the machine does in those seconds falls
// on both sizes alike. Timed size after size, a busy moment during one size's runs (another
// benchmark's server flushing its pages, say) moves their ratio by a tenth or more.
struct Growth {
    double small = 0;
    double large = 0;
    double ratio() const { return large / std::max(small, 1e-9); }
};
// (growthInTurns) Each run timed by itself, returning its seconds: a run in a process of its own,
// say, that times its work inside and leaves the process's start out.
inline Growth growthInTurns(const std::function<double()>& small, const std::function<double()>& large, int runs = 3)
{
    std::vector<double> smalls, larges;
    for (int r = 0; r < runsForGrowth(runs); ++r) {
        smalls.push_back(small());
        larges.push_back(large());
    }
    std::sort(smalls.begin(), smalls.end());
    std::sort(larges.begin(), larges.end());
    return {smalls[smalls.size() / 2], larges[larges.size() / 2]};
}
inline Growth growthInTurns(const Sized& small, const Sized& large, int runs = 3)
{
    const auto timed = [](const Sized& size) { return [&size] { return medianTimeOf(1, size.work, size.prepare); }; };
    return growthInTurns(timed(small), timed(large), runs);
}

// `work` timed once, in seconds.
inline double secondsOf(const std::function<void()>& work)
{
    return medianTimeOf(1, work);
}

// The median of `runs` runs of `work` (runsForGrowth) after one that warms the caches, in seconds:
// a time to hold against another size's.
inline double medianSeconds(const std::function<void()>& work, int runs = 5)
{
    work();
    return medianTimeOf(runsForGrowth(runs), work);
}

// A path's time a run at one size, for its growth to the next: the time of its comparison named
// `name`, taken in turns with the baseline so that what else the server did meanwhile (the purge of
// the rows the rounds wrote, pages flushed) fell on both; timed again alone after the rounds, a
// path that writes meets that leftover work by itself. `work` is timed alone only when the filter
// skipped the comparison, with the comparison's `prepare` (untimed) before each run: a filter that
// names one size only (a comparison's name ends in its size) times the other alone, so its growth
// mixes the two ways; to read a path's growth, filter by the path's name.
inline double oursSeconds(const Comparison& compare, const std::string& name, const std::function<void()>& work,
                          const std::function<void()>& prepare = {})
{
    if (const std::optional<double> seconds = compare.oursSecondsOf(name))
        return *seconds;
    if (!prepare)
        return medianSeconds(work);
    prepare();
    work();
    return medianTimeOf(runsForGrowth(5), work, prepare);
}

// The median of `runs` runs (runsForGrowth) in milliseconds, `prepare` run untimed before each.
inline double medianMs(const std::function<void()>& work, const std::function<void()>& prepare = {}, int runs = 5)
{
    return 1e3 * medianTimeOf(runsForGrowth(runs), work, prepare);
}

// Prints a counted figure against its aim; false when the figure is above it.
inline bool withinAim(const std::string& name, double value, double aim)
{
    const bool ok = value <= aim;
    std::printf("%s: %.1f (aim: at most %.1f)%s\n", name.c_str(), value, aim, ok ? "" : "  <-- AIM MISSED");
    std::fflush(stdout);
    return ok;
}

// The same for a figure of time (how a time grows with the data), held as timeAim() says.
inline bool withinTimeAim(const std::string& name, double value, double aim)
{
    return withinAim(name, value, timeAim(aim));
}

// For a program whose figures are the server's global counters (ServerWork): a server of its own,
// with the suite's accounts, on which every test database of the program is made from then on. The
// suite runs other programs beside it, whose reads a shared server would count as this program's.
// Made first in the program (or a scope of it, whose end puts the suite's server back), before its
// first connection.
class ServerOfItsOwn {
public:
    ServerOfItsOwn() : port_(qgetenv("KALMEO_DB_PORT")), ports_(qgetenv("KALMEO_DB_PORTS"))
    {
        qputenv("KALMEO_DB_PORT", server_.port().toLatin1());
        qputenv("KALMEO_DB_PORTS", server_.port().toLatin1());
        // The port is read with the connection settings, once.
        common::forgetConnectionSettings();
    }
    ~ServerOfItsOwn()
    {
        qputenv("KALMEO_DB_PORT", port_);
        qputenv("KALMEO_DB_PORTS", ports_);
        common::forgetConnectionSettings();
    }
    ServerOfItsOwn(const ServerOfItsOwn&) = delete;
    ServerOfItsOwn& operator=(const ServerOfItsOwn&) = delete;

private:
    QByteArray port_, ports_;
    test::PrivateServer server_{test::PrivateServer::SuiteAccounts{}};
};

// What a piece of work asks of the server: the statements the record-set layer sends for it, and
// the rows the server's handlers read for them (Handler_read_*: by key, next, previous, first, last
// and the scans' rnd and rnd_next). A replayed baseline sends the same statements, so a needless
// statement or a scan of a whole table costs it as much as the program; these counts catch them.
// The server's counters are read from its global status before and after: a benchmark's work runs
// alone on its server (ServerOfItsOwn), on whatever connections it opens. What a reading itself
// reads is measured once and taken off.
// The rows the server has read for one session (its own Handler_read_* counters). Asking reads a
// few rows itself, the same every time: a measure asks twice before its work and takes the
// difference off.
inline double sessionRowsRead(platform::Connection& c)
{
    double sum = 0;
    const platform::RecordSet rs = c.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Handler_read%'"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        sum += rs.at(i, 1).toDouble();
    return sum;
}

class ServerWork {
public:
    struct Figures {
        quint64 statements = 0;
        quint64 rowsRead = 0;
        double rowsPerStatement() const { return statements ? double(rowsRead) / double(statements) : 0; }
    };

    // `observer`: a connection that does nothing else while a piece of work is measured.
    explicit ServerWork(platform::Connection& observer) : observer_(observer)
    {
        const quint64 first = rowsRead();
        overhead_ = rowsRead() - first;
    }

    Figures measure(const std::function<void()>& work)
    {
        const quint64 before = rowsRead();
        const quint64 sent = platform::statementsExecuted();
        work();
        Figures f;
        f.statements = platform::statementsExecuted() - sent;
        const quint64 read = rowsRead() - before;
        f.rowsRead = read > overhead_ ? read - overhead_ : 0;
        return f;
    }

    // Prints both figures of `unit` (one enrolment, one login...) against their aims.
    static bool report(const std::string& unit, const Figures& f, double statementsAim, double rowsPerStatementAim)
    {
        const bool statements = withinAim("statements per " + unit, double(f.statements), statementsAim);
        const bool rows = withinAim("rows read per statement, " + unit + " (" + std::to_string(f.rowsRead) +
                                        " rows in all)",
                                    f.rowsPerStatement(), rowsPerStatementAim);
        return statements && rows;
    }

private:
    quint64 rowsRead()
    {
        const platform::RecordSet rs = observer_.query(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Handler_read%'"));
        quint64 sum = 0;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            sum += static_cast<quint64>(rs.at(i, 1).toLongLong());
        return sum;
    }

    platform::Connection& observer_;
    quint64 overhead_ = 0;
};

// A connection of bare ODBC calls, for baselines.
class BareOdbc {
public:
    explicit BareOdbc(const std::string& connectionString)
    {
        check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_), "env");
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        check(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), "dbc");
        std::string text = connectionString;
        check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0, nullptr,
                               SQL_DRIVER_NOPROMPT),
              "connect");
    }
    ~BareOdbc()
    {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    BareOdbc(const BareOdbc&) = delete;
    BareOdbc& operator=(const BareOdbc&) = delete;

    SQLHDBC dbc() const { return dbc_; }

    static void check(SQLRETURN rc, const char* what)
    {
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            throw std::runtime_error(std::string("bare ODBC failed: ") + what);
    }

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
};

// The program's own session (its ODBC connection) for a baseline's bare calls: a session of the
// server is fast or slow for its whole life, so a baseline on a session of its own compares the
// sessions as much as the two ways (a round's ratio then sat near 0.6 or near 1.65 for many rounds
// on end). Bare calls on it leave autocommit as they found it, or a statement of the program's
// outside a transaction runs before the program's next transaction (it puts autocommit back).
inline SQLHDBC sessionOf(platform::Connection& c)
{
    return static_cast<SQLHDBC>(c.odbcConnection());
}

// Runs `sql` as text on a new statement of the connection and reads every row, each cell as text
// (NULL as empty): what a plain program reading rows would do.
inline std::vector<std::vector<std::string>> bareRows(SQLHDBC dbc, const std::string& sql,
                                                     const QVariantList& values = {});

// `values` bound on the statement handle as the record-set layer binds them (whole numbers as
// BIGINT, NULL as NULL, dates as ISO text, the rest as UTF-8 text); the buffers live as long as this.
class BoundValues {
public:
    BoundValues(SQLHSTMT stmt, const QVariantList& values)
        : texts_(static_cast<size_t>(values.size())), numbers_(static_cast<size_t>(values.size())),
          lengths_(static_cast<size_t>(values.size()))
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            const auto n = static_cast<SQLUSMALLINT>(i + 1);
            const auto k = static_cast<size_t>(i);
            const int type = v.typeId();
            if (v.isNull()) {
                lengths_[k] = SQL_NULL_DATA;
                SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &lengths_[k]);
            } else if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                       type == QMetaType::ULongLong || type == QMetaType::Bool) {
                numbers_[k] = v.toLongLong();
                lengths_[k] = 0;
                SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &numbers_[k], 0,
                                 &lengths_[k]);
            } else {
                texts_[k] = type == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8() : v.toString().toUtf8();
                lengths_[k] = texts_[k].size();
                SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                 static_cast<SQLULEN>(std::max<qsizetype>(1, texts_[k].size())), 0, texts_[k].data(),
                                 lengths_[k], &lengths_[k]);
            }
        }
    }

private:
    std::vector<QByteArray> texts_;
    std::vector<SQLBIGINT> numbers_;
    std::vector<SQLLEN> lengths_;
};

// Runs `sql` on the statement handle with `values` bound (BoundValues), reads every cell of its
// result as text, and leaves the handle ready for the next statement. What a traced statement
// costs done bare.
inline void executeBound(SQLHSTMT stmt, const QByteArray& sql, const QVariantList& values)
{
    const BoundValues bound(stmt, values);
    const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.constData())),
                                       static_cast<SQLINTEGER>(sql.size()));
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        throw std::runtime_error(std::string("bare ODBC failed: ") + sql.constData());
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    char cell[1024];
    SQLLEN indicator = 0;
    while (columns > 0 && SQL_SUCCEEDED(SQLFetch(stmt))) {
        for (SQLUSMALLINT c = 1; c <= columns; ++c)
            SQLGetData(stmt, c, SQL_C_CHAR, cell, sizeof cell, &indicator);
    }
    SQLFreeStmt(stmt, SQL_CLOSE);
    SQLFreeStmt(stmt, SQL_RESET_PARAMS);
}

// The rows of the statement just executed, each cell as text (NULL as empty).
inline std::vector<std::vector<std::string>> fetchedRows(SQLHSTMT st)
{
    std::vector<std::vector<std::string>> rows;
    SQLSMALLINT columns = 0;
    SQLNumResultCols(st, &columns);
    while (columns > 0 && SQL_SUCCEEDED(SQLFetch(st))) {
        std::vector<std::string> row;
        for (SQLSMALLINT c = 1; c <= columns; ++c) {
            char cell[256];
            SQLLEN indicator = 0;
            SQLGetData(st, c, SQL_C_CHAR, cell, sizeof cell, &indicator);
            row.emplace_back(indicator == SQL_NULL_DATA ? "" : std::string(cell));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// (bareRows) `values` bound for the statement's markers.
inline std::vector<std::vector<std::string>> bareRows(SQLHDBC dbc, const std::string& sql, const QVariantList& values)
{
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    const BoundValues bound(st, values);
    BareOdbc::check(SQLExecDirect(st, (SQLCHAR*)sql.c_str(), SQL_NTS), sql.c_str());
    auto rows = fetchedRows(st);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return rows;
}

// The rows of the statement just executed, fetched in blocks as bareBlockRows tells; the handle's
// columns unbound and one row a fetch again after it (when the fetch fails too), so that it can be
// run again.
inline std::vector<std::vector<std::string>> blockFetchedRows(SQLHSTMT st)
{
    struct OneRowAgain {
        SQLHSTMT st;
        ~OneRowAgain()
        {
            SQLFreeStmt(st, SQL_UNBIND);
            SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
            SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        }
    } const again{st};
    std::vector<std::vector<std::string>> rows;
    SQLSMALLINT columns = 0;
    SQLNumResultCols(st, &columns);
    struct Column {
        bool whole = false;
        SQLLEN width = 0;
        std::vector<char> data;
        std::vector<SQLLEN> indicators;
    };
    constexpr SQLULEN kBlock = 256;
    std::vector<Column> cols(static_cast<size_t>(columns));
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
        SQLCHAR name[256];
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        BareOdbc::check(SQLDescribeCol(st, c, name, sizeof name, &nameLength, &type, &size, &digits, &nullable),
                        "describe");
        Column& k = cols[static_cast<size_t>(c - 1)];
        k.whole = type == SQL_TINYINT || type == SQL_SMALLINT || type == SQL_INTEGER || type == SQL_BIGINT;
        // Characters of up to four bytes, a sign and a point, the terminating NUL.
        k.width = k.whole ? SQLLEN(sizeof(SQLBIGINT)) : SQLLEN(std::min<SQLULEN>(size, 4096) * 4 + 3);
        k.data.resize(static_cast<size_t>(k.width) * kBlock);
        k.indicators.resize(kBlock);
        BareOdbc::check(SQLBindCol(st, static_cast<SQLUSMALLINT>(c), k.whole ? SQL_C_SBIGINT : SQL_C_CHAR,
                                   k.data.data(), k.width, k.indicators.data()),
                        "bind");
    }
    SQLULEN fetched = 0;
    SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLLEN expected = 0;
    SQLRowCount(st, &expected);
    if (expected > 0)
        rows.reserve(static_cast<size_t>(expected));
    while (columns > 0) {
        const SQLRETURN rc = SQLFetchScroll(st, SQL_FETCH_NEXT, 0);
        if (rc == SQL_NO_DATA)
            break;
        BareOdbc::check(rc, "fetch");
        for (SQLULEN r = 0; r < fetched; ++r) {
            std::vector<std::string>& row = rows.emplace_back();
            row.reserve(cols.size());
            for (const Column& k : cols) {
                const SQLLEN indicator = k.indicators[r];
                const char* value = k.data.data() + r * static_cast<size_t>(k.width);
                if (indicator == SQL_NULL_DATA) {
                    row.emplace_back();
                } else if (k.whole) {
                    SQLBIGINT n;
                    std::memcpy(&n, value, sizeof n);
                    row.push_back(std::to_string(n));
                } else if (indicator == SQL_NO_TOTAL || indicator >= k.width) {
                    throw std::runtime_error("bare ODBC: a value longer than its block's width");
                } else {
                    row.emplace_back(value, static_cast<size_t>(indicator));
                }
            }
        }
    }
    return rows;
}

// Runs `sql` as bareRows does, its rows fetched as a hand-written program that reads thousands of
// them fetches: every column bound once, 256 rows a call, whole numbers in binary (written out as
// text here, as the record-set layer does), text straight from the block. The same rows as
// bareRows; what a baseline of a long read uses, so that the layer's own block fetches are held
// against their like, not against a driver call per value.
inline std::vector<std::vector<std::string>> bareBlockRows(SQLHDBC dbc, const std::string& sql,
                                                           const QVariantList& values = {})
{
    SQLHSTMT st;
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st), "stmt");
    std::vector<std::vector<std::string>> rows;
    try {
        const BoundValues bound(st, values);
        BareOdbc::check(SQLExecDirect(st, (SQLCHAR*)sql.c_str(), SQL_NTS), sql.c_str());
        rows = blockFetchedRows(st);
    } catch (...) {
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        throw;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return rows;
}

// A statement prepared once on a bare connection and executed as often as wanted with its values
// bound (as BoundValues binds them), its rows read as text (NULL as empty): what a hand-written
// program that runs one statement many times does.
class PreparedBare {
public:
    PreparedBare(SQLHDBC dbc, const std::string& sql)
    {
        BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_), "stmt");
        BareOdbc::check(SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS),
                        sql.c_str());
    }
    ~PreparedBare() { SQLFreeHandle(SQL_HANDLE_STMT, stmt_); }
    PreparedBare(const PreparedBare&) = delete;
    PreparedBare& operator=(const PreparedBare&) = delete;

    std::vector<std::vector<std::string>> rows(const QVariantList& values = {})
    {
        const BoundValues bound(stmt_, values);
        BareOdbc::check(SQLExecute(stmt_), "execute");
        auto result = fetchedRows(stmt_);
        SQLFreeStmt(stmt_, SQL_CLOSE);
        SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
        return result;
    }
    // The same rows fetched in blocks (blockFetchedRows): what a long read run many times uses.
    std::vector<std::vector<std::string>> blockRows(const QVariantList& values = {})
    {
        const BoundValues bound(stmt_, values);
        BareOdbc::check(SQLExecute(stmt_), "execute");
        std::vector<std::vector<std::string>> result;
        try {
            result = blockFetchedRows(stmt_);
        } catch (...) {
            SQLFreeStmt(stmt_, SQL_CLOSE);
            SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
            throw;
        }
        SQLFreeStmt(stmt_, SQL_CLOSE);
        SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
        return result;
    }
    // Rows changed.
    qint64 run(const QVariantList& values = {})
    {
        const BoundValues bound(stmt_, values);
        const SQLRETURN rc = SQLExecute(stmt_);
        BareOdbc::check(rc, "execute");
        SQLLEN count = 0;
        if (rc != SQL_NO_DATA)
            SQLRowCount(stmt_, &count);
        SQLFreeStmt(stmt_, SQL_CLOSE);
        SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
        return count;
    }

private:
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
};

// A hand-written baseline's statements, each prepared once on its connection and run again with new
// values, as a program that sends the same statements many times does; counts what it sends, its
// commits included.
class PreparedStatements {
public:
    explicit PreparedStatements(SQLHDBC dbc) : dbc_(dbc) {}
    std::vector<std::vector<std::string>> run(const QByteArray& sql, const QVariantList& values = {})
    {
        ++sent_;
        auto& p = prepared_[sql];
        if (!p)
            p = std::make_unique<PreparedBare>(dbc_, sql.toStdString());
        return p->rows(values);
    }
    void commit()
    {
        ++sent_;
        BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT), "commit");
    }
    // Each transaction begun by its first statement (autocommit off), or autocommit again.
    void autocommit(bool on)
    {
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
    }
    quint64 sent() const { return sent_; }

private:
    SQLHDBC dbc_;
    std::map<QByteArray, std::unique_ptr<PreparedBare>> prepared_;
    quint64 sent_ = 0;
};

// `work` in one transaction of the bare connection, committed; autocommit again after it (rolled
// back when it throws).
inline void bareTransaction(SQLHDBC dbc, const std::function<void()>& work)
{
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    try {
        work();
    } catch (...) {
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        throw;
    }
    BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

// Runs the registered benchmarks and then prints, for each pair named, how many times slower the
// first is than the second.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    // Prints "first / second = ratio (aim: at most limit)" for each pair; 1 when any aim was missed.
    int printRatios(const std::vector<std::pair<std::string, std::string>>& pairs, double limit) const
    {
        int missed = 0;
        for (const auto& [first, second] : pairs) {
            auto a = times_.find(first);
            auto b = times_.find(second);
            if (a == times_.end() || b == times_.end() || b->second <= 0)
                continue;
            double ratio = a->second / b->second;
            std::printf("%s / %s = %.2f (aim: at most %.2f)%s\n", first.c_str(), second.c_str(), ratio, limit,
                        ratio <= limit ? "" : "  <-- above the aim");
            missed += ratio > limit;
        }
        return missed ? 1 : 0;
    }

private:
    std::map<std::string, double> times_;
};


}  // namespace kalmeo::bench
