/*
 * Runs a report's query once, works out its groups and totals, and then answers for single rows,
 * groups and the sequence of bands. ReportRun::build does the work at construction, in an order
 * that matters: keys, query, in-memory sort, breaks, group totals, running totals, subreports,
 * link index; later steps read the levels_ and breaks_ that earlier ones filled. RowContext ties a
 * row and a page to the run while expressions are evaluated, and StepSequence turns breaks into
 * headers, details and footers. Level 0 is the whole report, or one set of link values in a
 * subreport; groups count from 1.
 */
#include "platform/report/report_run.h"

#include "platform/values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kalmeo::platform::report {

namespace {

// Marks a running total that has no value yet, as the totals are kept as plain doubles, which have
// no null. runningTotal() turns it back into one.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Makes whole results integers, so 12.0 becomes 12 while 12.5 stays a double. Below 9e15 a double
// holds every whole number exactly and the cast cannot overflow; larger values, infinities and NaN
// stay doubles.
QVariant numberVariant(double d)
{
    if (std::isfinite(d) && std::fabs(d) < 9e15 && d == std::floor(d))
        return QVariant(static_cast<qlonglong>(d));
    return QVariant(d);
}

// Link values as one key: numbers by value, dates by day, texts by the server's collation.
QString linkKey(const std::vector<QVariant>& values, const std::vector<TextNumbers>& readings)
{
    // build() and linkedRows() must both make their keys here, or parent and child values would
    // not meet. A null has a mark of its own, so null links match null links.
    QString key;
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull())
            key += QStringLiteral("\x01");
        else if (const auto n = numberOf(v, readings[i]))
            key += QString::number(*n, 'g', 15);
        else if (const auto d = dateOf(v))
            key += d->toString(Qt::ISODate);
        else
            key += collationKey(v.toString());
        // The separator closes every value, so that 1 and 23 do not give the same key as 12 and 3.
        key += QChar(0x1f);
    }
    return key;
}

// Only doubles get two decimals. A sum that came out whole was made an integer by numberVariant
// and takes the default format, as counts do.
QString aggregateText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        ValueFormat two;
        two.valid = true;
        two.pattern = QStringLiteral("0.00");
        return formatValue(v, two);
    }
    return formatValue(v);
}

}  // namespace

// --- Steps -----------------------------------------------------------------------------------------

int StepSequence::startLevel(int row) const
{
    // Gives the outermost group that opens at this row, or groups + 1 when none does. The first
    // row of the range opens them all, even if the range begins in the middle of a group. A change
    // of link values, level 0, is raised to 1 because level 0 has no group band.
    const int groups = run_->levelCount() - 1;
    if (row == begin_)
        return 1;
    const int b = run_->breakLevel(row);
    return b <= groups ? std::max(b, 1) : groups + 1;
}

// A position is a row and a phase within it. With two groups, a row that starts a new outer group
// has five phases: footer 2, footer 1, header 1, header 2, detail. If only the inner group changes
// there are three: footer 2, header 2, detail. A position before begin_ is the report header, and
// one at end_ holds the closing footers.
Step StepSequence::at(Position p) const
{
    const int groups = run_->levelCount() - 1;
    if (p.row < begin_)
        return {Step::ReportHeader, 0, begin_ < end_ ? begin_ : -1};
    if (p.row >= end_) {
        // An empty range opened no groups, so it has none to close: it goes from the report header
        // to the report footer, both with row -1.
        const int footers = end_ > begin_ ? groups : 0;
        // Footers run from the innermost group outwards and carry the last row of the group they
        // close, so that its totals and fields are read rather than those of the next group.
        if (p.phase < footers)
            return {Step::GroupFooter, groups - p.phase, end_ - 1};
        if (p.phase == footers)
            return {Step::ReportFooter, 0, end_ > begin_ ? end_ - 1 : -1};
        return {Step::End, 0, -1};
    }
    const int s = startLevel(p.row);
    const int heads = s <= groups ? groups - s + 1 : 0;
    // The first row of the range closes nothing; any later row closes as many groups as it opens.
    const int footers = p.row > begin_ ? heads : 0;
    if (p.phase < footers)
        return {Step::GroupFooter, groups - p.phase, p.row - 1};
    if (p.phase < footers + heads)
        return {Step::GroupHeader, s + (p.phase - footers), p.row};
    return {Step::Detail, 0, p.row};
}

