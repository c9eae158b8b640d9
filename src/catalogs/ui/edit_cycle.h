#pragma once
// The edit cycle every tab of the two table-maintenance windows runs: search or look up a row, load
// it, ask before creating one, save, remove, and start again; with the window's key preview and the
// texts every tab shares.
//
// A tab gives the cycle its widgets, the texts it shows, the operations of its table (reads and
// writes of catalogs/, never SQL) and a few hooks for its own fields. How the cycle behaves in each
// step is the preset of the tab's family: the families differ in how a row is found (a description
// searched as it is typed, or a key typed or chosen in lists) and in small habits of their windows,
// and each tab of a family behaves alike.

#include "catalogs/mantencion.h"
#include "platform/database.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace kalmeo::catalogs {

// --- Texts every tab shares -----------------------------------------------------------------------
inline const QString kPreguntaCrear = QStringLiteral("El registro no existe. ¿Desea crearlo?");
inline const QString kRegistroAgregado = QStringLiteral("Registro Agregado");
inline const QString kRegistroModificado = QStringLiteral("Registro Modificado");
inline const QString kNoEliminar = QStringLiteral("No es posible eliminar registro. Existen registros asociados");
inline const QString kPreguntaEliminar = QStringLiteral(
    "El registro y TODOS los datos asociados en otras tablas serán eliminados. ¿Desea continuar?");
// A loaded row that is gone when it is saved: another workstation deleted it (or changed its key).
inline const QString kYaNoExiste = QStringLiteral("El registro ya no existe. Búsquelo de nuevo.");

// A plain notice: OK button, no icon, the program's title.
void aviso(const QString& texto, const QString& titulo = {});
// A question with the question icon and Yes/No; true for Yes.
bool pregunta(const QString& texto);
// A failed statement, reported as the set-up windows report one; the step stops there.
void muestraError(const platform::DbError& error);
// A check that failed: its message, then the focus on its control (of the window), text selected.
void muestraFallo(QWidget& ventana, const Fallo& fallo);

// --- Key preview ----------------------------------------------------------------------------------

// Upper-cases and filters every character typed into any control under the root widget before that
// control sees it (catalogs::pasaFiltroVentana), then hands it to the tab's handler, which may
// swallow it (true). Characters are given as the window saw them: Enter '\r', Backspace '\b'. Keys
// that type nothing (arrows, Tab, Del) pass untouched.
class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QWidget* target, QChar c)>;
    KeyPreview(QWidget* root, QString extras, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> root_;
    QString extras_;
    Handler handler_;
    bool resending_ = false;
};

// --- The cycle --------------------------------------------------------------------------------------

// The families of tabs. Every tab runs the same steps: its search lists the matches as the user
// types and a pick loads the row; a key typed or chosen is looked up; "Aceptar" refuses empty
// required fields (the tab's text), runs the tab's checks, then, while searching, loads the typed row
// when its table finds one and else asks before creating it, and while a row is loaded saves it;
// "Eliminar" refuses a row other tables use and else asks. After a save or a deletion attempt the
// form starts again, the status empty (a preset may keep it after a new row) and the focus home.
// A preset names what the tabs of one family do in their own way.
enum class CyclePreset {
    // Teaching types, shifts: found by a description searched as typed, or by a code the user types.
    // Enter on a new description moves to the code box; Enter there, with a description typed,
    // refuses a taken code, and without one looks the code up: a stored row loads, a free code starts
    // a row "Aceptar" then creates without asking. "Aceptar" finding the typed description loads its
    // code only (the other fields keep what was typed). A search with matches empties the status; one
    // without turns "Eliminar" off. "Eliminar" goes off after every deletion attempt.
    TypedCode,
    // Communes: found by name, the code typed last. Enter on a new name moves along the fields;
    // "Aceptar" finding the name shows the whole row; after a save the name stays in its box. The
    // status and "Eliminar" keep their state while the user searches.
    NameThenCode,
    // Evaluation types, periods: numbered by the lowest free number, shown but never typed, the
    // number box closed. "Aceptar" looks the description up as typed (blanks kept) and shows the
    // whole row. Searching treats the status and "Eliminar" as TypedCode does.
    NumberedRows,
    // The code catalogues: the lowest free code, shown but never typed. Enter on a description
    // presses "Aceptar" (a tab may keep a listed one for a pick from the list); a row found so is
    // loaded but not deleted from there (a picked one is). The status keeps its text while the user
    // searches and after a new row is stored.
    Catalogue,
    // Rooms, grades, places, courses: no description list; the key is typed or chosen in lists and
    // the tab looks it up (Enter on its last part): a stored row loads, else the status tells of a
    // new row, which "Aceptar" asks before creating. A row stored meanwhile under the same key is
    // refused by the table's key (the tab's duplicate text). The fields open along the tab's own
    // Enter chain, and only a reset turns "Eliminar" off.
    KeyLookup,
    // Teachers: found by a surname searched as typed, each entry standing for its key; a new row's
    // key is typed in its fields and "Aceptar" looks it up first, showing the stored name when there
    // is one. The status keeps its text while the user searches and after a new row is stored, and
    // only a reset turns "Eliminar" off.
    PersonSearch,
};

struct CycleSpec {
    CyclePreset preset = CyclePreset::TypedCode;
    QString newText;      // nothing is stored under what was typed
    QString editingText;  // a row picked from the list or looked up by its key
    QString foundText;    // "Aceptar" found the typed row
    QString emptyText = QStringLiteral("No deben haber campos vacíos");
    QString removeQuestion = kPreguntaEliminar;
    QString duplicateText;  // the typed or chosen key is taken
};

