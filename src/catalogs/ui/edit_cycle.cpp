#include "catalogs/ui/edit_cycle.h"

#include "catalogs/ui/man_tab_frame.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace kalmeo::catalogs {

using platform::DbError;

void aviso(const QString& texto, const QString& titulo)
{
    platform::msgBox(texto, platform::Icon::None, titulo, platform::Buttons::Ok);
}

bool pregunta(const QString& texto)
{
    return platform::msgBox(texto, platform::Icon::Question, {}, platform::Buttons::YesNo) == platform::Answer::Yes;
}

void muestraError(const DbError& error)
{
    common::AvisaErrorBD(error, QStringLiteral("Mantención de Tablas"));
}

void muestraFallo(QWidget& ventana, const Fallo& fallo)
{
    aviso(fallo.mensaje);
    auto* control = ventana.findChild<QWidget*>(fallo.control);
    if (!control)
        return;
    control->setFocus();
    if (auto* caja = qobject_cast<QLineEdit*>(control))
        caja->selectAll();
}

// --- Key preview ----------------------------------------------------------------------------------

KeyPreview::KeyPreview(QWidget* root, QString extras, Handler handler)
    : QObject(root), root_(root), extras_(std::move(extras)), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

namespace {

// The character a key press types, as the window's key events named it; null for keys that type
// nothing.
QChar typedChar(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QLatin1Char('\r');
    case Qt::Key_Backspace:
        return QLatin1Char('\b');
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    const QString t = e.text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return {};
    return t.at(0);
}

}  // namespace

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (resending_ || event->type() != QEvent::KeyPress || !root_)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || (target != root_ && !root_->isAncestorOf(target)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QChar original = typedChar(*key);
    if (original.isNull())
        return false;
    const QString upper = QString(original).toUpper();
    const QChar c = upper.size() == 1 ? upper.at(0) : original;
    if (!pasaFiltroVentana(c, extras_))
        return true;
    if (handler_ && handler_(target, c))
        return true;
    if (c != original) {
        // The control must see the capital: hand it a key event that types it instead.
        QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), QString(c), key->isAutoRepeat(),
                          key->count());
        resending_ = true;
        QApplication::sendEvent(target, &capital);
        resending_ = false;
        return true;
    }
    return false;
}

int twips(int valor)
{
    return valor / 15;
}

// --- The presets --------------------------------------------------------------------------------------

struct EditCycle::Behaviour {
    enum class RemoveOff { OnReset, WhenSearching, Always };

    bool systemCode;             // new rows take the lowest free code: the code box is shown, never typed
    bool keyOpensWhenEmpty;      // an empty search, and a reset, open the code box
    bool enterAccepts;           // Enter on a description presses "Aceptar", also on a listed one
    bool enterMovesToKey;        // Enter on a new description moves to the code box
    bool lookUpStartsRow;        // a free code looked up starts a row "Aceptar" creates without asking
    bool loadOpensFields;        // a picked or looked-up row opens the later fields
    bool foundFills;             // "Aceptar" finding the typed row shows its other fields
    bool foundEnablesRemove;     // ... and turns "Eliminar" on
    bool foundTrimmed;           // "Aceptar" looks the description up without its outer blanks
    bool matchesClearStatus;     // a search with matches empties the status
    bool noMatchDisablesRemove;  // a search without matches turns "Eliminar" off
    bool createClearsStatus;     // storing a new row empties the status
    bool keepsDescription;       // a saved row's description stays in the search box
    RemoveOff removeOff;         // when a deletion attempt turns "Eliminar" off
};

