/*
 * Checks the contract of the QRA001 campus from its pure text functions up to the printed PDF. The
 * first tests compare year settings, clause texts and report formulas with tables of expected
 * values and need no database. The rest run on the contracts fixture, switched to this campus with
 * its worker registered, and print through the same entry points as the windows. They then look at
 * the staged rows, the folios and the notices of a refusal. The registration outlives a single
 * test, so it has to be made before a print and cleared afterwards.
 */
#include "finance/contracts/contrato_campus.h"
#include "finance/contracts/impresion_contrato.h"

#include "contratos_fixture.h"

#include "platform/ui/report/report_control.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/pdf_text.h"
#include "testkit/source_tree.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <latch>
#include <thread>

using namespace kalmeo::finance;
using kalmeo::common::Pesos;
using kalmeo::common::UF;
using kalmeo::test::kApo;

namespace {

TEST(ContratoCampus, TheYearsChoicesFollowTheProgramsYears)
{
    // The report name is kept without its extension because the test adds ".rpt" when it compares
    // with PlantillaContratoCampus. The mandate and the annex are compared bare, as the settings
    // hold them.
    struct Caso {
        int agno;
        bool pat, uf, documentos;
        QString formaA;
        int formulas;
        QString contrato, linea1, mandato, anexo;
    };
    // The years sit on both sides of each change: 2021 has one formula and pays by "Cheques", 2022
    // turns to UF and loses pat, 2023 has the newer mandate and twelve formulas. The contract
    // template of 2027 also serves 2021 to 2023, and 2026 has one of its own.
    const Caso casos[] = {
        {2021, true, false, false, "Cheques", 1, "contratofinal_tolvena_uf_2027", "2027", "mandato_especial_tolvena",
         "anexo_tolvena_2026"},
        {2022, false, true, true, "Cuponera", 2, "contratofinal_tolvena_uf_2027", "2027", "mandato_especial_tolvena",
         "anexo_tolvena_2026"},
        {2023, true, true, true, "Cuponera", 12, "contratofinal_tolvena_uf_2027", "2027",
         "mandato_especial_tolvena_2023", "anexo_tolvena_2026"},
        {2026, true, true, true, "Cuponera", 12, "contratofinal_tolvena_uf_2026", "2026",
         "mandato_especial_tolvena_2023", "anexo_tolvena_2026"},
        {2027, true, true, true, "Cuponera", 12, "contratofinal_tolvena_uf_2027", "2027",
         "mandato_especial_tolvena_2023", "anexo_tolvena_2027"},
    };
    for (const Caso& c : casos) {
        // Names the year in a failure, since the same assertions run for each row.
        SCOPED_TRACE(c.agno);
        const AjustesAnnoContratoCampus a = AjustesAnnoContratoCampusPorDefecto(c.agno);
        EXPECT_EQ(a.patPermitido, c.pat);
        EXPECT_EQ(a.clausula3UF, c.uf);
        EXPECT_EQ(a.documentosQRA001, c.documentos);
        EXPECT_EQ(a.formaA, c.formaA);
        EXPECT_EQ(a.formulas, c.formulas);
        EXPECT_EQ(PlantillaContratoCampus("QRA001", a), c.contrato + ".rpt");
        EXPECT_EQ(a.annoLinea1, c.linea1);
        EXPECT_EQ(a.plantillaMandato, c.mandato);
        EXPECT_EQ(a.plantillaAnexo, c.anexo);
        // QRK001 gets one template whatever the year's settings say, so the expected name is
        // outside the table.
        EXPECT_EQ(PlantillaContratoCampus("QRK001", a), "contratofinal_quenal.rpt");
    }
}

// Builds the amounts of a family for the text functions. The UF total comes in ten-thousandths:
// 450000 is 45 UF, which over ten instalments gives the 4,5 expected below.
MontosContratoCampus montos(qint64 matricula, qint64 incorporacion, qint64 pesos, qint64 diezmilesimasUF, int cuotas)
{
    MontosContratoCampus m;
    m.matricula = Pesos(matricula);
    m.incorporacion = Pesos(incorporacion);
    m.mensualidadesPesos = Pesos(pesos);
    m.mensualidadesUF = UF::DesdeDiezmilesimas(diezmilesimasUF);
    m.cuotas = cuotas;
    // March to December, the ten months behind the ten instalments of nearly every case; the
    // months stay the same when a case passes another number of instalments.
    m.mesDesde = 3;
    m.mesHasta = 12;
    return m;
}

// Each sentence opening found in the clause gets its amount written right after the colon, and the
// text around it stays, which the trailing "Fin" shows. A clause without openings comes back
// unchanged, even with amounts to write.
TEST(ContratoCampus, ClauseThreeWritesItsFeeSentencesInPesosOrUF)
{
    const QString clausula = QStringLiteral("Matrícula: Cuota de Incorporación: Mensualidades: Fin");
    struct Caso {
        const char* que;
        MontosContratoCampus m;
        bool uf;
        QString esperado;
    };
    // Totals are divided by the instalments: 12.345.670 pesos in ten is $1.234.567, and 1000000
    // ten-thousandths is 100 UF, so UF 10 without decimals. An incorporation fee of 0 leaves its
    // opening with nothing after it, while an enrolment fee of 0 is written as $0.
    const Caso casos[] = {
        {"2021 in pesos", montos(185000, 50000, 12345670, 0, 10), false,
         "Matrícula:$185.000 Cuota de Incorporación:$50.000 Mensualidades:10 cuotas iguales de $1.234.567 con "
         "vencimiento los días 10 de cada mes. Fin"},
        {"2022 in UF, no incorporation", montos(185000, 0, 0, 450000, 10), true,
         "Matrícula:$185.000 Cuota de Incorporación: Mensualidades:10 cuotas iguales de UF 4,5 con vencimiento los "
         "días 10 de cada mes. Fin"},
        {"enrolment fee 0", montos(0, 0, 0, 1000000, 10), true,
         "Matrícula:$0 Cuota de Incorporación: Mensualidades:10 cuotas iguales de UF 10 con vencimiento los días 10 "
         "de cada mes. Fin"},
        // 4.125 and 4.135 UF an instalment: halves to the even hundredth.
        {"half to even, down", montos(1, 0, 0, 412500, 10), true,
         "Matrícula:$1 Cuota de Incorporación: Mensualidades:10 cuotas iguales de UF 4,12 con vencimiento los días 10 "
         "de cada mes. Fin"},
        {"half to even, up", montos(1, 0, 0, 413500, 10), true,
         "Matrícula:$1 Cuota de Incorporación: Mensualidades:10 cuotas iguales de UF 4,14 con vencimiento los días 10 "
         "de cada mes. Fin"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Clausula3Campus(clausula, c.m, c.uf), c.esperado) << c.que;
    // A value that brings a sentence opening in is not read again.
    EXPECT_EQ(Clausula3Campus("Sin frases", montos(1, 2, 3, 4, 1), true), "Sin frases");
}

// The argument is in hundredths of UF. A final zero is dropped, so 3550 reads "cinco" and not
// "cincuenta", but a leading one is spoken: 3505 reads "cero cinco". Below one unit the whole part
// is still said, as "cero".
TEST(ContratoCampus, UFAmountsInWordsTakeEachAmountAlone)
{
    const std::pair<qint64, const char*> casos[] = {
        {3500, "UF 35.-(treinta y cinco Unidades de Fomento),"},
        {3550, "UF 35,5.-(treinta y cinco coma cinco Unidades de Fomento),"},
        {3505, "UF 35,05.-(treinta y cinco coma cero cinco Unidades de Fomento),"},
        {3535, "UF 35,35.-(treinta y cinco coma treinta y cinco Unidades de Fomento),"},
        {50, "UF 0,5.-(cero coma cinco Unidades de Fomento),"},
    };
    for (const auto& [centesimas, texto] : casos)
        EXPECT_EQ(TextoUFCampus(centesimas), QString::fromUtf8(texto)) << centesimas;
}

TEST(ContratoCampus, ObligationTextsAndTheFormulasOfEachYear)
{
    // The folio is padded to four digits, and that same padded number goes into the line and into
    // the reference, which ends in a full stop.
    const ObligacionContrato o = ObligacionContratoCampus(12, 2026);
    EXPECT_EQ(o.numero, "0012");
    EXPECT_EQ(o.linea, "N° DE OBLIGACIÓN:  0012 - 2026");
    EXPECT_EQ(o.referencia, "0012 - 2026.");
    EXPECT_EQ(ObligacionContratoCampus(12345, 2026).numero, "12345") << "a folio above 9999 is written whole";

    // 355000 ten-thousandths are 35,5 UF for the year and 3,55 for each of ten instalments, the
    // figures that formulas 5 and 7 must show.
    const MontosContratoCampus m = montos(185000, 0, 0, 355000, 10);
    // Only the year changes between calls, so a difference in the result comes from that year's
    // settings. The month names go in capitalised and are expected in lower case in formulas 8, 9
    // and 12.
    const auto formulas = [&](int agno) {
        return FormulasContratoCampus(AjustesAnnoContratoCampusPorDefecto(agno), "D'Amico", o, m, "A", "Marzo",
                                      "Diciembre");
    };
    // The keys are the formula numbers of the report. The year's formula count cuts the list from
    // the end: 1 for 2021, 1 and 2 for 2022, twelve for 2026.
    EXPECT_EQ(formulas(2021).keys(), QList<int>{1});
    EXPECT_EQ(formulas(2021).value(1), "col = 'D'Amico'") << "a value is data, whole";
    EXPECT_EQ(formulas(2022).keys(), (QList<int>{1, 2}));
    const QMap<int, QString> f = formulas(2026);
    EXPECT_EQ(f.size(), 12);
    EXPECT_EQ(f.value(2), "obligacion = 'N° DE OBLIGACIÓN:  0012 - 2026'");
    // With no incorporation fee the formula is a bare '0', without the peso sign and the words
    // that the enrolment fee carries.
    EXPECT_EQ(f.value(3), "cuota_incorporacion = '0'");
    EXPECT_EQ(f.value(4), "matricula = '$185.000.-(ciento ochenta y cinco mil pesos).'");
    EXPECT_EQ(f.value(5), "mensualidades = 'UF 35,5.-(treinta y cinco coma cinco Unidades de Fomento),'");
    EXPECT_EQ(f.value(7), "valor_cuota = 'UF 3,55.-(tres coma cincuenta y cinco Unidades de Fomento),'");
    EXPECT_EQ(f.value(8), "desde = 'marzo'");
    EXPECT_EQ(f.value(9), "hasta = 'diciembre'");
    EXPECT_TRUE(f.value(11).startsWith("linea_1 = '3.- Colegiatura anual año 2026: UF 35,5"));
    // The year in this line follows the template's year and not the contract's: 2025 has no
    // template of its own and takes that of 2027, so its text says 2027.
    EXPECT_TRUE(formulas(2025).value(11).startsWith("linea_1 = '3.- Colegiatura anual año 2027: "));
    EXPECT_TRUE(f.value(12).endsWith("comenzando la primera cuota el mes de marzo'"));
}

// Levels are found by their exact code; one that is not known, such as 999, gives an empty name
// and not an error.
TEST(ContratoCampus, LevelWordsOfTheCampus)
{
    const std::pair<const char*, const char*> casos[] = {{"310", "Medio"},     {"010", "Párvulo"},
                                                         {"110", "Básico"},    {"996", "PreKinder"},
                                                         {"222", "Play Group Media Mayor"}, {"111", "Play Group"},
                                                         {"999", ""}};
    for (const auto& [codigo, nombre] : casos)
        EXPECT_EQ(NombreEnsenanzaCampus(codigo), QString::fromUtf8(nombre)) << codigo;
}

// The shared contracts fixture turned into campus QRA001, with fees in UF and a short clause 3
// whose whole text can be compared.
class ContratoCampusTest : public kalmeo::test::ContratoTest {
protected:
    void SetUp() override
    {
        // The base goes first because most statements below update existing rows: run before the
        // data is there, they would change nothing and raise no error.
        ContratoTest::SetUp();
        RegistraContratoCampus();
        cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
        // Holds two of the openings that get amounts and the payment placeholder. With form "A"
        // the printed clause therefore ends in "A", after the instalments sentence.
        cn.execute("UPDATE cont_formato_linea SET txt = 'Matrícula: y Mensualidades: [OPCIONPAGO]' "
                   "WHERE agno = 2026 AND orden = 3");
        // Gives each monthly fee 1,1 UF, the base of the expected totals: two students make 2,2 a
        // month and 22 over ten months.
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota_UF = 1.1 WHERE concepto = 'esco'");
        // Written as insert or update so that it works whether or not the two months are already
        // there. They are the ends of the payment period that the contract names.
        cn.execute("INSERT INTO meses (num_mes, mes) VALUES (3, 'Marzo'), (12, 'Diciembre') "
                   "ON DUPLICATE KEY UPDATE mes = VALUES(mes)");
    }
    void TearDown() override
    {
        RegistraWorkerVarianteContrato({});  // the façade refuses again, as before any registration
        ContratoTest::TearDown();
    }

    // Prints the 2026 contract of a guardian with payment form "A", counting confirmed enrolments.
    // Tests share it so that their prints differ only in the data prepared beforehand.
    std::optional<ResultadoContrato> genera(kalmeo::platform::Connection& c, const QString& rut = kApo)
    {
        OpcionesContrato o;
        o.regla = ReglaMatriculas::Confirmadas;
        o.borraTodosLosAnnos = true;
        // Accepts the proposed answer to each question and keeps its prompt. The list grows over
        // the whole test, so its size has to be checked before a second print.
        o.pregunta = [this](const kalmeo::platform::InputRequest& q) {
            preguntas << q.prompt;
            return std::optional<QString>(q.preset);
        };
        return GeneraContrato_Apo(rut, "2026", "A", false, "", c, o);
    }
    QStringList preguntas;
};

TEST_F(ContratoCampusTest, QRA001PrintsTheContractAndItsThreeDocumentsWithOneFolio)
{
    // The first print of the year for this guardian, so the folio expected below is 1, written
    // 0001.
    const auto r = genera(cn);
    ASSERT_TRUE(r && r->generado);
    EXPECT_EQ(preguntas.size(), 1) << "the active confirmed student's course is asked";
    // Two confirmed students' fee months (1-9 and the withdrawn 3-5): 22 UF over ten months.
    EXPECT_EQ(clausula(3), "Matrícula:$0 y Mensualidades:10 cuotas iguales de UF 2,2 con vencimiento los días 10 de "
                           "cada mes. A");
    ASSERT_EQ(r->informes.size(), 4u);
    QStringList archivos;
    // The four documents must carry the same obligation number, and formula 2 holds it in each of
    // them.
    for (const PedidoInforme& p : r->informes) {
        archivos << qPrintable(p.archivo);
        EXPECT_EQ(p.destino, 0);
        EXPECT_EQ(p.formulas.value(2), "obligacion = 'N° DE OBLIGACIÓN:  0001 - 2026'") << qPrintable(p.archivo);
    }
    // The order matters as well as the names: this and later tests pick documents by position, 0
    // the contract, 1 the promissory note, 2 the mandate and 3 the annex.
    EXPECT_EQ(archivos, (QStringList{"contratofinal_tolvena_uf_2026.rpt", "pagare_tol_uf.rpt",
                                     "mandato_especial_tolvena_2023.rpt", "anexo_tolvena_2026.rpt"}));
    // The mandate takes the number a second time in formula 4, without the label and without a
    // full stop.
    EXPECT_EQ(r->informes[2].formulas.value(4), "nro_obligacion = '0001 - 2026'");
    EXPECT_EQ(r->informes[0].formulas.value(8), "desde = 'marzo'");

    // The note's rows are this connection's: another workstation sees none of them.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', rut, alumnos, ciudad) FROM temp_pagare_UF"),
              kApo + "|LUCÍA PÉREZ SOTO, PEDRO PÉREZ SOTO, TOMÁS PÉREZ SOTO|SANTIAGO");
    // One row for each month of payment, March to December.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_convenios"), 10);
    // Temporary tables belong to the connection that made them, so on a second connection the same
    // query fails because the table does not exist there.
    auto otra = db.openAnother();
    EXPECT_THROW(otra->query("SELECT * FROM temp_pagare_UF"), kalmeo::platform::DbError);

    // A second print keeps the folio.
    ASSERT_TRUE(genera(cn));
    // The print above ran again for the same guardian and year, and there is still one contract
    // row: the folio is looked up before a new one is given.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_contrato WHERE agno = 2026"), 1);

    // Changing the campus code in the settings is enough to change the variant: QRK001 prints its
    // contract alone, without note, mandate or annex.
    cn.execute("UPDATE cfg SET valor = 'QRK001' WHERE param = 'CODVQ'");
    const auto quenal = genera(cn);
    ASSERT_EQ(quenal->informes.size(), 1u);
    EXPECT_EQ(quenal->informes[0].archivo, "contratofinal_quenal.rpt");
}

// A student withdrawn and enrolled again has two enrolments of the year: clause 3, the payment table
// and the promissory note's names take him once.
TEST_F(ContratoCampusTest, AStudentEnrolledTwiceInTheYearIsCountedAndNamedOnce)
{
    // Adds an earlier, withdrawn enrolment for student 1-9. If his fees were joined to both
    // enrolments, his 11 UF would count twice and the total would be 33, with instalments of UF
    // 3,3.
    matriculaAnteriorRetirada("1-9");
    const auto r = genera(cn);
    ASSERT_TRUE(r && r->generado);
    EXPECT_EQ(clausula(3), "Matrícula:$0 y Mensualidades:10 cuotas iguales de UF 2,2 con vencimiento los días 10 de "
                           "cada mes. A");
    // Rows, pesos and UF are read together because a duplicate could show in any of them: ten
    // months, 500.000 pesos and 22 UF.
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), '/', SUM(totalagno), '/', SUM(totalagno_uf)) FROM temp_convenios"),
              "10/500000/22.0000");
    EXPECT_EQ(texto("SELECT alumnos FROM temp_pagare_UF"), "LUCÍA PÉREZ SOTO, PEDRO PÉREZ SOTO, TOMÁS PÉREZ SOTO");
}

