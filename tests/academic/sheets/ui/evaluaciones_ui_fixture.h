#pragma once
// What the evaluation windows' tests share: the demo campus with its evaluation sheets, a logged-in
// user on it (the program's connection and the reports' data source pointing at the test
// database), and the reports the program's control starts written to PDF files.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {

// Each report the program's control starts goes to a PDF of the folder, named prefix1.pdf, ...
class EvaluacionesAPdf final : public platform::report::ReportControl::Presenter {
public:
    EvaluacionesAPdf(QString carpeta, QString prefijo) : carpeta_(std::move(carpeta)), prefijo_(std::move(prefijo))
    {
        common::CrystalReport().setPresenter(this);
    }
    ~EvaluacionesAPdf() override { common::CrystalReport().setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        archivos << carpeta_ + QStringLiteral("/%1%2.pdf").arg(prefijo_).arg(archivos.size() + 1);
        common::CrystalReport().exportPdf(archivos.back());
    }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList archivos;

private:
    QString carpeta_;
    QString prefijo_;
};

// The demo campus of 2026 with its evaluation sheets (db/demo/evaluaciones.sql and what it builds
// on), `extra` demo files after them, and the user given logged in.
class EvaluacionesUiTest : public ::testing::Test {
protected:
    EvaluacionesUiTest(const QString& usuario, const QString& cargo, const QStringList& extra = {})
    {
        db.loadDemoData(QStringList{"common", "catalogs", "academic", "evaluaciones"} + extra);
        conecta(usuario, cargo);
    }
    // The whole demo campus, as set-up fills it; `conecta` logs the user in.
    struct DemoCompleto {};
    explicit EvaluacionesUiTest(DemoCompleto) { db.loadDemoData(); }
    ~EvaluacionesUiTest() override
    {
        common::ConexionBD.reset();
        common::clearReportDataSources();
        common::loginState() = common::LoginState{};
    }

    void conecta(const QString& usuario, const QString& cargo)
    {
        auto& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = s.UsuarioRegOpe = usuario;
        s.CargoUsuario = cargo;
        s.AnnoActual = QStringLiteral("2026");
        s.RutaApp = test::sourceDir() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), s.ServidorBD, db.name(),
                             db.account().user, QString());
    }

    test::TestDatabase db;
};

}  // namespace kalmeo::academic
