#include "platform/textfile.h"
#include "platform/numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <csignal>
#include <cstring>

namespace quenlo {

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes with no character.
constexpr std::array<char16_t, 32> kHigh
    = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
       0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString decodeCp1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kHigh[b - 0x80];
            *d++ = u ? u : char16_t(b); // undefined bytes pass through as C1 controls
        } else {
            *d++ = char16_t(b);
        }
    }
    return out;
}

namespace {
// The Windows-1252 byte of a character; -1 when it has none.
int cp1252Byte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i))
            return 0x80 + i;
    return -1;
}
} // namespace

void appendCp1252(QByteArray &out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *d = out.data() + at;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *d++ = char(u);
            continue;
        }
        const int b = cp1252Byte(u);
        *d++ = b < 0 ? '?' : char(b);
    }
}

QByteArray encodeCp1252(const QString &text)
{
    QByteArray out;
    appendCp1252(out, text);
    return out;
}

QString charactersOutsideCp1252(QStringView text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The five bytes Windows-1252 leaves undefined pass through a round trip, but a
        // file holding them is refused as another encoding.
        const int b = cp1252Byte(c.unicode());
        if (b >= 0 && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            continue;
        // A character beyond 16 bits is a surrogate pair: keep the pair together.
        const qsizetype n = (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView ch = text.sliced(i, n);
        if (!out.contains(ch))
            out += ch;
        i += n - 1;
    }
    return out;
}

namespace {
QString openError(const QString &path, const QFile &f)
{
    return QStringLiteral("Cannot open %1: %2")
        .arg(QFileInfo(path).fileName(), f.errorString().isEmpty() ? QStringLiteral("not a file") : f.errorString());
}

// The lines of some bytes: split at LF, one CR before it dropped, no empty line after a
// final line end.
QStringList splitLines(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype len = end - pos;
        if (len > 0 && bytes[pos + len - 1] == '\r')
            --len;
        lines << decodeCp1252(bytes.sliced(pos, len));
        pos = next;
    }
    return lines;
}
} // namespace

std::optional<QByteArray> readFileBytes(const QString &path, QString *error)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = openError(path, f);
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        return std::nullopt;
    }
    return bytes;
}

std::optional<QStringList> readTextLines(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = readFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return splitLines(*bytes);
}

std::optional<QStringList> peekTextLines(const QString &path, int maxLines, qint64 maxBytes, QString *error)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = openError(path, f);
        return std::nullopt;
    }
    const QByteArray head = f.read(maxBytes);
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        return std::nullopt;
    }
    // Only lines known to be whole: those ended inside the bytes read, and the last one
    // when the file ended there.
    qsizetype whole = head.lastIndexOf('\n') + 1;
    if (f.atEnd())
        whole = head.size();
    QStringList lines = splitLines(QByteArrayView(head).first(whole));
    if (lines.size() > maxLines)
        lines.resize(maxLines);
    return lines;
}

bool writeFileBytes(const QString &path, QByteArrayView data, QString *error)
{
    QSaveFile f(path);
    // Unbuffered, so a short write (disk full, size limit) is seen here and not lost
    // inside a later flush.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        return false;
    }
    if (f.write(data.data(), data.size()) != data.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        f.cancelWriting();
        return false;
    }
    return true;
}

QString cp1252RefusalText(qsizetype line, const QString &outside)
{
    return QStringLiteral("line %1 would hold the characters %2, which Windows-1252 cannot hold").arg(line).arg(outside);
}

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    // Nothing is written that would read back as another text.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isPlainAscii(lines[i]))
            continue;
        if (const QString outside = charactersOutsideCp1252(lines[i]); !outside.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 was not written: %2.")
                             .arg(QFileInfo(path).fileName(), cp1252RefusalText(i + 1, outside));
            return false;
        }
    }
    QByteArray data;
    for (const QString &l : lines) {
        appendCp1252(data, l);
        data += "\r\n";
    }
    return writeFileBytes(path, data, error);
}

void ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

double fileVersion(const QString &firstLine)
{
    QString l = firstLine;
    while (l.endsWith(u'\r'))
        l.chop(1);
    return Val(l.right(3));
}

