/*
 * Gathers the settings of a report and, when the action is set to 1, turns them into a
 * ReportDocument for a presenter. build reads the settings as they stand at that moment, loads the
 * template, parses the formula slots and creates the ReportRun; the destination then picks
 * printing or a preview. exportPdf goes through the same build but bypasses the presenter. Filter
 * field names are checked as they are added, so a bad one fails there and not at rendering.
 */
#include "platform/ui/report/report_control.h"

#include "platform/paths.h"
#include "platform/report/report_run.h"
#include "platform/scratch_db.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/report/report_viewer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace kalmeo::platform::report {

namespace {

class DefaultPresenter : public ReportControl::Presenter {
public:
    void preview(std::unique_ptr<ReportViewer> viewer) override
    {
        // Modeless, as the old preview window: the launching window goes on at once (unless it is
        // a modal dialog, which waits for the preview), the preview in front of it.
        ReportViewer* window = viewer.release();
        // The unique_ptr has let go of the window by now: Qt deletes it when it closes, and a
        // second owner would delete it again.
        window->setAttribute(Qt::WA_DeleteOnClose);
        showInFront(window);
    }

    void print(const ReportDocument& document, const QString& title) override
    {
        printWith(document, title, {});
    }

    void printWith(const ReportDocument& document, const QString& title,
                   const ReportControl::PrintOptions& options) override
    {
        // Throws only when there is neither a default printer nor any other, before a QPrinter is
        // set up.
        if (QPrinterInfo::defaultPrinter().isNull() && QPrinterInfo::availablePrinters().isEmpty())
            throw ReportError(QStringLiteral("No hay una impresora disponible para el informe \"%1\"").arg(title));
        QPrinter printer(QPrinter::HighResolution);
        if (!options.printerName.isEmpty())
            printer.setPrinterName(options.printerName);
        // Resolution and page layout must be set before document.print begins its painter. At 1440
        // dots per inch one device unit is one twip; if the printer settles on another resolution,
        // print scales by what the device reports.
        printer.setResolution(kTwipsPerInch);
        printer.setPageLayout(document.pageLayout());
        printer.setDocName(title);
        // Zero or negative copies count as one.
        printer.setCopyCount(std::max(1, options.copies));
        document.print(printer, options.firstPage, options.lastPage);
    }
};

ReportControl::Presenter& defaultPresenter()
{
    // One instance serves all controls, which works because the class holds no data.
    static DefaultPresenter presenter;
    return presenter;
}

}  // namespace

void ReportControl::addSelectionFilter(const QString& field, const QVariant& value)
{
    selectionFilters_ << SelectionFilter{filterField(field), value};
}

void ReportControl::addSelectionFilter(SelectionFilter filter)
{
    // An AnyRow filter names its fields in a list, the other kinds a single one. All names are
    // checked before the filter is stored, so a refused filter leaves the list as it was.
    const QList<FieldRef> fields =
        filter.kind == SelectionFilter::Kind::AnyRow ? filter.fields : QList<FieldRef>{filter.field};
    if (fields.isEmpty())
        throw ReportError(QStringLiteral("Filtro sin campos"));
    for (const FieldRef& f : fields)
        if (!isPlainIdentifier(f.table) || !isPlainIdentifier(f.field))
            throw ReportError(QStringLiteral("Campo de filtro no válido: %1.%2").arg(f.table, f.field));
    selectionFilters_ << std::move(filter);
}

// Splits at the first dot after taking off a matching pair of braces: "{pagos.monto}" and
// "pagos.monto" both give table pagos and field monto. A name without a dot is refused by the dot
// test, since left and mid would both return the whole text.
FieldRef ReportControl::filterField(const QString& field)
{
    QString inside = field.trimmed();
    if (inside.startsWith(QLatin1Char('{')) && inside.endsWith(QLatin1Char('}')))
        inside = inside.mid(1, inside.size() - 2);
    const int dot = inside.indexOf(QLatin1Char('.'));
    const FieldRef ref{inside.left(dot).trimmed(), inside.mid(dot + 1).trimmed()};
    if (dot < 0 || !isPlainIdentifier(ref.table) || !isPlainIdentifier(ref.field))
        throw ReportError(QStringLiteral("Campo de filtro no válido: %1").arg(field));
    return ref;
}

