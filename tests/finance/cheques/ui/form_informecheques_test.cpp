/*
 * Checks the cheque report window: which search frame each option shows, what a search refuses or
 * lists, how the tab key travels, and how the window recovers from a failing statement. The
 * fixture stores a small payment history and opens the window for 2026; the tests then click
 * options and buttons as a user would and read the grid. A search fills the grid and locks the
 * cheque type frame until the list is cleared. That lock and the grid's contents are the state
 * most checks turn on.
 */
#include "finance/cheques/ui/form_informecheques.h"

#include "common/ui/selector_curso_ui.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/falla_sentencia.h"
#include "testkit/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Two years of one student paid by cheque: March 2025 by cheque 100, March and April 2026 by
// cheque 200, dated long ago so they read collected.
class FormInformeCheques : public ::testing::Test {
protected:
    // Cheque 100 covers one instalment of 30000. Cheque 200, of 50000, is split into two of 25000,
    // so the 2026 list has two rows for one cheque. The guardian is tied to the student for 2026
    // alone.
    FormInformeCheques()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('12345678-5', 'ROJAS', 'SOTO', 'ANA')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('11111111-1', 'PEREZ', 'ROJAS', 'TOMAS')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('11111111-1', '12345678-5', 2026)");
        const qint64 c100 = cheque("100", QDate(2025, 3, 1), 30000);
        const qint64 c200 = cheque("200", QDate(2026, 3, 1), 50000);
        pago(2025, 3, 30000, c100);
        pago(2026, 3, 25000, c200);
        pago(2026, 4, 25000, c200);
    }
    // Stores a cheque in the portfolio under the year of its date and returns its folio, which
    // pago() needs for the link.
    qint64 cheque(const char* numero, const QDate& fecha, qint64 monto)
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, chq_fecha, banco, cta_cte, chq_serie, "
                   "chq_numero, run_titular, nom_titular, tel_titular, monto_chq) "
                   "VALUES ('12345678-5', ?, 'cart', ?, '001', '123', 'A', ?, '5555555-5', 'JUAN PEREZ', '222', ?)",
                   {fecha.year(), fecha, QString::fromLatin1(numero), monto});
        return cn.lastInsertId();
    }
    // Builds the whole chain the report follows: instalment, movement, the row joining the two,
    // and the row tying the movement to the cheque. Each new folio is read right after its insert,
    // because the next insert would replace lastInsertId().
    void pago(int agno, int mes, qint64 monto, qint64 chq)
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_tot_cuota) "
                   "VALUES ('11111111-1', 'esco', ?, ?, ?, ?)",
                   {mes, agno, QDate(agno, mes, 5), monto});
        const qint64 dtll = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago, estado_pago) "
                   "VALUES (?, 'chqe', ?, 'aprb')",
                   {dtll, monto});
        const qint64 mvto = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (1, ?, ?)", {dtll, mvto});
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) VALUES (?, ?, ?)", {chq, mvto, monto});
    }
    void abre()
    {
        // The year is loaded before showing. The events are then processed so that visibility and
        // positions are settled before a test clicks.
        w.Carga(2026);
        w.show();
        QApplication::processEvents();
    }
    // The click goes near the left edge because a radio button reacts on its mark and text; the
    // centre of a wide button may lie beyond both.
    static void elige(QRadioButton* opcion) { QTest::mouseClick(opcion, Qt::LeftButton, {}, QPoint(5, 5)); }
    // The frames that must be usable again after a failed search. frame_busqueda is not among
    // them, as it has to end hidden instead.
    std::vector<QGroupBox*> marcos()
    {
        return {w.frame_por, w.Frame5, w.Frame2, w.frame_reporte, w.frame_curso, w.frame_alumno, w.frame_banco,
                w.frame_apoderado, w.frame_todos};
    }
    bool vacia() const
    {
        // An empty grid keeps its heading and one blank row, so it has 2 rows, the same as a list
        // with one result. The text of the first cell tells the two apart.
        return w.grid_listado_cheques->rows() == 2 && w.grid_listado_cheques->textMatrix(1, 0).isEmpty() &&
               !w.grillaConFilas();
    }

    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    // Declared last, so the window is built once the database, session and dialogs exist, and is
    // destroyed before them.
    Form_InformeCheques w;
};

