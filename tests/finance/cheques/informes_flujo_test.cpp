/*
 * Checks how a cheque flow request turns into a report template with numbered formula entries, and
 * how the work table behind the factoring listing is filled. The first tests need no database:
 * they build a request, hand it to one of the choosers and compare the file name and the entries
 * by key. The fixture tests insert cheques, tie some of them to instalments, build the table and
 * read it back as short strings. That table belongs to the connection that built it, so building
 * and reading go through the same one.
 */
#include "finance/cheques/informes_flujo.h"

#include "data/rpt_cheques_factoring.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Both ends fall in 2026, the year every template test expects in agno_consultado; the cheques of
// the repeated number test, of 5 and 6 March, lie inside this range too.
const QDate kDesdeFlujo(2026, 3, 1);
const QDate kHastaFlujo(2026, 4, 30);

// The part of a request that the template tests share. Boxes and names not set here keep the
// defaults of PedidoInformeFlujo, so each test sets only what its case turns on.
PedidoInformeFlujo pedidoInformeFlujoTest(OpcionFlujo opcion)
{
    PedidoInformeFlujo p;
    p.opcion = opcion;
    p.desde = kDesdeFlujo;
    p.hasta = kHastaFlujo;
    // The apostrophe is deliberate: the expected formulas carry it unescaped between their own
    // quotes.
    p.nomEst = QStringLiteral("COLEGIO O'HIGGINS");
    p.dirEst = QStringLiteral("AV. PRINCIPAL 123");
    return p;
}

// The general report: the template by option and boxes, and the entries each one carries.
TEST(InformesFlujo, TheGeneralReportChoosesItsTemplateByTheOptionAndTheBoxes)
{
    struct Caso {
        const char* nombre;
        OpcionFlujo opcion;
        bool todos;
        QString titular, rutTitular, banco;
        const char* archivo;  // nullptr: none chosen
        const char* todosLos;  // entry 6's value; nullptr: no entry 5 nor 6
    };
    // Under Banco the order of choice shows in the rows: the ticked box wins over a filled holder
    // and bank, then the holder's name wins over the bank, then the bank. The holder's RUT alone
    // selects nothing, so with name and bank both empty there is no template.
    const std::vector<Caso> casos = {
        {"todos", OpcionFlujo::Todos, false, {}, {}, {}, "fnza_cheques_a_cobrar_general.rpt", nullptr},
        {"todos los alumnos", OpcionFlujo::Alumno, true, {}, {}, {}, "fnza_cheques_a_cobrar_general.rpt",
         "Todos los alumnos"},
        {"un alumno", OpcionFlujo::Alumno, false, {}, {}, {}, "fnza_cheques_a_cobrar_alumno.rpt", nullptr},
        {"todos los bancos", OpcionFlujo::Banco, true, "PEREZ", {}, "BCI", "fnza_cheques_a_cobrar_general.rpt",
         "Todos los Bancos"},
        {"titular y banco", OpcionFlujo::Banco, false, "PEREZ", "1-9", "BCI", "fnza_cheques_a_cobrar_titular.rpt",
         nullptr},
        {"banco y solo el rut del titular", OpcionFlujo::Banco, false, {}, "1-9", "BCI",
         "fnza_cheques_a_cobrar_banco.rpt", nullptr},
        {"ambas cajas vacias", OpcionFlujo::Banco, false, {}, "1-9", {}, nullptr, nullptr},
        {"todos los cursos", OpcionFlujo::Curso, true, {}, {}, {}, "fnza_cheques_a_cobrar_general.rpt",
         "Todos los cursos"},
        {"un curso", OpcionFlujo::Curso, false, {}, {}, {}, "fnza_cheques_a_cobrar_curso.rpt", nullptr},
        {"factoring", OpcionFlujo::Factoring, false, {}, {}, {}, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PedidoInformeFlujo p = pedidoInformeFlujoTest(c.opcion);
        p.todosAlumnos = p.todosBancos = p.todosCursos = c.todos;
        p.titular = c.titular;
        p.rutTitular = c.rutTitular;
        p.banco = c.banco;
        const auto e = EligeInformeGeneralFlujo(p);
        // A row without a file expects an empty optional, so there is nothing further to read from
        // it.
        if (!c.archivo) {
            EXPECT_FALSE(e.has_value());
            continue;
        }
        // ASSERT rather than EXPECT: it leaves the test before the lines below dereference an
        // empty optional.
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->archivo, QString::fromLatin1(c.archivo));
        EXPECT_EQ(e->formulas.value(1), QStringLiteral("fecha_inicio = '01/03/2026'"));
        // The entry's name is spelled this way in the general report only; the reduced one uses
        // fecha_termino, and its test refuses this form.
        EXPECT_EQ(e->formulas.value(2), QStringLiteral("fecha_termnino = '30/04/2026'"));
        EXPECT_EQ(e->formulas.value(3), QStringLiteral("nom_est = 'COLEGIO O'HIGGINS'"));  // as typed
        EXPECT_EQ(e->formulas.value(4), QStringLiteral("dir_est = 'AV. PRINCIPAL 123'"));
        EXPECT_EQ(e->formulas.value(7), QStringLiteral("agno_consultado = '2026'"));
        if (c.todosLos) {
            EXPECT_EQ(e->formulas.value(5), QStringLiteral("filtro = 'Filtro:'"));
            EXPECT_EQ(e->formulas.value(6), QStringLiteral("todos_los = '%1'").arg(QString::fromUtf8(c.todosLos)));
            // Entries 1 to 4 and 7 are present for every chosen template; 5 and 6 come as a pair,
            // which makes seven here and five in the other branch.
            EXPECT_EQ(e->formulas.size(), 7);
        } else {
            EXPECT_FALSE(e->formulas.contains(5));
            EXPECT_FALSE(e->formulas.contains(6));
            EXPECT_EQ(e->formulas.size(), 5);
        }
    }
}

