// The program's date box: a date typed whole is the date it holds, wherever the click left the
// cursor; a part typed that makes no date is refused where it is typed.

#include "platform/ui/date_box.h"
#include "testkit/teclea_fecha.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::platform {
namespace {

// A box of 30/12/2026 shown in a window of its own, active, as a user finds it.
struct CajaEnVentana {
    explicit CajaEnVentana(const char* formato = "dd/MM/yyyy", QDate fecha = QDate(2026, 12, 30))
    {
        caja = new DateBox(fecha, &ventana);
        if (*formato)
            caja->setDisplayFormat(QString::fromLatin1(formato));
        caja->setCalendarPopup(true);
        caja->resize(140, caja->sizeHint().height());
        auto* otra = new QLineEdit(&ventana);
        otra->move(0, 40);
        ventana.resize(200, 80);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        activa = QTest::qWaitForWindowActive(&ventana);
    }
    QWidget ventana;
    DateBox* caja = nullptr;
    bool activa = false;
};

// Where a click leaves the cursor in "30/12/2026": in the day, after it, in the month, in the year,
// after the whole date.
constexpr int kClics[] = {0, 1, 2, 4, 6, 8, 10};

TEST(DateBox, ADateTypedWholeIsTheDateWhereverTheClickLeftTheCursor)
{
    struct Caso {
        const char* tecleado;
        QDate fecha;
        const char* mientras;  // the text as the last key goes in; nullptr: as the click left it
    };
    const Caso casos[] = {
        {"15/06/2026", QDate(2026, 6, 15), "15/06/2026"},
        {"01/01/2026", QDate(2026, 1, 1), "01/01/2026"},
        {"1/6/2025", QDate(2025, 6, 1), "01/06/2025"},
        {"15062026", QDate(2026, 6, 15), "15/06/2026"},
        {"29-02-2028", QDate(2028, 2, 29), "29/02/2028"},
        {"31.01.2027", QDate(2027, 1, 31), "31/01/2027"},
        {"4/7", QDate(2026, 7, 4), "04/07/2026"},
        {"29", QDate(2026, 12, 29), nullptr},
    };
    for (const Caso& c : casos)
        for (const int clic : kClics) {
            CajaEnVentana v;
            ASSERT_TRUE(v.activa);
            ASSERT_TRUE(test::ClicEnFecha(*v.caja, clic)) << clic;
            QTest::keyClicks(v.caja, QString::fromLatin1(c.tecleado));
            if (c.mientras) {
                EXPECT_EQ(test::TextoDeFecha(*v.caja), QString::fromLatin1(c.mientras))
                        << c.tecleado << " after a click at " << clic;
                EXPECT_EQ(v.caja->date(), c.fecha) << c.tecleado << " after a click at " << clic;
            }
            QTest::keyClick(v.caja, Qt::Key_Tab);
            EXPECT_EQ(v.caja->date(), c.fecha) << c.tecleado << " after a click at " << clic << ", left: "
                                              << test::TextoDeFecha(*v.caja).toStdString();
        }
}

// The part a click (or Tab, or the arrows) chose takes what is typed alone, when that is all it is.
TEST(DateBox, APartTypedAloneChangesThatPart)
{
    struct Caso {
        int clic;
        const char* tecleado;
        QDate fecha;
    };
    const Caso casos[] = {
        {1, "7", QDate(2026, 12, 7)},    {0, "15", QDate(2026, 12, 15)},  {4, "07", QDate(2026, 7, 30)},
        {3, "6", QDate(2026, 6, 30)},    {8, "2025", QDate(2025, 12, 30)}, {10, "2031", QDate(2031, 12, 30)},
        // A month that cannot be is the day of a date typed from its day; so is a year before any.
        {4, "13", QDate(2026, 12, 13)},  {8, "1506", QDate(2026, 6, 15)},
    };
    for (const Caso& c : casos) {
        CajaEnVentana v;
        ASSERT_TRUE(v.activa);
        ASSERT_TRUE(test::ClicEnFecha(*v.caja, c.clic)) << c.clic;
        QTest::keyClicks(v.caja, QString::fromLatin1(c.tecleado));
        v.caja->clearFocus();
        EXPECT_EQ(v.caja->date(), c.fecha) << c.tecleado << " after a click at " << c.clic;
    }
}

// A digit that makes no date is refused where it is typed: it moves nothing into the next part, and
// a date that is none when the box is left leaves the date the box had.
TEST(DateBox, APartThatIsNoDateIsRefusedWhereItIsTyped)
{
    struct Caso {
        int clic;
        const char* tecleado;
        const char* mientras;  // the text while the keys are in
        QDate fecha;          // once the box is left
    };
    const Caso casos[] = {
        {1, "32", "03/12/2026", QDate(2026, 12, 3)},
        {1, "15/13/2026", "15/01/2026", QDate(2026, 1, 15)},
        {1, "00", "00/12/2026", QDate(2026, 12, 30)},
        {1, "31/06", "31/00/2026", QDate(2026, 12, 30)},
        {1, "31/06/2026", "31/00/2026", QDate(2026, 12, 30)},
        {1, "29/02/2027", "29/02/202", QDate(2026, 12, 30)},
        {8, "abc", "30/12/2026", QDate(2026, 12, 30)},
        // The year needs its four digits: the day and month typed stay, the year is the box's.
        {1, "15/06/20", "15/06/20", QDate(2026, 6, 15)},
    };
    for (const Caso& c : casos) {
        CajaEnVentana v;
        ASSERT_TRUE(v.activa);
        ASSERT_TRUE(test::ClicEnFecha(*v.caja, c.clic)) << c.clic;
        QTest::keyClicks(v.caja, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(test::TextoDeFecha(*v.caja), QString::fromLatin1(c.mientras)) << c.tecleado;
        v.caja->clearFocus();
        EXPECT_EQ(v.caja->date(), c.fecha) << c.tecleado;
        EXPECT_EQ(test::TextoDeFecha(*v.caja), c.fecha.toString(QStringLiteral("dd/MM/yyyy"))) << c.tecleado;
    }
}

// The box's range bounds what is typed: a year outside it is refused at its last digit.
TEST(DateBox, ADateOutsideTheBoxsRangeIsRefused)
{
    CajaEnVentana v;
    ASSERT_TRUE(v.activa);
    v.caja->setDateRange(QDate(2026, 3, 1), QDate(2026, 12, 31));
    ASSERT_TRUE(test::ClicEnFecha(*v.caja, 1));
    QTest::keyClicks(v.caja, QStringLiteral("15/02/2026"));
    EXPECT_EQ(test::TextoDeFecha(*v.caja), QStringLiteral("15/02/202"));
    v.caja->clearFocus();
    EXPECT_EQ(v.caja->date(), QDate(2026, 12, 30));
    ASSERT_TRUE(test::ClicEnFecha(*v.caja, 1));
    QTest::keyClicks(v.caja, QStringLiteral("15/06/2026"));
    EXPECT_EQ(v.caja->date(), QDate(2026, 6, 15));
}

// Typed from the first part, with the cursor where Tab leaves it, separators or not, in the
// program's format and in the workstation's short one.
TEST(DateBox, ADateTypedAfterTabIsTheDateTheBoxHolds)
{
    struct Caso {
        const char* formato;  // empty: the workstation's short date
        const char* tecleado;
        QDate fecha;
    };
    const Caso casos[] = {
        {"dd/MM/yyyy", "01/03/2026", QDate(2026, 3, 1)},
        {"dd/MM/yyyy", "1/3/2026", QDate(2026, 3, 1)},
        {"dd/MM/yyyy", "01032026", QDate(2026, 3, 1)},
        {"dd/MM/yyyy", "15/06/2025", QDate(2025, 6, 15)},
        {"dd/MM/yyyy", "15", QDate(2026, 12, 15)},
        {"", "01-03-2026", QDate(2026, 3, 1)},
        {"", "31-01-2027", QDate(2027, 1, 31)},
    };
    for (const Caso& c : casos) {
        CajaEnVentana v(c.formato, QDate(2026, 12, 29));
        ASSERT_TRUE(v.activa);
        v.caja->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(v.caja, QString::fromLatin1(c.tecleado));
        QTest::keyClick(v.caja, Qt::Key_Tab);
        EXPECT_EQ(v.caja->date(), c.fecha) << c.formato << " " << c.tecleado << ": "
                                          << test::TextoDeFecha(*v.caja).toStdString();
    }
}

// The workstation's short date shows the whole year; a format of the box's own is kept.
TEST(DateBox, ShowsTheWholeYear)
{
    const QLocale previo;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Chile));
    DateBox fecha(QDate(2026, 12, 19));
    fecha.ensurePolished();
    EXPECT_EQ(test::TextoDeFecha(fecha), QStringLiteral("19-12-2026"));
    DateBox propia(QDate(2026, 12, 19));
    propia.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    propia.ensurePolished();
    EXPECT_EQ(test::TextoDeFecha(propia), QStringLiteral("19/12/2026"));
    QLocale::setDefault(previo);
}

