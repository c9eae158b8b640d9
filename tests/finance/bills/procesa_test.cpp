// The mass bills run for new students over this connection's work table on the private server:
// the folio range checked once before the run, folios running on across guardians, a stored bill
// listed beside the new ones, and the guardians left out (no amount, no acceptor row, no commune).

#include "finance/bills/busqueda_masiva.h"
#include "finance/bills/impresion_letras.h"
#include "finance/bills/procesa.h"
#include "finance/bills/valoriza_alumnos.h"

#include "common/impresoras.h"
#include "data/letras_trabajo.h"
#include "testkit/env_scope.h"

#include "finance/bills/letras_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::kGuardian;
using kalmeo::test::kHija;
using kalmeo::test::kHijo;
using kalmeo::test::kOtroApoderado;

namespace {

const QString kNieto = QStringLiteral("9999999-3");

// Two guardians in the work table: the fixture's, with a son and a daughter, and kOtroApoderado
// with one child. The tests change these rows, the fees or the stored bills and then call
// procesa(), which reads the table of the same connection.
class ProcesaTest : public test::LetrasTest {
protected:
    void SetUp() override
    {
        LetrasTest::SetUp();
        apoderado(kOtroApoderado, "LUIS", "SOTO", "DÍAZ", "08110");
        alumnoLetras(kNieto, "PEDRO", "110", 3, "2017-02-01", kOtroApoderado);
        // A fee's course is the teaching type followed by the grade: the son's 310 and 2 make
        // 3102, the daughter's 1101, the grandson's 1103. The last argument is the discount in
        // percent, taken from the students after the family's first.
        arancel("3102", 100000, "10");
        arancel("1101", 80000, "10");
        arancel("1103", 90000, "10");
        // The rows below need the table built on this same connection, and a rebuild after them
        // would remove them.
        data::TablaMatAux(cn);
        // The first guardian's first row is the lower course: it comes first.
        trabajo(kHijo, kGuardian, "310", 2);
        trabajo(kHija, kGuardian, "110", 1);
        trabajo(kNieto, kOtroApoderado, "110", 3);
    }

    // An applicant accepted for 2026 under the guardian, not enrolled.
    void aceptado(const QString& ci, const QString& apo, const char* codEns, int grado, const char* nacimiento)
    {
        // Three rows make an accepted applicant: the person, the application for 2026 with result
        // A, and the link to his guardian for that year. No row goes into matriculas, which is
        // what keeps him not enrolled.
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, cod_ens, num_gra) "
                   "VALUES (?, 'PEDRO', 'PÉREZ', 'ROJAS', ?, ?, ?)",
                   {ci, QString::fromLatin1(nacimiento), QString::fromLatin1(codEns), grado});
        cn.execute("INSERT INTO postulaciones (ci_alu, anno_pos_alu, viii_sit_fin_alu, cod_jor, fec_pos) "
                   "VALUES (?, 2026, 'A', 'M', '2025-09-01')",
                   {ci});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {ci, apo});
    }
    // LPT1 on a file, for a print.
    void alaImpresora()
    {
        ASSERT_TRUE(dir.isValid());
        sistema = std::make_unique<test::EnvScope>("KALMEO_SYSTEM_DIR", dir.path());
        // What a print sends to LPT1 lands in a file of the temporary folder, so a test needs no
        // printer.
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    }

    // The run takes the last folio used and numbers from the next one, so desde 1001 passes 1000.
    // It also writes the last folio given back into folio. avances is not emptied here: a second
    // call in the same test adds to it.
    ResultadoCorridaMasiva procesa(qint64 desde = 1001)
    {
        folio = desde - 1;
        return Procesa(2026, true, folio, QDate(2026, 3, 2), corrida, lista, cn,
                       [this](int i, int n) { avances << QStringLiteral("%1/%2").arg(i).arg(n); });
    }

    static QList<qint64> folios(const std::vector<FilaLetra>& filas)
    {
        QList<qint64> f;
        for (const FilaLetra& l : filas)
            f << l.folio;
        return f;
    }

    CorridaLetras corrida{QStringLiteral("QRB001")};
    test::ListaPrueba lista;
    qint64 folio = 0;
    QStringList avances;
    // Declared before sistema, so it is destroyed after it and the folder outlasts the setting
    // that points to it.
    QTemporaryDir dir;
    std::unique_ptr<test::EnvScope> sistema;
};

