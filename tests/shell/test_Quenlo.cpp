// The main window under the English (United States) build: captions, the registry of
// child windows, the unit switch, the enabled state of the project commands and Exit.
#include "design/borehole/boreholeWindows.h"
#include "design/horizontal/horizontalWindows.h"
#include "engine/modResource.h"
#include "heatpumps/heatpumpWindows.h"
#include "loads/loadsWindows.h"
#include "shell/DesignForm.h"
#include "shell/Import1Form.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/frmBrowser.h"
#include "shell/frmSplash.h"
#include "shell/prompts.h"
#include "tests/support/widgetTests.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace quenlo;
using quenlo::test::flushDeletes;

namespace {

// Refuses every close event of the window it watches, as a window whose save question
// was cancelled does.
class RefuseClose : public QObject
{
protected:
    // Ignoring the event marks the close as refused, so the caller's close() returns false.
    // Returning true keeps the event from reaching the window's own handler. Every other event
    // passes through untouched.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// A window without a MetricCheck box reads the same as one whose box is unchecked: false, that is,
// English.
bool metricCheckOf(QWidget *window)
{
    // findChild searches all descendants, so the box is found even when nested inside panels of
    // the window.
    auto *check = window->findChild<QCheckBox *>(QStringLiteral("MetricCheck"));
    return check && check->isChecked();
}

} // namespace

// Each test slot gets a fresh, shown main window from init(), which cleanup() destroys. No child
// window or hook set by one test outlives it into the next.
class TestQuenlo : public QObject
{
    Q_OBJECT

    std::unique_ptr<Quenlo> m_main;

