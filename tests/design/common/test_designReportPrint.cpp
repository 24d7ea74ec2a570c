// The horizontal and surface water windows print their concise and detailed reports: each
// window calculated with its defaults shows both in a preview that writes a PDF holding the
// title and the window's figures.

#include "design/horizontal/frmHZDesign.h"
#include "design/horizontal/horizontalWindows.h"
#include "design/surfacewater/frmSWDesign.h"
#include "design/surfacewater/surfaceWaterWindows.h"
#include "engine/modResource.h"
#include "loads/loadsWindows.h"
#include "platform/paths.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPreview.h"
#include "shell/Quenlo.h"
#include "shell/modFun.h"
#include "shell/prompts.h"
#include "tests/design/reportInventory.h"
#include "tests/design/surfacewater/goldenPond.h"
#include "tests/support/programFolder.h"
#include "tests/support/reportDatabaseTrouble.h"
#include "tests/support/widgetTests.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace quenlo;
using quenlo::test::control;

class TestDesignReportPrint : public QObject
{
    Q_OBJECT

    QStringList m_messages;
    QTemporaryDir m_dir;

    // Prints the window's concise and then its detailed report; each opens its own preview
    // whose PDF holds the title, the project and the window's cooling total length.
    template <class Window>
    void printBoth(Quenlo &main, Window &window, const QString &title, const QString &stem)
    {
        const QString total = control<QLabel>(window, QStringLiteral("CATotalLengthLabel_0"))->text();
        QVERIFY(total != QStringLiteral("0.0"));
        main.state().PrintOption = kOptionCancelled;
        window.Print_Click();
        QVERIFY(main.findChildren<ReportPreviewWindow *>().isEmpty());
        for (const int option : {0, 1}) {
            main.state().PrintOption = option;
            window.Print_Click();
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
            const auto previews = main.findChildren<ReportPreviewWindow *>();
            QCOMPARE(previews.size(), qsizetype(1));
            QPointer<ReportPreviewWindow> preview = previews[0];
            QCOMPARE(preview->windowTitle(), title);
            QCOMPARE(preview->document().data.projects, 1); // the project command's one row
            const QString name = stem + (option == 1 ? QString() : QStringLiteral("Short")) + QStringLiteral(".pdf");
            const QString path = m_dir.filePath(name);
            QVERIFY(preview->savePdf(path));
            test::keepReport(path, name);
            QCOMPARE(preview->pageCount(), option + 1);
            delete preview.data();
            const std::optional<QString> text = test::pdfText(path);
            if (!text)
                QSKIP("pdftotext is not available");
            QVERIFY2(text->contains(title), qPrintable(name));
            QVERIFY2(text->contains(QStringLiteral("Lakeside Clinic")), qPrintable(name));
            QVERIFY2(text->contains(total), qPrintable(name + u' ' + total));
        }
    }

    // Switched to metric units, the concise report prints these temperature labels with the
    // degrees Celsius caption.
    template <class Window>
    void printMetric(Quenlo &main, Window &window, const QString &stem,
                     std::initializer_list<const char *> temperatures)
    {
        window.setMetricCheck(true);
        main.state().PrintOption = 0;
        window.Print_Click();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        const auto previews = main.findChildren<ReportPreviewWindow *>();
        QCOMPARE(previews.size(), qsizetype(1));
        for (const char *name : temperatures) {
            const QString text = test::labelText(previews[0]->document(), name);
            QVERIFY2(text.endsWith(QStringLiteral(" °C")), qPrintable(QLatin1String(name) + u' ' + text));
        }
        const QString name = stem + QStringLiteral("ShortMetric.pdf");
        QVERIFY(previews[0]->savePdf(m_dir.filePath(name)));
        test::keepReport(m_dir.filePath(name), name);
        delete previews[0];
    }

private slots:
    void initTestCase()
    {
        registerLoadsWindows();
        registerHorizontalWindows();
        registerSurfaceWaterWindows();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("QUENLO_LCID", "409");
        QVERIFY(LoadLocalLibrary(0x409, test::shippedProgramFolder()));
        QVERIFY(m_dir.isValid());
        QVERIFY(test::layOutProgramFolder(m_dir.path()));
        setProgramFolder(m_dir.path()); // no defaults files
        promptHook()
            = [this](const QString &t, const QString &, QMessageBox::StandardButtons buttons, QMessageBox::Icon) {
                  if (buttons != QMessageBox::Ok)
                      return QMessageBox::No;
                  m_messages << t;
                  return QMessageBox::Ok;
              };
    }
    void cleanupTestCase()
    {
        promptHook() = {};
        setProgramFolder(QString());
    }
    void init() { m_messages.clear(); }

