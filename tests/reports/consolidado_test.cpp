// The consolidated grades: the band statement on the private server, the sector and subject lists
// of the three role groups, the export's checks.

#include "reports/consolidado.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::reports {
namespace {

// Seeds one grade, 310 grade 1 in 2026, with courses A and B, and runs both database tests against
// those rows. SetUp writes the catalogue, teaching, headship and user rows first, then calls
// alumno for the grades. googletest builds a new fixture for each test, so no test sees rows
// another one changed. The expected counts below depend on the whole seed: one more grade row in
// SetUp shifts them.
class ConsolidadoNotas : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& cn = db.connection();
        cn.execute(QStringLiteral("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES "
                                  "('310', 'Educación Media H/C niños y jóvenes', '4', 2, 'MHC')"));
        cn.execute(QStringLiteral("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('0001', 'LENGUAJE Y COMUNICACION'), "
                                  "('0011', 'CIENCIAS')"));
        // Both sectors exist for the grade as a whole, but the rows of asi_x_cur_prof below give
        // 1°B only 0011. That is why even ADMIN is expected to see a single sector there.
        cn.execute(QStringLiteral("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi) VALUES "
                                  "('310', 1, '0001', 1, 'LENGUAJE', 1), ('310', 1, '0011', 3, 'BIOLOGIA', 2), "
                                  "('310', 1, '0011', 7, 'FISICA', 3)"));
        // Teacher RUTs are padded to eight digits here, while usuarios holds PROFE's as 9876543-2.
        // The PROFE case passes only if the two forms are matched despite the leading zero.
        cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                                  "('09876543-2', '310', 1, 'A', 2026, '0001', 1), ('12345678-5', '310', 1, 'A', 2026, '0011', 3), "
                                  "('12345678-5', '310', 1, 'A', 2026, '0011', 7), ('09876543-2', '310', 1, 'B', 2026, '0011', 3)"));
        cn.execute(QStringLiteral("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES "
                                  "(2026, '310', 1, 'A', '15555555-5'), (2026, '310', 1, 'B', '')"));
        cn.execute(QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, cargo_usu, rut_usu) VALUES "
                                  "('ADMIN', '#ADM#', '11111111-1'), ('PROFE', '#PRO#', '9876543-2'), ('JEFE', '#PJE#', '15555555-5')"));
        // 1°A: one student a band edge, an inactive one and a formative row that never count; a
        // student of 1°B with rows under both letters.
        const std::pair<const char*, const char*> notas[] = {{"1", "5.9"}, {"2", "6.0"}, {"3", "3.9"},
                                                             {"4", "4.0"}, {"5", "1.0"}, {"6", "0.0"}};
        for (const auto& [n, p1] : notas)
            alumno(QStringLiteral("1000000%1-1").arg(QLatin1String(n)), "A", "SI", {{"A", p1, 0}});
        // Counting this row would raise 1°A's matricula from 7 to 8 and its adecuado from 2 to 3.
        alumno(QStringLiteral("10000007-1"), "A", "NO", {{"A", "7.0", 0}});
        alumno(QStringLiteral("10000008-1"), "A", "SI", {{"A", "7.0", 1}});
        // The student is enrolled in B, yet the A row counts in 1°A: grades are grouped by the
        // letter stored in promedios, not by the enrolment's letter.
        alumno(QStringLiteral("10000009-1"), "B", "SI", {{"A", "6.5", 0}, {"B", "6.5", 0}});
    }

    struct Promedio {
        const char* letra;
        const char* p1;
        int tipo;
    };
    // Enrols the student once under letra, then stores each average under its own letter, so the
    // two can differ. Each average goes to sector 0011, subject 3, and only p1 is filled, the
    // column the first-semester statement has to read.
    void alumno(const QString& run, const char* letra, const char* activo, std::initializer_list<Promedio> promedios)
    {
        auto& cn = db.connection();
        cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                                  "VALUES (?, 2026, '310', 1, ?, ?)"),
                   {run, QString::fromLatin1(letra), QString::fromLatin1(activo)});
        for (const Promedio& p : promedios)
            cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, tipo_eva) "
                                      "VALUES (?, 2026, '310', 1, ?, '0011', 3, ?, ?)"),
                       {run, QString::fromLatin1(p.letra), QString::fromLatin1(p.p1), p.tipo});
    }

    kalmeo::test::TestDatabase db;
};

