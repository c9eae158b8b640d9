/*
 * Exercises the two extra charges a cashier can add from the monthly payment window: a workshop or
 * academy, and collection costs. Each test finds a guardian, clicks a student's row, opens a
 * charge's frame and presses its add button, then checks both the window and the database rows. A
 * saved charge reloads the plan and leaves no student chosen, so a test that adds a second charge
 * clicks a row again. The first fixture seeds a small family of its own, while the second runs
 * over the demo data switched to another campus. Both hand the window their cash settings through
 * a program-wide pointer that must be cleared before the fixture goes.
 */
#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"

#include "common/conexion.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "jornada/revision_libros.h"
#include "platform/ui/grid.h"
#include "platform/values.h"
#include "students/recorrido_demo.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

const QString kApoCargosTol = QStringLiteral("12345678-5");
const QString kAluCargosTol1 = QStringLiteral("22222222-2");
const QString kAluCargosTol2 = QStringLiteral("33333333-3");

// One guardian with two students, each given a fee outside month 1. Month 1 therefore starts
// without detail rows, and whatever a test finds there comes from the charges it added.
class CargosTol : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below use its database and connection.
        FinanzasTest::SetUp();
        // The year follows the clock because the working month and the UF row below are today's
        // too; a fixed year would drift away from them.
        agno = QDate::currentDate().year();
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        // A comma for decimals and a dot for thousands, whatever the machine uses, so that
        // "15.000" typed in an amount box is read as 15000.
        platform::setSeparators(u',', u'.');
        // One statement adds both settings; the bound value is the current month as year and
        // month, for example 202604.
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('mes_trabajo', ?), ('CODVQ', 'QRA001')",
                   {QDate::currentDate().toString("yyyyMM")});
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'TOLEDO', 'PARRA', 'EVA')",
                   {kApoCargosTol});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'COLEGIO TOLVENA')");
        // Today's UF, which the window's reloads price the plan at (its fees here are not in UF).
        cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (CURDATE(), 39512.34)");
        for (const QString& alu : {kAluCargosTol1, kAluCargosTol2}) {
            cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'TOLEDO', 'RIOS', ?)",
                       {alu, alu == kAluCargosTol1 ? "LEA" : "IVO"});
            detalle(alu, kApoCargosTol, "esco", 3, 100000, "QRA001", agno);
        }
    }
    void TearDown() override
    {
        // The separators, the connection and the settings pointer outlive a test, so each is
        // undone here. The pointer refers to a member of this fixture and would dangle once the
        // fixture is destroyed.
        platform::setSeparators(separadores_.decimal, separadores_.miles);
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }

    // Leaves the guardian chosen but no student: the tests click a grid row afterwards. The search
    // is run at once instead of waiting for the window to start it, and must give exactly one name
    // before Return picks it. A failed ASSERT here ends only this helper, not the test that called
    // it.
    void eligeApoderado(Form_Pagar_Mensualidad_tol& w)
    {
        QTest::keyClicks(w.Text1, "toledo");
        w.buscador()->buscaAhora();
        ASSERT_EQ(w.List1->count(), 1);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        ASSERT_EQ(w.Text2->text(), kApoCargosTol);
    }
    // Typed key by key, each with its own text, as a keyboard sends it.
    void teclea(QLineEdit* caja, const QString& texto)
    {
        for (const QChar c : texto) {
            // The character travels as the event's text with no key code, so letters such as ñ and
            // ú reach the box without needing a key of their own.
            QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(caja, &pulsa);
        }
    }
    // State and amount of month 1 as one string, such as "impg 15000", so one comparison covers
    // both.
    QString mesUno()
    {
        return texto("SELECT CONCAT_WS(' ', estado_mens, monto_mens) FROM fnza_mensualidad WHERE mes = 1 AND agno = ?",
                     {agno});
    }
    QStringList columna(const platform::FlexGrid* g, int col)
    {
        QStringList r;
        // Row 0 holds the headers and the last row is the empty one, so both are skipped: a grid
        // of 4 rows gives rows 1 and 2.
        for (int i = 1; i + 1 < g->rows(); ++i)
            r << g->textMatrix(i, col);
        return r;
    }

    int agno = 0;
    AjustesCaja ajustes;
    // Read while the fixture is being constructed, before SetUp changes the separators, so it
    // holds the values TearDown has to restore.
    common::Separadores separadores_ = common::Separadores::DeLaEstacion();
};

}  // namespace

