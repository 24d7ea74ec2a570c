// The three calculator windows opened through the main window: their first display in
// either unit system, the entry rules as the boxes apply them, the equivalent-hours
// paste and transfers, placement and the soil tables button.
#include "engine/modResource.h"
#include "shell/Quenlo.h"
#include "shell/frmBrowser.h"
#include "shell/prompts.h"
#include "shell/widgetHelpers.h"
#include "tests/support/widgetTests.h"
#include "tools/calculatorWindow.h"
#include "tools/frmDiffusivityCalc.h"
#include "tools/frmEqvHoursCalc.h"
#include "tools/frmPumpPowerCalc.h"
#include "tools/toolWindows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

using namespace quenlo;
using quenlo::test::control;
using quenlo::test::flushDeletes;

// Like the other window tests, each test gets its own main window and the prompts land in
// m_messages; the helpers below drive the calculators' boxes directly.
class TestCalculatorWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<Quenlo> m_main;
    QStringList m_messages;

    // Triggers the main window's English or Metric action, and a calculator that is already open
    // redisplays in the new units.
    void setMetric(bool metric)
    {
        m_main->findChild<QAction *>(metric ? QStringLiteral("Metric") : QStringLiteral("English"))->trigger();
    }
    // opener is a Quenlo member that opens a calculator and returns it as a plain QWidget;
    // dynamic_cast checks that it has the expected class, and a null or wrong result ends the run.
    template <class W>
    W *open(QWidget *(Quenlo::*opener)())
    {
        auto *w = dynamic_cast<W *>((m_main.get()->*opener)());
        if (!w)
            qFatal("the calculator did not open");
        return w;
    }
    // Boxes of one kind form an array, and controlName(name, i) gives the object name of box i.
    static QLineEdit *box(QWidget *w, const char *name, int i) { return control<QLineEdit>(*w, controlName(name, i)); }
    // The texts of boxes 0 to count - 1, in order.
    static QStringList texts(QWidget *w, const char *name, int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << box(w, name, i)->text();
        return list;
    }
    // Types into a box as the user does: the whole text replaced, one change.
    static void type(QLineEdit *edit, const QString &text) { edit->setText(text); }
    // Sends only a FocusOut event, so the box's leave rules run without focus moving anywhere.
    static void leave(QLineEdit *edit)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
    }

