// The older-siblings list and the ranking on the private server: who is each family's eldest, which
// families a course selection lists, two workstations building their work tables at once, and the
// ranking's order, positions, averages and left-out rows.

#include "data/hermanos_mayores.h"
#include "students/admissions/hermanos.h"
#include "students/admissions/ranking.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Fixtures load their rows through this helper, which executes the statements one by one in the
// order given, and the tests compare the resulting lists as text with the cells joined by bars.
// The sibling tests read the courses of a teaching type, hand them to ListaHermanosMayores and
// check who stands for each family; another builds temp_mayor on two extra connections and reads
// both back. The ranking tests send one request per case to RankingCurso, over marks chosen so
// that counting a row that must be left out would change an average or a position.
void ejecutaTodasHermanos(platform::Connection& cn, std::initializer_list<const char*> sentencias)
{
    for (const char* sql : sentencias)
        cn.execute(QString::fromUtf8(sql));
}

// Five guardians in 2025, each a family for one rule. R1 has a withdrawn elder son, F10; R2 has
// two in one course, the later born inserted first; R3 has two with the same birth date; R4 has
// one pre-school child; R5 has siblings in different grades. R9 and F1's 2024 rows belong to
// another year and must not appear in 2025.
class HermanosDb : public ::testing::Test {
protected:
    HermanosDb()
    {
        ejecutaTodasHermanos(db.connection(), {
            "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES"
            " ('996', 'Pre-Kinder', '1', 1, 'PK'), ('110', 'Básica', '8', 3, 'EB')",
            "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2025, '996', 1, 'A', 'M'),"
            " (2025, '110', 3, 'B', 'M'), (2025, '110', 5, 'a', 'M'), (2025, '110', 5, 'B', 'M'), (2025, '110', 8, 'A', 'M')",
            "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) VALUES"
            " ('F1', 'Arce', 'Uno', 'Ana', '2012-01-01'), ('F2', 'Arce', 'Uno', 'Bea', '2020-01-01'),"
            " ('F3', 'Bravo', 'Dos', 'Ciro', '2012-05-01'), ('F4', 'Bravo', 'Dos', 'Dina', '2012-03-01'),"
            " ('F5', 'Cid', 'Tres', 'Eva', '2014-02-02'), ('F6', 'Cid', 'Tres', 'Fé', '2014-02-02'),"
            " ('F7', 'Dur', 'Cuatro', 'Gil', '2020-07-07'), ('F8', 'Eyz', 'Cinco', 'Hugo', '2012-02-02'),"
            " ('F9', 'Eyz', 'Cinco', 'Ines', '2014-09-09'), ('F10', 'Arce', 'Uno', 'Jon', '2009-01-01')",
            "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES"
            " ('F1', 2025, '110', 5, 'a', 'SI'), ('F2', 2025, '996', 1, 'A', 'SI'), ('F3', 2025, '110', 5, 'B', 'SI'),"
            " ('F4', 2025, '110', 5, 'B', 'SI'), ('F5', 2025, '110', 3, 'B', 'SI'), ('F6', 2025, '110', 3, 'B', 'SI'),"
            " ('F7', 2025, '996', 1, 'A', 'SI'), ('F8', 2025, '110', 5, 'a', 'SI'), ('F9', 2025, '110', 3, 'B', 'SI'),"
            " ('F10', 2025, '110', 8, 'A', 'NO'), ('F1', 2024, '110', 4, 'a', 'SI')",
            "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('F1', 'R1', 2025), ('F2', 'R1', 2025),"
            " ('F10', 'R1', 2025), ('F3', 'R2', 2025), ('F4', 'R2', 2025), ('F5', 'R3', 2025), ('F6', 'R3', 2025),"
            " ('F7', 'R4', 2025), ('F8', 'R5', 2025), ('F9', 'R5', 2025), ('F1', 'R9', 2024)",
            "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ('R1', 'Arce', 'Soto', 'Luis'),"
            " ('R2', 'Bravo', 'Rey', 'Marta'), ('R3', 'Cid', 'Paz', 'Nora'), ('R4', 'Dur', 'Mar', 'Olga'),"
            " ('R5', 'Eyz', 'Luz', 'Pedro'), ('R9', 'Otro', 'Año', 'Quena')",
        });
    }
    // Constructed before the constructor body runs, so the inserts have a connection, and
    // destroyed with the fixture, which the test framework creates anew for each test.
    test::TestDatabase db;
};

