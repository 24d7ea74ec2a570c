// What a design window sets itself is what it stores: a new window's built-in defaults, a
// list choice's table values, a replacement, a computed pipe resistance and a derived input
// power are stored as their boxes show them, in English and in metric units; what a
// project file holds keeps its precision and saves back byte for byte.

#include "design/borehole/bhProjectFile.h"
#include "design/borehole/frmBHDesign.h"
#include "design/common/designCore.h"
#include "design/horizontal/frmHZDesign.h"
#include "design/horizontal/hzProjectFile.h"
#include "design/surfacewater/frmSWDesign.h"
#include "platform/paths.h"
#include "shell/Quenlo.h"
#include "shell/prompts.h"
#include "tests/support/fileBytes.h"
#include "tests/support/designWindowTests.h"
#include "tests/support/linkTests.h"
#include "tests/support/prompts.h"
#include "tests/support/widgetTests.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace quenlo;
using quenlo::test::control;

namespace {

// One thing a user does in a window, by objectName.
struct Step
{
    // Choose sets a combo's index and emits activated as a user's pick would; Type replaces a line
    // edit's text by key clicks and then sends focus-out; Click clicks a button; Count sets a spin
    // box's value; Metric switches the window itself to metric units and ignores the name.
    enum Kind { Choose, Type, Click, Count, Metric } kind;
    // objectName of the control to act on. It stays null for Metric, which act turns into an empty
    // name.
    const char *name = nullptr;
    const char *text = nullptr; // Type: the keys typed
    // Type, Click and Metric leave this at zero and do not read it.
    int index = 0;              // Choose: the list position; Count: the up-down's value
};

// What a box shows and what the window stores for it.
struct Check
{
    // objectName of the QLineEdit whose text is compared.
    const char *box;
    // Exact text the box must show, compared as a string, so digits and decimal places both count.
    const char *shown;
    // Reads the value back from the window's inputs, always in English units, even on a metric
    // row.
    std::function<double(QWidget &)> stored;
    // English-unit value the stored one must match within 1e-7. Metric rows derive it from the
    // shown text, e.g. 26.7 mm / 25.4 = 1.05118 in.
    double expected;
};

// Each helper downcasts the window to its design form. dynamic_cast on a reference throws
// std::bad_cast for a window of another kind, so a row's readers must match its command.
const frmBHDesign &bh(QWidget &w) { return dynamic_cast<frmBHDesign &>(w); }
const frmHZDesign &hz(QWidget &w) { return dynamic_cast<frmHZDesign &>(w); }
const frmSWDesign &sw(QWidget &w) { return dynamic_cast<frmSWDesign &>(w); }

// The resistance the engine gives, as its box shows it (three decimals, English units).
double shownResistance(int arrangement, double outer, double inner)
{
    // Dereferences pipeResistanceFor's result unchecked, so it must give a value for these
    // arguments. Rounding to thousandths matches the box's three decimals, so a window that stores
    // what it shows compares equal. Rows use arrangement 2 for horizontal and 0 for borehole.
    return std::round(*pipeResistanceFor(arrangement, 0, outer, inner) * 1000.0) / 1000.0;
}

// Sends a synthetic focus-out, so whatever the box does on losing focus runs as if the user had
// tabbed away, without moving real focus.
void leave(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

// Performs one Step on window w, finding each control by objectName through control<T>.
void act(QWidget &w, const Step &s)
{
    const QString name = QLatin1String(s.name ? s.name : "");
    switch (s.kind) {
    case Step::Choose: {
        auto *combo = control<QComboBox>(w, name);
        combo->setCurrentIndex(s.index);
        // setCurrentIndex alone does not emit activated, the signal Qt raises only for a user's
        // choice, so it is emitted here to reach the window's handler.
        emit combo->activated(s.index);
        break;
    }
    case Step::Type: {
        auto *box = control<QLineEdit>(w, name);
        // selectAll then del empties the box, so the typed keys replace its text rather than add
        // to it.
        box->selectAll();
        box->del();
        // keyClicks sends real key events, so the text goes through the same key handling as a
        // user's typing.
        QTest::keyClicks(box, QLatin1String(s.text));
        leave(box);
        break;
    }
    case Step::Click:
        control<QAbstractButton>(w, name)->click();
        break;
    case Step::Count:
        // QSpinBox emits valueChanged only when the value differs from the current one.
        control<QSpinBox>(w, name)->setValue(s.index);
        break;
    case Step::Metric:
        // Throws std::bad_cast if the window is not a MetricForm.
        dynamic_cast<MetricForm &>(w).setMetricCheck(true);
        break;
    }
}

} // namespace

// Registers both vector types with Qt's metatype system, so QTest data columns can carry them.
Q_DECLARE_METATYPE(std::vector<Step>)
Q_DECLARE_METATYPE(std::vector<Check>)

class TestProposedValues : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaced in init and closed in cleanup, so every data row starts with a fresh main window.
    std::unique_ptr<Quenlo> m_main;
    // Texts of the prompts recorded by the test hook, each of which is answered No.
    QStringList m_messages;