// The reduced report: one template; the selection told in filtro, parametros and parametros2.
TEST(InformesFlujo, TheReducedReportDescribesTheSelection)
{
    // One request and the texts describing it; rut and nombreCaja fill the student's boxes or the
    // holder's, according to the option.
    struct Caso {
        const char* nombre;
        OpcionFlujo opcion;
        bool todos;
        QString rut, nombreCaja, banco;
        QString filtro, parametros, parametros2;  // empty: no entry
    };
    // Unlike in the general report, a holder's RUT without a name is enough here to select
    // "Titular" ahead of the bank, and parametros2 then ends right after its label.
    const std::vector<Caso> casos = {
        {"todos los alumnos", OpcionFlujo::Alumno, true, "1-9", "SOTO ANA", {}, "Todos los Alumnos", {}, {}},
        {"un alumno", OpcionFlujo::Alumno, false, "1-9", "SOTO ANA", {}, "Alumno", "Rut: 1-9", "Alumno: SOTO ANA"},
        {"todos los bancos", OpcionFlujo::Banco, true, "1-9", {}, "BCI", "Todos los Bancos", {}, {}},
        {"solo el rut del titular", OpcionFlujo::Banco, false, "1-9", {}, "BCI", "Titular", "Rut: 1-9", "Titular: "},
        {"un banco", OpcionFlujo::Banco, false, {}, {}, "BCI", "Banco", "Banco: BCI", {}},
        {"todos los cursos", OpcionFlujo::Curso, true, {}, {}, {}, "Todos los Cursos", {}, {}},
        {"todos", OpcionFlujo::Todos, false, {}, {}, {}, "Todos los Cheques", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PedidoInformeFlujo p = pedidoInformeFlujoTest(c.opcion);
        p.todosAlumnos = p.todosBancos = p.todosCursos = c.todos;
        if (c.opcion == OpcionFlujo::Alumno) {
            p.rutAlumno = c.rut;
            p.alumno = c.nombreCaja;
        } else {
            p.rutTitular = c.rut;
            p.titular = c.nombreCaja;
        }
        p.banco = c.banco;
        // No optional this time: each of these selections gets the same template, and only the
        // entries differ.
        const EleccionPlantilla e = EligeInformeReducido(p);
        EXPECT_EQ(e.archivo, QStringLiteral("fnza_reducido.rpt"));
        EXPECT_EQ(e.formulas.value(3), QStringLiteral("fecha_inicio = '01/03/2026'"));
        EXPECT_EQ(e.formulas.value(4), QStringLiteral("fecha_termino = '30/04/2026'"));
        EXPECT_EQ(e.formulas.value(7), QStringLiteral("agno_consultado = '2026'"));
        EXPECT_EQ(e.formulas.value(5), QStringLiteral("filtro = '%1'").arg(c.filtro));
        // Reading an absent key gives an empty QString, which is what the rows with blank texts
        // compare against.
        EXPECT_EQ(e.formulas.value(6), c.parametros.isEmpty() ? QString() : "parametros = '" + c.parametros + "'");
        EXPECT_EQ(e.formulas.value(2), c.parametros2.isEmpty() ? QString() : "parametros2 = '" + c.parametros2 + "'");
        for (int i : e.formulas.keys())
            EXPECT_FALSE(e.formulas.value(i).startsWith("fecha_termnino")) << i;
    }
}

// The course text joins level, letter and teaching type caption with blanks. A type that has no
// caption adds an empty one, so "3", "B" and nothing give "3 B " with the last separator kept,
// while General Básica gives "3 B EB".
TEST(InformesFlujo, TheReducedReportOfACourseOutsideTheFourCaptionsEndsWithABlank)
{
    PedidoInformeFlujo p = pedidoInformeFlujoTest(OpcionFlujo::Curso);
    p.ensenanza = QStringLiteral("Educación Especial");
    p.nivel = QStringLiteral("3");
    p.letra = QStringLiteral("B");
    EXPECT_EQ(EligeInformeReducido(p).formulas.value(6), QStringLiteral("parametros = 'Curso: 3 B '"));
    p.ensenanza = QStringLiteral("Educación General Básica");
    EXPECT_EQ(EligeInformeReducido(p).formulas.value(6), QStringLiteral("parametros = 'Curso: 3 B EB'"));
}

// The flag tells linked cheques (true) from unlinked ones. It changes only entry 5, whose unlinked
// form starts with a blank before the caption.
TEST(InformesFlujo, TheFactoringListingNamesThePeriodAndTheUnlinkedCaption)
{
    const PedidoInformeFlujo p = pedidoInformeFlujoTest(OpcionFlujo::Factoring);
    const EleccionPlantilla v = EligeInformeFactoring(p, true);
    EXPECT_EQ(v.archivo, QStringLiteral("fnza_cheques_factoring.rpt"));
    EXPECT_EQ(v.formulas.value(3), QStringLiteral("est = 'COLEGIO O'HIGGINS'"));
    EXPECT_EQ(v.formulas.value(4), QStringLiteral("dir = 'AV. PRINCIPAL 123'"));
    EXPECT_EQ(v.formulas.value(5), QStringLiteral("desde = 'desde 01/03/2026 hasta 30/04/2026'"));
    EXPECT_EQ(v.formulas.size(), 3);
    EXPECT_EQ(EligeInformeFactoring(p, false).formulas.value(5),
              QStringLiteral("desde = ' NO VINCULADOS desde 01/03/2026 hasta 30/04/2026'"));
}

// The factoring listing's table, on the database: the start date's year, one row per cheque, the
// campus's own instalments for the linked ones, no link at all for the others.
class ListadoFactoring : public ::testing::Test {
protected:
    // The listing shows bank descriptions, not codes, so "016" has to exist here to read as BCI.
    ListadoFactoring()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('016', 'BCI'), ('001', 'BANCO DE CHILE')");
    }

    // Inserts a portfolio cheque and answers its folio. Account and series are fixed, so two calls
    // with one number would describe the same cheque.
    qint64 cheque(const QString& numero, const QDate& fecha, const QString& banco = QStringLiteral("016"))
    {
        db.connection().execute(
            "INSERT INTO fnza_cheques_recibidos (run_apo, estado_chq, chq_fecha, banco, cta_cte, chq_serie, chq_numero, "
            "run_titular, nom_titular, monto_chq) VALUES ('10-1', 'cart', ?, ?, '6300', 'A', ?, '10-1', 'PEREZ', 50000)",
            {fecha, banco, numero});
        return db.connection().lastInsertId();
    }
    // Ties a cheque to a new instalment through the three tables involved: the detail, which
    // carries the campus code, a cheque movement on it, and the link between movement and cheque.
    void vincula(qint64 folioChq, const QString& colegio)
    {
        auto& cn = db.connection();
        // Each instalment a month of its own.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno) "
                   "VALUES ('20-2', ?, 'esco', ?, 2026)",
                   {colegio, ++mes_});
        // Each id is taken before the next insert on this connection replaces it.
        const qint64 dtll = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago) VALUES (?, 'chqe', 25000)",
                   {dtll});
        const qint64 mvto = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_alu, run_apo, monto) VALUES (?, ?, '20-2', '10-1', 25000)",
                   {folioChq, mvto});
    }
    // One "number/bank/month/year" string per row, sorted by number so that the comparison does
    // not depend on the order of insertion.
    QStringList numeros()
    {
        const auto rs = db.connection().query("SELECT chq_numero, banco, mes, agno FROM fnza_rpt_cheques_factoring "
                                              "ORDER BY chq_numero");
        QStringList l;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            l << rs.at(i, 0).toString() + "/" + rs.at(i, 1).toString() + "/" + rs.at(i, 2).toString() + "/" +
                     rs.at(i, 3).toString();
        return l;
    }

    test::TestDatabase db;
    // Raised before use, so the first instalment is January's. GoogleTest makes a new fixture for
    // each test, which starts the count again.
    int mes_ = 0;
};

