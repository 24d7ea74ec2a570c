// The borehole window's link transfers against headless loads windows (a zone manager
// and an average block window): the pull with its renumbering, change detection and
// remembered selection, the push with the buttons it enables, the hand-back of unsaved
// zones, the design conditions and the project information crossing, and the lights.

#include "design/borehole/boreholeWindows.h"
#include "design/borehole/frmBHDesign.h"
#include "engine/modResource.h"
#include "loads/loadsWindows.h"
#include "platform/paths.h"
#include "shell/Quenlo.h"
#include "shell/QuenloLink.h"
#include "shell/modFun.h"
#include "shell/prompts.h"
#include "tests/design/borehole/FakeZoneManager.h"
#include "tests/design/borehole/goldenDesign.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace quenlo;
using quenlo::test::FakeLoadsWindow;
using quenlo::test::FakeZoneManager;
using quenlo::test::officeZone;

namespace {

// Three zones named as the zone manager left them after its zone 2 was removed.
void holdZones(FakeLoadsWindow &loads, const std::vector<Zone> &zones, const QStringList &names)
{
    loads.list()->clear();
    loads.ReDimZoneList(int(zones.size()));
    for (std::size_t i = 0; i < zones.size(); ++i) {
        loads.ZoneList(int(i)) = zones[i];
        loads.ZoneList(int(i)).name = names.value(int(i));
        loads.list()->addItem(names.value(int(i)));
    }
    loads.zoneNumber = int(zones.size());
    loads.zoneCount = int(zones.size()) + 1;
}

void linkTo(frmBHDesign &w, LoadsForm &loads, int id)
{
    w.myID = id;
    w.linkType = loads.formName();
    w.LoadsHome = loads.formWidget();
}

} // namespace

class TestBHDesignLink : public QObject
{
    Q_OBJECT