Position StepSequence::next(Position p) const
{
    if (p.row < begin_)
        return {begin_, 0};
    // Stepping from End stays at End, so a caller that goes on asking does no harm.
    if (p.row >= end_)
        return at(p).kind == Step::End ? p : Position{p.row, p.phase + 1};
    if (at(p).kind == Step::Detail)
        return {p.row + 1, 0};
    return {p.row, p.phase + 1};
}

// --- Aggregates ------------------------------------------------------------------------------------

Accumulator::Accumulator(const ReportRun& run) : run_(run), states_(run.tpl().measures.size()) {}

void Accumulator::reset()
{
    for (State& s : states_)
        s = State{};
    rows_ = 0;
}

// Works out each measure's input for one row without adding it, so that build() can feed the same
// values to the accumulators of all levels and evaluate a formula once per row.
std::vector<QVariant> Accumulator::values(int row) const
{
    const auto& measures = run_.tpl().measures;
    std::vector<QVariant> out(measures.size());
    const RowContext context(run_, row, kReportScope);
    for (size_t m = 0; m < measures.size(); ++m) {
        const Expr* value = measures[m].value.get();
        if (!value)
            continue;
        // A plain field skips the evaluator. Its text is converted just below because add()
        // receives bare values and could no longer ask which reading their field needs.
        out[m] = value->kind == Expr::Kind::Field ? run_.value(row, value->field) : evaluate(*value, context);
        // How a field's text reads as a number travels with it: the server's text is made a number here.
        if (value->kind == Expr::Kind::Field && out[m].typeId() == QMetaType::QString &&
            run_.reading(value->field) == TextNumbers::Server) {
            if (const auto n = numberOf(out[m], TextNumbers::Server))
                out[m] = numberVariant(*n);
        }
    }
    return out;
}

void Accumulator::add(int row)
{
    add(values(row));
}

void Accumulator::add(const std::vector<QVariant>& values)
{
    // Counted before nulls are skipped, because CountRows counts rows whatever they hold.
    ++rows_;
    const auto& measures = run_.tpl().measures;
    for (size_t m = 0; m < measures.size(); ++m) {
        const QVariant& v = values[m];
        if (!measures[m].value || v.isNull())
            continue;
        State& s = states_[m];
        // A blank text is no amount and no extreme, so sums, averages, minimum and maximum pass
        // over it; Count and DistinctCount still take it as a value.
        const bool blank = v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
        switch (measures[m].function) {
        case AggregateFunction::Sum:
        case AggregateFunction::Average: {
            if (blank)
                break;
            const auto n = numberOf(v);
            if (!n)
                throw ReportError(QStringLiteral("El valor '%1' de %2 no es un número").arg(v.toString(), measures[m].key.section(QLatin1Char(':'), 1)));
            s.sum += *n;
            ++s.count;
            break;
        }
        case AggregateFunction::Count:
            ++s.count;
            break;
        case AggregateFunction::DistinctCount:
            // Numbers are told apart by 15 significant digits, so an integer 2 and a double 2.0
            // count once. Other values are compared as formatted, through the collation key.
            s.distinct.insert(isNumber(v) ? QString::number(v.toDouble(), 'g', 15) : collationKey(formatValue(v)));
            break;
        case AggregateFunction::Minimum:
        case AggregateFunction::Maximum: {
            if (blank)
                break;
            // Text that reads as a number is compared as one, otherwise 10 could come before 9.
            // The number is also what is stored, so the result is no longer text.
            QVariant cmp = v;
            if (v.typeId() == QMetaType::QString)
                if (const auto n = numberOf(v))
                    cmp = numberVariant(*n);
            if (s.min.isNull() || compareValues(cmp, s.min) < 0)
                s.min = cmp;
            if (s.max.isNull() || compareValues(cmp, s.max) > 0)
                s.max = cmp;
            break;
        }
        case AggregateFunction::CountRows:
            break;
        }
    }
}

