// Performance fitting: least squares, source-side fits and flow factors, load-side
// correction fits, the test calculation, and fitted coefficients through the series file.

#include "engine/ModPumpsIO.h"
#include "heatpumps/hpFitting.h"
#include "heatpumps/hpPumpList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace quenlo;

namespace {

std::vector<double> sample(const std::vector<double> &x, const std::vector<double> &c)
{
    std::vector<double> y;
    for (double v : x)
        y.push_back(evaluatePolynomial(c, v));
    return y;
}

void expectRelative(double actual, double expected, double rel)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * rel + 1e-15) << "expected " << expected;
}

// A default pump with rated heating and cooling points: flow 2 ratings 10 % above flow 1
// in capacity and 5 % in power, flows 6 and 9 gpm.
std::shared_ptr<pump> ratedPump()
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    p->ewt(3)->flowRate(0)->flowRate = 6;
    p->ewt(3)->flowRate(1)->flowRate = 9;
    const double capacity[6] = {20, 25, 30, 38, 36, 33};
    const double power[6] = {1.8, 2.0, 2.2, 2.6, 3.0, 3.4};
    for (int row = 0; row < 6; ++row) {
        const int mode = row < 3 ? 1 : 0;
        p->ewt(row)->flowRate(0)->HeatMode(mode)->capacity = capacity[row];
        p->ewt(row)->flowRate(0)->HeatMode(mode)->watts = power[row];
        p->ewt(row)->flowRate(1)->HeatMode(mode)->capacity = capacity[row] * 1.1;
        p->ewt(row)->flowRate(1)->HeatMode(mode)->watts = power[row] * 1.05;
    }
    for (int mode = 0; mode < 2; ++mode)
        EXPECT_TRUE(calculateSourceCoefficients(*p, mode));
    return p;
}

} // namespace

// ---------------------------------------------------------------- least squares

TEST(FitPolynomial, ReproducesKnownPolynomialsOverTheirRanges)
{
    struct Case
    {
        std::vector<double> x;
        std::vector<double> c;
        int order;
    };
    const std::vector<Case> cases{
        {{35, 50, 70}, {4.5, 0.6, -0.0025}, 2},                           // source EWT, heating
        {{75, 85, 95}, {61.0, -0.21, 0.0004}, 2},                         // source EWT, cooling
        {{50, 53, 55, 57, 60}, {1.2, -0.03, 0.0006, -0.000003}, 3},       // load temperature
        {{80, 90, 100, 110, 120}, {0.7, 0.004, 0.00001, -0.00000004}, 3}, // load flow percent
        {{0.5, 1, 2, 3, 5, 8}, {-2, 0.5, 0.25, 0.125}, 3},
        {{131.2, 132.4, 133.6, 134.8}, {2.0, -0.01, 0.0001, -0.0000002}, 3}, // rows close together, far from 0
    };
    for (const Case &c : cases) {
        const PolynomialFit fit = FitPolynomial(c.x, sample(c.x, c.c), c.order);
        ASSERT_TRUE(fit.ok);
        EXPECT_EQ(fit.degree, c.order);
        // The fitted curve matches the polynomial everywhere in (and just beyond) the range.
        for (double v = c.x.front() - 5; v <= c.x.back() + 5; v += 0.5)
            expectRelative(evaluatePolynomial(fit.coefficients, v), evaluatePolynomial(c.c, v), 1e-9);
    }
}

TEST(FitPolynomial, TheWorkedExamples)
{
    const PolynomialFit quadratic = FitPolynomial(std::vector<double>{35, 50, 70}, std::vector<double>{20, 25, 30}, 2);
    ASSERT_TRUE(quadratic.ok);
    expectRelative(quadratic.coefficients[0], 25.0 / 6, 1e-9);
    expectRelative(quadratic.coefficients[1], 15.0 / 28, 1e-9);
    expectRelative(quadratic.coefficients[2], -1.0 / 420, 1e-9);

    const PolynomialFit line
        = FitPolynomial(std::vector<double>{50, 53, 55, 57, 60}, std::vector<double>{0.95, 0.98, 1, 1.02, 1.05}, 3);
    ASSERT_TRUE(line.ok);
    EXPECT_NEAR(line.coefficients[0], 0.45, 1e-7);
    EXPECT_NEAR(line.coefficients[1], 0.01, 1e-8);
    EXPECT_NEAR(line.coefficients[2], 0.0, 1e-9);
    EXPECT_NEAR(line.coefficients[3], 0.0, 1e-11);
}

