#pragma once
// Performance fitting of a heat pump: least-squares polynomials through the rated
// points, the source-flow factors, the load-side correction cubics and the test
// calculation that evaluates them. Plain functions over the pump records; English
// units throughout (°F, gpm, CFM, kBtu/h, kW). Mode 0 is cooling, 1 heating.
//
// Nothing here returns inf or NaN, and a fit that fails stores nothing.

#include "engine/pump.h"
#include "engine/units.h"

#include <array>
#include <span>
#include <vector>

namespace quenlo {

// ---------------------------------------------------------------- least squares

inline constexpr char kFittingErrorText[] = "Fitting error.";

struct PolynomialFit
{
    bool ok = false;
    int degree = -1;                  // the degree actually fitted (at most the order asked)
    std::vector<double> coefficients; // order + 1 entries, term t the coefficient of x^t
};

// Fits y = c0 + c1 x + ... + c_order x^order to the points by least squares: normal
// equations from repeated products of x centred and scaled to [-1, 1], solved by
// Gauss-Jordan elimination with partial pivoting, the terms then given as powers of x.
// Fewer points than order + 1 fit the highest degree they determine, the higher terms 0.
// A singular system (fewer distinct x than that degree needs, all x equal included), a
// pivot below a relative tolerance or a result that is not finite fails the fit (ok
// false, coefficients all 0). x and y must be of equal length, at least 1.
PolynomialFit FitPolynomial(std::span<const double> x, std::span<const double> y, int order);

// Gauss-Jordan elimination of the n x n system held flat in matrix (row r, column c at
// r * n + c) with right-hand side rhs, in place. False when a column has no pivot above
// tolerance times the largest magnitude of that column before elimination.
bool GaussJordan(std::vector<double> &matrix, std::vector<double> &rhs, int n, double tolerance);

// Value of the polynomial with the given terms (term t the coefficient of x^t) at x.
double evaluatePolynomial(std::span<const double> terms, double x);

// ---------------------------------------------------------------- source side

// The rows of the rating table a mode uses, in fitting order: cooling 3, 4, 5; heating 0, 1, 2.
std::array<int, 3> sourceRowsOf(int mode);

// Fits the capacity and power quadratics of the mode through its three rated points at
// source flow 1 and stores them in coefficients.capacity / .watts (terms 0..2, this mode).
// Both fits must succeed before anything is stored; on failure the pump is unchanged.
bool fitSourceSide(pump &p, int mode);

// flowCf(0, mode) and flowCf(1, mode): the mean over the mode's three rows of the
// rating at flow 2 over the rating at flow 1, each quantity on its own; 1.0 for a
// quantity when any of its six values is 0 or a ratio is not finite.
void calculateFlowFactors(pump &p, int mode);

// The Calculate button of a mode's source side: fitSourceSide, then, when it succeeded,
// calculateFlowFactors. False (show kFittingErrorText) leaves the pump unchanged.
bool calculateSourceCoefficients(pump &p, int mode);

// ---------------------------------------------------------------- load side

enum class CorrectionKind { LoadTemperature = 0, LoadFlow = 1 };

// Resource ids of the warnings of CountFittingValues.
inline constexpr int kTextMinimumFittingValues = 4510; // "Minimum of 3 fitting values required."
inline constexpr int kTextWarningTitle = 4511;         // "WARNING"
inline constexpr int kTextCheckFittingValues = 4512;   // "Check input fitting values."

struct FittingCount
{
    int count = 0;     // leading rows to fit
    bool ok = false;   // the rows allow the fit
    int warningId = 0; // 4510 or 4512 when refused for a bad leading row, else 0
};

// Rows 0..2 need x > 0 and y > 0 (the first offending row refuses the fit with its
// warning: 4510 when x rounds half-even to 0, else 4512); row 3 joins when its y > 0,
// row 4 when row 3 joined and its y > 0.
FittingCount CountFittingValues(std::span<const double> x, std::span<const double> y);

struct CorrectionFitReport
{
    bool allFitted = true;     // false when a fit was refused or failed: the button stays stale
    int warningId = 0;         // the first warning of CountFittingValues, shown once
    bool fittingError = false; // a fit met a singular system: show kFittingErrorText once
};

// The four cubic fits of one kind, in the order (cooling, capacity), (cooling, power),
// (heating, capacity), (heating, power). Each fit that runs and succeeds stores its four
// terms; a refused or failed fit leaves its coefficients as they were.
CorrectionFitReport fitLoadCorrections(pump &p, CorrectionKind kind);

// ---------------------------------------------------------------- test calculation

using ModeValues = std::array<double, 2>; // [mode]

struct TestInputs
{
    ModeValues sourceEWT{};  // °F
    ModeValues sourceFlow{}; // gpm
    ModeValues loadELT{};    // °F
    ModeValues loadFlow{};   // unit of the pump's nominalFlow
};

struct TestResults
{
    ModeValues capacity{}; // kBtu/h
    ModeValues power{};    // kW
    ModeValues cop{};      // capacity in kW over power; 0 when power is 0
};

// Flow rate 1 and flow rate 2 of the pump (both modes): the flow points of row 3.
double ratedFlow1(const pump &p);
double ratedFlow2(const pump &p);

// The test source flow a pump starts with: the midpoint of the two rated flows when
// flow 1 is below flow 2, else flow 1.
double defaultTestSourceFlow(const pump &p);

// The test inputs when a pump is selected: middle rated rows, default source flow, the
// middle load temperature row (row 1 when row 3 is 0), the nominal flow.
TestInputs initialTestValues(const pump &p);

// Capacity and power of both modes at the inputs, from the pump's fitted curves, flow
// factors and corrections. The line between the two rated flows is used only when
// flow 1 is not 0 and the two flows differ; otherwise the values at flow 1 hold. A
// result that is not finite is 0.
TestResults calculateTestPerformance(const pump &p, const TestInputs &in);

using units::kEerPerCop;
using units::kKwPerKbtuh;

// COP from capacity (kBtu/h) and power (kW); 0 when the power is 0.
double coefficientOfPerformance(double capacity, double power);

} // namespace quenlo
