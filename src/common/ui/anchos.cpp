#include "common/ui/anchos.h"

#include "common/anchos.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <type_traits>

namespace kalmeo::common {

namespace {

constexpr const char* kLargo = "kalmeo_largo";
constexpr const char* kCampo = "kalmeo_campo";
constexpr const char* kTope = "kalmeo_tope";
constexpr const char* kOrigen = "kalmeo_origen";

template <typename T, typename W>
using ComoCaja = std::conditional_t<std::is_const_v<W>, const T, T>;

// Hands the widget, as the kind of text box it is, to `f` and gives back what `f` does; a widget
// that is no text box gives `otro` (or nothing).
template <typename W, typename F, typename... Otro>
auto segunCaja(W* w, F&& f, Otro... otro) -> std::invoke_result_t<F, ComoCaja<QLineEdit, W>*>
{
    using R = std::invoke_result_t<F, ComoCaja<QLineEdit, W>*>;
    if (auto* l = qobject_cast<ComoCaja<QLineEdit, W>*>(w))
        return f(l);
    if (auto* p = qobject_cast<ComoCaja<QPlainTextEdit, W>*>(w))
        return f(p);
    if (auto* t = qobject_cast<ComoCaja<QTextEdit, W>*>(w))
        return f(t);
    return R(otro...);
}

// The box that holds the text: an editable combo box's own line edit.
QWidget* cajaDeTexto(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return segunCaja(w, [](QWidget* caja) { return caja; });
}

// The control the user sees and its label names: the combo box around its own line edit.
const QWidget* controlVisible(const QWidget* caja)
{
    if (auto* combo = qobject_cast<const QComboBox*>(caja->parentWidget()); combo && combo->lineEdit() == caja)
        return combo;
    return caja;
}

QString textoDe(const QWidget* w)
{
    return segunCaja(w, [](const auto* c) {
        if constexpr (std::is_same_v<decltype(c), const QLineEdit*>)
            return c->text();
        else
            return c->toPlainText();
    });
}

QString seleccionDe(const QWidget* w)
{
    return segunCaja(w, [](const auto* c) {
        if constexpr (std::is_same_v<decltype(c), const QLineEdit*>)
            return c->selectedText();
        else
            return c->textCursor().selectedText();
    });
}

bool soloLectura(const QWidget* w)
{
    return segunCaja(w, [](const auto* c) { return c->isReadOnly(); }, true);
}

bool multilinea(const QWidget* w) { return !qobject_cast<const QLineEdit*>(w); }

void pega(QWidget* w)
{
    segunCaja(w, [](auto* c) { c->paste(); });
}

// Whether the key writes its text into the box, as the line edit and the text editors decide it.
bool escribe(const QKeyEvent* k, const QWidget* caja)
{
    const QString t = k->text();
    if (t.isEmpty())
        return false;
    if (multilinea(caja) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
        return true;
    const QChar c = t.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    if (k->modifiers() == Qt::ControlModifier || k->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    if (c.isHighSurrogate() && t.size() > 1 && t.at(1).isLowSurrogate())
        return true;
    if (c != QLatin1Char('\t'))
        return false;
    return segunCaja(caja, [](const auto* editor) {
        if constexpr (std::is_same_v<decltype(editor), const QLineEdit*>)
            return false;
        else
            return !editor->tabChangesFocus();
    });
}

QString sinRetornos(QString texto)
{
    texto.remove(QLatin1Char('\r'));
    return texto;
}

platform::MessageRequest mensajePegadoLargo(const QString& campo, int largo, qsizetype tendria)
{
    platform::MessageRequest m;
    m.text = QStringLiteral("El campo \"%1\" admite hasta %2 caracteres y con el texto pegado tendría %3. "
                            "No se pegó: el campo conserva lo que tenía.")
                 .arg(campo)
                 .arg(largo)
                 .arg(tendria);
    m.title = QStringLiteral("Texto demasiado largo");
    m.icon = platform::Icon::Warning;
    return m;
}

// Stops what would leave the box longer than its limit. A box already holding more (a stored value
// shown whole) takes any change that does not lengthen it.
class TopeCaja final : public QObject {
public:
    explicit TopeCaja(QWidget* caja) : QObject(caja), caja_(caja) { setObjectName(QLatin1String(kTope)); }

    // Whether `entra`, in place of the selection (or at the cursor), still fits; when it does not
    // and `avisa`, says so, naming the field (later, when `diferido`: not inside a drop).
    bool admite(const QString& entra, bool reemplazaSeleccion, bool avisa, bool diferido = false) const
    {
        const QString texto = textoDe(caja_);
        const qsizetype actual = CaracteresDe(texto);
        const qsizetype tendria = actual - (reemplazaSeleccion ? CaracteresDe(seleccionDe(caja_)) : 0) +
                                  CaracteresDe(multilinea(caja_) ? sinRetornos(entra) : entra);
        const int largo = LargoCaja(caja_);
        if (largo <= 0 || tendria <= largo || tendria <= actual)
            return true;
        if (avisa) {
            const platform::MessageRequest m = mensajePegadoLargo(CampoDeCaja(caja_), largo, tendria);
            if (diferido)
                QMetaObject::invokeMethod(caja_, [m] { platform::dialogs().message(m); }, Qt::QueuedConnection);
            else
                platform::dialogs().message(m);
        }
        return false;
    }

    void pegaRevisado() const
    {
        if (admite(QGuiApplication::clipboard()->text(QClipboard::Clipboard), true, true))
            pega(caja_);
    }

    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (soloLectura(caja_))
            return false;
        // An editable combo box shows its box's menu itself, past the box's filters.
        if (objeto == caja_->parentWidget() && qobject_cast<QComboBox*>(objeto)) {
            if (e->type() != QEvent::ContextMenu || static_cast<QWidget*>(objeto)->contextMenuPolicy() != Qt::DefaultContextMenu)
                return false;
            muestraMenu(static_cast<QContextMenuEvent*>(e));
            return true;
        }
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->matches(QKeySequence::Paste))
                return !admite(QGuiApplication::clipboard()->text(QClipboard::Clipboard), true, true);
            // Typing stops at the width, as it always has.
            return escribe(k, caja_) && !admite(multilinea(caja_) ? QStringLiteral("\n") : k->text(), true, false);
        }
        case QEvent::InputMethod: {
            const QString entra = static_cast<QInputMethodEvent*>(e)->commitString();
            return !entra.isEmpty() && !admite(entra, true, CaracteresDe(entra) > 1);
        }
        case QEvent::MouseButtonRelease: {
            // The selection's paste of the middle button, where the system has one.
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            return !admite(QGuiApplication::clipboard()->text(QClipboard::Selection), false, true);
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            if (!d->mimeData()->hasText())
                return false;
            const bool mueveDeSiMismo = (d->source() == caja_ || d->source() == objeto) &&
                                        d->dropAction() == Qt::MoveAction;
            if (admite(d->mimeData()->text(), mueveDeSiMismo, true, true))
                return false;
            d->setDropAction(Qt::IgnoreAction);
            d->ignore();
            return true;
        }
        case QEvent::ContextMenu:
            if (caja_->contextMenuPolicy() != Qt::DefaultContextMenu)
                return false;
            muestraMenu(static_cast<QContextMenuEvent*>(e));
            return true;
        default:
            return false;
        }
    }

private:
    // The box's own menu, its "Pegar" checked first.
    void muestraMenu(const QContextMenuEvent* e)
    {
        QMenu* menu = segunCaja(caja_, [e](auto* c) {
            if constexpr (std::is_same_v<decltype(c), QLineEdit*>)
                return c->createStandardContextMenu();
            else
                return c->createStandardContextMenu(c->viewport()->mapFromGlobal(e->globalPos()));
        });
        if (!menu)
            return;
        for (QAction* a : menu->actions()) {
            if (!EsPegar(a))
                continue;
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, this, [this] { pegaRevisado(); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }

    QWidget* caja_;
};

QString textoDeEtiqueta(const QWidget* w)
{
    QString t;
    if (auto* l = qobject_cast<const QLabel*>(w))
        t = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        t = g->title();
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// The layout, among `l` and those inside it, that holds the widget.
QLayout* layoutCon(QLayout* l, const QWidget* w)
{
    if (!l)
        return nullptr;
    if (l->indexOf(w) >= 0)
        return l;
    for (int i = 0; i < l->count(); ++i)
        if (QLayout* hijo = layoutCon(l->itemAt(i)->layout(), w))
            return hijo;
    return nullptr;
}

// The label beside the control in its layout: its row of a form, the cell on its left in a grid,
// the label just before it in a row.
QString etiquetaEnLayout(const QWidget* control)
{
    QWidget* padre = control->parentWidget();
    QLayout* l = padre ? layoutCon(padre->layout(), control) : nullptr;
    if (!l)
        return {};
    if (auto* f = qobject_cast<QFormLayout*>(l)) {
        if (QWidget* etiqueta = f->labelForField(const_cast<QWidget*>(control)))
            return textoDeEtiqueta(etiqueta);
        return {};
    }
    const int i = l->indexOf(control);
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        g->getItemPosition(i, &fila, &columna, &filas, &columnas);
        for (int c = columna - 1; c >= 0; --c)
            if (QLayoutItem* item = g->itemAtPosition(fila, c); item && item->widget()) {
                const QString t = textoDeEtiqueta(item->widget());
                if (!t.isEmpty() || !qobject_cast<QLabel*>(item->widget()))
                    return t;
            }
        return {};
    }
    if (i > 0 && l->itemAt(i - 1)->widget())
        return textoDeEtiqueta(l->itemAt(i - 1)->widget());
    return {};
}

}  // namespace

void LimitaCaja(QWidget* caja, int largo, const QString& campo, std::source_location donde)
{
    QWidget* texto = caja ? cajaDeTexto(caja) : nullptr;
    if (!texto)
        return;
    if (!campo.isEmpty())
        texto->setProperty(kCampo, campo);
    const bool nueva = !texto->property(kLargo).isValid();
    texto->setProperty(kLargo, largo);
    const QString archivo = QString::fromUtf8(donde.file_name());
    texto->setProperty(kOrigen, archivo.mid(std::max<qsizetype>(0, archivo.lastIndexOf(QLatin1String("src/")))));
    if (!nueva)
        return;
    auto* tope = new TopeCaja(texto);
    texto->installEventFilter(tope);
    // Ahead of the filters the window installs after this call (a key turned into another
    // letter), which would otherwise take a paste or a key before the limit sees it.
    QMetaObject::invokeMethod(tope, [tope, texto] { texto->installEventFilter(tope); }, Qt::QueuedConnection);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(texto))
        area->viewport()->installEventFilter(tope);  // the mouse, its menu and drops reach the viewport
    if (auto* combo = qobject_cast<QComboBox*>(texto->parentWidget()); combo && combo->lineEdit() == texto)
        combo->installEventFilter(tope);  // the combo box's menu
}