private slots:
    // Registers the tool windows once, before the first main window is built.
    void initTestCase() { registerToolWindows(); }
    void init()
    {
        m_messages.clear();
        // Every prompt is answered Ok and recorded, so a test can count prompts and read their
        // text.
        promptHook() = [this](const QString &text, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            m_messages << text;
            return QMessageBox::Ok;
        };
        // The language setting is fixed and the local library unloaded before each new main window
        // is built.
        qputenv("QUENLO_LCID", "409");
        UnloadLocalLibrary();
        m_main = std::make_unique<Quenlo>();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }
    void cleanup()
    {
        // The main window goes first, then the deferred deletions, then the hook, which is still
        // set while those deletions run.
        m_main.reset();
        flushDeletes();
        promptHook() = {};
    }

    void diffusivityOpensWithTheWorkedValue_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("units");
        // The English start values agree with conductivity × 24 / (heat × density) at zero
        // moisture: 1.30 × 24 / (0.200 × 100.0) = 1.56 ft^2/day, which is box 0.
        QTest::newRow("English") << false << QStringList{"1.56", "1.30", "0.200", "100.0", "0.0"}
                                 << QStringList{"ft^2/day", "Btu/(h*ft*°F)", "Btu/(°F*lbm)", "lb/ft^3", "%"};
        // The metric row holds the same state converted, for example 1.56 ft^2/day × 0.0929 =
        // 0.145 m^2/day and 100 lb/ft^3 = 1601.8 kg/m^3.
        QTest::newRow("metric") << true << QStringList{"0.145", "2.25", "0.837", "1601.8", "0.0"}
                                << QStringList{"m^2/day", "W/(m*K)", "kJ/(K*kg)", "kg/m^3", "%"};
    }
    void diffusivityOpensWithTheWorkedValue()
    {
        QFETCH(bool, metric);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, units);
        setMetric(metric);
        auto *w = open<frmDiffusivityCalc>(&Quenlo::mnuDiffCalc_Click);
        QCOMPARE(w->windowTitle(), QStringLiteral("Diffusivity Calculator"));
        // Box 0 is the result, and boxes 1 to 4 hold conductivity, specific heat, density and
        // moisture.
        QCOMPARE(texts(w, "txtDiffCalc", 5), boxes);
        QStringList shownUnits;
        for (int i = 0; i < 5; ++i)
            shownUnits << control<QLabel>(*w, controlName("lblDiffCalcUnits", i))->text();
        QCOMPARE(shownUnits, units);
        QCOMPARE(control<QLabel>(*w, QStringLiteral("lblDiffCalc_4"))->text(), QStringLiteral("Moisture (0-20):"));
        // The values stay in English units whatever is shown.
        QCOMPARE(w->value(DiffConductivity), 1.3);
        QCOMPARE(w->value(DiffDryDensity), 100.0);
    }

    void diffusivityEntries_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");  // the box afterwards
        QTest::addColumn<QString>("result"); // box 0 afterwards
        // An entry out of range puts the box's replacement value back at once and leaves the
        // result as it was.
        QTest::newRow("conductivity out of range") << false << 1 << "2000" << 1.3 << "1.30"
                                                   << "1.56";
        QTest::newRow("moisture 150 resets") << false << 4 << "150" << 0.0 << "0.0"
                                             << "1.56";
        // Moisture accepts 100 but resets at 150; an accepted entry keeps its text as typed, such
        // as 100, while a reset shows the formatted value.
        QTest::newRow("moisture 100 accepted") << false << 4 << "100" << 100.0 << "100"
                                               << "0.50";
        QTest::newRow("moisture 10") << false << 4 << "10" << 10.0 << "10"
                                     << "1.16";
        // Density resets to 165 rather than to its start of 100, and the result follows: 1.30 × 24
        // / (0.200 × 165.0) = 0.945, shown 0.95.
        QTest::newRow("density reset is 165") << false << 3 << "20000" << 165.0 << "165.0"
                                              << "0.95";
        // A number too large for a double is treated like any other entry out of range.
        QTest::newRow("conductivity past any number resets") << false << 1 << "1e999" << 1.3 << "1.30"
                                                             << "1.56";
        // Metric conductivity is stored converted to English units, 2.3 × 0.5777892 = 1.329,
        // giving 1.329 × 24 / 20 = 1.595 ft^2/day, which shows as 0.148 m^2/day.
        QTest::newRow("metric conductivity") << true << 1 << "2.3" << 2.3 * 0.5777892 << "2.3"
                                             << "0.148";
        // An empty box stores 0 but triggers no recalculation, so box 0 keeps 1.56 and nothing is
        // prompted.
        QTest::newRow("empty box holds 0, no recalculation") << false << 2 << "" << 0.0 << ""
                                                             << "1.56";
    }
    void diffusivityEntries()
    {
        QFETCH(bool, metric);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(QString, result);
        setMetric(metric);
        auto *w = open<frmDiffusivityCalc>(&Quenlo::mnuDiffCalc_Click);
        type(box(w, "txtDiffCalc", index), typed);
        // Stored values are in English units and are compared within 1e-12, because the metric row
        // goes through a conversion.
        QVERIFY(std::abs(w->value(index) - stored) < 1e-12);
        QCOMPARE(box(w, "txtDiffCalc", index)->text(), shown);
        QCOMPARE(box(w, "txtDiffCalc", 0)->text(), result);
        // None of these entries raises a prompt.
        QVERIFY(m_messages.isEmpty());
    }

    void diffusivityLeavingAZeroBoxRestoresItsStartValue()
    {
        auto *w = open<frmDiffusivityCalc>(&Quenlo::mnuDiffCalc_Click);
        QLineEdit *heat = box(w, "txtDiffCalc", 2);
        // Emptying the specific heat stores 0 at once, but box 0 keeps its earlier 1.56 instead of
        // being recalculated with 0.
        type(heat, QString());
        QCOMPARE(w->value(2), 0.0);
        QCOMPARE(box(w, "txtDiffCalc", 0)->text(), QStringLiteral("1.56"));
        leave(heat);
        // On leaving, the zero heat is replaced by its start value 0.2, shown with two decimals.
        QCOMPARE(w->value(2), 0.2);
        QCOMPARE(heat->text(), QStringLiteral("0.20"));
        QCOMPARE(box(w, "txtDiffCalc", 0)->text(), QStringLiteral("1.56"));
        // Conductivity left at zero takes its start value too, rather than a zero result.
        type(box(w, "txtDiffCalc", 1), QStringLiteral("x"));
        leave(box(w, "txtDiffCalc", 1));
        QCOMPARE(w->value(1), 1.3);
        // Moisture left empty shows a plain 0.
        type(box(w, "txtDiffCalc", 4), QString());
        leave(box(w, "txtDiffCalc", 4));
        QCOMPARE(box(w, "txtDiffCalc", 4)->text(), QStringLiteral("0"));
    }

    // cmdDiffCalc_1 is the soil tables button and cmdDiffCalc_0 is Close.
    void diffusivitySoilTablesButtonOpensThePage()
    {
        auto *w = open<frmDiffusivityCalc>(&Quenlo::mnuDiffCalc_Click);
        QCOMPARE(control<QPushButton>(*w, QStringLiteral("cmdDiffCalc_1"))->text(),
                 QStringLiteral("Check Soil Tables"));
        control<QPushButton>(*w, QStringLiteral("cmdDiffCalc_1"))->click();
        // The button opens the soil tables page in a browser, which becomes the active child.
        auto *browser = qobject_cast<frmBrowser *>(m_main->activeChild());
        QVERIFY(browser);
        QVERIFY(browser->pageFound());
        QCOMPARE(browser->windowTitle(), QStringLiteral("Soil and Rock Thermal Property Tables"));
        // Close shuts the calculator and frees its flag.
        m_main->mdiArea()->setActiveSubWindow(m_main->subWindowOf(w));
        control<QPushButton>(*w, QStringLiteral("cmdDiffCalc_0"))->click();
        QVERIFY(!m_main->state().frmDiffusivityCalcExists);
    }

    void pumpPowerOpensWithTheWorkedValue_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("units");
        // The English start values agree with flow × head / 3960 / efficiency: 100 × 50 / 3960 /
        // 0.80 = 1.58 hP, shown 1.6.
        QTest::newRow("English") << false << QStringList{"1.6", "50.0", "100.0", "80.0"}
                                 << QStringList{"hP", "ft.hd.", "gpm", "%"};
        // The metric row shows the same values: 1.58 hP = 1.18 kW, 50 ft = 15.2 m, and 100 gpm =
        // 378.5 L/min.
        QTest::newRow("metric") << true << QStringList{"1.2", "15.2", "378.5", "80.0"}
                                << QStringList{"kW", "m.hd.", "L/min", "%"};
    }
    void pumpPowerOpensWithTheWorkedValue()
    {
        QFETCH(bool, metric);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, units);
        setMetric(metric);
        auto *w = open<frmPumpPowerCalc>(&Quenlo::mnupumpPowerCalc_Click);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pump Power Calculator"));
        QCOMPARE(texts(w, "txtPumpPowerCalc", 4), boxes);
        QStringList shownUnits;
        for (int i = 0; i < 4; ++i)
            shownUnits << control<QLabel>(*w, controlName("lblPumpPowerCalcUnits", i))->text();
        QCOMPARE(shownUnits, units);
        QCOMPARE(control<QLabel>(*w, QStringLiteral("lblPumpPowerCalc_2"))->text(), QStringLiteral("Flow Rate:"));
    }

    void pumpPowerEntries_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("result");
        // Efficiency must be above 0 and at most 100, so both 0 and 100.5 reset to 80.
        QTest::newRow("efficiency 0 resets to 80") << false << 3 << "0" << 80.0 << "80.0"
                                                   << "1.6";
        // At 100 % efficiency the result is 100 × 50 / 3960 = 1.26, shown 1.3.
        QTest::newRow("efficiency 100 accepted") << false << 3 << "100" << 100.0 << "100"
                                                 << "1.3";
        QTest::newRow("efficiency 100.5 resets") << false << 3 << "100.5" << 80.0 << "80.0"
                                                 << "1.6";
        // A flow above the range resets to 0.2, giving 0.2 × 50 / 3960 / 0.80 = 0.003, shown 0.0.
        QTest::newRow("flow 20000 resets to 0.2") << false << 2 << "20000" << 0.2 << "0.2"
                                                  << "0.0";
        // A head of 0 resets at once, unlike an equivalent-hours month of 0, which waits until the
        // box is left.
        QTest::newRow("head 0 resets at once") << false << 1 << "0" << 50.0 << "50.0"
                                               << "1.6";
        QTest::newRow("head past any number resets") << false << 1 << "1e999" << 50.0 << "50.0"
                                                     << "1.6";
        QTest::newRow("flow below any number resets") << false << 2 << "-1e999" << 0.2 << "0.2"
                                                      << "0.0";
        // 30.48 m is stored as 100 ft, so 100 × 100 / 3960 / 0.80 = 3.16 hP, which shows as 2.4
        // kW.
        QTest::newRow("metric head") << true << 1 << "30.48" << 100.0 << "30.48"
                                     << "2.4";
    }
    void pumpPowerEntries()
    {
        QFETCH(bool, metric);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(QString, result);
        setMetric(metric);
        auto *w = open<frmPumpPowerCalc>(&Quenlo::mnupumpPowerCalc_Click);
        type(box(w, "txtPumpPowerCalc", index), typed);
        // The tolerance is looser than in the soil test because the metric head is converted from
        // metres.
        QVERIFY(std::abs(w->value(index) - stored) < 1e-9);
        QCOMPARE(box(w, "txtPumpPowerCalc", index)->text(), shown);
        QCOMPARE(box(w, "txtPumpPowerCalc", 0)->text(), result);
    }

    // Typed key by key: once a box has put its replacement in place of an entry out of
    // range, the next keys replace it, so what is kept is the number the box shows.
    void keysAfterAReplacementReplaceIt_data()
    {
        QTest::addColumn<bool>("pumpPower");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // The flow keys give 5, 50, 500 and 5000, all in range; the fifth key makes 50000, which
        // is replaced by 0.2.
        QTest::newRow("pump flow 50000") << true << 2 << "50000"
                                         << "0.2";
        QTest::newRow("pump flow 99999") << true << 2 << "99999"
                                         << "0.2";
        // For efficiency, 1 and 12 are kept, 123 is over 100 and is replaced, and the last key, 4,
        // then replaces the replacement.
        QTest::newRow("pump efficiency 1234") << true << 3 << "1234"
                                              << "4";
        QTest::newRow("soil conductivity 99999999") << false << 1 << "99999999"
                                                    << "1.30";
        // For density, the fifth key makes 20000, which is replaced by 165.0; the keys 0 and 1
        // then replace it and leave 01, which stores 1.
        QTest::newRow("soil density 2000001") << false << 3 << "2000001"
                                              << "01";
    }
    void keysAfterAReplacementReplaceIt()
    {
        QFETCH(bool, pumpPower);
        QFETCH(int, index);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QWidget *w = pumpPower ? static_cast<QWidget *>(open<frmPumpPowerCalc>(&Quenlo::mnupumpPowerCalc_Click))
                               : open<frmDiffusivityCalc>(&Quenlo::mnuDiffCalc_Click);
        QLineEdit *edit = box(w, pumpPower ? "txtPumpPowerCalc" : "txtDiffCalc", index);
        // The main window is made active so that setFocus takes effect and the key clicks reach
        // the box.
        QApplication::setActiveWindow(m_main.get());
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        // Selecting everything first makes the first key replace the start value instead of adding
        // to it.
        edit->selectAll();
        QTest::keyClicks(edit, keys);
        QCOMPARE(edit->text(), shown);
        // Tab leaves the box, so any leave rule runs before the stored value is read.
        QTest::keyClick(edit, Qt::Key_Tab);
        const double stored = pumpPower ? static_cast<frmPumpPowerCalc *>(w)->value(index)
                                        : static_cast<frmDiffusivityCalc *>(w)->value(index);
        // What is kept is the number the box shows, for example 4 for the efficiency row.
        QCOMPARE(stored, shown.toDouble());
    }

    void pumpPowerWithoutEfficiencySaysSoNeverInfinite()
    {
        auto *w = open<frmPumpPowerCalc>(&Quenlo::mnupumpPowerCalc_Click);
        // An efficiency box that holds no number leaves the efficiency at 0 until it is left.
        type(box(w, "txtPumpPowerCalc", 3), QStringLiteral("abc"));
        // abc in the efficiency box stores 0, and nothing is prompted yet.
        QCOMPARE(w->value(3), 0.0);
        QVERIFY(m_messages.isEmpty());
        // Changing the head asks for a recalculation, which prompts once about the efficiency and
        // keeps the earlier, finite 1.6.
        type(box(w, "txtPumpPowerCalc", 1), QStringLiteral("60"));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().contains(QStringLiteral("efficiency")));
        QCOMPARE(box(w, "txtPumpPowerCalc", 0)->text(), QStringLiteral("1.6"));
        QVERIFY(std::isfinite(w->value(0)));
        // Leaving the box restores 80 and the result follows.
        leave(box(w, "txtPumpPowerCalc", 3));
        QCOMPARE(box(w, "txtPumpPowerCalc", 3)->text(), QStringLiteral("80.0"));
        // With efficiency back at 80, 100 × 60 / 3960 / 0.80 = 1.89, shown 1.9.
        QCOMPARE(box(w, "txtPumpPowerCalc", 0)->text(), QStringLiteral("1.9"));
    }

    void unitsMenuSwitchesTheActiveCalculator()
    {
        auto *w = open<frmPumpPowerCalc>(&Quenlo::mnupumpPowerCalc_Click);
        // Switching units redisplays the calculator already open, giving the same boxes as a
        // calculator opened in metric.
        setMetric(true);
        QCOMPARE(texts(w, "txtPumpPowerCalc", 4), (QStringList{"1.2", "15.2", "378.5", "80.0"}));
        setMetric(false);
        QCOMPARE(texts(w, "txtPumpPowerCalc", 4), (QStringList{"1.6", "50.0", "100.0", "80.0"}));
        // Redisplays never move the values held.
        QCOMPARE(w->value(1), 50.0);
        QCOMPARE(w->value(2), 100.0);
    }

    void eqvHoursCalculatesAndHandsOverThePartLoadFactor()
    {
        // Box 0 is the peak load, boxes 1 to 12 are the months and box 13 is the hours;
        // cmdEqvHours_0 calculates and cmdEqvHours_2 clears.
        auto *w = open<frmEqvHoursCalc>(&Quenlo::mnuEqvHours_Click);
        QCOMPARE(w->windowTitle(), QStringLiteral("Equivalent Hours Calculator"));
        // All fourteen boxes open at 0.0.
        for (int i = 0; i < 14; ++i)
            QCOMPARE(box(w, "txtEqvHours", i)->text(), QStringLiteral("0.0"));
        // A peak of 0: no hours, nothing handed over.
        m_main->state().transferPLFm[0] = 0.5;
        control<QPushButton>(*w, QStringLiteral("cmdEqvHours_0"))->click();
        QCOMPARE(box(w, "txtEqvHours", 13)->text(), QStringLiteral("0.0"));
        QCOMPARE(m_main->state().transferPLFm[0], 0.5);

        type(box(w, "txtEqvHours", 0), QStringLiteral("10"));
        for (int month = 1; month <= 12; ++month)
            type(box(w, "txtEqvHours", month), QStringLiteral("1000"));
        control<QPushButton>(*w, QStringLiteral("cmdEqvHours_0"))->click();
        // Twelve months of 1000 over a peak of 10 give 12000 / 10 = 1200 hours.
        QCOMPARE(box(w, "txtEqvHours", 13)->text(), QStringLiteral("1200"));
        QCOMPARE(w->values.eqvHours, 1200.0);
        // January's part-load factor is its load over 31 days × 24 h × the peak: 1000 / 7440 =
        // 0.134.
        QVERIFY(std::abs(m_main->state().transferPLFm[0] - 1000.0 / (31 * 24 * 10)) < 1e-12);

        // Clear puts every value back to zero.
        control<QPushButton>(*w, QStringLiteral("cmdEqvHours_2"))->click();
        QCOMPARE(w->values, EqvHoursCalcValues{});
        QCOMPARE(box(w, "txtEqvHours", 5)->text(), QStringLiteral("0.0"));
    }

    void eqvHoursBoxRules()
    {
        auto *w = open<frmEqvHoursCalc>(&Quenlo::mnuEqvHours_Click);
        // A negative month is replaced at once by 0.0.
        type(box(w, "txtEqvHours", 3), QStringLiteral("-5"));
        QCOMPARE(box(w, "txtEqvHours", 3)->text(), QStringLiteral("0.0"));
        // A peak of 0 is rewritten to 0.0 at once, unlike a month of 0.
        type(box(w, "txtEqvHours", 0), QStringLiteral("0"));
        QCOMPARE(box(w, "txtEqvHours", 0)->text(), QStringLiteral("0.0"));
        // A month of 0 stays as typed until the box is left.
        type(box(w, "txtEqvHours", 4), QStringLiteral("0"));
        QCOMPARE(box(w, "txtEqvHours", 4)->text(), QStringLiteral("0"));
        leave(box(w, "txtEqvHours", 4));
        QCOMPARE(box(w, "txtEqvHours", 4)->text(), QStringLiteral("0.0"));
        // Metric boxes take kW and kWh.
        setMetric(true);
        // In metric, 293.1 kWh is stored as 293.1 / 0.2931 = 1000.
        type(box(w, "txtEqvHours", 6), QStringLiteral("293.1"));
        QVERIFY(std::abs(w->values.monthlyLoads[6] - 1000.0) < 1e-9);
    }

    void eqvHoursPaste_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QList<double>>("months"); // 1..12 afterwards
        // Expected months 1 to 12 sit at indexes 0 to 11, while monthlyLoads is indexed by month
        // number from 1.
        const QList<double> none(12, 0.0);
        QList<double> marchToMay = none;
        marchToMay[2] = 100;
        marchToMay[3] = 200;
        marchToMay[4] = 300;
        // The lines fill consecutive months starting at the box pasted into; CR LF, LF alone and
        // CR alone each end a line, and the last line end is optional.
        QTest::newRow("CR LF") << false << 3 << "100\r\n200\r\n300\r\n" << marchToMay;
        QTest::newRow("LF") << false << 3 << "100\n200\n300" << marchToMay;
        QTest::newRow("CR") << false << 3 << "100\r200\r300\r" << marchToMay;
        // Taken in the units shown: kWh become thousands of Btu.
        QTest::newRow("metric") << true << 3 << "29.31\r\n58.62\r\n87.93\r\n" << marchToMay;
        QList<double> novDec = none;
        novDec[10] = 1;
        novDec[11] = 2;
        QString fourteen;
        for (int i = 1; i <= 14; ++i)
            fourteen += QString::number(i) + QStringLiteral("\r\n");
        // Pasting 1 to 14 into November fills November with 1 and December with 2, and the other
        // twelve lines are dropped.
        QTest::newRow("past December dropped") << false << 11 << fourteen << novDec;
        // A single line is the box's own paste: the month is typed, nothing calculated.
        QTest::newRow("one line is the box's own")
            << false << 3 << "100" << marchToMay.mid(0, 3) + QList<double>(9, 0.0);
    }
    void eqvHoursPaste()
    {
        QFETCH(bool, metric);
        QFETCH(int, month);
        QFETCH(QString, clipboard);
        QFETCH(QList<double>, months);
        setMetric(metric);
        auto *w = open<frmEqvHoursCalc>(&Quenlo::mnuEqvHours_Click);
        // The peak is 10 in either unit system, because 2.931 kW is stored as 10.
        type(box(w, "txtEqvHours", 0), metric ? QStringLiteral("2.931") : QStringLiteral("10"));
        QApplication::clipboard()->setText(clipboard);
        QLineEdit *target = box(w, "txtEqvHours", month);
        // The box is emptied so that the box's own paste of a single line leaves exactly the
        // pasted text instead of adding to 0.0.
        target->setText(QString());
        // Ctrl+V goes to the box as a key event, so the calculator sees the paste as a user would
        // make it.
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        for (int m = 1; m <= 12; ++m)
            QVERIFY2(std::abs(w->values.monthlyLoads[std::size_t(m)] - months[m - 1]) < 1e-9,
                     qPrintable(QStringLiteral("month %1").arg(m)));
        // Only a paste of several lines recalculates.
        if (clipboard.contains(u'\r') || clipboard.contains(u'\n')) {
            // The hours follow, and the box shows its own month.
            double total = 0;
            for (double v : months)
                total += v;
            // The hours are the rounded sum of the months over the peak: 600 / 10 = 60 for March
            // to May, and 3 / 10 rounds to 0 for November and December.
            QCOMPARE(w->values.eqvHours, std::round(total / 10.0));
            // The target box is rewritten in the units shown, with one decimal in the default
            // locale: 100 shows as 100.0, or as 29.3 in metric.
            QCOMPARE(target->text(), QLocale().toString(months[month - 1] * (metric ? 0.2931 : 1.0), 'f', 1));
        }
    }

    // Zeros take the user's decimal sign, the hours box's included; a paste of one line, its
    // line end or not, is typed into the box as it stands and calculates nothing.
    void eqvHoursZerosAndOneLinePastes()
    {
        // The default locale is saved and restored before the comparisons, because a failing
        // QCOMPARE returns at once and would otherwise leave German as the default for later
        // tests.
        const QLocale was;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The calculator is opened under German, so its zeros take the comma.
        auto *w = open<frmEqvHoursCalc>(&Quenlo::mnuEqvHours_Click);
        const QStringList zeros = texts(w, "txtEqvHours", 14);
        QLineEdit *hours = box(w, "txtEqvHours", 13);
        // -1 typed into the hours box is rewritten at once with the locale's zero.
        type(hours, QStringLiteral("-1"));
        const QString rewritten = hours->text();
        QLocale::setDefault(was);
        QCOMPARE(zeros, QStringList(14, QStringLiteral("0,0")));
        QCOMPARE(rewritten, QStringLiteral("0,0"));

        type(box(w, "txtEqvHours", 0), QStringLiteral("10"));
        // With or without a line end, a single line is pasted as 100 and stored in month 3, and
        // the hours stay 0 although the peak is 10.
        for (const char *clip : {"100", "100\r\n", "100\n"}) {
            QApplication::clipboard()->setText(QLatin1String(clip));
            QLineEdit *target = box(w, "txtEqvHours", 3);
            target->selectAll();
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(target->text(), QStringLiteral("100"));
            QCOMPARE(w->values.monthlyLoads[3], 100.0);
            QCOMPARE(w->values.eqvHours, 0.0);
        }
    }

    void eqvHoursDrivenByTheImporterKeepsItsValues()
    {
        setMetric(true);
        auto *w = open<frmEqvHoursCalc>(&Quenlo::mnuEqvHours_Click);
        EqvHoursCalcValues v;
        v.fullLoad = 12.345;
        for (int m = 1; m <= 12; ++m)
            v.monthlyLoads[std::size_t(m)] = 1000.04 + m;
        w->values = v;
        // The calculation is called directly with button index 0.
        w->cmdEqvHours_Click(0);
        // Shown in kW and kWh, held unscaled: nothing drifts through the rounded boxes.
        QCOMPARE(w->values.fullLoad, 12.345);
        QCOMPARE(w->values.monthlyLoads[7], 1007.04);
        // The held 12.345 shows as 12.345 × 0.2931 = 3.6 kW but is itself left unchanged.
        QCOMPARE(box(w, "txtEqvHours", 0)->text(), QStringLiteral("3.6"));
        setMetric(false);
        w->cmdEqvHours_Click(0);
        QCOMPARE(w->values.fullLoad, 12.345);
        // After switching back, the same held value shows as 12.3.
        QCOMPARE(box(w, "txtEqvHours", 0)->text(), QStringLiteral("12.3"));
    }

    // placeIn takes the area, the window size and two fractions; the x values here agree with area
    // width − window width − first fraction × area width, so 1000 − 370 − 100 = 530.
    void placementStaysInsideTheVisibleArea()
    {
        // The place the fractions give, in a roomy area.
        QCOMPARE(CalculatorWindow::placeIn(QSize(1000, 800), QSize(370, 280), {0.1, 0.2}), QPoint(530, 100));
        // Pushed back inside a small one, top left first when it is larger than the area.
        QCOMPARE(CalculatorWindow::placeIn(QSize(300, 200), QSize(370, 280), {0.1, 0.2}), QPoint(0, 0));
        // The window is taller than the 300-high area, so y goes to 0, while x = 500 − 248 − 0.05
        // × 500 = 227 still fits.
        QCOMPARE(CalculatorWindow::placeIn(QSize(500, 300), QSize(248, 436), {0.05, 0.05}), QPoint(227, 0));
        auto *w = open<frmEqvHoursCalc>(&Quenlo::mnuEqvHours_Click);
        // The window that is actually opened is then checked against the real MDI viewport.
        const QRect area = m_main->mdiArea()->viewport()->rect();
        QMdiSubWindow *sub = m_main->subWindowOf(w);
        QVERIFY(area.contains(sub->geometry().topLeft()));
        // Its right edge stays inside the area unless it has already been pushed to the left edge.
        QVERIFY(sub->geometry().right() <= area.right() || sub->geometry().left() == 0);
    }
};

QTEST_MAIN(TestCalculatorWindows)
#include "test_calculatorWindows.moc"
