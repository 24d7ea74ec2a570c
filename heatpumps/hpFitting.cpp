/*
 * Fits polynomial curves to a pump's rating and correction tables, and evaluates a test operating
 * point from the stored coefficients. FitPolynomial sets up least-squares normal equations in a
 * centred, scaled variable. It solves them with GaussJordan and then rewrites the result as powers
 * of x. The source side fits a quadratic in EWT from three rows per mode, then derives flow
 * factors from the ratio of flow-rate-2 to flow-rate-1 values. The load side uses
 * CountFittingValues to decide how many leading table rows to use, then fits cubics into the
 * correction arrays. Every fitting entry point first requires isComplete; calculateTestPerformance
 * needs only the coefficients record.
 */
#include "heatpumps/hpFitting.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace quenlo {

namespace {

// A pivot this small against its column's largest entry means the points do not fix
// the coefficients. The solve runs on x centred and scaled to [-1, 1], so the tolerance
// does not depend on where the points lie: rounding noise of an exactly singular system
// sits near 1e-16, four rows 1.2 apart around 133 (a cubic) near 1e-2.
constexpr double kPivotTolerance = 1e-12;

// Binomial coefficient k over j, small k.
double binomial(int k, int j)
{
    // Each step keeps b an integer, e.g. binomial(3, 2): i=1 gives 1*2/1 = 2, i=2 gives 2*3/2 = 3.
    double b = 1.0;
    for (int i = 1; i <= j; ++i)
        b = b * (k - j + i) / i;
    return b;
}

// The terms of sum a_k ((x - centre) / scale)^k as powers of x.
std::vector<double> unscaledTerms(const std::vector<double> &a, double centre, double scale)
{
    // Expands a_k (x - c)^k / s^k with the binomial theorem, so x^j gets C(k,j)(-c)^(k-j). Example
    // a = {0, 1}, centre 10, scale 2: c0 = 0.5*(-10) = -5 and c1 = 0.5, i.e. 0.5x - 5.
    std::vector<double> c(a.size(), 0.0);
    for (size_t k = 0; k < a.size(); ++k) {
        const double ak = a[k] / std::pow(scale, double(k));
        for (size_t j = 0; j <= k; ++j)
            c[j] += ak * binomial(int(k), int(j)) * std::pow(-centre, double(k - j));
    }
    return c;
}

// Only exactly equal values count as duplicates, because std::unique compares the sorted copy with
// ==.
int distinctCount(std::span<const double> x)
{
    std::vector<double> sorted(x.begin(), x.end());
    std::sort(sorted.begin(), sorted.end());
    return int(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
}

bool allFinite(std::span<const double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Returns nullptr when the EWT row or its flow-rate point is missing, so callers can test presence
// before dereferencing.
HeatMode *rating(const pump &p, int row, int point, int mode)
{
    const auto &r = p.ewt(row);
    if (!r || !r->flowRate(point))
        return nullptr;
    return r->flowRate(point)->HeatMode(mode).get();
}

// Requires the coefficients record, all 6 EWT rows × 2 flow points × 2 modes of ratings, and 5 EAT
// and ELF rows each. The fitting functions dereference these without further checks once this
// passes.
bool isComplete(const pump &p)
{
    if (!p.coefficients)
        return false;
    for (int row = 0; row < 6; ++row)
        for (int point = 0; point < 2; ++point)
            for (int mode = 0; mode < 2; ++mode)
                if (!rating(p, row, point, mode))
                    return false;
    for (int row = 0; row < 5; ++row)
        if (!p.eat(row) || !p.elf(row))
            return false;
    return true;
}

// Turns NaN or infinite results into 0 so that results never carry them.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

} // namespace

// Solves in place on a row-major n×n matrix with partial pivoting. On success rhs holds the
// solution; matrix and rhs are altered even when it fails. It fails when no row from k down has a
// nonzero pivot, or when the best pivot is at most tolerance times the column's largest absolute
// entry over all rows.
bool GaussJordan(std::vector<double> &matrix, std::vector<double> &rhs, int n, double tolerance)
{
    auto M = [&matrix, n](int r, int c) -> double & { return matrix[size_t(r * n + c)]; };
    for (int k = 0; k < n; ++k) {
        double columnScale = 0.0;
        for (int r = 0; r < n; ++r)
            columnScale = std::max(columnScale, std::fabs(M(r, k)));
        double best = 0.0;
        int pivotRow = -1;
        for (int r = k; r < n; ++r) {
            if (std::fabs(M(r, k)) > best) {
                best = std::fabs(M(r, k));
                pivotRow = r;
            }
        }
        if (pivotRow < 0 || best <= tolerance * columnScale)
            return false;
        if (pivotRow != k) {
            for (int j = k; j < n; ++j)
                std::swap(M(k, j), M(pivotRow, j));
            std::swap(rhs[size_t(k)], rhs[size_t(pivotRow)]);
        }
        // Scaling starts at column k because earlier columns of row k are already zero.
        // Eliminating every other row, above as well as below, leaves the identity, so no back
        // substitution follows.
        const double q = M(k, k);
        for (int j = k; j < n; ++j)
            M(k, j) = M(k, j) / q;
        rhs[size_t(k)] = rhs[size_t(k)] / q;
        for (int i = 0; i < n; ++i) {
            if (i == k)
                continue;
            const double f = M(i, k);
            for (int j = k; j < n; ++j)
                M(i, j) = M(i, j) - f * M(k, j);
            rhs[size_t(i)] = rhs[size_t(i)] - f * rhs[size_t(k)];
        }
    }
    return true;
}

// On any failure the result has order+1 zero coefficients (one for a negative order) and ok stays
// false. Callers must check ok before using the terms.
PolynomialFit FitPolynomial(std::span<const double> x, std::span<const double> y, int order)
{
    PolynomialFit fit;
    fit.coefficients.assign(size_t(std::max(order, 0)) + 1, 0.0);
    const int n = int(x.size());
    if (order < 0 || n < 1 || y.size() != x.size() || !allFinite(x) || !allFinite(y))
        return fit;

    // Fewer rows than terms: the degree the rows determine (three rows of a cubic table give
    // the quadratic through them). Fewer distinct x than that leaves the system singular.
    const int degree = std::min(order, n - 1);
    // Example: a cubic over three rows with two equal x has degree 2 but only 2 distinct x, so the
    // fit fails here.
    if (distinctCount(x) < degree + 1)
        return fit;
    const int N = degree + 1;

    // Solved in u = (x - centre) / scale, u in [-1, 1].
    const auto [low, high] = std::minmax_element(x.begin(), x.end());
    // For degree ≥ 1 the distinct-x check guarantees high > low, so scale is never 0. Example x =
    // {60, 70, 80}: centre 70, scale 10, u = -1, 0, 1.
    const double centre = degree == 0 ? 0.0 : (*low + *high) / 2.0;
    const double scale = degree == 0 ? 1.0 : (*high - *low) / 2.0;
    // P is the n×N Vandermonde matrix in u: row p holds 1, u, u², ….
    std::vector<double> P(static_cast<size_t>(n * N));
    for (int p = 0; p < n; ++p) {
        const double u = (x[size_t(p)] - centre) / scale;
        P[size_t(p * N)] = 1.0;
        for (int t = 1; t < N; ++t)
            P[size_t(p * N + t)] = P[size_t(p * N + t - 1)] * u;
    }
    // A = PᵀP is symmetric, so only j ≤ i is summed and mirrored; b below is Pᵀy.
    std::vector<double> A(static_cast<size_t>(N * N));
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j <= i; ++j) {
            double s = 0.0;
            for (int p = 0; p < n; ++p)
                s = s + P[size_t(p * N + i)] * P[size_t(p * N + j)];
            A[size_t(j * N + i)] = s;
            A[size_t(i * N + j)] = s;
        }
    }
    std::vector<double> b(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) {
        double s = 0.0;
        for (int p = 0; p < n; ++p)
            s = s + P[size_t(p * N + i)] * y[size_t(p)];
        b[size_t(i)] = s;
    }
    // After the solve, b holds the coefficients in u, not in x.
    if (!GaussJordan(A, b, N, kPivotTolerance) || !allFinite(b))
        return fit;
    // Terms above the degree stay 0; three rows of a cubic fit leave coefficient 3 at 0.
    const std::vector<double> terms = unscaledTerms(b, centre, scale);
    if (!allFinite(terms))
        return fit;
    std::copy(terms.begin(), terms.end(), fit.coefficients.begin());
    fit.degree = degree;
    fit.ok = true;
    return fit;
}

