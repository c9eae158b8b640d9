/*
 * Does grade arithmetic in whole numbers, so that each rounding is explicit and does not depend on
 * floating point. Grades travel as tenths (65 is 6,5), weighted parts as hundredths, cut decimals
 * as millionths and panorama sums in units of 2^30 per grade. Two private helpers do the rounding,
 * one sending halves to even and one up, and the public functions mostly choose a numerator and
 * denominator that keep added fractions whole. Other functions translate between cell texts and
 * the stored string of two characters per grade. Except where a function tests for it, a count
 * must be above zero, because it is used as a divisor.
 */
#include "academic/grades/calculo_notas.h"

#include <algorithm>

namespace kalmeo::academic {

namespace {

// Anything that is not a digit counts as 0, so a mark such as "PP" gets the value 0 and reaches
// the mark test in DecodificaRanura.
int digito(QChar c)
{
    return c.isDigit() ? c.digitValue() : 0;
}

// Nearest whole number to numerador / denominador (both positive), halves to the even neighbour.
int cocienteParMasCercano(long long numerador, long long denominador)
{
    const long long q = numerador / denominador;
    const long long resto = numerador % denominador;
    // Doubling the remainder compares it with one half without a fraction. 45/10 leaves q = 4 and
    // stays 4, while 55/10 leaves the odd q = 5 and becomes 6.
    const bool sube = 2 * resto > denominador || (2 * resto == denominador && q % 2 != 0);
    return static_cast<int>(q + (sube ? 1 : 0));
}

// Nearest whole number, halves up.
int cocienteMitadArriba(long long numerador, long long denominador)
{
    const long long q = numerador / denominador;
    const long long resto = numerador % denominador;
    // Differs from the helper above only at an exact half: 45/10 gives 5 here.
    return static_cast<int>(q + (2 * resto >= denominador ? 1 : 0));
}

}  // namespace

// The padding keeps 605 as "6,05" and not "6,5". Expects a value of zero or more, since a negative
// one would carry its sign into both halves.
QString TextoCentesimas(int centesimas)
{
    return QString::number(centesimas / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(centesimas % 100, 2, 10, QLatin1Char('0'));
}

// Writes a point, unlike the comma in TextoCentesimas: 65 becomes "6.5".
QString DecimalDeDecimas(int decimas)
{
    return QString::number(decimas / 10) + QLatin1Char('.') + QString::number(decimas % 10);
}

// The comparison is exact and always two characters wide; a lone "P" is not a mark.
bool EsMarca(QStringView texto)
{
    return texto == u" P" || texto == u"P " || texto == u"PP";
}

CeldaNota DecodificaRanura(QStringView ranura)
{
    // A slot shorter than two characters is read as if filled up with blanks.
    const QChar a = ranura.size() > 0 ? ranura[0] : QLatin1Char(' ');
    const QChar b = ranura.size() > 1 ? ranura[1] : QLatin1Char(' ');
    if (a == QLatin1Char(' ') && b == QLatin1Char(' '))
        return {};
    const int valor = digito(a) * 10 + digito(b);
    CeldaNota celda;
    // Taken from the raw value, before the limit below is applied. Values over kNotaMaxima are
    // shown as kNotaMaxima, and below kNotaMinima only a mark gets a text.
    celda.roja = valor < kNotaAprobacion;
    if (valor > kNotaMaxima)
        celda.texto = TextoDecimas(kNotaMaxima);
    else if (valor >= kNotaMinima)
        celda.texto = TextoDecimas(valor);
    else if (const QString dos = QString(a) + b; EsMarca(dos))
        celda.texto = dos;
    return celda;
}

// The views point into the characters behind nota and own nothing, so that string must outlive the
// result. Slot k covers characters 2k and 2k + 1.
std::vector<QStringView> RanurasDeNota(QStringView nota, int cuantas)
{
    std::vector<QStringView> ranuras;
    ranuras.reserve(static_cast<size_t>(std::max(cuantas, 0)));
    for (int k = 0; k < cuantas; ++k)
        ranuras.push_back(nota.mid(2 * k, 2));
    return ranuras;
}

// Accepts "6", "6," and "60" as 60, and "6,5" and "65" as 65. A leading zero, a point as separator
// or a fourth character gives nullopt.
std::optional<int> DecimasDeCelda(const QString& celda)
{
    // Blanks do not count, wherever they stand; at most three other characters do.
    QChar c[3];
    int n = 0;
    for (const QChar ch : celda) {
        if (ch == QLatin1Char(' '))
            continue;
        if (n == 3)
            return std::nullopt;
        c[n++] = ch;
    }
    if (n == 0 || !c[0].isDigit() || c[0] == QLatin1Char('0'))
        return std::nullopt;
    const int unidades = c[0].digitValue();
    const QChar coma(QLatin1Char(','));
    switch (n) {
    case 1:
        return unidades * 10;
    case 2:
        if (c[1].isDigit())
            return unidades * 10 + c[1].digitValue();
        if (c[1] == coma)
            return unidades * 10;
        break;
    case 3:
        if (c[1] == coma && c[2].isDigit())
            return unidades * 10 + c[2].digitValue();
        // Of three digits the last is dropped without rounding: "658" gives 65.
        if (c[1].isDigit() && c[2].isDigit())
            return unidades * 10 + c[1].digitValue();
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The result is always two characters, because accepted grades run from 10 to 99. Unreadable text
// becomes two blanks, which keeps the grades after it in their slots.
QString CodificaCelda(const QString& celda)
{
    if (const std::optional<int> decimas = DecimasDeCelda(celda))
        return QStringLiteral("%1").arg(*decimas, 2, 10, QLatin1Char('0'));
    if (EsMarca(celda))
        return celda;
    return QStringLiteral("  ");
}

QString CodificaNota(const QStringList& celdas)
{
    QString nota;
    nota.reserve(2 * celdas.size());
    for (const QString& celda : celdas)
        nota += CodificaCelda(celda);
    return nota;
}

int PromedioEvaluacion(int sumaDecimas, int cuenta, Redondeo redondeo)
{
    // For a sum of 129 over 2 grades the mean is 64.5 tenths, which halves-to-even alone would
    // take to 64. The first two cases add a small fraction first (3227/50 and 2582/40), and both
    // reach 65.
    switch (redondeo) {
    case Redondeo::MasCuatroCentesimas:
        // t + 1/25 = (25 s + n) / 25 n
        return cocienteParMasCercano(25LL * sumaDecimas + cuenta, 25LL * cuenta);
    case Redondeo::MasCincoCentesimas:
        return cocienteParMasCercano(20LL * sumaDecimas + cuenta, 20LL * cuenta);
    // Leaves the switch for the return below, which does not cut the mean directly: 129 over 2
    // gives 645 and then 64, but 1299 over 20 is 649.5, rounds to 650 and gives 65.
    case Redondeo::Trunca:
        break;
    }
    // t to one decimal, halves to even, then its whole part.
    return cocienteParMasCercano(10LL * sumaDecimas, cuenta) / 10;
}

int Ponderacion(int promedioDecimas, int porcentaje)
{
    // average x percentage / 100 in hundredths = tenths x percentage / 10
    const long long producto = static_cast<long long>(promedioDecimas) * porcentaje;
    // Rounding works on the magnitude because the helper expects positive numbers, so halves move
    // away from zero on both sides: 1955 gives 196 and -1955 gives -196.
    const long long magnitud = producto < 0 ? -producto : producto;
    const int redondeado = cocienteMitadArriba(magnitud, 10);
    return producto < 0 ? -redondeado : redondeado;
}

// The result is in tenths: 65 with a weight of 70 is 45.5 and becomes 46.
int ParteDePromedio(int promedioDecimas, int peso)
{
    return cocienteMitadArriba(static_cast<long long>(promedioDecimas) * peso, 100);
}

// Divides by 10 and not by 100, so this part is in hundredths: 58 with a weight of 30 gives 174.
int ParteDeExamen(int examenDecimas, int peso)
{
    return cocienteMitadArriba(static_cast<long long>(examenDecimas) * peso, 10);
}

// Brings the two scales together before rounding: 46 tenths and 174 hundredths make 634
// hundredths, which gives 63 tenths.
int MarcaConExamen(int parteDecimas, int parteCentesimas)
{
    return cocienteParMasCercano(10LL * parteDecimas + parteCentesimas, 10);
}

int PromedioPeriodo(int sumaCentesimas)
{
    // Rounds down for negative sums too: 659 gives 65 and -5 gives -1, where plain division would
    // give 0.
    return sumaCentesimas >= 0 ? sumaCentesimas / 10 : -((-sumaCentesimas + 9) / 10);
}

ReglaGeneral EligeReglaGeneral(int annoActual, const QString& rbdColegio, const QString& rbdReglaAntigua)
{
    // Without the emptiness test, a school with an empty code would match an empty setting and
    // fall under the old rule.
    const bool colegioAntiguo = !rbdReglaAntigua.isEmpty() && rbdColegio == rbdReglaAntigua;
    return annoActual > 2004 && !colegioAntiguo ? ReglaGeneral::Nueva : ReglaGeneral::Antigua;
}

int PromedioGeneral(int sumaDecimas, int cuenta, ReglaGeneral regla)
{
    if (regla == ReglaGeneral::Nueva)
        return cocienteMitadArriba(sumaDecimas, cuenta);
    // Sums of 77, 78 and 79 tenths give 40 under the old rule, whatever the count.
    if (sumaDecimas > 76 && sumaDecimas < 80)
        return 40;
    // The old rule cuts the hundredths, but moves up to the next whole grade from ,90 on: 129 over
    // 2 is 645 and gives 64, while 138 over 2 is 690 and gives 70.
    const int centesimas = cocienteMitadArriba(10LL * sumaDecimas, cuenta);
    if (centesimas % 100 >= 90)
        return (centesimas / 100 + 1) * 10;
    return centesimas / 10;
}


std::optional<long long> MillonesimasDeDecimal(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const bool negativo = t.startsWith(QLatin1Char('-'));
    const QString cuerpo = negativo ? t.mid(1) : t;
    const int punto = cuerpo.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? cuerpo : cuerpo.left(punto);
    QString fraccion = punto < 0 ? QString() : cuerpo.mid(punto + 1);
    // Twelve digits before the point keep the scaled value below 10^18, which fits a long long. A
    // comma, or a text that starts with the point, is refused.
    bool ok = !entera.isEmpty() && entera.size() <= 12;
    for (QChar c : entera + fraccion)
        ok = ok && c.isDigit();
    if (!ok)
        return std::nullopt;
    // Digits past the sixth are cut, and shorter fractions are filled on the right, so "5.25"
    // gives 5250000.
    fraccion = fraccion.left(6).leftJustified(6, QLatin1Char('0'));
    const long long valor = entera.toLongLong() * 1000000 + fraccion.toLongLong();
    return negativo ? -valor : valor;
}

QString TextoNotaCortada(std::optional<long long> millonesimas)
{
    if (!millonesimas)
        return QStringLiteral("-");
    // Cuts to tenths without rounding: 5990000 gives 59.
    return TextoDecimas(static_cast<int>(*millonesimas / 100000));
}

QString TextoMediaDecimas(long long sumaDecimas, long long cuenta, bool cuatro)
{
    return TextoMediaCentesimas(sumaDecimas * 10, cuenta, cuatro);
}

QString TextoMediaCentesimas(long long sumaCentesimas, long long cuenta, bool cuatro)
{
    // Covers a zero count before any division; a sum of zero is also shown as a dash.
    if (cuenta <= 0 || sumaCentesimas <= 0)
        return QStringLiteral("-");
    // The mean's own text keeps one decimal when it is whole tenths, and is cut after two otherwise.
    if (!cuatro || sumaCentesimas % (cuenta * 10) == 0)
        return TextoDecimas(static_cast<int>(sumaCentesimas / (cuenta * 10)));
    return TextoCentesimas(static_cast<int>(sumaCentesimas / cuenta));
}

// Filling the fraction on the right makes "6,5" 650 and keeps "6,05" at 605. The limit of two
// digits on each side refuses longer texts instead of cutting them.
std::optional<int> CentesimasDeTextoNota(const QString& texto)
{
    const QString t = texto.trimmed();
    const int coma = t.indexOf(QLatin1Char(','));
    const QString entera = coma < 0 ? t : t.left(coma);
    const QString fraccion = coma < 0 ? QString() : t.mid(coma + 1);
    bool ok = !entera.isEmpty() && entera.size() <= 2 && fraccion.size() <= 2;
    for (QChar c : entera + fraccion)
        ok = ok && c.isDigit();
    if (!ok)
        return std::nullopt;
    return entera.toInt() * 100 + fraccion.leftJustified(2, QLatin1Char('0')).toInt();
}

bool TextoNotaRoja(const QString& texto)
{
    // Text that is not a grade, such as the dash for a missing mean, is not red.
    const auto c = CentesimasDeTextoNota(texto);
    return c && *c < kNotaAprobacion * 10;
}

long long UnidadesSimple(int decimas)
{
    if (decimas <= 0)
        return 0;
    // A single keeps 24 significant bits: between 2^e and 2^(e+1) its step is 2^(e-23) of a grade,
    // 2^(e+7) units. The division by ten is rounded to that step, halves to even, as the FPU does.
    int e = 0;
    // Finds the power of two just below the grade: 61 tenths lies between 4 and 8, so e is 2 and
    // the step is 2^9 units. 6.1 is then stored as 12792627 steps.
    while ((10LL << (e + 1)) <= decimas)
        ++e;
    // Handles grades under 1,0, where e is negative. Both sides are scaled by 2^7 so that the
    // shift count never drops below zero.
    while (e > -7 && (static_cast<long long>(decimas) << 7) < (10LL << (7 + e)))
        --e;
    const long long paso = e + 7 >= 0 ? (1LL << (e + 7)) : 1;
    return cocienteParMasCercano(static_cast<long long>(decimas) * kUnidadesPorNota, 10LL * paso) * paso;
}

int PromedioPanorama(long long sumaUnidades, int cuenta, RedondeoPanorama redondeo)
{
    if (cuenta <= 0 || sumaUnidades <= 0)
        return 0;
    const long long denominador = kUnidadesPorNota * cuenta;
    // A mean of 6.47 shows the difference: CortaPeriodo gets 647 and keeps 64, while RedondeaFinal
    // rounds 64.7 to 65.
    switch (redondeo) {
    case RedondeoPanorama::CortaPeriodo:
        // a x 100 to a whole number, halves to even, then the tenths it holds
        return cocienteParMasCercano(100 * sumaUnidades, denominador) / 10;
    case RedondeoPanorama::RedondeaFinal:
        return cocienteParMasCercano(10 * sumaUnidades, denominador);
    case RedondeoPanorama::MasCincoQRH:
        // a x 10 + 1/20 = (200 s + 2^30 n) / (20 x 2^30 n)
        return cocienteParMasCercano(200 * sumaUnidades + denominador, 20 * denominador);
    }
    return 0;
}

bool PromedioPanoramaRojo(long long sumaUnidades, int cuenta)
{
    // Compares the sum with 4,0 times the count, so no rounding can push a mean just under 4,0
    // over the line. An empty sum with a count of 0 is not red.
    return sumaUnidades < 4 * kUnidadesPorNota * cuenta;
}

int CocienteCortado(long long numerador, long long denominador)
{
    return static_cast<int>(numerador / denominador);
}

// This function and its neighbours differ at a half: for 25/10 the cut gives 2, this one 2 and the
// half-up one 3.
int CocientePar(long long numerador, long long denominador)
{
    return cocienteParMasCercano(numerador, denominador);
}

int CocienteMitadArriba(long long numerador, long long denominador)
{
    return cocienteMitadArriba(numerador, denominador);
}

}  // namespace kalmeo::academic