    // Dereferences without a check, so it is valid only between init() and cleanup().
    Quenlo &main() { return *m_main; }
    // Looks the action up by objectName anywhere under the main window. A missing name calls
    // qFatal, which aborts the whole run rather than failing one test.
    QAction *action(const char *name)
    {
        auto *a = m_main->findChild<QAction *>(QString::fromLatin1(name));
        if (!a)
            qFatal("no action %s", name);
        return a;
    }
    // Returns whatever child is active after the command runs. It relies on the command activating
    // the window it opens; otherwise it returns the previously active child or null.
    QWidget *run(const char *name)
    {
        action(name)->trigger();
        return m_main->activeChild();
    }
    // Activates through the MDI area, so the main window sees the same activation change a user's
    // click would cause.
    void activate(QWidget *child) { m_main->mdiArea()->setActiveSubWindow(m_main->subWindowOf(child)); }
    // Closes the MDI frame rather than the inner widget. The result is false when the close is
    // refused.
    bool closeChild(QWidget *child) { return m_main->subWindowOf(child)->close(); }
    // True only when all five commands are on: Save, Save As, Print and toolbar buttons 7 and 8
    // (Save Project and Print Project in the toolbar table below).
    bool projectCommandsEnabled()
    {
        return action("mnuFileSave")->isEnabled() && action("mnuFileSaveAs")->isEnabled()
            && action("mnuFilePrint")->isEnabled() && action("tbrMain_7")->isEnabled()
            && action("tbrMain_8")->isEnabled();
    }
    // This is not the negation of projectCommandsEnabled(). With mixed states both return false,
    // so each check demands the exact all-off state.
    bool projectCommandsDisabled()
    {
        return !action("mnuFileSave")->isEnabled() && !action("mnuFileSaveAs")->isEnabled()
            && !action("mnuFilePrint")->isEnabled() && !action("tbrMain_7")->isEnabled()
            && !action("tbrMain_8")->isEnabled();
    }

private slots:
    // The main window creates the real windows.
    void initTestCase()
    {
        // initTestCase runs once before every test slot, so these registrations serve every main
        // window that init() builds afterwards.
        registerLoadsWindows();
        registerBoreholeWindows();
        registerHorizontalWindows();
        registerHeatPumpWindows();
    }
    void init()
    {
        // Closing a design window asks whether to save it: these tests answer No.
        promptHook() = [](const QString &, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            // Answers No whatever the text, buttons or icon, so closing a design window never
            // waits on a real box.
            return QMessageBox::No;
        };
        // Every request for a project file name gets an empty name, so no file dialog opens during
        // the tests.
        Quenlo::dialogHooks().projectFile = [](bool, const QString &) { return QString(); };
        // Selects the locale whose captions the string-table comparisons below expect. It is set
        // before the window is built so the window picks it up.
        qputenv("QUENLO_LCID", "409");
        // Done before each construction so the new window's strings follow the setting just made
        // and not a library loaded earlier.
        UnloadLocalLibrary();
        m_main = std::make_unique<Quenlo>();
        // Shown and exposed because later tests click the real menu bar and check popup visibility
        // on screen.
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void cleanup()
    {
        // The window goes first. flushDeletes then runs pending deferred deletions so no child
        // deleted later lands in the next test. The hooks are cleared only afterwards, so any
        // question asked during teardown still gets No.
        m_main.reset();
        flushDeletes();
        Quenlo::dialogHooks() = {};
        promptHook() = {};
    }

    void titleMenusAndToolbarFromStringTable()
    {
        QCOMPARE(main().windowTitle(), QStringLiteral("Quenlo"));
        // Each pair is a menu's objectName and the title it must show.
        const std::pair<const char *, const char *> menus[] = {
            {"File_0", "File"},    {"mnuView", "View"},   {"mnuLoads", "Loads"}, {"mnuHeatPumps", "Heat Pumps"},
            {"mnuTools", "Tools"}, {"mnuUnits", "Units"}, {"Tables", "Tables"},  {"Window", "Window"},
            {"Help", "Help"},
        };
        for (const auto &[name, caption] : menus) {
            auto *menu = main().findChild<QMenu *>(QString::fromLatin1(name));
            QVERIFY2(menu, name);
            QCOMPARE(menu->title(), QString::fromLatin1(caption));
        }
        // Each pair is an action's objectName and its expected text. Because action() aborts on a
        // missing name, a renamed item stops the run.
        const std::pair<const char *, const char *> items[] = {
            {"NewBorehole", "New Borehole"},
            {"NewHorizontal", "New Horizontal"},
            {"NewSurfaceWater", "New Surface Water"},
            {"mnuFileOpen", "Open"},
            {"OpenProject", "Open Project"},
            {"mnuFileSave", "Save"},
            {"mnuFileSaveAs", "Save As"},
            {"SaveProject", "Save Project"},
            {"mnuFilePrint", "Print"},
            {"mnuFilePrintSetup", "Print Setup"},
            {"mnuFileExit", "Exit"},
            {"mnuShowToolbar", "Show Toolbar"},
            {"mnuAvgBlock", "Average Block Loads"},
            {"mnuZoneManage", "Zone Manager"},
            {"mnuLink", "Link"},
            {"mnuUnlink", "Unlink"},
            {"mnuMonthlyLoadsImport", "Import Loads"},
            {"EditAdd", "Edit/Add Pumps"},
            {"mnuDiffCalc", "Diffusivity Calculator"},
            {"mnuEqvHours", "Equivalent Hours Calculator"},
            {"mnuPumpPowerCalc", "Pump Power Calculator"},
            {"Metric", "Metric"},
            {"English", "English"},
            {"FluidProperties", "Fluid Properties"},
            {"SoilProperties", "Soil Properties"},
            {"PipeProperties", "Pipe Properties"},
            {"Conversions", "Conversions"},
            {"mnuHelp", "Help"},
            {"mnuAbout", "About"},
        };
        for (const auto &[name, caption] : items)
            QCOMPARE(action(name)->text(), QString::fromLatin1(caption));

        // Shortcuts are compared as QKeySequence values, so the platform's textual form of the key
        // does not matter.
        const std::pair<const char *, QKeySequence> shortcuts[] = {
            {"mnuFileOpen", QKeySequence(QStringLiteral("Ctrl+O"))},
            {"mnuFileSave", QKeySequence(QStringLiteral("Ctrl+S"))},
            {"mnuFileSaveAs", QKeySequence(QStringLiteral("Ctrl+A"))},
            {"mnuFilePrint", QKeySequence(QStringLiteral("Ctrl+P"))},
            {"mnuFileExit", QKeySequence(QStringLiteral("Ctrl+Q"))},
            {"mnuZoneManage", QKeySequence(QStringLiteral("Ctrl+M"))},
        };
        for (const auto &[name, key] : shortcuts)
            QCOMPARE(action(name)->shortcut(), key);

        // Each of these must be both invisible and disabled, so neither the menu nor a shortcut
        // can reach it.
        for (const char *hidden : {"OpenProject", "SaveProject", "mnuFilePrintSetup"})
            QVERIFY2(!action(hidden)->isVisible() && !action(hidden)->isEnabled(), hidden);

        // 17 buttons: separators at 1, 5, 9, 14, 16; the others carry a tag and a tooltip.
        const auto buttons = main().toolbar()->actions();
        // The count includes the separators, which are actions too.
        QCOMPARE(buttons.size(), 17);
        QCOMPARE(main().toolbar()->objectName(), QStringLiteral("tbrMain"));
        // Entry i describes button i: the first string is the tag kept in the action's data, the
        // second is the tooltip. A null pair marks a separator, so index 0 here is the separator
        // the comment above numbers 1.
        const std::pair<const char *, const char *> tips[] = {
            {nullptr, nullptr},
            {"New Borehole", "New Borehole"},
            {"New Horizontal", "New Horizontal"},
            {"New Surface Water", "New Surface Water"},
            {nullptr, nullptr},
            {"Open Project", "Open Project"},
            {"Save Project", "Save Project"},
            {"Print Project", "Print"},
            {nullptr, nullptr},
            {"Average Block Loads", "Average Block Loads"},
            {"Zone Management Module", "Zone Manager"},
            {"Link to Loads", "Link to Loads"},
            {"Unlink from Loads", "Unlink from Loads"},
            {nullptr, nullptr},
            {"Edit/Add Heat Pumps", "Edit/Add Pumps"},
            {nullptr, nullptr},
            {"Metric-English Conversion", "Metric - English"},
        };
        for (int i = 0; i < 17; ++i) {
            QAction *button = buttons[i];
            // Names are 1-based: buttons[0] is tbrMain_1, so tbrMain_17 is buttons[16], the
            // Metric-English button.
            QCOMPARE(button->objectName(), QStringLiteral("tbrMain_%1").arg(i + 1));
            if (!tips[i].first) {
                QVERIFY(button->isSeparator());
                continue;
            }
            // Tag and tooltip can differ, for example the tag "Zone Management Module" with the
            // tooltip "Zone Manager".
            QCOMPARE(button->data().toString(), QString::fromLatin1(tips[i].first));
            QCOMPARE(button->toolTip(), QString::fromLatin1(tips[i].second));
            QVERIFY(!button->icon().isNull());
        }
    }

    // Every "Menu > Item" of the help pages is an item the user can see in that menu: the
    // longest caption the text goes on with is a visible item's, so a hidden "Save Project"
    // or "Print Setup" is not passed off as "Save" or "Print".
    void helpPagesNameMenuItemsThatExist()
    {
        // If QUENLO_PROGRAM_DIR is unset, QDir of an empty path is the current directory. The
        // check that pages is not empty then fails instead of the test passing with nothing read.
        const QDir help(QDir(qEnvironmentVariable("QUENLO_PROGRAM_DIR")).filePath(QStringLiteral("OnlineHelp")));
        const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(!pages.isEmpty());
        // Removes every '&' mnemonic marker, so the menu title "&File" matches the plain word File
        // in the page text.
        const auto plain = [](QString caption) { return caption.remove(u'&'); };
        // Keyed by plain title. A later menu with the same title replaces the earlier one in the
        // map.
        QMap<QString, const QMenu *> menus;
        // findChildren is recursive, so submenus are indexed by their titles as well.
        for (const QMenu *menu : main().menuBar()->findChildren<QMenu *>())
            menus.insert(plain(menu->title()), menu);
        // Matches a capitalised word followed by the HTML-escaped arrow. In "File &gt; Save As" it
        // captures File. Only the single word directly before the arrow is captured.
        static const QRegularExpression pointer(QStringLiteral("([A-Z][A-Za-z]*) &gt; "));
        QStringList faults;
        int named = 0;
        for (const QString &page : pages) {
            QFile f(help.filePath(page));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (const QRegularExpressionMatch &m : pointer.globalMatch(text)) {
                // The page name plus the 40 characters from the match start, used only to identify
                // the spot in the failure list.
                const QString where = page + QStringLiteral(": ") + text.mid(m.capturedStart(), 40);
                const QMenu *menu = menus.value(m.captured(1));
                if (!menu) {
                    faults << where + QStringLiteral(" (no such menu)");
                    continue;
                }
                // The text right after the arrow, where an item caption is expected to begin.
                const QString rest = text.mid(m.capturedEnd());
                const QAction *item = nullptr;
                for (const QAction *a : menu->actions()) {
                    const QString caption = plain(a->text());
                    // A caption counts only when the next character is not a letter or digit.
                    // "Print" does not match "Printer", but both "Save" and "Save As" match "Save
                    // As the file". Empty captions, such as separators, never match.
                    const bool goesOn = !caption.isEmpty() && rest.startsWith(caption)
                        && (rest.size() == caption.size() || !rest[caption.size()].isLetterOrNumber());
                    // Keeps the longest matching caption. For "Save Project to disk", both Save
                    // and Save Project match, Save Project wins, and since it is hidden the
                    // pointer is reported.
                    if (goesOn && (!item || caption.size() > plain(item->text()).size()))
                        item = a;
                }
                // A pointer fails when no caption fits, or when the longest fit is an invisible
                // item.
                if (!item || !item->isVisible())
                    faults << where + (item ? QStringLiteral(" (hidden)") : QStringLiteral(" (no such item)"));
                // Counts every pointer found, faulty or not.
                ++named;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        // At least ten pointers must be found, so a change to the pattern or the pages that finds
        // almost nothing does not pass.
        QVERIFY(named >= 10);
    }

    void startUpState()
    {
        QVERIFY(projectCommandsDisabled());
        QVERIFY(action("English")->isChecked());
        QVERIFY(!action("Metric")->isChecked());
        QVERIFY(action("mnuShowToolbar")->isChecked());
        QVERIFY(main().splash() && main().splash()->isVisible());
        const ShellState &s = main().state();
        // No kind has any of its 50 slots in use at start-up.
        for (int slot = 1; slot <= 50; ++slot)
            QVERIFY(!s.bH.exists(slot) && !s.sW.exists(slot) && !s.hZ.exists(slot));
        QCOMPARE(s.bH.marker() + s.sW.marker() + s.hZ.marker(), 0);
        QVERIFY(!s.anySingleWindowOpen());
        QCOMPARE(s.windowCounter, 0);
        QCOMPARE(s.PrintOption, 0);
        QVERIFY(!s.openCall && !s.saveCancelled);
        QVERIFY(!s.MainDirectory.isEmpty());
        QVERIFY(!s.FontFaceName.isEmpty());
        // The help path ends in the OnlineHelp folder, matching the folder the help-page test
        // reads.
        QVERIFY(main().helpFile().endsWith(QStringLiteral("/OnlineHelp/qnv.chm")));
        // The static instance points at this window, so code reaching the main window through it
        // sees the one under test.
        QCOMPARE(Quenlo::instance(), &main());
    }

    void newDesignWindowCaptionIdAndFolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        // Ids differ per kind even though every caption says #1: borehole starts at 1, surface
        // water at 51, horizontal at 101. Borehole slot 7 gets id 7 in the fifty-slot test below.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("formName");
        QTest::newRow("borehole") << "NewBorehole"
                                  << "Borehole Design Project #1" << 1 << "frmBHDesign";
        QTest::newRow("surface water") << "NewSurfaceWater"
                                       << "Surface Water Design Project #1" << 51 << "frmSWDesign";
        QTest::newRow("horizontal") << "NewHorizontal"
                                    << "Horizontal Design Project #1" << 101 << "frmHZDesign";
    }

    void newDesignWindowCaptionIdAndFolder()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(int, id);
        QFETCH(QString, formName);
        // action() takes a C string, so the row's command is converted to Latin-1 first.
        QWidget *window = run(command.toLatin1().constData());
        QVERIFY(window);
        auto *form = dynamic_cast<DesignForm *>(window);
        QVERIFY(form);
        QCOMPARE(window->windowTitle(), caption);
        // The caption is set on both the form and its MDI frame, and both must agree.
        QCOMPARE(main().subWindowOf(window)->windowTitle(), caption);
        QCOMPARE(form->myID, id);
        QCOMPARE(form->counter, 1);
        QCOMPARE(form->formName(), formName);
        QVERIFY(form->directoryName.endsWith(QStringLiteral("/work files")));
        QVERIFY(!form->currentFileCheck);
        QVERIFY(form->linkType.isEmpty());
        QCOMPARE(main().state().windowCounter, 1);
        // The kind's marker records the slot just taken, here 1.
        QCOMPARE(main().state().designSlots(form->designKind()).marker(), 1);
        QCOMPARE(main().state().designWindow(form->designKind(), 1), window);
        // The first New releases the splash; the active design window enables the commands.
        QVERIFY(!main().splash());
        QVERIFY(projectCommandsEnabled());
    }

    void toolbarNewButtonsRunTheNewCommands()
    {
        // Buttons 2, 3 and 4 are New Borehole, New Horizontal and New Surface Water, in that
        // order. The last one opened, surface water, ends active.
        action("tbrMain_2")->trigger();
        action("tbrMain_3")->trigger();
        action("tbrMain_4")->trigger();
        QCOMPARE(main().state().windowCounter, 3);
        QCOMPARE(main().activeChild()->windowTitle(), QStringLiteral("Surface Water Design Project #1"));
        QVERIFY(main().state().bH.exists(1) && main().state().hZ.exists(1) && main().state().sW.exists(1));
    }

    // New takes the slot after the highest one in use, not the lowest gap.
    void slotAfterTheHighestInUse()
    {
        QWidget *w1 = run("NewBorehole");
        QWidget *w2 = run("NewBorehole");
        QWidget *w3 = run("NewBorehole");
        QCOMPARE(w3->windowTitle(), QStringLiteral("Borehole Design Project #3"));
        // Slot 2 is closed while 1 and 3 stay open. The next borehole therefore becomes #4, not
        // #2.
        QVERIFY(closeChild(w2));
        // Freed at once, before the window is deleted.
        QVERIFY(!main().state().bH.exists(2));
        QCOMPARE(main().state().windowCounter, 2);
        QWidget *w4 = run("NewBorehole");
        QCOMPARE(w4->windowTitle(), QStringLiteral("Borehole Design Project #4"));
        QCOMPARE(dynamic_cast<DesignForm *>(w4)->myID, 4);
        // With the highest closed, its slot is taken again.
        QVERIFY(closeChild(w4));
        QWidget *again = run("NewBorehole");
        QCOMPARE(again->windowTitle(), QStringLiteral("Borehole Design Project #4"));
        // The first and third windows exist; their handles are kept only to make this plain.
        QVERIFY(w1 && w3);
        // The other kinds count their own slots.
        QCOMPARE(run("NewSurfaceWater")->windowTitle(), QStringLiteral("Surface Water Design Project #1"));
        // After pending deletions run, the registry has no window for the closed slot 2. The count
        // of 4 is windows 1, 3, the new #4 and the surface water window.
        flushDeletes();
        QCOMPARE(main().state().windowCounter, 4);
        QVERIFY(!main().state().designWindow(DesignKind::Borehole, 2));
    }

    // Once slot 50 is taken, New falls back to the lowest free slot: 7, then 12.
    void lowestFreeSlotPastFifty()
    {
        QList<QWidget *> windows;
        for (int i = 0; i < 50; ++i)
            windows << main().NewBorehole_Click();
        QCOMPARE(windows.last()->windowTitle(), QStringLiteral("Borehole Design Project #50"));
        QVERIFY(closeChild(windows[6]));  // slot 7
        QVERIFY(closeChild(windows[11])); // slot 12
        QWidget *a = run("NewBorehole");
        QCOMPARE(a->windowTitle(), QStringLiteral("Borehole Design Project #7"));
        QCOMPARE(dynamic_cast<DesignForm *>(a)->myID, 7);
        // The marker follows the slot last assigned, 7 here, not the highest in use.
        QCOMPARE(main().state().bH.marker(), 7);
        QWidget *b = main().NewBorehole_Click();
        QCOMPARE(b->windowTitle(), QStringLiteral("Borehole Design Project #12"));
        // All 50 in use: nothing happens, no message, nothing counted.
        const int count = main().state().windowCounter;
        QCOMPARE(count, 50);
        // With all 50 borehole slots taken, New returns null and does nothing else.
        QVERIFY(!main().NewBorehole_Click());
        // Running the same command through the menu action also leaves the count unchanged.
        action("NewBorehole")->trigger();
        QCOMPARE(main().state().windowCounter, count);
        // Exactly the fifty borehole windows: no extra window was opened by the refused requests.
        QCOMPARE(main().childWindows().size(), 50);
        // Another kind still opens.
        QWidget *h = run("NewHorizontal");
        // Horizontal slots are separate, so the first horizontal window still gets id 101.
        QCOMPARE(dynamic_cast<DesignForm *>(h)->myID, 101);
    }

    void singleWindowOpensOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("caption");
        // When false, the window that was active before the second request stays active.
        QTest::addColumn<bool>("toFront"); // chosen again: brought to the front with the focus
        QTest::newRow("zone manager") << "mnuZoneManage"
                                      << "frmZoneManage"
                                      << "Zone Manager" << false;
        QTest::newRow("average block") << "mnuAvgBlock"
                                       << "frmAvgBlock"
                                       << "Average Block Loads" << false;
        QTest::newRow("heat pumps") << "EditAdd"
                                    << "frmHPEdit"
                                    << "Edit/Add Heat Pumps" << true;
        QTest::newRow("diffusivity") << "mnuDiffCalc"
                                     << "frmDiffusivityCalc"
                                     << "Diffusivity Calculator" << true;
        QTest::newRow("equivalent hours") << "mnuEqvHours"
                                          << "frmEqvHoursCalc"
                                          << "Equivalent Hours Calculator" << true;
        QTest::newRow("pump power") << "mnuPumpPowerCalc"
                                    << "frmPumpPowerCalc"
                                    << "Pump Power Calculator" << true;
        QTest::newRow("importer") << "mnuMonthlyLoadsImport"
                                  << "frmImport1"
                                  << "Import Loads" << false;
        QTest::newRow("toolbar zone manager") << "tbrMain_11"
                                              << "frmZoneManage"
                                              << "Zone Manager" << false;
        QTest::newRow("toolbar average block") << "tbrMain_10"
                                               << "frmAvgBlock"
                                               << "Average Block Loads" << false;
        QTest::newRow("toolbar heat pumps") << "tbrMain_15"
                                            << "frmHPEdit"
                                            << "Edit/Add Heat Pumps" << true;
    }

