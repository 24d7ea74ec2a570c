// Linking design windows to loads windows through the main window: Link and Unlink in
// both directions with their lights and captions, the link options dialog, the pulls and
// pushes of loads, the design conditions handed back, the clean-up when a loads window or
// a design window closes, the unit switch passed on, TransferCall, the link-light runs and
// the average block window's Transfer button. Real average block and borehole windows on
// the shipped heat pump library; the zone manager is the main window's stand-in.
//
// With QUENLO_SCREENSHOT_DIR set, the walk-through writes pictures of the main window.
#include "design/borehole/boreholeWindows.h"
#include "design/borehole/frmBHDesign.h"
#include "engine/ModLoadsIO.h"
#include "engine/modResource.h"
#include "loads/frmAvgBlock.h"
#include "loads/loadsWindows.h"
#include "loads/modLoads.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "shell/EqvHoursCalcForm.h"
#include "shell/Import1Form.h"
#include "shell/Quenlo.h"
#include "shell/QuenloLink.h"
#include "shell/frmLinkOptions.h"
#include "shell/frmTransferOptions.h"
#include "shell/modFun.h"
#include "shell/prompts.h"
#include "tests/support/linkTests.h"
#include "tests/support/programFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <vector>

using namespace quenlo;
using quenlo::test::LightWatcher;

namespace {

// A design window that only counts its pulls, for the routing of TransferCall.
class CountingDesign : public QWidget, public DesignForm
{
public:
    explicit CountingDesign(DesignKind kind) : m_kind(kind) { }
    DesignKind designKind() const override { return m_kind; }
    bool MetricCheck() const override { return false; }
    void setMetricCheck(bool) override { }
    void MetricCheck_Click() override { }
    bool saveQNVFile(const QString &) override { return true; }
    bool saveINIFile() override { return true; }
    void Print_Click() override { }
    void TransferLoadsVariablesIn() override { ++pulls; }
    int pulls = 0;

private:
    DesignKind m_kind;
};

// The equivalent-hours calculator and the monthly loads importer, holding their values.
class FakeCalculator : public QWidget, public EqvHoursCalcForm
{
public:
    bool MetricCheck() const override { return false; }
    void setMetricCheck(bool) override { }
    void MetricCheck_Click() override { }
    void cmdEqvHours_Click(int index) override { calculated << index; }
    QList<int> calculated;
};

class FakeImporter : public QWidget, public Import1Form
{
public:
    bool MetricCheck() const override { return false; }
    void setMetricCheck(bool) override { }
    void MetricCheck_Click() override { }
    void cmdCoolHeat_Click(int index) override { shown << index; }
    QList<int> shown;
};

template <class W = QWidget>
W *get(const QWidget *window, const QString &name)
{
    W *w = window->findChild<W *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

bool lit(const QWidget *window, int light) { return linkLightShown(window, light); }

void leave(QWidget *control)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control, &out);
}

} // namespace

