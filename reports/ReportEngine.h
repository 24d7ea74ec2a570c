#pragma once
// A small banded report engine: layouts are plain data (sections holding labels, bound
// fields, lines, boxes and an image at twip positions), the data a report prints is a
// copy held by the report itself, and pages are drawn with QPainter on any paged device
// (a printer, a PDF writer). 1440 twips make an inch; fonts are sized in twips too
// (20 per point), so text measures the same on every device.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <array>

class QPainter;
class QPagedPaintDevice;

namespace quenlo::report {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPixel = 15;

enum class ControlKind { Label, Field, Line, Box, Image };

struct Font
{
    QString face;      // empty: the report font's face
    double points = 0; // 0: the report font's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct Control
{
    QString name;
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Qt::Alignment align = Qt::AlignLeft;
    bool ownFont = false; // false: the report font
    Font font;
    QColor fore = Qt::black;
    QString caption; // labels; "%p" and "%P" become the page number and the page count
    QString member;  // fields: "Zones" (group row) or "Pumps" (detail row)
    QString field;   // fields: the column printed, as held
    bool canGrow = false;
    bool border = false; // labels: a solid outline that grows with the text
    bool visible = true;
    bool filled = false; // boxes
    QColor fill;
    QImage picture; // images
};

// The nine bands, in the order they are stored and printed.
enum class Band {
    ReportHeader,
    PageHeader,
    GroupHeader,
    InnerHeader,
    Detail,
    InnerFooter,
    GroupFooter,
    PageFooter,
    ReportFooter,
};
inline constexpr int kBandCount = 9;

struct Section
{
    QString name;
    int height = 0;
    QList<Control> controls;
};

struct Layout
{
    QString caption; // the preview window's title
    Font reportFont{QStringLiteral("Arial"), 8.25};
    int width = 8955;
    int leftMargin = 1440;
    int rightMargin = 1440;
    int topMargin = 1440;
    int bottomMargin = 1440;
    int pageWidth = 12240; // US Letter
    int pageHeight = 15840;
    std::array<Section, kBandCount> sections;

    Section &section(Band band) { return sections[static_cast<int>(band)]; }
    const Section &section(Band band) const { return sections[static_cast<int>(band)]; }
    // The first control of that name in stored order, or nullptr.
    Control *find(const QString &name);
    // Every control of every section in stored order.
    template <typename F>
    void forEachControl(F &&visit)
    {
        for (Section &s : sections)
            for (Control &c : s.controls)
                visit(c);
    }
};

using Row = QHash<QString, QString>;

// One group (a zone) with its detail rows (its heat pumps).
struct Group
{
    Row fields;
    QList<Row> details;
};

struct Data
{
    QList<Group> groups;
};

// What a report window holds: its own layout and its own data.
struct Document
{
    Layout layout;
    Data data;
};

// A band, or the piece of a band taller than the room left, placed on a page.
struct PlacedBand
{
    Band band = Band::ReportHeader;
    int top = 0;    // from the top of the page, twips
    int height = 0; // of this piece, after growing labels
    int group = -1;
    int detail = -1;
    int offset = 0;     // where this piece starts inside the band
    int fullHeight = 0; // of the whole band
};

struct Page
{
    QList<PlacedBand> bands;
};

// Breaks the document into pages: report header, then on every page the page header,
// the group bands as they fit, the page footer at the foot of the printable area. A band
// that does not fit the room left starts a new page; one taller than a page continues on
// the next, cut between text controls (frames and boxes are drawn in pieces).
QList<Page> paginate(const Document &doc);

// Draws one page (index from 0) with the painter's origin at the paper's top left.
// The painter must be set up in twips (see beginTwips).
void drawPage(QPainter &painter, const Document &doc, const QList<Page> &pages, int index);

// Scales a painter on a device so that one unit is one twip.
void beginTwips(QPainter &painter);

// Prints every page on a paged device (QPrinter or QPdfWriter) set to the layout's paper.
// False when the device cannot be painted on.
bool printDocument(const Document &doc, QPagedPaintDevice &device);

// Writes the document as a PDF file; false with a message when it cannot be written.
bool writePdf(const Document &doc, const QString &path, QString *error = nullptr);

// The text a control prints for a band (fields from the group or detail row, labels their
// caption with the page fields replaced).
QString controlText(const Control &c, const Document &doc, const PlacedBand &band, int page, int pageCount);

// How a control's text is set in its box: a caption as stored (it may run past its box),
// a value bound to a field made to fit its box (a smaller size, then an ellipsis).
struct TextPlacement
{
    QFont font;
    QString text;
    QRectF rect;
    int flags = 0;
};
TextPlacement placeText(const Layout &layout, const Control &c, const QString &text, const QRectF &box);

// Gives every label named in values that text, as a label-style report is filled.
// Names that no label carries are ignored.
void fillLabels(Layout &layout, const QHash<QString, QString> &values);

} // namespace quenlo::report