int LargoCaja(const QWidget* caja)
{
    const QWidget* texto = caja ? cajaDeTexto(const_cast<QWidget*>(caja)) : nullptr;
    return texto ? texto->property(kLargo).toInt() : 0;
}

void TecleaEnCaja(QLineEdit* caja, const QString& texto)
{
    auto* tope = static_cast<TopeCaja*>(caja->findChild<QObject*>(QLatin1String(kTope), Qt::FindDirectChildrenOnly));
    if (!tope || tope->admite(texto, true, false))
        caja->insert(texto);
}

bool EsPegar(const QAction* accion)
{
    // The text editors name their actions; the line edit's are known by their shortcut.
    return accion->objectName() == QLatin1String("edit-paste") ||
           accion->text().endsWith(QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText));
}

QString CampoDeCaja(const QWidget* caja)
{
    if (const QString dado = caja->property(kCampo).toString(); !dado.isEmpty())
        return dado;
    const QWidget* control = controlVisible(caja);
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    for (const QLabel* l : control->window()->findChildren<QLabel*>())
        if (l->buddy() == control || l->buddy() == caja)
            if (const QString t = textoDeEtiqueta(l); !t.isEmpty())
                return t;
    if (const QString t = etiquetaEnLayout(control); !t.isEmpty())
        return t;
    if (auto* l = qobject_cast<const QLineEdit*>(caja); l && !l->placeholderText().isEmpty())
        return l->placeholderText();
    if (!control->toolTip().isEmpty())
        return control->toolTip();
    if (auto* g = qobject_cast<const QGroupBox*>(control->parentWidget()))
        if (const QString t = textoDeEtiqueta(g); !t.isEmpty())
            return t;
    return control->objectName();
}

