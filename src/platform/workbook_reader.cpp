#include "platform/workbook_reader.h"

#include "platform/paths.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <vector>

namespace kalmeo::platform {

namespace {

// Progress is told once in so many cells: often enough for a bar, seldom enough to cost nothing.
constexpr qint64 kCellsPerProgress = 4096;

std::atomic<qint64>& memberLimit()
{
    static std::atomic<qint64> limit{kDefaultWorkbookMemberLimit};
    return limit;
}

std::mutex& sheetLimitsMutex()
{
    static std::mutex m;
    return m;
}

SheetLimits& sheetLimitsInForce()
{
    static SheetLimits limits;
    return limits;
}

QString megabytes(qint64 bytes)
{
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

// The refusal of a sheet that holds more than any workbook the program reads.
FileError tooMuch(const QString& path, const QString& what, qint64 limit)
{
    return FileError(path, QStringLiteral("El archivo es demasiado grande o está dañado: trae más de %1 %2, más de lo "
                                          "que trae cualquier libro de los que lee el programa.")
                               .arg(QLocale(QLocale::Spanish, QLocale::Chile).toString(limit), what));
}

quint32 zipU32(const QByteArray& b, qsizetype i)
{
    if (i < 0 || i + 4 > b.size())
        return 0;
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
           quint32(quint8(b[i + 3])) << 24;
}

quint16 zipU16(const QByteArray& b, qsizetype i)
{
    if (i < 0 || i + 2 > b.size())
        return 0;
    return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8);
}

// "B12" as (12, 2).
std::pair<int, int> cellPosition(QStringView ref)
{
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), col};
}

QString xmlText(QXmlStreamReader& x, QStringView closing)
{
    // The text of every <t> inside the element (rich text has several runs).
    QString r;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("t"))
            r += x.readElementText();
        else if (x.isEndElement() && x.name() == closing)
            break;
    }
    return r;
}

// Spreadsheet serial days (1900 system) as a moment.
QDateTime fromSerial(double serial)
{
    const qint64 ms = qint64(serial * 86400000.0 + 0.5);
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
}

bool isDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (code.isEmpty())
        return false;
    // A custom format is a date one when it shows days, months or years outside quoted text.
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (!quoted && c == QLatin1Char('['))
            i = code.indexOf(QLatin1Char(']'), i) < 0 ? code.size() : code.indexOf(QLatin1Char(']'), i);
        else if (!quoted && QStringLiteral("dmyDMY").contains(c))
            return true;
    }
    return false;
}

std::vector<bool> dateStyles(const QString& path, const QByteArray& zip)
{
    std::vector<bool> r;
    const auto styles = zipMember(zip, QStringLiteral("xl/styles.xml"), path);
    if (!styles)
        return r;
    std::map<int, QString> codes;
    QXmlStreamReader x(*styles);
    bool inCells = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt")) {
            codes[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                x.attributes().value(QLatin1String("formatCode")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
            inCells = true;
        } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
            inCells = false;
        } else if (inCells && x.isStartElement() && x.name() == QLatin1String("xf")) {
            const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
            r.push_back(isDateFormat(id, codes.count(id) ? codes[id] : QString()));
        }
    }
    return r;
}

