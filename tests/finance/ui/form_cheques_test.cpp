/*
 * Drives the cheque entry window and two cheque lookup windows against a test database, calling
 * their handlers and reading back their grids, the stored rows and the exported workbooks. A
 * shared fixture supplies a guardian, an enrolled student and two cheque-paid movements. The entry
 * test is one long scenario in which each step starts from the state the previous one left, so its
 * blocks can't be reordered. Expected messages are queued before the click that raises them,
 * because the handler runs inside that click.
 */
#include "common/ui/apertura_cheques.h"
#include "finance/ui/form_consultas_cheques.h"
#include "finance/ui/form_ingreso_cheques.h"

#include "common/lookups.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

// Both numbers are in the stored form, without dots. The cheque form is filled with the dotted
// form of the guardian's number instead.
const QString kAlu = QStringLiteral("22334455-0");
const QString kApo = QStringLiteral("10987654-2");

// A guardian with a student enrolled in 2026 and two cheque-paid movements of 100000.
class VentanasChequesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('016', 'BCI')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'ROJAS', 'PIZARRO', 'PATRICIA')",
                   {kApo});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'SOTO', 'ROJAS', 'ANA')",
                   {kAlu});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {kAlu, kApo});
        // One pass per month, March and April, gives two instalments and one payment of 100000 for
        // each. The link test needs both, so that one movement is left after the other is linked.
        for (int mes = 3; mes <= 4; ++mes) {
            cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc) "
                       "VALUES (?, 'QRB001', 'esco', ?, 2026, ?)",
                       {kAlu, mes, QDate(2026, mes, 5)});
            // Read at once: the next insert on this connection replaces the last id.
            const qint64 dtll = cn.lastInsertId();
            cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago, fech_venc_cptos, "
                       "fech_pago, estado_pago) VALUES (?, 'chqe', 100000, ?, '2026-03-01', 'aprb')",
                       {dtll, QDate(2026, mes, 5)});
            const qint64 mvto = cn.lastInsertId();
            // Ties the payment to its instalment; both ids come from this same pass.
            cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (1, ?, ?)", {dtll, mvto});
        }
    }

    // Fills the form but doesn't save it, so a caller can test a refused save as well as a good
    // one. Only the number and the amount vary; two calls with the same pair therefore describe
    // the same cheque. The holder's name is typed in lower case on purpose, since the test expects
    // it stored in capitals.
    void llenaCheque(Form_Ingreso_Cheques& v, const QString& numero, const QString& monto)
    {
        v.Text3->setText("patricia rojas");
        v.Text4->setText("10.987.654-2");
        v.Text5->setText("222222");
        v.Text6->setText(monto);
        v.Text7->setText("6300123");
        v.Text8->setText("A");
        v.Text9->setText(numero);
        v.txt_verificacion->setText("V1");
        v.txt_banco_plaza->setText("BCI SANTIAGO");
        v.DTPicker1->setDate(QDate(2026, 4, 30));
    }

    // Fixture members outlive the windows, which are locals of the test bodies.
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
};

