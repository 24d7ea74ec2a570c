#include "platform/textfile.h"
#include "platform/fileStamps.h"
#include "platform/numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <csignal>
#include <cstring>
#include <mutex>

namespace quenlo {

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
        lines << decodeLenient(bytes.sliced(pos, len));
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
    // The status before the first byte: a change made while reading shows in it.
    const std::optional<FileStatus> status = fileStatus(f.handle());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        return std::nullopt;
    }
    if (status)
        noteFileBytes(path, *status, bytes);
    return bytes;
}

std::optional<QStringList> readTextLines(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = readFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return splitLines(*bytes);
}

QString loneCarriageReturnText()
{
    return QStringLiteral("its lines could not be read: they end in CR alone (as in an old Mac OS text file), "
                          "not in CR LF or LF");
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
    // A CR that ends no CR LF pair: the lines cannot be told apart (a CR that ends the
    // bytes read may be followed by its LF beyond them).
    for (qsizetype cr = head.indexOf('\r'); cr >= 0 && cr + 1 < head.size(); cr = head.indexOf('\r', cr + 1)) {
        if (head[cr + 1] != '\n') {
            if (error)
                *error = QStringLiteral("%1: %2.").arg(QFileInfo(path).fileName(), loneCarriageReturnText());
            return std::nullopt;
        }
    }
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
    if (f.write(data.data(), data.size()) != data.size()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        f.cancelWriting();
        return false;
    }
    // The new file's status as written, taken before it replaces the old one, so that
    // nothing done to the file after the commit can pass for ours (the rename moves only
    // its status change time on).
    const std::optional<FileStatus> status = fileStatus(f.handle());
    if (!f.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(QFileInfo(path).fileName(), f.errorString());
        f.cancelWriting();
        return false;
    }
    if (status)
        noteFileBytes(path, statusAfterRename(path, *status), data);
    return true;
}

namespace {
std::mutex g_refusalMutex;
WriteRefusalTexts g_refusalTexts; // guarded by g_refusalMutex

QString refusalText(QString WriteRefusalTexts::*text, const char *english)
{
    std::lock_guard lock(g_refusalMutex);
    const QString &own = g_refusalTexts.*text;
    return own.isEmpty() ? QString::fromLatin1(english) : own;
}
} // namespace

void setWriteRefusalTexts(const WriteRefusalTexts &texts)
{
    std::lock_guard lock(g_refusalMutex);
    g_refusalTexts = texts;
}

QString codePageRefusalText(qsizetype line, const QString &outside)
{
    return refusalText(&WriteRefusalTexts::outsideCodePage, "line %1 would hold the characters %2, which %3 cannot hold")
        .arg(line)
        .arg(visibleCharacters(outside), codePageDisplayName(textCodePage()));
}

QString notANumberRefusalText(qsizetype line)
{
    return refusalText(&WriteRefusalTexts::notANumber, "line %1 would hold a value that is not a number").arg(line);
}

QString notWrittenText(const QString &fileName, const QString &why)
{
    return refusalText(&WriteRefusalTexts::notWritten, "%1 was not written: %2.").arg(fileName, why);
}

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    // Nothing is written that would read back as another text.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isPlainAscii(lines[i]))
            continue;
        if (const QString outside = charactersNotWritten(lines[i]); !outside.isEmpty()) {
            if (error)
                *error = notWrittenText(QFileInfo(path).fileName(), codePageRefusalText(i + 1, outside));
            return false;
        }
    }
    QByteArray data;
    for (const QString &l : lines) {
        appendEncoded(data, l);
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
    : m_source(Source::Bytes), m_bytes(std::move(bytes)), m_file(std::move(fileName))
{ }

// The status of a file read block by block, taken when it was opened, and the hash of
// the bytes read so far: once they are the whole file, the read is noted as a whole read's is.
struct LineReader::Tally
{
    FileStatus status;
    ContentHash hash;
    qint64 read = 0;
};

LineReader::LineReader(std::unique_ptr<QFile> file, QString fileName)
    : m_source(Source::File), m_device(std::move(file)), m_file(std::move(fileName))
{
    if (const std::optional<FileStatus> status = fileStatus(m_device->handle()))
        m_tally = std::make_unique<Tally>(Tally{*status, {}, 0});
}

LineReader::LineReader(LineReader &&) noexcept = default;
LineReader &LineReader::operator=(LineReader &&) noexcept = default;
LineReader::~LineReader() = default;

std::optional<LineReader> LineReader::open(const QString &path, QString fileName, QString *error)
{
    auto file = std::make_unique<QFile>(path);
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = openError(path, *file);
        return std::nullopt;
    }
    return LineReader(std::move(file), std::move(fileName));
}

namespace {
// Large enough that a line is seldom cut by a block's end, small enough to stay in cache.
constexpr qint64 kBlockBytes = 64 * 1024;
} // namespace

