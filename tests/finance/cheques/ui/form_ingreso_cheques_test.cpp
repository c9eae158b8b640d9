/*
 * Follows cheques through the entry window: typed and validated, stored, linked to the student's
 * movements by hand or automatically, printed, unlinked and deleted. The fixture gives one student
 * three pending movements, and its helpers fill the frame and choose grid rows the way the tests
 * need. Unlinked cheques and movements stand in two grids and finished links in a third, so a link
 * moves rows between them. The window has a main and a campus profile, which differ in their
 * fields and in how they link.
 */
#include "finance/cheques/ui/form_ingreso_cheques.h"

#include "common/ui/apertura_cheques.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "platform/retry.h"
#include "platform/ui/grid.h"
#include "testkit/falla_sentencia.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

// Both RUTs are written as they are stored, without dots. The tests type the guardian's with dots
// to see it brought to this form.
const QString kAluIngresoCheques = QStringLiteral("22334455-0");
const QString kApoIngresoCheques = QStringLiteral("10987654-2");

// A guardian with a student enrolled in 2026 and three cheque-paid movements of 100000 due on the
// 5th of March, April and May.
class IngresoChequesVentana : public ::testing::Test {
protected:
    IngresoChequesVentana()
    {
        auto& cn = db.connection();
        // The campus code decides whether the window asks for the DICOM; with QRB001 it does not.
        // A test that needs the other campus has to change this row before it builds the window.
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRB001', '')");
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('016', 'BCI')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, fon_c_apo, cel_apo) "
                   "VALUES (?, 'ROJAS', 'PIZARRO', 'PATRICIA', '225550101', '987654321')",
                   {kApoIngresoCheques});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'SOTO', 'ROJAS', 'ANA')",
                   {kAluIngresoCheques});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat) VALUES (?, 2026, '2026-01-10')", {kAluIngresoCheques});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {kAluIngresoCheques, kApoIngresoCheques});
        for (int mes = 3; mes <= 5; ++mes) {
            cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc) "
                       "VALUES (?, 'QRB001', 'esco', ?, 2026, ?)",
                       {kAluIngresoCheques, mes, QDate(2026, mes, 5)});
            const qint64 dtll = cn.lastInsertId();
            cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago, fech_venc_cptos, "
                       "fech_pago, estado_pago) VALUES (?, 'chqe', 100000, ?, '2026-03-01', 'aprb')",
                       {dtll, QDate(2026, mes, 5)});
            const qint64 mvto = cn.lastInsertId();
            // Kept in month order, so movimientos[2] is the movement of May.
            movimientos.push_back(mvto);
            cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (1, ?, ?)", {dtll, mvto});
        }
    }

    // Opened as the cash desk opens it after a payment by cheque.
    void abre(Form_Ingreso_Cheques& v)
    {
        // The guardian is not passed here. The window has to find that name and RUT from the
        // student's RUN and the year.
        common::AperturaCheques a;
        a.nombreAlumno = "SOTO ROJAS ANA";
        a.runAlumno = kAluIngresoCheques;
        a.agno = 2026;
        v.prellena(a);
    }

    // Fills a complete, valid cheque. The holder's name in lower case and the RUT with dots are
    // deliberate input: they are stored as "PATRICIA ROJAS" and "10987654-2". A test that wants a
    // refusal spoils a field afterwards.
    void llenaCheque(Form_Ingreso_Cheques& v, const QString& numero, const QString& monto)
    {
        v.Text3->setText("patricia rojas");
        v.Text4->setText("10.987.654-2");
        v.Text5->setText("222222");
        v.Text6->setText(monto);
        v.Text7->setText("6300123");
        v.Text8->setText("A");
        v.Text9->setText(numero);
        // The campus profile has no such boxes, so the pointer is null there. The two boxes come
        // and go together, and one check covers both.
        if (v.txt_verificacion) {
            v.txt_verificacion->setText("V1");
            v.txt_banco_plaza->setText("BCI SANTIAGO");
        }
        v.DTPicker1->setDate(QDate(2026, 4, 30));
        v.ICmb_Banco->setCurrentIndex(v.ICmb_Banco->findText("BCI"));
    }

    // Enters a cheque through the frame, answering the question.
    void ingresa(Form_Ingreso_Cheques& v, const QString& numero, const QString& monto)
    {
        v.Btn_Chq_New->click();
        llenaCheque(v, numero, monto);
        // Each profile words its confirmation differently. The answer is queued before the save
        // button is clicked, because the dialog opens during that click.
        dialogs.expectMessage(v.perfil() == PerfilIngreso::Principal ? "colegiatura 2026" : "datos son correctos",
                              Answer::Ok);
        v.Btn_Grabar_Chq->click();
        dialogs.verify();
    }

    // Sets the row and calls the window's handler directly, so choosing a row does not depend on
    // mouse positions in the grid.
    void clic(platform::FlexGrid* g, int fila, void (Form_Ingreso_Cheques::*manejador)(), Form_Ingreso_Cheques& v)
    {
        g->setRow(fila);
        (v.*manejador)();
    }

    qint64 cuenta(const QString& sql, const platform::Params& p = {})
    {
        return db.connection().scalar(sql, p).toLongLong();
    }

    // The database comes first because the session is built on it.
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    std::vector<qint64> movimientos;
};

