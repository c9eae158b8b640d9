// The enrolment registers' rules: month bounds, the selection formulas and what the report engine
// makes of them, the statistics rows and labels; on the private server the preparation (levels and
// parents' names, one transaction), the school's formula fields, the register's counts and the
// monthly counts of a course.

#include "students/enrolment/registros_matricula.h"

#include "platform/report/selection_formula.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kalmeo;
using namespace kalmeo::students;

namespace {

TEST(RegistrosMatriculaReglas, MonthBoundsEndOnTheMonthsOwnLastDay)
{
    struct Caso {
        int anno, inicio, fin;
        QDate desde, hasta;
    };
    // The last day follows from the month and the year: February ends on the 29th in 2024 and on
    // the 28th in 2023. Across several months, the bounds are the first day of the first and the
    // last day of the last.
    const Caso casos[] = {
        {2024, 3, 3, QDate(2024, 3, 1), QDate(2024, 3, 31)},  // start equals end: the whole month
        {2024, 2, 2, QDate(2024, 2, 1), QDate(2024, 2, 29)},  // leap year: 29 February is inside
        {2023, 1, 2, QDate(2023, 1, 1), QDate(2023, 2, 28)},
        {2024, 4, 12, QDate(2024, 4, 1), QDate(2024, 12, 31)},
    };
    for (const Caso& c : casos) {
        const MesesRegistro m = LimitesMeses(c.anno, c.inicio, c.fin);
        EXPECT_EQ(m.inicio, c.desde) << c.anno << '/' << c.inicio;
        EXPECT_EQ(m.fin, c.hasta) << c.anno << '/' << c.fin;
    }
    EXPECT_EQ(NombresMeses().size(), 12);
    EXPECT_EQ(NombresMeses().first(), "Enero");
    // Months count from 1 here, so 3 is MARZO, while the list of names starts at index 0 with
    // Enero.
    EXPECT_EQ(TituloEstadistica(3, "2024"), QString::fromUtf8("ESTADISTICAS DE MATRÍCULA MES DE MARZO AÑO 2024"));
}

// The formulas as the registers hand them over, and the SQL with bound values the engine makes of
// them: a formula the engine can't read would stop the report.
TEST(RegistrosMatriculaReglas, SelectionFormulasAndTheirBoundSql)
{
    using platform::report::SqlDialect;
    using platform::report::translateSelectionFormula;
    const MesesRegistro marzo = LimitesMeses(2024, 3, 3);
    struct Caso {
        QString formula;
        const char* texto;
        QVariantList params;
    };
    // The texts are compared exactly, double blanks included. A quoted '2024' binds as text and a
    // bare 2024 as a number, which is why both kinds stand in the parameters. Several courses are
    // joined by "or" inside one outer pair of brackets; without it, the year and the confirmation
    // would apply to the last course only, since "and" binds tighter. Bajas must stay at index 5,
    // because the check after the loop picks it by position.
    const Caso casos[] = {
        {SeleccionRegistroMatriculas("110", "2024", QDate(2024, 3, 31)),
         "{alu_x_cur.ens}= '110' and {matriculas.ANNO_MAT} = '2024' and {matriculas.FEC_MAT} <= '2024-03-31' and "
         "{alu_x_cur.agno}=2024 and {matriculas.CONFIRMADO} = 'SI'",
         {"110", "2024", "2024-03-31", 2024LL, "SI"}},
        {SeleccionCartola({{"1", "A"}}, "110", "2024"),
         "(({alu_x_cur.num_gra}  = '1' and {alu_x_cur.let_cur} = 'A' and {alu_x_cur.cod_ens} ='110')) AND "
         "{alu_x_cur.agno} = 2024 AND {matriculas.confirmado}='SI'",
         {"1", "A", "110", 2024LL, "SI"}},
        {SeleccionCartola({{"1", "A"}, {"2", "B"}}, "110", "2024"),
         "(({alu_x_cur.num_gra}  = '1' and {alu_x_cur.let_cur} = 'A' and {alu_x_cur.cod_ens} ='110') or "
         "({alu_x_cur.num_gra}  = '2' and {alu_x_cur.let_cur} = 'B' and {alu_x_cur.cod_ens} ='110')) AND "
         "{alu_x_cur.agno} = 2024 AND {matriculas.confirmado}='SI'",
         {"1", "A", "110", "2", "B", "110", 2024LL, "SI"}},
        {SeleccionRegistroFechas(RegistroFechas::CambioCurso, "010", marzo, 2024, "2024-03-04"),
         "{alu_x_cur.ens}= '010' and {alu_x_cur.FEC_CAM}  >= '2024-03-01' and {alu_x_cur.FEC_CAM} <= '2024-03-31' and "
         "{alu_x_cur.AGNO}=2024",
         {"010", "2024-03-01", "2024-03-31", 2024LL}},
        {SeleccionRegistroFechas(RegistroFechas::Altas, "110", marzo, 2024, "2024-03-04"),
         "{alu_x_cur.ens}= '110' and {alu_x_cur.FEC_ING_CURSO} >= '2024-03-01' and {alu_x_cur.FEC_ALTA} <> '2024-03-04' "
         "and {alu_x_cur.FEC_ALTA} <= '2024-03-31' And  {alu_x_cur.AGNO}=2024 AND {alu_x_cur.CAMBIO}='NO' and "
         "{alu_x_cur.fec_alta} > '2024-03-04' and {matriculas.num_mat} <> '00000'",
         {"110", "2024-03-01", "2024-03-04", "2024-03-31", 2024LL, "NO", "2024-03-04", "00000"}},
        {SeleccionRegistroFechas(RegistroFechas::Bajas, "310", LimitesMeses(2024, 2, 2), 2024, ""),
         "{alu_x_cur.ens}= '310' and {matriculas.FEC_RETIRO}  >= '2024-02-01' and {matriculas.FEC_RETIRO} <= '2024-02-29' "
         "and {matriculas.activo_alu}={alu_x_cur.activo_alu} and {matriculas.activo_alu}='NO' and "
         "{alu_x_cur.fec_cam}='1111-11-11' and {alu_x_cur.AGNO}=2024",
         {"310", "2024-02-01", "2024-02-29", "NO", "1111-11-11", 2024LL}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.formula, QString::fromUtf8(c.texto));
        const auto sql = translateSelectionFormula(c.formula, SqlDialect::MariaDB);
        QVariantList esperados;
        // Brings text values to QString before comparing; the 2024LL entries keep their number
        // type.
        for (const QVariant& v : c.params)
            esperados << (v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::Char ? v.toString() : v);
        EXPECT_EQ(sql.params, esperados);
    }
    // Two fields compared with each other stay two columns, not a value.
    const auto bajas = translateSelectionFormula(casos[5].formula, SqlDialect::MariaDB);
    EXPECT_TRUE(bajas.sql.contains("(`matriculas`.`activo_alu` = `alu_x_cur`.`activo_alu`)")) << bajas.sql.toStdString();
    // The mode is matched with its case: "registroaltas" is known, while "RegistroAltas" gives no
    // register at all.
    EXPECT_EQ(RegistroDeModo("registroaltas"), RegistroFechas::Altas);
    EXPECT_EQ(RegistroDeModo("RegistroAltas"), std::nullopt);
}

TEST(RegistrosMatriculaReglas, CampusRulesAndCourseLabels)
{
    // Of the campuses tried here, only QRD001 has the sub-director sign, and its title changes to
    // match; QRB001 gets the general title and an empty code has no such signature.
    EXPECT_EQ(ReglasRegistro("QRD001").dirSub, "DIRECTORA SUBROGANTE");
    EXPECT_TRUE(ReglasRegistro("QRD001").firmaSubdirector);
    EXPECT_EQ(ReglasRegistro("QRB001").dirSub, "DIRECTOR(A)");
    EXPECT_FALSE(ReglasRegistro("").firmaSubdirector);
    EXPECT_EQ(PlantillaRegistroMatriculas("QRG001"), "regmatricula_ard");
    EXPECT_EQ(PlantillaRegistroMatriculas(""), "regmatricula");

    struct Caso {
        const char *codDes, *grado, *letra, *etiqueta;
    };
    // Levels PK and K are labelled by name and letter, whatever the case of the code, and their
    // grade is dropped: "pk", 4, A gives "PK A". Otherwise the grade stands before the sign º, as
    // in "3ºB". The test of whole passes relies on that sign to recognise course rows.
    const Caso casos[] = {{"pk", "4", "A", "PK A"}, {"K", "5", "B", "K B"}, {"EB", "3", "B", "3ºB"}, {"", "1", "A", "1ºA"}};
    for (const Caso& c : casos)
        EXPECT_EQ(EtiquetaCurso(c.codDes, c.grado, c.letra), QString::fromUtf8(c.etiqueta)) << c.codDes;
}

// Builds expected figures from the nine that are independent. Index 0 is column C2, because C1
// holds the label: indexes 0 to 2 are the start, 3 to 5 the admissions and 6 to 8 the withdrawals,
// in the order men, women, both.
CifrasMes cifras(std::initializer_list<int> nueve)
{
    // C2..C10 given; C11..C17 zero; the end figures derived as the counts derive them.
    CifrasMes c{};
    int i = 0;
    for (int v : nueve)
        c[static_cast<std::size_t>(i++)] = static_cast<qint16>(v);
    // End of month is start plus admissions less withdrawals, for each sex. With {1, 2, 3, 1, 0,
    // 1, 0, 1, 1} that gives 1+1-0 = 2 and 2+0-1 = 1, so the last figure is 3.
    c[16] = static_cast<qint16>(c[0] + c[3] - c[6]);
    c[17] = static_cast<qint16>(c[1] + c[4] - c[7]);
    c[18] = static_cast<qint16>(c[16] + c[17]);
    return c;
}

// One label and 19 figures make the 20 cells of a statistics row.
QStringList fila(const QString& c1, const CifrasMes& c)
{
    QStringList f{c1};
    for (qint16 v : c)
        f << QString::number(v);
    return f;
}

TEST(RegistrosMatriculaReglas, StatisticsRowsInTheOrderWritten)
{
    // A separating row has the same 20 cells as a row of figures, but each is empty text and not
    // zero.
    const QStringList blanca(20, QString());
    const CifrasMes a = cifras({10, 12, 22, 0, 0, 0, 0, 0, 0});
    const CifrasMes b = cifras({1, 2, 3, 1, 0, 1, 0, 1, 1});
    const CifrasMes c = cifras({3, 0, 3, 0, 1, 1, 1, 0, 1});

    // One course.
    EXPECT_EQ(FilasEstadistica({{{"1ºA", a}}}),
              (std::vector<QStringList>{fila("1ºA", a), blanca, fila("Subtotales :", a), blanca, fila("TOTALES :", a)}));
    // Nothing moves in this course, so the closing 10, 12, 22 repeat the opening ones, with
    // thirteen zeros between.
    EXPECT_EQ(fila("1ºA", a).mid(1).join(','), "10,12,22,0,0,0,0,0,0,0,0,0,0,0,0,0,10,12,22");

    // Two levels with courses around one without: one sub-total each, the total their sum.
    const CifrasMes bc = cifras({4, 2, 6, 1, 1, 2, 1, 1, 2});
    // Adding column by column: the opening figures of b and c give 1+3 = 4, 2+0 = 2 and 3+3 = 6,
    // and with a 14, 14 and 28. The end figures that cifras() derives from these sums equal the
    // sums of the single end figures, because the rule only adds and subtracts.
    const CifrasMes abc = cifras({14, 14, 28, 1, 1, 2, 1, 1, 2});
    // The empty level in the middle leaves no trace: no sub-total and no second blank row.
    EXPECT_EQ(FilasEstadistica({{{"1ºA", a}}, {}, {{"2ºA", b}, {"2ºB", c}}}),
              (std::vector<QStringList>{fila("1ºA", a), blanca, fila("Subtotales :", a), blanca, fila("2ºA", b),
                                        fila("2ºB", c), blanca, fila("Subtotales :", bc), blanca,
                                        fila("TOTALES :", abc)}));

    // No level with courses: the total alone, all zeros.
    EXPECT_EQ(FilasEstadistica({{}, {}}), (std::vector<QStringList>{fila("TOTALES :", CifrasMes{})}));
}

// --- On the private server ------------------------------------------------------------------------

class RegistrosMatriculaDb : public ::testing::Test {
protected:
    platform::Connection& cn() { return db.connection(); }
    QString valor(const QString& sql) { return cn().scalar(sql).toString(); }
    test::TestDatabase db;
};

TEST_F(RegistrosMatriculaDb, PreparationSetsTheYearsLevelsOnceAndLeavesOtherYears)
{
    // The two tables get the same students, but their year columns have different names, so the
    // name is chosen per table here and again when reading.
    for (const char* tabla : {"alu_x_cur", "matriculas"}) {
        const QString anno = QString::fromLatin1(tabla) == "alu_x_cur" ? "agno" : "anno_mat";
        // 2023 gets the same rows as 2024, so an update that forgot the year would show in the
        // last check of the loop further down.
        for (int y : {2024, 2023})
            cn().execute(QStringLiteral("INSERT INTO %1 (ci_alu, %2, cod_ens, num_gra, fec_mat, ens, gra, pre) VALUES "
                                        "('1-9', ?, '996', 1, '%3-01-02', '', '', ''), "
                                        "('2-7', ?, '010', 2, '%3-01-02', '', '', ''), "
                                        "('3-5', ?, '110', 3, '%3-01-02', '', '', ''), "
                                        "('4-3', ?, '310', 2, '%3-01-02', '', '', ''), "
                                        "('5-1', ?, '111', 1, '%3-01-02', '', '', ''), "
                                        "('6-K', ?, '710', 4, '%3-01-02', 'old', 'x', 'y')")
                             .arg(QString::fromLatin1(tabla), anno)
                             .arg(y),
                         {y, y, y, y, y, y});
    }
    const PreparacionRegistros r = PreparaRegistros(2024, cn());
    // Five of six rows change in each table; the student in 710 is outside the prepared levels.
    EXPECT_EQ(r.cursos, 5);
    EXPECT_EQ(r.matriculas, 5);

    struct Caso {
        const char *ci, *ens, *gra, *pre;
    };
    // The original code and grade turn into register values: 996 grade 1 becomes 010/4/PK, 010
    // grade 2 becomes 010/5/K, and 111 grade 1 becomes 111/3/PG. Levels 110 and 310 keep code and
    // grade. The row in 710 must still hold old/x/y.
    const Caso esperados[] = {{"1-9", "010", "4", "PK"}, {"2-7", "010", "5", "K"}, {"3-5", "110", "3", "3"},
                              {"4-3", "310", "2", "2"},  {"5-1", "111", "3", "PG"}, {"6-K", "old", "x", "y"}};
    for (const char* tabla : {"alu_x_cur", "matriculas"}) {
        const QString anno = QString::fromLatin1(tabla) == "alu_x_cur" ? "agno" : "anno_mat";
        for (const Caso& c : esperados) {
            const auto rs = cn().query(QStringLiteral("SELECT CONCAT(ens, '/', gra, '/', pre) FROM %1 WHERE ci_alu = ? AND %2 = ?")
                                           .arg(QString::fromLatin1(tabla), anno),
                                       {c.ci, 2024});
            EXPECT_EQ(rs.at(0, 0).toString(), QStringLiteral("%1/%2/%3").arg(c.ens, c.gra, c.pre)) << tabla << ' ' << c.ci;
        }
        // The year before is not touched.
        EXPECT_EQ(cn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 2023 AND ens = ''")
                                  .arg(QString::fromLatin1(tabla), anno))
                      .toInt(),
                  5)
            << tabla;
    }
    // A second launch finds nothing to change.
    EXPECT_EQ(PreparaRegistros(2024, cn()).total(), 0);
}

