// The 2004 fee a guardian owed for a month: the sum of the instalments in force of the children
// of one company, each child once, from the legacy year's database.
#include "finance/cashdesk/cuota_2004.h"

#include "masivas_fixture.h"

#include <QDate>
#include <QFile>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

FilaGrupo2004 cuota2004Fila(const char* rut, qint64 aPagar, qint64 exencion = 0)
{
    FilaGrupo2004 f;
    f.rutAlu = QString::fromLatin1(rut);
    f.aPagar = Pesos(aPagar);
    f.exencion = Pesos(exencion);
    return f;
}

TEST(Cuota2004Reglas, EmpresaYSumaPorAlumno)
{
    EXPECT_EQ(EmpresaCuota2004("ZEV"), "VLM");
    EXPECT_EQ(EmpresaCuota2004("PK"), "PK");
    for (const char* otro : {"", " ", "VLM", "zev", "pk", "PK "})
        EXPECT_EQ(EmpresaCuota2004(QString::fromLatin1(otro)), std::nullopt) << otro;

    struct Caso {
        const char* nombre;
        GrupoMes2004 grupo;
        qint64 esperado;
    };
    const Caso casos[] = {
        // Exemptions are not subtracted.
        {"dos hijos", {{cuota2004Fila("A", 100, 40), cuota2004Fila("B", 90, 90)}, {}}, 190},
        // A course change lists the child twice: counted once.
        {"cambio de curso", {{cuota2004Fila("A", 100), cuota2004Fila("B", 90), cuota2004Fila("A", 100)}, {}}, 190},
        {"error", {{cuota2004Fila("A", 100)}, QStringLiteral("No se encontraron alumnos para el apoderado RUT :1-9")}, 0},
        {"sin filas", {}, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SumaCuota2004(c.grupo).valor(), c.esperado) << c.nombre;
}

class Cuota2004Test : public test::MasivasTest {
protected:
    void SetUp() override
    {
        MasivasTest::SetUp();
        en("INSERT INTO `%1`.codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES ('110', 'EB', 2), ('996', 'PK', 1)");
        en("INSERT INTO `%1`.arancel (cod_ens, mensual) VALUES ('110', 21000), ('996', 25000)");
    }
    void en(const char* sql, const platform::Params& valores = {})
    {
        cn.execute(QString::fromUtf8(sql).arg(legado), valores);
    }
    struct Curso {
        const char* letra;
        QVariant cambio;  // fec_cam
    };
    // A 2004 child of the guardian with its enrolment, course rows and fee rows (month, fee or
    // Null, system fee).
    void hijo(const char* apo, const char* alu, const char* codEns, const QVariant& retiro,
              const std::vector<std::tuple<const char*, QVariant, qint64>>& cuotas,
              const std::vector<Curso>& cursos = {{"A", QStringLiteral("1111-11-11")}})
    {
        const QString a = QString::fromLatin1(apo), h = QString::fromLatin1(alu), e = QString::fromLatin1(codEns);
        en("INSERT IGNORE INTO `%1`.apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cod_conv) "
           "VALUES (?, 'APODERADO', 'DE', 'PRUEBA', 'N')",
           {a});
        en("INSERT INTO `%1`.postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu) "
           "VALUES (?, 'HIJO', ?, 'PRUEBA', '1998-01-01')",
           {h, h});
        en("INSERT INTO `%1`.apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2004)", {h, a});
        en("INSERT INTO `%1`.matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat, activo_alu, fec_retiro, "
           "ind_beca, ind_mbeca) VALUES (?, '2004', ?, 3, '2004-01-05', 'SI', ?, '0', '0')",
           {h, e, retiro});
        for (const Curso& c : cursos)
            en("INSERT INTO `%1`.alu_x_cur (ci_alu, cod_ens, num_gra, let_cur, fec_cam, fec_mat, activo_alu) "
               "VALUES (?, ?, 3, ?, ?, '2004-01-05', 'SI')",
               {h, e, QString::fromLatin1(c.letra), c.cambio});
        for (const auto& [mes, cuota, sistema] : cuotas)
            en("INSERT INTO `%1`.cuotas_x_alu (ci_alu, rut_apo, mes_cuota, cuota_alu, exe_alu, cuota_sis) "
               "VALUES (?, ?, ?, ?, NULL, ?)",
               {h, a, QString::fromLatin1(mes), cuota, sistema});
    }
};

TEST_F(Cuota2004Test, LaCuotaDelMesPorApoderadoYEmpresa)
{
    const QVariant nunca = QStringLiteral("1111-11-11");
    const QVariant nulo;
    hijo("R15", "R15-A", "110", QStringLiteral("2004-03-15"), {{"03", 21000, 21000}});
    hijo("R16", "R16-A", "110", QStringLiteral("2004-03-16"), {{"03", 21000, 21000}});
    hijo("ENE", "ENE-A", "110", QStringLiteral("2004-01-20"), {{"03", 21000, 21000}});
    // Rows from March and from July; July's fee is Null and the system's stands in.
    hijo("FIL", "FIL-A", "110", nunca, {{"03", 20000, 20000}, {"07", nulo, 25000}});
    // Two school children and a pre-kinder one.
    hijo("DOS", "DOS-A", "110", nunca, {{"03", 100, 100}});
    hijo("DOS", "DOS-B", "110", nunca, {{"03", 90, 90}});
    hijo("DOS", "DOS-P", "996", nunca, {{"03", 300, 300}});
    // A course change in May: in April both course rows pass, the child owes once.
    hijo("CAM", "CAM-A", "110", nunca, {{"03", 21000, 21000}},
         {{"A", QStringLiteral("2004-05-02")}, {"B", nunca}});
    // No withdrawal date at all: not withdrawn.
    hijo("NUL", "NUL-A", "110", nulo, {{"03", 21000, 21000}});

    struct Caso {
        const char* apo;
        int mes;
        const char* tipo;
        qint64 esperado;
    };
    const Caso casos[] = {
        {"R15", 3, "ZEV", 0},     {"R15", 4, "ZEV", 0},     {"R16", 3, "ZEV", 21000}, {"R16", 4, "ZEV", 0},
        {"ENE", 1, "ZEV", 0},     {"ENE", 3, "ZEV", 0},     {"FIL", 2, "ZEV", 0},     {"FIL", 5, "ZEV", 20000},
        {"FIL", 7, "ZEV", 25000}, {"FIL", 12, "ZEV", 25000}, {"DOS", 5, "ZEV", 190},  {"DOS", 5, "PK", 300},
        {"DOS", 0, "ZEV", 0},     {"DOS", 13, "ZEV", 0},    {"DOS", 5, "VLM", 0},     {"DOS", 5, "", 0},
        {"FIL", 5, "PK", 0},      {"CAM", 4, "ZEV", 21000}, {"CAM", 6, "ZEV", 21000}, {"NUL", 5, "ZEV", 21000},
        {"NADIE", 5, "ZEV", 0},
    };
    LectorPlanBD lector(cn);
    for (const Caso& c : casos)
        EXPECT_EQ(Cuota2004(lector, QString::fromLatin1(c.apo), c.mes, QString::fromLatin1(c.tipo)).valor(), c.esperado)
            << c.apo << " " << c.mes << " " << c.tipo;
    EXPECT_EQ(Cuota2004(cn, "DOS", 5, "ZEV").valor(), 190);
}

// The demo's 2004 family: a school child who changed course in May, a pre-kinder child and a school
// child without a withdrawal date; each month from March the school is owed 42000, pre-kinder 25000.
TEST_F(Cuota2004Test, LaFamiliaDeLaDemostracion)
{
    QFile f(test::sourceDir() + QStringLiteral("/db/legado2004/demo/cuotas_2004_demo.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    cn.execute(QStringLiteral("USE `%1`").arg(legado));
    for (const QString& s : test::splitStatements(QString::fromUtf8(f.readAll())))
        cn.execute(s);
    cn.execute(QStringLiteral("USE `%1`").arg(db.name()));
    const QString apo = QStringLiteral("16472582-0");
    LectorPlanBD lector(cn);
    for (int mes : {3, 5, 6, 12}) {
        EXPECT_EQ(Cuota2004(lector, apo, mes, "ZEV").valor(), 42000) << mes;
        EXPECT_EQ(Cuota2004(lector, apo, mes, "PK").valor(), 25000) << mes;
    }
    EXPECT_EQ(Cuota2004(lector, apo, 2, "ZEV").valor(), 0);
}

}  // namespace
