// The vacancy projection on the private server: each scenario counts the working year's courses,
// class lists and reservations only, the basic projection with its secondary complement, a level's
// courses edited and undone, and the report's staged rows equal to the grid.

#include "platform/scratch_db.h"
#include "students/admissions/proyeccion.h"
#include "testkit/test_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Takes the projection from stored rows to the grid and on to the report's table. The constructor
// loads one small school and its teaching types, calcula builds a level path and fills the grid
// from it, and the tests compare that grid, combine its totals with another path and the
// authorised places, edit its courses in place or stage it to a scratch database. Row positions
// carry meaning: a level is its course rows, a subtotal and a blank row, and the last row is the
// school's. Edits rely on that layout to find the rows they must correct.
class ProyeccionDb : public ::testing::Test {
protected:
    // Rows that must not count mostly differ from counted ones in one respect: 2ºB is in shift T,
    // S5 is inactive, N5 applied for 2025, S4's enrolment is unconfirmed, and S3's and S7's have
    // no usable date. S2 is active in lower case and must count, and N1 applied in both shifts but
    // must count once.
    ProyeccionDb()
    {
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES"
                 " ('010', 'Kinder', '1', 2, 'K'), ('110', 'Básica', '3', 3, 'EB'), ('310', 'Media', '2', 4, 'EM')",
                 "INSERT INTO jornadas (cod_jor, des_jor) VALUES ('M', 'MAÑANA'), ('T', 'TARDE')",
                 "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES"
                 " (2025, '010', 1, 'a', 'M'), (2025, '110', 1, 'A', 'M'), (2025, '110', 1, 'B', 'M'),"
                 " (2025, '110', 2, 'A', 'M'), (2025, '110', 2, 'B', 'T'), (2025, '110', 3, 'A', 'M'),"
                 " (2025, '310', 1, 'A', 'M'), (2024, '110', 1, 'A', 'M'), (2024, '110', 1, 'C', 'M')",
                 "INSERT INTO postulantes (ci_alu, sex_alu, cod_ens, num_gra, matriculado_alu) VALUES"
                 " ('S1', '1', '010', 1, 0), ('S2', '2', '010', 1, 0), ('S3', '1', '110', 1, 0),"
                 " ('S4', '2', '110', 1, 0), ('S5', '1', '110', 1, 0), ('S6', '1', '110', 2, 0),"
                 " ('S7', '2', '110', 3, 0), ('S8', '1', '310', 1, 0),"
                 " ('N1', '1', '110', 1, 1), ('N2', '2', '110', 1, 0), ('N3', '1', '110', 3, 1),"
                 " ('N4', '2', '310', 1, 1), ('N5', '2', '110', 1, 1)",
                 "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES"
                 " ('S1', 2025, '010', 1, 'a', 'SI'), ('S2', 2025, '010', 1, 'a', 'si'),"
                 " ('S3', 2025, '110', 1, 'A', 'SI'), ('S4', 2025, '110', 1, 'B', 'SI'),"
                 " ('S5', 2025, '110', 1, 'B', 'NO'), ('S6', 2025, '110', 2, 'A', 'SI'),"
                 " ('S7', 2025, '110', 3, 'A', 'SI'), ('S8', 2025, '310', 1, 'A', 'SI'),"
                 " ('S3', 2024, '110', 1, 'A', 'SI'), ('S6', 2024, '110', 1, 'C', 'SI')",
                 "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, reserva, confirmado, fec_mat_r) VALUES"
                 " ('S1', 2025, '010', 1, 1, 'SI', '2025-01-10'), ('S3', 2025, '110', 1, 1, 'SI', '2025-01-10'),"
                 " ('S2', 2024, '010', 1, 1, 'SI', '2024-01-10'),"
                 " ('S1', 2026, '110', 1, 0, 'SI', '2025-12-01'), ('S6', 2026, '110', 3, 0, 'SI', '2025-12-01'),"
                 " ('S3', 2026, '110', 2, 0, 'SI', NULL), ('S4', 2026, '110', 2, 0, 'NO', '2025-12-01'),"
                 " ('S7', 2026, '310', 1, 0, 'SI', '0000-00-00')",
                 "INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu) VALUES"
                 " ('N1', 'M', 2026), ('N2', 'M', 2026), ('N3', 'M', 2026), ('N4', 'M', 2026), ('N5', 'M', 2025),"
                 " ('N1', 'T', 2026)",
             })
            db.connection().execute(QString::fromUtf8(sql));
        // Read after the inserts, because calcula and the secondary path look their types up in
        // this list.
        tipos = LeeTiposEnsenanzaNivel(db.connection());
    }

    // codDes must be one of the types loaded above, since the path is dereferenced unchecked. The
    // default, EB, has three grades and so gives three levels, the first of them fed by Kinder.
    GrillaProyeccion calcula(int escenario, const QString& codDes = QStringLiteral("EB"))
    {
        return CargaEscenario(db.connection(), tipos, *ArmaCambioNivel(tipos, codDes), criterios(escenario));
    }
    // Shift M, working year 2025 and 30 places a course. Applications and new enrolments are
    // therefore those of 2026.
    CriteriosProyeccion criterios(int escenario) const { return {escenario, QStringLiteral("M"), QStringLiteral("2025"), 30}; }

    test::TestDatabase db;
    std::vector<TipoEnsenanzaNivel> tipos;
};