// Without a student both buttons only give a message and their frames stay hidden. With one
// chosen, each opening starts from blank values, whatever was typed before.
TEST_F(CargosTol, SinAlumnoNoSeAbrenYAbiertosEmpiezanVacios)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Debe seleccionar un alumno antes de ingresar el taller");
        d.expectMessageExact("Debe seleccionar un alumno antes de ingresar gastos de cobranza");
        w.cmd_taller->click();
        w.cmd_gastos_cobranza->click();
        EXPECT_EQ(d.messages().at(0).icon, platform::Icon::Information);
    }
    EXPECT_TRUE(w.Frame_taller->isHidden());
    EXPECT_TRUE(w.frame_gastos_cobranza->isHidden());

    eligeApoderado(w);
    w.Grilla_Click(1);
    w.cmd_taller->click();
    EXPECT_FALSE(w.Frame_taller->isHidden());
    EXPECT_EQ(w.cb_tipo_taller->currentText(), "");
    EXPECT_EQ(w.cb_tipo_cliente->currentText(), "");
    // Typed in lower case and expected in capitals, accented letters included.
    teclea(w.txt_taller, QStringLiteral("futbol ñandú"));
    EXPECT_EQ(w.txt_taller->text(), "FUTBOL ÑANDÚ");
    w.txt_monto->setText("5");
    w.cb_tipo_taller->setCurrentIndex(1);
    // This is the frame's exit button despite its prefix. The name, amount and type filled in
    // above must be gone when the frame opens again.
    w.txt_salir->click();
    EXPECT_TRUE(w.Frame_taller->isHidden());
    w.cmd_taller->click();
    EXPECT_EQ(w.txt_taller->text(), "");
    EXPECT_EQ(w.txt_monto->text(), "");
    EXPECT_EQ(w.cb_tipo_taller->currentText(), "");

    // The second turn is the one that matters: the 1234 written in the first must have gone back
    // to "0", although the frame was never closed in between.
    for (int vez = 0; vez < 2; ++vez) {
        w.cmd_gastos_cobranza->click();
        EXPECT_EQ(w.txt_monto_cobranza->text(), "0");
        w.txt_monto_cobranza->setText("1234");
    }
    w.cmd_salir_cobranza->click();
    EXPECT_TRUE(w.frame_gastos_cobranza->isHidden());
    // Opening, filling and leaving the frames without adding must not write to the history log.
    EXPECT_EQ(filas("fnza_historico_log"), 0);
}

// A name pasted longer than the column is refused naming the field; the box keeps what it had.
TEST_F(CargosTol, UnNombreLargoPegadoSeRechaza)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeApoderado(w);
    w.Grilla_Click(1);
    w.cmd_taller->click();
    // The window has to be on screen for the box to take the focus and receive the paste shortcut.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClicks(w.txt_taller, "tenis");
    // With 61 characters the paste is refused whole, not cut to fit, so the box still reads
    // "TENIS" afterwards.
    QGuiApplication::clipboard()->setText(QString(61, QLatin1Char('X')));
    {
        test::ScriptedDialogs d;
        d.expectMessage("Taller");
        w.txt_taller->setFocus();
        QTest::keyClick(w.txt_taller, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(w.txt_taller->text(), "TENIS");
}

// "Agregar" stores the academy, shows its message after the commit, hides the frame and loads the
// plan as a year change does: the month rows raised, the students listed, no details until one is chosen.
TEST_F(CargosTol, AgregarGuardaYRecargaElPlan)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeApoderado(w);
    w.Grilla_Click(1);
    // Kept before adding, because the reload that follows a saved charge leaves no student chosen.
    const QString alumno = w.runAlumno();
    w.cmd_taller->click();
    QTest::keyClicks(w.txt_taller, "futbol");
    w.txt_monto->setText("15.000");
    {
        test::ScriptedDialogs d;
        // Name and amount are filled in but both lists are still blank, which is enough to refuse
        // the charge. The frame keeps its values, so only the lists need choosing before the
        // second press.
        d.expectMessageExact("Debe ingresar todos los datos");
        w.cmd_agregar->click();
    }
    w.cb_tipo_taller->setCurrentIndex(0);
    w.cb_tipo_cliente->setCurrentIndex(1);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Academia ha sido creada satisfactoriamente");
        w.cmd_agregar->click();
    }
    EXPECT_TRUE(w.Frame_taller->isHidden());
    EXPECT_FALSE(w.Frame_Info->isHidden());
    // The title ends after "de " because no month is chosen after the reload.
    EXPECT_EQ(w.Frame_Info->title(), "Información Adicional Mes de ");
    EXPECT_EQ(mesUno(), "impg 15000");
    // The lists are stored as their texts: index 0 of the type gave ACADEMIA and index 1 of the
    // customer gave APODERADO.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', run_alu, concepto, taller, tipo_taller, tipo_cliente, monto_taller) FROM "
                    "fnza_detalle_mensualidad WHERE mes = 1"),
              alumno + "|aca0|FUTBOL|ACADEMIA|APODERADO|15000");
    EXPECT_EQ(w.Grilla->rows(), 4);        // both students and the empty row
    EXPECT_EQ(w.GrillaDtll->rows(), 2);    // headers and the empty row
    EXPECT_TRUE(columna(w.GrillaMens, 0).join(' ').contains(QStringLiteral("10/01/%1").arg(agno))) << columna(w.GrillaMens, 0).join(' ').toStdString();

    // A fine for the second student, refused at 0 first; the frame stays open with what it has.
    w.Grilla_Click(2);
    w.cmd_gastos_cobranza->click();
    {
        // The box opens at "0", so pressing the button without typing an amount is the refused
        // case.
        test::ScriptedDialogs d;
        d.expectMessageExact("Debe ingresar un monto numerico");
        w.cmd_agregar_cobranza->click();
    }
    EXPECT_FALSE(w.frame_gastos_cobranza->isHidden());
    w.txt_monto_cobranza->setText("2.500");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Gastos de cobranza han sido creado satisfactoriamente");
        w.cmd_agregar_cobranza->click();
    }
    EXPECT_TRUE(w.frame_gastos_cobranza->isHidden());
    // The month row belongs to the guardian, so charges of both students add up in it: 15000 for
    // the first one's academy plus 2500 for the second one's fine is 17500.
    EXPECT_EQ(mesUno(), "impg 17500");
    // Just two entries, in the order the charges were saved: the refused attempts left none.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion ORDER BY id) FROM fnza_historico_log"), "Agregar Taller,Multas");
}

