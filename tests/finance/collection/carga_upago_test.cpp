/*
 * Runs the charge listings, the guardian type table and the coupon debt block against a test
 * database and compares what they return with rows worked out by hand. The fixture's helpers
 * insert guardians, students and fees through the shared connection cn; a test then reads the
 * settings from that database and passes them to the function it checks. The campus code has to be
 * stored before the settings are read, because it decides the currency, the columns and the debts
 * that are listed. The demo test at the end uses a database of its own and switches campus half
 * way.
 */
#include "finance/collection/carga_upago.h"
#include "finance/collection/bloqueo_deuda_cupon.h"
#include "finance/collection/tipo_apoderado_upago.h"

#include "finance/finanzas_fixture.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/source_tree.h"

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// Month m sits at index m - 1, which is how SetUp pairs the name with its number.
const char* const kMesesCargaUpago[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                        "Septiembre", "Octubre", "Noviembre", "Diciembre"};

class CargaUpagoTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // INSERT IGNORE skips a row that would repeat a unique key, so months that are already in
        // the table do not make the set-up fail.
        for (int m = 1; m <= 12; ++m)
            cn.execute("INSERT IGNORE INTO meses (num_mes, mes) VALUES (?, ?)", {m, QString::fromLatin1(kMesesCargaUpago[m - 1])});
    }
    void campus(const QString& codigo)
    {
        // The code picks the variant: with QRA001 the guardian list has 13 columns and amounts in
        // UF, with QRB001 it has 14 columns and amounts in CLP.
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', ?, '')", {codigo});
        // One value holds the default address of both campuses as code=address pairs split by a
        // semicolon, so a test can tell which campus's address was used.
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CorreoDefectoUpago', ?, '')",
                   {QStringLiteral("QRA001=pagos@alba.cl;QRB001=pagos@brisa.cl")});
        // The default phone already has its 56 prefix. A guardian's usable number gets one in the
        // listing: 912345678 comes out as 56912345678.
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CelularDefectoUpago', '56900000000', '')");
    }
    // The default address and phone are ones the listing accepts, so a test passes its own values
    // when it wants the campus defaults to step in.
    void apoderado(const QString& rut, const QString& email = QStringLiteral("familia@correo.cl"),
                   const QString& cel = QStringLiteral("912345678"))
    {
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, email, cel_apo) "
                   "VALUES (?, 'ANA', 'ROJAS', 'PEÑA', ?, ?)",
                   {rut, email, cel});
    }
    // A student of the guardian in the year: enrolled (completed, by coupon book) and in a course.
    void alumno(const QString& ci, const QString& apo, int agno, bool activo = true)
    {
        // A student may be added for several years. The applicant row is then kept from the first
        // call, while the guardian link, the enrolment and the course get a row for the new year.
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES (?, 'ROJAS', 'LUCAS')", {ci});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {ci, apo, agno});
        // The enrolment dates fall in the November before the school year: agno 2024 gives 2 and 3
        // November 2023.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_mat_r, activo_alu, confirmado, ind_cup, "
                   "fp_mensualidad, fec_retiro) VALUES (?, ?, ?, ?, ?, 'SI', 1, 'Cuponera', '1111-11-11')",
                   {ci, agno, QDate(agno - 1, 11, 2), QDate(agno - 1, 11, 3), activo ? "SI" : "NO"});
        // The activo flag goes into both the enrolment and the course, so the two rows of a year
        // agree.
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, ?, '110', 4, 'A', ?, '1111-11-11')",
                   {ci, agno, activo ? "SI" : "NO"});
    }
    // The UF amount is passed as text to keep its decimals exact. The campus defaults to QRB001,
    // so a test of the UF campus has to name QRA001 for its fees.
    void cuota(const QString& ci, int agno, int mes, const QDate& venc, qint64 monto, qint64 abono = 0,
               const QString& uf = QStringLiteral("0"), const QString& colegio = QStringLiteral("QRB001"))
    {
        // Month 2 is written under concept ct00 and other months under esco. The same monto fills
        // the total and the fee amount, so what is owed is monto - abono.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, colegio, fech_venc, monto_total, "
                   "monto_tot_cuota, monto_abono, monto_tot_cuota_UF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {ci, mes == 2 ? "ct00" : "esco", mes, agno, colegio, venc, monto, monto, abono, uf});
    }
    // Joins the cells of a row with bars so that whole rows can be compared. A null cell reads
    // "Null" while an empty one leaves nothing between its bars, which keeps the two apart in a
    // failure.
    QStringList filas(const ListaUpago& l)
    {
        QStringList v;
        for (const auto& f : l.filas) {
            QStringList c;
            for (const auto& x : f) c << x.value_or(QStringLiteral("Null"));
            v << c.join(QLatin1Char('|'));
        }
        return v;
    }
};

