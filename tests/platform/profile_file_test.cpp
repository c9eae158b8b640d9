#include "platform/file_writer.h"
#include "platform/profile_file.h"
#include "testkit/full_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kalmeo::platform;

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        had_ = qEnvironmentVariableIsSet("KALMEO_SYSTEM_DIR");
        old_ = qgetenv("KALMEO_SYSTEM_DIR");
        qputenv("KALMEO_SYSTEM_DIR", dir_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (had_)
            qputenv("KALMEO_SYSTEM_DIR", old_);
        else
            qunsetenv("KALMEO_SYSTEM_DIR");
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
    bool had_ = false;
    QByteArray old_;
};

const QByteArray sample =
    "; puesto de caja 2\r\n"
    "[Servidor]\r\n"
    "IP = 10.0.0.5 \r\n"
    "  Base de Datos=kalmeo_vq\r\n"
    ";IP=comentado\r\n"
    "\r\n"
    "[EXTERNO]\r\n"
    "Clave=\"  con blancos  \"\r\n"
    "Otra='x'\r\n"
    "Vacia=\r\n"
    "Comuna=\xD1u\xF1oa\r\n"
    "IP=192.168.1.1\r\n"
    "[servidor]\r\n"
    "IP=segunda seccion\r\n";

}  // namespace

TEST_F(ProfileFileTest, ReadsAsWindowsDoes)
{
    put("KALMEO.INI", sample);
    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {"Servidor", "IP", "10.0.0.5"},
        {"SERVIDOR", "ip", "10.0.0.5"},  // first section of the name wins
        {"Servidor", "base de datos", "kalmeo_vq"},
        {" Servidor ", " Base de Datos ", "kalmeo_vq"},
        {"EXTERNO", "Clave", "  con blancos  "},
        {"EXTERNO", "Otra", "x"},
        {"EXTERNO", "Vacia", ""},
        {"EXTERNO", "Comuna", QStringLiteral("Ñuñoa")},
        {"EXTERNO", "IP", "192.168.1.1"},
        {"Servidor", "Clave", std::nullopt},
        {"Servidor", ";IP", std::nullopt},
        {"Otro", "IP", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readProfileString("KALMEO.INI", c.section, c.key), c.value) << c.section << "/" << c.key;

    EXPECT_EQ(readProfileString("NOEXISTE.INI", "Servidor", "IP"), std::nullopt);
    put("LF.INI", "[a]\nk=v\n");
    EXPECT_EQ(readProfileString(path("LF.INI"), "A", "K"), "v");
}

TEST_F(ProfileFileTest, WritingAKeyKeepsTheRestOfTheFile)
{
    put("KALMEO.INI", sample);
    ASSERT_NO_THROW(writeProfileString("KALMEO.INI", "servidor", "ip", "10.0.0.9"));
    ASSERT_NO_THROW(writeProfileString("KALMEO.INI", "Servidor", "Puerto", "3306"));
    ASSERT_NO_THROW(writeProfileString("KALMEO.INI", "EXTERNO", "Comuna", QStringLiteral("Peñalolén")));
    ASSERT_NO_THROW(writeProfileString("KALMEO.INI", "Nueva", "Base de Datos", "Kalmeo"));

    const QByteArray expected =
        "; puesto de caja 2\r\n"
        "[Servidor]\r\n"
        "IP=10.0.0.9\r\n"
        "  Base de Datos=kalmeo_vq\r\n"
        "Puerto=3306\r\n"
        ";IP=comentado\r\n"
        "\r\n"
        "[EXTERNO]\r\n"
        "Clave=\"  con blancos  \"\r\n"
        "Otra='x'\r\n"
        "Vacia=\r\n"
        "Comuna=Pe\xF1" "alol\xE9n\r\n"
        "IP=192.168.1.1\r\n"
        "[servidor]\r\n"
        "IP=segunda seccion\r\n"
        "\r\n"
        "[Nueva]\r\n"
        "Base de Datos=Kalmeo\r\n";
    EXPECT_EQ(bytes("KALMEO.INI"), expected);
}

