// The course overview: the natural-sciences merge over slot strings, the matrix of a course on the
// private server at three campuses, and the save into PAN_CUR1 and PAN_CUR2.

#include "reports/panorama_curso.h"

#include "platform/scratch_db.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace kalmeo::reports {
namespace {

// The index is the period counted from 0, and each list holds slot strings, two characters a slot.
// A period left out stays an empty list, which is how the cases below express a period without
// grades.
NotasCiencias porPeriodo(const QStringList& primero, const QStringList& segundo = {}, const QStringList& tercero = {})
{
    NotasCiencias n;
    n[0] = primero;
    n[1] = segundo;
    n[2] = tercero;
    return n;
}

// Results are whole tenths (63 is 6,3) and 0 stands for no grade. The slots of a period are pooled
// across its strings, not averaged string by string: "6570" and "55" give 190 / 3, so 63, where
// the mean of the two strings' means would be 61.
TEST(PanoramaCiencias, MergeByVariantPeriodAndRegime)
{
    using V = VarianteCiencias;
    struct Caso {
        V variante;
        // Selects the three-period regime. The third period counts only there: the same grades
        // give 40 for p3 with it and 0 without.
        bool tres;
        const char* columna;
        NotasCiencias notas;
        int esperado;
    };
    // Ten slots take twenty characters, so the 30 after the blanks is slot 11. Blank slots add
    // nothing to the sum or to the divisor.
    const NotasCiencias ejemplo = porPeriodo({"6570", "55"}, {"60                  30"});
    const NotasCiencias solo1 = porPeriodo({"6570", "55"});
    const NotasCiencias solo2 = porPeriodo({}, {"60                  30"});
    const NotasCiencias primero170 = porPeriodo({"555555"}, {"55"});  // 165/3, then 55
    const NotasCiencias mitad113 = porPeriodo({"5657"}, {"5758"});    // 113/2 and 115/2
    const NotasCiencias exacto = porPeriodo({"5757"}, {"57"});
    const NotasCiencias tresPer = porPeriodo({"60"}, {"50"}, {"40"});
    // A gap in the middle separates the two rules for the final: the second year averages the
    // periods present, (60 + 40) / 2 = 50, while the first year gives none.
    const NotasCiencias sinSegundo = porPeriodo({"60"}, {}, {"40"});
    const Caso casos[] = {
        // The worked example: 190 over 3 and 60 + 30 + 30 (slot 11 twice) over 3.
        {V::SegundoAnno, false, "p1", ejemplo, 63},
        {V::SegundoAnno, false, "p2", ejemplo, 40},
        {V::SegundoAnno, false, "nf", ejemplo, 52},
        {V::PrimerAnno, false, "p1", ejemplo, 63},
        {V::PrimerAnno, false, "nf", ejemplo, 52},
        // 170 over 3: cut 5,6 in the first year, rounded 5,7 in the second.
        {V::PrimerAnno, false, "p1", porPeriodo({"605060"}), 56},
        {V::SegundoAnno, false, "p1", porPeriodo({"605060"}), 57},
        // 56,5 and 57,5 tenths: halves to even in the second year.
        {V::PrimerAnno, false, "p1", mitad113, 56},
        {V::SegundoAnno, false, "p1", mitad113, 56},
        {V::PrimerAnno, false, "p2", mitad113, 57},
        {V::SegundoAnno, false, "p2", mitad113, 58},
        {V::PrimerAnno, false, "p1", exacto, 57},
        // One semester only: no final in the first year, that semester in the second.
        {V::PrimerAnno, false, "nf", solo1, 0},
        {V::SegundoAnno, false, "nf", solo1, 63},
        {V::SegundoAnno, false, "nf", solo2, 40},
        {V::SegundoAnno, false, "nf", porPeriodo({}), 0},
        {V::PrimerAnno, false, "nf", primero170, 55},  // 5,5 and 5,5
        // The three-period regime.
        {V::SegundoAnno, true, "p3", tresPer, 40},
        {V::SegundoAnno, true, "nf", tresPer, 50},
        {V::SegundoAnno, true, "nf", sinSegundo, 50},
        {V::PrimerAnno, true, "nf", sinSegundo, 0},
        {V::SegundoAnno, false, "p3", tresPer, 0},
        {V::Ninguna, false, "p1", ejemplo, 0},
    };
    // A scoped enum has no stream output of its own, hence the cast: a failing case is found by
    // the variant's number, the column and the first period's strings.
    for (const Caso& c : casos)
        EXPECT_EQ(CalcPromCiencias(c.variante, c.tres, QString::fromLatin1(c.columna), c.notas), c.esperado)
            << static_cast<int>(c.variante) << " " << c.columna << " " << c.notas[0].join(QLatin1Char('|')).toStdString();
}

// Two separate decisions are checked: whether CIENCIAS NATURALES gets merged grades, and whether a
// single science such as FISICA is left out. In this table a merge always comes with the skip, but
// QRD001 skips in grade 1 without merging.
TEST(PanoramaCiencias, WhichCampusMergesOrSkips)
{
    const QString cn = QStringLiteral("CIENCIAS NATURALES");
    struct Caso {
        int grado;
        const char* campus;
        VarianteCiencias variante;
        bool salta;
    };
    const Caso casos[] = {
        {1, "QRB001", VarianteCiencias::PrimerAnno, true},
        {1, "QRA001", VarianteCiencias::Ninguna, false},
        {1, "QRC001", VarianteCiencias::Ninguna, false},
        {1, "QRD001", VarianteCiencias::Ninguna, true},
        {2, "QRF001", VarianteCiencias::SegundoAnno, true},
        {2, "QRA001", VarianteCiencias::Ninguna, false},
        {2, "QRG001", VarianteCiencias::Ninguna, false},
        {3, "QRB001", VarianteCiencias::Ninguna, false},
    };
    for (const Caso& c : casos) {
        const QString campus = QString::fromLatin1(c.campus);
        EXPECT_EQ(varianteCiencias(cn, QStringLiteral("310"), c.grado, campus), c.variante) << c.grado << c.campus;
        EXPECT_EQ(saltaCiencia(QStringLiteral("FISICA"), QStringLiteral("310"), c.grado, campus), c.salta) << c.grado << c.campus;
    }
    // QRB001 does merge in grade 1 of "310", so here the teaching type alone rules it out.
    EXPECT_EQ(varianteCiencias(cn, QStringLiteral("110"), 1, QStringLiteral("QRB001")), VarianteCiencias::Ninguna);
}

// A 1°A of "310" in 2026 (one teacher a subject of a course, as the assignment's key keeps it):
// LENGUAJE, the three sciences, CIENCIAS NATURALES and RELIGION; one student with averages and science grades, one without any row.
class PanoramaMatriz : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& cn = db.connection();
        for (const char* s : {"0001", "0011", "0013"})
            cn.execute(QStringLiteral("INSERT INTO sectores (cod_sec, nom_sec) VALUES (?, ?)"),
                       {QString::fromLatin1(s), QStringLiteral("Sector ") + QString::fromLatin1(s)});
        struct Asignatura {
            const char* sector;
            int codigo, orden;
            const char* nombre;
        };
        // CIENCIAS NATURALES has code 6 but order 5, behind FISICA (7) and QUIMICA (8). The
        // headings expected below therefore follow ord_asi, not cod_asi.
        const Asignatura asignaturas[] = {{"0001", 1, 1, "LENGUAJE"},         {"0011", 3, 2, "BIOLOGIA"},
                                          {"0011", 7, 3, "FISICA"},           {"0011", 8, 4, "QUIMICA"},
                                          {"0011", 6, 5, "CIENCIAS NATURALES"}, {"0013", 13, 6, "RELIGION"}};
        for (const Asignatura& a : asignaturas) {
            cn.execute(QStringLiteral("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi) "
                                      "VALUES ('310', 1, ?, ?, ?, ?)"),
                       {QString::fromLatin1(a.sector), a.codigo, QString::fromLatin1(a.nombre), a.orden});
            cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                                      "VALUES ('09876543-2', '310', 1, 'A', 2026, ?, ?)"),
                       {QString::fromLatin1(a.sector), a.codigo});
        }
        for (const char* run : {"11111111-1", "22222222-2"}) {
            // The surname follows the run's first digit, so sorting by run or by surname puts the
            // two students in the same order.
            const bool primero = QLatin1String(run).startsWith(QLatin1Char('1'));
            cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, ?, ?)"),
                       {QString::fromLatin1(run), primero ? QStringLiteral("ALBA") : QStringLiteral("BRAVO"),
                        QStringLiteral("O'Higgins D'Alembert"), QStringLiteral("Ana")});
            cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                                      "VALUES (?, 2026, '310', 1, 'A', 'SI')"),
                       {QString::fromLatin1(run)});
        }
        // The stored 3.0 of subject 6 is far from the merged 6,3, so the value shown tells whether
        // the merge took place. Only the first student gets these rows.
        const std::pair<int, double> promedios[] = {{1, 5.5}, {3, 6.0}, {7, 5.0}, {8, 4.0}, {6, 3.0}, {13, 7.0}};
        for (const auto& [codigo, p1] : promedios)
            cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, tipo_eva) "
                                      "VALUES ('11111111-1', 2026, '310', 1, 'A', ?, ?, ?, 0)"),
                       {codigo == 1 ? QStringLiteral("0001") : codigo == 13 ? QStringLiteral("0013") : QStringLiteral("0011"),
                        codigo, p1});
        // A formative row never shows.
        cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, tipo_eva) "
                                  "VALUES ('22222222-2', 2026, '310', 1, 'A', '0001', 1, 2.0, 1)"));
        // Period 0 feeds p1. QUIMICA has no grades here and adds nothing, so the merge is (65 + 70
        // + 55) / 3, shown as 6,3.
        for (const auto& [codigo, nota] : {std::pair{3, "6570"}, std::pair{7, "55"}})
            cn.execute(QStringLiteral("INSERT INTO notas (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, "
                                      "cod_eva, nota, tipo_eva) VALUES ('11111111-1', 2026, '310', 1, 'A', '0011', ?, 0, 1, ?, 0)"),
                       {codigo, QString::fromLatin1(nota)});
    }

    // Joins text and colour into one string, so a single list comparison covers both. A cell that
    // is neither red nor blue keeps its bare text, which makes a blank cell "". f must be a valid
    // row, as it is not checked.
    QStringList fila(const MatrizPanorama& m, size_t f) const
    {
        QStringList celdas;
        for (const CeldaMatriz& c : m.filas[f].celdas)
            celdas << c.texto + (c.color == ColorCelda::Rojo ? "r" : c.color == ColorCelda::Azul ? "a" : "");
        return celdas;
    }

    kalmeo::test::TestDatabase db;
};

