#pragma once
// The report engine's one error type: a template that can't be read, a formula outside what the
// engine understands, a data file that isn't there. Database failures keep their own DbError.

#include <QString>

#include <stdexcept>

namespace kalmeo::platform::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A field written in braces as {table.field}. Names compare without regard to case, as on the
// server.
struct FieldRef {
    QString table;
    QString field;
    QString key() const { return table.toLower() + QLatin1Char('.') + field.toLower(); }
    bool operator==(const FieldRef& other) const { return key() == other.key(); }
};

// Table and field names reach SQL only after this check: letters (accented too), digits and
// underscores.
bool isPlainIdentifier(const QString& name);
// `name`, for both the campus server and the scratch database (SQLite takes backticks too).
QString quoteIdentifier(const QString& name);
// `table`.`field`
QString columnSql(const FieldRef& field);

}  // namespace kalmeo::platform::report
