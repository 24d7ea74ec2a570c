// The borehole window's input tables without a screen: conversions, accepted ranges,
// the fit test and the borehole thermal resistance.

#include "design/borehole/bhInputs.h"
#include "engine/modResource.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

using namespace quenlo;

namespace {

class BHInputs : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(LoadLocalLibrary(0x409)) << "the English library must be in the program folder";
    }
};

} // namespace

TEST_F(BHInputs, EntriesInBothUnitSystems)
{
    struct Case
    {
        BHInput box;
        const char *text;
        bool metric;
        EntryStatus status;
        double value; // stored English value (ignored unless Accepted or OutOfRange)
    };
    const Case cases[] = {
        {BHInput::InletTempCooling, "212", false, EntryStatus::Accepted, 212},
        {BHInput::InletTempCooling, "212.1", false, EntryStatus::OutOfRange, 212.1},
        {BHInput::InletTempHeating, "-5", false, EntryStatus::OutOfRange, -5},
        {BHInput::InletTempHeating, "-5", true, EntryStatus::Accepted, 23},
        {BHInput::InletTempCooling, "100", true, EntryStatus::Accepted, 212},
        {BHInput::InletTempCooling, "0", true, EntryStatus::Accepted, 32},
        {BHInput::InletTempCooling, "-", false, EntryStatus::NotANumber, 0},
        {BHInput::InletTempCooling, "", false, EntryStatus::NotANumber, 0},
        {BHInput::InletTempCooling, "abc", true, EntryStatus::NotANumber, 0},
        {BHInput::InletTempCooling, "1e400", false, EntryStatus::Overflow, 0},
        {BHInput::FlowRate, "3.456", false, EntryStatus::Accepted, 3.46},
        {BHInput::FlowRate, "3.456", true, EntryStatus::Accepted, 3.46 / 3.785412},
        {BHInput::FlowRate, "250", false, EntryStatus::OutOfRange, 250},
        {BHInput::FlowRate, "0", false, EntryStatus::Accepted, 0},
        {BHInput::SpecificHeat, "4.184", true, EntryStatus::Accepted, 4.184 / 4.186},
        {BHInput::SpecificHeat, "10001", false, EntryStatus::OutOfRange, 10001},
        {BHInput::Density, "1000", true, EntryStatus::Accepted, 1000 / 16.01846},
        {BHInput::GroundTemp, "213", false, EntryStatus::OutOfRange, 213},
        {BHInput::GroundTemp, "10", true, EntryStatus::Accepted, 50},
        {BHInput::SoilConductivity, "1000", false, EntryStatus::Accepted, 1000},
        {BHInput::SoilConductivity, "1000.01", false, EntryStatus::OutOfRange, 1000.01},
        {BHInput::SoilConductivity, "1731", true, EntryStatus::OutOfRange, 1731 * 0.5777892},
        {BHInput::SoilConductivity, "2.25", true, EntryStatus::Accepted, 2.25 * 0.5777892},
        {BHInput::SoilDiffusivity, "0.07", true, EntryStatus::Accepted, 0.07 * 10.7639104},
        {BHInput::PipeResistance, "0.1", true, EntryStatus::Accepted, 0.1 / 0.5777892},
        {BHInput::PipeResistance, "1000.5", false, EntryStatus::OutOfRange, 1000.5},
        {BHInput::OuterDiameter, "25", true, EntryStatus::Accepted, 25 * 12 / 304.8},
        {BHInput::InnerDiameter, "-1", false, EntryStatus::OutOfRange, -1},
        {BHInput::BoreholeDiameter, "12", false, EntryStatus::Accepted, 12},
        {BHInput::BoreholeDiameter, "-3", false, EntryStatus::Accepted, -3}, // no range: the fit test decides
        {BHInput::GroutConductivity, "12", true, EntryStatus::Accepted, 12 * 0.5777892},
        {BHInput::GroutConductivity, "20", true, EntryStatus::OutOfRange, 20 * 0.5777892},
        {BHInput::GroutConductivity, "10", false, EntryStatus::Accepted, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(inputField(c.box).objectName) + " \"" + c.text + "\"" + (c.metric ? " metric" : ""));
        const Entry e = readEntry(c.box, QString::fromLatin1(c.text), c.metric);
        EXPECT_EQ(e.status, c.status);
        if (c.status == EntryStatus::Accepted || c.status == EntryStatus::OutOfRange) {
            EXPECT_NEAR(e.value, c.value, 1e-9 * std::max(1.0, std::abs(c.value)));
        }
    }
}