// The calendar's date, or one the window sets, ends what was being typed: the next key begins anew.
TEST(DateBox, ADateSetMeanwhileBeginsTheTypingAnew)
{
    CajaEnVentana v;
    ASSERT_TRUE(v.activa);
    ASSERT_TRUE(test::ClicEnFecha(*v.caja, 1));
    QTest::keyClicks(v.caja, QStringLiteral("15/"));
    v.caja->setDate(QDate(2026, 3, 10));
    v.caja->findChild<QLineEdit*>()->setCursorPosition(8);
    QTest::keyClicks(v.caja, QStringLiteral("2027"));
    v.caja->clearFocus();
    EXPECT_EQ(v.caja->date(), QDate(2027, 3, 10));
}

// A box without keyboard tracking tells its date once, when the typing is over.
TEST(DateBox, WithoutKeyboardTrackingTheDateIsToldWhenTheBoxIsLeft)
{
    CajaEnVentana v;
    ASSERT_TRUE(v.activa);
    v.caja->setKeyboardTracking(false);
    QList<QDate> dichas;
    QObject::connect(v.caja, &QDateEdit::dateChanged, [&](const QDate& d) { dichas << d; });
    ASSERT_TRUE(test::ClicEnFecha(*v.caja, 4));
    QTest::keyClicks(v.caja, QStringLiteral("15/06/2026"));
    EXPECT_EQ(test::TextoDeFecha(*v.caja), QStringLiteral("15/06/2026"));
    EXPECT_EQ(dichas, QList<QDate>());
    QTest::keyClick(v.caja, Qt::Key_Return);
    EXPECT_EQ(dichas, QList<QDate>{QDate(2026, 6, 15)});
}

}  // namespace
}  // namespace kalmeo::platform
