/*
 * Exercises the guardian's account window, its options dialog and the debt form with real key and
 * mouse events, on data whose sums can be worked out by hand. A typed name or RUT picks a
 * guardian; loading fills FlexGrid1 with one row per student and campus and FlexGrid2 with the
 * payments and their running balance. The three statements are then printed from that loaded state
 * to PDF files and read back as text. Hooks such as pideOpciones and muestraDeuda take the place
 * of the modal dialogs, and ScriptedDialogs must be told of a message before the step that raises
 * it.
 */
#include "finance/collection/ui/form_cta_cte.h"

#include "common/base_temporal.h"
#include "common/dinero.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "common/ui/informes.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/collection/ui/form_cta_cte_dialog.h"
#include "finance/collection/ui/form_deuda.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "platform/scratch_db.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The Perez Soto family of 2025 (guardian 15000001-7) and three guardians of the same name:
//   Juan (8º A, born 2012) paid January's incorporation fee and February's enrolment fee in two
//     payments, both month rows due in December; and March. His latest enrolment is by coupon book.
//   Sofía (pre-kinder, born 2020), under the pre-kinder unit's code, paid March; no enrolment.
//   Luis (kinder) paid March, was annulled once and paid again; his April detail under the
//     pre-kinder unit's code does not match his course and is left out.
//   Eva has two current course rows (pre-kinder and kinder) and details under both codes: two rows.
//   Tomás's only detail is annulled: he is not listed.
// A second guardian of the same name has fee rows of 2024 only; a third's name is longer; a fourth
// of the same name has no fee row at all.
class FormCtaCte : public ::testing::Test {
protected:
    // All the data goes in before a window exists, because the window fills its list of years when
    // it is built. The rpt folder under RutaApp is made here since the summary statement leaves
    // its scratch file kaltemp.mdb in it.
    FormCtaCte() : sesion_(db)
    {
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');
        QDir(carpeta.path()).mkpath(QStringLiteral("rpt"));
        auto& cn = db.connection();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES "
                   "('24917-3', 'COLEGIO ARDESSA BRISAL DE PUENTE ALTO', 'AVENIDA LOS AROMOS 1450', 'PUENTE ALTO')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'ARDESSA BRISAL'), "
                   "('QRB001A', 'ARDESSA BRISAL ANEXO PARVULARIO'), ('QRT001', 'ARDESSA TOLVENA')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('15000001-7', 'PEREZ', 'SOTO', 'ANA MARIA'), ('15000002-5', 'PEREZ', 'SOTO', 'ANA MARIA'), "
                   "('15000003-3', 'PEREZ', 'SOTO', 'ANA MARIA JOSE'), ('15000004-1', 'PEREZ', 'SOTO', 'ANA MARIA')");
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu) VALUES "
                   "('10000001-6', 'JUAN', 'PEREZ', 'ROJAS', '2012-05-01'), "
                   "('10000002-4', 'SOFIA', 'PEREZ', 'ROJAS', '2020-03-01'), "
                   "('10000003-2', 'LUIS', 'PEREZ', 'ROJAS', '2016-01-01'), "
                   "('10000004-0', 'EVA', 'PEREZ', 'ROJAS', '2018-01-01'), "
                   "('10000005-9', 'TOMAS', 'PEREZ', 'ROJAS', '2010-01-01')");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                   "('10000001-6', 2025, '110', 8, 'A', 'SI'), ('10000002-4', 2025, '996', 1, 'A', 'SI'), "
                   "('10000003-2', 2025, '010', 2, 'B', 'SI'), ('10000004-0', 2025, '996', 1, 'B', 'SI'), "
                   "('10000004-0', 2025, '010', 1, 'C', 'SI'), ('10000005-9', 2025, '110', 5, 'A', 'SI')");
        // A course row Juan has left: with activo_alu NO it must not give him a second line beside
        // 8º A.
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) VALUES "
                   "('10000001-6', 2025, '110', 7, 'Z', 'NO', '2025-02-01')");
        // A fec_retiro of 1111-11-11 stands for not withdrawn, while the real date in Sofía's row
        // takes her enrolment out. Juan's rows settle two rules at once: 2024 has only ind_cheq
        // and 2025 has ind_cup and ind_cheq, and the window must answer "cuponera", so the latest
        // year counts and the coupon book goes before cheques.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_retiro, ind_cup, ind_cheq) VALUES "
                   "('10000001-6', 2024, 'SI', '1111-11-11', 0, 1), ('10000001-6', 2025, 'SI', '1111-11-11', 1, 1), "
                   "('10000003-2', 2025, 'SI', '1111-11-11', 0, 0)");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_retiro, ind_pac) VALUES "
                   "('10000004-0', 2025, 'SI', '1111-11-11', 1), ('10000002-4', 2025, 'SI', '2025-04-01', 1)");
        // Folio 3's 130000 paid is the sum of details 13, 21 and 31: 60000 + 40000 + 30000. Folio
        // 4 has the same guardian, month and due date under another campus, which puts the order
        // of the debt form to the test. A payment date of 0000-00-00 means not paid.
        cn.execute("INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, "
                   "estado_mens, fech_pago) VALUES "
                   "(1, '15000001-7', 'QRB001', 1, 2025, '2024-12-15', 50000, 50000, 'clda', '2024-12-10'), "
                   "(2, '15000001-7', 'QRB001', 2, 2025, '2024-12-20', 80000, 80000, 'clda', '2024-12-18'), "
                   "(3, '15000001-7', 'QRB001', 3, 2025, '2025-03-05', 150000, 130000, 'abon', '2025-03-03'), "
                   "(4, '15000001-7', 'QRT001', 3, 2025, '2025-03-05', 10000, 0, 'impg', '0000-00-00'), "
                   "(5, '15000001-7', 'QRB001', 4, 2025, '2025-04-05', 150000, 0, 'impg', '0000-00-00'), "
                   "(6, '15000001-7', 'QRB001', 5, 2025, '2025-05-05', 150000, 160000, 'cred', '2025-05-01'), "
                   "(7, '15000001-7', 'QRB001', 6, 2025, '2025-06-05', 150000, 0, 'nula', '0000-00-00'), "
                   "(8, '15000002-5', 'QRB001', 3, 2024, '2024-03-05', 90000, 0, 'impg', '0000-00-00'), "
                   "(9, '15000003-3', 'QRB001', 3, 2025, '2025-03-05', 70000, 0, 'impg', '0000-00-00')");
        // The debts of 2025 come from the rows in state impg or abon: Juan 60000 (14), Sofía 40000
        // (22), Eva 20000 (41) and 20000 - 5000 = 15000 (42). Detail 52 is Juan's too, but it
        // hangs from another guardian's folio of 2024 and must not reach this family's sums.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, colegio, concepto, mes, agno, "
                   "monto_tot_cuota, monto_abono, estado_dtll) VALUES "
                   "(11, 1, '10000001-6', 'QRB001', 'inco', 1, 2025, 50000, 50000, 'clda'), "
                   "(12, 2, '10000001-6', 'QRB001', 'ct00', 2, 2025, 80000, 80000, 'clda'), "
                   "(13, 3, '10000001-6', 'QRB001', 'esco', 3, 2025, 60000, 60000, 'clda'), "
                   "(14, 5, '10000001-6', 'QRB001', 'esco', 4, 2025, 60000, 0, 'impg'), "
                   "(21, 3, '10000002-4', 'QRB001A', 'esco', 3, 2025, 40000, 40000, 'clda'), "
                   "(22, 5, '10000002-4', 'QRB001A', 'esco', 4, 2025, 40000, 0, 'impg'), "
                   "(31, 3, '10000003-2', 'QRB001', 'esco', 3, 2025, 30000, 30000, 'clda'), "
                   "(32, 5, '10000003-2', 'QRB001A', 'esco', 4, 2025, 30000, 0, 'impg'), "
                   "(41, 3, '10000004-0', 'QRB001', 'esco', 3, 2025, 20000, 0, 'impg'), "
                   "(42, 5, '10000004-0', 'QRB001A', 'esco', 4, 2025, 20000, 5000, 'abon'), "
                   "(51, 3, '10000005-9', 'QRB001', 'esco', 3, 2025, 20000, 0, 'nula'), "
                   "(52, 8, '10000001-6', 'QRB001', 'esco', 3, 2024, 90000, 0, 'impg')");
        // The last document is a credit note (ncre), so movement 208 linked to it stays out of the
        // payments grid although the movement itself is approved.
        cn.execute("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, "
                   "fecha_pago, tipo_doc) VALUES "
                   "(101, 501, 'QRB001', '15000001-7', '10000001-6', '2024-12-10', '2024-12-10', 'blta'), "
                   "(102, 502, 'QRB001', '15000001-7', '10000001-6', '2024-12-18', '2024-12-18', 'blta'), "
                   "(103, 503, 'QRB001', '15000001-7', '10000001-6', '2025-03-01', '2025-03-01', 'blta'), "
                   "(104, 504, 'QRB001', '15000001-7', '10000003-2', '2025-03-02', '2025-03-02', 'blta'), "
                   "(105, 505, 'QRB001', '15000001-7', '10000003-2', '2025-03-03', '2025-03-03', 'blta'), "
                   "(106, 506, 'QRB001', '15000001-7', '10000004-0', '2025-03-04', '2025-03-04', 'ncre')");
        // Movement 206 has a payment code without a display name and a state in mixed case: the
        // code must appear as it is, and the state must still be read as annulled. Movements 202
        // and 203 split one fee of 80000 into 30000 and 50000.
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, proc_pago, tipo_pago, "
                   "monto_pago, estado_pago) VALUES "
                   "(201, 11, '2024-12-10', 'caja', 'ctdo', 50000, 'aprb'), "
                   "(202, 12, '2024-12-10', 'caja', 'ctdo', 30000, 'aprb'), "
                   "(203, 12, '2024-12-18', 'caja', 'chqe', 50000, 'aprb'), "
                   "(204, 13, '2025-03-01', 'caja', 'ctdo', 60000, 'aprb'), "
                   "(205, 21, '2025-03-01', 'caja', 'ctdo', 40000, 'aprb'), "
                   "(206, 31, '2025-03-02', 'caja', 'zzzz', 30000, 'NuLa'), "
                   "(207, 31, '2025-03-03', 'caja', 'ctdo', 30000, 'aprb'), "
                   "(208, 41, '2025-03-04', 'caja', 'ctdo', 20000, 'aprb')");
        // Receipt 101 covers two fees, and fee 12 is spread over receipts 101 and 102, so neither
        // side of the link is unique.
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES "
                   "(101, 11, 201), (101, 12, 202), (102, 12, 203), (103, 13, 204), (103, 21, 205), (104, 31, 206), "
                   "(105, 31, 207), (106, 41, 208)");
    }

    // Creation goes through the registry, so the privilege check takes part as well. The fixture
    // owns the window, and a second call in one test would replace it and leave the earlier
    // reference dangling.
    Form_cta_cte& abre()
    {
        test::RegistroVentanas registro;
        registraVentanasCobranza(registro);
        ventana_.reset(dynamic_cast<Form_cta_cte*>(registro.crea("Form_cta_cte").release()));
        EXPECT_NE(ventana_, nullptr);
        ventana_->show();
        return *ventana_;
    }
    // Types into the box, waits for the search and picks the list's entry.
    static void teclea(QLineEdit* caja, const QString& texto)
    {
        // Key events let the box's own handling take part, such as turning the text to upper case.
        // qWait keeps the event loop running for the 450 ms; a plain sleep would leave timers and
        // signals unserved and the list as it was.
        caja->setFocus();
        QTest::keyClicks(caja, texto);
        QTest::qWait(450);
    }
    // Picks the guardian by RUT as a user does: typed, then Enter.
    void eligeRut(Form_cta_cte& v, const QString& rut)
    {
        teclea(v.Text1, rut);
        // Enter also completes a RUT typed without its check digit: 15000001 loads 15000001-7.
        QTest::keyClick(v.Text1, Qt::Key_Return);
    }
    // The row's texts from column desde on. Checks on the payments grid often start at 4, where
    // the amounts begin, and so pass over the number, month and due date.
    static QStringList fila(const platform::FlexGrid& g, int r, int desde = 0)
    {
        QStringList t;
        for (int c = desde; c < g.cols(); ++c)
            t << g.textMatrix(r, c);
        return t;
    }
    static QStringList items(const QListWidget& l)
    {
        QStringList t;
        for (int i = 0; i < l.count(); ++i)
            t << l.item(i)->text();
        return t;
    }

    // The order counts: db must exist before the session opened on it, and ventana_ is last
    // because members are destroyed in reverse, so the window goes while the clock, the dialogs
    // and the database are still there.
    test::TestDatabase db;
    test::SesionCheques sesion_;
    QTemporaryDir carpeta;
    test::ScriptedDialogs dialogs;
    common::RelojFijo reloj_{QDate(2025, 6, 10)};
    std::unique_ptr<Form_cta_cte> ventana_;
};

