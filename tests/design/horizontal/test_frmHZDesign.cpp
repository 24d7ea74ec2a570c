// The horizontal design window driven by objectName: the unit switch and back, the link to
// the average block loads window, Calculate of a straight trench and a coiled loop, and a
// project saved, closed, opened again and recalculated.

#include "design/common/resultsFrame.h"
#include "design/horizontal/frmHZDesign.h"
#include "design/horizontal/horizontalWindows.h"
#include "design/horizontal/hzProjectFile.h"
#include "engine/modResource.h"
#include "loads/loadsWindows.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/frmBrowser.h"
#include "shell/modFun.h"
#include "shell/prompts.h"
#include "tests/design/horizontal/goldenHorizontal.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace quenlo;
using quenlo::test::answerNextFileDialog;
using quenlo::test::control;

namespace {

QString text(const QWidget &w, const char *name)
{
    if (auto *box = w.findChild<QLineEdit *>(QLatin1String(name)))
        return box->text();
    return control<QLabel>(w, QLatin1String(name))->text();
}

void type(QWidget &w, const char *name, const QString &typed)
{
    auto *box = control<QLineEdit>(w, QLatin1String(name));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, typed);
    QApplication::setActiveWindow(nullptr);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
}

void trigger(Quenlo &main, const char *action) { control<QAction>(main, QLatin1String(action))->trigger(); }

} // namespace

