#pragma once
// The trench pipe field of the horizontal design without the window: where the pipes of one
// trench and their images in the ground surface lie, the interference of every source on
// every pipe, the effective ground resistances per load pulse, the ground temperature at the
// pipes, the coiled-loop length correlation and the total pipe length.
//
// Positions and depths in ft, pipe diameters and spacings inside a trench in inches,
// conductivity Btu/h·ft·°F, diffusivity ft²/day, resistances h·ft·°F/Btu, °F.

#include "engine/modCalculations.h"

#include <array>
#include <vector>

namespace quenlo {

// Configuration types: 0, 1, 2 straight pipes with 1, 2, 3 pipes side by side per layer;
// 3 a coiled loop standing on edge in a narrow trench, 4 one lying flat in a wide trench.
inline constexpr int kLastConfigurationType = 4;
inline bool isSlinky(int configurationType) { return configurationType == 3 || configurationType == 4; }

// Pipes side by side per layer (1 for the loops and for an unknown type).
int trenchColumnCount(int configurationType);

// One trench as the geometry sees it.
struct TrenchLayout
{
    int configurationType = 0;
    int pipesPerTrench = 1;                           // N, a multiple of the column count
    double trenchDepth = 6.0;                         // ft, depth of the deepest layer
    std::array<double, 2> pipeSeparation{12.0, 12.0}; // vertical, horizontal, in
    double loopDiameter = 36.0;                       // in (types 3 and 4)
    bool offset = false;                              // alternate layers shifted sideways
    double outerDiameter = 1.32;                      // pipe outer diameter, in
};

// Depth of the ground surface above the deepest layer: the trench depth, half a loop
// diameter more for a loop lying flat.
double trenchReferenceDepth(const TrenchLayout &layout);

// Mean depth of the pipes: halfway between the deepest and the highest layer for straight
// pipes, the reference depth for the loops; 0 for an unknown type.
double meanPipeDepth(const TrenchLayout &layout);

struct PipePosition
{
    double x = 0; // ft, across the trench
    double z = 0; // ft, upward from the deepest layer; the surface lies at the reference depth
    friend bool operator==(const PipePosition &, const PipePosition &) = default;
};

// 2N sources, column by column; within a column pipe, image, pipe, image, ... so that an
// even row is a pipe and the next row its image mirrored in the surface.
std::vector<PipePosition> buildPipePositions(const TrenchLayout &layout);

// Two sources less than this many ft apart are at one place.
inline constexpr double kSamePlaceFt = 1e-9;

// Row-major 2N × 2N distances between the sources, ft; the diagonal holds the outer radius.
// Two sources less than kSamePlaceFt apart are at one place (distance 0).
std::vector<double> buildPipeDistances(const std::vector<PipePosition> &positions, double outerDiameter);

struct TrenchFieldResponse
{
    std::vector<PipePosition> positions;
    std::vector<double> distances;         // row-major 2N × 2N
    std::vector<PulseValues> interference; // per source row: pipes minus images, h·ft·°F/Btu
    PulseValues groundResistance{};        // mean over the real pipes: long-term, monthly, peak
    double meanDepth = 0;                  // ft
};

// The field's ground response for the pulse times of these peak periods and years. Needs a
// conductivity other than 0 and at least one pipe; fails with the engine's error otherwise.
CalcResult<TrenchFieldResponse> trenchFieldResponse(const TrenchLayout &layout, double soilDiffusivity,
                                                    double soilConductivity, double predictionYears,
                                                    ModePeriods peakPeriod);
// The same for source rows already placed (as buildPipePositions places them).
CalcResult<TrenchFieldResponse> trenchFieldResponse(std::vector<PipePosition> positions, const TrenchLayout &layout,
                                                    double soilDiffusivity, double soilConductivity,
                                                    double predictionYears, ModePeriods peakPeriod);

// ---------------------------------------------------------------- coiled loops

// c0 + c1·v + c2·v² + c3·v³ of the correlation: family 0 a cubic in the part-load percentage
// at pitch grid point j (10, 18, 36, 56 in), family 1 a cubic in the pitch at part-load grid
// point j (30, 50, 70, 100 %).
double slinkyCurveValue(int family, double v, int gridPoint);

// Trench length per 250 ft of straight pipe for a loop pitch (in) and the design-day
// part-load factor as a percentage (0 to 100), both clamped to the correlation's grid.
double slinkyLengthFactor(double pitch, double partLoadPercent);

// Pipe in a trench of a loop trench length: one circumference and two pitches per loop plus
// half a circumference and one diameter at the end; 0 for no length. Lengths ft, pitch and
// diameter in.
double slinkyPipeLength(double trenchLength, double pitch, double loopDiameter);

// Total pipe length by mode: the lengths themselves for straight pipes, the loops' pipe for
// types 3 and 4, `previous` for an unknown type.
ModePair totalPipeLength(int configurationType, ModePair lengths, double pitch, double loopDiameter, ModePair previous);

} // namespace quenlo
