/*
 * Checks the payment listings against a small school built in the database: the sibling-discount
 * debt list, the list by form of payment and the agreements report. The fixture enrols three
 * pupils in 2025 and 2026 and has their fee plans calculated, and each test then adds the
 * payments, cheques or receipts it needs before asking for a list. Some tests call the list
 * functions directly, while others drive the windows with a fixed date in place of today's and
 * read the grid, the exported workbook or the PDF text. The windows work through the global
 * connection and login state, which therefore have to be set before one is loaded.
 */
#include "finance/ledger/listados_pagos.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/ledger/ui/form_listados_pagos.h"

#include "common/conexion.h"
#include "common/ui/informes.h"
#include "finance/finanzas_fixture.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_control.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QFrame>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The shared strings of the first sheet of an .xlsx, read with unzip.
QString textos(const QString& ruta)
{
    // With -p, unzip writes the entry to standard output, so nothing is extracted to disk. If the
    // program cannot run, the result is an empty string and the caller's search for a text fails.
    QProcess p;
    p.start("unzip", {"-p", ruta, "xl/sharedStrings.xml"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Guardian G1 (cheque payer) with two children and guardian G2 with one, enrolled in 2026 and
// with their plans built; receipts and a credit note paid in cash.
class ListadosTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
        common::loginState().AnnoActual = QStringLiteral("2026");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES ('1111-1', 'Colegio Brisa', 'Los Aromos 1')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001'), "
                   "('FormaPagoAnnos', '2026,2027,2026,2026,2025,2026')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, des_ens_abrev) VALUES ('110', 'Basica', 2, 'EB')");
        cn.execute("INSERT IGNORE INTO meses (num_mes, mes) VALUES (1, 'Enero'), (2, 'Febrero'), (3, 'Marzo'), "
                   "(4, 'Abril'), (5, 'Mayo'), (6, 'Junio'), (7, 'Julio'), (8, 'Agosto'), (9, 'Septiembre'), "
                   "(10, 'Octubre'), (11, 'Noviembre'), (12, 'Diciembre')");
        cn.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Efectivo'), "
                   "('chqe', 'Cheques')");
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('016', 'BCI')");
        // Both years get the same rates, since the sibling list compares a year with the one
        // before. With a base of 100000 and 15 per cent off for siblings, a discounted instalment
        // is 85000.
        for (int agno : {2025, 2026})
            cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, "
                       "convenio1, cuota_cero, cuota_cero_d) VALUES ('QRB001', '1103', ?, 100000, 100000, 15, 10, "
                       "200000, 200000)",
                       {agno});
        cn.execute("INSERT INTO apoderados (rut_apo, cod_conv, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('G1', 'N', '=PEREZ', 'LOPEZ', 'ANA'), ('G2', 'N', 'SOTO', '', 'LUIS')");
        for (int agno : {2025, 2026}) {
            alumno("A1", "G1", agno, "2016-01-01");
            alumno("A2", "G1", agno, "2016-06-01");
            alumno("B1", "G2", agno, "2016-03-01");
            // The plans are calculated once all the pupils of the year are enrolled, because G1's
            // sibling discount depends on both children being there. A1, the elder, stays at
            // 100000 and A2 pays 85000.
            EXPECT_TRUE(RecalculaCuota_Apo("G1", agno, cn).valor);
            EXPECT_TRUE(RecalculaCuota_Apo("G2", agno, cn).valor);
        }
        // This marks G1's children as cheque payers in both years and leaves B1 out. MARTA is the
        // user that the form-of-payment window later offers in its list of people in charge.
        cn.execute("UPDATE matriculas SET ind_cheq = 1, usuario_ingreso = 'MARTA' WHERE ci_alu IN ('A1', 'A2')");
    }
    // Called once per pupil and year: the personal record is inserted with IGNORE because the
    // second year finds it already there, while the enrolment, guardian link and class belong to
    // the year. The code doubles as first name, hence names such as "PEREZ ROJAS A2" in the lists.
    void alumno(const QString& ci, const QString& apo, int agno, const QString& nacimiento)
    {
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) "
                   "VALUES (?, 'PEREZ', 'ROJAS', ?, ?)",
                   {ci, ci, nacimiento});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_mat_r, fec_retiro) "
                   "VALUES (?, ?, '110', 3, 'SI', ?, ?, '1111-11-11')",
                   {ci, agno, QDate(agno, 1, 10), QDate(agno, 1, 10)});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {ci, apo, agno});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, ?, '110', 3, 'A', 'SI')",
                   {ci, agno});
    }
    // Writes the credited amount and date straight onto the instalment, replacing what was there.
    // No receipt or movement is created, so a test about receipts has to insert its own.
    void paga(const QString& ci, int agno, int mes, qint64 monto, const QDate& fecha)
    {
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = ?, fech_pago = ? WHERE run_alu = ? AND agno = ? "
                   "AND mes = ?",
                   {monto, fecha, ci, agno, mes});
    }
    // The cheque belongs to school year 2026 whatever its date, which lets a test enter one dated
    // in December 2025 for the coming year.
    void cheque(const QString& apo, const QDate& fecha, qint64 monto, const QString& numero, const QString& usuario = "ANA")
    {
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, chq_fecha, monto_chq, chq_numero, "
                   "usuario_ingreso) VALUES (?, 2026, '016', ?, ?, ?, ?)",
                   {apo, fecha, monto, numero, usuario});
    }
    // The global connection is released before the base fixture takes down its own part.
    void TearDown() override
    {
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
    test::ScriptedDialogs dialogs;
};

