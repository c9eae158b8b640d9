// The at-risk report: informe_repro refilled from grades and attendance, then rendered from its
// template through the program's report control, as the menu item does.

#include "common/conexion.h"
#include "reports/informe_repro.h"
#include "common/ui/informes.h"
#include "common/login_state.h"
#include "support/pdf_text.h"
#include "support/test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::platform::Connection;

namespace {

struct Student {
    const char* run;
    const char* nombre;
    const char* activo;
    std::vector<std::pair<int, double>> grades;  // subject, final grade
    std::vector<std::pair<int, int>> attendance; // days of class, days attended
};

void addStudent(Connection& cn, const Student& s, int agno = 2024)
{
    const QString run = QString::fromLatin1(s.run);
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES (?, ?, ?)"),
               {run, QString::fromUtf8(s.nombre), QStringLiteral("Alumno")});
    cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                              "VALUES (?, ?, '310', 2, 'A', ?)"),
               {run, agno, QString::fromLatin1(s.activo)});
    for (const auto& [asignatura, nf] : s.grades)
        cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf) "
                                      "VALUES (?, ?, '310', 2, 'A', '01', ?, ?)"),
                   {run, agno, asignatura, nf});
    for (const auto& [r, t] : s.attendance)
        cn.execute(QStringLiteral("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T) "
                                  "VALUES (?, '310', 2, ?, ?, ?)"),
                   {run, agno, r, t});
}

class InformeRepro : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& cn = db.connection();
        cn.execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRD001')"));
        // Subjects 1 to 4 have teachers (subject 1 two of them); subject 5 has none; 13 is religion.
        for (int asignatura : {1, 1, 2, 3, 4, 13})
            cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, agno, cod_ens, num_gra, let_cur, cod_sec, cod_asi) "
                                      "VALUES ('00000001-9', 2024, '310', 2, 'A', '01', ?)"),
                       {asignatura});
        const Student students[] = {
            // 3.5, 4.2, 6.0 counted; religion, a 0.0 and an unassigned subject left out; 170 of 200 days.
            {"11111111-1", "Riesgo", "SI", {{1, 3.5}, {2, 4.2}, {3, 6.0}, {13, 2.0}, {4, 0.0}, {5, 1.0}}, {{100, 85}, {100, 85}}},
            {"22222222-2", "Sin Asistencia", "SI", {{1, 3.0}}, {}},
            {"33333333-3", "Sin Profesor", "SI", {{5, 3.0}}, {{100, 50}}},
            {"44444444-4", "Retirado", "NO", {{1, 3.0}}, {{100, 50}}},
            {"55555555-5", "Inasistente", "SI", {{1, 6.0}, {2, 6.5}}, {{100, 80}, {100, 80}}},
            {"66666666-6", "Al Dia", "SI", {{1, 6.0}, {2, 5.0}}, {{100, 95}}},
        };
        for (const Student& s : students)
            addStudent(cn, s);
        // Rows of another year go too: the table holds the last refill only.
        cn.execute(QStringLiteral("INSERT INTO informe_repro (ci_alu, agno) VALUES ('99999999-9', 2023)"));
    }

    kalmeo::test::TestDatabase db{{QStringLiteral("common"), QStringLiteral("students"), QStringLiteral("attendance"), QStringLiteral("academic")}};
};

TEST_F(InformeRepro, LlenaInformeReproComputesMarksAndAttendance)
{
    LlenaInformeRepro(2024, db.connection());
    const auto rs = db.connection().query(QStringLiteral(
        "SELECT ci_alu, colegio, cod_ens, num_gra, letra_curso, agno, prom, rojos, morados, dias_clases, dias_asis, "
        "porc_asis, repro_asis, danger_asis FROM informe_repro ORDER BY ci_alu"));
    QStringList rows;
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells << rs.at(r, c).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(rows, QStringList({
                        "11111111-1|QRD001|310|2|A|2024|5|1|1|200|170|0.8500|0|1",
                        "55555555-5|QRD001|310|2|A|2024|6|0|0|200|160|0.8000|1|0",
                        "66666666-6|QRD001|310|2|A|2024|6|0|0|100|95|0.9500|0|0",
                    }));
}

TEST_F(InformeRepro, TheReportListsStudentsAtRisk)
{
    LlenaInformeRepro(2024, db.connection());

    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("KEEP_PDF"));
    LoginState saved = loginState();
    loginState().RutaApp = QStringLiteral(KALMEO_SOURCE_DIR);
    loginState().ServidorBD = db.account().server;
    loginState().BaseDatosConectada = db.name();
    ConexionBD = db.shared();
    ConfiguraDSN(QString::fromLatin1(kReportDataSourceName), db.account().server.toUpper(), db.name(),
                 db.account().user, QString());
    ASSERT_EQ(conexionInformes(), ConexionBD);

    // The menu item's sequence.
    auto& cr = CrystalReport();
    LimpiaFormulas(cr, 30);
    cr.setWindowTitle(QStringLiteral("Informe de Alumnos en Limites de Reprobación"));
    cr.setFormula(0, QStringLiteral("nomcol = 'Colegio Bernardo O'Higgins'"));
    cr.setReportFileName(loginState().RutaApp + QStringLiteral("\\rpt\\informe_reprobacion.rpt"));
    cr.setSelectionFormula(QStringLiteral("{informe_repro.rojos} <> 0 OR {informe_repro.morados} <> 0 OR "
                                          "{informe_repro.repro_asis} <> 0 OR {informe_repro.danger_asis} <> 0"));
    cr.setWindowState(2);
    cr.setDestination(0);
    const QString pdf = dir.filePath(QStringLiteral("reprobacion.pdf"));
    cr.exportPdf(pdf);
    cr.setSelectionFormula(QString());
    LimpiaFormulas(cr, 30);

    const QString text = kalmeo::test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Informe de Alumnos en Limites de Reprobación")));
    EXPECT_TRUE(text.contains(QStringLiteral("Colegio Bernardo O'Higgins")));
    EXPECT_TRUE(text.contains(QStringLiteral("Curso: 2 A (310)")));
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

TEST(ConexionInformes, MainConnectionWhenTheDataSourceNamesIt)
{
    const std::tuple<const char*, const char*, const char*, const char*, bool> cases[] = {
        {"10.0.0.5", "colegio_2024", "10.0.0.5", "colegio_2024", true},
        {"SERVIDOR", "Colegio_2024", "servidor", "colegio_2024", true},
        {"10.0.0.5", "colegio_2023", "10.0.0.5", "colegio_2024", false},
        {"10.0.0.6", "colegio_2024", "10.0.0.5", "colegio_2024", false},
        {"", "", "", "", false},
    };
    for (const auto& [server, database, mainServer, mainDatabase, expected] : cases) {
        SCOPED_TRACE(std::string(server) + "/" + database);
        EXPECT_EQ(apuntaAConexionPrincipal(ReportDataSource{QString::fromLatin1(server), QString::fromLatin1(database), {}},
                                           QString::fromLatin1(mainServer), QString::fromLatin1(mainDatabase)),
                  expected);
    }
    clearReportDataSources();
    EXPECT_THROW(conexionInformes(), kalmeo::platform::report::ReportError);
}

}  // namespace
