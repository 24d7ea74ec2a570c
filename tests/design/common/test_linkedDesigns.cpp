// How the three design windows meet their linked loads window alike: the design inlet
// temperatures and flow sent over from the Fluid page (re-rated pumps, unsaved zones, the
// two events that wait while the loads window's own conditions come in), the link lights
// of a Calculate, and the load-side temperatures their reports take from the loads window.

#include "design/borehole/bhProjectFile.h"
#include "design/borehole/frmBHDesign.h"
#include "design/common/designReportInput.h"
#include "design/horizontal/frmHZDesign.h"
#include "design/horizontal/hzProjectFile.h"
#include "design/surfacewater/frmSWDesign.h"
#include "design/surfacewater/swProjectFile.h"
#include "engine/modResource.h"
#include "loads/frmAvgBlock.h"
#include "platform/paths.h"
#include "reports/ReportPreview.h"
#include "shell/Quenlo.h"
#include "shell/modFun.h"
#include "shell/prompts.h"
#include "tests/design/reportInventory.h"
#include "tests/loads/FakeLoadsWindow.h"
#include "tests/support/designWindowTests.h"
#include "tests/support/linkTests.h"
#include "tests/support/prompts.h"
#include "tests/support/fileBytes.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quenlo;
using quenlo::test::control;
using quenlo::test::LightWatcher;

namespace {

// An average block window that notes, at each re-rating and each redisplay of its Fluid
// tab, the conditions it holds and whether its zones were already unsaved.
class RecordingLoads : public test::FakeLoadsWindow
{
public:
    RecordingLoads() : FakeLoadsWindow(QStringLiteral("frmAvgBlock")) { }
    void LOUpdatePumpsCommand_Click() override { note("rate"); }
    void SetFluidsTabbedPaneSwitchVariables() override { note("show"); }
    QStringList log;

private:
    void note(const char *what)
    {
        log << QStringLiteral("%1 %2/%3/%4 %5")
                   .arg(QLatin1String(what))
                   .arg(inletTemp(0))
                   .arg(inletTemp(1))
                   .arg(flowRate)
                   .arg(zonesUnsaved() ? QStringLiteral("unsaved") : QStringLiteral("saved"));
    }
};

QLineEdit *box(const QWidget &w, const char *name) { return control<QLineEdit>(w, QLatin1String(name)); }

// Brings the tab that holds w to the front.
void showTabOf(QWidget *w)
{
    for (QWidget *page = w; page && page->parentWidget(); page = page->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget()))
            if (tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
}

template <class Project>
Project projectLinkedTo(const QString &zoneFile)
{
    Project p;
    p.info.currentDate = QDate(2026, 3, 14);
    p.info.projectStartDate = QDate(2026, 1, 5);
    p.info.projectName = QStringLiteral("Moved");
    p.workingZoneFile = zoneFile;
    p.workingZoneDirectory = QStringLiteral("zones");
    p.zoneNumber = 3;
    p.linkType = QStringLiteral("frmZoneManage");
    return p;
}

void leave(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

void enter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w, &press);
}

} // namespace

