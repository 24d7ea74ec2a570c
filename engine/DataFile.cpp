#include "engine/DataFile.h"

#include "platform/numbers.h"

#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace quenlo {

QString displayFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

namespace {

[[noreturn]] void failLine(LineReader &reader, const QString &what) { reader.fail(what); }

// The common number line read at once: [-]digits[.digits], at most 15 digits in all, no
// exponent. The digits as a whole number and the power of ten are both exact doubles, so
// their quotient is rounded once, as strtod rounds. Anything else is left to the full read.
std::optional<double> plainDecimal(const char *p, const char *end)
{
    static constexpr double kPow10[]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
        ++digits;
    }
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p >= '0' && *p <= '9') {
            mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
            ++digits;
            ++decimals;
        }
    }
    if (digits == 0 || digits > 15)
        return std::nullopt;
    if (p < end && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D'))
        return std::nullopt;
    const double v = double(mantissa) / kPow10[decimals];
    return v == 0.0 ? 0.0 : (negative ? -v : v);
}

} // namespace

ReadResult<LineReader> openDataFile(const QString &path)
{
    QString error;
    std::optional<LineReader> reader = LineReader::open(path, displayFileName(path), &error);
    if (!reader)
        return ReadResult<LineReader>::fail(FileOutcome::missing(error));
    return ReadResult<LineReader>::success(std::move(*reader));
}

ReadResult<QByteArray> readDataFileBytes(const QString &path)
{
    QString error;
    std::optional<QByteArray> bytes = readFileBytes(path, &error);
    if (!bytes)
        return ReadResult<QByteArray>::fail(FileOutcome::missing(error));
    return ReadResult<QByteArray>::success(std::move(*bytes));
}

ReadResult<QStringList> readDataFileLines(const QString &path)
{
    ReadResult<LineReader> reader = openDataFile(path);
    if (!reader.ok())
        return ReadResult<QStringList>::fail(reader.outcome);
    QStringList lines;
    try {
        while (!reader.value->atEnd())
            lines << reader.value->text();
    } catch (const FileFormatError &e) {
        return ReadResult<QStringList>::fail(FileOutcome::failure(QString::fromStdString(e.what())));
    }
    return ReadResult<QStringList>::success(std::move(lines));
}

double numberLine(LineReader &reader)
{
    const QByteArrayView line = reader.bytes();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const char *p = line.data();
    const char *end = p + line.size();
    while (p < end && blank(*p))
        ++p;
    if (p == end)
        return 0.0;
    if (const std::optional<double> plain = plainDecimal(p, end))
        return *plain;
    // The leading number as Val reads it: sign, digits, one ".", an exponent; gathered
    // into a buffer of the form from_chars takes (no "+", no blank after the sign, "e").
    char small[64];
    std::string large;
    char *buf = small;
    std::size_t n = 0;
    const auto put = [&](char c) {
        if (buf == small && n == sizeof small) {
            large.assign(small, n);
            buf = nullptr;
        }
        if (buf)
            buf[n++] = c;
        else
            large.push_back(c);
    };
    if (*p == '+' || *p == '-') {
        if (*p == '-')
            put('-');
        ++p;
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
    }
    bool digits = false;
    while (p < end && digit(*p)) {
        put(*p++);
        digits = true;
    }
    if (p < end && *p == '.') {
        put('.');
        ++p;
        while (p < end && digit(*p)) {
            put(*p++);
            digits = true;
        }
    }
    if (!digits)
        failLine(reader,
                 QStringLiteral("a number was expected, not \"%1\"")
                     .arg(decodeLenient(line.first(std::min<qsizetype>(40, line.size())))));
    if (p < end && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
        const char *q = p + 1;
        const char *signAt = q;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && digit(*q)) {
            put('e');
            if (*signAt == '-')
                put('-');
            while (q < end && digit(*q))
                put(*q++);
        }
    }
    const char *first = buf ? buf : large.data();
    const char *last = first + (buf ? n : large.size());
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range) {
        // Too large is refused; too small reads as what strtod makes of it (0 or a denormal).
        v = strtodC(std::string(first, last).c_str());
    }
    (void)ptr;
    if (!std::isfinite(v))
        failLine(reader,
                 QStringLiteral("the number \"%1\" is out of range")
                     .arg(decodeLenient(line.first(std::min<qsizetype>(40, line.size())))));
    return v == 0.0 ? 0.0 : v; // no negative zero in the records
}