// Four rows 1.2 apart around 133 fix a cubic however far they lie from 0: the fit goes
// through all four.
TEST(FitPolynomial, CloseSpacedRowsFitTheirCubic)
{
    const std::vector<double> x{131.2, 132.4, 133.6, 134.8};
    const std::vector<double> y{0.96, 0.99, 1.0, 1.02};
    const PolynomialFit fit = FitPolynomial(x, y, 3);
    ASSERT_TRUE(fit.ok);
    EXPECT_EQ(fit.degree, 3);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(evaluatePolynomial(fit.coefficients, x[i]), y[i], 1e-9);
}

// Points that leave the system singular fail the fit (the editor says "Fitting error.").
TEST(FitPolynomial, SingularSystemsFail)
{
    struct Case
    {
        std::vector<double> x;
        int order;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, 2},            // all x zero
        {{55, 55, 55}, 2},         // all x equal
        {{50, 50, 70}, 2},         // two distinct x for a quadratic
        {{60, 60, 65, 70}, 3},     // three distinct x for a cubic over four rows
        {{80, 80, 90, 90, 90}, 3}, // two distinct x among five rows
    };
    for (const Case &c : cases) {
        const std::vector<double> y(c.x.size(), 1.0);
        const PolynomialFit fit = FitPolynomial(c.x, y, c.order);
        EXPECT_FALSE(fit.ok) << c.x[0] << " order " << c.order;
        for (double v : fit.coefficients)
            EXPECT_EQ(v, 0.0);
    }
}

TEST(FitPolynomial, FewerPointsThanTermsFitTheDegreeTheyDetermine)
{
    // A cubic over three rows: the quadratic through them, term 3 exactly 0.
    const std::vector<double> x{60, 65, 70};
    const std::vector<double> y{0.9, 1.0, 1.08};
    const PolynomialFit cubic = FitPolynomial(x, y, 3);
    ASSERT_TRUE(cubic.ok);
    EXPECT_EQ(cubic.degree, 2);
    ASSERT_EQ(cubic.coefficients.size(), 4u);
    EXPECT_EQ(cubic.coefficients[3], 0.0);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(evaluatePolynomial(cubic.coefficients, x[i]), y[i], 1e-10);

    // One row: the constant through it.
    const PolynomialFit constant = FitPolynomial(std::vector<double>{55}, std::vector<double>{1.02}, 3);
    ASSERT_TRUE(constant.ok);
    EXPECT_EQ(constant.degree, 0);
    EXPECT_EQ(constant.coefficients, (std::vector<double>{1.02, 0, 0, 0}));
}

TEST(FitPolynomial, NearlySingularSystemFailsAndGivesNothing)
{
    const PolynomialFit fit = FitPolynomial(std::vector<double>{50, 50 + 1e-9, 70}, std::vector<double>{20, 25, 30}, 2);
    EXPECT_FALSE(fit.ok);
    for (double c : fit.coefficients)
        EXPECT_EQ(c, 0.0);

    EXPECT_FALSE(FitPolynomial(std::vector<double>{1, 2}, std::vector<double>{1}, 1).ok);
    EXPECT_FALSE(FitPolynomial(std::vector<double>{}, std::vector<double>{}, 1).ok);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(FitPolynomial(std::vector<double>{1, 2, inf}, std::vector<double>{1, 2, 3}, 2).ok);
}

TEST(GaussJordan, EqualPivotCandidatesKeepTheUpperRow)
{
    // Column 0 holds 4 and -4: row 0 is the pivot, so no exchange; the solution is exact.
    std::vector<double> m{4, 1, -4, 3};
    std::vector<double> b{6, 2};
    ASSERT_TRUE(GaussJordan(m, b, 2, 1e-12));
    EXPECT_DOUBLE_EQ(b[0], 1.0);
    EXPECT_DOUBLE_EQ(b[1], 2.0);

    std::vector<double> singular{1, 2, 2, 4};
    std::vector<double> rhs{1, 2};
    EXPECT_FALSE(GaussJordan(singular, rhs, 2, 1e-12));
}