TEST_F(RegistrosMatriculaDb, ParentsNamesFromGuardiansWithMissingParts)
{
    // The columns have to accept NULL before the guardians below can be inserted with missing name
    // parts.
    cn().execute("ALTER TABLE apoderados MODIFY ape1_apo VARCHAR(50) NULL, MODIFY ape2_apo VARCHAR(50) NULL, "
                 "MODIFY noms_apo VARCHAR(60) NULL");
    cn().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                 "('10-1', 'SOTO', 'PAZ', 'JUAN'), ('20-2', 'ROJAS', NULL, 'ANA'), ('30-3', NULL, NULL, NULL), "
                 "('40-4', '', '', '')");
    cn().execute("INSERT INTO postulantes (ci_alu, rut_pad_alu, nom_pad_alu, rut_mad_alu, nom_mad_alu) VALUES "
                 "('1-9', '10-1', NULL, '20-2', 'VIEJO'), "     // both found; a NULL part counts as empty
                 "('2-7', '99-9', 'SIN APODERADO', NULL, 'MADRE'), "  // no guardian: names kept
                 "('3-5', '30-3', 'GUARDADO', '40-4', 'TAMBIEN')");  // guardians without any name part
    const PreparacionRegistros r = PreparaRegistros(2024, cn());
    // Only 1-9 changes, once for each parent. A father whose RUN has no guardian, a mother without
    // a RUN and guardians without any name part are left alone and not counted.
    EXPECT_EQ(r.padres, 1);
    EXPECT_EQ(r.madres, 1);
    struct Caso {
        const char *ci, *padre, *madre;
    };
    // 'ROJAS  ANA' has two blanks: the second surname is missing, but its separator stays. A
    // guardian with nothing but empty parts must not replace a stored name such as GUARDADO by
    // blanks.
    const Caso casos[] = {{"1-9", "SOTO PAZ JUAN", "ROJAS  ANA"}, {"2-7", "SIN APODERADO", "MADRE"},
                          {"3-5", "GUARDADO", "TAMBIEN"}};
    for (const Caso& c : casos) {
        const auto rs = cn().query("SELECT nom_pad_alu, nom_mad_alu FROM postulantes WHERE ci_alu = ?", {c.ci});
        EXPECT_EQ(rs.at(0, 0).toString(), c.padre) << c.ci;
        EXPECT_EQ(rs.at(0, 1).toString(), c.madre) << c.ci;
    }
    EXPECT_EQ(PreparaRegistros(2024, cn()).total(), 0);
}

