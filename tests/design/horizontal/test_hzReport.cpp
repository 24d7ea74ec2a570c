// The horizontal design reports: layouts, the horizontal label pass, pages and PDF text.

#include "design/horizontal/hzReport.h"
#include "engine/modResource.h"
#include "platform/paths.h"
#include "tests/design/reportInventory.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quenlo;
using namespace quenlo::test;

namespace {

// A fixed print date, so the concise title reads "5/1/26" on whatever day the test runs.
const QDate kToday(2026, 5, 1);

// These are the label names the concise layout must hold. The test compares whole sets, so a label
// added to or removed from rptHZShort must be added or removed here too.
QSet<QString> conciseInventory()
{
    QSet<QString> s = stems({"Title",
                             "ProjectName",
                             "ProjectNameText",
                             "ProjectStartDate",
                             "ProjectStartDateText",
                             "LoadsFile",
                             "LoadsFilename",
                             "CalculationResults",
                             "Cooling",
                             "Heating",
                             "InputParameters",
                             "Fluid",
                             "Soil",
                             "TrenchLayout",
                             "PipeConfigurationInTrench",
                             "Piping",
                             "PredictionTime",
                             "ExtrakW",
                             "LongTermSoilTemperatures",
                             "HeatPump",
                             "OptionalCoolingTower",
                             "LoadTemps",
                             "WaterToAir",
                             "WaterToWater",
                             "WALoadTempCool",
                             "WALoadTempHeat",
                             "WWLoadTempCool",
                             "WWLoadTempHeat"},
                            {"Label"});
    // Two labels whose names end in 2 and so fit none of the stem lists.
    s += {QStringLiteral("CoolingLabel2"), QStringLiteral("HeatingLabel2")};
    // Result rows: each has a caption label plus a cooling and a heating value label.
    s += stems({"TotalLength", "TrenchNumber", "SingleTrenchLength", "TotalPipeLength", "SingleTrenchPipeLength",
                "GroundTemperatureChange", "UnitInlet", "UnitOutlet", "TotalCapacity", "PeakLoad", "PeakDemand",
                "PumpCOP", "SystemCOP", "SystemFlowRate"},
               {"Label", "CoolingTextLabel", "HeatingTextLabel"});
    // Input rows: each has a caption and one text label.
    s += stems({"FlowRatePerTon",
                "FluidType",
                "SpecificHeat",
                "Density",
                "GroundTemp",
                "ThermalConductivity",
                "ThermalDiffusivity",
                "NumberOfTrenches",
                "TrenchSeparation",
                "TrenchDepth",
                "TrenchWidth",
                "PipeConfiguration",
                "PipeLayout",
                "PipeVerticalSeparationOrPitch",
                "PipeHorizontalSeparationOrDiameter",
                "PipeSize",
                "FlowType",
                "PipeResistance",
                "Time",
                "LongTermSoilTemperaturesCooling",
                "LongTermSoilTemperaturesHeating",
                "CirculationPumpPower",
                "CoolingTowerPump",
                "CoolingTowerFan",
                "AdditionalPower",
                "Manufacturer",
                "Series",
                "LoadBalance",
                "CondenserCapacity",
                "CoolingTowerFlowRate",
                "CoolingRange",
                "CoolingTowerHours"},
               {"Label", "TextLabel"});
    return s;
}

QSet<QString> detailedInventory()
{
    // The detailed layout holds every concise label, plus the shared detailed additions, the
    // regional swing row and the extreme-day captions.
    QSet<QString> s = conciseInventory() + detailedAdditions();
    s += stems({"RegionalSwing"}, {"Label", "TextLabel"});
    s += stems({"Winter", "Summer", "ExtremeDay", "ExtremeDayWinter", "ExtremeDaySummer"}, {"Label"});
    return s;
}

// What a horizontal window of a straight trench with one pipe shows, in English units.
ShownControls shownWindow()
{
    // Entries are keyed by the window's control names, which is how the report builder finds them.
    // Removing one makes the build throw, as MissingControlFailsThePrint shows.
    ShownControls s;
    auto set = [&s](const QString &name, const QString &text) { s.texts.insert(name, text); };
    // Each result array has three elements: element 0 is the cooling value, 1 the heating value
    // and 2 the caption.
    const char *const arrays[] = {"CATotalLengthLabel",
                                  "CAUnitInletLabel",
                                  "CAUnitOutletLabel",
                                  "CATotalCapacityLabel",
                                  "CAPeakLoadLabel",
                                  "CAPeakDemandLabel",
                                  "CAPumpCOPLabel",
                                  "CASystemCOPLabel",
                                  "CAFlowRateLabel",
                                  "CATrenchNumberLabel",
                                  "CATrenchLengthLabel",
                                  "CATotalPipeLengthLabel",
                                  "CAPipeLengthPerTrenchLabel",
                                  "CASoilTempChangeLabel",
                                  "CACondenserCapacityLabel",
                                  "CACoolingTowerFlowRateLabel",
                                  "CACoolingTowerRangeLabel",
                                  "CACoolingTowerHoursLabel"};
    // n gives each array its own values: the array at index n shows 100+n.5 and 200+n.5. So
    // CATrenchNumberLabel, index 9, shows 109.5 for cooling, CASoilTempChangeLabel, index 13,
    // shows 213.5 for heating, and the tower hours, index 17, show 117.5.
    int n = 0;
    for (const char *array : arrays) {
        // The caption drops the two-letter prefix and the trailing "Label", so CATrenchNumberLabel
        // gives "TrenchNumber:".
        const QString a = QString::fromLatin1(array);
        set(a + QStringLiteral("_0"), QString::number(100 + n) + QStringLiteral(".5"));
        set(a + QStringLiteral("_1"), QString::number(200 + n) + QStringLiteral(".5"));
        set(a + QStringLiteral("_2"), a.mid(2).chopped(5) + u':');
        ++n;
    }
    // Single controls: input values with their unit labels, combos by their shown text, and the
    // in-trench entries.
    const std::pair<const char *, const char *> texts[] = {
        {"FLFlowRateText", "3.0"},
        {"FLFlowRateUnitsLabel", "gpm/ton"},
        {"FLPercentAntifreezeText", "100"},
        {"FLFluidTypeCombo", "Water"},
        {"FLSpecificHeatText", "1.000"},
        {"FLSpecificHeatUnitsLabel", "Btu/lb-F"},
        {"FLFluidDensityText", "62.4"},
        {"FLDensityUnitsLabel", "lb/ft^3"},
        {"SOGroundTempText", "62.0"},
        {"SOGroundTempUnitsLabel", "°F"},
        {"SOThermalConductivityText", "0.75"},
        {"SOThermalConductivityUnitsLabel", "Btu/hr-ft-F"},
        {"SOThermalDiffusivityText", "0.62"},
        {"SOThermalDiffusivityUnitsLabel", "ft^2/day"},
        {"SOAirTempSwingText", "23.0"},
        {"SOSwingdegCLabel", "°F"},
        {"SODayText_0", "225"},
        {"SODayText_1", "34"},
        {"PIPipeDiameterCombo", "1 in."},
        {"PIPipeResistanceCombo_0", "SDR11"},
        {"PIPipeResistanceCombo_1", "Turbulent"},
        {"PIPipeResistanceText", "0.153"},
        {"PIPipeResistanceUnitsLabel", "hr-ft-F/Btu"},
        {"PASeparationLabel_0", "Separation:"},
        {"PASeparationLabel_1", "Depth:"},
        {"PASeparationLabel_2", "Width:"},
        {"PASeparationLabel_4", "1"},
        {"PASeparationText_0", "20.0"},
        {"PASeparationText_1", "6.0"},
        {"PASeparationText_2", "8.0"},
        {"PASeparationUnitsLabel_0", "ft"},
        {"PASeparationUnitsLabel_1", "ft"},
        {"PASeparationUnitsLabel_2", "in"},
        {"PAInTrenchConfigurationLabel_3", "6"},
        {"PAInTrenchConfigurationText_0", "10.0"},
        {"PAInTrenchConfigurationText_1", "12.0"},
        {"PAInTrenchConfigurationText_2", "14.0"},
        {"PAInTrenchConfigurationUnitsLabel_0", "in"},
        {"PAInTrenchConfigurationUnitsLabel_1", "in"},
        {"PAInTrenchConfigurationUnitsLabel_2", "in"},
        {"PAOffsetCheck", "Offset"},
        {"PATimeText", "10"},
        {"PATimeUnitsLabel", "years"},
        {"CAHybridFrame", "Optional Cooling Tower"},
        {"CAPercentHybridLabel_0", "0 %"},
        {"EKWPumpPowerText_0", "1.5"},
        {"EKWPumpPowerText_2", "0.0"},
        {"EKWPumpPowerText_3", "0.0"},
        {"EKWPumpPowerText_5", "0.0"},
        {"EKWPumpPowerUnitsLabel_0", "kW"},
        {"EKWPumpPowerUnitsLabel_2", "kW"},
        {"EKWPumpPowerUnitsLabel_3", "kW"},
        {"EKWPumpPowerUnitsLabel_5", "kW"},
    };
    // Read as UTF-8 so the degree signs reach the report intact.
    for (const auto &[name, text] : texts)
        set(QString::fromLatin1(name), QString::fromUtf8(text));
    // The five configuration option buttons carry no text; which one is selected decides the
    // configuration.
    for (int i = 0; i < 5; ++i)
        set(QStringLiteral("PAConfigurationOption_") + QString::number(i), QString());
    // Option 0 is the configuration the report calls Standard, with one column of pipes.
    s.selected.insert(QStringLiteral("PAConfigurationOption_0"));
    // Entries 1 and 2 are disabled, so both separation rows start out blank.
    s.disabled = {QStringLiteral("PAInTrenchConfigurationText_1"), QStringLiteral("PAInTrenchConfigurationText_2")};
    return s;
}

HorizontalReportInput input()
{
    // The project name and comments are looked for later in the printed PDF text.
    HorizontalReportInput in;
    in.shown = shownWindow();
    in.project.projectName = QStringLiteral("Meadow Row");
    in.project.comments = QStringLiteral("Trenches along the east fence.");
    in.groundTemp = 62;
    in.penalty = {-3, 3};
    return in;
}

void choose(ShownControls &s, int configuration)
{
    // All five options are cleared first, so at most one ends up selected. A negative
    // configuration leaves none selected, as in the empty-layout cases.
    for (int i = 0; i < 5; ++i)
        s.selected.remove(QStringLiteral("PAConfigurationOption_") + QString::number(i));
    if (configuration >= 0)
        s.selected.insert(QStringLiteral("PAConfigurationOption_") + QString::number(configuration));
}

class HorizontalReportTest : public EnglishReportTest
{ };

TEST_F(HorizontalReportTest, LayoutsHoldTheirLabelInventory)
{
    const report::Layout concise = designReportLayout(QStringLiteral("rptHZShort"));
    const report::Layout detailed = designReportLayout(QStringLiteral("rptHZ"));
    // When a set comparison fails, setDifference prints the names that differ.
    EXPECT_EQ(controlCount(concise, report::ControlKind::Label), 136);
    EXPECT_EQ(controlCount(detailed, report::ControlKind::Label), 170);
    EXPECT_EQ(labelNames(concise), conciseInventory()) << setDifference(labelNames(concise), conciseInventory());
    EXPECT_EQ(labelNames(detailed), detailedInventory()) << setDifference(labelNames(detailed), detailedInventory());
    EXPECT_EQ(controlCount(concise, report::ControlKind::Box), 15);
    EXPECT_EQ(controlCount(detailed, report::ControlKind::Box), 18);
    EXPECT_EQ(controlCount(detailed, report::ControlKind::Image), 1);
    EXPECT_TRUE(designReportLayoutNames().contains(QStringLiteral("rptHZShort")));
}

TEST_F(HorizontalReportTest, PipeSizeAndFlowTypeDifferByForm)
{
    const HorizontalReportInput in = input();
    const report::Document concise = buildHorizontalReport(false, in, kToday);
    const report::Document detailed = buildHorizontalReport(true, in, kToday);
    // The two forms split pipe size and flow type differently. The detailed form joins the size
    // with SDR11; the concise form joins the flow regime with SDR11 and captions the size row
    // "Pipe Type:".
    EXPECT_EQ(labelText(detailed, "PipeSizeTextLabel"), QStringLiteral("1 in. - SDR11"));
    EXPECT_EQ(labelText(detailed, "FlowTypeTextLabel"), QStringLiteral("Turbulent"));
    EXPECT_EQ(labelText(concise, "PipeSizeTextLabel"), QStringLiteral("1 in."));
    EXPECT_EQ(labelText(concise, "FlowTypeTextLabel"), QStringLiteral("Turbulent - SDR11"));
    EXPECT_EQ(labelText(concise, "PipeSizeLabel"), QStringLiteral("Pipe Type:"));
    // Only the concise title carries the print date, as M/D/YY; the detailed caption has no date.
    EXPECT_EQ(labelText(concise, "TitleLabel"), QStringLiteral("Horizontal Design Project Report - 5/1/26"));
    EXPECT_EQ(detailed.layout.caption, QStringLiteral("Horizontal Design Project Report"));
    EXPECT_EQ(labelText(concise, "LoadsFileLabel"), QStringLiteral("Loads File:"));
    EXPECT_EQ(labelText(detailed, "LoadsFileLabel"), QStringLiteral("Loads File"));
    // input() sets no loads file, yet the two forms print different file names.
    EXPECT_EQ(labelText(detailed, "LoadsFilenameLabel"), QStringLiteral("Untitled.zon"));
    EXPECT_EQ(labelText(concise, "LoadsFilenameLabel"), QStringLiteral("HorizontalSample.zon"));
    // The window's rows, element 2 the caption; the efficiency captions follow the units.
    EXPECT_EQ(labelText(detailed, "TrenchNumberCoolingTextLabel"), QStringLiteral("109.5"));
    EXPECT_EQ(labelText(detailed, "TrenchNumberLabel"), QStringLiteral("TrenchNumber:"));
    EXPECT_EQ(labelText(detailed, "GroundTemperatureChangeHeatingTextLabel"), QStringLiteral("213.5"));
    // This caption is the report's own text, not the "PumpCOP:" that the element-2 rule would
    // give.
    EXPECT_EQ(labelText(detailed, "PumpCOPLabel"), QStringLiteral("Heat Pump EER/COP:"));
    EXPECT_EQ(labelText(detailed, "ExtremeDayWinterLabel"), QStringLiteral("34"));
    // The value and its unit label are joined by one space.
    EXPECT_EQ(labelText(detailed, "RegionalSwingTextLabel"), QStringLiteral("23.0 °F"));
    EXPECT_EQ(labelText(detailed, "TrenchWidthTextLabel"), QStringLiteral("8.0 in"));
    EXPECT_EQ(labelText(detailed, "NumberOfTrenchesLabel"), QStringLiteral("Trench Number:"));
    EXPECT_EQ(labelText(detailed, "CoolingTowerHoursTextLabel"), QStringLiteral("117.5"));
    // The page-number label keeps %p and %P as written.
    EXPECT_EQ(labelText(detailed, "PageNumberLabel"), QStringLiteral("%p / %P"));
    // Layout names are matched case-sensitively, and another design's layout gets no horizontal
    // labels; both calls return an empty set.
    EXPECT_TRUE(horizontalReportLabels(QStringLiteral("rptHZshort"), in, kToday).isEmpty());
    EXPECT_TRUE(horizontalReportLabels(QStringLiteral("rptBH"), in, kToday).isEmpty());
}

TEST_F(HorizontalReportTest, LongTermSoilTemperatures)
{
    struct Case
    {
        double ground, penalty;
        bool metric;
        const char *unit, *text;
    };
    // Heating reads ground minus penalty: 50 − (−3) gives 53 °F. Metric converts (53 − 32)·5/9 =
    // 11.67 to 11.7 °C. A result of 12.96 rounds to 13.0 and is printed without its ".0".
    const Case cases[] = {
        {50, -3, false, "°F", "53 °F"}, {50, 3, false, "°F", "47 °F"},    {50, -3, true, "°C", "11.7 °C"},
        {50, 3, true, "°C", "8.3 °C"},  {55.328, 0, true, "°C", "13 °C"}, // 12.96 rounds to 13.0, written 13
    };
    for (const Case &c : cases) {
        HorizontalReportInput in = input();
        in.metric = c.metric;
        in.groundTemp = c.ground;
        in.penalty = {c.penalty, c.penalty};
        // This keeps the unit label in step with the metric flag of each case.
        in.shown.texts[QStringLiteral("SOGroundTempUnitsLabel")] = QString::fromUtf8(c.unit);
        const ReportLabels l = horizontalReportLabels(QStringLiteral("rptHZShort"), in, kToday);
        EXPECT_EQ(l.value(QStringLiteral("LongTermSoilTemperaturesHeatingTextLabel")), QString::fromUtf8(c.text))
            << c.ground << ' ' << c.penalty;
    }
}

TEST_F(HorizontalReportTest, PipeLayoutOfEachConfiguration)
{
    struct Case
    {
        int configuration;
        const char *pipes;
        bool offset;
        const char *layout;
    };
    // The column count follows the configuration: 1 for 0, 2 for 1, 3 for 2. The row count is
    // pipes divided by columns, printed to at most 15 significant digits, and non-numeric text
    // counts as 0. An offset appends two spaces and "Offset". Configurations 3 and 4 print their
    // orientation, and 3 ignores the offset. With no option selected, only the offset part
    // remains.
    const Case cases[] = {
        {1, "6", false, "2 x 3"},    {1, "5", false, "2 x 2.5"},      {2, "7", true, "3 x 2.33333333333333  Offset"},
        {0, "12", false, "1 x 12"},  {0, "4", true, "1 x 4  Offset"}, {1, "pipes", false, "2 x 0"},
        {3, "6", true, "Vertical"},  {4, "6", false, "Horizontal"},   {-1, "6", false, ""},
        {-1, "6", true, "  Offset"},
    };
    for (const Case &c : cases) {
        ShownControls s = shownWindow();
        choose(s, c.configuration);
        // The pipe count comes from the text of label _3, so non-numeric text can be tried here.
        s.texts[QStringLiteral("PAInTrenchConfigurationLabel_3")] = QString::fromLatin1(c.pipes);
        if (c.offset)
            s.selected.insert(QStringLiteral("PAOffsetCheck"));
        EXPECT_EQ(horizontalPipeLayout(s), QString::fromLatin1(c.layout)) << c.configuration << ' ' << c.pipes;
    }
}

TEST_F(HorizontalReportTest, InTrenchRowsFollowTheConfiguration)
{
    HorizontalReportInput in = input();
    // The lambda captures in by reference, so each call sees the latest edits to the shown
    // controls.
    auto labels = [&in] { return horizontalReportLabels(QStringLiteral("rptHZ"), in, kToday); };
    // One pipe: neither separation is used; each row reads one blank.
    ReportLabels l = labels();
    EXPECT_EQ(l.value(QStringLiteral("PipeConfigurationTextLabel")), QStringLiteral("Standard"));
    EXPECT_EQ(l.value(QStringLiteral("PipeLayoutLabel")), QStringLiteral("Pipe Layout [X x Y]:"));
    EXPECT_EQ(l.value(QStringLiteral("PipeLayoutTextLabel")), QStringLiteral("1 x 6"));
    // Unused rows are filled with a single space, not an empty string.
    EXPECT_EQ(l.value(QStringLiteral("PipeVerticalSeparationOrPitchLabel")), QStringLiteral(" "));
    EXPECT_EQ(l.value(QStringLiteral("PipeVerticalSeparationOrPitchTextLabel")), QStringLiteral(" "));
    // The horizontal separation in use.
    in.shown.disabled.remove(QStringLiteral("PAInTrenchConfigurationText_2"));
    l = labels();
    EXPECT_EQ(l.value(QStringLiteral("PipeHorizontalSeparationOrDiameterLabel")),
              QStringLiteral("Horizontal Separation:"));
    EXPECT_EQ(l.value(QStringLiteral("PipeHorizontalSeparationOrDiameterTextLabel")), QStringLiteral("14.0 in"));
    EXPECT_EQ(l.value(QStringLiteral("PipeVerticalSeparationOrPitchLabel")), QStringLiteral(" "));
    // A vertical loop: its pitch and diameter, enabled or not, and no offset.
    choose(in.shown, 3);
    in.shown.selected.insert(QStringLiteral("PAOffsetCheck"));
    l = labels();
    EXPECT_EQ(l.value(QStringLiteral("PipeConfigurationTextLabel")), QStringLiteral("Slinky"));
    EXPECT_EQ(l.value(QStringLiteral("PipeLayoutLabel")), QStringLiteral("Pipe Layout:"));
    EXPECT_EQ(l.value(QStringLiteral("PipeLayoutTextLabel")), QStringLiteral("Vertical"));
    EXPECT_EQ(l.value(QStringLiteral("PipeVerticalSeparationOrPitchLabel")), QStringLiteral("Loop Pitch:"));
    EXPECT_EQ(l.value(QStringLiteral("PipeVerticalSeparationOrPitchTextLabel")), QStringLiteral("10.0 in"));
    EXPECT_EQ(l.value(QStringLiteral("PipeHorizontalSeparationOrDiameterLabel")), QStringLiteral("Loop Diameter:"));
    EXPECT_EQ(l.value(QStringLiteral("PipeHorizontalSeparationOrDiameterTextLabel")), QStringLiteral("12.0 in"));
}

TEST_F(HorizontalReportTest, MissingControlFailsThePrint)
{
    HorizontalReportInput in = input();
    // Removing one control the report reads makes the build throw instead of printing a blank.
    in.shown.texts.remove(QStringLiteral("PATimeText"));
    EXPECT_THROW(buildHorizontalReport(false, in, kToday), std::runtime_error);
}

TEST_F(HorizontalReportTest, ConciseFitsOnePageDetailedTwoAndPrintsItsFigures)
{
    const HorizontalReportInput in = input();
    QTemporaryDir dir;
    for (const bool detailed : {false, true}) {
        const report::Document doc = buildHorizontalReport(detailed, in, kToday);
        EXPECT_EQ(report::paginate(doc).size(), detailed ? 2 : 1);
        const QString name = detailed ? QStringLiteral("rptHZ.pdf") : QStringLiteral("rptHZShort.pdf");
        QString error;
        // printedText prints the PDF and extracts its text. It returns no value when pdftotext is
        // missing, while error reports a failed print.
        const std::optional<QString> text = printedText(doc, dir.path(), name, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // GTEST_SKIP leaves the whole test. So without pdftotext the detailed report is never
        // checked either, because the concise pass comes first.
        if (!text)
            GTEST_SKIP() << "pdftotext is not available";
        EXPECT_TRUE(text->contains(QStringLiteral("Horizontal Design Project Report"))) << name.toStdString();
        EXPECT_TRUE(text->contains(QStringLiteral("Meadow Row"))) << name.toStdString();
        EXPECT_TRUE(text->contains(QStringLiteral("109.5"))) << name.toStdString();
        // Spaces are removed so that "1x6" matches however the extracted text spaces the layout.
        EXPECT_TRUE(QString(*text).remove(u' ').contains(QStringLiteral("1x6"))) << name.toStdString();
        // The project comments appear in the detailed report and not in the concise one.
        EXPECT_EQ(text->contains(QStringLiteral("east fence")), detailed) << name.toStdString();
    }
}

} // namespace
