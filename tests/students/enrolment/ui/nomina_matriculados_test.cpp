// The roll of enrolled students on the demo campus: which fee details are listed and under which
// guardian, the paying RUT, and the workbook read back.

#include "students/admision_ventanas.h"
#include "students/enrolment/ui/form_alumnos_patriculados_por_fecha.h"
#include "students/enrolment/ui/form_nomina_matriculados.h"

#include <QLabel>
#include <QDateEdit>
#include "testkit/xlsx_lectura.h"

namespace kalmeo::students {
namespace {

using test::AdmisionVentanas;

// Seeds school year 2031 on top of the shared windows fixture. A student comes from alumno, a
// guardian with links to students from apoderado, and the windows then read those rows back. Tests
// change single fields afterwards with plain SQL where the helpers write a fixed value.
class NominaMatriculados : public AdmisionVentanas {
protected:
    // Adds one confirmed 2031 enrolment plus one fee detail per month in meses. The amount is
    // 100000 plus the month, so a listed amount tells which detail it came from: 100003 is March.
    // Month 2 gets concept ct00 and the others esco, so a student with {2, 3} has both concepts.
    void alumno(const char* run, const char* activo, const char* fecMatR, std::initializer_list<int> meses)
    {
        // fec_mat is the same day for all students, so any difference in order or date range has
        // to come from fec_mat_r. A null fecMatR is stored as SQL NULL, not as empty text.
        cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, confirmado, fec_mat, fec_mat_r, "
                     "usuario_ingreso) VALUES (?, 2031, ?, 'SI', '2031-01-02', ?, 'CAJA1')",
                     {QString::fromLatin1(run), QString::fromLatin1(activo),
                      fecMatR ? QVariant(QString::fromLatin1(fecMatR)) : QVariant()});
        for (int mes : meses)
            cn().execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_tot_cuota) "
                         "VALUES (?, ?, ?, 2031, ?)",
                         {QString::fromLatin1(run), mes == 2 ? "ct00" : "esco", mes, 100000 + mes});
    }
    // Writes the guardian and one 2031 link per student. Nothing here stops a student from being
    // linked to several guardians, which the roll test uses on purpose.
    void apoderado(const char* rut, const char* apellido, std::initializer_list<const char*> alumnos)
    {
        cn().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, ?, 'ROJAS', 'ANA')",
                     {QString::fromLatin1(rut), QString::fromLatin1(apellido)});
        for (const char* a : alumnos)
            cn().execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2031)",
                         {QString::fromLatin1(a), QString::fromLatin1(rut)});
    }
};