// A scholarship of half saved on every monthly fee in pesos is half of the fee in UF too: the contract
// prints ten instalments of UF 1,1, not the 2,2 the fees were before, and the promissory note's months
// carry 11 UF with the pesos beside them.
TEST_F(ContratoCampusTest, AScholarshipSavedInPesosIsTheUFTheContractAndTheNotePrint)
{
    // The fees are read whole before the loop, which then changes the same rows.
    const kalmeo::platform::RecordSet rs =
        cn.query("SELECT folio_dtll, run_alu, mes, monto_total FROM fnza_detalle_mensualidad WHERE concepto = 'esco'");
    ASSERT_GT(rs.recordCount(), 0);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const qint64 folio = rs.at(i, 0).toLongLong();
        const qint64 cuota = rs.at(i, 3).toLongLong();
        // An odd fee has no exact half in pesos, and the UF expected below would no longer be a
        // clean half.
        ASSERT_EQ(cuota % 2, 0);
        // Ties the fee to its guardian's folio for that month before its amounts are set.
        const kalmeo::finance::Folio mes = kalmeo::finance::crear_folio_mens(kApo, "QRA001", rs.at(i, 2).toInt(), 2026, cn);
        cn.execute("UPDATE fnza_detalle_mensualidad SET folio_mens = ? WHERE folio_dtll = ?", {mes, folio});
        kalmeo::finance::MontosDetalle m;
        // The total stays at the full fee and the scholarship goes in as an exemption. No UF is
        // passed: fijar_montos_detalle has to bring the 1,1 down to 0,55, which for two students
        // over ten months makes 11 UF.
        m.total = kalmeo::common::Pesos(cuota);
        m.exencionBeca = kalmeo::common::Pesos(cuota / 2);
        ASSERT_TRUE(kalmeo::finance::fijar_montos_detalle(cn, folio, m).valor);
    }
    const auto r = genera(cn);
    ASSERT_TRUE(r && r->generado);
    EXPECT_EQ(clausula(3), "Matrícula:$0 y Mensualidades:10 cuotas iguales de UF 1,1 con vencimiento los días 10 de "
                           "cada mes. A");
    EXPECT_EQ(texto("SELECT SUM(totalagno_uf) FROM temp_convenios"), "11.0000");
}