    // Triggers the main window's QAction of that objectName and returns whichever child is active
    // afterwards. findChild gives null for an unknown name, and the call then fails.
    QWidget *newWindow(const char *command)
    {
        m_main->findChild<QAction *>(QLatin1String(command))->trigger();
        return m_main->activeChild();
    }

private slots:
    void initTestCase()
    {
        // The temporary folder must be valid before the design window setup points the program at
        // it.
        QVERIFY(m_dir.isValid() && test::setUpDesignWindowTests(m_dir.path()));
    }
    // Clears the program folder, so nothing refers to the temporary directory once it is deleted.
    void cleanupTestCase() { setProgramFolder(QString()); }

    void init()
    {
        // No defaults file: a new window shows its built-in defaults.
        for (const QString &ini : QDir(m_dir.path()).entryList({QStringLiteral("*.ini")}, QDir::Files))
            QVERIFY(QFile::remove(QDir(m_dir.path()).filePath(ini)));
        m_messages.clear();
        // Hooked after clearing and before the main window opens, so prompts raised while opening
        // are recorded too.
        test::recordPromptsAnsweringNo(m_messages);
        m_main = test::openMainWindow();
    }
    void cleanup() { test::closeMainWindow(m_main); }

    // A row per page and example: the window (opened in the units of the main window), what
    // the user does, then what the boxes show and the window stores.
    void whatTheWindowSetsIsStoredAsShown_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<std::vector<Check>>("checks");
        // Readers shared by several rows: diameter index 0 pairs with box _0 (outer), index 1 with
        // box _1 (inner).
        const auto outer = [](QWidget &w) { return hz(w).inputs().pipeDiameter[0]; };
        const auto inner = [](QWidget &w) { return hz(w).inputs().pipeDiameter[1]; };
        const auto bhInner = [](QWidget &w) { return bh(w).inputs().pipeDiameters[1]; };
        const auto bhPipe = [](QWidget &w) { return bh(w).inputs().pipeResistance; };
        // Index 4 of the first resistance combo, then index 0 of the diameter combo, applied in
        // this order. The rows call this SCH80 then 3/4 in.
        const std::vector<Step> sch80ThenThreeQuarters{{Step::Choose, "PIPipeResistanceCombo_0", nullptr, 4},
                                                       {Step::Choose, "PIPipeDiameterCombo", nullptr, 0}};