TEST_F(ProfileFileTest, WritingCreatesTheFileInTheSystemFolder)
{
    ASSERT_NO_THROW(writeProfileString("KALMEO.INI", "Servidor", "IP", "10.0.0.5"));
    ASSERT_NO_THROW(writeProfileString("KALMEO.INI", "Servidor", "Base de Datos", "Kalmeo"));
    EXPECT_EQ(bytes("KALMEO.INI"), "[Servidor]\r\nIP=10.0.0.5\r\nBase de Datos=Kalmeo\r\n");

    put("empty.ini", "");
    ASSERT_NO_THROW(writeProfileString(path("empty.ini"), "s", "k", "v"));
    EXPECT_EQ(bytes("empty.ini"), "[s]\r\nk=v\r\n");

    EXPECT_THROW(writeProfileString(path("no/such/folder.ini"), "s", "k", "v"), FileError);
}

TEST_F(ProfileFileTest, AFileSavedAsUnicodeIsReadAndKeptInItsEncoding)
{
    put("UTF8.INI", "\xEF\xBB\xBF[Servidor]\r\nIP=10.0.0.5\r\nComuna=\xC3\x91u\xC3\xB1oa\r\n");
    EXPECT_EQ(readProfileString(path("UTF8.INI"), "Servidor", "IP"), "10.0.0.5") << "the first section is not lost";
    EXPECT_EQ(readProfileString(path("UTF8.INI"), "Servidor", "Comuna"), QStringLiteral("Ñuñoa"));
    writeProfileString(path("UTF8.INI"), "Servidor", "Base de Datos", QStringLiteral("brisa_01 ☃"));
    EXPECT_EQ(bytes("UTF8.INI"), "\xEF\xBB\xBF[Servidor]\r\nIP=10.0.0.5\r\nComuna=\xC3\x91u\xC3\xB1oa\r\n"
                                 "Base de Datos=brisa_01 \xE2\x98\x83\r\n");

    put("UTF16.INI", QByteArray("\xFF\xFE") + QByteArray("[\0a\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0", 20));
    EXPECT_EQ(readProfileString(path("UTF16.INI"), "a", "k"), "v");
}

TEST_F(ProfileFileTest, AValueTheFileCannotHoldIsRefusedAndTheFileKept)
{
    put("KALMEO.INI", sample);
    const struct {
        const char* key;
        QString value;
    } refused[] = {
        {"IP", "10.0.0.5\r\n[Otra]\r\nIP=intruso"},  // would start a section of its own
        {"IP", "10.0.0.5\nX=1"},
        {"Nombre", QStringLiteral("Ñuñoa ☃")},  // no byte for it in Windows-1252
        {"Nombre", QStringLiteral("Ñuñoa 😀")},
    };
    for (const auto& r : refused) {
        try {
            writeProfileString("KALMEO.INI", "Servidor", r.key, r.value);
            ADD_FAILURE() << r.value.toStdString();
        } catch (const FileError& e) {
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_EQ(bytes("KALMEO.INI"), sample) << r.value.toStdString();
    }
    EXPECT_EQ(readProfileString("KALMEO.INI", "Otra", "IP"), std::nullopt);
}

TEST_F(ProfileFileTest, AFullDiskIsAFailureAndTheOldFileStays)
{
    const auto disk = kalmeo::test::FullDisk::enter();
    if (!disk)
        return;
    qputenv("KALMEO_SYSTEM_DIR", disk->path().toLocal8Bit());
    const QString ini = disk->filePath("KALMEO.INI");
    writeFileAtomically(ini, sample);
    disk->fill();

    EXPECT_THROW(writeProfileString("KALMEO.INI", "Servidor", "IP", "10.0.0.9"), FileError);
    EXPECT_THROW(writeFileAtomically(disk->filePath("correo.cfg"), QByteArray(200, 'x')), FileError);
    // More than the room left in the file's last block: what did fit is taken back.
    EXPECT_THROW(appendToFile(ini, QByteArray(8192, 'x')), FileError);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), sample) << "nothing replaced, nothing added";
    EXPECT_EQ(readProfileString("KALMEO.INI", "Servidor", "IP"), "10.0.0.5");
    EXPECT_EQ(disk->files(), QStringList{"KALMEO.INI"}) << "no temporary file left behind";
}

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

