#include "finance/cheques/ui/form_flujochequescobranza.h"

#include "common/ui/selector_curso_ui.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/cheques/ui/form_protestarcheques.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"
#include "platform/ui/grid.h"
#include "testkit/falla_sentencia.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

const QString kSinAlumnoFlujo = QStringLiteral("Para poder realizar la busqueda primero debe seleccionar un alumno");
const QString kSinTitularFlujo = QStringLiteral("Para poder realizar la busqueda primero debe seleccionar un titular o banco");
const QString kSinFilasFlujo = QStringLiteral("La consulta no arrojo resultados");
const QString kSinDatosFlujo = QStringLiteral("Na hay datos seleccionados para generar informe");

// Two students of 1 A and 3 B (basic), a school, two banks; in March 2026 a cheque of 90000 that pays
// both siblings, one of 40000 of Luis's and, in April, one of 15000 of another bank and holder.
class FlujoVentana : public ::testing::Test {
protected:
    FlujoVentana()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES ('1-1', 'COLEGIO BRISA DEL MAR', 'AV. MAR 1')");
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('016', 'BCI')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des, ord_ens) VALUES "
                   "('110', 'Educación General Básica', 'EB', 1)");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('22222222-2', 'ROJAS', 'SOTO', 'LUIS'), ('33333333-3', 'ROJAS', 'SOTO', 'ANA')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
                   "('22222222-2', 2026, '110', 1, 'SI', '2026-01-10'), ('33333333-3', 2026, '110', 3, 'SI', '2026-01-10')");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) VALUES "
                   "('22222222-2', 2026, '110', 1, 'A', '2026-01-10', 'SI'), "
                   "('33333333-3', 2026, '110', 3, 'B', '2026-01-10', 'SI')");
        cheque(1, "001", QDate(2026, 3, 5), 90000, "9876543-2", "PEDRO TITULAR", {"22222222-2", "33333333-3"});
        cheque(2, "001", QDate(2026, 3, 20), 40000, "9876543-2", "PEDRO TITULAR", {"22222222-2"});
        cheque(3, "016", QDate(2026, 4, 10), 15000, "12345678-5", "MARTA OTRA", {"33333333-3"});
    }

    void cheque(int folio, const QString& banco, const QDate& fecha, qint64 monto, const QString& rut,
                const QString& titular, const QStringList& alumnos)
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "run_titular, nom_titular, tel_titular, monto_chq, estado_chq) "
                   "VALUES (?, '11111111-1', ?, '00123', 'A', ?, ?, ?, ?, '221234567', ?, 'cart')",
                   {folio, banco, QString::number(7000 + folio), fecha, rut, titular, monto});
        int mvto = folio * 10;
        for (const QString& alumno : alumnos)
            cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) "
                       "VALUES (?, ?, '11111111-1', ?, ?)",
                       {folio, ++mvto, alumno, monto});
    }

    // Opened as the registry opens it, with the clock in 2026, the range set to the test's.
    void abre(Form_FlujoChequesCobranza& v, const QDate& desde = QDate(2026, 3, 1), const QDate& hasta = QDate(2026, 4, 30))
    {
        v.Carga(2026);
        v.dtp_FechaInicio->setDate(desde);
        v.dtp_FechaTermino->setDate(hasta);
    }

    // The grid's rows below its heading, column `col` of each, "|" between.
    static QString columna(const Form_FlujoChequesCobranza& v, int col)
    {
        QStringList r;
        for (int f = 1; f < v.grid_listado->rows(); ++f)
            r << v.grid_listado->textMatrix(f, col);
        return r.join(QLatin1Char('|'));
    }
    static bool grillaVacia(const Form_FlujoChequesCobranza& v)
    {
        return v.grid_listado->rows() == 2 && v.grid_listado->textMatrix(1, 1).isEmpty() &&
               v.grid_listado->textMatrix(1, 0).isEmpty();
    }

    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
};

