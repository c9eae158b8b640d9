/*
 * Checks how cheques are searched, exported, moved to another state and reported, over four
 * cheques that the fixture stores for each test. The first tests fix the date limits and the cell
 * types of the workbook. The next ones drive the follow-up and management windows from the search
 * to the grid, and from a double click to the state frame, and then read the database back. The
 * two windows work on different columns of a cheque: the follow-up one changes cod_estado, the
 * management one estado_chq. The last test measures whether the fields are wide enough for their
 * text.
 */
#include "finance/cheques/ui/form_gestion_cheques.h"
#include "finance/cheques/ui/form_seguimiento_cheques.h"

#include "common/claves.h"
#include "finance/cheques/cheques_protestados.h"
#include "finance/cheques/seguimiento_cheques.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/cheques/ui/marco_cambio_estado.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/ventana_principal.h"
#include "testkit/xlsx_lectura.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

test::CeldaXlsx celdaSeg(const std::map<std::pair<int, int>, test::CeldaXlsx>& hoja, int fila, int col)
{
    // The keys are row and column, both counted from 1. A cell the sheet lacks comes back as an
    // empty one, so a test can compare it with "" directly.
    const auto it = hoja.find({fila, col});
    return it == hoja.end() ? test::CeldaXlsx{} : it->second;
}

// Cheques of March 2024 and around it, of two guardians; the one of 2024-03-01 pays instalments of
// two students, one guardian's name begins with "=".
class SeguimientoCheques : public ::testing::Test {
protected:
    SeguimientoCheques()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO establecimientos (nom_est) VALUES ('COLEGIO BRISA')");
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE')");
        cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'FACTOR SUR')");
        cn.execute("INSERT INTO fnza_codigos_cheque_devuelto (cod_est, estado) VALUES (4, 'Cuenta cerrada')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('10987654-2', 'ROJAS', 'PIZARRO', 'PATRICIA'), ('07654321-6', 'VERA', 'DIAZ', '=X')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('22334455-0', 'ROJAS', 'SOTO', 'ANA'), ('23456789-6', 'ROJAS', 'SOTO', 'LUIS')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('22334455-0', '10987654-2', 2024), "
                   "('23456789-6', '10987654-2', 2024)");
        // Each entry is guardian, account, date and number. The insert lists the number before the
        // date, so the bindings take c[3] before c[2]. The account is what tells the cheques apart
        // in the tests.
        const char* cheques[][4] = {{"10987654-2", "00123", "2024-01-02", "1"},   // 59 days before 2024-03-01
                                    {"10987654-2", "00124", "2024-03-01", "2"},
                                    {"07654321-6", "00125", "2024-03-31", "3"},
                                    {"07654321-6", "00126", "2024-04-01", "4"}};
        // The four cheques start with cod_estado 2 and estado_chq 'clda', which the tests see as
        // "Devuelto" in the follow-up window and as "Cobrado" in the management window.
        for (const auto& c : cheques)
            cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                       "run_titular, nom_titular, monto_chq, estado_chq, cod_estado) "
                       "VALUES (?, '001', ?, '1', ?, ?, '9876543-2', 'PEDRO TITULAR', 1234567, 'clda', 2)",
                       {c[0], c[1], c[3], c[2]});
        // Account 00124 gets two movements, one per student. The other three cheques get none, so
        // their student columns stay blank.
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu) "
                   "SELECT folio_chq, 1, run_apo, '22334455-0' FROM fnza_cheques_recibidos WHERE cta_cte = '00124' UNION ALL "
                   "SELECT folio_chq, 2, run_apo, '23456789-6' FROM fnza_cheques_recibidos WHERE cta_cte = '00124'");
    }

    // "cta_cte alumno" of each row of the workbook, in order.
    QStringList exporta(ExportaPor por, const QDate& desde, const QDate& hasta)
    {
        const QString ruta = carpeta.filePath(QStringLiteral("x%1.xlsx").arg(++n_));
        exporta_planilla_cheques(por, desde, hasta, ruta, {}, db.connection());
        const auto hoja = test::LeeHojaXlsx(ruta);
        QStringList filas;
        // Row 1 holds the headings. The loop ends at the first row with no cell in column 1, the
        // school's name, so the rows are read as long as that cell is written.
        for (int f = 2; hoja.count({f, 1}); ++f)
            filas << (celdaSeg(hoja, f, 9).valor + QLatin1Char(' ') + celdaSeg(hoja, f, 6).valor).trimmed();
        // Sorting makes the result independent of the order of the query, so the expected lists
        // have to be written sorted too.
        filas.sort();
        return filas;
    }

    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;

