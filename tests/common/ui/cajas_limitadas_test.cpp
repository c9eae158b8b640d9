// Limited boxes: typing stops at the width; a paste, a drop or an input method's text that does not
// fit is refused whole with a message naming the field, and the box keeps what it had; text the
// program puts in is shown whole.

#include "common/anchos.h"
#include "common/ui/anchos.h"
#include "testkit/scripted_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

namespace kalmeo::common {
namespace {

using test::ScriptedDialogs;

QString textoDe(QWidget* w)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    return qobject_cast<QTextEdit*>(w)->toPlainText();
}

void ponTexto(QWidget* w, const QString& t)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        l->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(t);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(t);
    else
        qobject_cast<QTextEdit*>(w)->setPlainText(t);
    // The cursor at the end, nothing selected, as after typing.
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->moveCursor(QTextCursor::End);
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        e->moveCursor(QTextCursor::End);
}

// Where the keys go, and where the mouse, its menu and drops go.
QWidget* teclas(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->lineEdit();
    return w;
}
QWidget* raton(QWidget* w)
{
    if (auto* a = qobject_cast<QAbstractScrollArea*>(w))
        return a->viewport();
    return teclas(w);
}

// The ways a user pastes into a box.
struct Pegado {
    const char* como;
    std::function<void(QWidget*, const QString&)> pega;
};

void pegaConTeclas(QWidget* w, const QString& t, Qt::Key tecla, Qt::KeyboardModifiers mod)
{
    QGuiApplication::clipboard()->setText(t);
    QTest::keyClick(teclas(w), tecla, mod);
}

void pegaConMenu(QWidget* w, const QString& t)
{
    QGuiApplication::clipboard()->setText(t);
    QWidget* destino = raton(w);
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), destino->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(destino, &e);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the box shows its menu";
    QAction* pegar = nullptr;
    for (QAction* a : menu->actions())
        if (EsPegar(a))
            pegar = a;
    ASSERT_NE(pegar, nullptr);
    pegar->trigger();
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void suelta(QWidget* w, const QString& t)
{
    QWidget* destino = raton(w);
    QMimeData datos;
    datos.setText(t);
    const QPointF punto(destino->width() - 2, destino->height() / 2);
    QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &entra);
    QDragMoveEvent mueve(punto.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &mueve);
    QDropEvent cae(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &cae);
    QCoreApplication::processEvents();  // the message of a refused drop comes after the drop
}

void escribeConMetodo(QWidget* w, const QString& t)
{
    QInputMethodEvent e;
    e.setCommitString(t);
    QCoreApplication::sendEvent(teclas(w), &e);
}