// Columns 0 to 4 of each row, and 8 to 14 of the rows that have them, as the grid shows them.
QStringList resumenGrilla(const GrillaProyeccion& g)
{
    QStringList r;
    for (size_t i = 0; i < g.filas.size(); ++i) {
        const QStringList f = g.textos(i);
        // Columns 5 to 7, the applicants, are left out but still show through the totals: in
        // scenario 1 KºA has 1 boy and 1 girl now and totals of 2 and 2, the difference being N1
        // and N2.
        r << (f.mid(0, 5) + f.mid(8)).join(QLatin1Char('|'));
    }
    return r;
}

TEST_F(ProyeccionDb, EachScenarioCountsTheWorkingYearOnly)
{
    const QString kVaciaProy(11, QLatin1Char('|'));  // a blank row: twelve empty cells
    struct Caso {
        int escenario;
        // The school row adds the levels' rounded figures instead of dividing again. In scenario 3
        // that is 0,067 + 0 + 0,067 = 0,134, where 4 / 30 would give 0,133. The level without
        // students there has no courses, so the school has 2 courses and 60 places.
        QStringList filas;
        // The grid's own totals include the applicants: 5 and 3 in scenario 1, as in the school
        // row's total columns and not its current ones, 3 and 2.
        int actualesH, actualesM;
    } casos[] = {
        // Current students of the working year's courses (an inactive one and last year's rows left
        // out), and every application for next year.
        {1,
         {"1|KºA|1|1|2|2|2|4|0,133|1|30|26", "TOTALES|NIVEL :|1|1|2|2|2|4|0,133|1|30|26", kVaciaProy,
          "2|1ºA EB|1|0|1|1|1|2|0,067|1|30|28", QStringLiteral("|1ºB EB|0|1|1") + QString(7, QLatin1Char('|')), "TOTALES|NIVEL :|1|1|2|1|1|2|0,067|1|30|28",
          kVaciaProy, "3|2ºA EB|1|0|1|2|0|2|0,067|1|30|28", "TOTALES|NIVEL :|1|0|1|2|0|2|0,067|1|30|28",
          kVaciaProy, "TOTALES|COLEGIO :|3|2|5|5|3|8|0,267|3|90|82"},
         5, 3},
        // The working year's reservations, and applicants already enrolled.
        {2,
         {"1|KºA|1|0|1|2|0|2|0,067|1|30|28", "TOTALES|NIVEL :|1|0|1|2|0|2|0,067|1|30|28", kVaciaProy,
          "2|1ºA EB|1|0|1|1|0|1|0,033|1|30|29", QStringLiteral("|1ºB EB|0|0|0") + QString(7, QLatin1Char('|')), "TOTALES|NIVEL :|1|0|1|1|0|1|0,033|1|30|29",
          kVaciaProy, "3|2ºA EB|0|0|0|1|0|1|0,033|1|30|29", "TOTALES|NIVEL :|0|0|0|1|0|1|0,033|1|30|29",
          kVaciaProy, "TOTALES|COLEGIO :|2|0|2|4|0|4|0,133|3|90|86"},
         4, 0},
        // Students holding a confirmed, completed enrolment of next year.
        {3,
         {"1|KºA|1|0|1|2|0|2|0,067|1|30|28", "TOTALES|NIVEL :|1|0|1|2|0|2|0,067|1|30|28", kVaciaProy,
          "2|1ºA EB|0|0|0|0|0|0|0|0|0|0", QStringLiteral("|1ºB EB|0|0|0") + QString(7, QLatin1Char('|')), "TOTALES|NIVEL :|0|0|0|0|0|0|0|0|0|0",
          kVaciaProy, "3|2ºA EB|1|0|1|2|0|2|0,067|1|30|28", "TOTALES|NIVEL :|1|0|1|2|0|2|0,067|1|30|28",
          kVaciaProy, "TOTALES|COLEGIO :|2|0|2|4|0|4|0,134|2|60|56"},
         4, 0},
    };
    for (const Caso& c : casos) {
        const GrillaProyeccion g = calcula(c.escenario);
        EXPECT_EQ(resumenGrilla(g), c.filas) << "scenario " << c.escenario;
        EXPECT_EQ(g.actualesH, c.actualesH) << "scenario " << c.escenario;
        EXPECT_EQ(g.actualesM, c.actualesM) << "scenario " << c.escenario;
    }
}

