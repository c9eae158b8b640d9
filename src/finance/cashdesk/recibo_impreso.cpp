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
#include "finance/cashdesk/lugar_impreso.h"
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
constexpr int kLineas = 54;
constexpr int kUltimaColumna = 95;            // the form's last printed column

const QString kOrigen = QStringLiteral("Form_Pagar_Mensualidad.Command3_Click");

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
    const QByteArray N = LimpioImpresora(campos.text[0]);
    const QByteArray R = LimpioImpresora(campos.text[1]);
    const QByteArray S = LimpioImpresora(campos.text[2]);
    const QByteArray M = LimpioImpresora(campos.text[3]);
    const QByteArray C = LimpioImpresora(campos.text[4]);
    const QByteArray T = LimpioImpresora(campos.text[5]);
    const QByteArray W = LimpioImpresora(campos.text[6]);
    const QByteArray Y = LimpioImpresora(campos.text[7]);
    const QByteArray F = LimpioImpresora(campos.text[9]);
    const QByteArray D = LimpioImpresora(campos.text[16]);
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
        const LugarImpreso lugar{26, 56, 26};
        const int ancho = lugar.ultima - lugar.columna + 1;
        const Colocado n = ColocaEnLugar(N, lugar, QStringLiteral("El nombre del apoderado"), kOrigen);
        const Tramo t = TramoDe(n, 0, ancho, true);
        const int fin = 25 + t.columnas;
        const int rut = n.lineas.size() > 1 ? kColumnaRut : fin + 21;
        l[20] = Blancos(25) + t.bytes + Blancos(rut - 1 - fin) + R;
        if (n.lineas.size() > 1)
            l[21] = Blancos(25) + TramoDe(n, 1, ancho, false).bytes;
    }
    // The student.
    {
        const Colocado s = ColocaEnLugar(S, {26, kUltimaColumna, 26}, QStringLiteral("El nombre del alumno"), kOrigen);
        l[22] = Blancos(25) + TramoDe(s, 0, 0, false).bytes;
        if (s.lineas.size() > 1)
            l[23] = Blancos(25) + TramoDe(s, 1, 0, false).bytes;
    }
    // The months, and the course 37 blanks on, moved left only as far as it needs to stay on the form.
    {
        constexpr int kUltimaMeses = 61;
        const Colocado m = ColocaEnLugar(M, {26, kUltimaMeses, 26}, QStringLiteral("El texto de los meses"), kOrigen);
        const Tramo tm = TramoDe(m, 0, kUltimaMeses - 25, true);
        const int fin = 25 + tm.columnas;
        const int minima = m.lineas.size() > 1 ? kUltimaMeses + 2 : fin + 2;
        int columna = fin + 38;
        if (columna + C.size() - 1 > kUltimaColumna)
            columna = std::max<int>(minima, kUltimaColumna - static_cast<int>(C.size()) + 1);
        const Colocado c = ColocaEnLugar(C, {columna, kUltimaColumna, columna}, QStringLiteral("El curso"), kOrigen);
        l[24] = Blancos(25) + tm.bytes + Blancos(columna - 1 - fin) + TramoDe(c, 0, 0, false).bytes;
        if (m.lineas.size() > 1 || c.lineas.size() > 1) {
            const Tramo m2 = TramoDe(m, 1, kUltimaMeses - 25, c.lineas.size() > 1);
            l[25] = Blancos(25) + m2.bytes;
            if (c.lineas.size() > 1)
                l[25] += Blancos(columna - 1 - 25 - m2.columnas) + TramoDe(c, 1, 0, false).bytes;
        }
    }
    // The total in figures and, 10 blanks on, in words, which go on under the figures.
    {
        const int columna = 26 + static_cast<int>(T.size()) + 10;
        const Colocado w = ColocaEnLugar(W, {columna, kUltimaColumna, 26}, QStringLiteral("El monto en palabras"), kOrigen);
        l[26] = Blancos(25) + T + Blancos(10) + TramoDe(w, 0, 0, false).bytes;
        if (w.lineas.size() > 1)
            l[27] = Blancos(25) + TramoDe(w, 1, 0, false).bytes;
    }
    l[30] = Blancos(48) + Y + Blancos(15);
    {
        const Colocado f = ColocaEnLugar(F, {51, kUltimaColumna, 51}, QStringLiteral("El monto de las cuotas"), kOrigen);
        l[33] = Blancos(50) + TramoDe(f, 0, 0, false).bytes;
        if (f.lineas.size() > 1)
            l[34] = Blancos(50) + TramoDe(f, 1, 0, false).bytes;
    }
    l[35] = Blancos(50) + B + Blancos(std::max<int>(1, 27 - static_cast<int>(B.size()))) + A;
    l[37] = Blancos(50) + O + Blancos(std::max<int>(1, 27 - static_cast<int>(O.size()))) + P;
    for (int i : {39, 41, 43})
        l[i] = Blancos(81) + '0';
    l[45] = Blancos(77) + Q;
    l[49] = Blancos(20) + D;
    l[54] = kReinicio;

    QByteArray r;
    for (int i = 1; i <= kLineas; ++i)
        r += l[static_cast<size_t>(i)] + "\r\n";
    return r;
}

QString ImprimeBoletaEnPuerto(const QByteArray& bytes)
{
    // The port closes (the job handed over, or dropped when it fails) whichever way this ends.
    const std::unique_ptr<platform::RawPort> puerto = common::openLpt1();
    puerto->write(bytes);
    puerto->close();
    return puerto->target().describe();
}

}  // namespace kalmeo::finance