const EditCycle::Behaviour& EditCycle::behaviourOf(CyclePreset preset)
{
    using R = Behaviour::RemoveOff;
    static const Behaviour typedCode{.systemCode = false, .keyOpensWhenEmpty = true, .enterAccepts = false,
                                     .enterMovesToKey = true, .lookUpStartsRow = true, .loadOpensFields = true,
                                     .foundFills = false, .foundEnablesRemove = true, .foundTrimmed = true,
                                     .matchesClearStatus = true, .noMatchDisablesRemove = true,
                                     .createClearsStatus = true, .keepsDescription = false, .removeOff = R::Always};
    static const Behaviour nameThenCode{.systemCode = false, .keyOpensWhenEmpty = true, .enterAccepts = false,
                                        .enterMovesToKey = false, .lookUpStartsRow = true, .loadOpensFields = true,
                                        .foundFills = true, .foundEnablesRemove = true, .foundTrimmed = true,
                                        .matchesClearStatus = false, .noMatchDisablesRemove = false,
                                        .createClearsStatus = true, .keepsDescription = true,
                                        .removeOff = R::WhenSearching};
    static const Behaviour numberedRows{.systemCode = true, .keyOpensWhenEmpty = false, .enterAccepts = false,
                                        .enterMovesToKey = false, .lookUpStartsRow = false, .loadOpensFields = true,
                                        .foundFills = true, .foundEnablesRemove = true, .foundTrimmed = false,
                                        .matchesClearStatus = true, .noMatchDisablesRemove = true,
                                        .createClearsStatus = true, .keepsDescription = false,
                                        .removeOff = R::WhenSearching};
    static const Behaviour catalogue{.systemCode = true, .keyOpensWhenEmpty = true, .enterAccepts = true,
                                     .enterMovesToKey = false, .lookUpStartsRow = false, .loadOpensFields = true,
                                     .foundFills = false, .foundEnablesRemove = false, .foundTrimmed = true,
                                     .matchesClearStatus = false, .noMatchDisablesRemove = false,
                                     .createClearsStatus = false, .keepsDescription = false,
                                     .removeOff = R::WhenSearching};
    static const Behaviour keyLookup{.systemCode = false, .keyOpensWhenEmpty = false, .enterAccepts = false,
                                     .enterMovesToKey = false, .lookUpStartsRow = false, .loadOpensFields = false,
                                     .foundFills = true, .foundEnablesRemove = true, .foundTrimmed = true,
                                     .matchesClearStatus = false, .noMatchDisablesRemove = false,
                                     .createClearsStatus = true, .keepsDescription = false, .removeOff = R::OnReset};
    static const Behaviour personSearch{.systemCode = false, .keyOpensWhenEmpty = false, .enterAccepts = false,
                                        .enterMovesToKey = false, .lookUpStartsRow = false, .loadOpensFields = true,
                                        .foundFills = true, .foundEnablesRemove = false, .foundTrimmed = true,
                                        .matchesClearStatus = false, .noMatchDisablesRemove = false,
                                        .createClearsStatus = false, .keepsDescription = false,
                                        .removeOff = R::OnReset};
    switch (preset) {
    case CyclePreset::TypedCode: return typedCode;
    case CyclePreset::NameThenCode: return nameThenCode;
    case CyclePreset::NumberedRows: return numberedRows;
    case CyclePreset::Catalogue: return catalogue;
    case CyclePreset::KeyLookup: return keyLookup;
    case CyclePreset::PersonSearch: return personSearch;
    }
    return typedCode;
}

// --- The cycle --------------------------------------------------------------------------------------

EditCycle::EditCycle(CycleSpec spec, Widgets widgets, Table table, Hooks hooks, QObject* parent)
    : QObject(parent), spec_(std::move(spec)), b_(behaviourOf(spec_.preset)), w_(widgets), table_(std::move(table)),
      h_(std::move(hooks))
{
    if (!w_.home)
        w_.home = w_.search;
    if (!table_.pick && table_.find)
        table_.pick = [this](const Match& m) { return table_.find(m.text); };
    if (w_.search)
        QObject::connect(w_.search, &QLineEdit::textChanged, this, [this] { showMatches(); });
    if (w_.list) {
        QObject::connect(w_.list, &QListWidget::itemDoubleClicked, this, [this] { pickListed(); });
        w_.list->installEventFilter(this);
    }
    QObject::connect(w_.accept, &QPushButton::clicked, this, [this] { accept(); });
    QObject::connect(w_.remove, &QPushButton::clicked, this, [this] { remove(); });
}

std::vector<EditCycle::Match> EditCycle::textMatches(const QStringList& texts)
{
    std::vector<Match> matches;
    for (const QString& t : texts)
        matches.push_back({t, {}});
    return matches;
}

void EditCycle::setStatus(const QString& text)
{
    if (w_.status)
        w_.status->setText(text);
}

void EditCycle::goHome()
{
    if (w_.home)
        w_.home->setFocus();
}

void EditCycle::setSearchText(const QString& text)
{
    const QSignalBlocker blocker(w_.search);
    w_.search->setText(text);
}

EditCycle::Key EditCycle::currentKey() const
{
    if (h_.key)
        return h_.key();
    return {w_.key ? w_.key->text().trimmed() : QString()};
}

void EditCycle::open()
{
    searching_ = true;
    setStatus({});
    w_.remove->setEnabled(false);
    if (w_.list)
        w_.list->hide();
    if (b_.systemCode && w_.key)
        w_.key->setEnabled(false);
    if (h_.enableFields)
        h_.enableFields(false);
    goHome();
}

