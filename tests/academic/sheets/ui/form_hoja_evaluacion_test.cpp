#include "academic/sheets/ui/form_hoja_evaluacion.h"
#include "evaluaciones_ui_fixture.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

const QString kCerradoHoja = QStringLiteral("No se puede modificar este informe, debido a que ya fue cerrado");
const QString kGrabadosHoja = QStringLiteral("Los cambios han sido grabados exitosamente");

// Records the windows asked for by name.
class AbreVentanasHoja final : public common::WindowOpener {
public:
    AbreVentanasHoja() : anterior_(common::setWindowOpener(this)) {}
    ~AbreVentanasHoja() override { common::setWindowOpener(anterior_); }
    void registerWindow(const QString&, common::WindowFactory) override {}
    QWidget* openWindow(const QString& name, const common::OpenOptions&) override
    {
        abiertas << name;
        return nullptr;
    }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void registerToolWindow(const common::ToolWindow&) override {}
    QStringList abiertas;

private:
    common::WindowOpener* anterior_;
};

// The demo's basic 1º A and kinder 1º B of 2026, both headed by Juan Pablo Soto (JPSOTO).
class FormHojaEvaluacionTest : public EvaluacionesUiTest {
protected:
    FormHojaEvaluacionTest() : EvaluacionesUiTest(QStringLiteral("JPSOTO"), QStringLiteral("#PRO#"))
    {
        db.connection().execute(
            "INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu, utp_personalidad) VALUES "
            "('JPSOTO', 'JUAN PABLO SOTO', 'DOCENTE', '13456789-9', '1'), ('UTP', 'UTP', 'JEFA UTP-#UTP#', '', '0')");
    }

    static void carga(Form_HojaEvaluacion& v, const QString& ensenanza, const QString& letra,
                      const QString& periodo = "Primer Semestre")
    {
        v.IC_Agno->setCurrentText("2026");
        v.IC_Agno_Click();
        v.IC_Ensenanza->setCurrentIndex(v.IC_Ensenanza->findText(ensenanza));
        ASSERT_GE(v.IC_Ensenanza->currentIndex(), 0) << ensenanza.toStdString();
        v.IC_Ensenanza_Click();
        v.IC_Nivel->setCurrentText("1");
        v.IC_Nivel_Click();
        v.IC_Letra->setCurrentIndex(v.IC_Letra->findText(letra));
        v.IC_Periodo->setCurrentText(periodo);
        v.Btn_Ver_Lista_Click();
        ASSERT_TRUE(v.hoja());
    }
    static int filaDe(const Form_HojaEvaluacion& v, const QString& ciAlu)
    {
        for (int f = 1; f < v.MSFlexGrid1->rows(); ++f)
            if (v.MSFlexGrid1->textMatrix(f, 0) == ciAlu)
                return f;
        ADD_FAILURE() << ciAlu.toStdString();
        return 1;
    }
    QString valor(const char* cab, const QString& ciAlu, const QString& tItem, int nItem)
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT d.valor FROM %1item_deta d JOIN %1cab c ON c.folio_persoc = d.folio_persoc "
                                   "WHERE c.ci_alu = ? AND c.periodo = 1 AND d.t_item = ? AND d.n_item = ?")
                        .arg(QLatin1String(cab)),
                    {ciAlu, tItem, nItem})
            .toString();
    }

    test::ScriptedDialogs dialogos;
};