private:
    int n_ = 0;
};

TEST_F(SeguimientoCheques, LosLimitesDeLaExportacion)
{
    struct Caso {
        ExportaPor por;
        QDate desde, hasta;
        QStringList filas;
    };
    const QDate marzo1(2024, 3, 1);
    // By date both ends count: 2024-03-01 to 2024-03-31 takes 00124 and 00125 and leaves out 00126
    // of 04-01. By due date, the cheque's date plus 60 days has to fall strictly between the ends.
    // 00123 is due on 2024-03-02, so an end of 03-02 misses it and 03-03 takes it. 00124 is due on
    // 2024-04-30, so a range that starts that day leaves it out.
    const Caso casos[] = {
        {ExportaPor::Fechas, marzo1, QDate(2024, 3, 31),
         {"00124 22334455-0", "00124 23456789-6", "00125"}},  // a cheque of two students: two rows
        {ExportaPor::Fechas, marzo1, marzo1, {"00124 22334455-0", "00124 23456789-6"}},
        {ExportaPor::Fechas, QDate(2024, 4, 1), marzo1, {}},
        {ExportaPor::Vencimiento, marzo1, marzo1, {}},
        {ExportaPor::Vencimiento, marzo1, marzo1.addDays(1), {}},
        {ExportaPor::Vencimiento, marzo1, marzo1.addDays(2), {"00123"}},  // its 60th day, 2024-03-02
        {ExportaPor::Vencimiento, QDate(2024, 4, 30), QDate(2024, 6, 1), {"00125", "00126"}},  // 03-02 to 04-01
    };
    for (const Caso& c : casos)
        EXPECT_EQ(exporta(c.por, c.desde, c.hasta), c.filas)
            << (c.por == ExportaPor::Fechas ? "Fechas " : "Vencimiento ") << c.desde.toString(Qt::ISODate).toStdString()
            << " " << c.hasta.toString(Qt::ISODate).toStdString();
}

TEST_F(SeguimientoCheques, LaPlanillaGuardaTextosComoTextoYLaFechaComoFecha)
{
    const QString ruta = carpeta.filePath("p.xlsx");
    EXPECT_EQ(exporta_planilla_cheques(ExportaPor::Fechas, QDate(2024, 3, 31), QDate(2024, 3, 31), ruta, {}, db.connection()),
              1);
    const auto hoja = test::LeeHojaXlsx(ruta);
    const char* titulos[] = {"Colegio", "Rut. Tit.", "Titular", "Rut. Apo.", "Apoderado", "Rut. Alu.", "Alumno", "Banco",
                             "Cta. Cte.", "Nº Cheque", "Fecha", "Monto", "Estado", "Factoring", "Devuelto"};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(celdaSeg(hoja, 1, c + 1).valor, QString::fromUtf8(titulos[c]));
    EXPECT_EQ(celdaSeg(hoja, 2, 1).valor, "COLEGIO BRISA");
    // This guardian's first names are "=X", which a spreadsheet program would evaluate if the cell
    // were written as a formula.
    EXPECT_EQ(celdaSeg(hoja, 2, 5).valor, "=X VERA DIAZ");
    EXPECT_FALSE(celdaSeg(hoja, 2, 5).formula) << "a name is never a formula";
    EXPECT_EQ(celdaSeg(hoja, 2, 9).valor, "00125");
    // "n" is the workbook's numeric type; as a number 00125 would turn into 125.
    EXPECT_NE(celdaSeg(hoja, 2, 9).tipo, "n") << "the account keeps its zeros";
    // Series 1 and number 3 joined by a hyphen; stored as text, it is not taken for a date or a
    // number.
    EXPECT_EQ(celdaSeg(hoja, 2, 10).valor, "1-3");
    EXPECT_NE(celdaSeg(hoja, 2, 10).tipo, "n");
    // A workbook stores a date as a day number and the format makes it readable, so here type "n"
    // is the right one and the column can be sorted by date.
    EXPECT_EQ(celdaSeg(hoja, 2, 11).formato, "dd/mm/yyyy");
    EXPECT_EQ(celdaSeg(hoja, 2, 11).tipo, "n");
    EXPECT_EQ(celdaSeg(hoja, 2, 12).valor, "1234567");
    EXPECT_EQ(celdaSeg(hoja, 2, 12).formato, "#,##0");
    EXPECT_EQ(celdaSeg(hoja, 2, 13).valor, "Devuelto");
    EXPECT_EQ(celdaSeg(hoja, 2, 6).valor, "");
}