TEST_F(RegistrosMatriculaDb, AFailureAfterAnyPreparationStatementLeavesNothing)
{
    // One row per table is a condition of this test, because the query for the state uses each
    // subquery as a single value.
    cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra) VALUES ('1-9', 2024, '996', 1)");
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES ('1-9', 2024, '010', 1, '2024-01-02')");
    cn().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ('10-1', 'SOTO', 'PAZ', 'JUAN')");
    cn().execute("INSERT INTO postulantes (ci_alu, rut_pad_alu, rut_mad_alu) VALUES ('1-9', '10-1', '10-1')");
    // Packs the columns that the preparation writes into one string. A NULL name is shown as '-',
    // since CONCAT would otherwise turn the whole text into NULL and hide a difference.
    const QString estado = "SELECT CONCAT((SELECT CONCAT(ens, gra, pre) FROM alu_x_cur), '|', "
                           "(SELECT CONCAT(ens, gra, pre) FROM matriculas), '|', "
                           "COALESCE((SELECT CONCAT(COALESCE(nom_pad_alu, '-'), COALESCE(nom_mad_alu, '-')) FROM postulantes), ''))";
    const QString antes = valor(estado);
    for (int falla = 1; falla <= 4; ++falla) {
        // The callback receives the number of the statement just executed, from 1 to 4. Throwing
        // there stands for a failure between two statements, and the exception must reach the
        // caller after the earlier statements are undone.
        EXPECT_THROW(PreparaRegistros(2024, cn(), [falla](int paso) {
                         if (paso == falla)
                             throw std::runtime_error("corte");
                     }),
                     std::runtime_error);
        EXPECT_EQ(valor(estado), antes) << "after statement " << falla;
        // A depth of zero shows that no transaction was left open, so the next round starts a new
        // one and not one nested in the old.
        EXPECT_EQ(cn().transactionDepth(), 0);
    }
    PreparaRegistros(2024, cn());
    // Reads as code, grade and label: 010, 4, PK for the course row, which came from 996, and 010,
    // 5, K for the enrolment, so grade 1 of 010 is K just like grade 2 above. Both parents share
    // one guardian, hence the same name twice.
    EXPECT_EQ(valor(estado), "0104PK|0105K|SOTO PAZ JUANSOTO PAZ JUAN");
}

