#pragma once
// The edit cycle shared by every tab of the two table-maintenance windows: the window's key
// preview, the texts every tab shows, the table operations behind a tab (search by description,
// read a row, guard a deletion, insert with the lowest free code) and the cycle itself, which
// searches as the user types, loads a picked row, asks before creating, saves, deletes and resets.
//
// A tab describes itself with a CycleSpec (table, columns, texts, the differences of its family)
// and a few hooks for its own fields; the cycle drives the widgets it is given. The table
// operations take a connection and no widget, so they are tested on their own.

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

// A plain notice: OK button, no icon, the program's title.
void aviso(const QString& texto, const QString& titulo = {});
// A question with the question icon and Yes/No; true for Yes.
bool pregunta(const QString& texto);
// A failed statement, reported as the set-up windows report one; the step stops there.
void muestraError(const platform::DbError& error);

// --- Key preview ----------------------------------------------------------------------------------

// The characters a window lets through, after turning them into capitals: letters, the accented
// capital vowels, "Ñ", digits, Backspace, Enter, the space and "%", plus the extra ones ("-#" in
// the first maintenance window). Esc and every other mark are swallowed.
bool pasaFiltroVentana(QChar c, const QString& extras);

// Upper-cases and filters every character typed into any control under the root widget before that
// control sees it, then hands it to the tab's handler, which may swallow it (true). Characters are
// given as the window saw them: Enter '\r', Backspace '\b'. Keys that type nothing (arrows, Tab,
// Delete) pass untouched.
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

// The keys a numeric box keeps: digits, Backspace and the space.
bool esTeclaNumerica(QChar c);
// Letters A to Z, digits, Backspace, the space, and "%" only as the first character: the
// narrower set of the descriptions that drop accents, "Ñ" and marks.
bool esTeclaDescripcionSimple(QChar c, const QString& textoActual);

// The whole number a text holds, read in the Chilean way ("30.000" is thirty thousand); 0 for
// an empty text or one that is not a number.
qint64 numeroEntero(const QString& texto);

// --- Table operations -----------------------------------------------------------------------------

// A table that refers to a row: its columns hold the row's key values, in order.
struct Guard {
    QString table;
    QStringList columns;
};

// True when any guard table holds the values. A failing look-up throws (never taken for "no row").
bool tieneAsociados(const std::vector<Guard>& guards, const platform::Params& valores,
                    platform::Connection& cn);

// Descriptions whose column begins with the text as typed ("%" is the user's wildcard), in order.
QStringList buscaDescripciones(const QString& tabla, const QString& columna, const QString& orden,
                               const QString& texto, platform::Connection& cn);

// The first row (by `orden`) whose column equals the value; nullopt when there is none.
std::optional<platform::RecordSet> leeFila(const QString& tabla, const QString& columna, const QVariant& valor,
                                           const QString& orden, platform::Connection& cn);

// Inserts with the lowest free code of the key column; when another workstation takes that code
// first (the column's unique key refuses the row), draws again. Returns the code written.
qint64 insertaConCodigoLibre(const QString& tabla, const QString& columnaCodigo,
                             const std::function<void(qint64)>& inserta, platform::Connection& cn);

// --- The cycle for tabs that search by description --------------------------------------------------

struct CycleSpec {
    QString table;
    QString keyColumn;
    QString descColumn;
    QString searchOrder;  // order of the match list
    std::vector<Guard> guards;  // each compared with the key

    QString textoNuevo;       // the search found nothing
    QString textoEditando;    // a row picked from the list
    QString textoEncontrado;  // "Aceptar" found the typed description
    QString textoVacios = QStringLiteral("No deben haber campos vacíos");
    QString textoEliminar = kPreguntaEliminar;