    void singleWindowOpensOnce()
    {
        QFETCH(QString, command);
        QFETCH(QString, formName);
        QFETCH(QString, caption);
        QFETCH(bool, toFront);
        // A design window is opened first so there is another window to activate before the second
        // request.
        QWidget *design = run("NewBorehole");
        QWidget *first = run(command.toLatin1().constData());
        QVERIFY(first);
        QCOMPARE(first->objectName(), formName);
        QCOMPARE(first->windowTitle(), caption);
        QCOMPARE(main().state().windowCounter, 2);
        // These windows are not design windows, so with one active the project commands are off.
        QVERIFY(projectCommandsDisabled());

        // Asked again while another window is active: no second window and nothing is
        // counted; the calculators and the heat pump editor come to the front with the
        // focus, the others stay behind.
        activate(design);
        action(command.toLatin1().constData())->trigger();
        QCOMPARE(main().activeChild(), toFront ? first : design);
        if (toFront)
            QVERIFY(first->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == first);
        QCOMPARE(main().state().windowCounter, 2);
        int found = 0;
        for (QWidget *child : main().childWindows())
            found += child->objectName() == formName;
        QCOMPARE(found, 1);

        // Closing it frees the flag; the reference never dangles.
        QPointer<QWidget> watch(first);
        QVERIFY(closeChild(first));
        // The count drops when the close succeeds, before the deferred deletion runs.
        QCOMPARE(main().state().windowCounter, 1);
        QVERIFY(!main().state().anySingleWindowOpen());
        flushDeletes();
        QVERIFY(!watch);
        // Only the zone-manager row checks that reference. For the other rows the condition is
        // true by their form name.
        QVERIFY(main().state().frmZoneManageWindow.isNull() || formName != QLatin1String("frmZoneManage"));
    }

