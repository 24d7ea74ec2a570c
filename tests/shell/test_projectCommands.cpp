// The main window's project commands with borehole projects: File > Open (the design kind
// from line 2, the already-open refusal by canonical path, files it cannot use), Save,
// Save As (caption, registry, refusals, failures), Print Setup and Print dispatch.

#include "design/borehole/boreholeWindows.h"
#include "design/borehole/frmBHDesign.h"
#include "design/borehole/frmBHDesignCalc.h"
#include "engine/ModLoadsIO.h"
#include "engine/modResource.h"
#include "loads/loadsWindows.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/Quenlo.h"
#include "shell/frmBrowser.h"
#include "shell/prompts.h"
#include "tests/design/borehole/goldenDesign.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quenlo;
using quenlo::test::flushDeletes;
using quenlo::test::officeZone;

namespace { } // namespace

// Runs the main window's project commands against real borehole design windows, with every prompt
// and project file dialog replaced by hooks. The prompt hook records each text and answers from
// m_answers, or Ok when that is empty. The dialog hook records whether it was saving and where it
// started, then returns the next queued path, where an empty path means cancelled. So a test
// queues its paths and answers before it triggers an action. init gives each test a temporary
// program folder with work files and zones subfolders, plus a new main window that is shown;
// cleanup destroys the window, runs deferred deletions, clears both hooks and removes the folder.
class TestProjectCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Rebuilt for each test in init; the locale test replaces it with one of its own.
    std::unique_ptr<Quenlo> m_main;
    // Every prompt text, in the order shown.
    QStringList m_messages;
    // Answers handed to the prompts in turn; once the list is empty, prompts get Ok.
    QList<QMessageBox::StandardButton> m_answers;
    // The paths the file dialog gives, in turn (empty: cancelled); where each started.
    QStringList m_dialogPaths;
    QStringList m_dialogStarts;
    // Whether each dialog was opened for saving (true) or for opening (false).
    QList<bool> m_dialogSaving;

    Quenlo &main() { return *m_main; }
    // Builds paths inside this test's temporary program folder.
    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    QString workFiles(const QString &name) const { return path(QStringLiteral("work files/") + name); }
    QAction *action(const char *name) { return m_main->findChild<QAction *>(QString::fromLatin1(name)); }
    // Null when the active child is not a borehole design window, or when no child is active.
    frmBHDesign *activeBorehole() { return dynamic_cast<frmBHDesign *>(main().activeChild()); }
    int openWindows() { return main().childWindows().size(); }

    // Fixtures are read from the source tree named by QUENLO_SOURCE_DIR. The target is removed
    // first because QFile::copy does not overwrite an existing file.
    void copyFixture(const char *name, const QString &to)
    {
        const QString from = QDir(qEnvironmentVariable("QUENLO_SOURCE_DIR"))
                                 .filePath(QStringLiteral("tests/design/borehole/data/") + QLatin1String(name));
        QFile::remove(to);
        QVERIFY(QFile::copy(from, to));
    }
    // Opens a project through File > Open.
    void open(const QString &file)
    {
        // The path is queued before the trigger, because the dialog hook takes it while the action
        // runs.
        m_dialogPaths << file;
        action("mnuFileOpen")->trigger();
    }

