#pragma once
// Number reading, rounding and formatting shared by every file reader and window.

#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

namespace quenlo {

// Lenient leading-number read as the old files expect it: skips blanks, reads a sign,
// digits, one ".", an exponent, and stops at the first other character. No number gives 0.
// Always "." as the decimal sign, whatever the locale. Never returns inf or NaN.
double Val(QStringView text);

enum class ParseStatus { Ok, NotANumber, Overflow };

struct ParsedNumber
{
    ParseStatus status = ParseStatus::NotANumber;
    double value = 0.0;
    bool ok() const { return status == ParseStatus::Ok; }
};

// The leading number of a text as Val reads it, with what went wrong: NotANumber when the
// text holds no number, Overflow past the double range (too small reads as 0 or a denormal).
ParsedNumber leadingNumber(QStringView text);

// strtod with "." as the decimal sign: the process runs in the user's C locale (Qt sets it),
// under which the C library would read "1.5" as 1 in a comma-decimal locale.
double strtodC(const char *text);

// Strict read of text typed by the user, in the given locale (blanks around it allowed,
// group separators accepted as the locale writes them). "inf", "nan" and results that
// are not finite are not numbers; a magnitude beyond double range is Overflow.
ParsedNumber parseNumber(const QString &text, const QLocale &locale = QLocale());

// Rounds half to even (2.5 -> 2, 3.5 -> 4) into the 16-bit whole-number range.
// Empty when the result lies outside -32768..32767 or the value is not finite.
std::optional<qint16> roundHalfEvenInt16(double value);

// Rounds half to even without a range limit (for counts held in wider types).
double roundHalfEven(double value);

// Formats a number with a digit pattern such as "###0.0", "#.00", "#0" or "####0.0":
// "0" is a digit always written, "#" one written only when significant, "." the
// locale's decimal sign. The value is rounded to the pattern's decimals with exact
// halves away from zero. Non-finite values are written as "0".
QString formatNumber(double value, QStringView pattern, const QLocale &locale = QLocale());
// The same with the locale's decimal sign looked up once by the caller, for many numbers.
QString formatNumber(double value, QStringView pattern, QStringView decimalSign);

// Formats text with a character pattern such as "@@@@@@" or "!@@@": each "@" is one
// position, filled from the right (text right-aligned) unless the pattern holds "!",
// which fills from the left. A longer text is written in full.
QString formatText(const QString &text, QStringView pattern);

// Shortest text that reads back to the same double, with "." and no grouping:
// the form numbers are written in the program's files.
QString invariantNumber(double value);

} // namespace quenlo
