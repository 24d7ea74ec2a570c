#include "design/common/designFileReader.h"

#include "engine/DataFile.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace quenlo {

namespace {

bool blank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

ParsedNumber designFileNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && blank(text[i]))
        ++i;
    if (i == n)
        return {ParseStatus::Ok, 0.0};
    // Gathered in the form strtod takes: sign, digits, ".", an "e" exponent.
    std::string buf;
    if (text[i] == u'+' || text[i] == u'-') {
        if (text[i] == u'-')
            buf.push_back('-');
        ++i;
        while (i < n && blank(text[i]))
            ++i;
    }
    bool anyDigit = false;
    while (i < n && digit(text[i])) {
        buf.push_back(char(text[i++].unicode()));
        anyDigit = true;
    }
    if (i < n && text[i] == u'.') {
        buf.push_back('.');
        ++i;
        while (i < n && digit(text[i])) {
            buf.push_back(char(text[i++].unicode()));
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return {ParseStatus::NotANumber, 0.0};
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        std::string exp = "e";
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exp.push_back(char(text[j++].unicode()));
        bool expDigit = false;
        while (j < n && digit(text[j])) {
            exp.push_back(char(text[j++].unicode()));
            expDigit = true;
        }
        if (expDigit)
            buf += exp;
    }
    // Too small a number reads as what strtod makes of it (0 or a denormal).
    const double v = std::strtod(buf.c_str(), nullptr);
    if (!std::isfinite(v))
        return {ParseStatus::Overflow, 0.0};
    return {ParseStatus::Ok, v == 0.0 ? 0.0 : v}; // no negative zero in the records
}

double DesignFileReader::checked(QStringView text)
{
    const ParsedNumber n = designFileNumber(text);
    const QString shown = text.trimmed().left(40).toString();
    if (n.status == ParseStatus::NotANumber)
        fail(QStringLiteral("a number was expected, not \"%1\"").arg(shown));
    if (n.status == ParseStatus::Overflow)
        fail(QStringLiteral("the number \"%1\" is out of range").arg(shown));
    return n.value;
}

double DesignFileReader::number() { return checked(m_r.text()); }

int DesignFileReader::wholeOf(double value) const
{
    const std::optional<qint16> w = roundHalfEvenInt16(value);
    if (!w)
        fail(QStringLiteral("the whole number %1 is out of range").arg(invariantNumber(value)));
    return *w;
}

int DesignFileReader::choice(int count, const char *what)
{
    const int v = whole();
    if (v < 0 || v >= count)
        fail(QStringLiteral("the %1 %2 is not one of the %3 choices (0 to %4)")
                 .arg(QLatin1String(what))
                 .arg(v)
                 .arg(count)
                 .arg(count - 1));
    return v;
}

int DesignFileReader::wholeIn(int least, int most, const char *what)
{
    const int v = whole();
    if (v < least || v > most)
        fail(QStringLiteral("the %1 %2 lies outside %3 to %4").arg(QLatin1String(what)).arg(v).arg(least).arg(most));
    return v;
}

std::vector<double> DesignFileReader::numbers(int count)
{
    const QList<WriteItem> items = splitWriteItems(m_r.text());
    if (items.size() != count)
        fail(count == 1 ? QStringLiteral("one number was expected") : QStringLiteral("%1 numbers were expected").arg(count));
    std::vector<double> values;
    values.reserve(std::size_t(count));
    for (const WriteItem &item : items) {
        if (item.kind != WriteItem::Number && item.kind != WriteItem::Empty)
            fail(QStringLiteral("a number was expected, not \"%1\"").arg(item.text.left(40)));
        values.push_back(checked(item.text));
    }
    return values;
}

QDate DesignFileReader::date() { return dateLine(m_r); }

} // namespace quenlo
