#include "reports/ReportEngine.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace quenlo::report {

Control *Layout::find(const QString &name)
{
    for (Section &s : sections)
        for (Control &c : s.controls)
            if (c.name == name)
                return &c;
    return nullptr;
}

namespace {

QFont qtFont(const Layout &layout, const Control &c)
{
    const Font &f = c.ownFont ? c.font : layout.reportFont;
    QFont font(f.face.isEmpty() ? layout.reportFont.face : f.face);
    const double points = f.points > 0 ? f.points : layout.reportFont.points;
    // Sized in twips (20 per point) so that measuring needs no device.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

bool isText(const Control &c) { return c.kind == ControlKind::Label || c.kind == ControlKind::Field; }

int textFlags(const Control &c)
{
    return static_cast<int>(c.align | Qt::AlignTop)
        | (c.canGrow ? int(Qt::TextWordWrap) : int(Qt::TextDontClip | Qt::TextSingleLine));
}

// A value bound to a field that is wider than its box is set smaller, down to agate
// size (the smallest type tables of figures are printed in); a number still too wide
// drops its fraction, and past that the text is cut with an ellipsis. A value never runs
// over the next column. Captions keep their stored size and may run past their box, as
// the layouts place them.
constexpr double kMinValuePoints = 5.5;
// Room kept free beside a value that had to be fitted, so it does not run into the next
// column's figures where boxes touch.
constexpr double kValueGap = 30;

bool fitsItsBox(const Control &c) { return c.kind == ControlKind::Field && !c.canGrow; }

// "1234567.5" -> "1234568": a decimal number rounded to whole units, half away from
// zero, digit by digit so any length works; empty when the text is no such number.
QString wholeNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^(-?)(\\d+)[.,](\\d+)$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return {};
    QString digits = m.captured(2);
    if (m.captured(3).at(0) >= QLatin1Char('5')) {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[i] == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    const bool zero = digits.count(QLatin1Char('0')) == digits.size();
    return (zero ? QString() : m.captured(1)) + digits;
}

// Height a control needs for its text: a growing label wraps inside its width.
int grownHeight(const Layout &layout, const Control &c, const QString &text)
{
    if (!c.canGrow || !isText(c) || text.isEmpty())
        return c.height;
    QFontMetricsF metrics(qtFont(layout, c));
    const QRectF r = metrics.boundingRect(QRectF(0, 0, std::max(1, c.width), 1e7), textFlags(c), text);
    return std::max(c.height, static_cast<int>(std::ceil(r.height())));
}

int bandHeight(const Document &doc, const PlacedBand &band)
{
    const Section &s = doc.layout.section(band.band);
    int height = s.height;
    for (const Control &c : s.controls) {
        if (!c.visible || !isText(c))
            continue;
        const int grown = grownHeight(doc.layout, c, controlText(c, doc, band, 1, 1));
        if (grown > c.height)
            height = std::max(height, s.height + grown - c.height);
    }
    return height;
}

bool printed(const Section &s) { return s.height > 0 || !s.controls.isEmpty(); }

// The lowest cut at or above `limit` that runs through no text or line starting below `from`.
int cutPoint(const Section &s, int from, int limit)
{
    int cut = limit;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Control &c : s.controls) {
            if (!c.visible || c.kind == ControlKind::Box || c.kind == ControlKind::Image)
                continue;
            if (c.top > from && c.top < cut && c.top + c.height > cut) {
                cut = c.top;
                moved = true;
            }
        }
    }
    return cut;
}

} // namespace