class TestHZDesign : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_messages;
    QList<QMessageBox::Icon> m_icons;
    QString m_nextFile;

    QString folder() const { return m_dir->path(); }

    void picture(QWidget *window, const char *name)
    {
        const QString out = qEnvironmentVariable("QUENLO_SCREENSHOT_DIR");
        if (out.isEmpty())
            return;
        QCoreApplication::processEvents();
        window->grab().save(QDir(out).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }

    // The average block window with one zone of design-day loads and a rated heat pump.
    LoadsForm *averageBlockWithLoads(Quenlo &main)
    {
        trigger(main, "mnuAvgBlock");
        QWidget *w = main.state().frmAvgBlockWindow;
        if (!w)
            return nullptr;
        auto press = [w](const char *name) {
            QCoreApplication::processEvents();
            QTest::mouseClick(control<QPushButton>(*w, QLatin1String(name)), Qt::LeftButton);
        };
        press("LONewCommand");
        const std::pair<const char *, const char *> typed[]
            = {{"LOGainsText_0", "28"},   {"LOGainsText_1", "36"},  {"LOGainsText_2", "30"},   {"LOGainsText_3", "12"},
               {"LOGainsText_4", "30"},   {"LOGainsText_5", "22"},  {"LOGainsText_6", "24"},   {"LOGainsText_7", "26"},
               {"LOHoursText_0", "1100"}, {"LOHoursText_1", "900"}, {"LODaysperWeekText", "5"}};
        for (const auto &[name, value] : typed) {
            auto *box = control<QLineEdit>(*w, QLatin1String(name));
            box->clear();
            QTest::keyClicks(box, QLatin1String(value));
        }
        press("LOSelectCommand");
        auto *pumps = control<QComboBox>(*w, QStringLiteral("LOPumpNameCombo"));
        pumps->setCurrentIndex(pumps->findText(QStringLiteral("GW036")));
        control<QLineEdit>(*w, QStringLiteral("LONumberOfUnitsText_1"))->clear();
        QTest::keyClicks(control<QLineEdit>(*w, QStringLiteral("LONumberOfUnitsText_1")), QStringLiteral("2"));
        press("LOSelectPumpCommand");
        return dynamic_cast<LoadsForm *>(w);
    }

    frmHZDesign *newHorizontal(Quenlo &main)
    {
        trigger(main, "NewHorizontal");
        return dynamic_cast<frmHZDesign *>(main.activeChild());
    }

    static void calculate(frmHZDesign &w) { control<QPushButton>(w, QStringLiteral("CACalculateCommand"))->click(); }

private slots:
    void initTestCase()
    {
        registerLoadsWindows();
        registerHorizontalWindows();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("QUENLO_LCID", "409");
        QVERIFY(LoadLocalLibrary(0x409, test::shippedProgramFolder()));
        linkLightTiming() = LinkLightTiming{0.0, 0.0, 0.0};
        // Messages are kept; questions are answered No (save before closing, zones).
        promptHook()
            = [this](const QString &t, const QString &, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
                  if (buttons == QMessageBox::Ok) {
                      m_messages << t;
                      m_icons << icon;
                      return QMessageBox::Ok;
                  }
                  return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel;
              };
        Quenlo::dialogHooks().projectFile = [this](bool, const QString &) { return m_nextFile; };
    }
    void cleanupTestCase()
    {
        Quenlo::dialogHooks() = {};
        promptHook() = {};
    }
    void init()
    {
        m_messages.clear();
        m_icons.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(test::layOutProgramFolder(folder(), {QStringLiteral("zones"), QStringLiteral("work files")}, true));
        setProgramFolder(folder());
    }
    void cleanup()
    {
        test::flushDeletes();
        setProgramFolder(QString());
        m_dir.reset();
    }

    void unitSwitchAndBackKeepsEveryValue()
    {
        frmHZDesign w;
        w.setZones({});
        // Values whose metric display rounds: none of them may come back changed.
        type(w, "FLInletTempText_0", QStringLiteral("87.3"));
        type(w, "FLFlowRateText", QStringLiteral("2.87"));
        type(w, "SOThermalConductivityText", QStringLiteral("0.913"));
        type(w, "SOThermalDiffusivityText", QStringLiteral("0.777"));
        control<QRadioButton>(w, QStringLiteral("PAConfigurationOption_1"))->click();
        type(w, "PASeparationText_2", QStringLiteral("13.3"));
        type(w, "PAInTrenchConfigurationText_2", QStringLiteral("11.7"));
        type(w, "EKWPumpPowerText_1", QStringLiteral("1.37"));
        type(w, "PIPipeResistanceText", QStringLiteral("0.1617"));
        QCOMPARE(w.inputs().pipeSeparation[1], 11.7);
        QCOMPARE(w.inputs().pipeResistance, 0.1617);
        QCOMPARE(w.inputs().pumpPower[1], 1.37 * 0.74571);
        const HorizontalDesign before{w.inputs(), w.tower(), w.results()};
        const bool stale = w.resultsStale();
        auto texts = [&w] {
            QStringList shown;
            for (QLineEdit *box : w.findChildren<QLineEdit *>())
                shown << box->objectName() + u'=' + box->text();
            return shown;
        };

        w.setMetricCheck(true);
        QCOMPARE(text(w, "PASeparationText_2"), QStringLiteral("34")); // cm
        QCOMPARE(text(w, "FLInletTempText_0"), QStringLiteral("30.7"));
        QCOMPARE(text(w, "PASeparationUnitsLabel_2"), QStringLiteral("cm"));
        const QStringList metricTexts = texts();
        w.setMetricCheck(false);
        QVERIFY((HorizontalDesign{w.inputs(), w.tower(), w.results()} == before));
        QCOMPARE(w.resultsStale(), stale);
        // Every further round trip shows the same texts.
        const QStringList englishTexts = texts();
        w.setMetricCheck(true);
        QCOMPARE(texts(), metricTexts);
        w.setMetricCheck(false);
        QCOMPARE(texts(), englishTexts);
        QVERIFY((HorizontalDesign{w.inputs(), w.tower(), w.results()} == before));
    }

    // Every choice in the pipe size or type list, the one already shown included, takes the
    // diameters from the table, stored as their boxes show them: a typed diameter does not
    // survive choosing its own size again.
    void everyPipeChoiceTakesTheTableDiameters()
    {
        const struct
        {
            bool metric;
            const char *box, *typed, *combo;
            int choice;
            const char *outer, *inner;
            double stored[2];
        } cases[] = {
            // The shown "1 in." again: 1.315 and 1.08 in., shown and stored 1.32 and 1.08.
            {false, "PIPipeDiameterText_0", "1.30", "PIPipeDiameterCombo", 1, "1.32", "1.08", {1.32, 1.08}},
            {false, "PIPipeDiameterText_1", "1.00", "PIPipeResistanceCombo_0", 1, "1.32", "1.08", {1.32, 1.08}},
            {true, "PIPipeDiameterText_0", "33.0", "PIPipeDiameterCombo", 1, "33.4", "27.4", {33.4 / 25.4, 27.4 / 25.4}},
            {true, "PIPipeDiameterText_1", "25", "PIPipeResistanceCombo_0", 1, "33.4", "27.4", {33.4 / 25.4, 27.4 / 25.4}},
            // SCH80, then 3/4 in.: the table's 0.742 is shown and stored as 0.74.
            {false, "PIPipeDiameterText_1", "0.9", "PIPipeResistanceCombo_0", 4, "1.32", "0.96", {1.32, 0.96}},
            {false, "PIPipeDiameterText_0", "1.2", "PIPipeDiameterCombo", 0, "1.05", "0.74", {1.05, 0.74}},
        };
        frmHZDesign w;
        w.setZones({});
        for (const auto &c : cases) {
            const QString what = QStringLiteral("%1 %2 then %3 %4").arg(c.box, c.typed, c.combo).arg(c.choice);
            w.setMetricCheck(c.metric);
            type(w, c.box, QLatin1String(c.typed));
            const size_t typedBox = QLatin1String(c.box).endsWith(u'0') ? 0 : 1;
            QVERIFY2(std::abs(w.inputs().pipeDiameter[typedBox] - c.stored[typedBox]) > 1e-3, qPrintable(what));
            auto *combo = control<QComboBox>(w, QLatin1String(c.combo));
            combo->setCurrentIndex(c.choice);
            emit combo->activated(c.choice);
            QCOMPARE(text(w, "PIPipeDiameterText_0"), QLatin1String(c.outer));
            QCOMPARE(text(w, "PIPipeDiameterText_1"), QLatin1String(c.inner));
            QVERIFY2(std::abs(w.inputs().pipeDiameter[0] - c.stored[0]) < 1e-12, qPrintable(what));
            QVERIFY2(std::abs(w.inputs().pipeDiameter[1] - c.stored[1]) < 1e-12, qPrintable(what));
            // The resistance of the stored diameters, stored to the three decimals shown.
            const double computed = *pipeResistanceFor(2, 0, c.stored[0], c.stored[1]);
            const double shown = c.metric ? std::round(computed * 0.5777892 * 1000.0) / 1000.0 / 0.5777892
                                          : std::round(computed * 1000.0) / 1000.0;
            QVERIFY2(std::abs(w.inputs().pipeResistance - shown) < 1e-12, qPrintable(what));
        }
        // 1 in. SDR11, turbulent: 0.156110 h·ft·°F/Btu from the shown 1.32 and 1.08 in,
        // whatever was typed before; stored as shown.
        w.setMetricCheck(false);
        auto *pipeType = control<QComboBox>(w, QStringLiteral("PIPipeResistanceCombo_0"));
        pipeType->setCurrentIndex(1);
        emit pipeType->activated(1);
        type(w, "PIPipeDiameterText_0", QStringLiteral("1.30"));
        auto *size = control<QComboBox>(w, QStringLiteral("PIPipeDiameterCombo"));
        size->setCurrentIndex(1);
        emit size->activated(1);
        QCOMPARE(text(w, "PIPipeDiameterText_0"), QStringLiteral("1.32"));
        QCOMPARE(w.inputs().pipeResistance, 0.156);
        QCOMPARE(text(w, "PIPipeResistanceText"), QStringLiteral("0.156"));
    }

    // In metric units a width or depth the checks set is stored as its box shows it, a little
    // under what was needed (12 in shows 30 cm, 11.81 in); leaving the box again does not
    // find it too small once more.
    void aWidthOrDepthTheChecksSetIsEnoughInMetric()
    {
        frmHZDesign w;
        control<QRadioButton>(w, QStringLiteral("PAConfigurationOption_1"))->click(); // X = 12 in
        w.setMetricCheck(true);
        m_messages.clear();
        type(w, "PASeparationText_2", QStringLiteral("25"));
        QCOMPARE(m_messages, QStringList{QStringLiteral("Trench width modified.")});
        QCOMPARE(text(w, "PASeparationText_2"), QStringLiteral("30"));
        QVERIFY(std::abs(w.inputs().trenchLayout[2] - 30 / 100.0 * 12 / 0.3048) < 1e-12);
        type(w, "PASeparationText_2", QStringLiteral("30"));
        QCOMPARE(m_messages.size(), 1);

        // Three layers 12 in apart need 2 ft, shown 0.6 m (1.97 ft).
        control<QSpinBox>(w, QStringLiteral("PAConfigurationUpDown_1"))->setValue(2);
        type(w, "PASeparationText_1", QStringLiteral("0.3"));
        m_messages.clear();
        control<QSpinBox>(w, QStringLiteral("PAConfigurationUpDown_1"))->setValue(6);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Trench depth modified.")});
        QCOMPARE(text(w, "PASeparationText_1"), QStringLiteral("0.6"));
        type(w, "PASeparationText_1", QStringLiteral("0.6"));
        QCOMPARE(m_messages.size(), 1);
    }

    void configurationTypesAndTrenchRules()
    {
        frmHZDesign w;
        // Type 0 with one pipe: the spacing rows are off and the offset box hidden.
        QVERIFY(!control<QLineEdit>(w, QStringLiteral("PAInTrenchConfigurationText_1"))->isEnabled());
        // Type 2 with 9 pipes and Y = 24 in: the trench depth grows to 4 ft, told once.
        control<QRadioButton>(w, QStringLiteral("PAConfigurationOption_2"))->click();
        QCOMPARE(w.inputs().pipesPerTrench, 3);
        QCOMPARE(w.inputs().trenchLayout[2], 24.0); // 2 × X
        control<QSpinBox>(w, QStringLiteral("PAConfigurationUpDown_1"))->setValue(6);
        type(w, "PASeparationText_1", QStringLiteral("3"));
        type(w, "PAInTrenchConfigurationText_1", QStringLiteral("24"));
        QCOMPARE(w.inputs().pipeSeparation[0], 24.0);
        m_messages.clear();
        control<QSpinBox>(w, QStringLiteral("PAConfigurationUpDown_1"))->setValue(9);
        QCOMPARE(w.inputs().pipesPerTrench, 9);
        QCOMPARE(w.inputs().trenchLayout[1], 4.0);
        QCOMPARE(text(w, "PASeparationText_1"), QStringLiteral("4.0"));
        QCOMPARE(m_messages, QStringList{QStringLiteral("Trench depth modified.")});
        // A coiled loop lying flat: one pipe, the width is the loop diameter, [P] and [D].
        control<QRadioButton>(w, QStringLiteral("PAConfigurationOption_4"))->click();
        QCOMPARE(w.inputs().pipesPerTrench, 1);
        QCOMPARE(w.inputs().trenchLayout[2], 36.0);
        QCOMPARE(text(w, "PAInTrenchConfigurationText_0"), QStringLiteral("10.0"));
        QCOMPARE(text(w, "PAInTrenchConfigurationText_1"), QStringLiteral("36.0"));
        QVERIFY(text(w, "PAInTrenchConfigurationLabel_0").contains(QStringLiteral("[P]")));
        QVERIFY(w.resultsStale());
    }

    void loadRestoresTheStoredConfiguration_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pipes");
        QTest::addColumn<bool>("offset");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("opensWith");
        QTest::addColumn<int>("widthMessages");
        // A coiled loop's width follows its type again; a straight trench keeps its width
        // unless its stored offset needs more room, which it says.
        QTest::newRow("flat loop wider than D") << 4 << 1 << false << 48.0 << 36.0 << 0;
        QTest::newRow("loop on edge") << 3 << 1 << false << 20.0 << 8.0 << 0;
        QTest::newRow("two columns") << 1 << 4 << false << 30.0 << 30.0 << 0;
        QTest::newRow("two columns, offset") << 1 << 4 << true << 12.0 << 18.0 << 1;
        QTest::newRow("three columns, offset, room enough") << 2 << 6 << true << 30.0 << 30.0 << 0;
        QTest::newRow("one column, offset") << 0 << 3 << true << 8.0 << 12.0 << 1;
    }
    void loadRestoresTheStoredConfiguration()
    {
        QFETCH(int, type);
        QFETCH(int, pipes);
        QFETCH(bool, offset);
        QFETCH(double, width);
        QFETCH(double, opensWith);
        QFETCH(int, widthMessages);
        HorizontalDesignInputs in;
        in.configurationType = type;
        in.pipesPerTrench = pipes;
        in.pipeOffset = offset;
        in.trenchLayout[2] = width;
        in.pipeSeparation = {12.0, 12.0};
        in.slinkyLoop = {18.0, 36.0};
        const QStringList told(widthMessages, QStringLiteral("Trench width modified."));
        auto check = [&](frmHZDesign &w) {
            QCOMPARE(m_messages, told);
            QCOMPARE(w.inputs().configurationType, type);
            QCOMPARE(w.inputs().pipesPerTrench, pipes);
            QCOMPARE(w.inputs().pipeOffset, offset);
            QCOMPARE(w.inputs().trenchLayout[2], opensWith);
            QCOMPARE(text(w, "PASeparationText_2"), formatNumber(opensWith, u"###0.0"));
            QCOMPARE(control<QCheckBox>(w, QStringLiteral("PAOffsetCheck"))->isChecked(), offset);
            QVERIFY(control<QRadioButton>(w, controlName("PAConfigurationOption", type))->isChecked());
        };

        // A project.
        {
            frmHZDesign source;
            HorizontalProject p = source.projectValues();
            p.inputs = in;
            const QString path = joinPath(folder(), QStringLiteral("work files/stored.qnv"));
            QVERIFY(saveHorizontalProject(path, p).ok());
            Quenlo main;
            main.hideSplash();
            m_nextFile = path;
            m_messages.clear();
            trigger(main, "mnuFileOpen");
            auto *w = dynamic_cast<frmHZDesign *>(main.activeChild());
            QVERIFY(w);
            check(*w);
            QVERIFY(!w->resultsStale());
        }
        // The defaults file of a new window.
        {
            HorizontalDefaults d;
            d.inputs = in;
            QVERIFY(saveHorizontalDefaults(horizontalDefaultsPath(), d).ok());
            m_messages.clear();
            frmHZDesign w;
            check(w);
            QVERIFY(w.resultsStale());
        }
    }

    void configurationFramesAndReplacedSpacings()
    {
        frmHZDesign w;
        auto *arrangement = control<QGroupBox>(w, QStringLiteral("PAFrame_0"));
        QCOMPARE(arrangement->title(), QStringLiteral("Ground Field Arrangement"));
        for (const char *inner : {"PAFrame_1", "PAFrame_3", "PAFrame_4"})
            QVERIFY2(arrangement->isAncestorOf(control<QGroupBox>(w, QLatin1String(inner))), inner);
        auto *pipe = control<QGroupBox>(w, QStringLiteral("PIFrame_0"));
        QCOMPARE(pipe->title(), QStringLiteral("Pipe Size and Thermal Resistance"));
        QVERIFY(pipe->isAncestorOf(control<QGroupBox>(w, QStringLiteral("PIFrame_2"))));
        QVERIFY(pipe->isAncestorOf(control<QLineEdit>(w, QStringLiteral("PIPipeResistanceText"))));

        // A spacing out of range is replaced by 12 in at once, shown as whole inches; typed
        // spacings keep their tenth.
        control<QRadioButton>(w, QStringLiteral("PAConfigurationOption_1"))->click();
        control<QSpinBox>(w, QStringLiteral("PAConfigurationUpDown_1"))->setValue(4);
        for (const char *box : {"PAInTrenchConfigurationText_1", "PAInTrenchConfigurationText_2"}) {
            type(w, box, QStringLiteral("2000"));
            QCOMPARE(text(w, box), QStringLiteral("12"));
        }
        QCOMPARE(w.inputs().pipeSeparation, (std::array<double, 2>{12.0, 12.0}));
        type(w, "PAInTrenchConfigurationText_2", QStringLiteral("14"));
        w.setMetricCheck(true);
        w.setMetricCheck(false);
        QCOMPARE(text(w, "PAInTrenchConfigurationText_2"), QStringLiteral("14.0"));
        type(w, "PAInTrenchConfigurationText_2", QStringLiteral("3000"));
        QCOMPARE(text(w, "PAInTrenchConfigurationText_2"), QStringLiteral("12"));
        // Metric: 12 in shows as 30 cm and is stored as shown, about 11.81 in.
        w.setMetricCheck(true);
        type(w, "PAInTrenchConfigurationText_1", QStringLiteral("3000"));
        QCOMPARE(text(w, "PAInTrenchConfigurationText_1"), QStringLiteral("30"));
        QVERIFY(std::abs(w.inputs().pipeSeparation[0] - 30 / 100.0 * 12 / 0.3048) < 1e-12);
    }

    void governingModeAndFailedCalculation()
    {
        // Coiled loops whose correction turns the order of the lengths: heating, the longer
        // trench shown, governs; its length is highlighted and the tower slider is closed.
        const auto colour = [](const QWidget &w, const char *name) {
            return control<QLabel>(w, QLatin1String(name))->palette().color(QPalette::WindowText);
        };
        frmHZDesign w;
        w.setZones({test::houseZone(1.0, 1.4)});
        control<QRadioButton>(w, QStringLiteral("PAConfigurationOption_3"))->click();
        calculate(w);
        QVERIFY2(!w.resultsStale(), qPrintable(m_messages.join(u'|')));
        QVERIFY(w.results().lengthByMode[0] < w.results().lengthByMode[1]);
        QCOMPARE(colour(w, "CATopLabel_1"), ResultsFrame::heatingColour());
        QCOMPARE(colour(w, "CATrenchLengthLabel_1"), ResultsFrame::heatingColour());
        QCOMPARE(colour(w, "CATopLabel_0"), ResultsFrame::greyColour());
        QVERIFY(!control<QSlider>(w, QStringLiteral("CAHybridSlider_0"))->isEnabled());
        // Straight pipes of the same loads: cooling is the longer and governs, the slider opens.
        control<QRadioButton>(w, QStringLiteral("PAConfigurationOption_0"))->click();
        calculate(w);
        QVERIFY(w.results().lengthByMode[0] > w.results().lengthByMode[1]);
        QCOMPARE(colour(w, "CATopLabel_0"), ResultsFrame::coolingColour());
        QCOMPARE(colour(w, "CATopLabel_1"), ResultsFrame::greyColour());
        QVERIFY(control<QSlider>(w, QStringLiteral("CAHybridSlider_0"))->isEnabled());

        // Both modes collapse: a plain message with the pass count, then the results.
        HorizontalDesignInputs warm = w.inputs();
        warm.inletTemp = {50.0, 70.0};
        w.setInputs(warm);
        m_messages.clear();
        m_icons.clear();
        calculate(w);
        QVERIFY(!m_messages.isEmpty());
        QVERIFY(w.results().count >= 1);
        QCOMPARE(m_messages[0],
                 QStringLiteral("Calculation Failed!!  iterations=") + QString::number(w.results().count));
        QCOMPARE(m_icons[0], QMessageBox::NoIcon);
        QVERIFY(!w.resultsStale());
        QVERIFY(!control<QSlider>(w, QStringLiteral("CAHybridSlider_0"))->isEnabled());
    }

    void linkedToAverageBlockCalculatesTrenchAndLoop()
    {
        Quenlo main;
        main.resize(1200, 900);
        main.show();
        main.hideSplash();
        LoadsForm *block = averageBlockWithLoads(main);
        QVERIFY(block);
        frmHZDesign *w = newHorizontal(main);
        QVERIFY(w);
        QCOMPARE(w->myID, 101);
        trigger(main, "mnuLink");
        QCOMPARE(w->linkType, QStringLiteral("frmAvgBlock"));
        QCOMPARE(w->LoadsHome.data(), block->formWidget());
        QCOMPARE(block->designLinkID, 101);
        calculate(*w);
        QCOMPARE(w->zoneNumber, 1);
        QVERIFY2(!w->resultsStale(), qPrintable(m_messages.join(u'|')));
        const ModePair straight = w->results().lengthByMode;
        QVERIFY(straight[0] > 0 && straight[1] > 0);
        qInfo("straight trench: trench %s / %s ft, pipe %s / %s ft", qPrintable(text(*w, "CATotalLengthLabel_0")),
              qPrintable(text(*w, "CATotalLengthLabel_1")), qPrintable(text(*w, "CATotalPipeLengthLabel_0")),
              qPrintable(text(*w, "CATotalPipeLengthLabel_1")));
        picture(&main, "hz-1-straight");

        control<QRadioButton>(*w, QStringLiteral("PAConfigurationOption_3"))->click();
        calculate(*w);
        QVERIFY(!w->resultsStale());
        QVERIFY(w->results().totalPipeLength[0] > w->results().lengthByMode[0]);
        qInfo("slinky: trench %s / %s ft, pipe %s / %s ft", qPrintable(text(*w, "CATotalLengthLabel_0")),
              qPrintable(text(*w, "CATotalLengthLabel_1")), qPrintable(text(*w, "CATotalPipeLengthLabel_0")),
              qPrintable(text(*w, "CATotalPipeLengthLabel_1")));
        picture(&main, "hz-2-slinky");

        // A change of the block loads reaches the design at its next pull.
        block->ZoneList(0).gains(1, 0) = 40.0;
        block->TransferCall(w->myID);
        main.TransferCall(w->myID);
        QVERIFY(w->resultsStale());
        QCOMPARE(w->ZoneList(0).gains(1, 0), 40.0);

        // The design's unit switch takes the loads window along, and back.
        trigger(main, "Metric");
        QVERIFY(w->MetricCheck());
        QVERIFY(dynamic_cast<MetricForm *>(block)->MetricCheck());
        trigger(main, "English");
        QVERIFY(!dynamic_cast<MetricForm *>(block)->MetricCheck());

        // Unlinked through the main window: the design keeps its zones and calculates alone.
        main.HZUnlink(w->counter);
        QVERIFY(w->linkType.isEmpty());
        for (QMdiSubWindow *sub : main.mdiArea()->subWindowList())
            sub->close();
        test::flushDeletes();
    }

    void slinkySavedClosedReopenedAndRecalculated()
    {
        Quenlo main;
        main.resize(1200, 900);
        main.show();
        main.hideSplash();
        LoadsForm *block = averageBlockWithLoads(main);
        QVERIFY(block);
        const QString zones = joinPath(folder(), QStringLiteral("zones/site.zon"));
        answerNextFileDialog(zones);
        QTest::mouseClick(control<QPushButton>(*block->formWidget(), QStringLiteral("LOSaveCommand")), Qt::LeftButton);
        QVERIFY(QFile::exists(zones));

        frmHZDesign *w = newHorizontal(main);
        trigger(main, "mnuLink");
        control<QRadioButton>(*w, QStringLiteral("PAConfigurationOption_4"))->click();
        type(*w, "PAInTrenchConfigurationText_0", QStringLiteral("18"));
        type(*w, "INProjectNameText", QStringLiteral("North field"));
        control<QComboBox>(*w, QStringLiteral("FLFluidTypeCombo"))->setEditText(QStringLiteral("Brine, light"));
        calculate(*w);
        QVERIFY2(!w->resultsStale(), qPrintable(m_messages.join(u'|')));
        // A typed pipe resistance is kept by the file (the loops size with their own).
        type(*w, "PIPipeResistanceText", QStringLiteral("0.2"));
        const HorizontalDesignInputs inputs = w->inputs();
        const HorizontalDesignResults results = w->results();
        const QString trench = text(*w, "CATotalLengthLabel_0");
        const QString pipe = text(*w, "CATotalPipeLengthLabel_0");
        const QStringList capacity{text(*w, "CATotalCapacityLabel_0"), text(*w, "CATotalCapacityLabel_1")};
        QVERIFY(results.lengthByMode[0] > 0);
        QVERIFY(results.totalCapacityByMode[0] > 0);

        const QString project = joinPath(folder(), QStringLiteral("work files/north.qnv"));
        m_nextFile = project;
        trigger(main, "mnuFileSaveAs");
        QVERIFY(QFile::exists(project));
        QVERIFY(QFile::exists(joinPath(folder(), QStringLiteral("qnvhz.ini"))));
        main.subWindowOf(w)->close();
        test::flushDeletes();
        QCOMPARE(main.state().hZ.marker() >= 0, true);

        trigger(main, "mnuFileOpen");
        auto *again = dynamic_cast<frmHZDesign *>(main.activeChild());
        QVERIFY(again);
        QCOMPARE(again->windowTitle(), QStringLiteral("Horizontal Design Project - north"));
        QCOMPARE(again->linkType, QStringLiteral("frmAvgBlock"));
        QVERIFY(!again->resultsStale());
        QVERIFY(again->inputs() == inputs);
        QCOMPARE(again->inputs().fluidName, QStringLiteral("Brine, light"));
        QCOMPARE(again->inputs().pipeResistance, 0.2);
        QCOMPARE(again->projectInfo().projectName, QStringLiteral("North field"));
        QCOMPARE(text(*again, "CATotalLengthLabel_0"), trench);
        // The capacity is not in the file: the reopened window sums the pulled zones at once.
        QCOMPARE(again->results().totalCapacityByMode, results.totalCapacityByMode);
        QCOMPARE((QStringList{text(*again, "CATotalCapacityLabel_0"), text(*again, "CATotalCapacityLabel_1")}),
                 capacity);
        picture(&main, "hz-3-reopened");
        calculate(*again);
        QVERIFY(!again->resultsStale());
        QCOMPARE(again->results().lengthByMode, results.lengthByMode);
        QCOMPARE(again->results().totalPipeLength, results.totalPipeLength);
        QCOMPARE(text(*again, "CATotalPipeLengthLabel_0"), pipe);
        qInfo("reopened slinky: trench %s ft, pipe %s ft", qPrintable(trench), qPrintable(pipe));
        for (QMdiSubWindow *sub : main.mdiArea()->subWindowList())
            sub->close();
        test::flushDeletes();
    }

    void projectOfAMissingLoadsWindowOpensUnlinked()
    {
        frmHZDesign source;
        HorizontalProject p = source.projectValues();
        p.linkType = QStringLiteral("frmAvgBlock");
        p.workingZoneFile = QStringLiteral("gone.zon");
        p.workingZoneDirectory = QStringLiteral("zones");
        p.zoneNumber = 2;
        const QString path = joinPath(folder(), QStringLiteral("work files/orphan.qnv"));
        QVERIFY(saveHorizontalProject(path, p).ok());

        Quenlo main;
        main.hideSplash();
        m_nextFile = path;
        trigger(main, "mnuFileOpen");
        auto *w = dynamic_cast<frmHZDesign *>(main.activeChild());
        QVERIFY(w);
        QVERIFY(w->linkType.isEmpty());
        QVERIFY(!w->LoadsHome);
        QVERIFY(!main.state().frmAvgBlockWindowExists);
        QCOMPARE(w->zoneNumber, 0);
        // Calculate finds no loads and says so; nothing reaches for a loads window.
        m_messages.clear();
        calculate(*w);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!main.state().frmAvgBlockWindowExists);
    }

    void refusedCalculateKeepsTheResults()
    {
        Quenlo main;
        main.hideSplash();
        LoadsForm *block = averageBlockWithLoads(main);
        QVERIFY(block);
        frmHZDesign *w = newHorizontal(main);
        trigger(main, "mnuLink");
        calculate(*w);
        const HorizontalDesignResults results = w->results();
        QVERIFY(results.lengthByMode[0] > 0);
        const QString shown = text(*w, "CATotalLengthLabel_0");
        // No conductivity, no prediction time: a message, and the results stay.
        const HorizontalDesignInputs good = w->inputs();
        for (auto spoil : {+[](HorizontalDesignInputs &in) { in.soilConductivity = 0; },
                           +[](HorizontalDesignInputs &in) { in.predictionYears = 0; }}) {
            HorizontalDesignInputs bad = good;
            spoil(bad);
            w->setInputs(bad);
            m_messages.clear();
            calculate(*w);
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(w->results() == results);
            QCOMPARE(text(*w, "CATotalLengthLabel_0"), shown);
            QVERIFY(w->resultsStale());
        }
        for (QMdiSubWindow *sub : main.mdiArea()->subWindowList())
            sub->close();
        test::flushDeletes();
    }
    void toolCommandsOpenTheirWindows()
    {
        Quenlo main;
        main.hideSplash();
        frmHZDesign *w = newHorizontal(main);
        QVERIFY(w);
        auto *pumps = control<QPushButton>(*w, QStringLiteral("EKWPumpPowerCommand"));
        QCOMPARE(pumps->text(), QStringLiteral("Pump Power Calculator"));
        pumps->click();
        QWidget *calculator = main.state().frmPumpPowerCalcWindow;
        QVERIFY(calculator);
        pumps->click();
        QCOMPARE(main.state().frmPumpPowerCalcWindow.data(), calculator);

        control<QPushButton>(*w, QStringLiteral("PIPipeTablesCommand"))->click();
        auto *browser = dynamic_cast<frmBrowser *>(main.activeChild());
        QVERIFY(browser);
        QVERIFY2(browser->StartingAddress().endsWith(QLatin1String("PipeTables.html")),
                 qPrintable(browser->StartingAddress()));

        // The swing temperature table button sits under the two days and opens the soil tables.
        QCOMPARE(control<QLabel>(*w, QStringLiteral("SOExtremeDayLabel"))->text(),
                 QStringLiteral("Coldest/Warmest Day in Year:"));
        auto *swing = control<QPushButton>(*w, QStringLiteral("SOSoilCommand_2"));
        QCOMPARE(swing->text(), QStringLiteral("Check Swing Temperature Table"));
        QCOMPARE(swing->parentWidget()->objectName(), QStringLiteral("SOTempCorrectionsFrame"));
        swing->click();
        browser = dynamic_cast<frmBrowser *>(main.activeChild());
        QVERIFY(browser);
        QVERIFY2(browser->StartingAddress().endsWith(QLatin1String("SoilTables.html")),
                 qPrintable(browser->StartingAddress()));
        for (QMdiSubWindow *sub : main.mdiArea()->subWindowList())
            sub->close();
        test::flushDeletes();
    }

    // A project name the code page cannot hold is named by its box before anything is
    // written; "MÃ¼ller" (bytes that also form UTF-8) is written and opens again.
    void aTextOutsideTheCodePageIsNamedByItsBox()
    {
        const QString path = joinPath(folder(), QStringLiteral("named.qnv"));
        frmHZDesign w;
        auto *name = control<QLineEdit>(w, QStringLiteral("INProjectNameText"));
        name->setText(QString::fromUtf8("Школа")); // as pasted: key clicks type ASCII only
        m_messages.clear();
        QVERIFY(!w.saveQNVFile(path));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(QString::fromUtf8("the Project Name box holds Ш (U+0428), к (U+043A)")),
                 qPrintable(m_messages[0]));
        QVERIFY(!QFile::exists(path));
        name->setText(QString::fromUtf8("MÃ¼ller"));
        QVERIFY(w.saveQNVFile(path));
        const ReadResult<HorizontalProject> read = loadHorizontalProject(path);
        QVERIFY2(read.ok(), qPrintable(read.outcome.message));
        QCOMPARE(read.value->info.projectName, QString::fromUtf8("MÃ¼ller"));
    }

    // The Romanian build: a project name typed with ș and ț is saved with Windows-1250's ş
    // and ţ and opens again so; ŋ, which it has no letter for, is refused naming its box,
    // in Romanian, and nothing is written.
    void theRomanianBuildSavesCommaLettersWithACedilla()
    {
        QVERIFY(LoadLocalLibrary(0x418, test::shippedProgramFolder()));
        const auto english = qScopeGuard([] { LoadLocalLibrary(0x409, test::shippedProgramFolder()); });
        const QString path = joinPath(folder(), QStringLiteral("brasov.qnv"));
        {
            frmHZDesign w;
            control<QLineEdit>(w, QStringLiteral("INProjectNameText"))->setText(QStringLiteral("Ștefan Brașov, județ"));
            control<QLineEdit>(w, QStringLiteral("INCityText"))->setText(QStringLiteral("Sonda ŋ"));
            QVERIFY(!w.saveQNVFile(path));
            QCOMPARE(m_messages,
                     QStringList{QStringLiteral("Proiectul nu a fost salvat: caseta Localitate conține ŋ (U+014B), pe "
                                                "care Windows-1250 nu le poate reprezenta. Înlocuiți sau ștergeți "
                                                "aceste caractere și salvați din nou.")});
            QVERIFY(!QFile::exists(path));
            control<QLineEdit>(w, QStringLiteral("INCityText"))->setText(QStringLiteral("Brașov"));
            QVERIFY(w.saveQNVFile(path));
        }
        frmHZDesign opened;
        QVERIFY(opened.readProjectFile(path));
        QCOMPARE(control<QLineEdit>(opened, QStringLiteral("INProjectNameText"))->text(), QStringLiteral("Ştefan Braşov, judeţ"));
        QCOMPARE(control<QLineEdit>(opened, QStringLiteral("INCityText"))->text(), QStringLiteral("Braşov"));
        QCOMPARE(m_messages.size(), 1);
    }

    void pumpPowersFollowTheirEfficiencies()
    {
        frmHZDesign w;
        type(w, "EKWPumpPowerText_4", QStringLiteral("1"));
        type(w, "EKWPumpEfficiencyText_1", QStringLiteral("50"));
        QCOMPARE(w.inputs().pumpMotorEfficiency[1], 50.0);
        QCOMPARE(text(w, "EKWPumpPowerText_3"), QStringLiteral("1.5"));
        QCOMPARE(w.inputs().pumpPower[3], 1.5); // 0.74571 / 0.5 as its box shows it
        QVERIFY(w.resultsStale());
    }

    void aDefaultsFileThatCannotBeWrittenIsReported()
    {
        QVERIFY(QDir(folder()).mkpath(QStringLiteral("qnvhz.ini"))); // a folder in its place
        frmHZDesign w;
        m_messages.clear();
        QVERIFY(!w.saveINIFile());
        QCOMPARE(m_messages.size(), 1);
        // The reason alone: the horizontal window adds no line below it.
        QVERIFY(m_messages[0].contains(QStringLiteral("qnvhz.ini")));
        QVERIFY(!m_messages[0].contains(QStringLiteral("\n\n")));
        QVERIFY(w.saveQNVFile(joinPath(folder(), QStringLiteral("p.qnv"))));
    }
};

QTEST_MAIN(TestHZDesign)
#include "test_frmHZDesign.moc"
