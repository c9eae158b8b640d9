#include "academic/grades/ui/form_notas.h"

#include "academic/grades/politica_notas.h"
#include "academic/grades/ui/notas_ui_fixture.h"
#include "common/ui/documentos.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/celdas_unidas.h"
#include "testkit/xlsx_lectura.h"

#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

using platform::Answer;

// The demo campus as QRC001 (db/demo/qrc001/notas_formativas.sql): one type of fifteen slots a period,
// the first semester closed. Its columns:
//   slots 2-16 (exam 14, plain average 15, 60 % part 16), X 17, P 18, X P1 19, spacer 20,
//   slots 21-35 (exam 33, 34, 35), X 36, P 37, X P2 38, XP 39, NE 40, XF 41.
// 3º A of 2026 in class-book order: Zúñiga, Cortés, Alarcón, Espinoza (Muñoz left the course).
class FormNotasFormativaTest : public VentanaNotasTest {
protected:
    static inline const QString kGuardadas = QStringLiteral("Las Calificaciones han sido grabadas exitosamente");

    FormNotasFormativaTest() : VentanaNotasTest({"common", "catalogs", "academic", "qrc001/notas_formativas"})
    {
        db.connection().execute(
            "INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu, MODIFICAR_NOTAS) "
            "VALUES ('ADMIN', 'ADMINISTRADOR', 'ADMINISTRADOR-#ADM#', '', '1')");
        entra("ADMIN", "#ADM#");
    }

    static void carga(Form_Notas& v, const QString& asignatura = "MATEMÁTICA", const QString& sector = "MATEMÁTICA")
    {
        elige(v.cmb_agno, "2026");
        elige(v.Cmb_Cod_ens, "ENSEÑANZA BÁSICA");
        elige(v.Cmb_Grado, "3");
        elige(v.Cmb_Let_Cur, "A");
        elige(v.Cmb_Sector, sector);
        elige(v.Cmb_Asi, asignatura);
        ASSERT_TRUE(v.asignaturaCargada());
    }

    QString nota(const QString& ciAlu, int periodo, int tipoEva)
    {
        return db.connection()
            .scalar("SELECT nota FROM notas WHERE ci_alu = ? AND num_per = ? AND cod_asi = 2 AND agno = 2026 "
                    "AND tipo_eva = ?",
                    {ciAlu, periodo, tipoEva})
            .toString();
    }
    // p1, p2, pg, nf of the student's mathematics row of that kind.
    QString promedios(const QString& ciAlu, int tipoEva)
    {
        return db.connection()
            .scalar("SELECT CONCAT_WS(' ', p1, p2, pg, nf) FROM promedios WHERE ci_alu = ? AND cod_asi = 2 "
                    "AND agno = 2026 AND tipo_eva = ?",
                    {ciAlu, tipoEva})
            .toString();
    }
};