    void zoneManagerReferenceIsPublic()
    {
        // The Click methods return the window they open or reuse, so it can be compared with the
        // stored reference.
        QWidget *zones = main().mnuZoneManage_Click();
        QCOMPARE(main().state().frmZoneManageWindow.data(), zones);
        QVERIFY(main().state().frmZoneManageWindowExists);
        QVERIFY(dynamic_cast<LoadsForm *>(zones));
        QWidget *block = main().mnuAvgBlock_Click();
        QCOMPARE(main().state().frmAvgBlockWindow.data(), block);
        // The average block window is a LoadsForm too, told apart here by its title resource.
        QCOMPARE(dynamic_cast<LoadsForm *>(block)->titleResource(), 1030);
    }

    void importerReceivesTheFileWhenOpenAlready()
    {
        // Opens the importer with a file name and a file type number.
        QWidget *importer = main().Import1_Click(QStringLiteral("first.gth"), 1);
        auto *form = dynamic_cast<Import1Form *>(importer);
        QVERIFY(form);
        QCOMPARE(form->importfileName, QStringLiteral("first.gth"));
        // A second request returns the same window and hands it the new name and type. Only one
        // window is counted.
        QCOMPARE(main().Import1_Click(QStringLiteral("second.gt1"), 2), importer);
        QCOMPARE(form->importfileName, QStringLiteral("second.gt1"));
        QCOMPARE(form->fileType, 2);
        QCOMPARE(main().state().windowCounter, 1);
    }

