/*
 * Builds the collection sheet and the rendition from a few receipts and compares the work tables
 * they leave behind. Both builds take a range of printed receipt numbers and a connection, and
 * write temp_ tables that the tests then read on that same connection. Besides amounts and
 * courses, the tests hold the builds to some wider rules: a repeated run replaces the one before,
 * connections do not disturb each other, the number of statements does not grow with the data, and
 * values are bound instead of written into the SQL.
 */
#include "finance/accounting/planilla_recaudacion.h"
#include "finance/accounting/rendicion.h"

#include "finance/accounting/rendiciones_fixture.h"
#include "testkit/cuenta_sentencias.h"

#include <QRegularExpression>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The fixture has one guardian whose students differ in what the course text depends on: A1 and P1
// have a course row, N1 has none, and X1 has an inactive enrolment.
class PlanillaRecaudacionTest : public test::RendicionesTest {
protected:
    void SetUp() override
    {
        RendicionesTest::SetUp();
        apoderado("G1", "Pérez", "Juan");
        alumno("A1", "Pérez", "Ana");
        curso("A1", "A");
        alumno("P1", "Pérez", "Pía", "996", 1);
        curso("P1", "A", "996", 1);
        alumno("N1", "Pérez", "Nico", "310", 2);
        alumno("X1", "Pérez", "Ximena", "110", 3, "NO");
    }
    // "folio|curso|monto|cheques|efectivo|tipo|cuota|concepto" of each receipt line, by correlativo.
    QStringList lineas()
    {
        QStringList l;
        auto rs = cn.query("SELECT correlativo, folio, curso, monto_pago, monto_cheques, monto_efectivo, tipo_pago, "
                           "cuota, concepto, saldo FROM temp_planilla_inscritos ORDER BY correlativo");
        for (; !rs.eof(); rs.moveNext()) {
            // The balance is not part of the returned text. It is checked here, so a call to
            // lineas also asserts that saldo is 0 on the lines it reads.
            EXPECT_EQ(rs.field("saldo").toLongLong(), 0);
            // The text starts with correlativo, ahead of the folio. Passing the nine values in one
            // arg call replaces the markers in a single pass, so a percent sign inside a value
            // cannot be taken for a marker.
            l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(rs.field("correlativo").toString(), rs.field("folio").toString(), rs.field("curso").toString(),
                          rs.field("monto_pago").toString(), rs.field("monto_cheques").toString(),
                          rs.field("monto_efectivo").toString(), rs.field("tipo_pago").toString(),
                          rs.field("cuota").toString(), rs.field("concepto").toString());
        }
        return l;
    }
};

