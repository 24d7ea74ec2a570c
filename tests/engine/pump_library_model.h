#pragma once
// The performance model behind the shipped heat pump library (data/pumps): two series of
// an invented maker, "Generic", one water-to-air and one water-to-water, several sizes each.
//
// Each pump's catalogue table is made from smooth curves of ordinary water-source units
// (capacity and power against entering water temperature, corrections against the
// load-side entering temperature and flow), rounded as a catalogue prints it; the
// coefficients are then fitted to the rounded table the way the heat pump editor fits
// them (a quadratic through the three rated rows of a mode at source flow 1, cubics by
// least squares through the five correction rows), so table and coefficients agree.
//
// test_pump_library.cpp checks that the shipped files are exactly what this model writes,
// and regenerates them when QUENLO_WRITE_PUMP_LIBRARY names a folder.

#include "engine/ModPumpsIO.h"

#include <QDate>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace pumpmodel {

using namespace quenlo;

inline double roundTo(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// Ten significant digits: enough for the coefficients, short enough to read.
inline double significant(double v)
{
    if (v == 0.0)
        return 0.0;
    const int digits = 10 - 1 - int(std::floor(std::log10(std::fabs(v))));
    return roundTo(v, digits);
}

// Coefficients of sum c_i * (x - x0)^i expanded into powers of x (up to cubic).
inline std::array<double, 4> expand(const std::array<double, 4> &centred, double x0)
{
    const double a = centred[0], b = centred[1], c = centred[2], d = centred[3];
    return {a - b * x0 + c * x0 * x0 - d * x0 * x0 * x0, b - 2 * c * x0 + 3 * d * x0 * x0, c - 3 * d * x0, d};
}

// Solves the small dense system m * x = v (Gaussian elimination with pivoting).
template <int N>
std::array<double, N> solve(std::array<std::array<double, N>, N> m, std::array<double, N> v)
{
    for (int col = 0; col < N; ++col) {
        int pivot = col;
        for (int r = col + 1; r < N; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                pivot = r;
        std::swap(m[col], m[pivot]);
        std::swap(v[col], v[pivot]);
        for (int r = col + 1; r < N; ++r) {
            const double f = m[r][col] / m[col][col];
            for (int k = col; k < N; ++k)
                m[r][k] -= f * m[col][k];
            v[r] -= f * v[col];
        }
    }
    std::array<double, N> x{};
    for (int r = N - 1; r >= 0; --r) {
        double s = v[r];
        for (int k = r + 1; k < N; ++k)
            s -= m[r][k] * x[k];
        x[r] = s / m[r][r];
    }
    return x;
}

// Least-squares polynomial of the given degree (<= 3) through the points, in powers of x.
template <size_t P>
std::array<double, 4> fit(const std::array<double, P> &x, const std::array<double, P> &y, int degree)
{
    double x0 = 0;
    for (double xi : x)
        x0 += xi;
    x0 /= double(P);
    std::array<double, 4> centred{};
    if (degree == 2) {
        std::array<std::array<double, 3>, 3> m{};
        std::array<double, 3> v{};
        for (size_t i = 0; i < P; ++i) {
            const double u = x[i] - x0;
            const double pw[3] = {1, u, u * u};
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c)
                    m[r][c] += pw[r] * pw[c];
                v[r] += pw[r] * y[i];
            }
        }
        const auto s = solve<3>(m, v);
        centred = {s[0], s[1], s[2], 0};
    } else {
        std::array<std::array<double, 4>, 4> m{};
        std::array<double, 4> v{};
        for (size_t i = 0; i < P; ++i) {
            const double u = x[i] - x0;
            const double pw[4] = {1, u, u * u, u * u * u};
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c)
                    m[r][c] += pw[r] * pw[c];
                v[r] += pw[r] * y[i];
            }
        }
        centred = solve<4>(m, v);
    }
    std::array<double, 4> out = expand(centred, x0);
    for (double &c : out)
        c = significant(c);
    return out;
}

