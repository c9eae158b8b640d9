#include "common/fechas.h"

#include <array>

namespace kalmeo::common {

namespace {

struct Mes {
    const char16_t* nombre;
    const char16_t* abreviatura;
};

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
    for (int i = 0; i < 12; ++i)
        if (mes.trimmed().compare(QString::fromLatin1(nombres[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

int NumeroMes(const QString& texto)
{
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
    return fecha.day() <= 15 ? fecha.month() : fecha.month() + 1;
}

int DiasDelMes(int mes, int anno)
{
    if (mes < 1 || mes > 12)
        return 0;
    return QDate(anno, mes, 1).daysInMonth();
}

int PrimerDiaSemana(int mes, int anno)
{
    return QDate(anno, mes, 1).dayOfWeek();
}

QString FormatoFecha(const QDate& fecha, const QString& modo)
{
    if (modo.compare(u"D", Qt::CaseInsensitive) == 0)
        return fecha.toString(QStringLiteral("dd/MM/yyyy"));
    // The database reads this form as a date whatever the server's settings.
    if (modo.compare(u"R", Qt::CaseInsensitive) == 0)
        return fecha.toString(QStringLiteral("yyyy-MM-dd"));
    return {};
}

}  // namespace kalmeo::common
