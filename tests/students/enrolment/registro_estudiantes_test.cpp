/*
 * Runs the export of the yearly student register against a database loaded from a script and
 * compares the files it writes, byte by byte, with stored golden copies. A run first repairs
 * missing marks, then writes five files in a fixed order and stops at the first that fails,
 * reporting through a summary callback and a list of notices. The tests follow that path: a full
 * run and its repetition, a stop in the middle, faulty data per file, no year chosen, and a full
 * disk. Most share a fixture that holds the database, a temporary folder and the summary lines of
 * the latest run.
 */
#include "students/enrolment/registro_estudiantes.h"

#include "testkit/full_disk.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

QString carpetaOroRech() { return kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/rech"); }

// A file that can't be opened yields a marker text and not an empty array, so a missing output
// can't pass for an empty one.
QByteArray bytesRech(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sin archivo)");
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper, not
// the calling test. The file is opened without text mode, so the line ends are stored as given.
void escribeRech(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class RegistroEstudiantes : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile entrada(carpetaOroRech() + "/entrada.sql");
        ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
        // The script is executed statement by statement, in its own order, on the connection that
        // the export later uses.
        for (const QString& s : test::splitStatements(QString::fromUtf8(entrada.readAll())))
            db.connection().execute(s);
    }

    // Clears the summary first, so that a second run is judged on its own lines. The folder stays
    // the same between runs, which lets a test see files being replaced.
    ResultadoRech corre(const QString& agno)
    {
        resumen.clear();
        return CorreRegistroEstudiantes(agno, carpeta.path(), db.connection(),
                                        [this](const QString& l) { resumen << l; });
    }

    // A column name can't be bound as a parameter, so it is put into the text; pass column
    // literals only. With several course rows in the year, the one with the lowest id is read.
    QString indicador(const char* columna, const char* run, int agno)
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT %1 FROM alu_x_cur WHERE ci_alu = ? AND agno = ? ORDER BY id LIMIT 1")
                        .arg(QLatin1String(columna)),
                    {QString::fromLatin1(run), agno})
            .toString();
    }

    test::TestDatabase db;
    // QTemporaryDir deletes the folder when the fixture is destroyed, so no output survives the
    // test.
    QTemporaryDir carpeta;
    QStringList resumen;
};

TEST_F(RegistroEstudiantes, TheFiveFilesMatchTheirGoldenCopiesAndASecondRunRepairsNothing)
{
    // The blanks around the year must be trimmed, or neither the rows nor the title line checked
    // below would match.
    const ResultadoRech r = corre(QStringLiteral(" 2026 "));
    EXPECT_EQ(r.archivosCreados, 5);
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos[0].text, "Fin del Proceso");
    for (int codigo = 21; codigo <= 25; ++codigo) {
        const QString nombre = QStringLiteral("m12345_%1.txt").arg(codigo);
        EXPECT_EQ(bytesRech(carpeta.filePath(nombre)), bytesRech(carpetaOroRech() + "/" + nombre)) << nombre.toStdString();
    }
    EXPECT_EQ(resumen.value(0), "*** Proceso Matricula Inicial 2026 - RECH ***");
    // contains() and count() on a string list compare whole lines, so the number at the end is
    // part of what is checked.
    EXPECT_TRUE(resumen.contains("Marcas de Repitentes Faltantes: 1")) << resumen.join('\n').toStdString();
    EXPECT_TRUE(resumen.contains("- Estudiantes de la matrícula inicial 6"));
    EXPECT_TRUE(resumen.contains("Cursos 2")) << "the course whose teacher has no record is left out";
    EXPECT_EQ(resumen.count("*CREADO*"), 5);
    EXPECT_EQ(resumen.last(), "*** FIN DEL PROCESO ***");

    // The flags are copied to the course rows of 2008 only, whatever year is run.
    EXPECT_EQ(indicador("ind_ben_junaeb", "20080001-1", 2008), "1");
    EXPECT_EQ(indicador("ind_alu_int", "20080001-1", 2008), "1");
    EXPECT_EQ(indicador("ind_ben_chi_sol", "20080001-1", 2008), "2");
    // A course row of the year being run is read as well, to go with the rows of 2008.
    EXPECT_EQ(indicador("ind_ben_junaeb", "09000003-K", 2026), "2");

    // Nothing left to repair; the files are replaced with the same bytes.
    corre(QStringLiteral("2026"));
    // Each label keeps its closing blank because "0" is appended to form the complete line. The
    // first label is the one that gave 1 in the first run.
    const QStringList etiquetas = {"Marcas de Repitentes Faltantes: ", "Ind. Rut Extranjero nulo reparados ",
                                   "Ind. Emabarazo nulo reparados ", "Ind. Etnia Originaria nulo reparados ",
                                   "Ind. JUNAEB nulo reparados ", "Ind. Chile Solidario nulo reparados ",
                                   "Ind. Integrado nulo reparados ", "Ind. Grupo Diferencial nulo reparados ",
                                   "Ind. Repitencia nulo reparados "};
    for (const QString& e : etiquetas)
        EXPECT_TRUE(resumen.contains(e + "0")) << e.toStdString();
    EXPECT_EQ(bytesRech(carpeta.filePath("m12345_23.txt")), bytesRech(carpetaOroRech() + "/m12345_23.txt"));
}