TEST_F(IngresoChequesVentana, ACashDeskOpeningShowsTheStudentAndEntersValidatesLinksAndDeletes)
{
    Form_Ingreso_Cheques v;
    abre(v);
    EXPECT_TRUE(v.Text1->isReadOnly());
    EXPECT_TRUE(v.List1->isHidden());  // the writes searched nothing
    EXPECT_EQ(v.Text12->text(), kApoIngresoCheques);
    EXPECT_EQ(v.Text11->text(), "ROJAS PIZARRO PATRICIA");
    EXPECT_EQ(v.Cmb_Agno->currentText(), "2026");
    // Column 0 numbers the rows that hold data, so a "3" in row 3 means that three movements were
    // loaded, and an empty text means that the row is blank.
    EXPECT_EQ(v.Grid_Mvto_Solo->textMatrix(3, 0), "3");
    EXPECT_EQ(v.Grid_Mvto_Solo->textMatrix(1, 3), "05/03/2026");
    EXPECT_TRUE(v.Btn_Chq_New->isEnabled());
    EXPECT_TRUE(v.Command1->isEnabled());
    EXPECT_FALSE(v.Btn_Chq_Link->isEnabled());
    EXPECT_TRUE(v.txt_dicom->isHidden());  // only QRA001 asks for it

    // Validation runs in the frame's order: the RUT first, then an empty amount before empty boxes.
    v.Btn_Chq_New->click();
    // While a cheque is being entered the links frame is locked; it opens again once the cheque is
    // saved.
    EXPECT_FALSE(v.Frame_Mvto_Chq->isEnabled());
    EXPECT_EQ(v.Text14->text(), kApoIngresoCheques);
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS")) {
        v.show();
        v.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/cheques_ingreso.png");
    }
    // The guardian's name whole in its box, in the window as the main window opens it.
    v.resize(713, 706);
    v.show();
    EXPECT_GE(v.Text13->width(), v.Text13->fontMetrics().horizontalAdvance("FERNÁNDEZ DE LA FUENTE MARÍA JOSÉ"));
    llenaCheque(v, "1001", "");
    // Three faults are present at once, so the order of the messages shows the order of the
    // checks. The check digit follows the modulo 11 rule: 10987654 weighted 2 to 7 from the right
    // adds up to 196, 196 mod 11 is 9, and 11 - 9 gives 2, so "-3" is wrong.
    v.Text4->setText("10987654-3");
    v.Text7->clear();
    dialogs.expectMessageExact("El Rut del titular es incorrecto.");
    v.Btn_Grabar_Chq->click();
    EXPECT_EQ(v.Text4->text(), "10987654-3");  // the field keeps what was typed
    v.Text4->setText("10.987.654-2");
    dialogs.expectMessageExact("El monto del cheque es incorrecto.");
    v.Btn_Grabar_Chq->click();
    v.Text6->setText("150000");
    // With the RUT and amount put right, the emptied Text7 is the one fault left.
    dialogs.expectMessageExact("Faltan información por ingresar.");
    v.Btn_Grabar_Chq->click();
    dialogs.verify();
    EXPECT_TRUE(v.ModoNuevoCheque);
    v.Text7->setText("6300123");
    // Cancel at the question keeps the frame open with its data, nothing written.
    dialogs.expectMessage("colegiatura 2026", Answer::Cancel);
    v.Btn_Grabar_Chq->click();
    dialogs.verify();
    EXPECT_TRUE(v.ModoNuevoCheque);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_cheques_recibidos"), 0);
    dialogs.expectMessage("colegiatura 2026", Answer::Ok);
    v.Btn_Grabar_Chq->click();
    dialogs.verify();
    EXPECT_FALSE(v.ModoNuevoCheque);
    EXPECT_TRUE(v.Frame_Mvto_Chq->isEnabled());
    ASSERT_EQ(v.Grid_Chq_Solo->textMatrix(1, 0), "1");
    EXPECT_EQ(v.Grid_Chq_Solo->textMatrix(1, 7), "150000");
    // White marks a cheque with nothing linked yet.
    EXPECT_EQ(v.Grid_Chq_Solo->cellBackColor(1, 3), QColor(255, 255, 255));
    auto fila = db.connection().query(
        "SELECT nom_titular, run_titular, usuario_ingreso, dicom, agno FROM fnza_cheques_recibidos");
    // The holder is stored in upper case and the RUT without its dots, whatever way they were
    // typed.
    EXPECT_EQ(fila.field(0).toString(), "PATRICIA ROJAS");
    EXPECT_EQ(fila.field(1).toString(), "10987654-2");
    EXPECT_EQ(fila.field(2).toString(), "Cajera Uno");
    // This campus does not ask for the DICOM, so an empty text is stored and the save is not
    // refused.
    EXPECT_EQ(fila.field(3).toString(), "");
    EXPECT_EQ(fila.field(4).toInt(), 2026);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Inserción de cheque' AND ci_alu = ?", {kAluIngresoCheques}), 1);

    // The same cheque again is refused as repeated, and the frame closes.
    v.Btn_Chq_New->click();
    llenaCheque(v, "1001", "150000");
    // The repetition is found after the confirmation, so the user answers the question first and
    // is told of the duplicate next.
    dialogs.expectMessage("colegiatura", Answer::Ok).expectMessageExact("Este cheque ya esta ingresado.");
    v.Btn_Grabar_Chq->click();
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().back().title, "Cheque Repetido");
    EXPECT_FALSE(v.Frame_Chq_Edicion->isEnabled());

    // Link the cheque to the first movement: 100000 of its 150000; the cheque turns yellow.
    clic(v.Grid_Chq_Solo, 1, &Form_Ingreso_Cheques::Grid_Chq_Solo_Click, v);
    // A cheque alone is not enough: the link button waits until a movement is chosen too.
    EXPECT_FALSE(v.Btn_Chq_Link->isEnabled());
    clic(v.Grid_Mvto_Solo, 4, &Form_Ingreso_Cheques::Grid_Mvto_Solo_Click, v);  // the empty row is no choice
    EXPECT_FALSE(v.Btn_Chq_Link->isEnabled());
    clic(v.Grid_Mvto_Solo, 1, &Form_Ingreso_Cheques::Grid_Mvto_Solo_Click, v);
    ASSERT_TRUE(v.Btn_Chq_Link->isEnabled());
    // The link takes the smaller of what the cheque has left and what the movement needs: 100000
    // of 150000. The cheque stays in its grid with 50000 to give, while the covered movement
    // leaves.
    v.Btn_Chq_Link->click();
    EXPECT_FALSE(v.Btn_Chq_Link->isEnabled());
    EXPECT_EQ(v.Grid_Chq_Solo->textMatrix(1, 8), "100000");
    EXPECT_EQ(v.Grid_Chq_Solo->cellBackColor(1, 3), QColor(255, 255, 192));
    EXPECT_EQ(v.Grid_Mvto_Solo->textMatrix(3, 0), "");  // two movements left
    EXPECT_EQ(v.Grid_Chq_Mvto_Ok->textMatrix(1, 0), "1");
    EXPECT_EQ(v.Grid_Chq_Mvto_Ok->textMatrix(1, 6), "100000");
    EXPECT_EQ(db.connection().scalar("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Vinculación de cheques'")
                  .toString(),
              "Se asigno el cheque Serie: A Número: 1001 a la mensualidad 05/03/2026");
    clic(v.Grid_Chq_Mvto_Ok, 1, &Form_Ingreso_Cheques::Grid_Chq_Mvto_Ok_Click, v);
    EXPECT_EQ(v.lbl_estadocheque->text(), "EN CARTERA");
    EXPECT_EQ(v.LB_Folio_chq->text(), v.Grid_Chq_Mvto_Ok->textMatrix(1, 3));

    // Backspace on the empty row does nothing; a linked cheque is not deleted until its link goes.
    v.Grid_Chq_Solo->setRow(2);
    QTest::keyClick(v.Grid_Chq_Solo, Qt::Key_Backspace);
    // The question comes first even for a cheque that cannot go; the links are what stops the
    // deletion after the Yes.
    dialogs.expectMessage("eliminar el cheque", Answer::Yes).expectMessage("vínculos");
    v.Grid_Chq_Solo->setRow(1);
    QTest::keyClick(v.Grid_Chq_Solo, Qt::Key_Backspace);
    dialogs.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_cheques_recibidos"), 1);
    dialogs.expectMessage("eliminar el vinculo", Answer::Yes);
    v.Grid_Chq_Mvto_Ok->setRow(1);
    QTest::keyClick(v.Grid_Chq_Mvto_Ok, Qt::Key_Backspace);
    dialogs.verify();
    // Removing the link deletes its row, and the same cheque can then be deleted.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_chq_mvto"), 0);
    EXPECT_EQ(v.Grid_Chq_Mvto_Ok->textMatrix(1, 0), "");
    dialogs.expectMessage("eliminar el cheque", Answer::Yes);
    v.Grid_Chq_Solo->setRow(1);
    QTest::keyClick(v.Grid_Chq_Solo, Qt::Key_Backspace);
    dialogs.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_cheques_recibidos"), 0);
    // The audit text names the cheque by series, number and bank, so it can be read after the
    // cheque's own row is gone.
    EXPECT_EQ(db.connection().scalar("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Eliminación de cheque'")
                  .toString(),
              "Se ha eliminado el cheque Serie: A Número: 1001 del banco BCI");
}

