/*
 * Fills the labels of the two horizontal report layouts, "rptHZ" (detailed) and "rptHZShort", from
 * the texts and values the window shows, looked up by control name through ShownControls. Control
 * array members are named "array_index" by el, and report fields are a stem plus "Label",
 * "TextLabel" or a cooling or heating suffix. horizontalReportLabels gives an empty set for any
 * other layout name. buildHorizontalReport combines these labels with the common report labels and
 * fills the chosen layout.
 */
#include "design/horizontal/hzReport.h"

#include "reports/ZoneReports.h"

#include <QLocale>

namespace quenlo {

namespace {

// With colon set, a ":" is appended to the report text of the given id.
QString res(int id, bool colon = false) { return reportText(id) + (colon ? QStringLiteral(":") : QString()); }

// For example, el("PASeparationText", 1) gives "PASeparationText_1".
QString el(const char *array, int i) { return QString::fromLatin1(array) + u'_' + QString::number(i); }

bool isSlinky(const ShownControls &s)
{
    // Configuration options 3 and 4 count as slinky here; options 0 to 2 are the layer counts used
    // by horizontalPipeLayout.
    return s.isSelected(el("PAConfigurationOption", 3)) || s.isSelected(el("PAConfigurationOption", 4));
}

// The number a text begins with, 0 when it begins with none.
double leadingNumber(const QString &text)
{
    // The scan takes digits and at most one decimal point of the current locale, then parses that
    // prefix in the same locale. With "." as the decimal point, "12.5 in" gives 12.5. "-3" gives 0
    // because the sign stops the scan at once, and the empty prefix fails to parse.
    const QString t = text.trimmed();
    int n = 0;
    bool dot = false;
    while (n < t.size() && (t[n].isDigit() || (!dot && t[n] == QLocale().decimalPoint().front()))) {
        dot = dot || !t[n].isDigit();
        ++n;
    }
    bool ok = false;
    const double v = QLocale().toDouble(t.left(n), &ok);
    return ok ? v : 0.0;
}

} // namespace

QString horizontalPipeLayout(const ShownControls &s)
{
    // Each of the two slinky options has its own report text, and no offset text is added.
    if (isSlinky(s))
        return res(s.isSelected(el("PAConfigurationOption", 3)) ? 5040 : 5041);
    const QString pipes = s.text(el("PAInTrenchConfigurationLabel", 3));
    QString layout;
    // The first selected option among 0 to 2 gives the layer count. For example, option 1 with a
    // pipes label of "12" gives "2 x 6". One layer shows the label text as it is, unparsed. With
    // none of these options selected the layout stays empty.
    for (int layers = 1; layers <= 3; ++layers) {
        if (!s.isSelected(el("PAConfigurationOption", layers - 1)))
            continue;
        layout = QString::number(layers) + QStringLiteral(" x ")
            + (layers == 1 ? pipes : generalNumber(leadingNumber(pipes) / layers));
        break;
    }
    // The offset text is appended after two spaces, even when the layout is empty.
    if (s.isSelected(QStringLiteral("PAOffsetCheck")))
        layout += QStringLiteral("  ") + res(5035);
    return layout;
}

ReportLabels horizontalReportLabels(const QString &layoutName, const HorizontalReportInput &in, const QDate &today)
{
    ReportLabels l;
    const bool detailed = layoutName == u"rptHZ";
    // Any other layout name gets no labels.
    if (!detailed && layoutName != u"rptHZShort")
        return l;
    const ShownControls &s = in.shown;
    auto text = [&s](const char *name) { return s.text(QString::fromLatin1(name)); };
    auto value = [&s](const char *box, const char *unit) {
        return s.value(QString::fromLatin1(box), QString::fromLatin1(unit));
    };
    auto put = [&l](const char *name, const QString &t) { l.insert(QString::fromLatin1(name), t); };

    put("TitleLabel",
        designReportCaption(5001) + QStringLiteral(" - ") + QLocale().toString(today, QLocale::ShortFormat));

    // Result rows: stem of the report, array of the window.
    const std::pair<const char *, const char *> rows[] = {
        {"TrenchNumber", "CATrenchNumberLabel"},
        {"SingleTrenchLength", "CATrenchLengthLabel"},
        {"TotalPipeLength", "CATotalPipeLengthLabel"},
        {"SingleTrenchPipeLength", "CAPipeLengthPerTrenchLabel"},
        {"GroundTemperatureChange", "CASoilTempChangeLabel"},
    };
    // Member 2 of each array gives the row caption, member 0 the cooling value and member 1 the
    // heating value.
    for (const auto &[stem, array] : rows) {
        const QString st = QString::fromLatin1(stem);
        l.insert(st + QStringLiteral("Label"), s.text(el(array, 2)));
        l.insert(st + QStringLiteral("CoolingTextLabel"), s.text(el(array, 0)));
        l.insert(st + QStringLiteral("HeatingTextLabel"), s.text(el(array, 1)));
    }

    put("ThermalConductivityLabel", res(2445, true));
    put("ThermalConductivityTextLabel", value("SOThermalConductivityText", "SOThermalConductivityUnitsLabel"));
    put("ThermalDiffusivityLabel", res(5139, true));
    put("ThermalDiffusivityTextLabel", value("SOThermalDiffusivityText", "SOThermalDiffusivityUnitsLabel"));
    // Only the detailed layout shows the air temperature swing and the extreme days. Winter reads
    // the coldest-day box (_1), summer the warmest-day box (_0).
    if (detailed) {
        put("RegionalSwingLabel", res(3312));
        put("RegionalSwingTextLabel", value("SOAirTempSwingText", "SOSwingdegCLabel"));
        put("WinterLabel", res(3313));
        put("SummerLabel", res(3314));
        put("ExtremeDayLabel", res(9116));
        put("ExtremeDayWinterLabel", text("SODayText_1"));
        put("ExtremeDaySummerLabel", text("SODayText_0"));
    }

    // Piping: the concise form puts the pipe type after the flow type.
    const QString pipeSize = text("PIPipeDiameterCombo");
    const QString pipeType = text("PIPipeResistanceCombo_0");
    const QString flowType = text("PIPipeResistanceCombo_1");
    put("PipeSizeLabel", res(2436));
    // The detailed form puts the pipe type after the size instead.
    put("PipeSizeTextLabel", detailed ? pipeSize + QStringLiteral(" - ") + pipeType : pipeSize);
    put("FlowTypeLabel", res(2437));
    put("FlowTypeTextLabel", detailed ? flowType : flowType + QStringLiteral(" - ") + pipeType);
    put("PipeResistanceLabel", res(2408));
    put("PipeResistanceTextLabel", value("PIPipeResistanceText", "PIPipeResistanceUnitsLabel"));

    put("TrenchLayoutLabel", res(5011));
    put("NumberOfTrenchesLabel", res(5005, true));
    put("NumberOfTrenchesTextLabel", text("PASeparationLabel_4"));
    const char *const trench[3] = {"TrenchSeparation", "TrenchDepth", "TrenchWidth"};
    // Members 0 to 2 give separation, depth and width. Each row's caption comes from the
    // separation label, and its value joins the box to its units label.
    for (int i = 0; i < 3; ++i) {
        const QString st = QString::fromLatin1(trench[i]);
        l.insert(st + QStringLiteral("Label"), s.text(el("PASeparationLabel", i)));
        l.insert(st + QStringLiteral("TextLabel"), s.value(el("PASeparationText", i), el("PASeparationUnitsLabel", i)));
    }

    // Pipe configuration in the trench: a loop shows its pitch and diameter, a standard
    // configuration the separations it uses; a row it does not use reads one blank.
    const bool slinky = isSlinky(s);
    put("PipeConfigurationInTrenchLabel", res(5012));
    put("PipeConfigurationLabel", res(5037, true));
    put("PipeConfigurationTextLabel", res(slinky ? 3407 : 5039));
    put("PipeLayoutLabel", slinky ? res(5038, true) : res(5038) + QStringLiteral(" [X x Y]:"));
    put("PipeLayoutTextLabel", horizontalPipeLayout(s));
    // A slinky always shows its loop box, whether or not the box is enabled. A standard
    // configuration shows its box only when that box is enabled; otherwise both fields read one
    // blank. For example, straight pipes use box 1 with caption 5016 for the first row, and a
    // slinky uses box 0 with caption 5017.
    auto inTrench = [&](const char *stem, int loopBox, int loopCaption, int box, int caption) {
        const QString st = QString::fromLatin1(stem);
        QString label = QStringLiteral(" ");
        QString value_ = QStringLiteral(" ");
        const int shownBox = slinky ? loopBox : box;
        if (slinky || s.isEnabled(el("PAInTrenchConfigurationText", box))) {
            label = res(slinky ? loopCaption : caption, true);
            value_ = s.value(el("PAInTrenchConfigurationText", shownBox),
                             el("PAInTrenchConfigurationUnitsLabel", shownBox));
        }
        l.insert(st + QStringLiteral("Label"), label);
        l.insert(st + QStringLiteral("TextLabel"), value_);
    };
    inTrench("PipeVerticalSeparationOrPitch", 0, 5017, 1, 5016);
    inTrench("PipeHorizontalSeparationOrDiameter", 1, 5018, 2, 5034);

    put("PredictionTimeLabel", res(2509));
    put("TimeLabel", res(2510));
    put("TimeTextLabel", value("PATimeText", "PATimeUnitsLabel"));
    put("LongTermSoilTemperaturesLabel", res(9317, true));
    put("LongTermSoilTemperaturesCoolingLabel", res(2839, true));
    put("LongTermSoilTemperaturesHeatingLabel", res(2840, true));
    const QString unit = text("SOGroundTempUnitsLabel");
    // Penalty index 0 is cooling and 1 is heating; both rows use the ground temperature's shown
    // unit label.
    put("LongTermSoilTemperaturesCoolingTextLabel",
        longTermSoilTemperature(in.groundTemp, in.penalty[0], in.metric, unit));
    put("LongTermSoilTemperaturesHeatingTextLabel",
        longTermSoilTemperature(in.groundTemp, in.penalty[1], in.metric, unit));

    put("OptionalCoolingTowerLabel", text("CAHybridFrame"));
    put("LoadBalanceLabel", res(2141));
    put("LoadBalanceTextLabel", text("CAPercentHybridLabel_0"));
    const std::pair<const char *, const char *> tower[] = {
        {"CondenserCapacity", "CACondenserCapacityLabel"},
        {"CoolingTowerFlowRate", "CACoolingTowerFlowRateLabel"},
        {"CoolingRange", "CACoolingTowerRangeLabel"},
        {"CoolingTowerHours", "CACoolingTowerHoursLabel"},
    };
    // Tower rows have no heating value: member 2 is the caption and member 0 the value.
    for (const auto &[stem, array] : tower) {
        const QString st = QString::fromLatin1(stem);
        l.insert(st + QStringLiteral("Label"), s.text(el(array, 2)));
        l.insert(st + QStringLiteral("TextLabel"), s.text(el(array, 0)));
    }
    put("CoolingTowerPumpLabel", res(2622, true));
    put("CoolingTowerPumpTextLabel", value("EKWPumpPowerText_3", "EKWPumpPowerUnitsLabel_3"));
    put("CoolingTowerFanLabel", res(2623, true));
    put("CoolingTowerFanTextLabel", value("EKWPumpPowerText_5", "EKWPumpPowerUnitsLabel_5"));
    return l;
}

report::Document buildHorizontalReport(bool detailed, const HorizontalReportInput &in, const QDate &today)
{
    // The same name picks both the layout and the label set, so the detailed flag decides which of
    // the two layouts horizontalReportLabels fills.
    const QString name = detailed ? QStringLiteral("rptHZ") : QStringLiteral("rptHZShort");
    return FillDesignReport(name, commonReportLabels(name, shownReportCommon(in.shown, in.project, in.metric, in.link)),
                            horizontalReportLabels(name, in, today), designReportCaption(5001));
}

} // namespace quenlo