TEST_F(FlujoVentana, OpensOnTodayWithTheStudentFrameAndClearFields)
{
    Form_FlujoChequesCobranza v;
    EXPECT_FALSE(v.frame_reporte->isEnabled());  // until the first clearing
    v.Carga(2026);
    v.show();
    QApplication::processEvents();
    EXPECT_EQ(v.pos(), QPoint(0, 0));
    EXPECT_EQ(v.dtp_FechaInicio->date(), QDate::currentDate());
    EXPECT_EQ(v.dtp_FechaTermino->date(), QDate::currentDate());
    EXPECT_TRUE(v.opt_alumno->isChecked());
    EXPECT_TRUE(v.opt_vin[0]->isChecked());
    EXPECT_TRUE(v.opt_Pantalla->isChecked());
    EXPECT_TRUE(v.frm_alumno->isVisible());
    for (QGroupBox* f : {v.frm_banco, v.frm_curso, v.frame_todos, v.frm_factoring, v.frame_busqueda})
        EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
    for (QGroupBox* f : {v.frm_fecha, v.frm_listado, v.frame_reporte, v.frame_progreso, v.frame_cancelar})
        EXPECT_TRUE(f->isVisible()) << f->objectName().toStdString();
    for (QCheckBox* c : {v.chec_tod_alu, v.chec_tod_ban, v.chec_tod_cur})
        EXPECT_FALSE(c->isChecked());
    EXPECT_TRUE(v.frame_reporte->isEnabled());
    EXPECT_TRUE(grillaVacia(v));
    EXPECT_EQ(v.progreso->value(), 0);
    EXPECT_EQ(v.selectores->cb_banco->count(), 3);  // both banks and "TODOS"
    EXPECT_EQ(v.selectores->curso->IC_Agno->currentText().trimmed(), QStringLiteral("2026"));
    EXPECT_TRUE(v.cmd_Protestar->isVisible());
    EXPECT_EQ(v.cmd_Protestar->text(), QStringLiteral("Protestar Cheques"));
    dialogs.verify();

    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS")) {
        abre(v);
        v.chec_tod_alu->setChecked(true);
        v.cmd_ver_alumno->click();
        QApplication::processEvents();
        QDir().mkpath(qEnvironmentVariable("KALMEO_CAPTURAS"));
        v.grab().save(QDir(qEnvironmentVariable("KALMEO_CAPTURAS")).filePath(QStringLiteral("flujo_cheques.png")));
        for (QRadioButton* o : {v.opt_banco, v.opt_curso, v.opt_factoring}) {
            o->click();
            QApplication::processEvents();
            v.grab().save(QDir(qEnvironmentVariable("KALMEO_CAPTURAS"))
                              .filePath(QStringLiteral("flujo_cheques_%1.png").arg(o->objectName())));
        }
    }
}

TEST_F(FlujoVentana, TheProtestButtonIsOnlyForThoseTheProtestWindowAdmits)
{
    common::loginState().CargoUsuario = QStringLiteral("#PRO#");
    Form_FlujoChequesCobranza v;  // told nothing
    v.Carga(2026);
    v.show();
    EXPECT_FALSE(v.cmd_Protestar->isVisible());
    EXPECT_TRUE(v.cmd_GenerarReporte->isVisible());
    dialogs.verify();
}

// A refused "Ver" changes nothing: not the grid of the last listing, not the bar.
TEST_F(FlujoVentana, VerRefusesAFrameThatNamesNothing)
{
    Form_FlujoChequesCobranza v;
    abre(v);
    v.chec_tod_alu->setChecked(true);
    v.cmd_ver_alumno->click();
    ASSERT_EQ(v.grid_listado->rows(), 5);
    ASSERT_EQ(v.progreso->value(), 100);
    v.chec_tod_alu->setChecked(false);
    v.progreso->setValue(70);

    v.selectores->txt_Alumno->setText(QStringLiteral("ROJAS SOTO LUIS"));  // the RUN box empty
    dialogs.expectMessageExact(kSinAlumnoFlujo);
    v.cmd_ver_alumno->click();
    dialogs.verify();
    EXPECT_EQ(v.grid_listado->rows(), 5);
    EXPECT_EQ(v.progreso->value(), 70);

    v.opt_banco->click();
    v.selectores->txt_Titular->setText(QStringLiteral("PEDRO TITULAR"));  // no RUT, no bank
    dialogs.expectMessageExact(kSinTitularFlujo);
    v.cmd_ver_banco->click();
    dialogs.verify();
    EXPECT_TRUE(grillaVacia(v));

    // A bank alone searches.
    v.selectores->txt_Titular->clear();
    v.selectores->cb_banco->setCurrentIndex(v.selectores->cb_banco->findText(QStringLiteral("BCI")));
    v.cmd_ver_banco->click();
    dialogs.verify();
    EXPECT_EQ(columna(v, 6), QStringLiteral("A 7003"));
}

