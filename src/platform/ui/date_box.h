#pragma once
// The one date box of the program's windows: a QDateEdit that shows the whole year and reads what
// the user types as a date, wherever a click, Tab or the arrows left the cursor.

#include <QDate>
#include <QDateEdit>
#include <QString>

#include <array>
#include <optional>

namespace kalmeo::platform {

// Typing begins in the part of the date the cursor is in and replaces it ("2025" typed in the
// year changes the year). When what is typed there has a separator, or cannot be that part (a "15"
// typed in the month, a digit after the part is full), it reads as a whole date from the first
// part on, as people write one: "15/06/2026", "1/6/2026", "15062026", a lone "29" the day. A digit
// that makes no date where it is typed (a day 32, a month 13, the 31st of June, a date outside the
// box's range) is refused there, with a beep; a year left with fewer than four digits keeps the year
// the box had; a date typed that is none when the box is left leaves the date the box had.
// A box left at the workstation's short date format shows the year with its four digits; a box given
// a format of its own (day, month and year as numbers, in any order) keeps it.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    explicit DateBox(const QDate& date, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Part { Day, Month, Year };
    // The display format's parts in their order and the separators between them; nullopt for a
    // format this box does not type itself (names of months, times), which Qt's own typing keeps.
    struct Layout {
        std::array<Part, 3> parts;
        std::array<QString, 2> separators;
    };
    // What the keys typed so far make, each part's digits as typed (empty: untouched).
    struct Typed {
        std::array<QString, 3> digits;
        int current = 0;     // the part the next digit goes into; 3 once the last is full
        bool passed = false;  // the last key filled a part and moved on: a separator now is dropped
    };

    void init();
    std::optional<Layout> layout() const;
    int partAtCursor(const Layout& l) const;
    std::optional<Typed> read(const Layout& l, const QString& keys, int from, bool onlyThatPart) const;
    bool possible(const Layout& l, const Typed& t, int from, bool onlyThatPart) const;
    std::optional<QDate> dateOf(const Layout& l, const Typed& t, bool whole) const;
    void show(const Layout& l, const Typed& t);
    void typeKey(const Layout& l, QChar key);
    void finish(bool returnTells = false);
    QString partText(const Layout& l, int i, const Typed* t) const;
    int partValue(Part p, const QDate& d) const;

    // The keys typed since the cursor was placed, and how they are read.
    bool typing_ = false;
    QDate before_;
    int start_ = 0;
    bool fromFirst_ = false;
    QString keys_;
    bool writing_ = false;  // the box's own changes of its date and text
};

}  // namespace kalmeo::platform