// At QRA001 the DICOM is required; editing a cheque writes back its own stored issue date and
// DICOM, never today's date or the text of the cheque loaded before it.
// The student's cheques read again ("Ver") losing to another workstation: the box of a database
// failure, with the program's Spanish advice and the kind of failure it is (the load run counts it).
TEST_F(IngresoChequesVentana, AReadThatLosesToAnotherWorkstationIsToldAsADatabaseFailure)
{
    Form_Ingreso_Cheques v;
    abre(v);
    dialogs.expectMessage("Otro usuario modificaba los mismos datos al mismo tiempo");
    {
        // The inner block limits the failure to this one click, so it no longer affects the
        // connection when the message is checked.
        test::FallaSentencia falla(db.connection(), 0, {}, platform::lostTransaction());
        v.Btn_Ver->click();
    }
    dialogs.verify();
    ASSERT_FALSE(dialogs.messages().empty());
    // The kind is checked apart from the text, because it is what marks the failure as a conflict
    // between users.
    EXPECT_EQ(dialogs.messages().back().kind, platform::MessageKind::Conflict);
    EXPECT_EQ(dialogs.messages().back().title, "1213");
}

TEST_F(IngresoChequesVentana, AnEditAtTheDicomCampusKeepsTheChequesOwnIssueDateAndDicom)
{
    auto& cn = db.connection();
    // The window settles whether to show the DICOM box while it is built, so the campus has to
    // change before v exists.
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    // The two cheques differ in issue date and DICOM, and the second has NULL. A value carried
    // over from the first would therefore show.
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
               "chq_fecha_inicio, run_titular, nom_titular, tel_titular, monto_chq, verificacion, banco_plaza, agno, dicom) "
               "VALUES (?, '016', '111', 'A', '1', '2026-04-30', '2026-01-15', '10987654-2', 'PATRICIA', '2', 90000, 'V', "
               "'P', 2026, 'CON DEUDA'), "
               "(?, '016', '111', 'A', '2', '2026-05-30', '2026-02-20', '10987654-2', 'PATRICIA', '2', 80000, 'V', 'P', "
               "2026, NULL)",
               {kApoIngresoCheques, kApoIngresoCheques});
    Form_Ingreso_Cheques v;
    EXPECT_FALSE(v.txt_dicom->isHidden());
    abre(v);
    clic(v.Grid_Chq_Solo, 1, &Form_Ingreso_Cheques::Grid_Chq_Solo_Click, v);
    EXPECT_EQ(v.txt_dicom->text(), "CON DEUDA");
    // Loading the second cheque must blank the box; if "CON DEUDA" stayed, saving the edit would
    // write it to the wrong cheque.
    clic(v.Grid_Chq_Solo, 2, &Form_Ingreso_Cheques::Grid_Chq_Solo_Click, v);
    EXPECT_EQ(v.txt_dicom->text(), "");
    EXPECT_EQ(v.DTPicker2->date(), QDate(2026, 2, 20));

    v.Btn_Chq_Edit->click();
    ASSERT_TRUE(v.ModoEdicionCheque);
    v.Text6->setText("85000");
    // The amount is valid and the other boxes came from the stored cheque, so the empty DICOM is
    // what gets refused.
    dialogs.expectMessageExact("Faltan información por ingresar.");  // an empty DICOM at QRA001
    v.Btn_Grabar_Chq->click();
    dialogs.verify();
    v.txt_dicom->setText("SIN DEUDA");
    dialogs.expectMessage("colegiatura", Answer::Ok);
    v.Btn_Grabar_Chq->click();
    dialogs.verify();
    auto fila = cn.query("SELECT monto_chq, chq_fecha_inicio, dicom FROM fnza_cheques_recibidos WHERE chq_numero = '2'");
    EXPECT_EQ(fila.field(0).toLongLong(), 85000);
    // The issue date stays as stored, although the edit touched the amount and the DICOM.
    EXPECT_EQ(fila.field(1).toDate(), QDate(2026, 2, 20));
    EXPECT_EQ(fila.field(2).toString(), "SIN DEUDA");
    EXPECT_EQ(cn.scalar("SELECT dicom FROM fnza_cheques_recibidos WHERE chq_numero = '1'").toString(), "CON DEUDA");

    // "Editar Cheque" with nothing loaded.
    v.Btn_Limpiar_chq->click();
    // Clearing the frame also forgets which cheque was loaded, so the edit button has nothing to
    // work on and says so.
    dialogs.expectMessageExact("No ha sido seleccionado ningun cheque para editar.");
    v.Btn_Chq_Edit->click();
}