TEST_F(ProcesaTest, AnyStoredBillInTheRangeOfThreeFoliosAGuardianBlocksTheRunBeforeAnythingIsListed)
{
    // Two guardians at three folios each reserve 1001 to 1006. The cases take both ends and a
    // folio inside, then 1000 and 1007, the nearest ones outside. State, campus and year vary to
    // show that they do not matter.
    struct Caso {
        qint64 folioGuardado;
        const char* estado;
        const char* colegio;
        int agno;
        bool bloquea;
    } casos[] = {
        {1005, "A", "QRC001", 2019, true},  // annulled, of another campus and year
        {1006, "V", "QRB001", 2026, true},
        {1001, "V", "QRB001", 2026, true},
        {1000, "V", "QRB001", 2026, false},
        {1007, "A", "QRB001", 2026, false},
    };
    for (const Caso& c : casos) {
        // The bill stored next belongs to neither guardian of the run. A live one of theirs for
        // the year would be listed as stored and take the place of a new bill, and the six
        // expected below would not come out.
        cn.execute("DELETE FROM fnza_letra_cab");
        // Another family's bill.
        letra(c.folioGuardado, QStringLiteral("11111111-1"), QDate(2026, 6, 10), c.estado, QString::fromLatin1(c.colegio),
              QStringLiteral("11111111-1"));
        // Without a WHERE this reaches the whole table, which holds just the bill stored above.
        cn.execute("UPDATE fnza_letra_cab SET agno = ?", {c.agno});
        // Cleared by hand because a blocked run does not touch the list, and what the case before
        // left there would be taken for its result.
        lista.corridas = 0;
        lista.nuevas.clear();
        const ResultadoCorridaMasiva r = procesa();
        EXPECT_EQ(r.folioOcupado, c.bloquea) << c.folioGuardado;
        if (c.bloquea) {
            EXPECT_EQ(lista.corridas, 0) << "the list is left as it was";
            EXPECT_TRUE(lista.nuevas.empty());
            // Still the value procesa() passed in: a blocked run uses up no folio.
            EXPECT_EQ(folio, 1000);
            EXPECT_TRUE(r.omitidos.isEmpty());
        } else {
            EXPECT_EQ(lista.nuevas.size(), 6u) << c.folioGuardado;
        }
    }
}

