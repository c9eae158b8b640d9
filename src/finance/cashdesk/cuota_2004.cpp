/*
 * Works out a guardian's 2004 fee for one month by turning the student type into a company code,
 * reading that month's group through the reader and adding up its students; an unknown type gives
 * zero without any read.
 */
#include "finance/cashdesk/cuota_2004.h"

#include <QSet>

namespace kalmeo::finance {

using common::Pesos;

std::optional<QString> EmpresaCuota2004(const QString& tipoAlumno)
{
    if (tipoAlumno == QLatin1String("ZEV"))
        return QStringLiteral("VLM");
    if (tipoAlumno == QLatin1String("PK"))
        return QStringLiteral("PK");
    return std::nullopt;
}

Pesos SumaCuota2004(const GrupoMes2004& grupo)
{
    if (!grupo.error.isEmpty())
        return Pesos();
    Pesos suma;
    QSet<QString> contados;
    // Only a student's first row counts: rows A 30000, A 30000 and B 20000 add up to 50000, not
    // 80000.
    for (const FilaGrupo2004& f : grupo.filas) {
        if (contados.contains(f.rutAlu))
            continue;
        contados.insert(f.rutAlu);
        suma += f.aPagar;
    }
    return suma;
}

Pesos Cuota2004(LectorPlanBD& lector, const QString& rutApo, int mes, const QString& tipoAlumno)
{
    const std::optional<QString> empresa = EmpresaCuota2004(tipoAlumno);
    if (!empresa)
        return Pesos();
    return SumaCuota2004(lector.TraeMenAgrup(QString(), rutApo, QString::number(mes), *empresa, false));
}

Pesos Cuota2004(platform::Connection& cn, const QString& rutApo, int mes, const QString& tipoAlumno)
{
    LectorPlanBD lector(cn);
    return Cuota2004(lector, rutApo, mes, tipoAlumno);
}

}  // namespace kalmeo::finance
