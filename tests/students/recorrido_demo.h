#pragma once
// The demo campus walked from the main window's menus and "Herramientas" as its administrator walks
// it, in a program folder of the test's own (the report staging files and correo.cfg are written
// there). The campus is the one scripts/run makes: the demo's rows and then the areas' own demo
// steps, as kalmeo-demo runs them. With KALMEO_CAPTURAS naming a folder, the windows and printed reports a walk asks for are
// also kept there, to be looked at.

#include "shell/ui/comandos_sueltos.h"
#include "students/admision_ventanas.h"
#include "tools/pasos_demo.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace kalmeo::test {

class RecorridoDemo : public AdmisionVentanas {
protected:
    // `conPasos` false: a walk that first lays databases of its own beside the campus runs the
    // steps it needs itself, once they are there.
    explicit RecorridoDemo(bool conPasos = true)
    {
        common::loginState().RutaApp = programa.path() + QLatin1Char('/');
        QDir(programa.path()).mkdir(QStringLiteral("rpt"));
        shell::instalaComandosSueltos(main, nullptr);
        if (conPasos)
            for (const auto& [nombre, carga] : demo::pasos())
                carga(cn());
    }

    // The window a menu or "Herramientas" entry opens, as the user opens it.
    QWidget* desdeMenu(const char* accion, const char* nombre)
    {
        QAction* a = main.findChild<QAction*>(QString::fromLatin1(accion));
        if (!a) {
            ADD_FAILURE() << "no menu entry " << accion;
            return nullptr;
        }
        a->trigger();
        procesa();
        return ventana(nombre);
    }
    // A database beside the campus filled from a folder's *.sql and then its demo/*.sql, as
    // scripts/lib/demo.sh does (the accounting company, the legacy 2004 year).
    void creaDesdeCarpeta(const QString& base, const QString& carpeta)
    {
        cn().execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(base));
        cn().execute(QStringLiteral("USE `%1`").arg(base));
        for (const QString& sub : {QString(), QStringLiteral("/demo")}) {
            const QDir dir(test::sourceDir() + carpeta + sub);
            for (const QString& archivo : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
                test::runSqlFile(cn(), dir.filePath(archivo));
        }
        cn().execute(QStringLiteral("USE `%1`").arg(db.name()));
    }
    static void captura(QWidget* w, const QString& nombre)
    {
        const QString destino = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (destino.isEmpty() || !w)
            return;
        w->grab().save(QDir(destino).filePath(nombre + QStringLiteral(".png")));
    }
    // The whole screen as the user sees it: the main window maximised on the workstation's 1366 by
    // 768 screen, with the windows it holds.
    void pantalla(const QString& nombre)
    {
        const QString destino = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (destino.isEmpty())
            return;
        procesa();
        main.grab().save(QDir(destino).filePath(nombre + QStringLiteral(".png")));
    }
    static void guardaPdf(const QString& pdf, const QString& nombre)
    {
        const QString destino = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (destino.isEmpty())
            return;
        const QString copia = QDir(destino).filePath(nombre + QStringLiteral(".pdf"));
        QFile::remove(copia);
        QFile::copy(pdf, copia);
    }

    QTemporaryDir programa;
};

}  // namespace kalmeo::test
