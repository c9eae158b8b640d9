#include "platform/workbook_reader.h"

#include "platform/paths.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

namespace kalmeo::platform {

namespace {

// Progress is told once in so many cells: often enough for a bar, seldom enough to cost nothing.
constexpr qint64 kCellsPerProgress = 4096;

// What one element of a part may be: no workbook's tag holds more than a few hundred bytes nor its
// text more than a cell's 32,767 characters, and the XML reader holds an element whole (and
// compares each attribute of a tag with every other), so a longer one is damage.
constexpr qint64 kTagMost = 64 * 1024;
constexpr qint64 kTextMost = 1024 * 1024;
// A sheet's elements nest a handful deep; the reader keeps a record of every open one.
constexpr int kDepthMost = 64;

// What the read keeps, as the heap holds it: a cell is a node of the sheet's map (96 bytes with
// the heap's own), a text its characters in UTF-16 beside its header and the heap's rounding.
constexpr qint64 kCellHeld = 96;
qint64 textHeld(qsizetype characters)
{
    return 48 + 2 * qint64(characters);
}
// FreeXL sets aside, at its open, 16 bytes for every cell each sheet declares and a pointer and a
// block for every shared string the table declares.
constexpr qint64 kFreeXlCell = 16;
constexpr qint64 kFreeXlString = 40;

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

QString grouped(qint64 n)
{
    return QLocale(QLocale::Spanish, QLocale::Chile).toString(n);
}

// The refusal of a sheet that holds more than any workbook the program reads.
FileError tooMuch(const QString& path, const QString& what, qint64 limit)
{
    return FileError(path, QStringLiteral("El archivo es demasiado grande o está dañado: trae más de %1 %2, más de lo "
                                          "que trae cualquier libro de los que lee el programa.")
                               .arg(grouped(limit), what));
}

// The memory one read holds, counted as it is taken: a read that would pass the bound is refused
// at that moment, naming what it was reading.
class ReadMemory {
public:
    explicit ReadMemory(const QString& path) : path_(path) {}

    void take(qint64 bytes, const QString& what)
    {
        held_ += bytes;
        if (held_ > kWorkbookReadMemory)
            throw FileError(path_, QStringLiteral("El archivo es demasiado grande o está dañado: con %1 pasa de los %2 "
                                                  "MB de memoria que el programa dedica a leer un libro.")
                                       .arg(what, megabytes(kWorkbookReadMemory)));
    }
    qint64 left() const { return kWorkbookReadMemory - held_; }

private:
    QString path_;
    qint64 held_ = 0;
};

quint32 zipU32(QByteArrayView b, qsizetype i)
{
    if (i < 0 || i + 4 > b.size())
        return 0;
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
           quint32(quint8(b[i + 3])) << 24;
}

quint16 zipU16(QByteArrayView b, qsizetype i)
{
    if (i < 0 || i + 2 > b.size())
        return 0;
    return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8);
}

// --- The archive ---------------------------------------------------------------------------------

struct ZipEntry {
    QString name;
    bool deflated = false;
    QByteArrayView raw;  // stored: the member; deflated: from its start to the end of the file
};

// The member of that name, as the directory places it; nullopt when the archive has none or its
// directory is damaged. A stored member declaring more than the bound, or more than the file holds,
// is refused.
std::optional<ZipEntry> findMember(const QByteArray& zip, const QString& name, const QString& path)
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
            const QByteArrayView rest = QByteArrayView(zip).sliced(start);
            if (method == 0) {
                const qint64 limit = workbookMemberLimit();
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
                return ZipEntry{name, false, rest.first(packed)};
            }
            if (method != 8)
                return std::nullopt;
            // A deflated member ends where its stream ends.
            return ZipEntry{name, true, rest};
        }
        p += 46 + nameLength + extra + comment;
    }
    return std::nullopt;
}

