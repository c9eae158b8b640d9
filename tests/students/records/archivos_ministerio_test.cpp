/*
 * Exports a school's yearly record files from a test database and compares them byte for byte with
 * golden copies. RutasArchivosActas turns one chosen path into eight, GeneraTxtActas writes those
 * eight, and the ninth comes from NominaLicenciados followed by EscribeNominaLicenciados.
 * GeneraTxtActas returns one entry per path, in the same order, with an error text that is empty
 * on success, so one file can fail while another is written. The data goes in through
 * db.connection() and has to be there before the export reads it over a second connection.
 */
#include "students/records/archivos_ministerio.h"

#include "platform/database.h"
#include "platform/paths.h"
#include "testkit/full_disk.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// The marker keeps a missing file apart from an empty one, since an empty file is a valid result
// for some of these exports.
QByteArray bytesDe(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sin archivo)");
}

QString carpetaOroActas() { return kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/actas"); }

// Returns void because ASSERT_TRUE requires it; a failed assertion ends this helper and is
// recorded, but does not by itself end the calling test.
void cargaActasOro(test::TestDatabase& db)
{
    QFile entrada(carpetaOroActas() + "/entrada.sql");
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    for (const QString& s : test::splitStatements(QString::fromUtf8(entrada.readAll())))
        db.connection().execute(s);
}

TEST(ArchivosMinisterio, TheNineRecordTypesMatchTheirGoldenCopies)
{
    test::TestDatabase db;
    cargaActasOro(db);
    QTemporaryDir carpeta;
    const auto rutas = RutasArchivosActas(carpeta.filePath(NombrePropuestoActas("12345-6") + ".TXT"));
    ASSERT_TRUE(rutas);
    EXPECT_EQ(QFileInfo(rutas->front()).fileName(), "a12345_1.txt");
    // A second run replaces the files, never appends.
    for (int vez = 0; vez < 2; ++vez) {
        const std::vector<ArchivoActa> archivos = GeneraTxtActas("2026", *rutas, *db.openAnother());
        ASSERT_EQ(archivos.size(), 8u);
        for (const ArchivoActa& a : archivos) {
            EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
            const QString nombre = QFileInfo(a.ruta).fileName();
            EXPECT_EQ(bytesDe(a.ruta), bytesDe(carpetaOroActas() + "/" + nombre)) << nombre.toStdString();
        }
    }

    const auto licenciados = NominaLicenciados("2026", *db.openAnother());
    ASSERT_TRUE(licenciados);
    EXPECT_EQ(NombrePropuestoLicenciados(*licenciados), "a12345_9.txt");
    EscribeNominaLicenciados(carpeta.filePath("a12345_9.txt"), *licenciados);
    EXPECT_EQ(bytesDe(carpeta.filePath("a12345_9.txt")), bytesDe(carpetaOroActas() + "/a12345_9.txt"));
    EXPECT_FALSE(NominaLicenciados("2025", *db.openAnother())) << "no fourth year ready in 2025";

    // An empty year gives eight empty files.
    GeneraTxtActas("", *rutas, *db.openAnother());
    // The paths still hold the 2026 output, so a size of 0 shows that a year without data replaces
    // old contents instead of leaving them.
    for (const QString& r : *rutas)
        EXPECT_EQ(QFileInfo(r).size(), 0) << r.toStdString();
}

// A rebuild that another workstation commits while the export runs (here between its reads of the
// grades and of the final situations) lands in none of the eight files: they are of one moment.
TEST(ArchivosMinisterio, TheEightFilesAreReadAtOneMoment)
{
    test::TestDatabase db;
    cargaActasOro(db);
    QTemporaryDir carpeta;
    const auto rutas = RutasArchivosActas(carpeta.filePath(NombrePropuestoActas("12345-6") + ".TXT"));
    ASSERT_TRUE(rutas);
    auto otro = db.openAnother();
    const std::vector<ArchivoActa> archivos =
        GeneraTxtActas("2026", *rutas, *db.openAnother(), [&](int n, const ArchivoActa* a) {
            if (n == 4 && !a) {
                // The update goes through a connection other than the export's and has to be
                // committed right here: left uncommitted, it would stay invisible to the export
                // and the comparison below would prove nothing.
                platform::Transaction tx(*otro);
                otro->execute("UPDATE acta_ant_aca SET NOTA = 3.1 WHERE run_alu = '11111111-1'");
                otro->execute("UPDATE acta_sit_pro SET PRO_GEN = 3.1, SIT_FIN = 'R' WHERE run_alu = '11111111-1'");
                tx.commit();
            }
        });
    for (const ArchivoActa& a : archivos) {
        EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
        const QString nombre = QFileInfo(a.ruta).fileName();
        EXPECT_EQ(bytesDe(a.ruta), bytesDe(carpetaOroActas() + "/" + nombre)) << nombre.toStdString();
    }
}

// A value written as the files need it: a TAB, CR or LF as a blank, a character without a byte in
// Windows-1252 as "?" (one for a character outside the basic plane), and a RUN split by its
// characters, so one of two halves leaves the dash in the body.
TEST(ArchivosMinisterio, AValueOutsideTheCodePageOrWithBreaksKeepsItsLine)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    const QString alumno = QStringLiteral("INSERT INTO hist_alumno (run_alu, APE_PAT, APE_MAT, NOMBRES, COD_SEX, FEC_NAC) "
                                          "VALUES (?, ?, ?, ?, ?, ?)");
    const QString cara = QString::fromUtf8("\U0001F600");
    // The RUN's last UTF-16 unit becomes the digit and the body is what precedes the last two. The
    // face takes two units, so this RUN has 10: the body keeps 8, dash included, and the digit is
    // half a character, written "?". "2É34567-Ñ" has 9 units and gives a body of 7; the lone "Ñ"
    // gives an empty body and itself as the digit.
    cn.execute(alumno, {"1234567-" + cara, QString::fromUtf8("P\u00C9REZ\tSOTO"), QString::fromUtf8("\u0141\u20AC"),
                        QString::fromUtf8("ANA\r\nMAR\u00CDA"), "F", QDate(2001, 3, 4)});
    cn.execute(alumno, {QString::fromUtf8("2\u00C934567-\u00D1"), "A", "B", "C", "M", QVariant()});
    cn.execute(alumno, {QString::fromUtf8("\u00D1"), cara, "", "", "", QVariant()});
    for (const auto& [run, ext] : {std::pair{"1234567-" + cara, "0"}, std::pair{QString::fromUtf8("2\u00C934567-\u00D1"), ""},
                                   std::pair{QString::fromUtf8("\u00D1"), ""}})
        cn.execute(QStringLiteral("INSERT INTO acta_nomina (RBD, AGNO, run_alu, IND_EXT) VALUES ('12345-6', '2027', ?, ?)"),
                   {run, ext});

    QTemporaryDir carpeta;
    const auto rutas = RutasArchivosActas(carpeta.filePath("a12345-6.TXT"));
    ASSERT_TRUE(rutas);
    for (const ArchivoActa& a : GeneraTxtActas("2027", *rutas, *db.openAnother()))
        EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    // The literals are split after \xCD and \xC9 because a hex escape swallows every hex digit
    // that follows, so "\xCDA" would be read as one escape. A null birth date keeps its two
    // slashes, and CR LF becomes two blanks, one per character.
    EXPECT_EQ(bytesDe(rutas->at(0)), QByteArray("1\t12345\t6\t1234567-\t?\tP\xC9REZ SOTO\t?\x80\tANA  MAR\xCD"
                                                "A\tF\t04/03/2001\t0\r\n"
                                                "1\t12345\t6\t2\xC9" "34567\t\xD1\tA\tB\tC\tM\t//\t\r\n"
                                                "1\t12345\t6\t\t\xD1\t?\t\t\t\t//\t\r\n"));
    EXPECT_EQ(bytesDe(rutas->at(2)), QByteArray("3\t12345\t6\t\t\t\t2027\t1234567-\t?\t\r\n"
                                                "3\t12345\t6\t\t\t\t2027\t2\xC9" "34567\t\xD1\t\r\n"
                                                "3\t12345\t6\t\t\t\t2027\t\t\xD1\t\r\n"));
}

