#include "attendance/ui/asistencia_calendario.h"
#include "platform/ui/grid.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <QComboBox>
#include <QRadioButton>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kalmeo::common;
using kalmeo::platform::Connection;
using kalmeo::platform::FlexGrid;
using kalmeo::platform::Icon;
using kalmeo::test::ScriptedDialogs;
using kalmeo::test::TestDatabase;

namespace {

QStringList items(const QComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

class CalendarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Basica', 2), "
                  "('310', 'Media', 3)");
        c.execute("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES "
                  "('110', 1, 'A', 'DIC', 2025, 'x'), ('110', 1, 'B', 'MAR', 2025, 'y'), "
                  "('110', 2, 'A', 'MAR', 2025, ''), ('310', 1, 'A', 'MAR', 2025, ''), "
                  "('110', 1, 'A', 'XYZ', 2025, ''), ('110', 1, 'A', 'ABR', 2024, '')");
    }
    QStringList lista(const ConsultaSql& consulta, int columna = 0)
    {
        EXPECT_FALSE(consulta.isEmpty());
        QStringList out;
        const auto rs = c.query(consulta.sql, consulta.valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            out << rs.at(i, columna).toString();
        out.sort();
        return out;
    }
    TestDatabase db{{"common", "students", "catalogs", "attendance"}};
    Connection& c = db.connection();
};

TEST(Calendario, LlenaCalendarioPlacesTheDaysUnderTheirWeekdays)
{
    FlexGrid g;
    g.setRows(7);
    g.setCols(8);
    g.setFixedCols(1);

    LlenaCalendario(g, "Marzo", 2026);  // 31 days, the 1st a Sunday
    EXPECT_EQ(g.textMatrix(1, 7), "1");
    EXPECT_EQ(g.cellBackColor(1, 7), QColor(255, 80, 32));
    EXPECT_EQ(g.textMatrix(1, 6), "");
    EXPECT_EQ(g.textMatrix(2, 1), "2");
    EXPECT_EQ(g.textMatrix(6, 1), "30");
    EXPECT_EQ(g.textMatrix(6, 2), "31");
    EXPECT_EQ(g.textMatrix(6, 3), "");
    EXPECT_EQ(g.cellBackColor(6, 1), QColor()) << "weekdays keep their colour";
    EXPECT_EQ(g.row(), 6);
    EXPECT_EQ(g.col(), 2) << "the last day written stays current";

    LlenaCalendario(g, "FEB", 2027);  // 28 days, the 1st a Monday
    EXPECT_EQ(g.textMatrix(1, 1), "1");
    EXPECT_EQ(g.textMatrix(4, 7), "28");
    for (int r = 5; r <= 6; ++r)
        for (int col = 1; col <= 7; ++col)
            EXPECT_EQ(g.textMatrix(r, col), "") << r << "," << col;
    EXPECT_EQ(g.textMatrix(1, 7), "7");
}

TEST_F(CalendarioTest, PreparaCalendarioResetsTheSelectorsAndLaysOutTheMonthGrid)
{
    QComboBox meses, modalidad, niveles, letras;
    modalidad.setEditable(true);
    modalidad.setEditText("110 Basica");
    niveles.addItems({"1", "2"});
    niveles.setCurrentIndex(1);
    QRadioButton opt0, opt1;
    opt1.setChecked(true);
    FlexGrid grid;
    grid.setRows(3);
    grid.setTextMatrix(1, 1, "viejo");

    PreparaCalendario({&meses, &modalidad, &niveles, &letras, &opt0, &grid}, "2025", c);

    EXPECT_EQ(items(meses), (QStringList{"Marzo", "Diciembre"})) << "calendar order; XYZ passed over";
    EXPECT_EQ(modalidad.currentText(), "");
    EXPECT_EQ(niveles.currentIndex(), -1);
    EXPECT_TRUE(opt0.isChecked());
    EXPECT_EQ(grid.rows(), 7);
    EXPECT_EQ(grid.cols(), 8);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);
    EXPECT_EQ(grid.textMatrix(0, 0), "");
    EXPECT_EQ(grid.textMatrix(0, 1), "Lun");
    EXPECT_EQ(grid.textMatrix(0, 7), "Dom");
    EXPECT_EQ(grid.colAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(grid.colWidth(0), 100);
    EXPECT_EQ(grid.colWidth(4), 370);
    EXPECT_EQ(grid.textMatrix(1, 1), "");

    LlenaComboMeses(meses, "2023", c);
    EXPECT_EQ(meses.count(), 0);
}