private slots:
    // The main window creates the real windows.
    void initTestCase()
    {
        // Registered once for the whole run, before any main window exists.
        registerLoadsWindows();
        registerBoreholeWindows();
    }
    void init()
    {
        // The locale code is read when the library is loaded, so it is set before the window is
        // built.
        qputenv("QUENLO_LCID", "409");
        // The C locale makes numbers show with a decimal point, as in 5200.5.
        QLocale::setDefault(QLocale::c());
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(test::layOutProgramFolder(m_dir->path(), {QStringLiteral("work files"), QStringLiteral("zones")}));
        // Program paths, such as the qnvbh.ini defaults file, now resolve inside the temporary
        // folder.
        setProgramFolder(m_dir->path());

        m_messages.clear();
        m_answers.clear();
        m_dialogPaths.clear();
        m_dialogStarts.clear();
        m_dialogSaving.clear();
        Quenlo::DialogHooks &hooks = Quenlo::dialogHooks();
        promptHook() = [this](const QString &text, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            m_messages << text;
            // Takes the next queued answer, or Ok when none is queued.
            return m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
        };
        hooks.projectFile = [this](bool saving, const QString &start) {
            m_dialogSaving << saving;
            m_dialogStarts << start;
            // An empty path is how the command sees a cancelled dialog.
            return m_dialogPaths.isEmpty() ? QString() : m_dialogPaths.takeFirst();
        };

        // Unloaded so that the new window loads the library for the locale set above.
        UnloadLocalLibrary();
        m_main = std::make_unique<Quenlo>();
        m_main->resize(1100, 800);
        m_main->show();
        // Waits until the window is exposed before any command runs.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->hideSplash();
    }

    void cleanup()
    {
        // The window is destroyed first, while the hooks and program folder it may use when
        // closing still exist.
        m_main.reset();
        // Runs deferred deletions so that no window outlives the folder.
        flushDeletes();
        Quenlo::dialogHooks() = {};
        promptHook() = {};
        setProgramFolder(QString());
        m_dir.reset();
    }

    // ------------------------------------------------------------------ File > Open

    void openReadsTheProjectIntoANewBoreholeWindow()
    {
        const QString file = workFiles(QStringLiteral("clinic.qnv"));
        copyFixture("clinic_v30.qnv", file);
        open(file);
        // Its zone file is not in the program folder: the project opens unlinked.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Loads file not found.\n\nThe design stays unlinked until the zone file is "
                                                        "found. Saving the project keeps its link to the zone file.")});
        // No design window was open: the dialog started in the work files folder.
        QCOMPARE(m_dialogStarts, QStringList{path(QStringLiteral("work files"))});
        QCOMPARE(m_dialogSaving, QList<bool>{false});
        frmBHDesign *w = activeBorehole();
        QVERIFY(w);
        // The title takes the file's base name.
        QCOMPARE(w->windowTitle(), QStringLiteral("Borehole Design Project - clinic"));
        // Slot 1 of the open-window registry holds the full path, and openCall is false again once
        // the open is done.
        QCOMPARE(main().state().openWindowFiles(0, 1), file);
        QVERIFY(!main().state().openCall);
        // The work folder becomes the folder of the opened file.
        QCOMPARE(main().state().TempDirectory, path(QStringLiteral("work files")));
        QVERIFY(w->currentFileCheck);
        QCOMPARE(w->FileName, QStringLiteral("clinic.qnv"));
        QCOMPARE(w->directoryName, path(QStringLiteral("work files")));
        // As the first window, its counter and myID are both 1.
        QCOMPARE(w->counter, 1);
        QCOMPARE(w->myID, 1);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("INProjectNameText"))->text(),
                 QStringLiteral("Riverside Clinic"));
        // The results read from the file are shown without recalculating, and they are not stale.
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("CATotalLengthLabel_0"))->text(), QStringLiteral("5200.5"));
        QVERIFY(!w->resultsStale());
        QVERIFY(action("mnuFileSave")->isEnabled());

        // With a borehole project active the dialog starts at it.
        m_dialogStarts.clear();
        action("mnuFileOpen")->trigger();
        // The dialog starts at the full path of the active project.
        QCOMPARE(m_dialogStarts, QStringList{file});
        // The toolbar button runs the same command.
        m_dialogStarts.clear();
        main().tbrMain_ButtonClick(QStringLiteral("Open Project"));
        QCOMPARE(m_dialogStarts.size(), 1);
    }

    void openRefusesAProjectAlreadyOpenUnderAnotherSpelling()
    {
        const QString file = workFiles(QStringLiteral("clinic.qnv"));
        copyFixture("clinic_v30.qnv", file);
        // A symbolic link to the same file gives another spelling of one canonical path.
        QVERIFY(QFile::link(file, path(QStringLiteral("link.qnv"))));
        open(file);
        QCOMPARE(openWindows(), 1);
        m_messages.clear();
        for (const QString &other :
             {path(QStringLiteral("work files/../work files/./clinic.qnv")), path(QStringLiteral("link.qnv"))}) {
            open(other);
            QCOMPARE(m_messages,
                     QStringList{QStringLiteral("File already open.  Please close the existing window first.")});
            QCOMPARE(openWindows(), 1);
            QVERIFY(!main().state().bH.exists(2));
            m_messages.clear();
        }
    }

    void openIgnoresFilesItCannotUse()
    {
        // A first line on its own, with no kind line after it.
        const QString oneLine = workFiles(QStringLiteral("one.qnv"));
        QVERIFY(writeTextLines(oneLine, {QStringLiteral("Quenlo Data File Version 3.0")}));
        // The kind line must match exactly: lowercase is refused, and so is a trailing space.
        const QString otherKind = workFiles(QStringLiteral("kind.qnv"));
        QVERIFY(writeTextLines(otherKind,
                               {QStringLiteral("Quenlo Data File Version 3.0"), QStringLiteral("borehole design")}));
        const QString trailing = workFiles(QStringLiteral("trailing.qnv"));
        QVERIFY(writeTextLines(trailing,
                               {QStringLiteral("Quenlo Data File Version 3.0"), QStringLiteral("Borehole Design ")}));
        // A large file of another kind is refused at once, from its first few KB.
        const QString large = workFiles(QStringLiteral("large.txt"));
        {
            QFile f(large);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 20000 lines of 1000 characters each, about 20 MB.
            const QByteArray line(1000, 'x');
            for (int i = 0; i < 20000; ++i)
                f.write(line + "\r\n");
        }
        // Random bytes under a project file's name.
        const QString noise = workFiles(QStringLiteral("noise.qnv"));
        {
            QFile f(noise);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray bytes(4096, '\0');
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 7919 + 13) % 256);
            f.write(bytes);
        }
        for (const QString &file :
             {oneLine, otherKind, trailing, large, noise, workFiles(QStringLiteral("missing.qnv"))}) {
            open(file);
            // Each says why it opened nothing, naming the file.
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages[0].contains(QFileInfo(file).fileName()), qPrintable(m_messages[0]));
            QCOMPARE(openWindows(), 0);
            QVERIFY(!main().state().openCall);
            m_messages.clear();
        }
        // A cancelled dialog says nothing.
        open(QString());
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(openWindows(), 0);
    }

    void openOfAFileCutShortShowsTheErrorAndOpensNothing()
    {
        const QString file = workFiles(QStringLiteral("clinic.qnv"));
        copyFixture("clinic_v30.qnv", file);
        // Keeps the first 50 lines of a valid project, so reading fails part way through.
        const QStringList lines = *readTextLines(file);
        const QString cut = workFiles(QStringLiteral("cut.qnv"));
        QVERIFY(writeTextLines(cut, lines.mid(0, 50)));
        open(cut);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("cut.qnv")));
        QCOMPARE(openWindows(), 0);
        // Nothing is left behind: no slot 1, no path in the registry, and the window counter is
        // still 0.
        QVERIFY(!main().state().bH.exists(1));
        QVERIFY(main().state().openWindowFiles(0, 1).isEmpty());
        QVERIFY(!main().state().openCall);
        QCOMPARE(main().state().windowCounter, 0);
        // The slot is free for the next project.
        open(file);
        QVERIFY(activeBorehole());
        // The failed open did not use up number 1.
        QCOMPARE(activeBorehole()->counter, 1);
    }

    // A project saved with CR alone between its lines: File > Open says its lines could
    // not be read, naming it, and opens nothing.
    void openOfAFileWhoseLinesEndInCRAloneSaysSo()
    {
        const QString file = workFiles(QStringLiteral("clinic.qnv"));
        copyFixture("clinic_v30.qnv", file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Every CRLF becomes a CR on its own.
        const QByteArray bytes = f.readAll().replace("\r\n", "\r");
        // resize(0) and seek(0) are needed because readAll left the position at the end. The write
        // must put back every byte.
        QVERIFY(f.resize(0) && f.seek(0) && f.write(bytes) == bytes.size());
        f.close();
        open(file);
        // The message is the file name, a colon, the text for a lone carriage return, and a full
        // stop.
        QCOMPARE(m_messages, QStringList{QStringLiteral("clinic.qnv: %1.").arg(loneCarriageReturnText())});
        QCOMPARE(openWindows(), 0);
        QVERIFY(!main().state().openCall);
    }

    void aProjectBesideItsZoneFileOutsideTheProgramFolderReopensLinked()
    {
        // Saved beside its zone file in a folder of its own; the folder recorded as
        // "zones", as files written before absolute folders were kept.
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString folder = outside.path();
        // The block window needs the pump library.
        const QDir pumps(test::shippedProgramFolder() + QStringLiteral("/pumps"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("pumps"))));
        for (const QString &f : pumps.entryList(QDir::Files))
            QVERIFY(QFile::copy(pumps.filePath(f), path(QStringLiteral("pumps/") + f)));
        ZoneFile zones;
        zones.zones = {officeZone()};
        QVERIFY(writeZoneFile(QDir(folder).filePath(QStringLiteral("block.zon")), zones).ok());
        const QString clinic = workFiles(QStringLiteral("clinic.qnv"));
        copyFixture("clinic_v30.qnv", clinic);
        QStringList lines = *readTextLines(clinic);
        // Index 68 holds the zone file name, and index 90 is set to the link type. Index 69,
        // checked after saving, holds the folder.
        QCOMPARE(lines[68], QStringLiteral("clinic.zon"));
        lines[68] = QStringLiteral("block.zon");
        lines[90] = QStringLiteral("frmAvgBlock");
        const QString file = QDir(folder).filePath(QStringLiteral("job.qnv"));
        QVERIFY(writeTextLines(file, lines));

        open(file);
        // No message appears: the zone file is found beside the project, even though the recorded
        // folder is zones.
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        frmBHDesign *w = activeBorehole();
        QVERIFY(w);
        QCOMPARE(w->linkType, QStringLiteral("frmAvgBlock"));
        QCOMPARE(w->zoneNumber, 1);
        // The working folder is the canonical form of the folder the file was found in.
        QCOMPARE(w->workingZoneDirectory, QFileInfo(folder).canonicalFilePath());
        // The capacity is the pulled zone's, not the 0.0 of nothing summed.
        const double capacity = installedCapacityOf(std::span<const Zone>(&zones.zones[0], 1))[0];
        QVERIFY(capacity > 0);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("CATotalCapacityLabel_0"))->text(),
                 QString::number(capacity, 'f', 1));
        // Saved again, the project names the folder it was found in.
        action("mnuFileSave")->trigger();
        QCOMPARE(readTextLines(file)->at(69), QFileInfo(folder).canonicalFilePath());
        // No answers the save question asked when the design window closes.
        m_answers = {QMessageBox::No};
        QVERIFY(main().subWindowOf(w)->close());
        // The linked block window opened with the project, so it is closed too.
        QVERIFY(main().subWindowOf(main().state().frmAvgBlockWindow)->close());
        flushDeletes();

        // Damaged, the zone file leaves the project unlinked with the reader's message.
        QVERIFY(writeTextLines(QDir(folder).filePath(QStringLiteral("block.zon")),
                               {QStringLiteral("Zone Data File Version 2.1"), QStringLiteral("3")}));
        m_messages.clear();
        open(file);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(QStringLiteral("block.zon")), qPrintable(m_messages[0]));
        // The project still opens, but unlinked.
        QVERIFY(activeBorehole()->linkType.isEmpty());
        QCOMPARE(openWindows(), 1);
    }

    void tableButtonsOpenTheLocalesPages()
    {
        // The file is found without regard to case in the shipped program folder, then linked into
        // the temporary folder under the expected name.
        const QString shipped = findFileNoCase(test::shippedProgramFolder(), localLibraryFileName(0x419));
        QVERIFY(!shipped.isEmpty());
        QVERIFY(QFile::link(shipped, path(localLibraryFileName(0x419))));
        // The window is rebuilt after the locale changes, and the library is unloaded so the new
        // window loads its own.
        m_main.reset();
        qputenv("QUENLO_LCID", "419");
        UnloadLocalLibrary();
        m_main = std::make_unique<Quenlo>();
        m_main->hideSplash();
        main().NewBorehole_Click();
        frmBHDesign *w = activeBorehole();
        QVERIFY(w);
        const struct
        {
            const char *button;
            const char *page;
        } buttons[]
            = {{"FLTablesButton", "FluidTablesMetric_RU.html"}, {"PIPipeTablesCommand", "PipeTablesMetric_RU.html"}};
        for (const auto &b : buttons) {
            // Each button opens a browser child whose start address ends in the page for that
            // locale.
            w->findChild<QPushButton *>(QLatin1String(b.button))->click();
            auto *browser = dynamic_cast<frmBrowser *>(main().activeChild());
            QVERIFY(browser);
            QVERIFY2(browser->StartingAddress().endsWith(QLatin1String(b.page)),
                     qPrintable(browser->StartingAddress()));
        }
        // The window and library are released here, so the next test starts from its own.
        m_main.reset();
        UnloadLocalLibrary();
    }

    // ------------------------------------------------------------------ Save As and Save

    void saveAsNamesTheWindow()
    {
        main().NewBorehole_Click();
        frmBHDesign *w = activeBorehole();
        const QString file = workFiles(QStringLiteral("MyField.qnv"));
        m_dialogPaths << file;
        action("mnuFileSaveAs")->trigger();
        QCOMPARE(m_dialogSaving, QList<bool>{true});
        // The dialog for an unsaved window starts at its default title inside work files.
        QCOMPARE(m_dialogStarts, QStringList{workFiles(QStringLiteral("Borehole Design Project #1"))});
        QCOMPARE(w->windowTitle(), QStringLiteral("Borehole Design Project - MyField"));
        QCOMPARE(main().state().openWindowFiles(0, 1), file);
        QVERIFY(w->currentFileCheck);
        QCOMPARE(w->FileName, QStringLiteral("MyField.qnv"));
        QCOMPARE(w->directoryName, path(QStringLiteral("work files")));
        QVERIFY(!main().state().saveCancelled);
        // The project has 104 lines. Saving also writes qnvbh.ini in the program folder, with 48
        // lines.
        QCOMPARE(readTextLines(file)->size(), 104);
        QCOMPARE(readTextLines(programPath(QStringLiteral("/qnvbh.ini")))->size(), 48);

        // Save As to its own path is allowed; the next dialog starts at the project.
        m_dialogStarts.clear();
        m_dialogPaths << file;
        action("mnuFileSaveAs")->trigger();
        // Saving to the window's own path is not refused as already open.
        QCOMPARE(m_dialogStarts, QStringList{file});
        QVERIFY(m_messages.isEmpty());

        // A name without an extension is saved as a project file.
        m_dialogPaths << workFiles(QStringLiteral("Plain"));
        action("mnuFileSaveAs")->trigger();
        QVERIFY(QFileInfo::exists(workFiles(QStringLiteral("Plain.qnv"))));
        QCOMPARE(w->windowTitle(), QStringLiteral("Borehole Design Project - Plain"));
        QCOMPARE(w->FileName, QStringLiteral("Plain.qnv"));

        // The same bare name again: the completed name exists, so it is asked about.
        const QString plain = workFiles(QStringLiteral("Plain.qnv"));
        // Replaced with a one-line file, so any overwrite would show.
        QVERIFY(writeTextLines(plain, {QStringLiteral("kept")}));
        m_messages.clear();
        m_answers = {QMessageBox::No};
        m_dialogPaths << workFiles(QStringLiteral("Plain"));
        action("mnuFileSaveAs")->trigger();
        // One overwrite question names the completed name, and No leaves the file as it was.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("Plain.qnv")));
        QCOMPARE(*readTextLines(plain), QStringList{QStringLiteral("kept")});
        m_answers = {QMessageBox::Yes};
        m_dialogPaths << workFiles(QStringLiteral("Plain"));
        action("mnuFileSaveAs")->trigger();
        // Yes writes the full project over it.
        QCOMPARE(readTextLines(plain)->size(), 104);
    }

    void saveAsRefusesAPathOpenInAnotherWindow()
    {
        const QString file = workFiles(QStringLiteral("clinic.qnv"));
        copyFixture("clinic_v30.qnv", file);
        open(file);
        m_messages.clear(); // the clinic's zone file is not there
        main().NewBorehole_Click();
        frmBHDesign *second = activeBorehole();
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Another spelling of the first window's file, chosen from the second window.
        m_dialogPaths << path(QStringLiteral("work files/./clinic.qnv"));
        action("mnuFileSaveAs")->trigger();
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("File already open.  Please close the existing window first.")});
        QVERIFY(!main().state().saveCancelled); // it lasts for its save only
        // The second window keeps its default title and stays unsaved.
        QCOMPARE(second->windowTitle(), QStringLiteral("Borehole Design Project #2"));
        QVERIFY(!second->currentFileCheck);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The first project's bytes are unchanged.
        QCOMPARE(f.readAll(), before);
    }

    void saveWritesAtOnceOrRunsSaveAs()
    {
        main().NewBorehole_Click();
        frmBHDesign *w = activeBorehole();
        // Never saved: Save runs Save As, whose cancel saves nothing.
        action("mnuFileSave")->trigger();
        QCOMPARE(m_dialogSaving, QList<bool>{true});
        QVERIFY(!main().state().saveCancelled); // it lasts for its save only
        QVERIFY(!w->currentFileCheck);

        const QString file = workFiles(QStringLiteral("site.qnv"));
        // Queued for the Save As that the toolbar's Save runs, because the window has never been
        // saved.
        m_dialogPaths << file;
        main().tbrMain_ButtonClick(QStringLiteral("Save Project"));
        QVERIFY(QFileInfo::exists(file));
        // Saved once: Save writes without a dialog or a question.
        m_dialogSaving.clear();
        w->findChild<QLineEdit *>(QStringLiteral("INProjectNameText"))->setText(QStringLiteral("Site"));
        action("mnuFileSave")->trigger();
        QVERIFY(m_dialogSaving.isEmpty());
        QVERIFY(m_messages.isEmpty());
        // Index 2 of the saved lines holds the project name.
        QCOMPARE(readTextLines(file)->at(2), QStringLiteral("Site"));
    }

    void aFailedSaveSaysSoAndKeepsAClosingWindowOpen()
    {
        main().NewBorehole_Click();
        frmBHDesign *w = activeBorehole();
        // The window is marked as saved into a folder that does not exist, so Save writes at once
        // and fails.
        w->currentFileCheck = true;
        w->directoryName = path(QStringLiteral("no such folder"));
        w->FileName = QStringLiteral("lost.qnv");
        action("mnuFileSave")->trigger();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("lost.qnv")));
        QVERIFY(!main().state().saveCancelled); // it lasts for its save only
        // The defaults file is not written when the project save fails.
        QVERIFY(!QFileInfo::exists(programPath(QStringLiteral("/qnvbh.ini"))));

        // Closing: Yes, the save fails, the window stays.
        m_messages.clear();
        m_answers = {QMessageBox::Yes};
        // close returns false, so the window stays open.
        QVERIFY(!main().subWindowOf(w)->close());
        // First comes the close question, then the failure message naming the file.
        QCOMPARE(m_messages.value(0), QStringLiteral("Save lost.qnv before closing?"));
        QVERIFY(m_messages.value(1).contains(QStringLiteral("lost.qnv")));
        QVERIFY(main().state().bH.exists(1));
        QVERIFY(action("mnuFileSave")->isEnabled());
        // No closes it without saving.
        m_answers = {QMessageBox::No};
        QVERIFY(main().subWindowOf(w)->close());
        // Slot 1 is freed once the deferred deletion has run.
        flushDeletes();
        QVERIFY(!main().state().bH.exists(1));
    }

    void aDefaultsFileThatCannotBeWrittenDoesNotStopTheSave()
    {
        // A folder under the defaults file's name, so that file cannot be written.
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("qnvbh.ini")));
        main().NewBorehole_Click();
        const QString file = workFiles(QStringLiteral("site.qnv"));
        m_dialogPaths << file;
        action("mnuFileSaveAs")->trigger();
        QVERIFY(QFileInfo::exists(file));
        // One message names qnvbh.ini, but the project itself is saved and given its title.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("qnvbh.ini")));
        QVERIFY(!main().state().saveCancelled);
        QCOMPARE(activeBorehole()->windowTitle(), QStringLiteral("Borehole Design Project - site"));
    }

    void saveAndPrintWithoutADesignWindowDoNothing()
    {
        // Counts how often the print options dialog would be shown.
        int printOptionsShown = 0;
        Quenlo::dialogHooks().printOptions = [&](int) {
            ++printOptionsShown;
            return 0;
        };
        main().mnuFileSave_Click();
        main().mnuFileSaveAs_Click();
        main().mnuFilePrint_Click();
        // With no design window, none of the three commands opens a dialog, asks a question or
        // prints.
        QVERIFY(m_dialogSaving.isEmpty());
        QCOMPARE(printOptionsShown, 0);
        QVERIFY(m_messages.isEmpty());
    }

    // ------------------------------------------------------------------ Print

    void printDispatch()
    {
        main().NewBorehole_Click();
        QList<int> preselected;
        // The dialog answers kOptionCancelled first, then 0 for the toolbar run.
        int choice = kOptionCancelled;
        Quenlo::dialogHooks().printOptions = [&](int shown) {
            preselected << shown;
            return choice;
        };
        main().state().PrintOption = 1;
        action("mnuFilePrint")->trigger();
        // The dialog opens with the stored PrintOption selected.
        QCOMPARE(preselected, QList<int>{1});
        QCOMPARE(main().state().PrintOption, 1); // cancelled: kept
        QVERIFY(m_messages.isEmpty());           // nothing printed
        choice = 0;
        main().tbrMain_ButtonClick(QStringLiteral("Print Project"));
        QCOMPARE(main().state().PrintOption, 0);
        // The window's print runs: its concise report opens in a preview window.
        QVERIFY(m_messages.isEmpty());
        int previews = 0;
        for (QWidget *w : main().findChildren<QWidget *>())
            previews += w->inherits("quenlo::ReportPreviewWindow");
        QCOMPARE(previews, 1);

        int setups = 0;
        Quenlo::dialogHooks().printSetup = [&] { ++setups; };
        main().mnuFilePrintSetup_Click();
        QCOMPARE(setups, 1);
    }

    // ------------------------------------------------------------------ the whole way round

    // Calculate, save, close, open again through File > Open: the same inputs and results.
    // Under Xvfb with QUENLO_SHOT_DIR set, pictures of both windows.
    void calculateSaveCloseOpen()
    {
        // Pictures are saved only when QUENLO_SHOT_DIR is set.
        const QString shots = qEnvironmentVariable("QUENLO_SHOT_DIR");
        main().NewBorehole_Click();
        frmBHDesign *w = activeBorehole();
        // The zones are set directly, with no link, so the reopened project gives no loads file
        // message.
        w->setZones({officeZone()});
        w->findChild<QLineEdit *>(QStringLiteral("INProjectNameText"))->setText(QStringLiteral("Office block"));
        w->findChild<QLineEdit *>(QStringLiteral("PATimeText"))->setText(QStringLiteral("20.0"));
        w->findChild<QLineEdit *>(QStringLiteral("EKWPumpPowerText_2"))->setText(QStringLiteral("1.5"));
        // The calculation must leave fresh results before anything is saved.
        w->findChild<QPushButton *>(QStringLiteral("CACalculateCommand"))->click();
        QVERIFY(!w->resultsStale());
        // A short wait lets the window repaint before a picture is taken.
        QTest::qWait(50);
        if (!shots.isEmpty())
            QVERIFY(main().grab().save(QDir(shots).filePath(QStringLiteral("roundtrip_1_calculated.png"))));

        // Lists, as name=text in findChildren order, every named line edit and each label whose
        // name starts with CA. The total capacity labels are left out.
        const auto shown = [](const frmBHDesign &d) {
            QStringList values;
            for (const QLineEdit *e : d.findChildren<QLineEdit *>())
                if (!e->objectName().isEmpty())
                    values << e->objectName() + u'=' + e->text();
            for (const QLabel *l : d.findChildren<QLabel *>())
                if (l->objectName().startsWith(QStringLiteral("CA"))
                    && !l->objectName().startsWith(QStringLiteral("CATotalCapacityLabel")))
                    values << l->objectName() + u'=' + l->text();
            return values;
        };
        const QStringList before = shown(*w);
        // The results and inputs are held as values before the window is closed.
        const BoreholeDesignResults results = w->results();
        const BoreholeDesignInputs inputs = w->inputs();

        const QString file = workFiles(QStringLiteral("Office.qnv"));
        m_dialogPaths << file;
        // The window has never been saved, so Save runs Save As and takes the queued path.
        action("mnuFileSave")->trigger();
        QVERIFY(QFileInfo::exists(file));
        m_answers = {QMessageBox::No};
        QVERIFY(main().subWindowOf(w)->close());
        flushDeletes();
        QCOMPARE(openWindows(), 0);

        open(file);
        frmBHDesign *r = activeBorehole();
        QVERIFY(r);
        QCOMPARE(r->windowTitle(), QStringLiteral("Borehole Design Project - Office"));
        // The inputs and the three result arrays come back equal, and the shown texts match in the
        // same order.
        QVERIFY(r->inputs() == inputs);
        QCOMPARE(r->results().lengths, results.lengths);
        QCOMPARE(r->results().temperaturePenalty, results.temperaturePenalty);
        QCOMPARE(r->results().outletTemp, results.outletTemp);
        QCOMPARE(shown(*r), before);
        QVERIFY(!r->resultsStale());
        // The only message is the close question; reopening raised none.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Save Office.qnv before closing?")});
        if (!shots.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(main().grab().save(QDir(shots).filePath(QStringLiteral("roundtrip_2_reopened.png"))));
            // Tabs 4, 5 and 6 are shown in turn, each followed by a picture.
            r->findChild<QTabWidget *>(QStringLiteral("BHTabs"))->setCurrentIndex(4);
            QTest::qWait(50);
            QVERIFY(main().grab().save(QDir(shots).filePath(QStringLiteral("roundtrip_3_pattern.png"))));
            r->findChild<QTabWidget *>(QStringLiteral("BHTabs"))->setCurrentIndex(5);
            QTest::qWait(50);
            QVERIFY(main().grab().save(QDir(shots).filePath(QStringLiteral("roundtrip_4_extrakw.png"))));
            r->findChild<QTabWidget *>(QStringLiteral("BHTabs"))->setCurrentIndex(6);
            QTest::qWait(50);
            QVERIFY(main().grab().save(QDir(shots).filePath(QStringLiteral("roundtrip_5_information.png"))));
        }
    }
};

// QTEST_MAIN creates the application object and runs every private slot of the class as a test.
QTEST_MAIN(TestProjectCommands)
#include "test_projectCommands.moc"