void ReportControl::setFormula(int index, const QString& text)
{
    // Tested as a signed number, before the cast would turn a negative index into a huge one.
    if (index < 0 || index >= kFormulaSlots)
        throw std::out_of_range("formula slot out of range");
    formulas_[static_cast<size_t>(index)] = text;
}

const QString& ReportControl::formula(int index) const
{
    if (index < 0 || index >= kFormulaSlots)
        throw std::out_of_range("formula slot out of range");
    return formulas_[static_cast<size_t>(index)];
}

void ReportControl::setDataFile(int index, const QString& path)
{
    if (index < 0 || index >= kDataFileSlots)
        throw std::out_of_range("data file slot out of range");
    dataFiles_[static_cast<size_t>(index)] = path;
}

const QString& ReportControl::dataFile(int index) const
{
    if (index < 0 || index >= kDataFileSlots)
        throw std::out_of_range("data file slot out of range");
    return dataFiles_[static_cast<size_t>(index)];
}

QString ReportControl::templatePath(const QString& reportFileName)
{
    QString path = QString(reportFileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "rpt\notas.rpt" becomes "rpt/notas.rpt", then "rpt/notas", and is looked up as
    // "rpt/notas.krpt". A name that already ends in .krpt passes unchanged, because its last four
    // letters are not ".rpt".
    if (path.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        path.chop(4);
    if (!path.endsWith(QLatin1String(".krpt"), Qt::CaseInsensitive))
        path += QStringLiteral(".krpt");
    return findReportTemplate(path);
}

std::shared_ptr<ReportDocument> ReportControl::build(const QDateTime& now) const
{
    if (reportFileName_.trimmed().isEmpty())
        throw ReportError(QStringLiteral("No se indicó la plantilla del informe"));
    const QString path = templatePath(reportFileName_);
    auto tpl = std::make_shared<const ReportTemplate>(loadTemplate(path));

    ReportRun::Settings settings;
    // Slots that do not parse to a formula, such as unused ones, add nothing to the settings.
    for (const QString& slot : formulas_)
        if (auto value = parseFormulaField(slot))
            settings.formulas.insert(value->name, *value);
    settings.selectionFormula = selectionFormula_;
    settings.filters = selectionFilters_;
    settings.sources.campus = connectionSource_;
    // Of the data file slots, the first is the one the run reads from.
    settings.sources.scratchFile = dataFiles_[0];
    settings.now = now;
    return std::make_shared<ReportDocument>(std::make_shared<const ReportRun>(tpl, settings));
}

QString ReportControl::effectiveTitle(const ReportDocument& document) const
{
    return windowTitle_.isEmpty() ? document.reportTemplate().title : windowTitle_;
}

std::unique_ptr<ReportViewer> ReportControl::makePreview(std::shared_ptr<ReportDocument> document) const
{
    const QString title = effectiveTitle(*document);
    auto viewer = std::make_unique<ReportViewer>(reportPages(document, title));
    viewer->setWindowTitle(title);
    // Any other state value leaves the window in its normal state.
    if (windowState_ == Maximized)
        viewer->setWindowState(Qt::WindowMaximized);
    else if (windowState_ == Minimized)
        viewer->setWindowState(Qt::WindowMinimized);
    return viewer;
}

void ReportControl::setAction(int action)
{
    if (action != 1)
        return;
    // Built before the presenter is touched, so a failing template or statement throws while no
    // window or print job exists yet. Every destination other than ToPrinter ends in a preview.
    std::shared_ptr<ReportDocument> document = build();
    Presenter& presenter = presenter_ ? *presenter_ : defaultPresenter();
    if (destination_ == ToPrinter)
        presenter.printWith(*document, effectiveTitle(*document), printOptions_);
    else
        presenter.preview(makePreview(document));
}

void ReportControl::exportPdf(const QString& path) const
{
    // Reads the rows again with the current time, whatever the destination; the printer name,
    // copies and page range play no part.
    std::shared_ptr<ReportDocument> document = build();
    document->writePdf(path, effectiveTitle(*document));
}

}  // namespace kalmeo::platform::report