class TestLink : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Quenlo> m_main;
    QStringList m_messages;
    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_questions;

    Quenlo &main() { return *m_main; }
    ShellState &state() { return m_main->state(); }
    void activate(QWidget *child) { m_main->mdiArea()->setActiveSubWindow(m_main->subWindowOf(child)); }
    QAction *action(const char *name) { return m_main->findChild<QAction *>(QLatin1String(name)); }

    void picture(const char *name)
    {
        const QString folder = qEnvironmentVariable("QUENLO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QCoreApplication::processEvents();
        QVERIFY(m_main->grab().save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png"))));
    }

    frmBHDesign *newBorehole() { return qobject_cast<frmBHDesign *>(m_main->NewBorehole_Click()); }
    frmAvgBlock *avgBlock() { return qobject_cast<frmAvgBlock *>(m_main->mnuAvgBlock_Click()); }
    LoadsForm *zoneManager() { return dynamic_cast<LoadsForm *>(m_main->mnuZoneManage_Click()); }

    void enterBlockLoads(frmAvgBlock *w, double scale = 1.0) { test::enterBlockLoads(w, scale); }

    // Links the active design window, answering the dialog (when it comes) with `answer`.
    void link(QWidget *design, std::function<void(OptionDialog &)> answer = {})
    {
        activate(design);
        Quenlo::dialogHooks().optionDialog = std::move(answer);
        action("mnuLink")->trigger();
        Quenlo::dialogHooks().optionDialog = nullptr;
    }

private slots:
    void initTestCase()
    {
        registerLoadsWindows();
        registerBoreholeWindows();
        QVERIFY(m_dir.isValid() && test::useLinkProgramFolder(m_dir.path()));
    }
    void cleanupTestCase() { setProgramFolder(QString()); }

    void init()
    {
        m_messages.clear();
        m_questions.clear();
        m_answers.clear();
        auto answer = [this](const QString &text) {
            m_questions << text;
            return m_answers.isEmpty() ? QMessageBox::No : m_answers.takeFirst();
        };
        promptHook() = [this, answer](const QString &text, const QString &, QMessageBox::StandardButtons buttons,
                                      QMessageBox::Icon) {
            if (buttons == QMessageBox::Ok) {
                m_messages << text;
                return QMessageBox::Ok;
            }
            return answer(text);
        };
        m_main = test::openMainWindow();
    }

    void cleanup() { test::closeMainWindow(m_main); }

    // ------------------------------------------------------------------ A cancelled save

    void aCancelledSaveDoesNotSilenceTheNextCloseQuestion()
    {
        frmBHDesign *bh = newBorehole();
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        // Save As cancelled at its dialog.
        activate(bh);
        action("mnuFileSaveAs")->trigger();
        QVERIFY(!state().saveCancelled);
        m_questions.clear();
        m_answers = {QMessageBox::Cancel};
        QVERIFY(!m_main->subWindowOf(avg)->close());
        QCOMPARE(m_questions.size(), 1);

        // The zone-file question of a project save cancelled.
        link(bh);
        activate(bh);
        m_questions.clear();
        m_answers = {QMessageBox::Cancel};
        action("mnuFileSaveAs")->trigger();
        QCOMPARE(m_questions, QStringList{QStringLiteral("Would you like to save the modified zone file first?")});
        QVERIFY(!state().saveCancelled);
        m_questions.clear();
        m_answers = {QMessageBox::Cancel};
        QVERIFY(!m_main->subWindowOf(avg)->close());
        QCOMPARE(m_questions.size(), 1);
    }

    void aPushedZoneDisablesTheBlockWindowsNewButton()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *bh = newBorehole();
        link(bh);
        QCOMPARE(bh->zoneNumber, 1);
        ClearZones(*avg);
        auto *newButton = get<QPushButton>(avg, QStringLiteral("LONewCommand"));
        newButton->setEnabled(true); // an empty list takes a new zone
        bh->TransferLoadsVariablesOut();
        QCOMPARE(avg->zoneNumber, 1);
        QVERIFY(!newButton->isEnabled());
    }

    // ------------------------------------------------------------------ The first job

    // Answers the next file dialog that opens with `path` (after a picture of it).
    void answerFileDialog(const QString &path, const char *pictureName)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, this, [this, timer, path, pictureName] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->stop();
            timer->deleteLater();
            // The screen as it is, the dialog over the windows.
            if (const QString folder = qEnvironmentVariable("QUENLO_SCREENSHOT_DIR"); !folder.isEmpty()) {
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QDir(folder).filePath(QLatin1String(pictureName) + QStringLiteral(".png")));
            }
            // selectFile() leaves the name box alone while that box has the focus, which
            // depends on when the dialog was activated: type the whole path into it instead.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        timer->start();
    }

    // Block loads, a linked borehole window, Calculate, Save As with its zone file in a
    // folder outside the program folder, everything closed, the project opened again.
    void theFirstJobSavedOutsideTheProgramFolderReopensLinked()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString project = QDir(elsewhere.path()).filePath(QStringLiteral("Office.qnv"));
        const QString zones = QDir(elsewhere.path()).filePath(QStringLiteral("Office.zon"));

        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *bh = newBorehole();
        link(bh);
        get<QPushButton>(bh, QStringLiteral("CACalculateCommand"))->click();
        QVERIFY(!bh->resultsStale());
        const auto shown = [](const frmBHDesign *w) {
            QStringList texts;
            for (const char *name : {"CATotalLengthLabel_0", "CATotalLengthLabel_1", "CABoreholeLengthLabel_0",
                                     "CABoreholeLengthLabel_1", "CATotalCapacityLabel_0", "CATotalCapacityLabel_1"})
                texts << get<QLabel>(w, QLatin1String(name))->text();
            return texts;
        };
        const QStringList calculated = shown(bh);
        picture("job_1_calculated");

        activate(bh);
        Quenlo::dialogHooks().projectFile = [project](bool, const QString &) { return project; };
        m_answers = {QMessageBox::Yes}; // save the zone file first
        answerFileDialog(zones, "job_2_zone_dialog");
        action("mnuFileSaveAs")->trigger();
        QVERIFY(QFileInfo::exists(project));
        QVERIFY(QFileInfo::exists(zones));
        QCOMPARE(bh->workingZoneDirectory, QFileInfo(elsewhere.path()).canonicalFilePath());

        m_answers = {};
        QVERIFY(m_main->subWindowOf(bh)->close());
        QVERIFY(m_main->subWindowOf(avg)->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_main->childWindows().isEmpty());

        m_messages.clear();
        action("mnuFileOpen")->trigger();
        auto *reopened = qobject_cast<frmBHDesign *>(m_main->activeChild());
        QVERIFY(reopened);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        QCOMPARE(reopened->linkType, QStringLiteral("frmAvgBlock"));
        QCOMPARE(reopened->zoneNumber, 1);
        QCOMPARE(shown(reopened), calculated);
        qInfo("reopened: lengths %s / %s ft, per bore %s / %s ft, Total Unit Capacity %s / %s kBtu/h",
              qPrintable(calculated[0]), qPrintable(calculated[1]), qPrintable(calculated[2]),
              qPrintable(calculated[3]), qPrintable(shown(reopened)[4]), qPrintable(shown(reopened)[5]));
        picture("job_3_reopened");
    }

    // ------------------------------------------------------------------ Link

    void linkFromADesignWindowWithOneLoadsWindowOpen()
    {
        // No loads window: nothing happens.
        frmBHDesign *bh = newBorehole();
        QVERIFY(lit(bh, 6) && !lit(bh, 8) && !lit(bh, 0)); // a new window has no link
        link(bh);
        QVERIFY(bh->linkType.isEmpty());

        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        bool asked = false;
        link(bh, [&asked](OptionDialog &) { asked = true; });
        QVERIFY(!asked); // one loads window: no question
        QCOMPARE(bh->linkType, QStringLiteral("frmAvgBlock"));
        QCOMPARE(bh->LoadsHome.data(), static_cast<QWidget *>(avg));
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads - Borehole Design Project #1"));
        QVERIFY(lit(bh, 8) && !lit(bh, 0) && !lit(bh, 6));
        QVERIFY(lit(avg, 0) && !lit(avg, 6));
        // The pull: the zone, renamed, and the design window's id in the loads window.
        QCOMPARE(avg->designLinkID, 1);
        QCOMPARE(bh->zoneNumber, 1);
        QCOMPARE(bh->ZoneList(0).name, QStringLiteral("Zone 1"));
        QCOMPARE(bh->ZoneList(0).gains(1, 0), 36.0);
        QCOMPARE(bh->ZoneList(0).pump->name, QStringLiteral("GW036"));
        QVERIFY(bh->resultsStale());
        // None of the transfer lights stays on.
        for (int light : {2, 4})
            QVERIFY(!lit(bh, light) && !lit(avg, light));

        // Linked already: Link again changes nothing.
        avg->setWindowTitle(QStringLiteral("Average Block Loads"));
        link(bh);
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads"));
    }

    void bothLoadsWindowsOpenAskWhichOne()
    {
        frmAvgBlock *avg = avgBlock();
        LoadsForm *zm = zoneManager();
        frmBHDesign *bh = newBorehole();
        QCOMPARE(state().LinkOption, 0);

        // Cancel: nothing linked, LinkOption as it was; the dialog showed the previous choice.
        QList<bool> upperPreselected;
        auto answer = [&upperPreselected](void (*how)(OptionDialog &)) {
            return [&upperPreselected, how](OptionDialog &d) {
                upperPreselected << d.option(0)->isChecked();
                how(d);
            };
        };
        link(bh, answer([](OptionDialog &d) { d.cmdCancel()->click(); }));
        QVERIFY(bh->linkType.isEmpty());
        QCOMPARE(state().LinkOption, 0);
        // The close box is Cancel too.
        link(bh, answer([](OptionDialog &d) {
                 d.option(1)->setChecked(true);
                 d.show();
                 d.close();
             }));
        QVERIFY(bh->linkType.isEmpty());
        QCOMPARE(state().LinkOption, 0);
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads"));
        // Select on the zone manager.
        link(bh, answer([](OptionDialog &d) {
                 d.option(1)->setChecked(true);
                 d.cmdSelect()->click();
             }));
        QCOMPARE(upperPreselected, (QList<bool>{true, true, true}));
        QCOMPARE(state().LinkOption, 1);
        QCOMPARE(bh->linkType, QStringLiteral("frmZoneManage"));
        QCOMPARE(bh->LoadsHome.data(), zm->formWidget());
        QCOMPARE(zm->formWidget()->windowTitle(), QStringLiteral("Zone Manager - Borehole Design Project #1"));
        QVERIFY(lit(bh, 0) && !lit(bh, 8));

        // The next dialog opens on the zone manager.
        frmBHDesign *second = newBorehole();
        link(second, answer([](OptionDialog &d) { d.cmdCancel()->click(); }));
        QCOMPARE(upperPreselected.last(), false);
        QCOMPARE(state().LinkOption, 1);
    }

    void optionDialogs()
    {
        QAction *save = action("mnuFileSave");
        QAction *print = action("mnuFilePrint");
        newBorehole(); // the project commands on
        QVERIFY(save->isEnabled() && print->isEnabled());

        int result = 1;
        {
            frmLinkOptions d(result, &main());
            QCOMPARE(d.windowTitle(), QStringLiteral("Type Of Link"));
            QCOMPARE(d.frame()->title(), QStringLiteral("Link Module Selection"));
            QCOMPARE(d.prompt()->text(), QStringLiteral("Which type of loads module would you prefer?"));
            QCOMPARE(d.option(0)->text(), QStringLiteral("Average Block Loads"));
            QCOMPARE(d.option(1)->text(), QStringLiteral("Zone Manager"));
            QCOMPARE(d.cmdSelect()->text(), QStringLiteral("Select"));
            QCOMPARE(d.cmdCancel()->text(), QStringLiteral("Cancel"));
            QVERIFY(d.option(1)->isChecked());
            d.show();
            // While it is up the project commands are off.
            QVERIFY(!save->isEnabled() && !print->isEnabled() && !action("tbrMain_7")->isEnabled());
            d.option(0)->setChecked(true);
            d.cmdSelect()->click();
            QCOMPARE(result, 0);
            // Save comes back; Print waits for a design window's activation.
            QVERIFY(save->isEnabled() && action("mnuFileSaveAs")->isEnabled() && action("tbrMain_8")->isEnabled());
            QVERIFY(!print->isEnabled() && !action("mnuFilePrintSetup")->isEnabled());
        }
        struct Case
        {
            const char *what;
            int preset;
            void (*close)(OptionDialog &);
            int result;
        };
        const Case cases[] = {
            {"cancel", 0, [](OptionDialog &d) { d.cmdCancel()->click(); }, kOptionCancelled},
            {"close box", 1, [](OptionDialog &d) { d.close(); }, kOptionCancelled},
            {"escape", 0, [](OptionDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }, kOptionCancelled},
            {"select, preset kept", 1, [](OptionDialog &d) { d.cmdSelect()->click(); }, 1},
            {"select after a cancel", kOptionCancelled, [](OptionDialog &d) { d.cmdSelect()->click(); }, 0},
        };
        for (const Case &c : cases) {
            result = c.preset;
            frmTransferOptions d(result, &main());
            d.show();
            c.close(d);
            QVERIFY2(!d.isVisible(), c.what);
            QVERIFY2(result == c.result, c.what);
        }

        // The transfer dialog in its own words, and reworded by its caller.
        result = 0;
        frmTransferOptions t(result, &main());
        QCOMPARE(t.windowTitle(), QStringLiteral("Transfer Control"));
        QCOMPARE(t.frame()->title(), QStringLiteral("Transfer Selection"));
        QCOMPARE(t.lblTransferSelect(0)->text(), QStringLiteral("Transfer to which loads?"));
        QCOMPARE(t.optMode(0)->text(), QStringLiteral("Cooling"));
        QCOMPARE(t.optMode(1)->text(), QStringLiteral("Heating"));
        QVERIFY(t.optMode(0)->font().bold());
        QCOMPARE(t.optMode(0)->palette().color(QPalette::WindowText), QColor(48, 48, 136));
        QCOMPARE(t.optMode(1)->palette().color(QPalette::WindowText), QColor(187, 80, 80));
        t.plainOptions();
        t.optMode(1)->setText(QStringLiteral("Import Loads"));
        QVERIFY(!t.optMode(1)->font().bold());
        QCOMPARE(t.optMode(1)->palette().color(QPalette::WindowText), QColor(Qt::black));
        t.optMode(1)->setChecked(true);
        t.cmdSelect_Click();
        QCOMPARE(result, 1);
    }

    void linkFromALoadsWindowWithExactlyOneUnlinkedDesignWindow()
    {
        frmBHDesign *first = newBorehole();
        frmBHDesign *second = newBorehole();
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        // Two unlinked design windows: nothing.
        link(avg);
        QVERIFY(first->linkType.isEmpty() && second->linkType.isEmpty());
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads"));

        link(first);
        QCOMPARE(first->linkType, QStringLiteral("frmAvgBlock"));
        // Now only the second is unlinked: Link from the loads window links it.
        link(avg);
        QCOMPARE(second->linkType, QStringLiteral("frmAvgBlock"));
        QCOMPARE(second->LoadsHome.data(), static_cast<QWidget *>(avg));
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads - Borehole Design Project #2"));
        QVERIFY(lit(second, 8) && lit(avg, 0));
        // It takes the loads only when it is next activated.
        QCOMPARE(second->zoneNumber, 0);
        QCOMPARE(avg->designLinkID, 1);
        activate(second);
        QCOMPARE(second->zoneNumber, 1);
        QCOMPARE(avg->designLinkID, 2);
        QCOMPARE(second->ZoneList(0).gains(0, 1), 30.0);
    }

    // ------------------------------------------------------------------ pulls and pushes

    void loadsReachTheLinkedWindowOnActivationAndAtCalculate()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *bh = newBorehole();
        link(bh);
        get<QPushButton>(bh, QStringLiteral("CACalculateCommand"))->click();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        QVERIFY(!bh->resultsStale());
        const ModePair before = bh->results().lengths;
        QVERIFY(before[0] > 0 && before[1] > 0);
        const QString shownBefore = get<QLabel>(bh, QStringLiteral("CATotalLengthLabel_0"))->text();

        // A change in the loads window: the design window has it at its next Calculate.
        activate(avg);
        get<QLineEdit>(avg, QStringLiteral("LOGainsText_1"))->setText(QStringLiteral("48"));
        QCOMPARE(bh->ZoneList(0).gains(1, 0), 36.0);
        get<QPushButton>(bh, QStringLiteral("CACalculateCommand"))->click();
        QCOMPARE(bh->ZoneList(0).gains(1, 0), 48.0);
        QVERIFY(!bh->resultsStale());
        QVERIFY(bh->results().lengths[0] > before[0]);
        QVERIFY(get<QLabel>(bh, QStringLiteral("CATotalLengthLabel_0"))->text() != shownBefore);

        // ... and at its next activation, which marks the results stale.
        activate(avg);
        get<QLineEdit>(avg, QStringLiteral("LOGainsText_4"))->setText(QStringLiteral("40"));
        activate(bh);
        QCOMPARE(bh->ZoneList(0).gains(0, 1), 40.0);
        QVERIFY(bh->resultsStale());
        // Pulling again without a change leaves the results as they are.
        get<QPushButton>(bh, QStringLiteral("CACalculateCommand"))->click();
        bh->TransferLoadsVariablesIn();
        QVERIFY(!bh->resultsStale());
        // The project information goes to the loads window.
        get<QLineEdit>(bh, QStringLiteral("INProjectNameText"))->setText(QStringLiteral("Library"));
        bh->TransferLoadsVariablesIn();
        QCOMPARE(avg->projectName, QStringLiteral("Library"));
    }

    // A custom pump is not rated again at new design conditions, so its zone stays as it
    // was: only the conditions changed, and the results computed from them are stale.
    void newDesignConditionsInTheLoadsWindowMakeTheResultsStale()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        auto *capacity = get<QLineEdit>(avg, QStringLiteral("LOCapacityText_0"));
        capacity->setText(capacity->text() + QLatin1Char('0')); // the same number, now typed
        QCOMPARE(avg->ZoneList(0).pump->customPump, qint16(1));
        frmBHDesign *bh = newBorehole();
        link(bh);
        auto *calculate = get<QPushButton>(bh, QStringLiteral("CACalculateCommand"));
        auto lengths = [bh] {
            return get<QLabel>(bh, QStringLiteral("CATotalLengthLabel_0"))->text() + u'/'
                + get<QLabel>(bh, QStringLiteral("CATotalLengthLabel_1"))->text();
        };
        auto enter = [avg](const char *box, const char *text) {
            auto *edit = get<QLineEdit>(avg, QLatin1String(box));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QLatin1String(text));
            QTest::keyClick(edit, Qt::Key_Return);
        };
        calculate->click();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        QVERIFY(!bh->resultsStale());
        const QString first = lengths();
        qInfo("Calculate: %s ft", qPrintable(first));

        activate(avg);
        enter("LOInletTempText_0", "95");
        QCOMPARE(avg->inletTemp(0), 95.0);
        activate(bh);
        QCOMPARE(bh->inputs().inletTemp[0], 95.0);
        QVERIFY(bh->resultsStale());
        QCOMPARE(lengths(), first); // shown, but marked as not those of the inputs
        picture("staleAfterTheBlockWindowsInletTemperature");
        calculate->click();
        QVERIFY(!bh->resultsStale());
        qInfo("inlet 95 F, Calculate: %s ft", qPrintable(lengths()));
        QVERIFY(lengths() != first);

        // The flow per ton instead.
        activate(avg);
        enter("LOInletTempText_0", "85");
        enter("FLFlowRateText", "2");
        QCOMPARE(avg->flowRate, 2.0);
        activate(bh);
        QVERIFY(bh->resultsStale());
        calculate->click();
        qInfo("2.0 gpm/ton, Calculate: %s ft", qPrintable(lengths()));
        // Activating again with nothing changed leaves the results current.
        activate(avg);
        activate(bh);
        QVERIFY(!bh->resultsStale());
    }

    void anotherDesignWindowTakesTheLoadsWindowBack()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *first = newBorehole();
        link(first);
        frmBHDesign *second = newBorehole();
        link(second); // pulls the same block zone
        activate(avg);
        get<QLineEdit>(avg, QStringLiteral("LOGainsText_1"))->setText(QStringLiteral("60")); // unsaved, second's
        QVERIFY(get<QPushButton>(avg, QStringLiteral("LOSaveCommand"))->isEnabled());
        QCOMPARE(avg->designLinkID, 2);

        // The first window takes the loads window back: the second pulls the unsaved
        // change first, then the first pushes its own zone.
        activate(first);
        QCOMPARE(second->ZoneList(0).gains(1, 0), 60.0);
        QCOMPARE(first->ZoneList(0).gains(1, 0), 36.0);
        QCOMPARE(avg->ZoneList(0).gains(1, 0), 36.0);
        QCOMPARE(get<QLineEdit>(avg, QStringLiteral("LOGainsText_1"))->text(), QStringLiteral("36.0"));
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads - Borehole Design Project #1"));
        QCOMPARE(avg->ZoneList(0).name, QStringLiteral("Zone 1"));
        QCOMPARE(avg->LOZoneList()->count(), 1);
        QCOMPARE(avg->LOZoneList()->item(0)->isSelected(), true);
        QCOMPARE(avg->zoneCount, 1);
        // The push leaves the save button as the first window's pull found it (unsaved).
        QVERIFY(get<QPushButton>(avg, QStringLiteral("LOSaveCommand"))->isEnabled());
        // The push does not say which window the loads window feeds: the second pulled last.
        QCOMPARE(avg->designLinkID, 2);
        // Each window in turn shows its own zone in the loads window.
        activate(second);
        QCOMPARE(avg->ZoneList(0).gains(1, 0), 60.0);
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads - Borehole Design Project #2"));
        activate(first);
        QCOMPARE(avg->ZoneList(0).gains(1, 0), 36.0);
        // Activating the window the loads window shows only pulls.
        activate(avg);
        activate(first);
        QCOMPARE(avg->designLinkID, 1);
        QCOMPARE(first->ZoneList(0).gains(1, 0), 36.0);
    }

    void designConditionsArePushedToTheLoadsWindow()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *bh = newBorehole();
        link(bh);
        get<QPushButton>(avg, QStringLiteral("LOSaveCommand"))->setEnabled(false); // as if saved
        const double powerBefore = avg->ZoneList(0).pump->watts(0);

        // Cooling inlet temperature typed and left: the loads window takes it and re-rates.
        auto *inlet = get<QLineEdit>(bh, QStringLiteral("FLInletTempText_0"));
        inlet->setText(QStringLiteral("95"));
        leave(inlet);
        QCOMPARE(avg->inletTemp(0), 95.0);
        QCOMPARE(get<QLineEdit>(avg, QStringLiteral("LOInletTempText_0"))->text(), QStringLiteral("95.0"));
        QVERIFY(get<QPushButton>(avg, QStringLiteral("LOSaveCommand"))->isEnabled());
        QVERIFY(avg->ZoneList(0).pump->watts(0) != powerBefore); // rated again at 95 °F

        // The flow per ton confirmed with Enter.
        auto *flow = get<QLineEdit>(bh, QStringLiteral("FLFlowRateText"));
        flow->setText(QStringLiteral("2.5"));
        QTest::keyClick(flow, Qt::Key_Return);
        QCOMPARE(avg->flowRate, 2.5);

        // A pull takes the loads window's conditions without writing them back.
        avg->inletTemp(1) = 45.0;
        get<QPushButton>(avg, QStringLiteral("LOSaveCommand"))->setEnabled(false);
        bh->TransferLoadsVariablesIn();
        QCOMPARE(bh->inputs().inletTemp[1], 45.0);
        QCOMPARE(get<QLineEdit>(bh, QStringLiteral("FLInletTempText_1"))->text(), QStringLiteral("45.0"));
        QVERIFY(!get<QPushButton>(avg, QStringLiteral("LOSaveCommand"))->isEnabled());

        // Unlinked, nothing goes over.
        activate(bh);
        action("mnuUnlink")->trigger();
        inlet->setText(QStringLiteral("90"));
        leave(inlet);
        QCOMPARE(avg->inletTemp(0), 95.0);
    }

    // ------------------------------------------------------------------ unlinking and clean-up

    void closingTheLoadsWindowUnlinksExactlyItsDesignWindows()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        LoadsForm *zm = zoneManager();
        frmBHDesign *onBlock = newBorehole();
        link(onBlock, [](OptionDialog &d) {
            d.option(0)->setChecked(true);
            d.cmdSelect()->click();
        });
        frmBHDesign *onZones = newBorehole();
        link(onZones, [](OptionDialog &d) {
            d.option(1)->setChecked(true);
            d.cmdSelect()->click();
        });
        QCOMPARE(onBlock->linkType, QStringLiteral("frmAvgBlock"));
        QCOMPARE(onZones->linkType, QStringLiteral("frmZoneManage"));
        QCOMPARE(onBlock->zoneNumber, 1);

        // The average block window closes while the other design window is active.
        activate(onZones);
        m_answers = {QMessageBox::No}; // its zones are not saved
        QVERIFY(main().subWindowOf(avg)->close());
        QVERIFY(!state().frmAvgBlockWindowExists);
        QVERIFY(onBlock->linkType.isEmpty());
        QCOMPARE(onBlock->zoneNumber, 0);
        QVERIFY(lit(onBlock, 6) && !lit(onBlock, 8) && !lit(onBlock, 0));
        QCOMPARE(onZones->linkType, QStringLiteral("frmZoneManage"));
        QCOMPARE(onZones->LoadsHome.data(), zm->formWidget());
        QVERIFY(lit(onZones, 0));

        // With the loads window gone, a Calculate of the unlinked window asks for loads.
        m_messages.clear();
        get<QPushButton>(onBlock, QStringLiteral("CACalculateCommand"))->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("No load information entered.")});

        // The zone manager closing ends the other link.
        QVERIFY(main().subWindowOf(zm->formWidget())->close());
        QVERIFY(onZones->linkType.isEmpty());
        QVERIFY(lit(onZones, 6) && !lit(onZones, 0));
    }

    void unlinkTellsWindowsApartByIdentity()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *a = newBorehole();
        frmBHDesign *b = newBorehole();
        for (frmBHDesign *w : {a, b})
            w->setWindowTitle(QStringLiteral("Borehole Design Project - North"));
        link(a);
        link(b);
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads - North"));

        // Two linked: Unlink from the loads window does nothing.
        activate(avg);
        action("mnuUnlink")->trigger();
        QVERIFY(!a->linkType.isEmpty() && !b->linkType.isEmpty());

        // Unlink from one of the two windows with the same caption unlinks that one only.
        activate(a);
        action("mnuUnlink")->trigger();
        QVERIFY(a->linkType.isEmpty());
        QCOMPARE(b->linkType, QStringLiteral("frmAvgBlock"));
        QVERIFY(lit(a, 6) && !lit(a, 8));
        QCOMPARE(a->zoneNumber, 0);
        // The loads window still feeds the other: light 0 stays, the caption is plain.
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads"));
        QVERIFY(lit(avg, 0));
        // Unlink again shows the unlinked light again; it never switches it off.
        action("mnuUnlink")->trigger();
        QVERIFY(lit(a, 6));
        // Activating the unlinked window leaves the loads window alone.
        activate(avg);
        activate(a);
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads"));

        // From the loads window, the one design window still linked to it.
        activate(b);
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads - North"));
        get<QLineEdit>(b, QStringLiteral("INProjectNameText"))->setText(QStringLiteral("North"));
        b->TransferLoadsVariablesIn();
        QCOMPARE(avg->projectName, QStringLiteral("North"));
        activate(avg);
        action("mnuUnlink")->trigger();
        QVERIFY(b->linkType.isEmpty());
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads"));
        QVERIFY(!lit(avg, 0) && lit(avg, 6));
        QVERIFY(avg->projectName.isEmpty());
        QCOMPARE(avg->currentDate, QDate::currentDate());
    }

    void closingALinkedDesignWindowCleansUpTheLoadsWindow()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *a = newBorehole();
        frmBHDesign *b = newBorehole();
        link(a);
        link(b);
        // b closes (No to saving it, No to the zones): a is still linked, light 0 stays.
        m_answers = {QMessageBox::No, QMessageBox::No};
        QVERIFY(main().subWindowOf(b)->close());
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads"));
        QVERIFY(lit(avg, 0) && !lit(avg, 6));
        // a closes too: no design window linked; none open, so light 6 is off as well.
        m_answers = {QMessageBox::No, QMessageBox::No};
        QVERIFY(main().subWindowOf(a)->close());
        QVERIFY(!lit(avg, 0) && !lit(avg, 6));
        QVERIFY(!avg->linkCaptionWindow);
    }

    void unitSwitchReachesTheWindowTheCaptionNames()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *a = newBorehole();
        frmBHDesign *b = newBorehole();
        link(a);
        link(b);
        activate(a); // the loads window shows a's zones
        QCOMPARE(avg->windowTitle(), QStringLiteral("Average Block Loads - Borehole Design Project #1"));
        activate(avg);
        action("Metric")->trigger();
        QVERIFY(avg->MetricCheck());
        QVERIFY(a->MetricCheck());
        QVERIFY(!b->MetricCheck());
        QCOMPARE(get<QLineEdit>(a, QStringLiteral("FLInletTempText_0"))->text(), QStringLiteral("29.4"));
        // A design window switched by the user takes its loads window along.
        activate(a);
        action("English")->trigger();
        QVERIFY(!a->MetricCheck());
        QVERIFY(!avg->MetricCheck());
        QVERIFY(!b->MetricCheck());
    }

    // ------------------------------------------------------------------ TransferCall

    void transferCallReachesTheWindowOfTheId()
    {
        ShellState s;
        std::vector<std::unique_ptr<CountingDesign>> windows;
        struct Slot
        {
            DesignKind kind;
            int slot;
            int id;
        };
        const Slot entries[] = {{DesignKind::Borehole, 1, 1},      {DesignKind::Borehole, 50, 50},
                                {DesignKind::SurfaceWater, 1, 51}, {DesignKind::SurfaceWater, 50, 100},
                                {DesignKind::Horizontal, 1, 101},  {DesignKind::Horizontal, 50, 150}};
        for (const Slot &slot : entries) {
            windows.push_back(std::make_unique<CountingDesign>(slot.kind));
            s.designSlots(slot.kind).setExists(slot.slot, true);
            s.windows(slot.kind)[std::size_t(slot.slot)] = windows.back().get();
        }
        for (std::size_t i = 0; i < std::size(entries); ++i) {
            transferCall(s, entries[i].id);
            for (std::size_t j = 0; j < windows.size(); ++j)
                QCOMPARE(windows[j]->pulls, j <= i ? 1 : 0);
        }
        // Ids of no window, and of a window that has closed, do nothing.
        s.designSlots(DesignKind::Borehole).setExists(50, false);
        windows[1].reset();
        for (int id : {0, -3, 2, 50, 151, 1000})
            transferCall(s, id);
        QCOMPARE(windows[0]->pulls, 1);

        // The loads window asks for it when another design window is about to push.
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *bh = newBorehole();
        link(bh);
        activate(avg);
        get<QLineEdit>(avg, QStringLiteral("LOGainsText_0"))->setText(QStringLiteral("33"));
        avg->TransferCall(1); // its own id: nothing
        QCOMPARE(bh->ZoneList(0).gains(0, 0), 28.0);
        avg->TransferCall(7);
        QCOMPARE(bh->ZoneList(0).gains(0, 0), 33.0);
        avg->designLinkID = 42; // a window that is not open
        avg->TransferCall(7);
        main().TransferCall(42);
    }

    // ------------------------------------------------------------------ link lights

    void linkLightsRunAndComeBack()
    {
        QWidget window;
        std::array<QLabel *, 9> lights{};
        newLinkLightRow(lights)->setParent(&window);
        showLinkLight(&window, 0, true);
        showLinkLight(&window, 3, true);
        struct Case
        {
            int direction;
            QStringList order;
        };
        const Case cases[] = {
            {0, {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("0")}},
            {1, {QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("0")}},
            {2, {}},
            {-1, {}},
        };
        for (const Case &c : cases) {
            LightWatcher watcher(&window);
            AnimateLinkLights(&window, c.direction);
            // Light 0 was lit: it shows again only when its turn or the restore comes.
            QCOMPARE(watcher.shown, c.order);
            QVERIFY(lit(&window, 0) && lit(&window, 3));
            for (int i : {1, 2, 4, 5, 6, 7, 8})
                QVERIFY(!lit(&window, i));
        }
        // A window without the four lights is left alone.
        QWidget bare;
        AnimateLinkLights(&bare, 0);
        // The wait keeps painting without taking input.
        linkLightWait(0.0);
        linkLightWait(-1.0);
    }

    void calculateRunsTheLightsWhenLinked()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        frmBHDesign *bh = newBorehole();
        {
            LightWatcher watcher(bh);
            get<QPushButton>(bh, QStringLiteral("CACalculateCommand"))->click();
            QVERIFY(watcher.shown.isEmpty()); // unlinked: no lights
        }
        link(bh);
        LightWatcher design(bh);
        LightWatcher loads(avg);
        get<QPushButton>(bh, QStringLiteral("CACalculateCommand"))->click();
        // The pull (2 here, 4 there), then the run forward here, forward there, back here.
        QCOMPARE(design.shown.join(u' '), QStringLiteral("2 0 2 4 6 6 4 2 0"));
        QCOMPARE(loads.shown.join(u' '), QStringLiteral("4 2 4 6 0"));
        QVERIFY(lit(bh, 8) && !lit(bh, 0) && lit(avg, 0));
        for (int light : {2, 4, 6}) {
            QVERIFY(!lit(bh, light));
            QVERIFY(!lit(avg, light));
        }
    }

    // ------------------------------------------------------------------ the Transfer button

    void averageBlockTransferButton()
    {
        frmAvgBlock *avg = avgBlock();
        enterBlockLoads(avg);
        FakeCalculator calculator;
        calculator.values.fullLoad = 48;
        calculator.values.eqvHours = 1500;
        FakeImporter importer;
        importer.tables.peakMax(0) = 36000;
        importer.tables.peakMax(1) = 24000;
        importer.tables.eqvHours(0) = 1200;
        importer.tables.eqvHours(1) = 800;
        state().frmEqvHoursCalcWindow = &calculator;
        state().frmImport1Window = &importer;
        state().transferPLFm = {0.5, 0.0};
        state().import1TransferPLFm = {1.2, 0.1};
        auto *transfer = get<QPushButton>(avg, QStringLiteral("LOEqvHoursCommand_1"));
        QStringList dialogs;
        auto answerWith = [&dialogs](int option) {
            Quenlo::dialogHooks().optionDialog = [&dialogs, option](OptionDialog &d) {
                dialogs << d.option(0)->text() + u'/' + d.option(1)->text() + u'/' + d.prompt()->text();
                if (option < 0) {
                    d.cmdCancel()->click();
                    return;
                }
                d.option(option)->setChecked(true);
                d.cmdSelect()->click();
            };
        };
        const Zone before = avg->ZoneList(0);

        // Only the calculator: the mode is asked; Cancel writes nothing.
        state().frmEqvHoursCalcExists = true;
        answerWith(-1);
        transfer->click();
        QCOMPARE(dialogs, QStringList{QStringLiteral("Cooling/Heating/Transfer to which loads?")});
        QVERIFY(avg->ZoneList(0) == before);
        // Heating: the heating loads only.
        answerWith(1);
        transfer->click();
        const Zone &z = avg->ZoneList(0);
        QCOMPARE(z.gains(0, 1), 48.0);
        QCOMPARE(z.gains(1, 1), (48 * 24 * 0.5 - 48 * 4) / 20.0);
        QCOMPARE(z.hours(1), qint16(1500));
        QCOMPARE(z.days, 7.0);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(z.gains(k, 0), before.gains(k, 0));
        QCOMPARE(get<QLineEdit>(avg, QStringLiteral("LOGainsText_4"))->text(), QStringLiteral("48.0"));
        QVERIFY(get<QPushButton>(avg, QStringLiteral("LOSaveCommand"))->isEnabled());

        // Both tools: first the source, then (calculator) the mode.
        state().frmImport1Exists = true;
        dialogs.clear();
        answerWith(1); // the importer
        transfer->click();
        QCOMPARE(dialogs, QStringList{QStringLiteral("Equivalent Hours Calculator/Import Loads/Select:")});
        QCOMPARE(z.gains(1, 0), 36.0);
        QCOMPARE(z.gains(0, 0), 36.0); // factor 1.2 lowered to 1
        QCOMPARE(z.gains(0, 1), 24.0);
        QCOMPARE(z.gains(3, 1), 0.0); // factor 0.1 raised to a sixth
        QCOMPARE(state().import1TransferPLFm[0], 1.0);
        QCOMPARE(z.hours(1), qint16(800));

        // Hours too many: refused with a message, the zone as it was.
        importer.tables.eqvHours(1) = 70000;
        const Zone kept = avg->ZoneList(0);
        m_messages.clear();
        transfer->click();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("heating")));
        QVERIFY(avg->ZoneList(0) == kept);
        Quenlo::dialogHooks().optionDialog = nullptr;

        // The importer hands one mode to the calculator, which calculates.
        importer.tables.eqvHours(1) = 800;
        main().TransferValuesFromImport1ToCalc(1);
        QCOMPARE(calculator.values.fullLoad, 24.0);
        QCOMPARE(calculator.calculated, QList<int>{0});

        // A Trane import's tables reach the importer, which shows its cooling table.
        traneImportTables().importedPeakMax(1) = 41000;
        traneImportTables().importedTotalLoads(11, 0) = 777;
        main().TransferValuesToImport1();
        QCOMPARE(importer.tables.peakMax(1), 41000.0);
        QCOMPARE(importer.tables.totalLoads(11, 0), 777.0);
        QCOMPARE(importer.shown, QList<int>{0});
        traneImportTables() = TraneImportTables{};
        state().frmEqvHoursCalcWindow = nullptr;
        state().frmImport1Window = nullptr;
        state().frmEqvHoursCalcExists = state().frmImport1Exists = false;
    }

    // ------------------------------------------------------------------ the walk-through

    void blockLoadsSizeTheLinkedBorefield()
    {
        frmAvgBlock *avg = avgBlock();
        frmBHDesign *bh = newBorehole();
        main().subWindowOf(avg)->move(0, 0);
        main().subWindowOf(bh)->move(main().subWindowOf(avg)->frameGeometry().right() + 4, 0);
        enterBlockLoads(avg);
        picture("link-1-loads");
        link(bh);
        picture("link-2-linked");
        get<QPushButton>(bh, QStringLiteral("CACalculateCommand"))->click();
        const ModePair first = bh->results().lengths;
        qInfo("block loads x1: cooling %s ft, heating %s ft (shown %s / %s)",
              qPrintable(QString::number(first[0], 'f', 1)), qPrintable(QString::number(first[1], 'f', 1)),
              qPrintable(get<QLabel>(bh, QStringLiteral("CATotalLengthLabel_0"))->text()),
              qPrintable(get<QLabel>(bh, QStringLiteral("CATotalLengthLabel_1"))->text()));
        picture("link-3-calculated");
        activate(avg);
        enterBlockLoads(avg, 1.5);
        activate(bh);
        get<QPushButton>(bh, QStringLiteral("CACalculateCommand"))->click();
        const ModePair second = bh->results().lengths;
        qInfo("block loads x1.5: cooling %s ft, heating %s ft (shown %s / %s)",
              qPrintable(QString::number(second[0], 'f', 1)), qPrintable(QString::number(second[1], 'f', 1)),
              qPrintable(get<QLabel>(bh, QStringLiteral("CATotalLengthLabel_0"))->text()),
              qPrintable(get<QLabel>(bh, QStringLiteral("CATotalLengthLabel_1"))->text()));
        picture("link-4-recalculated");
        QVERIFY(second[0] > first[0] && second[1] > first[1]);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
    }
};

QTEST_MAIN(TestLink)
#include "test_link.moc"