    void horizontalWindowPrintsBothReports()
    {
        Quenlo main;
        main.hideSplash();
        frmHZDesign w(&main);
        control<QLineEdit>(w, QStringLiteral("INProjectNameText"))->setText(QStringLiteral("Lakeside Clinic"));
        w.setZones({test::pondZone()});
        w.CACalculateCommand_Click();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        printBoth(main, w, QStringLiteral("Horizontal Design Project Report"), QStringLiteral("rptHZ"));
        printMetric(main, w, QStringLiteral("rptHZ"),
                    {"GroundTempTextLabel", "LongTermSoilTemperaturesCoolingTextLabel",
                     "LongTermSoilTemperaturesHeatingTextLabel"});
    }

    void surfaceWaterWindowPrintsBothReports()
    {
        Quenlo main;
        main.hideSplash();
        frmSWDesign w(&main);
        control<QLineEdit>(w, QStringLiteral("INProjectNameText"))->setText(QStringLiteral("Lakeside Clinic"));
        w.setZones({test::pondZone()});
        w.CACalculateCommand_Click();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        printBoth(main, w, QStringLiteral("Surface Water Design Project Report"), QStringLiteral("rptSW"));
        printMetric(main, w, QStringLiteral("rptSW"),
                    {"GroundTempTextLabel", "CorrectedTempSummerLabel", "CircuitWinterTextLabel"});
    }

    // The reports are bound to the report database's project command: when the database
    // cannot be opened (a file where its folder belongs), the report is made on a database
    // of its own and shows, and the message says once why the file was not used.
    void aReportDatabaseThatCannotOpenIsToldOnceAndTheReportShows()
    {
        QTemporaryDir broken;
        QVERIFY(test::layOutProgramFolder(broken.path()));
        QFile data(broken.filePath(QStringLiteral("Data")));
        QVERIFY(data.open(QIODevice::WriteOnly)); // a file where the folder belongs
        data.close();
        closeReportDatabase();
        setProgramFolder(broken.path());
        Quenlo main;
        main.hideSplash();
        frmSWDesign w(&main);
        w.setZones({test::pondZone()});
        w.CACalculateCommand_Click();
        main.state().PrintOption = 0;
        w.Print_Click();
        const auto previews = main.findChildren<ReportPreviewWindow *>();
        QCOMPARE(previews.size(), qsizetype(1));
        QVERIFY(previews[0]->isVisible());
        QCOMPARE(previews[0]->document().data.projects, 1);
        delete previews[0];
        QCOMPARE(m_messages.size(), qsizetype(1));
        QVERIFY2(m_messages[0].contains(QStringLiteral("qnv.db")), qPrintable(m_messages[0]));
        QVERIFY2(m_messages[0].contains(QStringLiteral("its folder cannot be made")), qPrintable(m_messages[0]));
        QVERIFY(QFileInfo(data.fileName()).isFile());
        closeReportDatabase();
        setProgramFolder(m_dir.path());
    }