TEST_F(FormNotasFormativaTest, SummativeAndFormativeGradesOfOneCourseAreKeptApart)
{
    Form_Notas_Formativa v;
    ASSERT_TRUE(v.Option1->isChecked());
    EXPECT_FALSE(v.Command5->isVisibleTo(&v));
    EXPECT_FALSE(v.cerrar_asignatura->isVisibleTo(&v));
    EXPECT_TRUE(v.Command1->isVisibleTo(&v));
    carga(v);
    const GrillaNotas& g = v.grilla();
    ASSERT_EQ(g.columnas(), 42);
    ASSERT_EQ(g.filas(), 5);  // the student who left is not listed
    EXPECT_EQ(g.texto(1, 0), "24567805-5 | 01 | ZÚÑIGA ARAVENA AMANDA");
    EXPECT_EQ(g.texto(2, 0), "24567802-0 | 02 | CORTÉS DÍAZ ANTONIA");
    EXPECT_EQ(g.texto(4, 0), "24567803-9 | 04 | ESPINOZA FUENTES MARTINA");

    struct Caso {
        int fila, col;
        QString texto;
    };
    const Caso sumativa[] = {
        {1, 2, "6,0"},  {1, 3, "5,5"},  {1, 17, "5,7"},  {1, 15, "5,7"}, {1, 16, ""},
        {1, 21, "6,5"}, {1, 36, "6,5"}, {1, 38, "6,5"},  {1, 39, "6,1"}, {1, 40, "EX"},
        {1, 41, "6,1"}, {2, 14, "6,0"}, {2, 17, "5,9"},  {2, 15, "5,8"}, {2, 16, "3,5"},
        {2, 18, "5,90"}, {3, 2, ""},    {3, 40, "EX"},   {3, 41, ""},
    };
    for (const Caso& c : sumativa)
        EXPECT_EQ(g.texto(c.fila, c.col), c.texto) << "sumativa " << c.fila << ", " << c.col;
    // The exam slots yellow, the 60 % parts cyan; the double grades 12 and 31 green for `pn`.
    for (int f = 1; f < g.filas(); ++f) {
        for (int col : {14, 33})
            EXPECT_EQ(g.colorFondo(f, col), kColorAmarilloClaro) << f << ", " << col;
        for (int col : {16, 35})
            EXPECT_EQ(g.colorFondo(f, col), kColorCelesteClaro) << f << ", " << col;
        for (int col : {12, 31})
            EXPECT_EQ(g.colorFondo(f, col), kColorVerdeClaro) << f << ", " << col;
    }
    EXPECT_EQ(g.ancho(15), 0);
    EXPECT_EQ(g.ancho(14), 450);
    EXPECT_EQ(g.ancho(31), 450);

    // The other kind: the selection is chosen again and the grid keeps only its students.
    v.Option2->click();
    EXPECT_FALSE(v.asignaturaCargada());
    EXPECT_EQ(v.Cmb_Let_Cur->currentIndex(), -1);
    EXPECT_EQ(v.Cmb_Sector->currentIndex(), -1);
    EXPECT_EQ(v.Cmb_Asi->count(), 0);
    EXPECT_EQ(g.texto(1, 0), "24567805-5 | 01 | ZÚÑIGA ARAVENA AMANDA");
    EXPECT_EQ(g.texto(1, 2), "");
    EXPECT_EQ(g.texto(1, 41), "");
    carga(v);
    const Caso formativa[] = {{1, 2, "7,0"}, {1, 17, "7,0"}, {1, 21, ""}, {1, 39, "7,0"}, {2, 2, ""}, {2, 14, ""}};
    for (const Caso& c : formativa)
        EXPECT_EQ(v.grilla().texto(c.fila, c.col), c.texto) << "formativa " << c.fila << ", " << c.col;

    // An elective lists its own students, by name.
    elige(v.Cmb_Sector, "ELECTIVOS");
    elige(v.Cmb_Asi, "TALLER DE ARTE");
    ASSERT_EQ(v.grilla().filas(), 3);
    EXPECT_EQ(v.grilla().texto(1, 0), "24567801-2 | 01 | ALARCÓN BUSTOS JOAQUÍN");
    EXPECT_EQ(v.grilla().texto(2, 0), "24567805-5 | 02 | ZÚÑIGA ARAVENA AMANDA");
}

// "PRO 100 %" shows once over the fifteen slots of each semester, hidden ones included, instead of
// a piece of it in every narrow column; the averages keep a heading each.
TEST_F(FormNotasFormativaTest, TheSlotsOfEachSemesterShowUnderOneHeading)
{
    Form_Notas_Formativa v;
    carga(v);
    const platform::FlexGrid& grilla = *v.MSFlexGrid1;
    ASSERT_EQ(grilla.cols(), 42);
    EXPECT_EQ(grilla.textMatrix(0, 16), "PRO 100 %");
    const QString semestre = QStringLiteral("15") + QStringLiteral(" 0").repeated(14);
    EXPECT_EQ(test::CeldasUnidas(grilla, 0),
              QStringLiteral("1 1 ") + semestre + QStringLiteral(" 1 1 1 1 ") + semestre + QStringLiteral(" 1 1 1 1 1 1"));
    for (int f = 1; f < grilla.rows(); ++f)
        EXPECT_EQ(test::CeldasUnidas(grilla, f), QString(QStringLiteral("1 ")).repeated(41) + QStringLiteral("1"));
    v.Option2->click();
    carga(v);
    EXPECT_EQ(grilla.mergedCols(0, 21), 15) << "the formative grades";
    test::GuardaCaptura(v, "notas_formativas_encabezados", QSize(1100, 600));
}

