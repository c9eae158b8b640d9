// Every limited box of every window the main window opens refuses a paste one character too long,
// naming its field, and keeps its text. The windows come from the registry (and the modes the
// "Herramientas" entries open them in); every source file that limits a box must have had a box
// reached, so a window added with limited boxes that nothing here opens fails the test.

#include "common/anchos.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/system_folder.h"
#include "common/ui/anchos.h"
#include "menu/menu_tree.h"
#include "menu/modos.h"
#include "platform/ui/dialogs.h"
#include "shell/ui/comandos_barras.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_main.h"
#include "shell/ui/recorre_ventanas.h"
#include "shell/ui/window_registry.h"
#include "students/comunes_prueba.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

QString textoDe(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    return qobject_cast<const QTextEdit*>(w)->toPlainText();
}

// Writable, enabled, its cursor at the end and nothing selected, as a user would find it to paste.
void preparaParaPegar(QWidget* caja)
{
    for (QWidget* w = caja; w; w = w->parentWidget())
        w->setEnabled(true);
    if (auto* l = qobject_cast<QLineEdit*>(caja)) {
        l->setReadOnly(false);
        l->deselect();
        l->end(false);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(caja)) {
        p->setReadOnly(false);
        p->moveCursor(QTextCursor::End);
    } else if (auto* t = qobject_cast<QTextEdit*>(caja)) {
        t->setReadOnly(false);
        t->moveCursor(QTextCursor::End);
    }
}

// The source files under src/ that limit a box.
QSet<QString> archivosQueLimitan()
{
    QSet<QString> archivos;
    const QString raiz = test::sourceDir() + QStringLiteral("/src");
    const QRegularExpression llamada(QStringLiteral("\\bLimitaCajas?\\("));
    QDirIterator it(raiz, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (ruta.endsWith(QLatin1String("/common/ui/anchos.cpp")))
            continue;
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly) && llamada.match(QString::fromUtf8(f.readAll())).hasMatch())
            archivos << QStringLiteral("src") + ruta.mid(raiz.size());
    }
    return archivos;
}

// Files whose limited boxes only appear past a step this test does not take (a row chosen, a
// campus variant, a dialog a button opens), each with why. One that gets reached must leave the list.
const QSet<QString>& sinAlcanzar()
{
    // Not yet reached: a dialog a window's button opens (the item editor of the evaluation
    // formats), windows the demo campus does not load (cash desks, QRA001's academy frames,
    // sports-workshop receipts, the enquiries, the precautionary measures' editor).
    static const QSet<QString> archivos = {
        QStringLiteral("src/academic/sheets/ui/form_formato_evaluacion.cpp"),
        QStringLiteral("src/attendance/ui/form_medidas_cautelares.cpp"),
        QStringLiteral("src/finance/cashdesk/ui/cargos_tol.cpp"),
        QStringLiteral("src/finance/cashdesk/ui/form_boletas_talleres.cpp"),
        QStringLiteral("src/finance/cashdesk/ui/form_cajas.cpp"),
        QStringLiteral("src/students/admissions/ui/form_crm_interesados.cpp"),
    };
    return archivos;
}

class CajasLimitadasVentanas : public ::testing::Test {
protected:
    CajasLimitadasVentanas()
    {
        abreSesionAdmin(db, main);
        // The blacklist opens on the network's shared database.
        common::loginState().ServidorBD = db.account().server;
        concedeTodasLasEntradas();
        procesaEventos();
        // A box opened outside the dialogs seam is closed at once: nothing may wait on it here.
        QObject::connect(&vigia, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        vigia.start(50);
    }
    ~CajasLimitadasVentanas() override
    {
        vigia.stop();
        cierraSesionAdmin(main);
    }

    // Pastes one character too many into every limited box not seen yet.
    void pegaEnCajas(const QString& ventana)
    {
        for (QWidget* caja : common::CajasLimitadas()) {
            if (vistas.contains(caja))
                continue;
            vistas << caja;
            alcanzados << common::OrigenDeCaja(caja);
            preparaParaPegar(caja);
            const QString antes = textoDe(caja);
            const int largo = common::LargoCaja(caja);
            const qsizetype sobra = std::max<qsizetype>(1, largo + 1 - common::CaracteresDe(antes));
            QGuiApplication::clipboard()->setText(QString(sobra, QLatin1Char('1')));
            const qsizetype mensajes = respuestas.textos.size();
            // Ctrl+V as the keyboard sends it, its text the control character.
            QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
            procesaEventos();
            const QString donde = ventana + QLatin1Char('/') + caja->objectName() + QStringLiteral(" (") +
                                  common::OrigenDeCaja(caja) + QLatin1Char(')');
            const QString campo = QLatin1Char('"') + common::CampoDeCaja(caja) + QLatin1Char('"');
            if (textoDe(caja) != antes)
                fallas << donde + QStringLiteral(": took the paste, now «%1»").arg(textoDe(caja));
            else if (respuestas.textos.size() != mensajes + 1 || !respuestas.textos.last().contains(campo))
                fallas << donde + QStringLiteral(": no message naming %1 (%2)")
                                      .arg(campo, respuestas.textos.mid(mensajes).join(QLatin1Char('|')));
            ++revisadas;
        }
    }

    void revisa(const QString& nombre, const QString& modo = {})
    {
        QMdiSubWindow* ventana = modo.isEmpty() ? main.registry().open(nombre) : main.registry().open(nombre, modo);
        procesaEventos();
        if (ventana)
            pegaEnCajas(nombre + (modo.isEmpty() ? QString() : QLatin1Char(' ') + modo));
        cierraLasVentanas(main);
        // A new box may take the address of one gone with its window: only the boxes alive count.
        vistas.clear();
        for (QWidget* caja : common::CajasLimitadas())
            vistas << caja;
    }

    test::SystemFolder sistema;
    test::TestDatabase db;
    std::unique_ptr<test::TestDatabase> comunes = test::CreaComunesPrueba();
    Respuestas respuestas;
    Form_main main;
    QTimer vigia;
    QSet<QWidget*> vistas;
    QSet<QString> alcanzados;
    QStringList fallas;
    int revisadas = 0;
};

TEST_F(CajasLimitadasVentanas, EveryLimitedBoxRefusesAPasteOneCharacterTooLong)
{
    for (const VentanaEnModo& v : ventanasEnSusModos(main.registry()))
        revisa(v.nombre, v.modo);

    EXPECT_EQ(fallas, QStringList());
    EXPECT_GT(revisadas, 100);
    QStringList sinRevisar;
    for (const QString& archivo : archivosQueLimitan())
        if (!alcanzados.contains(archivo) && !sinAlcanzar().contains(archivo))
            sinRevisar << archivo;
    sinRevisar.sort();
    EXPECT_EQ(sinRevisar, QStringList()) << "files that limit boxes no window opened here showed";
    QStringList yaAlcanzados;
    for (const QString& archivo : sinAlcanzar())
        if (alcanzados.contains(archivo))
            yaAlcanzados << archivo;
    EXPECT_EQ(yaAlcanzados, QStringList()) << "reached now: take them off the list";
}

}  // namespace
}  // namespace kalmeo::shell
