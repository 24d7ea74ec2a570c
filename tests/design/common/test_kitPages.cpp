// The shared Fluid, Soil, Pipe and Extra kW pages on a small design window of their own,
// with the options the horizontal and surface water windows use: replacement values, entry
// rounding, the leading-number repair, the page without the cooling tower and the pipe
// lists that keep typed diameters.

#include "design/common/designWindow.h"
#include "design/common/fluidPage.h"
#include "design/common/pipePage.h"
#include "design/common/pumpPowerPage.h"
#include "design/common/soilPage.h"
#include "engine/modResource.h"
#include "tests/support/widgetTests.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <map>

using namespace quenlo;

namespace {

// Backing store for the four pages. The tests read these fields straight after typing into a box,
// so each page writes its entries here. Temperatures are in °F and powers in kW, whatever units
// are shown.
struct Values
{
    // The metric display converts these, e.g. 85 °F shows as (85 − 32) / 1.8 = 29.44, printed
    // "29.4".
    std::array<double, 2> inletTemp{85.0, 50.0};
    double flowRate = 3.0;
    int fluidType = 1;
    QString customFluidName;
    double percentAntifreeze = 20.0;
    double specificHeat = 0.9;
    double density = 64.0;
    double groundTemp = 62.0;
    double conductivity = 1.3;
    double diffusivity = 0.75;
    // Seven powers, one per EKWPumpPowerText_n box; they start at zero so any nonzero entry comes
    // from typing or derivation.
    std::array<double, 7> power{};
    std::array<double, 3> efficiency{85.0, 85.0, 85.0};
    // Combo index; with 3 the size combo first shows "1 1/2 in. ( 37.5 mm )".
    int pipeSize = 3;
    int pipeType = 1;
    int flowType = 0;
    // Outer then inner diameter in inches. Leaving an inner diameter above the outer one restores
    // 1.55 here.
    std::array<double, 2> diameters{1.9, 1.55};
    double pipeResistance = 0.075;
    int arrangement = 0;
};

// A design window holding nothing but the three pages.
class PageWindow : public DesignWindow
{
public:
    // Each page gets the window, references to its slice of values, a callback that counts stale
    // marks, and its options. pipeOptions defaults so most tests can pass only three.
    PageWindow(FluidPageOptions fluidOptions, SoilPageOptions soilOptions, PumpPowerPageOptions powerOptions,
               PipePageOptions pipeOptions = {})
        : DesignWindow(nullptr)
    {
        // The layout is parented to the window, so every widget added to it is reparented to the
        // window and deleted with it.
        auto *v = new QVBoxLayout(this);
        // The metric check box must be in the window for setMetricCheck to reach
        // MetricCheck_Click.
        v->addWidget(metricCheck());
        fluid = new FluidPage(
            *this,
            {values.inletTemp, values.flowRate, values.fluidType, values.customFluidName, values.percentAntifreeze,
             values.specificHeat, values.density},
            [this] { ++staleMarks; }, fluidOptions);
        // The mode is the index of the box that pushed, e.g. Return in inlet box 1 records
        // {InletEnter, 1}.
        fluid->setPushHandler([this](FluidPage::Push kind, int mode) { pushes.push_back({kind, mode}); });
        soil = new SoilPage(
            *this, {values.groundTemp, values.conductivity, values.diffusivity}, [this] { ++staleMarks; }, soilOptions);
        power = new PumpPowerPage(
            *this, {values.power, values.efficiency}, [this] { ++staleMarks; }, powerOptions);
        pipe = new PipePage(*this,
                            {values.pipeSize, values.pipeType, values.flowType, values.diameters,
                             values.pipeResistance, values.arrangement},
                            [this] { ++staleMarks; }, pipeOptions);
        v->addWidget(fluid);
        v->addWidget(soil);
        v->addWidget(power);
        v->addWidget(pipe);
        // The guard holds settingUnits while captions and values are first put into the boxes.
        // MetricCheck_Click holds it the same way when values are redisplayed.
        const SettingUnitsScope guard(settingUnits);
        pipe->showCaptions();
        pipe->showValues();
        fluid->showCaptions();
        fluid->showValues();
        soil->showCaptions();
        soil->showValues();
        power->showCaptions();
        // The power page is filled through showUnits, not showValues, here and on a unit switch.
        power->showUnits();
    }

