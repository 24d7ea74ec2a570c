// The surface water window's Fluid page: the shared page with the minimum circuit flow,
// the surface water's own replacement and leaving rules and the red low flow, driven
// through the real window in both unit systems.

#include "design/surfacewater/frmSWDesign.h"
#include "design/surfacewater/surfaceWaterWindows.h"
#include "engine/modResource.h"
#include "platform/paths.h"
#include "shell/localText.h"
#include "shell/prompts.h"
#include "tests/design/surfacewater/goldenPond.h"
#include "tests/support/widgetTests.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace quenlo;
using quenlo::test::control;

namespace {

QLineEdit *edit(const QWidget &w, const char *name) { return control<QLineEdit>(w, QLatin1String(name)); }

// Sets the text and, when leave is true, sends a FocusOut so the window's leave handling runs as
// well; with leave false only the text-change path runs. That split is how the tests tell what
// happens while typing from what happens once the box is left: for "x" in FLMinFlowText_1 the
// first stores 0 and keeps "x", the second stores 3.0 and rewrites the box.
void type(QWidget &w, const char *name, const QString &text, bool leave = true)
{
    QLineEdit *box = edit(w, name);
    box->setText(text);
    if (leave) {
        // sendEvent delivers at once, so the window has handled the leave before type returns and
        // the checks after it see the result.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
    }
}

// A name may belong to a group box or to a label. qobject_cast yields null for anything that is
// not a QGroupBox, and then the label's text is read instead of a title.
QString caption(const QWidget &w, const char *name)
{
    if (auto *frame = qobject_cast<QGroupBox *>(w.findChild<QWidget *>(QLatin1String(name))))
        return frame->title();
    return control<QLabel>(w, QLatin1String(name))->text();
}

} // namespace

// Each test builds its own window. Prompts raised by any of them are collected in m_messages, and
// the temporary directory serves both as the program folder and as the place the project round
// trip writes to.
class TestSWFluidPage : public QObject
{
    Q_OBJECT

