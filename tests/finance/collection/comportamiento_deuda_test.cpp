/*
 * Checks the analysis of how families pay. ListaComportamientoDeuda takes the analysed year from
 * the settings and the cut month from the clock, gathers its figures in temporary tables of the
 * connection, and lists students or guardians with two or more instalments owing, beside the
 * figures of the two years before. The fixture's amounts and dates sit on the edges of those
 * rules, and the tests compare rows as text joined by bars. Rules for months, column names and
 * headings are tested without a database, and the last test runs the list on the demo data.
 */
#include "finance/collection/comportamiento_deuda.h"

#include "common/reloj.h"
#include "finance/collection/cuotas_vencidas.h"
#include "finance/collection/deuda_alumnos_fixture.h"
#include "testkit/cuenta_sentencias.h"

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(ComportamientoReglas, MesDeCorteCampusEnUFYColumnasNumericas)
{
    // The cut is the month before today's, so April gives 3 and December 11, but January, February
    // and March give 12. At the fixture's 10 May it is 4, which keeps May's instalment out of the
    // debt.
    const std::pair<int, int> cortes[] = {{1, 12}, {2, 12}, {3, 12}, {4, 3}, {5, 4}, {12, 11}};
    for (const auto& [mes, corte] : cortes)
        EXPECT_EQ(MesCorteComportamiento(QDate(2025, mes, 15)), corte) << mes;
    // A leading space in the code is tolerated, but a longer code that merely begins with it does
    // not match.
    EXPECT_TRUE(ComportamientoEnUF(" QRA001"));
    EXPECT_FALSE(ComportamientoEnUF("QRA001NQX"));
    EXPECT_FALSE(ComportamientoEnUF(""));
    for (const char* t : {"AÑO", "DEUDA_2025", "CANTIDAD_CUOTAS_ADEUDADAS_2024", "PAGADO_AL_DIA_2023",
                          "MONTO_PROTESTOS_2025", "MES_DEUDA"})
        EXPECT_TRUE(ColumnaNumericaDeuda(QString::fromUtf8(t))) << t;
    // DEUDA_2025_UF is not numeric although DEUDA_2025 is, so a test on the prefix alone would not
    // do.
    for (const char* t : {"DEUDA_2025_UF", "TELEFONO", "CELULAR", "RUT_APO", "EMAIL", "MATRICULADO_2026"})
        EXPECT_FALSE(ColumnaNumericaDeuda(QString::fromUtf8(t))) << t;
}

// The debt lists' headings in the user's words, from the names their queries give; the amounts
// among their numeric columns.
TEST(ComportamientoReglas, TitulosYMontosDeLasListasDeDeuda)
{
    // Case does not matter, and two fields may share a heading, as rut_apo and CI_APO do.
    // Mes_deuda has a heading of its own, since taking it word by word would give Mes Deuda.
    const std::pair<const char*, const char*> titulos[] = {
        {"Año", "Año"},
        {"agno", "Año"},
        {"rut_apo", "RUT Apoderado"},
        {"run_alu", "RUN Alumno"},
        {"Direccion", "Dirección"},
        {"Telefono_empresa", "Teléfono Empresa"},
        {"telefono_adicional_1", "Teléfono Adicional 1"},
        {"Fecha_vencimiento", "Fecha Vencimiento"},
        {"Mes_deuda", "Deuda del Mes"},
        {"deuda_2025_UF", "Deuda 2025 UF"},
        {"cantidad_cuotas_adeudadas_2024", "Cantidad Cuotas Adeudadas 2024"},
        {"pagado_al_dia_2023", "Pagado al Día 2023"},
        {"email", "Correo"},
        {"OBSERVACION", "Observación"},
        {"CI_APO", "RUT Apoderado"},
    };
    for (const auto& [campo, titulo] : titulos)
        EXPECT_EQ(TituloCampoDeuda(QString::fromUtf8(campo)), QString::fromUtf8(titulo));
    for (const char* t : {"deuda_2025", "Mes_deuda", "pagado_atrasado_2024", "monto_protestos_2025", "DEUDA"})
        EXPECT_TRUE(ColumnaMontoDeuda(QString::fromUtf8(t))) << t;
    for (const char* t : {"Año", "cantidad_cuotas_adeudadas_2025", "deuda_2025_UF", "rut_apo", "matriculado_2026"})
        EXPECT_FALSE(ColumnaMontoDeuda(QString::fromUtf8(t))) << t;
}