TEST_F(VentanasChequesTest, APrefilledOpeningShowsTheStudentAndAChequeEnteredThereLinks)
{
    Form_Ingreso_Cheques v;
    common::AperturaCheques a;
    a.nombreAlumno = "SOTO ROJAS ANA";
    a.runAlumno = kAlu;
    a.agno = 2026;
    v.prellena(a);
    EXPECT_TRUE(v.Text1->isReadOnly());
    EXPECT_TRUE(v.List1->isHidden());  // the writes searched nothing
    EXPECT_EQ(v.Text12->text(), kApo);
    EXPECT_EQ(v.Text11->text(), "ROJAS PIZARRO PATRICIA");
    EXPECT_EQ(v.Grid_Mvto_Solo->textMatrix(1, 0), "1");
    EXPECT_EQ(v.Grid_Mvto_Solo->textMatrix(2, 0), "2");
    EXPECT_TRUE(v.Btn_Chq_New->isEnabled());
    EXPECT_FALSE(v.Btn_Chq_Link->isEnabled());

    // A new cheque: the validation stops an empty amount first, then the question, then the save.
    v.Btn_Chq_New->click();
    EXPECT_EQ(v.Text14->text(), kApo);
    llenaCheque(v, "1001", "");
    dialogs.expectMessageExact("El monto del cheque es incorrecto.");
    v.Btn_Grabar_Chq->click();
    // A refused save stays in new-cheque mode with the fields intact, so only the amount has to be
    // corrected before saving again.
    EXPECT_TRUE(v.ModoNuevoCheque);
    v.Text6->setText("150000");
    dialogs.expectMessage("¿Está seguro que los cheques son para colegiatura 2026 ?", Answer::Ok);
    v.Btn_Grabar_Chq->click();
    dialogs.verify();
    EXPECT_FALSE(v.ModoNuevoCheque);
    ASSERT_EQ(v.Grid_Chq_Solo->textMatrix(1, 0), "1");
    EXPECT_EQ(v.Grid_Chq_Solo->textMatrix(1, 7), "150000");
    // Typed as "patricia rojas", stored in capitals.
    EXPECT_EQ(db.connection().scalar("SELECT nom_titular FROM fnza_cheques_recibidos").toString(), "PATRICIA ROJAS");

    // The same cheque again is refused as repeated.
    v.Btn_Chq_New->click();
    // The successful save ended new-cheque mode, so the button is pressed again before refilling.
    // The tuition question still comes first: the repeat is reported only after the user accepts
    // it.
    llenaCheque(v, "1001", "150000");
    dialogs.expectMessage("colegiatura", Answer::Ok).expectMessageExact("Este cheque ya esta ingresado.");
    v.Btn_Grabar_Chq->click();
    dialogs.verify();

    // Link the cheque to the first movement: 100000 of its 150000; the cheque turns yellow.
    v.Grid_Chq_Solo->setRow(1);
    // Setting the row in code is followed by a direct call to the click handler, which does the
    // selecting. The link button is expected to be enabled once a cheque and a movement are both
    // chosen.
    v.Grid_Chq_Solo_Click();
    v.Grid_Mvto_Solo->setRow(1);
    v.Grid_Mvto_Solo_Click();
    ASSERT_TRUE(v.Btn_Chq_Link->isEnabled());
    v.Btn_Chq_Link->click();
    EXPECT_FALSE(v.Btn_Chq_Link->isEnabled());
    // Column 7 holds the cheque's amount and column 8 the part already linked: 100000 of 150000,
    // which leaves 50000 free.
    EXPECT_EQ(v.Grid_Chq_Solo->textMatrix(1, 8), "100000");
    EXPECT_EQ(v.Grid_Chq_Solo->cellBackColor(1, 3), QColor(255, 255, 192));
    EXPECT_EQ(v.Grid_Mvto_Solo->textMatrix(2, 0), "");  // one movement left
    EXPECT_EQ(v.Grid_Chq_Mvto_Ok->textMatrix(1, 0), "1");

    // A linked cheque is not deleted until its link goes.
    dialogs.expectMessage("eliminar el cheque", Answer::Yes).expectMessage("vínculos");
    // Two messages in this order: the user confirms the deletion, and only then is it refused
    // because of the link.
    v.Grid_Chq_Solo->setRow(1);
    v.Grid_Chq_Solo_Backspace();
    dialogs.verify();
    dialogs.expectMessage("eliminar el vinculo", Answer::Yes);
    v.Grid_Chq_Mvto_Ok->setRow(1);
    v.Grid_Chq_Mvto_Ok_Backspace();
    dialogs.verify();
    // Checked in the table as well as in the grid, so a row that only vanished from the screen
    // would not pass.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM fnza_chq_mvto").toInt(), 0);
    EXPECT_EQ(v.Grid_Chq_Mvto_Ok->textMatrix(1, 0), "");
}

TEST_F(VentanasChequesTest, TheCampusVariantLacksTheMainWindowsExtras)
{
    // The same class serves both variants; the profile passed here decides which widgets exist.
    // The missing ones are not created under these names at all, rather than hidden, hence the
    // null results.
    Form_Ingreso_Cheques v(PerfilIngreso::Campus);
    EXPECT_EQ(v.objectName(), "Form_Ingreso_Cheques_tol");
    EXPECT_EQ(v.findChild<QWidget*>("Command1"), nullptr);
    EXPECT_EQ(v.findChild<QWidget*>("txt_dicom"), nullptr);
    EXPECT_EQ(v.findChild<QWidget*>("DTPicker2"), nullptr);
    // Positional initialisation: name, student number and year must stay the first three members,
    // in that order.
    common::AperturaCheques a{"SOTO ROJAS ANA", kAlu, 2026, {}, {}};
    v.prellena(a);
    EXPECT_EQ(v.Grid_Mvto_Solo->cols(), 6);
    EXPECT_EQ(v.Grid_Mvto_Solo->textMatrix(2, 0), "2");
}

