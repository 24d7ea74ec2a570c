// The monthly loads importer, offscreen and by objectName: its activation and closing in
// the main window, Modify into the equivalent-hours calculator, its loads into a zone of
// the zone manager (directly and through the calculator), a Trane export imported into a
// zone, and editing and pasting in the table.
#include "engine/modResource.h"
#include "loads/frmImport1.h"
#include "loads/frmZoneManage.h"
#include "loads/loadsWindows.h"
#include "platform/paths.h"
#include "shell/EqvHoursCalcForm.h"
#include "shell/Quenlo.h"
#include "shell/frmLinkOptions.h"
#include "shell/prompts.h"
#include "shell/windowFactory.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"
#include "tools/toolWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace quenlo;
using test::control;

namespace {

QString fixture(const char *name)
{
    return qEnvironmentVariable("QUENLO_SOURCE_DIR") + QStringLiteral("/tests/engine/data/") + QLatin1String(name);
}

// The importer and the zone manager with their file dialogs answered from the test.
QString g_importerFile;
QString g_zoneImportFile;

class TestImporter : public frmImport1
{
public:
    using frmImport1::frmImport1;
    QString chooseImportFile() override { return g_importerFile; }
};

class TestZoneManage : public frmZoneManage
{
public:
    using frmZoneManage::frmZoneManage;
    QString chooseImportFile(const QString &) override { return g_zoneImportFile; }
};

// Answers the next option dialog: picks option `choice` and Select, or Cancel when -1.
void answerNextOptionDialog(int choice)
{
    QTimer::singleShot(20, [choice] {
        auto *dialog = qobject_cast<OptionDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerNextOptionDialog(choice);
            return;
        }
        if (choice < 0) {
            dialog->cmdCancel()->click();
            return;
        }
        dialog->option(choice)->setChecked(true);
        dialog->cmdSelect()->click();
    });
}

QString text(const QWidget &w, const QString &name) { return control<QLabel>(w, name)->text(); }
bool bold(const QWidget &w, const QString &name) { return control<QWidget>(w, name)->font().bold(); }
QString cellName(const char *column, int month)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(column)).arg(month);
}

void click(QWidget &w, const QString &name) { control<QPushButton>(w, name)->click(); }

// The zone manager opened from the Loads menu, with one new zone.
frmZoneManage *zoneManagerWithAZone(Quenlo &main)
{
    main.findChild<QAction *>(QStringLiteral("mnuZoneManage"))->trigger();
    auto *zones = qobject_cast<frmZoneManage *>(main.state().frmZoneManageWindow.data());
    if (zones)
        click(*zones, QStringLiteral("LONewCommand"));
    return zones;
}

// Opens a cell as a mouse click does.
QLineEdit *openCell(QWidget &w, const char *column, int month)
{
    QTest::mouseClick(control<QLabel>(w, cellName(column, month)), Qt::LeftButton);
    return control<QLineEdit>(w, QStringLiteral("txtImport1"));
}

} // namespace