    QStringList m_messages;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        registerLoadsWindows();
        registerBoreholeWindows();
        QLocale::setDefault(QLocale::c());
        qputenv("QUENLO_LCID", "409");
        QVERIFY(LoadLocalLibrary(0x409));
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path()); // no defaults file: every window starts from the defaults
        linkLightTiming() = LinkLightTiming{0.0, 0.0, 0.0};
        // Messages are recorded; a question is answered Cancel.
        promptHook()
            = [this](const QString &t, const QString &, QMessageBox::StandardButtons buttons, QMessageBox::Icon) {
                  if (buttons != QMessageBox::Ok)
                      return QMessageBox::Cancel;
                  m_messages << t;
                  return QMessageBox::Ok;
              };
    }
    void cleanupTestCase()
    {
        promptHook() = {};
        setProgramFolder(QString());
    }
    void init() { m_messages.clear(); }

    void pullRenumbersRemembersAndDetectsChanges()
    {
        FakeZoneManager zones;
        holdZones(zones, {officeZone(), officeZone(0.8, 0.9), officeZone(1.2, 1.1)},
                  {QStringLiteral("Zone 1"), QStringLiteral("Zone 3"), QStringLiteral("Zone 4")});
        zones.select(1);
        zones.button("LOSaveCommand")->setEnabled(true);
        zones.inletTemp = modeValues(80.0, 45.0);
        zones.flowRate = 2.8;
        zones.activeSeries = QStringLiteral("GenericGW Water-to-Air");
        zones.workingZoneFile = QStringLiteral("campus.zon");
        zones.workingFileCheck = true;
        for (const char *name : {"LOHoursText_0", "LODaysperWeekText", "LODaysperWeekLabel_1"})
            zones.control(name)->setVisible(false);

        frmBHDesign w;
        linkTo(w, zones, 3);
        w.TransferLoadsVariablesIn();
        QCOMPARE(zones.designLinkID, 3);
        QCOMPARE(w.zoneNumber, 3);
        QCOMPARE(w.zoneCount, 3);
        const QStringList expectedNames{QStringLiteral("Zone 1"), QStringLiteral("Zone 2"), QStringLiteral("Zone 3")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.ZoneList(i).name, expectedNames[i]);
            QCOMPARE(w.ZoneList(i).gains(1, 0), zones.ZoneList(i).gains(1, 0));
            QVERIFY(&*w.ZoneList(i).pump != &*zones.ZoneList(i).pump);
        }
        QCOMPARE(w.inputs().inletTemp, (ModePair{80.0, 45.0}));
        QCOMPARE(w.inputs().flowRate, 2.8);
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("FLInletTempText_0"))->text(), QStringLiteral("80.0"));
        QCOMPARE(w.activeSeries, QStringLiteral("GenericGW Water-to-Air"));
        QCOMPARE(w.workingZoneFile, QStringLiteral("campus.zon"));
        QVERIFY(w.workingFileCheck);
        QVERIFY(w.resultsStale());
        // Its hours and days are shown again; nothing went back into the loads window.
        QVERIFY(zones.shown("LOHoursText_0") && zones.shown("LODaysperWeekText")
                && zones.shown("LODaysperWeekLabel_1"));
        QVERIFY(!zones.calls.contains(QStringLiteral("SetFluidsTabbedPaneSwitchVariables")));

        // A Calculate (which pulls too), then a pull without a change: the results stand.
        w.findChild<QPushButton *>(QStringLiteral("CACalculateCommand"))->click();
        QVERIFY2(!w.resultsStale(), qPrintable(m_messages.join(u'|')));
        w.TransferLoadsVariablesIn();
        QVERIFY(!w.resultsStale());
        // One load-side temperature or part-load factor changed: stale, and copied.
        for (auto change : {+[](Zone &z) { z.pump->elt(1) = 72.0; }, +[](Zone &z) { z.pump->plf(0) = 0.55; }}) {
            w.findChild<QPushButton *>(QStringLiteral("CACalculateCommand"))->click();
            QVERIFY(!w.resultsStale());
            change(zones.ZoneList(2));
            w.TransferLoadsVariablesIn();
            QVERIFY(w.resultsStale());
        }
        QCOMPARE(w.ZoneList(2).pump->elt(1), 72.0);
        QCOMPARE(w.ZoneList(2).pump->plf(0), 0.55);

        // A loads window without zones: none here either, and always stale.
        FakeZoneManager empty;
        linkTo(w, empty, 3);
        w.findChild<QPushButton *>(QStringLiteral("CACalculateCommand"))->click();
        QVERIFY(!w.resultsStale());
        w.TransferLoadsVariablesIn();
        QCOMPARE(w.zoneNumber, 0);
        QCOMPARE(w.zoneCount, 0);
        QVERIFY(w.resultsStale());
    }

    void pushRebuildsTheLoadsWindow()
    {
        FakeZoneManager zones;
        holdZones(zones, {officeZone(), officeZone(0.8, 0.9), officeZone(1.2, 1.1)},
                  {QStringLiteral("Zone 1"), QStringLiteral("Zone 3"), QStringLiteral("Zone 4")});
        zones.select(2);
        zones.button("LOSaveCommand")->setEnabled(true);
        frmBHDesign owner;
        linkTo(owner, zones, 3);
        owner.TransferLoadsVariablesIn(); // remembers zone 3 selected, unsaved
        owner.findChild<QLineEdit *>(QStringLiteral("INProjectNameText"))->setText(QStringLiteral("Campus"));

        // Another design with two zones takes the zone manager: the owner's unsaved zones
        // go back to it first (through the loads window's TransferCall).
        frmBHDesign other;
        linkTo(other, zones, 4);
        other.setZones({officeZone(2.0, 2.0), officeZone(0.5, 0.5)});
        other.setInputs([&] {
            BoreholeDesignInputs in = other.inputs();
            in.inletTemp = {90.0, 40.0};
            in.flowRate = 3.5;
            return in;
        }());
        other.workingZoneFile = QStringLiteral("other.zon");
        zones.calls.clear();
        other.TransferLoadsVariablesOut();
        QCOMPARE(zones.calls.value(0), QStringLiteral("TransferCall 4"));
        QCOMPARE(zones.items(), (QStringList{QStringLiteral("Zone 1"), QStringLiteral("Zone 2")}));
        QCOMPARE(zones.zoneNumber, 2);
        QCOMPARE(zones.zoneCount, 2);
        QCOMPARE(zones.ZoneList(0).gains(1, 0), 360.0);
        QCOMPARE(zones.ZoneList(1).name, QStringLiteral("Zone 2"));
        QCOMPARE(zones.inletTemp(0), 90.0);
        QCOMPARE(zones.flowRate, 3.5);
        QCOMPARE(zones.workingZoneFile, QStringLiteral("other.zon"));
        QCOMPARE(zones.caption("LOWorkingZoneLabel"), QStringLiteral("other.zon"));
        QVERIFY(zones.calls.contains(QStringLiteral("SetFluidsTabbedPaneSwitchVariables")));
        // The zone manager's list buttons; the save button as this design's last pull found
        // it (never pulled: saved); the first zone selected and shown.
        for (const char *name :
             {"LORemoveCommand", "LOCopyCommand", "LORenumberCommand", "LOAutoSelectAllCommand", "LOUpdatePumpsCommand",
              "LOSummaryCommand", "LOClearCommand", "LOPrintCommand", "LOImportCommand"})
            QVERIFY2(zones.enabled(name), name);
        QVERIFY(!zones.enabled("LOSaveCommand"));
        QCOMPARE(zones.selectedRow(), 0);
        QVERIFY(zones.shown("LOZoneFrame"));
        // The push does not say whom the loads window feeds, nor mark the design stale.
        QCOMPARE(zones.designLinkID, 3);
        QCOMPARE(other.zoneCount, 2);
        QCOMPARE(other.zoneNumber, 2);

        // The owner pushes back: its zone 3 selected again, unsaved as it was.
        owner.TransferLoadsVariablesOut();
        QCOMPARE(zones.items().size(), 3);
        QCOMPARE(zones.selectedRow(), 2);
        QVERIFY(zones.enabled("LOSaveCommand"));
        QCOMPARE(zones.projectName, QStringLiteral("Campus"));
        QCOMPARE(zones.ZoneList(2).gains(1, 0), owner.ZoneList(2).gains(1, 0));

        // Into an average block window only its own list buttons come on.
        FakeLoadsWindow block(QStringLiteral("frmAvgBlock"));
        frmBHDesign single;
        linkTo(single, block, 5);
        single.setZones({officeZone()});
        single.TransferLoadsVariablesOut();
        QCOMPARE(block.items(), QStringList{QStringLiteral("Zone 1")});
        for (const char *name : {"LOClearCommand", "LOPrintCommand", "LOImportCommand"})
            QVERIFY2(block.enabled(name), name);
        for (const char *name : {"LORemoveCommand", "LOCopyCommand", "LOUpdatePumpsCommand", "LOSaveCommand"})
            QVERIFY2(!block.enabled(name), name);
    }

    void transferLightsGoOutAgain()
    {
        FakeZoneManager zones;
        holdZones(zones, {officeZone()}, {QStringLiteral("Zone 1")});
        frmBHDesign w;
        linkTo(w, zones, 1);
        std::vector<QString> shown;
        struct Watch : QObject
        {
            std::vector<QString> *log;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::ShowToParent)
                    log->push_back(o->parent()->objectName() + u':' + o->objectName());
                return false;
            }
        } watch;
        watch.log = &shown;
        for (int i : {2, 4}) {
            linkLight(&w, i)->installEventFilter(&watch);
            linkLight(&zones, i)->installEventFilter(&watch);
        }
        w.TransferLoadsVariablesIn();
        QCOMPARE(shown.size(), std::size_t(2));
        QVERIFY(shown[0].endsWith(QStringLiteral("imgLinkLight_2"))); // the design window's
        QCOMPARE(shown[1], QStringLiteral("frmZoneManage:imgLinkLight_4"));
        shown.clear();
        w.TransferLoadsVariablesOut();
        QVERIFY(shown[0].endsWith(QStringLiteral("imgLinkLight_4")));
        QCOMPARE(shown[1], QStringLiteral("frmZoneManage:imgLinkLight_2"));
        for (int i : {2, 4}) {
            QVERIFY(!linkLightShown(&w, i));
            QVERIFY(!linkLightShown(&zones, i));
        }

        // Unlinked, neither transfer touches the loads window.
        w.linkType.clear();
        zones.designLinkID = 0;
        w.TransferLoadsVariablesIn();
        w.TransferLoadsVariablesOut();
        QCOMPARE(zones.designLinkID, 0);
    }
};

QTEST_MAIN(TestBHDesignLink)
#include "test_frmBHDesignLink.moc"
