// The entry rules of the performance fields: targets, conversions, ranges and resets,
// written texts, stale marks, the test-flow follow-up and the correction row reset.

#include "heatpumps/hpEntry.h"
#include "heatpumps/hpPumpList.h"

#include <gtest/gtest.h>

using namespace quenlo;

namespace {

const QLocale c = QLocale::c();

// Change step, then focus-out step, then the change step of the text written back:
// what a field finally holds when `typed` is entered and left.
double enterAndLeave(EntryField field, const QString &typed, bool metric, qint16 type, QString *shown = nullptr)
{
    double held = valueToStore(typed, field, metric, type, c).value_or(-999);
    QString text = typed;
    if (std::optional<double> reset = rejectedReset(field, held)) {
        held = *reset;
        text = resetText(field, metric, type, c);
        held = valueToStore(text, field, metric, type, c).value_or(-999);
    }
    if (shown)
        *shown = text;
    return held;
}

} // namespace

TEST(EntryTargets, EachFieldEditsItsOwnValue)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    struct Case
    {
        EntryField field;
        int index;
        double *expected;
    };
    const std::vector<Case> cases{
        {EntryField::CoolingFlowRate, 1, &p->ewt(3)->flowRate(1)->flowRate},
        {EntryField::HeatingFlowRate, 0, &p->ewt(3)->flowRate(0)->flowRate},
        {EntryField::CoolingEWT, 2, &p->ewt(5)->temperature},
        {EntryField::HeatingEWT, 2, &p->ewt(2)->temperature},
        {EntryField::CoolingFR1Capacity, 1, &p->ewt(4)->flowRate(0)->HeatMode(0)->capacity},
        {EntryField::HeatingFR2Capacity, 0, &p->ewt(0)->flowRate(1)->HeatMode(1)->capacity},
        {EntryField::CoolingFR2Power, 2, &p->ewt(5)->flowRate(1)->HeatMode(0)->watts},
        {EntryField::HeatingFR2Power, 0, &p->ewt(0)->flowRate(1)->HeatMode(1)->watts},
        {EntryField::HeatingELT, 3, &p->eat(3)->temperature(1)},
        {EntryField::CoolingCorrectionsCapacityFactor, 7, &p->elf(2)->capacityCorrection(0)},
        {EntryField::HeatingCorrectionsPowerFactor, 2, &p->eat(2)->wattsCorrection(1)},
        {EntryField::NominalFlow, 0, &p->nominalFlow},
        {EntryField::HeatingPercentNominal, 4, &p->elf(4)->percent(1)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(entryFieldInfo(k.field).objectName);
        EXPECT_EQ(entryTarget(*p, k.field, k.index), k.expected);
    }
    EXPECT_EQ(entryTarget(*p, EntryField::CoolingEWT, 3), nullptr);
    EXPECT_EQ(entryTarget(*p, EntryField::TestSourceEWT, 0), nullptr);
    TestInputs test;
    EXPECT_EQ(entryTestTarget(test, EntryField::TestLoadFlow, 1), &test.loadFlow[1]);
    EXPECT_EQ(entryTestTarget(test, EntryField::CoolingEWT, 0), nullptr);
}

TEST(EntryRules, ChangeStoresConvertedValuesAndTheMarker)
{
    EXPECT_NEAR(*valueToStore("10", EntryField::CoolingFR1Capacity, true, 0, c), 10 / 0.2931, 1e-12);
    EXPECT_EQ(*valueToStore("", EntryField::HeatingFR2Power, false, 0, c), kTypeErrorMarker);
    EXPECT_EQ(*valueToStore("-", EntryField::HeatingFR2Power, false, 0, c), kTypeErrorMarker);
    EXPECT_EQ(*valueToStore("abc", EntryField::TestSourceFlow, true, 0, c), kTypeErrorMarker);
    EXPECT_FALSE(valueToStore("1e400", EntryField::CoolingEWT, false, 0, c).has_value());
    EXPECT_NEAR(*valueToStore("566", EntryField::NominalFlow, true, 0, c), 1199.29, 0.005);
    EXPECT_NEAR(*valueToStore("18.9", EntryField::NominalFlow, true, 1, c), 4.99285, 1e-5);
    EXPECT_EQ(*valueToStore("0", EntryField::HeatingELT, true, 0, c), 0.0); // 0 stays 0, not 32 °F
    EXPECT_NEAR(*valueToStore("-20", EntryField::HeatingELT, true, 0, c), -4, 1e-12);
    EXPECT_NEAR(*valueToStore("-5", EntryField::TestLoadELT, true, 0, c), 23, 1e-12);
    EXPECT_EQ(*valueToStore("2.5", EntryField::CoolingFR1Power, true, 0, c), 2.5); // kW in both
}

