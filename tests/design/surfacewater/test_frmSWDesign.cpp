// The surface water window driven through its controls: the entry rules of the water
// body, piping, pump power and information pages in both unit systems, its Fluid page
// (the shared one with the minimum circuit flow and the surface water rules), Calculate
// on the golden pond, the unit switch round trip, the link to an average block window
// and the project file round trip.

#include "design/surfacewater/frmSWDesign.h"
#include "design/surfacewater/surfaceWaterWindows.h"
#include "engine/ModLoadsIO.h"
#include "engine/modResource.h"
#include "loads/loadsWindows.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/Quenlo.h"
#include "shell/localText.h"
#include "shell/modFun.h"
#include "shell/prompts.h"
#include "shell/widgetHelpers.h"
#include "tests/design/surfacewater/goldenPond.h"
#include "tests/loads/FakeLoadsWindow.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace quenlo;
using quenlo::test::control;
using quenlo::test::FakeLoadsWindow;
using quenlo::test::pondZone;

namespace {

QLineEdit *edit(const QWidget &w, const char *name) { return control<QLineEdit>(w, QLatin1String(name)); }

// Types a text into a box and leaves it.
void type(QWidget &w, const char *name, const QString &text, bool leave = true)
{
    QLineEdit *box = edit(w, name);
    box->setText(text);
    if (leave) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
    }
}

// An average block window that notes the inlet temperature its pumps are re-rated at.
class RecordingAvgBlock : public FakeLoadsWindow
{
public:
    RecordingAvgBlock() : FakeLoadsWindow(QStringLiteral("frmAvgBlock")) { }
    void LOUpdatePumpsCommand_Click() override { reratedAt.push_back(inletTemp(0)); }
    std::vector<double> reratedAt;
};

QString caption(const QWidget &w, const char *name) { return controlCaption(control<QWidget>(w, QLatin1String(name))); }

void linkTo(frmSWDesign &w, LoadsForm &loads)
{
    w.myID = 51;
    w.linkType = loads.formName();
    w.LoadsHome = loads.formWidget();
}

} // namespace

class TestSWDesign : public QObject
{
    Q_OBJECT

