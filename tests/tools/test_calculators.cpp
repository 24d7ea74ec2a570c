// The calculators' arithmetic against the worked values of their windows.

#include "platform/numbers.h"
#include "tools_core/calculators.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

using namespace quenlo;

namespace {

// The C locale, also made the default in SetUp, so that every number a test formats or reads uses
// a dot for decimals whatever the machine's locale.
const QLocale kC = QLocale::c();

// Formats v with the program's own pattern formatter, as a window shows it, so each comparison
// checks the rounding as well as the value.
QString shown(double v, const char *pattern) { return formatNumber(v, QString::fromLatin1(pattern), kC); }

// One typed entry and what its box's rule must make of it.
struct EntryCase
{
    int box;
    double typed;
    // Whether typed is in metric units; the stored value is always in the other units, e.g. 2.25
    // typed metric is stored as 2.25 × 0.5777892.
    bool metric;
    double stored;
    // Whether the rule throws the entry out for a fallback value instead of keeping it.
    bool reset;
};

// Runs every case through the rule of its box; the streamed box and typed value name a failing
// case in the output.
template <std::size_t N>
void checkEntries(const EntryRule &(*ruleFor)(int), const EntryCase (&cases)[N])
{
    for (const EntryCase &c : cases) {
        const EntryOutcome out = applyEntryRule(ruleFor(c.box), c.typed, c.metric);
        EXPECT_NEAR(out.value, c.stored, 1e-9) << "box " << c.box << " typed " << c.typed;
        EXPECT_EQ(out.reset, c.reset) << "box " << c.box << " typed " << c.typed;
    }
}

// Each test starts from the C locale so that no earlier test's default locale changes parsing or
// formatting.
class CalculatorTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

// ---------------------------------------------------------------- diffusivity

TEST_F(CalculatorTest, DiffusivityStartValuesInBothUnitSystems)
{
    // A default sample holds the window's start values; each metric string checks one conversion
    // factor at the precision the window shows.
    const SoilSample soil;
    const double d = soilDiffusivity(soil);
    EXPECT_NEAR(d, 1.56, 1e-12);
    EXPECT_EQ(shown(d, "###0.00"), "1.56");
    EXPECT_EQ(shown(diffusivityToMetric(DiffResult, d), "###0.000"), "0.145");
    EXPECT_EQ(shown(diffusivityToMetric(DiffConductivity, soil.conductivity), "###0.00"), "2.25");
    EXPECT_EQ(shown(diffusivityToMetric(DiffDrySpecificHeat, soil.drySpecificHeat), "###0.000"), "0.837");
    EXPECT_EQ(shown(diffusivityToMetric(DiffDryDensity, soil.dryDensity), "###0.0"), "1601.8");
}

TEST_F(CalculatorTest, DiffusivityMoistureAndDegenerateSoils)
{
    SoilSample soil;
    soil.moisture = 10;
    // 10% moisture lowers the result from 1.56 to 1.16.
    EXPECT_EQ(shown(soilDiffusivity(soil), "###0.00"), "1.16"); // c 0.28, rho 96.24

    // Saturated: the dry values no longer matter.
    soil = SoilSample{2.0, 0.0, 0.0, 100.0};
    // At 100% moisture the expected value is 24 × conductivity / 62.4, so only the conductivity
    // counts.
    EXPECT_NEAR(soilDiffusivity(soil), 24 * 2.0 / 62.4, 1e-12);

    // No heat capacity or no density: 0, never inf or NaN.
    EXPECT_EQ(soilDiffusivity({1.3, 0.0, 100.0, 0.0}), 0.0);
    // A zero specific heat or zero density would divide by zero; both must give exactly 0.
    EXPECT_EQ(soilDiffusivity({1.3, 0.2, 0.0, 0.0}), 0.0);
}

TEST_F(CalculatorTest, DiffusivityEntriesOutOfRangeAreReset)
{
    // The reset cases show each box's fallback: conductivity 1.3, moisture 0, dry density 165,
    // result 0.75. Zero conductivity and moisture 100 are kept, so those bounds are inclusive.
    const EntryCase cases[] = {
        {DiffConductivity, 2000, false, 1.3, true},
        {DiffConductivity, 2.25, true, 2.25 * 0.5777892, false},
        {DiffConductivity, -1, false, 1.3, true},
        {DiffConductivity, 0, false, 0, false},
        {DiffMoisture, 150, false, 0, true},
        {DiffMoisture, 100, false, 100, false},
        {DiffDryDensity, 20000, false, 165, true},
        {DiffDryDensity, 1601.846, true, 100, false},
        {DiffDrySpecificHeat, 0.8372, true, 0.2, false},
        {DiffResult, 1001, false, 0.75, true},
        {DiffResult, 0.1, true, 1.07639104, false},
    };
    checkEntries(diffusivityEntryRule, cases);
    // The box index one past the last has no rule and throws.
    EXPECT_THROW(diffusivityEntryRule(kDiffusivityBoxCount), std::out_of_range);
}

// ---------------------------------------------------------------- pump power

TEST_F(CalculatorTest, PumpPowerStartValuesInBothUnitSystems)
{
    const PumpPowerInput in;
    const PumpPowerResult r = pumpPower(in);
    ASSERT_TRUE(r.ok());
    // The start values give 5000 / 3168 hp, which shows as 1.6.
    EXPECT_NEAR(*r.horsepower, 5000.0 / 3168.0, 1e-12);
    EXPECT_EQ(shown(*r.horsepower, "###0.0"), "1.6");
    EXPECT_EQ(shown(pumpPowerToMetric(PumpResult, *r.horsepower), "###0.0"), "1.2");
    EXPECT_EQ(shown(pumpPowerToMetric(PumpHead, in.head), "###0.0"), "15.2");
    EXPECT_EQ(shown(pumpPowerToMetric(PumpFlow, in.flow), "###0.0"), "378.5");
    EXPECT_EQ(shown(pumpPowerToMetric(PumpEfficiency, in.efficiency), "###0.0"), "80.0");
}

TEST_F(CalculatorTest, PumpPowerRefusesEfficiencyOfZeroOrBelow)
{
    // NaN compares false with everything, so it checks that a not-a-number efficiency is refused
    // along with zero, minus zero and negatives.
    for (double efficiency : {0.0, -0.0, -10.0, std::nan("")}) {
        const PumpPowerResult r = pumpPower({50, 100, efficiency});
        EXPECT_FALSE(r.ok()) << efficiency;
        EXPECT_FALSE(r.error.isEmpty());
    }
    // Huge but finite inputs whose product overflows are refused too.
    EXPECT_FALSE(pumpPower({1e300, 1e300, 80}).ok());
}

TEST_F(CalculatorTest, PumpPowerEntries)
{
    // Efficiency 0 and 100.5 fall back to 80 while 100 is kept; head 0 and 10001 both fall back to
    // 50; a result of 0 keeps 0 but is still flagged as reset.
    const EntryCase cases[] = {
        {PumpEfficiency, 0, false, 80, true},
        {PumpEfficiency, 100, false, 100, false},
        {PumpEfficiency, 100.5, false, 80, true},
        {PumpFlow, 20000, false, 0.2, true},
        {PumpHead, 0, false, 50, true},
        {PumpHead, 10001, false, 50, true},
        {PumpResult, 1.0, true, 1.0 / 0.74571, false},
        {PumpResult, 0, false, 0, true},
        {PumpFlow, 378.5412, true, 100, false},
    };
    checkEntries(pumpPowerEntryRule, cases);
    // A flow reset to 0.2 gpm leaves a power that shows as 0.0.
    EXPECT_EQ(shown(*pumpPower({50, 0.2, 80}).horsepower, "###0.0"), "0.0");
}

// ---------------------------------------------------------------- equivalent full-load hours

TEST_F(CalculatorTest, EqvHoursAndPeakMonthFactor)
{
    // Index 0 is left unused; months run from 1 to 12.
    std::array<double, 13> loads{};
    for (int m = 1; m <= 12; ++m)
        loads[std::size_t(m)] = 1000;
    auto r = calculateEqvHours(loads, 10);
    ASSERT_TRUE(r);
    // Twelve months of 1000 over a peak of 10: 12000 / 10 = 1200 hours.
    EXPECT_EQ(r->eqvHours, 1200);
    EXPECT_EQ(r->peakMonth, 1); // the first of equal months
    // 0.1344086 = 1000 / (31 × 240): January's 31 days times 24 hours times the peak of 10.
    EXPECT_NEAR(r->partLoadFactor, 0.1344086, 1e-7);

    struct Single
    {
        int month;
        int days;
    };
    // One loaded month each, of 31, 28 and 30 days, checks that the factor uses that month's own
    // day count, with February taken as 28.
    for (const Single s : {Single{12, 31}, Single{2, 28}, Single{4, 30}}) {
        std::array<double, 13> one{};
        one[std::size_t(s.month)] = 720;
        r = calculateEqvHours(one, 10);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->peakMonth, s.month);
        EXPECT_NEAR(r->partLoadFactor, 720.0 / (s.days * 240.0), 1e-12);
    }

