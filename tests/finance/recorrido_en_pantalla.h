#pragma once
// A walk of the demo campus on the cashier's screen (1366 by 768), the main window maximised as
// after the login: the workbooks the windows hand the desktop are kept to be read back, in a home
// folder of the test's own. With KALMEO_CAPTURAS naming a folder, the screen as the user sees it is
// kept there at each step asked for.

#include "common/ui/documentos.h"
#include "students/recorrido_demo.h"
#include "testkit/env_scope.h"
#include "testkit/textos_cortados.h"

namespace kalmeo::test {

class RecorridoEnPantalla : public RecorridoDemo {
protected:
    explicit RecorridoEnPantalla(bool conPasos = true) : RecorridoDemo(conPasos)
    {
        common::setAbreDocumento([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
        main.showMaximized();
        procesa();
    }
    ~RecorridoEnPantalla() override { common::setAbreDocumento({}); }

    // The screen now, main window and all.
    void pantalla(const char* nombre)
    {
        procesa();
        const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (!carpeta.isEmpty())
            main.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
    }
    // The texts the window shows cut, one line each.
    static QStringList cortados(const QWidget* w)
    {
        QStringList t;
        for (const Recorte& r : TextosCortados(*w))
            t << r.control + QStringLiteral(": ") + r.detalle;
        return t;
    }
    // The grid columns the window shows a cell of cut, one line each.
    static QStringList columnasCortadas(const QWidget* w)
    {
        QStringList t;
        for (const Recorte& r : ColumnasCortadas(*w))
            t << r.control + QStringLiteral(": ") + r.detalle;
        return t;
    }

    QTemporaryDir casa;
    EnvScope documentos{"HOME", casa.path()};  // the workbooks go to the user's documents folder
    QStringList abiertos;                       // what the windows handed the desktop, in order
};

}  // namespace kalmeo::test
