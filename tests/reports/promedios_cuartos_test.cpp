// The four-year secondary averages: the natural-sciences row of the two earliest years, the load on
// the private server, and two workstations loading two courses at once.

#include "reports/promedios_cuartos.h"

#include "testkit/cuenta_sentencias.h"
#include "testkit/estadisticas_viejas.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kalmeo::reports {
namespace {

TEST(CuartosCiencias, PeriodMeansAndAnnualValue)
{
    struct Caso {
        std::vector<NotaCienciasCuartos> notas;
        int p1, p2, anualCentesimas;
    };
    const auto n = [](int periodo, const char* nota) { return NotaCienciasCuartos{periodo, QString::fromLatin1(nota), "310", 2, "A"}; };
    const Caso casos[] = {
        // 65, 70 and 58 across the three subjects (blank slots ignored): 64; 60 and 62: 61; 62,5 for the year.
        {{n(0, "65    "), n(0, "  70"), n(0, "58"), n(1, "60"), n(1, "  62")}, 64, 61, 625},
        {{n(1, "60"), n(1, "62")}, 0, 61, 610},
        {{n(0, "6566")}, 66, 0, 660},
        {{n(0, "6667")}, 66, 0, 660},
        // Slots 11 and 12 are not read; a third period adds nothing.
        {{n(0, "50                  7070"), n(2, "70")}, 50, 0, 500},
        {{}, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        const data::FilaCienciasCuartos f = CienciasCuartos(QStringLiteral("1-9"), c.notas);
        EXPECT_EQ(f.p1Decimas, c.p1);
        EXPECT_EQ(f.p2Decimas, c.p2);
        EXPECT_EQ(AnualCienciasCentesimas(f.p1Decimas, f.p2Decimas), c.anualCentesimas);
    }
}

// A 4°A and a 4°B of 2026 with the students' earlier years: one student without 2025.
class PromediosCuartos : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& cn = db.connection();
        cn.execute(QStringLiteral("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, des_ens_abrev) "
                                  "VALUES ('310', 'Educación Media H/C niños y jóvenes', '4', 2, 'MHC')"));
        for (const char* run : {"10000001-1", "10000002-2", "10000003-3", "20000001-1"})
            cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'Pérez', 'Soto', 'Ana')"),
                       {QString::fromLatin1(run)});
        const auto curso = [&](const char* run, int anno, int grado, const char* letra) {
            cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, ?, '310', ?, ?, 'SI')"),
                       {QString::fromLatin1(run), anno, grado, QString::fromLatin1(letra)});
        };
        const auto promedio = [&](const char* run, int anno, int grado, const char* letra, const char* sec, int asi,
                                  const char* p1, const char* nf, int tipo = 0) {
            cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, nf, tipo_eva) "
                                      "VALUES (?, ?, '310', ?, ?, ?, ?, ?, 0.0, ?, ?)"),
                       {QString::fromLatin1(run), anno, grado, QString::fromLatin1(letra), QString::fromLatin1(sec), asi,
                        QString::fromLatin1(p1), QString::fromLatin1(nf), tipo});
        };
        for (const char* run : {"10000001-1", "10000002-2", "10000003-3"}) {
            curso(run, 2026, 4, "A");
            // 5,8, 5,5 and a 0,0 left out: 5,65, cut 5,6; the final 5,7. Religion, orientation and
            // a formative row never count.
            promedio(run, 2026, 4, "A", "0001", 1, "5.8", "5.8");
            promedio(run, 2026, 4, "A", "0002", 2, "5.5", "5.5");
            promedio(run, 2026, 4, "A", "0003", 4, "0.0", "0.0");
            promedio(run, 2026, 4, "A", "0013", 13, "1.0", "1.0");
            promedio(run, 2026, 4, "A", "0022", 22, "1.0", "1.0");
            promedio(run, 2026, 4, "A", "0004", 5, "1.0", "1.0", 1);
            if (QLatin1String(run) != QLatin1String("10000002-2")) {
                curso(run, 2025, 3, "A");
                promedio(run, 2025, 3, "A", "0001", 1, "4.0", "4.0");
            }
            curso(run, 2024, 2, "B");
            // Subjects 3 and 6 of "0011" are left out of the copy: the merged row stands for them.
            promedio(run, 2024, 2, "B", "0001", 1, "6.0", "6.0");
            promedio(run, 2024, 2, "B", "0011", 3, "2.0", "2.0");
            promedio(run, 2024, 2, "B", "0011", 6, "1.0", "1.0");
            for (const auto& [asi, per, nota] : {std::tuple{3, 0, "65"}, std::tuple{7, 0, "70"}, std::tuple{8, 0, "58  "},
                                                 std::tuple{3, 1, "60"}, std::tuple{7, 1, "62"}})
                cn.execute(QStringLiteral("INSERT INTO notas (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, nota, tipo_eva) "
                                          "VALUES (?, 2024, '310', 2, 'B', '0011', ?, ?, 1, ?, 0)"),
                           {QString::fromLatin1(run), asi, per, QString::fromLatin1(nota)});
        }
        curso("20000001-1", 2026, 4, "B");
        promedio("20000001-1", 2026, 4, "B", "0001", 1, "6.9", "6.9");
    }

    static QStringList fila(const platform::RecordSet& rs, qsizetype r)
    {
        QStringList celdas;
        for (int c = 0; c < rs.columnCount(); ++c)
            celdas << (rs.at(r, c).isNull() ? QStringLiteral("Null") : rs.at(r, c).toString());
        return celdas;
    }

    kalmeo::test::TestDatabase db;
};