TEST(EntryRules, LeavingResetsRejectedValues)
{
    struct Case
    {
        EntryField field;
        const char *typed;
        bool metric;
        qint16 type;
        double held;
        const char *shown;
    };
    const std::vector<Case> cases{
        {EntryField::HeatingFR2Power, "", false, 0, 0, "0.00"},
        {EntryField::CoolingFlowRate, "-1", false, 0, 0, "0.0"},
        {EntryField::CoolingFlowRate, "-2", false, 0, -2, "-2"},
        {EntryField::CoolingEWT, "213", false, 0, 90, "90.0"},
        {EntryField::CoolingEWT, "212", false, 0, 212, "212"},
        {EntryField::CoolingEWT, "0", false, 0, 0, "0"},
        {EntryField::CoolingEWT, "101", true, 0, (32.2 * 9) / 5 + 32, "32.2"},
        {EntryField::HeatingEWT, "x", true, 0, (10.0 * 9) / 5 + 32, "10.0"},
        // A rejected load temperature is written as the Celsius of 0 °F and holds what it reads.
        {EntryField::HeatingELT, "-20", true, 0, (-17.8 * 9) / 5 + 32, "-17.8"},
        {EntryField::CoolingELT, "x", true, 1, (-17.8 * 9) / 5 + 32, "-17.8"},
        {EntryField::CoolingELT, "213", false, 0, 0, "0.0"},
        {EntryField::HeatingELT, "0", true, 0, 0, "0"}, // a typed 0 stays 0 °F
        {EntryField::CoolingCorrectionsCapacityFactor, "", false, 0, 1, "1.000"},
        {EntryField::CoolingCorrectionsCapacityFactor, "0", false, 0, 0, "0"},
        {EntryField::CoolingPercentNominal, "10000", false, 0, 10000, "10000"},
        {EntryField::CoolingPercentNominal, "10000.5", false, 0, 100, "100"},
        {EntryField::HeatingPercentNominal, "-3", false, 0, 100, "100"},
        {EntryField::NominalFlow, "1000000", false, 1, 1000000, "1000000"},
        {EntryField::NominalFlow, "1000001", false, 1, 0, "0"},
        {EntryField::TestSourceEWT, "120", true, 0, (12.8 * 9) / 5 + 32, "12.8"},
        {EntryField::TestLoadELT, "-20", true, 0, 68, "20.0"},
        {EntryField::TestSourceFlow, "-3", false, 0, 1, "1.0"},
        {EntryField::TestSourceFlow, "-3", true, 0, 3.8 / 3.785412, "3.8"},
        {EntryField::TestLoadFlow, "-1", true, 1, 0, "0"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(entryFieldInfo(k.field).objectName) + " " + k.typed);
        QString shown;
        EXPECT_NEAR(enterAndLeave(k.field, QString::fromLatin1(k.typed), k.metric, k.type, &shown), k.held, 1e-9);
        EXPECT_EQ(shown, QString::fromLatin1(k.shown));
    }
}

TEST(EntryRules, WrittenTextsFollowUnitsAndPumpType)
{
    EXPECT_EQ(entryText(EntryField::CoolingFR1Capacity, 36, true, 0, c), "10.6");
    EXPECT_EQ(entryText(EntryField::CoolingFR1Capacity, 36, false, 0, c), "36.0");
    EXPECT_EQ(entryText(EntryField::HeatingELT, 0, true, 0, c), "0.0");
    EXPECT_EQ(entryText(EntryField::NominalFlow, 400, true, 0, c), "189");
    EXPECT_EQ(entryText(EntryField::NominalFlow, 5, true, 1, c), "18.9");
    EXPECT_EQ(entryText(EntryField::TestLoadFlow, 7.54, false, 1, c), "7.5");
    EXPECT_EQ(entryText(EntryField::CoolingCorrectionsPowerFactor, 1, false, 0, c), "1.000");
}

