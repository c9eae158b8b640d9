#pragma once
// A path measured on two campuses ten times apart: the statements it sends per unit of work at
// each, held to an exact aim (no machine changes them, and a statement per row shows as a count
// that grows), and how its time grows for ten times the data, held to an aim that can fail. Also
// the run made once before the seeded tables are analysed, to show a plan does not wait for fresh
// statistics.

#include "bench_support.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kalmeo::bench {

// The statements `work` sends through the record-set layer.
inline quint64 statementsOf(const std::function<void()>& work)
{
    const quint64 before = platform::statementsExecuted();
    work();
    return platform::statementsExecuted() - before;
}

// One run of ours and of the baseline before ANALYZE TABLE: printed, without an aim.
inline void onceWithoutAnalyze(const std::string& name, const std::function<void()>& ours,
                               const std::function<void()>& baseline)
{
    const double a = secondsOf(ours);
    const double b = secondsOf(baseline);
    std::printf("%s, before ANALYZE (once): %.2f ms against %.2f ms, ratio %.2f\n", name.c_str(), a * 1e3, b * 1e3,
                a / b);
    std::fflush(stdout);
}

// What a path did on one campus.
struct AtSize {
    double statementsPerUnit = 0;
    double seconds = 0;  // ours, a run
};

// A path on the small and the large campus: its statements per unit at most `statementsAims` (small,
// then large), and its time on the large at most `growthAim` (as timeAim() holds it) times the
// small's. `sizes` names the two campuses ("150 students", "1,500 students"). A set-based path
// counts the statements of a run ("run" its unit): the same count at both sizes, where a statement
// sent per row shows as one that grows; one whose statements go by batches (one for each hundred
// rows, say) holds each size to its own count.
inline bool holdsAtBothSizes(const std::string& path, const std::string& unit, const std::string sizes[2],
                             const AtSize at[2], const double (&statementsAims)[2], double growthAim = 12)
{
    bool ok = true;
    for (int i = 0; i < 2; ++i)
        ok &= withinAim(path + ", statements per " + unit + " with " + sizes[i], at[i].statementsPerUnit,
                        statementsAims[i]);
    const double growth = at[1].seconds / std::max(at[0].seconds, 1e-9);
    std::printf("%s: %.2f ms with %s, %.2f ms with %s\n", path.c_str(), at[0].seconds * 1e3, sizes[0].c_str(),
                at[1].seconds * 1e3, sizes[1].c_str());
    ok &= withinTimeAim(path + ", time with " + sizes[1] + " / with " + sizes[0], growth, growthAim);
    return ok;
}

// The same aim at both sizes.
inline bool holdsAtBothSizes(const std::string& path, const std::string& unit, const std::string sizes[2],
                             const AtSize at[2], double statementsAim, double growthAim = 12)
{
    const double aims[2] = {statementsAim, statementsAim};
    return holdsAtBothSizes(path, unit, sizes, at, aims, growthAim);
}

}  // namespace kalmeo::bench
