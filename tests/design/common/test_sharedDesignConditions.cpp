// Design windows of two kinds linked to one loads window design at the design conditions
// that window holds, whoever wrote them last (the surface water window's check against
// the winter water, a value typed there), and the loads window's boxes show what it holds.
// Loads of another zone file keep their own conditions when their design window brings
// them back.

#include "design/borehole/frmBHDesign.h"
#include "design/horizontal/frmHZDesign.h"
#include "design/surfacewater/frmSWDesign.h"
#include "loads/frmAvgBlock.h"
#include "platform/paths.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/localText.h"
#include "shell/prompts.h"
#include "tests/support/designWindowTests.h"
#include "tests/support/linkTests.h"
#include "tests/support/prompts.h"
#include "tests/support/widgetTests.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quenlo;
using quenlo::test::control;

namespace {

constexpr int kHeating = 1;
// "The heating inlet temperature cannot exceed the winter surface water temperature."
constexpr int kHeatingAboveWaterText = 1211;

QString boxText(const QWidget &w, const QString &name) { return control<QLineEdit>(w, name)->text(); }
QString labelText(const QWidget &w, const QString &name) { return control<QLabel>(w, name)->text(); }
void click(const QWidget &w, const char *name) { control<QPushButton>(w, QLatin1String(name))->click(); }

void leave(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

// The heating rating of the first zone's pump, as the window holds it.
struct HeatingRating
{
    double capacity = 0;
    double efficiency = 0;
    bool operator==(const HeatingRating &) const = default;
};
HeatingRating heatingRating(const ZoneListMembers &w)
{
    const MiniPump &p = *w.ZoneList(0).pump;
    return {p.capacity(kHeating), p.efficiency(kHeating)};
}

} // namespace

class TestSharedDesignConditions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Quenlo> m_main;
    QStringList m_messages;

    void activate(QWidget *child) { m_main->mdiArea()->setActiveSubWindow(m_main->subWindowOf(child)); }
    void link(QWidget *design)
    {
        activate(design);
        m_main->findChild<QAction *>(QStringLiteral("mnuLink"))->trigger();
    }
    void calculate(QWidget *design)
    {
        activate(design);
        click(*design, "CACalculateCommand");
    }