// A member inflated a slice at a time, never whole: a part of any size takes one slice of memory.
// Past workbookMemberLimit() bytes it is refused as too large.
class MemberStream {
public:
    MemberStream(const ZipEntry& entry, const QString& path) : entry_(entry), path_(path), limit_(workbookMemberLimit())
    {
        if (!entry_.deflated)
            return;
        if (inflateInit2(&z_, -MAX_WBITS) != Z_OK) {
            damaged_ = true;
            return;
        }
        inflating_ = true;
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry_.raw.data()));
        z_.avail_in = uInt(std::min<qsizetype>(entry_.raw.size(), std::numeric_limits<uInt>::max()));
    }
    ~MemberStream()
    {
        if (inflating_)
            inflateEnd(&z_);
    }
    MemberStream(const MemberStream&) = delete;
    MemberStream& operator=(const MemberStream&) = delete;

    // The next slice; empty at the member's end, or where its stream is damaged (damaged() then).
    QByteArrayView next()
    {
        if (ended_ || damaged_)
            return {};
        if (!entry_.deflated) {
            const QByteArrayView slice = entry_.raw.sliced(position_, std::min<qsizetype>(sizeof chunk_, entry_.raw.size() - position_));
            position_ += slice.size();
            ended_ = position_ >= entry_.raw.size();
            return slice;
        }
        z_.next_out = reinterpret_cast<Bytef*>(chunk_);
        z_.avail_out = sizeof chunk_;
        const int r = inflate(&z_, Z_NO_FLUSH);
        const qsizetype got = qsizetype(sizeof chunk_) - qsizetype(z_.avail_out);
        if ((r != Z_OK && r != Z_STREAM_END) || (r == Z_OK && got == 0)) {
            damaged_ = true;  // damaged, or cut short
            return {};
        }
        inflated_ += got;
        if (inflated_ > limit_)
            throw FileError(path_, QStringLiteral("El archivo es demasiado grande o está dañado: su parte \"%1\" "
                                                  "pasa de %2 MB al descomprimirla.")
                                       .arg(entry_.name, megabytes(limit_)));
        ended_ = r == Z_STREAM_END;
        return QByteArrayView(chunk_, got);
    }
    bool damaged() const { return damaged_; }
    // How far the read has gone in the file's bytes of the member, and their whole.
    qint64 done() const { return entry_.deflated ? qint64(z_.total_in) : position_; }
    qint64 total() const { return entry_.raw.size(); }

private:
    ZipEntry entry_;
    QString path_;
    qint64 limit_;
    z_stream z_{};
    bool inflating_ = false;
    bool ended_ = false;
    bool damaged_ = false;
    qint64 inflated_ = 0;
    qsizetype position_ = 0;
    char chunk_[64 * 1024];
};

// Watches a part's bytes before the XML reader sees them, which holds a tag, a text or a comment
// whole: one longer than any workbook holds is damage, and so is a document type, which no part of
// a workbook declares and which could define entities of its own. Empty while all is well.
class TokenGuard {
public:
    QString scan(QByteArrayView bytes)
    {
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p < end) {
            if (state_ == State::Text) {
                const void* open = std::memchr(p, '<', size_t(end - p));
                const char* stop = open ? static_cast<const char*>(open) : end;
                run_ += stop - p;
                if (run_ > kTextMost)
                    return QStringLiteral("un texto de más de %1 MB").arg(megabytes(kTextMost));
                p = stop;
                if (p < end) {
                    begin(State::Open);
                    ++p;
                }
                continue;
            }
            const char c = *p++;
            ++run_;
            switch (state_) {
            case State::Text:
                break;
            case State::Open:
                if (c == '!') {
                    state_ = State::Bang;
                    lead_.clear();
                } else if (c == '?') {
                    state_ = State::Instruction;
                } else {
                    state_ = State::Tag;
                    if (c == '"' || c == '\'')
                        quote_ = c;
                    else if (c == '>')
                        begin(State::Text);
                }
                break;
            case State::Bang: {
                lead_ += c;
                static const QByteArray comment("--"), cdata("[CDATA[");
                if (lead_ == comment)
                    state_ = State::Comment;
                else if (lead_ == cdata)
                    state_ = State::CData;
                else if (!comment.startsWith(lead_) && !cdata.startsWith(lead_))
                    return QStringLiteral("una declaración de tipo de documento");
                break;
            }
            case State::Tag:
                if (quote_) {
                    if (c == quote_)
                        quote_ = 0;
                } else if (c == '"' || c == '\'') {
                    quote_ = c;
                } else if (c == '>') {
                    begin(State::Text);
                    break;
                }
                if (run_ > kTagMost)
                    return QStringLiteral("una etiqueta de más de %1 KB").arg(kTagMost / 1024);
                break;
            case State::Comment:
            case State::CData:
            case State::Instruction: {
                const char closing = state_ == State::Comment ? '-' : state_ == State::CData ? ']' : '?';
                const bool two = state_ != State::Instruction;
                if (c == '>' && last1_ == closing && (!two || last2_ == closing)) {
                    begin(State::Text);
                    break;
                }
                last2_ = last1_;
                last1_ = c;
                if (run_ > kTextMost)
                    return QStringLiteral("un comentario o un bloque de más de %1 MB").arg(megabytes(kTextMost));
                break;
            }
            }
        }
        return {};
    }