    void unitSwitchReachesOnlyTheActiveChild()
    {
        QWidget *a = run("NewBorehole");
        QWidget *b = run("NewHorizontal");
        QWidget *loads = run("mnuZoneManage");
        activate(a);
        // The unit command acts on the active child, here the first borehole window.
        action("Metric")->trigger();
        QVERIFY(action("Metric")->isChecked() && !action("English")->isChecked());
        QVERIFY(metricCheckOf(a));
        QVERIFY(!metricCheckOf(b));
        // Neither the other design window nor the loads window changes.
        QVERIFY(!metricCheckOf(loads));

        // The menu follows the window that becomes active.
        activate(b);
        QVERIFY(action("English")->isChecked() && !action("Metric")->isChecked());
        activate(a);
        QVERIFY(action("Metric")->isChecked());

        // The item already checked does nothing, even when the window shows the other system.
        dynamic_cast<MetricForm *>(a)->setMetricCheck(false);
        action("Metric")->trigger();
        QVERIFY(!metricCheckOf(a));
        QVERIFY(action("Metric")->isChecked());

        // A loads window switches the same way.
        activate(loads);
        QVERIFY(action("English")->isChecked());
        action("Metric")->trigger();
        QVERIFY(metricCheckOf(loads));
        QVERIFY(!metricCheckOf(b));
    }

