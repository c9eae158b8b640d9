// The at-risk report rendered from its template through the program's report control, as the menu
// item does.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "reports/informe_repro.h"
#include "reports/informe_repro_fixture.h"
#include "testkit/pdf_text.h"
#include "testkit/source_tree.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::reports::LlenaInformeRepro;
using kalmeo::test::InformeRepro;

namespace {

TEST_F(InformeRepro, TheReportListsStudentsAtRisk)
{
    // The report's table is filled before anything is rendered; the template then reads the rows
    // from the database.
    LlenaInformeRepro(2024, db.connection());

    QTemporaryDir dir;
    // The folder is deleted at the end unless KEEP_PDF holds a value; set but empty counts as
    // unset.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("KEEP_PDF"));
    LoginState saved = loginState();
    loginState().RutaApp = kalmeo::test::sourceDir();
    loginState().ServidorBD = db.account().server;
    loginState().BaseDatosConectada = db.name();
    ConexionBD = db.shared();
    ConfiguraDSN(QString::fromLatin1(kReportDataSourceName), db.account().server.toUpper(), db.name(),
                 db.account().user, QString());
    // The data source names the test's own server, in upper case, and database. The report must
    // resolve it to the connection already open.
    ASSERT_EQ(conexionInformes(), ConexionBD);

    // The menu item's sequence.
    auto& cr = CrystalReport();
    LimpiaFormulas(cr, 30);
    cr.setWindowTitle(QStringLiteral("Informe de Alumnos en Limites de Reprobación"));
    // The apostrophe inside the quoted text is not doubled; the check on the college's name below
    // shows that it is printed whole.
    cr.setFormula(0, QStringLiteral("nomcol = 'Colegio Bernardo O'Higgins'"));
    cr.setReportFileName(loginState().RutaApp + QStringLiteral("\\rpt\\informe_reprobacion.rpt"));
    // One non-zero column is enough to be listed. 66666666-6 must be absent from the text.
    cr.setSelectionFormula(QStringLiteral("{informe_repro.rojos} <> 0 OR {informe_repro.morados} <> 0 OR "
                                          "{informe_repro.repro_asis} <> 0 OR {informe_repro.danger_asis} <> 0"));
    cr.setWindowState(2);
    cr.setDestination(0);
    const QString pdf = dir.filePath(QStringLiteral("reprobacion.pdf"));
    cr.exportPdf(pdf);
    // The control is shared, so the filter and formulas are cleared for the next report.
    cr.setSelectionFormula(QString());
    LimpiaFormulas(cr, 30);

    const QString text = kalmeo::test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Informe de Alumnos en Limites de Reprobación")));
    EXPECT_TRUE(text.contains(QStringLiteral("Colegio Bernardo O'Higgins")));
    EXPECT_TRUE(text.contains(QStringLiteral("Curso: 2 A (310)")));
    // The gaps between columns vary in the PDF's text, hence " +". The percentage is 170 of 200,
    // 85,00%.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("11111111-1 +Riesgo +Alumno +5 +1 +1 +200 +170 +85,00% +0 +1"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("55555555-5 +Inasistente +Alumno +6 +0 +0 +200 +160 +80,00% +1 +0"))));
    EXPECT_FALSE(text.contains(QStringLiteral("66666666-6")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total de alumnos: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de 1")));

    ConexionBD.reset();
    clearReportDataSources();
    loginState() = saved;
}

}  // namespace