TEST_F(ContratoCampusTest, AGuardianWithoutMonthlyFeesIsRefusedBeforeAnythingIsWritten)
{
    // A staged header with a recognisable text: if it still reads "anterior" at the end, the
    // refused print did not replace it.
    cn.execute("INSERT INTO tmp_contratocab (CI_APO, TXT, ENCARGADO, AGNO) VALUES (?, 'anterior', 'x', '2026')", {kApo});
    cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE concepto = 'esco'");
    const auto r = genera(cn);
    // A refusal is a result with generado false and a notice, not an empty optional. No course was
    // asked either, so the fees are checked before the questions.
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->generado);
    ASSERT_EQ(r->avisos.size(), 1u);
    EXPECT_EQ(r->avisos[0].text, SinMensualidadesContrato(kApo, "2026"));
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(cabecera(), "anterior");
}

// The window's checks counted the family's students, then another workstation withdrew them
// before the print: the print writes nothing and says why instead of ending without
// a word.
TEST_F(ContratoCampusTest, APrintWhoseStudentsWentMeanwhileSaysSoAndWritesNothing)
{
    cn.execute("INSERT INTO tmp_contratocab (CI_APO, TXT, ENCARGADO, AGNO) VALUES (?, 'anterior', 'x', '2026')", {kApo});
    const PedidoContrato p{kApo, "PÉREZ SOTO ANA", "2026", "A", "Colegio"};
    // Withdraws every enrolment in the database. The print is then called directly, without the
    // window's checks, as if they had passed a moment earlier.
    cn.execute("UPDATE matriculas SET activo_alu = 'NO', fec_retiro = '2026-04-01'");
    const auto r = ImprimeContratoApoderado(
        p, [](const kalmeo::platform::InputRequest& q) { return std::optional<QString>(q.preset); }, cn);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->generado);
    ASSERT_EQ(r->avisos.size(), 1u);
    EXPECT_EQ(r->avisos[0].title, "Sin Alumnos");
    EXPECT_EQ(r->avisos[0].text, "El apoderado PÉREZ SOTO ANA, no tiene alumnos matriculados para el 2026 en Colegio");
    EXPECT_EQ(cabecera(), "anterior");
}