// Off the UF campus: the month of two students summed, the threshold, the enrolment fee left out,
// the sort by RUT and due-date text, the defaults, and a fixed number of statements.
TEST_F(CargaUpagoTest, OtrosCampusAgrupanPorMesConUmbralYOrdenDeTexto)
{
    campus("QRB001");
    // The RUT is stored with a leading zero and listed without it. The sort goes by the listed
    // text: 11111111-1 comes before 9876543-2, although the stored 09876543-2 would come first.
    apoderado("09876543-2");
    alumno("1", "09876543-2", 2024);
    alumno("2", "09876543-2", 2024);
    // The March fees of the two brothers become one row of 25000 + 30000 = 55000, with the earlier
    // due date, 05-03-2024.
    cuota("1", 2024, 3, QDate(2024, 3, 10), 25000);
    cuota("2", 2024, 3, QDate(2024, 3, 5), 30000);
    cuota("1", 2024, 4, QDate(2024, 4, 5), 20000);        // owes exactly the threshold
    // The threshold is applied before the brothers' fees are summed. April is listed as 20001;
    // adding first would have given 40001.
    cuota("2", 2024, 4, QDate(2024, 4, 5), 20001);
    cuota("1", 2024, 2, QDate(2024, 2, 5), 90000);        // the enrolment fee
    // An address ending in a digit and a phone of seven digits are both replaced in the listing by
    // the campus defaults.
    apoderado("11111111-1", QStringLiteral("a@b.cl1"), QStringLiteral("1234567"));
    alumno("3", "11111111-1", 2022);
    // A course in 2024 is what lets this student's 2022 debts be listed.
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES ('3', 2024, 'SI')");
    cuota("3", 2022, 3, QDate(2022, 3, 10), 40000);
    cuota("3", 2022, 4, QDate(2022, 4, 5), 40000);
    // This May fee is the one that comes out as "1 de 11", with 05-03-2022 printed in place of its
    // stored due date.
    cuota("3", 2022, 5, QDate(2022, 2, 10), 40000);       // due on the rule's D3

    const AjustesCargaUpago a = ajustesCargaUpago(cn);
    ListaUpago l;
    // The list is assigned inside the counted call, so one run gives both the rows and the number
    // of statements. Querying per guardian or per fee would make that number grow with the data.
    const int sentencias = test::sentenciasDe([&] { l = ListaApoderadosUpago(a, cn); }, &cn);
    EXPECT_LE(sentencias, 15);
    // Stops the test here on a wrong count, since last() needs a list that is not empty.
    ASSERT_EQ(l.columnas.size(), 14);
    EXPECT_EQ(l.columnas.last(), "Tipo");
    // Due dates are ordered as text, day first, so 05-04-2022 comes before 10-03-2022 and April is
    // listed ahead of March.
    const QStringList esperadas{
        "11111111-1|ANA ROJAS PEÑA|pagos@brisa.cl|56900000000|1 de 11|1 de 11|CLP|QRB Cuota 1 de 11 2022|40000|0|||05-03-2022|",
        "11111111-1|ANA ROJAS PEÑA|pagos@brisa.cl|56900000000|Mensualidad|Mensualidad|CLP|QRB Cuota Abril 2022|40000|0|||05-04-2022|",
        "11111111-1|ANA ROJAS PEÑA|pagos@brisa.cl|56900000000|Mensualidad|Mensualidad|CLP|QRB Cuota Marzo 2022|40000|0|||10-03-2022|",
        "9876543-2|ANA ROJAS PEÑA|familia@correo.cl|56912345678|Mensualidad|Mensualidad|CLP|QRB Cuota Marzo 2024|55000|0|||05-03-2024|",
        "9876543-2|ANA ROJAS PEÑA|familia@correo.cl|56912345678|Mensualidad|Mensualidad|CLP|QRB Cuota Abril 2024|20001|0|||05-04-2024|",
    };
    QStringList sinTipo;
    // Cuts the text after the last bar and keeps the bar, so the value of Tipo is not compared
    // here. The comparison between the two connections below does include it.
    for (QString f : filas(l)) sinTipo << f.left(f.lastIndexOf(QLatin1Char('|')) + 1);
    EXPECT_EQ(sinTipo, esperadas);

    // The stored addresses stay as they are; a second listing on another connection meets none of
    // this one's work tables.
    auto otra = db.openAnother();
    EXPECT_EQ(filas(ListaApoderadosUpago(a, *otra)), filas(l));
    EXPECT_EQ(texto("SELECT email FROM apoderados WHERE rut_apo = '11111111-1'"), "a@b.cl1");
}