TEST_F(FormInformeCheques, OpensOnTheStudentSearch)
{
    abre();
    EXPECT_EQ(w.windowTitle(), "Informe de Cheques");
    EXPECT_TRUE(w.opt_alumno->isChecked());
    EXPECT_TRUE(w.opt_Todos->isChecked());
    EXPECT_TRUE(w.opt_Pantalla->isChecked());
    EXPECT_TRUE(w.frame_alumno->isVisible());
    for (QGroupBox* oculto : {w.frame_apoderado, w.frame_banco, w.frame_curso, w.frame_todos, w.frame_busqueda})
        EXPECT_FALSE(oculto->isVisible()) << oculto->objectName().toStdString();
    for (QCheckBox* todos : {w.chec_tod_alu, w.chec_tod_apo, w.chec_tod_ban, w.chec_tod_cur})
        EXPECT_FALSE(todos->isChecked());
    EXPECT_TRUE(w.cmd_sincheque->isVisible());
    EXPECT_TRUE(w.Frame5->isEnabled());
    EXPECT_TRUE(vacia());
    EXPECT_EQ(w.selectores->agnoInforme(), "2026");
    EXPECT_EQ(w.seleccion().agno, 2026);
    // isHidden() looks at the box's own flag. isVisible() would be false here whatever the flag
    // says, since the course frame around it is not shown.
    EXPECT_FALSE(w.selectores->curso->Check_Letra->isHidden());
    EXPECT_EQ(w.progreso->maximum(), 100);
    // Every picker sits in its frame.
    EXPECT_TRUE(w.frame_alumno->isAncestorOf(w.selectores->txt_Alumno));
    EXPECT_TRUE(w.frame_banco->isAncestorOf(w.selectores->cb_banco));
    EXPECT_TRUE(w.frame_curso->isAncestorOf(w.selectores->curso));
    EXPECT_TRUE(w.frame_todos->isAncestorOf(w.selectores->cb_fec_tod));
    dialogs.verify();
}

TEST_F(FormInformeCheques, VerRefusesAnIncompleteSelectionAndChangesNothing)
{
    abre();
    // One row of the table: the option to choose, its search button, what to fill in first, and
    // the refusal expected.
    struct Caso {
        QRadioButton* opcion;
        QPushButton* ver;
        std::function<void()> llena;
        const char* mensaje;  // nullptr: the search runs
    };
    SelectoresChequesUi& sel = *w.selectores;
    // The refused cases come first, before a search has run, so Frame5 is still enabled from the
    // opening when they check it. The cases share one window, and what one fills in stays for the
    // next unless the window clears it.
    const Caso casos[] = {
        {w.opt_alumno, w.btn_ver_alumno, [&] { sel.txt_Alumno->setText("PEREZ"); },
         "Para realizar la busqueda debe seleccionar un alumno"},
        {w.opt_apoderado, w.cmd_ver_apoderado, [&] { sel.txt_RutApo->setText("12345678-5"); },
         "Para realizar busqueda debe primero seleccionar un apoderado"},
        {w.opt_banco, w.btn_ver_banco, [] {}, "Para realizar la busqueda debe primero seleccionar un banco o titular"},
        // With its box ticked, or a holder alone, the search runs.
        {w.opt_alumno, w.btn_ver_alumno, [&] { w.chec_tod_alu->setChecked(true); }, nullptr},
        {w.opt_banco, w.btn_ver_banco, [&] { sel.txt_Titular->setText("JUAN PEREZ"); }, nullptr},
        {w.opt_curso, w.Btn_Ver_Lista, [] {}, nullptr},
        {w.opt_General, w.btn_ver_todos, [] {}, nullptr},
    };
    for (const Caso& c : casos) {
        elige(c.opcion);
        c.llena();
        // The value 7 is a marker. A refused search must leave it alone, while one that runs ends
        // at 100, even when it finds nothing.
        w.progreso->setValue(7);
        if (c.mensaje) {
            dialogs.expectMessageExact(QString::fromUtf8(c.mensaje));
        } else if (c.opcion == w.opt_curso) {
            // No course chosen in an empty campus: nothing found.
            dialogs.expectMessageExact(QStringLiteral("La busqueda no arrojo resultados"));
        }
        // The expected message has to be queued before this click, because the dialog is answered
        // while the click is being handled.
        QTest::mouseClick(c.ver, Qt::LeftButton);
        dialogs.verify();
        if (c.mensaje) {
            EXPECT_EQ(w.progreso->value(), 7) << c.mensaje;
            EXPECT_TRUE(w.Frame5->isEnabled()) << c.mensaje;
        } else {
            EXPECT_EQ(w.progreso->value(), 100);
            EXPECT_FALSE(w.Frame5->isEnabled());
            EXPECT_TRUE(w.frame_por->isEnabled());
        }
    }
}

