#pragma once
// Score tables in memory, and score tables of a year on a test database; the year of the worked
// example has tables that give head of household 10 ("Madre"), work situation 20 ("Cesante"), housing 10 ("Arrendada"),
// illness 5 ("padre") and 10 ("madre"), housing cost 5, illness expense 6, income per member 40,
// siblings' study 4 and grade average 7 to any answers with an amount of at least 1, an income of
// at least 100 times it and some members.

#include "finance/scholarships/puntajes.h"
#include "platform/database.h"

#include <QString>

#include <map>
#include <vector>

namespace kalmeo::test {

// Score tables in memory: each row's key and points as the test writes them (a number, a text or
// a null QVariant), breakpoints in the order given.
class TablasEnMemoria final : public finance::FuentePuntajes {
public:
    explicit TablasEnMemoria(int agno = 2025) : agno_(agno) {}
    TablasEnMemoria& con(finance::TablaPuntaje tabla, std::vector<finance::FilaTablaPuntaje> filas)
    {
        filas_[tabla] = std::move(filas);
        return *this;
    }
    std::vector<finance::FilaTablaPuntaje> respuestas(finance::TablaPuntaje tabla, const QString& respuesta) const override
    {
        std::vector<finance::FilaTablaPuntaje> out;
        for (const finance::FilaTablaPuntaje& f : tramos(tabla))
            if (f.clave.toString().compare(respuesta, Qt::CaseInsensitive) == 0)
                out.push_back(f);
        return out;
    }
    std::vector<finance::FilaTablaPuntaje> tramos(finance::TablaPuntaje tabla) const override
    {
        const auto it = filas_.find(tabla);
        return it == filas_.end() ? std::vector<finance::FilaTablaPuntaje>{} : it->second;
    }
    int agno() const override { return agno_; }

private:
    int agno_;
    std::map<finance::TablaPuntaje, std::vector<finance::FilaTablaPuntaje>> filas_;
};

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