// Off the UF campus a 2022 debt, like 2020's and 2021's, is listed only for a student in a course of
// 2024 or a guardian with a student active in a course of 2023.
TEST_F(CargaUpagoTest, OtrosCampusListan2022SoloConCursoOApoderadoActivo)
{
    campus("QRB001");
    apoderado("44444444-4");
    alumno("4", "44444444-4", 2022);                      // gone since: no course of 2024, no student of 2023
    cuota("4", 2022, 3, QDate(2022, 3, 5), 40000);
    apoderado("55555555-5");
    alumno("5", "55555555-5", 2022);
    alumno("6", "55555555-5", 2023);                      // a brother active in 2023
    cuota("5", 2022, 3, QDate(2022, 3, 5), 40000);
    apoderado("66666666-6");
    alumno("7", "66666666-6", 2022);
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES ('7', 2024, 'SI')");
    cuota("7", 2022, 4, QDate(2022, 4, 5), 40000);

    QStringList ruts;
    // The range reference is bound to a member of the returned list, which keeps that temporary
    // list alive until the loop ends. Cells 0 and 7 are the RUT and the description.
    for (const auto& f : ListaApoderadosUpago(ajustesCargaUpago(cn), cn).filas)
        ruts << f[0].value_or(QString()) + QLatin1Char(' ') + f[7].value_or(QString());
    // 44444444-4 meets neither condition and is absent; the other two get in by one condition
    // each.
    EXPECT_EQ(ruts, (QStringList{"55555555-5 QRB Cuota Marzo 2022", "66666666-6 QRB Cuota Abril 2022"}));
}