QList<WriteItem> splitWriteItems(const QString &line)
{
    QList<WriteItem> items;
    qsizetype i = 0;
    const qsizetype n = line.size();
    auto skipBlanks = [&] {
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
    };
    while (true) {
        skipBlanks();
        WriteItem item;
        if (i < n && line[i] == u'"') {
            ++i;
            QString t;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') { // doubled quote inside a text
                        t += u'"';
                        i += 2;
                        continue;
                    }
                    break;
                }
                t += line[i++];
            }
            ++i; // closing quote
            item.kind = WriteItem::Text;
            item.text = t;
            skipBlanks();
            while (i < n && line[i] != u',')
                ++i; // anything after the closing quote up to the comma is dropped
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != u',')
                ++i;
            const QString raw = line.mid(start, i - start).trimmed();
            if (raw.isEmpty()) {
                item.kind = WriteItem::Empty;
            } else if (raw.startsWith(u'#') && raw.endsWith(u'#') && raw.size() >= 2) {
                const QString inner = raw.mid(1, raw.size() - 2);
                if (inner.compare(u"TRUE", Qt::CaseInsensitive) == 0
                    || inner.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
                    item.kind = WriteItem::Boolean;
                    item.number = inner.compare(u"TRUE", Qt::CaseInsensitive) == 0 ? 1 : 0;
                } else {
                    item.kind = WriteItem::Date;
                    item.date = QDate::fromString(inner, QStringLiteral("yyyy-MM-dd"));
                }
                item.text = inner;
            } else {
                item.kind = WriteItem::Number;
                item.text = raw;
                item.number = Val(raw);
            }
        }
        items << item;
        if (i >= n)
            break;
        ++i; // comma
    }
    return items;
}

QString writeItemText(const QString &text)
{
    QString t = text;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QString writeItemNumber(double value) { return invariantNumber(value).toUpper(); }

QString writeItemDate(const QDate &date)
{
    return u'#' + (date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("1899-12-30")) + u'#';
}

QString writeItemBool(bool value) { return value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"); }

LineReader::LineReader(QStringList lines, QString fileName) : m_lines(std::move(lines)), m_file(std::move(fileName)) { }

LineReader::LineReader(QByteArray bytes, QString fileName)
    : m_bytes(std::move(bytes)), m_fromBytes(true), m_file(std::move(fileName))
{ }

bool LineReader::atEnd() const { return m_next >= (m_fromBytes ? m_bytes.size() : m_lines.size()); }

bool LineReader::canHold(qint64 lines) const
{
    if (lines <= 0)
        return true;
    return m_fromBytes ? m_bytes.size() - m_next >= lines : m_lines.size() - m_next >= lines;
}

void LineReader::fail(const QString &what) const
{
    throw FileFormatError(QStringLiteral("%1, line %2: %3").arg(m_file).arg(m_lineNumber).arg(what).toStdString());
}

QByteArrayView LineReader::nextBytes()
{
    if (atEnd()) {
        ++m_lineNumber;
        fail(QStringLiteral("the file ends too early"));
    }
    ++m_lineNumber;
    if (!m_fromBytes) {
        m_scratch.clear();
        appendCp1252(m_scratch, m_lines[m_next++]);
        return m_scratch;
    }
    const char *base = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    const void *nl = std::memchr(base + m_next, '\n', size_t(size - m_next));
    const qsizetype end = nl ? static_cast<const char *>(nl) - base : size;
    qsizetype len = end - m_next;
    if (len > 0 && base[end - 1] == '\r')
        --len;
    const QByteArrayView line(base + m_next, len);
    m_next = nl ? end + 1 : size;
    return line;
}

QByteArrayView LineReader::bytes() { return nextBytes(); }

QString LineReader::text()
{
    if (!m_fromBytes && !atEnd()) {
        ++m_lineNumber;
        return m_lines[m_next++];
    }
    return decodeCp1252(nextBytes());
}

double LineReader::number() { return Val(text()); }

qint16 LineReader::wholeNumber()
{
    const auto v = roundHalfEvenInt16(number());
    if (!v)
        fail(QStringLiteral("a whole number is out of range"));
    return *v;
}

bool LineReader::boolean()
{
    const QString l = text().trimmed();
    const QString inner = (l.startsWith(u'#') && l.endsWith(u'#') && l.size() >= 2) ? l.mid(1, l.size() - 2) : l;
    if (inner.compare(u"TRUE", Qt::CaseInsensitive) == 0)
        return true;
    if (inner.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        return false;
    return Val(inner) != 0.0;
}

QList<WriteItem> LineReader::items() { return splitWriteItems(text()); }

void LineWriter::number(double value) { m_lines << invariantNumber(value); }

} // namespace quenlo
