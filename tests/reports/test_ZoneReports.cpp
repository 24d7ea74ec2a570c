// The zone report layouts through the whole path: database, passes, pages and PDF text.

#include "lineBreaks.h"
#include "reportTestData.h"
#include "reports/Hyphenation.h"
#include "reports/ReportDatabase.h"
#include "textRecorder.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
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
        const QString file = QString::fromLatin1(names[k]) + ".pdf";
        const QString path = keep.isEmpty() ? m_folder.path(file) : keep + "/" + file;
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
    // Rows set closer than a line are moved apart first: the band is cut as laid out.
    const int laidOut = report::layOutBand(doc, pages[0].bands[1], 1, 2).height;
    EXPECT_GE(laidOut, 19275);
    int covered = 0;
    for (int index = 0; index < pages.size(); ++index) {
        for (const report::PlacedBand &b : pages[index].bands)
            if (b.band == report::Band::GroupHeader) {
                EXPECT_EQ(b.offset, covered);
                covered += b.height;
                EXPECT_LE(b.top + b.height, layout.pageHeight - layout.bottomMargin - footer.height);
            }
        for (const report::PrintedLine &l : report::printedLines(doc, pages, index)) // no row is cut in two
            EXPECT_TRUE(l.piece.adjusted(0, -0.5, 0, 0.5).contains(l.ink)) << l.control->name.toStdString();
    }
    EXPECT_EQ(covered, laidOut);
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

} // namespace

// A value too wide for its box prints inside it: smaller, down to three quarters of its
// face, then wrapped, whole (a number wider than its box at that floor set smaller down to
// 6 pt before it is broken); it never covers a neighbour. Values that fit keep their size.
// The pages drawn show the same lines the engine laid out.
TEST_F(ZoneReportsTest, LargeLoadsStayInsideTheirBoxes)
{
    const QString keep = qEnvironmentVariable("QUENLO_REPORT_PDF_DIR");
    const char *names[] = {"", "concise", "detailed", "equipment", "loads", "names"};
    test::TextRecorder recorder;
    for (bool metric : {false, true})
        for (int k = 1; k <= 5; ++k) {
            const report::Document doc = build(ZoneReportKind(k), bigLoadsInput(metric));
            const QList<report::Page> pages = report::paginate(doc);
            int shrunk = 0, wrapped = 0;
            for (int index = 0; index < pages.size(); ++index) {
                const QList<report::PrintedLine> lines = report::printedLines(doc, pages, index);
                const QList<test::DrawnText> drawn = recorder.page(doc, pages, index);
                ASSERT_EQ(drawn.size(), lines.size()) << names[k];
                for (int i = 0; i < lines.size(); ++i) {
                    const report::PrintedLine &l = lines[i];
                    const std::string where = std::string(names[k]) + (metric ? " metric " : " English ")
                        + l.control->name.toStdString() + " \"" + l.text.toStdString() + "\"";
                    EXPECT_EQ(drawn[i].text, l.text) << where;
                    EXPECT_EQ(drawn[i].font.pixelSize(), l.font.pixelSize()) << where;
                    EXPECT_GE(l.ink.left(), l.box.left() - 0.5) << where;
                    EXPECT_LE(l.ink.right(), l.box.right() + 0.5) << where;
                    EXPECT_GE(l.ink.top(), l.box.top() - 0.5) << where;
                    for (int j = i + 1; j < lines.size(); ++j)
                        EXPECT_FALSE(overlaps(l.ink, lines[j].ink)) << where << " covers " << lines[j].text.toStdString();
                    if (l.control->kind != report::ControlKind::Field)
                        continue;
                    const QFont stored = storedFont(doc.layout, *l.control);
                    EXPECT_EQ(l.font.family(), stored.family()) << where;
                    EXPECT_GE(l.font.pixelSize(),
                              std::min(report::floorPixelSize(stored.pixelSize()), report::kSmallestPixelSize))
                        << where;
                    shrunk += l.font.pixelSize() < stored.pixelSize();
                    wrapped += l.line > 0;
                }
            }
            const bool printsLoads = k <= 2 || k == 4;
            EXPECT_EQ(shrunk > 0, printsLoads) << names[k];
            EXPECT_EQ(wrapped > 0, printsLoads) << names[k];
            if (!keep.isEmpty()) {
                EXPECT_TRUE(report::writePdf(
                    doc, QStringLiteral("%1/big-%2-%3.pdf").arg(keep, names[k], metric ? "metric" : "english")));
            }
        }
}