SheetCell numberCell(const QString& raw, bool asDate)
{
    SheetCell c;
    if (!asDate) {
        c.kind = SheetCell::Kind::Number;
        c.text = raw;
        return c;
    }
    const double serial = raw.toDouble();
    c.moment = fromSerial(serial);
    const bool withTime = c.moment.time() != QTime(0, 0);
    c.kind = withTime ? SheetCell::Kind::DateTime : SheetCell::Kind::Date;
    c.text = c.moment.toString(withTime ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    return c;
}

std::optional<SheetData> readXlsx(const QString& path, const QByteArray& zip, const QString& sheetName,
                                  const SheetProgress& progress)
{
    const auto workbook = zipMember(zip, QStringLiteral("xl/workbook.xml"), path);
    const auto rels = zipMember(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), path);
    if (!workbook || !rels)
        throw FileError(path, QStringLiteral("El archivo no es un libro de Excel válido."));
    QString relId;
    for (QXmlStreamReader x(*workbook); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("sheet") &&
            (sheetName.isEmpty() ||
             x.attributes().value(QLatin1String("name")).compare(sheetName, Qt::CaseInsensitive) == 0)) {
            for (const auto& a : x.attributes())
                if (a.name() == QLatin1String("id"))
                    relId = a.value().toString();
            break;
        }
    }
    if (relId.isEmpty())
        return std::nullopt;
    QString target;
    for (QXmlStreamReader x(*rels); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("Relationship") &&
            x.attributes().value(QLatin1String("Id")) == relId)
            target = x.attributes().value(QLatin1String("Target")).toString();
    }
    if (target.startsWith(QLatin1Char('/')))
        target = target.mid(1);
    else
        target = QStringLiteral("xl/") + target;
    const auto sheet = zipMember(zip, target, path);
    if (!sheet)
        throw FileError(path, QStringLiteral("El libro no trae la hoja \"%1\".").arg(sheetName));

    const SheetLimits limits = sheetLimits();
    const QString strings = QStringLiteral("textos compartidos");
    std::vector<QString> shared;
    if (const auto sst = zipMember(zip, QStringLiteral("xl/sharedStrings.xml"), path)) {
        qint64 characters = 0;
        for (QXmlStreamReader x(*sst); !x.atEnd();) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            // What the table says it holds is no measure of what it holds, but one that says more
            // than the bound is refused before a string of it is read.
            if (x.name() == QLatin1String("sst") &&
                x.attributes().value(QLatin1String("uniqueCount")).toLongLong() > limits.sharedStrings)
                throw tooMuch(path, strings, limits.sharedStrings);
            if (x.name() != QLatin1String("si"))
                continue;
            if (qint64(shared.size()) >= limits.sharedStrings)
                throw tooMuch(path, strings, limits.sharedStrings);
            shared.push_back(xmlText(x, u"si"));
            characters += shared.back().size();
            if (characters > limits.sharedCharacters)
                throw tooMuch(path, QStringLiteral("caracteres de textos compartidos"), limits.sharedCharacters);
        }
    }
    const std::vector<bool> dates = dateStyles(path, zip);

    SheetData data;
    QXmlStreamReader x(*sheet);
    qint64 cells = 0;
    qint64 valued = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("c"))
            continue;
        if (progress && ++cells % kCellsPerProgress == 0)
            progress(x.characterOffset(), sheet->size());
        const auto pos = cellPosition(x.attributes().value(QLatin1String("r")));
        if (pos.first > limits.rows || pos.second > limits.columns)
            throw FileError(path, QStringLiteral("El archivo está dañado: la hoja \"%1\" trae una celda (%2) más allá de "
                                                 "la última fila o columna de una planilla.")
                                      .arg(sheetName, x.attributes().value(QLatin1String("r")).left(40).toString()));
        const QString type = x.attributes().value(QLatin1String("t")).toString();
        const qsizetype style = x.attributes().value(QLatin1String("s")).toInt();
        QString value;
        bool hasValue = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("v")) {
                value = x.readElementText();
                hasValue = true;
            } else if (x.isStartElement() && x.name() == QLatin1String("is")) {
                value = xmlText(x, u"is");
                hasValue = true;
            } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
                break;
            }
        }
        if (!hasValue)
            continue;
        if (++valued > limits.cells)
            throw tooMuch(path, QStringLiteral("celdas con datos"), limits.cells);
        SheetCell c;
        if (type == QLatin1String("s")) {
            const qsizetype i = value.toLongLong();
            c.kind = SheetCell::Kind::Text;
            c.text = i >= 0 && size_t(i) < shared.size() ? shared[size_t(i)] : QString();
        } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")) {
            c.kind = SheetCell::Kind::Text;
            c.text = value;
        } else if (type == QLatin1String("b") || type == QLatin1String("e")) {
            c.kind = type == QLatin1String("e") ? SheetCell::Kind::Error : SheetCell::Kind::Text;
            c.text = value;
        } else {
            c = numberCell(value, style >= 0 && size_t(style) < dates.size() && dates[size_t(style)]);
        }
        data.set(pos.first, pos.second, std::move(c));
    }
    if (x.hasError())
        throw FileError(path, QStringLiteral("La hoja \"%1\" no se puede leer: %2").arg(sheetName, x.errorString()));
    return data;
}