QVariant Accumulator::value(int measure) const
{
    const auto& m = run_.tpl().measures.at(static_cast<size_t>(measure));
    const State& s = states_.at(static_cast<size_t>(measure));
    switch (m.function) {
    case AggregateFunction::Sum:
        return numberVariant(s.sum);
    case AggregateFunction::Count:
        return static_cast<qlonglong>(s.count);
    case AggregateFunction::CountRows:
        return static_cast<qlonglong>(rows_);
    case AggregateFunction::DistinctCount:
        return static_cast<qlonglong>(s.distinct.size());
    case AggregateFunction::Average:
        // A group whose values were all null or blank has no average; null is returned rather than
        // dividing by zero.
        return s.count ? QVariant(s.sum / static_cast<double>(s.count)) : QVariant();
    case AggregateFunction::Minimum:
        return s.min;
    case AggregateFunction::Maximum:
        return s.max;
    }
    return {};
}

// --- Evaluation ------------------------------------------------------------------------------------

QVariant RowContext::field(const FieldRef& field) const
{
    return run_.value(row_, field);
}

TextNumbers RowContext::reading(const FieldRef& field) const
{
    return run_.reading(field);
}

QVariant RowContext::formula(const QString& name) const
{
    if (++depth_ > 40) {
        depth_ = 0;
        throw ReportError(QStringLiteral("La fórmula '%1' se usa a sí misma").arg(name));
    }
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    // A running total answers to its name like a formula, but a value the window set under the
    // same name comes first.
    if (const RunningTotal* total = run_.tpl().runningTotal(name); total && !run_.settings().formulas.contains(name))
        return run_.runningTotal(*total, row_, carried_);
    return run_.formula(name, *this);
}

QVariant RowContext::measure(int measure, int scope) const
{
    // Page totals live with the page, not the run, and are null while no page is attached. Any
    // other negative scope falls back to level 0.
    if (scope == kPageScope)
        return page_ && page_->aggregates ? page_->aggregates->value(measure) : QVariant();
    return run_.aggregate(measure, std::max(0, scope), row_);
}

QVariant RowContext::aggregate(const Expr& call) const
{
    // The call is found by the address of its node, so it must be evaluated from the same tree the
    // template registered. A call that is no known measure goes to the base class.
    const int m = run_.tpl().measureOfCall.value(&call, -1);
    if (m < 0)
        return EvalContext::aggregate(call);
    int scope = scope_;
    // A second argument names the level and is read straight from the literal, not evaluated.
    // Without it the total belongs to the scope of this context.
    if (call.args.size() == 2)
        scope = call.args[1]->value.toInt();
    return measure(m, scope);
}

QVariant RowContext::word(const QString& name) const
{
    if (name == QLatin1String("pagenumber"))
        return page_ ? QVariant(page_->number) : QVariant();
    // The total is null until the page count is known.
    if (name == QLatin1String("totalpagecount"))
        return page_ && page_->count > 0 ? QVariant(page_->count) : QVariant();
    if (name == QLatin1String("recordnumber"))
        return static_cast<qlonglong>(row_ + 1);
    // Taken from the run's settings rather than the clock, so that it agrees with the date build()
    // gives the selection formula, even if the run passes midnight.
    if (name == QLatin1String("currentdate"))
        return run_.settings().now.date();
    return EvalContext::word(name);
}