    void toolbarUnitButtonToggles()
    {
        QWidget *a = run("NewBorehole");
        // Button 17 flips between the two systems, moving both the active window's box and the
        // menu check.
        action("tbrMain_17")->trigger();
        QVERIFY(metricCheckOf(a));
        QVERIFY(action("Metric")->isChecked());
        action("tbrMain_17")->trigger();
        QVERIFY(!metricCheckOf(a));
        QVERIFY(action("English")->isChecked());
    }

    void unitMenuWithoutChildOnlyMovesTheCheck()
    {
        // With no child open the command only moves the menu check. Windows opened afterwards
        // start in the checked system.
        action("Metric")->trigger();
        QVERIFY(action("Metric")->isChecked() && !action("English")->isChecked());
        QWidget *w = run("NewSurfaceWater");
        QVERIFY(metricCheckOf(w));
        QWidget *calc = run("mnuPumpPowerCalc");
        QVERIFY(metricCheckOf(calc));
        // With the calculator active only the calculator switches; the design window opened
        // earlier keeps Metric.
        action("English")->trigger();
        QVERIFY(!metricCheckOf(calc));
        QVERIFY(metricCheckOf(w));
        // The new window opens in English, the system now checked.
        QVERIFY(run("NewSurfaceWater") && !metricCheckOf(main().activeChild()));
    }

    void activationSetsTheProjectCommands()
    {
        QVERIFY(projectCommandsDisabled());
        QWidget *design = run("NewBorehole");
        QVERIFY(projectCommandsEnabled());
        // A loads window becoming active turns the project commands off.
        run("mnuAvgBlock");
        QVERIFY(projectCommandsDisabled());
        activate(design);
        QVERIFY(projectCommandsEnabled());
        // A browser window also counts as a non-design active child.
        frmBrowser *browser = main().Conversions_Click();
        QCOMPARE(main().activeChild(), browser);
        QVERIFY(projectCommandsDisabled());
        activate(design);
        QVERIFY(projectCommandsEnabled());
        // Closing the last design window leaves the commands disabled.
        for (QWidget *child : main().childWindows())
            QVERIFY(closeChild(child));
        QVERIFY(projectCommandsDisabled());
        // Browser windows are not counted, so the count reaches 0 once the design and loads
        // windows close.
        QCOMPARE(main().state().windowCounter, 0);
    }

    void referenceTablesOpenBrowserWindows()
    {
        const QString folder = main().state().MainDirectory;
        // The path is built from the program folder's HelpFiles subfolder and the table name plus
        // .html.
        QCOMPARE(main().referenceTablePath(QStringLiteral("FluidTables"), true),
                 folder + QStringLiteral("/HelpFiles/FluidTables.html"));
        QWidget *first = run("FluidProperties");
        // Unlike the single windows, each request opens a new browser, even for the same table.
        QWidget *second = run("FluidProperties");
        auto *b1 = qobject_cast<frmBrowser *>(first);
        auto *b2 = qobject_cast<frmBrowser *>(second);
        QVERIFY(b1 && b2 && b1 != b2);
        QCOMPARE(b1->StartingAddress(), folder + QStringLiteral("/HelpFiles/FluidTables.html"));
        QCOMPARE(b2->StartingAddress(), b1->StartingAddress());
        // Browser windows are not counted.
        QCOMPARE(main().state().windowCounter, 0);

        // After the switch to Metric, the soil and pipe tables open their Metric pages. The
        // conversion table has one page for both systems.
        action("Metric")->trigger();
        QCOMPARE(qobject_cast<frmBrowser *>(run("SoilProperties"))->StartingAddress(),
                 folder + QStringLiteral("/HelpFiles/SoilTablesMetric.html"));
        QCOMPARE(qobject_cast<frmBrowser *>(run("PipeProperties"))->StartingAddress(),
                 folder + QStringLiteral("/HelpFiles/PipeTablesMetric.html"));
        QCOMPARE(qobject_cast<frmBrowser *>(run("Conversions"))->StartingAddress(),
                 folder + QStringLiteral("/HelpFiles/ConversionTable.html"));
        // A browser already open keeps its page after the unit switch.
        QCOMPARE(b1->StartingAddress(), folder + QStringLiteral("/HelpFiles/FluidTables.html"));
    }

    void missingPageIsNamedNotFatal()
    {
        // A missing page still opens a window, whose text names the path instead of failing.
        auto *browser = main().openBrowserWindow(QStringLiteral("/nonexistent/Nothing.html"));
        QVERIFY(browser);
        QVERIFY(!browser->pageFound());
        QVERIFY(browser->toPlainText().contains(QStringLiteral("/nonexistent/Nothing.html")));
    }