class EditCycle : public QObject {
public:
    // A row's key: one value per key column, in order.
    using Key = QStringList;

    // A row as the cycle loads it: its key, its description (the search box's text), and what shows
    // the tab's other fields.
    struct Row {
        Key key;
        QString description;
        std::function<void()> show;
    };
    // An entry of the match list and the row it stands for.
    struct Match {
        QString text;
        Key key;
    };
    // Entries that are descriptions only: a pick finds its row by the text.
    static std::vector<Match> textMatches(const QStringList& texts);

    // The reads and writes of the tab's table, each one of its area's operations. A read left empty
    // is a step the tab does not have.
    struct Table {
        // Entries whose description begins with the typed text.
        std::function<std::vector<Match>(const QString& text)> search;
        // The row of an entry picked from the list (default: `find` of the entry's text).
        std::function<std::optional<Row>(const Match& match)> pick;
        // The row of a key the user typed or chose.
        std::function<std::optional<Row>(const Key& key)> lookUp;
        // The row "Aceptar" finds for the typed description (none: a row is created as typed).
        std::function<std::optional<Row>(const QString& description)> find;
        // The typed key belongs to a stored row (tabs whose code is typed).
        std::function<bool(const Key& key)> keyTaken;
        // Another row keeps its description (tabs whose descriptions are unique).
        std::function<bool(const QString& description)> descriptionTaken;
        // Other tables refer to the row.
        std::function<bool(const Key& key)> inUse;
        // Writes: a new row (returning the key it was stored under), a loaded row saved again under
        // the key it was loaded with, whatever the boxes show now (false: no row has that key any
        // more, and the user is told so).
        std::function<Key(const Key& key, const QString& description)> create;
        std::function<bool(const Key& key, const QString& description)> save;
        std::function<void(const Key& key)> remove;
    };

    struct Widgets {
        QLineEdit* search = nullptr;  // the description searched as typed (tabs that search)
        QListWidget* list = nullptr;  // its matches
        QLineEdit* key = nullptr;     // shows the code; typed on TypedCode tabs
        QWidget* home = nullptr;      // where the focus returns (default: the search box)
        QLabel* status = nullptr;
        QPushButton* accept = nullptr;
        QPushButton* remove = nullptr;
    };

    // How a row came to be loaded.
    enum class Loaded { Picked, LookedUp, Found };

    struct Hooks {
        // The key as the tab's boxes and lists hold it (default: the key box, trimmed).
        std::function<Key()> key;
        // Empties the tab's other fields (and opens a key's lists again).
        std::function<void()> clear;
        // Opens (a row is loaded) or closes the fields the cycle opens later.
        std::function<void(bool)> enableFields;
        // The field Enter in the search box moves to.
        std::function<void()> next;
        // False when one of the tab's required fields is empty: "Aceptar" shows the empty text.
        std::function<bool()> complete;
        // The tab's further checks, each showing its own message; false stops "Aceptar".
        std::function<bool()> verify;
        // After a row is loaded.
        std::function<void(Loaded)> loaded;
        // After a key was looked up and nothing is stored under it.
        std::function<void()> newRow;
        // After a save (true: a new row) and the reset that follows it.
        std::function<void(bool)> saved;
        // Keys the typed key box keeps besides Enter (default: digits, Backspace, space).
        std::function<bool(QChar)> keyAllowed;
    };

    EditCycle(CycleSpec spec, Widgets widgets, Table table, Hooks hooks, QObject* parent = nullptr);

    const CycleSpec& spec() const { return spec_; }
    // True until a row is loaded or a free code looked up; every reset comes back to it.
    bool searching() const { return searching_; }
    // The key the loaded row was loaded with; empty while searching.
    const Key& loadedKey() const { return loadedKey_; }
    // A free code was looked up: "Aceptar" creates the row under it without asking.
    bool addingUnderKey() const { return addingUnderKey_; }

    // Opening: searching, empty status, "Eliminar" off, the later fields closed, the focus home.
    void open();
    // The search box's text changed: list the matches.
    void showMatches();
    // Double click or Enter on the list: load the picked row.
    void pickListed();
    // Enter in the search box.
    void enterInSearch();
    // Enter in the key box, or on the last part of a chosen key: look the key up.
    void lookUp();
    // "Aceptar": load the typed row, or ask and create it, or save the loaded row.
    void accept();
    // "Eliminar": refuse a row other tables use, else ask and remove it.
    void remove();
    // Back to searching with every field empty.
    void reset();

    // Handles the keys of the search box, the key box and the list (Enter); true swallows.
    bool handleKey(QWidget* target, QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Behaviour;
    static const Behaviour& behaviourOf(CyclePreset preset);

    Key currentKey() const;
    void load(const Row& row, const QString& statusText, bool enableRemove, Loaded how);
    void createNew(const QString& description);
    void setStatus(const QString& text);
    void goHome();
    void setSearchText(const QString& text);

    CycleSpec spec_;
    const Behaviour& b_;
    Widgets w_;
    Table table_;
    Hooks h_;
    std::vector<Match> matches_;
    Key loadedKey_;  // the key of the row loaded, as it was loaded
    bool searching_ = true;
    bool addingUnderKey_ = false;
};

// The width and height of a window given in twips, as pixels.
int twips(int valor);

}  // namespace kalmeo::catalogs
