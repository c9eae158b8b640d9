/*
 * Turns months into numbers, names and abbreviations and back, and does the small calendar sums
 * around them. One table of names and abbreviations serves most of the look-ups, and QDate
 * supplies month lengths and weekdays. Nothing here throws for a bad month or text: the answer is
 * 0, an empty text or a message, which the caller has to check for.
 */
#include "common/fechas.h"

#include <array>

namespace kalmeo::common {

namespace {

struct Mes {
    const char16_t* nombre;
    const char16_t* abreviatura;
};

// Calendar order matters: month m is entry m - 1. The abbreviations must stay in capitals, because
// NumeroMes upper-cases its text before comparing.
constexpr std::array<Mes, 12> kMeses{{
    {u"Enero", u"ENE"},      {u"Febrero", u"FEB"},   {u"Marzo", u"MAR"},
    {u"Abril", u"ABR"},      {u"Mayo", u"MAY"},      {u"Junio", u"JUN"},
    {u"Julio", u"JUL"},      {u"Agosto", u"AGO"},    {u"Septiembre", u"SEP"},
    {u"Octubre", u"OCT"},    {u"Noviembre", u"NOV"}, {u"Diciembre", u"DIC"},
}};

}  // namespace

QString NombreMes(int mes)
{
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf16(kMeses[mes - 1].nombre);
}

QString MesEnLetras(int mes)
{
    if (mes < 1 || mes > 12)
        return QString::number(mes) + QStringLiteral(" no es un mes.");
    return NombreMes(mes);
}

QString NombreMesAbrev(const QString& abreviatura)
{
    for (const Mes& m : kMeses) {
        if (abreviatura == QStringView(m.abreviatura))
            return QString::fromUtf16(m.nombre);
    }
    return {};
}

int MesANumero(const QString& mes)
{
    static const char* const nombres[] = {"enero",      "febrero", "marzo",     "abril",     "mayo",  "junio", "julio",
                                          "agosto",     "septiembre", "octubre", "noviembre", "diciembre"};
    // Blanks round the name are ignored, but the whole name must match: "mar" gives 0 here and 3
    // in NumeroMes.
    for (int i = 0; i < 12; ++i)
        if (mes.trimmed().compare(QString::fromLatin1(nombres[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

int NumeroMes(const QString& texto)
{
    // Only the first three letters count, so "marzo" becomes "MAR" and gives 3; a leading blank
    // spoils the match.
    const QString clave = texto.toUpper().left(3);
    for (int i = 0; i < 12; ++i) {
        if (clave == QStringView(kMeses[i].abreviatura))
            return i + 1;
    }
    return 0;
}

int MesCuota(const QDate& fecha)
{
    if (fecha.month() == 1)
        return 0;
    // 15 March gives 3 and 16 March gives 4; 31 January has already left with 0.
    return fecha.day() <= 15 ? fecha.month() : fecha.month() + 1;
}

int DiasDelMes(int mes, int anno)
{
    if (mes < 1 || mes > 12)
        return 0;
    // The year matters for February: 29 days in 2024, 28 in 2023.
    return QDate(anno, mes, 1).daysInMonth();
}

int PrimerDiaSemana(int mes, int anno)
{
    return QDate(anno, mes, 1).dayOfWeek();
}

QString FormatoFecha(const QDate& fecha, const QString& modo)
{
    const bool dia = modo.compare(u"D", Qt::CaseInsensitive) == 0;
    // The database reads the "R" form as a date whatever the server's settings.
    if (!dia && modo.compare(u"R", Qt::CaseInsensitive) != 0)
        return {};
    int anno = 0, mes = 0, d = 0;
    fecha.getDate(&anno, &mes, &d);
    // Written digit by digit: a grid of thousands of dates spent most of its time reading the
    // format again for each. A year outside four digits goes as the calendar writes it.
    if (!fecha.isValid() || anno < 1 || anno > 9999)
        return fecha.toString(dia ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("yyyy-MM-dd"));
    // Exactly the ten characters of either form, with no closing zero, which is why the length
    // goes to fromLatin1 below.
    char texto[10];
    // Two digits of `n` at `en`.
    const auto dos = [&texto](int en, int n) {
        // Holds for 0 to 99 only: 7 is written "07". The year therefore goes in two halves, 2024
        // as 20 and 24.
        texto[en] = char('0' + n / 10);
        texto[en + 1] = char('0' + n % 10);
    };
    if (dia) {  // dd/mm/yyyy
        dos(0, d);
        texto[2] = '/';
        dos(3, mes);
        texto[5] = '/';
        dos(6, anno / 100);
        dos(8, anno % 100);
    } else {  // yyyy-mm-dd
        dos(0, anno / 100);
        dos(2, anno % 100);
        texto[4] = '-';
        dos(5, mes);
        texto[7] = '-';
        dos(8, d);
    }
    return QString::fromLatin1(texto, 10);
}

}  // namespace kalmeo::common
