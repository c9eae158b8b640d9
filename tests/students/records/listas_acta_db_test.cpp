/*
 * Checks the lists from which a record or certificate is chosen (years, teaching types, grades,
 * letters, students) and the export of the student roll to a spreadsheet. The database tests start
 * from the rows of ActasTest, alter them through cn() and read through R, so each change must come
 * before the call that should see it. The export test works on a temporary file alone.
 */
#include "students/records/conexion_acta.h"
#include "students/records/archivos_ministerio.h"
#include "students/records/listas_acta.h"

#include "students/records/actas_fixture.h"
#include "testkit/xlsx_lectura.h"

#include <QTemporaryDir>

namespace kalmeo::students {
namespace {

class ListasActa : public test::ActasTest {
protected:
    // Runs the list statement for teaching type 110, grade 3, and returns the RUNs in the order
    // the query gives them, so comparisons check the sorting too. Type 8 yields an empty
    // statement, which is why the test inspects it directly and does not run it through here.
    QStringList alumnos(int tipo, const QString& letra, const QString& run = {}, const QString& agno = "2026")
    {
        const SentenciaActa s = ConsultaListaAlumnos(tipo, "110", "3", letra, run, agno);
        QStringList runs;
        for (platform::RecordSet rs = R->query(s.sql, s.valores); !rs.eof(); rs.moveNext())
            runs << rs["ci_alu"].toString();
        return runs;
    }
};

TEST_F(ListasActa, TheStudentListsOfTheRecord)
{
    // Withdrawn in April: out; in June: in; a student who changed course: out.
    cn().execute("UPDATE alu_x_cur SET fec_cam = '2026-05-05' WHERE ci_alu = '55555555-5'");
    EXPECT_EQ(alumnos(2, "A"), QStringList({"11111111-1", "22222222-2", "33333333-3", "44444444-4"}));
    EXPECT_TRUE(alumnos(2, "").isEmpty()) << "an empty letter selects nothing";
    EXPECT_EQ(alumnos(7, "A", "22222222-2"), QStringList{"22222222-2"});
    EXPECT_TRUE(ConsultaListaAlumnos(8, "110", "3", "A", {}, "2026").vacia());

    // An enrolment of the year "1111" counts as one of 2003.
    cn().execute("UPDATE matriculas SET anno_mat = 1111 WHERE ci_alu = '11111111-1'");
    // The year is stored with the enrolment and with the course assignment; both rows are moved to
    // 1111 so that they still agree.
    cn().execute("UPDATE alu_x_cur SET agno = 1111 WHERE ci_alu = '11111111-1'");
    EXPECT_EQ(alumnos(7, "A", "11111111-1", "2003"), QStringList{"11111111-1"});
    EXPECT_TRUE(alumnos(7, "A", "11111111-1", "2026").isEmpty());
}

TEST_F(ListasActa, YearsCoursesAndTheCertificateList)
{
    EXPECT_EQ(AnnosActas("2006", *R), QStringList({"2004", "2005", "2006"}));
    EXPECT_EQ(AnnosActas("2003", *R), QStringList{"2003"}) << "before 2004 without records: the working year alone";
    EXPECT_EQ(ModalidadesActa(*R), QStringList({"110 - Enseñanza Básica", "310 - Enseñanza Media H-C"}));
    EXPECT_EQ(NivelesActa("110", "2026", "2026", *R), QStringList{"3"});
    EXPECT_TRUE(NivelesActa("110", "2025", "2026", *R).isEmpty()) << "another year: only courses with a record";
    // Inserted after the check above, which needs 2025 to have no record yet; this row is what
    // makes letter C appear for that year.
    cn().execute("INSERT INTO acta_act_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR) VALUES ('12345-6', '2025', '110', '5', 'C')");
    EXPECT_EQ(LetrasActa("110", "5", "2025", "2026", *R), QStringList{"C"});
    // Nine characters become ten through a leading zero, which keeps the names aligned at a fixed
    // position in the list.
    EXPECT_EQ(RunDiezCaracteres("1234567-8"), "01234567-8");
    cn().execute("INSERT INTO hist_alumno (run_alu, APE_PAT, APE_MAT, NOMBRES) VALUES ('1234567-8', 'AB', 'CD', 'EF')");
    cn().execute("INSERT INTO acta_nomina (RBD, AGNO, run_alu) VALUES ('12345-6', '2025', '1234567-8')");
    cn().execute("INSERT INTO acta_sit_pro (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu) VALUES "
                 "('12345-6', '2025', '110', '5', 'C', '1234567-8')");
    const QStringList lista = AlumnosCertificado({"12345-6", "2025", "110", "5", "C"}, *R);
    ASSERT_EQ(lista, QStringList{"01234567-8 - AB CD EF"});
    // Ten characters of RUN plus the three of " - " make 13, the zero-based index where the name
    // begins.
    EXPECT_EQ(lista[0].mid(13), "AB CD EF") << "the name starts at character 14";
}

TEST(NominaExcel, HeadingsBoldAndNullCellsEmpty)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("n.xlsx");
    ExportaNominaExcel(ruta, {{"9", "12345", "6", "0", "2026", "1", "=ROJAS", "Null", "ANA", "11111111", "1", "2"}});
    const auto hoja = test::LeeHojaXlsx(ruta);
    EXPECT_EQ(hoja.at({1, 2}).valor, "RBD");
    // Cells are addressed by row and column from 1, with the headings in row 1, so this is the
    // seventh value. It must be stored as text, or a spreadsheet would evaluate the leading equals
    // sign.
    EXPECT_EQ(hoja.at({2, 7}).valor, "=ROJAS");
    EXPECT_FALSE(hoja.at({2, 7}).formula);
    // The text Null in the eighth value produces no cell at all, not a cell holding an empty
    // string.
    EXPECT_EQ(hoja.count({2, 8}), 0u);
}

}  // namespace
}  // namespace kalmeo::students