TEST(ArchivosMinisterio, TheNameLosesItsLastSixCharactersAndAShortOneIsRefused)
{
    // The cut applies to the file name and the folder stays: acta.TXT has 8 characters, so "ac" is
    // left and gets "_1.txt" to "_8.txt".
    const auto rutas = RutasArchivosActas("/datos/acta.TXT");
    ASSERT_TRUE(rutas);
    EXPECT_EQ(rutas->at(0), "/datos/ac_1.txt");
    EXPECT_EQ(rutas->at(7), "/datos/ac_8.txt");
    // ab.TXT has exactly six characters and would leave an empty stem, so the shortest name
    // accepted has seven.
    EXPECT_FALSE(RutasArchivosActas("/datos/ab.TXT"));
    EXPECT_FALSE(RutasArchivosActas("/datos/largo.txt/a.TXT")) << "the folder's name does not count";
}

TEST(ArchivosMinisterio, AFullDiskKeepsTheOldFilesAndSaysWhichFailed)
{
    const auto disco = test::FullDisk::enter();
    if (!disco)
        return;
    test::TestDatabase db;
    cargaActasOro(db);
    const auto rutas = RutasArchivosActas(disco->filePath("a12345-6.TXT"));
    ASSERT_TRUE(rutas);
    // The old file has to be written and closed before fill(), while there is room. Its contents
    // then show that a failed export does not truncate what was there.
    QFile viejo(rutas->at(3));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior\r\n");
    viejo.close();
    disco->fill();
    const std::vector<ArchivoActa> archivos = GeneraTxtActas("2026", *rutas, *db.openAnother());
    EXPECT_FALSE(archivos[3].error.isEmpty());
    EXPECT_EQ(bytesDe(rutas->at(3)), "anterior\r\n");
    EXPECT_FALSE(archivos[0].error.isEmpty());
    EXPECT_TRUE(archivos[5].error.isEmpty()) << "an empty file still fits";
}

}  // namespace
}  // namespace kalmeo::students