    // Always reports a horizontal design; the behaviour differences under test come only from the
    // options passed in.
    DesignKind designKind() const override { return DesignKind::Horizontal; }
    // Redisplays every page in the new units without touching values, so a switch leaves the
    // stored flow at 3.0.
    void MetricCheck_Click() override
    {
        const SettingUnitsScope guard(settingUnits);
        fluid->showValues();
        soil->showValues();
        power->showUnits();
        pipe->showValues();
    }
    // The file, print and close hooks are stubs reporting success so the window can be built
    // without a project.
    bool saveQNVFile(const QString &) override { return true; }
    bool saveINIFile() override { return true; }
    void Print_Click() override { }

    Values values;
    FluidPage *fluid = nullptr;
    SoilPage *soil = nullptr;
    PumpPowerPage *power = nullptr;
    PipePage *pipe = nullptr;
    // Counts calls to the change callbacks; an emptied pipe diameter must not raise it until the
    // box is left.
    int staleMarks = 0;
    std::vector<std::pair<FluidPage::Push, int>> pushes;

protected:
    void activated() override { }
    bool closingStep() override { return true; }
};

// A computed pipe resistance as its box shows it (three decimals, English units).
double shownResistance(double computed) { return std::round(computed * 1000.0) / 1000.0; }

// Looks up a named child line edit; test::control takes the name as a QString.
QLineEdit *box(const QWidget &w, const char *name) { return test::control<QLineEdit>(w, QString::fromLatin1(name)); }

// setText emits textChanged but not textEdited, and sends no focus-out, so only the typing rules
// run, not the leave rules.
void type(const QWidget &w, const char *name, const QString &text) { box(w, name)->setText(text); }

// Sends a focus-out straight to the box without moving focus, so the page's leave rule runs even
// on a hidden window.
void leave(const QWidget &w, const char *name)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box(w, name), &out);
}

// The options of the horizontal window.
SoilPageOptions horizontalSoil() { return {true, 0.75, 0.62, 3}; }
// Options matching the horizontal window's pipe page.
PipePageOptions horizontalPipe() { return {Qt::AlignLeft | Qt::AlignVCenter, 80, true}; }

QString text(const QWidget &w, const char *name) { return box(w, name)->text(); }

