// The program as a user gets it: the built executable started the way scripts/run starts it (a
// workstation folder with its KALMEO.INI, the campus brisa_01 with its demo rows and an
// administrator made by kalmeo-crear-administrador), logged into, and the at-risk report run from
// its menu item. The preview shows, the report prints to PDF, and the preview and the print
// dialog speak Spanish. A plugin drives it from inside (tests/programa/conductor.cpp).

#include "reports/informe_repro_fixture.h"
#include "testkit/pdf_text.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using kalmeo::test::addStudent;
using kalmeo::test::Student;
using kalmeo::test::TestDatabase;

QByteArray leeArchivo(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the plugin wrote, a "clave=valor" a line; a key may come more than once.
QMultiHash<QString, QString> leeInforme(const QString& ruta)
{
    QMultiHash<QString, QString> valores;
    for (const QString& linea : QString::fromUtf8(leeArchivo(ruta)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        valores.insert(linea.left(igual), linea.mid(igual + 1));
    }
    return valores;
}

TEST(Programa, TheBuiltProgramFindsItsTemplatesBesideItAndPrintsTheAtRiskReport)
{
    const QString programa = kalmeo::test::buildDir() + QStringLiteral("/kalmeo");
    const QDir carpetaPrograma = QFileInfo(programa).dir();

    // The build leaves the templates beside the program, as they are in the source tree.
    const QDir fuentes(kalmeo::test::sourceDir() + QStringLiteral("/rpt"));
    const QStringList plantillas = fuentes.entryList({QStringLiteral("*.krpt")}, QDir::Files);
    ASSERT_FALSE(plantillas.isEmpty());
    for (const QString& plantilla : plantillas)
        EXPECT_EQ(leeArchivo(carpetaPrograma.filePath(QStringLiteral("rpt/") + plantilla)),
                  leeArchivo(fuentes.filePath(plantilla)))
            << plantilla.toStdString();

    // The campus as scripts/run makes it.
    TestDatabase db({}, QStringLiteral("brisa_01"));
    db.loadDemoData();
    auto& cn = db.connection();
    cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, agno, cod_ens, num_gra, let_cur, cod_sec, cod_asi) "
                              "VALUES ('00000001-9', 2026, '310', 2, 'A', '01', 1)"));
    addStudent(cn, Student{"11111111-1", "Riesgo", "SI", {{1, 3.5}}, {{100, 85}}}, 2026);
    addStudent(cn, Student{"22222222-2", "Aprobado", "SI", {{1, 6.5}}, {{100, 99}}}, 2026);

    QTemporaryDir trabajo;
    trabajo.setAutoRemove(qEnvironmentVariableIsEmpty("KEEP_PDF"));
    const QDir dir(trabajo.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("sistema")) && dir.mkpath(QStringLiteral("salida")));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("KALMEO_SYSTEM_DIR"), dir.filePath(QStringLiteral("sistema")));

    QProcess administrador;
    administrador.setProcessEnvironment(entorno);
    administrador.start(kalmeo::test::buildDir() + QStringLiteral("/kalmeo-crear-administrador"), {db.account().server, db.name(), QStringLiteral("ADMIN")});
    ASSERT_TRUE(administrador.waitForFinished(60000));
    const QString salidaAdministrador = QString::fromUtf8(administrador.readAllStandardOutput());
    const QRegularExpressionMatch clave = QRegularExpression(QStringLiteral("Contraseña: (\\S+)")).match(salidaAdministrador);
    ASSERT_TRUE(clave.hasMatch()) << salidaAdministrador.toStdString();

    {
        QFile ini(dir.filePath(QStringLiteral("sistema/KALMEO.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Servidor]\r\nIP=%1\r\nBase de Datos=%2\r\n").arg(db.account().server, db.name()).toLatin1());
    }

    {
        // scripts/run installs on the workstation the release the campus database announces.
        QFile instalada(carpetaPrograma.filePath(QStringLiteral("Instal.pro")));
        ASSERT_TRUE(instalada.open(QIODevice::WriteOnly));
        instalada.write(cn.scalar(QStringLiteral("SELECT num_instal FROM instalacion WHERE num_instal IS NOT NULL "
                                                 "LIMIT 1")).toString().toLatin1() + "\r\n");
    }

    const QString salida = dir.filePath(QStringLiteral("salida"));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("QT_PLUGIN_PATH"), kalmeo::test::buildDir() + QStringLiteral("/tests/plugins"));
    entorno.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kalmeoconductor"));
    entorno.insert(QStringLiteral("KALMEO_CONDUCTOR_SALIDA"), salida);
    entorno.insert(QStringLiteral("KALMEO_CONDUCTOR_USUARIO"), QStringLiteral("ADMIN"));
    entorno.insert(QStringLiteral("KALMEO_CONDUCTOR_CLAVE"), clave.captured(1));
    entorno.insert(QStringLiteral("KALMEO_CONDUCTOR_MENU"), QStringLiteral("informes_666"));
    QProcess kalmeo;
    kalmeo.setProcessEnvironment(entorno);
    kalmeo.setProcessChannelMode(QProcess::ForwardedChannels);
    kalmeo.start(programa, {});
    ASSERT_TRUE(kalmeo.waitForFinished(120000));
    const auto informe = leeInforme(QDir(salida).filePath(QStringLiteral("informe.txt")));
    if (!qEnvironmentVariableIsEmpty("KEEP_PDF"))
        std::printf("Salida del programa en %s\n", qPrintable(salida));

    EXPECT_EQ(kalmeo.exitCode(), 0);
    EXPECT_EQ(informe.value(QStringLiteral("fin")), QStringLiteral("0")) << informe.value(QStringLiteral("error")).toStdString();
    EXPECT_TRUE(informe.values(QStringLiteral("caja")).isEmpty())
        << informe.values(QStringLiteral("caja")).join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(informe.value(QStringLiteral("vista")), QStringLiteral("Informe de Alumnos en Limites de Reprobación"));

    const QString texto = kalmeo::test::pdfText(QDir(salida).filePath(QStringLiteral("informe.pdf")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Informe de Alumnos en Limites de Reprobación"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("11111111-1")));
    EXPECT_FALSE(texto.contains(QStringLiteral("22222222-2")));

    // The preview's toolbar and Qt's own print dialog speak Spanish.
    const QString herramientas = informe.value(QStringLiteral("herramientas"));
    for (const char* ingles : {"Fit width", "Fit page", "Zoom in", "Print", "Page setup", "Close"})
        EXPECT_FALSE(herramientas.contains(QLatin1String(ingles))) << ingles << ": " << herramientas.toStdString();
    EXPECT_TRUE(herramientas.contains(QStringLiteral("Imprimir"))) << herramientas.toStdString();
    const QString dialogo = informe.value(QStringLiteral("dialogo"));
    EXPECT_TRUE(dialogo.contains(QStringLiteral("Imprimir"))) << dialogo.toStdString();
    EXPECT_TRUE(dialogo.contains(QStringLiteral("Cancelar"))) << dialogo.toStdString();
}

}  // namespace