        // Piping tab: the defaults 1.32 and 1.08 in and the resistance computed from them.
        QTest::newRow("horizontal pipe, new window")
            << "NewHorizontal" << false << std::vector<Step>{}
            << std::vector<Check>{
                   {"PIPipeDiameterText_0", "1.32", outer, 1.32},
                   {"PIPipeDiameterText_1", "1.08", inner, 1.08},
                   {"PIPipeResistanceText", "0.156", [](QWidget &w) { return hz(w).inputs().pipeResistance; }, 0.156}};
        // "SCH80" then "3/4 in.": the table's 0.742 in.
        QTest::newRow("horizontal pipe, SCH80 then 3/4 in.")
            << "NewHorizontal" << false << sch80ThenThreeQuarters
            << std::vector<Check>{
                   {"PIPipeDiameterText_0", "1.05", outer, 1.05},
                   {"PIPipeDiameterText_1", "0.74", inner, 0.74},
                   {"PIPipeResistanceText", "0.262", [](QWidget &w) { return hz(w).inputs().pipeResistance; },
                    shownResistance(2, 1.05, 0.74)}};
        // The same choices shown in millimetres: the stored inner becomes 18.8 / 25.4 = 0.74016
        // in, not the table's 0.742, because what is shown is stored.
        QTest::newRow("horizontal pipe, SCH80 then 3/4 in., metric")
            << "NewHorizontal" << true << sch80ThenThreeQuarters
            << std::vector<Check>{{"PIPipeDiameterText_0", "26.7", outer, 26.7 / 25.4},
                                  {"PIPipeDiameterText_1", "18.8", inner, 18.8 / 25.4}};
        // U-Tube page: the pipe's 0.1058 h·ft·°F/Btu, then the bore's from it.
        QTest::newRow("borehole pipe, new window")
            << "NewBorehole" << false << std::vector<Step>{}
            << std::vector<Check>{
                   {"PIPipeResistanceText", "0.106", bhPipe, 0.106},
                   {"PIThermalResistanceText", "0.227", [](QWidget &w) { return bh(w).inputs().boreholeResistance; },
                    0.2271333}};
        // The borehole page computes its pipe resistance with arrangement 0, so the expected value
        // differs from the horizontal 0.262.
        QTest::newRow("borehole pipe, SCH80 then 3/4 in.")
            << "NewBorehole" << false << sch80ThenThreeQuarters
            << std::vector<Check>{{"PIPipeDiameterText_1", "0.74", bhInner, 0.74},
                                  {"PIPipeResistanceText", "0.173", bhPipe, shownResistance(0, 1.05, 0.74)}};
        // Only the inner diameter is checked: 18.8 mm stored as 0.74016 in.
        QTest::newRow("borehole pipe, SCH80 then 3/4 in., metric")
            << "NewBorehole" << true << sch80ThenThreeQuarters
            << std::vector<Check>{{"PIPipeDiameterText_1", "18.8", bhInner, 18.8 / 25.4}};
        // Extra kW: 5 hP at 85 % is 3.72855 kW, needing 4.38653 kW.
        QTest::newRow("pump power, 5 hP at 85 %")
            << "NewHorizontal" << false << std::vector<Step>{{Step::Type, "EKWPumpPowerText_1", "5"}}
            << std::vector<Check>{
                   {"EKWPumpPowerText_1", "5", [](QWidget &w) { return hz(w).inputs().pumpPower[1]; }, 3.72855},
                   {"EKWPumpPowerText_0", "4.4", [](QWidget &w) { return hz(w).inputs().pumpPower[0]; }, 4.4}};
        // Only the needed-power box is checked: 2 kW typed at 85 % shows 2.4 and stores 2.4, the
        // shown value.
        QTest::newRow("pump power, 2 kW at 85 %, metric")
            << "NewBorehole" << true << std::vector<Step>{{Step::Type, "EKWPumpPowerText_1", "2"}}
            << std::vector<Check>{
                   {"EKWPumpPowerText_0", "2.4", [](QWidget &w) { return bh(w).inputs().extraPower[0]; }, 2.4}};
        // The surface water page keeps the same pair in extraKW; index 0 is the needed power.
        QTest::newRow("pump power, 10 hP at 80 %")
            << "NewSurfaceWater" << false << std::vector<Step>{{Step::Type, "EKWPumpPowerText_1", "10"}}
            << std::vector<Check>{
                   {"EKWPumpPowerText_0", "9.3", [](QWidget &w) { return sw(w).inputs().extraKW[0]; }, 9.3}};
        // Fluid tab: Water's 62.4 lb/ft³ chosen from the list in metric units.
        QTest::newRow("fluid, Water chosen, metric")
            << "NewHorizontal" << false
            << std::vector<Step>{{Step::Metric},
                                 {Step::Choose, "FLFluidTypeCombo", nullptr, 1},
                                 {Step::Type, "FLFluidDensityText", "1050.0"},
                                 {Step::Choose, "FLFluidTypeCombo", nullptr, 0}}
            << std::vector<Check>{
                   {"FLFluidDensityText", "999.6", [](QWidget &w) { return hz(w).inputs().fluidDensity; },
                    999.6 / 16.01846},
                   {"FLSpecificHeatText", "4.186", [](QWidget &w) { return hz(w).inputs().fluidSpecificHeat; }, 1.0}};
        // 300 typed in a metric window is replaced by a shown 12.8 °C, stored as 12.8 × 1.8 + 32 =
        // 55.04 °F.
        QTest::newRow("fluid, inlet replaced, metric")
            << "NewSurfaceWater" << true << std::vector<Step>{{Step::Type, "FLInletTempText_0", "300"}}
            << std::vector<Check>{
                   {"FLInletTempText_0", "12.8", [](QWidget &w) { return sw(w).inputs().inletTemp[0]; }, 55.04}};
        // Soil tab: 1731 W/(m·K) is replaced by 1.3 Btu/(h·ft·°F), shown 2.25.
        QTest::newRow("soil, conductivity replaced, metric")
            << "NewBorehole" << false
            << std::vector<Step>{{Step::Metric}, {Step::Type, "SOThermalConductivityText", "1731"}}
            << std::vector<Check>{{"SOThermalConductivityText", "2.25",
                                   [](QWidget &w) { return bh(w).inputs().soilConductivity; }, 2.25 * 0.5777892}};
        // Configuration tab: two columns with the offset need 1.5 × 12 = 18 in, shown 46 cm.
        QTest::newRow("configuration, width the offset needs, metric")
            << "NewHorizontal" << false
            << std::vector<Step>{{Step::Click, "PAConfigurationOption_1"},
                                 {Step::Count, "PAConfigurationUpDown_1", nullptr, 4},
                                 {Step::Metric},
                                 {Step::Click, "PAOffsetCheck"}}
            << std::vector<Check>{{"PASeparationText_2", "46",
                                   [](QWidget &w) { return hz(w).inputs().trenchLayout[2]; }, 46 / 100.0 * 12 / 0.3048}};
        // A new metric window: its defaults as shown in metric.
        QTest::newRow("horizontal, new window, metric")
            << "NewHorizontal" << true << std::vector<Step>{}
            << std::vector<Check>{
                   {"PASeparationText_2", "20", [](QWidget &w) { return hz(w).inputs().trenchLayout[2]; },
                    20 / 100.0 * 12 / 0.3048},
                   {"PIPipeDiameterText_0", "33.5", outer, 33.5 / 25.4},
                   {"FLInletTempText_0", "29.4", [](QWidget &w) { return hz(w).inputs().inletTemp[0]; }, 84.92}};
        // 6.1 m shown, stored as 6.1 / 0.3048 ≈ 20.013 ft.
        QTest::newRow("borehole pattern, new window, metric")
            << "NewBorehole" << true << std::vector<Step>{}
            << std::vector<Check>{{"PASeparationText", "6.1", [](QWidget &w) { return bh(w).inputs().boreSeparation; },
                                   6.1 / 0.3048}};
    }
    void whatTheWindowSetsIsStoredAsShown()
    {
        QFETCH(QString, command);
        QFETCH(bool, metric);
        QFETCH(std::vector<Step>, steps);
        QFETCH(std::vector<Check>, checks);
        // Units are chosen on the main window first, because a new window opens in the main
        // window's units.
        m_main->findChild<QAction *>(metric ? QStringLiteral("Metric") : QStringLiteral("English"))->trigger();
        // The command column names the QAction that opens the window.
        QWidget *w = newWindow(command.toLatin1().constData());
        QVERIFY(w);
        for (const Step &s : steps)
            act(*w, s);
        for (const Check &c : checks) {
            QCOMPARE(control<QLineEdit>(*w, QLatin1String(c.box))->text(), QLatin1String(c.shown));
            const double stored = c.stored(*w);
            // Absolute tolerance of 1e-7. The failure message names the box and prints the stored
            // value to 12 significant digits.
            QVERIFY2(std::abs(stored - c.expected) < 1e-7,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.box)).arg(stored, 0, 'g', 12)));
        }
    }

    // A project saved with the table's 0.742 in, and with the input power its page stored as
    // shown (4.4 kW for 5 hP at 85 %), opens with them, in either unit system, and an
    // ordinary Save writes it back as it was.
    void aProjectKeepsItsDiametersAndSavesBackUnchanged_data()
    {
        // horizontal selects which project type is written; metric selects the units it is opened
        // in.
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("metric");
        QTest::newRow("borehole") << false << false;
        QTest::newRow("borehole, metric") << false << true;
        QTest::newRow("horizontal") << true << false;
        QTest::newRow("horizontal, metric") << true << true;
    }
    void aProjectKeepsItsDiametersAndSavesBackUnchanged()
    {
        QFETCH(bool, horizontal);
        QFETCH(bool, metric);
        // The same file name in every row; each row writes it anew before opening it.
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("sch80.qnv"));
        // Generic lambda, so one setter serves HorizontalProject and BoreholeProject, whose info
        // members share names.
        const auto dated = [](auto &p) {
            p.info.currentDate = QDate(2026, 3, 14);
            p.info.projectStartDate = QDate(2026, 1, 5);
            p.info.projectName = QStringLiteral("Three quarter SCH80");
        };
        if (horizontal) {
            HorizontalProject p;
            dated(p);
            // Size 0 and type 4 are the same list positions the other test chooses, here with the
            // table's full 0.742 rather than a shown 0.74.
            p.inputs.pipeSize = 0;
            p.inputs.pipeType = 4;
            p.inputs.pipeDiameter = {1.05, 0.742};
            // Unrounded resistance with arrangement 2, as the horizontal page uses.
            p.inputs.pipeResistance = *pipeResistanceFor(2, 0, 1.05, 0.742);
            // Index 0 holds the needed power as the page shows it (4.4); index 1 holds the pump's
            // 5 hP as 3.72855 kW.
            p.inputs.pumpPower[0] = 4.4;
            p.inputs.pumpPower[1] = 3.72855;
            QVERIFY(saveHorizontalProject(path, p).ok());
        } else {
            BoreholeProject p;
            dated(p);
            // Only the borehole project is given a fluid name.
            p.fluidName = QStringLiteral("Water");
            p.inputs.pipeSize = 0;
            p.inputs.pipeType = 4;
            p.inputs.pipeDiameters = {1.05, 0.742};
            p.inputs.pipeResistance = *pipeResistanceFor(0, 0, 1.05, 0.742);
            p.inputs.extraPower[0] = 4.4;
            p.inputs.extraPower[1] = 3.72855;
            QVERIFY(saveBoreholeProject(path, p).ok());
        }
        // Bytes as first written, kept for comparison with the window's Save.
        const QByteArray written = test::fileBytes(path);
        // The file must carry 0.742 at full precision, not the box's two decimals.
        QVERIFY(written.contains("0.742"));

        m_main->findChild<QAction *>(metric ? QStringLiteral("Metric") : QStringLiteral("English"))->trigger();
        // The hook answers any project file dialog with path. It captures path by reference, which
        // lives until this function returns.
        Quenlo::dialogHooks().projectFile = [&](bool, const QString &) { return path; };
        m_main->findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
        // The opened project becomes the active child.
        QWidget *w = m_main->activeChild();
        QVERIFY(w);
        // The box shows a rounded value: 0.742 in gives 0.74, or 0.742 × 25.4 = 18.8468 mm, shown
        // as 18.8.
        QCOMPARE(control<QLineEdit>(*w, QStringLiteral("PIPipeDiameterText_1"))->text(),
                 metric ? QStringLiteral("18.8") : QStringLiteral("0.74"));
        // Opening keeps the file's 0.742 even though the box shows less. QCOMPARE on doubles uses
        // Qt's fuzzy compare.
        QCOMPARE(horizontal ? hz(*w).inputs().pipeDiameter[1] : bh(*w).inputs().pipeDiameters[1], 0.742);
        QCOMPARE(horizontal ? hz(*w).inputs().pumpPower[0] : bh(*w).inputs().extraPower[0], 4.4);
        // A plain Save, which writes to the path the project was opened from.
        m_main->findChild<QAction *>(QStringLiteral("mnuFileSave"))->trigger();
        // Byte equality: neither opening, the unit system nor saving may alter any stored value.
        QVERIFY(test::fileBytes(path) == written);
        // Neither opening nor saving may raise a prompt. Any that appeared are listed, separated
        // by |.
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestProposedValues)
#include "test_proposedValues.moc"
