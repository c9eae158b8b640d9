// The application statistics on the private server: the counts against the per-count statements
// on a fixture of two years, their staging for the bulletin, the bulletin and the mail settings as
// golden files, and the bulletin on a full disk.

#include "platform/file_writer.h"
#include "students/admissions/estadisticas.h"
#include "testkit/full_disk.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// A file that cannot be opened reads as empty bytes, the same result as an empty file, so callers
// compare contents without a separate error path.
QByteArray leeArchivoEstadistica(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString goldenEstadistica(const QString& nombre)
{
    return QDir(test::sourceDir()).filePath(QStringLiteral("tests/golden/boletin_estadisticas/") + nombre);
}

class EstadisticasDb : public ::testing::Test {
protected:
    // Each applicant stands for one case of the filters: A4 sits on the last day of the range, A6
    // has no exam date, A7 falls after the range, A8 applied for 2023, and the sex of A9 is
    // neither '1' nor '2'. The exact figures in the tests below rest on these rows, so a row added
    // here moves them.
    EstadisticasDb()
    {
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES"
                 " ('110', 'Enseñanza Básica', '2', 3, 'EB'), ('310', 'Enseñanza Media', '', 4, 'EM')",
                 "INSERT INTO jornadas (cod_jor, des_jor) VALUES ('T', 'TARDE'), ('M', 'MAÑANA')",
                 "INSERT INTO postulantes (ci_alu, nom_alu, sex_alu, cod_ens, num_gra) VALUES"
                 " ('A1', 'Uno', '1', '110', 1), ('A2', 'Dos', '2', '110', 1), ('A3', 'Tres', '3', '110', 1),"
                 " ('A4', 'Cuatro', '1', '110', 2), ('A5', 'Cinco', '2', '110', 2), ('A6', 'Seis', '1', '110', 1),"
                 " ('A7', 'Siete', '2', '110', 1), ('A8', 'Ocho', '1', '110', 1), ('A9', 'Nueve', 'a', '110', 1)",
                 "INSERT INTO postulaciones (ci_alu, cod_jor, vii_hor_eval, anno_pos_alu, viii_sit_fin_alu) VALUES"
                 " ('A1', 'M', '2024-03-04 09:00:00', 2024, 'a'),"
                 " ('A2', 'T', '2024-03-15 10:00:00', 2024, 'R'),"
                 " ('A3', 'M', '2024-03-15 10:00:00', 2024, 'A'),"
                 " ('A4', 'M', '2024-03-22 08:30:00', 2024, 'P'),"
                 " ('A5', 'T', '2024-03-04 11:00:00', 2024, 'F'),"
                 " ('A5', 'T', '2024-03-15 11:00:00', 2024, NULL),"
                 " ('A6', 'M', NULL, 2024, 'A'),"
                 " ('A7', 'M', '2024-04-30 09:00:00', 2024, 'A'),"
                 " ('A8', 'M', '2024-03-04 09:00:00', 2023, 'A'),"
                 " ('A9', 'M', '2024-03-04 09:00:00', 2024, 'A')",
                 "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor) VALUES"
                 " ('A5', 2024, '110', 2, 'T'), ('A8', 2024, '110', 1, 'M'), ('A7', 2024, '110', 1, 'M'),"
                 " ('A1', 2023, '110', 1, 'M')",
             })
            db.connection().execute(QString::fromUtf8(sql));
    }
    platform::Connection& cn() { return db.connection(); }
    // Built before the constructor body runs, which is why the inserts can already use it.
    test::TestDatabase db;
};

