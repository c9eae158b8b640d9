#pragma once
// Score tables of a year on a test database, and the year of the worked example: tables that give
// head of household 10 ("Madre"), work situation 20 ("Cesante"), housing 10 ("Arrendada"),
// illness 5 ("padre") and 10 ("madre"), housing cost 5, illness expense 6, income per member 40,
// siblings' study 4 and grade average 7 to any answers with an amount of at least 1, an income of
// at least 100 times it and some members.

#include "platform/database.h"

#include <QString>

namespace kalmeo::test {

// `valores`: the rows' "(agno, key, points)" tuples as SQL text.
inline void insertaPuntajes(platform::Connection& cn, const char* tabla, const char* clave, const QString& valores)
{
    cn.execute(QStringLiteral("INSERT INTO %1 (agno, %2, puntaje) VALUES %3")
                   .arg(QLatin1String(tabla), QLatin1String(clave), valores));
}

inline void siembraTablasDelEjemplo(platform::Connection& cn, int agno)
{
    auto una = [&](const char* tabla, const char* clave, const char* fila) {
        insertaPuntajes(cn, tabla, clave, QStringLiteral("(%1, %2)").arg(agno).arg(QLatin1String(fila)));
    };
    una("becas_jefehogar", "jefehogar", "'Madre', 10");
    una("becas_situacionlaboral", "situacion", "'Cesante', 20");
    una("becas_vivienda", "vivienda", "'Arrendada', 10");
    una("becas_EnfermedadCatastrofica", "enfermedad", "'padre', 5");
    una("becas_EnfermedadCatastrofica", "enfermedad", "'madre', 10");
    una("becas_ad_monto", "monto", "1, 5");
    una("becas_ad_porcentaje", "Porcentaje", "1, 5");
    una("becas_ec_monto", "monto", "1, 6");
    una("becas_ec_porcentaje", "Porcentaje", "1, 6");
    una("becas_ingreso_pc", "ingreso_pc", "1, 40");
    una("becas_estudio_hermanos", "gasto", "1, 4");
    una("becas_promedio", "promedio", "1, 7");
}

}  // namespace kalmeo::test