TextPlacement placeText(const Layout &layout, const Control &c, const QString &text, const QRectF &box)
{
    TextPlacement out{qtFont(layout, c), text, box, textFlags(c)};
    out.rect.setHeight(grownHeight(layout, c, text));
    if (!fitsItsBox(c) || text.isEmpty())
        return out;
    const QFontMetricsF stored(out.font);
    const double width = stored.horizontalAdvance(text);
    if (width <= c.width)
        return out;
    const double room = std::max(1.0, c.width - kValueGap);
    const int floorSize = std::min(out.font.pixelSize(), int(std::lround(kMinValuePoints * 20)));
    // Start from the size the width scales to, then step down where rounding misses.
    int size = std::clamp(int(out.font.pixelSize() * room / width), floorSize, out.font.pixelSize());
    QFont font = out.font;
    font.setPixelSize(size);
    while (size > floorSize && QFontMetricsF(font).horizontalAdvance(text) > room)
        font.setPixelSize(--size);
    const QFontMetricsF smaller(font);
    if (smaller.horizontalAdvance(text) > room) {
        const QString whole = wholeNumber(text);
        out.text = !whole.isEmpty() && smaller.horizontalAdvance(whole) <= room
            ? whole
            : smaller.elidedText(text, Qt::ElideRight, room);
    }
    // Same baseline as the row's other values.
    out.rect.translate(0, stored.ascent() - smaller.ascent());
    out.font = font;
    return out;
}

QString controlText(const Control &c, const Document &doc, const PlacedBand &band, int page, int pageCount)
{
    if (c.kind == ControlKind::Label) {
        QString text = c.caption;
        if (text.contains(QLatin1Char('%'))) {
            text.replace(QLatin1String("%p"), QString::number(page));
            text.replace(QLatin1String("%P"), QString::number(pageCount));
        }
        return text;
    }
    if (c.kind != ControlKind::Field || band.group < 0 || band.group >= doc.data.groups.size())
        return {};
    const Group &g = doc.data.groups[band.group];
    if (c.member == QLatin1String("Pumps")) {
        if (band.detail < 0 || band.detail >= g.details.size())
            return {};
        return g.details[band.detail].value(c.field);
    }
    return g.fields.value(c.field);
}

QList<Page> paginate(const Document &doc)
{
    const Layout &layout = doc.layout;
    const Section &pageHeader = layout.section(Band::PageHeader);
    const Section &pageFooter = layout.section(Band::PageFooter);
    const int bottom = layout.pageHeight - layout.bottomMargin - pageFooter.height;

    QList<Page> pages;
    int y = layout.topMargin;
    int bodyTop = y; // below the page header
    bool pageHasBody = false;

    auto put = [&](Band kind, int group, int detail) {
        PlacedBand band{kind, y, 0, group, detail};
        band.height = band.fullHeight = bandHeight(doc, band);
        pages.last().bands.append(band);
        y += band.height;
    };
    auto newPage = [&] {
        pages.append(Page{});
        y = layout.topMargin;
        pageHasBody = false;
        if (printed(pageHeader))
            put(Band::PageHeader, -1, -1);
        bodyTop = y;
    };
    auto place = [&](Band kind, int group, int detail) {
        const Section &section = layout.section(kind);
        if (!printed(section))
            return;
        PlacedBand band{kind, 0, 0, group, detail};
        band.fullHeight = bandHeight(doc, band);
        // A band that fits a page is kept whole.
        if (y + band.fullHeight > bottom && pageHasBody && band.fullHeight <= bottom - bodyTop)
            newPage();
        while (true) {
            const int room = bottom - y;
            const int rest = band.fullHeight - band.offset;
            int cut = rest <= room ? band.fullHeight : cutPoint(section, band.offset, band.offset + room);
            if (cut <= band.offset) {
                if (pageHasBody) {
                    newPage();
                    continue;
                }
                cut = band.offset + std::max(room, kTwipsPerPixel);
            }
            band.top = y;
            band.height = cut - band.offset;
            pages.last().bands.append(band);
            y += band.height;
            pageHasBody = true;
            if (cut >= band.fullHeight)
                break;
            band.offset = cut;
            newPage();
        }
    };

    pages.append(Page{});
    place(Band::ReportHeader, -1, -1);
    if (printed(pageHeader))
        put(Band::PageHeader, -1, -1);
    place(Band::GroupHeader, -1, -1);
    for (int g = 0; g < doc.data.groups.size(); ++g) {
        place(Band::InnerHeader, g, -1);
        for (int d = 0; d < doc.data.groups[g].details.size(); ++d)
            place(Band::Detail, g, d);
        place(Band::InnerFooter, g, -1);
    }
    place(Band::GroupFooter, -1, -1);
    place(Band::ReportFooter, -1, -1);

    if (printed(pageFooter))
        for (Page &p : pages)
            p.bands.append(PlacedBand{Band::PageFooter, bottom, pageFooter.height, -1, -1, 0, pageFooter.height});
    return pages;
}

