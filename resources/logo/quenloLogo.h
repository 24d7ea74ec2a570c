#pragma once
// The Quenlo logo: a house over a U-tube ground loop, under a sun. Drawn from shapes only
// (no text, so no fonts are needed and it draws before any application object exists).
// The locale libraries carry it as picture 32001 and the engine draws it as the picture
// that stands in when no locale library is bound.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>

namespace quenlo {

// Width and height of the logo in every build but the wide one of QNVSatc0a (170 x 88).
inline constexpr int kLogoWidth = 68;
inline constexpr int kLogoHeight = 53;

// A 24-bit logo of the given size (at least 1 x 1).
inline QImage drawQuenloLogo(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(255, 255, 255));

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Sky, grass and soil run across the whole width.
    const double groundTop = height * 0.47;
    p.fillRect(QRectF(0, 0, width, groundTop), QColor(205, 229, 246));
    p.fillRect(QRectF(0, groundTop, width, height - groundTop), QColor(150, 108, 72));
    p.fillRect(QRectF(0, groundTop, width, height * 0.06), QColor(86, 160, 70));
    p.fillRect(QRectF(0, height * 0.78, width, height * 0.22), QColor(118, 84, 58));

    // The figures keep their shape at any size: drawn on a 68 x 53 grid, scaled evenly
    // and centred.
    const double scale = std::min(width / double(kLogoWidth), height / double(kLogoHeight));
    p.translate((width - kLogoWidth * scale) / 2.0, (height - kLogoHeight * scale) / 2.0);
    p.scale(scale, scale);

    // Sun.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 196, 48));
    p.drawEllipse(QPointF(56.0, 9.0), 5.5, 5.5);

    // House: walls, roof, door.
    p.setBrush(QColor(240, 236, 226));
    p.drawRect(QRectF(12.0, 13.0, 20.0, 12.5));
    p.setBrush(QColor(176, 52, 44));
    p.drawPolygon(QPolygonF({QPointF(9.0, 14.0), QPointF(22.0, 4.0), QPointF(35.0, 14.0)}));
    p.setBrush(QColor(96, 72, 52));
    p.drawRect(QRectF(19.5, 18.0, 5.0, 7.5));

    // The ground loop: warm leg down, cool leg up, joined at the bottom of the bore.
    const double bottom = 47.0;
    const double warmX = 38.0;
    const double coolX = 46.0;
    QPen warm(QColor(214, 84, 36), 2.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    QPen cool(QColor(36, 104, 196), 2.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);

    QPainterPath warmLeg;
    warmLeg.moveTo(32.0, 20.0);
    warmLeg.lineTo(warmX, 20.0);
    warmLeg.lineTo(warmX, bottom);
    p.setPen(warm);
    p.drawPath(warmLeg);

    QPainterPath coolLeg;
    coolLeg.moveTo(warmX, bottom);
    coolLeg.arcTo(QRectF(warmX, bottom - (coolX - warmX) / 2.0, coolX - warmX, coolX - warmX), 180.0, 180.0);
    coolLeg.lineTo(coolX, 16.5);
    coolLeg.lineTo(32.0, 16.5);
    p.setPen(cool);
    p.drawPath(coolLeg);

    p.end();
    return image;
}

} // namespace quenlo