// ---------------------------------------------------------------- source side

TEST(SourceSideFit, HeatingPointsGiveTheQuadraticAndLeaveCoolingAlone)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    p->coefficients->capacity(0, 0) = 7;
    p->coefficients->capacity(3, 1) = 9; // term 3 is never written
    const double capacity[3] = {20, 25, 30};
    for (int row = 0; row < 3; ++row)
        p->ewt(row)->flowRate(0)->HeatMode(1)->capacity = capacity[row];
    ASSERT_TRUE(fitSourceSide(*p, 1));
    expectRelative(p->coefficients->capacity(0, 1), 25.0 / 6, 1e-9);
    expectRelative(p->coefficients->capacity(1, 1), 15.0 / 28, 1e-9);
    expectRelative(p->coefficients->capacity(2, 1), -1.0 / 420, 1e-9);
    EXPECT_EQ(p->coefficients->capacity(3, 1), 9);
    EXPECT_EQ(p->coefficients->capacity(0, 0), 7);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(p->coefficients->watts(t, 1), 0.0); // zero ratings give the zero curve
}

TEST(SourceSideFit, AFailedFitStoresNothing)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    p->ewt(3)->temperature = 80;
    p->ewt(4)->temperature = 80 + 1e-9;
    for (int row = 3; row < 6; ++row)
        p->ewt(row)->flowRate(0)->HeatMode(0)->capacity = 30 + row;
    p->coefficients->capacity(1, 0) = 0.5;
    p->flowCf(0, 0) = 1.5;
    const coefficients before = *p->coefficients;
    EXPECT_FALSE(calculateSourceCoefficients(*p, 0));
    EXPECT_EQ(p->flowCf(0, 0), 1.5);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(p->coefficients->capacity(t, 0), before.capacity(t, 0));
        EXPECT_EQ(p->coefficients->watts(t, 0), before.watts(t, 0));
    }
}