// terms[0] is the constant term; an empty span gives 0.
double evaluatePolynomial(std::span<const double> terms, double x)
{
    double value = 0.0;
    double power = 1.0;
    for (double c : terms) {
        value = value + c * power;
        power = power * x;
    }
    return value;
}

// ---------------------------------------------------------------- source side

std::array<int, 3> sourceRowsOf(int mode)
{
    // Mode 0 reads EWT rows 3–5 and mode 1 rows 0–2. The middle row of each triple feeds the
    // initial test EWT below.
    return mode == 0 ? std::array<int, 3>{3, 4, 5} : std::array<int, 3>{0, 1, 2};
}

// Three points and order 2 give the exact quadratic through them at flow-rate point 0. Nothing is
// written unless both the capacity and the watts fits succeed.
bool fitSourceSide(pump &p, int mode)
{
    if ((mode != 0 && mode != 1) || !isComplete(p))
        return false;
    const auto rows = sourceRowsOf(mode);
    std::array<double, 3> x{}, capacity{}, watts{};
    for (int k = 0; k < 3; ++k) {
        x[size_t(k)] = p.ewt(rows[size_t(k)])->temperature;
        const HeatMode &point = *rating(p, rows[size_t(k)], 0, mode);
        capacity[size_t(k)] = point.capacity;
        watts[size_t(k)] = point.watts;
    }
    const PolynomialFit capacityFit = FitPolynomial(x, capacity, 2);
    const PolynomialFit wattsFit = FitPolynomial(x, watts, 2);
    if (!capacityFit.ok || !wattsFit.ok)
        return false;
    for (int t = 0; t <= 2; ++t) {
        p.coefficients->capacity(t, mode) = capacityFit.coefficients[size_t(t)];
        p.coefficients->watts(t, mode) = wattsFit.coefficients[size_t(t)];
    }
    return true;
}