TEST_F(ProyeccionDb, BasicWithItsSecondaryComplementGivesTheSchoolsActuales)
{
    const GrillaProyeccion eb = calcula(1);
    // Secondary: grade 1 fed by basic's last grade (S7 and N4), grade 2 by secondary's first (S8).
    const auto [h, m] = TraeValores(db.connection(), *ArmaCambioNivel(tipos, QStringLiteral("EM")), criterios(1));
    // The one boy is S8; the two girls are S7 and N4. TraeValores yields these sums directly,
    // without building a grid.
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    const Capacidades cap = LeeCapacidades({"10", "10", "40", "40"});
    // EB draws on the school pair, 40 and 40, and not on the kindergarten's 10 and 10.
    const auto [autH, autM] = AutorizadosPara(cap, QStringLiteral("EB"));
    // Basic has 5 boys and secondary adds 1, so 40 - 6 = 34. For girls it is 40 - (3 + 2) = 35.
    EXPECT_EQ(autH - (eb.actualesH + h), 34);  // "Estado"
    EXPECT_EQ(autM - (eb.actualesM + m), 35);
}

TEST_F(ProyeccionDb, ALevelsCoursesEditedAndBackCorrectTheSchoolRow)
{
    GrillaProyeccion g = calcula(1);
    const int primera = 3;  // level 2's first row
    ASSERT_TRUE(EsCeldaCursos(g, primera, 12));
    // The level's second course, its subtotal, the school row and the two neighbouring columns are
    // all refused: courses are edited in one cell per level.
    for (const auto& [fila, columna] : {std::pair{4, 12}, {5, 12}, {10, 12}, {3, 11}, {3, 13}})
        EXPECT_FALSE(EsCeldaCursos(g, fila, columna)) << fila << "," << columna;

    // Three courses of 30 give 90 places, and the level's 2 students leave 88 vacancies. The level
    // had 1 course, so the school gains 2 courses and 60 places, from 3 and 90 to 5 and 150, while
    // its decimal figure stays as calculated.
    ASSERT_TRUE(EditaCursos(g, primera, 3, 30));
    const size_t colegio = g.filas.size() - 1;
    EXPECT_EQ(g.texto(3, 12), QStringLiteral("3  Editado"));
    EXPECT_EQ(g.textos(3).mid(13, 2), (QStringList{"90", "88"}));
    EXPECT_EQ(g.textos(5).mid(12, 3), (QStringList{"3", "90", "88"}));  // the level's subtotal row
    EXPECT_EQ(g.textos(colegio).mid(11, 4), (QStringList{"0,267", "5", "150", "142"}));
    // The cells hold the numbers; the mark and the decimal comma are only how they are shown.
    EXPECT_EQ(g.filas[3][12].clase, CeldaProyeccion::Clase::Entero);
    EXPECT_EQ(g.filas[3][12].numero, 3);
    EXPECT_EQ(g.filas[3][14].numero, 88);
    EXPECT_EQ(g.filas[colegio][11].clase, CeldaProyeccion::Clase::Milesimas);
    EXPECT_EQ(g.filas[colegio][11].numero, 267);
    EXPECT_EQ(g.filas[colegio][1].clase, CeldaProyeccion::Clase::Texto);

    // The school row is corrected by the difference from the value now in the cell, not from the
    // calculated one, so repeated edits must not add up twice.
    ASSERT_TRUE(EditaCursos(g, primera, 2, 30));  // 3 -> 2: one course, 30 places fewer
    EXPECT_EQ(g.textos(colegio).mid(12, 3), (QStringList{"4", "120", "112"}));
    ASSERT_TRUE(EditaCursos(g, primera, 1, 30));  // back to the calculation
    EXPECT_EQ(g.textos(colegio).mid(12, 3), (QStringList{"3", "90", "82"}));
    // The mark stays even when the number is again the calculated one.
    EXPECT_EQ(g.texto(3, 12), QStringLiteral("1  Editado"));

    // A negative number of courses is refused with false.
    EXPECT_FALSE(EditaCursos(g, primera, -1, 30));
    EXPECT_FALSE(EditaCursos(g, 4, 2, 30));  // not a level's first row
}