private:
    enum class State { Text, Open, Bang, Tag, Comment, CData, Instruction };
    void begin(State s)
    {
        state_ = s;
        run_ = s == State::Text ? 0 : 1;
        quote_ = 0;
        last1_ = last2_ = 0;
    }
    State state_ = State::Text;
    qint64 run_ = 0;
    char quote_ = 0;
    char last1_ = 0, last2_ = 0;
    QByteArray lead_;
};

// One part of the workbook read token by token as it is inflated, within the bounds above.
class XmlPart {
public:
    XmlPart(const ZipEntry& entry, const QString& path) : in_(entry, path), path_(path), name_(entry.name) {}

    // The next token; false at the part's end or where it is damaged (check() tells which).
    // Throws FileError for a part past a bound.
    bool next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = x_.readNext();
            if (t == QXmlStreamReader::Invalid) {
                if (x_.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                    continue;
                return false;
            }
            if (t == QXmlStreamReader::EndDocument)
                return false;
            if (t == QXmlStreamReader::StartElement && ++depth_ > kDepthMost)
                throw FileError(path_, QStringLiteral("El archivo está dañado: su parte \"%1\" anida más de %2 elementos.")
                                           .arg(name_)
                                           .arg(kDepthMost));
            if (t == QXmlStreamReader::EndElement)
                --depth_;
            return true;
        }
    }

    QXmlStreamReader& reader() { return x_; }
    int depth() const { return depth_; }
    qint64 done() const { return in_.done(); }
    qint64 total() const { return in_.total(); }

    // The text of the element whose start was just read: of its <t> children alone with `runsOnly`
    // (rich text comes in several runs), of all its text otherwise. One longer than `most`
    // characters throws what `tooLong` gives.
    QString text(bool runsOnly, qint64 most, const std::function<FileError()>& tooLong)
    {
        QString r;
        const int own = depth_;
        int inRun = 0;
        while (next()) {
            const auto t = x_.tokenType();
            if (t == QXmlStreamReader::StartElement) {
                if (runsOnly && x_.name() == QLatin1String("t"))
                    ++inRun;
            } else if (t == QXmlStreamReader::EndElement) {
                if (depth_ < own)
                    break;
                if (runsOnly && x_.name() == QLatin1String("t"))
                    --inRun;
            } else if (t == QXmlStreamReader::Characters && (!runsOnly || inRun > 0)) {
                r += x_.text();
                if (r.size() > most)
                    throw tooLong();
            }
        }
        return r;
    }

    // The reader's error, once it has stopped: empty when the part ended as a whole document.
    QString failure() const
    {
        if (!x_.hasError())
            return {};
        if (in_.damaged())
            return QStringLiteral("sus datos comprimidos están dañados");
        return x_.errorString();
    }

    // Throws FileError when the part stopped on damage.
    void check() const
    {
        if (const QString why = failure(); !why.isEmpty())
            throw FileError(path_, QStringLiteral("El archivo está dañado: su parte \"%1\" no se puede leer: %2")
                                       .arg(name_, why));
    }

private:
    bool feed()
    {
        const QByteArrayView slice = in_.next();
        if (slice.isEmpty())
            return false;
        if (const QString why = guard_.scan(slice); !why.isEmpty())
            throw FileError(path_, QStringLiteral("El archivo está dañado: su parte \"%1\" trae %2.").arg(name_, why));
        x_.addData(slice.toByteArray());
        return true;
    }

    MemberStream in_;
    TokenGuard guard_;
    QXmlStreamReader x_;
    QString path_;
    QString name_;
    int depth_ = 0;
};