TEST_F(RegistroEstudiantes, ARunStoppedAtAFileLeavesTheEarlierWrittenAndTheLaterUntouched)
{
    // Old contents are placed under the names of files 23 to 25, so the test can tell an untouched
    // file from one that was emptied, replaced or deleted.
    const QByteArray viejo("archivo de otro año\r\n");
    for (int codigo = 23; codigo <= 25; ++codigo)
        escribeRech(carpeta.filePath(QStringLiteral("m12345_%1.txt").arg(codigo)), viejo);

    // 2024 has no pre-kinder student of the initial enrolment.
    const ResultadoRech r = corre(QStringLiteral("2024"));
    // Files 21 and 22 were finished before the stop. The 3 in the messages below is the position
    // in the run, meaning the file with code 23.
    EXPECT_EQ(r.archivosCreados, 2);
    ASSERT_EQ(r.avisos.size(), 2u);
    EXPECT_EQ(r.avisos[0].title, "Problema");
    EXPECT_EQ(r.avisos[1].text, "Fallo en Creación de Archivo 3");
    EXPECT_EQ(r.avisos[1].title, "Fallo");
    EXPECT_EQ(resumen.last(), "Fallo en Creación de Archivo 3");
    EXPECT_TRUE(resumen.contains("No se encuentran registros de Nóminas de Alumnos."));
    // The golden copy is the one used for 2026, so the content of file 21 doesn't depend on the
    // year.
    EXPECT_EQ(bytesRech(carpeta.filePath("m12345_21.txt")), bytesRech(carpetaOroRech() + "/m12345_21.txt"));
    EXPECT_TRUE(QFileInfo::exists(carpeta.filePath("m12345_22.txt")));
    for (int codigo = 23; codigo <= 25; ++codigo)
        EXPECT_EQ(bytesRech(carpeta.filePath(QStringLiteral("m12345_%1.txt").arg(codigo))), viejo) << codigo;
}

