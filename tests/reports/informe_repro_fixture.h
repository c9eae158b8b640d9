#pragma once
// Final grades, teachers' assignments and attendance of a 2°A of 2024: students at risk by grades,
// by attendance or both, one without attendance, one without a teacher in the subject, one withdrawn
// and one doing well.

#include "platform/database.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalmeo::test {

using kalmeo::platform::Connection;

struct Student {
    const char* run;
    const char* nombre;
    const char* activo;
    std::vector<std::pair<int, double>> grades;  // subject, final grade
    std::vector<std::pair<int, int>> attendance; // days of class, days attended
};

inline void addStudent(Connection& cn, const Student& s, int agno = 2024)
{
    const QString run = QString::fromLatin1(s.run);
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES (?, ?, ?)"),
               {run, QString::fromUtf8(s.nombre), QStringLiteral("Alumno")});
    cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                              "VALUES (?, ?, '310', 2, 'A', ?)"),
               {run, agno, QString::fromLatin1(s.activo)});
    for (const auto& [asignatura, nf] : s.grades)
        cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf) "
                                      "VALUES (?, ?, '310', 2, 'A', '01', ?, ?)"),
                   {run, agno, asignatura, nf});
    for (const auto& [r, t] : s.attendance)
        cn.execute(QStringLiteral("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T) "
                                  "VALUES (?, '310', 2, ?, ?, ?)"),
                   {run, agno, r, t});
}

class InformeRepro : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& cn = db.connection();
        cn.execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRD001')"));
        // Subjects 1 to 4 have teachers (a course subject has one, by key); subject 5 has none; 13 is
        // religion.
        for (int asignatura : {1, 2, 3, 4, 13})
            cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, agno, cod_ens, num_gra, let_cur, cod_sec, cod_asi) "
                                      "VALUES ('00000001-9', 2024, '310', 2, 'A', '01', ?)"),
                       {asignatura});
        const Student students[] = {
            // 3.5, 4.2, 6.0 counted; religion, a 0.0 and an unassigned subject left out; 170 of 200 days.
            {"11111111-1", "Riesgo", "SI", {{1, 3.5}, {2, 4.2}, {3, 6.0}, {13, 2.0}, {4, 0.0}, {5, 1.0}}, {{100, 85}, {100, 85}}},
            {"22222222-2", "Sin Asistencia", "SI", {{1, 3.0}}, {}},
            {"33333333-3", "Sin Profesor", "SI", {{5, 3.0}}, {{100, 50}}},
            {"44444444-4", "Retirado", "NO", {{1, 3.0}}, {{100, 50}}},
            {"55555555-5", "Inasistente", "SI", {{1, 6.0}, {2, 6.5}}, {{100, 80}, {100, 80}}},
            {"66666666-6", "Al Dia", "SI", {{1, 6.0}, {2, 5.0}}, {{100, 95}}},
        };
        for (const Student& s : students)
            addStudent(cn, s);
        // Rows of another year go too: the table holds the last refill only.
        cn.execute(QStringLiteral("INSERT INTO informe_repro (ci_alu, agno) VALUES ('99999999-9', 2023)"));
    }

    kalmeo::test::TestDatabase db{{QStringLiteral("common"), QStringLiteral("students"), QStringLiteral("attendance"), QStringLiteral("academic")}};
};

}  // namespace kalmeo::test