TEST_F(SeguimientoCheques, LaVentanaListaCambiaYExporta)
{
    Form_Seguimiento_Cheques v;
    v.show();
    EXPECT_EQ(v.cb_agno_apo->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(v.cb_agno_apo->itemText(0), "2005");
    EXPECT_EQ(v.dtp_inicio->date(), QDate::currentDate());
    // The window opens on today's date and the fixture's cheques are of 2024, so the first search
    // finds nothing.
    dialogs.expectMessageExact("La busqueda no devolvio resultados");
    v.Btn_Ver_Lista->click();
    dialogs.verify();
    EXPECT_FALSE(v.opt_titular->isEnabled()) << "a search locks the selection";
    v.cmd_limpiar->click();

    v.dtp_inicio->setDate(QDate(2024, 3, 1));
    v.dtp_fin->setDate(QDate(2024, 3, 31));
    v.Btn_Ver_Lista->click();
    // The heading plus two cheques. 00124 takes one row here although it pays for two students;
    // the workbook gives it two.
    ASSERT_EQ(v.grid->rows(), 3);
    EXPECT_EQ(v.grid->textMatrix(0, 2), "CTA. CTE.");
    EXPECT_EQ(v.grid->textMatrix(0, 10), "DEVUELTO");
    int fila = v.grid->textMatrix(1, 2) == "00125" ? 1 : 2;

    // Emitting the signal opens the state frame for that row. The listing is disabled meanwhile,
    // so the user cannot move to another row while the frame is open.
    emit v.grid->cellDoubleClicked(fila, 3);
    ASSERT_TRUE(v.frame_cheques->isVisible());
    EXPECT_FALSE(v.frame_listado->isEnabled());
    EXPECT_EQ(v.frame_cheques->lbl_cta_cte->text(), "00125");
    EXPECT_EQ(v.frame_cheques->cb_estado->currentText(), "Devuelto");
    v.frame_cheques->cb_estado->setCurrentText("Factoring");
    // The handler is called directly once the text is set. It shows the second combo, cb_datos,
    // with a label that says what has to be chosen.
    v.frame_cheques->cb_estado_Click();
    EXPECT_TRUE(v.frame_cheques->cb_datos->isVisible());
    EXPECT_EQ(v.frame_cheques->lbl_datos->text(), "Factoring");
    // The missing company is said before "¿Esta seguro…?" is asked.
    dialogs.expectMessageExact("Antes debe seleccionar factoring");
    v.frame_cheques->cmd_CambiarEstado->click();
    dialogs.verify();
    EXPECT_TRUE(v.frame_cheques->isVisible()) << "the frame stays open";
    v.frame_cheques->cb_datos->setCurrentText("FACTOR SUR");
    dialogs.expectMessage("Factoring", platform::Answer::Yes)
            .expectMessageExact("El cheque 1 3 de la cuenta 00125 quedó en estado Factoring (FACTOR SUR).");
    v.frame_cheques->cmd_CambiarEstado->click();
    dialogs.verify();
    EXPECT_FALSE(v.frame_cheques->isVisible());
    EXPECT_TRUE(v.frame_listado->isEnabled());
    EXPECT_EQ(v.grid->textMatrix(fila, 8), "Factoring");
    EXPECT_EQ(v.grid->textMatrix(fila, 9), "FACTOR SUR");
    EXPECT_EQ(v.grid->textMatrix(fila, 10), "");
    // CONCAT_WS leaves out NULLs, so a missing company would give "5|clda". The window stores the
    // new state 5 and company 7, and leaves estado_chq as it was.
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT_WS('|', cod_estado, cod_factoring, estado_chq) FROM fnza_cheques_recibidos "
                                     "WHERE cta_cte = '00125'").toString(),
              "5|7|clda");

    v.opt_vencimiento->setChecked(true);
    // The due-date export has its own pair of date boxes, dtp_ini and dtp_finn. From 03-01 to
    // 03-03 it finds 00123, due on 2024-03-02.
    v.dtp_ini->setDate(QDate(2024, 3, 1));
    v.dtp_finn->setDate(QDate(2024, 3, 3));
    const QString ruta = carpeta.filePath("v.xlsx");
    v.Command1_Click(ruta);
    EXPECT_EQ(celdaSeg(test::LeeHojaXlsx(ruta), 2, 9).valor, "00123");
}