TEST_F(FlujoVentana, EachSearchListsItsSelectionAndEndsTheBarAtItsStage)
{
    Form_FlujoChequesCobranza v;
    abre(v);
    // A student picked: Luis's two cheques (the siblings' one on his row only).
    v.selectores->txt_Rut->setText(QStringLiteral("22222222-2"));
    v.selectores->txt_Alumno->setText(QStringLiteral("ROJAS SOTO LUIS"));
    v.cmd_ver_alumno->click();
    EXPECT_EQ(columna(v, 2), QStringLiteral("22222222-2|22222222-2"));
    EXPECT_EQ(columna(v, 0), QStringLiteral("1|2"));
    EXPECT_EQ(v.progreso->value(), 100);
    EXPECT_FALSE(v.frame_busqueda->isVisible());

    // "Todos los alumnos" ticked: the range unfiltered, whatever the boxes hold.
    v.chec_tod_alu->setChecked(true);
    v.cmd_ver_alumno->click();
    EXPECT_EQ(columna(v, 6), QStringLiteral("A 7001|A 7001|A 7002|A 7003"));

    // The course 3 B: Ana's rows.
    v.opt_curso->click();
    common::SelectorCursoUi& curso = *v.selectores->curso;
    curso.IC_Nivel->setCurrentIndex(curso.IC_Nivel->findText(QStringLiteral("3"), Qt::MatchContains));
    curso.IC_Nivel_Click(curso.IC_Nivel->currentIndex());
    ASSERT_EQ(curso.IC_Letra->currentText(), QStringLiteral("B"));
    v.Btn_Ver_Lista->click();
    EXPECT_EQ(columna(v, 2), QStringLiteral("33333333-3|33333333-3"));
    v.chec_tod_cur->setChecked(true);
    v.Btn_Ver_Lista->click();
    EXPECT_EQ(v.grid_listado->rows(), 5);

    // "Todos": every cheque of the range; the bar stays where the grid left it (50 for a short list).
    v.opt_todos->click();
    v.cmd_ver_todos->click();
    EXPECT_EQ(v.grid_listado->rows(), 5);
    EXPECT_EQ(v.progreso->value(), 50);

    // A range without portfolio cheques: the message, two empty rows, 100 (50 for "Todos").
    v.dtp_FechaInicio->setDate(QDate(2026, 6, 1));
    v.dtp_FechaTermino->setDate(QDate(2026, 6, 30));
    dialogs.expectMessageExact(kSinFilasFlujo);
    v.cmd_ver_todos->click();
    dialogs.verify();
    EXPECT_TRUE(grillaVacia(v));
    EXPECT_EQ(v.progreso->value(), 50);
    v.opt_alumno->click();
    v.chec_tod_alu->setChecked(true);
    dialogs.expectMessageExact(kSinFilasFlujo);
    v.cmd_ver_alumno->click();
    dialogs.verify();
    EXPECT_TRUE(grillaVacia(v));
    EXPECT_EQ(v.progreso->value(), 100);
}

TEST_F(FlujoVentana, TheGridNumbersItsRowsUnderHeadingsInCapitals)
{
    Form_FlujoChequesCobranza v;
    abre(v);
    v.opt_todos->click();
    v.cmd_ver_todos->click();
    QStringList titulos;
    for (int c = 0; c < v.grid_listado->cols(); ++c)
        titulos << v.grid_listado->textMatrix(0, c);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Nº"), "DIA COBRO", "RUT. ALU.", "ALUMNO", "BANCO", "MONTO",
                                    "NRO. CHEQUE", "RUT. TITULAR", "TITULAR", "TELEFONO"}));
    EXPECT_EQ(columna(v, 0), QStringLiteral("1|2|3|4"));
    // The day written as the window writes dates.
    EXPECT_EQ(columna(v, 1), QStringLiteral("05/03/2026|05/03/2026|20/03/2026|10/04/2026"));
    EXPECT_EQ(v.grid_listado->colSel(), v.grid_listado->cols() - 1);
}