// The parents' names are written in one pass over the applicants, however many there are, and each
// parent's changes are still counted apart: a family whose father alone, mother alone or both change.
TEST_F(RegistrosMatriculaDb, ParentsNamesInOnePassCountedApartAtAnySize)
{
    int familias = 0;
    // The first round has one family and the second adds four. The earlier family is already right
    // by then, so the expected counts follow the number added and not the total.
    for (const int agregar : {1, 4}) {
        for (int i = familias; i < familias + agregar; ++i) {
            const QString pa = QStringLiteral("1%1-1").arg(i), ma = QStringLiteral("2%1-2").arg(i);
            cn().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'SOTO', 'PAZ', 'JUAN'), "
                         "(?, 'ROJAS', 'DIAZ', 'ANA')",
                         {pa, ma});
            // Three children per family, with one case each: the first lacks the father's name,
            // the second has a wrong mother, and the third needs both. So two fathers and two
            // mothers change for each family added.
            cn().execute("INSERT INTO postulantes (ci_alu, rut_pad_alu, nom_pad_alu, rut_mad_alu, nom_mad_alu) VALUES "
                         "(?, ?, NULL, ?, 'ROJAS DIAZ ANA'), (?, ?, 'SOTO PAZ JUAN', ?, 'OTRA'), (?, ?, 'OTRO', ?, NULL)",
                         {QStringLiteral("3%1-a").arg(i), pa, ma, QStringLiteral("3%1-b").arg(i), pa, ma,
                          QStringLiteral("3%1-c").arg(i), pa, ma});
        }
        familias += agregar;
        // The counter starts after the inserts, so that their statements are not among those it
        // looks at.
        test::CuentaSentencias cuenta(&cn());
        const PreparacionRegistros r = PreparaRegistros(2024, cn());
        EXPECT_EQ(r.padres, 2 * agregar);
        EXPECT_EQ(r.madres, 2 * agregar);
        // Both parents must be written by one statement: two updates, one for each parent, would
        // give the right names and still fail here.
        const qsizetype escriben = cuenta.textos().filter(QStringLiteral("UPDATE postulantes")).size();
        EXPECT_EQ(escriben, 1) << familias << " families:\n" << cuenta.textos().join("\n").toStdString();
        // Three children per family, earlier families included, must end with both names right.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM postulantes WHERE nom_pad_alu = 'SOTO PAZ JUAN' "
                        "AND nom_mad_alu = 'ROJAS DIAZ ANA'"),
                  QString::number(3 * familias));
    }
}

