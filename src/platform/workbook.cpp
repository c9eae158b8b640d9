/*
 * Builds an .xlsx with libxlsxwriter in a temporary folder, then copies the finished bytes to the
 * path the caller asked for. Each write checks that the book is still open, turns its CellFormat
 * into a shared library format through Impl::format, and passes the library's result to
 * checkWrite, which throws FileError on failure. Dates and date-times meet in writeMoment, which
 * supplies a default pattern. The book pointer marks the state: close() clears it, after which
 * writes throw and the destructor has nothing left to release.
 */
#include "platform/workbook.h"

#include "platform/file_writer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace kalmeo::platform {

// libxlsxwriter takes 0 for "no colour": black is its own constant.
lxw_color_t colorLibro(int rgb)
{
    return rgb == 0 ? LXW_COLOR_BLACK : static_cast<lxw_color_t>(rgb);
}

// libxlsxwriter writes its zip beside nothing of ours: into a private folder first, then the file is
// put in place in one step, so a failed write never leaves half a workbook where the user looks.
struct Workbook::Impl {
    // Holds the library's temporary files as well as the finished scratch file; QTemporaryDir
    // deletes them all when Impl is destroyed.
    QTemporaryDir folder;
    QString scratch;
    QByteArray tmpdir;  // libxlsxwriter keeps the pointer until the book is closed
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    // The formats belong to the book, which frees them when it closes, so these pointers are good
    // only while `book` is set.
    QHash<QString, lxw_format*> formats;

    // `numbers` is the number format of a date cell; a text format otherwise comes from `f`.
    // The formats a list uses column after column, looked up without building their key.
    struct Reciente {
        Format f;
        // Kept and compared as an address, so the text must outlive the slot; the literals passed
        // by writeDate and writeDateTime do.
        const char* numbers = nullptr;
        lxw_format* hecho = nullptr;
    };
    Reciente recientes[4];
    int siguienteReciente = 0;

    static bool mismoFormato(const Format& a, const Format& b)
    {
        // Every field of CellFormat has to take part: one left out here, in the plain test or in
        // the key of buscaFormato would give a cell another cell's format.
        return a.bold == b.bold && a.size == b.size && a.text == b.text && a.numbers == b.numbers &&
               a.border == b.border && a.wrap == b.wrap && a.centre == b.centre && a.middle == b.middle &&
               a.fill == b.fill && a.left == b.left;
    }

    lxw_format* format(const Format& f, const char* numbers = nullptr)
    {
        for (const Reciente& r : recientes) {
            // An unfilled slot has a null `hecho` and is skipped. An equal pattern at another
            // address only misses here; the keyed lookup still finds its format.
            if (r.hecho && r.numbers == numbers && mismoFormato(r.f, f))
                return r.hecho;
        }
        lxw_format* hecho = buscaFormato(f, numbers);
        if (hecho) {
            recientes[siguienteReciente] = {f, numbers, hecho};
            // The slots are refilled in turn, 0, 1, 2, 3 and 0 again, so a fifth distinct format
            // replaces the first. A plain format gives null and takes no slot.
            siguienteReciente = (siguienteReciente + 1) % 4;
        }
        return hecho;
    }

