// The average block loads window opened through the main window, with the shipped heat
// pump library: loads typed, a pump picked and rated, the zone file saved and opened
// again through the real file dialogs. With QUENLO_SCREENSHOT_DIR set, pictures of the
// main window at each step are written there.
#include "engine/modResource.h"
#include "loads/frmAvgBlock.h"
#include "loads/loadsWindows.h"
#include "platform/paths.h"
#include "shell/Quenlo.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace quenlo;
using quenlo::test::answerNextFileDialog;

namespace {

const char *const kRatedBoxes[]
    = {"LOCapacityText_0", "LOCapacityText_1", "LOPowerText_0",    "LOPowerText_1", "LOCOPText_0",
       "LOCOPText_1",      "LOFlowRateText_0", "LOFlowRateText_1", "LOPLFText_0",   "LOPLFText_1"};

} // namespace

class TestFrmAvgBlockMain : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void picture(QWidget *window, const char *name)
    {
        const QString folder = qEnvironmentVariable("QUENLO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QCoreApplication::processEvents();
        QVERIFY(window->grab().save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png"))));
    }

private slots:
    void initTestCase()
    {
        registerLoadsWindows();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString shipped = qEnvironmentVariable("QUENLO_PROGRAM_DIR");
        QVERIFY(LoadLocalLibrary(0x409, shipped));
        QVERIFY(m_dir.isValid());
        // The shipped library in a program folder of this test's own.
        QVERIFY(QDir(shipped + QStringLiteral("/pumps")).exists(QStringLiteral("PumpList.qnv")));
        // The main window binds the English (United States) texts from its program folder.
        qputenv("QUENLO_LCID", "409");
        QVERIFY(test::layOutProgramFolder(m_dir.path(), {QStringLiteral("zones")}, true));
        setProgramFolder(m_dir.path());
    }
    void cleanupTestCase() { setProgramFolder(QString()); }

    void loadsTypedPumpRatedSavedAndOpenedAgain()
    {
        Quenlo main;
        main.resize(1000, 860);
        main.show();
        main.findChild<QAction *>(QStringLiteral("mnuAvgBlock"))->trigger();
        auto *w = qobject_cast<frmAvgBlock *>(main.state().frmAvgBlockWindow.data());
        QVERIFY(w);
        QVERIFY(main.state().frmAvgBlockWindowExists);
        QCOMPARE(w->windowTitle(), QStringLiteral("Average Block Loads"));
        // The command again only brings the open window forward.
        main.findChild<QAction *>(QStringLiteral("mnuAvgBlock"))->trigger();
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QVERIFY(!w->settingUnits);
        picture(&main, "1-opened");

        auto box = [w](const char *name) { return w->findChild<QLineEdit *>(QLatin1String(name)); };
        auto button = [w](const char *name) { return w->findChild<QPushButton *>(QLatin1String(name)); };
        // A click where the user would click: on the button as it is laid out now.
        auto press = [&button](const char *name) {
            QCoreApplication::processEvents();
            QPushButton *b = button(name);
            QVERIFY2(b->isVisible() && b->isEnabled(), name);
            QTest::mouseClick(b, Qt::LeftButton);
        };
        press("LONewCommand");
        // Design-day gains and losses (kBtu/h), hours and days, typed key by key.
        const std::pair<const char *, const char *> typed[]
            = {{"LOGainsText_0", "28"},   {"LOGainsText_1", "36"},  {"LOGainsText_2", "30"},   {"LOGainsText_3", "12"},
               {"LOGainsText_4", "30"},   {"LOGainsText_5", "22"},  {"LOGainsText_6", "24"},   {"LOGainsText_7", "26"},
               {"LOHoursText_0", "1100"}, {"LOHoursText_1", "900"}, {"LODaysperWeekText", "5"}};
        for (const auto &[name, text] : typed) {
            box(name)->clear();
            QTest::keyClicks(box(name), QLatin1String(text));
        }
        QCOMPARE(w->ZoneList(0).gains(1, 0), 36.0);
        QCOMPARE(w->ZoneList(0).days, 5.0);

        press("LOSelectCommand");
        auto *makers = w->findChild<QComboBox *>(QStringLiteral("LOMfgCombo"));
        auto *series = w->findChild<QComboBox *>(QStringLiteral("LOSeriesCombo"));
        auto *pumps = w->findChild<QComboBox *>(QStringLiteral("LOPumpNameCombo"));
        QCOMPARE(makers->currentText(), QStringLiteral(" Generic"));
        QCOMPARE(series->count(), 2);
        QCOMPARE(series->currentText(), QStringLiteral(" GW Water-to-Air"));
        QVERIFY(pumps->count() >= 3);
        const int gw036 = pumps->findText(QStringLiteral("GW036"));
        QVERIFY(gw036 >= 0);
        pumps->setCurrentIndex(gw036);
        box("LONumberOfUnitsText_1")->clear();
        QTest::keyClicks(box("LONumberOfUnitsText_1"), QStringLiteral("2"));
        picture(&main, "2-selecting");
        press("LOSelectPumpCommand");

        const MiniPump rated = *w->ZoneList(0).pump;
        QCOMPARE(rated.name, QStringLiteral("GW036"));
        QCOMPARE(rated.mfgName, QStringLiteral("Generic"));
        QCOMPARE(rated.number, qint16(2));
        QCOMPARE(rated.customPump, qint16(0));
        QStringList shown;
        for (const char *name : kRatedBoxes) {
            bool ok = false;
            const double v = QLocale().toDouble(box(name)->text(), &ok);
            QVERIFY2(ok && std::isfinite(v), name);
            shown << QStringLiteral("%1=%2").arg(QLatin1String(name), box(name)->text());
        }
        qInfo("rated: %s", qPrintable(shown.join(u' ')));
        QVERIFY(rated.capacity(0) > 0 && rated.watts(0) > 0 && rated.efficiency(0) > 0);
        QVERIFY(rated.capacity(1) > 0 && rated.watts(1) > 0 && rated.efficiency(1) > 0);
        QVERIFY(button("LOSaveCommand")->isEnabled());
        picture(&main, "3-rated");

        // Saved through the Save dialog, cleared, and opened again through the Open dialog.
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("zones/show.zon"));
        answerNextFileDialog(path);
        press("LOSaveCommand");
        QVERIFY(QFile::exists(path));
        QVERIFY(!button("LOSaveCommand")->isEnabled());
        const Zone saved = w->ZoneList(0);

        press("LOClearCommand");
        QCOMPARE(w->zoneNumber, 0);
        answerNextFileDialog(path);
        press("LOOpenCommand");
        QCOMPARE(w->zoneNumber, 1);
        Zone reopened = w->ZoneList(0);
        reopened.name = saved.name;
        QVERIFY(reopened == saved);
        QVERIFY(!button("LOSaveCommand")->isEnabled());
        QStringList again;
        for (const char *name : kRatedBoxes)
            again << QStringLiteral("%1=%2").arg(QLatin1String(name), box(name)->text());
        QCOMPARE(again, shown);
        qInfo("reopened: %s", qPrintable(again.join(u' ')));
        picture(&main, "4-reopened");

        // The Units menu switches the window and back without touching a stored value.
        main.findChild<QAction *>(QStringLiteral("Metric"))->trigger();
        QVERIFY(w->MetricCheck());
        QCOMPARE(box("LOCapacityText_0")->text(), QStringLiteral("10.6")); // 36 kBtu/h in kW
        QCOMPARE(box("LOInletTempText_0")->text(), QStringLiteral("29.4"));
        picture(&main, "5-metric");
        main.findChild<QAction *>(QStringLiteral("English"))->trigger();
        QVERIFY(!w->MetricCheck());
        reopened = w->ZoneList(0);
        reopened.name = saved.name;
        QVERIFY(reopened == saved);
        QVERIFY(!button("LOSaveCommand")->isEnabled());

        // Nothing unsaved: the main window closes without a question.
        QVERIFY(main.close());
    }
};

QTEST_MAIN(TestFrmAvgBlockMain)
#include "test_frmAvgBlockMain.moc"