// Two workstations printing at QRA001 at once, each its own families through the window's checks
// and print: every guardian gets a folio of his own, and each workstation's promissory note, staged
// on its connection and read there by the template, names the family it printed last.
TEST_F(ContratoCampusTest, TwoWorkstationsPrintingAtOnceGetDistinctFoliosAndEachNoteItsOwnFamily)
{
    // Six families for each of two workstations, twelve in all; the sequences 0 to 11 below have
    // to cover twice this number.
    constexpr int kPorPuesto = 6;
    // Family k is built from its number: guardian 20000000+k with "-K", child 30000000+k with
    // "-1", named HIJO and two digits. The checks at the end work back from the RUT to the child's
    // name.
    cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo) SELECT CONCAT(20000000 + seq, "
               "'-K'), CONCAT('FAMILIA', LPAD(seq, 2, '0')), 'APELLIDO', 'MATERNO', 'CALLE 1' FROM seq_0_to_11");
    cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) SELECT CONCAT(30000000 + seq, '-1'), "
               "CONCAT('HIJO', LPAD(seq, 2, '0')), 'APELLIDO', 'MATERNO' FROM seq_0_to_11");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT CONCAT(30000000 + seq, '-1'), "
               "CONCAT(20000000 + seq, '-K'), 2026 FROM seq_0_to_11");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat_r, fec_retiro) "
               "SELECT CONCAT(30000000 + seq, '-1'), 2026, '110', 3, 'SI', 'SI', '2025-12-01', '1111-11-11' "
               "FROM seq_0_to_11");
    // Crosses the twelve children with months 3 to 12, giving 120 fees. The due date is the 10th:
    // for month 3, January 1st plus two months plus nine days is March 10th.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_total, "
               "monto_tot_cuota, monto_tot_cuota_UF) SELECT CONCAT(30000000 + f.seq, '-1'), 'esco', m.seq, 2026, "
               "MAKEDATE(2026, 1) + INTERVAL (m.seq - 1) MONTH + INTERVAL 9 DAY, 40000, 40000, 1.1 "
               "FROM seq_0_to_11 f, seq_3_to_12 m");
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) "
               "SELECT CONCAT(20000000 + seq, '-K'), 'QRA001', 3, 2026, 40000 FROM seq_0_to_11");

    // What one print left behind, copied out so that the checks can run on the main thread after
    // both workstations have finished.
    struct Impresion {
        QString rut, obligacion, rutStaged, alumnosStaged, error;
    };
    const PerfilImpresionContrato perfil = PerfilImpresionContratoCampus();
    const auto rutFamilia = [](int k) { return QString::number(20000000 + k) + QStringLiteral("-K"); };
    // The work of one workstation, run on two threads at once. Each call uses the connection it is
    // given and its own list, and only reads what it captures.
    const auto imprime = [&](int primera, kalmeo::platform::Connection& c, std::latch& partida) {
        std::vector<Impresion> hechas;
        const PreguntaCurso curso = [](const kalmeo::platform::InputRequest& q) { return std::optional<QString>(q.preset); };
        // Neither thread goes on until both have arrived, so the prints overlap instead of running
        // one after the other.
        partida.arrive_and_wait();
        for (int k = primera; k < primera + kPorPuesto; ++k) {
            Impresion i{rutFamilia(k)};
            try {
                const PedidoContrato p{i.rut, "APELLIDO MATERNO FAMILIA", "2026", "A", "Colegio"};
                // A refused check is turned into an empty result, which the next lines report as
                // an error of that family, like a print with documents missing.
                const auto r = perfil.revisa(p, c).procede ? perfil.imprime(p, curso, c) : std::nullopt;
                if (!r || r->informes.size() != 4u)
                    throw std::runtime_error("no contract with its three documents");
                i.obligacion = r->informes[1].formulas.value(2);
                // Read straight after the print, because the next family of the same workstation
                // stages its note in the same table.
                const kalmeo::platform::RecordSet nota = c.query("SELECT rut, alumnos FROM temp_pagare_UF");
                i.rutStaged = nota.field(0).toString();
                i.alumnosStaged = nota.field(1).toString();
            } catch (const std::exception& e) {
                // An exception leaving the function of a std::thread would end the whole program,
                // so it is kept as text and reported after the join.
                i.error = QString::fromUtf8(e.what());
            }
            hechas.push_back(i);
        }
        return hechas;
    };

    // Each thread needs a connection of its own, since the staged note and the open transaction
    // belong to the connection.
    auto otra = db.openAnother();
    std::latch partida(2);
    std::vector<Impresion> deOtra;
    std::thread t([&] { deOtra = imprime(kPorPuesto, *otra, partida); });
    std::vector<Impresion> todas = imprime(0, cn, partida);
    // The thread writes deOtra, so it can be read only after the join.
    t.join();
    // Keeps the printing order, families 0 to 5 and then 6 to 11. The last family of each
    // workstation is thus at kPorPuesto - 1 and at the end.
    todas.insert(todas.end(), deOtra.begin(), deOtra.end());

    ASSERT_EQ(todas.size(), 2u * kPorPuesto);
    for (const Impresion& i : todas) {
        SCOPED_TRACE(qPrintable(i.rut));
        ASSERT_TRUE(i.error.isEmpty()) << qPrintable(i.error);
        // The folio stored for the guardian has to be the one his note was printed with, not
        // merely one that nobody else has.
        const qint64 folio = numero("SELECT folio FROM fnza_contrato WHERE rut_apo = ? AND agno = 2026", {i.rut});
        EXPECT_EQ(i.obligacion, "obligacion = '" + ObligacionContratoCampus(folio, 2026).linea + "'");
        EXPECT_EQ(i.rutStaged, i.rut) << "the note staged for another family";
        // The last two digits of the RUT's number are the family's: 20000007-K gives 07, so the
        // child must be HIJO07.
        EXPECT_EQ(i.alumnosStaged, "HIJO" + i.rut.mid(6, 2) + " APELLIDO MATERNO");
    }
    // Twelve distinct folios with 12 as the highest means they run from 1 to 12, with none
    // repeated and none skipped.
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT folio) FROM fnza_contrato WHERE agno = 2026"), 2 * kPorPuesto);
    EXPECT_EQ(numero("SELECT MAX(folio) FROM fnza_contrato WHERE agno = 2026"), 2 * kPorPuesto);

    // Each workstation's note, printed after both have run, is its own last family's.
    QTemporaryDir carpeta;
    // Prints the real note template through the given connection, so that the text comes from the
    // rows staged there. The obligation is handed in because the template takes it as a formula.
    const auto notaImpresa = [&](std::shared_ptr<kalmeo::platform::Connection> c, const QString& obligacion) {
        kalmeo::platform::report::ReportControl cr;
        cr.setConnectionSource([c] { return c; });
        cr.setReportFileName(kalmeo::test::sourceDir() + QStringLiteral("/rpt/pagare_tol_uf.rpt"));
        cr.setFormula(2, obligacion);
        // The connection's address makes the file name, so the second note does not overwrite the
        // first.
        const QString pdf = carpeta.filePath(QString::number(reinterpret_cast<quintptr>(c.get())) + ".pdf");
        cr.exportPdf(pdf);
        return kalmeo::test::pdfText(pdf);
    };
    const QString nuestra = notaImpresa(db.shared(), todas[kPorPuesto - 1].obligacion);
    const QString suya = notaImpresa(otra, todas.back().obligacion);
    EXPECT_TRUE(nuestra.contains("HIJO05")) << qPrintable(nuestra);
    // Both directions are checked: the workstation's own last child is there and the other's is
    // not.
    EXPECT_FALSE(nuestra.contains("HIJO11")) << qPrintable(nuestra);
    EXPECT_TRUE(suya.contains("HIJO11")) << qPrintable(suya);
    EXPECT_FALSE(suya.contains("HIJO05")) << qPrintable(suya);
}