class TestLinkedDesigns : public QObject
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

    // The four ways the Fluid page sends a condition, on a window standing alone beside a
    // loads window that notes what reaches it.
    template <class Window>
    void fluidPushes()
    {
        Window w;
        RecordingLoads loads;
        w.linkType = loads.formName();
        w.LoadsHome = loads.formWidget();
        auto *save = control<QPushButton>(loads, QStringLiteral("LOSaveCommand"));

        // Left: the value first, then the re-rating at it, then the zones unsaved, then shown.
        box(w, "FLInletTempText_0")->setText(QStringLiteral("95"));
        leave(box(w, "FLInletTempText_0"));
        QCOMPARE(loads.log,
                 (QStringList{QStringLiteral("rate 95/50/3 saved"), QStringLiteral("show 95/50/3 unsaved")}));

        // Enter: unsaved and shown, no re-rating.
        loads.log.clear();
        save->setEnabled(false);
        box(w, "FLInletTempText_1")->setText(QStringLiteral("45"));
        enter(box(w, "FLInletTempText_1"));
        QCOMPARE(loads.log, QStringList{QStringLiteral("show 95/45/3 unsaved")});

        loads.log.clear();
        save->setEnabled(false);
        box(w, "FLFlowRateText")->setText(QStringLiteral("2.5"));
        enter(box(w, "FLFlowRateText"));
        QCOMPARE(loads.log, QStringList{QStringLiteral("show 95/45/2.5 unsaved")});

        loads.log.clear();
        save->setEnabled(false);
        box(w, "FLFlowRateText")->setText(QStringLiteral("2.8"));
        leave(box(w, "FLFlowRateText"));
        QCOMPARE(loads.log,
                 (QStringList{QStringLiteral("rate 95/45/2.8 saved"), QStringLiteral("show 95/45/2.8 unsaved")}));

        // Unlinked, nothing goes over.
        loads.log.clear();
        w.linkType.clear();
        box(w, "FLInletTempText_0")->setText(QStringLiteral("90"));
        leave(box(w, "FLInletTempText_0"));
        QVERIFY(loads.log.isEmpty());
        QCOMPARE(loads.inletTemp(0), 95.0);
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

    // ------------------------------------------------------------------ the Fluid page

    void fluidPushesAreAlikeInEveryDesignWindow()
    {
        fluidPushes<frmBHDesign>();
        fluidPushes<frmHZDesign>();
        fluidPushes<frmSWDesign>();
    }

    // While a pull takes the loads window's conditions nothing goes back; the surface water
    // window sends back an inlet temperature it had to correct against the water.
    void aPullSendsBackOnlyACorrectedInletTemperature()
    {
        auto pull = [](auto &w, RecordingLoads &loads) {
            w.linkType = loads.formName();
            w.LoadsHome = loads.formWidget();
            w.TransferLoadsVariablesIn();
        };
        {
            frmHZDesign w;
            RecordingLoads loads;
            loads.inletTemp(0) = 92.0;
            pull(w, loads);
            QCOMPARE(w.inputs().inletTemp[0], 92.0);
            QVERIFY(!loads.log.join(u' ').contains(QStringLiteral("rate")));
        }
        frmSWDesign w;
        RecordingLoads loads;
        loads.inletTemp(0) = 40.0; // below the summer water temperature
        pull(w, loads);
        QVERIFY(w.inputs().inletTemp[0] > 40.0);
        QCOMPARE(loads.inletTemp(0), w.inputs().inletTemp[0]);
        QVERIFY(loads.log.join(u' ').contains(QStringLiteral("rate")));
    }

    // The horizontal window linked to a real average block window: its pumps are rated
    // again at the inlet temperature typed in the design window and its zones unsaved.
    void aLinkedHorizontalWindowReratesTheLoadsWindowsPumps()
    {
        auto *avg = qobject_cast<frmAvgBlock *>(m_main->mnuAvgBlock_Click());
        test::enterBlockLoads(avg);
        auto *hz = qobject_cast<frmHZDesign *>(m_main->NewHorizontal_Click());
        link(hz);
        QCOMPARE(hz->linkType, QStringLiteral("frmAvgBlock"));
        auto *save = control<QPushButton>(*avg, QStringLiteral("LOSaveCommand"));
        save->setEnabled(false);
        const double powerBefore = avg->ZoneList(0).pump->watts(0);

        box(*hz, "FLInletTempText_0")->setText(QStringLiteral("95"));
        leave(box(*hz, "FLInletTempText_0"));
        QCOMPARE(avg->inletTemp(0), 95.0);
        QCOMPARE(box(*avg, "LOInletTempText_0")->text(), QStringLiteral("95.0"));
        QVERIFY(save->isEnabled());
        QVERIFY(avg->ZoneList(0).pump->watts(0) != powerBefore);
    }

    // ------------------------------------------------------------------ Calculate

    void aLinkedCalculateRunsTheLinkLights()
    {
        auto *avg = qobject_cast<frmAvgBlock *>(m_main->mnuAvgBlock_Click());
        test::enterBlockLoads(avg);
        for (QWidget *design : {m_main->NewHorizontal_Click(), m_main->NewSurfaceWater_Click()}) {
            {
                LightWatcher unlinked(design);
                control<QPushButton>(*design, QStringLiteral("CACalculateCommand"))->click();
                QVERIFY(unlinked.shown.isEmpty());
            }
            link(design);
            m_messages.clear();
            LightWatcher here(design);
            LightWatcher there(avg);
            control<QPushButton>(*design, QStringLiteral("CACalculateCommand"))->click();
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
            // The pull (2 here, 4 there), then the run forward here, forward there, back here.
            QCOMPARE(here.shown.join(u' '), QStringLiteral("2 0 2 4 6 6 4 2 0"));
            QCOMPARE(there.shown.join(u' '), QStringLiteral("4 2 4 6 0"));
        }
    }

    // An unlink empties the window's zones, by Loads > Unlink or by the loads window
    // closing: the results shown were those of the zones gone, so they are stale.
    void anUnlinkMarksTheResultsStale()
    {
        auto *avg = qobject_cast<frmAvgBlock *>(m_main->mnuAvgBlock_Click());
        test::enterBlockLoads(avg);
        const QList<QWidget *> designs{m_main->NewBorehole_Click(), m_main->NewHorizontal_Click(),
                                       m_main->NewSurfaceWater_Click()};
        auto calculateLinked = [&](QWidget *design) {
            link(design);
            activate(design);
            control<QPushButton>(*design, QStringLiteral("CACalculateCommand"))->click();
            QVERIFY(!dynamic_cast<DesignWindow *>(design)->resultsStale());
            QVERIFY(dynamic_cast<DesignForm *>(design)->zoneNumber > 0);
        };
        for (QWidget *design : designs) {
            calculateLinked(design);
            activate(design);
            m_main->findChild<QAction *>(QStringLiteral("mnuUnlink"))->trigger();
            QVERIFY(dynamic_cast<DesignForm *>(design)->linkType.isEmpty());
            QCOMPARE(dynamic_cast<DesignForm *>(design)->zoneNumber, 0);
            QVERIFY2(dynamic_cast<DesignWindow *>(design)->resultsStale(), qPrintable(design->windowTitle()));
        }
        for (QWidget *design : designs)
            calculateLinked(design);
        m_main->subWindowOf(avg)->close();
        test::flushDeletes();
        for (QWidget *design : designs) {
            QVERIFY(dynamic_cast<DesignForm *>(design)->linkType.isEmpty());
            QVERIFY2(dynamic_cast<DesignWindow *>(design)->resultsStale(), qPrintable(design->windowTitle()));
        }

        // An unlinked window without zones keeps its state: nothing it showed went away.
        auto *fresh = m_main->NewBorehole_Click();
        control<QPushButton>(*fresh, QStringLiteral("CACalculateCommand"))->click();
        const bool stale = dynamic_cast<DesignWindow *>(fresh)->resultsStale();
        activate(fresh);
        m_main->findChild<QAction *>(QStringLiteral("mnuUnlink"))->trigger();
        QCOMPARE(dynamic_cast<DesignWindow *>(fresh)->resultsStale(), stale);
    }

    // Closing the program with a linked design and unsaved zones, the zone manager opened
    // first: answering Yes saves the zones and a project that still names them.
    void closingTheProgramKeepsTheProjectsZoneFile()
    {
        auto *zm = dynamic_cast<LoadsForm *>(m_main->mnuZoneManage_Click());
        QVERIFY(zm);
        QWidget &zones = *zm->formWidget();
        control<QPushButton>(zones, QStringLiteral("LONewCommand"))->click();
        for (int i = 0; i < 8; ++i)
            box(zones, qPrintable(QStringLiteral("LOGainsText_%1").arg(i)))->setText(QStringLiteral("30"));
        control<QPushButton>(zones, QStringLiteral("LOSelectCommand"))->click();
        control<QPushButton>(zones, QStringLiteral("LOSelectPumpCommand"))->click();
        auto *hz = m_main->NewHorizontal_Click();
        link(hz);
        control<QPushButton>(*hz, QStringLiteral("CACalculateCommand"))->click();
        QVERIFY(control<QPushButton>(zones, QStringLiteral("LOSaveCommand"))->isEnabled());

        QTemporaryDir folder;
        const QString project = folder.filePath(QStringLiteral("house.qnv"));
        Quenlo::dialogHooks().projectFile = [&](bool, const QString &) { return project; };
        promptHook() = [this](const QString &text, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            m_messages << text;
            return QMessageBox::Yes;
        };
        test::answerNextFileDialog(folder.filePath(QStringLiteral("house.zon")));
        QVERIFY(m_main->close());
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("house.zon"))));
        QFile saved(project);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(saved.readAll());
        QVERIFY2(text.contains(QStringLiteral("\r\nhouse.zon\r\n")), qPrintable(m_messages.join(u'|')));
        QVERIFY(text.contains(QStringLiteral("\r\nfrmZoneManage\r\n")));
    }

    // The Average Block Loads window closed before its linked design: the project saved
    // afterwards still names the kind of loads window its zone file came from.
    void aProjectSavedAfterItsLoadsWindowClosedKeepsTheLoadsKind()
    {
        auto *avg = qobject_cast<frmAvgBlock *>(m_main->mnuAvgBlock_Click());
        test::enterBlockLoads(avg);
        QTemporaryDir folder;
        test::answerNextFileDialog(folder.filePath(QStringLiteral("block.zon")));
        control<QPushButton>(*avg, QStringLiteral("LOSaveCommand"))->click();
        auto *hz = qobject_cast<frmHZDesign *>(m_main->NewHorizontal_Click());
        link(hz);
        control<QPushButton>(*hz, QStringLiteral("CACalculateCommand"))->click();
        QCOMPARE(hz->workingZoneFile, QStringLiteral("block.zon"));

        m_main->subWindowOf(avg)->close();
        test::flushDeletes();
        QVERIFY(hz->linkType.isEmpty());

        const QString project = folder.filePath(QStringLiteral("house.qnv"));
        Quenlo::dialogHooks().projectFile = [&](bool, const QString &) { return project; };
        promptHook() = [](const QString &, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            return QMessageBox::Yes;
        };
        QVERIFY(m_main->subWindowOf(hz)->close());
        Quenlo::dialogHooks().projectFile = nullptr;
        QFile saved(project);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(saved.readAll());
        QVERIFY(text.contains(QStringLiteral("\r\nblock.zon\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nfrmAvgBlock\r\n")));
    }

    // ------------------------------------------------------------------ files

    // A project whose zone file was moved away opens unlinked, says so, and an ordinary
    // Save writes it back as it was: the zone file's name, folder, count and link stay.
    void aMovedZoneFileKeepsTheProjectsLinkOnSave()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("moved.qnv"));
        const struct
        {
            const char *kind;
            std::function<FileOutcome()> write;
        } kinds[] = {
            {"borehole",
             [&] {
                 auto p = projectLinkedTo<BoreholeProject>("gone.zon");
                 p.fluidName = QStringLiteral("Water");
                 return saveBoreholeProject(path, p);
             }},
            {"horizontal", [&] { return saveHorizontalProject(path, projectLinkedTo<HorizontalProject>("gone.zon")); }},
            {"surface water",
             [&] { return saveSurfaceWaterProject(path, projectLinkedTo<SurfaceWaterProject>("gone.zon")); }},
        };
        Quenlo::dialogHooks().projectFile = [&](bool, const QString &) { return path; };
        for (const auto &k : kinds) {
            QVERIFY2(k.write().ok(), k.kind);
            const QByteArray written = test::fileBytes(path);
            m_messages.clear();
            m_main->findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
            auto *design = dynamic_cast<DesignForm *>(m_main->activeChild());
            QVERIFY2(design, k.kind);
            QVERIFY(design->linkType.isEmpty());
            QCOMPARE(m_messages, QStringList{localText(2876) + QStringLiteral("\n\n") + localText(2877)});
            m_main->findChild<QAction *>(QStringLiteral("mnuFileSave"))->trigger();
            QVERIFY2(test::fileBytes(path) == written, k.kind);
            m_main->subWindowOf(m_main->activeChild())->close();
            test::flushDeletes();
        }

        // Linked to a loads window, the window saves the link it has now.
        QVERIFY(saveHorizontalProject(path, projectLinkedTo<HorizontalProject>("gone.zon")).ok());
        m_main->findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
        auto *avg = qobject_cast<frmAvgBlock *>(m_main->mnuAvgBlock_Click());
        test::enterBlockLoads(avg);
        QWidget *hz = m_main->findChild<frmHZDesign *>();
        QVERIFY(hz);
        link(hz);
        activate(hz);
        m_main->findChild<QAction *>(QStringLiteral("mnuFileSave"))->trigger();
        const ReadResult<HorizontalProject> saved = loadHorizontalProject(path);
        QVERIFY(saved.ok());
        QCOMPARE(saved.value->linkType, QStringLiteral("frmAvgBlock"));
        QVERIFY(saved.value->workingZoneFile != QStringLiteral("gone.zon"));
        m_main->subWindowOf(hz)->close();
        test::flushDeletes();

        // Linked from the loads window and unlinked there before the design window ever took
        // the loads: the user unlinked, so the project saves unlinked.
        QVERIFY(saveHorizontalProject(path, projectLinkedTo<HorizontalProject>("gone.zon")).ok());
        m_main->findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
        auto *reopened = m_main->findChild<frmHZDesign *>();
        QVERIFY(reopened);
        activate(avg);
        m_main->findChild<QAction *>(QStringLiteral("mnuLink"))->trigger();
        QCOMPARE(reopened->linkType, QStringLiteral("frmAvgBlock"));
        m_main->findChild<QAction *>(QStringLiteral("mnuUnlink"))->trigger();
        QVERIFY(reopened->linkType.isEmpty());
        QVERIFY(reopened->saveQNVFile(path));
        const ReadResult<HorizontalProject> unlinked = loadHorizontalProject(path);
        QVERIFY(unlinked.ok());
        // (Had the window taken the loads meanwhile, it keeps the block window's file and kind.)
        QVERIFY(unlinked.value->workingZoneFile != QStringLiteral("gone.zon"));
        QVERIFY(unlinked.value->linkType.isEmpty() || unlinked.value->linkType == QStringLiteral("frmAvgBlock"));
    }

    // A value typed and not yet left counts for Save and Calculate: the box's leave rule
    // runs first (a conductivity of 0 is put back), and the box keeps the focus.
    void saveAndCalculateApplyTheFocusedBoxsLeaveRule()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("typed.qnv"));
        Quenlo::dialogHooks().projectFile = [&](bool, const QString &) { return path; };
        auto *hz = dynamic_cast<frmHZDesign *>(m_main->NewHorizontal_Click());
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        const double shown = hz->inputs().soilConductivity;
        QLineEdit *k = box(*hz, "SOThermalConductivityText");
        showTabOf(k);
        for (const char *command : {"mnuFileSave", "CACalculateCommand"}) {
            k->setFocus();
            QVERIFY(k->hasFocus());
            k->setText(QStringLiteral("0"));
            QCOMPARE(hz->inputs().soilConductivity, 0.0);
            if (QByteArrayView(command) == "mnuFileSave")
                m_main->findChild<QAction *>(QLatin1String(command))->trigger();
            else
                QMetaObject::invokeMethod(hz, [hz] { hz->CACalculateCommand_Click(); });
            QCOMPARE(hz->inputs().soilConductivity, shown);
            QVERIFY(k->hasFocus());
        }
        const ReadResult<HorizontalProject> saved = loadHorizontalProject(path);
        QVERIFY2(saved.ok(), qPrintable(saved.outcome.message));
        QCOMPARE(saved.value->inputs.soilConductivity, shown);
    }

    // A horizontal project with a conductivity of 0 opens; Calculate refuses it, naming the
    // input, and the results stay stale. A huge number does not widen the window.
    void aProjectValueNoBoxAcceptsOpensAndCalculateRefusesIt()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("odd.qnv"));
        HorizontalProject p = projectLinkedTo<HorizontalProject>(QString());
        p.linkType.clear();
        p.zoneNumber = 0;
        p.inputs.soilConductivity = 0;
        p.inputs.soilDiffusivity = 1e308;
        p.inputs.groundTemp = -1e308;
        p.inputs.trenchLayout = {1e308, 1e308, 1e308};
        p.results.lengthByMode = {1e308, 1e308};
        p.results.totalPipeLength = {1e308, 1e308};
        p.results.peakLoadByMode = {1e308, -1e308};
        p.results.systemFlowByMode = {1e308, 1e308};
        QVERIFY(saveHorizontalProject(path, p).ok());
        Quenlo::dialogHooks().projectFile = [&](bool, const QString &) { return path; };
        m_main->findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
        auto *hz = dynamic_cast<frmHZDesign *>(m_main->activeChild());
        QVERIFY2(hz, qPrintable(m_messages.join(u'|')));
        QCOMPARE(hz->inputs().soilConductivity, 0.0);
        QVERIFY(m_main->subWindowOf(hz)->frameGeometry().width() <= m_main->screen()->availableGeometry().width());
        QVERIFY(hz->sizeHint().width() <= m_main->screen()->availableGeometry().width());

        auto *avg = qobject_cast<frmAvgBlock *>(m_main->mnuAvgBlock_Click());
        test::enterBlockLoads(avg);
        link(hz);
        activate(hz);
        m_messages.clear();
        control<QPushButton>(*hz, QStringLiteral("CACalculateCommand"))->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("The soil thermal conductivity must be greater than zero.")});
        QVERIFY(hz->resultsStale());
    }

    // ------------------------------------------------------------------ reports

    // The zone manager's heat pump tab, in its units, gives the report its load-side
    // temperatures, whatever the design window's units.
    void reportsPrintTheZoneManagersLoadTemperatures()
    {
        auto *zm = dynamic_cast<LoadsForm *>(m_main->mnuZoneManage_Click());
        QVERIFY(zm);
        auto *hz = qobject_cast<frmHZDesign *>(m_main->NewHorizontal_Click());
        link(hz);
        QCOMPARE(hz->linkType, QStringLiteral("frmZoneManage"));
        hz->setMetricCheck(true);
        zm->setMetricCheck(false);
        box(*zm->formWidget(), "HPLoadInletText_0")->setText(QStringLiteral("68.5"));
        box(*zm->formWidget(), "HPLoadInletText_3")->setText(QStringLiteral("110"));
        QCOMPARE(zm->inletLoadAirTemp(0), 68.5);
        // A zone manager in English units beside a metric design window.
        QVERIFY(!zm->MetricCheck() && hz->MetricCheck());
        const QString cool = QStringLiteral("68.5 °F");
        const QString heat = QStringLiteral("110 °F");

        const DesignReportLink link = designReportLink(hz->linkedLoads());
        QCOMPARE(link.loadTemps[0], cool);
        QCOMPARE(link.loadTemps[1], QStringLiteral("70.0 °F"));
        QCOMPARE(link.loadTemps[3], heat);

        // The printed report.
        activate(hz);
        m_main->state().PrintOption = 0;
        hz->Print_Click();
        const auto previews = m_main->findChildren<ReportPreviewWindow *>();
        QCOMPARE(previews.size(), qsizetype(1));
        QCOMPARE(test::labelText(previews[0]->document(), "WALoadTempCoolLabel"), cool);
        QCOMPARE(test::labelText(previews[0]->document(), "WWLoadTempHeatLabel"), heat);
        delete previews[0];
    }

    // The average block window's load-side temperatures, in the units its captions name.
    void reportsPrintTheAverageBlocksLoadTemperatures()
    {
        auto *avg = qobject_cast<frmAvgBlock *>(m_main->mnuAvgBlock_Click());
        test::enterBlockLoads(avg);
        auto *sw = qobject_cast<frmSWDesign *>(m_main->NewSurfaceWater_Click());
        link(sw);
        avg->inletLoadAirTemp(0) = 68.5;
        avg->inletLoadWaterTemp(1) = 104.0;
        for (const bool metric : {false, true}) {
            avg->setMetricCheck(metric);
            const DesignReportLink link = designReportLink(sw->linkedLoads());
            if (avg->MetricCheck()) {
                QCOMPARE(link.loadTemps[0], QStringLiteral("20.3 °C"));
                QCOMPARE(link.loadTemps[1], QStringLiteral("21.1 °C"));
                QCOMPARE(link.loadTemps[3], QStringLiteral("40.0 °C"));
            } else {
                QCOMPARE(link.loadTemps[0], QStringLiteral("68.5 °F"));
                QCOMPARE(link.loadTemps[2], QStringLiteral("55 °F"));
                QCOMPARE(link.loadTemps[3], QStringLiteral("104 °F"));
            }
        }
        activate(sw);
        m_main->state().PrintOption = 1;
        sw->Print_Click();
        const auto previews = m_main->findChildren<ReportPreviewWindow *>();
        QCOMPARE(previews.size(), qsizetype(1));
        QCOMPARE(test::labelText(previews[0]->document(), "WALoadTempCoolLabel"), designReportLink(avg).loadTemps[0]);
        delete previews[0];
    }

    // ------------------------------------------------------------------ borehole report

    // The fluid's percentage prints as its box shows it, decimal comma and all.
    void boreholeReportPrintsTheShownAntifreezePercentage()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto *bh = qobject_cast<frmBHDesign *>(m_main->NewBorehole_Click());
        auto *fluid = control<QComboBox>(*bh, QStringLiteral("FLFluidTypeCombo"));
        fluid->setCurrentIndex(1);
        box(*bh, "FLPercentAntifreezeText")->setText(QStringLiteral("22,5"));
        QCOMPARE(bh->inputs().percentAntifreeze, 22.5);
        m_main->state().PrintOption = 0;
        bh->Print_Click();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto previews = m_main->findChildren<ReportPreviewWindow *>();
        QCOMPARE(previews.size(), qsizetype(1));
        QCOMPARE(test::labelText(previews[0]->document(), "FluidTypeTextLabel"),
                 QStringLiteral("22,5% ") + fluid->currentText());
        delete previews[0];
    }
};

QTEST_MAIN(TestLinkedDesigns)
#include "test_linkedDesigns.moc"
