// "Informes de Matriculas" on the demo campus: the lists as the choices change them, the web
// courses rewritten on opening, a report of continuing students started on the main window's
// report control, and the workbook of those who owe at least the amount typed, read back.

#include "students/admision_ventanas.h"
#include "students/enrolment/ui/form_informes_mat_prox_agno.h"

#include "testkit/pdf_text.h"
#include "testkit/xlsx_lectura.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace kalmeo::students {
namespace {

using test::AdmisionVentanas;

class InformesMatProxAgno : public AdmisionVentanas {
protected:
    // A student of this calendar year who has not enrolled for the next, owing `deuda`, whose
    // guardian has two blocked cheques.
    void alumnoQueDebe(int previo, qint64 deuda)
    {
        cn().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, email_alu) VALUES "
                     "('19191919-1', 'ZARATE', 'PINO', 'TOMAS', 'tomas@correo.cl')");
        // The first surname looks like a spreadsheet formula. The workbook test needs it to show
        // that names are written as text and not evaluated.
        cn().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, fon_c_apo) VALUES "
                     "('19000000-1', '=1+1', 'PINO', 'EVA', '224455')");
        cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, "
                     "fec_mat_r) VALUES ('19191919-1', ?, '110', 3, 'SI', 'SI', ?, ?)",
                     {previo, QDate(previo - 1, 11, 2), QDate(previo - 1, 11, 3)});
        cn().execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('19191919-1', '19000000-1', ?)", {previo});
        cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                     "('19191919-1', ?, '110', 3, 'B', 'SI')",
                     {previo});
        // The 'ct00' row is fully paid, 100000 less 100000, so the debt comes from the 'esco' row
        // alone: with a deuda of 987654321 the workbook has to show exactly 987654321.
        cn().execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_tot_cuota, monto_abono) "
                     "VALUES ('19191919-1', 'ct00', 2, ?, 100000, 100000), ('19191919-1', 'esco', 5, ?, ?, 0)",
                     {previo, previo, deuda});
        // The export has to add these up, 150000 + 250000 = 400000, and count them as 2, without
        // doubling the student's row or debt.
        cn().execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado, monto_cheque) VALUES "
                     "('19000000-1', 1, 150000), ('19000000-1', 1, 250000)");
    }
};