    lxw_format* buscaFormato(const Format& f, const char* numbers)
    {
        // The cell's own pattern wins over the date default: writeDate with "yyyy-mm-dd" in
        // `numbers` uses that, and with none it uses "dd/mm/yyyy". A null `numbers` makes an empty
        // array.
        const QByteArray patron = !f.numbers.isEmpty() ? f.numbers.toUtf8() : QByteArray(numbers);
        // A format that asks for nothing becomes null, which the library takes as its default.
        // Colours are tested against negative values because 0 is black, a real colour.
        if (!f.bold && f.size <= 0 && !f.text && patron.isEmpty() && f.border < 0 && !f.wrap && !f.centre &&
            !f.middle && f.fill < 0 && !f.left)
            return nullptr;
        const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6%7%8/%9/%10")
                                .arg(f.bold)
                                .arg(f.size)
                                .arg(f.text)
                                .arg(QString::fromUtf8(patron))
                                .arg(f.border)
                                .arg(f.wrap)
                                .arg(f.centre)
                                .arg(f.middle)
                                .arg(f.fill)
                                .arg(f.left);
        if (lxw_format* known = formats.value(key))
            return known;
        lxw_format* made = workbook_add_format(book);
        if (f.bold)
            format_set_bold(made);
        if (f.size > 0)
            format_set_font_size(made, f.size);
        if (!patron.isEmpty())
            format_set_num_format(made, patron.constData());
        else if (f.text)
            format_set_num_format(made, "@");
        if (f.border >= 0) {
            format_set_border(made, LXW_BORDER_THIN);
            format_set_border_color(made, colorLibro(f.border));
        }
        if (f.wrap)
            format_set_text_wrap(made);
        if (f.centre)
            format_set_align(made, LXW_ALIGN_CENTER);
        if (f.middle)
            format_set_align(made, LXW_ALIGN_VERTICAL_CENTER);
        // Left and centre are both horizontal, so with both set this later call wins; the vertical
        // setting is separate and stays.
        if (f.left)
            format_set_align(made, LXW_ALIGN_LEFT);
        if (f.fill >= 0) {
            format_set_pattern(made, LXW_PATTERN_SOLID);
            format_set_bg_color(made, colorLibro(f.fill));
        }
        formats.insert(key, made);
        return made;
    }
};

namespace {

void checkWrite(lxw_error error, const QString& path)
{
    if (error != LXW_NO_ERROR)
        throw FileError(path, QString::fromUtf8(lxw_strerror(error)));
}

}  // namespace

QString fitToCell(const QString& text)
{
    // UTF-16 units are never fewer than characters, so a text this short fits without the costly
    // conversion.
    if (text.size() <= kCellTextLimit)
        return text;
    // The limit counts characters, not UTF-16 units: a pair of surrogates is one.
    const QList<uint> letras = text.toUcs4();
    if (letras.size() <= kCellTextLimit)
        return text;
    // 32,766 characters plus the ellipsis make exactly 32,767. Cutting the UCS-4 form cannot split
    // a surrogate pair.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(letras.constData()), kCellTextLimit - 1) +
           QChar(0x2026);
}

Workbook::Workbook(const QString& path, const QString& sheetName, Memory memory)
    : impl_(std::make_unique<Impl>()), path_(path)
{
    if (!impl_->folder.isValid())
        throw FileError(path, QStringLiteral("no se pudo crear una carpeta de trabajo"));
    impl_->scratch = impl_->folder.filePath(QStringLiteral("libro.xlsx"));
    impl_->tmpdir = QFile::encodeName(impl_->folder.path());
    lxw_workbook_options opciones{};
    // In this mode the library puts finished rows in a temporary file under `tmpdir`, which must
    // therefore be set before the book is created.
    opciones.constant_memory = memory == Memory::Streamed ? LXW_TRUE : LXW_FALSE;
    opciones.tmpdir = impl_->tmpdir.data();
    impl_->book = workbook_new_opt(QFile::encodeName(impl_->scratch).constData(), &opciones);
    if (!impl_->book)
        throw FileError(path, QStringLiteral("no se pudo crear el libro"));
    const QByteArray name = sheetName.toUtf8();
    // A null name lets the library choose one. A name it rejects, such as one over 31 characters,
    // gives a null sheet.
    impl_->sheet = workbook_add_worksheet(impl_->book, sheetName.isEmpty() ? nullptr : name.constData());
    if (!impl_->sheet)
        throw FileError(path, QStringLiteral("no se pudo crear la hoja"));
}

Workbook::~Workbook()
{
    // Closing is what frees the library's memory. It also writes the scratch file, but that goes
    // away with the folder and `path_` is never touched.
    if (impl_ && impl_->book) {
        workbook_close(impl_->book);
        impl_->book = nullptr;
    }
}

