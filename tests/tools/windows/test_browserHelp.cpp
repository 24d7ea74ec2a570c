// The reference table browser and the help window: each Tables command in either unit
// system opens its page under its title, Back and Forward, the address box that opens
// local pages only, and Help opening the contents or the active window's topic.
#include "engine/modResource.h"
#include "platform/paths.h"
#include "shell/Quenlo.h"
#include "shell/frmBrowser.h"
#include "shell/help.h"
#include "shell/prompts.h"
#include "tests/support/widgetTests.h"
#include "tools/toolWindows.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quenlo;
using quenlo::test::control;
using quenlo::test::flushDeletes;

// Each test runs on a new main window that init builds and cleanup destroys, and a hook catches
// every prompt instead of showing it.
class TestBrowserHelp : public QObject
{
    Q_OBJECT

    std::unique_ptr<Quenlo> m_main;
    // The text of each prompt raised during the current test, in order; init empties it.
    QStringList m_messages;

    // Searches the whole object tree under the main window by object name; a missing action ends
    // the run with qFatal instead of handing back null.
    QAction *action(const QString &name)
    {
        auto *a = m_main->findChild<QAction *>(name);
        if (!a)
            qFatal("no action %s", qPrintable(name));
        return a;
    }
    // Null when no child is active or when the active one is not a browser.
    frmBrowser *activeBrowser() { return qobject_cast<frmBrowser *>(m_main->activeChild()); }

private slots:
    // Runs once, before any test, so every main window built in init comes after it.
    void initTestCase() { registerToolWindows(); }
    void init()
    {
        m_messages.clear();
        // Answers Ok to every prompt so no dialog waits for a click, and keeps its text for the
        // checks.
        promptHook() = [this](const QString &text, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            m_messages << text;
            return QMessageBox::Ok;
        };
        // The language setting is fixed and the local library unloaded before the main window is
        // built, so every test starts from the same settings.
        qputenv("QUENLO_LCID", "409");
        UnloadLocalLibrary();
        m_main = std::make_unique<Quenlo>();
        m_main->show();
        // A failure here fails the test before its body runs.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }
    void cleanup()
    {
        // The main window goes first, then its deferred deletions run while the hook still catches
        // prompts, and only then is the hook cleared.
        m_main.reset();
        flushDeletes();
        promptHook() = {};
    }

    void tablesCommandsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // Conversions opens the same ConversionTable.html under the same title in both unit
        // systems; the other three commands switch to a Metric page whose title adds (Metric
        // Units).
        QTest::newRow("conversions") << "Conversions" << false << "ConversionTable.html"
                                     << "Unit Conversion Table";
        QTest::newRow("conversions metric") << "Conversions" << true << "ConversionTable.html"
                                            << "Unit Conversion Table";
        QTest::newRow("fluid") << "FluidProperties" << false << "FluidTables.html"
                               << "Fluid Property Tables";
        QTest::newRow("fluid metric") << "FluidProperties" << true << "FluidTablesMetric.html"
                                      << "Fluid Property Tables (Metric Units)";
        QTest::newRow("pipe") << "PipeProperties" << false << "PipeTables.html"
                              << "Pipe Property Tables";
        QTest::newRow("pipe metric") << "PipeProperties" << true << "PipeTablesMetric.html"
                                     << "Pipe Property Tables (Metric Units)";
        QTest::newRow("soil") << "SoilProperties" << false << "SoilTables.html"
                              << "Soil and Rock Thermal Property Tables";
        QTest::newRow("soil metric") << "SoilProperties" << true << "SoilTablesMetric.html"
                                     << "Soil and Rock Thermal Property Tables (Metric Units)";
    }
    void tablesCommandsOpenTheirPages()
    {
        QFETCH(QString, command);
        QFETCH(bool, metric);
        QFETCH(QString, file);
        QFETCH(QString, title);
        // The unit action is triggered before the command, so the command opens the page for the
        // unit system then in force.
        action(metric ? QStringLiteral("Metric") : QStringLiteral("English"))->trigger();
        action(command)->trigger();
        frmBrowser *browser = activeBrowser();
        QVERIFY(browser);
        QVERIFY(browser->pageFound());
        // Only the file name is compared, so the check holds wherever the program folder is.
        QCOMPARE(QFileInfo(browser->LocationURL()).fileName(), file);
        QCOMPARE(browser->windowTitle(), title);
        // A body of more than 200 characters shows the page itself was read, not an empty
        // document.
        QVERIFY(browser->toPlainText().size() > 200);
        // The address box shows the page, and it is the only one in the list.
        auto *address = control<QComboBox>(*browser, QStringLiteral("cboAddress"));
        QCOMPARE(address->currentText(), browser->StartingAddress());
        QCOMPARE(address->count(), 1);
        QVERIFY(m_messages.isEmpty());
    }

