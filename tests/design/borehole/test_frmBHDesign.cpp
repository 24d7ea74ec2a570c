// The borehole design window driven by objectName, with the real engine: a new window's
// defaults, the golden one-zone Calculate in both unit systems, the tower slider and
// up-downs, the refusals, the input pages in both unit systems and the unit switch.

#include "design/borehole/boreholeWindows.h"
#include "design/borehole/frmBHDesign.h"
#include "engine/modResource.h"
#include "loads/loadsWindows.h"
#include "shell/Quenlo.h"
#include "shell/prompts.h"
#include "tests/design/borehole/goldenDesign.h"
#include "tests/support/widgetTests.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <cmath>

using namespace quenlo;
using quenlo::test::officeZone;

namespace {

// One prompt the hook recorded: its text and its icon, so a test can check both the wording and
// whether it was an information or a warning.
struct Message
{
    QString text;
    QMessageBox::Icon icon;
};

} // namespace

// Qt Test runs each private slot below as one test, calling init before each one; m_messages is
// shared by all of them and is filled only by the prompt hook set up in initTestCase.
class TestBHDesign : public QObject
{
    Q_OBJECT

    std::vector<Message> m_messages;

    // Every helper below finds its control through this lookup by objectName, so the tests never
    // depend on how the window lays its widgets out.
    template <class T>
    static T *get(const QWidget &w, const QString &name)
    {
        return quenlo::test::control<T>(w, name);
    }
    // text reads a label and box reads a line edit; both return the text exactly as shown, so the
    // expected strings include the window's rounding.
    static QString text(const QWidget &w, const QString &name) { return get<QLabel>(w, name)->text(); }
    static QString box(const QWidget &w, const QString &name) { return get<QLineEdit>(w, name)->text(); }
    // The window takes a value as soon as the text changes, with no focus change: fluidEntries
    // reads 212 back straight after typing it.
    static void type(const QWidget &w, const QString &name, const QString &value)
    {
        get<QLineEdit>(w, name)->setText(value);
    }
    // Sends a FocusOut straight to the control, so the window's leave handling runs (for example,
    // a 0 becomes 32 °F) even when the window is hidden and the control never had focus.
    static void leave(QWidget *control)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control, &out);
    }
    static void leave(const QWidget &w, const QString &name) { leave(get<QWidget>(w, name)); }
    // The click is handled before click returns, so results, labels and recorded messages can be
    // checked on the next line.
    static void calculate(const QWidget &w) { get<QPushButton>(w, QStringLiteral("CACalculateCommand"))->click(); }
    // The Button role of the Calculate button's palette; tests compare it with staleColour to see
    // whether the shown results are out of date.
    static QColor buttonColour(const QWidget &w)
    {
        return get<QPushButton>(w, QStringLiteral("CACalculateCommand"))->palette().color(QPalette::Button);
    }
    // The WindowText role is what the result columns use for the cooling, heating and grey
    // colours.
    static QColor textColour(const QWidget &w, const QString &name)
    {
        return get<QWidget>(w, name)->palette().color(QPalette::WindowText);
    }
    // Texts only, in the order they were shown, so a list can be compared with QCOMPARE or joined
    // with '|' into a failure message.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message &m : m_messages)
            texts << m.text;
        return texts;
    }
    // No label or box of the window shows a value that is not a number.
    static void verifyNothingShowsNaN(const QWidget &w)
    {
        // The search ignores case, so "nan", "NaN", "inf" and "-inf" are all caught; the failure
        // names the offending object.
        for (const QLabel *l : w.findChildren<QLabel *>()) {
            QVERIFY2(!l->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive), qPrintable(l->objectName()));
            QVERIFY2(!l->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive), qPrintable(l->objectName()));
        }
        for (const QLineEdit *e : w.findChildren<QLineEdit *>()) {
            QVERIFY2(!e->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive), qPrintable(e->objectName()));
            QVERIFY2(!e->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive), qPrintable(e->objectName()));
        }
    }
    // The one-zone office design's results, in English units whatever the display shows; index 0
    // is cooling and index 1 heating. Lengths are checked to within 1e-3 and temperatures and COPs
    // to within 1e-6.
    static void verifyGolden(const frmBHDesign &w)
    {
        const BoreholeDesignResults &r = w.results();
        QCOMPARE(r.count, 4);
        QVERIFY(std::abs(r.lengths[0] - 4802.96260) < 1e-3);
        QVERIFY(std::abs(r.lengths[1] - 2344.53661) < 1e-3);
        QVERIFY(std::abs(r.outletTemp[0] - 95.035703) < 1e-6);
        QVERIFY(std::abs(r.outletTemp[1] - 44.248760) < 1e-6);
        QVERIFY(std::abs(r.unitCOP[0] - 3.9077765) < 1e-6);
        QVERIFY(std::abs(r.unitCOP[1] - 3.5679698) < 1e-6);
    }