// Clock on 10 May 2025: March and April of 2025 count. Guardian ARAYA has two students: 10000001-6,
// returning, enrolled for 2026, under two guardians in 2024 (whose 2024 figures must not double),
// with credits of 2024 on time, late and on the threshold day; and 10000002-4, new, with 2023 debt
// only. 10000003-2 owes one instalment only. ARAYA has two blocked cheques of 2025.
class ComportamientoDeudaTest : public test::DeudaAlumnosTest {
protected:
    void SetUp() override
    {
        DeudaAlumnosTest::SetUp();
        apoderado("11111111-1", "ARAYA");
        apoderado("22222222-2", "BRAVO");
        alumno("10000001-6", "11111111-1", 2025);
        // The 2025 debt is 20,000 + 13,500 = 33,500 in two instalments, so 13,500 itself reaches
        // the threshold. May is past the cut, and months 1 and 2 stay out of this year's debt.
        cuota("10000001-6", 2025, 3, 20000, QDate(2025, 3, 5));
        cuota("10000001-6", 2025, 4, 13500, QDate(2025, 4, 5));
        cuota("10000001-6", 2025, 5, 30000, QDate(2025, 5, 5));
        cuota("10000001-6", 2025, 1, 50000, QDate(2025, 1, 5));
        cuota("10000001-6", 2025, 2, 50000, QDate(2025, 1, 5));
        alumno("10000001-6", "11111111-1", 2024);
        vinculo("10000001-6", "22222222-2", 2024);
        // In 2024 month 1 counts and month 2 does not, though both fell due on 5 January, so the
        // month matters and not just the due date. With June's 13,499 one peso short, 20,000 in
        // one instalment is left.
        cuota("10000001-6", 2024, 1, 20000, QDate(2024, 1, 5));
        cuota("10000001-6", 2024, 2, 50000, QDate(2024, 1, 5));
        // The threshold day is the 3rd of the month after the due date. Due 5 March and paid 2
        // April is on time; due 5 April and paid 4 May is late; due 5 May and paid 3 June falls on
        // the day itself and enters neither sum.
        cuota("10000001-6", 2024, 3, 0, QDate(2024, 3, 5), 40000, QDate(2024, 4, 2));
        cuota("10000001-6", 2024, 4, 0, QDate(2024, 4, 5), 41000, QDate(2024, 5, 4));
        cuota("10000001-6", 2024, 5, 0, QDate(2024, 5, 5), 42000, QDate(2024, 6, 3));
        cuota("10000001-6", 2024, 6, 13499, QDate(2024, 6, 5));
        // Both rows have confirmado SI, but the second has no fec_mat_r and is listed as NO, so
        // confirmado alone does not make a student enrolled.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat_r, confirmado) VALUES "
                   "('10000001-6', 2026, '2025-10-01', 'SI'), ('10000002-4', 2026, NULL, 'SI')");

        alumno("10000002-4", "11111111-1", 2025, "996", 1, "B");
        cuota("10000002-4", 2025, 3, 15000, QDate(2025, 3, 5));
        cuota("10000002-4", 2025, 4, 15000, QDate(2025, 4, 5));
        // This 2023 link is to BRAVO, yet the 14,000 is listed under ARAYA: debt of earlier years
        // follows the student to the guardian of the analysed year. With no 2024 enrolment the
        // student is NUEVO, despite 2023.
        alumno("10000002-4", "22222222-2", 2023);
        cuota("10000002-4", 2023, 3, 14000, QDate(2023, 3, 5));

        alumno("10000003-2", "22222222-2", 2025);
        // Two instalments, but 13,499 is under the threshold, so one counts and the student stays
        // off the list however large the other is.
        cuota("10000003-2", 2025, 3, 99000, QDate(2025, 3, 5));
        cuota("10000003-2", 2025, 4, 13499, QDate(2025, 4, 5));