TEST_F(PanoramaMatriz, ScienceCasesByCampus)
{
    struct Caso {
        const char* campus;
        // Seven texts: the six subjects in heading order, then the average.
        QStringList primera;
    };
    // The average takes the subjects shown, religion apart: (5,5 + 6,3) / 2 = 5,9 for QRB001, 23,5
    // / 5 = 4,7 for QRA001, and (5,5 + 3,0) / 2 = 4,25, shown as 4,2, for QRD001.
    const Caso casos[] = {
        // Merged 6,3 in CIENCIAS NATURALES, the three left out; religion shown, not averaged.
        {"QRB001", {"5,5a", "", "", "", "6,3a", "7,0a", "5,9a"}},
        {"QRA001", {"5,5a", "6,0a", "5,0a", "4,0a", "3,0r", "7,0a", "4,7a"}},
        // QRD001 leaves the three out without merging: the stored 3,0.
        {"QRD001", {"5,5a", "", "", "", "3,0r", "7,0a", "4,2a"}},
    };
    for (const Caso& c : casos) {
        const MatrizPanorama m = ConstruyeMatriz({2026, "310", 1, "A", "p1", QString::fromLatin1(c.campus)}, db.connection());
        // A science left out keeps its heading and its column, only its cells are blank, so the
        // headings are the same at the three campuses.
        EXPECT_EQ(m.asignaturas, QStringList({"LENGUAJE", "BIOLOGIA", "FISICA", "QUIMICA", "CIENCIAS NATURALES", "RELIGION"}))
            << c.campus;
        // Stops the test here on a wrong count, since the lines below index rows 0 and 1.
        ASSERT_EQ(m.filas.size(), 2u) << c.campus;
        EXPECT_EQ(fila(m, 0), c.primera) << c.campus;
        // The student without rows after one with rows: only the name.
        EXPECT_EQ(fila(m, 1), QStringList(7, QString())) << c.campus;
        EXPECT_EQ(m.filas[1].alumno, QStringLiteral("22222222-2  BRAVO O'Higgins D'Alembert Ana"));
    }
}