void beginTwips(QPainter &painter)
{
    QPaintDevice *device = painter.device();
    painter.scale(device->logicalDpiX() / double(kTwipsPerInch), device->logicalDpiY() / double(kTwipsPerInch));
}

void drawPage(QPainter &painter, const Document &doc, const QList<Page> &pages, int index)
{
    if (index < 0 || index >= pages.size())
        return;
    const Layout &layout = doc.layout;
    for (const PlacedBand &band : pages[index].bands) {
        const bool piece = band.offset > 0 || band.height < band.fullHeight;
        painter.save();
        if (piece)
            painter.setClipRect(QRectF(0, band.top, layout.pageWidth, band.height));
        for (const Control &c : layout.section(band.band).controls) {
            if (!c.visible)
                continue;
            if (piece && (c.top + c.height < band.offset || c.top >= band.offset + band.height))
                continue;
            const QRectF box(layout.leftMargin + c.left, band.top + c.top - band.offset, c.width, c.height);
            switch (c.kind) {
            case ControlKind::Label:
            case ControlKind::Field: {
                const QString text = controlText(c, doc, band, index + 1, int(pages.size()));
                if (text.isEmpty()) {
                    if (c.border) {
                        painter.setPen(QPen(Qt::black, kTwipsPerPixel));
                        painter.drawRect(box);
                    }
                    break;
                }
                const TextPlacement placed = placeText(layout, c, text, box);
                painter.setFont(placed.font);
                painter.setPen(c.fore);
                painter.drawText(placed.rect, placed.flags, placed.text);
                if (c.border) {
                    painter.setPen(QPen(Qt::black, kTwipsPerPixel));
                    painter.drawRect(QRectF(box.topLeft(), QSizeF(box.width(), placed.rect.height())));
                }
                break;
            }
            case ControlKind::Line:
                painter.setPen(QPen(Qt::black, kTwipsPerPixel));
                painter.drawLine(box.topLeft(), box.topLeft() + QPointF(c.width, c.height));
                break;
            case ControlKind::Box:
                painter.setPen(QPen(Qt::black, kTwipsPerPixel));
                painter.setBrush(c.filled ? QBrush(c.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(box);
                painter.setBrush(Qt::NoBrush);
                break;
            case ControlKind::Image:
                if (!c.picture.isNull())
                    painter.drawImage(box, c.picture);
                break;
            }
        }
        painter.restore();
    }
}

bool printDocument(const Document &doc, QPagedPaintDevice &device)
{
    const Layout &layout = doc.layout;
    device.setPageSize(QPageSize(QSizeF(layout.pageWidth, layout.pageHeight) / kTwipsPerInch, QPageSize::Inch,
                                 QString(), QPageSize::FuzzyMatch));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    const QList<Page> pages = paginate(doc);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        painter.save();
        beginTwips(painter);
        drawPage(painter, doc, pages, i);
        painter.restore();
    }
    return painter.end();
}

bool writePdf(const Document &doc, const QString &path, QString *error)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(doc.layout.caption);
        ok = printDocument(doc, writer);
    }
    ok = ok && file.commit();
    if (!ok && error)
        *error
            = file.errorString().isEmpty() ? QStringLiteral("The PDF file could not be written.") : file.errorString();
    return ok;
}

void fillLabels(Layout &layout, const QHash<QString, QString> &values)
{
    layout.forEachControl([&](Control &c) {
        if (c.kind != ControlKind::Label)
            return;
        const auto it = values.constFind(c.name);
        if (it != values.constEnd())
            c.caption = *it;
    });
}

} // namespace quenlo::report