TEST_F(ProyeccionDb, TheReportsRowsAreTheGridsTexts)
{
    GrillaProyeccion g = calcula(1);
    // Edited first so that a marked cell is staged too.
    ASSERT_TRUE(EditaCursos(g, 0, 2, 30));
    // Declared before the scratch database opened below, so it is destroyed after it and the
    // directory is removed once that object is gone.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("KalTemp.mdb"));
    EtapaProyeccion(g, ruta);
    platform::ScratchDb s(ruta);
    QStringList columnas;
    // The table's columns count from 1 and the grid's from 0, so grid column 12 is C13.
    for (int i = 1; i <= 16; ++i)
        columnas << QStringLiteral("C%1").arg(i);
    // Ordering by rowid returns the rows as they were inserted, which the comparison by index
    // needs.
    const platform::Rows filas =
        s.query(QStringLiteral("SELECT %1 FROM Detalles ORDER BY rowid").arg(columnas.join(QLatin1Char(','))));
    // The loop indexes both sets of rows with one counter, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(filas.rows.size(), g.filas.size());
    for (size_t i = 0; i < filas.rows.size(); ++i) {
        for (int c = 0; c < 15; ++c) {
            const QString celda = g.texto(i, c);
            const QVariant v = filas.rows[i][c];
            // A cell without text has to be stored as NULL and not as an empty string, hence the
            // check of nullness apart from the text.
            EXPECT_EQ(v.isNull(), celda.isEmpty()) << i << "," << c;
            if (!celda.isEmpty()) {
                EXPECT_EQ(v.toString(), celda);
            }
        }
        // C16 has no counterpart among the grid's fifteen columns and stays NULL.
        EXPECT_TRUE(filas.rows[i][15].isNull());
    }
    EXPECT_EQ(filas.rows[0][12].toString(), QStringLiteral("2  Editado"));
}

TEST(ProyeccionTitulos, TheHeadersOfEachScenario)
{
    const GrillaProyeccion g = GrillaInicial(3, QStringLiteral("2025"));
    // Three groups of three columns, with the group's title repeated in each of its columns.
    EXPECT_EQ(g.encabezado0.mid(2, 9),
              (QStringList{"RESERVAS MAT.", "RESERVAS MAT.", "RESERVAS MAT.", "POSTULANTES MAT. 2026",
                           "POSTULANTES MAT. 2026", "POSTULANTES MAT. 2026", "MAT. REAL", "MAT. REAL", "MAT. REAL"}));
    EXPECT_EQ(g.encabezado0.mid(11), (QStringList{"CURSOS 2026", "CURSOS 2026", "CAPACIDAD", "VACANTES"}));
    // The year being projected comes first, then the working year it is calculated from.
    EXPECT_EQ(g.encabezado1.mid(0, 2), (QStringList{"2026", "2025"}));
    // A known scenario starts with one row before anything is calculated, while scenario 0 starts
    // with none.
    ASSERT_EQ(g.filas.size(), 1u);
    const auto t = TitulosDeEscenario(3);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->marco, QStringLiteral("Vacantes Finales"));
    EXPECT_EQ(t->encab1, QStringLiteral("RESERVAS MAT."));
    EXPECT_EQ(t->encab2, QStringLiteral("POST.MAT."));
    // The title set spells this out although the grid's header has MAT. REAL, so the two texts are
    // kept separately.
    EXPECT_EQ(t->encab3, QStringLiteral("MATRÍCULA REAL"));
    EXPECT_FALSE(TitulosDeEscenario(4).has_value());
    EXPECT_TRUE(GrillaInicial(0, QStringLiteral("2025")).filas.empty());
}

}  // namespace
}  // namespace kalmeo::students
