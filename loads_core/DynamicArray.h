#pragma once
// A table of records whose bounds the window sets at run time (0 To n), as the zone list,
// the working copy of a zone and the manufacturer table of a window are. An index outside
// the current bounds throws SubscriptOutOfRange before anything is read or stored.

#include "engine/errors.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace quenlo {

template <typename T>
class DynamicArray
{
public:
    // Element i; `frm.ZoneList(2).days = 5;`
    T &operator()(int i) { return m_items[check(i)]; }
    const T &operator()(int i) const { return m_items[check(i)]; }

    // The current upper bound; -1 while the table holds nothing (never dimensioned).
    int upperBound() const { return int(m_items.size()) - 1; }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    // A fresh table of indexes 0..n, every entry a new, empty record. n = -1 empties it;
    // a lower n is refused.
    void reDim(int n)
    {
        checkBound(n);
        std::vector<T> fresh(std::size_t(n + 1));
        m_items.swap(fresh);
    }
    // Indexes 0..n, keeping the entries that remain inside; new entries are empty.
    void reDimPreserve(int n)
    {
        checkBound(n);
        m_items.resize(std::size_t(n + 1));
    }
    // Replaces the whole table (indexes 0..size - 1).
    void assign(std::vector<T> items) { m_items = std::move(items); }

    // Entries 0..n - 1, n cut to the table's size (0 for a negative n).
    std::span<const T> first(int n) const
    {
        const std::size_t k = n <= 0 ? 0 : std::min(std::size_t(n), m_items.size());
        return std::span<const T>(m_items.data(), k);
    }
    std::span<const T> items() const { return m_items; }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::size_t check(int i) const
    {
        if (i < 0 || std::size_t(i) >= m_items.size())
            throw SubscriptOutOfRange();
        return std::size_t(i);
    }
    static void checkBound(int n)
    {
        if (n < -1)
            throw SubscriptOutOfRange();
    }

    std::vector<T> m_items;
};

} // namespace quenlo
