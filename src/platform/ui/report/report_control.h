#pragma once
// The report control every window drives: it is given a title, formula fields, a template file, a
// data file, a record-selection formula, a window state and a destination, and setting the action
// to 1 renders the report. Like the control it stands in for, it keeps every setting from one
// report to the next until someone writes it again.

#include "platform/database.h"
#include "platform/report/report_data.h"
#include "platform/ui/report/report_document.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace kalmeo::platform::report {

class ReportViewer;

class ReportControl {
public:
    static constexpr int kFormulaSlots = 300;
    static constexpr int kDataFileSlots = 10;
    enum Destination { ToWindow = 0, ToPrinter = 1 };
    enum WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

    // Where a report's campus rows are read: the connection to run its statement on.
    using ConnectionSource = std::function<std::shared_ptr<Connection>()>;

    // How a report goes to the printer: the printer's name (empty: the default one), the copies,
    // and the pages from first to last (from 1; 0 leaves that end open).
    struct PrintOptions {
        QString printerName;
        int copies = 1;
        int firstPage = 0;
        int lastPage = 0;
    };

    // What happens with a rendered report. The default shows the preview window and returns at
    // once, and sends printed reports to the default printer; tests install their own.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        virtual void preview(std::unique_ptr<ReportViewer> viewer) = 0;
        virtual void print(const ReportDocument& document, const QString& title) = 0;
        // A print with the control's printer, copies and pages; presenters that don't care print it
        // as any other.
        virtual void printWith(const ReportDocument& document, const QString& title, const PrintOptions& options)
        {
            (void)options;
            print(document, title);
        }
    };

    ReportControl() = default;

    void setWindowTitle(const QString& title) { windowTitle_ = title; }
    const QString& windowTitle() const { return windowTitle_; }
    // Slots 0 to 99, each "name = 'value'" or empty. Throws std::out_of_range outside them.
    void setFormula(int index, const QString& text);
    const QString& formula(int index) const;
    void setReportFileName(const QString& path) { reportFileName_ = path; }
    const QString& reportFileName() const { return reportFileName_; }
    void setDataFile(int index, const QString& path);
    const QString& dataFile(int index) const;
    // A new selection formula also drops the filters of the previous report.
    void setSelectionFormula(const QString& formula)
    {
        selectionFormula_ = formula;
        selectionFilters_.clear();
    }
    const QString& selectionFormula() const { return selectionFormula_; }
    // Keeps the rows whose field ("{table.field}") equals the value. The value travels as a bound
    // parameter beside the formula, so text a user typed never becomes formula text.
    void addSelectionFilter(const QString& field, const QVariant& value);
    // Any kind of filter (one of, a range, is empty), its field written "{table.field}" or not.
    void addSelectionFilter(SelectionFilter filter);
    static FieldRef filterField(const QString& field);
    const QList<SelectionFilter>& selectionFilters() const { return selectionFilters_; }
    void setWindowState(int state) { windowState_ = state; }
    int windowState() const { return windowState_; }
    void setDestination(int destination) { destination_ = destination; }
    int destination() const { return destination_; }
    // 1 renders the report with the settings in force; other values do nothing. Failures (a
    // missing template, a formula outside the supported language, a statement the server
    // refuses) reach the caller as ReportError, ScratchError or DbError.
    void setAction(int action);

    void setPrinterName(const QString& name) { printOptions_.printerName = name; }
    void setCopiesToPrinter(int copies) { printOptions_.copies = copies; }
    void setPrinterStartPage(int page) { printOptions_.firstPage = page; }
    void setPrinterStopPage(int page) { printOptions_.lastPage = page; }
    const PrintOptions& printOptions() const { return printOptions_; }

    void setConnectionSource(ConnectionSource source) { connectionSource_ = std::move(source); }
    void setPresenter(Presenter* presenter) { presenter_ = presenter; }  // not owned; nullptr: default

    // The template file the report file name stands for: "…\rpt\name.rpt" is rpt/name.krpt.
    static QString templatePath(const QString& reportFileName);
    // The report as the settings in force describe it: its rows read, ready to be laid out.
    std::shared_ptr<ReportDocument> build(const QDateTime& now = QDateTime::currentDateTime()) const;
    // The preview window of a built report, set up (title, window state) but not shown.
    std::unique_ptr<ReportViewer> makePreview(std::shared_ptr<ReportDocument> document) const;
    void exportPdf(const QString& path) const;

private:
    QString effectiveTitle(const ReportDocument& document) const;

    QString windowTitle_;
    std::array<QString, kFormulaSlots> formulas_;
    QString reportFileName_;
    std::array<QString, kDataFileSlots> dataFiles_;
    QString selectionFormula_;
    QList<SelectionFilter> selectionFilters_;
    int windowState_ = Normal;
    int destination_ = ToWindow;
    PrintOptions printOptions_;
    ConnectionSource connectionSource_;
    Presenter* presenter_ = nullptr;
};

}  // namespace kalmeo::platform::report