class TestFrmImport1 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        registerLoadsWindows();
        registerToolWindows();
        registerWindowFactory(WindowKind::Import1, [](Quenlo &main, int) { return new TestImporter(&main); });
        registerWindowFactory(WindowKind::ZoneManage, [](Quenlo &main, int) { return new TestZoneManage(&main); });
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(LoadLocalLibrary(0x409, qEnvironmentVariable("QUENLO_PROGRAM_DIR")));
        QVERIFY(m_dir.isValid());
        qputenv("QUENLO_LCID", "409");
        QVERIFY(test::layOutProgramFolder(m_dir.path(), {QStringLiteral("zones")}, true));
        setProgramFolder(m_dir.path());
    }
    void cleanupTestCase() { setProgramFolder(QString()); }

    // A fresh importer from the Loads menu, its activation and its Close button.
    void freshActivationAndClose()
    {
        Quenlo main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        main.findChild<QAction *>(QStringLiteral("mnuMonthlyLoadsImport"))->trigger();
        auto *w = qobject_cast<frmImport1 *>(main.state().frmImport1Window.data());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Import Loads"));
        for (int m = 0; m < 12; ++m) {
            QCOMPARE(text(*w, cellName("lblTotal", m)), QStringLiteral("0.0"));
            QCOMPARE(text(*w, cellName("lblPeak", m)), QStringLiteral("0.0"));
            QCOMPARE(text(*w, cellName("lblPLF", m)), QStringLiteral("0"));
            // Every month reaches a peak of 0: December is the design month.
            QCOMPARE(bold(*w, cellName("lblPeak", m)), m == 11);
            QCOMPARE(bold(*w, cellName("lblPLF", m)), m == 11);
        }
        QCOMPARE(text(*w, QStringLiteral("lblHours")), QStringLiteral("0"));
        QCOMPARE(text(*w, QStringLiteral("lblTitle_5")), QStringLiteral("(MBtu)"));
        QCOMPARE(text(*w, QStringLiteral("lblTitle_7")), QStringLiteral("(MBtu/hr)"));
        QCOMPARE(main.state().import1TransferPLFm[0], 0.0);
        const int counted = main.state().windowCounter;

        // Another window in front, then the importer again: no project commands, and the
        // Units menu follows the importer's own units.
        main.findChild<QAction *>(QStringLiteral("mnuZoneManage"))->trigger();
        QMdiSubWindow *importerFrame = main.subWindowOf(w);
        QVERIFY(main.mdiArea()->activeSubWindow() != importerFrame);
        w->setMetricCheck(true);
        auto *save = main.findChild<QAction *>(QStringLiteral("mnuFileSave"));
        auto *metric = main.findChild<QAction *>(QStringLiteral("Metric"));
        auto *english = main.findChild<QAction *>(QStringLiteral("English"));
        save->setEnabled(true);
        main.toolbar()->actions().at(6)->setEnabled(true);
        metric->setEnabled(false);
        metric->setChecked(false);
        main.mdiArea()->setActiveSubWindow(importerFrame);
        QVERIFY(!save->isEnabled());
        QVERIFY(!main.findChild<QAction *>(QStringLiteral("mnuFilePrint"))->isEnabled());
        QVERIFY(!main.toolbar()->actions().at(6)->isEnabled());
        QVERIFY(!main.toolbar()->actions().at(7)->isEnabled());
        QVERIFY(metric->isEnabled() && english->isEnabled());
        QVERIFY(metric->isChecked());
        QVERIFY(!english->isChecked());
        QCOMPARE(text(*w, QStringLiteral("lblTitle_5")), QStringLiteral("(kWh)"));
        // The Units menu switches the importer while it is in front.
        english->trigger();
        QVERIFY(!w->MetricCheck());
        QCOMPARE(text(*w, QStringLiteral("lblTitle_7")), QStringLiteral("(MBtu/hr)"));

        // Opening it again from the menu makes no second window.
        main.findChild<QAction *>(QStringLiteral("mnuMonthlyLoadsImport"))->trigger();
        QCOMPARE(main.state().windowCounter, counted + 1);

        // Close: the frame goes and the main window forgets the importer.
        QPointer<frmImport1> gone = w;
        click(*w, QStringLiteral("cmdImport_1"));
        test::flushDeletes();
        QVERIFY(!gone);
        QVERIFY(!main.state().frmImport1Exists);
        QCOMPARE(main.state().windowCounter, counted);
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    }

    // Modify: the calculator opens and takes the shown mode's months, its annual peak in
    // kBtu/h and calculates; an export read by the importer shows the sum of its months.
    void modifyFillsTheCalculator()
    {
        Quenlo main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto *w = qobject_cast<frmImport1 *>(main.mnuMonthlyLoadsImport_Click());
        QVERIFY(w);
        // The export with an annual heating total that is not the sum of its months (60080).
        QFile in(fixture("office.gth"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        QVERIFY(bytes.contains("60080"));
        bytes.replace("60080", "50000");
        g_importerFile = m_dir.filePath(QStringLiteral("annual.gth"));
        QFile out(g_importerFile);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        click(*w, QStringLiteral("cmdImport_2"));
        QCOMPARE(text(*w, QStringLiteral("lblTitle_3")), QStringLiteral("Trane System Analyzer"));
        click(*w, QStringLiteral("cmdCoolHeat_1"));
        QCOMPARE(w->shownMode(), 1);
        // The shown annual total is the sum of the months, not the file's.
        QCOMPARE(text(*w, QStringLiteral("lblTotal_12")), QStringLiteral("60080.0"));
        QCOMPARE(text(*w, QStringLiteral("lblPeak_12")), QStringLiteral("80.0"));
        QCOMPARE(text(*w, QStringLiteral("lblHours")), QStringLiteral("751"));
        // January and December both reach the peak: January has the larger total.
        QVERIFY(bold(*w, QStringLiteral("lblPeak_0")));
        QVERIFY(!bold(*w, QStringLiteral("lblPeak_11")));
        QCOMPARE(main.state().import1TransferPLFm[1], 14880.0 / (80.0 * 744.0));

        click(*w, QStringLiteral("cmdImport_4"));
        QVERIFY(main.state().frmEqvHoursCalcExists);
        auto *calculator = dynamic_cast<EqvHoursCalcForm *>(main.state().frmEqvHoursCalcWindow.data());
        QVERIFY(calculator);
        QCOMPARE(main.activeChild(), main.state().frmEqvHoursCalcWindow.data());
        QCOMPARE(calculator->values.monthlyLoads[1], 14880.0);
        QCOMPARE(calculator->values.monthlyLoads[12], 12400.0);
        QCOMPARE(calculator->values.fullLoad, 80.0);
        QCOMPARE(calculator->values.eqvHours, 751.0);

        // Again in the cooling view, with the calculator open: it is refilled.
        main.mdiArea()->setActiveSubWindow(main.subWindowOf(w));
        click(*w, QStringLiteral("cmdCoolHeat_0"));
        click(*w, QStringLiteral("cmdImport_4"));
        QCOMPARE(calculator->values.monthlyLoads[7], 9300.0);
        QCOMPARE(calculator->values.fullLoad, 60.0);
        QCOMPARE(calculator->values.eqvHours, 712.0); // 42700 / 60, whole hours
    }

    // The zone manager's Transfer with the importer: its loads go straight into the zone;
    // through Modify and the calculator, into the mode chosen only.
    void transferIntoAZone()
    {
        Quenlo main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        frmZoneManage *zones = zoneManagerWithAZone(main);
        QVERIFY(zones);
        auto *w = qobject_cast<frmImport1 *>(main.mnuMonthlyLoadsImport_Click());
        QVERIFY(w);
        // Cooling: July only, 11160 kBtu at 30 kBtu/h (load factor 0.5); heating: January
        // only, 3000 kBtu at 40 kBtu/h (load factor 0.10, raised to 1/6 in the zone).
        QGuiApplication::clipboard()->setText(QStringLiteral("3000\t0\t40\t0\n0\n0\n0\n0\n0\n0\t11160\t0\t30\n"));
        click(*w, QStringLiteral("cmdImport_3"));
        QCOMPARE(text(*w, QStringLiteral("lblPLF_6")), QStringLiteral("0.50"));
        QCOMPARE(text(*w, QStringLiteral("lblHours")), QStringLiteral("372"));
        click(*w, QStringLiteral("cmdCoolHeat_1")); // the heating factor is written when shown
        QCOMPARE(main.state().import1TransferPLFm[0], 0.5);

        // Only the importer open: no question.
        click(*zones, QStringLiteral("LOEqvHoursCommand_1"));
        const Zone &zone = zones->ZoneList(0);
        const double cooling[4] = {12.0, 30.0, 12.0, 12.0};
        const double heating[4] = {40.0, 0.0, 0.0, 0.0};
        for (int p = 0; p < 4; ++p) {
            QCOMPARE(zone.gains(p, 0), cooling[p]);
            QCOMPARE(zone.gains(p, 1), heating[p]);
        }
        QCOMPARE(zone.hours(0), qint16(372));
        QCOMPARE(zone.hours(1), qint16(75));
        QCOMPARE(zone.days, 7.0);
        QCOMPARE(main.state().import1TransferPLFm[1], 1.0 / 6.0);
        QVERIFY(zones->findChild<QPushButton *>(QStringLiteral("LOSaveCommand"))->isEnabled());

        // Modify in the heating view, then Transfer from the calculator into heating: the
        // cooling loads stay.
        click(*w, QStringLiteral("cmdImport_4"));
        const Zone before = zone;
        answerNextOptionDialog(0);                                  // the calculator
        QTimer::singleShot(300, [] { answerNextOptionDialog(1); }); // heating
        click(*zones, QStringLiteral("LOEqvHoursCommand_1"));
        QCOMPARE(zone.gains(0, 1), 40.0);
        QCOMPARE(zone.hours(1), qint16(75));
        for (int p = 0; p < 4; ++p)
            QCOMPARE(zone.gains(p, 0), before.gains(p, 0));
        QCOMPARE(zone.hours(0), qint16(372));

        // Both open and Import Loads chosen: both modes, without the mode question.
        zones->ZoneList(0).hours(0) = 1;
        answerNextOptionDialog(1);
        click(*zones, QStringLiteral("LOEqvHoursCommand_1"));
        QCOMPARE(zones->ZoneList(0).hours(0), qint16(372));

        // Cancel at the source question, or at the mode question: nothing is written.
        zones->ZoneList(0).hours(0) = 1;
        const Zone kept = zones->ZoneList(0);
        answerNextOptionDialog(-1);
        click(*zones, QStringLiteral("LOEqvHoursCommand_1"));
        QVERIFY(zones->ZoneList(0) == kept);
        answerNextOptionDialog(0);
        QTimer::singleShot(300, [] { answerNextOptionDialog(-1); });
        click(*zones, QStringLiteral("LOEqvHoursCommand_1"));
        QVERIFY(zones->ZoneList(0) == kept);
    }

    // A Trane export imported into a zone fills the importer, in the cooling view.
    void traneImportIntoAZoneFillsTheImporter()
    {
        Quenlo main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        frmZoneManage *zones = zoneManagerWithAZone(main);
        QVERIFY(zones);
        g_zoneImportFile = fixture("office.gt1");
        click(*zones, QStringLiteral("LOImportCommand"));
        auto *w = qobject_cast<frmImport1 *>(main.state().frmImport1Window.data());
        QVERIFY(w);
        QCOMPARE(w->shownMode(), 0);
        QCOMPARE(text(*w, QStringLiteral("lblTitle_2")), QStringLiteral("office.gt1"));
        QCOMPARE(text(*w, QStringLiteral("lblTitle_3")), QStringLiteral("Trane Trace 700"));
        QVERIFY(w->tables.peakMax(0) > 0.0);
        QVERIFY(zones->ZoneList(0).hours(0) > 0);
    }

    // With no zone selected the importer still gets the export and no zone changes; neither
    // that nor a refused file type leaves anything to save.
    void traneImportWithoutASelectedZone()
    {
        Quenlo main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        frmZoneManage *zones = zoneManagerWithAZone(main);
        QVERIFY(zones);
        auto *save = control<QPushButton>(*zones, QStringLiteral("LOSaveCommand"));
        save->setEnabled(false); // as after a save
        const Zone kept = zones->ZoneList(0);
        zones->LOZoneList()->clearSelection();
        g_zoneImportFile = fixture("office.gt1");
        click(*zones, QStringLiteral("LOImportCommand"));
        auto *w = qobject_cast<frmImport1 *>(main.state().frmImport1Window.data());
        QVERIFY(w);
        QCOMPARE(text(*w, QStringLiteral("lblTitle_2")), QStringLiteral("office.gt1"));
        QVERIFY(w->tables.peakMax(0) > 0.0);
        QVERIFY(zones->ZoneList(0) == kept);
        QVERIFY(!save->isEnabled());

        zones->LOZoneList()->item(0)->setSelected(true);
        g_zoneImportFile = m_dir.filePath(QStringLiteral("loads.txt"));
        QVERIFY(QFile::copy(fixture("office.gt1"), g_zoneImportFile));
        QStringList shown;
        promptHook() = [&shown](const QString &text, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            shown << text;
            return QMessageBox::Ok;
        };
        click(*zones, QStringLiteral("LOImportCommand"));
        promptHook() = nullptr;
        QFile::remove(g_zoneImportFile);
        QCOMPARE(shown, QStringList{QStringLiteral("Unrecognized loads file type.")});
        QVERIFY(zones->ZoneList(0) == kept);
        QVERIFY(!save->isEnabled());
    }

    // Editing in place: a cell takes its shown value, typed text is stored at once and
    // committed when the box is left, Enter walks down the column, Ctrl+V pastes a column.
    void editingCells()
    {
        TestImporter w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.tables.totalLoads(0, 0) = 1234.56;
        w.tables.peakLoads(0, 0) = 100000.0;
        w.cmdCoolHeat_Click(0);

        // Opening a cell stores the value rounded as shown.
        QLineEdit *box = openCell(w, "lblTotal", 0);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("1234.6"));
        QCOMPARE(w.table().totalLoads(0, 0), 1234.6);
        // The annual row is not typed.
        QTest::mouseClick(control<QLabel>(w, QStringLiteral("lblTotal_12")), Qt::LeftButton);
        QCOMPARE(box->geometry(), control<QLabel>(w, QStringLiteral("lblTotal_0"))->geometry());

        // Not a number: 0 stored, the text kept until the box is left.
        box = openCell(w, "lblTotal", 1);
        box->setText(QStringLiteral("abc"));
        QCOMPARE(w.table().totalLoads(1, 0), 0.0);
        QCOMPARE(text(w, QStringLiteral("lblTotal_1")), QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Return); // leaves for February's row below
        QCOMPARE(text(w, QStringLiteral("lblTotal_1")), QStringLiteral("0.0"));
        QCOMPARE(box->geometry(), control<QLabel>(w, QStringLiteral("lblTotal_2"))->geometry());

        // Zero or below in a peak cell: "0.0" at once.
        box = openCell(w, "lblPeak", 3);
        box->setText(QStringLiteral("-5"));
        QCOMPARE(box->text(), QStringLiteral("0.0"));
        QCOMPARE(w.table().peakLoads(3, 0), 0.0);

        // Enter in December returns to January of the same column.
        for (const char *column : {"lblTotal", "lblPeak"}) {
            box = openCell(w, column, 11);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(box->geometry(), control<QLabel>(w, cellName(column, 0))->geometry());
        }

        // Metric: typed kWh, shown as typed until committed.
        w.setMetricCheck(true);
        box = openCell(w, "lblTotal", 4);
        box->setText(QStringLiteral("12"));
        QCOMPARE(w.table().totalLoads(4, 0), 12.0 / 0.2931);
        QCOMPARE(text(w, QStringLiteral("lblTotal_4")), QStringLiteral("12"));
        control<QPushButton>(w, QStringLiteral("cmdCoolHeat_0"))->setFocus();
        QCOMPARE(text(w, QStringLiteral("lblTotal_4")), QStringLiteral("12.0"));
        QVERIFY(box->isVisible()); // the commit keeps the box over its cell
        QCOMPARE(w.tables.yearTotal(0), w.table().totalLoads(0, 0) + 12.0 / 0.2931);
        w.setMetricCheck(false);
        QVERIFY(!box->isVisible()); // any other redisplay hides it

        // Ctrl+V of three lines into November: November, December and the spare month.
        const MonthlyLoadsTable before = w.table();
        QGuiApplication::clipboard()->setText(QStringLiteral("1,234\r\n2\r\n3\r\n"));
        box = openCell(w, "lblTotal", 10);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.table().totalLoads(10, 0), 1.0);
        QCOMPARE(w.table().totalLoads(11, 0), 2.0);
        QCOMPARE(w.table().totalLoads(12, 0), 3.0);
        for (int m = 0; m < 10; ++m)
            QCOMPARE(w.table().totalLoads(m, 0), before.totalLoads(m, 0));
        QCOMPARE(box->text(), QString());
        QVERIFY(!box->isVisible());
        QCOMPARE(w.tables.yearTotal(0), w.table().totalLoads(0, 0) + 12.0 / 0.2931 + 3.0);
    }

    // A paste of one value is typed: read in the shown units, replacing the selected text.
    void singleValuePasteIsTyped()
    {
        struct Case
        {
            const char *column;
            const char *clip;
            bool metric;
            double stored;
        } cases[] = {
            {"lblTotal", "12", true, 12.0 / 0.2931},
            {"lblPeak", "12\r\n", true, 12000.0 / 0.2931},
            {"lblTotal", "12", false, 12.0},
        };
        for (const Case &c : cases) {
            TestImporter w;
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            w.cmdCoolHeat_Click(0);
            w.setMetricCheck(c.metric);
            QGuiApplication::clipboard()->setText(QLatin1String(c.clip));
            QLineEdit *box = openCell(w, c.column, 2);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(box->text(), QStringLiteral("12"));
            const double stored = QLatin1String(c.column) == QLatin1String("lblTotal") ? w.table().totalLoads(2, 0)
                                                                                       : w.table().peakLoads(2, 0);
            QCOMPARE(stored, c.stored);
        }
    }

    // The spreadsheet button: heating total, cooling total, heating peak, cooling peak per
    // line, January first; the cooling view afterwards. Units show without changing data.
    void tablePasteAndUnits()
    {
        TestImporter w;
        w.cmdCoolHeat_Click(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\t3\t4\r\n"));
        click(w, QStringLiteral("cmdImport_3"));
        QCOMPARE(w.shownMode(), 0);
        QCOMPARE(w.table().totalLoads(0, 1), 1.0);
        QCOMPARE(w.table().totalLoads(0, 0), 2.0);
        QCOMPARE(w.table().peakLoads(0, 1), 3000.0);
        QCOMPARE(w.table().peakLoads(0, 0), 4000.0);
        QCOMPARE(w.tables.yearTotal(1), 1.0);

        w.tables.totalLoads(0, 0) = 1000.0;
        w.tables.peakLoads(0, 0) = 100000.0;
        w.cmdCoolHeat_Click(0);
        QCOMPARE(text(w, QStringLiteral("lblTotal_0")), QStringLiteral("1000.0"));
        QCOMPARE(text(w, QStringLiteral("lblPeak_0")), QStringLiteral("100.0"));
        control<QCheckBox>(w, QStringLiteral("MetricCheck"))->setChecked(true);
        QCOMPARE(text(w, QStringLiteral("lblTotal_0")), QStringLiteral("293.1"));
        QCOMPARE(text(w, QStringLiteral("lblPeak_0")), QStringLiteral("29.3"));
        QCOMPARE(w.tables.totalLoads(0, 0), 1000.0);
    }
};

QTEST_MAIN(TestFrmImport1)
#include "test_frmImport1.moc"
