#pragma once
// A window's own report control (not the main window's) shown as PDF files: the text of each report
// it starts, in order.

#include "platform/ui/report/report_control.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"

#include <QStringList>

namespace kalmeo::test {

class InformePropioEnPdf final : public platform::report::ReportControl::Presenter {
public:
    InformePropioEnPdf(platform::report::ReportControl& control, QString carpeta)
        : control_(control), carpeta_(std::move(carpeta))
    {
        control_.setPresenter(this);
    }
    ~InformePropioEnPdf() override { control_.setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        const QString pdf = carpeta_ + QStringLiteral("/propio%1.pdf").arg(textos.size() + 1);
        control_.exportPdf(pdf);
        textos << pdfText(pdf).simplified();
    }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList textos;

private:
    platform::report::ReportControl& control_;
    QString carpeta_;
};

}  // namespace kalmeo::test