// For capacity (kind 0) and watts (kind 1), averages value(flow 2)/value(flow 1) over the mode's
// three rows. Example ratios 1.05, 1.03, 1.04 give 1.04. Any zero value, or a non-finite mean,
// stores 1.0 instead.
void calculateFlowFactors(pump &p, int mode)
{
    if ((mode != 0 && mode != 1) || !isComplete(p))
        return;
    const auto rows = sourceRowsOf(mode);
    // Summed r1, r0, r2: the order the stored factors were always formed in.
    const std::array<int, 3> order{rows[1], rows[0], rows[2]};
    for (int kind = 0; kind < 2; ++kind) {
        auto valueOf = [&](int row, int point) {
            const HeatMode &h = *rating(p, row, point, mode);
            return kind == 0 ? h.capacity : h.watts;
        };
        double sum = 0.0;
        bool usable = true;
        for (int row : order) {
            const double flow1 = valueOf(row, 0);
            const double flow2 = valueOf(row, 1);
            if (flow1 == 0.0 || flow2 == 0.0) {
                usable = false;
                break;
            }
            sum = sum + flow2 / flow1;
        }
        const double factor = sum / 3.0;
        p.flowCf(kind, mode) = usable && std::isfinite(factor) ? factor : 1.0;
    }
}

// Flow factors are recomputed only after a successful source fit, so a failed fit leaves both
// untouched.
bool calculateSourceCoefficients(pump &p, int mode)
{
    if (!fitSourceSide(p, mode))
        return false;
    calculateFlowFactors(p, mode);
    return true;
}

// ---------------------------------------------------------------- load side

