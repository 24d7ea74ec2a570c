// Child windows in the main window's client area: every kind the factory table opens lies
// inside it when it fits there (moved in, shrunk only when it cannot fit), a window that
// grows for its controls (a unit switch) stays inside, and the reference tables and help
// open large enough for their pages where the area has room.
//
// FIT_GRAB=folder keeps a picture of the main window after each step (under xvfb-run with
// QT_QPA_PLATFORM=xcb, from the screen).
#include "design/borehole/boreholeWindows.h"
#include "design/horizontal/horizontalWindows.h"
#include "design/surfacewater/surfaceWaterWindows.h"
#include "engine/modResource.h"
#include "heatpumps/heatpumpWindows.h"
#include "loads/loadsWindows.h"
#include "shell/Quenlo.h"
#include "shell/frmBrowser.h"
#include "shell/prompts.h"
#include "shell/windowFactory.h"
#include "tests/support/widgetTests.h"
#include "tools/toolWindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace quenlo;
using quenlo::test::control;
using quenlo::test::flushDeletes;

namespace {

// How the main window opens each window kind of the factory table.
struct KindOpener
{
    WindowKind kind;
    const char *name;
    std::function<QWidget *(Quenlo &)> open;
};

const std::vector<KindOpener> &kindOpeners()
{
    static const std::vector<KindOpener> openers{
        {WindowKind::BHDesign, "borehole", [](Quenlo &m) { return m.NewBorehole_Click(); }},
        {WindowKind::SWDesign, "surface water", [](Quenlo &m) { return m.NewSurfaceWater_Click(); }},
        {WindowKind::HZDesign, "horizontal", [](Quenlo &m) { return m.NewHorizontal_Click(); }},
        {WindowKind::ZoneManage, "zone manager", [](Quenlo &m) { return m.mnuZoneManage_Click(); }},
        {WindowKind::AvgBlock, "block loads", [](Quenlo &m) { return m.mnuAvgBlock_Click(); }},
        {WindowKind::HPEdit, "heat pump editor", [](Quenlo &m) { return m.EditAdd_Click(); }},
        {WindowKind::DiffusivityCalc, "diffusivity", [](Quenlo &m) { return m.mnuDiffCalc_Click(); }},
        {WindowKind::EqvHoursCalc, "full-load hours", [](Quenlo &m) { return m.mnuEqvHours_Click(); }},
        {WindowKind::PumpPowerCalc, "pump power", [](Quenlo &m) { return m.mnupumpPowerCalc_Click(); }},
        {WindowKind::Import1, "importer", [](Quenlo &m) { return m.mnuMonthlyLoadsImport_Click(); }},
    };
    return openers;
}

// The pages of the Tables menu and the help window.
const std::vector<std::pair<const char *, const char *>> &pageCommands()
{
    static const std::vector<std::pair<const char *, const char *>> commands{
        {"conversions", "Conversions"},    {"fluid tables", "FluidProperties"}, {"pipe tables", "PipeProperties"},
        {"soil tables", "SoilProperties"}, {"help contents", "mnuHelp"},
    };
    return commands;
}

void settle()
{
    // A frame that grows for its controls lays them out again: a few rounds.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

} // namespace

class TestChildWindowsInside : public QObject
{
    Q_OBJECT

    std::unique_ptr<Quenlo> m_main;

    void openMain(const QByteArray &localeId, QSize size)
    {
        qputenv("QUENLO_LCID", localeId);
        UnloadLocalLibrary();
        m_main = std::make_unique<Quenlo>();
        m_main->resize(size);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->hideSplash();
        settle();
    }
    QAction *action(const char *name) { return control<QAction>(*m_main, QString::fromLatin1(name)); }
    QSize area() const { return m_main->mdiArea()->maximumViewportSize(); }

    // Inside the area along each axis where the frame's least size fits; from the area's
    // edge where it does not. Empty when so, else what is wrong.
    QString outside(const QWidget *child) const
    {
        const QMdiSubWindow *sub = m_main->subWindowOf(child);
        if (!sub)
            return QStringLiteral("no frame");
        const QRect frame = sub->geometry();
        const QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
        const QSize room = area();
        const auto axis = [](int start, int length, int need, int space) {
            return need <= space ? start >= 0 && start + length <= space : start == 0 && length == need;
        };
        if (axis(frame.x(), frame.width(), least.width(), room.width())
            && axis(frame.y(), frame.height(), least.height(), room.height()))
            return QString();
        return QStringLiteral("frame %1,%2 %3x%4 (least %5x%6) in an area of %7x%8")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(least.width())
            .arg(least.height())
            .arg(room.width())
            .arg(room.height());
    }