        // The first two cheques make 50,000 + 25,000 = 75,000; the third is not blocked and the
        // fourth belongs to 2024.
        cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, agno, mes, bloqueado, numero_cheque, monto_cheque) "
                   "VALUES ('11111111-1', 2025, 3, 1, '111', 50000), ('11111111-1', 2025, 4, 1, '222', 25000), "
                   "('11111111-1', 2025, 5, 0, '333', 99000), ('11111111-1', 2024, 5, 1, '444', 99000)");
    }
    // Runs the list on cn, or on the other connection when one is given, and expects no refusal.
    // It leaves the headings in columnas_, so a check on them speaks of the latest call.
    QStringList lista(ListaComportamiento l, platform::Connection* otra = nullptr)
    {
        const ResultadoComportamiento r = ListaComportamientoDeuda(l, otra ? *otra : cn);
        EXPECT_EQ(r.rechazo, "");
        columnas_ = columnas(r.filas);
        return filasTexto(r.filas);
    }

    common::RelojFijo reloj_{QDate(2025, 5, 10)};
    QStringList columnas_;
};

// The first eleven fields of ARAYA's guardian row, so the amounts start at index 11. The telephone
// =1+1 must come through as plain text.
const QString kArayaComportamiento =
    "2025|COLEGIO ARDESSA|ARAYA PEREZ ANA|11111111-1|LOS ROBLES 12|221234567|=1+1|987654321|||ana@correo.cl";

TEST_F(ComportamientoDeudaTest, ListasEnPesos)
{
    const QStringList alumnos = lista(ListaComportamiento::Alumnos);
    EXPECT_EQ(columnas_,
              (QStringList{"Año",
                           "Establecimiento",
                           "curso",
                           "apoderado",
                           "rut_apo",
                           "Direccion",
                           "Telefono",
                           "Telefono_empresa",
                           "Celular",
                           "telefono_adicional_1",
                           "telefono_adicional_2",
                           "email",
                           "alumno",
                           "run_alu",
                           "deuda_2025",
                           "cantidad_cuotas_adeudadas_2025",
                           "deuda_2024",
                           "cantidad_cuotas_adeudadas_2024",
                           "pagado_atrasado_2024",
                           "pagado_al_dia_2024",
                           "deuda_2023",
                           "cantidad_cuotas_adeudadas_2023",
                           "pagado_atrasado_2023",
                           "pagado_al_dia_2023",
                           "tipo_alumno",
                           "cantidad_protestos_2025",
                           "monto_protestos_2025",
                           "matriculado_2026"}));
    // Null stands for a year without details, 0 for a year that has some but nothing in that sum:
    // the first student has no 2023, while the second owes 14,000 there and has no credits.
    EXPECT_EQ(alumnos,
              (QStringList{"2025|COLEGIO ARDESSA|3 A BASICO|ARAYA PEREZ ANA|11111111-1|LOS ROBLES 12|221234567|=1+1|"
                           "987654321|||ana@correo.cl|ALUMNO 10000001 SOTO JUAN|10000001-6|33500|2|20000|1|41000|40000|"
                           "Null|Null|Null|Null|ANTIGUO|2|75000|SI",
                           "2025|COLEGIO ARDESSA|1 B PRE-KINDER|ARAYA PEREZ ANA|11111111-1|LOS ROBLES 12|221234567|=1+1|"
                           "987654321|||ana@correo.cl|ALUMNO 10000002 SOTO JUAN|10000002-4|30000|2|Null|Null|Null|Null|"
                           "14000|1|0|0|NUEVO|2|75000|NO"}));

    // The children add up, 33,500 + 30,000 = 63,500 in four instalments, but the cheques are the
    // guardian's and stay at 75,000. One enrolled child is enough for SI.
    EXPECT_EQ(lista(ListaComportamiento::Apoderados),
              (QStringList{kArayaComportamiento + "|63500|4|20000|1|41000|40000|14000|1|0|0|2|75000|SI"}));
    EXPECT_EQ(columnas_.size(), 24);
    EXPECT_EQ(columnas_[11], "deuda_2025");
    EXPECT_EQ(columnas_.last(), "matriculado_2026");

    // A guardian without blocked cheques: both protest columns are null.
    cn.execute("DELETE FROM fnza_lista_negra_apoderados");
    EXPECT_TRUE(lista(ListaComportamiento::Apoderados).first().endsWith("|Null|Null|SI"));
}