TEST_F(ProcesaTest, FoliosRunOnAcrossGuardiansInGuardianAndDueDateOrder)
{
    const ResultadoCorridaMasiva r = procesa();
    EXPECT_FALSE(r.folioOcupado);
    EXPECT_EQ(r.apoderados, 2);
    EXPECT_TRUE(r.omitidos.isEmpty()) << r.omitidos.join('\n').toStdString();
    ASSERT_EQ(lista.nuevas.size(), 6u);
    EXPECT_TRUE(lista.guardadas.empty());
    EXPECT_EQ(folios(lista.nuevas), QList<qint64>({1001, 1002, 1003, 1004, 1005, 1006}));
    EXPECT_EQ(folio, 1006);
    EXPECT_EQ(corrida.NumLetrasNuevas, 6);
    // The progress call counts from 0, so with two guardians it ends at 1/2.
    EXPECT_EQ(avances, QStringList({"0/2", "1/2"}));
    // The son (3102, full fee) and the daughter (1101, less 10 %): 100,000 + 72,000 a month.
    const qint64 montos[] = {688000, 516000, 516000, 360000, 270000, 270000};
    for (size_t i = 0; i < lista.nuevas.size(); ++i) {
        const FilaLetra& f = lista.nuevas[i];
        // The item number runs on through the whole list, while x starts again at 1 with each
        // guardian. For i = 4 the item is 5, x is 2 and the due date is 10 September.
        EXPECT_EQ(f.item, static_cast<int>(i + 1));
        EXPECT_EQ(f.valor, montos[i]) << i;
        EXPECT_EQ(f.x, static_cast<int>(i % 3 + 1));
        EXPECT_EQ(f.vencimiento, QDate(2026, 6 + 3 * static_cast<int>(i % 3), 10));
        EXPECT_TRUE(f.masiva);
        EXPECT_EQ(f.colegio, "QRB001");
        EXPECT_EQ(f.fechaEmision, QDate(2026, 3, 2));
        EXPECT_EQ(f.agno, 2026);
    }
    const FilaLetra& primera = lista.nuevas[0];
    EXPECT_EQ(primera.rutApoderado, kGuardian);
    EXPECT_EQ(primera.rutAceptante, kGuardian);
    EXPECT_EQ(primera.nombreAceptante, "ANA MARÍA PÉREZ SOTO");
    EXPECT_EQ(primera.nombreApoderado, "ANA MARÍA PÉREZ SOTO");
    EXPECT_EQ(primera.domicilio, "LOS AROMOS 123");
    EXPECT_EQ(primera.comuna, "SANTIAGO");
    EXPECT_EQ(primera.ciudad, "SANTIAGO");
    EXPECT_EQ(primera.rutAlumno, kHijo) << "the eldest carries the family's bills";
    EXPECT_EQ(primera.nombreAlumno, "PÉREZ ROJAS TOMÁS");
    EXPECT_EQ(primera.nMesIni, 3);
    EXPECT_EQ(primera.nMesFin, 6);
    EXPECT_EQ(lista.nuevas[3].rutApoderado, kOtroApoderado);
    EXPECT_EQ(lista.nuevas[3].comuna, "SAN PEDRO DE LA PAZ");
    EXPECT_EQ(lista.nuevas[3].ciudad, "CONCEPCION");

    // On the youngest, the daughter is named.
    Procesa(2026, false, folio, QDate(2026, 3, 2), corrida, lista, cn);
    // Procesa is called directly because procesa() would set the folio back to 1000; here it goes
    // on from 1006 to 1007. Finding that folio at index 0 also shows that the new run emptied the
    // list first.
    EXPECT_EQ(lista.nuevas[0].rutAlumno, kHija);
    EXPECT_EQ(lista.nuevas[0].folio, 1007);
}

// The guardian's live June bill is listed as stored whichever campus stored it and whoever accepted
// it, and only the other two take folios.
TEST_F(ProcesaTest, ALiveStoredBillOfTheGuardianIsListedAndOnlyTheOthersTakeFolios)
{
    // What decides is a live state and the year of the run; campus and acceptor change nothing.
    // The acceptor comes last with a default so that most cases can leave it out.
    struct Caso {
        const char* estado;
        const char* colegio;
        int agno;
        bool listada;
        const char* aceptante = "";  // empty: the guardian
    } casos[] = {
        {"V", "QRB001", 2026, true},
        {"A", "QRB001", 2026, false},  // annulled: a new June bill
        {"V", "QRC001", 2026, true},   // another campus
        {"V", "QRB001", 2026, true, "7654321-6"},  // another acceptor
        {"V", "QRB001", 2025, false},  // another year
    };
    // Leaves one family, so the counts and folios below are the fixture guardian's alone.
    cn.execute("DELETE FROM matriculas_aux WHERE rut_apo = ?", {kOtroApoderado});
    for (const Caso& c : casos) {
        cn.execute("DELETE FROM fnza_letra_cab");
        letra(900, *c.aceptante ? QString::fromLatin1(c.aceptante) : kGuardian, QDate(c.agno, 6, 10), c.estado,
              QString::fromLatin1(c.colegio));
        cn.execute("UPDATE fnza_letra_cab SET agno = ?", {c.agno});
        procesa();
        if (c.listada) {
            ASSERT_EQ(lista.guardadas.size(), 1u);
            const FilaLetra& g = lista.guardadas[0];
            // Stored and new bills are numbered apart: the first of each list is item 1.
            EXPECT_EQ(g.item, 1);
            EXPECT_EQ(g.folio, 900);
            // The plan would give 688,000 for June. The amount of the stored row is shown, not
            // worked out again.
            EXPECT_EQ(g.valor, 380000) << "as stored";
            EXPECT_TRUE(g.guardada());
            EXPECT_EQ(g.clave, ClaveLetra(900, g.folioInterno, 2026, QString::fromLatin1(c.colegio)));
            EXPECT_EQ(g.colegio, c.colegio) << "the campus it was stored under";
            // June takes no folio, so September gets the first one, 1001.
            EXPECT_EQ(folios(lista.nuevas), QList<qint64>({1001, 1002}));
            EXPECT_EQ(lista.nuevas[0].vencimiento, QDate(2026, 9, 10));
            EXPECT_EQ(lista.nuevas[0].item, 1);
            // It is 1 again in the later listed cases although corrida is the same object, so each
            // run starts the count over.
            EXPECT_EQ(corrida.NumLetrasExistentes, 1);
        } else {
            EXPECT_TRUE(lista.guardadas.empty()) << c.estado << c.colegio << c.agno;
            EXPECT_EQ(folios(lista.nuevas), QList<qint64>({1001, 1002, 1003})) << c.estado << c.colegio << c.agno;
        }
    }
}