TEST_F(FormHojaEvaluacionTest, ATeacherEvaluatesSavesClosesReopensAndPrintsHisBasicCourse)
{
    QTemporaryDir dir;
    EvaluacionesAPdf pdf(dir.path(), QStringLiteral("hoja"));
    Form_Informe_Personalidad v;
    carga(v, "ENSEÑANZA BÁSICA", "A");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(0, 1), "Alumnos");
    const int sofia = filaDe(v, "23456781-0");
    const int tomas = filaDe(v, "23456782-9");
    // Columns ACP 1, ACP 2, CFC 1, CFC 2, FE 1...: FE 1 is column 9.
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(sofia, 9), "Logrado");

    // Tomás's sheet is closed: a click tells so and the editor never opens on it.
    dialogos.expectMessageExact(kCerradoHoja).expectMessageExact(kCerradoHoja);
    v.eligeCelda(tomas, 9);
    v.dobleClic();
    EXPECT_FALSE(v.editorVisible());
    EXPECT_TRUE(v.txt_observacion->isReadOnly());

    // Sofía: a value chosen in the editor, Escape keeps the cell, Down writes and moves on.
    v.eligeCelda(sofia, 9);
    v.dobleClic();
    ASSERT_TRUE(v.editorVisible());
    {
        // The editor lies over the cell it edits (the headings are outside the grid's model).
        const QModelIndex bajo = v.MSFlexGrid1->indexAt(v.text1->geometry().topLeft() + QPoint(2, 2));
        EXPECT_EQ(bajo.row() + v.MSFlexGrid1->fixedRows(), sofia);
        EXPECT_EQ(bajo.column() + v.MSFlexGrid1->fixedCols(), 9);
    }
    EXPECT_EQ(v.Label4->text(), "Respeta a sus compañeros y profesores");
    v.eligeEnEditor("No Logrado");
    v.tecla(Qt::Key_Escape);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(sofia, 9), "Logrado");
    v.dobleClic();
    v.eligeEnEditor("No Logrado");
    // The remark box still shows Sofía after Down moved the grid to the next student.
    v.tecla(Qt::Key_Down);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(sofia, 9), "No Logrado");
    EXPECT_EQ(v.MSFlexGrid1->row(), sofia + 1);
    v.escribeObservacion("Sofía avanza muy bien.\r\nSigue así.");
    EXPECT_EQ(v.hoja()->observacion(sofia - 1), "Sofía avanza muy bien.\r\nSigue así.");
    EXPECT_EQ(v.hoja()->observacion(sofia), v.hoja()->alumnos()[static_cast<size_t>(sofia)].obsLeida);

    dialogos.expectMessageExact(kGrabadosHoja);
    EXPECT_TRUE(v.cmd_Grabar_Click());
    EXPECT_EQ(valor("desaper_", "23456781-0", "FE", 1), "N/L");
    EXPECT_EQ(db.connection().scalar("SELECT estado FROM desaper_cab WHERE folio_persoc = 2").toString(), "C");

    // Every cell is filled (the load default): the course closes; reopening opens it again.
    dialogos.expectMessageExact(kGrabadosHoja);
    v.Command2_Click();
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM desaper_cab WHERE periodo = 1 AND estado = 'A'").toInt(), 0);
    dialogos.expectMessageExact("El curso a sido abierto satisfactoriamente");
    v.Command3_Click();
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM desaper_cab WHERE periodo = 1 AND estado = 'C'").toInt(), 0);

    // The print saves, joins the remark's lines with a blank and shows each sheet.
    dialogos.expectMessageExact(kGrabadosHoja);
    v.cmd_imprimir_Click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos.front());
    EXPECT_TRUE(texto.contains("ARDESSA BRISAL")) << texto.left(400).toStdString();
    EXPECT_TRUE(texto.contains("Sofía avanza muy bien. Sigue así.")) << texto.left(2000).toStdString();
    EXPECT_TRUE(texto.contains("No Logrado"));
}

TEST_F(FormHojaEvaluacionTest, AKinderCourseClosesOnlyWithEveryRemarkAndPrintsFromItsOwnWorkTable)
{
    QTemporaryDir dir;
    EvaluacionesAPdf pdf(dir.path(), QStringLiteral("hoja"));
    Form_pre_3_eval_evaluacion v;
    carga(v, "KINDER", "B");
    EXPECT_EQ(v.MSFlexGrid1->cols(), 5 + 11 + 1);
    const int martina = filaDe(v, "24330103-0");
    // The double-click proposes the campus default whatever the cell held.
    v.eligeCelda(martina, 5);
    v.dobleClic();
    v.eligeCelda(martina, 6);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(martina, 5), "Logrado");
    dialogos.expectMessageExact(kGrabadosHoja)
        .expectMessageExact("Para poder cerrar el curso debe completar primero el informe de desarrollo y social para "
                            "cada alumno");
    v.Command2_Click();
    EXPECT_EQ(valor("preeval_", "24330103-0", v.hoja()->items()[0].tItem, v.hoja()->items()[0].nItem), "L");
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM preeval_cab WHERE estado = 'C'").toInt(), 0);

    v.cmd_imprimir_Click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos.front());
    EXPECT_TRUE(texto.contains("INFORME PRIMER SEMESTRE KINDER 2026")) << texto.left(600).toStdString();
    EXPECT_TRUE(texto.contains("CORNEJO LAGOS AGUSTINA PAZ"));
    EXPECT_TRUE(texto.contains("Agustina se integra muy bien al grupo."));
}