TEST_F(FormCtaCte, BuscaCargaYListaLaFamilia)
{
    Form_cta_cte& v = abre();
    // The year and the date are the program's clock's (the server's), not the workstation's.
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Cartola de Cuenta Corriente por Apoderado - Año 2025"));
    EXPECT_EQ(v.DTPicker2->date(), QDate(2025, 6, 10));
    for (const char* n : {"Text15", "List1", "Text1", "List2", "Cmb_Agno", "DTPicker2", "FlexGrid1", "Text3", "Text4",
                          "Text7", "Text5", "FlexGrid2", "Text12", "Text13", "Text14", "Text8", "Text6", "Text2",
                          "Command2", "Command3", "Command4", "Command5"})
        EXPECT_NE(v.findChild<QWidget*>(n), nullptr) << n;
    EXPECT_FALSE(v.DTPicker2->isEnabled());
    EXPECT_FALSE(v.List1->isVisible());
    // The years with fee rows; the box shows this calendar year whether or not it is one of them.
    ASSERT_EQ(v.Cmb_Agno->count(), 2);
    EXPECT_EQ(v.Cmb_Agno->itemText(0), "2024");
    EXPECT_EQ(v.Cmb_Agno->currentText(), "2025");
    {
        // This clock and its window last for this block only. In 2027 the list still has two
        // entries, the years with fee rows, while the box shows a year that is not among them.
        common::RelojFijo otroDia(QDate(2027, 1, 4));
        Form_cta_cte otra;
        EXPECT_EQ(otra.Cmb_Agno->count(), 2);
        EXPECT_EQ(otra.Cmb_Agno->currentText(), "2027");
        EXPECT_TRUE(otra.windowTitle().endsWith("Año 2027"));
    }
    EXPECT_EQ(fila(*v.FlexGrid1, 0), (QStringList{"RUN", "Alumno", "Curso", "Colegio", "Monto Adeudado"}));
    EXPECT_GE(v.FlexGrid1->colWidth(1), 3400) << "as given, or wider where a name needs it";
    EXPECT_EQ(v.FlexGrid2->cols(), 11);
    EXPECT_GE(v.FlexGrid2->colWidth(8), 1420);

    // Namesakes each with their RUT, those without fee rows left out; a longer name too; a
    // guardian whose fee rows are of another year is found.
    teclea(v.Text15, "perez soto ana");
    EXPECT_EQ(v.Text15->text(), "PEREZ SOTO ANA");
    EXPECT_TRUE(v.List1->isVisible());
    // 15000004-1 bears the same name but has no fee row and is missing. 15000003-3 appears without
    // its RUT because its full name is its own.
    EXPECT_EQ(items(*v.List1), (QStringList{"PEREZ SOTO ANA MARIA - 15000001-7", "PEREZ SOTO ANA MARIA - 15000002-5",
                                            "PEREZ SOTO ANA MARIA JOSE"}));
    // The second namesake is the one loaded: its year shows nothing.
    v.Cmb_Agno->setEditText("2025");
    emit v.List1->itemDoubleClicked(v.List1->item(1));
    EXPECT_EQ(v.Text1->text(), "15000002-5");
    EXPECT_EQ(v.Text15->text(), "PEREZ SOTO ANA MARIA");
    EXPECT_TRUE(v.Text1->isReadOnly());
    // Heading and empty row only: this guardian's single fee row, folio 8, is of 2024.
    EXPECT_EQ(v.FlexGrid1->rows(), 2);
    dialogs.verify();

    // Loading a guardian locks the RUT box, so the clear button has to come before another search
    // can be typed.
    v.Command4->click();
    EXPECT_FALSE(v.Text1->isReadOnly());
    EXPECT_EQ(v.Text1->text(), "");
    EXPECT_EQ(v.Text15->text(), "");

    // "%" is a character like any other; a RUT prefix finds the guardians with fee rows.
    teclea(v.Text1, "%");
    // In an SQL LIKE pattern a bare % would match every RUT; the empty list shows that it is
    // looked for literally.
    EXPECT_EQ(v.List2->count(), 0);
    v.Command4->click();
    teclea(v.Text1, "1500000");
    EXPECT_EQ(items(*v.List2), (QStringList{"15000001-7", "15000002-5", "15000003-3"}));
    v.Command4->click();

    // The year is typed again before loading, so the test does not depend on what the clear button
    // leaves in the box.
    v.Cmb_Agno->setEditText("2025");
    eligeRut(v, "15000001");
    dialogs.verify();
    EXPECT_EQ(v.Text1->text(), "15000001-7");
    EXPECT_EQ(v.Text15->text(), "PEREZ SOTO ANA MARIA");
    const platform::FlexGrid& a = *v.FlexGrid1;
    ASSERT_EQ(a.rows(), 7) << "five rows and the empty one";
    EXPECT_EQ(fila(a, 1), (QStringList{"10000001-6", "JUAN PEREZ ROJAS", "8º A Básico", "ARDESSA BRISAL", "60.000"}));
    // Luis owes nothing: detail 31 is paid, and detail 32, the unpaid one, is under the annex code
    // while his course is kinder.
    EXPECT_EQ(fila(a, 2), (QStringList{"10000003-2", "LUIS PEREZ ROJAS", "2º B Kinder", "ARDESSA BRISAL", "0"}));
    EXPECT_EQ(fila(a, 3), (QStringList{"10000004-0", "EVA PEREZ ROJAS", "1º C Kinder", "ARDESSA BRISAL", "20.000"}));
    EXPECT_EQ(fila(a, 4),
              (QStringList{"10000004-0", "EVA PEREZ ROJAS", "1º B PreKinder", "ARDESSA BRISAL ANEXO PARVULARIO", "15.000"}));
    EXPECT_EQ(fila(a, 5),
              (QStringList{"10000002-4", "SOFIA PEREZ ROJAS", "1º A PreKinder", "ARDESSA BRISAL ANEXO PARVULARIO", "40.000"}));
    EXPECT_EQ(fila(a, 6), QStringList(5, QString()));
    EXPECT_EQ(v.Text3->text(), "5") << "student and campus pairs";
    // The sum of the five rows above: 60.000 + 0 + 20.000 + 15.000 + 40.000.
    EXPECT_EQ(v.Text5->text(), "135.000");
    // Folios 1 to 6. Folio 4 counts although it belongs to another campus and none of the listed
    // students has a detail in it; folio 7 is the annulled one.
    EXPECT_EQ(v.Text4->text(), "6") << "every month row owed or paid, the annulled one aside";

    const platform::FlexGrid& m = *v.FlexGrid2;
    // Movements 201 to 207 give eight lines, because the annulled 206 is listed once as paid and
    // once as given back. The heading and the empty last row make ten.
    ASSERT_EQ(m.rows(), 10);
    // Column 4 is the balance before the payment, column 6 the payment and column 10 the balance
    // after it. The number in column 1 goes by the due month less two: December gives 12 - 2 = 10,
    // March 3 - 2 = 1.
    EXPECT_EQ(fila(m, 1), (QStringList{"1", "10", "Diciembre", "15/12/2024", "50.000", "Aprobado", "50.000", "10/12/2024",
                                       "Caja Contado", "501", "0"}));
    EXPECT_EQ(fila(m, 2, 4), (QStringList{"80.000", "Aprobado", "30.000", "10/12/2024", "Caja Contado", "501", "50.000"}))
        << "the enrolment fee due in the same month runs its own balance";
    EXPECT_EQ(fila(m, 3, 4), (QStringList{"50.000", "Aprobado", "50.000", "18/12/2024", "Caja Cheques", "502", "0"}));
    EXPECT_EQ(fila(m, 4, 1).mid(0, 3), (QStringList{"1", "Marzo", "05/03/2025"}));
    EXPECT_EQ(fila(m, 4, 4).mid(0, 3), (QStringList{"150.000", "Aprobado", "60.000"}));
    EXPECT_EQ(fila(m, 5, 4).mid(0, 3), (QStringList{"90.000", "Aprobado", "40.000"}));
    // March runs as one balance for the whole family: 150.000 - 60.000 - 40.000 leaves 50.000, and
    // Luis's 30.000 brings it to 20.000. The annulment is a payment of -30.000, so the balance
    // returns to 50.000, and his second payment ends it at 20.000.
    EXPECT_EQ(fila(m, 6, 4), (QStringList{"50.000", "Aprobado", "30.000", "02/03/2025", "Caja zzzz", "504", "20.000"}));
    EXPECT_EQ(fila(m, 7, 4), (QStringList{"20.000", "Nulo", "-30.000", "02/03/2025", "Caja zzzz", "504", "50.000"}));
    EXPECT_EQ(fila(m, 8, 4).mid(0, 3), (QStringList{"50.000", "Aprobado", "30.000"}));
    EXPECT_EQ(fila(m, 9), QStringList(11, QString()));
    // Row 1 closes its fee at 0 and is coloured; row 2 still leaves 50.000 and has no colour set,
    // which QColor reports as not valid. The annulment in row 7 has a colour of its own.
    EXPECT_EQ(m.cellBackColor(1, 1), QColor(192, 255, 192));
    EXPECT_EQ(m.cellBackColor(1, 10), QColor(192, 255, 192));
    EXPECT_FALSE(m.cellBackColor(2, 1).isValid());
    EXPECT_EQ(m.cellBackColor(7, 5), QColor(255, 192, 255));
    // Charged: 50.000 + 80.000 + 150.000 = 280.000, each fee once however many payments it took.
    // Paid: 50.000 + 80.000 + 130.000 = 260.000, where 206 and its annulment cancel out. The
    // difference is March's last balance.
    EXPECT_EQ(v.Text12->text(), "280.000");
    EXPECT_EQ(v.Text13->text(), "260.000");
    EXPECT_EQ(v.Text14->text(), "20.000");
    test::GuardaCaptura(v, "form_cta_cte");

    // The payment form of the latest enrolment; a student without one is told.
    v.FlexGrid1->setFocus();
    // Text7 follows the grid's current row, so moving the cursor is enough to look up the payment
    // form; no click or reload is involved.
    v.FlexGrid1->setRow(1);
    v.FlexGrid1->setCol(1);
    EXPECT_EQ(v.Text7->text(), "cuponera");
    QTest::keyClick(v.FlexGrid1, Qt::Key_Down);
    EXPECT_EQ(v.FlexGrid1->row(), 2);
    EXPECT_EQ(v.Text7->text(), "sin información");
    QTest::keyClick(v.FlexGrid1, Qt::Key_Down);
    EXPECT_EQ(v.Text7->text(), "p.a.c.");
    // This step lands on Eva's second row, where nothing may be said. The message is scripted only
    // after it, so that it can belong to no row but Sofía's.
    QTest::keyClick(v.FlexGrid1, Qt::Key_Down);
    // Sofía's only enrolment is withdrawn.
    dialogs.expectMessageExact("Alumno Sin Matrícula");
    QTest::keyClick(v.FlexGrid1, Qt::Key_Down);
    dialogs.verify();
    EXPECT_EQ(v.Text7->text(), "S/Inf");
    EXPECT_EQ(dialogs.messages().back().title, "Falta de Información");

    // One student's movements start from what his own fees are worth, so each balance is his; the
    // trailing row lists none.
    emit v.FlexGrid1->cellDoubleClicked(1, 0);
    // Juan's four payments with the heading and the empty row. His fees are 50.000 + 80.000 +
    // 60.000 = 190.000, all paid, and March opens at his own 60.000 and not at the family's
    // 150.000. Text3 and Text4 keep the family's counts.
    ASSERT_EQ(m.rows(), 6);
    EXPECT_EQ(fila(m, 1, 4).mid(0, 3), (QStringList{"50.000", "Aprobado", "50.000"}));
    EXPECT_EQ(fila(m, 4, 4), (QStringList{"60.000", "Aprobado", "60.000", "01/03/2025", "Caja Contado", "503", "0"}));
    EXPECT_EQ(v.Text5->text(), "0");
    EXPECT_EQ(v.Text4->text(), "6");
    EXPECT_EQ(v.Text3->text(), "5");
    EXPECT_EQ(v.Text12->text(), "190.000");
    EXPECT_EQ(v.Text13->text(), "190.000");
    EXPECT_EQ(v.Text14->text(), "0");
    v.LlenaCuentaAlumno(QString());
    EXPECT_EQ(m.rows(), 2);
    EXPECT_EQ(v.Text12->text(), "0");

    // A year click reloads the same guardian for that year: nothing in 2024.
    v.Cmb_Agno->setCurrentIndex(0);
    // QComboBox sends activated for a choice made by the user and not for setCurrentIndex, so the
    // test has to send it itself.
    emit v.Cmb_Agno->activated(0);
    EXPECT_EQ(v.FlexGrid1->rows(), 2);
    EXPECT_EQ(v.Text3->text(), "0");
    EXPECT_EQ(v.Text7->text(), "");
    // Text that is not a year loads nothing and says so.
    v.Cmb_Agno->setEditText("20x5");
    dialogs.expectMessageExact("El periodo debe ser un año de cuatro cifras.");
    emit v.Cmb_Agno->activated(0);
    dialogs.verify();
}

