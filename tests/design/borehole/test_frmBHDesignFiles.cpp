// The borehole window's last three pages, its project and defaults files, the re-link to
// the project's loads window, the zone-file question and the closing step, driven by
// objectName in a program folder of the test's own.

#include "design/borehole/boreholeWindows.h"
#include "design/borehole/frmBHDesign.h"
#include "engine/modResource.h"
#include "loads/loadsWindows.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "reports/ReportPreview.h"
#include "shell/Quenlo.h"
#include "shell/prompts.h"
#include "tests/design/borehole/FakeZoneManager.h"
#include "tests/design/borehole/goldenDesign.h"
#include "tests/support/fileBytes.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace quenlo;
using quenlo::test::FakeZoneManager;
using quenlo::test::flushDeletes;
using quenlo::test::officeZone;

namespace {

// Message is what the prompt hook keeps from an Ok-only box: its text, and its icon so tests can
// tell a warning from information.
struct Message
{
    QString text;
    QMessageBox::Icon icon;
};

// bytesOf gives an empty array when the file cannot be opened. A missing file therefore compares
// as empty rather than failing, which the saves after a removal rely on.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test runs in its own temporary program folder. The prompt hook stands in for every message
// box: it records plain messages and answers questions from a scripted queue, so windows can be
// driven without a person.
class TestBHDesignFiles : public QObject
{
    Q_OBJECT

    std::vector<Message> m_messages;
    // m_answers is consumed front first, one entry per question. A test that expects two questions
    // must queue both answers in the order they are asked.
    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_questions;
    QStringList m_questionTitles;
    // The folder is rebuilt in init and dropped in cleanup, so files written by one test never
    // reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder() const { return m_dir->path(); }
    QString path(const QString &name) const { return QDir(folder()).filePath(name); }

    // get looks a control up by objectName through the shared widget helper, since the tests drive
    // the pages by the names the forms give them.
    template <class T>
    static T *get(const QWidget &w, const QString &name)
    {
        return quenlo::test::control<T>(w, name);
    }
    static QString box(const QWidget &w, const QString &name) { return get<QLineEdit>(w, name)->text(); }
    static QString label(const QWidget &w, const QString &name) { return get<QLabel>(w, name)->text(); }
    static void type(const QWidget &w, const QString &name, const QString &value)
    {
        get<QLineEdit>(w, name)->setText(value);
    }
    // leave sends a FocusOut directly, without showing the window. Entries checked only on leaving
    // a box, such as a row count of 0 becoming 1, are then checked.
    static void leave(const QWidget &w, const QString &name)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(get<QWidget>(w, name), &out);
    }
    // calculate presses the window's own Calculate button, so the run goes through the same path
    // as a click.
    static void calculate(const QWidget &w) { get<QPushButton>(w, QStringLiteral("CACalculateCommand"))->click(); }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message &m : m_messages)
            texts << m.text;
        return texts;
    }
    // The zone file only needs to exist where the project reader looks, under zones. Whether it
    // then opens is set on FakeZoneManager through zoneFileOpens.
    void writeZoneFile(const QString &name)
    {
        QFile f(QDir(folder()).filePath(QStringLiteral("zones/") + name));
        // QVERIFY in a void helper returns from the helper only. A failed open here is recorded,
        // but the calling test still carries on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("zones\r\n");
    }

    // Every page filled away from the defaults, a Calculate and a tower share.
    void fillEverything(frmBHDesign &w)
    {
        // The window's current inputs are changed and put back through setInputs, so every page
        // field ends up away from its default before the save.
        BoreholeDesignInputs in = w.inputs();
        in.inletTemp = {87.5, 41.5};
        in.minflowRate = {2.5, 4.5};
        in.inletLoadAirTemp = {68.0, 71.0};
        in.inletLoadWaterTemp = {56.0, 99.0};
        in.fluidType = 4;
        in.percentAntifreeze = 22.5;
        in.fluidSpecificHeat = 0.95;
        in.fluidDensity = 64.25;
        in.groundTemp = 55.5;
        in.soilConductivity = 1.45;
        in.soilDiffusivity = 0.85;
        in.reservedValues = {1.75, 99.0, 0.25};
        w.setInputs(in);
        w.setZones({officeZone()});
        w.activeSeries = QStringLiteral("GenericGX Series");

        // Typed as the page shows them, so that both windows show the same texts.
        type(w, "PAPatternRowsText_0", "7");
        type(w, "PAPatternRowsText_1", "5");
        type(w, "PASeparationText", "22.5");
        type(w, "PABoresPerParallelLoopText", "3");
        type(w, "PATimeText", "15.5");
        type(w, "EKWPumpEfficiencyText_0", "80");
        type(w, "EKWPumpPowerText_1", "3.0");
        type(w, "EKWPumpPowerText_2", "1.5");
        type(w, "EKWPumpEfficiencyText_1", "75");
        type(w, "EKWPumpEfficiencyText_2", "70");
        type(w, "EKWPumpPowerText_4", "1.0");
        type(w, "EKWPumpPowerText_6", "2.0");
        type(w, "INProjectNameText", "North Campus");
        type(w, "INDesignerNameText", "R. Böhm");
        get<QDateEdit>(w, "INDateDTPicker")->setDate(QDate(2025, 2, 28));
        get<QDateEdit>(w, "INStartDateDTPicker")->setDate(QDate(2025, 9, 1));
        const std::pair<const char *, const char *> texts[] = {
            {"INClientNameText", "Campus Estates"},
            {"INAddressLine1Text", "1 Loop Lane"},
            {"INAddressLine2Text", "Building C"},
            {"INCityText", "Lakeside"},
            {"INStateText", "WI"},
            {"INZipText", "53001"},
            {"INPhoneText", "555 0100"},
            {"INFaxText", "555 0101"},
            {"INEmailText", "design@north.example"},
        };
        for (const auto &[name, value] : texts)
            type(w, name, QString::fromUtf8(value));
        // The comment holds a blank line, so the three-line text also tests line breaks through
        // the project file. The line count check further down depends on it.
        get<QPlainTextEdit>(w, "INCommentsRichTextBox")->setPlainText(QStringLiteral("Three wells\n\nnear the gate"));

        // The slider is moved after Calculate. The tower share then lands in tower() for the save,
        // and no message may come from either step.
        calculate(w);
        get<QSlider>(w, "CAHybridSlider_0")->setValue(25);
        QVERIFY2(m_messages.empty(), qPrintable(messageTexts().join(u'|')));
        QVERIFY(w.tower().hybridPercent == 25);
    }

    // What the window shows of its inputs and results.
    static QStringList shownValues(const frmBHDesign &w)
    {
        QStringList shown;
        for (const QLineEdit *e : w.findChildren<QLineEdit *>())
            if (!e->objectName().isEmpty())
                shown << e->objectName() + u'=' + e->text();
        for (const char *base : {"CATotalLengthLabel", "CABoreholeLengthLabel", "CABoreholeNumberLabel",
                                 "CASoilTempChangeLabel", "CAUnitInletLabel", "CAUnitOutletLabel", "CAPeakLoadLabel",
                                 "CAPeakDemandLabel", "CAPumpCOPLabel", "CASystemCOPLabel", "CAFlowRateLabel"})
            for (int m = 0; m < 2; ++m) {
                // Result labels exist once per mode, named base_0 and base_1.
                const QString name = QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(m);
                shown << name + u'=' + label(w, name);
            }
        for (const char *name : {"CACondenserCapacityLabel_0", "CACoolingTowerFlowRateLabel_0",
                                 "CACoolingTowerRangeLabel_0", "CACoolingTowerHoursLabel_0", "CAPercentHybridLabel_0"})
            shown << QLatin1String(name) + u'=' + label(w, QLatin1String(name));
        shown << get<QPlainTextEdit>(w, "INCommentsRichTextBox")->toPlainText();
        shown << get<QDateEdit>(w, "INDateDTPicker")->date().toString(Qt::ISODate);
        shown << get<QComboBox>(w, "FLFluidTypeCombo")->currentText();
        return shown;
    }

