// Qt's own texts follow the bound build: a Russian build's message boxes say Да / Нет.
#include "engine/modResource.h"
#include "shell/qtTranslations.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

using namespace quenlo;

class TestQtTranslations : public QObject
{
    Q_OBJECT

    static QStringList buttonTexts()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                box.button(QMessageBox::Cancel)->text()};
    }

private slots:
    void cleanup()
    {
        UnloadLocalLibrary();
        installQtTranslations();
    }

    void messageBoxButtonsSpeakTheBuildsLanguage_data()
    {
        QTest::addColumn<int>("localeId");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("Russian") << 0x419 << "ru_RU" << QStringList{"&Да", "&Нет", "Отмена"};
        QTest::newRow("Spanish") << 0xC0A << "es_ES" << QStringList{"&Sí", "&No", "Cancelar"};
        QTest::newRow("English") << 0x409 << "" << QStringList{"&Yes", "&No", "Cancel"};
        // Qt has no Romanian texts: its own buttons stay English.
        QTest::newRow("Romanian") << 0x418 << "" << QStringList{"&Yes", "&No", "Cancel"};
    }
    void messageBoxButtonsSpeakTheBuildsLanguage()
    {
        QFETCH(int, localeId);
        QFETCH(QString, loaded);
        QFETCH(QStringList, buttons);
        QVERIFY(LoadLocalLibrary(localeId));
        QCOMPARE(installQtTranslations(), loaded);
        QCOMPARE(buttonTexts(), buttons);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    void rebindingReplacesTheTranslation()
    {
        QVERIFY(LoadLocalLibrary(0x419));
        installQtTranslations();
        QVERIFY(LoadLocalLibrary(0x409));
        installQtTranslations();
        QCOMPARE(buttonTexts(), (QStringList{"&Yes", "&No", "Cancel"}));
    }

    void rightToLeftLanguageKeepsTheLayoutsLeftToRight()
    {
        QVERIFY(LoadLocalLibrary(0xC01));
        QCOMPARE(installQtTranslations(), QStringLiteral("ar_EG"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
};

QTEST_MAIN(TestQtTranslations)
#include "test_qtTranslations.moc"