// The automatic runs through the window, and a protested cheque whose link cannot be removed.
TEST_F(IngresoChequesVentana, TheAutomaticRunsLinkAndAProtestedChequeKeepsItsLinks)
{
    auto& cn = db.connection();
    Form_Ingreso_Cheques v;
    abre(v);
    // The two cheques add up to 300000, exactly the three movements of 100000. Cheque 500 covers
    // March and April and gives its last 50000 to May; cheque 501 gives its 50000 to May. That
    // makes four links.
    ingresa(v, "500", "250000");
    ingresa(v, "501", "50000");
    dialogs.expectMessageExact("Las vinculaciones fueron realizadas exitosamente");
    v.Command1->click();
    dialogs.verify();
    // Both grids empty out, since no movement is left to cover and no cheque has money left.
    EXPECT_EQ(v.Grid_Mvto_Solo->textMatrix(1, 0), "");
    EXPECT_EQ(v.Grid_Chq_Solo->textMatrix(1, 0), "");
    EXPECT_EQ(cuenta("SELECT SUM(monto) FROM fnza_chq_mvto"), 300000);
    // The third movement took the rest of the first cheque and the whole second one.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_chq_mvto WHERE folio_mvto = ?", {movimientos[2]}), 2);

    // Nothing left to link: no message.
    v.Command1->click();
    v.Command2->click();

    // The state changes in the database after the window filled its grids, and no reload is asked
    // for before the deletion. The refusal must come from the stored state.
    cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'prto' WHERE chq_numero = '500'");
    dialogs.expectMessage("eliminar el vinculo", Answer::Yes)
        .expectMessageExact("No se puede eliminar vinculo porque el cheque esta protestado");
    v.Grid_Chq_Mvto_Ok->setRow(1);
    QTest::keyClick(v.Grid_Chq_Mvto_Ok, Qt::Key_Backspace);
    dialogs.verify();
    // The four links made by the automatic run are still there.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_chq_mvto"), 4);
}

