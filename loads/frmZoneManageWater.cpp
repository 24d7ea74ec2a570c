#include "loads/frmZoneManageWater.h"

#include "engine/units.h"
#include "platform/numbers.h"

#include <cmath>

namespace quenlo {

namespace {

constexpr double kLitresPerGallon = 3.785412;

bool isTemperature(DesignWaterBox box) { return box != DesignWaterBox::FlowPerTon; }

} // namespace

const DesignWaterRule &designWaterRule(DesignWaterBox box)
{
    for (const DesignWaterRule &rule : kDesignWaterRules)
        if (rule.box == box)
            return rule;
    return kDesignWaterRules.front();
}

double designWaterToStored(DesignWaterBox box, double shown, bool metric)
{
    if (!metric)
        return shown;
    return isTemperature(box) ? units::toFahrenheit(shown) : shown / kLitresPerGallon;
}

double designWaterToShown(DesignWaterBox box, double stored, bool metric)
{
    if (!metric)
        return stored;
    return isTemperature(box) ? units::toCelsius(stored) : stored * kLitresPerGallon;
}

QString designWaterText(DesignWaterBox box, double stored, bool metric, const QLocale &locale)
{
    return formatNumber(designWaterToShown(box, stored, metric), u"###0.0", locale);
}

DesignWaterEdit designWaterChanged(DesignWaterBox box, const QString &text, bool metric, bool settingUnits,
                                   const QLocale &locale)
{
    DesignWaterEdit edit;
    if (settingUnits)
        return edit;
    const ParsedNumber typed = parseNumber(text, locale);
    if (typed.status == ParseStatus::NotANumber) {
        edit.stored = 0.0;
        return edit;
    }
    if (!typed.ok())
        return edit;
    const double value = designWaterToStored(box, typed.value, metric);
    if (!std::isfinite(value))
        return edit;
    const DesignWaterRule &rule = designWaterRule(box);
    if (value < rule.minimum || value > rule.maximum) {
        edit.stored = rule.replacement;
        edit.rewrite = designWaterText(box, rule.replacement, metric, locale);
    } else {
        edit.stored = value;
    }
    return edit;
}

DesignWaterEdit designWaterFinished(DesignWaterBox box, DesignWaterFinish how, double stored, const QString &text,
                                    bool metric, bool settingUnits, bool focusOnPumpList, const QLocale &locale)
{
    DesignWaterEdit edit;
    edit.focusPumpList = how == DesignWaterFinish::Enter;
    // Enter has done the work when the focus then leaves for the heat pump list.
    if (settingUnits || (how == DesignWaterFinish::Leave && focusOnPumpList))
        return edit;
    const DesignWaterRule &rule = designWaterRule(box);
    if (isTemperature(box)) {
        if (stored == 32.0 || stored == 0.0) {
            const double value = Val(text) == 0.0 ? rule.zeroValue : stored;
            edit.stored = value;
            edit.rewrite = designWaterText(box, value, metric, locale);
        }
    } else if (stored == 0.0) {
        edit.stored = rule.zeroValue;
        edit.rewrite = designWaterText(box, rule.zeroValue, metric, locale);
    }
    edit.markUnsaved = true;
    edit.updatePumps = how == DesignWaterFinish::Leave;
    return edit;
}

} // namespace quenlo