TEST_F(FormNotasFormativaTest, SavesOnlyTheKindShownAndMergesWithAnotherWorkstation)
{
    Form_Notas_Formativa v;
    v.Option2->click();
    carga(v);
    // Another workstation stores two formative grades of Joaquín Alarcón meanwhile.
    db.openAnother()->execute(
        "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, "
        "tipo_eva, nota) VALUES ('24567801-2', '110', 3, 'A', '0020', 2, 1, 0, 2026, 1, '5040')");
    teclea(v, 3, 21, "6");  // the same cell: refused, naming it
    teclea(v, 3, 23, "7");  // another cell: kept beside theirs
    teclea(v, 4, 21, "65");
    v.eligeCelda(4, 22);

    dialogos.expectMessageExact(kGuardadas);
    dialogos.expectMessage("Alumno 24567801-2 | 03 | ALARCÓN BUSTOS JOAQUÍN, columna 21 (SEGUNDO SEMESTRE, PROMEDIO, "
                           "nota 1): otro usuario la grabó como 5,0");
    v.Btn_Ace_Not->click();
    dialogos.verify();
    EXPECT_EQ(nota("24567801-2", 1, 1), "504070" + QString(24, ' '));
    EXPECT_EQ(nota("24567803-9", 1, 1), "65" + QString(28, ' '));
    EXPECT_EQ(promedios("24567801-2", 1), "0.0 5.3 5.3 5.3");
    EXPECT_EQ(promedios("24567803-9", 1), "0.0 6.5 6.5 6.5");
    // The summative grades and averages are another kind's: untouched, none added.
    EXPECT_EQ(nota("24567802-0", 0, 0), "6055                    60    ");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE tipo_eva = 0 AND num_gra = 3"), 3);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM promedios WHERE tipo_eva = 0 AND num_gra = 3"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE tipo_eva = 1 AND cod_asi = 2"), 8);
    EXPECT_EQ(db.connection().scalar("SELECT COD_OPE FROM REG_OPE ORDER BY id DESC LIMIT 1").toString(), "AGR");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE accion = 'Modificación de notas'"), 1);
    // What is stored is what a fresh load shows.
    EXPECT_EQ(v.grilla().texto(3, 21), "5,0");
    elige(v.Cmb_Asi, "MATEMÁTICA");
    EXPECT_EQ(v.grilla().texto(3, 38), "5,3");
    EXPECT_EQ(v.grilla().texto(3, 41), "5,3");

    dialogos.expectMessageExact(kGuardadas);
    v.Btn_Ace_Not->click();
    EXPECT_EQ(db.connection().scalar("SELECT COD_OPE FROM REG_OPE ORDER BY id DESC LIMIT 1").toString(), "MOD");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE accion = 'Modificación de notas'"), 2);

    // Closed by its close box with a "6" still being typed: stored as 6,0, not "66".
    teclea(v, 2, 22, "6");
    dialogos.expectMessageExact("¿Desea guardar antes de salir?", Answer::Yes);
    dialogos.expectMessageExact(kGuardadas);
    EXPECT_TRUE(v.close());
    dialogos.verify();
    EXPECT_EQ(nota("24567802-0", 1, 1), "  60" + QString(26, ' '));
}

TEST_F(FormNotasFormativaTest, ClearingARowAndAColumnOfTheSecondSemester)
{
    Form_Notas_Formativa v;
    carga(v);
    for (int f : {1, 3})
        for (int col : {22, 23, 31, 32})
            teclea(v, f, col, "5");
    v.eligeCelda(3, 24);
    const GrillaNotas& g = v.grilla();
    ASSERT_EQ(g.texto(1, 19), "5,7");

    dialogos.expectMessage("columna actual", Answer::Yes);
    teclea(v, 3, 22, "c");  // in every row 23 to 31 close up, 31 empties, 32 stays
    dialogos.expectMessage("fila actual", Answer::Yes);
    teclea(v, 1, 25, "f");  // 21 to 31 of row 1
    dialogos.verify();
    struct Caso {
        int fila, col;
        QString texto;
    };
    const Caso casos[] = {{3, 21, ""},  {3, 22, "5,0"}, {3, 23, ""},    {3, 30, "5,0"}, {3, 31, ""},
                          {3, 32, "5,0"}, {1, 21, ""},  {1, 22, ""},    {1, 30, ""},    {1, 31, ""},
                          {1, 32, "5,0"}, {1, 19, "5,7"}, {1, 2, "6,0"}, {1, 38, "5,0"}};
    for (const Caso& c : casos)
        EXPECT_EQ(g.texto(c.fila, c.col), c.texto) << c.fila << ", " << c.col;

    dialogos.expectMessageExact(kGuardadas);
    v.Btn_Ace_Not->click();
    EXPECT_EQ(nota("24567805-5", 0, 0), "6055                          ");  // closed semester as stored
    EXPECT_EQ(nota("24567805-5", 1, 0), QString(22, ' ') + "50      ");
    EXPECT_EQ(promedios("24567805-5", 0), "5.7 5.0 5.4 5.4");
}

