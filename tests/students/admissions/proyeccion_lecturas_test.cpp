// The vacancy projection on a campus whose server statistics are out of date: a path is two
// statements however many courses it has, and it reads the chosen shift's class lists, not those of
// every shift.

#include "students/admissions/proyeccion.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/estadisticas_viejas.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

constexpr int kAlumnosCurso = 30;

class ProyeccionLecturasTest : public test::EstadisticasViejasTest {
protected:
    ProyeccionLecturasTest()
        : EstadisticasViejasTest({"cursos", "alu_x_cur", "postulantes", "postulaciones", "matriculas"})
    {
        platform::Connection& cn = db.connection();
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES"
                   " ('010', 'Kinder', '1', 2, 'K'), ('110', 'Básica', '8', 3, 'EB')");
        cn.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('M', 'MAÑANA'), ('T', 'TARDE')");
        // Shift M: one 1º of one student; shift T: every grade in two letters, full, all reserved
        // and re-enrolled.
        std::vector<platform::Params> cursos, postulantes, listas, matriculas;
        const auto alumno = [&](const QString& ci, int g, const QString& letra, int i) {
            postulantes.push_back({ci, QString::number(1 + i % 2)});
            listas.push_back({ci, 2025, QStringLiteral("110"), g, letra, QStringLiteral("SI")});
            matriculas.push_back({ci, 2025, 1, QStringLiteral("NO"), QVariant()});
            matriculas.push_back({ci, 2026, 0, QStringLiteral("SI"), QStringLiteral("2025-12-01")});
        };
        cursos.push_back({2025, QStringLiteral("110"), 1, QStringLiteral("M"), QStringLiteral("M")});
        alumno(QStringLiteral("M1"), 1, QStringLiteral("M"), 0);
        for (int g = 1; g <= 8; ++g)
            for (const QString letra : {QStringLiteral("A"), QStringLiteral("B")}) {
                cursos.push_back({2025, QStringLiteral("110"), g, letra, QStringLiteral("T")});
                for (int i = 0; i < kAlumnosCurso; ++i)
                    alumno(QStringLiteral("T%1%2%3").arg(g).arg(letra).arg(i), g, letra, i);
            }
        cn.insertRows("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor)", cursos);
        cn.insertRows("INSERT INTO postulantes (ci_alu, sex_alu)", postulantes);
        cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", listas);
        cn.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, reserva, confirmado, fec_mat_r)", matriculas);
        tipos = LeeTiposEnsenanzaNivel(cn);
    }

    std::vector<TipoEnsenanzaNivel> tipos;
};

TEST_F(ProyeccionLecturasTest, APathIsTwoStatementsReadingItsShiftsClassListsAlone)
{
    platform::Connection& cn = db.connection();
    const CambioNivel camino = *ArmaCambioNivel(tipos, QStringLiteral("EB"));
    for (int escenario : {1, 2, 3}) {
        SCOPED_TRACE(escenario);
        const quint64 antes = test::FilasLeidas(cn);
        GrillaProyeccion g;
        {
            test::CuentaSentencias cuenta(&cn);
            g = CargaEscenario(cn, tipos, camino, {escenario, QStringLiteral("M"), "2025", 30});
            // The courses with their students, and next year's applications.
            EXPECT_EQ(cuenta.cuantas(), 2) << qPrintable(cuenta.textos().join(QStringLiteral("\n")));
        }
        const quint64 leidas = test::FilasLeidas(cn) - antes;
        // The year's seventeen courses, shift M's one student with its enrolments, the groups:
        // the other shift's 480 students are not read.
        EXPECT_LE(leidas, 60u);
        // The school's boys: M1, by this year's class list, its reservation or next year's
        // confirmed enrolment as the scenario counts.
        EXPECT_EQ(g.filas.back()[2].numero, 1);
    }
}

}  // namespace
}  // namespace kalmeo::students