// A file or a folder its owner made read-only is left as it is, whoever writes (root's run too, which
// the system would let replace it): the refusal says so in Spanish and names the file. A key that
// already holds its value needs no write, and is no refusal.
TEST_F(ProfileFileTest, AFileOrFolderMadeReadOnlyIsLeftAsItIs)
{
    put("KALMEO.INI", sample);
    ASSERT_EQ(::chmod(QFile::encodeName(path("KALMEO.INI")).constData(), 0444), 0);
    try {
        writeProfileString("KALMEO.INI", "Servidor", "IP", "10.0.0.9");
        ADD_FAILURE() << "a read-only file was written";
    } catch (const ReadOnlyFileError& e) {
        EXPECT_EQ(e.path(), path("KALMEO.INI"));
        EXPECT_EQ(e.description(), QString::fromUtf8("El archivo es de solo lectura: se dejó como estaba."));
    }
    EXPECT_EQ(bytes("KALMEO.INI"), sample);
    EXPECT_EQ(modeOf(path("KALMEO.INI")), 0444u);
    EXPECT_NO_THROW(writeProfileString("KALMEO.INI", "Servidor", "IP", "10.0.0.5"));
    EXPECT_EQ(bytes("KALMEO.INI"), sample);

    QDir(dir_.path()).mkdir("solo");
    put("solo/KALMEO.INI", sample);
    ASSERT_EQ(::chmod(QFile::encodeName(path("solo")).constData(), 0555), 0);
    const struct {
        const char* name;
        const char* says;
    } folders[] = {{"solo/KALMEO.INI", "La carpeta %1 es de solo lectura: el archivo se dejó como estaba."},
                   {"solo/NUEVO.INI", "La carpeta %1 es de solo lectura: el archivo se dejó como estaba."},
                   {"no-existe/NUEVO.INI", "La carpeta %1 no existe."}};
    for (const auto& f : folders) {
        SCOPED_TRACE(f.name);
        try {
            writeProfileString(path(f.name), "Servidor", "IP", "10.0.0.9");
            ADD_FAILURE() << "written";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), path(f.name));
            EXPECT_EQ(e.description(), QString::fromUtf8(f.says).arg(QFileInfo(path(f.name)).absolutePath()));
        }
    }
    EXPECT_EQ(bytes("solo/KALMEO.INI"), sample);
    EXPECT_EQ(QDir(path("solo")).entryList(QDir::Files), QStringList{"KALMEO.INI"});
    ::chmod(QFile::encodeName(path("solo")).constData(), 0755);
    ::chmod(QFile::encodeName(path("KALMEO.INI")).constData(), 0644);
}

// A file of passwords is made its owner's alone at every write, whatever rights it had; and a file
// others may read or change is not read as one, the refusal saying how to mend it.
TEST_F(ProfileFileTest, APrivateFileIsKeptToItsOwnerAndRefusedWhenOthersMayReadIt)
{
    put("CUENTAS.INI", "[MariaDB]\r\nUsuario=kalmeo\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path("CUENTAS.INI")).constData(), 0644), 0);
    try {
        checkPrivateFile("CUENTAS.INI");
        ADD_FAILURE() << "read while others may read it";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), path("CUENTAS.INI"));
        EXPECT_TRUE(e.description().contains("(permisos 644)")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("chmod 600 " + path("CUENTAS.INI"))) << e.description().toStdString();
    }
    writeProfileString("CUENTAS.INI", "MariaDB", "Clave", "secreta", FileAccess::OwnerOnly);
    EXPECT_EQ(modeOf(path("CUENTAS.INI")), 0600u);
    EXPECT_NO_THROW(checkPrivateFile("CUENTAS.INI"));
    // A write that changes nothing still takes others' rights away.
    ASSERT_EQ(::chmod(QFile::encodeName(path("CUENTAS.INI")).constData(), 0664), 0);
    writeProfileString("CUENTAS.INI", "MariaDB", "Clave", "secreta", FileAccess::OwnerOnly);
    EXPECT_EQ(modeOf(path("CUENTAS.INI")), 0600u);
    EXPECT_EQ(readProfileString("CUENTAS.INI", "MariaDB", "Clave"), "secreta");
    EXPECT_NO_THROW(checkPrivateFile("NO-ESTA.INI"));
}
