#pragma once
// The rows a report reads: the statement a template, a selection formula and bound filters give,
// and the typed rows it returns, from the campus database or from the scratch file.

#include "platform/database.h"
#include "platform/report/report_template.h"
#include "platform/report/report_value.h"
#include "platform/scratch_db.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kalmeo::platform::report {

// A value a window typed, kept apart from the formula text: {table.field} equals value.
// A condition of the window's beside its selection formula, its values bound: the field equals the
// value, is one of `values`, lies between `value` and `to` (both inclusive; `byDay` compares the
// calendar day of a date and time), or is NULL. AnyRow matches when `fields` equal, each to its own
// value, the values of at least one of `rows` (chosen courses as teaching type, grade and letter);
// no rows match nothing.
struct SelectionFilter {
    enum class Kind { Equals, OneOf, Between, IsNull, AnyRow };
    FieldRef field;
    QVariant value;
    Kind kind = Kind::Equals;
    QVariantList values;
    QVariant to;
    bool byDay = false;
    QList<FieldRef> fields;
    QList<QVariantList> rows;
};

// Where reports read: the campus connection (made when first needed) and data file 0.
struct DataSources {
    std::function<std::shared_ptr<Connection>()> campus;
    QString scratchFile;
};

// The statement a template and a selection formula give: every value a bound parameter.
struct ReportQuery {
    QString sql;
    QVariantList params;
    QHash<QString, int> columnOf;  // FieldRef::key() -> column
};

// orderFields: the fields the rows are sorted by ahead of the template's own order (the group
// keys, already resolved to fields); descending per field.
ReportQuery buildReportQuery(const ReportTemplate& tpl, const QString& selectionFormula,
                             const QList<FieldRef>& extraFields, const QList<SelectionFilter>& filters = {},
                             const std::vector<std::pair<FieldRef, bool>>& orderFields = {},
                             const QDate& today = QDate::currentDate());

// Typed rows, read-only. Campus values stay in their record set and take their type when read;
// staged rows keep the types the scratch file gives.
class RowSet {
public:
    RowSet() = default;
    RowSet(RecordSet records, const QHash<QString, int>& columnOf, std::vector<int> columnTypes);
    RowSet(Rows rows, const QHash<QString, int>& columnOf);

    int rowCount() const { return static_cast<int>(order_.empty() ? count_ : order_.size()); }
    int column(const FieldRef& field) const;
    QVariant value(int row, int column) const;
    TextNumbers reading(int column) const;

    // Rows shown in this order of the fetched rows (an in-memory sort).
    void setOrder(std::vector<int> order) { order_ = std::move(order); }

    // Column kinds of campus values, from the server's data types.
    enum ColumnType { Unknown, Number, Date, DateTime, Text, Bytes };

    // The columns by name, looked up without building a key: fields are read for every row.
    struct Named {
        QString table, field;
        int column;
    };

private:
    int fetched(int row) const { return order_.empty() ? row : order_[static_cast<size_t>(row)]; }

    std::shared_ptr<const RecordSet> records_;
    std::shared_ptr<const Rows> rows_;
    std::vector<int> types_;
    QHash<QString, int> columnOf_;
    std::vector<Named> named_;
    std::vector<int> order_;
    qsizetype count_ = 0;
};

// Runs the statement on the template's source. Campus columns learn their types from the
// server's catalogue; a column it does not know (a temporary table) is read as the server writes.
RowSet fetchRows(const ReportTemplate& tpl, const ReportQuery& query, const DataSources& sources);

}  // namespace kalmeo::platform::report