TEST_F(ListadosTest, DeudaConDescuentoDeHermano)
{
    paga("A2", 2026, 3, 85000, QDate(2026, 3, 5));
    paga("A2", 2026, 4, 85000, QDate(2026, 4, 15));
    paga("A2", 2025, 3, 85000, QDate(2025, 3, 5));
    paga("A2", 2025, 4, 85000, QDate(2025, 4, 16));  // after the cut-off of 15 April: counts 0
    // The latest 2026 payment is dated 15 April 2026, and the cut-off is that same day a year
    // earlier. Both years are thus compared at the same point, which is why the payments must be
    // in place before this call.
    EXPECT_EQ(FechaCorteHermanos(2026, cn), QDate(2025, 4, 15));

    // The date passed in also sets how many months are shown: on 2 May the columns run from March
    // to May for each year.
    Form_pagos_alumnos_con_descuento_hermano v([] { return QDate(2026, 5, 2); });
    v.carga();
    EXPECT_EQ(v.cb_agno->itemText(0), "2011");
    EXPECT_EQ(v.cb_agno->currentText(), "2026");
    v.Command1_Click();
    ASSERT_EQ(v.MSFlexGrid1->rows(), 2);  // A2 alone: A1 is the elder
    QStringList cabecera;
    for (int c = 0; c < v.MSFlexGrid1->cols(); ++c)
        cabecera << v.MSFlexGrid1->textMatrix(0, c);
    EXPECT_EQ(cabecera.join(','), "Nº,RUT,ALUMNO,NIVEL,CURSO,RUT_APO,APODERADO,A_PAGAR_2026,PAGADO_MARZO_2026,"
                                  "PAGADO_ABRIL_2026,PAGADO_MAYO_2026,A_PAGAR_2025,PAGADO_MARZO_2025,"
                                  "PAGADO_ABRIL_2025,PAGADO_MAYO_2025");
    QStringList fila;
    for (int c = 1; c < v.MSFlexGrid1->cols(); ++c)
        fila << v.MSFlexGrid1->textMatrix(1, c);
    // For 2026 the instalment is 85000, with March and April paid and May at 0. For 2025 March
    // counts, but April, paid on the 16th, falls one day after the cut-off and shows 0.
    EXPECT_EQ(fila.join(','), "A2,PEREZ ROJAS A2,EB,3º A,G1,ANA =PEREZ LOPEZ,85000,85000,85000,0,85000,85000,0,0");

    // The text that starts with "=" stays text in the workbook.
    QTemporaryDir carpeta;
    v.Command2_Click(carpeta.filePath("hermanos.xlsx"));
    EXPECT_TRUE(textos(carpeta.filePath("hermanos.xlsx")).contains("ANA =PEREZ LOPEZ"));

    // January and February have no months yet.
    Form_pagos_alumnos_con_descuento_hermano enero([] { return QDate(2026, 1, 20); });
    enero.carga();
    dialogs.expectMessage("aún no hay meses");
    enero.Command1_Click();
    dialogs.verify();
}