TEST_F(PromediosCuartos, LoadByPeriod)
{
    auto cn = db.openAnother();
    const data::CursoCuartos a{2026, "310", 4, "A"};
    const platform::RecordSet primer = CargaPromediosCuartos(a, QStringLiteral("PRIMER SEMESTRE"), *cn);
    ASSERT_EQ(primer.recordCount(), 3);
    ASSERT_EQ(primer.columnCount(), 14);
    EXPECT_EQ(primer.columnName(2), QStringLiteral("Año"));
    EXPECT_EQ(primer.columnName(8), QStringLiteral("agno"));
    // 2024: subject 1 6,0 and the merged sciences 6,4.
    EXPECT_EQ(fila(primer, 0), QStringList({"10000001-1", "Ana Pérez Soto", "2026", "4° A MHC", "5.6", "2025", "3° A MHC",
                                            "4.0", "2024", "2° B MHC", "6.2", "Null", "Null", "Null"}));
    EXPECT_EQ(fila(primer, 1).mid(5, 3), QStringList({"Null", "Null", "Null"}));
    const platform::RecordSet anual = CargaPromediosCuartos(a, QStringLiteral("ANUAL"), *cn);
    // 5,65 + 0,05; 2024: 6,0 and the merged 6,25 kept as 6,3: 6,15 + 0,05.
    EXPECT_EQ(fila(anual, 0).mid(4, 7), QStringList({"5.7", "2025", "3° A MHC", "4.0", "2024", "2° B MHC", "6.2"}));
}

TEST_F(PromediosCuartos, TwoWorkstationsLoadTwoCoursesAtOnce)
{
    auto uno = db.openAnother();
    auto dos = db.openAnother();
    // The first builds its course's tables, the second loads another course meanwhile, then the first
    // finishes: each reads its own course.
    data::CreaCuartosYTerceros({2026, "310", 4, "A"}, *uno);
    const platform::RecordSet b = CargaPromediosCuartos({2026, "310", 4, "B"}, QStringLiteral("ANUAL"), *dos);
    CreaAnnosAnteriores(2026, *uno);
    const platform::RecordSet a = LeeResultadoCuartos(QStringLiteral("ANUAL"), *uno);
    ASSERT_EQ(b.recordCount(), 1);
    EXPECT_EQ(b.at(0, 0).toString(), QStringLiteral("20000001-1"));
    ASSERT_EQ(a.recordCount(), 3);
    EXPECT_EQ(a.at(0, 0).toString(), QStringLiteral("10000001-1"));
    const QVariant restantes = uno->scalar(QStringLiteral("SELECT COUNT(*) FROM temp_cuartos"));
    EXPECT_EQ(restantes.toInt(), 3);
}

// The load sends the same statements whatever the course's size and whether or not an earlier year
// has science grades to add (4°A has them in 2024, 4°B none): six, each year table built by one.
TEST_F(PromediosCuartos, TheLoadSendsItsStatementsWhateverTheCourse)
{
    auto cn = db.openAnother();
    const struct {
        const char* letra;
        int alumnos, sentencias;
    } casos[] = {{"A", 3, 6}, {"B", 1, 6}};
    CargaPromediosCuartos({2026, "310", 4, "A"}, QStringLiteral("ANUAL"), *cn);  // the session's one-time reads
    for (const auto& c : casos) {
        test::CuentaSentencias cuenta(cn.get());
        const platform::RecordSet rs = CargaPromediosCuartos({2026, "310", 4, c.letra}, QStringLiteral("ANUAL"), *cn);
        EXPECT_EQ(rs.recordCount(), c.alumnos) << c.letra;
        EXPECT_EQ(cuenta.cuantas(), c.sentencias) << c.letra << ":\n" << cuenta.textos().join("\n").toStdString();
    }
}