void EditCycle::showMatches()
{
    if (!searching_ || !w_.list)
        return;
    try {
        w_.list->clear();
        matches_.clear();
        const QString text = w_.search->text();
        if (text.isEmpty()) {
            w_.list->hide();
            if (w_.key) {
                w_.key->clear();
                w_.key->setEnabled(b_.keyOpensWhenEmpty);
            }
            return;
        }
        matches_ = table_.search(text);
        w_.list->hide();
        if (b_.systemCode && w_.key)
            w_.key->clear();
        if (matches_.empty()) {
            setStatus(spec_.newText);
            if (b_.noMatchDisablesRemove)
                w_.remove->setEnabled(false);
            return;
        }
        if (b_.matchesClearStatus)
            setStatus({});
        if (w_.key)
            w_.key->setEnabled(false);
        for (const Match& m : matches_)
            w_.list->addItem(m.text);
        w_.list->show();
        w_.list->raise();
    } catch (const DbError& e) {
        muestraError(e);
    }
}

void EditCycle::load(const Row& row, const QString& statusText, bool enableRemove, Loaded how)
{
    loadedKey_ = row.key;
    if (w_.key)
        w_.key->setText(row.key.value(0));
    if (w_.search)
        setSearchText(row.description);
    if (w_.list)
        w_.list->hide();
    setStatus(statusText);
    if (enableRemove)
        w_.remove->setEnabled(true);
    searching_ = false;
    addingUnderKey_ = false;
    if (w_.search) {
        w_.search->setFocus();
        w_.search->setCursorPosition(w_.search->text().size());
    }
    if (h_.loaded)
        h_.loaded(how);
}

void EditCycle::pickListed()
{
    const int index = w_.list->currentRow();
    if (index < 0 || index >= int(matches_.size()))
        return;
    const Match match = matches_[size_t(index)];
    try {
        searching_ = false;
        setSearchText(match.text);
        const std::optional<Row> row = table_.pick(match);
        if (!row)
            return;
        if (row->show)
            row->show();
        if (b_.loadOpensFields && h_.enableFields)
            h_.enableFields(true);
        load(*row, spec_.editingText, true, Loaded::Picked);
        w_.accept->setEnabled(true);
    } catch (const DbError& e) {
        muestraError(e);
    }
}

void EditCycle::enterInSearch()
{
    const QString text = w_.search->text().trimmed();
    if (text.isEmpty())
        return;
    const bool listed = searching_ && common::ExisteEnLista(*w_.list, w_.search->text());
    if (!b_.enterAccepts && listed)
        return;
    w_.list->hide();
    if (b_.enterAccepts) {
        accept();
        return;
    }
    if (searching_ && w_.key && !b_.systemCode && b_.enterMovesToKey) {
        w_.key->setEnabled(true);
        w_.key->setFocus();
        return;
    }
    if (h_.next)
        h_.next();
}

void EditCycle::lookUp()
{
    try {
        const Key key = currentKey();
        if (key.join(QString()).isEmpty())
            return;
        if (w_.search && !w_.search->text().trimmed().isEmpty()) {
            // A description is typed already: the code is only checked to be free.
            if (table_.keyTaken && table_.keyTaken(key)) {
                aviso(spec_.duplicateText);
                w_.key->setFocus();
                w_.key->selectAll();
            } else if (h_.next) {
                h_.next();
            }
            return;
        }
        const std::optional<Row> row = table_.lookUp(key);
        if (!row) {
            setStatus(spec_.newText);
            w_.remove->setEnabled(false);
            if (b_.lookUpStartsRow) {
                searching_ = false;
                addingUnderKey_ = true;
                if (w_.search)
                    w_.search->setFocus();
            }
            if (h_.newRow)
                h_.newRow();
            return;
        }
        if (w_.key)
            w_.key->setEnabled(false);
        if (b_.loadOpensFields && h_.enableFields)
            h_.enableFields(true);
        if (row->show)
            row->show();
        load(*row, spec_.editingText, true, Loaded::LookedUp);
    } catch (const DbError& e) {
        muestraError(e);
    }
}

void EditCycle::reset()
{
    searching_ = true;
    addingUnderKey_ = false;
    loadedKey_.clear();
    if (w_.search)
        setSearchText({});
    if (w_.list) {
        w_.list->clear();
        w_.list->hide();
    }
    matches_.clear();
    if (w_.key) {
        w_.key->clear();
        w_.key->setEnabled(b_.keyOpensWhenEmpty);
    }
    if (h_.clear)
        h_.clear();
    if (h_.enableFields)
        h_.enableFields(false);
    w_.remove->setEnabled(false);
}