TEST_F(FormNotasFormativaTest, AFailedSaveLeavesNothingAndRefusalsWriteNoGrades)
{
    db.connection().execute("CREATE TRIGGER promedios_fallan BEFORE INSERT ON promedios FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
    const qint64 operaciones = cuenta("SELECT COUNT(*) FROM REG_OPE");
    {
        Form_Notas_Formativa v;
        carga(v);
        teclea(v, 3, 21, "65");
        dialogos.expectMessage("disco lleno");
        v.Btn_Ace_Not->click();
        dialogos.verify();
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE agno = 2026 AND num_gra = 3"), 4);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM REG_OPE"), operaciones);
        EXPECT_EQ(v.grilla().texto(3, 21), "6,5");
    }
    db.connection().execute("DROP TRIGGER promedios_fallan");

    // A teacher whose MODIFICAR_NOTAS is 0 only leaves a consultation in the log.
    db.connection().execute("UPDATE usuarios SET MODIFICAR_NOTAS = '0' WHERE aut_nombre_usuario = 'JPSOTO'");
    entra("JPSOTO", "#PRO#");
    Form_Notas_Formativa v;
    EXPECT_FALSE(v.Command1->isVisibleTo(&v));
    dialogos.expectMessage("No es posible ingresar notas si no ha seleccionado el subsector");
    v.Btn_Ace_Not_Click();
    carga(v);
    const qint64 consultas = cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE accion = 'Consulta de notas'");
    teclea(v, 3, 21, "65");
    dialogos.expectMessageExact("Ud. no tiene privilegios para modificar notas en este modulo");
    v.Btn_Ace_Not->click();
    dialogos.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE accion = 'Consulta de notas'"),
              consultas + 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas WHERE agno = 2026 AND num_gra = 3"), 4);
}

TEST_F(FormNotasFormativaTest, TheAveragesExportOfTheKindChosenAndItsRefusals)
{
    const qint64 bitacora = cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores");
    Form_Notas_Formativa v;
    elige(v.cmb_agno, "2026");
    dialogos.expectMessage("Promedios exportados de");
    v.Command1->click();
    dialogos.verify();
    // As the summative grid shows them; no formative row, no consultation logged.
    EXPECT_EQ(promedios("24567805-5", 0), "5.7 6.5 6.1 6.1");
    EXPECT_EQ(promedios("24567802-0", 0), "5.9 0.0 5.9 5.9");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM promedios WHERE tipo_eva = 1"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM hist_vitacora_profesores"), bitacora);

    // The period statistics count the course's averages of every year and of both kinds.
    db.connection().execute(
        "INSERT INTO promedios (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, tipo_eva, p1) VALUES "
        "('24567803-9', '110', 3, 'A', '0020', 2, 2026, 1, 6.5), ('24567801-2', '110', 3, 'A', '0020', 2, 2025, 0, 4.0)");
    carga(v);
    EXPECT_EQ(v.LbPromG->text(), "0,0");
    elige(v.Cmd_Per, "1-PRIMER SEMESTRE");
    EXPECT_EQ(v.LbPromL->text(), "4,0");
    EXPECT_EQ(v.LbPromH->text(), "6,5");
    EXPECT_EQ(v.LbPromG->text(), "5,5");  // 5,7 5,9 6,5 4,0

    // Weights over 100 make a period average of 7,4: listed after the commit, not stored.
    db.connection().execute("UPDATE evaluaciones SET porcentaje_eva = 106");
    Form_Notas_Formativa otra;
    otra.Option2->click();
    elige(otra.cmb_agno, "2026");
    dialogos.expectMessage("El promedio de período P1 7.4 NO es válido. No será guardado\n\nAlumno 24567805-5 | 01 | "
                           "ZÚÑIGA ARAVENA AMANDA\nSector MATEMÁTICA\nSubsector MATEMÁTICA");
    dialogos.expectMessage("Promedios exportados de");
    otra.Command1->click();
    dialogos.verify();
    EXPECT_EQ(promedios("24567805-5", 1), "");
}

TEST_F(FormNotasFormativaTest, TheGridIsExportedWithEveryColumn)
{
    QStandardPaths::setTestModeEnabled(true);
    QStringList abiertos;
    common::setAbreDocumento([&abiertos](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    Form_Notas_Formativa v;
    carga(v);
    teclea(v, 3, 21, "65");
    v.cmd_exportar->click();  // the cell being typed is finished first
    common::setAbreDocumento({});
    ASSERT_EQ(abiertos.size(), 1);
    const auto hoja = test::LeeHojaXlsx(abiertos[0]);
    EXPECT_EQ(hoja.count({1, 1}), 0u);
    EXPECT_EQ(hoja.at({1, 3}).valor, "PRO 100 %");
    EXPECT_EQ(hoja.at({1, 42}).valor, "XF");
    EXPECT_EQ(hoja.at({2, 1}).valor, "24567805-5 | 01 | ZÚÑIGA ARAVENA AMANDA");
    EXPECT_EQ(hoja.at({2, 3}).tipo, "n");
    EXPECT_EQ(hoja.at({2, 3}).valor.toDouble(), 6.0);
    EXPECT_EQ(hoja.at({2, 16}).valor.toDouble(), 5.7);  // a hidden column too
    EXPECT_EQ(hoja.at({4, 22}).valor.toDouble(), 6.5);
    EXPECT_EQ(hoja.at({2, 41}).valor, "EX");
    QFile::remove(abiertos[0]);
    QStandardPaths::setTestModeEnabled(false);
}

}  // namespace
}  // namespace kalmeo::academic
