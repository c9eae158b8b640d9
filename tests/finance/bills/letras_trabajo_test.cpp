// The bills window's work table on the private server: its columns, the two fills and that each
// connection keeps its own.

#include "data/letras_trabajo.h"

#include "finance/bills/letras_fixture.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using kalmeo::test::kGuardian;
using kalmeo::test::kHija;
using kalmeo::test::kHijo;

namespace {

// Name and type of each column a row shows (the hidden row key of every table is none of them).
QStringList columnas(platform::Connection& c, const QString& tabla)
{
    QStringList nombres;
    // The table name is joined into the text because an identifier cannot be a bound parameter.
    // Fields 0 and 1 of the answer are the name and the type, so an entry reads like "noms_apo
    // varchar(70)"; a hidden column is told by INVISIBLE in Extra.
    for (platform::RecordSet rs = c.query(QStringLiteral("SHOW COLUMNS FROM ") + tabla); !rs.eof(); rs.moveNext())
        if (!rs["Extra"].toString().contains(QLatin1String("INVISIBLE"), Qt::CaseInsensitive))
            nombres << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString();
    return nombres;
}

class MatAuxTest : public test::LetrasTest {
protected:
    // CONCAT_WS drops a NULL argument together with its separator, so a column left NULL shortens
    // the text and the comparison fails.
    QString fila(const QString& ci)
    {
        return texto("SELECT CONCAT_WS('|', rut_aceptante, rut_apo, noms_apo, dir_apo, comuna_apo, activo_alu, num_mat, "
                     "fec_mat, fec_retiro, reserva, cod_ens, num_gra, cod_jor, ind_cup, anno_mat, ind_beca, matri) "
                     "FROM matriculas_aux WHERE ci_alu = ?",
                     {ci});
    }
};

TEST_F(MatAuxTest, ARebuildHasEveryEnrolmentColumnThenTheSixOfTheBillsAndNoRow)
{
    data::TablaMatAux(cn);
    const QStringList matriculas = columnas(cn, "matriculas");
    QStringList aux = columnas(cn, "matriculas_aux");
    // Stops the test here if the work table is too short, since the loop below indexes aux by the
    // positions of matriculas.
    ASSERT_GT(aux.size(), matriculas.size());
    for (int i = 0; i < matriculas.size(); ++i)  // the same definitions, in their order
        EXPECT_EQ(aux[i], matriculas[i]);
    QStringList ultimas;
    for (const QString& c : aux.mid(aux.size() - 6))
        ultimas << c.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(ultimas, QStringList({"rut_apo", "noms_apo", "dir_apo", "comuna_apo", "rut_aceptante", "matri"}));
    EXPECT_TRUE(aux.contains("noms_apo varchar(70)"));
    // The blank after the name keeps l1 from being satisfied by a longer name such as l10.
    for (const char* vieja : {"cuota1", "tpago_act", "l1", "l2", "l3"})
        EXPECT_TRUE(std::any_of(aux.begin(), aux.end(), [&](const QString& c) { return c.startsWith(QLatin1String(vieja) + ' '); }))
            << vieja;
    EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas_aux"), 0);

    // A second rebuild starts empty again.
    data::InsertaMatAuxAntiguos(kGuardian, kGuardian, 2026, cn);
    // The row just inserted gives the next check its meaning: the rebuild has to get rid of old
    // rows, not just create the table when it is absent.
    data::TablaMatAux(cn);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas_aux"), 0);
}

TEST_F(MatAuxTest, NewAndReturningStudentsGetTheirOwnValues)
{
    // A returning pupil of another guardian, and a new one already active the year before, stay out.
    apoderado("7654321-6", "LUIS", "SOTO", "DÍAZ");
    alumnoLetras("11111111-1", "PEDRO", "110", 3, "2017-01-01", "7654321-6");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
               "VALUES ('11111111-1', 2025, '110', 2, 'A', 'SI', '1111-11-11')");
    // The T given here is the one expected in the son's row below, where the daughter's has M.
    cn.execute("INSERT INTO postulaciones (ci_alu, anno_pos_alu, viii_sit_fin_alu, cod_jor) VALUES (?, 2026, 'A', 'T')",
               {kHijo});