TEST(FlowFactors, MeanOfTheRowRatiosWithGuards)
{
    struct Case
    {
        const char *what;
        std::array<double, 3> flow1;
        std::array<double, 3> flow2;
        double expected;
    };
    const std::vector<Case> cases{
        {"every row 10 % higher", {20, 25, 30}, {22, 27.5, 33}, 1.1},
        {"mean of ratios, not ratio of sums", {10, 30, 20}, {12, 30, 22}, 1.1},
        {"a zero rating at flow 2", {20, 25, 30}, {22, 0, 33}, 1.0},
        {"a zero rating at flow 1", {20, 0, 30}, {22, 27.5, 33}, 1.0},
        {"all zero", {0, 0, 0}, {0, 0, 0}, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto p = CreateDefaultPump(nullptr, nullptr);
        p->flowCf(0, 1) = 7;
        p->flowCf(1, 1) = 7;
        for (int k = 0; k < 3; ++k) {
            const int row = 3 + k; // cooling rows
            p->ewt(row)->flowRate(0)->HeatMode(0)->capacity = c.flow1[size_t(k)];
            p->ewt(row)->flowRate(1)->HeatMode(0)->capacity = c.flow2[size_t(k)];
            p->ewt(row)->flowRate(0)->HeatMode(0)->watts = 2;
            p->ewt(row)->flowRate(1)->HeatMode(0)->watts = 2.5;
        }
        calculateFlowFactors(*p, 0);
        EXPECT_NEAR(p->flowCf(0, 0), c.expected, 1e-12);
        EXPECT_NEAR(p->flowCf(1, 0), 1.25, 1e-12); // power on its own
        EXPECT_EQ(p->flowCf(0, 1), 7);             // the other mode untouched
        EXPECT_EQ(p->flowCf(1, 1), 7);
    }
}

// ---------------------------------------------------------------- load side

TEST(CountFittingValues, Cases)
{
    struct Case
    {
        std::array<double, 5> x;
        std::array<double, 5> y;
        int count;
        bool ok;
        int warning;
    };
    const std::vector<Case> cases{
        {{50, 53, 55, 57, 60}, {1, 1, 1, 1, 1}, 5, true, 0},
        {{50, 53, 55, 57, 60}, {1, 1, 1, 0, 1}, 3, true, 0}, // a zero factor in row 3 stops there
        {{50, 53, 55, 57, 60}, {1, 1, 1, 1, 0}, 4, true, 0},
        {{50, 53, 55, 0, 0}, {1, 1, 1, 1, 0}, 4, true, 0}, // row 3 at x 0 joins on its factor
        {{50, 0, 55, 57, 60}, {1, 1, 1, 1, 1}, 1, false, kTextMinimumFittingValues},
        {{50, 1, 55, 57, 60}, {1, 0, 1, 1, 1}, 1, false, kTextCheckFittingValues},
        {{50, 0.4, 55, 57, 60}, {1, 0, 1, 1, 1}, 1, false, kTextMinimumFittingValues},
        {{50, 0.5, 55, 57, 60}, {1, 0, 1, 1, 1}, 1, false, kTextMinimumFittingValues}, // half to even
        {{50, 1.5, 55, 57, 60}, {1, 0, 1, 1, 1}, 1, false, kTextCheckFittingValues},
        {{-3, 53, 55, 57, 60}, {1, 1, 1, 1, 1}, 0, false, kTextCheckFittingValues},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const FittingCount c = CountFittingValues(cases[i].x, cases[i].y);
        EXPECT_EQ(c.count, cases[i].count);
        EXPECT_EQ(c.ok, cases[i].ok);
        EXPECT_EQ(c.warningId, cases[i].warning);
    }
}

TEST(LoadCorrections, TemperatureLineAndDefaultFlowRows)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    const double t[5] = {50, 53, 55, 57, 60};
    const double f[5] = {0.95, 0.98, 1, 1.02, 1.05};
    for (int r = 0; r < 5; ++r)
        for (int m = 0; m < 2; ++m) {
            p->eat(r)->temperature(m) = t[r];
            p->eat(r)->capacityCorrection(m) = f[r];
        }
    p->coefficients->capacityFlowCorrection(1, 0) = 0.25; // the other kind stays
    const CorrectionFitReport report = fitLoadCorrections(*p, CorrectionKind::LoadTemperature);
    EXPECT_TRUE(report.allFitted);
    EXPECT_EQ(report.warningId, 0);
    for (int m = 0; m < 2; ++m) {
        EXPECT_NEAR(p->coefficients->capacityCorrection(0, m), 0.45, 1e-7);
        EXPECT_NEAR(p->coefficients->capacityCorrection(1, m), 0.01, 1e-8);
        EXPECT_NEAR(p->coefficients->wattsCorrection(0, m), 1.0, 1e-8); // factors all 1
    }
    EXPECT_EQ(p->coefficients->capacityFlowCorrection(1, 0), 0.25);

    ASSERT_TRUE(fitLoadCorrections(*p, CorrectionKind::LoadFlow).allFitted);
    for (int m = 0; m < 2; ++m)
        for (int term = 0; term < 4; ++term) {
            EXPECT_NEAR(p->coefficients->capacityFlowCorrection(term, m), term == 0 ? 1 : 0, 1e-8);
            EXPECT_NEAR(p->coefficients->wattsFlowCorrection(term, m), term == 0 ? 1 : 0, 1e-8);
        }
}

TEST(LoadCorrections, RefusedFitsWarnOnceAndKeepTheirCoefficients)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    for (int m = 0; m < 2; ++m)
        p->eat(0)->capacityCorrection(m) = 0; // row 0 unusable for capacity in both modes
    p->eat(1)->temperature(0) = 0;            // and cooling power refused too
    p->coefficients->capacityCorrection(2, 0) = 0.125;
    const CorrectionFitReport report = fitLoadCorrections(*p, CorrectionKind::LoadTemperature);
    EXPECT_FALSE(report.allFitted);
    EXPECT_EQ(report.warningId, kTextCheckFittingValues); // the first refusal's text only
    EXPECT_FALSE(report.fittingError);
    EXPECT_EQ(p->coefficients->capacityCorrection(2, 0), 0.125);
    // Heating power still ran: the quadratic through the default rows of factor 1.
    EXPECT_NEAR(p->coefficients->wattsCorrection(0, 1), 1.0, 1e-9);
}