// A caption or value wider than its box is set smaller inside it, wrapped when the floor
// size is not enough; what lies below in its band moves down by what it grew.
TEST_F(ZoneReportsTest, TextsTooWideStayInTheirBoxAndPushWhatLiesBelow)
{
    report::Layout layout;
    report::Section &header = layout.section(report::Band::InnerHeader);
    header.height = 900;
    report::Control caption;
    caption.name = "DaysPerWeekLabel";
    caption.caption = "Days Occupied per Week in the Heating Season:";
    caption.width = 600;
    caption.height = 225;
    report::Control value = caption;
    value.name = "txtTitle";
    value.kind = report::ControlKind::Field;
    value.member = "Zones";
    value.field = "Title";
    value.top = 300;
    report::Control below = caption;
    below.name = "BelowLabel";
    below.caption = "Below";
    below.top = 600;
    below.left = 3000; // in another column: it moves all the same
    header.controls = {caption, value, below};
    report::Data data;
    data.groups.append(report::Group{{{"Title", caption.caption}}, {}});
    const report::Document doc{layout, data};
    const QList<report::Page> pages = report::paginate(doc);
    const QList<report::PrintedLine> lines = report::printedLines(doc, pages, 0);
    const double left = layout.leftMargin;
    QString captionText, valueText;
    double valueBottom = 0, belowTop = 0;
    for (const report::PrintedLine &l : lines) {
        if (l.control->name == u"BelowLabel") {
            belowTop = l.ink.top();
            continue;
        }
        EXPECT_GE(l.ink.left(), left - 0.5);
        EXPECT_LE(l.ink.right(), left + 600.5);
        EXPECT_GE(l.font.pixelSize(), report::floorPixelSize(165));
        (l.control->name == u"txtTitle" ? valueText : captionText) += l.text + u' ';
        if (l.control->name == u"txtTitle")
            valueBottom = l.ink.bottom();
    }
    EXPECT_EQ(captionText.trimmed(), caption.caption);
    EXPECT_EQ(valueText.trimmed(), caption.caption);
    EXPECT_GT(belowTop, valueBottom);
    EXPECT_GT(pages[0].bands.last().height, 900);
}

// How a text is set in a box: the face size when it fits, else smaller down to three
// quarters of the face on one line, else wrapped (a word broken where nothing else fits).
TEST_F(ZoneReportsTest, TextsShrinkToAFloorThenWrap)
{
    QFont face(QStringLiteral("Times New Roman"));
    face.setPixelSize(195);
    const int floorSize = report::floorPixelSize(195);
    EXPECT_EQ(floorSize, 147);
    const struct
    {
        const char *text;
        int width;
        bool wrapped;
        bool smaller;
    } cases[] = {
        {"48.0", 450, false, false},
        {"123456.7", 700, false, true},
        {"Water to Water Heat Pump", 900, true, false},
        {"123456789123.1", 600, true, true},
        {"REFRIGERACIÓN", 1400, false, true},
        {"Температуропроводность:", 1200, true, true},
        {"first\nsecond", 3000, true, false},
    };
    for (const auto &t : cases) {
        const QString text = QString::fromUtf8(t.text);
        const report::FittedText f = report::fitText(face, text, t.width);
        const QFontMetricsF metrics(f.font);
        EXPECT_EQ(f.lines.size() > 1, t.wrapped) << t.text;
        EXPECT_EQ(f.font.pixelSize() < 195, t.smaller) << t.text;
        EXPECT_GE(f.font.pixelSize(), floorSize) << t.text;
        QString joined;
        for (const QString &line : f.lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), t.width) << t.text;
            joined += line;
        }
        EXPECT_EQ(joined.remove(QRegularExpression("\\s")), QString(text).remove(QRegularExpression("\\s"))) << t.text;
    }
}