// A guardian's print at QRA001 sends the same statements whatever its template holds: three
// clauses or thirteen. Counted on a second print (the first also reads the work tables' column
// widths), its folio given out again.
TEST_F(ContratoCampusTest, AQRA001PrintSendsTheSameStatementsWithThreeOrThirteenClauses)
{
    // The exact number of statements of one print. A query sent once per clause would make the run
    // with thirteen clauses exceed the one with three.
    constexpr int kSentencias = 17;
    ASSERT_TRUE(genera(cn));
    for (const int clausulas : {3, 13}) {
        SCOPED_TRACE(clausulas);
        // Puts the template back to its first three clauses and adds the rest: none for 3, and ten
        // for 13, numbered 4 to 13.
        cn.execute("DELETE FROM cont_formato_linea WHERE agno = 2026 AND orden > 3");
        cn.execute("INSERT INTO cont_formato_linea (agno, orden, txt) SELECT 2026, 3 + seq, CONCAT('Cláusula ', seq) "
                   "FROM seq_1_to_10 WHERE seq <= ?",
                   {clausulas - 3});
        cn.execute("DELETE FROM fnza_contrato");
        // Made after the preparation, so the count holds the statements of the print and not the
        // deletes and inserts above.
        kalmeo::test::CuentaSentencias cuenta(&cn);
        const auto r = genera(cn);
        ASSERT_TRUE(r && r->informes.size() == 4u);
        EXPECT_EQ(cuenta.cuantas(), kSentencias) << cuenta.textos().join("\n").toStdString();
    }
    // Shows that the last round really staged thirteen clauses; otherwise equal counts would prove
    // nothing.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_contrato WHERE CI_APO = ?", {kApo}), 13);
}