// A row reads as position, course, student, guardian's name and guardian's RUN, so a mismatch
// shows which part differs.
QStringList filasHermanos(const std::vector<FilaHermanoMayor>& filas)
{
    QStringList r;
    for (const FilaHermanoMayor& f : filas)
        r << f.celdas().join(QLatin1Char('|'));
    return r;
}

TEST_F(HermanosDb, EachFamilyIsListedWithItsEldestInTheChosenCourses)
{
    const auto cursos = CursosDelTipo(db.connection(), QStringLiteral("Básica"), QStringLiteral("2025"));
    // The Pre-Kinder course is not among the four. 8ºA is, yet it adds no row below because its
    // one student, F10, is withdrawn.
    ASSERT_EQ(cursos.size(), 4u);
    EXPECT_EQ(filasHermanos(ListaHermanosMayores(db.connection(), QStringLiteral("2025"), QStringLiteral("Básica"), cursos)),
              (QStringList{
                  "1|3ºB EB|Cid Tres Eva|Cid Paz Nora|R3",          // same birth: the lower RUN
                  "2|5ºA EB|Arce Uno Ana|Arce Soto Luis|R1",        // the withdrawn elder brother left out
                  "3|5ºA EB|Eyz Cinco Hugo|Eyz Luz Pedro|R5",
                  "4|5ºB EB|Bravo Dos Dina|Bravo Rey Marta|R2",     // born earlier in the same grade
              }));
    // Only 3ºB: the family whose eldest is in 5ºA is not listed for its younger one.
    EXPECT_EQ(filasHermanos(ListaHermanosMayores(db.connection(), QStringLiteral("2025"), QStringLiteral("Básica"),
                                                 {{"3", "B", {}}})),
              QStringList{"1|3ºB EB|Cid Tres Eva|Cid Paz Nora|R3"});
    // No selection: every family, pre-school ones with the code before the letter.
    EXPECT_EQ(ListaHermanosMayores(db.connection(), QStringLiteral("2025"), QString(), {}).back().celdas(),
              (QStringList{"5", "PKºA", "Dur Cuatro Gil", "Dur Mar Olga", "R4"}));
}

TEST_F(HermanosDb, TwoWorkstationsBuildTheirWorkTablesAtOnce)
{
    // Both connections create a table of the same name. Using two years makes any mixing visible,
    // since the guardians of 2024 and 2025 do not overlap.
    const auto otra = db.openAnother();
    const auto tercera = db.openAnother();
    data::CreaTempMayor(2025, *otra);
    data::CreaTempMayor(2024, *tercera);
    auto guardianes = [](platform::Connection& cn) {
        QStringList r;
        // The order is requested explicitly because the comparison below depends on it and SQL
        // promises none otherwise.
        for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT rut_apo, cantidad FROM temp_mayor ORDER BY rut_apo"));
             !rs.eof(); rs.moveNext())
            r << rs.field(0).toString() + QLatin1Char(':') + rs.field(1).toString();
        return r;
    };
    // Read only after both tables are built, so a second build that replaced the first would be
    // caught. R1 counts 2 although three of its children are linked to it, because the withdrawn
    // F10 is left out.
    EXPECT_EQ(guardianes(*otra), (QStringList{"R1:2", "R2:2", "R3:2", "R4:1", "R5:2"}));
    EXPECT_EQ(guardianes(*tercera), QStringList{"R9:1"});
}