    // Whatever stands in the report database's way after a first print, the next design
    // print shows its report and tells the user once when the file could not serve it; a
    // file that cannot be used is left as it was, a damaged or foreign one is kept aside
    // whole.
    void aDesignPrintGoesOnWhateverStandsInTheDatabasesWay_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(test::kDatabaseTroubles)); ++i)
            QTest::newRow(test::kDatabaseTroubles[i].name) << i;
    }
    void aDesignPrintGoesOnWhateverStandsInTheDatabasesWay()
    {
        QFETCH(int, index);
        const test::DatabaseTroubleCase &c = test::kDatabaseTroubles[index];
        QTemporaryDir folder;
        QVERIFY(test::layOutProgramFolder(folder.path(), {QStringLiteral("Data")}));
        closeReportDatabase();
        setProgramFolder(folder.path());
        setReportDatabaseWait(100);
        Quenlo main;
        main.hideSplash();
        frmSWDesign w(&main);
        w.setZones({test::pondZone()});
        w.CACalculateCommand_Click();
        main.state().PrintOption = 0;
        w.Print_Click(); // the database made and open
        QCOMPARE(main.findChildren<ReportPreviewWindow *>().size(), qsizetype(1));
        delete main.findChildren<ReportPreviewWindow *>()[0];
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));

        const QString dataFolder = folder.filePath(QStringLiteral("Data"));
        test::ReportDatabaseTrouble trouble(c.trouble, folder.filePath(QStringLiteral("Data/qnv.db")));
        QString cannot;
        if (!trouble.make(cannot)) {
            setProgramFolder(m_dir.path());
            QSKIP(qPrintable(cannot));
        }
        const QMap<QString, QByteArray> before = test::folderSnapshot(dataFolder);
        w.Print_Click();
        const auto previews = main.findChildren<ReportPreviewWindow *>();
        QCOMPARE(previews.size(), qsizetype(1));
        QVERIFY(previews[0]->isVisible());
        QCOMPARE(previews[0]->document().data.projects, 1);
        delete previews[0];
        // A file that can be read serves a design report, which writes no rows: nothing to tell.
        QCOMPARE(m_messages.size(), qsizetype(c.readerTold ? 1 : 0));
        if (c.readerTold)
            QVERIFY2(m_messages[0].contains(QLatin1String(c.told)), qPrintable(m_messages[0]));
        const QStringList kept = test::keptCopies(dataFolder);
        if (c.keptAside) {
            QCOMPARE(kept.size(), qsizetype(1));
            QCOMPARE(test::fileBytes(dataFolder + QStringLiteral("/") + kept[0]), trouble.bytes());
        } else {
            QVERIFY(kept.isEmpty());
            QVERIFY(test::folderSnapshot(dataFolder) == before);
        }
        trouble.undo();
        closeReportDatabase();
        setReportDatabaseWait(kReportDatabaseWait);
        setProgramFolder(m_dir.path());
    }

    // A damaged report database found while a design report prints is kept aside and a new
    // one made; the user is told once, as a zone report tells it, and the report shows.
    void aDamagedReportDatabaseIsToldOnceAndTheReportShows()
    {
        QTemporaryDir folder;
        QVERIFY(test::layOutProgramFolder(folder.path(), {QStringLiteral("Data")}));
        closeReportDatabase();
        setProgramFolder(folder.path());
        {
            QFile db(folder.filePath(QStringLiteral("Data/qnv.db")));
            QVERIFY(db.open(QIODevice::WriteOnly));
            db.write("Zone Data File Version 3.0\r\n2\r\n"); // not a database
        }
        Quenlo main;
        main.hideSplash();
        frmSWDesign w(&main);
        w.setZones({test::pondZone()});
        w.CACalculateCommand_Click();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'|')));
        for (const int print : {1, 2}) {
            main.state().PrintOption = 0;
            w.Print_Click();
            const auto previews = main.findChildren<ReportPreviewWindow *>();
            QCOMPARE(previews.size(), qsizetype(1));
            QVERIFY(previews[0]->isVisible());
            delete previews[0];
            QCOMPARE(m_messages.size(), qsizetype(1)); // the second print finds a sound database
            Q_UNUSED(print);
        }
        const QStringList kept
            = QDir(folder.filePath(QStringLiteral("Data"))).entryList({QStringLiteral("qnv-damaged-*")}, QDir::Files);
        QCOMPARE(kept.size(), qsizetype(1));
        QVERIFY2(m_messages[0].contains(QStringLiteral("damaged")) && m_messages[0].contains(kept[0]),
                 qPrintable(m_messages[0]));
        closeReportDatabase();
        setProgramFolder(m_dir.path());
    }
};

QTEST_MAIN(TestDesignReportPrint)
#include "test_designReportPrint.moc"