TEST_F(ProcesaTest, AFamilyWithNothingToPayGetsNoBillAndTakesNoFolioAndIsNamed)
{
    // The family left without an amount is the first in order. The other guardian still starts at
    // folio 1001 and item 1, so it leaves no gap, and r.apoderados counts just the one billed.
    cn.execute("UPDATE matriculas_aux SET ind_beca = '1' WHERE rut_apo = ?", {kGuardian});
    const ResultadoCorridaMasiva r = procesa();
    EXPECT_EQ(r.apoderados, 1);
    ASSERT_EQ(lista.nuevas.size(), 3u);
    EXPECT_EQ(folios(lista.nuevas), QList<qint64>({1001, 1002, 1003}));
    EXPECT_EQ(lista.nuevas[0].rutApoderado, kOtroApoderado);
    EXPECT_EQ(lista.nuevas[0].item, 1);
    ASSERT_EQ(r.omitidos.size(), 1);
    EXPECT_TRUE(r.omitidos[0].startsWith("Apoderado " + kGuardian + " ANA MARÍA PÉREZ SOTO")) << r.omitidos[0].toStdString();
}

TEST_F(ProcesaTest, AnAcceptorWithoutItsRowLeavesThatGuardianOutNamedAndAnotherAcceptorsBillsCarryHim)
{
    // Both guardians get an acceptor other than themselves, but only 7777777-7 is given a row in
    // fnza_rut_letra. The name and address on the bill come from that row, while the guardian's
    // own stay in rutApoderado and nombreApoderado.
    cn.execute("UPDATE matriculas_aux SET rut_aceptante = '5555555-5' WHERE rut_apo = ?", {kGuardian});
    cn.execute("UPDATE matriculas_aux SET rut_aceptante = '7777777-7' WHERE rut_apo = ?", {kOtroApoderado});
    cn.execute("INSERT INTO fnza_rut_letra (rut_letra, nombre_apo_letra, ape1_apo_letra, ape2_apo_letra, dir_apo_letra, "
               "comuna_apo_letra) VALUES ('7777777-7', 'MARTA', 'ROJAS', 'VIAL', 'CALLE 9', '13101')");
    const ResultadoCorridaMasiva r = procesa();
    ASSERT_EQ(lista.nuevas.size(), 3u);
    EXPECT_EQ(folios(lista.nuevas), QList<qint64>({1001, 1002, 1003}));
    const FilaLetra& f = lista.nuevas[0];
    EXPECT_EQ(f.rutAceptante, "7777777-7");
    EXPECT_EQ(f.nombreAceptante, "MARTA ROJAS VIAL");
    EXPECT_EQ(f.domicilio, "CALLE 9");
    EXPECT_EQ(f.comuna, "SANTIAGO");
    EXPECT_EQ(f.rutApoderado, kOtroApoderado);
    EXPECT_EQ(f.nombreApoderado, "LUIS SOTO DÍAZ");
    ASSERT_EQ(r.omitidos.size(), 1);
    EXPECT_TRUE(r.omitidos[0].contains(kGuardian)) << r.omitidos[0].toStdString();
    EXPECT_TRUE(r.omitidos[0].contains("5555555-5")) << r.omitidos[0].toStdString();
}