// A pasted name longer than the guardian's name column is refused, the box keeping its text.
TEST_F(FormCtaCte, PegadoDemasiadoLargoSeRechaza)
{
    Form_cta_cte& v = abre();
    teclea(v.Text15, "PEREZ");
    QGuiApplication::clipboard()->setText(QString(200, QLatin1Char('A')));
    dialogs.expectMessage("Apoderado");
    v.Text15->setFocus();
    // The cursor goes to the end without selecting, so the paste would add to PEREZ and not
    // replace it; an unchanged box then proves that the whole paste was refused.
    v.Text15->end(false);
    QTest::keyClick(v.Text15, Qt::Key_V, Qt::ControlModifier);
    dialogs.verify();
    EXPECT_EQ(v.Text15->text(), "PEREZ");
}

TEST_F(FormCtaCte, SoloAdministradoresOFinanzas)
{
    common::loginState().CargoUsuario = QStringLiteral("#PRO#");
    common::loginState().AccesoFinanzas = false;
    // Keeps the tool windows that registration announces, so that the menu entry's name and
    // caption can be checked below.
    struct ConHerramientas : test::RegistroVentanas {
        void registerToolWindow(const common::ToolWindow& t) override { herramientas.push_back(t); }
        std::vector<common::ToolWindow> herramientas;
    } registro;
    registraVentanasCobranza(registro);
    dialogs.expectMessageExact("Usted no posee los privilegios necesarios para esta opción");
    // Registration went through without a message; the privileges are looked at when the window is
    // created, and a refusal gives a null pointer.
    EXPECT_EQ(registro.crea("Form_cta_cte"), nullptr);
    dialogs.verify();
    // The post is still #PRO#, so access to finance is enough by itself, and it takes effect
    // without registering again.
    common::loginState().AccesoFinanzas = true;
    EXPECT_NE(registro.crea("Form_cta_cte"), nullptr);
    bool ofrecida = false;
    for (const common::ToolWindow& t : registro.herramientas)
        ofrecida = ofrecida || (t.name == "Form_cta_cte" && t.caption == "Cartola de Cuenta Corriente por Apoderado");
    EXPECT_TRUE(ofrecida);
}