TEST_F(FormHojaEvaluacionTest, ClosingAsksOnlyWhenSomethingWouldBeLostAndItsSaveHasNoDefaultStep)
{
    // Every student of the course has a sheet and the campus fills no empty cell on loading:
    // nothing to lose, nothing asked.
    db.connection().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    db.connection().execute("DELETE FROM alu_x_cur WHERE agno = 2026 AND cod_ens = '110' AND num_gra = 1 AND let_cur = 'A' "
                            "AND ci_alu NOT IN ('23456781-0', '23456782-9')");
    {
        Form_Informe_Personalidad v;
        carga(v, "ENSEÑANZA BÁSICA", "A");
        v.close();
    }
    Form_Informe_Personalidad v;
    carga(v, "ENSEÑANZA BÁSICA", "A");
    const int sofia = filaDe(v, "23456781-0");
    v.eligeCelda(sofia, 5);
    v.dobleClic();
    v.eligeEnEditor("No Observado");
    dialogos.expectMessageExact("¿Desea Guardar antes de salir?", platform::Answer::Yes).expectMessageExact(kGrabadosHoja);
    v.close();
    EXPECT_EQ(valor("desaper_", "23456781-0", "ACP", 1), "N/O");
    // The closing save leaves the empty values empty.
    EXPECT_EQ(valor("desaper_", "23456781-0", "RPE", 2), "");
}

TEST_F(FormHojaEvaluacionTest, EarlierReportsOpenTheCampussGenerationByName)
{
    AbreVentanasHoja ventanas;
    Form_pre_3_eval_evaluacion v;
    EXPECT_TRUE(v.Command1->isVisibleTo(&v));
    v.Command1_Click();
    db.connection().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    v.Command1_Click();
    EXPECT_EQ(ventanas.abiertas, (QStringList{"Form_pre_eval_evaluacion", "Form_pre_2_eval_evaluacion"}));
    Form_Informe_Personalidad d;
    EXPECT_FALSE(d.Command1->isVisibleTo(&d));
}

TEST_F(FormHojaEvaluacionTest, AnotherTeachersCourseIsRefusedWithEachKindsWords)
{
    db.connection().execute("UPDATE cursos SET rut_prof = '11222333-9' WHERE cod_ens = '010' AND let_cur = 'B'");
    {
        Form_pre_3_eval_evaluacion v;
        v.IC_Agno_Click();
        EXPECT_EQ(v.IC_Ensenanza->findText("KINDER"), -1);  // the lists show his own courses only
    }
    // On the campus's refusal list the window does not open.
    db.connection().execute("UPDATE cfg SET valor = '13456789' WHERE param = 'RutsSinAccesoEvaluacion'");
    dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    EXPECT_EQ(Form_HojaEvaluacion::Abre(PerfilDesarrollo()), nullptr);
}

