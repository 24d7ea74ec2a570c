/*
 * Turns text into numbers and numbers into text without regard to the process's C locale.
 * leadingNumber reads the number at the start of a text, and Val turns any failure into 0.
 * parseNumber reads a whole text in a given QLocale and tells an overflow apart from a non-number.
 * formatNumber writes a value after a pattern of 0 and # places by rounding its shortest decimal
 * text, and formatText pads a text to the count of @ in its pattern.
 */
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>
#include <cmath>
#include <limits>

namespace quenlo {

double strtodC(const char *text)
{
    // The C locale is made once, on the first call, and kept for the program's life, so the
    // decimal point is '.' whatever setlocale has set.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text, nullptr, c);
}

ParsedNumber leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        // Blanks are skipped again after a sign, so " - 12" reads as -12.
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    auto digit = [&](qsizetype at) { return text[at] >= u'0' && text[at] <= u'9'; };
    skipBlanks();
    // Only the recognised characters go into buf, with a 'd' exponent mark rewritten as 'e', so
    // strtod never sees the rest of the text: " -12.5D3abc" becomes "-12.5e3", which is 12500.
    std::string buf;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            buf.push_back('-');
        ++i;
        skipBlanks();
    }
    bool anyDigit = false;
    while (i < n && digit(i)) {
        buf.push_back(char(text[i++].unicode()));
        anyDigit = true;
    }
    if (i < n && text[i] == u'.') {
        buf.push_back('.');
        ++i;
        while (i < n && digit(i)) {
            buf.push_back(char(text[i++].unicode()));
            anyDigit = true;
        }
    }
    // A lone sign or point, such as "-.", is not a number; ".5" is, since a digit after the point
    // counts.
    if (!anyDigit)
        return {ParseStatus::NotANumber, 0.0};
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        std::string exp = "e";
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exp.push_back(char(text[j++].unicode()));
        bool expDigit = false;
        while (j < n && digit(j)) {
            exp.push_back(char(text[j++].unicode()));
            expDigit = true;
        }
        // An exponent mark with no digits after it is dropped, so "7e" and "7e+" both read as 7.
        if (expDigit)
            buf += exp;
    }
    const double value = strtodC(buf.c_str());
    // strtod gives an infinite value on overflow, as for "1e999"; that case is reported as
    // Overflow rather than returned.
    if (!std::isfinite(value))
        return {ParseStatus::Overflow, 0.0};
    return {ParseStatus::Ok, value};
}

double Val(QStringView text)
{
    const ParsedNumber number = leadingNumber(text);
    // A non-number and an overflow both give 0.
    return number.ok() ? number.value : 0.0;
}

ParsedNumber parseNumber(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {ParseStatus::NotANumber, 0.0};
    // Only digits, signs, exponent marks and the locale's separators may appear:
    // this keeps "inf", "nan" and other words out.
    const QString dec = locale.decimalPoint();
    const QString grp = locale.groupSeparator();
    for (QChar c : t) {
        if (c.isDigit() || c == u'+' || c == u'-' || c == u'e' || c == u'E' || dec.contains(c) || grp.contains(c)
            || c == QChar(0x2212))
            continue;
        return {ParseStatus::NotANumber, 0.0};
    }
    bool ok = false;
    const double v = locale.toDouble(t, &ok);
    if (!ok) {
        // QLocale reports overflow as failure with an infinite value; tell them apart
        // by reading the same text in the C locale after swapping separators.
        QString c = t;
        c.remove(grp);
        c.replace(dec, QStringLiteral("."));
        c.replace(QChar(0x2212), u'-');
        bool okC = false;
        const double vc = QLocale::c().toDouble(c, &okC);
        // For "1e999" the C reading yields infinity, so the text is an overflow; "1-2" fails in
        // both readings without an infinite value and is not a number.
        if (std::isinf(vc) || (!okC && std::isinf(v)))
            return {ParseStatus::Overflow, 0.0};
        return {ParseStatus::NotANumber, 0.0};
    }
    if (!std::isfinite(v))
        return {ParseStatus::Overflow, 0.0};
    return {ParseStatus::Ok, v};
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    return std::nearbyint(value); // default rounding mode is to nearest, ties to even
}

std::optional<qint16> roundHalfEvenInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = roundHalfEven(value);
    // The range is checked after rounding: 32767.4 gives 32767, 32767.5 rounds to 32768 and is
    // refused, and -32768.5 rounds to -32768 and is kept.
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(r);
}

QString formatNumber(double value, QStringView pattern, const QLocale &locale)
{
    const QString decimalSign = locale.decimalPoint();
    return formatNumber(value, pattern, QStringView(decimalSign));
}

