// The average block loads window, offscreen and by objectName: its defaults and unit
// switch, the design condition and block load entries, the heat pump lists and the
// rating of the chosen pump, re-rating, clearing, the zone file commands and closing.
// Questions, messages and file dialogs are answered from scripts.
#include "engine/ModLoadsIO.h"
#include "engine/ModPumpsIO.h"
#include "engine/modResource.h"
#include "loads/frmAvgBlock.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "shell/ShellState.h"
#include "tests/loads/ScriptedLoadsWindow.h"
#include "tests/support/prompts.h"
#include "tests/support/programFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace quenlo;

namespace {

using TestWindow = test::ScriptedLoadsWindow<frmAvgBlock>;
using test::flatPump;
using test::SeriesData;
using test::writeLibrary;
using test::writeTwoMakers;

bool finiteText(const QString &t)
{
    bool ok = false;
    // Parses with the default locale, which initTestCase fixes to US English, so "12.0" and "1e5"
    // read as numbers. A box counts as finite only when its text parses and the value is neither
    // infinite nor NaN. ratingGuards uses this to check that degenerate pumps never put "inf" or
    // "nan" into a box.
    const double v = QLocale().toDouble(t, &ok);
    return ok && std::isfinite(v);
}

} // namespace

// Each private slot is one QTest function: initTestCase runs once before all of them, init before
// each, and cleanupTestCase once at the end. m_dir is the temporary program folder. The zones
// files and the pump library are written under it, and it lives as long as the test object.
class TestFrmAvgBlock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Puts back the two-maker library of writeTwoMakers (Acme GX and HX, Bolt GX). Several tests
    // rewrite the library with other pumps or delete it, and the next test must not inherit that.
    void freshLibrary()
    {
        // The folder is removed first so that no series file from a narrower library written by an
        // earlier test survives next to the new PumpList.qnv.
        QDir(pumpsFolder()).removeRecursively();
        writeTwoMakers();
    }