// Whichever statement of the preparation fails, nothing of it stays and the caller is told.
TEST_F(RegistrosMatriculaDb, AFailedStatementOfThePreparationLeavesNothingAndIsTold)
{
    cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra) VALUES ('1-9', 2024, '996', 1)");
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES ('1-9', 2024, '010', 1, '2024-01-02')");
    cn().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ('10-1', 'SOTO', 'PAZ', 'JUAN'), "
                 "('20-2', 'ROJAS', 'DIAZ', 'ANA')");
    cn().execute("INSERT INTO postulantes (ci_alu, rut_pad_alu, rut_mad_alu) VALUES ('1-9', '10-1', '20-2')");
    const QString estado = "SELECT CONCAT((SELECT CONCAT(ens, gra, pre) FROM alu_x_cur), '|', "
                           "(SELECT CONCAT(ens, gra, pre) FROM matriculas), '|', "
                           "(SELECT CONCAT(COALESCE(nom_pad_alu, '-'), COALESCE(nom_mad_alu, '-')) FROM postulantes))";
    const QString antes = valor(estado);
    // Starts as true and is set to false at the start of each attempt, so it is true after a
    // failure only if that attempt threw a DbError.
    bool avisado = true;
    // Repeats the preparation with a different statement failing each time, and the second
    // function checks the state after each failure. The attempts end with one that goes through,
    // as the last check of the test shows.
    const int enviadas = test::enCadaSentencia(
        cn(),
        [&] {
            avisado = false;
            try {
                PreparaRegistros(2024, cn());
            } catch (const platform::DbError&) {
                avisado = true;
                // The error is noted and thrown on, because the helper that made the statement
                // fail has to see it as well.
                throw;
            }
        },
        [&](int cual) {
            EXPECT_TRUE(avisado) << "statement " << cual;
            EXPECT_EQ(valor(estado), antes) << "statement " << cual;
            EXPECT_EQ(cn().transactionDepth(), 0);
        });
    // Guards against a loop that ends early: the preparation has four steps, so fewer statements
    // would mean that not all of them were tried.
    EXPECT_GE(enviadas, 4);
    EXPECT_EQ(valor(estado), "0104PK|0105K|SOTO PAZ JUANROJAS DIAZ ANA");
}

