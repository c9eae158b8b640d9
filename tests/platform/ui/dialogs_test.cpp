/*
 * Builds message, input and file boxes from plain request structs and inspects the Qt widgets that
 * come back, mostly without running them; the rest checks the seam through which the program asks
 * its questions. The make functions turn a request into a dialog, and answerOf turns a clicked
 * message box back into an Answer. The shorthands msgBox and inputBox go to whatever responder
 * dialogs() returns at that moment. ScriptedDialogs puts itself there while it lives and uses up
 * its planned answers in order, so a plan has to be laid before the call it answers. Texts are
 * shortened for the widget alone: the responder gets them whole.
 */
#include "platform/ui/dialogs.h"
#include "testkit/fuera_de_pantalla.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/textos_cortados.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace kalmeo::platform;
using kalmeo::test::ScriptedDialogs;

namespace {

// Looks the buttons up by role and returns their labels in the order asked for, so the comparison
// doesn't depend on how the platform's style lays them out. Buttons outside `order` go unnoticed
// here, which is why the caller also compares the number of buttons.
QStringList captions(const QMessageBox& box, const QList<QMessageBox::StandardButton>& order)
{
    QStringList out;
    for (auto b : order)
        out << (box.button(b) ? box.button(b)->text() : QStringLiteral("<missing>"));
    return out;
}

}  // namespace

TEST(QtDialogs, MessageBoxHasSpanishButtonsAndTheFirstAsDefault)
{
    using B = QMessageBox;
    struct Case {
        Buttons buttons;
        QList<B::StandardButton> order;
        QStringList texts;
    };
    // In these rows the first role of `order` is also the expected default button: for RetryCancel
    // that is Retry, for AbortRetryIgnore it is Abort.
    const Case cases[] = {
        {Buttons::Ok, {B::Ok}, {"Aceptar"}},
        {Buttons::OkCancel, {B::Ok, B::Cancel}, {"Aceptar", "Cancelar"}},
        {Buttons::YesNo, {B::Yes, B::No}, {"Sí", "No"}},
        {Buttons::YesNoCancel, {B::Yes, B::No, B::Cancel}, {"Sí", "No", "Cancelar"}},
        {Buttons::RetryCancel, {B::Retry, B::Cancel}, {"Reintentar", "Cancelar"}},
        {Buttons::AbortRetryIgnore, {B::Abort, B::Retry, B::Ignore}, {"Anular", "Reintentar", "Omitir"}},
    };
    for (const auto& c : cases) {
        MessageRequest request;
        request.text = QStringLiteral("¿Continuar?");
        request.buttons = c.buttons;
        auto box = makeMessageBox(request);
        // The labels name the case in a failure's output, since the assertions below are the same
        // lines for the six rows.
        SCOPED_TRACE(c.texts.join(',').toStdString());
        EXPECT_EQ(box->buttons().size(), c.order.size());
        EXPECT_EQ(captions(*box, c.order), c.texts);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(c.order.front()));
    }
}

TEST(QtDialogs, MessageBoxTitleIconTextAndChosenDefault)
{
    MessageRequest request;
    // Qt's automatic text format would take these tags for markup and swallow them. The box has to
    // be in plain text so that data holding a "<" is shown as it was written.
    request.text = QStringLiteral("<b>no</b> es marcado");
    request.icon = Icon::Critical;
    request.buttons = Buttons::YesNoCancel;
    request.defaultAnswer = Answer::No;
    auto box = makeMessageBox(request);
    // The request carries no title, so the box takes the program's name; an empty title bar is not
    // an accepted result.
    EXPECT_EQ(box->windowTitle(), "Kalmeo");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), request.text);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
    // Escape has to mean Cancel even though No is the default here: the two roles are set apart
    // from each other.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));

    // The request is used again with its buttons still YesNoCancel, so the fallback for a default
    // that isn't on the box is Yes, the first of them, and not the No chosen before.
    request.title = QStringLiteral("Error");
    request.icon = Icon::None;
    request.defaultAnswer = Answer::Retry;  // not on this box: the first button stays default
    box = makeMessageBox(request);
    EXPECT_EQ(box->windowTitle(), "Error");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
}

