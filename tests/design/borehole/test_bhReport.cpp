// The borehole design reports: layouts, label passes, pages and the printed PDF text.

#include "design/borehole/bhReport.h"
#include "engine/modResource.h"
#include "platform/paths.h"
#include "tests/design/reportInventory.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quenlo;
using namespace quenlo::test;

namespace {

// Builds borehole design reports from a BoreholeReportInput and checks them: designReportLayout
// gives a named layout whose labels must match the inventories here, boreholeReportLabels fills
// label texts for a layout name, buildBoreholeReport joins layout and texts into the concise
// (false) or detailed (true) document, and paginate and printedText count its pages and extract
// its PDF text. Most tests start from calculated, which sizes one zone so the results are nonzero.
// kToday fixes the report date so the title can be compared exactly.
const QDate kToday(2026, 5, 1);

// The concise borehole report's labels, block by block.
QSet<QString> conciseInventory()
{
    // When each stem takes each of its suffixes this gives 27 + 2 + 12×3 + 32×2 = 129 names, the
    // label count the concise layout is expected to hold.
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
                             "Piping",
                             "Pattern",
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
    // These two names are added as they stand rather than through stems.
    s += {QStringLiteral("CoolingLabel2"), QStringLiteral("HeatingLabel2")};
    s += stems({"TotalLength", "BoreholeNumber", "BoreholeLength", "GroundTemperatureChange", "UnitInlet", "UnitOutlet",
                "PeakLoad", "TotalCapacity", "PeakDemand", "PumpCOP", "SystemCOP", "SystemFlowRate"},
               {"Label", "CoolingTextLabel", "HeatingTextLabel"});
    s += stems({"FlowRatePerTon",
                "FluidType",
                "SpecificHeat",
                "Density",
                "GroundTemp",
                "ThermalConductivity",
                "ThermalDiffusivity",
                "PipeSize",
                "FlowType",
                "PipeResistance",
                "Configuration",
                "RadialPlacement",
                "BoreholeDiameter",
                "GroutThermalConductivity",
                "BoreholeThermalResistance",
                "Arrangement",
                "BoreholeSeparation",
                "BoresPerCircuit",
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

// The detailed layout holds every concise label plus the additions shared with other design
// reports.
QSet<QString> detailedInventory() { return conciseInventory() + detailedAdditions(); }

class BoreholeReportTest : public EnglishReportTest
{
protected:
    // A window calculated for one office zone with its defaults.
    static BoreholeReportInput calculated(bool metric)
    {
        BoreholeReportInput in;
        in.metric = metric;
        in.fluidName = QStringLiteral("Water");
        in.project.projectName = QStringLiteral("North Campus");
        in.project.designerName = QStringLiteral("R. Vale");
        in.project.comments = QStringLiteral("Loop field under the car park.");
        Zone z = makeCompleteZone();
        // Every one of the four periods gets the same two gains, so the design has loads to size
        // against.
        for (int period = 0; period < 4; ++period) {
            z.gains(period, 0) = 60.0;
            z.gains(period, 1) = 40.0;
        }
        const std::vector<Zone> zones{z};
        const CalculateOutcome out = calculateBoreholeDesign(in.inputs, in.tower, zones, false);
        // Checked inside the helper so a design that fails to size shows up in whichever test
        // called it.
        EXPECT_EQ(out.status, CalculateStatus::Sized);
        in.results = out.results;
        return in;
    }
};

TEST_F(BoreholeReportTest, LayoutsHoldTheirLabelInventory)
{
    const report::Layout concise = designReportLayout(QStringLiteral("rptBHShort"));
    const report::Layout detailed = designReportLayout(QStringLiteral("rptBH"));
    // Label controls are counted apart from the names, so a repeated name would change the count
    // without changing the set.
    EXPECT_EQ(controlCount(concise, report::ControlKind::Label), 129);
    EXPECT_EQ(controlCount(detailed, report::ControlKind::Label), 156);
    // On a mismatch the stream shows the names in one set and not the other.
    EXPECT_EQ(labelNames(concise), conciseInventory()) << setDifference(labelNames(concise), conciseInventory());
    EXPECT_EQ(labelNames(detailed), detailedInventory()) << setDifference(labelNames(detailed), detailedInventory());
    // names are case-sensitive
    EXPECT_EQ(controlCount(designReportLayout(QStringLiteral("rptbh")), report::ControlKind::Label), 0);
}

TEST_F(BoreholeReportTest, PipeSizeAndFlowTypeDifferByForm)
{
    BoreholeReportInput in = calculated(false);
    const report::Document detailed = buildBoreholeReport(true, in, kToday);
    const report::Document concise = buildBoreholeReport(false, in, kToday);
    // Defaults: 1 1/2 in pipe, SDR11, turbulent flow.
    const QString size = labelText(concise, "PipeSizeTextLabel");
    EXPECT_FALSE(size.isEmpty());
    // The detailed form puts the pipe type after the size, while the concise form puts it after
    // the flow type.
    EXPECT_EQ(labelText(detailed, "PipeSizeTextLabel"), size + QStringLiteral(" - SDR11"));
    EXPECT_EQ(labelText(detailed, "FlowTypeTextLabel"), QStringLiteral("Turbulent"));
    EXPECT_EQ(labelText(concise, "FlowTypeTextLabel"), QStringLiteral("Turbulent - SDR11"));
    EXPECT_EQ(labelText(detailed, "PipeSizeLabel"), QStringLiteral("Pipe Type:"));
    // The title carries kToday written as M/D/YY.
    EXPECT_EQ(labelText(detailed, "TitleLabel"), QStringLiteral("Borehole Design Project Report - 5/1/26"));
    EXPECT_EQ(detailed.layout.caption, QStringLiteral("Borehole Design Project Report"));
    // The default design arrangement from calculated comes out as 6 x 4.
    EXPECT_EQ(labelText(detailed, "ArrangementTextLabel"), QStringLiteral("6 x 4"));
    // Outside the filled bands the page number keeps its placeholders.
    EXPECT_EQ(labelText(detailed, "PageNumberLabel"), QStringLiteral("%p / %P"));
}

TEST_F(BoreholeReportTest, LongTermSoilTemperatures)
{
    struct Case
    {
        double ground, penalty;
        bool metric;
        const char *text;
    };
    // The printed soil temperature is the ground temperature less the penalty: 50 − (−6) = 56 °F,
    // which is (56 − 32) / 1.8 = 13.33, written 13.3 °C; 50 − 6 = 44 °F.
    const Case cases[] = {
        {50, -6, false, "56 °F"},
        {50, -6, true, "13.3 °C"},
        {50, 6, false, "44 °F"},
        {55.328, 0, true, "13 °C"}, // 12.96 rounds to 13.0, written 13
    };
    for (const Case &c : cases) {
        BoreholeReportInput in;
        in.metric = c.metric;
        in.inputs.groundTemp = c.ground;
        in.results.temperaturePenalty = {c.penalty, c.penalty};
        const ReportLabels l = boreholeReportLabels(QStringLiteral("rptBH"), in, kToday);
        EXPECT_EQ(l.value(QStringLiteral("LongTermSoilTemperaturesCoolingTextLabel")), QString::fromUtf8(c.text))
            << c.ground << ' ' << c.penalty;
    }
    // A layout name that is not a borehole report gives no labels at all.
    EXPECT_TRUE(boreholeReportLabels(QStringLiteral("rptHZ"), BoreholeReportInput{}, kToday).isEmpty());
}

TEST_F(BoreholeReportTest, LinkAndUnitCaptions)
{
    BoreholeReportInput in = calculated(true);
    report::Document doc = buildBoreholeReport(true, in, kToday);
    // Unlinked: the words themselves, no temperatures, the layout's loads file.
    EXPECT_EQ(labelText(doc, "ManufacturerTextLabel"), QStringLiteral("Manufacturer"));
    // With no link the load temperature labels stay empty.
    EXPECT_EQ(labelText(doc, "WALoadTempCoolLabel"), QString());
    EXPECT_EQ(labelText(doc, "LoadsFilenameLabel"), QStringLiteral("Untitled.zon"));
    EXPECT_EQ(labelText(doc, "LoadsFileLabel"), QStringLiteral("Loads File"));
    EXPECT_EQ(labelText(doc, "PumpCOPLabel"), QStringLiteral("Heat Pump COP:"));
    // The concise form's caption ends with a colon; the detailed one does not.
    EXPECT_EQ(labelText(buildBoreholeReport(false, in, kToday), "LoadsFileLabel"), QStringLiteral("Loads File:"));

    // Linked: the load temperatures print as the loads window shows them, in its units.
    in.link.kind = DesignReportLink::Kind::AverageBlock;
    in.link.loadTemps = {QStringLiteral("67 °F"), QStringLiteral("70 °F"), QStringLiteral("55 °F"),
                         QStringLiteral("100 °F")};
    in.link.loadsFile = QStringLiteral("north.zon");
    doc = buildBoreholeReport(true, in, kToday);
    // Linked temperatures are printed as the given texts, with no conversion.
    EXPECT_EQ(labelText(doc, "WALoadTempCoolLabel"), QStringLiteral("67 °F"));
    EXPECT_EQ(labelText(doc, "WALoadTempHeatLabel"), QStringLiteral("70 °F"));
    EXPECT_EQ(labelText(doc, "WWLoadTempCoolLabel"), QStringLiteral("55 °F"));
    EXPECT_EQ(labelText(doc, "WWLoadTempHeatLabel"), QStringLiteral("100 °F"));
    EXPECT_EQ(labelText(doc, "LoadsFilenameLabel"), QStringLiteral("north.zon"));
    in.metric = false;
    doc = buildBoreholeReport(true, in, kToday);
    // Turning metric off leaves the linked texts as they were given.
    EXPECT_EQ(labelText(doc, "WALoadTempCoolLabel"), QStringLiteral("67 °F"));
    // The caption for the pump COP changes with the units: "Heat Pump COP:" for metric, "Heat Pump
    // EER/COP:" otherwise.
    EXPECT_EQ(labelText(doc, "PumpCOPLabel"), QStringLiteral("Heat Pump EER/COP:"));
}

TEST_F(BoreholeReportTest, ConciseFitsOnePageDetailedTwoAndPrintsItsFigures)
{
    const BoreholeReportInput in = calculated(false);
    const report::Document concise = buildBoreholeReport(false, in, kToday);
    const report::Document detailed = buildBoreholeReport(true, in, kToday);
    // The same input fills one page in the concise form and two in the detailed form.
    EXPECT_EQ(report::paginate(concise).size(), 1);
    EXPECT_EQ(report::paginate(detailed).size(), 2);

    QTemporaryDir dir;
    const QString total = labelText(concise, "TotalLengthCoolingTextLabel");
    // A total length other than "0.0" shows the calculation produced a design, so finding it in
    // the PDF means real figures were printed.
    EXPECT_NE(total, QStringLiteral("0.0"));
    for (const auto &[doc, name] : {std::pair{&concise, "concise.pdf"}, std::pair{&detailed, "detailed.pdf"}}) {
        QString error;
        const std::optional<QString> printed = printedText(*doc, dir.path(), QString::fromLatin1(name), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // With no pdftotext the rest of the test is skipped, not failed.
        if (!printed)
            GTEST_SKIP() << "pdftotext is not available";
        const QString &text = *printed;
        EXPECT_TRUE(text.contains(QStringLiteral("Borehole Design Project Report"))) << name;
        EXPECT_TRUE(text.contains(total)) << name;
        EXPECT_TRUE(text.contains(QStringLiteral("North Campus"))) << name;
        EXPECT_TRUE(text.contains(QStringLiteral("Turbulent"))) << name;
    }
}

} // namespace

TEST_F(BoreholeReportTest, FluidPrintsThePercentageAsItsBoxShowsIt)
{
    BoreholeReportInput in = calculated(false);
    in.fluidName = QStringLiteral("Propylene Glycol");
    in.inputs.percentAntifreeze = 22.5;
    // A decimal-comma locale shows the comma in the box; the report keeps it.
    in.antifreezeShown = QStringLiteral("22,5");
    // The box's text is used as it stands, comma included, before the percent sign.
    EXPECT_EQ(labelText(buildBoreholeReport(true, in, kToday), "FluidTypeTextLabel"),
              QStringLiteral("22,5% Propylene Glycol"));
    // Without the box's text the value is written out in the user's locale.
    in.antifreezeShown.clear();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // With no box text the percentage is formatted in the default locale, here German, giving
    // "22,5".
    const QString fallback = labelText(buildBoreholeReport(false, in, kToday), "FluidTypeTextLabel");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(fallback, QStringLiteral("22,5% Propylene Glycol"));
}