// The UF campus: nothing credited, by coupon book, the amount in UF to four decimals; the 2024 fee's
// mark; a pending 2024 IOU keeps the guardian's 2024 fees out and lists the IOU, with its month 2.
TEST_F(CargaUpagoTest, ElCampusUFListaCuotasSinAbonoYSusRepactaciones)
{
    campus("QRA001");
    apoderado("12345678-5");
    alumno("1", "12345678-5", 2025);
    // The fifth decimal is dropped in the listing: 3.12344 is printed as 3.1234.
    cuota("1", 2025, 3, QDate(2025, 3, 5), 100000, 0, "3.12344", "QRA001");
    // A credit of 1 is enough to keep the whole fee out of this variant.
    cuota("1", 2025, 4, QDate(2025, 4, 5), 100000, 1, "3.1234", "QRA001");       // something credited
    alumno("1", "12345678-5", 2024);
    // A fee of 2024 is told apart by the underscore at the end of its description, "QRA Cuota Mayo
    // 2024_".
    cuota("1", 2024, 5, QDate(2024, 5, 5), 100000, 0, "2.5", "QRA001");
    apoderado("22222222-2");
    alumno("2", "22222222-2", 2024);
    cuota("2", 2024, 5, QDate(2024, 5, 5), 100000, 0, "2.5", "QRA001");
    // The two pending rows of month 2 are summed, 1.25 + 1.25 = 2.5000, and the paid one of 9 is
    // left out. They are due in February 2024 but the listing prints 05-02-2025, a year later than
    // the earlier of the two.
    cn.execute("INSERT INTO fnza_mensualidad_pagare_2024 (run_apo, agno, mes, fech_venc, colegio, monto_pagare, pagare_pagado) "
               "VALUES ('22222222-2', 2024, 2, '2024-02-05', 'QRA001', 1.25, 'NO'), "
               "       ('22222222-2', 2024, 2, '2024-02-15', 'QRA001', 1.25, 'NO'), "
               "       ('22222222-2', 2024, 3, '2024-03-05', 'QRA001', 9, 'SI')");
    // The printed due date comes from vencimiento, 10-06-2024, not from fech_venc. A pending row
    // of 2023 does not keep this guardian's May 2024 fee out.
    cn.execute("INSERT INTO fnza_mensualidad_pagare_2023 (run_apo, agno, mes, fech_venc, vencimiento, colegio, monto_pagare, "
               "pagare_pagado) VALUES ('12345678-5', 2023, 3, '2023-03-05', '2024-06-10', 'QRA001', 2, 'NO')");

    const ListaUpago l = ListaApoderadosUpago(ajustesCargaUpago(cn), cn);
    EXPECT_EQ(l.columnas.size(), 13);
    EXPECT_EQ(filas(l), (QStringList{
        "12345678-5|ANA ROJAS PEÑA|familia@correo.cl|56912345678|Mensualidad|Mensualidad|UF|QRA Cuota Marzo 2025|3.1234|0|||05-03-2025",
        "12345678-5|ANA ROJAS PEÑA|familia@correo.cl|56912345678|Mensualidad|Mensualidad|UF|QRA Cuota Mayo 2024_|2.5000|0|||05-05-2024",
        "12345678-5|ANA ROJAS PEÑA|familia@correo.cl|56912345678|Repactacion|Repactacion|UF|REPAC QRA Cuota Marzo 2023|2.0000|0|||10-06-2024",
        "22222222-2|ANA ROJAS PEÑA|familia@correo.cl|56912345678|Repactacion|Repactacion|UF|QRA Cuota Febrero 2024 REPAC|2.5000|0|||05-02-2025",
    }));
}

TEST_F(CargaUpagoTest, AcademiasImpagasConElCorreoDelCampusUF)
{
    campus("QRB001");
    apoderado("12345678-5", QString());
    apoderado("22222222-2");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('23456789-0', '12345678-5', 2026), "
               "('34567890-1', '22222222-2', 2026)");
    cn.execute("INSERT INTO academias (id, nombre, agno, monto) VALUES (7, 'Futbol', 2026, 15000)");
    // Enrolment 1 has nothing paid and is listed at the academy's 15000. Enrolment 2 is paid in
    // full and drops out; enrolment 3 is unpaid but its guardian is blocked just below.
    cn.execute("INSERT INTO inscripciones_academias (id, rut, agno, academia_id, pagado) VALUES "
               "(1, '23456789-0', 2026, 7, 0), (2, '23456789-0', 2026, 7, 15000), (3, '34567890-1', 2026, 7, 0)");
    // The block is matched by the guardian's RUT, not by the student's.
    cn.execute("INSERT INTO temp_bloquear_academias_pagadas (rut) VALUES ('22222222-2')");
    const ListaUpago l = ListaAcademiasUpago(ajustesCargaUpago(cn), cn);
    EXPECT_EQ(l.columnas.first(), "Rut");
    EXPECT_EQ(l.columnas[7], "Descripcion2");
    EXPECT_EQ(filas(l), (QStringList{
        "12345678-5|ANA ROJAS PEÑA|pagos@alba.cl|56912345678|Academia_2026|Academia_2026|CLP|23456789 - Futbol|15000|0|||2026-04-30"}));
}

