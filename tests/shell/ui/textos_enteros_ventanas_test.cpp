// Every window the main window opens, in every mode it opens it in and with the panels the user's
// steps show, on the workstation's screen (1366 by 768) with the demo campus: its frame within the work area, and no label, button, check box,
// read-only box, list entry or grid heading showing its text cut.

#include "shell/ui/recorre_ventanas.h"
#include "testkit/textos_cortados.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

// The cut texts not mended yet, by window and control. One mended must leave the list.
const QSet<QString>& cortesPendientes()
{
    static const QSet<QString> lista = {
    };
    return lista;
}

class TextosEnteros : public RecorreVentanas {
protected:
    TextosEnteros() { concedeTodasLasEntradas(); }

    // Opens the window in its mode (and the panel the user's steps show, when given) and notes what
    // it shows cut.
    void revisa(const QString& nombre, const QString& modo, const PanelDeVentana* panel = nullptr)
    {
        if (QMdiSubWindow* ventana = abre(nombre, modo)) {
            const QString donde = muestraPanel(ventana, nombre, modo, panel);
            const QRect area = main.mdiArea()->viewport()->rect();
            if (!area.contains(ventana->geometry()))
                anota(nombre, QStringLiteral("(frame)"),
                      QStringLiteral("%1: frame %2x%3 at %4,%5 in a work area of %6x%7")
                              .arg(donde)
                              .arg(ventana->width())
                              .arg(ventana->height())
                              .arg(ventana->x())
                              .arg(ventana->y())
                              .arg(area.width())
                              .arg(area.height()));
            for (const test::Recorte& r : test::TextosCortados(*ventana->widget()))
                anota(nombre, r.control, donde + QStringLiteral(": ") + r.detalle);
            const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
            if (!carpeta.isEmpty())
                ventana->grab().save(QDir(carpeta).filePath(QString(donde).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                                            QStringLiteral(".png")));
        } else if (QWidget* propia = suelta(nombre)) {
            for (const test::Recorte& r : test::TextosCortados(*propia))
                anota(nombre, r.control, nombre + QStringLiteral(": ") + r.detalle);
        }
        cierraLasVentanas(main);
    }

    void anota(const QString& ventana, const QString& control, const QString& detalle)
    {
        QStringList& lista = hallados[ventana + QLatin1Char(' ') + control];
        if (!lista.contains(detalle))
            lista << detalle;
    }

    QMap<QString, QStringList> hallados;
};

TEST_F(TextosEnteros, EveryWindowShowsItsTextsWhole)
{
    for (const VentanaEnModo& v : ventanasEnSusModos(main.registry()))
        revisa(v.nombre, v.modo);
    for (const PanelDeVentana& p : panelesDeVentanas())
        revisa(QString::fromLatin1(p.ventana), QString::fromLatin1(p.modo), &p);

    // With KALMEO_RECORTES naming a file, every cut text found goes there, one line each.
    if (QFile todos(qEnvironmentVariable("KALMEO_RECORTES")); !todos.fileName().isEmpty() && todos.open(QIODevice::WriteOnly))
        for (auto it = hallados.cbegin(); it != hallados.cend(); ++it)
            todos.write((it.key() + QStringLiteral(" — ") + it.value().join(QStringLiteral(" | ")) + QLatin1Char('\n')).toUtf8());
    QStringList nuevos, mendados;
    for (auto it = hallados.cbegin(); it != hallados.cend(); ++it)
        if (!cortesPendientes().contains(it.key()))
            nuevos << it.key() + QStringLiteral(" — ") + it.value().join(QStringLiteral(" | "));
    for (const QString& clave : cortesPendientes())
        if (!hallados.contains(clave))
            mendados << clave;
    mendados.sort();
    EXPECT_TRUE(nuevos.isEmpty()) << "texts cut:\n" << nuevos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mendados.isEmpty()) << "shown whole now, take them off the list:\n"
                                    << mendados.join(QLatin1Char('\n')).toStdString();
    revisaElRecorrido();
}

}  // namespace
}  // namespace kalmeo::shell
