// Bad text typed into every box of each design window, then Calculate: the window shows a
// message or keeps its value, never a crash and never a result that is not a number.

#include "design/borehole/frmBHDesign.h"
#include "design/horizontal/frmHZDesign.h"
#include "design/surfacewater/frmSWDesign.h"
#include "engine/modResource.h"
#include "loads/frmAvgBlock.h"
#include "loads/frmZoneManage.h"
#include "platform/paths.h"
#include "shell/prompts.h"
#include "tests/design/horizontal/goldenHorizontal.h"
#include "tests/support/widgetTests.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quenlo;

namespace {

const QStringList kBadTexts{QString(),
                            QStringLiteral("-"),
                            QStringLiteral("abc"),
                            QStringLiteral("1e308"),
                            QStringLiteral("-1e308"),
                            QStringLiteral("0"),
                            QStringLiteral("-5"),
                            QStringLiteral("99999999999"),
                            QStringLiteral("1,5.3"),
                            QStringLiteral("nan")};

bool notANumber(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

// The first label or box of the window that shows a value that is not a number (a box
// may keep the text typed into it).
QString badLabel(const QWidget &w, const QString &typed)
{
    for (const QLabel *label : w.findChildren<QLabel *>())
        if (notANumber(label->text()))
            return label->objectName() + QStringLiteral(": ") + label->text();
    for (const QLineEdit *box : w.findChildren<QLineEdit *>())
        if (box->text() != typed && notANumber(box->text()))
            return box->objectName() + QStringLiteral(": ") + box->text();
    return {};
}

} // namespace

class BadEntries : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_messages = 0;

    template <class Window>
    void everyBox(bool metric)
    {
        for (const QString &bad : kBadTexts) {
            auto w = std::make_unique<Window>();
            w->setZones({test::houseZone()});
            w->setMetricCheck(metric);
            w->show();
            for (QLineEdit *box : w->template findChildren<QLineEdit *>()) {
                if (!box->isEnabled() || box->isReadOnly())
                    continue;
                box->setFocus();
                box->setText(bad);
                QFocusEvent out(QEvent::FocusOut);
                QCoreApplication::sendEvent(box, &out);
                test::control<QPushButton>(*w, QStringLiteral("CACalculateCommand"))->click();
                const QString shown = badLabel(*w, bad);
                QVERIFY2(
                    shown.isEmpty(),
                    qPrintable(box->objectName() + QStringLiteral(" = '") + bad + QStringLiteral("' shows ") + shown));
            }
            w->close();
            w.reset();
            test::flushDeletes();
        }
    }

    // A loads window has no Calculate: each box rates and totals as it is left.
    template <class Window>
    void everyLoadsBox()
    {
        for (const QString &bad : kBadTexts) {
            auto w = std::make_unique<Window>();
            w->show();
            // The zone manager starts without zones: a new one opens its boxes.
            if (auto *add = w->template findChild<QPushButton *>(QStringLiteral("LONewCommand"));
                add && add->isEnabled())
                add->click();
            int boxes = 0;
            for (QLineEdit *box : w->template findChildren<QLineEdit *>()) {
                if (!box->isEnabled() || box->isReadOnly() || !box->isVisible())
                    continue;
                box->setFocus();
                box->setText(bad);
                QFocusEvent out(QEvent::FocusOut);
                QCoreApplication::sendEvent(box, &out);
                const QString shown = badLabel(*w, bad);
                QVERIFY2(
                    shown.isEmpty(),
                    qPrintable(box->objectName() + QStringLiteral(" = '") + bad + QStringLiteral("' shows ") + shown));
                ++boxes;
            }
            QVERIFY(boxes > 10);
            w->close();
            w.reset();
            test::flushDeletes();
        }
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qputenv("QUENLO_LCID", "409");
        QVERIFY(LoadLocalLibrary(0x409));
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path());
        promptHook()
            = [this](const QString &, const QString &, QMessageBox::StandardButtons buttons, QMessageBox::Icon) {
                  ++m_messages;
                  return buttons == QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::No;
              };
    }
    void everyWindow_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::newRow("English") << false;
        QTest::newRow("metric") << true;
    }
    void everyWindow()
    {
        QFETCH(bool, metric);
        everyBox<frmBHDesign>(metric);
        everyBox<frmHZDesign>(metric);
        everyBox<frmSWDesign>(metric);
    }
    void loadsWindows()
    {
        everyLoadsBox<frmAvgBlock>();
        everyLoadsBox<frmZoneManage>();
    }
};

QTEST_MAIN(BadEntries)
#include "test_badEntries.moc"
