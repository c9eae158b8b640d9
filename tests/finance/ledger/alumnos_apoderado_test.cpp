#include "finance/ledger/plan_apoderado.h"

#include "finance/finanzas_fixture.h"
#include "testkit/cuenta_sentencias.h"

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// A guardian's children of every course shape: pre-school code, code 10, a graded course, with and
// without a course row, a course row without letter, a changed course row, and no enrolment.
class AlumnosApoderadoTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, cod_des) VALUES ('996', 'PK'), ('10', 'EP'), ('110', 'EB')");
    }

    struct Alumno {
        const char* cod;       // teaching code of the enrolment; nullptr: not enrolled
        int grado;
        const char* letra;     // nullptr: no course row; "": a row without letter
        const char* activo;    // activo_alu of the course row
        const char* cambio;    // fec_cam of the course row
    };

    void hijo(const QString& run, const Alumno& a)
    {
        detalle(run, kApo, "esco", 3, 1000);
        if (!a.cod)
            return;
        // An older enrolment of the year the latest one replaces.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES (?, 2024, '110', 8, "
                   "'2024-01-02')",
                   {run});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES (?, 2024, ?, ?, "
                   "'2024-03-01')",
                   {run, a.cod, a.grado});
        if (a.letra)
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                       "VALUES (?, 2024, ?, ?, NULLIF(?, ''), '2024-03-01', ?, ?)",
                       {run, a.cod, a.grado, a.letra, a.cambio, a.activo});
    }

    const QString kApo = QStringLiteral("12345678-5");
};

TEST_F(AlumnosApoderadoTest, LosCursosDeTodosLosHijosSeLeenDeUnaVezYDicenLoMismoQueUnoAUno)
{
    const Alumno formas[] = {
        {"996", 0, "A", "SI", "1111-11-11"}, {"10", 0, "B", "SI", "1111-11-11"}, {"110", 3, "C", "SI", "1111-11-11"},
        {"110", 4, nullptr, "", ""},         {"110", 5, "", "SI", "1111-11-11"}, {"110", 6, "D", "SI", "2024-05-05"},
        {"110", 7, "E", "NO", "1111-11-11"}, {nullptr, 0, nullptr, "", ""},       {"996", 0, nullptr, "", ""},
    };
    int hijos = 0;
    for (const Alumno& a : formas)
        hijo(QStringLiteral("H%1").arg(++hijos), a);

    for (LetraCurso regla : {LetraCurso::Activa, LetraCurso::SinCambio}) {
        SCOPED_TRACE(regla == LetraCurso::Activa ? "activa" : "sin cambio");
        test::CuentaSentencias cuenta(&cn);
        const auto alumnos = AlumnosApoderado(kApo, 2024, "QRA001", cn, regla);
        // The children, then all their courses: two statements however many children.
        EXPECT_EQ(cuenta.cuantas(), 2) << cuenta.textos().join('\n').toStdString();
        ASSERT_EQ(alumnos.size(), std::size(formas));
        QStringList cursos;
        for (const AlumnoCaja& a : alumnos) {
            EXPECT_EQ(a.curso, CursoAlumno(a.run, 2024, cn, regla)) << a.run.toStdString();
            cursos << a.curso;
        }
        EXPECT_EQ(cursos.join('|'), regla == LetraCurso::Activa
                                        ? "PK A|EP B|3º C EB|4 EB|5º  EB|6º D EB|7 EB||PK"
                                        : "PK A|EP B|3º C EB|4 EB|5º  EB|6 EB|7º E EB||PK");
    }
}

}  // namespace