// Marks that must not count are set low or high enough to show. With subjects 13 and 22, Baeza
// would average (6 + 2 + 1) / 3 = 3,00 instead of 6,00; with its 0.0, Cruz would get 2,75 instead
// of 5,5; and inactive K5 would lead course A with 7.0. K2 comes before K1 by surname but after it
// by RUN, so the tie shows which one decides.
class RankingDb : public ::testing::Test {
protected:
    RankingDb()
    {
        ejecutaTodasHermanos(db.connection(), {
            "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES"
            " ('K2', 'Alba', 'A', 'Ana'), ('K1', 'Baeza', 'B', 'Bo'), ('K3', 'Cruz', 'C', 'Cy'), ('K4', 'Diaz', 'D', 'Di'),"
            " ('K5', 'Eloy', 'E', 'Ed'), ('K6', 'Fuentes', 'F', 'Fa')",
            "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES"
            " ('K1', 2025, '110', 1, 'A', 'SI'), ('K2', 2025, '110', 1, 'A', 'SI'), ('K3', 2025, '110', 1, 'A', 'SI'),"
            " ('K4', 2025, '110', 1, 'A', 'SI'), ('K5', 2025, '110', 1, 'A', 'NO'), ('K6', 2025, '110', 1, 'B', 'SI')",
            "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_asi, p1, nf, pg) VALUES"
            " ('K2', 2025, '110', 1, 'A', 1, 6.0, 6.0, 6.0), ('K2', 2025, '110', 1, 'A', 2, 6.0, 6.0, 6.0),"
            " ('K2', 2024, '110', 1, 'A', 1, 1.0, 1.0, 1.0),"
            " ('K1', 2025, '110', 1, 'A', 1, 6.0, 5.0, 5.0), ('K1', 2025, '110', 1, 'A', 13, 2.0, 2.0, 2.0),"
            " ('K1', 2025, '110', 1, 'A', 22, 1.0, 1.0, 1.0),"
            " ('K3', 2025, '110', 1, 'A', 1, 5.5, 0.0, 5.0), ('K3', 2025, '110', 1, 'A', 2, 0.0, 0.0, 0.0),"
            " ('K4', 2025, '110', 1, 'A', 1, 5.8, 0.0, 0.0), ('K4', 2025, '110', 1, 'A', 2, 5.9, 0.0, 0.0),"
            " ('K4', 2025, '110', 1, 'A', 3, 5.8, 0.0, 0.0),"
            " ('K5', 2025, '110', 1, 'A', 1, 7.0, 7.0, 7.0), ('K6', 2025, '110', 1, 'B', 1, 7.0, 7.0, 7.0)",
        });
    }
    test::TestDatabase db;
};

// Joins the cells with bars, as the sibling lists do, so expected rows can be written as single
// strings.
QString unirRanking(const QVariantList& v)
{
    QStringList s;
    for (const QVariant& x : v)
        s << x.toString();
    return s.join(QLatin1Char('|'));
}

TEST_F(RankingDb, TheCourseIsRankedByItsAverages)
{
    struct Caso {
        const char* nombre;
        // Empty means the whole grade, which brings in Fuentes of course B and moves the others
        // down one place.
        QString letra;
        // 0 stands for the year, which averages nf. Cruz has nf 0.0 but pg 5.0, so the row stays,
        // with dashes and no position; Diaz has pg 0.0 in all subjects and gets no row, though the
        // first period gives (5.8 + 5.9 + 5.8) / 3 = 5,83.
        int periodo;
        QStringList filas;
    } casos[] = {
        {"first period, course A: a tie by name, subjects 13 and 22 and a 0.0 left out, the inactive student out",
         "A", 1, {"1|Alba A Ana|6,00", "2|Baeza B Bo|6,00", "3|Diaz D Di|5,83", "4|Cruz C Cy|5,5"}},
        {"the year: a final grade of 0.0 is none, no general average no row", "A", 0,
         {"1|Alba A Ana|6,00", "2|Baeza B Bo|5,00", "-|Cruz C Cy|---"}},
        {"the whole grade", "", 1,
         {"1|Fuentes F Fa|7,00", "2|Alba A Ana|6,00", "3|Baeza B Bo|6,00", "4|Diaz D Di|5,83", "5|Cruz C Cy|5,5"}},
    };
    for (const Caso& c : casos) {
        PedidoRanking p{QStringLiteral("110"), {QStringLiteral("1"), c.letra, {}}, {c.periodo}, QStringLiteral("2025")};
        QStringList r;
        // The first three cells are position, name and average; any further ones are not compared.
        for (const FilaRanking& f : RankingCurso(db.connection(), p))
            r << unirRanking(f.detalle().mid(0, 3));
        EXPECT_EQ(r, c.filas) << c.nombre;
    }
}

TEST(RankingReglasColumna, TheYearAndThreePeriodsHaveAColumn)
{
    // The year maps to periodo 0 although 5 is passed, so the number is not simply handed through.
    // The ranking cases above use the same 0 for the year.
    EXPECT_EQ(ColumnaDeRanking(QStringLiteral("anual"), 5)->periodo, 0);
    EXPECT_EQ(ColumnaDeRanking(QStringLiteral("Segundo Semestre"), 2)->periodo, 2);
    // A fourth period has no column, so the result is empty and must be tested before use.
    EXPECT_FALSE(ColumnaDeRanking(QStringLiteral("Cuarto"), 4).has_value());
}

}  // namespace
}  // namespace kalmeo::students