// "B12" as (12, 2). A reference past the last column stops counting there.
std::pair<int, int> cellPosition(QStringView ref, int columns)
{
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        if (col <= columns)
            col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const qint64 row = ref.mid(i).toLongLong(&ok);
    return {ok ? int(std::min<qint64>(row, std::numeric_limits<int>::max())) : 0, col};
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

std::vector<bool> dateStyles(const QString& path, const QByteArray& zip, ReadMemory& memory)
{
    std::vector<bool> r;
    const auto styles = findMember(zip, QStringLiteral("xl/styles.xml"), path);
    if (!styles)
        return r;
    const QString formats = QStringLiteral("sus formatos de número");
    std::map<int, QString> codes;
    XmlPart x(*styles, path);
    bool inCells = false;
    while (x.next()) {
        const QXmlStreamReader& s = x.reader();
        if (s.isStartElement() && s.name() == QLatin1String("numFmt")) {
            const QString code = s.attributes().value(QLatin1String("formatCode")).toString();
            memory.take(kCellHeld + textHeld(code.size()), formats);
            codes[s.attributes().value(QLatin1String("numFmtId")).toInt()] = code;
        } else if (s.isStartElement() && s.name() == QLatin1String("cellXfs")) {
            inCells = true;
        } else if (s.isEndElement() && s.name() == QLatin1String("cellXfs")) {
            inCells = false;
        } else if (inCells && s.isStartElement() && s.name() == QLatin1String("xf")) {
            const int id = s.attributes().value(QLatin1String("numFmtId")).toInt();
            if (r.size() % (8 * 1024 * 1024) == 0)
                memory.take(1024 * 1024, formats);
            r.push_back(isDateFormat(id, codes.count(id) ? codes[id] : QString()));
        }
    }
    x.check();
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

// The relationship id of the sheet of that name in the workbook's part (the first sheet's for an
// empty name); empty when it has none.
QString sheetRelation(const QString& path, const ZipEntry& workbook, const QString& sheetName)
{
    XmlPart x(workbook, path);
    while (x.next()) {
        const QXmlStreamReader& s = x.reader();
        if (s.isStartElement() && s.name() == QLatin1String("sheet") &&
            (sheetName.isEmpty() ||
             s.attributes().value(QLatin1String("name")).compare(sheetName, Qt::CaseInsensitive) == 0)) {
            for (const auto& a : s.attributes())
                if (a.name() == QLatin1String("id"))
                    return a.value().toString();
            return {};
        }
    }
    x.check();
    return {};
}

QString relationTarget(const QString& path, const ZipEntry& rels, const QString& relId)
{
    XmlPart x(rels, path);
    while (x.next()) {
        const QXmlStreamReader& s = x.reader();
        if (s.isStartElement() && s.name() == QLatin1String("Relationship") &&
            s.attributes().value(QLatin1String("Id")) == relId)
            return s.attributes().value(QLatin1String("Target")).toString();
    }
    x.check();
    return {};
}

std::optional<SheetData> readXlsx(const QString& path, const QByteArray& zip, const QString& sheetName,
                                  const SheetProgress& progress, ReadMemory& memory)
{
    const auto workbook = findMember(zip, QStringLiteral("xl/workbook.xml"), path);
    const auto rels = findMember(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), path);
    if (!workbook || !rels)
        throw FileError(path, QStringLiteral("El archivo no es un libro de Excel válido."));
    const QString relId = sheetRelation(path, *workbook, sheetName);
    if (relId.isEmpty())
        return std::nullopt;
    QString target = relationTarget(path, *rels, relId);
    if (target.startsWith(QLatin1Char('/')))
        target = target.mid(1);
    else
        target = QStringLiteral("xl/") + target;
    const auto sheet = findMember(zip, target, path);
    if (!sheet)
        throw FileError(path, QStringLiteral("El libro no trae la hoja \"%1\".").arg(sheetName));

    const SheetLimits limits = sheetLimits();
    const QString strings = QStringLiteral("textos compartidos");
    const QString stringsHeld = QStringLiteral("sus textos compartidos");
    std::vector<QString> shared;
    if (const auto sst = findMember(zip, QStringLiteral("xl/sharedStrings.xml"), path)) {
        qint64 characters = 0;
        const auto tooManyCharacters = [&] {
            return tooMuch(path, QStringLiteral("caracteres de textos compartidos"), limits.sharedCharacters);
        };
        XmlPart x(*sst, path);
        while (x.next()) {
            const QXmlStreamReader& s = x.reader();
            if (!s.isStartElement())
                continue;
            // What the table says it holds is no measure of what it holds, but one that says more
            // than the bound is refused before a string of it is read.
            if (s.name() == QLatin1String("sst") &&
                s.attributes().value(QLatin1String("uniqueCount")).toLongLong() > limits.sharedStrings)
                throw tooMuch(path, strings, limits.sharedStrings);
            if (s.name() != QLatin1String("si"))
                continue;
            if (qint64(shared.size()) >= limits.sharedStrings)
                throw tooMuch(path, strings, limits.sharedStrings);
            const qint64 most = std::min(limits.sharedCharacters - characters, memory.left() / 2);
            const QString text = x.text(true, most, [&] {
                return limits.sharedCharacters - characters <= memory.left() / 2
                           ? tooManyCharacters()
                           : FileError(path, QStringLiteral("El archivo es demasiado grande o está dañado: con %1 pasa "
                                                            "de los %2 MB de memoria que el programa dedica a leer un "
                                                            "libro.")
                                                 .arg(stringsHeld, megabytes(kWorkbookReadMemory)));
            });
            // A slot of the table (which grows by doubling), and the text's own.
            memory.take(2 * qint64(sizeof(QString)) + textHeld(text.size()), stringsHeld);
            characters += text.size();
            if (characters > limits.sharedCharacters)
                throw tooManyCharacters();
            shared.push_back(text);
        }
        x.check();
    }
    const std::vector<bool> dates = dateStyles(path, zip, memory);

    const QString cellsHeld = QStringLiteral("sus celdas");
    const auto cellTooLong = [&] {
        return FileError(path, QStringLiteral("El archivo es demasiado grande o está dañado: con %1 pasa de los %2 MB de "
                                              "memoria que el programa dedica a leer un libro.")
                                   .arg(cellsHeld, megabytes(kWorkbookReadMemory)));
    };
    SheetData data;
    XmlPart x(*sheet, path);
    qint64 cells = 0;
    qint64 valued = 0;
    while (x.next()) {
        const QXmlStreamReader& s = x.reader();
        if (!s.isStartElement() || s.name() != QLatin1String("c"))
            continue;
        if (progress && ++cells % kCellsPerProgress == 0)
            progress(x.done(), x.total());
        const auto pos = cellPosition(s.attributes().value(QLatin1String("r")), limits.columns);
        if (pos.first > limits.rows || pos.second > limits.columns)
            throw FileError(path, QStringLiteral("El archivo está dañado: la hoja \"%1\" trae una celda (%2) más allá de "
                                                 "la última fila o columna de una planilla.")
                                      .arg(sheetName, s.attributes().value(QLatin1String("r")).left(40).toString()));
        const QString type = s.attributes().value(QLatin1String("t")).toString();
        const qsizetype style = s.attributes().value(QLatin1String("s")).toInt();
        QString value;
        bool hasValue = false;
        const int own = x.depth();
        while (x.next()) {
            if (s.isStartElement() && (s.name() == QLatin1String("v") || s.name() == QLatin1String("is"))) {
                value = x.text(s.name() == QLatin1String("is"), memory.left() / 2, cellTooLong);
                hasValue = true;
            } else if (s.isEndElement() && x.depth() < own) {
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
        // A shared string's text is the table's; any other is the cell's own.
        memory.take(kCellHeld + (type == QLatin1String("s") ? 0 : textHeld(c.text.size())), cellsHeld);
        data.set(pos.first, pos.second, std::move(c));
    }
    if (const QString why = x.failure(); !why.isEmpty())
        throw FileError(path, QStringLiteral("La hoja \"%1\" no se puede leer: %2").arg(sheetName, why));
    return data;
}

// --- The older format ----------------------------------------------------------------------------

// What an .xls declares, read from its own records before FreeXL sets memory aside for it.
struct XlsDeclares {
    qint64 cells = 0;        // rows by columns, every sheet's dimensions together
    qint64 strings = 0;      // the shared strings the table declares
    qint64 stringBytes = 0;  // the table's records
};

// The workbook's stream of an OLE2 compound file (the "Workbook" of BIFF8, the "Book" of BIFF5);
// nullopt when its structure can't be followed.
std::optional<QByteArray> oleWorkbookStream(const QByteArray& f)
{
    const QByteArrayView file(f);
    if (file.size() < 512)
        return std::nullopt;
    const int shift = zipU16(file, 0x1E);
    const int miniShift = zipU16(file, 0x20);
    if ((shift != 9 && shift != 12) || miniShift != 6)
        return std::nullopt;
    const qint64 sectorSize = qint64(1) << shift;
    const qint64 sectors = (file.size() - sectorSize + sectorSize - 1) / sectorSize;
    if (sectors <= 0)
        return std::nullopt;
    constexpr quint32 kEnd = 0xFFFFFFFE;
    const auto sectorAt = [&](quint32 s) -> std::optional<QByteArrayView> {
        if (s >= quint64(sectors))
            return std::nullopt;
        const qint64 offset = (qint64(s) + 1) * sectorSize;
        return file.sliced(offset, std::min(sectorSize, file.size() - offset));
    };
    // The sectors of the allocation table: 109 in the header, the rest in a chain of their own.
    std::vector<quint32> fatSectors;
    for (int i = 0; i < 109; ++i)
        if (const quint32 s = zipU32(file, 0x4C + 4 * i); s < 0xFFFFFFFA)
            fatSectors.push_back(s);
    quint32 difat = zipU32(file, 0x44);
    for (quint32 n = zipU32(file, 0x48); n > 0 && difat < 0xFFFFFFFA; --n) {
        const auto sector = sectorAt(difat);
        if (!sector || qint64(fatSectors.size()) > sectors)
            return std::nullopt;
        const qsizetype entries = sector->size() / 4;
        for (qsizetype i = 0; i + 1 < entries; ++i)
            if (const quint32 s = zipU32(*sector, 4 * i); s < 0xFFFFFFFA)
                fatSectors.push_back(s);
        difat = zipU32(*sector, 4 * (entries - 1));
    }
    std::vector<quint32> fat;
    for (const quint32 s : fatSectors) {
        const auto sector = sectorAt(s);
        if (!sector)
            return std::nullopt;
        for (qsizetype i = 0; i + 4 <= sector->size(); i += 4)
            fat.push_back(zipU32(*sector, i));
    }
    // A chain of sectors, guarded against one that loops.
    const auto chain = [&](quint32 start, const std::vector<quint32>& table, auto&& piece) -> bool {
        qint64 steps = 0;
        for (quint32 s = start; s != kEnd; s = table[s]) {
            if (s >= table.size() || ++steps > qint64(table.size()) || !piece(s))
                return false;
        }
        return true;
    };
    const auto regular = [&](quint32 start) -> std::optional<QByteArray> {
        QByteArray out;
        if (!chain(start, fat, [&](quint32 s) {
                const auto sector = sectorAt(s);
                if (!sector)
                    return false;
                out.append(*sector);
                return true;
            }))
            return std::nullopt;
        return out;
    };
    const auto directory = regular(zipU32(file, 0x30));
    if (!directory || directory->size() < 128)
        return std::nullopt;
    const QByteArrayView dir(*directory);
    const auto entryName = [&](qsizetype e) {
        const int length = std::min<int>(zipU16(dir, e + 64), 64);
        QString name;
        for (int i = 0; i + 1 < length; i += 2)
            if (const QChar c(zipU16(dir, e + i)); !c.isNull())
                name += c;
        return name;
    };
    qsizetype found = -1;
    for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
        const QString name = entryName(e);
        if (quint8(dir[e + 66]) == 2 && (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ||
                                         name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)) {
            found = e;
            break;
        }
    }
    if (found < 0)
        return std::nullopt;
    const quint32 start = zipU32(dir, found + 116);
    const qint64 size = zipU32(dir, found + 120);
    if (size > file.size())
        return std::nullopt;
    QByteArray stream;
    if (size >= zipU32(file, 0x38)) {
        auto whole = regular(start);
        if (!whole || whole->size() < size)
            return std::nullopt;
        whole->truncate(size);
        stream = std::move(*whole);
    } else {
        // A small stream lives in the root's mini stream, in sectors of 64 bytes.
        const auto mini = regular(zipU32(dir, 116));
        const auto miniFatBytes = regular(zipU32(file, 0x3C));
        if (!mini || !miniFatBytes)
            return std::nullopt;
        std::vector<quint32> miniFat;
        for (qsizetype i = 0; i + 4 <= miniFatBytes->size(); i += 4)
            miniFat.push_back(zipU32(*miniFatBytes, i));
        if (!chain(start, miniFat, [&](quint32 s) {
                const qint64 offset = qint64(s) * 64;
                if (offset + 64 > mini->size())
                    return false;
                stream.append(mini->mid(offset, 64));
                return true;
            }) ||
            stream.size() < size)
            return std::nullopt;
        stream.truncate(size);
    }
    return stream;
}

// What the records of the workbook's stream declare; nullopt when the file is none FreeXL reads.
std::optional<XlsDeclares> xlsDeclares(const QByteArray& file)
{
    std::optional<QByteArray> stream;
    if (file.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        stream = oleWorkbookStream(file);
    else
        stream = file;  // BIFF2 to BIFF4: the file is the stream
    if (!stream)
        return std::nullopt;
    const QByteArrayView s(*stream);
    XlsDeclares d;
    bool inStrings = false;
    for (qsizetype p = 0; p + 4 <= s.size();) {
        const quint16 type = zipU16(s, p);
        const qsizetype length = zipU16(s, p + 2);
        const qsizetype data = p + 4;
        if (type == 0x0200 && length >= 14) {  // BIFF8's dimensions
            d.cells += qint64(zipU32(s, data + 4)) * zipU16(s, data + 10);
        } else if ((type == 0x0200 || type == 0x0000) && length >= 8) {  // the earlier ones'
            d.cells += qint64(zipU16(s, data + 2)) * zipU16(s, data + 6);
        }
        if (type == 0x00FC) {
            d.strings += zipU32(s, data + 4);
            inStrings = true;
        } else if (type != 0x003C) {
            inStrings = false;
        }
        if (inStrings)
            d.stringBytes += length;
        p = data + length;
    }
    return d;
}

std::optional<SheetData> readXls(const QString& path, const QString& sheetName, const SheetProgress& progress,
                                 ReadMemory& memory)
{
    const SheetLimits limits = sheetLimits();
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw FileError(path, QStringLiteral("No se puede abrir el archivo: %1").arg(f.errorString()));
        // The file, its directory and its stream, each copied once.
        memory.take(3 * f.size(), QStringLiteral("sus %1 MB").arg(megabytes(f.size())));
        const auto declares = xlsDeclares(f.readAll());
        if (!declares)
            throw FileError(path, QStringLiteral("El archivo no es un libro de Excel válido."));
        if (declares->strings > limits.sharedStrings)
            throw tooMuch(path, QStringLiteral("textos compartidos"), limits.sharedStrings);
        memory.take(declares->cells * kFreeXlCell,
                    QStringLiteral("las %1 celdas que declaran sus hojas").arg(grouped(declares->cells)));
        memory.take(declares->strings * kFreeXlString + 2 * declares->stringBytes,
                    QStringLiteral("sus textos compartidos"));
    }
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
    const QString cellsHeld = QStringLiteral("sus celdas");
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
                memory.take(kCellHeld + textHeld(cell.text.size()), cellsHeld);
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
    const auto entry = findMember(zip, name, path);
    if (!entry)
        return std::nullopt;
    MemberStream in(*entry, path);
    QByteArray out;
    for (QByteArrayView slice = in.next(); !slice.isEmpty(); slice = in.next())
        out.append(slice);
    if (in.damaged())
        return std::nullopt;
    return out;
}

std::optional<SheetData> readSheet(const QString& path, const QString& sheetName, const SheetProgress& progress)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(path, QStringLiteral("No se puede abrir el archivo: %1").arg(f.errorString()));
    ReadMemory memory(path);
    const QByteArray head = f.peek(8);
    if (head.startsWith("PK\x03\x04")) {
        memory.take(f.size(), QStringLiteral("sus %1 MB").arg(megabytes(f.size())));
        return readXlsx(path, f.readAll(), sheetName, progress, memory);
    }
    if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")) || head.startsWith(QByteArray::fromHex("0908")) ||
        head.startsWith(QByteArray::fromHex("0904")) || head.startsWith(QByteArray::fromHex("0902"))) {
        f.close();
        return readXls(path, sheetName, progress, memory);
    }
    throw FileError(path, QStringLiteral("El archivo no es un libro de Excel (.xls o .xlsx); puede ser una página "
                                         "web o un texto guardado con ese nombre."));
}

}  // namespace kalmeo::platform
