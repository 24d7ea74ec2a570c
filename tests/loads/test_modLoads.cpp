// The zone list operations, the save question, the zone display and the captions of the
// loads panel, run against a headless loads window in its zone manager and average
// block variants, under the English (United States) texts.
#include "FakeLoadsWindow.h"

#include "engine/ModPumpsIO.h"
#include "engine/modResource.h"
#include "loads/modLoads.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "tests/support/fileBytes.h"
#include "tests/support/programFolder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace quenlo;
using quenlo::test::FakeLoadsWindow;

namespace {

const QString kZM = QLatin1String(kZoneManageFormName);
const QString kAB = QLatin1String(kAvgBlockFormName);

// The buttons the zone list operations switch.
const char *const kListButtonNames[]
    = {"LONewCommand",           "LOCopyCommand",        "LORemoveCommand",  "LORenumberCommand",
       "LOAutoSelectAllCommand", "LOUpdatePumpsCommand", "LOSummaryCommand", "LOClearCommand",
       "LOSaveCommand",          "LOPrintCommand",       "LOImportCommand"};

QStringList enabledButtons(const FakeLoadsWindow &w)
{
    QStringList on;
    for (const char *name : kListButtonNames)
        if (w.enabled(name))
            on << QLatin1String(name);
    return on;
}

void addZones(FakeLoadsWindow &w, int n)
{
    for (int i = 0; i < n; ++i)
        NewZone(w);
}

// A zone told apart by its days and its first cooling gain.
void markZone(FakeLoadsWindow &w, int i, double value)
{
    w.ZoneList(i).days = value;
    w.ZoneList(i).gains(0, 0) = value * 10.0;
}

int lineCount(const QString &path)
{
    const std::optional<QStringList> lines = readTextLines(path);
    return lines ? int(lines->size()) : -1;
}

std::shared_ptr<PumpList> manufacturer(const QString &name, const QStringList &seriesNames, const QStringList &files)
{
    auto mfg = std::make_shared<PumpList>();
    mfg->mfgInfo = std::make_shared<PumpManufacturerInfo>();
    mfg->mfgInfo->mfgName = name;
    for (int j = 0; j < seriesNames.size(); ++j) {
        auto s = std::make_shared<PumpSeriesInfo>();
        s->seriesName = seriesNames[j];
        s->FileName = files[j];
        mfg->seriesInfo(j) = s;
    }
    mfg->seriesCount = qint16(seriesNames.size());
    return mfg;
}

void setManufacturers(FakeLoadsWindow &w, const std::vector<std::shared_ptr<PumpList>> &mfgs)
{
    w.ReDimqnvPumpNames(int(mfgs.size()));
    for (size_t i = 0; i < mfgs.size(); ++i)
        w.qnvPumpNames(int(i)) = mfgs[i];
    w.qnvMfgCount = int(mfgs.size());
}

void writeSeries(const PumpList &mfg, int j, const std::vector<qint16> &pumpTypes)
{
    std::vector<std::shared_ptr<pump>> pumps;
    for (size_t i = 0; i < pumpTypes.size(); ++i) {
        auto p = std::make_shared<pump>();
        p->name = QStringLiteral("P%1").arg(i);
        p->pumpType = pumpTypes[i];
        pumps.push_back(p);
    }
    const PumpSeriesInfo &series = *mfg.seriesInfo(j);
    QVERIFY(
        writeSeriesFile(pumpsFolder() + u'/' + series.FileName + QStringLiteral(".hpd"), *mfg.mfgInfo, series, pumps)
            .ok());
}

} // namespace

