/*
 * Turns a template, a selection formula and bound filters into one SELECT, runs it on the scratch
 * file or the campus connection, and returns rows whose values can be read by field.
 * buildReportQuery numbers the selected columns and records the numbers in columnOf; fetchRows
 * hands that map to RowSet, which finds a field's column with it. Campus rows need a second query,
 * to the server's catalogue, so that RowSet::value knows how to convert each column. A field that
 * was not selected reads as null instead of failing, so fields the template does not name itself
 * must come in through extraFields.
 */
#include "platform/report/report_data.h"

#include "platform/report/selection_formula.h"

#include <QDateTime>

namespace kalmeo::platform::report {

ReportQuery buildReportQuery(const ReportTemplate& tpl, const QString& selectionFormula,
                             const QList<FieldRef>& extraFields, const QList<SelectionFilter>& filters,
                             const std::vector<std::pair<FieldRef, bool>>& orderFields, const QDate& today)
{
    const bool scratch = tpl.source == ReportTemplate::Source::Scratch;
    const SqlCondition condition =
        translateSelectionFormula(selectionFormula, scratch ? SqlDialect::SQLite : SqlDialect::MariaDB, today);

    ReportQuery q;
    // FieldRef equality ignores case, so an extra field that differs from a template field only in
    // case does not add a second column.
    QList<FieldRef> fields = tpl.fields();
    for (const FieldRef& f : extraFields)
        if (!fields.contains(f))
            fields << f;
    QStringList columns;
    for (const FieldRef& f : fields) {
        // The size before the append is the new column's index, and the same number makes its
        // alias: the first field is 0 and c0, the second 1 and c1. The aliases keep equally named
        // fields of two tables apart.
        q.columnOf.insert(f.key(), static_cast<int>(columns.size()));
        columns << columnSql(f) + QStringLiteral(" AS c") + QString::number(columns.size());
    }
    // A template of plain texts and row counts selects no field, yet its rows must still be
    // fetched to be counted.
    if (columns.isEmpty())
        columns << QStringLiteral("1 AS c0");
    q.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tpl.from;
    QStringList conditions;
    // The parentheses keep an OR inside the template's own condition from escaping the ANDs added
    // below: without them, a OR b AND c would let rows of a through whatever c says.
    if (!tpl.where.trimmed().isEmpty())
        conditions << QLatin1Char('(') + tpl.where + QLatin1Char(')');
    if (!condition.sql.isEmpty())
        conditions << condition.sql;
    // Parameters are matched to question marks by position, so they must be appended in the order
    // their conditions are joined: the selection formula first, then the filters one by one.
    q.params = condition.params;
    for (const SelectionFilter& filter : filters) {
        // AnyRow works on `fields` and leaves `field` unset; columnSql would throw on its empty
        // names, so no column is built for it. With byDay, 18:30 on the last day of a range still
        // counts, whereas a bare comparison with that date would stop at midnight.
        const QString column = filter.kind == SelectionFilter::Kind::AnyRow ? QString()
                               : filter.byDay ? QStringLiteral("DATE(%1)").arg(columnSql(filter.field))
                                              : columnSql(filter.field);
        switch (filter.kind) {
        // A null value here matches no row, since SQL never finds NULL equal to anything; IsNull
        // is the kind for that.
        case SelectionFilter::Kind::Equals:
            conditions << column + QStringLiteral(" = ?");
            q.params << filter.value;
            break;
        case SelectionFilter::Kind::OneOf: {
            // IN () with nothing inside is not valid SQL on the server, so an empty choice becomes
            // a condition that no row meets.
            if (filter.values.isEmpty()) {
                conditions << QStringLiteral("1 = 0");
                break;
            }
            QStringList marks;
            for (const QVariant& v : filter.values) {
                marks << QStringLiteral("?");
                q.params << v;
            }
            conditions << column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            break;
        }
        case SelectionFilter::Kind::Between:
            conditions << QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(column);
            q.params << filter.value << filter.to;
            break;
        case SelectionFilter::Kind::IsNull:
            conditions << column + QStringLiteral(" IS NULL");
            break;
        case SelectionFilter::Kind::AnyRow: {
            if (filter.rows.isEmpty()) {
                conditions << QStringLiteral("1 = 0");
                break;
            }
            QStringList alternatives;
            // Two rows of two fields give ((a = ? AND b = ?) OR (a = ? AND b = ?)), with the
            // values bound row by row. The outer parentheses keep the ORs together when this is
            // joined to other conditions.
            for (const QVariantList& row : filter.rows) {
                // A row of another length would read past `fields` or leave some of them
                // unconstrained, so it is refused before its marks are built.
                if (row.size() != filter.fields.size())
                    throw ReportError(QStringLiteral("Filtro con %1 campos y una fila de %2 valores")
                                              .arg(filter.fields.size())
                                              .arg(row.size()));
                QStringList equal;
                for (qsizetype i = 0; i < row.size(); ++i) {
                    equal << columnSql(filter.fields.at(i)) + QStringLiteral(" = ?");
                    q.params << row.at(i);
                }
                alternatives << QLatin1Char('(') + equal.join(QStringLiteral(" AND ")) + QLatin1Char(')');
            }
            conditions << QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            break;
        }
        }
    }
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Groups need their rows together, outermost first, whatever else the template sorts by. The
    // scratch file sorts its keys as the old staging files did: texts case and trailing blanks aside,
    // numbers by their value (1, 2, 10), missing values first. RTRIM alone would turn a number into
    // its text, so only texts go through it.
    QStringList order;
    for (const auto& [f, descending] : orderFields) {
        QString key = scratch ? QStringLiteral("(CASE WHEN typeof(%1) = 'text' THEN RTRIM(%1) ELSE %1 END) COLLATE NOCASE")
                                    .arg(columnSql(f))
                              : columnSql(f);
        if (descending)
            key += QStringLiteral(" DESC");
        order << key;
    }
    // The template's order follows the group keys and so decides only between rows those keys
    // leave equal.
    if (!tpl.order.trimmed().isEmpty())
        order << tpl.order;
    if (!order.isEmpty())
        q.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return q;
}

namespace {

// Splits each key at its first dot. Both parts come out in lower case because FieldRef::key() made
// them so.
std::vector<RowSet::Named> namedColumns(const QHash<QString, int>& columnOf)
{
    std::vector<RowSet::Named> out;
    for (auto it = columnOf.begin(); it != columnOf.end(); ++it)
        out.push_back({it.key().section(QLatin1Char('.'), 0, 0), it.key().section(QLatin1Char('.'), 1), it.value()});
    return out;
}

}  // namespace

// count_ reads records_, not the moved-from argument, and relies on records_ being declared before
// count_ in the class, since members are initialised in declaration order.
RowSet::RowSet(RecordSet records, const QHash<QString, int>& columnOf, std::vector<int> columnTypes)
    : records_(std::make_shared<const RecordSet>(std::move(records))),
      types_(std::move(columnTypes)),
      columnOf_(columnOf),
      named_(namedColumns(columnOf)),
      count_(records_->recordCount())
{
}

RowSet::RowSet(Rows rows, const QHash<QString, int>& columnOf)
    : rows_(std::make_shared<const Rows>(std::move(rows))),
      columnOf_(columnOf),
      named_(namedColumns(columnOf)),
      count_(static_cast<qsizetype>(rows_->rows.size()))
{
}

// Gives -1 for a field that was not selected; value() takes that and answers null.
int RowSet::column(const FieldRef& field) const
{
    for (const Named& n : named_)
        if (n.field.compare(field.field, Qt::CaseInsensitive) == 0 && n.table.compare(field.table, Qt::CaseInsensitive) == 0)
            return n.column;
    return -1;
}

// Server is answered only for campus columns whose type is unknown, whose text value() passes on
// unconverted. Scratch rows and columns of known type are read by the program's own rules.
TextNumbers RowSet::reading(int column) const
{
    if (records_ && (column < 0 || column >= static_cast<int>(types_.size()) || types_[static_cast<size_t>(column)] == Unknown))
        return TextNumbers::Server;
    return TextNumbers::Program;
}

QVariant RowSet::value(int row, int column) const
{
    // This check must come before fetched(), which indexes order_ without one. Rows are numbered
    // as shown, so after setOrder({2, 0, 1}) row 0 is fetched row 2.
    if (column < 0 || row < 0 || row >= rowCount())
        return {};
    const int r = fetched(row);
    if (rows_) {
        const QVariantList& values = rows_->rows[static_cast<size_t>(r)];
        return column < values.size() ? values.at(column) : QVariant();
    }
    const Field field = records_->at(r, column);
    if (field.isNull())
        return {};
    const int type = column < static_cast<int>(types_.size()) ? types_[static_cast<size_t>(column)] : Unknown;
    switch (type) {
    // Whole numbers are tried first so that long ones keep all their digits, which a double could
    // not hold. 12.50 fails that test and becomes the double 12.5; text that is no number at all
    // is kept as text.
    case Number: {
        const QString text = field.toString();
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double d = text.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(text);
    }
    case Date: {
        const QDate d = field.toDate();
        return d.isValid() ? QVariant(d) : QVariant(field.toString());
    }
    case DateTime: {
        const QString text = field.toString();
        // Only the first 19 characters are parsed, which drops fractions of a second. A moment Qt
        // cannot represent, such as 0000-00-00 00:00:00, is returned as its text so that it is not
        // lost.
        const QDateTime dt = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? QVariant(dt) : QVariant(text);
    }
    case Bytes:
        return field.toBytes();
    default:
        return field.toString();
    }
}

namespace {

// DATA_TYPE carries no length or sign, int rather than int(11) unsigned, so exact names are
// enough. A type not listed here, such as time, is read as text.
int typeOf(const QString& dataType)
{
    const QString t = dataType.toLower();
    static const QStringList numbers = {QStringLiteral("tinyint"), QStringLiteral("smallint"), QStringLiteral("mediumint"),
                                        QStringLiteral("int"), QStringLiteral("integer"), QStringLiteral("bigint"),
                                        QStringLiteral("decimal"), QStringLiteral("numeric"), QStringLiteral("float"),
                                        QStringLiteral("double"), QStringLiteral("real"), QStringLiteral("year")};
    if (numbers.contains(t))
        return RowSet::Number;
    if (t == QLatin1String("date"))
        return RowSet::Date;
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp"))
        return RowSet::DateTime;
    if (t.contains(QLatin1String("blob")) || t == QLatin1String("binary") || t == QLatin1String("varbinary"))
        return RowSet::Bytes;
    return RowSet::Text;
}

// The server's type of every column read, from its catalogue, by table and column name.
std::vector<int> campusTypes(Connection& connection, const QHash<QString, int>& columnOf)
{
    // Sized by the number of fields, which fits because buildReportQuery numbers its columns from
    // 0 without gaps. Columns the catalogue does not return stay Unknown, as do those of a table
    // named by an alias.
    std::vector<int> types(static_cast<size_t>(columnOf.size()), RowSet::Unknown);
    QStringList tables;
    for (auto it = columnOf.begin(); it != columnOf.end(); ++it) {
        const QString table = it.key().section(QLatin1Char('.'), 0, 0);
        if (!tables.contains(table))
            tables << table;
    }
    if (tables.isEmpty())
        return types;
    QStringList marks;
    QVariantList params;
    for (const QString& t : tables) {
        marks << QStringLiteral("?");
        params << t;
    }
    const RecordSet rs = connection.query(
        QStringLiteral("SELECT LOWER(TABLE_NAME), LOWER(COLUMN_NAME), DATA_TYPE FROM information_schema.COLUMNS "
                       "WHERE TABLE_SCHEMA = DATABASE() AND LOWER(TABLE_NAME) IN (%1)")
            .arg(marks.join(QStringLiteral(", "))),
        params);
    // The catalogue returns all columns of these tables, including those the report did not
    // select; they get -1 and are passed over. Names are lowered in the query to match the keys of
    // columnOf.
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        const QString key = rs.at(r, 0).toString() + QLatin1Char('.') + rs.at(r, 1).toString();
        const int column = columnOf.value(key, -1);
        if (column >= 0 && column < static_cast<int>(types.size()))
            types[static_cast<size_t>(column)] = typeOf(rs.at(r, 2).toString());
    }
    return types;
}

}  // namespace

RowSet fetchRows(const ReportTemplate& tpl, const ReportQuery& query, const DataSources& sources)
{
    if (tpl.source == ReportTemplate::Source::Scratch) {
        if (sources.scratchFile.trimmed().isEmpty())
            throw ReportError(QStringLiteral("El informe %1 lee una base temporal y no se indicó el archivo de datos")
                                  .arg(tpl.path));
        ScratchDb scratch(sources.scratchFile);
        return RowSet(scratch.query(query.sql, query.params), query.columnOf);
    }
    // Calling an empty std::function would throw its own exception, so a missing source is turned
    // into a null connection and reported with the message below.
    std::shared_ptr<Connection> connection = sources.campus ? sources.campus() : nullptr;
    // A connection that lost its session connects again for the report.
    if (!connection || !connection->isUsable())
        throw ReportError(QStringLiteral("El informe no tiene conexión con la base de datos"));
    RecordSet records = connection->query(query.sql, query.params);
    // Asked on the same connection as the rows, so that DATABASE() names the schema they came
    // from.
    std::vector<int> types = campusTypes(*connection, query.columnOf);
    return RowSet(std::move(records), query.columnOf, std::move(types));
}

}  // namespace kalmeo::platform::report
