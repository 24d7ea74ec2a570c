// The zone summary without a window: block loads and the peak period, the pumps' demand
// at the peak, the system efficiency and the fixed-width zone lines.
#include "loads/frmZoneManageSummary.h"

#include <gtest/gtest.h>

using namespace quenlo;

namespace {

Zone zoneWith(std::array<double, 4> cooling, std::array<double, 4> heating = {})
{
    Zone z = makeCompleteZone();
    for (int k = 0; k <= 3; ++k) {
        z.gains(k, 0) = cooling[size_t(k)];
        z.gains(k, 1) = heating[size_t(k)];
    }
    return z;
}

} // namespace

TEST(ZoneSummary, BlockLoadsPeakAtTheEarlierOfEqualPeriods)
{
    const std::vector zones{zoneWith({10, 20, 30, 30}), zoneWith({5, 5, 5, 5})};
    const ZoneGainSums sums = SumZoneGains(zones);
    EXPECT_EQ(sums.blockLoad[0], (PeriodLoads{15, 25, 35, 35}));
    EXPECT_EQ(sums.peakLoad[0], 35.0);
    EXPECT_EQ(sums.peakPeriod[0], 2);
    // A mode without any load: peak 0 in the first period, no demand.
    EXPECT_EQ(sums.peakLoad[1], 0.0);
    EXPECT_EQ(sums.peakPeriod[1], 0);
    EXPECT_EQ(SumZonePumps(zones, sums.peakPeriod).peakDemand[1], 0.0);
    const ZoneSummaryTexts texts
        = zoneSummaryTexts(sums, SumZonePumps(zones, sums.peakPeriod), ZoneSystemCOP(zones), false, QLocale::c());
    EXPECT_EQ(texts.peakLoad[0], QStringLiteral("35.0"));
    EXPECT_EQ(texts.peakLoad[1], QStringLiteral("0.0"));
    EXPECT_EQ(texts.peakDemand[1], QStringLiteral("0.0"));
    EXPECT_EQ(texts.cop[1], QStringLiteral("0.0"));
}

TEST(ZoneSummary, DemandAtThePeakPeriodAndSystemEfficiency)
{
    std::vector zones{zoneWith({10, 20, 0, 0}), zoneWith({0, 6, 0, 0}), zoneWith({0, 5, 0, 0})};
    zones[0].pump->capacity(0) = 40.0;
    zones[0].pump->watts(0) = 4.0;
    zones[1].pump->capacity(0) = 12.0;
    zones[1].pump->watts(0) = 1.0;
    zones[2].pump->watts(0) = 3.0; // no capacity: draws nothing, divides nothing
    const ZoneGainSums gains = SumZoneGains(zones);
    ASSERT_EQ(gains.peakPeriod[0], 1);
    const ZonePumpSums pumps = SumZonePumps(zones, gains.peakPeriod);
    EXPECT_DOUBLE_EQ(pumps.totalCapacity[0], 52.0);
    EXPECT_DOUBLE_EQ(pumps.peakDemand[0], 4.0 * 20.0 / 40.0 + 1.0 * 6.0 / 12.0);
    const RatingModes cop = ZoneSystemCOP(zones);
    EXPECT_DOUBLE_EQ(cop[0], 52.0 / 3.412 / 8.0);
    EXPECT_EQ(cop[1], 0.0); // no power in heating
}

TEST(ZoneSummary, ZoneLineHasFixedWidthFields)
{
    Zone z = zoneWith({12.5, 0, 0, 0});
    z.pump->name = QStringLiteral("ABC");
    z.pump->number = 2;
    z.pump->capacity(0) = 30.0;
    z.pump->watts(0) = 2.5;
    z.pump->efficiency(0) = 4.0;
    z.pump->plf(0) = 0.85;
    const std::vector zones{z};
    const std::array<QStringList, 2> english = BuildZoneSummaryLines(zones, false, QLocale::c());
    ASSERT_EQ(english[0].size(), 1);
    EXPECT_EQ(english[0][0], QStringLiteral("1   ABC       2  12.5   0.0   0.0   0.0   30.0  2.5  13.6 .85"));
    EXPECT_EQ(english[0][0].size(), 61);
    // Metric: loads and capacity in kW, the cooling efficiency a COP.
    const std::array<QStringList, 2> metric = BuildZoneSummaryLines(zones, true, QLocale::c());
    EXPECT_EQ(metric[0][0], QStringLiteral("1   ABC       2   3.7   0.0   0.0   0.0    8.8  2.5   4.0 .85"));
    // A longer name is written in full.
    Zone longName = z;
    longName.pump->name = QStringLiteral("VERYLONGNAME");
    EXPECT_TRUE(BuildZoneSummaryLines(std::vector{longName}, false, QLocale::c())[0][0].startsWith(
        QStringLiteral("1   VERYLONGNAME 2")));
}

TEST(ZoneSummary, TotalsInEitherUnitSystem)
{
    Zone z = zoneWith({12, 0, 0, 0});
    z.pump->capacity(0) = 12.0;
    z.pump->watts(0) = 12.0 / 3.412 / 4.0; // COP 4
    const std::vector zones{z};
    const ZoneGainSums gains = SumZoneGains(zones);
    const ZonePumpSums pumps = SumZonePumps(zones, gains.peakPeriod);
    const RatingModes cop = ZoneSystemCOP(zones);
    const ZoneSummaryTexts metric = zoneSummaryTexts(gains, pumps, cop, true, QLocale::c());
    EXPECT_EQ(metric.totalCapacity[0], QStringLiteral("3.5"));
    EXPECT_EQ(metric.peakLoad[0], QStringLiteral("3.5"));
    EXPECT_EQ(metric.cop[0], QStringLiteral("4.0"));
    const ZoneSummaryTexts english = zoneSummaryTexts(gains, pumps, cop, false, QLocale::c());
    EXPECT_EQ(english.totalCapacity[0], QStringLiteral("12.0"));
    EXPECT_EQ(english.cop[0], QStringLiteral("13.6"));
    EXPECT_FALSE(english.peakPeriod[0].isEmpty());
}