    // The loads window of that kind, with one zone of loads and its pump, saved as the zone
    // file name (design conditions 85/50 °F, 3.0 gpm per ton).
    LoadsForm *openLoads(bool zoneManager, const QString &zoneFile)
    {
        LoadsForm *loads = nullptr;
        if (zoneManager) {
            loads = dynamic_cast<LoadsForm *>(m_main->mnuZoneManage_Click());
            QWidget &w = *loads->formWidget();
            click(w, "LONewCommand");
            const char *gains[] = {"30", "40", "35", "15", "45", "30", "30", "35"};
            for (int i = 0; i < 8; ++i)
                control<QLineEdit>(w, QStringLiteral("LOGainsText_%1").arg(i))->setText(QLatin1String(gains[i]));
            click(w, "LOAutoSelectCommand");
        } else {
            auto *avg = qobject_cast<frmAvgBlock *>(m_main->mnuAvgBlock_Click());
            test::enterBlockLoads(avg);
            loads = avg;
        }
        saveZones(loads, zoneFile);
        return loads;
    }
    void saveZones(LoadsForm *loads, const QString &zoneFile)
    {
        // A new file each time: the dialog asks nothing about one already there.
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("zones/") + zoneFile);
        QFile::remove(path);
        test::answerNextFileDialog(path);
        click(*loads->formWidget(), "LOSaveCommand");
        QVERIFY(!loads->zonesUnsaved());
        QCOMPARE(loads->workingZoneFile, zoneFile);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid() && test::setUpDesignWindowTests(m_dir.path()));
    }
    void cleanupTestCase() { setProgramFolder(QString()); }

    void init()
    {
        m_messages.clear();
        test::recordPromptsAnsweringNo(m_messages);
        m_main = test::openMainWindow();
    }
    void cleanup() { test::closeMainWindow(m_main); }

    // A borehole window linked and calculated, then a surface water window linked, whose
    // check lowers the heating inlet below the winter water: the loads window stores, shows
    // and rates at the lowered value, and the borehole, activated and calculated again,
    // designs at it exactly as a borehole window linked afresh; a unit switch of the loads
    // window and back changes none of it.
    void linkedDesignsDesignAtTheLoadsWindowsConditions_data()
    {
        QTest::addColumn<bool>("zoneManager");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("shown50");
        QTest::addColumn<QString>("shownLowered");
        QTest::newRow("zone manager, English") << true << false << "50.0" << "39.0";
        QTest::newRow("zone manager, metric") << true << true << "10.0" << "3.9";
        QTest::newRow("average block, English") << false << false << "50.0" << "39.0";
        QTest::newRow("average block, metric") << false << true << "10.0" << "3.9";
    }
    void linkedDesignsDesignAtTheLoadsWindowsConditions()
    {
        QFETCH(bool, zoneManager);
        QFETCH(bool, metric);
        QFETCH(QString, shown50);
        QFETCH(QString, shownLowered);
        if (metric)
            m_main->findChild<QAction *>(QStringLiteral("Metric"))->trigger();

        LoadsForm *loads = openLoads(zoneManager, QStringLiteral("house.zon"));
        QWidget &loadsWindow = *loads->formWidget();
        const QString heatingBox = QStringLiteral("LOInletTempText_1");
        QCOMPARE(loads->inletTemp(kHeating), 50.0);
        QCOMPARE(boxText(loadsWindow, heatingBox), shown50);
        const HeatingRating ratingAt50 = heatingRating(*loads);

        auto *bh = qobject_cast<frmBHDesign *>(m_main->NewBorehole_Click());
        link(bh);
        calculate(bh);
        QCOMPARE(bh->inputs().inletTemp[kHeating], 50.0);
        const QString lengthAt50 = labelText(*bh, QStringLiteral("CATotalLengthLabel_1"));

        auto *sw = qobject_cast<frmSWDesign *>(m_main->NewSurfaceWater_Click());
        link(sw);
        QCOMPARE(m_messages, QStringList{localText(kHeatingAboveWaterText)});
        const double lowered = sw->inputs().inletTemp[kHeating];
        QVERIFY(lowered < sw->inputs().waterTemp[kHeating]);
        QCOMPARE(loads->inletTemp(kHeating), lowered);
        QCOMPARE(boxText(loadsWindow, heatingBox), shownLowered);
        const HeatingRating ratingLowered = heatingRating(*loads);
        QVERIFY(!(ratingLowered == ratingAt50));
        QVERIFY(loads->zonesUnsaved());

        // A borehole window linked now: what the other borehole must design, and how.
        auto *fresh = qobject_cast<frmBHDesign *>(m_main->NewBorehole_Click());
        link(fresh);
        calculate(fresh);
        QCOMPARE(fresh->inputs().inletTemp[kHeating], lowered);
        const QString lengthLowered = labelText(*fresh, QStringLiteral("CATotalLengthLabel_1"));
        QVERIFY(lengthLowered != lengthAt50);

        calculate(bh);
        QCOMPARE(bh->inputs().inletTemp[kHeating], lowered);
        QCOMPARE(boxText(*bh, QStringLiteral("FLInletTempText_1")), shownLowered);
        QVERIFY(heatingRating(*bh) == ratingLowered);
        QCOMPARE(labelText(*bh, QStringLiteral("CATotalLengthLabel_1")), lengthLowered);
        QVERIFY(!bh->resultsStale());
        QCOMPARE(loads->inletTemp(kHeating), lowered);
        QCOMPARE(boxText(loadsWindow, heatingBox), shownLowered);
        QVERIFY(heatingRating(*loads) == ratingLowered);
        // The zone file still says 50 °F.
        QVERIFY(loads->zonesUnsaved());

        // Back to the surface water window: nothing to correct, nothing said.
        calculate(sw);
        QCOMPARE(sw->inputs().inletTemp[kHeating], lowered);
        QCOMPARE(m_messages.size(), 1);

        activate(&loadsWindow);
        for (const bool units : {!metric, metric}) {
            loads->setMetricCheck(units);
            QCOMPARE(loads->inletTemp(kHeating), lowered);
            QVERIFY(heatingRating(*loads) == ratingLowered);
        }
        QCOMPARE(boxText(loadsWindow, heatingBox), shownLowered);
        calculate(bh);
        QCOMPARE(labelText(*bh, QStringLiteral("CATotalLengthLabel_1")), lengthLowered);

        // A value typed into the loads window reaches both designs.
        activate(&loadsWindow);
        QLineEdit *heating = control<QLineEdit>(loadsWindow, heatingBox);
        heating->setText(metric ? QStringLiteral("2") : QStringLiteral("36"));
        leave(heating);
        const double typed = loads->inletTemp(kHeating);
        QCOMPARE(typed, metric ? 35.6 : 36.0);
        calculate(bh);
        QCOMPARE(bh->inputs().inletTemp[kHeating], typed);
        calculate(sw);
        QCOMPARE(sw->inputs().inletTemp[kHeating], typed);
    }

    // Loads of another zone file are other loads: the design window that brings its zones
    // back into the loads window brings its own conditions with them.
    void anotherZoneFileKeepsItsOwnConditions()
    {
        LoadsForm *loads = openLoads(true, QStringLiteral("first.zon"));
        QWidget &loadsWindow = *loads->formWidget();
        auto *bh = qobject_cast<frmBHDesign *>(m_main->NewBorehole_Click());
        link(bh);
        calculate(bh);

        activate(&loadsWindow);
        QLineEdit *heating = control<QLineEdit>(loadsWindow, QStringLiteral("LOInletTempText_1"));
        heating->setText(QStringLiteral("45"));
        leave(heating);
        saveZones(loads, QStringLiteral("second.zon"));
        auto *hz = qobject_cast<frmHZDesign *>(m_main->NewHorizontal_Click());
        link(hz);
        calculate(hz);
        QCOMPARE(hz->inputs().inletTemp[kHeating], 45.0);

        calculate(bh);
        QCOMPARE(loads->workingZoneFile, QStringLiteral("first.zon"));
        QCOMPARE(loads->inletTemp(kHeating), 50.0);
        QCOMPARE(boxText(loadsWindow, QStringLiteral("LOInletTempText_1")), QStringLiteral("50.0"));
        QCOMPARE(bh->inputs().inletTemp[kHeating], 50.0);
        calculate(hz);
        QCOMPARE(loads->workingZoneFile, QStringLiteral("second.zon"));
        QCOMPARE(loads->inletTemp(kHeating), 45.0);
        QCOMPARE(hz->inputs().inletTemp[kHeating], 45.0);
        QVERIFY(m_messages.isEmpty());
    }

    // A linked design window that closes takes the loads window's zones with it, and the
    // loads window goes back to its default conditions: its boxes show them at once.
    void theLoadsWindowShowsTheDefaultsAClosingDesignLeaves()
    {
        for (const bool zoneManager : {true, false}) {
            LoadsForm *loads = openLoads(zoneManager, QStringLiteral("closing.zon"));
            QWidget &loadsWindow = *loads->formWidget();
            auto *bh = m_main->NewBorehole_Click();
            link(bh);
            // Another window, active when the borehole window closes.
            auto *other = m_main->NewHorizontal_Click();
            activate(&loadsWindow);
            QLineEdit *heating = control<QLineEdit>(loadsWindow, QStringLiteral("LOInletTempText_1"));
            heating->setText(QStringLiteral("45"));
            leave(heating);
            QCOMPARE(loads->inletTemp(kHeating), 45.0);

            activate(bh);
            QVERIFY(m_main->subWindowOf(bh)->close());
            test::flushDeletes();
            activate(other);
            QCOMPARE(loads->zoneNumber, 0);
            QCOMPARE(loads->inletTemp(kHeating), 50.0);
            QCOMPARE(boxText(loadsWindow, QStringLiteral("LOInletTempText_1")), QStringLiteral("50.0"));
            for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList())
                sub->close();
            test::flushDeletes();
        }
    }
};

QTEST_MAIN(TestSharedDesignConditions)
#include "test_sharedDesignConditions.moc"