// setCurrentIndex alone does not emit activated, and emits nothing when the index is unchanged.
// Emitting activated by hand makes choosing the same size again reach the page.
void choose(const QWidget &w, const char *name, int index)
{
    auto *combo = test::control<QComboBox>(w, QString::fromLatin1(name));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

class TestKitPages : public QObject
{
    Q_OBJECT

private slots:
    // The C locale makes the boxes read and write '.' decimals. Loading the English resource
    // library supplies the combo and label texts the tests compare.
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(LoadLocalLibrary(0x409));
    }

    // 213 is rejected while typing: the stored 85 stays and the box is rewritten "85.0". 212.1 in
    // the second inlet box is accepted as 55, the value that box substitutes for an entry out of
    // range.
    void fluidEntriesFollowTheirRules()
    {
        PageWindow w({}, {}, {});
        type(w, "FLInletTempText_0", QStringLiteral("213"));
        QCOMPARE(w.values.inletTemp[0], 85.0);
        QCOMPARE(box(w, "FLInletTempText_0")->text(), QStringLiteral("85.0"));
        type(w, "FLInletTempText_1", QStringLiteral("212.1"));
        QCOMPARE(w.values.inletTemp[1], 55.0);
        type(w, "FLFlowRateText", QStringLiteral("3.456"));
        QCOMPARE(w.values.flowRate, 3.46); // rounded to hundredths first
        // Emptying the box stores 0 at once; only leaving it puts 3.0 back and pushes
        // FlowLostFocus.
        type(w, "FLFlowRateText", QString());
        QCOMPARE(w.values.flowRate, 0.0);
        leave(w, "FLFlowRateText");
        QCOMPARE(w.values.flowRate, 3.0);
        QCOMPARE(w.pushes.back().first, FluidPage::Push::FlowLostFocus);

        // After the switch, typed values are read as metric: 100 °C is stored as 212 °F, and 4.186
        // kJ/(kg·K) as 1.0 in English units.
        w.setMetricCheck(true);
        QCOMPARE(w.values.flowRate, 3.0); // a unit switch changes no stored value
        QCOMPARE(box(w, "FLInletTempText_0")->text(), QStringLiteral("29.4"));
        type(w, "FLInletTempText_0", QStringLiteral("100"));
        QCOMPARE(w.values.inletTemp[0], 212.0);
        type(w, "FLSpecificHeatText", QStringLiteral("4.186"));
        QCOMPARE(w.values.specificHeat, 1.0);
    }

    void flowWithoutRoundingAndEnterPushes()
    {
        FluidPageOptions horizontal;
        // Without rounding the flow is stored as typed, 3.456 rather than 3.46.
        horizontal.flowEntryToHundredths = false;
        PageWindow w(horizontal, {}, {});
        type(w, "FLFlowRateText", QStringLiteral("3.456"));
        QCOMPARE(w.values.flowRate, 3.456);
        // Return in the second inlet box pushes InletEnter with mode 1, with no focus change
        // needed.
        QTest::keyClick(box(w, "FLInletTempText_1"), Qt::Key_Return);
        QVERIFY(!w.pushes.empty());
        QCOMPARE(w.pushes.back().first, FluidPage::Push::InletEnter);
        QCOMPARE(w.pushes.back().second, 1);
    }

    void inletRepairByLeadingNumber()
    {
        // "0abc" is not a number: the locale rule repairs it to 32 °F, the leading-number
        // rule reads 0 and also repairs; "5abc" reads 5 there and keeps 0 °F.
        FluidPageOptions leading;
        // With this option "5abc" is 0 while typed and stays 0 on leaving. The plain window's
        // leave rule instead stores 32.
        leading.repairReadsLeadingNumber = true;
        PageWindow w(leading, horizontalSoil(), {});
        type(w, "FLInletTempText_0", QStringLiteral("5abc"));
        QCOMPARE(w.values.inletTemp[0], 0.0);
        leave(w, "FLInletTempText_0");
        QCOMPARE(w.values.inletTemp[0], 0.0);
        QCOMPARE(box(w, "FLInletTempText_0")->text(), QStringLiteral("0.0"));

        PageWindow plain({}, {}, {});
        type(plain, "FLInletTempText_0", QStringLiteral("5abc"));
        leave(plain, "FLInletTempText_0");
        QCOMPARE(plain.values.inletTemp[0], 32.0);
    }

    void choosingWaterSetsItsProperties()
    {
        PageWindow w({}, {}, {});
        auto *combo = test::control<QComboBox>(w, QStringLiteral("FLFluidTypeCombo"));
        // fluidType 1 selects Methanol at construction, and the antifreeze box starts enabled.
        QCOMPARE(combo->currentText(), QStringLiteral("Methanol"));
        QVERIFY(box(w, "FLPercentAntifreezeText")->isEnabled());
        // The combo is editable, so edit text alone selects the fluid. "Water" sets fluidType 0
        // with fixed properties and disables the percentage. An unknown name becomes kCustomFluid
        // and keeps the typed name.
        combo->setEditText(QStringLiteral("Water"));
        QCOMPARE(w.values.fluidType, 0);
        QCOMPARE(w.values.specificHeat, 1.0);
        QCOMPARE(w.values.density, 62.4);
        QCOMPARE(w.values.percentAntifreeze, 100.0);
        QVERIFY(!box(w, "FLPercentAntifreezeText")->isEnabled());
        combo->setEditText(QStringLiteral("Brine"));
        QCOMPARE(w.values.fluidType, FluidPage::kCustomFluid);
        QCOMPARE(w.values.customFluidName, QStringLiteral("Brine"));
        QCOMPARE(FluidPage::fluidName(4, QString()), QStringLiteral("Propylene Glycol"));
    }

    void percentageShownInTheUsersLocale()
    {
        // The box reads its text in the user's locale, so it shows it in that locale too.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        PageWindow w({}, {}, {});
        // Set after construction, so the box only shows 25.5 once showCaptions refills it, written
        // with the German decimal comma.
        w.values.percentAntifreeze = 25.5;
        {
            const SettingUnitsScope guard(w.settingUnits);
            w.fluid->showCaptions();
        }
        QCOMPARE(box(w, "FLPercentAntifreezeText")->text(), QStringLiteral("25,5"));
        type(w, "FLPercentAntifreezeText", QStringLiteral("30,5"));
        QCOMPARE(w.values.percentAntifreeze, 30.5);
        // Back to the C locale, which the later tests assume.
        QLocale::setDefault(QLocale::c());
    }

    void soilReplacementsAreTheWindowsOwn()
    {
        // With default soil options, an out-of-range conductivity leaves the previous 1.3 in place
        // and there is no third soil command.
        PageWindow borehole({}, {}, {});
        type(borehole, "SOThermalConductivityText", QStringLiteral("1000.01"));
        QCOMPARE(borehole.values.conductivity, 1.3);
        type(borehole, "SOThermalDiffusivityText", QStringLiteral("0"));
        leave(borehole, "SOThermalDiffusivityText");
        QCOMPARE(borehole.values.diffusivity, 0.75);
        QVERIFY(!borehole.findChild<QWidget *>(QStringLiteral("SOSoilCommand_2")));

        // The horizontal options put their own replacements, 0.75 and 0.62, in place of entries
        // out of range. They also add SOSoilCommand_2.
        PageWindow horizontal({}, horizontalSoil(), {});
        type(horizontal, "SOThermalConductivityText", QStringLiteral("1001"));
        QCOMPARE(horizontal.values.conductivity, 0.75);
        type(horizontal, "SOThermalDiffusivityText", QStringLiteral("0"));
        leave(horizontal, "SOThermalDiffusivityText");
        QCOMPARE(horizontal.values.diffusivity, 0.62);
        type(horizontal, "SOGroundTempText", QStringLiteral("213"));
        QCOMPARE(horizontal.values.groundTemp, 62.0);
        QVERIFY(horizontal.findChild<QWidget *>(QStringLiteral("SOSoilCommand_2")));

        // Metric entries are stored in English units: 1.3 W/(m·K) becomes 0.75112596, and 30 °C
        // becomes 86 °F.
        horizontal.setMetricCheck(true);
        type(horizontal, "SOThermalConductivityText", QStringLiteral("1.3"));
        QVERIFY(std::abs(horizontal.values.conductivity - 0.75112596) < 1e-9);
        type(horizontal, "SOGroundTempText", QStringLiteral("30"));
        QVERIFY(std::abs(horizontal.values.groundTemp - 86.0) < 1e-9);
    }

    // Typed key by key: after a box has put its replacement in place of an entry out of
    // range the next keys replace it, so what is stored is the number the box shows.
    void keysAfterAReplacementReplaceIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // Typing 9999 exceeds the range and the box shows "1.30". The next 9 replaces that, and
        // 9999 again ends at "1.30".
        QTest::newRow("conductivity") << "SOThermalConductivityText"
                                      << "99999999"
                                      << "1.30";
        // After 9999 shows "1.30", the final 2 replaces it, so "2" is shown and stored.
        QTest::newRow("conductivity, then a usable number") << "SOThermalConductivityText"
                                                            << "99992"
                                                            << "2";
        // 213 is out of range and replaced; the next keys give "9" and then "90".
        QTest::newRow("inlet temperature") << "FLInletTempText_0"
                                           << "21390"
                                           << "90";
        // 123 is out of range, so the final 4 replaces the box's substitute and "4" remains.
        QTest::newRow("antifreeze percentage") << "FLPercentAntifreezeText"
                                               << "1234"
                                               << "4";
    }
    void keysAfterAReplacementReplaceIt()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        PageWindow w({}, {}, {});
        // The window must be shown and active for setFocus to succeed and key clicks to reach the
        // box.
        w.show();
        QApplication::setActiveWindow(&w);
        QLineEdit *edit = box(w, name.toLatin1().constData());
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        // Selecting all makes the first key replace the initial text, as the later keys replace a
        // substitute.
        edit->selectAll();
        QTest::keyClicks(edit, keys);
        QCOMPARE(edit->text(), shown);
        // Tab leaves the box, so its leave rule runs before the stored values are read.
        QTest::keyClick(edit, Qt::Key_Tab);
        // The map copies the values after the Tab, and the row's box name picks the one to
        // compare.
        const std::map<QString, double> stored{{"SOThermalConductivityText", w.values.conductivity},
                                               {"FLInletTempText_0", w.values.inletTemp[0]},
                                               {"FLPercentAntifreezeText", w.values.percentAntifreeze}};
        QCOMPARE(stored.at(name), shown.toDouble());
        w.hide(); // the focused box is left while the window is whole
    }

    void pumpPowersWithAndWithoutTheTower()
    {
        PageWindow w({}, {}, {});
        // Entered in hp and stored in kW: 5 × 0.74571 = 3.72855. At 85 % efficiency the derived
        // input is 3.72855 / 0.85 ≈ 4.386, shown "4.4".
        type(w, "EKWPumpPowerText_1", QStringLiteral("5")); // hP
        QVERIFY(std::abs(w.values.power[1] - 5 * 0.74571) < 1e-9);
        QCOMPARE(box(w, "EKWPumpPowerText_0")->text(), QStringLiteral("4.4"));
        // 150 % is stored as 100.
        type(w, "EKWPumpEfficiencyText_0", QStringLiteral("150"));
        QCOMPARE(w.values.efficiency[0], 100.0);
        w.setMetricCheck(true);
        // In metric the power is typed in kW: 2 kW at 80 % gives 2 / 0.8 = 2.5 in the derived box.
        type(w, "EKWPumpEfficiencyText_2", QStringLiteral("80"));
        type(w, "EKWPumpPowerText_6", QStringLiteral("2"));
        QCOMPARE(box(w, "EKWPumpPowerText_5")->text(), QStringLiteral("2.5"));
        // A zero efficiency becomes 100 on leaving.
        type(w, "EKWPumpEfficiencyText_1", QStringLiteral("0"));
        leave(w, "EKWPumpEfficiencyText_1");
        QCOMPARE(w.values.efficiency[1], 100.0);
        QCOMPARE(test::control<QLabel>(w, QStringLiteral("EKWPumpEfficiencyLabel_3"))->text(),
                 QStringLiteral("Motor Efficiency:"));
        QCOMPARE(test::control<QLabel>(w, QStringLiteral("EKWPumpEfficiencyLabel_4"))->text(), QStringLiteral("%"));

        PumpPowerPageOptions pond;
        // Without the tower, frame 3 and power box 3 are never created. The single efficiency box
        // has no index suffix, and label 1 is the percent sign.
        pond.withTower = false;
        PageWindow sw({}, {}, pond);
        QVERIFY(!sw.findChild<QWidget *>(QStringLiteral("EKWFrame_3")));
        QVERIFY(!sw.findChild<QWidget *>(QStringLiteral("EKWPumpPowerText_3")));
        QCOMPARE(test::control<QLabel>(sw, QStringLiteral("EKWPumpEfficiencyLabel_1"))->text(), QStringLiteral("%"));
        type(sw, "EKWPumpEfficiencyText", QStringLiteral("80"));
        type(sw, "EKWPumpPowerText_1", QStringLiteral("2"));
        QCOMPARE(box(sw, "EKWPumpPowerText_0")->text(), QStringLiteral("1.9"));
        // 2 × 0.74571 / 0.8 = 1.864, shown and stored as 1.9.
        QCOMPARE(sw.values.power[0], 1.9); // 2 × 0.74571 / 0.8 as its box shows it
    }
    // The input powers are derived: keys typed into their boxes change nothing.
    void derivedPowersTakeNoTyping()
    {
        for (bool tower : {true, false}) {
            PumpPowerPageOptions options;
            options.withTower = tower;
            PageWindow w({}, {}, options);
            w.show();
            // Waits until the window is exposed so setFocus and key events reach the derived
            // boxes.
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            type(w, tower ? "EKWPumpEfficiencyText_0" : "EKWPumpEfficiencyText", QStringLiteral("80"));
            type(w, "EKWPumpPowerText_1", QStringLiteral("2"));
            const auto before = w.values.power;
            for (const char *name : {"EKWPumpPowerText_0", "EKWPumpPowerText_3", "EKWPumpPowerText_5"}) {
                auto *derived = w.findChild<QLineEdit *>(QLatin1String(name));
                // Without the tower only the first derived box exists; boxes 3 and 5 must be
                // absent.
                if (!tower && QLatin1String(name) != QLatin1String("EKWPumpPowerText_0")) {
                    QVERIFY(!derived);
                    continue;
                }
                QVERIFY(derived);
                const QString shown = derived->text();
                derived->setFocus();
                // Ctrl+A then "50" would replace an editable box's text, so unchanged text shows
                // these boxes take no typing.
                QTest::keyClick(derived, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(derived, QStringLiteral("50"));
                QCOMPARE(derived->text(), shown);
            }
            // The whole power array is compared, so no derived value may move either.
            QCOMPARE(w.values.power, before);
        }
    }

    void pipeDiametersTypedAndLeft_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("borehole") << false;
        QTest::newRow("horizontal") << true;
    }

    void pipeDiametersTypedAndLeft()
    {
        QFETCH(bool, horizontal);
        // Both the default and the horizontal pipe options must keep typed diameters the same way.
        PageWindow w({}, {}, {}, horizontal ? horizontalPipe() : PipePageOptions{});
        const double resistance = w.values.pipeResistance;

        // An inner diameter above the outer one recomputes nothing while typed; leaving the
        // box takes the table's inner diameter back and computes the resistance.
        type(w, "PIPipeDiameterText_1", QStringLiteral("2.5"));
        QCOMPARE(w.values.diameters[1], 2.5);
        QCOMPARE(w.values.pipeResistance, resistance);
        leave(w, "PIPipeDiameterText_1");
        QCOMPARE(w.values.diameters[1], 1.55);
        QCOMPARE(text(w, "PIPipeDiameterText_1"), QStringLiteral("1.55"));
        // The resistance is stored as its box shows it, rounded to three decimals by
        // shownResistance.
        QCOMPARE(w.values.pipeResistance, shownResistance(*pipeResistanceFor(0, 0, 1.9, 1.55)));

        // An emptied diameter stores 0 (no stale mark) and comes back from the table.
        const int marks = w.staleMarks;
        type(w, "PIPipeDiameterText_0", QString());
        QCOMPARE(w.values.diameters[0], 0.0);
        QCOMPARE(w.staleMarks, marks);
        leave(w, "PIPipeDiameterText_0");
        QCOMPARE(w.values.diameters[0], 1.9);
        QVERIFY(w.staleMarks > marks);

        // Out of range: the table's diameter; a valid one recomputes the resistance.
        type(w, "PIPipeDiameterText_0", QStringLiteral("1001"));
        QCOMPARE(w.values.diameters[0], 1.9);
        // A rejected outer diameter is restored from the table and shown with two decimals.
        QCOMPARE(text(w, "PIPipeDiameterText_0"), QStringLiteral("1.90"));
        type(w, "PIPipeDiameterText_0", QStringLiteral("2"));
        QCOMPARE(w.values.pipeResistance, shownResistance(*pipeResistanceFor(0, 0, 2.0, 1.55)));

        // An emptied resistance is 0 and shows as 0.000 on leaving; one out of range is computed.
        type(w, "PIPipeResistanceText", QStringLiteral("abc"));
        // Text that is not a number stores 0, which shows as "0.000" once the box is left.
        QCOMPARE(w.values.pipeResistance, 0.0);
        leave(w, "PIPipeResistanceText");
        QCOMPARE(text(w, "PIPipeResistanceText"), QStringLiteral("0.000"));
        type(w, "PIPipeResistanceText", QStringLiteral("1000.1"));
        // An out-of-range resistance is replaced by the computed one for the current diameters,
        // 2.0 and 1.55.
        QCOMPARE(w.values.pipeResistance, shownResistance(*pipeResistanceFor(0, 0, 2.0, 1.55)));
        type(w, "PIPipeResistanceText", QStringLiteral("0.2"));
        QCOMPARE(w.values.pipeResistance, 0.2);
    }

    void pipeChoicesAndMetricDisplay()
    {
        for (bool horizontal : {false, true}) {
            PageWindow w({}, {}, {}, horizontal ? horizontalPipe() : PipePageOptions{});
            QCOMPARE(test::control<QComboBox>(w, QStringLiteral("PIPipeDiameterCombo"))->currentText(),
                     QStringLiteral("1 1/2 in. ( 37.5 mm )"));

            // The table's 1.315 in is stored as its box shows it.
            choose(w, "PIPipeDiameterCombo", 1);
            QCOMPARE(w.values.pipeSize, 1);
            QCOMPARE(w.values.diameters[0], 1.32);
            QCOMPARE(w.values.diameters[1], 1.08);
            QCOMPARE(text(w, "PIPipeDiameterText_0"), QStringLiteral("1.32"));
            QCOMPARE(w.values.pipeResistance, shownResistance(*pipeResistanceFor(0, 0, 1.32, 1.08)));
            QCOMPARE(text(w, "PIPipeResistanceText"), QString::number(w.values.pipeResistance, 'f', 3));

            // Choosing the same size again takes the table again in every design kind.
            type(w, "PIPipeDiameterText_1", QStringLiteral("1.1"));
            // Re-choosing index 1 restores the table's inner 1.08 over the typed 1.1; this only
            // works because choose emits activated.
            choose(w, "PIPipeDiameterCombo", 1);
            QCOMPARE(w.values.diameters[1], 1.08);
            choose(w, "PIPipeResistanceCombo_0", 3); // SCH40: 1.049 in, shown 1.05
            QCOMPARE(w.values.diameters[1], 1.05);
            // The second resistance combo sets flowType, and the resistance is recomputed with it.
            choose(w, "PIPipeResistanceCombo_1", 2);
            QCOMPARE(w.values.flowType, 2);
            QCOMPARE(w.values.pipeResistance, shownResistance(*pipeResistanceFor(0, 2, 1.32, 1.05)));

            w.setMetricCheck(true);
            QCOMPARE(test::control<QLabel>(w, QStringLiteral("PIPipeDiameterUnitsLabel_0"))->text(),
                     QStringLiteral("mm"));
            QCOMPARE(test::control<QLabel>(w, QStringLiteral("PIPipeResistanceUnitsLabel"))->text(),
                     QStringLiteral("m*K/W"));
            // 1.32 in × 25.4 = 33.528 mm, shown "33.5".
            QCOMPARE(text(w, "PIPipeDiameterText_0"), QStringLiteral("33.5")); // the stored 1.32 in
            QCOMPARE(text(w, "PIPipeResistanceText"),
                     QString::number(w.values.pipeResistance * 0.5777892, 'f', 3));
            type(w, "PIPipeDiameterText_1", QStringLiteral("25"));
            // 25 mm is stored unrounded as 25 × 12 / 304.8 ≈ 0.98425 in.
            QVERIFY(std::abs(w.values.diameters[1] - 25 * 12 / 304.8) < 1e-12);
        }
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The moc include builds the Q_OBJECT class
// declared in this file.
QTEST_MAIN(TestKitPages)
#include "test_kitPages.moc"
