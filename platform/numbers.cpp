#include "platform/numbers.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>
#include <cmath>
#include <limits>

namespace quenlo {

double strtodC(const char *text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text, nullptr, c);
}

ParsedNumber leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    auto digit = [&](qsizetype at) { return text[at] >= u'0' && text[at] <= u'9'; };
    skipBlanks();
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
        if (expDigit)
            buf += exp;
    }
    const double value = strtodC(buf.c_str());
    if (!std::isfinite(value))
        return {ParseStatus::Overflow, 0.0};
    return {ParseStatus::Ok, value};
}

double Val(QStringView text)
{
    const ParsedNumber number = leadingNumber(text);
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
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(r);
}

QString formatNumber(double value, QStringView pattern, const QLocale &locale)
{
    if (!std::isfinite(value))
        value = 0.0;
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView intPart = point < 0 ? pattern : pattern.left(point);
    const QStringView fracPart = point < 0 ? QStringView() : pattern.mid(point + 1);
    const int decimals = int(fracPart.count(u'0') + fracPart.count(u'#'));
    const int minFrac = int(fracPart.count(u'0'));
    const int minInt = int(intPart.count(u'0'));

    // Round half away from zero at the pattern's decimals, working from the shortest
    // decimal text so that 0.125 written as "0.125" rounds to 0.13.
    const bool negative = value < 0;
    const QString plain = invariantNumber(std::fabs(value));
    QString digits; // all digits, with the decimal point position remembered
    qsizetype intDigits = 0;
    {
        // invariantNumber may use an exponent for very large or small values.
        QString mant = plain;
        int exp10 = 0;
        const qsizetype e = mant.indexOf(u'e');
        if (e >= 0) {
            exp10 = mant.mid(e + 1).toInt();
            mant = mant.left(e);
        }
        const qsizetype dot = mant.indexOf(u'.');
        QString intS = dot < 0 ? mant : mant.left(dot);
        QString fracS = dot < 0 ? QString() : mant.mid(dot + 1);
        digits = intS + fracS;
        intDigits = intS.size() + exp10;
        if (intDigits < 0) {
            digits = QString(-intDigits, u'0') + digits;
            intDigits = 0;
        }
        if (digits.size() < intDigits)
            digits += QString(intDigits - digits.size(), u'0');
    }
    // Keep intDigits + decimals digits, rounding on the next one.
    const qsizetype keep = intDigits + decimals;
    if (digits.size() > keep) {
        const bool up = digits[keep].unicode() >= u'5';
        digits.truncate(keep);
        if (up) {
            qsizetype k = keep - 1;
            while (k >= 0) {
                if (digits[k] == u'9') {
                    digits[k] = u'0';
                    --k;
                } else {
                    digits[k] = QChar(digits[k].unicode() + 1);
                    break;
                }
            }
            if (k < 0) {
                digits.prepend(u'1');
                ++intDigits;
            }
        }
    } else {
        digits += QString(keep - digits.size(), u'0');
    }
    QString intS = digits.left(intDigits);
    QString fracS = digits.mid(intDigits);
    while (intS.size() > 1 && intS[0] == u'0')
        intS.remove(0, 1);
    if (intS == QStringLiteral("0"))
        intS.clear();
    if (intS.size() < minInt)
        intS = QString(minInt - intS.size(), u'0') + intS;
    while (fracS.size() > minFrac && fracS.endsWith(u'0'))
        fracS.chop(1);
    QString out = intS;
    if (!fracS.isEmpty() || (point >= 0 && minFrac > 0))
        out += locale.decimalPoint() + fracS;
    const bool allZero = !std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
    if (negative && !allZero)
        out.prepend(u'-');
    return out;
}

QString formatText(const QString &text, QStringView pattern)
{
    const int width = int(pattern.count(u'@'));
    if (text.size() >= width)
        return text;
    if (pattern.contains(u'!'))
        return text.leftJustified(width, u' ');
    return text.rightJustified(width, u' ');
}

QString invariantNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace quenlo