QString formatNumber(double value, QStringView pattern, QStringView decimalSign)
{
    if (!std::isfinite(value))
        value = 0.0;
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView intPart = point < 0 ? pattern : pattern.left(point);
    const QStringView fracPart = point < 0 ? QStringView() : pattern.mid(point + 1);
    // Only 0 and # count as places; other characters such as ',' are ignored and no group
    // separator is written. "#,##0.0#" allows two decimals and keeps at least one decimal and one
    // integer digit.
    const int decimals = int(fracPart.count(u'0') + fracPart.count(u'#'));
    const int minFrac = int(fracPart.count(u'0'));
    const int minInt = int(intPart.count(u'0'));

    // Round half away from zero at the pattern's decimals, working from the shortest
    // decimal text so that 0.125 written as "0.125" rounds to 0.13. The digits are worked
    // on as plain bytes: reports format many thousands of numbers.
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    char plain[64] = {'0'};
    std::size_t plainSize = 1;
    // to_chars with no format gives the shortest text that reads back as the same double, in
    // exponent form when that is shorter, such as 1.5e-07 or 1e+22.
    if (magnitude != 0.0)
        plainSize = std::size_t(std::to_chars(plain, plain + sizeof plain, magnitude).ptr - plain);
    std::string digits; // all digits, with the decimal point position remembered
    qsizetype intDigits = 0;
    {
        // The shortest text may use an exponent for very large or small values.
        std::string_view mant(plain, plainSize);
        int exp10 = 0;
        if (const std::size_t e = mant.find('e'); e != std::string_view::npos) {
            exp10 = std::atoi(std::string(mant.substr(e + 1)).c_str());
            mant = mant.substr(0, e);
        }
        const std::size_t dot = mant.find('.');
        const std::string_view intS = dot == std::string_view::npos ? mant : mant.substr(0, dot);
        const std::string_view fracS = dot == std::string_view::npos ? std::string_view() : mant.substr(dot + 1);
        digits.reserve(std::size_t(intS.size() + fracS.size() + decimals + 8));
        digits.append(intS).append(fracS);
        // The exponent moves the point: "1.5e-07" gives digits "15" with intDigits -6, so six
        // zeros go in front ("00000015", that is 0.00000015); "1e+22" gets 22 zeros appended.
        intDigits = qsizetype(intS.size()) + exp10;
        if (intDigits < 0) {
            digits.insert(0, std::size_t(-intDigits), '0');
            intDigits = 0;
        }
        if (qsizetype(digits.size()) < intDigits)
            digits.append(std::size_t(intDigits - qsizetype(digits.size())), '0');
    }
    // Keep intDigits + decimals digits, rounding on the next one.
    const qsizetype keep = intDigits + decimals;
    if (qsizetype(digits.size()) > keep) {
        // Rounding looks only at the first dropped digit, and goes half away from zero because the
        // sign is applied later. 9.99 with "0.0" keeps "99", carries to "00" and gains a leading
        // 1, giving "10.0".
        const bool up = digits[std::size_t(keep)] >= '5';
        digits.resize(std::size_t(keep));
        if (up) {
            qsizetype k = keep - 1;
            while (k >= 0) {
                if (digits[std::size_t(k)] == '9') {
                    digits[std::size_t(k)] = '0';
                    --k;
                } else {
                    ++digits[std::size_t(k)];
                    break;
                }
            }
            if (k < 0) {
                digits.insert(digits.begin(), '1');
                ++intDigits;
            }
        }
    } else {
        digits.append(std::size_t(keep - qsizetype(digits.size())), '0');
    }
    std::string_view intS = std::string_view(digits).substr(0, std::size_t(intDigits));
    std::string_view fracS = std::string_view(digits).substr(std::size_t(intDigits));
    while (intS.size() > 1 && intS[0] == '0')
        intS.remove_prefix(1);
    // A zero integer part is written only as padding, so 0.5 with "#.0" gives ".5" and with "0.0"
    // gives "0.5".
    if (intS == "0")
        intS = {};
    while (qsizetype(fracS.size()) > minFrac && fracS.back() == '0')
        fracS.remove_suffix(1);
    // A value that rounds to zero, such as -0.001 with "0.00", is written without a minus sign, as
    // "0.00".
    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    const qsizetype pad = std::max<qsizetype>(0, minInt - qsizetype(intS.size()));

    QString out;
    out.reserve(qsizetype(intS.size() + fracS.size()) + pad + 4);
    if (negative && !allZero)
        out += u'-';
    if (pad > 0)
        out.append(QString(pad, u'0'));
    out += QLatin1StringView(intS.data(), qsizetype(intS.size()));
    if (!fracS.empty() || (point >= 0 && minFrac > 0)) {
        out += decimalSign;
        out += QLatin1StringView(fracS.data(), qsizetype(fracS.size()));
    }
    return out;
}

QString formatText(const QString &text, QStringView pattern)
{
    const int width = int(pattern.count(u'@'));
    // A text as wide as the pattern or wider is kept whole, never cut.
    if (text.size() >= width)
        return text;
    // With '!' the padding goes to the right; otherwise the text is right-aligned, so "ab" with
    // "@@@@" gives "  ab".
    if (pattern.contains(u'!'))
        return text.leftJustified(width, u' ');
    return text.rightJustified(width, u' ');
}

QString invariantNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Zero is returned here so that negative zero is not written as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    // The shortest text that reads back as the same value, always with '.' as the point and in
    // exponent form when that is shorter, such as "1e+22".
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace quenlo