// The statement of one count as the report described it, for the comparison.
int cuentaSueltaEstadistica(platform::Connection& cn, int grado, const QString& jor, const QString& sexo,
                            const QString& sit, bool matriculados)
{
    // Comparing the formatted day makes both ends inclusive whole days. A4, examined on 2024-03-22
    // at 08:30, counts; a bare comparison with '2024-03-22' would stop at midnight and lose it.
    const QString rango = QStringLiteral(
        " AND date_format(postulaciones.vii_hor_eval,'%Y-%m-%d') >= '2024-03-04'"
        " AND date_format(postulaciones.vii_hor_eval,'%Y-%m-%d') <= '2024-03-22'");
    QString sql;
    // Grade, type, shift and year come from the enrolment here, and only the sex and the exam date
    // from the applicant and the application. The join gives one row per application, which is how
    // A5 counts twice, and the application's own year is not tested.
    if (matriculados) {
        sql = QStringLiteral("SELECT count(nom_alu) FROM postulantes, postulaciones, matriculas"
                             " WHERE postulaciones.ci_alu = postulantes.ci_alu AND postulantes.ci_alu = matriculas.ci_alu"
                             " AND matriculas.num_gra = ? AND matriculas.cod_ens = '110' AND matriculas.cod_jor = ?"
                             " AND matriculas.anno_mat = '2024' AND postulantes.sex_alu = ?")
            + rango;
        // The placeholders run grade, shift, sex in this statement, but grade, sex, shift in the
        // one below.
        return static_cast<int>(cn.query(sql, {QString::number(grado), jor, sexo}).field(0).toInt());
    }
    sql = QStringLiteral("SELECT count(nom_alu) FROM postulantes JOIN postulaciones ON postulantes.ci_alu = postulaciones.ci_alu"
                         " WHERE postulantes.num_gra = ? AND postulantes.cod_ens = '110' AND postulantes.sex_alu = ?"
                         " AND postulaciones.cod_jor = ? AND postulaciones.anno_pos_alu = '2024'")
        + rango;
    platform::Params p{QString::number(grado), sexo, jor};
    // An empty situation adds no condition, so applications without a situation are counted too,
    // such as the second one of A5. The condition goes at the very end, so its value must be the
    // last parameter.
    if (!sit.isEmpty()) {
        // Upper-casing the column lets the 'a' of A1 count as accepted.
        sql += QStringLiteral(" AND ucase(postulaciones.VIII_SIT_FIN_ALU) = ?");
        p << sit;
    }
    return static_cast<int>(cn.query(sql, p).field(0).toInt());
}

// Checks the grouped result in two steps: each cell against its own statement, then the totals
// against figures written by hand, which would also show an error common to both ways of counting.
TEST_F(EstadisticasDb, TheGroupedCountsEqualTheCountOfEachCell)
{
    const RangoExamen rango{QStringLiteral("2024-03-04"), QStringLiteral("2024-03-22")};
    const TablaEstadistica t = CuentaEstadisticas(cn(), QStringLiteral("Enseñanza Básica"), QStringLiteral("2024"), rango);
    // The rows go by grade, then shift, then a subtotal. The afternoon shift is inserted first in
    // the fixture, so the morning row coming first does not follow the insertion order.
    ASSERT_EQ(t.filas.size(), 6u);  // two grades of two shifts and their subtotals
    EXPECT_EQ(t.filas[0].etiqueta, QStringLiteral("1 MAÑANA"));
    EXPECT_EQ(t.filas[1].etiqueta, QStringLiteral("1 TARDE"));
    EXPECT_EQ(t.filas[2].etiqueta, QStringLiteral("Subtotales"));

    const QStringList situaciones{QString(), "A", "P", "R", "F"};
    const QStringList jornadas{"M", "T"};
    Cuentas totales{};
    for (int g = 1; g <= 2; ++g) {
        for (int j = 0; j < 2; ++j) {
            // Three rows per grade, the third being the subtotal that j never reaches: grade 2 in
            // the afternoon is row (2 - 1) * 3 + 1 = 4.
            const FilaEstadistica& fila = t.filas[(g - 1) * 3 + j];
            for (int grupo = 0; grupo < 6; ++grupo)
                for (int s = 0; s < 2; ++s) {
                    // Groups 0 to 4 are all applications and then the four situations; group 5 is
                    // the enrolled, which takes no situation.
                    const int esperado = cuentaSueltaEstadistica(cn(), g, jornadas[j], QString::number(s + 1),
                                                                 grupo < 5 ? situaciones[grupo] : QString(), grupo == 5);
                    // Each group holds three counts: sex 1, sex 2 and their sum. The enrolled of
                    // sex 2 are therefore at 5 * 3 + 1 = 16, and their sum at 17.
                    EXPECT_EQ(fila.cuentas[grupo * 3 + s], esperado)
                        << fila.etiqueta.toStdString() << " group " << grupo << " sex " << s + 1;
                    totales[grupo * 3 + s] += esperado;
                    totales[grupo * 3 + 2] += esperado;
                }
        }
    }
    EXPECT_EQ(t.totales, totales);
    // What the statements say of the fixture: sex "3" and the undated, late and earlier-year
    // applications nowhere; "a" accepted; A5 enrolled and examined twice counts twice; A8 enrolled
    // through an application of the year before.
    const Cuentas esperados{2, 3, 5, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 2, 3};
    // All applications come to 5 while the four situations add up to 4, because the second
    // application of A5 has no situation.
    EXPECT_EQ(t.totales, esperados);
}