TEST(LoadCorrections, ClearedFourthRowFitsThreeRowsExactly)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    const double f[5] = {0.9, 0.97, 1.0, 0, 1.3}; // row 3 cleared, row 4 still holds a value
    for (int r = 0; r < 5; ++r)
        p->elf(r)->capacityCorrection(0) = f[r];
    p->elf(3)->percent(0) = 0;
    ASSERT_TRUE(fitLoadCorrections(*p, CorrectionKind::LoadFlow).allFitted);
    std::vector<double> terms;
    for (int t = 0; t < 4; ++t)
        terms.push_back(p->coefficients->capacityFlowCorrection(t, 0));
    EXPECT_EQ(terms[3], 0.0);
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(evaluatePolynomial(terms, p->elf(r)->percent(0)), f[r], 1e-10);
}

// ---------------------------------------------------------------- test calculation

TEST(TestCalculation, RatedPointSecondFlowAndMidpoint)
{
    auto p = ratedPump();
    p->nominalFlow = 400;
    const double fc = p->flowCf(0, 0);
    const double fp = p->flowCf(1, 0);
    EXPECT_NEAR(fc, 1.1, 1e-12);
    EXPECT_NEAR(fp, 1.05, 1e-12);

    TestInputs in = initialTestValues(*p);
    EXPECT_EQ(in.sourceEWT[0], 85);
    EXPECT_EQ(in.sourceEWT[1], 50);
    EXPECT_EQ(in.sourceFlow[0], 7.5);
    EXPECT_EQ(in.loadELT[0], 67);
    EXPECT_EQ(in.loadELT[1], 70);
    EXPECT_EQ(in.loadFlow[1], 400);

    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        const double rated = m == 0 ? 36 : 25;
        const double ratedPower = m == 0 ? 3.0 : 2.0;
        in.sourceFlow[size_t(m)] = 6; // flow 1
        TestResults r = calculateTestPerformance(*p, in);
        EXPECT_NEAR(r.capacity[size_t(m)], rated, 1e-9);
        EXPECT_NEAR(r.power[size_t(m)], ratedPower, 1e-9);
        in.sourceFlow[size_t(m)] = 9; // flow 2
        r = calculateTestPerformance(*p, in);
        EXPECT_NEAR(r.capacity[size_t(m)], rated * 1.1, 1e-9);
        EXPECT_NEAR(r.power[size_t(m)], ratedPower * 1.05, 1e-9);
        in.sourceFlow[size_t(m)] = 7.5; // midpoint
        r = calculateTestPerformance(*p, in);
        EXPECT_NEAR(r.capacity[size_t(m)], rated * 1.05, 1e-9);
        EXPECT_NEAR(r.power[size_t(m)], ratedPower * 1.025, 1e-9);
        in.sourceFlow[size_t(m)] = 12; // extrapolated on the same line
        r = calculateTestPerformance(*p, in);
        EXPECT_NEAR(r.capacity[size_t(m)], rated * 1.2, 1e-9);
    }
}

TEST(TestCalculation, GuardsGiveFiniteValues)
{
    auto p = ratedPump();
    TestInputs in = initialTestValues(*p);
    in.sourceFlow = {12, 12};

    // Equal rated flows: the values at flow 1 at every test flow.
    p->ewt(3)->flowRate(1)->flowRate = 6;
    TestResults r = calculateTestPerformance(*p, in);
    EXPECT_NEAR(r.capacity[0], 36, 1e-9);
    EXPECT_NEAR(r.capacity[1], 25, 1e-9);

    // Flow 1 of 0: no source-flow line either.
    p->ewt(3)->flowRate(0)->flowRate = 0;
    p->ewt(3)->flowRate(1)->flowRate = 9;
    r = calculateTestPerformance(*p, in);
    EXPECT_NEAR(r.capacity[0], 36, 1e-9);

    // A nominal flow of 0, or a test load flow of 0, leaves the flow correction out.
    p->coefficients->capacityFlowCorrection(0, 0) = 5;
    p->nominalFlow = 0;
    in.loadFlow = {300, 300};
    EXPECT_NEAR(calculateTestPerformance(*p, in).capacity[0], 36, 1e-9);
    p->nominalFlow = 400;
    in.loadFlow = {0, 0};
    EXPECT_NEAR(calculateTestPerformance(*p, in).capacity[0], 36, 1e-9);

    // Zero power and zero capacity give COP 0; overflowing curves give 0, never inf.
    p->coefficients->watts(0, 1) = 0;
    p->coefficients->watts(1, 1) = 0;
    p->coefficients->watts(2, 1) = 0;
    r = calculateTestPerformance(*p, in);
    EXPECT_EQ(r.power[1], 0.0);
    EXPECT_EQ(r.cop[1], 0.0);
    p->coefficients->capacity(2, 0) = 1e306;
    in.sourceEWT[0] = 1e10;
    r = calculateTestPerformance(*p, in);
    EXPECT_TRUE(std::isfinite(r.capacity[0]));
    EXPECT_TRUE(std::isfinite(r.cop[0]));
}

