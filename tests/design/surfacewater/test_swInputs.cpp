// The surface water window's input boxes without a screen, in both unit systems: what
// each shows, which entries it takes and what replaces the others; the soil days, pipe
// sizes, circuit and header line counts, header length exclusion and pump input power.

#include "design/surfacewater/swInputs.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace quenlo;

namespace {

// Every test using this fixture runs in the C locale, so typed and shown numbers use a point
// whatever the machine's locale. The earlier default is put back afterwards.
class SurfaceWaterInputBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QLocale() holds the current default, so it must be read before setDefault replaces it.
        m_saved = QLocale();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

} // namespace

// Each case types text into one box in one unit system and checks the status and the stored
// English value. Temperatures convert with an offset: 12.8 °C is 12.8 × 1.8 + 32 = 55.04 °F. A
// swing is a difference and takes no offset, so 10 °C becomes 18 °F. Lengths divide by 0.3048, and
// 10 hp is stored as 7.4571 kW. The stored number for a replacement is the box's replacement
// value, not the limit that was crossed.
TEST_F(SurfaceWaterInputBoxes, EntriesInBothUnitSystems)
{
    struct Case
    {
        SWInput id;
        bool metric;
        const char *typed;
        SWEntryStatus status;
        double stored;
    };
    using S = SWEntryStatus;
    const Case cases[] = {
        // Fluid
        {SWInput::InletTempCooling, false, "300", S::Replaced, 55},
        {SWInput::InletTempHeating, false, "-5", S::Replaced, 55},
        {SWInput::InletTempCooling, false, "0", S::Accepted, 0},
        {SWInput::InletTempCooling, false, "212", S::Accepted, 212},
        {SWInput::InletTempCooling, true, "12.8", S::Accepted, 55.04},
        {SWInput::FlowRate, false, "", S::NotANumber, 0},
        {SWInput::MinFlowCooling, true, "20", S::Accepted, 20 / 3.785412},
        {SWInput::SpecificHeat, false, "20000", S::Replaced, 1},
        {SWInput::SpecificHeat, true, "4.186", S::Accepted, 1},
        {SWInput::Density, false, "-1", S::Replaced, 62.4},
        {SWInput::PercentAntifreeze, false, "150", S::Replaced, 20},
        {SWInput::PercentAntifreeze, false, "100", S::Accepted, 100},
        // Soil
        {SWInput::GroundTemp, false, "250", S::Replaced, 62},
        {SWInput::AirTempSwing, false, "213", S::Replaced, 22},
        {SWInput::AirTempSwing, true, "10", S::Accepted, 18},
        {SWInput::HeaderDepth, false, "-3", S::Replaced, 0},
        {SWInput::HeaderDepth, true, "1.22", S::Accepted, 1.22 / 0.3048},
        // Surface water
        {SWInput::WaterTempWinter, false, "250", S::Replaced, 39.2},
        {SWInput::WaterTempSummer, true, "250", S::Replaced, 46},
        {SWInput::HeaderWaterTemp2, false, "300", S::Replaced, 70},
        {SWInput::HeaderWaterTemp3, false, "300", S::Replaced, 35},
        {SWInput::SurfaceArea, true, "1000", S::Accepted, 1000 / 0.09294},
        {SWInput::SurfaceArea, false, "-1", S::Replaced, 0},
        {SWInput::CircuitPipeDepth, true, "3", S::Accepted, 3 / 0.3048},
        // Piping: a head loss per 100 is the same ratio in both systems
        {SWInput::CircuitLossCooling, false, "-2", S::Replaced, 0},
        {SWInput::CircuitLossHeating, true, "0.30", S::Accepted, 0.30},
        {SWInput::HeaderLoss1, true, "2.5", S::Accepted, 2.5},
        {SWInput::HeaderLength0, true, "15", S::Accepted, 15 / 0.3048},
        {SWInput::ExtraEqvLength, false, "ten", S::NotANumber, 0},
        // Extra kW: the pump power is typed in hp in English units
        {SWInput::PumpPower, false, "10", S::Accepted, 7.4571},
        {SWInput::PumpPower, true, "10", S::Accepted, 10},
        {SWInput::PumpPower, true, "20000", S::Replaced, 0},
        {SWInput::AdditionalPower, false, "10000", S::Accepted, 10000},
        {SWInput::PumpEfficiency, false, "150", S::Replaced, 100},
        {SWInput::PumpEfficiency, false, "0", S::Accepted, 0},
    };
    for (const Case &c : cases) {
        const SWEntry e = swReadEntry(c.id, QString::fromLatin1(c.typed), c.metric);
        const char *name = swInputField(c.id).objectName;
        // Each message carries the box's object name, the text and the unit system, so a failing
        // row can be found in the table.
        EXPECT_EQ(e.status, c.status) << name << " " << c.typed << (c.metric ? " metric" : "");
        EXPECT_NEAR(e.value, c.stored, 1e-9) << name << " " << c.typed << (c.metric ? " metric" : "");
    }
    // Row i of the field table must describe input i, because swInputField is indexed by the enum
    // value.
    for (int i = 0; i < kSWInputCount; ++i)
        EXPECT_EQ(int(swInputField(SWInput(i)).id), i);
}

