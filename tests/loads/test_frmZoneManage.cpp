// The zone manager and the monthly loads importer, offscreen and by objectName: defaults,
// the heat pump tab over a small library, loads entry in both unit systems, the closing
// question, automatic selection with the summary, the update, the design water boxes,
// zone files; the importer's texts, export reading and pasting. The rating and summary
// arithmetic itself is tested without a window (loads_test_frmZoneManageCore).
#include "engine/ModLoadsIO.h"
#include "engine/ModPumpsIO.h"
#include "engine/modResource.h"
#include "loads/frmImport1.h"
#include "loads/frmZoneManage.h"
#include "platform/paths.h"
#include "tests/loads/ScriptedLoadsWindow.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace quenlo;

namespace {

using TestWindow = test::ScriptedLoadsWindow<frmZoneManage>;

// Returns the rows' texts from top to bottom, so a comparison checks their order as well as their
// content; an empty list gives an empty QStringList.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The importer with its dialog and clipboard answered from the test.
class TestImporter : public frmImport1
{
public:
    // With these overrides, an import button reads whatever path or clipboard text the test set
    // beforehand, and no dialog or real clipboard is involved.
    QString chooseImportFile() override { return path; }
    QString pastedText() override { return clipboard; }
    QString path;
    QString clipboard;
};

// Builds an export fixture's path from QUENLO_SOURCE_DIR, which must name the source tree; if it
// is unset, the path starts at "/tests".
QString fixture(const char *name)
{
    return qEnvironmentVariable("QUENLO_SOURCE_DIR") + QStringLiteral("/tests/engine/data/") + QLatin1String(name);
}

} // namespace