// The student is the one chosen when "Agregar" is pressed: the grid's empty row chosen with the
// frame open stores nothing.
TEST_F(CargosTol, ConLaFilaVaciaElegidaNoSeGuardaNada)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeApoderado(w);
    w.Grilla_Click(1);
    w.cmd_taller->click();
    QTest::keyClicks(w.txt_taller, "futbol");
    w.txt_monto->setText("15.000");
    w.cb_tipo_taller->setCurrentIndex(0);
    w.cb_tipo_cliente->setCurrentIndex(0);
    // The last row is the empty one. Every field is already valid at this point, so the missing
    // student is the only reason left for the refusal.
    w.Grilla_Click(w.Grilla->rows() - 1);
    ASSERT_EQ(w.runAlumno(), "");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Debe seleccionar un alumno antes de ingresar el taller");
        w.cmd_agregar->click();
    }
    // The frame stays open after the refusal, and neither a detail nor a log entry is written.
    EXPECT_FALSE(w.Frame_taller->isHidden());
    EXPECT_EQ(filas("fnza_detalle_mensualidad WHERE mes = 1"), 0);
    EXPECT_EQ(filas("fnza_historico_log"), 0);
}

// Opens both charge frames together, the case that needs the most room, and checks that the window
// still fits in 1090 by 706 with its controls usable.
TEST_F(CargosTol, LosMarcosCabenEnElAreaDeTrabajo)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeApoderado(w);
    w.Grilla_Click(1);
    w.cmd_taller->click();
    w.cmd_gastos_cobranza->click();
    EXPECT_TRUE(w.Frame_Info->isHidden());
    // Checked before resizing: if the layout needed more than this, the resize below could not
    // give the size being tested.
    const QSize minimo = w.minimumSizeHint();
    EXPECT_LE(minimo.width(), 1090) << minimo.width();
    EXPECT_LE(minimo.height(), 706) << minimo.height();
    w.resize(1090, 706);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A picture is saved only when the variable names a folder; the checks do not depend on it.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/pago_tol_cargos.png");
    for (QWidget* c : std::initializer_list<QWidget*>{w.txt_taller, w.txt_monto, w.cb_tipo_taller, w.cb_tipo_cliente,
                                                       w.cmd_agregar, w.txt_salir, w.txt_monto_cobranza,
                                                       w.cmd_agregar_cobranza, w.cmd_salir_cobranza}) {
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
        // The control's corner is converted to the window's coordinates first, since its own
        // position is relative to its parent frame.
        EXPECT_TRUE(w.rect().contains(QRect(c->mapTo(&w, QPoint(0, 0)), c->size()))) << c->objectName().toStdString();
        EXPECT_GE(c->height(), c->minimumSizeHint().height()) << c->objectName().toStdString();
    }
}