private slots:
    void initTestCase()
    {
        // Expected texts such as "85.0" and "7.570824" use a dot as the decimal separator. The
        // default locale must therefore be set before any window formats or parses a number.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dir.isValid());
        // The program folder is laid out with a zones subfolder, which the save, open and import
        // tests write into.
        QVERIFY(test::layOutProgramFolder(m_dir.path(), {QStringLiteral("zones")}));
        QVERIFY(LoadLocalLibrary(0x409, m_dir.path()));
        // Set last, after the folder and its library are in place; init then writes the pump
        // library with the program folder already pointing here.
        setProgramFolder(m_dir.path());
    }
    // Runs before every test function, so each starts from the same two-maker library regardless
    // of what the previous one wrote or deleted.
    void init() { freshLibrary(); }
    // Clears the program folder setting so nothing still points into the temporary directory once
    // it is removed.
    void cleanupTestCase() { setProgramFolder(QString()); }

    // ---- Load, defaults and the unit switch

    void defaultsAndTheirMetricDisplay()
    {
        // The constructor of ScriptedLoadsWindow already ran Form_Load, so these are the values
        // right after loading. They are 85 °F cooling inlet, 50 °F heating inlet and 3 gpm/ton,
        // with the first series of the first maker active.
        TestWindow w;
        QCOMPARE(w.objectName(), QStringLiteral("frmAvgBlock"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Average Block Loads"));
        QCOMPARE(w.text("LOInletTempText_0"), QStringLiteral("85.0"));
        QCOMPARE(w.text("LOInletTempText_1"), QStringLiteral("50.0"));
        QCOMPARE(w.text("FLFlowRateText"), QStringLiteral("3.0"));
        QCOMPARE(w.ctl<QLabel>("LOSpecLabel_5")->text(), QStringLiteral("Unit Inlet (°F):"));
        QCOMPARE(w.ctl<QLabel>("LOFlowRateUnitsLabel")->text(), QStringLiteral("gpm/ton"));
        QCOMPARE(w.ctl<QLabel>("LOFlowRateLabel")->text(), QStringLiteral("Flow Rate:"));
        QCOMPARE(w.activeSeries, QStringLiteral("AcmeGX"));
        // Save, Print and Import stay disabled until a zone exists, while New is the one command
        // available on an empty window.
        QVERIFY(!w.saveEnabled());
        QVERIFY(!w.ctl("LOPrintCommand")->isEnabled());
        QVERIFY(!w.ctl("LOImportCommand")->isEnabled());
        QVERIFY(w.ctl("LONewCommand")->isEnabled());
        QVERIFY(!w.settingUnits);
        QVERIFY(w.messages.isEmpty());

        // Metric display of the same stored values. (85 − 32) / 1.8 = 29.44 shows as "29.4", (50 −
        // 32) / 1.8 = 10.0, and 3 × 3.785412 = 11.36 shows as "11.4". The factor 3.785412 follows
        // from the "metric flow" row, where 7.570824 stores 2.0.
        w.setMetricCheck(true);
        QCOMPARE(w.text("LOInletTempText_0"), QStringLiteral("29.4"));
        QCOMPARE(w.text("LOInletTempText_1"), QStringLiteral("10.0"));
        QCOMPARE(w.text("FLFlowRateText"), QStringLiteral("11.4"));
        QCOMPARE(w.ctl<QLabel>("LOSpecLabel_5")->text(), QStringLiteral("Unit Inlet (°C):"));
        QCOMPARE(w.ctl<QLabel>("LOFlowRateUnitsLabel")->text(), QStringLiteral("(L/min)/3.5kW"));
        // Switching back must show exactly the original texts, which proves the switch only
        // rewrote the display and did not store the rounded metric values.
        w.setMetricCheck(false);
        QCOMPARE(w.text("LOInletTempText_0"), QStringLiteral("85.0"));
        QCOMPARE(w.text("LOInletTempText_1"), QStringLiteral("50.0"));
        QCOMPARE(w.text("FLFlowRateText"), QStringLiteral("3.0"));
        QCOMPARE(w.inletTemp(0), 85.0);
        QCOMPARE(w.inletTemp(1), 50.0);
        QCOMPARE(w.flowRate, 3.0);
        // A unit switch is not an edit: Save stays disabled. settingUnits must be false again, or
        // later typing in the boxes would be seen while the flag is still set.
        QVERIFY(!w.saveEnabled());
        QVERIFY(!w.settingUnits);
    }

    // Every stored value gets more digits than either unit system shows. If a switch read a
    // rounded box back into storage, the zone or the design conditions would differ after the
    // round trip.
    void unitSwitchAndBackKeepsEveryStoredValue()
    {
        TestWindow w;
        // New creates zone 0 with its pump record, which the direct writes below fill in.
        w.click("LONewCommand");
        // Values whose displays are rounded in both unit systems.
        w.inletTemp(0) = 84.123;
        w.inletTemp(1) = 51.987;
        w.flowRate = 2.987;
        Zone &z = w.ZoneList(0);
        for (int k = 0; k < 4; ++k) {
            z.gains(k, 0) = 12.34567 + k;
            z.gains(k, 1) = 9.87654 + k;
        }
        z.days = 5.55;
        z.hours(0) = 1234;
        z.hours(1) = 987;
        z.title = QStringLiteral("Block A");
        MiniPump &p = w.zonePump();
        p.customPump = 0;
        p.name = QStringLiteral("A1");
        for (int m = 0; m <= 1; ++m) {
            p.capacity(m) = 33.333 + m;
            p.watts(m) = 2.7777;
            p.efficiency(m) = 3.14159;
            p.flowRate(m) = 8.3333;
            p.plf(m) = 0.4567;
            p.elt(m) = 66.666 + m;
        }
        // Selects zone 0 in the list so its values are the ones on show while the units change.
        w.ctl<QListWidget>("LOZoneList")->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        // Cleared so that any switch that marks the zone as changed would show up as an enabled
        // Save.
        w.ctl<QPushButton>("LOSaveCommand")->setEnabled(false);

        const Zone before = w.ZoneList(0);
        // Captures the window by reference, so each call reads the current design conditions
        // rather than a copy taken here.
        const auto conditions = [&w] { return std::tuple(w.inletTemp(0), w.inletTemp(1), w.flowRate); };
        const auto beforeConditions = conditions();
        // Both directions are run twice, so a drift that only appears on a second conversion is
        // caught too.
        for (const bool metric : {true, false, true, false}) {
            w.setMetricCheck(metric);
            QVERIFY(w.ZoneList(0) == before);
            QVERIFY(conditions() == beforeConditions);
            QVERIFY(!w.saveEnabled());
            QVERIFY(!w.settingUnits);
        }
        // Showing the window again (activation) rewrites the conditions without storing them.
        w.setMetricCheck(true);
        // Form_Activate redraws the boxes in the current (metric) units. The check that follows
        // proves that redrawing writes text only and leaves the stored design conditions
        // untouched.
        w.Form_Activate();
        QVERIFY(conditions() == beforeConditions);
        // 12.34567 × 0.2931 = 3.6185, rounded to one decimal.
        QCOMPARE(w.text("LOGainsText_0"), QStringLiteral("3.6")); // 12.34567 x 0.2931
    }

    // ---- Design conditions

    void designConditionEntries_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        // Fahrenheit inlet limits are 0 to 212. An entry above 212 is replaced by the default, and
        // 0 is kept while typing (it is repaired only on Enter or leaving). Letters store 0 but
        // their text stays in the box.
        QTest::newRow("213 F replaced") << false << "LOInletTempText_0"
                                        << "213" << 85.0 << "85.0";
        QTest::newRow("212 F accepted") << false << "LOInletTempText_0"
                                        << "212" << 212.0 << "212";
        QTest::newRow("0 F while typing") << false << "LOInletTempText_0"
                                          << "0" << 0.0 << "0";
        QTest::newRow("letters store 0") << false << "LOInletTempText_1"
                                         << "abc" << 0.0 << "abc";
        // Celsius entries are converted before the range check. 100 °C → 212 °F is accepted, while
        // 101 °C and −18 °C (−0.4 °F) fall outside 0..212. They are replaced by 55 °F for heating,
        // not the 50 °F shown at load, displayed as (55 − 32) / 1.8 = 12.8, and by 85 °F (29.4)
        // for cooling.
        QTest::newRow("101 C heating replaced") << true << "LOInletTempText_1"
                                                << "101" << 55.0 << "12.8";
        QTest::newRow("100 C accepted") << true << "LOInletTempText_1"
                                        << "100" << 212.0 << "100";
        QTest::newRow("-18 C replaced") << true << "LOInletTempText_1"
                                        << "-18" << 55.0 << "12.8";
        QTest::newRow("-18 C cooling replaced") << true << "LOInletTempText_0"
                                                << "-18" << 85.0 << "29.4";
        // Flow limit is 212 per ton, with 3.0 as the replacement. Metric 900 / 3.785412 = 237.8 is
        // over the limit, so 3.0 is stored and shown as 11.4, while 7.570824 / 3.785412 = 2.0 is
        // accepted.
        QTest::newRow("empty flow") << false << "FLFlowRateText"
                                    << "" << 0.0 << "";
        QTest::newRow("flow 212 accepted") << false << "FLFlowRateText"
                                           << "212" << 212.0 << "212";
        QTest::newRow("flow 212.1 replaced") << false << "FLFlowRateText"
                                             << "212.1" << 3.0 << "3.0";
        QTest::newRow("metric flow replaced") << true << "FLFlowRateText"
                                              << "900" << 3.0 << "11.4";
        QTest::newRow("metric flow") << true << "FLFlowRateText"
                                     << "7.570824" << 2.0 << "7.570824";
    }

    // Typing (setText) alone stores the entry. The stored value is compared with a tolerance
    // because Celsius and litre entries pass through floating-point conversion.
    void designConditionEntries()
    {
        QFETCH(bool, metric);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        TestWindow w;
        w.setMetricCheck(metric);
        w.type(control, typed);
        // A name ending in _0 is the cooling inlet and any other inlet box is the heating one; the
        // flow box maps to flowRate.
        const double value = control == QLatin1String("FLFlowRateText") ? w.flowRate
            : control.endsWith(u'0')                                    ? w.inletTemp(0)
                                                                        : w.inletTemp(1);
        QVERIFY2(std::abs(value - stored) < 1e-9, qPrintable(QString::number(value)));
        QCOMPARE(w.text(control), shown);
        // Typing a design condition never enables Save by itself. Only the repair on Enter or on
        // leaving does, as zeroRepairsOnEnterAndLeaving shows.
        QVERIFY(!w.saveEnabled());
    }

    // A 0 °F inlet, kept while typing, becomes 32.0 once Enter is pressed, and that repair enables
    // Save.
    void zeroRepairsOnEnterAndLeaving()
    {
        TestWindow w;
        w.type("LOInletTempText_0", "0");
        w.enter("LOInletTempText_0");
        QCOMPARE(w.inletTemp(0), 32.0);
        QCOMPARE(w.text("LOInletTempText_0"), QStringLiteral("32.0"));
        QVERIFY(w.saveEnabled());

        // An empty metric flow box is repaired on leaving to the stored default of 3.0, shown
        // converted as 11.4, and Save is enabled.
        TestWindow m;
        m.setMetricCheck(true);
        m.type("FLFlowRateText", "");
        m.leave("FLFlowRateText");
        QCOMPARE(m.flowRate, 3.0);
        QCOMPARE(m.text("FLFlowRateText"), QStringLiteral("11.4"));
        QVERIFY(m.saveEnabled());

        // Leaving a box that was not edited re-rates nothing and marks nothing.
        TestWindow idle;
        // Focus-out events on untouched boxes must neither re-rate the pump nor mark the zone
        // changed.
        idle.leave("LOInletTempText_1");
        idle.leave("FLFlowRateText");
        QVERIFY(!idle.saveEnabled());
    }

    // Cooling gains of 36 and heating gains of 24 are entered before A1 is picked, so the pump has
    // rated flows to scale.
    void editedConditionsReRateThePump()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        w.type("LOGainsText_4", "24");
        w.click("LOSelectCommand");
        w.click("LOSelectPumpCommand");
        QCOMPARE(w.zonePump().name, QStringLiteral("A1"));
        const double before = w.zonePump().flowRate(0);
        w.type("FLFlowRateText", "2.0");
        w.leave("FLFlowRateText");
        // Lowering the design flow from 3.0 to 2.0 per ton on leaving scales the pump's cooling
        // flow by 2/3: the box shows 9.0 × 2/3 = 6.0.
        QCOMPARE(w.zonePump().flowRate(0), before * 2.0 / 3.0);
        QCOMPARE(w.text("LOFlowRateText_0"), QStringLiteral("6.0"));
    }

    // ---- Block load entry

    void blockLoadEntries_data()
    {
        // Each row gives the units, the box, the typed text, the box text afterwards, the stored
        // value and whether Save got enabled.
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // the box afterwards
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("saved"); // LOSaveCommand enabled by the entry
        // Metric gains are stored in kBtu/h, so 10 kW is stored as 10 / 0.2931 = 34.12. Negative
        // gains store 0 and rewrite the box to "0.0", while an emptied box stores 0 but leaves the
        // box and Save alone until focus leaves it.
        QTest::newRow("metric gains") << true << "LOGainsText_2"
                                      << "10"
                                      << "10" << 10 / 0.2931 << true;
        QTest::newRow("negative gains") << false << "LOGainsText_5"
                                        << "-3"
                                        << "0.0" << 0.0 << true;
        QTest::newRow("cleared gains") << false << "LOGainsText_0"
                                       << ""
                                       << "" << 0.0 << false;
        // In English units the cooling efficiency box takes an EER, stored as a COP: 13.6 / 3.412
        // = 3.986. Metric cooling and any heating entry are stored as typed.
        QTest::newRow("EER typed") << false << "LOCOPText_0"
                                   << "13.6"
                                   << "13.6" << 13.6 / 3.412 << true;
        QTest::newRow("metric COP") << true << "LOCOPText_0"
                                    << "4.0"
                                    << "4.0" << 4.0 << true;
        QTest::newRow("heating COP") << false << "LOCOPText_1"
                                     << "3.2"
                                     << "3.2" << 3.2 << true;
        // Days per week outside 0..7 are replaced by 7.0. Letters store −1 without marking
        // anything, and leaving the box repairs that (see leavingRepairsWhatWasTyped).
        QTest::newRow("days 8") << false << "LODaysperWeekText"
                                << "8"
                                << "7.0" << 7.0 << true;
        QTest::newRow("days 7") << false << "LODaysperWeekText"
                                << "7"
                                << "7" << 7.0 << true;
        QTest::newRow("days -2") << false << "LODaysperWeekText"
                                 << "-2"
                                 << "7.0" << 7.0 << true;
        QTest::newRow("days letter") << false << "LODaysperWeekText"
                                     << "x"
                                     << "x" << -1.0 << false;
        // Part-load factors are clamped to 0..1 and redrawn with two decimals.
        QTest::newRow("plf 1.5") << false << "LOPLFText_0"
                                 << "1.5"
                                 << "1.00" << 1.0 << true;
        QTest::newRow("plf -0.1") << false << "LOPLFText_1"
                                  << "-0.1"
                                  << "0.00" << 0.0 << true;
        // Metric load-side temperatures convert before the 0..212 °F check. 100 °C stores 212,
        // while 101 °C and −20 °C are replaced by 67 °F, shown as (67 − 32) / 1.8 = 19.4. Letters
        // store 0 without enabling Save.
        QTest::newRow("metric load temp 100") << true << "LOInletLoadsTempText_2"
                                              << "100"
                                              << "100" << 212.0 << true;
        QTest::newRow("metric load temp 101") << true << "LOInletLoadsTempText_2"
                                              << "101"
                                              << "19.4" << 67.0 << true;
        QTest::newRow("metric load temp -20") << true << "LOInletLoadsTempText_3"
                                              << "-20"
                                              << "19.4" << 67.0 << true;
        QTest::newRow("load temp letters") << false << "LOInletLoadsTempText_0"
                                           << "q"
                                           << "q" << 0.0 << false;
        QTest::newRow("metric power") << true << "LOPowerText_1"
                                      << "2.5"
                                      << "2.5" << 2.5 << true;
        // Metric pump flow is stored per gallon: 37.85412 / 3.785412 = 10.0.
        QTest::newRow("metric flow") << true << "LOFlowRateText_0"
                                     << "37.85412"
                                     << "37.85412" << 10.0 << true;
        // A number too large for a double stores 0, keeps the typed text and marks nothing.
        QTest::newRow("overflow") << false << "LOCapacityText_0"
                                  << "1e999"
                                  << "1e999" << 0.0 << false;
    }

    // One zone is created and Save is disabled before typing, so the saved column reflects the
    // single entry and nothing that New did.
    void blockLoadEntries()
    {
        QFETCH(bool, metric);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        QFETCH(bool, saved);
        TestWindow w;
        w.setMetricCheck(metric);
        w.click("LONewCommand");
        w.ctl<QPushButton>("LOSaveCommand")->setEnabled(false);
        w.type(control, typed);
        QCOMPARE(w.text(control), shown);
        // The control's suffix selects the stored value. Gains boxes 0..3 are gains(k, 0) and 4..7
        // are gains(k − 4, 1), so LOGainsText_5 is gains(1, 1). Load temperature boxes 2 and 3 map
        // to elt(0) and elt(1).
        const int index = control.section(u'_', 1).toInt();
        const Zone &z = w.ZoneList(0);
        const MiniPump &p = *z.pump;
        double value = 0;
        if (control.startsWith(QLatin1String("LOGainsText")))
            value = z.gains(index % 4, index / 4);
        else if (control == QLatin1String("LODaysperWeekText"))
            value = z.days;
        else if (control.startsWith(QLatin1String("LOCOPText")))
            value = p.efficiency(index);
        else if (control.startsWith(QLatin1String("LOPLFText")))
            value = p.plf(index);
        else if (control.startsWith(QLatin1String("LOInletLoadsTempText")))
            value = p.elt(index % 2);
        else if (control.startsWith(QLatin1String("LOPowerText")))
            value = p.watts(index);
        else if (control.startsWith(QLatin1String("LOFlowRateText")))
            value = p.flowRate(index);
        else if (control.startsWith(QLatin1String("LOCapacityText")))
            value = p.capacity(index);
        // Seventeen significant digits in the failure message show exact conversion results such
        // as 10 / 0.2931.
        QVERIFY2(std::abs(value - stored) < 1e-9, qPrintable(QString::number(value, 'g', 17)));
        QCOMPARE(w.saveEnabled(), saved);
    }

    // Typing an empty gains box marks nothing; leaving it writes "0.0" back and enables Save.
    void leavingRepairsWhatWasTyped()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.ctl<QPushButton>("LOSaveCommand")->setEnabled(false);
        w.type("LOGainsText_0", "");
        QVERIFY(!w.saveEnabled());
        w.leave("LOGainsText_0");
        QCOMPARE(w.text("LOGainsText_0"), QStringLiteral("0.0"));
        QVERIFY(w.saveEnabled());

        // Letters in days store −1 while typing, and focus-out repairs it to 7.0.
        w.type("LODaysperWeekText", "x");
        QCOMPARE(w.ZoneList(0).days, -1.0);
        w.leave("LODaysperWeekText");
        QCOMPARE(w.ZoneList(0).days, 7.0);
        QCOMPARE(w.text("LODaysperWeekText"), QStringLiteral("7.0"));

        // A letter load temperature leaves elt(0) at 0, shown as "0.0". After a metric switch,
        // leaving the same box redraws it as (0 − 32) / 1.8 = −17.8 without changing the stored 0.
        w.type("LOInletLoadsTempText_0", "q");
        w.leave("LOInletLoadsTempText_0");
        QCOMPARE(w.text("LOInletLoadsTempText_0"), QStringLiteral("0.0"));
        w.setMetricCheck(true);
        w.leave("LOInletLoadsTempText_0");
        QCOMPARE(w.text("LOInletLoadsTempText_0"), QStringLiteral("-17.8"));
        QCOMPARE(w.zonePump().elt(0), 0.0);

        // An emptied power box is repaired to "0.00", using two decimals as for other power
        // values.
        w.type("LOPowerText_0", "");
        w.leave("LOPowerText_0");
        QCOMPARE(w.text("LOPowerText_0"), QStringLiteral("0.00"));
    }

    void hoursEntries()
    {
        // Hours are stored as qint16. Entries round half to even (2.5 → 2, 2.6 → 3) and leading
        // digits are kept ("12abc" → 12). Negatives become 0 and the box is rewritten, and entries
        // beyond 32767 are refused (see the existing note), leaving the previous 32767.
        const struct
        {
            const char *typed;
            qint16 stored;
            const char *shown;
        } cases[] = {
            {"2.6", 3, "2.6"}, {"2.5", 2, "2.5"},         {"12abc", 12, "12abc"},   {"abc", 0, "abc"},
            {"-5", 0, "0"},    {"32767", 32767, "32767"}, {"40000", 32767, "32767"}}; // beyond 16 bits: refused, the stored value stays
        TestWindow w;
        w.click("LONewCommand");
        for (const auto &c : cases) {
            w.type("LOHoursText_1", QLatin1String(c.typed));
            QCOMPARE(w.ZoneList(0).hours(1), c.stored);
            QCOMPARE(w.text("LOHoursText_1"), QLatin1String(c.shown));
        }
        // Leaving a box whose text stored 0 rewrites it to "0".
        w.type("LOHoursText_0", "abc");
        w.leave("LOHoursText_0");
        QCOMPARE(w.text("LOHoursText_0"), QStringLiteral("0"));
    }

    // A library pump keeps customPump 0 and its maker label. The first hand-typed value turns it
    // into a custom pump: maker and series names are cleared and the inlet frames hidden.
    void editingAValueMakesThePumpCustom()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        w.click("LOSelectCommand");
        w.click("LOSelectPumpCommand");
        QCOMPARE(w.zonePump().customPump, qint16(0));
        QVERIFY(!w.ctl<QCheckBox>("LOCustomPumpCheck")->isChecked());
        QCOMPARE(w.ctl<QLabel>("LODetailsLabel_1")->text(), QStringLiteral("Acme"));

        w.type("LOCapacityText_0", "50");
        QVERIFY(w.ctl<QCheckBox>("LOCustomPumpCheck")->isChecked());
        QCOMPARE(w.zonePump().customPump, qint16(1));
        QVERIFY(w.zonePump().mfgName.isEmpty());
        QVERIFY(w.zonePump().seriesName.isEmpty());
        QCOMPARE(w.ctl<QLabel>("LODetailsLabel_1")->text(), QStringLiteral("Custom Pump"));
        QVERIFY(!w.ctl("LOInletAirFrame")->isVisibleTo(&w));
        QVERIFY(!w.ctl("LOInletWaterFrame")->isVisibleTo(&w));
        // The check cannot be cleared by a click.
        w.ctl<QCheckBox>("LOCustomPumpCheck")->click();
        QVERIFY(w.ctl<QCheckBox>("LOCustomPumpCheck")->isChecked());
    }

    // Only one zone is allowed: after New, the New command is disabled and a second click adds
    // nothing. Clear asks one question; answered No, the zone is still removed and New becomes
    // available again.
    void newAndClear()
    {
        TestWindow w;
        QVERIFY(!w.ctl("LOZoneFrame")->isVisibleTo(&w));
        w.click("LONewCommand");
        QCOMPARE(w.zoneNumber, 1);
        QVERIFY(!w.ctl("LONewCommand")->isEnabled());
        QVERIFY(w.ctl("LOZoneFrame")->isVisibleTo(&w));
        w.click("LONewCommand"); // disabled: nothing
        QCOMPARE(w.ctl<QListWidget>("LOZoneList")->count(), 1);
        w.answers << QMessageBox::No;
        w.click("LOClearCommand");
        QCOMPARE(w.questions.size(), 1);
        QCOMPARE(w.ctl<QListWidget>("LOZoneList")->count(), 0);
        QCOMPARE(w.zoneNumber, 0);
        QVERIFY(w.ctl("LONewCommand")->isEnabled());
        QVERIFY(!w.ctl("LOZoneFrame")->isVisibleTo(&w));
    }

    // ---- Heat pump lists, selection and rating

    void pumpListsFromTheLibrary()
    {
        TestWindow w;
        // Maker and series entries carry a leading space, which currentText comparisons must
        // include. The first maker and its first series load with two pumps in the table.
        QCOMPARE(w.entries("LOMfgCombo"), (QStringList{QStringLiteral(" Acme"), QStringLiteral(" Bolt")}));
        QCOMPARE(w.ctl<QComboBox>("LOMfgCombo")->currentText(), QStringLiteral(" Acme"));
        QCOMPARE(w.entries("LOSeriesCombo"), (QStringList{QStringLiteral(" GX"), QStringLiteral(" HX")}));
        QCOMPARE(w.pumpTable.size(0), qint16(2));
        QCOMPARE(w.pumpTable(0, 0)->name, QStringLiteral("A1"));

        // An active series that is gone falls back to the first series.
        w.activeSeries = QStringLiteral("BoltZZ");
        w.InitializeHeatPumpLists();
        QCOMPARE(w.activeSeries, QStringLiteral("AcmeGX"));
    }

    void seriesOfTheSameNameUnderAnotherMaker()
    {
        // Acme and Bolt both have a series shown as "GX". Only the file names AcmeGX and BoltGX
        // tell them apart, which is why activeSeries is checked rather than the combo text.
        TestWindow w;
        w.click("LONewCommand");
        w.click("LOSelectCommand");
        QVERIFY(w.ctl("LOSelectFrame")->isVisibleTo(&w));
        QCOMPARE(w.entries("LOPumpNameCombo"), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));

        // Bolt shown, its GX picked: Bolt's series, not Acme's.
        w.pick("LOMfgCombo", 1);
        QCOMPARE(w.entries("LOSeriesCombo"), QStringList{QStringLiteral(" GX")});
        QCOMPARE(w.activeSeries, QStringLiteral("AcmeGX")); // a maker alone changes nothing
        w.pick("LOSeriesCombo", 0);
        QCOMPARE(w.activeSeries, QStringLiteral("BoltGX"));
        QCOMPARE(w.entries("LOPumpNameCombo"), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));

        // Acme shown, its GX picked: Acme's, although Bolt's comes later in the list.
        w.pick("LOMfgCombo", 0);
        w.pick("LOSeriesCombo", 0);
        QCOMPARE(w.activeSeries, QStringLiteral("AcmeGX"));
        QCOMPARE(w.entries("LOPumpNameCombo"), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));

        w.pick("LOMfgCombo", 1);
        w.pick("LOSeriesCombo", 0);
        // The second pump of Bolt's GX is taken; the zone records maker, series and pump name and
        // the selection frame closes.
        w.ctl<QComboBox>("LOPumpNameCombo")->setCurrentIndex(1);
        w.click("LOSelectPumpCommand");
        QVERIFY(!w.ctl("LOSelectFrame")->isVisibleTo(&w));
        QCOMPARE(w.zonePump().mfgName, QStringLiteral("Bolt"));
        QCOMPARE(w.zonePump().seriesName, QStringLiteral("GX"));
        QCOMPARE(w.zonePump().name, QStringLiteral("B2"));
        QCOMPARE(w.text("LOPumpNameText"), QStringLiteral("B2"));

        // Reopened after a pump was taken: the maker and series last shown.
        w.click("LOSelectCommand");
        QCOMPARE(w.ctl<QComboBox>("LOMfgCombo")->currentText(), QStringLiteral(" Bolt"));
        QCOMPARE(w.ctl<QComboBox>("LOPumpNameCombo")->currentText(), QStringLiteral("B2"));
        w.click("LOCancelCommand");
        // Cancel keeps the table of the series last shown, with Bolt's B1 at (1, 0).
        QCOMPARE(w.pumpTable(1, 0)->name, QStringLiteral("B1"));
    }

    // Expected values: capacity 36 / 0.5 = 72 and heating 72 / 1.2 = 60. Heating part load is 24 /
    // 60 = 0.4 and flows follow the loads (9.0, 6.0). Power is 3 × 72 / 36 = 6 and 2.5 × 60 / 30 =
    // 5. EER 72 / 6 = 12.0, and heating COP 60 / (5 × 3.412) ≈ 3.52, shown as 3.5.
    void workedExampleWithTheMendedPower()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        w.type("LOGainsText_0", "20");
        w.type("LOGainsText_4", "24");
        // Set directly so SetPumpValues sizes the pump from this cooling part-load factor.
        w.zonePump().plf(0) = 0.5;
        // Acme A1: 36 / 30 kBtu/h, 3 / 2.5 kW per unit, R = 1.2.
        w.SetPumpValues(w.pumpTable(0, 0), 1, 0);
        const MiniPump &p = w.zonePump();
        QCOMPARE(p.capacity(0), 72.0);
        QCOMPARE(p.capacity(1), 60.0);
        QCOMPARE(p.flowRate(0), 9.0);
        QCOMPARE(p.flowRate(1), 6.0);
        QCOMPARE(p.plf(0), 0.5);
        QCOMPARE(p.plf(1), 0.4);
        QVERIFY(std::abs(p.watts(0) - 6.0) < 1e-12);
        QVERIFY(std::abs(p.watts(1) - 5.0) < 1e-12); // once by the part-load factor: not 10
        const std::pair<const char *, const char *> shown[]
            = {{"LOCapacityText_0", "72.0"}, {"LOCapacityText_1", "60.0"},  {"LOFlowRateText_0", "9.0"},
               {"LOFlowRateText_1", "6.0"},  {"LOPLFText_0", "0.50"},       {"LOPLFText_1", "0.40"},
               {"LOPowerText_0", "6.00"},    {"LOPowerText_1", "5.00"},     {"LOCOPText_0", "12.0"},
               {"LOCOPText_1", "3.5"},       {"LONumberOfUnitsText_0", "1"}};
        for (const auto &[name, text] : shown)
            QCOMPARE(w.text(QLatin1String(name)), QLatin1String(text));
        // A rated library pump is not custom: no message, Save enabled, check clear.
        QVERIFY(w.saveEnabled());
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(w.zonePump().customPump, qint16(0));
        QVERIFY(!w.ctl<QCheckBox>("LOCustomPumpCheck")->isChecked());
    }

    void ratingGuards()
    {
        // Fewer than one unit, or more than a 16-bit count: one unit, and the box says so.
        for (const int units : {0, -2, 40000}) {
            TestWindow w;
            w.click("LONewCommand");
            w.type("LOGainsText_1", "36");
            w.SetPumpValues(w.pumpTable(0, 0), units, 0);
            QCOMPARE(w.zonePump().number, qint16(1));
            QCOMPARE(w.text("LONumberOfUnitsText_0"), QStringLiteral("1"));
            QCOMPARE(w.text("LONumberOfUnitsText_1"), QStringLiteral("1"));
            QCOMPARE(w.zonePump().capacity(0), 36.0);
        }
        // Units typed in the selection screen, rounded half to even; words give one unit.
        const struct
        {
            const char *typed;
            qint16 units;
        } typed[] = {{"2.5", 2}, {"3.5", 4}, {"units", 1}, {"99999", 1}};
        for (const auto &c : typed) {
            TestWindow w;
            w.click("LONewCommand");
            w.type("LOGainsText_1", "36");
            w.click("LOSelectCommand");
            w.type("LONumberOfUnitsText_1", QLatin1String(c.typed));
            w.click("LOSelectPumpCommand");
            QCOMPARE(w.zonePump().number, c.units);
            QCOMPARE(w.text("LONumberOfUnitsText_0"), QString::number(c.units));
        }

        // A pump without rated flows, one rated at zero power, one with no capacity:
        // nothing infinite reaches the record or the boxes.
        auto noFlow = flatPump(QStringLiteral("N0"), 36, 30, 3, 2.5);
        noFlow->ewt(3)->flowRate(0)->flowRate = 0.0;
        auto noPower = flatPump(QStringLiteral("P0"), 36, 30, 0, 0);
        auto noCapacity = flatPump(QStringLiteral("C0"), 0, 0, 3, 2.5);
        for (const auto &p : {noFlow, noPower, noCapacity}) {
            TestWindow w;
            w.click("LONewCommand");
            w.type("LOGainsText_1", "36");
            w.type("LOGainsText_4", "24");
            w.zonePump().plf(0) = 0.0;
            w.SetPumpValues(p, 1, 0);
            for (const char *name :
                 {"LOCapacityText_0", "LOCapacityText_1", "LOPowerText_0", "LOPowerText_1", "LOCOPText_0",
                  "LOCOPText_1", "LOFlowRateText_0", "LOFlowRateText_1", "LOPLFText_0", "LOPLFText_1"})
                QVERIFY2(finiteText(w.text(QLatin1String(name))), name);
            for (int m = 0; m <= 1; ++m)
                QVERIFY(std::isfinite(w.zonePump().watts(m)) && std::isfinite(w.zonePump().efficiency(m)));
            // A zero part-load factor is replaced by 1.0 during rating.
            QCOMPARE(w.zonePump().plf(0), 1.0);
        }

        // A rating beyond the representable leaves the zone as it was and says so.
        auto huge = flatPump(QStringLiteral("X"), 1e200, 1e200, 3, 3);
        huge->coefficients->capacityCorrection(0, 0) = 1e200;
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        const MiniPump before = w.zonePump();
        w.SetPumpValues(huge, 1, 0);
        QVERIFY(w.zonePump() == before);
        QCOMPARE(w.messages.size(), 1);
    }

    // Selecting a pump through the dialog resets the cooling part-load factor set to 0.3 back to
    // 1.0. It also gives the water-to-water H1 load-side temperatures of 55 and 100, and the water
    // inlet frame is shown in the details.
    void selectingSetsPartLoadAndLoadSideTemperatures()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        w.zonePump().plf(0) = 0.3;
        // Acme HX holds a water-to-water pump: the window's water temperatures go to it.
        w.click("LOSelectCommand");
        w.pick("LOSeriesCombo", 1);
        w.click("LOSelectPumpCommand");
        QCOMPARE(w.zonePump().name, QStringLiteral("H1"));
        QCOMPARE(w.zonePump().pumpType, qint16(1));
        QCOMPARE(w.zonePump().elt(0), 55.0);
        QCOMPARE(w.zonePump().elt(1), 100.0);
        QCOMPARE(w.zonePump().plf(0), 1.0);
        QVERIFY(w.ctl("LOInletWaterFrame")->isVisibleTo(w.ctl("LODetailsFrame")));
    }

    // Save is disabled after selection so that the re-rating checks below show whether they mark
    // the zone.
    void reRating()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        w.click("LOSelectCommand");
        w.click("LOSelectPumpCommand");
        w.ctl<QPushButton>("LOSaveCommand")->setEnabled(false);

        // A new part-load factor rates the pump again.
        w.type("LOPLFText_0", "0.5");
        w.leave("LOPLFText_0");
        QCOMPARE(w.zonePump().capacity(0), 72.0);
        QCOMPARE(w.zonePump().name, QStringLiteral("A1"));

        // The pump is gone from its series: said, and the zone stays as it was.
        writeLibrary({{QStringLiteral("Acme"),
                       {{QStringLiteral("GX"), QStringLiteral("AcmeGX"), {flatPump(QStringLiteral("A9"), 1, 1, 1, 1)}},
                        {QStringLiteral("HX"), QStringLiteral("AcmeHX"), {}}}},
                      {QStringLiteral("Bolt"), {{QStringLiteral("GX"), QStringLiteral("BoltGX"), {}}}}});
        w.InitializeHeatPumpLists();
        const MiniPump before = w.zonePump();
        w.messages.clear();
        w.LOUpdatePumpsCommand_Click();
        QCOMPARE(w.messages, QStringList{QStringLiteral("Zone 0 pump not found in pump list.  No changes made.")});
        QVERIFY(w.zonePump() == before);

        // A custom pump is passed by, and nothing is marked.
        w.type("LOCapacityText_0", "40");
        w.ctl<QPushButton>("LOSaveCommand")->setEnabled(false);
        w.messages.clear();
        w.LOUpdatePumpsCommand_Click();
        QVERIFY(w.messages.isEmpty());
        QVERIFY(!w.saveEnabled());
        QCOMPARE(w.zonePump().capacity(0), 40.0);
    }

    // Unlike flatPump's pumps, T1 has a non-zero capacityCorrection(1, 0). The test checks that a
    // load temperature typed in the details frame survives Return and does not turn the pump into
    // a custom one.
    void detailsAndReturnRateWithTheEditedTemperatures()
    {
        auto p = flatPump(QStringLiteral("T1"), 36, 30, 3, 2.5);
        p->coefficients->capacityCorrection(1, 0) = 0.01;
        writeLibrary({{QStringLiteral("Acme"), {{QStringLiteral("GX"), QStringLiteral("AcmeGX"), {p}}}}});
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "20");
        w.click("LOSelectCommand");
        w.click("LOSelectPumpCommand");
        w.click("LODetailsCommand");
        QVERIFY(w.ctl("LODetailsFrame")->isVisibleTo(&w));
        QVERIFY(w.ctl("LOInletAirFrame")->isVisibleTo(w.ctl("LODetailsFrame")));
        w.type("LOInletLoadsTempText_2", "50");
        QCOMPARE(w.zonePump().elt(0), 50.0);
        w.click("LOReturnCommand");
        QVERIFY(!w.ctl("LODetailsFrame")->isVisibleTo(&w));
        QCOMPARE(w.zonePump().elt(0), 50.0);
        QCOMPARE(w.zonePump().customPump, qint16(0));
    }

    // Clearing leaves an empty custom record: one unit, type 0, no name, load temperatures 67 and
    // 70, all ratings zero. The boxes show zeros in their usual formats (one decimal, or two for
    // power and part load).
    void clearingThePump()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        w.click("LOSelectCommand");
        w.click("LOSelectPumpCommand");
        w.click("LOClearPumpsCommand");
        const MiniPump &p = w.zonePump();
        QCOMPARE(p.customPump, qint16(1));
        QCOMPARE(p.number, qint16(1));
        QCOMPARE(p.pumpType, qint16(0));
        QVERIFY(p.name.isEmpty());
        QCOMPARE(p.elt(0), 67.0);
        QCOMPARE(p.elt(1), 70.0);
        for (int m = 0; m <= 1; ++m)
            QVERIFY(p.capacity(m) == 0 && p.watts(m) == 0 && p.efficiency(m) == 0 && p.flowRate(m) == 0
                    && p.plf(m) == 0);
        const std::pair<const char *, const char *> shown[] = {{"LOCapacityText_0", "0.0"},
                                                               {"LOPowerText_1", "0.00"},
                                                               {"LOCOPText_0", "0.0"},
                                                               {"LOFlowRateText_1", "0.0"},
                                                               {"LOPLFText_0", "0.00"}};
        for (const auto &[name, text] : shown)
            QCOMPARE(w.text(QLatin1String(name)), QLatin1String(text));
        QVERIFY(w.ctl<QCheckBox>("LOCustomPumpCheck")->isChecked());
        QCOMPARE(w.ctl<QLabel>("LODetailsLabel_1")->text(), QStringLiteral("Custom Pump"));
    }

    // Without a pump folder, loading reports one message and leaves every list empty. Each pump
    // command is then clicked, including a pick of index −1, to run against the empty lists. The
    // zone's pump stays custom throughout.
    void emptyOrMissingPumpList()
    {
        QDir(pumpsFolder()).removeRecursively();
        TestWindow w;
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages.first().startsWith(QStringLiteral("Pump file is missing.")));
        QVERIFY(w.entries("LOMfgCombo").isEmpty());
        QVERIFY(w.entries("LOSeriesCombo").isEmpty());
        w.click("LONewCommand");
        w.click("LOSelectCommand");
        QVERIFY(w.entries("LOPumpNameCombo").isEmpty());
        w.pick("LOMfgCombo", -1);
        w.click("LOSelectPumpCommand");
        w.click("LODetailsCommand");
        w.click("LOReturnCommand");
        w.click("LOCancelCommand");
        w.LOUpdatePumpsCommand_Click();
        QCOMPARE(w.zonePump().customPump, qint16(1));

        // A pump list without manufacturers likewise.
        writeLibrary({});
        TestWindow empty;
        QVERIFY(empty.entries("LOMfgCombo").isEmpty());
        QVERIFY(empty.activeSeries.isEmpty());
    }

    // ---- Zone files and closing

    void closingQuestion_data()
    {
        // The answer is carried as an int and cast back to StandardButton in the test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("savePicked");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
        QTest::newRow("no") << int(QMessageBox::No) << false << true;
        QTest::newRow("yes, saved") << int(QMessageBox::Yes) << true << true;
        // Yes with no path scripted makes the Save dialog return an empty name. The save does not
        // happen, and the window stays open.
        QTest::newRow("yes, save cancelled") << int(QMessageBox::Yes) << false << false;
    }

    void closingQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, savePicked);
        QFETCH(bool, closes);
        // Removed first so that QFile::exists reports only what this row saved.
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("zones/closing.zon"));
        QFile::remove(path);
        TestWindow w;
        w.show();
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        w.answers << QMessageBox::StandardButton(answer);
        if (savePicked)
            w.dialogPaths << path;
        // close() returns false when the close is refused. The question names Untitled.zon because
        // no zone file has been chosen yet.
        QCOMPARE(w.close(), closes);
        QCOMPARE(w.questions, QStringList{QStringLiteral("Save Untitled.zon before closing?")});
        QCOMPARE(w.questionTitles, QStringList{QStringLiteral("Save Dialog")});
        QCOMPARE(QFile::exists(path), savePicked);
        QCOMPARE(w.isVisible(), !closes);
        QCOMPARE(w.ZoneList(0).gains(1, 0), 36.0); // nothing discarded while it stays

        // Nothing unsaved, or no zone: no question.
        TestWindow quiet;
        quiet.show();
        QVERIFY(quiet.close());
        QVERIFY(quiet.questions.isEmpty());
    }

    void checkZoneFileAnswers()
    {
        TestWindow w;
        // Without a zone it returns 7 and asks nothing. With a zone, Cancel returns 2, reports
        // that the project was not saved and sets the shell's saveCancelled. Yes with an empty
        // Save dialog returns 6 and sets both the window's and the shell's cancelled flags.
        QCOMPARE(w.checkZoneFile(), 7);
        QVERIFY(w.questions.isEmpty());
        w.click("LONewCommand");
        w.answers << QMessageBox::Cancel;
        QCOMPARE(w.checkZoneFile(), 2);
        QCOMPARE(w.messages, QStringList{QStringLiteral("Project file not saved.")});
        QVERIFY(w.shell.saveCancelled);
        w.shell.saveCancelled = false;
        w.messages.clear();
        w.answers << QMessageBox::Yes; // and the Save dialog cancelled
        QCOMPARE(w.checkZoneFile(), 6);
        QVERIFY(w.zoneSaveCancelled);
        QVERIFY(w.shell.saveCancelled);
        QCOMPARE(w.messages.size(), 1);
    }

    // Metric entries are saved and then opened in a second window. The whole zone must compare
    // equal apart from its name, with the design inlet unchanged and the pump name kept.
    void saveAndReopenKeepsTheValues()
    {
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("zones/block.zon"));
        QFile::remove(path);
        TestWindow w;
        w.setMetricCheck(true);
        w.click("LONewCommand");
        w.type("LOGainsText_1", "10"); // kW
        w.type("LOGainsText_4", "7.5");
        w.type("LOHoursText_0", "1200");
        w.type("LOInletTempText_0", "30");
        w.click("LOSelectCommand");
        w.click("LOSelectPumpCommand");
        w.dialogPaths << path;
        w.click("LOSaveCommand");
        // A successful save disables Save and shows the file name without its folder.
        QVERIFY(!w.saveEnabled());
        QCOMPARE(w.ctl<QLabel>("LOWorkingZoneLabel")->text(), QStringLiteral("block.zon"));
        const Zone saved = w.ZoneList(0);
        const double inlet = w.inletTemp(0);

        TestWindow r;
        r.setMetricCheck(true);
        r.dialogPaths << path;
        r.click("LOOpenCommand");
        QCOMPARE(r.dialogKinds.size(), size_t(1));
        Zone reopened = r.ZoneList(0);
        // The name is copied over so that only the loads, hours and pump are compared.
        reopened.name = saved.name;
        QVERIFY(reopened == saved);
        QCOMPARE(r.inletTemp(0), inlet);
        // 10 kW was stored as 10 / 0.2931 kBtu/h and shows as 10.0 again after the round trip.
        QCOMPARE(r.text("LOGainsText_1"), QStringLiteral("10.0"));
        QCOMPARE(r.text("LOPumpNameText"), QStringLiteral("A1"));
        QVERIFY(!r.saveEnabled());
        // Named in the list as it was before the save; a one-zone file says nothing.
        QCOMPARE(r.ctl<QListWidget>("LOZoneList")->item(0)->text(), QStringLiteral("Zone 1"));
        QVERIFY(r.messages.isEmpty());
    }

    void aZoneFileNameAProjectCannotRecordIsRefused()
    {
        TestWindow w;
        w.click("LONewCommand");
        // A file name built from escaped code points is refused at save: no file is written and
        // Save stays enabled. One message names the file, and the working zone file stays a .zon
        // that does not contain this name.
        const QString name = QStringLiteral("\u0416\u0438\u043b\u043e\u0439.zon");
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("zones/") + name);
        w.dialogPaths << path;
        w.click("LOSaveCommand");
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(w.saveEnabled());
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].contains(QStringLiteral("\u0416\u0438\u043b\u043e\u0439")));
        QVERIFY(w.workingZoneFile.endsWith(QStringLiteral(".zon")) && !w.workingZoneFile.contains(name));
    }

    void openingAMultiZoneFileKeepsItsFirstZone()
    {
        // The reference file is read directly first, so the window's first zone and conditions can
        // be compared with it.
        const QString source
            = qEnvironmentVariable("QUENLO_SOURCE_DIR") + QStringLiteral("/tests/engine/data/three-zones.zon");
        const ReadResult<ZoneFile> file = readZoneFile(source, QString());
        QVERIFY(file.ok());
        QCOMPARE(file.value->zones.size(), size_t(3));

        // The first zone must be kept exactly in both unit systems. One message warns that saving
        // under the same name would drop zones, slot 1 holds no pump, and showing the zone marks
        // nothing.
        for (const bool metric : {false, true}) {
            TestWindow w;
            w.setMetricCheck(metric);
            w.dialogPaths << source;
            w.click("LOOpenCommand");
            QCOMPARE(w.zoneNumber, 1);
            QCOMPARE(w.zoneCount, 1);
            QCOMPARE(w.ctl<QListWidget>("LOZoneList")->count(), 1);
            QCOMPARE(w.ctl<QListWidget>("LOZoneList")->item(0)->text(), QStringLiteral("Zone 1"));
            // Saving it back under its name would drop two zones: the user is told.
            QCOMPARE(w.messages.size(), 1);
            QVERIFY(w.messages[0].startsWith(QStringLiteral("three-zones.zon holds 3 zones")));
            QCOMPARE(w.selectedZone(), 0);
            QCOMPARE(w.getUBoundMvarZoneList(), 1);
            QVERIFY(!w.ZoneList(1).pump);
            Zone first = w.ZoneList(0);
            first.name = file.value->zones[0].name;
            QVERIFY(first == file.value->zones[0]);
            QCOMPARE(w.inletTemp(0), file.value->inletTemp[0]);
            QCOMPARE(w.inletTemp(1), file.value->inletTemp[1]);
            QCOMPARE(w.flowRate, file.value->flowRate);
            QVERIFY(!w.ctl("LONewCommand")->isEnabled());
            QVERIFY(w.ctl("LOPrintCommand")->isEnabled());
            QVERIFY(w.ctl("LOImportCommand")->isEnabled());
            QVERIFY(!w.saveEnabled()); // nothing changed by showing it
            QVERIFY(w.ctl("LOZoneFrame")->isVisibleTo(&w));
            QVERIFY(!w.settingUnits);
        }

        // A cancelled Open dialog changes nothing.
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        w.answers << QMessageBox::No;
        w.click("LOOpenCommand");
        QCOMPARE(w.ZoneList(0).gains(1, 0), 36.0);
        QCOMPARE(w.zoneNumber, 1);
    }

    void importButton()
    {
        TestWindow w;
        w.click("LONewCommand");
        // Disabled so that a failed import can be seen to mark nothing.
        w.ctl<QPushButton>("LOSaveCommand")->setEnabled(false);
        // Another kind of file: said, and nothing read, so nothing marked to save.
        const QString other = QDir(m_dir.path()).filePath(QStringLiteral("zones/loads.txt"));
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        w.dialogPaths << other;
        w.click("LOImportCommand");
        QCOMPARE(w.messages, QStringList{QStringLiteral("Unrecognized loads file type.")});
        QVERIFY(!w.saveEnabled());

        // A recognised loads file fills cooling gains, and the box shows them in the window's
        // "###0.0" format.
        w.dialogPaths << qEnvironmentVariable("QUENLO_SOURCE_DIR") + QStringLiteral("/tests/engine/data/office.gth");
        w.click("LOImportCommand");
        QVERIFY(w.ZoneList(0).gains(1, 0) > 0.0);
        QCOMPARE(w.text("LOGainsText_1"), formatNumber(w.ZoneList(0).gains(1, 0), u"###0.0"));

        // Without a zone nothing is read.
        TestWindow empty;
        empty.dialogPaths << other;
        empty.LOImportCommand_Click();
        QVERIFY(empty.messages.isEmpty());
    }

    void toolButtonsDoNoHarm()
    {
        TestWindow w;
        w.click("LONewCommand");
        w.type("LOGainsText_1", "36");
        const Zone before = w.ZoneList(0);
        // The shell flags make the two tool buttons behave as if the related windows already
        // existed. The test only checks that the zone and button texts stay as they were.
        w.shell.frmEqvHoursCalcExists = true;
        w.click("LOEqvHoursCommand_1");
        w.shell.frmEqvHoursCalcExists = false;
        w.shell.frmImport1Exists = true;
        w.click("LOEqvHoursCommand_1");
        w.click("LOEqvHoursCommand_0");
        // Print asks which report; Cancel prints nothing.
        test::cancelNextDialog();
        w.click("LOPrintCommand");
        QCOMPARE(w.LOPrintOption, 0);
        QVERIFY(w.ZoneList(0) == before);
        QCOMPARE(w.ctl<QPushButton>("LOEqvHoursCommand_0")->text(), QStringLiteral("Calculate Hours"));
        QCOMPARE(w.ctl<QPushButton>("LOEqvHoursCommand_1")->text(), QStringLiteral("Transfer"));
    }

    // An open that reads no zone (an empty or a damaged file) keeps the window's zone file.
    void anOpenWithoutAZoneKeepsTheZoneFile()
    {
        // The helper returns an empty list if either file could not be written, so the size check
        // catches a failed layout.
        const QStringList unread = test::zoneFilesWithoutAZone(m_dir.filePath(QStringLiteral("zones")));
        QCOMPARE(unread.size(), 2);
        // Saves one.zon as the working file, then opens the empty and the damaged file in turn.
        // After each, the working zone file, its folder and the label must be unchanged.
        test::expectZoneFileKeptByOpensWithoutAZone<TestWindow>(m_dir.filePath(QStringLiteral("zones/one.zon")),
                                                                unread);
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestFrmAvgBlock)
#include "test_frmAvgBlock.moc"
