/*
 * Lays out the straight pipes of one trench and their mirror images in the ground surface, turns
 * those positions into a square distance matrix, and superposes a g-factor for every source on
 * every row to give per-row interference and the mean ground resistance for each load pulse. It
 * also holds the coiled-loop correlation for trench length and the loop's pipe length.
 * buildPipePositions feeds buildPipeDistances, and both feed trenchFieldResponse, which takes its
 * pulse times from pulseTimes and its g-factors from calculateGFactor. The sign rule and the
 * every-other-row sum in trenchFieldResponse depend on the pipe, image, pipe, image order that
 * buildPipePositions uses. Spacings and diameters arrive in inches and are divided by kInch to get
 * ft.
 */
#include "design/horizontal/hzTrenchField.h"

#include <algorithm>
#include <cmath>

namespace quenlo {

namespace {

constexpr double kInch = 12.0; // inches per ft
constexpr double kPi = 3.14159265;
// Two sources closer than this (ft) are at one place: a pipe at the ground surface and its
// image come out 1e-16 ft apart or at one place depending on the order of the arithmetic,
// and the nearly zero distance gives an absurd Fourier number instead of the same-place rule.
constexpr double kSamePlace = kSamePlaceFt;

// The coiled-loop correlation: [family][grid point][power].
constexpr double kSlinkyCoefficient[2][4][4] = {
    {{60.04141, 0.02241, -0.000387, 2.54e-05},
     {76.47498, 0.08024, 0.001039, -6.4e-06},
     {107.58641, -0.06748, 0.00262, -1.59e-05},
     {129, 0, 0, 0}},
    {{31.99116, 3.34444, -0.044088, 0.0002732},
     {27.38602, 4.30166, -0.080464, 0.0006438},
     {48.00898, 2.47271, -0.023238, 8.76e-05},
     {87.39849, -1.0219, 0.073747, -0.0007542}},
};
constexpr std::array<double, 4> kPitchGrid{10, 18, 36, 56};
constexpr std::array<double, 4> kPartLoadGrid{30, 50, 70, 100};

// Lower grid point of the cell holding v; a value on an inner grid point takes the upper cell.
int gridCell(const std::array<double, 4> &grid, double v)
{
    // With the pitch grid, 12 gives cell 0, 18 and 30 give cell 1, and anything from 36 up,
    // including a clamped 56, gives cell 2. Index + 1 therefore never passes the last grid point.
    if (v < grid[1])
        return 0;
    if (v < grid[2])
        return 1;
    return 2;
}

} // namespace

int trenchColumnCount(int configurationType)
{
    // Types 1 and 2 give 2 and 3 columns; type 0, both loop types and any other value give 1.
    return (configurationType == 1 || configurationType == 2) ? configurationType + 1 : 1;
}

double trenchReferenceDepth(const TrenchLayout &layout)
{
    // The depth is changed to inches, half the loop diameter is added, and the sum goes back to
    // ft. For example, 6 ft and a 36 in loop give (72 + 18) / 12 = 7.5 ft.
    if (layout.configurationType == 4)
        return (kInch * layout.trenchDepth + layout.loopDiameter / 2.0) / kInch;
    return layout.trenchDepth;
}

double meanPipeDepth(const TrenchLayout &layout)
{
    const double d = trenchReferenceDepth(layout);
    switch (layout.configurationType) {
    case 0:
    case 1:
    case 2: {
        // Layers are pipes per column. For example, N = 6 with type 1 gives 3 layers, and 12 in
        // spacing gives d − (3 − 1)·1 ft / 2 = d − 1 ft.
        const double layers = static_cast<double>(layout.pipesPerTrench) / trenchColumnCount(layout.configurationType);
        return d - (layers - 1.0) * layout.pipeSeparation[0] / kInch / 2.0;
    }
    case 3:
    case 4:
        return d;
    default:
        return 0.0;
    }
}

std::vector<PipePosition> buildPipePositions(const TrenchLayout &layout)
{
    const int columns = trenchColumnCount(layout.configurationType);
    // Each column holds twice its share of N (a pipe and its image per layer), in integer
    // arithmetic. N = 6 in 2 columns gives 6 rows per column, and a negative N gives no rows.
    const int rowsPerColumn = 2 * std::max(layout.pipesPerTrench, 0) / columns;
    const double d = trenchReferenceDepth(layout);
    const double sepY = layout.pipeSeparation[0] / kInch;
    const double sepX = layout.pipeSeparation[1] / kInch;
    std::vector<PipePosition> rows;
    rows.reserve(static_cast<std::size_t>(columns * rowsPerColumn));
    for (int j = 0; j < columns; ++j) {
        for (int i = 0; i < rowsPerColumn; ++i) {
            const int layer = i / 2;
            PipePosition p;
            p.x = j * sepX;
            // An even row is the pipe, layer·sepY above the deepest layer. The odd row after it is
            // that pipe mirrored in the surface at z = d. For layer 1, 12 in spacing and d = 6 ft,
            // the pipe sits at z = 1 and its image at z = 11.
            p.z = (i % 2 == 0) ? layer * sepY : 2.0 * d - layer * sepY;
            // Odd layers sit in the gaps of the layers below: a zig-zag in a single column,
            // half a separation over in the wider trenches.
            if (layout.offset && layer % 2 == 1)
                p.x = columns == 1 ? sepX : p.x + 0.5 * sepX;
            rows.push_back(p);
        }
    }
    return rows;
}

std::vector<double> buildPipeDistances(const std::vector<PipePosition> &positions, double outerDiameter)
{
    const std::size_t n = positions.size();
    std::vector<double> distances(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const double apart = std::hypot(positions[j].x - positions[i].x, positions[j].z - positions[i].z);
            // A source's distance to itself is its outer radius in ft (1.32 in gives 0.055 ft), so
            // its own g-factor is taken at the pipe wall. Other pairs closer than kSamePlace are
            // stored as exactly 0.
            distances[i * n + j] = i == j ? 0.5 * outerDiameter / kInch : apart < kSamePlace ? 0.0 : apart;
        }
    }
    return distances;
}