FittingCount CountFittingValues(std::span<const double> x, std::span<const double> y)
{
    // The first three rows need x > 0 and y > 0; otherwise it fails with count r, warning of
    // minimum values when x rounds half-even to 0 and to check values otherwise. From row 3 on,
    // the first y ≤ 0 ends the table. Example y = {1.0, 0.98, 0.95, 0, 0.9}: count 3, ok.
    FittingCount result;
    const int n = int(std::min(x.size(), y.size()));
    for (int r = 0; r < n; ++r) {
        const double xr = x[size_t(r)];
        const double yr = y[size_t(r)];
        if (r < 3 && (xr <= 0.0 || yr <= 0.0)) {
            result.warningId = roundHalfEven(xr) == 0.0 ? kTextMinimumFittingValues : kTextCheckFittingValues;
            result.count = r;
            result.ok = false;
            return result;
        }
        if (r > 2 && yr <= 0.0) {
            result.count = r;
            return result;
        }
        if (r > 1 && yr > 0.0) {
            result.count = r + 1;
            result.ok = true;
        }
    }
    return result;
}

// Runs four fits per kind: two modes times capacity and power. A failure skips only that fit, so
// successful ones are still written. The report keeps the first nonzero warning, and fittingError
// marks a failed polynomial solve.
CorrectionFitReport fitLoadCorrections(pump &p, CorrectionKind kind)
{
    CorrectionFitReport report;
    if (!isComplete(p)) {
        report.allFitted = false;
        return report;
    }
    coefficients &c = *p.coefficients;
    const bool temperature = kind == CorrectionKind::LoadTemperature;
    for (int mode = 0; mode < 2; ++mode) {
        for (int quantity = 0; quantity < 2; ++quantity) { // 0 capacity, 1 power
            std::array<double, 5> x{}, y{};
            for (int r = 0; r < 5; ++r) {
                if (temperature) {
                    const eat &row = *p.eat(r);
                    x[size_t(r)] = row.temperature(mode);
                    y[size_t(r)] = quantity == 0 ? row.capacityCorrection(mode) : row.wattsCorrection(mode);
                } else {
                    const elf &row = *p.elf(r);
                    x[size_t(r)] = row.percent(mode);
                    y[size_t(r)] = quantity == 0 ? row.capacityCorrection(mode) : row.wattsCorrection(mode);
                }
            }
            const FittingCount count = CountFittingValues(x, y);
            if (!count.ok) {
                report.allFitted = false;
                if (report.warningId == 0)
                    report.warningId = count.warningId;
                continue;
            }
            // Only the counted leading rows are passed; with 3 rows the cubic reduces to a
            // quadratic.
            const PolynomialFit fit = FitPolynomial(std::span<const double>(x).first(size_t(count.count)),
                                                    std::span<const double>(y).first(size_t(count.count)), 3);
            if (!fit.ok) {
                report.allFitted = false;
                report.fittingError = true;
                continue;
            }
            // The temperature kind writes the temperature-correction arrays; the flow kind writes
            // the flow-correction arrays.
            auto &target = temperature ? (quantity == 0 ? c.capacityCorrection : c.wattsCorrection)
                                       : (quantity == 0 ? c.capacityFlowCorrection : c.wattsFlowCorrection);
            for (int t = 0; t <= 3; ++t)
                target(t, mode) = fit.coefficients[size_t(t)];
        }
    }
    return report;
}

// ---------------------------------------------------------------- test calculation

double ratedFlow1(const pump &p) { return p.ewt(3) && p.ewt(3)->flowRate(0) ? p.ewt(3)->flowRate(0)->flowRate : 0.0; }

// Both rated flows come from EWT row 3; a missing record gives 0.
double ratedFlow2(const pump &p) { return p.ewt(3) && p.ewt(3)->flowRate(1) ? p.ewt(3)->flowRate(1)->flowRate : 0.0; }

// The midpoint when flow 2 exceeds flow 1, e.g. 6 and 9 give 7.5; otherwise flow 1.
double defaultTestSourceFlow(const pump &p)
{
    const double f1 = ratedFlow1(p);
    const double f2 = ratedFlow2(p);
    return f1 < f2 ? (f2 + f1) / 2.0 : f1;
}