const Pegado kPegados[] = {
    {"Ctrl+V", [](QWidget* w, const QString& t) { pegaConTeclas(w, t, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", [](QWidget* w, const QString& t) { pegaConTeclas(w, t, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"context menu", pegaConMenu},
    {"drag and drop", suelta},
    {"input method", escribeConMetodo},
};

// The kinds of limited box, each in a window with its label, as the windows build them.
struct Caja {
    const char* clase;
    std::function<QWidget*(QWidget* ventana)> crea;
};
const Caja kCajas[] = {
    {"QLineEdit", [](QWidget* v) { return new QLineEdit(v); }},
    {"QComboBox",
     [](QWidget* v) {
         auto* c = new QComboBox(v);
         c->setEditable(true);
         return c;
     }},
    {"QPlainTextEdit", [](QWidget* v) { return new QPlainTextEdit(v); }},
    {"QTextEdit", [](QWidget* v) { return new QTextEdit(v); }},
};

class CajaLimitada : public ::testing::Test {
protected:
    // A window with the box in a form row labelled "Nº de Cuenta:", limited to five characters.
    QWidget* enVentana(const Caja& c, const std::function<void(QWidget*)>& alArmar = {})
    {
        ventana = std::make_unique<QWidget>();
        QWidget* caja = c.crea(ventana.get());
        auto* f = new QFormLayout(ventana.get());
        f->addRow(QStringLiteral("Nº de &Cuenta:"), caja);
        LimitaCaja(caja, 5);
        if (alArmar)
            alArmar(caja);  // what the window's constructor does after limiting the box
        ventana->resize(300, 200);
        ventana->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        return caja;
    }

    std::unique_ptr<QWidget> ventana;
};

TEST_F(CajaLimitada, APasteThatDoesNotFitIsRefusedNamingTheFieldAndTheBoxKeepsItsText)
{
    for (const Caja& c : kCajas)
        for (const Pegado& p : kPegados) {
            SCOPED_TRACE(std::string(c.clase) + " " + p.como);
            QWidget* caja = enVentana(c);
            ponTexto(caja, QStringLiteral("ab"));
            {
                ScriptedDialogs dialogos;
                dialogos.expectMessage(QStringLiteral("\"Nº de Cuenta\" admite hasta 5 caracteres y con el texto "
                                                      "pegado tendría 6"));
                p.pega(caja, QStringLiteral("1234"));
                dialogos.verify();
            }
            EXPECT_EQ(textoDe(caja), QStringLiteral("ab"));

            // What fits goes in whole, without a word.
            ScriptedDialogs sinAvisos;
            p.pega(caja, QStringLiteral("123"));
            EXPECT_EQ(CaracteresDe(textoDe(caja)), 5) << textoDe(caja).toStdString();
            EXPECT_TRUE(textoDe(caja).contains(QStringLiteral("123")));
            EXPECT_TRUE(textoDe(caja).contains(QStringLiteral("ab")));
        }
}

TEST_F(CajaLimitada, TypingStopsAtTheWidthAndAStoredValueIsShownWhole)
{
    for (const Caja& c : kCajas) {
        SCOPED_TRACE(c.clase);
        QWidget* caja = enVentana(c);
        ScriptedDialogs sinAvisos;  // typing past the width says nothing, as it always has
        QTest::keyClicks(teclas(caja), QStringLiteral("abcdefg"));
        EXPECT_EQ(textoDe(caja), QStringLiteral("abcde"));
        if (c.clase != std::string("QLineEdit") && c.clase != std::string("QComboBox")) {
            // A new line counts as one character.
            ponTexto(caja, QStringLiteral("abc"));
            QTest::keyClick(teclas(caja), Qt::Key_Return);
            QTest::keyClick(teclas(caja), Qt::Key_D);
            QTest::keyClick(teclas(caja), Qt::Key_E);
            EXPECT_EQ(textoDe(caja), QStringLiteral("abc\nd"));
        }

        // A stored value longer than the width is loaded whole, never cut; more is not typed into
        // it, and it can be shortened.
        ponTexto(caja, QStringLiteral("123456789"));
        EXPECT_EQ(textoDe(caja), QStringLiteral("123456789"));
        QTest::keyClick(teclas(caja), Qt::Key_X);
        EXPECT_EQ(textoDe(caja), QStringLiteral("123456789"));
        QTest::keyClick(teclas(caja), Qt::Key_Backspace);
        EXPECT_EQ(textoDe(caja), QStringLiteral("12345678"));
        EXPECT_EQ(LargoCaja(caja), 5);
    }
}

// A window's own key handling that types another letter in place of the key (capitals) stops at
// the width too, and a window filter installed after the limit does not take a paste before it.
class EnMayusculas final : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* k = static_cast<QKeyEvent*>(e);
        if (e->type() != QEvent::KeyPress || k->text().size() != 1 || k->text() == k->text().toUpper())
            return false;
        TecleaEnCaja(static_cast<QLineEdit*>(o), k->text().toUpper());
        return true;
    }
};

TEST_F(CajaLimitada, AWindowsOwnKeyHandlingStopsAtTheWidthAndTakesNoPasteBeforeTheLimit)
{
    EnMayusculas mayusculas;
    QWidget* caja = enVentana(kCajas[0], [&](QWidget* c) { c->installEventFilter(&mayusculas); });
    {
        ScriptedDialogs sinAvisos;
        QTest::keyClicks(caja, QStringLiteral("abcdefg"));
    }
    EXPECT_EQ(textoDe(caja), QStringLiteral("ABCDE"));
    qobject_cast<QLineEdit*>(caja)->clear();
    ScriptedDialogs dialogos;
    dialogos.expectMessage(QStringLiteral("\"Nº de Cuenta\""));
    QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    dialogos.verify();
    EXPECT_EQ(textoDe(caja), QString());

    // A filter the window installs once the box is shown runs ahead of the limit's: its own typing
    // is what stops at the width.
    caja->installEventFilter(&mayusculas);
    {
        ScriptedDialogs sinAvisos;
        QTest::keyClicks(caja, QStringLiteral("abcdefg"));
    }
    EXPECT_EQ(textoDe(caja), QStringLiteral("ABCDE"));
}

TEST_F(CajaLimitada, AFieldIsNamedByTheLabelBesideIt)
{
    QWidget v;
    auto* grilla = new QGridLayout(&v);
    auto* enGrilla = new QLineEdit(&v);
    grilla->addWidget(new QLabel(QStringLiteral("Banco"), &v), 0, 0);
    grilla->addWidget(enGrilla, 0, 1);
    auto* conAmigo = new QLineEdit(&v);
    auto* etiqueta = new QLabel(QStringLiteral("&Motivo:"), &v);
    etiqueta->setBuddy(conAmigo);
    grilla->addWidget(etiqueta, 1, 3);
    grilla->addWidget(conAmigo, 2, 0);
    auto* fila = new QHBoxLayout;
    auto* enFila = new QLineEdit(&v);
    fila->addWidget(new QLabel(QStringLiteral("Folio inicial"), &v));
    fila->addWidget(enFila);
    grilla->addLayout(fila, 3, 0);
    auto* marco = new QGroupBox(QStringLiteral("Observaciones"), &v);
    auto* enMarco = new QPlainTextEdit(marco);
    auto* nombrada = new QLineEdit(&v);
    for (QWidget* w : {static_cast<QWidget*>(enGrilla), static_cast<QWidget*>(conAmigo),
                       static_cast<QWidget*>(enFila), static_cast<QWidget*>(enMarco)})
        LimitaCaja(w, 10);
    LimitaCaja(nombrada, 10, QStringLiteral("Cuenta Corriente"));
    EXPECT_EQ(CampoDeCaja(enGrilla), QStringLiteral("Banco"));
    EXPECT_EQ(CampoDeCaja(conAmigo), QStringLiteral("Motivo"));
    EXPECT_EQ(CampoDeCaja(enFila), QStringLiteral("Folio inicial"));
    EXPECT_EQ(CampoDeCaja(enMarco), QStringLiteral("Observaciones"));
    EXPECT_EQ(CampoDeCaja(nombrada), QStringLiteral("Cuenta Corriente"));
    EXPECT_TRUE(CajasLimitadas().contains(enGrilla));
}

TEST_F(CajaLimitada, AMiddleClickPasteOfTheSelectionThatDoesNotFitIsRefused)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this system has no selection to paste";
    for (const Caja& c : kCajas) {
        SCOPED_TRACE(c.clase);
        QWidget* caja = enVentana(c);
        ponTexto(caja, QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1234"), QClipboard::Selection);
        ScriptedDialogs dialogos;
        dialogos.expectMessage(QStringLiteral("\"Nº de Cuenta\""));
        QTest::mouseClick(raton(caja), Qt::MiddleButton, {}, QPoint(raton(caja)->width() - 2, 5));
        dialogos.verify();
        EXPECT_EQ(textoDe(caja), QStringLiteral("ab"));
    }
}

}  // namespace
}  // namespace kalmeo::common
