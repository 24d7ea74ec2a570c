// The report option dialogs, the print dispatch and the preview window.

#include "reportTestData.h"
#include "reports/LoadsReportDispatch.h"
#include "reports/PrintProgress.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportOptions.h"
#include "reports/ReportPreview.h"
#include "shell/prompts.h"
#include "shell/textFit.h"
#include "shell/ShellState.h"
#include "shell/windowFactory.h"
#include "tests/support/reportDatabaseTrouble.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <memory>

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

struct Told
{
    report::Step step;
    int done;
    int total;
};

// Hands every progress report of a print to the test: stop says when to cancel. Each
// report is kept, with whether the busy cursor was up meanwhile.
struct ProgressRecorder
{
    std::function<bool(const Told &)> stop = [](const Told &) { return false; };
    QList<Told> told;
    bool busyAlways = true;

    ProgressRecorder()
    {
        printProgressHook() = [this](report::Step step, int done, int total) {
            const QCursor *cursor = QGuiApplication::overrideCursor();
            busyAlways = busyAlways && cursor && cursor->shape() == Qt::WaitCursor;
            told.append({step, done, total});
            return !stop(told.last());
        };
    }
    ~ProgressRecorder() { printProgressHook() = {}; }
    int count(report::Step step, int done) const
    {
        return int(std::count_if(told.begin(), told.end(),
                                 [&](const Told &t) { return t.step == step && t.done == done; }));
    }
};

// Messages told through the prompt hook while it lives.
struct MessageRecorder
{
    QStringList texts;
    MessageRecorder()
    {
        promptHook() = [this](const QString &text, const QString &, QMessageBox::StandardButtons,
                              QMessageBox::Icon) {
            texts << text;
            return QMessageBox::Ok;
        };
    }
    ~MessageRecorder() { promptHook() = {}; }
};

QStringList zoneTitles()
{
    closeReportDatabase(); // what the file holds, not a fill still open
    report::Data data;
    if (!readReportData(data).ok)
        return {"the database did not read"};
    QStringList titles;
    for (const report::Group &g : data.groups)
        titles << g.fields.value("Title");
    return titles;
}

int previewCount()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += w->objectName() == "ReportPreviewWindow" ? 1 : 0;
    return n;
}

// Deletes the preview windows; the report database stays open, as it does between prints.
void deletePreviews()
{
    QList<QPointer<QWidget>> previews;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "ReportPreviewWindow")
            previews << w;
    for (const QPointer<QWidget> &w : previews)
        delete w.data();
}

// The loads window's Print as the user starts it: the zone report options answered with
// OK (the concise form), the report made from input.
ReportPreviewWindow *printAsTheUserDoes(const ZoneReportInput &input)
{
    int option = 0;
    answerNextDialog(QString(), "cmdOK");
    return LoadsReportDispatch(nullptr, input, option);
}

QStringList titlesShown(const ReportPreviewWindow *window)
{
    QStringList titles;
    for (const report::Group &g : window->document().data.groups)
        titles << g.fields.value("Title");
    return titles;
}

// A PDF's bytes without its creation date, which is all two runs of one report differ in.
QByteArray pdfWithoutDate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(bytes).remove(date).toLatin1();
}

} // namespace

class ReportWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup()
    {
        // Deleting one window can take others with it: deletePreviews holds them by guarded
        // pointers.
        deletePreviews();
        closeReportDatabase();
        setReportDatabaseWait(kReportDatabaseWait);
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

    // In every build the zone reports stand in two columns whatever their captions' widths:
    // the three partial reports one under the other, right of the widest complete one, each
    // row level with its neighbour, every caption whole.
    void zoneOptionsStandInTwoColumns_data()
    {
        QTest::addColumn<int>("lcid");
        QTest::newRow("English") << 0x409;
        QTest::newRow("Spanish") << 0xC0A;
        QTest::newRow("Italian") << 0x410;
        QTest::newRow("Romanian") << 0x418;
        QTest::newRow("Russian") << 0x419;
    }
    void zoneOptionsStandInTwoColumns()
    {
        QFETCH(int, lcid);
        setProgramFolder(QString());
        QVERIFY(LoadLocalLibrary(lcid));
        frmZNOptions dialog;
        dialog.show();
        QList<QRect> at;
        for (int i = 0; i < 5; ++i)
            at << dialog.findChild<QRadioButton *>(QStringLiteral("LOPrintOption_%1").arg(i))->geometry();
        QCOMPARE(at[3].x(), at[2].x());
        QCOMPARE(at[4].x(), at[2].x());
        QCOMPARE(at[1].x(), at[0].x());
        QVERIFY(at[2].x() > std::max(at[0].right(), at[1].right()));
        QCOMPARE(at[2].y(), at[0].y());
        QCOMPARE(at[3].y(), at[1].y());
        const QStringList faults = captionFaults(&dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        LoadLocalLibrary(0x409);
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

    // A print of 2000 zones cancelled while the database is filled, while its rows are read
    // back, while the report is laid out or while its pages are drawn shows nothing, tells nothing, and leaves the report
    // database with the last print's rows. The busy cursor is up throughout.
    void cancelledBigPrintLeavesTheDatabaseAsItWas_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("at");
        QTest::newRow("database fill") << int(report::Step::DatabaseFill) << 1000;
        QTest::newRow("database read") << int(report::Step::DatabaseRead) << 1000;
        QTest::newRow("layout") << int(report::Step::Layout) << 1000;
        QTest::newRow("pages") << int(report::Step::Pages) << 2;
    }
    void cancelledBigPrintLeavesTheDatabaseAsItWas()
    {
        QFETCH(int, step);
        QFETCH(int, at);
        test::ReportFolder folder;
        QVERIFY(showZoneReport(nullptr, ZoneReportKind::Concise, test::sampleInput(3, false)));
        cleanup();
        const QStringList before = zoneTitles();
        QCOMPARE(before, QStringList({"Office 1", "Office 2", "Office 3"}));

        MessageRecorder messages;
        ProgressRecorder progress;
        progress.stop = [&](const Told &t) { return int(t.step) == step && t.done == at; };
        QVERIFY(!showZoneReport(nullptr, ZoneReportKind::Concise, test::sampleInput(2000, false)));
        QCOMPARE(previewCount(), 0);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        QVERIFY(progress.busyAlways);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(int(progress.told.last().step), step);
        QCOMPARE(progress.told.last().done, at);
        QCOMPARE(zoneTitles(), before);
    }

    // A PDF of 2000 zones cancelled while laid out or drawn leaves no file behind (an older
    // file of that name stays as it was) and tells nothing.
    void cancelledBigPdfLeavesNoFile_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("older");
        QTest::newRow("layout") << int(report::Step::Layout) << 1500 << false;
        QTest::newRow("pages") << int(report::Step::Pages) << 3 << false;
        QTest::newRow("pages, over an older file") << int(report::Step::Pages) << 3 << true;
    }
    void cancelledBigPdfLeavesNoFile()
    {
        QFETCH(int, step);
        QFETCH(int, at);
        QFETCH(bool, older);
        test::ReportFolder folder;
        const ZoneReportInput input = test::sampleInput(2000, false);
        report::Document doc;
        QString message;
        QVERIFY(makeZoneReport(ZoneReportKind::Detailed, input, doc, &message));
        ReportPreviewWindow window(doc); // not shown: its pages are not drawn
        const QString pdf = folder.path("big.pdf");
        if (older) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older");
        }
        const QStringList filesBefore = QDir(folder.path(".")).entryList(QDir::Files);

        MessageRecorder messages;
        ProgressRecorder progress;
        progress.stop = [&](const Told &t) { return int(t.step) == step && t.done == at; };
        QVERIFY(!window.savePdf(pdf));
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        QVERIFY(progress.busyAlways);
        QCOMPARE(int(progress.told.last().step), step);
        QCOMPARE(QDir(folder.path(".")).entryList(QDir::Files), filesBefore);
        if (older) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("older"));
        } else {
            QVERIFY(!QFile::exists(pdf));
        }
    }

    // With no hook the real dialog comes up once the work has taken about a second: before
    // that the busy cursor shows and the events keep coming (timers fire, windows paint);
    // its Cancel stops the print, and the database keeps the last print's rows.
    void theDialogComesUpAfterASecondAndItsCancelStopsThePrint()
    {
        test::ReportFolder folder;
        QVERIFY(showZoneReport(nullptr, ZoneReportKind::Concise, test::sampleInput(2, false)));
        cleanup();
        MessageRecorder messages;
        QElapsedTimer clock;
        int ticksBefore = 0;
        qint64 cameUpAt = -1;
        QString label;
        bool busyBefore = true;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            QProgressDialog *dialog = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "PrintProgressDialog" && w->isVisible())
                    dialog = qobject_cast<QProgressDialog *>(w);
            if (!dialog) {
                ++ticksBefore;
                const QCursor *cursor = QGuiApplication::overrideCursor();
                busyBefore = busyBefore && cursor && cursor->shape() == Qt::WaitCursor;
                return;
            }
            if (cameUpAt < 0) {
                cameUpAt = clock.elapsed();
                label = dialog->labelText();
                QVERIFY(QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor);
                QVERIFY(dialog->isModal());
                dialog->findChild<QPushButton *>()->click();
            }
        });
        clock.start();
        poll.start();
        QVERIFY(!showZoneReport(nullptr, ZoneReportKind::Detailed, test::sampleInput(10000, false)));
        poll.stop();
        QVERIFY2(cameUpAt >= 900, qPrintable(QString::number(cameUpAt)));
        QVERIFY2(ticksBefore >= 5, qPrintable(QString::number(ticksBefore)));
        QVERIFY(busyBefore);
        QVERIFY2(label.contains(" of "), qPrintable(label));
        QVERIFY(!QGuiApplication::overrideCursor());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != "PrintProgressDialog");
        QCOMPARE(previewCount(), 0);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        QCOMPARE(zoneTitles(), QStringList({"Office 1", "Office 2"}));
    }

    // Not cancelled, a print goes through each step once and in order (the preview's pages
    // drawn once, not again when it shows), and its PDF is the one written without progress.
    void printTellsEachStepOnceAndMakesTheSamePdf()
    {
        test::ReportFolder folder;
        const ZoneReportInput input = test::sampleInput(300, false);
        ProgressRecorder progress;
        ReportPreviewWindow *window = showZoneReport(nullptr, ZoneReportKind::Detailed, input);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(progress.busyAlways);
        QVERIFY(!QGuiApplication::overrideCursor());
        int lastStep = 0;
        for (const Told &t : progress.told) {
            QVERIFY(int(t.step) >= lastStep);
            lastStep = int(t.step);
            QVERIFY(t.done >= 0 && t.done <= t.total);
        }
        QCOMPARE(progress.count(report::Step::DatabaseFill, 300), 1);
        QCOMPARE(progress.count(report::Step::Layout, 0), 1);
        QCOMPARE(progress.count(report::Step::Pages, 0), 1);
        const Told last = progress.told.last();
        QCOMPARE(int(last.step), int(report::Step::Pages));
        QCOMPARE(last.done, window->pageCount());
        QCOMPARE(last.total, window->pageCount());

        progress.told.clear();
        const QString withProgress = folder.path("progress.pdf");
        const QString plain = folder.path("plain.pdf");
        QVERIFY(window->savePdf(withProgress));
        QCOMPARE(progress.count(report::Step::Pages, window->pageCount()), 1);
        QVERIFY(report::writePdf(window->document(), plain));
        const QByteArray bytes = pdfWithoutDate(withProgress);
        QVERIFY(bytes.size() > 1000);
        QCOMPARE(bytes, pdfWithoutDate(plain));
    }

    // The preview's toolbar, the progress dialog's steps and its Cancel speak the build's
    // language: texts of the program's own, held by every build.
    void thePreviewAndTheProgressSpeakTheBuildsLanguage_data()
    {
        QTest::addColumn<int>("localeId");
        QTest::addColumn<QStringList>("toolbar");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("English") << 0x409
                                 << QStringList{"Print...", "Save as PDF...", "Zoom In", "Zoom Out", "Fit Width", "Close"}
                                 << "Cancel"
                                 << QStringList{"Filling the report database: 3 of 12 zones",
                                                "Laying out the report: 3 of 12 zones", "Laying out the report",
                                                "Making the pages: 3 of 12 pages done"};
        QTest::newRow("Spanish") << 0xC0A
                                 << QStringList{"Imprimir...", "Guardar como PDF...", "Acercar", "Alejar",
                                                "Ajustar al ancho", "Cerrar"}
                                 << "Cancelar"
                                 << QStringList{"Rellenando la base de datos del informe: 3 de 12 zonas",
                                                "Componiendo el informe: 3 de 12 zonas", "Componiendo el informe",
                                                "Generando las páginas: 3 de 12 páginas listas"};
        QTest::newRow("Italian") << 0x410
                                 << QStringList{"Stampa...", "Salva come PDF...", "Ingrandisci", "Riduci",
                                                "Adatta alla larghezza", "Chiudi"}
                                 << "Annulla"
                                 << QStringList{"Compilazione del database della relazione: 3 di 12 zone",
                                                "Impaginazione della relazione: 3 di 12 zone",
                                                "Impaginazione della relazione",
                                                "Creazione delle pagine: 3 di 12 pagine completate"};
        QTest::newRow("Romanian") << 0x418
                                  << QStringList{"Tipărire...", "Salvare ca PDF...", "Mărire", "Micșorare",
                                                 "Potrivire la lățime", "Închidere"}
                                  << "Anulare"
                                  << QStringList{"Completarea bazei de date a raportului: 3 din 12 zone",
                                                 "Așezarea raportului în pagină: 3 din 12 zone",
                                                 "Așezarea raportului în pagină",
                                                 "Generarea paginilor: 3 din 12 pagini gata"};
        QTest::newRow("Russian") << 0x419
                                 << QStringList{"Печать...", "Сохранить как PDF...", "Увеличить", "Уменьшить",
                                                "По ширине", "Закрыть"}
                                 << "Отмена"
                                 << QStringList{"Заполнение базы данных отчёта: зона 3 из 12",
                                                "Вёрстка отчёта: зона 3 из 12", "Вёрстка отчёта",
                                                "Создание страниц: готово 3 из 12"};
    }
    void thePreviewAndTheProgressSpeakTheBuildsLanguage()
    {
        QFETCH(int, localeId);
        QFETCH(QStringList, toolbar);
        QFETCH(QString, cancel);
        QFETCH(QStringList, steps);
        test::ReportFolder folder;
        const QString shipped = qEnvironmentVariable("QUENLO_PROGRAM_DIR");
        const auto english = qScopeGuard([shipped] { LoadLocalLibrary(0x409, shipped); });
        QVERIFY(LoadLocalLibrary(localeId, shipped));
        report::Document doc;
        QString message;
        QVERIFY(makeZoneReport(ZoneReportKind::Concise, test::sampleInput(1, false), doc, &message));
        ReportPreviewWindow window(doc);
        QStringList shown;
        for (const char *name :
             {"PrintAction", "SavePdfAction", "ZoomInAction", "ZoomOutAction", "FitWidthAction", "CloseAction"})
            shown << window.findChild<QAction *>(QLatin1String(name))->text();
        QCOMPARE(shown, toolbar);

        std::unique_ptr<QProgressDialog> dialog(newPrintProgressDialog(nullptr, doc.layout.caption));
        QCOMPARE(dialog->findChild<QPushButton *>()->text(), cancel);
        QCOMPARE((QStringList{printProgressText(report::Step::DatabaseFill, 3, 12),
                              printProgressText(report::Step::Layout, 3, 12),
                              printProgressText(report::Step::Layout, 0, 0),
                              printProgressText(report::Step::Pages, 3, 12)}),
                 steps);
    }

    // Whatever stands in the report database's way, a zone print shows its report and tells
    // the user once: a damaged or foreign file is kept aside (its bytes whole) and a new one
    // made; a file that cannot take the rows is left as it was, the folder untouched. Once
    // the trouble is gone, the next print keeps its rows and says nothing.
    void aZonePrintGoesOnWhateverStandsInTheDatabasesWay_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(test::kDatabaseTroubles)); ++i)
            QTest::newRow(test::kDatabaseTroubles[i].name) << i;
    }
    void aZonePrintGoesOnWhateverStandsInTheDatabasesWay()
    {
        QFETCH(int, index);
        const test::DatabaseTroubleCase &c = test::kDatabaseTroubles[index];
        test::ReportFolder folder;
        setReportDatabaseWait(100); // another program's lock: a short wait, then the print goes on
        QVERIFY(printAsTheUserDoes(test::sampleInput(2, false))); // the database made and open
        deletePreviews();
        const QString db = folder.path("Data/qnv.db");
        test::ReportDatabaseTrouble trouble(c.trouble, db);
        QString cannot;
        if (!trouble.make(cannot))
            QSKIP(qPrintable(cannot));
        const QMap<QString, QByteArray> before = test::folderSnapshot(folder.path("Data"));

        {
            MessageRecorder messages;
            ReportPreviewWindow *window = printAsTheUserDoes(test::sampleInput(3, false));
            QVERIFY(window);
            QVERIFY(window->isVisible());
            QCOMPARE(titlesShown(window), QStringList({"Office 1", "Office 2", "Office 3"}));
            QCOMPARE(messages.texts.size(), qsizetype(1));
            QVERIFY2(messages.texts[0].contains(QLatin1String(c.told)), qPrintable(messages.texts[0]));
            QVERIFY2(messages.texts[0].contains(QDir::toNativeSeparators(db)), qPrintable(messages.texts[0]));
            const QStringList kept = test::keptCopies(folder.path("Data"));
            if (c.keptAside) {
                QCOMPARE(kept.size(), qsizetype(1));
                QVERIFY2(messages.texts[0].contains(kept[0]), qPrintable(messages.texts[0]));
                QCOMPARE(test::fileBytes(folder.path("Data/") + kept[0]), trouble.bytes());
            } else {
                QVERIFY(kept.isEmpty());
                QVERIFY(test::folderSnapshot(folder.path("Data")) == before);
            }
        }
        deletePreviews();
        trouble.undo();

        MessageRecorder messages;
        QVERIFY(printAsTheUserDoes(test::sampleInput(4, false)));
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
        QCOMPARE(zoneTitles(), QStringList({"Office 1", "Office 2", "Office 3", "Office 4"}));
    }

    // A damaged database's integrity check can run to a hundred lines: the notice shows a
    // few of them and a count of the rest, and its box fits a 900 pixel tall screen.
    void theDamagedDatabaseNoticeFitsTheScreen()
    {
        test::ReportFolder folder;
        const ZoneReportInput many = test::sampleInput(2000, false);
        QVERIFY(FillReportDatabase(many.zones, many.zoneListLines, false).ok);
        int zoneRoot = 0;
        {
            QSqlQuery q(QSqlDatabase::database("QNV"));
            QVERIFY(q.exec("SELECT rootpage FROM sqlite_master WHERE name = 'Zone Table'") && q.next());
            zoneRoot = q.value(0).toInt();
        }
        closeReportDatabase();
        {
            // The zone table's root page cleared: every page under it is "never used".
            QFile f(folder.path("Data/qnv.db"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray header = f.read(100);
            const int pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
            QVERIFY(f.seek(qint64(zoneRoot - 1) * pageSize));
            f.write(QByteArray(pageSize, '\0'));
        }

        int boxHeight = -1;
        QString text;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || boxHeight >= 0)
                return;
            boxHeight = box->frameGeometry().height();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        poll.start();
        ReportPreviewWindow *window = printAsTheUserDoes(test::sampleInput(3, false));
        poll.stop();
        QVERIFY(window && window->isVisible());
        QVERIFY2(boxHeight > 0 && boxHeight <= 900, qPrintable(QString::number(boxHeight)));
        QVERIFY2(text.contains("was damaged"), qPrintable(text));
        QVERIFY2(text.contains("is never used"), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("… and \\d\\d+ more lines")), qPrintable(text));
        QVERIFY2(text.count('\n') <= 10, qPrintable(text));
    }
};

QTEST_MAIN(ReportWindowsTest)
#include "test_ReportWindows.moc"