ResolvedText resolveText(const Item& item, const RowContext& context)
{
    ResolvedText out;
    bool anyValue = false;
    bool allZero = true;
    // Gathers what the suppression flags need from each value shown. Literals and page numbers,
    // dates and times do not pass through here, so they make an item neither empty nor zero.
    auto note = [&](const QVariant& v, const QString& text) {
        anyValue = true;
        if (!text.isEmpty())
            out.empty = false;
        if (item.suppressZero && allZero) {
            const auto n = isNumber(v) ? numberOf(v) : numberOf(v, TextNumbers::Program);
            if (!n || *n != 0)
                allZero = false;
        }
    };
    for (const Segment& s : item.segments) {
        switch (s.kind) {
        case Segment::Literal:
            out.text += s.text;
            break;
        case Segment::Field: {
            const QVariant v = context.field(s.field);
            const QString text = formatValue(v, item.format, context.reading(s.field));
            note(v, text);
            out.text += text;
            break;
        }
        case Segment::Formula: {
            const QVariant v = context.formula(s.text);
            // A window's formula may stand for a field, and then its text must be read as that
            // field is. Any other formula gives values of the program's own.
            TextNumbers reading = TextNumbers::Program;
            const auto slot = context.run().settings().formulas.constFind(s.text);
            if (slot != context.run().settings().formulas.constEnd() && slot->isField)
                reading = context.reading(slot->field);
            const QString text = formatValue(v, item.format, reading);
            note(v, text);
            out.text += text;
            break;
        }
        case Segment::Aggregate: {
            const QVariant v = context.measure(s.measure, s.scope == kBandScope ? context.scope() : s.scope);
            // Counts are whole numbers whatever format the item's amounts take.
            const AggregateFunction f = context.run().tpl().measures[static_cast<size_t>(s.measure)].function;
            const bool count = f == AggregateFunction::Count || f == AggregateFunction::CountRows ||
                               f == AggregateFunction::DistinctCount;
            const QString text =
                item.format.valid && !count ? formatValue(v, item.format, TextNumbers::Program) : aggregateText(v);
            note(v, text);
            out.text += text;
            break;
        }
        case Segment::Page:
            out.text += context.page() ? QString::number(context.page()->number) : QString();
            break;
        case Segment::Pages:
            out.text += context.page() && context.page()->count > 0 ? QString::number(context.page()->count) : QString();
            break;
        case Segment::Date:
            out.text += formatDate(context.run().settings().now.date(), QStringLiteral("dd/mm/yyyy"));
            break;
        case Segment::Time:
            out.text += formatTime(context.run().settings().now.time(), QStringLiteral("hh:mm"));
            break;
        }
    }
    // Meaningful only for items with suppressZero, since allZero is not lowered otherwise. One
    // value that is not zero, or is not a number, is enough to clear it.
    out.zero = anyValue && allZero;
    // An item of plain text has no value that could be missing, so it does not count as empty.
    if (!anyValue)
        out.empty = false;
    return out;
}

std::optional<Rgb> colorOf(const ColorRule& rule, const RowContext& context)
{
    if (rule.fixed)
        return rule.fixed;
    if (!rule.expr)
        return std::nullopt;
    const QVariant v = evaluate(*rule.expr, context);
    // A null result gives no colour instead of handing an empty text to parseColor.
    if (v.isNull())
        return std::nullopt;
    return parseColor(v.toString());
}

// --- The run ---------------------------------------------------------------------------------------

ReportRun::ReportRun(std::shared_ptr<const ReportTemplate> tpl, const Settings& settings)
    : template_(std::move(tpl)), settings_(settings)
{
    build({});
}

ReportRun::ReportRun(std::shared_ptr<const ReportTemplate> tpl, const Settings& settings, const std::vector<FieldRef>& links)
    : template_(std::move(tpl)), settings_(settings)
{
    build(links);
}

QVariant ReportRun::formula(const QString& name, const RowContext& context) const
{
    // What the window set wins over the template's formula of the same name. A name known to
    // neither gives null.
    const auto slot = settings_.formulas.constFind(name);
    if (slot != settings_.formulas.constEnd())
        return slot->isField ? value(context.row(), slot->field) : QVariant(slot->text);
    const auto own = template_->formulas.constFind(name);
    if (own != template_->formulas.constEnd())
        return evaluate(**own, context);
    return {};
}

QVariant ReportRun::value(int row, const FieldRef& field) const
{
    return rows_.value(row, rows_.column(field));
}

QVariant ReportRun::keyValue(const GroupKey& key, int row) const
{
    if (key.formula.isEmpty())
        return value(row, key.field);
    return formula(key.formula, RowContext(*this, row, kReportScope));
}

// Gives the first and last row, both included, of the group of `level` that holds the row, or -1
// and -1 when there are no rows.
std::pair<int, int> ReportRun::groupRows(int level, int row) const
{
    const Level& l = levels_.at(static_cast<size_t>(level));
    if (l.starts.empty() || rowCount() == 0)
        return {-1, -1};
    // The group is the last start not after the row. With starts 0, 4 and 9, row 6 finds 9 and
    // steps back to 4, giving rows 4 to 8. The step back is possible because build() makes row 0 a
    // start on every level; a row of -1 is read as 0.
    auto it = std::upper_bound(l.starts.begin(), l.starts.end(), std::max(row, 0));
    const size_t index = static_cast<size_t>(std::distance(l.starts.begin(), it)) - 1;
    const int first = l.starts[index];
    const int last = index + 1 < l.starts.size() ? l.starts[index + 1] - 1 : rowCount() - 1;
    return {first, last};
}