TEST_F(PanoramaMatriz, EmptyCourseAndSaveIntoTheScratchTables)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("KalTemp.mdb"));
    // The filled course goes in first, so that the empty one saved over it has rows to clear.
    GuardaMatriz(ConstruyeMatriz({2026, "310", 1, "A", "p1", "QRB001"}, db.connection()), ruta);
    const MatrizPanorama vacio = ConstruyeMatriz({2026, "310", 1, "B", "p1", "QRB001"}, db.connection());
    EXPECT_TRUE(vacio.asignaturas.isEmpty());
    EXPECT_TRUE(vacio.filas.empty());
    // A second save leaves nothing of the first: no student row, the header row alone.
    GuardaMatriz(vacio, ruta);
    platform::ScratchDb scratch(ruta);
    EXPECT_TRUE(scratch.query(QStringLiteral("SELECT * FROM PAN_CUR1")).rows.empty());
    const platform::Rows cabecera = scratch.query(QStringLiteral("SELECT C1, C2, C44, C45 FROM PAN_CUR2"));
    ASSERT_EQ(cabecera.rows.size(), 1u);
    // C2 and C44 are the first and last subject columns, null when a course has no subjects. C1 is
    // fifteen spaces rather than null, and the average's heading is written even so.
    EXPECT_EQ(cabecera.rows[0], (QVariantList{QString(15, QLatin1Char(' ')), QVariant(), QVariant(), QStringLiteral("Prom.")}));
}

