/*
 * Takes printable keys away from QDateEdit and reads them as one run that makes a date.
 * keyPressEvent hands a key to typeKey, which replays the whole run through read() and lets show()
 * put the outcome in the box; finish() ends the run and settles the date. Clicks, the wheel,
 * leaving the box and other keys call finish() before Qt acts on them. While typing_ is set,
 * before_ keeps the date from before the first key and supplies the parts not typed. When layout()
 * finds a format it cannot handle, Qt's own typing takes over.
 */
#include "platform/ui/date_box.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

namespace kalmeo::platform {

namespace {

// Only 0 to 9; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// What people put between a day, a month and a year: "/", "-", ".".
bool isSeparator(QChar c)
{
    // Wider than those three: a comma or a colon counts too, while a space does not.
    return c.isPrint() && !c.isLetterOrNumber() && !c.isSpace();
}

}  // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    init();
}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    init();
}

void DateBox::init()
{
    // The inner line edit receives the clicks on the text, so mousePressEvent of the box does not
    // see them.
    lineEdit()->installEventFilter(this);
    // The calendar, or the window, set a date: what was being typed is over.
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        // show() and finish() change the date themselves; without this test the first key that
        // made a new date would end its own run.
        if (!writing_)
            typing_ = false;
    });
}

bool DateBox::event(QEvent* event)
{
    // Chile's short date has a two-digit year. Polished again once built, before its size is asked,
    // so the layout around it makes room for the whole year.
    if (event->type() == QEvent::Polish) {
        // Turns "dd-MM-yy" into "dd-MM-yyyy". A format that already has "yyyy" must be left out,
        // since the replacement would double it to eight letters.
        const QString corto = locale().dateFormat(QLocale::ShortFormat);
        if (displayFormat() == corto && !corto.contains(QLatin1String("yyyy")))
            setDisplayFormat(QString(corto).replace(QLatin1String("yy"), QLatin1String("yyyy")));
    }
    return QDateEdit::event(event);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    // A click places the cursor anew: the next key begins a date where it lands.
    if (watched == lineEdit() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        finish();
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    typing_ = false;
    QDateEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    // Settled first, because Qt's handler emits editingFinished and its listeners should find the
    // final date.
    finish();
    QDateEdit::focusOutEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event)
{
    finish();
    QDateEdit::mousePressEvent(event);
}

void DateBox::wheelEvent(QWheelEvent* event)
{
    // The wheel steps from the box's date, so the typed one has to be in place before.
    finish();
    QDateEdit::wheelEvent(event);
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Letters and spaces pass this test as well; read() refuses them, so they end in a beep and
    // not in Qt's typing.
    const bool typed = text.size() == 1 && text[0].isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && !isReadOnly())
        if (const std::optional<Layout> l = layout()) {
            event->accept();
            typeKey(*l, text[0]);
            return;
        }
    // Modifier keys leave the run open: on many keyboards "/" needs Shift, and ending the run
    // there would split "15/06" in two.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finish(true);
        break;
    // Backspace, Tab and the arrows land here, so they act on a settled date and not on half-typed
    // digits.
    default:
        finish();
    }
    QDateEdit::keyPressEvent(event);
}