// One model of a series.
struct Model
{
    const char *name;
    double tons;
    double eer77; // cooling EER at 77 °F entering water, Btu/Wh
    double cop32; // heating COP at 32 °F entering water
};

// The curves of one series (mode 0 cooling, 1 heating).
struct SeriesCurves
{
    qint16 pumpType;                                // 0 water to air, 1 water to water
    double coolingCapacityPerTon;                   // kBtu/h per nominal ton at 77 °F
    double heatingCapacityPerTon;                   // kBtu/h per nominal ton at 32 °F
    double nominalFlowPerTon;                       // CFM (water to air) or gpm (water to water) per ton
    std::array<double, 2> loadRef;                  // load-side entering temperature of the rating, °F
    std::array<std::array<double, 5>, 2> loadTemps; // the five correction rows by mode
    std::array<double, 2> capPerLoadDeg;            // capacity change per °F of load-side temperature
    std::array<double, 2> powPerLoadDeg;            // power change per °F of load-side temperature
    std::array<double, 2> capPerFlowPct;            // capacity change per % of nominal load flow
    std::array<double, 2> powPerFlowPct;            // power change per % of nominal load flow
};

// Entering water temperature rows: 0..2 heating, 3..5 cooling, °F.
inline constexpr std::array<double, 6> kRowTemps{32, 50, 70, 59, 77, 95};
// Source flows per ton: flow 1 and flow 2, gpm.
inline constexpr double kFlow1PerTon = 3.0;
inline constexpr double kFlow2PerTon = 2.25;
// Flow-2 over flow-1 ratios (kind 0 capacity, 1 power; by mode).
inline constexpr std::array<std::array<double, 2>, 2> kFlowCf{{{0.975, 0.96}, {1.03, 0.985}}};

// Capacity and power against entering water temperature, as fractions of the rated value.
inline double coolingCapacityRatio(double t) { return 1 - 0.0045 * (t - 77) - 0.00001 * (t - 77) * (t - 77); }
inline double coolingPowerRatio(double t) { return 1 + 0.0085 * (t - 77) + 0.00003 * (t - 77) * (t - 77); }
inline double heatingCapacityRatio(double t) { return 1 + 0.0135 * (t - 32) - 0.00003 * (t - 32) * (t - 32); }
inline double heatingPowerRatio(double t) { return 1 + 0.0035 * (t - 32); }

