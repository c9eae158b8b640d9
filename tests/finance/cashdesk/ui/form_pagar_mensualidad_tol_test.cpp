/*
 * Exercises the monthly-fee payment window against a seeded database, driving it through the same
 * widgets and click handlers a cashier would use. The fixture writes one guardian, one student and
 * seven fees, then lends the window its settings and connection through process-wide hooks, which
 * must be set before the window is built and cleared afterwards. The tests open the window, change
 * the fee states in the table, pick the student, and read the grid, totals and hidden values back.
 * The last test measures the layout instead of the amounts.
 */
#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/textos_combo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::FlexGrid;

namespace {

const QString kApoTol = QStringLiteral("12345678-5");
const QString kAluTol = QStringLiteral("22222222-2");

class FormPagarTol : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        agno = QDate::currentDate().year();
        // The hook receives the address of a fixture member, so TearDown must set it back to
        // nullptr before the fixture is destroyed.
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('mes_trabajo', ?), ('CODVQ', 'QRA001')",
                   {QDate::currentDate().toString("yyyyMM")});
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'TOLEDO', 'PARRA', 'EVA')",
                   {kApoTol});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'COLEGIO TOLVENA')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'TOLEDO', 'RIOS', 'LEA')",
                   {kAluTol});
        // Only today gets a UF value. Yesterday therefore has none, which is what the opening test
        // relies on to raise the message.
        cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (?, 39512.34)", {QDate::currentDate()});
        // By due date: incorporation, March, April, the enrolment fee, May, an academy, June annulled.
        cuota("inco", 1, 50000, 1, 15);
        cuota("esco", 3, 100000, 3, 5);
        cuota("esco", 4, 100000, 4, 5);
        // Due on 20 April, after April's own fee on the 5th. Sorted by due date alone it would
        // come fourth, so its second place in the grid proves it was moved forward.
        cuota("ct00", 2, 90000, 4, 20);
        cuota("esco", 5, 100000, 5, 5);
        const Folio academia = cuota("aca0", 1, 15000, 5, 10);
        cn.execute("UPDATE fnza_detalle_mensualidad SET tipo_taller = 'ACADEMIA', taller = 'FUTBOL' WHERE folio_dtll = ?",
                   {academia});
        cuota("esco", 6, 100000, 6, 5);
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }

    // Inserts the fee through the base fixture's detalle(), then sets its due date with a separate
    // update keyed by the folio. The folio is returned so a caller can adjust the same row, as the
    // academy does.
    Folio cuota(const char* concepto, int mes, qint64 monto, int mesVenc, int diaVenc)
    {
        const Folio f = detalle(kAluTol, kApoTol, QString::fromLatin1(concepto), mes, monto, "QRA001", agno);
        cn.execute("UPDATE fnza_detalle_mensualidad SET fech_venc = ? WHERE folio_dtll = ?",
                   {QDate(agno, mesVenc, diaVenc), f});
        return f;
    }
    // The opening's fix-ups left behind: May protested, June annulled.
    void estadosDelLibro()
    {
        cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'prot' WHERE concepto = 'esco' AND mes = 5");
        cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'nula' WHERE concepto = 'esco' AND mes = 6");
    }
    // Searches by surname, takes the single match with Return, then clicks the first student row
    // to load the fees. The ASSERT lines leave only this helper when they fail; the calling test
    // carries on.
    void eligeAlumno(Form_Pagar_Mensualidad_tol& w)
    {
        QTest::keyClicks(w.Text1, "toledo");
        w.buscador()->buscaAhora();
        ASSERT_EQ(w.List1->count(), 1);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        ASSERT_EQ(w.Text2->text(), kApoTol);
        w.Grilla_Click(1);
    }
    // Skips the header and the last row: a grid of 9 rows yields rows 1 to 7, one for each fee.
    QStringList columna(const FlexGrid* g, int col)
    {
        QStringList r;
        for (int i = 1; i + 1 < g->rows(); ++i)
            r << g->textMatrix(i, col);
        return r;
    }
    // Joins the seven values in a fixed order so one comparison covers them all. With no workshop
    // marked its name is empty, hence the two bars together in "0|0|0|0|0||0".
    QString ocultos(const Form_Pagar_Mensualidad_tol& w)
    {
        return QStringList{w.incor, w.matric, w.c_co, w.t_cu, w.taller, w.nombre_taller, w.txt_gastos_cobranza}.join('|');
    }

    int agno = 0;
    AjustesCaja ajustes;
};

