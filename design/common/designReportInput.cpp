#include "design/common/designReportInput.h"

#include "shell/LoadsForm.h"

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

DesignReportLink designReportLink(const LoadsForm *loads, const ModePair &airTemps, const ModePair &waterTemps)
{
    DesignReportLink link;
    if (!loads)
        return link;
    const bool zones = loads->isZoneManager();
    link.kind = zones ? DesignReportLink::Kind::ZoneManager : DesignReportLink::Kind::AverageBlock;
    auto shown = [loads](const char *name) {
        const auto *combo = qobject_cast<const QComboBox *>(loads->loadsControl(QString::fromLatin1(name)));
        return combo ? combo->currentText() : QString();
    };
    link.manufacturer = shown(zones ? "HPManufacturerCombo" : "LOMfgCombo");
    link.series = shown(zones ? "HPSeriesCombo" : "LOSeriesCombo");
    link.loadsFile = loads->workingZoneFile;
    link.loadTemps = {airTemps[0], airTemps[1], waterTemps[0], waterTemps[1]};
    return link;
}

} // namespace quenlo
