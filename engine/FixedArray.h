#pragma once
// Fixed-bound arrays of the records. Indexes start at 0; an index outside the bounds
// throws SubscriptOutOfRange before anything is read or stored.

#include "engine/errors.h"

#include <array>
#include <cstddef>

namespace quenlo {

// One index, bounds 0 To Size - 1. element(i) reads and writes through a reference:
// `zone.hours(1) = 1200;`
template <typename T, int Size>
class FixedArray
{
    static_assert(Size > 0);

public:
    static constexpr int upperBound = Size - 1;

    T &operator()(int i) { return data_[check(i)]; }
    const T &operator()(int i) const { return data_[check(i)]; }

    // Whole-array iteration (every slot, in index order).
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

    friend bool operator==(const FixedArray &, const FixedArray &) = default;

private:
    static std::size_t check(int i)
    {
        if (i < 0 || i >= Size)
            throw SubscriptOutOfRange();
        return static_cast<std::size_t>(i);
    }

    std::array<T, Size> data_{};
};

// Two indexes, bounds (0 To Rows - 1, 0 To Columns - 1), taken in that order.
template <typename T, int Rows, int Columns>
class FixedArray2
{
    static_assert(Rows > 0 && Columns > 0);

public:
    static constexpr int upperBound1 = Rows - 1;
    static constexpr int upperBound2 = Columns - 1;

    T &operator()(int i, int j) { return data_[check(i, j)]; }
    const T &operator()(int i, int j) const { return data_[check(i, j)]; }

    friend bool operator==(const FixedArray2 &, const FixedArray2 &) = default;

private:
    static std::size_t check(int i, int j)
    {
        if (i < 0 || i >= Rows || j < 0 || j >= Columns)
            throw SubscriptOutOfRange();
        return static_cast<std::size_t>(i) * Columns + static_cast<std::size_t>(j);
    }

    std::array<T, static_cast<std::size_t>(Rows) * Columns> data_{};
};

} // namespace quenlo