CalcResult<TrenchFieldResponse> trenchFieldResponse(const TrenchLayout &layout, double alpha, double k, double years,
                                                    ModePeriods peakPeriod)
{
    return trenchFieldResponse(buildPipePositions(layout), layout, alpha, k, years, peakPeriod);
}

CalcResult<TrenchFieldResponse> trenchFieldResponse(std::vector<PipePosition> positions, const TrenchLayout &layout,
                                                    double alpha, double k, double years, ModePeriods peakPeriod)
{
    // Returns before any work: the interference divides by k, and the mean divides by
    // pipesPerTrench.
    if (k == 0.0 || layout.pipesPerTrench < 1)
        return CalcError::NotFinite;
    const auto times = pulseTimes(peakPeriod, years);
    if (!times)
        return times.error();

    TrenchFieldResponse r;
    r.positions = std::move(positions);
    r.distances = buildPipeDistances(r.positions, layout.outerDiameter);
    r.meanDepth = meanPipeDepth(layout);
    const std::size_t n = r.positions.size();
    r.interference.assign(n, PulseValues{});
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // The Fourier number uses twice the stored distance, which on the diagonal is the
            // outer diameter in ft.
            const double d = 2.0 * r.distances[i * n + j];
            PulseValues g{};
            for (std::size_t p = 0; p < g.size(); ++p)
                g[p] = calculateGFactor(fourierNumber(alpha, (*times)[p], d));
            // Images are the surface's sinks: they take away what their pipes add.
            const double sign = j % 2 == 0 ? 1.0 : -1.0;
            // The three pulses are superposed as differences: long-term minus monthly, monthly
            // minus peak, and peak alone. Each is summed over every source j for row i.
            r.interference[i][0] += sign * (g[0] - g[1]) / k;
            r.interference[i][1] += sign * (g[1] - g[2]) / k;
            r.interference[i][2] += sign * g[2] / k;
        }
    }
    PulseValues sum{};
    // Only even rows are real pipes, so the image rows' own interference is left out of the mean
    // over N pipes.
    for (std::size_t i = 0; i < n; i += 2)
        for (std::size_t p = 0; p < sum.size(); ++p)
            sum[p] += r.interference[i][p];
    for (std::size_t p = 0; p < sum.size(); ++p)
        r.groundResistance[p] = sum[p] / layout.pipesPerTrench;
    // One non-finite value in any pulse fails the whole response instead of returning it partly
    // filled.
    for (double v : r.groundResistance)
        if (!std::isfinite(v))
            return CalcError::NotFinite;
    return r;
}