TEST_F(RegistroEstudiantes, DataThatCannotBeSplitOrNamedStopsItsFileNamingIt)
{
    struct Caso {
        const char* arreglo;
        int archivosCreados;
        const char* nombra;
    };
    // The number is how many files are finished before the fault shows, which tells the writer
    // that must stop: 0 the establishment, 1 the units, 2 the student list, 3 the courses.
    const Caso casos[] = {
        {"UPDATE establecimientos SET rdb = '12A45-6'", 0, "12A45-6"},
        {"DELETE FROM establecimientos", 0, "No se encuentra registro de información del establecimiento."},
        {"DELETE FROM UNID_EDUC", 1, "No se encuentran registros de Unid. Educativas."},
        {"UPDATE establecimientos SET rut_director_est = 'K'", 0, "fila 1"},
        {"UPDATE alu_x_cur SET ci_alu = '7' WHERE ci_alu = '20000005-5'", 2, "\"7\""},
        {"UPDATE profesores SET rut_prof = '8' WHERE rut_prof = '12345678-K'", 3, "fila 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arreglo);
        // Each case is undone by the ROLLBACK below, so faults don't add up. The checks after it
        // are EXPECT and not ASSERT, and the rollback stands before them, so a failed check can't
        // leave the transaction open.
        db.connection().execute("START TRANSACTION");
        db.connection().execute(QString::fromLatin1(c.arreglo));
        // The RUN has to change in the three tables together, so that the rows still belong to one
        // student and the only fault is its form. The teacher's number below is treated alike in
        // two tables.
        if (QString::fromLatin1(c.arreglo).contains("ci_alu = '7'")) {
            db.connection().execute("UPDATE matriculas SET ci_alu = '7' WHERE ci_alu = '20000005-5'");
            db.connection().execute("UPDATE postulantes SET ci_alu = '7' WHERE ci_alu = '20000005-5'");
        }
        if (QString::fromLatin1(c.arreglo).contains("rut_prof = '8'"))
            db.connection().execute("UPDATE cursos SET rut_prof = '8' WHERE rut_prof = '12345678-K'");
        QStringList lineas;
        const auto anota = [&](const QString& l) { lineas << l; };
        using Escritor = SalidaArchivoRech (*)(const QString&, const QString&, platform::Connection&, const ResumenRech&);
        // The writers are called directly, in the order of the file codes 21 to 25, so this test
        // runs without the repairs that come first in a complete run.
        const Escritor escritores[] = {&CreaArchivoEstablecimiento, &CreaArchivoUnidadesEducativas,
                                       &CreaArchivoNominaEstudiantes, &CreaArchivoCursos, &CreaArchivoEstudiantesCursos};
        int creados = 0;
        SalidaArchivoRech salida;
        for (const Escritor e : escritores) {
            salida = e(QStringLiteral("2026"), carpeta.path(), db.connection(), anota);
            if (!salida.creado)
                break;
            // Counts successes and not files in the folder, because files written by earlier cases
            // are still there after a rollback.
            ++creados;
        }
        db.connection().execute("ROLLBACK");
        EXPECT_EQ(creados, c.archivosCreados);
        EXPECT_FALSE(salida.creado);
        EXPECT_FALSE(salida.aviso.text.isEmpty());
        EXPECT_TRUE(lineas.join('\n').contains(QString::fromUtf8(c.nombra))) << lineas.join('\n').toStdString();
    }
}

TEST_F(RegistroEstudiantes, AnEmptyYearChangesNothing)
{
    db.connection().execute("UPDATE postulantes SET ind_embarazo = '' WHERE ci_alu = '20000002-2'");
    const ResultadoRech r = corre(QStringLiteral("  "));
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos[0].text, "Seleccione año escolar");
    EXPECT_TRUE(resumen.isEmpty());
    // The value set before the run is read back unchanged, so the check for the year comes before
    // the repairs as well as before the files.
    EXPECT_EQ(db.connection().scalar("SELECT ind_embarazo FROM postulantes WHERE ci_alu = '20000002-2'").toString(), "");
    EXPECT_TRUE(QDir(carpeta.path()).isEmpty());
}

TEST(RegistroEstudiantesAnnos, TheListRunsFromTheCalendarYearDownToTheFloor)
{
    EXPECT_EQ(LlenaComboAnhos(2007, 2005), (QStringList{"2007", "2006", "2005"}));
    // With a calendar year below the floor, the list holds the floor alone instead of being empty.
    EXPECT_EQ(LlenaComboAnhos(2003, 2005), QStringList{"2005"});
}

TEST(RegistroEstudiantesDisco, AFullDiskKeepsTheOldFileAndStopsTheRun)
{
    const auto disco = test::FullDisk::enter();
    // Where no such disk can be had, the test ends here and checks nothing.
    if (!disco)
        return;
    test::TestDatabase db;
    QFile entrada(carpetaOroRech() + "/entrada.sql");
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    for (const QString& s : test::splitStatements(QString::fromUtf8(entrada.readAll())))
        db.connection().execute(s);
    const QString ruta = RutaArchivoRech(disco->path(), QStringLiteral("12345"), 21);
    // The old file is written while there is still room; filling the disk comes after, so that
    // only the new file fails.
    escribeRech(ruta, "del año pasado\r\n");
    disco->fill();
    const ResultadoRech r = CorreRegistroEstudiantes(QStringLiteral("2026"), disco->path(), db.connection(), [](const QString&) {});
    EXPECT_EQ(r.archivosCreados, 0);
    ASSERT_EQ(r.avisos.size(), 2u);
    EXPECT_EQ(r.avisos[1].text, "Fallo en Creación de Archivo 1");
    EXPECT_EQ(bytesRech(ruta), "del año pasado\r\n");
    // The folder must list the old file alone, so a partly written file under another name would
    // be noticed.
    EXPECT_EQ(disco->files(), QStringList{QFileInfo(ruta).fileName()}) << "nothing left beside it";
}

}  // namespace
}  // namespace kalmeo::students
