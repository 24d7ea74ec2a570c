#include "heatpumps/hpCoefficientView.h"

#include <cmath>

namespace quenlo {

namespace {

enum class Source { Capacity, Watts, CapacityCorrection, WattsCorrection, CapacityFlow, WattsFlow };

struct TableSource
{
    Source source;
    int mode;
};

// clang-format off
constexpr std::array<CoefficientTable, kCoefficientTables> kTables{{
    {3, "CoolingCoefficientsCapacityText", 0},
    {3, "HeatingCoefficientsCapacityText", 0},
    {3, "CoolingCoefficientsPowerText", 0},
    {3, "HeatingCoefficientsPowerText", 0},
    {4, "CoolingCorrectionsCapacityCoefficientsText", 0},
    {4, "HeatingCorrectionsCapacityCoefficientsText", 0},
    {4, "CoolingCorrectionsPowerCoefficientsText", 0},
    {4, "HeatingCorrectionsPowerCoefficientsText", 0},
    {4, "CoolingCorrectionsCapacityCoefficientsText", 4},
    {4, "HeatingCorrectionsCapacityCoefficientsText", 4},
    {4, "CoolingCorrectionsPowerCoefficientsText", 4},
    {4, "HeatingCorrectionsPowerCoefficientsText", 4},
}};
constexpr std::array<TableSource, kCoefficientTables> kSources{{
    {Source::Capacity, 0}, {Source::Capacity, 1}, {Source::Watts, 0}, {Source::Watts, 1},
    {Source::CapacityCorrection, 0}, {Source::CapacityCorrection, 1},
    {Source::WattsCorrection, 0}, {Source::WattsCorrection, 1},
    {Source::CapacityFlow, 0}, {Source::CapacityFlow, 1}, {Source::WattsFlow, 0}, {Source::WattsFlow, 1},
}};
// clang-format on

const FixedArray2<double, 4, 2> &tableOf(const coefficients &c, Source s)
{
    switch (s) {
    case Source::Capacity:
        return c.capacity;
    case Source::Watts:
        return c.watts;
    case Source::CapacityCorrection:
        return c.capacityCorrection;
    case Source::WattsCorrection:
        return c.wattsCorrection;
    case Source::CapacityFlow:
        return c.capacityFlowCorrection;
    case Source::WattsFlow:
        break;
    }
    return c.wattsFlowCorrection;
}

// The metric terms of a curve over °F, by kind.
std::array<double, 4> toMetric(Source s, int mode, const std::array<double, 4> &c)
{
    switch (s) {
    case Source::Capacity:
        return {0.2931 * c[0] + 9.382 * c[1] + 300.075 * c[2], 0.528 * c[1] + 33.75 * c[2], 0.949 * c[2], 0.0};
    case Source::Watts:
        return {c[0] + 32.004 * c[1] + 1021.43 * c[2], 1.8 * c[1] + 114.97 * c[2], 3.236 * c[2], 0.0};
    case Source::CapacityCorrection:
    case Source::WattsCorrection: {
        // The cooling power correction has always used the exact 115.2 here.
        const double k = (s == Source::WattsCorrection && mode == 0) ? 115.2 : 114.97;
        return {c[0] + 32.004 * c[1] + 1021.43 * c[2] + 32768 * c[3], 1.8 * c[1] + k * c[2] + 5529.6 * c[3],
                3.236 * c[2] + 311.04 * c[3], 5.832 * c[3]};
    }
    case Source::CapacityFlow:
    case Source::WattsFlow:
        break;
    }
    return c;
}

} // namespace

const std::array<CoefficientTable, kCoefficientTables> &coefficientTables() { return kTables; }

CoefficientView coefficientView(const pump &p, bool metric)
{
    CoefficientView view{};
    if (!p.coefficients)
        return view;
    for (int k = 0; k < kCoefficientTables; ++k) {
        const TableSource src = kSources[size_t(k)];
        const auto &table = tableOf(*p.coefficients, src.source);
        std::array<double, 4> terms{};
        for (int t = 0; t < kTables[size_t(k)].terms; ++t)
            terms[size_t(t)] = table(t, src.mode);
        if (metric)
            terms = toMetric(src.source, src.mode, terms);
        for (double &v : terms)
            if (!std::isfinite(v))
                v = 0.0;
        view[size_t(k)] = terms;
    }
    return view;
}

const char *coefficientFormat(int table, int term)
{
    if (table < 4 || term < 2)
        return "###0.00000";
    return term == 2 ? "###0.000000" : "###0.0000000";
}

} // namespace quenlo