// A choice pending in the editor: a scroll of the grid by itself drops it, while a key that moves to
// a cell out of sight leaves the cell first and so writes it, though the grid scrolls as well.
TEST_F(FormHojaEvaluacionTest, ScrollingTheGridHidesTheEditorAndOnlyLeavingTheCellWritesIt)
{
    struct Caso {
        bool kinder;
        bool conTeclado;
    };
    for (const Caso caso : {Caso{false, false}, Caso{false, true}, Caso{true, false}, Caso{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "kinder " << caso.kinder << ", teclado " << caso.conTeclado);
        std::unique_ptr<Form_HojaEvaluacion> v;
        if (caso.kinder)
            v = std::make_unique<Form_pre_3_eval_evaluacion>();
        else
            v = std::make_unique<Form_Informe_Personalidad>();
        carga(*v, caso.kinder ? "KINDER" : "ENSEÑANZA BÁSICA", caso.kinder ? "B" : "A");
        v->resize(480, 360);
        v->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        QScrollBar* barra = v->MSFlexGrid1->horizontalScrollBar();
        ASSERT_GT(barra->maximum(), 0);
        const int fila = filaDe(*v, caso.kinder ? "24330103-0" : "23456781-0");
        const int col = 5;  // the first item
        const QString antes = v->MSFlexGrid1->textMatrix(fila, col);
        v->eligeCelda(fila, col);
        v->dobleClic();
        ASSERT_TRUE(v->editorVisible());
        QString otro;
        for (int k = 0; k < v->text1->count() && otro.isEmpty(); ++k)
            if (!v->text1->itemText(k).trimmed().isEmpty() && v->text1->itemText(k) != antes)
                otro = v->text1->itemText(k);
        ASSERT_FALSE(otro.isEmpty());
        v->eligeEnEditor(otro);
        if (caso.conTeclado) {
            v->tecla(Qt::Key_Return);  // the choice stays pending with the focus on the grid
            ASSERT_TRUE(v->editorVisible());
            QTest::keyClick(v->MSFlexGrid1, Qt::Key_End);
            EXPECT_GT(barra->value(), 0);
            EXPECT_NE(v->MSFlexGrid1->col(), col);
        } else {
            barra->setValue(barra->maximum());
        }
        EXPECT_FALSE(v->editorVisible());
        // Moving on afterwards writes nothing more.
        v->eligeCelda(fila, col + 1);
        EXPECT_EQ(v->MSFlexGrid1->textMatrix(fila, col), caso.conTeclado ? otro : antes);
        v->hide();
    }
}

}  // namespace
}  // namespace kalmeo::academic

namespace kalmeo::academic {
namespace {

// The second generation's pre-kinder 1º A of 2016: three children, five item types.
class FormPreEval2Test : public EvaluacionesUiTest {
protected:
    FormPreEval2Test()
        : EvaluacionesUiTest(QStringLiteral("RFUENTES"), QStringLiteral("#PRO#"), {"preescolar_anteriores", "preescolar/cuentas"})
    {
    }
    test::ScriptedDialogs dialogos;
};

TEST_F(FormPreEval2Test, RowsWithoutAStudentHoldTheTypesAndTakeNoTyping)
{
    AbreVentanasHoja ventanas;
    Form_pre_2_eval_evaluacion v;
    EXPECT_EQ(v.IC_Periodo->currentText(), "Primer Semestre");
    EXPECT_FALSE(v.Command3->isVisibleTo(&v));
    // Nothing loaded: "Cerrar Informe" closes nothing.
    dialogos.expectMessage("no se cerró ningún informe");
    v.Command2_Click();
    v.IC_Agno->setCurrentText("2016");
    v.IC_Agno_Click();
    v.Btn_Ver_Lista_Click();
    ASSERT_TRUE(v.hoja());
    EXPECT_EQ(v.MSFlexGrid1->rows(), 6);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(5, 2), "ERA");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(5, 0), "");
    // A double-click on a row without a student opens nothing and asks nothing.
    v.eligeCelda(5, 5);
    v.dobleClic();
    EXPECT_FALSE(v.editorVisible());
    // The closed sheets are refused; the earlier reports' button leaves for the first generation.
    dialogos.expectMessageExact(kCerradoHoja).expectMessageExact(kCerradoHoja);
    v.eligeCelda(1, 5);
    v.dobleClic();
    EXPECT_FALSE(v.editorVisible());
    v.Command1_Click();
    EXPECT_EQ(ventanas.abiertas, QStringList{"Form_pre_eval_evaluacion"});
}

}  // namespace
}  // namespace kalmeo::academic