// A short text in a box of a long or short title: the box is wide enough for the title bar to show
// the title whole beside its icon and close button.
TEST(QtDialogs, MessageBoxIsWideEnoughForItsTitle)
{
    struct Caso {
        const char* texto;
        const char* titulo;
    };
    const Caso casos[] = {{"Proceso OK", ""}, {"OK", "Kalmeo"}, {"Listo", "Generación de Boletines de Notas"}};
    // Qt keeps fonts by widget class, and this is the one for title bars. Measuring with the box's
    // own font could pass or fail for the wrong reason when the two differ.
    const QFontMetrics barra(QApplication::font("QMdiSubWindowTitleBar"));
    for (const Caso& c : casos) {
        MessageRequest request;
        request.text = QString::fromUtf8(c.texto);
        request.title = QString::fromUtf8(c.titulo);
        auto box = makeMessageBox(request);
        box->show();
        QCoreApplication::processEvents();
        // Setting this variable to an existing folder saves a picture of the box there for a
        // person to look at. It has no part in the result of the test.
        if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
            box->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + QStringLiteral("/caja_%1.png").arg(c.texto));
        // The width is measured on the title the box ended up with, not on `c.titulo`: in the
        // first case that is empty and the box shows the program's name.
        EXPECT_GE(box->width(), barra.horizontalAdvance(box->windowTitle()) + kTitleBarRoom) << c.texto;
        box->hide();
    }
}

