#include "shell/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>

namespace quenlo {

namespace {

const QColor kEarth(150, 105, 60);
const QColor kGrass(80, 150, 60);
const QColor kSky(200, 225, 250);
const QColor kWarmPipe(210, 50, 40);
const QColor kCoolPipe(40, 90, 210);
const QColor kWater(70, 140, 220);
const QColor kOutline(60, 60, 60);

void groundScene(QPainter &p)
{
    p.fillRect(QRectF(0, 0, 16, 6), kSky);
    p.fillRect(QRectF(0, 6, 16, 10), kEarth);
    p.fillRect(QRectF(0, 5, 16, 1.5), kGrass);
}

void drawBorehole(QPainter &p)
{
    groundScene(p);
    p.setPen(QPen(kWarmPipe, 1.5));
    p.drawLine(QPointF(5, 2), QPointF(5, 14));
    p.setPen(QPen(kCoolPipe, 1.5));
    p.drawLine(QPointF(8, 2), QPointF(8, 14));
    p.drawLine(QPointF(5, 14), QPointF(8, 14));
    p.setPen(QPen(kWarmPipe, 1.5));
    p.drawLine(QPointF(11, 6), QPointF(11, 14));
}

void drawHorizontal(QPainter &p)
{
    groundScene(p);
    p.setPen(QPen(kWarmPipe, 1.5));
    p.drawLine(QPointF(2, 9), QPointF(14, 9));
    p.setPen(QPen(kCoolPipe, 1.5));
    p.drawLine(QPointF(2, 12.5), QPointF(14, 12.5));
    p.drawLine(QPointF(14, 9), QPointF(14, 12.5));
}

void drawSurfaceWater(QPainter &p)
{
    p.fillRect(QRectF(0, 0, 16, 5), kSky);
    p.fillRect(QRectF(0, 5, 16, 11), kWater);
    p.setPen(QPen(Qt::white, 1));
    QPainterPath wave;
    wave.moveTo(0, 5);
    wave.cubicTo(3, 3, 5, 7, 8, 5);
    wave.cubicTo(11, 3, 13, 7, 16, 5);
    p.drawPath(wave);
    p.setPen(QPen(kWarmPipe, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 8, 8, 5.5));
}

void drawFolder(QPainter &p)
{
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(245, 200, 70));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(255, 225, 120));
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(4, 7.5);
    front.lineTo(15, 7.5);
    front.lineTo(13.5, 13.5);
    front.closeSubpath();
    p.drawPath(front);
}

void drawDisk(QPainter &p)
{
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(60, 100, 200));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4, 9.5, 8, 5));
    p.fillRect(QRectF(9, 2.5, 2, 3), QColor(60, 100, 200));
}

void drawPrinter(QPainter &p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.fillRect(QRectF(12, 8, 1.5, 1.5), QColor(40, 180, 40));
}

void drawBlockLoads(QPainter &p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(kWarmPipe);
    p.drawRect(QRectF(3.5, 7, 2.5, 6.5));
    p.drawRect(QRectF(9.5, 4, 2.5, 9.5));
    p.setBrush(kCoolPipe);
    p.drawRect(QRectF(6.5, 9, 2.5, 4.5));
    p.drawRect(QRectF(12.2, 6, 1.6, 7.5));
}

void drawZones(QPainter &p)
{
    p.setPen(QPen(kOutline, 1));
    const std::array<QColor, 4> colours{QColor(250, 210, 120), QColor(170, 210, 250), QColor(180, 230, 170),
                                        QColor(240, 180, 190)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[static_cast<std::size_t>(i)]);
        p.drawRect(QRectF(1.5 + (i % 2) * 6.5, 1.5 + (i / 2) * 6.5, 6.5, 6.5));
    }
}

void chainLink(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 3, 3);
}

void drawLink(QPainter &p)
{
    p.translate(8, 8);
    p.rotate(-35);
    p.translate(-8, -8);
    chainLink(p, QRectF(1.5, 5.5, 8, 5), QColor(90, 90, 90));
    chainLink(p, QRectF(6.5, 5.5, 8, 5), QColor(40, 140, 60));
}

void drawUnlink(QPainter &p)
{
    p.translate(8, 8);
    p.rotate(-35);
    p.translate(-8, -8);
    chainLink(p, QRectF(0.5, 5.5, 6.5, 5), QColor(90, 90, 90));
    chainLink(p, QRectF(9, 5.5, 6.5, 5), QColor(190, 50, 40));
    p.resetTransform();
    p.setPen(QPen(QColor(190, 50, 40), 1));
    p.drawLine(QPointF(7, 2), QPointF(8, 5));
    p.drawLine(QPointF(9, 11), QPointF(10, 14));
}