TEST_F(SurfaceWaterInputBoxes, ShownInBothUnitSystems)
{
    struct Case
    {
        SWInput id;
        double stored;
        const char *english;
        const char *metric;
    };
    const Case cases[] = {
        {SWInput::InletTempCooling, 55, "55.0", "12.8"},
        {SWInput::WaterTempWinter, 39.2, "39.2", "4.0"},
        {SWInput::WaterTempSummer, 46, "46.0", "7.8"},
        {SWInput::SpecificHeat, 1.0, "1.00", "4.186"}, // one factor for every rewrite
        {SWInput::Density, 62.4, "62.4", "999.6"},
        {SWInput::FlowRate, 3.0, "3.0", "11.4"},
        {SWInput::HeaderDepth, 4, "4.0", "1.22"},
        {SWInput::AirTempSwing, 22, "22.0", "12.2"},
        {SWInput::SurfaceArea, 4000, "4000", "371.8"},
        {SWInput::CircuitLossCooling, 1.0, "1.0", "1.00"},
        {SWInput::HeaderLoss2, 2.5, "2.5", "2.50"},
        {SWInput::HeaderLength1, 50, "50.0", "15.2"},
        {SWInput::PumpPower, 7.4571, "10.0", "7.5"},
        {SWInput::RequiredPower, 9.321375, "9.3", "9.3"},
        {SWInput::PumpEfficiency, 80, "80", "80"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(swShownText(c.id, c.stored, false), QString::fromLatin1(c.english)) << swInputField(c.id).objectName;
        EXPECT_EQ(swShownText(c.id, c.stored, true), QString::fromLatin1(c.metric)) << swInputField(c.id).objectName;
    }
}

TEST(SurfaceWaterInputText, RewriteFormats)
{
    // The area shows whole square feet but is put back with one decimal; every other box
    // is put back as it shows.
    EXPECT_EQ(swRewriteText(SWInput::SurfaceArea, 0, false), QStringLiteral("0.0"));
    EXPECT_EQ(swRewriteText(SWInput::SurfaceArea, 0, true), QStringLiteral("0.0"));
    EXPECT_EQ(swRewriteText(SWInput::SurfaceArea, 4000, false), QStringLiteral("4000.0"));
    EXPECT_EQ(swRewriteText(SWInput::SurfaceArea, 4000, true), QStringLiteral("371.8"));
    // All the other inputs are compared at a stored 0, in both unit systems.
    for (int i = 0; i < kSWInputCount; ++i) {
        if (SWInput(i) == SWInput::SurfaceArea)
            continue;
        for (bool metric : {false, true}) {
            EXPECT_EQ(swRewriteText(SWInput(i), 0, metric), swShownText(SWInput(i), 0, metric))
                << swInputField(SWInput(i)).objectName;
        }
    }
}

// Each box gets its own value, 1000 + i. If two rows shared a slot, the later write would
// overwrite the earlier one and the first row's check would fail.
TEST(SurfaceWaterInputSlots, EachBoxEditsItsOwnValue)
{
    // Every box writes a value of its own: no two rows share a slot.
    SurfaceWaterDesignInputs in;
    for (int i = 0; i < kSWInputCount; ++i)
        swInputField(SWInput(i)).stored(in) = 1000.0 + i;
    for (int i = 0; i < kSWInputCount; ++i)
        EXPECT_EQ(swInputField(SWInput(i)).stored(in), 1000.0 + i) << swInputField(SWInput(i)).objectName;
    // The boxes of a group in the order of their array.
    EXPECT_EQ(in.inletTemp, (ModePair{1000, 1001}));
    EXPECT_EQ(in.waterTemp, (ModePair{1011, 1012}));
    EXPECT_EQ(in.headerWaterTemp, (std::array<double, 4>{1013, 1014, 1015, 1016}));
    EXPECT_EQ(in.headerLength, (std::array<double, 4>{1022, 1023, 1024, 1025}));
    EXPECT_EQ(in.headerLossPer100, (std::array<double, 4>{1026, 1027, 1028, 1029}));
    EXPECT_EQ(in.extraKW, (std::array<double, 3>{1030, 1031, 1032}));
    EXPECT_EQ(in.pumpEfficiency, 1033.0);
}

// An out of range day (366, -1, 99999) is replaced by 225 in mode 0 and by 34 in mode 1. Halves
// round to even (12.5 gives 12, 13.5 gives 14). Text that is not a number gives 0 and is not
// marked replaced.
TEST(SurfaceWaterSoilDays, TypedDays)
{
    struct Case
    {
        int mode;
        const char *typed;
        int day;
        bool replaced;
    };
    const Case cases[] = {
        {0, "366", 225, true},  {1, "366", 34, true},   {1, "-1", 34, true},  {0, "0", 0, false},
        {0, "12.5", 12, false}, {0, "13.5", 14, false}, {1, "abc", 0, false}, {0, "99999", 225, true},
    };
    for (const Case &c : cases) {
        const DayEntry d = extremeDayEntry(c.mode, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.day, c.day) << c.mode << " " << c.typed;
        EXPECT_EQ(d.replaced, c.replaced) << c.mode << " " << c.typed;
    }
}

// Choosing a circuit row sets both the size and its diameter; a header row sets the size with its
// water and soil factors.
TEST(SurfaceWaterPiping, PipeSizeRows)
{
    SurfaceWaterDesignInputs in;
    chooseCircuitPipeSize(in, 2);
    EXPECT_EQ(in.circuitPipeSize, 2);
    EXPECT_EQ(in.circuitPipeDiameter, 1.66);
    chooseCircuitPipeSize(in, 5); // not a circuit size: nothing changes
    EXPECT_EQ(in.circuitPipeSize, 2);

    chooseHeaderPipeSize(in, 1, 7);
    EXPECT_EQ(in.headerPipeSize[1], 7);
    EXPECT_EQ(in.headerWaterFactor[1], 0.025);
    EXPECT_EQ(in.headerSoilFactor[1], 0.0026);
    chooseHeaderPipeSize(in, 0, -1); // no row: the 1 1/2 in. row
    EXPECT_EQ(in.headerPipeSize[0], 3);
    EXPECT_EQ(in.headerWaterFactor[0], 0.011);
    EXPECT_EQ(in.headerSoilFactor[0], 0.0017);
    // Row 4's English text, spaces included, is part of what this test checks.
    EXPECT_STREQ(pipeSizeRows()[4].englishText, "2 in. ( 50 mm )");
}

// Halves round to even (2.5 gives 2, 3.5 gives 4), and a leading number is read ("12 circuits"
// gives 12). Zero or no number gives 1, and 40000 gives 32767; both of these ask for the box to be
// rewritten.
TEST(SurfaceWaterPiping, CircuitAndHeaderLineCounts)
{
    struct Circuits
    {
        const char *typed;
        int count;
        bool rewrite;
    };
    const Circuits circuits[] = {
        {"2.5", 2, false}, {"3.5", 4, false},          {"0", 1, true},
        {"none", 1, true}, {"12 circuits", 12, false}, {"40000", 32767, true},
    };
    for (const Circuits &c : circuits) {
        const CountEntry e = parallelCircuitEntry(QString::fromLatin1(c.typed));
        EXPECT_EQ(e.count, c.count) << c.typed;
        EXPECT_EQ(e.rewrite, c.rewrite) << c.typed;
    }

    // Line counts are kept as typed, fractions too; only the box shows them whole.
    struct Lines
    {
        int header;
        const char *typed;
        double lines;
    };
    // Header 0 takes anything below 1, empty included, as 1. Header 1 takes anything below 1, or
    // no number, as 0. Values of 1 or more are kept without an upper limit (40000.5).
    const Lines lines[] = {
        {0, "2.6", 2.6}, {0, "2.5", 2.5}, {0, "0", 1}, {0, "", 1},   {0, "0.99", 1}, {0, "4 lines", 4},
        {1, "0.5", 0},   {1, "1.4", 1.4}, {1, "x", 0}, {1, "-2", 0}, {1, "1", 1},    {0, "40000.5", 40000.5},
    };
    for (const Lines &c : lines)
        EXPECT_EQ(headerLinesEntry(c.header, QString::fromLatin1(c.typed)), c.lines) << c.header << " " << c.typed;

    SurfaceWaterDesignInputs in;
    in.headerLines = {2, 3};
    in.headerLength = {0, 40, 30, 20};
    in.headerLossPer100 = {1, 1, 2, 2};
    // This zeroes the branch line count and the last two length and loss slots, and leaves the
    // first two as they were.
    clearBranchHeader(in);
    EXPECT_EQ(in.headerLines[1], 0);
    EXPECT_EQ(in.headerLength, (std::array<double, 4>{0, 40, 0, 0}));
    EXPECT_EQ(in.headerLossPer100, (std::array<double, 4>{1, 1, 0, 0}));
}

// With branch lines (second argument 2), a primary length in water (slot 0) zeroes and disables
// the branch length in soil (slot 3). A branch length in soil disables the primary box when the
// primary holds 0. With a second argument of 0 the branch box's state is left unset.
TEST(SurfaceWaterPiping, PrimaryInWaterAndBranchInSoilExcludeEachOther)
{
    // 50 ft of primary in water typed while the branches run 20 ft in soil.
    const HeaderLengthBoxes a = applyHeaderLengthExclusion({50, 10, 5, 20}, 2);
    EXPECT_EQ(a.lengths, (std::array<double, 4>{50, 10, 5, 0}));
    EXPECT_EQ(a.branchInSoilEnabled, std::optional<bool>(false));
    EXPECT_TRUE(a.primaryInWaterEnabled);

    // Branches in soil while the primary has nothing in water.
    const HeaderLengthBoxes b = applyHeaderLengthExclusion({0, 10, 5, 20}, 2);
    EXPECT_EQ(b.lengths, (std::array<double, 4>{0, 10, 5, 20}));
    EXPECT_EQ(b.branchInSoilEnabled, std::optional<bool>(true));
    EXPECT_FALSE(b.primaryInWaterEnabled);

    const HeaderLengthBoxes c = applyHeaderLengthExclusion({0, 10, 0, 0}, 0);
    EXPECT_FALSE(c.branchInSoilEnabled.has_value());
    EXPECT_TRUE(c.primaryInWaterEnabled);
}

// The required power is the pump power divided by efficiency / 100: 7.4571 / 0.8 = 9.321375. An
// efficiency of 0 gives 0.
TEST(SurfaceWaterPumpPower, RequiredInputPower)
{
    EXPECT_NEAR(requiredInputPower(7.4571, 80), 9.321375, 1e-12);
    EXPECT_EQ(requiredInputPower(5, 100), 5);
    EXPECT_EQ(requiredInputPower(5, 0), 0);
    // Above the box's limit it is still the power the pumps need.
    EXPECT_EQ(requiredInputPower(9000, 50), 18000);
}