inline std::shared_ptr<pump> makePump(const Model &m, const SeriesCurves &s)
{
    auto p = makeCompletePump();
    p->name = QString::fromLatin1(m.name);
    p->pumpType = s.pumpType;
    p->nominalFlow = s.nominalFlowPerTon * m.tons;
    const double coolCap = s.coolingCapacityPerTon * m.tons; // kBtu/h at 77 °F
    const double coolPow = coolCap / m.eer77;                // kW
    const double heatCap = s.heatingCapacityPerTon * m.tons; // kBtu/h at 32 °F
    const double heatPow = heatCap / (m.cop32 * 3.412);      // kW
    const double flow1 = roundTo(kFlow1PerTon * m.tons, 1);
    const double flow2 = roundTo(kFlow2PerTon * m.tons, 1);

    std::array<std::array<double, 3>, 2> capRows{}, powRows{}, temps{};
    for (int j = 0; j < 6; ++j) {
        const int mode = j < 3 ? 1 : 0;
        const double t = kRowTemps[size_t(j)];
        const double cap
            = roundTo(mode == 0 ? coolCap * coolingCapacityRatio(t) : heatCap * heatingCapacityRatio(t), 2);
        const double pow = roundTo(mode == 0 ? coolPow * coolingPowerRatio(t) : heatPow * heatingPowerRatio(t), 3);
        auto &row = *p->ewt(j);
        row.temperature = t;
        row.flowRate(0)->flowRate = flow1;
        row.flowRate(1)->flowRate = flow2;
        row.flowRate(0)->HeatMode(mode)->capacity = cap;
        row.flowRate(0)->HeatMode(mode)->watts = pow;
        row.flowRate(1)->HeatMode(mode)->capacity = roundTo(cap * kFlowCf[0][size_t(mode)], 2);
        row.flowRate(1)->HeatMode(mode)->watts = roundTo(pow * kFlowCf[1][size_t(mode)], 3);
        capRows[size_t(mode)][size_t(j % 3)] = cap;
        powRows[size_t(mode)][size_t(j % 3)] = pow;
        temps[size_t(mode)][size_t(j % 3)] = t;
    }
    coefficients &c = *p->coefficients;
    for (int mode = 0; mode < 2; ++mode) {
        const auto cap = fit<3>(temps[size_t(mode)], capRows[size_t(mode)], 2);
        const auto pow = fit<3>(temps[size_t(mode)], powRows[size_t(mode)], 2);
        for (int a = 0; a < 3; ++a) {
            c.capacity(a, mode) = cap[size_t(a)];
            c.watts(a, mode) = pow[size_t(a)];
        }
        p->flowCf(0, mode) = kFlowCf[0][size_t(mode)];
        p->flowCf(1, mode) = kFlowCf[1][size_t(mode)];

        std::array<double, 5> loadT{}, capCorr{}, powCorr{}, pct{}, capFlow{}, powFlow{};
        for (int a = 0; a < 5; ++a) {
            const double t = s.loadTemps[size_t(mode)][size_t(a)];
            const double dt = t - s.loadRef[size_t(mode)];
            loadT[size_t(a)] = t;
            capCorr[size_t(a)] = roundTo(1 + s.capPerLoadDeg[size_t(mode)] * dt - 0.00004 * dt * dt, 4);
            powCorr[size_t(a)] = roundTo(1 + s.powPerLoadDeg[size_t(mode)] * dt + 0.00002 * dt * dt, 4);
            pct[size_t(a)] = 80.0 + 10.0 * a;
            capFlow[size_t(a)] = roundTo(1 + s.capPerFlowPct[size_t(mode)] * (pct[size_t(a)] - 100), 4);
            powFlow[size_t(a)] = roundTo(1 + s.powPerFlowPct[size_t(mode)] * (pct[size_t(a)] - 100), 4);
            p->eat(a)->temperature(mode) = t;
            p->eat(a)->capacityCorrection(mode) = capCorr[size_t(a)];
            p->eat(a)->wattsCorrection(mode) = powCorr[size_t(a)];
            p->elf(a)->percent(mode) = pct[size_t(a)];
            p->elf(a)->capacityCorrection(mode) = capFlow[size_t(a)];
            p->elf(a)->wattsCorrection(mode) = powFlow[size_t(a)];
        }
        const auto kc = fit<5>(loadT, capCorr, 3);
        const auto kw = fit<5>(loadT, powCorr, 3);
        const auto fc = fit<5>(pct, capFlow, 3);
        const auto fw = fit<5>(pct, powFlow, 3);
        for (int a = 0; a < 4; ++a) {
            c.capacityCorrection(a, mode) = kc[size_t(a)];
            c.wattsCorrection(a, mode) = kw[size_t(a)];
            c.capacityFlowCorrection(a, mode) = fc[size_t(a)];
            c.wattsFlowCorrection(a, mode) = fw[size_t(a)];
        }
    }
    return p;
}

struct ShippedSeries
{
    PumpSeriesInfo info;
    SeriesCurves curves;
    std::vector<Model> models;
};

inline PumpManufacturerInfo shippedManufacturer()
{
    PumpManufacturerInfo m;
    m.mfgName = QStringLiteral("Generic");
    m.addressLine1 = QStringLiteral("Sample data for a first start");
    m.addressLine2 = QStringLiteral("Typical water-source heat pumps");
    m.country = QStringLiteral("USA");
    m.phone = QString();
    return m;
}