QVariant ReportRun::aggregate(int measure, int level, int row) const
{
    if (level < 0 || level >= levelCount())
        throw ReportError(QStringLiteral("El grupo %1 no existe en el informe").arg(level));
    const Level& l = levels_[static_cast<size_t>(level)];
    if (l.totals.empty())
        return {};
    const auto& totals = l.totals.at(static_cast<size_t>(measure));
    // With no rows only level 0 has totals, so an inner group's total is null while the report's
    // own count can still be 0.
    if (totals.empty())
        return {};
    size_t index = 0;
    if (rowCount() > 0) {
        auto it = std::upper_bound(l.starts.begin(), l.starts.end(), std::max(row, 0));
        index = static_cast<size_t>(std::distance(l.starts.begin(), it)) - 1;
    }
    return totals.at(index);
}

QVariant ReportRun::runningTotal(const RunningTotal& total, int row, bool carried) const
{
    // The position is found by pointer difference, so `total` must be the template's own element
    // and not a copy.
    const size_t index = static_cast<size_t>(&total - template_->runningTotals.data());
    const auto& values = running_.at(index);
    // Carried asks for the total as it stood before this row: at row 5 it reads the value stored
    // for row 4.
    int at = carried ? row - 1 : row;
    // Carried into the first row of its reset group, the total starts again.
    if (carried && row > 0 && breakLevel(row) <= total.resetLevel)
        at = -1;
    // Before any row has counted, a sum or a count shows 0 and other functions show null.
    if (at < 0 || at >= static_cast<int>(values.size()))
        return template_->measures[static_cast<size_t>(total.measure)].function == AggregateFunction::Sum ||
                       template_->measures[static_cast<size_t>(total.measure)].function == AggregateFunction::Count
                   ? QVariant(0)
                   : QVariant();
    const double v = values[static_cast<size_t>(at)];
    return std::isnan(v) ? QVariant() : numberVariant(v);
}

