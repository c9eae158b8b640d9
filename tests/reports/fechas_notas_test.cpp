// The report-card frame's period list: entries and codes as one list, by campus, and the period the
// frame starts on.

#include "reports/fechas_notas.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::reports {
namespace {

TEST(FechasNotasPeriodos, EntriesAndCodesByCampusAndTheStartingPeriod)
{
    test::TestDatabase db;
    auto& cn = db.connection();
    struct Caso {
        const char* campus;
        const char* filas;  // VALUES of periodos
        QStringList textos;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"QRH001", "(0, 'PRIMER SEMESTRE'), (1, 'SEGUNDO SEMESTRE')",
         {"PRIMER TRIMESTRE", "SEGUNDO TRIMESTRE", "TERCER TRIMESTRE", "ANUAL"}, {"0", "1", "2", "666"}},
        {"QRB001", "(0, 'PRIMER SEMESTRE'), (1, 'SEGUNDO SEMESTRE')",
         {"PRIMER SEMESTRE", "SEGUNDO SEMESTRE", "ANUAL"}, {"0", "1", "666"}},
        // Three rows at QRH001: the third trimester follows them; a short description stays whole.
        {"QRH001", "(0, 'PRIMER SEMESTRE'), (1, 'SEGUNDO SEMESTRE'), (3, 'VERANO')",
         {"PRIMER TRIMESTRE", "SEGUNDO TRIMESTRE", "VERANO", "TERCER TRIMESTRE", "ANUAL"}, {"0", "1", "3", "2", "666"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campus) + " " + c.filas);
        cn.execute("DELETE FROM periodos");
        cn.execute(QStringLiteral("INSERT INTO periodos (num_per, des_per) VALUES ") + QString::fromLatin1(c.filas));
        QStringList textos, codigos;
        for (const PeriodoNotas& p : PeriodosNotas(QString::fromLatin1(c.campus), cn)) {
            textos << p.texto;
            codigos << p.codigo;
        }
        EXPECT_EQ(textos, c.textos);
        EXPECT_EQ(codigos, c.codigos);
    }

    const std::pair<const char*, int> presets[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"9", 2}};
    for (const auto& [valor, entrada] : presets) {
        cn.execute("DELETE FROM cfg WHERE param = 'semestre'");
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('semestre', ?, '')", {QString::fromLatin1(valor)});
        EXPECT_EQ(PeriodoInicialNotas(cn), entrada) << valor;
    }
}

}  // namespace
}  // namespace kalmeo::reports