std::optional<SheetData> readXls(const QString& path, const QString& sheetName, const SheetProgress& progress)
{
    const void* handle = nullptr;
    const QByteArray local = QFile::encodeName(path);
    if (freexl_open(local.constData(), &handle) != FREEXL_OK) {
        freexl_close(handle);
        throw FileError(path, QStringLiteral("El archivo no es un libro de Excel válido."));
    }
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        throw FileError(path, QStringLiteral("El libro no se puede leer."));
    for (unsigned short i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, i, &name) != FREEXL_OK || !name ||
            (!sheetName.isEmpty() && QString::fromUtf8(name).compare(sheetName, Qt::CaseInsensitive) != 0))
            continue;
        if (freexl_select_active_worksheet(handle, i) != FREEXL_OK)
            throw FileError(path, QStringLiteral("La hoja \"%1\" no se puede leer.").arg(sheetName));
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
            throw FileError(path, QStringLiteral("La hoja \"%1\" no se puede leer.").arg(sheetName));
        const SheetLimits limits = sheetLimits();
        qint64 valued = 0;
        SheetData data;
        for (unsigned int r = 0; r < rows; ++r) {
            if (progress && r % 256 == 0)
                progress(r, rows);
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    throw FileError(path, QStringLiteral("La hoja \"%1\" no se puede leer.").arg(sheetName));
                SheetCell cell;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.kind = SheetCell::Kind::Number;
                    cell.text = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.kind = SheetCell::Kind::Number;
                    cell.text = QString::number(v.value.double_value, 'g', 15);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_TIME:
                    cell.kind = SheetCell::Kind::Text;
                    cell.text = QString::fromUtf8(v.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                    cell.kind = SheetCell::Kind::Date;
                    cell.text = QString::fromUtf8(v.value.text_value);
                    cell.moment = QDateTime(QDate::fromString(cell.text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
                    break;
                case FREEXL_CELL_DATETIME:
                    cell.kind = SheetCell::Kind::DateTime;
                    cell.text = QString::fromUtf8(v.value.text_value);
                    cell.moment = QDateTime::fromString(cell.text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                    break;
                default:
                    continue;
                }
                if (++valued > limits.cells)
                    throw tooMuch(path, QStringLiteral("celdas con datos"), limits.cells);
                data.set(int(r) + 1, int(c) + 1, std::move(cell));
            }
        }
        return data;
    }
    return std::nullopt;
}

}  // namespace

const SheetCell& SheetData::cell(int row, int col) const
{
    static const SheetCell empty;
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? empty : it->second;
}

void setWorkbookMemberLimit(qint64 bytes)
{
    memberLimit().store(bytes > 0 ? bytes : kDefaultWorkbookMemberLimit);
}

qint64 workbookMemberLimit()
{
    return memberLimit().load();
}

void setSheetLimits(const SheetLimits& limits)
{
    const std::lock_guard lock(sheetLimitsMutex());
    sheetLimitsInForce() = limits;
}

SheetLimits sheetLimits()
{
    const std::lock_guard lock(sheetLimitsMutex());
    return sheetLimitsInForce();
}