// Month and year in the listing are those of the cheque's date: the instalments are all of 2026,
// yet the rows read 12/2023.
TEST_F(ListadoFactoring, LinkedChequesOfTheStartYearOncePerChequeAndNotForAnAnnexAlone)
{
    const qint64 dos = cheque("1", QDate(2023, 12, 20));  // pays two instalments of the campus
    vincula(dos, "QRB001");
    vincula(dos, "QRB001");
    vincula(cheque("2", QDate(2023, 12, 15)), "QRB001ANX");  // an annex's only
    // Its annex link does not shut it out, because one campus instalment is enough.
    const qint64 mixto = cheque("3", QDate(2023, 12, 31));
    vincula(mixto, "QRB001ANX");
    vincula(mixto, "QRB001");
    vincula(cheque("4", QDate(2024, 1, 10)), "QRB001");  // in the range, not of the start year
    vincula(cheque("5", QDate(2023, 12, 14)), "QRB001");  // before the range
    cheque("6", QDate(2023, 12, 16));                     // linked to nothing

    // The answer is the number of rows: cheque 1 counts once despite its two instalments, and
    // cheque 4 drops out because the range starts in 2023.
    EXPECT_EQ(data::ArmaRptChequesFactoring(QDate(2023, 12, 15), QDate(2024, 1, 15), true, db.connection()), 2);
    EXPECT_EQ(numeros(), (QStringList{"1/BCI/12/2023", "3/BCI/12/2023"}));

    // Not linked: only the cheque with no link at all; each listing makes the table anew.
    ArmaListadoFactoring(QDate(2023, 12, 15), QDate(2024, 1, 15), false, db.connection());
    // Cheque 2 stays out of this listing as well: an annex link is still a link.
    EXPECT_EQ(numeros(), (QStringList{"6/BCI/12/2023"}));
    // The work table is this connection's: another workstation sees none.
    auto otra = db.openAnother();
    EXPECT_THROW(otra->query("SELECT * FROM fnza_rpt_cheques_factoring"), platform::DbError);
}

TEST_F(ListadoFactoring, AChequeNumberRepeatedOnTheSameAccountIsOneRow)
{
    vincula(cheque("7", QDate(2026, 3, 5)), "QRB001");
    // The same account, series and number under another holder.
    db.connection().execute("INSERT INTO fnza_cheques_recibidos (estado_chq, chq_fecha, banco, cta_cte, chq_serie, chq_numero, "
                            "run_titular, nom_titular, monto_chq) VALUES ('cart', '2026-03-06', '001', '6300', 'A', '7', "
                            "'11-1', 'ROJAS', 9000)");
    // The folio is read as the argument, before vincula makes inserts of its own.
    vincula(db.connection().lastInsertId(), "QRB001");
    // Both cheques are in range and linked to the campus, and differ in bank, holder and amount;
    // sharing account, series and number is what leaves a single row.
    EXPECT_EQ(data::ArmaRptChequesFactoring(kDesdeFlujo, kHastaFlujo, true, db.connection()), 1);
    EXPECT_EQ(numeros(), (QStringList{"7/BCI/03/2026"}));  // the lower folio's
}

}  // namespace