// A statement of the print that fails leaves the guardian's staged contract the old one or the new
// one whole, his folio only with the new one, and the failure reaches the window.
TEST_F(ContratoCampusTest, AFailureAnywhereInTheQRA001PrintLeavesNoHalfStagedContract)
{
    // A print without failures first, to learn the header and the number of clauses that a
    // complete new contract has.
    ASSERT_TRUE(genera(cn));
    const QString nueva = cabecera();
    const int clausulas = static_cast<int>(numero("SELECT COUNT(*) FROM tmp_contrato WHERE CI_APO = ?", {kApo}));
    // Four counts in one text: headers, old clauses, clauses in total and contracts. "1 2 2 0" is
    // the old contract whole; "1 0 N 0" and "1 0 N 1" are the new one with its N clauses, without
    // and with its folio.
    const auto estado = [&] {
        return texto("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM tmp_contratocab WHERE CI_APO = ?), "
                     "(SELECT COUNT(*) FROM tmp_contrato WHERE CI_APO = ? AND TXT = 'anterior'), "
                     "(SELECT COUNT(*) FROM tmp_contrato WHERE CI_APO = ?), (SELECT COUNT(*) FROM fnza_contrato))",
                     {kApo, kApo, kApo});
    };
    bool avisada = false;
    const int sentencias = kalmeo::test::enCadaSentencia(
        cn,
        [&] {
            // Set before the print, so an exception leaves it true; if the print returns, the next
            // line but one decides by the result. It ends false only when four documents came
            // back.
            avisada = true;
            const auto r = genera(cn);
            avisada = !r || r->informes.size() != 4u;
        },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_TRUE(avisada) << "a failure told as a print";
            const QString e = estado();
            // The header tells which contract is staged, and the counts must then agree with it.
            // Old clauses under a new header, or a folio beside the old contract, match none of
            // the accepted texts.
            if (cabecera() == "anterior")
                EXPECT_EQ(e, "1 2 2 0");
            else
                EXPECT_TRUE(e == QStringLiteral("1 0 %1 0").arg(clausulas) || e == QStringLiteral("1 0 %1 1").arg(clausulas))
                    << e.toStdString();
        },
        [&] {
            // Goes back to the same start for each attempt: the old header with two old clauses
            // and no folio. What a previous attempt wrote cannot pass for the work of the next.
            cn.execute("DELETE FROM tmp_contratocab");
            cn.execute("DELETE FROM tmp_contrato");
            cn.execute("DELETE FROM fnza_contrato");
            cn.execute("INSERT INTO tmp_contratocab (CI_APO, TXT, ENCARGADO, AGNO) VALUES (?, 'anterior', 'x', '2026')",
                       {kApo});
            cn.execute("INSERT INTO tmp_contrato (CI_APO, ORDEN, TXT, AGNO) VALUES (?, 1, 'anterior', '2026'), "
                       "(?, 2, 'anterior', '2026')",
                       {kApo, kApo});
        });
    // At least the 17 statements that the count above fixes for a print were made to fail. The
    // checks after it need the last attempt to have gone through and left the new header.
    EXPECT_GE(sentencias, 17);
    EXPECT_FALSE(avisada);
    EXPECT_EQ(cabecera(), nueva);
}

