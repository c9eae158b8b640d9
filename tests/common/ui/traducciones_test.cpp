// Qt's standard dialogs in Spanish once the program has loaded Qt's translations.

#include "common/ui/traducciones.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QToolBar>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

using namespace kalmeo::common;

TEST(TraduccionesQt, TheStandardDialogsSpeakSpanish)
{
    std::unique_ptr<QTranslator> traductor(CargaTraduccionesQt(*qApp));
    ASSERT_NE(traductor, nullptr) << "qt6-translations-l10n en " << carpetaTraduccionesQt().toStdString();

    // The preview's toolbar, texts and tooltips.
    QPrintPreviewDialog vista;
    QStringList herramientas;
    for (QToolBar* barra : vista.findChildren<QToolBar*>())
        for (QAction* a : barra->actions())
            if (!a->isSeparator())
                herramientas << a->text() << a->toolTip();
    for (const char* texto : {"Ajustar ancho", "Ajustar página", "Acercar", "Alejar", "Imprimir", "Configuración de página"})
        EXPECT_TRUE(herramientas.contains(QString::fromUtf8(texto))) << texto;
    for (const char* ingles : {"Fit width", "Fit page", "Zoom in", "Print", "Page setup"})
        EXPECT_FALSE(herramientas.contains(QString::fromLatin1(ingles))) << ingles;

    // The print dialog's buttons.
    QPrinter impresora;
    QPrintDialog dialogo(&impresora);
    QStringList botones;
    for (QAbstractButton* b : dialogo.findChildren<QAbstractButton*>())
        botones << b->text();
    EXPECT_TRUE(botones.contains(QStringLiteral("Cancelar"))) << botones.join('|').toStdString();
    EXPECT_TRUE(botones.contains(QStringLiteral("Im&primir"))) << botones.join('|').toStdString();

    // A box's standard buttons.
    QMessageBox caja(QMessageBox::Question, QStringLiteral("Kalmeo"), QStringLiteral("¿Continuar?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(caja.button(QMessageBox::Yes)->text(), QStringLiteral("&Sí"));
    EXPECT_EQ(caja.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));

    QCoreApplication::removeTranslator(traductor.get());
}

// A date box shows the date in Chilean Spanish whatever the workstation's own language.
TEST(TraduccionesQt, DateBoxesShowTheDateInSpanish)
{
    const QLocale previo;
    QLocale::setDefault(QLocale::c());
    std::unique_ptr<QTranslator> traductor(CargaTraduccionesQt(*qApp));
    QDateEdit fecha(QDate(2026, 12, 19));
    fecha.ensurePolished();
    EXPECT_EQ(fecha.findChild<QLineEdit*>()->text(), QStringLiteral("19-12-2026"));
    // A box given a format of its own keeps it.
    QDateEdit propia(QDate(2026, 12, 19));
    propia.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    propia.ensurePolished();
    EXPECT_EQ(propia.findChild<QLineEdit*>()->text(), QStringLiteral("19/12/2026"));
    if (traductor)
        QCoreApplication::removeTranslator(traductor.get());
    QLocale::setDefault(previo);
}

// A date typed into a box as a user types it, separators included or not, is the date the box then
// holds, in the program's format and in the workstation's own.
TEST(TraduccionesQt, ADateTypedWholeIsTheDateTheBoxHolds)
{
    std::unique_ptr<QTranslator> traductor(CargaTraduccionesQt(*qApp));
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
        QWidget ventana;
        auto* fecha = new QDateEdit(QDate(2026, 12, 29), &ventana);
        if (*c.formato)
            fecha->setDisplayFormat(QString::fromLatin1(c.formato));
        fecha->setCalendarPopup(true);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        fecha->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(fecha, QString::fromLatin1(c.tecleado));
        QTest::keyClick(fecha, Qt::Key_Tab);
        EXPECT_EQ(fecha->date(), c.fecha) << c.formato << " " << c.tecleado << ": "
                                          << fecha->findChild<QLineEdit*>()->text().toStdString();
    }
    if (traductor)
        QCoreApplication::removeTranslator(traductor.get());
}