qint16 wholeNumberLine(LineReader &reader)
{
    const double v = numberLine(reader);
    const std::optional<qint16> r = roundHalfEvenInt16(v);
    if (!r)
        failLine(reader, QStringLiteral("the whole number %1 is out of range").arg(invariantNumber(v)));
    return *r;
}

qint16 countLine(LineReader &reader)
{
    const qint16 n = wholeNumberLine(reader);
    if (n < 0)
        failLine(reader, QStringLiteral("a count may not be negative (%1)").arg(n));
    return n;
}

QDate dateLine(LineReader &reader)
{
    const QString line = reader.text();
    const QString t = line.trimmed();
    if (t.size() >= 12 && t.startsWith(u'#') && t.endsWith(u'#')) {
        const QString inner = t.mid(1, t.size() - 2).trimmed();
        const QDate d = QDate::fromString(inner.left(10), QStringLiteral("yyyy-MM-dd"));
        const QString rest = inner.mid(10).trimmed();
        if (d.isValid() && (rest.isEmpty() || QTime::fromString(rest, QStringLiteral("HH:mm:ss")).isValid()))
            return d;
    }
    failLine(reader, QStringLiteral("a date such as #2008-12-18# was expected, not \"%1\"").arg(line.left(40)));
}

void expectEnd(LineReader &reader)
{
    while (!reader.atEnd()) {
        if (!reader.text().trimmed().isEmpty())
            failLine(reader, QStringLiteral("the file holds more lines than its counts promise"));
    }
}

namespace {

// The shortest form that reads back as the value, as std::to_chars gives it, for the
// numbers of typical loads and ratings: one to six decimals, 0.01 <= |value| < 1e9.
// Below 1e9 two six-decimal numbers are further apart than the value's rounding interval
// is wide, so the six-decimal number nearest the value is the only one that can read back
// as it; when it does, its digits without their trailing zeros are the shortest form, and
// in this range the fixed notation is never longer than the exponent one. Returns the end
// of the digits, or nullptr to leave the value to std::to_chars.
char *shortDecimal(char *out, double value)
{
    constexpr double kScale = 1e6;
    constexpr int kDecimals = 6;
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 0.01 && magnitude < 1e9))
        return nullptr;
    const double scaled = std::nearbyint(magnitude * kScale);
    if (scaled / kScale != magnitude)
        return nullptr;
    auto digits = static_cast<std::uint64_t>(scaled);
    int decimals = kDecimals;
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        --decimals;
    }
    if (decimals == 0) // a whole number: from 100000 on its exponent form is shorter
        return nullptr;
    char buf[24];
    char *end = std::to_chars(buf, buf + sizeof buf, digits).ptr;
    int length = int(end - buf);
    if (value < 0)
        *out++ = '-';
    if (length <= decimals) { // below 1: zeros between the point and the digits
        *out++ = '0';
        *out++ = '.';
        for (int i = length; i < decimals; ++i)
            *out++ = '0';
        std::memcpy(out, buf, std::size_t(length));
        return out + length;
    }
    const int whole = length - decimals;
    std::memcpy(out, buf, std::size_t(whole));
    out += whole;
    if (decimals > 0) {
        *out++ = '.';
        std::memcpy(out, buf + whole, std::size_t(decimals));
        out += decimals;
    }
    return out;
}

} // namespace

void DataFileWriter::reserve(qsizetype bytes)
{
    if (bytes > m_bytes.size())
        m_bytes.resize(bytes);
}