    void backAndForward()
    {
        // Conversions_Click hands back the browser it opens.
        frmBrowser *browser = m_main->Conversions_Click();
        QAction *back = browser->findChild<QAction *>(QStringLiteral("Back"));
        QAction *forward = browser->findChild<QAction *>(QStringLiteral("Forward"));
        QVERIFY(!back->isEnabled() && !forward->isEnabled());
        // Back with no earlier page changes nothing.
        back->trigger();
        QCOMPARE(browser->windowTitle(), QStringLiteral("Unit Conversion Table"));

        // A page typed into the address box, with Enter.
        auto *address = control<QComboBox>(*browser, QStringLiteral("cboAddress"));
        const QString pipes = m_main->referenceTablePath(QStringLiteral("PipeTables"), true);
        address->lineEdit()->setText(pipes);
        // Enter in the combo's line edit is what navigates to the typed address.
        QTest::keyClick(address->lineEdit(), Qt::Key_Return);
        QCOMPARE(browser->windowTitle(), QStringLiteral("Pipe Property Tables"));
        QVERIFY(back->isEnabled() && !forward->isEnabled());
        // Each page shown is listed once, the latest first.
        QCOMPARE(address->count(), 2);
        QCOMPARE(address->itemText(0), pipes);

        // Back and Forward move along the history without adding to the address list, which stays
        // at two entries.
        back->trigger();
        QCOMPARE(browser->windowTitle(), QStringLiteral("Unit Conversion Table"));
        QVERIFY(!back->isEnabled() && forward->isEnabled());
        forward->trigger();
        QCOMPARE(browser->windowTitle(), QStringLiteral("Pipe Property Tables"));
        QVERIFY(back->isEnabled() && !forward->isEnabled());
        QCOMPARE(address->count(), 2);
    }

    void backFromAMissingPageShowsThePageBeforeIt()
    {
        frmBrowser *browser = m_main->Conversions_Click();
        QAction *back = browser->findChild<QAction *>(QStringLiteral("Back"));
        QAction *forward = browser->findChild<QAction *>(QStringLiteral("Forward"));
        // The only page, then a missing one: Back brings the page back.
        QVERIFY(!browser->Navigate(QStringLiteral("/nowhere/Missing.html")));
        QVERIFY(back->isEnabled());
        back->trigger();
        QVERIFY(browser->pageFound());
        QCOMPARE(browser->windowTitle(), QStringLiteral("Unit Conversion Table"));
        QVERIFY(browser->toPlainText().size() > 200);
        // The first page is again the earliest one, so Back goes off.
        QVERIFY(!back->isEnabled());

        // Two pages, then a missing one: Back shows the second, not the first.
        QVERIFY(browser->Navigate(m_main->referenceTablePath(QStringLiteral("PipeTables"), true)));
        // The history is now Conversions, PipeTables and then the missing page.
        QVERIFY(!browser->Navigate(QStringLiteral("/nowhere/Missing.html")));
        back->trigger();
        QCOMPARE(browser->windowTitle(), QStringLiteral("Pipe Property Tables"));
        // Forward stays off after Back leaves the missing page, so that page is not kept as one to
        // go forward to.
        QVERIFY(back->isEnabled() && !forward->isEnabled());
        back->trigger();
        QCOMPARE(browser->windowTitle(), QStringLiteral("Unit Conversion Table"));
    }