// A value of megabytes quoted in a refusal (a client's name in an import line) makes a box of a
// line of it, not one of megabytes: the start and the end of what surrounds it stay readable.
TEST(QtDialogs, AValueQuotedInABoxTakesAtMostALineOfIt)
{
    const QString nombre(2'000'000, QLatin1Char('A'));
    const QString conBlancos = QStringLiteral("ANA ").repeated(500'000);
    // The path is 22 characters of folders, 150 of "x" and 5 of extension. With the 29 characters
    // that precede it in its case the text has 206, and the box may show 140 at most while keeping
    // the beginning and the file's ending.
    const QString ruta = QStringLiteral("/home/caja/Documentos/") + QString(150, QLatin1Char('x')) + QStringLiteral(".xlsx");
    struct Caso {
        const char* nombre;
        QString texto;
        QStringList quedan;  // what the box still shows
        int largoMaximo;      // of the box's text
    };
    // Values with and without blanks are separate cases because they are cut by different limits:
    // one unbroken word to about a line, a paragraph of many words to kParagraphMost, with 60
    // characters of slack for the note and what surrounds it.
    const Caso casos[] = {
        {"un nombre sin blancos", QStringLiteral("No se cargaron estas líneas:\nFila 2 (%1): cliente tiene más de 100 caracteres").arg(nombre),
         {"No se cargaron estas líneas:", "Fila 2 (AAAA", "AAAA): cliente tiene más de 100 caracteres"}, 200},
        {"un nombre con blancos", QStringLiteral("Fila 2 (%1): cliente tiene más de 100 caracteres").arg(conBlancos),
         {"Fila 2 (ANA ANA", "se omiten", "ANA ANA ): cliente tiene más de 100 caracteres"}, kParagraphMost + 60},
        {"una ruta larga", QStringLiteral("No se puede abrir el archivo %1").arg(ruta),
         {"No se puede abrir el archivo /home/caja/Documentos/xxx", "xxx.xlsx"}, 140},
        {"un texto corto", QStringLiteral("Carga fue realizada con exito."), {"Carga fue realizada con exito."}, 40},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MessageRequest request;
        request.text = c.texto;
        auto box = makeMessageBox(request);
        EXPECT_LE(box->text().size(), c.largoMaximo);
        for (const QString& q : c.quedan)
            EXPECT_TRUE(box->text().contains(q)) << q.toStdString() << " in " << box->text().left(300).toStdString();
        // A box of a dozen lines at most, not hundreds of thousands of pixels.
        EXPECT_LT(box->sizeHint().height(), 500);
        // boxText alone decides what is shown, so code that needs the bounded text can call it
        // without building a box.
        EXPECT_EQ(boxText(c.texto), box->text());
        // Texts up to kLineWorth characters must come through untouched; shortening may begin only
        // above that length.
        if (c.texto.size() <= kLineWorth) {
            EXPECT_EQ(box->text(), c.texto);
        }
    }
    // The responder is asked with the whole text: only the box is bounded.
    ScriptedDialogs dialogs;
    // expectMessage looks for its text inside the message, so a responder handed a shortened copy
    // would not find the two million letters and the script would report a failure.
    dialogs.expectMessage(nombre);
    msgBox(QStringLiteral("Fila 2 (%1)").arg(nombre));
    dialogs.verify();
    // The input box's prompt likewise.
    InputRequest pedido;
    pedido.prompt = QStringLiteral("Ingrese el monto de %1:").arg(nombre);
    EXPECT_LE(makeInputDialog(pedido)->labelText().size(), 200);
}

// A value of many short lines (a client's name of 2 MB with half a million line breaks, in an
// import line) makes a box of a few hundred lines, its first and its last kept around a note of how
// many were left out, whatever breaks its lines; the request keeps the whole text.
TEST(QtDialogs, AValueOfManyLinesTakesAtMostABoxOfLines)
{
    // Counts lines as a reader sees them, starting at 1 because a text without breaks is still one
    // line. It is written apart from the code under test, so a kind of break which that code
    // overlooked would show up here as too many lines.
    const auto lineas = [](const QString& t) {
        qsizetype n = 1;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const char16_t c = t.at(i).unicode();
            // The "\r" of a "\r\n" pair is passed over and its "\n" counted, so "a\r\nb" is two
            // lines and not three; a "\r" by itself is counted below.
            if (c == u'\r' && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
                continue;
            n += c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == u'\v' || c == u'\f' || c == 0x85;
        }
        return n;
    };
    struct Caso {
        const char* nombre;
        QString salto;
    };
    for (const Caso& c : {Caso{"saltos de línea", "\n"}, Caso{"retornos y saltos", "\r\n"}, Caso{"retornos", "\r"},
                          Caso{"separadores de línea", QString(QChar(0x2028))}, Caso{"saltos de página", "\f"}}) {
        SCOPED_TRACE(c.nombre);
        // The break is repeated along with the name 500,000 times. With the break after the
        // heading the whole text has 500,002 lines, whichever separator is in use.
        const QString nombre = (QStringLiteral("ANA") + c.salto).repeated(500'000);
        const QString texto =
            QStringLiteral("No se cargaron estas líneas:\nFila 2 (%1): cliente tiene más de 100 caracteres").arg(nombre);
        // Guards the test itself: if the counter missed this kind of break, the limit checked
        // further down would pass without proving anything.
        ASSERT_GE(lineas(texto), 500'000);
        MessageRequest request;
        request.text = texto;
        auto box = makeMessageBox(request);
        const QString mostrado = box->text();
        // The extra line is the note that stands in place of the lines left out.
        EXPECT_LE(lineas(mostrado), kLinesMost + 1);
        // The kept lines hold three letters and a break, so ten characters a line leaves room for
        // the heading, the note and the closing words, and still fails if a long stretch of the
        // value slips through.
        EXPECT_LE(mostrado.size(), (kLinesMost + 1) * 10);
        // The separator is part of the expected start and end, so the kept lines must retain the
        // breaks they came with rather than have them turned into "\n".
        EXPECT_TRUE(mostrado.startsWith("No se cargaron estas líneas:\nFila 2 (ANA" + c.salto + "ANA"))
            << mostrado.left(80).toStdString();
        EXPECT_TRUE(mostrado.endsWith("ANA" + c.salto + "): cliente tiene más de 100 caracteres"))
            << mostrado.right(80).toStdString();
        // The count is written with a dot for thousands. The digits 499.8 fit a count from 499.800
        // to 499.899, so the test holds the size of the cut without depending on the exact number
        // of lines kept.
        EXPECT_TRUE(mostrado.contains(QStringLiteral("se omiten 499.8"))) << mostrado.toStdString().substr(0, 2000);
        EXPECT_EQ(boxText(texto), mostrado);
        // The box's part that scrolls holds those lines only.
        if (auto* desplazable = box->findChild<QLabel*>("texto_desplazable"))
            EXPECT_EQ(desplazable->text(), mostrado);
    }
    ScriptedDialogs dialogs;
    const QString nombre = QStringLiteral("ANA\n").repeated(500'000);
    // The plan contains the half million breaks, so it matches only if the message reaches the
    // responder uncut.
    dialogs.expectMessage(nombre);
    msgBox(nombre);
    dialogs.verify();
}

TEST(QtDialogs, AnswerIsTheClickedButton)
{
    MessageRequest request;
    request.buttons = Buttons::AbortRetryIgnore;
    const std::pair<QMessageBox::StandardButton, Answer> cases[] = {
        {QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
    for (auto [button, answer] : cases) {
        // A new box is made for each answer because a box remembers the button last clicked. It
        // needs no event loop: clicking from code is enough for answerOf to read it.
        auto box = makeMessageBox(request);
        box->button(button)->click();
        EXPECT_EQ(answerOf(*box), answer);
    }
    request.buttons = Buttons::YesNo;
    auto box = makeMessageBox(request);
    box->button(QMessageBox::No)->click();
    EXPECT_EQ(answerOf(*box), Answer::No);

    // Yes and No are the only buttons here, yet closing the box gives Cancel. Callers of a YesNo
    // box therefore have to handle a third answer.
    EXPECT_EQ(answerOf(*makeMessageBox(request)), Answer::Cancel);  // closed without a click
}

TEST(QtDialogs, InputBoxMasksPasswords)
{
    InputRequest request;
    request.prompt = QStringLiteral("Ingrese clave");
    request.preset = QStringLiteral("abc");
    // No title is given, so the input box falls back to the program's name just as a message box
    // does.
    auto box = makeInputDialog(request);
    EXPECT_EQ(box->windowTitle(), "Kalmeo");
    EXPECT_EQ(box->labelText(), "Ingrese clave");
    EXPECT_EQ(box->textValue(), "abc");
    EXPECT_EQ(box->textEchoMode(), QLineEdit::Normal);
    EXPECT_EQ(box->okButtonText(), "Aceptar");
    EXPECT_EQ(box->cancelButtonText(), "Cancelar");

    // Masking changes how the text is echoed and nothing else in the request, so the prompt and
    // the preset stay from the first half of the test.
    request.masked = true;
    request.title = QStringLiteral("Clave");
    box = makeInputDialog(request);
    EXPECT_EQ(box->textEchoMode(), QLineEdit::Password);
    EXPECT_EQ(box->windowTitle(), "Clave");
}

TEST(QtDialogs, FileDialogKinds)
{
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.title = QStringLiteral("Guardar planilla");
    // Two filters in one string, parted by ";;" as Qt writes them; the dialog must list them as
    // separate entries, in this order.
    request.filter = QStringLiteral("Excel (*.xlsx);;Todos (*)");
    auto box = makeFileDialog(request);
    EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(box->windowTitle(), "Guardar planilla");
    EXPECT_EQ(box->nameFilters(), QStringList({"Excel (*.xlsx)", "Todos (*)"}));

    request.kind = FileRequest::Kind::Open;
    EXPECT_EQ(makeFileDialog(request)->fileMode(), QFileDialog::ExistingFile);

    request.kind = FileRequest::Kind::Folder;
    box = makeFileDialog(request);
    EXPECT_EQ(box->fileMode(), QFileDialog::Directory);
    // Directory mode by itself still lists files next to the folders; this option is what hides
    // them.
    EXPECT_TRUE(box->testOption(QFileDialog::ShowDirsOnly));
}

// The file dialog in detail view on `carpeta`, shown, once its list holds the folder's `filas`
// entries (Qt reads the folder in the background); `view` is its list.
std::unique_ptr<QFileDialog> dialogoEnDetalle(FileRequest::Kind kind, const QString& titulo, const QString& carpeta,
                                              int filas, QTreeView*& view)
{
    FileRequest request;
    request.kind = kind;
    request.title = titulo;
    request.directory = carpeta;
    auto box = makeFileDialog(request);
    // Sizes, types and dates have columns only in the detail view, so the mode is set before the
    // list is looked for.
    box->setViewMode(QFileDialog::Detail);
    box->show();
    // This is the object name inside Qt's own dialog widget. A native dialog has no such child and
    // leaves `view` null, so callers assert on it before using it.
    view = box->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view)
        QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == filas; }, 5000);
    return box;
}

// The file dialog in Spanish, with Qt's translations loaded as the program loads them: its labels
// and headings, a folder's type and the dates of the files (which Qt would take from the system's
// locale, "5 Dec 2024" on a workstation left in English).
TEST(QtDialogs, TheFileDialogSpeaksSpanish)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Informes")));
    QFile file(dir.filePath(QStringLiteral("notas.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    // The date is set on a second opening, once the content has been written and closed, since a
    // later write would put the present time back. Qt can set a file's time only while the file is
    // open.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 12, 5), QTime(10, 30)), QFileDevice::FileModificationTime));
    file.close();

    QTreeView* view = nullptr;
    auto box = dialogoEnDetalle(FileRequest::Kind::Open, QStringLiteral("Abrir planilla"), dir.path(), 2, view);
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    ASSERT_EQ(model->rowCount(root), 2);
    QStringList rows;
    for (int r = 0; r < model->rowCount(root); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << model->index(r, c, root).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    // Sorting makes the row numbers independent of the dialog's own order. Capitals sort before
    // small letters, so "Informes" comes first and "notas.pdf" second.
    rows.sort();
    ASSERT_EQ(rows.size(), 2);
    // The folder's date is the moment the test ran, so its row is checked up to that column; the
    // file's date was fixed above and can be compared whole.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Informes||Carpeta|"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("notas.pdf|"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|05/12/2024 10:30"))) << rows[1].toStdString();
    QStringList headings;
    for (int c = 0; c < 4; ++c)
        headings << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"Nombre", "Tamaño", "Tipo", "Última modificación"}));
    QStringList labels;
    for (QLabel* l : box->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Ficheros de tipo:"))) << labels.join(QLatin1Char('|')).toStdString();
    // The sweep covers cells, labels and headings together, so a text left in English is found
    // even where no assertion above names it.
    for (const QString& texto : rows + labels + headings)
        for (const char* ingles : {"Folder", "Dec", "Look in", "File name", "Files of type"})
            EXPECT_FALSE(texto.contains(QLatin1String(ingles))) << texto.toStdString();
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        box->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/dialogo_archivo.png");
}

// The file dialog's list in detail, on the workstation's screen: every column shows its heading and
// its entries whole, the dates as the program writes them too.
TEST(QtDialogs, TheFileDialogShowsItsHeadingsAndDatesWhole)
{
    QTemporaryDir dir;
    // The long folder name competes for width with the other columns, which is when headings and
    // dates tend to be cut.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Informes de notas del primer semestre")));
    QFile file(dir.filePath(QStringLiteral("notas.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QTreeView* view = nullptr;
    auto box = dialogoEnDetalle(FileRequest::Kind::Save, QStringLiteral("Guardar planilla"), dir.path(), 2, view);
    ASSERT_NE(view, nullptr);
    // If the wait ran out there could be no rows, and the loop below would then pass without
    // measuring anything.
    ASSERT_EQ(view->model()->rowCount(view->rootIndex()), 2);
    // Pending layout and resize events are handled first; column widths read before that may not
    // be the ones the user sees.
    QCoreApplication::processEvents();
    QStringList cortados;
    // Each cut text is turned into its control and detail, so a failure lists what was cut and not
    // just that something was.
    for (const kalmeo::test::Recorte& r : kalmeo::test::TextosCortados(*box))
        cortados << r.control + QStringLiteral(": ") + r.detalle;
    EXPECT_EQ(cortados, QStringList());
    // The type and the date of the entries, drawn a margin in from each side of their cell, and the
    // whole list in view.
    const int margenes = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
        for (int c = 2; c < 4; ++c) {
            const QString texto = view->model()->index(r, c, view->rootIndex()).data().toString();
            EXPECT_GE(view->header()->sectionSize(c), view->fontMetrics().horizontalAdvance(texto) + margenes)
                    << texto.toStdString();
        }
    // The header's length is the sum of its columns. Beyond the viewport's width the list would
    // need scrolling sideways to reach the date.
    EXPECT_LE(view->header()->length(), view->viewport()->width());
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        box->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/dialogo_archivo_columnas.png");
}

// Every box the seam shows opens within the screen the user has, however long its text and wherever
// the window it opens over stands (here in the screen's bottom right corner).
TEST(QtDialogs, EveryBoxOpensWithinTheScreen)
{
    QWidget ventana;
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is 300 by 200 and starts 320 by 220 before the corner, which leaves some 20
    // pixels to the screen's edges. A large box centred over it would run off the screen unless it
    // is moved back.
    ventana.setGeometry(QRect(pantalla.bottomRight() - QPoint(320, 220), QSize(300, 200)));
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QStringList lineas;
    for (int i = 1; i <= 80; ++i)
        lineas << QStringLiteral("El folio %1 no se encuentra en el rango de folios del libro.").arg(800 + i);
    struct Caso {
        const char* que;
        std::function<void()> muestra;
    };
    // The same eighty sentences are joined once with breaks and once with blanks: the first text
    // is tall through its lines, the second through wrapping, and the two can fail separately. The
    // lambdas hold `lineas` by reference, which is fine as they run within this test.
    const Caso casos[] = {
        {"a short message", [] { kalmeo::test::MuestraCaja(MessageRequest{QStringLiteral("Listo.")}); }},
        {"a message of eighty lines",
         [&] { kalmeo::test::MuestraCaja(MessageRequest{lineas.join(QLatin1Char('\n'))}); }},
        {"a message of one long paragraph",
         [&] { kalmeo::test::MuestraCaja(MessageRequest{lineas.join(QLatin1Char(' '))}); }},
        {"an input box", [] { kalmeo::test::MuestraCaja(InputRequest{QStringLiteral("Folio:")}); }},
        {"a file dialog", [] { kalmeo::test::MuestraCaja(FileRequest{}); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The watcher must exist before the box opens, as it observes the box while it is shown. A
        // new one per case keeps the findings of one box out of the next.
        kalmeo::test::VigiaPantalla vigia;
        c.muestra();
        QStringList fuera;
        for (const kalmeo::test::Recorte& r : vigia.fuera())
            fuera << r.control + QStringLiteral(": ") + r.detalle;
        EXPECT_TRUE(fuera.isEmpty()) << fuera.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(DialogsSeam, ShorthandsGoThroughTheInstalledResponder)
{
    ScriptedDialogs script;
    // Answers are handed out in this order: the first to the message, the next two to the inputs.
    // The empty optional stands for a box the user cancelled.
    script.expectMessageExact("¿Borrar?", Answer::Yes).expectInput("10.0.0.5").expectInput(std::nullopt);

    EXPECT_EQ(msgBox("¿Borrar?", Icon::Question, {}, Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(inputBox("Ingrese IP del Servidor", "IP Servidor"), "10.0.0.5");
    // A cancelled input gives an empty string, not the preset "x", so callers of the shorthand
    // can't tell it from an emptied field. The responder's own input() returns an optional that
    // does keep them apart.
    EXPECT_EQ(inputBox("Ingrese IP del Servidor", "IP Servidor", "x"), "");  // cancelled

    const auto messages = script.messages();
    ASSERT_EQ(messages.size(), 1u);
    // The empty title was already filled in when the request reached the responder, so scripts see
    // the same title as the user.
    EXPECT_EQ(messages[0].title, "Kalmeo");
    EXPECT_EQ(messages[0].icon, Icon::Question);
    EXPECT_EQ(messages[0].buttons, Buttons::YesNo);
    const auto inputs = script.inputs();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].title, "IP Servidor");
    EXPECT_EQ(inputs[1].preset, "x");
    // requests() holds the different kinds together, here one message and two inputs.
    EXPECT_EQ(script.requests().size(), 3u);
}

TEST(DialogsSeam, ScriptedResponderRestoresThePreviousOne)
{
    Dialogs* qt = &dialogs();  // what the test program installed
    {
        // Responders nest like scopes: each remembers the one it replaced and puts it back when
        // destroyed, so they must end in the reverse order of their creation.
        ScriptedDialogs outer;
        EXPECT_EQ(&dialogs(), &outer);
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs(), &outer);
    }
    EXPECT_EQ(&dialogs(), qt);

    // nullptr puts the Qt boxes back, whatever was installed before.
    ScriptedDialogs script;
    // setDialogs returns the responder it replaces, which lets a caller restore it later.
    EXPECT_EQ(setDialogs(nullptr), &script);
    EXPECT_NE(&dialogs(), &script);
    EXPECT_NE(&dialogs(), qt);
    // The script is installed again before it is destroyed, so that its end unwinds from the same
    // state as in the nested scopes above.
    setDialogs(&script);
}

TEST(DialogsSeam, ScriptedResponderFailsOnWhatWasNotPlanned)
{
    ScriptedDialogs script;
    // Starts as Ok so that the Cancel checked below can only have come from the responder's reply
    // to a box nobody planned.
    Answer answer = Answer::Ok;
    EXPECT_NONFATAL_FAILURE(answer = msgBox("Hola"), "unexpected message box");
    EXPECT_EQ(answer, Answer::Cancel);

    script.expectMessage("Hola", Answer::Yes);
    std::optional<QString> typed = QStringLiteral("x");
    // A mismatch uses up the plan it met. Had "Hola" remained in the queue, the "Hola mundo" box
    // further down would have matched it and the "Adiós" failure would never come.
    EXPECT_NONFATAL_FAILURE(typed = dialogs().input({}), "expected message box, got input box");
    EXPECT_EQ(typed, std::nullopt);

    script.expectMessage("Adiós", Answer::Yes);
    EXPECT_NONFATAL_FAILURE(answer = msgBox("Hola mundo"), "one containing \"Adiós\"");
    EXPECT_EQ(answer, Answer::Cancel);

    script.expectMessageExact("Hola", Answer::Yes);
    // "Hola mundo" contains "Hola", so expectMessage would accept it; the exact form demands
    // equality.
    EXPECT_NONFATAL_FAILURE(answer = msgBox("Hola mundo"), "\"Hola\" was planned");

    // After four failures the script still serves new plans in order, so one unexpected box
    // doesn't spoil the answers that follow.
    script.expectMessage("Hola", Answer::Retry).expectFile(QStringLiteral("/tmp/a.xlsx"));
    EXPECT_EQ(msgBox("Hola mundo"), Answer::Retry);
    EXPECT_EQ(dialogs().file({}), QStringLiteral("/tmp/a.xlsx"));
}

TEST(DialogsSeam, ScriptedResponderFailsOnAnswersLeftUnused)
{
    // The script has to be created and destroyed inside the macro's statement, because it is its
    // destructor that reports the unused plan and the macro catches failures only from there.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.expectMessage("Grabado");
        },
        "planned message box never came: \"Grabado\"");

    ScriptedDialogs script;
    script.expectFile(std::nullopt);
    EXPECT_NONFATAL_FAILURE(script.verify(), "planned file dialog never came");
    script.verify();  // the plan was dropped: nothing to report twice
}

TEST(DialogsSeam, NoBoxWhileATransactionIsOpen)
{
    kalmeo::test::TestDatabase db;
    // The transaction runs on a second connection, so the refusal can't come from looking at the
    // test's main connection alone.
    auto otra = db.openAnother();
    ScriptedDialogs dialogs;
    // The plan is laid before the transaction and must outlast it: refused boxes don't reach the
    // script, or "durante" would meet this plan and fail the test.
    dialogs.expectMessage("después");
    {
        // It is never committed, so leaving the block rolls it back. The block's end matters: the
        // count must be back at zero before the next box may be shown.
        kalmeo::platform::Transaction tx(*otra);
        otra->execute("INSERT INTO cfg (param, valor) VALUES ('X', '1')");
        // Whatever the transaction locked would wait for the user: the seam refuses, on any
        // connection of the program, and the operation rolls back.
        EXPECT_THROW(msgBox("durante"), std::logic_error);
        EXPECT_THROW(inputBox("durante"), std::logic_error);
    }
    EXPECT_EQ(kalmeo::platform::openTransactionCount(), 0);
    EXPECT_EQ(msgBox("después"), Answer::Ok);
    // Read through the other connection, the table is empty: the insert went away with the
    // transaction.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM cfg").toInt(), 0);
}
