#pragma once
// A report's model, ready to be laid out: its rows in order, where each group begins, every
// aggregate of every group and of the report worked out beforehand, running totals per row, and
// the sequence of bands the rows give (report header, group headers, details, group footers,
// report footer). Layout (platform/ui/report) asks it for values and texts; it needs nothing of the
// page but the page facts it is handed.
//
// Levels: 0 is the whole report (or, in a subreport, the rows of one parent row); 1..n are the
// template's groups, outermost first.

#include "platform/report/expression.h"
#include "platform/report/formula_fields.h"
#include "platform/report/report_data.h"
#include "platform/report/report_template.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <memory>
#include <vector>

namespace kalmeo::platform::report {

class ReportRun;

struct Step {
    enum Kind { ReportHeader, GroupHeader, Detail, GroupFooter, ReportFooter, End };
    Kind kind = End;
    int level = 0;  // group bands
    int row = -1;   // the row the band shows: its first row for headers, its last for footers
};

struct Position {
    int row = -1;  // -1: the report header
    int phase = 0;
    bool operator==(const Position&) const = default;
};

// The bands of the rows [begin, end): the whole report, or one parent row's rows of a subreport.
class StepSequence {
public:
    StepSequence(const ReportRun& run, int begin, int end) : run_(&run), begin_(begin), end_(end) {}
    Position first() const { return {begin_ - 1, 0}; }
    Step at(Position position) const;
    Position next(Position position) const;
    int begin() const { return begin_; }
    int end() const { return end_; }

private:
    // Levels whose group starts at row r (from this level down); levelCount + 1 when none.
    int startLevel(int row) const;
    const ReportRun* run_;
    int begin_;
    int end_;
};

// What the page tells the formulas: its number and count (within the group when page numbers
// restart per group), and the aggregates of the rows placed on it so far.
class Accumulator;
struct PageFacts {
    int number = 1;
    int count = 0;  // 0: not known
    const Accumulator* aggregates = nullptr;
};

// Sums, counts, distinct counts, averages, minima and maxima of the run's measures over the rows
// added since the last reset.
class Accumulator {
public:
    explicit Accumulator(const ReportRun& run);
    void reset();
    void add(int row);
    // The measures' values of one row (worked out once when several accumulators take them).
    std::vector<QVariant> values(int row) const;
    void add(const std::vector<QVariant>& values);
    QVariant value(int measure) const;

private:
    struct State {
        double sum = 0;
        qint64 count = 0;
        QVariant min, max;
        QSet<QString> distinct;
    };
    const ReportRun& run_;
    std::vector<State> states_;
    qint64 rows_ = 0;
};

// The evaluation context of one row in one band.
class RowContext final : public EvalContext {
public:
    // scopeLevel: the band's scope for aggregates without one of their own (kPageScope for the
    // page footer). carried: running totals show the value before this row (page headers).
    RowContext(const ReportRun& run, int row, int scopeLevel, const PageFacts* page = nullptr, bool carried = false)
        : run_(run), row_(row), scope_(scopeLevel), page_(page), carried_(carried)
    {
    }
    QVariant field(const FieldRef& field) const override;
    TextNumbers reading(const FieldRef& field) const override;
    QVariant formula(const QString& name) const override;
    QVariant aggregate(const Expr& call) const override;
    QVariant word(const QString& name) const override;

    QVariant measure(int measure, int scope) const;
    int row() const { return row_; }
    int scope() const { return scope_; }
    const PageFacts* page() const { return page_; }
    const ReportRun& run() const { return run_; }

private:
    const ReportRun& run_;
    int row_;
    int scope_;
    const PageFacts* page_;
    bool carried_;
    mutable int depth_ = 0;
};

// A text item's words for one row, and what its suppress options need to know.
struct ResolvedText {
    QString text;
    bool empty = true;  // every field, formula and aggregate in it gave empty text
    bool zero = false;  // its values are all the number zero
};
ResolvedText resolveText(const Item& item, const RowContext& context);

// The colour a rule gives for a row; nullopt when unset or when the formula gives no colour.
std::optional<Rgb> colorOf(const ColorRule& rule, const RowContext& context);

class ReportRun {
public:
    struct Settings {
        QHash<QString, FormulaValue> formulas;  // the window's formula slots, by lower-case name
        QString selectionFormula;
        QList<SelectionFilter> filters;
        DataSources sources;
        QDateTime now = QDateTime::currentDateTime();
    };

    // Fetches the rows and works out groups, aggregates and running totals.
    ReportRun(std::shared_ptr<const ReportTemplate> tpl, const Settings& settings);

    const ReportTemplate& tpl() const { return *template_; }
    const Settings& settings() const { return settings_; }
    int rowCount() const { return rows_.rowCount(); }
    int levelCount() const { return static_cast<int>(levels_.size()); }  // report level included
    StepSequence steps() const { return StepSequence(*this, 0, rowCount()); }

    // The outermost level whose group starts at this row; levelCount() when none does.
    int breakLevel(int row) const { return row <= 0 ? 0 : breaks_[static_cast<size_t>(row)]; }
    // The rows [first, last] of the group of that level that holds the row.
    std::pair<int, int> groupRows(int level, int row) const;

    QVariant value(int row, const FieldRef& field) const;
    TextNumbers reading(const FieldRef& field) const { return rows_.reading(rows_.column(field)); }
    // The group's (or the report's) aggregate of a measure, for the group holding the row.
    QVariant aggregate(int measure, int level, int row) const;
    // A running total after the row (before it when carried).
    QVariant runningTotal(const RunningTotal& total, int row, bool carried) const;
    // A formula by name: the window's slot or the template's formula; null when neither has it.
    QVariant formula(const QString& name, const RowContext& context) const;

    // A subreport's rows for one parent row: the run of its rows, and the range that row links to.
    const ReportRun& subreport(const Item& item) const;
    std::pair<int, int> linkedRows(const Item& item, const RowContext& parent) const;

    int groupPageLevel() const { return pageGroupLevel_; }  // the group that restarts page numbers; 0 none

private:
    friend class StepSequence;
    // A child run: the rows of a subreport, with its link fields as level 0.
    ReportRun(std::shared_ptr<const ReportTemplate> tpl, const Settings& settings, const std::vector<FieldRef>& links);
    void build(const std::vector<FieldRef>& links);
    QVariant keyValue(const GroupKey& key, int row) const;
    void sortInMemory(const std::vector<std::vector<GroupKey>>& levels, const std::vector<GroupKey>& orderKeys);

    struct Level {
        std::vector<GroupKey> keys;
        std::vector<int> starts;                 // first row of each group
        std::vector<std::vector<QVariant>> totals;  // per measure, per group
    };

    std::shared_ptr<const ReportTemplate> template_;
    Settings settings_;
    RowSet rows_;
    std::vector<Level> levels_;
    std::vector<quint8> breaks_;
    std::vector<std::vector<double>> running_;  // per running total, per row; NaN before any row counts
    int pageGroupLevel_ = 0;
    std::vector<FieldRef> links_;
    mutable QHash<const Item*, std::shared_ptr<ReportRun>> subruns_;
    QHash<QString, int> linkIndex_;  // a subreport's link values -> its group of level 0
};

}  // namespace kalmeo::platform::report