TEST_F(ListadosTest, ChequesConFechaDeTrabajoYSinMezclarEstaciones)
{
    cheque("G1", QDate(2025, 12, 15), 400000, "1");   // early: 25 February, the enrolment fees
    cheque("G1", QDate(2025, 12, 15), 1500000, "2");  // early and large: 25 March
    cheque("G1", QDate(2026, 7, 10), 170000, "3");
    cheque("G2", QDate(2026, 5, 10), 85000, "4");     // a guardian with no fee row in the list
    // The January range picks the pupils through their enrolment on 10 January, not the cheques by
    // their own date: those of December and July are still listed.
    FiltroFormaPago f{"Cheques", "Todos", QDate(2026, 1, 1), QDate(2026, 1, 31)};
    const ListaFormaPago r = AlumnosPorFormaPago(f, cn);
    ASSERT_EQ(r.tipo, TipoListaFormaPago::Cheques);
    std::map<int, QStringList> porMes;
    const int mes = r.filas.columnIndex("mes"), nro = r.filas.columnIndex("CHQ_NUMERO");
    for (qsizetype i = 0; i < r.filas.recordCount(); ++i)
        porMes[r.filas.at(i, mes).toInt()] << r.filas.at(i, nro).toString();
    // The two December cheques are moved to a working month according to their amount, 400000 to
    // February and 1500000 to March, while the July one stays in its own month.
    EXPECT_EQ(porMes[2], QStringList{"1"});
    EXPECT_EQ(porMes[3], QStringList{"2"});
    EXPECT_EQ(porMes[7], QStringList{"3"});
    // May also proves two separations: G2's cheque number 4 does not slip into G1's month, and two
    // children sharing a guardian give one row, not two.
    EXPECT_EQ(porMes[5], QStringList{""});  // a fee month without a cheque
    // One row for each month from February to December: three with a cheque and eight without.
    EXPECT_EQ(r.filas.recordCount(), 11);
    EXPECT_EQ(r.filas.at(0, r.filas.columnIndex("FORMA_PAGO")).toString(), "CHEQUES");

    // Another workstation's list for another user does not touch this one's tables.
    auto otra = db.openAnother();
    const ListaFormaPago r2 = AlumnosPorFormaPago({"Cheques", "NADIE", QDate(2026, 1, 1), QDate(2026, 1, 31)}, *otra);
    EXPECT_TRUE(r2.filas.isEmpty());
    // Counted before the next call on this connection, while the work table should still hold the
    // eleven rows of the first list.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_quorin_cheques"), 11);

    // A user keeps the cheques he entered.
    const ListaFormaPago r3 = AlumnosPorFormaPago({"Cheques", "ANA", QDate(2026, 1, 1), QDate(2026, 1, 31)}, cn);
    // Filtering by user drops the months without a cheque, leaving numbers 1, 2 and 3. Number 4
    // was also entered by ANA but is not in the list, as its guardian has no fee row there.
    EXPECT_EQ(r3.filas.recordCount(), 3);
}

TEST_F(ListadosTest, PagaresDeQra001PorAlumnoYMes)
{
    // The plans were already calculated under QRB001, so changing the school code here affects how
    // the list is made and not the amounts.
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    // The monthly fees and the enrolment fee carry different forms of payment, so February must
    // stay out and the list begins in March. The update touches both of A1's years, yet only the
    // ten instalments of 2026 may appear.
    cn.execute("UPDATE matriculas SET fp_mensualidad = 'Pagare', fp_matricula = 'Cheques' WHERE ci_alu = 'A1'");
    const ListaFormaPago r = AlumnosPorFormaPago({"Pagare", "Todos", QDate(2026, 1, 1), QDate(2026, 1, 31)}, cn);
    ASSERT_EQ(r.tipo, TipoListaFormaPago::Pagares);
    ASSERT_EQ(r.filas.recordCount(), 10);  // A1's ten monthly fees
    EXPECT_EQ(r.filas.columnCount(), 14);
    EXPECT_EQ(r.filas.at(0, r.filas.columnIndex("RUT_ALU")).toString(), "A1");
    EXPECT_EQ(r.filas.at(0, r.filas.columnIndex("FORMA_PAGO")).toString(), "PAGARE");
    EXPECT_EQ(r.filas.at(0, r.filas.columnIndex("CONCEPTO")).toString(), "MENSUALIDAD");
    EXPECT_EQ(r.filas.at(0, r.filas.columnIndex("MES_DE")).toString(), "MARZO");
    EXPECT_TRUE(AlumnosPorFormaPago({"Pagare", "NADIE", QDate(2026, 1, 1), QDate(2026, 1, 31)}, cn).filas.isEmpty());
}