TEST_F(PlanillaRecaudacionTest, ALinePerReceiptWithEveryChequeOnce)
{
    // 100: cash on one fee, a cheque movement on another paid with two cheques, one of them also
    // paying the cash fee's second movement: two cheques, each once.
    const qint64 b100 = boleta(100, "G1", "A1");
    pago(b100, detalle("A1", 50000), 30000, "ctdo");
    const qint64 m2 = pago(b100, detalle("A1", 20000, "esco", 4), 15000, "chqe");
    const qint64 m3 = pago(b100, detalle("A1", 5000, "esco", 5), 5000, "chqe");
    const qint64 c1 = cheque("G1", "111", 10000), c2 = cheque("G1", "222", 10000);
    // c1 is reached through two links, yet must be listed once with its whole 10000. The links
    // cover both cheque movements: 5000 + 10000 for m2 and 5000 for m3.
    enlaza(c1, m2, 5000);
    enlaza(c2, m2, 10000);
    enlaza(c1, m3, 5000);
    // 101: a pre-kinder fee of 300000 for the year, 50000 paid by credit card.
    const qint64 p1 = detalle("P1", 50000);
    // Five more months of 50000 and the one above make the year's 300000; less the 50000 paid,
    // that gives the 250000 expected on this receipt's line.
    for (int mes = 4; mes <= 8; ++mes)
        detalle("P1", 50000, "esco", mes);
    pago(boleta(101, "G1", "P1"), p1, 50000, "tcre");
    // 102: the enrolment fee of a student without a course row.
    pago(boleta(102, "G1", "N1"), detalle("N1", 10000, "ct00", 2), 10000, "ctdo");
    // Left out: an inactive enrolment, a void receipt, a folio past the range (its cheque too); the
    // last two's fees still count in the year's total of the concept (93,000).
    pago(boleta(103, "G1", "X1"), detalle("X1", 9000), 9000);
    pago(boleta(104, "G1", "A1", "2026-03-05", "nula"), detalle("A1", 9000, "esco", 9), 9000);
    // This receipt is valid and has a cheque, so its folio is all that keeps it out of the range.
    const qint64 fuera = pago(boleta(300, "G1", "A1"), detalle("A1", 9000, "esco", 10), 9000, "chqe");
    enlaza(cheque("G1", "333", 9000), fuera, 9000);

    const auto p = GeneraPlanillaRecaudacion({100, 299}, cn);
    EXPECT_EQ(p.establo, "Colegio Brisa");
    // Receipt 100 is 30000 in cash plus 15000 and 5000 by cheque. The number before the concept is
    // the year's total less what the receipt paid: 93000 - 50000 = 43000. The credit card payment
    // of receipt 101 lands in the cash column, with an empty type label. N1 has no course row, so
    // its course text lacks the letter.
    EXPECT_EQ(lineas(), (QStringList{"1|100|1 A Basica|50000|20000|30000|Contado|43000|esco",
                                     "2|101|1 A PreKinder|50000|0|50000||250000|esco",
                                     "3|102|2 Media|10000|0|10000|Contado|0|ct00"}));
    // The receipt's amount on both of its cheque rows, counted once through `primera`.
    auto rs = cn.query("SELECT GROUP_CONCAT(CONCAT_WS('/', folio, numero_cheque, monto_cheque, monto_pago, primera) "
                       "ORDER BY correlativo, folio_chq SEPARATOR ' ') FROM temp_planilla_rendicion");
    // CONCAT_WS leaves out nulls but keeps empty texts, which is why a receipt without a cheque
    // shows four parts, as in 101//50000/1, and not five.
    EXPECT_EQ(rs.field(0).toString(), "100/A--111--00123/10000/50000/1 100/A--222--00123/10000/50000/0 "
                                      "101//50000/1 102//10000/1");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_planilla_cheques"), 2);
    // A plain sum of monto_pago would count receipt 100 twice, once per cheque, and give 160000.
    // Multiplying by primera keeps one row per receipt: 50000 + 50000 + 10000.
    EXPECT_EQ(numero("SELECT SUM(monto_pago * primera) FROM temp_planilla_rendicion"), 110000);
}

TEST_F(PlanillaRecaudacionTest, AnEmptyRangeBuildsEmptyTablesAndRunsRepeat)
{
    pago(boleta(100, "G1", "A1"), detalle("A1", 50000), 30000);
    // No receipt falls in this range, but the tables must still be created for the counts below to
    // run.
    GeneraPlanillaRecaudacion({500, 600}, cn);
    for (const char* t : {"temp_planilla_inscritos", "temp_planilla_f", "temp_planilla_cheques", "temp_planilla_rendicion"})
        EXPECT_EQ(filas(t), 0) << t;
    GeneraPlanillaRecaudacion({100, 100}, cn);
    const QStringList una = lineas();
    // The tables of the previous run are still on this connection. If the build added to them,
    // there would be two lines, and since the text includes correlativo, the numbering has to
    // start again at 1 as well.
    GeneraPlanillaRecaudacion({100, 100}, cn);
    EXPECT_EQ(lineas(), una);
    EXPECT_EQ(una.size(), 1);
}