void EditCycle::createNew(const QString& description)
{
    const Key key = table_.create(currentKey(), description);
    if (b_.systemCode && w_.key)
        w_.key->setText(key.value(0));  // shown while the user is told
}

void EditCycle::accept()
{
    // Pasted text first: what is stored is what typing could have given.
    if (auto* frame = qobject_cast<TabFrame*>(parent()); frame && !frame->checkTypedTexts())
        return;
    const QString description = w_.search ? w_.search->text().trimmed() : QString();
    bool empty = w_.search && description.isEmpty();
    if (w_.key && !b_.systemCode && w_.key->text().trimmed().isEmpty())
        empty = true;
    if (h_.complete && !h_.complete())
        empty = true;
    if (empty) {
        aviso(spec_.emptyText);
        goHome();
        return;
    }
    try {
        if (h_.verify && !h_.verify())
            return;
        if (searching_) {
            if (table_.find) {
                const std::optional<Row> row = table_.find(b_.foundTrimmed || !w_.search ? description : w_.search->text());
                if (row) {
                    if (b_.foundFills && row->show)
                        row->show();
                    load(*row, spec_.foundText, b_.foundEnablesRemove, Loaded::Found);
                    return;
                }
            }
            if (!pregunta(kPreguntaCrear)) {
                goHome();
                if (auto* box = qobject_cast<QLineEdit*>(w_.home))
                    box->selectAll();
                return;
            }
            createNew(description);
            aviso(kRegistroAgregado);
            reset();
            if (h_.saved)
                h_.saved(true);
            if (b_.createClearsStatus)
                setStatus({});
            goHome();
            return;
        }
        bool created = false;
        if (addingUnderKey_) {
            createNew(description);
            aviso(kRegistroAgregado);
            addingUnderKey_ = false;
            created = true;
        } else {
            if (table_.descriptionTaken && table_.descriptionTaken(description)) {
                aviso(QStringLiteral("Descripción ya existe"));
                w_.search->setFocus();
                w_.search->selectAll();
                return;
            }
            if (!table_.save(loadedKey_.isEmpty() ? currentKey() : loadedKey_, description)) {
                aviso(kYaNoExiste);
                reset();
                setStatus({});
                goHome();
                return;
            }
            aviso(kRegistroModificado);
        }
        reset();
        if (h_.saved)
            h_.saved(created);
        if (b_.keepsDescription)
            setSearchText(description);
        setStatus({});
        goHome();
    } catch (const DbError& e) {
        if (e.isDuplicateKey() && !spec_.duplicateText.isEmpty()) {
            aviso(spec_.duplicateText);
            if (w_.key && w_.key->isEnabled()) {
                w_.key->setFocus();
                w_.key->selectAll();
            }
            return;
        }
        muestraError(e);
    }
}

void EditCycle::remove()
{
    try {
        const Key key = loadedKey_.isEmpty() ? currentKey() : loadedKey_;
        if (table_.inUse(key)) {
            aviso(kNoEliminar);
        } else if (pregunta(spec_.removeQuestion)) {
            table_.remove(key);
            reset();
        }
    } catch (const DbError& e) {
        muestraError(e);
    }
    setStatus({});
    if (b_.removeOff == Behaviour::RemoveOff::Always ||
        (b_.removeOff == Behaviour::RemoveOff::WhenSearching && searching_))
        w_.remove->setEnabled(false);
    goHome();
}

bool EditCycle::handleKey(QWidget* target, QChar c)
{
    const bool enter = c == QLatin1Char('\r');
    if (w_.list && target == w_.list) {
        if (enter)
            pickListed();
        return enter;
    }
    if (w_.search && target == w_.search) {
        if (enter) {
            enterInSearch();
            return true;
        }
        return false;
    }
    if (w_.key && target == w_.key) {
        if (b_.systemCode)
            return true;  // the code is the system's, never typed
        if (enter) {
            lookUp();
            return true;
        }
        return h_.keyAllowed ? !h_.keyAllowed(c) : !esTeclaNumerica(c);
    }
    return false;
}

bool EditCycle::eventFilter(QObject* watched, QEvent* event)
{
    // "Aceptar" is off while the list has the focus, so Enter there picks instead of saving.
    if (watched == w_.list) {
        if (event->type() == QEvent::FocusIn)
            w_.accept->setEnabled(false);
        else if (event->type() == QEvent::FocusOut)
            w_.accept->setEnabled(true);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kalmeo::catalogs