    void grab(const QString &what) const
    {
        if (qEnvironmentVariableIsEmpty("FIT_GRAB"))
            return;
        static int n = 0;
        QPixmap shot;
        if (QScreen *screen = QGuiApplication::primaryScreen(); QGuiApplication::platformName() == u"xcb") {
            QTest::qWait(200);
            shot = screen->grabWindow(0);
        }
        if (shot.isNull())
            shot = m_main->grab();
        QString name = what;
        name.replace(QRegularExpression(QStringLiteral("[^\\w.-]+")), QStringLiteral("_"));
        shot.save(qEnvironmentVariable("FIT_GRAB")
                  + QStringLiteral("/%1_%2.png").arg(++n, 3, 10, QChar(u'0')).arg(name));
    }

private slots:
    void initTestCase()
    {
        registerLoadsWindows();
        registerBoreholeWindows();
        registerHeatPumpWindows();
        registerToolWindows();
        registerSurfaceWaterWindows();
        registerHorizontalWindows();
    }
    void init()
    {
        promptHook() = [](const QString &, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            return QMessageBox::No;
        };
        Quenlo::dialogHooks().projectFile = [](bool, const QString &) { return QString(); };
    }
    void cleanup()
    {
        m_main.reset();
        flushDeletes();
        Quenlo::dialogHooks() = {};
        promptHook() = {};
        qunsetenv("QUENLO_LCID");
    }

    void everyKindOfTheFactoryTableIsOpened()
    {
        for (int k = 0; k <= int(WindowKind::Import1); ++k) {
            const auto &openers = kindOpeners();
            QVERIFY2(std::any_of(openers.begin(), openers.end(), [k](const KindOpener &o) { return int(o.kind) == k; }),
                     qPrintable(QStringLiteral("window kind %1 has no opener here").arg(k)));
        }
    }