TEST(TestCalculation, CopAndEerOfTheWorkedExample)
{
    const double cop = coefficientOfPerformance(36, 3);
    EXPECT_NEAR(cop, 3.5172, 5e-5);
    EXPECT_NEAR(cop * kEerPerCop, 12.0007, 5e-5);
    EXPECT_EQ(coefficientOfPerformance(36, 0), 0.0);
}

// ---------------------------------------------------------------- through the series file

TEST(FittedSeries, WrittenAndReadBackGivesTheSameCoefficients)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto p = ratedPump();
    p->name = QStringLiteral("Fitted 1");
    const double t[5] = {61, 64, 67, 70, 73};
    const double f[5] = {0.93, 0.97, 1.0, 1.04, 1.07};
    for (int r = 0; r < 5; ++r) {
        p->eat(r)->temperature(0) = t[r];
        p->eat(r)->capacityCorrection(0) = f[r];
        p->elf(r)->wattsCorrection(1) = 0.9 + 0.05 * r * r / 4;
    }
    ASSERT_TRUE(fitLoadCorrections(*p, CorrectionKind::LoadTemperature).allFitted);
    ASSERT_TRUE(fitLoadCorrections(*p, CorrectionKind::LoadFlow).allFitted);

    PumpManufacturerInfo maker;
    maker.mfgName = QStringLiteral("Able");
    PumpSeriesInfo series;
    series.seriesName = QStringLiteral("Alpha");
    series.FileName = QStringLiteral("alpha");
    const QString path = dir.filePath(QStringLiteral("alpha.hpd"));
    ASSERT_EQ(writeSeriesFile(path, maker, series, {p}).status, FileOutcome::Ok);
    const ReadResult<SeriesFile> back = readSeriesFile(path);
    ASSERT_TRUE(back.ok()) << back.outcome.message.toStdString();
    ASSERT_EQ(back.value->pumps.size(), 1u);
    const pump &q = *back.value->pumps[0];
    const coefficients &a = *p->coefficients;
    const coefficients &b = *q.coefficients;
    for (int term = 0; term < 4; ++term)
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(b.capacity(term, m), a.capacity(term, m));
            EXPECT_EQ(b.watts(term, m), a.watts(term, m));
            EXPECT_EQ(b.capacityCorrection(term, m), a.capacityCorrection(term, m));
            EXPECT_EQ(b.wattsCorrection(term, m), a.wattsCorrection(term, m));
            EXPECT_EQ(b.capacityFlowCorrection(term, m), a.capacityFlowCorrection(term, m));
            EXPECT_EQ(b.wattsFlowCorrection(term, m), a.wattsFlowCorrection(term, m));
        }
    for (int kind = 0; kind < 2; ++kind)
        for (int m = 0; m < 2; ++m)
            EXPECT_EQ(q.flowCf(kind, m), p->flowCf(kind, m));
    // Refitting the read pump gives the same numbers again.
    auto again = deepCopyPump(q);
    for (int m = 0; m < 2; ++m)
        ASSERT_TRUE(fitSourceSide(*again, m));
    for (int term = 0; term < 3; ++term)
        for (int m = 0; m < 2; ++m)
            EXPECT_EQ(again->coefficients->capacity(term, m), a.capacity(term, m));
}