TEST_F(PlanillaRecaudacionTest, NoCampusNameBuildsNothing)
{
    cn.execute("DELETE FROM hist_cod_colegio");
    // Without a campus name the build stops before it makes its tables. The result still carries
    // the campus code, because the notice to the user has to name it.
    const auto p = GeneraPlanillaRecaudacion({1, 10}, cn);
    EXPECT_TRUE(p.establo.isEmpty());
    EXPECT_EQ(p.campus, "QRB001");
    EXPECT_TRUE(AvisoSinCampus(p.campus).contains("QRB001"));
    // The error expected here comes from the table not existing, so this test must not run a
    // successful build on the connection first.
    EXPECT_THROW(cn.query("SELECT 1 FROM temp_planilla_inscritos"), platform::DbError);
}

class RendicionTest : public test::RendicionesTest {
protected:
    // "correlativo run_apo alumno curso monto efe chq cob dep pat tcre tipo concepto cheque monto_chq" of a table.
    QStringList filasDe(const char* tabla, const QString& runApo)
    {
        QStringList l;
        // A table name cannot be a bound value, so it goes into the text, which is fine for the
        // fixed names used here; the guardian is bound.
        auto rs = cn.query(QStringLiteral("SELECT * FROM %1 WHERE run_apo = ? ORDER BY correlativo").arg(QLatin1String(tabla)),
                           {runApo});
        for (; !rs.eof(); rs.moveNext()) {
            QStringList c;
            // Eighteen fields are joined, payment date and folio bounds included. A null and an
            // empty text look the same in the result.
            for (const char* f : {"correlativo", "alumno", "curso", "fecha_pago", "desde", "hasta", "monto",
                                  "monto_efectivo", "monto_cheques", "monto_cobranza", "monto_deposito", "monto_pat",
                                  "monto_tcre", "tipo_pago", "concepto", "numero_cheque", "monto_chq", "fecha_vencimiento"})
                c << rs.field(f).toString();
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
};

TEST_F(RendicionTest, StudentsAndChequesSideBySidePerGuardian)
{
    // G1: three students, one cheque (and a link of no amount, never listed).
    apoderado("G1", "Pérez", "Juan");
    alumno("S1", "Pérez", "Uno", "996", 1);
    alumno("S2", "Pérez", "Dos", "110", 4);
    alumno("S3", "Pérez", "Tres", "111", 1);
    pago(boleta(200, "G1", "S1", "2026-03-02"), detalle("S1", 10000), 10000, "ctdo");
    const qint64 m = pago(boleta(201, "G1", "S2", "2026-03-03"), detalle("S2", 15000, "ct00", 2), 15000, "chqe");
    pago(boleta(202, "G1", "S3", "2026-03-04"), detalle("S3", 12000, "inco", 1), 12000, "ctdo");
    // The second link has amount 0, and its cheque 999 must not appear even though the link row
    // exists.
    enlaza(cheque("G1", "500", 15000), m, 15000);
    enlaza(cheque("G1", "999", 15000), m, 0);
    // G2: one student, two cheques on one movement.
    apoderado("G2", "Soto", "Luis");
    alumno("T1", "Soto", "Tomás");
    const qint64 m2 = pago(boleta(203, "G2", "T1"), detalle("T1", 40000), 40000, "chqe");
    enlaza(cheque("G2", "601", 20000), m2, 20000);
    enlaza(cheque("G2", "602", 20000), m2, 20000);

    GeneraRendicion({200, 299}, cn);
    EXPECT_EQ(filasDe("temp_rendicion", "G1"),
              (QStringList{"1|Pérez Rojas Uno|1 PK|02-03-2026|200|200|10000|10000|0|0|0|0|0|ctdo|anualidad|"
                           "00123 - A - 500|15000|10-04-2026",
                           "2|Pérez Rojas Dos|4 B|03-03-2026|201|201|15000|0|15000|0|0|0|0|chqe|1/11||0|",
                           "3|Pérez Rojas Tres|1 M|04-03-2026|202|202|12000|12000|0|0|0|0|0|ctdo|cuota incorporacion||0|"}));
    // With more cheques than payments an extra line carries the second cheque. Its student side is
    // blank and its amounts are 0, so adding up monto still gives 40000.
    EXPECT_EQ(filasDe("temp_rendicion", "G2"),
              (QStringList{"1|Soto Rojas Tomás|1 B|05-03-2026|203|203|40000|0|40000|0|0|0|0|chqe|anualidad|"
                           "00123 - A - 601|20000|10-04-2026",
                           "2||||0|0|0|0|0|0|0|0|0|||00123 - A - 602|20000|10-04-2026"}));
    EXPECT_EQ(texto("SELECT apoderado FROM temp_rendicion WHERE run_apo = 'G1' AND correlativo = 1"), "Pérez Vera Juan");
}

TEST_F(RendicionTest, ALinePerPaymentTypeAndTheBankLinesApart)
{
    // A mixed payer: one receipt paid in cash and by cheque, and a collection receipt; a debit
    // card; namesake guardians.
    apoderado("G3", "Mora", "Eva");
    alumno("U1", "Mora", "Uma");
    const qint64 b = boleta(210, "G3", "U1", "2026-03-10");
    pago(b, detalle("U1", 3000), 3000, "ctdo");
    const qint64 mc = pago(b, detalle("U1", 7000, "esco", 4), 7000, "chqe");
    enlaza(cheque("G3", "700", 7000), mc, 7000);
    pago(boleta(211, "G3", "U1", "2026-03-11"), detalle("U1", 9000, "esco", 5), 9000, "cobr");
    pago(boleta(212, "G3", "U1", "2026-03-12"), detalle("U1", 8000, "esco", 6), 8000, "tdeb");
    apoderado("G5", "Díaz", "Ana");
    apoderado("G6", "Díaz", "Ana");
    alumno("V5", "Díaz", "Cinco");
    alumno("V6", "Díaz", "Seis");
    pago(boleta(213, "G5", "V5"), detalle("V5", 1000), 1000, "depo");
    pago(boleta(214, "G6", "V6"), detalle("V6", 2000), 2000, "ctdo");

    GeneraRendicion({210, 214}, cn);
    const QStringList g3 = filasDe("temp_rendicion", "G3");
    // The size is asserted first because the lines are then read by index.
    ASSERT_EQ(g3.size(), 3) << g3.join('\n').toStdString();
    // Receipt 210 becomes two lines, 7000 by cheque and 3000 in cash. The cheque line comes first
    // although the cash was written first.
    EXPECT_EQ(g3[0], "1|Mora Rojas Uma|1 B|10-03-2026|210|210|7000|0|7000|0|0|0|0|chqe|anualidad|00123 - A - 700|7000|10-04-2026");
    EXPECT_EQ(g3[1], "2|Mora Rojas Uma|1 B|10-03-2026|210|210|3000|3000|0|0|0|0|0|ctdo|anualidad||0|");
    // Number 3 is missing here because the collection payment took it in temp_rendicion_banco: a
    // guardian's numbering runs across both tables. A debit card has no column, so its 8000
    // appears in monto while the six payment-form amounts stay at 0.
    EXPECT_EQ(g3[2], "4|Mora Rojas Uma|1 B|12-03-2026|212|212|8000|0|0|0|0|0|0|tdeb|anualidad||0|");
    EXPECT_EQ(filasDe("temp_rendicion_banco", "G3"),
              QStringList{"3|Mora Rojas Uma|1 B|11-03-2026|211|211|9000|0|0|9000|0|0|0|cobr|anualidad||0|"});
    // Each namesake keeps its own receipts.
    EXPECT_EQ(filasDe("temp_rendicion_banco", "G5").size(), 1);
    // G5 and G6 have the same name, so grouping by name would mix them. The deposit of G5 goes to
    // the bank table and the cash of G6 to the other one.
    EXPECT_TRUE(filasDe("temp_rendicion", "G5").isEmpty());
    EXPECT_EQ(filasDe("temp_rendicion", "G6").size(), 1);
}

TEST_F(RendicionTest, AFixedNumberOfStatementsWhateverTheGuardians)
{
    // Odd families pay by cheque and even ones in cash, so the first family alone already brings
    // cheques into the baseline.
    auto familia = [&](int i) {
        const QString apo = QStringLiteral("R%1").arg(i), alu = QStringLiteral("H%1").arg(i);
        apoderado(apo, "Rut", "Ro");
        alumno(alu, "Rut", "Hijo");
        const qint64 m = pago(boleta(400 + i, apo, alu), detalle(alu, 1000), 1000, i % 2 ? "chqe" : "ctdo");
        if (i % 2)
            enlaza(cheque(apo, QString::number(i), 1000), m, 1000);
    };
    familia(1);
    // These counts are taken with one guardian. A build that ran a query per guardian, receipt or
    // cheque would need more statements once the other eleven families are there.
    const int una = test::sentenciasDe([&] { GeneraRendicion({400, 499}, cn); }, &cn);
    const int unaPlanilla = test::sentenciasDe([&] { GeneraPlanillaRecaudacion({400, 499}, cn); }, &cn);
    for (int i = 2; i <= 12; ++i)
        familia(i);
    EXPECT_EQ(test::sentenciasDe([&] { GeneraRendicion({400, 499}, cn); }, &cn), una);
    EXPECT_EQ(test::sentenciasDe([&] { GeneraPlanillaRecaudacion({400, 499}, cn); }, &cn), unaPlanilla);
    // Equal counts would prove little if the new families were left out, so the rows are checked
    // too: twelve lines, six of them with a cheque, from families 1, 3, 5, 7, 9 and 11.
    EXPECT_EQ(filas("temp_rendicion"), 12);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_rendicion WHERE numero_cheque <> ''"), 6);
}

TEST_F(RendicionTest, AnotherWorkstationsRunLeavesThisOnesTablesAsTheyWere)
{
    apoderado("G1", "Pérez", "Juan");
    alumno("S1", "Pérez", "Uno");
    pago(boleta(200, "G1", "S1"), detalle("S1", 10000), 10000, "ctdo");
    pago(boleta(300, "G1", "S1"), detalle("S1", 20000, "esco", 4), 20000, "cobr");
    GeneraRendicion({200, 200}, cn);
    GeneraPlanillaRecaudacion({200, 200}, cn);
    // A second connection plays the other workstation and builds tables of the same names from
    // receipt 300.
    auto otra = db.openAnother();
    GeneraRendicion({300, 300}, *otra);
    GeneraPlanillaRecaudacion({300, 300}, *otra);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(monto) FROM temp_rendicion"), "10000");
    // Receipt 300 was paid as cobr and belongs in the bank table, so a table shared between
    // connections would show a row here.
    EXPECT_EQ(filas("temp_rendicion_banco"), 0);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio) FROM temp_planilla_rendicion"), "200");
    EXPECT_EQ(otra->scalar("SELECT GROUP_CONCAT(monto) FROM temp_rendicion_banco").toString(), "20000");
}

TEST_F(RendicionTest, AStudentEnrolledTwiceInTheYearCountsOnce)
{
    apoderado("G1", "Pérez", "Juan");
    // A1 withdrew from 3rd Media and came back to 1st Basica; B1 holds two active enrolments.
    alumno("A1", "Pérez", "Ana", "110", 1);
    curso("A1", "A");
    // The extra enrolment of B1 goes in before the one alumno writes below, which is for grade 1
    // and dated 2026-01-10. The expected course, 2 Basica, is the one with the later fec_mat, not
    // the one inserted last.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
               "VALUES ('A1', 2026, '310', 3, 'NO', '2025-12-20'), ('B1', 2026, '110', 2, 'SI', '2026-03-01')");
    alumno("B1", "Pérez", "Beto", "110", 1);
    const qint64 b = boleta(100, "G1", "A1");
    pago(b, detalle("A1", 50000), 50000, "ctdo");
    pago(b, detalle("A1", 50000, "esco", 4), 50000, "chqe");
    pago(boleta(101, "G1", "B1"), detalle("B1", 20000), 20000, "ctdo");