TEST_F(FormPagarTol, AbreConLaUFDeHoyYSusMarcos)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    EXPECT_EQ(w.dtp_fecha_uf->date(), QDate::currentDate());
    EXPECT_EQ(w.txt_uf->text(), "39512.34");
    {
        // A day without a value: told once, though no guardian is loaded.
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("No se ha ingresado valor de la UF del dia seleccionado");
        w.dtp_fecha_uf->setDate(QDate::currentDate().addDays(-1));
        EXPECT_EQ(w.txt_uf->text(), "");
    }
    // The scripted dialogs are out of scope by now; going back to a day with a value is expected
    // to need no message.
    w.dtp_fecha_uf->setDate(QDate::currentDate());
    EXPECT_EQ(w.txt_uf->text(), "39512.34");

    EXPECT_EQ(w.Frame_UF->title(), "Valor UF");
    EXPECT_EQ(w.Frame_taller->title(), "Academia Deportiva");
    EXPECT_EQ(test::TextosCombo(w.cb_tipo_taller), QStringList({"ACADEMIA", "SELECCION"}));
    EXPECT_EQ(test::TextosCombo(w.cb_tipo_cliente), QStringList({"ALUMNO", "APODERADO"}));
    EXPECT_EQ(w.frame_gastos_cobranza->title(), "Gastos de cobranza");
    // isHidden() reports the widget's own state. isVisible() would be false for everything here,
    // because the window has not been shown yet.
    EXPECT_TRUE(w.Frame_taller->isHidden());
    EXPECT_TRUE(w.frame_gastos_cobranza->isHidden());
    EXPECT_EQ(w.cmd_gastos_cobranza->text(), "Multas");
    EXPECT_EQ(w.cmd_taller->text(), "Agregar Taller");
    EXPECT_FALSE(w.cmd_gastos_cobranza->isHidden());
    EXPECT_TRUE(w.cmd_taller->isEnabled());
    for (const char* nombre : {"txt_uf", "dtp_fecha_uf", "Frame_taller", "cb_tipo_taller", "cb_tipo_cliente",
                               "frame_gastos_cobranza", "cmd_gastos_cobranza", "cmd_taller"})
        EXPECT_NE(w.findChild<QWidget*>(nombre), nullptr) << nombre;
    EXPECT_EQ(w.perfil().textoCommand1, std::string("Salir"));
    EXPECT_TRUE(w.perfil().protCian);
    EXPECT_FALSE(w.perfil().descuentos);
    // Nothing marked: the totals with their sign position, the hidden values plain.
    EXPECT_EQ(w.Text3->text(), " 0");
    EXPECT_EQ(w.Text5->text(), " 0");
    EXPECT_EQ(ocultos(w), "0|0|0|0|0||0");

    // Shown first, otherwise the isVisible() check after the click would pass without the button
    // doing anything.
    w.show();
    w.Command1_Click();  // "Salir"
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FormPagarTol, LasCuotasVanConLaMatriculaAdelanteYLosOcultosSiguenLaSeleccion)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    // Runs before the student is picked, so the grid loads with May protested and June annulled.
    estadosDelLibro();
    eligeAlumno(w);
    ASSERT_EQ(w.GrillaDtll->rows(), 9);
    EXPECT_EQ(columna(w.GrillaDtll, 15), QStringList({"inco", "ct00", "esco", "esco", "esco", "aca0", "esco"}));
    EXPECT_EQ(columna(w.GrillaDtll, 1).mid(2, 3),
              QStringList({common::NombreMes(3), common::NombreMes(4), common::NombreMes(5)}));
    QStringList academias;
    for (const auto& f : w.detalles())
        academias << f.textoTaller;
    EXPECT_EQ(academias, QStringList({"", "", "", "", "", "ACADEMIA - FUTBOL", ""}));
    ASSERT_EQ(w.GrillaDtll->cols(), 18);
    EXPECT_EQ(columna(w.GrillaDtll, 17), academias);
    // The workshop text stays readable in column 17, but zero width keeps it off the screen.
    EXPECT_EQ(w.GrillaDtll->colWidth(17), 0);
    EXPECT_EQ(w.GrillaDtll->cellBackColor(5, 3), QColor(0, 255, 255));  // May, protested and owed

    w.GrillaDtll_DblClick(3);  // March, with the incorporation and the enrolment fee above it
    EXPECT_EQ(ocultos(w), "50000|90000|100000|1|0||0");
    EXPECT_EQ(w.Text3->text(), " 240000");
    EXPECT_EQ(w.TxtMonto1->text(), " 240000");
    w.GrillaDtll_DblClick(7);  // June is annulled: everything above it, itself not
    // May counts although protested, so three monthly fees give 300000. With 50000, 90000 and the
    // academy's 15000 the total is 455000; June adds nothing.
    EXPECT_EQ(ocultos(w), "50000|90000|300000|3|15000|ACADEMIA - FUTBOL|0");
    EXPECT_EQ(w.montosOcultos().tCu, 3);
    EXPECT_EQ(w.GrillaDtll->cellBackColor(5, 3), QColor(255, 224, 192));  // May, protested and owed
    EXPECT_EQ(w.GrillaDtll->cellBackColor(7, 3), QColor(255, 255, 255));
    EXPECT_EQ(w.Text3->text(), " 455000");
    w.GrillaDtll_DblClick(2);  // unmarking the enrolment fee unmarks every fee below it
    EXPECT_EQ(ocultos(w), "50000|0|0|0|0||0");
    EXPECT_EQ(w.GrillaDtll->cellBackColor(5, 3), QColor(0, 255, 255));
}

// The window on the cashiers' work area.
TEST_F(FormPagarTol, CabeEnElAreaDeTrabajo)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    estadosDelLibro();
    eligeAlumno(w);
    w.GrillaDtll_DblClick(6);
    // Checked before resizing: if the contents needed more than 1090 by 706, the window could not
    // fit the area at all.
    const QSize minimo = w.minimumSizeHint();
    EXPECT_LE(minimo.width(), 1090) << minimo.width();
    EXPECT_LE(minimo.height(), 706) << minimo.height();
    w.resize(1090, 706);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The picture is saved only when the variable is set, and its value is used as the target
    // folder.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/pago_tol.png");
    // Only visible push buttons are measured; check boxes and radio buttons are also
    // QAbstractButton and are skipped by the cast.
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || qobject_cast<QPushButton*>(b) == nullptr)
            continue;
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << b->objectName().toStdString();
        // Buttons may sit inside frames, so the corner is mapped to window coordinates before
        // testing that the whole button lies inside.
        EXPECT_TRUE(w.rect().contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
}

}  // namespace