void drawHeatPump(QPainter &p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(210, 215, 220));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3.5, 4, 8, 8));
    p.setPen(QPen(kCoolPipe, 1.3));
    p.drawLine(QPointF(7.5, 4.5), QPointF(7.5, 11.5));
    p.drawLine(QPointF(4, 8), QPointF(11, 8));
    p.setPen(QPen(kWarmPipe, 1.5));
    p.drawLine(QPointF(13, 4), QPointF(13, 12));
}

void drawUnits(QPainter &p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(250, 230, 150));
    p.drawRect(QRectF(0.5, 5.5, 15, 5));
    for (int i = 0; i < 8; ++i) {
        const double x = 2 + i * 1.75;
        p.drawLine(QPointF(x, 5.5), QPointF(x, i % 2 ? 7.5 : 8.5));
    }
    p.setPen(QPen(kCoolPipe, 1.3));
    p.drawLine(QPointF(3, 2.5), QPointF(13, 2.5));
    p.drawLine(QPointF(11, 1), QPointF(13, 2.5));
    p.setPen(QPen(kWarmPipe, 1.3));
    p.drawLine(QPointF(3, 13.5), QPointF(13, 13.5));
    p.drawLine(QPointF(3, 13.5), QPointF(5, 15));
}

using Painter = void (*)(QPainter &);
constexpr std::array<Painter, kToolbarPictureCount> kToolbarPainters{
    drawBorehole,   drawHorizontal, drawSurfaceWater, drawFolder, drawDisk,     drawPrinter,
    drawBlockLoads, drawZones,      drawLink,         drawUnlink, drawHeatPump, drawUnits,
};

} // namespace

QPixmap toolbarPicture(int index)
{
    if (index < 0 || index >= kToolbarPictureCount)
        return QPixmap();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    kToolbarPainters[static_cast<std::size_t>(index)](p);
    return pixmap;
}

QPixmap productPicture(const QSize &size)
{
    // Drawn on a 228 x 218 design grid and scaled to the size asked for.
    QPixmap pixmap(size.isValid() ? size : QSize(228, 218));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixmap.width() / 228.0, pixmap.height() / 218.0);

    QLinearGradient sky(0, 0, 0, 80);
    sky.setColorAt(0, QColor(150, 195, 240));
    sky.setColorAt(1, QColor(225, 240, 252));
    p.fillRect(QRectF(0, 0, 228, 80), sky);

    // Ground layers, darker with depth.
    const std::array<QColor, 4> layers{QColor(120, 170, 70), QColor(165, 120, 70), QColor(140, 100, 60),
                                       QColor(115, 85, 55)};
    const std::array<double, 5> tops{76, 84, 120, 165, 218};
    for (std::size_t i = 0; i < layers.size(); ++i)
        p.fillRect(QRectF(0, tops[i], 228, tops[i + 1] - tops[i]), layers[i]);

    // The house.
    p.setPen(QPen(QColor(70, 60, 50), 1.5));
    p.setBrush(QColor(245, 235, 215));
    p.drawRect(QRectF(30, 42, 62, 38));
    p.setBrush(QColor(170, 60, 45));
    QPainterPath roof;
    roof.moveTo(22, 44);
    roof.lineTo(61, 16);
    roof.lineTo(100, 44);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(QColor(120, 170, 220));
    p.drawRect(QRectF(40, 52, 14, 12));
    p.setBrush(QColor(110, 80, 55));
    p.drawRect(QRectF(66, 56, 14, 24));

    // Headers from the house to three bores, each a U-loop.
    const std::array<double, 3> bores{130, 165, 200};
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 50, 40), 3));
    p.drawLine(QPointF(85, 72), QPointF(85, 92));
    p.drawLine(QPointF(85, 92), QPointF(bores[2] - 4, 92));
    p.setPen(QPen(QColor(40, 90, 210), 3));
    p.drawLine(QPointF(76, 72), QPointF(76, 98));
    p.drawLine(QPointF(76, 98), QPointF(bores[2] + 4, 98));
    for (double x : bores) {
        p.setPen(QPen(QColor(60, 50, 40, 90), 12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, 94), QPointF(x, 206));
        p.setPen(QPen(QColor(210, 50, 40), 2.5));
        p.drawLine(QPointF(x - 4, 92), QPointF(x - 4, 202));
        p.setPen(QPen(QColor(40, 90, 210), 2.5));
        p.drawLine(QPointF(x + 4, 98), QPointF(x + 4, 202));
        p.drawArc(QRectF(x - 4, 198, 8, 8), 180 * 16, 180 * 16);
    }

    // The sun, for the heat that the ground stores.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 205, 60));
    p.drawEllipse(QPointF(196, 26), 13, 13);
    return pixmap;
}

} // namespace quenlo