TEST_F(RegistrosMatriculaDb, SchoolFormulaFieldsAndTheSubDirectorsCampus)
{
    // With no school stored, the fields are still handed over with empty text and in their usual
    // places, and the hour is filled in as always.
    const auto vacias = FormulasEstablecimiento("QRB001", QTime(10, 5), cn());
    EXPECT_EQ(vacias[0], "nombrecolegio = ''");
    EXPECT_EQ(vacias[9], "nomdirec = ''");
    EXPECT_EQ(vacias[3], "hora = '10:05:00'");

    cn().execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est, nom_dir, ape_pat_dir, ape_mat_dir, "
                 "rut_director_est, nom_dir_sub, ape_pat_dir_sub, ape_mat_dir_sub, Nom_Rep_legal, ape_pat_rep_legal, "
                 "Rut_Rep_legal, nom_sostenedor, rut_sostenedor, dec_coop) VALUES ('1-1', 'COLEGIO BRISA', 'LOS ANDES 1', "
                 "'MAIPU', 'ANA', 'DIAZ', 'ROA', '7-7', 'LUIS', 'MORA', 'PEÑA', 'EVA', 'LARA', '8-8', 'FUNDACION', '9-9', '123')");
    const auto general = FormulasEstablecimiento("QRB001", QTime(10, 5), cn());
    // The same school seen from two campuses; only the campus code differs between the two calls.
    const auto qrd = FormulasEstablecimiento("QRD001", QTime(10, 5), cn());
    EXPECT_EQ(general[0], "nombrecolegio = 'COLEGIO BRISA'");
    EXPECT_EQ(general[4], "nomreprelegal = 'EVA LARA '");  // an empty part keeps its place
    EXPECT_EQ(general[8], "rutdirec = '7-7'");
    EXPECT_EQ(general[9], "nomdirec = 'ANA DIAZ ROA'");
    EXPECT_EQ(qrd[8], "rutdirec = '7-7'");
    // On this campus the director's place shows the sub-director's name, while rutdirec above
    // stays the same as on the other campus. The positions of the fields don't change either.
    EXPECT_EQ(qrd[9], QString::fromUtf8("nomdirec = 'LUIS MORA PEÑA'"));
    EXPECT_EQ(qrd[10], "DecCooper = '123'");
}

TEST_F(RegistrosMatriculaDb, TheRegistersCountsFollowThePreparationOfTheSameLaunch)
{
    // Pre-kinder gets its register code from the preparation; unconfirmed enrolments still count.
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, num_mat, fec_mat, fec_retiro, confirmado) VALUES "
                 "('1-9', 2024, '996', 1, '00001', '2024-01-10', '1111-11-11', 'SI'), "
                 "('2-7', 2024, '010', 1, '00002', '2024-02-10', '2024-03-05', 'NO'), "   // withdrawn before
                 "('3-5', 2024, '010', 1, '00003', '2024-02-11', '2024-04-20', 'SI'), "   // withdrawn after
                 "('4-3', 2024, '010', 1, '00000', '2024-02-12', '1111-11-11', 'SI'), "   // no number
                 "('5-1', 2024, '010', 1, '00004', '2024-04-02', '1111-11-11', 'SI'), "   // after the date
                 "('6-K', 2023, '010', 1, '00005', '2023-02-12', '1111-11-11', 'SI')");
    // The cut-off date also sets the year of the register: the student of 2023 isn't counted
    // although he enrolled before this date.
    const QDate corte(2024, 3, 31);
    // The count looks for the register code in ens, which the inserts leave unset, so the
    // preparation must come first.
    EXPECT_EQ(CuentaRegistroMatriculas("010", corte, cn()).total, 0);  // nothing prepared yet
    PreparaRegistros(2024, cn());
    const ConteoRegistro c = CuentaRegistroMatriculas("010", corte, cn());
    // The three are 1-9, which became 010 through the preparation, 2-7 and 3-5. Left out are 4-3
    // with number 00000, 5-1 enrolled after the date, and 6-K of the year before.
    EXPECT_EQ(c.total, 3);
    // Only 2-7 had left by 31 March. The withdrawal of 3-5 on 20 April is still to come, so he
    // counts as present, which leaves 3-1 = 2.
    EXPECT_EQ(c.bajas, 1);
    EXPECT_EQ(c.actual(), 2);
}