// The guardian types, rebuilt on each connection on its own.
TEST_F(CargaUpagoTest, LaTablaDeTiposSeArmaPorConexion)
{
    apoderado("11111111-1");
    alumno("1", "11111111-1", 2022);
    // Student 1 had a course in 2021, which gives the guardian type "A" and not "N".
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES ('1', 2021, 'SI')");
    apoderado("22222222-2");
    alumno("2", "22222222-2", 2022);                       // new: no course in 2021
    alumno("3", "22222222-2", 2022);
    // The brother's course in 2021 does not change the type: one student without a course that
    // year is enough for "N".
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES ('3', 2021, 'SI')");
    cuota("1", 2022, 4, QDate(2022, 4, 5), 30000);
    cuota("1", 2022, 11, QDate(2022, 11, 5), 30000);      // not one of months 3 to 10
    apoderado("33333333-3");
    // Student 1 changes guardian from year to year: 33333333-3 in 2020, 44444444-4 in 2021 and
    // 11111111-1 in 2022. The row of the 2022 guardian has to name the two earlier ones.
    alumno("1", "33333333-3", 2020);
    cuota("1", 2020, 5, QDate(2020, 5, 5), 16000);
    // The earlier guardians of 2021 (over the threshold of the year before, 20000): one of their
    // own, and one who is a guardian of 2022 and so no earlier guardian.
    apoderado("44444444-4");
    alumno("1", "44444444-4", 2021);
    cuota("1", 2021, 6, QDate(2021, 6, 5), 25000);
    cuota("1", 2021, 7, QDate(2021, 7, 5), 20000);
    // Student 3 was under 11111111-1 in 2021 and owes 30000 from then. As that guardian is also
    // one of 2022, the apo2021 of 22222222-2 stays "0".
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('3', '11111111-1', 2021)");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_mat_r, activo_alu, confirmado, ind_cup) "
               "VALUES ('3', 2021, '2020-11-02', '2020-11-03', 'SI', 'SI', 1)");
    cuota("3", 2021, 5, QDate(2021, 5, 5), 30000);

    const AjustesTipoApoderadoUpago a;
    auto otra = db.openAnother();
    arma_tipo_apoderado_upago(a, cn);
    // Built on both connections and read back from the second, so a table that the two shared, or
    // that existed on the first alone, would show up here.
    arma_tipo_apoderado_upago(a, *otra);
    const TablaTipoApoderadoUpago t = TablaTipoApoderadoUpago::Lee(*otra);
    const auto uno = t.Busca("11111111-1");
    // The result is dereferenced below, so a missing row has to end the test at this point.
    ASSERT_TRUE(uno);
    EXPECT_EQ(uno->tipoApo, "A");
    EXPECT_EQ(uno->deuda2022, 30000);
    EXPECT_EQ(uno->apo2020, "33333333-3");
    EXPECT_EQ(uno->apo2021, "44444444-4");
    // Looking up an earlier guardian's RUT returns the row of the guardian who has the student
    // now.
    EXPECT_EQ(t.Busca("33333333-3")->rutApo, "11111111-1");
    EXPECT_EQ(t.Busca("44444444-4")->rutApo, "11111111-1");
    EXPECT_EQ(t.Busca("22222222-2")->tipoApo, "N");
    EXPECT_EQ(t.Busca("22222222-2")->apo2021, "0");
    EXPECT_EQ(CodigoTipoApoderadoUpago(t.Busca("22222222-2"), 2022, a, "QRB001"), "NR80");
}

// Adds nothing to the fixture; it gives the debt block tests a suite name of their own while they
// reuse the same helpers.
class BloqueoDeudaCuponTest : public CargaUpagoTest {};

