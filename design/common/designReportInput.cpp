#include "design/common/designReportInput.h"

#include "engine/units.h"
#include "platform/numbers.h"
#include "shell/LoadsForm.h"
#include "shell/widgetHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace quenlo {

ShownControls shownControls(const QWidget &window)
{
    ShownControls shown;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || shown.texts.contains(name))
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        else if (const auto *box = qobject_cast<const QLineEdit *>(w))
            text = box->text();
        else if (const auto *combo = qobject_cast<const QComboBox *>(w))
            text = combo->currentText();
        else if (const auto *frame = qobject_cast<const QGroupBox *>(w))
            text = frame->title();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            text = button->text();
            if (button->isChecked())
                shown.selected.insert(name);
        } else
            continue;
        shown.texts.insert(name, text);
        if (!w->isEnabled())
            shown.disabled.insert(name);
    }
    return shown;
}

QString loadsInletTemperature(const LoadsForm &loads, int k)
{
    if (loads.isZoneManager())
        return loads.controlText(controlName("HPLoadInletText", k)) + u' '
            + loads.controlText(controlName("HPLoadInletUnitsLabel", k));
    const double fahrenheit = k < 2 ? loads.inletLoadAirTemp(k) : loads.inletLoadWaterTemp(k - 2);
    // The value goes in the units its caption names.
    const QString value = loads.MetricCheck() ? formatNumber(units::toCelsius(fahrenheit), u"##0.0")
                                              : generalNumber(fahrenheit);
    return value + u' ' + loads.controlText(controlName("LOInletLoadsUnitsLabel", k));
}

DesignReportLink designReportLink(const LoadsForm *loads)
{
    DesignReportLink link;
    if (!loads)
        return link;
    const bool zones = loads->isZoneManager();
    link.kind = zones ? DesignReportLink::Kind::ZoneManager : DesignReportLink::Kind::AverageBlock;
    link.manufacturer = loads->controlText(QLatin1String(zones ? "HPManufacturerCombo" : "LOMfgCombo"));
    link.series = loads->controlText(QLatin1String(zones ? "HPSeriesCombo" : "LOSeriesCombo"));
    link.loadsFile = loads->workingZoneFile;
    for (int k = 0; k < 4; ++k)
        link.loadTemps[std::size_t(k)] = loadsInletTemperature(*loads, k);
    return link;
}

} // namespace quenlo