TEST_F(NominaMatriculados, CadaCuotaPorApoderadoConElRutQuePagaYLaPlanillaConFechaYMesComoTexto)
{
    // Expected data rows: two fee details times two guardians for 13131313-6, plus one for
    // 14141414-1, makes five. The January 5 enrolment must come before the January 10 one,
    // although it is inserted second.
    alumno("13131313-6", "SI", "2031-01-10", {2, 3});
    alumno("14141414-1", "NO", "2031-01-05", {3});   // withdrawn, enrolled first
    alumno("15151515-7", "SI", "2031-01-06", {});     // no fee details: not listed
    alumno("16161616-2", "SI", nullptr, {3});         // enrolment never took effect: not listed
    apoderado("10000001-9", "ALFA", {"13131313-6"});
    apoderado("10000002-7", "BETA", {"13131313-6"});  // a second guardian doubles the rows
    apoderado("10000003-5", "GAMA", {"14141414-1", "15151515-7", "16161616-2"});
    // A name that looks like a formula stays text in the workbook.
    cn().execute("UPDATE apoderados SET ape1_apo = '=1+1' WHERE rut_apo = '10000003-5'");
    // The guardian's cheques of the year with two holders: the lowest pays.
    cn().execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, run_titular, chq_numero) VALUES "
                 "('10000001-9', 2031, '30000000-1', 1), ('10000001-9', 2031, '20000000-3', 2), "
                 "('10000001-9', 2030, '11000000-2', 3)");

    // The cast gives null if another window opens, and the ASSERT below stops the test before the
    // pointer is used.
    auto* w = qobject_cast<Form_nomina_matriculados*>(abre("Form_nomina_matriculados"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cb_agno->itemText(0), "2021");
    EXPECT_EQ(w->cb_agno->currentText(), QString::number(QDate::currentDate().year()));
    // The window opens on the current year, so the seeded year has to be chosen before listing.
    w->cb_agno->setCurrentText(QStringLiteral("2031"));
    pulsa(w, "cmd_listar");
    platform::FlexGrid* g = control<platform::FlexGrid>(w, "MSFlexGrid1");
    // Five data rows plus the header row. The ASSERT guards the cell reads that follow.
    ASSERT_EQ(g->rows(), 6);
    // Joining the headers checks their text, their order and the number of columns in one
    // comparison.
    QStringList cabeceras;
    for (int c = 0; c < g->cols(); ++c)
        cabeceras << g->textMatrix(0, c);
    EXPECT_EQ(cabeceras.join('|'), "Nº|RUT_APO|NOMBRE_APOD|RUT_ALU|RUT_FINANCIERO|ESTADO|MONTO|MENSUALIDAD|FECH_ING|"
                                   "USUARIO_INGRESO");
    // Column 4 is the paying RUT. For 10000001-9 the 2031 cheques name 30000000-1 and 20000000-3,
    // so 20000000-3 is shown; 11000000-2 is lower still but belongs to 2030 and must not count.
    // Guardians without cheques show their own RUT.
    QStringList filas;
    for (int r = 1; r < g->rows(); ++r)
        filas << g->textMatrix(r, 1) + " " + g->textMatrix(r, 3) + " " + g->textMatrix(r, 4) + " " +
                     g->textMatrix(r, 5) + " " + g->textMatrix(r, 6);
    EXPECT_EQ(filas, (QStringList{"10000003-5 14141414-1 10000003-5 RETIRADO 100003",
                                  "10000001-9 13131313-6 20000000-3 ACTIVO 100002",
                                  "10000001-9 13131313-6 20000000-3 ACTIVO 100003",
                                  "10000002-7 13131313-6 10000002-7 ACTIVO 100002",
                                  "10000002-7 13131313-6 10000002-7 ACTIVO 100003"}));

    const QString ruta = carpeta.filePath(QStringLiteral("nomina.xlsx"));
    w->Exportar_Click(ruta);
    // Cells are keyed by row and column, both from 1. Since grid column 0 is dropped, a workbook
    // column has the same number as its grid column, while workbook row 2 is grid row 1, the
    // student 14141414-1.
    const auto hoja = test::LeeHojaXlsx(ruta);
    EXPECT_EQ(hoja.at({1, 1}).valor, "RUT_APO");
    EXPECT_EQ(hoja.at({1, 9}).valor, "USUARIO_INGRESO");
    EXPECT_EQ(hoja.count({1, 10}), 0u) << "the numbering column is not exported";
    // Column 7 is MENSUALIDAD. "@" is the spreadsheet format for text, which keeps the value from
    // being read as a number or date.
    const test::CeldaXlsx& mes = hoja.at({2, 7});
    EXPECT_NE(mes.tipo, "n");
    EXPECT_EQ(mes.formato, "@");
    // A workbook stores a date as a number, so type and format have to be checked together: "n"
    // alone would also fit a plain amount.
    const test::CeldaXlsx& fecha = hoja.at({2, 8});
    EXPECT_EQ(fecha.tipo, "n") << "a date cell";
    EXPECT_EQ(fecha.formato, "dd/mm/yyyy");
    EXPECT_EQ(hoja.at({2, 6}).tipo, "n") << "the amount is a number";
    // The guardian's name is joined as first surname, second surname and names, so the altered
    // surname starts the cell with an equals sign.
    EXPECT_EQ(hoja.at({2, 2}).valor, "=1+1 ROJAS ANA");
    EXPECT_FALSE(hoja.at({2, 2}).formula);
    const auto columnas = test::LeeColumnasXlsx(ruta);
    ASSERT_TRUE(columnas.count(7));
    EXPECT_NEAR(columnas.at(7).ancho, 20, 0.5);

    // A year without enrolments empties the grid and says so.
    w->cb_agno->setCurrentText(QStringLiteral("2040"));
    {
        test::ScriptedDialogs cajas;
        // The message has to be expected before the click, because it comes up while the click is
        // being handled.
        cajas.expectMessageExact(QStringLiteral("No hay alumnos matriculados en el filtro seleccionado"));
        pulsa(w, "cmd_listar");
    }
    // An emptied grid keeps two rows, not one.
    EXPECT_EQ(g->rows(), 2);
}