TEST_F(FormCtaCte, DialogoDeOpcionesEnSusDosModos)
{
    Form_cta_cte_dialog completo(ModoDialogoCartola::Completo);
    completo.show();
    EXPECT_EQ(completo.windowTitle(), "Opciones");
    EXPECT_TRUE(completo.FrameTipo->isVisible());
    EXPECT_TRUE(completo.Opt_tipo_cartola[0]->isChecked());
    EXPECT_TRUE(completo.pantalla->isChecked());
    completo.Opt_tipo_cartola[1]->setChecked(true);
    completo.impresora->setChecked(true);
    // The choice is read straight from the buttons, without "Aceptar". Button 0 is the detailed
    // statement and button 1 the summary, so the second gives detalle false.
    EXPECT_FALSE(completo.eleccion().detalle);
    EXPECT_FALSE(completo.eleccion().pantalla);

    Form_cta_cte_dialog destino(ModoDialogoCartola::SoloDestino);
    destino.show();
    EXPECT_FALSE(destino.FrameTipo->isVisible());
    EXPECT_TRUE(destino.FrameDestino->isVisible());

    // "Cancelar" gives no choice, "Aceptar" the one shown; every dialog starts from its defaults.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Form_cta_cte_dialog*>(w); d && d->isVisible() && d->isModal())
                d->CancelButton->click();
    });
    EXPECT_FALSE(Form_cta_cte_dialog::Elige(ModoDialogoCartola::Completo, nullptr).has_value());
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Form_cta_cte_dialog*>(w); d && d->isVisible() && d->isModal())
                d->OKButton->click();
    });
    const auto e = Form_cta_cte_dialog::Elige(ModoDialogoCartola::Completo, nullptr);
    ASSERT_TRUE(e.has_value());
    // Detail and screen again, although the first dialog above was changed to summary and printer:
    // a choice is not carried from one dialog to the next.
    EXPECT_TRUE(e->detalle);
    EXPECT_TRUE(e->pantalla);
}