// Tab takes the clerk from the dates through the shown frame's boxes to its "Ver", passing over the
// hidden frames.
TEST_F(FlujoVentana, TabGoesFromTheDatesThroughTheShownFrameToItsVer)
{
    Form_FlujoChequesCobranza v;
    abre(v);
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    const auto recorre = [&](QWidget* desde, int pasos) {
        desde->setFocus();
        // Within a date, Tab first goes over its day, month and year: start on the year.
        if (auto* fecha = qobject_cast<QDateEdit*>(desde))
            fecha->setCurrentSectionIndex(fecha->sectionCount() - 1);
        QStringList r;
        for (int i = 0; i < pasos; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            r << (f && f->objectName().startsWith(QLatin1String("qt_")) ? f->parentWidget()->objectName()
                  : f                                                    ? f->objectName()
                                                                         : QString());
        }
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(recorre(v.dtp_FechaTermino, 4), QStringLiteral("txt_Alumno txt_Rut chec_tod_alu cmd_ver_alumno"));
    v.opt_banco->click();
    EXPECT_EQ(recorre(v.dtp_FechaTermino, 5),
              QStringLiteral("txt_Titular txt_RutTitular cb_banco chec_tod_ban cmd_ver_banco"));
    EXPECT_EQ(recorre(v.cmd_ver_banco, 1), QStringLiteral("grid_listado"));
}

// A switch of option empties the student, holder and bank fields, unticks the boxes and clears the
// grid; the course boxes and the dates stay.
TEST_F(FlujoVentana, SwitchingTheOptionClearsTheFieldsButNotTheCourseNorTheDates)
{
    Form_FlujoChequesCobranza v;
    abre(v);
    v.show();
    v.chec_tod_alu->setChecked(true);
    v.cmd_ver_alumno->click();
    v.selectores->txt_Alumno->setText(QStringLiteral("ROJAS"));
    v.selectores->cb_banco->setEditText(QStringLiteral("BCI"));
    v.chec_tod_ban->setChecked(true);
    v.chec_tod_cur->setChecked(true);
    common::SelectorCursoUi& curso = *v.selectores->curso;
    curso.IC_Nivel->setCurrentIndex(curso.IC_Nivel->findText(QStringLiteral("3"), Qt::MatchContains));
    curso.IC_Nivel_Click(curso.IC_Nivel->currentIndex());
    const QString nivel = curso.IC_Nivel->currentText();

    v.opt_banco->click();
    QApplication::processEvents();
    EXPECT_TRUE(v.frm_banco->isVisible());
    EXPECT_FALSE(v.frm_alumno->isVisible());
    for (QLineEdit* c : {v.selectores->txt_Alumno, v.selectores->txt_Rut, v.selectores->txt_Titular,
                         v.selectores->txt_RutTitular})
        EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
    EXPECT_TRUE(v.selectores->cb_banco->currentText().isEmpty());
    EXPECT_EQ(v.selectores->cb_banco->count(), 3);
    for (QCheckBox* c : {v.chec_tod_alu, v.chec_tod_ban, v.chec_tod_cur})
        EXPECT_FALSE(c->isChecked());
    EXPECT_TRUE(grillaVacia(v));
    EXPECT_EQ(curso.IC_Nivel->currentText(), nivel);
    EXPECT_EQ(v.dtp_FechaInicio->date(), QDate(2026, 3, 1));
    EXPECT_EQ(v.dtp_FechaTermino->date(), QDate(2026, 4, 30));
    for (QListWidget* l : {v.selectores->lst_Alumnos, v.selectores->lst_RutAlumno, v.selectores->lst_Titular,
                           v.selectores->lst_RutTitular})
        EXPECT_FALSE(l->isVisible());
    dialogs.verify();
}

// 120 cheques: the fill, the totals and the grid move the bar by their steps, never past 100.
TEST_F(FlujoVentana, ALongListMovesTheBarByStepsAndNeverPast100)
{
    db.connection().execute(
        "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
        "run_titular, nom_titular, monto_chq, estado_chq) "
        "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 117) "
        "SELECT 100 + i, '11111111-1', '001', '00999', 'B', i, '2026-05-01' + INTERVAL (i MOD 30) DAY, '1-9', 'X', 1000, "
        "'cart' FROM n");
    db.connection().execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) "
                            "SELECT folio_chq, folio_chq * 10, '11111111-1', '22222222-2', 1000 "
                            "FROM fnza_cheques_recibidos WHERE folio_chq > 100");
    Form_FlujoChequesCobranza v;
    abre(v, QDate(2026, 3, 1), QDate(2026, 5, 31));
    QList<int> valores;
    QObject::connect(v.progreso, &QProgressBar::valueChanged, [&](int x) { valores << x; });
    v.opt_todos->click();
    v.cmd_ver_todos->click();
    ASSERT_EQ(v.grid_listado->rows(), 122);  // 121 rows and the heading
    // The fill's 121 rows in steps of 3 give 40 units at once; the totals' 33 days and 33 days and
    // banks 5 units in each pass, to 50.
    ASSERT_GE(valores.size(), 3);
    EXPECT_EQ(valores.mid(0, 3), (QList<int>{40, 45, 50}));
    EXPECT_EQ(*std::max_element(valores.begin(), valores.end()), 100);
    EXPECT_TRUE(valores.contains(50));
    EXPECT_EQ(v.progreso->value(), 100);  // 50 and 60 units of the grid, held at 100
    // Each unit of the grid came every two rows: from 50 on, the bar went up by one at a time.
    const qsizetype desde50 = valores.lastIndexOf(50);
    for (qsizetype i = desde50 + 1; i < valores.size(); ++i)
        EXPECT_EQ(valores.at(i), valores.at(i - 1) + 1) << i;
}

