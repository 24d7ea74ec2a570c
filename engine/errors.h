#pragma once
// Errors the records raise to their callers.

#include <stdexcept>

namespace quenlo {

// An index outside the declared bounds of a record's array field (the old runtime's
// error 9). Nothing is stored when it is thrown.
class SubscriptOutOfRange : public std::out_of_range
{
public:
    static constexpr int errorNumber = 9;
    SubscriptOutOfRange() : std::out_of_range("Subscript out of range") { }
};

// A value that does not fit the 16-bit whole-number field it is given to (the old
// runtime's error 6). Nothing is stored when it is thrown.
class NumberOverflow : public std::overflow_error
{
public:
    static constexpr int errorNumber = 6;
    NumberOverflow() : std::overflow_error("Overflow") { }
};

} // namespace quenlo
