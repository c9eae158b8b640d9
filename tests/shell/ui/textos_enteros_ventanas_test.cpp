// Every window the main window opens, in every mode it opens it in and with the panels the user's
// steps show, on the workstation's screen (1366 by 768) with the demo campus: its frame within the work area, and no label, button, check box,
// read-only box, list entry, grid heading or grid cell showing its text cut.

#include "shell/ui/recorre_ventanas.h"
#include "testkit/textos_cortados.h"

#include <QDir>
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

// The grid columns that show a cell of the demo's rows cut not mended yet, by window and grid. One
// mended must leave the list.
const QSet<QString>& columnasPendientes()
{
    static const QSet<QString> lista = {
    };
    return lista;
}

class TextosEnteros : public RecorreVentanas {
protected:
    TextosEnteros() { concedeTodasLasEntradas(); }

    QMap<QString, QStringList> hallados;
};

TEST_F(TextosEnteros, EveryWindowShowsItsTextsWhole)
{
    recorreTodas([this](const Abierta& a) {
        if (a.marco) {
            const QRect area = main.mdiArea()->viewport()->rect();
            if (!area.contains(a.marco->geometry()))
                anota(hallados, a.ventana, QStringLiteral("(frame)"),
                      QStringLiteral("%1: frame %2x%3 at %4,%5 in a work area of %6x%7")
                              .arg(a.donde)
                              .arg(a.marco->width())
                              .arg(a.marco->height())
                              .arg(a.marco->x())
                              .arg(a.marco->y())
                              .arg(area.width())
                              .arg(area.height()));
        }
        for (const test::Recorte& r : test::TextosCortados(*a.contenido))
            anota(hallados, a.ventana, r.control, a.donde + QStringLiteral(": ") + r.detalle);
        const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (a.marco && !carpeta.isEmpty())
            a.marco->grab().save(QDir(carpeta).filePath(QString(a.donde).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                                         QStringLiteral(".png")));
    });
    // With KALMEO_RECORTES naming a file, every cut text found goes there, one line each.
    escribeHallados(hallados, "KALMEO_RECORTES");
    comparaConPendientes(hallados, cortesPendientes(), "texts cut");
    revisaElRecorrido();
}

// Every grid column shows its heading (above) and each cell of the rows the window holds on the
// demo campus whole, at the size the window opens with on the workstation's screen.
TEST_F(TextosEnteros, EveryWindowShowsItsGridColumnsWhole)
{
    recorreTodas([this](const Abierta& a) {
        for (const test::Recorte& r : test::ColumnasCortadas(*a.contenido))
            anota(hallados, a.ventana, r.control, a.donde + QStringLiteral(": ") + r.detalle);
    });
    // With KALMEO_COLUMNAS naming a file, every cut column found goes there, one line each.
    escribeHallados(hallados, "KALMEO_COLUMNAS");
    comparaConPendientes(hallados, columnasPendientes(), "grid columns showing cells cut");
    revisaElRecorrido();
}

}  // namespace
}  // namespace kalmeo::shell
