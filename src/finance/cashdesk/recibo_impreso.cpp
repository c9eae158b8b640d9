// The paper receipt of the printed-receipt desks: the text the dot-matrix printer gets for the
// pre-printed form, and its trip to the workstation's LPT1.
//
// The form is printed condensed (SI, 17.1 characters an inch); columns and lines below count from
// 1. Each value starts where the form's layout puts it, a shorter value moving the rest of its line
// to the left. A value too long for its place goes on, wrapped at a blank, on the free line below
// it; when two lines are not enough, both lines take the printer's smaller pitch (ESC M, 20
// characters an inch under condensed), padded so that what follows on the line keeps its column. A
// value that does not fit even so is refused: nothing is cut.
#include "finance/cashdesk/recibos_caja.h"

#include "common/impresoras.h"
#include "finance/shared/error_finanzas.h"
#include "platform/cp1252.h"
#include "platform/raw_port.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace kalmeo::finance {

namespace {

constexpr char kSI = 15;                      // condensed printing
const QByteArray kReinicio("\x1b@");          // ESC @: the printer's reset, the job's last line
const QByteArray kPasoChico("\x1bM");         // ESC M: elite, 20 cpi under condensed
const QByteArray kPasoNormal("\x1bP");        // ESC P: back to pica, 17.1 cpi under condensed
constexpr int kLineas = 54;
constexpr int kUltimaColumna = 95;            // the form's last printed column

const QString kOrigen = QStringLiteral("Form_Pagar_Mensualidad.Command3_Click");

// A value as the printer gets it: Windows-1252, without control characters, so that no value
// (a name, a course) can send the printer a command.
QByteArray limpio(const QString& valor)
{
    QString texto;
    texto.reserve(valor.size());
    for (const QChar c : valor)
        if (c.category() != QChar::Other_Control)
            texto += c;
    QByteArray b = platform::toCp1252(texto);
    b.removeIf([](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    return b;
}

QByteArray blancos(int n)
{
    return QByteArray(std::max(n, 0), ' ');
}

// Where a value goes: its first and last column on its line, and the first column of the free line
// below it (its last column the same).
struct Lugar {
    int columna;
    int ultima;
    int columnaSigue;
};

// A value laid on its place: one or two lines, in the normal or the smaller pitch.
struct Colocado {
    std::vector<QByteArray> lineas;
    bool chico = false;
};

// Characters of the smaller pitch that take exactly the width of whole groups of 6 columns (7 of
// them in 6 columns); the rest of the place is filled with normal blanks.
int capacidadChica(int columnas)
{
    return columnas / 6 * 7;
}

// `texto` on two lines of `ancho1` and `ancho2` characters, cut at the last blank that fits, or
// within a word when no blank does; nullopt when it does not fit.
std::optional<std::vector<QByteArray>> partido(const QByteArray& texto, int ancho1, int ancho2)
{
    auto resto = [&](qsizetype desde) {
        qsizetype i = desde;
        while (i < texto.size() && texto.at(i) == ' ')
            ++i;
        return texto.mid(i);
    };
    qsizetype corte = -1;
    for (qsizetype i = std::min<qsizetype>(ancho1, texto.size() - 1); i > 0; --i)
        if (texto.at(i) == ' ') {
            corte = i;
            break;
        }
    if (corte > 0) {
        QByteArray primera = texto.left(corte);
        while (primera.endsWith(' '))
            primera.chop(1);
        const QByteArray segunda = resto(corte);
        if (!primera.isEmpty() && segunda.size() <= ancho2)
            return std::vector<QByteArray>{primera, segunda};
    }
    const QByteArray segunda = resto(ancho1);
    if (segunda.size() <= ancho2)
        return std::vector<QByteArray>{texto.left(ancho1), segunda};
    return std::nullopt;
}

Colocado coloca(const QByteArray& valor, const Lugar& lugar, const QString& nombre)
{
    const int ancho1 = lugar.ultima - lugar.columna + 1;
    const int ancho2 = lugar.ultima - lugar.columnaSigue + 1;
    if (valor.size() <= ancho1)
        return {{valor}, false};
    if (auto l = partido(valor, ancho1, ancho2))
        return {*l, false};
    if (auto l = partido(valor, capacidadChica(ancho1), capacidadChica(ancho2)))
        return {*l, true};
    throw ErrorFinanzas(kErrorArgumento,
                        QStringLiteral("%1 (%2 caracteres) no cabe en su lugar de la boleta impresa.")
                            .arg(nombre)
                            .arg(valor.size()),
                        kOrigen);
}

// The bytes of line `i` of a placed value, and the columns it takes: in the smaller pitch the
// whole place (`columnas`) when something follows it on the line (`relleno`), else what it needs.
struct Tramo {
    QByteArray bytes;
    int columnas = 0;
};
Tramo tramo(const Colocado& c, size_t i, int columnas, bool relleno)
{
    if (i >= c.lineas.size())
        return {};
    const QByteArray& texto = c.lineas[i];
    if (!c.chico)
        return {texto, static_cast<int>(texto.size())};
    if (!relleno) {
        const int usadas = (static_cast<int>(texto.size()) * 6 + 6) / 7;  // rounded up
        return {kPasoChico + texto + kPasoNormal, usadas};
    }
    const int chicos = capacidadChica(columnas);
    return {kPasoChico + texto + blancos(chicos - static_cast<int>(texto.size())) + kPasoNormal +
                blancos(columnas - chicos / 7 * 6),
            columnas};
}

// A whole number, as the form's amounts are written; beyond the printer's 32-bit amounts, the
// overflow.
QByteArray entero(common::Pesos p)
{
    const qint64 v = p.valor();
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        throw ErrorFinanzas(kErrorDesbordamiento, QStringLiteral("Desbordamiento"), kOrigen);
    return QByteArray::number(v);
}

}  // namespace

QByteArray BytesBoletaImpresa(const CamposBoleta& campos, const TotalesCaja& totales)
{
    const QByteArray N = limpio(campos.text[0]);
    const QByteArray R = limpio(campos.text[1]);
    const QByteArray S = limpio(campos.text[2]);
    const QByteArray M = limpio(campos.text[3]);
    const QByteArray C = limpio(campos.text[4]);
    const QByteArray T = limpio(campos.text[5]);
    const QByteArray W = limpio(campos.text[6]);
    const QByteArray Y = limpio(campos.text[7]);
    const QByteArray F = limpio(campos.text[9]);
    const QByteArray D = limpio(campos.text[16]);
    const QByteArray B = entero(totales.becas);
    const QByteArray A = entero(totales.becas > common::Pesos() ? totales.aPagar : totales.cuotas);
    const QByteArray O = QByteArray::number(totales.otras.valor());
    const QByteArray P = QByteArray::number(totales.aPagar.valor());
    const QByteArray Q = entero(totales.aPagar);

    std::vector<QByteArray> l(kLineas + 1);  // l[1] ... l[54]
    l[1] = QByteArray(1, kSI);

    // The guardian in columns 26 to 56, then his RUT 20 blanks on, where the form prints its "RUT."
    // caption: a name of 31 characters leaves the RUT in column 77, where it stays when the name
    // needs the free line below (wrapped, or at the smaller pitch).
    {
        constexpr int kColumnaRut = 77;
        const Lugar lugar{26, 56, 26};
        const int ancho = lugar.ultima - lugar.columna + 1;
        const Colocado n = coloca(N, lugar, QStringLiteral("El nombre del apoderado"));
        const Tramo t = tramo(n, 0, ancho, true);
        const int fin = 25 + t.columnas;
        const int rut = n.lineas.size() > 1 ? kColumnaRut : fin + 21;
        l[20] = blancos(25) + t.bytes + blancos(rut - 1 - fin) + R;
        if (n.lineas.size() > 1)
            l[21] = blancos(25) + tramo(n, 1, ancho, false).bytes;
    }
    // The student.
    {
        const Colocado s = coloca(S, {26, kUltimaColumna, 26}, QStringLiteral("El nombre del alumno"));
        l[22] = blancos(25) + tramo(s, 0, 0, false).bytes;
        if (s.lineas.size() > 1)
            l[23] = blancos(25) + tramo(s, 1, 0, false).bytes;
    }
    // The months, and the course 37 blanks on, moved left only as far as it needs to stay on the form.
    {
        constexpr int kUltimaMeses = 61;
        const Colocado m = coloca(M, {26, kUltimaMeses, 26}, QStringLiteral("El texto de los meses"));
        const Tramo tm = tramo(m, 0, kUltimaMeses - 25, true);
        const int fin = 25 + tm.columnas;
        const int minima = m.lineas.size() > 1 ? kUltimaMeses + 2 : fin + 2;
        int columna = fin + 38;
        if (columna + C.size() - 1 > kUltimaColumna)
            columna = std::max<int>(minima, kUltimaColumna - static_cast<int>(C.size()) + 1);
        const Colocado c = coloca(C, {columna, kUltimaColumna, columna}, QStringLiteral("El curso"));
        l[24] = blancos(25) + tm.bytes + blancos(columna - 1 - fin) + tramo(c, 0, 0, false).bytes;
        if (m.lineas.size() > 1 || c.lineas.size() > 1) {
            const Tramo m2 = tramo(m, 1, kUltimaMeses - 25, c.lineas.size() > 1);
            l[25] = blancos(25) + m2.bytes;
            if (c.lineas.size() > 1)
                l[25] += blancos(columna - 1 - 25 - m2.columnas) + tramo(c, 1, 0, false).bytes;
        }
    }
    // The total in figures and, 10 blanks on, in words, which go on under the figures.
    {
        const int columna = 26 + static_cast<int>(T.size()) + 10;
        const Colocado w = coloca(W, {columna, kUltimaColumna, 26}, QStringLiteral("El monto en palabras"));
        l[26] = blancos(25) + T + blancos(10) + tramo(w, 0, 0, false).bytes;
        if (w.lineas.size() > 1)
            l[27] = blancos(25) + tramo(w, 1, 0, false).bytes;
    }
    l[30] = blancos(48) + Y + blancos(15);
    {
        const Colocado f = coloca(F, {51, kUltimaColumna, 51}, QStringLiteral("El monto de las cuotas"));
        l[33] = blancos(50) + tramo(f, 0, 0, false).bytes;
        if (f.lineas.size() > 1)
            l[34] = blancos(50) + tramo(f, 1, 0, false).bytes;
    }
    l[35] = blancos(50) + B + blancos(std::max<int>(1, 27 - static_cast<int>(B.size()))) + A;
    l[37] = blancos(50) + O + blancos(std::max<int>(1, 27 - static_cast<int>(O.size()))) + P;
    for (int i : {39, 41, 43})
        l[i] = blancos(81) + '0';
    l[45] = blancos(77) + Q;
    l[49] = blancos(20) + D;
    l[54] = kReinicio;

    QByteArray r;
    for (int i = 1; i <= kLineas; ++i)
        r += l[static_cast<size_t>(i)] + "\r\n";
    return r;
}

void ImprimeBoletaEnPuerto(const QByteArray& bytes)
{
    // The port closes (the job handed over, or dropped when it fails) whichever way this ends.
    const std::unique_ptr<platform::RawPort> puerto = common::openLpt1();
    puerto->write(bytes);
    puerto->close();
}

}  // namespace kalmeo::finance