// Each reason once, with the thresholds' edges.
TEST_F(BloqueoDeudaCuponTest, CadaMotivoConSusUmbrales)
{
    for (const char* ci : {"1", "2", "3", "4"}) {
        apoderado(QStringLiteral("A%1").arg(QLatin1String(ci)));
        alumno(QString::fromLatin1(ci), QStringLiteral("A%1").arg(QLatin1String(ci)), 2025);
    }
    cuota("1", 2025, 3, QDate(2025, 3, 5), 100000);       // reaches the threshold
    // One peso short of the 100000 that blocks student 1, so student 2 gets no row for current
    // fees.
    cuota("2", 2025, 3, QDate(2025, 3, 5), 99999);
    // The student is added again for the older years because a debt counts only where there is a
    // course in that same year, as student 3's 2019 fee shows below.
    alumno("1", "A1", 2020);
    cuota("1", 2020, 4, QDate(2020, 4, 5), 45000);
    alumno("1", "A1", 2021);
    cuota("1", 2021, 4, QDate(2021, 4, 5), 45000);        // April over the years: 90000
    alumno("2", "A2", 2020);
    // One peso below the 90000 that student 1 reaches by adding April of 2020 and April of 2021.
    cuota("2", 2020, 4, QDate(2020, 4, 5), 89999);
    // X was student 3's guardian in 2019 and A3 is the present one, so blacklisting X blocks the
    // student through the change of guardian.
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('3', 'X', 2019)");
    cuota("3", 2019, 4, QDate(2019, 4, 5), 200000);        // no course that year: not counted
    cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES ('X', 1)");
    cn.execute("INSERT INTO fnza_enmendados (rut) VALUES ('A2')");
    cn.execute("INSERT INTO fnza_cheques_rescatados (rut_apo) VALUES ('A4')");
    cn.execute("INSERT INTO fnza_lista_negra_alumnos (ci_alu) VALUES ('4')");
    // The year matters: student 4's row of 2026 gives "Bloqueos conducta", while student 3's row
    // of 2025 gives nothing.
    cn.execute("INSERT INTO fnza_bloqueados_condicionales (rut, agno) VALUES ('4', 2026), ('3', 2025)");
    cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES ('A4', 1)");

    const platform::RecordSet rs = bloqueo_deuda_cupon(ajustesBloqueoDeudaCupon(cn), cn);
    ASSERT_EQ(rs.columnCount(), 15);
    EXPECT_EQ(rs.columnName(5), "Fec. Mat.");
    QStringList v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v << rs.at(i, 0).toString() + " " + rs.at(i, 4).toString() + " " + rs.at(i, 14).toString();
    // Rows are grouped by reason and a student appears once for each reason met, so student 4 has
    // five rows.
    EXPECT_EQ(v, (QStringList{"1 4º A Deuda mensualidades actuales", "1 4º A Deuda mensualidades antiguas",
                              "4 4º A Cheques protestados", "2 4º A Cheques enmendados", "4 4º A Cheques rescatados",
                              "4 4º A Protestos alumnos", "4 4º A Bloqueos conducta",
                              "3 4º A Protestados Cambio Apoderado", "4 4º A Protestados Cambio Apoderado"}));
}

}  // namespace

namespace {

// The demo campus, as a user finds it: the two lists of its own variant, then the UF campus's.
TEST(CargaUpagoDemo, ElDemoListaSusDeudoresEnAmbasVariantes)
{
    test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    // Keeps the rows of one guardian, so other demo data does not affect the test. The
    // description, amount and due date are dereferenced and must have a value; the address may be
    // null. These positions are the same in the lists of 13 and 14 columns.
    const auto filasDe = [](const ListaUpago& l, const QString& rut) {
        QStringList v;
        for (const auto& f : l.filas)
            if (f[0] == rut) v << QStringLiteral("%1 %2 %3 %4").arg(*f[7], *f[8], *f[12], f[2].value_or("Null"));
        return v;
    };
    const ListaUpago l = ListaApoderadosUpago(ajustesCargaUpago(cn), cn);
    EXPECT_EQ(filasDe(l, "15600011-6"), (QStringList{"QRB Cuota Marzo 2024 190000 05-03-2024 patricia.morales@correo.cl",
                                                     "QRB Cuota Abril 2024 95000 05-04-2024 patricia.morales@correo.cl"}));
    EXPECT_EQ(filasDe(l, "5600033-K"), (QStringList{"QRB Cuota 1 de 11 2022 88000 05-03-2022 rodrigosalas@correo.cl"}));
    const ListaUpago ac = ListaAcademiasUpago(ajustesCargaUpago(cn), cn);
    EXPECT_EQ(filasDe(ac, "15600011-6"), (QStringList{"25600011 - BÁSQUETBOL DAMAS 18000 2026-04-30 patricia.morales@correo.cl"}));

    // The settings are read anew for the listing below, since those read earlier belong to the
    // other campus.
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    test::runSqlFile(cn, test::sourceDir() + "/db/demo/qra001/carga_upago.sql");
    const ListaUpago uf = ListaApoderadosUpago(ajustesCargaUpago(cn), cn);
    EXPECT_EQ(filasDe(uf, "14600011-8"), (QStringList{"QRA Cuota Marzo 2025 4.2150 05-03-2025 rosa.fuentes@correo.cl",
                                                      "QRA Cuota Junio 2024 REPAC 2.5000 05-06-2025 rosa.fuentes@correo.cl"}));
}

}  // namespace
