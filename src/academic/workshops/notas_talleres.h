#pragma once
// The workshop grade sheet's arithmetic, in whole tenths (65 is 6.5): what counts as a grade, the
// stored text of N two-character slots, the period average (cut to tenths) and the two rules of the
// general average: rounded half up when the sheet is built, cut after an edit. No value passes
// through a float.
//
//   CuentaComoNotaTaller("6")              -> true   (its leading number is not 0)
//   DecimasCeldaTaller("6.5")              -> 65
//   PromedioPeriodoTaller({"6.5", "6.8"})  -> 66     (66.5 cut)
//   PromedioGeneralAlConstruir(65, 60)     -> 63;  PromedioGeneralTrasEditar(65, 60) -> 62
//   CodificaNotaTaller({"6.5", "", "7.0", ""}) -> "65  70  "
//
// The cell editor's keystroke filter is EditorNotaTaller: a state machine the window feeds with its
// keys and the tests drive without it.

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace kalmeo::academic {

// A counted cell whose first or third character is not a digit (65 typed without its point): the
// sheet's "Faltan Decimales".
class NotaTallerSinDecimales : public std::runtime_error {
public:
    explicit NotaTallerSinDecimales(int fila) : std::runtime_error("nota sin decimales"), fila(fila) {}
    int fila;
};

// Whether a cell counts as a grade: its leading number, read with "." as decimal point, is not 0.
bool CuentaComoNotaTaller(const QString& celda);
// A counted cell's tenths: its first character times ten plus its third. Throws NotaTallerSinDecimales
// (row -1) when those are not digits; nullopt for a cell that does not count.
std::optional<int> DecimasCeldaTaller(const QString& celda);
// "6.5" for 65; empty for 0 or less.
QString TextoNotaTaller(int decimas);

// The period average of the grade cells, cut to tenths; nullopt when none counts.
std::optional<int> PromedioPeriodoTaller(const QStringList& celdas);
// The general average of two period averages (0 is none): when the sheet is built, their mean with
// a half rounded up; after an edit, their mean cut. One period alone gives it; none gives nullopt.
std::optional<int> PromedioGeneralAlConstruir(int p1, int p2);
std::optional<int> PromedioGeneralTrasEditar(int p1, int p2);

// The stored slot of a cell: its first and third characters when the first is a digit 1 to 7 and it
// has three characters; two blanks otherwise.
QString RanuraTaller(const QString& celda);
// The `nota` text of a period: one slot per cell, in order.
QString CodificaNotaTaller(const QStringList& celdas);
// The `cuantas` cells of a stored text: a slot of two digits not both 0 as "d.d", anything else
// empty; a short text leaves the missing slots empty, a long one's extra slots are not read.
QStringList DecodificaNotaTaller(const QString& nota, int cuantas);
// An average cell as stored: first and third characters as one number when it has them ("7,0" is
// 70), 0 otherwise ("6", empty).
int DecimasPromedioCeldaTaller(const QString& celda);

// ---- The cell editor ------------------------------------------------------------------------------

// The floating box over a grade cell. Every change of its text passes the filter: at most three
// characters, digits only, a first digit from 1 to 7, a 7 followed only by 0. Committing turns what
// was typed into the grade form (6 -> 6.0, 65 -> 6.5). Messages the filter raises are collected for
// the window to show; none is shown from here.
class EditorNotaTaller {
public:
    inline static const QString kMayorASiete = QStringLiteral("La notas no puede ser mayor a 7");
    inline static const QString kMenorAUno = QStringLiteral("La nota no puede ser menor a 1");
    inline static const QString kNoValida = QStringLiteral("La nota no es valida");

    // Opens the box on a cell holding `textoCelda`: with a control key or the blank (code 0 to 32)
    // the box takes the cell's text; otherwise the typed character.
    void abre(const QString& textoCelda, QChar tecla = QChar(u' '));
    // A typed character, or pasted text (five characters or more are refused whole).
    void teclea(QChar c);
    void pega(const QString& texto);
    // Sets the box's text as an edit would (backspace, selection typed over).
    void cambia(const QString& texto);
    // The grade form written into the cell, and the box hidden; nullopt when the box was not open.
    std::optional<QString> confirma();
    // Hides the box without writing (Escape, the grid scrolled).
    void descarta() { abierto_ = false; }

    bool abierto() const { return abierto_; }
    const QString& texto() const { return texto_; }
    // The messages raised since the last call, in order.
    QStringList tomaMensajes();

private:
    void filtra(QString s);

    bool abierto_ = false;
    QString texto_;
    QString celda_;
    QStringList mensajes_;
};

// ---- Who may grade which workshops ----------------------------------------------------------------

// The workshop lists of the sheet: A the course's workshops that have a teacher that year (head
// teacher), B every workshop of the grade (office), C the user's own in the course; none for a user
// who can be given nothing (no `usuarios` row and not office).
enum class ListaTalleres { Ninguna, A, B, C };

struct UsuarioTaller {
    QString rolTag;          // CargoUsuario, five characters ("#ADM#")
    bool tieneFila = false;  // a `usuarios` row was found
    QString rutUsu;
    QString cargoUsu;
    bool esProfesorJefe = false;  // head teacher of the chosen course in its year
};
struct DerechosTaller {
    ListaTalleres lista = ListaTalleres::Ninguna;
    // A teacher account lists, for a curricular workshop, only a course whose workshop it teaches.
    bool cuentaDocente = false;
};
DerechosTaller DerechosNotasTaller(const UsuarioTaller& u);

}  // namespace kalmeo::academic
