/*
 * Turns a page's stored numbers into shown text and typed text back into stored numbers, checked
 * against each rule's range, with metric values converted on the way; stored values are in English
 * units.
 */
#include "design/common/pageInputs.h"

#include "platform/numbers.h"

#include <QLocale>

#include <cmath>

namespace quenlo {

QString pageShownText(const PageNumberRule &rule, double stored, bool metric)
{
    return metric ? formatNumber(rule.toMetric(stored), QString::fromLatin1(rule.metricFormat))
                  : formatNumber(stored, QString::fromLatin1(rule.englishFormat));
}

PageEntry pageReadEntry(const PageNumberRule &rule, const QString &text, bool metric)
{
    const ParsedNumber parsed = parseNumber(text);
    if (parsed.status == ParseStatus::NotANumber)
        return {PageEntryStatus::NotANumber, 0.0};
    if (parsed.status == ParseStatus::Overflow)
        return {PageEntryStatus::Overflow, 0.0};
    double typed = parsed.value;
    // Rounding goes through the text so stored and shown values agree, using the C locale so the
    // decimal point parses back.
    if (rule.entryToHundredths) {
        // Rounded as the "0.00" format rounds it: exact halves away from zero.
        const ParsedNumber hundredths = parseNumber(formatNumber(typed, u"0.00", QLocale::c()), QLocale::c());
        if (!hundredths.ok())
            return {PageEntryStatus::Overflow, 0.0};
        typed = hundredths.value;
    }
    // The range check applies to the converted, stored value; an out-of-range entry still returns
    // it.
    const double value = metric ? rule.fromMetric(typed) : typed;
    if (!std::isfinite(value))
        return {PageEntryStatus::Overflow, 0.0};
    if (value < rule.minimum || value > rule.maximum)
        return {PageEntryStatus::OutOfRange, value};
    return {PageEntryStatus::Accepted, value};
}

double freezingRepaired(double stored, const QString &text, bool leadingNumber)
{
    // Only a stored 32 or 0 is repaired: text reading as zero, or unparsable without
    // leadingNumber, becomes 32; stored 0 with "5" stays 0.
    if (stored != 32.0 && stored != 0.0)
        return stored;
    const ParsedNumber typed = parseNumber(text);
    const bool zero = leadingNumber ? Val(text) == 0.0 : !typed.ok() || typed.value == 0.0;
    return zero ? 32.0 : stored;
}

} // namespace quenlo