class TestModLoads : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dir.isValid());
        // Zone and series files of these tests live in a program folder of their own.
        QVERIFY(test::layOutProgramFolder(m_dir.path(), {QStringLiteral("zones"), QStringLiteral("pumps")}));
        QVERIFY(LoadLocalLibrary(0x409, m_dir.path()));
        setProgramFolder(m_dir.path());
    }
    void cleanupTestCase() { setProgramFolder(QString()); }

    // ---- Interface

    void interfaceDefaultsAndBounds()
    {
        FakeLoadsWindow w(kZM);
        QCOMPARE(w.designLinkID, 0);
        QCOMPARE(w.inletTemp(0), 85.0);
        QCOMPARE(w.inletTemp(1), 50.0);
        QCOMPARE(w.flowRate, 3.0);
        QCOMPARE(w.inletLoadWaterTemp(1), 100.0);
        QCOMPARE(w.getUBoundMvarZoneList(), -1);
        // Per-mode and per-row arrays refuse index 2; dynamic tables refuse what they lack.
        const std::function<void()> refused[] = {
            [&] { (void)w.inletTemp(2); },
            [&] { (void)w.temporaryInletFlow(2); },
            [&] { (void)w.inletLoadAirTemp(-1); },
            [&] { (void)w.pumpTable.size(2); },
            [&] { (void)w.pumpTable(0, 0); },
            [&] { (void)w.ZoneList(0); },
            [&] { (void)w.qnvPumpNames(0); },
            [&] {
                w.ReDimZoneList(1);
                (void)w.ZoneList(2);
            },
        };
        for (const auto &call : refused)
            QVERIFY_THROWS_EXCEPTION(SubscriptOutOfRange, call());

        // InitializeVariables brings the defaults back and takes the first series.
        setManufacturers(w, {manufacturer(QStringLiteral("Acme"), {QStringLiteral("Cool")}, {QStringLiteral("acme")})});
        w.inletTemp(0) = 70.0;
        w.flowRate = 2.0;
        w.zoneCount = 4;
        w.projectName = QStringLiteral("House");
        w.InitializeVariables();
        QCOMPARE(w.inletTemp(0), 85.0);
        QCOMPARE(w.flowRate, 3.0);
        QCOMPARE(w.zoneCount, 0);
        QCOMPARE(w.activeSeries, QStringLiteral("AcmeCool"));
        QVERIFY(w.projectName.isEmpty());
        QCOMPARE(w.currentDate, QDate::currentDate());
    }

    void readPumpListIntoWindow()
    {
        FakeLoadsWindow w(kZM);
        // A missing pump list leaves the tables as they were.
        QFile::remove(pumpListPath());
        w.qnvTotalSeriesCount = 0;
        QVERIFY(!ReadPumpListFile(w).ok());
        QCOMPARE(w.qnvMfgCount, 0);
        QCOMPARE(w.qnvPumpNames.upperBound(), -1);

        const auto acme = manufacturer(QStringLiteral("Acme"), {QStringLiteral("Cool"), QStringLiteral("Warm")},
                                       {QStringLiteral("acmecool"), QStringLiteral("acmewarm")});
        const auto best = manufacturer(QStringLiteral("Best"), {QStringLiteral("One")}, {QStringLiteral("bestone")});
        QVERIFY(writePumpListFile(pumpsFolder() + QStringLiteral("/PumpList.qnv"), {acme, best}).ok());
        QVERIFY(ReadPumpListFile(w).ok());
        QCOMPARE(w.qnvMfgCount, 2);
        QCOMPARE(w.qnvTotalSeriesCount, 3);
        QCOMPARE(w.qnvPumpNames.upperBound(), 2); // one empty entry after the manufacturers
        QCOMPARE(w.qnvPumpNames(1)->mfgInfo->mfgName, QStringLiteral("Best"));
        QVERIFY(!w.qnvPumpNames(2));
        w.InitializeVariables();
        QCOMPARE(w.activeSeries, QStringLiteral("AcmeCool"));
        QFile::remove(pumpListPath());
    }

    void settingUnitsScopeRestores()
    {
        for (const bool before : {false, true}) {
            bool flag = before;
            {
                const SettingUnitsScope guard(flag);
                QVERIFY(flag);
            }
            QCOMPARE(flag, before);
        }
    }

    // ---- New, copy, remove, renumber

    void firstNewZone()
    {
        FakeLoadsWindow w(kZM);
        NewZone(w);
        QCOMPARE(w.items(), QStringList{QStringLiteral("Zone 1")});
        QCOMPARE(w.selectedRow(), 0);
        QCOMPARE(w.workingZoneFile, QStringLiteral("Untitled.zon"));
        QCOMPARE(w.caption("LOWorkingZoneLabel"), QStringLiteral("Untitled.zon"));
        QCOMPARE(enabledButtons(w).size(), 11);
        QCOMPARE(w.zoneCount, 1);
        QCOMPARE(w.zoneNumber, 1);
        QVERIFY(w.shown("LOZoneFrame"));
        const Zone &z = w.ZoneList(0);
        QCOMPARE(z.name, QStringLiteral("Zone 1"));
        QCOMPARE(z.days, 7.0);
        QVERIFY(z.pump.has_value());
        QCOMPARE(z.pump->name, QStringLiteral("(Select)"));
        QCOMPARE(z.pump->number, qint16(1));
        QCOMPARE(z.pump->customPump, qint16(1));
        QCOMPARE(z.pump->nominalFlow(), qint16(0));
        QCOMPARE(z.pump->pumpType, qint16(0));
        QVERIFY(z.pump->mfgName.isEmpty());
        // No series matches: the air-side load temperatures.
        QCOMPARE(z.pump->elt(0), 67.0);
        QCOMPARE(z.pump->elt(1), 70.0);
        // The zone is shown, and the working copy made.
        QCOMPARE(w.caption("LOZoneFrame"), QStringLiteral("Zone 1 Loads Panel"));
        QCOMPARE(w.caption("LODaysperWeekText"), QStringLiteral("7.0"));
        QCOMPARE(w.zoneTemp(0).days, 7.0);
        QCOMPARE(w.listShowFailures, 0);
    }

    void namingAfterRemovalAndRenumbering()
    {
        FakeLoadsWindow w(kZM);
        addZones(w, 3);
        w.select(1);
        RemoveZone(w);
        QCOMPARE(w.items(), (QStringList{QStringLiteral("Zone 1"), QStringLiteral("Zone 3")}));
        NewZone(w);
        QCOMPARE(w.items().last(), QStringLiteral("Zone 4"));
        RenumberZones(w);
        const QStringList renumbered{QStringLiteral("Zone 1"), QStringLiteral("Zone 2"), QStringLiteral("Zone 3")};
        QCOMPARE(w.items(), renumbered);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w.ZoneList(i).name, renumbered[i]);
        QCOMPARE(w.selectedRow(), 0);
        QCOMPARE(w.zoneCount, 4); // renumbering leaves the running count
        NewZone(w);
        QCOMPARE(w.items().last(), QStringLiteral("Zone 5"));
        CopyZone(w);
        QCOMPARE(w.items().last(), QStringLiteral("Zone 6"));
        QCOMPARE(w.zoneNumber, 5);
    }

    void removeZone_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<double>>("remaining"); // the marks of the zones left, in order
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("first") << 0 << QList<double>{2, 3} << 0;
        QTest::newRow("middle") << 1 << QList<double>{1, 3} << 1;
        QTest::newRow("last") << 2 << QList<double>{1, 2} << 1;
    }
    void removeZone()
    {
        QFETCH(int, selected);
        QFETCH(QList<double>, remaining);
        QFETCH(int, selectedAfter);
        FakeLoadsWindow w(kZM);
        addZones(w, 3);
        for (int i = 0; i < 3; ++i)
            markZone(w, i, i + 1);
        w.select(selected);
        w.button("LOSaveCommand")->setEnabled(false);
        RemoveZone(w);
        QCOMPARE(w.zoneNumber, 2);
        QCOMPARE(w.list()->count(), 2);
        QCOMPARE(w.getUBoundMvarZoneList(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(w.ZoneList(i).days, remaining[i]);
            QCOMPARE(w.ZoneList(i).gains(0, 0), remaining[i] * 10.0);
            QCOMPARE(w.ZoneList(i).name, QStringLiteral("Zone %1").arg(remaining[i]));
            QVERIFY(w.ZoneList(i).pump.has_value());
        }
        QVERIFY(!w.ZoneList(2).pump.has_value()); // the spare entry holds no zone
        QCOMPARE(w.selectedRow(), selectedAfter);
        QCOMPARE(w.caption("LOZoneFrame"), QStringLiteral("Zone %1 Loads Panel").arg(remaining[selectedAfter]));
        QCOMPARE(w.caption("LODaysperWeekText"), QStringLiteral("%1.0").arg(remaining[selectedAfter]));
        QVERIFY(w.enabled("LOSaveCommand"));
        QCOMPARE(w.zoneCount, 3);
    }

    void removeOnlyZone()
    {
        FakeLoadsWindow w(kZM);
        NewZone(w);
        RemoveZone(w);
        QVERIFY(!w.shown("LOZoneFrame"));
        QCOMPARE(w.caption("LOWorkingZoneLabel"), QStringLiteral("Untitled.zon"));
        QVERIFY(w.workingZoneFile.isEmpty());
        QVERIFY(!w.workingFileCheck);
        QCOMPARE(w.zoneCount, 0);
        QCOMPARE(w.zoneNumber, 0);
        QCOMPARE(enabledButtons(w), QStringList{QStringLiteral("LONewCommand")});
        QVERIFY(!w.ZoneList(0).pump.has_value());
        NewZone(w);
        QCOMPARE(w.items(), QStringList{QStringLiteral("Zone 1")});
    }

    void copyZone()
    {
        FakeLoadsWindow w(kZM);
        addZones(w, 2);
        Zone &src = w.ZoneList(0);
        src.title = QStringLiteral("Office");
        src.hours(1) = 900;
        src.gains(3, 1) = 42.5;
        src.pump->capacity(0) = 36.0;
        src.pump->mfgName = QStringLiteral("Acme");
        src.pump->setNominalFlow(400);
        w.select(0);
        CopyZone(w);
        QCOMPARE(w.items().size(), 3);
        QCOMPARE(w.selectedRow(), 2);
        const Zone &copy = w.ZoneList(2);
        QCOMPARE(copy.name, QStringLiteral("Zone 3"));
        QCOMPARE(copy.title, QStringLiteral("Office"));
        QCOMPARE(copy.hours(1), qint16(900));
        QCOMPARE(copy.gains(3, 1), 42.5);
        QVERIFY(*copy.pump == *w.ZoneList(0).pump);
        QVERIFY(&*copy.pump != &*w.ZoneList(0).pump);
        QCOMPARE(w.caption("LOZoneFrame"), QStringLiteral("Zone 3 Loads Panel"));
    }

    void operationsWithoutSelectionChangeNothing()
    {
        FakeLoadsWindow w(kZM);
        addZones(w, 2);
        w.list()->setCurrentRow(-1);
        w.list()->clearSelection();
        CopyZone(w);
        RemoveZone(w);
        QCOMPARE(w.list()->count(), 2);
        QCOMPARE(w.zoneNumber, 2);
        // A new zone on a list that lost its focus keeps the zones already there.
        markZone(w, 0, 5);
        NewZone(w);
        QCOMPARE(w.list()->count(), 3);
        QCOMPARE(w.ZoneList(0).days, 5.0);
    }

    void selectZoneWorkingCopy()
    {
        FakeLoadsWindow w(kZM);
        addZones(w, 2);
        Zone &z = w.ZoneList(1);
        z.title = QStringLiteral("Lab");
        z.gains(2, 0) = 12.0;
        z.hours(0) = 1500;
        z.pump->capacity(0) = 30.0;
        z.pump->elf(1) = 350.0;
        SelectZone(1, w);
        const Zone &t = w.zoneTemp(1);
        QCOMPARE(t.gains(2, 0), 12.0);
        QCOMPARE(t.hours(0), qint16(1500));
        QCOMPARE(t.pump->elf(1), 350.0);
        QVERIFY(t.title.isEmpty());
        QCOMPARE(t.pump->capacity(0), 0.0);
        QVERIFY(t.pump->name.isEmpty());
        QCOMPARE(w.zoneTemp.upperBound(), 2);
        QVERIFY_THROWS_EXCEPTION(SubscriptOutOfRange, SelectZone(5, w));
    }

    // ---- Button states

    void buttonStates_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("zones");
        QTest::addColumn<bool>("saved"); // Save disabled before the operation
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("enabled");
        const QStringList all{QStringLiteral("LONewCommand"),           QStringLiteral("LOCopyCommand"),
                              QStringLiteral("LORemoveCommand"),        QStringLiteral("LORenumberCommand"),
                              QStringLiteral("LOAutoSelectAllCommand"), QStringLiteral("LOUpdatePumpsCommand"),
                              QStringLiteral("LOSummaryCommand"),       QStringLiteral("LOClearCommand"),
                              QStringLiteral("LOSaveCommand"),          QStringLiteral("LOPrintCommand"),
                              QStringLiteral("LOImportCommand")};
        QStringList allButSave = all;
        allButSave.removeAll(QStringLiteral("LOSaveCommand"));
        const QStringList newOnly{QStringLiteral("LONewCommand")};
        const QStringList blockWithZone{QStringLiteral("LOClearCommand"), QStringLiteral("LOSaveCommand"),
                                        QStringLiteral("LOPrintCommand"), QStringLiteral("LOImportCommand")};
        QTest::newRow("zone manager: new on empty") << kZM << 0 << false << "new" << all;
        QTest::newRow("zone manager: new on zones") << kZM << 2 << true << "new" << all;
        QTest::newRow("zone manager: copy") << kZM << 2 << true << "copy" << all;
        QTest::newRow("zone manager: remove leaving zones") << kZM << 2 << true << "remove" << all;
        QTest::newRow("zone manager: remove the last zone") << kZM << 1 << true << "remove" << newOnly;
        QTest::newRow("zone manager: clear") << kZM << 2 << false << "clear" << newOnly;
        QTest::newRow("zone manager: renumber") << kZM << 2 << true << "renumber" << all;
        QTest::newRow("zone manager: saved, nothing done") << kZM << 2 << true << "none" << allButSave;
        QTest::newRow("block: new on empty") << kAB << 0 << false << "new" << blockWithZone;
        const QStringList blockSaved{QStringLiteral("LOClearCommand"), QStringLiteral("LOPrintCommand"),
                                     QStringLiteral("LOImportCommand")};
        QTest::newRow("block: new with its zone") << kAB << 1 << true << "new" << blockSaved;
        QTest::newRow("block: clear") << kAB << 1 << false << "clear" << newOnly;
    }
    void buttonStates()
    {
        QFETCH(QString, form);
        QFETCH(int, zones);
        QFETCH(bool, saved);
        QFETCH(QString, operation);
        QFETCH(QStringList, enabled);
        FakeLoadsWindow w(form);
        addZones(w, zones);
        if (saved)
            w.button("LOSaveCommand")->setEnabled(false);
        if (operation == QLatin1String("new"))
            NewZone(w);
        else if (operation == QLatin1String("copy"))
            CopyZone(w);
        else if (operation == QLatin1String("remove"))
            RemoveZone(w);
        else if (operation == QLatin1String("clear"))
            ClearZones(w);
        else if (operation == QLatin1String("renumber"))
            RenumberZones(w);
        QCOMPARE(enabledButtons(w), enabled);
    }

    void clearZones()
    {
        FakeLoadsWindow w(kZM);
        addZones(w, 3);
        w.workingFileCheck = true;
        ClearZones(w);
        QCOMPARE(w.list()->count(), 0);
        QCOMPARE(w.zoneNumber, 0);
        QCOMPARE(w.zoneCount, 0);
        QVERIFY(!w.workingFileCheck);
        QVERIFY(w.workingZoneFile.isEmpty());
        QVERIFY(w.caption("LOWorkingZoneLabel").isEmpty());
        QVERIFY(!w.shown("LOZoneFrame"));
        QCOMPARE(w.getUBoundMvarZoneList(), 0);
        QCOMPARE(w.calls,
                 (QStringList{QStringLiteral("SetFluidsTabbedPaneVariables"),
                              QStringLiteral("SetFluidsTabbedPaneSwitchVariables")}));
        NewZone(w);
        QCOMPARE(w.items(), QStringList{QStringLiteral("Zone 1")});
    }

    // ---- The average block window

    void averageBlockSingleZone()
    {
        FakeLoadsWindow w(kAB);
        NewZone(w);
        QCOMPARE(w.items(), QStringList{QStringLiteral("Zone 1")});
        QVERIFY(!w.enabled("LONewCommand"));
        markZone(w, 0, 3);
        NewZone(w); // a zone is there: nothing happens
        QCOMPARE(w.list()->count(), 1);
        QCOMPARE(w.zoneCount, 1);
        QCOMPARE(w.getUBoundMvarZoneList(), 0);
        QCOMPARE(w.ZoneList(0).days, 3.0);
        // The zone display keeps to the block window's own controls.
        w.ZoneList(0).pump->number = 4;
        ShowZone(0, w);
        QCOMPARE(w.caption("LOZoneFrame"), QStringLiteral("Average Block Loads"));
        for (const char *untouched : {"LONumberOfUnitsText_0", "LONumberOfUnitsText_1", "LODetailsLabel_7",
                                      "LONominalFlowText", "LOInletLoadsFlowText_0", "LOInletLoadsFlowText_2"})
            QVERIFY2(w.caption(untouched).isEmpty(), untouched);
        for (const char *untouched : {"LOCopyCommand", "LORemoveCommand", "LORenumberCommand", "LOSummaryCommand",
                                      "LOAutoSelectAllCommand", "LOUpdatePumpsCommand"})
            QVERIFY2(!w.enabled(untouched), untouched);
        // Clear (with nothing unsaved: no question) enables New again.
        w.button("LOSaveCommand")->setEnabled(false);
        QVERIFY(ClearZonesAsk(w));
        QVERIFY(w.questions.isEmpty());
        QVERIFY(w.enabled("LONewCommand"));
        NewZone(w);
        QCOMPARE(w.items(), QStringList{QStringLiteral("Zone 1")});
    }

    // ---- The save question

    void saveQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("dialogPath"); // "" cancels the save dialog
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("messages");
        const QString target = m_dir.filePath(QStringLiteral("zones/answer.zon"));
        const QString unwritable = m_dir.filePath(QStringLiteral("no such folder/answer.zon"));
        QTest::newRow("no") << int(QMessageBox::No) << QString() << true << false << 0;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << QString() << false << false << 0;
        QTest::newRow("yes, saved") << int(QMessageBox::Yes) << target << true << true << 0;
        QTest::newRow("yes, save dialog cancelled") << int(QMessageBox::Yes) << QString() << false << false << 0;
        QTest::newRow("yes, save failed") << int(QMessageBox::Yes) << unwritable << false << false << 1;
    }
    void saveQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, dialogPath);
        QFETCH(bool, cleared);
        QFETCH(bool, written);
        QFETCH(int, messages);
        QFile::remove(m_dir.filePath(QStringLiteral("zones/answer.zon")));
        FakeLoadsWindow w(kZM);
        addZones(w, 2);
        w.answers << QMessageBox::StandardButton(answer);
        if (!dialogPath.isEmpty())
            w.dialogPaths << dialogPath;

        QCOMPARE(ClearZonesAsk(w), cleared);
        QCOMPARE(w.questions, QStringList{QStringLiteral("Save Untitled.zon before closing?")});
        QCOMPARE(w.questionTitles, QStringList{QStringLiteral("Save Dialog")});
        QCOMPARE(w.questionIcons.front(), QMessageBox::Question);
        QCOMPARE(w.list()->count(), cleared ? 0 : 2);
        QCOMPARE(w.zoneNumber, cleared ? 0 : 2);
        QCOMPARE(w.messages.size(), messages);
        const QString target = m_dir.filePath(QStringLiteral("zones/answer.zon"));
        QCOMPARE(QFile::exists(target), written);
        if (written)
            QCOMPARE(lineCount(target), 10 + 33 * 2);
        if (!cleared)
            QVERIFY(w.enabled("LOSaveCommand")); // still unsaved
    }

    void saveQuestionNames_data()
    {
        QTest::addColumn<QString>("workingZoneFile");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("question");
        QTest::newRow("new list") << QString() << QString() << "Save Untitled.zon before closing?";
        QTest::newRow("project name") << QString() << "house.qnv"
                                      << "Save house.zon before closing?";
        QTest::newRow("project name without dot") << QString() << "house"
                                                  << "Save house.zon before closing?";
        QTest::newRow("zone file") << "plant.zon"
                                   << "house.qnv"
                                   << "Save plant.zon before closing?";
    }
    void saveQuestionNames()
    {
        QFETCH(QString, workingZoneFile);
        QFETCH(QString, fileName);
        QFETCH(QString, question);
        FakeLoadsWindow w(kZM);
        NewZone(w);
        w.workingZoneFile = workingZoneFile;
        w.FileName = fileName;
        w.answers << QMessageBox::Cancel;
        QVERIFY(SaveZonesQuery(w));
        QCOMPARE(w.questions, QStringList{question});
    }

    void saveQuestionNotAsked()
    {
        // Nothing unsaved, the main window's save cancelled, or no zone: no question, no cancel.
        const std::function<void(FakeLoadsWindow &)> cases[] = {
            [](FakeLoadsWindow &w) { w.button("LOSaveCommand")->setEnabled(false); },
            [](FakeLoadsWindow &w) { w.shell.saveCancelled = true; },
            [](FakeLoadsWindow &w) { w.zoneNumber = 0; },
        };
        for (const auto &prepare : cases) {
            FakeLoadsWindow w(kZM);
            NewZone(w);
            prepare(w);
            QVERIFY(!SaveZonesQuery(w));
            QVERIFY(w.questions.isEmpty());
        }
    }

    // ---- The zone display

    void showZone_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("pumpType");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        // Stored in the zone below: 400 CFM nominal (water: 10 gpm), COP 4.0 and 3.5,
        // 67 / 70 °F load side, 12 kBtu/h in period 1 cooling, 10 gpm heating source flow,
        // 5 / 6 load-side flows, 2.5 kW, PLF 0.456, 1500 h, 5 days.
        QTest::newRow("nominal air flow, metric") << true << 0 << "LONominalFlowText"
                                                  << "189";
        QTest::newRow("nominal air flow") << false << 0 << "LONominalFlowText"
                                          << "400";
        QTest::newRow("air flow unit, metric") << true << 0 << "LODetailsLabel_7"
                                               << "L/s";
        QTest::newRow("air flow unit") << false << 0 << "LODetailsLabel_7"
                                       << "CFM";
        QTest::newRow("load air flow, metric") << true << 0 << "LOInletLoadsFlowText_3"
                                               << "3";
        QTest::newRow("nominal water flow") << false << 1 << "LONominalFlowText"
                                            << "10.0";
        QTest::newRow("nominal water flow, metric") << true << 1 << "LONominalFlowText"
                                                    << "38";
        QTest::newRow("load water flow, metric") << true << 1 << "LOInletLoadsFlowText_0"
                                                 << "18.9";
        QTest::newRow("water flow unit, metric") << true << 1 << "LODetailsLabel_7"
                                                 << "L/min";
        QTest::newRow("EER") << false << 0 << "LOCOPText_0"
                             << "13.6";
        QTest::newRow("cooling COP, metric") << true << 0 << "LOCOPText_0"
                                             << "4.0";
        QTest::newRow("heating COP") << false << 0 << "LOCOPText_1"
                                     << "3.5";
        QTest::newRow("load temperature") << false << 0 << "LOInletLoadsTempText_0"
                                          << "67.0";
        QTest::newRow("load temperature, metric") << true << 0 << "LOInletLoadsTempText_0"
                                                  << "19.4";
        QTest::newRow("load temperature again, metric") << true << 0 << "LOInletLoadsTempText_2"
                                                        << "19.4";
        QTest::newRow("heating load temperature, metric") << true << 0 << "LOInletLoadsTempText_3"
                                                          << "21.1";
        QTest::newRow("gain") << false << 0 << "LOGainsText_1"
                              << "12.0";
        QTest::newRow("gain, metric") << true << 0 << "LOGainsText_1"
                                      << "3.5";
        QTest::newRow("heating gain, metric") << true << 0 << "LOGainsText_4"
                                              << "0.0";
        QTest::newRow("capacity, metric") << true << 0 << "LOCapacityText_0"
                                          << "10.6";
        QTest::newRow("source flow, metric") << true << 0 << "LOFlowRateText_1"
                                             << "37.9";
        QTest::newRow("power") << true << 0 << "LOPowerText_0"
                               << "2.50";
        QTest::newRow("part-load factor") << false << 0 << "LOPLFText_1"
                                          << "0.46";
        QTest::newRow("hours") << true << 0 << "LOHoursText_0"
                               << "1500";
        QTest::newRow("days") << true << 0 << "LODaysperWeekText"
                              << "5.0";
        QTest::newRow("units") << false << 0 << "LONumberOfUnitsText_1"
                               << "2";
        QTest::newRow("pump type") << false << 1 << "LODetailsLabel_5"
                                   << "Water to Water";
        QTest::newRow("manufacturer") << false << 0 << "LODetailsLabel_1"
                                      << "Acme";
        QTest::newRow("frame") << false << 0 << "LOZoneFrame"
                               << "Zone 2 Loads Panel";
        QTest::newRow("reference") << false << 0 << "LOZoneReferenceText"
                                   << "Lobby";
    }
    void showZone()
    {
        QFETCH(bool, metric);
        QFETCH(int, pumpType);
        QFETCH(QString, control);
        QFETCH(QString, expected);
        FakeLoadsWindow w(kZM);
        addZones(w, 2);
        w.setMetricCheck(metric);
        Zone &z = w.ZoneList(1);
        MiniPump &p = *z.pump;
        z.title = QStringLiteral("Lobby");
        z.gains(1, 0) = 12.0;
        z.hours(0) = 1500;
        z.days = 5.0;
        p.customPump = 0;
        p.number = 2;
        p.pumpType = qint16(pumpType);
        p.mfgName = QStringLiteral("Acme");
        p.setNominalFlow(pumpType == 0 ? 400 : 10);
        p.efficiency(0) = 4.0;
        p.efficiency(1) = 3.5;
        p.elt(0) = 67.0;
        p.elt(1) = 70.0;
        p.elf(0) = 5.0;
        p.elf(1) = 6.0;
        p.capacity(0) = 36.0;
        p.flowRate(1) = 10.0;
        p.watts(0) = 2.5;
        p.plf(1) = 0.456;
        ShowZone(1, w);
        QCOMPARE(controlCaption(w.loadsControl(control)), expected);
        QCOMPARE(w.shown("LOInletAirFrame"), pumpType == 0);
        QCOMPARE(w.shown("LOInletWaterFrame"), pumpType != 0);
        QVERIFY(!w.shown("LOSelectFrame"));
        QVERIFY(!w.shown("LODetailsFrame"));
    }

    void showCustomPump()
    {
        FakeLoadsWindow w(kZM);
        NewZone(w);
        MiniPump &p = *w.ZoneList(0).pump;
        p.customPump = 1;
        p.pumpType = 1;
        p.mfgName = QStringLiteral("Acme");
        p.seriesName = QStringLiteral("Cool");
        p.setNominalFlow(12);
        p.elf(0) = 4.0;
        p.elf(1) = 5.0;
        ShowZone(0, w);
        QCOMPARE(w.caption("LODetailsLabel_1"), QStringLiteral("Custom Pump"));
        for (const char *empty : {"LODetailsLabel_3", "LODetailsLabel_5", "LODetailsLabel_7"})
            QVERIFY2(w.caption(empty).isEmpty(), empty);
        QVERIFY(!w.shown("LOInletAirFrame"));
        QVERIFY(!w.shown("LOInletWaterFrame"));
        QVERIFY(qobject_cast<QCheckBox *>(w.control("LOCustomPumpCheck"))->isChecked());
        QCOMPARE(w.caption("LONominalFlowText"), QStringLiteral("12.0"));
        QCOMPARE(w.caption("LOInletLoadsFlowText_0"), QStringLiteral("4.0"));
        QCOMPARE(w.caption("LOInletLoadsFlowText_1"), QStringLiteral("5.0"));
        p.customPump = 0;
        ShowZone(0, w);
        QVERIFY(!qobject_cast<QCheckBox *>(w.control("LOCustomPumpCheck"))->isChecked());
        QCOMPARE(w.caption("LODetailsLabel_1"), QStringLiteral("Acme"));
    }

    void showZoneKeepsSettingUnits()
    {
        for (const bool before : {false, true}) {
            FakeLoadsWindow w(kZM);
            NewZone(w);
            w.ZoneList(0).gains(0, 0) = 1.0 + before; // a change the handler sees
            w.settingUnitsInChange.clear();
            w.settingUnits = before;
            ShowZone(0, w);
            QCOMPARE(w.settingUnits, before);
            QVERIFY(!w.settingUnitsInChange.empty());
            for (bool seen : w.settingUnitsInChange)
                QVERIFY(seen);
        }
        FakeLoadsWindow w(kZM);
        QVERIFY_THROWS_EXCEPTION(SubscriptOutOfRange, ShowZone(0, w));
        QVERIFY(!w.settingUnits);
    }

    // ---- New zones and the active series

    void newZoneTakesActiveSeries_data()
    {
        QTest::addColumn<QString>("activeSeries");
        QTest::addColumn<int>("pumpType");
        QTest::addColumn<QString>("mfgName");
        QTest::addColumn<double>("elt0");
        QTest::addColumn<int>("messages");
        QTest::newRow("no match") << "AcmeNone" << 0 << "" << 67.0 << 0;
        QTest::newRow("water to water") << "AcmeWater" << 1 << "Acme" << 55.0 << 0;
        QTest::newRow("water to air") << "AcmeAir" << 0 << "Acme" << 67.0 << 0;
        QTest::newRow("empty series") << "AcmeEmpty" << 0 << "Acme" << 67.0 << 0;
        QTest::newRow("missing series file") << "AcmeGone" << 0 << "Acme" << 67.0 << 1;
        QTest::newRow("empty active series") << "" << 0 << "" << 67.0 << 0;
    }
    void newZoneTakesActiveSeries()
    {
        QFETCH(QString, activeSeries);
        QFETCH(int, pumpType);
        QFETCH(QString, mfgName);
        QFETCH(double, elt0);
        QFETCH(int, messages);
        const auto acme = manufacturer(
            QStringLiteral("Acme"),
            {QStringLiteral("Water"), QStringLiteral("Air"), QStringLiteral("Empty"), QStringLiteral("Gone")},
            {QStringLiteral("acmewater"), QStringLiteral("acmeair"), QStringLiteral("acmeempty"),
             QStringLiteral("acmegone")});
        const auto other = manufacturer(QString(), {QString()}, {QStringLiteral("acmewater")});
        writeSeries(*acme, 0, {1, 0});
        writeSeries(*acme, 1, {0});
        writeSeries(*acme, 2, {});
        FakeLoadsWindow w(kZM);
        setManufacturers(w, {acme, other});
        // Row 1 holds a water-to-water pump from an earlier read; an empty series must not use it.
        QVERIFY(ReadPumpSeriesFile(QStringLiteral("acmewater"), 1, w).ok());
        w.activeSeries = activeSeries;
        NewZone(w);
        const MiniPump &p = *w.ZoneList(0).pump;
        QCOMPARE(p.pumpType, qint16(pumpType));
        QCOMPARE(p.mfgName, mfgName);
        QCOMPARE(p.seriesName, mfgName.isEmpty() ? QString() : activeSeries.mid(4));
        QCOMPARE(p.elt(0), elt0);
        QCOMPARE(p.elt(1), pumpType == 1 ? 100.0 : 70.0);
        QCOMPARE(p.elf(0), 0.0);
        QCOMPARE(p.elf(1), 0.0);
        QCOMPARE(w.messages.size(), messages);
    }

    // ---- Captions and unit labels

    void captionsZoneManager_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no loads") << "LONoLoadsEnteredLabel"
                                  << "No load information entered.";
        QTest::newRow("reference label") << "LOLoadsLabel_0"
                                         << "Reference Label:";
        QTest::newRow("period 4") << "LOTimeOfDayLabel_4"
                                  << "8 p.m. - 8 a.m.";
        QTest::newRow("hours label") << "LOLoadsLabel_1"
                                     << "Annual Equivalent Full-Load Hours:";
        QTest::newRow("transfer") << "LOEqvHoursCommand_1"
                                  << "Transfer";
        QTest::newRow("frame") << "LOSpecificationsFrame"
                               << "Heat Pump Specifications at Design Temperature and Flow Rate";
        QTest::newRow("custom") << "LOCustomPumpCheck"
                                << "Custom Pump";
        QTest::newRow("EWT") << "LODetailsLabel_8"
                             << "EWT:";
        QTest::newRow("wet bulb") << "LOInletLoadsLabel_2"
                                  << "Cooling (WB):";
        QTest::newRow("pump name") << "LOPumpNameText"
                                   << "(Select)";
        QTest::newRow("units") << "LONumberOfUnitsLabel_0"
                               << "#";
        QTest::newRow("nominal flow") << "LODetailsLabel_6"
                                      << "Nominal Flow:";
        QTest::newRow("summary loads") << "LOSummaryLabel_2"
                                       << "Design Day Loads (MBtu/Hr)";
        QTest::newRow("COP/") << "LOSummaryLabel_11"
                              << "COP/";
        QTest::newRow("peak period") << "LOPeakLoadPeriodLabel_2"
                                     << "Peak Load Period:";
        QTest::newRow("heating top") << "LOTopLabel_1"
                                     << "HEATING";
        QTest::newRow("capacity unit") << "LOSpecLabel_0"
                                       << "Capacity (MBtu/Hr)";
        QTest::newRow("EER/COP") << "LOSpecLabel_2"
                                 << "EER/COP";
        QTest::newRow("temperature unit") << "LOInletLoadsUnitsLabel_3"
                                          << "°F";
        QTest::newRow("peak load") << "LOPeakLoadLabel_2"
                                   << "Peak Load (MBtu/Hr):";
    }
    void captionsZoneManager()
    {
        QFETCH(QString, control);
        QFETCH(QString, expected);
        FakeLoadsWindow w(kZM);
        ApplyLoadsCaptions(w);
        ApplyLoadsUnitLabels(w);
        QCOMPARE(controlCaption(w.loadsControl(control)), expected);
    }

    void captionTablesNameRealControls()
    {
        // Every control the tables name exists, takes a caption and gets a non-empty text.
        FakeLoadsWindow w(kZM);
        w.workingZoneFile = QStringLiteral("plant.zon");
        ApplyLoadsCaptions(w);
        ApplyLoadsUnitLabels(w);
        for (const LoadsCaption &row : loadsCaptionTable()) {
            QWidget *c = w.loadsControl(QLatin1String(row.control));
            QVERIFY2(c, row.control);
            const QString text = row.property == LoadsProperty::ToolTip ? c->toolTip() : controlCaption(c);
            QVERIFY2(!text.isEmpty(), row.control);
        }
        for (const LoadsUnitLabel &row : loadsUnitLabelTable())
            QVERIFY2(!w.caption(row.control).isEmpty(), row.control);
        QCOMPARE(w.button("LONewCommand")->toolTip(), QStringLiteral("Add a New Zone to the List"));
        QCOMPARE(w.button("LOUpdatePumpsCommand")->toolTip(), QStringLiteral("Update/Reselect Current Pumps"));
        QCOMPARE(w.caption("LOWorkingZoneLabel"), QStringLiteral("plant.zon"));
    }

    void captionsAverageBlock()
    {
        FakeLoadsWindow w(kAB);
        w.setMetricCheck(true);
        ApplyLoadsCaptions(w);
        ApplyLoadsUnitLabels(w);
        QCOMPARE(w.caption("LODesignLoadsFrame"), QStringLiteral("Design Day Loads"));
        QCOMPARE(w.caption("LOSpecLabel_2"), QStringLiteral("COP"));
        QCOMPARE(w.caption("LOGainsLabel_2"), QStringLiteral("( kW )"));
        for (const LoadsCaption &row : loadsCaptionTable())
            if (row.zoneManagerOnly) {
                QWidget *c = w.loadsControl(QLatin1String(row.control));
                QVERIFY2(c->toolTip().isEmpty() && controlCaption(c).isEmpty(), row.control);
            }
        for (const LoadsUnitLabel &row : loadsUnitLabelTable())
            if (row.zoneManagerOnly)
                QVERIFY2(w.caption(row.control).isEmpty(), row.control);
    }

    void captionsKeepPumpNameWhileOpening()
    {
        FakeLoadsWindow w(kZM);
        w.lineEdit("LOPumpNameText")->setText(QStringLiteral("GX-036"));
        w.shell.openCall = true;
        ApplyLoadsCaptions(w);
        QCOMPARE(w.caption("LOPumpNameText"), QStringLiteral("GX-036"));
        w.shell.openCall = false;
        ApplyLoadsCaptions(w);
        QCOMPARE(w.caption("LOPumpNameText"), QStringLiteral("(Select)"));
    }

    void unitSwitch_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("metric");
        QTest::newRow("COP") << "LOSpecLabel_2"
                             << "EER/COP"
                             << "COP";
        QTest::newRow("water flow") << "LOInletLoadsUnitsLabel_4"
                                    << "gpm"
                                    << "L/min";
        QTest::newRow("air flow") << "LOInletLoadsUnitsLabel_6"
                                  << "CFM"
                                  << "L/s";
        QTest::newRow("summary") << "LOSummaryLabel_2"
                                 << "Design Day Loads (MBtu/Hr)"
                                 << "Design Day Loads ( kW )";
        QTest::newRow("pump COP") << "LOPumpCOPLabel_2"
                                  << "Heat Pump EER/COP:"
                                  << "Heat Pump COP:";
        QTest::newRow("temperature") << "LOInletLoadsUnitsLabel_0"
                                     << "°F"
                                     << "°C";
        QTest::newRow("source flow") << "LOSpecLabel_3"
                                     << "Flow Rate (gpm)"
                                     << "Flow Rate (L/min)";
    }
    void unitSwitch()
    {
        QFETCH(QString, control);
        QFETCH(QString, english);
        QFETCH(QString, metric);
        FakeLoadsWindow w(kZM);
        ApplyLoadsUnitLabels(w);
        QCOMPARE(controlCaption(w.loadsControl(control)), english);
        w.setMetricCheck(true);
        QCOMPARE(controlCaption(w.loadsControl(control)), metric);
        w.setMetricCheck(false);
        QCOMPARE(controlCaption(w.loadsControl(control)), english);
    }

    // ---- Zone files

    void writeAndReadZoneFile()
    {
        FakeLoadsWindow w(kZM);
        addZones(w, 3);
        for (int i = 0; i < 3; ++i) {
            markZone(w, i, i + 2);
            w.ZoneList(i).title = QStringLiteral("Room %1").arg(i);
            w.ZoneList(i).pump->capacity(1) = 10.0 * i;
        }
        w.flowRate = 2.5;
        w.activeSeries = QStringLiteral("AcmeCool");
        w.FileName = QStringLiteral("Plant.qnv");
        const QString path = m_dir.filePath(QStringLiteral("zones/plant.zon"));
        w.dialogPaths << path;
        QVERIFY(WriteZoneFile(w).done());
        QCOMPARE(w.dialogStarts.front().fileName, QStringLiteral("Plant.zon"));
        QCOMPARE(lineCount(path), 109);
        QCOMPARE(w.workingZoneFile, QStringLiteral("plant.zon"));
        QCOMPARE(w.workingZoneDirectory, QStringLiteral("zones"));
        QVERIFY(w.workingFileCheck);
        QVERIFY(!w.enabled("LOSaveCommand"));
        QCOMPARE(w.caption("LOWorkingZoneLabel"), QStringLiteral("plant.zon"));

        FakeLoadsWindow r(kZM);
        addZones(r, 1); // replaced by the file's zones
        r.zoneCount = 9;
        r.dialogPaths << path;
        QVERIFY(ReadZoneFile(r).done());
        QCOMPARE(r.items(),
                 (QStringList{QStringLiteral("Zone 1"), QStringLiteral("Zone 2"), QStringLiteral("Zone 3")}));
        QCOMPARE(r.zoneCount, 3);
        QCOMPARE(r.zoneNumber, 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(r.ZoneList(i).days, double(i + 2));
            QCOMPARE(r.ZoneList(i).title, QStringLiteral("Room %1").arg(i));
            QCOMPARE(r.ZoneList(i).pump->capacity(1), 10.0 * i);
        }
        QCOMPARE(r.flowRate, 2.5);
        QCOMPARE(r.activeSeries, QStringLiteral("AcmeCool"));
        QCOMPARE(r.selectedRow(), 0);
        QVERIFY(!r.enabled("LOSaveCommand"));
        QVERIFY(r.enabled("LOClearCommand"));
        QCOMPARE(r.workingZoneFile, QStringLiteral("plant.zon"));
        QVERIFY(r.calls.contains(QStringLiteral("InitializeHeatPumpLists")));
        QVERIFY(r.calls.contains(QStringLiteral("SetHeatPumpTabbedPaneSwitchVariables")));

        // A cancelled dialog and a damaged file change nothing.
        QVERIFY(ReadZoneFile(r).status == ZoneFileCommandResult::Cancelled);
        const QString damaged = m_dir.filePath(QStringLiteral("zones/damaged.zon"));
        QVERIFY(writeTextLines(damaged, {QStringLiteral("Zone Data File Version 3.0"), QStringLiteral("2")}));
        r.dialogPaths << damaged;
        QVERIFY(ReadZoneFile(r).status == ZoneFileCommandResult::Failed);
        QCOMPARE(r.messages.size(), 1);
        QCOMPARE(r.list()->count(), 3);
        QCOMPARE(r.ZoneList(2).days, 4.0);
    }

    // The Romanian build: zone names typed with ș and ț are saved with Windows-1250's ş and
    // ţ and read back so; ŋ, which it has no letter for, is refused in Romanian and nothing is
    // written; a zone file named with ș is refused, since a project would record another name.
    void theRomanianBuildSavesCommaLettersWithACedilla()
    {
        QVERIFY(LoadLocalLibrary(0x418, test::shippedProgramFolder()));
        const auto english = qScopeGuard([this] { LoadLocalLibrary(0x409, m_dir.path()); });
        const QString path = m_dir.filePath(QStringLiteral("zones/brasov.zon"));
        FakeLoadsWindow w(kZM);
        addZones(w, 2);
        w.ZoneList(0).title = QStringLiteral("Ștefan Brașov, județ");
        w.ZoneList(1).title = QStringLiteral("Sonda ŋ");
        w.dialogPaths << path;
        QCOMPARE(WriteZoneFile(w).status, ZoneFileCommandResult::Failed);
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages[0].startsWith(QStringLiteral("Fișierul brasov.zon nu a fost salvat: linia "))
                     && w.messages[0].endsWith(QStringLiteral(" ar conține caracterele ŋ (U+014B), pe care "
                                                              "Windows-1250 nu le poate reprezenta.")),
                 qPrintable(w.messages[0]));
        QVERIFY(!QFile::exists(path));

        w.ZoneList(1).title = QStringLiteral("Sonda");
        w.dialogPaths << path;
        QVERIFY(WriteZoneFile(w).done());
        FakeLoadsWindow r(kZM);
        r.dialogPaths << path;
        QVERIFY(ReadZoneFile(r).done());
        QCOMPARE(r.ZoneList(0).title, QStringLiteral("Ştefan Braşov, judeţ"));

        const QString named = m_dir.filePath(QStringLiteral("zones/Brașov.zon"));
        w.dialogPaths << named;
        QCOMPARE(WriteZoneFile(w).status, ZoneFileCommandResult::Failed);
        QCOMPARE(w.messages.last(),
                 QStringLiteral("Fișierul de zone nu poate fi salvat ca %1: un proiect nu poate înregistra "
                                "caracterele ș (U+0219) din numele lui, pe care Windows-1250 nu le poate "
                                "reprezenta. Alegeți alt nume sau alt dosar.")
                     .arg(QDir::toNativeSeparators(named)));
        QVERIFY(!QFile::exists(named));
    }

    // A zone file another window or program changed since this window read it is replaced
    // only after a question naming it; Cancel leaves it and is a cancelled save.
    void zoneFileChangedOnDiskIsReplacedOnlyWhenTheUserSaysSo()
    {
        const QString path = m_dir.filePath(QStringLiteral("zones/shared.zon"));
        FakeLoadsWindow first(kZM);
        addZones(first, 1);
        first.dialogPaths << path;
        QVERIFY(WriteZoneFile(first).done());

        FakeLoadsWindow w(kZM);
        w.dialogPaths << path;
        QVERIFY(ReadZoneFile(w).done());
        addZones(first, 1);
        first.dialogPaths << path;
        QVERIFY(WriteZoneFile(first).done()); // the other window saves two zones
        const int theirs = lineCount(path);

        w.dialogPaths << path;
        w.answers << QMessageBox::Cancel;
        QCOMPARE(WriteZoneFile(w).status, ZoneFileCommandResult::Cancelled);
        QCOMPARE(w.questions.size(), 1);
        QVERIFY2(w.questions[0].contains(QDir::toNativeSeparators(path)), qPrintable(w.questions[0]));
        QCOMPARE(lineCount(path), theirs);

        w.dialogPaths << path << path;
        w.answers << QMessageBox::Yes;
        QVERIFY(WriteZoneFile(w).done());
        QCOMPARE(lineCount(path), 43); // this window's one zone
        QVERIFY(WriteZoneFile(w).done()); // its own file now: no question
        QCOMPARE(w.questions.size(), 2);
        QVERIFY(quenlo::test::touchFile(path)); // the same bytes, a later time: no question
        w.dialogPaths << path;
        QVERIFY(WriteZoneFile(w).done());
        QVERIFY(QFile::remove(path)); // gone: written again without a question
        w.dialogPaths << path;
        QVERIFY(WriteZoneFile(w).done());
        QCOMPARE(lineCount(path), 43);
        QCOMPARE(w.questions.size(), 2);
        QVERIFY(w.messages.isEmpty());

        // Edited at the same size by a program that then set its time back: asked all the same.
        for (const auto how : {quenlo::test::SetBackBy::TouchR, quenlo::test::SetBackBy::CopyP}) {
            QVERIFY(quenlo::test::editSettingTheTimeBack(path, how));
            const QByteArray edited = quenlo::test::fileBytes(path);
            const qsizetype asked = w.questions.size();
            w.dialogPaths << path;
            w.answers << QMessageBox::Cancel;
            QCOMPARE(WriteZoneFile(w).status, ZoneFileCommandResult::Cancelled);
            QCOMPARE(w.questions.size(), asked + 1);
            QCOMPARE(quenlo::test::fileBytes(path), edited);
            w.dialogPaths << path;
            w.answers << QMessageBox::Yes;
            QVERIFY(WriteZoneFile(w).done());
            QVERIFY(quenlo::test::fileBytes(path) != edited);
        }
        QVERIFY(w.messages.isEmpty());
    }
};

QTEST_MAIN(TestModLoads)
#include "test_modLoads.moc"