TEST_F(InformesMatProxAgno, LasListasElInformeDeAntiguosYLaPlanillaDeLosQueDeben)
{
    // Both courses are inserted before the window opens, because opening it is what rewrites them:
    // ' Play Group' becomes PLAYGROUP, and '7º Básico' becomes 7 BASICO, which keeps its inner
    // space. The numbers above 990000 keep them apart from other rows in the check below.
    cn().execute("INSERT INTO postulante_web (numero, curso_pos, anio) VALUES (990001, ' Play Group', 2026), "
                 "(990002, '7º Básico', 2026)");
    const int actual = QDate::currentDate().year();
    alumnoQueDebe(actual, 987654321);

    auto* w = qobject_cast<Form_Informes_mat_prox_agno*>(abre("Form_Informes_mat_prox_agno"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(curso_pos ORDER BY numero) FROM postulante_web WHERE numero > 990000"),
              "PLAYGROUP,7 BASICO");
    // The list starts at next year and ends at 2011, with the current year selected on opening.
    EXPECT_EQ(w->Cmb_Agno->itemText(0), QString::number(actual + 1));
    EXPECT_EQ(w->Cmb_Agno->itemText(w->Cmb_Agno->count() - 1), "2011");
    EXPECT_EQ(w->Cmb_Agno->currentText(), QString::number(actual));
    EXPECT_EQ(w->Cmb_who->currentIndex(), -1);
    EXPECT_EQ(w->Cmb_Reserva->currentText(), "Todos");
    EXPECT_FALSE(w->cmd_exportar_excel->isVisible());
    EXPECT_FALSE(w->Command1->isVisible());
    EXPECT_FALSE(w->Command4->isVisible());

    // Without a group there is nothing to print.
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("Debe seleccionar los alumnos: Nuevos o Antiguos."));
        pulsa(w, "Command2");
    }
    // The year decides which states a group offers, and changing it refreshes the list without
    // choosing the group again: with Nuevos, 2011 gives one state and next year gives two.
    elige(w, "Cmb_Agno", QStringLiteral("2011"));
    elige(w, "Cmb_who", QStringLiteral("Nuevos"));
    EXPECT_EQ(w->Cmb_Matr->count(), 1) << "no applicants' report for the first year";
    elige(w, "Cmb_Agno", QString::number(actual + 1));
    EXPECT_EQ(w->Cmb_Matr->count(), 2);
    elige(w, "Cmb_who", QStringLiteral("Antiguos"));
    EXPECT_EQ(w->Cmb_Matr->currentText(), "Matriculados");
    // The year box still stands at next year, so this report looks back at the students of the
    // year before: TOMAS, enrolled in actual, appears in it.
    elige(w, "Cmb_Matr", QStringLiteral("Todos"));
    pulsa(w, "Command2");
    // last() on an empty list is undefined, so the test stops here if no report was started.
    ASSERT_FALSE(informes.plantillas.isEmpty());
    EXPECT_TRUE(informes.plantillas.last().endsWith("reporte_matriculados_todos_alumnos.rpt"));
    EXPECT_EQ(informes.titulos.last(), "Proceso de Alumnos Nuevos Postulados");
    EXPECT_TRUE(test::pdfText(informes.archivos.last()).contains(QStringLiteral("ZARATE PINO TOMAS")));
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_TRUE(w->cmd_exportar_excel->isVisible());

    // The amount is a whole number of pesos, or the box is named.
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessage(QStringLiteral("«Monto»"));
        w->txt_monto->setText(QStringLiteral("12,5"));
        w->cmd_exportar_excel_Click(carpeta.filePath(QStringLiteral("no.xlsx")));
    }
    // A refused amount must leave no workbook on disk.
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("no.xlsx"))));
    // The limit equals the debt to the peso, which shows that the comparison includes the limit
    // itself.
    w->txt_monto->setText(QStringLiteral("987654321"));
    const QString ruta = carpeta.filePath(QStringLiteral("matriculas.xlsx"));
    w->cmd_exportar_excel_Click(ruta);
    const auto hoja = test::LeeHojaXlsx(ruta);
    QStringList cabeceras;
    // Cells are keyed by row and column from 1, and an empty cell has no entry, so the loop ends
    // at the first missing heading.
    for (int c = 1; hoja.count({1, c}); ++c)
        cabeceras << hoja.at({1, c}).valor;
    EXPECT_EQ(cabeceras.join('|'), "Rut. Alu.|Alumno|Grado|Nivel|Letra|Rut. Apo.|Apoderado|Telefono|Celular|Becado|"
                                   "Correo Alumno|Correo Apoderado|Promedio Notas|Deuda|Matriculado|Monto cheques|"
                                   "Cantidad cheques");
    // Headings 1 to 13 have a red border, and 14 to 17, from Deuda on, have none.
    for (int c = 1; c <= 17; ++c)
        EXPECT_EQ(hoja.at({1, c}).borde, c <= 13 ? "FF0000" : "") << "heading " << c;
    EXPECT_EQ(hoja.count({3, 1}), 0u) << "only the student who owes that much";
    EXPECT_EQ(hoja.at({2, 1}).valor, "19191919-1");
    EXPECT_EQ(hoja.at({2, 5}).valor, "B");
    EXPECT_EQ(hoja.at({2, 7}).valor, "=1+1 PINO EVA");
    EXPECT_FALSE(hoja.at({2, 7}).formula);
    EXPECT_EQ(hoja.count({2, 9}), 0u) << "no mobile: an empty cell";
    EXPECT_EQ(hoja.count({2, 13}), 0u) << "no grades: no average";
    EXPECT_EQ(hoja.at({2, 14}).valor, "987654321");
    EXPECT_EQ(hoja.at({2, 14}).formato, "#,##0");
    EXPECT_EQ(hoja.at({2, 15}).valor, "NO");
    EXPECT_EQ(hoja.at({2, 16}).valor, "400000");
    EXPECT_EQ(hoja.at({2, 16}).formato, "") << "only the debt has a number format";
    EXPECT_EQ(hoja.at({2, 17}).valor, "2");
    EXPECT_EQ(hoja.at({2, 3}).tipo, "n");
    EXPECT_EQ(w->pgBar->maximum(), 2);
    EXPECT_EQ(w->pgBar->value(), 1);

    // Another state hides the export until its report is built.
    elige(w, "Cmb_Matr", QStringLiteral("No Matriculados"));
    EXPECT_FALSE(w->cmd_exportar_excel->isVisible());
    pulsa(w, "Command2");
    EXPECT_TRUE(informes.plantillas.last().endsWith("reporte_matriculas_nomatriculados.rpt"));
    // The same path is written again, so this read sees the second workbook. For No Matriculados
    // it has 15 columns instead of 17: the last heading moves from column 17 to 15, and the red
    // border still ends at 13.
    w->cmd_exportar_excel_Click(ruta);
    const auto angosta = test::LeeHojaXlsx(ruta);
    EXPECT_EQ(angosta.at({1, 15}).valor, "Cantidad cheques");
    EXPECT_EQ(angosta.count({1, 16}), 0u);
    EXPECT_EQ(angosta.at({1, 13}).borde, "FF0000");
    EXPECT_EQ(angosta.at({1, 14}).borde, "");
}

TEST_F(InformesMatProxAgno, CadaInformeAbreSuPlantillaConSusTitulos)
{
    auto* w = qobject_cast<Form_Informes_mat_prox_agno*>(abre("Form_Informes_mat_prox_agno"));
    ASSERT_NE(w, nullptr);
    const QString agno = QString::number(QDate::currentDate().year());
    struct Caso {
        const char* grupo;
        const char* estado;
        const char* plantilla;
        const char* ventana;
    };
    const Caso casos[] = {
        {"Nuevos", "Matriculados", "alumnos_nuevos_matriculados.rpt", "Proceso de Alumnos Nuevos Postulados"},
        {"Nuevos", "Postulados", "reporte_matriculas_postulados.rpt", "Proceso de Alumnos Nuevos Postulados"},
        {"Antiguos", "Matriculados", "reporte_matriculas.rpt", "Listado de Alumnos Matriculados"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plantilla);
        elige(w, "Cmb_who", QString::fromLatin1(c.grupo));
        elige(w, "Cmb_Matr", QString::fromLatin1(c.estado));
        // Comparing with the size before the press proves that one report was started, and that
        // last() is this case's and not the previous one's.
        const qsizetype antes = informes.plantillas.size();
        pulsa(w, "Command2");
        ASSERT_EQ(informes.plantillas.size(), antes + 1);
        EXPECT_TRUE(informes.plantillas.last().endsWith(QString::fromLatin1(c.plantilla)));
        EXPECT_EQ(informes.titulos.last(), c.ventana);
        EXPECT_FALSE(w->cmd_exportar_excel->isVisible());
    }
    // The first file is from the first case, Nuevos with Matriculados, whose printed heading
    // carries the selected year.
    EXPECT_TRUE(test::pdfText(informes.archivos.first()).contains(QStringLiteral("ALUMNOS NUEVOS MATRICULADOS ") + agno));
}

}  // namespace
}  // namespace kalmeo::students
