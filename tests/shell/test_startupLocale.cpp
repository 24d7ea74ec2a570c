// Start-up under different locales: the build bound, the title and the default units.
#include "engine/modResource.h"
#include "shell/Quenlo.h"
#include "shell/localUi.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace quenlo;

class TestStartupLocale : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        qputenv("QUENLO_LCID", "409");
        UnloadLocalLibrary();
    }

    void defaultUnitsByLocale_data()
    {
        QTest::addColumn<QByteArray>("lcid");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileMenu");
        QTest::newRow("English (United States)") << QByteArray("409") << false << "Quenlo"
                                                 << "File";
        QTest::newRow("English (United Kingdom)") << QByteArray("809") << false << "Quenlo"
                                                  << "File";
        // The Russian build's locale marker is "_RU.", not "."; its texts are Russian.
        QTest::newRow("Russian") << QByteArray("419") << true << "Quenlo"
                                 << "Файл";
        // No build for Japanese: the English (United States) build stands in.
        QTest::newRow("no build") << QByteArray("411") << false << "Quenlo"
                                  << "File";
    }

    void defaultUnitsByLocale()
    {
        QFETCH(QByteArray, lcid);
        QFETCH(bool, metric);
        QFETCH(QString, title);
        QFETCH(QString, fileMenu);
        // Whatever an earlier start bound must not leak into this one.
        QVERIFY(LoadLocalLibrary(0x409));
        qputenv("QUENLO_LCID", lcid);
        Quenlo main;
        main.show();
        QCOMPARE(main.windowTitle(), title);
        QCOMPARE(main.findChild<QMenu *>(QStringLiteral("File_0"))->title(), fileMenu);
        QCOMPARE(main.findChild<QAction *>(QStringLiteral("Metric"))->isChecked(), metric);
        QCOMPARE(main.findChild<QAction *>(QStringLiteral("English"))->isChecked(), !metric);
        QCOMPARE(main.metricUnits(), metric);
        QCOMPARE(localeUsesSystemFont(), metric);
        // Start-up completes either way: the splash shows and the registry is clear.
        QVERIFY(main.splash());
        QCOMPARE(main.state().windowCounter, 0);
        // A new window takes the default.
        QWidget *window = main.NewBorehole_Click();
        QVERIFY(window);
        QCOMPARE(main.findChild<QAction *>(QStringLiteral("Metric"))->isChecked(), metric);
    }

    void russianTablesFolder()
    {
        qputenv("QUENLO_LCID", "419");
        Quenlo main;
        // Texts 1100 and 1102 of the Russian build name its own tables folder.
        QVERIFY(main.referenceTablePath(QStringLiteral("FluidTables"), true)
                    .endsWith(QStringLiteral("/HelpFiles_RU/FluidTablesMetric.html")));
    }

    void localCharSet_data()
    {
        QTest::addColumn<QByteArray>("lcid");
        QTest::addColumn<int>("charSet");
        QTest::newRow("Chinese PRC") << QByteArray("804") << 134;
        QTest::newRow("Korean") << QByteArray("412") << 129;
        QTest::newRow("Chinese Taiwan") << QByteArray("404") << 136;
        QTest::newRow("Japanese") << QByteArray("411") << 128;
        QTest::newRow("Chinese Hong Kong") << QByteArray("C04") << 1;
        QTest::newRow("English") << QByteArray("409") << 1;
    }

    void localCharSet()
    {
        QFETCH(QByteArray, lcid);
        QFETCH(int, charSet);
        qputenv("QUENLO_LCID", lcid);
        Quenlo main;
        QCOMPARE(main.LocalCharSet(), charSet);
    }
};

QTEST_MAIN(TestStartupLocale)
#include "test_startupLocale.moc"