    // Hours are whole, as shown: 12346 / 10 = 1234.6 -> 1235.
    std::array<double, 13> odd{};
    odd[5] = 12346;
    EXPECT_EQ(calculateEqvHours(odd, 10)->eqvHours, 1235);

    // No peak: nothing calculated, nothing handed over.
    EXPECT_FALSE(calculateEqvHours(loads, 0));
    // A zero or negative peak gives an empty result.
    EXPECT_FALSE(calculateEqvHours(loads, -1));
}

TEST_F(CalculatorTest, EqvHoursBoxEntries)
{
    struct Case
    {
        int box;
        const char *text;
        bool metric;
        std::optional<double> value;
        bool showZero;
    };
    // A negative month and a 0 in box 0 or 13 come back as 0 with showZero set, but a month typed
    // 0 does not. Empty text, a lone minus and letters read as 0. 1e400, past the double range,
    // gives no value. Metric 293.1 reads as 1000.
    const Case cases[] = {
        {3, "-5", false, 0.0, true},       {3, "0", false, 0.0, false}, // a month of 0 stays as typed
        {0, "0", false, 0.0, true},        {13, "0", false, 0.0, true},
        {3, "", false, 0.0, false},        {3, "-", false, 0.0, false},
        {0, "abc", false, 0.0, false},     {3, "1e400", false, std::nullopt, false},
        {3, "293.1", true, 1000.0, false}, {0, "29.31", true, 100.0, false},
        {13, "1200", true, 1200.0, false}, // hours take no factor
    };
    for (const Case &c : cases) {
        const EqvBoxEntry e = eqvHoursBoxEntry(c.box, QString::fromLatin1(c.text), c.metric);
        ASSERT_EQ(e.value.has_value(), c.value.has_value()) << c.box << " '" << c.text << "'";
        if (c.value) {
            EXPECT_NEAR(*e.value, *c.value, 1e-9) << c.box << " '" << c.text << "'";
        }
        EXPECT_EQ(e.showZero, c.showZero) << c.box << " '" << c.text << "'";
    }
}