std::optional<DateBox::Layout> DateBox::layout() const
{
    const QString format = displayFormat();
    Layout l;
    int parts = 0;
    bool seen[3] = {false, false, false};
    // Goes through the format by runs of one repeated character: "dd/MM/yyyy" gives dd, /, MM, /,
    // yyyy.
    for (qsizetype i = 0; i < format.size();) {
        qsizetype j = i;
        while (j < format.size() && format[j] == format[i])
            ++j;
        const QString run = format.mid(i, j - i);
        const QChar c = format[i];
        if (c.isLetter()) {
            Part p;
            if (run == QLatin1String("dd"))
                p = Part::Day;
            else if (run == QLatin1String("MM"))
                p = Part::Month;
            else if (run == QLatin1String("yyyy"))
                p = Part::Year;
            else
                return std::nullopt;
            // A fourth part or a repeated one makes the format one for Qt.
            if (parts == 3 || seen[static_cast<int>(p)])
                return std::nullopt;
            seen[static_cast<int>(p)] = true;
            l.parts[static_cast<std::size_t>(parts++)] = p;
        } else {
            // Between two parts only, and no quoted text.
            if (parts == 0 || parts == 3 || c == QLatin1Char('\'') || !l.separators[static_cast<std::size_t>(parts - 1)].isEmpty())
                return std::nullopt;
            l.separators[static_cast<std::size_t>(parts - 1)] = run;
        }
        i = j;
    }
    // "ddMMyyyy" gets this far with its three parts and is turned down for having no separators.
    if (parts != 3 || l.separators[0].isEmpty() || l.separators[1].isEmpty())
        return std::nullopt;
    return l;
}

int DateBox::partValue(Part p, const QDate& d) const
{
    switch (p) {
    case Part::Day:
        return d.day();
    case Part::Month:
        return d.month();
    case Part::Year:
        return d.year();
    }
    return 0;
}

QString DateBox::partText(const Layout& l, int i, const Typed* t) const
{
    const Part p = l.parts[static_cast<std::size_t>(i)];
    const int width = p == Part::Year ? 4 : 2;
    // A day or month is padded as soon as it is typed ("5" shows as "05"); a year shows just the
    // digits typed.
    if (t && !t->digits[static_cast<std::size_t>(i)].isEmpty()) {
        const QString& d = t->digits[static_cast<std::size_t>(i)];
        return p == Part::Year ? d : d.rightJustified(width, QLatin1Char('0'));
    }
    // date() may already have followed the keys. With 20/06/2026, "1" typed in the month sets
    // January; a "5" after it makes the run day 15, and the month must show June again.
    const QDate d = typing_ ? before_ : date();
    return QString::number(partValue(p, d)).rightJustified(width, QLatin1Char('0'));
}

int DateBox::partAtCursor(const Layout& l) const
{
    const QLineEdit* edit = lineEdit();
    // With a selection the cursor may stand at its far end, so the start tells which part is
    // meant.
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    int end = 0;
    for (int i = 0; i < 3; ++i) {
        end += static_cast<int>(partText(l, i, nullptr).size());
        // A cursor right behind a part still belongs to it: in "15/06/2026", position 2 is the day
        // and 3 the month.
        if (at <= end)
            return i;
        if (i < 2)
            end += static_cast<int>(l.separators[static_cast<std::size_t>(i)].size());
    }
    return 2;
}

