#include "platform/ui/dialogs.h"

#include "platform/database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStringList>
#include <QTreeView>

#include <stdexcept>
#include <utility>
#include <vector>

namespace kalmeo::platform {

namespace {

// The buttons of each choice in the order the user reads them; the first is the default one.
std::vector<QMessageBox::StandardButton> buttonsOf(Buttons buttons)
{
    using B = QMessageBox;
    switch (buttons) {
    case Buttons::Ok: return {B::Ok};
    case Buttons::OkCancel: return {B::Ok, B::Cancel};
    case Buttons::YesNo: return {B::Yes, B::No};
    case Buttons::YesNoCancel: return {B::Yes, B::No, B::Cancel};
    case Buttons::RetryCancel: return {B::Retry, B::Cancel};
    case Buttons::AbortRetryIgnore: return {B::Abort, B::Retry, B::Ignore};
    }
    return {B::Ok};
}

QMessageBox::StandardButton buttonOf(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

QString captionOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return QStringLiteral("Aceptar");
    case QMessageBox::Cancel: return QStringLiteral("Cancelar");
    case QMessageBox::Yes: return QStringLiteral("Sí");
    case QMessageBox::No: return QStringLiteral("No");
    case QMessageBox::Retry: return QStringLiteral("Reintentar");
    case QMessageBox::Abort: return QStringLiteral("Anular");
    case QMessageBox::Ignore: return QStringLiteral("Omitir");
    default: return {};
    }
}

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString titleOr(const QString& title)
{
    return title.isEmpty() ? programTitle() : title;
}

class QtDialogs final : public Dialogs {
public:
    Answer message(const MessageRequest& request) override
    {
        auto box = makeMessageBox(request, frontWindow());
        box->exec();
        return answerOf(*box);
    }

    std::optional<QString> input(const InputRequest& request) override
    {
        auto box = makeInputDialog(request, frontWindow());
        if (box->exec() != QDialog::Accepted)
            return std::nullopt;
        return box->textValue();
    }

    std::optional<QString> file(const FileRequest& request) override
    {
        auto box = makeFileDialog(request, frontWindow());
        if (box->exec() != QDialog::Accepted || box->selectedFiles().isEmpty())
            return std::nullopt;
        return box->selectedFiles().constFirst();
    }
};

Dialogs* installed = nullptr;

QString countOf(qsizetype n)
{
    return QLocale(QLocale::Spanish, QLocale::Chile).toString(qint64(n));
}

// A cut at `at` moved off the middle of a character written in two halves.
qsizetype wholeAt(QStringView text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() ? at - 1 : at;
}

// A run without blanks longer than a line: its start and its end.
QString boundedWords(const QString& line)
{
    QString out;
    qsizetype i = 0;
    while (i < line.size()) {
        qsizetype j = i;
        const bool blank = line.at(i).isSpace();
        while (j < line.size() && line.at(j).isSpace() == blank)
            ++j;
        const qsizetype length = j - i;
        if (blank || length <= kLineWorth) {
            out += QStringView(line).sliced(i, length);
        } else {
            const qsizetype headEnd = wholeAt(line, i + kLineWorth - kLineWorth / 4 - 1);
            const qsizetype tailStart = wholeAt(line, j - kLineWorth / 4);
            out += QStringView(line).sliced(i, headEnd - i);
            out += QChar(0x2026);
            out += QStringView(line).sliced(tailStart, j - tailStart);
        }
        i = j;
    }
    return out;
}

QString boundedParagraph(const QString& paragraph)
{
    const QString line = boundedWords(paragraph);
    if (line.size() <= kParagraphMost)
        return line;
    const qsizetype head = wholeAt(line, kParagraphMost - kParagraphMost / 4);
    const qsizetype tail = wholeAt(line, line.size() - kParagraphMost / 4);
    return line.first(head) + QStringLiteral(" […se omiten %1 caracteres…] ").arg(countOf(tail - head)) +
           line.sliced(tail);
}

// The file list as a Chilean workstation reads it. Qt's Spanish catalogue has no word for a folder's
// type, and the dates follow the system's locale (often "C" here: "5 Dec 2024"); both are given in
// Spanish, the dates as the program writes them.
class SpanishFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != kType && index.column() != kModified))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == kModified)
            return QLocale(QLocale::Spanish, QLocale::Chile).toString(info.lastModified(), QStringLiteral("dd/MM/yyyy HH:mm"));
        if (info.isRoot())
            return QStringLiteral("Unidad");
        if (info.isDir())
            return QStringLiteral("Carpeta");
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kType = 2;
    static constexpr int kModified = 3;
};

