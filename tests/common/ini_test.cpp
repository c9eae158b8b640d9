/*
 * Checks the INI helpers and the line-by-line text file helpers on real files, comparing both the
 * values returned and the exact bytes left on disk. The fixture points KALMEO_SYSTEM_DIR at a
 * temporary folder, which is where a bare INI name is looked up, and a second temporary folder
 * holds the files given by full path. Many steps build on the file the step before them left, so
 * their order inside a test matters.
 */
#include "common/ini.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::platform::FileError;

namespace {

class IniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept apart from the value, since an unset variable and an empty one can both read as
        // empty bytes; TearDown needs to know which it was.
        had_ = qEnvironmentVariableIsSet("KALMEO_SYSTEM_DIR");
        old_ = qgetenv("KALMEO_SYSTEM_DIR");
        qputenv("KALMEO_SYSTEM_DIR", windows_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (had_)
            qputenv("KALMEO_SYSTEM_DIR", old_);
        else
            qunsetenv("KALMEO_SYSTEM_DIR");
    }

    // Opening with WriteOnly alone empties an existing file, so put replaces the content. A failed
    // ASSERT_TRUE leaves put but not the test that called it.
    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        // The marker tells a missing file from one of zero bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir windows_;  // stands for the Windows folder
    QTemporaryDir work_;     // anywhere else
    bool had_ = false;
    QByteArray old_;
};

}  // namespace

TEST_F(IniTest, LeeIniReadsTheWindowsFolderWithDefaultsAndTheBufferLimit)
{
    const QString longValue(300, QLatin1Char('x'));
    put(windows_.filePath("KALMEO.INI"),
        "[Servidor]\r\nIP=10.0.0.5\r\nBase de Datos=kalmeo_vq\r\nVacia=\r\nLarga=" + longValue.toLatin1() + "\r\n");
    // A file of the same name in the working folder is not the one read.
    const QString cwd = QDir::currentPath();
    // Changed for the whole process, so it is put back at the end; a failed EXPECT_EQ goes on to
    // that line.
    QDir::setCurrent(work_.path());
    put(work_.filePath("KALMEO.INI"), "[Servidor]\r\nIP=equivocado\r\n");

    EXPECT_EQ(LeeIni("KALMEO.INI", "Servidor", "IP", ""), "10.0.0.5");
    // Section and key are matched without regard to case.
    EXPECT_EQ(LeeIni("KALMEO.INI", "servidor", "BASE DE DATOS", ""), "kalmeo_vq");
    // An empty value gives the default, just as a missing key does.
    EXPECT_EQ(LeeIni("KALMEO.INI", "Servidor", "Vacia", "def"), "def");
    EXPECT_EQ(LeeIni("KALMEO.INI", "Servidor", "Falta", "def"), "def");
    EXPECT_EQ(LeeIni("OTRO.INI", "Servidor", "IP", ""), "");
    EXPECT_EQ(LeeIni("KALMEO.INI", "Servidor", "Larga", ""), longValue.left(254));
    QDir::setCurrent(cwd);
}

TEST_F(IniTest, EscribeIniWritesTheWorkstationFile)
{
    EscribeIni("KALMEO.INI", "Servidor", "IP", "10.0.0.5");
    EscribeIni("KALMEO.INI", "Servidor", "Base de Datos", "Kalmeo");
    EXPECT_EQ(bytes(windows_.filePath("KALMEO.INI")), "[Servidor]\r\nIP=10.0.0.5\r\nBase de Datos=Kalmeo\r\n");
    EscribeIni("KALMEO.INI", "Servidor", "IP", "");
    EXPECT_EQ(LeeIni("KALMEO.INI", "Servidor", "IP", "x"), "x");
    EXPECT_EQ(LeeIni("KALMEO.INI", "Servidor", "Base de Datos", ""), "Kalmeo");

    // A failure is the caller's to tell, never dropped: the address typed at the first start
    // would otherwise be lost without a word.
    EXPECT_THROW(EscribeIni("KALMEO.INI", "Servidor", "IP", "10.0.0.5\r\nBase de Datos=otra"), FileError);
    EXPECT_THROW(EscribeIni(work_.filePath("no/existe/KALMEO.INI"), "Servidor", "IP", "10.0.0.5"), FileError);
    // Had the value with the line break been written, a second "Base de Datos" line would now be
    // in the file.
    EXPECT_EQ(LeeIni("KALMEO.INI", "Servidor", "Base de Datos", ""), "Kalmeo");
}