TEST_F(ContratoCampusTest, ThePrintingWindowsChecksRefuseInTheirOrder)
{
    // The checks run here without a print, so the guardian's month is entered by hand. The
    // enrolments are then set to pay by cheque, which brings the cheque check into play.
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRA001', 3, 2026, 1)",
               {kApo});
    cn.execute("UPDATE matriculas SET forma_pago = 'Cheque'");
    // Reduces the answer to whether it may go on and the first 30 characters of each notice,
    // enough to tell the messages apart and to compare their order in one go.
    const auto revisa = [&](const char* agno, const char* tpago) {
        PedidoContrato p{kApo, "PÉREZ SOTO ANA MARÍA", agno, tpago, "Colegio"};
        const ResultadoImpresion r = RevisaContratoCampus(p, cn);
        QStringList v;
        for (const auto& a : r.avisos)
            v << a.text.left(30);
        return std::make_pair(r.procede, v);
    };
    // One peso short of the 1.400.000 that the update below reaches, so the two calls test both
    // sides of the limit.
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, monto_chq) VALUES (?, 2026, 1399999)", {kApo});
    const QString noConfirmado = "El Alumno PÉREZ SOTO PEDRO con";
    const QString soloMatriculados = "En el contrato seran considera";
    // The first two notices are warnings: they appear in the same order when the check passes, and
    // only the third, about the cheques, stops the print.
    EXPECT_EQ(revisa("2026", "A"), std::make_pair(false, QStringList{noConfirmado, soloMatriculados,
                                                                     "NO se puede emitir el contrato"}));
    cn.execute("UPDATE fnza_cheques_recibidos SET monto_chq = 1400000");
    EXPECT_EQ(revisa("2026", "C"), std::make_pair(true, QStringList{noConfirmado, soloMatriculados}));
    // The check also leaves a record of the payment form chosen, with the code "C" written out as
    // its name.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Forma de Pago Contrato' AND "
                     "accion_detalle = 'El usuario para sacar el contrato 2026 selecciono la forma de pago: Tarjeta de "
                     "credito'"),
              1);
    // The year's settings do not allow this form in 2022, and the refusal comes back alone,
    // without notices about students.
    EXPECT_EQ(revisa("2022", "C").second, QStringList{"No esta permitida la forma de "});
    // 2022 has no students in the fixture: the card mandate alone is refused first.
    cn.execute("UPDATE matriculas SET confirmado = 'NO'");
    // With nobody confirmed the check stops after the students' own notices: neither the warning
    // about who is considered nor the cheque refusal is added to the three.
    EXPECT_EQ(revisa("2026", "A").first, false);
    EXPECT_EQ(revisa("2026", "A").second.size(), 3) << "one message per student and nothing more";
}

