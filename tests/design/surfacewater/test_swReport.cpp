// The surface water design reports: layouts, the surface water label pass, pages and PDF text.

#include "design/surfacewater/swReport.h"
#include "engine/modResource.h"
#include "platform/paths.h"
#include "tests/design/reportInventory.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quenlo;
using namespace quenlo::test;

namespace {

const QDate kToday(2026, 5, 1);

const char *const kResultStems[] = {"TotalLength",
                                    "CircuitLength",
                                    "NumberOfCircuits",
                                    "MaxParallelCircuits",
                                    "ApproachTemp",
                                    "UnitInlet",
                                    "UnitOutlet",
                                    "TotalCapacity",
                                    "PeakLoad",
                                    "PeakDemand",
                                    "PumpCOP",
                                    "SystemCOP",
                                    "TotalLoss",
                                    "HeaderLoss",
                                    "CircuitLoss",
                                    "SystemFlowRate",
                                    "PrimaryHeaderFlowRate",
                                    "BranchHeaderFlowRate",
                                    "CircuitFlowRate"};

QSet<QString> conciseInventory()
{
    QSet<QString> s = stems({"Title",
                             "ProjectName",
                             "ProjectNameText",
                             "ProjectStartDate",
                             "ProjectStartDateText",
                             "CalculationResults",
                             "Cooling",
                             "Heating",
                             "InputParameters",
                             "Fluid",
                             "Soil",
                             "MinimumCircuitFlowRate",
                             "Winter",
                             "Summer",
                             "ExtremeDay",
                             "ExtremeDayWinter",
                             "ExtremeDaySummer",
                             "CorrectedTemp",
                             "CorrectedTempWinter",
                             "CorrectedTempSummer",
                             "Piping",
                             "CircuitParameters",
                             "CircuitHeadLossPerX",
                             "HeaderParameters",
                             "MainHeader",
                             "SubHeader",
                             "NumberOfHeaders",
                             "HeaderPipeSize",
                             "HeaderLength",
                             "InWater",
                             "InSoil",
                             "HeaderHeadLossPerX",
                             "SurfaceWaterProperties",
                             "TemperatureAtAvgDepth",
                             "Circuit",
                             "Header",
                             "HeatPump",
                             "ExtrakW",
                             "LoadTemps",
                             "WaterToAir",
                             "WaterToWater",
                             "WALoadTempCool",
                             "WALoadTempHeat",
                             "WWLoadTempCool",
                             "WWLoadTempHeat",
                             "LoadsFile",
                             "LoadsFilename"},
                            {"Label"});
    for (const char *n : {"CoolingLabel1",
                          "HeatingLabel1",
                          "CoolingTextLabel1",
                          "HeatingTextLabel1",
                          "CoolingLabel2",
                          "HeatingLabel2",
                          "CoolingLabel4",
                          "HeatingLabel4",
                          "CoolingTextLabel4",
                          "HeatingTextLabel4",
                          "CoolingLabel5",
                          "HeatingLabel5",
                          "CoolingTextLabel5",
                          "HeatingTextLabel5",
                          "SubHeaderCoolingTextLabel",
                          "SubHeaderHeatingTextLabel",
                          "NumberOfHeadersTextLabel",
                          "NumberOfBranchHeadersTextLabel",
                          "HeaderPipeSizeTextLabel",
                          "SubHeaderPipeSizeTextLabel",
                          "InWaterTextLabel",
                          "InWaterSubHeaderTextLabel",
                          "InSoilTextLabel",
                          "InSoilSubHeaderTextLabel",
                          "SummerLabel1",
                          "WinterLabel1",
                          "CircuitSummerTextLabel",
                          "CircuitWinterTextLabel",
                          "HeaderSummerTextLabel",
                          "HeaderWinterTextLabel",
                          "CoolingLabel6",
                          "HeatingLabel6"})
        s.insert(QString::fromLatin1(n));
    for (const char *stem : kResultStems)
        s += stems({stem}, {"Label", "CoolingTextLabel", "HeatingTextLabel"});
    s += stems({"FlowRatePerTon", "FluidType", "SpecificHeat", "Density", "GroundTemp", "DepthOfHeader", "SoilType",
                "RegionalSwing", "CircuitPipeSize", "CircuitStyle", "EqvLength", "SurfaceWaterType", "SurfaceArea",
                "CircuitPipeDepth", "CirculationPumpPower", "AdditionalPower", "Manufacturer", "Series"},
               {"Label", "TextLabel"});
    return s;
}

QSet<QString> detailedInventory()
{
    QSet<QString> s = conciseInventory() + detailedAdditions();
    s -= {QStringLiteral("CoolingLabel6"), QStringLiteral("HeatingLabel6")};
    return s;
}

// What a surface water window with a coil in a pond shows, in metric units.
ShownControls shownWindow()
{
    ShownControls s;
    auto set = [&s](const QString &name, const QString &text) { s.texts.insert(name, text); };
    const char *const arrays[] = {"CATotalLengthLabel",
                                  "CAUnitInletLabel",
                                  "CAUnitOutletLabel",
                                  "CATotalCapacityLabel",
                                  "CAPeakLoadLabel",
                                  "CAPeakDemandLabel",
                                  "CAPumpCOPLabel",
                                  "CASystemCOPLabel",
                                  "CAFlowRateLabel",
                                  "CALoopLengthLabel",
                                  "CALoopNumberLabel",
                                  "CAMaxParallelLoopNumberLabel",
                                  "CAApproachTempLabel",
                                  "CALoopLossLabel",
                                  "CAHeaderLossLabel",
                                  "CATotalLossLabel",
                                  "CAPrimaryHeaderFlowRateLabel",
                                  "CABranchHeaderFlowRateLabel",
                                  "CACircuitFlowRateLabel"};
    int n = 0;
    for (const char *array : arrays) {
        const QString a = QString::fromLatin1(array);
        set(a + QStringLiteral("_0"), QString::number(100 + n) + QStringLiteral(".5"));
        set(a + QStringLiteral("_1"), QString::number(200 + n) + QStringLiteral(".5"));
        set(a + QStringLiteral("_2"), a.mid(2).chopped(5) + QStringLiteral(" (m):"));
        ++n;
    }
    const std::pair<const char *, const char *> texts[] = {
        {"FLFlowRateText", "3.2"},
        {"FLFlowRateUnitsLabel", "L/min/kW"},
        {"FLPercentAntifreezeText", "20"},
        {"FLFluidTypeCombo", "Propylene Glycol"},
        {"FLSpecificHeatText", "3.9"},
        {"FLSpecificHeatUnitsLabel", "kJ/kg-K"},
        {"FLFluidDensityText", "1020"},
        {"FLDensityUnitsLabel", "kg/m^3"},
        {"FLMinFlowText_0", "15.9"},
        {"FLMinFlowText_1", "17.1"},
        {"FLMinFlowUnitsLabel_0", "L/min"},
        {"FLMinFlowUnitsLabel_1", "L/min"},
        {"SOGroundTempText", "12.0"},
        {"SOGroundTempUnitsLabel", "°C"},
        {"SOHeaderDepthText", "1.5"},
        {"SOHeaderDepthUnitsLabel", "m"},
        {"SOSoilTypeCombo", " Average"},
        {"SOAirTempSwingText", "12.8"},
        {"SOSwingdegCLabel", "°C"},
        {"SODayText_0", "225"},
        {"SODayText_1", "34"},
        {"SOCorrectedTempText_0", "17.2"},
        {"SOCorrectedTempText_1", "6.1"},
        {"PILoopPipeSizeCombo", "3/4 in."},
        {"PICoilOption", "Coil"},
        {"PISlinkyOption", "Slinky"},
        {"PIHeadLossFrame", "Circuit Head Loss per 100 m"},
        {"PILoopHeadLossText_0", "2.5"},
        {"PILoopHeadLossText_1", "2.9"},
        {"PILoopHeadLossUnitsLabel_0", "m.hd."},
        {"PILoopHeadLossUnitsLabel_1", "m.hd."},
        {"PIExtraEqvLengthText", "3.0"},
        {"PIExtraEqvLengthUnitsLabel", "m"},
        {"PIHeaderPipeSizeCombo_0", "2 in."},
        {"PIHeaderPipeSizeCombo_1", "1 1/2 in."},
        {"PIHeaderLengthLabel_0", "In Water:"},
        {"PIHeaderLengthLabel_1", "In Soil:"},
        {"PIHeaderHeadLossFrame_0", "Head Loss per 100 m"},
        {"PIHeaderNumberText_0", "1"},
        {"PIHeaderNumberText_1", "0"},
        {"WASurfaceWaterTypeCombo", " Pond"},
        {"WASurfaceAreaText", "4046.9"},
        {"WASurfaceAreaUnitsLabel", "m^2"},
        {"WALoopPipeDepthText", "3.0"},
        {"WALoopPipeDepthUnitsLabel", "m"},
        {"WALoopTempText_0", "21.1"},
        {"WALoopTempText_1", "4.4"},
        {"WALoopTempUnitsLabel_0", "°C"},
        {"WALoopTempUnitsLabel_1", "°C"},
        {"WAHeaderTempText_0", "22.2"},
        {"WAHeaderTempText_1", "3.9"},
        {"WAHeaderTempUnitsLabel_0", "°C"},
        {"WAHeaderTempUnitsLabel_1", "°C"},
        {"EKWPumpPowerText_0", "1.5"},
        {"EKWPumpPowerText_2", "0.0"},
        {"EKWPumpPowerUnitsLabel_0", "kW"},
        {"EKWPumpPowerUnitsLabel_2", "kW"},
    };
    for (const auto &[name, text] : texts)
        set(QString::fromLatin1(name), QString::fromUtf8(text));
    for (int i = 0; i < 4; ++i) {
        const QString index = QString::number(i);
        set(QStringLiteral("PIHeaderLengthText_") + index, QString::number(30 + i) + QStringLiteral(".0"));
        set(QStringLiteral("PIHeaderLengthUnitsLabel_") + index, QStringLiteral("m"));
        set(QStringLiteral("PIHeaderHeadLossText_") + index, QString::number(i) + QStringLiteral(".7"));
        set(QStringLiteral("PIHeaderHeadLossUnitsLabel_") + index, QStringLiteral("m.hd."));
    }
    s.selected.insert(QStringLiteral("PICoilOption"));
    return s;
}

SurfaceWaterReportInput input()
{
    SurfaceWaterReportInput in;
    in.shown = shownWindow();
    in.metric = true;
    in.project.projectName = QStringLiteral("Mill Pond Offices");
    in.project.comments = QStringLiteral("Coils sunk off the north jetty.");
    return in;
}

class SurfaceWaterReportTest : public EnglishReportTest
{ };

TEST_F(SurfaceWaterReportTest, LayoutsHoldTheirLabelInventory)
{
    const report::Layout concise = designReportLayout(QStringLiteral("rptSWShort"));
    const report::Layout detailed = designReportLayout(QStringLiteral("rptSW"));
    EXPECT_EQ(controlCount(concise, report::ControlKind::Label), 172);
    EXPECT_EQ(controlCount(detailed, report::ControlKind::Label), 197);
    EXPECT_EQ(labelNames(concise), conciseInventory()) << setDifference(labelNames(concise), conciseInventory());
    EXPECT_EQ(labelNames(detailed), detailedInventory()) << setDifference(labelNames(detailed), detailedInventory());
    EXPECT_EQ(controlCount(concise, report::ControlKind::Box), 14);
    EXPECT_EQ(controlCount(detailed, report::ControlKind::Box), 14);
    EXPECT_EQ(concise.width, 8970);
    EXPECT_EQ(detailed.section(report::Band::InnerHeader).height, 15);
}

TEST_F(SurfaceWaterReportTest, CircuitStyleWaterTypeAndCopiedValues)
{
    SurfaceWaterReportInput in = input();
    const report::Document concise = buildSurfaceWaterReport(false, in, kToday);
    EXPECT_EQ(labelText(concise, "CircuitStyleTextLabel"), QStringLiteral("Coil"));
    // List texts keep their leading blank.
    EXPECT_EQ(labelText(concise, "SurfaceWaterTypeTextLabel"), QStringLiteral(" Pond"));
    EXPECT_EQ(labelText(concise, "SoilTypeTextLabel"), QStringLiteral(" Average"));
    EXPECT_EQ(labelText(concise, "CoolingTextLabel1"), QStringLiteral("15.9 L/min"));
    EXPECT_EQ(labelText(concise, "CorrectedTempWinterLabel"), QStringLiteral("6.1 °C"));
    EXPECT_EQ(labelText(concise, "CircuitHeadLossPerXLabel"), QStringLiteral("Circuit Head Loss per 100 m:"));
    EXPECT_EQ(labelText(concise, "SubHeaderHeatingTextLabel"), QStringLiteral("3.7 m.hd."));
    EXPECT_EQ(labelText(concise, "InSoilSubHeaderTextLabel"), QStringLiteral("33.0 m"));
    EXPECT_EQ(labelText(concise, "HeaderWinterTextLabel"), QStringLiteral("3.9 °C"));
    EXPECT_EQ(labelText(concise, "NumberOfCircuitsLabel"), QStringLiteral("Number of Circuits:"));
    EXPECT_EQ(labelText(concise, "NumberOfCircuitsCoolingTextLabel"), QStringLiteral("110.5"));
    EXPECT_EQ(labelText(concise, "CircuitLengthLabel"), QStringLiteral("LoopLength (m):"));
    EXPECT_EQ(labelText(concise, "SystemFlowRateHeatingTextLabel"), QStringLiteral("208.5"));
    EXPECT_EQ(labelText(concise, "CoolingLabel6"), QStringLiteral("COOLING"));
    EXPECT_EQ(labelText(concise, "SubHeaderLabel"), QStringLiteral("Branches"));
    EXPECT_EQ(labelText(concise, "LoadsFileLabel"), QStringLiteral("Loads File"));
    EXPECT_EQ(labelText(concise, "PumpCOPLabel"), QStringLiteral("Heat Pump COP:"));
    EXPECT_EQ(labelText(concise, "FluidTypeTextLabel"), QStringLiteral("20% Propylene Glycol"));
    EXPECT_EQ(labelText(concise, "TitleLabel"), QStringLiteral("Surface Water Design Project Report - 5/1/26"));
    EXPECT_EQ(concise.layout.caption, QStringLiteral("Surface Water Design Project Report"));

    // The slinky style while selected; coil also with neither selected.
    in.shown.selected = {QStringLiteral("PISlinkyOption")};
    EXPECT_EQ(labelText(buildSurfaceWaterReport(true, in, kToday), "CircuitStyleTextLabel"), QStringLiteral("Slinky"));
    in.shown.selected.clear();
    EXPECT_EQ(labelText(buildSurfaceWaterReport(true, in, kToday), "CircuitStyleTextLabel"), QStringLiteral("Coil"));
    EXPECT_TRUE(surfaceWaterReportLabels(QStringLiteral("rptsw"), in, kToday).isEmpty());
    EXPECT_TRUE(surfaceWaterReportLabels(QStringLiteral("rptHZ"), in, kToday).isEmpty());
    in.shown.texts.remove(QStringLiteral("WAHeaderTempText_1"));
    EXPECT_THROW(buildSurfaceWaterReport(true, in, kToday), std::runtime_error);
}

TEST_F(SurfaceWaterReportTest, ConciseFitsOnePageDetailedTwoAndPrintsItsFigures)
{
    const SurfaceWaterReportInput in = input();
    QTemporaryDir dir;
    for (const bool detailed : {false, true}) {
        const report::Document doc = buildSurfaceWaterReport(detailed, in, kToday);
        EXPECT_EQ(report::paginate(doc).size(), detailed ? 2 : 1);
        const QString name = detailed ? QStringLiteral("rptSW.pdf") : QStringLiteral("rptSWShort.pdf");
        QString error;
        const std::optional<QString> text = printedText(doc, dir.path(), name, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        if (!text)
            GTEST_SKIP() << "pdftotext is not available";
        EXPECT_TRUE(text->contains(QStringLiteral("Surface Water Design Project Report"))) << name.toStdString();
        EXPECT_TRUE(text->contains(QStringLiteral("Mill Pond Offices"))) << name.toStdString();
        EXPECT_TRUE(text->contains(QStringLiteral("Pond"))) << name.toStdString();
        EXPECT_TRUE(text->contains(QStringLiteral("218.5"))) << name.toStdString();
        EXPECT_EQ(text->contains(QStringLiteral("north jetty")), detailed) << name.toStdString();
    }
}

} // namespace
