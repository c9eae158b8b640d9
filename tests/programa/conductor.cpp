// Drives the built program from inside, as a user would, for the test that starts it the way
// scripts/run does. Qt loads it into the program as a generic plugin (QT_QPA_GENERIC_PLUGINS=
// kalmeoconductor, QT_PLUGIN_PATH naming this plugin's folder); the program itself carries no test
// hook. Environment:
//   KALMEO_CONDUCTOR_SALIDA   folder where it writes what it saw (informe.txt, the PDF, screenshots)
//   KALMEO_CONDUCTOR_USUARIO, KALMEO_CONDUCTOR_CLAVE   the login
//   KALMEO_CONDUCTOR_CLAVE_DE a file holding what a set-up printed ("Usuario: X", then
//                             "Contraseña: Y"): the password of the login's user is read there when
//                             the login begins, where KALMEO_CONDUCTOR_CLAVE gives none
//   KALMEO_CONDUCTOR_VENTANAS menu items (objectNames, separated by commas) whose windows it opens
//                             and closes, one after the other, before the report's
//   KALMEO_CONDUCTOR_MENU     the menu item of the report to run (its objectName)
//   KALMEO_CONDUCTOR_LIMITE   the seconds it waits for the whole of it (60 by default)
// Steps: log in; open and close each window; run the report's menu item; on the report preview,
// note its title and its toolbar's texts, print the report to informe.pdf through the preview, open
// the print dialog and note its buttons; then end the program. Every message box met on the way is
// noted and answered with its default button.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

class Guion : public QObject {
public:
    Guion()
        : salida_(qEnvironmentVariable("KALMEO_CONDUCTOR_SALIDA")),
          usuario_(qEnvironmentVariable("KALMEO_CONDUCTOR_USUARIO")),
          clave_(qEnvironmentVariable("KALMEO_CONDUCTOR_CLAVE")),
          menu_(qEnvironmentVariable("KALMEO_CONDUCTOR_MENU")),
          ventanas_(qEnvironmentVariable("KALMEO_CONDUCTOR_VENTANAS").split(QLatin1Char(','), Qt::SkipEmptyParts)),
          limite_(qEnvironmentVariableIntValue("KALMEO_CONDUCTOR_LIMITE") > 0
                      ? qEnvironmentVariableIntValue("KALMEO_CONDUCTOR_LIMITE")
                      : 60)
    {
        reloj_.start();
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Guion::paso);
        timer->start(150);
    }