TEST_F(FormCtaCte, CartolaDeDeuda)
{
    Form_cta_cte& v = abre();
    v.Cmb_Agno->setEditText("2025");
    eligeRut(v, "15000001-7");
    Form_Deuda* vista = nullptr;
    QStringList filas;
    // Stands in for showing the form to the user. The form is read completely inside the hook, and
    // vista is afterwards only compared with null, so nothing here depends on how long the form
    // lives.
    v.muestraDeuda = [&](Form_Deuda& d) {
        vista = &d;
        for (int r = 0; r < d.FlexGrid->rows(); ++r)
            filas << fila(*d.FlexGrid, r).join('|');
        EXPECT_EQ(d.windowTitle(), "Cartola de Deuda por Periodo 2025");
        EXPECT_EQ(d.Text1->text(), "PEREZ SOTO ANA MARIA");
        EXPECT_EQ(d.Text2->text(), "martes, 10 junio 2025");
        EXPECT_EQ(d.LAgno->text(), "2025");
        // The colour goes with the state: one for paid, one for part-paid and one for credit,
        // while the unpaid row 3 and the annulled row 7 have none.
        EXPECT_EQ(d.FlexGrid->cellBackColor(1, 0), QColor(192, 255, 192));
        EXPECT_FALSE(d.FlexGrid->cellBackColor(3, 0).isValid());
        EXPECT_EQ(d.FlexGrid->cellBackColor(4, 5), QColor(255, 255, 192));
        EXPECT_EQ(d.FlexGrid->cellBackColor(6, 2), QColor(255, 192, 192));
        EXPECT_FALSE(d.FlexGrid->cellBackColor(7, 0).isValid());
        EXPECT_EQ(d.FlexGrid->colWidth(5), 1400);
        d.show();
        test::GuardaCaptura(d, "form_deuda");
    };
    v.Command2->click();
    ASSERT_NE(vista, nullptr);
    // The instalment number is the fee's month less two: January gives -01, February 00 and March
    // 01. Here the month column decides, not the due date, so the two fees due in December keep
    // different numbers. A payment date of 0000-00-00 comes out blank.
    EXPECT_EQ(filas, (QStringList{
                         "Cuota|Fecha Venc.|Mensualidad| Abonado|Estado|Fecha Pago",
                         "-01|15/12/2024|50.000|50.000|Cancelada|10/12/2024",
                         "00|20/12/2024|80.000|80.000|Cancelada|18/12/2024",
                         "01|05/03/2025|10.000|0|Impaga|",
                         "01|05/03/2025|150.000|130.000|Abonada|03/03/2025",
                         "02|05/04/2025|150.000|0|Impaga|",
                         "03|05/05/2025|150.000|160.000|Con Crédito|01/05/2025",
                         "04|05/06/2025|150.000|0|Nula|",
                         "|||||",
                     }))
        << "the campus codes of one month in descending order";

    // Nothing for the guardian and year: the message with the year, an empty grid.
    v.Command4->click();
    v.Cmb_Agno->setEditText("2025");
    dialogs.expectMessageExact("El apoderado no tiene mensualidades creadas para el periodo 2025.");
    int filasVacia = -1;
    // After the message the form still opens, with its heading and the empty row. The new hook
    // also keeps the checks of the first one from running on an empty form.
    v.muestraDeuda = [&](Form_Deuda& d) { filasVacia = d.FlexGrid->rows(); };
    v.Command2->click();
    dialogs.verify();
    EXPECT_EQ(filasVacia, 2);
    EXPECT_EQ(dialogs.messages().back().title, "Sin Información");
}

