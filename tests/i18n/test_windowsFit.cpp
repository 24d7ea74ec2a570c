// Every window and dialog, in English and in each translated build, in both unit systems:
// each visible caption fits its control and no two visible controls of one container
// overlap (shell/textFit.h says what is checked).
#include "design/borehole/boreholeWindows.h"
#include "design/horizontal/horizontalWindows.h"
#include "design/surfacewater/surfaceWaterWindows.h"
#include "engine/modResource.h"
#include "heatpumps/heatpumpWindows.h"
#include "loads/loadsWindows.h"
#include "reports/PrintProgress.h"
#include "reports/ReportOptions.h"
#include "reports/ReportPreview.h"
#include "shell/Quenlo.h"
#include "shell/frmAbout.h"
#include "shell/frmLinkOptions.h"
#include "shell/frmSplash.h"
#include "shell/frmTransferOptions.h"
#include "shell/prompts.h"
#include "shell/textFit.h"
#include "tests/support/widgetTests.h"
#include "tools/toolWindows.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

using namespace quenlo;
using quenlo::test::flushDeletes;

namespace {

struct Opener
{
    const char *name;
    std::function<QWidget *(Quenlo &)> open;
    // Buttons of the window that show panels of their own (clicked in turn).
    std::vector<const char *> panels;
};

QWidget *trigger(Quenlo &main, const char *action)
{
    main.findChild<QAction *>(QString::fromLatin1(action))->trigger();
    return main.activeChild();
}

const std::vector<Opener> &childWindows()
{
    static const std::vector<Opener> openers{
        {"zone manager", [](Quenlo &m) { return m.mnuZoneManage_Click(); },
         {"LOSelectCommand", "LOSelectPumpCommand", "LODetailsCommand"}},
        {"block loads", [](Quenlo &m) { return m.mnuAvgBlock_Click(); },
         {"LOSelectCommand", "LOSelectPumpCommand", "LODetailsCommand"}},
        {"importer", [](Quenlo &m) { return m.mnuMonthlyLoadsImport_Click(); }, {}},
        {"borehole", [](Quenlo &m) { return trigger(m, "NewBorehole"); }, {}},
        {"horizontal", [](Quenlo &m) { return trigger(m, "NewHorizontal"); }, {}},
        {"surface water", [](Quenlo &m) { return trigger(m, "NewSurfaceWater"); }, {}},
        {"heat pump editor", [](Quenlo &m) { return m.EditAdd_Click(); }, {}},
        {"diffusivity", [](Quenlo &m) { return m.mnuDiffCalc_Click(); }, {}},
        {"full-load hours", [](Quenlo &m) { return m.mnuEqvHours_Click(); }, {}},
        {"pump power", [](Quenlo &m) { return m.mnupumpPowerCalc_Click(); }, {}},
        {"browser", [](Quenlo &m) { return trigger(m, "Conversions"); }, {}},
    };
    return openers;
}

} // namespace

class TestWindowsFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<Quenlo> m_main;
    QStringList m_faults;
    int m_checked = 0;
    QFont m_defaultFont;

    void check(const QString &where, const QWidget *root)
    {
        // A frame that grows for its controls lays them out again: two rounds.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        if (!qEnvironmentVariableIsEmpty("FIT_GRAB"))
            saveShot(where, root);
        for (const QString &fault : captionFaults(root, &m_checked))
            m_faults << where + QStringLiteral(": ") + fault;
    }

    // FIT_GRAB=folder keeps a picture of each window as checked: from the screen when
    // there is one (xvfb-run with QT_QPA_PLATFORM=xcb), else as the window draws itself.
    static void saveShot(const QString &where, const QWidget *root)
    {
        static int n = 0;
        const QWidget *shown = root->isWindow() ? root : root->window();
        QPixmap shot;
        if (QScreen *screen = QGuiApplication::primaryScreen(); QGuiApplication::platformName() == u"xcb") {
            QTest::qWait(150);
            const QRect area = root->isWindow() ? shown->frameGeometry()
                                                : QRect(root->parentWidget()->mapToGlobal(QPoint()),
                                                        root->parentWidget()->size());
            shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        }
        if (shot.isNull())
            shot = const_cast<QWidget *>(root)->grab();
        QString name = where;
        name.replace(QRegularExpression(QStringLiteral("[^\\w.-]+")), QStringLiteral("_"));
        shot.save(qEnvironmentVariable("FIT_GRAB") + QStringLiteral("/%1_%2.png").arg(++n, 3, 10, QChar(u'0')).arg(name));
    }

    // Every page of every tab and stack of the window, in turn.
    void checkPages(const QString &where, QWidget *window)
    {
        check(where, window);
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                check(where + QStringLiteral(" [%1]").arg(tabs->tabText(i)), window);
            }
            tabs->setCurrentIndex(current);
        }
        for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
            if (qobject_cast<QTabWidget *>(stack->parentWidget()))
                continue;
            const int current = stack->currentIndex();
            for (int i = 0; i < stack->count(); ++i) {
                stack->setCurrentIndex(i);
                check(where + QStringLiteral(" [page %1]").arg(i), window);
            }
            stack->setCurrentIndex(current);
        }
    }

    // A loads window's pump panels show over its Heat Pumps page for the selected zone.
    void showPumpPanels(const QString &where, QWidget *w, const std::vector<const char *> &panels)
    {
        auto *tabs = w->findChild<QTabWidget *>();
        const auto reveal = [tabs](const QWidget *button) {
            for (int i = 0; tabs && i < tabs->count() && !button->isVisible(); ++i)
                tabs->setCurrentIndex(i);
        };
        if (auto *add = w->findChild<QPushButton *>(QStringLiteral("LONewCommand"))) {
            reveal(add);
            add->click();
        }
        for (const char *panel : panels) {
            auto *button = w->findChild<QPushButton *>(QString::fromLatin1(panel));
            QVERIFY2(button, panel);
            reveal(button);
            QVERIFY2(button->isVisible(), panel);
            button->click();
            check(where + u' ' + QLatin1String(panel), w);
        }
    }

    // The heat pump editor's boxes for a new manufacturer: its name and address.
    void showManufacturerBoxes(const QString &where, QWidget *w)
    {
        const auto choose = [](QComboBox *combo, const std::function<bool()> &reached) {
            for (int i = 0; i < combo->count() && !reached(); ++i) {
                combo->setCurrentIndex(i);
                emit combo->activated(i);
            }
            return reached();
        };
        auto *inside = w->findChild<QWidget *>(QStringLiteral("InsidePumpInfoPicture"));
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("ManufacturerAddressText_0"));
        QVERIFY(choose(w->findChild<QComboBox *>(QStringLiteral("MfgCombo")),
                       [w] { return w->findChild<QComboBox *>(QStringLiteral("SelectMfgCombo"))->isVisible(); }));
        QVERIFY(choose(w->findChild<QComboBox *>(QStringLiteral("SelectMfgCombo")),
                       [inside, name] { return inside->isVisible() && !name->isReadOnly(); }));
        check(where + QStringLiteral(" new manufacturer"), w);
    }