    void onlyLocalPagesOpen()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("Links.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The page holds one outside link and one outside image, and it is opened directly by its
        // path.
        file.write("<html><head><title>Links</title></head><body><a href=\"http://example.com/x.html\">out</a>"
                   "<img src=\"http://example.com/i.png\"></body></html>");
        file.close();
        frmBrowser *browser = m_main->openBrowserWindow(page);
        QCOMPARE(browser->windowTitle(), QStringLiteral("Links"));
        // A remote address is refused and named; the page before it stays in the history.
        QVERIFY(!browser->Navigate(QStringLiteral("http://example.com/x.html")));
        QVERIFY(!browser->pageFound());
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Only pages on this computer")));
        // A missing local file gets a notice text of its own.
        QVERIFY(!browser->Navigate(dir.filePath(QStringLiteral("Missing.html"))));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("could not be found")));
        // A link to the outside does nothing.
        emit browser->page()->anchorClicked(QUrl(QStringLiteral("http://example.com/x.html")));
        // After two refused addresses and the outside click, the location still names Links.html,
        // as an absolute path.
        QCOMPARE(browser->LocationURL(), QFileInfo(page).absoluteFilePath());
        // The outside image comes back as an empty QVariant, so no image is supplied.
        QCOMPARE(browser->page()->loadResource(QTextDocument::ImageResource,
                                               QUrl(QStringLiteral("http://example.com/i.png"))),
                 QVariant());
    }

    void helpOpensTheContentsInOneHelpWindow()
    {
        // mnuHelp shows the contents in the one help window the main window keeps, and makes that
        // window the active child.
        action(QStringLiteral("mnuHelp"))->trigger();
        frmBrowser *help = m_main->helpWindow();
        QVERIFY(help);
        QCOMPARE(m_main->activeChild(), help);
        QCOMPARE(help->windowTitle(), QStringLiteral("Quenlo Help: Contents"));
        QCOMPARE(QFileInfo(help->LocationURL()).fileName(), QStringLiteral("index.html"));
        QVERIFY(m_messages.isEmpty());

        // F1 in a calculator opens its topic in the same window.
        action(QStringLiteral("mnuDiffCalc"))->trigger();
        QCOMPARE(m_main->activeChild()->objectName(), QStringLiteral("frmDiffusivityCalc"));
        // mnuHelpTopic picks its topic from the active child, here frmDiffusivityCalc, and reuses
        // the help window already open.
        action(QStringLiteral("mnuHelpTopic"))->trigger();
        QCOMPARE(m_main->helpWindow(), help);
        QCOMPARE(m_main->activeChild(), help);
        QCOMPARE(help->windowTitle(), QStringLiteral("Diffusivity Calculator"));
        // Its Contents button goes back to the contents; Help windows are not counted.
        help->findChild<QAction *>(QStringLiteral("Contents"))->trigger();
        QCOMPARE(help->windowTitle(), QStringLiteral("Quenlo Help: Contents"));
        QCOMPARE(m_main->state().windowCounter, 1);

        // Without a child window F1 is the main window's own topic.
        HTMLHelp().HHClose();
        flushDeletes();
        QVERIFY(!m_main->helpWindow());
        // Every child window is closed, so no child is active when the topic is asked for.
        const auto children = m_main->childWindows();
        for (QWidget *child : children)
            m_main->subWindowOf(child)->close();
        action(QStringLiteral("mnuHelpTopic"))->trigger();
        QCOMPARE(m_main->helpWindow()->windowTitle(), QStringLiteral("The Main Window"));
    }

    void helpFileChecks()
    {
        HTMLHelp help;
        help.CHMFile = QStringLiteral("notes.txt");
        // A name with no help-file extension is refused with one prompt, and no window opens.
        help.HHDisplayContents(nullptr);
        QCOMPARE(m_messages, QStringList{QStringLiteral("notes.txt is not a valid HTML Help file.")});
        QVERIFY(!m_main->helpWindow());

        // A bare name that is not registered is looked for in the program folder.
        m_messages.clear();
        help.CHMFile = QStringLiteral("qnv.chm");
        help.HHDisplayContents(nullptr);
        // The bare name is not in the list, so CHMFile is rewritten to the full path in the
        // program folder before the missing file is reported.
        QCOMPARE(help.CHMFile, programPath(QStringLiteral("/qnv.chm")));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith(QStringLiteral("The file ") + help.CHMFile
                                              + QStringLiteral(" does not exist.\n")));
        QVERIFY(!m_main->helpWindow());
        // Asking for the window handle with no window open raises a second prompt of its own.
        QVERIFY(!help.HHWndHandle());
        QCOMPARE(m_messages.last(), QStringLiteral("No HTML Help window handle to retrieve."));
    }

    void registeredHelpFileIsFoundByItsBareName()
    {
        // A program folder of the test's own, so the list written is thrown away.
        QTemporaryDir programDir;
        QTemporaryDir elsewhere;
        QVERIFY(QDir(programDir.path()).mkpath(QStringLiteral("OnlineHelp")));
        const QString book = elsewhere.filePath(QStringLiteral("Book.html"));
        QFile file(book);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Book</title></head><body>Book</body></html>");
        file.close();
        // The program folder is switched before HTMLHelp registers anything, so the registration
        // goes to the temporary folder.
        setProgramFolder(programDir.path());
        HTMLHelp help;
        // The file lies outside the program folder; registering it stores its bare name and its
        // own folder, with a trailing slash.
        help.HHRegister(book);
        QCOMPARE(help.HHRegFileName(), QStringLiteral("Book.html"));
        QCOMPARE(help.HHRegFilePath(), QFileInfo(book).absolutePath() + u'/');
        QVERIFY(help.HHRegFileExists());
        // Registering the same file again adds nothing and prompts instead.
        help.HHRegister(book);
        QVERIFY(m_messages.last().contains(QStringLiteral("is already registered")));

        // The lookup ignores case in both name and extension and rewrites CHMFile to the
        // registered file's full path, with the stored casing.
        help.CHMFile = QStringLiteral("book.HTML");
        help.HHDisplayContents(nullptr);
        QCOMPARE(help.CHMFile, QFileInfo(book).absolutePath() + QStringLiteral("/Book.html"));
        QVERIFY(m_main->helpWindow());
        // Once the contents are shown, HHWndHandle is the main window's help window, and its title
        // comes from the page's own title.
        QCOMPARE(help.HHWndHandle(), m_main->helpWindow());
        QCOMPARE(m_main->helpWindow()->windowTitle(), QStringLiteral("Book"));

        // After removal the bare name is no longer found, and a second removal only prompts.
        help.HHUnRegister(QStringLiteral("Book.html"));
        QVERIFY(help.HHRegFileName().isEmpty());
        help.HHUnRegister(QStringLiteral("Book.html"));
        QVERIFY(m_messages.last().contains(QStringLiteral("is not registered")));
        // Set back so that later tests do not use the temporary folder.
        setProgramFolder(QString());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn, with init before and
// cleanup after every test function and every data row.
QTEST_MAIN(TestBrowserHelp)
#include "test_browserHelp.moc"
