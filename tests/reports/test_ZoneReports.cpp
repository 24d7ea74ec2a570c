// The zone report layouts through the whole path: database, passes, pages and PDF text.

#include "reportTestData.h"
#include "reports/ReportDatabase.h"
#include "textRecorder.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

using namespace quenlo;
using quenlo::test::pdfText;
using quenlo::test::ReportFolder;
using quenlo::test::sampleInput;

namespace {

const QDate kToday(2026, 5, 1);

class ZoneReportsTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { closeReportDatabase(); }

    report::Document build(ZoneReportKind kind, const ZoneReportInput &in)
    {
        EXPECT_TRUE(FillReportDatabase(in.zones, in.zoneListLines, in.metric).ok);
        report::Data data;
        EXPECT_TRUE(readReportData(data).ok);
        return buildZoneReport(kind, in, data, kToday);
    }

    // The PDF's text without blanks (text extraction spaces words by their distance).
    QString renderedText(const report::Document &doc, const QString &name, int page = 0)
    {
        const QString path = m_folder.path(name);
        QString error;
        EXPECT_TRUE(report::writePdf(doc, path, &error)) << error.toStdString();
        return squeeze(pdfText(path, page));
    }
    static QString squeeze(QString text) { return text.remove(QRegularExpression("[ \\t]+")); }

    ReportFolder m_folder;
};

} // namespace

TEST_F(ZoneReportsTest, SixtyZonesMakeThreePagesNumberedInTheFooter)
{
    const report::Document doc = build(ZoneReportKind::Names, sampleInput(60, false));
    const QList<report::Page> pages = report::paginate(doc);
    ASSERT_EQ(pages.size(), 3);
    // Every zone prints once, the page header on every page, the report header once.
    int details = 0, pageHeaders = 0, reportHeaders = 0;
    for (const report::Page &p : pages)
        for (const report::PlacedBand &b : p.bands) {
            details += b.band == report::Band::Detail;
            pageHeaders += b.band == report::Band::PageHeader;
            reportHeaders += b.band == report::Band::ReportHeader;
            EXPECT_LE(b.top + b.height, doc.layout.pageHeight - doc.layout.bottomMargin);
        }
    EXPECT_EQ(details, 60);
    EXPECT_EQ(pageHeaders, 3);
    EXPECT_EQ(reportHeaders, 1);
    const QString page2 = renderedText(doc, "names.pdf", 2);
    EXPECT_TRUE(page2.contains("2/3")) << page2.toStdString();
    EXPECT_FALSE(page2.contains("ProjectName:"));
    EXPECT_TRUE(page2.contains("ReferenceLabel"));
}

