#pragma once
// The editor's working copy of a pump's fitted curves in the units it shows: twelve
// tables of three (source curves) or four (correction curves) terms. In metric units the
// curves over °F are re-expressed over °C, and capacity in kW, with the fixed factors the
// library has always shown (not all of them the exact expansion).

#include "engine/pump.h"

#include <array>

namespace quenlo {

inline constexpr int kCoefficientTables = 12;

struct CoefficientTable
{
    int terms;              // 3 or 4
    const char *objectName; // the text box array showing it
    int firstIndex;         // its first element
};

// In display order: capacity (cooling, heating), power (cooling, heating), then the
// capacity and power temperature corrections and the capacity and power flow corrections.
const std::array<CoefficientTable, kCoefficientTables> &coefficientTables();

using CoefficientView = std::array<std::array<double, 4>, kCoefficientTables>;

// The working copy of pump p's coefficients, English or metric (zeros for a pump without
// coefficients; a term that does not convert to a finite number shows 0).
CoefficientView coefficientView(const pump &p, bool metric);

// The pattern of term t of table k: five decimals for the source curves and terms 0 and
// 1 of the corrections, six for term 2 and seven for term 3 of the corrections.
const char *coefficientFormat(int table, int term);

} // namespace quenlo