    data::TablaMatAux(cn);
    // The first argument picks the guardian and the second becomes rut_aceptante, the first field
    // of fila. Two different RUTs show that they are not swapped.
    EXPECT_EQ(data::InsertaMatAuxNuevos(kGuardian, "7654321-6", 2026, cn), 1);
    EXPECT_EQ(fila(kHija), "7654321-6|12345678-5|ANA MARÍA PÉREZ SOTO|LOS AROMOS 123|13101|SI|00000|2026-02-28|1111-11-11|1|"
                           "110|1|M|1|2026|0|SI");
    // There is no rebuild between the two fills, so this one adds to the daughter's row and
    // AlumnosMatAux then finds both students.
    EXPECT_EQ(data::InsertaMatAuxAntiguos(kGuardian, "7654321-6", 2026, cn), 1);
    EXPECT_EQ(fila(kHijo), "7654321-6|12345678-5|ANA MARÍA PÉREZ SOTO|LOS AROMOS 123|13101|SI|00000|2026-02-28|1111-11-11|1|"
                           "310|2|T|1|2026|0|SI");

    const auto alumnos = data::AlumnosMatAux(cn);
    ASSERT_EQ(alumnos.size(), 2u);
    EXPECT_EQ(alumnos[0].ciAlu, kHijo);  // the higher teaching type first
    EXPECT_EQ(alumnos[1].ciAlu, kHija);
}

TEST_F(MatAuxTest, AGuardiansNameLongerThanTheColumnIsStoredCutToSeventy)
{
    const QString nombres = QStringLiteral("MARÍA DE LOS ÁNGELES JOSEFINA");
    const QString ape1 = QStringLiteral("FERNÁNDEZ DE CÓRDOBA");
    const QString ape2 = QStringLiteral("ÑUÑEZ DE LA ALDUNATE");
    cn.execute("UPDATE apoderados SET noms_apo = ?, ape1_apo = ?, ape2_apo = ? WHERE rut_apo = ?",
               {nombres, ape1, ape2, kGuardian});
    const QString entero = nombres + QLatin1Char(' ') + ape1 + QLatin1Char(' ') + ape2;
    // 29, 20 and 20 letters and two blanks make 71, one more than the column holds. The limit is
    // in characters: the accented letters take two bytes each in UTF-8, so a cut at 70 bytes would
    // lose more than the final E that left(70) drops.
    ASSERT_EQ(entero.size(), 71);
    data::TablaMatAux(cn);
    data::InsertaMatAuxAntiguos(kGuardian, kGuardian, 2026, cn);
    EXPECT_EQ(texto("SELECT noms_apo FROM matriculas_aux"), entero.left(70));
}

TEST_F(MatAuxTest, EachConnectionKeepsItsOwnWorkTable)
{
    data::TablaMatAux(cn);
    data::InsertaMatAuxAntiguos(kGuardian, kGuardian, 2026, cn);

    auto otra = cn.another();
    // Done after cn has its row: if the table were shared, this rebuild would empty it and cn
    // would no longer find the son below.
    data::TablaMatAux(*otra);  // another workstation rebuilds its own
    EXPECT_EQ(otra->scalar("SELECT COUNT(*) FROM matriculas_aux").toLongLong(), 0);
    // The other fill is used here so that the two tables end with different students and a mix-up
    // shows in either check.
    data::InsertaMatAuxNuevos(kGuardian, kGuardian, 2026, *otra);

    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ci_alu) FROM matriculas_aux"), kHijo);
    EXPECT_EQ(otra->scalar("SELECT GROUP_CONCAT(ci_alu) FROM matriculas_aux").toString(), kHija);
}

}  // namespace