TEST_F(ConsolidadoNotas, BandsPerCourse)
{
    const auto s = ArmaSentenciaBandas(QStringLiteral("PRIMER SEMESTRE"), 2026, QStringLiteral("310"), 1,
                                       QStringLiteral("0011"), QStringLiteral("3"));
    // Stops the test here, since *s below may not be dereferenced when no statement was built.
    ASSERT_TRUE(s);
    const std::vector<FilaConsolidado> filas = LeeFilasConsolidado(*s, db.connection());
    ASSERT_EQ(filas.size(), 2u);
    const FilaConsolidado& a = filas[0];
    // Grade, letter and the cod_des of the teaching type make up the course name.
    EXPECT_EQ(a.curso, QStringLiteral("1° A MHC"));
    // 5,9 and 4,0 elementary, 6,0 and 6,5 adequate, 3,9 and 1,0 insufficient, 0,0 without grade.
    EXPECT_EQ((std::vector<qint64>{a.adecuado, a.elemental, a.insuficiente, a.aprobado, a.reprobado, a.matricula, a.sinNota}),
              (std::vector<qint64>{2, 2, 2, 4, 2, 7, 1}));
    // Percentages are compared in tenths and taken over matricula, the ungraded student included:
    // 2 of 7 is 28,57, so 286; 1 of 7 is 14,29, so 143.
    EXPECT_EQ(DecimasParDeTexto(a.adecuadoPct), 286);
    EXPECT_EQ(DecimasParDeTexto(a.sinNotaPct), 143);
    EXPECT_EQ(DecimasParDeTexto(a.promedio), 46);  // 27,3 over the six non-zero grades: 4,55 to the even 4,6
    const FilaConsolidado& b = filas[1];
    EXPECT_EQ(b.curso, QStringLiteral("1° B MHC"));
    EXPECT_EQ(b.adecuado, 1);
    EXPECT_EQ(b.matricula, 1);
    // A trimester yields no statement at all, so callers must test the result before using it.
    EXPECT_FALSE(ArmaSentenciaBandas(QStringLiteral("PRIMER TRIMESTRE"), 2026, "310", 1, "0011", "3"));
    // A subject name the sector does not carry: no course.
    EXPECT_TRUE(LeeFilasConsolidado(*ArmaSentenciaBandas(QStringLiteral("ANUAL"), 2026, "310", 1, "0011", ""), db.connection()).empty());
}

TEST_F(ConsolidadoNotas, SectorAndSubjectListsByRoleGroup)
{
    auto& cn = db.connection();
    // Keeps the order of the entries, so the comparisons below check the sorting as well as the
    // content.
    const auto codigos = [](const std::vector<EntradaSector>& l) {
        QStringList c;
        for (const EntradaSector& e : l)
            c << e.codigo;
        return c;
    };
    struct Caso {
        const char* usuario;
        const char* cargo;
        // ciencias holds the subjects of sector 0011 for the whole grade, as AsignaturasSector
        // takes no letter. PROFE gets BIOLOGIA there through 1°B, the only course where that
        // teacher has the sector.
        QStringList sectoresA, sectoresB, ciencias;
    };
    const Caso casos[] = {
        {"ADMIN", "#ADM#", {"0001", "0011"}, {"0011"}, {"BIOLOGIA", "FISICA"}},
        // The seven-digit teacher: only what the teacher teaches.
        {"PROFE", "#PRO#", {"0001"}, {"0011"}, {"BIOLOGIA"}},
        // Heads 1°A while teaching nothing there: all of 1°A, nothing of 1°B; the subjects of the course headed.
        {"JEFE", "#PJE#", {"0001", "0011"}, {}, {"BIOLOGIA", "FISICA"}},
    };
    for (const Caso& c : casos) {
        const RolSelectores rol = leeRolSelectores(QString::fromLatin1(c.usuario), QString::fromLatin1(c.cargo), cn);
        EXPECT_EQ(codigos(SectoresCurso(rol, "310", 1, "A", 2026, cn)), c.sectoresA) << c.usuario;
        EXPECT_EQ(codigos(SectoresCurso(rol, "310", 1, "B", 2026, cn)), c.sectoresB) << c.usuario;
        EXPECT_EQ(AsignaturasSector(rol, "310", 1, "0011", 2026, cn), c.ciencias) << c.usuario;
    }
    // Takes neither role nor letter, so it lists the sectors of the whole grade.
    EXPECT_EQ(codigos(SectoresGrado("310", 1, 2026, cn)), QStringList({"0001", "0011"}));
}

// A complete choice gives an empty result; otherwise the result holds the message to show.
TEST(ConsolidadoValida, SevenChecksAndTheTrimester)
{
    const EleccionConsolidado completa{"ANUAL", "2026", "Educación Media", "1", "0011", "BIOLOGIA"};
    EXPECT_FALSE(ValidaConsolidado(completa));
    const QString faltan = QStringLiteral("Faltan opciones por seleccionar");
    for (int k = 0; k < 7; ++k) {
        // Starts from a fresh copy each time, so exactly one field is wrong and no failure can
        // hide behind another.
        EleccionConsolidado e = completa;
        switch (k) {
        // The prompt text of the list is not empty, yet it must count as nothing selected, just
        // like the cleared period of case 1.
        case 0: e.periodo = QStringLiteral("Seleccione Período"); break;
        case 1: e.periodo.clear(); break;
        case 2: e.anno.clear(); break;
        case 3: e.descripcionEnsenanza.clear(); break;
        case 4: e.grado.clear(); break;
        case 5: e.codSec.clear(); break;
        case 6: e.asignatura.clear(); break;
        }
        EXPECT_EQ(ValidaConsolidado(e), faltan) << k;
    }
    EleccionConsolidado trimestre = completa;
    trimestre.periodo = QStringLiteral("PRIMER TRIMESTRE");
    EXPECT_TRUE(ValidaConsolidado(trimestre));
    // The choice is complete, so the refusal needs a message of its own; the check above alone
    // would also accept the one for missing options.
    EXPECT_NE(ValidaConsolidado(trimestre), faltan);
}

}  // namespace
}  // namespace kalmeo::reports