// ---------------------------------------------------------------- coiled loops

double slinkyCurveValue(int family, double v, int gridPoint)
{
    const double *c = kSlinkyCoefficient[family][gridPoint];
    return c[0] + c[1] * v + c[2] * v * v + c[3] * v * v * v;
}

double slinkyLengthFactor(double pitch, double partLoadPercent)
{
    // Inputs outside the grid are held at its edges, so no curve is evaluated beyond the
    // correlation's range.
    const double x = std::clamp(pitch, kPitchGrid.front(), kPitchGrid.back());
    const double y = std::clamp(partLoadPercent, kPartLoadGrid.front(), kPartLoadGrid.back());
    const int i = gridCell(kPitchGrid, x);
    const int j = gridCell(kPartLoadGrid, y);
    const double c0 = slinkyCurveValue(0, y, i);
    const double c1 = slinkyCurveValue(0, y, i + 1);
    const double c2 = slinkyCurveValue(1, x, j);
    const double c3 = slinkyCurveValue(1, x, j + 1);
    // The family-0 curves (cubics in part load) are interpolated along the pitch, and the family-1
    // curves (cubics in pitch) along the part load; the result is the mean of the two. At pitch 18
    // and part load 50, both fractions are zero, so the result is the mean of the curve values at
    // those grid points.
    const double alongPitch = c0 + (x - kPitchGrid[i]) * (c1 - c0) / (kPitchGrid[i + 1] - kPitchGrid[i]);
    const double alongPartLoad = c2 + (y - kPartLoadGrid[j]) * (c3 - c2) / (kPartLoadGrid[j + 1] - kPartLoadGrid[j]);
    return (alongPitch + alongPartLoad) / 2.0;
}

double slinkyPipeLength(double trenchLength, double pitch, double loopDiameter)
{
    // Returns 0 for a NaN or non-positive length. It also returns 0 for a zero pitch, which the
    // loop count would divide by.
    if (!(trenchLength > 0.0) || pitch == 0.0)
        return 0.0;
    // For example, 100 ft of trench, an 18 in pitch and a 36 in loop give (100 − 3) / 1.5 ≈ 64.67
    // loops. That is 64.67·3π + 64.67·3 + 1.5π + 3 ≈ 811 ft of pipe.
    const double loops = (trenchLength - loopDiameter / kInch) / (pitch / kInch);
    return loops * (kPi * loopDiameter / kInch) + loops * 2.0 * pitch / kInch + kPi * loopDiameter / 24.0
        + loopDiameter / kInch;
}

ModePair totalPipeLength(int configurationType, ModePair lengths, double pitch, double loopDiameter, ModePair previous)
{
    // For straight pipes the trench lengths already are the pipe lengths.
    if (configurationType >= 0 && configurationType <= 2)
        return lengths;
    // An unknown type keeps the previous totals unchanged.
    if (!isSlinky(configurationType))
        return previous;
    return {slinkyPipeLength(lengths[0], pitch, loopDiameter), slinkyPipeLength(lengths[1], pitch, loopDiameter)};
}

} // namespace quenlo