TEST_F(EstadisticasDb, TheStagingHoldsOnlyTheLastRunAndGoesWithItsFile)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("KalTemp.mdb"));
    EXPECT_FALSE(LeeEtapaEstadisticas(ruta).has_value());  // never run: the user is asked to

    const TablaEstadistica todas = CuentaEstadisticas(cn(), QStringLiteral("Enseñanza Básica"), QStringLiteral("2024"),
                                                      {QStringLiteral("2024-03-04"), QStringLiteral("2024-03-22")});
    ASSERT_TRUE(EtapaEstadisticas(todas, ruta));
    // The second run covers a single day, so its counts differ from the first: the general total
    // falls from 5 to 1. Rows added to the earlier ones instead of replacing them would make 12,
    // not 6.
    const TablaEstadistica un = CuentaEstadisticas(cn(), QStringLiteral("Enseñanza Básica"), QStringLiteral("2024"),
                                                   {QStringLiteral("2024-03-22"), QStringLiteral("2024-03-22")});
    ASSERT_TRUE(EtapaEstadisticas(un, ruta));
    const auto e = LeeEtapaEstadisticas(ruta);
    ASSERT_TRUE(e.has_value());
    ASSERT_EQ(e->contenido.size(), 6u);
    // Only A4 was examined that day: grade 2, morning, sex 1, situation P. That gives 1, 0, 1
    // among all applications and again under P, with zeros elsewhere. The label comes first and
    // the 18 counts are staged as text.
    EXPECT_EQ(e->contenido[3], (QStringList{"2 MAÑANA", "1", "0", "1", "0", "0", "0", "1", "0", "1", "0", "0", "0",
                                            "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(e->totales.value(2), QStringLiteral("1"));

    // A teaching type whose highest grade is empty stops; 0 grades stage nothing.
    EXPECT_THROW(CuentaEstadisticas(cn(), QStringLiteral("Enseñanza Media"), QStringLiteral("2024"), un.rango),
                 std::runtime_error);
    cn().execute(QStringLiteral("UPDATE codigos_ensenanza SET num_gra_max = '0' WHERE cod_ens = '310'"));
    // A run without grades returns false and does not throw, and the check after it shows that a
    // staging is still there to read.
    EXPECT_FALSE(EtapaEstadisticas(
        CuentaEstadisticas(cn(), QStringLiteral("Enseñanza Media"), QStringLiteral("2024"), un.rango), ruta));
    EXPECT_TRUE(LeeEtapaEstadisticas(ruta).has_value());

    // Another report recreated the file: the staged tables are gone.
    QFile::remove(ruta);
    // The file exists again but is empty, unlike the first check of this test, where there was no
    // file. Both must read as no staging, not as an error.
    platform::writeFileAtomically(ruta, QByteArray());
    EXPECT_FALSE(LeeEtapaEstadisticas(ruta).has_value());
}

TEST_F(EstadisticasDb, TheExamDaysListedForAYearAndType)
{
    // A zero date is a stored value, not NULL, so it reaches the list of days, whereas the missing
    // date of A6 does not.
    cn().execute(QStringLiteral("INSERT INTO postulaciones (ci_alu, cod_jor, vii_hor_eval, anno_pos_alu)"
                                " VALUES ('A4', 'M', '0000-00-00 00:00:00', 2024)"));
    const FechasExamen f = LeeFechasExamen(cn(), QStringLiteral("2024"), QStringLiteral("Enseñanza Básica"));
    // Each day appears once although several applicants share 4 March. The order is that of the
    // dates, not of the day-first text, and the zero date keeps its stored form and comes first.
    EXPECT_EQ(f.fechas, (QStringList{"0000-00-00", "04-03-2024", "15-03-2024", "22-03-2024", "30-04-2024"}));
    // For choosing a single day, the list opens with "Todas" and the zero date is gone.
    EXPECT_EQ(ListaFechaUnica(f), (QStringList{"Todas", "04-03-2024", "15-03-2024", "22-03-2024", "30-04-2024"}));
    // The optional last argument is an inclusive lower bound: 15 March itself stays, while 4 March
    // and the zero date drop out.
    EXPECT_EQ(LeeFechasExamen(cn(), QStringLiteral("2024"), QStringLiteral("Enseñanza Básica"), QStringLiteral("2024-03-15"))
                  .fechas,
              (QStringList{"15-03-2024", "22-03-2024", "30-04-2024"}));
    EXPECT_FALSE(LeeFechasExamen(cn(), QStringLiteral("2030"), QStringLiteral("Enseñanza Básica")).hayFilas);
}

// --- The bulletin and the mail settings, byte for byte ------------------------------------------

EtapaLeida etapaTresGrados()
{
    // Nine rows made by hand, two shifts and a subtotal for each of three grades. The figures do
    // not add up and need not: the bulletin is compared as text, not recalculated.
    EtapaLeida e;
    int n = 0;
    for (int g = 1; g <= 3; ++g) {
        for (const char* jor : {"MAÑANA", "TARDE"}) {
            QStringList fila{QStringLiteral("%1 %2").arg(g).arg(QString::fromUtf8(jor))};
            // Each row starts one step further in the cycle 0 to 6, so neighbouring rows differ:
            // the first begins 0, 1, 2 and the second 1, 2, 3. A swapped row or a shifted column
            // then shows in the golden file.
            for (int c = 0; c < 18; ++c)
                fila << QString::number((n + c) % 7);
            ++n;
            e.contenido.push_back(fila);
        }
        QStringList sub{QStringLiteral("Subtotales")};
        for (int c = 0; c < 18; ++c)
            sub << QString::number(c);
        e.contenido.push_back(sub);
    }
    // Index 0 is the label, so index 5 is the fifth count of the row for grade 1 in the afternoon,
    // which would otherwise be 5.
    e.contenido[1][5] = QString();  // a count stored as NULL
    for (int c = 0; c < 18; ++c)
        e.totales << QString::number(100 + c);
    return e;
}

TEST(BoletinEstadisticas, TheBulletinIsWrittenByteForByte)
{
    QTemporaryDir dir;
    // The moment is passed in, so the bytes do not depend on the clock. The school name carries an
    // ñ and an ampersand, which pins how both are written.
    const QString ruta =
        EscribeBoletin(dir.path(), LineasBoletin(QStringLiteral("Colegio Niños & Niñas"), etapaTresGrados(),
                                                 QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)), QStringLiteral("2004")));
    EXPECT_EQ(QFileInfo(ruta).fileName(), QStringLiteral("Bol_EstIns.htm"));
    EXPECT_EQ(leeArchivoEstadistica(ruta), leeArchivoEstadistica(goldenEstadistica(QStringLiteral("Bol_EstIns.htm"))));
}