// The threshold day as the server reckons it at the month's ends: a detail due on 31 January turns
// on 3 February, one due on 1 December on 3 January of the next year; credited the day before it is
// on time, the day after late, on it neither.
TEST_F(ComportamientoDeudaTest, DiaUmbralEnLosBordesDelMes)
{
    // The credits double from row to row, so a total tells which payments went into it.
    const std::tuple<int, QDate, QDate, qint64> pagos[] = {
        {7, QDate(2024, 1, 31), QDate(2024, 2, 2), 100},   {8, QDate(2024, 1, 31), QDate(2024, 2, 4), 200},
        {9, QDate(2024, 1, 31), QDate(2024, 2, 3), 400},   {10, QDate(2024, 12, 1), QDate(2025, 1, 2), 800},
        {11, QDate(2024, 12, 1), QDate(2025, 1, 3), 1600}, {12, QDate(2024, 12, 1), QDate(2025, 1, 4), 3200}};
    for (const auto& [mes, vence, pago, abono] : pagos)
        cuota("10000001-6", 2024, mes, 0, vence, abono, pago);
    const QStringList alumnos = lista(ListaComportamiento::Alumnos);
    ASSERT_FALSE(alumnos.isEmpty());
    // Late 41,000 + 200 + 3,200; on time 40,000 + 100 + 800.
    EXPECT_TRUE(alumnos[0].contains("|10000001-6|33500|2|20000|1|44400|40900|")) << alumnos[0].toStdString();
}

// A student left with two active course places of a year (a course change not closed): his details
// still count once, in each year, under his current place.
TEST_F(ComportamientoDeudaTest, DosCursosActivosNoDoblan)
{
    // The list taken beforehand is the yardstick: doubled details would turn 33,500 into 67,000.
    const QStringList antes = lista(ListaComportamiento::Alumnos);
    for (int agno : {2025, 2024})
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) VALUES "
                   "('10000001-6', ?, '110', 4, 'B', 'SI', '2025-04-01')",
                   {agno});
    EXPECT_EQ(lista(ListaComportamiento::Alumnos), antes);
}

// Old plans hold due dates without a day (the zero date): such a detail's credit is neither late nor
// on time, and the analysis still runs over both years that hold one.
TEST_F(ComportamientoDeudaTest, VencimientoEnCeroNiAtrasadoNiAlDia)
{
    // Inserted by hand because cuota takes a QDate, which cannot hold a zero date. The 30,000 is
    // fully credited and adds no debt; a wrong reading would show as 70,000 on time or 71,000
    // late.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_total, "
               "monto_tot_cuota, monto_abono, fech_pago) VALUES "
               "('10000001-6', 'tall', 7, 2024, '0000-00-00', 30000, 30000, 30000, '2024-08-20'), "
               "('10000002-4', 'tall', 7, 2023, '0000-00-00', 30000, 30000, 30000, '2023-08-20')");
    const QStringList alumnos = lista(ListaComportamiento::Alumnos);
    ASSERT_EQ(alumnos.size(), 2);
    EXPECT_TRUE(alumnos[0].contains("|10000001-6|33500|2|20000|1|41000|40000|")) << alumnos[0].toStdString();
    EXPECT_TRUE(alumnos[1].contains("|10000002-4|30000|2|Null|Null|Null|Null|14000|1|0|0|")) << alumnos[1].toStdString();
}

// The analysed year is a setting and the columns carry it; nobody qualifying gives no rows.
TEST_F(ComportamientoDeudaTest, AnnoAnalizadoDeLaConfiguracion)
{
    // No details exist for 2026, so the list is empty, yet the headings still come, with their
    // years moved on by one.
    ajuste(kClaveAnnoComportamiento, "2026");
    EXPECT_TRUE(lista(ListaComportamiento::Alumnos).isEmpty());
    EXPECT_EQ(columnas_[14], "deuda_2026");
    EXPECT_EQ(columnas_[16], "deuda_2025");
    EXPECT_EQ(columnas_.last(), "matriculado_2027");
}