    void existingPageIsShownWithItsTitle()
    {
        // The temporary folder and the page are removed when dir goes out of scope at the end of
        // the test.
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("Sample.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Sample Table</title></head><body><p>1 ft = 0.3048 m</p></body></html>");
        file.close();
        auto *browser = main().openBrowserWindow(page);
        QVERIFY(browser->pageFound());
        // The page's title element becomes the window caption.
        QCOMPARE(browser->windowTitle(), QStringLiteral("Sample Table"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("0.3048")));
    }

    void windowMenuListsTheChildren()
    {
        run("NewBorehole");
        run("mnuZoneManage");
        auto *menu = main().findChild<QMenu *>(QStringLiteral("Window"));
        // Emitting aboutToShow runs the menu's pre-show handling without opening the popup.
        emit menu->aboutToShow();
        const auto items = menu->actions();
        // Entries follow the order the windows were opened. The active one, the zone manager
        // opened last, is checked.
        QCOMPARE(items.size(), 2);
        QVERIFY(items[0]->text().contains(QStringLiteral("Borehole Design Project #1")));
        QVERIFY(items[1]->text().contains(QStringLiteral("Zone Manager")));
        QVERIFY(items[1]->isChecked() && !items[0]->isChecked());
        // Choosing an entry activates that window.
        items[0]->trigger();
        QCOMPARE(main().activeChild()->windowTitle(), QStringLiteral("Borehole Design Project #1"));
    }

    // The list is kept as windows open, activate and close, so the menu is never shown empty
    // while windows are open.
    void windowMenuFollowsTheChildrenWithoutBeingOpened()
    {
        auto *menu = main().findChild<QMenu *>(QStringLiteral("Window"));
        const auto listed = [menu] {
            // Processes pending events first, so queued updates to the menu have landed before it
            // is read.
            QCoreApplication::processEvents();
            QStringList items;
            for (QAction *item : menu->actions())
                items << (item->isChecked() ? QStringLiteral("* ") : QString()) + item->text();
            return items;
        };
        QWidget *borehole = run("NewBorehole");
        QWidget *zones = run("mnuZoneManage");
        QCOMPARE(listed(), (QStringList{"&1 Borehole Design Project #1", "* &2 Zone Manager"}));
        activate(borehole);
        QCOMPARE(listed(), (QStringList{"* &1 Borehole Design Project #1", "&2 Zone Manager"}));
        QVERIFY(closeChild(zones));
        // Deleting the closed window removes its entry.
        flushDeletes();
        QCOMPARE(listed(), (QStringList{"* &1 Borehole Design Project #1"}));
    }

    // The Window menu opened from the menu bar while no child window is open, then again
    // after one opened: it lists the window, and its popup is really on the screen (an
    // empty popup once left it unmapped for good).
    void windowMenuOpenedEmptyListsLaterWindows()
    {
        auto *menu = main().findChild<QMenu *>(QStringLiteral("Window"));
        QMenuBar *bar = main().menuBar();
        // The menu stays open a moment, as a user's does.
        const auto clickTitle = [&] {
            // Clicks the centre of the Window title in the real menu bar, as a user would.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
            QTest::qWait(50);
        };
        const auto closePopups = [] {
            // Keeps closing until no popup is active, since closing one can leave another on top.
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            QCoreApplication::processEvents();
        };
        // Two rounds with no child: each opening must show an empty menu and close cleanly.
        for (int round = 0; round < 2; ++round) {
            clickTitle();
            QTRY_VERIFY(menu->isVisible());
            QVERIFY(menu->actions().isEmpty());
            closePopups();
        }
        QWidget *block = run("mnuAvgBlock");
        QVERIFY(block);
        QTest::qWait(50); // the user reaches for the menu after the window has opened
        clickTitle();
        QTRY_VERIFY(menu->isVisible());
        QStringList items;
        for (QAction *item : menu->actions())
            items << item->text();
        QCOMPARE(items, QStringList{QStringLiteral("&1 ") + block->windowTitle()});
        // The popup has a native window only once it has really been shown.
        QVERIFY(menu->windowHandle());
        QTRY_VERIFY(menu->windowHandle()->isVisible());
        // A mapped popup with height zero would still be invisible to the user.
        QVERIFY(menu->height() > 0);
        closePopups();
        // Closed again: the menu opens empty and afterwards lists a window opened later.
        QVERIFY(closeChild(block));
        flushDeletes();
        clickTitle();
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->actions().isEmpty());
        closePopups();
        QWidget *zones = run("mnuZoneManage");
        QTest::qWait(50);
        clickTitle();
        QTRY_VERIFY(menu->windowHandle()->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("&1 ") + zones->windowTitle());
        closePopups();
    }