TEST_F(ProcesaTest, AGuardianWithoutACommuneIsSkippedNamedAndLeftOutOfTheFolioRange)
{
    // No commune has this code. The guardian must be dropped before the range is worked out: with
    // two guardians it would reach 1006 and the bill stored at 1004 would block the run; with one
    // it ends at 1003.
    cn.execute("UPDATE matriculas_aux SET comuna_apo = '99999' WHERE rut_apo = ?", {kOtroApoderado});
    // Another family's, beyond one guardian's three folios.
    letra(1004, QStringLiteral("11111111-1"), QDate(2026, 6, 10), "V", QStringLiteral("QRB001"), QStringLiteral("11111111-1"));
    const ResultadoCorridaMasiva r = procesa();
    EXPECT_FALSE(r.folioOcupado);
    EXPECT_EQ(folios(lista.nuevas), QList<qint64>({1001, 1002, 1003}));
    ASSERT_EQ(r.omitidos.size(), 1);
    EXPECT_TRUE(r.omitidos[0].startsWith("Apoderado " + kOtroApoderado)) << r.omitidos[0].toStdString();
}

TEST_F(ProcesaTest, EachStudentIsValuedOnceUnderTheWindowsCodeWithPreKinderUnderItsNqxCode)
{
    const QString kinder = QStringLiteral("23456789-6");
    alumnoLetras(kinder, "ROSA", "996", 1, "2021-01-01");
    trabajo(kinder, kGuardian, "996", 1);
    // Teaching type 996 and grade 1 make course 9961, whose fee is kept under the campus code with
    // NQX added.
    arancel("9961", 60000, "10", QStringLiteral("QRB001NQX"));
    arancel("9961", 70000, "10", QStringLiteral("QRC001NQX"));  // another code of the school
    arancel("3102", 110000, "10", QStringLiteral("QRC001"));
    // Were this fee picked up, the daughter would pay 900 instead of 72,000.
    arancel("1101", 1000, "10", QStringLiteral("QRX001"));      // not a code of this school
    cn.execute("DELETE FROM matriculas_aux WHERE rut_apo = ?", {kOtroApoderado});
    for (const char* colegio : {"QRB001", "QRC001"}) {
        // Under QRC001 the son's fee becomes 110,000 and the small child's 70,000, while the
        // daughter, with no fee added there, keeps the 80,000 of the set-up.
        corrida.ColegioLetras = QString::fromLatin1(colegio);
        procesa();
        ASSERT_EQ(lista.nuevas.size(), 3u) << colegio;
        // The son in full, the daughter and the pre-kinder child less their 10 %.
        const qint64 mensual = corrida.ColegioLetras == "QRB001" ? 100000 + 72000 + 54000 : 110000 + 72000 + 63000;
        // 226,000 a month makes a June bill of 904,000, and 245,000 makes 980,000. A student
        // valued under both campuses would push the sum higher.
        EXPECT_EQ(lista.nuevas[0].valor, mensual * 4) << colegio;
    }
}

