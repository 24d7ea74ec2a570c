// The heat pump library editor, offscreen and by objectName, on a library made here:
// Able (series A1 with three pumps, A2 whose file is missing), Crest (36 series, the first
// also named A1, with one pump) and Dune without series. Questions and messages are
// answered from scripts.
#include "engine/ModPumpsIO.h"
#include "engine/modResource.h"
#include "heatpumps/frmHPEdit.h"
#include "heatpumps/hpPumpList.h"
#include "platform/paths.h"
#include "tests/support/programFolder.h"
#include "tests/support/prompts.h"
#include "tests/support/widgetTests.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace quenlo;

namespace {

class TestWindow : public frmHPEdit
{
public:
    TestWindow() { test::answerPromptsByWindow<TestWindow>(); }

    QMessageBox::StandardButton onQuestion(const QString &text, const QString &, QMessageBox::StandardButtons,
                                           QMessageBox::Icon)
    {
        questions << text;
        defaults << promptDefaultButton();
        return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
    }
    void onMessage(const QString &text, QMessageBox::Icon icon)
    {
        messages << text;
        icons << icon;
    }

    template <class W = QWidget>
    W *ctl(const QString &name) const
    {
        return test::control<W>(*this, name);
    }
    QLineEdit *box(const QString &name) const { return ctl<QLineEdit>(name); }
    QString text(const QString &name) const { return box(name)->text(); }
    void click(const QString &name) { ctl<QPushButton>(name)->click(); }
    void type(const QString &name, const QString &t) { box(name)->setText(t); }
    void leave(const QString &name)
    {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box(name), &out);
    }
    void enter(const QString &name, const QString &t)
    {
        type(name, t);
        leave(name);
    }
    // Chooses an entry of a selector as the user does.
    void choose(const QString &combo, const QString &entry)
    {
        auto *c = ctl<QComboBox>(combo);
        const int i = c->findText(entry);
        if (i < 0)
            qFatal("no entry '%s' in %s", qPrintable(entry), qPrintable(combo));
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    QStringList entries(const QString &combo) const
    {
        QStringList out;
        auto *c = ctl<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    QStringList pumpNames() const
    {
        QStringList out;
        auto *list = ctl<QListWidget>(QStringLiteral("PumpNamesList"));
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    bool stale(const QString &button) const { return ctl<QPushButton>(button)->property("stale").toBool(); }
    void openSeries(const QString &maker, const QString &series)
    {
        choose(QStringLiteral("MfgCombo"), QLatin1Char(' ') + maker);
        choose(QStringLiteral("SeriesCombo"), QLatin1Char(' ') + series);
    }
    // A new manufacturer with its first series through the information frame.
    void addManufacturer(const QString &maker, const QString &series, const QString &file)
    {
        choose(QStringLiteral("MfgCombo"), QLatin1Char(' ') + GetLocalString(4102));
        choose(QStringLiteral("SelectMfgCombo"), QLatin1Char(' ') + GetLocalString(4108));
        type(QStringLiteral("ManufacturerAddressText_0"), maker);
        type(QStringLiteral("SeriesInfoText_0"), series);
        type(QStringLiteral("SeriesInfoText_1"), file);
        click(QStringLiteral("ProceedCommand"));
    }

    QStringList questions, messages;
    QList<QMessageBox::StandardButton> defaults; // the button Enter chooses, by question
    QList<QMessageBox::Icon> icons;
    QList<QMessageBox::StandardButton> answers;
};

std::shared_ptr<PumpList> maker(const QString &name, const QStringList &series, const QStringList &files)
{
    auto m = std::make_shared<PumpList>();
    m->mfgInfo = std::make_shared<PumpManufacturerInfo>();
    m->mfgInfo->mfgName = name;
    for (int i = 0; i < series.size(); ++i) {
        auto s = std::make_shared<PumpSeriesInfo>();
        s->seriesName = series[i];
        s->FileName = files[i];
        s->currentDate = QDate(2020, 1, 2);
        m->seriesInfo(i) = s;
    }
    m->seriesCount = qint16(series.size());
    return m;
}

// A pump whose cooling rating and nominal flow tell it apart.
std::shared_ptr<pump> ratedPump(const QString &name, double capacity, double nominalFlow, qint16 type = 0)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    p->name = name;
    p->pumpType = type;
    p->nominalFlow = nominalFlow;
    for (int r = 3; r <= 5; ++r)
        p->ewt(r)->flowRate(0)->HeatMode(0)->capacity = capacity;
    return p;
}

const QString kA1 = QStringLiteral("able1");

} // namespace

class TestFrmHPEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString seriesFile(const QString &name) const { return m_dir->filePath(QStringLiteral("pumps/") + name + ".hpd"); }