void ReportRun::sortInMemory(const std::vector<std::vector<GroupKey>>& levels, const std::vector<GroupKey>& orderKeys)
{
    // The keys go outermost group first, then the order keys, just as the server would have sorted
    // them.
    std::vector<GroupKey> keys;
    for (const auto& level : levels)
        keys.insert(keys.end(), level.begin(), level.end());
    keys.insert(keys.end(), orderKeys.begin(), orderKeys.end());
    const int n = rows_.rowCount();
    // Key values are worked out once per row before sorting, because comparisons would otherwise
    // evaluate the formulas again and again. It must also happen before setOrder, while row
    // numbers still mean fetched rows.
    std::vector<std::vector<QVariant>> values(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        values[static_cast<size_t>(r)].reserve(keys.size());
        for (const GroupKey& k : keys)
            values[static_cast<size_t>(r)].push_back(keyValue(k, r));
    }
    std::vector<int> order(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
        order[static_cast<size_t>(r)] = r;
    // The sort is stable, so rows with equal keys stay as the query returned them, which is in the
    // template's own order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = compareValues(values[static_cast<size_t>(a)][k], values[static_cast<size_t>(b)][k]);
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    rows_.setOrder(std::move(order));
}

void ReportRun::build(const std::vector<FieldRef>& links)
{
    const ReportTemplate& t = *template_;
    links_ = links;

    // Keys of each level: level 0 the links (none in the main report), then the groups. A key that
    // names a window's formula holding a field sorts by that field on the server.
    std::vector<std::vector<GroupKey>> keys(1);
    for (const FieldRef& f : links)
        keys[0].push_back(GroupKey{f, {}, false});
    for (const Group& g : t.groups)
        keys.push_back(g.keys);
    bool inMemory = false;
    // Decides where a key can be sorted. A window formula that holds a field becomes that field;
    // one of the template's own formulas can only be evaluated here, and a single such key moves
    // the whole sort into memory, because a server sort by the other keys alone would not keep its
    // groups together.
    auto resolve = [&](GroupKey& k) {
        if (k.formula.isEmpty())
            return;
        const auto slot = settings_.formulas.constFind(k.formula);
        if (slot != settings_.formulas.constEnd()) {
            if (slot->isField) {
                k.field = slot->field;
                k.formula.clear();
            }
            return;  // a text: one value for every row, no sorting needed
        }
        if (t.formulas.contains(k.formula))
            inMemory = true;
    };
    for (auto& level : keys)
        for (GroupKey& k : level)
            resolve(k);
    std::vector<GroupKey> orderKeys = t.orderKeys;
    for (GroupKey& k : orderKeys)
        resolve(k);

    // Fields needed by window formulas and keys must be selected even if no item shows them. A
    // missing one would read as null, and its group would never break.
    QList<FieldRef> extra;
    for (const FormulaValue& f : settings_.formulas)
        if (f.isField && !extra.contains(f.field))
            extra << f.field;
    for (const auto& level : keys)
        for (const GroupKey& k : level)
            if (k.formula.isEmpty() && !extra.contains(k.field))
                extra << k.field;
    for (const GroupKey& k : orderKeys)
        if (k.formula.isEmpty() && !extra.contains(k.field))
            extra << k.field;

    std::vector<std::pair<FieldRef, bool>> orderFields;
    // For an in-memory sort the server gets only the template's own order, which then settles
    // ties.
    if (!inMemory) {
        for (const auto& level : keys)
            for (const GroupKey& k : level)
                if (k.formula.isEmpty())
                    orderFields.emplace_back(k.field, k.descending);
        for (const GroupKey& k : orderKeys)
            if (k.formula.isEmpty())
                orderFields.emplace_back(k.field, k.descending);
    }
    const ReportQuery query = buildReportQuery(t, settings_.selectionFormula, extra, settings_.filters, orderFields,
                                               settings_.now.date());
    rows_ = fetchRows(t, query, settings_.sources);

    levels_.resize(keys.size());
    for (size_t l = 0; l < keys.size(); ++l)
        levels_[l].keys = keys[l];
    // Must come before the breaks are looked for, since they compare neighbouring rows.
    if (inMemory)
        sortInMemory(keys, orderKeys);
    for (size_t g = 0; g < t.groups.size(); ++g)
        if (t.groups[g].resetPageNumber && pageGroupLevel_ == 0)
            pageGroupLevel_ = static_cast<int>(g) + 1;

    // Where each group begins: the outermost level whose key changes, as the server's collation sees it.
    const int n = rowCount();
    const int none = levelCount();
    // Holds, for each row, the outermost level that begins there, or levelCount() if none does.
    // With two groups, a row where only the inner key changes gets 2 and a row with the same keys
    // as the one before gets 3.
    breaks_.assign(static_cast<size_t>(std::max(n, 1)), 0);
    std::vector<std::vector<QVariant>> previous(keys.size());
    for (int r = 0; r < n; ++r) {
        int level = r == 0 ? 0 : none;
        for (size_t l = 0; l < keys.size(); ++l) {
            std::vector<QVariant> current;
            current.reserve(keys[l].size());
            for (const GroupKey& k : keys[l])
                current.push_back(keyValue(k, r));
            if (level == none && r > 0) {
                for (size_t i = 0; i < current.size(); ++i)
                    if (!sameGroup(current[i], previous[l][i])) {
                        level = static_cast<int>(l);
                        break;
                    }
            }
            // Kept even when an outer level has already broken, so that the next row is compared
            // with this one and not with an older row.
            previous[l] = std::move(current);
        }
        breaks_[static_cast<size_t>(r)] = static_cast<quint8>(level);
        // A change on one level also starts a new group on all levels inside it, even if their own
        // keys stay the same.
        for (int l = level; l < none; ++l)
            levels_[static_cast<size_t>(l)].starts.push_back(r);
    }

    // Every measure of every group, worked out once.
    const size_t measures = t.measures.size();
    if (measures > 0) {
        // One accumulator per level, each holding the group now open on that level.
        std::vector<Accumulator> open(levels_.size(), Accumulator(*this));
        for (Level& l : levels_)
            l.totals.assign(measures, {});
        auto close = [&](size_t l) {
            for (size_t m = 0; m < measures; ++m)
                levels_[l].totals[m].push_back(open[l].value(static_cast<int>(m)));
            open[l].reset();
        };
        for (int r = 0; r < n; ++r) {
            const int level = breakLevel(r);
            // Groups that end at this row are closed before its values are added, or the row would
            // count in the group before it.
            if (r > 0)
                for (int l = level; l < none; ++l)
                    close(static_cast<size_t>(l));
            const std::vector<QVariant> values = open[0].values(r);
            for (Accumulator& a : open)
                a.add(values);
        }
        // The last group of each level has no following break to close it. Without rows only level
        // 0 is closed, so that the report's totals exist.
        for (size_t l = 0; l < levels_.size(); ++l)
            if (n > 0 || l == 0)
                close(l);
    }

    // Running totals, row by row, over the rows the selection kept.
    running_.assign(t.runningTotals.size(), {});
    for (size_t i = 0; i < t.runningTotals.size(); ++i) {
        const RunningTotal& total = t.runningTotals[i];
        const Measure& m = t.measures[static_cast<size_t>(total.measure)];
        auto& out = running_[i];
        out.resize(static_cast<size_t>(n));
        Accumulator acc(*this);
        for (int r = 0; r < n; ++r) {
            // The total restarts when its reset level or any level outside it changes.
            if (r == 0 || breakLevel(r) <= total.resetLevel)
                acc.reset();
            // A row that fails the condition still gets an entry, with the total unchanged:
            // amounts 10, 20 and 5 with the second left out give 10, 10 and 15. The condition may
            // ask for group totals, which is why those are worked out first.
            if (!total.when || evaluateCondition(*total.when, RowContext(*this, r, kReportScope)))
                acc.add(r);
            const auto v = numberOf(acc.value(total.measure));
            const bool nothing = (m.function == AggregateFunction::Minimum || m.function == AggregateFunction::Maximum ||
                                  m.function == AggregateFunction::Average) &&
                                 !v;
            out[static_cast<size_t>(r)] = nothing ? kNone : v.value_or(0.0);
        }
    }

    // Subreports read their rows now, so that a failing statement reaches whoever runs the report
    // rather than the page that happens to show it.
    for (const Band& band : t.bands)
        for (const Item& item : band.items)
            if (item.kind == Item::Subreport)
                subreport(item);

    // A subreport finds the rows of a parent row by their link values.
    if (!links.empty()) {
        const Level& l0 = levels_[0];
        std::vector<TextNumbers> readings;
        for (const FieldRef& f : links)
            readings.push_back(reading(f));
        for (size_t i = 0; i < l0.starts.size(); ++i) {
            std::vector<QVariant> values;
            for (const FieldRef& f : links)
                values.push_back(value(l0.starts[i], f));
            // The index points to a level 0 group. A repeated key would replace the earlier one,
            // so the rows of one set of links have to stand together, which sorting by the links
            // first provides.
            linkIndex_.insert(linkKey(values, readings), static_cast<int>(i));
        }
    }
}

const ReportRun& ReportRun::subreport(const Item& item) const
{
    // The child is run on first use and kept by the item's address, so all parent rows share one
    // query and the items must stay where they are while the run lives.
    auto it = subruns_.find(&item);
    if (it == subruns_.end()) {
        // The child takes the window's formulas, sources and moment, but neither the selection
        // formula nor the filters. It reads all rows its own template gives, and the links pick
        // among them later.
        Settings child;
        child.formulas = settings_.formulas;
        child.sources = settings_.sources;
        child.now = settings_.now;
        std::vector<FieldRef> links;
        for (const auto& link : item.subreport.links)
            links.push_back(link.second);
        auto run = std::shared_ptr<ReportRun>(new ReportRun(item.subreport.report, child, links));
        it = subruns_.insert(&item, run);
    }
    return **it;
}

std::pair<int, int> ReportRun::linkedRows(const Item& item, const RowContext& parent) const
{
    const ReportRun& child = subreport(item);
    // Without links every parent row shows all the child's rows.
    if (item.subreport.links.empty())
        return child.rowCount() > 0 ? std::pair<int, int>{0, child.rowCount() - 1} : std::pair<int, int>{-1, -1};
    std::vector<QVariant> values;
    std::vector<TextNumbers> readings;
    for (const auto& link : item.subreport.links) {
        values.push_back(parent.field(link.first));
        // The reading comes from the parent's field here and from the child's in build(), so a
        // number kept as text on one side can still meet a typed number on the other.
        readings.push_back(parent.reading(link.first));
    }
    const int index = child.linkIndex_.value(linkKey(values, readings), -1);
    if (index < 0)
        return {-1, -1};
    return child.groupRows(0, child.levels_[0].starts[static_cast<size_t>(index)]);
}

}  // namespace kalmeo::platform::report