TEST_F(IngresoChequesVentana, TheLinkedChequesReportListsEachChequeOnceWithBothHolders)
{
    auto& cn = db.connection();
    cn.execute("INSERT INTO establecimientos (nom_est) VALUES ('COLEGIO BRISA DEL MAR')");
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens_abrev) VALUES ('110', 'BASICA')");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, 2026, '110', 3, 'B', 'SI')",
               {kAluIngresoCheques});
    QTemporaryDir carpeta;
    Form_Ingreso_Cheques v;
    // Sends the window's report to PDF files in the temporary folder, where its text can be read
    // back. It is declared after the folder and the window it works with, so it is destroyed
    // before them.
    test::InformesAPdf informes(v.CrystalReport1, carpeta.path());
    abre(v);

    dialogs.expectMessageExact("El alumno no tiene cheques vinculados");
    v.Btn_Imprimir->click();
    dialogs.verify();
    // Without linked cheques the user gets a message and no file is produced.
    EXPECT_TRUE(informes.archivos.isEmpty());

    // A cheque of series "0" pays all three movements; a second holder's cheque shares the third.
    ingresa(v, "7001", "250000");
    // No filter is needed because this is the one cheque stored so far. The series has to be
    // changed before the second cheque is entered.
    cn.execute("UPDATE fnza_cheques_recibidos SET chq_serie = '0'");
    v.Btn_Chq_New->click();
    llenaCheque(v, "8002", "50000");
    // The second cheque has another holder, so it is filled in by hand and not through ingresa().
    // The apostrophe in the name has to survive both the saving and the printing.
    v.Text3->setText("o'higgins vera juan");
    v.Text4->setText("12.345.678-5");
    v.Text8->setText("ZX");
    dialogs.expectMessage("colegiatura", Answer::Ok);
    v.Btn_Grabar_Chq->click();
    dialogs.expectMessage("exitosamente");
    v.Command1->click();
    dialogs.verify();
    // Cheque 7001 gives 100000, 100000 and 50000, which is three links, and 8002 gives its 50000
    // to the third movement. The report must turn these four links into two cheques.
    ASSERT_EQ(cuenta("SELECT COUNT(*) FROM fnza_chq_mvto"), 4);

    v.Btn_Imprimir->click();
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString texto = test::pdfText(informes.archivos.front());
    EXPECT_TRUE(texto.contains("COLEGIO BRISA DEL MAR")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SOTO ROJAS ANA"));
    // The course joins grade, letter and the short name of the teaching level.
    EXPECT_TRUE(texto.contains("3 B BASICA"));
    // The guardian appears as registered, surnames first, and the holder as typed on the cheque,
    // so both names must be on the page although they are one person here.
    EXPECT_TRUE(texto.contains("ROJAS PIZARRO PATRICIA"));
    EXPECT_TRUE(texto.contains("PATRICIA ROJAS"));
    EXPECT_TRUE(texto.contains("O'HIGGINS VERA JUAN"));  // the second holder's block
    EXPECT_EQ(texto.count("7001"), 1);                  // paid three movements, listed once
    EXPECT_EQ(texto.count("8002"), 1);
    EXPECT_TRUE(texto.contains("Cheques: 2"));
    EXPECT_FALSE(texto.contains(QRegularExpression("\\b0\\s+7001")));  // series "0" prints empty
    EXPECT_TRUE(texto.contains(QRegularExpression("ZX\\s+8002")));
}