QString OrigenDeCaja(const QWidget* caja)
{
    const QWidget* texto = caja ? cajaDeTexto(const_cast<QWidget*>(caja)) : nullptr;
    return texto ? texto->property(kOrigen).toString() : QString();
}

QList<QWidget*> CajasLimitadas()
{
    QList<QWidget*> cajas;
    for (QWidget* w : QApplication::allWidgets())
        if (w->property(kLargo).isValid())
            cajas << w;
    return cajas;
}

void LimitaCajas(const QString& tabla, std::initializer_list<CajaColumna> cajas, platform::Connection& cn,
                 std::source_location donde)
{
    for (const CajaColumna& c : cajas) {
        if (!c.caja || !cajaDeTexto(c.caja))
            continue;
        const AnchoTexto ancho = AnchoColumna(tabla, QString::fromLatin1(c.columna), cn);
        const qint64 largo = ancho.caracteres > 0 ? ancho.caracteres
                             : ancho.digitos > 0  ? ancho.digitos + (ancho.digitos - 1) / 3 + 1
                                                  : 0;
        if (largo <= 0)
            continue;
        const int propio = LargoCaja(c.caja);
        LimitaCaja(c.caja, static_cast<int>(propio > 0 ? std::min<qint64>(propio, largo) : largo), {}, donde);
    }
}

}  // namespace kalmeo::common
