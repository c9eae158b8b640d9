// The legacy year's group table of a guardian's month (TraeMenAgrup): its rules over the student
// query's rows, then on a real legacy database the withdrawals, the fee rows' months, the query's
// order and the 2004 tariff's recalculation.
#include "finance/cashdesk/desglose_pagos.h"
#include "finance/cashdesk/masivas_fixture.h"

#include <QMap>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::MasivasTest;

namespace {

// The group table as "rut:due/exemption" per row, or its error form's message.
QString grupoTexto(const GrupoMes2004& g)
{
    if (!g.error.isEmpty())
        return g.error;
    QStringList r;
    for (const FilaGrupo2004& f : g.filas)
        r << QStringLiteral("%1:%2/%3").arg(f.rutAlu, f.aPagar.texto(), f.exencion.texto());
    return r.join(' ');
}

AlumnoConsulta2004 alumno2004(const char* rut, const char* tipo, bool beca = false, bool mediaBeca = false)
{
    AlumnoConsulta2004 a;
    a.fila.rutAlu = QString::fromLatin1(rut);
    a.fila.tipoEns = QString::fromLatin1(tipo);
    a.beca = beca;
    a.mediaBeca = mediaBeca;
    return a;
}

TEST(Grupo2004Reglas, TheCompanyTagListsTheRowsAndBothModesValueThem)
{
    // A school student, a pre-kinder one and a school one on half scholarship, in the query's order.
    const std::vector<AlumnoConsulta2004> familia{alumno2004("A", "110"), alumno2004("B", "996"),
                                                  alumno2004("C", "110", false, true)};
    std::vector<AlumnoConsulta2004> cinco;
    for (const char* rut : {"1", "2", "3", "4", "5"})
        cinco.push_back(alumno2004(rut, "110"));
    const QMap<QString, std::pair<Pesos, Pesos>> guardadas{{"A", {Pesos(0), Pesos(21000)}},
                                                           {"B", {Pesos(0), Pesos(25000)}},
                                                           {"C", {Pesos(6000), Pesos(15000)}}};
    const auto guardada = [&](const QString& rut) { return guardadas.value(rut); };
    const QString sinAlumnos = "No se encontraron alumnos para el apoderado RUT :1-9";
    struct Caso {
        const char* nombre;
        const std::vector<AlumnoConsulta2004>* consulta;
        const char* tag;
        std::optional<Recalculo2004> recalculo;
        QString esperado;
    };
    const std::vector<AlumnoConsulta2004> nadie;
    const Caso casos[] = {
        {"blank tag: every student, stored", &familia, " ", std::nullopt, "A:21000/0 B:25000/0 C:15000/6000"},
        {"school", &familia, "VLM", std::nullopt, "A:21000/0 C:15000/6000"},
        {"pre-kinder", &familia, "PK", std::nullopt, "B:25000/0"},
        {"a tag is compared untrimmed", &familia, "VLM ", std::nullopt, sinAlumnos},
        {"no pre-kinder student", &cinco, "PK", std::nullopt, sinAlumnos},
        {"no student", &nadie, "", std::nullopt, sinAlumnos},
        // T 3, P 1, S 2 over every row, k by the query's position whatever the tag lists: the school
        // rate 14000 of a list fee of 21000, pre-kinder 25000, a half scholarship half the list fee.
        {"tariff 600", &familia, "", Recalculo2004{"600", false}, "A:14000/7000 B:25000/0 C:10500/10500"},
        {"tariff 600, school only", &familia, "VLM", Recalculo2004{"600", false}, "A:14000/7000 C:10500/10500"},
        {"tariff 600 with an agreement", &familia, "PK", Recalculo2004{"600", true}, "B:17500/7500"},
        {"tariff 600, a family of five", &cinco, "", Recalculo2004{"600", false},
         "1:0/21000 2:0/21000 3:0/21000 4:0/21000 5:0/21000"},
        {"no tariff", &familia, "VLM", Recalculo2004{"605", true}, "A:0/0 C:0/0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(grupoTexto(ArmaGrupo2004("1-9", *c.consulta, c.tag, c.recalculo, guardada)), c.esperado);
    }
}

TEST(Grupo2004Reglas, MonthAgreementScholarshipMarksAndExemptionPercentage)
{
    const std::pair<const char*, std::optional<QString>> meses[] = {
        {"13", "El argumento 13 de la función AsigMen NO es una fecha válida"},
        {"0", "El argumento 0 de la función AsigMen NO es una fecha válida"},
        {"", "El argumento  de la función AsigMen NO es una fecha válida"},
        {"1", std::nullopt},
        {" 12", std::nullopt},
    };
    for (const auto& [mes, error] : meses)
        EXPECT_EQ(ErrorMes2004(mes), error) << mes;

    for (const char* sin : {"", "  ", "N", "n"})
        EXPECT_FALSE(ConConvenio2004(sin)) << sin;
    for (const char* con : {"S", "0", "600"})
        EXPECT_TRUE(ConConvenio2004(con)) << con;

    EXPECT_FALSE(MarcaBeca2004(QVariant()));
    for (const char* sin : {"", " ", " 0 "})
        EXPECT_FALSE(MarcaBeca2004(QString::fromLatin1(sin))) << sin;
    EXPECT_TRUE(MarcaBeca2004(QStringLiteral("1")));
    EXPECT_TRUE(MarcaBeca2004(QStringLiteral("S")));

    EXPECT_EQ(PorcentajeExencion2004(Pesos(6000), Pesos(15000)), 60.0f);
    EXPECT_EQ(PorcentajeExencion2004(Pesos(0), Pesos(21000)), 100.0f);
    EXPECT_EQ(PorcentajeExencion2004(Pesos(1), Pesos(3)), static_cast<float>(100.0 - 100.0 / 3));
    EXPECT_EQ(PorcentajeExencion2004(Pesos(0), Pesos(0)), std::nullopt);
}

class Grupo2004Test : public MasivasTest {
protected:
    void SetUp() override
    {
        MasivasTest::SetUp();
        const auto en = [&](const char* sql, const platform::Params& valores = {}) {
            cn.execute(QString::fromUtf8(sql).arg(legado), valores);
        };
        en("INSERT INTO `%1`.apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cod_conv) "
           "VALUES ('1-9', 'JUAN', 'PEREZ', 'SOTO', 'S')");
        en("INSERT INTO `%1`.codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES ('110', 'EB', 2)");
        en("INSERT INTO `%1`.arancel (cod_ens, mensual) VALUES ('110', 21000)");
        // Three 3º A students: S2 the oldest, withdrawn on 10 May; S3 withdrawn on 20 May; S1 on a
        // half scholarship, never withdrawn.
        struct Alumno {
            const char* rut;
            const char* nacimiento;
            const char* retiro;
            const char* mediaBeca;
        } alumnos[] = {{"S1", "1999-06-01", "1111-11-11", "1"},
                       {"S2", "1998-01-01", "2004-05-10", "0"},
                       {"S3", "2000-01-01", "2004-05-20", "0"}};
        for (const Alumno& a : alumnos) {
            en("INSERT INTO `%1`.postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu) "
               "VALUES (?, 'ALUMNO', ?, 'PEREZ', ?)",
               {QString::fromLatin1(a.rut), QString::fromLatin1(a.rut), QString::fromLatin1(a.nacimiento)});
            en("INSERT INTO `%1`.apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, '1-9', 2004)", {QString::fromLatin1(a.rut)});
            en("INSERT INTO `%1`.matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat, activo_alu, fec_retiro, "
               "ind_beca, ind_mbeca) VALUES (?, '2004', '110', 3, '2004-03-01', 'SI', ?, NULL, ?)",
               {QString::fromLatin1(a.rut), QString::fromLatin1(a.retiro), QString::fromLatin1(a.mediaBeca)});
            en("INSERT INTO `%1`.alu_x_cur (ci_alu, cod_ens, num_gra, let_cur, fec_cam, fec_mat, activo_alu) "
               "VALUES (?, '110', 3, 'A', '1111-11-11', '2004-03-01', 'SI')",
               {QString::fromLatin1(a.rut)});
        }
        en("INSERT INTO `%1`.cuotas_x_alu (ci_alu, rut_apo, mes_cuota, cuota_alu, exe_alu, cuota_sis) VALUES "
           "('S1', '1-9', '03', 21000, 0, 21000), ('S1', '1-9', '07', NULL, NULL, 25000), "
           "('S2', '1-9', '03', 21000, 0, 21000), ('S3', '1-9', '03', 18000, 3000, 21000)");
    }
    QString grupo(const QString& mes, const char* tag = "VLM", bool recalcula = false, const char* convenio = "602")
    {
        LectorPlanBD lector(cn);
        return grupoTexto(lector.TraeMenAgrup(QString::fromLatin1(convenio), "1-9", mes, QString::fromLatin1(tag), recalcula));
    }
};

TEST_F(Grupo2004Test, WithdrawalsAndFeeRowsDecideTheMonthTheOldestFirst)
{
    const std::pair<const char*, const char*> casos[] = {
        // S2's last charged month is April; S3 is charged for May.
        {"5", "S2:0/0 S1:21000/0 S3:18000/3000"},
        // Neither withdrawn student is listed after May.
        {"6", "S1:21000/0"},
        // The July row: a Null fee stands in for the system's, a Null exemption is 0.
        {"7", "S1:25000/0"},
        // No fee row before March.
        {"2", "S2:0/0 S1:0/0 S3:0/0"},
        {"13", "El argumento 13 de la función AsigMen NO es una fecha válida"},
    };
    for (const auto& [mes, esperado] : casos)
        EXPECT_EQ(grupo(mes), esperado) << mes;
    EXPECT_EQ(grupo("5", "PK"), "No se encontraron alumnos para el apoderado RUT :1-9");

    LectorPlanBD lector(cn);
    // Nothing due on S2's May: it is not unpaid.
    EXPECT_FALSE(lector.CuotaImpaga2004("S2", 5, Pesos()));
    EXPECT_TRUE(lector.CuotaImpaga2004("S1", 5, Pesos(21000)));
    EXPECT_EQ(lector.PorcentExe2004("S3", 5), static_cast<float>(100.0 - 3000.0 * 100.0 / 18000.0));
    EXPECT_EQ(lector.PorcentExe2004("S2", 5), std::nullopt);
}

TEST_F(Grupo2004Test, RecalculationChargesTheTariffOfTheCompanysCode)
{
    // Code 602, three school students and the guardian's agreement: 70 % of 28000 for the first,
    // of 21000 for the others; S1's half scholarship charges half the list fee.
    EXPECT_EQ(grupo("5", "VLM", true), "S2:19600/8400 S1:14000/14000 S3:14700/13300");
    cn.execute(QStringLiteral("UPDATE `%1`.apoderados SET cod_conv = 'N'").arg(legado));
    EXPECT_EQ(grupo("5", "VLM", true), "S2:28000/0 S1:14000/14000 S3:21000/7000");
    EXPECT_EQ(grupo("5", "VLM", true, "605"), "S2:0/0 S1:0/0 S3:0/0");
}

}  // namespace