    std::vector<std::shared_ptr<pump>> readSeries(const QString &name) const
    {
        auto r = readSeriesFile(seriesFile(name));
        return r.ok() ? r.value->pumps : std::vector<std::shared_ptr<pump>>{};
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(test::layOutProgramFolder(m_dir->path(), {QStringLiteral("pumps")}));
        setProgramFolder(m_dir->path());
        LoadLocalLibrary();
        QStringList crestSeries{QStringLiteral("A1")}, crestFiles{QStringLiteral("crest0")};
        for (int i = 1; i < 36; ++i) {
            crestSeries << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            crestFiles << QStringLiteral("crest%1").arg(i);
        }
        const std::vector<std::shared_ptr<PumpList>> makers{
            maker(QStringLiteral("Able"), {QStringLiteral("A1"), QStringLiteral("A2")}, {kA1, QStringLiteral("able2")}),
            maker(QStringLiteral("Crest"), crestSeries, crestFiles),
            maker(QStringLiteral("Dune"), {}, {}),
        };
        QCOMPARE(writePumpListFile(pumpListPath(), makers).status, FileOutcome::Ok);
        const auto &able = *makers[0];
        QCOMPARE(writeSeriesFile(
                     seriesFilePath(kA1), *able.mfgInfo, *able.seriesInfo(0),
                     {ratedPump("First", 30, 400), ratedPump("Second", 40, 12.5, 1), ratedPump("Third", 50, 800)})
                     .status,
                 FileOutcome::Ok);
        const auto &crest = *makers[1];
        QCOMPARE(writeSeriesFile(seriesFilePath(QStringLiteral("crest0")), *crest.mfgInfo, *crest.seriesInfo(0),
                                 {ratedPump("Crest pump", 20, 300)})
                     .status,
                 FileOutcome::Ok);
    }
    void cleanup() { setProgramFolder(QString()); }