TEST_F(ZoneReportsTest, EveryLayoutPrintsItsTextsInBothUnitSystems)
{
    struct Case
    {
        ZoneReportKind kind;
        bool metric;
        QStringList texts;
    };
    const QStringList common{
        "Quenlo", "Project Name:", "Maple School", "Client Name:", "County Board", "3/14/26", "4/1/26"};
    const QList<Case> cases{
        {ZoneReportKind::Concise,
         false,
         {"Zone Report - 5/1/26", "Unit Inlet (°F):", "90.0", "40.0", "(MBtu/hr)", "(gpm)", "( °F )", "(CFM)", "8-12",
          "HP-01", "13.6", "48.0", "1001", "0.75", "80.0", "400", "10.0"}},
        {ZoneReportKind::Concise,
         true,
         {"Unit Inlet (°C):", "32.2", "( kW )", "(L/min)", "( °C )", "(L/s)", "(L/min)", "COP", "3.5", "26.7", "189",
          "37.9", "34.1"}},
        {ZoneReportKind::Detailed,
         false,
         {"Zone Report - 5/1/26",
          "Unit Inlet (°F):",
          "(MBtu/Hr)",
          "Capacity (MBtu/Hr)",
          "EER/COP",
          "Flow Rate (gpm)",
          "Load Temp. (°F)",
          "Pump Name:",
          "Number of Units:",
          "Manufacturer:",
          "Series:",
          "Pump Type:",
          "Annual Equivalent Full-Load Hours",
          "Days Occupied per Week:",
          "Office 1",
          "Zone 2",
          "Acme Heat",
          "Water to Air",
          "Water to Water",
          "Power (kW)",
          "13.6"}},
        {ZoneReportKind::Detailed,
         true,
         {"Unit Inlet (°C):", "( kW )", "Capacity (kW)", "Flow Rate (L/min)", "Load Temp. (°C)", "(L/s)", "(L/min)",
          "Power (kW)", "26.7"}},
        {ZoneReportKind::Equipment,
         false,
         {"Zone Report - Equipment - 5/1/26", "Pump Data", "Pump Information", "(MBtu/hr)", "(gpm)", "( °F )", "(CFM)",
          "Acme Heat", "Series 2", "Water to Water", "13.6", "3.13"}},
        {ZoneReportKind::Equipment,
         true,
         {"Unit Inlet (°C):", "( kW )", "(L/min)", "( °C )", "(L/s)", "COP", "26.7", "189"}},
        {ZoneReportKind::Loads,
         false,
         {"Zone Report - Loads - 5/1/26", "Design Day Loads", "(MBtu/hr)", "8 a.m. - Noon", "8 p.m. - 8 a.m.",
          "Days per Week", "Hours", "48.0", "24.0", "5.0", "2002"}},
        {ZoneReportKind::Loads, true, {"( kW )", "14.1", "3.5"}},
        {ZoneReportKind::Names,
         false,
         {"Zone Report - Names - 5/1/26", "Reference Label", "Office 1", "Office 2", "HP-02"}},
        {ZoneReportKind::Names, true, {"Office 2", "HP-01"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        const report::Document doc = build(c.kind, sampleInput(2, c.metric));
        const QString text = renderedText(doc, QStringLiteral("layout%1.pdf").arg(n++));
        const int pageCount = int(report::paginate(doc).size());
        EXPECT_TRUE(text.contains(QStringLiteral("1/%1").arg(pageCount)));
        for (const QString &t : common + c.texts)
            EXPECT_TRUE(text.contains(squeeze(t)))
                << "kind " << int(c.kind) << " metric " << c.metric << " lacks \"" << t.toStdString() << "\"\n"
                << text.toStdString();
        // "EER/COP" heads the efficiency columns in English units only (it may wrap after "/").
        const bool hasEfficiency = c.kind != ZoneReportKind::Loads && c.kind != ZoneReportKind::Names;
        EXPECT_EQ(text.contains("EER/"), hasEfficiency && !c.metric) << "kind " << int(c.kind);
    }
}

TEST_F(ZoneReportsTest, HiddenHoursLeaveTheirColumnsBlank)
{
    ZoneReportInput in = sampleInput(2, false);
    in.showHours = false;
    const QString detailed = renderedText(build(ZoneReportKind::Detailed, in), "d.pdf");
    EXPECT_FALSE(detailed.contains("AnnualEquivalentFull-LoadHours"));
    EXPECT_FALSE(detailed.contains("1001"));
    EXPECT_TRUE(detailed.contains("HeatGains"));

    report::Document loads = build(ZoneReportKind::Loads, in);
    EXPECT_EQ(loads.layout.find("Line2")->width, 6660);
    EXPECT_EQ(loads.layout.find("Line4")->width, 6660);
    const QString text = renderedText(loads, "l.pdf");
    EXPECT_FALSE(text.contains("DaysperWeek"));
    EXPECT_FALSE(text.contains("2001"));

    in.showHours = true;
    EXPECT_EQ(build(ZoneReportKind::Loads, in).layout.find("Line2")->width, 8955);
}

TEST_F(ZoneReportsTest, CaptionsGrowAndTakeTheReportFace)
{
    const report::Document doc = build(ZoneReportKind::Concise, sampleInput(1, false));
    const report::Control *label = const_cast<report::Layout &>(doc.layout).find("ZoneLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->canGrow);
    EXPECT_EQ(label->font.face.toStdString(), "Times New Roman");
    EXPECT_EQ(doc.layout.caption.toStdString(), "Zone Report - Concise Form");
    // The page number keeps the report font and its fixed text.
    const report::Control *page = const_cast<report::Layout &>(doc.layout).find("PageNumberLabel");
    EXPECT_FALSE(page->ownFont);
    EXPECT_EQ(page->caption.toStdString(), "%p / %P");
}

TEST_F(ZoneReportsTest, LabelReportsFillFromANameMap)
{
    report::Layout layout;
    layout.section(report::Band::ReportHeader).height = 600;
    report::Control a;
    a.name = "LengthTextLabel";
    a.width = 3000;
    a.height = 240;
    layout.section(report::Band::ReportHeader).controls.append(a);
    report::fillLabels(layout, {{"LengthTextLabel", "1234.5 ft"}, {"Unknown", "x"}});
    EXPECT_EQ(layout.find("LengthTextLabel")->caption.toStdString(), "1234.5 ft");
    const QString text = renderedText(report::Document{layout, {}}, "labels.pdf");
    EXPECT_TRUE(text.contains("1234.5ft"));

    // A long comment grows its label and the band by the extra lines; a short one does not.
    report::Control comments;
    comments.name = "CommentsTextLabel";
    comments.top = 300;
    comments.width = 3000;
    comments.height = 240;
    comments.canGrow = comments.border = true;
    layout.section(report::Band::ReportHeader).controls.append(comments);
    report::fillLabels(layout, {{"CommentsTextLabel", "short"}});
    EXPECT_EQ(report::paginate(report::Document{layout, {}})[0].bands[0].height, 600);
    report::fillLabels(layout, {{"CommentsTextLabel", QString("many words ").repeated(60)}});
    const report::Document grown{layout, {}};
    EXPECT_GT(report::paginate(grown)[0].bands[0].height, 1200);
    EXPECT_TRUE(renderedText(grown, "comments.pdf").contains("manywords"));
}

// The five reports of a three-zone building; kept in QUENLO_REPORT_PDF_DIR when set, to be
// looked at. Every control lies inside the printable area of its page.
TEST_F(ZoneReportsTest, ThreeZoneBuildingFitsThePage)
{
    const QString keep = qEnvironmentVariable("QUENLO_REPORT_PDF_DIR");
    const char *names[] = {"", "concise", "detailed", "equipment", "loads", "names"};
    for (int k = 1; k <= 5; ++k) {
        const report::Document doc = build(ZoneReportKind(k), sampleInput(3, k % 2 == 0));
        const report::Layout &layout = doc.layout;
        for (const report::Page &page : report::paginate(doc))
            for (const report::PlacedBand &band : page.bands)
                for (const report::Control &c : layout.section(band.band).controls) {
                    EXPECT_LE(layout.leftMargin + c.left + c.width, layout.pageWidth - layout.rightMargin + 15)
                        << c.name.toStdString();
                    EXPECT_LE(band.top + c.top + c.height, band.top + band.height + 15) << c.name.toStdString();
                }
        const QString path = (keep.isEmpty() ? m_folder.path("") : keep + "/") + names[k] + ".pdf";
        EXPECT_TRUE(report::writePdf(doc, path));
    }
}

// A group band taller than a page (a detailed design report) continues on the next page,
// cut between rows, with the page number on every page.
TEST_F(ZoneReportsTest, BandTallerThanAPageContinuesOnTheNextPage)
{
    report::Layout layout;
    layout.section(report::Band::ReportHeader).height = 3195;
    report::Section &group = layout.section(report::Band::GroupHeader);
    group.height = 19275;
    report::Control frame;
    frame.name = "Shape3";
    frame.kind = report::ControlKind::Box;
    frame.top = 555;
    frame.width = 8955;
    frame.height = 18000;
    group.controls.append(frame);
    for (int row = 0; row < 70; ++row) {
        report::Control label;
        label.name = QStringLiteral("Row%1Label").arg(row);
        label.caption = QStringLiteral("Row %1").arg(row);
        label.top = 600 + row * 255 + (row % 3) * 40; // rows that do not line up with any cut
        label.width = 3000;
        label.height = 225;
        group.controls.append(label);
    }
    report::Section &footer = layout.section(report::Band::PageFooter);
    footer.height = 555;
    report::Control page;
    page.name = "PageNumberLabel";
    page.caption = "%p / %P";
    page.width = 1440;
    page.height = 240;
    footer.controls.append(page);

    const report::Document doc{layout, {}};
    const QList<report::Page> pages = report::paginate(doc);
    ASSERT_EQ(pages.size(), 2);
    int covered = 0;
    for (const report::Page &p : pages)
        for (const report::PlacedBand &b : p.bands)
            if (b.band == report::Band::GroupHeader) {
                EXPECT_EQ(b.offset, covered);
                covered += b.height;
                EXPECT_LE(b.top + b.height, layout.pageHeight - layout.bottomMargin - footer.height);
                for (const report::Control &c : group.controls) {
                    if (c.kind == report::ControlKind::Label) { // no row is cut in two
                        EXPECT_FALSE(c.top < b.offset + b.height && c.top + c.height > b.offset + b.height)
                            << c.name.toStdString();
                    }
                }
            }
    EXPECT_EQ(covered, 19275);
    const QString all = renderedText(doc, "tall.pdf");
    for (int row = 0; row < 70; ++row)
        EXPECT_EQ(all.count(QStringLiteral("Row%1\n").arg(row)), 1) << row;
    EXPECT_TRUE(renderedText(doc, "tall.pdf", 2).contains("2/2"));
}

namespace {

// Period loads of 6 to 9 whole digits as printed ("123456.7" ... "123456789.1"), each size
// in every period column, in the window's unit system; a last zone keeps ordinary loads.
ZoneReportInput bigLoadsInput(bool metric)
{
    ZoneReportInput in = sampleInput(5, metric);
    const double toPrinted = metric ? 0.2931 : 1.0; // the report's kW factor
    for (int z = 0; z < 4; ++z)
        for (int period = 0; period < 4; ++period)
            for (int mode = 0; mode < 2; ++mode) {
                const int digits = 6 + (z + period + 2 * mode) % 4;
                const double printed = QStringLiteral("123456789").left(digits).toDouble() + 0.1 * (period + 1);
                in.zones[z].gains(period, mode) = printed / toPrinted;
            }
    return in;
}

QFont storedFont(const report::Layout &layout, const report::Control &c)
{
    const report::Font &f = c.ownFont ? c.font : layout.reportFont;
    QFont font(f.face.isEmpty() ? layout.reportFont.face : f.face);
    font.setPixelSize(int(std::lround((f.points > 0 ? f.points : layout.reportFont.points) * 20)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

bool overlaps(const QRectF &a, const QRectF &b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 0.5 && common.height() > 0.5;
}

// The piece drawn for a value in its row: its text, the number rounded to whole units or
// a cut of it with an ellipsis.
const test::DrawnText *drawnValue(const QList<test::DrawnText> &drawn, const QRectF &box, const QString &text,
                                  const QString &rounded)
{
    for (const test::DrawnText &d : drawn) {
        const bool inRow = d.rect.center().y() > box.top() && d.rect.center().y() < box.bottom();
        const bool ours = d.text == text || d.text == rounded
            || (d.text.endsWith(QChar(0x2026)) && text.startsWith(d.text.chopped(1)));
        if (inRow && ours && d.rect.intersects(box))
            return &d;
    }
    return nullptr;
}

} // namespace

// A value too wide for its box prints inside it: smaller, down to 5.5 pt, then a number
// rounded to whole units, then cut with an ellipsis; it never covers a neighbour. Values
// that fit and every caption keep their size.
TEST_F(ZoneReportsTest, LargeLoadsStayInsideTheirBoxes)
{
    const QString keep = qEnvironmentVariable("QUENLO_REPORT_PDF_DIR");
    const char *names[] = {"", "concise", "detailed", "equipment", "loads", "names"};
    const QRegularExpression sixDigits(QStringLiteral("^\\d{6}\\.\\d$"));
    const int floorSize = 110; // 5.5 pt in twips
    test::TextRecorder recorder;
    for (bool metric : {false, true})
        for (int k = 1; k <= 5; ++k) {
            const report::Document doc = build(ZoneReportKind(k), bigLoadsInput(metric));
            const report::Layout &layout = doc.layout;
            const QList<report::Page> pages = report::paginate(doc);
            int shrunk = 0, changed = 0, wholeSixDigits = 0;
            for (int index = 0; index < pages.size(); ++index) {
                const QList<test::DrawnText> drawn = recorder.page(doc, pages, index);
                for (const report::PlacedBand &band : pages[index].bands)
                    for (const report::Control &c : layout.section(band.band).controls) {
                        const QString text = report::controlText(c, doc, band, index + 1, int(pages.size()));
                        const bool isText
                            = c.kind == report::ControlKind::Label || c.kind == report::ControlKind::Field;
                        if (!c.visible || !isText || text.isEmpty())
                            continue;
                        const QRectF box(layout.leftMargin + c.left, band.top + c.top - band.offset, c.width, c.height);
                        const std::string where = std::string(names[k]) + (metric ? " metric " : " English ")
                            + c.name.toStdString() + " \"" + text.toStdString() + "\"";
                        const QFont stored = storedFont(layout, c);
                        if (c.kind == report::ControlKind::Label) { // captions print as stored
                            for (const test::DrawnText &d : drawn) {
                                if (text.contains(d.text) && overlaps(d.rect, box)) {
                                    EXPECT_EQ(d.font.pixelSize(), stored.pixelSize()) << where;
                                }
                            }
                            continue;
                        }
                        bool isNumber = false;
                        const QString rounded = QString::number(std::llround(text.toDouble(&isNumber)));
                        const test::DrawnText *piece = drawnValue(drawn, box, text, rounded);
                        if (!piece) {
                            ADD_FAILURE() << where << " not drawn";
                            continue;
                        }
                        EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(piece->rect)) << where;
                        for (const test::DrawnText &d : drawn) {
                            if (&d != piece) {
                                EXPECT_FALSE(overlaps(piece->rect, d.rect))
                                    << where << " covers \"" << d.text.toStdString() << "\"";
                            }
                        }
                        EXPECT_EQ(piece->font.family(), stored.family()) << where;
                        EXPECT_EQ(piece->font.bold(), stored.bold()) << where;
                        if (QFontMetricsF(stored).horizontalAdvance(text) <= c.width) {
                            EXPECT_EQ(piece->font.pixelSize(), stored.pixelSize()) << where;
                            EXPECT_EQ(piece->text, text) << where;
                        } else {
                            ++shrunk;
                            EXPECT_LT(piece->font.pixelSize(), stored.pixelSize()) << where;
                            EXPECT_GE(piece->font.pixelSize(), floorSize) << where;
                        }
                        if (piece->text != text) { // rounded or cut only at the smallest size
                            ++changed;
                            EXPECT_EQ(piece->font.pixelSize(), floorSize) << where;
                            if (piece->text != rounded && isNumber) { // cut: rounding would not fit either
                                EXPECT_GT(QFontMetricsF(piece->font).horizontalAdvance(rounded), c.width - 30) << where;
                            }
                        }
                        if (sixDigits.match(text).hasMatch()) {
                            EXPECT_EQ(piece->text, text) << where; // six digits always print whole
                            ++wholeSixDigits;
                        }
                    }
            }
            const bool printsLoads = k <= 2 || k == 4;
            EXPECT_EQ(shrunk > 0, printsLoads) << names[k];
            EXPECT_EQ(changed > 0, printsLoads) << names[k];
            EXPECT_EQ(wholeSixDigits > 0, printsLoads) << names[k];
            if (!keep.isEmpty()) {
                EXPECT_TRUE(report::writePdf(
                    doc, QStringLiteral("%1/big-%2-%3.pdf").arg(keep, names[k], metric ? "metric" : "english")));
            }
        }
}

// A caption wider than its box still runs past it at its own size; a bound value of the
// same text and box is fitted inside.
TEST_F(ZoneReportsTest, CaptionsRunPastTheirBoxValuesDoNot)
{
    report::Layout layout;
    report::Section &header = layout.section(report::Band::InnerHeader);
    header.height = 600;
    report::Control caption;
    caption.name = "DaysPerWeekLabel";
    caption.caption = "Days Occupied per Week:";
    caption.width = 600;
    caption.height = 225;
    report::Control value = caption;
    value.name = "txtTitle";
    value.kind = report::ControlKind::Field;
    value.member = "Zones";
    value.field = "Title";
    value.top = 300;
    header.controls = {caption, value};
    report::Data data;
    data.groups.append(report::Group{{{"Title", caption.caption}}, {}});
    const report::Document doc{layout, data};
    const QList<report::Page> pages = report::paginate(doc);
    test::TextRecorder recorder;
    const QList<test::DrawnText> drawn = recorder.page(doc, pages, 0);
    ASSERT_EQ(drawn.size(), 2);
    const double left = layout.leftMargin;
    EXPECT_EQ(drawn[0].text, caption.caption);
    EXPECT_EQ(drawn[0].font.pixelSize(), 165);
    EXPECT_GT(drawn[0].rect.right(), left + 900);
    EXPECT_LT(drawn[1].font.pixelSize(), 165);
    EXPECT_GE(drawn[1].rect.left(), left - 0.5);
    EXPECT_LE(drawn[1].rect.right(), left + 600.5);
}

// What a value too wide for its box becomes at the smallest size: a number rounded to
// whole units (half away from zero, carrying), any other text cut with an ellipsis.
TEST_F(ZoneReportsTest, ValuesTooWideAtTheSmallestSizeRoundThenCut)
{
    report::Layout layout;
    layout.reportFont = {QStringLiteral("Times New Roman"), 9.75};
    report::Control c;
    c.kind = report::ControlKind::Field;
    c.height = 225;
    c.align = Qt::AlignRight;
    const struct
    {
        const char *text;
        int width;
        const char *shown; // nullptr: cut with an ellipsis
        int pixelSize;
    } cases[] = {
        {"48.0", 450, "48.0", 195},
        {"123456.7", 600, "123456.7", 0},
        {"1234567.4", 450, "1234567", 110},
        {"9999999.5", 480, "10000000", 110},
        {"-1234567.5", 480, "-1234568", 110},
        {"123456789.1", 450, nullptr, 110},
        {"Water to Water Heat Pump", 600, nullptr, 110},
    };
    for (const auto &t : cases) {
        c.width = t.width;
        const report::TextPlacement placed = report::placeText(layout, c, t.text, QRectF(0, 0, c.width, c.height));
        if (t.shown)
            EXPECT_EQ(placed.text.toStdString(), t.shown);
        else
            EXPECT_TRUE(placed.text.endsWith(QChar(0x2026))) << placed.text.toStdString();
        if (t.pixelSize)
            EXPECT_EQ(placed.font.pixelSize(), t.pixelSize) << t.text;
        else // shrunk only as far as needed
            EXPECT_GT(placed.font.pixelSize(), 110) << t.text;
        EXPECT_LE(QFontMetricsF(placed.font).horizontalAdvance(placed.text), t.width) << t.text;
    }
}