// Source EWT takes row 4 for mode 0 and row 1 for mode 1. Load ELT takes EAT row 2, or row 1 when
// row 3's temperature is 0, and is left unset if any of rows 1–3 is missing.
TestInputs initialTestValues(const pump &p)
{
    TestInputs in;
    in.sourceEWT[0] = p.ewt(4) ? p.ewt(4)->temperature : 0.0;
    in.sourceEWT[1] = p.ewt(1) ? p.ewt(1)->temperature : 0.0;
    in.sourceFlow[0] = in.sourceFlow[1] = defaultTestSourceFlow(p);
    for (int mode = 0; mode < 2; ++mode) {
        if (p.eat(1) && p.eat(2) && p.eat(3))
            in.loadELT[size_t(mode)]
                = p.eat(3)->temperature(mode) == 0.0 ? p.eat(1)->temperature(mode) : p.eat(2)->temperature(mode);
        in.loadFlow[size_t(mode)] = p.nominalFlow;
    }
    return in;
}

// Without coefficients it returns default-constructed results. P is the load flow as a percent of
// nominal, e.g. 6 of 8 gives 75.
TestResults calculateTestPerformance(const pump &p, const TestInputs &in)
{
    TestResults out;
    if (!p.coefficients)
        return out;
    const coefficients &c = *p.coefficients;
    const double fr1 = ratedFlow1(p);
    const double fr2 = ratedFlow2(p);
    const double nominal = p.nominalFlow;
    for (int m = 0; m < 2; ++m) {
        const size_t mi = size_t(m);
        const double E = in.sourceEWT[mi];
        const double T = in.loadELT[mi];
        const double L = in.loadFlow[mi];
        const double Q = in.sourceFlow[mi];
        const double P = nominal != 0.0 ? L * 100.0 / nominal : 0.0;
        const bool flowCorrection = P != 0.0 && nominal != 0.0;
        // With fr1 = 0 or fr2 = fr1 the slope is 0, and the value at fr1 is used whatever the
        // source flow Q.
        const bool flowLine = fr1 != 0.0 && fr2 != fr1;

        auto rate = [&](const FixedArray2<double, 4, 2> &source, const FixedArray2<double, 4, 2> &tempCorr,
                        const FixedArray2<double, 4, 2> &flowCorr, double flowFactor) {
            // The source quadratic times the temperature cubic gives v at fr1. The flow cubic is
            // skipped when P is 0. Then v2 = v × flow factor is taken as the value at fr2, and the
            // line through both is read at Q. Example v 30, factor 1.04, fr1 6, fr2 9, Q 7.5:
            // slope 0.4, result 30.6.
            double v = source(0, m) + source(1, m) * E + source(2, m) * E * E;
            v = v * (tempCorr(0, m) + tempCorr(1, m) * T + tempCorr(2, m) * T * T + tempCorr(3, m) * T * T * T);
            if (flowCorrection)
                v = v * (flowCorr(0, m) + flowCorr(1, m) * P + flowCorr(2, m) * P * P + flowCorr(3, m) * P * P * P);
            const double v2 = v * flowFactor;
            const double slope = flowLine ? (v2 - v) / (fr2 - fr1) : 0.0;
            return finiteOrZero(v + (Q - fr1) * slope);
        };
        out.capacity[mi] = rate(c.capacity, c.capacityCorrection, c.capacityFlowCorrection, p.flowCf(0, m));
        out.power[mi] = rate(c.watts, c.wattsCorrection, c.wattsFlowCorrection, p.flowCf(1, m));
        out.cop[mi] = coefficientOfPerformance(out.capacity[mi], out.power[mi]);
    }
    return out;
}

// Capacity is multiplied by kKwPerKbtuh before dividing by power; zero power or a non-finite ratio
// gives 0.
double coefficientOfPerformance(double capacity, double power)
{
    return power != 0.0 ? finiteOrZero(capacity * kKwPerKbtuh / power) : 0.0;
}

} // namespace quenlo