private slots:
    void initTestCase()
    {
        m_defaultFont = QApplication::font();
        registerLoadsWindows();
        registerBoreholeWindows();
        registerHeatPumpWindows();
        registerToolWindows();
        registerSurfaceWaterWindows();
        registerHorizontalWindows();
        registerReportDialogs();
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
        QApplication::setFont(m_defaultFont);
        Quenlo::dialogHooks() = {};
        promptHook() = {};
        qunsetenv("QUENLO_LCID");
    }

    void cleanupTestCase() { qInfo("%d control checks", m_checked); }

    void everyWindowFitsItsTexts_data()
    {
        QTest::addColumn<QByteArray>("localeId");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("monospace");
        for (const char *id : {"409", "c0a", "410", "418", "419"})
            for (bool metric : {false, true})
                QTest::newRow(QByteArray(id).append(metric ? " metric" : " english").constData())
                    << QByteArray(id) << metric << false;
        // A machine where fontconfig gives the default face as a monospace one (Liberation 2
        // and no other fonts, say): the widest texts of all.
        QTest::newRow("418 metric monospace default face") << QByteArray("418") << true << true;
    }
    void everyWindowFitsItsTexts()
    {
        QFETCH(QByteArray, localeId);
        QFETCH(bool, metric);
        QFETCH(bool, monospace);
        qputenv("QUENLO_LCID", localeId);
        if (monospace) {
            // Liberation Mono is the face such a machine gives (the scripts install it).
            QFont fixed(QStringLiteral("Liberation Mono"));
            if (!QFontDatabase::hasFamily(fixed.family()))
                fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            fixed.setPointSizeF(QApplication::font().pointSizeF());
            const QFontMetrics metrics(fixed);
            QVERIFY2(metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'M'), qPrintable(QFontInfo(fixed).family()));
            QApplication::setFont(fixed);
        }
        m_faults.clear();
        m_main = std::make_unique<Quenlo>();
        m_main->resize(1200, 900);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->findChild<QAction *>(metric ? QStringLiteral("Metric") : QStringLiteral("English"))->trigger();

        check(QStringLiteral("main window"), m_main.get());
        if (frmSplash *splash = m_main->splash())
            check(QStringLiteral("splash"), splash);

        const auto dialog = [this](const QString &where, QWidget *d) {
            d->show();
            check(where, d);
            delete d;
        };
        dialog(QStringLiteral("about"), new frmAbout(m_main.get()));
        int linkOption = 0;
        dialog(QStringLiteral("link options"), new frmLinkOptions(linkOption, m_main.get()));
        int transferOption = 0;
        dialog(QStringLiteral("transfer options"), new frmTransferOptions(transferOption, m_main.get()));
        dialog(QStringLiteral("zone report options"), new frmZNOptions(m_main.get()));
        dialog(QStringLiteral("project report options"), new frmPROptions(0, m_main.get()));

        // The report preview at the size it opens: its toolbar shows every command, none
        // pushed into an overflow menu. The print progress dialog with its widest step.
        {
            report::Document doc;
            doc.layout.caption = QStringLiteral("Report");
            auto *preview = new ReportPreviewWindow(doc, m_main.get());
            preview->show();
            check(QStringLiteral("report preview"), preview);
            const auto *bar = preview->findChild<QToolBar *>(QStringLiteral("ReportToolBar"));
            for (QAction *a : bar->actions())
                if (!a->isSeparator() && !bar->widgetForAction(a)->isVisible())
                    m_faults << QStringLiteral("report preview: \"%1\" is not shown on its toolbar").arg(a->text());
            delete preview;
        }
        {
            QProgressDialog *progress = newPrintProgressDialog(m_main.get(), QStringLiteral("Report"));
            QString widest;
            for (const report::Step step : {report::Step::DatabaseFill, report::Step::Layout, report::Step::Pages}) {
                const QString text = printProgressText(step, 10000, 10000);
                if (progress->fontMetrics().horizontalAdvance(text) > progress->fontMetrics().horizontalAdvance(widest))
                    widest = text;
            }
            progress->setLabelText(widest);
            progress->setRange(0, 10000);
            progress->setValue(5000);
            dialog(QStringLiteral("print progress"), progress);
        }

        for (const Opener &o : childWindows()) {
            QWidget *w = o.open(*m_main);
            QVERIFY2(w, o.name);
            const QString where = QString::fromLatin1(o.name);
            checkPages(where, w);
            // A frame placed smaller than its window needs keeps the room its controls need.
            w->parentWidget()->resize(541, 396);
            checkPages(where + QStringLiteral(" placed small"), w);
            if (!o.panels.empty())
                showPumpPanels(where, w, o.panels);
            if (w->findChild<QComboBox *>(QStringLiteral("SelectMfgCombo")))
                showManufacturerBoxes(where, w);
        }
        for (const QString &fault : std::as_const(m_faults))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(m_faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(m_faults.size())));
    }
};

QTEST_MAIN(TestWindowsFit)
#include "test_windowsFit.moc"
