// The zone manager inside the main window: the Transfer button with the monthly loads
// importer and the equivalent-hours calculator, and its source and mode questions.
#include "engine/modResource.h"
#include "loads/frmImport1.h"
#include "loads/frmZoneManage.h"
#include "loads/loadsWindows.h"
#include "platform/paths.h"
#include "reports/LoadsReportDispatch.h"
#include "reports/ReportPreview.h"
#include "shell/prompts.h"
#include "shell/Quenlo.h"
#include "shell/frmLinkOptions.h"
#include "tests/support/programFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QApplication>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quenlo;

namespace {

// Answers the next option dialog: picks option `choice` and Select, or Cancel when -1.
void answerNextOptionDialog(int choice, QStringList *options = nullptr)
{
    QTimer::singleShot(20, [choice, options] {
        auto *dialog = qobject_cast<OptionDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerNextOptionDialog(choice, options);
            return;
        }
        if (options)
            *options = {dialog->option(0)->text(), dialog->option(1)->text()};
        if (choice < 0) {
            dialog->cmdCancel()->click();
            return;
        }
        dialog->option(choice)->setChecked(true);
        dialog->cmdSelect()->click();
    });
}

} // namespace

class TestFrmZoneManageMain : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        registerLoadsWindows();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(LoadLocalLibrary(0x409, qEnvironmentVariable("QUENLO_PROGRAM_DIR")));
        QVERIFY(m_dir.isValid());
        qputenv("QUENLO_LCID", "409");
        QVERIFY(test::layOutProgramFolder(m_dir.path(), {QStringLiteral("zones")}, true));
        setProgramFolder(m_dir.path());
    }
    void cleanupTestCase() { setProgramFolder(QString()); }

    // Inside the main window the window's frame does not grow when the units switch: the
    // unit captions find room for their longer text from the start.
    void unitCaptionsKeepRoomForBothSystems()
    {
        Quenlo main;
        main.resize(1300, 950);
        main.show();
        main.findChild<QAction *>(QStringLiteral("mnuZoneManage"))->trigger();
        auto *w = qobject_cast<frmZoneManage *>(main.state().frmZoneManageWindow.data());
        QVERIFY(w);
        w->findChild<QTabWidget *>()->setCurrentIndex(1);
        w->findChild<QPushButton *>(QStringLiteral("LONewCommand"))->click();
        const QSize frame = w->size();
        QMap<QString, int> widest;
        for (const bool metric : {true, false}) {
            w->findChild<QCheckBox *>(QStringLiteral("MetricCheck"))->setChecked(metric);
            for (const char *name : {"LOFlowRateUnitsLabel", "LOSpecLabel_5", "LOGainsLabel_2", "LOSpecLabel_0"})
                if (const auto *label = w->findChild<QLabel *>(QLatin1String(name)))
                    widest[QLatin1String(name)] = std::max(widest[QLatin1String(name)],
                                                           label->fontMetrics().horizontalAdvance(label->text()));
        }
        QCOMPARE(w->size(), frame);
        for (auto it = widest.cbegin(); it != widest.cend(); ++it) {
            const auto *label = w->findChild<QLabel *>(it.key());
            QVERIFY2(label->minimumSizeHint().width() >= it.value() || label->minimumWidth() >= it.value(),
                     qPrintable(it.key()));
        }
    }

    // A report database that cannot be written (a file where its folder goes): the report
    // shows from a database of the print's own, and why its rows were not kept is told once
    // through the program's own message hook, not a box of its own.
    void reportDatabaseFailureIsTold()
    {
        QTemporaryDir dir;
        QVERIFY(test::layOutProgramFolder(dir.path()));
        QFile blocker(dir.filePath(QStringLiteral("Data")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the database folder goes
        blocker.close();
        setProgramFolder(dir.path());
        QStringList told;
        const PromptHook previous = promptHook();
        promptHook() = [&told](const QString &text, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            told << text;
            return QMessageBox::Ok;
        };
        // A box shown past the hook is closed, so the test fails rather than waits.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(200);
        QWidget parent;
        ZoneReportInput input;
        input.zones.append(makeCompleteZone());
        input.zoneListLines << QStringLiteral("Zone 1");
        ReportPreviewWindow *window = showZoneReport(&parent, ZoneReportKind::Concise, input);
        promptHook() = previous;
        setProgramFolder(m_dir.path());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        delete window;
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains(QStringLiteral("Data")));
        QVERIFY2(told.first().contains(QStringLiteral("were not kept")), qPrintable(told.first()));
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }

    void transferFromTheImporterAndTheCalculator()
    {
        Quenlo main;
        main.show();
        main.findChild<QAction *>(QStringLiteral("mnuZoneManage"))->trigger();
        auto *w = qobject_cast<frmZoneManage *>(main.state().frmZoneManageWindow.data());
        QVERIFY(w);
        w->findChild<QPushButton *>(QStringLiteral("LONewCommand"))->click();
        auto *transfer = w->findChild<QPushButton *>(QStringLiteral("LOEqvHoursCommand_1"));

        // Neither tool open: nothing happens.
        const Zone fresh = w->ZoneList(0);
        transfer->click();
        QVERIFY(w->ZoneList(0) == fresh);

        // Only the importer: its loads go to the selected zone without a question.
        auto *importer = qobject_cast<frmImport1 *>(main.Import1_Click(QStringLiteral("typed"), 0));
        QVERIFY(importer);
        for (int m = 0; m < 12; ++m) {
            importer->tables.totalLoads(m, 0) = 3000.0 + 100.0 * m;
            importer->tables.peakLoads(m, 0) = 40000.0;
            importer->tables.totalLoads(m, 1) = 2000.0;
            importer->tables.peakLoads(m, 1) = 30000.0;
        }
        importer->tables.yearTotal = modeValues(12 * 3000.0 + 6600.0, 24000.0);
        importer->tables.peakMax = modeValues(40000.0, 30000.0);
        importer->tables.eqvHours = modeValues((12 * 3000.0 + 6600.0) / 40.0, 800.0);
        importer->cmdCoolHeat_Click(0);
        transfer->click();
        const Zone imported = w->ZoneList(0);
        QVERIFY(!(imported == fresh));
        QCOMPARE(imported.hours(1), qint16(800));
        QVERIFY(imported.gains(1, 0) > 0.0 || imported.gains(0, 0) > 0.0);

        // Both open: the source question; Cancel writes nothing.
        main.findChild<QAction *>(QStringLiteral("mnuEqvHours"))->trigger();
        QVERIFY(main.state().frmEqvHoursCalcExists);
        w->ZoneList(0) = fresh;
        QStringList options;
        answerNextOptionDialog(-1, &options);
        transfer->click();
        QCOMPARE(options, (QStringList{QStringLiteral("Equivalent Hours Calculator"), QStringLiteral("Import Loads")}));
        QVERIFY(w->ZoneList(0) == fresh);
        // Import Loads: written without the mode question.
        answerNextOptionDialog(1);
        transfer->click();
        QCOMPARE(w->ZoneList(0).hours(1), qint16(800));
        // The calculator, then Cancel at the mode question: nothing written.
        w->ZoneList(0) = fresh;
        answerNextOptionDialog(0);
        QTimer::singleShot(300, [] { answerNextOptionDialog(-1); });
        transfer->click();
        QVERIFY(w->ZoneList(0) == fresh);
    }
};

QTEST_MAIN(TestFrmZoneManageMain)
#include "test_frmZoneManageMain.moc"
