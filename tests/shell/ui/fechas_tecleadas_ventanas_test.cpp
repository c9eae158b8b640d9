// Every date box of every window the main window opens, in every mode and with the panels the
// user's steps show, is the program's date box and takes a whole date typed from wherever a click
// left the cursor (in the day, the month, the year, after the date); a day that is none, typed
// there, is refused where it is typed and moves nothing into the month or the year.

#include "platform/ui/date_box.h"
#include "shell/ui/recorre_ventanas.h"
#include "testkit/teclea_fecha.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

// The date boxes not mended yet, by window and box. One mended must leave the list.
const QSet<QString>& fechasPendientes()
{
    static const QSet<QString> lista = {};
    return lista;
}

// A date inside the box's range whose day, month and year all differ from the box's own, where the
// range allows one: so what a click and the keys leave shows whether each part took what was typed.
QDate otraFecha(const QDateEdit& caja)
{
    const QDate d = caja.date(), lo = caja.minimumDate(), hi = caja.maximumDate();
    QDate mejor;
    for (const int anno : {d.year() - 1, d.year() + 1, d.year()})
        for (const auto& [dia, mes] : {std::pair{15, 6}, {14, 7}, {3, 9}, {21, 3}}) {
            const QDate f(anno, mes, dia);
            if (f < lo || f > hi || f == d)
                continue;
            if (dia != d.day() && mes != d.month() && anno != d.year())
                return f;
            if (!mejor.isValid())
                mejor = f;
        }
    return mejor;
}

// Where a click leaves the cursor: inside each part of the text and after it.
QList<int> clicsEn(const QString& texto)
{
    QList<int> clics;
    int desde = 0;
    for (int i = 0; i <= texto.size(); ++i)
        if (i == texto.size() || !texto[i].isDigit()) {
            if (i > desde)
                clics << (desde + i) / 2;
            desde = i + 1;
        }
    clics << static_cast<int>(texto.size());
    return clics;
}

// Leaves the box where a user finds it to type into: shown, enabled and writable.
void preparaParaTeclear(QDateEdit* caja, QWidget* ventana)
{
    QList<QWidget*> cadena;
    for (QWidget* w = caja; w && w != ventana->parentWidget(); w = w->parentWidget())
        cadena.prepend(w);
    for (QWidget* w : cadena) {
        w->setEnabled(true);
        if (!w->isVisible())
            w->show();
    }
    caja->setReadOnly(false);
}

class FechasTecleadas : public RecorreVentanas {
protected:
    FechasTecleadas() { concedeTodasLasEntradas(); }

    void revisaCaja(const QString& donde, QDateEdit* caja, QWidget* ventana)
    {
        const QString nombre = caja->objectName().isEmpty() ? QStringLiteral("(sin nombre)") : caja->objectName();
        ++revisadas;
        if (!qobject_cast<platform::DateBox*>(caja)) {
            anota(hallados, donde.section(QLatin1Char(' '), 0, 0), nombre,
                  donde + QStringLiteral(": a bare QDateEdit, not the program's date box"));
            return;
        }
        preparaParaTeclear(caja, ventana);
        procesaEventos();
        const QPointer<QDateEdit> vive(caja);
        const QDate original = caja->date();
        const QDate fecha = otraFecha(*caja);
        if (!fecha.isValid())
            return;
        const QString tecleada = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        for (const int clic : clicsEn(test::TextoDeFecha(*caja))) {
            if (!vive)
                return;
            caja->setDate(original);
            procesaEventos();
            if (!test::ClicEnFecha(*caja, clic)) {
                anota(hallados, donde.section(QLatin1Char(' '), 0, 0), nombre,
                      QStringLiteral("%1: a click at %2 of «%3» left the cursor at %4")
                              .arg(donde)
                              .arg(clic)
                              .arg(test::TextoDeFecha(*caja))
                              .arg(caja->findChild<QLineEdit*>()->cursorPosition()));
                continue;
            }
            QTest::keyClicks(caja, tecleada);
            QTest::keyClick(caja, Qt::Key_Tab);
            procesaEventos();
            if (vive && caja->date() != fecha)
                anota(hallados, donde.section(QLatin1Char(' '), 0, 0), nombre,
                      QStringLiteral("%1: %2 typed after a click at %3 of «%4» gave %5")
                              .arg(donde, tecleada)
                              .arg(clic)
                              .arg(original.toString(QStringLiteral("dd/MM/yyyy")), caja->date().toString(QStringLiteral("dd/MM/yyyy"))));
        }
        if (!vive)
            return;
        // A day of 32 typed in the day: the "2" is refused there, the month and year stay.
        caja->setDate(original);
        procesaEventos();
        if (test::ClicEnFecha(*caja, clicsEn(test::TextoDeFecha(*caja)).front())) {
            QTest::keyClicks(caja, QStringLiteral("32"));
            const QString mientras = test::TextoDeFecha(*caja);
            QTest::keyClick(caja, Qt::Key_Tab);
            procesaEventos();
            if (vive && (mientras.startsWith(QLatin1String("32")) || caja->date().month() != original.month() ||
                         caja->date().year() != original.year()))
                anota(hallados, donde.section(QLatin1Char(' '), 0, 0), nombre,
                      QStringLiteral("%1: a day 32 typed into «%2» showed «%3» and left %4")
                              .arg(donde, original.toString(QStringLiteral("dd/MM/yyyy")), mientras,
                                   caja->date().toString(QStringLiteral("dd/MM/yyyy"))));
        }
        if (vive)
            caja->setDate(original);
    }

    QMap<QString, QStringList> hallados;
    int revisadas = 0;
};

TEST_F(FechasTecleadas, EveryDateBoxTakesADateTypedWholeFromWhereverTheClickLeftTheCursor)
{
    recorreTodas([this](const Abierta& a) {
        for (QDateEdit* caja : a.contenido->findChildren<QDateEdit*>())
            if (!caja->objectName().startsWith(QLatin1String("qt_")))
                revisaCaja(a.donde, caja, a.contenido);
    });
    // With KALMEO_FECHAS naming a file, every date box that failed goes there, one line each.
    escribeHallados(hallados, "KALMEO_FECHAS");
    comparaConPendientes(hallados, fechasPendientes(), "date boxes that do not take a date typed whole");
    EXPECT_GT(revisadas, 60) << "date boxes looked at";
    revisaElRecorrido();
}

}  // namespace
}  // namespace kalmeo::shell