// A text that would make the box taller than the screen the user has (a list of findings, a line
// each) is shown in a part of the box that scrolls, as wide as Qt wraps a box's text and as high as
// leaves the box's title and buttons on that screen; the box's own text stays its text, unshown.
void scrollLongText(QMessageBox& box, const QWidget* parent)
{
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!screen || !label || !grid)
        return;
    const QRect room = screen->availableGeometry();
    // Qt wraps a box's text at half the screen's width, and never wider than this.
    const int width = std::min(room.width() / 2, 500);
    auto* text = new QLabel(box.text());
    text->setObjectName(QStringLiteral("texto_desplazable"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(label->textInteractionFlags());
    const int height = text->heightForWidth(width);
    const int most = room.height() - kBoxRoomBesideText;
    if (height <= most) {
        delete text;
        return;
    }
    text->setFixedSize(width, height);
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("area_texto"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(text);
    area->setFixedSize(width + area->verticalScrollBar()->sizeHint().width(), most);
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    label->hide();
    grid->addWidget(area, row, column, rows, columns);
}

}  // namespace

QWidget* frontWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

void showInFront(QWidget* window)
{
    QWidget* front = frontWindow();
    if (front && front != window && !window->isAncestorOf(front)) {
        const bool modal = front->isModal();
        window->setParent(front, window->windowFlags() | Qt::Window);
        if (modal)
            window->setWindowModality(Qt::ApplicationModal);
    }
    window->show();
    window->activateWindow();
}

Dialogs& dialogs()
{
    // A box waits for the user, and whatever a transaction has locked would wait with it: every
    // operation decides, writes and commits first, then tells the user.
    if (openTransactionCount() > 0)
        throw std::logic_error("Se pidió un cuadro de diálogo con una transacción abierta");
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

Dialogs* setDialogs(Dialogs* responder)
{
    return std::exchange(installed, responder);
}

QString boxText(const QString& text)
{
    // Most texts are short: nothing to bound, nothing copied.
    if (text.size() <= kLineWorth)
        return text;
    // Each line with the break that ends it, kept as it was ("\r\n", "\n", or another a label
    // breaks a line at).
    struct Line {
        QStringView body;
        QStringView end;
    };
    std::vector<Line> lines;
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char16_t c = all.at(i).unicode();
        if (c != u'\n' && c != u'\r' && c != u'\v' && c != u'\f' && c != 0x85 && c != 0x2028 && c != 0x2029)
            continue;
        const qsizetype endLength = c == u'\r' && i + 1 < all.size() && all.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
        lines.push_back({all.sliced(start, i - start), all.sliced(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    lines.push_back({all.sliced(start), {}});
    // Of a text of more lines than a box shows, its first lines and its last.
    const qsizetype lineCount = qsizetype(lines.size());
    const qsizetype head = lineCount > kLinesMost ? kLinesMost - kLinesMost / 4 : lineCount;
    const qsizetype tail = lineCount > kLinesMost ? lineCount - kLinesMost / 4 : lineCount;
    QString out;
    const auto add = [&out](const Line& line) {
        if (line.body.size() > kLineWorth)
            out += boundedParagraph(line.body.toString());
        else
            out += line.body;
        out += line.end;
    };
    for (qsizetype i = 0; i < head; ++i)
        add(lines[size_t(i)]);
    if (tail > head)
        out += QStringLiteral("[…se omiten %1 líneas…]\n").arg(countOf(tail - head));
    for (qsizetype i = tail; i < lineCount; ++i)
        add(lines[size_t(i)]);
    return out;
}

Answer msgBox(const QString& text, Icon icon, const QString& title, Buttons buttons)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = buttons;
    return dialogs().message(request);
}

QString inputBox(const QString& prompt, const QString& title, const QString& preset)
{
    InputRequest request;
    request.prompt = prompt;
    request.title = title;
    request.preset = preset;
    return dialogs().input(request).value_or(QString());
}

std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(iconOf(request.icon));
    box->setWindowTitle(titleOr(request.title));
    // Texts come from data too; a stray "<" must not turn them into markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(boxText(request.text));
    scrollLongText(*box, parent);
    // Qt leaves only 50 pixels beside the title, less than a title bar's icon and close button take;
    // the box sizes itself on showing from its layout's minimum, which this spacer raises.
    const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box->windowTitle());
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth + kTitleBarRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());

    const auto buttons = buttonsOf(request.buttons);
    QMessageBox::StandardButtons set;
    for (auto b : buttons)
        set |= b;
    box->setStandardButtons(set);
    for (auto b : buttons)
        box->button(b)->setText(captionOf(b));

    auto defaultButton = buttons.front();
    if (request.defaultAnswer && set.testFlag(buttonOf(*request.defaultAnswer)))
        defaultButton = buttonOf(*request.defaultAnswer);
    box->setDefaultButton(defaultButton);
    if (set.testFlag(QMessageBox::Cancel))
        box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

Answer answerOf(const QMessageBox& box)
{
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return Answer::Cancel;
    }
}

std::unique_ptr<QInputDialog> makeInputDialog(const InputRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(titleOr(request.title));
    box->setLabelText(boxText(request.prompt));
    box->setTextValue(request.preset);
    box->setTextEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    box->setOkButtonText(QStringLiteral("Aceptar"));
    box->setCancelButtonText(QStringLiteral("Cancelar"));
    return box;
}

std::unique_ptr<QFileDialog> makeFileDialog(const FileRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QFileDialog>(parent, request.title, request.directory, request.filter);
    switch (request.kind) {
    case FileRequest::Kind::Open:
        box->setAcceptMode(QFileDialog::AcceptOpen);
        box->setFileMode(QFileDialog::ExistingFile);
        box->setLabelText(QFileDialog::Accept, QStringLiteral("Abrir"));
        break;
    case FileRequest::Kind::Save:
        box->setAcceptMode(QFileDialog::AcceptSave);
        box->setFileMode(QFileDialog::AnyFile);
        box->setLabelText(QFileDialog::Accept, QStringLiteral("Guardar"));
        break;
    case FileRequest::Kind::Folder:
        box->setAcceptMode(QFileDialog::AcceptOpen);
        box->setFileMode(QFileDialog::Directory);
        box->setOption(QFileDialog::ShowDirsOnly);
        box->setLabelText(QFileDialog::Accept, QStringLiteral("Seleccionar"));
        break;
    }
    box->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    box->setProxyModel(new SpanishFileList(box.get()));
    // Qt sizes the size, type and date columns for English texts ("10/29/81 02:02PM"); the Spanish
    // headings, types and the dates as the program writes them are wider, and would show cut. They
    // take what they show, and the names the rest, so that no column waits out of view.
    if (auto* list = box->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < list->header()->count(); ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (!request.fileName.isEmpty())
        box->selectFile(request.fileName);
    return box;
}

}  // namespace kalmeo::platform