    bool codigoLibre = false;           // new rows take the lowest free code; else the key box's
    bool claveAbiertaAlVaciar = true;   // an empty search (and a reset) enables the key box
    bool enterSiempreAcepta = false;    // Enter with a description presses "Aceptar" even if listed
    bool enterAcepta = false;           // Enter presses "Aceptar" (catalogues); else moves on
    bool encontradoHabilitaEliminar = true;
    bool descripcionUnica = false;      // a change refuses a description that exists
    bool recortaBusquedaAceptar = true; // "Aceptar" looks the trimmed description up
    bool limpiaEstadoSiempre = false;   // every "Aceptar" empties the status label
    bool agregarLimpiaEstado = true;    // an insert empties the status label
    bool encontradoLlena = false;       // "Aceptar" finding the description fills the other fields
    bool guardarMantieneDescripcion = false;  // after saving a loaded row its description stays
    bool estadoNuevoDeshabilitaEliminar = true;
    bool estadoBusquedaLimpia = true;   // a search with matches empties the status label
    bool eliminarLimpiaEstado = true;
    bool eliminarSiempreDeshabilita = false;  // "Eliminar" goes off after a refusal or a No too
    QString textoDuplicado;             // the typed key exists (tabs with a key box)
    bool enterVaAClave = true;          // Enter on a new description moves to the key box
    QString ordenFila;                  // order of the row a description loads (default: the key)
};

class EditCycle : public QObject {
public:
    struct Widgets {
        QLineEdit* search = nullptr;
        QListWidget* list = nullptr;
        QLineEdit* key = nullptr;  // shows the code; typed only on tabs with a key box
        QLabel* status = nullptr;
        QPushButton* aceptar = nullptr;
        QPushButton* eliminar = nullptr;
    };
    struct Hooks {
        // Fills the tab's other fields from the row (key and description are the cycle's).
        std::function<void(const platform::RecordSet&)> fill;
        // Empties the other fields.
        std::function<void()> clear;
        // Enables (true: a row is loaded) or disables the fields the cycle opens later.
        std::function<void(bool)> enableLater;
        // The field Enter in the search box moves to.
        std::function<void()> next;
        // False when one of the tab's other required fields is empty (trimmed): "Aceptar" then
        // shows the tab's empty-fields text.
        std::function<bool()> requeridos;
        // Further checks of the tab, each with its own message; false stops "Aceptar".
        std::function<bool()> verifica;
        // Writes the row: insert (with the code) or update (by the code).
        std::function<void(const QString& codigo, const QString& descripcion)> insert;
        std::function<void(const QString& codigo, const QString& descripcion)> update;
        // Focus after every step.
        std::function<void()> focusHome;
        // After a row picked from the list is loaded (not one found by "Aceptar").
        std::function<void()> picked;
        // Keys the typed key box keeps besides Enter (default: digits, Backspace, space).
        std::function<bool(QChar)> keyAllowed;
    };

    EditCycle(CycleSpec spec, Widgets widgets, Hooks hooks, QObject* parent = nullptr);

    const CycleSpec& spec() const { return spec_; }
    int busquedaActiva() const { return busquedaActiva_; }
    int registroNuevo() const { return registroNuevo_; }

    // Opening: searching, empty status, "Eliminar" off, the later fields off.
    void abre();
    // The search box's text changed: list the matches.
    void buscar();
    // Double click or Enter on the list: load the picked row.
    void elegir();
    // The list gets or loses the focus: "Aceptar" is off while it has it.
    void focoLista(bool tiene);
    // Enter in the search box.
    void enterBusqueda();
    // Enter in the key box (tabs whose key is typed): look the key up.
    void enterCodigo();
    // "Aceptar": load the typed description, or ask and insert, or save the loaded row.
    void aceptar();
    // "Eliminar": refuse a row other tables use, else ask and delete.
    void eliminar();

    // Handles the keys of the search box, the key box and the list (Enter); true swallows.
    bool tecla(QWidget* target, QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reinicia();
    void cargaFila(const platform::RecordSet& rs, const QString& estado, bool habilitaEliminar);
    void guardaNueva(const QString& descripcion);
    void estado(const QString& texto);
    void focoInicio();
    void ponTextoSinBuscar(QLineEdit* caja, const QString& texto);

    CycleSpec spec_;
    Widgets w_;
    Hooks h_;
    int busquedaActiva_ = 1;
    int registroNuevo_ = 0;
};

// The width and height of a window given in twips, as pixels.
int twips(int valor);

}  // namespace kalmeo::catalogs