// A1 and A2, withdrawn early in January and enrolled again, have two enrolments of 2026: the sibling
// list and the promissory list sum their fees once.
TEST_F(ListadosTest, UnAlumnoMatriculadoDosVecesEnElAnnoSeSumaUnaVez)
{
    // The copied row keeps the pupil, year and course but is inactive and withdrawn on 8 January.
    // Both enrolments fall inside the January filter, so a plain join would match each instalment
    // twice.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_mat_r, fec_retiro, "
               "ind_cheq, usuario_ingreso) SELECT ci_alu, anno_mat, cod_ens, num_gra, 'NO', '2026-01-05', '2026-01-05', "
               "'2026-01-08', ind_cheq, usuario_ingreso FROM matriculas WHERE anno_mat = 2026 AND ci_alu IN ('A1', 'A2')");
    paga("A2", 2026, 3, 85000, QDate(2026, 3, 5));
    Form_pagos_alumnos_con_descuento_hermano v([] { return QDate(2026, 5, 2); });
    v.carga();
    v.Command1_Click();
    ASSERT_EQ(v.MSFlexGrid1->rows(), 2);
    QStringList fila;
    // Stops before the 2025 columns. Counting A2 once gives 85000 due and 85000 paid in March;
    // counting both enrolments would give 170000.
    for (int c = 1; c < 11; ++c)
        fila << v.MSFlexGrid1->textMatrix(1, c);
    EXPECT_EQ(fila.join(','), "A2,PEREZ ROJAS A2,EB,3º A,G1,ANA =PEREZ LOPEZ,85000,85000,0,0");

    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    cn.execute("UPDATE matriculas SET fp_mensualidad = 'Pagare' WHERE ci_alu = 'A1'");
    const ListaFormaPago r = AlumnosPorFormaPago({"Pagare", "Todos", QDate(2026, 1, 1), QDate(2026, 1, 31)}, cn);
    ASSERT_EQ(r.filas.recordCount(), 10);
    QStringList montos;
    for (qsizetype i = 0; i < r.filas.recordCount(); ++i)
        montos << r.filas.at(i, r.filas.columnIndex("MONTO")).toString();
    // Ten amounts of 100000 rule out both forms of duplication, twenty rows or ten rows of 200000.
    EXPECT_EQ(montos.join(','), QStringList(10, "100000").join(','));
}

TEST_F(ListadosTest, BoletasYNotasDeCreditoPorFormaDePago)
{
    // Builds a receipt in three linked steps: the receipt, its movement and the row joining them.
    // The movement's generated key must be read right after its insert, before another insert
    // replaces it.
    auto boleta = [&](int folio, int fisico, const char* estado, qint64 monto) {
        cn.execute("INSERT INTO fnza_boletas (folio_blta, fecha_ingreso, usuario_ingreso, folio_blta_fisico, run_apo, "
                   "run_alu, fecha_blta, monto_blta, estado_blta) VALUES (?, '2026-04-10 10:00:00', 'CAJA1', ?, 'G1', "
                   "'A1', '2026-04-10', ?, ?)",
                   {folio, fisico, monto, estado});
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago, cod_concepto, "
                   "fech_venc_cptos, fech_pago, estado_pago) VALUES (1, 'ctdo', ?, 'esco', '2026-04-10', '2026-04-10', 'aprb')",
                   {monto});
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, 1, ?)",
                   {folio, cn.lastInsertId()});
    };
    boleta(1, 501, "aprb", 100000);
    // The movement of this receipt is approved like the other one, so it is the receipt's own
    // voided state that has to keep it off the list.
    boleta(2, 502, "nula", 90000);
    cn.execute("INSERT INTO fnza_ntcr (folio_ntcr, run_apo, fecha_ntcr, folio_fisico_ntcr, tipo_pago, monto_ntcr, "
               "estado_ntcr) VALUES (1, 'G1', '2026-04-11', 77, 'ctdo', 30000, 'emit')");
    cn.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel) VALUES (1, 1)");

    Form_Alumnos_Matriculados_Forma_Pago v([] { return QDate(2026, 4, 11); });
    v.carga();
    EXPECT_EQ(v.fp_mensualidad->currentText(), "Efectivo");
    EXPECT_EQ(v.cb_encargado->itemText(1), "MARTA");
    // The range has to cover both the receipt of 10 April and the credit note of 11 April.
    v.DTP_inicio->setDate(QDate(2026, 4, 1));
    v.Command1_Click();
    ASSERT_EQ(v.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 6), "501");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 11), "100000");
    // The note is stored as a positive 30000 and listed with a minus sign, since it takes money
    // back. Its last checked column leads to the receipt it corrects: blta_rel 1 is folio 1, whose
    // printed number is 501.
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(2, 7), "-30000");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(2, 10), "NOTA DE CREDITO");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(2, 12), "501");

    v.fp_mensualidad->setCurrentText("Pagare");
    dialogs.expectMessageExact("No hay alumnos matriculados en el filtro seleccionado");
    v.Command1_Click();
    EXPECT_EQ(v.MSFlexGrid1->rows(), 3);  // the grid keeps what it held
    dialogs.verify();
}