    void selectorsAndMissingFiles()
    {
        TestWindow w;
        w.show();
        const QString newSeries = QLatin1Char(' ') + GetLocalString(4102);
        QCOMPARE(w.entries("MfgCombo"),
                 QStringList({QLatin1Char(' ') + GetLocalString(4101), newSeries, QStringLiteral(" Able"),
                              QStringLiteral(" Crest"), QStringLiteral(" Dune")}));
        QCOMPARE(w.entries("SelectMfgCombo").mid(0, 2),
                 QStringList({QLatin1Char(' ') + GetLocalString(4107), QLatin1Char(' ') + GetLocalString(4108)}));
        QCOMPARE(w.panelInFront(), QStringLiteral("NoInfoPicture"));

        // A maker without series lists none and reads nothing.
        w.choose("MfgCombo", " Dune");
        QCOMPARE(w.entries("SeriesCombo"), QStringList({QLatin1Char(' ') + GetLocalString(4104)}));
        QVERIFY(w.messages.isEmpty());

        // A missing series file: its message, then the blank panel with nothing to save.
        w.openSeries("Able", "A2");
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].contains(QStringLiteral("able2")));
        QCOMPARE(w.panelInFront(), QStringLiteral("NoInfoPicture"));
        QCOMPARE(w.ctl<QComboBox>("SeriesCombo")->currentIndex(), 0);
        QVERIFY(!w.unsaved());

        // A series of the same name as another maker's loads the chosen maker's.
        w.openSeries("Crest", "A1");
        QCOMPARE(w.panelInFront(), QStringLiteral("PumpDataPicture"));
        QCOMPARE(w.pumpNames(), QStringList({QStringLiteral("Crest pump")}));
        QCOMPARE(w.currentIndex(), (SeriesPosition{1, 0}));
        w.openSeries("Able", "A1");
        QCOMPARE(w.pumpNames(), QStringList({"First", "Second", "Third"}));
        QCOMPARE(w.currentIndex(), (SeriesPosition{0, 0}));
        // Showing pumps of both types marked nothing.
        QVERIFY(!w.unsaved());

        // "-- New Series --" opens the frame with its fields hidden.
        w.choose("MfgCombo", newSeries);
        QCOMPARE(w.panelInFront(), QStringLiteral("PumpInfoPicture"));
        QVERIFY(!w.ctl("InsidePumpInfoPicture")->isVisible());
        QVERIFY(w.ctl("SelectMfgCombo")->isEnabled());
    }

    void saveQuestionOnlyAfterAChange()
    {
        TestWindow w;
        w.show();
        w.openSeries("Able", "A1");
        w.click("ExitCommand");
        QVERIFY(w.questions.isEmpty());
        QCOMPARE(w.panelInFront(), QStringLiteral("NoInfoPicture"));

        w.openSeries("Able", "A1");
        w.type("PumpModelText", "Renamed");
        QCOMPARE(w.pumpNames()[0], QStringLiteral("Renamed"));
        QVERIFY(w.unsaved());
        w.answers = {QMessageBox::Cancel};
        w.click("ExitCommand");
        QCOMPARE(w.questions, QStringList({GetLocalString(4523)}));
        QCOMPARE(w.panelInFront(), QStringLiteral("PumpDataPicture"));
        QCOMPARE(w.pumpNames()[0], QStringLiteral("Renamed"));

        // Choosing another series asks; Yes writes the series that was current.
        w.answers = {QMessageBox::Yes};
        w.openSeries("Crest", "A1");
        QCOMPARE(readSeries(kA1)[0]->name, QStringLiteral("Renamed"));
        QVERIFY(!w.unsaved());

        // No drops the change.
        w.type("PumpModelText", "Dropped");
        w.answers = {QMessageBox::No};
        w.click("ExitCommand");
        QCOMPARE(readSeries(QStringLiteral("crest0"))[0]->name, QStringLiteral("Crest pump"));
        QCOMPARE(w.panelInFront(), QStringLiteral("NoInfoPicture"));
    }

    void closingAfterAFailedSaveKeepsTheWindow()
    {
        TestWindow w;
        w.show();
        w.openSeries("Able", "A1");
        w.click("NewCommand");
        QCOMPARE(w.pumpNames().last(), QStringLiteral("Pump 4"));
        // A folder in the place of the series file: the save cannot replace it.
        QVERIFY(QFile::remove(seriesFile(kA1)));
        QVERIFY(QDir().mkdir(seriesFile(kA1)));
        w.answers = {QMessageBox::Yes};
        QVERIFY(!w.close());
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.unsaved());
        QCOMPARE(w.seriesPumps().pumps.size(), size_t(4));
        w.answers = {QMessageBox::No};
        QVERIFY(w.close());
    }

    void manufacturersAndSeries()
    {
        TestWindow w;
        w.show();
        // Refusals change nothing.
        w.addManufacturer("Baker", "B1", "");
        QCOMPARE(w.messages, QStringList({GetLocalString(4513)}));
        w.type("SeriesInfoText_1", "able1");
        w.click("ProceedCommand");
        QCOMPARE(w.messages.last(), GetLocalString(4516));
        w.type("ManufacturerAddressText_0", "Crest");
        w.type("SeriesInfoText_1", "baker1");
        w.click("ProceedCommand");
        QCOMPARE(w.messages.last(), GetLocalString(4514));
        // A file name that is no plain base name is refused before anything is written.
        w.type("ManufacturerAddressText_0", "Baker");
        w.type("SeriesInfoText_1", "../outside");
        w.click("ProceedCommand");
        QCOMPARE(w.messages.size(), 4);
        QCOMPARE(w.library().mfgList.size(), size_t(4));

        // Baker goes between Able and Crest, with an empty series file.
        w.type("SeriesInfoText_1", "baker.hpd");
        w.leave("SeriesInfoText_1");
        QCOMPARE(w.text("SeriesInfoText_1"), QStringLiteral("baker"));
        w.click("ProceedCommand");
        QCOMPARE(w.messages.size(), 4);
        QCOMPARE(w.currentIndex(), (SeriesPosition{1, 0}));
        QCOMPARE(w.entries("MfgCombo").mid(2), QStringList({" Able", " Baker", " Crest", " Dune"}));
        QCOMPARE(w.entries("SelectMfgCombo").mid(2), QStringList({" Able", " Baker", " Crest", " Dune"}));
        QCOMPARE(w.panelInFront(), QStringLiteral("PumpDataPicture"));
        QVERIFY(!w.ctl<QTabWidget>("PumpDataTabs")->isVisible());
        QVERIFY(QFile::exists(seriesFile("baker")));

        // A 37th series is refused with the pumps on screen unchanged.
        w.openSeries("Crest", "A1");
        w.choose("MfgCombo", QLatin1Char(' ') + GetLocalString(4102));
        w.choose("SelectMfgCombo", " Crest");
        QVERIFY(w.ctl<QLineEdit>("ManufacturerAddressText_0")->isReadOnly());
        w.type("SeriesInfoText_0", "C99");
        w.type("SeriesInfoText_1", "crest99");
        w.click("ProceedCommand");
        QCOMPARE(w.messages.size(), 5);
        QCOMPARE(w.library().mfgList[2]->seriesCount, qint16(36));
        QCOMPARE(w.pumpNames(), QStringList({"Crest pump"}));
        QVERIFY(!QFile::exists(seriesFile("crest99")));
        w.click("CancelCommand");
        QCOMPARE(w.panelInFront(), QStringLiteral("NoInfoPicture"));

        // Renaming a maker moves it and keeps it current; the old file stays on disk.
        w.openSeries("Able", "A1");
        w.click("EditSeriesCommand");
        QVERIFY(!w.ctl("SelectMfgCombo")->isEnabled());
        QCOMPARE(w.text("SeriesInfoText_1"), kA1);
        w.type("ManufacturerAddressText_0", "Zenith");
        w.type("SeriesInfoText_1", "zenith1");
        w.click("ProceedCommand");
        QCOMPARE(w.entries("MfgCombo").mid(2), QStringList({" Baker", " Crest", " Dune", " Zenith"}));
        QCOMPARE(w.currentIndex(), (SeriesPosition{3, 0}));
        QCOMPARE(w.ctl<QComboBox>("MfgCombo")->currentText(), QStringLiteral(" Zenith"));
        QCOMPARE(readSeries("zenith1").size(), size_t(3));
        QVERIFY(QFile::exists(seriesFile(kA1)));
        // ... and the new name may not take another series' file.
        w.click("EditSeriesCommand");
        w.type("SeriesInfoText_1", "baker");
        w.click("ProceedCommand");
        QCOMPARE(w.messages.last(), GetLocalString(4516));
        w.click("CancelCommand");
        QCOMPARE(w.panelInFront(), QStringLiteral("PumpDataPicture"));

        // Deleting Baker's only series removes Baker; the file stays.
        w.openSeries("Baker", "B1");
        w.answers = {QMessageBox::No};
        w.click("DeleteSeriesCommand");
        QCOMPARE(w.library().mfgList[0]->mfgInfo->mfgName, QStringLiteral("Baker"));
        // Enter keeps the series: No is the question's default.
        QCOMPARE(w.questions.last(), GetLocalString(4517));
        QCOMPARE(w.defaults.last(), QMessageBox::No);
        w.answers = {QMessageBox::Yes};
        w.click("DeleteSeriesCommand");
        QCOMPARE(w.entries("MfgCombo").mid(2), QStringList({" Crest", " Dune", " Zenith"}));
        QCOMPARE(w.panelInFront(), QStringLiteral("NoInfoPicture"));
        QVERIFY(QFile::exists(seriesFile("baker")));
        QVERIFY(!w.unsaved());
        PumpEditorLibrary disk;
        QCOMPARE(ReadPumpList(disk).status, FileOutcome::Ok);
        QCOMPARE(disk.mfgList[0]->mfgInfo->mfgName, QStringLiteral("Crest"));
    }

    void choosingAMakerForANewSeriesReadsItsFirstSeries()
    {
        TestWindow w;
        w.show();
        w.openSeries("Crest", "A1");
        w.type("PumpModelText", "Edited");
        QVERIFY(w.unsaved());
        w.answers = {QMessageBox::No};
        w.choose("MfgCombo", QLatin1Char(' ') + GetLocalString(4102));
        // The maker's first series replaces the set on screen, its edits dropped.
        w.choose("SelectMfgCombo", " Able");
        QCOMPARE(w.pumpNames(), QStringList({"First", "Second", "Third"}));
        QVERIFY(!w.unsaved());
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(readSeries(QStringLiteral("crest0"))[0]->name, QStringLiteral("Crest pump"));
        QCOMPARE(w.panelInFront(), QStringLiteral("PumpInfoPicture"));
        QVERIFY(w.ctl("InsidePumpInfoPicture")->isVisible());
        QCOMPARE(w.text("ManufacturerAddressText_0"), QStringLiteral("Able"));
        QVERIFY(w.ctl<QLineEdit>("ManufacturerAddressText_0")->isReadOnly());

        // A missing first series file is reported; the set shown stays and the frame carries on.
        w.choose("SelectMfgCombo", " Crest");
        QCOMPARE(w.pumpNames(), QStringList({"Crest pump"}));
        QVERIFY(QFile::remove(seriesFile(kA1)));
        w.choose("SelectMfgCombo", " Able");
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].startsWith(GetLocalString(2455)));
        QCOMPARE(w.icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
        QCOMPARE(w.pumpNames(), QStringList({"Crest pump"}));
        QVERIFY(!w.unsaved());
        QCOMPARE(w.text("ManufacturerAddressText_0"), QStringLiteral("Able"));
        QVERIFY(w.ctl("InsidePumpInfoPicture")->isVisible());

        // A maker without series has nothing to read.
        w.messages.clear();
        w.choose("SelectMfgCombo", " Dune");
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(w.text("ManufacturerAddressText_0"), QStringLiteral("Dune"));
    }

    // However a series comes to be read, its pumps open on the first page, whatever page
    // was shown before; choosing another pump of the series shown keeps the page.
    void aSeriesReadOpensOnTheFirstPage()
    {
        // A series file that no list entry names: a new maker given its name takes it over.
        const auto orphan = maker(QStringLiteral("Orphan"), {QStringLiteral("O1")}, {QStringLiteral("orphan1")});
        QCOMPARE(writeSeriesFile(seriesFilePath(QStringLiteral("orphan1")), *orphan->mfgInfo, *orphan->seriesInfo(0),
                                 {ratedPump("Kept", 25, 300)})
                     .status,
                 FileOutcome::Ok);
        TestWindow w;
        w.show();
        auto *tabs = w.ctl<QTabWidget>("PumpDataTabs");
        w.openSeries("Able", "A1");
        QCOMPARE(tabs->currentIndex(), 0);
        const struct
        {
            const char *how;
            int pageBefore;
            std::function<void()> read;
            QStringList pumps;
        } reads[] = {
            {"another series", 3, [&w] { w.openSeries("Crest", "A1"); }, {"Crest pump"}},
            {"another maker's first series", 5, [&w] { w.choose("MfgCombo", " Able"); }, {"First", "Second", "Third"}},
            {"the same series after Exit",
             2,
             [&w] {
                 w.click("ExitCommand");
                 w.openSeries("Able", "A1");
             },
             {"First", "Second", "Third"}},
            {"a maker chosen for a new series",
             4,
             [&w] {
                 w.choose("MfgCombo", QLatin1Char(' ') + GetLocalString(4102));
                 w.choose("SelectMfgCombo", " Crest");
             },
             {"Crest pump"}},
            {"a new maker taking over its file", 3, [&w] { w.addManufacturer("Orphan", "O1", "orphan1"); }, {"Kept"}},
        };
        for (const auto &r : reads) {
            if (w.panelInFront() != QLatin1String("PumpDataPicture"))
                w.openSeries("Able", "A1");
            tabs->setCurrentIndex(r.pageBefore);
            r.read();
            QVERIFY2(tabs->currentIndex() == 0, r.how);
            QCOMPARE(w.pumpNames(), r.pumps);
            QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(u'|')));
        }
        QCOMPARE(w.panelInFront(), QStringLiteral("PumpDataPicture"));
        QVERIFY(tabs->isVisible());

        w.openSeries("Able", "A1");
        tabs->setCurrentIndex(5);
        w.ctl<QListWidget>("PumpNamesList")->setCurrentRow(2);
        QCOMPARE(w.text("PumpModelText"), QStringLiteral("Third"));
        QCOMPARE(tabs->currentIndex(), 5);
    }

    void fittingErrorIsAPlainBox()
    {
        TestWindow w;
        w.show();
        w.openSeries("Crest", "A1");
        // Two rated rows at one entering temperature leave the quadratic undetermined.
        w.enter("CoolingEWTText_1", w.text("CoolingEWTText_0"));
        w.click("CalculateCoefficientsCommand_0");
        QCOMPARE(w.messages, QStringList({QStringLiteral("Fitting error.")}));
        QCOMPARE(w.icons, QList<QMessageBox::Icon>{QMessageBox::NoIcon});
    }

    void showPumpInBothUnitSystems()
    {
        TestWindow w;
        w.show();
        w.openSeries("Able", "A1");
        // Water to air, 400 CFM, 30 kBtu/h.
        QCOMPARE(w.text("NominalFlowText"), QStringLiteral("400"));
        QCOMPARE(w.ctl<QLabel>("NominalFlowRateLabel_1")->text(), GetLocalString(2874));
        QCOMPARE(w.text("CoolingFR1CapacityText_0"), QStringLiteral("30.0"));
        QCOMPARE(w.text("CoolingPercentNominalText_0"), QStringLiteral("80.0"));
        QCOMPARE(w.text("CoolingCorrectionsCapacityFactorText_0"), QStringLiteral("1.000"));
        QCOMPARE(w.text("CoolingCorrectionsCapacityCoefficientsText_0"), QStringLiteral("1.00000"));
        QCOMPARE(w.text("CoolingCorrectionsCapacityCoefficientsText_3"), QStringLiteral("0.0000000"));
        QCOMPARE(w.text("CoolingCoefficientsCapacityText_2"), QStringLiteral("0.00000"));
        QCOMPARE(w.ctl<QLabel>("COPLabel_0")->text(), GetLocalString(4264) + "/");
        w.setMetricCheck(true);
        QCOMPARE(w.text("NominalFlowText"), QStringLiteral("189"));
        QCOMPARE(w.ctl<QLabel>("NominalFlowRateLabel_1")->text(), GetLocalString(2873));
        QCOMPARE(w.text("CoolingFR1CapacityText_0"), QStringLiteral("8.8"));
        QCOMPARE(w.text("CoolingEWTText_0"), QStringLiteral("23.9")); // 75 °F
        QCOMPARE(w.ctl<QLabel>("COPLabel_0")->text(), GetLocalString(2844));
        // Water to water, 12.5 gpm, in L/min; a zero load temperature shows 0.0.
        w.ctl<QListWidget>("PumpNamesList")->setCurrentRow(1);
        QCOMPARE(w.text("NominalFlowText"), QStringLiteral("47.3"));
        QCOMPARE(w.ctl<QLabel>("ELTLabel_0")->text(), GetLocalString(4230));
        w.enter("CoolingELTText_4", "0");
        QCOMPARE(w.seriesPumps().pumps[1]->eat(4)->temperature(0), 0.0);
        w.setMetricCheck(false);
        w.setMetricCheck(true);
        QCOMPARE(w.text("CoolingELTText_4"), QStringLiteral("0.0"));
        // Switching units keeps a stale mark.
        QVERIFY(w.stale("CoefficientsCalculateCommand_0"));
        QCOMPARE(w.text("NominalFlowText"), QStringLiteral("47.3"));
        QCOMPARE(w.seriesPumps().pumps[1]->nominalFlow, 12.5); // showing stored nothing
    }

    // Showing a pump of the other type runs the type's consequences: its own test load
    // temperatures and Save; a pump of the type shown changes nothing.
    void showingAPumpOfTheOtherTypeTakesItsTestTemperatures()
    {
        TestWindow w;
        w.show();
        w.openSeries("Able", "A1");
        auto *list = w.ctl<QListWidget>("PumpNamesList");
        const struct
        {
            int row;
            const char *elt0, *elt1;
            bool unsaved;
        } steps[] = {{2, "67.0", "70.0", false}, {1, "55.0", "100.0", true}, {0, "67.0", "70.0", true}};
        for (const auto &step : steps) {
            list->setCurrentRow(step.row);
            QCOMPARE(w.text("TestLoadELTText_0"), QLatin1String(step.elt0));
            QCOMPARE(w.text("TestLoadELTText_1"), QLatin1String(step.elt1));
            QCOMPARE(w.unsaved(), step.unsaved);
        }
        QCOMPARE(w.seriesPumps().pumps[1]->pumpType, qint16(1));
        QCOMPARE(w.seriesPumps().pumps[0]->pumpType, qint16(0));
    }

    // The pump pages are hidden until a series opens, yet the window opens large enough
    // for them: opening one squeezes no page.
    void opensLargeEnoughForThePumpPages()
    {
        TestWindow w;
        const QSize opening = w.size();
        w.show();
        w.openSeries("Able", "A1");
        auto *tabs = w.ctl<QTabWidget>("PumpDataTabs");
        QVERIFY(tabs->isVisible());
        QCOMPARE(w.size(), opening);
        QVERIFY(opening.width() >= w.sizeHint().width());
        QVERIFY(opening.height() >= w.sizeHint().height());
    }

    void pumpListCommands()
    {
        TestWindow w;
        w.show();
        w.openSeries("Able", "A1");
        auto *list = w.ctl<QListWidget>("PumpNamesList");
        // Removing the pump in the middle: the third moves up whole.
        list->setCurrentRow(1);
        const bool unsaved = w.unsaved(); // showing a pump of the other type enables Save
        w.answers = {QMessageBox::No};
        w.click("RemoveCommand");
        QCOMPARE(w.pumpNames().size(), 3);
        QCOMPARE(w.unsaved(), unsaved);
        w.answers = {QMessageBox::Yes};
        w.click("RemoveCommand");
        QCOMPARE(w.pumpNames(), QStringList({"First", "Third"}));
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(w.text("CoolingFR1CapacityText_2"), QStringLiteral("50.0"));
        QCOMPARE(w.seriesPumps().pumps[1]->nominalFlow, 800.0);
        QVERIFY(w.seriesPumps().pumps[0]->ewt(3) != w.seriesPumps().pumps[1]->ewt(3));

        // Reorder: "B", "b", "A" gives "A", "b", "B".
        w.answers = {QMessageBox::Yes};
        w.click("ClearCommand");
        QVERIFY(!w.ctl<QTabWidget>("PumpDataTabs")->isVisible());
        for (const char *name : {"B", "b", "A"}) {
            w.click("NewCommand");
            w.type("PumpModelText", name);
        }
        w.click("ReorderCommand");
        QCOMPARE(w.pumpNames(), QStringList({"A", "b", "B"}));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(w.text("PumpModelText"), QStringLiteral("A"));

        // Copy names the copy and fits it.
        w.click("CopyCommand");
        QCOMPARE(w.pumpNames().last(), QStringLiteral("A ") + GetLocalString(kTextCopy));
        QVERIFY(w.unsaved());
        w.click("SaveCommand");
        QVERIFY(!w.unsaved());
        QCOMPARE(readSeries(kA1).size(), size_t(4));
    }

    void entryProtocolAndRowReset()
    {
        TestWindow w;
        w.show();
        w.openSeries("Able", "A1");
        w.setMetricCheck(true);
        const pump &p = *w.seriesPumps().pumps[0];
        w.type("CoolingFR1CapacityText_1", "10");
        QVERIFY(std::abs(p.ewt(4)->flowRate(0)->HeatMode(0)->capacity - 10 / 0.2931) < 1e-9);
        QVERIFY(!w.unsaved());
        w.type("HeatingFR2PowerText_0", "");
        QCOMPARE(p.ewt(0)->flowRate(1)->HeatMode(1)->watts, -1.0);
        w.leave("HeatingFR2PowerText_0");
        QCOMPARE(p.ewt(0)->flowRate(1)->HeatMode(1)->watts, 0.0);
        QCOMPARE(w.text("HeatingFR2PowerText_0"), QStringLiteral("0.00"));
        QVERIFY(w.stale("CalculateCoefficientsCommand_1"));
        QVERIFY(!w.stale("CalculateCoefficientsCommand_0"));
        QVERIFY(w.unsaved());
        w.setMetricCheck(false);

        // A flow rate is mirrored and sets the other mode's test source flow.
        w.enter("CoolingFlowRateText_0", "6");
        w.enter("CoolingFlowRateText_1", "10");
        QCOMPARE(w.text("HeatingFlowRateText_1"), QStringLiteral("10"));
        QCOMPARE(w.testInputs().sourceFlow[1], 8.0);
        QCOMPARE(w.text("TestSourceFlowText_1"), QStringLiteral("8.0"));

        // Test inputs are reset out of range and mark only the test.
        w.click("SaveCommand");
        w.enter("TestSourceEWTText_1", "300");
        QCOMPARE(w.text("TestSourceEWTText_1"), QStringLiteral("55.0"));
        QVERIFY(w.stale("TestCommand"));
        QVERIFY(!w.unsaved());

        // Row reset of the cooling load flow table's fifth row.
        w.click("cmdZeroZap_5");
        QCOMPARE(w.text("CoolingPercentNominalText_4"), QStringLiteral("0.0"));
        QCOMPARE(w.text("CoolingCorrectionsCapacityFactorText_9"), QStringLiteral("0.0"));
        QCOMPARE(p.elf(4)->percent(0), 0.0);
        QVERIFY(w.stale("CoefficientsCalculateCommand_1"));
        QVERIFY(!w.stale("CoefficientsCalculateCommand_0"));

        // A refused load fit warns once and stays stale.
        w.enter("CoolingCorrectionsCapacityFactorText_0", "0");
        w.enter("HeatingCorrectionsPowerFactorText_1", "0");
        w.messages.clear();
        w.click("CoefficientsCalculateCommand_0");
        QCOMPARE(w.messages, QStringList({GetLocalString(kTextCheckFittingValues)}));
        QVERIFY(w.stale("CoefficientsCalculateCommand_0"));
    }

    // Leaving a flow field sets the other mode's test source flow to the default
    // (F1 + F2) / 2 when F1 < F2, else F1, through its box (so in metric units it holds
    // the rounded text it shows); the field's own mode keeps the test flow the user set.
    // The first row: test flows 3 and 4, 9 typed into HeatingFlowRateText(1) and left, the
    // cooling test takes the default and the heating one stays 4.
    void leavingAFlowRateSetsTheOtherModesTestSourceFlow()
    {
        TestWindow w;
        w.show();
        w.openSeries("Crest", "A1");
        w.enter("CoolingFlowRateText_0", "6");
        w.enter("CoolingFlowRateText_1", "10");
        const struct
        {
            const char *box, *mirror, *typed;
            bool metric;
            int resetMode; // the mode whose test flow takes the default
            double held;   // gpm
            const char *shown;
        } steps[] = {
            {"HeatingFlowRateText_1", "CoolingFlowRateText_1", "9", false, 0, 7.5, "7.5"},    // 6 and 9
            {"CoolingFlowRateText_0", "HeatingFlowRateText_0", "12", false, 1, 12.0, "12.0"}, // 12 and 9: F1
            {"CoolingFlowRateText_1", "HeatingFlowRateText_1", "20", false, 1, 16.0, "16.0"},
            // 30 L/min and 20 gpm: (7.925 + 20) / 2 = 13.96 gpm, shown 52.9 L/min.
            {"HeatingFlowRateText_0", "CoolingFlowRateText_0", "30", true, 0, 52.9 / 3.785412, "52.9"},
        };
        const QString keptText[] = {QStringLiteral("3"), QStringLiteral("4")};
        for (const auto &s : steps) {
            w.setMetricCheck(s.metric);
            w.enter("TestSourceFlowText_0", keptText[0]);
            w.enter("TestSourceFlowText_1", keptText[1]);
            w.enter(QLatin1String(s.box), QLatin1String(s.typed));
            QCOMPARE(w.text(QLatin1String(s.mirror)), QLatin1String(s.typed));
            QVERIFY2(std::abs(w.testInputs().sourceFlow[size_t(s.resetMode)] - s.held) < 1e-9, s.box);
            QCOMPARE(w.text(QStringLiteral("TestSourceFlowText_%1").arg(s.resetMode)), QLatin1String(s.shown));
            // The field's own mode holds the flow typed into its test box, in the units shown.
            const int own = 1 - s.resetMode;
            const double ownHeld = keptText[own].toDouble() / (s.metric ? 3.785412 : 1.0);
            QVERIFY2(std::abs(w.testInputs().sourceFlow[size_t(own)] - ownHeld) < 1e-9, s.box);
            QCOMPARE(w.text(QStringLiteral("TestSourceFlowText_%1").arg(own)), keptText[own]);
        }
        QVERIFY(w.stale("CalculateCoefficientsCommand_0"));
        QVERIFY(w.stale("CalculateCoefficientsCommand_1"));
    }

    // A load temperature rejected in metric units is written as the Celsius of 0 °F and
    // holds what its box reads (-17.8 °C, -0.04 °F), so a unit switch shows it unchanged.
    void aRejectedMetricLoadTemperatureHoldsWhatItReads()
    {
        TestWindow w;
        w.show();
        w.openSeries("Crest", "A1");
        w.setMetricCheck(true);
        const pump &p = *w.seriesPumps().pumps[0];
        const struct
        {
            const char *box, *typed;
            int row, mode;
        } rejected[]
            = {{"CoolingELTText_2", "-20", 2, 0}, {"HeatingELTText_4", "101", 4, 1}, {"HeatingELTText_0", "", 0, 1}};
        for (const auto &r : rejected) {
            w.enter(QLatin1String(r.box), QLatin1String(r.typed));
            QCOMPARE(w.text(QLatin1String(r.box)), QStringLiteral("-17.8"));
            QVERIFY2(std::abs(p.eat(r.row)->temperature(r.mode) - (-0.04)) < 1e-9, r.box);
        }
        QVERIFY(w.stale("CoefficientsCalculateCommand_0"));
        w.setMetricCheck(false);
        w.setMetricCheck(true);
        for (const auto &r : rejected)
            QCOMPARE(w.text(QLatin1String(r.box)), QStringLiteral("-17.8"));
        // In English units the reset is 0 °F and reads 0.0.
        w.setMetricCheck(false);
        w.enter("CoolingELTText_1", "213");
        QCOMPARE(w.text("CoolingELTText_1"), QStringLiteral("0.0"));
        QCOMPARE(p.eat(1)->temperature(0), 0.0);
    }

    void ratedPointsFitSaveAndTest()
    {
        TestWindow w;
        w.show();
        w.openSeries("Crest", "A1");
        // Cooling: capacity 36 kBtu/h and power 3 kW at every rated point.
        for (int r = 0; r < 3; ++r) {
            w.enter(QStringLiteral("CoolingFR1CapacityText_%1").arg(r), "36");
            w.enter(QStringLiteral("CoolingFR1PowerText_%1").arg(r), "3");
        }
        // Heating: a quadratic in EWT at 35, 50, 70 °F.
        const double ewt[] = {35, 50, 70};
        for (int r = 0; r < 3; ++r) {
            const double x = ewt[r];
            w.enter(QStringLiteral("HeatingFR1CapacityText_%1").arg(r), QString::number(10 + 0.5 * x + 0.002 * x * x));
            w.enter(QStringLiteral("HeatingFR1PowerText_%1").arg(r), QString::number(2 + 0.01 * x));
        }
        QVERIFY(w.stale("CalculateCoefficientsCommand_0"));
        w.click("CalculateCoefficientsCommand_0");
        w.click("CalculateCoefficientsCommand_1");
        QVERIFY(!w.stale("CalculateCoefficientsCommand_0"));
        QCOMPARE(w.text("CoolingCoefficientsCapacityText_0"), QStringLiteral("36.00000"));
        QCOMPARE(w.text("HeatingCoefficientsCapacityText_1"), QStringLiteral("0.50000"));
        QCOMPARE(w.text("HeatingCoefficientsPowerText_1"), QStringLiteral("0.01000"));
        QCOMPARE(w.text("CoolingFlowFactorText_0"), QStringLiteral("1.00"));

        w.click("TestCommand");
        QCOMPARE(w.ctl<QLabel>("TestCapacityLabel_0")->text(), QStringLiteral("36.0"));
        QCOMPARE(w.ctl<QLabel>("TestPowerLabel_0")->text(), QStringLiteral("3.00"));
        QCOMPARE(w.ctl<QLabel>("TestCOPLabel_0")->text(), QStringLiteral("12.0"));
        QVERIFY(std::abs(w.testResults().cop[0] - 3.5172) < 1e-4);
        w.setMetricCheck(true);
        QCOMPARE(w.ctl<QLabel>("TestCapacityLabel_0")->text(), QStringLiteral("10.6"));
        QCOMPARE(w.ctl<QLabel>("TestCOPLabel_0")->text(), QStringLiteral("3.5"));
        w.setMetricCheck(false);
        // Heating at 50 °F: the rated point.
        QCOMPARE(w.ctl<QLabel>("TestCapacityLabel_1")->text(), QStringLiteral("40.0"));

        const coefficients fitted = *w.seriesPumps().pumps[0]->coefficients;
        w.click("SaveCommand");
        const auto reread = readSeries(QStringLiteral("crest0"));
        QCOMPARE(reread.size(), size_t(1));
        for (int t = 0; t < 3; ++t)
            for (int m = 0; m < 2; ++m) {
                QCOMPARE(reread[0]->coefficients->capacity(t, m), fitted.capacity(t, m));
                QCOMPARE(reread[0]->coefficients->watts(t, m), fitted.watts(t, m));
            }
    }
    void aDamagedPumpListIsNeverReplaced()
    {
        // The list cut short: nothing of it can be shown, and nothing may overwrite it.
        QFile list(pumpListPath());
        QVERIFY(list.open(QIODevice::ReadWrite));
        QVERIFY(list.resize(list.size() / 2));
        list.close();
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QByteArray damaged = list.readAll();
        list.close();
        test::answerPromptsByWindow<TestWindow>(); // the read message comes while the window is built
        TestWindow w;
        w.show();
        QCOMPARE(w.entries("MfgCombo").size(), 2);
        w.addManufacturer("Baker", "B1", "baker1");
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].contains(QStringLiteral("PumpList")));
        QVERIFY(!QFile::exists(seriesFile(QStringLiteral("baker1"))));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), damaged);
    }

    // Another copy of the editor changed the pump list or a series file since this one read
    // it: a change here asks before replacing it, naming the file; Cancel writes nothing
    // and keeps the edit unsaved.
    void libraryFilesChangedOnDiskAreReplacedOnlyWhenTheUserSaysSo()
    {
        TestWindow w;
        w.show();
        w.openSeries("Able", "A1");
        w.type("PumpModelText", "Mine");
        auto able = maker(QStringLiteral("Able"), {QStringLiteral("A1")}, {kA1});
        QCOMPARE(writeSeriesFile(seriesFilePath(kA1), *able->mfgInfo, *able->seriesInfo(0), {ratedPump("Theirs", 1, 2)})
                     .status,
                 FileOutcome::Ok);
        w.answers = {QMessageBox::Cancel};
        w.click("SaveCommand");
        QCOMPARE(w.questions.size(), 1);
        QVERIFY2(w.questions[0].contains(QDir::toNativeSeparators(seriesFile(kA1))), qPrintable(w.questions[0]));
        QCOMPARE(readSeries(kA1)[0]->name, QStringLiteral("Theirs"));
        QVERIFY(w.unsaved());
        w.answers = {QMessageBox::Yes};
        w.click("SaveCommand");
        QCOMPARE(readSeries(kA1)[0]->name, QStringLiteral("Mine"));
        QVERIFY(!w.unsaved());

        // The pump list: their list holds one maker; a new maker here asks first.
        QCOMPARE(writePumpListFile(pumpListPath(), {maker(QStringLiteral("Zed"), {}, {})}).status, FileOutcome::Ok);
        QFile list(pumpListPath());
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QByteArray theirs = list.readAll();
        list.close();
        w.questions.clear();
        w.answers = {QMessageBox::Cancel};
        w.addManufacturer("Baker", "B1", "baker1");
        QCOMPARE(w.questions.size(), 1);
        QVERIFY(w.questions[0].contains(QStringLiteral("PumpList")));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), theirs);
        list.close();
        QVERIFY(!QFile::exists(seriesFile(QStringLiteral("baker1"))));
        QVERIFY(w.messages.isEmpty());
    }
};

QTEST_MAIN(TestFrmHPEdit)
#include "window_frmHPEdit.moc"