namespace {

// The demo as scripts/run makes it with KALMEO_CAMPUS=QRA001: the switch, then the campus's own rows.
class CargosTolDemo : public test::RecorridoDemo {
protected:
    // Set in the constructor so that the settings are in place before the base fixture's SetUp
    // runs. The destructor's body clears the pointer while the member it refers to still exists.
    CargosTolDemo() { setAjustesCajaParaPruebas(&ajustes); }
    ~CargosTolDemo() override { setAjustesCajaParaPruebas(nullptr); }
    void aTolvena()
    {
        // A session variable lives only in its connection, so the script that follows has to run
        // on this same one.
        cn().execute("SET @campus = 'QRA001'");
        test::runSqlFile(cn(), test::sourceDir() + QStringLiteral("/db/demo/campus/cambio.sql"));
        const QDir dir(test::sourceDir() + QStringLiteral("/db/demo/qra001"));
        // The files run in name order, so a file that needs another's rows must sort after it.
        for (const QString& archivo : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            test::runSqlFile(cn(), dir.filePath(archivo));
    }
    AjustesCaja ajustes;
};

}  // namespace

// At the demo's QRA001 a cashier finds Paula Vergara, whose January holds Martín's academy and
// fine, and adds Sofía's first academy and a fine: January rises by both, and the books agree.
TEST_F(CargosTolDemo, UnaCajeraAgregaUnaAcademiaYUnaMultaEnLaDemostracion)
{
    // The campus is switched before the menu opens the window, so the window loads with the new
    // campus's data.
    aTolvena();
    auto* w = qobject_cast<Form_Pagar_Mensualidad_tol*>(desdeMenu("Fnza_9", "Form_Pagar_Mensualidad_tol"));
    ASSERT_NE(w, nullptr);
    const int i = w->Combo1->findText("2026");
    ASSERT_GE(i, 0);
    w->Combo1->setCurrentIndex(i);
    QTest::keyClicks(w->Text1, "vergara");
    w->buscador()->buscaAhora();
    const QList<QListWidgetItem*> hallados = w->List1->findItems("VERGARA SOTO PAULA ANDREA", Qt::MatchExactly);
    ASSERT_EQ(hallados.size(), 1);
    w->buscador()->eligeNombre(w->List1->row(hallados.front()));
    ASSERT_EQ(w->Text2->text(), "15777888-9");
    const auto enero = [&] {
        return cn().scalar("SELECT CONCAT_WS(' ', estado_mens, monto_mens) FROM fnza_mensualidad WHERE run_apo = "
                           "'15777888-9' AND mes = 1 AND agno = 2026").toString();
    };
    EXPECT_EQ(enero(), "impg 33000");
    // Row 0 is the header, so a value still at 0 after the loop means the student was not listed,
    // and the check below stops the test.
    int sofia = 0;
    for (int f = 1; f + 1 < w->Grilla->rows(); ++f)
        if (w->Grilla->textMatrix(f, 0) == "24555777-9")
            sofia = f;
    ASSERT_GT(sofia, 0);
    w->Grilla_Click(sofia);
    w->cmd_taller->click();
    QTest::keyClicks(w->txt_taller, "natacion");
    w->txt_monto->setText("20000");
    w->cb_tipo_taller->setCurrentIndex(0);
    w->cb_tipo_cliente->setCurrentIndex(0);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Academia ha sido creada satisfactoriamente");
        w->cmd_agregar->click();
    }
    // Saving the academy reloaded the plan and dropped the choice, so the same row is clicked
    // again before the fine.
    w->Grilla_Click(sofia);
    w->cmd_gastos_cobranza->click();
    w->txt_monto_cobranza->setText("5000");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Gastos de cobranza han sido creado satisfactoriamente");
        w->cmd_agregar_cobranza->click();
    }
    // 33000 already there, plus 20000 for the academy and 5000 for the fine, is 58000.
    EXPECT_EQ(enero(), "impg 58000");
    EXPECT_EQ(cn().scalar("SELECT GROUP_CONCAT(concepto ORDER BY folio_dtll) FROM fnza_detalle_mensualidad WHERE run_alu = "
                          "'24555777-9' AND mes = 1").toString(),
              "aca0,gco0");
    // Counts this guardian's months whose amount differs from the sum of their details; zero means
    // both tables tell the same story.
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_mensualidad m WHERE m.run_apo = '15777888-9' AND m.monto_mens <> "
                          "(SELECT SUM(d.monto_tot_cuota) FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)")
                  .toLongLong(),
              0);
    // The number of entries looked at is checked as well, since a check that looked at none could
    // also come back without failures.
    const test::Revision bitacora = test::RevisaCargosCajaConBitacora(cn());
    EXPECT_TRUE(bitacora.ok()) << bitacora.fallas.join("; ").toStdString();
    EXPECT_EQ(bitacora.revisadas, 4);
    captura(w, "pago_tol_cargos_demo");
}