TEST_F(ListadosTest, ConveniosDelAgnoEnLaTablaDeTrabajo)
{
    cn.execute("INSERT INTO convenios (cod_conv, des_conv) VALUES (1, 'CARABINEROS')");
    // The code is stored with a leading space on purpose, to check that it still matches agreement
    // 1. G1 keeps 'N', which matches no agreement.
    cn.execute("UPDATE apoderados SET cod_conv = ' 1' WHERE rut_apo = 'G2'");
    cn.execute("INSERT INTO fnza_convenio_jardin (run_alu, agno, run_apo, jardin) VALUES ('A1', 2026, 'G1', 'PITUFOS'), "
               "('A2', 2025, 'G1', 'OTRO')");
    EXPECT_EQ(PreparaConvenios(2026, OpcionConvenio::Jardin, cn), "fnza_convenios_jardin.rpt");
    // A2's nursery agreement belongs to 2025, so only A1 is staged for 2026.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_alu, Nombre_Alumno, Rut_Apo, Curso, Convenio, `Jardín`) FROM temp_convenios"),
              "A1|PEREZ ROJAS A1|G1|3 A EB|CONVENIO JARDIN|PITUFOS");
    EXPECT_EQ(PreparaConvenios(2026, OpcionConvenio::Carabineros, cn), "fnza_convenios.rpt");
    // The two spaces in the name come from the guardian's empty second surname. The table is also
    // rebuilt with other columns for this option, so nothing remains of the nursery row.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', Rut_Alu, Rut_Apo, Nombre_Apoderado, Tipo_Convenio) FROM temp_convenios"), "B1|G2|SOTO  LUIS|CARABINEROS");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_convenios"), 1);

    // Both templates read the staged rows, with the school's name and address.
    common::loginState().RutaApp = kalmeo::test::sourceDir();
    common::loginState().ServidorBD = db.account().server;
    common::loginState().BaseDatosConectada = db.name();
    common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(), db.name(),
                         db.account().user, QString());
    // The reports must read through the connection on which the windows stage their rows, or the
    // templates would not be sure to find the work table.
    ASSERT_EQ(common::conexionInformes(), common::ConexionBD);
    QTemporaryDir dir;
    Form_Convenios v;
    v.carga();
    EXPECT_EQ(v.cb_agno->itemText(0), "2005");
    EXPECT_EQ(v.cb_agno->currentText(), "2026");
    // The nursery option is the one in force when the window loads, so this first report needs no
    // choice. Each preparation must come before its export, because both act on the same shared
    // report control.
    v.preparaInforme();
    common::CrystalReport().exportPdf(dir.filePath("jardin.pdf"));
    const QString jardin = test::pdfText(dir.filePath("jardin.pdf"));
    EXPECT_TRUE(jardin.contains("Colegio Brisa")) << jardin.toStdString();
    EXPECT_TRUE(jardin.contains("Los Aromos 1"));
    EXPECT_TRUE(jardin.contains("PITUFOS"));
    v.Option1[1]->setChecked(true);
    v.preparaInforme();
    common::CrystalReport().exportPdf(dir.filePath("carabineros.pdf"));
    const QString carabineros = test::pdfText(dir.filePath("carabineros.pdf"));
    EXPECT_TRUE(carabineros.contains("CARABINEROS")) << carabineros.toStdString();
    // Either spacing is accepted, since text extracted from a PDF may not keep the double space.
    EXPECT_TRUE(carabineros.contains("SOTO  LUIS") || carabineros.contains("SOTO LUIS"));
    // The report control and its data sources are shared by the whole process, so they are cleared
    // to keep this test's formulas and connection out of later reports.
    common::LimpiaFormulas(common::CrystalReport(), 30);
    common::clearReportDataSources();
}

}  // namespace