TEST_F(FormInformeCheques, ListsTheReportYearThatThePicksChose)
{
    abre();
    elige(w.opt_General);
    EXPECT_FALSE(w.frame_alumno->isVisible());
    EXPECT_TRUE(w.frame_todos->isVisible());
    QTest::mouseClick(w.btn_ver_todos, Qt::LeftButton);
    // The heading plus the March and April instalments of 2026; the one of 2025 stays out.
    ASSERT_EQ(w.grid_listado_cheques->rows(), 3);
    EXPECT_TRUE(w.grillaConFilas());
    EXPECT_EQ(w.grid_listado_cheques->textMatrix(0, 0), "Nº");
    // Column 0 holds the row number, so the titles are gathered from column 1 and titulos[0] is
    // grid column 1.
    QStringList titulos;
    for (int c = 1; c < w.grid_listado_cheques->cols(); ++c)
        titulos << w.grid_listado_cheques->textMatrix(0, c);
    EXPECT_EQ(titulos, (QStringList{"RUT. APO.", "APODERADO", "CURSO", "RUT. ALU. ", "ALUMNO", "MES", "CUOTA",
                                    "MONTO CHEQUE", "MON. ASIG.", "RUT. TIT.", "NRO. CHEQUE", "BANCO", "FECHA",
                                    "TITULAR", "TELEFONO"}));
    EXPECT_EQ(w.grid_listado_cheques->textMatrix(1, 6), "Marzo");
    // The assigned amount (column 9) equals the instalment (column 7), 25000, and not the 50000 of
    // the whole cheque in column 8.
    EXPECT_EQ(w.grid_listado_cheques->textMatrix(2, 9), w.grid_listado_cheques->textMatrix(2, 7));
    // The selection reaches the last column, so the whole row is marked.
    EXPECT_EQ(w.grid_listado_cheques->colSel(), w.grid_listado_cheques->cols() - 1);
    test::GuardaCaptura(w, "form_informecheques", QSize(1000, 680));

    // The cheque types stay as the list was made until a clearing.
    EXPECT_FALSE(w.Frame5->isEnabled());
    QTest::mouseClick(w.cmd_limpiar, Qt::LeftButton);
    EXPECT_TRUE(w.Frame5->isEnabled());
    EXPECT_TRUE(vacia());

    // A year typed into the box narrows nothing; a year picked there is the report's.
    QComboBox* agno = w.selectores->cb_fec_tod;
    // setEditText() changes the text without choosing an entry, so the report's year stays 2026
    // and the list keeps its 3 rows.
    agno->setEditText("2025");
    QTest::mouseClick(w.btn_ver_todos, Qt::LeftButton);
    EXPECT_EQ(w.grid_listado_cheques->rows(), 3);
    agno->setCurrentIndex(agno->findText("2025"));
    // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
    // test emits it to stand for the pick.
    emit agno->activated(agno->currentIndex());
    EXPECT_EQ(w.selectores->agnoInforme(), "2025");
    QTest::mouseClick(w.btn_ver_todos, Qt::LeftButton);
    // The heading plus the single instalment of 2025. The cheque column joins series and number,
    // as in "A 100".
    ASSERT_EQ(w.grid_listado_cheques->rows(), 2);
    EXPECT_EQ(w.grid_listado_cheques->textMatrix(1, 11), "A 100");

    // "Por Banco" hides the instalments without cheque; the other options show them again.
    elige(w.opt_banco);
    EXPECT_FALSE(w.cmd_sincheque->isVisible());
    EXPECT_TRUE(vacia());
    elige(w.opt_curso);
    EXPECT_TRUE(w.cmd_sincheque->isVisible());
    dialogs.verify();
}