// The three statements rendered to PDF: the detailed one from the campus database under its
// filters, the summary from the staged grid with every student's sums, the debt statement; the
// longest name and address print whole, and nothing of one launch is left on the control.
TEST_F(FormCtaCte, LasTresCartolas)
{
    auto& cn = db.connection();
    const QString largo = QStringLiteral("ZUÑIGA-ECHEVERRIA DE LA FUENTE Y SANTA MARIA ORTIZ");
    cn.execute("UPDATE apoderados SET ape1_apo = ?, ape2_apo = 'FERNANDEZ DE CORDOVA Y ALTAMIRANO DE LOS RIOS VIAL', "
               "noms_apo = 'MARIA JOSEFINA DE LOS ANGELES' WHERE rut_apo = '15000001-7'",
               {largo});
    cn.execute("UPDATE establecimientos SET dir_est = 'AVENIDA LIBERTADOR BERNARDO O''HIGGINS 12345, POBLACION LOS "
               "AROMOS DEL SUR, SECTOR PONIENTE'");
    Form_cta_cte& v = abre();
    v.Cmb_Agno->setEditText("2025");
    eligeRut(v, "15000001-7");
    ASSERT_EQ(v.FlexGrid1->rows(), 7);

    auto& cr = common::CrystalReport();
    // From here on a launched report ends as a PDF, and archivos lists them in the order of
    // printing.
    test::InformesAPdf pdfs(cr, carpeta.path());
    const auto opcion = [&](bool detalle) {
        // The first value of the choice is the screen, the second the detail. The hook runs at a
        // later click, when opcion has already returned, so it holds its own copy of detalle.
        v.pideOpciones = [detalle]() -> std::optional<EleccionImpresionCartola> { return EleccionImpresionCartola{true, detalle}; };
    };

    opcion(true);
    v.Command3->click();
    dialogs.verify();
    ASSERT_EQ(pdfs.archivos.size(), 1);
    const QString detalle = test::pdfText(pdfs.archivos[0]);
    EXPECT_TRUE(detalle.contains("CARTOLA DE MOVIMIENTOS AÑO 2025")) << detalle.toStdString();
    EXPECT_TRUE(detalle.contains("Boleta N° 501")) << detalle.toStdString();
    EXPECT_FALSE(detalle.contains("Boleta N° 506")) << "a credit note is no receipt";
    EXPECT_TRUE(detalle.contains("260.000")) << "the annulled payment is not paid";
    EXPECT_TRUE(detalle.contains("AROMOS DEL SUR")) << detalle.toStdString();
    // Window and test use the same report control, so a filter or formula left over here would go
    // into the next statement.
    EXPECT_EQ(cr.selectionFilters().size(), 0) << "nothing of one launch stays";
    EXPECT_EQ(cr.formula(0), "");

    // The summary, after one student's double click: that student's movements, the whole family's
    // header; Eva's two rows get the same sums.
    v.LlenaCuentaAlumno("10000003-2");
    opcion(false);
    v.Command3->click();
    dialogs.verify();
    ASSERT_EQ(pdfs.archivos.size(), 2);
    const QString resumen = test::pdfText(pdfs.archivos[1]);
    EXPECT_TRUE(resumen.contains("CARTOLA RESUMIDA DE MOVIMIENTOS AÑO 2025")) << resumen.toStdString();
    EXPECT_TRUE(resumen.contains("1.-JUAN PEREZ ROJAS")) << resumen.toStdString();
    EXPECT_TRUE(resumen.contains("4.-EVA PEREZ ROJAS"));
    EXPECT_TRUE(resumen.contains("-30.000"));
    EXPECT_FALSE(resumen.contains("Diciembre"));
    EXPECT_EQ(cr.dataFile(0), "");
    platform::ScratchDb staged(carpeta.filePath("rpt/kaltemp.mdb"));
    const auto filas = staged.query(QStringLiteral("SELECT C1, C6, C7, C11 FROM Detalles ORDER BY rowid")).rows;
    ASSERT_EQ(filas.size(), 4u);
    // Column Cn holds grid column n - 1, so these are the number, state, payment and balance.
    // Luis's fee is 30000: paid to 0, given back to 30000, paid again to 0, which makes three rows
    // and the empty one. Amounts are stored without the thousands point.
    EXPECT_EQ(filas[1], (QVariantList{"2", "Nulo", "-30000", "30000"})) << "Luis's own March fee given back";
    EXPECT_TRUE(filas[3][0].isNull()) << "the grid's empty row as NULLs";

    const std::vector<test::PdfWord> palabras = test::pdfWords(pdfs.archivos[1]);
    for (const QString& w : {QStringLiteral("MARIA JOSEFINA DE LOS ANGELES"), QStringLiteral("POBLACION LOS AROMOS")}) {
        bool esta = false;
        for (const test::PdfWord& p : palabras)
            esta = esta || w.startsWith(p.text);
        EXPECT_TRUE(esta) << w.toStdString();
    }
    EXPECT_TRUE(resumen.contains("ALTAMIRANO")) << resumen.toStdString();

    Form_Deuda deuda(v.Text1->text(), v.Text15->text(), v.Cmb_Agno->currentText());
    // The form is built here without the window's button, so Carga has to fill it before Command1
    // has anything to print.
    deuda.Carga();
    deuda.pideDestino = []() -> std::optional<EleccionImpresionCartola> { return EleccionImpresionCartola{true, true}; };
    deuda.Command1->click();
    dialogs.verify();
    ASSERT_EQ(pdfs.archivos.size(), 3);
    const QString cartola = test::pdfText(pdfs.archivos[2]);
    EXPECT_TRUE(cartola.contains("CARTOLA DE DEUDA AÑO 2025")) << cartola.toStdString();
    EXPECT_FALSE(cartola.contains("00-00-0000")) << "an unpaid month has no payment date" << cartola.toStdString();
    EXPECT_TRUE(cartola.contains("-01"));
    EXPECT_TRUE(cartola.contains("Con Crédito"));
    // The annulled April instalment is listed but not added to what the year's instalments come to.
    EXPECT_TRUE(cartola.contains("590.000")) << cartola.toStdString();
    // 50.000 + 80.000 + 10.000 + 150.000 + 150.000 + 150.000 = 590.000; the annulled 150.000 would
    // make it 740.000.
    EXPECT_FALSE(cartola.contains("740.000")) << cartola.toStdString();
    EXPECT_TRUE(cartola.contains("ALTAMIRANO")) << cartola.toStdString();
}

}  // namespace