namespace kalmeo::academic {
namespace {

// The first generation's kinder 1º A of 2019, headed by Paulina Araya (PARAYA).
class FormPreEvalTest : public EvaluacionesUiTest {
protected:
    FormPreEvalTest() : EvaluacionesUiTest(QStringLiteral("PARAYA"), QStringLiteral("#PRO#"), {"preescolar_anteriores", "preescolar/cuentas"}) {}
    static void cargaKinder(Form_HojaEvaluacion& v, const QString& periodo)
    {
        v.IC_Agno->setCurrentText("2019");
        v.IC_Agno_Click();
        v.IC_Periodo->setCurrentText(periodo);
        v.Btn_Ver_Lista_Click();
        ASSERT_TRUE(v.hoja());
    }
    test::ScriptedDialogs dialogos;
};

TEST_F(FormPreEvalTest, LayoutSaveCloseAndAPdfPerFont)
{
    db.connection().execute("UPDATE cfg SET valor = 'QRC001' WHERE param = 'CODVQ'");
    QTemporaryDir dir;
    EvaluacionesAPdf pdf(dir.path(), QStringLiteral("pre"));
    Form_pre_eval_evaluacion v;
    EXPECT_TRUE(v.marcoFuente_->isVisibleTo(&v));
    cargaKinder(v, "Segundo Semestre");
    // 3 NA + 2 NI: item columns 5 to 9 headed 1 to 5, the type map in rows 1 and 2.
    EXPECT_EQ(v.MSFlexGrid1->cols(), 5 + 5 + 1);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(0, 9), "5");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 2) + v.MSFlexGrid1->textMatrix(1, 3) + v.MSFlexGrid1->textMatrix(1, 4), "NA57");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(2, 2) + v.MSFlexGrid1->textMatrix(2, 3) + v.MSFlexGrid1->textMatrix(2, 4), "NI89");
    // Every cell took "Logrado" at this campus (010); the remarks are missing, so the close refuses
    // after the save.
    dialogos.expectMessageExact(kGrabadosHoja)
        .expectMessageExact("Para poder cerrar el curso debe completar primero el informe de desarrollo y social para "
                            "cada alumno");
    v.Command2_Click();
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM pre_eval_cab WHERE periodo = 2 AND estado = 'A'").toInt(), 8);
    // The remark typed after moving down with the editor goes to the student the box shows.
    v.eligeCelda(1, 5);
    v.dobleClic();
    v.tecla(Qt::Key_Down);
    v.escribeObservacion("Solo de la primera fila");
    EXPECT_EQ(v.hoja()->observacion(0), "Solo de la primera fila");
    EXPECT_EQ(v.hoja()->observacion(1), "");

    struct Caso {
        const char* fuente;
        const char* pie;
    };
    const Caso casos[] = {{"opt_normal", "Página 1 de 1"}, {"opt_chica", "Folio 1"}};
    for (const Caso& c : casos) {
        v.findChild<QRadioButton*>(c.fuente)->setChecked(true);
        v.cmd_imprimir_Click();
    }
    ASSERT_EQ(pdf.archivos.size(), 2);
    for (size_t i = 0; i < 2; ++i) {
        const QString texto = test::pdfText(pdf.archivos[i]);
        EXPECT_TRUE(texto.contains("ARANCIBIA LEIVA TOMÁS IGNACIO")) << texto.left(600).toStdString();
        EXPECT_TRUE(texto.contains(casos[i].pie)) << casos[i].fuente;
        EXPECT_TRUE(texto.contains("INFORME DE PERSONALIDAD"));
    }
}

TEST_F(FormPreEvalTest, TheSemesterSheetOpensOnTheSecondSemesterAndLeavesForTheFirstGeneration)
{
    AbreVentanasHoja ventanas;
    Form_pre_eval_evaluacion_Semestre v;
    EXPECT_EQ(v.IC_Periodo->currentText(), "Segundo Semestre");
    EXPECT_EQ(v.Command1->text(), "Semestres Anteriores");
    cargaKinder(v, "Segundo Semestre");
    EXPECT_EQ(v.hoja()->curso().periodo, 2);
    v.Command1_Click();
    EXPECT_EQ(ventanas.abiertas, QStringList{"Form_pre_eval_evaluacion"});
}

TEST_F(FormPreEval2Test, PrintAtTolvenaGroupsByNucleusAndLeavesOutTheTypeWithoutOne)
{
    db.connection().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    db.connection().execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'Velmor College Tolvena')");
    QTemporaryDir dir;
    EvaluacionesAPdf pdf(dir.path(), QStringLiteral("pre2"));
    Form_pre_2_eval_evaluacion v;
    v.IC_Agno->setCurrentText("2016");
    v.IC_Agno_Click();
    v.cmd_imprimir_Click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos.front());
    EXPECT_TRUE(texto.contains("Núcleo: AUTONOMÍA")) << texto.left(800).toStdString();
    EXPECT_TRUE(texto.contains("Coordinación Académica"));
    EXPECT_TRUE(texto.contains("Tolvena"));
    EXPECT_FALSE(texto.contains("Observa los cambios del tiempo"));
    EXPECT_TRUE(texto.contains("Relata lo que hizo en el día"));
}

}  // namespace
}  // namespace kalmeo::academic