inline std::vector<ShippedSeries> shippedSeries()
{
    const QDate date(2024, 1, 15);
    ShippedSeries air;
    air.info.seriesName = QStringLiteral("GW Water-to-Air");
    air.info.FileName = QStringLiteral("GenericGW");
    air.info.currentDate = date;
    air.curves = {0,
                  11.8,
                  8.6,
                  400.0,
                  {67.0, 70.0},
                  {{{59, 63, 67, 71, 75}, {60, 65, 70, 75, 80}}},
                  {0.022, -0.006},
                  {0.006, 0.011},
                  {0.0012, 0.0009},
                  {-0.0008, -0.0006}};
    air.models = {{"GW018", 1.5, 18.2, 3.9},
                  {"GW024", 2.0, 17.6, 3.85},
                  {"GW036", 3.0, 17.0, 3.75},
                  {"GW048", 4.0, 16.4, 3.65},
                  {"GW060", 5.0, 15.8, 3.55}};
    ShippedSeries water;
    water.info.seriesName = QStringLiteral("GX Water-to-Water");
    water.info.FileName = QStringLiteral("GenericGX");
    water.info.currentDate = date;
    water.curves = {1,
                    11.4,
                    8.8,
                    3.0,
                    {55.0, 100.0},
                    {{{45, 50, 55, 60, 65}, {80, 90, 100, 110, 120}}},
                    {0.011, -0.003},
                    {0.004, 0.012},
                    {0.0010, 0.0008},
                    {-0.0004, -0.0003}};
    water.models = {
        {"GX036", 3.0, 15.8, 3.65}, {"GX048", 4.0, 15.3, 3.6}, {"GX060", 5.0, 14.9, 3.55}, {"GX072", 6.0, 14.5, 3.5}};
    return {air, water};
}

inline std::vector<std::shared_ptr<pump>> shippedPumps(const ShippedSeries &s)
{
    std::vector<std::shared_ptr<pump>> pumps;
    for (const Model &m : s.models) {
        auto p = makePump(m, s.curves);
        *p->mfgInfo = shippedManufacturer();
        *p->seriesInfo = s.info;
        pumps.push_back(p);
    }
    return pumps;
}

inline std::vector<std::shared_ptr<PumpList>> shippedPumpList()
{
    auto mfg = std::make_shared<PumpList>();
    mfg->mfgInfo = std::make_shared<PumpManufacturerInfo>(shippedManufacturer());
    const auto series = shippedSeries();
    mfg->seriesCount = qint16(series.size());
    for (size_t j = 0; j < series.size(); ++j)
        mfg->seriesInfo(int(j)) = std::make_shared<PumpSeriesInfo>(series[j].info);
    return {mfg};
}

// The rating of one unit as the loads windows rate a pump: capacity (kBtu/h) and power
// (kW) at source flow 1, corrected for the load-side entering temperature.
struct Rating
{
    double capacity;
    double power;
};
inline Rating rate(const pump &p, int mode, double ewt, double elt)
{
    const coefficients &c = *p.coefficients;
    const double cap = c.capacity(0, mode) + c.capacity(1, mode) * ewt + c.capacity(2, mode) * ewt * ewt;
    const double pow = c.watts(0, mode) + c.watts(1, mode) * ewt + c.watts(2, mode) * ewt * ewt;
    const double k = c.capacityCorrection(0, mode) + c.capacityCorrection(1, mode) * elt
        + c.capacityCorrection(2, mode) * elt * elt + c.capacityCorrection(3, mode) * elt * elt * elt;
    const double j = c.wattsCorrection(0, mode) + c.wattsCorrection(1, mode) * elt
        + c.wattsCorrection(2, mode) * elt * elt + c.wattsCorrection(3, mode) * elt * elt * elt;
    return {cap * k, pow * j};
}

} // namespace pumpmodel
