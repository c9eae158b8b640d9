// Qt's standard dialogs in Spanish once the program has loaded Qt's translations.

#include "common/ui/traducciones.h"
#include "platform/ui/date_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

using namespace kalmeo::common;

// The dialogs are built but never shown, and their texts are read from their child objects. The
// translator is installed first, because the dialogs take their texts as they are built.
TEST(TraduccionesQt, TheStandardDialogsSpeakSpanish)
{
    std::unique_ptr<QTranslator> traductor(CargaTraduccionesQt(*qApp));
    ASSERT_NE(traductor, nullptr) << "qt6-translations-l10n en " << carpetaTraduccionesQt().toStdString();

    // The preview's toolbar, texts and tooltips.
    QPrintPreviewDialog vista;
    QStringList herramientas;
    // Texts and tooltips go into one list, and contains() compares whole strings: "Print" below is
    // found only if some entry is exactly that word.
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
    // text() keeps the & that marks the shortcut letter, so the expected string carries it too.
    EXPECT_TRUE(botones.contains(QStringLiteral("Im&primir"))) << botones.join('|').toStdString();

    // A box's standard buttons.
    QMessageBox caja(QMessageBox::Question, QStringLiteral("Kalmeo"), QStringLiteral("¿Continuar?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(caja.button(QMessageBox::Yes)->text(), QStringLiteral("&Sí"));
    EXPECT_EQ(caja.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));

    // Taken out of the application while the pointer still owns it, so later tests in this process
    // start without it.
    QCoreApplication::removeTranslator(traductor.get());
}

// A date box shows the date in Chilean Spanish whatever the workstation's own language.
TEST(TraduccionesQt, DateBoxesShowTheDateInSpanish)
{
    // A default-built QLocale copies the current default, which is put back at the end.
    const QLocale previo;
    QLocale::setDefault(QLocale::c());
    // A null result is accepted here, unlike in the test above: the date must come out the same
    // with or without a translator.
    std::unique_ptr<QTranslator> traductor(CargaTraduccionesQt(*qApp));
    kalmeo::platform::DateBox fecha(QDate(2026, 12, 19));
    fecha.ensurePolished();
    // Day 19 cannot be a month, so a swapped order would show.
    EXPECT_EQ(fecha.findChild<QLineEdit*>()->text(), QStringLiteral("19-12-2026"));
    if (traductor)
        QCoreApplication::removeTranslator(traductor.get());
    QLocale::setDefault(previo);
}
