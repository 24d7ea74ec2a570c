#pragma once
// A paint device one twip to the unit that keeps every piece of text drawn on it: its
// text, the font it was set in and the rectangle it covers (advance by ascent plus
// descent, around the baseline). It shows what a page really prints, not what the
// layout asks for.

#include "reports/ReportEngine.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <climits>

namespace quenlo::test {

struct DrawnText
{
    QString text;
    QFont font;
    QRectF rect;
};

class TextRecorder : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }

    // The text pieces of one page of a document.
    QList<DrawnText> page(const report::Document &doc, const QList<report::Page> &pages, int index)
    {
        m_engine.items.clear();
        QPainter painter(this);
        report::beginTwips(painter);
        report::drawPage(painter, doc, pages, index);
        painter.end();
        return m_engine.items;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 12240;
        case PdmHeight:
            return 15840;
        case PdmWidthMM:
            return 216;
        case PdmHeightMM:
            return 279;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return report::kTwipsPerInch;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(AllFeatures) { }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &changed) override
        {
            if (changed.state() & DirtyTransform)
                m_transform = changed.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawPath(const QPainterPath &) override { }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QFontMetricsF metrics(item.font());
            const QRectF r(p.x(), p.y() - metrics.ascent(), item.width(), metrics.ascent() + metrics.descent());
            items.append({item.text(), item.font(), m_transform.mapRect(r)});
        }
        Type type() const override { return User; }

        QList<DrawnText> items;

    private:
        QTransform m_transform;
    };
    mutable Engine m_engine;
};

} // namespace quenlo::test