// One fixture of a course pair 1A, 1B of 2024 (school-year start 2024-03-01) and a student of 2023.
class CifrasMesDb : public RegistrosMatriculaDb {
protected:
    CifrasMesDb()
    {
        // The start of the school year is stored per year, so a count that ignored the year could
        // pick the wrong date.
        cn().execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', '2024-03-01', '2024'), "
                     "('PerEscIni', '2023-03-01', '2023')");
        struct Alumno {
            const char *ci, *sexo, *anno, *retiro;
        };
        // Sex "1" feeds the first column of each group of three and "2" the second. The date
        // 1111-11-11 stands for no withdrawal.
        const Alumno alumnos[] = {
            {"1", "1", "2024", "1111-11-11"},  // entered on the start, enrolled before it
            {"2", "2", "2024", "1111-11-11"},  // admitted on 10 April
            {"3", "2", "2024", "1111-11-11"},  // admitted on the start itself
            {"4", "2", "2024", "2024-04-20"},  // withdrawn in April
            {"5", "1", "2024", "1111-11-11"},  // moved from A to B in April
            {"6", "2", "2024", "2024-05-15"},  // moved from A to B in April, withdrawn in May
            {"7", "1", "2024", "1111-11-11"},  // entered in January
            {"8", "1", "2023", "1111-11-11"},  // the year before
        };
        for (const Alumno& a : alumnos) {
            cn().execute("INSERT INTO postulantes (ci_alu, sex_alu) VALUES (?, ?)", {a.ci, a.sexo});
            // activo_alu is 'SI' even for the two withdrawn students, so the figures expected
            // below must come from the dates and not from this flag.
            cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat, fec_retiro, activo_alu) "
                         "VALUES (?, ?, '110', 1, CONCAT(?, '-01-05'), ?, 'SI')",
                         {a.ci, a.anno, a.anno, a.retiro});
        }
        struct Plaza {
            const char *ci;
            int agno;
            const char *letra, *ingreso, *alta, *cambio;
            QVariant graNuevo;
            const char* letraNueva;
        };
        // A move takes two rows: the old one gets the date of the change and the new grade and
        // letter, and the new one starts on that same date. Students 5 and 6 thus appear in both A
        // and B, and the date decides in which of them they count in a given month.
        const Plaza plazas[] = {
            {"1", 2024, "A", "2024-03-01", "2024-01-05", "1111-11-11", {}, ""},
            {"2", 2024, "A", "2024-04-10", "2024-04-10", "1111-11-11", {}, ""},
            {"3", 2024, "A", "2024-03-01", "2024-03-01", "1111-11-11", {}, ""},
            {"4", 2024, "A", "2024-03-01", "2024-03-01", "1111-11-11", {}, ""},
            {"5", 2024, "A", "2024-03-01", "2024-03-01", "2024-04-05", 1, "B"},
            {"5", 2024, "B", "2024-04-05", "2024-04-05", "1111-11-11", {}, ""},
            {"6", 2024, "A", "2024-03-01", "2024-03-01", "2024-04-08", 1, "B"},
            {"6", 2024, "B", "2024-04-08", "2024-04-08", "1111-11-11", {}, ""},
            {"7", 2024, "A", "2024-01-10", "2024-01-10", "1111-11-11", {}, ""},
            {"8", 2023, "A", "2023-03-01", "2023-03-01", "1111-11-11", {}, ""},
        };
        // An empty graNuevo binds as NULL, so rows without a move have no new grade.
        for (const Plaza& p : plazas)
            cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, let_cur, fec_ing_curso, fec_alta, fec_cam, num_gra_new, "
                         "let_cur_new, cod_ens, num_gra, fec_mat, activo_alu) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '110', 1, CONCAT(?, '-01-05'), 'SI')",
                         {p.ci, p.agno, p.letra, p.ingreso, p.alta, p.cambio, p.graNuevo, p.letraNueva, p.agno});
    }
};