// A statement refused halfway: the search ends, the grid goes back to two empty rows, the error is
// told, and the window takes the next search.
TEST_F(FlujoVentana, AFailingStatementEndsTheSearchWithTheGridEmptied)
{
    Form_FlujoChequesCobranza v;
    abre(v);
    v.chec_tod_alu->setChecked(true);
    v.cmd_ver_alumno->click();
    ASSERT_EQ(v.grid_listado->rows(), 5);
    {
        test::FallaSentencia falla(db.connection(), 1,
                                   [](const QString& sql) { return sql.contains(QLatin1String("cont_chq_dia")); });
        dialogs.expectMessage(QStringLiteral("Disk full"));
        v.cmd_ver_alumno->click();
        dialogs.verify();
    }
    EXPECT_TRUE(grillaVacia(v));
    EXPECT_FALSE(v.frame_busqueda->isVisible());
    EXPECT_TRUE(v.frame_buscar->isEnabled());
    EXPECT_TRUE(v.frame_reporte->isEnabled());
    v.cmd_ver_alumno->click();
    EXPECT_EQ(v.grid_listado->rows(), 5);
}

TEST_F(FlujoVentana, TheReportsPrintTheListingAndRefuseAnEmptyGridOrNoTemplate)
{
    QTemporaryDir carpeta;
    Form_FlujoChequesCobranza v;
    test::InformesAPdf informes(v.cr_flujocheques, carpeta.path());
    abre(v);
    dialogs.expectMessageExact(kSinDatosFlujo);
    v.cmd_GenerarReporte->click();
    dialogs.expectMessageExact(kSinDatosFlujo);
    v.cmd_ReporteReducido->click();
    dialogs.verify();
    EXPECT_TRUE(informes.archivos.isEmpty());

    // A student's listing prints the student's template, with the school.
    v.selectores->txt_Rut->setText(QStringLiteral("22222222-2"));
    v.selectores->txt_Alumno->setText(QStringLiteral("ROJAS SOTO LUIS"));
    v.cmd_ver_alumno->click();
    v.cmd_GenerarReporte->click();
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_TRUE(v.cr_flujocheques.reportFileName().endsWith(QStringLiteral("\\Rpt\\fnza_cheques_a_cobrar_alumno.rpt")));
    QString texto = test::pdfText(informes.archivos.back());
    EXPECT_TRUE(texto.contains("COLEGIO BRISA DEL MAR")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ROJAS SOTO LUIS"));
    EXPECT_TRUE(texto.contains("130.000"));

    // The reduced report of the same listing: one line per day and bank.
    v.cmd_ReporteReducido->click();
    ASSERT_EQ(informes.archivos.size(), 2);
    texto = test::pdfText(informes.archivos.back());
    EXPECT_TRUE(texto.contains("Alumno: ROJAS SOTO LUIS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("05/03/2026"));
    EXPECT_TRUE(texto.contains("20/03/2026"));
    EXPECT_EQ(v.cr_flujocheques.formula(6), QStringLiteral("parametros = 'Rut: 22222222-2'"));

    // "Por Banco" listed by bank, then both boxes emptied: no template, nothing printed.
    v.opt_banco->click();
    v.selectores->cb_banco->setEditText(QStringLiteral("BANCO DE CHILE"));
    v.cmd_ver_banco->click();
    ASSERT_EQ(v.grid_listado->rows(), 4);
    v.selectores->cb_banco->setEditText(QString());
    dialogs.expectMessageExact(kSinDatosFlujo);
    v.cmd_GenerarReporte->click();
    dialogs.verify();
    EXPECT_EQ(informes.archivos.size(), 2);

    // The factoring listing prints with its option and an empty grid; the others refuse there.
    v.opt_factoring->click();
    v.opt_vin[1]->setChecked(true);
    dialogs.expectMessageExact(kSinDatosFlujo);
    v.cmd_GenerarReporte->click();
    dialogs.verify();
    v.cmd_factoring->click();
    ASSERT_EQ(informes.archivos.size(), 3);
    EXPECT_EQ(v.cr_flujocheques.formula(5), QStringLiteral("desde = ' NO VINCULADOS desde 01/03/2026 hasta 30/04/2026'"));
    EXPECT_TRUE(v.cr_flujocheques.formula(6).isEmpty());  // nothing of the earlier reports stays
    EXPECT_TRUE(test::pdfText(informes.archivos.back()).contains("Listado de Cheques a Factoring"));
}

// "Protestar Cheques" hands the window's whole selection to the protest window, which opens over
// it; an empty selection is told and opens nothing.
TEST_F(FlujoVentana, ProtestarChequesListsTheSelectionInTheProtestWindow)
{
    Form_FlujoChequesCobranza v;
    abre(v);
    v.show();
    v.opt_banco->click();
    v.selectores->cb_banco->setEditText(QStringLiteral("BCI"));
    QStringList listados;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<Form_ProtestarCheques*>(w); p && p->isVisible()) {
                for (int f = 1; f < p->MSHFlexGrid_Cheques->rows(); ++f)
                    listados << p->MSHFlexGrid_Cheques->textMatrix(f, 4);
                EXPECT_TRUE(p->isModal() || p->windowModality() != Qt::NonModal);
                p->close();
            }
    });
    v.cmd_Protestar->click();
    EXPECT_EQ(listados, QStringList{QStringLiteral("A 7003")});

    v.selectores->cb_banco->setEditText(QStringLiteral("BANCO SIN CHEQUES"));
    dialogs.expectMessageExact(QStringLiteral("La busqueda no arrojo resultados"));
    v.cmd_Protestar->click();
    dialogs.verify();
}

}  // namespace