private:
    enum class Etapa { Login, Ventanas, Menu, Vista, Fin };

    void anota(const QString& clave, const QString& valor)
    {
        QFile f(QDir(salida_).filePath(QStringLiteral("informe.txt")));
        if (!f.open(QIODevice::Append | QIODevice::Text))
            return;
        QTextStream(&f) << clave << '=' << QString(valor).replace(QLatin1Char('\n'), QLatin1String("\\n")) << '\n';
    }

    template <typename T>
    T* visible(const QString& nombre = {})
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            T* t = qobject_cast<T*>(w);
            if (t && t->isVisible() && (nombre.isEmpty() || t->objectName() == nombre))
                return t;
        }
        return nullptr;
    }

    void termina(int codigo)
    {
        etapa_ = Etapa::Fin;
        anota(QStringLiteral("fin"), QString::number(codigo));
        QCoreApplication::exit(codigo);
    }

    void paso()
    {
        if (etapa_ == Etapa::Fin)
            return;
        if (reloj_.elapsed() > limite_ * 1000LL) {
            anota(QStringLiteral("error"), QStringLiteral("tiempo agotado en la etapa %1").arg(int(etapa_)));
            termina(3);
            return;
        }
        if (auto* caja = visible<QMessageBox>()) {
            anota(QStringLiteral("caja"), caja->windowTitle() + QStringLiteral(": ") + caja->text());
            if (QAbstractButton* b = caja->defaultButton() ? caja->defaultButton() : caja->buttons().value(0))
                b->click();
            return;
        }
        switch (etapa_) {
        case Etapa::Login:
            if (QWidget* login = visible<QWidget>(QStringLiteral("frmLogin"))) {
                login->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(usuario_);
                if (clave_.isEmpty())
                    clave_ = claveImpresa(qEnvironmentVariable("KALMEO_CONDUCTOR_CLAVE_DE"));
                login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(clave_);
                anota(QStringLiteral("colegio"), login->findChild<QComboBox*>(QStringLiteral("cmb_colegio"))->currentText());
                if (QWidget* foco = QApplication::focusWidget())
                    anota(QStringLiteral("foco"), foco->objectName());
                etapa_ = Etapa::Ventanas;
                login->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            }
            return;
        case Etapa::Ventanas:
            if (QWidget* main = visible<QWidget>(QStringLiteral("Form_main")))
                abreVentanas(main);
            return;
        case Etapa::Menu:
            if (QWidget* main = visible<QWidget>(QStringLiteral("Form_main"))) {
                QAction* item = main->findChild<QAction*>(menu_);
                if (!item) {
                    anota(QStringLiteral("error"), QStringLiteral("no hay ítem ") + menu_);
                    termina(4);
                    return;
                }
                if (main->windowTitle() != ventanaPrincipal_)
                    anota(QStringLiteral("ventana"), main->windowTitle());
                etapa_ = Etapa::Vista;
                item->trigger();
            }
            return;
        case Etapa::Vista:
            if (auto* vista = visible<QDialog>(QStringLiteral("vistaPrevia"))) {
                revisaVista(vista);
                termina(0);
            }
            return;
        case Etapa::Fin:
            return;
        }
    }

    // The password printed for the login's user in a set-up's output: the "Contraseña:" line after
    // its "Usuario:" line.
    QString claveImpresa(const QString& archivo) const
    {
        QFile f(archivo);
        if (archivo.isEmpty() || !f.open(QIODevice::ReadOnly))
            return {};
        bool suya = false;
        for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (linea.startsWith(QLatin1String("Usuario: ")))
                suya = linea.mid(9).trimmed() == usuario_;
            else if (suya && linea.startsWith(QStringLiteral("Contraseña: ")))
                return linea.mid(12).trimmed();
        }
        return {};
    }

    // One window a step: the last one opened is noted and closed, then the next menu item runs.
    void abreVentanas(QWidget* main)
    {
        auto* area = main->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
        if (!abierta_.isEmpty()) {
            QWidget* ventana = nullptr;
            if (area && area->activeSubWindow())
                ventana = area->activeSubWindow()->widget();
            if (!ventana)
                return;  // not shown yet
            anota(QStringLiteral("abierta"), abierta_ + QLatin1Char('|') + ventana->objectName() + QLatin1Char('|') +
                                                 ventana->windowTitle());
            ventana->grab().save(QDir(salida_).filePath(abierta_ + QStringLiteral(".png")));
            area->activeSubWindow()->close();
            abierta_.clear();
            return;
        }
        if (area && !area->subWindowList().isEmpty())
            return;  // the last one still closing
        if (ventanas_.isEmpty()) {
            if (main->windowTitle() != ventanaPrincipal_) {
                ventanaPrincipal_ = main->windowTitle();
                anota(QStringLiteral("ventana"), ventanaPrincipal_);
            }
            etapa_ = Etapa::Menu;
            return;
        }
        const QString nombre = ventanas_.takeFirst();
        QAction* item = main->findChild<QAction*>(nombre);
        if (!item) {
            anota(QStringLiteral("error"), QStringLiteral("no hay ítem ") + nombre);
            termina(4);
            return;
        }
        abierta_ = nombre;
        item->trigger();
    }

    void revisaVista(QDialog* vista)
    {
        anota(QStringLiteral("vista"), vista->windowTitle());
        vista->grab().save(QDir(salida_).filePath(QStringLiteral("vista.png")));
        QStringList textos;
        for (QToolButton* b : vista->findChildren<QToolButton*>())
            textos << b->text() + QLatin1Char('|') + b->toolTip();
        anota(QStringLiteral("herramientas"), textos.join(QLatin1Char(';')));

        // Saved from the preview as the user's "Guardar PDF" does.
        QMetaObject::invokeMethod(vista, "writePdf", Q_ARG(QString, QDir(salida_).filePath(QStringLiteral("informe.pdf"))));

        // The print dialog the preview's "Print" button opens, in the program's language.
        QPrinter otra;
        QPrintDialog dialogo(&otra, vista);
        dialogo.show();
        QCoreApplication::processEvents();
        dialogo.grab().save(QDir(salida_).filePath(QStringLiteral("imprimir.png")));
        QStringList botones;
        for (QAbstractButton* b : dialogo.findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty())
                botones << b->text();
        anota(QStringLiteral("dialogo"), dialogo.windowTitle() + QLatin1Char('|') + botones.join(QLatin1Char(';')));
        dialogo.reject();
        vista->close();
    }

    QString salida_, usuario_, clave_, menu_;
    QStringList ventanas_;
    int limite_;
    QString abierta_;           // the menu item whose window is being waited for
    QString ventanaPrincipal_;  // the main window's title, once noted
    QElapsedTimer reloj_;
    Etapa etapa_ = Etapa::Login;
};

class Conductor : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "conductor.json")
public:
    QObject* create(const QString&, const QString&) override { return new Guion; }
};

}  // namespace

#include "conductor.moc"