TEST_F(CifrasMesDb, MonthlyFiguresOfACourse)
{
    struct Caso {
        const char* letra;
        int mes;
        std::array<int, 9> inicioAltasBajas;  // C2..C10
    };
    // For A in April, the start is men 1, 5, 7 and women 3, 4, 6. Woman 2 comes in; woman 4
    // withdraws, and man 5 and woman 6 move to B. The end is 3+0-1 = 2 men and 3+1-2 = 2 women,
    // the start expected for May. January takes those who entered on 1 March, that is 1, 5 and 3,
    // 4, 6, and leaves out student 7.
    const Caso casos[] = {
        {"A", 1, {2, 3, 5, 0, 0, 0, 0, 0, 0}},  // January: only those who entered on the start
        {"A", 4, {3, 3, 6, 0, 1, 1, 1, 2, 3}},  // an admission; a withdrawal and two moving out
        {"A", 5, {2, 2, 4, 0, 0, 0, 0, 0, 0}},  // who left in April is gone; the May withdrawal had moved
        {"B", 4, {0, 0, 0, 1, 1, 2, 0, 0, 0}},  // two moving in
        {"B", 5, {1, 1, 2, 0, 0, 0, 0, 1, 1}},  // the one who moved in and then withdrew
        {"C", 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}},  // a course with no students
    };
    for (const Caso& c : casos) {
        const auto& v = c.inicioAltasBajas;
        const CifrasMes esperadas = cifras({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
        // The whole row is compared, so the derived end figures and the zero columns are checked
        // along with the nine given.
        EXPECT_EQ(CifrasCursoMes(2024, c.mes, "110", "1", c.letra, cn()), esperadas) << c.letra << ' ' << c.mes;
    }
}

TEST_F(CifrasMesDb, APassWritesItsCoursesByLevel)
{
    // B is inserted before A, so the order of rows expected below can't come from the order of
    // insertion. Grade 3 has a course but isn't asked for in the pass, and grade 2 is asked for
    // without having one.
    cn().execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2024, '110', 1, 'B', '1'), "
                 "(2024, '110', 1, 'A', '2'), (2024, '110', 3, 'A', '1')");
    EXPECT_EQ(GradosEstadistica("110", "2024", cn()), (QStringList{"1", "3"}));
    int niveles = 0;
    // The callback reports progress by level. It ends at 2, because a level without courses counts
    // too.
    const auto filas = GeneraPasadaEstadistica({2024, 4, "110", "EB", "", {"1", "2"}}, cn(), [&](int n) { niveles = n; });
    EXPECT_EQ(niveles, 2);
    ASSERT_EQ(filas.size(), 6u);  // 1ºA, 1ºB, blank, sub-total, blank, total; grade 2 has no course
    EXPECT_EQ(filas[0].first(), QString::fromUtf8("1ºA"));
    EXPECT_EQ(filas[1].first(), QString::fromUtf8("1ºB"));
    // A opens April with 3, 3, 6 and B with zeros, so the sub-total equals A.
    EXPECT_EQ(filas[3].mid(0, 4), (QStringList{"Subtotales :", "3", "3", "6"}));
    // Both moves count twice, as leaving A and as entering B. Admissions are 0+1 men and 1+1
    // women, withdrawals 1 and 2 from A alone, and the final 0 is the first of the columns that
    // stay empty.
    EXPECT_EQ(filas.back().mid(0, 11), (QStringList{"TOTALES :", "3", "3", "6", "1", "2", "3", "1", "2", "3", "0"}));
    // A shift keeps only its courses.
    const auto jornada = GeneraPasadaEstadistica({2024, 4, "110", "EB", "1", {"1"}}, cn());
    // B has shift 1 and A shift 2, so with shift "1" the first row is B.
    EXPECT_EQ(jornada[0].first(), QString::fromUtf8("1ºB"));
}

TEST_F(CifrasMesDb, APassCountsEveryCourseAsEachCourseAloneInTheSameStatements)
{
    cn().execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2024, '110', 1, 'A', '1'), "
                 "(2024, '110', 1, 'B', '1'), (2024, '110', 1, 'C', '2'), (2024, '110', 3, 'A', '1')");
    struct Caso {
        int mes;
        const char* jornada;
        QStringList grados;
    };
    // The cases vary the month, the shift, the number of levels, a level without courses and the
    // order of the levels. The number of statements must be the same for one level as for three.
    const Caso casos[] = {
        {1, "", {"1"}}, {4, "", {"1"}}, {4, "", {"1", "2", "3"}}, {5, "", {"3", "1"}}, {4, "1", {"1", "3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.mes).arg(QLatin1String(c.jornada)).arg(c.grados.join(',')).toStdString());
        std::vector<QStringList> filas;
        {
            // The counter lives in this block only, so that the statements of the single counts
            // below aren't added to those of the pass.
            test::CuentaSentencias cuenta(&cn());
            filas = GeneraPasadaEstadistica({2024, c.mes, "110", "EB", QString::fromLatin1(c.jornada), c.grados}, cn());
            // The courses, the school-year start and the three counts, whatever the levels and
            // courses.
            EXPECT_EQ(cuenta.cuantas(), 5) << qPrintable(cuenta.textos().join(QStringLiteral("\n")));
        }
        // Every course's row holds what the course counted alone gives.
        for (const QStringList& fila : filas) {
            const QString etiqueta = fila.first();
            // Only the label of a course row holds the sign º (0xBA); blank, sub-total and total
            // rows are passed over.
            if (!etiqueta.contains(QChar(0xBA)))
                continue;
            // Splits the label back into the keys of the course: "1ºA" gives grade 1 and letter A.
            const QString grado = etiqueta.section(QChar(0xBA), 0, 0), letra = etiqueta.section(QChar(0xBA), 1);
            const CifrasMes solo = CifrasCursoMes(2024, c.mes, "110", grado, letra, cn());
            QStringList esperadas;
            for (int k = 0; k < 9; ++k)
                esperadas << QString::number(solo[static_cast<size_t>(k)]);
            // Skips the label and compares C2 to C10, the counted figures. The course counted
            // alone serves as the reference for the grouped count.
            EXPECT_EQ(fila.mid(1, 9), esperadas) << qPrintable(etiqueta);
        }
    }
}

}  // namespace
