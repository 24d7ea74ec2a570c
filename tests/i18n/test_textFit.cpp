// The caption fitting helper on the smallest hand-placed windows: a caption that needs
// more room grows its control, moves what follows it and grows the window; the fault
// list names what is cut or drawn over another control.
#include "shell/textFit.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quenlo;

namespace {
const QString kLong = QStringLiteral("Годовые эквивалентные часы полной нагрузки:");

template <class W>
W *placed(QWidget *parent, const char *name, const QRect &box, const QString &text = {})
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(box);
    if constexpr (!std::is_same_v<W, QLineEdit>)
        w->setText(text);
    return w;
}
} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void longCaptionGrowsAndMovesItsRow()
    {
        QDialog d;
        d.setFixedSize(200, 60);
        auto *label = placed<QLabel>(&d, "label", {6, 6, 40, 16}, kLong);
        auto *box = placed<QLineEdit>(&d, "box", {50, 4, 60, 20});
        auto *below = placed<QPushButton>(&d, "below", {6, 30, 60, 22}, QStringLiteral("OK"));
        d.show();
        QVERIFY(!captionFaults(&d).isEmpty());

        fitCaptions(&d);
        const int grown = label->width() - 40;
        QVERIFY(grown > 0);
        QCOMPARE(label->width(), label->sizeHint().width());
        QCOMPARE(box->pos(), QPoint(50 + grown, 4));
        QCOMPARE(below->pos(), QPoint(6, 30));
        QVERIFY(d.width() > box->geometry().right());
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY2(captionFaults(&d).isEmpty(), qPrintable(captionFaults(&d).join(u'\n')));
    }

    void wrappedTextGrowsDownAndMovesWhatIsBelow()
    {
        QDialog d;
        d.resize(160, 70);
        auto *text = placed<QLabel>(&d, "text", {6, 6, 140, 16}, kLong + u' ' + kLong);
        text->setWordWrap(true);
        auto *below = placed<QPushButton>(&d, "below", {6, 30, 60, 22}, QStringLiteral("OK"));
        auto *beside = placed<QPushButton>(&d, "beside", {150, 40, 8, 22});
        d.show();

        fitCaptions(&d);
        const int grown = text->height() - 16;
        QVERIFY(grown > 0);
        QCOMPARE(below->pos(), QPoint(6, 30 + grown));
        QCOMPARE(beside->pos(), QPoint(150, 40));
        QVERIFY(d.height() > below->geometry().bottom());
        QVERIFY2(captionFaults(&d).isEmpty(), qPrintable(captionFaults(&d).join(u'\n')));
    }

    // A frame asks only for the width of its title: it grows too, and what follows it moves.
    void frameTitleWidensTheFrame()
    {
        QDialog d;
        d.resize(160, 80);
        auto *frame = new QGroupBox(kLong, &d);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setGeometry(6, 6, 60, 60);
        auto *beside = placed<QPushButton>(&d, "beside", {70, 10, 60, 22}, QStringLiteral("OK"));
        d.show();
        QVERIFY(!captionFaults(&d).isEmpty());

        fitCaptions(&d);
        const int grown = frame->width() - 60;
        QVERIFY(grown > 0);
        QCOMPARE(frame->width(), captionNeed(frame).width());
        QCOMPARE(frame->height(), 60);
        QCOMPARE(beside->pos(), QPoint(70 + grown, 10));
        QVERIFY2(captionFaults(&d).isEmpty(), qPrintable(captionFaults(&d).join(u'\n')));
    }

    void faultsNameCutAndOverlappingControls()
    {
        QDialog d;
        d.resize(200, 60);
        placed<QLabel>(&d, "cut", {6, 6, 30, 16}, kLong);
        placed<QPushButton>(&d, "first", {6, 30, 60, 22}, QStringLiteral("A"));
        placed<QPushButton>(&d, "second", {50, 30, 60, 22}, QStringLiteral("B"));
        placed<QPushButton>(&d, "outside", {180, 30, 60, 22}, QStringLiteral("C"));
        d.show();
        int checked = 0;
        const QStringList faults = captionFaults(&d, &checked);
        QCOMPARE(checked, 4);
        QCOMPARE(faults.filter(QStringLiteral("cut: ")).size(), 1);
        QCOMPARE(faults.filter(QStringLiteral("first and second overlap")).size(), 1);
        QCOMPARE(faults.filter(QStringLiteral("outside is cut by the edge")).size(), 1);
        QCOMPARE(faults.size(), 3);
    }
};

QTEST_MAIN(TestTextFit)
#include "test_textFit.moc"