// A word wider than its box is broken only when nothing else fits: after a "/" or "-" it
// holds; else hyphenated at the latest point of the build's language that fits at three
// quarters of its face, the hyphen on its line; else set smaller down to 6 pt and hyphenated
// there; only a word that fits in none of these is broken between letters, without a
// hyphen, at three quarters of its face. A build whose language has no dictionary sets the
// word smaller instead. Each box is as wide as the case needs, measured.
TEST_F(ZoneReportsTest, WordsBreakBetweenLettersOnlyWhenNothingElseFits)
{
    QFont face(QStringLiteral("Times New Roman"));
    face.setPixelSize(195);
    const int floorSize = report::floorPixelSize(195);
    auto advance = [&](const char *text, int size) {
        QFont f = face;
        f.setPixelSize(size);
        return QFontMetricsF(f).horizontalAdvance(QString::fromUtf8(text));
    };
    const int smallest = report::kSmallestPixelSize;
    constexpr int kNoDictionary = 0x407; // German: no hyphenation dictionary
    enum Size { Face, Smaller, BelowFloor, Floor };
    const struct
    {
        int build;
        const char *text;
        double width;
        QStringList lines; // empty: checked by the rules below, not line by line
        Size size;
        bool betweenLetters = false; // nothing else fits
    } cases[] = {
        // Set smaller on one line first, then broken after its "/" at its own size.
        {0x409, "EER/COP", advance("EER/COP", floorSize) + 1, {"EER/COP"}, Smaller},
        {0x409, "EER/COP", std::max(advance("EER/", 195), advance("COP", 195)) + 1, {"EER/", "COP"}, Face},
        // A word that fits its own line moves down whole; the blank is the break.
        {0x409, "Power EER/COP", advance("EER/COP", 195) + 1, {"Power", "EER/COP"}, Face},
        // Spanish and Russian surface water headings where the build's language has no
        // dictionary: no mark, set smaller on one line.
        {kNoDictionary, "REFRIGERACIÓN", advance("REFRIGERACIÓN", smallest) + 1, {"REFRIGERACIÓN"}, BelowFloor},
        {kNoDictionary, "CALEFACCIÓN", advance("CALEFACCIÓN", smallest) + 1, {"CALEFACCIÓN"}, BelowFloor},
        {kNoDictionary, "ОХЛАЖДЕНИЕ", advance("ОХЛАЖДЕНИЕ", smallest) + 1, {"ОХЛАЖДЕНИЕ"}, BelowFloor},
        {kNoDictionary, "Bomba REFRIGERACIÓN", advance("REFRIGERACIÓN", smallest) + 1, {"Bomba", "REFRIGERACIÓN"},
         BelowFloor},
        // In their own builds: hyphenated at the latest point that fits at three quarters.
        {0xC0A, "REFRIGERACIÓN", advance("REFRIGERA-", floorSize) + 1, {"REFRIGERA-", "CIÓN"}, Floor},
        {0xC0A, "REFRIGERACIÓN", advance("REFRIGERACIÓN", smallest) + 1, {}, Floor},
        {0xC0A, "Bomba REFRIGERACIÓN", advance("REFRIGERACIÓN", smallest) + 1, {}, Floor},
        {0xC0A, "CALEFACCIÓN", advance("CALEFACCIÓN", smallest) + 1, {}, Floor},
        {0x410, "RAFFRESCAMENTO", advance("RAFFRESCA-", floorSize) + 1, {"RAFFRESCA-", "MENTO"}, Floor},
        {0x410, "RISCALDAMENTO", advance("RISCALDA-", floorSize) + 1, {"RISCALDA-", "MENTO"}, Floor},
        {0x410, "Raffrescamento", advance("Raffrescamento", smallest) - 1, {}, Floor},
        {0x410, "Riscaldamento", advance("Riscaldamento", smallest) - 1, {}, Floor},
        {0x419, "ОХЛАЖДЕНИЕ", advance("ОХЛАЖДЕНИЕ", smallest) + 1, {}, Floor},
        {0x418, "ÎNCĂLZIRE", advance("ÎNCĂLZIRE", smallest) - 1, {}, Floor},
        // No point fits at three quarters: smaller, hyphenated again.
        {0xC0A, "REFRIGERACIÓN", advance("CIÓN", floorSize) - 1, {}, BelowFloor},
        // A leading minus stays with its number.
        {0x409, "-123456.7", advance("-123456.7", smallest) + 1, {"-123456.7"}, BelowFloor},
        // Between letters only when even 6 pt is too wide, or no point fits even there.
        {0x409, "12345678901234567890", advance("12345678901234567890", smallest) / 2, {}, Floor, true},
        {kNoDictionary, "REFRIGERACIÓN", advance("REFRIGERACIÓN", smallest) - 1, {}, Floor, true},
        {0xC0A, "REFRIGERACIÓN", advance("CIÓN", smallest) - 1, {}, Floor, true},
    };
    for (const auto &t : cases) {
        const QString text = QString::fromUtf8(t.text);
        const std::string name = QStringLiteral("%1 %2 %3").arg(t.build, 0, 16).arg(text).arg(t.width).toStdString();
        const report::Hyphenator *hyphenator = report::hyphenatorFor(t.build);
        EXPECT_EQ(hyphenator == nullptr, t.build == kNoDictionary) << name;
        const report::FittedText f = report::fitText(face, text, t.width, hyphenator);
        const QFontMetricsF metrics(f.font);
        if (!t.lines.isEmpty())
            EXPECT_EQ(f.lines, t.lines) << name;
        else
            EXPECT_GT(f.lines.size(), 1) << name;
        const int size = f.font.pixelSize();
        switch (t.size) {
        case Face:
            EXPECT_EQ(size, 195) << name;
            break;
        case Smaller:
            EXPECT_TRUE(size >= floorSize && size < 195) << name << " " << size;
            break;
        case BelowFloor:
            EXPECT_TRUE(size >= smallest && size < floorSize) << name << " " << size;
            break;
        case Floor:
            EXPECT_EQ(size, floorSize) << name;
            break;
        }
        // Each line in the box and each character once; a line ends in a blank of the
        // text, after a mark, with a hyphen at a point of the language (the latest that
        // fits), or, where nothing else fits, between letters.
        for (const QString &line : f.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), t.width) << name;
        const auto breaks = test::lineBreaks(text, f.lines, f.hyphens);
        ASSERT_TRUE(breaks) << name;
        bool betweenLetters = false;
        for (const test::LineBreak &b : *breaks) {
            betweenLetters = betweenLetters || b.kind == test::BreakKind::Letters;
            if (b.kind != test::BreakKind::Hyphen)
                continue;
            const QList<qsizetype> points = hyphenator ? hyphenator->points(b.word) : QList<qsizetype>{};
            EXPECT_TRUE(points.contains(b.inWord)) << name << " line " << b.line;
            const QString line = f.lines[b.line].chopped(1);
            const auto next = std::upper_bound(points.cbegin(), points.cend(), b.inWord);
            const QString longer = next == points.cend() ? line + b.word.mid(b.inWord)
                                                         : line + b.word.mid(b.inWord, *next - b.inWord) + u'-';
            EXPECT_GT(metrics.horizontalAdvance(longer), t.width) << name << " line " << b.line << " could be longer";
        }
        EXPECT_EQ(betweenLetters, t.betweenLetters) << name;
    }

    // A pump name of marks breaks after them only, each line but the last ending in its mark.
    const QString pump = QStringLiteral("GX-9000-HE-1-VERTICAL-LEFT-RETURN");
    const report::FittedText f = report::fitText(face, pump, advance("VERTICAL-", 195) + 1);
    EXPECT_EQ(f.font.pixelSize(), 195);
    EXPECT_GT(f.lines.size(), 2);
    for (int l = 0; l + 1 < f.lines.size(); ++l)
        EXPECT_TRUE(f.lines[l].endsWith(u'-')) << f.lines[l].toStdString();
    EXPECT_EQ(f.lines.join(QString()), pump);
}