// An applicant accepted for the year and not yet enrolled is what the search for new students
// chose: his family's bills are stored when printed, unless his application was turned down since.
TEST_F(ProcesaTest, TheBillsOfAnAcceptedApplicantNotYetEnrolledAreStoredWhenPrintedWhileStillAccepted)
{
    alaImpresora();
    const QString postulante = QStringLiteral("8888888-8");
    // The work table belongs to cn, but the applications are shared, so a change made here is seen
    // by the print.
    const std::unique_ptr<platform::Connection> otra = cn.another();
    aceptado(postulante, kOtroApoderado, "110", 2, "2018-01-01");
    arancel("1102", 90000, "10");
    cn.execute("DELETE FROM matriculas_aux");
    trabajo(postulante, kOtroApoderado, "110", 2);
    // The refusal goes first because it stores nothing. After the accepted pass the three bills
    // would be in the table and the next run would list them as stored, not as new.
    for (bool rechazadaEntretanto : {true, false}) {
        SCOPED_TRACE(rechazadaEntretanto);
        // In the second pass the application still has the R of the first, and three bills are
        // proposed all the same: the run works from the work table, and it is the print that looks
        // at the result.
        ASSERT_FALSE(procesa().folioOcupado);
        ASSERT_EQ(lista.nuevas.size(), 3u);
        // Another workstation records the application's result between the run and the print.
        otra->execute("UPDATE postulaciones SET viii_sit_fin_alu = ? WHERE ci_alu = ?",
                      {QString::fromLatin1(rechazadaEntretanto ? "R" : "A"), postulante});
        const CorridaImpresion impresa = ImprimeLetras(lista.nuevas, cn);
        EXPECT_FALSE(impresa.fallo) << impresa.fallaDescripcion.toStdString();
        EXPECT_EQ(impresa.guardadas, rechazadaEntretanto ? 0 : 3) << impresa.omitidas.join('\n').toStdString();
        EXPECT_EQ(impresa.omitidas.size(), rechazadaEntretanto ? 3 : 0);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE run_alu = ?", {postulante}),
                  rechazadaEntretanto ? 0 : 3);
    }
}

// From the search for new students to the stored bills: an applicant not enrolled yet is the
// eldest, his enrolled siblings follow with their discounts, and the family's bills are his.
TEST_F(ProcesaTest, AFamilyTheSearchForNewStudentsFindsIsValuedOnceAndItsBillsStored)
{
    alaImpresora();
    const QString mayor = QStringLiteral("30111222-3");
    // Born in 2009, he takes the first place from the son, who now gets the 10 % discount he does
    // not have in the other tests.
    aceptado(mayor, kGuardian, "310", 4, "2009-01-01");
    arancel("3104", 120000, "10");
    const auto filtro = FiltroNuevos({QStringLiteral("2026"), kTodosMasiva, {}, kTodosMasiva, 0, kTodosMasiva, {}, 2});
    // Checked before it is dereferenced in the search.
    ASSERT_TRUE(filtro);
    // The search replaces the rows of the set-up: were the grandson's still there, his guardian
    // would add three bills to the three expected below.
    ASSERT_EQ(BuscaNuevosMasiva(*filtro, cn), 1);
    ASSERT_FALSE(procesa().folioOcupado);
    ASSERT_EQ(lista.nuevas.size(), 3u);
    // 120,000 in full, 100,000 and 80,000 less their 10 %.
    EXPECT_EQ(lista.nuevas[0].valor, (120000 + 90000 + 72000) * 4);
    // 282,000 a month: 1,128,000 for the four months of June's bill and 846,000 for each of the
    // other two.
    EXPECT_EQ(lista.nuevas[1].valor, (120000 + 90000 + 72000) * 3);
    EXPECT_EQ(lista.nuevas[0].rutAlumno, mayor);
    const CorridaImpresion impresa = ImprimeLetras(lista.nuevas, cn);
    EXPECT_EQ(impresa.guardadas, 3) << impresa.omitidas.join('\n').toStdString();
}

TEST_F(ProcesaTest, TheYearWhoseDiscountsEndOnHundredsIsACampusSetting)
{
    // With no row in cfg the year is 2005. The value is read anew at each call, so the row
    // inserted next counts at once.
    EXPECT_EQ(LeeReglasValorizacion(cn).agnoRedondeo100, 2005);
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('LetrasAgnoRedondeo100', '2026')");
    EXPECT_EQ(LeeReglasValorizacion(cn).agnoRedondeo100, 2026);
    // The daughter's 10 % of 80,000 is 8,000 either way; 85,500 makes it 8,550, cut to 8,500.
    cn.execute("UPDATE fnza_descuento SET arancel_base = 85500 WHERE curso = '1101'");
    cn.execute("DELETE FROM matriculas_aux WHERE rut_apo = ?", {kOtroApoderado});
    procesa();
    ASSERT_FALSE(lista.nuevas.empty());
    // The discount is cut, not the fee: she pays 77,000 and the family 177,000 a month, 708,000 in
    // June. With the discount left at 8,550 it would be 707,800.
    EXPECT_EQ(lista.nuevas[0].valor, (100000 + 85500 - 8500) * 4);
}

}  // namespace