void Workbook::writeText(int row, int col, const QString& text, const Format& format)
{
    if (!impl_->book)
        throw FileError(path_, QStringLiteral("el libro ya está cerrado"));
    // An empty text with a visible format still writes a blank cell, so its border or fill shows;
    // with a plain format the cell is left alone.
    if (text.isEmpty()) {
        if (lxw_format* f = impl_->format(format))
            checkWrite(worksheet_write_blank(impl_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), f),
                  path_);
        return;
    }
    // The text is not shortened here: past the cell limit the library returns an error and this
    // throws, so long texts go through fitToCell first.
    checkWrite(worksheet_write_string(impl_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                 text.toUtf8().constData(), impl_->format(format)),
          path_);
}

void Workbook::writeNumber(int row, int col, double value, const Format& format)
{
    if (!impl_->book)
        throw FileError(path_, QStringLiteral("el libro ya está cerrado"));
    checkWrite(worksheet_write_number(impl_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value,
                                 impl_->format(format)),
          path_);
}

void Workbook::writeDate(int row, int col, const QDate& date, const Format& format)
{
    // In UTC: a date needs no time zone worked out, the cell takes the date as it is.
    writeMoment(row, col, QDateTime(date, QTime(0, 0), Qt::UTC), "dd/mm/yyyy", format);
}

void Workbook::writeDateTime(int row, int col, const QDateTime& moment, const Format& format)
{
    // The moment's own clock time is written, with no change of time zone.
    writeMoment(row, col, moment, "dd/mm/yyyy hh:mm", format);
}

void Workbook::writeMoment(int row, int col, const QDateTime& moment, const char* shownAs, const Format& format)
{
    if (!impl_->book)
        throw FileError(path_, QStringLiteral("el libro ya está cerrado"));
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Only whole seconds are carried over; milliseconds are dropped.
    lxw_datetime when{date.year(), static_cast<uint8_t>(date.month()), static_cast<uint8_t>(date.day()),
                      static_cast<uint8_t>(time.hour()), static_cast<uint8_t>(time.minute()),
                      static_cast<double>(time.second())};
    checkWrite(worksheet_write_datetime(impl_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), &when,
                                   impl_->format(format, shownAs)),
          path_);
}

void Workbook::mergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text,
                          const Format& format)
{
    if (!impl_->book)
        throw FileError(path_, QStringLiteral("el libro ya está cerrado"));
    // The library refuses a range of a single cell, which ends here as a FileError.
    checkWrite(worksheet_merge_range(impl_->sheet, static_cast<lxw_row_t>(firstRow), static_cast<lxw_col_t>(firstCol),
                                     static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastCol),
                                     text.toUtf8().constData(), impl_->format(format)),
               path_);
}

void Workbook::setColumns(int firstCol, int lastCol, double width, const Format& format)
{
    if (!impl_->book)
        throw FileError(path_, QStringLiteral("el libro ya está cerrado"));
    checkWrite(worksheet_set_column(impl_->sheet, static_cast<lxw_col_t>(firstCol), static_cast<lxw_col_t>(lastCol), width,
                               impl_->format(format)),
          path_);
}

void Workbook::close()
{
    if (!impl_->book)
        throw FileError(path_, QStringLiteral("el libro ya está cerrado"));
    lxw_workbook* book = impl_->book;
    // Cleared before closing because workbook_close frees the book even when it fails; otherwise
    // the destructor would close it a second time.
    impl_->book = nullptr;
    checkWrite(workbook_close(book), path_);

    QFile scratch(impl_->scratch);
    if (!scratch.open(QIODevice::ReadOnly))
        throw FileError(path_, scratch.errorString());
    const QByteArray bytes = scratch.readAll();
    // readAll returns whatever it got before an error, so the length is compared too, and a
    // partial read never replaces the user's file.
    if (scratch.error() != QFileDevice::NoError || bytes.size() != scratch.size())
        throw FileError(path_, scratch.errorString());
    writeFileAtomically(path_, bytes);
}

}  // namespace kalmeo::platform
