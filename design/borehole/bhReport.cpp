/*
 * Builds the borehole design report's texts from stored English values. boreholeReportCommon fills
 * the fields shared with the other design reports: the results table, fluid, ground temperature,
 * pipe size and powers. boreholeReportLabels fills the label map of the rptBH and rptBHShort
 * layouts, and buildBoreholeReport hands both to FillDesignReport. Input boxes reuse shownText, so
 * they read as the window shows them. Captions come from reportText by id, with the metric or the
 * English id picked by the metric flag.
 */
#include "design/borehole/bhReport.h"

#include "design/borehole/bhInputs.h"
#include "engine/units.h"
#include "platform/numbers.h"
#include "reports/ZoneReports.h"

#include <QLocale>

namespace quenlo {

using namespace units;

namespace {

// Appends the chosen system's unit text after one space.
QString withUnit(const QString &value, int metricId, int englishId, bool metric)
{
    return value + u' ' + reportText(metric ? metricId : englishId);
}

// The value is formatted as the window's box formats it, then the unit is added.
QString box(BHInput id, double stored, int metricId, int englishId, bool metric)
{
    return withUnit(shownText(id, stored, metric), metricId, englishId, metric);
}

QString caption(int metricId, int englishId, bool metric, bool colon = false)
{
    return reportText(metric ? metricId : englishId) + (colon ? QStringLiteral(":") : QString());
}

// An index outside [0, count) gives an empty text rather than reading an id beyond the list; for
// example, pipe size −1 shows nothing.
QString listText(int firstId, int count, int index)
{
    return index >= 0 && index < count ? reportText(firstId + index) : QString();
}

// The window's three extra power boxes read here hold input powers, shown in kW.
QString power(double kw) { return formatNumber(kw, u"###0.0") + u' ' + reportText(2605); }

} // namespace

DesignReportCommon boreholeReportCommon(const BoreholeReportInput &in)
{
    const bool m = in.metric;
    const BoreholeDesignInputs &x = in.inputs;
    const BoreholeDesignResults &r = in.results;
    DesignReportCommon c;
    c.project = in.project;
    c.metric = m;
    c.link = in.link;

    // Each factor is 1 in English units, so one expression serves both systems.
    const double lengthFactor = m ? kMetresPerFoot : 1.0;
    const double powerFactor = m ? kKwPerKbtuh : 1.0;
    const double flowFactor = m ? kLitresPerGallon : 1.0;
    auto temperature = [m](double f) { return m ? toCelsius(f) : f; };
    // value is called with 0 for the cooling column and 1 for the heating column.
    auto pair = [](int metricId, int englishId, bool metric, auto value) {
        return ReportResultRow{reportText(metric ? metricId : englishId), value(0), value(1)};
    };
    // Cooling efficiency: an EER in English units, a COP in metric.
    const double efficiency = m ? 1.0 : kEerPerCop;
    const ExtraPower &extra = x.extraPower;
    c.results = {
        pair(2104, 2105, m, [&](int i) { return formatNumber(r.lengths[i] * lengthFactor, u"###0.0"); }),
        pair(2109, 2110, m, [&](int i) { return formatNumber(temperature(x.inletTemp[i]), u"###0.0"); }),
        pair(2111, 2112, m, [&](int i) { return formatNumber(temperature(r.outletTemp[i]), u"###0.0"); }),
        pair(2122, 2123, m, [&](int i) { return formatNumber(r.totalCapacity[i] * powerFactor, u"###0.0"); }),
        pair(2113, 2114, m, [&](int i) { return formatNumber(r.peakLoad[i] * powerFactor, u"###0.0"); }),
        pair(2115, 2115, m,
             [&](int i) {
                 // Extra power 0 and 2 are added to the unit power in both modes. With a tower
                 // share in cooling, entries 3 and 5 (the tower pump and fan, as the labels below
                 // show) are added too; for example, 10 + 1 + 0.5 + 0.4 + 0.6 = 12.5.
                 double demand = r.unitPower[i] + extra[0] + extra[2];
                 if (i == 0 && in.tower.hybridPercent != 0)
                     demand += extra[3] + extra[5];
                 return formatNumber(demand, u"###0.0");
             }),
        pair(2116, 9102, m,
             [&](int i) { return formatNumber(r.unitCOP[i] * (i == 0 ? efficiency : 1.0), u"####0.0"); }),
        pair(2118, 9103, m,
             [&](int i) { return formatNumber(r.systemCOP[i] * (i == 0 ? efficiency : 1.0), u"####0.0"); }),
        pair(2120, 2121, m, [&](int i) { return formatNumber(r.systemFlow[i] * flowFactor, u"###0.0"); }),
    };
    c.flowRate = box(BHInput::FlowRate, x.flowRate, 2209, 2210, m);
    // The percent the window shows is used when given; otherwise the stored value is formatted by
    // generalNumber.
    const QString percent = in.antifreezeShown.isEmpty() ? generalNumber(x.percentAntifreeze) : in.antifreezeShown;
    // For example, "20% " followed by the fluid name.
    c.fluid = percent + QStringLiteral("% ") + in.fluidName;
    c.specificHeat = box(BHInput::SpecificHeat, x.fluidSpecificHeat, 2217, 2218, m);
    c.density = box(BHInput::Density, x.fluidDensity, 2220, 2221, m);
    c.groundTemp = box(BHInput::GroundTemp, x.groundTemp, 2205, 2206, m);
    c.pipeSize = listText(2418, kPipeSizeCount, x.pipeSize);
    c.pumpPower = power(extra[0]);
    c.additionalPower = power(extra[2]);
    return c;
}

ReportLabels boreholeReportLabels(const QString &layoutName, const BoreholeReportInput &in, const QDate &today)
{
    ReportLabels l;
    // Only the two borehole layouts get labels; any other name returns an empty map.
    const bool detailed = layoutName == u"rptBH";
    if (!detailed && layoutName != u"rptBHShort")
        return l;
    const bool m = in.metric;
    const BoreholeDesignInputs &x = in.inputs;
    const BoreholeDesignResults &r = in.results;
    const HybridTowerState &t = in.tower;

    l.insert(QStringLiteral("TitleLabel"),
             designReportCaption(2001) + QStringLiteral(" - ") + QLocale().toString(today, QLocale::ShortFormat));

    // The bore count is rows times columns; for example, 4 × 5 = 20.
    const double bores = x.patternRows[0] * x.patternRows[1];
    const double lengthFactor = m ? kMetresPerFoot : 1.0;
    auto row = [&](const char *stem, const QString &caption_, const QString &cooling, const QString &heating) {
        const QString s = QString::fromLatin1(stem);
        l.insert(s + QStringLiteral("Label"), caption_);
        l.insert(s + QStringLiteral("CoolingTextLabel"), cooling);
        l.insert(s + QStringLiteral("HeatingTextLabel"), heating);
    };
    const QString boreCount = formatNumber(bores, u"###0");
    row("BoreholeNumber", reportText(2106), boreCount, boreCount);
    auto boreLength = [&](int i) {
        // With no bores the text is "0.0" instead of a division by zero. Otherwise, for example,
        // 2000 ft over 20 bores gives 100.0 ft, or 30.5 m when metric.
        return bores != 0 ? formatNumber(r.lengths[i] / bores * lengthFactor, u"###0.0") : QStringLiteral("0.0");
    };
    row("BoreholeLength", caption(2107, 2108, m), boreLength(0), boreLength(1));
    row("GroundTemperatureChange", caption(2150, 2151, m, true), groundChangeText(r.temperaturePenalty[0], m),
        groundChangeText(r.temperaturePenalty[1], m));

    const QString pipeSize = listText(2418, kPipeSizeCount, x.pipeSize);
    const QString pipeType = listText(2409, kPipeTypeCount, x.pipeType);
    const QString flowType = listText(2450, 3, x.flowType);
    // The detailed layout joins the pipe type to the pipe size, and the short layout joins it to
    // the flow type instead.
    const std::pair<const char *, QString> texts[] = {
        {"ThermalConductivityLabel", reportText(2445) + u':'},
        {"ThermalConductivityTextLabel", box(BHInput::SoilConductivity, x.soilConductivity, 2306, 2428, m)},
        {"ThermalDiffusivityLabel", reportText(5139) + u':'},
        {"ThermalDiffusivityTextLabel", box(BHInput::SoilDiffusivity, x.soilDiffusivity, 2309, 2310, m)},
        {"PipeSizeLabel", reportText(2436)},
        {"PipeSizeTextLabel", detailed ? pipeSize + QStringLiteral(" - ") + pipeType : pipeSize},
        {"FlowTypeLabel", reportText(2437)},
        {"FlowTypeTextLabel", detailed ? flowType : flowType + QStringLiteral(" - ") + pipeType},
        {"PipeResistanceLabel", reportText(2408)},
        {"PipeResistanceTextLabel", box(BHInput::PipeResistance, x.pipeResistance, 2404, 2405, m)},
        {"ConfigurationLabel", reportText(2429) + u':'},
        {"ConfigurationTextLabel", listText(2430, 2, x.pipeConfiguration)},
        {"RadialPlacementLabel", reportText(2432) + u':'},
        {"RadialPlacementTextLabel", listText(2433, 3, x.pipePlacement)},
        {"BoreholeDiameterLabel", reportText(2424)},
        {"BoreholeDiameterTextLabel", box(BHInput::BoreholeDiameter, x.boreholeDiameter, 2416, 2417, m)},
        {"GroutThermalConductivityLabel", reportText(2426)},
        {"GroutThermalConductivityTextLabel", box(BHInput::GroutConductivity, x.groutConductivity, 2427, 2428, m)},
        {"BoreholeThermalResistanceLabel", reportText(2403)},
        {"BoreholeThermalResistanceTextLabel", box(BHInput::BoreholeResistance, x.boreholeResistance, 2404, 2405, m)},
        {"PatternLabel", reportText(2006)},
        {"ArrangementLabel", reportText(2502) + u':'},
        {"ArrangementTextLabel",
         formatNumber(x.patternRows[0], u"###0") + QStringLiteral(" x ") + formatNumber(x.patternRows[1], u"###0")},
        {"BoreholeSeparationLabel", reportText(2506)},
        {"BoreholeSeparationTextLabel",
         withUnit(formatNumber(x.boreSeparation * lengthFactor, u"###0.0"), 3306, 3307, m)},
        {"BoresPerCircuitLabel", reportText(2507) + u':'},
        {"BoresPerCircuitTextLabel", formatNumber(x.boresPerLoop, u"###0")},
        {"PredictionTimeLabel", reportText(2509)},
        {"TimeLabel", reportText(2510)},
        {"TimeTextLabel", formatNumber(x.predictionYears, u"###0.0") + u' ' + reportText(2511)},
        {"LongTermSoilTemperaturesLabel", reportText(9317) + u':'},
        {"LongTermSoilTemperaturesCoolingLabel", reportText(2839) + u':'},
        {"LongTermSoilTemperaturesHeatingLabel", reportText(2840) + u':'},
        {"OptionalCoolingTowerLabel", reportText(2140)},
        {"LoadBalanceLabel", reportText(2141)},
        {"LoadBalanceTextLabel", QString::number(t.hybridPercent) + QStringLiteral(" %")},
        {"CondenserCapacityLabel", caption(2142, 2143, m, true)},
        {"CondenserCapacityTextLabel", formatNumber(t.condenserCapacity * (m ? kKwPerKbtuh : 1.0), u"###0.0")},
        {"CoolingTowerFlowRateLabel", caption(2144, 2145, m, true)},
        {"CoolingTowerFlowRateTextLabel", formatNumber(t.towerFlowRate * (m ? kLitresPerGallon : 1.0), u"###0.0")},
        {"CoolingRangeLabel", caption(2146, 2147, m, true)},
        {"CoolingRangeTextLabel", formatNumber(m ? toKelvinDifference(t.coolingRange) : t.coolingRange, u"###0.0")},
        {"CoolingTowerHoursLabel", reportText(2148) + u':'},
        {"CoolingTowerHoursTextLabel", formatNumber(t.towerHours, u"####0")},
        {"CoolingTowerPumpLabel", reportText(2622) + u':'},
        {"CoolingTowerPumpTextLabel", power(x.extraPower[3])},
        {"CoolingTowerFanLabel", reportText(2623) + u':'},
        {"CoolingTowerFanTextLabel", power(x.extraPower[5])},
    };
    // Each name is the layout's label name, and its text replaces any entry already in the map.
    for (const auto &[name, text] : texts)
        l.insert(QString::fromLatin1(name), text);

    // The undisturbed ground temperature less the long-term penalty, in the report's units.
    const QString unit = reportText(m ? 2205 : 2206);
    const char *const longTerm[2]
        = {"LongTermSoilTemperaturesCoolingTextLabel", "LongTermSoilTemperaturesHeatingTextLabel"};
    for (int i = 0; i < 2; ++i) {
        const double penalty = r.temperaturePenalty[i];
        // Metric converts the ground temperature to °C and the penalty as a difference, with no
        // offset. For example, 50 °F less a 9 °F penalty gives 10 − 5 = 5.0 °C, while English
        // gives 41.0.
        const double soil = m ? toCelsius(x.groundTemp) - toKelvinDifference(penalty) : x.groundTemp - penalty;
        l.insert(QString::fromLatin1(longTerm[i]), shortOneDecimal(soil) + u' ' + unit);
    }
    return l;
}

report::Document buildBoreholeReport(bool detailed, const BoreholeReportInput &in, const QDate &today)
{
    // The detailed flag picks the layout, and the same name selects which label set is filled.
    const QString name = detailed ? QStringLiteral("rptBH") : QStringLiteral("rptBHShort");
    // The common labels come from the shared builder and the borehole ones from
    // boreholeReportLabels; caption 2001 serves as the report's title.
    return FillDesignReport(name, commonReportLabels(name, boreholeReportCommon(in)),
                            boreholeReportLabels(name, in, today), designReportCaption(2001));
}

} // namespace quenlo