// The cells of the first sheet of an .xlsx, by reference ("A1" -> text), read with unzip.
std::map<QString, QString> celdas(const QString& ruta)
{
    // Prints one part of the archive to standard output. If unzip is not installed or the part is
    // missing, the result is empty text and no error is raised here; the callers' checks on cell
    // contents then fail.
    auto lee = [&](const char* parte) {
        QProcess p;
        p.start("unzip", {"-p", ruta, parte});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // Text cells may hold only an index into this table, so the strings must be kept in file
    // order.
    QStringList compartidas;
    const QString ss = lee("xl/sharedStrings.xml");
    static const QRegularExpression si("<si>.*?<t[^>]*>(.*?)</t>.*?</si>");
    for (auto it = si.globalMatch(ss); it.hasNext();)
        compartidas << it.next().captured(1);
    std::map<QString, QString> r;
    static const QRegularExpression c("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(.*?)</c>");
    // Group 1 is a stored value or index, group 2 is text written inline in the cell.
    static const QRegularExpression v("<v>(.*?)</v>|<t[^>]*>(.*?)</t>");
    const QString hoja = lee("xl/worksheets/sheet1.xml");
    for (auto it = c.globalMatch(hoja); it.hasNext();) {
        const auto m = it.next();
        const auto mv = v.match(m.captured(3));
        QString valor = mv.captured(1).isEmpty() ? mv.captured(2) : mv.captured(1);
        // For example, a cell of type "s" with value 3 means the fourth shared string. An index
        // outside the table gives empty text.
        if (m.captured(2).contains("t=\"s\""))
            valor = compartidas.value(valor.toInt());
        // Marks real formulas. Had "=1+1" been exported as one, with a cached result of 2, it
        // would read "FORMULA:2" and fail the comparison with the plain text.
        if (m.captured(3).contains("<f>"))
            valor = "FORMULA:" + valor;
        r[m.captured(1)] = valor;
    }
    return r;
}

TEST_F(VentanasChequesTest, BothLookupsListAndExportWithTextStayingText)
{
    auto& cn = db.connection();
    // Keeps the existing description if the state is already in the table.
    cn.execute("INSERT INTO fnza_estados_cheques (cod_est, estado) VALUES (1, 'Vigente') "
               "ON DUPLICATE KEY UPDATE estado = estado");
    cn.execute("INSERT INTO establecimientos (nom_est) VALUES ('COLEGIO BRISA')");
    // The two cheques differ where the lookups must tell them apart: an account with a literal
    // "%", and entry times one second apart across midnight. The holder's name looks like a
    // formula, and the first row has no user, to exercise the null text.
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
               "run_titular, nom_titular, tel_titular, monto_chq, fec_ingreso, usuario_ingreso) VALUES "
               "(?, '016', '63%01', 'A', '1', '2026-04-30', '10987654-2', '=1+1', '2', 5000, '2026-05-02 23:59:59', NULL), "
               "(?, '016', '6300', 'A', '2', '2026-05-30', '10987654-2', '=1+1', '2', 7000, '2026-05-03 00:00:00', 'ana')",
               {kApo, kApo});
    QTemporaryDir carpeta;

    Form_busqueda_cheques b;
    b.eligeCampo(b.txt_ctacte);
    b.busca(b.txt_ctacte, "%");  // a typed "%" matches only itself
    // As a wildcard, "%" would have listed both accounts.
    ASSERT_EQ(b.lst_ctacte->count(), 1);
    b.lst_ctacte_Click(b.lst_ctacte->item(0)->text());
    ASSERT_TRUE(b.Btn_Ver_Apoderado->isEnabled());
    b.Btn_Ver_Apoderado->click();
    ASSERT_EQ(b.grid->rows(), 2);
    EXPECT_EQ(b.grid->textMatrix(0, 4), "TITULAR");
    EXPECT_EQ(b.grid->textMatrix(1, 12), "30-April-2026");
    // Grid column 0 is not exported, so column 4 lands in D and this column 15 in O.
    EXPECT_EQ(b.grid->textMatrix(1, 15), "Null");
    const QString r1 = carpeta.filePath("busqueda.xlsx");
    b.Command2_Click(r1);
    auto h1 = celdas(r1);
    EXPECT_EQ(h1["D1"], "TITULAR");
    EXPECT_EQ(h1["D2"], "=1+1");
    // Uses count because indexing the map would create the missing cell.
    EXPECT_FALSE(h1.count("O2"));  // "Null" is an empty cell

    Form_Consulta_Titular t;
    t.DTP_inicio->setDate(QDate(2026, 5, 1));
    t.DTP_hasta->setDate(QDate(2026, 5, 2));
    t.Command1->click();
    ASSERT_EQ(t.MSFlexGrid1->rows(), 2);  // 23:59:59 of the last day in, the next midnight out
    EXPECT_EQ(t.MSFlexGrid1->textMatrix(1, 9), "Null");
    const QString r2 = carpeta.filePath("titular.xlsx");
    t.Command2_Click(r2);
    auto h2 = celdas(r2);
    EXPECT_EQ(h2["A1"], "COLEGIO");
    EXPECT_EQ(h2["E2"], "=1+1");
    EXPECT_FALSE(h2.count("I2"));

    // The start now lies after the end, 2 May, so no cheque can match and the search reports it.
    t.DTP_inicio->setDate(QDate(2026, 6, 1));
    dialogs.expectMessageExact("No hay titulares en el rango seleccionado");
    t.Command1->click();
}

}  // namespace