// One student with a cell for each subject plus the average, which must come last. Subject 2 is
// blank, and a % 10 keeps a single decimal: subject 43 gets "6,3". The column checks below repeat
// this formula, so the two change together.
MatrizPanorama matrizDe(int asignaturas)
{
    MatrizPanorama m;
    for (int a = 1; a <= asignaturas; ++a)
        m.asignaturas << QStringLiteral("ASIGNATURA %1").arg(a);
    FilaMatriz f{"11111111-1", "11111111-1  O'Higgins D'Alembert Ana", {}};
    for (int a = 1; a <= asignaturas; ++a)
        f.celdas.push_back({a == 2 ? QString() : QStringLiteral("6,%1").arg(a % 10), ColorCelda::Azul});
    f.celdas.push_back({QStringLiteral("5,5"), ColorCelda::Azul});
    m.filas.push_back(f);
    return m;
}

TEST(PanoramaGuarda, ColumnsOfFiveAndFortyThreeSubjects)
{
    // 43 subjects fill C2 to C44 exactly, while 5 leave C7 to C44 unused.
    for (int n : {5, 43}) {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("KalTemp.mdb"));
        GuardaMatriz(matrizDe(n), ruta);
        platform::ScratchDb scratch(ruta);
        const platform::Rows cur2 = scratch.query(QStringLiteral("SELECT * FROM PAN_CUR2"));
        const platform::Rows cur1 = scratch.query(QStringLiteral("SELECT * FROM PAN_CUR1"));
        ASSERT_EQ(cur2.rows.size(), 1u);
        ASSERT_EQ(cur1.rows.size(), 1u);
        const QVariantList& h = cur2.rows[0];
        const QVariantList& v = cur1.rows[0];
        // PAN_CUR1 has one column more than PAN_CUR2. Both widths are asserted before the fixed
        // indexes below are read.
        ASSERT_EQ(h.size(), 45);
        ASSERT_EQ(v.size(), 46);
        // c is the number in the column's name, so c - 1 is both its index in the row and the
        // number of its subject.
        for (int c = 2; c <= 44; ++c) {
            // A subject sits in the same column number in both tables.
            EXPECT_EQ(h[c - 1], c <= n + 1 ? QVariant(QStringLiteral("ASIGNATURA %1").arg(c - 1)) : QVariant()) << n << " C" << c;
            // C3 belongs to the blank subject 2: an empty text is saved as null, not as zero, just
            // like a column without a subject.
            if (c == 3 || c > n + 1) {
                EXPECT_TRUE(v[c - 1].isNull()) << n << " C" << c;
            } else {
                // The comma text comes back as a number: C12 holds subject 11, saved from "6,1"
                // and read as 6.1.
                EXPECT_DOUBLE_EQ(v[c - 1].toDouble(), 6 + ((c - 1) % 10) / 10.0) << n << " C" << c;
            }
        }
        EXPECT_EQ(h[44], QStringLiteral("Prom."));
        EXPECT_DOUBLE_EQ(v[44].toDouble(), 5.5);
        EXPECT_TRUE(v[45].isNull());
        // C1 takes the name alone, without the run and the two spaces that precede it in alumno.
        EXPECT_EQ(v[0], QStringLiteral("O'Higgins D'Alembert Ana"));
    }
}