TEST_F(SeguimientoCheques, LaVentanaDeGestionProtegeConClaveYNoListaTodoSinApoderado)
{
    auto& cn = db.connection();
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('password_cheques', ?)", {common::hashSecret("Llave-9")});
    SeleccionGestion s;
    s.modo = ModoGestion::Alumno;
    s.rut = "99999999-9";
    s.agno = "2024";
    // No guardian is linked to this student. An empty set of guardians has to give an empty list,
    // not drop the filter and list every cheque.
    EXPECT_TRUE(ChequesGestion(s, cn).isEmpty()) << "a student without a guardian lists no cheque";
    s.modo = ModoGestion::Curso;
    s.ensenanza = "Educación Superior";
    EXPECT_TRUE(ChequesGestion(s, cn).isEmpty());

    Form_Gestion_Cheques v;
    v.show();
    v.opt_apoderado->setChecked(true);
    QTest::mouseClick(v.txt_nom_apo, Qt::LeftButton);
    QTest::keyClicks(v.txt_nom_apo, "ROJAS");
    // The search runs when the typing pauses; a loaded machine may take a while to get there.
    QTest::qWaitFor([&] { return v.lst_nom_apo->count() > 0; }, 5000);
    ASSERT_EQ(v.lst_nom_apo->count(), 1);
    v.eligeDeLista(v.lst_nom_apo, v.lst_nom_apo->item(0)->text());
    EXPECT_EQ(v.txt_rut_apo->text(), "10987654-2");
    v.cb_agno_apo->setCurrentText("2024");
    v.Btn_Ver_Apoderado->click();
    ASSERT_EQ(v.grid->rows(), 3);
    EXPECT_EQ(v.grid->textMatrix(1, 8), "Cobrado");
    emit v.grid->cellDoubleClicked(1, 2);
    ASSERT_TRUE(v.frame_cheques->isVisible());
    v.frame_cheques->cb_estado->setCurrentText("Endosado");
    v.frame_cheques->cb_estado_Click();
    // From "Cobrado" the password is asked; a wrong one keeps the frame open with nothing stored.
    dialogs.expectMessage("Endosado", platform::Answer::Yes).expectInput("mala").expectMessageExact("Password Incorrecta");
    v.frame_cheques->cmd_CambiarEstado->click();
    dialogs.verify();
    EXPECT_TRUE(v.frame_cheques->isVisible());
    // The frame stayed open after the wrong password, so the second try starts again at the
    // question, without another double click.
    dialogs.expectMessage("Endosado", platform::Answer::Yes).expectInput("Llave-9").expectMessage("quedó en estado Endosado.");
    v.frame_cheques->cmd_CambiarEstado->click();
    dialogs.verify();
    EXPECT_FALSE(v.frame_cheques->isVisible());
    EXPECT_EQ(v.grid->textMatrix(1, 8), "Endosado");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE estado_chq = 'endo'").toLongLong(), 1);
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS(' ', estado_anterior, estado_actual, proceso) FROM fnza_chq_log").toString(),
              "clda endo cambio manual");
}