private slots:
    // Runs once before any test: it registers the window types and sets the C locale, so numbers
    // formatted or parsed through the default QLocale use '.' and match strings such as "85.0".
    void initTestCase()
    {
        registerLoadsWindows();
        registerBoreholeWindows();
        QLocale::setDefault(QLocale::c());
        // If the resource library does not load, the whole test case stops here.
        QVERIFY(LoadLocalLibrary(0x409));
        // Messages are recorded; a question is answered Cancel.
        promptHook()
            = [this](const QString &t, const QString &, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
                  // A call whose buttons are anything but Ok alone counts as a question: it is
                  // answered Cancel and not recorded, so an empty m_messages also passes when a
                  // question was asked.
                  if (buttons != QMessageBox::Ok)
                      return QMessageBox::Cancel;
                  m_messages.push_back({t, icon});
                  return QMessageBox::Ok;
              };
    }
    // Clears the hook so no later prompt calls a lambda that captures this test object.
    void cleanupTestCase() { promptHook() = {}; }
    // Each test then counts only the messages its own actions produced.
    void init() { m_messages.clear(); }

    // Each listed name must resolve to a child widget; QVERIFY2 reports the first name that is
    // missing.
    void everyControlIsNamed()
    {
        frmBHDesign w;
        const QStringList names{"BHPicture",
                                "BHTabs",
                                "CATitleFrame",
                                "CATopLabel_0",
                                "CATopLabel_1",
                                "CATotalLengthLabel_2",
                                "CABoreholeLengthLabel_1",
                                "CABoreholeNumberLabel_0",
                                "CAUnitInletLabel_0",
                                "CAUnitOutletLabel_1",
                                "CATotalCapacityLabel_0",
                                "CAPeakLoadLabel_1",
                                "CAPeakDemandLabel_0",
                                "CAPumpCOPLabel_0",
                                "CASystemCOPLabel_1",
                                "CAFlowRateLabel_0",
                                "CASoilTempChangeLabel_1",
                                "CACondenserCapacityLabel_0",
                                "CACoolingTowerFlowRateLabel_2",
                                "CACoolingTowerRangeLabel_0",
                                "CACoolingTowerHoursLabel_2",
                                "CAPercentHybridLabel_0",
                                "CAPercentHybridLabel_1",
                                "CAHybridFrame",
                                "CAHybridSlider_0",
                                "CACondenserCapacityUpDown",
                                "CACoolingRangeUpDown",
                                "CACoolingTowerFlowRateUpDown",
                                "CACalculateCommand",
                                "MetricCheck",
                                "imgLinkLight_0",
                                "imgLinkLight_8",
                                "FLFrame_3",
                                "FLInletTempLabel_1",
                                "FLInletTempText_0",
                                "FLdegCLabel_1",
                                "FLFlowRateLabel",
                                "FLFlowRateText",
                                "FLFlowRateUnitsLabel",
                                "FLFluidTypeLabel",
                                "FLFluidTypeCombo",
                                "FLPercentAntifreezeText",
                                "FLPercentAntifreezeUpDown",
                                "FLPercentLabel",
                                "FLSpecificHeatLabel",
                                "FLSpecificHeatText",
                                "FLSpecificHeatUnitsLabel",
                                "FLDensityLabel",
                                "FLFluidDensityText",
                                "FLDensityUnitsLabel",
                                "FLTablesButton",
                                "SOFrame_2",
                                "SOGroundTempLabel",
                                "SOGroundTempText",
                                "SOGroundTempUnitsLabel",
                                "SOThermalConductivityLabel",
                                "SOThermalConductivityText",
                                "SOThermalConductivityUnitsLabel",
                                "SOThermalDiffusivityLabel",
                                "SOThermalDiffusivityText",
                                "SOThermalDiffusivityUnitsLabel",
                                "SOSoilCommand_0",
                                "SOSoilCommand_1",
                                "PIFrame_6",
                                "PIThermalResistanceLabel",
                                "PIThermalResistanceText",
                                "PIThermalResistanceUnitsLabel",
                                "PIPipeResistanceLabel_3",
                                "PIPipeResistanceText",
                                "PIPipeResistanceUnitsLabel",
                                "PIPipeResistanceCombo_0",
                                "PIPipeResistanceCombo_1",
                                "PIPipeDiameterCombo",
                                "PIPipeDiameterLabel_1",
                                "PIPipeDiameterText_0",
                                "PIPipeDiameterUnitsLabel_1",
                                "PIPipeTablesCommand",
                                "PIConfigurationOption_1",
                                "PIPlacementOption_2",
                                "imgBore_4",
                                "PIBoreholeDiameterLabel",
                                "PIBoreholeDiameterText",
                                "PIBoreholeDiameterUnitsLabel",
                                "PIGroutConductivityLabel",
                                "PIGroutConductivityText",
                                "PIGroutThermalConductivityUnitsLabel"};
        // findChild searches all descendants, so controls on pages that are not shown are found
        // too.
        for (const QString &name : names)
            QVERIFY2(w.findChild<QWidget *>(name), qPrintable(name));

        // The tab widget must have exactly these seven pages, in this order and with these titles.
        auto *tabs = get<QTabWidget>(w, QStringLiteral("BHTabs"));
        const QStringList pages{"Calculate", "Fluid", "Soil", "U-Tube", "Pattern", "Extra kW", "Information"};
        QCOMPARE(tabs->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(tabs->tabText(i), pages[i]);
    }

    // A window with no zones and no calculation: the entry defaults, the default pipe choices and
    // the fluid page with Water selected, which disables the antifreeze box.
    void newWindowDefaults()
    {
        frmBHDesign w;
        QCOMPARE(box(w, "FLInletTempText_0"), QStringLiteral("85.0"));
        QCOMPARE(box(w, "FLInletTempText_1"), QStringLiteral("50.0"));
        QCOMPARE(text(w, "CAUnitOutletLabel_0"), QStringLiteral("95.0"));
        QCOMPARE(text(w, "CAUnitOutletLabel_1"), QStringLiteral("44.0"));
        QCOMPARE(text(w, "CABoreholeNumberLabel_0"), QStringLiteral("24"));
        QCOMPARE(box(w, "FLFlowRateText"), QStringLiteral("3.0"));
        QCOMPARE(box(w, "SOGroundTempText"), QStringLiteral("62.0"));
        QCOMPARE(get<QComboBox>(w, "FLFluidTypeCombo")->currentText(), QStringLiteral("Water"));
        QVERIFY(!get<QLineEdit>(w, "FLPercentAntifreezeText")->isEnabled());
        QCOMPARE(box(w, "FLPercentAntifreezeText"), QStringLiteral("100"));
        QCOMPARE(get<QComboBox>(w, "PIPipeDiameterCombo")->currentText(), QStringLiteral("1 1/2 in. ( 37.5 mm )"));
        QCOMPARE(get<QComboBox>(w, "PIPipeResistanceCombo_0")->currentText(), QStringLiteral("SDR11"));
        QVERIFY(get<QRadioButton>(w, "PIConfigurationOption_0")->isChecked());
        QVERIFY(get<QRadioButton>(w, "PIPlacementOption_1")->isChecked());
        QCOMPARE(text(w, "CAPercentHybridLabel_0"), QStringLiteral("0 %"));
        QCOMPARE(text(w, "CATotalLengthLabel_2"), QStringLiteral("Total Length (ft):"));
        QCOMPARE(get<QCheckBox>(w, "MetricCheck")->text(), QStringLiteral("Metric On/Off"));

        // The resistances of the default pipe, bore and grout: the pipe's 0.1058 stored as
        // its box shows it, and the bore's worked out from that.
        QCOMPARE(w.inputs().pipeResistance, 0.106);
        QCOMPARE(box(w, "PIPipeResistanceText"), QStringLiteral("0.106"));
        // The bore's 0.2271333 minus the stored pipe 0.106 leaves about 0.1211 for the grout part,
        // and 0.2271333 is shown to three decimals as 0.227.
        QCOMPARE(box(w, "PIThermalResistanceText"), QStringLiteral("0.227"));
        QVERIFY(std::abs(w.inputs().boreholeResistance - 0.2271333) < 1e-6);

        // Before any calculation the results are stale, the button shows the stale colour, and the
        // length and temperature penalty getters return 0.
        QVERIFY(w.resultsStale());
        QCOMPARE(buttonColour(w), frmBHDesign::staleColour());
        QCOMPARE(w.GetL(0), 0.0);
        QCOMPARE(w.GetTemperaturePenalty(1), 0.0);
        QCOMPARE(w.tower().coolingRange, 10.0);
        QVERIFY(m_messages.empty());
    }

    // setZones alone only marks the results stale; one click sizes the field with no message and
    // takes the button out of the stale colour.
    void goldenCalculate()
    {
        frmBHDesign w;
        w.setZones({officeZone()});
        QVERIFY(w.resultsStale());
        calculate(w);
        QVERIFY2(m_messages.empty(), qPrintable(messageTexts().join(u'|')));
        verifyGolden(w);
        QVERIFY(!w.resultsStale());
        QVERIFY(buttonColour(w) != frmBHDesign::staleColour());

        // Per-bore lengths are the totals over the 24 bores: 4802.96 / 24 = 200.1 and 2344.54 / 24
        // = 97.7. The flows match peak load / 12 × 3.0: 180 / 12 × 3 = 45.0 and 126 / 12 × 3 =
        // 31.5. The cooling COP of 3.9078 appears as 13.3 under the EER/COP caption.
        const std::pair<const char *, const char *> shown[] = {
            {"CATotalLengthLabel_0", "4803.0"},
            {"CATotalLengthLabel_1", "2344.5"},
            {"CABoreholeLengthLabel_0", "200.1"},
            {"CABoreholeLengthLabel_1", "97.7"},
            {"CABoreholeNumberLabel_0", "24"},
            {"CABoreholeNumberLabel_1", "24"},
            {"CAUnitInletLabel_0", "85.0"},
            {"CAUnitInletLabel_1", "50.0"},
            {"CAUnitOutletLabel_0", "95.0"},
            {"CAUnitOutletLabel_1", "44.2"},
            {"CATotalCapacityLabel_0", "216.0"},
            {"CATotalCapacityLabel_1", "168.0"},
            {"CAPeakLoadLabel_0", "180.0"},
            {"CAPeakLoadLabel_1", "126.0"},
            {"CAPeakDemandLabel_0", "13.5"},
            {"CAPeakDemandLabel_1", "10.4"},
            {"CAPumpCOPLabel_0", "13.3"},
            {"CAPumpCOPLabel_1", "3.6"},
            {"CASystemCOPLabel_0", "13.3"},
            {"CASystemCOPLabel_1", "3.6"},
            {"CAFlowRateLabel_0", "45.0"},
            {"CAFlowRateLabel_1", "31.5"},
            {"CASoilTempChangeLabel_0", "+2.1"},
            {"CASoilTempChangeLabel_1", "+4.3"},
            {"CAPumpCOPLabel_2", "Heat Pump EER/COP:"},
            {"CASystemCOPLabel_2", "System EER/COP:"},
            {"CASoilTempChangeLabel_2", "Ground Temperature Change (°F):"},
        };
        // Each label is compared as UTF-8, so the degree sign in the caption matches.
        for (const auto &[name, value] : shown)
            QCOMPARE(text(w, name), QString::fromUtf8(value));

        // Cooling governs: its column coloured, heating grey, the tower slider free.
        QCOMPARE(textColour(w, "CATopLabel_0"), frmBHDesign::coolingColour());
        QCOMPARE(textColour(w, "CABoreholeLengthLabel_0"), frmBHDesign::coolingColour());
        QCOMPARE(textColour(w, "CATopLabel_1"), frmBHDesign::greyColour());
        QCOMPARE(textColour(w, "CATotalLengthLabel_1"), frmBHDesign::greyColour());
        // The cooling total itself stays black; only the column heading and the per-bore length
        // take the cooling colour.
        QCOMPARE(textColour(w, "CATotalLengthLabel_0"), QColor(Qt::black));
        QVERIFY(get<QSlider>(w, "CAHybridSlider_0")->isEnabled());
        verifyNothingShowsNaN(w);
    }

    // The same design with the metric display: only the shown text changes, while results() still
    // holds English values, as verifyGolden confirms.
    void goldenMetricDisplay()
    {
        frmBHDesign w;
        w.setZones({officeZone()});
        w.setMetricCheck(true);
        calculate(w);
        verifyGolden(w); // stored and calculated in English units whatever is shown
        // Conversions of the English results: 4803.0 ft × 0.3048 = 1463.9 m, 85 °F = 29.4 °C,
        // 216.0 × 0.2931 = 63.3 kW, 45.0 gpm × 3.785 = 170.3 L/min, and a +2.1 °F change is +1.2
        // °C. In metric the cooling column shows the COP itself, 3.9.
        const std::pair<const char *, const char *> shown[] = {
            {"CATotalLengthLabel_0", "1463.9"},
            {"CATotalLengthLabel_1", "714.6"},
            {"CABoreholeLengthLabel_0", "61.0"},
            {"CAUnitInletLabel_0", "29.4"},
            {"CAUnitInletLabel_1", "10.0"},
            {"CAUnitOutletLabel_0", "35.0"},
            {"CAUnitOutletLabel_1", "6.8"},
            {"CATotalCapacityLabel_0", "63.3"},
            {"CAPeakLoadLabel_0", "52.8"},
            {"CAPeakLoadLabel_1", "36.9"},
            {"CAPumpCOPLabel_0", "3.9"},
            {"CAPumpCOPLabel_1", "3.6"},
            {"CAFlowRateLabel_0", "170.3"},
            {"CAFlowRateLabel_1", "119.2"},
            {"CASoilTempChangeLabel_0", "+1.2"},
            {"CASoilTempChangeLabel_1", "+2.4"},
            {"CATotalLengthLabel_2", "Total Length (m):"},
            {"CAPumpCOPLabel_2", "Heat Pump COP:"},
            {"CAFlowRateLabel_2", "System Flow Rate (L/min):"},
        };
        for (const auto &[name, value] : shown)
            QCOMPARE(text(w, name), QString::fromUtf8(value));
        // The input boxes switch too: a specific heat of 1.0 shows as 4.186, a diffusivity of 0.75
        // as 0.070 and the 5 in bore as 127.0 mm.
        QCOMPARE(box(w, "FLInletTempText_0"), QStringLiteral("29.4"));
        QCOMPARE(box(w, "FLSpecificHeatText"), QStringLiteral("4.186"));
        QCOMPARE(box(w, "SOThermalDiffusivityText"), QStringLiteral("0.070"));
        QCOMPARE(box(w, "PIBoreholeDiameterText"), QStringLiteral("127.0"));
    }

    // Calculating first is what gives the slider a design to work from; setValue then stands in
    // for letting the slider go.
    void hybridQuarterThenButton()
    {
        frmBHDesign w;
        w.setZones({officeZone()});
        calculate(w);
        auto *slider = get<QSlider>(w, "CAHybridSlider_0");
        slider->setValue(25); // let go at 25 %: one calculation with a quarter to the tower
        QVERIFY2(m_messages.empty(), qPrintable(messageTexts().join(u'|')));
        QVERIFY(!w.hybridOn());
        const BoreholeDesignResults &r = w.results();
        // With a quarter to the tower the cooling length falls from 4803.0 to 3754.4, the heating
        // length rises from 2344.5 to 2737.2, and the peak load label still shows the whole 180.0.
        QCOMPARE(r.count, 3);
        QVERIFY(std::abs(r.lengths[0] - 3754.40355) < 1e-3);
        QVERIFY(std::abs(r.lengths[1] - 2737.24431) < 1e-3);
        QCOMPARE(text(w, "CATotalLengthLabel_0"), QStringLiteral("3754.4"));
        QCOMPARE(text(w, "CAPeakLoadLabel_0"), QStringLiteral("180.0")); // the whole block peak
        QCOMPARE(text(w, "CAPercentHybridLabel_0"), QStringLiteral("25 %"));
        QCOMPARE(text(w, "CACondenserCapacityLabel_0"), QStringLiteral("56.5"));
        // 56.5155 × 1000 / (60 × 0.1337 × 62.4 × 10) = 11.3, the same heat balance that
        // towerUpDowns checks with an 11-degree range.
        QCOMPARE(text(w, "CACoolingTowerFlowRateLabel_0"), QStringLiteral("11.3"));
        QCOMPARE(text(w, "CACoolingTowerRangeLabel_0"), QStringLiteral("10.0"));
        QCOMPARE(text(w, "CACoolingTowerHoursLabel_0"), QStringLiteral("1200"));
        QCOMPARE(w.tower().hybridPercent, 25);
        QVERIFY(std::abs(w.tower().condenserCapacitySetting - 56.5155) < 1e-3);
        // The capacity up-down cannot go below the sized 56.5155, rounded up to 57.
        QCOMPARE(get<QSpinBox>(w, "CACondenserCapacityUpDown")->minimum(), 57);
        QCOMPARE(slider->value(), 25);
        QVERIFY(slider->isEnabled());
        QVERIFY(!w.resultsStale());

        // The button sizes the field without a tower again; its reset of the slider starts
        // no calculation of its own.
        calculate(w);
        QVERIFY(m_messages.empty());
        verifyGolden(w);
        QCOMPARE(w.tower().hybridPercent, 0);
        QCOMPARE(slider->value(), 0);
        QCOMPARE(text(w, "CAPercentHybridLabel_0"), QStringLiteral("0 %"));
        QCOMPARE(w.tower().condenserCapacitySetting, 0.0);
        // No share, no tower: its values go with the share, and the capacity steps from 0.
        QCOMPARE(text(w, "CACondenserCapacityLabel_0"), QStringLiteral("0.0"));
        QCOMPARE(text(w, "CACoolingTowerFlowRateLabel_0"), QStringLiteral("0.0"));
        QCOMPARE(text(w, "CACoolingTowerHoursLabel_0"), QStringLiteral("0"));
        QCOMPARE(get<QSpinBox>(w, "CACondenserCapacityUpDown")->minimum(), 0);
        QCOMPARE(get<QSpinBox>(w, "CACondenserCapacityUpDown")->value(), 0);

        // Back to 0 %: no tower.
        slider->setValue(30);
        slider->setValue(0);
        QCOMPARE(w.tower().condenserCapacity, 0.0);
        QCOMPARE(w.tower().towerHours, 0.0);
        QCOMPARE(w.tower().towerFlowRate, 0.0);
        QCOMPARE(text(w, "CAPercentHybridLabel_0"), QStringLiteral("0 %"));
        verifyGolden(w);
    }

    // Each step starts from a 25 % tower share; sized keeps that state for comparison.
    void towerUpDowns()
    {
        frmBHDesign w;
        w.setZones({officeZone()});
        calculate(w);
        get<QSlider>(w, "CAHybridSlider_0")->setValue(25);
        const HybridTowerState sized = w.tower();

        // Less flow than the sized capacity needs: the flow stays.
        get<QSpinBox>(w, "CACoolingTowerFlowRateUpDown")->stepDown();
        QCOMPARE(w.tower().towerFlowRate, sized.towerFlowRate);
        QCOMPARE(text(w, "CACoolingTowerFlowRateLabel_0"), QStringLiteral("11.3"));
        QCOMPARE(text(w, "CACondenserCapacityLabel_0"), QStringLiteral("56.5"));

        // A wider range with the same flow: more capacity, fewer hours.
        get<QSpinBox>(w, "CACoolingRangeUpDown")->stepUp();
        QCOMPARE(w.tower().coolingRange, 11.0);
        QVERIFY(w.tower().condenserCapacity > sized.condenserCapacity);
        QVERIFY(w.tower().towerHours < sized.towerHours);
        QCOMPARE(text(w, "CACoolingTowerRangeLabel_0"), QStringLiteral("11.0"));

        // A larger condenser: the flow follows from the heat balance.
        auto *capacity = get<QSpinBox>(w, "CACondenserCapacityUpDown");
        // 80 × 1000 / (60 × 0.1337 × 62.4 × 11) ≈ 14.53, compared to within 1e-9, so the window
        // uses these exact factors.
        capacity->setValue(80);
        QCOMPARE(w.tower().condenserCapacity, 80.0);
        QCOMPARE(text(w, "CACondenserCapacityLabel_0"), QStringLiteral("80.0"));
        QVERIFY(std::abs(w.tower().towerFlowRate - 80.0 * 1000 / (60 * 0.1337 * 62.4 * 11)) < 1e-9);
        QVERIFY(!w.resultsStale()); // the tower does not enter the bore length

        // In metric the capacity is typed in kW.
        w.setMetricCheck(true);
        QCOMPARE(capacity->minimum(), 17); // 56.5155 × 0.2931 = 16.6
        capacity->setValue(30);
        QVERIFY(std::abs(w.tower().condenserCapacity - 30 / 0.2931) < 1e-9);
        verifyNothingShowsNaN(w);
    }

    // With no zones, moving the slider gives one information message, puts the slider and share
    // back to 0 and sizes nothing.
    void noLoadInformation()
    {
        frmBHDesign w;
        get<QSlider>(w, "CAHybridSlider_0")->setValue(40); // no zones: the share is reset
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("No load information entered.")});
        QCOMPARE(m_messages[0].icon, QMessageBox::Information);
        QCOMPARE(w.tower().hybridPercent, 0);
        QCOMPARE(get<QSlider>(w, "CAHybridSlider_0")->value(), 0);
        QCOMPARE(text(w, "CAPercentHybridLabel_0"), QStringLiteral("0 %"));
        QVERIFY(w.resultsStale());

        m_messages.clear();
        // Calculate meets the same refusal when the zones carry no positive load: the same
        // message, and the results stay stale with a length of 0.
        w.setZones({officeZone(0, -1)}); // zones without a positive load
        calculate(w);
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("No load information entered.")});
        QVERIFY(w.resultsStale());
        QCOMPARE(w.GetL(0), 0.0);
    }

    // With no heating load the heating length is 0, and its labels show 0.0 rather than a value
    // that is not a number.
    void coolingOnlyBuilding()
    {
        frmBHDesign w;
        w.setZones({officeZone(1, 0)});
        calculate(w);
        QVERIFY2(m_messages.empty(), qPrintable(messageTexts().join(u'|')));
        QVERIFY(w.results().lengths[0] > 1000);
        QCOMPARE(w.results().lengths[1], 0.0);
        QCOMPARE(text(w, "CATotalLengthLabel_1"), QStringLiteral("0.0"));
        QCOMPARE(text(w, "CASoilTempChangeLabel_1"), QStringLiteral("0.0"));
        QCOMPARE(textColour(w, "CATopLabel_0"), frmBHDesign::coolingColour());
        verifyNothingShowsNaN(w);
    }

    // When the heating length is the longer one, heating takes the colour, the cooling column and
    // the tower captions turn grey, and the tower slider is disabled.
    void heatingGovernsAfterTheButton()
    {
        frmBHDesign w;
        w.setZones({officeZone(0.2, 1)});
        calculate(w);
        QVERIFY(m_messages.empty());
        QVERIFY(w.results().lengths[1] > w.results().lengths[0]);
        QCOMPARE(textColour(w, "CATopLabel_1"), frmBHDesign::heatingColour());
        QCOMPARE(textColour(w, "CABoreholeLengthLabel_1"), frmBHDesign::heatingColour());
        QCOMPARE(textColour(w, "CATopLabel_0"), frmBHDesign::greyColour());
        QCOMPARE(textColour(w, "CATotalLengthLabel_0"), frmBHDesign::greyColour());
        QCOMPARE(textColour(w, "CACondenserCapacityLabel_2"), frmBHDesign::greyColour());
        QVERIFY(!get<QSlider>(w, "CAHybridSlider_0")->isEnabled());
    }

    // which selects one of the setups in refusals; start is the text the single warning must begin
    // with.
    void refusals_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("start");
        QTest::newRow("pipes that do not fit the bore")
            << 0 << QStringLiteral("The borehole thermal resistance must be greater than zero");
        QTest::newRow("a pattern without rows")
            << 1 << QStringLiteral("The bore pattern must have at least one row and one column.");
        QTest::newRow("a zero length-equation denominator")
            << 2 << QStringLiteral("The mean fluid temperature plus the temperature penalty");
    }

    // The golden calculation runs first, so before holds valid results; each setup then has to
    // mark them stale, and the second Calculate must warn once and leave them as they were.
    void refusals()
    {
        QFETCH(int, which);
        QFETCH(QString, start);
        frmBHDesign w;
        w.setZones({officeZone()});
        calculate(w);
        const BoreholeDesignResults before = w.results();
        switch (which) {
        case 0:
            // Two 1.9 in pipes need 3.8 in, so a 3 in bore gives a bore resistance of 0, shown as
            // 0.000.
            type(w, "PIBoreholeDiameterText", "3"); // narrower than the two 1.9 in pipes
            QCOMPARE(w.inputs().boreholeResistance, 0.0);
            QCOMPARE(box(w, "PIThermalResistanceText"), QStringLiteral("0.000"));
            break;
        case 1: {
            BoreholeDesignInputs in = w.inputs();
            // A pattern with 0 rows gives 0 bores, and the per-bore length is shown as 0.0.
            in.patternRows = {0, 4};
            w.setInputs(in);
            QCOMPARE(text(w, "CABoreholeNumberLabel_0"), QStringLiteral("0"));
            QCOMPARE(text(w, "CABoreholeLengthLabel_0"), QStringLiteral("0.0"));
            break;
        }
        case 2: {
            BoreholeDesignInputs in = w.inputs();
            in.fluidDensity = 1e300; // the fluid leaves as it enters, at 85 °F
            w.setInputs(in);
            type(w, "SOGroundTempText", "82"); // 82 − 85 − (−3) = 0
            break;
        }
        }
        QVERIFY(w.resultsStale());
        calculate(w);
        QCOMPARE(m_messages.size(), std::size_t(1));
        QVERIFY2(m_messages[0].text.startsWith(start), qPrintable(m_messages[0].text));
        QCOMPARE(m_messages[0].icon, QMessageBox::Warning);
        // Both checks together show that a refused calculation neither replaces the stored results
        // nor marks them fresh.
        QVERIFY(w.resultsStale()); // nothing was sized
        QVERIFY(w.results() == before);
        verifyNothingShowsNaN(w);
    }

    // A heating inlet of 70 °F above a 62 °F ground gives one message about the heating load; the
    // heating length is 0, but the cooling design counts as a result, so nothing is stale.
    void aLoadedModeWithoutLength()
    {
        frmBHDesign w;
        w.setZones({officeZone()});
        type(w, "FLInletTempText_1", "70"); // heating fluid warmer than the 62 °F ground
        calculate(w);
        QCOMPARE(m_messages.size(), std::size_t(1));
        QVERIFY(m_messages[0].text.contains(QStringLiteral("the heating load")));
        QCOMPARE(w.results().lengths[1], 0.0);
        QVERIFY(w.results().lengths[0] > 1000);
        QVERIFY(!w.resultsStale()); // the cooling design stands
    }

    // An entry is read while it is typed: 212 is kept, while 212.1 is replaced at once by the 85.0
    // default. A 0 is kept until Return or leaving the box turns it into 32.
    void fluidEntries()
    {
        frmBHDesign w;
        type(w, "FLInletTempText_0", "212");
        QCOMPARE(w.inletTemp(0), 212.0);
        type(w, "FLInletTempText_0", "212.1");
        QCOMPARE(w.inletTemp(0), 85.0);
        QCOMPARE(box(w, "FLInletTempText_0"), QStringLiteral("85.0"));
        type(w, "FLInletTempText_0", "0");
        QCOMPARE(w.inletTemp(0), 0.0);
        QTest::keyClick(get<QLineEdit>(w, "FLInletTempText_0"), Qt::Key_Return);
        QCOMPARE(w.inletTemp(0), 32.0);
        QCOMPARE(box(w, "FLInletTempText_0"), QStringLiteral("32.0"));
        // A lone "-" reads as 0 until the box is left; -5 on the heating inlet is stored as 55.
        type(w, "FLInletTempText_1", "-");
        QCOMPARE(w.inletTemp(1), 0.0);
        leave(w, "FLInletTempText_1");
        QCOMPARE(w.inletTemp(1), 32.0);
        type(w, "FLInletTempText_1", "-5");
        QCOMPARE(w.inletTemp(1), 55.0);

        // The flow rate is kept to two decimals: 3.456 becomes 3.46. An entry of 250 is replaced
        // at once by 3.0, and a 0 is replaced when the box is left.
        type(w, "FLFlowRateText", "3.456");
        QCOMPARE(w.flowRate(), 3.46);
        type(w, "FLFlowRateText", "250");
        QCOMPARE(w.flowRate(), 3.0);
        QCOMPARE(box(w, "FLFlowRateText"), QStringLiteral("3.0"));
        type(w, "FLFlowRateText", "0");
        QCOMPARE(w.flowRate(), 0.0);
        leave(w, "FLFlowRateText");
        QCOMPARE(w.flowRate(), 3.0);

        // Fluid type: another listed fluid keeps the properties; Water sets them.
        auto *combo = get<QComboBox>(w, "FLFluidTypeCombo");
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits it itself to reach the window's handler.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(w.inputs().fluidType, 1);
        QVERIFY(get<QLineEdit>(w, "FLPercentAntifreezeText")->isEnabled());
        // The antifreeze share accepts 25, but 120 is replaced by 20.
        type(w, "FLPercentAntifreezeText", "25");
        QCOMPARE(w.inputs().percentAntifreeze, 25.0);
        type(w, "FLPercentAntifreezeText", "120");
        QCOMPARE(w.inputs().percentAntifreeze, 20.0);
        type(w, "FLSpecificHeatText", "0.9");
        type(w, "FLFluidDensityText", "64");
        QCOMPARE(w.inputs().fluidSpecificHeat, 0.9);
        QCOMPARE(w.inputs().fluidDensity, 64.0);
        // Editing the combo's text marks the fluid as custom at once; the name itself is stored
        // only when the combo's line edit loses focus.
        combo->setEditText(QStringLiteral("Brine 12"));
        QCOMPARE(w.inputs().fluidType, kCustomFluid);
        leave(combo->lineEdit());
        QCOMPARE(w.inputs().customFluidName, QStringLiteral("Brine 12"));
        // Choosing Water again resets the specific heat, density and antifreeze and disables the
        // antifreeze box.
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(w.inputs().fluidType, 0);
        QCOMPARE(w.inputs().fluidSpecificHeat, 1.0);
        QCOMPARE(w.inputs().fluidDensity, 62.4);
        QCOMPARE(w.inputs().percentAntifreeze, 100.0);
        QVERIFY(!get<QLineEdit>(w, "FLPercentAntifreezeText")->isEnabled());

        // Metric entries.
        w.setMetricCheck(true);
        QCOMPARE(get<QLabel>(w, "FLdegCLabel_0")->text(), QStringLiteral("°C"));
        QCOMPARE(box(w, "FLSpecificHeatText"), QStringLiteral("4.186"));
        type(w, "FLInletTempText_1", "-5");
        QCOMPARE(w.inletTemp(1), 23.0);
        type(w, "FLSpecificHeatText", "4.184");
        QCOMPARE(w.inputs().fluidSpecificHeat, 4.184 / 4.186);
        type(w, "FLFlowRateText", "11.356");
        QCOMPARE(w.flowRate(), 11.36 / 3.785412);
        // A 0 °C left in the box becomes the 32 °F floor, which is 0 °C, so the box still shows
        // 0.0.
        type(w, "FLInletTempText_0", "0");
        leave(w, "FLInletTempText_0");
        QCOMPARE(w.inletTemp(0), 32.0);
        QCOMPARE(box(w, "FLInletTempText_0"), QStringLiteral("0.0"));
    }

    // Ground temperature: 0 is kept while typing and becomes 32 on leaving, and 213 is replaced at
    // once by the 62.0 default. Conductivity keeps 1000 but replaces 1000.01 with 1.3. A
    // diffusivity of 0 becomes 0.75 on leaving.
    void soilEntries()
    {
        frmBHDesign w;
        type(w, "SOGroundTempText", "0");
        QCOMPARE(w.GetGroundTemp(), 0.0);
        leave(w, "SOGroundTempText");
        QCOMPARE(w.GetGroundTemp(), 32.0);
        type(w, "SOGroundTempText", "213");
        QCOMPARE(w.GetGroundTemp(), 62.0);
        QCOMPARE(box(w, "SOGroundTempText"), QStringLiteral("62.0"));
        type(w, "SOThermalConductivityText", "1000");
        QCOMPARE(w.inputs().soilConductivity, 1000.0);
        type(w, "SOThermalConductivityText", "1000.01");
        QCOMPARE(w.inputs().soilConductivity, 1.3);
        type(w, "SOThermalDiffusivityText", "0");
        QCOMPARE(w.inputs().soilDiffusivity, 0.0);
        leave(w, "SOThermalDiffusivityText");
        QCOMPARE(w.inputs().soilDiffusivity, 0.75);
        QCOMPARE(box(w, "SOThermalDiffusivityText"), QStringLiteral("0.75"));

        // The soil page shows and reads metric values when the window is metric.
        w.setMetricCheck(true);
        QCOMPARE(get<QLabel>(w, "SOThermalConductivityUnitsLabel")->text(), QStringLiteral("W/(m*K)"));
        QCOMPARE(box(w, "SOThermalDiffusivityText"), QStringLiteral("0.070"));
        QCOMPARE(box(w, "SOThermalConductivityText"), QStringLiteral("2.25"));
        type(w, "SOThermalConductivityText", "1731");
        // The replacement 1.3 is stored as its box reads it back.
        QVERIFY(std::abs(w.inputs().soilConductivity - 2.25 * 0.5777892) < 1e-12);
        QCOMPARE(box(w, "SOThermalConductivityText"), QStringLiteral("2.25"));
        type(w, "SOGroundTempText", "10");
        QCOMPARE(w.GetGroundTemp(), 50.0);
        type(w, "SOGroundTempText", "0");
        leave(w, "SOGroundTempText");
        QCOMPARE(w.GetGroundTemp(), 32.0);
    }

    void pipeEntries()
    {
        frmBHDesign w;
        // The grout's share of the bore resistance under the default pipe; each check below that
        // drops or rejects the pipe part compares with it.
        const double grout = w.inputs().boreholeResistance - w.inputs().pipeResistance;

        // Letters in the pipe resistance: 0, shown as 0.000 on leaving; the grout alone remains.
        type(w, "PIPipeResistanceText", "abc");
        QCOMPARE(w.inputs().pipeResistance, 0.0);
        leave(w, "PIPipeResistanceText");
        QCOMPARE(box(w, "PIPipeResistanceText"), QStringLiteral("0.000"));
        QVERIFY(std::abs(w.inputs().boreholeResistance - grout) < 1e-12);

        // A typed borehole resistance of 0 or above 1000 is replaced by the computed one.
        type(w, "PIThermalResistanceText", "1500");
        leave(w, "PIThermalResistanceText");
        QVERIFY(std::abs(w.inputs().boreholeResistance - grout) < 1e-12);
        // 1000 is the largest borehole resistance the box keeps; anything above it, like 0, gives
        // way to the computed value.
        type(w, "PIThermalResistanceText", "1000");
        leave(w, "PIThermalResistanceText");
        QCOMPARE(w.inputs().boreholeResistance, 1000.0);
        type(w, "PIThermalResistanceText", "0");
        leave(w, "PIThermalResistanceText");
        QVERIFY(std::abs(w.inputs().boreholeResistance - grout) < 1e-12);

        // 12 in is taken while typing and becomes 5 in on leaving.
        type(w, "PIBoreholeDiameterText", "12");
        QCOMPARE(w.inputs().boreholeDiameter, 12.0);
        leave(w, "PIBoreholeDiameterText");
        QCOMPARE(w.inputs().boreholeDiameter, 5.0);
        QCOMPARE(box(w, "PIBoreholeDiameterText"), QStringLiteral("5.00"));

        // The flow type recomputes the pipe resistance from the engine.
        auto *flowType = get<QComboBox>(w, "PIPipeResistanceCombo_1");
        flowType->setCurrentIndex(2);
        emit flowType->activated(2);
        QCOMPARE(w.inputs().flowType, 2);
        // Stored as its box shows it, to three decimals.
        QCOMPARE(w.inputs().pipeResistance, std::round(*pipeResistanceFor(0, 2, 1.9, 1.55) * 1000.0) / 1000.0);

        // A larger pipe that does not fit: the size goes back.
        auto *size = get<QComboBox>(w, "PIPipeDiameterCombo");
        // Size index 0 sets a 1.05 in outer diameter and shows a 0.86 in inner one.
        size->setCurrentIndex(0);
        emit size->activated(0);
        QCOMPARE(w.inputs().pipeDiameters[0], 1.05);
        QCOMPARE(box(w, "PIPipeDiameterText_1"), QStringLiteral("0.86"));
        // In a 3.5 in bore, size index 3 needs a 3.80 in configuration: one warning quoting both
        // diameters, and both the combo and the stored size go back to index 0.
        type(w, "PIBoreholeDiameterText", "3.5");
        m_messages.clear();
        size->setCurrentIndex(3);
        emit size->activated(3);
        QCOMPARE(m_messages.size(), std::size_t(1));
        QVERIFY(m_messages[0].text.contains(QStringLiteral("Borehole Diameter:  3.50 in")));
        QVERIFY(m_messages[0].text.contains(QStringLiteral("Diameter of Selected Pipe Configuration:  3.80 in")));
        QCOMPARE(w.inputs().pipeSize, 0);
        QCOMPARE(size->currentIndex(), 0);
        QCOMPARE(w.inputs().pipeDiameters[0], 1.05);

        // Metric entries.
        w.setMetricCheck(true);
        type(w, "PIGroutConductivityText", "12");
        QVERIFY(std::abs(w.inputs().groutConductivity - 6.9334704) < 1e-6);
        type(w, "PIGroutConductivityText", "20");
        QVERIFY(std::abs(w.inputs().groutConductivity - 1.47 * 0.5777892) < 1e-12); // 0.85 as shown
        QCOMPARE(box(w, "PIGroutConductivityText"), QStringLiteral("1.47"));
        type(w, "PIPipeDiameterText_1", "25");
        QVERIFY(std::abs(w.inputs().pipeDiameters[1] - 0.984252) < 1e-6);
        verifyNothingShowsNaN(w);
    }

    // The two unit systems give the same refusal message, each with its own units and rounding.
    void pipeFitMessage_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("bore");
        QTest::addColumn<QString>("bundle");
        QTest::newRow("English") << false << QStringLiteral("5.00 in") << QStringLiteral("5.37 in");
        QTest::newRow("metric") << true << QStringLiteral("127.0 mm") << QStringLiteral("136.5 mm");
    }

    // Choosing the double U-tube in the default bore is refused with one message in the current
    // units, and the single U-tube stays selected.
    void pipeFitMessage()
    {
        QFETCH(bool, metric);
        QFETCH(QString, bore);
        QFETCH(QString, bundle);
        frmBHDesign w;
        w.setMetricCheck(metric);
        const double before = w.inputs().boreholeResistance;
        const QString shownBefore = box(w, "PIThermalResistanceText");
        get<QRadioButton>(w, "PIConfigurationOption_1")->click();
        QCOMPARE(m_messages.size(), std::size_t(1));
        QCOMPARE(m_messages[0].text,
                 QStringLiteral("The selected pipes will not fit in a borehole of this diameter.\n\n"
                                "Borehole Diameter:  ")
                     + bore + QStringLiteral("\nDiameter of Selected Pipe Configuration:  ") + bundle);
        QCOMPARE(w.inputs().pipeConfiguration, 0);
        QVERIFY(get<QRadioButton>(w, "PIConfigurationOption_0")->isChecked());
        // The single U-tube's resistances again: in metric the pipe's is stored as its box
        // shows it in m*K/W (0.061), so only the shown bore resistance is the same.
        if (!metric)
            QVERIFY(std::abs(w.inputs().boreholeResistance - before) < 1e-12);
        QCOMPARE(box(w, "PIThermalResistanceText"), shownBefore);

        // In a wider bore the double U-tube is taken.
        m_messages.clear();
        // 5.33 in and 135.4 mm are the widened bores for the two unit systems; the double U-tube
        // is then taken with a positive bore resistance.
        type(w, "PIBoreholeDiameterText", metric ? "135.4" : "5.33");
        get<QRadioButton>(w, "PIConfigurationOption_1")->click();
        QVERIFY(m_messages.empty());
        QCOMPARE(w.inputs().pipeConfiguration, 1);
        QVERIFY(w.inputs().boreholeResistance > 0);
    }

    // Switching units twice, once with fresh results and once after an edit has made them stale,
    // keeps every input, the tower state, the results, the stale flag and the button colour.
    void unitSwitchKeepsEveryValue()
    {
        frmBHDesign w;
        w.setZones({officeZone()});
        type(w, "FLInletTempText_0", "86.37");
        type(w, "SOThermalConductivityText", "1.234");
        type(w, "PIGroutConductivityText", "0.987");
        calculate(w);
        get<QSlider>(w, "CAHybridSlider_0")->setValue(25);
        get<QSpinBox>(w, "CACondenserCapacityUpDown")->setValue(70);
        for (bool stale : {false, true}) {
            if (stale)
                type(w, "PIPipeResistanceText", "0.0987");
            QCOMPARE(w.resultsStale(), stale);
            const BoreholeDesignInputs inputs = w.inputs();
            const HybridTowerState tower = w.tower();
            const BoreholeDesignResults results = w.results();
            const QColor colour = buttonColour(w);
            w.setMetricCheck(true);
            // 86.37 °F shows as 30.2 °C and comes back as 86.4, while the stored inputs still
            // compare equal, so only the displayed text is converted.
            QCOMPARE(box(w, "FLInletTempText_0"), QStringLiteral("30.2"));
            QVERIFY(w.inputs() == inputs);
            QVERIFY(w.tower() == tower);
            QCOMPARE(buttonColour(w), colour);
            w.setMetricCheck(false);
            QCOMPARE(box(w, "FLInletTempText_0"), QStringLiteral("86.4"));
            QVERIFY(w.inputs() == inputs);
            QVERIFY(w.tower() == tower);
            QVERIFY(w.results() == results);
            QCOMPARE(w.resultsStale(), stale);
            QCOMPARE(buttonColour(w), colour);
        }
        QVERIFY(m_messages.empty());
    }

    // The results sit at the frame's left, captions just wide enough: a dialog centred over
    // the main window leaves them in sight instead of an empty stretch of frame.
    void resultRowsKeepToTheLeft()
    {
        // The window is shown and sized so captions and columns have real widths; processEvents
        // lets the layout settle after the results are filled in.
        frmBHDesign w;
        w.setZones({officeZone()});
        w.resize(700, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        calculate(w);
        QCoreApplication::processEvents();
        auto *frame = get<QWidget>(w, "CATitleFrame");
        // The widest preferred width among the caption labels (names ending in "_2") is the limit;
        // every caption may be at most 8 pixels wider than it.
        int widest = 0;
        for (QLabel *caption : frame->findChildren<QLabel *>())
            if (caption->objectName().endsWith(QLatin1String("_2")))
                widest = std::max(widest, caption->sizeHint().width());
        for (QLabel *caption : frame->findChildren<QLabel *>())
            if (caption->objectName().endsWith(QLatin1String("_2")))
                QVERIFY2(caption->width() <= widest + 8, qPrintable(caption->objectName()));
        const QLabel *heating = get<QLabel>(w, "CATotalLengthLabel_1");
        // The right edge of the heating total, mapped into frame coordinates, must lie within the
        // left three quarters of the frame.
        QVERIFY(heating->mapTo(frame, QPoint(heating->width(), 0)).x() < frame->width() * 3 / 4);
    }

    // Under Xvfb with QUENLO_SHOT_DIR set: pictures of every page of a calculated design.
    // A window on its own destroyed while a box of the U-tube page (or another page) holds
    // the focus: the box's focus loss reaches no handler of the half-destroyed window.
    void destroyedWhileAPageBoxHasTheFocus()
    {
        // One focused box from each of several pages, each with a fresh window.
        for (const char *name : {"PIThermalResistanceText", "PIPipeDiameterText_0", "PIBoreholeDiameterText",
                                 "FLInletTempText_0", "SOGroundTempText"}) {
            // Created on the heap so it can be deleted while one of its boxes still has the focus.
            auto *w = new frmBHDesign;
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            auto *edit = w->findChild<QLineEdit *>(QLatin1String(name));
            if (!edit)
                QFAIL(name);
            // The page holding the box is made current so that the box is visible and can take the
            // focus.
            auto *tabs = get<QTabWidget>(*w, QStringLiteral("BHTabs"));
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(edit))
                    tabs->setCurrentIndex(i);
            edit->setFocus();
            // Focus arrives through the event loop, so the check is retried until it holds.
            QTRY_VERIFY2(edit->hasFocus(), name);
            // A 0 gives a leave handler something to replace if the focus loss during deletion
            // ever reached it; the test passes when the delete completes without a crash.
            edit->setText(QStringLiteral("0"));
            delete w;
        }
    }

    // Runs only when QUENLO_SHOT_DIR is set: it saves the first four pages of a calculated design,
    // the 25 % tower view, the metric view and the design inside the main window.
    void screenshot()
    {
        const QString dir = qEnvironmentVariable("QUENLO_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("QUENLO_SHOT_DIR not set");
        frmBHDesign w;
        w.setWindowTitle(QStringLiteral("Borehole Design Project #1"));
        w.setZones({officeZone()});
        w.resize(w.sizeHint());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        calculate(w);
        auto *tabs = get<QTabWidget>(w, "BHTabs");
        for (int i = 0; i < 4; ++i) {
            tabs->setCurrentIndex(i);
            // A short wait lets the newly shown page paint before it is grabbed.
            QTest::qWait(50);
            QVERIFY(w.grab().save(QDir(dir).filePath(QStringLiteral("borehole_page%1.png").arg(i))));
        }
        tabs->setCurrentIndex(0);
        get<QSlider>(w, "CAHybridSlider_0")->setValue(25);
        QTest::qWait(50);
        QVERIFY(w.grab().save(QDir(dir).filePath(QStringLiteral("borehole_tower25.png"))));
        w.setMetricCheck(true);
        QTest::qWait(50);
        QVERIFY(w.grab().save(QDir(dir).filePath(QStringLiteral("borehole_metric.png"))));

        // The same design in the main window, opened by File > New Borehole.
        Quenlo main;
        main.resize(1100, 800);
        main.show();
        main.hideSplash();
        // NewBorehole_Click must return a borehole design window; the cast gives null otherwise,
        // and the QVERIFY after it then fails.
        auto *design = dynamic_cast<frmBHDesign *>(main.NewBorehole_Click());
        QVERIFY(design);
        design->setZones({officeZone()});
        calculate(*design);
        QTest::qWait(100);
        QVERIFY(main.grab().save(QDir(dir).filePath(QStringLiteral("borehole_main.png"))));
    }
};

// Creates the application and runs the slots; the moc include is required because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestBHDesign)
#include "test_frmBHDesign.moc"
