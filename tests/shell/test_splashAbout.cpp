// The splash screen and the about box.
#include "engine/modResource.h"
#include "shell/Quenlo.h"
#include "shell/frmAbout.h"
#include "shell/frmSplash.h"
#include "shell/prompts.h"
#include "platform/paths.h"
#include "shell/version.h"
#include "tests/support/programFolder.h"
#include "tests/support/widgetTests.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace quenlo;
using quenlo::test::flushDeletes;

namespace { } // namespace

class TestSplashAbout : public QObject
{
    Q_OBJECT

    std::unique_ptr<Quenlo> m_main;

    QAction *action(const char *name) { return m_main->findChild<QAction *>(QString::fromLatin1(name)); }

private slots:
    void init()
    {
        // File > Open's dialog is answered with Cancel, the closing questions with No.
        Quenlo::dialogHooks().projectFile = [](bool, const QString &) { return QString(); };
        promptHook() = [](const QString &, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
            return QMessageBox::No;
        };
        qputenv("QUENLO_LCID", "409");
        UnloadLocalLibrary();
        m_main = std::make_unique<Quenlo>();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void cleanup()
    {
        m_main.reset();
        flushDeletes();
        Quenlo::dialogHooks() = {};
        promptHook() = {};
    }

    void splashTexts()
    {
        frmSplash *splash = m_main->splash();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QVERIFY(!splash->isModal());
        QCOMPARE(splash->objectName(), QStringLiteral("frmSplash"));
        auto text
            = [splash](const char *name) { return splash->findChild<QLabel *>(QString::fromLatin1(name))->text(); };
        QCOMPARE(text("lblProductName"), QStringLiteral("Quenlo"));
        // The system it runs on, not the Windows of the locale's text.
        QCOMPARE(text("lblPlatform"), QStringLiteral("Linux"));
        const ProgramVersion v = programVersion();
        QCOMPARE(text("lblVersion"), QStringLiteral("Version %1.%2").arg(v.major).arg(v.minor));
        QCOMPARE(text("lblWarning"),
                 QStringLiteral("Note: This program was designed to be used by trained HVAC professionals."));
        QVERIFY(text("lblDisclaimer").startsWith(QStringLiteral("DISCLAIMER:")));
        QVERIFY(!splash->findChild<QLabel *>(QStringLiteral("distributorImage"))->pixmap().isNull());
        QVERIFY(!splash->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
        QCOMPARE(splash->size(), frmSplash::designSize());
    }

    void splashClosesOnClick_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("closes");
        for (const char *name : {"lblProductName", "lblSubtitle", "lblVersion", "lblPlatform", "lblCopyright",
                                 "lblWarning", "lblDisclaimer", "Image1", "Frame1", "frmSplash"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        QTest::newRow("distributorImage") << QStringLiteral("distributorImage") << false;
    }

    void splashClosesOnClick()
    {
        QFETCH(QString, target);
        QFETCH(bool, closes);
        QPointer<frmSplash> splash = m_main->splash();
        QWidget *widget = target == QLatin1String("frmSplash") ? splash.data() : splash->findChild<QWidget *>(target);
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(splash->isHidden(), closes);
        flushDeletes();
        QCOMPARE(splash.isNull(), closes);
        QCOMPARE(m_main->splash() == nullptr, closes);
    }

    void splashClosesOnDoubleClickAndKey()
    {
        QPointer<frmSplash> splash = m_main->splash();
        QTest::keyClick(splash.data(), Qt::Key_X);
        flushDeletes();
        QVERIFY(splash.isNull());

        Quenlo second;
        second.show();
        QPointer<frmSplash> other = second.splash();
        QTest::mouseDClick(other->findChild<QWidget *>(QStringLiteral("lblVersion")), Qt::LeftButton);
        flushDeletes();
        QVERIFY(other.isNull());
    }

    void commandsThatOpenWindowsReleaseTheSplash_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *name :
             {"NewBorehole", "NewHorizontal", "NewSurfaceWater", "mnuFileOpen", "mnuZoneManage", "mnuAvgBlock",
              "EditAdd", "mnuDiffCalc", "mnuEqvHours", "mnuPumpPowerCalc", "mnuMonthlyLoadsImport", "FluidProperties",
              "SoilProperties", "PipeProperties", "Conversions"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void commandsThatOpenWindowsReleaseTheSplash()
    {
        QFETCH(QString, command);
        QPointer<frmSplash> splash = m_main->splash();
        m_main->findChild<QAction *>(command)->trigger();
        QVERIFY(!m_main->splash());
        flushDeletes();
        QVERIFY(splash.isNull());
    }

    void splashFollowsTheMainWindowWhileShowing()
    {
        frmSplash *splash = m_main->splash();
        m_main->resize(800, 600);
        const QPoint before = splash->pos();
        m_main->resize(1000, 700);
        const QPoint after = splash->pos();
        QCOMPARE(after.x() - before.x(), 100);
        // The top moves by 0.4 of the height change.
        QCOMPARE(after.y() - before.y(), 40);
        // Screen coordinates: moving the main window leaves the splash where it is.
        m_main->move(m_main->pos() + QPoint(150, 90));
        QCOMPARE(splash->pos(), after);
        QCOMPARE(after.x(), qRound(1000 / 2.0 - 7635 / 2.0 / 15));
        splash->close();
        m_main->resize(900, 650); // nothing left to move
    }

    void aboutBox()
    {
        m_main->NewBorehole_Click();
        QVERIFY(action("mnuFileSave")->isEnabled());
        bool checked = false;
        QTimer::singleShot(0, [this, &checked] {
            auto *about = m_main->findChild<frmAbout *>(QStringLiteral("frmAbout"));
            QVERIFY(about);
            QVERIFY(about->isModal());
            QCOMPARE(about->windowTitle(), QStringLiteral("About Quenlo"));
            QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Quenlo"));
            const ProgramVersion v = programVersion();
            QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
                     QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
            QCOMPARE(about->findChild<QPushButton *>(QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));
            // While the box is up, Save and Save As are off; Print is left alone.
            QVERIFY(!action("mnuFileSave")->isEnabled());
            QVERIFY(!action("mnuFileSaveAs")->isEnabled());
            QVERIFY(action("mnuFilePrint")->isEnabled());
            checked = true;
            QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        action("mnuAbout")->trigger();
        QVERIFY(checked);
        // Closed: the commands match the active design window again.
        QVERIFY(action("mnuFileSave")->isEnabled());
        QVERIFY(action("mnuFileSaveAs")->isEnabled());
        QVERIFY(m_main->findChildren<frmAbout *>().isEmpty() || !m_main->findChild<frmAbout *>()->isVisible());
        QCOMPARE(m_main->state().windowCounter, 1);
    }

    void aboutBoxSystemInfoSaysUnavailable()
    {
        bool shown = false;
        QTimer::singleShot(0, [this, &shown] {
            auto *about = m_main->findChild<frmAbout *>(QStringLiteral("frmAbout"));
            QVERIFY(about);
            QTimer::singleShot(0, [about, &shown] {
                auto *box = about->findChild<QMessageBox *>(QStringLiteral("sysInfoMessage"));
                QVERIFY(box);
                QCOMPARE(box->text(), QStringLiteral("System Information Is Unavailable At This Time"));
                shown = true;
                box->accept();
                QTimer::singleShot(0, about, &QDialog::accept);
            });
            QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
        });
        m_main->mnuAbout_Click();
        QVERIFY(shown);
    }

    void escapeClosesTheAboutBox()
    {
        QTimer::singleShot(0, [this] {
            auto *about = m_main->findChild<frmAbout *>(QStringLiteral("frmAbout"));
            QVERIFY(about);
            QTest::keyClick(about, Qt::Key_Escape);
        });
        m_main->mnuAbout_Click();
        QVERIFY(!m_main->splash()); // About released the splash too
    }

    void helpSaysWhenItIsMissing()
    {
        // A program folder without help pages: the help class names the missing file.
        QTemporaryDir dir;
        QVERIFY(dir.isValid() && test::layOutProgramFolder(dir.path()));
        setProgramFolder(dir.path());
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        promptHook() = [&](const QString &t, const QString &c, QMessageBox::StandardButtons, QMessageBox::Icon i) {
            text = t;
            title = c;
            icon = i;
            return QMessageBox::Ok;
        };
        action("mnuHelp")->trigger();
        setProgramFolder(QString());
        QCOMPARE(title, QStringLiteral("HTML Help Class"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(text, QStringLiteral("The file ") + dir.path() + QStringLiteral("/OnlineHelp/index.html does not exist.\n")
                           + QStringLiteral("Please make sure the correct path and file name have been specified."));
        QVERIFY(m_main->childWindows().isEmpty());
    }
};

QTEST_MAIN(TestSplashAbout)
#include "test_splashAbout.moc"
