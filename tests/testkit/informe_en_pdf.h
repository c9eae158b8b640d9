/*
 * For as long as it lives, this presenter takes over a ReportControl and answers each preview with
 * an export to a numbered file. The destructor leaves the control with no presenter, so the
 * control must outlive it.
 */
#pragma once

// Every report a window's control starts, saved as a PDF of a folder instead of previewed.

#include "platform/ui/report/report_control.h"
#include "platform/ui/report/report_viewer.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kalmeo::test {

class InformeEnPdf final : public platform::report::ReportControl::Presenter {
public:
    InformeEnPdf(platform::report::ReportControl& control, QString carpeta, QString prefijo)
        : control_(control), carpeta_(std::move(carpeta)), prefijo_(std::move(prefijo))
    {
        control_.setPresenter(this);
    }
    ~InformeEnPdf() override { control_.setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        // The count before adding gives the number: prefix "inf" yields inf1.pdf, then inf2.pdf.
        archivos << carpeta_ + QStringLiteral("/%1%2.pdf").arg(prefijo_).arg(archivos.size() + 1);
        control_.exportPdf(archivos.back());
    }
    // A print request leaves no file and no entry in archivos.
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList archivos;

private:
    platform::report::ReportControl& control_;
    QString carpeta_;
    QString prefijo_;
};

}  // namespace kalmeo::test
