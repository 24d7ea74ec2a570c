#pragma once
// A small banded report engine: layouts are plain data (sections holding labels, bound
// fields, lines, boxes and an image at twip positions), the data a report prints is a
// copy held by the report itself, and pages are drawn with QPainter on any paged device
// (a printer, a PDF writer). 1440 twips make an inch; fonts are sized in twips too
// (20 per point), so text measures the same on every device.

#include "reports/ReportProgress.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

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
    bool canGrow = false; // as the layouts mark it; the engine lets every text grow when it must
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
    // Rows of the project the report is bound to: the group header and footer print once
    // for each.
    int projects = 1;
};

// What a report window holds: its own layout and its own data.
struct Document
{
    Layout layout;
    Data data;
};

struct BandLayout;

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
    // The band as the pages were made from it (shared by its pieces and by every page's
    // header), drawn as it is; none where a text depends on the page number.
    std::shared_ptr<const BandLayout> layout = {};
};

struct Page
{
    QList<PlacedBand> bands;
};

// Breaks the document into pages: report header, then on every page the page header,
// the group bands as they fit, the page footer at the foot of the printable area. A band
// that does not fit the room left starts a new page; one taller than a page (after its
// texts grew) continues on the next, cut between lines of text (frames and boxes are
// drawn in pieces). progress is told each zone laid out; stopped, the pages are empty.
QList<Page> paginate(const Document &doc, const Progress &progress = {});

// Draws one page (index from 0) with the painter's origin at the paper's top left.
// The painter must be set up in twips (see beginTwips).
void drawPage(QPainter &painter, const Document &doc, const QList<Page> &pages, int index);

// Scales a painter on a device so that one unit is one twip.
void beginTwips(QPainter &painter);

// Prints every page on a paged device (QPrinter or QPdfWriter) set to the layout's paper.
// False when the device cannot be painted on, or when progress (told each page) stopped it.
bool printDocument(const Document &doc, QPagedPaintDevice &device, const Progress &progress = {});

// Writes the document as a PDF file; false with a message when it cannot be written. Stopped
// through progress: false, no message, and no file left (an older file stays as it was).
bool writePdf(const Document &doc, const QString &path, QString *error = nullptr, const Progress &progress = {});

// The text a control prints for a band (fields from the group or detail row, labels their
// caption with the page fields replaced).
QString controlText(const Control &c, const Document &doc, const PlacedBand &band, int page, int pageCount);

class Hyphenator;

// How a text is set in a box: at its face size when it fits the width; else at a smaller
// size, down to three quarters of its face, on one line; else word-wrapped. A word wider
// than the box at three quarters of its face breaks after a "/" or "-" it holds; else it is
// hyphenated at the latest point of its language that fits, at three quarters of its face;
// else set smaller down to 6 pt (kSmallestPixelSize) and broken at those points again; only
// a word that fits in none of these is broken between letters, without a hyphen. No
// character is dropped; a hyphen set at a break is part of its line.
struct FittedText
{
    QFont font;
    QStringList lines;
    double lineSpacing = 0;
    double inkHeight = 0; // of one line: ascent plus descent
    double baseShift = 0; // a single line set smaller drops to the row's baseline
    QList<double> advances; // of each line
    double ascent = 0;      // from a line's ink top to its baseline
    QList<bool> hyphens;    // of each line: it ends in a hyphen set where a word was broken
};
// Hyphenated in the language of the bound locale build.
FittedText fitText(const QFont &face, const QString &text, double width);
// Hyphenated with that dictionary; none: no word is hyphenated.
FittedText fitText(const QFont &face, const QString &text, double width, const Hyphenator *hyphenator);

// The smallest size a text is set in, in twips (20 per point).
int floorPixelSize(int facePixelSize);

// The smallest size a word too wide for its box is set in before it is broken between
// letters: 6 pt, in twips.
inline constexpr int kSmallestPixelSize = 120;

// One control of a band as laid out: moved down by what the texts above it grew, a frame
// grown with the texts inside it, a text with its size and lines.
struct LaidOutControl
{
    const Control *control = nullptr;
    QRectF box;             // x from the paper's left, y from the band's top
    QString text;           // texts: what it prints
    std::shared_ptr<const FittedText> fitted; // texts
    QList<QRectF> lineInks; // texts: each line's ink (advance by ascent plus descent)
};

struct BandLayout
{
    int height = 0;
    QList<LaidOutControl> controls; // visible controls in stored order
    const Control *laidFrom = nullptr; // the section's controls, to tell a layout of another document
};

// The room a text keeps from the rules of every frame it stands in (a box around it, or its
// own outline), so that no letter touches a line: 60 twips, 1/24 inch.
inline constexpr int kInnerMargin = 60;

// The font a control's text is set in before it is fitted: its face at its own size.
QFont faceFont(const Layout &layout, const Control &c);

// Lays out the band of a placed band (its group and detail rows; page numbers for labels).
// A text keeps a blank of its font from the text that follows it in its row, and
// kInnerMargin from its own outline and from the side rules of the frames that hold it,
// unless that margin would make it take more lines.
BandLayout layOutBand(const Document &doc, const PlacedBand &band, int page, int pageCount);

// A line of text as one page prints it.
struct PrintedLine
{
    const Control *control = nullptr;
    Band band = Band::ReportHeader;
    int group = -1;
    int detail = -1;
    int line = 0; // within its control
    QString text;
    QFont font;
    QRectF ink;   // on the paper, twips
    QRectF box;   // the control's laid-out box on the paper (it may run past a piece)
    QRectF piece; // the piece of the band drawn on this page
    bool hyphen = false; // the text ends in a hyphen set where a word was broken
};

// Every line of text one page prints (index from 0), as drawPage draws them.
QList<PrintedLine> printedLines(const Document &doc, const QList<Page> &pages, int index);

// Gives every label named in values that text, as a label-style report is filled.
// Names that no label carries are ignored.
void fillLabels(Layout &layout, const QHash<QString, QString> &values);

} // namespace quenlo::report
