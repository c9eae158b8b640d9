/*
 * Holds the rules for a workshop grade as text: when a cell counts, how averages are computed in
 * tenths, how cells pack into the stored string, how the cell editor corrects typing, and which
 * list of workshops a user gets. Apart from the editor, the functions keep no state. The editor
 * passes what is typed, pasted or confirmed through one filter, and gathers messages until they
 * are taken.
 */
#include "academic/workshops/notas_talleres.h"

namespace kalmeo::academic {

namespace {

// ASCII digits alone, because digitoTaller subtracts the code of "0"; QChar::isDigit would also
// admit digits of other scripts.
bool esDigitoTaller(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digitoTaller(QChar c)
{
    return c.unicode() - u'0';
}

// A grade as the box and the cells hold it: "6.5".
bool esFormaNotaTaller(const QString& s)
{
    return s.size() == 3 && esDigitoTaller(s[0]) && s[1] == u'.' && esDigitoTaller(s[2]);
}

bool esSeparadorTaller(QChar c)
{
    return c == u'.' || c == u',';
}

}  // namespace

// Reads the cell like the start of a number and stops at the first nonzero digit: "0.5" and "6"
// count, "0.0", ",5" and an empty cell do not.
bool CuentaComoNotaTaller(const QString& celda)
{
    qsizetype i = 0;
    while (i < celda.size() && (celda[i] == u' ' || celda[i] == u'\t'))
        ++i;
    if (i < celda.size() && (celda[i] == u'+' || celda[i] == u'-'))
        ++i;
    bool punto = false;
    for (; i < celda.size(); ++i) {
        const QChar c = celda[i];
        if (c == u'.' && !punto) {
            punto = true;
            continue;
        }
        if (!esDigitoTaller(c))
            break;
        if (c != u'0')
            return true;
    }
    return false;
}

// "6.5" gives 65. The middle character is not looked at, so "6,5" gives 65 too. A lone "6" counts
// as a grade but has no decimal, so it throws; -1 means the row is not known here.
std::optional<int> DecimasCeldaTaller(const QString& celda)
{
    if (!CuentaComoNotaTaller(celda))
        return std::nullopt;
    if (celda.size() < 3 || !esDigitoTaller(celda[0]) || !esDigitoTaller(celda[2]))
        throw NotaTallerSinDecimales(-1);
    return digitoTaller(celda[0]) * 10 + digitoTaller(celda[2]);
}

QString TextoNotaTaller(int decimas)
{
    if (decimas <= 0)
        return {};
    return QStringLiteral("%1.%2").arg(decimas / 10).arg(decimas % 10);
}

std::optional<int> PromedioPeriodoTaller(const QStringList& celdas)
{
    // Blank and zero cells stay out of both the sum and the count, so they do not pull the average
    // down.
    int suma = 0, cuenta = 0;
    for (const QString& c : celdas)
        if (const std::optional<int> d = DecimasCeldaTaller(c)) {
            suma += *d;
            ++cuenta;
        }
    if (cuenta == 0)
        return std::nullopt;
    // Cut, never carried up: 6.5 and 6.8 average 6.6.
    return suma / cuenta;
}

// Rounds half up: 65 and 66 give 132 / 2 = 66. With one period alone, that average is the result
// unchanged.
std::optional<int> PromedioGeneralAlConstruir(int p1, int p2)
{
    if (p1 > 0 && p2 > 0)
        return (p1 + p2 + 1) / 2;
    if (p1 > 0 || p2 > 0)
        return p1 > 0 ? p1 : p2;
    return std::nullopt;
}

// Cuts instead: 65 and 66 give 131 / 2 = 65.
std::optional<int> PromedioGeneralTrasEditar(int p1, int p2)
{
    if (p1 > 0 && p2 > 0)
        return (p1 + p2) / 2;
    if (p1 > 0 || p2 > 0)
        return p1 > 0 ? p1 : p2;
    return std::nullopt;
}

// A slot is two characters wide even when blank, which keeps grade k at position 2k: "6.5", empty
// and "7.0" are stored as "65", two blanks and "70".
QString RanuraTaller(const QString& celda)
{
    if (celda.size() < 3 || celda[0] < u'1' || celda[0] > u'7' || !esDigitoTaller(celda[2]))
        return QStringLiteral("  ");
    return QString(celda[0]) + celda[2];
}

QString CodificaNotaTaller(const QStringList& celdas)
{
    QString nota;
    for (const QString& c : celdas)
        nota += RanuraTaller(c);
    return nota;
}

// Gives exactly `cuantas` cells, since `mid` past the end of a short text returns less than a full
// slot and that becomes an empty cell.
QStringList DecodificaNotaTaller(const QString& nota, int cuantas)
{
    QStringList celdas;
    for (int k = 0; k < cuantas; ++k) {
        const QString r = nota.mid(2 * k, 2);
        if (r.size() == 2 && esDigitoTaller(r[0]) && esDigitoTaller(r[1]) && r != QStringLiteral("00"))
            celdas << QString(r[0]) + u'.' + r[1];
        else
            celdas << QString();
    }
    return celdas;
}

// Gives 0 where DecimasCeldaTaller would throw, as an average may simply be absent.
int DecimasPromedioCeldaTaller(const QString& celda)
{
    if (celda.size() < 3 || !esDigitoTaller(celda[0]) || !esDigitoTaller(celda[2]))
        return 0;
    return digitoTaller(celda[0]) * 10 + digitoTaller(celda[2]);
}

// ---- The cell editor ------------------------------------------------------------------------------

void EditorNotaTaller::abre(const QString& textoCelda, QChar tecla)
{
    celda_ = textoCelda;
    abierto_ = true;
    // Emptied before filtering, because the filter can fall back to `texto_` and would bring back
    // the previous edit.
    texto_.clear();
    // A space or control key opens the box with the cell's text; another key replaces it.
    filtra(tecla.unicode() <= 32 ? textoCelda : QString(tecla));
}

void EditorNotaTaller::teclea(QChar c)
{
    filtra(texto_ + c);
}

void EditorNotaTaller::pega(const QString& texto)
{
    if (texto_.size() + texto.size() >= 5) {
        mensajes_ << kNoValida;
        return;
    }
    // Character by character, so "6.5" pasted into an empty box loses its point and stands as "65"
    // until confirmed.
    for (QChar c : texto)
        teclea(c);
}

void EditorNotaTaller::cambia(const QString& texto)
{
    filtra(texto);
}

void EditorNotaTaller::filtra(QString s)
{
    // Each correction goes round the loop again, so the shortened or replaced text meets the same
    // checks. This flag allows one return to the cell's text.
    bool reabierto = false;
    for (;;) {
        if (s.isEmpty())
            break;
        if (s.size() >= 5) {
            // Only a paste or a program reaches five characters: the box keeps what it had.
            mensajes_ << kNoValida;
            return;
        }
        if (s.size() == 4) {
            s.chop(1);
            continue;
        }
        const QChar ultimo = s.back();
        if (!esDigitoTaller(ultimo)) {
            if (s.size() > 1) {
                s.chop(1);
                continue;
            }
            // Back to the cell's text; a cell whose own text is no grade leaves the box empty
            // rather than going back to it for ever.
            if (reabierto) {
                s.clear();
                break;
            }
            reabierto = true;
            s = celda_;
            continue;
        }
        if (s.size() == 1) {
            if (ultimo == u'0') {
                mensajes_ << kMenorAUno;
                s.clear();
            } else if (ultimo > u'7') {
                mensajes_ << kMayorASiete;
                s.clear();
            }
            break;
        }
        // Two or three characters: digits only, or a grade already in its form.
        bool soloDigitos = true;
        for (QChar c : s)
            soloDigitos = soloDigitos && esDigitoTaller(c);
        if (!soloDigitos && !esFormaNotaTaller(s)) {
            s = texto_;
            break;
        }
        // Seven is the top grade, so "7.5" becomes "7.0" with a message.
        if (s.size() == 3 && s[0] == u'7' && s[2] != u'0') {
            mensajes_ << kNoValida;
            s[2] = u'0';
            continue;
        }
        if (s.size() == 3 && (s[0] == u'0' || s[0] > u'7')) {
            s = texto_;
            break;
        }
        break;
    }
    texto_ = s;
}

// "6" becomes "6.0", and "65" or "655" becomes "6.5". The result is filtered again, which catches
// "75": it turns into "7.5" and then "7.0". A second call gives nullopt until the box is reopened.
std::optional<QString> EditorNotaTaller::confirma()
{
    if (!abierto_)
        return std::nullopt;
    const QString& s = texto_;
    QString forma = s;
    if (s.size() == 1)
        forma = s + QStringLiteral(".0");
    else if (s.size() == 2 && s != QStringLiteral("  "))
        forma = QString(s[0]) + u'.' + (esSeparadorTaller(s[1]) ? QChar(u'0') : s[1]);
    else if (s.size() == 3)
        forma = QString(s[0]) + u'.'
              + (!esSeparadorTaller(s[1]) ? s[1] : (esSeparadorTaller(s[2]) ? QChar(u'0') : s[2]));
    filtra(forma);
    abierto_ = false;
    return texto_;
}

QStringList EditorNotaTaller::tomaMensajes()
{
    QStringList m;
    m.swap(mensajes_);
    return m;
}

// ---- Who may grade which workshops ----------------------------------------------------------------

DerechosTaller DerechosNotasTaller(const UsuarioTaller& u)
{
    // A `#PJE#` user who is not head teacher of the course falls through to list C.
    DerechosTaller d;
    // A role tag is five characters: a longer profile tag never matches.
    if (u.rolTag == QStringLiteral("#ADM#") || u.rolTag == QStringLiteral("#UTP#"))
        d.lista = ListaTalleres::B;
    else if (u.rolTag == QStringLiteral("#PJE#") && u.esProfesorJefe)
        d.lista = ListaTalleres::A;
    else
        d.lista = ListaTalleres::C;
    // List B does not depend on a RUT; the other two do, so without one they become no list.
    if (d.lista != ListaTalleres::B && (!u.tieneFila || u.rutUsu.isEmpty()))
        d.lista = ListaTalleres::Ninguna;
    d.cuentaDocente = u.tieneFila && u.cargoUsu == QStringLiteral("DOCENTE");
    return d;
}

}  // namespace kalmeo::academic
