#pragma once
// The last check of every Calculate before its results are shown: a resistance or a length
// that came out negative or not a number at all, or a temperature that is not a number,
// is no result a designer can use, whatever input or rounding led to it. Widget-free.

#include <QString>

#include <initializer_list>
#include <span>

namespace quenlo {

enum class ResultKind {
    Resistance,  // finite and not below 0
    Length,      // finite and not below 0
    Temperature, // finite (a temperature change may be negative)
};

struct ResultCheck
{
    const char *name; // as the message names it, e.g. "ground resistance"
    std::span<const double> values;
    ResultKind kind;
};

// Empty when every value passes; otherwise the message for the first one that does not,
// naming the value and saying the results stay as they were.
QString unsoundResult(std::initializer_list<ResultCheck> checks);

} // namespace quenlo