// "Cheques Protestados": the students of the year of guardians with a protested cheque, one line
// each, a student without a course left out with its number; to PDF through the window's control.
TEST_F(SeguimientoCheques, LosChequesProtestadosListanLosAlumnosDelAnno)
{
    auto& cn = db.connection();
    // The year is put in the login state before the window is built; the printed page has to show
    // it as "Año 2024".
    common::loginState().AnnoActual = "2024";
    cn.execute("UPDATE establecimientos SET dir_est = 'AV. DEL MAR 100'");
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des) VALUES ('110', 'Básica', 'BASICA'), "
               "('310', 'Media', 'MEDIA')");
    cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
               "('11111111-1', 'VERA', 'PAZ', 'TOMAS')");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('11111111-1', '07654321-6', 2024)");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) VALUES "
               "('22334455-0', 2024, '110', 3, 'SI'), ('11111111-1', 2024, '310', 8, 'SI')");
    // Two of the three students get an enrolment and a course. The third shares a guardian with
    // the first but has no course, and is therefore expected to be missing from the report.
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
               "('22334455-0', 2024, '110', 3, 'B', 'SI'), ('11111111-1', 2024, '310', 8, 'A', 'SI')");
    QTemporaryDir pdfs;
    Form_Gestion_Cheques v;
    // The helper attaches to the window's report control and collects the PDF files, so it has to
    // be in place before the first click.
    test::InformesAPdf informes(v.cr_protestados, pdfs.path());
    dialogs.expectMessageExact("No hay alumnos con cheques protestados");
    v.cmd_protestados->click();
    dialogs.verify();
    EXPECT_TRUE(informes.archivos.isEmpty());

    cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'prto' WHERE cta_cte IN ('00123', '00126')");
    const ListadoProtestados l = PreparaListadoProtestados("2024", cn);
    ASSERT_EQ(l.reporte.filas.size(), 2u);
    EXPECT_EQ(l.reporte.filas[0].at(5).toString(), "8 A MEDIA") << "a course text longer than six characters, whole";
    EXPECT_EQ(l.reporte.filas[1].at(0).toInt(), 2);
    v.cmd_protestados->click();
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString texto = test::pdfText(informes.archivos.front());
    for (const char* esperado : {"COLEGIO BRISA", "AV. DEL MAR 100", "Año 2024", "=X VERA DIAZ", "TOMAS VERA PAZ",
                                 "PATRICIA ROJAS PIZARRO", "ANA ROJAS SOTO", "3 B BASICA", "Alumnos: 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("LUIS")) << "a student without a course is not listed";
}

}  // namespace

namespace {

// The width a line edit, list or combo box gives its text, and the width its text needs.
int anchoTexto(QWidget* w)
{
    // Tries a line edit, then a list, and takes anything else for a combo box, so call it with one
    // of these three kinds. The style is asked because the room left for the text depends on it.
    QStyle* s = w->style();
    if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        QStyleOptionFrame o;
        o.initFrom(caja);
        // initFrom does not fill in the frame's width; left at zero, the contents rectangle could
        // come out too wide.
        o.lineWidth = s->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, caja);
        const QMargins m = caja->textMargins();
        return s->subElementRect(QStyle::SE_LineEditContents, &o, caja).width() - m.left() - m.right() - 4;
    }
    // The viewport already leaves out the frame and any scroll bar. The item's text loses the
    // focus margin plus one pixel on each side.
    if (auto* lista = qobject_cast<QListWidget*>(w))
        return lista->viewport()->width() - 2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
    auto* combo = qobject_cast<QComboBox*>(w);
    QStyleOptionComboBox o;
    o.initFrom(combo);
    // initFrom does not set these two either, and the style may lay out an editable or frameless
    // combo differently.
    o.editable = combo->isEditable();
    o.frame = combo->hasFrame();
    return s->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo).width();
}