TEST(BoletinEstadisticas, EveryThirdRowIsGrey)
{
    EtapaLeida e;
    // All ten rows have the same label and no counts, so the colour can only come from the
    // position of the row.
    for (int i = 0; i < 10; ++i)
        e.contenido.push_back({QStringLiteral("fila")});
    const QStringList l = LineasBoletin({}, e, QDateTime::currentDateTime(), QStringLiteral("2004"));
    QString colores;
    // One letter per row, taken from its first cell, the one 14% wide; lines that begin otherwise
    // add nothing.
    for (const QString& linea : l)
        if (linea.startsWith(QStringLiteral("<td width='14%' bgcolor='#C0C0C0'")))
            colores += QLatin1Char('g');
        else if (linea.startsWith(QStringLiteral("<td width='14%' bgcolor='#99CCFF'")))
            colores += QLatin1Char('b');
    // Rows 3, 6 and 9 are grey, which is where the subtotals fall when there are two shifts.
    EXPECT_EQ(colores, QStringLiteral("bbgbbgbbgb"));
}

// The settings are compared both as the file left on disk and as the values then held by
// admin::correo().
TEST(BoletinEstadisticas, TheMailSettingsNameTheBulletinAndKeepTheRest)
{
    QTemporaryDir dir;
    const QString cfg = dir.filePath(QStringLiteral("correo.cfg"));
    struct Caso {
        const char* nombre;
        QByteArray antes;  // empty: no file
        const char* golden;
        bool invalido;
    } casos[] = {
        {"first use", {}, "correo_primer_uso.cfg", false},
        {"an empty file", "", "correo_primer_uso.cfg", false},
        {"another attachment", "\"d:\",\"d:\\kal\\\",\"otro.htm\",#FALSE#,#TRUE#,\"smtp.colegio.cl\",\"a@colegio.cl\",\"b@red.cl\"\r\n",
         "correo_reescrito.cfg", false},
        {"not in its shape", "\"d:\",\"d:\\\"\r\n", "correo_primer_uso.cfg", true},
    };
    for (const Caso& c : casos) {
        // The previous case left its settings file behind, and "first use" has to start without
        // one.
        QFile::remove(cfg);
        // The name of the case decides whether a file is written, since the bytes of "first use"
        // and "an empty file" are both empty. Renaming "first use" would turn it into the other
        // case.
        if (qstrcmp(c.nombre, "first use") != 0)
            platform::writeFileAtomically(cfg, c.antes);
        const CorreoBoletin r = PreparaCorreoBoletin(cfg);
        // Only the line with two fields instead of eight is reported as invalid, and it ends with
        // the same file as a first use. An empty file is not reported.
        EXPECT_EQ(r.archivoInvalido, c.invalido) << c.nombre;
        EXPECT_EQ(leeArchivoEstadistica(cfg), leeArchivoEstadistica(goldenEstadistica(QString::fromUtf8(c.golden))))
            << c.nombre;
        EXPECT_TRUE(admin::correo().CorreoVerAnexo) << c.nombre;
        EXPECT_EQ(admin::correo().CorreoAnexo, QStringLiteral("Bol_EstIns.htm"));
    }
}

