// The horizontal window's number boxes without widgets: what each shows, accepts, replaces
// and repairs, in both unit systems.

#include "design/horizontal/hzInputs.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using namespace quenlo;
using Status = HZEntryStatus;

// Exercises the pure functions behind the horizontal window's number boxes, in English and metric
// units. hzReadEntry turns typed text into a stored English-unit value with a status. hzShownText
// and hzReplacedText turn a stored value back into text for either unit system, and hzLeaveValue
// decides what a box holds when focus leaves it. hzInputField maps each HZInput to its row. Each
// test walks a table of cases and tags every failure with the field's objectName so the failing
// box can be identified.
class HZInputs : public ::testing::Test
{
protected:
    // Pins the default QLocale to US English before each test so that parsing and formatting of
    // texts such as "212.1" or "0.75" do not depend on the machine's locale settings.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// One row of the entry table: the box, the typed text, whether it is read as metric, and the
// status and stored value expected back.
struct EntryCase
{
    HZInput id;
    const char *text;
    bool metric;
    Status status;
    // Always in English units, even for a metric entry: metric 100 for the cooling inlet is stored
    // as 100 × 9/5 + 32 = 212. For a Replaced status it is the box's reset value instead.
    double stored;
};

TEST_F(HZInputs, EntriesInBothUnitSystems)
{
    // Out-of-range entries come back Replaced with a per-box value, and the piping boxes return
    // the typed value unchanged. Text with trailing letters reads its leading number, so "12abc"
    // is 12. An empty day box is accepted as 0, while an empty flow rate is NotANumber. Metric
    // entries are converted: a 3 depth becomes 3 / 0.3048 ft and 30.48 becomes 12 in.
    const EntryCase cases[] = {
        // Fluid: out of range takes the box's own reset value.
        {HZInput::InletTempCooling, "213", false, Status::Replaced, 85.0},
        {HZInput::InletTempHeating, "213", false, Status::Replaced, 55.0},
        {HZInput::InletTempCooling, "100", true, Status::Accepted, 212.0},
        {HZInput::InletTempCooling, "101", true, Status::Replaced, 85.0},
        {HZInput::InletTempHeating, "101", true, Status::Replaced, 55.0},
        {HZInput::FlowRate, "212", false, Status::Accepted, 212.0},
        {HZInput::FlowRate, "212.1", false, Status::Replaced, 3.0},
        {HZInput::FlowRate, "", false, Status::NotANumber, 0.0},
        {HZInput::AntifreezePercent, "120", false, Status::Replaced, 20.0},
        {HZInput::SpecificHeat, "4.186", true, Status::Accepted, 1.0},
        {HZInput::Density, "10001", false, Status::Replaced, 62.4},
        // Soil.
        {HZInput::GroundTemp, "213", false, Status::Replaced, 62.0},
        {HZInput::GroundTemp, "30", true, Status::Accepted, 86.0},
        {HZInput::GroundTemp, "101", true, Status::Replaced, 62.0},
        {HZInput::SoilConductivity, "1.3", true, Status::Accepted, 0.75112596},
        {HZInput::SoilConductivity, "1001", false, Status::Replaced, 0.75},
        {HZInput::SoilDiffusivity, "0.05", true, Status::Accepted, 0.53819552},
        {HZInput::AirTempSwing, "10", true, Status::Accepted, 18.0},
        {HZInput::AirTempSwing, "213", false, Status::Replaced, 22.0},
        {HZInput::WarmestDay, "366", false, Status::Replaced, 225.0},
        {HZInput::ColdestDay, "366", false, Status::Replaced, 34.0},
        {HZInput::WarmestDay, "12abc", false, Status::Accepted, 12.0},
        {HZInput::ColdestDay, "", true, Status::Accepted, 0.0},
        // Piping: the tab computes what replaces these.
        {HZInput::OuterDiameter, "33.5", true, Status::Accepted, 33.5 * 12 / 304.8},
        {HZInput::InnerDiameter, "1001", false, Status::Replaced, 1001.0},
        {HZInput::PipeResistance, "-1", false, Status::Replaced, -1.0},
        {HZInput::PipeResistance, "0.1", true, Status::Accepted, 0.1 / 0.5777892},
        // Configuration.
        {HZInput::TrenchSeparation, "1001", false, Status::Replaced, 15.0},
        {HZInput::TrenchDepth, "-1", false, Status::Replaced, 6.0},
        {HZInput::TrenchDepth, "3", true, Status::Accepted, 3 / 0.3048},
        {HZInput::TrenchWidth, "1001", false, Status::Replaced, 8.0},
        {HZInput::VerticalSeparation, "30.48", true, Status::Accepted, 12.0},
        {HZInput::HorizontalSeparation, "2000", false, Status::Replaced, 12.0},
        {HZInput::LoopPitch, "101", false, Status::Replaced, 18.0},
        {HZInput::LoopDiameter, "101", false, Status::Replaced, 36.0},
        {HZInput::PredictionTime, "101", false, Status::Replaced, 10.0},
        // Extra kW: shaft powers are typed in hP in English units.
        {HZInput::PumpEfficiency, "101", false, Status::Replaced, 100.0},
        {HZInput::TowerFanEfficiency, "-1", true, Status::Replaced, 100.0},
        {HZInput::PumpShaftPower, "1", false, Status::Accepted, 0.74571},
        {HZInput::PumpShaftPower, "1", true, Status::Accepted, 1.0},
        {HZInput::PumpInputPower, "10001", false, Status::Replaced, 0.0},
    };
    for (const EntryCase &c : cases) {
        const HZEntry e = hzReadEntry(c.id, QString::fromLatin1(c.text), c.metric);
        const char *name = hzInputField(c.id).objectName;
        EXPECT_EQ(e.status, c.status) << name << " '" << c.text << "'";
        // The 1e-9 tolerance is tight enough that factors written into the table, such as 0.74571
        // kW for one typed hP, must agree with the ones hzReadEntry applies.
        EXPECT_NEAR(e.value, c.stored, 1e-9) << name << " '" << c.text << "'";
    }
}

TEST_F(HZInputs, ShownTexts)
{
    struct Case
    {
        HZInput id;
        double stored;
        const char *english;
        const char *metric;
    };
    // Each stored value maps to one English text and one metric text, each rounded to that box's
    // own precision. So specific heat 1.0 shows as "1.00" and "4.186", and a trench width of 8.0
    // shows as "20" in metric.
    const Case cases[] = {
        {HZInput::InletTempCooling, 85.0, "85.0", "29.4"}, {HZInput::InletTempHeating, 55.0, "55.0", "12.8"},
        {HZInput::FlowRate, 3.0, "3.0", "11.4"},           {HZInput::SpecificHeat, 1.0, "1.00", "4.186"},
        {HZInput::Density, 62.4, "62.4", "999.6"},         {HZInput::GroundTemp, 62.0, "62.0", "16.7"},
        {HZInput::SoilConductivity, 0.75, "0.75", "1.30"}, {HZInput::SoilDiffusivity, 0.62, "0.62", "0.058"},
        {HZInput::AirTempSwing, 22.0, "22.0", "12.2"},     {HZInput::WarmestDay, 225.0, "225", "225"},
        {HZInput::OuterDiameter, 1.32, "1.32", "33.5"},    {HZInput::PipeResistance, 0.153, "0.153", "0.088"},
        {HZInput::TrenchSeparation, 20.0, "20.0", "6.1"},  {HZInput::TrenchWidth, 8.0, "8.0", "20"},
        {HZInput::LoopDiameter, 36.0, "36.0", "91"},       {HZInput::PredictionTime, 10.0, "10.0", "10.0"},
        {HZInput::PumpEfficiency, 85.0, "85", "85"},       {HZInput::PumpShaftPower, 0.74571, "1.0", "0.7"},
    };
    for (const Case &c : cases) {
        const char *name = hzInputField(c.id).objectName;
        EXPECT_EQ(hzShownText(c.id, c.stored, false), QString::fromLatin1(c.english)) << name;
        EXPECT_EQ(hzShownText(c.id, c.stored, true), QString::fromLatin1(c.metric)) << name;
        // A replaced entry is shown as any value ...
        EXPECT_EQ(hzReplacedText(c.id, c.stored, false), QString::fromLatin1(c.english)) << name;
        // The same table is reused for replaced texts, because for these boxes a replacement
        // formats exactly like a normal display.
        EXPECT_EQ(hzReplacedText(c.id, c.stored, true), QString::fromLatin1(c.metric)) << name;
    }
    // ... except the straight-pipe spacings, whose replacement shows whole inches.
    for (HZInput spacing : {HZInput::VerticalSeparation, HZInput::HorizontalSeparation}) {
        EXPECT_EQ(hzShownText(spacing, 12.0, false), QStringLiteral("12.0"));
        // The spacing differs between display and replacement: 12 shows as "12.0", but as a
        // replacement it is "12". In metric it becomes "30", since 12 × 2.54 = 30.48 is rounded to
        // a whole number.
        EXPECT_EQ(hzReplacedText(spacing, 12.0, false), QStringLiteral("12"));
        EXPECT_EQ(hzReplacedText(spacing, 12.0, true), QStringLiteral("30"));
    }
}

TEST_F(HZInputs, SpecificHeatRoundTripsThroughMetric)
{
    // One factor both ways: what metric shows reads back as what was stored.
    for (double stored : {1.0, 0.85, 0.912}) {
        const HZEntry e = hzReadEntry(HZInput::SpecificHeat, hzShownText(HZInput::SpecificHeat, stored, true), true);
        // Metric shows three decimals, for example 0.912 × 4.186 = 3.817632, shown as "3.818".
        // Reading that back divides by 4.186, so the rounding error is at most 0.0005 / 4.186.
        EXPECT_NEAR(e.value, stored, 0.0005 / 4.186) << stored;
    }
    EXPECT_DOUBLE_EQ(hzReadEntry(HZInput::SpecificHeat, QStringLiteral("4.186"), true).value, 1.0);
}

TEST_F(HZInputs, LeavingABox)
{
    struct Case
    {
        HZInput id;
        double stored;
        const char *text;
        // std::nullopt means leaving the box keeps what was typed; a value means the box is reset
        // to it.
        std::optional<double> after;
    };
    // Resets depend on both the stored value and the text. A zero or empty temperature becomes 32,
    // but "-17.8" with a stored 0 is kept. Loop pitch 60 is pulled to 56 and loop diameter 5 is
    // raised to 10. An antifreeze of "0" or a trench width of "0" stays, while an empty antifreeze
    // box becomes 20.
    const Case cases[] = {
        {HZInput::InletTempCooling, 0.0, "0", 32.0},
        {HZInput::InletTempCooling, 0.0, "", 32.0},
        {HZInput::InletTempCooling, 0.0, "-17.8", std::nullopt}, // 0 °F typed in metric stays
        {HZInput::GroundTemp, 32.0, "0", 32.0},
        {HZInput::GroundTemp, 50.0, "50", std::nullopt},
        {HZInput::FlowRate, 0.0, "", 3.0},
        {HZInput::SpecificHeat, 0.0, "", 1.0},
        {HZInput::Density, 0.0, "", 62.4},
        {HZInput::SoilConductivity, 0.0, "", 0.75},
        {HZInput::SoilDiffusivity, 0.0, "", 0.62},
        {HZInput::AirTempSwing, 0.0, "0", std::nullopt},
        {HZInput::WarmestDay, 0.0, "", 225.0},
        {HZInput::ColdestDay, 0.0, "", 34.0},
        {HZInput::AntifreezePercent, 0.0, "", 20.0},
        {HZInput::AntifreezePercent, 0.0, "0", std::nullopt},
        {HZInput::TrenchSeparation, 0.0, "0", 15.0},
        {HZInput::TrenchDepth, 0.0, "0", 6.0},
        {HZInput::TrenchWidth, 0.0, "0", std::nullopt},
        {HZInput::VerticalSeparation, 0.0, "0", 12.0},
        {HZInput::LoopPitch, 0.0, "0", 20.0},
        {HZInput::LoopPitch, 60.0, "60", 56.0},
        {HZInput::LoopDiameter, 5.0, "5", 10.0},
        {HZInput::LoopDiameter, 36.0, "36", std::nullopt},
        {HZInput::PredictionTime, 0.0, "", 10.0},
        {HZInput::PumpEfficiency, 0.0, "0", 100.0},
        {HZInput::PumpInputPower, 0.0, "0", std::nullopt},
    };
    for (const Case &c : cases) {
        const char *name = hzInputField(c.id).objectName;
        EXPECT_EQ(hzLeaveValue(c.id, c.stored, QString::fromLatin1(c.text)), c.after) << name << " " << c.stored;
    }
}

TEST_F(HZInputs, EveryBoxHasItsRow)
{
    // Each index from 0 to kHZInputCount − 1 must give back a row whose id equals that index, so
    // the row table must follow the enum's order.
    for (int i = 0; i < kHZInputCount; ++i)
        EXPECT_EQ(static_cast<int>(hzInputField(static_cast<HZInput>(i)).id), i);
    // One past the last enumerator has no row and throws std::out_of_range rather than reading
    // beyond the table.
    EXPECT_THROW(hzInputField(static_cast<HZInput>(kHZInputCount)), std::out_of_range);
}

} // namespace
