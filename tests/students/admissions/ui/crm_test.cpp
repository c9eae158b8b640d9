// The CRM windows on the demo campus: the board's counts and tiles, the withdrawals list and its
// workbook read back, the interested families entry and the web applicants search with its two
// reports.

#include "students/admision_ventanas.h"
#include "students/admissions/crm.h"
#include "testkit/pdf_text.h"
#include "testkit/xlsx_lectura.h"

#include <QDateEdit>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>

namespace kalmeo::students {
namespace {

using test::AdmisionVentanas;

class Crm : public AdmisionVentanas {
protected:
    // The count each tile shows, in the order of the alert kinds 6, 1, 2, 3, 4, 5, 7, 9, 12 and the
    // withdrawals tile.
    QStringList conteos(QWidget* tablero)
    {
        QStringList l;
        for (const char* etiqueta : {"Label2", "Label1", "Label4", "Label5", "Label11", "Label8", "Label6", "Label7",
                                     "Label12", "Label3"})
            l << control<QLabel>(tablero, etiqueta)->text();
        return l;
    }
    QWidget* tablero()
    {
        if (QWidget* t = ventana("Form_Alerta_Postulaciones")) {
            t->close();
            procesa();
        }
        main.menuAction(QStringLiteral("Lista"))->trigger();
        procesa();
        return ventana("Form_Alerta_Postulaciones");
    }
    static void pulsaBaldosa(QWidget* tablero, const char* imagen)
    {
        QWidget* b = control(tablero, imagen);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        procesa();
    }
};

TEST_F(Crm, TheBoardCountsTheDemoCampaignByCampusAndItsTilesOpenTheirLists)
{
    QWidget* t = tablero();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "CRM");
    EXPECT_EQ(conteos(t), QStringList({"1", "1", "1", "1", "1", "2", "1", "1", "1", "2"}));

    // At a campus whose results are percentages only 70 or more is accepted; a student with two
    // guardians of the year counts twice among this year's enrolled.
    cn().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    cn().execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('24777777-6', '15222222-K', 2026)");
    t = tablero();
    EXPECT_EQ(conteos(t), QStringList({"1", "1", "1", "1", "1", "0", "2", "1", "3", "2"}));

    // A tile with nothing says so; one with families opens the alert list for its kind.
    dialogs->expectMessageExact(QStringLiteral("No hay alertas disponibles"));
    pulsaBaldosa(t, "Image5");
    dialogs->verify();
    EXPECT_EQ(ventana("Form_Lista_Alerta"), nullptr);
    pulsaBaldosa(t, "Image12");
    EXPECT_EQ(TipoAlerta(), 12);
    EXPECT_NE(ventana("Form_Lista_Alerta"), nullptr);

    // Another workstation rebuilding its follow-up tables with other years changes nothing here.
    auto otra = db.openAnother();
    CampanaCrm antigua = LeeCampana(*otra);
    antigua.seguimientoDesde = 2030;
    antigua.seguimientoRenunciasDesde = 2030;
    CargaTablero(antigua, QStringLiteral("QRB001"), *otra);
    pulsaBaldosa(t, "Image7");
    QWidget* renuncias = ventana("Form_NFicha_Renuncias");
    ASSERT_NE(renuncias, nullptr);
    EXPECT_EQ(control<platform::FlexGrid>(renuncias, "MSHFlexGrid1")->rows(), 3);