TEST_F(CalendarioTest, SelectorsListWhatHasCalendars)
{
    QComboBox ensenanzas, grados;
    ensenanzas.addItem("viejo");
    LlenaComboEnsenanzas(ensenanzas, "marzo", "2025", c);
    QStringList e = items(ensenanzas);
    e.sort();
    EXPECT_EQ(e, (QStringList{"110 Basica", "310 Media"}));
    LlenaComboGrados(grados, "110", "Marzo", "2025", c);
    QStringList g = items(grados);
    g.sort();
    EXPECT_EQ(g, (QStringList{"1", "2"}));

    EXPECT_EQ(lista(ConsultaAsistencia(5, "2025", "110", "1", "", "MAR")), QStringList{"B"});
    EXPECT_EQ(lista(ConsultaAsistencia(2, "2025", "110", "1", "A", "dic"), 5), QStringList{"x"});
    EXPECT_EQ(lista(ConsultaAsistencia(4, "2025", "", "", "", "MAR")), QStringList{});
    for (int tipo : {0, 3, 8, 9})
        EXPECT_TRUE(ConsultaAsistencia(tipo, "2025", "110", "1", "A", "MAR").isEmpty()) << tipo;
}

TEST_F(CalendarioTest, MissingRequiredValuesAreReportedAndGiveNoStatement)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Error Interno: Problemas con los parametros para generar las Listas")
        .expectMessage("Notifique el problema");
    EXPECT_TRUE(ConsultaAsistencia(1, "2025", "110", "1", "", "").isEmpty());
    EXPECT_TRUE(ConsultaAsistencia(2, "2025", "110", "1", "A", "").isEmpty());
    EXPECT_FALSE(ConsultaAsistencia(1, "2025", "110", "1", " ", "").isEmpty()) << "a blank counts as present";
    const auto m = dialogs.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].title, "Error de Seleccion");
    EXPECT_EQ(m[0].icon, Icon::Critical);
    EXPECT_EQ(m[0].text.split('\n').size(), 3);
}

TEST_F(CalendarioTest, CourseRollKeepsStudentsWhoLeftTheCourseButNotTheSchool)
{
    auto alumno = [&](const QString& run, int numMat, const QString& ape, const QString& activoCurso,
                      const QString& activoMat, const QString& retiro, const QString& ingreso) {
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES (?, ?, 'N')", {run, ape});
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                  "VALUES (?, 2025, ?, '110', 1, ?, '2025-01-10', ?)",
                  {run, numMat, activoMat, retiro});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) "
                  "VALUES (?, 2025, '110', 1, 'A', '2025-01-10', ?, ?)",
                  {run, ingreso, activoCurso});
    };
    alumno("1-1", 3, "Zapata", "SI", "SI", "1111-11-11", "2025-03-01");
    alumno("2-2", 1, "Alvarez", "NO", "SI", "1111-11-11", "2025-03-01");  // changed course
    alumno("3-3", 2, "Bravo", "NO", "SI", "2025-05-02", "2025-03-01");    // dropped out: mismatch
    alumno("4-4", 4, "Castro", "NO", "NO", "2025-06-01", "2025-03-01");   // withdrawn: both NO
    alumno("5-5", 0, "Diaz", "SI", "SI", "1111-11-11", "2025-04-15");     // joined later

    const ConsultaSql roll = ConsultaAsistencia(1, "2025", "110", "1", "A", "");
    const auto rs = c.query(roll.sql, roll.valores);
    QStringList runs;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        runs << rs.at(i, 0).toString();
    EXPECT_EQ(runs, (QStringList{"2-2", "1-1", "4-4", "5-5"}));
    EXPECT_EQ(rs.columnCount(), 11);
}

TEST_F(CalendarioTest, PorcentajeAsistencia)
{
    c.execute("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T) VALUES "
              "('1-1', '110', 1, 2025, 10, 9), ('1-1', '110', 1, 2025, 10, 9), ('1-1', '110', 1, 2024, 10, 0), "
              "('2-2', '110', 1, 2025, 0, 0), ('3-3', '110', 1, 2025, 2, 1), ('3-3', '110', 1, 2025, 1, 1)");
    struct Case {
        const char* run;
        double esperado;
    };
    for (const Case& k : {Case{"1-1", 90.0}, Case{"2-2", 100.0}, Case{"9-9", 100.0}, Case{"3-3", 200.0 / 3}}) {
        SCOPED_TRACE(k.run);
        EXPECT_DOUBLE_EQ(PorcentajeAsistencia(k.run, "110", "1", "B", "2025", c), k.esperado);
    }
}

}  // namespace