TEST_F(IniTest, CarpetaEspecial)
{
    EXPECT_EQ(CarpetaEspecial(36), windows_.path());
    EXPECT_EQ(CarpetaEspecial(5), "");
}

TEST_F(IniTest, LeeLineaArchivo)
{
    const QString capac = work_.filePath("Capac.dat");
    // The first call finds no file, creates it with one blank line and says "vacio"; the second
    // reads that blank line.
    EXPECT_EQ(LeeLineaArchivo(capac, 1), "vacio");
    EXPECT_EQ(bytes(capac), "\r\n");
    EXPECT_EQ(LeeLineaArchivo(capac, 1), "");

    put(capac, "40\r\n35\r\n");  // fewer than four lines: the missing ones read as empty
    // Lines count from 1; numbers outside the file give empty text, not an error.
    const std::pair<int, QString> cases[] = {{1, "40"}, {2, "35"}, {3, ""}, {4, ""}, {0, ""}, {5, ""}};
    for (const auto& [line, text] : cases)
        EXPECT_EQ(LeeLineaArchivo(capac, line), text) << line;

    // A file of zero bytes exists, so the answer is empty and not "vacio".
    put(capac, "");
    EXPECT_EQ(LeeLineaArchivo(capac, 1), "");

    EXPECT_THROW(LeeLineaArchivo(work_.filePath("no/Capac.dat"), 1), FileError);
}

TEST_F(IniTest, EscribeLineaArchivoAppends)
{
    const QString file = work_.filePath("cupones.txt");
    EscribeLineaArchivo(QStringLiteral("Ñuñoa"), file);
    EscribeLineaArchivo("", file);
    EscribeLineaArchivo("fin", file);
    // One byte per letter, as in Latin-1: Ñ is D1 and ñ is F1. An empty text still adds its line
    // end.
    EXPECT_EQ(bytes(file), "\xD1u\xF1oa\r\n\r\nfin\r\n");

    EXPECT_THROW(EscribeLineaArchivo("x", ""), FileError);
    EXPECT_THROW(EscribeLineaArchivo("x", work_.filePath("no/such.txt")), FileError);
}

TEST_F(IniTest, PrimeraLineaAndPrimeraLineaCrea)
{
    const QString file = work_.filePath("Instal.pro");
    // PrimeraLinea leaves a missing file missing; PrimeraLineaCrea makes it with one blank line.
    EXPECT_EQ(PrimeraLinea(file), "");
    EXPECT_FALSE(QFile::exists(file));

    EXPECT_EQ(PrimeraLineaCrea(file), "");
    EXPECT_EQ(bytes(file), "\r\n");
    EXPECT_EQ(PrimeraLineaCrea(file), "");
    EXPECT_EQ(PrimeraLinea(file), "");

    put(file, "2.4.1\r\nnotas\r\n");
    EXPECT_EQ(PrimeraLinea(file), "2.4.1");
    EXPECT_EQ(PrimeraLineaCrea(file), "2.4.1");

    put(file, "");  // zero bytes: empty text, not a failure
    EXPECT_EQ(PrimeraLinea(file), "");
    EXPECT_EQ(PrimeraLineaCrea(file), "");

    EXPECT_THROW(PrimeraLineaCrea(work_.filePath("no/Instal.pro")), FileError);
}
