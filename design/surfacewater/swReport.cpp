/*
 * Turns what the surface water window shows into the text of every label of its two report
 * layouts, keyed by label name. Two fixed tables drive it: kResults gives three labels for each
 * result row from one window control array, and kSources maps each other label to a resource text,
 * a control's text, a value with its unit caption, or a frame caption with a colon.
 * surfaceWaterReportLabels walks kResults, then kSources, after the title. buildSurfaceWaterReport
 * picks the layout name, builds the common project labels for it and hands both label sets to
 * FillDesignReport.
 */
#include "design/surfacewater/swReport.h"

#include "reports/ZoneReports.h"

#include <QLocale>

namespace quenlo {

namespace {

// The colon is appended with no blank before it, so res(3212, true) is the text of resource 3212
// followed directly by ":".
QString res(int id, bool colon = false) { return reportText(id) + (colon ? QStringLiteral(":") : QString()); }

// Where a label's text comes from.
enum class From {
    Resource,     // resource a (with ":" when b is 1)
    Text,         // the text of control a
    Value,        // the text of box a, a blank, the caption of unit label b
    ColonCaption, // the caption of control a with ":"
};

// One report label and where its text comes from: a and b name window controls, id names a
// resource.
struct Source
{
    const char *label;
    From from;
    // For Resource rows only whether a is set matters; its characters are never read.
    const char *a;
    const char *b = nullptr;
    // Read only by Resource rows; 0 elsewhere.
    int id = 0;
};

// Each entry fills one label. Text and ColonCaption rows use only a; each Value row sets both a
// and b.
const Source kSources[] = {
    {"SurfaceWaterPropertiesLabel", From::Resource, nullptr, nullptr, 3501},
    {"CircuitParametersLabel", From::Resource, nullptr, nullptr, 3402},
    {"HeaderParametersLabel", From::Resource, nullptr, nullptr, 3413},
    {"NumberOfCircuitsLabel", From::Resource, nullptr, nullptr, 3104},
    {"MaxParallelCircuitsLabel", From::Resource, nullptr, nullptr, 3105},
    {"MinimumCircuitFlowRateLabel", From::Resource, "colon", nullptr, 3212},
    {"CoolingLabel1", From::Resource, nullptr, nullptr, 2203},
    {"HeatingLabel1", From::Resource, nullptr, nullptr, 2204},
    {"CoolingTextLabel1", From::Value, "FLMinFlowText_0", "FLMinFlowUnitsLabel_0"},
    {"HeatingTextLabel1", From::Value, "FLMinFlowText_1", "FLMinFlowUnitsLabel_1"},
    {"DepthOfHeaderLabel", From::Resource, nullptr, nullptr, 3305},
    {"DepthOfHeaderTextLabel", From::Value, "SOHeaderDepthText", "SOHeaderDepthUnitsLabel"},
    {"SoilTypeLabel", From::Resource, nullptr, nullptr, 3308},
    {"SoilTypeTextLabel", From::Text, "SOSoilTypeCombo"},
    {"RegionalSwingLabel", From::Resource, nullptr, nullptr, 3312},
    {"RegionalSwingTextLabel", From::Value, "SOAirTempSwingText", "SOSwingdegCLabel"},
    {"WinterLabel", From::Resource, nullptr, nullptr, 3313},
    {"SummerLabel", From::Resource, nullptr, nullptr, 3314},
    {"ExtremeDayLabel", From::Resource, nullptr, nullptr, 9116},
    {"ExtremeDayWinterLabel", From::Text, "SODayText_1"},
    {"ExtremeDaySummerLabel", From::Text, "SODayText_0"},
    {"CorrectedTempLabel", From::Resource, nullptr, nullptr, 9117},
    // The corrected temperatures take the unit of the air temperature swing, the same one.
    {"CorrectedTempWinterLabel", From::Value, "SOCorrectedTempText_1", "SOSwingdegCLabel"},
    {"CorrectedTempSummerLabel", From::Value, "SOCorrectedTempText_0", "SOSwingdegCLabel"},
    {"CircuitPipeSizeLabel", From::Resource, nullptr, nullptr, 3403},
    {"CircuitPipeSizeTextLabel", From::Text, "PILoopPipeSizeCombo"},
    {"CircuitStyleLabel", From::Resource, "colon", nullptr, 3405},
    {"CircuitHeadLossPerXLabel", From::ColonCaption, "PIHeadLossFrame"},
    {"CoolingLabel4", From::Resource, nullptr, nullptr, 2203},
    {"HeatingLabel4", From::Resource, nullptr, nullptr, 2204},
    {"CoolingTextLabel4", From::Value, "PILoopHeadLossText_0", "PILoopHeadLossUnitsLabel_0"},
    {"HeatingTextLabel4", From::Value, "PILoopHeadLossText_1", "PILoopHeadLossUnitsLabel_1"},
    {"EqvLengthLabel", From::Resource, nullptr, nullptr, 3412},
    {"EqvLengthTextLabel", From::Value, "PIExtraEqvLengthText", "PIExtraEqvLengthUnitsLabel"},
    {"MainHeaderLabel", From::Resource, nullptr, nullptr, 3424},
    {"SubHeaderLabel", From::Resource, nullptr, nullptr, 3425},
    {"HeaderPipeSizeLabel", From::Resource, nullptr, nullptr, 2438},
    {"HeaderPipeSizeTextLabel", From::Text, "PIHeaderPipeSizeCombo_0"},
    {"SubHeaderPipeSizeTextLabel", From::Text, "PIHeaderPipeSizeCombo_1"},
    {"HeaderLengthLabel", From::Resource, "colon", nullptr, 3419},
    {"InWaterLabel", From::Text, "PIHeaderLengthLabel_0"},
    {"InSoilLabel", From::Text, "PIHeaderLengthLabel_1"},
    {"InWaterTextLabel", From::Value, "PIHeaderLengthText_0", "PIHeaderLengthUnitsLabel_0"},
    {"InSoilTextLabel", From::Value, "PIHeaderLengthText_1", "PIHeaderLengthUnitsLabel_1"},
    {"InWaterSubHeaderTextLabel", From::Value, "PIHeaderLengthText_2", "PIHeaderLengthUnitsLabel_2"},
    {"InSoilSubHeaderTextLabel", From::Value, "PIHeaderLengthText_3", "PIHeaderLengthUnitsLabel_3"},
    {"HeaderHeadLossPerXLabel", From::ColonCaption, "PIHeaderHeadLossFrame_0"},
    {"CoolingLabel5", From::Resource, nullptr, nullptr, 2203},
    {"HeatingLabel5", From::Resource, nullptr, nullptr, 2204},
    {"CoolingTextLabel5", From::Value, "PIHeaderHeadLossText_0", "PIHeaderHeadLossUnitsLabel_0"},
    {"HeatingTextLabel5", From::Value, "PIHeaderHeadLossText_1", "PIHeaderHeadLossUnitsLabel_1"},
    {"SubHeaderCoolingTextLabel", From::Value, "PIHeaderHeadLossText_2", "PIHeaderHeadLossUnitsLabel_2"},
    {"SubHeaderHeatingTextLabel", From::Value, "PIHeaderHeadLossText_3", "PIHeaderHeadLossUnitsLabel_3"},
    {"NumberOfHeadersLabel", From::Resource, nullptr, nullptr, 3414},
    {"NumberOfHeadersTextLabel", From::Text, "PIHeaderNumberText_0"},
    {"NumberOfBranchHeadersTextLabel", From::Text, "PIHeaderNumberText_1"},
    {"SurfaceWaterTypeLabel", From::Resource, nullptr, nullptr, 3507},
    {"SurfaceWaterTypeTextLabel", From::Text, "WASurfaceWaterTypeCombo"},
    {"SurfaceAreaLabel", From::Resource, nullptr, nullptr, 3513},
    {"SurfaceAreaTextLabel", From::Value, "WASurfaceAreaText", "WASurfaceAreaUnitsLabel"},
    {"CircuitPipeDepthLabel", From::Resource, nullptr, nullptr, 3516},
    {"CircuitPipeDepthTextLabel", From::Value, "WALoopPipeDepthText", "WALoopPipeDepthUnitsLabel"},
    {"TemperatureAtAvgDepthLabel", From::Resource, nullptr, nullptr, 9118},
    {"WinterLabel1", From::Resource, nullptr, nullptr, 3313},
    {"SummerLabel1", From::Resource, nullptr, nullptr, 3314},
    {"CircuitLabel", From::Resource, "colon", nullptr, 9119},
    {"CircuitSummerTextLabel", From::Value, "WALoopTempText_0", "WALoopTempUnitsLabel_0"},
    {"CircuitWinterTextLabel", From::Value, "WALoopTempText_1", "WALoopTempUnitsLabel_1"},
    {"HeaderLabel", From::Resource, "colon", nullptr, 9120},
    // The primary header's temperatures; the branch header's are not printed.
    {"HeaderSummerTextLabel", From::Value, "WAHeaderTempText_0", "WAHeaderTempUnitsLabel_0"},
    {"HeaderWinterTextLabel", From::Value, "WAHeaderTempText_1", "WAHeaderTempUnitsLabel_1"},
};

// Result rows: the report's stem and the window's array; the two circuit counts take their
// captions from the resources.
struct ResultSource
{
    const char *stem;
    // The control array's name without its index: element _0 holds the cooling value, _1 the
    // heating value and _2 the row caption.
    const char *array;
    // 0 takes the caption from element _2; any other value takes it from that resource.
    int captionId = 0;
};

// For example, {"CircuitLength", "CALoopLengthLabel"} fills CircuitLengthLabel from
// CALoopLengthLabel_2, CircuitLengthCoolingTextLabel from CALoopLengthLabel_0 and
// CircuitLengthHeatingTextLabel from CALoopLengthLabel_1.
const ResultSource kResults[] = {
    {"CircuitLength", "CALoopLengthLabel"},
    {"NumberOfCircuits", "CALoopNumberLabel", 3104},
    {"MaxParallelCircuits", "CAMaxParallelLoopNumberLabel", 3105},
    {"ApproachTemp", "CAApproachTempLabel"},
    {"CircuitLoss", "CALoopLossLabel"},
    {"HeaderLoss", "CAHeaderLossLabel"},
    {"TotalLoss", "CATotalLossLabel"},
    {"PrimaryHeaderFlowRate", "CAPrimaryHeaderFlowRateLabel"},
    {"BranchHeaderFlowRate", "CABranchHeaderFlowRateLabel"},
    {"CircuitFlowRate", "CACircuitFlowRateLabel"},
};

} // namespace

ReportLabels surfaceWaterReportLabels(const QString &layoutName, const SurfaceWaterReportInput &in, const QDate &today)
{
    ReportLabels l;
    // Layout names are matched exactly: "rptSWShort" is the concise layout, "rptSW" the detailed
    // one, and any other name gets the empty label set.
    const bool concise = layoutName == u"rptSWShort";
    if (!concise && layoutName != u"rptSW")
        return l;
    const ShownControls &s = in.shown;
    // Table names are Latin-1 literals, turned into QString keys here.
    auto put = [&l](const char *name, const QString &t) { l.insert(QString::fromLatin1(name), t); };

    // Resource 3001's caption, " - ", then today's date in the current locale's short format, so
    // the title's date differs with the user's locale.
    put("TitleLabel",
        designReportCaption(3001) + QStringLiteral(" - ") + QLocale().toString(today, QLocale::ShortFormat));
    // Only the concise layout has these extra cooling and heating headings (resources 2102 and
    // 2103).
    if (concise) {
        put("CoolingLabel6", res(2102));
        put("HeatingLabel6", res(2103));
    }
    for (const ResultSource &r : kResults) {
        const QString stem = QString::fromLatin1(r.stem);
        const QString array = QString::fromLatin1(r.array) + u'_';
        // Resource captions are written without a colon, as res's default leaves it off.
        l.insert(stem + QStringLiteral("Label"), r.captionId != 0 ? res(r.captionId) : s.text(array + u'2'));
        l.insert(stem + QStringLiteral("CoolingTextLabel"), s.text(array + u'0'));
        l.insert(stem + QStringLiteral("HeatingTextLabel"), s.text(array + u'1'));
    }

    for (const Source &src : kSources) {
        // A null a becomes an empty name so that every case can read it; the Resource case tests
        // the pointer itself instead.
        const QString a = QString::fromLatin1(src.a ? src.a : "");
        QString t;
        switch (src.from) {
        case From::Resource:
            // The colon is added whenever a is set; the rows that want one carry "colon" in a as a
            // flag.
            t = res(src.id, src.a != nullptr);
            break;
        case From::Text:
            t = s.text(a);
            break;
        case From::Value:
            // b is read unchecked here, which holds because every Value row in kSources sets it.
            t = s.value(a, QString::fromLatin1(src.b));
            break;
        case From::ColonCaption:
            // The frame's caption with ":" right after it, as res adds it for resources.
            t = s.text(a) + u':';
            break;
        }
        put(src.label, t);
    }
    // The selected circuit style's caption; coil also when neither is selected.
    const bool slinky = s.isSelected(QStringLiteral("PISlinkyOption"));
    // Coil's caption is the fallback, so this label is never left empty just because no option is
    // selected.
    put("CircuitStyleTextLabel", s.text(slinky ? QStringLiteral("PISlinkyOption") : QStringLiteral("PICoilOption")));
    return l;
}

report::Document buildSurfaceWaterReport(bool detailed, const SurfaceWaterReportInput &in, const QDate &today)
{
    // detailed picks "rptSW", otherwise the concise "rptSWShort"; the same name goes to both label
    // passes so each fills the matching layout.
    const QString name = detailed ? QStringLiteral("rptSW") : QStringLiteral("rptSWShort");
    // The common labels come from the same shown controls plus the project information, the metric
    // flag and the loads link. Resource 3001's caption also heads this module's title label.
    return FillDesignReport(name, commonReportLabels(name, shownReportCommon(in.shown, in.project, in.metric, in.link)),
                            surfaceWaterReportLabels(name, in, today), designReportCaption(3001));
}

} // namespace quenlo