TEST(PanoramaGuarda, MoreThanFortyThreeSubjectsSavesNothing)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("KalTemp.mdb"));
    GuardaMatriz(matrizDe(5), ruta);
    // A 44th subject would need C45, which holds the average. The exception must come before the
    // tables are touched, or the earlier save would be lost.
    EXPECT_THROW(GuardaMatriz(matrizDe(44), ruta), std::length_error);
    platform::ScratchDb scratch(ruta);
    // The header row of the first save must still be there; C6 is the column of its fifth and last
    // subject.
    EXPECT_EQ(scratch.query(QStringLiteral("SELECT C6 FROM PAN_CUR2")).rows[0][0], QStringLiteral("ASIGNATURA 5"));
}

TEST(PanoramaInforme, TemplateByTeachingTypeAndGrade)
{
    const QString media = QStringLiteral("Educación Media H/C niños y jóvenes");
    // The teaching type decides before the grade: grade 4 has one template here and another in
    // Educación Básica. Within this type, grades 3 and 4 share theirs and grade 2 takes a
    // different one.
    EXPECT_EQ(PlantillaPanorama(media, 4), "pan_cur_3ros_4tos_medios.rpt");
    EXPECT_EQ(PlantillaPanorama(media, 3), "pan_cur_3ros_4tos_medios.rpt");
    EXPECT_EQ(PlantillaPanorama(media, 2), "pan_cur_1ros_2dos_medios.rpt");
    EXPECT_EQ(PlantillaPanorama(QStringLiteral("Educación Básica"), 4), "pan_cur_basica.rpt");
}

}  // namespace
}  // namespace kalmeo::reports