// At QRA001 the analysed and the previous year are the UF owed at the day's value; 2023 stays in
// pesos. Without the day's value the run is refused before any table is built.
TEST_F(ComportamientoDeudaTest, CampusEnUF)
{
    ajuste("CODVQ", "QRA001");
    const ResultadoComportamiento sin = ListaComportamientoDeuda(ListaComportamiento::Alumnos, cn);
    EXPECT_EQ(sin.rechazo, "No hay valor de la UF para el día 10/05/2025: ingréselo antes de listar el comportamiento "
                           "de deuda.");
    EXPECT_THROW(cn.query("SELECT COUNT(*) FROM temp_d_2025"), platform::DbError);

    // The 1 of the day before would shrink the amounts to almost nothing if the wrong day were
    // read.
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2025-05-10', 38000.50), ('2025-05-09', 1)");
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota_UF = CASE mes WHEN 3 THEN 0.5263 WHEN 4 THEN 0.3553 "
               "ELSE 0.5 END");
    // The peso amount still decides what counts. In April 10000003-2 has 0.3553 UF, 13,501.58
    // pesos at this value, but its 13,499 keeps it off the list; June 2024 stays out in the same
    // way.
    const QStringList alumnos = lista(ListaComportamiento::Alumnos);
    ASSERT_EQ(columnas_.size(), 30);
    EXPECT_EQ(columnas_[15], "deuda_2025_UF");
    EXPECT_EQ(columnas_[18], "deuda_2024_UF");
    ASSERT_EQ(alumnos.size(), 2);
    // (0.5263 + 0.3553) × 38,000.50 = 33,501.24; 0.5 × 38,000.50 = 19,000.25.
    EXPECT_TRUE(alumnos[0].contains("|10000001-6|33501|0.8816|2|19000|0.5000|1|41000|40000|Null|Null|Null|Null|"))
        << alumnos[0].toStdString();
    EXPECT_TRUE(alumnos[1].contains("|10000002-4|33501|0.8816|2|Null|Null|Null|Null|Null|14000|1|0|0|NUEVO|"))
        << alumnos[1].toStdString();
    // Two children of 0.8816 UF make 1.7632, and 1.7632 × 38,000.50 = 67,002.48, shown without
    // decimals.
    EXPECT_EQ(lista(ListaComportamiento::Apoderados),
              (QStringList{kArayaComportamiento + "|67002|1.7632|4|19000|0.5000|1|41000|40000|14000|1|0|0|2|75000|SI"}));
    EXPECT_EQ(columnas_.size(), 26);
}

// Each connection has tables of its own; the statements are as many whatever the students.
TEST_F(ComportamientoDeudaTest, CadaConexionConSusTablasYSentenciasFijas)
{
    std::unique_ptr<platform::Connection> otra = cn.another();
    EXPECT_EQ(lista(ListaComportamiento::Alumnos).size(), 2);
    // The data changes between the two runs so that the tables can be told apart: cn keeps two
    // students while otra holds one. A connection that has run no list has no such table, hence
    // the exception further down.
    cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = '10000002-4'");
    EXPECT_EQ(lista(ListaComportamiento::Apoderados, otra.get()).size(), 1);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM temp_comportamiento").toInt(), 2);
    EXPECT_EQ(otra->scalar("SELECT COUNT(*) FROM temp_comportamiento").toInt(), 1);
    std::unique_ptr<platform::Connection> tercera = cn.another();
    EXPECT_THROW(tercera->query("SELECT COUNT(*) FROM temp_comportamiento"), platform::DbError);

    // Counted with one listed student and again with six, the five added each owing two
    // instalments of 2025. A query per student would make the second count larger.
    const int una = test::sentenciasDe([&] { ListaComportamientoDeuda(ListaComportamiento::Alumnos, cn); }, &cn);
    for (int i = 0; i < 5; ++i) {
        const QString run = QStringLiteral("2000000%1-0").arg(i);
        alumno(run, "22222222-2", 2025);
        cuota(run, 2025, 3, 20000, QDate(2025, 3, 5));
        cuota(run, 2025, 4, 20000, QDate(2025, 4, 5));
        alumno(run, "22222222-2", 2024);
        cuota(run, 2024, 4, 20000, QDate(2024, 4, 5));
    }
    const int seis = test::sentenciasDe([&] { ListaComportamientoDeuda(ListaComportamiento::Alumnos, cn); }, &cn);
    EXPECT_EQ(una, seis);
    EXPECT_LE(seis, 20);
}

}  // namespace

