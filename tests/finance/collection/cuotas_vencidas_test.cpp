#include "finance/collection/cuotas_vencidas.h"

#include "finance/collection/deuda_alumnos_fixture.h"

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(CuotasVencidasReglas, MesesPorNombreExacto)
{
    EXPECT_EQ(MesesCuotasVencidas().size(), 10);
    EXPECT_EQ(MesesCuotasVencidas().first(), "MARZO");
    EXPECT_EQ(MesesCuotasVencidas().last(), "DICIEMBRE");
    const std::pair<const char*, int> casos[] = {{"FEBRERO", 2}, {"MARZO", 3},     {"SEPTIEMBRE", 9}, {"DICIEMBRE", 12},
                                                 {"marzo", 0},   {" MARZO", 0},    {"ENERO", 0},      {"", 0}};
    for (const auto& [texto, mes] : casos)
        EXPECT_EQ(MesCuotasVencidas(QString::fromLatin1(texto)), mes) << texto;
}

TEST(CuotasVencidasReglas, CursoPorTipoDeEnsenanza)
{
    EXPECT_EQ(CursoCuotasVencidas("996", 1, "A"), "1 A PRE-KINDER");
    EXPECT_EQ(CursoCuotasVencidas("010", 2, "B"), "2 B KINDER");
    EXPECT_EQ(CursoCuotasVencidas("110", 8, "A"), "8 A BASICO");
    EXPECT_EQ(CursoCuotasVencidas("310", 4, "C"), "4 C MEDIA");
    EXPECT_EQ(CursoCuotasVencidas("111", 1, "A"), "1 A PLAY GROUP");
}

class CuotasVencidasTest : public test::DeudaAlumnosTest {
protected:
    QStringList lista(const ConsultaCuotasVencidas& q)
    {
        return filasTexto(ListaCuotasVencidas(q, hoy, UmbralCuotaAdeudada(cn), cn));
    }
    static ConsultaCuotasVencidas todos(int mes = 4)
    {
        ConsultaCuotasVencidas q;
        q.agno = 2025;
        q.mes = mes;
        return q;
    }

    const QDate hoy{2025, 4, 10};
};

// The threshold is per detail and "before today" is strict; a second guardian repeats the student
// with the whole amount; a guardian of an unknown commune and a student out of his course are left
// out; the enrolment fee never counts, whatever the month's name asks.
TEST_F(CuotasVencidasTest, UmbralPorDetalleVencimientoYVinculos)
{
    apoderado("11111111-1", "ARAYA");
    apoderado("22222222-2", "BRAVO");
    apoderado("33333333-3", "CORTES", "99999");
    // A: 13,500 and 13,499 (the latter not counted), due yesterday; a second April detail due today.
    alumno("10000001-6", "11111111-1", 2025);
    vinculo("10000001-6", "22222222-2", 2025);
    cuota("10000001-6", 2025, 4, 13500, hoy.addDays(-1));
    cuota("10000001-6", 2025, 4, 13499, hoy.addDays(-3), 0, {}, "0", "tall");
    cuota("10000001-6", 2025, 4, 90000, hoy, 0, {}, "0", "acad");
    // B: many small ones, nothing listed.
    alumno("10000002-4", "11111111-1", 2025, "110", 5, "B");
    for (const char* c : {"esco", "tall", "acad"})
        cuota("10000002-4", 2025, 4, 13499, hoy.addDays(-5), 0, {}, "0", c);
    // C: owes, but his guardian's commune is unknown; D: owes, out of his course.
    alumno("10000003-2", "33333333-3", 2025);
    cuota("10000003-2", 2025, 4, 50000, hoy.addDays(-5));
    alumno("10000004-0", "22222222-2", 2025, "110", 3, "A", "NO");
    cuota("10000004-0", 2025, 4, 50000, hoy.addDays(-5));
    // The enrolment fee, overdue.
    cuota("10000001-6", 2025, 2, 70000, hoy.addDays(-40));

    EXPECT_EQ(lista(todos()),
              (QStringList{"2025|COLEGIO ARDESSA|3 A BASICO|ARAYA PEREZ ANA|11111111-1|LOS ROBLES 12|221234567|=1+1|"
                           "987654321|||ALUMNO 10000001 SOTO JUAN|10000001-6|2025-04-09|13500",
                           "2025|COLEGIO ARDESSA|3 A BASICO|BRAVO PEREZ ANA|22222222-2|LOS ROBLES 12|221234567|=1+1|"
                           "987654321|||ALUMNO 10000001 SOTO JUAN|10000001-6|2025-04-09|13500"}));
    EXPECT_TRUE(lista(todos(2)).isEmpty());
    EXPECT_TRUE(lista(todos(5)).isEmpty());

    // The threshold is a campus setting.
    ajuste(kClaveUmbralCuotaAdeudada, "13499");
    QStringList filas = lista(todos());
    ASSERT_EQ(filas.size(), 3);
    EXPECT_TRUE(filas[0].endsWith("|10000001-6|2025-04-07|26999")) << filas[0].toStdString();
    EXPECT_TRUE(filas[2].endsWith("|10000002-4|2025-04-05|40497")) << filas[2].toStdString();
}

// By course: the level and the letter narrow the list; an empty letter finds nothing; the rows go
// by guardian's name. For every course they go by course label first.
TEST_F(CuotasVencidasTest, PorCursoYOrden)
{
    apoderado("11111111-1", "ZUNIGA");
    apoderado("22222222-2", "ARAYA");
    alumno("10000001-6", "11111111-1", 2025, "110", 3, "A");
    alumno("10000002-4", "22222222-2", 2025, "110", 3, "A");
    alumno("10000003-2", "22222222-2", 2025, "996", 1, "B");
    for (const char* run : {"10000001-6", "10000002-4", "10000003-2"})
        cuota(run, 2025, 3, 40000, QDate(2025, 3, 5));

    ConsultaCuotasVencidas q = todos(3);
    q.porCurso = true;
    q.codEns = "110";
    q.numGra = 3;
    q.letra = "A";
    QStringList filas = lista(q);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_TRUE(filas[0].contains("|ARAYA PEREZ ANA|"));
    EXPECT_TRUE(filas[1].contains("|ZUNIGA PEREZ ANA|"));
    q.letra = "B";
    EXPECT_TRUE(lista(q).isEmpty());
    q.letra.clear();
    EXPECT_TRUE(lista(q).isEmpty());

    filas = lista(todos(3));
    ASSERT_EQ(filas.size(), 3);
    EXPECT_TRUE(filas[0].contains("|1 B PRE-KINDER|ARAYA"));
    EXPECT_TRUE(filas[1].contains("|3 A BASICO|ARAYA"));
    EXPECT_TRUE(filas[2].contains("|3 A BASICO|ZUNIGA"));
    const auto rs = ListaCuotasVencidas(todos(3), hoy, UmbralCuotaAdeudada(cn), cn);
    EXPECT_EQ(columnas(rs), (QStringList{"Año", "Establecimiento", "curso", "apoderado", "rut_apo", "Direccion",
                                         "Telefono", "Telefono_empresa", "Celular", "telefono_adicional_1",
                                         "telefono_adicional_2", "alumno", "run_alu", "Fecha_vencimiento",
                                         "Mes_deuda"}));
}

}  // namespace
