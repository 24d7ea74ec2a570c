#include "platform/textfile.h"
#include "platform/numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>

namespace quenlo {

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes with no character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString decodeCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kHigh[b - 0x80];
            out.append(QChar(u ? u : char16_t(b))); // undefined bytes pass through as C1 controls
        } else {
            out.append(QChar(char16_t(b)));
        }
    }
    return out;
}

QByteArray encodeCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                b = char(0x80 + i);
                break;
            }
        }
        out.append(b);
    }
    return out;
}

QString charactersOutsideCp1252(QStringView text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QString one(c);
        const QByteArray b = encodeCp1252(one);
        const auto byte = static_cast<unsigned char>(b.at(0));
        // The five bytes Windows-1252 leaves undefined come back, but a file holding them
        // reads as another encoding.
        const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        if (!undefined && decodeCp1252(b) == one)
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

std::optional<QStringList> readTextLines(const QString &path, QString *error)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open %1: %2").arg(QFileInfo(path).fileName(),
                                                              f.errorString().isEmpty() ? QStringLiteral("not a file") : f.errorString());
        return std::nullopt;
    }
    const QString text = decodeCp1252(f.readAll());
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        return std::nullopt;
    }
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines;
}

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    QSaveFile f(path);
    // Unbuffered, so a short write (disk full, size limit) is seen here and not lost
    // inside a later flush.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        return false;
    }
    QByteArray data;
    for (const QString &l : lines) {
        data += encodeCp1252(l);
        data += "\r\n";
    }
    if (f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        f.cancelWriting();
        return false;
    }
    return true;
}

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
                if (inner.compare(u"TRUE", Qt::CaseInsensitive) == 0 || inner.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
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

LineReader::LineReader(QStringList lines, QString fileName)
    : m_lines(std::move(lines)), m_file(std::move(fileName))
{
}

void LineReader::fail(const QString &what) const
{
    throw FileFormatError(QStringLiteral("%1, line %2: %3").arg(m_file).arg(m_next).arg(what).toStdString());
}

const QString &LineReader::nextLine()
{
    if (atEnd()) {
        ++m_next;
        fail(QStringLiteral("the file ends too early"));
    }
    return m_lines[m_next++];
}

QString LineReader::text() { return nextLine(); }

double LineReader::number() { return Val(nextLine()); }

qint16 LineReader::wholeNumber()
{
    const auto v = roundHalfEvenInt16(number());
    if (!v)
        fail(QStringLiteral("a whole number is out of range"));
    return *v;
}

bool LineReader::boolean()
{
    const QString l = nextLine().trimmed();
    const QString inner = (l.startsWith(u'#') && l.endsWith(u'#') && l.size() >= 2) ? l.mid(1, l.size() - 2) : l;
    if (inner.compare(u"TRUE", Qt::CaseInsensitive) == 0)
        return true;
    if (inner.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        return false;
    return Val(inner) != 0.0;
}

QList<WriteItem> LineReader::items() { return splitWriteItems(nextLine()); }

void LineWriter::number(double value) { m_lines << invariantNumber(value); }

} // namespace quenlo