    // A user without the CRM flag is refused by the window itself, whatever opened it.
    renuncias->close();
    t->close();
    procesa();
    cn().execute("UPDATE usuarios SET CRM = '0' WHERE aut_nombre_usuario = 'ADMIN'");
    for (const char* nombre : {"Form_Alerta_Postulaciones", "Form_CRM_Interesados", "Form_NFicha_Renuncias"}) {
        dialogs->expectMessageExact(QStringLiteral("Ud. no tiene privilegios para realizar cambios en este modulo"));
        EXPECT_EQ(abre(nombre), nullptr) << nombre;
        dialogs->verify();
    }
}

TEST_F(Crm, TheWithdrawalsListIsExportedWithoutHeadingsAndTextStaysText)
{
    // An office withdrawal whose comment looks like a formula.
    cn().execute("UPDATE form_renuncias SET comentario = '=HYPERLINK(\"http://x\")' WHERE ci_alumno = '24666666-0'");
    QWidget* t = tablero();
    pulsaBaldosa(t, "Image7");
    QWidget* w = ventana("Form_NFicha_Renuncias");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "CRM Renuncias ");
    auto* g = control<platform::FlexGrid>(w, "MSHFlexGrid1");
    ASSERT_EQ(g->rows(), 3);
    ASSERT_EQ(g->cols(), 12);
    EXPECT_EQ(g->textMatrix(0, 0), "Nº");
    EXPECT_EQ(g->textMatrix(0, 1), "RUT_POSTULANTE");
    EXPECT_EQ(g->textMatrix(0, 11), "FECHA");
    int oficina = 0;
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, 10) == QLatin1String("oficina"))
            oficina = r;
    ASSERT_GT(oficina, 0);
    const int web = oficina == 1 ? 2 : 1;
    EXPECT_EQ(g->textMatrix(web, 1), "23111111-5");
    EXPECT_EQ(g->textMatrix(web, 8), "La familia eligió otro colegio.");
    EXPECT_EQ(g->textMatrix(web, 9), "POSTULACION");
    EXPECT_EQ(g->textMatrix(web, 10), "WEB");
    EXPECT_EQ(g->textMatrix(oficina, 1), "24666666-0");
    EXPECT_EQ(g->textMatrix(oficina, 4), "MARÍA JOSÉ O'RYAN LAGOS");
    EXPECT_EQ(g->textMatrix(oficina, 8), "=HYPERLINK(\"http://x\")");
    EXPECT_EQ(g->textMatrix(oficina, 9), "Postulacion");

    // A cancelled dialog does nothing.
    dialogs->expectFile(std::nullopt);
    pulsa(w, "Command1");
    dialogs->verify();

    const QString libro = carpeta.filePath(QStringLiteral("renuncias"));
    dialogs->expectFile(libro);
    dialogs->expectMessageExact(QStringLiteral(" Datos exportados en ") + libro + QStringLiteral(".xlsx"));
    pulsa(w, "Command1");
    dialogs->verify();
    const auto celdas = test::LeeHojaXlsx(libro + QStringLiteral(".xlsx"));
    EXPECT_EQ(celdas.at({1, 1}).tipo, "n") << "row numbers as numbers, no heading row";
    EXPECT_EQ(celdas.at({1, 1}).valor, "1");
    EXPECT_EQ(celdas.at({2, 1}).valor, "2");
    EXPECT_EQ(celdas.count({3, 1}), 0u);
    const auto& comentario = celdas.at({oficina, 9});
    EXPECT_EQ(comentario.valor, "=HYPERLINK(\"http://x\")");
    EXPECT_EQ(comentario.tipo, "s");
    EXPECT_FALSE(comentario.formula);
    EXPECT_EQ(celdas.at({web, 2}).valor, "23111111-5");
    EXPECT_EQ(celdas.at({oficina, 12}).tipo, "n") << "the date as a date";

    // A folder that cannot be written: said, and the workbook that was there stays.
    const QByteArray antes = [&] {
        QFile f(libro + QStringLiteral(".xlsx"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    dialogs->expectFile(carpeta.filePath(QStringLiteral("no/existe/renuncias.xlsx")));
    dialogs->expectMessage(QStringLiteral("No se puede escribir en la carpeta"));
    pulsa(w, "Command1");
    dialogs->verify();
    QFile f(libro + QStringLiteral(".xlsx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(Crm, AnInterestedFamilyIsNumberedAfterEveryRowAndOncePerYear)
{
    main.menuAction(QStringLiteral("interesados"))->trigger();
    procesa();
    QWidget* w = ventana("Form_CRM_Interesados");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(control<QComboBox>(w, "cbxColegio")->currentText(), "COLEGIO ARDESSA BRISAL");
    auto* cursos = control<QComboBox>(w, "cbxCurso");
    EXPECT_EQ(cursos->itemText(0), " PK");
    EXPECT_EQ(cursos->itemText(2), "CUARTO BÁSICO") << "by teaching type, then text";
    EXPECT_EQ(control<QComboBox>(w, "cbxAgno")->count(), 2);

    // A wrong check digit empties the RUT.
    teclea(w, "txtRut", QStringLiteral("26111111"));
    teclea(w, "txtVerif", QStringLiteral("1"));
    dialogs->expectMessageExact(QStringLiteral("El RUT del Alumno es Invalido .. "));
    sale(w, "txtNombre");
    dialogs->verify();
    EXPECT_EQ(texto(w, "txtRut"), "");

    teclea(w, "txtRut", QStringLiteral("26111111"));
    teclea(w, "txtVerif", QStringLiteral("k"));
    sale(w, "txtNombre");
    teclea(w, "txtNombre", QStringLiteral("AMANDA"));
    teclea(w, "txt_ape_pat", QStringLiteral("O'NEILL"));
    teclea(w, "txtApe_Mat", QStringLiteral("SOTO"));
    control<QDateEdit>(w, "dtpFec_Nac")->setDate(QDate(2021, 4, 4));
    teclea(w, "txtDir", QStringLiteral("LOS OLMOS 5"));
    teclea(w, "txtTel", QStringLiteral("2285a0000"));
    EXPECT_EQ(texto(w, "txtTel"), "22850000") << "digits only, at most eight";
    elige(w, "cbxCurso", QStringLiteral(" K"));
    teclea(w, "txtComuna", QStringLiteral("PUENTE ALTO"));
    teclea(w, "txtCol_proc", QStringLiteral("JARDÍN"));
    elige(w, "cbxMedio", QStringLiteral("Teléfono"));
    teclea(w, "txtRut_Apo", QStringLiteral("17111111"));
    teclea(w, "txtVerifApo", QStringLiteral("0"));
    sale(w, "txtNom_Apo");
    teclea(w, "txtNom_Apo", QStringLiteral("ANA"));
    teclea(w, "txtApe_Apo", QStringLiteral("PÉREZ"));
    teclea(w, "txtApe_Mat_Apo", QStringLiteral("SOTO"));
    teclea(w, "txtCel", QStringLiteral("91234567"));
    teclea(w, "txtCorreo", QStringLiteral("a@b.cl"));
    elige(w, "cbxEnc1", QStringLiteral("Otros"));
    elige(w, "cbxEnc2", QStringLiteral("Por Valores"));

    // No year chosen; then an e-mail too short.
    dialogs->expectMessageExact(QStringLiteral("Hay Campos Vacios"));
    pulsa(w, "Command1");
    dialogs->verify();
    elige(w, "cbxAgno", QStringLiteral("2027"));
    dialogs->expectMessageExact(QStringLiteral("Correo no valido o no ingresado"));
    pulsa(w, "Command1");
    dialogs->verify();
    EXPECT_EQ(texto(w, "txtCorreo"), "");

    // The web form took number 7 meanwhile: the next is 8, and the same child and year is refused.
    auto otra = db.openAnother();
    otra->execute("INSERT INTO postulante_web (numero, rut_pos, anio) VALUES (7, '1-9', 2027)");
    teclea(w, "txtCorreo", QStringLiteral("ana.perez@correo.cl"));
    // The campus's short name is read at the save; "LA " is left off this one.
    cn().execute("UPDATE establecimientos SET id_colegio = 'LA BRISAL'");
    dialogs->expectMessageExact(QStringLiteral("Los Datos Fueron Guardados Correctamente"));
    pulsa(w, "Command1");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', rut_pos, nombres_pos, ape_pat_pos, fecha_nac, curso_pos, colegio_pos, "
                  "oficina, renuncia, eliminado, colegio, anio, fecha = DATE_FORMAT(CURDATE(), '%d-%m-%Y')) "
                  "FROM postulante_web WHERE numero = 8"),
              "26111111-k|AMANDA|O'NEILL|04-04-2021| K|BRISAL|4|0|NO|QRB001|2027|1");
    EXPECT_EQ(texto(w, "txtNombre"), "AMANDA") << "the window keeps what was typed";
    dialogs->expectMessageExact(QStringLiteral("El Interesado tiene Postulacion Vigente para el año seleccionado"));
    pulsa(w, "Command1");
    dialogs->verify();
    // The same child for the working year is another application.
    elige(w, "cbxAgno", QStringLiteral("2026"));
    dialogs->expectMessageExact(QStringLiteral("Los Datos Fueron Guardados Correctamente"));
    pulsa(w, "Command1");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT MAX(numero) FROM postulante_web WHERE rut_pos = '26111111-k'"), "9");
}

TEST_F(Crm, TheWebSearchListsEveryYearInSchoolOrderAndBothReportsPrintIt)
{
    cn().execute("UPDATE postulante_web SET curso_pos = ' Pre Kinder', eliminado = 'SI' WHERE numero = 2");
    main.menuAction(QStringLiteral("postulantes"))->trigger();
    procesa();
    QWidget* w = ventana("Form_Informes_Postulantes_Web");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(control(w, "Command1")->isEnabled());
    EXPECT_EQ(control<QComboBox>(w, "Cmb_anio")->currentText(), "Todos");
    EXPECT_EQ(control<QListWidget>(w, "List1")->count(), 17);

    // A year without rows.
    control<QComboBox>(w, "Cmb_anio")->setCurrentText(QStringLiteral("2011"));
    dialogs->expectMessageExact(QStringLiteral("La busqueda no encontro resultados "));
    pulsa(w, "Btn_Cons_Bol");
    dialogs->verify();
    EXPECT_FALSE(control(w, "Command1")->isEnabled());

    // Every year, by school order: a grade text not in capitals goes last; deleted rows are listed.
    control<QComboBox>(w, "Cmb_anio")->setCurrentText(QStringLiteral("Todos"));
    elige(w, "Combo1", QStringLiteral("Curso_al_que_postula"));
    elige(w, "Combo2", QStringLiteral("Nombre_postulante"));
    pulsa(w, "Btn_Cons_Bol");
    auto* g = control<platform::FlexGrid>(w, "Grd_Cons");
    ASSERT_EQ(g->rows(), 5);
    ASSERT_EQ(g->cols(), 18);
    EXPECT_EQ(g->textMatrix(0, 7), "ORDEN");
    EXPECT_EQ(g->textMatrix(0, 8), "CURSO_AL_QUE_POSTULA");
    const QStringList nombres = {g->textMatrix(1, 2), g->textMatrix(2, 2), g->textMatrix(3, 2), g->textMatrix(4, 2)};
    EXPECT_EQ(nombres, QStringList({"JOSEFA MORALES RIVAS", "MARTINA LÓPEZ REYES", "DIEGO ARAYA SILVA",
                                    "LUCAS GONZÁLEZ PÉREZ"}));
    EXPECT_EQ(g->textMatrix(4, 8), "16");
    // Each row is numbered by its place in that order, in the grid as in the table the reports read.
    for (int r = 1; r < g->rows(); ++r) {
        EXPECT_EQ(g->textMatrix(r, 1), QString::number(r)) << r;
        EXPECT_EQ(uno("SELECT correlativo FROM temp_postulados WHERE Numero_de_Postulacion = ?", {g->textMatrix(r, 15)}),
                  QString::number(r))
            << r;
    }
    EXPECT_EQ(g->textMatrix(1, 14), "2026-11-15") << "the application date rearranged";
    EXPECT_TRUE(control(w, "Command1")->isEnabled());

    // Every column as wide as its widest text plus 100 twips (a twip or two for rounding).
    const QFontMetrics medida(g->font());
    for (int c = 0; c < g->cols(); ++c)
        for (int r = 0; r < g->rows(); ++r)
            EXPECT_GE(g->colWidth(c) + 15,
                      platform::FlexGrid::pixelsToTwips(medida.horizontalAdvance(g->textMatrix(r, c)), g->logicalDpiX()) + 100)
                << r << "," << c;

    // Unticking a field hides its column; the row numbers keep 500 twips.
    control<QListWidget>(w, "List1")->item(0)->setCheckState(Qt::Unchecked);
    procesa();
    EXPECT_EQ(g->colWidth(1), 0);
    EXPECT_EQ(g->colWidth(0), 500);
    EXPECT_EQ(g->colWidth(2), 4000);

    pulsa(w, "Command1");
    ASSERT_EQ(informes.archivos.size(), 2);
    EXPECT_TRUE(informes.plantillas[0].endsWith("postulados1.rpt"));
    EXPECT_TRUE(informes.plantillas[1].endsWith("postulados2.rpt"));
    EXPECT_EQ(informes.titulos, QStringList({"Proceso de Alumnos Nuevos Postulados",
                                             "Proceso de Alumnos Nuevos Postulados"}));
    const QString porCurso = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(porCurso.contains("COLEGIO ARDESSA BRISAL")) << porCurso.toStdString();
    EXPECT_LT(porCurso.indexOf("Curso: KINDER"), porCurso.indexOf("Curso: 3 BASICO"));
    EXPECT_LT(porCurso.indexOf("Curso: 3 BASICO"), porCurso.indexOf(QRegularExpression("Curso: +Pre Kinder")));
    EXPECT_TRUE(porCurso.contains("Total de postulantes: 4"));
    const QString encuesta = test::pdfText(informes.archivos[1]);
    EXPECT_TRUE(encuesta.contains("Publicidad en Colegio"));
    EXPECT_TRUE(encuesta.contains("Por Calidad Educativa"));
    EXPECT_TRUE(encuesta.contains("JARDÍN EL SAUCE"));
}

}  // namespace
}  // namespace kalmeo::students