TEST(BoletinEstadisticas, AFullDiskKeepsTheOldBulletin)
{
    // Where no such disk can be had, the test ends here without checking anything.
    const auto disco = test::FullDisk::enter();
    if (!disco)
        return;
    const QStringList viejo = LineasBoletin(QStringLiteral("Viejo"), etapaTresGrados(), QDateTime::currentDateTime(),
                                            QStringLiteral("2004"));
    // The old bulletin must be written and read before the disk is filled, as it is the reference
    // for what has to survive.
    const QString ruta = EscribeBoletin(disco->path(), viejo);
    const QByteArray antes = leeArchivoEstadistica(ruta);
    disco->fill();
    EtapaLeida grande = etapaTresGrados();
    // The new bulletin has 209 rows against 9, so it needs more room than the old one takes.
    for (int i = 0; i < 200; ++i)
        grande.contenido.push_back(grande.contenido.front());
    EXPECT_THROW(EscribeBoletin(disco->path(), LineasBoletin(QStringLiteral("Nuevo"), grande,
                                                             QDateTime::currentDateTime(), QStringLiteral("2004"))),
                 platform::FileError);
    EXPECT_EQ(leeArchivoEstadistica(ruta), antes);
    // The old bulletin is also the only file left, so the failed write leaves no partial file
    // beside it.
    EXPECT_EQ(disco->files(), QStringList{QStringLiteral("Bol_EstIns.htm")});
}

}  // namespace
}  // namespace kalmeo::students
