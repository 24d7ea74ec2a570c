#include "shell/modFun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <array>

namespace quenlo {

LinkLightTiming &linkLightTiming()
{
    static LinkLightTiming timing;
    return timing;
}

void linkLightWait(double seconds)
{
    constexpr QEventLoop::ProcessEventsFlags kPaintOnly = QEventLoop::ExcludeUserInputEvents;
    QCoreApplication::processEvents(kPaintOnly);
    if (!(seconds > 0.0))
        return;
    // A monotonic clock: the wait ends after its period whatever the time of day does.
    const qint64 period = qint64(seconds * 1000.0 + 0.5);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < period) {
        QCoreApplication::processEvents(kPaintOnly);
        QThread::msleep(1);
    }
}

QPixmap linkLightPicture(int index)
{
    QColor fill(150, 150, 150);
    if (index == 0 || index == 8)
        fill = QColor(60, 200, 60); // linked
    else if (index == 6)
        fill = QColor(210, 60, 50); // no link
    else if (index == 2 || index == 4)
        fill = QColor(240, 180, 40); // loads crossing
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill.darker(170));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return pm;
}

QWidget *newLinkLightRow(std::span<QLabel *> lights)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("linkLightRow"));
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    for (std::size_t i = 0; i < lights.size(); ++i) {
        auto *light = new QLabel;
        light->setObjectName(QStringLiteral("imgLinkLight_%1").arg(i));
        light->setPixmap(linkLightPicture(int(i)));
        light->setFixedSize(12, 12);
        QSizePolicy policy = light->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        light->setSizePolicy(policy);
        const int place = i == 8 ? 0 : int(i) / 2;
        grid->addWidget(light, 0, place);
        light->setVisible(false);
        lights[i] = light;
    }
    return row;
}

QWidget *linkLight(const QWidget *window, int index)
{
    if (!window || index < 0)
        return nullptr;
    return window->findChild<QWidget *>(QStringLiteral("imgLinkLight_%1").arg(index));
}

void showLinkLight(const QWidget *window, int index, bool on)
{
    if (QWidget *light = linkLight(window, index))
        light->setVisible(on);
}

bool linkLightShown(const QWidget *window, int index)
{
    const QWidget *light = linkLight(window, index);
    return light && light->isVisibleTo(window);
}

void AnimateLinkLights(QWidget *window, int direction)
{
    if (direction != 0 && direction != 1)
        return;
    constexpr std::array<int, 4> kRun{0, 2, 4, 6};
    std::array<QPointer<QWidget>, 4> lights{};
    std::array<bool, 4> saved{};
    for (std::size_t k = 0; k < kRun.size(); ++k) {
        lights[k] = linkLight(window, kRun[k]);
        if (!lights[k])
            return; // nothing changed, so nothing to put back
        saved[k] = !lights[k]->isHidden();
    }
    const LinkLightTiming &timing = linkLightTiming();
    const double step = direction == 0 ? timing.forwardStepSeconds : timing.backwardStepSeconds;
    for (std::size_t n = 0; n < kRun.size(); ++n) {
        const std::size_t k = direction == 0 ? n : kRun.size() - 1 - n;
        lights[k]->setVisible(true);
        linkLightWait(step);
        if (lights[k]) // a window that went away meanwhile is never touched again
            lights[k]->setVisible(false);
    }
    for (std::size_t k = 0; k < kRun.size(); ++k)
        if (lights[k])
            lights[k]->setVisible(saved[k]);
}

} // namespace quenlo