namespace {

// A cheque of the list that another workstation collects meanwhile is read again under its lock when
// the protest comes: left as it is and named.
TEST_F(FlujoVentana, AListedChequeChangedMeanwhileIsLeftAndNamed)
{
    Form_FlujoChequesCobranza v;
    abre(v);
    v.show();
    v.opt_banco->click();
    v.selectores->cb_banco->setEditText(QStringLiteral("BANCO DE CHILE"));
    auto otra = db.openAnother();
    bool visto = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* p = qobject_cast<Form_ProtestarCheques*>(w);
            if (!p || !p->isVisible())
                continue;
            visto = true;
            platform::FlexGrid& g = *p->MSHFlexGrid_Cheques;
            int fila = 0;
            for (int f = 1; f < g.rows(); ++f)
                if (g.textMatrix(f, 4) == QLatin1String("A 7002"))
                    fila = f;
            EXPECT_EQ(g.rows(), 4);  // the siblings' cheque twice and A 7002
            ASSERT_GT(fila, 0);
            otra->execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE folio_chq = 2");
            g.setRow(fila);
            dialogs.expectMessage(QStringLiteral("protestar"), platform::Answer::Yes);
            dialogs.expectMessage(QStringLiteral("A 7002"));
            p->cmd_ProtestarCheques->click();
            EXPECT_EQ(g.rows(), 4);
            p->close();
        }
    });
    v.cmd_Protestar->click();
    dialogs.verify();
    EXPECT_TRUE(visto);
    EXPECT_EQ(db.connection().scalar("SELECT estado_chq FROM fnza_cheques_recibidos WHERE folio_chq = 2").toString(),
              QStringLiteral("clda"));
}

}  // namespace