namespace {

// The demo campus's Valenzuela family: both students, the annulled April payment, March's two
// payments, the two fees due in December; one student's listing and the three statements.
TEST(FormCtaCteDemo, LaFamiliaValenzuela)
{
    test::TestDatabase db;
    db.loadDemoData();
    // This test stands outside the fixture and repeats its set-up by hand: database first, then
    // session, report folder and scripted dialogs, and the window last so that it is destroyed
    // first.
    test::SesionCheques sesion(db);
    QTemporaryDir carpeta;
    common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');
    QDir(carpeta.path()).mkpath(QStringLiteral("rpt"));
    test::ScriptedDialogs dialogs;
    test::RegistroVentanas registro;
    registraVentanasCobranza(registro);
    std::unique_ptr<Form_cta_cte> v(dynamic_cast<Form_cta_cte*>(registro.crea("Form_cta_cte").release()));
    ASSERT_NE(v, nullptr);
    v->show();
    v->Cmb_Agno->setEditText("2026");
    v->Text1->setFocus();
    QTest::keyClicks(v->Text1, "15850011");
    QTest::qWait(450);
    QTest::keyClick(v->Text1, Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(v->Text15->text(), "VALENZUELA MUÑOZ CAROLINA ANDREA");
    const platform::FlexGrid& a = *v->FlexGrid1;
    ASSERT_EQ(a.rows(), 4);
    EXPECT_EQ(a.textMatrix(1, 1), "MATIAS BENJAMIN VALENZUELA MUÑOZ");
    EXPECT_EQ(a.textMatrix(2, 2), "1º A PreKinder");
    EXPECT_EQ(a.textMatrix(2, 3), "ARDESSA BRISAL ANEXO PARVULARIO");
    EXPECT_EQ(v->Text5->text(), common::Pesos(8 * 210000).textoMiles());
    EXPECT_EQ(v->Text4->text(), "12");
    const platform::FlexGrid& m = *v->FlexGrid2;
    ASSERT_EQ(m.rows(), 12) << "nine payments, the annulled one twice, the heading and the empty row";
    EXPECT_EQ(m.textMatrix(8, 6), "-90.000");
    EXPECT_EQ(m.textMatrix(8, 5), "Nulo");
    EXPECT_EQ(v->Text12->text(), common::Pesos(50000 + 180000 + 210000 + 210000).textoMiles());
    // The annulled payment and its -90.000 cancel out, so paid equals charged at 650.000 and the
    // balance is 0.
    EXPECT_EQ(v->Text13->text(), common::Pesos(50000 + 180000 + 210000 + 210000).textoMiles());
    EXPECT_EQ(v->Text14->text(), "0");
    test::GuardaCaptura(*v, "cuenta_corriente");

    emit v->FlexGrid1->cellDoubleClicked(2, 0);
    EXPECT_EQ(m.rows(), 7) << "Emilia's four payments, the annulled one twice";

    auto& cr = common::CrystalReport();
    test::InformesAPdf pdfs(cr, carpeta.path());
    // The summary goes first and the detailed statement second; the checks and file names at the
    // end rely on that order in archivos. The summary prints the grid as the double click left it,
    // with Emilia's payments.
    for (bool detalle : {false, true}) {
        v->pideOpciones = [detalle]() -> std::optional<EleccionImpresionCartola> { return EleccionImpresionCartola{true, detalle}; };
        v->Command3->click();
    }
    v->muestraDeuda = [](Form_Deuda& d) {
        // Heading, twelve months and the empty row, in line with the 12 in Text4.
        EXPECT_EQ(d.FlexGrid->rows(), 14);
        d.pideDestino = []() -> std::optional<EleccionImpresionCartola> { return EleccionImpresionCartola{true, true}; };
        d.Command1->click();
    };
    v->Command2->click();
    dialogs.verify();
    ASSERT_EQ(pdfs.archivos.size(), 3);
    EXPECT_TRUE(test::pdfText(pdfs.archivos[0]).contains("EMILIA JOSEFA VALENZUELA"));
    EXPECT_TRUE(test::pdfText(pdfs.archivos[1]).contains("Boleta N° 806"));
    EXPECT_TRUE(test::pdfText(pdfs.archivos[2]).contains("CARTOLA DE DEUDA AÑO 2026"));
    for (int i = 0; i < 3; ++i)
        test::GuardaPdfCaptura(pdfs.archivos[i], i == 0 ? "cartola_resumida" : i == 1 ? "cartola_detallada" : "cartola_deuda");
}

}  // namespace

namespace {

// A summary whose scratch file cannot be made is told, nothing is printed, and the window goes on.
TEST_F(FormCtaCte, UnaCartolaQueFallaSeAvisa)
{
    Form_cta_cte& v = abre();
    v.Cmb_Agno->setEditText("2025");
    eligeRut(v, "15000001-7");
    // With a plain file under the folder's name, nothing can be written below rpt and the folder
    // cannot be made again. The temporary QFile closes at the end of its statement, but the file
    // stays on disk.
    QDir(carpeta.filePath("rpt")).removeRecursively();
    QFile(carpeta.filePath("rpt")).open(QIODevice::WriteOnly);  // a file where the folder should be
    auto& cr = common::CrystalReport();
    test::InformesAPdf pdfs(cr, carpeta.path());
    v.pideOpciones = []() -> std::optional<EleccionImpresionCartola> { return EleccionImpresionCartola{true, false}; };
    dialogs.expectMessage("Cartola de Cuenta Corriente por Apoderado");
    v.Command3->click();
    dialogs.verify();
    EXPECT_TRUE(pdfs.archivos.isEmpty());
    // A failed launch must leave the report control as empty as a successful one, or its formulas
    // would turn up in the next statement.
    EXPECT_EQ(cr.formula(0), "");
    EXPECT_EQ(cr.dataFile(0), "");
    // The detailed statement still prints.
    v.pideOpciones = []() -> std::optional<EleccionImpresionCartola> { return EleccionImpresionCartola{true, true}; };
    // The detailed statement reads the campus database and not the scratch file, so the blocked
    // folder does not stop it. It also shows that the window still works after the failure.
    v.Command3->click();
    dialogs.verify();
    EXPECT_EQ(pdfs.archivos.size(), 1);
}

}  // namespace