// Whichever statement of a load fails, the workstation is told, and the next load finds nothing in
// its way: the same result as a load that never failed.
TEST_F(PromediosCuartos, AFailedStatementOfALoadIsToldAndTheNextLoadIsWhole)
{
    auto cn = db.openAnother();
    const data::CursoCuartos a{2026, "310", 4, "A"};
    const auto foto = [&] {
        const platform::RecordSet rs = CargaPromediosCuartos(a, QStringLiteral("ANUAL"), *cn);
        QStringList filas;
        for (qsizetype r = 0; r < rs.recordCount(); ++r)
            filas << fila(rs, r).join(QLatin1Char('|'));
        return filas;
    };
    const QStringList entera = foto();
    ASSERT_EQ(entera.size(), 3);
    bool avisado = true;
    const int enviadas = test::enCadaSentencia(
        *cn,
        [&] {
            avisado = false;
            try {
                CargaPromediosCuartos(a, QStringLiteral("ANUAL"), *cn);
            } catch (const platform::DbError&) {
                avisado = true;
                throw;
            }
        },
        [&](int cual) {
            EXPECT_TRUE(avisado) << "statement " << cual;
            EXPECT_EQ(foto(), entera) << "after statement " << cual;
        });
    EXPECT_EQ(enviadas, 6);
}

// A campus of 24 courses whose students have four years each (grades, averages and science grades
// in every year), its statistics taken while the tables were empty, as right after a bulk load.
class CuartosLecturas : public test::EstadisticasViejasTest {
protected:
    static constexpr int kAlumnos = 4;       // a course's
    static constexpr int kAsignaturas = 6;   // averages a year
    static constexpr int kNotasAnno = 8;     // grades a year, two of them of science

    CuartosLecturas() : EstadisticasViejasTest({"promedios", "notas", "alu_x_cur", "postulantes"})
    {
        auto& cn = db.connection();
        cn.execute(QStringLiteral("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, des_ens_abrev) "
                                  "VALUES ('310', 'MEDIA', '4', 2, 'MHC')"));
        std::vector<platform::Params> postulantes, cursos, promedios, notas;
        int run = 30000000;
        for (int g = 1; g <= 4; ++g)
            for (const QChar letra : QStringLiteral("ABCDEF"))
                for (int i = 0; i < kAlumnos; ++i, ++run) {
                    const QString ci = QStringLiteral("%1-0").arg(run);
                    postulantes.push_back({ci, QStringLiteral("APELLIDO"), QStringLiteral("MATERNO"), QStringLiteral("NOMBRE")});
                    for (int atras = 0; atras < 4; ++atras) {
                        const int anno = 2026 - atras, grado = std::max(1, g - atras);
                        const QString l(letra), ens = QStringLiteral("310");
                        cursos.push_back({ci, anno, ens, grado, l, QStringLiteral("SI")});
                        for (int a = 1; a <= kAsignaturas; ++a)
                            promedios.push_back({ci, anno, ens, grado, l, QStringLiteral("000%1").arg(a), a,
                                                 QStringLiteral("5.%1").arg(a)});
                        for (int k = 0; k < kNotasAnno; ++k) {
                            const bool ciencia = k < 2;
                            notas.push_back({ci, anno, ens, grado, l, ciencia ? QStringLiteral("0011") : QStringLiteral("0001"),
                                             ciencia ? 3 : 1, k % 2, k, QStringLiteral("60")});
                        }
                    }
                }
        cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", postulantes);
        cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", cursos);
        cn.insertRows("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1)", promedios);
        cn.insertRows("INSERT INTO notas (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, "
                      "nota)", notas);
    }
};

// The load of a final-year course reads its students' rows of the four years (their class list
// rows, averages and grades of each) and the work tables it builds, never a whole year's averages
// or grades, though the server's statistics still say the tables are empty.
TEST_F(CuartosLecturas, TheLoadReadsItsStudentsRowsWithStatisticsOutOfDate)
{
    auto cn = db.openAnother();
    const quint64 antes = test::FilasLeidas(*cn);
    const platform::RecordSet rs = CargaPromediosCuartos({2026, "310", 4, "C"}, QStringLiteral("ANUAL"), *cn);
    const quint64 leidas = test::FilasLeidas(*cn) - antes;
    ASSERT_EQ(rs.recordCount(), kAlumnos);
    EXPECT_EQ(rs.at(0, 0).toString(), QStringLiteral("30000080-0"));
    EXPECT_EQ(rs.at(0, 13).toString(), QStringLiteral("6.0")) << "the merged science row of the earliest year";
    // The course's rows of the four years, each read, grouped in a work table and read back there.
    constexpr quint64 kDelCurso = kAlumnos * 4 * (kAsignaturas + kNotasAnno);
    EXPECT_LE(leidas, 3 * kDelCurso) << "a year's averages alone hold " << 24 * kAlumnos * kAsignaturas;
}

TEST(CuartosValida, PromptAndYear)
{
    EXPECT_EQ(ValidaCuartos(QStringLiteral("Seleccione Período"), QStringLiteral("2026")), QStringLiteral("Debe seleccionar un Período"));
    EXPECT_TRUE(ValidaCuartos(QStringLiteral("ANUAL"), QStringLiteral("20x6")));
    EXPECT_FALSE(ValidaCuartos(QStringLiteral("ANUAL"), QStringLiteral("2026")));
}

}  // namespace
}  // namespace kalmeo::reports
