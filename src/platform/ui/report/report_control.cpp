#include "platform/ui/report/report_control.h"

#include "platform/paths.h"
#include "platform/report/selection_formula.h"

#include <QObject>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace kalmeo::platform::report {

namespace {

// The printer outlives the whole preview window, children included: it is a base constructed
// before the dialog and destroyed after it.
struct PrinterHolder {
    std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
};

class ReportPreviewDialog : private PrinterHolder, public QPrintPreviewDialog {
public:
    ReportPreviewDialog() : QPrintPreviewDialog(PrinterHolder::printer.get()) {}
    QPrinter& reportPrinter() { return *PrinterHolder::printer; }
};

class DefaultPresenter : public ReportControl::Presenter {
public:
    void preview(std::unique_ptr<QPrintPreviewDialog> dialog) override
    {
        // Modeless, as the old preview window: the launching window goes on at once.
        QPrintPreviewDialog* window = dialog.release();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }

    void print(const ReportDocument& document, const QString& title) override
    {
        if (QPrinterInfo::defaultPrinter().isNull() && QPrinterInfo::availablePrinters().isEmpty())
            throw ReportError(QStringLiteral("No hay una impresora disponible para el informe \"%1\"").arg(title));
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(kTwipsPerInch);
        printer.setPageLayout(document.pageLayout());
        printer.setDocName(title);
        document.print(printer);
    }
};

ReportControl::Presenter& defaultPresenter()
{
    static DefaultPresenter presenter;
    return presenter;
}

Rows rowsOf(const RecordSet& rs)
{
    Rows rows;
    for (int c = 0; c < rs.columnCount(); ++c)
        rows.columns << rs.columnName(c);
    rows.rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        QVariantList row;
        row.reserve(rs.columnCount());
        for (int c = 0; c < rs.columnCount(); ++c)
            row << rs.at(r, c).toVariant();
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

void ReportControl::addSelectionFilter(const QString& field, const QVariant& value)
{
    QString inside = field.trimmed();
    if (inside.startsWith(QLatin1Char('{')) && inside.endsWith(QLatin1Char('}')))
        inside = inside.mid(1, inside.size() - 2);
    const int dot = inside.indexOf(QLatin1Char('.'));
    const FieldRef ref{inside.left(dot).trimmed(), inside.mid(dot + 1).trimmed()};
    if (dot < 0 || !isPlainIdentifier(ref.table) || !isPlainIdentifier(ref.field))
        throw ReportError(QStringLiteral("Campo de filtro no válido: %1").arg(field));
    selectionFilters_ << SelectionFilter{ref, value};
}

void ReportControl::setFormula(int index, const QString& text)
{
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
    if (path.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        path.chop(4);
    if (!path.endsWith(QLatin1String(".krpt"), Qt::CaseInsensitive))
        path += QStringLiteral(".krpt");
    return findReportTemplate(path);
}

ReportQuery buildReportQuery(const ReportTemplate& tpl, const QString& selectionFormula,
                             const QList<FieldRef>& extraFields, const QList<SelectionFilter>& filters)
{
    const SqlDialect dialect =
        tpl.source == ReportTemplate::Source::Scratch ? SqlDialect::SQLite : SqlDialect::MariaDB;
    const SqlCondition condition = translateSelectionFormula(selectionFormula, dialect);

    ReportQuery q;
    QList<FieldRef> fields = tpl.fields();
    for (const FieldRef& f : extraFields)
        if (!fields.contains(f))
            fields << f;
    QStringList columns;
    for (const FieldRef& f : fields) {
        q.columnOf.insert(f.key(), static_cast<int>(columns.size()));
        columns << columnSql(f) + QStringLiteral(" AS c") + QString::number(columns.size());
    }
    if (columns.isEmpty())
        columns << QStringLiteral("1 AS c0");
    q.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tpl.from;
    QStringList conditions;
    if (!tpl.where.trimmed().isEmpty())
        conditions << QLatin1Char('(') + tpl.where + QLatin1Char(')');
    if (!condition.sql.isEmpty())
        conditions << condition.sql;
    q.params = condition.params;
    for (const SelectionFilter& filter : filters) {
        conditions << columnSql(filter.field) + QStringLiteral(" = ?");
        q.params << filter.value;
    }
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Groups need their rows together, outermost first, whatever else the template sorts by.
    QStringList order;
    for (const auto& group : tpl.groups)
        for (const FieldRef& f : group)
            order << columnSql(f);
    if (!tpl.order.trimmed().isEmpty())
        order << tpl.order;
    if (!order.isEmpty())
        q.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return q;
}

std::shared_ptr<ReportDocument> ReportControl::build(const QDateTime& now) const
{
    if (reportFileName_.trimmed().isEmpty())
        throw ReportError(QStringLiteral("No se indicó la plantilla del informe"));
    const QString path = templatePath(reportFileName_);
    auto tpl = std::make_shared<ReportTemplate>(loadTemplate(path));

    QHash<QString, FormulaValue> formulas;
    QList<FieldRef> formulaFields;
    for (const QString& slot : formulas_) {
        if (auto value = parseFormulaField(slot)) {
            if (value->isField)
                formulaFields << value->field;
            formulas.insert(value->name, *value);
        }
    }

    const ReportQuery query = buildReportQuery(*tpl, selectionFormula_, formulaFields, selectionFilters_);
    ReportData data;
    data.columnOf = query.columnOf;
    if (tpl->source == ReportTemplate::Source::Scratch) {
        if (dataFiles_[0].trimmed().isEmpty())
            throw ReportError(QStringLiteral("El informe %1 lee una base temporal y no se indicó el archivo de datos")
                                  .arg(path));
        ScratchDb scratch(dataFiles_[0]);
        data.rows = scratch.query(query.sql, query.params);
    } else {
        std::shared_ptr<Connection> connection = connectionSource_ ? connectionSource_() : nullptr;
        if (!connection || !connection->isOpen())
            throw ReportError(QStringLiteral("El informe no tiene conexión con la base de datos"));
        data.rows = rowsOf(connection->query(query.sql, query.params));
    }
    return std::make_shared<ReportDocument>(tpl, data, formulas, now);
}

QString ReportControl::effectiveTitle(const ReportDocument& document) const
{
    return windowTitle_.isEmpty() ? document.reportTemplate().title : windowTitle_;
}

std::unique_ptr<QPrintPreviewDialog> ReportControl::makePreview(std::shared_ptr<ReportDocument> document) const
{
    auto dialog = std::make_unique<ReportPreviewDialog>();
    QPrinter& printer = dialog->reportPrinter();
    printer.setResolution(kTwipsPerInch);
    printer.setPageLayout(document->pageLayout());
    printer.setDocName(effectiveTitle(*document));
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested,
                     [document](QPrinter* target) { document->print(*target); });
    dialog->setWindowTitle(effectiveTitle(*document));
    if (windowState_ == Maximized)
        dialog->setWindowState(Qt::WindowMaximized);
    else if (windowState_ == Minimized)
        dialog->setWindowState(Qt::WindowMinimized);
    return dialog;
}

void ReportControl::setAction(int action)
{
    if (action != 1)
        return;
    std::shared_ptr<ReportDocument> document = build();
    Presenter& presenter = presenter_ ? *presenter_ : defaultPresenter();
    if (destination_ == ToPrinter)
        presenter.print(*document, effectiveTitle(*document));
    else
        presenter.preview(makePreview(document));
}

void ReportControl::exportPdf(const QString& path) const
{
    std::shared_ptr<ReportDocument> document = build();
    document->writePdf(path, effectiveTitle(*document));
}

}  // namespace kalmeo::platform::report