QString masLargo(const QComboBox* c)
{
    // Compares widths in pixels, since a text with fewer letters can be wider. A tie keeps the
    // earlier item, and an empty combo gives "".
    QString largo;
    for (int i = 0; i < c->count(); ++i)
        if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > c->fontMetrics().horizontalAdvance(largo))
            largo = c->itemText(i);
    return largo;
}

}  // namespace

// At 1366 by 768 the holder's boxes and lists show a long name and a whole RUT, the state box its
// longest state.
TEST_F(SeguimientoCheques, LosCamposMuestranSuTextoEntero)
{
    QMdiArea area;
    auto* v = new Form_Seguimiento_Cheques;
    QMdiSubWindow* ventana = test::AbreComoLaVentanaPrincipal(area, v);
    // The full text has 41 characters, so the cut to 40 drops its last letter.
    const QString nombre = QStringLiteral("MARÍA PATRICIA ALEJANDRA ECHEVERRÍA MUÑOZ").left(40);
    const QString rut = QStringLiteral("12.345.678-9");
    const auto cabe = [&](QWidget* campo, const QString& texto, const char* captura) {
        // Lets pending layout and show events run first, so that the sizes measured are the
        // current ones.
        QCoreApplication::processEvents();
        ASSERT_TRUE(campo->isVisible()) << campo->objectName().toStdString();
        test::GuardaCaptura(area, (QByteArrayLiteral("Form_Seguimiento_Cheques_") + captura).constData());
        EXPECT_TRUE(area.viewport()->rect().contains(ventana->geometry()));
        EXPECT_GE(v->width(), v->minimumSizeHint().width()) << "the frames overlap";
        EXPECT_GE(anchoTexto(campo), campo->fontMetrics().horizontalAdvance(texto))
            << campo->objectName().toStdString() << " \"" << texto.toStdString() << "\"";
    };

    v->opt_titular->setChecked(true);
    v->txt_nom_apo->setText(nombre);
    v->txt_rut_apo->setText(rut);
    v->lst_nom_apo->addItem(nombre);
    v->lst_nom_apo->show();
    struct Caso {
        QWidget* campo;
        QString texto;
    };
    const Caso casos[] = {{v->txt_nom_apo, nombre}, {v->lst_nom_apo, nombre}, {v->txt_rut_apo, rut}};
    for (const Caso& c : casos)
        cabe(c.campo, c.texto, "titular");
    v->lst_nom_apo->hide();
    v->lst_rut_apo->addItem(rut);
    v->lst_rut_apo->show();
    cabe(v->lst_rut_apo, rut, "run");

    v->opt_fecha->setChecked(true);
    v->dtp_inicio->setDate(QDate(2024, 3, 1));
    v->dtp_fin->setDate(QDate(2024, 3, 31));
    v->Btn_Ver_Lista->click();
    // The state box can be seen while its frame is open, hence the search and the double click
    // before it is measured.
    emit v->grid->cellDoubleClicked(1, 3);
    cabe(v->frame_cheques->cb_estado, masLargo(v->frame_cheques->cb_estado), "estado");
    // The list's columns, the state among them, hold their widest text between the cell's margins,
    // beside the grid's line, with a pixel for the text's fractional width.
    const int margenCelda = 2 * (v->grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v->grid) + 1) + 2;
    // With a focus margin of 2, margenCelda is 2 * (2 + 1) + 2 = 8 pixels: three on each side, one
    // for the line and one for the fraction. Columns 0 and 1 and the heading row are not measured.
    for (int col = 2; col < v->grid->cols(); ++col)
        for (int fila = 1; fila < v->grid->rows(); ++fila) {
            const QString texto = v->grid->textMatrix(fila, col);
            // The column's width is in twips, 1440 to the inch: 1500 twips at 96 dpi are 100
            // pixels.
            EXPECT_GE(platform::FlexGrid::twipsToPixels(v->grid->colWidth(col), v->grid->logicalDpiX()),
                      v->grid->fontMetrics().horizontalAdvance(texto) + margenCelda)
                << "\"" << texto.toStdString() << "\"";
        }
}