    GeneraPlanillaRecaudacion({100, 101}, cn);
    // Joining a student's two enrolments to the receipt would double the money, giving 200000 for
    // receipt 100 instead of 100000.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('/', folio, curso, monto_pago, monto_cheques, monto_efectivo) "
                    "ORDER BY folio SEPARATOR ' ') FROM temp_planilla_inscritos"),
              "100/1 A Basica/100000/50000/50000 101/2 Basica/20000/0/20000");
    GeneraRendicion({100, 101}, cn);
    // The cheque movement of A1 has no cheque linked to it. Its 50000 still counts under cheques,
    // while the cheque's own columns stay empty or 0.
    EXPECT_EQ(filasDe("temp_rendicion", "G1"),
              (QStringList{"1|Pérez Rojas Ana|1 B|05-03-2026|100|100|50000|0|50000|0|0|0|0|chqe|anualidad||0|",
                           "2|Pérez Rojas Ana|1 B|05-03-2026|100|100|50000|50000|0|0|0|0|0|ctdo|anualidad||0|",
                           "3|Pérez Rojas Beto|2 B|05-03-2026|101|101|20000|20000|0|0|0|0|0|ctdo|anualidad||0|"}));
}

TEST_F(RendicionTest, EveryValueOfTheBuildsIsBound)
{
    apoderado("G1", "Pérez", "Juan");
    alumno("A1", "Pérez", "Ana");
    const qint64 m = pago(boleta(100, "G1", "A1"), detalle("A1", 50000), 50000, "chqe");
    enlaza(cheque("G1", "111", 50000), m, 50000);
    test::CuentaSentencias cuenta(&cn);
    GeneraPlanillaRecaudacion({100, 100}, cn);
    GeneraRendicion({100, 100}, cn);
    // A quoted text or a number left in a work-table statement, past a new table's column definitions.
    const QRegularExpression glued(QStringLiteral("'|\"|\\b\\d+\\b"));
    int construidas = 0;
    for (const QString& sql : cuenta.textos()) {
        // Statements that do not touch a work table are outside this check.
        if (!sql.contains(QStringLiteral("temp_")))
            continue;
        ++construidas;
        QString resto = sql;
        // Column definitions contain sizes and the like that cannot be bound, so the text is cut
        // after them. The 15 is the length of the searched text and must change with it; whatever
        // follows, such as a SELECT that fills the table, is still checked.
        if (const int motor = resto.indexOf(QStringLiteral(") ENGINE=InnoDB")); motor >= 0)
            resto = resto.mid(motor + 15);
        EXPECT_FALSE(glued.match(resto).hasMatch()) << glued.match(resto).captured().toStdString() << " in "
                                                    << sql.toStdString();
    }
    // Without a minimum the test would also pass if the filter matched no statement, for example
    // after the work tables were renamed.
    EXPECT_GE(construidas, 8);
}

TEST_F(RendicionTest, AnEmptyRangeStillMakesBothTables)
{
    // There are no receipts at all in this test, yet both tables must exist afterwards, since
    // reading a table that was not made throws instead of giving zero rows.
    GeneraRendicion({1, 2}, cn);
    EXPECT_EQ(filas("temp_rendicion"), 0);
    EXPECT_EQ(filas("temp_rendicion_banco"), 0);
    // The column count is the same with no rows, so a change to the table's definition shows up
    // here.
    EXPECT_EQ(cn.query("SELECT * FROM temp_rendicion").columnCount(), 29);
}

}  // namespace