char *DataFileWriter::room(qsizetype bytes)
{
    if (m_used + bytes > m_bytes.size())
        m_bytes.resize(std::max(m_used + bytes, 2 * m_bytes.size()));
    return m_bytes.data() + m_used;
}

void DataFileWriter::text(const QString &value)
{
    // Encoded onto the written bytes; the room after them is made again by the next value.
    m_bytes.resize(m_used);
    appendEncoded(m_bytes, value);
    // A line break inside a value would split it over two lines.
    for (qsizetype i = m_used; i < m_bytes.size(); ++i)
        if (m_bytes[i] == '\r' || m_bytes[i] == '\n') {
            const bool pair = m_bytes[i] == '\r' && i + 1 < m_bytes.size() && m_bytes[i + 1] == '\n';
            m_bytes[i] = ' ';
            if (pair)
                m_bytes.remove(i + 1, 1);
        }
    m_used = m_bytes.size();
    // A character the code page cannot hold would read back as another text: the file is
    // not written.
    if (m_badValue.isEmpty() && !isPlainAscii(value)) {
        if (const QString outside = charactersNotWritten(value); !outside.isEmpty())
            m_badValue = codePageRefusalText(m_lineCount + 1, outside);
    }
    endLine();
}

void DataFileWriter::name(const QString &value)
{
    // Written as any text, but only when it reads back as itself: an equivalent letter
    // would name another file.
    if (m_badValue.isEmpty() && !isPlainAscii(value)) {
        if (const QString outside = charactersOutsideCodePage(value); !outside.isEmpty())
            m_badValue = codePageRefusalText(m_lineCount + 1, outside);
    }
    text(value);
}

void DataFileWriter::number(double value)
{
    if (!std::isfinite(value)) {
        if (m_badValue.isEmpty())
            m_badValue = notANumberRefusalText(m_lineCount + 1);
        value = 0.0;
    }
    constexpr qsizetype kLongest = 64;
    char *const out = room(kLongest);
    char *end = nullptr;
    if (value == 0.0) {
        *out = '0';
        end = out + 1;
    } else if (std::fabs(value) < 1e5 && value == std::trunc(value)) {
        // A whole number below 100000: its digits are its shortest form (from there on an
        // exponent can be shorter, "1e+05").
        end = std::to_chars(out, out + kLongest, static_cast<long long>(value)).ptr;
    } else if (!(end = shortDecimal(out, value))) {
        end = std::to_chars(out, out + kLongest, value).ptr;
    }
    m_used += end - out;
    endLine();
}

void DataFileWriter::whole(qint16 value)
{
    char *const out = room(8);
    m_used += std::to_chars(out, out + 8, int(value)).ptr - out;
    endLine();
}

void DataFileWriter::date(const QDate &value)
{
    m_bytes.resize(m_used);
    appendEncoded(m_bytes, writeItemDate(value));
    m_used = m_bytes.size();
    endLine();
}

void DataFileWriter::empty() { endLine(); }

void DataFileWriter::endLine()
{
    char *const out = room(2);
    out[0] = '\r';
    out[1] = '\n';
    m_used += 2;
    ++m_lineCount;
}

QStringList DataFileWriter::lines() const
{
    QStringList out;
    out.reserve(m_lineCount);
    LineReader reader(m_bytes.left(m_used), QString());
    while (!reader.atEnd())
        out << reader.text();
    return out;
}

FileOutcome DataFileWriter::save(const QString &path) const
{
    if (!m_badValue.isEmpty())
        return FileOutcome::failure(notWrittenText(displayFileName(path), m_badValue));
    QString error;
    if (!writeFileBytes(path, bytes(), &error))
        return FileOutcome::failure(
            error.isEmpty() ? QStringLiteral("%1 could not be written.").arg(displayFileName(path)) : error);
    return FileOutcome::success();
}

} // namespace quenlo
