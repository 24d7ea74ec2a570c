#include "engine/DataFile.h"

#include "platform/numbers.h"

#include <QFileInfo>
#include <QTime>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace quenlo {

QString displayFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

namespace {

// True when the bytes are valid UTF-8 holding at least one multi-byte character. Text
// written in Windows-1252 almost never is: an accented letter there is one byte that
// UTF-8 does not accept on its own.
bool looksLikeUtf8(const QByteArray &bytes)
{
    bool multiByte = false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        unsigned int cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + follow >= n)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const unsigned char f = p[i + k];
            if ((f & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (f & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((follow == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (follow == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        multiByte = true;
        i += follow + 1;
    }
    return multiByte;
}

[[noreturn]] void failLine(LineReader &reader, const QString &what) { reader.fail(what); }

} // namespace

QString foreignEncodingReason(const QStringList &lines)
{
    // The decoding is one character per byte and exact, so the bytes come back whole.
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes += encodeCp1252(l);
        bytes += '\n';
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("it is in UTF-8 (byte-order mark), not Windows-1252");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("it is in UTF-16 (byte-order mark), not Windows-1252");
    if (bytes.contains('\0'))
        return QStringLiteral("it holds NUL bytes (UTF-16 or a binary file), not Windows-1252 text");
    for (const char ch : std::as_const(bytes)) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return QStringLiteral("it holds bytes that Windows-1252 does not define");
    }
    if (looksLikeUtf8(bytes))
        return QStringLiteral("it is in UTF-8, not Windows-1252");
    return {};
}

ReadResult<QStringList> readDataFileLines(const QString &path)
{
    QString error;
    std::optional<QStringList> lines = readTextLines(path, &error);
    if (!lines)
        return ReadResult<QStringList>::fail(FileOutcome::missing(error));
    const QString reason = foreignEncodingReason(*lines);
    if (!reason.isEmpty())
        return ReadResult<QStringList>::fail(
            FileOutcome::failure(QStringLiteral("%1: %2.").arg(displayFileName(path), reason)));
    return ReadResult<QStringList>::success(std::move(*lines));
}

double numberLine(LineReader &reader)
{
    const QString line = reader.text();
    const QString t = line.trimmed();
    if (t.isEmpty())
        return 0.0;
    // The leading number as Val reads it: sign, digits, one ".", an exponent.
    std::string buf;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (t[i] == u'+' || t[i] == u'-') {
        if (t[i] == u'-')
            buf.push_back('-');
        ++i;
        while (i < n && (t[i] == u' ' || t[i] == u'\t'))
            ++i;
    }
    bool digits = false;
    while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
        buf.push_back(char(t[i++].unicode()));
        digits = true;
    }
    if (i < n && t[i] == u'.') {
        buf.push_back('.');
        ++i;
        while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            buf.push_back(char(t[i++].unicode()));
            digits = true;
        }
    }
    if (!digits)
        failLine(reader, QStringLiteral("a number was expected, not \"%1\"").arg(line.left(40)));
    if (i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        std::string exp = "e";
        qsizetype j = i + 1;
        if (j < n && (t[j] == u'+' || t[j] == u'-'))
            exp.push_back(char(t[j++].unicode()));
        bool expDigits = false;
        while (j < n && t[j].unicode() >= '0' && t[j].unicode() <= '9') {
            exp.push_back(char(t[j++].unicode()));
            expDigits = true;
        }
        if (expDigits)
            buf += exp;
    }
    errno = 0;
    const double v = std::strtod(buf.c_str(), nullptr);
    if (!std::isfinite(v))
        failLine(reader, QStringLiteral("the number \"%1\" is out of range").arg(line.left(40)));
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

void DataFileWriter::text(const QString &value)
{
    QString t = value;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    m_lines << t;
}

void DataFileWriter::number(double value)
{
    if (!std::isfinite(value) && m_badValue.isEmpty())
        m_badValue = QStringLiteral("line %1 would hold a value that is not a number").arg(m_lines.size() + 1);
    m_lines << (std::isfinite(value) ? invariantNumber(value == 0.0 ? 0.0 : value) : QStringLiteral("0"));
}

void DataFileWriter::date(const QDate &value) { m_lines << writeItemDate(value); }

FileOutcome DataFileWriter::save(const QString &path) const
{
    if (!m_badValue.isEmpty())
        return FileOutcome::failure(QStringLiteral("%1 was not written: %2.").arg(displayFileName(path), m_badValue));
    QString error;
    if (!writeTextLines(path, m_lines, &error))
        return FileOutcome::failure(error.isEmpty() ? QStringLiteral("%1 could not be written.").arg(displayFileName(path))
                                                    : error);
    return FileOutcome::success();
}

} // namespace quenlo