std::optional<QByteArray> zipMember(const QByteArray& zip, const QString& name, const QString& path)
{
    qsizetype end = zip.size() - 22;
    while (end >= 0 && zipU32(zip, end) != 0x06054b50)
        --end;
    if (end < 0)
        return std::nullopt;
    qsizetype p = zipU32(zip, end + 16);
    for (int n = zipU16(zip, end + 10); n > 0; --n) {
        if (zipU32(zip, p) != 0x02014b50)
            return std::nullopt;
        const int method = zipU16(zip, p + 10);
        // The sizes the directory declares are not trusted: the output is measured as it comes.
        const qsizetype packed = zipU32(zip, p + 20);
        const int nameLength = zipU16(zip, p + 28), extra = zipU16(zip, p + 30), comment = zipU16(zip, p + 32);
        const qsizetype local = zipU32(zip, p + 42);
        if (QString::fromUtf8(zip.mid(p + 46, nameLength)) == name) {
            const qsizetype start = local + 30 + zipU16(zip, local + 26) + zipU16(zip, local + 28);
            if (start < 0 || start > zip.size())
                return std::nullopt;
            // A stored member is as long as the directory says, within the file; a deflated one ends
            // where its stream ends.
            const QByteArrayView rest = QByteArrayView(zip).sliced(start);
            const QByteArrayView raw = method == 0 ? rest.first(std::min<qsizetype>(packed, rest.size())) : rest;
            const qint64 limit = workbookMemberLimit();
            const auto tooLarge = [&] {
                return FileError(path, QStringLiteral("El archivo es demasiado grande o está dañado: su parte \"%1\" "
                                                      "pasa de %2 MB al descomprimirla.")
                                           .arg(name, megabytes(limit)));
            };
            if (method == 0) {
                // Stored whole: its declared size is where it ends.
                if (packed > limit)
                    throw FileError(path, QStringLiteral("El archivo es demasiado grande o está dañado: su parte \"%1\", "
                                                         "guardada sin comprimir, declara %2 MB, más de los %3 MB que "
                                                         "el programa lee de una parte.")
                                              .arg(name, megabytes(packed), megabytes(limit)));
                if (packed > rest.size())
                    throw FileError(path, QStringLiteral("El archivo está dañado o incompleto: su parte \"%1\" declara "
                                                         "%2 bytes y el archivo termina antes.")
                                              .arg(name)
                                              .arg(packed));
                return raw.toByteArray();
            }
            if (method != 8)
                return std::nullopt;
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            struct Ender {
                z_stream* z;
                ~Ender() { inflateEnd(z); }
            } ender{&z};
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
            z.avail_in = uInt(raw.size());
            QByteArray out;
            char chunk[64 * 1024];
            for (;;) {
                z.next_out = reinterpret_cast<Bytef*>(chunk);
                z.avail_out = sizeof chunk;
                const int r = inflate(&z, Z_NO_FLUSH);
                if (r != Z_OK && r != Z_STREAM_END)
                    return std::nullopt;  // damaged, or cut short
                const qsizetype got = qsizetype(sizeof chunk) - qsizetype(z.avail_out);
                if (out.size() + got > limit)
                    throw tooLarge();
                out.append(chunk, got);
                if (r == Z_STREAM_END)
                    return out;
            }
        }
        p += 46 + nameLength + extra + comment;
    }
    return std::nullopt;
}

std::optional<SheetData> readSheet(const QString& path, const QString& sheetName, const SheetProgress& progress)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(path, QStringLiteral("No se puede abrir el archivo: %1").arg(f.errorString()));
    const QByteArray head = f.peek(8);
    if (head.startsWith("PK\x03\x04"))
        return readXlsx(path, f.readAll(), sheetName, progress);
    if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")) || head.startsWith(QByteArray::fromHex("0908")) ||
        head.startsWith(QByteArray::fromHex("0904")) || head.startsWith(QByteArray::fromHex("0902"))) {
        f.close();
        return readXls(path, sheetName, progress);
    }
    throw FileError(path, QStringLiteral("El archivo no es un libro de Excel (.xls o .xlsx); puede ser una página "
                                         "web o un texto guardado con ese nombre."));
}

}  // namespace kalmeo::platform
