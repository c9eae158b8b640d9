#include "finance/bills/formulario_letra.h"

#include "common/fechas.h"
#include "common/num2let.h"
#include "common/texto_impreso.h"
#include "platform/cp1252.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace kalmeo::finance {

namespace {

// The form's separators are fixed: the program forces "." and "," on every workstation, and a
// legal document must not read otherwise on one whose settings drifted.
QString agrupaMiles(quint64 valor)
{
    QString cifras = QString::number(valor);
    for (qsizetype i = cifras.size() - 3; i > 0; i -= 3)
        cifras.insert(i, u'.');
    return cifras;
}

quint64 absoluto(qint64 v)
{
    return v < 0 ? 0ULL - static_cast<quint64>(v) : static_cast<quint64>(v);
}

QString signo(qint64 v)
{
    return v < 0 ? QStringLiteral("-") : QString();
}

QString dosCifras(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString cuatroCifras(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString mesDiez(int mes)
{
    return common::NombreMes(mes).leftJustified(10, u' ');
}

// The words of a whole number without a currency word, each followed by a blank ("Dos ").
QString palabras(qint64 n)
{
    common::clsNum2Let letras;
    letras.setMoneda(QString());
    letras.setNumero(QVariant::fromValue<qint64>(n));
    return letras.ALetra();
}

// A field's text as the printer may take it: composed accents, every control character (a line
// break, a tab, an escape that would start a printer command) a blank, the invisible marks a paste
// brings (a zero-width space, a byte-order mark, a soft hyphen) gone, runs of blanks one. A
// visible character the code page lacks is refused, never printed as "?".
QString imprimible(const QString& texto, const QString& campo)
{
    QString t = texto.normalized(QString::NormalizationForm_C);
    t.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    t = t.simplified();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char32_t u = t.at(i).isHighSurrogate() && i + 1 < t.size() ? QChar::surrogateToUcs4(t.at(i), t.at(i + 1))
                                                                          : t.at(i).unicode();
        // Every character below 0x80 is in the code page as itself: only the others are looked up.
        if (u >= 0x80 && !platform::fitsCp1252(QString::fromUcs4(&u, 1)))
            throw LetraNoCabe(campo, QStringLiteral("tiene el carácter U+%1, que la impresora no imprime")
                                         .arg(QString::number(static_cast<uint>(u), 16).toUpper().rightJustified(4, u'0')));
        if (u > 0xFFFF)
            ++i;
    }
    return t;
}

// One form being filled in: its lines by form line number, and which columns hold a field's text,
// so that no field is ever written over another.
class Formulario {
public:
    // `texto` from column `col` on (1-based), the line padded with blanks up to it.
    void pon(int linea, int col, const QString& texto, const QString& campo)
    {
        QString& l = lineas_.at(static_cast<size_t>(linea));
        QList<bool>& usadas = usadas_.at(static_cast<size_t>(linea));
        const qsizetype desde = col - 1;
        const qsizetype hasta = desde + texto.size();
        if (col < 1 || hasta > kAnchoFormularioLetra)
            throw LetraNoCabe(campo);
        for (qsizetype i = desde; i < std::min(hasta, usadas.size()); ++i)
            if (usadas.at(i))
                throw LetraNoCabe(campo);
        if (l.size() < hasta)
            l = l.leftJustified(hasta, u' ');
        l.replace(desde, texto.size(), texto);
        if (usadas.size() < hasta)
            usadas.resize(hasta, false);
        for (qsizetype i = desde; i < hasta; ++i)
            usadas[i] = true;
    }

    // A field in its room, columns `col` to `ultima`: on its line when it fits, else wrapped by
    // words onto at most `lineas - 1` lines below, at the same column. The last column of its
    // widest line (col - 1 when empty).
    int coloca(int linea, int col, int ultima, int lineas, const QString& texto, const QString& campo)
    {
        const int ancho = ultima - col + 1;
        if (ancho < 1)
            throw LetraNoCabe(campo);
        const QStringList partes = common::PartePorPalabras(texto, ancho);
        if (partes.size() > lineas)
            throw LetraNoCabe(campo);
        qsizetype mayor = 0;
        for (qsizetype i = 0; i < partes.size(); ++i) {
            pon(linea + static_cast<int>(i), col, partes.at(i), campo);
            mayor = std::max(mayor, partes.at(i).size());
        }
        return col - 1 + static_cast<int>(mayor);
    }

    const QString& linea(int n) const { return lineas_.at(static_cast<size_t>(n)); }

private:
    std::array<QString, 23> lineas_;
    std::array<QList<bool>, 23> usadas_;
};

}  // namespace

// --- Amount texts ------------------------------------------------------------------------------------

QString MontoPatronA(qint64 pesos)
{
    if (pesos == 0)
        return QStringLiteral(",-");
    return signo(pesos) + agrupaMiles(absoluto(pesos)) + QStringLiteral(",-");
}

QString MontoPatronB(qint64 pesos)
{
    return signo(pesos) + agrupaMiles(absoluto(pesos)) + QStringLiteral(",-");
}

CifraUF PesosEnUF(qint64 pesos, const common::UF& valorUF)
{
    if (valorUF.diezmilesimas() <= 0)
        throw std::domain_error("the UF rate must be above zero");
    // hundredths = pesos × 100 ÷ (rate in ten-thousandths ÷ 10,000), cut toward zero.
    const unsigned __int128 centesimas =
        static_cast<unsigned __int128>(absoluto(pesos)) * 100U * static_cast<unsigned>(common::UF::kEscala) /
        static_cast<unsigned __int128>(valorUF.diezmilesimas());
    CifraUF uf;
    uf.entero = static_cast<qint64>(centesimas / 100U);
    uf.centesimas = static_cast<int>(centesimas % 100U);
    uf.negativa = pesos < 0 && centesimas > 0;
    return uf;
}

QString TextoCifraUF(const CifraUF& uf)
{
    return QStringLiteral("UF %1%2,%3")
        .arg(uf.negativa ? QStringLiteral("-") : QString())
        .arg(uf.entero)
        .arg(dosCifras(uf.centesimas));
}

QString PalabrasUF(const CifraUF& uf)
{
    // A bill below one UF still reads its whole part: "Cero coma cincuenta…".
    QString t = uf.entero == 0 ? QStringLiteral("Cero ") : palabras(uf.entero);
    if (uf.centesimas != 0) {
        t += QStringLiteral("coma ");
        if (uf.centesimas < 10)
            t += QStringLiteral("cero ");
        t += palabras(uf.centesimas).toLower();
    }
    return t + QStringLiteral("unidades de fomento");
}

TextosMonto TextosMontoLetra(qint64 pesos, int agno, const AjustesLetras& ajustes)
{
    if (agno <= ajustes.ultimoAnnoPesos) {
        common::clsNum2Let letras;
        letras.setNumero(QVariant::fromValue<qint64>(pesos));
        return {MontoPatronA(pesos), MontoPatronB(pesos), letras.ALetra()};
    }
    const CifraUF uf = PesosEnUF(pesos, ajustes.valorUF);
    const QString cifra = TextoCifraUF(uf);
    return {cifra, cifra, PalabrasUF(uf)};
}

// --- The form ----------------------------------------------------------------------------------------

LetraNoCabe::LetraNoCabe(const QString& campo, const QString& motivo)
    : std::runtime_error(QStringLiteral("El campo «%1» de la letra %2.").arg(campo, motivo).toStdString()),
      campo_(campo),
      motivo_(motivo)
{
}

QByteArray InicioCorridaLetras()
{
    return QByteArray("\x1b@\x1b" "C\x18\r\r\n", 8);
}

QByteArray FinCorridaLetras()
{
    return QByteArray("\x1b@\r\n", 4);
}

// The columns are those of the pre-printed form. Its left part, up to column 83, is the stub the
// school keeps; the bill itself runs from column 84 to the form's edge at 180. A field too long for
// its room is never cut and never written over its neighbour:
//  - the names, the addresses, the city and the amount in words wrap by words onto the lines below
//    them, in the same columns, which the form leaves blank there (the stub's acceptor name onto
//    line 11, its address onto 13, its city onto 15, the student onto 19; the bill's acceptor onto
//    18, its address onto 20, the words onto 14 to 16);
//  - "Comuna" keeps "Ciudad" at column 126 by taking the room before it (up to column 124) and wraps
//    onto line 22 beyond that;
//  - the key text after the bill's address and the acceptor's RUT after the city keep their blanks
//    while they fit on the form; a longer address or city pushes them at most to the form's edge,
//    and wraps itself before they would be touched;
//  - the bill's figure moves left from column 159 only if it would pass the edge.
// With every field within its room the lines are exactly the blanks and columns of the layout.
QByteArray BloqueLetra(const FilaLetra& fila, const AjustesLetras& ajustes)
{
    FilaLetra f = fila;
    for (auto [texto, campo] : {std::pair{&f.rutAceptante, "Rut Aceptante"}, std::pair{&f.nombreAceptante, "Nombre Aceptante"},
                                std::pair{&f.domicilio, "Domicilio"}, std::pair{&f.comuna, "Comuna"},
                                std::pair{&f.ciudad, "Ciudad"}, std::pair{&f.nombreAlumno, "Nombre Alumno"},
                                std::pair{&f.clave, "Clave Letra"}})
        *texto = imprimible(*texto, QString::fromUtf8(campo));
    const TextosMonto monto = TextosMontoLetra(f.valor, f.agno, ajustes);
    const QString serie = dosCifras(f.x) + QStringLiteral(" / ") + dosCifras(f.de);
    const QDate& v = f.vencimiento;
    const QDate& e = f.fechaEmision;
    const QString vence = QStringLiteral("Vencimiento");
    const QString emision = QStringLiteral("Fec_emis");
    const QString valor = QStringLiteral("Valor");
    constexpr int borde = kAnchoFormularioLetra;
    constexpr int talon = kFinTalonLetra;

    Formulario h;
    h.pon(3, 92, serie, QStringLiteral("x"));
    h.pon(3, 136, dosCifras(v.day()), vence);
    const QString mesFinal = common::NombreMes(f.nMesFin);
    h.pon(3, 144, mesFinal, QStringLiteral("Mes Final"));
    h.pon(3, 144 + static_cast<int>(mesFinal.size()) + 6, cuatroCifras(v.year()), vence);

    h.pon(4, 17, serie, QStringLiteral("x"));

    h.pon(5, 93, dosCifras(e.day()), emision);
    h.pon(5, 102, mesDiez(e.month()), emision);
    h.pon(5, 125, cuatroCifras(e.year()), emision);
    const int anchoA = static_cast<int>(monto.figuraA.size());
    const int colA = std::min(159, borde - anchoA + 1);
    if (colA < 130)
        throw LetraNoCabe(valor);
    h.pon(5, colA, monto.figuraA, valor);

    h.pon(6, 20, dosCifras(v.day()) + QStringLiteral(" de ") + mesDiez(v.month()) + QStringLiteral(" de ") +
                     cuatroCifras(v.year()),
          vence);
    h.pon(7, 84, dosCifras(v.day()), vence);
    h.pon(7, 92, mesDiez(v.month()), vence);
    h.pon(7, 108, cuatroCifras(v.year()), vence);
    h.coloca(8, 16, talon, 1, monto.figuraB, valor);

    h.coloca(10, 19, talon, 2, f.nombreAceptante, QStringLiteral("Nombre Aceptante"));
    h.coloca(12, 16, talon, 2, f.domicilio, QStringLiteral("Domicilio"));
    h.coloca(13, 97, borde, 4, monto.palabras, valor);
    h.coloca(14, 16, talon, 2, f.ciudad, QStringLiteral("Ciudad"));
    h.coloca(16, 14, talon, 2, f.rutAceptante, QStringLiteral("Rut Aceptante"));
    h.coloca(17, 86, borde, 2, f.nombreAceptante, QStringLiteral("Nombre Aceptante"));
    h.coloca(18, 14, talon, 2, f.nombreAlumno, QStringLiteral("Nombre Alumno"));

    // The key: 36 blanks after the address, never past the edge; the address keeps two blanks
    // before the key's furthest place.
    const int colMaxClave = borde - static_cast<int>(f.clave.size()) + 1;
    const int finDomicilio = h.coloca(19, 94, colMaxClave - 3, 2, f.domicilio, QStringLiteral("Domicilio"));
    h.pon(19, std::min(finDomicilio + 37, colMaxClave), f.clave, QStringLiteral("Clave Letra"));

    h.pon(20, 23, dosCifras(e.day()) + u'/' + dosCifras(e.month()) + u'/' + cuatroCifras(e.year()), emision);

    const QString comuna = f.comuna.size() <= 12 ? f.comuna.leftJustified(12, u' ') : f.comuna;
    h.coloca(21, 91, 124, 2, comuna, QStringLiteral("Comuna"));
    const int colMaxRut = borde - static_cast<int>(f.rutAceptante.size()) + 1;
    const int finCiudad = h.coloca(21, 126, colMaxRut - 3, 2, f.ciudad, QStringLiteral("Ciudad"));
    h.pon(21, std::min(finCiudad + 20, colMaxRut), f.rutAceptante, QStringLiteral("Rut Aceptante"));

    QByteArray bloque("\x0f \r\n");
    for (int linea = 3; linea <= 22; ++linea)
        bloque += platform::toCp1252(h.linea(linea)) + "\r\n";
    bloque += "\x0c\r\n";
    return bloque;
}

}  // namespace kalmeo::finance