TEST_F(CalculatorTest, PastedMonthlyLoadsAcceptEveryLineEnd)
{
    const std::vector<double> expected{100, 200, 300};
    // CR LF, LF, CR and mixed breaks, with or without a trailing one, must all give the same three
    // values.
    for (const char *text :
         {"100\r\n200\r\n300\r\n", "100\n200\n300\n", "100\r200\r300\r", "100\r\n200\n300", "100\r200\r\n300"}) {
        EXPECT_EQ(parsePastedMonthlyLoads(QString::fromLatin1(text), false), expected) << text;
    }
    // No line break: the box's own paste takes the single value.
    EXPECT_TRUE(parsePastedMonthlyLoads(u"100", false).empty());
    // Empty lines read 0; the comma ends a number, a blank inside is skipped.
    EXPECT_EQ(parsePastedMonthlyLoads(u"5\r\n\r\n1,250.5\r\n1 250.5\r\n", false),
              (std::vector<double>{5, 0, 1, 1250.5}));
    // Metric shown: kWh into kBtu.
    const auto metric = parsePastedMonthlyLoads(u"293.1\n", true);
    ASSERT_EQ(metric.size(), 1u);
    EXPECT_NEAR(metric[0], 1000, 1e-9);
    // At most twelve lines are read.
    QString many;
    for (int i = 1; i <= 14; ++i)
        many += QString::number(i) + u'\n';
    // Fourteen lines in, twelve values out.
    EXPECT_EQ(parsePastedMonthlyLoads(many, false).size(), 12u);
}

TEST_F(CalculatorTest, PastedLoadsStopAtDecember)
{
    std::array<double, 13> loads{};
    // Three values pasted at March fill March to May and return 3; June stays 0.
    EXPECT_EQ(applyPastedMonthlyLoads(loads, 3, {100, 200, 300}), 3);
    EXPECT_EQ(loads[3], 100);
    EXPECT_EQ(loads[5], 300);
    EXPECT_EQ(loads[6], 0);

    std::array<double, 13> nov{};
    // From November only November and December are filled, so 2 of the 14 values are applied and
    // index 0 is left untouched.
    EXPECT_EQ(applyPastedMonthlyLoads(nov, 11, std::vector<double>(14, 7.0)), 2);
    EXPECT_EQ(nov[11], 7);
    EXPECT_EQ(nov[12], 7);
    EXPECT_EQ(nov[0], 0);
    // A start at index 0 applies nothing and returns 0.
    EXPECT_EQ(applyPastedMonthlyLoads(nov, 0, {1}), 0);
}