    // Every kind, the design kinds through a whole round of their cascade (eight windows
    // each), the reference tables and help: all open inside the area of a main window of
    // the given size, wherever their own places are.
    void everyWindowOpensInside_data()
    {
        QTest::addColumn<QByteArray>("localeId");
        QTest::addColumn<QSize>("mainSize");
        QTest::newRow("English, program's first size") << QByteArray("409") << QSize(1024, 720);
        QTest::newRow("English, 1280x900 screen") << QByteArray("409") << QSize(1088, 765);
        QTest::newRow("Russian, 1280x900 screen") << QByteArray("419") << QSize(1088, 765);
        QTest::newRow("English, too small for most") << QByteArray("409") << QSize(640, 480);
        QTest::newRow("Spanish, short and wide") << QByteArray("c0a") << QSize(1600, 600);
    }
    void everyWindowOpensInside()
    {
        QFETCH(QByteArray, localeId);
        QFETCH(QSize, mainSize);
        openMain(localeId, mainSize);
        QStringList faults;
        const auto check = [&](const QString &what, QWidget *child) {
            settle();
            if (!child) {
                faults << what + QStringLiteral(": nothing opened");
                return;
            }
            if (const QString fault = outside(child); !fault.isEmpty())
                faults << what + QStringLiteral(": ") + fault;
        };
        for (const KindOpener &o : kindOpeners()) {
            const bool design
                = o.kind == WindowKind::BHDesign || o.kind == WindowKind::SWDesign || o.kind == WindowKind::HZDesign;
            for (int i = 0; i < (design ? 8 : 1); ++i)
                check(QStringLiteral("%1 #%2").arg(QLatin1String(o.name)).arg(i + 1), o.open(*m_main));
        }
        grab(QStringLiteral("all kinds %1").arg(QString::fromLatin1(localeId)));
        for (const auto &[name, command] : pageCommands()) {
            action(command)->trigger();
            check(QLatin1String(name), m_main->activeChild());
        }
        grab(QStringLiteral("pages %1").arg(QString::fromLatin1(localeId)));
        // Every window that was opened is still inside: none was pushed out by another.
        for (QWidget *child : m_main->childWindows())
            if (const QString fault = outside(child); !fault.isEmpty())
                faults << child->windowTitle() + QStringLiteral(" at the end: ") + fault;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A window at the area's far corner that grows for its controls (a unit switch with
    // longer captions, or a control that needs more room) moves back in.
    void aWindowThatGrowsStaysInside_data()
    {
        QTest::addColumn<QByteArray>("localeId");
        for (const char *id : {"409", "419", "c0a"})
            QTest::newRow(id) << QByteArray(id);
    }
    void aWindowThatGrowsStaysInside()
    {
        QFETCH(QByteArray, localeId);
        // The program's main window on a 1280 x 900 screen.
        openMain(localeId, QSize(1088, 765));
        QStringList faults;
        int widened = 0;
        const auto toFarCorner = [this](QMdiSubWindow *sub) {
            sub->move(area().width() - sub->width(), area().height() - sub->height());
            settle();
        };
        for (const KindOpener &o : kindOpeners()) {
            // Opened in one unit system and switched to the other, both ways: one of them
            // widens the windows whose unit captions are longer in the other system.
            for (const auto &[from, to] : {std::pair{"Metric", "English"}, std::pair{"English", "Metric"}}) {
                action(from)->trigger();
                QWidget *w = o.open(*m_main);
                QVERIFY2(w, o.name);
                settle();
                QMdiSubWindow *sub = m_main->subWindowOf(w);
                toFarCorner(sub);
                const int before = sub->width();
                action(to)->trigger();
                settle();
                widened += sub->width() > before ? 1 : 0;
                if (const QString fault = outside(w); !fault.isEmpty())
                    faults << QStringLiteral("%1 after %2: %3").arg(QLatin1String(o.name), QLatin1String(to), fault);
                grab(QStringLiteral("%1 %2 to %3")
                         .arg(QString::fromLatin1(localeId), QLatin1String(o.name), QLatin1String(to)));
                sub->close();
                flushDeletes();
            }
            // A control that needs more room than the window has widens and lengthens it.
            QWidget *w = o.open(*m_main);
            settle();
            QMdiSubWindow *sub = m_main->subWindowOf(w);
            toFarCorner(sub);
            const QSize before = sub->size();
            w->setMinimumSize(w->size() + QSize(60, 40));
            settle();
            if (sub->width() < before.width() + 60 || sub->height() < before.height() + 40)
                faults << QStringLiteral("%1 did not grow").arg(QLatin1String(o.name));
            if (const QString fault = outside(w); !fault.isEmpty())
                faults << QStringLiteral("%1 grown: %2").arg(QLatin1String(o.name), fault);
            sub->close();
            flushDeletes();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The unit switches above widened windows (the surface water window, the calculators).
        QVERIFY(widened > 0);
    }

    // With room in the area, a reference table or help page opens with no part of the page
    // cut: no horizontal scroll bar, and a vertical one only when the page is taller than
    // the area (the window as tall as the area then). In a small area it still fits inside.
    void pagesOpenLargeEnough_data()
    {
        QTest::addColumn<QByteArray>("localeId");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QSize>("mainSize");
        QTest::addColumn<bool>("roomy"); // the area is wider than every page
        QTest::newRow("English, English units") << QByteArray("409") << "English" << QSize(1500, 1100) << true;
        QTest::newRow("English, metric") << QByteArray("409") << "Metric" << QSize(1500, 1100) << true;
        QTest::newRow("Russian, metric") << QByteArray("419") << "Metric" << QSize(1500, 1100) << true;
        QTest::newRow("English, 1280x900 screen") << QByteArray("409") << "English" << QSize(1088, 765) << false;
        QTest::newRow("English, small") << QByteArray("409") << "Metric" << QSize(640, 480) << false;
    }
    void pagesOpenLargeEnough()
    {
        QFETCH(QByteArray, localeId);
        QFETCH(QString, units);
        QFETCH(QSize, mainSize);
        QFETCH(bool, roomy);
        openMain(localeId, mainSize);
        action(units.toLatin1().constData())->trigger();
        for (const auto &[name, command] : pageCommands()) {
            action(command)->trigger();
            settle();
            auto *browser = qobject_cast<frmBrowser *>(m_main->activeChild());
            QVERIFY2(browser, name);
            QVERIFY2(browser->pageFound(), name);
            QVERIFY2(outside(browser).isEmpty(), qPrintable(QLatin1String(name) + u' ' + outside(browser)));
            QMdiSubWindow *sub = m_main->subWindowOf(browser);
            const QScrollBar *across = browser->page()->horizontalScrollBar();
            const QScrollBar *down = browser->page()->verticalScrollBar();
            // Larger than the window's designed 436 x 342 px client area where there is room.
            if (roomy)
                QVERIFY2(browser->width() > 436 && browser->height() > 342, name);
            if (roomy || sub->width() < area().width())
                QVERIFY2(
                    across->maximum() == 0,
                    qPrintable(
                        QStringLiteral("%1: %2 px cut on the right").arg(QLatin1String(name)).arg(across->maximum())));
            if (sub->height() < area().height())
                QVERIFY2(
                    down->maximum() == 0,
                    qPrintable(
                        QStringLiteral("%1: %2 px cut at the bottom").arg(QLatin1String(name)).arg(down->maximum())));
            grab(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(localeId), units, QLatin1String(name)));
            if (browser->objectName() != u"frmHelp")
                sub->close();
            flushDeletes();
        }
    }
};

QTEST_MAIN(TestChildWindowsInside)
#include "test_childWindowsInside.moc"
