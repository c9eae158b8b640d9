#include "platform/paths.h"
#include "platform/report/report_error.h"
#include "testkit/env_scope.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::platform;

namespace {

using kalmeo::test::EnvScope;

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(Paths, SystemFolderComesFromTheEnvironmentAndIsCreated)
{
    QTemporaryDir tmp;
    const QString wanted = tmp.path() + "/windows";
    EnvScope env("KALMEO_SYSTEM_DIR", wanted + "/");
    EXPECT_EQ(systemFolder(), wanted);
    EXPECT_TRUE(QDir(wanted).exists());
    EXPECT_EQ(systemFilePath("KALMEO.INI"), wanted + "/KALMEO.INI");
    EXPECT_EQ(systemFilePath("/etc/x.ini"), "/etc/x.ini");
}

TEST(Paths, SystemFolderDefaultsToTheUsersConfigurationFolder)
{
    QTemporaryDir tmp;
    EnvScope env("KALMEO_SYSTEM_DIR", QString());
    EnvScope xdg("XDG_CONFIG_HOME", tmp.path());
    EXPECT_EQ(systemFolder(), tmp.path() + "/kalmeo");
    EXPECT_TRUE(QDir(tmp.path() + "/kalmeo").exists());
}

TEST(Paths, ProgramFolderEndsInASlash)
{
    EXPECT_EQ(programFolderFrom("/opt/kalmeo"), "/opt/kalmeo/");
    EXPECT_EQ(programFolderFrom("/"), "/");
    EXPECT_TRUE(programFolder().endsWith('/'));
}

TEST(Paths, TextLines)
{
    QTemporaryDir tmp;
    const std::pair<QByteArray, QStringList> cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"\xD1u\xF1oa\r\n", {QStringLiteral("Ñuñoa")}},
    };
    for (const auto& [bytes, lines] : cases) {
        writeBytes(tmp.filePath("f.txt"), bytes);
        EXPECT_EQ(readTextLines(tmp.filePath("f.txt")), lines) << bytes.toStdString();
    }
    EXPECT_THROW(readTextLines(tmp.filePath("missing.txt")), FileError);
}

TEST(Paths, ReportTemplateFoldersFollowTheProgram)
{
    EXPECT_EQ(reportTemplateFoldersFrom("/opt/kalmeo/bin", "/src/kalmeo/rpt"),
              QStringList({"/opt/kalmeo/bin/rpt", "/opt/kalmeo/share/kalmeo/rpt", "/src/kalmeo/rpt"}));
    EXPECT_EQ(reportTemplateFoldersFrom("/home/ana/build", {}),
              QStringList({"/home/ana/build/rpt", "/home/ana/share/kalmeo/rpt"}));
}

TEST(Paths, AReportTemplateIsFoundBesideTheProgramWhereverItIsInstalled)
{
    QTemporaryDir tmp;
    const QDir raiz(tmp.path());
    for (const char* carpeta : {"bin/rpt", "share/kalmeo/rpt", "fuentes/rpt"})
        ASSERT_TRUE(raiz.mkpath(carpeta));
    writeBytes(raiz.filePath("bin/rpt/log_alu.krpt"), "junto al programa");
    writeBytes(raiz.filePath("share/kalmeo/rpt/log_alu.krpt"), "instalada");
    writeBytes(raiz.filePath("share/kalmeo/rpt/Informe_Reprobacion.krpt"), "instalada");
    writeBytes(raiz.filePath("fuentes/rpt/alumnos_eximidos.krpt"), "fuentes");
    const QStringList carpetas = reportTemplateFoldersFrom(raiz.filePath("bin"), raiz.filePath("fuentes/rpt"));

    struct Caso {
        QString pedida;
        QString hallada;
    };
    const Caso casos[] = {
        // The program folder the windows name may not hold it: the file name is what counts.
        {"C:\\Kalmeo\\rpt\\log_alu.krpt", raiz.filePath("bin/rpt/log_alu.krpt")},
        {"/no/existe/rpt/INFORME_REPROBACION.krpt", raiz.filePath("share/kalmeo/rpt/Informe_Reprobacion.krpt")},
        {"alumnos_eximidos.krpt", raiz.filePath("fuentes/rpt/alumnos_eximidos.krpt")},
        // A path that exists is taken as it is.
        {raiz.filePath("share/kalmeo/rpt/log_alu.krpt"), raiz.filePath("share/kalmeo/rpt/log_alu.krpt")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(findReportTemplate(c.pedida, carpetas), c.hallada) << c.pedida.toStdString();

    try {
        findReportTemplate("C:\\Kalmeo\\rpt\\informe_nada.krpt", carpetas);
        ADD_FAILURE() << "a template that is nowhere was found";
    } catch (const report::ReportError& e) {
        // Said to the user in Spanish: which template, and where the program keeps them.
        EXPECT_EQ(e.message(), QStringLiteral("Kalmeo no encuentra la plantilla del informe \"informe_nada.krpt\" en su "
                                              "carpeta de informes (%1). Reinstale el programa o avise al encargado "
                                              "de informática.")
                                   .arg(raiz.filePath("bin/rpt")));
    }
}

TEST(Paths, ADevelopersBuildRunFromElsewhereFindsTheTemplatesOfItsSources)
{
    // This test program does not sit beside the templates: the source tree is its last resort.
    EXPECT_EQ(findReportTemplate("\\rpt\\informe_reprobacion.krpt"),
              kalmeo::test::sourceDir() + QStringLiteral("/rpt/informe_reprobacion.krpt"));
}
