#pragma once
// How a number box of a shared page shows and reads its value, without any widget: the
// stored value is in English units, metric exists only on the screen. An entry outside
// [minimum, maximum] (both accepted) is replaced by `replacement`.

#include <QString>

namespace quenlo {

struct PageNumberRule
{
    double (*toMetric)(double stored);  // stored English value -> metric display value
    double (*fromMetric)(double shown); // metric entry -> stored English value
    double minimum;
    double maximum;
    double replacement;
    const char *englishFormat;
    const char *metricFormat;
    bool entryToHundredths = false; // the entry is first rounded to two decimals
};

enum class PageEntryStatus {
    Accepted,   // value holds the entry in stored units
    OutOfRange, // the box takes the rule's replacement
    NotANumber, // the box stores 0 and leaves the text as typed, results not marked
    Overflow    // a number too large: the stored value stays as it was
};

struct PageEntry
{
    PageEntryStatus status = PageEntryStatus::NotANumber;
    double value = 0.0; // stored English units
};

// The text a box shows for a stored value.
QString pageShownText(const PageNumberRule &rule, double stored, bool metric);
// Reads a typed text in the user's locale and converts a metric entry to the stored unit.
PageEntry pageReadEntry(const PageNumberRule &rule, const QString &text, bool metric);

// A temperature left at exactly 0 or 32 °F: when its box reads as 0 (or as no number at
// all) it becomes freezing, 32 °F, since an emptied box means nobody's 0 °F; otherwise it
// stays. leadingNumber: the text is read by its leading number (Val) rather than in the
// user's locale.
double freezingRepaired(double stored, const QString &text, bool leadingNumber);

} // namespace quenlo