    QStringList m_messages;
    QList<QMessageBox::Icon> m_icons;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        registerLoadsWindows();
        registerSurfaceWaterWindows();
        QLocale::setDefault(QLocale::c());
        qputenv("QUENLO_LCID", "409");
        QVERIFY(LoadLocalLibrary(0x409));
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path()); // no defaults file
        linkLightTiming() = LinkLightTiming{0.0, 0.0, 0.0};
        promptHook()
            = [this](const QString &t, const QString &, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
                  if (buttons != QMessageBox::Ok)
                      return QMessageBox::No;
                  m_messages << t;
                  m_icons << icon;
                  return QMessageBox::Ok;
              };
    }
    void cleanupTestCase()
    {
        promptHook() = {};
        setProgramFolder(QString());
    }
    void init()
    {
        m_messages.clear();
        m_icons.clear();
    }

    void newWindowShowsTheSoilOfItsTypeAndStaleResults()
    {
        frmSWDesign w;
        QVERIFY(w.resultsStale());
        QCOMPARE(w.inputs(), test::newPondInputs());
        QCOMPARE(edit(w, "SOCorrectedTempText_0")->text(), QStringLiteral("74.9"));
        QCOMPARE(edit(w, "SOCorrectedTempText_1")->text(), QStringLiteral("49.9"));
        type(w, "SOHeaderDepthText", QStringLiteral("0"));
        QCOMPARE(edit(w, "SOCorrectedTempText_0")->text(), QStringLiteral("83.8"));
        QCOMPARE(edit(w, "SOCorrectedTempText_1")->text(), QStringLiteral("40.0"));
    }

    void waterBody_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::newRow("English") << false;
        QTest::newRow("metric") << true;
    }
    void waterBody()
    {
        QFETCH(bool, metric);
        frmSWDesign w;
        w.setMetricCheck(metric);
        type(w, "WALoopTempText_1", QStringLiteral("250"), false);
        QCOMPARE(w.inputs().waterTemp[1], 39.2);
        QCOMPARE(edit(w, "WALoopTempText_1")->text(), metric ? QStringLiteral("4.0") : QStringLiteral("39.2"));
        // The window's own values are stored as their boxes show them (in metric 1.7 and 12.7 °C).
        type(w, "WAHeaderTempText_3", QStringLiteral("300"));
        QCOMPARE(w.inputs().headerWaterTemp[3], metric ? 1.7 * 9 / 5 + 32 : 35.0);

        // Summer water above the cooling inlet (55 °F): the water moves below it.
        type(w, "WALoopTempText_0", metric ? QStringLiteral("15.6") : QStringLiteral("60"));
        QCOMPARE(m_messages, QStringList{localText(1210)});
        QCOMPARE(w.inputs().waterTemp[0], metric ? 12.7 * 9 / 5 + 32 : 54.8);
        m_messages.clear();
        type(w, "WALoopTempText_1", metric ? QStringLiteral("-1.1") : QStringLiteral("30"));
        QCOMPARE(m_messages, QStringList{localText(1211)});
        QCOMPARE(w.inputs().waterTemp[1], metric ? 2.3 * 9 / 5 + 32 : 36.2);

        // An emptied temperature box is freezing once left.
        type(w, "WAHeaderTempText_0", QString());
        QCOMPARE(w.inputs().headerWaterTemp[0], 32.0);
        QCOMPARE(edit(w, "WAHeaderTempText_0")->text(), metric ? QStringLiteral("0.0") : QStringLiteral("32.0"));

        // The water body is for reference only.
        m_messages.clear();
        m_icons.clear();
        w.CACalculateCommand_Click(); // no zones: nothing sized, message 2814 for information
        QCOMPARE(m_messages, QStringList{localText(2814)});
        QCOMPARE(m_icons, QList<QMessageBox::Icon>{QMessageBox::Information});
        type(w, "WASurfaceAreaText", QStringLiteral("1000"));
        QCOMPARE(w.inputs().surfaceArea, metric ? 1000 / 0.09294 : 1000.0);
        // A rejected or emptied area is put back with one decimal in both systems; the
        // area itself shows whole square feet.
        type(w, "WASurfaceAreaText", QStringLiteral("-5"), false);
        QCOMPARE(w.inputs().surfaceArea, 0.0);
        QCOMPARE(edit(w, "WASurfaceAreaText")->text(), QStringLiteral("0.0"));
        type(w, "WASurfaceAreaText", QString());
        QCOMPARE(w.inputs().surfaceArea, 0.0);
        QCOMPARE(edit(w, "WASurfaceAreaText")->text(), QStringLiteral("0.0"));
        type(w, "WASurfaceAreaText", QStringLiteral("1000"));
        w.setMetricCheck(!metric);
        QCOMPARE(edit(w, "WASurfaceAreaText")->text(), metric ? QStringLiteral("10760") : QStringLiteral("92.9"));
        type(w, "WALoopPipeDepthText", QStringLiteral("-3"));
        QCOMPARE(w.inputs().circuitPipeDepth, 0.0);
        QCOMPARE(edit(w, "WALoopPipeDepthText")->text(), QStringLiteral("0.0"));
    }

    void piping_data() { waterBody_data(); }
    void piping()
    {
        QFETCH(bool, metric);
        frmSWDesign w;
        w.setMetricCheck(metric);
        // A head loss per 100 ft is a ratio: the same number in both systems.
        type(w, "PILoopHeadLossText_0", QStringLiteral("0.30"));
        QCOMPARE(w.inputs().circuitLossPer100[0], 0.30);
        type(w, "PIHeaderHeadLossText_1", QStringLiteral("-2"), false);
        QCOMPARE(w.inputs().headerLossPer100[1], 0.0);
        QCOMPARE(edit(w, "PIHeaderHeadLossText_1")->text(), metric ? QStringLiteral("0.00") : QStringLiteral("0.0"));
        type(w, "PIExtraEqvLengthText", QStringLiteral("10"));
        QCOMPARE(w.inputs().extraEqvLength, metric ? 10 / 0.3048 : 10.0);

        const struct
        {
            const char *typed;
            int count;
            const char *shown;
        } counts[]
            = {{"2.5", 2, "2.5"}, {"3.5", 4, "3.5"}, {"0", 1, "1"}, {"abc", 1, "1"}, {"12 loops", 12, "12 loops"}};
        for (const auto &c : counts) {
            type(w, "PIParallelLoopsText_1", QLatin1String(c.typed));
            QCOMPARE(w.inputs().parallelCircuits[1], c.count);
            QCOMPARE(edit(w, "PIParallelLoopsText_1")->text(), QLatin1String(c.shown));
        }

        // A line count is kept as typed; its box shows it whole.
        type(w, "PIHeaderNumberText_0", QStringLiteral("2.6"));
        QCOMPARE(w.inputs().headerLines[0], 2.6);
        QCOMPARE(edit(w, "PIHeaderNumberText_0")->text(), QStringLiteral("3"));
        type(w, "PIHeaderNumberText_1", QStringLiteral("2"));
        QVERIFY(edit(w, "PIHeaderLengthText_2")->isEnabled());
        type(w, "PIHeaderLengthText_3", QStringLiteral("20"));
        type(w, "PIHeaderLengthText_0", QStringLiteral("50"));
        QCOMPARE(w.inputs().headerLength[3], 0.0);
        QCOMPARE(edit(w, "PIHeaderLengthText_3")->text(), QStringLiteral("0.0"));
        QVERIFY(!edit(w, "PIHeaderLengthText_3")->isEnabled());
        type(w, "PIHeaderNumberText_1", QStringLiteral("0.5"));
        QCOMPARE(w.inputs().headerLines[1], 0.0);
        QVERIFY(!edit(w, "PIHeaderLengthText_2")->isEnabled());
        QVERIFY(!control<QComboBox>(w, QStringLiteral("PIHeaderPipeSizeCombo_1"))->isEnabled());
    }

    void pumpPower_data() { waterBody_data(); }
    void pumpPower()
    {
        QFETCH(bool, metric);
        frmSWDesign w;
        w.setMetricCheck(metric);
        // The box reads in the unit it shows.
        type(w, "EKWPumpPowerText_1", QStringLiteral("10"));
        QCOMPARE(w.inputs().extraKW[1], metric ? 10.0 : 10 * 0.74571);
        QCOMPARE(edit(w, "EKWPumpPowerText_0")->text(), metric ? QStringLiteral("12.5") : QStringLiteral("9.3"));
        type(w, "EKWPumpEfficiencyText", QStringLiteral("150"), false);
        QCOMPARE(edit(w, "EKWPumpEfficiencyText")->text(), QStringLiteral("100"));
        type(w, "EKWPumpEfficiencyText", QStringLiteral("x"));
        QCOMPARE(w.inputs().pumpEfficiency, 100.0);
        // The pump power again, as its box shows it (7.4571 kW: 7.5).
        QCOMPARE(w.inputs().extraKW[0], metric ? 10.0 : 7.5);
        // A required power above the box's limit is shown as computed.
        type(w, "EKWPumpEfficiencyText", QStringLiteral("50"));
        type(w, "EKWPumpPowerText_1", metric ? QStringLiteral("9000") : QStringLiteral("12069.3"));
        QVERIFY(w.inputs().extraKW[0] > 10000.0);
        QCOMPARE(edit(w, "EKWPumpPowerText_0")->text(), fmt(w.inputs().extraKW[0], u"###0.0"));
        type(w, "EKWPumpPowerText_1", QStringLiteral("20000"), false);
        QCOMPARE(w.inputs().extraKW[1], 0.0);
        QCOMPARE(w.inputs().extraKW[0], 0.0);
    }

    void captionsAndUnitsOfTheExtendedPage()
    {
        frmSWDesign w;
        QCOMPARE(caption(w, "FLFrame_3"), QStringLiteral("Minimum Circuit Flow Rate and Solution Properties"));
        QCOMPARE(caption(w, "FLFrame_4"), QStringLiteral("Minimum Circuit Flow Rate"));
        QCOMPARE(caption(w, "FLMinFlowLabel_0"), QStringLiteral("Cooling:"));
        QCOMPARE(caption(w, "FLMinFlowLabel_1"), QStringLiteral("Heating:"));
        QCOMPARE(caption(w, "FLMinFlowUnitsLabel_1"), QStringLiteral("gpm"));
        QCOMPARE(edit(w, "FLMinFlowText_0")->text(), QStringLiteral("2.8"));
        QCOMPARE(edit(w, "FLMinFlowText_1")->text(), QStringLiteral("4.2"));
        w.setMetricCheck(true);
        QCOMPARE(caption(w, "FLMinFlowUnitsLabel_0"), QStringLiteral("L/min"));
        QCOMPARE(edit(w, "FLMinFlowText_0")->text(), QStringLiteral("10.6"));
        QCOMPARE(w.inputs().minflowRate, (ModePair{2.8, 4.2})); // a unit switch keeps the stored flows
    }

    void minimumFlowEntries_data() { waterBody_data(); }
    void minimumFlowEntries()
    {
        QFETCH(bool, metric);
        frmSWDesign w;
        w.setMetricCheck(metric);
        w.setZones({pondZone()});
        w.CACalculateCommand_Click();
        type(w, "FLMinFlowText_0", QStringLiteral("20"));
        QCOMPARE(w.inputs().minflowRate[0], metric ? 20 / 3.785412 : 20.0);
        QVERIFY(w.resultsStale());
        // Calculate reads the stored minimum: the circuits it allows.
        w.CACalculateCommand_Click();
        const SurfaceWaterDesignResults &r = w.results();
        const double least = w.inputs().minflowRate[0];
        QCOMPARE(r.maxParallelCircuits[0], r.systemFlow[0] > least ? std::floor(r.systemFlow[0] / least) : 1.0);
        // Out of range: the replacement, shown at once.
        type(w, "FLMinFlowText_1", metric ? QStringLiteral("803") : QStringLiteral("212.1"), false);
        const double replaced = metric ? 11.4 / 3.785412 : 3.0; // as shown
        QCOMPARE(w.inputs().minflowRate[1], replaced);
        QCOMPARE(edit(w, "FLMinFlowText_1")->text(), metric ? QStringLiteral("11.4") : QStringLiteral("3.0"));
        // Not a number: 0 while typing, the replacement once left.
        type(w, "FLMinFlowText_1", QStringLiteral("x"), false);
        QCOMPARE(w.inputs().minflowRate[1], 0.0);
        QCOMPARE(edit(w, "FLMinFlowText_1")->text(), QStringLiteral("x"));
        type(w, "FLMinFlowText_1", QStringLiteral("x"));
        QCOMPARE(w.inputs().minflowRate[1], replaced);
        QCOMPARE(edit(w, "FLMinFlowText_1")->text(), metric ? QStringLiteral("11.4") : QStringLiteral("3.0"));
    }

    void surfaceWaterRulesOfTheSharedBoxes()
    {
        frmSWDesign w;
        // Both inlet temperatures are replaced by 55 °F (the shared page's cooling box: 85).
        type(w, "FLInletTempText_0", QStringLiteral("300"), false);
        QCOMPARE(w.inputs().inletTemp[0], 55.0);
        QCOMPARE(edit(w, "FLInletTempText_0")->text(), QStringLiteral("55.0"));
        // The flow is taken as typed, not rounded to hundredths; below 2.9 it is red.
        type(w, "FLFlowRateText", QStringLiteral("2.555"));
        QCOMPARE(w.inputs().flowRate, 2.555);
        QCOMPARE(edit(w, "FLFlowRateText")->palette().color(QPalette::Text), QColor(Qt::red));
        type(w, "FLFlowRateText", QStringLiteral("2.9"));
        QCOMPARE(edit(w, "FLFlowRateText")->palette().color(QPalette::Text), QColor(Qt::black));

        // Leaving an inlet on the wrong side of the water moves it 0.2 °F past the water.
        type(w, "FLInletTempText_0", QStringLiteral("45"));
        QCOMPARE(m_messages, QStringList{localText(1210)});
        QCOMPARE(w.inputs().inletTemp[0], 46.2);
        QCOMPARE(edit(w, "FLInletTempText_0")->text(), QStringLiteral("46.2"));
        m_messages.clear();
        type(w, "FLInletTempText_1", QStringLiteral("40"));
        QCOMPARE(m_messages, QStringList{localText(1211)});
        QCOMPARE(w.inputs().inletTemp[1], 39.0);

        // Enter in an emptied heating inlet box gives freezing, by the leading number.
        type(w, "FLInletTempText_1", QString(), false);
        QTest::keyClick(edit(w, "FLInletTempText_1"), Qt::Key_Return);
        QCOMPARE(w.inputs().inletTemp[1], 32.0);
        QCOMPARE(edit(w, "FLInletTempText_1")->text(), QStringLiteral("32.0"));
    }

    void fluidTypeAndAntifreeze()
    {
        frmSWDesign w;
        w.setMetricCheck(true);
        auto *combo = control<QComboBox>(w, QStringLiteral("FLFluidTypeCombo"));
        QCOMPARE(combo->currentText(), QStringLiteral("Water"));
        QVERIFY(!edit(w, "FLPercentAntifreezeText")->isEnabled());
        combo->setEditText(QStringLiteral("Methanol"));
        QCOMPARE(w.inputs().fluidType, 1);
        QVERIFY(edit(w, "FLPercentAntifreezeText")->isEnabled());
        type(w, "FLPercentAntifreezeText", QStringLiteral("150"));
        QCOMPARE(w.inputs().percentAntifreeze, 20.0);
        QCOMPARE(edit(w, "FLPercentAntifreezeText")->text(), QStringLiteral("20"));
        type(w, "FLSpecificHeatText", QStringLiteral("3.9"));
        QCOMPARE(w.inputs().specificHeat, 3.9 / 4.186);
        // Water again: its properties, shown with the one specific heat factor.
        combo->setEditText(QStringLiteral("Water"));
        QCOMPARE(w.inputs().specificHeat, 1.0);
        QCOMPARE(w.inputs().fluidDensity, 999.6 / 16.01846); // 62.4 as its box shows it
        QCOMPARE(w.inputs().percentAntifreeze, 100.0);
        QCOMPARE(edit(w, "FLSpecificHeatText")->text(), QStringLiteral("4.186"));
        combo->setEditText(QStringLiteral("Pond brine"));
        QCOMPARE(w.inputs().fluidType, 7);
        QCOMPARE(w.inputs().fluidName, QStringLiteral("Pond brine"));
    }

    void projectKeepsTheFluidValues()
    {
        const QString path = m_dir.filePath(QStringLiteral("fluid.qnv"));
        SurfaceWaterDesignInputs saved;
        {
            frmSWDesign w;
            type(w, "FLMinFlowText_0", QStringLiteral("3.3"));
            type(w, "FLMinFlowText_1", QStringLiteral("5.1"));
            control<QComboBox>(w, QStringLiteral("FLFluidTypeCombo"))->setEditText(QStringLiteral("Ethanol"));
            type(w, "FLPercentAntifreezeText", QStringLiteral("25"));
            saved = w.inputs();
            QVERIFY(w.saveQNVFile(path));
        }
        frmSWDesign w;
        QVERIFY(w.readProjectFile(path));
        QCOMPARE(w.inputs(), saved);
        QCOMPARE(edit(w, "FLMinFlowText_1")->text(), QStringLiteral("5.1"));
        QCOMPARE(control<QComboBox>(w, QStringLiteral("FLFluidTypeCombo"))->currentText(), QStringLiteral("Ethanol"));
        QCOMPARE(edit(w, "FLPercentAntifreezeText")->text(), QStringLiteral("25"));
    }

    void informationMarksNothingStale()
    {
        frmSWDesign w;
        w.setZones({pondZone()});
        w.CACalculateCommand_Click();
        QVERIFY(!w.resultsStale());
        type(w, "INProjectNameText", QStringLiteral("Lake"));
        QCOMPARE(w.projectInformation().projectName, QStringLiteral("Lake"));
        QVERIFY(!w.resultsStale());
    }

    void unitSwitchAndBackKeepsEveryValue()
    {
        frmSWDesign w;
        type(w, "FLInletTempText_0", QStringLiteral("57.37"));
        type(w, "SOHeaderDepthText", QStringLiteral("4.123"));
        type(w, "PIHeaderLengthText_1", QStringLiteral("33.33"));
        type(w, "FLSpecificHeatText", QStringLiteral("0.913"));
        type(w, "EKWPumpPowerText_1", QStringLiteral("1.234"));
        w.setZones({pondZone()});
        w.CACalculateCommand_Click();
        const SurfaceWaterDesignInputs before = w.inputs();
        w.setMetricCheck(true);
        QVERIFY(!w.resultsStale());
        w.setMetricCheck(false);
        QCOMPARE(w.inputs(), before);
        QVERIFY(!w.resultsStale());
    }

    void calculateCoilAndSlinky()
    {
        frmSWDesign w;
        w.setZones({pondZone()});
        w.CACalculateCommand_Click();
        const auto coil = calculateSurfaceWaterDesign(w.inputs(), w.zonesInUse());
        QCOMPARE(w.results(), coil.results);
        QCOMPARE(control<QLabel>(w, QStringLiteral("CATotalLengthLabel_0"))->text(),
                 fmt(coil.results.totalLength[0], u"###0.0"));
        control<QRadioButton>(w, QStringLiteral("PISlinkyOption"))->click();
        QVERIFY(w.resultsStale());
        w.CACalculateCommand_Click();
        QCOMPARE(w.inputs().circuitStyle, 1);
        QVERIFY(w.results().totalLength != coil.results.totalLength);
        QVERIFY(!w.resultsStale());
        // A refused input leaves the results and their stale mark as they were.
        const auto slinky = w.results();
        type(w, "FLFlowRateText", QStringLiteral("0"), false);
        w.CACalculateCommand_Click();
        QCOMPARE(w.results(), slinky);
        QVERIFY(w.resultsStale());
        QCOMPARE(m_messages.size(), 1);
    }

    void pullFromAverageBlockWindow()
    {
        RecordingAvgBlock loads;
        loads.ReDimZoneList(1);
        loads.ZoneList(0) = pondZone();
        loads.ZoneList(0).name = QStringLiteral("Office");
        loads.list()->addItem(QStringLiteral("Office"));
        loads.zoneNumber = 1;
        loads.select(0);
        loads.inletTemp = modeValues(85.0, 50.0);
        loads.flowRate = 2.5;
        frmSWDesign w;
        type(w, "INProjectNameText", QStringLiteral("Lake"));
        linkTo(w, loads);
        w.TransferLoadsVariablesIn();
        QCOMPARE(loads.designLinkID, 51);
        QCOMPARE(w.zoneNumber, 1);
        QCOMPARE(w.ZoneList(0).name, zoneListName(1));
        QCOMPARE(w.inputs().flowRate, 2.5);
        // The heating inlet above the winter water moves below it, and that goes back.
        QCOMPARE(m_messages, QStringList{localText(1211)});
        QCOMPARE(w.inputs().inletTemp, (ModePair{85.0, 39.0}));
        QCOMPARE(loads.inletTemp(1), 39.0);
        QCOMPARE(loads.projectName, QStringLiteral("Lake"));
        QVERIFY(w.resultsStale());

        w.CACalculateCommand_Click();
        QVERIFY(!w.resultsStale());
        w.TransferLoadsVariablesIn(); // the same zones: the results stay current
        QVERIFY(!w.resultsStale());

        // A new inlet goes to the loads window before its pumps are re-rated.
        loads.reratedAt.clear();
        type(w, "FLInletTempText_0", QStringLiteral("90"));
        QCOMPARE(loads.reratedAt, (std::vector<double>{90.0}));
        QVERIFY(loads.enabled("LOSaveCommand"));

        // The push gives the zones back, numbered, with the remembered selection.
        loads.button("LOSaveCommand")->setEnabled(false);
        w.TransferLoadsVariablesIn();
        w.TransferLoadsVariablesOut();
        QCOMPARE(loads.list()->count(), 1);
        QCOMPARE(loads.list()->item(0)->text(), zoneListName(1));
        QCOMPARE(loads.inletTemp(0), 90.0);
        QVERIFY(!loads.enabled("LOSaveCommand"));
        QCOMPARE(w.checkZoneFile(), kAnswerNo);
    }

    void projectRoundTripRecalculatesToTheSameLengths()
    {
        const QString path = m_dir.filePath(QStringLiteral("pond.qnv"));
        SurfaceWaterDesignResults saved;
        {
            frmSWDesign w;
            type(w, "PIHeaderLengthText_1", QStringLiteral("75"));
            type(w, "PIHeaderNumberText_0", QStringLiteral("2"));
            type(w, "PIHeaderNumberText_1", QStringLiteral("2"));
            type(w, "PIParallelLoopsText_0", QStringLiteral("3"));
            w.comments = QStringLiteral("north shore\r\nsecond line");
            w.setZones({pondZone()});
            w.CACalculateCommand_Click();
            saved = w.results();
            QVERIFY(saved.branchHeaderFlow[0] > 0.0 && saved.circuitFlow[1] > 0.0);
            QVERIFY(w.saveQNVFile(path));
        }
        frmSWDesign w;
        QVERIFY(w.readProjectFile(path));
        QVERIFY(!w.resultsStale());
        QCOMPARE(w.comments, QStringLiteral("north shore\r\nsecond line"));
        QCOMPARE(w.inputs().headerLength[1], 75.0);
        QCOMPARE(control<QLabel>(w, QStringLiteral("CATotalLengthLabel_1"))->text(),
                 fmt(saved.totalLength[1], u"###0.0"));
        // The header and circuit flows are not in the file: they are worked out again.
        QCOMPARE(w.results().primaryHeaderFlow, saved.primaryHeaderFlow);
        QCOMPARE(w.results().branchHeaderFlow, saved.branchHeaderFlow);
        QCOMPARE(w.results().circuitFlow, saved.circuitFlow);
        for (const char *label : {"CAPrimaryHeaderFlowRateLabel_0", "CABranchHeaderFlowRateLabel_1",
                                  "CACircuitFlowRateLabel_0"})
            QVERIFY2(control<QLabel>(w, QLatin1String(label))->text() != QStringLiteral("0.0"), label);
        w.setZones({pondZone()});
        w.CACalculateCommand_Click();
        QCOMPARE(w.results().totalLength, saved.totalLength);
    }

    // A fractional header line count is kept as typed (the box shows it whole): Calculate
    // divides the flow by it, the project file keeps it, and a reopened window has it again.
    void fractionalHeaderLineCountsStayAsTyped()
    {
        const QString path = m_dir.filePath(QStringLiteral("lines.qnv"));
        const auto typed = [](frmSWDesign &w) {
            type(w, "PIHeaderNumberText_0", QStringLiteral("2.6"));
            type(w, "PIHeaderNumberText_1", QStringLiteral("1.5"));
        };
        SurfaceWaterDesignResults computed;
        {
            frmSWDesign w;
            typed(w);
            QCOMPARE(w.inputs().headerLines, (std::array<double, 2>{2.6, 1.5}));
            QCOMPARE(edit(w, "PIHeaderNumberText_0")->text(), QStringLiteral("3"));
            QCOMPARE(edit(w, "PIHeaderNumberText_1")->text(), QStringLiteral("2"));
            w.setMetricCheck(true);
            w.setMetricCheck(false);
            QCOMPARE(w.inputs().headerLines, (std::array<double, 2>{2.6, 1.5}));

            w.setZones({pondZone()});
            w.CACalculateCommand_Click();
            QVERIFY(!w.resultsStale());
            computed = w.results();
            for (int m = 0; m < 2; ++m) {
                QCOMPARE(computed.primaryHeaderFlow[m], computed.systemFlow[m] / 2.6);
                QCOMPARE(computed.branchHeaderFlow[m], computed.systemFlow[m] / 2.6 / 1.5);
            }
            // The counts the boxes show would give other lengths: Calculate used the typed ones.
            SurfaceWaterDesignInputs shown = w.inputs();
            shown.headerLines = {3, 2};
            const auto whole = calculateSurfaceWaterDesign(shown, w.zonesInUse());
            QVERIFY(whole.results.totalLength != computed.totalLength);
            QCOMPARE(control<QLabel>(w, QStringLiteral("CAPrimaryHeaderFlowRateLabel_0"))->text(),
                     fmt(computed.primaryHeaderFlow[0], u"###0.0"));
            QVERIFY(w.saveQNVFile(path));
        }
        const std::optional<QStringList> lines = readTextLines(path);
        QVERIFY(lines);
        const int coolingGroup = 18; // after one comment line
        QCOMPARE(lines->at(coolingGroup + 9), QStringLiteral("2.6"));
        QCOMPARE(lines->at(coolingGroup + 13 + 9), QStringLiteral("1.5"));

        frmSWDesign w;
        QVERIFY(w.readProjectFile(path));
        QCOMPARE(w.inputs().headerLines, (std::array<double, 2>{2.6, 1.5}));
        QCOMPARE(edit(w, "PIHeaderNumberText_0")->text(), QStringLiteral("3"));
        QCOMPARE(w.results().primaryHeaderFlow, computed.primaryHeaderFlow);
        QCOMPARE(w.results().branchHeaderFlow, computed.branchHeaderFlow);
        w.setZones({pondZone()});
        w.CACalculateCommand_Click();
        QCOMPARE(w.results().totalLength, computed.totalLength);

        // A branch count below 1 in a file is no branch once the window shows it.
        QStringList edited = *lines;
        edited[coolingGroup + 13 + 9] = QStringLiteral("0.5");
        QVERIFY(writeTextLines(path, edited));
        frmSWDesign below;
        QVERIFY(below.readProjectFile(path));
        QCOMPARE(below.inputs().headerLines, (std::array<double, 2>{2.6, 0.0}));
        QVERIFY(!edit(below, "PIHeaderLengthText_2")->isEnabled());
    }

    void linkedProjectReopensWithTheZonesCapacity()
    {
        QTemporaryDir dir;
        QVERIFY(test::layOutProgramFolder(dir.path(), {QStringLiteral("zones")}, true));
        setProgramFolder(dir.path());
        ZoneFile zones;
        zones.zones = {pondZone()};
        QVERIFY(writeZoneFile(dir.filePath(QStringLiteral("zones/pond.zon")), zones).ok());
        SurfaceWaterProject project;
        project.workingZoneFile = QStringLiteral("pond.zon");
        project.workingZoneDirectory = QStringLiteral("zones");
        project.zoneNumber = 1;
        project.linkType = QStringLiteral("frmAvgBlock");
        const QString path = dir.filePath(QStringLiteral("linked.qnv"));
        QVERIFY(saveSurfaceWaterProject(path, project).ok());
        const ModePair capacity = installedCapacityOf(zones.zones);
        QVERIFY(capacity[0] > 0 && capacity[1] > 0);
        Quenlo::dialogHooks().projectFile = [&path](bool, const QString &) { return path; };
        {
            Quenlo main;
            main.hideSplash();
            // Opened, saved linked, closed and opened again: the capacity is the zones' each time.
            for (int round = 0; round < 2; ++round) {
                control<QAction>(main, QStringLiteral("mnuFileOpen"))->trigger();
                auto *w = dynamic_cast<frmSWDesign *>(main.activeChild());
                QVERIFY(w);
                QCOMPARE(w->linkType, QStringLiteral("frmAvgBlock"));
                QCOMPARE(w->results().totalCapacity, capacity);
                for (int m = 0; m < 2; ++m)
                    QCOMPARE(control<QLabel>(*w, QStringLiteral("CATotalCapacityLabel_%1").arg(m))->text(),
                             fmt(capacity[std::size_t(m)], u"###0.0"));
                QVERIFY(!w->resultsStale());
                control<QAction>(main, QStringLiteral("mnuFileSave"))->trigger();
                for (QMdiSubWindow *sub : main.mdiArea()->subWindowList())
                    sub->close();
                test::flushDeletes();
            }
        }
        Quenlo::dialogHooks() = {};
        setProgramFolder(m_dir.path());
    }

    void missingZoneFileOpensUnlinked()
    {
        SurfaceWaterProject project;
        project.workingZoneFile = QStringLiteral("gone.zon");
        project.workingZoneDirectory = QStringLiteral("zones");
        project.zoneNumber = 1;
        project.linkType = QStringLiteral("frmAvgBlock");
        const QString path = m_dir.filePath(QStringLiteral("linked.qnv"));
        QVERIFY(saveSurfaceWaterProject(path, project).ok());
        frmSWDesign w;
        QVERIFY(w.readProjectFile(path));
        QCOMPARE(m_messages, QStringList{localText(2876) + QStringLiteral("\n\n") + localText(2877)});
        QVERIFY(w.linkType.isEmpty());
        QVERIFY(w.workingZoneFile.isEmpty());
        QCOMPARE(w.zoneNumber, 0);
        // A file cut short changes nothing.
        QFile cut(path);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write("Quenlo 3.0\r\nSurface Water Design\r\n");
        cut.close();
        m_messages.clear();
        const SurfaceWaterDesignInputs before = w.inputs();
        QVERIFY(!w.readProjectFile(path));
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(w.inputs(), before);
    }

    void defaultsFileSteps()
    {
        const QString ini = m_dir.filePath(QStringLiteral("qnvsw.ini"));
        {
            frmSWDesign w;
            type(w, "WASurfaceAreaText", QStringLiteral("1234"));
            QVERIFY(w.saveINIFile());
        }
        const auto lines = readTextLines(ini);
        QVERIFY(lines);
        QCOMPARE(lines->size(), 38);
        const frmSWDesign n;
        QCOMPARE(n.inputs().surfaceArea, 1234.0);
        QVERIFY(m_messages.isEmpty());

        // Cut short: said once, naming the file; a new window keeps the built-in defaults.
        QVERIFY(writeTextLines(ini, lines->mid(0, 20)));
        frmSWDesign broken;
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("qnvsw.ini")));
        QCOMPARE(broken.inputs().surfaceArea, SurfaceWaterDesignInputs{}.surfaceArea);

        // Not writable (a folder in its place): the reason and what it means for new designs.
        QVERIFY(QFile::remove(ini));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("qnvsw.ini")));
        m_messages.clear();
        QVERIFY(!broken.saveINIFile());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(QStringLiteral("qnvsw.ini")));
        QVERIFY(m_messages[0].endsWith(QStringLiteral("\n\nNew surface water designs keep the defaults they had.")));
        QVERIFY(QDir(ini).removeRecursively());
    }
};

QTEST_MAIN(TestSWDesign)
#include "test_frmSWDesign.moc"