namespace {

// The demo campus's portfolio, as "Herramientas" would show it: every cheque still in portfolio
// listed and totalled, the 25-character holder found by the name the picker gives, and printed.
TEST(FlujoVentanaDemo, ListsNarrowsAndPrintsTheDemoPortfolio)
{
    test::TestDatabase db;
    db.loadDemoData();
    test::SesionCheques sesion(db);
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    Form_FlujoChequesCobranza v;
    test::InformesAPdf informes(v.cr_flujocheques, carpeta.path());
    v.Carga(QDate::currentDate().year());
    v.dtp_FechaInicio->setDate(QDate::currentDate().addYears(-1));
    v.dtp_FechaTermino->setDate(QDate::currentDate().addDays(90));
    v.opt_todos->click();
    v.cmd_ver_todos->click();
    ASSERT_GT(v.grid_listado->rows(), 3);
    QStringList titulares;
    for (int f = 1; f < v.grid_listado->rows(); ++f)
        titulares << v.grid_listado->textMatrix(f, 8);
    EXPECT_TRUE(titulares.join('|').contains(QString::fromUtf8("D'ALESSANDRO ZUÑIGA"))) << titulares.join('|').toStdString();
    v.cmd_GenerarReporte->click();
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_TRUE(test::pdfText(informes.archivos.back()).contains(QString::fromUtf8("D'ALESSANDRO ZUÑIGA")));

    v.opt_banco->click();
    v.selectores->txt_RutTitular->setText(QStringLiteral("16400011-7"));
    v.selectores->txt_Titular->setText(QString::fromUtf8("D'ALESSANDRO ZUÑIGA MARIA"));
    v.cmd_ver_banco->click();
    dialogs.verify();
    ASSERT_EQ(v.grid_listado->rows(), 2);
    EXPECT_EQ(v.grid_listado->textMatrix(1, 6), QStringLiteral("DZ 3002"));
    v.cmd_GenerarReporte->click();
    ASSERT_EQ(informes.archivos.size(), 2);
    EXPECT_TRUE(v.cr_flujocheques.reportFileName().endsWith(QStringLiteral("fnza_cheques_a_cobrar_titular.rpt")));
    // The holder whole, as the cheque has it, though the listing keeps 20 characters.
    EXPECT_TRUE(test::pdfText(informes.archivos.back()).contains(QString::fromUtf8("Titular: D'ALESSANDRO ZUÑIGA MARIA")));

    // "TODOS" in the bank box lists every bank: the bank report heads each bank's cheques.
    v.selectores->txt_RutTitular->clear();
    v.selectores->txt_Titular->clear();
    v.selectores->cb_banco->setEditText(QStringLiteral("TODOS"));
    v.cmd_ver_banco->click();
    v.cmd_GenerarReporte->click();
    ASSERT_EQ(informes.archivos.size(), 3);
    EXPECT_TRUE(v.cr_flujocheques.reportFileName().endsWith(QStringLiteral("fnza_cheques_a_cobrar_banco.rpt")));
    const QString bancos = test::pdfText(informes.archivos.back());
    EXPECT_TRUE(bancos.contains(QStringLiteral("Banco: BCI")) && bancos.contains(QStringLiteral("Banco: BANCO DE CHILE")))
        << bancos.toStdString();
}

}  // namespace