TEST_F(BHInputs, ShownTextsInBothUnitSystems)
{
    struct Case
    {
        BHInput box;
        double stored;
        const char *english;
        const char *metric;
    };
    const Case cases[] = {
        {BHInput::InletTempCooling, 85, "85.0", "29.4"},
        {BHInput::InletTempHeating, 50, "50.0", "10.0"},
        {BHInput::FlowRate, 3, "3.0", "11.4"},
        {BHInput::SpecificHeat, 1, "1.00", "4.186"}, // the same factor both ways
        {BHInput::Density, 62.4, "62.4", "999.6"},
        {BHInput::GroundTemp, 62, "62.0", "16.7"},
        {BHInput::SoilConductivity, 1.3, "1.30", "2.25"},
        {BHInput::SoilDiffusivity, 0.75, "0.75", "0.070"},
        {BHInput::PipeResistance, 0.1058, "0.106", "0.061"},
        {BHInput::OuterDiameter, 1.9, "1.90", "48.3"},
        {BHInput::InnerDiameter, 1.55, "1.55", "39.4"},
        {BHInput::BoreholeDiameter, 5, "5.00", "127.0"},
        {BHInput::GroutConductivity, 0.85, "0.85", "1.47"},
        {BHInput::BoreholeResistance, 0.227, "0.227", "0.131"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(inputField(c.box).objectName);
        EXPECT_EQ(shownText(c.box, c.stored, false), QString::fromLatin1(c.english));
        EXPECT_EQ(shownText(c.box, c.stored, true), QString::fromLatin1(c.metric));
    }
}

TEST_F(BHInputs, ReplacementValues)
{
    const std::pair<BHInput, double> replacements[] = {
        {BHInput::InletTempCooling, 85},  {BHInput::InletTempHeating, 55},  {BHInput::FlowRate, 3.0},
        {BHInput::SpecificHeat, 1},       {BHInput::Density, 62.4},         {BHInput::GroundTemp, 62},
        {BHInput::SoilConductivity, 1.3}, {BHInput::SoilDiffusivity, 0.75}, {BHInput::GroutConductivity, 0.85},
    };
    for (const auto &[box, value] : replacements) {
        SCOPED_TRACE(inputField(box).objectName);
        ASSERT_TRUE(inputField(box).replacement.has_value());
        EXPECT_EQ(*inputField(box).replacement, value);
    }
    EXPECT_FALSE(inputField(BHInput::PipeResistance).replacement.has_value());
    EXPECT_FALSE(inputField(BHInput::OuterDiameter).replacement.has_value());
    EXPECT_FALSE(inputField(BHInput::BoreholeDiameter).hasRange);
}

TEST_F(BHInputs, PipeAndBoreholeResistance)
{
    const auto pipe = pipeResistanceFor(0, 0, 1.9, 1.55);
    ASSERT_TRUE(pipe.ok());
    EXPECT_NEAR(*pipe, 0.1058, 5e-5);
    EXPECT_FALSE(pipeResistanceFor(0, 0, 1.9, 0).ok()); // a zero inner diameter is refused, not divided by

    BoreholeResistanceInput in;
    in.pipeResistance = 0.075;
    in.outerDiameter = 1.9;
    in.configuration = 0;
    in.groutShapeCoefficients = groutShapeCoefficientsFor(1);
    in.boreholeDiameter = 5;
    in.groutConductivity = 0.85;
    EXPECT_NEAR(boreholeResistanceFor(in), 0.196, 5e-4); // the default of a new design
    in.pipeResistance = *pipe;
    EXPECT_NEAR(boreholeResistanceFor(in), 0.227, 5e-4);

    // The grout shape factor of each placement with the default inputs.
    const double x = 5 / 1.9;
    const double shapes[] = {8.058, 9.712, 15.17};
    for (int placement = 0; placement < 3; ++placement) {
        const auto b = groutShapeCoefficientsFor(placement);
        EXPECT_NEAR(b[0] * std::pow(x, b[1]), shapes[placement], 0.005) << placement;
    }
    EXPECT_EQ(groutShapeCoefficientsFor(7), groutShapeCoefficientsFor(2));

    // Inputs that leave no resistance.
    for (auto broken : {&BoreholeResistanceInput::outerDiameter, &BoreholeResistanceInput::boreholeDiameter,
                        &BoreholeResistanceInput::groutConductivity}) {
        BoreholeResistanceInput b = in;
        b.*broken = 0;
        EXPECT_EQ(boreholeResistanceFor(b), 0.0);
        b.*broken = -1;
        EXPECT_EQ(boreholeResistanceFor(b), 0.0);
    }
}

TEST_F(BHInputs, PipesFitTheBorehole)
{
    EXPECT_NEAR(pipeBundleWidth(1.9, 1), 5.374, 5e-4);
    EXPECT_TRUE(pipesFit(1.9, 0, 5));
    EXPECT_FALSE(pipesFit(1.9, 1, 5));
    EXPECT_TRUE(pipesFit(1.9, 1, 5.33));

    // Exactly at the limit: the fit test refuses, the resistance is still worked out.
    BoreholeResistanceInput in{0.1, 2.0, 0, groutShapeCoefficientsFor(1), 0, 0.85};
    in.boreholeDiameter = pipeBundleWidth(2.0, 0) - 0.05;
    EXPECT_FALSE(pipesFit(2.0, 0, in.boreholeDiameter));
    EXPECT_GT(boreholeResistanceFor(in), 0.1);
    in.configuration = 1; // the double U-tube no longer fits: no resistance
    EXPECT_EQ(boreholeResistanceFor(in), 0.0);
}

TEST_F(BHInputs, PipeFitMessageFigures)
{
    EXPECT_EQ(pipeFitMessage(1.9, 1, 5, true),
              QStringLiteral("The selected pipes will not fit in a borehole of this diameter.\n\n"
                             "Borehole Diameter:  127.0 mm\n"
                             "Diameter of Selected Pipe Configuration:  136.5 mm"));
    EXPECT_EQ(pipeFitMessage(1.9, 1, 5, false),
              QStringLiteral("The selected pipes will not fit in a borehole of this diameter.\n\n"
                             "Borehole Diameter:  5.00 in\n"
                             "Diameter of Selected Pipe Configuration:  5.37 in"));
}