private slots:
    // Runs once for the whole class. It registers the window kinds, sets the C locale so numbers
    // read and show with a point, loads the text library, and installs the prompt hook used by
    // every test.
    void initTestCase()
    {
        registerLoadsWindows();
        registerBoreholeWindows();
        // With the C locale, texts such as "20.0" and "6.1" compare the same on any machine.
        QLocale::setDefault(QLocale::c());
        qputenv("QUENLO_LCID", "409");
        QVERIFY(LoadLocalLibrary(0x409));
        promptHook() = [this](const QString &text, const QString &title, QMessageBox::StandardButtons buttons,
                              QMessageBox::Icon icon) {
            // Only a box whose buttons are exactly Ok counts as a message. Any other set of
            // buttons is a question and takes the next scripted answer.
            if (buttons == QMessageBox::Ok) {
                m_messages.push_back({text, icon});
                return QMessageBox::Ok;
            }
            m_questions << text;
            m_questionTitles << title;
            // An unscripted question is a failure the test sees: Cancel.
            return m_answers.isEmpty() ? QMessageBox::Cancel : m_answers.takeFirst();
        };
    }
    // The hook captures this, so it is cleared before the test object goes.
    void cleanupTestCase() { promptHook() = {}; }

    // Recorded prompts from the last test are cleared first, then a fresh program folder is laid
    // out and made current.
    void init()
    {
        m_messages.clear();
        m_answers.clear();
        m_questions.clear();
        m_questionTitles.clear();
        // A program folder of the test's own, with the English library beside its data.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(test::layOutProgramFolder(folder(), {QStringLiteral("zones"), QStringLiteral("work files")}));
        setProgramFolder(folder());
        // The project-file dialog hook answers with an empty path, which the windows take as a
        // cancelled Save As. The closing row for an unsaved project relies on this.
        Quenlo::dialogHooks().projectFile = [](bool, const QString &) { return QString(); };
    }
    void cleanup()
    {
        // Deferred deletes run before the hooks and folder go, so no window dies later against a
        // folder or hook that no longer exists.
        flushDeletes();
        Quenlo::dialogHooks() = {};
        setProgramFolder(QString());
        m_dir.reset();
    }

    // ------------------------------------------------------------------ bore pattern page

    void patternEntries()
    {
        // A new window shows the built-in defaults: 6 × 4 bores, 20.0 ft, two bores per circuit
        // and 10.0 years.
        frmBHDesign w;
        QCOMPARE(box(w, "PAPatternRowsText_0"), QStringLiteral("6"));
        QCOMPARE(box(w, "PAPatternRowsText_1"), QStringLiteral("4"));
        QCOMPARE(box(w, "PASeparationText"), QStringLiteral("20.0"));
        QCOMPARE(label(w, "PASeparationUnitsLabel"), QStringLiteral("ft"));
        QCOMPARE(box(w, "PABoresPerParallelLoopText"), QStringLiteral("2"));
        QCOMPARE(box(w, "PATimeText"), QStringLiteral("10.0"));
        QCOMPARE(label(w, "PATimeUnitsLabel"), QStringLiteral("years"));
        QCOMPARE(get<QGroupBox>(w, "PAFrame_0")->title(), QStringLiteral("Ground Field Arrangement"));
        QCOMPARE(label(w, "PABoresPerParallelLoopLabel"), QStringLiteral("Number of Bores per Parallel Circuit:"));

        struct Case
        {
            const char *box;
            const char *typed;
            bool metric;
            bool leaveBox;
            double stored;     // English units
            const char *shown; // nullptr: the text as typed
        };
        // Some entries are corrected at once, as −2 to 1 and 101 ft back to 20.0. Others are kept
        // until the box is left: rows 0 turns into 1, an empty time into 10.0. Text after a
        // number, as in 12abc, is stored as 12 and left as typed.
        const Case cases[] = {
            {"PAPatternRowsText_0", "-2", false, false, 1, "1"},
            {"PAPatternRowsText_0", "0", false, false, 0, nullptr},
            {"PAPatternRowsText_0", "0", false, true, 1, "1"},
            {"PAPatternRowsText_1", "2.5", false, false, 2.5, nullptr},
            {"PAPatternRowsText_1", "12abc", false, false, 12, nullptr},
            {"PASeparationText", "101", false, false, 20, "20.0"},
            {"PASeparationText", "100", false, false, 100, nullptr},
            {"PASeparationText", "6", true, false, 6 / 0.3048, nullptr},
            {"PASeparationText", "31", true, false, 6.1 / 0.3048, "6.1"}, // 20 ft as shown
            {"PASeparationText", "", false, true, 20, "20.0"},
            {"PABoresPerParallelLoopText", "3.5", false, false, 1, "1"},
            {"PABoresPerParallelLoopText", "2.5", false, false, 2, nullptr},
            {"PABoresPerParallelLoopText", "0", false, true, 1, "1"},
            {"PATimeText", "100", false, false, 100, nullptr},
            {"PATimeText", "100.5", false, false, 10, "10.0"},
            {"PATimeText", "", false, false, 0, nullptr},
            {"PATimeText", "", false, true, 10, "10.0"},
        };
        // The unit system is set per row because the separation rows depend on it.
        for (const Case &c : cases) {
            const QString name = QLatin1String(c.box);
            w.setMetricCheck(c.metric);
            // The box is emptied first, so each typed text is an edit from empty whatever the
            // previous row left there.
            type(w, name, QString());
            type(w, name, QLatin1String(c.typed));
            if (c.leaveBox)
                leave(w, name);
            const BoreholeDesignInputs &in = w.inputs();
            double stored = 0;
            if (name == QLatin1String("PAPatternRowsText_0"))
                stored = in.patternRows[0];
            else if (name == QLatin1String("PAPatternRowsText_1"))
                stored = in.patternRows[1];
            else if (name == QLatin1String("PASeparationText"))
                stored = in.boreSeparation;
            else if (name == QLatin1String("PABoresPerParallelLoopText"))
                stored = in.boresPerLoop;
            else
                stored = in.predictionYears;
            const QString context = name + QStringLiteral(" ") + QLatin1String(c.typed);
            // Stored values are compared to 1e-12 because the metric rows store divided values
            // that exact equality would miss.
            QVERIFY2(std::abs(stored - c.stored) < 1e-12,
                     qPrintable(context + QStringLiteral(": ") + QString::number(stored)));
            QCOMPARE(box(w, name), c.shown ? QLatin1String(c.shown) : QLatin1String(c.typed));
        }
        // None of these entries brings up a message; invalid text is corrected without a prompt.
        QVERIFY(m_messages.empty());
    }

    // A pattern edit marks the results stale. Switching units changes only the separation text and
    // its units, never the stored inputs: 21.3 ft shows as 6.5 m and back as 21.3.
    void patternMarksStaleAndSwitchesOnlyTheSeparation()
    {
        frmBHDesign w;
        w.setZones({officeZone()});
        calculate(w);
        QVERIFY(!w.resultsStale());
        type(w, "PAPatternRowsText_0", "8");
        QVERIFY(w.resultsStale());
        calculate(w);
        // Eight rows across: 32 bores.
        QCOMPARE(label(w, "CABoreholeNumberLabel_0"), QStringLiteral("32"));
        type(w, "PASeparationText", "21.3");
        const BoreholeDesignInputs before = w.inputs();
        w.setMetricCheck(true);
        QCOMPARE(box(w, "PASeparationText"), QStringLiteral("6.5"));
        QCOMPARE(label(w, "PASeparationUnitsLabel"), QStringLiteral("m"));
        QCOMPARE(box(w, "PATimeText"), QStringLiteral("10.0"));
        QVERIFY(w.inputs() == before);
        w.setMetricCheck(false);
        QCOMPARE(box(w, "PASeparationText"), QStringLiteral("21.3"));
        QVERIFY(w.inputs() == before);
    }

    // ------------------------------------------------------------------ extra power page

    void pumpPowerEntries()
    {
        frmBHDesign w;
        QCOMPARE(get<QGroupBox>(w, "EKWFrame_1")->title(), QStringLiteral("Circulation Pumps"));
        QCOMPARE(label(w, "EKWPumpPowerLabel_3"), QStringLiteral("Power:"));
        QCOMPARE(label(w, "EKWPumpEfficiencyLabel_3"), QStringLiteral("Motor Efficiency:"));
        QCOMPARE(label(w, "EKWCoolingTowerLabel_1"), QStringLiteral("Fan"));
        QCOMPARE(get<QPushButton>(w, "EKWPumpPowerCommand")->text(), QStringLiteral("Pump Power Calculator"));
        QCOMPARE(label(w, "EKWPumpPowerUnitsLabel_1"), QStringLiteral("hP"));
        QCOMPARE(label(w, "EKWPumpPowerUnitsLabel_0"), QStringLiteral("kW"));
        QCOMPARE(box(w, "EKWPumpEfficiencyText_0"), QStringLiteral("85"));
        QCOMPARE(box(w, "EKWPumpPowerText_0"), QStringLiteral("0.0"));

        // English: 2 hP is 1.49142 kW, 1.75 kW at 85 %.
        type(w, "EKWPumpPowerText_1", "2");
        // The shaft power is stored in kW: 2 hP × 0.74571 = 1.49142 kW.
        QVERIFY(std::abs(w.inputs().extraPower[1] - 1.49142) < 1e-12);
        // The input power box shows 1.49142 / 0.85 = 1.755 as "1.8". The stored input power is
        // that shown 1.8, not the unrounded value.
        QCOMPARE(box(w, "EKWPumpPowerText_0"), QStringLiteral("1.8"));
        QCOMPARE(w.inputs().extraPower[0], 1.8); // 1.49142 / 0.85 as its box shows it

        // Metric: 2 kW at 85 % needs 2.353 kW.
        w.setMetricCheck(true);
        QCOMPARE(label(w, "EKWPumpPowerUnitsLabel_1"), QStringLiteral("kW"));
        type(w, "EKWPumpPowerText_1", "2");
        QCOMPARE(w.inputs().extraPower[1], 2.0);
        // In metric the shaft power is taken as kW directly: 2 / 0.85 = 2.353, shown as "2.4".
        QCOMPARE(box(w, "EKWPumpPowerText_0"), QStringLiteral("2.4"));

        // An efficiency of 0 leaves the input power until the box is left; then 100 %.
        type(w, "EKWPumpEfficiencyText_0", "0");
        // An efficiency of 0 is stored but leaves the input power as it was. Only leaving the box
        // turns it into 100 %, after which input equals shaft power, 2.0.
        QCOMPARE(w.inputs().pumpMotorEfficiency[0], 0.0);
        QCOMPARE(box(w, "EKWPumpPowerText_0"), QStringLiteral("2.4"));
        leave(w, "EKWPumpEfficiencyText_0");
        QCOMPARE(w.inputs().pumpMotorEfficiency[0], 100.0);
        QCOMPARE(box(w, "EKWPumpEfficiencyText_0"), QStringLiteral("100"));
        QCOMPARE(w.inputs().extraPower[0], 2.0);
        // An efficiency above 100 is clamped to 100 at once, without waiting for the box to be
        // left.
        type(w, "EKWPumpEfficiencyText_1", "120");
        QCOMPARE(w.inputs().pumpMotorEfficiency[1], 100.0);
        QCOMPARE(box(w, "EKWPumpEfficiencyText_1"), QStringLiteral("100"));

        // Powers outside 0 to 10000 kW become 0.
        type(w, "EKWPumpPowerText_2", "10001");
        QCOMPARE(w.inputs().extraPower[2], 0.0);
        QCOMPARE(box(w, "EKWPumpPowerText_2"), QStringLiteral("0.0"));
        type(w, "EKWPumpPowerText_2", "10000");
        QCOMPARE(w.inputs().extraPower[2], 10000.0);
        // Unreadable text stores 0 at once, but the box keeps "x" until it is left; only then does
        // it show "0.0".
        type(w, "EKWPumpPowerText_2", "x");
        QCOMPARE(w.inputs().extraPower[2], 0.0);
        leave(w, "EKWPumpPowerText_2");
        QCOMPARE(box(w, "EKWPumpPowerText_2"), QStringLiteral("0.0"));

        // The tower fan: 1.4 kW at 70 %.
        type(w, "EKWPumpEfficiencyText_2", "70");
        // The fan's input power goes into box 5 from box 6 and efficiency 2: 1.4 / 0.70 = 2.0.
        type(w, "EKWPumpPowerText_6", "1.4");
        QCOMPARE(box(w, "EKWPumpPowerText_5"), QStringLiteral("2.0"));
        QVERIFY(std::abs(w.inputs().extraPower[5] - 2.0) < 1e-12);

        // 7.4571 kW is 10 hP; the stored kW stay.
        type(w, "EKWPumpPowerText_1", "7.4571");
        w.setMetricCheck(false);
        QCOMPARE(box(w, "EKWPumpPowerText_1"), QStringLiteral("10.0"));
        QCOMPARE(w.inputs().extraPower[1], 7.4571);
        QVERIFY(m_messages.empty());
    }

    // The extra power is added to each mode's peak demand. 1.7 kW at 85 % is 2.0 kW, plus 0.5
    // makes 2.5, so 13.5 + 2.5 = 16.0 and 10.35 + 2.5 = 12.85, shown as 12.9.
    void peakDemandTakesTheExtraPower()
    {
        frmBHDesign w;
        w.setZones({officeZone()});
        w.setMetricCheck(true);
        type(w, "EKWPumpPowerText_1", "1.7"); // 2.0 kW input at 85 %
        type(w, "EKWPumpPowerText_2", "0.5");
        calculate(w);
        // 13.5 and 10.4 kW of heat pumps plus 2.5 kW.
        QCOMPARE(label(w, "CAPeakDemandLabel_0"), QStringLiteral("16.0"));
        QCOMPARE(label(w, "CAPeakDemandLabel_1"), QStringLiteral("12.9"));
    }

    // The calculator window is kept in the main window's state. A second click must reuse it, so
    // the count of child windows stays at one.
    void pumpPowerCalculatorOpensOnce()
    {
        Quenlo main;
        frmBHDesign w(&main);
        get<QPushButton>(w, "EKWPumpPowerCommand")->click();
        QWidget *calculator = main.state().frmPumpPowerCalcWindow;
        QVERIFY(calculator);
        get<QPushButton>(w, "EKWPumpPowerCommand")->click();
        // The state holds the calculator through a pointer type with data(), so the comparison
        // reads the raw widget.
        QCOMPARE(main.state().frmPumpPowerCalcWindow.data(), calculator);
        QCOMPARE(main.childWindows().size(), 1);
    }

    // ------------------------------------------------------------------ information page

    void informationPage()
    {
        frmBHDesign w;
        QCOMPARE(get<QGroupBox>(w, "INTitleFrame")->title(), QStringLiteral("Project Information"));
        QCOMPARE(label(w, "INEmailLabel"), QStringLiteral("Email:"));
        QCOMPARE(label(w, "INCommentsLabel"), QStringLiteral("Comments:"));
        QCOMPARE(get<QDateEdit>(w, "INDateDTPicker")->date(), QDate::currentDate());
        QCOMPARE(w.projectInfo().projectStartDate, QDate::currentDate());

        w.setZones({officeZone()});
        calculate(w);
        type(w, "INProjectNameText", "Library");
        type(w, "INZipText", "12345");
        get<QDateEdit>(w, "INStartDateDTPicker")->setDate(QDate(2026, 4, 1));
        get<QPlainTextEdit>(w, "INCommentsRichTextBox")->setPlainText(QStringLiteral("a\nb"));
        // Nothing on the page takes part in the sizing.
        QVERIFY(!w.resultsStale());
        QCOMPARE(w.projectInfo().projectName, QStringLiteral("Library"));
        QCOMPARE(w.projectInfo().zip, QStringLiteral("12345"));
        QCOMPARE(w.projectInfo().projectStartDate, QDate(2026, 4, 1));
        QCOMPARE(w.comments, QStringLiteral("a\nb"));
        type(w, "INZipText", "");
        // Emptying the box empties the stored zip; the stored text follows every edit, not just
        // leaving the box.
        QCOMPARE(w.projectInfo().zip, QString());
    }

    // Return and Enter move focus to the next field of the information page, from e-mail to
    // comments and from name to designer to date. Focus only works in a shown, active window,
    // hence the wait.
    void enterWalksThePage()
    {
        frmBHDesign w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Index 6 is the tab that holds the information page in this window.
        get<QTabWidget>(w, "BHTabs")->setCurrentIndex(6);
        auto *email = get<QLineEdit>(w, "INEmailText");
        email->setFocus();
        QVERIFY(email->hasFocus());
        QTest::keyClick(email, Qt::Key_Return);
        QVERIFY(get<QPlainTextEdit>(w, "INCommentsRichTextBox")->hasFocus());
        auto *name = get<QLineEdit>(w, "INProjectNameText");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(get<QLineEdit>(w, "INDesignerNameText")->hasFocus());
        QTest::keyClick(get<QLineEdit>(w, "INDesignerNameText"), Qt::Key_Enter);
        QVERIFY(get<QDateEdit>(w, "INDateDTPicker")->hasFocus());
    }

    // ------------------------------------------------------------------ files

    void fullWindowSavedAndReopened()
    {
        Quenlo main;
        main.hideSplash();
        FakeZoneManager zones(&main);
        writeZoneFile(QStringLiteral("campus.zon"));

        frmBHDesign w(&main);
        fillEverything(w);
        w.linkType = QStringLiteral("frmZoneManage");
        w.LoadsHome = &zones;
        w.workingZoneFile = QStringLiteral("campus.zon");
        w.workingZoneDirectory = QStringLiteral("zones");
        QVERIFY(!w.resultsStale());
        // The zone file holds the project's one zone and its design conditions, which the
        // re-linked window takes over from the zone manager.
        zones.zonesInFile = 1;
        zones.inletTemp = modeValues(w.inputs().inletTemp[0], w.inputs().inletTemp[1]);
        zones.flowRate = w.inputs().flowRate;

        const QString first = path(QStringLiteral("North.qnv"));
        const QString second = path(QStringLiteral("again.qnv"));
        QVERIFY(w.saveQNVFile(first));
        const QStringList lines = *readTextLines(first);
        // Three comment lines: 106 lines.
        QCOMPARE(lines.size(), 103 + 3);
        QCOMPARE(lines[16], QStringLiteral("3"));

        frmBHDesign r(&main);
        // myID is the design window's number, which the zone manager stores as designLinkID when
        // the link is made again.
        r.myID = 7;
        QVERIFY(r.readProjectFile(first));
        QVERIFY2(m_messages.empty(), qPrintable(messageTexts().join(u'|')));
        // The window title takes the file name without its extension.
        QCOMPARE(r.windowTitle(), QStringLiteral("Borehole Design Project - North"));
        QCOMPARE(r.FileName, QStringLiteral("North.qnv"));
        QCOMPARE(r.directoryName, folder());
        QVERIFY(r.currentFileCheck);
        QVERIFY(!r.resultsStale());

        // Linked again to the zone manager, which re-opened the zone file.
        QCOMPARE(r.linkType, QStringLiteral("frmZoneManage"));
        QCOMPARE(r.LoadsHome.data(), static_cast<QWidget *>(&zones));
        QVERIFY(r.workingFileCheck);
        QVERIFY(zones.calls.contains(QStringLiteral("LOOpenZoneFile 1 zones campus.zon")));
        // The open happened while the main window's openCall flag was set, and the flag was
        // cleared afterwards.
        QVERIFY(zones.openCallDuringOpen);
        QVERIFY(!main.state().openCall);
        QCOMPARE(zones.designLinkID, 7);
        // The zone manager's title takes the project's name once linked.
        QCOMPARE(zones.windowTitle(), QStringLiteral("Zone Manager - North"));
        QCOMPARE(zones.activeSeries, QStringLiteral("GenericGX Series"));
        QVERIFY(zones.calls.contains(QStringLiteral("InitializeHeatPumpLists")));
        QVERIFY(get<QLabel>(r, "imgLinkLight_0")->isVisibleTo(&r));
        QVERIFY(zones.control("imgLinkLight_0")->isVisibleTo(&zones));

        // Every value back.
        QVERIFY(r.inputs() == w.inputs());
        QVERIFY(r.tower() == w.tower());
        QVERIFY(r.projectInfo().projectName == w.projectInfo().projectName);
        QCOMPARE(r.results().lengths, w.results().lengths);
        QCOMPARE(r.results().temperaturePenalty, w.results().temperaturePenalty);
        QCOMPARE(r.results().annualGroundLoad, w.results().annualGroundLoad);
        QCOMPARE(r.zoneNumber, 1);
        // GetL and GetTemperaturePenalty are the values the report reads, so they are compared as
        // well as the raw results.
        QCOMPARE(r.GetL(0), w.GetL(0));
        QCOMPARE(r.GetTemperaturePenalty(1), w.GetTemperaturePenalty(1));
        QCOMPARE(shownValues(r), shownValues(w));

        QVERIFY(r.saveQNVFile(second));
        // Saving the re-read window must reproduce the first file exactly; any field lost or
        // rounded on reading shows up here.
        QCOMPARE(bytesOf(second), bytesOf(first));
    }

    // A project file that ends early is refused with one warning naming it. The window that tried
    // to read it keeps every value, shown text, title and unsaved state it had.
    void aFileCutShortKeepsWhatTheWindowHeld()
    {
        frmBHDesign w;
        fillEverything(w);
        const QString good = path(QStringLiteral("good.qnv"));
        QVERIFY(w.saveQNVFile(good));
        const QStringList lines = *readTextLines(good);
        const QString cut = path(QStringLiteral("cut.qnv"));
        // Cut after the design block (three comment lines: D = 21).
        QVERIFY(writeTextLines(cut, lines.mid(0, 21 + 52)));

        frmBHDesign other;
        type(other, "INProjectNameText", "Untouched");
        type(other, "PATimeText", "33");
        other.setWindowTitle(QStringLiteral("Borehole Design Project #3"));
        // projectValues and shownValues are taken before the read, so any partial take-over from
        // the cut file is caught.
        const BoreholeProject before = other.projectValues();
        const QStringList shown = shownValues(other);
        QVERIFY(!other.readProjectFile(cut));
        // Exactly one warning; a read that fails partway must not also report its later fields.
        QCOMPARE(m_messages.size(), std::size_t(1));
        QVERIFY(m_messages[0].text.contains(QStringLiteral("cut.qnv")));
        QCOMPARE(m_messages[0].icon, QMessageBox::Warning);
        QVERIFY(other.projectValues() == before);
        QCOMPARE(shownValues(other), shown);
        QCOMPARE(other.windowTitle(), QStringLiteral("Borehole Design Project #3"));
        QVERIFY(!other.currentFileCheck);
    }

    // Saving defaults writes a 48-line qnvbh.ini in the program folder, and a new window reads it.
    // Only what the file holds comes back, and a cut-short file leaves the built-in defaults with
    // one message.
    void aNewWindowStartsFromTheSavedDefaults()
    {
        // fresh is built before any defaults file exists, so it holds the built-in values the
        // resistances are compared against.
        const frmBHDesign fresh; // no defaults file yet
        frmBHDesign w;
        fillEverything(w);
        type(w, "PIPipeResistanceText", "0.0987"); // typed: not what the pipes give
        type(w, "EKWPumpEfficiencyText_0", "87.5");
        QVERIFY(w.saveINIFile());
        const auto lines = readTextLines(programPath(QStringLiteral("/qnvbh.ini")));
        QVERIFY(lines);
        QCOMPARE(lines->size(), 48);
        QCOMPARE(lines->at(0), QStringLiteral("Quenlo Initialization File Version 3.0"));

        frmBHDesign n;
        BoreholeDesignInputs expected = w.inputs();
        // The defaults file keeps the circulation pump efficiency of the extra power page only.
        expected.extraPower = ExtraPower{};
        expected.pumpMotorEfficiency = {87.5, 85.0, 85.0};
        // The resistances are worked out from the pipe and bore inputs read, as the
        // defaults' pipes give them, not as the last design typed them.
        expected.pipeResistance = fresh.inputs().pipeResistance;
        expected.boreholeResistance = fresh.inputs().boreholeResistance;
        QVERIFY(n.inputs() == expected);
        QCOMPARE(n.activeSeries, QStringLiteral("GenericGX Series"));
        QCOMPARE(n.results().outletTemp, w.results().outletTemp);
        // The cooling range is worked from the results and inputs the defaults file brought in:
        // mode-0 outlet minus inlet temperature.
        QCOMPARE(n.tower().coolingRange, w.results().outletTemp[0] - w.inputs().inletTemp[0]);
        // The defaults bring no lengths; the new window has to be calculated again, hence the
        // stale mark below.
        QCOMPARE(n.results().lengths, ModePair{});
        QCOMPARE(n.projectInfo().projectName, QString());
        QCOMPARE(box(n, "PIPipeResistanceText"), box(fresh, "PIPipeResistanceText"));
        // The typed 0.0987 would show as 0.099. It must not come back, because the resistance is
        // worked out from the pipes.
        QVERIFY(box(n, "PIPipeResistanceText") != QStringLiteral("0.099"));
        // The efficiency box shows whole percent, so the stored 87.5 appears as "88".
        QCOMPARE(box(n, "EKWPumpEfficiencyText_0"), QStringLiteral("88"));
        QCOMPARE(n.inputs().pumpMotorEfficiency[0], 87.5);
        QVERIFY(n.resultsStale());

        // A defaults file cut short: the window says so and keeps the built-in defaults.
        QVERIFY(writeTextLines(programPath(QStringLiteral("/qnvbh.ini")), lines->mid(0, 30)));
        m_messages.clear();
        frmBHDesign broken;
        QCOMPARE(m_messages.size(), std::size_t(1));
        QVERIFY(m_messages[0].text.contains(QStringLiteral("qnvbh.ini")));
        QCOMPARE(broken.inputs().inletTemp, (ModePair{85.0, 50.0}));
        QCOMPARE(broken.inputs().pipeResistance, 0.106); // 0.1058 as its box shows it
    }

    void aDefaultsFileThatCannotBeWrittenIsReported()
    {
        // A folder with the defaults file's name cannot be written as a file, so the save fails
        // with one message naming it.
        QVERIFY(QDir(folder()).mkpath(QStringLiteral("qnvbh.ini"))); // a folder in its place
        frmBHDesign w;
        m_messages.clear();
        QVERIFY(!w.saveINIFile());
        QCOMPARE(m_messages.size(), std::size_t(1));
        QVERIFY(m_messages[0].text.contains(QStringLiteral("qnvbh.ini")));
        // The project file itself is written.
        QVERIFY(w.saveQNVFile(path(QStringLiteral("p.qnv"))));
    }

    // The zone file the project names is absent. The window opens with one information message, no
    // link and no zones, the fake zone manager is never called, and the saved results stay.
    void missingZoneFileOpensUnlinkedWithoutZones()
    {
        Quenlo main;
        main.hideSplash();
        FakeZoneManager zones(&main);
        frmBHDesign w(&main);
        fillEverything(w);
        w.linkType = QStringLiteral("frmZoneManage");
        w.workingZoneFile = QStringLiteral("gone.zon");
        w.workingZoneDirectory = QStringLiteral("zones");
        const QString file = path(QStringLiteral("gone.qnv"));
        QVERIFY(w.saveQNVFile(file));

        frmBHDesign r(&main);
        QVERIFY(r.readProjectFile(file));
        // The message is two library texts joined by a blank line, compared in full.
        QCOMPARE(messageTexts(), QStringList{localText(2876) + QStringLiteral("\n\n") + localText(2877)});
        QCOMPARE(m_messages[0].icon, QMessageBox::Information);
        QVERIFY(r.linkType.isEmpty());
        QVERIFY(r.workingZoneFile.isEmpty());
        QVERIFY(r.workingZoneDirectory.isEmpty());
        QVERIFY(!r.workingFileCheck);
        QVERIFY(!r.LoadsHome);
        QCOMPARE(r.zoneNumber, 0);
        QVERIFY(zones.calls.isEmpty());
        // The results of the file stand; a new Calculate asks for loads.
        QCOMPARE(r.results().lengths, w.results().lengths);
        m_messages.clear();
        calculate(r);
        // With no zones linked, a new Calculate stops at the no-load message.
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("No load information entered.")});
    }

    // A project without a link type that names an existing zone file is linked to the zone
    // manager. The file is matched regardless of case: old.zon finds Old.ZON.
    void zoneFileWithoutLinkTypeLinksTheZoneManager()
    {
        Quenlo main;
        main.hideSplash();
        FakeZoneManager zones(&main);
        writeZoneFile(QStringLiteral("Old.ZON"));
        frmBHDesign w(&main);
        w.workingZoneFile = QStringLiteral("old.zon"); // found without regard to case
        w.workingZoneDirectory = QStringLiteral("zones");
        const QString file = path(QStringLiteral("old.qnv"));
        QVERIFY(w.saveQNVFile(file));
        frmBHDesign r(&main);
        QVERIFY(r.readProjectFile(file));
        QVERIFY2(m_messages.empty(), qPrintable(messageTexts().join(u'|')));
        QCOMPARE(r.linkType, QStringLiteral("frmZoneManage"));
        QCOMPARE(r.LoadsHome.data(), static_cast<QWidget *>(&zones));
    }

    // The zone file exists but the fake refuses to open it. One message names the zone file, the
    // fake keeps its title and its designLinkID of 3, and the project is left unlinked with
    // zoneNumber reset from 4 to 0 and the link light hidden.
    void aLoadsWindowThatCannotTakeTheZoneFileLeavesTheProjectUnlinked()
    {
        // The zone file is there, but the loads window does not take it (a damaged file,
        // or a loads window of a kind this build lacks): left as it was, the project unlinked.
        Quenlo main;
        main.hideSplash();
        writeZoneFile(QStringLiteral("campus.zon"));
        FakeZoneManager zones(&main);
        zones.zoneFileOpens = false;
        zones.designLinkID = 3;
        frmBHDesign w(&main);
        w.linkType = QStringLiteral("frmZoneManage");
        w.workingZoneFile = QStringLiteral("campus.zon");
        w.workingZoneDirectory = QStringLiteral("zones");
        w.zoneNumber = 4;
        const QString file = path(QStringLiteral("campus.qnv"));
        QVERIFY(w.saveQNVFile(file));
        frmBHDesign r(&main);
        QVERIFY(r.readProjectFile(file));
        // The file is damaged: the reader's message says so, naming it.
        QCOMPARE(messageTexts().size(), 1);
        QVERIFY(messageTexts()[0].contains(QStringLiteral("campus.zon")));
        QVERIFY(zones.calls.contains(QStringLiteral("LOOpenZoneFile 1 zones campus.zon")));
        QCOMPARE(zones.windowTitle(), QStringLiteral("Zone Manager"));
        QCOMPARE(zones.designLinkID, 3);
        QVERIFY(r.linkType.isEmpty());
        QVERIFY(!r.LoadsHome);
        QCOMPARE(r.zoneNumber, 0);
        QVERIFY(!get<QLabel>(r, "imgLinkLight_0")->isVisibleTo(&r));
    }

    // The zone manager holds unsaved zones of design 4. Reading a project as design 9 first
    // transfers them with TransferCall 9, as the first recorded call, and then takes the link.
    void unsavedZonesOfAnotherDesignGoBackFirst()
    {
        Quenlo main;
        main.hideSplash();
        FakeZoneManager zones(&main);
        zones.holdUnsavedZones(3);
        zones.designLinkID = 4;
        writeZoneFile(QStringLiteral("campus.zon"));
        frmBHDesign w(&main);
        w.linkType = QStringLiteral("frmZoneManage");
        w.workingZoneFile = QStringLiteral("campus.zon");
        w.workingZoneDirectory = QStringLiteral("zones");
        const QString file = path(QStringLiteral("campus.qnv"));
        QVERIFY(w.saveQNVFile(file));
        frmBHDesign r(&main);
        r.myID = 9;
        QVERIFY(r.readProjectFile(file));
        QCOMPARE(zones.calls.value(0), QStringLiteral("TransferCall 9"));
        QCOMPARE(zones.designLinkID, 9);
    }

    // Another copy of the program saved the project since this window read it: the save
    // asks, naming the file. Cancel keeps their file and is a cancelled save (a close stays
    // open); Yes replaces it. The window's own saves, a file merely touched since and a file
    // that vanished ask nothing.
    void aProjectChangedOnDiskIsReplacedOnlyWhenTheUserSaysSo()
    {
        const QString file = path(QStringLiteral("shared.qnv"));
        {
            frmBHDesign first;
            // The first window is destroyed at the end of this block, so w is the only window that
            // has read the file.
            QVERIFY(first.saveQNVFile(file));
        }
        frmBHDesign w;
        QVERIFY(w.readProjectFile(file));
        // Two saves in a row by the same window ask nothing, because the file on disk is the
        // window's own.
        QVERIFY(w.saveQNVFile(file));
        QVERIFY(w.saveQNVFile(file));
        QVERIFY(m_questions.isEmpty());
        {
            frmBHDesign other;
            QVERIFY(other.readProjectFile(file));
            BoreholeDesignInputs in = other.inputs();
            in.soilConductivity = 1.9;
            other.setInputs(in);
            QVERIFY(other.saveQNVFile(file));
        }
        const QByteArray theirs = bytesOf(file);

        m_answers = {QMessageBox::Cancel};
        QVERIFY(!w.saveQNVFile(file));
        QCOMPARE(m_questions.size(), 1);
        // The question names the file by its absolute path with native separators.
        QVERIFY2(m_questions[0].contains(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())),
                 qPrintable(m_questions[0]));
        QCOMPARE(bytesOf(file), theirs);
        QVERIFY(m_messages.empty()); // a cancel is no failure to report

        // Closing: Yes to the save question, Cancel to the replace question: it stays open.
        m_questions.clear();
        m_answers = {QMessageBox::Yes, QMessageBox::Cancel};
        // close returns false because the replace question was cancelled, and their file stays as
        // it was.
        QVERIFY(!w.close());
        QCOMPARE(m_questions.size(), 2);
        QCOMPARE(bytesOf(file), theirs);

        m_questions.clear();
        m_answers = {QMessageBox::Yes};
        QVERIFY(w.saveQNVFile(file));
        QCOMPARE(m_questions.size(), 1);
        QVERIFY(bytesOf(file) != theirs);
        m_questions.clear();
        QVERIFY(w.saveQNVFile(file));
        // Same bytes with a later time: nothing to ask about. A removed file is simply written
        // again.
        QVERIFY(quenlo::test::touchFile(file)); // the same bytes, a later time
        QVERIFY(w.saveQNVFile(file));
        QVERIFY(QFile::remove(file));
        QVERIFY(w.saveQNVFile(file));
        QVERIFY(m_questions.isEmpty());
        QVERIFY(!bytesOf(file).isEmpty());

        // Edited at the same size by a program that then set its time back: asked all the same.
        for (const auto how : {quenlo::test::SetBackBy::TouchR, quenlo::test::SetBackBy::CopyP}) {
            QVERIFY(quenlo::test::editSettingTheTimeBack(file, how));
            const QByteArray edited = bytesOf(file);
            m_questions.clear();
            m_answers = {QMessageBox::Cancel};
            QVERIFY(!w.saveQNVFile(file));
            QCOMPARE(m_questions.size(), 1);
            QCOMPARE(bytesOf(file), edited);
            m_answers = {QMessageBox::Yes};
            QVERIFY(w.saveQNVFile(file));
            QVERIFY(bytesOf(file) != edited);
        }
        QVERIFY(m_messages.empty());
    }

    // ------------------------------------------------------------------ zone-file question

    void zoneFileQuestion()
    {
        Quenlo main;
        main.hideSplash();
        FakeZoneManager zones(&main);
        frmBHDesign w(&main);
        w.linkType = QStringLiteral("frmZoneManage");
        w.LoadsHome = &zones;

        // Nothing unsaved: no question.
        QCOMPARE(w.checkZoneFile(), kAnswerNo);
        QVERIFY(m_questions.isEmpty());

        struct Case
        {
            QMessageBox::StandardButton answer;
            bool saveSucceeds;
            int result;
            bool noticeShown;
            bool saveCancelled;
            bool zoneSaveCancelled;
        };
        // Cancel, or Yes with a failing zone save, shows the not-saved notice and sets
        // saveCancelled. Only the failing save also sets zoneSaveCancelled. No and a successful
        // Yes leave both clear.
        const Case cases[] = {
            {QMessageBox::Cancel, true, kAnswerCancel, true, true, false},
            {QMessageBox::No, true, kAnswerNo, false, false, false},
            {QMessageBox::Yes, false, kAnswerYes, true, true, true},
            {QMessageBox::Yes, true, kAnswerYes, false, false, false},
        };
        for (const Case &c : cases) {
            // Unsaved zones and both flags are set again for every row, because each answer
            // consumes or changes them.
            zones.holdUnsavedZones(1);
            zones.zoneSaveSucceeds = c.saveSucceeds;
            main.state().saveCancelled = false;
            w.zoneSaveCancelled = false;
            m_messages.clear();
            m_questions.clear();
            m_answers = {c.answer};
            QCOMPARE(w.checkZoneFile(), c.result);
            QCOMPARE(m_questions, QStringList{QStringLiteral("Would you like to save the modified zone file first?")});
            QCOMPARE(messageTexts().contains(QStringLiteral("Project file not saved.")), c.noticeShown);
            QCOMPARE(main.state().saveCancelled, c.saveCancelled);
            QCOMPARE(w.zoneSaveCancelled, c.zoneSaveCancelled);
        }
        // The saved zone file is the one the project names.
        QCOMPARE(w.workingZoneFile, QStringLiteral("saved.zon"));
        QCOMPARE(w.workingZoneDirectory, QStringLiteral("zones"));
        QVERIFY(w.workingFileCheck);
    }

    // ------------------------------------------------------------------ closing

    void closing_data()
    {
        QTest::addColumn<int>("answer");      // the closing question
        QTest::addColumn<bool>("saved");      // the window belongs to a file
        QTest::addColumn<int>("loadsAnswer"); // the loads window's own zone question (after No)
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("zonesCleared");
        QTest::addColumn<bool>("loadsAsked");
        QTest::addColumn<bool>("projectWritten");
        // Cancel closes nothing, writes nothing and leaves the zones, but the link is still
        // released.
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << 0 << false << false << false << false;
        QTest::newRow("yes, saved project") << int(QMessageBox::Yes) << true << 0 << true << true << false << true;
        // Yes on a window without a file goes through Save As, which the init hook cancels, so the
        // window stays open.
        QTest::newRow("yes, save as cancelled")
            << int(QMessageBox::Yes) << false << 0 << false << false << false << false;
        QTest::newRow("no, zones not saved")
            << int(QMessageBox::No) << true << int(QMessageBox::No) << true << true << true << false;
        QTest::newRow("no, zone question cancelled")
            << int(QMessageBox::No) << true << int(QMessageBox::Cancel) << true << false << true << false;
    }

    void closing()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(int, loadsAnswer);
        QFETCH(bool, closes);
        QFETCH(bool, zonesCleared);
        QFETCH(bool, loadsAsked);
        QFETCH(bool, projectWritten);

        Quenlo main;
        main.show();
        main.hideSplash();
        FakeZoneManager zones(&main);
        zones.holdUnsavedZones(2);
        zones.projectName = QStringLiteral("Campus");
        zones.setWindowTitle(QStringLiteral("Zone Manager - Campus"));
        if (loadsAnswer)
            zones.answers = {QMessageBox::StandardButton(loadsAnswer)};
        // NewBorehole_Click builds the numbered window inside the main window; the cast checks it
        // is a borehole window.
        auto *w = dynamic_cast<frmBHDesign *>(main.NewBorehole_Click());
        QVERIFY(w);
        w->linkType = QStringLiteral("frmZoneManage");
        w->LoadsHome = &zones;
        const QString file = path(QStringLiteral("campus.qnv"));
        // A window marked as belonging to campus.qnv saves there on Yes without a Save As.
        // Otherwise its numbered title is used in the question.
        if (saved) {
            w->currentFileCheck = true;
            w->FileName = QStringLiteral("campus.qnv");
            w->directoryName = folder();
        }
        // The closing question, then (Yes) the zone-file question of the save: No.
        m_answers = {QMessageBox::StandardButton(answer), QMessageBox::No};
        // A QPointer to the frame turns null once the frame is deleted, which the closing branch
        // checks after flushDeletes.
        QPointer<QMdiSubWindow> frame = main.subWindowOf(w);
        const bool closed = frame->close();
        QCOMPARE(closed, closes);
        QCOMPARE(m_questions.value(0),
                 saved ? QStringLiteral("Save campus.qnv before closing?")
                       : QStringLiteral("Save Borehole Design Project #1 before closing?"));
        QCOMPARE(m_questionTitles.value(0), QStringLiteral("Save Dialog"));
        QCOMPARE(QFileInfo::exists(file), projectWritten);
        // A zone manager cleared by the close has zoneNumber 0 and a recorded InitializeVariables
        // call; both follow zonesCleared.
        QCOMPARE(zones.zoneNumber == 0, zonesCleared);
        QCOMPARE(!zones.questions.isEmpty(), loadsAsked);
        QCOMPARE(zones.calls.contains(QStringLiteral("InitializeVariables")), zonesCleared);
        // The link is released whether or not the window closed.
        QCOMPARE(zones.windowTitle(), QStringLiteral("Zone Manager"));
        QVERIFY(zones.projectName.isEmpty());
        // A closed window frees its slot in bH and leaves Save and Print disabled. An open one
        // keeps both, and its cancelled save flag is cleared again.
        if (closes) {
            flushDeletes();
            QVERIFY(!frame);
            QVERIFY(!main.state().bH.exists(1));
            QVERIFY(!main.findChild<QAction *>(QStringLiteral("mnuFileSave"))->isEnabled());
            QVERIFY(!main.findChild<QAction *>(QStringLiteral("mnuFilePrint"))->isEnabled());
        } else {
            QVERIFY(main.state().bH.exists(1));
            QVERIFY(main.findChild<QAction *>(QStringLiteral("mnuFileSave"))->isEnabled());
            QVERIFY(main.findChild<QAction *>(QStringLiteral("mnuFileSaveAs"))->isEnabled());
            // The cancelled save ended with the closing step.
            QVERIFY(!main.state().saveCancelled);
        }
    }

    // With no zone manager linked, closing asks only the project question and brings up no
    // messages.
    void closingAfterTheLoadsWindowClosedOnlyAsksAboutTheProject()
    {
        Quenlo main;
        main.hideSplash();
        auto *w = dynamic_cast<frmBHDesign *>(main.NewBorehole_Click());
        m_answers = {QMessageBox::No};
        QVERIFY(main.subWindowOf(w)->close());
        QCOMPARE(m_questions.size(), 1);
        QVERIFY(m_messages.empty());
    }

    // ------------------------------------------------------------------ printing and report values

    void printAndReportValues()
    {
        Quenlo main;
        main.hideSplash();
        frmBHDesign w(&main);
        QCOMPARE(w.GetL(0), 0.0);
        QCOMPARE(w.GetL(1), 0.0);
        QCOMPARE(w.GetTemperaturePenalty(0), 0.0);
        QCOMPARE(w.GetTemperaturePenalty(1), 0.0);
        main.state().PrintOption = kOptionCancelled;
        w.Print_Click();
        QVERIFY(m_messages.empty());
        main.state().PrintOption = 1;
        w.Print_Click();
        QVERIFY(m_messages.empty());
        const auto previews = main.findChildren<ReportPreviewWindow *>();
        QCOMPARE(previews.size(), qsizetype(1));
        QCOMPARE(previews[0]->pageCount(), 2);
        previews[0]->close();

        w.setMetricCheck(true);
        type(w, "SOGroundTempText", "10");
        // The ground temperature is stored in °F: 10 °C × 1.8 + 32 = 50.
        QCOMPARE(w.GetGroundTemp(), 50.0);
        w.setZones({officeZone()});
        calculate(w);
        // After Calculate, GetL matches the results' length to 1e-9, and the penalty passes
        // through unchanged.
        QVERIFY(std::abs(w.GetL(0) - w.results().lengths[0]) < 1e-9);
        QCOMPARE(w.GetTemperaturePenalty(1), w.results().temperaturePenalty[1]);
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs every private slot as a test.
QTEST_MAIN(TestBHDesignFiles)
#include "test_frmBHDesignFiles.moc"