TEST(EntryRules, StaleMarksAndFollowUps)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    EXPECT_EQ(staleMarksOnLeave(EntryField::HeatingFlowRate, 1, *p), unsigned(NoMark)); // flow 2 is 0
    p->ewt(3)->flowRate(1)->flowRate = 9;
    EXPECT_EQ(staleMarksOnLeave(EntryField::HeatingFlowRate, 1, *p), unsigned(MarkSourceCooling | MarkSourceHeating));
    EXPECT_EQ(staleMarksOnLeave(EntryField::HeatingELT, 0, *p), unsigned(MarkLoadTemperature));
    EXPECT_EQ(staleMarksOnLeave(EntryField::HeatingCorrectionsPowerFactor, 2, *p), unsigned(MarkLoadTemperature));
    EXPECT_EQ(staleMarksOnLeave(EntryField::CoolingCorrectionsCapacityFactor, 7, *p), unsigned(MarkLoadFlow));
    EXPECT_EQ(staleMarksOnLeave(EntryField::NominalFlow, 0, *p), unsigned(MarkLoadFlow));
    EXPECT_EQ(staleMarksOnLeave(EntryField::HeatingFR1Capacity, 0, *p), unsigned(MarkSourceHeating));
    EXPECT_EQ(staleMarksOnLeave(EntryField::TestLoadFlow, 1, *p), unsigned(MarkTest));
    EXPECT_FALSE(leavingMarksUnsaved(EntryField::TestSourceEWT));
    EXPECT_TRUE(leavingMarksUnsaved(EntryField::CoolingFR1Power));

    // Each flow table resets the test flow of the other mode only.
    EXPECT_EQ(testFlowModeOf(EntryField::CoolingFlowRate), 1);
    EXPECT_EQ(testFlowModeOf(EntryField::HeatingFlowRate), 0);
    EXPECT_FALSE(testFlowModeOf(EntryField::CoolingEWT).has_value());
    EXPECT_FALSE(testFlowModeOf(EntryField::TestSourceFlow).has_value());
    p->ewt(3)->flowRate(0)->flowRate = 6;
    EXPECT_EQ(defaultTestSourceFlow(*p), 7.5);
    p->ewt(3)->flowRate(0)->flowRate = 10;
    EXPECT_EQ(defaultTestSourceFlow(*p), 10);

    EXPECT_EQ(testEWTModeOf(EntryField::CoolingEWT, 1), 0);
    EXPECT_EQ(testEWTModeOf(EntryField::HeatingEWT, 1), 1);
    EXPECT_FALSE(testEWTModeOf(EntryField::CoolingEWT, 0).has_value());
    EXPECT_FALSE(testEWTModeOf(EntryField::CoolingEWT, 2).has_value());
}

TEST(CorrectionRowReset, EachButtonClearsItsRowOnly)
{
    struct Case
    {
        int button;
        CorrectionKind kind;
        int mode;
        int row;
    };
    const std::vector<Case> cases{
        {0, CorrectionKind::LoadTemperature, 0, 3}, {1, CorrectionKind::LoadTemperature, 0, 4},
        {2, CorrectionKind::LoadTemperature, 1, 3}, {3, CorrectionKind::LoadTemperature, 1, 4},
        {4, CorrectionKind::LoadFlow, 0, 3},        {5, CorrectionKind::LoadFlow, 0, 4},
        {6, CorrectionKind::LoadFlow, 1, 3},        {7, CorrectionKind::LoadFlow, 1, 4},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.button);
        auto p = CreateDefaultPump(nullptr, nullptr);
        ASSERT_TRUE(resetCorrectionRow(*p, k.button));
        const auto reset = rowResetOf(k.button);
        EXPECT_EQ(reset->kind, k.kind);
        for (int row = 0; row < 5; ++row)
            for (int mode = 0; mode < 2; ++mode) {
                const bool cleared = row == k.row && mode == k.mode;
                const bool temperature = k.kind == CorrectionKind::LoadTemperature;
                EXPECT_EQ(p->eat(row)->capacityCorrection(mode) == 0, cleared && temperature);
                EXPECT_EQ(p->eat(row)->temperature(mode) == 0, cleared && temperature);
                EXPECT_EQ(p->elf(row)->wattsCorrection(mode) == 0, cleared && !temperature);
                EXPECT_EQ(p->elf(row)->percent(mode) == 0, cleared && !temperature);
            }
    }
    auto p = CreateDefaultPump(nullptr, nullptr);
    EXPECT_FALSE(resetCorrectionRow(*p, 8));

    // After clearing the fourth cooling row the fit runs over three rows, the fifth
    // row's values notwithstanding.
    p->eat(4)->capacityCorrection(0) = 3.0;
    ASSERT_TRUE(resetCorrectionRow(*p, 0));
    const double f[3] = {0.9, 1.0, 1.05};
    for (int r = 0; r < 3; ++r)
        p->eat(r)->capacityCorrection(0) = f[r];
    ASSERT_TRUE(fitLoadCorrections(*p, CorrectionKind::LoadTemperature).allFitted);
    std::vector<double> terms;
    for (int t = 0; t < 4; ++t)
        terms.push_back(p->coefficients->capacityCorrection(t, 0));
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(evaluatePolynomial(terms, p->eat(r)->temperature(0)), f[r], 1e-10);
}
