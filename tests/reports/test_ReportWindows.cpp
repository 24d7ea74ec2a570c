// The report option dialogs, the print dispatch and the preview window.

#include "reportTestData.h"
#include "reports/LoadsReportDispatch.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportOptions.h"
#include "reports/ReportPreview.h"
#include "shell/prompts.h"
#include "shell/ShellState.h"
#include "shell/windowFactory.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace quenlo;

namespace {

// Answers the next modal dialog: clicks the named option (if any), then the named button
// (or closes the dialog by its close box when button is empty). Waits for the dialog to
// be up, however busy the machine: a timer that fires first finds no dialog to answer.
void answerNextDialog(const QString &option, const QString &button, int triesLeft = 500)
{
    QTimer::singleShot(10, [option, button, triesLeft] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (triesLeft > 0)
                answerNextDialog(option, button, triesLeft - 1);
            else
                qWarning("no modal dialog came up to answer");
            return;
        }
        if (!option.isEmpty()) {
            auto *radio = dialog->findChild<QRadioButton *>(option);
            if (!radio) {
                qWarning("the dialog has no option %s", qPrintable(option));
                dialog->reject();
                return;
            }
            radio->click();
        }
        if (button.isEmpty()) {
            dialog->close();
            return;
        }
        auto *push = dialog->findChild<QPushButton *>(button);
        if (!push) {
            qWarning("the dialog has no button %s", qPrintable(button));
            dialog->reject();
            return;
        }
        push->click();
    });
}

} // namespace

class ReportWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup()
    {
        // Deleting one window can take others with it: hold them by guarded pointers.
        QList<QPointer<QWidget>> previews;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "ReportPreviewWindow")
                previews << w;
        for (const QPointer<QWidget> &w : previews)
            delete w.data();
        closeReportDatabase();
    }

    void zoneOptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("stored");
        QTest::newRow("OK untouched is Concise Form") << QString() << "cmdOK" << 1;
        QTest::newRow("Detailed Form") << "LOPrintOption_1"
                                       << "cmdOK" << 2;
        QTest::newRow("Names") << "LOPrintOption_4"
                               << "cmdOK" << 5;
        QTest::newRow("Cancel") << "LOPrintOption_2"
                                << "cmdCancel" << 0;
        QTest::newRow("close box is Cancel") << "LOPrintOption_2" << QString() << 0;
    }
    void zoneOptions()
    {
        QFETCH(QString, option);
        QFETCH(QString, button);
        QFETCH(int, stored);
        test::ReportFolder folder;
        answerNextDialog(option, button);
        QCOMPARE(frmZNOptions::ask(nullptr), stored);
    }

    void zoneOptionsCaptionsAndEscape()
    {
        test::ReportFolder folder;
        frmZNOptions dialog;
        QCOMPARE(dialog.windowTitle(), QString("Zone Report Options Dialog"));
        QCOMPARE(dialog.findChild<QRadioButton *>("LOPrintOption_3")->text(), QString("Loads"));
        QVERIFY(dialog.findChild<QRadioButton *>("LOPrintOption_0")->isChecked());
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.LOPrintOption(), 0);
    }

    void projectOptions_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("stored");
        QTest::newRow("keeps detailed") << 1 << QString() << "cmdOK" << 1;
        QTest::newRow("chooses concise") << 1 << "PrintOption_0"
                                         << "cmdOK" << 0;
        QTest::newRow("Cancel") << 0 << QString() << "cmdCancel" << 100;
        QTest::newRow("close box is Cancel") << 1 << QString() << QString() << 100;
        QTest::newRow("nothing selected stores nothing") << 100 << QString() << "cmdOK" << 100;
    }
    void projectOptions()
    {
        QFETCH(int, current);
        QFETCH(QString, option);
        QFETCH(QString, button);
        QFETCH(int, stored);
        test::ReportFolder folder;
        answerNextDialog(option, button);
        QCOMPARE(frmPROptions::ask(nullptr, current), stored);
    }

    void projectOptionsPreselect()
    {
        test::ReportFolder folder;
        frmPROptions detailed(1);
        QVERIFY(detailed.findChild<QRadioButton *>("PrintOption_1")->isChecked());
        frmPROptions neither(7);
        QVERIFY(!neither.findChild<QRadioButton *>("PrintOption_0")->isChecked());
        QVERIFY(!neither.findChild<QRadioButton *>("PrintOption_1")->isChecked());
    }

    void printAsksThroughTheRegisteredDialog()
    {
        test::ReportFolder folder;
        registerReportOptionDialog({});
        QCOMPARE(askReportOption(nullptr, 1), kOptionCancelled); // nothing to choose with
        registerReportDialogs();
        answerNextDialog("PrintOption_0", "cmdOK");
        QCOMPARE(askReportOption(nullptr, 1), 0);
        answerNextDialog(QString(), QString());
        QCOMPARE(askReportOption(nullptr, 1), kOptionCancelled);
        registerReportOptionDialog({});
    }

    void dispatchShowsTheChosenReportWithItsOwnData()
    {
        test::ReportFolder folder;
        int option = 3;
        answerNextDialog("LOPrintOption_1", "cmdOK");
        ReportPreviewWindow *first = LoadsReportDispatch(nullptr, test::sampleInput(3, false), option);
        QCOMPARE(option, 2);
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QString("Zone Report - Detailed Form"));
        QCOMPARE(first->document().data.groups.size(), 3);

        // A second print rewrites the database; the first window keeps what it shows.
        answerNextDialog("LOPrintOption_4", "cmdOK");
        ReportPreviewWindow *second = LoadsReportDispatch(nullptr, test::sampleInput(1, false), option);
        QVERIFY(second && second != first);
        QCOMPARE(second->document().data.groups.size(), 1);
        QCOMPARE(first->document().data.groups.size(), 3);
        QCOMPARE(first->pageCount(), 2);

        const QString pdf = folder.path("saved.pdf");
        QVERIFY(first->savePdf(pdf));
        QVERIFY(test::pdfText(pdf).contains("Office 3"));

        // A PDF that cannot be written is told through the prompt hook.
        QString told;
        promptHook() = [&](const QString &text, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            told = text;
            return QMessageBox::Ok;
        };
        QVERIFY(!first->savePdf(folder.path("Data")));
        promptHook() = {};
        QVERIFY(!told.isEmpty());
    }

    void cancelledDispatchTouchesNothing()
    {
        test::ReportFolder folder;
        int option = 2;
        answerNextDialog(QString(), "cmdCancel");
        QVERIFY(!LoadsReportDispatch(nullptr, test::sampleInput(2, false), option));
        QCOMPARE(option, 0);
        QVERIFY(!QFile::exists(folder.path("Data/qnv.db")));
    }
};

QTEST_MAIN(ReportWindowsTest)
#include "test_ReportWindows.moc"