// The visible controls the tab key reaches from the search options, in order; the option buttons
// aside (each group of them is one stop, its chosen button).
QStringList ordenTabInforme(QWidget* desde)
{
    QStringList orden;
    QWidget* x = desde;
    // The focus chain is a ring, so the walk ends on returning to its start. The test comes after
    // the step because x equals desde at the beginning. Widgets without a name, such as the inner
    // parts of a compound control, are passed over.
    do {
        if (x->isVisible() && x->isEnabled() && (x->focusPolicy() & Qt::TabFocus) && !x->objectName().isEmpty() &&
            !qobject_cast<QRadioButton*>(x))
            orden << x->objectName();
        x = x->nextInFocusChain();
    } while (x != desde);
    return orden;
}

TEST_F(FormInformeCheques, TheTabKeyGoesAsTheWindowReads)
{
    abre();
    const QStringList despues{"grid_listado_cheques", "cmd_GenerarReporte", "cmd_sincheque", "cmd_limpiar",
                              "cmd_Cancelar"};
    const QStringList alumno{"cb_fec_alu", "txt_Rut", "txt_Alumno", "chec_tod_alu", "btn_ver_alumno"};
    // The start is a radio button, which the walk leaves out, so the list opens with the first
    // control of the student frame.
    EXPECT_EQ(ordenTabInforme(w.opt_General), alumno + despues);
    elige(w.opt_curso);
    w.selectores->curso->Check_Letra->setChecked(true);
    const QStringList curso = ordenTabInforme(w.opt_General);
    const QStringList cascada{"IC_Agno", "chec_tod_cur", "Btn_Ver_Lista", "grid_listado_cheques"};
    // indexOf() gives -1 for a missing control, which is not greater than the starting -1, so an
    // absent control fails like a misplaced one. Other controls may stand between those named.
    qsizetype previo = -1;
    for (const QString& control : cascada) {
        EXPECT_GT(curso.indexOf(control), previo) << control.toStdString() << ": " << curso.join(' ').toStdString();
        previo = curso.indexOf(control);
    }
}

TEST_F(FormInformeCheques, AFailingStatementEndsTheSearchWithTheFramesEnabled)
{
    abre();
    elige(w.opt_General);
    QTest::mouseClick(w.btn_ver_todos, Qt::LeftButton);
    ASSERT_TRUE(w.grillaConFilas());
    // The failure is put at three different depths, so the search breaks off with different
    // amounts of work done.
    for (int cual : {1, 4, 7}) {
        dialogs.expectMessage(QStringLiteral("Disk full"));
        {
            test::FallaSentencia falla(db.connection(), cual);
            QTest::mouseClick(w.btn_ver_todos, Qt::LeftButton);
            // Shows that the search really got as far as the chosen statement; without it, a
            // shorter search would pass unnoticed.
            EXPECT_TRUE(falla.fallo()) << cual;
        }
        dialogs.verify();
        for (QGroupBox* marco : marcos())
            EXPECT_TRUE(marco->isEnabled()) << cual << " " << marco->objectName().toStdString();
        EXPECT_FALSE(w.frame_busqueda->isVisible());
        // The first failure finds a filled grid and must clear it; the later ones must not leave a
        // partial list.
        EXPECT_TRUE(vacia()) << cual;
    }
    // With the failure gone, the same window searches again and finds the two instalments.
    QTest::mouseClick(w.btn_ver_todos, Qt::LeftButton);
    EXPECT_EQ(w.grid_listado_cheques->rows(), 3);
}

}  // namespace
