// The grade reports' selector block: the role rule with a seven-digit-RUT teacher, the period list of
// a campus and year, the full grade list of each window.

#include "reports/selectores_notas.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kalmeo::reports {
namespace {

// gtest builds a new fixture for each TEST_F, so the two database tests are seeded separately. The
// expected lists below derive from these rows, so a course, assignment or user added here can
// change them.
class SelectoresNotas : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& cn = db.connection();
        cn.execute(QStringLiteral("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                                  "('110', 'Educación Básica', '8', 1), ('310', 'Educación Media H/C niños y jóvenes', '4', 2)"));
        // Type 310 has courses in grades 1 and 4 alone, yet an administrator is expected to get
        // grades 1 to 4: the grade list follows num_gra_max, while the letters follow these rows.
        cn.execute(QStringLiteral("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES "
                                  "(2026, '310', 1, 'A'), (2026, '310', 1, 'B'), (2026, '310', 4, 'A'), (2026, '110', 1, 'A')"));
        // The teacher under 10,000,000 is stored zero-padded; a 2025 assignment in grade 2.
        cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                                  "('09876543-2', '310', 1, 'A', 2026, '0001', 1), ('09876543-2', '310', 2, 'A', 2025, '0001', 1), "
                                  "('12345678-5', '110', 1, 'A', 2026, '0001', 1)"));
        // The teacher's RUT has no leading zero here but has one in asi_x_cur_prof, which is what
        // the PROFE case exercises. The RUTs of ADMIN and KAL have no assignments, so their full
        // lists can't come from that table.
        cn.execute(QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, cargo_usu, rut_usu) VALUES "
                                  "('ADMIN', 'Administrador #ADM#', '11111111-1'), ('KAL', 'Soporte #KAL#', '22222222-2'), "
                                  "('PROFE', 'Profesor #PRO#', '9876543-2')"));
    }
    kalmeo::test::TestDatabase db;
};

// Sorts its own copy, taken by value. The order is by text, which equals numeric order while
// grades have one digit; "10" would come before "2".
QStringList ordenados(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

TEST_F(SelectoresNotas, CourseListsByRole)
{
    const QString media = QStringLiteral("Educación Media H/C niños y jóvenes");
    struct Caso {
        const char* usuario;
        const char* cargo;
        QStringList tipos, grados, letras1, letras2;
    };
    const Caso casos[] = {
        {"ADMIN", "#ADM#", {"Educación Básica", media}, {"1", "2", "3", "4"}, {"A", "B"}, {}},
        {"KAL", "#KAL#", {"Educación Básica", media}, {"1", "2", "3", "4"}, {"A", "B"}, {}},
        // The seven-digit RUT finds the zero-padded rows; grade 2 of 2025 gives no letter in 2026.
        {"PROFE", "#PRO#", {media}, {"1", "2"}, {"A"}, {}},
        {"NADIE", "#PRO#", {}, {}, {}, {}},
    };
    auto& cn = db.connection();
    const PerfilSelectores& perfil = perfilSelectores(VentanaNotas::Panorama);
    for (const Caso& c : casos) {
        const RolSelectores rol = leeRolSelectores(QString::fromLatin1(c.usuario), QString::fromLatin1(c.cargo), cn);
        EXPECT_EQ(tiposEnsenanza(perfil, rol, cn), c.tipos) << c.usuario;
        // Grades are compared without regard to order, types and letters in the order given. No
        // year is passed here, which is why PROFE gets grade 2 from the 2025 assignment.
        EXPECT_EQ(ordenados(grados(perfil, rol, media, cn)), c.grados) << c.usuario;
        EXPECT_EQ(letras(rol, QStringLiteral("310"), 1, 2026, cn), c.letras1) << c.usuario;
        EXPECT_EQ(letras(rol, QStringLiteral("310"), 2, 2026, cn), c.letras2) << c.usuario;
    }
}

TEST_F(SelectoresNotas, FourYearWindowOffersTheLastGradeOfSecondaryOnly)
{
    auto& cn = db.connection();
    const RolSelectores rol = leeRolSelectores(QStringLiteral("ADMIN"), QStringLiteral("#ADM#"), cn);
    const PerfilSelectores& cuartos = perfilSelectores(VentanaNotas::Cuartos);
    EXPECT_EQ(tiposEnsenanza(cuartos, rol, cn), QStringList{QStringLiteral("Educación Media H/C niños y jóvenes")});
    EXPECT_EQ(grados(cuartos, rol, QStringLiteral("Educación Media H/C niños y jóvenes"), cn), QStringList{"4"});
    // The expected sizes fit a list from grade 4 up to num_gra_max: 4 to 4 gives one entry, 4 to 8
    // gives five, and 4 to 3, after the update below, gives none.
    EXPECT_TRUE(grados(cuartos, rol, QStringLiteral("Educación Básica"), cn).size() == 5);
    cn.execute(QStringLiteral("UPDATE codigos_ensenanza SET num_gra_max = '3' WHERE cod_ens = '310'"));
    EXPECT_TRUE(grados(cuartos, rol, QStringLiteral("Educación Media H/C niños y jóvenes"), cn).isEmpty());
}

TEST(SelectoresPeriodos, ListByCampusAndYear)
{
    struct Caso {
        const char* campus;
        int anno;
        QStringList textos, columnas;
    };
    // Campus and year decide together: QRH001 has trimesters in 2021 and semesters in 2022, while
    // QRB001 has semesters in 2021 already.
    const Caso casos[] = {
        {"QRH001", 2021, {"Seleccione Período", "PRIMER TRIMESTRE", "SEGUNDO TRIMESTRE", "TERCER TRIMESTRE", "ANUAL"},
         {"", "p1", "p2", "p3", "nf"}},
        {"QRH001", 2022, {"Seleccione Período", "PRIMER SEMESTRE", "SEGUNDO SEMESTRE", "ANUAL"}, {"", "p1", "p2", "nf"}},
        {"QRB001", 2021, {"Seleccione Período", "PRIMER SEMESTRE", "SEGUNDO SEMESTRE", "ANUAL"}, {"", "p1", "p2", "nf"}},
    };
    for (const Caso& c : casos) {
        QStringList textos, columnas;
        for (const Periodo& p : listaPeriodos(QString::fromLatin1(c.campus), c.anno)) {
            textos << p.texto;
            columnas << p.columna;
        }
        EXPECT_EQ(textos, c.textos) << c.campus << c.anno;
        EXPECT_EQ(columnas, c.columnas) << c.campus << c.anno;
    }
    EXPECT_EQ(llena_combo_anno(2006), QStringList({"2004", "2005", "2006"}));
    EXPECT_EQ(annoDeTexto(QStringLiteral(" 2024 ")), 2024);
    // "-2024" and "202" would both convert to an integer, so the form of the text has to be
    // checked as well as its numeric value.
    for (const char* malo : {"20a4", "", "202", "-2024"})
        EXPECT_FALSE(annoDeTexto(QString::fromLatin1(malo))) << malo;
}

}  // namespace
}  // namespace kalmeo::reports
