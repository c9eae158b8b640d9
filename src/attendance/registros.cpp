/*
 * Turns a calendar's day codes and a student's dates into the text of a day cell, and packs a
 * month of cells into a string with one character per day. SituacionDia settles the standing and
 * TextoSegunSituacion turns it into text; ConstruyeAsis and LeeAsis convert between cells and
 * string, and RecuentaRegistro reuses LeeAsis to count. Results depend on the arguments alone,
 * with no shared state.
 */
#include "attendance/registros.h"

namespace kalmeo::attendance {

QChar MarcaAusencia(ModoRegistro modo)
{
    return modo == ModoRegistro::Atrasos ? QChar(u'A') : QChar(u'X');
}

QString CodigoMes(const QString& nombreMes)
{
    return nombreMes.left(3).toUpper();
}

QChar CodigoDia(const QString& dias, int dia)
{
    if (dia < 1 || dia > dias.size())
        return QChar(u' ');
    return dias.at(dia - 1);
}

bool EsDiaHabil(QChar codigo)
{
    return codigo >= u'1' && codigo <= u'9';
}

bool EsDiaAbierto(QChar codigo)
{
    return codigo == u'1';
}

QDate FechaNinguna()
{
    return QDate(1111, 11, 11);
}

bool EsFechaNinguna(const QDate& fecha)
{
    return !fecha.isValid() || fecha == FechaNinguna();
}

QDate FechaORegistro(const QDate& fecha)
{
    return fecha.isValid() ? fecha : FechaNinguna();
}

Situacion SituacionDia(QChar codigo, const QDate& dia, const FechasAlumno& f)
{
    // The calendar comes first: a day without classes stays SinClases even for a student already
    // withdrawn or not yet entered.
    if (!EsDiaHabil(codigo))
        return Situacion::SinClases;
    // The none-date lies before any day.
    if ((f.matricula.isValid() && f.matricula > dia) || (f.ingresoCurso.isValid() && f.ingresoCurso > dia))
        return Situacion::NoIngresado;
    if (!EsFechaNinguna(f.retiro))
        return f.retiro <= dia ? Situacion::Retirado : Situacion::Vigente;
    if (!EsFechaNinguna(f.cambio) && f.cambio <= dia)
        return Situacion::Cambiado;
    return Situacion::Vigente;
}

QString TextoSegunSituacion(Situacion situacion, const QString& celda)
{
    switch (situacion) {
    case Situacion::SinClases:
        return {};
    case Situacion::NoIngresado:
        return QStringLiteral(" ");
    case Situacion::Retirado:
        return QStringLiteral("R");
    case Situacion::Cambiado:
        return QStringLiteral("Cc");
    case Situacion::Vigente:
        break;
    }
    return celda.trimmed().isEmpty() ? QString(kPresente) : celda;
}

QString ConstruyeAsis(const std::array<QString, 32>& celdas)
{
    QString asis;
    asis.reserve(32);
    for (const QString& celda : celdas)
        asis += celda.trimmed().isEmpty() ? QChar(u' ') : celda.front();
    return asis;
}

std::array<QString, 31> LeeAsis(const QString& asis)
{
    std::array<QString, 31> celdas;
    for (int d = 1; d <= 31 && d <= asis.size(); ++d) {
        const QChar c = asis.at(d - 1);
        // ConstruyeAsis keeps one character of "Cc", so the full text is restored here; having two
        // characters, it is skipped by CuentaMarcas.
        celdas[static_cast<size_t>(d - 1)] = (c == u'C' || c == u'c') ? QStringLiteral("Cc") : QString(c);
    }
    return celdas;
}

RegistroRecontado RecuentaRegistro(const QString& asis, const QString& dias, int diasDelMes, QChar marca)
{
    RegistroRecontado r{asis, {}};
    // Marks are blanked, not removed, since a character's position is its day. With diasDelMes 30,
    // character 31 becomes a blank and days 1 to 30 stay in place.
    for (int d = 1; d <= r.asis.size() && d <= 31; ++d)
        if (d > diasDelMes || !EsDiaHabil(CodigoDia(dias, d)))
            r.asis[d - 1] = QChar(u' ');
    r.cuentas = CuentaMarcas(LeeAsis(r.asis), marca);
    return r;
}

}  // namespace kalmeo::attendance