    // Windows open at their own places (twips, 15 to the pixel), at least their own size,
    // where the client area has room for them there.
    void windowsOpenAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("heat pumps") << "EditAdd" << QRect(200, 200, 7620, 7320);
        QTest::newRow("zone manager") << "mnuZoneManage" << QRect(2200, 800, 7080, 7170);
        QTest::newRow("average block") << "mnuAvgBlock" << QRect(3300, 800, 5970, 7170);
        QTest::newRow("borehole") << "NewBorehole" << QRect(200, 200, 6630, 7170);
        QTest::newRow("horizontal") << "NewHorizontal" << QRect(200, 200, 6630, 7200);
    }
    void windowsOpenAtTheirPlaces()
    {
        QFETCH(QString, command);
        QFETCH(QRect, twips);
        // Sized so the client area has room for every row's rectangle at its own place.
        main().resize(1400, 1100);
        QCoreApplication::processEvents();
        QMdiSubWindow *sub = main().subWindowOf(run(command.toLatin1().constData()));
        QVERIFY(sub);
        // Twips to pixels at 15 per pixel, rounded. The zone manager's 2200 and 800 give 146.67
        // and 53.33, so it is expected at (147, 53).
        const auto px = [](int t) { return int(std::lround(t / 15.0)); };
        QCOMPARE(sub->pos(), QPoint(px(twips.left()), px(twips.top())));
        // The size is only a minimum; the frame may be larger than the form's own size.
        QVERIFY(sub->width() >= px(twips.width()));
        QVERIFY(sub->height() >= px(twips.height()));
    }

    void showToolbarToggles()
    {
        QToolBar *bar = main().toolbar();
        // The menu item toggles the toolbar and its own check together.
        action("mnuShowToolbar")->trigger();
        QVERIFY(bar->isHidden());
        QVERIFY(!action("mnuShowToolbar")->isChecked());
        action("mnuShowToolbar")->trigger();
        QVERIFY(!bar->isHidden());
        QVERIFY(action("mnuShowToolbar")->isChecked());
        // Buttons 7 and 8 keep their state across hiding.
        QVERIFY(!action("tbrMain_7")->isEnabled() && !action("tbrMain_8")->isEnabled());
    }

    void exitStopsAtAChildThatRefuses()
    {
        QWidget *first = run("NewBorehole");
        QWidget *refusing = run("NewHorizontal");
        QWidget *last = run("mnuZoneManage");
        QPointer<QMdiSubWindow> firstFrame = main().subWindowOf(first);
        // The filter lives on the stack and is removed before a second Exit, so no window keeps a
        // dangling filter.
        RefuseClose refuse;
        refusing->installEventFilter(&refuse);
        // Exit closes the children in opening order and stops at the first refusal.
        action("mnuFileExit")->trigger();
        QVERIFY(main().isVisible());
        // Closed in order up to the refusing window; it and the later ones stay.
        QVERIFY(!firstFrame || firstFrame->isHidden());
        QCOMPARE(main().childWindows(), (QList<QWidget *>{refusing, last}));
        QVERIFY(!main().subWindowOf(refusing)->isHidden());
        QVERIFY(!main().subWindowOf(last)->isHidden());
        // The refusing horizontal window keeps its slot; the borehole slot was freed when it
        // closed.
        QVERIFY(main().state().hZ.exists(1));
        QVERIFY(!main().state().bH.exists(1));
        QCOMPARE(main().state().windowCounter, 2);

        refusing->removeEventFilter(&refuse);
        // With no refusal, every child closes and then the main window itself.
        action("mnuFileExit")->trigger();
        QVERIFY(!main().isVisible());
        QCOMPARE(main().state().windowCounter, 0);
        QVERIFY(!main().state().anyDesignWindowOpen() && !main().state().anySingleWindowOpen());
    }

    void exitWithoutChildrenCloses()
    {
        action("mnuFileExit")->trigger();
        QVERIFY(!main().isVisible());
        // Exit also lets go of the start-up splash.
        QVERIFY(!main().splash());
    }

    // Without a hook the question is a real box: Enter chooses the default it was given,
    // and the box's own first button when none was given.
    void realQuestionBoxTakesTheDefaultButton()
    {
        // With the hook cleared, prompt shows a real QMessageBox.
        promptHook() = {};
        // Each pair is the default passed in and the answer Enter must give. Without a default,
        // the box's first button, Yes, is expected.
        for (const auto &[given, enter] :
             {std::pair{QMessageBox::No, QMessageBox::No}, std::pair{QMessageBox::NoButton, QMessageBox::Yes}}) {
            QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
            // The zero-delay timer fires inside the box's modal loop, once the box is the active
            // modal widget. The captured reference stays valid because prompt blocks until the box
            // closes.
            QTimer::singleShot(0, this, [&shownDefault] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                shownDefault = box->standardButton(box->defaultButton());
                // A screenshot is saved only when QUENLO_SCREENSHOT_DIR is set.
                const QString out = qEnvironmentVariable("QUENLO_SCREENSHOT_DIR");
                if (!out.isEmpty())
                    box->grab().save(QDir(out).filePath(QStringLiteral("question-default.png")));
                QTest::keyClick(box, Qt::Key_Return);
            });
            const QMessageBox::StandardButton chosen
                = prompt(QStringLiteral("Delete?"), QString(), QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::Warning, &main(), given);
            // Without a given default the shown default is not checked, only what Enter chose.
            if (given != QMessageBox::NoButton)
                QCOMPARE(shownDefault, given);
            QCOMPARE(chosen, enter);
        }
    }

    void commandErrorsAreShownNotThrown()
    {
        // The timer fires inside the error box's loop. The box is found by its objectName under
        // the main window, and accept() lets runCommand return.
        QTimer::singleShot(0, [this] {
            auto *box = main().findChild<QMessageBox *>(QStringLiteral("commandError"));
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("broken"));
            box->accept();
        });
        // The thrown message becomes the box text. The test passes only if runCommand catches the
        // exception instead of letting it escape.
        main().runCommand([] { throw std::runtime_error("broken"); });
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs every private slot. The moc include
// is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestQuenlo)
#include "test_Quenlo.moc"