// Each slot builds its own windows over one temporary program folder. m_dir lasts for the whole
// run, and init() rebuilds the pump library before every slot.
class TestFrmZoneManage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Fixing the default locale makes numbers format with a point, so texts such as "100.0"
        // compare the same on any machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dir.isValid());
        // The zones subfolder is laid out here, where zoneFileRoundTrip saves. The library is
        // loaded from the folder before the folder is made current.
        QVERIFY(test::layOutProgramFolder(m_dir.path(), {QStringLiteral("zones")}));
        QVERIFY(LoadLocalLibrary(0x409, m_dir.path()));
        setProgramFolder(m_dir.path());
    }
    void init()
    {
        // Wiping and rewriting the two-maker library undoes the edits some slots make to it, such
        // as the cut series file or the Acme-only library, so no slot sees another's.
        QDir(pumpsFolder()).removeRecursively();
        test::writeTwoMakers();
    }
    // Clears the program folder so that nothing left after the run points into the removed
    // temporary directory.
    void cleanupTestCase() { setProgramFolder(QString()); }

    void defaultsAndHeatPumpLists()
    {
        TestWindow w;
        QCOMPARE(w.objectName(), QStringLiteral("frmZoneManage"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Zone Manager"));
        auto *tabs = w.ctl<QTabWidget>("tabLoads");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Heat Pumps"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Loads"));
        QCOMPARE(w.activeSeries, QStringLiteral("AcmeGX"));
        QCOMPARE(w.inletTemp(0), 85.0);
        QCOMPARE(w.inletTemp(1), 50.0);
        QCOMPARE(w.flowRate, 3.0);
        QCOMPARE(w.inletLoadAirTemp(1), 70.0);
        QCOMPARE(w.inletLoadWaterTemp(1), 100.0);
        QCOMPARE(w.zoneNumber, 0);
        QCOMPARE(w.text("HPLoadInletText_3"), QStringLiteral("100.0"));
        QCOMPARE(w.text("LOInletTempText_1"), QStringLiteral("50.0"));
        // Combo entries carry a leading space, so the expected lists include it.
        QCOMPARE(w.entries("HPManufacturerCombo"), (QStringList{" Acme", " Bolt"}));
        QCOMPARE(w.entries("HPSeriesCombo"), (QStringList{" GX", " HX"}));
        QCOMPARE(items(w.ctl<QListWidget>("HPPumpList")), (QStringList{"A1", "A2"}));
        // With no zone, each of these buttons starts disabled. The name is passed as the failure
        // message so a failure says which button it was.
        for (const char *b : {"LOSaveCommand", "LOPrintCommand", "LOImportCommand", "LOCopyCommand"})
            QVERIFY2(!w.ctl(b)->isEnabled(), b);
        QVERIFY(w.messages.isEmpty());

        // The other maker's GX: a series is looked for under the maker shown only.
        w.pick("HPManufacturerCombo", 1);
        // Changing the maker keeps the series text. GX under Bolt therefore becomes BoltGX, and
        // its pumps replace Acme's.
        QCOMPARE(w.activeSeries, QStringLiteral("BoltGX"));
        QCOMPARE(items(w.ctl<QListWidget>("HPPumpList")), (QStringList{"B1", "B2"}));
        // A series is looked up under the maker shown, so Bolt stays selected.
        w.pick("HPSeriesCombo", 0);
        QCOMPARE(w.activeSeries, QStringLiteral("BoltGX"));
        QCOMPARE(w.ctl<QComboBox>("HPManufacturerCombo")->currentText(), QStringLiteral(" Bolt"));
        QVERIFY(!w.saveEnabled()); // no zone, nothing to save

        // Metric: the tab's temperatures in °C, stored values unchanged.
        w.setMetricCheck(true);
        // The field shows its stored Fahrenheit value in °C: 19.4 °C matches 67 °F, since (67 −
        // 32) × 5 / 9 ≈ 19.44.
        QCOMPARE(w.text("HPLoadInletText_0"), QStringLiteral("19.4"));
        // A typed 101 °C is not taken. The stored 100 °F stays, and the field is rewritten from it
        // as 37.8, since (100 − 32) × 5 / 9 ≈ 37.8.
        w.type("HPLoadInletText_3", "101");
        QCOMPARE(w.inletLoadWaterTemp(1), 100.0);
        QCOMPARE(w.text("HPLoadInletText_3"), QStringLiteral("37.8"));
    }

    void emptyOrMissingPumpListOpensWithEmptyLists()
    {
        QDir(pumpsFolder()).removeRecursively();
        TestWindow w;
        QCOMPARE(w.ctl<QComboBox>("HPManufacturerCombo")->count(), 0);
        QCOMPARE(w.ctl<QListWidget>("HPPumpList")->count(), 0);
        QCOMPARE(w.messages.size(), 1); // the missing list is reported once
        w.click("LONewCommand");
        w.click("LOAutoSelectCommand");
        QCOMPARE(w.zoneNumber, 1); // nothing to choose from, nothing broken
    }

    void shortSeriesFileKeepsWholePumpsAndSaysSo()
    {
        // The series file is rewritten in place before the window exists, so the window reads only
        // the kept prefix of lines; init() restores the full file for the next slot.
        QFile file(seriesFilePath(QStringLiteral("AcmeGX")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        lines = lines.mid(0, 13 + 2 * 154 + 2 + 55 + 10); // the second pump's additions cut short
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n'));
        file.close();
        TestWindow w;
        // Only the first pump, whose lines are complete, is listed, and a message tells of the
        // cut.
        QCOMPARE(items(w.ctl<QListWidget>("HPPumpList")), QStringList{"A1"});
        QVERIFY(!w.messages.isEmpty());
    }

    void loadsEntryInBothUnitSystems()
    {
        TestWindow w;
        w.click("LONewCommand");
        QVERIFY(w.saveEnabled());
        w.setMetricCheck(true);
        // In metric, a gains entry is stored divided by 0.2931, so 12 is stored as about 40.94.
        w.type("LOGainsText_5", "12");
        QVERIFY(qAbs(w.ZoneList(0).gains(1, 1) - 12 / 0.2931) < 1e-9);
        // A −20 °C load-side entry is refused: the pump keeps 67 °F, and the field shows it again
        // as 19.4.
        w.type("LOInletLoadsTempText_2", "-20");
        QCOMPARE(w.zonePump().elt(0), 67.0);
        QCOMPARE(w.text("LOInletLoadsTempText_2"), QStringLiteral("19.4"));
        w.setMetricCheck(false);
        // Negative gains are stored as 0 and shown as "0.0", while an emptied field stays empty.
        w.type("LOGainsText_0", "-3");
        QCOMPARE(w.ZoneList(0).gains(0, 0), 0.0);
        QCOMPARE(w.text("LOGainsText_0"), QStringLiteral("0.0"));
        w.type("LOGainsText_2", "");
        QCOMPARE(w.text("LOGainsText_2"), QString());
        struct Hours
        {
            const char *typed;
            qint16 stored;
        };
        // Hours keep only the whole leading number: 1500.5 gives 1500, "2500h" gives 2500, and
        // text with no digits gives 0.
        for (const Hours &h : {Hours{"1500.5", 1500}, Hours{"2500h", 2500}, Hours{"abc", 0}}) {
            w.type("LOHoursText_0", QLatin1String(h.typed));
            QCOMPARE(w.ZoneList(0).hours(0), h.stored);
        }
        // Beyond a 16-bit count: refused, the stored hours stay.
        w.type("LOHoursText_0", "1200");
        // 40000 is above the qint16 maximum of 32767, so the earlier 1200 stays and is shown
        // again.
        w.type("LOHoursText_0", "40000");
        QCOMPARE(w.ZoneList(0).hours(0), qint16(1200));
        QCOMPARE(w.text("LOHoursText_0"), QStringLiteral("1200"));
        // Taken as a 16-bit count, 99999 would wrap to −31073; the check asks only that the stored
        // count stays positive.
        w.type("LONumberOfUnitsText_0", "99999");
        QVERIFY(w.zonePump().number > 0);
        // Days per week are capped at 7. An emptied field stores −1 until the field is left, and
        // then 7.0 is put back.
        w.type("LODaysperWeekText", "8");
        QCOMPARE(w.ZoneList(0).days, 7.0);
        w.type("LODaysperWeekText", "");
        QCOMPARE(w.ZoneList(0).days, -1.0);
        w.leave("LODaysperWeekText");
        QCOMPARE(w.text("LODaysperWeekText"), QStringLiteral("7.0"));
        // An efficiency is stored as the typed figure divided by 3.412 (13.6 gives about 3.99),
        // and typing it marks the zone's pump as custom.
        w.type("LOCOPText_0", "13.6");
        QVERIFY(qAbs(w.zonePump().efficiency(0) - 13.6 / 3.412) < 1e-9);
        QCOMPARE(w.zonePump().customPump, qint16(1));
        // A part-load figure above 1 is capped at 1.0.
        w.type("LOPLFText_1", "1.4");
        QCOMPARE(w.zonePump().plf(1), 1.0);
    }

    void showingAZoneMarksNothingUnsaved()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.click("LONewCommand");
        // Save is disabled by hand, so any later enabling could only come from the row changes or
        // the unit switch, and those should only redisplay.
        w.ctl<QPushButton>("LOSaveCommand")->setEnabled(false);
        auto *list = w.ctl<QListWidget>("LOZoneList");
        list->setCurrentRow(0);
        list->setCurrentRow(1);
        w.setMetricCheck(true);
        QVERIFY(!w.saveEnabled());
    }

    void closingQuestion()
    {
        {
            TestWindow w;
            w.click("LONewCommand");
            // The answers are used up in order, one per question. CheckForSave returns true when
            // the close must not go on, as after Cancel.
            w.answers << QMessageBox::Cancel;
            QVERIFY(w.CheckForSave());
            w.answers << QMessageBox::Yes; // then the save dialog is cancelled
            QVERIFY(w.CheckForSave());
            QCOMPARE(w.zoneNumber, 1);
            // No lets the close go on without saving. The question names the file, which is
            // Untitled.zon while the zones have never been saved.
            w.answers << QMessageBox::No;
            QVERIFY(!w.CheckForSave());
            QCOMPARE(w.questions.first(), QStringLiteral("Save Untitled.zon before closing?"));
        }
        TestWindow w;
        // A window with no zone asks nothing: checkZoneFile returns 7 without a question.
        QCOMPARE(w.checkZoneFile(), 7);
        QVERIFY(w.questions.isEmpty());
    }

    void autoSelectAllKeepsTheSelectionAndFillsTheSummary()
    {
        TestWindow w;
        // Three zones with rising loads. Each gets a cooling-side entry and 0.6 of it in a second
        // gains field, so the summary has both modes.
        const double loads[] = {30.0, 45.0, 100.0};
        for (double load : loads) {
            w.click("LONewCommand");
            w.type("LOGainsText_1", QString::number(load));
            w.type("LOGainsText_4", QString::number(load * 0.6));
        }
        // Selecting the middle zone first shows that automatic selection leaves the selection
        // where it was.
        w.ctl<QListWidget>("LOZoneList")->setCurrentRow(1);
        w.click("LOSummaryCommand");
        // Before the window is shown, isVisible is false, so not being hidden is accepted as
        // shown.
        QVERIFY(w.ctl("LOSummaryPicture")->isVisible() || !w.ctl("LOSummaryPicture")->isHidden());
        w.click("LOAutoSelectAllCommand");
        QCOMPARE(w.selectedZone(), 1);
        QCOMPARE(w.ZoneList(0).pump->name, QStringLiteral("A1"));
        QCOMPARE(w.ZoneList(0).pump->number, qint16(1));
        QCOMPARE(w.ZoneList(1).pump->name, QStringLiteral("A2"));
        QCOMPARE(w.ZoneList(2).pump->name, QStringLiteral("A1")); // fewest units first
        QCOMPARE(w.ZoneList(2).pump->number, qint16(3));
        // The summary, shown, was rebuilt: one line per zone in a fixed-pitch font.
        auto *cooling = w.ctl<QListWidget>("LOZoneSummaryList_0");
        QCOMPARE(cooling->count(), 3);
        // Zone 3's line starts with the zone number, the pump name and the unit count in fixed
        // columns; the fixed-pitch font keeps these columns aligned.
        QVERIFY(cooling->item(2)->text().startsWith(QStringLiteral("3   A1        3")));
        QVERIFY(cooling->font().fixedPitch());
        // The two modes' peak periods read apart: the heating text starts well after the
        // cooling one ends (both are right-aligned in their columns).
        w.show();
        // The labels only get real geometry once the window is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *coolingPeriod = w.ctl<QLabel>("LOPeakLoadPeriodLabel_0");
        auto *heatingPeriod = w.ctl<QLabel>("LOPeakLoadPeriodLabel_1");
        QVERIFY(!coolingPeriod->text().isEmpty() && !heatingPeriod->text().isEmpty());
        const QFontMetrics fm(heatingPeriod->font());
        // Right-aligned text starts at the label's right edge minus the text's advance.
        const int heatingStart = heatingPeriod->geometry().right() - fm.horizontalAdvance(heatingPeriod->text());
        // The gap must be at least two average characters wide; both edges are printed if it is
        // not.
        QVERIFY2(heatingStart - coolingPeriod->geometry().right() >= 2 * fm.averageCharWidth(),
                 qPrintable(QStringLiteral("%1 / %2").arg(heatingStart).arg(coolingPeriod->geometry().right())));
        // New is disabled while the summary is shown. A second click hides the summary and enables
        // New again.
        QVERIFY(!w.ctl("LONewCommand")->isEnabled());
        w.click("LOSummaryCommand");
        QVERIFY(w.ctl("LOSummaryPicture")->isHidden());
        QVERIFY(w.ctl("LONewCommand")->isEnabled());
    }

    void updateWithADeletedMakerLeavesThatZone()
    {
        TestWindow w;
        w.pick("HPManufacturerCombo", 1); // Bolt GX
        for (int i = 0; i < 2; ++i) {
            w.click("LONewCommand");
            w.type("LOGainsText_1", "40");
        }
        w.click("LOAutoSelectAllCommand");
        QCOMPARE(w.ZoneList(1).pump->mfgName, QStringLiteral("Bolt"));
        // Zone 1 from Acme instead.
        w.ZoneList(0).pump->mfgName = QStringLiteral("Acme");
        // Zone 1's pump is rewritten by hand to name Acme GX A2, a series the new library keeps.
        w.ZoneList(0).pump->seriesName = QStringLiteral("GX");
        w.ZoneList(0).pump->name = QStringLiteral("A2");
        // The library is replaced by Acme alone, so Bolt, which zone 2's pump names, no longer
        // exists.
        QDir(pumpsFolder()).removeRecursively();
        test::writeLibrary({{QStringLiteral("Acme"),
                             {{QStringLiteral("GX"),
                               QStringLiteral("AcmeGX"),
                               {test::flatPump(QStringLiteral("A1"), 36, 30, 3, 2.5),
                                test::flatPump(QStringLiteral("A2"), 48, 40, 4, 3.5)}}}}});
        // The lists are read again from the new library in the same window.
        w.InitializeHeatPumpLists();
        const MiniPump before = *w.ZoneList(1).pump;
        w.messages.clear();
        // Leaving a changed design inlet field rates every zone again, each looked up in the
        // series its pump names.
        w.type("LOInletTempText_0", "90");
        w.leave("LOInletTempText_0");
        // Zone 2's maker is gone, so one message names the zone, and its pump stays equal to the
        // copy taken before.
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages.first().startsWith(QStringLiteral("Zone 2 ")));
        QVERIFY(*w.ZoneList(1).pump == before);
        QCOMPARE(w.ZoneList(0).pump->name, QStringLiteral("A2")); // chosen again from its own series
        QCOMPARE(w.ZoneList(0).pump->mfgName, QStringLiteral("Acme"));
    }

    void selectionReturnsToTheLastSeriesAndDetailsRateAgain()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "40");
        // Reads the first pump name in row 1 of the pump table, or an empty string when that slot
        // is empty, so a missing table fails the comparison instead of crashing.
        const auto rowOneFirst = [&w] { return w.pumpTable(1, 0) ? w.pumpTable(1, 0)->name : QString(); };

        // The first opening shows the active series.
        w.click("LOSelectCommand");
        QVERIFY(!w.ctl("LOSelectFrame")->isHidden());
        QCOMPARE(w.ctl<QComboBox>("LOMfgCombo")->currentText(), QStringLiteral(" Acme"));
        QCOMPARE(w.ctl<QComboBox>("LOSeriesCombo")->currentText(), QStringLiteral(" GX"));
        QCOMPARE(w.entries("LOPumpNameCombo"), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
        // Another maker; two units of its second pump.
        w.pick("LOMfgCombo", 1);
        QCOMPARE(w.entries("LOPumpNameCombo"), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
        w.ctl<QComboBox>("LOPumpNameCombo")->setCurrentIndex(1);
        w.type("LONumberOfUnitsText_1", "2");
        w.click("LOSelectPumpCommand");
        // Select closes the frame and copies the chosen catalogue pump, its maker and the unit
        // count to the zone, with customPump set to 0.
        QVERIFY(w.ctl("LOSelectFrame")->isHidden());
        QCOMPARE(w.ZoneList(0).pump->name, QStringLiteral("B2"));
        QCOMPARE(w.ZoneList(0).pump->mfgName, QStringLiteral("Bolt"));
        QCOMPARE(w.ZoneList(0).pump->number, qint16(2));
        QCOMPARE(w.ZoneList(0).pump->customPump, qint16(0));
        QCOMPARE(w.text("LOPumpNameText"), QStringLiteral("B2"));
        QCOMPARE(w.text("LONumberOfUnitsText_0"), QStringLiteral("2"));
        // After selection, row 1 holds the active series again, not the one that was browsed.
        QCOMPARE(rowOneFirst(), QStringLiteral("A1")); // row 1 holds the active series again

        // Reopened, it shows the maker and series last used, on the zone's pump.
        w.click("LOSelectCommand");
        QCOMPARE(w.ctl<QComboBox>("LOMfgCombo")->currentText(), QStringLiteral(" Bolt"));
        // The reopened frame starts from the zone's own pump, not from the active series.
        QCOMPARE(w.ctl<QComboBox>("LOPumpNameCombo")->currentText(), QStringLiteral("B2"));
        w.click("LOCancelCommand");
        QVERIFY(w.ctl("LOSelectFrame")->isHidden());
        QCOMPARE(rowOneFirst(), QStringLiteral("A1"));
        QCOMPARE(w.ZoneList(0).pump->name, QStringLiteral("B2"));

        // Details reads the zone pump's series; Return rates it again with the load side typed.
        w.click("LODetailsCommand");
        QVERIFY(!w.ctl("LODetailsFrame")->isHidden());
        // Details loads the zone pump's series into row 1, so B1 leads it.
        QCOMPARE(rowOneFirst(), QStringLiteral("B1"));
        const double rated = w.ZoneList(0).pump->capacity(0);
        w.type("LOInletLoadsTempText_2", "75");
        QCOMPARE(w.ZoneList(0).pump->elt(0), 75.0);
        // Spoiling the capacity by hand shows that Return rates the pump again instead of keeping
        // the stored figure.
        w.ZoneList(0).pump->capacity(0) = 1.0;
        w.click("LOReturnCommand");
        QVERIFY(w.ctl("LODetailsFrame")->isHidden());
        QCOMPARE(w.ZoneList(0).pump->capacity(0), rated);
        QCOMPARE(w.ZoneList(0).pump->elt(0), 75.0);
        QCOMPARE(rowOneFirst(), QStringLiteral("A1"));

        // A catalogue pump without its series: its load side cannot be edited until Return.
        w.ZoneList(0).pump->seriesName.clear();
        w.click("LODetailsCommand");
        // With no series name, the load-side fields stay disabled while Details is open and are
        // enabled again after Return.
        QVERIFY(!w.ctl("LOInletLoadsTempText_0")->isEnabled());
        QVERIFY(!w.ctl("LOInletLoadsFlowText_3")->isEnabled());
        w.ZoneList(0).pump->capacity(0) = 1.0;
        w.click("LOReturnCommand");
        QVERIFY(w.ctl("LOInletLoadsTempText_0")->isEnabled());
        QVERIFY(w.ctl("LOInletLoadsFlowText_3")->isEnabled());
        QCOMPARE(w.ZoneList(0).pump->capacity(0), 1.0); // not found again: left as it was

        // Clearing the pumps sets the zone's pump back to custom defaults: no name, one unit,
        // load-side temperatures of 67 and 70, and a PLF shown as 0.00.
        w.click("LOClearPumpsCommand");
        QCOMPARE(w.ZoneList(0).pump->name, QString());
        QCOMPARE(w.ZoneList(0).pump->number, qint16(1));
        QCOMPARE(w.ZoneList(0).pump->customPump, qint16(1));
        QCOMPARE(w.ZoneList(0).pump->elt(0), 67.0);
        QCOMPARE(w.ZoneList(0).pump->elt(1), 70.0);
        QCOMPARE(w.text("LOPLFText_0"), QStringLiteral("0.00"));
    }

    void designWaterEnterAndLeave()
    {
        TestWindow w;
        // 250 is refused as it is typed: the stored 85 stays, and the field is rewritten.
        w.type("LOInletTempText_0", "250");
        QCOMPARE(w.inletTemp(0), 85.0);
        QCOMPARE(w.text("LOInletTempText_0"), QStringLiteral("85.0"));
        // An emptied flow field stores 0 while typing. Enter puts back 3.0 and rewrites the text.
        w.type("FLFlowRateText", "");
        QCOMPARE(w.flowRate, 0.0);
        w.enter("FLFlowRateText");
        QCOMPARE(w.flowRate, 3.0);
        QCOMPARE(w.text("FLFlowRateText"), QStringLiteral("3.0"));
        // A typed 0 is kept until the field is left, and then it is raised to 32.
        w.type("LOInletTempText_1", "0");
        w.leave("LOInletTempText_1");
        QCOMPARE(w.inletTemp(1), 32.0);
    }

    void zoneFileRoundTrip()
    {
        const QString path = m_dir.filePath(QStringLiteral("zones/three.zon"));
        {
            TestWindow w;
            for (int i = 1; i <= 3; ++i) {
                w.click("LONewCommand");
                // Zone i gets 10 × i in the gains field that reads back as gains(1, 0), and the
                // title Room i.
                w.type("LOGainsText_1", QString::number(10 * i));
                w.type("LOZoneReferenceText", QStringLiteral("Room %1").arg(i));
            }
            w.click("LOAutoSelectAllCommand");
            // dialogPaths answers the next file dialog with this path, so Save writes the file
            // without a real dialog.
            w.dialogPaths << path;
            w.click("LOSaveCommand");
            // After saving, nothing is unsaved: Save is disabled, and the closing check neither
            // asks nor stops the close.
            QVERIFY(!w.saveEnabled());
            QVERIFY(!w.CheckForSave());
            QVERIFY(w.questions.isEmpty());
        }
        TestWindow w;
        w.dialogPaths << path;
        w.click("LOOpenCommand");
        QCOMPARE(w.zoneNumber, 3);
        QCOMPARE(w.ZoneList(2).title, QStringLiteral("Room 3"));
        QCOMPARE(w.ZoneList(2).gains(1, 0), 30.0);
        // After opening, the first zone is selected and the zone buttons are enabled, with nothing
        // marked unsaved.
        QCOMPARE(w.selectedZone(), 0);
        QVERIFY(w.ctl("LOPrintCommand")->isEnabled());
        QVERIFY(!w.saveEnabled());
    }

    // An open that reads no zone (an empty or a damaged file) keeps the window's zone file.
    void anOpenWithoutAZoneKeepsTheZoneFile()
    {
        // The helper must make exactly two zone files that hold no zone. Opening each is then
        // expected to keep the window's earlier file.
        const QStringList unread = test::zoneFilesWithoutAZone(m_dir.filePath(QStringLiteral("zones")));
        QCOMPARE(unread.size(), 2);
        test::expectZoneFileKeptByOpensWithoutAZone<TestWindow>(m_dir.filePath(QStringLiteral("zones/one.zon")),
                                                                unread);
    }

    // The Save dialog completes a bare name with ".zon" before its overwrite question.
    void aBareZoneFileNameIsCompletedBeforeTheOverwriteQuestion()
    {
        // An empty house.zon already exists, so completing the bare name runs into the overwrite
        // question.
        QTemporaryDir folder;
        QFile existing(folder.filePath(QStringLiteral("house.zon")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QStringList asked;
        // Checks every 20 ms for the modal question, records its text and answers Yes. The
        // function captures itself by reference so it can schedule its own next try.
        std::function<void()> answerOverwrite = [&asked, &answerOverwrite] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked << box->text();
                box->button(QMessageBox::Yes)->click();
                return;
            }
            QTimer::singleShot(20, answerOverwrite);
        };
        QTimer::singleShot(20, answerOverwrite);
        test::answerNextFileDialog(folder.filePath(QStringLiteral("house")));
        TestWindow w;
        // The qualified call reaches LoadsForm's own chooser, not the scripted window's override,
        // so the real dialogs run.
        const QString chosen = w.LoadsForm::chooseZoneFile(ZoneDialogKind::Save, {folder.path(), QString()});
        QCOMPARE(chosen, folder.filePath(QStringLiteral("house.zon")));
        // The question is asked once and names the completed file, so the extension was added
        // before the check.
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.constFirst().contains(QStringLiteral("house.zon")));
    }

    // ---- The monthly loads importer

    void importerTextsAndExports()
    {
        TestImporter w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Import Loads"));
        // Month labels count from 1 and index 12 holds the year total, which shows 0.0 before any
        // import.
        QCOMPARE(w.findChild<QLabel *>("lblEqvHours_1")->text(), QStringLiteral("January"));
        QCOMPARE(w.findChild<QLabel *>("lblTotal_12")->text(), QStringLiteral("0.0"));
        QCOMPARE(w.shownMode(), 0);
        struct Case
        {
            const char *file;
            const char *generator;
        };
        for (const Case &c : {Case{"office.gth", "Trane System Analyzer"}, Case{"office.gt1", "Trane Trace 700"}}) {
            // Each fixture import sets the file and generator labels and fills in a positive year
            // total and a positive hours figure.
            w.path = fixture(c.file);
            w.findChild<QPushButton *>("cmdImport_2")->click();
            QCOMPARE(w.findChild<QLabel *>("lblTitle_2")->text(), QLatin1String(c.file));
            QCOMPARE(w.findChild<QLabel *>("lblTitle_3")->text(), QLatin1String(c.generator));
            QVERIFY(w.tables.yearTotal(0) > 0.0);
            QVERIFY(w.findChild<QLabel *>("lblHours")->text().toInt() > 0);
        }
        const MonthlyLoadsTables before = w.tables;
        // Another extension: text 1508, the table kept.
        const QString other = m_dir.filePath(QStringLiteral("loads.txt"));
        // The copy has a good export's content, so only its extension differs.
        QFile(fixture("office.gth")).copy(other);
        w.path = other;
        QStringList shown;
        // The hook collects each message's text and answers Ok, so no box waits for a click.
        promptHook() = [&shown](const QString &text, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            shown << text;
            return QMessageBox::Ok;
        };
        w.findChild<QPushButton *>("cmdImport_2")->click();
        QCOMPARE(shown, QStringList{QStringLiteral("Unrecognized loads file type.")});
        // A damaged export (a separator missing): a message, nothing changed.
        const QString damaged = m_dir.filePath(QStringLiteral("bad.gth"));
        QFile in(fixture("office.gth"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // The first comma is removed and only the first half is written, so the export cannot be
        // read.
        bytes.replace(bytes.indexOf(','), 1, "");
        QFile out(damaged);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() / 2));
        out.close();
        w.path = damaged;
        w.findChild<QPushButton *>("cmdImport_2")->click();
        // The damaged file adds one message, and the tables still equal the snapshot.
        QCOMPARE(shown.size(), 2);
        QVERIFY(w.tables == before);
        // Resetting the hook sends later messages back to the program's own boxes.
        promptHook() = nullptr;
    }

    void importerPasteAndTypedCells()
    {
        TestImporter w;
        // Three rows, one per month from January, ended by both \r\n and a lone \r. The first two
        // columns are the heating and cooling totals, and the fourth is the cooling peak in
        // kBtu/h.
        w.clipboard = QStringLiteral("10\t20\t3000\t4000\r\n11\t21\t3100\t4100\r12\t22\t3200\t4200");
        w.findChild<QPushButton *>("cmdImport_3")->click();
        // Read back: 10 is January's heating total, 22 is March's cooling total, and February's
        // 4100 kBtu/h peak is stored as 4100000.
        QCOMPARE(w.table().totalLoads(0, 1), 10.0);
        QCOMPARE(w.table().totalLoads(2, 0), 22.0);
        QCOMPARE(w.table().peakLoads(1, 0), 4100000.0); // pasted in kBtu/h
        // The cooling year total sums the second column, 20 + 21 + 22 = 63; the heating one is 10
        // + 11 + 12 = 33.
        QCOMPARE(w.tables.yearTotal(0), 20.0 + 21.0 + 22.0);
        QCOMPARE(w.findChild<QLabel *>("lblTotal_12")->text(), QStringLiteral("63.0"));
        w.findChild<QPushButton *>("cmdCoolHeat_1")->click();
        QCOMPARE(w.shownMode(), 1);
        QCOMPARE(w.findChild<QLabel *>("lblTotal_12")->text(), QStringLiteral("33.0"));
        // A typed fraction is stored as typed.
        QTest::mouseClick(w.findChild<QLabel *>("lblTotal_5"), Qt::LeftButton);
        auto *edit = w.findChild<QLineEdit *>("txtImport1");
        edit->setText(QStringLiteral("0.5"));
        QCOMPARE(w.table().totalLoads(5, 1), 0.5);
        // Return works out the year total again: 33 + 0.5 = 33.5.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(w.tables.yearTotal(1), 33.5);
        // Clear empties the table and shows cooling.
        w.findChild<QPushButton *>("cmdImport_0")->click();
        QCOMPARE(w.tables.yearTotal(1), 0.0);
        QCOMPARE(w.shownMode(), 0);
    }

    void importerPastesReadTheUnitsShown()
    {
        // The same figures, 12 for January's cooling total and 5 for its peak, pasted as one
        // cell, a column or a table, store the same loads: in the units the window shows.
        enum class Shape { Cell, Column, Table };
        // One paste case: a name for failure messages, the paste's shape, the label clicked before
        // Ctrl+V (none for a table), and the clipboard text.
        struct Case
        {
            const char *what;
            Shape shape;
            const char *cell; // the cell a Ctrl+V goes into
            const char *clipboard;
        };
        const Case cases[] = {
            {"total cell with a line end", Shape::Cell, "lblTotal_0", "12\r\n"},
            {"total cell without one", Shape::Cell, "lblTotal_0", "12"},
            {"peak cell with a line end", Shape::Cell, "lblPeak_0", "5\r\n"},
            {"total column", Shape::Column, "lblTotal_0", "12\r\n12\r\n"},
            {"total column without a last line end", Shape::Column, "lblTotal_0", "12\n12"},
            {"peak column", Shape::Column, "lblPeak_0", "5\r\n5\r\n"},
            {"table", Shape::Table, nullptr, "0\t12\t0\t5\r\n"},
            {"table without a line end", Shape::Table, nullptr, "0\t12\t0\t5"},
            {"table of two months", Shape::Table, nullptr, "0\t12\t0\t5\r\n0\t12\t0\t5"},
        };
        // Expected stored values: in English, 12 kBtu and a 5 kBtu/h peak stored as 5000 Btu/h; in
        // metric, both are divided by 0.2931.
        for (const bool metric : {false, true}) {
            const double kbtu = metric ? 12.0 / 0.2931 : 12.0;
            const double btuh = metric ? 5000.0 / 0.2931 : 5000.0;
            for (const Case &c : cases) {
                const QByteArray where = QByteArray(c.what) + (metric ? " (metric)" : " (English)");
                TestImporter w;
                w.setMetricCheck(metric);
                w.clipboard = QString::fromLatin1(c.clipboard);
                // A table goes through the paste button. A cell or a column is pasted with Ctrl+V
                // into the editor that the label click opens.
                if (c.shape == Shape::Table) {
                    w.findChild<QPushButton *>("cmdImport_3")->click();
                } else {
                    QTest::mouseClick(w.findChild<QLabel *>(c.cell), Qt::LeftButton);
                    QTest::keyClick(w.findChild<QLineEdit *>("txtImport1"), Qt::Key_V, Qt::ControlModifier);
                }
                // A table fills both figures. A cell or a column fills the peak only when pasted
                // at a peak label, and otherwise the total.
                const bool peak = c.shape == Shape::Table || QByteArray(c.cell).startsWith("lblPeak");
                const bool total = c.shape == Shape::Table || !peak;
                if (total)
                    QVERIFY2(qAbs(w.table().totalLoads(0, 0) - kbtu) < 1e-9, where);
                if (peak)
                    QVERIFY2(qAbs(w.table().peakLoads(0, 0) - btuh) < 1e-6, where);
                // The window shows the figures as pasted.
                if (c.shape != Shape::Cell) {
                    if (total)
                        QCOMPARE(w.findChild<QLabel *>("lblTotal_0")->text(), QStringLiteral("12.0"));
                    if (peak)
                        QCOMPARE(w.findChild<QLabel *>("lblPeak_0")->text(), QStringLiteral("5.0"));
                }
            }
        }
        // In metric 12 kWh are 40.94 kBtu.
        TestImporter w;
        // A column's second line lands in February, so totalLoads(1, 0) holds 12 / 0.2931.
        // Comparing to two decimals avoids an exact floating-point match.
        w.setMetricCheck(true);
        w.clipboard = QStringLiteral("12\r\n12\r\n");
        QTest::mouseClick(w.findChild<QLabel *>("lblTotal_0"), Qt::LeftButton);
        QTest::keyClick(w.findChild<QLineEdit *>("txtImport1"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(QString::number(w.table().totalLoads(1, 0), 'f', 2), QStringLiteral("40.94"));
    }
};

// QTEST_MAIN builds the application and runs the private slots in order, calling init() before
// each one.
QTEST_MAIN(TestFrmZoneManage)
#include "test_frmZoneManage.moc"