void LineReader::readBlock()
{
    m_bytes.resize(kBlockBytes);
    const qint64 got = m_device->read(m_bytes.data(), kBlockBytes);
    if (got < 0) {
        m_bytes.clear();
        m_next = 0;
        fail(QStringLiteral("the file cannot be read: %1").arg(m_device->errorString()));
    }
    m_bytes.resize(got);
    m_next = 0;
    if (m_tally && got > 0) {
        m_tally->hash.add(m_bytes);
        m_tally->read += got;
        if (m_tally->read == m_tally->status.size)
            noteFileHash(m_device->fileName(), m_tally->status, m_tally->hash.result());
    }
}

bool LineReader::atEnd() const
{
    switch (m_source) {
    case Source::Lines:
        return m_next >= m_lines.size();
    case Source::Bytes:
        return m_next >= m_bytes.size();
    case Source::File:
        return m_next >= m_bytes.size() && m_device->atEnd();
    }
    return true;
}

bool LineReader::canHold(qint64 lines) const
{
    if (lines <= 0)
        return true;
    switch (m_source) {
    case Source::Lines:
        return m_lines.size() - m_next >= lines;
    case Source::Bytes:
        return m_bytes.size() - m_next >= lines;
    case Source::File:
        return m_bytes.size() - m_next + (m_device->size() - m_device->pos()) >= lines;
    }
    return false;
}

void LineReader::fail(const QString &what) const
{
    throw FileFormatError(QStringLiteral("%1, line %2: %3").arg(m_file).arg(m_lineNumber).arg(what).toStdString());
}

void LineReader::checkText(QByteArrayView line)
{
    m_hasDecoded = false;
    for (const char ch : line) {
        if (static_cast<unsigned char>(ch) >= 0x80 || ch == '\0') {
            std::optional<QString> text = decodeStrict(line);
            if (!text) {
                if (std::memchr(line.data(), 0, size_t(line.size())))
                    fail(QStringLiteral("the line holds a NUL byte: this is not a text file in %1")
                             .arg(codePageDisplayName(textCodePage())));
                fail(QStringLiteral("the line holds bytes that are not %1 text")
                         .arg(codePageDisplayName(textCodePage())));
            }
            m_decoded = std::move(*text);
            m_hasDecoded = true;
            return;
        }
    }
}

QByteArrayView LineReader::nextFileLine()
{
    if (m_next >= m_bytes.size())
        readBlock();
    const char *base = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    if (const void *nl = std::memchr(base + m_next, '\n', size_t(size - m_next))) {
        const qsizetype end = static_cast<const char *>(nl) - base;
        const QByteArrayView line(base + m_next, end - m_next);
        m_next = end + 1;
        return line;
    }
    // The line runs on into the blocks after this one.
    m_scratch = m_bytes.sliced(m_next);
    m_next = size;
    while (!m_device->atEnd()) {
        readBlock();
        const void *nl = std::memchr(m_bytes.constData(), '\n', size_t(m_bytes.size()));
        if (nl) {
            const qsizetype end = static_cast<const char *>(nl) - m_bytes.constData();
            m_scratch += QByteArrayView(m_bytes.constData(), end);
            m_next = end + 1;
            break;
        }
        m_scratch += m_bytes;
        m_next = m_bytes.size();
    }
    return m_scratch;
}

QByteArrayView LineReader::nextBytes()
{
    if (atEnd()) {
        ++m_lineNumber;
        fail(QStringLiteral("the file ends too early"));
    }
    ++m_lineNumber;
    QByteArrayView line;
    switch (m_source) {
    case Source::Lines:
        m_scratch.clear();
        appendEncoded(m_scratch, m_lines[m_next++]);
        return m_scratch;
    case Source::Bytes: {
        const char *base = m_bytes.constData();
        const qsizetype size = m_bytes.size();
        const void *nl = std::memchr(base + m_next, '\n', size_t(size - m_next));
        const qsizetype end = nl ? static_cast<const char *>(nl) - base : size;
        line = QByteArrayView(base + m_next, end - m_next);
        m_next = nl ? end + 1 : size;
        break;
    }
    case Source::File:
        line = nextFileLine();
        break;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    // Bytes that are not text at all (UTF-16, a program) are told as such first.
    checkText(line);
    // A CR left inside ended a line that LF did not: read on, the lines after it would be
    // taken for this one's value.
    if (std::memchr(line.data(), '\r', size_t(line.size())))
        fail(loneCarriageReturnText());
    return line;
}

QByteArrayView LineReader::bytes() { return nextBytes(); }

QString LineReader::text()
{
    if (m_source == Source::Lines && !atEnd()) {
        ++m_lineNumber;
        return m_lines[m_next++];
    }
    const QByteArrayView line = nextBytes();
    if (m_hasDecoded)
        return std::move(m_decoded);
    return QString::fromLatin1(line.data(), line.size());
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