// A guardian none of whose students has fee details of the year (his students moved to another
// guardian meanwhile, say): both windows say so instead of ending without a word.
TEST_F(ContratoCampusTest, AGuardianWithNobodyToCountIsToldWhyByBothWindows)
{
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRA001', 3, 2026, 1)",
               {kApo});
    // Moves the students to another guardian and leaves the month entered above, so the guardian
    // is still known but has nobody to count.
    cn.execute("UPDATE apo_x_alu SET rut_apo = '9-9' WHERE rut_apo = ?", {kApo});
    // Both checks have the same signature, so a table of function pointers puts the general window
    // and the campus one through the same assertions.
    const struct {
        const char* ventana;
        ResultadoImpresion (*revisa)(const PedidoContrato&, kalmeo::platform::Connection&);
    } ventanas[] = {{"general", RevisaContratoApoderado}, {"QRA001", RevisaContratoCampus}};
    for (const auto& v : ventanas) {
        SCOPED_TRACE(v.ventana);
        const ResultadoImpresion r = v.revisa({kApo, "PÉREZ SOTO ANA MARÍA", "2026", "A", "Colegio"}, cn);
        EXPECT_FALSE(r.procede);
        ASSERT_EQ(r.avisos.size(), 1u);
        EXPECT_EQ(r.avisos[0].title, "Sin Alumnos");
        EXPECT_EQ(r.avisos[0].text, "El apoderado PÉREZ SOTO ANA MARÍA, no tiene alumnos matriculados para el 2026 en Colegio");
    }
    // Students read but none confirmed: their own messages say why, and nothing more.
    cn.execute("UPDATE apo_x_alu SET rut_apo = ? WHERE rut_apo = '9-9'", {kApo});
    // Confirmation is taken from every enrolment after the students are back with their guardian,
    // so the refusal can come only from that.
    cn.execute("UPDATE matriculas SET confirmado = 'NO'");
    for (const auto& v : ventanas) {
        SCOPED_TRACE(v.ventana);
        const ResultadoImpresion r = v.revisa({kApo, "PÉREZ SOTO ANA MARÍA", "2026", "A", "Colegio"}, cn);
        EXPECT_FALSE(r.procede);
        ASSERT_FALSE(r.avisos.empty());
        // Each notice must be about a student, which rules out the general "Sin Alumnos" text
        // being added to them.
        for (const auto& m : r.avisos)
            EXPECT_TRUE(m.text.startsWith("El Alumno ")) << qPrintable(m.text);
    }
}

// Runs on the demo data with a database of its own and not on the fixture, so the campus code and
// the worker's registration are handled here by hand.
TEST(ContratoCampusDemo, TheDemoFamiliesPrintAtQRA001OrAreRefusedOnTheirCheques)
{
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRA001', '') "
               "ON DUPLICATE KEY UPDATE valor = VALUES(valor)");
    RegistraContratoCampus();
    const ResultadoImpresion morales =
        RevisaContratoCampus({"19250102-4", "MORALES DÍAZ RODRIGO ESTEBAN", "2026", "A", "Colegio"}, cn);
    EXPECT_FALSE(morales.procede);
    ASSERT_FALSE(morales.avisos.empty());
    // The last notice is the one compared, since notices about the students may come before the
    // refusal.
    EXPECT_EQ(morales.avisos.back().text,
              "NO se puede emitir el contrato, todos los cheques deben estar ingresados al sistema");

    const ResultadoImpresion fuentes =
        RevisaContratoCampus({"19250101-6", "FUENTES VERA CAROLINA ANDREA", "2026", "A", "Colegio"}, cn);
    EXPECT_TRUE(fuentes.procede);
    OpcionesContrato o;
    o.regla = ReglaMatriculas::Confirmadas;
    o.borraTodosLosAnnos = true;
    o.pregunta = [](const kalmeo::platform::InputRequest& q) { return std::optional<QString>(q.preset); };
    const auto r = GeneraContrato_Apo("19250101-6", "2026", "A", false, "", cn, o);
    // Cleared before the assertions on the result: a failed ASSERT leaves the test at once and
    // would pass the registration on to the tests that follow.
    RegistraWorkerVarianteContrato({});
    ASSERT_TRUE(r && r->generado);
    ASSERT_EQ(r->informes.size(), 4u);
    // A whole number of UF is written without decimals, in figures and in words.
    EXPECT_EQ(r->informes[0].formulas.value(5),
              "mensualidades = 'UF 48.-(cuarenta y ocho Unidades de Fomento),'");
}

}  // namespace

namespace {

// The bills window's mass run at QRA001: the campus worker lists the students of the rule given
// (every active, not withdrawn enrolment) and runs the caller's check inside its transaction, a
// refusal writing nothing.
TEST_F(ContratoCampusTest, TheMassRunsRuleAndCheckReachTheCampusWorker)
{
    cn.execute("INSERT INTO tmp_contratocab (CI_APO, TXT, ENCARGADO, AGNO) VALUES (?, 'anterior', 'x', '2026')", {kApo});
    OpcionesContrato o;
    o.regla = ReglaMatriculas::Todas;
    bool enTransaccion = false;
    // Stands for the caller's check: a returned text is a refusal and its reason. The transaction
    // depth is noted inside the call, the one moment when it can be seen.
    o.revisa = [&](kalmeo::platform::Connection& c) -> std::optional<QString> {
        enTransaccion = c.transactionDepth() > 0;
        return QStringLiteral("renunció");
    };
    const auto rechazado = GeneraContrato_Apo(kApo, "2026", "_____", true, "1103A", cn, o);
    ASSERT_TRUE(rechazado);
    EXPECT_FALSE(rechazado->generado);
    // The reason comes back in rechazo word for word, apart from the notices, so the caller can
    // tell its own refusal from one by the worker.
    EXPECT_EQ(rechazado->rechazo, std::optional<QString>(QStringLiteral("renunció")));
    EXPECT_TRUE(enTransaccion);
    EXPECT_EQ(cabecera(), "anterior");

    // An empty function means no check, so the same call now goes through and replaces the old
    // header.
    o.revisa = {};
    const auto hecho = GeneraContrato_Apo(kApo, "2026", "_____", true, "1103A", cn, o);
    ASSERT_TRUE(hecho && hecho->generado);
    // Two names, since this rule takes the student who is not confirmed and leaves out the
    // withdrawn one, the reverse of what the confirmed rule does with these two.
    EXPECT_EQ(cabecera().count(QStringLiteral("Nombre: ")), 2) << qPrintable(cabecera());
}

}  // namespace