// Replays the run from nothing and changes no member, so typeKey can try one reading and then
// another. nullopt means the keys do not fit this reading; with onlyThatPart, so does a digit
// beyond the part or a separator that would leave it unfilled.
std::optional<DateBox::Typed> DateBox::read(const Layout& l, const QString& keys, int from, bool onlyThatPart) const
{
    Typed t;
    t.current = from;
    for (const QChar c : keys) {
        if (isDigit(c)) {
            if (t.current >= 3 || (onlyThatPart && t.current != from))
                return std::nullopt;
            const Part p = l.parts[static_cast<std::size_t>(t.current)];
            QString& digits = t.digits[static_cast<std::size_t>(t.current)];
            const QString candidate = digits + c;
            const int n = candidate.toInt();
            // Checked at the second digit, so a first "0" is let through but "00" and "32" are
            // refused.
            if (p == Part::Day && candidate.size() == 2 && (n < 1 || n > 31))
                return std::nullopt;
            if (p == Part::Month && candidate.size() == 2 && (n < 1 || n > 12))
                return std::nullopt;
            digits = candidate;
            t.passed = false;
            // No day starts with 4, no month with 2: the part is full with one digit.
            const bool full = p == Part::Year ? candidate.size() == 4
                                              : candidate.size() == 2 || n > (p == Part::Day ? 3 : 1);
            // Moves on without a separator, which is how "15062026" splits into 15, 06 and 2026.
            if (full) {
                ++t.current;
                t.passed = true;
                if (!possible(l, t, from, onlyThatPart))
                    return std::nullopt;
            }
        } else if (isSeparator(c)) {
            // In "15/06" the 15 has already moved on to the month, so this "/" is dropped; counted
            // again, it would skip the month. A second "/" does skip it and keeps its old value.
            if (t.passed) {
                t.passed = false;
                continue;
            }
            if (onlyThatPart || t.current >= 2)
                return std::nullopt;
            const QString& digits = t.digits[static_cast<std::size_t>(t.current)];
            // A lone "0" cannot be left behind, while an untouched part can be passed over.
            if (!digits.isEmpty() && digits.toInt() < 1)
                return std::nullopt;
            ++t.current;
            if (!possible(l, t, from, onlyThatPart))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return t;
}

// Whether the parts settled so far can still make a date in the box's range: a part typed and left,
// or one kept (passed over, or not the one being typed) is settled; the parts ahead may still change.
bool DateBox::possible(const Layout& l, const Typed& t, int from, bool onlyThatPart) const
{
    // Indexed by Part and not by place in the format, so the day, month and year names below fit
    // whatever the order shown.
    std::optional<int> value[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int part = static_cast<int>(l.parts[k]);
        if (!t.digits[k].isEmpty()) {
            if (i < t.current)
                value[part] = t.digits[k].toInt();
        } else if (onlyThatPart ? i != from : i < t.current) {
            value[part] = partValue(l.parts[k], before_);
        }
    }
    const auto& [day, month, year] = value;
    const QDate lo = minimumDate(), hi = maximumDate();
    if (year && (*year < lo.year() || *year > hi.year()))
        return false;
    if (day && month) {
        // Until the year is settled, 29 February is let through, as a leap year may follow. The
        // other months have the same length in each year, so 2001 serves for them.
        const int most = year ? QDate(*year, *month, 1).daysInMonth() : (*month == 2 ? 29 : QDate(2001, *month, 1).daysInMonth());
        if (*day > most)
            return false;
    }
    if (year && month) {
        // Asks whether the month touches the range at all: with a minimum of 15/03/2026, March
        // 2026 passes and February does not.
        const QDate first(*year, *month, 1);
        if (first.addMonths(1).addDays(-1) < lo || first > hi)
            return false;
    }
    if (day && month && year) {
        const QDate d(*year, *month, *day);
        if (d < lo || d > hi)
            return false;
    }
    return true;
}

// Fills untouched parts from before_. `whole` decides about a year of one to three digits: true
// gives nullopt, false keeps the year of before_. A day "0", or a kept day 31 in a typed June,
// gives nullopt either way.
std::optional<QDate> DateBox::dateOf(const Layout& l, const Typed& t, bool whole) const
{
    int value[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const Part p = l.parts[k];
        const QString& digits = t.digits[k];
        if (digits.isEmpty() || (p == Part::Year && digits.size() < 4)) {
            if (whole && !digits.isEmpty())
                return std::nullopt;
            value[static_cast<int>(p)] = partValue(p, before_);
        } else {
            value[static_cast<int>(p)] = digits.toInt();
        }
    }
    const QDate d(value[2], value[1], value[0]);
    if (!d.isValid() || d < minimumDate() || d > maximumDate())
        return std::nullopt;
    return d;
}

void DateBox::typeKey(const Layout& l, QChar key)
{
    // First key of a run: the date and the cursor's part are taken now, before show() alters
    // either of them.
    if (!typing_) {
        before_ = date();
        start_ = partAtCursor(l);
        fromFirst_ = start_ == 0;
        keys_.clear();
        typing_ = true;
    }
    // Stored in keys_ only once accepted, so a refused key leaves the run as it was.
    const QString keys = keys_ + key;
    std::optional<Typed> t = read(l, keys, fromFirst_ ? 0 : start_, !fromFirst_);
    // With the cursor in the year, "15" is read as a year until "/" fails there; the run then
    // reads as day 15 and goes on as a whole date until it ends.
    if (!t && !fromFirst_)
        if ((t = read(l, keys, 0, false)))
            fromFirst_ = true;
    if (!t) {
        QApplication::beep();
        return;
    }
    keys_ = keys;
    show(l, *t);
}

void DateBox::show(const Layout& l, const Typed& t)
{
    writing_ = true;
    // A box that tells its date only once it is left (no keyboard tracking) takes it then.
    if (const std::optional<QDate> d = dateOf(l, t, false); d && *d != date() && keyboardTracking())
        setDate(*d);
    // Built after setDate, which writes Qt's own text into the box.
    QString text;
    int starts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        starts[i] = static_cast<int>(text.size());
        text += partText(l, i, &t);
        if (i < 2)
            text += l.separators[static_cast<std::size_t>(i)];
    }
    // What is typed may not be a date yet ("00", a year of two digits): Qt would put its date back.
    // It sees the text again when the typing is over.
    QLineEdit* edit = lineEdit();
    const QSignalBlocker quiet(edit);
    if (edit->text() != text)
        edit->setText(text);
    if (t.current >= 3) {
        edit->setCursorPosition(static_cast<int>(text.size()));
    } else {
        const int i = t.current;
        const int length = static_cast<int>(partText(l, i, &t).size());
        // An untouched part is selected to show that the next digit replaces it; in one already
        // begun the cursor waits behind its digits.
        if (t.digits[static_cast<std::size_t>(i)].isEmpty())
            edit->setSelection(starts[i], length);
        else
            edit->setCursorPosition(starts[i] + length);
    }
    writing_ = false;
}

void DateBox::finish(bool returnTells)
{
    // The event handlers call this without asking first, so outside a run it must do nothing.
    if (!typing_)
        return;
    const std::optional<Layout> l = layout();
    std::optional<QDate> d;
    bool yearLeft = false;  // a year typed short, left as it was
    int at = 2;
    if (l) {
        const std::optional<Typed> t = read(*l, keys_, fromFirst_ ? 0 : start_, !fromFirst_);
        if (t) {
            at = std::min(t->current, 2);
            // A short year typed in its own part makes no date here and gets the second reading
            // below. In a whole date such as "1/6/20" it keeps the box's year, and yearLeft brings
            // the beep.
            d = dateOf(*l, *t, !fromFirst_);
            if (d && fromFirst_ && !dateOf(*l, *t, true))
                yearLeft = true;
        }
        // What did not make the part typed in may make a date from the first part ("29" in the year).
        if (!d && !fromFirst_)
            if (const std::optional<Typed> f = read(*l, keys_, 0, false))
                if ((d = dateOf(*l, *f, true)))
                    at = std::min(f->current, 2);
    }
    // Going back to before_ also undoes the dates show() set along the way.
    const QDate chosen = d.value_or(before_);
    typing_ = false;
    writing_ = true;
    if (!d || yearLeft)
        QApplication::beep();
    // Return tells the date typed into a box without keyboard tracking, once, as Qt does.
    if (keyboardTracking() || !returnTells)
        setDate(chosen);
    const QSignalBlocker quiet(lineEdit());
    // After Return without keyboard tracking no setDate has run, so this text is what carries the
    // chosen date to Qt's handling of the key.
    lineEdit()->setText(textFromDateTime(QDateTime(chosen, dateTime().time())));
    // The section where typing stopped stays current, capped at the last one because a full last
    // part leaves 3.
    setCurrentSectionIndex(at);
    writing_ = false;
}

}  // namespace kalmeo::platform