namespace {

// The demo campus's families, on 15 December 2025: the Morales children and Camila Fuentes owe two
// instalments or more; the second 2024 guardian doubles nothing; April lists Camila's 13,500 and May
// leaves her 13,499 out.
TEST(ComportamientoDemo, FamiliasDeLaDemostracion)
{
    test::TestDatabase db;
    db.loadDemoData();
    platform::Connection& cn = db.connection();
    // With the cut at month 11, December's own instalments do not count yet.
    common::RelojFijo reloj(QDate(2025, 12, 15));
    const ResultadoComportamiento r = ListaComportamientoDeuda(ListaComportamiento::Alumnos, cn);
    ASSERT_EQ(r.rechazo, "");
    QStringList propias;
    const int run = r.filas.columnIndex("run_alu");
    // The prefix picks out the students this test is about, and the sort below frees the check
    // from the list's order.
    for (qsizetype i = 0; i < r.filas.recordCount(); ++i)
        if (r.filas.at(i, run).toString().startsWith(QLatin1String("258700"))) {
            QStringList f;
            for (const char* c : {"run_alu", "rut_apo", "deuda_2025", "cantidad_cuotas_adeudadas_2025", "deuda_2024",
                                  "cantidad_cuotas_adeudadas_2024", "pagado_atrasado_2024", "pagado_al_dia_2024",
                                  "deuda_2023", "tipo_alumno", "cantidad_protestos_2025", "matriculado_2026"}) {
                const platform::Field v = r.filas.at(i, r.filas.columnIndex(c));
                f << (v.isNull() ? QStringLiteral("Null") : v.toString());
            }
            propias << f.join(QLatin1Char('|'));
        }
    propias.sort();
    // The first two share guardian 15870011-5, so both show that guardian's one cheque; the third
    // has Null there.
    EXPECT_EQ(propias, (QStringList{"25870011-2|15870011-5|200000|2|190000|2|240000|570000|90000|ANTIGUO|1|SI",
                                    "25870022-8|15870011-5|320000|4|Null|Null|Null|Null|Null|NUEVO|1|NO",
                                    "25870033-3|15870033-6|33500|2|Null|Null|Null|Null|Null|NUEVO|Null|NO"}));

    ConsultaCuotasVencidas q;
    q.agno = 2025;
    q.mes = 4;
    const auto abril = ListaCuotasVencidas(q, QDate(2025, 12, 15), UmbralCuotaAdeudada(cn), cn);
    QStringList abrilPropias;
    // Column 12 holds the student's RUN and column 14 the amount. An amount of 13,500 is listed,
    // so the threshold is inclusive here as well.
    for (qsizetype i = 0; i < abril.recordCount(); ++i)
        if (abril.at(i, 12).toString().startsWith(QLatin1String("258700")))
            abrilPropias << abril.at(i, 12).toString() + "|" + abril.at(i, 14).toString();
    abrilPropias.sort();
    EXPECT_EQ(abrilPropias, (QStringList{"25870011-2|100000", "25870022-8|80000", "25870033-3|13500"}));
    q.mes = 5;
    const auto mayo = ListaCuotasVencidas(q, QDate(2025, 12, 15), UmbralCuotaAdeudada(cn), cn);
    for (qsizetype i = 0; i < mayo.recordCount(); ++i)
        EXPECT_NE(mayo.at(i, 12).toString(), "25870033-3");
}

}  // namespace
