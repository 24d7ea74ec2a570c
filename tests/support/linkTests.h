#pragma once
// Helpers of the tests that link design windows to a real average block loads window.

#include "loads/frmAvgBlock.h"
#include "shell/Quenlo.h"
#include "shell/modFun.h"
#include "shell/prompts.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include <memory>

namespace quenlo::test {

// A link test's program folder in dir (English locale library, zones folder, the pump
// library), English number formats and link lights that blink without waiting.
inline bool useLinkProgramFolder(const QString &dir)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("QUENLO_LCID", "409");
    if (!layOutProgramFolder(dir, {QStringLiteral("zones")}, true))
        return false;
    setProgramFolder(dir);
    linkLightTiming() = LinkLightTiming{0.0, 0.0, 0.0};
    return true;
}

// The main window of a link test: shown at a size that holds the design windows, the
// splash gone, File > Open answered with Cancel. The caller sets the prompt hook.
inline std::unique_ptr<Quenlo> openMainWindow()
{
    Quenlo::dialogHooks().projectFile = [](bool, const QString &) { return QString(); };
    auto main = std::make_unique<Quenlo>();
    main->resize(1180, 900);
    main->show();
    main->hideSplash();
    return main;
}

// Closes it and its windows and puts the hooks back.
inline void closeMainWindow(std::unique_ptr<Quenlo> &main)
{
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Quenlo::dialogHooks() = {};
    promptHook() = {};
}

// Counts the times each light of a window is shown, in order.
class LightWatcher : public QObject
{
public:
    explicit LightWatcher(QWidget *window)
    {
        for (int i = 0; i < 9; ++i)
            if (QWidget *light = linkLight(window, i))
                light->installEventFilter(this);
    }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            shown << watched->objectName().section(u'_', 1);
        return false;
    }
};

// Block loads typed into the average block window (kBtu/h by period, cooling then
// heating, times scale), hours and days, and two GW036 units chosen and rated.
inline void enterBlockLoads(frmAvgBlock *w, double scale = 1.0)
{
    if (w->zoneNumber == 0)
        control<QPushButton>(*w, QStringLiteral("LONewCommand"))->click();
    const double gains[] = {28, 36, 30, 12, 30, 22, 24, 26};
    for (int i = 0; i < 8; ++i)
        control<QLineEdit>(*w, QStringLiteral("LOGainsText_%1").arg(i))->setText(QString::number(gains[i] * scale));
    control<QLineEdit>(*w, QStringLiteral("LOHoursText_0"))->setText(QStringLiteral("1100"));
    control<QLineEdit>(*w, QStringLiteral("LOHoursText_1"))->setText(QStringLiteral("900"));
    control<QLineEdit>(*w, QStringLiteral("LODaysperWeekText"))->setText(QStringLiteral("5"));
    if (w->ZoneList(0).pump && w->ZoneList(0).pump->name == QStringLiteral("GW036"))
        return;
    control<QPushButton>(*w, QStringLiteral("LOSelectCommand"))->click();
    auto *pumps = control<QComboBox>(*w, QStringLiteral("LOPumpNameCombo"));
    const int gw036 = pumps->findText(QStringLiteral("GW036"));
    QVERIFY(gw036 >= 0);
    pumps->setCurrentIndex(gw036);
    control<QLineEdit>(*w, QStringLiteral("LONumberOfUnitsText_1"))->setText(QStringLiteral("2"));
    control<QPushButton>(*w, QStringLiteral("LOSelectPumpCommand"))->click();
    QCOMPARE(w->ZoneList(0).pump->name, QStringLiteral("GW036"));
}

} // namespace quenlo::test