    QStringList m_messages;
    QTemporaryDir m_dir;

private slots:
    // Order matters here: the windows are registered and the C locale set, so numbers show with a
    // point (as in "2.8"). The text library is loaded before any caption or localText is compared,
    // and the program folder is pointed at the empty directory before any window is built.
    void initTestCase()
    {
        registerSurfaceWaterWindows();
        QLocale::setDefault(QLocale::c());
        QVERIFY(LoadLocalLibrary(0x409));
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path()); // no defaults file
        // Every prompt is recorded by its text and answered Ok, so a test can check which message
        // came up without a dialog waiting for a click.
        promptHook() = [this](const QString &t, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            m_messages << t;
            return QMessageBox::Ok;
        };
    }
    // The hook captures this test object, so it is reset before the object goes away, and the
    // program folder is emptied again.
    void cleanupTestCase()
    {
        promptHook() = {};
        setProgramFolder(QString());
    }
    // Cleared before each test, so a comparison of m_messages sees only that test's prompts.
    void init() { m_messages.clear(); }

    // The minimum flows are stored in gpm and default to 2.8 and 4.2. In metric the box shows 2.8
    // × 3.785412 = 10.599, rounded to 10.6 L/min.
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

    // Runs the next test once per unit system.
    void minimumFlowEntries_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::newRow("English") << false;
        QTest::newRow("metric") << true;
    }
    // A metric 20 L/min is stored as 20 / 3.785412 ≈ 5.283 gpm; in English units 20 is kept as
    // typed.
    void minimumFlowEntries()
    {
        QFETCH(bool, metric);
        frmSWDesign w;
        w.setMetricCheck(metric);
        w.setZones({test::pondZone()});
        // A first calculation gives results, so that the edit after it can be seen to make them
        // stale.
        w.CACalculateCommand_Click();
        type(w, "FLMinFlowText_0", QStringLiteral("20"));
        QCOMPARE(w.inputs().minflowRate[0], metric ? 20 / 3.785412 : 20.0);
        QVERIFY(w.resultsStale());
        // Calculate reads the stored minimum: the circuits it allows.
        w.CACalculateCommand_Click();
        const SurfaceWaterDesignResults &r = w.results();
        const double least = w.inputs().minflowRate[0];
        // The allowed circuits are floor(system flow / minimum) when the flow exceeds the minimum,
        // and 1 otherwise. For example, 15 gpm over 5.283 gpm gives floor(2.84) = 2.
        QCOMPARE(r.maxParallelCircuits[0], r.systemFlow[0] > least ? std::floor(r.systemFlow[0] / least) : 1.0);
        // Out of range: the replacement, shown at once.
        type(w, "FLMinFlowText_1", metric ? QStringLiteral("803") : QStringLiteral("212.1"), false);
        QCOMPARE(w.inputs().minflowRate[1], 3.0);
        QCOMPARE(edit(w, "FLMinFlowText_1")->text(), metric ? QStringLiteral("11.4") : QStringLiteral("3.0"));
        // Not a number: 0 while typing, the replacement once left.
        type(w, "FLMinFlowText_1", QStringLiteral("x"), false);
        QCOMPARE(w.inputs().minflowRate[1], 0.0);
        QCOMPARE(edit(w, "FLMinFlowText_1")->text(), QStringLiteral("x"));
        type(w, "FLMinFlowText_1", QStringLiteral("x"));
        QCOMPARE(w.inputs().minflowRate[1], 3.0);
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
        // 2.9 itself turns the text black again, so only values strictly below 2.9 are red.
        QCOMPARE(edit(w, "FLFlowRateText")->palette().color(QPalette::Text), QColor(Qt::red));
        type(w, "FLFlowRateText", QStringLiteral("2.9"));
        QCOMPARE(edit(w, "FLFlowRateText")->palette().color(QPalette::Text), QColor(Qt::black));

        // Leaving an inlet on the wrong side of the water moves it 0.2 °F past the water.
        type(w, "FLInletTempText_0", QStringLiteral("45"));
        QCOMPARE(m_messages, QStringList{localText(1210)});
        QCOMPARE(w.inputs().inletTemp[0], 46.2);
        QCOMPARE(edit(w, "FLInletTempText_0")->text(), QStringLiteral("46.2"));
        // Cleared so that the next comparison holds only the heating inlet's message.
        m_messages.clear();
        type(w, "FLInletTempText_1", QStringLiteral("40"));
        QCOMPARE(m_messages, QStringList{localText(1211)});
        QCOMPARE(w.inputs().inletTemp[1], 39.0);

        // Enter in an emptied heating inlet box gives freezing, by the leading number.
        type(w, "FLInletTempText_1", QString(), false);
        // The empty text is set without leaving the box, so it is the Return key's handling, not a
        // focus loss, that fills in 32.0.
        QTest::keyClick(edit(w, "FLInletTempText_1"), Qt::Key_Return);
        QCOMPARE(w.inputs().inletTemp[1], 32.0);
        QCOMPARE(edit(w, "FLInletTempText_1")->text(), QStringLiteral("32.0"));
    }

    // The fluid is chosen by typing into the editable combo. A water fluid disables the antifreeze
    // box, and another fluid enables it.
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
        // The metric specific heat box takes a value relative to 4.186, so 3.9 is stored as 3.9 /
        // 4.186 ≈ 0.932.
        QCOMPARE(w.inputs().specificHeat, 3.9 / 4.186);
        // Water again: its properties, shown with the one specific heat factor.
        combo->setEditText(QStringLiteral("Water"));
        QCOMPARE(w.inputs().specificHeat, 1.0);
        QCOMPARE(w.inputs().fluidDensity, 62.4);
        QCOMPARE(w.inputs().percentAntifreeze, 100.0);
        QCOMPARE(edit(w, "FLSpecificHeatText")->text(), QStringLiteral("4.186"));
        // A name that is not in the list is stored as type 7, with the typed text kept as the
        // fluid name.
        combo->setEditText(QStringLiteral("Pond brine"));
        QCOMPARE(w.inputs().fluidType, 7);
        QCOMPARE(w.inputs().fluidName, QStringLiteral("Pond brine"));
    }

    // The first window is destroyed at the end of its block, so the second reads the file with
    // nothing but its own new state. The whole inputs are compared, and so are the texts the boxes
    // show.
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
};

// QTEST_MAIN builds the application object the widgets need. The moc include supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QTEST_MAIN(TestSWFluidPage)
#include "test_swFluidPage.moc"