// The campus variant: links without amount, one cheque to a range of movements walked from the
// active row, and the cheque frame without the main window's extra fields.
TEST_F(IngresoChequesVentana, TheCampusVariantLinksOneChequeToARangeOfMovements)
{
    Form_Ingreso_Cheques v(PerfilIngreso::Campus);
    EXPECT_EQ(v.objectName(), "Form_Ingreso_Cheques_tol");
    // These controls are not created at all in this profile, which is why code shared by both must
    // check their pointers before use.
    for (const char* ausente : {"Command1", "Command2", "txt_dicom", "DTPicker2", "txt_verificacion", "txt_banco_plaza"})
        EXPECT_EQ(v.findChild<QWidget*>(ausente), nullptr) << ausente;
    // Until a student is given the window proposes the current year; prellena() then brings the
    // year of the opening.
    EXPECT_EQ(v.Cmb_Agno->currentText(), QString::number(QDate::currentDate().year()));
    common::AperturaCheques a{"SOTO ROJAS ANA", kAluIngresoCheques, 2026, {}, {}};
    v.prellena(a);
    EXPECT_EQ(v.Grid_Mvto_Solo->cols(), 6);
    // An amount of 10 against movements of 100000 shows that this profile does not weigh one
    // against the other.
    ingresa(v, "900", "10");
    auto& cn = db.connection();
    EXPECT_TRUE(cn.scalar("SELECT fec_ingreso FROM fnza_cheques_recibidos").isNull());

    clic(v.Grid_Chq_Solo, 1, &Form_Ingreso_Cheques::Grid_Chq_Solo_Click, v);
    // Movements 1 to 3 chosen with row 3 active: linked 3, 2, 1, each with its audit row.
    v.Grid_Mvto_Solo->setRow(3);
    v.Grid_Mvto_Solo->selectionModel()->select(
        QItemSelection(v.Grid_Mvto_Solo->model()->index(0, 0), v.Grid_Mvto_Solo->model()->index(2, 5)),
        QItemSelectionModel::Select);
    v.Grid_Mvto_Solo_Click();
    ASSERT_TRUE(v.Btn_Chq_Link->isEnabled());
    v.Btn_Chq_Link->click();
    // The audit rows are read in the order they were written, which shows the walk: May first and
    // March last, starting from the active row.
    auto orden = cn.query("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Vinculación de cheques' "
                          "ORDER BY id");
    ASSERT_EQ(orden.recordCount(), 3);
    EXPECT_TRUE(orden.at(0, 0).toString().endsWith("05/05/2026"));
    EXPECT_TRUE(orden.at(2, 0).toString().endsWith("05/03/2026"));
    // Links of this profile store 0 as their amount, so the sums of the main profile say nothing
    // about them.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_chq_mvto WHERE monto = 0"), 3);
    EXPECT_EQ(v.Grid_Mvto_Solo->textMatrix(1, 0), "");
    EXPECT_EQ(v.Grid_Chq_Solo->textMatrix(1, 0), "");  // linked to movements that add up to more than 0
    // One cheque gives three rows here, one per linked movement.
    EXPECT_EQ(v.Grid_Chq_Mvto_Ok->textMatrix(3, 0), "3");
    EXPECT_FALSE(v.Btn_Chq_Link->isEnabled());
}

}  // namespace