// The enrolments by date, listed in the grid and exported: a student without an audit row shows
// "Null" in the grid and an empty cell in the workbook.
TEST_F(NominaMatriculados, LosMatriculadosPorFechaSeListanYSeExportanSinNull)
{
    // No fee details and no guardian are given: this listing shows the student without them,
    // unlike the roll above.
    alumno("13131313-6", "SI", "2031-05-10", {});
    // The helper leaves the teaching code and grade unset, so they are filled in here.
    cn().execute("UPDATE matriculas SET cod_ens = '110', num_gra = 3 WHERE ci_alu = '13131313-6'");
    cn().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('13131313-6', 'LUNA', "
                 "'PAZ', 'ANA')");
    auto* w = qobject_cast<Form_alumnos_patriculados_por_fecha*>(abre("Form_alumnos_patriculados_por_fecha"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dtp_desde->date(), QDate::currentDate());
    // May covers fec_mat_r, 2031-05-10, but not fec_mat, which the helper sets to 2031-01-02. The
    // student appears only if the window filters by fec_mat_r.
    w->dtp_desde->setDate({2031, 5, 1});
    w->dtp_hasta->setDate({2031, 5, 31});
    pulsa(w, "Command1");
    // The progress label must be hidden again once the listing is done.
    EXPECT_FALSE(w->lbl_proceso->isVisible());
    platform::FlexGrid* g = control<platform::FlexGrid>(w, "MSFlexGrid1");
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->textMatrix(0, 5), "AÑO");
    EXPECT_EQ(g->textMatrix(1, 1), "13131313-6");
    EXPECT_EQ(g->textMatrix(1, 6), "Null");
    EXPECT_EQ(g->textMatrix(1, 7), "2031-May-10");
    const QString ruta = carpeta.filePath(QStringLiteral("por_fecha.xlsx"));
    w->Command2_Click(ruta);
    const auto hoja = test::LeeHojaXlsx(ruta);
    EXPECT_EQ(hoja.at({1, 1}).valor, "CI_ALU");
    EXPECT_EQ(hoja.at({2, 1}).valor, "13131313-6");
    // The absent cell is checked with count, since at would throw on a missing key.
    EXPECT_EQ(hoja.count({2, 6}), 0u) << "Null is an empty cell";
    EXPECT_EQ(hoja.at({2, 5}).tipo, "n") << "the year is a number";

    // An empty range leaves a cleared two-by-two grid.
    w->dtp_desde->setDate({2031, 6, 1});
    w->dtp_hasta->setDate({2031, 6, 30});
    pulsa(w, "Command1");
    // One listed student also gives two rows, so the column count and the blank cell are what show
    // that the grid was cleared.
    EXPECT_EQ(g->rows(), 2);
    EXPECT_EQ(g->cols(), 2);
    EXPECT_TRUE(g->textMatrix(1, 1).isEmpty());
}

}  // namespace
}  // namespace kalmeo::students
