#pragma once
// What the cheque windows' tests share: the program's login state and main connection pointed at
// the test database (restored afterwards), and the reports they start written as PDF files.

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/report/report_control.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QStringList>

namespace kalmeo::test {

class SesionCheques {
public:
    explicit SesionCheques(TestDatabase& db) : guardado_(common::loginState())
    {
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        s.UsuarioActual = QStringLiteral("CAJA1");
        s.NombreUsuario = QStringLiteral("Cajera Uno");
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.RutaApp = kalmeo::test::sourceDir() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), s.ServidorBD, db.name(),
                             db.account().user, QString());
    }
    ~SesionCheques()
    {
        common::ConexionBD.reset();
        common::clearReportDataSources();
        common::loginState() = guardado_;
    }
    SesionCheques(const SesionCheques&) = delete;
    SesionCheques& operator=(const SesionCheques&) = delete;

private:
    common::LoginState guardado_;
};

// Each report a control starts goes to a new PDF in the folder, in the order started.
class InformesAPdf final : public platform::report::ReportControl::Presenter {
public:
    InformesAPdf(platform::report::ReportControl& control, QString carpeta)
        : control_(control), carpeta_(std::move(carpeta))
    {
        control_.setPresenter(this);
    }
    ~InformesAPdf() override { control_.setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        const QString pdf = carpeta_ + QStringLiteral("/informe%1.pdf").arg(archivos.size() + 1);
        control_.exportPdf(pdf);
        archivos << pdf;
    }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList archivos;

private:
    platform::report::ReportControl& control_;
    QString carpeta_;
};

}  // namespace kalmeo::test
